// Reply sections of the filter, pass-band, contour and tuner state, and of the transmit status words
// (K4 metering, bar graph, transmit query). Every table row or divisor a reply selects is checked before
// use: a reply names rows and codes the radio chose, not ones this program knows to exist.
#include "radio/reply/filter_sections.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_number.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Zero-based K2 filter number of VFO B. SectionOMSub passes it to ProcessK2Bandwidth again after a
// mode change, because the same filter number has a different width in CW, RTTY and SSB.
int g_k2filterb = 0;
// One flag per value taken from a TS-990S or TS-890S reply: 0 and 1 low cut of main and sub, 2 and
// 3 high cut, 4 and 5 CW width, 6 the main CW shift. SectionSL and SectionSH set them even when
// the value did not change.
int g_ts990seen[7] = {};
// CW correction that SectionIS measures once and then adds to later K3 shift replies.
int g_cwfcorr = 0;
// One-shot request for that measurement; SectionIS clears it when it takes the reading.
int g_cwcalpending = 0;
// Offset worked out from the last FI reply. SectionFI compares against it, so a repeated reply
// sends nothing on.
int g_k3ifoffset = 0;
// The two levels are slider positions, not the values shown; SectionCO scales them differently for
// each radio group.
int g_contour = 0, g_yaesuapf = 0, g_contourlevel = 0, g_apffreq = 0;
int g_apfstate = 0;
int g_sweeplevel = 0;
int g_txpeak = 0;
char g_lastfireply[11] = {};
char g_lastisreply[11] = {};

namespace {

// Panel controls these sections set (the panel's own ids).
constexpr int IDC_PBT = 169;
constexpr int IDC_CONTOUR = 2702, IDC_APF = 2703;
constexpr int IDC_AUTO_TUNER = 564, IDC_TUNER_BYPASS = 566;

// A reply's text, zero-padded so that fixed offsets never read past it.
struct Text {
    // The copy takes b.len bytes without a check of its own, so the length must fit this array.
    // The zeros after the text are what ends it.
    char t[ReplyBuffer::kCapacity + 16] = {};
    int len = 0;
    explicit Text(const ReplyBuffer& b) : len(b.len) { std::memcpy(t, b.text, static_cast<size_t>(b.len)); }
    // Gives 0 past the end, so a reply that is too short matches no digit or letter a section
    // tests for.
    char At(int i) const { return i >= 0 && i < len ? t[i] : 0; }
    // The number in the field of `digits` characters at an offset (0: up to the end).
    int Num(int from, int digits = 0) const { return ReplyInt(t, len, from, digits); }
    // Stores at most ten characters; the eleventh stays zero as the terminator.
    void Keep(char (&dst)[11]) const {
        std::memset(dst, 0, sizeof dst);
        std::memcpy(dst, t, static_cast<size_t>(std::min(len, 10)));
    }
};

bool IsCw(char m) { return m == MODE_CW || m == MODE_CWR; }
bool IsSsb(char m) { return m == MODE_USB || m == MODE_LSB; }
bool IsData(char m) { return m == MODE_RTTY || m == MODE_RTTYR || m == MODE_RTTY2 || m == MODE_RTTY2R; }
bool Ts990() { return IsTs480Group() && g_kenwood70 == kenwood70::kTs990S; }
bool Ts890() { return IsTs480Group() && g_kenwood70 == kenwood70::kTs890S; }
// True when neither VFO is being swept. Sections that test sweepactive alone still run during a
// VFO B sweep.
bool NoSweep() { return !sweepactive && !g_sweepb; }
// While the program tunes, the radio's reports are ignored unless the program is set to follow the
// radio.
bool Taking() { return g_tuning == 0 || g_followradio; }
CSwlPanel* Panel() { return g_swlpanel; }

// The first active-table row from `from` to `last` whose width is not above w; `none` when there is none.
int RowByWidth(int w, int from, int last, int none) {
    // The caller's last row is often g_filtercount, so it is cut to the array's end here. The loop
    // also begins at row 1, as row 0 is no filter.
    last = std::min(last, kFilterTableRows - 1);
    for (int i = std::max(from, 1); i <= last; ++i)
        if (g_filtertable[i].width <= w) return i;
    return none;
}

// The first active-table row from `from` up to the row before the last whose code byte equals c.
int RowByCode(int c, int from) {
    // The last counted row is left out: with g_filtercount 10, rows 1 to 9 are searched. A result
    // of 0 means no match, and callers then leave the filter alone.
    const int last = std::min(g_filtercount - 1, kFilterTableRows - 1);
    for (int i = std::max(from, 1); i <= last; ++i)
        if ((g_filtertable[i].code & 0xff) == c) return i;
    return 0;
}

// Posts rather than sends, so the reply code goes on without waiting for the panel. g_panelfilter
// is set first, so it is current when the message is handled.
void PostFilterUpdate() {
    g_panelfilter = g_rxfilter;
    if (Panel() && Panel()->GetSafeHwnd()) Panel()->PostMessage(WM_COMMAND, ID_FILTER_UPDATE, 0);
}

// A filter the radio reports for VFO A.
void TakeFilter(int index) {
    // Row 0, rows past the table and the row already in use are dropped, so a radio that repeats
    // its filter does not cause a panel update each time.
    if (index < 1 || index > g_filtercount || index == g_rxfilter) return;
    WriteTrace(strprintf("set filter index %d", index));
    g_rxfilter = g_radiofilter = index;
    PostFilterUpdate();
}

// The VFO B counterpart of TakeFilter; it redraws the label directly instead of posting an update.
void TakeFilterB(int index) {
    if (index < 1 || index > g_filtercount || index == g_rxfilterb) return;
    g_rxfilterb = index;
    if (Panel()) Panel()->ShowFilterBLabel();
}

void SetButton(int id, int state) {
    if (Panel()) Panel()->ShowButtonState(id, state);
}

void SetPbtShown(int offset, bool on) {
    // The state is stored before the panel test, so pbtactive is right even when there is no panel
    // yet.
    pbtactive = on ? 1 : 0;
    if (!Panel()) return;
    Panel()->SetPbtOnValue(pbtactive);
    SetButton(IDC_PBT, pbtactive);
    Panel()->SetPbtValue(offset);
    Panel()->ShowPbt();
}

// The panel's PBT offset when PBT is on, else 0.
int PbtNow() { return pbtactive == 1 && Panel() ? Panel()->Pbt() : 0; }

constexpr int kApfSlider = 2700, kContourSlider = 2701;

// A Yaesu contour or audio-peak level: its slider and the value label under it.
void ShowYaesuLevel(int slider, int pos, int shown) {
    // pos moves the slider and shown goes into the label. They are separate because a slider step
    // stands for a different amount on each radio.
    CSwlPanel* p = Panel();
    if (!p) return;
    p->ShowSliderPos(slider, pos);
    if (slider == kApfSlider)
        p->ShowAudioPeakValue(shown);
    else
        p->ShowContourValue(shown);
}

void ShowMeterValue(int v, int kind) {
    if (Panel()) Panel()->ShowMeterValue(v, kind, 0);
}

}  // namespace

