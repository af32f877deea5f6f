// The deferred radio actions of the main loop whose branches decide what to send: the station-ID
// reminder, the frequency scan step, the second receiver's follow-up after transmit, the tuner wait, the
// clear-to-send time-out of the paced command ring, the pulsed tune carrier, the end of a tuning lock, the
// keyer buffer poll and the outside frequency-source poll.
#include <algorithm>
#include <cmath>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"

int g_autotuning = 0, g_tunestate = 0, g_bypass = 0;
int getqueue = 0, putqueue = 0, g_qdepth = 0, cleartosend = 1, g_cmdtimerrunning = 0, g_txstarttimer = 0;
int g_tuninglockrunning = 0, g_specialtx = 0;
char g_savedmode = 0;
int g_ifrefresh = 0, g_savedspeed = 0, g_savedweight = 0, g_idvox = 0, g_savedfilter = 0;
int g_pulsetune = 0, g_pulsephase = 0;
int g_perseuspoll = 1;
double g_fscanfreq = 0;
int g_idarmed = 0, g_idblink = 0, g_txsinceid = 0;

void RestoreMuteAfterTransmit();  // meter_cycle.cpp

namespace {

bool IsSsb(char mode) { return mode == MODE_LSB || mode == MODE_USB; }

void SendText(const char* text) { SendToRadio(text, static_cast<int>(std::char_traits<char>::length(text))); }

// The follow-up ("#", AGC, mute restore) is the RX-331 family's own: an RX-320 takes none of it.
bool Rx331OnOwnPort() { return rx331dir && !g_rx2rx340; }

}  // namespace

// Ten-Tec type 3, the TS-950, the Omni VII, Yaesu, paced CAT, Kachina and Expert radios pace their commands.
bool PacedFamily() {
    return g_tentec == tentec::kArgonautV || g_k2 == model::kTs950 || g_omni7 || g_omni7fp || g_yaesu ||
           g_pacedcat || g_kachina || g_expert;
}

// Lights the ID button in a colour: off, new lit colour, on.
void FlashIdButton(COLORREF color) {
    if (!g_swlpanel) return;
    g_swlpanel->FlashButton(kPanelIdButton, color);
}

void CMainWin::OnIdReminder() {
    ++g_idremindercount;
    if (g_idremindercount <= g_idtimer || g_transmitting) return;
    g_idremindercount = 0;
    if (g_cwid && IsSsb(g_mode) && !g_keyerstate && !g_split) {
        if (g_txsinceid) SendCwId();
        return;
    }
    MessageBeep(MB_ICONEXCLAMATION);
    FlashIdButton(g_specialbuttonselectedtextcolor);
    if (g_swlpanel) g_swlpanel->ShowLabelText(kPanelCallLabel, g_callsign);
    g_idblink = 1;
}

void CMainWin::OnScanStep() {
    if (g_memscan) {
        g_stationwnd.TuneNextStation(0);
        return;
    }
    if (g_fscanfreq <= 0.01) return;
    // Step, limits, direction and dwell are read at every step, so that a change applied in the settings
    // window takes effect on the running scan. Stepped in whole hertz, so that repeated steps do not drift
    // and a step landing on the end limit tunes it instead of counting as past it.
    const bool up = g_fscandirection != 0;
    const int step = std::max(g_scanincrementhz, 1);
    const double hz = std::round(g_fscanfreq * 1000000.0) + (up ? step : -step);
    const double endhz = std::round(g_fscanstop * 1000000.0);
    g_fscanfreq = hz / 1000000.0;
    if (up ? hz > endhz : hz < endhz) g_fscanfreq = g_fscanstart;
    radio_freq = g_fscanfreq;
    setradiof();
    if (g_swlpanel) g_swlpanel->UpdatePanel(radio_freq, 0, 0, 0);
    SetTimer(TIMER_FSCAN, static_cast<UINT>(std::max(g_scandwellms, 20)));
}

void CMainWin::OnRxFollowup() {
    if (!Rx331OnOwnPort()) return;
    if (g_rx2busy) {
        g_rxfollowupdeferred = 1;
        return;
    }
    SetAgcMode(g_agcmode);
    if (g_rx340 == rx340::kRx400)
        SendToSecondRx("*D2\r", 4);
    else
        SendToSecondRx("#\r", 2);
    g_rx2agcchanged = 0;
    RestoreMuteAfterTransmit();
}

void CMainWin::OnTunerWait() {
    if (g_autotuning) {
        if (g_internaltuner == 3) {
            g_tunestate = 2;
            g_bypass = 10;
            SetTimer(TIMER_AUTOTUNE, 20);
        } else {
            if (Rx331OnOwnPort()) SetTimer(TIMER_RX_FOLLOWUP, static_cast<UINT>(g_rx331delay));
            EndTuneCycle();
        }
        return;
    }
    if (sweepactive) PollRadio();
    if (g_sweepsecond) PollSecondSMeter();
}

