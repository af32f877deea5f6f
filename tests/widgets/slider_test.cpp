// The vertical slider: its end zones, the value-to-thumb mapping and its notification by its own id.
#include "widgets/slider.h"

#include <memory>

#include "widget_fixture.h"

namespace {

using platform::SimulateMouse;
using widgettest::Sent;
using widgettest::WidgetTest;

// The returned sliders are locals of each test body, so they are gone before TearDown destroys the
// owner window that is their parent.
class Slider : public WidgetTest {
  protected:
    std::unique_ptr<CSlider> Make(int minimum, int maximum, int height = 100, int id = 725) {
        auto s = std::make_unique<CSlider>();
        // An EXPECT, since gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(s->Create(CRect(10, 10, 30, 10 + height), &owner, id));
        s->SetRange(minimum, maximum);
        // The slider sends its id as the message number, and 725 lies outside the 0x15E to 0x16D
        // that Owner records by itself. The assignment replaces the list, so only the slider made
        // last is recorded.
        owner.extra = {static_cast<UINT>(id)};
        return s;
    }
};

TEST_F(Slider, PressNotifiesByItsOwnIdWithEndZones) {
    auto s = Make(0, 255);
    struct Case {
        int y;
        LPARAM value;
    };
    // Between the end zones the value is minimum + (height - y) * range / height, cut to an
    // integer: y 6 gives 94 * 255 / 100 = 239 and y 94 gives 6 * 255 / 100 = 15. Rows up to 5 give
    // the maximum and rows from 95 the minimum.
    const std::vector<Case> cases = {{3, 255}, {5, 255}, {6, 239}, {50, 127}, {94, 15}, {95, 0}, {99, 0}};
    for (const Case& c : cases) {
        owner.clear();
        SimulateMouse(s.get(), WM_LBUTTONDOWN, CPoint(10, c.y));
        SimulateMouse(s.get(), WM_LBUTTONUP, CPoint(10, c.y));
        EXPECT_EQ(owner.sent, (std::vector<Sent>{{725, 725, c.value}})) << "y " << c.y;
    }
    // Dragging with a button down follows; a move without buttons does nothing.
    owner.clear();
    SimulateMouse(s.get(), WM_LBUTTONDOWN, CPoint(10, 50));
    SimulateMouse(s.get(), WM_MOUSEMOVE, CPoint(10, 3), MK_LBUTTON);
    SimulateMouse(s.get(), WM_LBUTTONUP, CPoint(10, 3));
    SimulateMouse(s.get(), WM_MOUSEMOVE, CPoint(10, 60));
    // Four events leave two entries: the release at the row already reached adds none, nor does
    // the move without a button.
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{725, 725, 127}, {725, 725, 255}}));
    EXPECT_EQ(s->GetPos(), 255);
    // The bottom end zone gives the minimum of a range that does not start at 0.
    auto above = Make(20, 120, 100, 726);
    owner.clear();
    SimulateMouse(above.get(), WM_LBUTTONDOWN, CPoint(10, 99));
    SimulateMouse(above.get(), WM_LBUTTONUP, CPoint(10, 99));
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{726, 726, 20}}));
}

TEST_F(Slider, SetPosPlacesTheThumbAndThePaintReadsItBack) {
    struct Case {
        int minimum, maximum, pos;
        int thumbBefore, before, after;
    };
    // The thumb row comes from the unclamped pos: -5 gives (255 + 5) * 100 / 255 = 101. Painting
    // pulls the thumb back between the end zones and recomputes the value from it, so 255 becomes
    // 239 (row 6) and 0 becomes 15 (row 94), while 30 in mid-range stays.
    const std::vector<Case> cases = {
        {0, 255, 255, 0, 255, 239},  // clamped into the top end zone
        {0, 255, -5, 101, 0, 15},    // stored as 0, thumb below the bottom
        {10, 50, 30, 50, 30, 30},
        {0, 127, 127, 0, 127, 119},
    };
    for (const Case& c : cases) {
        auto s = Make(c.minimum, c.maximum);
        s->SetPos(c.pos);
        EXPECT_EQ(s->ThumbY(), c.thumbBefore) << c.pos;
        EXPECT_EQ(s->GetPos(), c.before) << c.pos;
        platform::GrabClient(s.get());
        EXPECT_EQ(s->GetPos(), c.after) << c.pos;
        // Checked after the paint and never cleared in the loop, so it also covers the paint's
        // change of the value.
        EXPECT_TRUE(owner.sent.empty()) << "a setter never notifies";
    }
}

