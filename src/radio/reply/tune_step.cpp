// One event of a tuning knob or encoder, applied to whatever the knob is assigned to (g_knobfn). Relative
// knobs bring a signed detent count; absolute controls (MIDI sliders) a position 0-127 that sets the value.
#include <algorithm>
#include <cmath>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/surfaces.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/tx_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/settings_view.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_knobcount = 0;
int g_f6kritb = 0;

namespace {

// Panel sliders the knob moves.
constexpr int kWideNbSlider = 599, kBfoSlider = 2639;
constexpr int kVolumeSlider = 2360, kVolumeBSlider = 441, kKeyerSlider = 726, kRfGainSlider = 2359,
              kRfGainBSlider = 2499, kSquelchSlider = 2387, kNrSlider = 1520, kNbSlider = 1539,
              kNotchSlider = 2591;

// Counts kept between events, so that a slow knob on a coarse step still moves.
struct Remainders {
    int vfoa = 0, vfob = 0, offset = 0, filter = 0, squelch = 0, rxeq = 0;
} g_rem;

int Desense() { return g_poddesense >= 1 ? g_poddesense : 1; }

// Adds the count to a remainder and returns the whole tuning steps it holds, keeping what is left over.
int TakeSteps(int& remainder, int count) {
    remainder += count;
    const int n = remainder / Desense();
    remainder %= Desense();
    return n;
}

int UpDown(int value, int count, int lo, int hi) { return std::clamp(value + (count > 0 ? 1 : -1), lo, hi); }

void SetSlider(int id, int pos) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowSliderPos(id, pos);
}

// The panel's handler of a slider, as if the operator had moved it.
void MoveSlider(int id, int pos) {
    if (g_swlpanel) g_swlpanel->MoveSlider(id, pos);
}

