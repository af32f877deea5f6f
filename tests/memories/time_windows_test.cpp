// The tuning-step dialog (captions, the twelve steps, cancel by right click) and the time-station dialog's
// "Zero Out Seconds", which sets the clock through a stand-in of the system's time service.
#include <gtest/gtest.h>

#include <string>

#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "peers/fake_timedated.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/event_pump.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

namespace {

// 2026-03-14 12:34 UTC as ms since 1970.
constexpr std::int64_t kMinute = 1773491640000LL;

TEST(ZeroOutSeconds, BelowHalfAMinuteGoesBackElseToItsEnd) {
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute + 29700), kMinute);
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute + 30100), kMinute + 59990);
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute), kMinute);
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute + 59999), kMinute + 59990);
}

class StepDialogTest : public MainWindowTest {};

TEST_F(StepDialogTest, CaptionsAndTheChosenStep) {
    Open();
    const struct {
        double current;
        const char* caption;
        int button;
        double chosen;
    } cases[] = {{2500, "Current Step = 2.5 kHz", 3214, 100},
                 {500, "Current Step = 500 Hz", 3217, 2500},
                 {10, "Current Step =  10 Hz", 3221, 100000},
                 {1000, "Current Step = 1.0 kHz", 3210, 1}};
    for (const auto& c : cases) {
        g_step = c.current;
        std::string shown;
        platform::SetDialogScript([&](CDialog& d) {
            shown = d.GetDlgItem(3228)->GetWindowTextString();
            d.SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        });
        g_swlpanel->OnStepButton();
        EXPECT_EQ(shown, c.caption) << c.current;
        EXPECT_DOUBLE_EQ(g_step, c.chosen) << c.current;
    }
}

TEST_F(StepDialogTest, CancelAndARightClickKeepTheStep) {
    Open();
    g_step = 5000;
    platform::SetDialogScript(
        [](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
    g_swlpanel->OnStepButton();
    EXPECT_DOUBLE_EQ(g_step, 5000);
    platform::SetDialogScript([](CDialog& d) { d.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5)); });
    g_swlpanel->OnStepButton();
    EXPECT_DOUBLE_EQ(g_step, 5000);
}

class ClockSetting : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        platform::UseManualClock(100000, kMinute + 30100);
        platform::ClearMessageBoxLog();
    }
    // Presses "Zero Out Seconds" in the time-station dialog and waits for the service's answer.
    void Press() {
        platform::SetDialogScript([](CDialog& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(3244, BN_CLICKED), 0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        CWorldTime dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        for (int i = 0; i < 100; ++i) platform::PumpEvents(20);
    }
    peers::FakeTimedated service;
};

TEST_F(ClockSetting, TheServiceSetsTheClock) {
    if (!service.StartBus()) GTEST_SKIP() << "no message bus daemon here";
    ASSERT_TRUE(service.StartService(false));
    Press();
    EXPECT_EQ(service.LastSetUsec(), (kMinute + 59990) * 1000);
    EXPECT_TRUE(service.LastInteractive()) << "the system may ask the operator for the right";
    EXPECT_TRUE(platform::MessageBoxLog().empty());
}

TEST_F(ClockSetting, ARefusalIsShownAndNothingElseChanges) {
    if (!service.StartBus()) GTEST_SKIP() << "no message bus daemon here";
    ASSERT_TRUE(service.StartService(true));
    Press();
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_NE(platform::MessageBoxLog()[0].text.find("The clock was not set"), std::string::npos);
}

TEST_F(ClockSetting, AnAbsentServiceIsReported) {
    if (!service.StartBus()) GTEST_SKIP() << "no message bus daemon here";
    Press();
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_NE(platform::MessageBoxLog()[0].text.find("not available"), std::string::npos);
}

}  // namespace
