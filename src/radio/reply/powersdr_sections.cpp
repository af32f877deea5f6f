// The reply sections of the PowerSDR group's four-letter "ZZ" replies: they mirror the console's receiver,
// filter, gain, blanker, meter, VOX, speech, preamplifier and mode state into the program and its panel.
// A reply is "ZZ", two letters, the value and ";": the value starts at offset 4.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/receiver_sections.h"
#include "radio/reply/reply_buffers.h"
#include "radio/reply/reply_number.h"
#include "radio/reply/settings_view.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Takes the filled reply buffers, group by group, and brings the program's globals and the panel
// into line with the console. Most handlers are started through RunZz, which skips an empty buffer
// and passes a padded copy; many then compare the value with a global and act only on a
// difference. Some handlers depend on earlier ones: ZZFL needs the upper edge left by ZZFH, and
// ZZNA and ZZNB judge the levels stored by ProcessPowerSdrConsole. ZZRV starts a countdown that
// PowerLossTick finishes. The globals are kept up to date even when there is no panel.
int g_zzfilterhigh = 0;
// Starts at -1, which no level equals after ZZNA's test, so the first ZZNA reply draws the blanker
// level even when it is 0.
int g_pwrsdr_nbshown = -1;
int g_powersdr = 0;
int g_powerlosscount = 0;
std::string g_pwrsdrtemperature;
std::string g_rfgainbtext;  // g_speechlabel belongs to the transmit builders

namespace {

constexpr int kRx2Button = 2647, kDualButton = 439, kVoxButton = 1402, kSquelchSlider = 2387,
              kRfGainSlider = 2359, kRfGainBSlider = 2499, kSpeechLabel = 247,
              kSecondBlankerSlider = 2591;  // the older console's "N2" slider

// A reply copied behind zero padding, so that fixed offsets never read past it.
struct Zz {
    char t[ReplyBuffer::kCapacity + 16] = {};
    int len = 0;
    explicit Zz(const ReplyBuffer& b) : len(b.len) { std::memcpy(t, b.text, static_cast<size_t>(b.len)); }
    // Past the end of the reply this gives 0, which matches neither '0' nor '1', so an on/off
    // handler that tests for both ignores a reply that is too short.
    char At(int i) const { return i >= 0 && i < len ? t[i] : 0; }
    // The signed number at an offset, up to the first character that is not part of it.
    int Number(int from) const { return ReplyInt(t, len, from); }
    // The same to eleven digits, for a reading whose scaling is done wide.
    long long Wide(int from) const { return ReplyNumber(t, len, from); }
};

void SetButton(int id, int on) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowButtonState(id, on);
}

void SetSlider(int id, int pos) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowSliderPos(id, pos);
}

// The first filter row (1 to the table's count) not wider than w; 0 when there is none.
int FirstRowNotWider(int w) {
    // The scan stops at the first match, so it finds the nearest width only if the rows run from
    // wide to narrow: with 2800, 2400 and 1800, a width of 2500 gives row 2. Both limits are
    // needed, since the count alone could exceed the table.
    for (int i = 1; i <= g_filtercount && i < kFilterTableRows; ++i)
        if (g_filtertable[i].width <= w) return i;
    return 0;
}

void SelectFilterRow(int index) {
    g_rxfilter = index;
    if (!g_swlpanel) return;
    g_swlpanel->SetFilterIndex(index);
    g_swlpanel->HighlightFilterPreset(index);
}

// Acts only on a real change of state. A repeated or unreadable value returns before the split
// step, so VFOBChange is not called on every poll.
void ZZRS(const Zz& r) {
    if (!g_hermes) return;
    const char c = r.At(4);
    if (c == '1' && rx2status == 0) {
        rx2status = 1;
        SetButton(kRx2Button, 1);
    } else if (c == '0' && rx2status == 1) {
        rx2status = 0;
        SetButton(kRx2Button, 0);
    } else {
        return;
    }
    if (g_split) VFOBChange(rx2status);
}

