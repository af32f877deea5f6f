// Filter selection: the twelve presets with their stored PBT offsets, the filter step buttons of both
// VFOs (filter-table rows, the K2 widths, the TS-590 mode masks), the low-cut and high-cut buttons and
// the VFO B presets.
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// A row outside the table counts as width 0, which keeps the callers' arithmetic free of a
// separate check.
int RowWidth(int row) { return CSwlPanel::FilterRowValid(row) ? g_filtertable[row].width : 0; }

// The K2 width table of a mode's class.
const int* K2Widths(char mode) {
    switch (mode) {
        case MODE_CW:
        case MODE_CWR:
            return g_k2cwfl;
        case MODE_RTTY:
        case MODE_RTTYR:
        case MODE_RTTY2:
        case MODE_RTTY2R:
            return g_k2rttyfl;
        default:
            return g_k2ssbfl;
    }
}

// The K2 width before (down) or after (up) the entry nearest to the width given; the ends wrap.
int NextK2Width(const int* widths, int width, bool up) {
    // The present width need not be in the table. With widths 2400, 1800, 1000, 400 and a width of
    // 1100, index 2 is nearest; up gives 400 and down gives 1800. On a tie the earlier entry is
    // kept. Adding 3 modulo 4 steps back by one without a negative index.
    int nearest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::abs(widths[i] - width) < std::abs(widths[nearest] - width)) nearest = i;
    return widths[up ? (nearest + 1) % 4 : (nearest + 3) % 4];
}

// The mode-mask bit of a mode on the TS-590 style tables.
int ModeMaskBit(char mode) {
    switch (mode) {
        case MODE_AM:
            return 0x08;
        case MODE_USB:
        case MODE_LSB:
            return 0x04;
        case MODE_CW:
        case MODE_CWR:
            // The TS-870S marks CW with a different bit from the other radios that use these
            // masks.
            return g_k2 == model::kTs870S ? 0x10 : 0x01;
        default:
            return 0x02;
    }
}

// Steps from row n until a row allows the mode; at most one pass over the table, after which n stays.
int StepByModeMask(int n, char mode, bool up) {
    // Rows count from 1 to g_filtercount, and an empty table leaves n alone. With n inside that
    // range the last try comes back to n itself, so a mode allowed only by the present row stays
    // on it.
    if (g_filtercount < 1) return n;
    const int bit = ModeMaskBit(mode);
    int row = n;
    for (int tries = 0; tries < g_filtercount; ++tries) {
        row = up ? row + 1 : row - 1;
        if (row > g_filtercount) row = 1;
        if (row < 1) row = g_filtercount;
        if (g_filtertable[row].code & bit) return row;
    }
    WriteTrace(strprintf("no filter row allows mode %c", mode));
    return n;
}

// With 20 rows, up from 20 gives 1 and down from 1 gives 20. Callers rule out an empty table
// first.
int WrapRow(int n, bool up) {
    int row = up ? n + 1 : n - 1;
    if (row > g_filtercount) row = 1;
    if (row < 1) row = g_filtercount;
    return row;
}

bool IsSideband(char mode) { return mode == MODE_USB || mode == MODE_LSB; }

bool TsStyleFamily() { return model::IsSemicolonButK2(g_k2) && !IsK3Group() && !IsPowerSdrGroup(); }

// On these radios the cut buttons change no cut value. They step to a neighbouring filter row
// instead, and the low cut moves the passband offset as well.
bool ShiftsPassband() {
    return g_k2 == model::kNone || g_k2 == model::kK2 || IsK3Group() || IsPowerSdrGroup();
}

// The cut buttons of the Kenwood-style families refuse some modes.
bool CutRefused(char mode) {
    if (mode == MODE_FM && !model::IsTs570DOrLater(g_k2)) return true;
    // The TS-870S takes cuts in AM and sideband only.
    if (g_k2 == model::kTs870S && mode != MODE_AM && !IsSideband(mode)) return true;
    if ((IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000) && (mode == MODE_CW || mode == MODE_CWR))
        return true;
    return false;
}

}  // namespace

// Checks against the size of the array, so row 0 passes; stepping works with 1 to g_filtercount.
bool CSwlPanel::FilterRowValid(int row) { return row >= 0 && row < kFilterTableRows; }

