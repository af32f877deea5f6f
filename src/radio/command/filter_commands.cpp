// The filter commands of every radio family: the receive filter of VFO A and VFO B, the transmit filter,
// the pass-band shift and the low and high cuts, each in the form of the radio in use.
#include "radio/command/filter_commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns a row index of the active filter table into the command of the radio in use and sends it.
// SetFilter, SetFilterVFOB and SetTxFilter test the model selectors in a fixed order and act on
// the first that holds, so moving a test can change which radio form is used. Families that take
// edges instead of a code go through EdgesFor, and where the sideband matters through
// LowerSideband and SignedEdge. The pass-band shift comes from PbtOffset, and SendPbtShift and
// SetIfShift share g_lastpbt to drop repeats. The globals hold what was last set, sent or
// published.
int g_radiofilter = 0;
int g_radiofilterb = 0;
int g_locut = 0, g_hicut = 0;
int g_locutb = 0, g_hicutb = 0;
int g_lastpubfilter = 5000;
int g_lastlocutsent = -1, g_lasthicutsent = -1;
int g_lastrx340filter = 0;
int g_rx340followup = 0;
int g_jupiteroption = 0;
int g_freqhold = 0;

namespace {

bool IsData(char m) { return m == MODE_RTTY || m == MODE_RTTYR || m == MODE_RTTY2 || m == MODE_RTTY2R; }
bool IsCw(char m) { return m == MODE_CW || m == MODE_CWR; }
bool IsSsb(char m) { return m == MODE_USB || m == MODE_LSB; }
bool IsAmLike(char m) { return m == MODE_AM || m == MODE_FM || m == MODE_SAM; }
bool Omni7() { return g_omni7 || g_omni7fp; }
bool Ts990or890() {
    return IsTs480Group() && (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S);
}

// The length is passed along, so a command with a zero byte inside it, such as a filter code of 0,
// is not cut short here.
void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }
// Each value is narrowed to one byte, so callers must keep it within 0 to 255.
void SendBytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    Send(s);
}
void SendSecond(const std::string& s) { SendToSecondRx(s.data(), static_cast<int>(s.size())); }

char PanelMode() { return g_swlpanel ? g_swlpanel->GetModeA() : g_mode; }

// The panel's PBT offset when PBT is on, else 0.
int PbtOffset() {
    if (pbtactive != 1) return 0;
    return g_swlpanel ? g_swlpanel->Pbt() : g_pbtoffset;
}

// A cut or edge value: "%05d" with a leading "0" replaced by the sign ("-" for the lower-sideband modes,
// "+" otherwise); a negative value keeps the minus sign "%05d" gives it. A lower-sideband value of 10000 or
// more has no "0" to give up: it is written as "-" and its last four digits held at 9999, so the radio
// still reads a negative edge of five characters.
std::string SignedEdge(int v, bool lsb) {
    // 2700 gives "+2700", or "-2700" for lower sideband; -200 gives "-0200" either way. 12000
    // stays "12000" without a sign, but becomes "-9999" for lower sideband.
    std::string t = strprintf("%05d", v);
    if (t[0] == '0')
        t[0] = lsb ? '-' : '+';
    else if (lsb && v > 0)
        t = strprintf("-%04d", std::min(v, 9999));
    return t;
}

// The lower-sideband modes of the PowerSDR group, whose edges go out exchanged and negative.
bool LowerSideband(char m) {
    // CW counts as lower sideband and CWR does not. For RTTY the setting decides, and the R form
    // gives the opposite answer to its partner under the same setting.
    switch (m) {
        case MODE_LSB:
        case MODE_CW:
            return true;
        case MODE_RTTY:
            return g_rttymode == 0;
        case MODE_RTTY2:
            return g_rttymode2 == 0;
        case MODE_RTTYR:
            return g_rttymode != 0;
        case MODE_RTTY2R:
            return g_rttymode2 != 0;
        default:
            return false;
    }
}

// Offsets in Hz before any sideband exchange; callers that need the exchange make it on their own
// copies.
struct Edges {
    int low = 0, high = 0;
    bool lsb = false;
};

