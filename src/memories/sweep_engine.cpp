// The band sweep: one receiver stepped across a range, its S-meter read at every step and stored as graph
// points (normal, max hold or integrated), paced by the radio's replies and the S-meter timer; the start
// and the stop set the sweeping receiver up and give it back as it was.
#include <algorithm>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "memories/sweep.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/freq_entry.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Runs a chain of readings: OnSweep works out spacing and start, SpectrumSweep saves and sets up
// the receiver and asks for the first reading, and Signallevel stores a reading, tunes one step on
// and asks for the next. The chain ends when Signallevel asks for no more, at the end of a single
// pass or at a signal over the threshold. StopSpectrumSweep then puts back g_sweep_saved, which
// has to be filled before the sweep overwrites the live frequency. g_sweep_freq is the tuning in
// progress, while g_sweep_point_count is the next graph point to write.
double g_sweep_spacing = 1000;
int g_sweep_substeps = 1;
double g_sweep_start = 14.05, g_sweep_end = 14.35, g_sweep_freq = 14.05;
unsigned short g_sweep_points[kSweepPoints] = {};
unsigned short g_sweep_point_count = 0;
int g_sweep_points_drawn = 0;
int g_sweep_first_pass = 0;
int g_sweep_settle = 0;
int g_sweep_stop_at_signal = 0;
int g_sweep_muted = 0;
int g_sweep_resume = 0;
int g_sweep_filter = 34;
int g_sweep_receiver = 0;
SweepSaved g_sweep_saved;

namespace {

// When true, the main receiver sweeps even if the settings ask for the second one, because
// SecondReceiver then returns false. The frequency limits are exclusive: 49 and 55 themselves do
// not count.
bool Main() {
    return g_rx340 == rx340::kRx400 || ((g_yaesu || g_omni7 || g_omni7fp) && radio_freq > 49 &&
                                        radio_freq < 55 && g_rx2type != rx2type::kNone);
}

// Start and stop both choose by this test, so the saved values go back to the receiver they were
// taken from. The argument is the result of Main.
bool SecondReceiver(bool m) {
    return (g_rx320duringsweep || rx331dir) && !g_rx340only && (g_tentec == tentec::kDefault || g_omni7fp) &&
           !m;
}

// The length comes from strlen, so a command with zero bytes inside must go through SendToRadio
// with its own length.
void SendText(const char* text) { SendToRadio(text, static_cast<int>(std::strlen(text))); }

// The network audio of an Omni VII over Ethernet is off while it sweeps; the stop gives it back as it
// was, once, however often the stop runs.
bool g_sweepripoff = false;
// Holds the audio setting while g_sweepripoff is true. That flag also keeps a second start from
// saving the zero that the first start wrote.
int g_sweepripok = 0;

void Poll() {
    if (g_mainwin) g_mainwin->PollRadio();
}

void RestartSMeterTimer(UINT ms) {
    if (!g_mainwin) return;
    g_mainwin->KillTimer(TIMER_SMETER_NOW);
    g_mainwin->SetTimer(TIMER_SMETER_NOW, ms);
}

// Threshold of the repeat selection: never for "One Pass" and "Continuous".
int Threshold(int repeat) {
    // The first two selections share a level that is not meant to be reached; Signallevel tells
    // them apart by testing the selection for 0. Index 3 gives 6, so a sweep stops at a level of 6
    // or more.
    static const int kThresholds[] = {10000, 10000, 4, 6, 8, 10, 12, 14};
    return repeat >= 0 && repeat < 8 ? kThresholds[repeat] : 10000;
}

}  // namespace

