// Rotators: the rotor's replies of both types fed whole and cut, turn commands on a pseudo-terminal, the
// bearing checks, and a logging program driving the rotor through the LP-Rotor port.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "peers/pty_line.h"
#include "peers/pty_logger.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "support/app_fixture.h"
#include "support/main_window_fixture.h"

namespace {

// Drives ParseRotorReply directly, with no port. The carry array outlives each Feed call within a
// test, so a reply cut in two can be finished by the next call, while buf is refilled each time.
class RotorReplies : public testsupport::AppTest {
  protected:
    // Takes the count returned by the previous call, or 0 to start afresh, and returns how many
    // bytes now wait in carry. The text must be shorter than the 91 bytes of buf: nothing checks
    // the copy, and the zeroes from memset then end the string.
    int Feed(const std::string& text, int carried) {
        std::memset(buf, 0, sizeof buf);
        std::memcpy(buf, text.data(), text.size());
        return ParseRotorReply(carried, static_cast<int>(text.size()), carry, buf);
    }
    char carry[91] = {};
    char buf[91] = {};
};

// The default type's reply has no moving marker, so the end of a turn is inferred from two equal
// bearings in a row. The first ";123" stores 123 and leaves the moving flag at 1; the second
// matches it and clears the flag.
TEST_F(RotorReplies, DefaultTypeStopsMovingWhenTheBearingRepeats) {
    g_rotormoving = 1;
    EXPECT_EQ(Feed(";123", 0), 0);
    EXPECT_STREQ(g_lastbearing, "123");
    EXPECT_EQ(g_rotormoving, 1);
    EXPECT_EQ(Feed(";123", 0), 0);
    EXPECT_EQ(g_rotormoving, 0);
    EXPECT_EQ(g_heardrotor, 1);
    EXPECT_EQ(Feed(";1", 0), 2) << "fewer than four bytes wait for the rest";
}

TEST_F(RotorReplies, M2TypeBearingsAndMovingMarker) {
    g_m2rotor = 1;
    // The order of the rows matters, because g_lastbearing carries over from one to the next: the
    // last two expect the 046 left by the fourth. Bearings lose their fraction and are padded to
    // three digits, so "7.0" becomes 007.
    const struct {
        const char* reply;
        const char* bearing;
        int moving;
    } cases[] = {{"A=123.4\r", "123", 0},
                 {"P= 45.0 M\r", "045", 1},
                 {"junk\rA=7.0\r", "007", 0},
                 {"P=46.0\r", "046", 0},   // no blank after "P="
                 {"stopped\r", "046", 0},  // no bearing in the reply: the last one stays
                 {"P= 90.0 M\r\r", "046", 0}};  // an empty last line is the reply: still no bearing
    for (const auto& c : cases) {
        EXPECT_EQ(Feed(c.reply, 0), 0) << c.reply;
        EXPECT_STREQ(g_lastbearing, c.bearing) << c.reply;
        EXPECT_EQ(g_rotormoving, c.moving) << c.reply;
    }
}

// The M2 reply has no fixed length, so only the carriage return completes it. The four bytes
// "A=12" are carried, then "3.0\r" makes the whole "A=123.0\r".
TEST_F(RotorReplies, M2ReplyWaitsForItsCarriageReturnAndOverlongTextIsDropped) {
    g_m2rotor = 1;
    int carried = Feed("A=12", 0);
    EXPECT_EQ(carried, 4);
    // A partial reply must not touch the stored bearing, which still holds its starting "Z".
    EXPECT_STREQ(g_lastbearing, "Z");
    EXPECT_EQ(Feed("3.0\r", carried), 0);
    EXPECT_STREQ(g_lastbearing, "123");
    carried = 0;
    // Four pieces of 40 make 160 characters without a terminator, more than the 91 bytes of carry
    // can hold, so the count must stay below 90 through dropping text.
    for (int i = 0; i < 4; ++i) {
        carried = Feed(std::string(40, 'x'), carried);
        EXPECT_LT(carried, 90);
    }
    // The leading carriage return ends the junk line, which leaves "A=200.0" as a line of its own.
    EXPECT_EQ(Feed("\rA=200.0\r", carried), 0) << "the reply after the last terminator counts";
    EXPECT_STREQ(g_lastbearing, "200");
}

// Both limits are inclusive: with 0 and 359, "000" and "359" pass and "360" fails. Blanks, signs
// and letters fail even when three characters are given.
TEST(RotorBearing, OnlyThreeDigitsInsideTheLimitsAreTaken) {
    g_rotorlowlimit = 0;
    g_rotorhighlimit = 359;
    const struct {
        const char* text;
        int ok;
    } cases[] = {{"000", 1}, {"090", 1}, {"359", 1}, {"360", 0},
                 {"999", 0}, {"12a", 0}, {"-12", 0}, {" 90", 0}};
    for (const auto& c : cases) EXPECT_EQ(ValidBearing(c.text, 3), c.ok) << c.text;
    // The length argument must be exactly 3, so "90" and "0900" fail although both read as 90.
    EXPECT_EQ(ValidBearing("90", 2), 0);
    EXPECT_EQ(ValidBearing("0900", 4), 0);
    // With narrower limits a well-formed bearing can still fail: 090 lies below 100.
    g_rotorlowlimit = 100;
    g_rotorhighlimit = 200;
    EXPECT_EQ(ValidBearing("090", 3), 0);
    EXPECT_EQ(ValidBearing("150", 3), 1);
}

class RotorPorts : public testsupport::AppTest {
  protected:
    // The turn commands write to the global RotoridCommDev, so it is pointed at the
    // pseudo-terminal before each test. The limits are set too, since StartRotor sends nothing for
    // a bearing outside them.
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(rotor.ok());
        PortSettingsRecord record;
        RotoridCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 4800, 0, 0, rotor.path());
        ASSERT_NE(RotoridCommDev, INVALID_HANDLE_VALUE);
        g_rotor = 1;
        g_rotorlowlimit = 0;
        g_rotorhighlimit = 359;
    }
    // The LP-Rotor port is opened by one test alone, hence the check before closing it.
    void TearDown() override {
        SerialClose(RotoridCommDev);
        if (LPRotoridCommDev != INVALID_HANDLE_VALUE) SerialClose(LPRotoridCommDev);
    }
    // Takes what has arrived, so each call returns only the bytes sent since the one before.
    static std::string Sent(peers::PtyLogger& p) { return p.Take(50); }
    void Target(const char* three) { std::snprintf(g_rotorbearing, sizeof g_rotorbearing, "%.3s", three); }
    peers::PtyLogger rotor;
};

