// The meter cycle: polls the S-meter and status of the radio and of the second receiver, shows the SWR and
// the sweep cursor, runs the second receiver's deferred requests and watches both receivers for silence.
// More than 10 silent cycles count as a lost radio; recovery is by waking or re-initialising it.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_idsilence = 0, g_idretries = 0;
int g_wakesilence = 0, g_rx2wakecount = 0, g_rx2answered = 0, g_radiosilence = 0, g_rx2silence = 0,
    g_rx2lost = 0, g_rx2heard = 0, g_rx2busy = 0, g_rx2initialised = 0, g_rx2agcchanged = 0,
    g_rx2freqstate = 0, g_rx2step = 0, g_k2secsilence = 0, g_radioinit = 0, g_selftest = 0, g_cpureset = 0;
double g_lastcursorfreq = 0;
int g_lastswrshown = 0;
int g_rxfollowupdeferred = 0, g_m1request = 0, g_agcresendcount = 0, g_freqresend = 0, g_muterestore = 0,
    g_txadjust = 0, g_rx331muted = 0;

namespace {

// An RX-331/RX-340 works as the second receiver on a port of its own, outside the "RX340 COMPORT" pairing.
bool Rx331OnOwnPort() { return (g_rx2type == rx2type::kRx320 || rx331dir) && !g_rx2rx340; }

// The second receiver's AGC command: the RX-340 of type 2 has its own.
void SendSecondRxAgc() {
    if (g_rx340 == rx340::kRx400)
        SendToSecondRx("*D2\r", 4);
    else
        SendToSecondRx("#\r", 2);
}

}  // namespace

// The mute state after a transmission, restored once the second receiver follows again.
void RestoreMuteAfterTransmit() {
    if (g_muterestore) {
        g_muterestore = 0;
        if (g_secondrxmuted == 0) ToggleSecondRxMute();
        if (g_muted) MuteAudio();
    }
    g_txadjust = 0;
}

void CMainWin::OnMeterCycle() {
    if (!sweepactive && !g_sweepsecond && radio_freq != g_lastcursorfreq) {
        g_sweeppanel.SetCursorFrequency(radio_freq);
        g_lastcursorfreq = radio_freq;
    }

    if (g_swr != g_lastswrshown && !(g_rx331muted && !g_transmitting) && g_swr != 10000) {
        g_lastswrshown = g_swr;
        const std::string text = strprintf("%2.2f", g_swr / 100.0);
        if (!g_ldgswr && !g_yaesu && g_swlpanel) g_swlpanel->ShowSwr(text);
    }

    if (g_rxfollowupdeferred) {
        g_m1request = 0;
        SetAgcMode(static_cast<char>(g_agcmode));
        SendSecondRxAgc();
        g_rx2agcchanged = 0;
        g_smeter = 1;
        RestoreMuteAfterTransmit();
        g_rxfollowupdeferred = 0;
    }
    if (g_freqresend) {
        setradiof();
        g_freqresend = 0;
    }
    if (g_m1request) {
        SendToSecondRx("M1\r", 3);
        g_m1request = 0;
    }
    if (g_agcresendcount > 0) {
        SendSecondRxAgc();
        --g_agcresendcount;
        g_rx2agcchanged = 0;
        g_smeter = 1;
    }

    if (slicemode::IsNetwork(g_slicemode)) {
        WriteTrace("SMeterTrigger");
        PollRadio();
    } else if (!g_meterpause && !sweepactive && !g_sweepsecond && !g_selftest) {
        PollRadio();
        if (g_k2 && !g_transmitting && !g_expert) {
            if (++g_radiosilence > 10 && !g_radioserver && !g_operatorclient) {
                g_radioanswered = 0;
                g_radiosilence = 0;
                WriteTrace("S meter timeout");
            }
        }
    }

    if (rx2type::IsSecondTalvaneRx350OrK2(g_rx2type) && !g_rx2busy && !g_sweepsecond) PollSecondSMeter();

    if (g_rx2type == rx2type::kSecondK2 && !g_sweepsecond) {
        if (++g_k2secsilence > 10) {
            g_rx2answered = 0;
            g_k2secsilence = 0;
        }
    }

    if (g_omni7 && g_cpureset) {
        g_cpureset = 0;
        SendToRadio("ZM\r", 3);
    }

    if (Rx331OnOwnPort()) {
        if (g_cpureset > 0) {
            if (g_cpureset == 1) {
                if (g_rx340 == rx340::kRx400)
                    SendToSecondRx("*C9\r", 4);
                else
                    SendToSecondRx("$1Z\r", 4);
            }
            if (++g_cpureset > 100) {
                g_cpureset = 0;
                g_lastsentfreq = 40.0;
                g_rx2freqstate = 0;
                g_rx2step = 10000;
            }
        } else if (!g_selftest) {
            if (g_rx2lost && (g_rx2heard || rx331dir)) {
                g_rx2initialised = 0;
                WriteTrace("S meter timeout");
                InitializeRX320();
                g_rx2heard = 0;
                if (!g_pccw) g_rx2lost = 0;
            }
            if (!g_rx2busy) PollSecondSMeter();
            if (++g_rx2silence > 10) {
                g_rx2silence = 1;
                g_rx2lost = 1;
                g_rx2busy = 0;
            }
            if (g_rx2silence == 5 && !g_rx2lost) PollSecondSMeter();
        }
    }
}
