// A radio port that vanishes (adaptor pulled, radio off) and comes back, through the real serial code: the
// operator's notice of the failed reopen waits for nobody, so the clock and the polls go on while it is up,
// the port is taken again as soon as its device is back, and the notice then goes away by itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "core/tick_state.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

using testsupport::ClickFace;
using testsupport::ReadoutDigits;

class LostPort : public RadioRoadTest {
  protected:
    // A TS-590 behind a device link (as the by-id link of a USB adaptor), woken and answering.
    void OpenOnLink(const std::string& extra = "") {
        link = dir.file("radio-port");
        ASSERT_TRUE(radio.ok());
        ASSERT_EQ(::symlink(radio.path().c_str(), link.c_str()), 0);
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\n" + extra + "[INTERFACE]\nCOMPORT=" + link + "\n");
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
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
    void PullAndReplugTwice(bool radioWins);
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

// A radio taken again on another band and in another mode than its band's stored one (it was retuned at its
// own front panel while away): with "Get Radio at Start" its own frequency and mode are shown, and the
// operator's next touch sends it no other mode.
TEST_F(LostPort, ARadioTakenAgainOnAnotherBandKeepsItsOwnMode) {
    OpenOnLink("FLEX START=1\n");
    Pull();
    ASSERT_TRUE(RunUntilNotice(15000));
    PlugIn();
    again->Paced(true);  // its answers reach the program one by one, as over a real line
    again->SetFrequencyA(7074000);
    again->SetMode(2);  // USB
    ASSERT_TRUE(RunUntil([] { return RadioidCommDev != INVALID_HANDLE_VALUE; }, 10000));
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(3000);
    EXPECT_EQ(ReadoutDigits(), "7074000");
    EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "USB");
    ClickFace(g_swlpanel->Button(IDC_A_EQUALS_B));
    Run(1500);
    EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "USB");
    EXPECT_EQ(again->Mode(), 2);
    for (const auto& cmd : again->Received()) {
        if (cmd.rfind("MD", 0) == 0 && cmd.size() > 3) {
            EXPECT_EQ(cmd, "MD2;");
        }
    }
    EXPECT_EQ(again->FrequencyA(), 7074000);
}

// The adaptor pulled and plugged in again, twice. Each loss is told, nothing claims the radio is being
// initialised while its port cannot be opened, and after each return the readout and the radio agree,
// although a band was chosen while the radio was away: with "Get Radio at Start" the radio's own report
// wins, without it the panel's frequency is sent.
void LostPort::PullAndReplugTwice(bool radioWins) {
    const char* bands[] = {"15", "40"};
    for (const char* band : bands) {
        SCOPED_TRACE(band);
        radio_->Unplug();
        ASSERT_EQ(::unlink(link.c_str()), 0);
        std::vector<std::string> popups;
        auto watch = [&](int ms) {
            for (int t = 0; t < ms; t += 100) {
                Run(100);
                if (CStatic* p = g_mainwin->StatusPopupWindow()) popups.push_back(p->GetWindowTextString());
            }
        };
        for (int t = 0; t < 15000 && platform::OpenNotices().empty(); t += 100) watch(100);
        ASSERT_EQ(Notices(), std::vector<std::string>{Missing()}) << "this loss is told too";
        watch(8000);  // the wake watchdog tries the port again meanwhile
        for (const auto& text : popups) {
            EXPECT_NE(text, "Initializing Radio");
            EXPECT_NE(text, "Checking Radio Connection");
        }
        EXPECT_NE(std::find(popups.begin(), popups.end(), "Lost radio port " + link), popups.end());

        // A band chosen on the face while the radio is away.
        CWnd* button = nullptr;
        for (CBiStateButton* b : g_swlpanel->m_HamBandButtons)
            if (b && b->GetWindowTextString() == band) button = b;
        ASSERT_NE(button, nullptr);
        const double before = radio_freq;
        ClickFace(button);
        Run(500);
        const long long chosen = Hz(radio_freq);
        ASSERT_NE(chosen, Hz(before)) << "the band was taken";

        PlugIn();
        const long long own = again->FrequencyA();
        ASSERT_NE(own, chosen);
        ASSERT_TRUE(RunUntil([] { return RadioidCommDev != INVALID_HANDLE_VALUE; }, 10000));
        EXPECT_TRUE(Notices().empty()) << "the notice goes away by itself";
        Run(2000);
        EXPECT_EQ(again->FrequencyA(), radioWins ? own : chosen);
        EXPECT_EQ(Hz(radio_freq), again->FrequencyA()) << "the readout and the radio agree";
        EXPECT_EQ(ReadoutDigits(), std::to_string(again->FrequencyA()));
    }
    EXPECT_EQ(TimesShown(Missing()), 2) << "every loss is told, every time";
}

TEST_F(LostPort, AfterEachReturnTheRadiosOwnReportWinsWithGetRadioAtStart) {
    OpenOnLink("FLEX START=1\n");
    ASSERT_EQ(g_flexstart, 1);
    PullAndReplugTwice(true);
}

TEST_F(LostPort, AfterEachReturnThePanelsFrequencyIsSentWithoutGetRadioAtStart) {
    OpenOnLink("FLEX START=0\n");
    ASSERT_EQ(g_flexstart, 0);
    PullAndReplugTwice(false);
}

}  // namespace
