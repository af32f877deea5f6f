// The floating panels over the main window: the scratch pad, the voice recorder, the amplifier panel, the
// CW keyboard panel and the WaveNode panel. Each is a caption-less child dragged by its background; its
// buttons only pass command ids on (to the front panel or the main window, where the work is done) and
// then give the keyboard back to the main window.
#include <cmath>
#include <cstdio>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

// Creates the controls of five panels from fixed design rectangles through PanelBuilder and turns
// their notifications into commands. Each panel owns its controls in m_controls and reaches them
// later by saved pointer or control id. Handlers put the new state into globals before sending a
// command, because SendMessage runs the receiver at once. PanelColor and DragHit give the panels a
// common look and way of moving, and closing a panel hides it, so its controls and text survive.
int g_pgxl_fanmode = 1;
int g_amp_power = 0;

// Without this the clicked button would keep the keyboard. A null or uncreated window is ignored,
// and one without a parent leaves the focus where it is.
void GiveFocusToParent(CWnd* wnd) {
    if (!wnd || !wnd->GetSafeHwnd()) return;
    if (CWnd* parent = wnd->GetParent()) parent->SetFocus();
}

namespace {

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;
// Id of the static that forms a panel's body; PanelColor recognises it by this number. The CW
// panel uses kCwTextArea in that role instead.
constexpr int kBackground = 5935;

// Builds a panel's controls at design rectangles multiplied by the panel's scale factors.
class PanelBuilder {
  public:
    // The panels are created before their font is set on them: the controls take the program's font.
    PanelBuilder(CWnd* parent, std::vector<std::unique_ptr<CWnd>>& controls, CFont& font, double sx = 1.0,
                 double sy = 1.0)
        : m_parent(parent),
          m_controls(controls),
          m_sx(sx),
          m_sy(sy),
          m_font(font.GetSafeHandle() ? &font : nullptr) {}

    // Each edge is scaled by itself and truncated, so rectangles that share a design edge still
    // meet. At a scale of 1.25, an edge at 21 lands on 26 and one at 324 on 405.
    CRect Rect(int l, int t, int r, int b) const {
        return CRect(static_cast<int>(l * m_sx), static_cast<int>(t * m_sy), static_cast<int>(r * m_sx),
                     static_cast<int>(b * m_sy));
    }
    // With visible false the control is still created, so it can be found by id, filled and shown
    // later.
    CStatic* Static(int id, const char* text, int l, int t, int r, int b, DWORD style = SS_LEFT,
                    bool visible = true) {
        auto s = std::make_unique<CStatic>();
        s->Create(text, (visible ? kVisibleChild : WS_CHILD) | style, Rect(l, t, r, b), m_parent,
                  static_cast<UINT>(id));
        return Keep(std::move(s));
    }
    CBiStateButton* Button(int id, const char* caption, int l, int t, int r, int b, bool visible = true) {
        auto button = std::make_unique<CBiStateButton>();
        button->Create(caption, (visible ? kVisibleChild : WS_CHILD) | BS_OWNERDRAW, Rect(l, t, r, b),
                       m_parent, static_cast<UINT>(id));
        // The colours are read once, at creation; a later change of the globals does not reach
        // buttons already made.
        button->SetOffColor(g_buttontextcolor);
        button->SetOnColor(g_buttonselectedtextcolor);
        return Keep(std::move(button));
    }
    CEdit* Edit(int id, int l, int t, int r, int b, bool visible = true) {
        auto e = std::make_unique<CEdit>();
        e->Create((visible ? kVisibleChild : WS_CHILD) | WS_BORDER | ES_AUTOHSCROLL, Rect(l, t, r, b),
                  m_parent, static_cast<UINT>(id));
        return Keep(std::move(e));
    }
    CButton* Check(int id, const char* text, int l, int t, int r, int b, bool visible = true) {
        auto c = std::make_unique<CButton>();
        // An automatic check box flips itself before its click is reported, so handlers that call
        // GetCheck see the new state.
        c->Create(text, (visible ? kVisibleChild : WS_CHILD) | BS_AUTOCHECKBOX, Rect(l, t, r, b), m_parent,
                  static_cast<UINT>(id));
        return Keep(std::move(c));
    }

