/*
 * Supplies number conversion, line and frame drawing, and a memory bitmap for painting without
 * flicker. SunkenFrame is built from Line and relies on its rule that the end point is left out.
 * An OffscreenBuffer is drawn through its dc and reaches the target only when Copy is called, so
 * the target must outlive it.
 */
#include "widgets/widget_paint.h"

#include <algorithm>
#include <cmath>

namespace widgets {

long long SafeTrunc(double value) {
    // NaN is tested first, because clamp would pass it through to the cast.
    if (std::isnan(value)) return 0;
    value = std::clamp(value, -1e15, 1e15);
    return static_cast<long long>(value);
}

void Line(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color, int width) {
    if (width <= 1 && (x1 == x2 || y1 == y2)) {
        // One-pixel lines along an axis are set pixel by pixel with the GDI rule (the end point is left
        // out, whichever way the line runs), so the frames' pixel rules hold exactly.
        if (x1 == x2 && y1 == y2) return;
        // A line running up or left starts one pixel later to leave out its end: from y = 8 to y =
        // 2 it fills rows 3 to 8.
        CRect r = x1 == x2 ? (y1 < y2 ? CRect(x1, y1, x1 + 1, y2) : CRect(x1, y2 + 1, x1 + 1, y1 + 1))
                           : (x1 < x2 ? CRect(x1, y1, x2, y1 + 1) : CRect(x2 + 1, y1, x1 + 1, y1 + 1));
        dc->FillSolidRect(&r, color);
        return;
    }
    CPen pen(PS_SOLID, width, color);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    // The local pen must be deselected before it is destroyed.
    dc->SelectObject(old);
}

void SunkenFrame(CDC* dc, const CRect& r, COLORREF outerTopLeft, COLORREF innerTopLeft,
                 COLORREF innerBottomRight, COLORREF outerBottomRight) {
    const int l = r.left, t = r.top, rt = r.right - 1, b = r.bottom - 1;
    Line(dc, l, b, l, t, outerTopLeft);
    Line(dc, l, t, rt + 1, t, outerTopLeft);
    Line(dc, l + 1, b - 1, l + 1, t + 1, innerTopLeft);
    Line(dc, l + 1, t + 1, rt, t + 1, innerTopLeft);
    // The lines share corner pixels, so their order matters: the right and bottom lines come later
    // and take the top-right and bottom-left corners.
    Line(dc, rt - 1, t + 1, rt - 1, b - 1, innerBottomRight);
    Line(dc, l + 1, b - 1, rt, b - 1, innerBottomRight);
    Line(dc, rt, t, rt, b + 1, outerBottomRight);
    Line(dc, l, b, rt + 1, b, outerBottomRight);
}

OffscreenBuffer::OffscreenBuffer(CDC* target, int width, int height)
    : m_target(target), m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    dc.CreateCompatibleDC(target);
    // Made compatible with the target, because a new memory DC holds a monochrome bitmap and would
    // yield another one.
    m_bitmap.CreateCompatibleBitmap(target, m_width, m_height);
    m_old = dc.SelectObject(&m_bitmap);
}

// m_bitmap is destroyed before dc, so it has to be selected out here first.
OffscreenBuffer::~OffscreenBuffer() { dc.SelectObject(m_old); }

void OffscreenBuffer::Copy() { m_target->BitBlt(0, 0, m_width, m_height, &dc, 0, 0, SRCCOPY); }

}  // namespace widgets
