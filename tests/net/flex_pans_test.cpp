// Keeping the Flex panadapters on the preset segments: the slice's own pan, a second pan of the band, the
// configured pans, the monitor pans of a two-station set-up, and the display commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "shared/radio_state.h"
#include "support/flex_commands_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class FlexPans : public FlexCommandsTest {
  protected:
    void SetUp() override {
        FlexCommandsTest::SetUp();
        ResetPanTable();
        g_panpresetcount = 0;
        g_rememberband = 1;
    }
    static void Preset(double low, double high) { g_panpresets[g_panpresetcount++] = {low, high}; }
    static void OnPan(int slice, int pan, double f) {
        std::snprintf(slicetbl[slice].panid, sizeof slicetbl[slice].panid, "0x4000000%d", pan);
        slicetbl[slice].RF_frequency = f;
    }
};

TEST_F(FlexPans, TheSlicesPanIsCentredOnItsSegmentOnce) {
    Preset(14.0, 14.1);
    Preset(14.1, 14.35);
    OnPan(0, 0, 14.05);
    EXPECT_EQ(PanCheck(0, 0), 1);
    EXPECT_EQ(Sent(), (Lines{"display pan set 0x40000000 center=14.050000",
                             "display pan set 0x40000000 bandwidth=0.100000"}));
    EXPECT_DOUBLE_EQ(slicetbl[0].pan_low, 14.0);
    EXPECT_DOUBLE_EQ(f6kpantbl[0].high, 14.1);
    EXPECT_EQ(f6kpantbl[0].band, 20);
    // The first check sets the configured pans up a little later.
    EXPECT_EQ(g_monpanpending, 1);
    slicetbl[0].RF_frequency = 14.07;
    EXPECT_EQ(PanCheck(0, 0), 1);
    EXPECT_TRUE(Sent().empty());
    // Outside every segment: not held, and the pan forgets its segment.
    slicetbl[0].RF_frequency = 18.1;
    EXPECT_EQ(PanCheck(0, 0), 0);
    EXPECT_EQ(slicetbl[0].pan_low, 0);
    EXPECT_EQ(f6kpantbl[0].low, 0);
}

