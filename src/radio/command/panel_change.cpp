// The one step that turns the front panel into radio commands: every panel value is compared with the
// value last applied to the radio and each difference goes to its builder, in a fixed order (the mode
// before the filter, the split state before the final frequency send).
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/control_fill.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_swlsendall = 0;
int g_aturequest = 0;
int g_k3tuneron = 0;
int g_postlogincount = 0;
int g_rx331tunewindow = 0;
int g_rx331tunemark = 0;
int g_statuspollinflight = 0;
int g_pwrsdr_nb2 = 0;
int g_kachinanvalue = 0;
int g_breakindelay = 0;
int g_se0 = 0, g_se1 = 0;
char g_radiomodeb = 0;
char g_radioagcb = 0;

namespace {

// Values last applied that only this pass compares; -1 (or the like) makes the first pass send.
struct LastApplied {
    bool primed = false;
    int co[4] = {};
    int vt[2] = {};
    int se[2] = {};
    int rsok = 0;
    int pbtscale = 0;
    int ant = -1;
    int accinp = -1;
    int locut = 0, hicut = 0, locutb = 0, hicutb = 0;
    int subattn = 0;
    int preamp = -1;
    int spot = 0;
    int tune = 0;
    int ptt = 0;
    int kwnotch = 0;
    int apf = 0;
    int noise = -1, notch = -1, nblevel = -1, nb2level = 0, notchsetting = 0, notchon = 0, kachinan = 0,
        nb2 = 0;
    int ts990bp = -1;
    int sqllevel = 0;
    int spotpass = 0;
    char spotmode = 0;
    int k3antap = -1;
    int tx = 0;
};
LastApplied g_last;

// The first pass starts from what the program already holds, so only real changes are sent; values the
// radio's own replies or the loaded settings put in place are not pushed back at start.
void PrimeLast(const CSwlPanel* panel) {
    if (g_last.primed) return;
    g_last.primed = true;
    g_last.co[0] = panel->ContourOn();
    g_last.co[1] = panel->Contour();
    g_last.co[2] = panel->AudioPeakOn();
    g_last.co[3] = panel->Apf();
    g_last.vt[0] = panel->VtOn();
    g_last.vt[1] = panel->VtLevel();
    g_last.se[0] = g_se0;
    g_last.se[1] = g_se1;
    g_last.rsok = g_rsok;
    g_last.pbtscale = g_pbtscale;
    g_last.ant = g_ant;
    g_last.accinp = g_accinp;
    g_last.locut = panel->LoCut();
    g_last.hicut = panel->HiCut();
    g_last.locutb = panel->LoCutB();
    g_last.hicutb = panel->HiCutB();
    g_last.subattn = panel->AttnB();
    g_last.preamp = m_PreAmpState;
    g_last.tune = panel->Tune();
    g_last.ptt = panel->Ptt();
    g_last.kwnotch = panel->Notch();
    g_last.apf = panel->Apf();
    g_last.noise = panel->Noise();
    g_last.notch = panel->Notch();
    g_last.nblevel = g_noisesetting;
    g_last.notchsetting = g_notchfreq;
    g_last.notchon = g_anfon;
    g_last.kachinan = g_kachinanvalue;
    g_last.nb2level = g_wnblevel;
    g_last.nb2 = panel->SecondBlanker();
    g_last.ts990bp = g_notchslider;
    g_last.sqllevel = panel->SqlLevel();
    g_last.k3antap = g_k3rxant;
}

void Send(const char* text) { SendToRadio(text, static_cast<int>(std::char_traits<char>::length(text))); }

bool Ts990() { return IsTs480Group() && g_kenwood70 == kenwood70::kTs990S; }

// A row of the table: the panel value differs from the value last applied (or every row fires once).
template <typename T>
bool Differs(const T& panel, const T& applied) {
    return panel != applied || g_swlsendall;
}

void ArmTuneEnd(int action, UINT ms) {
    g_rxtimer = action;
    if (!g_mainwin) return;
    g_mainwin->KillTimer(TIMER_TUNE_END);
    g_mainwin->SetTimer(TIMER_TUNE_END, ms);
}

// Single tuner commands of the panel's tuner buttons (50 tune, 60 bypass, 70 the KX3's and K3's third).
void ApplyTunerRequests() {
    if (g_tunerstate == 50 && g_xk2000) {
        Send("Y1");
        g_tunerstate = 0;
    } else if (g_tunerstate == 50 && g_kachina && g_internaltuner != 4) {
        const char cmd[2] = {0x55, static_cast<char>(g_aturequest == 2 ? 0x00 : 0x02)};
        SendToRadio(cmd, 2);
        g_tunerstate = 0;
    }
    if (model::IsSemicolonButK2(g_k2) && !IsK3Group() && g_internaltuner != 4) {
        if (g_tunerstate == 50) {
            Send(g_yaesu ? "AC002;" : "AC111;");
            g_tunerstate = 0;
        } else if (g_tunerstate == 60) {
            Send("AC000;");
            g_tunerstate = 0;
        }
    }
    if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) {
        // the one-step VFO B move of the "MNotch Mv" button
        if (g_vfobnudge) {
            Send(g_vfobnudge == 1 ? "UPB2;" : "DNB2;");
            g_vfobnudge = 0;
        }
        const bool kx = g_kx != kx::kK3;
        if (g_tunerstate == 50) {
            if (g_k3tuneron) {
                if (g_k4)
                    g_k3tuneron = 0;
                else if (!kx)
                    Send("SWH19;");
            }
            if (g_kx == kx::kKx3) {
                Send("SWT44;");
            } else if (g_kx == kx::kKx2) {
                Send("SWT20;");
            } else if (g_k4) {
                Send("AT2;");
                Send("TU3;");
            } else {
                Send("SWT19;");
            }
            g_tunerstate = 0;
        } else if (g_tunerstate == 60) {
            if (g_k4) {
                g_k3tuneron = 1;
                Send("AT1;");
            } else if (!kx) {
                Send("SWH19;");
            }
            g_tunerstate = 0;
        } else if (g_tunerstate == 70) {
            if (g_kx == kx::kKx3)
                Send("SWH14;");
            else if (!kx)
                Send("SWH17;");
            g_tunerstate = 0;
        }
    }
}