  private:
    template <typename T>
    T* Keep(std::unique_ptr<T> w) {
        // Moving the unique_ptr into the vector does not move the control, so the returned pointer
        // stays good for as long as the panel keeps that entry.
        T* raw = w.get();
        if (m_font) raw->SetFont(m_font);
        m_controls.push_back(std::move(w));
        return raw;
    }
    CWnd* m_parent;
    // Refers to the panel's own list. The builder is a short-lived helper; what it makes belongs
    // to the panel.
    std::vector<std::unique_ptr<CWnd>>& m_controls;
    double m_sx, m_sy;
    // Null when the font has not been created; the controls then keep their default font.
    CFont* m_font;
};

// The panels' shared colouring: the background static in the panel's colour, other statics and buttons
// black on white, everything transparent.
HBRUSH PanelColor(CDC* dc, CWnd* wnd, CBrush& background, int backgroundId, COLORREF backgroundText) {
    dc->SetBkMode(TRANSPARENT);
    if (wnd && wnd->GetDlgCtrlID() == backgroundId) {
        dc->SetTextColor(backgroundText);
        // The panel still owns this brush and Windows paints with it after the return, which is
        // why each panel holds it as a member and not as a local.
        return static_cast<HBRUSH>(background.GetSafeHandle());
    }
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(RGB(255, 255, 255));
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

// Dragged by any spot of the client area that no control covers.
LRESULT DragHit(CWnd* wnd, CPoint point, LRESULT hit) {
    (void)wnd;
    (void)point;
    // Reporting the caption makes Windows move the panel as if a title bar were held; other hit
    // codes pass unchanged.
    return hit == HTCLIENT ? HTCAPTION : hit;
}

}  // namespace

// ---- Scratch pad ----

int CSPMemory::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // Created before the controls, because OnCtlColor hands it out when they are painted.
    m_brush.CreateSolidBrush(g_spmembackgroundcolor);
    PanelBuilder p(this, m_controls, g_windowfont);
    p.Static(kBackground, " ", 1, 21, 161, 115);
    p.Static(IDC_STATIC, " Scratch Pad Memories", 1, 2, 161, 19);
    static const struct {
        int id;
        const char* caption;
        int l, t, r, b;
    } kButtons[] = {{2600, "Rcl 1", 115, 90, 155, 105}, {2601, "Rcl 2", 115, 70, 155, 85},
                    {2602, "Rcl 3", 115, 50, 155, 65},  {2603, "Rcl X", 115, 30, 155, 45},
                    {2604, "Sto 1", 5, 90, 45, 105},    {2605, "Sto 2", 5, 70, 45, 85},
                    {2606, "Sto 3", 5, 50, 45, 65}};
    for (const auto& b : kButtons) p.Button(b.id, b.caption, b.l, b.t, b.r, b.b);
    // Slots 1, 2 and 3 beside their buttons; the frequency kept before a recall at the top.
    static const int kFieldTop[4] = {30, 90, 70, 50};
    // The fields share the id IDC_STATIC and cannot be told apart by it, so ShowField and
    // FieldText use these saved pointers.
    for (int f = 0; f < 4; ++f)
        m_fields[f] = p.Static(IDC_STATIC, "", 50, kFieldTop[f], 110, kFieldTop[f] + 15, SS_CENTER);
    return 0;
}

void CSPMemory::ShowField(int field, const std::string& text) {
    // Valid fields are 0 to 3. The pointer test makes a call before the panel is created do
    // nothing.
    if (field < 0 || field > 3 || m_fields[field] == nullptr) return;
    m_fields[field]->SetWindowText(text);
}

std::string CSPMemory::FieldText(int field) const {
    if (field < 0 || field > 3 || m_fields[field] == nullptr) return {};
    return m_fields[field]->GetWindowTextString();
}