// Filter edges of a width in a mode: SSB from the low cut, CW around the BFO, AM-like about the carrier.
// Worked out wide and held to what a five-digit edge can say, so hand-edited cuts cannot overflow.
Edges EdgesFor(char m, int w, int ssblow) {
    const long long width = w, bfo = g_bfo;
    // The default for SSB and the data modes: a low cut of 100 and a width of 2400 give 100 to
    // 2500.
    long long low = ssblow, high = static_cast<long long>(ssblow) + width;
    if (IsCw(m)) {
        // A CW filter wider than twice the BFO would reach below zero, so it starts at 0 instead.
        // With a BFO of 600, a width of 500 gives 350 to 850, while 2000 gives 0 to 2000.
        if (2 * bfo < width) {
            low = 0;
            high = width;
        } else {
            low = bfo - width / 2;
            high = bfo + width / 2;
        }
    } else if (IsAmLike(m)) {
        // A width of 6000 gives -3000 to 3000. The g_samsideband setting then cuts one half away,
        // leaving 0 to 3000 for 2 and -3000 to 0 for 1, and it does so for AM and FM as well as
        // SAM.
        low = -width / 2;
        high = width / 2;
        if (g_samsideband == 2) low = 0;
        if (g_samsideband == 1) high = 0;
    }
    Edges e;
    e.low = static_cast<int>(std::clamp(low, -99999LL, 99999LL));
    e.high = static_cast<int>(std::clamp(high, -99999LL, 99999LL));
    return e;
}

// The K2 filter (1-4) whose width is nearest to w in the mode; the first on a tie; 0 = not fitted.
int K2FilterFor(int index, int w, char m) {
    // Here the index is already the filter number and the widths are not consulted; an index of 9
    // becomes 4.
    if (g_k2fourfilters) return std::clamp(index, 1, 4);
    const int* widths = IsCw(m) ? g_k2cwfl : (IsData(m) ? g_k2rttyfl : g_k2ssbfl);
    // The -1 makes the first fitted filter win whatever its distance. If none of the four is
    // fitted, the result stays 1.
    int best = 1, bestdiff = -1;
    for (int i = 0; i < 4; ++i) {
        if (widths[i] == 0) continue;
        const int d = std::abs(widths[i] - w);
        // The strict comparison keeps the earlier filter on a tie: for 1950, widths of 2100 and
        // 1800 are both 150 away and the one listed first is taken.
        if (bestdiff < 0 || d < bestdiff) {
            bestdiff = d;
            best = i + 1;
        }
    }
    return best;
}

// The Kenwood "FW" of the TS-570, TS-480/590 and TS-2000 groups; empty when nothing is sent.
std::string KenwoodFw(int index, int w, char m) {
    if (IsCw(m) || IsData(m)) return strprintf("FW%04d;", std::clamp(w, 0, 9999));
    // Callers must test for the empty string, since it means that no command goes out.
    if (g_k2 == model::kTs2000 && IsSsb(m)) return "";
    // Outside CW and data the command carries only a two-way choice, and the TS-480 and Yaesu
    // groups use it the other way round. SSB at index 5 gives "FW0000;" on a TS-570 and "FW0001;"
    // in the TS-480 group.
    int digit = (m == MODE_AM || m == MODE_FM || index < 4) ? 1 : 0;
    if (IsTs480Group() || IsYaesuGroup()) digit = 1 - digit;
    return strprintf("FW000%d;", digit);
}

// The TS-850/TS-950 filter pair of an index: the 8.83 MHz filter, the 455 kHz filter.
std::string Ts850Pair(int index) {
    // An index outside 1 to 13 keeps this pair, the same as index 6.
    int a = 7, b = 7;
    switch (index) {
        case 1:
            a = 0, b = 2;
            break;
        case 2:
            a = 0, b = 3;
            break;
        case 3:
            a = 5, b = 5;
            break;
        case 4:
            a = 7, b = 5;
            break;
        case 5:
            a = 5, b = 7;
            break;
        case 6:
            a = 7, b = 7;
            break;
        case 7:
            // On the TS-850 this repeats the pair of index 6; only the TS-950 gets the 8.
            a = g_k2 == model::kTs850 ? 7 : 8, b = 7;
            break;
        case 8:
            a = 9, b = 7;
            break;
        case 9:
            a = 7, b = 9;
            break;
        case 10:
            a = 9, b = 9;
            break;
        case 11:
            a = 10, b = 7;
            break;
        case 12:
            a = 7, b = 10;
            break;
        case 13:
            a = 10, b = 10;
            break;
        default:
            break;
    }
    // Index 1 gives "FL000002;".
    return strprintf("FL%03d%03d;", a, b);
}

