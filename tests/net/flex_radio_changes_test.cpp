// Changes made at the Flex radio and reported in its status lines, in the whole program set to a Flex: split
// moved by the radio's transmit slice (interlock outputs, band power, listeners), a new slice on another
// pan taking over VFO A, the automatic transmit slice, the band memory following the radio, the monitor
// pans' antennas, the CW characters the radio reports sent, and the partner station's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "net/flex.h"
#include "net/flex_window_fixture.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/panel_fixture.h"
#include "widgets/bistate_button.h"

namespace {

class FlexRadioChanges : public FlexWindowTest {
  protected:
    void SetUp() override {
        FlexWindowTest::SetUp();
        OpenOwnSlices();
        radio_freq = 14.074;
        OPP_radio_freq = 7.150;
        g_current_band = DetermineBand(14.074);
        Fresh();
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    static bool HasPrefix(const std::vector<std::string>& v, const std::string& p) {
        return std::any_of(v.begin(), v.end(), [&](const std::string& s) { return s.rfind(p, 0) == 0; });
    }
    static int SplitLit() {
        CBiStateButton* b = g_swlpanel ? g_swlpanel->Button(122) : nullptr;
        return b ? b->GetBiState() : -1;
    }
};

TEST_F(FlexRadioChanges, TransmitOnVfoBSliceTurnsSplitOnWithItsBandPowerAndBackOff) {
    const int bandA = g_current_band;
    const int bandB = DetermineBand(7.150);
    ASSERT_NE(bandA, bandB);
    g_rememberband = 1;
    g_bandpower[bandA] = 200;
    g_bandpower[bandB] = 100;
    g_power = 200;
    g_f6ktxloop = 1;
    g_f6ktxloopb = 2;

    Line("S0x1A2B3C4D|slice 1 tx=1");
    EXPECT_EQ(g_split, 1);
    EXPECT_EQ(SplitLit(), 1);
    EXPECT_EQ(g_power, 100) << "VFO B's band power applies while it transmits";
    EXPECT_EQ(Count("force power to vfob power"), 1);
    EXPECT_EQ(Count("FreqChangedFanout"), 1);
    auto sent = Fresh();
    // Split on: output B enabled, output A disabled; the power goes to the power builder.
    EXPECT_TRUE(Has(sent, "interlock tx2_enabled=1"));
    EXPECT_TRUE(Has(sent, "interlock tx1_enabled=0"));
    EXPECT_EQ(CountPrefix("k3power 0, g_k2 75, power 100"), 1);

    // The radio's echo of the forced power within the hold does not undo it.
    g_txenable = 1;
    Line("S0x1A2B3C4D|transmit rfpower=78");
    EXPECT_EQ(g_power, 100);

    Line("S0x1A2B3C4D|slice 1 tx=0");
    EXPECT_EQ(g_split, 0);
    EXPECT_EQ(SplitLit(), 0);
    EXPECT_EQ(g_power, 200) << "VFO A's band power returns";
    EXPECT_EQ(Count("f6000tx 4"), 1);
    EXPECT_EQ(Count("force power to vfoa power"), 1);
    EXPECT_EQ(Count("FreqChangedFanout"), 2);
    EXPECT_EQ(CountPrefix("k3power 0, g_k2 75, power 200"), 1);
    sent = Fresh();
    EXPECT_TRUE(Has(sent, "interlock tx2_enabled=0"));
    EXPECT_TRUE(Has(sent, "interlock tx1_enabled=1"));
}

// The two transmit-output settings as the settings file gives them: with split on output B is enabled and
// output A (when set) disabled, and the reverse with split off. Any output number may be either one.
struct LoopOutputs {
    int a, b;
};

class FlexSplitOutputs : public FlexWindowTest, public ::testing::WithParamInterface<LoopOutputs> {};

TEST_P(FlexSplitOutputs, FollowTheRadiosTransmitSlice) {
    const LoopOutputs o = GetParam();
    OpenOwnSlices(strprintf("F6K TXLOOP=%d\nF6K TXLOOPB=%d\n", o.a, o.b));
    Fresh();
    auto told = [](int output, int on) { return strprintf("interlock tx%d_enabled=%d", output, on); };
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    Line("S0x1A2B3C4D|slice 1 tx=1");
    auto sent = Fresh();
    EXPECT_TRUE(has(sent, told(o.b, 1)));
    if (o.a != 0) {
        EXPECT_TRUE(has(sent, told(o.a, 0)));
    }
    Line("S0x1A2B3C4D|slice 1 tx=0");
    sent = Fresh();
    EXPECT_TRUE(has(sent, told(o.b, 0)));
    if (o.a != 0) {
        EXPECT_TRUE(has(sent, told(o.a, 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FlexSplitOutputs, ::testing::Values(LoopOutputs{2, 1}, LoopOutputs{0, 1}),
                         [](const auto& row) { return strprintf("A%dB%d", row.param.a, row.param.b); });

TEST_F(FlexRadioChanges, SplitOnTheSameBandKeepsThePower) {
    slicetbl[1].RF_frequency = 14.080;
    OPP_radio_freq = 14.080;
    g_rememberband = 1;
    g_bandpower[g_current_band] = 150;
    g_power = 180;
    Line("S0x1A2B3C4D|slice 1 tx=1");
    EXPECT_EQ(g_split, 1);
    EXPECT_EQ(g_power, 180);
    EXPECT_EQ(Count("force power to vfob power"), 0);
    // "IGNORE SPLIT" leaves a transmit report on VFO B alone.
    Line("S0x1A2B3C4D|slice 1 tx=0");
    g_ignoresplit = 1;
    Line("S0x1A2B3C4D|slice 1 tx=1");
    EXPECT_EQ(g_split, 0);
}

TEST_F(FlexRadioChanges, PanelSplitDrivesTheInterlockOutputsAndListeners) {
    g_rememberband = 1;
    g_f6ktxloop = 1;
    g_f6ktxloopb = 2;
    g_lastsplit = 0;
    SetF6000Split(1);
    auto sent = Fresh();
    EXPECT_TRUE(Has(sent, "interlock tx2_enabled=1"));
    EXPECT_TRUE(Has(sent, "interlock tx1_enabled=0"));
    SetF6000Split(0);
    sent = Fresh();
    EXPECT_TRUE(Has(sent, "interlock tx2_enabled=0"));
    EXPECT_TRUE(Has(sent, "interlock tx1_enabled=1"));
    EXPECT_EQ(Count("FreqChangedFanout"), 1) << "the listeners hear of split going off";
}

// Split switched on at the panel outside dual receive, VFO B's slice on VFO A's pan: 300 ms later VFO B's
// slice (slice 1) is muted.
TEST_F(FlexRadioChanges, SplitOnAtThePanelMutesVfoBsSliceAfterThreeHundredMilliseconds) {
    Line("S0x1A2B3C4D|slice 1 pan=0x40000000");  // VFO B's slice on VFO A's pan
    ASSERT_STREQ(slicetbl[1].panid, slicetbl[0].panid);
    ASSERT_EQ(SplitLit(), 0);
    paneltest::Click(g_swlpanel, 122);
    // The split reaches the radio as VFO B's slice made the transmitter.
    const std::string mute = "audio client 0 slice 1 mute 1";
    bool split = false;
    for (int ms = 0; ms < 1000 && !split; ms += 10) {
        advance(10);
        const auto sent = Fresh();
        split = Has(sent, "slice set 1 tx=1");
        ASSERT_FALSE(Has(sent, mute));
    }
    ASSERT_TRUE(split);
    EXPECT_EQ(SplitLit(), 1);
    EXPECT_FALSE(Has(Fresh(), mute));
    advance(280);
    EXPECT_FALSE(Has(Fresh(), mute)) << "not yet";
    advance(30);
    EXPECT_TRUE(Has(Fresh(), mute));
}

TEST_F(FlexRadioChanges, NewSliceOnAnotherPanBecomesVfoA) {
    g_newslicetoa = 1;
    g_volume = 63;
    Line("S0x1A2B3C4D|slice 1 pan=0x40000003 RF_frequency=21.250000 mode=CW tx=0");
    const auto sent = Fresh();
    EXPECT_TRUE(Has(sent, "slice remove 1"));
    EXPECT_TRUE(Has(sent, "slice remove 0"));
    EXPECT_STREQ(slicetbl[0].panid, "0x40000003");
    EXPECT_EQ(slicetbl[1].in_use, 0);
    // VFO A is made anew on the new pan at the reported frequency, with its audio and transmit.
    EXPECT_TRUE(HasPrefix(sent, "slice create mode="));
    const auto create = std::find_if(sent.begin(), sent.end(),
                                     [](const std::string& s) { return s.rfind("slice create", 0) == 0; });
    ASSERT_NE(create, sent.end());
    EXPECT_NE(create->find("freq=21.250000 pan=0x40000003"), std::string::npos) << *create;
    EXPECT_TRUE(Has(sent, "audio client 0 slice 0 gain 100"));
    EXPECT_NEAR(slicetbl[0].RF_frequency, 21.25, 1e-9);
    EXPECT_EQ(Count("slice 1 no longer exists"), 0);

    // The same pan as VFO A's: nothing is removed.
    Line("S0x1A2B3C4D|slice 1 pan=0x40000003 in_use=1");
    EXPECT_FALSE(HasPrefix(Fresh(), "slice remove"));
}

TEST_F(FlexRadioChanges, TransmitMovedAtTheRadioSwapsTheSlicesWithAutoTxSlice) {
    g_flexautotx = 1;
    slicetbl[1].index_letter = 1;
    Line("S0x1A2B3C4D|slice 1 tx=1");
    EXPECT_EQ(GetSliceForVfo(0), 1);
    EXPECT_EQ(GetSliceForVfo(1), 0);
    EXPECT_EQ(g_split, 0) << "no split: VFO A moved to the transmitting slice";
    EXPECT_EQ(Count("F6000SwapVfo"), 1);
    CWnd* label = g_swlpanel->GetDlgItem(5123);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetWindowTextString().substr(0, 5), "VFOA=");
}

// A radio that reports no index letters (before version 3000): the transmitting slice is named by its number.
TEST_F(FlexRadioChanges, AutoTxSliceOnARadioWithoutIndexLettersNamesTheSliceByNumber) {
    g_dspversion = 2000;
    g_flexautotx = 1;
    ASSERT_EQ(slicetbl[1].index_letter, -1);
    Line("S0x1A2B3C4D|slice 1 tx=1");
    EXPECT_EQ(Count("F6000SwapVfo"), 1);
    EXPECT_EQ(GetSliceForVfo(0), 1);
    EXPECT_EQ(GetSliceForVfo(1), 0);
    EXPECT_EQ(Label(5123), "VFOA=B");
}

// VFO A's mode from the radio: the panel follows it except during a tune carrier, and the transmit filter
// is set for the mode either way; VFO B's mode does neither.
TEST_F(FlexRadioChanges, VfoAsModeMovesThePanelOutsideATuneCarrierAndSetsTheTransmitFilter) {
    g_allowtxbwoverride = 1;
    g_ssblowcutflex = 150;
    g_ssbhighcutflex = 3100;
    g_rememberband = 1;
    const std::string filter = "transmit set filter_low=150 filter_high=3100   ";
    g_txtune = 1;
    Line("S0x1A2B3C4D|slice 0 mode=CW");
    EXPECT_EQ(Count("zzmdbuf fromserver f6000"), 0);
    EXPECT_TRUE(Has(Fresh(), filter));
    g_txtune = 0;
    Line("S0x1A2B3C4D|slice 0 mode=CW");
    EXPECT_EQ(Count("zzmdbuf fromserver f6000"), 1);
    EXPECT_TRUE(Has(Fresh(), filter));
    Line("S0x1A2B3C4D|slice 1 mode=USB");
    EXPECT_FALSE(Has(Fresh(), filter));
    Line("S0x1A2B3C4D|slice 0 mode=OFF");
    EXPECT_FALSE(Has(Fresh(), filter));
}

// A slice moved to another pan at the radio: the pan's segment is forgotten, so that it is set anew.
TEST_F(FlexRadioChanges, ASliceOnAnotherPanForgetsThatPansSegment) {
    g_f6kpanranges = 1;
    g_panpresetcount = 1;
    g_panpresets[0] = FreqRange{21.0, 21.45};
    f6kpantbl[3].low = 7.0;
    f6kpantbl[3].high = 7.3;
    Line("S0x1A2B3C4D|slice 0 pan=0x40000003");
    EXPECT_STREQ(slicetbl[0].panid, "0x40000003");
    EXPECT_EQ(f6kpantbl[3].low, 0.0);
    EXPECT_EQ(f6kpantbl[3].high, 0.0);
    EXPECT_EQ(CountPrefix("PanCheck panid 0x40000003"), 1);
}

// With pan presets and "NEW SLICE TO A", a frequency report of VFO A's slice centres VFO B's pan on its
// segment; a report of VFO B's own slice leaves that pan where it is.
using FlexPanRanges = FlexWindowTest;

TEST_F(FlexPanRanges, VfoAsReportCentresVfoBsPanAndVfoBsOwnReportDoesNot) {
    dir.write("bands.dat", "40M,7.0,7.3\n20M,14.0,14.35\n");
    dir.write("f6kpan.txt", "PAN1,7.0,7.1\nPAN2,7.1,7.3\nPAN3,14.0,14.35\n");
    OpenOwnSlices("NEW SLICE TO A=1\n");
    ASSERT_EQ(g_panpresetcount, 3);
    Fresh();
    Line("S0x1A2B3C4D|slice 0 RF_frequency=14.100000");
    const auto first = Fresh();
    EXPECT_TRUE(std::find(first.begin(), first.end(), "display pan set 0x40000001 center=7.200000") != first.end())
        << "VFO B's pan is centred on 7.1 to 7.3 MHz";
    Line("S0x1A2B3C4D|slice 1 RF_frequency=7.050000");
    for (const auto& c : Fresh())
        EXPECT_EQ(c.rfind("display pan set 0x40000001 center=", 0), std::string::npos) << c;
}

// VFO A's filter edges reach the CAT path as a width, unless a filter change of the program is on its way.
TEST_F(FlexRadioChanges, VfoAsFilterIsFedUnlessTheProgramsOwnChangeIsPending) {
    Line("S0x1A2B3C4D|slice 0 filter_lo=100 filter_hi=2900");
    EXPECT_EQ(Count("fwbuf 2"), 1);
    EXPECT_EQ(g_f6kfiltrcvd, 1);
    g_filterpending = 1;
    Line("S0x1A2B3C4D|slice 0 filter_lo=200 filter_hi=2800");
    EXPECT_EQ(Count("fwbuf 2"), 1);
    EXPECT_EQ(slicetbl[0].filter_lo, 200);
    g_filterpending = 0;
    Line("S0x1A2B3C4D|slice 1 filter_lo=300 filter_hi=2700");
    EXPECT_EQ(Count("fwbuf 2"), 1) << "VFO B's filter is not fed";
    Line("S0x1A2B3C4D|slice 0 filter_lo=300 filter_hi=2700");
    EXPECT_EQ(Count("fwbuf 2"), 2);
}

TEST_F(FlexRadioChanges, BandMemoryFollowsTheRadioWithFlexUpdateBand) {
    g_flexupdateband = 1;
    Line("S0x1A2B3C4D|slice 0 RF_frequency=7.100000");
    EXPECT_EQ(CountPrefix("set_freq tfreq 7.100000"), 1);
    g_flexupdateband = 0;
    Line("S0x1A2B3C4D|slice 0 RF_frequency=7.120000");
    EXPECT_EQ(CountPrefix("set_freq tfreq 7.120000"), 0);
    // VFO B's reports never move the band.
    g_flexupdateband = 1;
    Line("S0x1A2B3C4D|slice 1 RF_frequency=7.130000");
    EXPECT_EQ(CountPrefix("set_freq tfreq 7.130000"), 0);
}

TEST_F(FlexRadioChanges, AnotherSlicesGainChecksTheMonitorPansAndShowsTheirAntenna) {
    g_f6kmodel = 6600;
    g_monpanant = 2;
    ResetPanTable();
    f6kpantbl[3].band = 20;  // a monitor pan without a slice of ours
    Slice(2, -1, 14.2, "USB");
    std::strcpy(slicetbl[2].client_handle, "0x99999999");
    CBiStateButton* button = g_swlpanel->Button(2643);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsWindowVisible());

    Line("S0x1A2B3C4D|slice 2 rfgain=10");
    EXPECT_EQ(Count("CheckMonitorPanAnts"), 1);
    EXPECT_TRUE(Has(Fresh(), "display pan set 0x40000003 rxant=ANT2"));
    EXPECT_TRUE(button->IsWindowVisible());
    EXPECT_EQ(button->GetWindowTextString(), "ANT2");

    // VFO A's gain is the preamplifier, not a monitor pan's concern.
    Line("S0x1A2B3C4D|slice 0 rfgain=16");
    EXPECT_EQ(Count("CheckMonitorPanAnts"), 1);
    // Without a monitor antenna set, another slice's gain is left alone.
    g_monpanant = 0;
    Line("S0x1A2B3C4D|slice 2 rfgain=20");
    EXPECT_EQ(Count("CheckMonitorPanAnts"), 1);
}

// Four monitor pans, the last of them past the three whose antenna replies are watched: every one takes the
// monitor antenna and the preamplifier goes out once; turned off again a second later with nothing else
// changed, the next check sends nothing.
TEST_F(FlexRadioChanges, FourMonitorPansTakeTheMonitorAntennaAndAnUnchangedCheckSendsNothing) {
    g_f6kmodel = 6600;
    g_monpanant = 2;
    ResetPanTable();
    for (int k = 2; k <= 5; ++k) f6kpantbl[k].band = 20;  // monitor pans without a slice of ours
    Slice(7, -1, 14.2, "USB");
    std::strcpy(slicetbl[7].client_handle, "0x99999999");

    Line("S0x1A2B3C4D|slice 7 rfgain=10");
    auto sent = Fresh();
    for (int k = 2; k <= 5; ++k)
        EXPECT_TRUE(Has(sent, strprintf("display pan set 0x4000000%d rxant=ANT2", k))) << k;
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& c) { return c.find(" rfgain=") != std::string::npos; }),
              1);

