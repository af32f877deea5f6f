// The front panel's meter button as it shows: its caption with a small down-pointing triangle right behind
// it, filled with the button text colour.
#include <string>

#include "core/settings/settings_load.h"
#include "panel/panel_ids.h"
#include "platform/gdi.h"
#include "platform/render.h"
#include "support/panel_fixture.h"
#include "widgets/sys_color_data.h"

namespace {

using namespace paneltest;

class MenuButtonLook : public testsupport::AppTest {};

// Where the triangle's top-left corner lies: the caption and an "M" side by side make a text box centred in
// the button inside its one-pixel frame; the triangle starts at the caption's end, 3 pixels below the box's
// top, 10 pixels wide and 5 deep.
CPoint TriangleCorner(CWnd* button) {
    CRect r;
    button->GetClientRect(&r);
    r.DeflateRect(1, 1);
    CClientDC dc(button);
    if (CFont* font = button->GetFont()) dc.SelectObject(font);
    const std::string caption = button->GetWindowTextString();
    const CSize text = dc.GetTextExtent(caption);
    const CSize em = dc.GetTextExtent("M");
    const int left = r.left + (r.Width() - (text.cx + em.cx)) / 2;
    const int top = r.top + (r.Height() - text.cy) / 2;
    return CPoint(left + text.cx, top + 3);
}

TEST_F(MenuButtonLook, TheMeterButtonsTrianglePointsDownBehindTheCaptionInTheButtonTextColour) {
    LivePanel live("ts590");
    CWnd* button = live.panel->Control(IDC_METER_MENU);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->GetWindowTextString().empty());
    const COLORREF ink = RGB(200, 30, 40);
    g_buttontextcolor = ink;
    button->Invalidate();
    const platform::Image shown = platform::GrabClient(button);
    const COLORREF face = g_syscolordata.clrBtnFace;
    const CPoint c = TriangleCorner(button);
    // Inside the triangle, along its top and down its middle.
    const struct { int dx, dy; } inside[] = {{5, 1}, {5, 2}, {5, 3}, {3, 1}, {7, 1}};
    for (const auto& p : inside)
        EXPECT_EQ(shown.at(c.x + p.dx, c.y + p.dy), ink) << "inside at +" << p.dx << ",+" << p.dy;
    // Beside, above and below it the face shows: it points down, not up, and ends 5 pixels down.
    const struct { int dx, dy; } outside[] = {{5, -2}, {5, -4}, {5, 7}, {0, 4}, {10, 4}, {14, 1}};
    for (const auto& p : outside)
        EXPECT_EQ(shown.at(c.x + p.dx, c.y + p.dy), face) << "outside at " << p.dx << "," << p.dy;
}

}  // namespace