// Spacing is the distance between tunings, and substeps is how many graph points one reading
// fills. A range outside 0 to 8 is clamped to the nearest table row.
SweepSpacing SweepSpacingFor(int range, int hires, int wide, int pulse) {
    static const int kHires[9][2] = {{5000, 2500}, {2500, 1200}, {1000, 500}, {500, 250}, {250, 120},
                                     {100, 50},    {40, 20},     {20, 10},    {10, 5}};
    // The columns are normal spacing, wide spacing and substeps. Row 3 tunes every 2500 Hz and
    // fills 5 points, 500 Hz apart, which is the spacing the fine table has in the same row.
    static const int kLores[9][3] = {{10000, 5000, 2}, {5000, 2500, 2}, {5000, 2500, 5},
                                     {2500, 1200, 5},  {1000, 500, 4},  {500, 250, 5},
                                     {200, 100, 5},    {100, 50, 5},    {100, 50, 10}};
    const int r = std::clamp(range, 0, 8);
    SweepSpacing s;
    if (hires) {
        s.spacing = kHires[r][wide ? 1 : 0];
        s.substeps = 1;
        return s;
    }
    s.spacing = kLores[r][wide ? 1 : 0];
    s.substeps = kLores[r][2];
    if (pulse != 0) {
        // Keeps the distance between graph points and changes how many a reading fills. Row 3 with
        // a pulse of 2 gives 2500 / 5 * 2 = 1000 Hz and 2 points.
        s.spacing = s.spacing / s.substeps * pulse;
        s.substeps = pulse;
    }
    return s;
}

void ClearSweepPoints() {
    std::fill(std::begin(g_sweep_points), std::end(g_sweep_points), 0);
    g_sweep_point_count = 0;
    g_sweep_points_drawn = 0;
}

// Writes at g_sweep_point_count and moves it on by one, so a pass must begin with that count at 0.
// Once the array is full, further readings are dropped.
void AccumulateSweepPoint(unsigned int level) {
    if (g_sweep_point_count >= kSweepPoints) return;
    unsigned short& p = g_sweep_points[g_sweep_point_count];
    const unsigned int lv = std::min(level, 65535u);
    if (g_sweepmaxhold == 1) {
        if (lv > p) p = static_cast<unsigned short>(lv);
    } else if (g_sweepmaxhold == 2 && !g_sweep_first_pass) {
        const int n = g_sweepintegrate > 0 ? g_sweepintegrate : 4;
        // A running average in whole numbers: with n = 4, an old value of 100 and a reading of 200
        // it gives 50 + 100 - 25 = 125.
        p = static_cast<unsigned short>(lv / n + p - p / n);
    } else {
        p = static_cast<unsigned short>(lv);
    }
    ++g_sweep_point_count;
}

void CSweepPanel::StoreReading(double freq, unsigned int level) {
    const int sub = std::max(g_sweep_substeps, 1);
    const double guard = g_sweep_spacing / (sub * 1e9);  // a thousandth of a point: rounding is no point
    // Repeats one reading over the points up to the next tuning. A spacing of 2500 Hz with 5
    // substeps gives five points 0.0005 MHz apart, and those at or past the end are left out.
    for (int i = 0; i < sub; ++i) {
        if (freq < g_sweep_end - guard) AccumulateSweepPoint(level);
        freq += g_sweep_spacing / (sub * 1e6);
    }
}

void CSweepPanel::OnSweep() {
    // A sweep takes over a receiver's frequency, so it does not start during split, swapped
    // receivers or a running scan.
    if (g_split || g_radioswapped || g_memscan || g_fscanfreq > 0.01) return;
    if (g_dual && !(!g_rx320duringsweep && g_rx2type == rx2type::kRx320)) return;
    SweepSpacing s = SweepSpacingFor(g_sweeprange, g_hires, g_bigsweep, g_sweeppulse);
    g_sweep_filter = g_rx340only ? 57 : (g_tentec == tentec::kArgonautV ? 37 : 34);
    // Half the number of graph points, so the graph spans 300 points, or 600 when wide.
    const int p = g_bigsweep ? 300 : 150;
    double centre = radio_freq;
    const int mode = CenterMode();
    if (mode == 2 && g_current_band >= 0 && g_current_band < NUM_BANDS && g_current_band != 32) {
        const double low = g_bandstack[g_current_band].low;
        const double high = g_bandstack[g_current_band].high;
        centre = (low + high) / 2;
        if (g_sweeppulse == 0 && s.substeps != 1) s.substeps = g_bigsweep ? 8 : 4;
        const long long width = static_cast<long long>((high - low) * 1e6);
        // Spreads the band over the graph in whole Hz. A band of 350000 Hz with 4 substeps and 300
        // points gives 350000 * 4 / 300 = 4666 Hz between tunings.
        s.spacing = static_cast<double>(width * s.substeps / (2 * p));
    } else if (mode == 0) {
        centre = std::atof(g_sweepfreq.c_str());
    }
    g_sweep_spacing = s.spacing;
    g_sweep_substeps = s.substeps;
    // Goes back half the graph from the centre. With centre 14.2, 2500 Hz, 5 substeps and p = 150,
    // the start is 14.2 - 0.0005 * 150 = 14.125 MHz.
    g_sweep_start = centre - s.spacing / (s.substeps * 1e6) * p;
    g_sweep_first_pass = 1;
    RedrawGraph();
    // SendMessage runs the start command before it returns, so the spacing, substeps and start
    // must be set by now. The end is worked out in SpectrumSweep.
    if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_SWEEP_START, 0);
    SetRunning(true);
}

