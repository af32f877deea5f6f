/*
 * Shows a receive filter as a yellow trapezoid on a frequency grid and turns mouse input into
 * shift changes and filter steps. The setters store a width or a shift and ask for a repaint;
 * painting then works out the picture afresh from those values and the client size in m_rect. A
 * left drag goes the other way: it sets the shift from the pointer and posts WM_DRAGMOVE, after
 * which the owner can read the new shift. A right click changes nothing here but asks the front
 * panel for the neighbouring filter.
 */
#include "widgets/filter_control.h"

#include <algorithm>

#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/widget_messages.h"
#include "widgets/widget_paint.h"

BOOL CFilterControl::Create(const RECT& rect, CWnd* parent, UINT id) {
    // Kept because OnMouseMove passes it as the WPARAM of WM_DRAGMOVE, which tells the owner which
    // control was dragged.
    m_id = static_cast<int>(id);
    m_rect = CRect(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, parent, id);
}

int CFilterControl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    m_rangelow = -6000;
    m_rangehigh = 6000;
    return 0;
}

void CFilterControl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    m_rect = CRect(0, 0, cx, cy);
}

void CFilterControl::SetWidth(int hz) {
    m_width = hz;
    // Only the drawing is capped: 12000 Hz is drawn as 9000 while WidthLabel still gives 12000.
    // Without a window the values are just stored for the first paint.
    m_drawnwidth = std::min(hz, 9000);
    if (m_hWnd) Invalidate(FALSE);
}

void CFilterControl::SetShift(int hz) {
    m_shift = hz;
    if (m_hWnd) Invalidate(FALSE);
}

double CFilterControl::HzPerPixel() const {
    // The 4 pixels are the 2 pixel margins that the grid lines leave at each side.
    const int usable = m_rect.Width() - 4;
    if (usable <= 0) return 0;  // a control without usable width (minimised) drags nothing
    return static_cast<double>(m_rangehigh - m_rangelow) / usable;
}

void CFilterControl::PassbandGeometry(int* left, int* right, int* top) const {
    const int usable = m_rect.Width() - 4;
    const int s = usable / 2;
    const double range = m_rangehigh - m_rangelow;
    // At 124 pixels wide, usable is 120 and s is 60. A width of 2550 Hz gives 25.5, cut to 25 and
    // raised to 26, so that the two halves of 13 add up to k. A shift of 600 Hz gives j = 6, hence
    // left = 53 and right = 79.
    long long k = widgets::SafeTrunc(m_drawnwidth / range * usable);
    if (k % 2) ++k;
    const long long j = widgets::SafeTrunc(usable * static_cast<double>(m_shift) / range);
    *left = static_cast<int>(std::clamp<long long>(s + j - k / 2, -100000, 100000));
    *right = static_cast<int>(std::clamp<long long>(s + j + k / 2, -100000, 100000));
    *top = static_cast<int>((m_rect.bottom - m_rect.top) * 0.2);
}

std::string CFilterControl::WidthLabel() const { return strprintf("%4.0d", m_width); }

void CFilterControl::OnLButtonDown(UINT, CPoint point) { m_lastx = point.x; }

void CFilterControl::OnMouseMove(UINT flags, CPoint point) {
    // An exact comparison: with Shift, Ctrl or a second button also down, the move is not a drag.
    if (flags != MK_LBUTTON) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    // The shift follows the pointer's absolute position, not the distance moved. At 124 pixels
    // wide a pixel is 100 Hz, so x = 60 gives 0 and x = 70 gives 1000 Hz.
    m_shift = static_cast<int>(widgets::SafeTrunc(point.x * HzPerPixel() + m_rangelow));
    m_lastx = point.x;
    Invalidate(FALSE);
    if (CWnd* owner = GetOwner()) owner->PostMessage(WM_DRAGMOVE, static_cast<WPARAM>(m_id), 0);
}

