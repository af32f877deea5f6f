// The main loop: every numbered timer of the main window arrives here. A short prelude runs on every tick,
// then the branch of the id.
//
// A branch may open a modal box or dialog, whose nested loop delivers further ticks. As on Windows they run
// their branches meanwhile (the radio is polled, the face goes on), except a branch that is itself among the
// interrupted ones, whose work is half done, and the exit; while the prelude's own box is up, a nested tick
// only polls the meter. A dropped tick leaves its timer running, so a one-shot fires again later.
#include <algorithm>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "memories/sweep.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/handler_state.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_swlchangepending = 0, g_txops_armed = 0, g_dualtransferpending = 0, g_modepanelspending = 0;
int g_timermodalbox = 0;
int g_radioinuse = 0;
int g_ldgbusy = 0;
int g_idnow = 0;
int g_idreminder = 0;
int g_idremindercount = 0;
int g_meterpause = 0;
int g_rxtimer = 0;
int g_cwsending = 0;
int g_forceresend = 0;
double g_lastsentfreq = 0;
int g_knobtuning = 0, g_knobstep = 0, g_knobfast = 0, g_podkeyheld = 0, g_tuning2 = 0, g_tuning4 = 0,
    g_vfobhold = 0, g_volumehold = 0, g_flexslicehold = 0, g_flexagchold = 0, g_flexrfgainhold = 0,
    g_freqechohold = 0, g_acom_busy = 0, g_volumepending = 0, g_filterpending = 0, g_statuschange = 0,
    g_pancheckpending = 0, g_monpanpending = 0, g_monpanant = 0, g_sdraudio = 0, g_transmitting = 0,
    g_panelrefreshok = 0, g_panelchangepending = 0, g_spotpending = 0, g_spotcount = 0, g_scanpaused = 0,
    a87onoff = 0, g_pbtoffset = 0, g_sidetone = 0, g_volume = 0;
int g_tunesum = 0;
int g_rxfilter = 0;
int g_swltime = 100;
int g_metercycle = 50;
int g_readtimer = 10;

namespace {

bool IsSsb(char mode) { return mode == MODE_LSB || mode == MODE_USB; }

void SendText(const char* text) { SendToRadio(text, static_cast<int>(std::char_traits<char>::length(text))); }

}  // namespace

// ---- Arming with a burst flag ----

void CMainWin::ArmBurst(UINT_PTR id, int* pending, UINT periodMs) {
    if (*pending) return;
    SetTimer(id, periodMs);
    *pending = 1;
}

void OnSwlChange() {
    if (slicemode::IsNetwork(g_slicemode) && g_expert == 0) {
        SwlChange();
        return;
    }
    if (g_mainwin) g_mainwin->ArmBurst(TIMER_SWL_CHANGE, &g_swlchangepending, static_cast<UINT>(g_swltime));
}

void CMainWin::OnTxOpsChanged() {
    ArmBurst(TIMER_TXOPS_CHANGED, &g_txops_armed, static_cast<UINT>(g_swltime));
}

void CMainWin::OnDeferDualTransfer() {
    ArmBurst(TIMER_DUAL_TRANSFER, &g_dualtransferpending, static_cast<UINT>(g_swltime + 20));
}

void CMainWin::OnModePanelsLater() { ArmBurst(TIMER_MODE_PANELS, &g_modepanelspending, 250); }

// ---- The dispatch ----

namespace {
// The timer branches running now, outermost first: a box shown by one runs a loop that delivers the others.
std::vector<UINT_PTR> s_branches;
}  // namespace

void CMainWin::RunSerialPollBranch() {
    // No kill before the work: a nested loop's tick of this id waits until the branch has run, and the
    // one arming at the end counts the next tick from the end of the work. With nothing left to read the
    // poll stops until a port opens.
    const UINT_PTR outer = m_branchid;
    m_branchid = TIMER_SERIAL_POLL;
    s_branches.push_back(TIMER_SERIAL_POLL);
    OnSerialPoll();
    s_branches.pop_back();
    if (SerialPollNeeded())
        SetTimer(TIMER_SERIAL_POLL, static_cast<UINT>(g_readtimer));
    else
        KillTimer(TIMER_SERIAL_POLL);
    m_branchid = outer;
}