// Turns a zero-based K2 filter number into a row of the filter table. With four fixed filters the
// number gives the row directly; otherwise it selects a width from the list for the VFO's mode,
// and the width selects the row. The mode must therefore be stored before the call, and the call
// repeated when the mode changes. VFO 1 counts only when the second receiver is itself a K2.
void ProcessK2Bandwidth(int filter, int vfo) {
    if (!((vfo == 0 && g_k2 == model::kK2) || (vfo == 1 && g_rx2type == rx2type::kSecondK2))) return;
    if (filter < 0 || filter > 3) return;  // the K2 has filters 1 to 4
    // Filter 2 here becomes row 3. VFO B is left alone in this setup.
    if (g_k2fourfilters) {
        if (vfo == 1) return;
        // The reply names filter 1 to 4 less one; the table's rows 1 to 4 are those filters (row 0 is none).
        g_rxfilter = g_radiofilter = filter + 1;
        PostFilterUpdate();
        return;
    }
    const char m = vfo ? g_modeb : g_mode;
    const int* widths = IsCw(m) ? g_k2cwfl : (IsData(m) ? g_k2rttyfl : g_k2ssbfl);
    const int w = widths[filter];
    WriteTrace(strprintf("K2bw %d, mode %d, k2fil %d, vfo %d", w, m, filter, vfo));
    const FilterTableRef main = FilterTable(FilterTableId::Main);
    // The first of rows 1 to 34 that is no wider than w wins, searched in the Main table rather
    // than the active one. Row 34 is the fallback when every row checked is wider.
    int row = 34;
    for (int i = 1; i <= 34 && i <= main.count; ++i)
        if (main.rows[i].width <= w) {
            row = i;
            break;
        }
    // The name is measured within its array, since it may fill the field with no terminating zero.
    const std::string name(main.rows[row].name, strnlen(main.rows[row].name, sizeof main.rows[row].name));
    if (vfo == 0) {
        g_rxfilter = g_radiofilter = row;
        WriteTrace(strprintf("m_FilterNumber %d, width %s", row, name.c_str()));
        PostFilterUpdate();
        return;
    }
    g_rxfilterb = g_radiofilterb = row;
    if (Panel()) Panel()->ShowFilterBLabel();
}

