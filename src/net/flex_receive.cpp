// The receive settings of the slice behind VFO A or VFO B: AGC and its threshold, audio mute, gain and
// balance, the blankers, noise reduction, notch and peak filter, RIT and XIT, the receive equaliser, DAX,
// slice lock and play/record. A SunSDR reached through TCI gets the same settings through its own link.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "platform/strprintf.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

// Turns receive settings into text commands for a Flex slice, or hands them to the TCI routines
// when a SunSDR is in use. A typical setter maps the VFO to a slice number, gives up quietly when
// there is none, sends the command and, for several settings, writes the new value into slicetbl
// without waiting for an answer. The mute stored there steers the later volume calls. RIT on the
// Flex path also depends on radioritrec, which starts at zero and holds back both RIT setters
// until it is set elsewhere.
int radioritrec = 0;
// AGC mode and AGC threshold go to TCI only while this and g_sunsdr are both nonzero; the other
// TCI branches here test g_sunsdr alone.
int g_tciprotocol3 = 0;
int g_f6kplay = 0;
int g_f6krecord = 0;

namespace {

// The slice of a VFO when it exists in the table; -1 otherwise.
int SliceOf(int vfo) {
    const int s = GetSliceForVfo(vfo);
    // Callers index slicetbl with the result, so the upper bound matters as much as the sign.
    return s >= 0 && s < kSliceCount ? s : -1;
}

// NB, WNB, NR, ANF and APF: a level above 5 switches the function on and sets the level; 5 or less only
// switches it off and leaves the radio's level alone.
void SwitchWithLevel(const char* name, const char* key, int F6KSlice::*on, int F6KSlice::*lvl, int level,
                     int vfo) {
    // The member pointers let one routine update whichever pair of fields belongs to the function.
    // With key "nb", slice 2 and level 30 it sends "slice set 2 nb=1" and then "slice set 2
    // nb_level=30"; with level 5 it sends just "slice set 2 nb=0". The table takes the new level
    // in both cases.
    const int s = SliceOf(vfo);
    WriteTrace(strprintf("%s %d, slice %d", name, level, s));
    if (s < 0) return;
    const int state = level > 5 ? 1 : 0;
    SendFlexCommand(strprintf("slice set %d %s=%d", s, key, state));
    if (state) SendFlexCommand(strprintf("slice set %d %s_level=%d", s, key, level));
    slicetbl[s].*on = state;
    slicetbl[s].*lvl = level;
}

}  // namespace

void SetF6000AGC(int vfo, char mode) {
    if (g_sunsdr && g_tciprotocol3) {
        SetTCIAgcMode(vfo, mode);
        return;
    }
    const int s = GetSliceForVfo(vfo);
    WriteTrace(strprintf("SetF6000AGC %d, slice %d", vfo, s));
    // Any character other than '3', '1' or '0' ends up as "med".
    const char* word = mode == '3' ? "fast" : mode == '1' ? "slow" : mode == '0' ? "off" : "med";
    if (s < 0 || s >= kSliceCount) return;
    SendFlexCommand(strprintf("slice set %d agc_mode=%s", s, word));
    // The radio's echo of the change is not taken for a change made at the radio.
    g_flexagchold = 1;
    if (g_mainwin) g_mainwin->SetTimer(TIMER_FLEX_AGC_HOLD, 1000);
}

// Returns 0 when the reported mode was overruled and 1 when it may stand. With forcing on,
// g_agcmode '3' and a report of '1', VFO A is sent "fast" again and the result is 0.
int SyncF6000AGCMode(char reported) {
    if (g_f6kalwaysforceagc && reported != g_agcmode) {
        SetF6000AGC(0, g_agcmode);
        return 0;
    }
    return 1;
}

void SetF6000RFGain(int vfo, int value) {
    if (g_sunsdr && g_tciprotocol3) {
        SetTCIAgcGain(vfo, value);
        return;
    }
    const int s = SliceOf(vfo);
    WriteTrace(strprintf("SetF6000RFGain slice %d, vol %d, bound %d, realslice %d", vfo, value, g_bound, s));
    if (!g_bound || s < 0) return;
    // With AGC off the level goes out under a different key, so the mode of the same VFO has to be
    // looked up first.
    const char agc = vfo > 0 ? g_agcmodeb : g_agcmode;
    // The command carries two digits: 5 is sent as 05 and 120 as 99. The table keeps the value as
    // passed in.
    const int g = value > 99 ? 99 : value;
    SendFlexCommand(
        strprintf(agc == '0' ? "slice set %d agc_off_level=%02d" : "slice set %d agc_threshold=%02d", s, g));
    slicetbl[s].agc_level = value;
    // Stored as VFO plus one, so that VFO A gives 1 and differs from zero.
    g_flexrfgainhold = vfo + 1;
    if (g_mainwin) g_mainwin->SetTimer(TIMER_FLEX_RFGAIN_HOLD, 1000);
}

