// Frequency entry from outside the knob's step: a typed frequency, a station, a logging or panadapter
// program. VFO A moves, and the mode comes from the band stack or the band plan unless the caller says.
#include "radio/reply/freq_entry.h"

#include <cmath>

#include "core/data_files.h"
#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Moves VFO A to a frequency given as a whole or stepped by a caller, and restores what belongs to
// the band it lands in. set_freq saves the old band, sends through setradiof, recalls antenna,
// preamp and gain in RecallBandSettings, and then picks a mode with ChooseEntryMode. progtuneup
// handles steps and goes through ApplyVFOA or, across a band edge, through the panel's band
// selection. Both rely on ApplyBandAmpDrive updating g_current_band, and put the old value back to
// detect a change. g_extfreqsource decides about rounding and how far the caller's mode counts.
int g_extfreqsource = 0;

namespace {

// Modeflag numbers of a requested mode and the program's mode characters.
char ModeOfFlag(int m) {
    switch (m) {
        case 1:
            return MODE_CW;
        case 2:
            return MODE_USB;
        case 3:
            return MODE_LSB;
        case 4:
            return MODE_FM;
        case 5:
            return MODE_AM;
        case 6:
            return MODE_RTTY;
        case 7:
            return MODE_RTTY2;
        case 8:
            return MODE_CWR;
        default:
            return 0;
    }
}

// Not an exact inverse of ModeOfFlag: the reverse RTTY modes share 6 and 7 with the normal ones,
// so a round trip loses the reverse setting.
int FlagOfMode(char c) {
    switch (c) {
        case MODE_CW:
            return 1;
        case MODE_USB:
            return 2;
        case MODE_LSB:
            return 3;
        case MODE_FM:
            return 4;
        case MODE_AM:
            return 5;
        case MODE_RTTY:
        case MODE_RTTYR:
            return 6;
        case MODE_RTTY2:
        case MODE_RTTY2R:
            return 7;
        case MODE_CWR:
            return 8;
        default:
            return 0;  // SAM and unknown: no change
    }
}

// The upper end is excluded, so a frequency on the border of two adjoining segments belongs to the
// upper one.
bool In(double f, double lo, double hi) { return lo <= f && f < hi; }

constexpr int kRfGainSlider = 2359;

bool Remembered() { return g_rememberband == 1; }

// The receiver settings kept per band follow a frequency entry into the band now current; oldband is the
// band it came from.
void RecallBandSettings(int oldband) {
    const int nb = g_current_band;
    const bool valid = nb >= 0 && nb < NUM_BANDS;
    const bool changed = nb != oldband;
    CSwlPanel* panel = g_swlpanel;
    if ((g_k4 || IsPowerSdrGroup()) && g_dual && changed && panel) panel->OnDualWatch();
    if (Remembered() && valid) {
        // Network radios keep two antennas in one word, transmit in the high byte: transmit 2 and
        // receive 1 give 513. It is rebuilt first so that the comparison uses the current pair.
        if (slicemode::IsNetwork(g_slicemode)) g_ant = g_txant * 256 + g_rxant;
        const int word = g_bandant[nb];
        // Outside the PowerSDR group the word is a digit character, so an unset entry is ignored.
        if (word != g_ant && (IsPowerSdrGroup() || (word >= '1' && word <= '4'))) {
            g_ant = word;
            WriteTrace(strprintf("sf g_ant %08x", g_ant));
            if (slicemode::IsNetwork(g_slicemode)) {
                g_txant = word / 256;
                g_rxant = word & 0xff;
                // Antenna numbers start at 1. A missing receive half becomes 1, while a missing
                // transmit half resets both.
                if (g_rxant == 0) g_rxant = 1;
                if (g_txant == 0) g_txant = g_rxant = 1;
                g_ant = g_txant * 256 + g_rxant;
                SetF6000RxAntM();
                SetF6000TxAntM();
                if (g_mainwin) g_mainwin->CheckMonitorPanAnts(0);
                WriteTrace(strprintf("recall rxant %d, txant %d, band %d", g_rxant, g_txant, nb));
            }
            setantenna();
        }
        if (panel && panel->BandRange() != g_bandbrange[nb]) {
            panel->SetBandRangeValue(g_bandbrange[nb]);
            if (IsK3Group()) panel->ShowBandRangeCaption();
        }
        if (g_internaltuner == 4 && g_bandtunerant[nb] != g_tunerant && panel) panel->OnPanelCommand(6200);
    }
    AdjustPower();
    if (!changed || !Remembered() || !valid) return;
    WriteTrace(strprintf("set_freq preamp current band %d", nb));
    m_PreAmpState = g_bandpreamp[nb];
    if (panel) {
        panel->SetAttnValue(g_bandattn[nb]);
        panel->ShowPreampAttn();
    }
    if (slicemode::IsNetwork(g_slicemode)) OnF6000PanPreamp();
    if (g_kachina) return;
    g_noisesetting = g_bandnb[nb];
    if (panel) {
        panel->ShowNbLevel();
        panel->ShowIfNbLevel();
    }
    // The old band's gain is stored before g_rfgain is overwritten; afterwards it would be lost.
    if (oldband >= 0 && oldband < NUM_BANDS) g_bandrfgain[oldband] = static_cast<int16_t>(g_rfgain);
    // 500 marks a band without a stored gain, which then keeps the current one.
    if (g_bandrfgain[nb] != 500) {
        g_rfgain = g_bandrfgain[nb];
        if (panel) {
            panel->SetRfGainValue(g_rfgain);
            // The slider runs opposite to the gain: gain 27 is shown at position 100.
            panel->ShowSliderPos(kRfGainSlider, 127 - g_rfgain);
        }
    }
}

}  // namespace