// Menu values of the Yaesu sub-models, the FTdx-101's VT pair and the TS-990S's SE pair.
void ApplyMenuValues(CSwlPanel* panel) {
    if (g_yaesu20 != yaesu20::kFt950) {
        const int co[4] = {panel->ContourOn(), panel->Contour(), panel->AudioPeakOn(), panel->Apf()};
        if (g_yaesu20 == yaesu20::kFt991Group) {
            if (Differs(co[2], g_last.co[2])) {
                g_last.co[2] = co[2];
                SendCO02();
            }
            if (Differs(co[0], g_last.co[0])) {
                g_last.co[0] = co[0];
                SendCO00();
            }
        } else if (Differs(co[2], g_last.co[2]) || Differs(co[0], g_last.co[0])) {
            // These models carry contour and APF in one menu entry.
            g_last.co[2] = co[2];
            g_last.co[0] = co[0];
            SendCO00();
        }
        if (Differs(co[1], g_last.co[1])) {
            g_last.co[1] = co[1];
            SendCO01();
        }
        if (Differs(co[3], g_last.co[3])) {
            g_last.co[3] = co[3];
            SendCO03();
        }
    }
    if (g_ftdx101 && (Differs(panel->VtOn(), g_last.vt[0]) || Differs(panel->VtLevel(), g_last.vt[1]))) {
        g_last.vt[0] = panel->VtOn();
        g_last.vt[1] = panel->VtLevel();
        SendVtCommand();
    }
    if (Ts990()) {
        if (Differs(g_se0, g_last.se[0])) {
            g_last.se[0] = g_se0;
            SendSE0();
        }
        if (Differs(g_se1, g_last.se[1])) {
            g_last.se[1] = g_se1;
            SendSE1Band();
        }
    }
}

// The CW spot cycle of the radios without a spot command: the mode is flipped between CW and CW reverse
// every 500 ms for a few seconds, then restored.
void ApplySpotCycle(CSwlPanel* panel) {
    if (!g_spotpending) return;
    if (g_last.spotpass == 0) g_last.spotmode = panel->GetModeA();
    if (++g_last.spotpass > 14) {
        panel->SetModeAValue(g_last.spotmode);
        g_last.spotpass = 0;
        g_spotpending = 0;
        g_spotcount = 0;
        panel->ShowSpotReleased();
        if (g_mainwin) g_mainwin->KillTimer(TIMER_SWL_MODE_CHECK);
        return;
    }
    if (g_mode == MODE_CW || g_mode == MODE_CWR)
        panel->SetModeAValue(panel->GetModeA() == MODE_CW ? MODE_CWR : MODE_CW);
    if (g_mainwin) g_mainwin->SetTimer(TIMER_SWL_MODE_CHECK, 500);
}