// The table translates a button id into the front panel's command: "Sto 2" is 2605 and posts 5094.
// The command is queued, not run at once, so the focus is back with the parent before it is
// handled.
BOOL CSPMemory::OnCommand(WPARAM wParam, LPARAM lParam) {
    static const struct {
        int id;
        UINT command;
    } kPosts[] = {{2600, 123}, {2601, 5093}, {2602, 5095}, {2603, 5097},
                  {2604, 124}, {2605, 5094}, {2606, 5096}};
    const int id = LOWORD(wParam);
    for (const auto& k : kPosts) {
        if (k.id != id) continue;
        // Other notifications from these buttons are swallowed here, so they neither post a
        // command nor move the focus.
        if (HIWORD(wParam) != BN_CLICKED) return TRUE;
        if (g_swlpanel && g_swlpanel->GetSafeHwnd()) g_swlpanel->PostMessage(WM_COMMAND, k.command, 0);
        GiveFocusToParent(this);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CSPMemory::OnEraseBkgnd(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(192, 192, 192));
    return TRUE;
}

HBRUSH CSPMemory::OnCtlColor(CDC* dc, CWnd* wnd, UINT /*ctlColor*/) {
    return PanelColor(dc, wnd, m_brush, kBackground, RGB(0, 0, 0));
}

LRESULT CSPMemory::OnNcHitTest(CPoint point) { return DragHit(this, point, CWnd::OnNcHitTest(point)); }

LRESULT CSPMemory::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEACTIVATE) {
        // A click on the panel hands the keyboard back even when it hits no button. Returning 1
        // lets the activation go ahead and the click still be delivered.
        GiveFocusToParent(this);
        BringWindowToTop();
        return 1;  // activate
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CSPMemory::OnClose() { ShowWindow(SW_HIDE); }

void ShowScratchPadField(int field, const std::string& text) {
    if (g_spmemory.GetSafeHwnd()) g_spmemory.ShowField(field, text);
}

// ---- Voice recorder ----

int CSSBPanel::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_brush.CreateSolidBrush(g_vkbackgroundcolor);
    PanelBuilder p(this, m_controls, g_windowfont);
    p.Static(kBackground, " ", 1, 21, 251, 115);
    p.Static(IDC_STATIC, "                Voice Recorder", 1, 2, 251, 19);
    for (int k = 0; k < 4; ++k) {
        const int t = 30 + 20 * k, b = 45 + 20 * k;
        // Visibility is settled here, for the radio set at creation. Hidden controls exist all the
        // same, so the pointer arrays are filled for all four rows.
        const bool shown = MemoryShown(k + 1);
        m_play[k] = p.Button(2600 + k, strprintf("Play Back %d", k + 1).c_str(), 5, t, 90, b, shown);
        m_record[k] = p.Button(2604 + k, strprintf("Record Mem %d", k + 1).c_str(), 160, t, 245, b,
                               shown && RecordShown());
        // The four edits have the same id, so the text is read through m_notes and not by id.
        m_notes[k] = p.Edit(5075, 95, t, 155, b, shown);
        if (!g_vkmemtext[k].empty()) m_notes[k]->SetWindowText(g_vkmemtext[k]);
    }
    return 0;
}

// Record is missing only when IsFt9000OrLater holds and g_ftdx101 is not set.
bool CSSBPanel::RecordShown() { return !(yaesu::IsFt9000OrLater(g_yaesu) && !g_ftdx101); }

// The order of the tests matters. A Yaesu is decided by the first two lines, whatever the other
// flags say: memory 3 is hidden on kFt450 and shown on the others. g_kx is looked at only for a
// radio that passes one of the three model tests before it, so elsewhere the limit is 3 memories.
bool CSSBPanel::MemoryShown(int n) {
    if (g_yaesu == yaesu::kFt450) return n <= 2;
    if (g_yaesu != yaesu::kNone) return true;
    if (g_k2 != model::kTs870S && !IsK3Group() && g_kenwood70 != kenwood70::kTs990S) return n <= 3;
    if (g_kx) return n == 1;
    return true;
}