    g_monpanant = 0;
    g_mainwin->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    Fresh();
    g_mainwin->SendMessage(WM_COMMAND, 2644, 0);
    EXPECT_TRUE(Fresh().empty());
}

class FlexSavedMonitorPreamp : public FlexWindowTest {
  protected:
    void SetUp() override {
        FlexWindowTest::SetUp();
        OpenOwnSlices("F6K MODEL=6600\nMON PREAMP=2\n");
        Fresh();
    }
};

// The monitor preamplifier level saved last time is back after a start: on the panel's button and in what
// the monitor pans get (a 6600 counts 8 per step).
TEST_F(FlexSavedMonitorPreamp, IsShownAndSentAfterAStart) {
    CBiStateButton* button = g_swlpanel->Button(5225);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetWindowTextString(), "MPreAm16");
    g_monpanant = 2;
    ResetPanTable();
    f6kpantbl[2].band = 20;
    g_mainwin->SendMessage(WM_COMMAND, 2644, 0);
    const auto sent = Fresh();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "display pan set 0x40000002 rfgain=16.0"), sent.end());
}

// The operator's step of the level is what the button shows and what the exit saves.
TEST_F(FlexSavedMonitorPreamp, AStepFromTheButtonIsShownAndSaved) {
    CBiStateButton* button = g_swlpanel->Button(5225);
    ASSERT_NE(button, nullptr);
    testsupport::ClickFace(button);  // a step down: 2 -> 1
    EXPECT_EQ(button->GetWindowTextString(), "MPreAm8");
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("MON PREAMP=1\n"), std::string::npos);
}

