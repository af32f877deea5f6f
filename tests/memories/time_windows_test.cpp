// The tuning-step dialog (captions, the twelve steps, cancel by right click) and the time-station dialog's
// "Zero Out Seconds", which sets the clock through a stand-in of the system's time service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "peers/fake_timedated.h"
#include "peers/pty_logger.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/event_pump.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "support/radio_fixture.h"

namespace {

// 2026-03-14 12:34 UTC as ms since 1970.
constexpr std::int64_t kMinute = 1773491640000LL;

TEST(ZeroOutSeconds, BelowHalfAMinuteGoesBackElseToItsEnd) {
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute + 29700), kMinute);
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute + 30100), kMinute + 59990);
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute), kMinute);
    // Past 59.990 the target lies behind the given time: 59.999 goes back by 9 ms and does not
    // roll over into the next minute.
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute + 59999), kMinute + 59990);
    // The edge: 29.999 seconds is below half a minute, 30.000 is not.
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute + 29999), kMinute);
    EXPECT_EQ(ZeroOutSecondsTarget(kMinute + 30000), kMinute + 59990);
}

// Adds nothing to the main window fixture; it only gives the step dialog's tests a suite name of
// their own.
class StepDialogTest : public MainWindowTest {};

TEST_F(StepDialogTest, CaptionsAndTheChosenStep) {
    Open();
    // Each row starts from one step, expects its caption, then presses a button and expects the
    // new step. Steps under 1000 Hz show as whole hertz padded to three places, hence the two
    // spaces before 10; from 1000 Hz on they show as kHz with one decimal, so 2500 reads 2.5 kHz.
    const struct {
        double current;
        const char* caption;
        int button;
        double chosen;
    } cases[] = {{2500, "Current Step = 2.5 kHz", 3214, 100},
                 {500, "Current Step = 500 Hz", 3217, 2500},
                 {10, "Current Step =  10 Hz", 3221, 100000},
                 {1000, "Current Step = 1.0 kHz", 3210, 1},
                 {500, "Current Step = 500 Hz", 3213, 50},
                 {2500, "Current Step = 2.5 kHz", 3219, 10000}};
    for (const auto& c : cases) {
        g_step = c.current;
        std::string shown;
        // The script has to be set before OnStepButton, which brings up the dialog it acts on. It
        // reads the caption ahead of the click, while the dialog still shows the step it was
        // opened with.
        platform::SetDialogScript([&](CDialog& d) {
            shown = d.GetDlgItem(3228)->GetWindowTextString();
            d.SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        });
        g_swlpanel->OnStepButton();
        EXPECT_EQ(shown, c.caption) << c.current;
        EXPECT_DOUBLE_EQ(g_step, c.chosen) << c.current;
    }
}

// The twelve step buttons each have a place of their own on the dialog: none covers another.
TEST_F(StepDialogTest, EveryStepButtonIsUncovered) {
    Open();
    std::vector<CRect> rects;
    CRect client;
    platform::SetDialogScript([&](CDialog& d) {
        d.GetClientRect(&client);
        for (int id = 3210; id <= 3221; ++id) {
            CWnd* b = d.GetDlgItem(id);
            // An ASSERT in a lambda leaves only the lambda, not the test. The check for twelve
            // rectangles after the dialog is what stops the test when a button is missing.
            ASSERT_NE(b, nullptr) << id;
            CRect r;
            b->GetWindowRect(&r);
            // GetWindowRect answers in screen coordinates, so each rectangle is moved into the
            // dialog's own, where the client area starts at 0,0 and the bounds check makes sense.
            d.ScreenToClient(&r);
            rects.push_back(r);
        }
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    g_swlpanel->OnStepButton();
    ASSERT_EQ(rects.size(), 12u);
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_GT(rects[i].Width(), 0) << i;
        EXPECT_TRUE(rects[i].left >= 0 && rects[i].top >= 0 && rects[i].right <= client.right &&
                    rects[i].bottom <= client.bottom)
            << "button " << i << " inside the dialog";
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const CRect& a = rects[i];
            const CRect& b = rects[j];
            // The comparisons are strict, so buttons that merely touch pass: one ending at x = 60
            // and the next starting at x = 60 do not overlap. Starting j at i + 1 tests each pair
            // once.
            const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            EXPECT_FALSE(overlap) << "buttons " << i << " and " << j;
        }
    }
}

TEST_F(StepDialogTest, CancelAndARightClickKeepTheStep) {
    Open();
    g_step = 5000;
    platform::SetDialogScript(
        [](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
    g_swlpanel->OnStepButton();
    EXPECT_DOUBLE_EQ(g_step, 5000);
    // The right click is the script's only message, with no cancel command after it. The step is
    // still 5000 from the first half, so both ways out are held to the same value.
    platform::SetDialogScript([](CDialog& d) { d.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5)); });
    g_swlpanel->OnStepButton();
    EXPECT_DOUBLE_EQ(g_step, 5000);
}

class ClockSetting : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The wall clock stands 30.1 seconds into the minute, just past the half, so pressing the
        // button must aim at 59.990 seconds and not at the minute's start.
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
        // The dialog is already closed here. The loop runs its full hundred rounds whatever
        // happens, so a test can also rely on the absence of a message box afterwards.
        for (int i = 0; i < 100; ++i) platform::PumpEvents(20);
    }
    // The test framework builds a new fixture for each test, so no bus, service or last set time
    // carries over from one test to the next.
    peers::FakeTimedated service;
};

