// A band's own antenna comes back with the band: after the operator changes the antenna and presses another
// band's button, the face shows the recalled antenna again and the radio is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "widgets/bistate_button.h"

namespace {

constexpr int kCw40 = 40024;  // the CW 40 m band button

struct RecallCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;          // the model list's index in the settings file
    int antennaButton;    // the button the operator presses on the first band
    const char* caption;  // the transmit-antenna button's caption after the recall
    int receiveLit;       // the receive-antenna button after the recall
    const char* command;  // what the radio gets for the recalled antenna
};

class BandAntennaRecall : public RadioRoadTest, public ::testing::WithParamInterface<RecallCase> {};

TEST_P(BandAntennaRecall, TheNextBandsAntennaIsShownAndSent) {
    const RecallCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, c.kenwood);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(600);
    testsupport::ClickFace(g_swlpanel->Control(c.antennaButton));
    Run(600);
    Forget();
    // Every band starts on antenna 1: 40 m brings it back.
    testsupport::ClickFace(g_swlpanel->Control(kCw40));
    Run(600);
    const std::vector<std::string> sent = Fresh();
    EXPECT_NE(std::find(sent.begin(), sent.end(), c.command), sent.end()) << c.command;
    EXPECT_EQ(g_swlpanel->Control(IDC_TX_ANT)->GetWindowTextString(), c.caption);
    EXPECT_EQ(g_swlpanel->Button(IDC_RX_ANT)->GetBiState(), c.receiveLit);
}

INSTANTIATE_TEST_SUITE_P(
    Families, BandAntennaRecall,
    ::testing::Values(
        // The TS-890S was moved to antenna 2: the recall selects antenna 1 and names it.
        RecallCase{"Ts890", peers::PtyRadio::Family::Kenwood, 33, IDC_TX_ANT, "Ant 1", 0, "AN1099;"}),
    [](const ::testing::TestParamInfo<RecallCase>& info) { return std::string(info.param.name); });

}  // namespace
