// The printed faces of the bar meter, drawn here as vector pictures. Each face is laid out for the meter's
// design size (106 x 55 pixels, shown 4 times larger on the face) so that the printed ticks sit where the
// meter's markers fall with the front panel's scales: S 0..6500, power 0..150 W, SWR 0..5, ALC 0..100.
#include <cmath>
#include <string>
#include <vector>

#include "platform/strprintf.h"
#include "widgets/meter.h"

namespace {

constexpr int kScale = 4;           // face pixels per meter pixel
constexpr int kUsable = 106 - 12;   // the meter's usable width at design size
constexpr int kLine = 28 * kScale;  // the scale's baseline
constexpr COLORREF kPaper = RGB(255, 250, 232);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

struct Mark {
    double x;           // meter pixels at design size
    std::string label;  // empty: no label
    bool major;
    bool red;
};

int FaceX(double x) { return static_cast<int>(std::lround(x * kScale)); }

// x of a reading on a linear scale 0..span at design size, as the meter computes it.
double Linear(double value, double span) { return value * kUsable / span + 3; }

// x of an S reading (256 per S unit, S9 = 2304) with the panel's top of scale 6500.
double SPos(double value) {
    const int toS9 = static_cast<int>(0.667f * kUsable);
    double p = value <= 2304
                   ? value / 2304 * toS9
                   : toS9 + (value - 2304) / (6500.0 - 2304) * 2 * static_cast<int>(0.333f * kUsable);
    return std::min(p, 0.97 * kUsable) + 3;
}

void Segment(CDC& dc, int x1, int x2, int y, int thickness, COLORREF color) {
    CRect r(std::min(x1, x2), y - thickness, std::max(x1, x2), y);
    dc.FillSolidRect(&r, color);
}

void DrawScale(CDC& dc, const std::vector<Mark>& marks, double start, double redFrom, double end,
               const char* caption, const char* unit) {
    CFont labelFont, captionFont;
    labelFont.CreateFont(34, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    captionFont.CreateFont(44, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    // Baseline: black to the red part, a heavier red bar beyond.
    Segment(dc, FaceX(start), FaceX(redFrom), kLine + 2, 5, kInk);
    if (redFrom < end) Segment(dc, FaceX(redFrom), FaceX(end), kLine + 4, 10, kRed);
    CFont* old = dc.SelectObject(&labelFont);
    dc.SetBkMode(TRANSPARENT);
    for (const Mark& m : marks) {
        const int x = FaceX(m.x);
        const COLORREF c = m.red ? kRed : kInk;
        const int top = m.major ? kLine - 26 : kLine - 14;
        CRect tick(x - (m.major ? 2 : 1), top, x + (m.major ? 2 : 1), kLine);
        dc.FillSolidRect(&tick, c);
        if (!m.label.empty()) {
            dc.SetTextColor(c);
            CRect box(x - 60, top - 38, x + 60, top - 2);
            dc.DrawText(m.label, &box, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
        }
    }
    dc.SelectObject(&captionFont);
    dc.SetTextColor(kGrey);
    CRect cap(5 * kScale, 36 * kScale, 50 * kScale, 52 * kScale);
    dc.DrawText(caption, &cap, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    CRect unitBox(56 * kScale, 36 * kScale, 102 * kScale, 52 * kScale);
    dc.DrawText(unit, &unitBox, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
}

void DrawPower(CDC& dc, const char* caption) {
    std::vector<Mark> marks;
    for (int w = 0; w <= 150; w += 5) {
        const bool labelled = w == 10 || w == 25 || w == 50 || w == 75 || w == 100;
        const bool major = labelled || w % 50 == 0;
        marks.push_back({Linear(w, 150), labelled ? std::to_string(w) : "", major, w > 100});
    }
    DrawScale(dc, marks, Linear(0, 150), Linear(100, 150), Linear(150, 150), caption, "W");
}

void DrawSwr(CDC& dc) {
    std::vector<Mark> marks;
    for (int t = 10; t <= 50; t += 5) {  // SWR x 10
        const bool labelled = t % 10 == 0 && t <= 40;
        marks.push_back({Linear(t, 50), labelled ? std::to_string(t / 10) : "", t % 10 == 0, t > 30});
    }
    marks.push_back({Linear(50, 50), "\xE2\x88\x9E", true, true});
    DrawScale(dc, marks, Linear(10, 50), Linear(30, 50), Linear(50, 50), "SWR", "");
}

void DrawS(CDC& dc) {
    std::vector<Mark> marks;
    for (int n = 1; n <= 9; ++n)
        marks.push_back({SPos(256.0 * n), n % 2 ? std::to_string(n) : "", true, false});
    for (int db = 10; db <= 40; db += 10) {
        const double v = 2304 + db / 6.0 * 256;  // 6 dB per S unit
        marks.push_back({SPos(v), db % 20 == 0 ? std::to_string(db) : "", true, true});
    }
    DrawScale(dc, marks, SPos(0), SPos(2304), SPos(2304 + 40 / 6.0 * 256), "S", "+dB");
}

void DrawAlc(CDC& dc) {
    std::vector<Mark> marks;
    for (int a = 0; a <= 100; a += 5)
        marks.push_back({Linear(a, 100), a % 10 == 0 && a >= 10 && a <= 80 ? std::to_string(a) : "",
                         a % 10 == 0, a > 80});
    DrawScale(dc, marks, Linear(0, 100), Linear(80, 100), Linear(100, 100), "ALC", "");
}

}  // namespace

bool LoadMeterFace(CBitmap* bitmap, int resourceId) {
    int w = 424, h = 220;
    if (resourceId == IDB_METER_S) w = 440, h = 240;
    if (resourceId == IDB_METER_SWR) w = 420;
    if (resourceId != IDB_METER_S && resourceId != IDB_METER_SWR && resourceId != IDB_METER_POWER &&
        resourceId != IDB_METER_REFLECTED && resourceId != IDB_METER_ALC)
        return false;
    if (!bitmap || !bitmap->CreateBitmap(w, h, 1, 32, nullptr)) return false;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(bitmap);
    dc.FillSolidRect(0, 0, w, h, kPaper);
    switch (resourceId) {
        case IDB_METER_S:
            DrawS(dc);
            break;
        case IDB_METER_SWR:
            DrawSwr(dc);
            break;
        case IDB_METER_POWER:
            DrawPower(dc, "PO");
            break;
        case IDB_METER_REFLECTED:
            DrawPower(dc, "REF");
            break;
        default:
            DrawAlc(dc);
            break;
    }
    dc.SelectObject(old);
    return true;
}
