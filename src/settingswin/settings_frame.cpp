// The settings window itself: scale factors, the controls its creation step makes, painting, dragging by
// the background, activation and the change notice.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "widgets/bistate_button.h"
#include "widgets/numeric_edit.h"
#include "widgets/slider.h"

namespace {

// The id Label gives its statics, 65535 being -1 in 16 bits, the customary id of a static that
// nobody asks for. It tells no label from another, so a label is reached through the pointer Label
// returns or through its name.
constexpr UINT kNoId = 65535;

}  // namespace

CTransOps::CTransOps() = default;
CTransOps::~CTransOps() = default;

// Fills the caller's rectangle and returns the same pointer, so a call can stand inside the
// argument list of a Create. Each edge is scaled for itself, not as position plus size: two
// controls that share an edge in design units still share it on screen.
CRect* CTransOps::ScaleRect(CRect* rect, int left, int top, int right, int bottom) const {
    // The factors are held in single precision (1.40 is slightly below 1.4) and the products truncated,
    // so 105 at the default gives 146. The product itself is formed in double, where it stays below 147.
    auto scale = [](int v, float f) {
        return static_cast<int>(static_cast<double>(v) * static_cast<double>(f));
    };
    rect->left = scale(left, m_ScaleX);
    rect->top = scale(top, m_ScaleY);
    rect->right = scale(right, m_ScaleX);
    rect->bottom = scale(bottom, m_ScaleY);
    return rect;
}

// Takes ownership: the control stays in m_controls, while the raw pointer returned is what m_own
// and the name rows keep and must not delete. Call it after Create, since SetFont needs a window
// to act on.
template <typename T>
T* CTransOps::Adopt(std::unique_ptr<T> control) {
    // Fetched before the move below, which leaves the unique_ptr empty.
    T* raw = control.get();
    raw->SetFont(&g_settingssmallfont, TRUE);
    m_controls.push_back(std::move(control));
    return raw;
}

// Made without WS_VISIBLE, so a label stays hidden until something shows it. Its text also becomes
// its name for later lookups; an empty text is given no name, since several unnamed labels would
// otherwise share one row.
CStatic* CTransOps::Label(const char* text, int l, int t, int r, int b, bool centred) {
    CRect rc;
    auto c = std::make_unique<CStatic>();
    c->Create(text, WS_CHILD | (centred ? SS_CENTER : SS_LEFT), *ScaleRect(&rc, l, t, r, b), this, kNoId);
    CStatic* raw = Adopt(std::move(c));
    if (*text) Name(raw, text);
    return raw;
}

// Unlike Label and Edit this one is born visible. BS_AUTOCHECKBOX turns the mark over before the
// click is reported, so a click handler already reads the new state.
CButton* CTransOps::CheckBox(const char* text, int id, int l, int t, int r, int b, bool group) {
    CRect rc;
    auto c = std::make_unique<CButton>();
    c->Create(text, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | (group ? WS_GROUP : 0),
              *ScaleRect(&rc, l, t, r, b), this, static_cast<UINT>(id));
    CButton* raw = Adopt(std::move(c));
    if (*text) Name(raw, text);
    return raw;
}

// The auto style clears the other radio buttons of the same group by itself. A group runs from one
// WS_GROUP control to the next, so the first button of each set needs group true, and the order of
// creation decides which buttons belong together.
CButton* CTransOps::Radio(const char* text, int id, int l, int t, int r, int b, bool group) {
    CRect rc;
    auto c = std::make_unique<CButton>();
    c->Create(text, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (group ? WS_GROUP : 0),
              *ScaleRect(&rc, l, t, r, b), this, static_cast<UINT>(id));
    CButton* raw = Adopt(std::move(c));
    if (*text) Name(raw, text);
    return raw;
}

// The id does double duty: WindowProc knows a slider's report by a message number equal to the id.
CSlider* CTransOps::Slider(int id, int l, int t, int r, int b, int minimum, int maximum) {
    CRect rc;
    auto c = std::make_unique<CSlider>();
    c->Create(*ScaleRect(&rc, l, t, r, b), this, static_cast<UINT>(id));
    c->SetRange(minimum, maximum);
    return Adopt(std::move(c));
}