// Turns the K3's reported IF centre into an offset for the outside links. The raw reply is kept
// first, before the test for a listener, so g_lastfireply is current even when nobody uses the
// offset.
void SectionFI(const ReplyBuffer& b) {
    const Text r(b);
    // A semicolon straight after the two letters means the reply carries no value.
    if (r.At(2) == ';') return;
    r.Keep(g_lastfireply);
    if (!(!g_smeterfile.empty() || g_trxpan) || !IsK3Group()) return;
    const int v = r.Num(2, 4);
    // Example in CW with g_bfo 600 and a main offset of 0: a reply of 5100 gives 100, less 600 is
    // -500, and the sign change makes it 500, sent as "ZZIO+00500;". CW reverse adds the BFO
    // instead.
    int o = v + g_directiqmainoffset - 5000;
    if (g_mode == MODE_CW) o -= g_bfo;
    if (g_mode == MODE_CWR) o += g_bfo;
    o = -o;
    WriteTrace(strprintf("K3 offset %d", o));
    if (o == g_k3ifoffset) return;
    g_k3ifoffset = o;
    if (!g_smeterfile.empty()) {
        // The limit of 99999 keeps the number to five digits, so the command's length stays fixed.
        const std::string t = strprintf("ZZIO%c%05d;", o < 0 ? '-' : '+', std::min(std::abs(o), 99999));
        SendToTHPActual(t.data(), static_cast<int>(t.size()));
    }
    // The pan display gets the reported value with its own offset, without the BFO shift or sign
    // change used above.
    if (g_trxpan) SetPanValue("FI", strprintf("%d", v + g_trxpanmainoffset + 8210000));
    g_lastpubfilter = 5000;
    PublishFilterState();
}

// Takes one contour or audio-peak parameter, chosen by n. The FT-991 group uses four numbers, with
// on/off and level apart; the FT-3000 and FT-1200 use three, with both on/off states in number 0.
// Values are stored even when there is no panel.
void SectionCO(int n, const ReplyBuffer& b) {
    if (!g_yaesu) return;
    const Text r(b);
    CSwlPanel* p = Panel();
    if (g_yaesu20 == yaesu20::kFt991Group) {
        if (n == 0 && (r.At(7) == '0' || r.At(7) == '1')) {
            g_contour = r.At(7) - '0';
            if (p) p->SetContourOnValue(g_contour);
            SetButton(IDC_CONTOUR, g_contour);
        } else if (n == 1) {
            // The reply is ten times the slider position: 1500 is stored as 150 and shown as 1500,
            // and 1505 also becomes 150.
            g_contourlevel = r.Num(4, 4) / 10;
            if (p) p->SetContourValue(g_contourlevel);
            ShowYaesuLevel(kContourSlider, g_contourlevel, g_contourlevel * 10);
        } else if (n == 2 && (r.At(7) == '0' || r.At(7) == '1')) {
            g_yaesuapf = r.At(7) - '0';
            if (p) p->SetAudioPeakOnValue(g_yaesuapf);
            SetButton(IDC_APF, g_yaesuapf);
        } else if (n == 3) {
            // Position 25 is the middle: 25 * 10 - 250 shows 0, and position 0 shows -250.
            g_apffreq = r.Num(4, 4);
            if (p) p->SetAudioPeakValue(g_apffreq);
            ShowYaesuLevel(kApfSlider, g_apffreq, g_apffreq * 10 - 250);
        }
    } else if (g_yaesu20 == yaesu20::kFt3000 || g_yaesu20 == yaesu20::kFt1200) {
        if (n == 0) {
            // One character carries both states, so contour and audio peak cannot both be on here.
            // Another character leaves both as they were.
            const char c = r.At(5);
            if (c != '0' && c != '1' && c != '2') return;
            g_contour = c == '1';
            g_yaesuapf = c == '2';
            if (p) {
                p->SetContourOnValue(g_contour);
                p->SetAudioPeakOnValue(g_yaesuapf);
            }
            SetButton(IDC_CONTOUR, g_contour);
            SetButton(IDC_APF, g_yaesuapf);
        } else if (n == 1) {
            g_contourlevel = r.Num(4, 4);
            if (p) p->SetContourValue(g_contourlevel);
            ShowYaesuLevel(kContourSlider, g_contourlevel, g_contourlevel * 100);
        } else if (n == 2) {
            // The step is 25 on the FT-3000 and 10 on the FT-1200, so position 10 shows 0 on the
            // first and -150 on the second.
            g_apffreq = r.Num(4, 4);
            if (p) p->SetAudioPeakValue(g_apffreq);
            ShowYaesuLevel(kApfSlider, g_apffreq,
                           g_apffreq * (g_yaesu20 == yaesu20::kFt3000 ? 25 : 10) - 250);
        }
    }
}

void SectionOM(const ReplyBuffer& b) {
    if (sweepactive) return;
    const Text r(b);
    WriteTrace("Processing ombuf");
    const char m = k2convmode(r.At(3));
    WriteTrace("Processing main ombuf");
    // 0 means the mode character was not recognised; the current mode then stays.
    if (m == 0 || m == g_mode) return;
    WriteTrace("main ombuf mode change");
    // The mode goes first, because ProcessK2Bandwidth chooses its width list by g_mode.
    ApplyReportedMode(m, false);
    ProcessK2Bandwidth(g_k2filter, 0);
}

