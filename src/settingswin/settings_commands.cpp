// The settings window's commands that act at once: receiver processor reset, AT-200PC memory clear, the
// FT-9000 menu edit, the TCI port change, "Get Radio at Start", amplifier drive by band, saving the receive
// equaliser, the SWL/FT8 preset boxes and the transmit-antenna buttons.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "net/tci_client.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "settingswin/handler_state.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Timer ids of the window's own TCI port sequence.
constexpr UINT_PTR kTimerTciWrite = 6410;
constexpr UINT_PTR kTimerTciOpen = 6411;
constexpr UINT kTciPauseMs = 500;
// How long the open step waits for the closed bridge to end, looking every poll period.
constexpr UINT kTciBridgePollMs = 100;
constexpr UINT kTciBridgeEndMs = 10000;

// The radio-menu text the command path reads holds 127 characters; the rest of a longer entry is dropped.
constexpr std::size_t kMenuTextMax = 127;

void SendToMain(CWnd* window, int command) {
    if (CWnd* parent = window->GetParent()) parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
}

}  // namespace

void CTransOps::OnReceiverCpuReset() {
    const char* text;
    if (g_rx340 == rx340::kRx400)
        text = "This will completely reset the RX-400 CPU.  Do you want to reset the RX-400 CPU?";
    else if (g_rx340 == rx340::kRx340)
        text =
            "This will completely reset the RX-340 CPU, causing all memories in the RX-340 to be cleared.  "
            "Do "
            "you want to reset the RX-340 CPU?";
    else if (g_omni7 == omni7::kNone)
        text = "This will completely reset the RX-331 CPU.  Do you want to reset the RX-331 CPU?";
    else
        text =
            "This will completely reset the Omni VII.  Do you want to reset the Omni VII? If you do reset "
            "the "
            "Omni VII, you must exit and restart the program to get back in sync with the radio.";
    // The meter tick sends the reset; nothing goes out from here.
    if (MessageBox(text, "CPU Reset", MB_YESNO) == IDYES) g_cpureset = 1;
}

void CTransOps::OnClearAt200pcMemory() {
    if (g_tunerclear != 0) return;  // a clear is already under way
    if (MessageBox(
            "This will completely clear out the AT-200PC memories.\nThis takes about 14 seconds.\nDo you "
            "want to clear the AT-200PC memories?",
            "AT-200PC Mem Clear", MB_YESNO) != IDYES)
        return;
    g_tunerclear = 2;
    SetCheckOf("Clear Memory", 1, 5068);
}

void CTransOps::M9000Modify() {
    WriteTrace("M9000Modify");
    std::string text = TextOf("FT-9000 Menu", 1559);
    if (text.size() > kMenuTextMax) text.resize(kMenuTextMax);
    g_m9000menu = text;
    SendToMain(this, 1558);
    SetTextOf("FT-9000 Menu", "", 1559);
}

void CTransOps::TCIETHModify() {
    WriteTrace("TCIETHModify");
    // A text that is no port would send the bridge to port 0 and leave the radio unreachable: the link
    // in use stays as it is and the field shows its port again.
    const std::string text = TextOf("TCI Port", 2712);
    const int port = NumberOfText(text);
    if (port < 1 || port > 65535) {
        WriteTrace(strprintf("TCI port text %s refused: not a port from 1 to 65535", text.c_str()));
        SetTextOf("TCI Port", strprintf("%ld", g_tciport), 2712);
        return;
    }
    // A change made while an earlier sequence still runs starts it again from the close.
    KillTimer(kTimerTciWrite);
    KillTimer(kTimerTciOpen);
    m_tciPort = port;
    SendToMain(this, 6407);
    m_tciStep = 1;
    SetTimer(kTimerTciWrite, kTciPauseMs);
}

