// The station-memory window: the stations in one of three sort orders, the current station, and the
// Add, Edit, Delete, Tune and Close buttons.
#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "memories/memories.h"
#include "memories/memory_formats.h"
#include "platform/gdi.h"
#include "platform/strprintf.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

namespace {

// A row of the list box is not a position in g_station_list: the list box sorts by row text, so a
// row carries its station's position as item data and GetSelectedStation translates back. FillList
// rebuilds the rows and selects the first, which copies that station into m_current. Clicks,
// sorting and TuneNextStation work on the selection and then message the main window, which gets
// no station in the message itself. Add, Edit and Delete change g_station_list first, then mark it
// changed and refill. StoreStation adds the radio's present frequency through the same dialog loop
// as OnAdd.
constexpr int kAutoTune = 1303;
constexpr int kList = 1304;
constexpr int kAdd = 1305;
constexpr int kDelete = 1306;
constexpr int kEdit = 1308;
constexpr int kTune = 1310;
constexpr int kClose = 8;

// Coordinates are laid out for scale 1 and truncated to whole pixels after scaling. With both
// factors at 1.5, (10, 205, 90, 225) becomes (15, 307, 135, 337).
CRect Scaled(int l, int t, int r, int b) {
    return CRect(static_cast<int>(l * g_scalex), static_cast<int>(t * g_scaley),
                 static_cast<int>(r * g_scalex), static_cast<int>(b * g_scaley));
}

// The row text of a station in the window's sort order.
std::string RowText(const CStation& s, int sort) {
    // The list box sorts on these strings, so the sort key has to come first. In the default order
    // the zero padding makes text order equal numeric order below 1000: 7.1 gives "007.10000",
    // which sorts ahead of "014.20000".
    switch (sort) {
        case 1:
            return strprintf("%.20s\t%.6f\t%s", s.name.c_str(), s.frequency, s.country.c_str());
        case 2:
            return strprintf("%.20s\t%.18s\t%.6f", s.country.c_str(), s.name.c_str(), s.frequency);
        default:
            return strprintf("%09.5f\t%.20s\t%s", s.frequency, s.name.c_str(), s.country.c_str());
    }
}

// Belongs after any change to g_station_list: it flags the memories as modified and drops the
// station index flag, since positions or frequencies may have moved.
void MarkChanged() {
    g_memory_modified = 1;
    g_stationindexok = 0;
}

}  // namespace

CStationWnd::CStationWnd() = default;
CStationWnd::~CStationWnd() = default;

CButton* CStationWnd::Button(int id) { return static_cast<CButton*>(GetDlgItem(id)); }

int CStationWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CFont* font = GetFont();
    // m_controls owns the button objects, which must live as long as their windows. The raw label
    // pointers kept further down stay valid when the vector grows, because just the unique_ptrs
    // move.
    auto button = [&](int id, const char* text, DWORD style, const CRect& r) {
        auto b = std::make_unique<CButton>();
        b->Create(text, WS_CHILD | WS_VISIBLE | style, r, this, static_cast<UINT>(id));
        if (font) b->SetFont(font);
        m_controls.push_back(std::move(b));
    };
    button(1300, g_pccw ? "Channel No." : "Station", BS_RADIOBUTTON,
           g_pccw ? Scaled(10, 205, 108, 225) : Scaled(10, 205, 90, 225));
    button(1301, "Frequency", BS_RADIOBUTTON,
           g_pccw ? Scaled(115, 205, 215, 225) : Scaled(110, 205, 210, 225));
    button(1302, g_pccw ? "Service" : "Country", BS_RADIOBUTTON, Scaled(230, 205, 320, 225));
    button(kAutoTune, "Auto Tune", BS_RADIOBUTTON, Scaled(5, 5, 120, 18));
    m_list = std::make_unique<CListBox>();
    m_list->Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER,
                   Scaled(10, 20, 370, 205), this, kList);
    if (font) m_list->SetFont(font);
    button(kAdd, "Add", BS_PUSHBUTTON, Scaled(380, 20, 440, 55));
    button(kDelete, "Delete", BS_PUSHBUTTON, Scaled(380, 65, 440, 100));
    button(kTune, "Tune", BS_PUSHBUTTON, Scaled(380, 110, 440, 145));
    button(kEdit, "Edit", BS_PUSHBUTTON, Scaled(380, 155, 440, 190));
    button(kClose, "Close", BS_PUSHBUTTON, Scaled(380, 200, 440, 235));
    auto label = [&](const char* text, const CRect& r) {
        auto l = std::make_unique<CStatic>();
        l->Create(text, WS_CHILD | WS_VISIBLE | SS_LEFT, r, this);
        if (font) l->SetFont(font);
        CStatic* raw = l.get();
        m_controls.push_back(std::move(l));
        return raw;
    };
    m_fileLabel = label("No Name", Scaled(10, 235, 320, 255));
    m_onNowLabel = label("", Scaled(325, 235, 370, 255));

    // BS_RADIOBUTTON buttons do not check themselves, so the marks are set here from the saved
    // settings, and again by the click handlers.
    const int sortButton = g_stationsort == 1 ? 1300 : g_stationsort == 2 ? 1302 : 1301;
    for (int id = 1300; id <= 1302; ++id)
        Button(id)->SetCheck(id == sortButton ? BST_CHECKED : BST_UNCHECKED);
    Button(kAutoTune)->SetCheck(g_autotune ? BST_CHECKED : BST_UNCHECKED);
    FillList();
    ShowFileName();
    return 0;
}

