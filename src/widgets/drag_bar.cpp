/*
 * Paints a bar with a value marker above a tick scale, and turns mouse input on either into a new
 * value. A click, double-click or right click goes through Pick, which stores m_picked and tells
 * the owner at once; a drag changes m_value itself and posts a message. The messages carry just
 * the control's id, so the owner reads the number back through the getters. Painting and hit
 * testing share BarRect and the size stored by Create.
 */
#include "widgets/drag_bar.h"

#include <cmath>

#include "platform/strprintf.h"
#include "widgets/widget_messages.h"
#include "widgets/widget_paint.h"

BOOL CDragit::Create(const RECT& rect, CWnd* parent, UINT id) {
    m_rect = CRect(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    m_id = static_cast<int>(id);
    m_step = 1;
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, parent, id);
}

int CDragit::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    return 0;
}

void CDragit::SetValue(double value) {
    m_value = value;
    // Before the window exists the setters just store. No background erase is needed, because
    // OnPaint covers the whole area from a buffer.
    if (m_hWnd) Invalidate(FALSE);
}

void CDragit::SetRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
    if (m_hWnd) Invalidate(FALSE);
}

void CDragit::SetStep(int step) {
    m_step = step;
    if (m_hWnd) Invalidate(FALSE);
}

// The bar takes the upper half: a 202 by 60 control gives (2, 2, 200, 26), 198 pixels wide.
CRect CDragit::BarRect() const {
    return CRect(m_rect.left + 2, 2, m_rect.right - 2, m_rect.Height() / 2 - 4);
}

double CDragit::UnitsPerPixel() const {
    const int width = BarRect().Width();
    if (width <= 0) return 0;  // a control too narrow for a bar picks nothing but the minimum
    // The division is done in integers before the cast: a range of 19998 over 198 pixels gives
    // exactly 101, while 20000 would also give 101.
    return static_cast<double>((m_max - m_min) / width);
}

long long CDragit::TickStart() const {
    const long long step = m_step;
    // Puts the value under the red centre line: with value 0, step 1 and right edge 202 the scale
    // starts at -98 in pixel 2, so 0 falls on pixel 100.
    long long k0 = widgets::SafeTrunc(m_value + 0.5) - (m_rect.right - 2) * step / 2 + 2;
    // The tick tests in OnPaint need multiples of step. The mask rounds down to one when step is a
    // power of two: with step 4, -386 becomes -388.
    if (step > 1) k0 = (k0 + 3 * step) & (-step);
    return k0;
}

// The send is synchronous, so the owner can read m_picked before this returns. m_value is left for
// the owner to set.
void CDragit::Pick(double value) {
    m_picked = value;
    if (CWnd* owner = GetOwner()) owner->SendMessage(WM_DRAGPICK, static_cast<WPARAM>(m_id), 0);
}

void CDragit::OnLButtonDown(UINT, CPoint point) {
    // Recorded outside the bar too, as the starting point for a relative drag.
    m_lastx = point.x;
    if (BarRect().PtInRect(point)) Pick(point.x * UnitsPerPixel() + m_min);
}

void CDragit::OnLButtonDblClk(UINT, CPoint point) {
    // Takes the value under the pointer on the scale: with value 0, step 4 and width 202, x = 150
    // gives -400 + 600 = 200.
    Pick(std::trunc(m_value) - static_cast<double>(m_step) * (m_rect.Width() - 2) / 2 +
         static_cast<double>(point.x) * m_step);
}

void CDragit::OnRButtonDown(UINT, CPoint) {
    m_value = 0;
    Pick(0);
}

void CDragit::OnMouseMove(UINT flags, CPoint point) {
    // An exact comparison, so a drag with Ctrl, Shift or another button also held is not treated
    // as one.
    if (flags != MK_LBUTTON) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    if (BarRect().PtInRect(point)) {
        m_lastdrag = point.x * UnitsPerPixel();
        m_value = m_lastdrag + m_min;
    } else {
        // The scale follows the pointer, so moving right lowers the value: 10 pixels at step 4
        // subtract 40.
        m_value += static_cast<double>(m_lastx - point.x) * m_step;
    }
    m_lastx = point.x;
    Invalidate(FALSE);
    // Posted, so the owner runs after this handler; if several moves are queued, each one reads
    // the latest m_value.
    if (CWnd* owner = GetOwner()) owner->PostMessage(WM_DRAGMOVE, static_cast<WPARAM>(m_id), 0);
}

void CDragit::OnPaint() {
    CPaintDC paint(this);
    const CRect r = m_rect;
    const int h = r.Height();
    widgets::OffscreenBuffer buf(&paint, r.Width(), h);
    CDC* dc = &buf.dc;
    dc->FillSolidRect(&r, RGB(0, 0, 0));
    widgets::SunkenFrame(dc, r, RGB(128, 128, 128), RGB(63, 63, 63), RGB(192, 192, 192), RGB(255, 255, 255));

    // The tick scale moves under the fixed centre line, one pixel per step.
    const int base = r.bottom - 4;
    if (m_step >= 1) {
        const long long step = m_step;
        long long v = TickStart();
        CFont* oldFont = dc->SelectObject(&m_font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(190, 190, 190));
        for (int x = r.left + 2; x < r.right - 2; ++x, v += step) {
            // The longest interval is tested first, since a multiple of 50 steps is also one of 10
            // and 2. At step 4, labels come every 200 units.
            if (v % (50 * step) == 0) {
                widgets::Line(dc, x, base - h / 4, x, base, RGB(0, 192, 0));
                CRect label(x - 30, base - h / 2, x + 30, base);
                dc->DrawText(strprintf("%2.0f", static_cast<double>(v)), &label,
                             DT_CENTER | DT_TOP | DT_SINGLELINE);
            } else if (v % (10 * step) == 0) {
                widgets::Line(dc, x, base - h / 8, x, base, RGB(0, 192, 0));
            } else if (v % (2 * step) == 0) {
                widgets::Line(dc, x, base - h / 16, x, base, RGB(0, 192, 0));
            }
        }
        dc->SelectObject(oldFont);
    }
    widgets::Line(dc, (r.right - 2) / 2, h / 2, (r.right - 2) / 2, base, RGB(255, 0, 0));

    // The bar with the value marker and the zero line.
    const CRect bar = BarRect();
    CPen green(PS_SOLID, 1, RGB(0, 192, 0));
    CBrush silver(RGB(192, 192, 192));
    CPen* op = dc->SelectObject(&green);
    CBrush* ob = dc->SelectObject(&silver);
    dc->Rectangle(&bar);
    // The pen and brush are locals and must be out of the DC before they are destroyed.
    dc->SelectObject(op);
    dc->SelectObject(ob);
    const int range = m_max - m_min;
    if (range != 0 && bar.Width() > 0) {
        // Places 0 in the middle of the bar, which suits ranges symmetric about 0: for -9999 to
        // 9999 over 198 pixels, 0 lands at 99 + 2 = 101. Huge or non-finite results become -1,
        // because converting them to int would be undefined.
        auto position = [&](double value) {
            const double x = (range / 2 + value) / range * bar.Width();
            return std::isfinite(x) && std::fabs(x) < 1e6 ? static_cast<int>(x) + r.left + 2 : -1;
        };
        const int zero = position(0);
        widgets::Line(dc, zero, bar.top, zero, bar.bottom, RGB(0, 192, 0));
        const int x = position(m_value);
        CBrush blue(RGB(0, 0, 255));
        CRect marker(x - 2, bar.top, x + 2, bar.bottom);
        dc->FrameRect(&marker, &blue);
    }
    buf.Copy();
}
