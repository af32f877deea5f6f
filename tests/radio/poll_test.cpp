// The poll schedule as the simulated radio receives it, and the S-meter following the polls in the
// running program.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/oper_settings.h"
#include "core/tick_state.h"
#include "radio/reply/everyday_sections.h"
#include "radio_fixture.h"

namespace {

class Poll : public RadioRoadTest {
  protected:
    // n poll steps with the meter timer stopped, each step's queries collected.
    std::vector<std::vector<std::string>> Steps(int n) {
        g_mainwin->KillTimer(TIMER_METER);
        g_mainwin->KillTimer(TIMER_ONE_SECOND);
        Run(200);
        Forget();
        std::vector<std::vector<std::string>> out;
        for (int i = 0; i < n; ++i) {
            g_mainwin->PollRadio();
            Run(20);
            out.push_back(Fresh());
        }
        return out;
    }
    static int CountOf(const std::vector<std::vector<std::string>>& steps, const std::string& cmd) {
        int n = 0;
        for (const auto& s : steps) n += static_cast<int>(std::count(s.begin(), s.end(), cmd));
        return n;
    }
};

TEST_F(Poll, K3AsksForTheSMeterEveryStepAndTheHeavyQueriesLessOften) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(400);
    ASSERT_EQ(g_radioinit, 1);
    const auto steps = Steps(20);
    for (const auto& s : steps) EXPECT_EQ(std::count(s.begin(), s.end(), "SM;"), 1);
    EXPECT_EQ(CountOf(steps, "DS;"), 4) << "every fifth step";
    EXPECT_EQ(CountOf(steps, "FW;"), 2) << "every tenth step";
    EXPECT_EQ(CountOf(steps, "MD;"), 2);
    EXPECT_EQ(CountOf(steps, "TQ;"), 20);
}

TEST_F(Poll, Ts590AsksForTheTransmitMetersInsteadOfTheSMeterWhileTransmitting) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(300);
    g_kwmetersetting = 0;
    auto steps = Steps(1);
    EXPECT_EQ(CountOf(steps, "SM0;"), 1);
    g_radiotx = 1;
    g_mainwin->PollRadio();
    Run(20);
    const auto tx = Fresh();
    EXPECT_EQ(std::count(tx.begin(), tx.end(), "SM0;"), 0);
    EXPECT_NE(std::find(tx.begin(), tx.end(), "RM3;"), tx.end());
    EXPECT_NE(std::find(tx.begin(), tx.end(), "RM;"), tx.end());
}

TEST_F(Poll, ABackedUpQueueSkipsTheStep) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(300);
    g_mainwin->KillTimer(TIMER_METER);
    Run(100);
    Forget();
    g_qdepth = 11;
    g_mainwin->PollRadio();
    Run(20);
    EXPECT_TRUE(Fresh().empty());
    EXPECT_GE(Count("Skip poll for q depth"), 1);
}

TEST_F(Poll, TheSMeterFollowsTheRadioThroughTheMeterTimer) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(1000);
    ASSERT_EQ(g_radioinit, 1);
    const int before = g_smeterpolls;
    Run(1000);
    EXPECT_GE(g_smeterpolls, before + 4) << "a reading every 200 ms meter cycle";
    // The simulated radio reads 5 on its 0..30 scale: x 2 / 3 gives S3.
    EXPECT_EQ(g_smeter, 3 * 256);
}

}  // namespace
