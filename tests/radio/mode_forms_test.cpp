// Mode commands byte for byte as the simulated radio, the second receiver and the logging programs receive
// them through the real serial writers: the held-back cases, the detection modes of the RX-331 family, the
// echo to the logging programs and the panadapter, and the time-signal station command.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "platform/profile.h"
#include "platform/serial.h"
#include "radio/command/filter_commands.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/poll_radio.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "support/radio_fixture.h"
#include "support/serial_fixture.h"

namespace {

// Sets the globals that pick a radio model and its options, calls one of the mode functions, and
// compares the bytes that come out on the radio's line, the second receiver's line or a logging
// port. ModeWire is the common base: the table of FormCase rows runs through ModeForm, ModeEcho
// adds a simulated logging program on a port of its own, and the remaining ModeWire tests cover
// order and hold-back rules. TimeStation instead opens the program on a simulated Kenwood and
// sends a menu command. Globals are set before the call, since the mode functions read them to
// choose the command form.
class ModeWire : public PacedRadioTest {
  protected:
    // The base set-up runs first so that it cannot overwrite the two flags set here.
    void SetUp() override {
        PacedRadioTest::SetUp();
        cleartosend = 1;
        g_rememberband = 1;
    }
};

// One row of the table. The two functions are stored, not run, when the table is built, so a row's
// globals are set inside its own test, after the fixture's set-up.
struct FormCase {
    const char* name;
    // Sets the globals that choose the radio model and its options.
    std::function<void()> select;
    // Makes the single mode call under test.
    std::function<void()> act;
    std::string radio;   // what the radio receives
    std::string second;  // what the second receiver receives
};

class ModeForm : public ModeWire, public ::testing::WithParamInterface<FormCase> {};

// Both lines are compared whole, so an extra command, or the right command on the wrong line,
// fails the row.
TEST_P(ModeForm, ReachesTheRadioAndTheSecondReceiver) {
    const FormCase& c = GetParam();
    c.select();
    c.act();
    EXPECT_EQ(Radio(), c.radio);
    EXPECT_EQ(Second(), c.second);
}

// The three helpers differ only in g_rx340, which selects the command form within the family. USB
// in ISB, for example, gives "EL" with 0 and "EU" with 1, while 2 switches from "D" digits to
// "*C7" letters.
const auto kRx331 = [] { rx331dir = 1, g_rx340 = 0; };
const auto kRx340 = [] { rx331dir = 1, g_rx340 = 1; };
const auto kRx400 = [] { rx331dir = 1, g_rx340 = 2; };

// Each row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. The RTTY rows show how sideband and reverse combine: with g_rttymode at
// 1, mode '5' gives "D7" and the reverse mode '7' gives "D6".
INSTANTIATE_TEST_SUITE_P(
    Detection, ModeForm,
    ::testing::Values(
        // The RX-331 family's detection mode ("D" digit, the RX-400's "*C7" letter).
        FormCase{"Rx331UsbInIsbTakesTheLowerSidebandFirst", [] { kRx331(), g_isb = 1; },
                 [] { SetBfoFromMode('1'); }, "", "EL\rD5\r"},
        FormCase{"Rx340UsbInIsbTakesTheUpperSidebandFirst", [] { kRx340(), g_isb = 1; },
                 [] { SetBfoFromMode('1'); }, "", "EU\rD5\r"},
        FormCase{"Rx331LsbInIsb", [] { kRx331(), g_isb = 1; }, [] { SetBfoFromMode('2'); }, "", "EU\rD5\r"},
        FormCase{"Rx340Usb", kRx340, [] { SetBfoFromMode('1'); }, "", "D7\r"},
        FormCase{"Rx340Lsb", kRx340, [] { SetBfoFromMode('2'); }, "", "D6\r"},
        FormCase{"Rx340Am", kRx340, [] { SetBfoFromMode('0'); }, "", "D1\r"},
        FormCase{"Rx340Fm", kRx340, [] { SetBfoFromMode('4'); }, "", "D2\r"},
        FormCase{"Rx340CwReverse", kRx340, [] { SetBfoFromMode(':'); }, "", "D3\r"},
        FormCase{"Rx340RttyOnUsb", [] { kRx340(), g_rttymode = 1; }, [] { SetBfoFromMode('5'); }, "", "D7\r"},
        FormCase{"Rx340RttyOnLsb", [] { kRx340(), g_rttymode = 0; }, [] { SetBfoFromMode('5'); }, "", "D6\r"},
        FormCase{"Rx340RttyReverseOnUsb", [] { kRx340(), g_rttymode = 1; }, [] { SetBfoFromMode('7'); }, "",
                 "D6\r"},
        FormCase{"Rx340SecondRttyFollowsItsOwnChoice", [] { kRx340(), g_rttymode = 0, g_rttymode2 = 1; },
                 [] { SetBfoFromMode('8'); }, "", "D7\r"},
        FormCase{"Rx340SamUpperSideband", [] { kRx340(), g_samsideband = 2; }, [] { SetBfoFromMode('6'); },
                 "", "EU\rD8\r"},
        FormCase{"Rx340SamBothSidebands", [] { kRx340(), g_samsideband = 0; }, [] { SetBfoFromMode('6'); },
                 "", "EB\rD8\r"},
        FormCase{"Rx340SamInIsb", [] { kRx340(), g_isb = 1, g_samsideband = 1; }, [] { SetBfoFromMode('6'); },
                 "", "EB\rD5\r"},
        FormCase{"Rx400Cw", kRx400, [] { SetBfoFromMode('3'); }, "", "*C7W\r"},
        FormCase{"Rx400RttyReverse", kRx400, [] { SetBfoFromMode('7'); }, "", "*C7K\r"},
        FormCase{"Rx400HasNoSam", kRx400, [] { SetBfoFromMode('6'); }, "", ""},
        FormCase{"UnknownModeSendsNothing", kRx340, [] { SetBfoFromMode('x'); }, "", ""},
        // VFO B beside other radios.
        FormCase{"Rx340BesideTheOmniFollowsVfoBsMode",
                 [] { g_omni7 = 1, g_rx2type = 1, g_rx2rx340 = 1, g_rx320delay = 0; },
                 [] { SetModeVFOB('2', '2'); }, "", "D6\r"},
        FormCase{"Rx320BesideAK2GetsVfoBsMode", [] { g_k2 = 1, g_rx2type = 1, g_rx320delay = 0; },
                 [] { SetModeVFOB('2', '2'); }, "", "M2\r"},
        FormCase{"Rx350BesideATs590GetsVfoBsMode", [] { g_k2 = 70, g_kenwood70 = 1, g_rx2type = 3; },
                 [] { SetModeVFOB('6', '6'); }, "", "*M55\r"},
        // The ';' radios.
        FormCase{"Ft991C4fm", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_c4fm = 1; },
                 [] { setmodek2('4', '4', 0); }, "MD0E;ML0000;NA0;", ""},
        FormCase{"Ft991PlainFm", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_c4fm = 0; },
                 [] { setmodek2('4', '4', 0); }, "MD04;ML0000;NA0;", ""},
        FormCase{"K2DspSwitchWaitsForTheSweep",
                 [] { g_k2 = 1, g_k2dsp = 1, g_k2dspselected = 1, sweepactive = 1; },
                 [] { setmodek2('3', '3', 0); }, "MD3;", ""},
        FormCase{"K2DspSwitchOnAModeChange",
                 [] { g_k2 = 1, g_k2dsp = 1, g_k2dspselected = 1, sweepactive = 0; },
                 [] { setmodek2('3', '3', 0); }, "MD3;SW02;", ""},
        FormCase{"AnanFt8OpensTheTransmitFilter",
                 [] {
                     // RTTY with the label "FT8" must ignore the SSB edges set below: the expected
                     // filter is 100 to 4100 Hz, not 200 to 2900 Hz, so a filter taken from the
                     // wrong source shows.
                     g_k2 = 75, g_75init = 1, g_hermes = 1, g_mode = '5', g_rttymode = 0, g_rttylabel = "FT8";
                     g_ssblowcutflex = 200, g_ssbhighcutflex = 2900;
                 },
                 [] { setmodek2('5', '5', 0); }, "MD6;ZZTH04100;ZZTL0100;", ""},
        FormCase{
            "AnanSsbTakesTheSsbEdges",
            [] {
                // The same edges as in the FT8 row, now expected on the line: 2900 padded to five
                // digits after "ZZTH" and 200 to four after "ZZTL".
                g_k2 = 75, g_75init = 1, g_hermes = 1, g_mode = '1';
                g_ssblowcutflex = 200, g_ssbhighcutflex = 2900;
            },
            [] { setmodek2('1', '1', 0); },
            "MD2;ZZTH02900;ZZTL0200;",
            "",
        },
        // The ANAN/Thetis second receiver takes its own mode codes: the data codes of the table move ("9" to
        // "7", "6" to "9"), the others stand.
        FormCase{"AnanSecondReceiverRttyOnLsb",
                 [] { g_k2 = 75, g_75init = 1, g_hermes = 1, g_pwrsdrrx2 = 1, g_rttymode = 0; },
                 [] { SetModeVFOB('5', '5'); }, "ZZME09;", ""},
        FormCase{"AnanSecondReceiverRttyOnUsb",
                 [] { g_k2 = 75, g_75init = 1, g_hermes = 1, g_pwrsdrrx2 = 1, g_rttymode = 1; },
                 [] { SetModeVFOB('5', '5'); }, "ZZME07;", ""},
        FormCase{"AnanSecondReceiverAm", [] { g_k2 = 75, g_75init = 1, g_hermes = 1, g_pwrsdrrx2 = 1; },
                 [] { SetModeVFOB('0', '0'); }, "ZZME05;", ""},
        // Synchronous AM has a command of its own on the console, and its transmit filter leaves the FT8
        // edges.
        FormCase{"AnanSamTakesTheSsbEdges",
                 [] {
                     // Mode '6' goes out as "ZZMD10" where the USB and RTTY rows use a plain "MD"
                     // command; the filter still comes from the two edges below.
                     g_k2 = 75, g_75init = 1, g_hermes = 1, g_mode = '6';
                     g_ssblowcutflex = 200, g_ssbhighcutflex = 2900;
                 },
                 [] { setmodek2('6', '6', 0); }, "ZZMD10;ZZTH02900;ZZTL0200;", ""}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// ---- Side effects of a mode change ----

// Only the ANAN/Thetis console is muted for a data mode and unmuted to its master volume after it.
TEST_F(ModeWire, OnlyTheAnanIsMutedForADataMode) {
    // The same RTTY and USB changes run twice, with only g_hermes different, so the mute can be
    // put down to that flag alone.
    g_k2 = 75;
    g_75init = 1;
    g_hermes = 0;
    // The level the unmute must restore: 40 goes out as "AG0040;", against "AG0000;" for the mute.
    g_hermesmastervolume = 40;
    g_mode = MODE_RTTY;
    SetMode(MODE_RTTY, MODE_RTTY);
    EXPECT_EQ(Radio().find("AG0"), std::string::npos) << "a PowerSDR console keeps its audio";
    g_mode = MODE_USB;
    SetMode(MODE_USB, MODE_USB);
    EXPECT_EQ(Radio().find("AG0"), std::string::npos);
    g_hermes = 1;
    g_mode = MODE_RTTY;
    SetMode(MODE_RTTY, MODE_RTTY);
    EXPECT_NE(Radio().find("AG0000;"), std::string::npos);
    g_mode = MODE_USB;
    SetMode(MODE_USB, MODE_USB);
    EXPECT_NE(Radio().find("AG0040;"), std::string::npos);
}

// The XK2000's CW BFO, held back while the mode was another, goes out when the mode becomes CW.
TEST_F(ModeWire, Xk2000HeldBfoGoesOutWithTheCwMode) {
    g_xk2000 = 1;
    g_bfo = -650;
    g_mode = MODE_USB;
    // Called in USB, this sends nothing, but g_bfo keeps its value for the later change to CW.
    xkbfo();
    EXPECT_EQ(Radio(), "");
    g_mode = MODE_CW;
    SetMode(MODE_CW, MODE_CW);
    // The offset keeps its sign, and the command stands between a line feed and a carriage return.
    EXPECT_NE(Radio().find("\nB-650\r"), std::string::npos);
}

// ---- Held back ----

TEST_F(ModeWire, AnOmniSevenHandingOverItsFrontPanelGetsNoModeBeforeItHas) {
    g_omni7fp = 1;
    g_omni7start = 1;
    g_startsync = -1;
    SetMode('3', '3');
    EXPECT_EQ(Radio(), "");
    // The other two flags stay at 1, so g_startsync going from -1 to 0 is what lifts the hold.
    g_startsync = 0;
    SetMode('3', '3');
    EXPECT_NE(Radio(), "") << "once the radio's state is in";
}

TEST_F(ModeWire, TheIdentificationReplyOpensTheModeCommands) {
    g_k2 = 70;
    g_flexstart = 1;
    g_idreceived = 0;
    g_radioinit = 1;
    g_radioanswered = 1;
    SetMode('1', '1');
    EXPECT_EQ(Radio().find("MD"), std::string::npos);
    // Two flags change together here: the reply is marked as received and the initialisation as
    // over. The test proves that the pair opens the way for "MD", not that either does so alone.
    g_idreceived = 1;
    g_radioinit = 0;
    SetMode('1', '1');
    EXPECT_EQ(Radio().rfind("MD2;", 0), 0u);
}

// ---- The RX-331 family as the radio ----

TEST_F(ModeWire, Rx340ModeSetsItsDetectorAndCarriesVfoBsModeInItsRecord) {
    rx331dir = 1;
    g_rx340 = 1;
    g_rx340only = 1;
    g_rx340followup = 0;
    // The reverse mode '7' with g_rttymode at 0 resolves to USB, so VFO B's mode is remembered as
    // '1' in g_lastmodeb, not as '7'.
    g_modeb = '7';  // RTTY reverse with the LSB choice: upper sideband
    g_rttymode = 0;
    g_mode = '1';
    SetMode('1', '1');
    // Only the first bytes are compared on both lines, which leaves room for other commands after
    // the mode.
    EXPECT_EQ(Second().substr(0, 3), "D7\r");
    EXPECT_EQ(Radio().substr(0, 8), "M11\rM11\r");
    EXPECT_EQ(g_rx340followup, 2);
    EXPECT_EQ(g_lastmodeb, '1');
}

// ---- Logging programs and the panadapter ----

class ModeEcho : public ModeWire {
  protected:
    // The logging program sits in slot 1 of THPidCommDev. The port is opened after the base set-up
    // and checked at once, so that a failed open is not mistaken for a missing echo.
    void SetUp() override {
        ModeWire::SetUp();
        ASSERT_TRUE(logger.ok());
        PortSettingsRecord record;
        THPidCommDev[1] = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, logger.path());
        ASSERT_NE(THPidCommDev[1], INVALID_HANDLE_VALUE);
        g_k2 = 2;  // as the logging-port echo sets it for the call
    }
    // The port is closed and its slot marked invalid before the base tear-down, which then finds
    // no stale handle there.
    void TearDown() override {
        SerialClose(THPidCommDev[1]);
        THPidCommDev[1] = INVALID_HANDLE_VALUE;
        ModeWire::TearDown();
    }
    std::string Logger() { return logger.Take(100); }
    // As a member it outlives TearDown, so the program's end of the line is closed while this end
    // still exists.
    peers::PtyLogger logger;
};

