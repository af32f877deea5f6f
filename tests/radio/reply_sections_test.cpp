// The reply sections of the everyday operations, fed as the radio's text through the reply splitter:
// meters, S-meter peak hold, power and mode reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "panel/swl_panel.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "reply_feed.h"
#include "shared/radio_state.h"

namespace {

using namespace modellist;

// Splits the text as one read and runs the sections.
TEST(MeterReply, TransmitMetersByFamilyAndChoice) {
    struct Case {
        const char* name;
        int model, kwmeter;
        const char* reply;
        int swr;
    } cases[] = {
        {"YaesuSwrFullScale", kFt950, 1, "RM6255;", 433}, {"YaesuSwrZero", kFt950, 1, "RM6000;", 100},
        {"YaesuSwrNotChosen", kFt950, 0, "RM6255;", -1},  {"KenwoodSwr", kTs590, 1, "RM10012;", 220},
        {"Ts990Swr", kTs990, 1, "RM20006;", 128},
    };
    for (const auto& c : cases) {
        Radio(c.model);
        g_kwmetersetting = c.kwmeter;
        g_swr = -1;
        Feed(c.reply);
        EXPECT_EQ(g_swr, c.swr) << c.name;
    }
}

TEST(MeterReply, AnExternalWattmeterTakesPrecedence) {
    Radio(kFt950);
    g_kwmetersetting = 1;
    // An LP-100 on its port, with and without the "LP100" variant, and a WaveNode.
    struct Case {
        int wattmeter, lp100, wavenode;
    };
    for (const Case& c : {Case{2, 1, 0}, Case{1, 0, 0}, Case{0, 0, 1}}) {
        g_wattmeter = c.wattmeter;
        g_lp100 = c.lp100;
        g_wavenode = c.wavenode;
        g_swr = -1;
        Feed("RM6255;");
        EXPECT_EQ(g_swr, -1) << c.wattmeter << c.wavenode;
    }
}

TEST(SMeterReply, ScalesToSUnitsWithAFloorOfOne) {
    struct Case {
        int model;
        const char* reply;
        int sunits;
    } cases[] = {
        {kFt950, "SM0156;", 9},     // Yaesu: 156 x 7 / 156 + 2
        {kFt950, "SM0000;", 2},     // Yaesu's zero is S2
        {kTs590, "SM00015;", 10},   // TS-590: x 2 / 3 first
        {kTs990, "SM00043;", 19},   // TS-990: x 19 / 43 (after x 2 / 3: 28 x 19 / 43 = 12)
        {kTs2000, "SM00086;", 51},  // TS-2000
        {kK3, "SM0000;", 1},        // nothing reads as S1
        {kK3, "SM0012;", 12},
    };
    // The TS-990 row: 43 x 2 / 3 = 28, then 28 x 19 / 43 = 12.
    cases[3].sunits = 12;
    for (const auto& c : cases) {
        Radio(c.model);
        Feed(c.reply);
        EXPECT_EQ(g_smeter, c.sunits * 256) << c.reply;
    }
}

// The S-meter scale of each family, main and sub receiver, and "S METER COMP" in sixths of an S unit.
TEST(SMeterReply, EachFamilysScaleMainAndSub) {
    struct Case {
        const char* name;
        int model;
        const char* reply;
        int main;  // S units of VFO A; -1: not a main reading
        int sub;   // S units of VFO B; -1: not a sub reading
    } cases[] = {
        {"Ts890Main", kTs890, "SM0129;", 38, -1},     // 129 x 2 / 3 = 86, x 19 / 43 = 38
        {"K4Main", kK4, "SM0086;", 45, -1},           // 86 x 45 / 86
        {"K3Main", kK3, "SM0015;", 15, -1},           // as read
        {"YaesuSub", kFt9000, "SM1123;", -1, 7},      // 123 x 7 / 156 + 2
        {"YaesuSubZero", kFt9000, "SM1000;", -1, 2},  // the Yaesu's zero is S2
        {"Ts990Sub", kTs990, "SM10062;", -1, 19},     // 62 x 19 / 62, no x 2 / 3 for the sub
        {"K4Sub", kK4, "SM$0086;", -1, 45},           // 86 x 45 / 86
        {"K3DualSub", kK3Dual, "SM$0012;", -1, 12},   // as read
        {"K3DualSubZero", kK3Dual, "SM$0000;", -1, 1},
    };
    g_smetercomp = 0;
    for (const auto& c : cases) {
        Radio(c.model);
        g_radiotx = 0;
        g_smeter = g_smeterb = -1;
        Feed(c.reply);
        if (c.main >= 0) {
            EXPECT_EQ(g_smeter, c.main * 256) << c.name;
        }
        if (c.sub >= 0) {
            EXPECT_EQ(g_smeterb, c.sub * 256) << c.name;
        }
    }
    // Compensation: whole S units of the sixths, both receivers.
    Radio(kK3Dual);
    for (int comp : {5, 6, 13}) {
        g_smetercomp = comp;
        Feed("SM0003;SM$0003;");
        EXPECT_EQ(g_smeter, (3 + comp / 6) * 256) << comp;
        EXPECT_EQ(g_smeterb, (3 + comp / 6) * 256) << comp;
    }
}

TEST(SMeterReply, PeakHoldsForPeakCountReadingsThenFallsByAFifth) {
    Radio(kK3);
    g_peakcount = 20;
    Feed("SM0009;");
    EXPECT_EQ(g_smeterpeak, 9 * 256);
    for (int i = 0; i < 19; ++i) Feed("SM0001;");
    EXPECT_EQ(g_smeterpeak, 9 * 256) << "held for 20 readings";
    EXPECT_EQ(g_smeternow, 256);
    Feed("SM0001;");
    EXPECT_EQ(g_smeterpeak, 9 * 256 * 8 / 10);
    Feed("SM0001;");
    EXPECT_EQ(g_smeterpeak, 9 * 256 * 8 / 10 * 8 / 10);
}

TEST(SMeterReply, NothingWhileTheRadioTransmits) {
    Radio(kTs590);
    Feed("TX0;");
    EXPECT_EQ(g_radiotx, 1);
    const int before = g_smeter;
    Feed("SM00030;");
    EXPECT_EQ(g_smeter, before);
    Feed("RX;");
    EXPECT_EQ(g_radiotx, 0);
    Feed("SM00030;");
    EXPECT_EQ(g_smeter, 20 * 256);
}

TEST(PowerReply, SetsThePowerScaleAndTheShownWatts) {
    struct Case {
        const char* name;
        int model, k3100;
        const char* reply;
        int power;
        const char* text;
    } cases[] = {
        {"Kenwood", kTs480, 0, "PC100;", 255, "100"},
        {"KenwoodHalf", kTs480, 0, "PC050;", 128, "50"},  // 127.5 rounds up
        {"TwoHundredWattYaesuScale", kFt2000D, 0, "PC255;", 255, "200"},
        {"YaesuNearFullIsFull", kFt2000D, 0, "PC251;", 255, "200"},
        {"YaesuWatts", kFt950, 0, "PC050;", 128, "50"},
        {"K3LowPowerInTenths", kK3, 0, "PC0500;", 100, "5"},
        {"K3HundredWatt", kK3, 1, "PC0501;", 100, "50"},
    };
    for (const auto& c : cases) {
        Radio(c.model);
        g_k3100 = c.k3100;
        g_txenable = 1;
        g_tuning = 0;
        Feed(c.reply);
        EXPECT_EQ(g_power, c.power) << c.name;
        EXPECT_EQ(g_powertext, c.text) << c.name;
        EXPECT_EQ(g_pcseen, 1);
    }
}

// The power scale of the K2 on both sides of its knee, the TS-990S's 200 W scale, and the Yaesu 0..255
// scale on both sides of its top step.
TEST(PowerReply, K2KneeTs990AndYaesuTopStep) {
    struct Case {
        const char* name;
        const char* radio;  // the settings file's model lines
        const char* reply;
        int power;
        const char* text;
    } cases[] = {
        {"K2TenInTenths", "K2=1\n", "PC0100;", 120, " 1.0"},
        {"K2ElevenWatts", "K2=1\n", "PC0111;", 129, "11"},   // 7/8 of a step rounds up
        {"K2FifteenWatts", "K2=1\n", "PC0151;", 132, "15"},  // 35/8 steps above the knee
        {"Ts990Full", "KENWOOD=24\n", "PC200;", 255, "200"},
        {"Ts990Half", "KENWOOD=24\n", "PC100;", 128, "100"},
        {"YaesuBelowTopStep", "KENWOOD=17\n", "PC249;", 249, "195"},
        {"YaesuAtTopStep", "KENWOOD=17\n", "PC250;", 255, "200"},
    };
    for (const auto& c : cases) {
        Radio(c.radio);
        g_txenable = 1;
        g_tuning = 0;
        Feed(c.reply);
        EXPECT_EQ(g_power, c.power) << c.name;
        EXPECT_EQ(g_powertext, c.text) << c.name;
    }
}

// With "K3 100" the K3's low range ("0" or "L") is in tenths of a watt on HF (VFO A at the program's
// start frequency of 15 MHz); the high range is in watts.
TEST(PowerReply, K3HundredLowRangeOnHf) {
    struct Case {
        const char* name;
        const char* reply;
        int power;
        const char* text;
    } cases[] = {
        {"RangeDigit", "PC0500;", 10, "5"},
        {"RangeLetter", "PC050L;", 10, "5"},
        {"HighRange", "PC0501;", 100, "50"},
    };
    ASSERT_LT(radio_freq, 54.0);
    Radio(kK3);
    for (const auto& c : cases) {
        g_k3100 = 1;
        g_txenable = 1;
        g_tuning = 0;
        Feed(c.reply);
        EXPECT_EQ(g_power, c.power) << c.name;
        EXPECT_EQ(g_powertext, c.text) << c.name;
    }
}

TEST(PowerReply, K3ShortFormChangesNothing) {
    Radio(kK3);
    g_power = 77;
    Feed("PC050;");
    EXPECT_EQ(g_power, 77);
    EXPECT_EQ(k3power, 0);
}

TEST(ModeReply, K3DifferentModeIsBelievedOnlyAfterFiveAgreeingReports) {
    Radio(kK3);
    g_mode = MODE_USB;
    chcount[4] = 0;
    Feed("MD3;");
    EXPECT_EQ(g_mode, MODE_USB) << "too early: the program's mode goes back";
    EXPECT_EQ(chcount[4], -1);
    for (int i = 0; i < 12; ++i) Feed("MD2;");
    EXPECT_EQ(chcount[4], 10) << "counts agreeing reports up to ten";
    Feed("MD3;");
    EXPECT_EQ(g_mode, MODE_CW);
}

TEST(ModeReply, K3LongRunOfRefusedReportsIsStillRefused) {
    Radio(kK3);
    g_mode = MODE_USB;
    chcount[4] = 0;
    for (int i = 0; i < 300; ++i) Feed("MD3;");
    EXPECT_EQ(g_mode, MODE_USB) << "the count of agreeing reports does not wrap round";
    EXPECT_LT(chcount[4], 0);
}

TEST(ModeReply, K3ReportWhileTuningIsDropped) {
    Radio(kK3);
    g_mode = MODE_USB;
    chcount[4] = 10;
    g_tuning = 1;
    Feed("MD3;");
    EXPECT_EQ(g_mode, MODE_USB);
}

// With the SSB panel shown ("SSB VISIBLE"), a status word in a sideband mode keeps it; a CW status word
// sets it aside.
TEST(ModeReply, StatusWordSidebandKeepsTheSsbPanel) {
    Radio(kTs480);
    g_tuning = 0;
    g_ssbvisible = 1;
    g_ssbforcedoff = 0;
    g_keyerstate = 0;
    g_mode = MODE_LSB;
    auto status = [](char mode) {
        return std::string("IF00014200000") + "00000" + "+0000" + "00" + "0000" + mode + "00" + "0" + "0000;";
    };
    Feed(status('2'));
    EXPECT_EQ(g_mode, MODE_USB);
    EXPECT_EQ(g_ssbforcedoff, 0) << "USB is a sideband mode";
    Feed(status('3'));
    EXPECT_EQ(g_mode, MODE_CW);
    EXPECT_EQ(g_ssbforcedoff, 1);
    g_ssbvisible = 0;
    g_keyerforcedoff = 0;
}

TEST(ModeReply, KenwoodAndYaesuTakeTheReportedMode) {
    Radio(kTs480);
    g_mode = MODE_USB;
    Feed("MD3;");
    EXPECT_EQ(g_mode, MODE_CW);
    Radio(kFt950);
    Feed("MD02;");
    EXPECT_EQ(g_mode, MODE_USB);
    Feed("MD0Z;");
    EXPECT_EQ(g_mode, MODE_USB) << "an unknown code changes nothing";
}

}  // namespace