std::string CSwlPanel::FilterName(int row) {
    if (!FilterRowValid(row)) return "";
    const FilterRow& r = g_filtertable[row];
    // The name may fill its array without a terminating zero, so the length is bounded by the
    // array size.
    return std::string(r.name, strnlen(r.name, sizeof r.name));
}

// Keeps only the leading digits and points: "2.4 kHz" becomes "2.4", and a name starting with a
// letter becomes empty. The FT-450 shows its names whole.
std::string CSwlPanel::FormatFilterText(const std::string& text) {
    static std::string buffer;
    if (g_yaesu == yaesu::kFt450) {
        buffer = text;
    } else {
        std::size_t n = 0;
        while (n < text.size() && ((text[n] >= '0' && text[n] <= '9') || text[n] == '.')) ++n;
        buffer = text.substr(0, n);
    }
    if (buffer.size() >= 16) TracePanelEvent(300);
    return buffer;
}

void CSwlPanel::ShowFilterBLabel() {
    if (CStatic* label = m_FilterBLabel) label->SetWindowText(FormatFilterText(FilterName(g_rxfilterb)));
}

// Makes a row the VFO A filter and updates the display, along with any passband offset waiting in
// g_pendingpbt. It does not call NotifyPanelChanged; that is left to callers such as SelectFilter,
// which lets a band recall announce several changes at once.
void CSwlPanel::SetFilterIndex(int index) {
    if (!FilterRowValid(index)) {
        WriteTrace(strprintf("SetFilterIndex: filter %d refused, outside the filter table", index));
        return;
    }
    m_filter = index;
    if (m_FilterControl.GetSafeHwnd()) m_FilterControl.SetWidth(FilterWidthValue(index));
    // A value below 3000 is an offset left by OnFilterPreset. An offset of 0 counts too and
    // switches the passband shift off.
    if (!(model::IsSemicolon(g_k2) && !model::IsTs850OrLater(g_k2)) && g_pendingpbt < 3000) {
        m_pbt = g_pendingpbt;
        if (m_PbtDrag.GetSafeHwnd()) m_PbtDrag.SetValue(m_pbt);
        g_notchmode = 0;
        if (m_pbt != 0) {
            m_pbton = 1;
            if (CBiStateButton* b = m_PbtButton) b->SetState(1);
        } else {
            m_pbton = 0;
            TracePanelEvent(7);
            if (CBiStateButton* b = m_PbtButton) b->SetState(0);
        }
        ShowPbt();
    }
    // Uses up the pending offset: 5000 is not below 3000, so a later filter change without a
    // preset leaves the passband alone.
    g_pendingpbt = 5000;
    Setfocustoparent();
}

// Tests the row itself although SetFilterIndex does too, because a refused row must not be
// highlighted or announced either.
void CSwlPanel::SelectFilter(int index) {
    if (!FilterRowValid(index)) {
        WriteTrace(strprintf("SelectFilter: filter %d refused, outside the filter table", index));
        return;
    }
    SetFilterIndex(index);
    HighlightFilterPreset(index);
    TracePanelEvent(92);
    NotifyPanelChanged();
}

void CSwlPanel::OnFilterPreset(int n) {
    if (n < 1 || n > 12 || ChangesBlocked()) return;
    // Has to be set before SetFilterIndex, which reads and then clears it. Presets count from 1
    // and the array from 0, so preset 3 uses g_filterpbt[2].
    g_pendingpbt = g_filterpbt[n - 1];
    SetFilterIndex(GetFilterPresetFilter(n));
    ClearFilterPresets();
    m_FilterPresets[n - 1].SetState(1);
    TracePanelEvent(92 + n);
    NotifyPanelChanged();
}

void CSwlPanel::PressFilterPreset(int n) {
    // onselecthamband sets g_bandchanging while it applies frequency and mode; a preset pressed in
    // that time would compete with the band's stored filter.
    if (g_bandchanging || n < 1 || n > 12) return;
    OnFilterPreset(n);
}

void CSwlPanel::SelectFilterB(int index) {
    if (ChangesBlocked()) return;
    if (!FilterRowValid(index)) {
        WriteTrace(strprintf("SelectFilterB: filter %d refused, outside the filter table", index));
        return;
    }
    // The VFO B filter is kept as one byte, here as in the band recall.
    g_rxfilterb = index & 0xff;
    ShowFilterBLabel();
    Setfocustoparent();
    TracePanelEvent(91);
    g_lastfilterb = 0;
    NotifyPanelChanged();
    SendToMain(ID_DUAL_CHANGE);
}