void SectionOMSub(const ReplyBuffer& b) {
    if (sweepactive) return;
    const Text r(b);
    const char m = k2convmode(r.At(3));
    WriteTrace("Processing subombuf");
    if (m == 0 || m == g_modeb) return;
    WriteTrace("sub ombuf mode changed");
    WriteTrace("accept new VFO B mode");
    // Must be set before ProcessK2Bandwidth below, which reads g_modeb to choose the width list
    // for VFO B.
    g_modeb = m;
    g_lastmodeb = m;
    if (Panel()) {
        Panel()->SetModeBValue(m);
        Panel()->ShowModeBLabel(m);
    }
    ProcessK2Bandwidth(g_k2filterb, 1);
}

// Takes a new VFO B mode and brings in the AGC, filter and step set for that kind of mode. SSB,
// CW, AM and FM have their own settings; the remaining modes share the RTTY ones.
void SectionMDSub(const ReplyBuffer& b) {
    if (!Taking()) return;
    const Text r(b);
    const char m = k2convmode(r.At(3));
    // Leaving on an unchanged mode also protects the filter and step now in use, which would
    // otherwise return to the presets with each reply.
    if (m == 0 || m == g_modeb) return;
    g_modeb = m;
    CSwlPanel* p = Panel();
    if (p) {
        p->SetModeBValue(m);
        p->ShowModeBLabel(m);
    }
    int agc, preset, step;
    if (IsSsb(m))
        agc = g_ssbagc, preset = g_ssbfilterposition, step = g_ssbstep;
    else if (IsCw(m))
        agc = g_cwagc, preset = g_cwfilterposition, step = g_cwstep;
    else if (m == MODE_AM)
        agc = g_amagc, preset = g_amfilterposition, step = g_amstep;
    else if (m == MODE_FM)
        agc = g_fmagc, preset = 0, step = g_fmstep;
    else
        agc = g_rttyagc, preset = g_rttyfilterposition, step = g_rttystep;
    // The settings hold the AGC as a number (0: leave it); the VFO B AGC is its character, as the panel's
    // VFO B mode menu stores it.
    if (agc > 0) g_agcmodeb = static_cast<char>('0' + agc);
    // FM has preset 0, which keeps the present filter. A preset is also ignored when its filter
    // lies outside the active table.
    if (preset && p) {
        const int f = p->GetFilterPresetFilter(preset);
        if (f >= 1 && f <= g_filtercount) g_rxfilterb = f;
    }
    g_stepb = step;
    if (p) {
        p->ShowFilterBLabel();
        p->ShowStepB();
    }
}

void SectionMDCuts() {
    if (!model::IsSemicolonButK2(g_k2) || !Panel()) return;
    Panel()->ShowLoCut(g_locut);
    Panel()->ShowHiCut(g_hicut);
}