// Noise reduction, notch and blankers.
void ApplyNoiseRows(CSwlPanel* panel) {
    if (model::IsTs570DOrLater(g_k2) && !IsPowerSdrGroup()) {
        WriteTrace(strprintf("banstate %d, m_banstate %d", g_noise, panel->Noise()));
        if (Differs(panel->Noise(), g_noise)) SetNoiseReduction(panel->Noise());
        if (Differs(panel->Notch(), g_notch)) SetNotch(panel->Notch());
        // The second blanker's level is the one its slider sets and the level builder sends.
        if (Differs(g_noisesetting, g_last.nblevel) || Differs(g_wnblevel, g_last.nb2level)) {
            g_last.nblevel = g_noisesetting;
            g_last.nb2level = g_wnblevel;
            SetNoiseBlankerLevel();
        }
        if (g_yaesu && (g_notchfreq != g_last.notchsetting || g_anfon != g_last.notchon)) {
            g_last.notchsetting = g_notchfreq;
            g_last.notchon = g_anfon;
            SetYaesuNotch();
        }
        return;
    }
    const bool changed = Differs(panel->Noise(), g_last.noise) || panel->Notch() != g_last.notch ||
                         g_noisesetting != g_last.nblevel || g_notchfreq != g_last.notchsetting ||
                         g_anfon != g_last.notchon || g_kachinanvalue != g_last.kachinan ||
                         panel->SecondBlanker() != g_last.nb2;
    if (!changed) return;
    // The console's second-blanker threshold is what the panel's "N2" slider shows.
    if (panel->SecondBlanker() != g_last.nb2) g_pwrsdr_nb2 = panel->SecondBlanker();
    if (g_k2 == model::kK2 || IsPowerSdrGroup() || g_xk2000) {
        if (slicemode::IsNetwork(g_slicemode)) {
            if (g_noisesetting != g_last.nblevel) {
                SetF6000NB(g_noisesetting & 0xff, 0);
                SetF6000WNB(g_wnblevel, 0);
            }
            if (panel->Noise() != g_last.noise) SetF6000NR(panel->Noise(), 0);
            if (panel->Notch() != g_last.notch) SetF6000ANF(panel->Notch(), 0);
        } else {
            g_noise = panel->Noise();
            g_notch = panel->Notch();
            SetNoiseBlanker();
        }
    } else {
        if (g_kachina) SendNCommands(g_notchfreq);
        SendKFlags(panel->Noise(), panel->Notch());
    }
    g_noise = panel->Noise();
    g_notch = panel->Notch();
    g_last.noise = panel->Noise();
    g_last.notch = panel->Notch();
    g_last.nblevel = g_noisesetting;
    g_last.notchsetting = g_notchfreq;
    g_last.notchon = g_anfon;
    g_last.kachinan = g_kachinanvalue;
    g_last.nb2 = panel->SecondBlanker();
}

// The tune cycle the panel's tuner buttons asked for.
void StartTuneCycle() {
    g_bypass = 0;
    g_tunestate = 0;
    if (g_rx340only || rx331dir) {
        g_transmitting = 1;
        SendToSecondRx("M1\r", 3);
    } else if ((g_omni7 || g_omni7fp) && g_internaltuner == 1) {
        TenTecTuneSequence();
    } else if (g_operatorclient && g_internaltuner == 2) {
        sendtopartner("", 0, 12);
    } else {
        if (!g_voxhold) KeyOnTransmit();
        g_tunerstate = 2;
        // The tuner button's step runs in the tune state machine, which ends the cycle and keys off.
        g_bypass = g_tunecount;
        g_tunestate = 2;
        g_autotuning = 1;
        g_tune_frompanel = 1;
        if (g_mainwin) {
            g_mainwin->KillTimer(TIMER_TUNER_WAIT);
            g_mainwin->SetTimer(TIMER_TUNER_WAIT, g_internaltuner == 4 ? 20000 : 8000);
            g_mainwin->KillTimer(TIMER_AUTOTUNE);
            g_mainwin->SetTimer(TIMER_AUTOTUNE, g_k2 ? 400 : 100);
        }
    }
}

void CountDownPostLogin() {
    if (g_postlogincount == 2 || g_postlogincount == 1) --g_postlogincount;
}

// True when this pass ends here.
bool StopWhileFollowingRadio() {
    // The radio's own frequency is being taken over.
    if (g_followradio) {
        if ((g_operatorclient && g_multiclient) || (g_flexstart && g_radioinit == 0)) return true;
        g_followradio = 0;
        // A band the operator chose on the panel before the radio's first reports were taken over (a band
        // key pressed as the program comes up) is applied, not dropped: the radio's reports would
        // otherwise put the panel back and the operator's band would be lost.
        if (!(g_swltuning && g_bandchanged)) {
            g_tuning = 0;
            WriteTrace("Set g_tuning = 0 blockswl");
            return true;
        }
    }
    return false;
}

void EndPanelTuning() {
    // The panel's own controls were tuning.
    if (g_swltuning) {
        if (g_tuning == 1) {
            g_tuning = 0;
            WriteTrace("Set g_tuning = 0 swltuning");
        }
        g_swltuning = 0;
        WriteTrace("swl tuning");
        SetTuningLock(1200);
    }
}

void ApplySecondRxBfo(CSwlPanel* panel) {
    if ((g_pccw || g_rx340only) && Differs(panel->Bfo(), g_bfo)) {
        g_bfo = panel->Bfo();
        SetSecondRxBfo();
    }
}

// True when this pass ends here: the Omni VII front panel is not set up yet.
bool Omni7PanelNotInitialised() {
    if (g_omni7fp && !g_omni7fpinit) {
        WriteTrace("no init");
        return true;
    }
    return false;
}

