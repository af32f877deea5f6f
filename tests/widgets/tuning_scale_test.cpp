// The tuning scale: values and labels at the three zooms, drag and double-click, the band strip.
#include "widgets/tuning_scale.h"

#include <algorithm>
#include <memory>

#include "core/freq_check.h"
#include "core/program_objects.h"
#include "widget_fixture.h"
#include "widgets/widget_messages.h"

namespace {

using platform::SimulateMouse;
using widgettest::Sent;
using widgettest::WidgetTest;

// The scale is a member, so unlike the sliders its object outlives the owner window: TearDown runs
// before the fixture's members are destroyed.
class Scale : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The base SetUp must run first to create the parent. Its default width of 400 is less
        // than the scale's 402, hence the wider owner.
        owner.MoveWindow(0, 0, 500, 100);
        ASSERT_TRUE(scale.Create(CRect(0, 0, 402, 36), &owner, 2358));
    }
    CScale scale;
};

TEST_F(Scale, LeftValueAndLabelsAtEachZoom) {
    struct Case {
        unsigned zoom;
        double centre;
        long long left;
        long long labelled;
        const char* label;
    };
    // Values count in units of 1 kHz / zoom, and the left value belongs to x = 2, 198 pixels left
    // of the centre line at x = 200. So 14.074 gives 14074 - 198 = 13876 at zoom 1 and 140740 -
    // 198 = 140542 at zoom 10. Near zero the left value goes negative: 0.0005 MHz is 50 units at
    // zoom 100, and 50 - 198 = -148. Labels are in MHz at each zoom, without trailing zeros.
    const std::vector<Case> cases = {
        {1, 14.074, 13876, 13900, "13.9"},     {1, 14.074, 13876, 14200, "14.2"},
        {10, 14.074, 140542, 140600, "14.06"}, {100, 14.074, 1407202, 1407300, "14.073"},
        {100, 0.0005, -148, 100, "0.001"},
    };
    for (const Case& c : cases) {
        scale.SetZoom(c.zoom);
        scale.SetFrequency(c.centre);
        EXPECT_EQ(scale.LeftValue(), c.left) << c.zoom;
        EXPECT_EQ(scale.LabelText(c.labelled), c.label) << c.zoom;
    }
    // The last case left the zoom at 100, so an unchanged 100 shows that the refused call kept the
    // old setting.
    scale.SetZoom(0);
    EXPECT_EQ(scale.GetZoom(), 100u) << "a zoom other than 1, 10 or 100 is refused";
    scale.SetZoom(1000);
    EXPECT_EQ(scale.GetZoom(), 100u);
}

TEST_F(Scale, DragMovesTheCentreOnePixelPerUnitAgainstThePointer) {
    // The second number is the MHz one pixel stands for, 0.001 / zoom.
    const std::vector<std::pair<unsigned, double>> cases = {{1, 0.001}, {10, 0.0001}, {100, 0.00001}};
    for (const auto& [zoom, perPixel] : cases) {
        scale.SetZoom(zoom);
        scale.SetFrequency(14.0);
        SimulateMouse(&scale, WM_LBUTTONDOWN, CPoint(100, 20));
        SimulateMouse(&scale, WM_MOUSEMOVE, CPoint(99, 20), MK_LBUTTON);
        // The pointer goes one pixel left, then five right, a net four to the right, so the centre
        // must fall by four units. The reversal shows that the steps add up.
        SimulateMouse(&scale, WM_MOUSEMOVE, CPoint(104, 20), MK_LBUTTON);
        SimulateMouse(&scale, WM_LBUTTONUP, CPoint(104, 20));
        EXPECT_NEAR(scale.GetFrequency(), 14.0 - 4 * perPixel, 1e-9) << zoom;
    }
    advance(0);
    // Nothing clears the list between zooms: two moves at each of three zooms make six, so
    // presses, releases and the setters send nothing.
    EXPECT_EQ(owner.sent.size(), 6u);
    EXPECT_EQ(owner.sent[0], (Sent{WM_DRAGMOVE, 2358, 0}));
}

