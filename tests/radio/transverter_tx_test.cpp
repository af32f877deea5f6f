// The transmit frequency entering and leaving the 2 m converter's range and a transverter band: the power
// is limited on the way in and restored on the way out, where the operator is told to switch the
// transverter off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings_values.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class TransverterTx : public RadioRoadTest {
  protected:
    int Boxes(const std::string& text) {
        int n = 0;
        for (const auto& b : platform::MessageBoxLog()) n += b.text == text;
        return n;
    }
    void TransmitOn(double mhz) {
        radio_freq = mhz;
        TXFreq();
        Run(50);
    }
};

TEST_F(TransverterTx, TwoMetreConverterLimitsThePowerAndWarnsOnTheWayOut) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(600);
    ASSERT_EQ(g_twometerpower, 13);
    g_power = 200;
    TransmitOn(28.5);
    EXPECT_EQ(g_power, 200) << "the first pass only remembers the frequency";
    TransmitOn(144.2);
    EXPECT_EQ(g_power, 13);
    EXPECT_EQ(g_xvtxactive, 1);
    EXPECT_EQ(radio.Power(), "005") << "13 of 255 on a 100 W radio";
    TransmitOn(144.3);
    EXPECT_EQ(Boxes("Turn off 2 Meter Transverter\n"), 0);
    TransmitOn(28.5);
    EXPECT_EQ(Boxes("Turn off 2 Meter Transverter\n"), 1);
    EXPECT_EQ(g_xvtxactive, 0);
    EXPECT_DOUBLE_EQ(g_xvpowerscale, 1.0);
    TransmitOn(28.6);
    EXPECT_EQ(Boxes("Turn off 2 Meter Transverter\n"), 1) << "once";
}

TEST_F(TransverterTx, TableTransverterAndTheSuppressedWarning) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(600);
    UserTransverter& tv = g_usertransverters[1];
    tv.enabled = 1;
    tv.lower = 430;
    tv.upper = 440;
    tv.offset = 402;
    tv.power = 0;  // no limit given: treated as 1
    g_power = 100;
    TransmitOn(14.2);
    TransmitOn(432.1);
    EXPECT_EQ(g_power, 1);
    EXPECT_DOUBLE_EQ(g_xvpowerscale, 255.0);
    TransmitOn(14.2);
    EXPECT_EQ(Boxes("Turn off Transverter\n"), 1);
    g_suppresstransverterwarnings = 1;
    TransmitOn(432.1);
    TransmitOn(14.2);
    EXPECT_EQ(Boxes("Turn off Transverter\n"), 1) << "suppressed";
    EXPECT_EQ(g_xvtxactive, 0);
}

// A converter configured below 30 MHz (dial 0.136 MHz on a 28.136 MHz IF) still reaches 30.000000 MHz through
// the 1 MHz margin above its top edge. Only frequencies above 30 MHz take the offset off, so the split
// transmit frequency typed at exactly 30 MHz goes to the radio raised by the 28 MHz offset.
TEST_F(TransverterTx, SplitTransmitAtExactlyThirtyMegahertzAddsTheOffset) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21, "TV1 LOWER LIMIT=0.136\nTV1 UPPER LIMIT=29.7\nTV1 IF=28.136\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(3000);
    testsupport::ClickFace(g_swlpanel->Button(IDC_SPLIT));
    Run(3000);
    ASSERT_EQ(g_swlpanel->Button(IDC_SPLIT)->GetBiState(), 1);
    Forget();
    CNumericEdit& cell = g_swlpanel->m_DigitsB[4];
    for (const char* p = "30.000000"; *p; ++p)
        platform::SimulateKey(&cell, *p == '.' ? UINT(VK_OEM_PERIOD) : UINT(*p));
    platform::SimulateKey(&cell, VK_RETURN);
    Run(3000);
    EXPECT_EQ(Only(Fresh(), "FB"), (std::vector<std::string>{"FB00058000000;"}));
}

}  // namespace

namespace {

// A TS-990S transmitting through the built-in 2 m converter (IF 28 MHz by default) is told the converter's
// offset, switched to its transverter output and given the transverter antenna, so its own display shows the
// 2 m frequency.
TEST_F(TransverterTx, Ts990TransmittingOnTwoMetresIsToldTheConverterOffset) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 24);
    Run(600);
    TransmitOn(14.2);
    Forget();
    TransmitOn(144.2);
    std::vector<std::string> told;
    for (const auto& c : Fresh())
        if (c.rfind("XO", 0) == 0 || c.rfind("XV", 0) == 0 || c.rfind("AN", 0) == 0) told.push_back(c);
    EXPECT_EQ(told, (std::vector<std::string>{"XO000116000000;", "XV1;", "AN09919;"}));
}

}  // namespace
