/*
 * Draws a frequency scale on which one pixel is one scale unit, that is kHz times the zoom.
 * LeftValue ties the first pixel column to the centre frequency, and OnPaint counts up from there
 * to place ticks, labels, band names and the licence strip. Dragging changes m_centre and posts a
 * message, while a double-click stores m_picked and sends one; in both cases the state is set
 * first, because the owner reads it back through a getter.
 */
#include "widgets/tuning_scale.h"

#include <cmath>

#include "core/freq_check.h"
#include "core/program_objects.h"
#include "core/trace_log.h"
#include "platform/strprintf.h"
#include "widgets/widget_messages.h"
#include "widgets/widget_paint.h"

BOOL CScale::Create(const RECT& rect, CWnd* parent, UINT id) {
    m_id = static_cast<int>(id);
    m_zoom = 1;
    m_rect = CRect(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, parent, id);
}

void CScale::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    m_rect = CRect(0, 0, cx, cy);
}

void CScale::SetFrequency(double mhz) {
    m_centre = mhz;
    if (m_hWnd) Invalidate(FALSE);
}

void CScale::SetZoom(unsigned int zoom) {
    // The label formats exist for these three zooms only. Refusing the rest also keeps out 0, by
    // which the mouse handlers divide.
    if (zoom != 1 && zoom != 10 && zoom != 100) {
        WriteTrace(strprintf("scale zoom %u refused", zoom));
        return;
    }
    m_zoom = zoom;
    if (m_hWnd) Invalidate(TRUE);
}

long long CScale::LeftValue() const {
    // The 0.5 rounds to the nearest unit. At 14.2 MHz, zoom 1 and right = 402 this gives 14200 -
    // 200 + 2 = 14002 for x = 2, so 14200 falls on x = 200, where OnPaint draws the red line.
    return widgets::SafeTrunc(m_centre * m_zoom * 1000 + 0.5) - (m_rect.right - 2) / 2 + 2;
}

std::string CScale::LabelText(long long v) const {
    // Labels stand every 100 units, so each zoom needs one more decimal: 14.2 MHz is 14200, 142000
    // or 1420000 units and reads "14.2", "14.20" or "14.200".
    if (m_zoom == 10) return strprintf("%2.2f", static_cast<double>(v / 100) / 100);
    if (m_zoom == 100) return strprintf("%2.3f", static_cast<double>(v / 10) / 10000);
    return strprintf("%2.1f", static_cast<double>(v) / 1000);
}

CPen* CScale::SegmentBrush(long long v) const {
    const double f = m_zoom * 1000.0;
    // A class outside the table uses row set 0 instead of indexing past the array.
    const int cls = g_licenseclass >= 0 && g_licenseclass < kBandPlanClasses ? g_licenseclass : 0;
    for (const BandPlanRow& row : g_bandplan[cls]) {
        // A low edge of 0 ends the rows. They must be in ascending order, since the first row
        // starting above v ends the search. Where two rows share an edge, the earlier one wins,
        // and a gap between rows gets the outside pen. The pens are globals and stay owned by the
        // program.
        if (row.low == 0) break;
        const long long low = widgets::SafeTrunc(f * row.low);
        if (low > v) break;
        if (v <= widgets::SafeTrunc(f * row.high)) return row.phone ? &g_bandplanphonepen : &g_bandplancwpen;
    }
    return &g_bandplanoutsidepen;
}

void CScale::OnLButtonDown(UINT, CPoint point) { m_lastx = point.x; }

void CScale::OnMouseMove(UINT flags, CPoint point) {
    // Only the left button alone counts as a drag; with Shift or Ctrl held the move goes to the
    // base class.
    if (flags != MK_LBUTTON) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    const double units = 1000.0 * m_zoom;
    // The scale follows the pointer, so dragging right lowers the frequency: 10 pixels at zoom 1
    // take 14.200 MHz to 14.190, at zoom 100 only 0.1 kHz off.
    m_centre = (m_centre * units + (m_lastx - point.x)) / units;
    // Each move adds only the distance since the previous one.
    m_lastx = point.x;
    Invalidate(FALSE);
    if (CWnd* owner = GetOwner()) owner->PostMessage(WM_DRAGMOVE, static_cast<WPARAM>(m_id), 0);
}

