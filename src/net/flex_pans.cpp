// The radio's panadapters: one table entry per pan number, the display commands, and keeping the pans on
// the preset segments of "f6kpan.txt" (the slice's own pan, a second pan of the same band, the pans the
// operator configured, and the monitor pans of a two-station set-up).
#include <cmath>
#include <cstring>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/strprintf.h"
#include "platform/wnd.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

// Entry k describes the pan whose id ends in digit k. Its low value doubles as the mark of the
// preset segment shown: callers compare it with a row's low edge and send nothing when they match,
// so setting it to 0 makes the next comparison move the pan again.
F6KPan f6kpantbl[kPanCount];
int g_firstpancheck = 1;
int g_bandzoom = 0;
int g_segmentzoom = 0;
int g_wrtcmyband = 80;
int g_wrtcmypan = 10;
// Indexes 0 to 4 into the band arrays of MonitorPartnerBands, not metres, in the order of the
// monitor pans. The three equal zeros at the start are no valid set; the duplicate test there
// copes with them.
int g_monbandsaved[3] = {};
int g_partnerbandnumber = 0;
int g_lastmonpreamp = -100;
int g_monpreampsends = 0;
// The command number of the last antenna change of pans 0 to 2. The value 10000 marks a free slot,
// since ParseReply only matches numbers from 1 to 999.
int g_monpanantseq[3] = {10000, 10000, 10000};

