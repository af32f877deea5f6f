/*
 * Draws a button whose caption takes one of two colours by its state, and turns mouse presses on
 * it into WM_COMMAND messages to its owner. A left press can start a timed repeat or key control
 * 230; a right press picks alternate commands from the caption, the control id and the radio
 * globals. Both kinds of repeat share m_repeatcmd and two timers, which a button release stops.
 * Sends are synchronous and may destroy the button, so code that goes on to use it has to test
 * IsWindow first.
 */
#include "widgets/bistate_button.h"

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/button_face.h"
#include "widgets/sys_color_data.h"
#include "widgets/widget_messages.h"
#include "widgets/widget_paint.h"

int g_pttheld = 0;
int g_bandrightclick = 0;

namespace widgets {

void DrawCornerlessFrame(CDC* dc, CRect* r) {
    const COLORREF black = RGB(0, 0, 0);
    Line(dc, r->left + 1, r->top, r->right - 1, r->top, black);
    Line(dc, r->right - 1, r->top + 1, r->right - 1, r->bottom - 1, black);
    Line(dc, r->right - 2, r->bottom - 1, r->left, r->bottom - 1, black);
    Line(dc, r->left, r->bottom - 2, r->left, r->top, black);
    // The caller's rectangle shrinks by one on each side, so what DrawItem paints next lies inside
    // the frame.
    r->DeflateRect(1, 1);
}

void DrawButtonEdge(CDC* dc, const CRect& r, bool pushed) {
    const COLORREF shadow = g_syscolordata.clrBtnShadow;
    if (!pushed) {
        CPen hilite(PS_SOLID, 2, g_syscolordata.clrBtnHilite);
        CPen* old = dc->SelectObject(&hilite);
        // Rectangle also fills its inside with the brush selected in dc, which is how a button's
        // own colour gets onto a raised face. The highlight runs all round at first; the shadow
        // lines below then cover the bottom and right sides.
        dc->Rectangle(r.left + 1, r.top + 1, r.right, r.bottom);
        dc->SelectObject(old);
        Line(dc, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, shadow);
        Line(dc, r.right - 1, r.bottom - 1, r.right - 1, r.top - 1, shadow);
        Line(dc, r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2, shadow);
        Line(dc, r.right - 2, r.bottom - 2, r.right - 2, r.top, shadow);
    } else {
        // A pushed button is not filled here, so it keeps the face DrawItem has painted.
        Line(dc, r.left, r.bottom - 1, r.left, r.top, shadow);
        Line(dc, r.left, r.top, r.right, r.top, shadow);
    }
}

}  // namespace widgets

namespace {

bool InRange(int id, int lo, int hi) { return id >= lo && id <= hi; }

bool IsCentreId(int id) {
    switch (id) {
        case 100:
        case 101:
        case 102:
        case 103:
        case 105:
        case 106:
        case 109:
        case 122:
        case 123:
        case 124:
        case 164:
        case 165:
        case 169:
        case 175:
        case 225:
        case 229:
        case 439:
            return true;
        default:
            return false;
    }
}

bool IsSideId(int id) {
    if (InRange(id, 401, 412) || id == 419 || id == 420 || id == 422 || InRange(id, 701, 706) ||
        InRange(id, 40034, 40039))
        return true;
    // A Flex 6000 gives the side colour to 430 and 238; any other radio to 107, 2364 and 2365 (not on the
    // later PowerSDR consoles).
    if (id == 430 || id == 238) return slicemode::IsNetwork(g_slicemode);
    if (id == 107 || id == 2364 || id == 2365)
        return !slicemode::IsNetwork(g_slicemode) && g_hermes == hermes::kFlex;
    return false;
}

bool IsRepeatId(int id) {
    switch (id) {
        case 2406:
        case 2407:
        case 2410:
        case 2411:
        case 2412:
        case 2413:
        case 2416:
        case 2417:
            return true;
        default:
            return false;
    }
}

bool IsBandId(int id) {
    return InRange(id, 40022, 40031) || InRange(id, 40122, 40130) || InRange(id, 40132, 40142);
}

}  // namespace

// CLR_INVALID means no colour of its own: DrawItem then uses the system face brush. Id 105 gets
// g_centerbackcolor, but CLR_INVALID once g_whitecenter is set, as it is not a side id.
COLORREF ButtonBackColor(int id) {
    if (IsCentreId(id) && !g_whitecenter) return g_centerbackcolor;
    if (IsSideId(id) && !g_whiteside) return g_leftrightbackcolor;
    return CLR_INVALID;
}

// The colours are taken from the globals at construction; a later change reaches an existing
// button through the two setters.
CBiStateButton::CBiStateButton() : m_oncolor(g_buttonselectedtextcolor), m_offcolor(g_buttontextcolor) {}

void CBiStateButton::SetOnColor(COLORREF color) {
    m_oncolor = color;
    if (m_hWnd) Invalidate(TRUE);
}

