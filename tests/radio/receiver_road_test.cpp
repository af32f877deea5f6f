// The whole program against a simulated K3: antenna, AGC, blanker, noise reduction and preamplifier set from
// the panel reach the radio, and changes made at the radio's own front panel come back into the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/settings/settings_values.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "radio/command/receiver_commands.h"
#include "radio/reply/receiver_sections.h"
#include "shared/band_stack.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "widgets/bistate_button.h"

namespace {

class ReceiverRoad : public RadioRoadTest {
  protected:
    int Count(const std::string& cmd) {
        const auto all = radio_->Received();
        return static_cast<int>(std::count(all.begin(), all.end(), cmd));
    }
};

TEST_F(ReceiverRoad, K3ReceiverSettingsBothWays) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ASSERT_GT(radio.AutoInfo(), 0) << "the radio reports its own changes";

    // Antenna 2 goes out; then antenna 2 with the receive antenna taps the RX ANT switch once.
    g_ant = '2';
    g_antchanged = 1;
    PanelChanged();
    EXPECT_EQ(radio.Setting("AN"), "2");
    EXPECT_EQ(Count("SWT25;"), 0);
    g_ant = '4';
    g_antchanged = 1;
    PanelChanged();
    EXPECT_EQ(Count("SWT25;"), 1);
    EXPECT_EQ(g_rxant_on, 1);
    g_antchanged = 1;
    PanelChanged();
    EXPECT_EQ(Count("SWT25;"), 1) << "a repeated selection does not toggle it back";

    // AGC fast goes out with the AGC on; the radio's polled reports keep it; slow chosen at the radio comes
    // in.
    g_swlpanel->m_agc = '3';
    PanelChanged();
    EXPECT_EQ(radio.Setting("GT"), "0021");
    Run(3000);
    EXPECT_EQ(g_agcmode, '3');
    radio.FrontPanel("GT0041;");
    Run(3000);
    EXPECT_EQ(g_agcmode, '1');

    // Blanker levels: DSP 5 and IF 3 go out; levels changed at the radio come in.
    g_noisesetting = 0x0305;
    PanelChanged();
    EXPECT_EQ(radio.Setting("NB"), "1");
    EXPECT_EQ(radio.Setting("NL"), "0503");
    Run(2000);
    radio.FrontPanel("NL0704;");
    Run(1000);
    EXPECT_EQ(g_noisesetting & 0xffff, 0x0407);

    // Noise reduction is a tap of the radio's NR switch.
    g_swlpanel->m_noise = 1;
    PanelChanged();
    EXPECT_EQ(radio.NrTaps(), 1);
    EXPECT_EQ(g_noise, 1);

    // Preamplifier on goes out with the attenuator off; the radio's own change comes back.
    m_PreAmpState = 1;
    PanelChanged();
    EXPECT_EQ(radio.Setting("PA"), "1");
    EXPECT_EQ(radio.Setting("RA"), "00");
    Run(2000);
    radio.FrontPanel("PA0;");
    Run(1000);
    EXPECT_EQ(m_PreAmpState, 0);
    radio.FrontPanel("RA01;");
    Run(1000);
    EXPECT_EQ(g_attn, 1);
}

}  // namespace

namespace {

// The K3's receive antenna follows the band's stored antenna: a band kept with the receive antenna lights the
// RX ANT button, a band kept without it puts the button out again.
TEST_F(ReceiverRoad, K3BandRecallLightsAndPutsOutTheReceiveAntennaButton) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9, "[20 Meters CW]\nAnt=3\n[40 Meters CW]\nAnt=1\n");
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    CBiStateButton* rxAnt = g_swlpanel->Button(IDC_RX_ANT);
    ASSERT_NE(rxAnt, nullptr);
    const struct {
        const char* band;
        int key;  // Ctrl+F5, Ctrl+F3
        int lit;
    } rows[] = {{"20 m with the receive antenna", 40026, 1}, {"40 m without it", 40024, 0}};
    for (const auto& r : rows) {
        g_mainwin->SendMessage(WM_COMMAND, static_cast<WPARAM>(r.key), 0);
        Run(1000);
        EXPECT_EQ(rxAnt->GetBiState(), r.lit) << r.band;
    }
}

// The per-band receiver memory is cleared at start before the band sections are read into it, so what the
// settings file holds survives the start.
TEST_F(ReceiverRoad, BandReceiverMemoryIsReadAfterItIsCleared) {
    Open("[20 Meters CW]\nRF GAIN=77\nATTN=2\nPREAMP=1\nNB=5\n");
    int band = -1;
    for (int b = 0; b < NUM_BANDS; ++b)
        if (std::string(g_bandstack[b].name) == "20 Meters CW") band = b;
    ASSERT_GE(band, 0);
    EXPECT_EQ(g_bandrfgain[band], 77);
    EXPECT_EQ(g_bandattn[band], 2);
    EXPECT_EQ(g_bandpreamp[band], 1);
    EXPECT_EQ(g_bandnb[band], 5);
}

// The K3 Dual's sub receiver preamplifier, stepped by a right click on the preamplifier button with dual
// watch on, goes out; when the radio then reports its sub attenuator on, the panel's preamplifier goes out
// again, and for a moment after it the radio's own frequency reports do not move the readout.
TEST_F(ReceiverRoad, K3SubStateSentAgainHoldsOffTheRadiosFrequencyReportsForAMoment) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 10);  // the K3 Dual
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    testsupport::ClickFace(g_swlpanel->Button(IDC_DUAL));
    Run(3000);  // past the hold dual watch brings
    ASSERT_EQ(g_swlpanel->m_DualButton->GetBiState(), 1);
    CWnd* preamp = g_swlpanel->Control(126);
    ASSERT_NE(preamp, nullptr);
    platform::SimulateMouse(preamp, WM_RBUTTONDOWN, CPoint(5, 5));
    platform::SimulateMouse(preamp, WM_RBUTTONUP, CPoint(5, 5));
    ASSERT_TRUE(RunUntil([&] { return Got("PA$1;"); }));
    EXPECT_TRUE(Got("RA$00;"));
    EXPECT_EQ(g_swlpanel->m_PreampAttnBLabel->GetWindowTextString(), "Sub PA");
    Run(3000);  // past the panel change's holds
    ASSERT_EQ(g_tuning, 0);

    const auto before = Hz(g_swlpanel->m_vfoa);
    Forget();
    radio.Inject("RA$01;");  // the sub attenuator on, at the radio
    Run(50);
    const auto sent = Fresh();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "PA$1;"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "RA$00;"), sent.end());
    EXPECT_EQ(g_swlpanel->m_PreampAttnBLabel->GetWindowTextString(), "Sub PA");
    radio.TurnKnob(5000);
    Run(100);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), before) << "held off just after the sub receiver's commands";
    EXPECT_EQ(radio.FrequencyA(), before) << "the radio is put back on the program's frequency";
    Run(3000);  // past the holds of that frequency command
    radio.TurnKnob(1000);
    Run(100);
    EXPECT_NE(Hz(g_swlpanel->m_vfoa), before);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), radio.FrequencyA()) << "the radio's reports count again";
}

}  // namespace