void CMainWin::OnTimer(UINT_PTR id) {
    // A serial-poll tick with no device to read leaves no trace: with no port open it would write a
    // pair of lines a hundred times a second and say nothing.
    const bool silentPoll = id == TIMER_SERIAL_POLL && !SerialPollReads();
    if (!silentPoll) WriteTrace(strprintf("OnTimer called %d", static_cast<int>(id)));

    // A tick inside a modal loop opened by a branch (a box it shows) runs its own branch, so the radio is
    // polled and the face goes on while the box waits. A branch never runs inside itself (its one-shot comes
    // again after its period), and the exit waits: it destroys the window the outer branches still run on.
    if (!s_branches.empty() &&
        (id == TIMER_EXIT || std::find(s_branches.begin(), s_branches.end(), id) != s_branches.end()))
        return;

    if (g_spvisible && g_front_child != static_cast<int>(IDW_SP) && g_spmemory.GetSafeHwnd())
        g_spmemory.BringWindowToTop();

    if (id == TIMER_SERIAL_POLL) {
        RunSerialPollBranch();
        if (!silentPoll) WriteTrace("OnTimer Exited");
        return;
    }

    if (g_radioinuse == 1) {
        g_radioinuse = 2;
        g_timermodalbox = 1;
        MessageBox("The radio is already in use by someone else.", "", MB_OK);
        g_timermodalbox = 0;
    }

    if (g_tunerclear == 2) {
        // The clear is a command the tuner must be woken for, whatever the RTS wake state is.
        const int savedrts = userts;
        userts = 1;
        g_ldgbusy = 1;
        SendToLdg("*", 1);
        SendToLdg("+", 1);
        g_ldgbusy = 0;
        userts = savedrts;
        g_tunerclear = 1;
    }

    if (!g_stationindexok) {
        BuildStationIndex();
        FindStationAtFrequency(radio_freq);
    }

    if (g_timermodalbox) {
        if (id == TIMER_METER && !g_meterpause && !sweepactive) PollRadio();
        return;
    }

    if (g_idnow) {
        g_idremindercount = 0;
        if (IsSsb(g_mode) && !g_keyerstate && !g_split) SendCwId();
        g_idnow = 0;
    }

    const UINT_PTR outer = m_branchid;
    m_branchid = id;
    s_branches.push_back(id);
    DispatchTimer(id);
    s_branches.pop_back();
    // The exit branch destroys this window, unless it waits on for the radio's last bytes.
    if (id == TIMER_EXIT && g_mainwin != this) return;
    m_branchid = outer;
    WriteTrace("OnTimer exited");
}

namespace {

// The tuning end acts by what g_rxtimer says was tuned; the selector is cleared only when it still holds
// the value handled, since a branch may have set a new one.
void ApplyTuneEndByRxTimer() {
    WriteTrace("Timer1");
    const int handled = g_rxtimer;
    switch (handled) {
        case 5:
            WriteTrace("vfob timer1");
            setradiof();
            SetVFOB();
            break;
        case 2:
            StopSpectrumSweep();
            break;
        case 6:
            WriteTrace("tx timer1");
            TXFreq();
            break;
        case 1:
            WriteTrace("timer1");
            if (!g_cwsending) {
                if ((IsPowerSdrGroup() || g_yaesu) && g_forceresend) {
                    g_forceresend = 0;
                    g_lastsentfreq = 40.0;
                }
                setradiof();
            }
            break;
        default:
            break;
    }
    if (g_rxtimer == handled) g_rxtimer = 0;
}

}  // namespace

void CMainWin::DispatchTimer(UINT_PTR id) {
    // Each area answers true for an id of its own; an id of none does nothing.
    if (DispatchTuneMeterAndClockTimers(id)) return;
    if (DispatchRadioActionTimers(id)) return;
    if (DispatchCloseAndMacroTimers(id)) return;
    if (DispatchPanelAndBurstTimers(id)) return;
    if (DispatchMessagePollAndRelayTimers(id)) return;
    if (DispatchLinkAndAmplifierTimers(id)) return;
    if (DispatchHoldAndFlexTimers(id)) return;
    DispatchPanAndAccessoryTimers(id);
}