bool CSSBPanel::GetMemoryText(int n, std::string& text) {
    if (n < 1 || n > 4 || m_notes[n - 1] == nullptr || !m_notes[n - 1]->GetSafeHwnd()) return false;
    // Asks about the current radio again, so a memory that it lacks is refused even if its edit
    // was shown at creation. On false the caller's text is left untouched.
    if (!MemoryShown(n)) return false;
    text = m_notes[n - 1]->GetWindowTextString();
    return true;
}

// Changes the light without sending a command. A button left lit would make OnVoiceButton refuse
// the other seven.
void CSSBPanel::ResetButton(int n, bool record) {
    if (n < 1 || n > 4) return;
    CBiStateButton* b = record ? m_record[n - 1] : m_play[n - 1];
    if (b) b->SetState(0);
}

// The index runs from 0 to 7: four Play buttons, then four Record buttons. The same button starts
// and stops its message, so a second press on a lit button goes through.
void CSSBPanel::OnVoiceButton(int index) {
    CBiStateButton* all[8] = {m_play[0],   m_play[1],   m_play[2],   m_play[3],
                              m_record[0], m_record[1], m_record[2], m_record[3]};
    CBiStateButton* me = all[index];
    if (me == nullptr) return;
    // One message at a time: a press while another play or record runs is refused.
    for (int i = 0; i < 8; ++i)
        if (i != index && all[i] && all[i]->GetBiState() == 1) return;
    const int on = me->GetBiState() == 1 ? 0 : 1;
    me->SetState(on);
    const bool record = index >= 4;
    // Index 6 is the third Record button: memory 6 % 4 + 1 = 3, with action 3 to start or 4 to
    // stop. Playing uses 1 and 2. Both globals must be set before the command below, which is
    // handled before SendMessage returns.
    g_voice_memory = index % 4 + 1;
    g_voice_action = record ? (on ? 3 : 4) : (on ? 1 : 2);
    if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_VOICE_MEMORY, 0);
}

BOOL CSSBPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id >= 2600 && id <= 2607) {
        if (HIWORD(wParam) != BN_CLICKED) return TRUE;
        OnVoiceButton(id - 2600);
        GiveFocusToParent(this);
        return TRUE;
    }
    if (id >= 2610 && id <= 2613) {
        // The right click of a Play Back button: the K3's alternate message form of that memory.
        if (IsK3Group()) {
            // Set before the call, because OnVoiceButton sends its command synchronously and the
            // flag has to be in place by then.
            g_radioplayback = 1;
            OnVoiceButton(id - 2610);
        }
        GiveFocusToParent(this);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CSSBPanel::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CWnd::OnActivate(state, other, minimized);
    // The panel is raised only when it gains activation, but the keyboard goes to the parent on
    // gain and loss alike.
    if (state != WA_INACTIVE) BringWindowToTop();
    GiveFocusToParent(this);
}

HBRUSH CSSBPanel::OnCtlColor(CDC* dc, CWnd* wnd, UINT /*ctlColor*/) {
    return PanelColor(dc, wnd, m_brush, kBackground, RGB(0, 0, 0));
}

LRESULT CSSBPanel::OnNcHitTest(CPoint point) { return DragHit(this, point, CWnd::OnNcHitTest(point)); }

// Closed is hidden, and saved so: "SSB VISIBLE" follows the window whichever way it goes.
void CSSBPanel::OnClose() {
    ShowWindow(SW_HIDE);
    g_ssbvisible = 0;
}

// ---- Amplifier panel ----

std::string CAMPPanel::AmplifierName() {
    // The order is a priority, and the Alpha is what remains when no other amplifier is set.
    // OnCreate and OnCommand give g_acom and type 2 the same precedence over the PGXL flag; keep
    // the three in step.
    if (g_acom) return "Acom 2000";
    if (g_amp_type == 2) return "KPA 500";
    if (g_usingpgxlamp) return "PGXL";
    return "Alpha 87A";
}