// Returns at once while the list window does not exist, so StoreStation can call it without the
// station window having been created. Otherwise the selection ends on the first row, whatever was
// selected before.
void CStationWnd::FillList() {
    if (!m_list || !m_list->GetSafeHwnd()) return;
    const bool any = !g_station_list.empty();
    for (int id : {kDelete, kEdit, kTune})
        if (CWnd* b = GetDlgItem(id)) b->EnableWindow(any ? TRUE : FALSE);
    m_list->ResetContent();
    // With no stations, m_current is blanked so that it does not keep the values of a deleted
    // station.
    if (!any) {
        m_current = CStation{};
        m_current.frequency = 0;
        ShowFileName();
        return;
    }
    const int sort = g_stationsort == 1 || g_stationsort == 2 ? g_stationsort : 0;
    const int first = sort == 1 ? 80 : sort == 0 ? 40 : 50;
    const int stops[3] = {first, 120, 160};
    m_list->SetTabStops(3, stops);
    for (std::size_t i = 0; i < g_station_list.size(); ++i) {
        // AddString returns the sorted row, which later insertions may shift. The item data moves
        // with its row, so the stored position stays right until g_station_list itself changes.
        const int row = m_list->AddString(RowText(*g_station_list[i], sort).c_str());
        m_list->SetItemData(row, static_cast<DWORD_PTR>(i));
    }
    SelectRow(0);
    m_list->Invalidate();
    ShowFileName();
}

// Takes a copy, so m_current survives a later erase in the list. A position out of range, such as
// the -1 of GetSelectedStation, leaves m_current as it was.
void CStationWnd::LoadStation(int pos) {
    if (pos < 0 || pos >= static_cast<int>(g_station_list.size())) return;
    m_current = *g_station_list[static_cast<std::size_t>(pos)];
}

// Gives a position in g_station_list, not a row, or -1 when there is no list window, no selection,
// or a stored position past the end.
int CStationWnd::GetSelectedStation() const {
    if (!m_list || !m_list->GetSafeHwnd()) return -1;
    const int row = m_list->GetCurSel();
    if (row < 0) return -1;
    const auto pos = static_cast<int>(m_list->GetItemData(row));
    return pos < static_cast<int>(g_station_list.size()) ? pos : -1;
}

void CStationWnd::SelectRow(int row) {
    if (!m_list || row < 0 || row >= m_list->GetCount()) return;
    m_list->SetCurSel(row);
    // SetCurSel sends no LBN_SELCHANGE, so the station has to be loaded by hand here.
    LoadStation(GetSelectedStation());
}

void CStationWnd::ShowOnNow(int on) {
    if (m_onNowLabel) m_onNowLabel->SetWindowText(on ? "On Now" : "");
}

void CStationWnd::ShowFileName() {
    if (m_fileLabel) m_fileLabel->SetWindowText(g_memory_file_name);
}

std::string CStationWnd::OnNowText() const { return m_onNowLabel ? m_onNowLabel->GetWindowTextString() : ""; }

std::string CStationWnd::FileNameText() const {
    return m_fileLabel ? m_fileLabel->GetWindowTextString() : "";
}

// With current at 0 it moves on one row; any other value tunes the selected row again. Past the
// last row it wraps: with three stations, row 2 goes to 3 and then to 0. A missing selection
// counts as row 0.
void CStationWnd::TuneNextStation(int current) {
    if (!m_list || m_list->GetCount() <= 0) return;
    int row = m_list->GetCurSel();
    if (row < 0) row = 0;
    if (current == 0) ++row;
    if (row >= static_cast<int>(g_station_list.size()) || row >= m_list->GetCount()) row = 0;
    SelectRow(row);
    if (CWnd* main = g_mainwin) main->SendMessage(WM_STATION_TUNE, 0, 0);
}

