// While the tune carrier is on, the face's mode buttons are refused: the face keeps its mode and the radio
// keeps the carrier in the tune mode; once the carrier is off the buttons work again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class TuneRefusal : public RadioRoadTest {
  protected:
    // A TS-590S on USB, awake, its mode shown on the face.
    void OpenInUsb() {
        ASSERT_TRUE(radio.ok());
        radio.SetMode(2);  // USB
        OpenWith(radio, 21);
        Run(600);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        Run(2000);
        ASSERT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "USB");
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_F(TuneRefusal, AModeButtonPressedDuringTheCarrierIsRefused) {
    ASSERT_NO_FATAL_FAILURE(OpenInUsb());

    testsupport::ClickFace(g_swlpanel->Button(IDC_TUNE));
    Run(1500);
    ASSERT_EQ(radio.Mode(), 3) << "the carrier goes out in CW";
    const std::string shown = g_swlpanel->m_ModeALabel->GetWindowTextString();
    Forget();
    testsupport::ClickFace(g_swlpanel->Button(IDC_LSB));
    Run(1000);
    EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), shown) << "the face keeps its mode";
    for (const std::string& cmd : Fresh())
        EXPECT_FALSE(cmd.rfind("MD", 0) == 0 && cmd.size() > 3) << "sent during the carrier: " << cmd;
    EXPECT_EQ(radio.Mode(), 3);

    // Once the carrier is off the same button works.
    testsupport::ClickFace(g_swlpanel->Button(IDC_TUNE));
    Run(3000);
    testsupport::ClickFace(g_swlpanel->Button(IDC_LSB));
    Run(1500);
    EXPECT_EQ(radio.Mode(), 1);
    EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "LSB");
}

// A carrier that has ended leaves the Tune button ready: its next click starts a carrier again.
TEST_F(TuneRefusal, AfterACarrierHasEndedTheTuneButtonStartsAnother) {
    ASSERT_NO_FATAL_FAILURE(OpenInUsb());

    testsupport::ClickFace(g_swlpanel->Button(IDC_TUNE));
    Run(1500);
    ASSERT_EQ(radio.Mode(), 3);
    testsupport::ClickFace(g_swlpanel->Button(IDC_TUNE));
    Run(3000);
    ASSERT_EQ(radio.Mode(), 2) << "the carrier ended and the radio is back in USB";

    testsupport::ClickFace(g_swlpanel->Button(IDC_TUNE));
    Run(1500);
    EXPECT_EQ(radio.Mode(), 3) << "the second carrier goes out in CW";
    EXPECT_EQ(g_swlpanel->Button(IDC_TUNE)->GetBiState(), 1) << "and the button is lit";
}

// No carrier has run since the start: the first mode button pressed goes to the radio.
TEST_F(TuneRefusal, RightAfterTheStartAModeButtonReachesTheRadio) {
    ASSERT_NO_FATAL_FAILURE(OpenInUsb());

    testsupport::ClickFace(g_swlpanel->Button(IDC_LSB));
    Run(1500);
    EXPECT_EQ(radio.Mode(), 1);
    EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "LSB");
    testsupport::ClickFace(g_swlpanel->Button(IDC_AM));
    Run(1500);
    EXPECT_EQ(radio.Mode(), 5);
    EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "AM");
}

}  // namespace
