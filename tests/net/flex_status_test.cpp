// Status and reply lines of the Flex radio that set the program's AGC, RF gain, antennas, preamplifier
// and transmit filter, and the replies that tell the program its power or antenna was refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "net/flex.h"
#include "net/flex_meter.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "platform/dialog.h"
#include "platform/strprintf.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/flex_commands_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class FlexStatus : public FlexCommandsTest {
  protected:
    void SetUp() override {
        FlexCommandsTest::SetUp();
        g_dspversion = 3400;
        myclient_handle = "0x1A2B3C4D";
        g_rememberband = 1;
        platform::ClearMessageBoxLog();
    }
    static void Line(const std::string& l) { ParseFlex(l.c_str(), static_cast<int>(l.size()) + 1); }
};

TEST_F(FlexStatus, AgcModeAndLevelFollowTheRadioOutsideTheHold) {
    g_agcmode = '2';
    g_agcmodeb = '2';
    Line("S0x1|slice 1 agc_mode=slow agc_threshold=50");
    EXPECT_EQ(slicetbl[1].agc_mode, '1');
    EXPECT_EQ(g_agcmodeb, '1');
    EXPECT_EQ(g_rfgainb, 127 - 63);
    Line("S0x1|slice 0 agc_threshold=100");
    EXPECT_EQ(g_rfgain, 0);
    // The radio's echo of the program's own RF-gain command is not taken.
    g_flexrfgainhold = 1;
    Line("S0x1|slice 0 agc_threshold=20");
    EXPECT_EQ(g_rfgain, 0);
    // With AGC off the off level counts, not the threshold.
    g_flexrfgainhold = 0;
    g_flexagchold = 1;
    g_agcmode = '0';
    Line("S0x1|slice 0 agc_mode=fast agc_threshold=20 agc_off_level=0");
    EXPECT_EQ(g_rfgain, 127);
    EXPECT_EQ(slicetbl[0].agc_mode, 0);  // the AGC hold keeps the mode as it was
}

TEST_F(FlexStatus, VfoAsAntennasFollowTheRadio) {
    struct Case {
        const char* rx;
        int rxant;
    };
    for (const Case& c :
         {Case{"ANT2", 2}, Case{"RX_A", 3}, Case{"XVTA", 4}, Case{"RX_B", 5}, Case{"XVTB", 6}}) {
        Line(std::string("S0x1|slice 0 rxant=") + c.rx + " txant=XVTB");
        EXPECT_EQ(g_rxant, c.rxant) << c.rx;
    }
    EXPECT_EQ(g_txant, 4);
    // Another VFO's antennas are not the panel's.
    Line("S0x1|slice 1 rxant=ANT1 txant=ANT1");
    EXPECT_EQ(g_rxant, 6);
    EXPECT_EQ(g_txant, 4);
}

TEST_F(FlexStatus, SixtyMetreTransmitFilterIsCutTo2900) {
    g_ssblowcutflex = 150;
    Line("S0x1|transmit freq=5.357000 lo=100 hi=3000");
    EXPECT_EQ(Sent(), (Lines{"transmit set filter_low=150 filter_high=2900   "}));
    EXPECT_EQ(g_lasttxhigh, 2900);
    Line("S0x1|transmit freq=5.600000 lo=100 hi=3000");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_lasttxhigh, 3000);
}

