// The sweep panel (Sweep and Stop, range, repeat, pulse width, centre and display lists, the manual centre
// frequency) and its graph: the points as columns over a dB and frequency grid, the frequency cursor, the
// receiver's frequency and a mouse marker; a click on the graph tunes there.
#include <algorithm>
#include <cstdlib>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "memories/memories.h"
#include "memories/sweep.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "shared/radio_state.h"

namespace {

// Draws the sweep points as a graph and keeps the sweep settings and their controls in step with
// each other. Creation builds the graph window and the controls from the stored g_sweep values;
// OnCommand writes a user's choice back to those values, while handlers such as OnRange copy the
// values into the lists. The graph reads the shared points only while painting, so a change in the
// data needs no more than an invalidate. A click or drag on the graph sets the cursor first and
// then sends the main window a tune command. SetRunning keeps the buttons and lists matched to
// whether a sweep is running.
constexpr int kGraph = 1222;
constexpr int kSweepButton = 1221;
constexpr int kStopButton = 1225;
constexpr int kHires = 1227;
constexpr int kWide = 1228;
constexpr int kRepeat = 616;
constexpr int kPulse = 607;
constexpr int kCentreEdit = 1311;
constexpr int kCentre = 608;
constexpr int kStyle = 602;
constexpr int kRange = 605;

const COLORREF kGreen = RGB(0, 192, 0);

// Width of one plot column: the spacing in Hz is split by the sub-steps and turned into MHz, so
// 5000 Hz with 2 sub-steps gives 0.0025 MHz. The std::max keeps a sub-step count of zero from
// dividing by zero.
double PointWidthMHz() { return g_sweep_spacing / (std::max(g_sweep_substeps, 1) * 1e6); }

}  // namespace

// ---- Graph ----

int CSweepWnd::PlotWidth() const { return g_bigsweep ? 600 : 300; }

// Worked out from the client width at each call, so painting and mouse tests use the same origin.
// A client 320 pixels wide with the 300-pixel plot gives 10.
int CSweepWnd::PlotLeft() const {
    CRect r;
    GetClientRect(&r);
    return (r.Width() - PlotWidth()) / 2;
}

// Inverse of the mark step in OnPaint: the plot's left edge is g_sweep_start and each pixel adds
// one point width. It does no range check; its callers test InPlot first.
double CSweepWnd::FrequencyAt(int x) const { return g_sweep_start + PointWidthMHz() * (x - PlotLeft()); }

// The right edge is exclusive because columns run from 0 to PlotWidth() - 1, while the top and
// bottom rows both count. OnMouseMove stores (-1, -1) for no marker and relies on this test to
// reject it.
bool CSweepWnd::InPlot(CPoint p) const {
    const int left = PlotLeft();
    return p.x >= left && p.x < left + PlotWidth() && p.y >= kPlotTop && p.y <= kPlotBottom;
}

// The frequency is kept even before the window exists, so the first paint already shows it; only
// the repaint needs a window handle.
void CSweepWnd::SetCursorFrequency(double freq) {
    m_cursor = freq;
    if (GetSafeHwnd()) Invalidate(FALSE);
}

BOOL CSweepWnd::OnEraseBkgnd(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(192, 192, 192));
    return TRUE;
}

void CSweepWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Everything is drawn into a memory bitmap and copied at the end, so the half-finished picture
    // never shows as flicker.
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    // The font is made at the first paint and then reused; being a member, it outlives its
    // selection into the memory DC.
    if (!m_font) {
        m_font = std::make_unique<CFont>();
        m_font->CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    }
    CFont* oldFont = mem.SelectObject(m_font.get());

    // 1. Black with a sunken frame.
    mem.FillSolidRect(&client, RGB(0, 0, 0));
    CRect frame = client;
    mem.Draw3dRect(&frame, RGB(128, 128, 128), RGB(255, 255, 255));
    frame.DeflateRect(1, 1);
    mem.Draw3dRect(&frame, RGB(63, 63, 63), RGB(192, 192, 192));

    const int w = PlotWidth();
    const int left = PlotLeft();
    const int top = kPlotTop, bottom = kPlotBottom;
    mem.SetBkMode(TRANSPARENT);

    // 3. Vertical grid every 20 pixels, every other line labelled with its frequency.
    CPen green(PS_SOLID, 1, kGreen);
    // The DC's first pen is remembered here and put back at the end, because a GDI pen must not be
    // deleted while it is still selected.
    CPen* oldPen = mem.SelectObject(&green);
    // The counts match PlotWidth: 15 lines of 20 pixels fill 300, and 30 fill 600. Change the two
    // together.
    const int lines = g_bigsweep ? 30 : 15;
    const float start = static_cast<float>(g_sweep_start);
    for (int k = 0; k < lines; ++k) {
        // Lines stand in the middle of their 20-pixel cells, so in the narrow plot they run from
        // left + 10 to left + 290.
        const int x = left + 10 + 20 * k;
        mem.MoveTo(x, top);
        // LineTo leaves out its end point, so bottom + 1 is needed to reach the bottom row.
        mem.LineTo(x, bottom + 1);
        if (k % 2 == 0) {
            // 10 * (2k + 1) is the line's own pixel offset, 10 + 20k, so the label agrees with
            // FrequencyAt. For k = 2 both give 50 pixels.
            const std::string label = strprintf("%6.3f", start + 10 * (2 * k + 1) * PointWidthMHz());
            const CSize size = mem.GetTextExtent(label);
            mem.SetTextColor(RGB(190, 190, 190));
            mem.TextOut(x - size.cx / 2, 2, label);
        }
    }
    // 4. Horizontal grid every 10 dB, labelled on both sides.
    for (int t = 0; t <= 80; t += 10) {
        // The scale is one pixel per dB, counted up from the bottom; the mouse reading, bottom
        // minus y, depends on that.
        mem.MoveTo(left, bottom - t);
        mem.LineTo(left + w, bottom - t);
        const std::string label = strprintf("%2d", t);
        const CSize size = mem.GetTextExtent(label);
        mem.SetTextColor(RGB(190, 190, 190));
        mem.TextOut(left - size.cx - 3, bottom - t - size.cy / 2, label);
        mem.TextOut(left + w + 3, bottom - t - size.cy / 2, label);
    }
    // 5. The points as white columns from the bottom.
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    mem.SelectObject(&white);
    // The smallest of the three limits wins, so the loop neither leaves the plot nor goes past
    // kSweepPoints, nor shows points not yet counted as drawn.
    const int drawn = std::min(g_sweep_points_drawn, std::min(w, kSweepPoints));
    for (int i = 1; i < drawn; ++i) {
        // 64 units of a stored point make one pixel, which is one dB on the grid: 3200 gives a
        // column 50 pixels high. Anything below 64 rounds down to nothing and is skipped.
        const int h = g_sweep_points[i] / 64;
        if (h <= 0) continue;
        mem.MoveTo(left + i, bottom - h);
        mem.LineTo(left + i, bottom + 1);
    }
    // 6. The cursor, and the receiver's frequency when it is elsewhere.
    CPen blue(PS_SOLID, 3, RGB(0, 0, 200));
    mem.SelectObject(&blue);
    // Turns a frequency into a column, dropping the fraction: with a start of 14.0 and a step of
    // 0.001, 14.0505 lands on column 50. A zero step would divide by zero, so nothing is drawn
    // then. Frequencies outside the plot are left out, not pinned to its edge.
    auto mark = [&](double f) {
        const double step = PointWidthMHz();
        if (step <= 0) return;
        const int x = static_cast<int>((f - g_sweep_start) / step);
        if (x > 0 && x < w) {
            mem.MoveTo(left + x, top);
            mem.LineTo(left + x, bottom + 1);
        }
    };
    mark(m_cursor);
    if (radio_freq != m_cursor) mark(radio_freq);
    // 7. The mouse marker with its reading.
    if (InPlot(m_mark)) {
        mem.SetTextColor(RGB(255, 255, 255));
        mem.TextOut(
            left, bottom + 4,
            strprintf("Log Scale  F= %09.6f MHz    SS= %3d dB", FrequencyAt(m_mark.x), bottom - m_mark.y));
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        mem.SelectObject(&red);
        mem.MoveTo(left, m_mark.y);
        mem.LineTo(left + w, m_mark.y);
        mem.MoveTo(m_mark.x, top);
        mem.LineTo(m_mark.x, bottom + 1);
        // The red pen is destroyed at the end of this block, so another pen has to be selected
        // before that.
        mem.SelectObject(&blue);
    }
    mem.SelectObject(oldPen);
    mem.SelectObject(oldFont);
    // 8. On screen in one copy.
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    // Taking the bitmap out of the DC comes after the copy, which still needs it, and before its
    // destructor deletes it.
    mem.SelectObject(oldBitmap);
}

// The tune command carries no frequency, so the cursor is set before it is sent. SendMessage
// returns only after the main window has handled it.
void CSweepWnd::OnLButtonDown(UINT /*flags*/, CPoint point) {
    if (!InPlot(point)) return;
    SetCursorFrequency(FrequencyAt(point.x));
    if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_SWEEP_TUNE, 0);
}