void ZZMU(const Zz& r) {
    if (!g_hermes) return;
    const char c = r.At(4);
    if (c == '1' && g_dual == 0) {
        g_dual = 1;
        SetButton(kDualButton, 1);
    } else if (c == '0' && g_dual == 1) {
        g_dual = 0;
        SetButton(kDualButton, 0);
    }
}

void ShowSquelch() {
    if (!g_swlpanel) return;
    // The slider is moved only when the panel holds another value, so repeated replies do not keep
    // redrawing it.
    if (g_swlpanel->SqlSetting() != g_squelch) {
        g_swlpanel->SetSqlSettingValue(g_squelch);
        SetSlider(kSquelchSlider, g_squelch);
    }
}

// Switching on gives level 1 only when the squelch was 0; a level already set survives a repeated
// "on". The value is only a start, which ZZSQ can replace with the console's level.
void ZZSO(const Zz& r) {
    const char c = r.At(4);
    if (c == '1' && g_squelch == 0)
        g_squelch = 1;
    else if (c == '0' && g_squelch != 0)
        g_squelch = 0;
    else if (c != '0' && c != '1')
        return;
    if (g_swlpanel) g_swlpanel->SetSqlSettingValue(g_squelch);
}

// Works on its own copy so that it can cut the value to three characters. The scale is reversed: a
// reading of 0 gives level 15, 80 gives 15 - 7 = 8, and 160 gives 0. A squelch that is off stays
// off, which is why ZZSO has to run first.
void ZZSQ(Zz r) {
    if (r.len > 7) r.t[7] = 0;
    const int v = r.Number(4);
    if (g_squelch != 0) g_squelch = 15 - (v * 15) / 160;
    ShowSquelch();
    WriteTrace(strprintf("ZZSQ %d", g_squelch));
}

void ZZNR(const Zz& r) {
    if (g_hermes) return;
    const int d = r.At(4) - '0';
    if (d == g_noise) return;
    g_noise = d;
    if (g_swlpanel) g_swlpanel->ShowNrState(d);
}

void ZZFH(const Zz& r) {
    if (g_tuning) return;
    g_zzfilterhigh = r.Number(4);
}

void ZZFL(const Zz& r) {
    if (g_tuning) return;
    // Upper edge less lower edge: 2800 and 200 give 2600, and so do -200 and -2800 on the lower
    // sideband. The sum is done wide because the difference of two ints, doubled below, may not
    // fit an int; the clamp then brings it back into range.
    long long w = static_cast<long long>(g_zzfilterhigh) - r.Number(4);
    // With g_samsideband set, the edges span half the width that the filter table is searched for.
    if (g_mode == MODE_SAM && g_samsideband) w *= 2;
    const int index = FirstRowNotWider(static_cast<int>(std::clamp(w, -2000000000LL, 2000000000LL)));
    // Index 0 means that every row is wider than the passband; the current filter then stays.
    if (index != 0 && index != g_rxfilter) SelectFilterRow(index);
}

void ZZFI(const Zz& r) {
    if (g_tuning) return;
    static const int kWidths[4][8] = {
        {3000, 1500, 1000, 800, 400, 250, 100, 50},             // CW, CWR
        {4000, 3300, 2900, 2700, 2400, 2100, 1800, 1600},       // USB, LSB
        {20000, 16000, 14000, 12000, 10000, 8000, 6000, 5600},  // AM, SAM
        {3000, 2000, 1500, 1000, 600, 300, 150, 100},           // other modes
    };
    // The second digit of the value picks the column: "ZZFI03;" gives 3, which in USB stands for
    // 2700.
    const int n = r.At(5) - '0';
    // Digits 8 and 9 name no width: the filter is left as it is.
    if (n < 0 || n > 7) return;
    const int table = (g_mode == MODE_CW || g_mode == MODE_CWR)    ? 0
                      : (g_mode == MODE_USB || g_mode == MODE_LSB) ? 1
                      : (g_mode == MODE_AM || g_mode == MODE_SAM)  ? 2
                                                                   : 3;
    const int w = kWidths[table][n];
    int index = FirstRowNotWider(w);
    // When no row is narrow enough, the digit itself serves as the row number.
    if (index == 0) index = n;
    if (index == g_rxfilter) return;
    // The fallback index may lie beyond the table, so it is checked before the width is read for
    // the trace.
    const int chosen = index >= 0 && index < kFilterTableRows ? g_filtertable[index].width : 0;
    WriteTrace(strprintf("Flex 6000 new filter %d, bfo %d", w, chosen));
    SelectFilterRow(index);
}