void CMainWin::OnCommandQueueTimeout() {
    if (!PacedFamily()) {
        g_txstarttimer = 0;
        return;
    }
    g_cmdtimerrunning = 0;
    if (g_kachina) {
        // Clear to send with commands waiting: they were held back by a pause for the radio and nothing
        // else would start them.
        if (cleartosend) {
            if (getqueue != putqueue) SendQueuedCommand();
            return;
        }
        // No answer came for the command last sent: sent again, and given up after as many sends as a
        // refused command.
        RetryKachinaCommand();
        WriteTrace("CTS timeout");
        SendQueuedCommand();
        return;
    }
    // The radios paced by time alone are clear to take the next command; the TS-950 and the Argonaut V
    // keep their state and are released by their answers.
    if (g_omni7 || g_omni7fp || g_yaesu || g_pacedcat || g_expert) {
        cleartosend = 1;
        WriteTrace("CTS timeout");
    }
    SendQueuedCommand();
}

void CMainWin::OnPulseTune() {
    const int ptt = g_swlpanel ? g_swlpanel->Ptt() : 0;
    // Released or out of the pulse-tune mode: the pulses stop here.
    if (!(ptt || g_pttheld) || !g_pulsetune) return;
    if (g_pulsephase) {
        g_pulsephase = 0;
        KeyOffReceive();
    } else {
        g_pulsephase = 1;
        KeyOnTransmit();
    }
    KillTimer(TIMER_PULSE_TUNE);
    SetTimer(TIMER_PULSE_TUNE, g_tentec == tentec::kArgonautV ? 200 : 20);
}

void CMainWin::OnTuningEnd() {
    g_tuninglockrunning = 0;
    // While a CW ID is out the radio sits in CW off the program's frequency: its echoes (rounded to the
    // step, or in CW) must not be taken until the restore has run.
    if (g_cwsendstate != 0 && g_specialtx != 3) {
        SetTuningLock(1000);
        return;
    }
    WriteTrace("tuning");
    const bool idrestore = g_specialtx == 3;
    if (g_tuning > 1 || g_specialtx) {
        WriteTrace("tuning > 1");
        g_mode = g_savedmode;
        SetMode(g_mode, g_split ? g_modeb : g_mode);
        if (g_specialtx == 3) {
            WriteTrace("tuning == 3");
            const double bfo = g_bfo / 1000000.0;
            radio_freq += g_mode == MODE_USB ? -bfo : bfo;
        }
        setradiof();
        if (g_swlpanel) {
            g_swlpanel->ShowButtonState(kPanelTuneButton, 0);
            g_swlpanel->SetTuneValue(0);
        }
        g_settingstune = 0;
        if (g_specialtx == 3) {
            WriteTrace("tuning == 3 again");
            g_txsinceid = 0;
            kstats(g_savedspeed, g_savedweight);
            if (g_idvox) SetVoxState(0);
            if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) {
                SetFilter(g_rxfilter + 1);
                SetFilter(g_savedfilter);
                if (g_swlpanel) {
                    g_swlpanel->SetFilterIndex(g_savedfilter);
                    g_swlpanel->HighlightFilterPreset(g_savedfilter);
                }
                SendText("TX;");
                SendText("RX;");
            } else if (IsPowerSdrGroup()) {
                SetFilter(g_rxfilter);
            }
        }
        g_specialtx = 0;
    }
    if (!g_revheld) {
        WriteTrace(strprintf("split reverse off, g_tuning %d", g_tuning));
        if (g_tuning > 0) {
            g_tuning = 0;
            WriteTrace("Tuning off");
        }
        if (g_k2 && g_ifrefresh) {
            g_ifrefresh = 0;
            SendText("IF;");
        }
    } else {
        WriteTrace("Tuning extended 800");
        SetTimer(TIMER_TUNING_END, 800);
    }
    // Replies the radio sent before it took the restored mode and frequency are still on their way: a
    // fresh lock keeps them from undoing the restore.
    if (idrestore && g_k2) SetTuningLock(1000);
}

void CMainWin::OnKeyerPoll() {
    g_keyerpollarmed = 0;
    if (g_omni7) {
        QueryC2K();
        if (g_k1elpending > g_k1elmaxpending) {
            SetTimer(TIMER_KEYER_POLL, 200);
            g_keyerpollarmed = 1;
        }
    } else if (g_k1elpending > g_k1elmaxpending) {
        SendText("KY;");
        SetTimer(TIMER_KEYER_POLL, 700);
        g_keyerpollarmed = 1;
    }
}

void CMainWin::OnExtPoll() {
    if (g_trxpan) {
        PollPanRegistry();
        return;
    }
    if (g_thppoll) {
        if (!g_tuning && !g_tuning2) {
            activeTHP = 1;
            WriteTrace("Poll Pans");
            SendToTHPActual("FA;", 3);
            if (g_split || g_dual) SendToTHPActual("FB;", 3);
            activeTHP = 0;
        }
    } else if (!g_tuning && g_perseuspoll > 0) {
        BYTE frame[6] = {};
        SetCivHeader(frame);
        frame[4] = 0x03;
        frame[5] = 0xFD;
        SendToPerseus(frame, 6);
        g_perseuspoll = -10;
    }
    ++g_perseuspoll;
    WriteTrace(strprintf("perclear %d", g_perseuspoll));
}
