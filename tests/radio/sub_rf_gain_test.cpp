// The TS-990S's sub receiver keeps the RF gain the radio reports: a program that took the radio's state at
// start and holds no sub RF gain of its own takes the radio's report even while it is tuning, instead of
// answering it with a default the radio never had, and a gain it sends back is the radio's own number. The
// K3 Dual's main receiver, whose report is answered the same way while tuning, likewise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class SubRfGain : public RadioRoadTest {
  protected:
    // The sub receiver's RF-gain settings ("RG1nnn;") the radio was sent; its "RG1;" queries ask only.
    std::vector<std::string> SubGainsSent() {
        std::vector<std::string> out;
        for (const auto& c : Only(radio_->Received(), "RG1"))
            if (c.size() > 4) out.push_back(c);
        return out;
    }
    // A band key, whose frequency command holds off the radio's reports for a moment.
    void TuneByBandKey(const std::string& band) {
        for (CBiStateButton* b : g_swlpanel->m_HamBandButtons)
            if (b && b->GetWindowTextString() == band) {
                testsupport::ClickFace(b);
                Run(150);  // the panel's change has gone out; the tuning hold runs
                return;
            }
        FAIL() << "no band key " << band;
    }
};

TEST_F(SubRfGain, Ts990TakesTheReportedSubGainAndSendsBackOnlyTheRadiosOwnNumber) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio.SetId("ID024;");
    OpenWith(radio, 24);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    ASSERT_TRUE(Got("RG1;")) << "the wake-up asked for the sub receiver's RF gain";
    Run(1000);

    // Its sub RF gain, reported while the program tunes.
    TuneByBandKey("40");
    ASSERT_NE(g_tuning, 0) << "the program is tuning";
    radio.FrontPanel("RG1050;");
    Run(2000);
    EXPECT_EQ(SubGainsSent(), std::vector<std::string>{}) << "no default of the program's own";
    EXPECT_EQ(radio.Setting("RG1"), "050");

    // Moved at the radio while the program tunes again: the program's gain, the radio's own number, goes
    // back.
    TuneByBandKey("20");
    ASSERT_NE(g_tuning, 0);
    radio.FrontPanel("RG1090;");
    Run(2000);
    for (const auto& c : SubGainsSent()) EXPECT_EQ(c, "RG1050;");
    EXPECT_EQ(radio.Setting("RG1"), "050") << "the radio is back where the program had it";
}

TEST_F(SubRfGain, K3DualTakesTheReportedMainGainWhileTuningAndSendsBackOnlyTheRadiosOwnNumber) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 10);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    ASSERT_TRUE(Got("RG;")) << "the wake-up asked for the RF gain";
    Run(1000);
    auto gainsSent = [&] {
        std::vector<std::string> out;
        for (const auto& c : Only(radio_->Received(), "RG"))
            if (c.size() > 3 && c[2] != '$') out.push_back(c);
        return out;
    };

    TuneByBandKey("40");
    ASSERT_NE(g_tuning, 0) << "the program is tuning";
    radio.FrontPanel("RG050;");
    Run(2000);
    EXPECT_EQ(gainsSent(), std::vector<std::string>{}) << "no default of the program's own";
    EXPECT_EQ(radio.Setting("RG"), "050");

    TuneByBandKey("20");
    ASSERT_NE(g_tuning, 0);
    radio.FrontPanel("RG090;");
    Run(2000);
    for (const auto& c : gainsSent()) EXPECT_EQ(c, "RG050;");
    EXPECT_EQ(radio.Setting("RG"), "050") << "the radio is back where the program had it";
}

}  // namespace