TEST_F(FlexRadioChanges, ResetPansShowsItsButton) {
    CBiStateButton* button = g_swlpanel->Button(2641);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsWindowVisible());
    SetMonitorPans();
    EXPECT_TRUE(button->IsWindowVisible());
}

TEST_F(FlexRadioChanges, CwSentReportsFreeTheSenderAndRestartIt) {
    struct Step {
        const char* line;
        int pendingBefore;
        int pendingAfter;
    };
    // The first report counts one; later ones the difference; the count wraps from 999 to 1.
    const Step steps[] = {{"S0x1A2B3C4D|cwx sent 5", 3, 2},
                          {"S0x1A2B3C4D|cwx sent 7", 2, 0},
                          {"S0x1A2B3C4D|cwx sent 998", 5, 0},
                          {"S0x1A2B3C4D|cwx sent 1", 4, 2}};
    for (const Step& s : steps) {
        g_k1elpending = s.pendingBefore;
        Line(s.line);
        EXPECT_EQ(g_k1elpending, s.pendingAfter) << s.line;
    }
    EXPECT_EQ(Count("Processing cwx sent count 7, decr 2, lastcount 5"), 1);
    EXPECT_EQ(Count("Processing cwx sent count 1, decr 2, lastcount 998"), 1);

    // Text waiting at the limit goes on 20 ms after the radio made room.
    g_keyerstate = 1;
    g_keying = 0;
    for (char c : std::string("cq ")) CwKeyboardChar(static_cast<unsigned char>(c));
    g_keying = 1;
    g_k1elpending = 5;
    Line("S0x1A2B3C4D|cwx sent 2");
    EXPECT_EQ(g_k1elpending, 4);
    advance(30);
    EXPECT_EQ(Count("calling keyboard 1"), 0) << "still above the limit";
    Line("S0x1A2B3C4D|cwx sent 3");
    advance(30);
    EXPECT_EQ(Count("calling keyboard 1"), 1);
    // After the key-up gap the characters go to the radio's keyer.
    advance(3000);
    EXPECT_TRUE(HasPrefix(Fresh(), "cwx send \"c\""));
}