// Handles a filter width in two separate blocks. The first serves the K2 and radios outside the K3
// group, where the number may be a filter, a slope, a code or a width. The second serves the K3,
// K4 and network radios, and may answer with the program's own width instead of taking the
// radio's.
void SectionFW(const ReplyBuffer& b) {
    const Text r(b);
    if (!sweepactive && Taking() && !Ts990() && !slicemode::IsNetwork(g_slicemode) && !g_k4) {
        WriteTrace("fwbuf 1");
        if (g_k2 == model::kK2) {
            // '3' gives filter 2. A reply too short to hold this character gives a negative number
            // and fails the range test.
            const int f = r.At(6) - '1';
            if (f >= 0 && f <= 3 && f != g_k2filter) {
                g_k2filter = f;
                ProcessK2Bandwidth(f, 0);
            }
        } else if (!IsK3Group()) {
            int v = r.Num(2, 4);
            // On the TS-870S in SSB and AM this reply holds a low cut, which is looked up in the
            // slope table and stored as its position there. In other modes it is a width in tens
            // of hertz.
            if (g_k2 == model::kTs870S) {
                if (IsSsb(g_mode)) {
                    const SlopeTable t = Ts870LowCutSsb();
                    for (int i = 0; i < t.count; ++i)
                        if (t.values[i] == v) {
                            g_locut = i;
                            if (Panel()) Panel()->ShowLoCut(i);
                            break;
                        }
                    return;
                }
                if (g_mode == MODE_AM) {
                    const SlopeTable t = Ts870LowCutAm();
                    for (int i = 0; i < 4 && i < t.count; ++i)
                        if (t.values[i] == v) {
                            g_locut = i;
                            if (Panel()) Panel()->ShowLoCut(i);
                            break;
                        }
                    return;
                }
                v *= 10;
            }
            // Outside AM and FM, 0, 1 and 2 are codes with fixed rows, and 0 and 1 swap meaning
            // between radio groups: 0 is row 2 on the TS-480 group and Yaesu, row 4 elsewhere.
            // Larger numbers are widths.
            int index;
            if (g_mode == MODE_AM || g_mode == MODE_FM)
                index = v <= 2 ? 1 : RowByWidth(v, 1, g_filtercount, 1);
            else if (v == 0)
                index = (IsTs480Group() || IsYaesuGroup()) ? 2 : 4;
            else if (v == 1)
                index = (IsTs480Group() || IsYaesuGroup()) ? 4 : 2;
            else if (v == 2)
                index = 5;
            else
                index = RowByWidth(v, 1, g_filtercount, 1);
            TakeFilter(index);
        }
    }
    if (!sweepactive &&
        (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4 || slicemode::IsNetwork(g_slicemode))) {
        WriteTrace("fwbuf 2");
        // A network radio's width comes in hertz, five digits; the K3's and K4's in tens of hertz, four.
        int w = r.Num(2, slicemode::IsNetwork(g_slicemode) ? 5 : 4);
        // A K3 reply of 0270 becomes 2700, the same unit as a network radio's 02700.
        if (!slicemode::IsNetwork(g_slicemode)) w *= 10;
        const int index = w >= 1 ? RowByWidth(w, 1, g_filtercount, 0) : 0;
        WriteTrace(strprintf("fwbuf index %d", index));
        if (!slicemode::IsNetwork(g_slicemode)) {
            // Counts down one per reply and stops at 0; SectionFWSub lowers the same counter. It
            // goes down before the test below, so a count of 1 reaches 0 and this reply is taken,
            // while a count of 2 leaves 1 and the program's width is sent back.
            chcount[3] = static_cast<signed char>(std::max(chcount[3] - 1, 0));
            WriteTrace(strprintf("chcount3 %d", chcount[3]));
        }
        // A width with no matching row, or the row already in use, needs neither an update nor an
        // answer, but it has been counted above.
        if (index == 0 || index == g_rxfilter) return;
        if (chcount[3] == 0 || g_followradio || slicemode::IsNetwork(g_slicemode)) {
            WriteTrace("FWBUF with chcount3 zero");
            g_rxfilter = index;
            if (Panel()) {
                Panel()->SetFilterIndex(index);
                Panel()->HighlightFilterPreset(index);
            }
        } else {
            WriteTrace("FWBUF with chcount3 non-zero");
            // The width goes back in tens of hertz: 2700 is sent as "FW0270;". The limit keeps the
            // number to four digits.
            const std::string t =
                strprintf("FW%04d;", std::clamp(ActiveFilterWidth(g_rxfilter) / 10, 0, 9999));
            SendToRadio(t.data(), static_cast<int>(t.size()));
        }
    }
}

// The VFO B form of the K3 branch in SectionFW. The number starts one character later because of
// the "$" in the command.
void SectionFWSub(const ReplyBuffer& b) {
    if (g_k2 != model::kK3DualOrK4 || sweepactive) return;
    const Text r(b);
    const int w = r.Num(3, 4) * 10;
    const int index = w >= 1 ? RowByWidth(w, 1, g_filtercount, 0) : 0;
    chcount[3] = static_cast<signed char>(std::max(chcount[3] - 1, 0));
    WriteTrace(strprintf("sub chcount3 %d", chcount[3]));
    if (index == 0 || index == g_rxfilterb) return;
    if (chcount[3] == 0 || g_followradio) {
        WriteTrace("SUBFWBUF with chcount3 zero");
        g_rxfilterb = index;
        if (Panel()) Panel()->ShowFilterBLabel();
    } else {
        WriteTrace("SUBFWBUF with chcount3 non-zero");
        const std::string t = strprintf("FW$%04d;", std::clamp(ActiveFilterWidth(g_rxfilterb) / 10, 0, 9999));
        SendToRadio(t.data(), static_cast<int>(t.size()));
    }
}

// Finds the row for a pair of filter codes, one for each filter stage. A 2 or 3 in the second
// field decides alone; otherwise the larger code selects the row, from a list that depends on
// which field holds it.
void SectionFL(const ReplyBuffer& b) {
    if (sweepactive || g_tuning != 0 || Ts990() || Ts890()) return;
    const Text r(b);
    const int a = r.Num(2, 3), c = r.Num(5, 3);
    int index = 0;
    // Example for the three lists: fields 7 and 5 give row 4, 5 and 7 give row 5, and 7 and 7 give
    // row 6. A pair not listed gives 0 and changes nothing.
    auto pick = [](int v, std::initializer_list<std::pair<int, int>> rows) {
        for (auto [k, i] : rows)
            if (k == v) return i;
        return 0;
    };
    if (c == 2)
        index = 1;
    else if (c == 3)
        index = 2;
    else if (c < a)
        index = pick(a, {{5, 3}, {7, 4}, {8, 7}, {9, 8}, {10, 11}});
    else if (c > a)
        index = pick(c, {{5, 3}, {7, 5}, {9, 9}, {10, 12}});
    else
        index = pick(c, {{5, 3}, {7, 6}, {9, 10}, {10, 13}});
    if (index) TakeFilter(index);
}