// The transmit filter the radio reports: cut to 2900 Hz inside 5.0-5.6 MHz; elsewhere, with the override
// on, set back to the program's SSB edges unless the mode is a data mode labelled FT8 or FT4.
TEST_F(FlexStatus, TransmitFilterCutAndOverride) {
    g_ssblowcutflex = 150;
    g_ssbhighcutflex = 3100;
    const std::string cut2900 = "transmit set filter_low=150 filter_high=2900   ";
    const std::string back = "transmit set filter_low=150 filter_high=3100   ";
    const struct {
        const char* name;
        const char* freq;
        int hi, override_;
        char mode;
        const char *label1, *label2;
        Lines sent;
    } cases[] = {
        {"60 m 2901", "5.357000", 2901, 0, '1', "FT8 ", "RTTY", {cut2900}},
        {"60 m 2900", "5.357000", 2900, 1, '1', "FT8 ", "RTTY", {}},
        {"5.0 is outside", "5.000000", 3000, 0, '1', "FT8 ", "RTTY", {}},
        {"5.0 override", "5.000000", 3000, 1, '1', "FT8 ", "RTTY", {back}},
        {"5.6 override", "5.600000", 3000, 1, '1', "FT8 ", "RTTY", {back}},
        {"20 m no override", "14.200000", 3000, 0, '1', "FT8 ", "RTTY", {}},
        {"20 m override", "14.200000", 3000, 1, '1', "FT8 ", "RTTY", {back}},
        {"20 m at the high cut", "14.200000", 3100, 1, '1', "FT8 ", "RTTY", {}},
        {"FT8 with the default label", "14.074000", 3000, 1, '5', "FT8 ", "RTTY", {}},
        {"FT4", "14.080000", 3000, 1, '5', "FT4", "RTTY", {}},
        {"second set FT8", "14.074000", 3000, 1, '8', "RTTY", "FT8", {}},
        {"RTTY", "14.080000", 3000, 1, '5', "RTTY", "FT8", {back}},
        {"second set RTTY", "14.080000", 3000, 1, '8', "FT8", "RTTY", {back}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_allowtxbwoverride = c.override_;
        g_mode = c.mode;
        g_rttylabel = c.label1;
        g_rttylabel2 = c.label2;
        Sent();
        Line(strprintf("S0x1|transmit freq=%s lo=100 hi=%d", c.freq, c.hi));
        EXPECT_EQ(Sent(), c.sent);
    }
}

// The transmit filter set for the mode: the whole 100-4000 Hz for a data mode labelled FT8 or FT4 (the
// shipped label "FT8 " included), the SSB edges with the override, 2900 Hz on 60 m.
TEST_F(FlexStatus, TransmitFilterForTheMode) {
    g_ssblowcutflex = 150;
    g_ssbhighcutflex = 3100;
    g_allowtxbwoverride = 1;
    const struct {
        double freq;
        char mode;
        const char* label;
        const char* sent;
    } cases[] = {
        {14.074, '5', "FT8 ", "transmit set filter_low=100 filter_high=4000   "},
        {14.080, '5', "FT4", "transmit set filter_low=100 filter_high=4000   "},
        {14.080, '5', "RTTY", "transmit set filter_low=150 filter_high=3100   "},
        {14.200, '1', "FT8 ", "transmit set filter_low=150 filter_high=3100   "},
        {5.357, '5', "FT8 ", "transmit set filter_low=150 filter_high=2900   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        radio_freq = c.freq;
        g_mode = c.mode;
        g_rttylabel = c.label;
        Sent();
        SetF6000TxFilterForMode();
        EXPECT_EQ(Sent(), (Lines{c.sent}));
    }
}

TEST_F(FlexStatus, PreampFromTheRfGainOfVfoAsLineByModel) {
    g_f6kmodel = 6600;
    Line("S0x1|slice 0 rfgain=16");
    EXPECT_EQ(m_PreAmpState, 2);
    g_f6kmodel = 6500;
    Line("S0x1|slice 0 rfgain=16");
    EXPECT_EQ(m_PreAmpState, 1);
    // VFO A's pan line counts; another pan's does not.
    Line("S0x1|display pan 0x40000000 rfgain=30");
    EXPECT_EQ(m_PreAmpState, 3);
    Line("S0x1|display pan 0x40000005 rfgain=0");
    EXPECT_EQ(m_PreAmpState, 3);
}

TEST_F(FlexStatus, ARefusedPowerShowsTheConflictOncePerRunWhenPowerIsForced) {
    g_f6kalwaysforcepower = 1;
    // A reply naming a free slot's marker is nobody's, and a refused command 001 was no power command.
    Line("R0|50000043|");
    Line("R10000|50000043|");
    Line("R001|50000043|");
    EXPECT_TRUE(platform::MessageBoxLog().empty());
    SetF6000Power(80);
    const int first = g_flexseq;
    SetF6000Power(90);
    const int second = g_flexseq;
    Line(strprintf("R%d|50000043|", first));
    EXPECT_EQ(platform::MessageBoxLog().size(), 1u) << "the first refusal shows the box";
    Line(strprintf("R%d|50000043|", second));
    const auto& boxes = platform::MessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Conflict Max Power");
    EXPECT_EQ(boxes[0].text.rfind("                      Flex Max Power is preventing Talvane", 0), 0u);
    // The slot is used up: the same reply again changes nothing.
    EXPECT_EQ(g_f6kpowerseq[1], 10000);
}

TEST_F(FlexStatus, ARefusedReceiveAntennaOfTheRxInputsIsAskedForAgain) {
    g_rxant = 3;
    SetF6000RxAntM();
    Sent();
    Line(strprintf("R%d|5000002D|", g_rxantseq));
    EXPECT_EQ(Sent(), (Lines{"slice set 0 rxant=RX_A"}));
    // A success consumes the slot: a later failure with that number changes nothing.
    const int again = g_rxantseq;
    Line(strprintf("R%d|0|", again));
    EXPECT_EQ(g_rxantseq, 10000);
    Line(strprintf("R%d|5000002D|", again));
    EXPECT_TRUE(Sent().empty());
}

// With "RXB NOT A" a refused antenna command of monitor pan 0-2 forgets the antennas of pans 0-2, so that
// the next check sends them again; a setting of 2, a success or the setting off leaves them.
TEST_F(FlexStatus, ARefusedMonitorPanAntennaIsForgottenWithRxbNotA) {
    struct Case {
        int rxbnota;
        const char* rc;
        bool forgotten;
        bool consumed;
    };
    const Case cases[] = {{1, "50000016", true, true},
                          {2, "50000016", false, true},
                          {1, "0", false, true},
                          {0, "50000016", false, false}};
    for (const Case& c : cases) {
        for (int j = 0; j < 3; ++j) f6kpantbl[j].rxant = 5;
        g_monpanantseq[0] = 11;
        g_monpanantseq[1] = 12;
        g_monpanantseq[2] = 13;
        g_rxbnota = c.rxbnota;
        Line(std::string("R12|") + c.rc + "|");
        for (int j = 0; j < 3; ++j) EXPECT_EQ(f6kpantbl[j].rxant, c.forgotten ? 0 : 5) << c.rxbnota << c.rc;
        EXPECT_EQ(g_monpanantseq[1], c.consumed ? 10000 : 12) << c.rxbnota << c.rc;
        EXPECT_EQ(g_monpanantseq[0], 11);
    }
}

TEST_F(FlexStatus, ASpotIndexFromTheReplyIsTraced) {
    AddF6000Spot("W1AW", "14.025");
    Line(strprintf("R%d|0|7", g_flexseq));
    const std::string trace = dir.read("comms.txt");
    EXPECT_NE(trace.find("possible spot index 7, decindex 1"), std::string::npos);
    EXPECT_NE(trace.find("added spot index 7, slot 0"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(FlexStatus, TheRadiosReceiveEqualiserIsRead) {
    for (int& v : g_f6krxeq) v = -100;
    Line("S0x1|eq rxsc mode=1 63Hz=3 125Hz=-2 500Hz=7 8000Hz=10");
    EXPECT_EQ(g_f6krxeq[0], 3);
    EXPECT_EQ(g_f6krxeq[1], -2);
    EXPECT_EQ(g_f6krxeq[2], -100);  // absent keys keep their value
    EXPECT_EQ(g_f6krxeq[3], 7);
    EXPECT_EQ(g_f6krxeq[7], 10);
}

}  // namespace

namespace {

TEST_F(FlexStatus, FirstFrequencyReportClearsTheTransverterOffsetAndDaxFollows) {
    slicetbl[0].vexaassign = 0;
    g_xvapplied = 116.0;
    g_f6kfreqrcvd = 0;
    Line("S0x1|slice 0 RF_frequency=28.100000 txant=XVTA dax=2");
    EXPECT_EQ(g_xvapplied, 116.0);  // transmitting through a transverter port
    EXPECT_EQ(g_dax, 2);
    g_f6kfreqrcvd = 0;
    Line("S0x1|slice 0 RF_frequency=14.100000 txant=ANT1 dax=x");
    EXPECT_EQ(g_xvapplied, 0.0);
    EXPECT_EQ(g_dax, 2);
}

TEST_F(FlexStatus, RelayedSMeterReadings) {
    const unsigned char a[8] = {0x10, 0x27, 0, 0, 0x20, 0x4E, 0, 0};  // 10000 and peak 20000
    SetRemoteSMeter(a, 8, 0);
    EXPECT_EQ(g_smeter, 10000);
    EXPECT_EQ(g_smeterpeak, 20000);
    SetRemoteSMeter(a, 7, 0);  // too short
    g_transmitting = 1;
    const unsigned char b[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    SetRemoteSMeter(b, 8, 0);
    EXPECT_EQ(g_smeter, 10000);
    SetRemoteSMeter(b, 4, 1);
    EXPECT_EQ(g_smeterb, 1);
}

}  // namespace

namespace {

TEST_F(FlexStatus, TheRadiosPowerIsTakenUnlessTheProgramForcesItsOwn) {
    g_txenable = 1;
    g_current_band = 4;
    Line("S0x1|transmit freq=14.100000 rfpower=40 tunepower=10");
    EXPECT_EQ(g_power, 40 * 255 / 100);
    EXPECT_EQ(g_bandpower[4], 40 * 255 / 100);
    // Forced: a reading 2 or more off the last taken one (40) gets the program's power sent back; a step of 1
    // is let be.
    g_f6kalwaysforcepower = 1;
    g_power = 200;
    struct Case {
        int reading;
        bool forced;
    };
    for (const Case& c : {Case{41, false}, Case{39, false}, Case{42, true}, Case{38, true}, Case{60, true}}) {
        const size_t before = dir.read("comms.txt").size();
        Line(strprintf("S0x1|transmit rfpower=%d", c.reading));
        const bool traced = dir.read("comms.txt").find("force power 1", before) != std::string::npos;
        EXPECT_EQ(traced, c.forced) << c.reading;
        EXPECT_EQ(g_power, 200) << c.reading;
    }
    // Without "TX ENABLE" the radio's power is not taken.
    g_f6kalwaysforcepower = 0;
    g_txenable = 0;
    Line("S0x1|transmit rfpower=10");
    EXPECT_EQ(g_power, 200);
}

}  // namespace