// The count is the radio's own text: a negative count, or one beyond an int, moves nothing; the next
// report counts from the last good one.
TEST_F(FlexRadioChanges, CwSentCountsOutOfRangeAreIgnored) {
    g_k1elpending = 3;
    Line("S0x1A2B3C4D|cwx sent 5");
    ASSERT_EQ(g_k1elpending, 2);
    const char* hostile[] = {"S0x1A2B3C4D|cwx sent -2147483648", "S0x1A2B3C4D|cwx sent -1",
                             "S0x1A2B3C4D|cwx sent 2147483648", "S0x1A2B3C4D|cwx sent 99999999999",
                             "S0x1A2B3C4D|cwx sent 999999999999999999999999"};
    for (const char* line : hostile) {
        g_k1elpending = 4;
        Line(line);
        EXPECT_EQ(g_k1elpending, 4) << line;
    }
    EXPECT_EQ(Count("cwx sent count out of range ignored"), 5);
    Line("S0x1A2B3C4D|cwx sent 7");
    EXPECT_EQ(g_k1elpending, 2);
    EXPECT_EQ(Count("Processing cwx sent count 7, decr 2, lastcount 5"), 1);
    // The largest count there is: the step from it back to a small one stays a number.
    g_k1elpending = 1;
    Line("S0x1A2B3C4D|cwx sent 2147483647");
    EXPECT_EQ(g_k1elpending, 0);
    Line("S0x1A2B3C4D|cwx sent 1");
    EXPECT_GE(g_k1elpending, 0);
}

