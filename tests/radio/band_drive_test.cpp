// A frequency change into another band: the amplifier drive limit of a radio server, the drive display and
// the power the band keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "platform/winuser.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "reply_feed.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "support/radio_fixture.h"
#include "widgets/bistate_button.h"

namespace {

class BandDrive : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        g_current_band = 0;  // 160 m: 7.1 MHz lies outside it
        band = DetermineBand(7.1);
        ASSERT_NE(band, 0);
        ASSERT_NE(band, 32) << "a band of its own";
    }
    int band = 0;
};

TEST_F(BandDrive, ServerWithItsAmplifierOperatingKeepsThePowerWithinTheNewBandsLimit) {
    g_radioserver = 1;
    g_a87oper = 1;
    g_watts = 500;
    g_bandamplimit[band] = 40;
    ApplyBandAmpDrive(7.1, 0);
    EXPECT_EQ(g_current_band, band);
    EXPECT_EQ(g_watts, 40);
    EXPECT_EQ(Count("Force power to amp limit (2)"), 1);
    EXPECT_EQ(g_allowdirect, 0) << "the power command passed the server's hold only for itself";
}

TEST_F(BandDrive, TheLimitInWattsBecomesThePowerSettingOnTheRadiosScale) {
    g_radioserver = 1;
    g_a87oper = 1;
    g_watts = 500;
    g_bandamplimit[band] = 40;
    g_k2 = 100;  // the K3 class counts half watts
    ApplyBandAmpDrive(7.1, 0);
    EXPECT_EQ(g_power, 80);
    EXPECT_EQ(g_watts, 40);
}

// A limit beyond the top of the radio's scale gives the top of the scale, not one step past it.
TEST_F(BandDrive, ALimitBeyondTheRadiosScaleGivesItsTop) {
    g_radioserver = 1;
    g_a87oper = 1;
    g_watts = 500;
    g_bandamplimit[band] = 128;
    g_k2 = 100;  // half watts: 128 W would be 256
    ApplyBandAmpDrive(7.1, 0);
    EXPECT_EQ(g_power, 255);
}

// A K3 on a server shared by several clients keeps within the drive limit of the band it is on, the first
// band (160 m) as well as any other.
TEST_F(BandDrive, SharedServerK3KeepsWithinTheFirstBandsLimit) {
    g_radioserver = 1;
    g_multiclient = 1;
    g_a87oper = 1;
    g_k2 = model::kK3;
    g_testmode = 1;  // the K3 takes power commands without a radio answering
    g_current_band = 0;
    radio_freq = 1.85;
    g_bandamplimit[0] = 30;
    SetTxPower(255);
    EXPECT_EQ(g_watts, 30);
    EXPECT_EQ(g_powertext, "30");
}

TEST_F(BandDrive, LimitIsLeftAloneWhenThePowerIsWithinIt) {
    g_radioserver = 1;
    g_a87oper = 1;
    g_watts = 30;
    g_bandamplimit[band] = 40;
    ApplyBandAmpDrive(7.1, 0);
    EXPECT_EQ(g_watts, 30) << "already within the limit";
    EXPECT_EQ(Count("Force power to amp limit (2)"), 0);
}

TEST_F(BandDrive, NoServerNoLimit) {
    g_a87oper = 1;
    g_watts = 500;
    g_bandamplimit[band] = 40;
    ApplyBandAmpDrive(7.1, 0);
    EXPECT_EQ(g_watts, 500);
}

TEST_F(BandDrive, DriveDisplayShowsTheBandsDriveWhenDrivenByBand) {
    g_showampdrive = 1;
    g_ampdrivebyband = 1;
    g_bandampdrive[band] = 73;
    ApplyBandAmpDrive(7.1, 0);
    EXPECT_EQ(Count("band amp drive 73, band " + std::to_string(band)), 1);
    g_ampdrivebyband = 0;
    g_ampdrivefactor = 55;
    ApplyBandAmpDrive(14.1, 0);
    EXPECT_EQ(CountPrefix("band amp drive 55, band "), 1);
}

TEST_F(BandDrive, SameBandDoesNothing) {
    g_showampdrive = 1;
    g_current_band = band;
    ApplyBandAmpDrive(7.1, 0);
    EXPECT_EQ(CountPrefix("band amp drive"), 0);
}