void CSweepWnd::OnMouseMove(UINT flags, CPoint point) {
    if (InPlot(point)) {
        // The flags are nonzero while a mouse button, Shift or Ctrl is held, so dragging retunes
        // at each move; a plain move only shifts the marker.
        if (flags != 0) {
            SetCursorFrequency(FrequencyAt(point.x));
            if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_SWEEP_TUNE, 0);
        }
        // With the mouse captured, a move that leaves the graph still arrives here, which lets the
        // other branch clear the marker and release the capture.
        SetCapture();
        m_mark = point;
    } else {
        ReleaseCapture();
        m_mark = CPoint(-1, -1);
    }
    Invalidate(FALSE);
}

// ---- Panel ----

int CSweepPanel::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CFont* font = GetFont();
    CRect client;
    GetClientRect(&client);
    // The graph gives up g_ysweep pixels at the bottom for the controls. The lower limit of 20
    // leaves it at least 10 pixels high in a small panel, since it starts at 10.
    m_graph.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER,
                   CRect(10, 10, client.Width() - 10, std::max(client.Height() - g_ysweep, 20)), this,
                   kGraph);
    // m_controls owns the control objects for the panel's life. The control must already be
    // created when it gets here, since SetFont sends a message to its window.
    auto add = [&](std::unique_ptr<CWnd> w) {
        if (font) w->SetFont(font);
        m_controls.push_back(std::move(w));
    };
    auto button = [&](int id, const char* text, DWORD style, const CRect& r) {
        auto b = std::make_unique<CButton>();
        b->Create(text, WS_CHILD | WS_VISIBLE | style, r, this, static_cast<UINT>(id));
        add(std::move(b));
    };
    // For a drop-down list the rectangle's height includes the opened list, which is why these
    // rectangles reach far below the closed box. The callers clamp sel to the number of items they
    // pass.
    auto combo = [&](int id, const CRect& r, std::initializer_list<const char*> items, int sel) {
        auto c = std::make_unique<CComboBox>();
        c->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, r, this, static_cast<UINT>(id));
        for (const char* item : items) c->AddString(item);
        c->SetCurSel(sel);
        add(std::move(c));
    };
    auto label = [&](const char* text, const CRect& r) {
        auto l = std::make_unique<CStatic>();
        l->Create(text, WS_CHILD | WS_VISIBLE | SS_LEFT, r, this);
        add(std::move(l));
    };
    button(kSweepButton, "Sweep", BS_PUSHBUTTON, CRect(290, 205, 350, 230));
    button(kStopButton, "Stop", BS_PUSHBUTTON, CRect(230, 205, 290, 230));
    button(kHires, "High Resolution", BS_AUTOCHECKBOX, CRect(230, 235, 350, 255));
    button(kWide, "Wide Sweep (Pgm Restart Req)", BS_AUTOCHECKBOX, CRect(10, 235, 200, 255));
    // The position in the list is the stored value, so the order of the texts must not change: 0
    // is One Pass and 7 is S9+20.
    combo(kRepeat, CRect(230, 178, 350, 320),
          {"One Pass", "Continuous", "Threshhold S3", "Threshhold S5", "Threshhold S7", "Threshhold S9",
           "Threshhold S9+10", "Threshhold S9+20"},
          std::clamp(g_sweepthresh, 0, 7));
    // g_sweeppulse holds the width itself, twice the list position: 8 selects entry 4, "Pulse
    // Width 8". OnCommand doubles the position again when storing.
    combo(kPulse, CRect(10, 150, 110, 360),
          {"Default Pulse Width", "Pulse Width 2", "Pulse Width 4", "Pulse Width 6", "Pulse Width 8",
           "Pulse Width 10", "Pulse Width 12", "Pulse Width 14", "Pulse Width 16"},
          std::clamp(g_sweeppulse / 2, 0, 8));
    auto edit = std::make_unique<CEdit>();
    // Created without WS_VISIBLE; OnCenterMode at the end decides whether it shows.
    edit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(147, 130, 207, 145), this, kCentreEdit);
    edit->SetWindowText(g_sweepfreq);
    add(std::move(edit));
    label("Center Frequency", CRect(230, 130, 350, 145));
    combo(kCentre, CRect(230, 150, 350, 600), {"Track Receiver", "Manual Setting", "Band Center"},
          std::clamp(g_sweepcenter, 0, 2));
    // The wide layout moves the display and range lists to the right; both share these edges.
    const int x0 = g_bigsweep ? 500 : 120, x1 = g_bigsweep ? 580 : 200;
    combo(kStyle, CRect(x0, 150, x1, 300), {"Normal", "MaxHold", "Integrate"},
          std::clamp(g_sweepmaxhold, 0, 2));
    label("Range", CRect(x0, 185, x1, 210));
    combo(kRange, CRect(x0, 205, x1, 400),
          {"1.5 MHz", "750 kHz", "300 kHz", "150 kHz", "75 kHz", "30 KHz", "12 KHz", "6 KHz", "3 kHz"},
          std::clamp(g_sweeprange, 0, 8));
    if (CButton* b = static_cast<CButton*>(GetDlgItem(kHires)))
        b->SetCheck(g_hires ? BST_CHECKED : BST_UNCHECKED);
    if (CButton* b = static_cast<CButton*>(GetDlgItem(kWide)))
        b->SetCheck(g_bigsweep ? BST_CHECKED : BST_UNCHECKED);
    // This and OnCenterMode look the controls up by id, so they have to come after all of them are
    // created.
    SetRunning(false);
    OnCenterMode();
    return 0;
}

