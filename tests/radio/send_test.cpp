// The send router, the paced ring's limits and the frequency command of each family, byte for byte as the
// simulated radio receives them through the real serial writer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "peers/pty_radio.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/serial_fixture.h"

namespace {

// Drives the send code by setting the shared globals that select a radio family, calling
// SendToRadio, setradiof or SetMode, and comparing what reaches the simulated radio. Tables of
// cases run through the parameterised fixtures, while the single tests follow state that must
// survive several sends, such as the last frequency sent, the ring's depth and the failure count.
// Wire() hands out only the bytes received since its previous call, so the order of sends and
// reads is part of each test. Commands that may wait in the paced ring have to be drained with
// SendQueuedCommand before Wire() is read.
class SendPath : public SerialRadioTest {
  protected:
    // The length goes along explicitly, so the command ends where the string ends and a test can
    // send a fragment such as "PC" with no ';'.
    void Send(const std::string& cmd) { SendToRadio(cmd.data(), static_cast<int>(cmd.size())); }
};

struct RouteCase {
    const char* name;
    // Held as a function because the table is built before a test runs: the globals must change
    // inside the test body, after SetUp has set its own values.
    std::function<void()> select;
    std::string command;
    // The exact bytes expected at the radio, framing included; an empty string means that the
    // command must be dropped.
    std::string wire;
};

class Route : public SendPath, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Route, SendsTheFamilysBytes) {
    const RouteCase& c = GetParam();
    // Runs after SetUp has set g_radioawake to 1, which is how GateClosedSendsNothing can close
    // the gate again for its own case.
    c.select();
    // SendToRadio receives a pointer to the string's own characters, so a star or an address
    // inserted in place would show up as a difference from this copy.
    const std::string before = c.command;
    Send(c.command);
    EXPECT_EQ(Wire(), c.wire);
    EXPECT_EQ(c.command, before) << "the caller's command is never rewritten";
}

