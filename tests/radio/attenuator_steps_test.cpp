// The K3S takes its attenuator in steps of 5 dB: each step the panel's preamp/attenuator button reaches goes
// out in the radio's own form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class K3sAttenuator : public RadioRoadTest {};

TEST_F(K3sAttenuator, EachStepOfThePanelButtonGoesOutInFiveDecibelSteps) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9, "K3S=1\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(2000);
    CWnd* button = g_swlpanel->Control(IDC_PREAMP_ATTN);
    ASSERT_NE(button, nullptr);

    // Off, preamp, then the attenuator from its top step down.
    std::vector<std::string> steps;
    for (int i = 0; i < 4; ++i) {
        Forget();
        testsupport::ClickFace(button);
        Run(1500);
        const auto ra = Only(Fresh(), "RA");
        steps.push_back(ra.empty() ? "" : ra.back());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"RA00;", "RA15;", "RA10;", "RA05;"}));
}

}  // namespace
