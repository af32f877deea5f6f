/*
 * Checks by pixels that a child window is painted inside its parent within its border, and that a
 * line stops short of its end point. Painted fills its client area and draws a short line over it;
 * one grab of the parent brings both windows into one picture. The line test needs no window,
 * since it draws into a bitmap selected into a memory DC.
 */
#include <gtest/gtest.h>

#include "platform/render.h"
#include "platform/wnd.h"
#include "support/app_fixture.h"

namespace {
class Painted : public CWnd {
  public:
    COLORREF color = RGB(255, 0, 0);
    int paints = 0;
    void OnPaint() override {
        CPaintDC dc(this);
        ++paints;
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, color);
        dc.MoveTo(0, 0);
        dc.LineTo(10, 0);
    }
};
class Smoke : public testsupport::AppTest {};
}  // namespace

TEST_F(Smoke, ChildPaints) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    Painted child;
    ASSERT_TRUE(
        child.Create(nullptr, "c", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 60, 40), &top, 5));
    platform::Image img = platform::GrabWindow(&top);
    ASSERT_EQ(img.width, 200);
    EXPECT_EQ(img.at(30, 30), RGB(255, 0, 0));
    EXPECT_EQ(img.at(10, 10), RGB(100, 100, 100));
    EXPECT_EQ(img.at(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(img.at(11, 11), RGB(0, 0, 0));
    // The child stands at (10, 10) with a one-pixel border, so its client point (0, 0) is (11, 11)
    // here. The line to x = 10 covers 11 to 20.
    EXPECT_EQ(img.at(20, 11), RGB(0, 0, 0));
    EXPECT_EQ(img.at(21, 11), RGB(255, 0, 0));
    CRect wr;
    child.GetWindowRect(&wr);
    EXPECT_EQ(wr.Width(), 50);
    CRect cr;
    child.GetClientRect(&cr);
    EXPECT_EQ(cr.Width(), 48);
}

TEST_F(Smoke, LinesLeaveOutLastPixel) {
    CBitmap bm;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bm.CreateCompatibleBitmap(&dc, 20, 20));
    dc.SelectObject(&bm);
    dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    dc.SelectObject(&pen);
    dc.MoveTo(2, 2);
    dc.LineTo(3, 2);
    dc.MoveTo(2, 5);
    dc.LineTo(7, 10);
    dc.MoveTo(10, 10);
    dc.LineTo(10, 15);
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(3, 2), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(6, 9), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(7, 10), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(10, 14), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(10, 15), RGB(255, 255, 255));
    // The pen is destroyed before the DC, so it is taken out of it first.
    dc.SelectStockObject(BLACK_PEN);
}
