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
    const char* bands;    // band-memory sections of the settings file
};

class BandAntennaRecall : public RadioRoadTest, public ::testing::WithParamInterface<RecallCase> {};

TEST_P(BandAntennaRecall, TheNextBandsAntennaIsShownAndSent) {
    const RecallCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, c.kenwood, c.bands);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(600);
    testsupport::ClickFace(g_swlpanel->Control(c.antennaButton));
    Run(600);
    Forget();
    // 40 m's memory holds antenna 1: pressing its button brings it back.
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
        RecallCase{"Ts890", peers::PtyRadio::Family::Kenwood, 33, IDC_TX_ANT, "Ant 1", 0, "AN1099;", ""},
        // The TS-990S keeps a band's antenna as its number ('1' on both receivers is 12593); moved to antenna 2,
        // the recall changes only the main antenna and leaves the receive antenna alone.
        RecallCase{"Ts990", peers::PtyRadio::Family::Kenwood, 24, IDC_TX_ANT, "Ant 1", 0, "AN00199;",
                   "[40 Meters CW]\nAnt=12593\n"},
        // The FT-5000 keeps antenna 1 with its receive antenna for 40 m (the top bit of the antenna's
        // character, stored as 129): the receive-antenna button lights.
        RecallCase{"Ft5000", peers::PtyRadio::Family::Yaesu, 18, IDC_TX_ANT, "Ant 1", 1, "AN01;",
                   "[40 Meters CW]\nAnt=129\n"}),
    [](const ::testing::TestParamInfo<RecallCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A band change sends the antenna again, in the radio's own form: the TS-590S on antenna 1 without its
// receive antenna gets "AN109;" with the new band, and a mode change leaves the antenna alone.
class BandChangeAntenna : public RadioRoadTest {};

TEST_F(BandChangeAntenna, TheTs590GetsItsAntennaWithTheNewBand) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(600);
    Forget();
    testsupport::ClickFace(g_swlpanel->Control(kCw40));
    Run(600);
    EXPECT_EQ(Only(Fresh(), "AN"), std::vector<std::string>{"AN109;"});
    testsupport::ClickFace(g_swlpanel->Button(IDC_LSB));
    Run(600);
    EXPECT_EQ(Only(Fresh(), "AN"), std::vector<std::string>{});
}

}  // namespace