void PressPanel(int id) {
    if (g_swlpanel) g_swlpanel->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// One step of the panel's knob function (PBT, RIT, XIT, notch) in the direction given; the RIT/PBT
// divisor is handed over before each step.
void KnobFunctionStep(bool up) {
    if (!g_swlpanel) return;
    g_knobdiv = g_podritdivisor >= 1 ? g_podritdivisor : 1;
    g_knobsteps = up ? 1 : -1;
    const int keptTimer = g_knobtimer;
    g_knobtimer = 1;  // the knob-apply timer sends the result once
    if (up)
        g_swlpanel->KnobFunctionUp();
    else
        g_swlpanel->KnobFunctionDown();
    g_knobtimer = keptTimer;
}

void ArmKnobApply(UINT_PTR id) {
    int& pending = id == TIMER_KNOB_APPLY ? g_knobtuning : g_knobstep;
    if (pending || !g_mainwin) return;
    pending = 1;
    g_mainwin->SetTimer(id, 50);
}

// RIT and XIT: the offset set from an absolute position, or stepped per event (divided below the
// desense threshold's coarse steps).
void OffsetStep(int count, bool absolute, int a) {
    if (absolute) {
        const double v = (a - 63) * g_step;
        g_swlpanel->ShowRitOffset(static_cast<int>(std::clamp(v, -9999.0, 9999.0)));
        return;
    }
    if (count == 0) return;
    if (g_step >= g_podthreshold) {
        const int n = TakeSteps(g_rem.offset, count);
        for (int i = 0; i < std::abs(n); ++i) KnobFunctionStep(n > 0);
    } else {
        KnobFunctionStep(count > 0);
    }
}

bool FlexOrTci() { return slicemode::IsNetwork(g_slicemode); }

// The largest VOX delay of the radio.
int VoxDelayMax() {
    if (g_omni7 || g_omni7fp) return 127;
    if (IsTs480Group() && g_kenwood70 == kenwood70::kTs990S) return 20;
    if (g_kachina) return 255;
    return FlexOrTci() ? 100 : 32;
}

// ---- Steps of a knob event: first what every event does, then one step per knob function, by code ----

// A knob event ends a running memory scan and a running frequency scan.
void EndScansOnKnobEvent(CSwlPanel* p) {
    if (g_memscan) {
        if (p) p->ShowScanButtonState(0);
        g_memscan = 0;
    }
    if (g_fscanfreq > 0.01) StopFrequencyScan();
}

void KnobTunesVfoA(CSwlPanel* p, int count) {
    if (!p->KnobActive() || g_memtuneonly || g_bandchanging || count == 0) return;
    if (g_step >= g_podthreshold) {
        WriteTrace("desense path");
        const int n = TakeSteps(g_rem.vfoa, count);
        if (n != 0) progtuneup(n * g_step);
    } else {
        WriteTrace(strprintf("TuneStep %08f, aux_enc %d, tuneup step %08f", g_step, count, count * g_step));
        progtuneup(count * g_step);
    }
}

void KnobStepsPassband(CSwlPanel* p, int count, bool absolute, int a) {
    if (!p->PbtOn()) PressPanel(169);
    ArmKnobApply(TIMER_KNOB_APPLY);
    if (absolute) {
        g_knobabs = 1;
        g_knobabspos = a;
        KnobFunctionStep(true);
        g_knobabs = 0;
    } else if (count != 0) {
        KnobFunctionStep(count > 0);
    }
}

void KnobStepsRit(CSwlPanel* p, int count, bool absolute, int a) {
    if (!p->RitOn()) PressPanel(164);
    ArmKnobApply(TIMER_KNOB_APPLY);
    OffsetStep(count, absolute, a);
}

void KnobStepsXit(CSwlPanel* p, int count, bool absolute, int a) {
    if (!p->XitOn()) PressPanel(165);
    ArmKnobApply(TIMER_KNOB_APPLY2);
    OffsetStep(count, absolute, a);
}

void KnobSetsTxPower(int count, bool absolute, int a) {
    if (absolute)
        g_power = a * 2 + 1;
    else if (count != 0)
        g_power = UpDown(g_power, count, 0, 255);
    else
        return;
    SetTxPower(g_power);
}

void KnobSetsVolume(CSwlPanel* p, int count, bool absolute, int a) {
    if (absolute) {
        g_volume = std::min(a / 2, 63);
        if (g_expert) {
            if (g_mainwin) g_mainwin->SetTimer(TIMER_RADIO_VOLUME, 100);
        } else {
            SetRadioVolume(g_volume);
        }
    } else if (count != 0) {
        g_volume = UpDown(g_volume, count, 0, 63);
        SetRadioVolume(g_volume);
    } else {
        return;
    }
    p->SetVolumeValue(g_volume);
    SetSlider(kVolumeSlider, g_volume);
}

void KnobTunesVfoB(int count) {
    WriteTrace("remote vfob tune");
    WriteTrace(strprintf("opp_vf %d, memt %d", g_oppvf, g_memtuneonly));
    if (!g_oppvf || g_memtuneonly || count == 0) return;
    if (g_stepb >= g_podthreshold) {
        WriteTrace("call prog2");
        const int n = TakeSteps(g_rem.vfob, count);
        if (n != 0) TuneVFOB(n * g_stepb);
    } else {
        WriteTrace("call prog");
        TuneVFOB(count * g_stepb);
    }
}

// RF gain of the main receiver, or with b of the second one; the gain is an attenuation, so a clockwise
// turn lowers it.
void KnobSetsRfGain(CSwlPanel* p, bool b, int count, bool absolute, int a) {
    int& gain = b ? g_rfgainb : g_rfgain;
    if (absolute)
        gain = 127 - a;
    else if (count > 0)
        gain = std::max(gain - 1, 0);
    else if (count < 0)
        gain = std::min(gain + 1, 127);
    else
        return;
    SetSlider(b ? kRfGainBSlider : kRfGainSlider, 127 - gain);
    if (b) {
        p->SetRfGainBValue(gain);
        SetRfGainVFOB(gain);
        WriteTrace("rfgainb 3");
    } else {
        p->SetRfGainValue(gain);
        SetRfGain(gain);
        WriteTrace("rfgain 3");
    }
}

void KnobSetsKeyerSpeed(int count, bool absolute, int a) {
    if (absolute) {
        g_keyerspeed = a / 8;
        SetSlider(kKeyerSlider, g_keyerspeed);
        SwlChange();
    } else if (count != 0) {
        SetKeyerSpeedFromKnob(count, 1);
    }
}

void KnobSelectsFilter(CSwlPanel* p, int count, bool absolute) {
    if (count == 0 && !absolute) return;
    const bool every = g_griffinpowermate || g_cmdmicro;
    g_rem.filter += count > 0 ? 1 : -1;
    if (!every && g_rem.filter > -8 && g_rem.filter < 8) return;
    const bool up = g_rem.filter > 0;
    g_rem.filter = 0;
    const int now = p->GetFilterIndex();
    const int next = up ? std::min(now + 1, g_filtercount) : std::max(now - 1, 1);
    if (next != now && next >= 1) p->SelectFilter(next);
}

void KnobSetsMicGain(int count, bool absolute, int a) {
    // The data modes have their own microphone gain.
    int& gain = g_digital ? g_rttymicgain : g_micgain;
    const int max = g_micgainmax;  // the radio's scale, as the settings window's slider has it
    if (absolute)
        gain = max * a / 127;
    else if (count != 0)
        gain = UpDown(gain, count, 0, max);
    else
        return;
    SetMicGain(g_digital ? 1 : 0);
}

void KnobSetsSidetone(int count, bool absolute, int a) {
    WriteTrace(strprintf("CW sidetone pod %d %d", count, a));
    if (absolute)
        g_sidetone = std::min(a * 2, 255);
    else if (count != 0)
        g_sidetone = UpDown(g_sidetone, count, 0, 255);
    else
        return;
    SetSidetoneLevel(g_sidetone);
    // The Omni VII's slider stands 5 above the level; Flex and TCI radios show a percentage.
    ShowSettingsSlider({"S.T.\r\nVol", "SIDETONE VOLUME"}, 2368, g_omni7 ? g_sidetone + 5 : g_sidetone,
                       strprintf("%d", FlexOrTci() ? g_sidetone * 100 / 255 : g_sidetone));
}

void KnobSetsSquelch(CSwlPanel* p, int count, bool absolute, int a) {
    int level = p->SqlSetting();
    if (absolute) {
        level = a / 8;
    } else {
        if (g_nbsq || count == 0) return;
        g_rem.squelch += count > 0 ? 1 : -1;
        if (g_rem.squelch >= 21) {
            level = std::min(level + 1, 15);
            g_rem.squelch = 0;
        } else if (g_rem.squelch < -20) {
            level = std::max(level - 1, 0);
            g_rem.squelch = 0;
        } else {
            return;
        }
    }
    p->SetSqlSettingValue(level);
    SetSquelch(level);
    SetSlider(kSquelchSlider, level);
}

void KnobSetsNotch(CSwlPanel* p, int count, bool absolute, int a) {
    if (FlexOrTci()) {
        WriteTrace(strprintf("absoluteval %d, absolute %d", a, absolute ? 1 : 0));
        if (absolute)
            g_notch = a * 100 / 127;
        else if (count != 0)
            g_notch = UpDown(g_notch, count, 0, 100);
        else
            return;
        SetF6000ANF(g_notch, 0);
        SetSlider(kNotchSlider, g_notch);
        if (CStatic* l = p->NotchLabel()) l->SetWindowText(strprintf("%d", g_notch));
    } else if (g_notchmode && count != 0) {
        KnobFunctionStep(count > 0);
    }
}

void KnobSetsRxEq(int count, bool absolute, int a) {
    if (!(g_omni7 || g_omni7fp)) return;
    if (absolute) {
        g_rxeq = std::min(a / 6, 20);
    } else if (count != 0) {
        g_rem.rxeq += count > 0 ? 1 : -1;
        if (g_rem.rxeq >= 7 || g_rem.rxeq < -6) {
            g_rxeq = std::clamp(g_rxeq + (g_rem.rxeq > 0 ? 1 : -1), 0, 20);
            g_rem.rxeq = 0;
        } else {
            return;
        }
    } else {
        return;
    }
    if (g_transops && g_transops->GetSafeHwnd()) g_transops->SetSelOf("RXEQ", g_rxeq);
    SetRxEq();
}

void KnobSetsBreakInDelay(int count, bool absolute, int a) {
    if (absolute)
        g_f6kdelay = a * 4;
    else
        g_f6kdelay = std::clamp(g_f6kdelay + count * 10, 0, 512);
    SetF6000Delay(g_f6kdelay);
    ShowSettingsSlider({"CW\r\nQsk", "CW QSK DELAY"}, 2394, g_f6kdelay / 10, strprintf("%d", g_f6kdelay));
}

void KnobSetsNoiseReduction(CSwlPanel* p, int count, bool absolute, int a) {
    int v = p->Noise();
    if (absolute) {
        v = a * 100 / 127;
    } else if (count > 0) {
        v = v + 1 >= 96 ? 100 : v + 1;
    } else if (count < 0) {
        if (v >= 2) v -= 1;
        if (v < 4) v = 0;
    } else {
        return;
    }
    MoveSlider(kNrSlider, v);
}

void KnobSetsNoiseBlanker(CSwlPanel* p, int count, bool absolute, int a) {
    if (!FlexOrTci()) {
        // The noise-blanker slider on the radio's own scale.
        const int max = std::max(g_nbmax, 0);
        int v = p->SliderPos(kNbSlider);
        if (absolute)
            v = max * a / 127;
        else if (count != 0)
            v = UpDown(v, count, 0, max);
        else
            return;
        MoveSlider(kNbSlider, v);
        return;
    }
    int v = g_wnblevel & 0xFF;
    if (absolute) {
        v = a * 100 / 127;
        WriteTrace(strprintf("nbs tune val %d, absoluteval %d", v, a));
    } else if (count != 0) {
        v = UpDown(v, count, 0, 100);
        if (v < 5) v = 0;
    } else {
        return;
    }
    MoveSlider(kWideNbSlider, v);
}

void KnobSetsVolumeB(int count, bool absolute, int a) {
    if (absolute)
        g_volumeb = std::min(a / 2, 63);
    else if (count != 0)
        g_volumeb = UpDown(g_volumeb, count, 0, 63);
    else
        return;
    SetRadioVolumeVFOB(g_volumeb);
    // The slider's own handler keeps the volume link's gap; beside an Omni VII the same slider is the
    // RX-340's RF gain, which a volume turn must not move.
    if (g_rx2rx340)
        SetSlider(kVolumeBSlider, g_volumeb);
    else
        MoveSlider(kVolumeBSlider, g_volumeb);
}

void KnobSetsReceiverBfo(int count, bool absolute, int a) {
    if (!g_rx340only) return;  // the BFO of an RX-331 family receiver that is the main radio
    WriteTrace(strprintf("RX340 BFO tune %d %d", count, a));
    if (absolute)
        g_bfo = a * 4000 / 128 - 2000;
    else if (count != 0)
        g_bfo = UpDown(g_bfo, count, -2000, 2000);
    else
        return;
    SetSlider(kBfoSlider, g_bfo / 10 + 200);
    if (g_swlpanel) g_swlpanel->SetBfoValue(g_bfo);  // the receiver's BFO record is built from the panel's
    SetSecondRxBfo();
}

void KnobSetsVoxDelay(int count, bool absolute, int a) {
    const int max = VoxDelayMax();
    if (absolute)
        g_voxhang = max * a / 127;
    else if (count != 0)
        g_voxhang = UpDown(g_voxhang, count, 0, max);
    else
        return;
    SetVoxDelay(g_voxhang);
    ShowSettingsSlider({"Vox\rDelay", "VOX HANG"}, 2377, g_voxhang, strprintf("%d", g_voxhang));
}

void KnobSetsFlexRitB(int count, bool absolute, int a) {
    int rit = g_f6kritb;
    if (absolute)
        rit = static_cast<int>(std::clamp((a - 63) * g_step, -9999.0, 9999.0));
    else if (count != 0)
        rit += static_cast<int>(count > 0 ? g_step : -g_step);
    else
        return;
    g_f6kritb = std::clamp(rit, -9999, 9999);
    SetF6000RITOn(1, 1);
    SetF6000RIT(1, g_f6kritb);
}

void KnobSetsSecondBlanker(CSwlPanel* p, int count, bool absolute, int a) {
    int v = p->SliderPos(kWideNbSlider);
    if (absolute)
        v = a * 10 / 127;
    else if (count != 0)
        v = UpDown(v, count, 0, 10);
    else
        return;
    MoveSlider(kWideNbSlider, v);
}

}  // namespace