void CBiStateButton::SetOffColor(COLORREF color) {
    m_offcolor = color;
    if (m_hWnd) Invalidate(TRUE);
}

void CBiStateButton::SetState(int state) {
    m_state = state;
    if (m_hWnd) Invalidate(TRUE);
}

void CBiStateButton::DrawFrame(CDC* dc, CRect* rect) { widgets::DrawCornerlessFrame(dc, rect); }

void CBiStateButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r(dis->rcItem);
    const bool pushed = (dis->itemState & ODS_SELECTED) != 0;
    const COLORREF back = ButtonBackColor(GetDlgCtrlID());
    CBrush own;
    CBrush* face = CBrush::FromHandle(g_syscolordata.hbrBtnFace);
    CBrush* oldBrush;
    if (back != CLR_INVALID) {
        own.CreateSolidBrush(back);
        oldBrush = dc->SelectObject(&own);
    } else {
        oldBrush = dc->SelectObject(face);
    }
    dc->FillRect(&r, face);
    DrawFrame(dc, &r);
    widgets::DrawButtonEdge(dc, r, pushed);

    std::string caption = GetWindowTextString();
    dc->SetBkMode(TRANSPARENT);
    // An empty caption is measured as a space, so the line still has a height. With 22 pixels
    // inside the frame and text 16 high, the text starts (22 - 16) / 2 = 3 below the top.
    const int h = dc->GetTextExtent(caption.empty() ? std::string(" ") : caption).cy;
    CRect text(r.left, r.top + (r.Height() - h) / 2, r.right, r.top + (r.Height() - h) / 2 + h);
    if (pushed) text.OffsetRect(1, 1);
    // A state other than 0 or 1 leaves the text colour the device context came with.
    if (m_state == 1) dc->SetTextColor(m_oncolor);
    if (m_state == 0) dc->SetTextColor(m_offcolor);
    dc->DrawText(caption, &text, DT_CENTER | DT_SINGLELINE);
    // The old brush goes back before own is destroyed at the end of the function; a brush must not
    // be deleted while it is selected.
    dc->SelectObject(oldBrush);
}