// Kind 1 makes a numeric edit, 2 a special edit, and any other value a plain one. The class has to
// be chosen before Create, because the window is bound to that object from then on. Like a label,
// the field starts hidden.
CEdit* CTransOps::Edit(int id, int l, int t, int r, int b, int kind) {
    CRect rc;
    std::unique_ptr<CEdit> c;
    if (kind == 1)
        c = std::make_unique<CNumericEdit>();
    else if (kind == 2)
        c = std::make_unique<CSpecialEdit>();
    else
        c = std::make_unique<CEdit>();
    c->Create(WS_CHILD | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL, *ScaleRect(&rc, l, t, r, b), this,
              static_cast<UINT>(id));
    return Adopt(std::move(c));
}

// For a drop-down list the height covers the opened list as well, not just the closed box. That is
// why callers pass a bottom far below the top, such as 50 to 220 for the mute list.
CComboBox* CTransOps::DropList(int id, int l, int t, int r, int b, bool scroll) {
    CRect rc;
    auto c = std::make_unique<CComboBox>();
    c->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | CBS_DROPDOWNLIST | (scroll ? WS_VSCROLL : 0),
              *ScaleRect(&rc, l, t, r, b), this, static_cast<UINT>(id));
    return Adopt(std::move(c));
}

// LBS_NOTIFY is needed: without it the list box reports no selection change and HandleControl
// never hears of a choice.
CListBox* CTransOps::List(int id, int l, int t, int r, int b) {
    CRect rc;
    auto c = std::make_unique<CListBox>();
    c->Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_BORDER | WS_VSCROLL, *ScaleRect(&rc, l, t, r, b), this,
              static_cast<UINT>(id));
    return Adopt(std::move(c));
}

// BS_OWNERDRAW leaves the whole face of the button to program code; the system draws neither its
// text nor its state.
CBiStateButton* CTransOps::TwoState(const char* text, int id, int l, int t, int r, int b) {
    CRect rc;
    auto c = std::make_unique<CBiStateButton>();
    c->Create(text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, *ScaleRect(&rc, l, t, r, b), this,
              static_cast<UINT>(id));
    CBiStateButton* raw = Adopt(std::move(c));
    if (*text) Name(raw, text);
    return raw;
}