TEST_F(ModeEcho, GoesToEveryLoggingPortWhicheverPortAskedLast) {
    activeTHP = 4;
    // The last argument picks the destination: 0 in the table's rows for the radio, 2 here for the
    // logging ports, 7 for the panadapter. Slot 4 asked last, yet the logger in slot 1 must get
    // the mode, and activeTHP ends at 0.
    setmodek2('1', '1', 2);
    EXPECT_EQ(Logger(), "MD2;");
    EXPECT_EQ(activeTHP, 0);
}

TEST_F(ModeEcho, NotDuringTheAmplifiersTuneCarrier) {
    // With this flag set, the same call that otherwise sends "MD2;" must stay silent.
    g_specialtx = 1;
    setmodek2('1', '1', 2);
    EXPECT_EQ(Logger(), "");
}

TEST_F(ModeEcho, SynchronousAmForThePanadapterIsThePowerSdrForm) {
    // This flag goes with the "ZZMD10;" form for mode '6', the one the ANAN row expects on the
    // radio's line; here it must reach the logger only.
    g_lppandirect = 1;
    activeTHP = 3;
    setmodek2('6', '6', 2);
    EXPECT_EQ(Logger(), "ZZMD10;");
    EXPECT_EQ(Radio(), "");
}

TEST_F(ModeWire, ThePanadapterReadsTheModeCodeWithCwReversed) {
    g_k2 = 70;
    // For the panadapter the mode is written to the "PAN" section of an ini file instead of a
    // serial line. CW '3' is stored as "7", although the K2 rows send it as "MD3;", and USB '1' is
    // stored as "2"; the "MD2" key gets the CW code too.
    CreatePanKey();
    const std::string file = dir.file("vexapan.ini");
    setmodek2('3', '3', 7);
    EXPECT_EQ(platform::GetProfileText("PAN", "MD", "", file), "7");
    EXPECT_EQ(platform::GetProfileText("PAN", "MD2", "", file), "7");
    setmodek2('1', '1', 7);
    EXPECT_EQ(platform::GetProfileText("PAN", "MD", "", file), "2");
    EXPECT_EQ(Radio(), "") << "nothing for the radio";
}

