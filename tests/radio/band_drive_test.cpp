// A frequency change into another band: the amplifier drive limit of a radio server and the drive display.
#include <gtest/gtest.h>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "radio/command/radio_command.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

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

}  // namespace