// Takes a null pointer or a control without a window and does nothing, so callers need not check
// entries first.
void CTransOps::Show(CWnd* w, bool show) {
    if (w && w->GetSafeHwnd()) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Compares the text each window shows now, not the name it was filed under, so a control whose
// text has changed is found by the new text only. With equal texts the one made first wins.
CWnd* CTransOps::ControlByCaption(const std::string& caption) const {
    for (const auto& c : m_controls)
        if (c->GetSafeHwnd() && c->GetWindowTextString() == caption) return c.get();
    // The second search runs only if BuildPendingOnMiss reports true, as the list may have grown
    // since. It starts from fresh iterators, because adding to m_controls can invalidate those of
    // the first loop.
    if (BuildPendingOnMiss())
        for (const auto& c : m_controls)
            if (c->GetSafeHwnd() && c->GetWindowTextString() == caption) return c.get();
    return nullptr;
}

// Makes the controls in a fixed order: scale factors and brush first, then the window's own
// controls, then the parts built by the Create...Controls calls. Returning -1 makes the creation
// of the window fail; 0 lets it go on.
int CTransOps::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // Both factors must be set before the first Label call, since ScaleRect multiplies every
    // coordinate by them.
    m_ScaleX = g_settings_scalex;
    m_ScaleY = g_settings_scaley;
    m_BkgndBrush.CreateSolidBrush(g_settings_bkgnd);

    // The backgrounds of the page area and of the left column; never hidden.
    m_backgrounds[0] = Label("", 106, 0, 485, 350);
    // Takes the strip from 0 to 105; the page area begins at 106, so the two do not overlap in
    // design units.
    m_backgrounds[1] = Label("", 0, 0, 105, 350);
    // Label makes its statics hidden, so these two have to be shown explicitly.
    for (CStatic* b : m_backgrounds) {
        b->ShowWindow(SW_SHOW);
        m_permanent.push_back(b);
    }

    const std::string path = SettingsPathHere();
    OwnControls& o = m_own;
    o.utcLabel = Label("Local/UTC Correction:", 110, 20, 250, 45);
    o.utcEdit = Edit(2371, 260, 20, 310, 40);
    // An edit has no caption of its own, so it is filed under its label's text. Handlers look
    // fields up by that text plus the id, which means a changed caption must be changed in both
    // places.
    Name(o.utcEdit, "Local/UTC Correction:");
    o.muteLabel = Label("Mute Radio On Exit?", 110, 50, 250, 70);
    CComboBox* mute = DropList(2376, 260, 50, 340, 220);
    for (const char* s : {"Always", "Never", "Ask"}) mute->AddString(s);
    o.muteList = mute;
    Name(mute, "Mute Radio On Exit?");
    o.hamcallLabel = Label("HamCall Drive Letter or Path", 110, 100, 250, 120);
    o.hamcallEdit = Edit(2391, 110, 115, 310, 135, 2);
    Name(o.hamcallEdit, "HamCall Drive Letter or Path");
    o.callLabel = Label("Call Sign", 110, 10, 200, 25);
    o.callEdit = Edit(2405, 180, 10, 340, 25, 2);
    Name(o.callEdit, "Call Sign");
    o.callSizeLabel = Label("Call Sign Size (1 to 15)", 110, 90, 250, 105);
    o.callSizeEdit = Edit(2446, 260, 90, 310, 105);
    Name(o.callSizeEdit, "Call Sign Size (1 to 15)");
    o.rotorLabel = Label("Rotor Bearing", 110, 110, 180, 125);
    o.rotorEdit = Edit(6129, 185, 110, 215, 125, 2);
    Name(o.rotorEdit, "Rotor Bearing");
    o.rotorNow = Label("", 220, 110, 250, 125);
    Label("Moving", 310, 110, 350, 125);  // shown by no page
    o.stop = CheckBox("Stop", 582, 255, 110, 305, 125, false);
    // Id 1502 is shared with the four scale edits further down. Only the name tells these fields
    // apart, so a lookup by id alone would be ambiguous.
    o.dwellEdit = Edit(1502, 110, 140, 140, 160, 1);
    o.dwellEdit->SetWindowText(strprintf("%d", g_dwell2));
    o.dwellLabel = Label("Memory Scan Dwell (1 to 990, tenths of sec)", 150, 140, 380, 160);
    Name(o.dwellEdit, "Memory Scan Dwell (1 to 990, tenths of sec)");
    CButton* muteSweep = CheckBox("Mute Audio During Frequency Sweep", 2390, 110, 160, 340, 180);
    muteSweep->SetCheck(BST_CHECKED);
    o.muteSweep = muteSweep;
    o.local24 = CheckBox("Local time in 24 hour Format", 443, 110, 80, 280, 100);
    o.autoDst = CheckBox("Automatic DST", 443, 290, 80, 385, 100);
    o.secondRadioSweep = CheckBox("Use 2nd Radio During Frequency Sweep", 442, 110, 185, 340, 205);
    o.licenseLabel = Label("License Class", 110, 210, 199, 230);
    CComboBox* license = DropList(1500, 200, 210, 310, 400);
    const char* classes[] = {"Extra", "Advanced", "General", "Nov/Tech"};
    // The class number travels as item data: Extra 0, Advanced 1, General 2, Nov/Tech 3. It is set
    // at the index AddString returns, so it stays with its text wherever the list puts it.
    for (int i = 0; i < 4; ++i)
        license->SetItemData(license->AddString(classes[i]), static_cast<DWORD_PTR>(i));
    const struct {
        const char* key;
        const char* def;
    } foreign[] = {{"FOREIGN LICENSE NAME", "Foreign"},
                   {"FOREIGN LICENSE NAME 2", "Foreign2"},
                   {"FOREIGN LICENSE NAME 3", "Foreign3"},
                   {"FOREIGN LICENSE NAME 4", "Foreign4"}};
    // The four names can be set in the settings file, with the defaults above used for a missing
    // key. All of them carry item data 4: they differ in name, not in class number.
    for (const auto& f : foreign)
        license->SetItemData(
            license->AddString(ReadSettingText("OPERATING STATUS", f.key, f.def, path).c_str()), 4);
    o.licenseList = license;
    Name(license, "License Class");
    o.followLicense = CheckBox("Transmit Follows License Class", 1501, 110, 235, 290, 250);
    // Shares id 1501 with the check box above. Either click only marks the window changed, so the
    // shared id does no harm there, but reading the state needs the caption.
    o.tracing = CheckBox("Diagnostic Tracing (pgm restart required)", 1501, 110, 255, 350, 270);
    o.mainKnob = CheckBox("Use Main Tuning Knob (program restart required)", 1511, 110, 10, 380, 25);
    // The K2 filter lists: the radio family decides here whether it has them, also when they are made later.
    m_k2FiltersWanted = IsSemicolonRadio() || g_rx2type == rx2type::kSecondK2;
    MakeOrDefer(kK2FiltersPart);
    o.fastMultLabel = Label("Fast Tuning Mult", 110, 30, 250, 45);
    o.fastMultEdit = Edit(2426, 260, 30, 310, 45);
    Name(o.fastMultEdit, "Fast Tuning Mult");
    // Label and edit must alternate, as the loop below pairs them by position. Braces are
    // evaluated left to right, so the controls are also created in the order written.
    o.scaleRow = {Label("Scale X", 285, 110, 325, 125),       Edit(1502, 330, 110, 370, 125),
                  Label("Scale Y", 285, 130, 325, 145),       Edit(1502, 330, 130, 370, 145),
                  Label("Settings Scale X", 5, 110, 95, 125), Edit(1502, 5, 130, 45, 145),
                  Label("Settings Scale Y", 5, 150, 95, 165), Edit(1502, 5, 170, 45, 185)};
    // Steps through the pairs at 0, 2, 4 and 6 and names each edit after the text of the label
    // before it.
    for (std::size_t i = 0; i + 1 < o.scaleRow.size(); i += 2)
        Name(o.scaleRow[i + 1], o.scaleRow[i]->GetWindowTextString());
    const char* filters[] = {"AM", "CW", "SSB", "RTTY", "RTTY2"};
    for (int i = 0; i < 5; ++i) {
        // Rows are 20 apart and 15 high: AM at 50, CW at 70, down to RTTY2 at 130.
        const int y = 50 + 20 * i;
        o.filterDefaults.push_back(
            Label(strprintf("Default %s Filter Position", filters[i]).c_str(), 110, y, 250, y + 15));
        // The ids run from 2427 for AM to 2431 for RTTY2. OnFilterPositionEdit maps the same ids
        // to settings, so a change in the order of filters must be made there too.
        o.filterDefaults.push_back(Edit(2427 + i, 260, y, 310, y + 15));
        Name(o.filterDefaults.back(), strprintf("Default %s Filter Position", filters[i]));
    }

    // The creation chain; the last link builds the page list.
    CreateAntennaAgcControls();
    CreateStepKeyerPortControls();
    CreateCwTransmitControls();
    CreateRttyControls();
    CreateColorsControls();
    CreateAgcVoxKnobControls();
    CreateScanEqTransverterControls();
    CreateInterfaceControls();

    if (g_flexknob) g_knobpages_flex = 1;
    return 0;
}