// ---- The time-signal station ----

class TimeStation : public RadioRoadTest {};

TEST_F(TimeStation, TunesTheStationInAmWithTheDefaultFilter) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    // Synchronous AM is asked for and the filter is set to 9, so plain AM and filter 1 afterwards
    // can only come from the station command.
    g_samoverride = 1;
    g_rxfilter = 9;
    g_stationtunefreq = 10.0;
    // Drops the start-up traffic, so that Fresh holds only what follows the station command. It
    // must come after the initialisation has finished.
    Forget();
    g_mainwin->SendMessage(WM_COMMAND, ID_TIME_STATION, 0);
    // Waits for the frequency command itself: 10.0 MHz is 10000000 Hz, padded to eleven digits
    // after "FA".
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& c : radio.Received())
            if (c == "FA00010000000;") return true;
        return false;
    }));
    const auto sent = Fresh();
    auto has = [&](const std::string& cmd) {
        for (const auto& c : sent)
            if (c == cmd) return true;
        return false;
    };
    EXPECT_TRUE(has("MD5;")) << "AM: a Kenwood's synchronous AM is not offered";
    EXPECT_EQ(g_mode, MODE_AM);
    EXPECT_EQ(g_rxfilter, 1);
    EXPECT_EQ(g_radiofilter, 1);
    EXPECT_DOUBLE_EQ(radio_freq, 10.0);
    // The panel's mode label must agree with g_mode, using the panel's own text for AM.
    EXPECT_EQ(g_swlpanel->Label(202)->GetWindowTextString(), g_swlpanel->ModeCode(MODE_AM));
}

}  // namespace
