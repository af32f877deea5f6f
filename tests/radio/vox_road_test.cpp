// The whole program against a simulated K3 and a PowerSDR console: the panel's VOX reaches the radio in
// its family's form, and a VOX switched at the radio comes back to the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/settings/settings_load.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "radio/command/tx_commands.h"
#include "radio/reply/keyer_audio_sections.h"
#include "support/radio_fixture.h"

namespace {

class VoxRoad : public RadioRoadTest {
  protected:
    void PanelChanged(int ms = 400) {
        g_mainwin->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
        Run(ms);
    }
    int Count(const std::string& cmd) {
        const auto all = radio_->Received();
        return static_cast<int>(std::count(all.begin(), all.end(), cmd));
    }
};

TEST_F(VoxRoad, K3TapsItsVoxSwitchOnlyWhenTheRadioDiffers) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ASSERT_EQ(g_mode, MODE_USB) << "the simulated K3 starts in USB";

    g_swlpanel->m_vox = 1;
    PanelChanged();
    EXPECT_EQ(Count("SWH09;"), 1);
    EXPECT_TRUE(radio.Vox()) << "the tap switched the radio's voice VOX on";
    Run(4000);  // status polls
    EXPECT_EQ(g_voicevoxreported, 1);
    EXPECT_EQ(g_voxstate, 1);
    EXPECT_EQ(Count("SWH09;"), 1) << "a radio that agrees is not tapped again";

    // The operator switches VOX off at the radio: the status bytes bring it back to the panel.
    radio.SetVoxAtRadio(false);
    Run(4000);
    EXPECT_EQ(g_voicevoxreported, 0);
    EXPECT_EQ(g_voxstate, 0);
    EXPECT_EQ(g_swlpanel->m_vox, 0);
    EXPECT_EQ(Count("SWH09;"), 1);
}

// VOX switched on and off at the K3 itself shows on the panel's VOX button once the status bytes report it.
TEST_F(VoxRoad, K3VoxSwitchedAtTheRadioShowsOnTheVoxButton) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ASSERT_EQ(g_swlpanel->ButtonState(IDC_VOX), 0);
    radio.SetVoxAtRadio(true);
    Run(4000);  // status polls
    EXPECT_EQ(g_swlpanel->ButtonState(IDC_VOX), 1);
    radio.SetVoxAtRadio(false);
    Run(4000);
    EXPECT_EQ(g_swlpanel->ButtonState(IDC_VOX), 0);
}

TEST_F(VoxRoad, PowerSdrSetsItsVoxAndReportsItBack) {
    peers::PtyRadio console(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(console.ok());
    OpenWith(console, 11);
    Run(1000);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));

    g_swlpanel->m_vox = 1;
    PanelChanged();
    EXPECT_EQ(Count("ZZVE1;"), 1);
    EXPECT_TRUE(console.Vox());

    // The console reports its VOX switched off: the panel follows.
    console.SetVoxAtRadio(false);
    if (console.AutoInfo() == 0) console.Inject("VX0;");
    Run(500);
    EXPECT_EQ(g_swlpanel->m_vox, 0);
    // Switched on again from the panel, the command goes out again.
    g_swlpanel->m_vox = 1;
    PanelChanged();
    EXPECT_EQ(Count("ZZVE1;"), 2);
    EXPECT_TRUE(console.Vox());
}

}  // namespace