// Gives null before the window exists, so the handlers below can run at any time. The cast is
// unchecked: the id must belong to one of the combo boxes.
CComboBox* CSweepPanel::Combo(int id) const {
    return GetSafeHwnd() ? static_cast<CComboBox*>(GetDlgItem(id)) : nullptr;
}

// Sweep and Stop are enabled in opposition, and the display, range and centre lists are locked
// during a sweep. Repeat, pulse width and resolution stay open to change.
void CSweepPanel::SetRunning(bool running) {
    if (!GetSafeHwnd()) return;
    if (CWnd* w = GetDlgItem(kSweepButton)) w->EnableWindow(!running);
    if (CWnd* w = GetDlgItem(kStopButton)) w->EnableWindow(running);
    for (int id : {kStyle, kRange, kCentre})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!running);
}

void CSweepPanel::EnableSweepControls() { SetRunning(false); }

void CSweepPanel::RedrawGraph() {
    if (m_graph.GetSafeHwnd()) m_graph.Invalidate(FALSE);
}

void CSweepPanel::SetCursorFrequency(double freq) { m_graph.SetCursorFrequency(freq); }

// The handlers show the stored choices in the lists (the load restores through them); a change in a list
// is stored first by OnCommand.
void CSweepPanel::OnRange() {
    // SetCurSel sends no CBN_SELCHANGE, so showing a value does not come back through OnCommand.
    // The clamp keeps a stored value out of range from clearing the selection.
    if (CComboBox* c = Combo(kRange)) c->SetCurSel(std::clamp(g_sweeprange, 0, 8));
}

void CSweepPanel::OnRepeatMode() {
    if (CComboBox* c = Combo(kRepeat)) c->SetCurSel(std::clamp(g_sweepthresh, 0, 7));
}

void CSweepPanel::OnStyleOrPulse() {
    if (CComboBox* c = Combo(kStyle)) c->SetCurSel(std::clamp(g_sweepmaxhold, 0, 2));
    if (CComboBox* c = Combo(kPulse)) c->SetCurSel(std::clamp(g_sweeppulse / 2, 0, 8));
    RedrawGraph();
}

void CSweepPanel::OnCenterMode() {
    // Translates the list order into m_centermode: entry 0, Track Receiver, becomes 1; entry 1,
    // Manual Setting, becomes 0; Band Center stays 2. The frequency box shows only in mode 0.
    static const int kModes[3] = {1, 0, 2};
    if (CComboBox* c = Combo(kCentre)) c->SetCurSel(std::clamp(g_sweepcenter, 0, 2));
    m_centermode = kModes[std::clamp(g_sweepcenter, 0, 2)];
    if (GetSafeHwnd())
        if (CWnd* e = GetDlgItem(kCentreEdit)) e->ShowWindow(m_centermode == 0 ? SW_SHOW : SW_HIDE);
}

void CSweepPanel::OnScale() {
    if (!GetSafeHwnd()) return;
    if (CButton* b = static_cast<CButton*>(GetDlgItem(kHires)))
        b->SetCheck(g_hires ? BST_CHECKED : BST_UNCHECKED);
}

// Returns -1 both when the window or list does not exist and when the list has no selection, so
// callers cannot tell these apart.
int CSweepPanel::GetListSelection(SweepList list) {
    switch (list) {
        case kRangeList:
            return Combo(kRange) ? Combo(kRange)->GetCurSel() : -1;
        case kThreshList:
            return Combo(kRepeat) ? Combo(kRepeat)->GetCurSel() : -1;
        case kCenterList:
            return Combo(kCentre) ? Combo(kCentre)->GetCurSel() : -1;
        case kStyleList:
        case kFormatList:
            return GetSafeHwnd() ? 0 : -1;  // kept as 0; the values read back are not used
    }
    return -1;
}