TEST_F(ClockSetting, TheServiceSetsTheClock) {
    if (!service.StartBus()) GTEST_SKIP() << "no message bus daemon here";
    ASSERT_TRUE(service.StartService(false));
    Press();
    // The service is given microseconds, while the target is in milliseconds: 1773491640000 +
    // 59990 = 1773491699990 ms, times 1000.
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
    // The bus runs but StartService is not called, so the request reaches a working bus on which
    // nobody answers for the time service.
    Press();
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_NE(platform::MessageBoxLog()[0].text.find("not available"), std::string::npos);
}

// The time-station dialog's eight buttons, each clicked on the shown dialog: its caption, and the radio
// tuned to its station in AM.
class TimeStations : public RadioRoadTest {};

TEST_F(TimeStations, EachButtonTunesTheRadioToItsStationInAm) {
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(300);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    // The last column is the command the radio must receive: FA, the frequency in hertz padded
    // with zeros to eleven digits, and a semicolon. So 2500000 becomes FA00002500000;
    const struct {
        int id;
        const char* caption;
        long long hz;
        const char* radioGets;
    } rows[] = {
        {3232, "2.5 MHz", 2500000, "FA00002500000;"},   {3233, "5 MHz", 5000000, "FA00005000000;"},
        {3234, "10 MHz", 10000000, "FA00010000000;"},   {3235, "15 MHz", 15000000, "FA00015000000;"},
        {3236, "20 MHz", 20000000, "FA00020000000;"},   {3237, "3.33 MHz", 3330000, "FA00003330000;"},
        {3238, "7.850 MHz", 7850000, "FA00007850000;"}, {3239, "14.670 MHz", 14670000, "FA00014670000;"},
    };
    struct Seen {
        std::string caption;
        long long hz = 0;
        char mode = 0;
        std::vector<std::string> sent;
    };
    std::vector<Seen> seen;
    platform::SetDialogScript([&](CDialog& d) {
        for (const auto& row : rows) {
            Seen s;
            CWnd* button = d.GetDlgItem(row.id);
            // A missing button is recorded as a caption that cannot match, so the row fails in the
            // comparison below instead of through a null pointer.
            s.caption = button ? button->GetWindowTextString() : "missing";
            // Clearing the traffic before the click ties what is collected afterwards to this
            // row's station alone.
            Forget();
            // The operator's click on the shown button.
            if (button) testsupport::ClickFace(button);
            Run(1600);  // past the lock of the retune before the next
            s.hz = Hz(radio_freq);
            s.mode = g_mode;
            s.sent = Only(Fresh(), "FA");
            seen.push_back(s);
        }
        for (const auto& [id, caption] : {std::pair<int, std::string>{IDOK, "Exit and Keep Changes"},
                                          {IDCANCEL, "Exit and Restore Previous Settings"},
                                          {3244, "Zero Out Seconds"}}) {
            CWnd* b = d.GetDlgItem(id);
            EXPECT_EQ(b ? b->GetWindowTextString() : "missing", caption) << id;
        }
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // This command opens the dialog and returns once the script has closed it, so the collected
    // rows are complete when they are checked.
    g_mainwin->SendMessage(WM_COMMAND, 3231, 0);
    ASSERT_EQ(seen.size(), std::size(rows));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].caption, rows[i].caption) << rows[i].id;
        EXPECT_EQ(seen[i].hz, rows[i].hz) << rows[i].caption;
        EXPECT_EQ(seen[i].mode, MODE_AM) << rows[i].caption;
        ASSERT_FALSE(seen[i].sent.empty()) << rows[i].caption;
        // Only the last frequency command has to be the station's; others may come before it.
        EXPECT_EQ(seen[i].sent.back(), rows[i].radioGets) << rows[i].caption;
    }
    EXPECT_EQ(Hz(radio_freq), 14670000) << "kept on leaving with Exit and Keep Changes";
}

// While the dialog is open a logging program hears of each station once; after it closes it is told
// everything again as usual.
TEST_F(TimeStations, TheLoggingProgramHearsOfEachStationOnceWhileTheDialogIsOpen) {
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger logger;
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(logger.ok());
    radio_ = &radio;
    // The settings text is written out here because it must also switch on the logging port and
    // name the logger's path beside the radio's.
    Open("[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nTHP COMPORT=" + logger.path() + "\n");
    Run(300);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    // Both start at -1, a value that fails the checks below if the script never runs.
    int passesHeld = -1;
    int holdAfterSelect = -1;
    platform::SetDialogScript([&](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(3234, BN_CLICKED), 0);
        holdAfterSelect = g_thpholdcount;
        Run(1600);
        // Counting starts only after the retune has had its 1600 to settle, so the 500 that follow
        // measure the hold alone.
        const int before = Count("thplog called");
        Run(500);
        passesHeld = Count("thplog called") - before;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    g_mainwin->SendMessage(WM_COMMAND, 3231, 0);
    EXPECT_GT(holdAfterSelect, 0) << "a selection starts the hold";
    EXPECT_EQ(passesHeld, 0) << "no report pass runs through while the dialog stays open";
    EXPECT_EQ(g_thpholdcount, 0) << "closing the dialog ends the hold";
    const int before = Count("thplog called");
    // The same span of 500 as was measured during the hold. Passes showing up now prove that the
    // zero counted earlier came from the hold and not from too short a wait.
    Run(500);
    EXPECT_GT(Count("thplog called"), before);
    logger.Collect(50);
    const auto texts = logger.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "FA00010000000;"), texts.end()) << logger.Raw();
}

}  // namespace