// "I" + the width in kHz with two decimals ("I02.40") and CR.
std::string Rx340Width(int w) { return strprintf("I%02d.%02d\r", w / 1000, w % 1000 / 10); }

// The Ten-Tec "W" code of a row, adjusted for the model.
int TenTecCode(int c, char mode) {
    if (g_tentec == tentec::kRx350 || (g_tentec == tentec::kJupiterOrOmniFrontPanel && !g_omni7fp)) {
        // Codes move up by one and 33 wraps to 0. With the Jupiter option, codes that end above 34
        // step back again, so 34 becomes 35 and then 34, while 10 simply becomes 11.
        c += 1;
        if (c == 34) c = 0;
        if (g_tentec == tentec::kJupiterOrOmniFrontPanel && g_jupiteroption && c > 34) c -= 1;
    } else if (g_tentec == tentec::kDefault && !g_rx320 && !Omni7()) {
        if (c > 34) c -= 1;
    }
    if (Omni7() && mode == MODE_AM && c == 0) c = 1;
    // The selected IF filter sets a lowest code, and the range test keeps the look-up inside
    // kFloor. With g_ifselect at 2, a code of 10 is raised to 18 and g_rxfilter becomes 19.
    if (g_omni7 && g_ifselect >= 1 && g_ifselect <= 4) {
        static const int kFloor[5] = {0, 6, 18, 31, 35};
        c = std::max(c, kFloor[g_ifselect]);
        // The index is written back even when the code was not raised, so after this call
        // g_rxfilter may differ from the index SetFilter was given.
        g_rxfilter = c + 1;
        g_panelfilter = g_rxfilter;
        // Posted rather than sent, so the panel updates later from its message queue and does not
        // run in the middle of this command.
        if (g_swlpanel && g_swlpanel->GetSafeHwnd()) g_swlpanel->PostMessage(WM_COMMAND, ID_FILTER_UPDATE, 0);
    }
    // The Talvane takes a 13 as the end of its record.
    if (g_tentec == tentec::kDefault && !g_rx320 && !Omni7() && c == 13) c = 14;
    return c;
}

// Follow-up for the three Ten-Tec branches of SetFilter. The Argonaut V and the Omni VII need
// none; the others get a hold value, a call to setradiof or a delayed timer.
void AfterTenTecFilter() {
    if (g_tentec == tentec::kArgonautV || Omni7()) return;
    if (g_tentec == tentec::kJupiterOrOmniFrontPanel) {
        g_freqhold = 32000;
    } else if (g_tentec == tentec::kDefault && !g_rx320 && !g_rx340only) {
        setradiof();
    } else if (g_rxtimer != 1) {
        // The flag keeps a run of filter changes from restarting the 200 ms timer while it is
        // still marked as running.
        g_rxtimer = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_TUNE_END, 200);
    }
}

}  // namespace