void CScale::OnLButtonDblClk(UINT, CPoint point) {
    // A point left of 0 Hz (the scale near 0 MHz) picks 0, not a wrapped-around huge frequency.
    const long long units = widgets::SafeTrunc(m_centre * 1000 * m_zoom) - (m_rect.right - 2) / 2 + point.x;
    // The integer division gives whole kHz: 142057 units at zoom 10 pick 14205.
    m_picked = static_cast<double>((units < 0 ? 0 : units) / m_zoom);
    if (CWnd* owner = GetOwner()) owner->SendMessage(WM_DRAGPICK, static_cast<WPARAM>(m_id), 0);
}

void CScale::OnPaint() {
    CPaintDC paint(this);
    const CRect r = m_rect;
    widgets::OffscreenBuffer buf(&paint, r.Width(), r.Height());
    CDC* dc = &buf.dc;
    dc->FillSolidRect(&r, RGB(0, 0, 0));
    widgets::SunkenFrame(dc, r, RGB(128, 128, 128), RGB(63, 63, 63), RGB(192, 192, 192), RGB(255, 255, 255));

    const int w = r.right - 2;
    const int b = r.bottom - 4;
    const int d = r.bottom - r.top;
    const long long k0 = LeftValue();
    const double f = m_zoom * 1000.0;
    // If the scale font has not been created, the DC keeps its own font and oldFont stays null, so
    // nothing is restored at the end.
    CFont* oldFont = g_scalefont.GetSafeHandle() ? dc->SelectObject(&g_scalefont) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    CPen green(PS_SOLID, 1, RGB(0, 192, 0));
    CPen* oldPen = dc->SelectObject(&green);
    dc->SetTextColor(RGB(190, 190, 190));
    const int labelHeight = dc->GetTextExtent("0").cy;
    for (int x = r.left + 2; x < w; ++x) {
        const long long v = k0 + (x - (r.left + 2));
        for (const auto& band : g_band_list) {
            // Both band edges are left out, and empty list entries are skipped. The first matching
            // band ends the search, so a column is coloured once.
            if (band && widgets::SafeTrunc(f * band->low) < v && v < widgets::SafeTrunc(f * band->high)) {
                dc->SelectObject(SegmentBrush(v));
                dc->MoveTo(x, b - d / 3);
                dc->LineTo(x, b - d / 8);
                break;
            }
        }
        dc->SelectObject(&green);
        // The tests run from fine to coarse and the last match wins: 14200 gets the tallest tick,
        // 14150 the d / 3 one, and 14203 none.
        int top = b;
        if (v % 2 == 0) top = b - d / 8;
        if (v % 10 == 0) top = b - d / 4;
        if (v % 50 == 0) top = b - d / 3;
        if (v % 100 == 0 && v > 0) top = b - d / 2;
        if (top != b) {
            dc->MoveTo(x, top);
            dc->LineTo(x, b);
        }
        if (v % 100 == 0 && v > 0) {
            CRect label(x - 40, r.top + 2, x + 40, r.top + 2 + labelHeight);
            dc->DrawText(LabelText(v), &label, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
        }
    }
    // Band names, centred between the band's edges on the strip's upper line.
    dc->SetTextColor(RGB(0, 192, 192));
    for (const auto& band : g_band_list) {
        if (!band) continue;
        const long long low = widgets::SafeTrunc(f * band->low), high = widgets::SafeTrunc(f * band->high);
        if (k0 < low - 400 || k0 > high + 400) continue;
        // With k0 = 14002 and left = 0, a band from 14000 to 14350 has its edges at x = 0 and x =
        // 350, so its name is centred on 175.
        const long long mid = (low - k0 + r.left + 2 + high - k0 + r.left + 2) / 2;
        // Keeps the casts to int below within range.
        if (mid < -100000 || mid > 100000) continue;
        const int y = b - d / 3;
        CRect label(static_cast<int>(mid) - 200, y - labelHeight / 2, static_cast<int>(mid) + 200,
                    y - labelHeight / 2 + labelHeight);
        dc->DrawText(band->name, &label, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    }
    // The green pen is local, so it must leave the DC before it is destroyed at the end of this
    // function.
    dc->SelectObject(oldPen);
    if (oldFont) dc->SelectObject(oldFont);
    // Drawn last, so that the ticks and names do not cover the centre mark.
    widgets::Line(dc, w / 2, b / 2, w / 2, b, RGB(255, 0, 0));
    buf.Copy();
}
