// The everyday operations of each family, byte for byte as the simulated radio receives them through the
// real serial writer: mode, power, keying, volume, RF gain and sidetone.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_radio.h"
#include "platform/serial.h"
#include "radio/command/mode_commands.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/serial_fixture.h"

namespace {

class OnTheWire : public SerialRadioTest {
  protected:
    void SetUp() override {
        SerialRadioTest::SetUp();
        g_rememberband = 1;
    }
};

struct WireCase {
    const char* name;
    std::function<void()> select;
    std::function<void()> act;
    std::string wire;
};

class Operation : public OnTheWire, public ::testing::WithParamInterface<WireCase> {};

TEST_P(Operation, ReachesTheRadioInTheFamilysForm) {
    const WireCase& c = GetParam();
    c.select();
    c.act();
    EXPECT_EQ(Wire(), c.wire);
}

const auto kTs590 = [] { g_k2 = 70, g_kenwood70 = 1, g_rxvfoa = 1; };
const auto kK3 = [] { g_k2 = 100, k3power = 1; };
const auto kTalvane = [] { g_k2 = 0, g_txfilter = 0; };  // row 0: no transmit filter width
const auto kKachina = [] { g_kachina = 1; };
const auto kPowerSdr = [] { g_k2 = 75, g_75init = 1; };

INSTANTIATE_TEST_SUITE_P(
    Families, Operation,
    ::testing::Values(
        // Mode. The Talvane's mode change starts with its T/R hang ("AUX T HANG" 0) and ends with its
        // transmit filter (row 0, code 0) and its transmit tuning record: VFO A 15 MHz in USB, no filter row,
        // "SSB LOW CUT" 200: T' = 15.0002 MHz, X = (T' - 0.00125) x 400, coarse 23999 (0x5DBF),
        // fine trunc(0.58 x 2500 x 5.46) = 7916 in double arithmetic (0x1EEC), BFO trunc(200 x 2.73) = 546.
        WireCase{"TalvaneCwWithLsbTransmitTwice", kTalvane, [] { SetMode('3', '2'); },
                 std::string("UT\0\rM32\rM32\rP\0\rR\0\rC\0\rT\x5D\xBF\x1E\xEC\x02\x22\r", 29)},
        WireCase{"TalvaneOnVfoBSwapsTheCodes", [] { g_k2 = 0, g_txfilter = 0, g_rxvfoa = 0; },
                 [] { SetMode('1', '2'); },
                 std::string("UT\0\rM21\rM21\rP\0\rR\0\rC\0\rT\x5D\xBF\x1E\xEC\x02\x22\r", 29)},
        WireCase{"KachinaUsb", kKachina, [] { SetMode('1', '1'); }, std::string("\002M\004\003")},
        WireCase{"KachinaCw", kKachina, [] { SetMode('3', '3'); }, std::string("\002M\002\003")},
        WireCase{"PowerSdrSam", kPowerSdr, [] { SetMode('6', '6'); }, "ZZMD10;PC000;"},
        WireCase{"PowerSdrNotInitialisedSkips", [] { g_k2 = 75; }, [] { setmodek2('1', '1', 0); }, ""},
        WireCase{"XK2000Rtty", [] { g_xk2000 = 1, g_xk2000address = 200, g_rttymode = 1; },
                 [] { SetModeXK2000('5'); }, "\nI2\r"},
        // Power.
        WireCase{"Ts590FullPower", kTs590, [] { SetTxPower(255); }, "EX06600000;PC100;"},
        WireCase{"Ts590TransmitDisabled", [] { g_k2 = 70, g_kenwood70 = 1, g_txenable = 0; },
                 [] { SetTxPower(255); }, "EX06600001;"},
        WireCase{"K3LowPowerModelInTenths", [] { g_k2 = 100, k3power = 1, g_k3100 = 0; },
                 [] { SetTxPower(255); }, "PC1200;"},
        WireCase{"K3HundredWattModelCapped", [] { g_k2 = 100, k3power = 1, g_k3100 = 1; },
                 [] { SetTxPower(255); }, "PC1101;"},
        WireCase{"K3BeforeItReportedPower", [] { g_k2 = 100; }, [] { SetTxPower(255); }, ""},
        WireCase{"K4LowPowerInTenths", [] { g_k2 = 100, k3power = 1, g_k4 = 1; }, [] { SetTxPower(10); },
                 ""},  // the K4 is reached over its network link, never the serial port
        WireCase{"ForeignLicenceCapsTheWatts",
                 [] { g_k2 = 70, g_kenwood70 = 0, g_licenseclass = 4, g_foreignlicensepower[0] = 50; },
                 [] { SetTxPower(255); }, "PC050;"},
        // The antenna word is the character the panel's antenna button and the radio's report store.
        WireCase{"SecondAntennaCap", [] { g_k2 = 70, g_ant = '2', g_maxant2 = 51; }, [] { SetTxPower(255); },
                 "PC020;"},
        WireCase{"FourthAntennaCap", [] { g_k2 = 70, g_ant = '4', g_maxant2 = 51; }, [] { SetTxPower(255); },
                 "PC020;"},
        WireCase{"FirstAntennaHasNoCap", [] { g_k2 = 70, g_ant = '1', g_maxant2 = 51; }, [] { SetTxPower(255); },
                 "PC100;"},
        WireCase{"TalvaneStepThirteenIsFourteen", kTalvane, [] { SetTxPower(13); }, "P\x0e\rR\x0e\r"},
        WireCase{"KachinaHalfPower", kKachina, [] { SetTxPower(128); }, std::string("\002W\062\003")},
        WireCase{"NoPowerWhenBandPowerIsOff", [] { g_k2 = 70, g_rememberband = 0; }, [] { SetTxPower(255); },
                 ""},
        // Keying.
        WireCase{"Ts480VoiceWithoutAniInput", [] { g_k2 = 70, g_mode = '1'; }, [] { KeyOnTransmit(); },
                 "TX0;"},
        WireCase{"Ts480Cw", [] { g_k2 = 70, g_mode = '3'; }, [] { KeyOnTransmit(); }, "TX2;"},
        WireCase{"Ts480CwWithTheKeyerOnTheRemoteLink",
                 [] { g_k2 = 70, g_mode = '3', g_k1elkeyer = 1, g_k1elserialremote = 1; },
                 [] { KeyOnTransmit(); }, "TX2;"},
        WireCase{"Ts480CwUnkeyedWithTheKeyerOnTheRemoteLink",
                 [] { g_k2 = 70, g_mode = '3', g_k1elkeyer = 1, g_k1elserialremote = 1; },
                 [] { KeyOffReceive(); }, "RX;"},
        WireCase{"OtherSemicolonRadioOff", [] { g_k2 = 100; }, [] { KeyOffReceive(); }, "RX;"},
        WireCase{"KachinaPttOn", kKachina, [] { SetPttState(1); }, std::string("\002x\001\003")},
        WireCase{"KachinaPttOff", kKachina, [] { SetPttState(0); }, std::string("\002x\000\003", 4)},
        WireCase{"TalvaneKeyOn", kTalvane, [] { KeyOnTransmit(); }, "Q1\r"},
        // Volume, RF gain, sidetone.
        WireCase{"K3FullVolume", kK3, [] { SetRadioVolume(63); }, "AG252;"},
        WireCase{"Ts590Volume", kTs590, [] { SetRadioVolume(10); }, "AG0040;"},
        WireCase{"K2HasNoVolume", [] { g_k2 = 1; }, [] { SetRadioVolume(10); }, ""},
        WireCase{"KachinaVolume", kKachina, [] { SetRadioVolume(10); }, std::string("\002V\050\003")},
        WireCase{"PowerSdrFullGain", kPowerSdr, [] { SetRfGain(0); }, "ZZAR+120;"},
        WireCase{"PowerSdrLeastGain", kPowerSdr, [] { SetRfGain(127); }, "ZZAR-020;"},
        WireCase{"KenwoodFullGain", kTs590, [] { SetRfGain(0); }, "RG255;"},
        WireCase{"TalvaneGainStep", kTalvane, [] { SetRfGain(13); }, "A\x0e\r"},
        WireCase{"K3SidetoneInCw", [] { g_k2 = 100, g_mode = '3'; }, [] { SetSidetoneLevel(100); }, "ML025;"},
        WireCase{"K3NoSidetoneInSsb", [] { g_k2 = 100, g_mode = '1'; }, [] { SetSidetoneLevel(100); }, ""},
        WireCase{"Ts590SidetoneDigitStopsAtNine", kTs590, [] { SetSidetoneLevel(255); }, "EX00600009;"},
        WireCase{"Ts570SidetoneMenuTwentyOne", [] { g_k2 = 40; }, [] { SetSidetoneLevel(255); }, "EX0210009;"}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.name); });