// Takes over the row in g_panelfilter and marks its preset but, unlike SelectFilter, does not call
// NotifyPanelChanged itself.
void CSwlPanel::OnFilterUpdate() {
    SetFilterIndex(g_panelfilter);
    HighlightFilterPreset(g_panelfilter);
}

// Chooses the next row in one of three ways: by the K2's width table, by the TS-590 mode masks, or
// simply the next row with wrap-around. The result goes through SelectFilter, which checks the row
// again.
void CSwlPanel::OnFilterStepA(bool up) {
    if (ChangesBlocked()) return;
    const int n = m_filter;
    int next = n;
    if (g_k2 == model::kK2 && !g_k2fourfilters && g_yaesu != yaesu::kFt450) {
        // Works on widths first and then looks for the first row of exactly that width. If none of
        // the rows searched has it, next is still n and the present filter is selected again.
        const int want = NextK2Width(K2Widths(m_mode), RowWidth(n), up);
        for (int row = 1; row <= 34 && row < kFilterTableRows; ++row)
            if (g_filtertable[row].width == want) {
                next = row;
                break;
            }
    } else if (g_kenwood70 == kenwood70::kTs590S && TsStyleFamily() && g_yaesu == yaesu::kNone &&
               !g_k2fourfilters) {
        if (m_mode == MODE_FM) return;
        next = StepByModeMask(n, m_mode, up);
    } else {
        if (g_filtercount < 1) return;
        next = WrapRow(n, up);
    }
    SelectFilter(next);
}

void CSwlPanel::OnFilterStepB(bool up) {
    if (ChangesBlocked() || g_k2fourfilters || g_yaesu == yaesu::kFt450) return;
    const int n = g_rxfilterb;
    int next = n;
    if (((g_dual && g_rx2type == rx2type::kSecondK2) ||
         (g_k2 == model::kK2 && g_rx2type == rx2type::kNone)) &&
        !model::IsTs850OrLater(g_k2)) {
        const int want = NextK2Width(K2Widths(m_modeb), RowWidth(n), up);
        // Takes the first row no wider than the wanted width, where VFO A asks for an exact match.
        // The result therefore depends on the order of the rows.
        for (int row = 1; row < g_filtercount && row < kFilterTableRows; ++row)
            if (g_filtertable[row].width <= want) {
                next = row;
                break;
            }
    } else if (TsStyleFamily() && !g_dual && g_yaesu == yaesu::kNone && g_kenwood70 == kenwood70::kTs590S) {
        if (m_modeb == MODE_FM) return;
        next = StepByModeMask(n, m_modeb, up);
    } else {
        if (g_filtercount < 1) return;
        next = WrapRow(n, up);
    }
    g_rxfilterb = next & 0xff;
    ShowFilterBLabel();
    Setfocustoparent();
    TracePanelEvent(up ? 80 : 62);
    NotifyPanelChanged();
    SendToMain(ID_DUAL_CHANGE);
}