// Sends the VFO A filter. A request dropped by either early test leaves g_rxfilter as it was;
// after those tests the index is stored before the command is built, and the Kachina and Omni VII
// branches may correct it.
void SetFilter(int index) {
    WriteTrace("SetFilter");
    if (g_omni7fp && g_omni7start && g_startsync < 0) return;
    if (g_rememberband == 0) {
        WriteTrace("throwing away filter");
        return;
    }
    const char saved = g_mode;
    // The panel's mode goes into g_mode itself, not just into a local, because setyaesufilter,
    // SendSlShFilter and SetFilterEdgesByIndex read g_mode on their own. The old value is put back
    // near the end, so a return added in between would leave the borrowed mode behind.
    if (g_mode == MODE_UNSET) g_mode = PanelMode();
    const char m = g_mode;
    g_rxfilter = index;
    const int w = ActiveFilterWidth(index);
    const int c = ActiveFilterCode(index);
    bool tentecform = false;

    if (g_xk2000) {
        const int wc = std::min(w, 8000);
        // The upper bounds are exclusive: 250 falls in class 4, 500 in class 5 and 2400 in class
        // 8.
        if (g_ek070) {
            const char d = wc < 250    ? '3'
                           : wc < 350  ? '4'
                           : wc < 800  ? '5'
                           : wc < 1250 ? '6'
                           : wc < 2100 ? '7'
                           : wc < 4000 ? '8'
                                       : '9';
            Send(std::string("W") + d);
        } else {
            const std::string t = strprintf("W%04d", wc);
            // The EK890 takes only the first two digits, the width in hundreds of Hz: 2400 goes
            // out as "W24".
            Send(g_xk2000 == xk2000::kEk890 ? t.substr(0, 3) : t);
        }
    } else if (g_kachina) {
        int k = index;
        // An index outside 1 to 9 is replaced by the mode's default, and AM is sent as 1 whatever
        // the index.
        if (k < 1 || k > 9 || m == MODE_AM) k = IsCw(m) ? 7 : (IsAmLike(m) ? 1 : 3);
        if (k != index) {
            g_rxfilter = k;
            if (g_swlpanel) {
                // The panel and g_rxfilter follow the replaced index, so the display matches what
                // the radio was sent.
                g_swlpanel->SetFilterIndex(k);
                g_swlpanel->HighlightFilterPreset(k);
            }
        }
        SendBytes({'B', k});
    } else if (g_k2 == model::kK2) {
        Send(strprintf("FW0000%d;", K2FilterFor(index, w, m)));
    } else if (g_k2 == model::kTs850 || g_k2 == model::kTs950) {
        Send(Ts850Pair(index));
    } else if (g_yaesu) {
        setyaesufilter(index, 0);
    } else if (Ts990or890()) {
        SendSlShFilter(index, 0);
    } else if ((g_k2 == model::kTs570D || g_k2 == model::kTs570S || IsTs480Group() || IsYaesuGroup() ||
                g_k2 == model::kTs2000) &&
               !g_sdrconsole) {
        const std::string t = KenwoodFw(index, w, m);
        if (!t.empty()) Send(t);
    } else if (g_k2 == model::kTs870S) {
        // The width goes out in tens of Hz, 500 as "FW0050;". Other modes send nothing here; their
        // slopes are set by SetRxLowCut and SetRxHighCut.
        if (IsCw(m) || (IsData(m) && m != MODE_RTTYR)) Send(strprintf("FW%04d;", w / 10));
    } else if (IsSliceRadio()) {
        SmartCatFilter(index, 0);
    } else if (g_sdrconsole) {
        WriteTrace("SDRConsole set filter");
        // These edges are not exchanged for lower sideband, unlike those in SetFilterEdgesByIndex.
        Edges e = EdgesFor(m, w, g_ssblowcutflex);
        const int pbt = PbtOffset();
        // An edge below the carrier (AM, FM, SAM) goes out negative; five characters hold -9999..99999.
        Send(strprintf("SH%05d;", std::clamp(e.high + pbt, -9999, 99999)));
        Send(strprintf("SL%05d;", std::clamp(e.low + pbt, -9999, 99999)));
    } else if (IsPowerSdrGroup()) {
        SetFilterEdgesByIndex(0, index);
    } else if (g_k2 == model::kNone && g_rx340 == rx340::kRx400) {
        SendSecond(strprintf("*C3%02d\r", c));
        tentecform = true;
    } else if (g_k2 == model::kNone && rx331dir) {
        SendSecond(Rx340Width(w));
        // Only the step from below 21 to 21 or above starts the follow-up; moves within the narrow
        // filters do not. The test must come before g_lastrx340filter is overwritten.
        if (g_lastrx340filter < 21 && index >= 21) g_rx340followup = 2;
        g_lastrx340filter = index;
        tentecform = true;
    } else if (g_k2 == model::kNone) {
        const int code = TenTecCode(c, m);
        SendBytes({'W', code, '\r'});
        tentecform = true;
    } else if (IsK3Group()) {
        // In tens of Hz: 2700 goes out as "FW0270;".
        Send(strprintf("FW%04d;", w / 10));
        chcount[3] = 4;
        if (g_lppandirect || g_trxpan) PublishFilterState();
    }
    if (tentecform) AfterTenTecFilter();
    g_mode = saved;
    if ((g_tentec == tentec::kJupiterOrOmniFrontPanel || g_tentec == tentec::kArgonautV) && g_polling)
        SetTuningLock(2500);
}

