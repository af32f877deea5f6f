// A radio port that vanishes (adaptor pulled, radio off) and comes back, through the real serial code: the
// operator's notice of the failed reopen waits for nobody, so the clock and the polls go on while it is up,
// the port is taken again as soon as its device is back, and the notice then goes away by itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "core/tick_state.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "support/radio_fixture.h"

namespace {

class LostPort : public RadioRoadTest {
  protected:
    // A TS-590 behind a device link (as the by-id link of a USB adaptor), woken and answering.
    void OpenOnLink() {
        link = dir.file("radio-port");
        ASSERT_TRUE(radio.ok());
        ASSERT_EQ(::symlink(radio.path().c_str(), link.c_str()), 0);
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + link + "\n");
        Run(300);
        ASSERT_EQ(g_radioinit, 1);
        ASSERT_NE(RadioidCommDev, INVALID_HANDLE_VALUE);
    }
    // The adaptor is pulled: the radio's end closes and the device link disappears with it.
    void Pull() {
        radio.Unplug();
        ASSERT_EQ(::unlink(link.c_str()), 0);
    }
    // Plugged in again: a fresh terminal behind the same link.
    void PlugIn() {
        again = std::make_unique<peers::PtyRadio>(peers::PtyRadio::Family::Kenwood);
        ASSERT_TRUE(again->ok());
        ASSERT_EQ(::symlink(again->path().c_str(), link.c_str()), 0);
        radio_ = again.get();
        seen_ = 0;
    }
    // Runs in one-second steps until a notice is up; false when none came within limitMs.
    bool RunUntilNotice(int limitMs) {
        for (int t = 0; t < limitMs && platform::OpenNotices().empty(); t += 1000) Run(1000);
        return !platform::OpenNotices().empty();
    }
    std::vector<std::string> Notices() const {
        std::vector<std::string> texts;
        for (const auto& n : platform::OpenNotices()) texts.push_back(n.text);
        return texts;
    }
    int TimesShown(const std::string& text) const {
        const auto& log = platform::MessageBoxLog();
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const auto& r) { return r.text == text; }));
    }
    std::string UtcClock() const {
        CStatic* label = g_swlpanel ? g_swlpanel->Label(kPanelUtcLabel) : nullptr;
        return label ? label->GetWindowTextString() : "<none>";
    }
    std::string Missing() const { return "Error accessing Primary " + link + ".  It does not exist.\r\n"; }

    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    std::unique_ptr<peers::PtyRadio> again;
    std::string link;
};

TEST_F(LostPort, TheProgramGoesOnUnderTheNoticeAndTakesThePortBackAsSoonAsItReturns) {
    OpenOnLink();
    Pull();
    // The wake watchdog tries the silent radio's port again and tells the operator it is missing.
    ASSERT_TRUE(RunUntilNotice(15000));
    ASSERT_EQ(Notices(), std::vector<std::string>{Missing()});
    EXPECT_EQ(RadioidCommDev, INVALID_HANDLE_VALUE);

    // The clock keeps ticking while the notice is up.
    std::vector<std::string> clock{UtcClock()};
    for (int s = 0; s < 3; ++s) {
        Run(1000);
        clock.push_back(UtcClock());
    }
    for (size_t i = 1; i < clock.size(); ++i) EXPECT_NE(clock[i], clock[i - 1]) << "second " << i;
    ASSERT_EQ(Notices(), std::vector<std::string>{Missing()}) << "nobody clicked it";

    PlugIn();
    int tookMs = 0;
    while (RadioidCommDev == INVALID_HANDLE_VALUE && tookMs < 10000) {
        Run(100);
        tookMs += 100;
    }
    ASSERT_NE(RadioidCommDev, INVALID_HANDLE_VALUE);
    EXPECT_LE(tookMs, 1500) << "taken again at the next try of the serial poll";
    EXPECT_TRUE(Notices().empty()) << "the notice goes away by itself";
    Run(300);
    const auto woken = again->Received();
    EXPECT_NE(std::find(woken.begin(), woken.end(), "ID;"), woken.end()) << "the radio is woken again";
    EXPECT_EQ(TimesShown(Missing()), 1) << "told once";
    const std::string before = UtcClock();
    Run(1000);
    EXPECT_NE(UtcClock(), before);
}

TEST_F(LostPort, ANoticeClickedAwayIsNotShownAgainAndThePortIsStillTakenBack) {
    OpenOnLink();
    Pull();
    ASSERT_TRUE(RunUntilNotice(15000));
    ASSERT_EQ(platform::OpenNotices().size(), 1u);
    ASSERT_TRUE(platform::ClickNoticeOk(platform::OpenNotices()[0].id));
    // Two more reopen tries of the watchdog with the device still missing: the same port is not told twice
    // in a row.
    Run(14000);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(TimesShown(Missing()), 1);

    PlugIn();
    Run(1500);
    EXPECT_NE(RadioidCommDev, INVALID_HANDLE_VALUE);
    Run(300);
    again->TurnKnob(2000);
    Run(50);
    EXPECT_EQ(Hz(radio_freq), 14202000) << "the radio is followed again";
}

}  // namespace