int CAMPPanel::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_brush.CreateSolidBrush(g_cwbackgroundcolor);
    PanelBuilder p(this, m_controls, g_windowfont);
    p.Static(kBackground, " ", 1, 21, 305, 70);
    p.Static(IDC_STATIC, "Amp Window", 1, 2, 305, 19, SS_CENTER);
    p.Static(kNameLabel, AmplifierName().c_str(), 10, 30, 65, 45);
    const bool kpa = g_amp_type == 2 && !g_acom;
    const bool pgxl = g_usingpgxlamp && !kpa && !g_acom;
    p.Button(kNoFault, "No Fault", 225, 30, 280, 45, kpa);
    p.Static(kFaultLabel, "", 195, 30, 220, 45, SS_LEFT, kpa);
    // Starts hidden for every amplifier. ShowPower only changes its text, while ShowMeter also
    // makes it visible.
    p.Static(kPowerLabel, "", 150, 30, 190, 45, SS_LEFT, false);
    p.Check(kAutoFan, "Auto Fan Mode", 10, 50, 120, 65, pgxl);
    p.Static(IDC_STATIC, "Fan Mode", 165, 30, 240, 45, SS_CENTER, pgxl);
    if (pgxl) {
        // The ids kOper and kOff serve two purposes: on the PGXL they are the fan mode and MEFFA,
        // on the others operate and power. OnCommand separates them with the same test.
        p.Button(kOper, g_pgxl_fanmode == 2 ? "Contest" : "Standard", 165, 50, 240, 65);
        p.Button(kOff, "MEFFA", 85, 30, 145, 45)->SetState(g_amp_power ? 1 : 0);
    } else {
        p.Button(kOper, "Oper", 105, 30, 140, 45)->SetState(g_a87oper ? 1 : 0);
        CBiStateButton* off = p.Button(kOff, g_amp_power ? "ON" : "OFF", 70, 30, 100, 45);
        // The caption follows the power flag for each amplifier without PGXL controls, but the
        // button lights only for the KPA 500.
        off->SetState(g_amp_power && kpa ? 1 : 0);
    }
    return 0;
}

// Gives null when the id is absent or belongs to another kind of control, so callers test the
// result.
CBiStateButton* CAMPPanel::Button(int id) const { return dynamic_cast<CBiStateButton*>(GetDlgItem(id)); }

BOOL CAMPPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id != kOper && id != kOff && id != kAutoFan && id != kNoFault) return CWnd::OnCommand(wParam, lParam);
    if (HIWORD(wParam) != BN_CLICKED) return TRUE;
    const bool pgxl = g_usingpgxlamp && g_amp_type != 2 && !g_acom;
    CBiStateButton* b = Button(id);
    if (id == kOper) {
        if (pgxl) {
            WriteTrace(strprintf("PGXL fan %d", g_pgxl_fanmode));
            // 1 is Standard and 2 is Contest; any value other than 1 goes to 1.
            g_pgxl_fanmode = g_pgxl_fanmode == 1 ? 2 : 1;
            if (b) b->SetWindowText(g_pgxl_fanmode == 2 ? "Contest" : "Standard");
            // Marks the fan as the thing that changed, as onchange does for the power button,
            // before the shared command is sent.
            opchange = 1;
            if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);
        } else {
            AmpPanelButton(kOper);
            // The light is read from g_a87oper after the call and not simply flipped, so it shows
            // the state the call left behind.
            if (b) b->SetState(g_a87oper ? 1 : 0);
        }
    } else if (id == kOff) {
        if (pgxl) {
            g_amp_power = g_amp_power ? 0 : 1;
            if (b) b->SetState(g_amp_power);
            onchange = 1;
            if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);
        } else {
            AmpPanelButton(kOff);
            if (b) {
                b->SetWindowText(g_amp_power ? "ON" : "Off");
                b->SetState(g_amp_power && g_amp_type == 2 ? 1 : 0);
            }
            // An amplifier that is off cannot be shown as operating, so the Oper light goes out
            // too.
            if (!g_amp_power)
                if (CBiStateButton* oper = Button(kOper)) oper->SetState(0);
        }
    } else {
        // The fault reset and the automatic fan both clear the amplifier's fault.
        AmpPanelButton(1561);
    }
    GiveFocusToParent(this);
    return TRUE;
}