void SetF6000Audio(int vfo, int mute) {
    if (g_sunsdr) {
        SetTCIRxChannelEnable(vfo, mute);
        return;
    }
    WriteTrace(strprintf("SetF6000Audio slice %d, mute %d, g_bound %d", vfo, mute, g_bound));
    const int s = SliceOf(vfo);
    if (!g_bound || s < 0) return;
    slicetbl[s].mute = mute;
    SendFlexCommand(strprintf("audio client 0 slice %d mute %d", s, mute));
}

void SetF6000AudioVolume(int vfo, int gain) {
    if (g_sunsdr) {
        SetTCIVolume(vfo, gain);
        return;
    }
    WriteTrace(strprintf("SetF6000AudioVolume slice %d, vol %d, bound %d", vfo, gain, g_bound));
    // Zero or less becomes a mute and no gain is sent, so the radio's gain setting is not touched.
    if (gain <= 0) {
        SetF6000Audio(vfo, 1);
        return;
    }
    const int s = SliceOf(vfo);
    if (!g_bound || s < 0) return;
    // A positive gain lifts an earlier mute first; otherwise the slice would stay silent at the
    // new volume.
    if (slicetbl[s].mute) SetF6000Audio(vfo, 0);
    SendFlexCommand(strprintf("audio client 0 slice %d gain %3d", s, gain > 100 ? 100 : gain));
}

// Scales the volume range 0 to 63 to the radio's 0 to 100. Multiplying before dividing matters in
// integer arithmetic: 32 gives 3200 / 63 = 50, while dividing first would give 0 for everything
// below 63.
int FlexAudioGain() {
    const int v = g_volume < 0 ? 0 : g_volume > 63 ? 63 : g_volume;
    return v * 100 / 63;
}

void SetF6000AudioPan(int vfo, int balance) {
    if (g_sunsdr) {
        SetTCIRxBalance(vfo, balance);
        return;
    }
    const int s = SliceOf(vfo);
    WriteTrace(strprintf("SetF6000AudioPan slice %d, vol %d", vfo, balance));
    if (s < 0) return;
    // The balance is held within 0 to 100 and padded to three digits, so 5 is sent as 005 and -10
    // as 000.
    SendFlexCommand(strprintf("audio client 0 slice %d pan %03d", s,
                              balance < 0     ? 0
                              : balance > 100 ? 100
                                              : balance));
}

void SetF6000NB(int level, int vfo) {
    SwitchWithLevel("SetF6000NB", "nb", &F6KSlice::nb, &F6KSlice::nb_level, level, vfo);
}
void SetF6000WNB(int level, int vfo) {
    SwitchWithLevel("SetF6000WNB", "wnb", &F6KSlice::wnb, &F6KSlice::wnb_level, level, vfo);
}
void SetF6000NR(int level, int vfo) {
    SwitchWithLevel("SetF6000NR", "nr", &F6KSlice::nr, &F6KSlice::nr_level, level, vfo);
}
void SetF6000ANF(int level, int vfo) {
    SwitchWithLevel("SetF6000ANF", "anf", &F6KSlice::anf, &F6KSlice::anf_level, level, vfo);
}
void SetF6000APF(int level, int vfo) {
    SwitchWithLevel("SetF6000APF", "apf", &F6KSlice::apf, &F6KSlice::apf_level, level, vfo);
}

void SetF6000RIT(int vfo, int offset) {
    if (g_sunsdr) {
        SetTCIRIT(vfo, offset);
        return;
    }
    const int s = SliceOf(vfo);
    WriteTrace(
        strprintf("SetF6000RIT slice %d, rit %d, radioritrec %d, realslice %d", vfo, offset, radioritrec, s));
    // The TCI branch has already returned, so radioritrec holds back only the Flex command and the
    // table update.
    if (!radioritrec || s < 0) return;
    SendFlexCommand(strprintf("slice set %d rit_freq=%d ", s, offset));
    slicetbl[s].rit_freq = offset;
}