void SectionSHSub(const ReplyBuffer& b) {
    if (!NoSweep()) return;
    const Text r(b);
    int c = r.Num(3, 2);
    WriteTrace(strprintf("subshbuf fil %d", c));
    // Codes outside 1 to 25 are moved to the nearest end, so 0 is treated as 1.
    c = std::clamp(c, 1, 25);
    int index;
    // Outside SSB, codes 13 and up have fixed rows (14 gives row 16) and lower ones are searched
    // from row 19. In SSB the search starts at row 1, and codes below 6 count as 6.
    if (!IsSsb(g_modeb)) {
        if (c >= 16)
            index = 13;
        else if (c == 15)
            index = 15;
        else if (c == 14)
            index = 16;
        else if (c == 13)
            index = 18;
        else
            index = RowByCode(c, 19);
    } else {
        index = RowByCode(std::max(c, 6), 1);
    }
    if (index == 0 || index == g_rxfilterb) return;
    WriteTrace(strprintf("subshbuf OppFilter %d", index));
    TakeFilterB(index);
}

// The same reply means different things by radio: a filter code on Yaesu, a high cut on most
// others, and on the TS-990S and TS-890S a shift in CW but a high cut in SSB and data modes. Each
// family is dealt with and returns before the next, so the order of the branches matters.
void SectionSH(const ReplyBuffer& b) {
    if (!NoSweep()) return;
    const Text r(b);
    if (g_yaesu == yaesu::kFt450) {
        const int c = r.Num(3, 2);
        // Codes 0, 16 and 31 select rows 3, 2 and 1; another code keeps this starting value of 2.
        int index = 2;
        if (c == 0) index = 3;
        if (c == 16) index = 2;
        if (c == 31) index = 1;
        if (index != g_rxfilter && index <= g_filtercount) {
            WriteTrace(strprintf("shbuf g_fn %d", index));
            g_rxfilter = g_radiofilter = index;
            PostFilterUpdate();
        }
        return;
    }
    if (Ts990() || Ts890()) {
        const bool main = r.At(2) == '0';
        const char m = main ? g_mode : g_modeb;
        const int v = r.Num(3, 3);
        if (main && IsCw(m)) {
            g_ts990seen[6] = 1;
            // The codes are centred away from zero: 16 on the TS-990S and 80 on the TS-890S both
            // give a shift of 0. A shift of 0 with PBT off equals PbtNow(), so it does not switch
            // PBT on.
            const int s = v * (Ts990() ? 50 : 10) - 800;
            if (s != PbtNow()) SetPbtShown(s, pbtactive || s != 0);
        }
        if (IsSsb(m) || IsData(m)) {
            if (main) {
                g_ts990seen[2] = 1;
                g_hicut = v;
                if (Panel()) Panel()->ShowHiCut(v);
            } else if (!Ts890()) {
                g_ts990seen[3] = 1;
                g_hicutb = v;
                if (Panel()) Panel()->ShowHiCutB(v);
            }
        }
        return;
    }
    if (!g_yaesu) {
        const int v = r.Num(2, 3);
        if (v != g_hicut) {
            g_hicut = v;
            WriteTrace(strprintf("hicut %d", v));
            if (Panel()) Panel()->ShowHiCut(v);
        }
        return;
    }
    // Only the main receiver's width is taken here. On the FT-2000 and FT-2000D, rows from 22 up
    // in CW are also kept as the program has them.
    if (r.At(2) == '1' ||
        ((g_yaesu == yaesu::kFt2000 || g_yaesu == yaesu::kFt2000D) && IsCw(g_mode) && g_rxfilter >= 22)) {
        WriteTrace("Yaesu skip shbuf");
        return;
    }
    const bool wide = g_ftdx10 || g_ftdx101 || g_ft891;
    // The FTDX10, FTDX101 and FT-891 have one more character before the code, so it is read from 4
    // instead of 3.
    int c = r.Num(wide ? 4 : 3, 2);
    WriteTrace(strprintf("shbuf fil %d", c));
    int index = 0;
    if (g_yaesu20 == yaesu20::kFt991Group || g_ftdx101) {
        YaesuWidthTable t;
        if (IsSsb(g_mode)) {
            t = YaesuSsbWidths();
            WriteTrace("width ssb");
        } else {
            t = (g_ftdx10 || g_ftdx101) ? YaesuCwWidthsFtdx10() : YaesuCwWidthsFt991();
            WriteTrace("width cw");
        }
        // 0 stands for a code that the width table does not list, and the filter then stays.
        int w = 0;
        for (int i = 0; i < t.count; ++i)
            if (t.rows[i].code == c) {
                w = t.rows[i].width;
                break;
            }
        WriteTrace(strprintf("shbuf width %d", w));
        if (w == 0) return;
        // Searches upward from the last row for one at least w wide. With rows of 2700, 2400 and
        // 1800, a width of 2000 passes over 1800 and takes the 2400 row.
        for (int i = std::min(g_filtercount, kFilterTableRows - 1); i >= 1; --i)
            if (g_filtertable[i].width >= w) {
                index = i;
                break;
            }
    } else {
        c = std::clamp(c, 1, 25);
        if (g_mode == MODE_AM || g_mode == MODE_FM) {
            // Row 0 fails the range test at the end, so AM and FM keep their filter.
            index = 0;
        } else if (IsSsb(g_mode)) {
            c = std::max(c, 6);
            index = c == 9 ? 18 : RowByCode(c, 1);
        } else if (c >= 16) {
            index = 15;
        } else if (c == 15) {
            index = 18;
        } else if (c == 14) {
            index = 19;
        } else if (c == 13) {
            index = 21;
        } else {
            index = RowByCode(c, 22);
        }
    }
    // The fixed rows above, such as 15 or 21, may lie past a shorter active table, so the row is
    // checked here before use.
    if (index >= 1 && index <= g_filtercount && index != g_rxfilter) {
        WriteTrace(strprintf("shbuf g_fn %d", index));
        g_rxfilter = g_radiofilter = index;
        PostFilterUpdate();
    }
}