// The console's gain in dB (-20 to 120) as the slider's 0..127; a reading outside that range is held to it.
int GainSlider(int v) { return ((std::clamp(v, -20, 120) + 20) * 12700 / 140 + 50) / 100; }

// The program stores the gain reversed, as 127 less the slider position. A reading of 50 gives
// slider 64, stored gain 63 and label "50"; 120 gives slider 127, gain 0 and label "100". The flag
// b chooses the second receiver's variable, slider and label together.
void ZZAR(const Zz& r, bool b) {
    const int k = GainSlider(r.Number(4));
    int& gain = b ? g_rfgainb : g_rfgain;
    // Compared after scaling, so a change in dB too small to move the slider is ignored.
    if (127 - k == gain) return;
    SetSlider(b ? kRfGainBSlider : kRfGainSlider, k);
    gain = 127 - k;
    if (g_swlpanel) {
        if (b)
            g_swlpanel->SetRfGainBValue(gain);
        else
            g_swlpanel->SetRfGainValue(gain);
    }
    std::string& text = b ? g_rfgainbtext : g_rfgaintext;
    text = strprintf("%d", std::min(k * 100 / 127, 100));
    if (g_swlpanel)
        if (CStatic* label = b ? g_swlpanel->RfGainBLabel() : g_swlpanel->RfGainLabel())
            label->SetWindowText(text);
}

void ZZCL(const Zz& r) {
    const int v = r.Number(4);
    if (v == g_bfo) return;
    g_bfo = v;
    ShowSettingsText({"CW Pitch", "BFO"}, 2369, strprintf("%d", v));
    if (g_trxpan) SetPanValue("PI", strprintf("%d", g_bfo));
}

void ZZTS(Zz r) {
    // Ends the text after five characters of value, so strtod cannot read on into what follows.
    // "25.50" becomes 77.9 and is shown as "77 F", since the cast drops the fraction.
    if (r.len > 9) r.t[9] = 0;
    const double t = r.len > 4 ? std::strtod(r.t + 4, nullptr) : 0;
    const double f = std::isfinite(t) ? t * 9 / 5 + 32 : 0;  // "nan" cannot be clamped
    g_pwrsdrtemperature = strprintf("%d F", static_cast<int>(std::clamp(f, -1e6, 1e6)));
    if (g_swlpanel) g_swlpanel->ShowTemperature(g_pwrsdrtemperature);
}

// Fifteen steps of the reading make 256 on the meter's scale, so 135 gives 2304. Compensation
// counts in whole sixes: 11 adds 256, the same as 6. The result is never below 256.
int SUnits(long long v) {
    if (v == 0) v = 1;
    // Wide: a reading of more digits than the radio sends must not overflow on its way to the meter.
    const long long s = v * 256 / 15 + TruncToInt(g_smetercomp) / 6 * 256;
    return static_cast<int>(std::clamp<long long>(s, 256, INT_MAX));
}

void ZZSM1(const Zz& r) {
    if (!rx2status || g_slicemode != slicemode::kConsoleRx2) return;
    // The value starts at offset 5 because offset 4 holds the receiver's number; ZZSM reads from 5
    // for the same reason.
    g_smeterb = SUnits(r.Wide(5));
}

void ZZRV(const Zz& r) {
    const char c = r.At(4);
    WriteTrace(strprintf("volt %c", c ? c : ' '));
    if (c == '0') {
        // A repeated '0' does not restart the count, or steady replies would keep it from ever
        // running out. Any other character, or a reply with no value, cancels it.
        if (g_powerlosscount == 0) g_powerlosscount = 40;
    } else {
        g_powerlosscount = 0;
    }
}