class RotorPortTrace : public MainWindowTest {};

// At start the rotor's port is opened with RTS and DTR low, the M2 type's with both high.
struct RotorLinesCase {
    const char* name;
    const char* m2;
    bool high;
};

class RotorStartLines : public MainWindowTest, public ::testing::WithParamInterface<RotorLinesCase> {};

TEST_P(RotorStartLines, ThePortsLinesFollowTheRotorType) {
    const RotorLinesCase& c = GetParam();
    peers::PtyLogger rotor;
    ASSERT_TRUE(rotor.ok());
    // The pseudo-terminal must exist before the program starts, because its path goes into the
    // settings from which the port is opened.
    ASSERT_TRUE(Open(std::string("[OPERATING STATUS]\nM2 ROTOR=") + c.m2 + "\n[INTERFACE]\nROTOR COMPORT=" +
                     rotor.path() + "\n"));
    const peers::ModemLines lines = peers::ProgramLines(rotor.path());
    ASSERT_TRUE(lines.open);
    EXPECT_EQ(lines.rts, c.high);
    EXPECT_EQ(lines.dtr, c.high);
}

INSTANTIATE_TEST_SUITE_P(Types, RotorStartLines,
                         ::testing::Values(RotorLinesCase{"Default", "0", false}, RotorLinesCase{"M2", "1", true}),
                         [](const ::testing::TestParamInfo<RotorLinesCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RotorPortTrace, EachReadOfTheRotorPortTracesItsHandle) {
    ASSERT_TRUE(Open());
    peers::PtyLogger rotor;
    ASSERT_TRUE(rotor.ok());
    PortSettingsRecord record;
    RotoridCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 4800, 0, 0, rotor.path());
    ASSERT_NE(RotoridCommDev, INVALID_HANDLE_VALUE);
    // The trace shows the handle's low 32 bits as eight hex digits, so the expected text is built
    // with the same narrowing.
    const std::string line = strprintf(
        "RotoridCommDev %08x", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(RotoridCommDev)));
    // Counted before and after, so lines already in the trace do not matter.
    const int before = Count(line);
    ReadRotorPort();  // nothing waiting: one read
    EXPECT_EQ(Count(line) - before, 1);
    SerialClose(RotoridCommDev);
    RotoridCommDev = INVALID_HANDLE_VALUE;
}