void HoldPowerSdrOutputs() {
    // Band outputs, filter and antenna of the PowerSDR family follow a little later.
    if (IsPowerSdrGroup()) {
        g_rxhold = 2;
        WriteTrace("SwlChange on");
        // a VFO step or band recall of the panel asks for no relay pass that once
        if (!g_skipreadback && g_mainwin) {
            g_mainwin->KillTimer(TIMER_LPT_RELAY);
            g_mainwin->SetTimer(TIMER_LPT_RELAY, 150);
        }
        g_skipreadback = 0;
    }
}

void ApplyHermesRequests(CSwlPanel* panel) {
    if (g_hermes) {
        if (g_rx2request) {
            g_rx2request = 0;
            rx2status = rx2status ? 0 : 1;
            panel->ShowRx2ButtonState(rx2status);
            Send(rx2status ? "ZZRS1;" : "ZZRS0;");
        }
        if (g_pwrrequest) {
            g_pwrrequest = 0;
            Send("PS1;");
        }
    }
}

void ForceResends() {
    if (g_yaesu) g_forceresend = 1;
    // Every builder sends again.
    if (g_swlsendall) {
        g_lastsentfreq = g_lastfreqbsent = g_lastsubfreqsent = 40.0;
        g_lastpbt = 32000;
        g_lastfilterb = 0;
        g_lastrit = g_lastxit = g_radiorit = g_radioxit = 0;
    }
}

void ApplyBreakInRequest() {
    // Break-in.
    if (g_semichanged) {
        g_semichanged = 0;
        g_breakindelay = g_semistate ? g_semivalue : g_qskvalue;
        // The settings window's break-in slider counts in tens of milliseconds.
        fill::Slider({"CW\r\nQsk", "CW QSK DELAY"}, g_breakindelay / 10, strprintf("%d", g_breakindelay),
                     2394);
        SetF6000Delay(g_breakindelay);
    }
}

void HoldForAmplifierTune() {
    // Amplifier tune: its first state holds radio echoes off.
    if (g_amtnactive == 1) {
        g_amtnactive = 2;
        SetTuningLock(1000);
    }
}

void ReturnFocusToMainWindow() {
    if (g_mainwin) g_mainwin->setfocus();
}

void ApplyRsOk(bool& freqchanged) {
    if (g_rsok != g_last.rsok) {
        g_last.rsok = g_rsok;
        // The coverage swap follows the panel's choice at the next frequency command.
        g_rsokapplied = g_rsok;
        if (g_rx2type || g_rx340omni) freqchanged = true;
    }
}

void HoldStatusPoll() {
    // Radios whose status poll must not cross a change: wait for the poll, or pause it.
    if ((g_tentec == tentec::kJupiterOrOmniFrontPanel || g_tentec == tentec::kArgonautV) &&
        g_tunerstate == 0) {
        if (g_statuspollinflight) {
            g_panelchangepending = 1;
        } else if (g_mainwin) {
            g_mainwin->KillTimer(TIMER_SWL_PENDING);
            g_mainwin->SetTimer(TIMER_SWL_PENDING, g_tentec == tentec::kArgonautV ? 1500 : 500);
            refresh_allowed = 0;
            g_panelrefreshok = 0;
        }
    }
}

void ApplyVfoA(CSwlPanel* panel, bool& freqchanged) {
    // VFO A.
    if (doublecompare(panel->VfoA(), radio_freq) || g_swlsendall) {
        radio_freq = panel->VfoA();
        if ((g_rx340only || rx331dir) && g_rx331tunewindow) {
            g_rx331tunemark = 1;
            WriteTrace("Tune window");
        } else if ((g_k2 && !IsPowerSdrGroup()) || g_rx320) {
            if (g_rxtimer == 0) ArmTuneEnd(1, g_rx320 ? 200 : 100);
            if (g_k2 && g_bandchanged) {
                g_bandchanged = 0;
                g_lastfreqbsent = 40.0;
                g_mode = MODE_UNSET;
                setradiof();
                if (g_mainwin) g_mainwin->KillTimer(TIMER_TUNE_END);
                g_rxtimer = 0;
                g_kachinaresend = 1;
            }
            SetTuningLock((g_k2 == model::kK2 || g_expert) ? 4000 : 1200);
        } else if (IsPowerSdrGroup() && g_bandchanged) {
            g_bandchanged = 0;
            g_lastsentfreq = 40.0;
            g_mode = MODE_UNSET;
            setradiof();
            g_rxfilter = 1000;
            SetTuningLock(800);
            g_lastsentfreq = 40.0;
            WriteTrace("Recalc 2");
            freqchanged = true;
        } else {
            WriteTrace("Recalc 1");
            freqchanged = true;
        }
    }
}

void ApplyPbtScale(bool& freqchanged) {
    if (g_pbtscale != g_last.pbtscale) {
        g_last.pbtscale = g_pbtscale;
        freqchanged = true;
    }
}

void ApplyVfoB(CSwlPanel* panel) {
    // VFO B.
    if (doublecompare(panel->VfoB(), OPP_radio_freq) || g_swlsendall) {
        OPP_radio_freq = panel->VfoB();
        if (g_rxtimer == 0) ArmTuneEnd(5, 100);
    }
}