// Takes a low cut on most radios. The TS-990S and TS-890S name the receiver first, which moves the
// number one place on, and in CW the number is a width code that selects a filter row.
void SectionSL(const ReplyBuffer& b) {
    const Text r(b);
    if (!Ts990() && !Ts890()) {
        const int v = r.Num(2, 3);
        if (v != g_locut) {
            g_locut = v;
            if (Panel()) Panel()->ShowLoCut(v);
        }
        return;
    }
    if (sweepactive) return;
    const bool main = r.At(2) == '0';
    // The TS-890S has its sub reply ignored here, as SectionSH does for the high cut.
    if (!main && Ts890()) return;
    const char m = main ? g_mode : g_modeb;
    const int v = r.Num(3, 3);
    if (IsCw(m)) {
        const int index = RowByCode(v, 1);
        if (index) {
            if (main) {
                g_ts990seen[4] = 1;
                if (index != g_rxfilter) {
                    g_rxfilter = g_radiofilter = index;
                    PostFilterUpdate();
                }
            } else {
                g_ts990seen[5] = 1;
                TakeFilterB(index);
            }
            return;
        }
    } else if (!IsSsb(m) && !IsData(m)) {
        return;  // AM and FM have no low cut here
    }
    if (main) {
        g_ts990seen[0] = 1;
        g_locut = v;
        if (Panel()) Panel()->ShowLoCut(v);
    } else {
        g_ts990seen[1] = 1;
        g_locutb = v;
        if (Panel()) Panel()->ShowLoCutB(v);
    }
}

// Turns the reported IF shift into the panel's PBT offset. The K4 in CW has its own path; other
// radios share the later code, which finds the number, removes the radio's centre and applies the
// sign.
void SectionIS(const ReplyBuffer& b) {
    const Text r(b);
    if (g_k4 && IsCw(g_mode)) {
        const int c = r.Num(2, 4) * 10;
        const int h = ActiveFilterWidth(g_rxfilter) / 2;
        // The passband centre that counts as no shift is the BFO, or half the width if that is
        // larger. With g_bfo 600 and a width of 400, a reply of 0065 is 650 and gives an offset of
        // 50; offsets of up to 10 either way count as 0 and switch PBT off.
        const int z = std::max(g_bfo, h);
        int d = c - z;
        WriteTrace(strprintf("isbuf center %d, Bfo %d, halfw %d, zerocenter %d, diff %d", c, g_bfo, h, z, d));
        if (std::abs(d) > 10) {
            SetPbtShown(d, true);
        } else {
            d = 0;
            SetPbtShown(0, false);
        }
        return;
    }
    const bool k3 = IsK3Group() && !g_k4;
    // Has to come before the Taking() test, which may drop replies during tuning, the very time
    // this measurement is made.
    if (k3 && IsCw(g_mode) && g_tuning != 0 && g_cwcalpending) {
        g_cwcalpending = 0;
        int v = r.Num(3, 4);
        if (r.At(2) == '-') v = -v;
        // With PBT off, g_bfo 600 and a reply of 550, the correction is 50. A later 550 then gives
        // 550 + 50 - 600 = 0.
        g_cwfcorr = (pbtactive == 1 ? PbtNow() + g_bfo : g_bfo) - v;
        WriteTrace(strprintf("2 m_PbtFreq %d, g_cwfcorr %d", PbtNow(), g_cwfcorr));
    }
    if (g_k4 || !Taking()) return;
    r.Keep(g_lastisreply);
    // Where the digits start; the sign is the character just before them, which signat below
    // follows.
    int at = g_yaesu ? 4 : 3;
    if (g_ftdx10) at = 5;
    int v = r.Num(at, 4);
    if (g_k2 == model::kTs870S) {
        // In SSB and AM the TS-870S reports a high cut here, stored as its position in the table.
        // In other modes the empty table lets the reply go on as a shift.
        SlopeTable t =
            IsSsb(g_mode) ? Ts870HighCutSsb() : (g_mode == MODE_AM ? Ts870HighCutAm() : SlopeTable{});
        if (t.values) {
            for (int i = 0; i < t.count; ++i)
                if (t.values[i] == v) {
                    g_hicut = i;
                    if (Panel()) Panel()->ShowHiCut(i);
                    break;
                }
            return;
        }
    }
    // Outside CW the K3's centre is 1500, so 1600 becomes an offset of 100.
    if (k3) v = IsCw(g_mode) ? v + g_cwfcorr - g_bfo : v - 1500;
    // A K3 value that fell below its centre is already negative, and applying a sign again would
    // turn it round.
    if (v >= 0) {
        const int signat = !g_yaesu ? 2 : (g_ftdx10 ? 4 : 3);
        if (r.At(signat) == '-') v = -v;
    }
    // Kept before the BFO is taken off for the TS-870S and TS-2000, so it can differ from the
    // offset shown.
    g_lastpbt = v;
    if (g_k2 == model::kTs870S || g_k2 == model::kTs2000) v -= g_bfo;
    if (v != 0) SetPbtShown(v, true);
}