// Adds half a step and truncates, giving the nearest multiple: 14.07437 MHz at 100 Hz becomes
// 140744.2 units, then 14.0744. Steps above 100100 count as 100000, and a step below 1 Hz returns
// the input, which avoids dividing by zero.
double RoundToTuningStep(double mhz, double stepHz) {
    long long s = static_cast<long long>(stepHz);
    if (s > 100100) s = 100000;
    if (s <= 0) return mhz;
    const double units = std::trunc((mhz + static_cast<double>(s) / 2e6) * 1e6 / static_cast<double>(s));
    return units * static_cast<double>(s) / 1e6;
}

// Starts from AM for frequencies outside the plan. The table is built on each call because several
// borders are variables. The user's RTTY ranges are tested before the SSB ranges and win where
// they overlap; both outrank the table.
int BandPlanMode(double f) {
    WriteTrace("set_freq 2");
    int m = 5;
    const struct {
        double lo, hi;
        int mode;
    } plan[] = {
        {1.8, g_160meterline, 1},  {3.5, g_80meterline, 1},  {7.0, g_40meterline, 1},
        {10.1, 10.15, 1},          {14.0, g_20meterline, 1}, {18.068, 18.11, 1},
        {21.0, g_15meterline, 1},  {24.89, 24.93, 1},        {28.0, g_10meterline, 1},
        {50.0, 50.107, 1},         {144.0, 144.1, 1},        {g_160meterline, 2.0, 3},
        {g_80meterline, 4.0, 3},   {g_40meterline, 7.3, 3},  {5.3, 5.41, 2},
        {g_20meterline, 14.35, 2}, {18.11, 18.168, 2},       {g_15meterline, 21.45, 2},
        {24.93, 24.99, 2},         {g_10meterline, 29.7, 2}, {50.107, 52.0, 2},
        {144.1, 144.5, 2},         {29.0, 29.7, 4},          {52.0, 54.0, 4},
        {144.5, 148.0, 4},
    };
    // The last match wins, so later rows refine earlier ones: 29.3 MHz matches both the 10 m USB
    // row and the FM row and ends as FM.
    for (const auto& p : plan)
        if (In(f, p.lo, p.hi)) m = p.mode;
    if (f > 148.0) m = 2;
    for (int i = 0; i < g_rttyrangecount && i < kRangeMax; ++i) {
        if (g_rttyranges[i].low <= f && f <= g_rttyranges[i].high) {
            WriteTrace("set_freq 3");
            return 6;
        }
    }
    for (int i = 0; i < g_ssbrangecount && i < kRangeMax; ++i) {
        if (g_ssbranges[i].low <= f && f <= g_ssbranges[i].high) {
            WriteTrace("set_freq 4");
            // Usual sideband convention: USB from 10 MHz up and on 60 m, LSB elsewhere.
            return (f >= 10.0 || In(f, 5.3, 5.41)) ? 2 : 3;
        }
    }
    return m;
}

