// The on-screen tuning knob: step messages and their repeat under the manual clock, the right button,
// the marker's rotation and position.
#include "widgets/encoder.h"

#include <memory>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "widget_fixture.h"
#include "widgets/widget_messages.h"

namespace {

using platform::SimulateMouse;
using widgettest::Sent;
using widgettest::WidgetTest;

// The knob gets simulated mouse messages while a manual clock drives its repeat, and the tests
// read back the messages its owner recorded. Which half is pressed, which button is used and two
// global settings decide the direction, 3 for up and 4 for down. The marker is tested apart from
// this: Rotate is called directly, and the angle, the marker rectangle and the painted pixels are
// compared. Mouse points and pixels count from the knob's own corner, not the owner's.
const Sent kUp{WM_ENCODERSTEP, 132, 3};
const Sent kDown{WM_ENCODERSTEP, 132, 4};

class Knob : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The rectangle makes the knob 100 pixels square, so y 20 lies in the upper half, y 80 in
        // the lower and x 150 outside. The 18 steps make 360 / 18 = 20 degrees each. If this
        // assertion fails, the test body does not run.
        ASSERT_TRUE(knob.Create(CRect(10, 10, 110, 110), &owner, 132, 18, RGB(192, 192, 192)));
    }
    CEncoder knob;
};

TEST_F(Knob, HeldPressStepsRepeatsFollowsThePointerAndPausesOutside) {
    SimulateMouse(&knob, WM_LBUTTONDOWN, CPoint(50, 20));
    EXPECT_EQ(owner.sent, std::vector<Sent>{kUp});
    // The press itself sent one step. By 150 ms the first repeat has come, and the following ones
    // are 10 ms apart, so 160 ms gives three messages.
    advance(150);
    EXPECT_EQ(owner.sent.size(), 2u);
    advance(10);
    EXPECT_EQ(owner.sent, (std::vector<Sent>{kUp, kUp, kUp}));
    SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(50, 80), MK_LBUTTON);
    advance(10);
    EXPECT_EQ(owner.sent.back(), kDown) << "crossing the middle reverses the repeat";
    // Later checks count from here, so they do not depend on how many steps came before.
    const size_t before = owner.sent.size();
    SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(150, 80), MK_LBUTTON);
    // At 10 ms a step, this is time enough for several repeats if the pause failed.
    advance(50);
    EXPECT_EQ(owner.sent.size(), before) << "outside the knob the repeat pauses";
    SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(50, 80), MK_LBUTTON);
    advance(10);
    EXPECT_EQ(owner.sent.size(), before + 1) << "and goes on when the pointer comes back";
    SimulateMouse(&knob, WM_LBUTTONUP, CPoint(50, 80));
    advance(100);
    EXPECT_EQ(owner.sent.size(), before + 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(Knob, RightButtonAsksForTheStepChoiceOrTurnsUpWithLeftRightTuning) {
    SimulateMouse(&knob, WM_RBUTTONDOWN, CPoint(50, 80));
    SimulateMouse(&knob, WM_RBUTTONUP, CPoint(50, 80));
    // The wait is longer than the delay before a repeat, so it shows that the right button asks
    // once and starts no stepping.
    advance(300);
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{WM_ENCODERMENU, 132, 3}}));

    owner.clear();
    g_leftrighttuningknob = 1;
    // The press is in the lower half, which would mean down if the position counted. With this
    // setting the button alone decides, so the owner gets ups: one for the press and two repeats
    // by 160 ms.
    SimulateMouse(&knob, WM_RBUTTONDOWN, CPoint(50, 80));
    advance(160);
    SimulateMouse(&knob, WM_RBUTTONUP, CPoint(50, 80));
    advance(100);
    EXPECT_EQ(owner.sent, (std::vector<Sent>{kUp, kUp, kUp}));
    owner.clear();
    // The same proof for the left button: the upper half would mean up, yet the step goes down.
    SimulateMouse(&knob, WM_LBUTTONDOWN, CPoint(50, 20));
    SimulateMouse(&knob, WM_LBUTTONUP, CPoint(50, 20));
    EXPECT_EQ(owner.sent, std::vector<Sent>{kDown}) << "the left button always turns down";

    owner.clear();
    g_leftrighttuningknob = 0;
    g_pccw = 1;
    SimulateMouse(&knob, WM_RBUTTONDOWN, CPoint(50, 20));
    SimulateMouse(&knob, WM_RBUTTONUP, CPoint(50, 20));
    EXPECT_EQ(owner.sent, std::vector<Sent>{kUp}) << "PCCW: the right button as the left";
    owner.clear();
    SimulateMouse(&knob, WM_RBUTTONDOWN, CPoint(50, 80));
    advance(160);
    SimulateMouse(&knob, WM_RBUTTONUP, CPoint(50, 80));
    advance(100);
    EXPECT_EQ(owner.sent, (std::vector<Sent>{kDown, kDown, kDown}))
        << "PCCW: the lower half turns down, and the right release stops the repeat";
}

TEST_F(Knob, InactiveKnobIgnoresPressesTicksAndRotation) {
    knob.SetActive(0);
    SimulateMouse(&knob, WM_LBUTTONDOWN, CPoint(50, 20));
    advance(200);
    SimulateMouse(&knob, WM_LBUTTONUP, CPoint(50, 20));
    EXPECT_TRUE(owner.sent.empty());
    // The direct call is tested too, because an inactive knob has to hold its marker still as well
    // as send nothing.
    knob.Rotate(3);
    EXPECT_EQ(knob.GetAngle(), 0);
    EXPECT_EQ(knob.IsActive(), 0);
}