BOOL CStationWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    CWnd* main = g_mainwin;
    switch (id) {
        case kList:
            if (code == LBN_SELCHANGE) {
                LoadStation(GetSelectedStation());
                // m_current is loaded before the message goes out, because SendMessage runs the
                // handler before it returns. With auto tune on, a mere selection already tunes.
                if (main) main->SendMessage(g_autotune ? WM_STATION_TUNE : WM_STATION_SELECTED, 0, 0);
            } else if (code == LBN_DBLCLK) {
                // The first click of the double click has already loaded m_current through
                // LBN_SELCHANGE.
                if (main) main->SendMessage(WM_STATION_TUNE, 0, 0);
            }
            return TRUE;
        case kTune:
            if (main) main->SendMessage(WM_STATION_TUNE, 0, 0);
            return TRUE;
        case kAutoTune:
            // The click has not changed the mark of this plain radio button, so GetCheck still
            // gives the old state and the setting becomes its opposite.
            g_autotune = Button(kAutoTune)->GetCheck() ? 0 : 1;
            Button(kAutoTune)->SetCheck(g_autotune ? BST_CHECKED : BST_UNCHECKED);
            return TRUE;
        case 1300:
        case 1301:
        case 1302:
            OnSort(id);
            return TRUE;
        case kAdd:
            OnAdd();
            return TRUE;
        case kEdit:
            OnEdit();
            return TRUE;
        case kDelete:
            OnDelete();
            return TRUE;
        case kClose:
            ShowWindow(SW_HIDE);
            GiveFocusToParent(this);
            return TRUE;
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

// Button 1300 gives order 1, 1302 gives 2 and 1301 gives 0. The row texts depend on the order, so
// the list is filled anew instead of just being sorted again.
void CStationWnd::OnSort(int id) {
    for (int b = 1300; b <= 1302; ++b) Button(b)->SetCheck(b == id ? BST_CHECKED : BST_UNCHECKED);
    g_stationsort = id == 1300 ? 1 : id == 1302 ? 2 : 0;
    FillList();
}

void CStationWnd::OnAutoTune() { OnCommand(kAutoTune, 0); }

namespace {

// The fields both forms of the station dialog share; the name and country differ by form.
template <typename Dialog>
int RunSheet(Dialog& dlg, CStation* s) {
    dlg.m_frequency = s->frequency;
    dlg.m_split = s->split_frequency;
    dlg.m_mode = s->mode;
    dlg.m_filter = s->filter;
    dlg.m_language = s->language;
    dlg.m_notes = s->notes;
    const int result = dlg.DoModal();
    if (result == IDOK) {
        s->frequency = dlg.m_frequency;
        s->split_frequency = dlg.m_split;
        s->mode = dlg.m_mode;
        s->filter = dlg.m_filter;
        s->language = dlg.m_language;
        s->notes = dlg.m_notes;
    }
    return result;
}

// Runs the station dialog of the operating style until a tunable frequency or Cancel; true on OK.
bool AskStation(CStation* s, bool rangeCheck) {
    for (;;) {
        int result;
        if (g_pccw) {
            CEditStationDialogPCCW dlg;
            // In this style the name holds the channel number as text: "12" gives 12, and a name
            // without leading digits, such as "UNKNOWN", gives 0.
            dlg.m_channel = std::atoi(s->name.c_str());
            dlg.m_service = s->country;
            result = RunSheet(dlg, s);
            if (result == IDOK) {
                s->name = strprintf("%d", dlg.m_channel);
                s->country = dlg.m_service;
            }
        } else {
            CEditStationDialog dlg;
            dlg.m_name = s->name;
            dlg.m_country = s->country;
            result = RunSheet(dlg, s);
            if (result == IDOK) {
                s->name = dlg.m_name;
                s->country = dlg.m_country;
            }
        }
        if (result != IDOK) return false;
        if (!rangeCheck || CheckFreqRange(s->frequency) == 0) return true;
        // Out of the tunable range: asked again with the frequency cleared.
        s->frequency = 0;
    }
}

}  // namespace

void CStationWnd::OnAdd() {
    if (g_memtuneonly) return;
    CStation s;
    s.frequency = 0;
    s.split_frequency = 0;
    s.name.clear();
    s.language.clear();
    s.mode.clear();
    if (!AskStation(&s, true)) return;
    // A split frequency entered while adding is not kept; OnEdit does keep one.
    s.split_frequency = 0;
    g_station_list.push_back(std::make_unique<CStation>(s));
    MarkChanged();
    FillList();
}

// Keeps a fixed block of 27 characters in the notes and overwrites its digits in place, so
// repeated edits do not add more blocks. An existing block is reused wherever it stands; a new one
// goes in front of the text.
void WriteFmctsNotes(std::string* notes, int tone, int micgain, int txeq) {
    static const char kTemplate[] = "FMCTS=000 MG=000 TXEQ=000  ";
    std::size_t at = notes->find("FMCTS=");
    // A key whose template is cut short is replaced by a fresh one, so no field is written past the end.
    if (at != std::string::npos && notes->size() - at < sizeof kTemplate - 1) {
        notes->erase(at);
        at = std::string::npos;
    }
    if (at == std::string::npos) {
        *notes = kTemplate + *notes;
        at = 0;
    }
    auto put = [&](std::size_t offset, int v) {
        // Each value must fill exactly three characters or the later offsets would shift. 7
        // becomes "007", 1234 becomes "234" and a negative remainder becomes "000".
        const std::string text = strprintf("%03d", v % 1000 < 0 ? 0 : v % 1000);
        notes->replace(at + offset, 3, text);
    };
    // Offsets 6, 13 and 22 are where the three digit groups of the template start; its two closing
    // blanks at 25 and 26 become the line end.
    put(6, tone);
    put(13, micgain);
    put(22, txeq);
    (*notes)[at + 25] = '\r';
    (*notes)[at + 26] = '\n';
}

void CStationWnd::OnEdit() {
    if (g_memtuneonly) return;
    const int pos = GetSelectedStation();
    if (pos < 0) return;
    CStation& station = *g_station_list[static_cast<std::size_t>(pos)];
    if (station.filter.empty()) station.filter = "6000";
    if (g_omni7 && g_savefmcts) WriteFmctsNotes(&station.notes, g_fmcts, g_micgain, g_txeq);
    // The dialog works on a copy, since AskStation can change its argument and still return false.
    CStation edited = station;
    if (!AskStation(&edited, true)) return;
    station = edited;
    MarkChanged();
    FillList();
}

void CStationWnd::OnDelete() {
    if (g_memtuneonly) return;
    const int pos = GetSelectedStation();
    if (pos < 0) return;
    // Erasing moves the later stations down by one, so the positions stored in the rows are stale
    // until FillList has run.
    g_station_list.erase(g_station_list.begin() + pos);
    MarkChanged();
    FillList();
}

// Hides instead of destroying, so the controls and the selection are still there when the window
// is shown again.
void CStationWnd::OnClose() { ShowWindow(SW_HIDE); }

BOOL CStationWnd::OnEraseBkgnd(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    CBrush grey(RGB(128, 128, 128));
    dc->FillRect(&r, &grey);
    return TRUE;
}

// Buttons 1300 to 1303 get light text on the stock gray brush, which has the same gray that
// OnEraseBkgnd paints. A stock object needs no deleting.
HBRUSH CStationWnd::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    if (id >= 1300 && id <= 1303) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(220, 220, 220));
        return static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    }
    return CWnd::OnCtlColor(dc, wnd, ctlColor);
}

// Reporting the client area as the caption lets the user drag the window by any free spot.
LRESULT CStationWnd::OnNcHitTest(CPoint point) {
    const LRESULT hit = CWnd::OnNcHitTest(point);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

LRESULT CStationWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEACTIVATE) {
        BringWindowToTop();
        SetFocus();
        return 1;  // MA_ACTIVATE
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

// The frequency comes from the radio, so it is not range checked and the dialog is shown once.
void StoreStation() {
    CStation s;
    s.frequency = radio_freq;
    s.name = "UNKNOWN";
    if (!AskStation(&s, false)) return;
    s.split_frequency = 0;
    g_station_list.push_back(std::make_unique<CStation>(s));
    g_stationwnd.FillList();
    MarkChanged();
    if (g_mainwin) g_mainwin->setfocus();
}

void RestartScanTimer(UINT ms) {
    // Setting a timer whose id is already running replaces it, so the wait starts over with the
    // new interval.
    if (CWnd* main = g_mainwin) main->SetTimer(TIMER_FSCAN, ms, nullptr);
}
