// A tune cycle the panel's tuner buttons start drives the radio with the tune power the settings file keeps
// ("INTERNAL TUNER POWER", a 0-255 drive level), not with a power of nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/panel_ids.h"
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

namespace {

// While the panel's Tune button holds a tune carrier, a mode button is refused: the radio hears no mode
// command until the carrier is off again.
TEST_F(RadioRoadTest, AModeButtonIsRefusedWhileTheTuneCarrierIsOn) {
    peers::PtyRadio radio(F::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(2000);
    CWnd* tune = g_swlpanel->Control(IDC_TUNE);
    CWnd* cw = g_swlpanel->Control(IDC_CW);
    ASSERT_NE(tune, nullptr);
    ASSERT_NE(cw, nullptr);
    testsupport::ClickFace(tune);
    Run(1000);
    Forget();
    testsupport::ClickFace(cw);
    Run(1000);
    EXPECT_TRUE(Only(Fresh(), "MD").empty()) << "no mode change under the tune carrier";
    testsupport::ClickFace(tune);
    Run(1000);
    Forget();
    testsupport::ClickFace(cw);
    Run(1000);
    EXPECT_EQ(Only(Fresh(), "MD"), std::vector<std::string>{"MD3;"}) << "the carrier is off: CW is taken";
}

}  // namespace