// Sends the VFO B filter, to the main radio or to the second receiver. Each path that completes
// records the index in g_lastfilterb, so a new early return must do the same.
void SetFilterVFOB(int index) {
    WriteTrace(strprintf("SetFilterVFOB %d", index));
    g_rxfilterb = index;
    if (g_trxpan) {
        // PublishFilterState compares only the VFO A index, so without this a change to VFO B
        // alone would be dropped as a repeat.
        g_lastpubfilter = 5000;
        PublishFilterState();
    }
    if (IsPowerSdrGroup() && g_hermes && g_pwrsdrrx2) {
        SetFilterEdgesByIndex(1, index);
        g_lastfilterb = index;
        return;
    }
    if (g_yaesu) {
        setyaesufilter(index, 1);
        g_lastfilterb = index;
        return;
    }
    if (IsTs480Group() && g_kenwood70 == kenwood70::kTs990S) {
        SendSlShFilter(index, 1);
        g_lastfilterb = index;
        return;
    }
    if (IsSliceRadio()) {
        SmartCatFilter(index, 1);
        g_lastfilterb = index;
        return;
    }
    int code;
    // These models send a code from the active table. For the rest, the row is matched by width in
    // the main table, and the mask keeps the byte from turning negative.
    if (g_k2 == model::kNone || g_k2 == model::kK2 || g_k2 == model::kK3DualOrK4)
        code = ActiveFilterCode(index);
    else
        code = FilterTable(FilterTableId::Main).rows[FilterRowByWidth(index)].code & 0xff;
    bool blank = false;
    if (!Omni7()) {
        if (g_rx2type == rx2type::kRx350) {
            // The codes shift up by one and 32 wraps to 0.
            code += 1;
            if (code == 33) code = 0;
        } else if (g_rx2type == rx2type::kSecondTalvane && code >= 35) {
            code -= 1;
        }
    } else if (rx2type::IsConfigured(g_rx2type) && !rx2type::IsSecondK2(g_rx2type)) {
        // Row 0 means that no row matched; a space then goes out in place of the code.
        const int row = FilterRowByWidth(index);
        blank = row == 0;
        code = blank ? ' ' : (FilterTable(FilterTableId::Main).rows[row].code & 0xff);
    }
    const int w = ActiveFilterWidth(index);
    const char mb = g_modeb;
    if (g_rx340omni || (Omni7() && g_rx2rx340)) {
        // The width is held to at least 600, so a 250 Hz filter goes out as "I00.60".
        SendSecond(Rx340Width(std::max(w, 600)));
    } else if (g_rx340only) {
        Send(std::string("W") + static_cast<char>(code) + "\r");
    } else if (g_expertrx2 && g_dual) {
        const std::string t = KenwoodFw(index, w, g_mode);
        if (!t.empty()) SendSecond(t);
    } else if (g_rx2type == rx2type::kSecondK2) {
        SendSecond(strprintf("FW0000%d;", K2FilterFor(index, w, mb)));
    } else if (g_k2 == model::kK3DualOrK4) {
        Send(strprintf("FW$%04d;", w / 10));
    } else {
        std::string t = "W";
        // Appended as a single character, so the code may be any byte, including 0.
        t.push_back(static_cast<char>(code));
        t.push_back('\r');
        SendSecond(t);
    }
    g_lastfilterb = index;
}

void SetTxFilter(int index) {
    WriteTrace(strprintf("SetTxFilter %d", index));
    if (g_xk2000 || g_rx340 == rx340::kRx400) return;
    if (g_kachina) {
        SendBytes({'l', index + 1});
        return;
    }
    if (IsPowerSdrGroup()) {
        // The index is not used here: the transmit edges come from g_flextxh and g_flextxl, and
        // the same values are shown on the panel.
        Send(strprintf("ZZTH%05d;", g_flextxh));
        Send(strprintf("ZZTL%04d;", g_flextxl));
        ShowTxFilterEdges(strprintf("%5d", g_flextxh), strprintf("%4d", g_flextxl));
        return;
    }
    // PowerSDR-type radios were handled above, so this stops the remaining radios with semicolon
    // commands before the Ten-Tec forms.
    if (IsSemicolonRadio()) return;
    if (Omni7()) {
        SendBytes({'C', '1', 'O', std::clamp(index, 0, 16), '\r'});
        return;
    }
    if (g_tentec != tentec::kDefault || g_rx320) return;
    int code;
    // In AM and SAM the separate AM transmit filter replaces the index that was passed in.
    if (g_mode == MODE_AM || g_mode == MODE_SAM)
        code = ActiveFilterCode(g_txamfilter);
    else if (g_rx340only)
        code = FilterTable(FilterTableId::Main).rows[FilterRowByCode(index)].code & 0xff;
    else
        code = ActiveFilterCode(index);
    SendBytes({'C', code, '\r'});
}