// Hands back the raw text, which may be half typed; on false the caller's string is left
// untouched.
bool CSweepPanel::GetFrequencyText(std::string& text) {
    if (!GetSafeHwnd()) return false;
    CWnd* e = GetDlgItem(kCentreEdit);
    if (!e) return false;
    text = e->GetWindowTextString();
    return true;
}

BOOL CSweepPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    bool handled = true;
    switch (id) {
        case kSweepButton:
            OnSweep();
            break;
        case kStopButton:
            OnStop();
            break;
        case kHires:
            // An automatic check box has already changed its state when the command arrives, so
            // reading it gives the new choice.
            if (CButton* b = static_cast<CButton*>(GetDlgItem(kHires)))
                g_hires = b->GetCheck() == BST_CHECKED;
            break;
        case kWide:
            // The layout follows the stored value at the next start.
            if (CButton* b = static_cast<CButton*>(GetDlgItem(kWide)))
                WritePrivateProfileStringA("OPERATING STATUS", "BIG SWEEP",
                                           b->GetCheck() == BST_CHECKED ? "1" : "0",
                                           SettingsPathHere().c_str());
            break;
        case kPulse:
            // Lists send other notifications too, such as opening and closing; only a real
            // selection is stored, and a position of -1 is ignored.
            if (code == CBN_SELCHANGE && Combo(kPulse)->GetCurSel() >= 0) {
                g_sweeppulse = Combo(kPulse)->GetCurSel() * 2;
                RedrawGraph();
            }
            break;
        case kStyle:
            if (code == CBN_SELCHANGE && Combo(kStyle)->GetCurSel() >= 0)
                g_sweepmaxhold = Combo(kStyle)->GetCurSel();
            break;
        case kCentre:
            if (code == CBN_SELCHANGE && Combo(kCentre)->GetCurSel() >= 0) {
                g_sweepcenter = Combo(kCentre)->GetCurSel();
                OnCenterMode();
            }
            break;
        case kRange:
            if (code == CBN_SELCHANGE && Combo(kRange)->GetCurSel() >= 0)
                g_sweeprange = Combo(kRange)->GetCurSel();
            break;
        case kRepeat:
            if (code == CBN_SELCHANGE && Combo(kRepeat)->GetCurSel() >= 0)
                g_sweepthresh = Combo(kRepeat)->GetCurSel();
            break;
        case kCentreEdit:
            // The text is checked when the box loses focus, not at each key. Text that is no
            // number reads as 0, and a frequency CheckFreqRange does not pass is replaced by the
            // receiver's. The box then shows the stored form: 7.1 becomes 07.100000.
            if (code == EN_KILLFOCUS) {
                CWnd* e = GetDlgItem(kCentreEdit);
                const double f = std::atof(e->GetWindowTextString().c_str());
                g_sweepfreq = strprintf("%09.6f", CheckFreqRange(f) == 0 ? f : radio_freq);
                e->SetWindowText(g_sweepfreq);
            }
            break;
        default:
            handled = false;
            break;
    }
    if (!handled) return CWnd::OnCommand(wParam, lParam);
    GiveFocusToParent(this);
    return TRUE;
}

HBRUSH CSweepPanel::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    if (ctlColor == CTLCOLOR_EDIT) {
        dc->SetBkMode(OPAQUE);
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkColor(RGB(255, 255, 255));
        // Stock brushes belong to Windows, so returning one at each call leaks nothing and needs
        // no cleanup.
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    (void)wnd;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    return static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
}

BOOL CSweepPanel::OnEraseBkgnd(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(192, 192, 192));
    return TRUE;
}

LRESULT CSweepPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEACTIVATE) {
        // Clicks in the child controls arrive here as well, because their default handling passes
        // this message up to the parent.
        BringWindowToTop();
        return 1;  // activate
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

// Closing only hides the panel, so its window, controls and graph remain for the next showing.
void CSweepPanel::OnClose() { ShowWindow(SW_HIDE); }

LRESULT CSweepPanel::OnNcHitTest(CPoint point) {
    const LRESULT hit = CWnd::OnNcHitTest(point);
    // Reporting the bare client area as a caption lets the user drag the panel by it. Child
    // controls do their own hit tests and still get their clicks.
    return hit == HTCLIENT ? HTCAPTION : hit;
}