namespace {

// The pan number of a pan id ("0x4000000k"): its tenth character; -1 when there is none.
int PanNumber(const char* panid) {
    // The length test comes first because the tenth character is read next. It also turns the
    // eight-character "ffffffff" of a slice without a pan into -1.
    if (std::strlen(panid) < 10) return -1;
    const char c = panid[9];
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// Radios with monitor-pan antennas show the monitor antenna's name on the panel.
void ShowMonitorAntennaCaption(int ant) {
    if ((g_f6kmodel == 6600 || g_f6kmodel == 6700) && g_swlpanel)
        g_swlpanel->ShowMonitorAntenna(FlexRxAntDisplayName(ant));
}

void ArmPanCheck(unsigned ms) {
    if (g_mainwin) g_mainwin->SetTimer(TIMER_PAN_CHECK, ms);
}

// Pan k shows preset segment r from now on.
void MovePan(int k, const FreqRange& r, const char* marker) {
    // The table is updated at once, without waiting for the radio's reply, so that a repeated call
    // for the same segment is recognised by its low edge and sends no second pair of commands.
    const double centre = (r.low + r.high) / 2;
    SetF6000Persistence(0);
    SetF6000DisplayCenter(centre, f6kpantbl[k].panid);
    SetF6000DisplayWidth(r.high - r.low, f6kpantbl[k].panid);
    f6kpantbl[k].low = r.low;
    f6kpantbl[k].high = r.high;
    f6kpantbl[k].band = FreqToBand(centre);
    WriteTrace(marker);
    ArmPanCheck(2000);
}

// Edges are in MHz and the band is in metres.
struct BandEdge {
    int band;
    double low, high;
};
constexpr BandEdge kContestBands[] = {{160, 1.8, 2.0},   {80, 3.5, 4.0},    {40, 7.0, 7.3},
                                      {20, 14.0, 14.35}, {15, 21.0, 21.45}, {10, 28.0, 29.7}};

// First preset row whose centre lies inside [low, high], skipping row skip; -1 when none.
int RowCentredIn(double low, double high, int skip) {
    // Bounded by the array size as well as by the count, so a count larger than the array cannot
    // read past its end.
    for (int r = 0; r < g_panpresetcount && r < kPanPresetMax; ++r) {
        if (r == skip) continue;
        // The centre decides, not the edges: a row from 14.0 to 14.1 has its centre at 14.05 and
        // so belongs to the 20 metre band, even if a row reaches a little over a band edge.
        const double c = (g_panpresets[r].low + g_panpresets[r].high) / 2;
        if (c >= low && c <= high) return r;
    }
    return -1;
}

}  // namespace

void ResetPanTable() {
    for (int i = 0; i < kPanCount; ++i) {
        f6kpantbl[i] = F6KPan{};
        // std::string::copy writes no terminating zero. The id ends properly because the entry has
        // just been reset and the last byte of the field is left out of the copy.
        const std::string id = strprintf("0x4000000%d", i);
        id.copy(f6kpantbl[i].panid, sizeof f6kpantbl[i].panid - 1);
    }
}

// The trace is written even when the command is not sent; a null or empty pan id stops only the
// command. The frequency goes out with six decimals, so 14.05 becomes 14.050000.
void SetF6000DisplayCenter(double mhz, const char* panid) {
    WriteTrace(strprintf("SetF6000Display center %08f", mhz));
    if (panid == nullptr || !*panid) return;
    SendFlexCommand(strprintf("display pan set %s center=%08f", panid, mhz));
}

void SetF6000DisplayWidth(double mhz, const char* panid) {
    WriteTrace(strprintf("SetF6000Display width %08f", mhz));
    if (panid == nullptr || !*panid) return;
    SendFlexCommand(strprintf("display pan set %s bandwidth=%08f", panid, mhz));
}

// Returns the command number, which CheckMonitorPanAnts keeps so that ParseReply can recognise a
// refusal. It returns 0 when the pan id is missing or the antenna has no name, and ParseReply
// never matches 0.
int SetF6000PanAnt(const char* panid, int ant) {
    WriteTrace(strprintf("SetF6000PanAnt %d, pan id %s", ant, panid ? panid : ""));
    const char* name = FlexRxAntName(ant);
    if (panid == nullptr || !*panid || name == nullptr) return 0;
    SendFlexCommand(strprintf("display pan set %s%s%s", panid, " rxant=", name));
    ShowMonitorAntennaCaption(ant);
    // Read straight after the send: another command sent in between would leave a different number
    // here.
    return g_flexseq;
}

void SetF6000Preamp(const char* panid, int step) {
    WriteTrace(
        strprintf("SetF6000Preamp %d, panid %s, bandpower %d", step, panid ? panid : "", g_rememberband));
    if (!g_rememberband || panid == nullptr || !*panid) return;
    // Wide arithmetic: the step may come from a hand-edited setting.
    const long long gain = static_cast<long long>(step) * (g_f6kmodel == 6400 || g_f6kmodel == 6600 ? 8 : 10);
    // One step is 8 on the models 6400 and 6600 and 10 on the others, so step 2 gives 16.0 or
    // 20.0. ParseCommon divides a reported gain by the same factors, so both places must change
    // together.
    SendFlexCommand(strprintf("display pan set %s rfgain=%lld.0", panid, gain));
}

namespace {
// The form is used as the format string, so it must hold one %s for the pan id followed by one %d
// for the value.
void PanValue(const char* name, const char* form, const char* panid, int value) {
    WriteTrace(strprintf("%s %d, panid %s", name, value, panid ? panid : ""));
    if (panid == nullptr || !*panid) return;
    SendFlexCommand(strprintf(form, panid, value));
}
}  // namespace

void SetF6000Average(const char* panid, int v) {
    PanValue("SetF6000Average", "display pan set %s average=%d.0", panid, v);
}
void SetF6000FPS(const char* panid, int v) {
    PanValue("SetF6000FPS", "display pan set %s fps=%d.0", panid, v);
}
void SetF6000Gain(const char* panid, int v) {
    PanValue("SetF6000Gain", "display panafall set %s color_gain=%d.0", panid, v);
}
void SetF6000Rate(const char* panid, int v) {
    PanValue("SetF6000Rate", "display panafall set %s line_duration=%d.0", panid, v);
}

void SetF6000AllPanDisplays() {
    for (int i = 0; i < kPanCount; ++i) {
        // The ids are built here and not read from the table, so this also works before
        // ResetPanTable has filled it.
        const std::string id = strprintf("0x4000000%d", i);
        SetF6000Average(id.c_str(), g_f6kpanaverage);
        SetF6000FPS(id.c_str(), g_f6kpanfps);
        SetF6000Gain(id.c_str(), g_f6kpangain);
        SetF6000Rate(id.c_str(), g_f6kpanrate);
    }
}

void OnF6000PanPreamp() { SetF6000Preamp(slicetbl[0].panid, m_PreAmpState); }

namespace {
void Zoom(const char* name, const char* key, int& flag) {
    WriteTrace(name);
    const int s = GetSliceForVfo(0);
    if (s < 0 || s >= kSliceCount || !slicetbl[s].panid[0]) return;
    // The flag flips only once a pan is known to receive the command; a press without a slice or
    // pan leaves it as it was.
    flag = !flag;
    SendFlexCommand(strprintf("display pan set %s %s=%d", slicetbl[s].panid, key, flag));
}
}  // namespace

void BandZoom() { Zoom("BandZoom", "band_zoom", g_bandzoom); }
void SegmentZoom() { Zoom("SegmentZoom", "segment_zoom", g_segmentzoom); }

// Puts the slice's pan on the first preset row that holds its frequency. The result is 1 when such
// a row exists, even if the pan already showed it and nothing was sent, and 0 otherwise.
int PanCheck(int slice, int nearEdge) {
    if (slice < 0 || slice >= kSliceCount) return 0;
    F6KSlice& s = slicetbl[slice];
    const double f = s.RF_frequency;
    const int k = PanNumber(s.panid);
    WriteTrace(strprintf("PanCheck panid %s", s.panid));
    int found = 0, mainRow = -1;
    const bool unnamed = std::strcmp(s.panid, "ffffffff") == 0;
    if (!unnamed) {
        WriteTrace(strprintf("PanCheck panentries %d", g_panpresetcount));
        for (int r = 0; r < g_panpresetcount && r < kPanPresetMax; ++r) {
            const FreqRange& row = g_panpresets[r];
            if (!(row.low < f && f < row.high)) continue;
            const double half = (row.high - row.low) / 2;
            // The margin is a fifth of the half width, a tenth of the row. For 14.0 to 14.1 that
            // is 0.01, so below 14.01 or above 14.09 the row is sent again although it is already
            // recorded.
            const bool nearer = nearEdge && (f - row.low < 0.2 * half || row.high - f < 0.2 * half);
            if (s.pan_low != row.low || nearer) {
                SetF6000DisplayCenter((row.low + row.high) / 2, s.panid);
                SetF6000DisplayWidth(row.high - row.low, s.panid);
                s.pan_low = row.low;
                s.pan_high = row.high;
                if (k >= 0) {
                    f6kpantbl[k].low = row.low;
                    f6kpantbl[k].high = row.high;
                    f6kpantbl[k].band = FreqToBand((row.low + row.high) / 2);
                }
                WriteTrace(strprintf("main panindex %d, slot1 %d, freq %02.2f", k, r, f));
                // Set only when the pan was really moved, so the second pan further down is looked
                // at only after a move.
                mainRow = r;
            }
            found = 1;
            // The first matching row wins; where rows overlap, their order in the preset table
            // decides.
            break;
        }
    }
    if (unnamed || !found) {
        // Outside the presets the recorded segment is forgotten, so coming back to the same row
        // sends its centre and width again.
        s.pan_low = 0;
        if (k >= 0) f6kpantbl[k].low = 0;
    }
    // Runs once, on the first check with a valid slice, whether or not a row was found.
    if (g_firstpancheck) {
        g_firstpancheck = 0;
        if (!g_wrtc) {
            g_monpanpending = 1;
            ArmPanCheck(3000);
        }
    }
    if (g_twopansperband && found && mainRow >= 0) {
        static const BandEdge kTwoPanBands[] = {
            {80, 3.5, 4.0}, {40, 7.0, 7.3}, {20, 14.0, 14.35}, {15, 21.0, 21.45}, {10, 28.0, 29.7}};
        for (const BandEdge& b : kTwoPanBands) {
            if (!(f >= b.low && f < b.high)) continue;
            // The second pan is pan 1 when the slice sits on pan 0, and pan 0 in every other case,
            // including an unreadable pan id.
            const int mon = k == 0 ? 1 : 0;
            // The main pan's row is skipped so that the second pan shows another segment of the
            // same band; with no other row it stays as it is.
            const int r = RowCentredIn(b.low, b.high, mainRow);
            if (r < 0) break;
            const FreqRange& row = g_panpresets[r];
            WriteTrace(
                strprintf("mon panindex %d, slot2 %d, center %02.2f", mon, r, (row.low + row.high) / 2));
            if (f6kpantbl[mon].low != row.low) MovePan(mon, row, "bandindex 1");
            break;
        }
    }
    return found;
}

void SetMonitorPans() {
    if (g_swlpanel) g_swlpanel->ShowResetPanButton();
    WriteTrace("SetMonitorPans");
    const int a = GetSliceForVfo(0);
    if (a < 0 || a >= kSliceCount || !slicetbl[a].in_use) {
        WriteTrace("No slice A so create one");
        std::string mode;
        GetF6000Mode(g_mode, mode);
        SendFlexCommand(strprintf("slice create mode=%s freq=%03.6f", mode.c_str(), radio_freq));
    }
    for (int k = 0; k < kPanCount; ++k) {
        // The start frequencies count from 1: entry k + 1 belongs to pan k. Zero or less means the
        // pan has no configured segment.
        const double start = g_panstartfreq[k + 1];
        if (start <= 0) continue;
        for (int r = 0; r < g_panpresetcount && r < kPanPresetMax; ++r) {
            // An exact comparison: the configured start must equal a row's low edge, otherwise the
            // pan is left alone.
            if (g_panpresets[r].low != start) continue;
            MovePan(k, g_panpresets[r], "bandindex 4");
            break;
        }
    }
    if (g_monpanant) ShowMonitorAntennaCaption(g_monpanant);
}

void ChangetoMissing(int band, int pan) {
    WriteTrace("ChangetoMissing");
    if (pan < 0 || pan >= kPanCount) return;
    for (const BandEdge& b : kContestBands) {
        if (b.band != band) continue;
        // The -1 matches no row number, so no row is skipped. A band outside the list, or one
        // without a preset row, changes nothing.
        const int r = RowCentredIn(b.low, b.high, -1);
        if (r >= 0) MovePan(pan, g_panpresets[r], "bandindex 3");
        return;
    }
}

// Spreads three monitor pans over the bands that neither this station nor its partner uses, moving
// as few pans as possible. The wanted bands are worked out first, then fitted into the saved
// order, and only pans showing another segment are moved.
void MonitorPartnerBands(int slice) {
    if (slice < 0 || slice >= kSliceCount) return;
    if (g_testmode && slice == 0) {
        slicetbl[0].RF_frequency = radio_freq;
        std::strcpy(slicetbl[0].panid, "0x40000000");
        SendSliceTable();
    }
    static const int kBands[5] = {80, 40, 20, 15, 10};
    static const double kCentres[5] = {3.55, 7.05, 14.05, 21.05, 28.05};
    static const double kLow[5] = {3.4, 6.9, 13.9, 20.9, 27.9};
    static const double kHigh[5] = {4.1, 7.4, 14.5, 21.6, 30.0};
    const double f = slicetbl[slice].RF_frequency;
    int mine = -1;
    for (int i = 0; i < 5; ++i)
        if (f > kLow[i] && f < kHigh[i]) mine = i;
    if (mine < 0) return;
    // Set before the two-station test, so it follows the slice's band even when the rest is not
    // run.
    g_wrtcmyband = kBands[mine];
    if (!g_wrtc) return;
    const int myPan = PanNumber(slicetbl[slice].panid);
    WriteTrace(strprintf("my band %d, panindex %d", g_wrtcmyband, myPan));
    if (myPan < 0) return;
    if (slice == 0) {
        // In kHz, padded to five characters: 14.05 MHz is sent as "14050". The length passed on
        // includes the terminating zero.
        const std::string khz = strprintf("%5.0f", radio_freq * 1000);
        SendToPartnerStation(khz.c_str(), static_cast<int>(khz.size()) + 1);
        g_wrtcmypan = myPan;
    }
    int pos[3] = {-1, -1, -1}, first[3];
    int n = 0;
    // Takes the first three free bands in list order. With this station on 20 and the partner on
    // 40 metres, pos becomes 0, 3, 4. If both share a band, four are free and the last one is left
    // out.
    for (int i = 0; i < 5 && n < 3; ++i) {
        if (kBands[i] == g_wrtcmyband || kBands[i] == g_partnerbandnumber) continue;
        WriteTrace(strprintf("monitor band  %d, monbandindex %d", kBands[i], i));
        pos[n++] = i;
    }
    if (n < 3) return;
    std::memcpy(first, pos, sizeof pos);
    auto in = [](const int* set, int v) { return set[0] == v || set[1] == v || set[2] == v; };
    // The index that is neither wanted nor this station's own band: usually the partner's, or the
    // fourth free band when both stations share one.
    int missing = -1;
    for (int i = 0; i < 5; ++i)
        if (!in(pos, i) && i != mine) {
            missing = i;
            break;
        }
    WriteTrace(strprintf("missing %d", missing));
    int newband = -1;
    for (int j = 0; j < 3; ++j)
        if (!in(g_monbandsaved, pos[j])) {
            newband = pos[j];
            break;
        }
    WriteTrace(strprintf("newband %d", newband));
    // The monitor pans that still show a wanted band stay where they are.
    for (int j = 0; j < 3; ++j) {
        // Only the dropped band is replaced, in place. Saved 0, 3, 4 with this station on 20
        // metres and the partner going from 40 to 10: missing is 4, newband is 1, and the result
        // 0, 3, 1 moves one pan, where the plain list 0, 1, 3 would move two.
        if (g_monbandsaved[j] == missing && newband >= 0) {
            std::memcpy(pos, g_monbandsaved, sizeof pos);
            pos[j] = newband;
            break;
        }
    }
    // Two pans on one band mean the saved order was unusable. On a first call with saved 0, 0, 0,
    // own band 20 and partner 80, the step above yields 1, 0, 0, and the plain list 1, 3, 4 is
    // taken instead.
    if (pos[0] == pos[1] || pos[0] == pos[2] || pos[1] == pos[2]) {
        for (int j = 0; j < 3; ++j)
            WriteTrace(
                strprintf("lost band i %d, monbandindex %d, firstmonbandindex %d", j, pos[j], first[j]));
        std::memcpy(pos, first, sizeof pos);
        if (g_vexa) platform::ShowNotice(nullptr, "Lost band\n", "");
    }
    std::memcpy(g_monbandsaved, pos, sizeof pos);
    for (int j = 0; j < 3; ++j) WriteTrace(strprintf("save, monbandindex %d", pos[j]));
    for (int j = 0, k = 0; j < 3; ++j, ++k) {
        // Steps over the slice's own pan: with myPan 1 the monitor pans are 0, 2 and 3. The table
        // therefore needs at least four entries.
        if (k == myPan) ++k;
        const double c = kCentres[pos[j]];
        WriteTrace(
            strprintf("j %d, monitor band %02.2f, monitor pan %d, my band %d, partner band %d, panid %s", j,
                      c, k, g_wrtcmyband, g_partnerbandnumber, f6kpantbl[k].panid));
        for (int r = 0; r < g_panpresetcount && r < kPanPresetMax; ++r) {
            const FreqRange& row = g_panpresets[r];
            if (!(row.low < c && c < row.high)) continue;
            if (f6kpantbl[k].low != row.low) {
                MovePan(k, row, "bandindex 5");
                f6kpantbl[k].band = pos[j];
            }
            break;
        }
    }
}

void CMainWin::CheckMonitorPanAnts(int /*flag*/) {
    WriteTrace("CheckMonitorPanAnts");
    // Ends early when no monitor antenna is in force and the preamplifier step last sent is still
    // the current one.
    if (!g_rxbnota && !g_monpanant && g_lastmonpreamp == g_MonPreAmpState) return;
    if (g_f6kmodel < 6600) return;
    int ant = 5;  // RX_B
    if (g_monpanant) {
        ant = g_monpanant;
        WriteTrace(strprintf("Force mon pan ant %d", ant));
    }
    // A pan that carries any slice is not a monitor pan and keeps its own settings. Slices without
    // a pan id are passed over.
    auto carriesSlice = [](int j) {
        for (const F6KSlice& s : slicetbl)
            if (s.panid[0] && std::strcmp(s.panid, f6kpantbl[j].panid) == 0) return true;
        return false;
    };
    int hi = 0, lo = 0;
    for (int j = 0; j < 3; ++j) {
        if (f6kpantbl[j].band == 100) continue;
        if (carriesSlice(j)) {
            WriteTrace(strprintf("active pan %d", j));
            continue;
        }
        WriteTrace(strprintf("monpan %d, bandindex %d", j, f6kpantbl[j].band));
        (f6kpantbl[j].band > 20 ? hi : lo) += 1;
    }
    WriteTrace(strprintf("hitotal %d, lowtotal %d", hi, lo));
    for (int j = 0; j < kPanCount; ++j) {
        if (f6kpantbl[j].band == 100) continue;
        WriteTrace(strprintf("f6kpantbl j=%d bandindex=%d", j, f6kpantbl[j].band));
        if (carriesSlice(j)) {
            WriteTrace("run=0");
            continue;
        }
        // The antenna is sent only when it differs from the recorded one, which is updated without
        // waiting for the reply. While g_rxbnota is set, ParseReply may clear rxant to 0 after a
        // refusal, which makes this test send it again.
        if (g_monpanant && f6kpantbl[j].rxant != ant) {
            const int seq = SetF6000PanAnt(f6kpantbl[j].panid, ant);
            // Only pans 0 to 2 have a slot for their command number.
            if (j < 3) g_monpanantseq[j] = seq;
            f6kpantbl[j].rxant = ant;
        }
        WriteTrace(strprintf("lastmonpreamp %d, g_MonPreAmpState %d, wrtctimer %d", g_lastmonpreamp,
                             g_MonPreAmpState, 0));
        // At most one preamplifier command per second.
        if (++g_monpreampsends == 1) {
            SetF6000Preamp(f6kpantbl[j].panid, g_MonPreAmpState);
            // Remembering the step sent is what lets the early return at the top take effect on
            // later calls.
            g_lastmonpreamp = g_MonPreAmpState;
        }
    }
}
