// The offset drag bar: units per pixel, picks by click, double-click and right click, absolute and
// relative dragging.
#include "widgets/drag_bar.h"

#include <memory>

#include "widget_fixture.h"
#include "widgets/widget_messages.h"

namespace {

using platform::SimulateMouse;
using widgettest::Sent;
using widgettest::WidgetTest;

class DragBar : public WidgetTest {
  protected:
    std::unique_ptr<CDragit> Make(int width, int minimum, int maximum, int step = 8) {
        auto d = std::make_unique<CDragit>();
        EXPECT_TRUE(d->Create(CRect(0, 0, width, 40), &owner, 2382));
        d->SetRange(minimum, maximum);
        d->SetStep(step);
        return d;
    }
    size_t Count(UINT msg) const {
        size_t n = 0;
        for (const Sent& s : owner.sent) n += s.msg == msg && s.wParam == 2382u;
        return n;
    }
};

TEST_F(DragBar, UnitsPerPixelAreTheRangeOverTheBarInWholeUnits) {
    struct Case {
        int width, minimum, maximum;
        double units;
    };
    const std::vector<Case> cases = {{204, -9999, 9999, 99},
                                     {204, -2000, 2000, 20},
                                     {104, -1100, 1100, 22},
                                     {4, -100, 100, 0},
                                     {204, 0, 0, 0}};
    for (const Case& c : cases) {
        auto d = Make(c.width, c.minimum, c.maximum);
        EXPECT_EQ(d->UnitsPerPixel(), c.units) << c.width << " " << c.maximum;
        platform::GrabClient(d.get());  // paints without dividing by a zero range or width
    }
}

TEST_F(DragBar, ClickDoubleClickAndRightClickPickValues) {
    auto d = Make(204, -9999, 9999);
    SimulateMouse(d.get(), WM_LBUTTONDOWN, CPoint(2, 5));
    SimulateMouse(d.get(), WM_LBUTTONUP, CPoint(2, 5));
    EXPECT_EQ(d->GetPickedValue(), -9801);
    EXPECT_EQ(Count(WM_DRAGPICK), 1u);
    SimulateMouse(d.get(), WM_LBUTTONDOWN, CPoint(100, 30));  // below the bar: no pick
    SimulateMouse(d.get(), WM_LBUTTONUP, CPoint(100, 30));
    EXPECT_EQ(Count(WM_DRAGPICK), 1u);

    // Double-click on the tick scale: the value under the pointer, step 8 per pixel around the centre.
    d->SetValue(1000.7);
    const std::vector<std::pair<int, double>> cases = {{101, 1000}, {111, 1080}, {0, 1000 - 808}};
    for (const auto& [x, picked] : cases) {
        SimulateMouse(d.get(), WM_LBUTTONDBLCLK, CPoint(x, 30));
        EXPECT_EQ(d->GetPickedValue(), picked) << x;
    }
    // A right click resets to 0 and always notifies.
    const size_t before = Count(WM_DRAGPICK);
    SimulateMouse(d.get(), WM_RBUTTONDOWN, CPoint(50, 30));
    SimulateMouse(d.get(), WM_RBUTTONDOWN, CPoint(50, 30));
    EXPECT_EQ(d->GetValue(), 0);
    EXPECT_EQ(d->GetPickedValue(), 0);
    EXPECT_EQ(Count(WM_DRAGPICK), before + 2);
}

TEST_F(DragBar, DragIsAbsoluteInsideTheBarAndRelativeOutside) {
    auto d = Make(204, -9999, 9999);
    SimulateMouse(d.get(), WM_LBUTTONDOWN, CPoint(100, 5));
    SimulateMouse(d.get(), WM_MOUSEMOVE, CPoint(100, 5), MK_LBUTTON);
    EXPECT_EQ(d->GetValue(), 100 * 99 - 9999);
    SimulateMouse(d.get(), WM_MOUSEMOVE, CPoint(110, 5), MK_LBUTTON);
    EXPECT_EQ(d->GetValue(), 110 * 99 - 9999);
    SimulateMouse(d.get(), WM_MOUSEMOVE, CPoint(110, 30), MK_LBUTTON);  // out of the bar: relative
    EXPECT_EQ(d->GetValue(), 110 * 99 - 9999);
    SimulateMouse(d.get(), WM_MOUSEMOVE, CPoint(100, 30), MK_LBUTTON);
    EXPECT_EQ(d->GetValue(), 110 * 99 - 9999 + 10 * 8) << "dragging left raises the value by the step";
    SimulateMouse(d.get(), WM_MOUSEMOVE, CPoint(90, 30), MK_LBUTTON | MK_SHIFT);  // not a plain drag
    EXPECT_EQ(d->GetValue(), 110 * 99 - 9999 + 10 * 8);
    EXPECT_EQ(Count(WM_DRAGMOVE), 0u) << "posted, not sent";
    advance(0);
    EXPECT_EQ(Count(WM_DRAGMOVE), 4u);
}

TEST_F(DragBar, PaintShowsMarkerZeroLineAndLabelledTicks) {
    auto d = Make(204, -2000, 2000, 8);
    d->SetValue(1000);
    platform::Image img = platform::GrabClient(d.get());
    // Bar 200 pixels for 4000 units: the value 1000 at (2000 + 1000) / 4000 x 200 + 2 = 152.
    EXPECT_EQ(img.at(150, 8), RGB(0, 0, 255)) << "marker frame";
    EXPECT_EQ(img.at(102, 8), RGB(0, 192, 0)) << "zero line";
    EXPECT_EQ(img.at(120, 8), RGB(192, 192, 192)) << "silver bar";
    EXPECT_EQ(img.at(101, 30), RGB(255, 0, 0)) << "centre line of the tick scale";
    // Labels stand on multiples of 50 steps (400): only their ticks reach above the 10-step ticks.
    // The scale value at x = 2: trunc(1000.5) - 202 x 8 / 2 + 2 = 194, aligned as (194 + 3 x 8) AND -8 = 216.
    const long long k0 = 216;
    EXPECT_EQ(d->TickStart(), k0);
    int longTicks = 0;
    for (int x = 2; x < 202; ++x) {
        const long long v = k0 + (x - 2) * 8;
        if (img.at(x, 29) == RGB(0, 192, 0)) {
            ++longTicks;
            EXPECT_EQ(v % 400, 0) << x;
        }
    }
    EXPECT_GE(longTicks, 3) << "200 pixels of 8 units show four labelled ticks";
}

// The labels read the scale value in whole units: at 8 units a pixel the label of 400 stands 50 pixels from
// the label of 0 and is three digits wide where that one is one (the font's digits share one advance).
TEST_F(DragBar, TickLabelsReadTheScaleValue) {
    auto d = Make(204, -2000, 2000, 8);
    d->SetValue(0);
    ASSERT_EQ(d->TickStart(), -784);  // so 0 stands at x = 100 and 400 at x = 150
    const platform::Image img = platform::GrabClient(d.get());
    const COLORREF ground = img.at(2, 17);
    // The columns with label ink above the tall ticks, around a label's centre.
    const auto inkWidth = [&](int centre) {
        int first = -1, last = -1;
        for (int x = centre - 24; x <= centre + 24; ++x)
            for (int y = 16; y < 26; ++y) {
                const COLORREF c = img.at(x, y);
                if (c == ground || c == RGB(255, 0, 0)) continue;
                if (first < 0) first = x;
                last = x;
            }
        return first < 0 ? 0 : last - first + 1;
    };
    const int zero = inkWidth(100), four = inkWidth(150);
    ASSERT_GT(zero, 0);
    EXPECT_GT(four * 10, zero * 27) << "\"400\" " << four << " pixels against \"0\" " << zero;
    EXPECT_LT(four * 10, zero * 45) << "\"400\" " << four << " pixels against \"0\" " << zero;
}

// Every pixel of the tick scale is one step; a tick stands on each multiple of 2 steps, a longer one on each
// multiple of 10 steps, also at a step of 1, where the scale starts without alignment.
TEST_F(DragBar, TickHeightsFollowTheScaleValueAtEachStep) {
    const struct {
        int step;
        long long k0;  // the scale value at x = 2, for the value 1000 on a bar 204 wide
    } rows[] = {
        {8, 216},  // trunc(1000.5) - 202 x 8 / 2 + 2 = 194, aligned as (194 + 3 x 8) AND -8
        {1, 901},  // trunc(1000.5) - 202 / 2 + 2, no alignment at a step of 1
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.step);
        auto d = Make(204, -2000, 2000, r.step);
        d->SetValue(1000);
        const platform::Image img = platform::GrabClient(d.get());
        // Height 40: the ticks end at 36; the 10-step ticks start at 31, the 2-step ones at 34.
        for (int x = 2; x < 202; ++x) {
            if (x == 101) continue;  // the red centre line
            const long long v = r.k0 + (x - 2) * r.step;
            EXPECT_EQ(img.at(x, 32) == RGB(0, 192, 0), v % (10 * r.step) == 0) << "x " << x << " value " << v;
            EXPECT_EQ(img.at(x, 35) == RGB(0, 192, 0), v % (2 * r.step) == 0) << "x " << x << " value " << v;
        }
    }
}

}  // namespace
