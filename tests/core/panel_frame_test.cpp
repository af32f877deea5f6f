// The front panel's window as the operator meets it in the running program: resizing it rescales the layout
// factors the settings window shows, and its background carries the sunken frame around the VFO A readout.
#include <gtest/gtest.h>

#include <string>

#include "panel/swl_panel.h"
#include "platform/render.h"
#include "settingswin/settings_window.h"
#include "support/main_window_fixture.h"

namespace {

class PanelFrame : public MainWindowTest {};

// The window grown to 1.2 times the width and 1.5 times the height it opened with: each factor grows by its
// own ratio from the factor it started with, and the settings window's fields show both with two decimals.
// A window squeezed to no width first changes neither.
TEST_F(PanelFrame, ResizingShowsTheNewScaleFactorsInTheSettingsWindow) {
    ASSERT_TRUE(Open("[RADIO WINDOW]\nSCALEX=1.40\nSCALEY=1.20\n"));
    ASSERT_NE(g_swlpanel, nullptr);
    ASSERT_NE(g_transops, nullptr);
    CRect outer, client;
    g_swlpanel->GetWindowRect(&outer);
    g_swlpanel->GetClientRect(&client);
    // The window system grows the window as the operator drags its border.
    const int cx = client.Width(), cy = client.Height();
    const int bw = outer.Width() - cx, bh = outer.Height() - cy;
    // Squeezed to no width at all the window says nothing about the scale: a zero factor would be saved
    // and the next start would build the panel at no size.
    const std::string shownX = g_transops->TextOf("Scale X"), shownY = g_transops->TextOf("Scale Y");
    g_swlpanel->SetWindowPos(nullptr, 0, 0, bw, cy * 3 / 2 + bh, SWP_NOMOVE | SWP_NOZORDER);
    advance(0);
    CRect squeezed;
    g_swlpanel->GetClientRect(&squeezed);
    ASSERT_EQ(squeezed.Width(), 0);
    EXPECT_EQ(g_transops->TextOf("Scale X"), shownX);
    EXPECT_EQ(g_transops->TextOf("Scale Y"), shownY);
    g_swlpanel->SetWindowPos(nullptr, 0, 0, cx * 6 / 5 + bw, cy * 3 / 2 + bh, SWP_NOMOVE | SWP_NOZORDER);
    advance(0);
    EXPECT_EQ(g_transops->TextOf("Scale X"), "1.68");
    EXPECT_EQ(g_transops->TextOf("Scale Y"), "1.80");
}

// Down a column through the VFO A readout: the panel's background, then the frame's outer dark-grey and
// inner 0x3F3F3F top edges, the black readout, and at the bottom the inner light-grey and outer white edges
// before the background again. Across a row through it, the left edges are the dark ones and the right edges
// the light ones.
TEST_F(PanelFrame, TheVfoAReadoutSitsInASunkenFrame) {
    ASSERT_TRUE(Open());
    ASSERT_NE(g_swlpanel, nullptr);
    g_swlpanel->Invalidate();
    const platform::Image img = platform::GrabClient(g_swlpanel);
    ASSERT_FALSE(img.empty());
    const COLORREF dark = RGB(128, 128, 128), darker = RGB(63, 63, 63), light = RGB(192, 192, 192),
                   white = RGB(255, 255, 255);
    // The first pixel from the top of a column where the frame's outer edge begins.
    int x = -1, top = -1;
    for (int cx = img.width / 8; cx < img.width / 2 && x < 0; ++cx)
        for (int y = 0; y < img.height / 3 && x < 0; ++y)
            if (img.at(cx, y) == dark && img.at(cx, y + 1) == darker) x = cx, top = y;
    ASSERT_GE(x, 0) << "no dark frame edge in the upper part of the panel";
    const COLORREF background = img.at(x, top - 1);
    ASSERT_NE(background, dark);
    int bottom = -1;
    for (int y = top + 2; y < img.height && bottom < 0; ++y)
        if (img.at(x, y) == light && img.at(x, y + 1) == white) bottom = y;
    ASSERT_GT(bottom, top + 2) << "no light bottom edge below the top one";
    EXPECT_EQ(img.at(x, bottom + 2), background) << "the background lies below the frame";
    // Along the row just inside the outer top edge: the frame's left end is dark, its right end light.
    const int row = top + 2;
    int left = x;
    while (left > 0 && img.at(left - 1, row + 1) != background) --left;
    int right = x;
    while (right + 1 < img.width && img.at(right + 1, row + 1) != background) ++right;
    EXPECT_EQ(img.at(left, row + 1), dark) << "outer left edge";
    EXPECT_EQ(img.at(left + 1, row + 1), darker) << "inner left edge";
    EXPECT_EQ(img.at(right, row + 1), white) << "outer right edge";
    EXPECT_EQ(img.at(right - 1, row + 1), light) << "inner right edge";
}

}  // namespace
