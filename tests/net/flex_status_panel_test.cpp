// What the Flex radio's slice reports show on the panel: VFO B's AGC caption, the AGC levels with the RF-gain
// sliders, the antenna names, the VOX and RIT buttons, and the preamplifier and monitor pans that a forced
// power set-up keeps when the receive antenna changes at the radio.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/creation_settings.h"
#include "core/oper_settings.h"
#include "net/flex.h"
#include "net/flex_window_fixture.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

namespace {

// The panel's controls.
constexpr int kRfGainSlider = 2359, kRfGainBSlider = 2499, kRxAnt = 2494, kTxAnt = 2492, kVox = 1402,
              kRit = 164, kRitXitLabel = 167;

class FlexStatusPanel : public FlexWindowTest {
  protected:
    void SetUp() override {
        FlexWindowTest::SetUp();
        Open("[OPERATING STATUS]\nKENWOOD=26\n");
        for (auto& s : slicetbl) s = F6KSlice{}, s.vexaassign = -1;
        Slice(0, 0, 14.074, "USB");
        Slice(1, 1, 7.150, "LSB");
        g_dspversion = 3400;
        myclient_handle = "0x1A2B3C4D";
        std::strcpy(slicetbl[0].client_handle, "0x1A2B3C4D");
        std::strcpy(slicetbl[1].client_handle, "0x1A2B3C4D");
        g_bound = 1;
        g_f6kmodercvd = 1;
        g_agcmode = '2';
        g_agcmodeb = '2';
        Fresh();
    }
    static void Line(const std::string& l) { ParseFlex(l.c_str(), static_cast<int>(l.size()) + 1); }
    static std::string Caption(int id) {
        CBiStateButton* b = g_swlpanel->Button(id);
        return b ? b->GetWindowTextString() : "<none>";
    }
};

TEST_F(FlexStatusPanel, VfoBsAgcCaptionFollowsItsSlice) {
    const struct {
        const char* mode;
        const char* caption;
    } cases[] = {{"fast", "Fast B"}, {"med", "Med B"}, {"slow", "Slow B"}, {"off", "Off B"}};
    for (const auto& c : cases) {
        Line(std::string("S0x1|slice 1 agc_mode=") + c.mode);
        EXPECT_EQ(Label(5092), c.caption) << c.mode;
    }
    Line("S0x1|slice 0 agc_mode=fast");
    EXPECT_EQ(Label(5092), "Off B") << "VFO A's AGC is not VFO B's caption";
}

TEST_F(FlexStatusPanel, AgcLevelsMoveTheLevelLabelsAndRfGainSliders) {
    // RF gain = 127 - L x 127 / 100; the slider stands at 127 - RF gain.
    Line("S0x1|slice 0 agc_threshold=40");
    EXPECT_EQ(g_swlpanel->RfGainLabel()->GetWindowTextString(), "40");
    EXPECT_EQ(g_swlpanel->Slider(kRfGainSlider)->GetPos(), 50);
    Line("S0x1|slice 1 agc_threshold=100");
    ASSERT_NE(g_swlpanel->RfGainBLabel(), nullptr);
    EXPECT_EQ(g_swlpanel->RfGainBLabel()->GetWindowTextString(), "100");
    EXPECT_EQ(g_swlpanel->Slider(kRfGainBSlider)->GetPos(), 127);
    EXPECT_EQ(g_swlpanel->RfGainLabel()->GetWindowTextString(), "40");
    // With AGC off the off level counts and goes back to the radio.
    g_flexagchold = 1;
    g_agcmode = '0';
    Line("S0x1|slice 0 agc_threshold=90 agc_off_level=20");
    EXPECT_EQ(g_swlpanel->RfGainLabel()->GetWindowTextString(), "20");
    EXPECT_EQ(g_swlpanel->Slider(kRfGainSlider)->GetPos(), 25);
    EXPECT_EQ(Count("Using agc_off_level"), 1);
}

TEST_F(FlexStatusPanel, AntennaNamesAreShownAndTheWideDigitKept) {
    Line("S0x1|slice 0 wide=1 rxant=RX_A txant=ANT2");
    EXPECT_EQ(Caption(kRxAnt), "RX_A");
    EXPECT_EQ(Caption(kTxAnt), "ANT2");
    EXPECT_EQ(g_rxant, 3);
    EXPECT_EQ(g_txant, 2);
    Line("S0x1|slice 0 rxant=ANT2");
    EXPECT_EQ(Count("Change rxant from flex, wide 1, rxant ANT2, g_rxant 3"), 1) << "the wide digit is kept";
    EXPECT_EQ(Caption(kRxAnt), "ANT2");
    // Another slice's antennas are not the panel's.
    Line("S0x1|slice 1 rxant=ANT1 txant=ANT1");
    EXPECT_EQ(Caption(kRxAnt), "ANT2");
    EXPECT_EQ(Caption(kTxAnt), "ANT2");
}

TEST_F(FlexStatusPanel, AForcedPowerSetUpKeepsItsPreampAndMonitorPansOnAnAntennaChange) {
    Line("S0x1|slice 0 rxant=ANT2");
    EXPECT_EQ(Count("force preamp 2"), 0);
    EXPECT_EQ(Count("CheckMonitorPanAnts"), 0);
    g_f6kalwaysforcepower = 1;
    Line("S0x1|slice 0 rxant=ANT1");
    EXPECT_EQ(Count("force preamp 2"), 1);
    EXPECT_EQ(Count("CheckMonitorPanAnts"), 1);
}

TEST_F(FlexStatusPanel, VoxAndRitFollowTheRadio) {
    Line("S0x1|transmit vox_enable=1");
    EXPECT_EQ(g_swlpanel->Button(kVox)->GetBiState(), 1);
    Line("S0x1|transmit vox_enable=0");
    EXPECT_EQ(g_swlpanel->Button(kVox)->GetBiState(), 0);
    g_xitstatus = 0;
    Line("S0x1|slice 0 rit_on=1 rit_freq=120");
    EXPECT_EQ(g_swlpanel->Button(kRit)->GetBiState(), 1);
    EXPECT_EQ(Label(kRitXitLabel), "+120");
}

}  // namespace