TEST(PowerScale, SemicolonRadiosAndTheTenTecWattTable) {
    g_k2 = 70;
    EXPECT_EQ(ScalePowerLevel(100), 166);
    EXPECT_EQ(ScalePowerLevel(150), 255) << "250 and above is full scale";
    EXPECT_EQ(ScalePowerLevel(0), 0);
    EXPECT_EQ(ScalePowerLevel(INT_MAX), 255) << "a hand-edited power does not overflow";
    EXPECT_EQ(ScalePowerLevel(INT_MIN), 0);
    g_k2 = 0;
    EXPECT_EQ(ScalePowerLevel(1), 3);
    EXPECT_EQ(ScalePowerLevel(10), 41);
    EXPECT_EQ(ScalePowerLevel(50), 158);
    EXPECT_EQ(ScalePowerLevel(100), 255);
    EXPECT_EQ(ScalePowerLevel(999), 255) << "a wattage the table does not hold";
    EXPECT_EQ(TenTecWatts(-5), 0);
    EXPECT_EQ(TenTecWatts(300), 100);
}

TEST(PowerShown, WattsAndTextPerFamily) {
    struct Case {
        int k2, yaesu, maxwatts, power;
        int watts;
        const char* text;
    } cases[] = {
        {1, 0, 0, 255, 15, "15.0"},  // K2 in tenths, 146..155 become 150
        {1, 0, 0, 120, 1, " 1.0"},      {70, 0, 0, 255, 100, "100"},
        {70, 0, 0, 250, 100, "100"},  // above 95 shown as 100
        {80, 20, 200, 255, 200, "200"},
    };
    for (const auto& c : cases) {
        g_k2 = c.k2;
        g_yaesu = c.yaesu;
        g_maxwatts = c.maxwatts;
        g_rememberband = 1;
        SetTxPower(c.power);
        EXPECT_EQ(g_watts, c.watts) << c.k2 << " " << c.power;
        EXPECT_EQ(g_powertext, c.text) << c.k2 << " " << c.power;
    }
}

