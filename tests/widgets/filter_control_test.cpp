// The filter passband graphic: shift by dragging, the drawn width and its label, the right-click ends.
#include "widgets/filter_control.h"

#include <memory>

#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "widget_fixture.h"
#include "widgets/widget_messages.h"

namespace {

using platform::SimulateMouse;
using widgettest::Sent;
using widgettest::WidgetTest;

class FilterGraphic : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(graphic.Create(CRect(0, 0, 124, 40), &owner, 166));
    }
    CFilterControl graphic;
};

TEST_F(FilterGraphic, DragSetsTheShiftFromThePointer) {
    EXPECT_EQ(graphic.HzPerPixel(), 100);
    const std::vector<std::pair<int, int>> cases = {{60, 0}, {0, -6000}, {90, 3000}, {119, 5900}};
    for (const auto& [x, shift] : cases) {
        SimulateMouse(&graphic, WM_LBUTTONDOWN, CPoint(x, 20));
        SimulateMouse(&graphic, WM_MOUSEMOVE, CPoint(x, 20), MK_LBUTTON);
        SimulateMouse(&graphic, WM_LBUTTONUP, CPoint(x, 20));
        EXPECT_EQ(graphic.GetShift(), shift) << x;
    }
    advance(0);
    EXPECT_EQ(owner.sent.size(), 4u);
    EXPECT_EQ(owner.sent[0], (Sent{WM_DRAGMOVE, 166, 0}));
}

TEST_F(FilterGraphic, PassbandWidthShiftAndLabel) {
    struct Case {
        int width, shift;
        int left, right;
        const char* label;
    };
    const std::vector<Case> cases = {
        {12000, 0, 15, 105, "12000"},  // drawn 9000 wide, labelled as set
        {2400, 3000, 78, 102, "2400"},
        {2500, 0, 47, 73, "2500"},  // an odd width in pixels is made even
        {0, 0, 60, 60, "    "},
    };
    for (const Case& c : cases) {
        graphic.SetWidth(c.width);
        graphic.SetShift(c.shift);
        int left, right, top;
        graphic.PassbandGeometry(&left, &right, &top);
        EXPECT_EQ(left, c.left) << c.width;
        EXPECT_EQ(right, c.right) << c.width;
        EXPECT_EQ(top, 8);
        EXPECT_EQ(graphic.WidthLabel(), c.label);
        EXPECT_EQ(graphic.GetWidth(), c.width);
    }
    graphic.SetWidth(2400);
    graphic.SetShift(0);
    platform::Image img = platform::GrabClient(&graphic);
    EXPECT_TRUE(img.at(60, 8) == RGB(255, 255, 0) || img.at(60, 7) == RGB(255, 255, 0)) << "top edge";
    EXPECT_EQ(img.at(60, 19), RGB(128, 0, 0)) << "zero-shift line";
    auto white = [](const platform::Image& im) {  // light text pixels inside the frame
        int n = 0;
        for (int y = 3; y < im.height - 3; ++y)
            for (int x = 3; x < im.width - 3; ++x) {
                const COLORREF p = im.at(x, y);
                n += GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) > 200;
            }
        return n;
    };
    const int withLabel = white(img);
    EXPECT_GT(withLabel, 5);
    g_k2fourfilters = 1;
    graphic.Invalidate();
    EXPECT_EQ(white(platform::GrabClient(&graphic)), 0) << "no width label with four presets";
    g_kachina = 1;
    graphic.Invalidate();
    EXPECT_EQ(white(platform::GrabClient(&graphic)), withLabel) << "always on the Kachina";
}

TEST_F(FilterGraphic, RightClickWithoutAPanelOrFilterTableDoesNothing) {
    g_swlpanel = nullptr;
    SimulateMouse(&graphic, WM_RBUTTONDOWN, CPoint(100, 20));
    SimulateMouse(&graphic, WM_RBUTTONDOWN, CPoint(10, 20));
    advance(0);
    EXPECT_TRUE(owner.sent.empty());
}

// The grid: a vertical line every 1000 Hz from the centre, a horizontal line every 10 pixels, both grey.
TEST_F(FilterGraphic, GridLinesAreGrey) {
    graphic.SetWidth(2400);
    graphic.SetShift(0);
    const platform::Image img = platform::GrabClient(&graphic);
    const COLORREF grey = RGB(128, 128, 128);
    EXPECT_EQ(img.at(5, 10), grey) << "horizontal line";
    EXPECT_EQ(img.at(115, 30), grey) << "horizontal line";
    EXPECT_EQ(img.at(10, 15), grey) << "vertical line 5000 Hz below the centre";
    EXPECT_EQ(img.at(110, 25), grey) << "vertical line 5000 Hz above the centre";
    EXPECT_EQ(img.at(10, 3), grey) << "vertical line 5000 Hz below the centre, from y 3";
    EXPECT_EQ(img.at(110, 3), grey) << "vertical line 5000 Hz above the centre, from y 3";
    EXPECT_EQ(img.at(5, 15), RGB(0, 0, 0)) << "between the lines";
    // The sunken frame's left side: outer line grey, inner line dark grey from top to bottom.
    EXPECT_EQ(img.at(0, 20), grey) << "outer left";
    for (int y : {2, 3, 20, 37}) EXPECT_EQ(img.at(1, y), RGB(63, 63, 63)) << "inner left at y " << y;
    EXPECT_EQ(img.at(123, 20), RGB(255, 255, 255)) << "outer right";
    // The middle handle sits on the passband's centre, over the top line.
    int left, right, top;
    graphic.PassbandGeometry(&left, &right, &top);
    EXPECT_EQ(img.at((left + right) / 2, top - 3), RGB(192, 192, 192)) << "middle handle";
}

// The horizontal grid stops above the bottom line W (4 pixels above the bottom): on a graphic 44 pixels high
// W is 40, so the lines stand at 0, 10, 20 and 30 only.
TEST_F(FilterGraphic, HorizontalGridStopsAboveTheBottomLine) {
    CFilterControl tall;
    ASSERT_TRUE(tall.Create(CRect(0, 130, 124, 174), &owner, 167));
    tall.SetWidth(2400);
    tall.SetShift(0);
    const platform::Image img = platform::GrabClient(&tall);
    EXPECT_EQ(img.at(5, 30), RGB(128, 128, 128)) << "the last line above W";
    EXPECT_EQ(img.at(5, 40), RGB(0, 0, 0)) << "none on W";
}

TEST_F(FilterGraphic, GreyPanelBackground) {
    class Panel : public CFilterPanel {};
    Panel panel;
    ASSERT_TRUE(panel.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(200, 0, 260, 40), &owner, 1));
    panel.Invalidate(TRUE);
    EXPECT_EQ(platform::GrabClient(&panel).at(30, 20), RGB(128, 128, 128));
}

}  // namespace