void CAMPPanel::ShowFault(const std::string& text) {
    if (CWnd* l = GetSafeHwnd() ? GetDlgItem(kFaultLabel) : nullptr) l->SetWindowText(text);
}

void CAMPPanel::ShowPower(const std::string& text) {
    if (CWnd* l = GetSafeHwnd() ? GetDlgItem(kPowerLabel) : nullptr) l->SetWindowText(text);
}

void CAMPPanel::ShowMeter(const std::string& text) {
    CWnd* l = GetSafeHwnd() ? GetDlgItem(kPowerLabel) : nullptr;
    if (!l) return;
    l->SetWindowText(text);
    l->ShowWindow(SW_SHOW);
}

void CAMPPanel::ShowTemperature(const std::string& text) {
    if (!GetSafeHwnd()) return;
    CWnd* l = GetDlgItem(kTempLabel);
    // The label is made when the first temperature arrives. Later calls find it by id, so no
    // second one is stacked on top.
    if (!l) {
        PanelBuilder p(this, m_controls, g_windowfont);
        l = p.Static(kTempLabel, "", 195, 50, 280, 65);
    }
    l->SetWindowText(text);
}

HBRUSH CAMPPanel::OnCtlColor(CDC* dc, CWnd* wnd, UINT /*ctlColor*/) {
    return PanelColor(dc, wnd, m_brush, kBackground, RGB(0, 0, 0));
}

LRESULT CAMPPanel::OnNcHitTest(CPoint point) { return DragHit(this, point, CWnd::OnNcHitTest(point)); }

void CAMPPanel::OnClose() { ShowWindow(SW_HIDE); }

// ---- CW keyboard panel ----

int CCWPanel::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_brush.CreateSolidBrush(g_cwbackgroundcolor);
    PanelBuilder p(this, m_controls, g_cwsmallfont, g_cwscalex, g_cwscaley);
    p.Static(kCwTextArea, " ", 1, 21, 324, 154);
    // The paddle echo runs along the foot of the text area.
    p.Static(kCwEchoLabel, "", 5, 139, 320, 153);
    p.Static(IDC_STATIC, "                            CW Keyboard", 1, 2, 284, 19);
    p.Button(kHide, "Hide", 285, 2, 324, 19);
    for (int k = 0; k < 5; ++k) {
        // The third memory (k = 2) runs from 200 to 215 in design units, before the panel's scale
        // is applied.
        const int t = 160 + 20 * k, b = 175 + 20 * k;
        p.Static(IDC_STATIC, strprintf("CW Memory%d", k + 1).c_str(), 5, t, 75, b);
        // Here each edit has its own id, 5075 to 5079, the range that OnCommand tests.
        m_memories[k] = p.Edit(5075 + k, 80, t, 320, b);
        m_memories[k]->SetWindowText(g_cwmemtext[k]);
    }
    p.Check(kWordSend, "Transmit full words only", 5, 260, 150, 275)->SetCheck(g_wordsend ? 1 : 0);
    p.Check(kPopOut, "Pop Out Window", 152, 260, 253, 275)->SetCheck(g_cwpopout ? 1 : 0);
    // The box exists only if a file name was set at creation, so ClearCwFile has to cope with its
    // absence.
    if (!g_cwfilename.empty()) p.Check(kClearFile, "Clear File", 255, 260, 320, 275);
    // The panel starts docked even when the box is already ticked from g_cwpopout. A call to
    // OnPopOut then reads the tick and pops it out.
    m_popped = false;
    return 0;
}

bool CCWPanel::GetMemoryText(int n, std::string& text) const {
    if (n < 1 || n > 5 || m_memories[n - 1] == nullptr || !m_memories[n - 1]->GetSafeHwnd()) return false;
    text = m_memories[n - 1]->GetWindowTextString();
    return true;
}