// ---- Split and the transmit frequency ----

// A Ten-Tec VFO B record: 'B', the frequency in hertz as four bytes, most significant first, then CR.
std::string TenTecVfoB(unsigned long hz) {
    return {'B',
            static_cast<char>((hz >> 24) & 0xff),
            static_cast<char>((hz >> 16) & 0xff),
            static_cast<char>((hz >> 8) & 0xff),
            static_cast<char>(hz & 0xff),
            '\r'};
}

class Split : public OnTheWire {
  protected:
    void SetUp() override {
        OnTheWire::SetUp();
        g_mode = g_modeb = MODE_USB;
        g_txsplitmode = 0;  // no split command yet
        radio_freq = 14.2;
        OPP_radio_freq = 14.21;
        g_rxvfoa = 1;
        g_current_band = 32;
    }
};

TEST_F(Split, Ts590SplitOnSendsTheTransmitVfoThenItsFixSequence) {
    g_k2 = 70;
    g_kenwood70 = 1;
    g_split = 1;
    TXFreq();
    EXPECT_EQ(Wire(), "FT1;FB00014210000;FR0;FT0;FT1;");
    TXFreq();
    EXPECT_EQ(Wire(), "FR0;FT0;FT1;") << "split and VFO B are on the radio already";
    g_split = 0;
    TXFreq();
    EXPECT_EQ(Wire(), "FR0;FT0;");
}

TEST_F(Split, K3HoldsVfoBUntilItIsWithinReachOfVfoA) {
    g_k2 = 100;
    g_split = 1;
    OPP_radio_freq = 15.7;
    TXFreq();
    EXPECT_EQ(Wire(), "FT1;SWT13;") << "no FB 1.5 MHz away; the tap switches split on for the mode";
    OPP_radio_freq = 14.5;
    TXFreq();
    EXPECT_EQ(Wire(), "FB00014500000;");
}

TEST_F(Split, TransmitFrequencyCarriesTheReferenceCorrection) {
    g_k2 = 70;
    g_split = 1;
    g_frequencycorrection = 20;
    TXFreq();
    // (14 + 10) x 20 / 20 = 24 Hz.
    EXPECT_EQ(Wire(), "FT1;FB00014210024;");
}

TEST_F(Split, YaesuSplitUsesItsOwnVfoCodes) {
    g_k2 = 80;
    g_yaesu = 20;
    g_split = 1;
    TXFreq();
    // The transmit VFO follows through the paced ring, which needs the main window's timer.
    EXPECT_EQ(Wire(), "FT3;");
}

TEST_F(Split, AmTransmitSwapsInTheAmPower) {
    g_k2 = 70;
    g_power = 255;
    g_ampower = 64;
    TXFreq();
    Wire();
    g_mode = MODE_AM;
    TXFreq();
    EXPECT_EQ(g_power, 64);
    EXPECT_EQ(g_oldpower, 255);
    g_mode = MODE_USB;
    TXFreq();
    EXPECT_EQ(g_power, 255);
    EXPECT_EQ(g_ampower, 64);
}

TEST_F(Split, ReceiversNeverGetATransmitCommand) {
    g_tentec = 1;
    g_split = 1;
    TXFreq();
    EXPECT_EQ(Wire(), "");
}