TEST_F(Knob, RotateTurnsTheMarkerByTheStepAndKeeps360) {
    ASSERT_EQ(knob.GetDegreesPerStep(), 20);
    struct Case {
        int direction;
        int angle;
    };
    // From 0, direction 3 takes off 20 and wraps to 340. Direction 4 then reaches 360, which is
    // kept and not turned into 0, and the next step gives 380 - 360 = 20. Direction 5 is unknown
    // and leaves the angle alone.
    const std::vector<Case> steps = {{3, 340}, {4, 360}, {4, 20}, {5, 20},
                                     {4, 40},  {3, 20},  {3, 0},  {3, 340}};
    for (const Case& c : steps) {
        knob.Rotate(c.direction);
        EXPECT_EQ(knob.GetAngle(), c.angle) << "direction " << c.direction;
    }
}

// The 100-pixel silver knob as drawn: a black outline 2 pixels in, a white rim on its upper left and a black
// one on its lower right; the dimple at the top (marker rectangle 38,6 - 62,30) lit on its upper left and
// shaded on its lower right.
TEST_F(Knob, TheFaceAndTheDimpleShowTheirRims) {
    const platform::Image img = platform::GrabClient(&knob);
    // The right and bottom edges of the marker rectangle are exclusive, so its last column is 61
    // and its last row 29.
    const struct {
        int x, y;
        COLORREF colour;
        const char* what;
    } points[] = {
        {50, 1, RGB(192, 192, 192), "knob colour outside the outline"},
        {50, 2, RGB(0, 0, 0), "outline, top"},
        {2, 50, RGB(0, 0, 0), "outline, left"},
        {50, 3, RGB(255, 255, 255), "lit rim, top"},
        {3, 50, RGB(255, 255, 255), "lit rim, left"},
        {50, 95, RGB(0, 0, 0), "shaded rim, bottom"},
        {95, 50, RGB(0, 0, 0), "shaded rim, right"},
        {50, 6, RGB(255, 255, 255), "dimple's lit rim, top"},
        {38, 18, RGB(255, 255, 255), "dimple's lit rim, left"},
        {61, 18, RGB(0, 0, 0), "dimple's shaded rim, right"},
        {50, 29, RGB(0, 0, 0), "dimple's shaded rim, bottom"},
        // Inside it, 4 pixels in, the shading is reversed: dark above, lit below.
        {50, 10, RGB(0, 0, 0), "dimple's inner shade, top"},
        {50, 24, RGB(255, 255, 255), "dimple's inner light, bottom"},
    };
    for (const auto& p : points) EXPECT_EQ(img.at(p.x, p.y), p.colour) << p.what;
}

// Over the knob the pointer is one of the knob's own drawn arrows, one for each half, never a blank.
TEST_F(Knob, ThePointerOverTheKnobIsItsDrawnArrow) {
    SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(50, 80));
    // The cursor is read straight after each move, since the next move replaces it.
    const HCURSOR down = GetCursor();
    SimulateMouse(&knob, WM_MOUSEMOVE, CPoint(50, 20));
    const HCURSOR up = GetCursor();
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    EXPECT_NE(up, down);
    EXPECT_EQ(platform::CursorShape(up), 0) << "a drawn arrow, not a standard shape";
    EXPECT_EQ(platform::CursorShape(down), 0);
}

TEST_F(Knob, QuadrantsAndMarkerPlaces) {
    // The quadrants run counterclockwise from the upper right. The exact centre counts as lower
    // right, and x 100 is one past the last column, so it gives 0.
    EXPECT_EQ(knob.HitQuadrant(60, 10), 1);
    EXPECT_EQ(knob.HitQuadrant(10, 10), 2);
    EXPECT_EQ(knob.HitQuadrant(10, 60), 3);
    EXPECT_EQ(knob.HitQuadrant(50, 50), 4);
    EXPECT_EQ(knob.HitQuadrant(100, 10), 0);
    // S = 100: radius trunc(37.5) - 5 = 32, the dimple 12 pixels each way; degrees / 57.296 radians.
    struct Case {
        int angle, cx, cy;
    };
    // The angle runs counterclockwise from the top, so 90 is on the left. With the rounded divisor
    // the sine there is a hair under 1: 32 times it truncates to 31, and 50 - 31 gives 19 instead
    // of 18.
    const std::vector<Case> cases = {{0, 50, 18}, {90, 19, 50}, {180, 50, 81}, {270, 81, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(knob.MarkerRect(c.angle), CRect(c.cx - 12, c.cy - 12, c.cx + 12, c.cy + 12)) << c.angle;
    // The dimple shows where the marker is: its rims stand out of the grey knob inside the marker rectangle.
    auto rims = [this](const CRect& r) {
        // A fresh grab for each count picks up the marker's latest place.
        platform::Image img = platform::GrabClient(&knob);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += img.at(x, y) != RGB(128, 128, 128);
        return n;
    };
    const CRect top = knob.MarkerRect(0), bottom = knob.MarkerRect(180);
    EXPECT_GT(rims(top), 40);
    EXPECT_EQ(rims(bottom), 0);
    // Nine steps of 20 degrees take the marker from the top to 180. The counts then have to swap,
    // which also proves that the old dimple was painted over.
    for (int i = 0; i < 9; ++i) knob.Rotate(4);
    EXPECT_EQ(knob.GetAngle(), 180);
    EXPECT_EQ(rims(top), 0);
    EXPECT_GT(rims(bottom), 40);
}

}  // namespace