// "K2 Filters": a width list per filter and mode, each with its label.
void CTransOps::CreateK2FilterControls() {
    // The decision was taken in OnCreate and is only read here, so the answer is the same whether
    // this part is made at once or later.
    if (!m_k2FiltersWanted) return;
    static const char* const kinds[] = {"CW", "SSB", "RTTY"};
    // The position in this table is meaningful: the item data below is 14 plus the index, so 2700
    // gives 14 and 300 gives 34. Inserting a width in the middle would shift the numbers of those
    // after it.
    static const int widths[] = {2700, 2550, 2400, 2250, 2100, 1950, 1800, 1650, 1500, 1350, 1200,
                                 1050, 900,  750,  675,  600,  525,  450,  375,  330,  300};
    // The remainder gives the filter and the quotient the mode: n = 5 is "K2 FL2 SSB" at y = 117.
    for (int n = 0; n < 12; ++n) {
        const int y = 7 + 22 * n;
        m_own.k2Filters.push_back(
            Label(strprintf("K2 FL%d %s BW in Hertz", n % 4 + 1, kinds[n / 4]).c_str(), 110, y, 250, y + 15));
        // All twelve lists share id 2437 and are told apart by name. The bottom stays at 400 while
        // the top moves down, so the last list, at 249, has the least room to open; the scroll bar
        // keeps all 21 widths within reach.
        CComboBox* list = DropList(2437, 240, y, 310, 400, true);
        for (int i = 0; i < 21; ++i)
            list->SetItemData(list->AddString(strprintf("%d", widths[i]).c_str()),
                              static_cast<DWORD_PTR>(14 + i));
        m_own.k2Filters.push_back(list);
        Name(list, strprintf("K2 FL%d %s BW in Hertz", n % 4 + 1, kinds[n / 4]));
    }
}

