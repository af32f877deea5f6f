// Focus, TX loop and speech processor: small operations of the main window that many commands use.
#include "core/main_win.h"
#include "core/os_version.h"
#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/last_error.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Small window operations: the system version flags, keyboard focus, bringing the window forward,
// and two toggles. TxLoop and SpeechProc each refuse unsuitable radios, step a shared state
// variable and then pass the state on to the radio. SetTxLoopState tries the possible routes in a
// fixed order and stops at the first that fits, so the order of its tests decides which device
// gets the command.
int g_txloop = 0;
int g_speech = 0;
int g_f6ktxloop = 0;

// With 6 and 2 this sets g_winnt6 and g_win62 and leaves g_winold alone. Flags are only set, never
// cleared, so OnCreate can call it twice with the same result.
void CheckOsVersion() {
    // The program reports the version every current system shows a program without a manifest.
    const int major = 6;
    const int minor = 2;
    WriteTrace(strprintf("major %d, minor %d", major, minor));
    if (major < 5) g_winold = 1;
    if (major > 5) {
        g_winnt6 = 1;
        if (minor > 1) g_win62 = 1;
    }
}

void CMainWin::setfocus() {
    // During a file check the focus stays where it is, unless g_padentry is set.
    if (g_infilecheck && !g_padentry) return;
    if (g_front_child == static_cast<int>(IDW_SETTINGS)) return;
    WriteTrace("setfocus");
    if (!SetFocus()) WriteTrace(strprintf("Set focus failed %d", static_cast<int>(GetLastError())));
}

void CMainWin::MyWindowFocus() {
    WriteTrace("MyWindowFocus");
    CWnd* foreground = GetForegroundWindow();
    if (!IsWindow(m_hWnd)) return;
    WriteTrace("focus 2");
    if (foreground == this) {
        WriteTrace("Already foreground");
        return;
    }
    // The desktop here lets a program raise its own window without a synthesised Alt press.
    SetForegroundWindow();
}

void CMainWin::TxLoop() {
    if (g_memtuneonly) return;
    WriteTrace("TxLoop start");
    // The frequency limit is strict: a network radio with g_f6ktxloop set may toggle at 50.1 but
    // not at 144.0.
    const bool allowed = IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000 ||
                         (g_k2 == model::kNone && !g_rx340only && !g_tentec && !g_rx320) ||
                         (slicemode::IsNetwork(g_slicemode) && g_f6ktxloop && radio_freq < 144.0);
    if (allowed) {
        g_txloop = g_txloop ? 0 : 1;
        if (g_swlpanel) g_swlpanel->ShowControlText(246, g_txloop ? "TxL" : "   ");
        WriteTrace("TxLoop set");
        if (g_transops) g_transops->SetTxLoopCheck(g_txloop);
        SetTxLoopState(g_txloop);
    }
    WriteTrace("TxLoop end");
}

void CMainWin::SpeechProc() {
    if (g_memtuneonly || slicemode::IsNetwork(g_slicemode)) return;
    // Set before the radio tests below, so it takes effect even when they end the call.
    g_txhold = 2;
    // With 2 the presses run 0, 1, 2, 0; with 1 they run 0, 1, 0.
    const int highest =
        (g_yaesu == yaesu::kFt5000 || IsPowerSdrGroup() || g_yaesu20 != yaesu20::kFt950) ? 2 : 1;
    WriteTrace(strprintf("SpeechProc g_speech %d", g_speech));
    if (g_rx340only || g_tentec || g_rx320) return;
    if (IsSemicolonRadio() && (!model::IsTs570DOrLater(g_k2) || model::IsAboveTheList(g_k2))) return;
    g_speech++;
    if (g_speech > highest) g_speech = 0;
    WriteTrace(
        strprintf("9 speech %d, Mode %d, oldspeech %d", g_speech, static_cast<int>(g_mode), g_oldspeech));
    // Only the two sideband modes record the level; in other modes g_oldspeech keeps the last
    // sideband one.
    if (g_mode == MODE_USB || g_mode == MODE_LSB) g_oldspeech = g_speech;
    SetSpeechState();
}

// The transmit loop: a relay (wired inverted) or the radio's own command for its family.
void CMainWin::SetTxLoopState(int state) {
    WriteTrace(strprintf("SetTxLoopState %d", state));
    if (g_xk2000) return;
    if (g_kachina) {
        // The second byte is a binary 0 or 1, not a digit, so the length must be passed
        // explicitly.
        const char cmd[2] = {'a', static_cast<char>(state ? 1 : 0)};
        SendToRadio(cmd, 2);
        return;
    }
    if ((g_tentec || g_rx320 || g_k2) &&
        !(slicemode::IsNetwork(g_slicemode) || IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000))
        return;
    if (g_sainsmart) {
        // The relay is wired inverted: 0 closes the loop.
        SetSainSmartRelay(g_sainsmart, state ? 0 : 1);
        return;
    }
    if ((IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000) && !g_yaesu && !g_expert) {
        if (!g_kenwood70) {
            // For a kTs2000 with state 1 this gives EX02801002; which is exactly the 11 characters
            // sent.
            const std::string cmd =
                strprintf("EX0280%c00%c;", g_k2 == model::kTs2000 ? '1' : '0', state ? '2' : '0');
            SendToRadio(cmd.c_str(), 11);
        }
        return;
    }
    if (g_omni7) {
        const char cmd[5] = {'C', '1', 'B', static_cast<char>(state ? 1 : 0), '\r'};
        SendToRadio(cmd, 5);
        return;
    }
    if (slicemode::IsNetwork(g_slicemode)) {
        if (g_f6ktxloop) SetF6000TxOut(g_f6ktxloop, state ? 1 : 0);
        return;
    }
    if (g_k2 == model::kNone) {
        const char cmd[3] = {'#', state == 1 ? '3' : '2', '\r'};
        SendToRadio(cmd, 3);
    }
}