void CBiStateButton::SendToOwner(int command) {
    CWnd* owner = GetOwner();
    if (owner) owner->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// Sends once immediately, then again after the first delay and at each period from OnTimer. Press
// differs: it arms the timer without sending.
void CBiStateButton::Repeat(int command) {
    SendToOwner(command);
    if (!IsWindow(this)) return;
    m_repeatcmd = command;
    SetTimer(TIMER_REPEAT_FIRST, kRepeatFirstDelayMs);
}

void CBiStateButton::StopRepeat() {
    // With the command at zero, OnTimer sends nothing even if a timer message still arrives. Both
    // timers are killed because the release may come before or after the first delay.
    m_repeatcmd = 0;
    KillTimer(TIMER_REPEAT_FIRST);
    KillTimer(TIMER_REPEAT_NEXT);
}

void CBiStateButton::Press() {
    m_repeatcmd = 0;
    const int id = GetDlgCtrlID();
    if (IsRepeatId(id)) {
        m_repeatcmd = id;
        SetTimer(TIMER_REPEAT_FIRST, kRepeatFirstDelayMs);
    }
    if (id == 230) {
        // Press and release send the same ID_PTT, so the flag must change before the send for the
        // owner to tell them apart.
        g_pttheld = 1;
        SendToOwner(ID_PTT);
    }
}

void CBiStateButton::OnLButtonDown(UINT flags, CPoint point) {
    Press();
    if (IsWindow(this)) CButton::OnLButtonDown(flags, point);
}

// The second press of a quick pair arrives as a double click; without Press here it would neither
// key control 230 nor repeat.
void CBiStateButton::OnLButtonDblClk(UINT flags, CPoint point) {
    Press();
    if (IsWindow(this)) CButton::OnLButtonDblClk(flags, point);
}

void CBiStateButton::OnLButtonUp(UINT flags, CPoint point) {
    StopRepeat();
    if (GetDlgCtrlID() == 230) {
        g_pttheld = 0;
        SendToOwner(ID_PTT);
        if (!IsWindow(this)) return;
    }
    CButton::OnLButtonUp(flags, point);
}

void CBiStateButton::OnRButtonUp(UINT flags, CPoint point) {
    StopRepeat();
    CButton::OnRButtonUp(flags, point);
}

void CBiStateButton::OnTimer(UINT_PTR id) {
    if (id != TIMER_REPEAT_FIRST && id != TIMER_REPEAT_NEXT) {
        CButton::OnTimer(id);
        return;
    }
    if (id == TIMER_REPEAT_FIRST) {
        // The first delay runs once, then hands over to the periodic timer.
        KillTimer(TIMER_REPEAT_FIRST);
        SetTimer(TIMER_REPEAT_NEXT, kRepeatPeriodMs);
    }
    // The send comes last because the button may no longer exist when it returns.
    if (m_repeatcmd != 0) SendToOwner(m_repeatcmd);
}

void CBiStateButton::OnRButtonDown(UINT flags, CPoint point) {
    RightPress();
    if (IsWindow(this)) CButton::OnRButtonDown(flags, point);
}

void CBiStateButton::OnRButtonDblClk(UINT flags, CPoint point) {
    RightPress();
    if (IsWindow(this)) CButton::OnRButtonDblClk(flags, point);
}

// The alternate commands of a right click. More than one check may fire; each send may run owner code
// that destroys this button, so every step first checks that the window still exists.
void CBiStateButton::RightPress() {
    m_repeatcmd = 0;
    const int id = GetDlgCtrlID();
    const std::string caption = GetWindowTextString();
    auto alive = [this] { return IsWindow(this) != FALSE; };

    // 1. Captions.
    if ((caption == g_rttylabel || caption == g_rttylabel2) && g_rttylabel2.rfind('0', 0) != 0 && !g_dual)
        SendToOwner(175);
    if (!alive()) return;
    if (caption == "DUAL") SendToOwner(177);
    if (caption == "SPLIT") SendToOwner(178);
    if (caption == "CW" && !g_dual && !g_split) SendToOwner(174);
    if (caption == "Cap") SendToOwner(568);
    if (caption == "Ind") SendToOwner(570);
    if (!alive()) return;

    // 2. Control ids.
    struct Alt {
        int id;
        int command;
    };
    static const Alt sends[] = {{5192, 5193}, {2703, 2709}, {40032, 5030}, {1407, 1517}, {2636, 2638},
                                {5116, 5117}, {2497, 2498}, {2600, 2610},  {2601, 2611}, {2602, 2612},
                                {2603, 2613}, {560, 1513},  {1514, 1515},  {6113, 6115}, {2408, 2414},
                                {2418, 2419}, {2632, 2634}, {2490, 2491},  {2633, 2635}, {2409, 2415},
                                {126, 6126},  {5067, 5152}, {5225, 5226},  {2643, 2645}, {173, 6133}};
    // The table is static and id a local copy, so the loop can finish even if a send destroys the
    // button.
    for (const Alt& a : sends)
        if (a.id == id) SendToOwner(a.command);
    if (id == 105 && g_yaesu20 != yaesu20::kFt950) SendToOwner(6158);
    if (id == 2494 && (g_vexa || slicemode::IsNetwork(g_slicemode))) SendToOwner(2619);
    if (!alive()) return;
    if (id == 2406) Repeat(2412);
    if (id == 2407) Repeat(2413);
    if (id == 2410) Repeat(2416);
    if (id == 2411) Repeat(2417);
    if (InRange(id, 589, 593)) Repeat(598);
    if (InRange(id, 701, 706)) {
        const int presets[6] = {g_step1, g_step2, g_step3, g_step4, g_step5, g_step6};
        // Set before Repeat, which sends the first 5044 at once. Id 703 takes presets[2], which is
        // g_step3.
        g_stepb = presets[id - 701];
        Repeat(5044);
    }
    // The six ids map in order: 40034 repeats 40052 and 40039 repeats 40057.
    if (InRange(id, 40034, 40039)) Repeat(40052 + (id - 40034));
    if (!alive()) return;

    // 3. Receiver-B mode alternates.
    if (!g_dual && caption == "FM" && rx331dir == 1) SendToOwner(6104);
    if (!alive()) return;
    // In this case only the sideband choice below remains; the return keeps the band and mode
    // alternates from running.
    if (!g_dual && !g_split && !rx2status && !slicemode::IsNetwork(g_slicemode)) {
        if (rx331dir) {
            int side = -1;
            if (caption == "SAM") side = 2;
            if (caption == "LSB") side = 1;
            if (caption == "USB") side = 0;
            if (side >= 0) {
                g_isbside = side;
                SendToOwner(176);
            }
        }
        return;
    }
    if (IsBandId(id)) {
        // The band id sent is the button's own, so this flag is what marks the right click.
        // Nothing here clears it: unless the owner's handler does, the test below ends the
        // function.
        g_bandrightclick = 1;
        SendToOwner(id);
        if (!alive()) return;
    }
    if (g_bandrightclick) return;
    if (id == 2492) {
        SendToOwner(2501);
        return;
    }
    // Zero means no caption matched and nothing is sent. A caption can already have sent a command
    // above: "CW" with g_dual and g_split off but rx2status on sends 174 and then 5042.
    int mode = 0;
    if (caption == "SAM" || caption == "PSK")
        mode = 5040;
    else if (caption == "LSB")
        mode = 5037;
    else if (caption == "USB")
        mode = 5038;
    else if (caption == "AM")
        mode = 5036;
    else if (caption == "FM")
        mode = 5039;
    else if (caption == g_rttylabel || caption == g_rttylabel2)
        mode = 5041;
    else if (caption == "CW")
        mode = 5042;
    if (mode) SendToOwner(mode);
}