TEST_F(FlexRadioChanges, PingTellsThePartnerStation) {
    struct Case {
        int wrtc, partnerband, sixpan;
        const char* trace;
    };
    ResetPanTable();
    f6kpantbl[0].band = 20;
    f6kpantbl[1].band = 40;
    radio_freq = 14.025;
    const Case cases[] = {{1, 0, 0, "to partner freq 14025, length 6"},
                          {0, 1, 0, "to partner freq 14025, length 6"},
                          {0, 0, 1, "to partner pan1 20, pan2 40, pan3 100"}};
    int reports = 0;
    for (const Case& c : cases) {
        g_wrtc = c.wrtc;
        g_partnerband = c.partnerband;
        g_f6k6panso2r = c.sixpan;
        SetF6000Ping();
        EXPECT_GE(Count(c.trace), 1) << c.trace;
        EXPECT_EQ(CountPrefix("sendto partner ip"), ++reports) << c.trace;
    }
    EXPECT_EQ(Count("to partner freq 14025, length 6"), 2);
    EXPECT_EQ(Count("to partner pan1 20, pan2 40, pan3 100"), 1);
    // Without a partner set-up nothing goes out; the ping repeats every second either way.
    g_f6k6panso2r = 0;
    const int pings = Count("SetF6000Ping");
    advance(1000);
    EXPECT_EQ(Count("SetF6000Ping"), pings + 1);
    EXPECT_EQ(CountPrefix("sendto partner ip"), reports);
}