// Clearing the flags first does not mislead StopSpectrumSweep, which chooses the receiver from the
// settings and not from them.
void CSweepPanel::OnStop() {
    sweepactive = 0;
    g_sweepsecond = 0;
    SetRunning(false);
    if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_SWEEP_STOP, 0);
}

void SpectrumSweep() {
    if (IsPowerSdrGroup()) return;
    WriteTrace(strprintf("Starting SpectrumSweep radio_freq %011.0f, SweepStart %011.0f g_currentband %d",
                         radio_freq * 1e6, g_sweep_start * 1e6, g_current_band));
    const bool m = Main();
    if (g_yaesu && !g_rx320duringsweep) {
        // Turns off the radio's automatic status messages during the sweep; StopSpectrumSweep
        // turns them on again under the same condition.
        SendText("AI0;");
        g_aistate = 0;
    }
    // A resumed sweep keeps the old points, so max hold and averaging carry on from them. The
    // count still returns to 0 below, and the points are updated from the left.
    if (!g_sweep_resume)
        ClearSweepPoints();
    else
        g_sweep_first_pass = 0;
    g_sweep_point_count = 0;
    g_sweep_settle = 0;
    g_sweep_stop_at_signal = 0;
    // Has to be saved before the code below overwrites the frequency, mode, filter and gain, as
    // the stop has no other record of them.
    const bool s = SecondReceiver(m);
    if (s)
        g_sweep_saved = {OPP_radio_freq, g_modeb, g_rxfilterb, g_agcmodeb, g_rfgainb};
    else
        g_sweep_saved = {radio_freq, g_mode, g_rxfilter, g_agcmode, g_rfgain};
    if (g_omni7 == omni7::kEthernet && !g_sweepripoff) {
        g_sweepripok = g_ripok;
        g_sweepripoff = true;
        g_ripok = 0;
    }
    if (g_omni7) {
        const char k[5] = {'K', 0, 0, 0, '\r'};
        SendToRadio(k, 5);
    }
    g_sweep_freq = g_sweep_start;
    if (g_muteduringsweep || m) {
        if ((g_rx320duringsweep || rx331dir) && !g_rx340only && g_tentec == tentec::kDefault && !m) {
            if (g_dual) ToggleSecondRxMute();
        } else if (!g_muted) {
            MuteAudio();
            // Set just when the sweep itself did the muting, so that the stop does not undo a mute
            // the user had chosen.
            g_sweep_muted = 1;
        }
    }
    const int sub = std::max(g_sweep_substeps, 1);
    // The division is in whole numbers, so the end lies a whole number of tunings from the start:
    // 300 / 5 = 60 steps of 2500 Hz make 0.15 MHz, while 300 / 8 gives 37 steps and 296 points.
    g_sweep_end =
        g_sweep_start + static_cast<int>(2 * (g_bigsweep ? 300 : 150) / sub) * g_sweep_spacing / 1e6;
    if (s) {
        if (g_rx320duringsweep) {
            // A sub receiver of the main radio is switched on and kept silent while it sweeps.
            if (g_k2 == model::kK3DualOrK4 || yaesu::IsFt2000OrLater(g_yaesu) ||
                g_kenwood70 == kenwood70::kTs990S) {
                if (g_k2 == model::kK3DualOrK4) {
                    SetSubReceiver(1);
                    UiPause(50);
                } else {
                    SendText(yaesu::IsFt2000OrLater(g_yaesu) ? "FR2;" : "SB1;");
                }
                SetRadioVolumeVFOB(0);
                SetRadioVolumeVFOB(0);
            }
        } else {
            SetFilterVFOB(g_sweep_filter);
        }
        OPP_radio_freq = g_sweep_freq;
        g_sweepb = 1;
        // With the second radio the sweep is its own; an RX-331 tuned as VFO B sweeps as the main one.
        if (g_rx320duringsweep)
            g_sweepsecond = 1;
        else
            sweepactive = 1;
        // These receivers get their frequency before filter and mode. Of them, the TS-990S is
        // tuned a second time after the mode; the others are not.
        const bool tunedFirst =
            g_rx320duringsweep && (g_rx2type == rx2type::kSecondK2 || yaesu::IsFt2000OrLater(g_yaesu) ||
                                   g_kenwood70 == kenwood70::kTs990S);
        if (tunedFirst) SetVFOB();
        if (g_rx320duringsweep) SetFilterVFOB(g_sweep_filter);
        g_sweep_receiver = 2;
        SetModeVFOB(MODE_CW, MODE_CW);
        SetAgcModeVFOB('3');
        if (!g_rx320duringsweep || !(g_rx2type == rx2type::kSecondK2 || yaesu::IsFt2000OrLater(g_yaesu)))
            SetVFOB();
        if (g_maxsweeprfgain) SetRfGainVFOB(0);
        // This first request sets the chain going; later ones come from Signallevel.
        if (g_rx320duringsweep)
            PollSecondSMeter();
        else
            Poll();
    } else {
        if (g_omni7) g_sweep_filter = 38;
        // From here on radio_freq follows the sweep, and the listening frequency exists just in
        // g_sweep_saved.
        radio_freq = g_sweep_freq;
        sweepactive = 1;
        g_sweep_receiver = 1;
        SetMode(MODE_CW, MODE_CW);
        SetFilter(g_sweep_filter);
        SetAgcMode(g_omni7 ? '0' : '3');
        setradiof();
        if (g_maxsweeprfgain) SetRfGain(0);
        if (g_rx340only)
            PollSecondSMeter();
        else
            Poll();
    }
    WriteTrace("Ending SpectrumSweep");
}