void CFilterControl::OnRButtonDown(UINT, CPoint point) {
    if (!g_swlpanel || g_filtercount < 1) return;
    if (point.x > 85) {
        // Filter indexes run from 1 to g_filtercount and wrap at both ends: with 5 filters, 5
        // steps on to 1 and 1 steps back to 5. Clicks at x 30 to 85 do nothing.
        int index = g_swlpanel->GetFilterIndex() + 1;
        if (index > g_filtercount) index = 1;
        g_swlpanel->SelectFilter(index);
    } else if (point.x < 30) {
        int index = g_swlpanel->GetFilterIndex() - 1;
        if (index < 1) index = g_filtercount;
        g_swlpanel->SelectFilter(index);
    }
}

void CFilterControl::OnPaint() {
    CPaintDC paint(this);
    const CRect r = m_rect;
    widgets::OffscreenBuffer buf(&paint, r.Width(), r.Height());
    CDC* dc = &buf.dc;
    dc->FillSolidRect(&r, RGB(0, 0, 0));
    widgets::SunkenFrame(dc, r, RGB(128, 128, 128), RGB(63, 63, 63), RGB(192, 192, 192), RGB(255, 255, 255));
    const int w = r.bottom - 4;
    const int usable = r.right - r.left - 4;
    const int s = usable / 2;
    const double range = m_rangehigh - m_rangelow;
    m_pixelsperhz = usable / range;
    m_hzperpixel = HzPerPixel();

    // Each pass draws one line on either side of the centre, 1000 Hz apart; the last pair stands
    // at 5000 Hz, since 6000 is no longer below m_rangehigh.
    for (int n = 0; n * 1000 < m_rangehigh; ++n) {
        const int dx = static_cast<int>(n * 1000 * m_pixelsperhz);
        widgets::Line(dc, s + dx, 3, s + dx, w, RGB(128, 128, 128));
        widgets::Line(dc, s - dx, 3, s - dx, w, RGB(128, 128, 128));
    }
    for (int y = r.top; y < w; y += 10) widgets::Line(dc, r.left + 2, y, r.right - 2, y, RGB(128, 128, 128));

    int left, right, m;
    PassbandGeometry(&left, &right, &m);
    CPen yellow(PS_SOLID, 2, RGB(255, 255, 0));
    CPen* op = dc->SelectObject(&yellow);
    // The feet stand 10 pixels outside the top corners at any width; only the top edge is to
    // scale.
    dc->MoveTo(left - 10, w - 4);
    dc->LineTo(left, m);
    dc->LineTo(right, m);
    dc->LineTo(right + 10, w - 4);
    dc->SelectObject(op);
    CBrush handleBrush(RGB(192, 192, 192));
    const int centre = (left + right) / 2;
    const int xs[3] = {left, right, centre};
    for (int i = 0; i < 3; ++i) {
        m_handles[i] = CRect(xs[i] - 2, m - 3, xs[i] + 3, m + 3);
        dc->FrameRect(&m_handles[i], &handleBrush);
    }
    // This mark stays at zero shift while the trapezoid, its handles and the label move with the
    // shift.
    widgets::Line(dc, s, w / 2, s, w, RGB(128, 0, 0), 3);

    if (g_kachina || (g_yaesu != yaesu::kFt450 && !g_k2fourfilters)) {
        CFont* oldFont = dc->SelectObject(&m_font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(255, 255, 255));
        const int h = dc->GetTextExtent("0").cy;
        CRect label(centre - 40, w - h, centre + 40, w);
        dc->DrawText(WidthLabel(), &label, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
        dc->SelectObject(oldFont);
    }
    buf.Copy();
}

BOOL CFilterPanel::EraseGrey(CWnd* wnd, CDC* dc) {
    // FALSE reports the background as not erased.
    if (!wnd || !dc) return FALSE;
    CRect r;
    wnd->GetClientRect(&r);
    CBrush grey(RGB(128, 128, 128));
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(RGB(192, 192, 192));
    dc->FillRect(&r, &grey);
    return TRUE;
}
