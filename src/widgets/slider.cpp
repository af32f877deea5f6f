/*
 * Keeps a thumb position and a value in step and draws both as a vertical track. SetPos derives
 * m_point.y from the value, while mouse input goes through Track, which derives the value from the
 * point and then tells the owner. Painting limits the thumb to the track and reads the value from
 * it again, so m_value follows the pixel drawn. Both conversions need the height in m_rect, which
 * Create and OnSize supply, so SetPos belongs after Create.
 */
#include "widgets/slider.h"

#include <algorithm>

#include "widgets/widget_paint.h"

BOOL CSlider::Create(const RECT& rect, CWnd* parent, UINT id) {
    m_id = static_cast<int>(id);
    // Moved to the origin, because mouse and paint coordinates are relative to the client area.
    m_rect = CRect(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id)) return FALSE;
    m_brushes[0].CreateSolidBrush(RGB(128, 128, 128));
    m_brushes[1].CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    m_brushes[2].CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    const COLORREF pens[6] = {GetSysColor(COLOR_BTNSHADOW),   RGB(150, 150, 0),
                              GetSysColor(COLOR_BTNSHADOW),   RGB(130, 130, 130),
                              GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNHIGHLIGHT)};
    for (int i = 0; i < 6; ++i) m_pens[i].CreatePen(PS_SOLID, 1, pens[i]);
    return 1;
}

void CSlider::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    m_rect = CRect(0, 0, cx, cy);
}

void CSlider::SetRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
    // The thumb's pixel stays where it was, so the next paint reads a value from it under the new
    // limits. Call SetPos afterwards to place the thumb for a particular value.
    if (m_hWnd) Invalidate(FALSE);
}

void CSlider::SetPos(int value) {
    m_point.y = PointFromValue(value);
    m_value = std::max(value, 0);
    if (m_hWnd) Invalidate(FALSE);
}

void CSlider::NotifyOwner() {
    if (CWnd* owner = GetOwner())
        owner->SendMessage(static_cast<UINT>(m_id), static_cast<WPARAM>(m_id), static_cast<LPARAM>(m_value));
}

int CSlider::ValueFromPoint(int, int y) {
    const int h = m_rect.bottom - m_rect.top;
    double f = h > 0 ? static_cast<double>(y) / h : 0;  // a slider without height (minimised) shows the top
    // With height 100 and range 0 to 10, y = 5 gives 10, y = 50 gives 5 and y = 95 gives 0.
    if (y < m_rect.top + 6)
        f = 0;
    else if (y > m_rect.bottom - 6)
        f = 1;
    // Widened to double before subtracting, so that limits far apart cannot overflow an int.
    const double v = m_max - f * (static_cast<double>(m_max) - m_min);
    // The clamp precedes the cast because converting a double outside the int range is undefined.
    // Negative results become 0, as in SetPos.
    m_value = std::max(0, static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0)));
    return m_value;
}

int CSlider::PointFromValue(int value) const {
    const int h = m_rect.bottom - m_rect.top;
    if (m_max == m_min) return h;  // an empty range has no place but the bottom
    // Height 100 and range 0 to 10 put the value 3 at y = 70. A value outside the range lands
    // outside the track: 12 gives -20, which OnPaint pulls back.
    const double y = h - static_cast<double>(h) * (static_cast<double>(value) - m_min) /
                             (static_cast<double>(m_max) - m_min);
    return static_cast<int>(widgets::SafeTrunc(std::clamp(y, -1e9, 1e9)));
}

void CSlider::Track(CPoint point, bool capture) {
    if (capture) SetCapture();
    m_point = point;
    Invalidate(TRUE);
    // The value must be stored before NotifyOwner, which sends m_value.
    ValueFromPoint(point.x, point.y);
    NotifyOwner();
}

void CSlider::OnLButtonDown(UINT, CPoint point) { Track(point, true); }
void CSlider::OnLButtonDblClk(UINT, CPoint point) { Track(point, true); }

void CSlider::OnMouseMove(UINT flags, CPoint point) {
    // The capture keeps moves coming from beyond the control. They are dropped here, so the value
    // stays at the last point inside.
    if (m_rect.PtInRect(point) && flags != 0) Track(point, false);
}

void CSlider::OnLButtonUp(UINT, CPoint) {
    Invalidate(TRUE);
    // Another window may hold the capture by now, and it must not lose it here.
    if (GetCapture() == this) ReleaseCapture();
}

void CSlider::OnPaint() {
    CPaintDC paint(this);
    const CRect r = m_rect;
    const int h = r.bottom - r.top;
    widgets::OffscreenBuffer buf(&paint, r.Width(), h);
    CDC* dc = &buf.dc;
    dc->FillRect(&r, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH))));
    // The thumb stays inside the end zones.
    if (h > 12) m_point.y = std::clamp<int>(m_point.y, r.top + 6, r.bottom - 6);
    widgets::SunkenFrame(dc, r, RGB(128, 128, 128), RGB(63, 63, 63), RGB(63, 63, 63), RGB(255, 255, 255));
    if (h - 5 > 5) {
        // The floor of 1 keeps the loop advancing when the height is below 16; a height of 100
        // puts the marks 6 pixels apart.
        const int gap = std::max(h / 16, 1);
        for (int y = 5; y < h - 5; y += gap)
            widgets::Line(dc, r.Width() / 2 - 2, y, r.Width() / 2 + 2, y, RGB(63, 63, 63));
    }
    const int y = m_point.y;
    ValueFromPoint(m_point.x, y);
    CRect thumb(r.left + 2, y - 7, r.right - 3, y + 7);
    dc->FillRect(&thumb, &m_brushes[0]);
    // A rectangle's right and bottom edges lie one pixel outside it, hence the - 1. Line leaves
    // out its end point, hence ends such as rt + 1.
    const int l = thumb.left, t = thumb.top, rt = thumb.right - 1, b = thumb.bottom - 1;
    widgets::Line(dc, l, b, l, t, RGB(192, 192, 192));
    widgets::Line(dc, l, t, rt + 1, t, RGB(192, 192, 192));
    widgets::Line(dc, l + 1, b - 1, l + 1, t + 1, RGB(128, 128, 128));
    widgets::Line(dc, l + 1, t + 1, rt, t + 1, RGB(128, 128, 128));
    widgets::Line(dc, rt - 1, t + 1, rt - 1, b, RGB(63, 63, 63));
    widgets::Line(dc, l + 1, b - 1, rt, b - 1, RGB(63, 63, 63));
    widgets::Line(dc, rt, t, rt, b + 1, RGB(63, 63, 63));
    widgets::Line(dc, l, b, rt + 1, b, RGB(63, 63, 63));
    buf.Copy();
}