void TuneStep(const BYTE* record) {
    if (!record) return;
    CSwlPanel* p = g_swlpanel;
    EndScansOnKnobEvent(p);
    g_knobcount = static_cast<short>((record[1] << 8) | record[2]);
    const int count = g_knobcount;
    WriteTrace(strprintf("knob event %d", count));
    const bool absolute = g_midiabs != 0;
    const int a = std::clamp(g_midilevel, 0, 127);
    if (g_knobfn < 1 || g_knobfn > 26 || !p) return;

    switch (g_knobfn) {
        case KNOBFN_VFOA:
            return KnobTunesVfoA(p, count);
        case KNOBFN_PBT:
            return KnobStepsPassband(p, count, absolute, a);
        case KNOBFN_RIT:
            return KnobStepsRit(p, count, absolute, a);
        case KNOBFN_XIT:
            return KnobStepsXit(p, count, absolute, a);
        case KNOBFN_POWER:
            return KnobSetsTxPower(count, absolute, a);
        case KNOBFN_VOL:
            return KnobSetsVolume(p, count, absolute, a);
        case KNOBFN_VFOB:
            return KnobTunesVfoB(count);
        case KNOBFN_RFGAIN:
            return KnobSetsRfGain(p, false, count, absolute, a);
        case KNOBFN_KEYSPEED:
            return KnobSetsKeyerSpeed(count, absolute, a);
        case KNOBFN_FILTER:
            return KnobSelectsFilter(p, count, absolute);
        case KNOBFN_MICGAIN:
            return KnobSetsMicGain(count, absolute, a);
        case KNOBFN_SIDETONE:
            return KnobSetsSidetone(count, absolute, a);
        case KNOBFN_SQUELCH:
            return KnobSetsSquelch(p, count, absolute, a);
        case KNOBFN_NOTCH:
            return KnobSetsNotch(p, count, absolute, a);
        case KNOBFN_RXEQ:
            return KnobSetsRxEq(count, absolute, a);
        case KNOBFN_CWDELAY:
            return KnobSetsBreakInDelay(count, absolute, a);
        case KNOBFN_NOISE:
            return KnobSetsNoiseReduction(p, count, absolute, a);
        case KNOBFN_NB:
            return KnobSetsNoiseBlanker(p, count, absolute, a);
        case KNOBFN_VOLB:
            return KnobSetsVolumeB(count, absolute, a);
        case KNOBFN_RFGAINB:
            return KnobSetsRfGain(p, true, count, absolute, a);
        case KNOBFN_BFO:
            return KnobSetsReceiverBfo(count, absolute, a);
        case KNOBFN_VOXDELAY:
            return KnobSetsVoxDelay(count, absolute, a);
        case KNOBFN_RITB:
            return KnobSetsFlexRitB(count, absolute, a);
        case KNOBFN_NB2:
            return KnobSetsSecondBlanker(p, count, absolute, a);
        default:
            // 8 and 13 have no function.
            return;
    }
}