// Works out two things, the narrow flag for NA and the width code for SH, by model and mode. Both
// vfo and the flag are written as digits into the command.
void setyaesufilter(int index, int vfo) {
    WriteTrace(strprintf("setyaesufilter, index %d, vfo %d", index, vfo));
    const char m = vfo ? g_modeb : g_mode;
    const int w = ActiveFilterWidth(index);
    int flag = 0;
    // Stays -1 when no branch picks a code; the active table's code for the index is then used.
    int code = -1;
    const bool group991 = g_yaesu20 == yaesu20::kFt991Group;
    if (g_yaesu == yaesu::kFt450) {
        code = index == 1 ? 31 : index == 2 ? 16 : 0;
    } else if (m == MODE_AM) {
        flag = index > 2;
    } else if (m == MODE_FM) {
        flag = index > 1;
    } else if (IsSsb(m)) {
        if (group991 || g_ftdx101) {
            WriteTrace(strprintf("SSB Filter bfo %d", w));
            if (w > 199) {
                const YaesuWidthTable t = YaesuSsbWidths();
                for (int i = 0; i < t.count; ++i) {
                    // Takes the first row no wider than the request, so the rows must run from
                    // wide to narrow for this to be the closest fit from below.
                    if (t.rows[i].width <= w) {
                        code = t.rows[i].code;
                        WriteTrace(strprintf("SSB Filter match %d", code));
                        // Rows are counted from 1 here, so the thirteenth and later are narrow.
                        if (i + 1 > 12) {
                            flag = 1;
                            WriteTrace("narrow ssb 29");
                        }
                        break;
                    }
                }
            } else {
                code = 1;
                flag = 1;
                WriteTrace("force match < 200");
            }
        } else {
            // From 21 up the flag is set, and higher indexes are held at 21 because the code is
            // looked up by index further down: 25 sends the narrow flag with the code of row 21.
            if (index > 20) flag = 1;
            if (index > 21) {
                index = 21;
                WriteTrace("ssb 21");
            }
        }
    } else if (IsCw(m) || IsData(m)) {
        if (group991 || g_ftdx101) {
            const YaesuWidthTable t = (g_ftdx10 || g_ftdx101) ? YaesuCwWidthsFtdx10() : YaesuCwWidthsFt991();
            for (int i = 0; i < t.count; ++i) {
                if (t.rows[i].width <= w) {
                    code = t.rows[i].code;
                    // The ninth row and later are narrow.
                    if (i + 1 > 8) {
                        flag = 1;
                        WriteTrace(g_ftdx101 && !group991 ? "narrow CW 8" : "narrow CW 7");
                    }
                    break;
                }
            }
        } else {
            if (index > 24) flag = 1;
            // Up to 21 the codes are fixed: 16 up to index 16, 15 for 17 and 18, 14 for 19, and 13
            // for 20 and 21. Above that the table's code applies.
            if (index <= 21) {
                code = 16;
                if (index == 17 || index == 18) code = 15;
                if (index == 19) code = 14;
                if (index == 20 || index == 21) code = 13;
                WriteTrace("cw adj");
            }
        }
    }
    // On these two models the narrow CW filters are set through EX097 with the narrow flag always
    // on, and the usual SH command is skipped.
    if ((g_yaesu == yaesu::kFt2000 || g_yaesu == yaesu::kFt2000D) && m == MODE_CW && index > 21) {
        const int c = ActiveFilterCode(index);
        WriteTrace(strprintf("index %d, fil %d", index, c));
        Send(strprintf("NA%d1;", vfo));
        Send(strprintf("EX097%02d;", c));
        return;
    }
    if (g_yaesu != yaesu::kFt450) Send(strprintf("NA%d%d;", vfo, flag));
    if (code < 0) code = ActiveFilterCode(index);
    // These models take one more digit before the code. For VFO A and code 16 the FT-891 gets
    // "SH0116;", the FTdx models "SH0016;" and the others "SH016;".
    if (g_ftdx10 || g_ftdx101 || g_ft891)
        Send(strprintf("SH%d%c%02d;", vfo, g_ft891 ? '1' : '0', code));
    else
        Send(strprintf("SH%d%02d;", vfo, code));
}