void ApplyAntennaSwitch(const CSwlPanel* panel) {
    // The panel's choice of antenna range set ("A Ant" / "B Ant"); a Denkovi board always uses the A set.
    if (panel->BandRange() != g_brange && !g_denkovi_index) {
        g_brange = panel->BandRange();
        if (!g_antmanual && (g_antswitch || g_ldg1000) && g_mainwin) {
            WriteTrace("setldgauto from swl");
            g_mainwin->setldgauto_antenna();
        }
    }
    // A relay board or the LDG1000 follows every pass, through the band data when that drives it.
    if ((g_denkovi_index || g_ldg1000) && !g_antmanual && g_mainwin) {
        if (g_vexa) {
            g_mainwin->SetBandDataByFreq();
        } else {
            WriteTrace("setldgauto from swl 2");
            g_mainwin->setldgauto_antenna();
        }
    }
}

void ApplyAntenna() {
    if (Differs(g_ant, g_last.ant) || g_antchanged) {
        g_last.ant = g_ant;
        g_antchanged = 0;
        setantenna();
    }
}

void StartUserKeyMacro() {
    // The key code a panel key left runs that user key's macro a moment later.
    if (g_keycode > 0 && g_keycode <= kUserMacros) {
        g_macroindex = g_keycode - 1;
        g_macropos = 0;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_USER_MACRO, 50);
        WriteTrace("user key");
    }
    g_keycode = 0;
}

void ApplyAudioSource(bool& freqchanged) {
    // Transmit audio source and VOX.
    if (g_accinp != g_last.accinp) {
        g_last.accinp = g_accinp;
        SetMicGain(g_accinp);
        freqchanged = true;
    }
}

void ApplyVox(CSwlPanel* panel) {
    if (Differs(panel->Vox(), g_voxstate)) {
        g_voxstate = panel->Vox();
        SetVoxState(panel->Vox());
    }
}

void ApplyAtuRequest() {
    // The radio's own antenna tuner.
    if (model::IsSemicolonButK2(g_k2) && g_internaltuner != 4) {
        if (g_aturequest == 1) {
            Send(g_yaesu ? "AC002;" : "AC111;");
            if (g_mainwin) {
                g_mainwin->KillTimer(TIMER_TUNER_WAIT);
                g_mainwin->SetTimer(TIMER_TUNER_WAIT, 8000);
            }
        } else if (g_aturequest == 2) {
            Send("AC000;");
        }
        g_aturequest = 0;
    }
}

void ResumeTuneWait() {
    if (g_tunerstate == 6) {
        g_tunerstate = 2;
        g_bypass = g_tunecount;
        g_tunestate = 2;
        g_autotuning = 1;
        if (g_mainwin) {
            g_mainwin->KillTimer(TIMER_TUNER_WAIT);
            g_mainwin->SetTimer(TIMER_TUNER_WAIT, 8000);
            g_mainwin->KillTimer(TIMER_AUTOTUNE);
            g_mainwin->SetTimer(TIMER_AUTOTUNE, 0);
        }
    }
}

void ApplyPowerAndKeyer() {
    // Power and keyer.
    // A full resend carries the power only when the program holds one.
    if (g_powerchanged || (g_swlsendall && PowerHeld())) {
        g_powerchanged = 0;
        SetTxPower(g_power);
    }
    if (g_keyerspeedchanged || g_swlsendall) {
        g_keyerspeedchanged = 0;
        // The panel's step counts from the "KEYER CW" base plus 10 words per minute.
        g_keyerwpm = g_keyerspeed + g_keyercw + 10;
        kstats(g_keyerwpm, g_keyerweight);
    }
}

void ApplyModes(CSwlPanel* panel, bool& freqchanged) {
    // Mode, held back while a tune carrier is on.
    if (!g_txtune) {
        WriteTrace(strprintf("Mode %d, SwlMode %d", g_mode, panel->GetModeA()));
        static int lastIsb = 0;
        // Counted changes, not the side itself: a change and a change back between two passes still count.
        static unsigned lastSamChanges = 0;
        const bool samChanged = SamSidebandChanges() != lastSamChanges;
        if (panel->GetModeA() != g_mode || g_isb != lastIsb || samChanged || g_swlsendall) {
            lastIsb = g_isb;
            lastSamChanges = SamSidebandChanges();
            g_mode = panel->GetModeA();
            freqchanged = true;
            SetMode(panel->GetModeA(), g_split == 1 ? g_modeb : panel->GetModeA());
            if (slicemode::IsNetwork(g_slicemode) && samChanged) SmartCatFilter(g_rxfilter, 0);
        }
        if (panel->GetModeB() != g_modeb) {
            g_modeb = panel->GetModeB();
            freqchanged = true;
            SetMode(g_mode, g_split ? g_modeb : g_mode);
            if (g_split || rx2status) SetModeVFOB(g_modeb, g_modeb);
        }
    }
}