TEST_F(RotorPorts, TurnCommandsOfEachType) {
    Target("090");
    g_m2rotor = 2;
    StartRotor();
    EXPECT_EQ(Sent(rotor), "A090\r");
    g_m2rotor = 1;
    StartRotor();
    EXPECT_EQ(Sent(rotor), "090\r");
    g_m2rotor = 0;
    StartRotor();
    EXPECT_EQ(Sent(rotor), "AP1090;AM1;");
    StopRotor();
    EXPECT_EQ(Sent(rotor), ";");
}

TEST_F(RotorPorts, ABearingOutsideTheLimitsOrNotThreeDigitsNeverTurnsTheRotor) {
    for (const char* bad : {"400", "9x0", "Z"}) {
        // Written straight into the global, since Target would cut the text to three characters.
        std::snprintf(g_rotorbearing, sizeof g_rotorbearing, "%s", bad);
        StartRotor();
        EXPECT_EQ(Sent(rotor), "") << bad;
    }
}

TEST_F(RotorPorts, ALoggingProgramOnTheLpRotorPortHearsTheOldTargetThreeTimes) {
    peers::PtyLogger logger;
    ASSERT_TRUE(logger.ok());
    PortSettingsRecord record;
    LPRotoridCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 4800, 0, 0, logger.path());
    ASSERT_NE(LPRotoridCommDev, INVALID_HANDLE_VALUE);
    Target("090");
    // Sends the text, then reads the port for up to 50 rounds, stopping at the first reply. A
    // command that gets no answer, such as "AP1180;", runs through all the rounds.
    auto exchange = [&](const std::string& text) {
        logger.Send(text);
        for (int i = 0; i < 50; ++i) {
            logger.Collect(2);
            ReadLpRotorPort();
            if (!logger.Raw().empty()) break;
        }
        return Sent(logger);
    };
    exchange("AP1180;");
    EXPECT_STREQ(g_rotorbearing, "180");
    EXPECT_EQ(Sent(rotor), "AP1180;AM1;");
    // The turn to 180 has already gone to the rotor, yet the first three queries are answered with
    // the previous target 090; the fourth gets 180.
    EXPECT_EQ(exchange("AI1;"), "090;");
    EXPECT_EQ(exchange("AI1;"), "090;");
    EXPECT_EQ(exchange("AI1;"), "090;");
    EXPECT_EQ(exchange("AI1;"), "180;");
    exchange("AP1999;");
    EXPECT_STREQ(g_rotorbearing, "180") << "a bearing outside the limits is dropped";
    EXPECT_EQ(Sent(rotor), "");
}

}  // namespace

