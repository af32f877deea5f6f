// The pixels behind a window: a window that is not shown is not painted (however often it is resized
// while hidden), shows its whole drawing at its last size once it shows, is repainted whole when it shows
// again after being hidden, and can be drawn on through a client DC before it ever painted. What a window
// painted on screen, or drew outside its paint, shows in its picture.
#include <gtest/gtest.h>

#include "platform/dispatch.h"
#include "platform/frame.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "platform/wnd.h"
#include "support/app_fixture.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Frame : public CFrameWnd {};

struct FrameHolder {
    Frame* frame = new Frame;
    FrameHolder() {
        EXPECT_TRUE(frame->Create(nullptr, "Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    }
    ~FrameHolder() {
        if (platform::IsLiveWindow(frame)) frame->DestroyWindow();
    }
};

// Fills its client area with its colour in WM_PAINT and counts its paints and sizes.
class Painted : public CWnd {
  public:
    COLORREF color = kGreen;
    int paints = 0;
    int sizes = 0;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override {
        CPaintDC dc(this);
        ++paints;
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, color);
    }
    void OnSize(UINT type, int cx, int cy) override {
        ++sizes;
        CWnd::OnSize(type, cx, cy);
    }
};

// Every pixel of the image is the colour.
bool AllOf(const platform::Image& img, COLORREF color) {
    if (img.empty()) return false;
    for (COLORREF c : img.pixels)
        if (c != color) return false;
    return true;
}

class Surfaces : public testsupport::AppTest {};

}  // namespace

TEST_F(Surfaces, HiddenWindowResizedManyTimesPaintsOnceItShowsAtItsLastSize) {
    FrameHolder h;
    Painted w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_CHILD, CRect(0, 0, 10, 10), h.frame, 3));
    const int sizesAtCreate = w.sizes;
    w.MoveWindow(0, 0, 30, 20);
    w.MoveWindow(0, 0, 90, 15);
    w.MoveWindow(0, 0, 60, 40);
    advance(50);
    EXPECT_EQ(w.sizes - sizesAtCreate, 3) << "every size change is still reported";
    EXPECT_EQ(w.paints, 0) << "a hidden window is not painted";

    w.ShowWindow(SW_SHOW);
    const platform::Image img = platform::GrabClient(&w);
    EXPECT_EQ(w.paints, 1);
    ASSERT_EQ(img.width, 60);
    ASSERT_EQ(img.height, 40);
    EXPECT_TRUE(AllOf(img, kGreen)) << "no part of an earlier size shows (corner " << std::hex
                                    << img.at(59, 39) << ")";
}

TEST_F(Surfaces, ShownWindowResizedSeveralTimesRepaintsOnceWhole) {
    FrameHolder h;
    Painted w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), h.frame, 3));
    ASSERT_TRUE(AllOf(platform::GrabClient(&w), kGreen));
    const int before = w.paints;
    w.color = kRed;
    w.MoveWindow(0, 0, 50, 30);
    w.MoveWindow(0, 0, 80, 60);
    const platform::Image img = platform::GrabClient(&w);
    EXPECT_EQ(w.paints - before, 1);
    ASSERT_EQ(img.width, 80);
    ASSERT_EQ(img.height, 60);
    EXPECT_TRUE(AllOf(img, kRed));
}

TEST_F(Surfaces, WindowShownAgainAfterHidingIsRepaintedWhole) {
    FrameHolder h;
    Painted w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), h.frame, 3));
    ASSERT_TRUE(AllOf(platform::GrabClient(&w), kGreen));
    w.ShowWindow(SW_HIDE);
    w.color = kRed;  // changed while hidden, without an invalidation
    w.ShowWindow(SW_SHOW);
    EXPECT_TRUE(AllOf(platform::GrabClient(&w), kRed));
}

TEST_F(Surfaces, ChildrenOfAHiddenParentAreRepaintedWhenItShowsAgain) {
    FrameHolder h;
    Painted parent;
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 60), h.frame, 3));
    Painted child;
    child.color = kGreen;
    ASSERT_TRUE(child.Create(nullptr, "c", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), &parent, 4));
    ASSERT_EQ(platform::GrabWindow(&parent).at(20, 20), kGreen);
    parent.ShowWindow(SW_HIDE);
    child.color = kRed;
    parent.ShowWindow(SW_SHOW);
    EXPECT_EQ(platform::GrabWindow(&parent).at(20, 20), kRed);
}

TEST_F(Surfaces, ClientDcDrawsBeforeTheWindowEverPainted) {
    FrameHolder h;
    CWnd w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_CHILD, CRect(0, 0, 30, 30), h.frame, 3));
    CClientDC dc(&w);
    dc.SetPixel(5, 5, kRed);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(dc.GetPixel(29, 29), kWhite) << "a new surface is white";
}

TEST_F(Surfaces, WindowPaintsOnTheScreenWhatItsPaintDraws) {
    FrameHolder h;
    Painted w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), h.frame, 3));
    platform::ProcessToolkitEvents();  // shown and painted on screen
    EXPECT_GE(w.paints, 1);
    EXPECT_TRUE(AllOf(platform::GrabScreen(&w), kGreen));
    w.color = kRed;
    CRect part(0, 0, 10, 10);
    w.InvalidateRect(&part);
    platform::ProcessToolkitEvents();
    platform::Image img = platform::GrabScreen(&w);
    EXPECT_EQ(img.at(5, 5), kRed);
    EXPECT_EQ(img.at(30, 20), kGreen) << "only the invalid part is painted again";
    CRect other(20, 10, 30, 20);
    w.InvalidateRect(&other);
    w.UpdateWindow();  // painted at once, shown at the toolkit's next paint
    platform::ProcessToolkitEvents();
    img = platform::GrabScreen(&w);
    EXPECT_EQ(img.at(25, 15), kRed);
    EXPECT_EQ(img.at(35, 25), kGreen);
}

TEST_F(Surfaces, DrawingOutsideThePaintStaysThroughLaterPaints) {
    FrameHolder h;
    Painted w;
    ASSERT_TRUE(w.Create(nullptr, "w", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), h.frame, 3));
    platform::ProcessToolkitEvents();
    ASSERT_TRUE(AllOf(platform::GrabScreen(&w), kGreen));
    {
        CClientDC dc(&w);
        CRect mark(2, 2, 6, 6);
        dc.FillSolidRect(&mark, kRed);
        EXPECT_EQ(dc.GetPixel(3, 3), kRed);
        EXPECT_EQ(dc.GetPixel(30, 20), kGreen) << "the rest shows what the window painted";
    }
    platform::ProcessToolkitEvents();
    EXPECT_EQ(platform::GrabScreen(&w).at(3, 3), kRed);
    const int before = w.paints;
    CRect part(20, 10, 30, 20);
    w.InvalidateRect(&part);  // a later paint of another part
    platform::ProcessToolkitEvents();
    EXPECT_GT(w.paints, before);
    const platform::Image img = platform::GrabScreen(&w);
    EXPECT_EQ(img.at(3, 3), kRed) << "drawn outside the paint, untouched since";
    EXPECT_EQ(img.at(25, 15), kGreen);
    EXPECT_EQ(img.at(39, 29), kGreen);
    EXPECT_EQ(platform::GrabClient(&w).at(3, 3), kRed);
    w.Invalidate();
    w.UpdateWindow();
    EXPECT_TRUE(AllOf(platform::GrabClient(&w), kGreen)) << "painted whole, over the drawing";
}