void ApplyCutRows(CSwlPanel* panel) {
    // Cut rows and volume.
    if (model::IsSemicolonButK2(g_k2) && !IsPowerSdrGroup()) {
        if (Differs(panel->LoCut(), g_last.locut)) {
            g_last.locut = panel->LoCut();
            SetRxLowCut(panel->LoCut(), 0);
        }
        if (Differs(panel->HiCut(), g_last.hicut)) {
            g_last.hicut = panel->HiCut();
            SetRxHighCut(panel->HiCut(), 0);
        }
    }
    if (Ts990()) {
        if (Differs(panel->LoCutB(), g_last.locutb)) {
            g_last.locutb = panel->LoCutB();
            SetRxLowCut(panel->LoCutB(), 1);
        }
        if (Differs(panel->HiCutB(), g_last.hicutb)) {
            g_last.hicutb = panel->HiCutB();
            SetRxHighCut(panel->HiCutB(), 1);
        }
    }
}

void ApplyVolume(CSwlPanel* panel) {
    if (Differs(panel->GetVolume(), g_volume)) SetRadioVolume(panel->GetVolume());
}

void ApplyFilter(CSwlPanel* panel) {
    // Filter.
    if ((g_rx340only || rx331dir) && g_rx340 == rx340::kRx331) {
        if (panel->GetFilterIndex() != g_rxfilter && g_mode != MODE_SAM) SetFilter(panel->GetFilterIndex());
    } else if (Differs(panel->GetFilterIndex(), g_rxfilter)) {
        if (slicemode::IsNetwork(g_slicemode)) {
            SetFilter(panel->GetFilterIndex());
        } else {
            // Sent with the frequency after it, once a burst of filter changes has settled.
            g_rxfilter = panel->GetFilterIndex();
            if (g_mainwin) {
                g_mainwin->KillTimer(TIMER_FILTER_FREQ);
                g_mainwin->SetTimer(TIMER_FILTER_FREQ, 100);
            }
        }
    }
}

void ApplyAgcPreampsMonitor(CSwlPanel* panel) {
    // AGC, preamplifiers, monitor.
    if (Differs(static_cast<char>(panel->Agc()), g_agcmode)) SetAgcMode(static_cast<char>(panel->Agc()));
    if (g_k2 == model::kK3DualOrK4 && g_dual && Differs(panel->AttnB(), g_last.subattn)) {
        g_last.subattn = panel->AttnB();
        SendSubPreampAttn();
    }
    if (Differs(panel->Attn(), g_attnsetting) || m_PreAmpState != g_last.preamp) {
        SetPreampAttn(panel->Attn());
        g_last.preamp = m_PreAmpState;
    }
    if (Differs(panel->Monitor(), g_monitorstate)) SetMonitorState(panel->Monitor());
}

void ApplyCwSpot(CSwlPanel* panel) {
    // CW spot.
    if ((g_k2 == model::kTs570D || g_k2 == model::kTs570S || IsTs480Group() || IsYaesuGroup() ||
         g_k2 == model::kTs2000) &&
        !g_yaesu) {
        if (panel->Spot()) {
            panel->SetSpotValue(0);
            Send(Ts990() ? "CA01;" : "CA1;");
        }
    } else if (panel->Spot() != g_last.spot) {
        g_last.spot = panel->Spot();
        SendC1RSetting(panel->Spot() ? g_spotvolume : 0);
    }
}

void ApplyPttAndRfGains(CSwlPanel* panel) {
    if (Differs(panel->Ptt(), g_last.ptt)) {
        g_last.ptt = panel->Ptt();
        SetPttState(panel->Ptt());
    }
    if (Differs(panel->RfGain(), g_rfgain)) SetRfGain(panel->RfGain());
    const bool rfgainb = g_rx340omni || g_k2 == model::kK3DualOrK4 || yaesu::IsFt2000OrLater(g_yaesu) ||
                         g_rx2type == rx2type::kSecondTalvane || Ts990() ||
                         (IsPowerSdrGroup() && (g_slicemode == slicemode::kConsoleRx2 || g_pwrsdrrx2));
    if (rfgainb && Differs(panel->RfGainB(), g_rfgainb)) SetRfGainVFOB(panel->RfGainB());
}

void ApplyKenwoodNotch(CSwlPanel* panel) {
    // Notch of the Kenwood group.
    if (g_kenwood70 && panel->Notch() != g_last.kwnotch) {
        g_last.kwnotch = panel->Notch();
        if (panel->Notch() == 0)
            Send("NT00;");
        else if (Ts990())
            Send(panel->Notch() == 1 ? "NT01;" : "NT02;");
        else
            Send("NT10;");
    }
}

void ApplyNetworkApf(CSwlPanel* panel) {
    // Audio peak filter of the network radios.
    if (slicemode::IsNetwork(g_slicemode) && Differs(panel->Apf(), g_last.apf)) {
        g_last.apf = panel->Apf();
        SetF6000APF(panel->Apf(), 0);
    }
}