// Power recall in split looks VFO B's band up: the look-up changes neither the current band nor the
// power of a server's amplifier, and writes no drive display.
TEST_F(BandDrive, PowerRecallInSplitOnlyLooksVfoBsBandUp) {
    g_radioserver = 1;
    g_a87oper = 1;
    g_watts = 500;
    g_power = 200;
    g_bandamplimit[band] = 40;
    g_showampdrive = 1;
    g_rememberband = 0;
    radio_freq = 1.85;
    g_split = 1;
    OPP_radio_freq = 7.1;
    AdjustPower();
    EXPECT_EQ(g_current_band, 0) << "the current band stays VFO A's";
    EXPECT_EQ(g_watts, 500);
    EXPECT_EQ(g_power, 200);
    EXPECT_EQ(Count("Force power to amp limit (2)"), 0);
    EXPECT_EQ(CountPrefix("band amp drive"), 0);
    EXPECT_EQ(Count("AdjustPower split 1, vfobband " + std::to_string(band) + ", current band 0"), 1);
}

// A frequency from the radio in another band: the band is looked up once, then applied once.
TEST_F(BandDrive, ARadiosFrequencyInAnotherBandIsAppliedOnce) {
    g_k2 = model::kTs480Group;
    g_tuning = 0;
    g_rxvfoa = 1;
    g_flexupdateband = 0;
    g_showampdrive = 1;
    radio_freq = 1.85;
    Feed("FA00007100000;");
    EXPECT_EQ(g_current_band, band);
    EXPECT_EQ(CountPrefix("band amp drive"), 1) << "the look-up applied the band too";
}

}  // namespace

// Each of the five transverter bands is found by its own edges, the last one as well as the first.
TEST(TransverterBands, AFrequencyInsideATransverterBandIsThatBand) {
    struct Case {
        int band;
        double low, high, f;
    };
    const Case cases[] = {{33, 222.0, 225.0, 223.5},
                          {34, 432.0, 438.0, 432.1},
                          {35, 902.0, 928.0, 903.0},
                          {36, 1240.0, 1300.0, 1296.1},
                          {37, 2300.0, 2450.0, 2304.1}};
    for (const Case& c : cases) {
        g_bandstack[c.band].low = c.low;
        g_bandstack[c.band].high = c.high;
    }
    for (const Case& c : cases) EXPECT_EQ(DetermineBand(c.f), c.band) << c.f;
}

namespace {

// A frequency typed on the panel in another band lights that band's button and brings back the power the
// settings file keeps for it: the TS-590 gets it in watts, a setting of 255 being 100 W.
struct TypedBandCase {
    const char* name;
    const char* typed;   // MHz, as the operator types it
    int button;          // the CW band button that lights
    const char* stored;  // the band's memory in the settings file
    const char* sent;    // the power command the radio gets
};

class TypedBandPower : public RadioRoadTest, public ::testing::WithParamInterface<TypedBandCase> {};

TEST_P(TypedBandPower, TheBandsStoredPowerReachesTheRadio) {
    const TypedBandCase& c = GetParam();
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21, c.stored);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(3000);
    Forget();
    CNumericEdit& cell = g_swlpanel->m_DigitsA[4];
    for (const char* p = c.typed; *p; ++p)
        platform::SimulateKey(&cell, *p == '.' ? UINT(VK_OEM_PERIOD) : UINT(*p));
    platform::SimulateKey(&cell, VK_RETURN);
    Run(3000);
    EXPECT_EQ(radio.FrequencyA(), Hz(std::stod(c.typed)));
    EXPECT_EQ(g_swlpanel->Button(c.button)->GetBiState(), 1) << "its band button is lit";
    const std::vector<std::string> power = Only(Fresh(), "PC");
    EXPECT_NE(std::find(power.begin(), power.end(), c.sent), power.end()) << c.sent;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, TypedBandPower,
    ::testing::Values(
        // 160 m CW, the first band of the table: 51 of 255 is 20 W.
        TypedBandCase{"Cw160", "1.82", 40022, "[160 Meters CW]\nPower=51\n", "PC020;"},
        // 80 m CW below the "80 meter line" (3.6 MHz): 102 of 255 is 40 W.
        TypedBandCase{"Cw80", "3.52", 40023, "[80 Meters CW]\nPower=102\n", "PC040;"}),
    [](const ::testing::TestParamInfo<TypedBandCase>& info) { return std::string(info.param.name); });

}  // namespace