namespace {

// The one-second tick polls an idle rotor every fifth second, in the form of its type, and a rotor just
// sent turning at the next second.
class RotorPoll : public MainWindowTest {};

TEST_F(RotorPoll, AnIdleRotorIsPolledEveryFifthSecondAndATurningOneAtOnce) {
    ASSERT_TRUE(Open());
    peers::PtyLogger rotor;
    ASSERT_TRUE(rotor.ok());
    PortSettingsRecord record;
    RotoridCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 4800, 0, 0, rotor.path());
    ASSERT_NE(RotoridCommDev, INVALID_HANDLE_VALUE);
    g_rotor = 1;
    g_m2rotor = 0;
    // Both flags are cleared so that the rotor counts as idle and only the five-second rhythm
    // causes a poll.
    g_rotormoving = 0;
    g_rotorpollnow = 0;
    std::vector<int> polled;  // the seconds at which a poll came
    for (int s = 0; s < 12; ++s) {
        advance(1000);
        const std::string got = rotor.Take(20);
        if (!got.empty()) {
            EXPECT_EQ(got, "AI1;");
            polled.push_back(s);
        }
    }
    // Two polls fit when the first comes at step 2, 3 or 4, for example 4 and 9. A first poll at
    // step 0 or 1 would give three, so the count also depends on where the rhythm starts.
    ASSERT_EQ(polled.size(), 2u) << "twice in twelve seconds";
    EXPECT_EQ(polled[1] - polled[0], 5) << "five seconds apart";
    g_m2rotor = 1;
    std::snprintf(g_rotorbearing, sizeof g_rotorbearing, "%s", "090");
    StartRotor();
    EXPECT_EQ(rotor.Take(20), "090\r");
    advance(1000);
    EXPECT_EQ(rotor.Take(20), "A\r") << "the M2 poll, at the next second while turning";
    StopRotor();
    EXPECT_EQ(rotor.Take(20), "S\r");
    SerialClose(RotoridCommDev);
    RotoridCommDev = INVALID_HANDLE_VALUE;
    g_rotor = 0;
}

}  // namespace

namespace {

// "ROTOR POLL" 0 asks an M2 rotor to report by itself: its first bearing is answered with "U" CR once and
// the poll stops; the default 1 never sends "U" and keeps polling.
class RotorPollSetting : public MainWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(RotorPollSetting, TheFirstM2BearingEndsThePollOnlyWhenAsked) {
    const int poll = GetParam();
    ASSERT_TRUE(Open("[OPERATING STATUS]\nM2 ROTOR=1\nROTOR POLL=" + std::to_string(poll) + "\n"));
    peers::PtyLogger rotor;
    ASSERT_TRUE(rotor.ok());
    PortSettingsRecord record;
    RotoridCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, rotor.path());
    ASSERT_NE(RotoridCommDev, INVALID_HANDLE_VALUE);
    g_rotor = 1;
    rotor.Send("A=123.0\r");
    std::string got;
    // Up to 50 steps of 20 ms give the program one second of its own time to read the bearing.
    // Collect keeps what the program sends meanwhile, and the first Take below returns it.
    for (int i = 0; i < 50 && std::string(g_lastbearing) != "123"; ++i) {
        advance(20);
        rotor.Collect(2);
    }
    ASSERT_STREQ(g_lastbearing, "123");
    // Twelve seconds cover at least two turns of the five-second poll, so silence here means that
    // polling has stopped.
    for (int s = 0; s < 12; ++s) {
        advance(1000);
        got += rotor.Take(20);
    }
    if (poll == 0) {
        EXPECT_EQ(got.find("U\r"), 0u) << got;
        EXPECT_EQ(got, "U\r") << "no poll after the rotor was told to report by itself";
    } else {
        EXPECT_EQ(got.find('U'), std::string::npos) << got;
        EXPECT_NE(got.find("A\r"), std::string::npos) << "still polled";
    }
    // The global is reset after closing so that nothing later uses the closed handle.
    SerialClose(RotoridCommDev);
    RotoridCommDev = INVALID_HANDLE_VALUE;
    g_rotor = 0;
}

INSTANTIATE_TEST_SUITE_P(Settings, RotorPollSetting, ::testing::Values(0, 1));

}  // namespace