TEST_F(Split, Ts990VfoBInDualWatchAndOnlyWhenItChanges) {
    g_k2 = 70;
    g_kenwood70 = 2;
    g_dual = 1;
    SetVFOB();
    EXPECT_EQ(Wire(), "FB00014210000;");
    SetVFOB();
    EXPECT_EQ(Wire(), "") << "an unchanged VFO B is not sent again";
}

// Diversity puts VFO A on VFO B too; with an end-of-tuning action of another kind already pending for a
// type-1 second receiver, VFO B is sent at once instead of waiting for that action.
TEST_F(Split, DiversitySendsVfoBAtOnceWhileAnotherEndOfTuningActionIsPending) {
    g_k2 = 70;
    g_kenwood70 = 2;
    g_dual = 1;
    g_diversity = 1;
    g_rx2type = 1;
    g_rxtimer = 1;
    g_lastsubfreqsent = 0;
    setradiof();
    const std::string wire = Wire();
    g_diversity = 0;
    g_rxtimer = 0;
    EXPECT_NE(wire.find("FB00014200000;"), std::string::npos) << wire;
}

// A Ten-Tec radio's VFO B record carries the reference correction: beside a receiver of the RX-331 family
// the main correction with the band's own entry, otherwise the second receiver's correction alone.
TEST_F(Split, TenTecVfoBCorrection) {
    const struct {
        const char* name;
        int rx340;
        long long hz;
    } cases[] = {
        // 14.21 MHz + (14 + 10) x 20 / 20 + the band's 7 Hz.
        {"BesideAnRx340", 1, 14210031},
        // 14.21 MHz + (14 + 10) x 40 / 20; the band entry is not added.
        {"Alone", 0, 14210048},
    };
    for (const auto& c : cases) {
        g_tentec = 2;
        g_rx2rx340 = c.rx340;
        g_frequencycorrection = 20;
        g_rx320frequencycorrection = 40;
        g_current_band = 20;
        g_bandfreqcorr[20] = 7;
        SetVFOB();
        const std::string wire = Wire();
        EXPECT_NE(wire.find(TenTecVfoB(static_cast<unsigned long>(c.hz))), std::string::npos) << c.name;
    }
    g_rx2rx340 = 0;
    g_bandfreqcorr[20] = 0;
    g_frequencycorrection = g_rx320frequencycorrection = 0;
    g_tentec = 0;
}

// A Jupiter being closed takes VFO B as its own 'B' record after the usual one, and split sends no
// transmit frequency then.
TEST_F(Split, AJupiterBeingClosedTakesVfoBAndNoTransmitFrequency) {
    g_tentec = 2;
    g_split = 1;
    g_startsync = 1;
    SetVFOB();
    const std::string wire = Wire();
    g_startsync = 0;
    g_split = 0;
    g_tentec = 0;
    const std::string rec = TenTecVfoB(14210000);
    const size_t at = wire.find(rec);
    ASSERT_NE(at, std::string::npos);
    const std::string one = wire.substr(0, at + rec.size());
    EXPECT_EQ(wire, one + one);
}

// An Expert radio outside dual watch takes VFO B itself.
TEST_F(Split, ExpertVfoBGoesToTheRadio) {
    g_k2 = 70;
    g_expert = 1;
    g_dual = 0;
    SetVFOB();
    EXPECT_EQ(Wire(), "FB00014210000;");
}

// Without a transverter entry, VFO B on 6 m or 2 m goes out through the built-in converters of a radio
// without the band.
TEST_F(Split, VfoBThroughTheBuiltInConverters) {
    const struct {
        const char* name;
        std::function<void()> select;
        double vfob;
        std::string wire;
    } cases[] = {
        // 144.1 MHz less the 2 m converter's 116 MHz.
        {"Kx3TwoMetres", [] { g_k2 = 100, g_kx = 1; }, 144.1, "FB00028100000;"},
        // 50.1 MHz less the 6 m converter's 22 MHz; the TS-950's sub receiver takes it as "FC".
        {"Ts950SixMetres", [] { g_k2 = 30; }, 50.1, "FC00028100000;"},
        // A radio with 6 m of its own sends it as it is.
        {"Kx3SixMetres", [] { g_k2 = 100, g_kx = 1; }, 50.1, "FB00050100000;"},
    };
    for (const auto& c : cases) {
        g_k2 = g_kx = g_expert = 0;
        g_lastsubfreqsent = 0;
        g_dual = 1;
        g_twometeroffset = 116;
        g_sixmeteroffset = 22;
        c.select();
        OPP_radio_freq = c.vfob;
        SetVFOB();
        EXPECT_EQ(Wire(), c.wire) << c.name;
    }
    g_dual = 0;
}

}  // namespace