void ApplyTs990PassBand() {
    // TS-990S manual notch frequency, from its slider or the radio's own report.
    if (Ts990() && g_notchslider != g_last.ts990bp) {
        g_last.ts990bp = g_notchslider;
        int v = g_notchslider < 0 ? 0 : g_notchslider > 999 ? 999 : g_notchslider;
        const std::string cmd = strprintf("BP0%03d;", v);
        SendToRadio(cmd.c_str(), 7);
    }
}

void ApplyPbtOffset(CSwlPanel* panel, bool& freqchanged) {
    // Pass-band tuning offset.
    if (Differs(panel->Pbt(), g_pbtoffset)) {
        g_pbtoffset = panel->Pbt();
        freqchanged = true;
        if (g_k2 && !IsPowerSdrGroup()) SetTuningLock(800);
        if (g_lppandirect || g_trxpan) PublishFilterState();
    }
}

void ApplyRitXit(CSwlPanel* panel, bool& freqchanged) {
    // RIT, XIT and their on states.
    bool offsets = false;
    if (panel->Rit() != g_ritfreq) {
        g_ritfreq = panel->Rit();
        offsets = true;
    }
    if (panel->Xit() != g_xitfreq) {
        g_xitfreq = panel->Xit();
        offsets = true;
    }
    if (g_pccw && panel->RitOn()) panel->SetRitOnValue(0);
    if (panel->RitOn() != g_ritstatus) {
        g_ritstatus = panel->RitOn();
        offsets = true;
    }
    if (panel->XitOn() != g_xitstatus) {
        g_xitstatus = panel->XitOn();
        offsets = true;
    }
    if (panel->PbtOn() != pbtactive) {
        pbtactive = panel->PbtOn();
        offsets = true;
    }
    if (offsets) {
        freqchanged = true;
        if (g_lppandirect || g_trxpan) PublishFilterState();
    }
}

void ApplySplit(CSwlPanel* panel, bool& freqchanged) {
    // Split.
    if (Differs(panel->Split(), g_split)) {
        WriteTrace("split changed");
        freqchanged = true;
        g_split = panel->Split();
        if (IsPowerSdrGroup() && g_hermes && (g_slicemode == slicemode::kConsoleRx2 || g_pwrsdrrx2))
            VFOBChange(g_split);
        if (!g_split) g_tunepulse = 1;
        if (((g_thp && g_thplog) || g_trxpan) && !sweepactive) {
            const char* ft = g_split ? "FT1;" : "FT0;";
            SendToTHPActual(ft, 4);
            SetPanValue("FT", (g_split || g_dual) ? "1" : "0");
            g_thplastfreqa = g_thplastfreqb = 0;
            SetTuningLock(500);
        }
        // A sweep cannot go on with split on; stopping it restores the receiver it swept.
        if (sweepactive && g_split) g_sweeppanel.OnStop();
        SetMode(g_mode, g_split ? g_modeb : g_mode);
        static int ts950state = -1;
        if (g_k2 == model::kTs950 && g_dual && ts950state != g_split) {
            ts950state = g_split;
            Send(g_split ? "SB2;" : "SB1;");
            UiPause(50);
            SetTuningLock(1500);
        }
        if (Ts990()) {
            static int sb1sent = 0;
            if (!sb1sent) {
                sb1sent = 1;
                Send("SB1;");
                SetTuningLock(1500);
            }
        }
    }
}

void ApplyTxEnable(CSwlPanel* panel) {
    if (!Differs(panel->XmitEnable(), g_txenable)) return;
    // The setting follows the panel before it is sent: the commands built from it and the exit save then
    // hold the operator's choice.
    g_txenable = panel->XmitEnable();
    SetTxEnableState(g_txenable);
}

void SendFrequencyIfChanged(bool& freqchanged) {
    // The final frequency send.
    if (g_kachina && (g_kachinaresend || g_swlsendall)) freqchanged = true;
    if (freqchanged && !(g_yaesu && !g_radioanswered)) {
        if (g_k2 && !IsPowerSdrGroup() && !g_yaesu && g_tentec == tentec::kDefault && !g_kachina) {
            setradiof();
        } else if (g_rxtimer == 0) {
            WriteTrace("set timer1");
            ArmTuneEnd(1, g_tentec == tentec::kArgonautV ? 300 : g_kachina ? 150 : 100);
        }
    }
}

void ResendOmni7Preamp(CSwlPanel* panel) {
    // The Omni VII sends its preamplifier again after a band recall.
    if ((g_omni7 || g_omni7fp) && g_bandchanged) {
        SetPreampAttn(panel->Attn());
        g_kachinaresend = 1;
        g_bandchanged = 0;
    }
}

void ApplyTuneCarrier(CSwlPanel* panel, bool tunechanged) {
    // Tune carrier.
    if (tunechanged && panel->Tune() != g_last.tune) {
        g_last.tune = panel->Tune();
        SetTxTune(panel->Tune());
        setradiof();
    }
}

void ApplySquelchLevel(CSwlPanel* panel) {
    // Squelch level.
    if (Differs(panel->SqlLevel(), g_last.sqllevel)) {
        g_last.sqllevel = panel->SqlLevel();
        g_sqllevel = panel->SqlLevel();
        SetSquelch(panel->SqlLevel());
    }
}