TEST_F(FlexPans, NearTheEdgeTheSegmentIsCentredAgain) {
    Preset(14.0, 14.1);
    OnPan(0, 0, 14.05);
    PanCheck(0, 1);
    Sent();
    slicetbl[0].RF_frequency = 14.091;  // 9 kHz from the edge of a 100 kHz segment
    EXPECT_EQ(PanCheck(0, 0), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(PanCheck(0, 1), 1);
    EXPECT_EQ(Sent().size(), 2u);
    slicetbl[0].RF_frequency = 14.009;  // 9 kHz from the lower edge
    EXPECT_EQ(PanCheck(0, 0), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(PanCheck(0, 1), 1);
    EXPECT_EQ(Sent(), (Lines{"display pan set 0x40000000 center=14.050000",
                             "display pan set 0x40000000 bandwidth=0.100000"}));
    // Exactly a fifth of the half-width from an edge (10 kHz of a 100 kHz segment) is not yet near it.
    Preset(1.9, 2.0);
    slicetbl[0].RF_frequency = 1.95;
    EXPECT_EQ(PanCheck(0, 1), 1);
    EXPECT_EQ(Sent().size(), 2u);
    for (double f : {1.91, 1.99}) {
        SCOPED_TRACE(f);
        slicetbl[0].RF_frequency = f;
        EXPECT_EQ(PanCheck(0, 1), 1);
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(FlexPans, TwoPansPerBandPutTheOtherSegmentOnAnotherPan) {
    g_twopansperband = 1;
    Preset(14.0, 14.1);
    Preset(14.1, 14.35);
    OnPan(0, 2, 14.2);
    EXPECT_EQ(PanCheck(0, 0), 1);
    EXPECT_EQ(
        Sent(),
        (Lines{"display pan set 0x40000002 center=14.225000", "display pan set 0x40000002 bandwidth=0.250000",
               "radio set band_persistence_enabled=0", "display pan set 0x40000000 center=14.050000",
               "display pan set 0x40000000 bandwidth=0.100000"}));
    EXPECT_DOUBLE_EQ(f6kpantbl[0].low, 14.0);
}

TEST_F(FlexPans, ATuneInsideASegmentLeavesThePanToPanCheck) {
    g_f6kpanranges = 1;
    g_f6kfreqrcvd = 1;
    Preset(14.0, 14.1);
    OnPan(0, 0, 14.0);
    radio_freq = 14.05;
    SetF6000Freq(0, "FA00014050000;", 14);
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "slice tune 0 14.050000 autopan=0");
    radio_freq = 18.1;
    SetF6000Freq(0, "FA00018100000;", 14);
    EXPECT_EQ(Sent().back(), "slice tune 0 18.100000 autopan=1");
}

TEST_F(FlexPans, ConfiguredPansAndTheMissingBand) {
    Preset(7.0, 7.1);
    Preset(21.0, 21.2);
    g_panstartfreq[2] = 21.0;  // "PAN2": pan 1
    SetMonitorPans();
    EXPECT_EQ(Sent(),
              (Lines{"radio set band_persistence_enabled=0", "display pan set 0x40000001 center=21.100000",
                     "display pan set 0x40000001 bandwidth=0.200000"}));
    EXPECT_EQ(f6kpantbl[1].band, 15);
    ChangetoMissing(40, 3);
    EXPECT_EQ(Sent(),
              (Lines{"radio set band_persistence_enabled=0", "display pan set 0x40000003 center=7.050000",
                     "display pan set 0x40000003 bandwidth=0.100000"}));
    ChangetoMissing(12, 3);
    ChangetoMissing(40, 9);
    EXPECT_TRUE(Sent().empty());
}

// Resetting the pans while VFO A has no slice asks the radio for one on VFO A's frequency and mode, on no
// particular pan; with its slice in use nothing is asked for.
TEST_F(FlexPans, ResettingThePansWithoutAVfoASliceAsksForOne) {
    radio_freq = 7.0305;
    g_mode = MODE_CW;
    slicetbl[0].in_use = 0;  // the radio removed it
    SetMonitorPans();
    EXPECT_EQ(Sent(), (Lines{"slice create mode=CW freq=7.030500"}));
    slicetbl[0].in_use = 1;
    SetMonitorPans();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FlexPans, TwoStationMonitorPansKeepTheBandsThatStayWanted) {
    g_wrtc = 1;
    for (double low : {3.5, 7.0, 14.0, 21.0, 28.0}) Preset(low, low + 0.1);
    OnPan(0, 0, 14.05);
    g_partnerbandnumber = 40;
    MonitorPartnerBands(0);
    EXPECT_EQ(g_wrtcmyband, 20);
    EXPECT_DOUBLE_EQ(f6kpantbl[1].low, 3.5);
    EXPECT_DOUBLE_EQ(f6kpantbl[2].low, 21.0);
    EXPECT_DOUBLE_EQ(f6kpantbl[3].low, 28.0);
    Sent();
    // The partner moves to 15 m: only the pan that showed 15 m changes, to 40 m.
    g_partnerbandnumber = 15;
    MonitorPartnerBands(0);
    EXPECT_DOUBLE_EQ(f6kpantbl[1].low, 3.5);
    EXPECT_DOUBLE_EQ(f6kpantbl[2].low, 7.0);
    EXPECT_DOUBLE_EQ(f6kpantbl[3].low, 28.0);
    EXPECT_EQ(Sent(),
              (Lines{"radio set band_persistence_enabled=0", "display pan set 0x40000002 center=7.050000",
                     "display pan set 0x40000002 bandwidth=0.100000"}));
}

// A slice exactly on the edge of a contest band's range (3.4-4.1, 6.9-7.4, 13.9-14.5, 20.9-21.6, 27.9-30
// MHz, edges excluded) is on no contest band: the monitor pans stay where they are.
TEST_F(FlexPans, ASliceOnABandRangesEdgeMovesNoMonitorPan) {
    g_wrtc = 1;
    for (double low : {3.5, 7.0, 14.0, 21.0, 28.0}) Preset(low, low + 0.1);
    g_partnerbandnumber = 10;
    for (double f : {3.4, 4.1, 6.9, 7.4, 13.9, 14.5, 20.9, 21.6, 27.9, 30.0}) {
        SCOPED_TRACE(f);
        g_wrtcmyband = 0;
        OnPan(0, 0, f);
        MonitorPartnerBands(0);
        EXPECT_EQ(g_wrtcmyband, 0);
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(FlexPans, DisplayCommandsAndPreampScale) {
    g_f6kmodel = 6600;
    SetF6000Preamp("0x40000000", 2);
    g_f6kmodel = 6500;
    SetF6000Preamp("0x40000000", 2);
    SetF6000Preamp("", 2);
    SetF6000Preamp("0x40000000", 2147483647);  // a hand-edited preamp setting
    EXPECT_EQ(Sent(),
              (Lines{"display pan set 0x40000000 rfgain=16.0", "display pan set 0x40000000 rfgain=20.0",
                     "display pan set 0x40000000 rfgain=21474836470.0"}));
    g_f6kpanaverage = 50, g_f6kpanfps = 24, g_f6kpangain = 24, g_f6kpanrate = 80;
    SetF6000AllPanDisplays();
    const auto all = Sent();
    ASSERT_EQ(all.size(), 32u);
    EXPECT_EQ(all[0], "display pan set 0x40000000 average=50.0");
    EXPECT_EQ(all[3], "display panafall set 0x40000000 line_duration=80.0");
    EXPECT_EQ(all[31], "display panafall set 0x40000007 line_duration=80.0");
    BandZoom();
    BandZoom();
    SegmentZoom();
    EXPECT_EQ(Sent(),
              (Lines{"display pan set 0x40000000 band_zoom=1", "display pan set 0x40000000 band_zoom=0",
                     "display pan set 0x40000000 segment_zoom=1"}));
    g_f6kmodel = 6700;
    EXPECT_EQ(SetF6000PanAnt("0x40000001", 5), g_flexseq);
    EXPECT_EQ(Sent(), (Lines{"display pan set 0x40000001 rxant=RX_B"}));
    EXPECT_EQ(SetF6000PanAnt("0x40000001", 0), 0);
}

}  // namespace