// Handles one reading: drop it while the receiver settles, store it and tune on, begin another
// pass, or end the sweep. A path that should continue must ask for another reading or start the
// S-meter timer, or the sweep stands still.
void Signallevel(double freq, unsigned int level) {
    WriteTrace("Signallevel");
    if (g_timermodalbox) return;
    const bool m = Main();
    if (g_k2 == model::kNone) {
        // Signed arithmetic keeps a level under 200 from wrapping round to a huge number; it
        // becomes 0 instead. A level of 800 gives 600 * 5 / 3 = 1000.
        const long long l = static_cast<long long>(level) - 200;
        level = l >= 0 && l <= 32000 ? static_cast<unsigned int>(l * 5 / 3) : 0;
    }
    level = std::min(level, 5000u);
    // Counts readings since the start. The first few are thrown away, and the counter is then
    // pinned at or above the limit, so the wait is not repeated at later steps.
    ++g_sweep_settle;
    if (g_sweepsecond && g_rx2type == rx2type::kRx320) {
        if (g_sweep_settle < 5) return;
        g_sweep_settle = 5;
    } else if (g_rx340 != rx340::kRx400) {
        // A need of 8 drops the first seven readings and a need of 2 drops the first; another
        // reading is due 100 ms after a dropped one.
        const int need = (g_omni7 == omni7::kSerial || g_omni7fp) ? 8 : 2;
        if (g_sweep_settle < need) {
            RestartSMeterTimer(100);
            return;
        }
        g_sweep_settle = 10;
    }
    const int t = Threshold(g_sweepthresh);
    const double step = g_sweep_spacing / 1e6;
    // A thousandth of a step keeps the sums of the steps from reading one step past the end.
    if (g_sweep_freq < g_sweep_end - step / 1000 && g_sweeplevel < t) {
        // Taken before the new points are stored, so the drawn count trails by one reading. It is
        // not lowered on later passes, which leaves the rest of the previous pass counted as
        // drawn.
        if (g_sweep_points_drawn < g_sweep_point_count) g_sweep_points_drawn = g_sweep_point_count;
        g_sweep_freq += step;
        // g_sweep_freq has already moved on, so the reading is stored under the frequency it was
        // passed with.
        g_sweeppanel.StoreReading(freq, level);
        if (g_sweepsecond) {
            OPP_radio_freq = g_sweep_freq;
            SetVFOB();
            if (g_rx2type == rx2type::kRx320 && !g_rx340omni) {
                PollSecondSMeter();
            } else if (g_sweepdelay != 0) {
                RestartSMeterTimer(static_cast<UINT>(g_sweepdelay));
            } else {
                PollSecondSMeter();
            }
            return;
        }
        if (rx331dir && !g_rx340only && g_tentec == tentec::kDefault) {
            OPP_radio_freq = g_sweep_freq;
            SetVFOB();
        } else {
            radio_freq = g_sweep_freq;
            setradiof();
        }
        // A set delay gives the receiver time to settle before the next reading. The RX-400 goes
        // through the timer even with a delay of 0.
        if ((g_sweepdelay != 0 && !m) || g_rx340 == rx340::kRx400) {
            RestartSMeterTimer(static_cast<UINT>(g_sweepdelay));
        } else if (!m && (g_rx340only || (rx331dir && g_rx340omni))) {
            PollSecondSMeter();
        } else {
            Poll();
        }
        return;
    }
    // End of the range with a repeating selection: back to the first point, with the old points
    // left in the array. Clearing the first-pass flag is what lets averaging begin.
    if (g_sweepthresh != 0 && g_sweeplevel < t) {
        g_sweep_points_drawn = g_sweep_point_count;
        g_sweep_freq = g_sweep_start;
        g_sweep_point_count = 0;
        g_sweep_first_pass = 0;
        if (g_sweepdelay != 0 && !m) {
            RestartSMeterTimer(static_cast<UINT>(g_sweepdelay));
        } else {
            if (g_sweepsecond || g_rx340only)
                PollSecondSMeter();
            else
                Poll();
            RestartSMeterTimer(75);
        }
        return;
    }
    if (g_sweeplevel >= t) {
        // The stop tunes to the saved frequency, so replacing it here leaves the receiver on the
        // signal instead of where it was before the sweep.
        g_sweep_saved.freq = g_sweep_freq;
        g_sweep_stop_at_signal = 1;
    }
    g_sweep_points_drawn = g_sweep_point_count;
    // No poll and no S-meter timer on this path, so the chain of readings ends here.
    if (g_mainwin) g_mainwin->SetTimer(TIMER_CONTROLS_ENABLE, 1);
}

