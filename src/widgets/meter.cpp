/*
 * Keeps the latest readings and scales of a bar meter and paints one of them at a time over a
 * printed face. Each setter stores its numbers, makes its kind the shown one and goes through
 * Changed, which decides whether to repaint. OnPaint picks the face by kind, turns readings into x
 * positions with MarkerX and SPosition, and draws offscreen before copying to the window.
 * Stretched faces are cached and shared by the meters, while the peak power, receiver B's reading
 * and the hold state come from globals.
 */
#include "widgets/meter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/widget_paint.h"

namespace {

// Kind 4 has no case of its own and gets the S face through the default.
int FaceOfKind(int kind) {
    switch (kind) {
        case 1:
            return IDB_METER_POWER;
        case 2:
            return IDB_METER_REFLECTED;
        case 3:
            return IDB_METER_SWR;
        case 5:
            return IDB_METER_ALC;
        default:
            return IDB_METER_S;
    }
}

}  // namespace

CMeter::CMeter() = default;

BOOL CMeter::Create(const RECT& rect, CWnd* parent, UINT id, int sLow, int sHigh) {
    m_slow = sLow;
    m_shigh = sHigh;
    m_rect = CRect(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    // The face is drawn for the panel's design size; the stretch maps the part of it that a meter of this
    // size and panel scale covers. A scale too small to divide by keeps the design size.
    const int sx = static_cast<int>(widgets::SafeTrunc(static_cast<double>(g_scalex) * 250));
    const int sy = static_cast<int>(widgets::SafeTrunc(static_cast<double>(g_scaley) * 250));
    // At scale 1, sx is 250 and a meter 106 wide takes 106 * 1000 / 250 = 424 face pixels; at
    // scale 2, a meter 212 wide takes the same 424. This is worked out only here, so after a later
    // resize the same part of the face is stretched to the new size.
    m_srcw = sx > 0 ? m_rect.Width() * 1000 / sx : 424;
    m_srch = sy > 0 ? m_rect.Height() * 1000 / sy : 220;
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CMeter::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    return 0;
}

void CMeter::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    m_rect = CRect(0, 0, cx, cy);
}

void CMeter::Changed(int kind) {
    if (!m_hWnd) return;
    // A wattmeter's power reading holds the meter for a few seconds (counted down by the one-second tick):
    // meanwhile only power repaints, so the radio's other readings do not cover it.
    if (g_meterhold && kind != 1) return;
    Invalidate(FALSE);
}

void CMeter::SetValue(int value, int kind, int second) {
    if (kind < 1 || kind > 5) return;  // no such reading: the meter keeps what it shows
    m_kind = static_cast<unsigned char>(kind);
    switch (kind) {
        case 1:
            m_power = value;
            m_powermult = 1;
            // Large powers are kept in tens: 157 W is stored as 15 with multiplier 10, so the
            // marker is placed for 15 and the number reads 150. The last digit is lost. Up to 120
            // W the multiplier stays 1 unless the second condition holds.
            if (value > 120 || (g_amp_type == 2 && g_a87oper)) {
                m_powermult = 10;
                m_power = value / 10;
            }
            m_reflected = second;
            break;
        case 2:
            m_reflected = value;
            break;
        case 3:
            m_swr = value;
            break;
        case 5:
            m_alc = value;
            break;
        case 4:
            m_s = value < 2 ? 1 : value;
            // Receiver B's reading is copied together with the main one, so a paint shows the pair
            // as they stood at this call.
            m_sb = g_smeterb;
            if (g_tmate2enabled) ShowTmate2SMeter(g_tmate2peak ? m_speak : m_s);
            break;
        default:
            break;
    }
    Changed(kind);
}

void CMeter::SetPeak(int value, int kind) {
    if (kind < 1 || kind > 5) return;
    m_kind = static_cast<unsigned char>(kind);
    // Only the S-meter stores a peak here; for another kind the call just makes that kind the
    // shown one.
    if (kind == 4) m_speak = std::max(value, 1);
    Changed(kind);
}

void CMeter::SetScale(int low, int high, int kind) {
    if (kind < 1 || kind > 5) return;
    m_kind = static_cast<unsigned char>(kind);
    // ALC has no case: its scale keeps its initial 0 to 100, and the call only selects the
    // reading.
    switch (kind) {
        case 1:
            m_powlow = low, m_powhigh = high;
            break;
        case 2:
            m_reflow = low, m_refhigh = high;
            break;
        case 3:
            m_swrlow = low, m_swrhigh = high;
            break;
        case 4:
            m_slow = low, m_shigh = high;
            break;
        default:
            break;
    }
    Changed(kind);
}