// Returns a mode number and clears *change where the present mode should stay. With source 1 a
// given mode is ignored, and with source 2 it is taken unaltered.
int ChooseEntryMode(double f, int modeflag, int* change) {
    *change = 1;
    if (g_extfreqsource == 1 && modeflag != 0) {
        *change = 0;
        return 0;
    }
    if (g_extfreqsource == 2 && modeflag != 0) return modeflag;
    int m;
    if (modeflag == 0) {
        if (IsHamBand(f) && !g_modeoldway) {
            WriteTrace("set_freq 1");
            const int band = DetermineBand(f);
            // On a ham band the mode last stored for it is reused; an unknown mode or SAM gives 0
            // and changes nothing.
            m = band >= 0 && band < NUM_BANDS ? FlagOfMode(g_bandstack[band].mode) : 0;
            if (m == 0) *change = 0;
            return m;
        }
        return BandPlanMode(f);
    }
    if (modeflag != 2 && modeflag != 3) return modeflag;
    m = BandPlanMode(f);
    WriteTrace("set_freq 5");
    if (m == 1) {
        // A sideband asked for inside the CW segment means a data mode on that sideband.
        WriteTrace("set_freq 6");
        // Each RTTY flag tells which sideband its mode uses. With g_rttymode 0 and g_rttymode2 1,
        // LSB gives 6 and USB gives 7; if both use the same sideband, the first wins.
        const int first = g_rttymode ? 2 : 3;
        const int second = g_rttymode2 ? 2 : 3;
        if (modeflag == first) return 6;
        if (modeflag == second) return 7;
    }
    return modeflag;
}