TEST_F(FlexRadioChanges, SpotsGoToTheTciRadioWithTciSpotting) {
    g_tcispotting = 1;
    AddF6000Spot("DL1ABC", "14.025");
    SetF6000SpotClear();
    EXPECT_EQ(CountPrefix("Send to SOCKHUB spot:DL1ABC,"), 1);
    EXPECT_EQ(Count("Send to SOCKHUB spot_clear;"), 1);
    EXPECT_TRUE(Fresh().empty()) << "nothing goes to the Flex";
    // The checks of the spot inbox's text stay in front of every path.
    AddF6000Spot("DL1ABC;x", "14.025");
    EXPECT_EQ(CountPrefix("Send to SOCKHUB spot:"), 1);
}

}  // namespace

namespace {

TEST_F(FlexRadioChanges, SunSdrCwGoesAsTciTextAndEscapeStopsIt) {
    g_sunsdr = 1;
    g_keyerstate = 1;
    g_keying = 0;
    for (char c : std::string("cq ")) CwKeyboardChar(static_cast<unsigned char>(c));
    g_keying = 1;
    g_keyerstate = 2;
    SendKeyboardQueue();
    advance(3000);
    EXPECT_GE(CountPrefix("SetTCICWCHAR "), 3);
    EXPECT_FALSE(HasPrefix(Fresh(), "cwx send")) << "nothing goes to a Flex keyer";
    CwKeyboardChar(27);
    EXPECT_EQ(Count("StopTCICWMacros"), 1);
}

}  // namespace