int CMeter::MarkerX(int kind, int value) const {
    // The 12 pixels are left free at the ends, and the + 3 below shifts the scale in from the left
    // edge. At 106 pixels wide s is 94, so 75 W on a scale of 0 to 150 falls at 75 * 94 / 150 + 3
    // = 50.
    const long long s = m_rect.Width() - 12;
    long long span = 0, v = value;
    switch (kind) {
        case 1:
            span = m_powhigh - m_powlow;
            break;
        case 2:
            span = m_refhigh - m_reflow;
            break;
        case 3:
            // The SWR comes times 100 but its scale ends are in tenths: 2.5 arrives as 250,
            // becomes 25, and on a scale of 0 to 50 falls in the middle.
            span = m_swrhigh - m_swrlow, v = value / 10;
            break;
        case 5:
            span = m_alchigh - m_alclow;
            break;
        default:
            return SPosition(value) + 3;
    }
    if (span == 0) return 0;  // a scale without range has no place for a marker
    return static_cast<int>(v * s / span + 3);
}

int CMeter::SPosition(int value) const {
    const int s = m_rect.Width() - 12;
    const int toS9 = static_cast<int>(0.667f * s);
    float p;
    // At 106 pixels wide toS9 is 62, so a reading of 1280 falls at 34. The second test also keeps
    // the other branch from dividing by zero when the scale ends at S9.
    if (value <= 2304 || m_shigh == 2304) {
        p = static_cast<float>(value) / 2304.0f * toS9;
    } else {
        // With the scale's top at 6500, a reading of 3353 is a quarter of the way from S9, and the
        // doubling makes that 62 + 0.25 * 2 * 31 = 77.5, cut to 77.
        p = toS9 + static_cast<float>(value - 2304) / static_cast<float>(m_shigh - 2304) * 2 *
                       static_cast<int>(0.333f * s);
    }
    // Because of the doubling, the upper part is used up about halfway to the top: 4402 would give
    // 93 and is held at 91. Higher readings stay there.
    p = std::min(p, 0.97f * s);
    return static_cast<int>(widgets::SafeTrunc(p));
}

std::string CMeter::ReadingText() const {
    switch (m_kind) {
        case 1:
            return strprintf("%d", m_power * m_powermult);
        case 2:
            return strprintf("%d", m_reflected);
        case 3:
            return strprintf("%2.2f : 1", m_swr / 100.0);
        case 5:
            return strprintf("%d", m_alc);
        default:
            return {};
    }
}

namespace {

// The faces as stretched onto meters, kept by face and size: drawing a face is the dearest part of a
// meter's paint, and a meter's face changes only with its kind or size.
struct StretchedFace {
    // These five values together are the cache key; a difference in one of them needs a new
    // stretch.
    int face, width, height, srcw, srch;
    // Declared before dc so that it is destroyed after it: the bitmap stays selected into dc for
    // the entry's whole life.
    CBitmap bitmap;
    CDC dc;
};

void DrawStretchedFace(CDC* dc, int face, int width, int height, int srcw, int srch) {
    // The list is never deleted, so its bitmaps and DCs last until the process ends and are not
    // torn down among other static objects.
    static auto* kept = new std::vector<std::unique_ptr<StretchedFace>>;
    StretchedFace* f = nullptr;
    for (auto& k : *kept)
        if (k->face == face && k->width == width && k->height == height && k->srcw == srcw && k->srch == srch)
            f = k.get();
    if (!f) {
        CBitmap drawn;
        // On failure nothing is cached, so the next paint tries again; the caller still draws its
        // markers.
        if (!LoadMeterFace(&drawn, face)) return;
        auto made = std::make_unique<StretchedFace>();
        made->face = face, made->width = width, made->height = height, made->srcw = srcw, made->srch = srch;
        if (!made->dc.CreateCompatibleDC(dc) ||
            !made->bitmap.CreateCompatibleBitmap(dc, std::max(width, 1), std::max(height, 1)))
            return;
        made->dc.SelectObject(&made->bitmap);
        CDC drawnDc;
        drawnDc.CreateCompatibleDC(dc);
        CBitmap* old = drawnDc.SelectObject(&drawn);
        made->dc.StretchBlt(0, 0, width, height, &drawnDc, 0, 0, srcw, srch, SRCCOPY);
        drawnDc.SelectObject(old);
        // The entry built first goes, however recently it was used. This happens before f is set,
        // so f cannot point at a dropped entry.
        if (kept->size() >= 8) kept->erase(kept->begin());  // a handful of meters: never many sizes at once
        kept->push_back(std::move(made));
        f = kept->back().get();
    }
    dc->BitBlt(0, 0, width, height, &f->dc, 0, 0, SRCCOPY);
}

}  // namespace