namespace {

// A VFO A report is shown rounded to the nearest multiple of the tuning step; a step above 100100 Hz counts
// as 100000 Hz; no rounding in manual tuning or with "ROUNDOFF" off. VFO B heeds manual tuning only.
TEST(FrequencyReply, ReportsAreRoundedToTheStepEitherSideOfItsLimit) {
    Radio(modellist::kTs590);
    g_rxvfoa = 1;
    g_tuning = 0;
    g_xvcorr = 0;
    g_flexupdateband = 0;  // shown in the present band: no band recall
    struct Case {
        double step;
        int noround, roundoff;
        const char* reply;
        long long shown;  // Hz
    } cases[] = {{100, 0, 1, "FA00014200010;", 14200000},    {100, 0, 1, "FA00014200050;", 14200100},
                 {100, 0, 1, "FA00014200049;", 14200000},    {100, 1, 1, "FA00014200010;", 14200010},
                 {100, 0, 0, "FA00014200010;", 14200010},    {100100, 0, 1, "FA00014260000;", 14214200},
                 {100101, 0, 1, "FA00014260000;", 14300000}, {200000, 0, 1, "FA00014260000;", 14300000},
                 {1000.9, 0, 1, "FA00014200400;", 14200000}};
    for (const Case& c : cases) {
        g_step = c.step;
        noround = c.noround;
        g_roundoff = c.roundoff;
        radio_freq = 14.1;
        Feed(c.reply);
        EXPECT_EQ(std::llround(radio_freq * 1e6), c.shown) << c.reply << " step " << c.step;
    }
    struct BCase {
        int noround, roundoff;
        long long shown;
    } bcases[] = {{0, 0, 14200000}, {1, 1, 14200010}};
    for (const BCase& c : bcases) {
        g_step = 100;
        noround = c.noround;
        g_roundoff = c.roundoff;
        OPP_radio_freq = 7.0;
        Feed("FB00014200010;");
        EXPECT_EQ(std::llround(OPP_radio_freq * 1e6), c.shown) << "noround " << c.noround;
    }
}

// The sub receiver's frequency moves VFO B only while dual receive is on, without the transverter offset.
TEST(FrequencyReply, SubReceiverFrequencyMovesVfoBInDualReceive) {
    Radio(modellist::kTs2000);
    g_tuning = 0;
    g_xvcorr = 0;
    struct Case {
        int dual;
        const char* reply;
        long long vfob;  // Hz
    } cases[] = {{1, "FC00007100000;", 7100000},
                 {0, "FC00007150000;", 7100000},
                 {1, "FC00003550000;", 3550000},
                 {1, "FC000035600007;", 3560000}};  // digits past the 11-digit field are not part of it
    OPP_radio_freq = 14.0;
    for (const Case& c : cases) {
        g_dual = c.dual;
        Feed(c.reply);
        EXPECT_EQ(std::llround(OPP_radio_freq * 1e6), c.vfob) << c.reply << " dual " << c.dual;
    }
    g_dual = 0;
}

}  // namespace