void StopSpectrumSweep() {
    WriteTrace("StopSpectrumSweep");
    const bool m = Main();
    if (g_omni7 == omni7::kEthernet && g_sweepripoff) {
        g_ripok = g_sweepripok;
        g_sweepripoff = false;
    }
    if ((g_tentec != tentec::kDefault && !g_omni7fp) || g_rx2type == rx2type::kRx350) {
        // For these receivers the first call just arms a 300 ms timer and returns. The restoring
        // below is done by a call that finds g_rxtimer no longer 0.
        if (g_rxtimer == 0) {
            g_rxtimer = 2;
            if (g_mainwin) {
                g_mainwin->KillTimer(TIMER_TUNE_END);
                g_mainwin->SetTimer(TIMER_TUNE_END, 300);
            }
            return;
        }
    }
    CSwlPanel* panel = g_swlpanel;
    if (SecondReceiver(m)) {
        if (!g_rx340omni) SetModeVFOB(g_sweep_saved.mode, g_sweep_saved.mode);
        SetFilterVFOB(g_sweep_saved.filter);
        SetAgcModeVFOB(static_cast<char>(g_sweep_saved.agc));
        SetRfGainVFOB(g_sweep_saved.rfgain);
        OPP_radio_freq = g_sweep_saved.freq;
        if (g_rx2type == rx2type::kRx350) {
            // The RX-350 takes its frequency once the sweep's last commands are through.
            if (g_rxtimer != 1) {
                g_rxtimer = 5;
                if (g_mainwin) {
                    g_mainwin->KillTimer(TIMER_TUNE_END);
                    g_mainwin->SetTimer(TIMER_TUNE_END, 200);
                }
            }
        } else {
            // g_dual is raised for the SetVFOB call alone and then put back, so the user's dual
            // setting does not change.
            const int dual = g_dual;
            if (g_rx2type != rx2type::kSecondTalvane) g_dual = 1;
            SetVFOB();
            g_dual = dual;
        }
        if (panel) panel->SetFrequency2(OPP_radio_freq);
        // After a stop at a signal the saved frequency is that of the signal, and the main
        // receiver is brought there too.
        if (g_sweep_stop_at_signal) {
            radio_freq = g_sweep_saved.freq;
            setradiof();
            if (panel) panel->UpdatePanel(radio_freq, g_mode, g_step, g_rxfilter);
        }
        if (g_dual && g_secondrxmuted) ToggleSecondRxMute();
        if (rx331dir) rx320transfer();
        // Undoes the start: the sub receiver gets its volume back and is then switched off.
        if (g_k2 == model::kK3DualOrK4) {
            SetRadioVolumeVFOB(g_volumeb);
            SetSubReceiver(0);
            WriteTrace("SB0 5");
        } else if (yaesu::IsFt2000OrLater(g_yaesu)) {
            SetRadioVolumeVFOB(g_volumeb);
            SendText("FR0;");
        } else if (g_kenwood70 == kenwood70::kTs990S) {
            SetRadioVolumeVFOB(g_volumeb);
            SendText("SB0;");
        }
        g_sweepb = 0;
    } else {
        radio_freq = g_sweep_saved.freq;
        g_mode = g_sweep_saved.mode;
        g_rxfilter = g_sweep_saved.filter;
        SetMode(g_mode, g_split ? g_modeb : g_mode);
        SetFilter(g_rxfilter);
        g_agcmode = g_sweep_saved.agc;
        SetAgcMode(g_agcmode);
        g_rfgain = g_sweep_saved.rfgain;
        SetRfGain(g_rfgain);
        WriteTrace("rfgain 6");
        if (model::IsSemicolonButK2(g_k2)) {
            // On these radios the frequency is not sent straight after the other commands; a 150
            // ms timer is armed instead, unless one is already pending.
            if (g_rxtimer == 0) {
                g_rxtimer = 1;
                if (g_mainwin) {
                    g_mainwin->KillTimer(TIMER_TUNE_END);
                    g_mainwin->SetTimer(TIMER_TUNE_END, 150);
                }
            }
        } else {
            setradiof();
        }
        if (g_sweep_muted) {
            // MuteAudio toggles, so this second call lifts the mute set at the start; the flag
            // keeps a repeated stop from muting again.
            MuteAudio();
            g_sweep_muted = 0;
            if (g_tentec) SetRadioVolume(g_volume);
        }
        if (panel) panel->UpdatePanel(radio_freq, g_mode, g_step, g_rxfilter);
    }
    g_sweep_receiver = 0;
    sweepactive = 0;
    g_sweepsecond = 0;
    g_notchhold = 0;  // the displays after a sweep are read at once
    if (IsSemicolonRadio()) SetTuningLock(1000);
    if (g_yaesu && !g_rx320duringsweep) {
        SendText("AI1;");
        g_aistate = 1;
    }
}

// Tunes to the graph cursor. If the main receiver is sweeping, the sweep is stopped there;
// otherwise the main receiver is tuned directly, even while the second one sweeps.
void OnGoToFrequency() {
    ApplyBandAmpDrive(radio_freq, 1);
    const double f = g_sweeppanel.Graph().GetCursorFrequency();
    if (sweepactive && !((g_rx320duringsweep || rx331dir) && !g_rx340only && g_tentec == tentec::kDefault)) {
        // Must come before OnStop, because the stop tunes to the saved frequency and so lands on
        // the cursor.
        g_sweep_saved.freq = f;
        g_sweeppanel.OnStop();
        if (g_resume != 0 && g_sweepthresh != 0 && g_mainwin)
            g_mainwin->SetTimer(TIMER_RESUME, static_cast<UINT>(g_resume) * 1000);
        return;
    }
    radio_freq = f;
    // Rounding to the tuning step is left out in manual mode and from 2000 MHz up.
    if (!g_manualmode && radio_freq < 2000.0 && g_roundoff)
        radio_freq = RoundToTuningStep(radio_freq, g_step);
    setradiof();
    if (g_swlpanel) g_swlpanel->SetVfoAValue(radio_freq);
    SwlSetFrequency(radio_freq);
}