// Fills the whole client area itself, and the TRUE tells the system that nothing is left to erase.
BOOL CTransOps::OnEraseBkgnd(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(RGB(192, 192, 192));
    CBrush gray(RGB(128, 128, 128));
    dc->FillRect(&r, &gray);
    CBrush black(RGB(0, 0, 0));
    // The frame starts at x = 105, where the left column ends, so it encloses the page area only.
    CRect frame(105, 5, r.right, r.bottom);
    dc->FrameRect(&frame, &black);
    return TRUE;
}

// The base class is asked first, and its brush stays in force for edits and lists. Only statics
// and buttons get the window's own background.
HBRUSH CTransOps::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    const HBRUSH def = CWnd::OnCtlColor(dc, wnd, ctlColor);
    dc->SetBkMode(TRANSPARENT);
    if (ctlColor == CTLCOLOR_STATIC || ctlColor == CTLCOLOR_BTN) {
        dc->SetTextColor(RGB(0, 0, 0));
        // The system paints with this brush after the method has returned, so it must be a member;
        // a local brush would already be destroyed.
        return static_cast<HBRUSH>(m_BkgndBrush.GetSafeHandle());
    }
    return def;
}

// Reporting the client area as a title bar makes the system move the window when it is dragged
// there. Plain statics pass the hit test on to the window below, so labels and the two backgrounds
// drag it as well, while buttons, edits and lists keep their clicks.
LRESULT CTransOps::OnNcHitTest(CPoint point) {
    const LRESULT hit = CWnd::OnNcHitTest(point);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

int CTransOps::OnMouseActivate(CWnd*, UINT, UINT) {
    BringWindowToTop();
    GiveFocusToParent(this);
    return 1;  // MA_ACTIVATE: the click goes on to the control under it
}

// Acts only when the window becomes active. Raising it on WA_INACTIVE too would pull it back over
// the window that has just taken its place.
void CTransOps::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CWnd::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE) {
        BringWindowToTop();
        GiveFocusToParent(this);
    }
}

// Closing only hides. The base handler, which would destroy the window, is not called, so the
// controls and what was typed in them are still there at the next showing.
void CTransOps::OnClose() { ShowWindow(SW_HIDE); }

LRESULT CTransOps::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Answered here, ahead of the base class. The low word is the hit-test code and the high word
    // the mouse message; the handler uses neither, nor the window pointer, so null will do.
    if (msg == WM_MOUSEACTIVATE) return OnMouseActivate(nullptr, LOWORD(lParam), HIWORD(lParam));
    if (msg == WM_SHOWWINDOW && wParam) RefreshPortLists();  // the ports of now, not of the start
    // A slider reports with a message numbered as its id, the id again in wParam.
    if (wParam == msg && HandleSlider(static_cast<int>(msg))) return 0;
    // A message that merely happens to equal its wParam also ends here, because HandleSlider
    // returns false for a number it does not know.
    return CWnd::WindowProc(msg, wParam, lParam);
}

// SendMessage returns only after the main window has dealt with the notice. A handler must
// therefore store its new value before calling this, or the main window works with the old one.
void CTransOps::NotifySettingChanged() {
    g_txhold = 2;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);
}
