// The serial input poll: no port raises an event when bytes arrive, so every open port is read here, in a
// fixed order. The main radio's replies are handled before those of the second receiver and the
// accessories of the same tick, and the logging-program ports come last, after every device that can
// change the radio state.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "platform/dispatch.h"
#include "radio/command/radio_command.h"
#include "radio/command/radio_port_state.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"

int g_lastcts = 0;
int g_secondrxread = 0;

namespace {

bool IsOpen(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }

// An RX-331/RX-340 serves as the second receiver.
bool SecondIsRx331() { return rx331dir || g_rx2rx340; }

void SendCtsToPartner(char state) {
    sendtopartner(&state, 1, 5);
    sendtopartner(&state, 1, 6);
}

}  // namespace

bool CMainWin::SerialPollReads() {
    if (IsOpen(RadioidCommDev) || IsOpen(SecondRxidCommDev) || (IsOpen(PTTidCommDev) && !g_radioserver))
        return true;
    for (HANDLE h : {K1ELidCommDev, FlexKnobidCommDev, PW1idCommDev, LDGidCommDev, PMidCommDev,
                     K3PassidCommDev, KnobidCommDev, RotoridCommDev, LPRotoridCommDev, AmpidCommDev,
                     EmulidCommDev, PSDRidCommDev, LDG6idCommDev})
        if (IsOpen(h)) return true;
    for (int n = 1; n <= kThpPorts; ++n)
        if (IsOpen(THPidCommDev[n])) return true;
    return g_tmate2enabled || g_trxpan;
}

bool CMainWin::SerialPollNeeded() {
    // A radio reached over the network changes the state the exchange file reports without any port; a
    // lost radio port is tried again from the poll until it is back.
    const bool networkRadio =
        g_omni7 == omni7::kEthernet || g_operatorclient || slicemode::IsNetwork(g_slicemode);
    return SerialPollReads() || networkRadio || (g_radioportlost && !g_radioportheld);
}

void CMainWin::WakeSerialPoll() {
    // A running poll keeps its phase: restarting it here would put its next read off.
    if (m_branchid == TIMER_SERIAL_POLL || platform::IsWindowTimerRunning(this, TIMER_SERIAL_POLL)) return;
    SetTimer(TIMER_SERIAL_POLL, static_cast<UINT>(g_readtimer > 0 ? g_readtimer : 10));
}

void CMainWin::OnSerialPoll() {
    CheckRadioPortBack();
    if (IsOpen(RadioidCommDev)) {
        if (IsOpen(SecondRxidCommDev) && (g_k2 || g_savedk2) && g_radioswapped) oncomm(SecondRxidCommDev);
        oncomm(RadioidCommDev);
    }

    if (IsOpen(PTTidCommDev) && !g_radioserver) {
        DWORD status = 0;
        if (!ReadPttModemStatus(&status)) {
            WriteTrace("PTT modem status failed");
        } else {
            const int cts = (status & MS_CTS_ON) ? 1 : 0;
            if (cts != g_lastcts) {
                WriteTrace("CTS changed");
                if (g_operatorclient) SendCtsToPartner(static_cast<char>(cts));
                if (cts)
                    KeyOnTransmit();
                else
                    KeyOffReceive();
                g_lastcts = cts;
            }
        }
    }

    if (!g_radioswapped && IsOpen(SecondRxidCommDev)) {
        g_secondrxread = 1;
        if (SecondIsRx331())
            ReadRx331();
        else if (g_rx2type == rx2type::kSecondK2 || g_expertrx2)
            ReadSecondK2();
        else
            ReadRx320();
        g_secondrxread = 0;
    }
    if (g_radioswapped && IsOpen(SecondRxidCommDev) && SecondIsRx331()) {
        g_secondrxread = 1;
        ReadRx331();
        g_secondrxread = 0;
    }

    if (IsOpen(K1ELidCommDev)) ReadK1ELPort();
    if (IsOpen(FlexKnobidCommDev)) ReadFlexKnobPort();
    if (IsOpen(PW1idCommDev)) ReadPW1Port();
    if (IsOpen(LDGidCommDev)) ReadLdgTunerPort();
    if (IsOpen(PMidCommDev)) ReadWattmeterPort();
    if (IsOpen(K3PassidCommDev)) ReadK3PassthruPort();
    if (IsOpen(KnobidCommDev)) ReadTuningKnobPort();
    if (IsOpen(RotoridCommDev)) ReadRotorPort();
    if (IsOpen(LPRotoridCommDev)) ReadLpRotorPort();
    if (IsOpen(AmpidCommDev)) ReadAmpPort();
    if (IsOpen(EmulidCommDev)) ReadEmulPort();
    if (IsOpen(PSDRidCommDev)) ReadPsdrCatPort();

    if (g_tmate2enabled) PollTmate2();

    if (IsOpen(LDG6idCommDev) && g_antswitch && !g_adr2200) {
        WriteTrace("LDG6idCommDev");
        ReadLdg6Port();
    }

    if (((g_thplog && g_thp && IsOpen(THPidCommDev[1])) || g_trxpan) && !sweepactive && !g_sweepsecond &&
        !g_changeapplying) {
        const int* openflags[kThpPorts + 1] = {nullptr, &g_thp,  &g_thp2, &g_thp3, &g_thp4,
                                               &g_thp5, &g_thp6, &g_thp7, &g_thp8};
        for (int n = 1; n <= kThpPorts; ++n) {
            activeTHP = n;
            if (*openflags[n] && IsOpen(THPidCommDev[n])) ReadThpPort(THPidCommDev[n]);
        }
        activeTHP = 0;
        thplog();
    }

    if (g_tentecfileinterface && RadioStateChanged()) {
        WriteTrace("Check File");
        checkfile();
    }
}