TEST_F(Scale, DoubleClickPicksTheKilohertzUnderThePointerAndNeverWrapsBelowZero) {
    struct Case {
        unsigned zoom;
        double centre;
        int x;
        double picked;
    };
    // The picked value is in kHz at every zoom. At zoom 10, x 250 is 50 units right of the centre,
    // so 71000 + 50 = 71050 units, or 7105 kHz. At 0.05 MHz and x 10 the sum is 50 - 190 = -140,
    // which is held at 0.
    const std::vector<Case> cases = {
        {1, 14.074, 200, 14074}, {1, 14.074, 0, 13874}, {10, 7.1, 250, 7105}, {100, 14.0, 200, 14000},
        {1, 0.05, 10, 0},        {1, 0.05, 300, 150},   {100, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        scale.SetZoom(c.zoom);
        scale.SetFrequency(c.centre);
        owner.clear();
        SimulateMouse(&scale, WM_LBUTTONDBLCLK, CPoint(c.x, 20));
        EXPECT_EQ(scale.GetPickedFrequency(), c.picked) << c.centre << " x " << c.x;
        // The message carries only the control's id; the owner has to fetch the frequency through
        // GetPickedFrequency.
        EXPECT_EQ(owner.sent, (std::vector<Sent>{{WM_DRAGPICK, 2358, 0}}));
    }
}

TEST_F(Scale, BandStripShowsTheLicencePrivileges) {
    // Each entry holds the low and high edge in MHz and a mode, where 0 selects the CW brush and 1
    // the phone brush. SegmentBrush takes kHz, so 14100 falls in the first entry.
    g_bandplan[5][0] = {14.025, 14.155, 0};
    g_bandplan[5][1] = {14.155, 14.35, 1};
    g_bandplan[5][2] = {0, 0, 0};
    g_licenseclass = 5;
    EXPECT_EQ(scale.SegmentBrush(14100), &g_bandplancwpen);
    EXPECT_EQ(scale.SegmentBrush(14200), &g_bandplanphonepen);
    EXPECT_EQ(scale.SegmentBrush(13990), &g_bandplanoutsidepen);
    EXPECT_EQ(scale.SegmentBrush(14400), &g_bandplanoutsidepen);

    // The band starts above the left value 14002, which leaves a few columns outside it to test.
    // Its middle, about 14506, would be near x 506, beyond the 402 pixels of the scale.
    g_band_list.push_back(std::make_unique<CBandObj>(CBandObj{"20 Meters", 14.013, 15.0}));
    scale.SetFrequency(14.2);  // left value 14002 at x = 2; the band's name stands off the scale
    platform::Image img = platform::GrabClient(&scale);
    const int y = 24;  // between B - D / 3 = 20 and B - D / 8 = 28
    auto at = [&](long long v) { return img.at(static_cast<int>(v - 14002 + 2), y); };
    // The samples sit one unit past 14100 and 14200 because those columns are covered, by a
    // labelled tick and by the centre line at x = 200.
    EXPECT_EQ(at(14101), RGB(0, 0, 192)) << "CW segment";
    EXPECT_EQ(at(14201), RGB(0, 128, 0)) << "phone segment";
    EXPECT_EQ(at(14015), RGB(128, 0, 0)) << "in the band, below the class";
    EXPECT_EQ(at(14361), RGB(128, 0, 0)) << "in the band, beyond the class";
    EXPECT_EQ(at(14005), RGB(0, 0, 0)) << "outside every band";
    // Each value is one pixel wide: the colours change exactly at the edges.
    EXPECT_EQ(at(14012), RGB(0, 0, 0)) << "just below the band";
    // The two kinds of edge differ: a band's low edge is still outside the band, while a segment's
    // low edge 14025 and high edge 14155 both belong to it.
    EXPECT_EQ(at(14013), RGB(0, 0, 0)) << "the band's low edge itself";
    EXPECT_EQ(at(14014), RGB(128, 0, 0)) << "inside the band";
    EXPECT_EQ(at(14024), RGB(128, 0, 0)) << "just below the class";
    EXPECT_EQ(at(14025), RGB(0, 0, 192)) << "the class's first value";
    EXPECT_EQ(at(14155), RGB(0, 0, 192)) << "the shared edge belongs to the CW segment";
    EXPECT_EQ(at(14156), RGB(0, 128, 0)) << "just above the shared edge";
    EXPECT_EQ(img.at(200, 30), RGB(255, 0, 0)) << "centre line";
    EXPECT_EQ(at(14100), RGB(0, 192, 0)) << "a labelled tick runs through the strip";
    // The brush is the same as for 14400 before any band was listed, so it depends on the plan
    // alone. Whether an uncovered value is painted red or black is settled by the band list.
    EXPECT_EQ(scale.SegmentBrush(14015), &g_bandplanoutsidepen);
    int labelPixels = 0;  // the frequency labels at the top of the scale, in light grey
    for (COLORREF p : img.pixels) labelPixels += p == RGB(190, 190, 190);
    // A low threshold proves that text was drawn without tying the test to the shapes of a font.
    EXPECT_GT(labelPixels, 5);
}

// The scale sits in a sunken frame of four one-pixel lines.
TEST_F(Scale, ASunkenFrameSurroundsTheScale) {
    scale.SetFrequency(14.2);
    const platform::Image img = platform::GrabClient(&scale);
    const struct {
        const char* edge;
        int x, y;
        COLORREF colour;
    } rows[] = {
        {"outer left", 0, 18, RGB(128, 128, 128)},   {"inner left", 1, 18, RGB(63, 63, 63)},
        {"outer top", 300, 0, RGB(128, 128, 128)},   {"inner top", 300, 1, RGB(63, 63, 63)},
        {"inner right", 400, 18, RGB(192, 192, 192)}, {"outer right", 401, 18, RGB(255, 255, 255)},
        {"inner right, lowest", 400, 33, RGB(192, 192, 192)},
        {"inner bottom", 300, 34, RGB(192, 192, 192)}, {"outer bottom", 300, 35, RGB(255, 255, 255)},
    };
    // In the 402 by 36 client area the frame takes columns 0, 1, 400 and 401 and rows 0, 1, 34 and
    // 35. The point at row 33 checks that the inner right line reaches down to the bottom lines.
    for (const auto& r : rows) EXPECT_EQ(img.at(r.x, r.y), r.colour) << r.edge;
}

// A band's name stands while the scale's left edge lies within 400 units of the band: the 20 m band
// 14.000-14.350 named from a left edge 100 kHz below it, centred between its edges (x 277).
TEST_F(Scale, ABandsNameShowsWhileTheLeftEdgeIsWithin400UnitsOfTheBand) {
    g_band_list.push_back(std::make_unique<CBandObj>(CBandObj{"20 Meters", 14.0, 14.35}));
    // The band's edges then fall at x = 14000 - 13900 + 2 = 102 and x = 452. The right one is off
    // the scale, yet the name is centred on the whole band, at 277, and not on its visible part.
    scale.SetFrequency(14.098);  // left value 14098 - 200 + 2 = 13900
    platform::Image img = platform::GrabClient(&scale);
    // The starting values lie outside the image, so the first matching pixel replaces both.
    int namePixels = 0, left = 1000, right = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y) == RGB(0, 192, 192)) {
                ++namePixels;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Fatal, because without any name pixels the midpoint below would be computed from the
    // starting values.
    ASSERT_GT(namePixels, 5);
    EXPECT_NEAR((left + right) / 2.0, 277, 3) << "centred between the band's edges";
}

}  // namespace