void SectionAP(const ReplyBuffer& b) {
    const Text r(b);
    if (r.At(2) == '0')
        g_apfstate = 0;
    else if (r.At(3) == '0')
        g_apfstate = 1;
    else if (r.At(3) == '1')
        g_apfstate = 2;
    if (Panel()) Panel()->ShowApFilter();
}

// Reads the K4's transmit meters. A reply that arrives while receiving just clears the held peak.
void SectionTM(const ReplyBuffer& b) {
    if (!g_k4) return;
    if (!g_radiotx) {
        g_txpeak = 0;
        return;
    }
    const Text r(b);
    int s = r.Num(11, 3) * 10;
    const int p = r.Num(8, 3);
    // Without power the SWR reading means nothing, so it is set to 0 and g_swr keeps its last real
    // value.
    if (p == 0) s = 0;
    if (s != 0) g_swr = s;
    if (g_kwmetersetting == 1 && s != 0) ShowMeterValue(g_swr, 3);
    if (g_kwmetersetting == 2) ShowMeterValue(p, 1);
}

void SectionBG(const ReplyBuffer& b) {
    const Text r(b);
    if (!((IsK3Group() || g_k2 == model::kK2) && g_transmitting && (r.At(4) == 'T' || g_k2 == model::kK2)))
        return;
    int v = r.Num(2, 2);
    // Readings above 12 are brought back by 12, so 15 counts as 3. The result is 30 on the meter,
    // or 3 when g_watts is below 13.
    if (v > 12) v -= 12;
    v *= 10;
    WriteTrace(strprintf("val %d, g_watts %d", v, g_watts));
    if (g_watts < 13) v /= 10;
    // An amplifier or a wattmeter that measures the power itself keeps the meter.
    const bool ampPower = g_amp_power && (g_amp_type == 1 || (g_amp_type == 2 && g_a87oper));
    if (ampPower || g_wattmeter == 1 || g_wattmeter == 2 || g_wavenode) return;
    ShowMeterValue(v, 1);
}

void SectionTQ(const ReplyBuffer& b) {
    const Text r(b);
    if (r.At(2) == '1')
        transmit_adj();
    else
        ShowReceiveState();
}

void SectionAT(const ReplyBuffer& b) {
    const Text r(b);
    // Acts only on a K4 reply of '0', which clears the tuner type and hides both tuner buttons.
    // Type 4 is kept, as in SectionAC.
    if (!g_k4 || r.At(2) != '0' || g_internaltuner == 4) return;
    g_internaltuner = 0;
    if (Panel())
        for (int id : {IDC_AUTO_TUNER, IDC_TUNER_BYPASS}) Panel()->ShowControl(id, false);
}

void SectionAC(const ReplyBuffer& b) {
    if (g_internaltuner == 4) return;
    const Text r(b);
    if (g_yaesu) {
        // '2' leaves the button as it is. Otherwise the bypass button shows the opposite of the
        // reply: '1' turns it off.
        if (r.At(4) == '2') return;
        SetButton(IDC_TUNER_BYPASS, r.At(4) == '1' ? 0 : 1);
        return;
    }
    if (r.At(4) != '0') return;
    // Bypass is lit only when neither character is '1'; a single '1' is enough to turn it off.
    SetButton(IDC_TUNER_BYPASS, (r.At(2) == '1' || r.At(3) == '1') ? 0 : 1);
}