int CCWPanel::GetWordSend() const {
    CButton* c = GetSafeHwnd() ? dynamic_cast<CButton*>(GetDlgItem(kWordSend)) : nullptr;
    // While the panel exists the box decides; without it the stored setting does.
    return c ? c->GetCheck() : g_wordsend;
}

void CCWPanel::ClearCwFile() {
    if (g_cwfilename.empty()) return;
    // A link at the name is not the operator's file: it stays, and so does what it leads to.
    if (OperatorFileIsLink(g_cwfilename)) {
        if (GetSafeHwnd())
            if (CButton* c = dynamic_cast<CButton*>(GetDlgItem(kClearFile))) c->SetCheck(0);
        return;
    }
    std::remove(g_cwfilename.c_str());
    // The file stays away for half a second before it is made again; the window goes on meanwhile.
    UiPause(500);
    // This step looks up the window, the box and the file name again, since they may have changed
    // during the pause. It captures this, so the panel object must still exist when it runs.
    UiThen([this] {
        if (GetSafeHwnd())
            if (CButton* c = dynamic_cast<CButton*>(GetDlgItem(kClearFile))) c->SetCheck(0);
        if (g_cwfilename.empty()) return;
        if (std::FILE* f = OpenOperatorFile(g_cwfilename, false)) {
            std::fputc(' ', f);
            std::fclose(f);
        } else {
            WriteTrace("CW file could not be created again: " + g_cwfilename);
        }
    });
}

BOOL CCWPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Handled ahead of the click test below, which would pass these notifications to the base
    // class. The focus is not given back here, or the operator could not type on in the edit.
    if (id >= 5075 && id <= 5079) {
        // Leaving a memory edit hands the new text to the apply step.
        if (code == EN_KILLFOCUS && g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);
        return TRUE;
    }
    if (code != BN_CLICKED) return CWnd::OnCommand(wParam, lParam);
    switch (id) {
        case kWordSend:
            // Nothing is stored here; the new choice can be read from the box through GetWordSend.
            if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);
            break;
        case kHide:
        case IDCANCEL:
            ShowWindow(SW_HIDE);
            break;
        case kClearFile:
            ClearCwFile();
            break;
        case kPopOut:
            OnPopOut();
            break;
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
    GiveFocusToParent(this);
    return TRUE;
}