void ZZSM(const Zz& r) {
    // Done before the transmit test below, so a network slice counts as initialised after its
    // first meter reply and ZZNA then no longer calls setantenna.
    if (slicemode::IsNetwork(g_slicemode)) g_75init = 1;
    const long long v = r.Wide(5);
    // Cleared before the transmit test, so a meter reply that arrives during transmission clears
    // it as well.
    g_radiosilence = 0;
    if (g_radiotx) return;
    g_smeter = SUnits(v);
    g_smeternow = g_smeter;
    // A higher reading becomes the peak and is held for g_peakcount readings; after that the peak
    // drops to eight tenths per reading, for example 2000, 1600, 1280, until a reading exceeds it
    // again.
    if (g_smeternow > g_smeterpeak) {
        g_smeterpeak = g_smeternow;
        g_peakhold = g_peakcount;
    } else if (g_peakhold > 0) {
        --g_peakhold;
    }
    // Multiplied wide, because SUnits can return values up to INT_MAX.
    if (g_peakhold <= 0) g_smeterpeak = static_cast<int>(static_cast<long long>(g_smeterpeak) * 8 / 10);
    g_smeterpeak = std::max(g_smeterpeak, 1);
    if (g_swlpanel) {
        g_swlpanel->ShowMeterValue(g_smeternow, 4, 0);
        g_swlpanel->ShowMeterPeak(g_smeterpeak, 4);
    }
    ShowSMeterPeakText();
    g_meterpause = 0;
    ShowReceiveState();
}

// Serves both the ZZIF and the ZZTX reply. Anything but '1', including the 0 of a short reply,
// means receiving. transmit_adj runs on each transmit reply, not just on the change.
void ZZTX(char c) {
    if (c == '1') {
        g_radiotx = 1;
        transmit_adj();
    } else {
        g_radiotx = 0;
    }
}

void ZZVE(const Zz& r) {
    const int d = r.At(4) - '0';
    if (d == g_voxstate) return;
    g_voxstate = d;
    if (g_swlpanel) g_swlpanel->SetVoxValue(d);
    SetButton(kVoxButton, d ? 1 : 0);
}

void ZZCP(const Zz& r) {
    if (r.Number(4) != 0) {
        g_speech = 1;
        g_speechlabel = strprintf("Sp %d", g_speechvalue);
    } else if (g_speech != 2) {
        g_speechlabel.clear();
    } else {
        return;
    }
    if (g_swlpanel) g_swlpanel->ShowControlText(kSpeechLabel, g_speechlabel);
}

void ZZPA(const Zz& r) {
    const int d = r.At(4) - '0';
    if (d == m_PreAmpState) return;
    m_PreAmpState = g_preamp2 = d;
    if (g_swlpanel) g_swlpanel->ShowPreampAttn();
}

void ZZNA(const Zz& r) {
    const int v = r.Number(4);
    int s = g_noisesetting;
    // A level below 9, or a zero reply, counts as blanker off. The level itself comes from the
    // ZZNL reply, so that has to be stored before this runs.
    if (s < 9 || v == 0) g_noisesetting = s = 0;
    if (s != g_pwrsdr_nbshown || g_75init == 0) {
        g_pwrsdr_nbshown = s;
        if (g_swlpanel) g_swlpanel->ShowNbLevel();
        // Only the first reply while g_75init is 0 gets here; setting the flag first keeps
        // setantenna from being called again by later replies.
        if (g_75init == 0) {
            g_75init = 1;
            setantenna();
        }
    }
}

void ZZNB(const Zz& r) {
    if (g_hermes) return;
    const int v = r.Number(4);
    int s = g_pwrsdr_nb2;
    // The second blanker works like the first, but its lowest usable level is 30, and it is
    // compared with what the panel shows.
    if (s < 30 || v == 0) g_pwrsdr_nb2 = s = 0;
    if (!g_swlpanel || s == g_swlpanel->SecondBlanker()) return;
    g_swlpanel->SetSecondBlankerValue(s);
    SetSlider(kSecondBlankerSlider, g_pwrsdr_nb2);
    if (CStatic* label = g_swlpanel->NotchLabel()) label->SetWindowText(strprintf("%d", g_pwrsdr_nb2));
}

