/*
 * Shows a round knob and turns mouse presses on it into step messages for the owner. A press picks
 * direction 3 or 4, StartStepping sends the first step, captures the mouse and starts a timer,
 * OnTimer repeats the step, and Release ends it. The drawn marker moves only when Rotate is
 * called, so a press alone does not turn it. The face is drawn once into a memory DC, and OnPaint
 * copies it and adds the marker at the current angle.
 */
#include "widgets/encoder.h"

#include <algorithm>
#include <cmath>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/app.h"
#include "widgets/widget_messages.h"

namespace {

// The two arrow cursors of the knob, drawn here: a bent arrow pointing right (turn up) or left (turn down).
HCURSOR MakeArrowCursor(bool right) {
    constexpr int size = 32;
    const COLORREF clear = RGB(255, 0, 255);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bm;
    bm.CreateBitmap(size, size, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bm);
    dc.FillSolidRect(0, 0, size, size, clear);
    // Arrow body and head, mirrored for the left arrow.
    auto X = [right](int x) { return right ? x : size - 1 - x; };
    // Seven points with the tip at x = 29, or at 31 - 29 = 2 when mirrored; the hot spot passed
    // below is that same tip.
    const POINT arrow[7] = {{X(3), 12},  {X(17), 12}, {X(17), 5}, {X(29), 16},
                            {X(17), 27}, {X(17), 20}, {X(3), 20}};
    CBrush black(RGB(0, 0, 0));
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CBrush* ob = dc.SelectObject(&black);
    CPen* op = dc.SelectObject(&white);
    dc.Polygon(arrow, 7);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    // The bitmap leaves the DC before it is handed on and before both locals are destroyed.
    dc.SelectObject(old);
    return platform::CreateCursorFromBitmap(bm, clear, right ? 29 : 2, 16);
}

// The cursors live for the whole run, like resources; these keep them for it.
HCURSOR g_arrowcursors[2] = {nullptr, nullptr};

// Each direction is made once and shared by all knobs: first looked up by name, otherwise drawn
// and registered under that name. Callers must not destroy the returned cursor.
HCURSOR ArrowCursor(const char* name, bool right) {
    HCURSOR& kept = g_arrowcursors[right ? 1 : 0];
    if (kept) return kept;
    kept = LoadCursor(AfxGetInstanceHandle(), name);
    if (!kept) {
        kept = MakeArrowCursor(right);
        platform::RegisterCursor(name, kept);
    }
    return kept;
}

}  // namespace

CEncoder::CEncoder() = default;

CEncoder::~CEncoder() {
    if (m_facedc.GetSafeHdc()) {
        // The DC's original bitmap goes back first, so that m_facebitmap is not still selected
        // when it is destroyed. The handle is null if Create never got as far as the face.
        m_facedc.SelectObject(m_oldfacebitmap);
        m_facedc.DeleteDC();
    }
}

BOOL CEncoder::Create(const RECT& rect, CWnd* parent, UINT id, int stepsPerTurn, COLORREF knobColor) {
    m_id = static_cast<int>(id);
    // Whole degrees only: 24 steps give 15, 50 steps give 7. Counts outside 1 to 360 keep the
    // default of 45, which avoids a division by zero and a step of 0 degrees.
    if (stepsPerTurn > 0 && stepsPerTurn <= 360) m_degperstep = 360 / stepsPerTurn;
    m_rightcursor = ArrowCursor("IDC_RIGHTARROW", true);
    m_leftcursor = ArrowCursor("IDC_LEFTARROW", false);
    m_rect = CRect(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    m_backbrush.CreateSolidBrush(RGB(160, 160, 164));
    m_greybrush1.CreateSolidBrush(RGB(128, 128, 128));
    m_greybrush2.CreateSolidBrush(RGB(128, 128, 128));
    m_knobbrush.CreateSolidBrush(knobColor);
    const COLORREF pens[6] = {RGB(128, 128, 128), RGB(150, 150, 0), RGB(128, 128, 128),
                              RGB(130, 130, 130), RGB(0, 0, 0),     RGB(255, 255, 255)};
    for (int i = 0; i < 6; ++i) m_pens[i].CreatePen(PS_SOLID, 1, pens[i]);
    // The brushes and pens are ready before the window appears. On failure the face DC is never
    // made, and the destructor checks for that.
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id)) return FALSE;
    m_facedc.CreateCompatibleDC(nullptr);
    m_facebitmap.CreateCompatibleBitmap(&m_facedc, std::max<int>(m_rect.Width(), 1),
                                        std::max<int>(m_rect.Height(), 1));
    m_oldfacebitmap = m_facedc.SelectObject(&m_facebitmap);
    DrawFace();
    return 1;
}

