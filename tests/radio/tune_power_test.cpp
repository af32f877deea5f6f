// A tune cycle the panel's tuner buttons start drives the radio with the tune power the settings file keeps
// ("INTERNAL TUNER POWER", a 0-255 drive level), not with a power of nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/swl_panel.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

struct Case {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;         // the radio's entry of the model list
    const char* stored;  // "" when the file holds none: the default 140
    const char* sent;
};

using F = peers::PtyRadio::Family;

class TunePower : public RadioRoadTest, public testing::WithParamInterface<Case> {};

TEST_P(TunePower, AutoTunerOnAnOutsideTunerSendsTheStoredTunePower) {
    const Case& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    // The tuner is the one on the fourth antenna: the program runs the tune cycle itself.
    OpenWith(radio, c.kenwood, std::string("INTERNAL TUNER=4\n") + c.stored);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(2000);
    Forget();
    CWnd* autoTuner = g_swlpanel->Control(564);
    ASSERT_NE(autoTuner, nullptr);
    testsupport::ClickFace(autoTuner);
    Run(1500);
    const std::vector<std::string> power = Only(Fresh(), "PC");
    ASSERT_FALSE(power.empty()) << "the tune power is sent";
    EXPECT_EQ(power.front(), c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TunePower,
    testing::Values(Case{"Default", F::Kenwood, 21, "", "PC055;"},
                    Case{"Level51", F::Kenwood, 21, "INTERNAL TUNER POWER=51\n", "PC020;"},
                    // The K3 tunes at half the tune power: 70 of 255 is (70 x 10 + 5) / 20 = 35 W.
                    Case{"K3Half", F::Elecraft, 9, "", "PC0351;"}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