void CMeter::OnPaint() {
    CPaintDC paint(this);
    const CRect r = m_rect;
    const int s = r.right - r.left - 12;
    const int rh = r.bottom - r.top - 6;
    const int v = r.right - 2;
    widgets::OffscreenBuffer buf(&paint, r.Width(), r.Height());
    CDC* dc = &buf.dc;
    DrawStretchedFace(dc, FaceOfKind(m_kind), r.Width(), r.Height(), m_srcw, m_srch);
    CFont* oldFont = dc->SelectObject(&m_font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(64, 64, 255));
    // The x of 0 that MarkerX returns for a scale without range is dropped here, as is a marker
    // that would reach the right frame.
    auto marker = [&](int x, int y1, int y2, COLORREF color) {
        if (x > 0 && x < v) widgets::Line(dc, x, y1, x, y2, color, 3);
    };
    auto text = [&](const std::string& t, int dx) {
        CRect box(r.left + dx, r.top + 5, r.right + dx, r.top + 20);
        dc->DrawText(t, &box, DT_CENTER | DT_SINGLELINE);
    };
    const int needleTop = r.top + rh / 2 + 3;
    switch (m_kind) {
        case 5:
            marker(MarkerX(5, m_alc), r.bottom - 5, needleTop, RGB(192, 0, 0));
            text(ReadingText(), 0);
            break;
        case 3:
            marker(MarkerX(3, m_swr), r.bottom - 5, needleTop, RGB(192, 0, 0));
            text(ReadingText(), 0);
            break;
        case 2:
            marker(MarkerX(2, m_reflected), r.bottom - 5, needleTop, RGB(192, 0, 0));
            text(ReadingText(), 0);
            break;
        case 1: {
            marker(MarkerX(1, m_power), r.bottom - 5, needleTop, RGB(192, 0, 0));
            const int watts = m_power * m_powermult;
            text(ReadingText(), 0);
            // Three numbers share the line: forward power in the centre, reflected power 24 pixels
            // to the right and SWR 30 to the left. The SWR comes from g_swr, as a power reading
            // does not bring one and m_swr may be old.
            text(strprintf("%d", m_reflected), 24);
            text(strprintf("%2.2f", g_swr / 100.0), -30);
            // Painting only ever raises this global, so the green marker stays at the highest
            // power drawn until other code lowers it.
            g_peakpower = std::max(g_peakpower, watts);
            const int span = m_powhigh - m_powlow;
            if (span != 0) {
                const int x = static_cast<int>(static_cast<long long>(s) * g_peakpower / span + 3);
                marker(x, r.top + rh / 2, r.top + static_cast<int>(0.6 * rh), RGB(0, 192, 0));
            }
            break;
        }
        default: {
            // The peak is lifted to the reading first, so the green marker is not left behind the
            // red one.
            if (m_speak < m_s) m_speak = m_s;
            ++m_s, ++m_sb, ++m_speak;
            marker(SPosition(m_speak) + 3, r.top + rh / 2, r.top + static_cast<int>(0.6 * rh),
                   RGB(0, 192, 0));
            marker(SPosition(m_s) + 3, r.top + rh / 2, r.top + static_cast<int>(0.75 * rh), RGB(192, 0, 0));
            // In the one combination tested here rx2status tells whether a second receiver is on;
            // otherwise g_dual does.
            const bool second = (IsPowerSdrGroup() && g_slicemode == slicemode::kConsoleRx2 && g_hermes)
                                    ? rx2status != 0
                                    : g_dual != 0;
            // Receiver B's marker gets a strip of its own below the main one, so both show even at
            // the same x: at 55 pixels high, rh is 49, the main marker spans 24 to 36 and B's 39
            // to 46.
            if (second && !(IsPowerSdrGroup() && g_slicemode == slicemode::kConsole) && g_kx == kx::kK3 &&
                !g_kx3test && g_rx320transferfile.empty())
                marker(SPosition(m_sb) + 3, r.top + static_cast<int>(0.8 * rh),
                       r.top + static_cast<int>(0.95 * rh), RGB(192, 0, 0));
            break;
        }
    }
    dc->SelectObject(oldFont);
    // Drawn last so that the face and the markers cannot cover the frame.
    widgets::SunkenFrame(dc, r, RGB(128, 128, 128), RGB(63, 63, 63), RGB(192, 192, 192), RGB(192, 192, 192));
    buf.Copy();
}