// The tuning end, the meter cycle, the one-second tick and the status text.
bool CMainWin::DispatchTuneMeterAndClockTimers(UINT_PTR id) {
    switch (id) {
        case TIMER_TUNE_END:
            KillTimer(id);
            ApplyTuneEndByRxTimer();
            break;
        case TIMER_METER:
            KillTimer(id);
            // While a pause for the radio runs the cycle waits: its polls would only pile up behind it.
            if (!UiStepsHolding()) OnMeterCycle();
            SetTimer(id, static_cast<UINT>(g_metercycle));
            break;
        case TIMER_ONE_SECOND:
            KillTimer(id);
            OnOneSecond();
            SetTimer(id, 1000);
            break;
        case TIMER_STATUS_POPUP:
            HideStatusPopup();
            break;
        default:
            return false;
    }
    return true;
}

// The deferred radio actions: ID reminder, S-meter, scans, tuner, command queue, CW sender, panel refresh.
bool CMainWin::DispatchRadioActionTimers(UINT_PTR id) {
    switch (id) {
        case TIMER_ID_REMINDER:
            KillTimer(id);
            SetTimer(id, 10000);
            OnIdReminder();
            break;
        case TIMER_SMETER_NOW:
            KillTimer(id);
            if (!g_sweepsecond && !g_rx340only && g_rx340 != rx340::kRx400)
                PollRadio();
            else
                PollSecondSMeter();
            break;
        case TIMER_POD_KEY:
            KillTimer(id);
            g_podkeylock = 0;
            break;
        case TIMER_FSCAN:
            KillTimer(id);
            OnScanStep();
            break;
        case TIMER_RX_FOLLOWUP:
            KillTimer(id);
            OnRxFollowup();
            break;
        case TIMER_TUNER_WAIT:
            KillTimer(id);
            OnTunerWait();
            break;
        case TIMER_CMD_QUEUE:
            KillTimer(id);
            OnCommandQueueTimeout();
            break;
        case TIMER_AUTOTUNE:
            KillTimer(id);
            attimer();
            break;
        case TIMER_PULSE_TUNE:
            KillTimer(id);
            OnPulseTune();
            break;
        case TIMER_RESUME:
            KillTimer(id);
            g_sweeppanel.OnSweep();
            g_sweep_resume = 0;
            break;
        case TIMER_KNOB_APPLY:
            KillTimer(id);
            g_knobtuning = 0;
            SwlChange();
            break;
        case TIMER_MEMORY_STEP:
            KillTimer(id);
            if (!g_operatorclient) StepMemoryTransfer();
            break;
        case TIMER_CW_SEND:
            KillTimer(id);
            WriteTrace("calling keyboard 1");
            SendKeyboardQueue();
            break;
        case TIMER_TX_ADJ_END:
            KillTimer(id);
            g_scanpaused = 0;
            g_memscan = 1;
            if (g_swlpanel) g_swlpanel->ShowScanPressed();
            g_stationwnd.TuneNextStation(1);
            break;
        case TIMER_FILTER_FREQ:
            KillTimer(id);
            SetFilter(g_rxfilter);
            setradiof();
            break;
        case TIMER_SWL_PENDING:
            KillTimer(id);
            g_panelrefreshok = 1;
            refresh_allowed = 1;
            if (g_panelchangepending) {
                g_panelchangepending = 0;
                SwlChange();
            }
            break;
        default:
            return false;
    }
    return true;
}

// The shut-down passes, with the tuning lock and the user macro between them.
bool CMainWin::DispatchCloseAndMacroTimers(UINT_PTR id) {
    switch (id) {
        case TIMER_CLOSE_RESTORE:
            OnCloseRestore();
            break;
        case TIMER_TUNING_END:
            KillTimer(id);
            OnTuningEnd();
            break;
        case TIMER_USER_MACRO:
            KillTimer(id);
            OnUserMacro();
            break;
        case TIMER_EXIT:
            OnExitTimer();
            break;
        case TIMER_CLOSE_WAKEUP:
            KillTimer(id);
            wakeup2();
            break;
        default:
            return false;
    }
    return true;
}