void set_freq(double tfreq, int modeflag) {
    const int band = g_current_band;
    WriteTrace(strprintf("set_freq tfreq %f, radio_freq %f, m_PreAmpState %d, modeflag %d, current band %d",
                         tfreq, radio_freq, m_PreAmpState, modeflag, band));
    noround = 1;
    CSwlPanel* panel = g_swlpanel;
    const int splitShown = panel ? panel->Split() : 0;
    // Must come before radio_freq is overwritten, while it still names the band being left.
    if (panel) panel->SaveBandOfFrequency(radio_freq);
    if (CheckFreqRange(tfreq) != 0) return;
    radio_freq = tfreq;
    // Frequencies from an outside source snap to the tuning step; other entries keep their exact
    // hertz.
    if (g_extfreqsource) {
        radio_freq = RoundToTuningStep(tfreq, g_step);
        WriteTrace(strprintf("round off freq %4.4f, stepx %d, stepx2 %d", radio_freq,
                             static_cast<int>(g_step), static_cast<int>(g_step) / 2));
    }
    if (g_k2) SetTuningLock(800);
    if (panel) {
        panel->SetVfoAValue(radio_freq);
        panel->ShowBandButtons();
    }
    setradiof();
    SwlSetFrequency(radio_freq);
    // setradiof may already have moved g_current_band. Restoring it and applying the drive again
    // gives RecallBandSettings a true old and new band to compare.
    g_current_band = band;
    ApplyBandAmpDrive(radio_freq, 0);
    RecallBandSettings(band);
    if (g_manualmode || modeflag == 100) {
        noround = 0;
        return;
    }
    // The RF gain goes with the new frequency, unless the program holds none of its own yet.
    if (g_fscanfreq < 0.01 && RfGainLevel(Rx::kMain).Held()) {
        WriteTrace("rfgain 1");
        SetRfGain(g_rfgain);
    }
    int change = 0;
    const int m = ChooseEntryMode(radio_freq, modeflag, &change);
    // A mode number without a mode behind it leaves mode and split alone.
    if (change && ModeOfFlag(m) != 0) {
        WriteTrace(strprintf("set_freq modeflag %d", m));
        g_mode = MODE_UNSET;  // the panel's mode step then sees a change and sends it
        char code = ModeOfFlag(m);
        // Synchronous AM takes the place of AM on an RX-331 family receiver that has it.
        if (code == MODE_AM && rx331dir && g_rx340 != rx340::kRx400 && g_samoverride) code = MODE_SAM;
        if (panel) panel->SetModeByCode(code);
        // splitShown was read at entry, before anything here could alter it. Only an entry with
        // source 0 presses the split button.
        if (splitShown && g_extfreqsource == 0 && panel) {
            panel->OnSplitButton();
            WriteTrace("Split 1 from radio");
        }
    }
    if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode) && g_mainwin) {
        g_mainwin->SetTimer(TIMER_LPT_RELAY, 150);
        // Replaces whatever commit was pending by a VFO A commit 600 ms later, without the usual
        // test for a free timer.
        g_rxtimer = 1;
        g_mainwin->KillTimer(TIMER_TUNE_END);
        g_mainwin->SetTimer(TIMER_TUNE_END, 600);
        g_forceresend = 1;
        g_rxhold = 2;
        WriteTrace("SwlChange on set_freq");
    }
}

void OnTuneEnteredFreq() { set_freq(g_enteredfreq, 0); }

// Takes a signed step in hertz, multiplied in fast tuning. A refused frequency still turns the
// drawn knob but leaves radio_freq alone.
void progtuneup(double step) {
    const bool rx331 = rx331dir || g_rx2rx340;
    if ((sweepactive && !rx331) || (g_timermodalbox && g_radioinuse == 2)) return;
    if (g_fasttuning) step *= g_fastmult;
    const double next = radio_freq + step / 1e6;
    if (g_swlpanel) g_swlpanel->RotateKnob(step > 0 ? 3 : 4);
    if (CheckFreqRange(next) != 0 || g_bandchanging) return;
    const int band = g_current_band;
    // Used as a probe: it sets g_current_band for the new frequency, which is read and then put
    // back.
    ApplyBandAmpDrive(next, 0);
    const int newband = g_current_band;
    g_current_band = band;
    if (newband != band && newband >= 0 && newband < 21) {
        WriteTrace(strprintf("Band change from progtuneup, newband %d, band %d, new freq %11.6f, freq %11.6f",
                             newband, band, next, radio_freq));
        // The target is stored as the new band's VFO A first, so that selecting the band can
        // arrive there. The return skips ApplyVFOA.
        g_bandstack[newband].vfoa = next;
        if (g_swlpanel) g_swlpanel->onselecthamband(newband);
        return;
    }
    radio_freq = next;
    if (g_fasttuning) {
        // Fast tuning lands on multiples of the enlarged step: with step 10 and factor 10,
        // 14.07437 MHz moves up to 14.07447 and rounds to 14.0745.
        long long s = static_cast<long long>(g_step) * g_fastmult;
        if (s > 100100) s = 100000;
        radio_freq = RoundToTuningStep(radio_freq, static_cast<double>(s));
    }
    ApplyVFOA();
}
