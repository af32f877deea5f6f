// The paced ring's pace per radio, as the radio receives a burst of commands: the first at once, each
// further one a period later (50 ms for a Yaesu and the paced-command option, 500 ms for the TS-950).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_win.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "support/radio_fixture.h"

namespace {

struct PaceCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;
    const char* extra;
    int period;  // ms between two queued commands
};
void PrintTo(const PaceCase& c, std::ostream* o) { *o << c.name; }

class RingPace : public RadioRoadTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(RingPace, SendsOneCommandPerPeriod) {
    const PaceCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, c.kenwood, c.extra);
    Run(6000);                          // the start-up traffic has drained
    g_mainwin->KillTimer(TIMER_METER);  // its polls would join the ring
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    Run(1000);
    ASSERT_EQ(getqueue, putqueue);
    Forget();
    for (const char* cmd : {"NB1;", "NB0;", "NB1;"}) SendToRadio(cmd, 4);
    std::vector<int> at;  // program time of each arrival
    for (int t = 0; t <= 4 * c.period + 200 && at.size() < 3; t += 10) {
        for (size_t n = Fresh().size(); n > 0; --n) at.push_back(t);
        Run(10);
    }
    ASSERT_EQ(at.size(), 3u);
    // Seen in 10 ms steps: each gap is the period, never more.
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], c.period - 10) << "command " << i;
        EXPECT_LE(at[i] - at[i - 1], c.period) << "command " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Radios, RingPace,
                         ::testing::Values(PaceCase{"Ft950", peers::PtyRadio::Family::Yaesu, 15, "", 50},
                                           PaceCase{"Ts590WithPacedCommands",
                                                    peers::PtyRadio::Family::Kenwood, 21, "ZELTO=1\n", 50},
                                           PaceCase{"Ts950", peers::PtyRadio::Family::Kenwood, 2, "", 500}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                             return std::string(info.param.name);
                         });

// A frequency for a VFO that finds the previous one for the same VFO still waiting takes its place: the
// radio gets the newest, not every step on the way.
TEST_F(RadioRoadTest, AWaitingFrequencyIsReplacedByTheNewerOneForItsVfo) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 2);  // the TS-950: one command per 500 ms
    Run(6000);
    g_mainwin->KillTimer(TIMER_METER);
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    Run(1000);
    ASSERT_EQ(getqueue, putqueue);
    for (const char* vfo : {"FA", "FB"}) {
        Forget();
        const std::string older = std::string(vfo) + "00014200000;", newer = std::string(vfo) + "00014250000;";
        SendToRadio("NB1;", 4);
        SendToRadio(older.c_str(), static_cast<int>(older.size()));
        SendToRadio(newer.c_str(), static_cast<int>(newer.size()));
        Run(2000);
        EXPECT_EQ(Fresh(), (std::vector<std::string>{"NB1;", newer})) << vfo;
    }
}

}  // namespace