// Needs the brushes, the pens and the selected face bitmap from Create. Each smaller ellipse
// covers the middle of the one before, leaving thin rings as the edge.
void CEncoder::DrawFace() {
    CDC& dc = m_facedc;
    CRect r = m_rect;
    dc.FillRect(&r, &m_knobbrush);
    r.DeflateRect(2, 2);
    CBrush* ob = dc.SelectObject(&m_greybrush1);
    CPen* op = dc.SelectObject(&m_pens[4]);
    dc.Ellipse(&r);
    r.DeflateRect(1, 1);
    dc.SelectObject(&m_pens[3]);
    dc.Ellipse(&r);
    r.DeflateRect(1, 1);
    dc.SelectObject(&m_pens[2]);
    dc.Ellipse(&r);
    r.InflateRect(1, 1);
    // Light from the upper left: a white upper-left rim and a black lower-right rim.
    dc.SelectObject(&m_pens[5]);
    // Arc runs counter-clockwise by default, here from the upper right to the lower left, which
    // covers the upper-left half.
    dc.Arc(r.left, r.top, r.right, r.bottom, r.right + 1, r.top, r.left, r.bottom + 1);
    dc.SelectObject(&m_pens[4]);
    dc.Arc(r.left, r.top, r.right, r.bottom, r.left, r.bottom, r.right, r.top);
    // The face DC lives as long as the knob, so the member brushes and pens must not stay selected
    // in it.
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

CRect CEncoder::MarkerRect(int angle) const {
    const int s = m_rect.Width();
    const int radius = static_cast<int>(0.375 * s) - 5;
    // 57.296 is the number of degrees in a radian. For a width of 80 the radius is 30 - 5 = 25,
    // and angle 0 gives the centre (40, 15) and the rectangle (30, 5, 50, 25). Subtracting the
    // sine makes growing angles move left from the top.
    const double a = angle / 57.296;
    const int cx = s / 2 - static_cast<int>(radius * std::sin(a));
    const int cy = s / 2 - static_cast<int>(radius * std::cos(a));
    return CRect(cx - s / 8, cy - s / 8, cx + s / 8, cy + s / 8);
}

void CEncoder::OnPaint() {
    CPaintDC paint(this);
    const int w = m_rect.Width(), h = m_rect.Height();
    // Tested after the CPaintDC is constructed, so the paint request is still answered for an
    // empty knob.
    if (w <= 0 || h <= 0) return;
    CDC mem;
    mem.CreateCompatibleDC(&paint);
    CBitmap bm;
    bm.CreateCompatibleBitmap(&paint, w, h);
    CBitmap* old = mem.SelectObject(&bm);
    mem.BitBlt(0, 0, w, h, &m_facedc, 0, 0, SRCCOPY);
    if (m_markershown) {
        CRect r = MarkerRect(m_angle);
        CBrush* ob = mem.SelectObject(&m_greybrush2);
        CPen* op = mem.SelectObject(&m_pens[4]);
        mem.Ellipse(&r);
        r.DeflateRect(1, 1);
        mem.SelectObject(&m_pens[3]);
        mem.Ellipse(&r);
        r.DeflateRect(1, 1);
        mem.SelectObject(&m_pens[0]);
        mem.Ellipse(&r);
        // A dimple: lit rim outside, shaded rim inside.
        r.InflateRect(2, 2);
        mem.SelectObject(&m_pens[5]);
        mem.Arc(r.left, r.top, r.right, r.bottom, r.right, r.top, r.left, r.bottom);
        mem.SelectObject(&m_pens[4]);
        mem.Arc(r.left, r.top, r.right, r.bottom, r.left, r.bottom, r.right, r.top);
        // Leaves room for the inner rim. At a width of 32 the marker is 8 pixels across, nothing
        // remains, and the inner rim is skipped.
        r.DeflateRect(4, 4);
        if (!r.IsRectEmpty()) {
            mem.SelectObject(&m_pens[4]);
            mem.Arc(r.left, r.top, r.right, r.bottom, r.right, r.top, r.left, r.bottom);
            mem.SelectObject(&m_pens[5]);
            mem.Arc(r.left, r.top, r.right, r.bottom, r.left, r.bottom, r.right, r.top);
        }
        mem.SelectObject(ob);
        mem.SelectObject(op);
    }
    paint.BitBlt(0, 0, w, h, &mem, 0, 0, SRCCOPY);
    // bm is destroyed before mem, so it has to be deselected here.
    mem.SelectObject(old);
}

// Only moves the marker and sends nothing, so the owner can call it from its step handler without
// causing another step. From 0, direction 3 with 45 degrees gives -45, stored as 315. Going up,
// exactly 360 is kept, so the angle runs from 0 to 360 inclusive. Other codes are ignored.
void CEncoder::Rotate(int direction) {
    if (!m_active) return;
    if (direction == 3) {
        m_angle -= m_degperstep;
        if (m_angle < 0) m_angle += 360;
    } else if (direction == 4) {
        m_angle += m_degperstep;
        if (m_angle > 360) m_angle -= 360;
    } else {
        return;
    }
    if (m_hWnd) Invalidate(FALSE);
}

// The middle lines count as right and lower: in an 80-pixel knob, (40, 40) is quadrant 4.
int CEncoder::HitQuadrant(int x, int y) const {
    if (!m_rect.PtInRect(CPoint(x, y))) return 0;
    const bool right = x >= m_rect.Width() / 2;
    const bool upper = y < m_rect.Height() / 2;
    if (upper) return right ? 1 : 2;
    return right ? 4 : 3;
}

void CEncoder::Step(short direction) {
    if (CWnd* owner = GetOwner()) owner->SendMessage(WM_ENCODERSTEP, static_cast<WPARAM>(m_id), direction);
}

void CEncoder::StartStepping(short direction) {
    // Stored before anything is sent, because OnTimer repeats whatever m_direction holds.
    m_direction = direction;
    Step(direction);
    // The owner runs inside Step and may destroy this window; capture and timer must then not be
    // set.
    if (!IsWindow(this)) return;
    // With the capture, the button release reaches the knob even when the pointer has left it, so
    // the repeat gets stopped.
    SetCapture();
    m_place = 1;
    SetTimer(TIMER_REPEAT_FIRST, m_firstdelay);
}

void CEncoder::Press(CPoint point) {
    if (!m_active) return;
    short direction;
    // In this mode the button decides the direction, not the position: left is 4 here, right is 3
    // in RightPress.
    if (g_leftrighttuningknob) {
        direction = 4;
    } else {
        const int q = HitQuadrant(point.x, point.y);
        if (q == 0) return;
        direction = (q == 1 || q == 2) ? 3 : 4;
    }
    StartStepping(direction);
}

void CEncoder::OnLButtonDown(UINT, CPoint point) { Press(point); }
void CEncoder::OnLButtonDblClk(UINT, CPoint point) { Press(point); }

// Either timer may be running, depending on how long the button was held, so both are killed. The
// capture is given up only if it is still this window's.
void CEncoder::Release() {
    KillTimer(TIMER_REPEAT_FIRST);
    KillTimer(TIMER_REPEAT_NEXT);
    Invalidate(FALSE);
    if (GetCapture() == this) ReleaseCapture();
}

void CEncoder::OnLButtonUp(UINT, CPoint) { Release(); }

void CEncoder::RightPress(CPoint point) {
    // This setting is tested first and wins over the left-right mode. The menu request below is
    // sent even while the knob is inactive.
    if (g_pccw) {
        Press(point);
    } else if (!g_leftrighttuningknob) {
        if (CWnd* owner = GetOwner()) owner->SendMessage(WM_ENCODERMENU, static_cast<WPARAM>(m_id), 3);
    } else if (m_active) {
        StartStepping(3);
    }
}

void CEncoder::OnRButtonDown(UINT, CPoint point) { RightPress(point); }
void CEncoder::OnRButtonDblClk(UINT, CPoint point) { RightPress(point); }

void CEncoder::OnRButtonUp(UINT, CPoint) {
    // In the remaining mode a right press only asks for the menu and starts no repeat, so there is
    // nothing to end.
    if (g_pccw || g_leftrighttuningknob) Release();
}

void CEncoder::OnTimer(UINT_PTR id) {
    if (id != TIMER_REPEAT_FIRST && id != TIMER_REPEAT_NEXT) {
        CWnd::OnTimer(id);
        return;
    }
    // The timers keep running while inactive, so stepping resumes if the knob is activated again
    // before the release.
    if (!m_active) return;
    // The first tick swaps the long delay for the short period and also steps: by default, steps
    // come at 0, 150, 160, 170 ms and so on.
    if (id == TIMER_REPEAT_FIRST) {
        KillTimer(TIMER_REPEAT_FIRST);
        SetTimer(TIMER_REPEAT_NEXT, m_repeatperiod);
    }
    // Holding the button with the pointer off the knob pauses the repeat; coming back resumes it.
    if (m_place != 2) Step(m_direction);
}

void CEncoder::OnMouseMove(UINT, CPoint point) {
    m_place = m_rect.PtInRect(point) ? 1 : 2;
    if (g_leftrighttuningknob) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return;
    }
    const int q = HitQuadrant(point.x, point.y);
    if (q == 0) return;
    const short direction = (q == 1 || q == 2) ? 3 : 4;
    if (direction != m_direction) {
        // OnTimer reads this too, so dragging from the upper to the lower half during a hold
        // reverses the repeat.
        m_direction = direction;
        SetCursor(direction == 4 ? m_leftcursor : m_rightcursor);
    }
}

BOOL CEncoder::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    if (m_place == 1 && (m_direction == 3 || m_direction == 4)) {
        if (!g_leftrighttuningknob) SetCursor(m_direction == 3 ? m_rightcursor : m_leftcursor);
        // TRUE keeps the default handling from putting the class cursor back. In left-right mode
        // this leaves the hand set by OnMouseMove.
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}