void CTransOps::OnTimer(UINT_PTR id) {
    if (id == kTimerTciWrite) {
        KillTimer(kTimerTciWrite);
        g_tciport = m_tciPort;
        WriteTrace(strprintf("TCI port text %s", TextOf("TCI Port", 2712).c_str()));
        const std::string dir = platform::CurrentDir();
        const std::string path = dir + (!dir.empty() && dir.back() == '/' ? "" : "/") + "sockhub.ini";
        WriteTrace(strprintf("TCI folder %s", dir.c_str()));
        WriteTrace(strprintf("TCI file %s", path.c_str()));
        const std::string value = strprintf("%ld", g_tciport);
        WriteTrace(strprintf("TCI PORT %s", value.c_str()));
        WritePrivateProfileStringA("OPERATING STATUS", "TCI PORT", value.c_str(), path.c_str());
        m_tciStep = 2;
        m_tciWaitedMs = 0;
        SetTimer(kTimerTciOpen, kTciPauseMs);
        return;
    }
    if (id == kTimerTciOpen) {
        KillTimer(kTimerTciOpen);
        // The bridge told to close answers "#close" on its way out; opened again before it has gone, the
        // link would take that answer for its own end, and the new bridge could not start beside it.
        if (platform::ProcessAlive(g_sockhubpid) && m_tciWaitedMs < kTciBridgeEndMs) {
            m_tciWaitedMs += kTciBridgePollMs;
            SetTimer(kTimerTciOpen, kTciBridgePollMs);
            return;
        }
        if (platform::ProcessAlive(g_sockhubpid))
            WriteTrace(strprintf("sockhub %ld has not ended: the link opens again beside it", g_sockhubpid));
        m_tciStep = 0;
        SendToMain(this, 6408);
        return;
    }
    CWnd::OnTimer(id);
}

void CTransOps::OnGetRadioAtStart() {
    const int checked = CheckOf("Get Radio at Start", 2483) == 1 ? 1 : 0;
    if (IsSemicolonRadio()) {
        g_flexstart = checked;
    } else if (g_omni7fp != 0) {
        g_omni7start = checked;
    } else {
        HideConnectionFields();
        g_jupstart = checked && g_talvane == 0 ? 1 : 0;
    }
}

void CTransOps::OnByBandCheck() {
    g_ampdrivebyband = CheckOf("Expert Amp Drive by Band", 1544) == 1 ? 1 : 0;
    WriteTrace(strprintf("By Band Check %d", g_ampdrivebyband));
    int value = g_ampdrivefactor;
    if (g_ampdrivebyband && g_current_band >= 0 && g_current_band < NUM_BANDS)
        value = g_bandampdrive[g_current_band];
    SetTextOf("Expert Amp Drive Factor", strprintf("%d", value), 1543);
}

void CTransOps::SaveRXEQ() {
    int index = 0;
    if (g_mode == '3')
        index = 1;
    else if (g_mode == '1' || g_mode == '2')
        index = 2;
    WriteTrace(strprintf("SaveRXEQ index %d", index));
    int* target = index == 1 ? g_f6krxeqcw : index == 2 ? g_f6krxeqssb : nullptr;
    if (target)
        for (int i = 0; i < 8; ++i) target[i] = g_f6krxeq[i];
}

void CTransOps::OnFt8ValuesCheck() {
    SetCheckOf("FT8 Values", 1, 2707);
    SetCheckOf("SWL Values", 0, 2708);
    g_swlbandset = 1;
    LoadSwlBandSet();
}

void CTransOps::OnSwlValuesCheck() {
    SetCheckOf("SWL Values", 1, 2708);
    SetCheckOf("FT8 Values", 0, 2707);
    g_swlbandset = 0;
    LoadSwlBandSet();
}

void CTransOps::SelectTxAntOffBox(int n) {
    g_antmanual = 1;
    static const char* const kBandCaptions[8] = {"1.8", "3.5", "3.8", "7", "10.1", "LP", "X", "6M"};
    static const char* const kAntCaptions[8] = {"Ant 1", "Ant 2", "Ant 3", "Ant 4",
                                                "Ant 5", "Ant 6", "Ant 7", "Ant 8"};
    // Buttons 7 and 8 exist only beside an eight-way switch.
    const bool eightWay =
        g_antswitch != 0 || g_adr2200 != 0 || g_4o3aag != 0 || g_denkovi_index != 0 || g_ppemu == 3;
    for (int k = 1; k <= 8; ++k) {
        if (k > 6 && !eightWay) break;
        if (k == n) continue;
        const int id = g_vexa ? 579 + k : (k <= 6 ? 579 + k : 585);
        const char* caption = g_vexa ? kBandCaptions[k - 1] : kAntCaptions[k - 1];
        if (CheckOf(caption, id) == 1) SetCheckOf(caption, 0, id);
    }
    if (n != 9 && CheckOf("Auto", 588) == 1) {
        SetCheckOf("Auto", 0, 588);
        WriteTrace("txantoff false 9");
    }
}
