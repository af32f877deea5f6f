// The front panel as the operator sees it after the main window's creation: the reduced channel panel
// ("PCCW"), its blinking "Lost Connection" label, and the amplifier pane of a PGXL amplifier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "shared/ids.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"

namespace {

using ReducedPanel = MainWindowTest;

// The panel's shown controls whose caption is text (labels only when labelsOnly).
std::vector<CWnd*> ShownWithCaption(const std::string& text, bool labelsOnly = false) {
    std::vector<CWnd*> out;
    for (const auto& c : g_swlpanel->Controls()) {
        if (!c.wnd || !c.wnd->GetSafeHwnd() || !c.wnd->IsWindowVisible()) continue;
        if (labelsOnly && c.cls != "CStatic") continue;
        // The channel keypad's digit keys (5177 to 5190) are no band buttons.
        if (c.id >= 5177 && c.id <= 5190) continue;
        if (c.wnd->GetWindowTextString() == text) out.push_back(c.wnd);
    }
    return out;
}

CWnd* LostConnection() {
    for (const auto& c : g_swlpanel->Controls())
        if (c.wnd && c.wnd->GetSafeHwnd() && c.wnd->GetWindowTextString() == "Lost Connection") return c.wnd;
    return nullptr;
}

TEST_F(ReducedPanel, ChannelOperationHidesTheListedControlsByWhatTheyShow) {
    Open("[OPERATING STATUS]\nPCCW=1\n");
    ASSERT_NE(g_swlpanel, nullptr);
    ASSERT_EQ(g_pccw, 1);
    // The reduced panel's hide list, by caption: both rows of amateur-band buttons and "2", the ten
    // broadcast-band buttons, "M W", "GEN", "A / B", "A = B", "ManMD", "REV", "BOT", the PBT, RIT and XIT
    // buttons, the scratch-pad buttons and "Lost Connection".
    const char* const hidden[] = {"160",      "80",
                                  "60",       "40",
                                  "30",       "20",
                                  "17",       "15",
                                  "12",       "10",
                                  "6",        "2",
                                  "49",       "41",
                                  "31",       "25",
                                  "22",       "19",
                                  "16",       "13",
                                  "11",       "M W",
                                  "GEN",      "A / B",
                                  "A = B",    "ManMD",
                                  "REV",      "BOT",
                                  "PBT",      "RIT",
                                  "XIT",      "Rcl SP",
                                  "Store SP", "Lost Connection"};
    for (const char* caption : hidden)
        for (CWnd* shown : ShownWithCaption(caption))
            ADD_FAILURE() << caption << " id " << shown->GetDlgCtrlID();
    // The mode-group labels over the band columns.
    for (const char* caption : {"CW", "SSB", "SWL"})
        EXPECT_TRUE(ShownWithCaption(caption, true).empty()) << caption << " label";
    // Shown for channel operation: the BFO slider, "Default" and "LOCK".
    ASSERT_NE(g_swlpanel->Control(2639), nullptr);
    EXPECT_TRUE(g_swlpanel->Control(2639)->IsWindowVisible());
    EXPECT_FALSE(ShownWithCaption("Default").empty());
    EXPECT_FALSE(ShownWithCaption("LOCK").empty());
}

TEST_F(ReducedPanel, ChannelOperationHidesTheListedControlsById) {
    Open("[OPERATING STATUS]\nPCCW=1\n");
    ASSERT_NE(g_swlpanel, nullptr);
    // The hide list by number: the notch button, the labels, the PBT and RIT drag areas, "PBT", "RIT",
    // "XIT", "ManMD", "REV", the mode-group labels, "BOT", VFO B's eight digits, both clocks, "Rcl SP",
    // "Store SP" and button 106. ("A / B", "A = B" and "2" are found by what they show.)
    const int hidden[] = {2365, 5934, 440,  211,  171,  247,  5092, 2386, 2382, 169,
                          164,  165,  238,  108,  2625, 2626, 2479, 5164, 5165, 5166,
                          5167, 5168, 5169, 5170, 5171, 204,  205,  123,  124,  106};
    for (int id : hidden) {
        CWnd* w = g_swlpanel->Control(id);
        if (!w || !w->GetSafeHwnd()) continue;  // not built for this radio: nothing to show
        EXPECT_FALSE(w->IsWindowVisible()) << "control " << id;
    }
    // The controls most of the list names exist on this panel, so the loop above looked at them.
    for (int id : {2365, 440, 2386, 2382, 169, 164, 165, 238, 108, 5164, 5171, 204, 205, 123, 124})
        EXPECT_NE(g_swlpanel->Control(id), nullptr) << "control " << id;
}

// The direct-entry notice is written in Arial of the stored "DFB SIZE" height.
TEST_F(ReducedPanel, TheDirectEntryNoticeUsesTheStoredFontHeight) {
    Open("[OPERATING STATUS]\nPCCW=1\n[RADIO WINDOW]\nDFB SIZE=26\n");
    CWnd* notice = nullptr;
    const std::string caption = "Direct Frequency\r\nEntry in Progress";
    for (const auto& c : g_swlpanel->Controls())
        if (c.wnd && c.wnd->GetSafeHwnd() && c.wnd->GetWindowTextString() == caption) notice = c.wnd;
    ASSERT_NE(notice, nullptr);
    CFont* font = notice->GetFont();
    ASSERT_NE(font, nullptr);
    LOGFONT lf{};
    ASSERT_NE(font->GetLogFont(&lf), 0);
    EXPECT_EQ(lf.lfHeight, 26);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
}

// A keypad entry on the channel panel makes the once-a-second timer blink the direct-entry notice; once the
// entry ends the notice stays hidden.
TEST_F(ReducedPanel, TheDirectEntryNoticeBlinksWhileAKeypadEntryIsOpen) {
    Open("[OPERATING STATUS]\nPCCW=1\n");
    CWnd* notice = nullptr;
    for (const auto& c : g_swlpanel->Controls())
        if (c.wnd && c.wnd->GetSafeHwnd() && c.wnd->GetWindowTextString() == "Direct Frequency\r\nEntry in Progress")
            notice = c.wnd;
    ASSERT_NE(notice, nullptr);
    // A keypad key, found by its caption among the shown buttons.
    auto key = [](const std::string& caption) {
        CWnd* found = nullptr;
        for (const auto& c : g_swlpanel->Controls())
            if (c.wnd && c.wnd->GetSafeHwnd() && c.wnd->IsWindowVisible() && c.cls != "CStatic" &&
                c.wnd->GetWindowTextString() == caption)
                found = c.wnd;
        ASSERT_NE(found, nullptr) << caption;
        testsupport::ClickFace(found);
    };
    advance(1000);
    EXPECT_FALSE(notice->IsWindowVisible()) << "no entry yet";
    key("7");
    std::vector<bool> seen;
    for (int s = 0; s < 4; ++s) {
        advance(1000);
        seen.push_back(notice->IsWindowVisible() != 0);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
    advance(1000);
    ASSERT_TRUE(notice->IsWindowVisible());
    key("C");
    for (int s = 0; s < 3; ++s) {
        advance(1000);
        EXPECT_FALSE(notice->IsWindowVisible()) << "entry over, second " << s;
    }
}

TEST_F(ReducedPanel, LostConnectionBlinksOnlyWhileTheSecondReceiverIsLost) {
    Open("[OPERATING STATUS]\nPCCW=1\n");
    CWnd* label = LostConnection();
    ASSERT_NE(label, nullptr);
    for (int s = 0; s < 3; ++s) {
        advance(1000);
        EXPECT_FALSE(label->IsWindowVisible()) << "second " << s;
    }
    g_rx2lost = 1;
    std::vector<bool> seen;
    for (int s = 0; s < 4; ++s) {
        advance(1000);
        seen.push_back(label->IsWindowVisible() != 0);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[2], seen[3]);
}

TEST_F(ReducedPanel, WithoutChannelOperationTheBandButtonsShow) {
    Open("");
    for (const char* caption : {"A / B", "A = B", "GEN", "M W", "49"})
        EXPECT_FALSE(ShownWithCaption(caption).empty()) << caption;
    EXPECT_TRUE(ShownWithCaption("Lost Connection").empty());
}

TEST_F(ReducedPanel, APgxlAmplifierCountsAsConfiguredForTheAmplifierPane) {
    Open("[OPERATING STATUS]\nUSING PGXL AMP=1\nAMP VISIBLE=1\n");
    ASSERT_NE(g_amppanel.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(g_amppanel.IsWindowVisible());
    EXPECT_EQ(g_ampvisible, 1);
}

}  // namespace