void ApplyK3AntennaTap() {
    // Antenna tap of the K3 family.
    if ((g_kachinaresend || g_swlsendall) && !g_kachina) {
        g_kachinaresend = 0;
        if (g_k3rxant != g_last.k3antap && !g_k4 && (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4)) {
            if (!g_kx) Send("SWT25;");
            g_last.k3antap = g_k3rxant;
        } else {
            setantenna();
        }
    }
    // The sub receiver's antenna chosen at the panel ("S Main"/"S Aux", or the transverter button of a K3
    // Dual in dual watch) reaches the radio by its taps.
    if (g_smainchanged) {
        g_smainchanged = 0;
        SendSwt26Taps();
    }
}

void ApplyK3VfoBWithSplitOff(CSwlPanel* panel, bool tunechanged) {
    // VFO B of the K3 dual receiver and the K4 with split off.
    WriteTrace(strprintf("test Set VFOB g_k2 %d, g_dual %d, Split %d, vfob_rec %d, SplitMode %d", g_k2,
                         g_dual, g_split, g_vfobreceived, panel->Split()));
    if (g_k2 == model::kK3DualOrK4 && !g_operatorclient && !g_radioserver && !tunechanged && g_dual &&
        !g_split && (g_vfobreceived || g_expert)) {
        WriteTrace("Set VFOB with split off");
        if (!g_expert) {
            if (g_rxfilterb != g_radiofilterb) SetFilterVFOB(g_rxfilterb);
            if (g_modeb != g_radiomodeb) SetModeVFOB(g_modeb, g_modeb);
            if (g_agcmodeb != g_radioagcb) SetAgcModeVFOB(g_agcmodeb);
        }
        SetVFOB();
    }
}

}  // namespace

void SwlChange() {
    WriteTrace(strprintf("start swl power %d", g_power));
    CountDownPostLogin();
    CSwlPanel* panel = g_swlpanel;
    // The last-applied values start from the panel as the first pass finds it, also when that pass only
    // ends the take-over of the radio's frequency: the operator's first press after it is then a change.
    if (panel) PrimeLast(panel);
    if (StopWhileFollowingRadio()) return;
    if (!panel) return;
    // The logging-program ports are not read while the change is applied (its pauses let the serial poll
    // run).
    struct Applying {
        Applying() { g_changeapplying = 1; }
        ~Applying() { g_changeapplying = 0; }
        Applying(const Applying&) = delete;
        Applying& operator=(const Applying&) = delete;
    } applying;
    PrimeLast(panel);
    EndPanelTuning();
    g_bandchanging = 0;
    ApplySecondRxBfo(panel);
    if (Omni7PanelNotInitialised()) return;
    HoldPowerSdrOutputs();
    ApplyHermesRequests(panel);
    ForceResends();
    ApplyBreakInRequest();
    HoldForAmplifierTune();
    ApplyTunerRequests();
    ReturnFocusToMainWindow();
    ApplyMenuValues(panel);
    bool freqchanged = false;
    ApplyRsOk(freqchanged);
    ApplySpotCycle(panel);
    HoldStatusPoll();
    ApplyVfoA(panel, freqchanged);
    ApplyPbtScale(freqchanged);
    ApplyVfoB(panel);
    ApplyAntennaSwitch(panel);
    ApplyAntenna();
    StartUserKeyMacro();
    ApplyAudioSource(freqchanged);
    ApplyVox(panel);
    ApplyAtuRequest();
    ResumeTuneWait();
    ApplyPowerAndKeyer();
    ApplyModes(panel, freqchanged);
    ApplyCutRows(panel);
    ApplyVolume(panel);
    ApplyFilter(panel);
    ApplyAgcPreampsMonitor(panel);
    ApplyCwSpot(panel);
    // The tune carrier goes out after the final frequency send; its change is noted now.
    bool tunechanged = false;
    if (Differs(panel->Tune(), g_last.tune)) tunechanged = true;
    ApplyPttAndRfGains(panel);
    ApplyKenwoodNotch(panel);
    ApplyNetworkApf(panel);
    ApplyNoiseRows(panel);
    ApplyTs990PassBand();
    ApplyPbtOffset(panel, freqchanged);
    ApplyRitXit(panel, freqchanged);
    g_sqlstatus = panel->SqlOn();
    ApplySplit(panel, freqchanged);
    ApplyTxEnable(panel);
    SendFrequencyIfChanged(freqchanged);
    ResendOmni7Preamp(panel);
    ApplyTuneCarrier(panel, tunechanged);
    ApplySquelchLevel(panel);
    if (g_tunerstate == 1) StartTuneCycle();
    ApplyK3AntennaTap();
    ApplyK3VfoBWithSplitOff(panel, tunechanged);
    g_bandchanged = 0;
    g_swlsendall = 0;
    WriteTrace(strprintf("start swl exit g_ant %04x", g_ant));
    WriteTrace("end swl");
}