// The panel checks, the knob and keyer timers, the queue watchdogs and the burst-flag actions.
bool CMainWin::DispatchPanelAndBurstTimers(UINT_PTR id) {
    switch (id) {
        case TIMER_SWL_MODE_CHECK:
            KillTimer(id);
            if (g_mode == MODE_CW || g_mode == MODE_CWR) {
                g_spotpending = 1;
                SwlChange();
            } else {
                g_spotpending = 0;
                g_spotcount = 0;
                if (g_swlpanel) g_swlpanel->ShowSpotReleased();
            }
            break;
        case TIMER_FLEX_FLAG:
            KillTimer(id);
            g_flexslicehold = 0;
            break;
        case TIMER_CONTROLS_ENABLE:
            KillTimer(id);
            sweepactive = 0;
            g_sweepsecond = 0;
            g_sweeppanel.EnableSweepControls();
            StopSpectrumSweep();
            break;
        case TIMER_KEYER_POLL:
            KillTimer(id);
            OnKeyerPoll();
            break;
        case TIMER_KNOB_IDLE:
            KillTimer(id);
            g_knobfast = 0;
            break;
        case TIMER_TUNER_RECALL:
            KillTimer(id);
            RecallTunerMemory();
            break;
        case TIMER_VERIFY_QUEUE:
            KillTimer(id);
            RetryVerifiedQueue();
            break;
        case TIMER_NET_WATCHDOG:
            KillTimer(id);
            if (slicemode::IsNetwork(g_slicemode)) LostF6000Connection();
            break;
        case TIMER_TXOPS_CHANGED:
            KillTimer(id);
            g_txops_armed = 0;
            OnTxOpsPanelChanged();
            break;
        case TIMER_SWL_CHANGE:
            KillTimer(id);
            g_swlchangepending = 0;
            SwlChange();
            break;
        case TIMER_DUAL_TRANSFER:
            KillTimer(id);
            g_dualtransferpending = 0;
            rx320transfer();
            break;
        case TIMER_MODE_PANELS:
            KillTimer(id);
            g_modepanelspending = 0;
            ShowModePanels();
            break;
        default:
            return false;
    }
    return true;
}

// The second knob step, the message-playback polls, the relays, the key-on and the typed blank.
bool CMainWin::DispatchMessagePollAndRelayTimers(UINT_PTR id) {
    switch (id) {
        case TIMER_KNOB_APPLY2:
            KillTimer(id);
            g_knobstep = 0;
            SwlChange();
            break;
        case TIMER_TUNING2_OFF:
            KillTimer(id);
            g_tuning2 = 0;
            WriteTrace("tuning2 off");
            break;
        case TIMER_POLL_PB:
            KillTimer(id);
            SetTimer(id, 100);
            // The K3 tells a playback's end in its status bytes; it is asked for those alone.
            if (IsK3Group() && !g_k4)
                SendText("IC;");
            else if (yaesu::IsFt950GroupOrLater(g_yaesu) && !yaesu::IsFt9000OrLater(g_yaesu))
                SendText("PB0;");
            else if (g_kenwood70 == kenwood70::kTs990S)
                SendText("PB1;");
            else
                SendText("PB;");
            break;
        case TIMER_POLL_LM:
            KillTimer(id);
            SetTimer(id, 100);
            SendText(g_yaesu ? "LM0;" : "LM;");
            break;
        case TIMER_FLAG_150:
            KillTimer(id);
            SetTimer(id, 150);
            g_tunesum = 0;
            break;
        case TIMER_LPT_RELAY:
            KillTimer(id);
            WriteBandOutputs(0x378, last_setting & 0xFF);
            if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode)) {
                if (!(pbtactive && g_pbtoffset != 0)) SetFilter(g_rxfilter);
                setantenna();
            }
            break;
        case TIMER_KEY_ON:
            KillTimer(id);
            KeyOnTransmit();
            break;
        case TIMER_ACOM_CMD: {
            KillTimer(id);
            g_acom_busy = 0;
            const char cmd[4] = {0x41, 0x71, 0x46, 0x0D};
            SendToAcom(cmd, 4);
            break;
        }
        case TIMER_SPACE:
            KillTimer(id);
            OnChar(0x20, 1, 0);
            break;
        default:
            return false;
    }
    return true;
}

// The remote link, RIT, sound source, outside poll, BITE, call log and amplifier poll.
bool CMainWin::DispatchLinkAndAmplifierTimers(UINT_PTR id) {
    switch (id) {
        case TIMER_SOCK_TIMEOUT:
            KillTimer(id);
            RemoteLinkTimeout();
            break;
        case TIMER_RIT_SEND:
            KillTimer(id);
            SendRit();
            break;
        case TIMER_SOUND:
            KillTimer(id);
            if (!g_transmitting) SetAudioSource(AudioSourceRequested() ? 5 : 6);
            break;
        case TIMER_EXT_POLL:
            KillTimer(id);
            SetTimer(id, 250);
            OnExtPoll();
            break;
        case TIMER_BITE_QUERY:
            KillTimer(id);
            SendBiteQuery();
            break;
        case TIMER_CALLSAVE:
            KillTimer(id);
            CallSaveTimeout();
            break;
        case TIMER_AMP_POLL:
            KillTimer(id);
            SetTimer(id, 400);
            if (g_amp_type == 2 && a87onoff == 1) SendToAmp("^WS;", 4);
            break;
        default:
            return false;
    }
    return true;
}