void SendSlShFilter(int index, int vfo) {
    const char m = vfo ? g_modeb : g_mode;
    if (IsCw(m) && index > 6) {
        Send(strprintf("SL%d%02d;", vfo, ActiveFilterCode(index)));
    } else if (m == MODE_AM) {
        // The AM width is doubled, held to 2500 to 5000 and cut into steps of 820: a width of 2000
        // gives 4000 and step 1, and 2500 gives 5000 and step 3. Modes other than AM and CW send
        // nothing.
        const int f = std::clamp(2 * ActiveFilterWidth(index), 2500, 5000);
        Send(strprintf("SH%d%02d;", vfo, (f - 2500) / 820));
    }
}

void SendPbtShift() {
    int s = PbtOffset();
    if (s == g_lastpbt) return;
    g_lastpbt = s;
    if (!IsCw(g_mode)) return;
    s = std::clamp(s, -800, 800);
    // Maps -800 to 800 onto 0 to 32 in steps of 50, with no shift at 16; a shift of 200 gives 20.
    Send(strprintf("SH0%02d;", (s + 800) / 50));
}

void SetFilterEdgesByIndex(int vfo, int index) {
    const int w = ActiveFilterWidth(index);
    const char m = vfo ? g_modeb : g_mode;
    Edges e = EdgesFor(m, w, g_ssblowcutflex);
    const bool lsb = LowerSideband(m);
    int high = e.high, low = e.low;
    // Once negated, the edge nearer the carrier is the higher one. Edges of 100 and 2500 therefore
    // go out as a high of "-0100" and a low of "-2500".
    if (lsb) std::swap(high, low);
    const int pbt = PbtOffset();
    // Added after the exchange but before the sign, so on lower sideband a positive shift moves
    // both edges further from the carrier: 200 turns -0100 into -0300.
    high += pbt;
    low += pbt;
    Send(vfo ? "ZZFJ11;" : "ZZFI11;");
    Send(std::string(vfo ? "ZZFR" : "ZZFH") + SignedEdge(high, lsb) + ";");
    Send(std::string(vfo ? "ZZFS" : "ZZFL") + SignedEdge(low, lsb) + ";");
}

void PublishFilterState() {
    // Only the VFO A index is compared. A caller that needs another change shown must first set
    // g_lastpubfilter to a value that is no index, as SetFilterVFOB does.
    if (g_rxfilter == g_lastpubfilter) return;
    g_lastpubfilter = g_rxfilter;
    const int w = ActiveFilterWidth(g_rxfilter);
    if (g_trxpan) {
        const int pbt = PbtOffset();
        // The shift is the centre of the pass-band: the carrier for AM and SAM, the BFO for CW and
        // 1500 for other modes, each moved by the PBT offset.
        int shift;
        if (g_mode == MODE_AM || g_mode == MODE_SAM)
            shift = pbt;
        else if (IsCw(g_mode))
            shift = g_bfo + pbt;
        else
            shift = 1500 + pbt;
        SetPanValue("FW", strprintf("%d", w));
        SetPanValue("IS", strprintf("%d", shift));
        SetPanValue("FW2", strprintf("%d", ActiveFilterWidth(g_rxfilterb)));
    }
    if (g_lppandirect) {
        int pw = w;
        // EdgesFor halves the width about the carrier, so doubling it first makes the SAM width
        // count for each side: 3000 gives -3000 to 3000.
        if (g_mode == MODE_SAM) pw = 2 * w;
        // The low cut is fixed at 200 here instead of taken from g_ssblowcutflex, so an SSB width
        // of 2400 is shown as 200 to 2600.
        Edges e = EdgesFor(g_mode, pw, 200);
        const bool lsb = LowerSideband(g_mode);
        int high = e.high, low = e.low;
        if (lsb) std::swap(high, low);
        const std::string a = "ZZFI11;";
        const std::string h = "ZZFH" + SignedEdge(high, lsb) + ";";
        const std::string l = "ZZFL" + SignedEdge(low, lsb) + ";";
        for (const std::string* s : {&a, &h, &l}) SendToTHPActual(s->data(), static_cast<int>(s->size()));
    }
}