void SetF6000RITOn(int vfo, int on) {
    if (g_sunsdr) {
        SetTCIRITOn(vfo, on);
        return;
    }
    const int s = SliceOf(vfo);
    WriteTrace(strprintf("SetF6000RITOn slice %d, on %d, radioritrec %d", vfo, on, radioritrec));
    if (!radioritrec || s < 0) return;
    SendFlexCommand(strprintf("slice set %d rit_on=%d ", s, on));
    slicetbl[s].rit_on = on;
}

void SetF6000XIT(int vfo, int offset) {
    if (g_sunsdr) {
        SetTCIXIT(vfo, offset);
        return;
    }
    const int s = SliceOf(vfo);
    WriteTrace(strprintf("SetF6000XIT slice %d, xit %d, realslice %d", vfo, offset, s));
    if (s < 0) return;
    SendFlexCommand(strprintf("slice set %d xit_freq=%d ", s, offset));
    slicetbl[s].xit_freq = offset;
}

void SetF6000XITOn(int vfo, int on) {
    const int s = SliceOf(vfo);
    WriteTrace(strprintf("SetF6000XITOn slice %d, on %d, realsice %d", vfo, on, s));
    if (s < 0) return;
    if (g_sunsdr) {
        SetTCIXITOn(vfo, on);
        return;
    }
    SendFlexCommand(strprintf("slice set %d xit_on=%d ", s, on));
    slicetbl[s].xit_on = on;
}

void sendrxeq(int value, int band) {
    static const char* const kBands[8] = {"63", "125", "250", "500", "1000", "2000", "4000", "8000"};
    WriteTrace(strprintf("sendrxeq value %d, incr %d", value, band));
    // The band is an index into kBands, so anything outside 0 to 7 is dropped before the lookup.
    // Band 3 with value 5 sends "eq RXsc 500Hz=5"; the value itself is not limited here.
    if (band < 0 || band > 7) return;
    SendFlexCommand(strprintf("eq RXsc %sHz=%d", kBands[band], value));
}

void SendF6000RXEQ() {
    // Mode '3' takes the CW curve and modes '1' and '2' share the SSB curve. In other modes
    // nothing is sent and the radio keeps the equaliser it has.
    const int* values = g_mode == '3'                      ? g_f6krxeqcw
                        : (g_mode == '1' || g_mode == '2') ? g_f6krxeqssb
                                                           : nullptr;
    if (values == nullptr) return;
    // The curve's order must match kBands, lowest band first, with eight entries in each array.
    for (int i = 0; i < 8; ++i) sendrxeq(values[i], i);
}

// Sends the state already in g_flexlock, for VFO A only, so the caller must change the flag before
// calling.
void SetF6000LOCK() {
    const int s = GetSliceForVfo(0);
    WriteTrace(strprintf("SetF6000LOCK %d, slice %d", g_flexlock, s));
    if (s < 0) return;
    SendFlexCommand(strprintf(g_flexlock ? "slice lock %d" : "slice unlock %d", s));
}

void SetF6000Dax(int vfo) {
    WriteTrace(strprintf("SetF6000Dax %d", vfo));
    const int s = SliceOf(vfo);
    if (s < 0) return;
    // The channel comes from g_dax whichever VFO is passed, so g_dax must be set beforehand.
    SendFlexCommand(strprintf("slice set %d dax=%d", s, g_dax));
}

void F6KPlay() {
    WriteTrace("F6KPlay");
    const int s = GetSliceForVfo(0);
    if (s < 0) return;
    // Each call flips between play and stop. The flip comes after the slice check, so a call
    // without a slice leaves the flag in step with the last command sent.
    g_f6kplay = !g_f6kplay;
    SendFlexCommand(strprintf("slice set %d play=%d", s, g_f6kplay));
}

void F6KRecord() {
    WriteTrace("F6KRecord");
    const int s = GetSliceForVfo(0);
    if (s < 0) return;
    // Toggles like F6KPlay but with its own flag; starting a recording does not alter g_f6kplay.
    g_f6krecord = !g_f6krecord;
    SendFlexCommand(strprintf("slice set %d record=%d", s, g_f6krecord));
}