void CCWPanel::OnPopOut() {
    CButton* box = dynamic_cast<CButton*>(GetDlgItem(kPopOut));
    // The box gives the wanted state, and without a box the present one is reversed. If the panel
    // is already in that state, the call just records its position.
    const bool out = box ? box->GetCheck() != 0 : !m_popped;
    // Where the panel stands now is kept for its present state, docked or popped out.
    CRect r;
    GetWindowRect(&r);
    if (m_popped) {
        g_cwleftpopout = r.left;
        g_cwtoppopout = r.top;
        m_havePopped = true;
    } else {
        // A child window is placed in its parent's client coordinates, so the docked corner is
        // converted from screen coordinates; the popped-out corner is kept as it is.
        CPoint corner(r.left, r.top);
        if (CWnd* parent = GetParent()) parent->ScreenToClient(&corner);
        g_cwleft = corner.x;
        g_cwtop = corner.y;
        m_haveDocked = true;
    }
    if (out && !m_popped) {
        ModifyStyle(WS_CHILD, WS_POPUP);
        SetParent(nullptr);
        // A stored corner of 0, 0 counts as never saved and leaves the window where it is, unless
        // m_havePopped shows that it was really recorded. The docking branch treats its corner the
        // same way.
        if (m_havePopped || g_cwleftpopout || g_cwtoppopout)
            SetWindowPos(nullptr, g_cwleftpopout, g_cwtoppopout, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_popped = true;
    } else if (!out && m_popped) {
        // The child style has to be in place before the window gets a parent again.
        ModifyStyle(WS_POPUP, WS_CHILD);
        SetParent(g_mainwin);
        if (m_haveDocked || g_cwleft || g_cwtop)
            SetWindowPos(nullptr, g_cwleft, g_cwtop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_popped = false;
    }
    g_cwpopout = m_popped ? 1 : 0;
}

void CCWPanel::OnClose() { ShowWindow(SW_HIDE); }

HBRUSH CCWPanel::OnCtlColor(CDC* dc, CWnd* wnd, UINT /*ctlColor*/) {
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    // The echo lies over the text area, so it takes the same brush and text colour; PanelColor
    // would make it black on white.
    if (id == kCwEchoLabel) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(g_cwtextcolor);
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    return PanelColor(dc, wnd, m_brush, kCwTextArea, g_cwtextcolor);
}

LRESULT CCWPanel::OnNcHitTest(CPoint point) { return DragHit(this, point, CWnd::OnNcHitTest(point)); }

// ---- WaveNode panel ----

int CWAVEPanel::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_brush.CreateSolidBrush(g_cwbackgroundcolor);
    PanelBuilder p(this, m_controls, g_windowfont, g_settings_scalex, g_settings_scaley);
    p.Static(kBackground, " ", 1, 21, 305, 200);
    p.Static(IDC_STATIC, "Wave Node", 1, 2, 305, 19, SS_CENTER);
    p.Static(IDC_STATIC, "       SWR          Average         Peak", 1, 40, 190, 55);
    static const int kColumns[3][2] = {{10, 60}, {70, 120}, {130, 180}};
    // Row 2, column 1 is the average of sensor 3, at 70 to 120 across and 100 to 115 down before
    // scaling.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            m_values[row][col] = p.Static(IDC_STATIC, "", kColumns[col][0], 60 + 20 * row, kColumns[col][1],
                                          75 + 20 * row, SS_CENTER);
    for (int k = 0; k < 4; ++k)
        p.Check(5146 + k, strprintf("Use Sensor %d", k + 1).c_str(), 210, 60 + 20 * k, 305, 75 + 20 * k)
            ->SetCheck(g_wavesensor == k + 1 ? 1 : 0);
    p.Check(5150, "Use Peak Power", 55, 160, 180, 175)->SetCheck(g_wavenode == 1 ? 1 : 0);
    p.Static(IDC_STATIC, "Please start the WN2 program from Wave Node", 20, 180, 260, 195);
    return 0;
}

// Sensors count from 1 and columns from 0, in the order of the heading: SWR, average, peak. Values
// outside those ranges are dropped.
void CWAVEPanel::ShowValue(int sensor, int column, const std::string& text) {
    if (sensor < 1 || sensor > 4 || column < 0 || column > 2) return;
    if (CStatic* s = m_values[sensor - 1][column]) s->SetWindowText(text);
}

BOOL CWAVEPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || id < 5146 || id > 5150) return CWnd::OnCommand(wParam, lParam);
    if (id <= 5149) {
        // Box 5148 selects sensor 3.
        g_wavesensor = id - 5145;
        // Setting all four boxes makes them act as one choice. It also ticks the chosen box again
        // when it was already selected, since the click itself has just cleared it.
        for (int k = 0; k < 4; ++k)
            if (CButton* c = dynamic_cast<CButton*>(GetDlgItem(5146 + k)))
                c->SetCheck(k == id - 5146 ? 1 : 0);
    } else {
        // 1 means peak power and 2 means not. The box is then set from the variable, so the two
        // cannot drift apart.
        g_wavenode = g_wavenode == 1 ? 2 : 1;
        if (CButton* c = dynamic_cast<CButton*>(GetDlgItem(5150))) c->SetCheck(g_wavenode == 1 ? 1 : 0);
    }
    GiveFocusToParent(this);
    return TRUE;
}

HBRUSH CWAVEPanel::OnCtlColor(CDC* dc, CWnd* wnd, UINT /*ctlColor*/) {
    return PanelColor(dc, wnd, m_brush, kBackground, RGB(0, 0, 0));
}

LRESULT CWAVEPanel::OnNcHitTest(CPoint point) { return DragHit(this, point, CWnd::OnNcHitTest(point)); }

// The window and its value fields live on while hidden, so ShowValue can go on updating them.
void CWAVEPanel::OnClose() { ShowWindow(SW_HIDE); }
