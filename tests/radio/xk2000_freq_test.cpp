// The XK2000 takes its frequency as an "F" record of eight digits: each new receive frequency goes out as
// it is tuned, not only the first one.
#include <gtest/gtest.h>

#include <string>

#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

class Xk2000Frequency : public RadioRoadTest {};

TEST_F(Xk2000Frequency, EveryNewFrequencyGoesOutAsItsOwnRecord) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 0, "XK2000=1\n");
    Run(600);
    ASSERT_EQ(g_xk2000, 1);
    const struct {
        double mhz;
        const char* want;
    } steps[] = {{7.05, "F07050000"}, {7.06, "F07060000"}, {14.2, "F14200000"}};
    for (const auto& s : steps) {
        radio_freq = s.mhz;
        setradiof();
        Run(600);  // the first one waits out the pass-band command sent before it
        const std::string want = s.want;
        EXPECT_NE(radio.RawReceived().find(want), std::string::npos) << want << " in " << radio.RawReceived();
    }
}

}  // namespace