void SetRxLowCut(int index, int vfo) {
    if (IsPowerSdrGroup() || g_yaesu || g_sdrconsole) return;
    // Recorded before the mode and range tests, so it holds the index last requested even when no
    // command follows.
    g_lastlocutsent = index;
    const char m = vfo ? g_modeb : g_mode;
    if (g_k2 == model::kTs870S) {
        SlopeTable t =
            IsSsb(m) ? Ts870LowCutSsb() : (m == MODE_AM ? Ts870LowCutAm() : SlopeTable{nullptr, 0});
        // Modes without a slope table get a null one, and they send nothing, as does an index
        // outside the table. On this model FW carries the low cut and IS the high cut.
        if (t.values && index >= 0 && index < t.count) Send(strprintf("FW%04d;", t.values[index]));
        return;
    }
    if (Ts990or890()) {
        if (IsCw(m)) return;
        Send(strprintf("SL%d%02d;", vfo, index));
        return;
    }
    // This form has no VFO digit, so the same command goes out for either VFO.
    Send(strprintf("SL%02d;", index));
}

void SetRxHighCut(int index, int vfo) {
    if (IsPowerSdrGroup() || g_yaesu || g_sdrconsole) return;
    g_lasthicutsent = index;
    const char m = vfo ? g_modeb : g_mode;
    if (g_k2 == model::kTs870S) {
        SlopeTable t =
            IsSsb(m) ? Ts870HighCutSsb() : (m == MODE_AM ? Ts870HighCutAm() : SlopeTable{nullptr, 0});
        if (t.values && index >= 0 && index < t.count) Send(strprintf("IS %04d;", t.values[index]));
        return;
    }
    if (IsTs480Group() && g_kenwood70 == kenwood70::kTs990S) {
        // The TS-990S takes the VFO and two digits, "SH105;" for index 5 on VFO B. The TS-890S
        // below always takes 0 and three digits, "SH0005;".
        if (!IsCw(m)) Send(strprintf("SH%d%02d;", vfo, index));
        return;
    }
    if (IsTs480Group() && g_kenwood70 == kenwood70::kTs890S) {
        if (!IsCw(m)) Send(strprintf("SH0%03d;", index));
        return;
    }
    Send(strprintf("SH%02d;", index));
    if (g_expert && g_mainwin) g_mainwin->SetTimer(TIMER_SEND_SH, 200);
}

int ClampIfShift(int s) {
    if (g_k2 == model::kTs870S || g_k2 == model::kTs2000) {
        // These models take a pitch rather than an offset, so the BFO is added and the sum is
        // rounded to the nearest 50. With a BFO of 600, a shift of 130 gives 730 and then 750.
        int v = std::clamp(s + g_bfo, 400, 1000);
        return (v + 25) / 50 * 50;
    }
    if (IsTs480Group() && g_kenwood70 == kenwood70::kTs890S && !g_yaesu) return s;
    int cap = 1100;
    if (g_yaesu) cap = g_ft891 ? 1200 : 1000;
    // The size is limited and stepped apart from the sign, so both directions round toward zero:
    // on Yaesu radios -515 becomes -500.
    int mag = std::min(std::abs(s), cap);
    if (g_yaesu) mag = mag / 20 * 20;
    return s < 0 ? -mag : mag;
}

void SetIfShift() {
    const int s = ClampIfShift(PbtOffset());
    // The adjusted value is compared, so offsets that come to the same step, such as 505 and 515
    // on a Yaesu, send only one command.
    if (s == g_lastpbt) return;
    g_lastpbt = s;
    const char* prefix = "";
    if (g_ftdx10)
        prefix = "00";
    else if (g_ft891)
        prefix = s != 0 ? "01" : "00";
    else if (g_yaesu)
        prefix = "0";
    const bool blank = g_k2 == model::kTs870S || g_k2 == model::kTs2000;
    // For these two models the value is a pitch and not a signed shift, so a blank takes the
    // sign's place: "IS 0750;" against "IS0-0500;" on a plain Yaesu.
    const char sign = blank ? ' ' : (s < 0 ? '-' : '+');
    Send(strprintf("IS%s%c%04d;", prefix, sign, std::min(std::abs(s), 9999)));
}