void CSwlPanel::OnLoCutA(bool up) {
    if (!up && (g_k2 == model::kK2 || IsK3Group())) {
        g_keycode = 5;
        g_tuning = -2;
        TracePanelEvent(59);
        NotifyPanelChanged();
        Setfocustoparent();
        return;
    }
    if (ChangesBlocked()) return;
    if (ShiftsPassband()) {
        if (!IsSideband(m_mode)) return;
        const int n = m_filter;
        const int next = up ? n + 1 : n - 1;
        if (next < 1 || next > g_filtercount || !FilterRowValid(next)) return;
        const int w = RowWidth(n), w2 = RowWidth(next);
        // With the passband shift off, the move starts from 0 and OnPbt is called before the new
        // offset is worked out.
        if (m_pbton != 1) {
            m_pbt = 0;
            OnPbt();
        }
        // The offset moves by the difference in width. Going from a 2400 row to a 2100 row adds
        // 300, or subtracts 300 in LSB with rx331dir set. The old value is kept in case the limit
        // refuses the move.
        const int old = m_pbt;
        if (m_mode == MODE_LSB && rx331dir)
            m_pbt += w2 - w;
        else
            m_pbt += w - w2;
        // Here the limit is half the width of the g_rxfilter row: 1200 for a width of 2400.
        if (g_xk2000 && FilterRowValid(g_rxfilter)) g_pbtlimit = g_filtertable[g_rxfilter].width / 2;
        // Past the limit the offset is put back and the filter is not changed, so the two move
        // together or not at all.
        if (m_pbt < -g_pbtlimit || m_pbt > g_pbtlimit) {
            m_pbt = old;
            return;
        }
        if (m_FilterControl.GetSafeHwnd()) m_FilterControl.SetShift(m_pbt);
        ShowPbt();
        // SetFilterIndex leaves the offset just set in place as long as no preset offset is
        // pending in g_pendingpbt.
        SelectFilter(next);
        return;
    }
    if (CutRefused(m_mode)) return;
    if (!up) {
        if (m_locut > 0) --m_locut;
        TracePanelEvent(60);
    } else {
        // m_locut is a step number, and its highest value depends on radio and mode: in USB 9 on
        // the TS-870S, 21 on the TS-890S, 11 on the rest of the families named here and 20
        // elsewhere.
        int top = 20;
        if (g_k2 == model::kTs870S)
            top = m_mode == MODE_AM ? 3 : 9;
        else if (IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000)
            top = m_mode == MODE_AM ? 3 : (g_kenwood70 == kenwood70::kTs890S ? 21 : 11);
        if (m_locut < top) ++m_locut;
        TracePanelEvent(61);
    }
    ShowLoCut(m_locut);
    NotifyPanelChanged();
}

void CSwlPanel::HiCutUp() {
    if (ChangesBlocked()) return;
    if (ShiftsPassband()) {
        // Steps one row without wrapping and without touching the passband offset, unlike the low
        // cut.
        if (IsSideband(m_mode) && m_filter + 1 <= g_filtercount) SelectFilter(m_filter + 1);
        return;
    }
    if (CutRefused(m_mode)) return;
    // The highest step differs from that of the low cut. In USB the TS-890S stops at 27, the
    // TS-2000 at 11 and the TS-870S at 11.
    int top = 20;
    if (g_k2 == model::kTs870S) {
        top = m_mode == MODE_AM ? 5 : 11;
    } else if (IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000) {
        if (g_kenwood70 == kenwood70::kTs890S)
            top = m_mode == MODE_AM ? 13 : 27;
        else
            top = m_mode == MODE_AM ? 3 : (g_k2 == model::kTs2000 ? 11 : 13);
    }
    if (m_hicut < top) ++m_hicut;
    ShowHiCut(m_hicut);
    TracePanelEvent(78);
    NotifyPanelChanged();
}

void CSwlPanel::HiCutDown() {
    if (ChangesBlocked()) return;
    if (ShiftsPassband()) {
        // Row 1 is the lowest filter row; a press there does nothing.
        if (IsSideband(m_mode) && m_filter - 1 >= 1) SelectFilter(m_filter - 1);
        return;
    }
    if (CutRefused(m_mode)) return;
    // The lower end is 0 for each family, so no limit has to be chosen as in HiCutUp.
    if (m_hicut > 0) --m_hicut;
    ShowHiCut(m_hicut);
    TracePanelEvent(79);
    NotifyPanelChanged();
}

// VFO B has fixed ranges, 0 to 11 for the low cut and 0 to 13 for the high cut, and is adjusted
// only while its own mode is sideband. An id not listed returns before the change is announced.
void CSwlPanel::OnVfoBCut(int id) {
    if (ChangesBlocked() || !IsSideband(m_modeb)) return;
    switch (id) {
        case 2632:
            if (m_locutb > 0) --m_locutb;
            TracePanelEvent(160);
            ShowLoCutB(m_locutb);
            break;
        case 2634:
            if (m_locutb < 11) ++m_locutb;
            TracePanelEvent(161);
            ShowLoCutB(m_locutb);
            break;
        case 2633:
            if (m_hicutb > 0) --m_hicutb;
            TracePanelEvent(179);
            ShowHiCutB(m_hicutb);
            break;
        case 2635:
            if (m_hicutb < 13) ++m_hicutb;
            TracePanelEvent(178);
            ShowHiCutB(m_hicutb);
            break;
        default:
            return;
    }
    NotifyPanelChanged();
}