char DigitalMode(bool upper) {
    const bool second = g_mode == MODE_RTTY2 || g_mode == MODE_RTTY2R;
    // The setting decides which sideband is the plain mode: with g_rttymode2 at 0, upper gives
    // MODE_RTTY2R and lower MODE_RTTY2; any other value swaps them. The program stays in the data
    // pair it is in.
    if (second) return (upper == (g_rttymode2 == 0)) ? MODE_RTTY2R : MODE_RTTY2;
    return (upper == (g_rttymode == 0)) ? MODE_RTTYR : MODE_RTTY;
}

// Called even for an empty buffer, so that the trace line is always written. The filled flag then
// stops the work, because the zeroed copy of an empty buffer must not be read as a mode number.
void ZZMD(const Zz& r, bool filled) {
    WriteTrace(
        strprintf("zzmdbuf[0] %d g_tun %d", filled ? static_cast<unsigned char>(r.At(0)) : 0, g_tuning));
    if (!filled || g_tuning) return;
    const int c = r.Number(4);
    // Between 0.53 and 1.7, both ends excluded, the AM and SAM modes take g_mwstep in place of
    // their own step.
    const bool mw = radio_freq > 0.53 && radio_freq < 1.7;
    char mode = 0;
    int step = 0;
    switch (c) {
        case 0:
            mode = MODE_LSB, step = g_ssbstep;
            break;
        case 1:
            mode = MODE_USB, step = g_ssbstep;
            break;
        case 2:
        case 10:
        case 11:
            mode = MODE_SAM, step = mw ? g_mwstep : g_samstep;
            break;
        case 3:
            mode = MODE_CW, step = g_cwstep;
            break;
        case 4:
            mode = MODE_CWR, step = g_cwstep;
            break;
        case 5:
            mode = MODE_FM, step = g_fmstep;
            break;
        case 6:
        case 8:
            mode = MODE_AM, step = mw ? g_mwstep : g_amstep;
            break;
        case 7:
            mode = DigitalMode(true), step = g_rttystep;
            break;
        case 9:
            mode = DigitalMode(false), step = g_rttystep;
            break;
        default:
            return;  // 12 and above name no mode: the mode stays
    }
    // Sent on each reply with code 7, since it comes before the test for an unchanged mode.
    if (c == 7 && g_hermes && IsPowerSdrGroup()) SendToRadio("AG0000;", 7);
    WriteTrace(strprintf("radiomode %d Mode %d", mode, g_mode));
    // Leaving here also keeps a tuning step chosen since the last mode change; otherwise each poll
    // would put the mode's default step back.
    if (mode == g_mode) return;
    ApplyReportedMode(mode, false);
    if (g_swlpanel && !g_manualmode) g_swlpanel->SetStepRounded(step);
    if (slicemode::IsNetwork(g_slicemode) && g_txenable) UpdateTxEnableByBand();
}

}  // namespace

void ProcessPowerSdrReceiver2(const CatReplyBuffers& b) {
    if (!b[zzrsbuf].empty()) ZZRS(Zz(b[zzrsbuf]));
    if (!b[zzmubuf].empty()) ZZMU(Zz(b[zzmubuf]));
}

namespace {

// A new copy is made for each handler, so one that cuts its text, such as ZZTS, does not alter the
// shared buffer.
template <typename Section>
void RunZz(const CatReplyBuffers& b, ReplyKey k, Section section) {
    if (!b[k].empty()) section(Zz(b[k]));
}

}  // namespace

void ProcessPowerSdrSquelch(const CatReplyBuffers& b) {
    RunZz(b, zzsobuf, ZZSO);
    RunZz(b, zzsqbuf, ZZSQ);
}