// The echo and volume holds, the Flex settings and the antenna switches' time-outs.
bool CMainWin::DispatchHoldAndFlexTimers(UINT_PTR id) {
    switch (id) {
        case TIMER_VFOB_HOLD:
            KillTimer(id);
            g_vfobhold = 0;
            break;
        case TIMER_VOLUME_HOLD:
            KillTimer(id);
            g_volumehold = 0;
            break;
        case TIMER_FLEX_AUDIO:
            KillTimer(id);
            SetF6000Audio(1, 1);
            break;
        case TIMER_CAT_FILTER:
            KillTimer(id);
            g_filterpending = 0;
            SmartCatFilter(g_rxfilter, 0);
            break;
        case TIMER_FLEX_PING:
            KillTimer(id);
            SetF6000Ping();
            break;
        case TIMER_FLEX_AGC_HOLD:
            KillTimer(id);
            g_flexagchold = 0;
            break;
        case TIMER_FLEX_RFGAIN_HOLD:
            KillTimer(id);
            g_flexrfgainhold = 0;
            break;
        case TIMER_AG_TIMEOUT:
            KillTimer(id);
            AG_4o3a_TimeOut(0);
            break;
        case TIMER_RG_TIMEOUT:
            KillTimer(id);
            RG_4o3a_TimeOut();
            break;
        case TIMER_FREQ_ECHO:
            KillTimer(id);
            g_freqechohold = 0;
            // The echo of the program's own frequency is over: the radio's reports count again.
            tuningk3 = 0;
            WriteTrace("Timer K3 off");
            break;
        default:
            return false;
    }
    return true;
}

// The pans and slices, sidetone, high cut, volume, TCI, rotor, pauses and PGXL status.
bool CMainWin::DispatchPanAndAccessoryTimers(UINT_PTR id) {
    switch (id) {
        case TIMER_PAN_CHECK:
            KillTimer(id);
            if (g_monpanpending) {
                g_monpanpending = 0;
                SetMonitorPans();
            } else {
                SetF6000Persistence(1);
            }
            if (g_monpanant) {
                WriteTrace("wrtc timer");
                CheckMonitorPanAnts(1);
            }
            g_pancheckpending = 0;
            break;
        case TIMER_FLEX_CHECK_SLICE:
            KillTimer(id);
            SetF6000CheckSlice();
            break;
        case TIMER_SIDETONE:
            KillTimer(id);
            WriteTrace("Timersidetone");
            SetSidetoneLevel(g_sidetone);
            break;
        case TIMER_FLEX_VFO_INIT:
            KillTimer(id);
            SetF6000VFOInit();
            break;
        case TIMER_SEND_SH: {
            KillTimer(id);
            const std::string cmd = strprintf("SH%02d;", g_lasthicutsent % 100);
            SendToRadio(cmd.c_str(), 5);
            break;
        }
        case TIMER_RADIO_VOLUME:
            KillTimer(id);
            SetRadioVolume(g_volume);
            g_volumepending = 0;
            break;
        case TIMER_TCI_RESEND:
            KillTimer(id);
            WriteTrace("TimerTCI");
            ResendTCICommand();
            break;
        case TIMER_TUNING4_OFF:
            KillTimer(id);
            g_tuning4 = 0;
            WriteTrace("Tuning4 off");
            break;
        case TIMER_FLEX_SWAP:
            KillTimer(id);
            F6000SwapVfo();
            break;
        case TIMER_ROTOR_MOVE:
            KillTimer(id);
            RotorMove();
            break;
        case TIMER_UI_STEPS:
            RunUiSteps();
            break;
        case TIMER_PGXL_STATUS:
            KillTimer(id);
            g_statuschange = 0;
            WriteTrace("turn off statuschange");
            if (opchange || onchange || g_amp_faultclear) ProcessAmpWindow();
            break;
        default:
            return false;
    }
    return true;
}