// The cases come in pairs around a rule's edge. Address 5 is padded to "A05", 100 still goes out
// as "A100", and 101 is left out. A Kachina command depends on both length and letter: "T1234" and
// "b1" are framed between bytes 2 and 3, "T123" and "b12" fail on length, and "X1234" fails
// despite its five bytes. The frame bytes are octal escapes because these stop after three digits;
// a hexadecimal escape would swallow the 'b' of "b1". Test names must stay unique and alphanumeric
// for GoogleTest.
INSTANTIATE_TEST_SUITE_P(
    Selectors, Route,
    ::testing::Values(
        RouteCase{"KenwoodAsItIs", [] { g_k2 = 70; }, "FA00014200000;", "FA00014200000;"},
        RouteCase{"YaesuMeterQueryAtOnce", [] { g_k2 = 80, g_yaesu = 20, cleartosend = 0; }, "SM0;", "SM0;"},
        RouteCase{"YaesuOthersThroughTheIdleRing", [] { g_k2 = 80, g_yaesu = 20; }, "MD02;", "MD02;"},
        RouteCase{"Xk2000WithAddress", [] { g_xk2000 = 1, g_xk2000address = 5; }, "F14200000",
                  "\nA05F14200000\r"},
        RouteCase{"Xk2000WithoutAddress", [] { g_xk2000 = 1, g_xk2000address = 200; }, "F14200000",
                  "\nF14200000\r"},
        RouteCase{"Xk2000AddressHundredIsStillSent", [] { g_xk2000 = 2, g_xk2000address = 100; }, "F14200000",
                  "\nA100F14200000\r"},
        RouteCase{"Xk2000AddressAboveHundredIsLeftOut", [] { g_xk2000 = 1, g_xk2000address = 101; },
                  "F14200000", "\nF14200000\r"},
        RouteCase{"Rx350QueryUnchanged", [] { g_tentec = 1; }, "?A\r", "?A\r"},
        RouteCase{"Rx350ResetUnchanged", [] { g_tentec = 1; }, "XX\r", "XX\r"},
        RouteCase{"Rx350GainWithStar", [] { g_tentec = 1; }, "G1\r", "*G1\r"},
        RouteCase{"JupiterLoggingQueryUnchanged", [] { g_tentec = 2; }, "?A\r", "?A\r"},
        RouteCase{"JupiterLoggingResetUnchanged", [] { g_tentec = 2; }, "XX\r", "XX\r"},
        RouteCase{"JupiterLoggingGUnchanged", [] { g_tentec = 2; }, "G1\r", "G1\r"},
        RouteCase{"JupiterLoggingOthersWithStar", [] { g_tentec = 2; }, "Z1\r", "*Z1\r"},
        RouteCase{"OmniSerialQueryUnchanged", [] { g_omni7 = 1, g_omni7queue = 0; }, "?A\r", "?A\r"},
        RouteCase{"OmniSerialResetUnchanged", [] { g_omni7 = 1, g_omni7queue = 0; }, "XX\r", "XX\r"},
        RouteCase{"OmniSerialZUnchanged", [] { g_omni7 = 1, g_omni7queue = 0; }, "Z1\r", "Z1\r"},
        RouteCase{"OmniSerialOthersWithStar", [] { g_omni7 = 1, g_omni7queue = 0; }, "G1\r", "*G1\r"},
        RouteCase{"OmniFrontPanelOthersWithStar", [] { g_tentec = 2, g_omni7fp = 1, g_omni7queue = 0; },
                  "G1\r", "*G1\r"},
        RouteCase{"ArgonautQueryUnchanged", [] { g_tentec = 3, g_sendnow = 1; }, "?A\r", "?A\r"},
        RouteCase{"ArgonautHashUnchanged", [] { g_tentec = 3, g_sendnow = 1; }, "#1\r", "#1\r"},
        RouteCase{"ArgonautOthersWithStar", [] { g_tentec = 3, g_sendnow = 1; }, "X1\r", "*X1\r"},
        RouteCase{"KachinaLowerCaseFramed", [] { g_kachina = 1; }, "r1234", std::string("\002r1234\003")},
        RouteCase{"KachinaOtherFiveBytesDropped", [] { g_kachina = 1; }, "X1234", ""},
        RouteCase{"KachinaThreeBytesDropped", [] { g_kachina = 1; }, "b12", ""},
        RouteCase{"SdrConsoleGainBlocked", [] { g_k2 = 90, g_sdrconsole = 1; }, "RG100;", ""},
        RouteCase{"SdrConsoleAntennaBlocked", [] { g_k2 = 90, g_sdrconsole = 1; }, "AN1;", ""},
        RouteCase{"Ts2000PowerPasses", [] { g_k2 = 90; }, "PC050;", "PC050;"},
        RouteCase{"AlincoBesidePowerSdrDropped", [] { g_k2 = 75, g_alinco2 = 1; }, "ZZFA00014200000;", ""},
        RouteCase{"AlincoBesideKenwoodPasses", [] { g_k2 = 70, g_alinco2 = 1; }, "FA00014200000;",
                  "FA00014200000;"},
        RouteCase{"Rx350SetWithStar", [] { g_tentec = 1; }, "G1\r", "*G1\r"},
        RouteCase{"KachinaFiveBytesFramed", [] { g_kachina = 1; }, "T1234", std::string("\002T1234\003")},
        RouteCase{"KachinaTwoBytesFramed", [] { g_kachina = 1; }, "b1", std::string("\002b1\003")},
        RouteCase{"KachinaFourBytesDropped", [] { g_kachina = 1; }, "T123", ""},
        RouteCase{"SdrConsolePowerBlocked", [] { g_k2 = 90, g_sdrconsole = 1; }, "PC050;", ""},
        RouteCase{"SdrConsoleFrequencyPasses", [] { g_k2 = 90, g_sdrconsole = 1; }, "FA00014200000;",
                  "FA00014200000;"},
        RouteCase{"GateClosedSendsNothing", [] { g_k2 = 70, g_radioawake = 0; }, "FA00014200000;", ""},
        RouteCase{"TestModePassesTheGate", [] { g_k2 = 70, g_radioawake = 0, g_testmode = 1; }, "ID;", "ID;"},
        RouteCase{"FlexSlicesTakeNoSerialBytes", [] { g_k2 = 75, g_slicemode = 3; }, "FA;", ""},
        RouteCase{"K4GoesToItsNetworkLink", [] { g_k2 = 110, g_k4 = 1; }, "FA00014200000;", ""},
        RouteCase{"ServerWithClientDropsItsOwn", [] { g_k2 = 70, g_radioserver = 1, g_remotestate = 3; },
                  "FA00014200000;", ""},
        RouteCase{"ServerAllowedDirect",
                  [] { g_k2 = 70, g_radioserver = 1, g_remotestate = 3, g_allowdirect = 1; }, "ID;", "ID;"},
        RouteCase{"ShortPowerCommandOfAServerIsNotReadPast",
                  [] { g_k2 = 70, g_radioserver = 1, g_multiclient = 1, g_allowdirect = 1; }, "PC", "PC"},
        RouteCase{"ServerDropsPowerOff",
                  [] { g_k2 = 70, g_radioserver = 1, g_multiclient = 1, g_allowdirect = 1; }, "PS0;", ""}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(SendPath, GateClosedForgetsTheLastFrequenciesSoTheNextIsSent) {
    g_k2 = 70;
    g_radioawake = 0;
    // Set to the very frequency used below: had the closed gate left it alone, setradiof would
    // take 14.2 as already sent and the final check would see no frequency command.
    g_lastsentfreq = 14.2;
    Send("FA00014200000;");
    // 40.0 differs from the 14.2 tuned next, so the comparison with the last frequency sent cannot
    // suppress it.
    EXPECT_EQ(g_lastsentfreq, 40.0);
    EXPECT_EQ(g_lastfreqbsent, 40.0);
    g_radioawake = 1;
    radio_freq = 14.2;
    setradiof();
    EXPECT_EQ(Wire(), "FA00014200000;IS+0000;");
}

// The limit replaces the number inside the command: 100 W asked, 50 allowed on this band, so
// "PC050;" goes out with its three digits kept.
TEST_F(SendPath, ServerHoldsPowerToTheAmplifiersBandLimit) {
    g_k2 = 70;
    g_radioserver = 1;
    g_multiclient = 1;
    g_allowdirect = 1;
    g_a87oper = 1;
    g_portname[PORT_AMP] = "COM5";
    // Band 13 is the number DetermineBand gives for 14.2 MHz, so the band, its limit and the
    // frequency agree.
    g_current_band = 13;
    g_bandamplimit[13] = 50;
    radio_freq = 14.2;
    Send("PC100;");
    EXPECT_EQ(Wire(), "PC050;");
    // The stored power must follow the limited value, not the 100 that was asked for.
    EXPECT_EQ(g_watts, 50);
    // Band and limit stay as they were, so the frequency alone accounts for the different result.
    radio_freq = 144.2;  // above 60 MHz the limit does not apply
    Send("PC100;");
    EXPECT_EQ(Wire(), "PC100;");
}

TEST_F(SendPath, RingRefusesACommandLongerThanItsSlot) {
    g_k2 = 70;
    g_pacedcat = 1;
    cleartosend = 0;  // waiting for the radio: everything stays queued
    // 31 characters plus the ';' make 32 bytes, the longest command a slot takes; the second send
    // adds one more.
    const std::string slot32(31, 'X');
    Send(slot32 + ";");
    EXPECT_EQ(g_qdepth, 1);
    Send(slot32 + "X;");
    EXPECT_EQ(g_qdepth, 1) << "33 bytes are refused";
    // Compared by explicit length, so the check does not rely on a terminator after a command that
    // fills its slot. It also shows that the refused command left the slot untouched.
    EXPECT_EQ(std::string(CommandQueue.slots[0], 32), slot32 + ";");
}

TEST_F(SendPath, FullRingRefusesNewCommandsAndKeepsTheQueuedOnes) {
    g_k2 = 70;
    g_pacedcat = 1;
    cleartosend = 0;
    // Each command carries its own number, so an overwritten slot would be recognised by its text.
    for (int i = 0; i < 120; ++i) Send("MD" + std::to_string(i) + ";");
    // One slot stays free on purpose: equal getqueue and putqueue mean an empty ring to the drain
    // loops here, so a ring filled to the last slot would look empty.
    EXPECT_EQ(g_qdepth, kCommandQueueSlots - 1);
    EXPECT_EQ(getqueue, 0) << "nothing overwritten: the oldest is still first";
    EXPECT_EQ(std::string(CommandQueue.slots[0], 4), "MD0;");
    // cleartosend is still 0 here, yet the command is expected on the line: a direct call takes
    // the oldest entry without waiting for that flag.
    SendQueuedCommand();
    EXPECT_EQ(Wire(), "MD0;");
}

TEST_F(SendPath, TwoFailedCommandsMakeThePortDeadAndItRecoversOnAGoodWrite) {
    g_k2 = 70;
    // A radio that stops reading: its input fills up and writes time out.
    char junk[1024];
    std::memset(junk, 'x', sizeof junk);
    DWORD error = 0;
    // The terminal layer moves bytes on behind the writer's back: full means full for a while.
    for (int quiet = 0; quiet < 3;) {
        // Three failed writes in a row, 20 ms apart, count as full; any write that gets bytes
        // through starts the count again. Stopping at the first failure could leave room for the
        // short "ID;" that has to fail next.
        if (SerialWrite(RadioidCommDev, junk, sizeof junk, 20, &error) <= 0) {
            ++quiet;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else {
            quiet = 0;
        }
    }
    Send("ID;");
    // One failure is only counted; the port is declared dead at the second.
    EXPECT_EQ(g_sendfailcount, 1);
    EXPECT_EQ(g_deadport, 0);
    Send("ID;");
    EXPECT_EQ(g_sendfailcount, 2);
    EXPECT_EQ(g_deadport, 1) << "two failed commands in a row";
    // Equal readings before and after show that the send let no time pass on the program's clock.
    const auto before = platform::ClockNowMs();
    Send("ID;");
    EXPECT_EQ(g_deadport, 2);
    EXPECT_EQ(platform::ClockNowMs(), before) << "a dead port costs one attempt and no pauses";
    radio.Pump(20);  // the radio reads again
    // Skips the junk just pumped out, so that the next Wire() returns the frequency command alone.
    seen = radio.RawReceived().size();
    Send("FA00014200000;");
    EXPECT_EQ(Wire(), "FA00014200000;");
    // A single successful write clears both the dead state and the count, so the next failure
    // starts again from one.
    EXPECT_EQ(g_deadport, 0);
    EXPECT_EQ(g_sendfailcount, 0);
}

struct FreqCase {
    const char* name;
    std::function<void()> select;
    // The operating frequency in MHz, before any transverter offset.
    double mhz;
    std::string wire;
};

class FrequencyForm : public SendPath, public ::testing::WithParamInterface<FreqCase> {};

// Direct and queued families share this body: the drain loop does nothing when the ring is empty,
// and otherwise empties it in order, so one expected string serves both.
TEST_P(FrequencyForm, SetradiofSendsTheFamilysForm) {
    const FreqCase& c = GetParam();
    // None of the cases tunes to 40.0, so the frequency never counts as already sent.
    g_lastsentfreq = 40.0;
    c.select();
    radio_freq = c.mhz;
    setradiof();
    while (getqueue != putqueue) SendQueuedCommand();  // the paced ring, drained without its timer
    EXPECT_EQ(Wire(), c.wire);
}

// Builds an enabled entry, with limits and offset in MHz. The cases expect the offset to be
// subtracted for the ranges at 144 and 222 MHz and added for the one below 1 MHz.
UserTransverter Transverter(double lower, double upper, double offset) {
    UserTransverter t;
    t.enabled = 1;
    t.lower = lower;
    t.upper = upper;
    t.offset = offset;
    return t;
}

// 14.2 MHz is 14200000 Hz, padded to eleven, nine or eight digits according to the family. With
// transverters, 144.2 - 116 gives 28.2 and 0.2 + 28 also gives 28.2; 221.5 lies under the lower
// limit of 222 but within the extra megahertz, so it becomes 27.5. In the 60 m channel case only
// the frequency is withheld, and the IF shift still goes out. While initialisation is pending,
// nothing goes out at all.
INSTANTIATE_TEST_SUITE_P(
    Families, FrequencyForm,
    ::testing::Values(
        FreqCase{"KenwoodElevenDigits", [] { g_k2 = 70; }, 14.2, "FA00014200000;IS+0000;"},
        FreqCase{"ElecraftElevenDigits", [] { g_k2 = 100; }, 7.0255, "FA00007025500;IS 9000;"},
        FreqCase{"SwappedVfosUseFb", [] { g_k2 = 70, g_rxvfoa = 0; }, 14.2, "FB00014200000;IS+0000;"},
        FreqCase{"YaesuEightDigits", [] { g_k2 = 80, g_yaesu = 20; }, 14.2, "FA14200000;IS0+0000;"},
        FreqCase{"Ft991NineDigits", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; }, 14.2,
                 "FA014200000;IS0+0000;"},
        FreqCase{"Ftdx101NineDigits", [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; }, 50.1,
                 "FA050100000;IS0+0000;"},
        FreqCase{"NewYaesuSixtyMetreChannelNotSent",
                 [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_chan60mem = 1; }, 5.357, "IS0+0000;"},
        FreqCase{"NewYaesuLeavesMemoryModeFirst",
                 [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_chan60mem = 1, g_memmode = 1; }, 7.1,
                 "VM;FA007100000;IS0+0000;"},
        FreqCase{"TwoMetreTransverterSubtractsItsOffset",
                 [] { g_k2 = 70, g_usertransverters[1] = Transverter(144, 148, 116); }, 144.2,
                 "FA00028200000;IS+0000;"},
        FreqCase{"TransverterRangeWidenedByOneMegahertz",
                 [] { g_k2 = 70, g_usertransverters[1] = Transverter(222, 225, 194); }, 221.5,
                 "FA00027500000;IS+0000;"},
        FreqCase{"LowTransverterAddsItsOffset",
                 [] { g_k2 = 70, g_usertransverters[2] = Transverter(0.1, 0.5, 28.0); }, 0.2,
                 "FA00028200000;IS+0000;"},
        FreqCase{"AboveOneGigahertz", [] { g_k2 = 70; }, 1296.2, "FA01296200000;IS+0000;"},
        FreqCase{"HeldUntilTheRadioInitialisationStarted",
                 [] { g_k2 = 70, g_flexstart = 1, g_radioinit = 0; }, 14.2, ""}),
    [](const ::testing::TestParamInfo<FreqCase>& info) { return std::string(info.param.name); });

// A Yaesu that tunes its 60 m channels through memory mode takes no mode command while in memory mode;
// out of it, the mode goes out.
TEST_F(SendPath, ANewYaesuInMemoryModeGetsNoModeCommand) {
    g_k2 = model::kYaesuGroup, g_yaesu = yaesu::kFt950Group, g_yaesu20 = yaesu20::kFt991Group;
    g_chan60mem = 1;
    g_radioanswered = 1;
    g_memmode = 1;
    SetMode(MODE_USB, MODE_USB);
    while (getqueue != putqueue) SendQueuedCommand();
    EXPECT_EQ(Wire().find("MD"), std::string::npos) << Wire();
    g_memmode = 0;
    SetMode(MODE_LSB, MODE_LSB);
    while (getqueue != putqueue) SendQueuedCommand();
    // The earlier Wire() call has already taken the first pass's bytes, so this one sees only what
    // followed leaving memory mode. Only the start of the mode command is looked for, so other
    // commands may accompany it.
    EXPECT_NE(Wire().find("MD0"), std::string::npos);
}

TEST_F(SendPath, AFrequencyEqualToTheLastSentIsNotSentAgain) {
    g_k2 = 70;
    radio_freq = 14.2;
    setradiof();
    setradiof();
    EXPECT_EQ(Wire(), "FA00014200000;IS+0000;") << "the IF shift goes out once, with the first frequency";
    // 14.20001 MHz is 10 Hz higher, which shows that a step this small still counts as a new
    // frequency.
    radio_freq = 14.20001;
    setradiof();
    EXPECT_EQ(Wire(), "FA00014200010;");
}

TEST_F(SendPath, DetermineBandFindsTheBandsOfTheTable) {
    // The band table's edges as the panel's table gives them.
    EXPECT_EQ(DetermineBand(14.2), 13);
    EXPECT_EQ(DetermineBand(7.2), 12);
    // 7.35 gets a number of its own, not the 12 of 7.2, just as 14.35 below differs from 14.2: a
    // frequency beside a band is not counted into it.
    EXPECT_EQ(DetermineBand(7.35), 22);
    EXPECT_EQ(DetermineBand(14.35), 32);
    EXPECT_EQ(DetermineBand(1.84), 10);
    EXPECT_EQ(DetermineBand(5.3), 39);
}

}  // namespace

namespace {

TEST_F(SendPath, SecondReceiverRx350GetsAStarBeforeSetCommandsOnly) {
    peers::PtyRadio rx2;
    ASSERT_TRUE(rx2.ok());
    g_rx2type = 3;
    // OpenSecondRxPort takes no argument, so the port's name has to be in the shared table before
    // the call.
    g_portname[PORT_RX2] = rx2.path();
    OpenSecondRxPort();
    ASSERT_NE(SecondRxidCommDev, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SendToSecondRx("?A\r", 3), 3);
    // The result counts the bytes written, not those passed in: three plus the added star make
    // four.
    EXPECT_EQ(SendToSecondRx("A1\r", 3), 4);
    rx2.Pump(20);
    // Read from this peer directly, because Wire() only looks at the main radio's port.
    EXPECT_EQ(rx2.RawReceived(), "?A\r*A1\r");
    CloseSecondRxPort();
    EXPECT_EQ(SendToSecondRx("?A\r", 3), -1) << "a closed port takes nothing";
}

TEST_F(SendPath, PttPortOnAPseudoTerminalReadsEveryModemLineOff) {
    peers::PtyRadio foot;
    ASSERT_TRUE(foot.ok());
    g_portname[PORT_PTT] = foot.path();
    OpenPttPort();
    ASSERT_NE(PTTidCommDev, INVALID_HANDLE_VALUE);
    // Starts with bits set, so that the zero checked below must have been written by the read
    // itself.
    DWORD status = 0xff;
    EXPECT_TRUE(ReadPttModemStatus(&status));
    EXPECT_EQ(status, 0u);
    ClosePttPort();
    EXPECT_FALSE(ReadPttModemStatus(&status));
}

}  // namespace

namespace {

// Has no frequency field because the test keeps 14.2 MHz for all its cases; only the offset and
// its switches vary.
struct RitCase {
    const char* name;
    std::function<void()> select;
    std::string wire;
};

class RitForm : public SendPath, public ::testing::WithParamInterface<RitCase> {};

// Runs setradiof twice on unchanged state. The first pass must send the changed offset although
// the frequency is skipped, and the second must send nothing, or at most the offset again.
TEST_P(RitForm, FrequencyAlreadyInTheRadioStillSendsAChangedRit) {
    const RitCase& c = GetParam();
    radio_freq = 14.2;
    g_lastsentfreq = 14.2;  // the radio has this frequency: no frequency command
    c.select();
    setradiof();
    while (getqueue != putqueue) SendQueuedCommand();
    EXPECT_EQ(Wire(), c.wire);
    setradiof();
    while (getqueue != putqueue) SendQueuedCommand();
    const std::string again = Wire();
    // rfind with position 0 tests for a prefix only, so a repeated offset is accepted just when it
    // comes first in the output.
    EXPECT_TRUE(again.empty() || again.rfind("RO", 0) == 0 || again.rfind("ZZRF", 0) == 0)
        << "only the families that repeat their offset send it again: " << again;
    // The pass band that followed the first pass is not sent again either.
}

// Width and sign vary by family: -120 becomes "RD0120" on the Yaesu, "RD00120" on the TS-990, and
// -50 becomes "ZZRF-0050". The K2 gets steps instead of a number, and 47 Hz rounds to five of
// them. Cases that set g_ritstatus and g_radiorit together mean that the radio already has RIT on,
// so no switch command is expected; setting g_ritstatus alone leaves the two different and brings
// "RT1;".
INSTANTIATE_TEST_SUITE_P(
    Families, RitForm,
    ::testing::Values(
        RitCase{"YaesuNegative", [] { g_k2 = 80, g_yaesu = 20, g_ritfreq = -120; }, "RD0120;IS0+0000;"},
        RitCase{"YaesuCleared", [] { g_k2 = 80, g_yaesu = 20, g_lastrit = 30, g_ritfreq = 0; },
                "RC;IS0+0000;"},
        RitCase{"Ts990Negative",
                [] { g_k2 = 70, g_kenwood70 = 2, g_ritstatus = g_radiorit = 1, g_ritfreq = -120; },
                "RD00120;"},
        RitCase{"K2WalksInTenHertzSteps", [] { g_k2 = 1, g_ritstatus = g_radiorit = 1, g_ritfreq = 47; },
                "RU;RU;RU;RU;RU;"},
        RitCase{"K3Offset", [] { g_k2 = 100, g_ritstatus = g_radiorit = 1, g_ritfreq = 50; },
                "RO+0050;IS 9000;"},
        RitCase{"KenwoodRitOn", [] { g_k2 = 70, g_kenwood70 = 1, g_ritstatus = 1; }, "RT1;IS+0000;"},
        RitCase{"KenwoodXitOn", [] { g_k2 = 70, g_kenwood70 = 1, g_xitstatus = 1; }, "XT1;IS+0000;"},
        // The console's filter edges are in the radio too: its pass band has not moved.
        RitCase{"PowerSdrOffset",
                [] { g_k2 = 75, g_ritstatus = g_radiorit = 1, g_ritfreq = -50, g_lastpbt = 0; },
                "ZZRF-0050;"}),
    [](const ::testing::TestParamInfo<RitCase>& info) { return std::string(info.param.name); });

}  // namespace