void ProcessPowerSdrNoiseReduction(const CatReplyBuffers& b) { RunZz(b, zznrbuf, ZZNR); }

void ProcessPowerSdrConsole(const CatReplyBuffers& b) {
    // ZZFH must come first: ZZFL takes the width from the upper edge it stores, and in the other
    // order would pair the new lower edge with an old upper one.
    RunZz(b, zzfhbuf, ZZFH);
    RunZz(b, zzflbuf, ZZFL);
    RunZz(b, zzarbuf, [](const Zz& r) { ZZAR(r, false); });
    RunZz(b, zzasbuf, [](const Zz& r) { ZZAR(r, true); });
    // ZZNL and ZZNM only store their levels here; ZZNA and ZZNB test and show them.
    RunZz(b, zznlbuf, [](const Zz& r) { g_noisesetting = r.Number(4); });
    RunZz(b, zznmbuf, [](const Zz& r) { g_pwrsdr_nb2 = r.Number(4); });
    RunZz(b, zzfmbuf, [](const Zz& r) { g_powersdr = r.Number(4); });
    RunZz(b, zzfibuf, ZZFI);
    RunZz(b, zzclbuf, ZZCL);
    RunZz(b, zzthbuf, [](const Zz& r) {
        if (r.Number(4) == g_flextxh) return;
        g_flextxh = r.Number(4);
        ShowSettingsText({"Tx Filter High", "FLEX TXH"}, 559, strprintf("%d", g_flextxh));
    });
    RunZz(b, zztsbuf, ZZTS);
    RunZz(b, zzsm1buf, ZZSM1);
    RunZz(b, zzrvbuf, ZZRV);
    RunZz(b, zzsmbuf, ZZSM);
}

void ProcessPowerSdrTransmit(const CatReplyBuffers& b) {
    // When both replies are present, ZZTX runs last and decides the transmit state.
    RunZz(b, zzifbuf, [](const Zz& r) { ZZTX(r.At(30)); });
    RunZz(b, zztxbuf, [](const Zz& r) { ZZTX(r.At(4)); });
    RunZz(b, zztlbuf, [](const Zz& r) {
        WriteTrace("zztl");
        if (r.Number(4) == g_flextxl) return;
        WriteTrace("zztl 1");
        g_flextxl = r.Number(4);
        ShowSettingsText({"Tx Filter Low", "FLEX TXL"}, 559, strprintf("%d", g_flextxl));
    });
    RunZz(b, zzvgbuf, [](const Zz& r) {
        if (r.Number(4) == g_voxgain) return;
        g_voxgain = r.Number(4);
        ShowSettingsSlider({"Vox\rGain", "VOX GAIN"}, 2379, g_voxgain, strprintf("%d", g_voxgain));
    });
    RunZz(b, zzvebuf, ZZVE);
    RunZz(b, zzctbuf, [](const Zz& r) {
        // The level is taken over only while speech processing is on; at other g_speech values the
        // stored one is kept.
        if (g_speech != 1 || r.Number(4) == g_speechvalue) return;
        g_speechvalue = r.Number(4);
        ShowSettingsSlider({"SPEECH VALUE"}, 444, g_speechvalue, strprintf("%d", g_speechvalue));
    });
}

void ProcessPowerSdrModes(const CatReplyBuffers& b) {
    RunZz(b, zzcpbuf, ZZCP);
    RunZz(b, zzpabuf, ZZPA);
    RunZz(b, zznabuf, ZZNA);
    RunZz(b, zznbbuf, ZZNB);
    ZZMD(Zz(b[zzmdbuf]), !b[zzmdbuf].empty());
}

void PowerLossTick() {
    if (g_powerlosscount <= 0) return;
    // From 40, the fortieth call sends the command, once; the count then rests at 0 until ZZRV
    // reports '0' again. A good voltage reply in between sets it to 0 and nothing is sent.
    if (--g_powerlosscount == 0) {
        SendToRadio("PS1;", 4);
        WriteTrace("Lost Power Recovery");
    }
}