// A third slice of this program (letter C) is kept in the table from its reports, so that the operator can
// move VFO A to it from the panel's slice menu; another client's slice is not.
TEST_F(FlexRadioChanges, AThirdSliceOfThisProgramCanTakeVfoA) {
    Line(
        "S0x1A2B3C4D|slice 2 client_handle=0x1A2B3C4D index_letter=C in_use=1 RF_frequency=21.300000 "
        "mode=CW pan=0x40000002 filter_lo=100 filter_hi=600");
    Line(
        "S0x55667788|slice 3 client_handle=0x55667788 index_letter=A in_use=1 RF_frequency=3.700000 "
        "mode=LSB pan=0x40000003");
    EXPECT_EQ(slicetbl[2].vexaassign, 2);
    EXPECT_EQ(slicetbl[2].in_use, 1);
    EXPECT_EQ(slicetbl[3].vexaassign, -1);
    EXPECT_EQ(slicetbl[3].in_use, 0);
    // Nothing of slice C reaches VFO A or VFO B meanwhile.
    EXPECT_NEAR(radio_freq, 14.074, 1e-9);
    EXPECT_NEAR(OPP_radio_freq, 7.150, 1e-9);
    Fresh();
    g_swlpanel->OnVfoASliceC();
    EXPECT_EQ(GetSliceForVfo(0), 2);
    EXPECT_NEAR(radio_freq, 21.3, 1e-9);
    EXPECT_EQ(Label(5123), "VFOA=C");
    const auto sent = Fresh();
    EXPECT_TRUE(Has(sent, "slice set 2 tx=1"));
    EXPECT_TRUE(Has(sent, "audio client 0 slice 2 mute 0"));
}

namespace {

// The CW identification on a Flex: the slice goes to CW for the call, and when the radio has reported the
// text sent, the end of the tuning lock puts the slice back in the operator's mode.
TEST_F(FlexWindowTest, CwIdEndPutsTheSliceBackInTheOperatorsMode) {
    OpenOwnSlices("VFO-A MODE=USB\nCALLSIGN=N0CALL\n");
    ASSERT_EQ(g_mode, MODE_USB);
    g_mainwin->SendMessage(WM_COMMAND, 641, 0);  // the CW keyboard sends
    Fresh();
    g_swlpanel->SendMessage(WM_COMMAND, 1513, 0);  // "ID now"
    std::vector<std::string> sent;
    for (int i = 0; i < 200; ++i) {
        advance(50);
        if (i % 4 == 0) Line("S0x1A2B3C4D|cwx sent " + std::to_string(i / 4));
        for (const std::string& c : Fresh()) sent.push_back(c);
    }
    const auto cw = std::find(sent.begin(), sent.end(), "slice set 0 mode=CW");
    ASSERT_NE(cw, sent.end()) << "the call goes out in CW";
    ASSERT_NE(std::find(sent.begin(), sent.end(), "cwx send \"l\" 9"), sent.end());
    EXPECT_NE(std::find(cw, sent.end(), "slice set 0 mode=USB"), sent.end())
        << "and the slice is back in USB";
}

}  // namespace

namespace {

// The radio moving VFO A's slice into another band lights that band's button on the panel.
TEST_F(FlexRadioChanges, VfoAsSliceInAnotherBandLightsThatBandsButton) {
    const struct {
        const char* freq;
        int button;  // "M W" for the medium-wave broadcast band, "15" on the SSB row
    } cases[] = {{"1.030000", 40142}, {"21.300000", 40129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freq);
        Line(std::string("S0x1A2B3C4D|slice 0 RF_frequency=") + c.freq);
        CBiStateButton* b = g_swlpanel->Button(c.button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetBiState(), 1);
    }
}

}  // namespace