TEST_F(Slider, EmptyRangeAndNoHeightDivideByNothing) {
    auto s = Make(5, 5);
    s->SetPos(5);
    EXPECT_EQ(s->ThumbY(), 100) << "an empty range has only the bottom";
    platform::GrabClient(s.get());
    SimulateMouse(s.get(), WM_LBUTTONDOWN, CPoint(10, 50));
    SimulateMouse(s.get(), WM_LBUTTONUP, CPoint(10, 50));
    EXPECT_EQ(s->GetPos(), 5);

    auto flat = Make(0, 255, 100, 726);
    // Height is the divisor when a row is turned into a value. At height 0, row 0 still counts as
    // the top and gives the maximum. The last paint, at full height again, has only to complete.
    flat->MoveWindow(10, 10, 20, 0);  // as when the panel is minimised
    EXPECT_EQ(flat->ValueFromPoint(0, 0), 255);
    flat->SetPos(100);
    EXPECT_EQ(flat->ThumbY(), 0);
    flat->MoveWindow(10, 10, 20, 100);
    platform::GrabClient(flat.get());
}

TEST_F(Slider, ThumbAndTicksAreDrawnWhereTheValueIs) {
    auto s = Make(10, 50);
    // The thumb centre is row (50 - 30) * 100 / 40 = 50, which reads back as 30, so the paint does
    // not shift it.
    s->SetPos(30);
    platform::Image img = platform::GrabClient(s.get());
    EXPECT_EQ(img.at(10, 50), RGB(128, 128, 128)) << "thumb centre";
    EXPECT_EQ(img.at(2, 43), RGB(192, 192, 192)) << "thumb's lit top edge";
    EXPECT_EQ(img.at(10, 43), RGB(192, 192, 192)) << "thumb's outer top edge at y - 7";
    // Pixel (5, 18) serves as the background sample: it is left of the tick columns 8 to 11, a row
    // below the tick at 17 and far above the thumb.
    EXPECT_EQ(img.at(10, 42), img.at(5, 18)) << "background above the thumb";
    EXPECT_EQ(img.at(10, 56), RGB(63, 63, 63)) << "thumb's outer bottom edge at y + 6";
    EXPECT_EQ(img.at(10, 55), RGB(63, 63, 63)) << "thumb's inner bottom edge at y + 5";
    EXPECT_EQ(img.at(10, 57), img.at(5, 18)) << "background below the thumb";
    EXPECT_EQ(img.at(15, 50), RGB(63, 63, 63)) << "thumb's inner right edge";
    EXPECT_EQ(img.at(16, 50), RGB(63, 63, 63)) << "thumb's outer right edge";
    EXPECT_EQ(img.at(14, 50), RGB(128, 128, 128)) << "thumb face left of its right edges";
    EXPECT_EQ(img.at(10, 17), RGB(63, 63, 63)) << "tick mark every 100 / 16 pixels from 5";
    EXPECT_EQ(img.at(10, 18), img.at(5, 18)) << "background between ticks";
    // A tick is short: from width / 2 - 2 up to (not including) width / 2 + 2.
    EXPECT_EQ(img.at(8, 17), RGB(63, 63, 63)) << "tick's left end";
    EXPECT_EQ(img.at(11, 17), RGB(63, 63, 63)) << "tick's right end";
    EXPECT_EQ(img.at(7, 17), img.at(5, 18)) << "background left of the tick";
    EXPECT_EQ(img.at(12, 17), img.at(5, 18)) << "background right of the tick";
}

}  // namespace
