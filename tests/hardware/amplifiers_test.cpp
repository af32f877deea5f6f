// Serial amplifiers: band and segment tables, the KPA500 and Alpha 87A replies fed whole, cut and overlong,
// and the PW1's CI-V frames on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "peers/pty_logger.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/main_window_fixture.h"

namespace {

// Appends byte by byte, so a 0x00 inside a frame stays in the string and counts in its length,
// which a plain C literal would cut short.
std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// 20 is the answer for a frequency in no band. An upper edge already counts as outside: 29.99 is
// still band 9, 30.0 gives 20.
TEST(Amplifiers, Kpa500BandsHaveExclusiveUpperEdges) {
    const struct {
        double f;
        int band;
    } cases[] = {{1.8, 0},    {1.99, 0},  {2.0, 20},  {3.5, 1},    {5.3305, 2}, {7.0, 3},  {10.1, 4},
                 {14.074, 5}, {14.5, 20}, {18.1, 6},  {21.2, 7},   {24.9, 8},   {28.5, 9}, {29.99, 9},
                 {30.0, 20},  {50.1, 10}, {54.0, 20}, {0.475, 20}, {13.99, 20}};
    for (const auto& c : cases) EXPECT_EQ(KPA500Band(c.f), c.band) << c.f;
}

// The step width changes along the table. From 1800 kHz it is 25 kHz: (2149 - 1800) / 25 + 2 = 15,
// and 2150 gives 16. From 5000 kHz it is 100 kHz: (14200 - 5000) / 100 + 73 = 165. Below 1.8 and
// from 29.9 MHz the segment is 0.
TEST(Amplifiers, AcomSegmentsFollowTheirKilohertzSteps) {
    const struct {
        double f;
        int seg;
    } cases[] = {{1.7999, 0}, {1.8, 2},      {2.149, 15}, {2.15, 16},    {4.999, 72}, {5.0, 73},
                 {14.2, 165}, {14.999, 172}, {15.0, 173}, {21.899, 218}, {21.9, 219}, {22.5, 222},
                 {25.0, 232}, {26.499, 237}, {26.5, 238}, {29.899, 249}, {29.9, 0},   {50.1, 0}};
    for (const auto& c : cases) EXPECT_EQ(GetAcomSegment(c.f), c.seg) << c.f;
}

class AmpReplies : public testsupport::AppTest {
  protected:
    // Plays one serial read. The result is the number of characters still waiting for their
    // terminator, and the next call must get it as carried. The text must fit in buf, whose
    // cleared rest ends it with a zero.
    int Feed(const std::string& text, int carried) {
        std::memset(buf, 0, sizeof buf);
        std::memcpy(buf, text.data(), text.size());
        return ParseKPA500Reply(carried, static_cast<int>(text.size()), carry, buf);
    }
    // Lives as long as the test, so the head of a cut reply is still here when the next Feed
    // brings its tail.
    char carry[901] = {};
    char buf[901] = {};
};

TEST_F(AmpReplies, Kpa500SsbReadingsKeepThePeakOverTwoSamples) {
    g_mode = MODE_USB;
    EXPECT_EQ(Feed("^WS100 015;", 0), 0);
    EXPECT_EQ(g_swr, 0) << "one sample is half a reading in SSB";
    EXPECT_EQ(Feed("^WS200 012;", 0), 0);
    // The larger SWR field of the pair wins and is scaled by ten: 015 against 012 gives 15 * 10 =
    // 150.
    EXPECT_EQ(g_swr, 150);
    EXPECT_EQ(g_kpa500peakpower, 0) << "the peaks restart";
}

TEST_F(AmpReplies, Kpa500CwReadingsCompleteAtOneSample) {
    g_mode = MODE_CW;
    Feed("^WS050 020;", 0);
    EXPECT_EQ(g_swr, 200);
}

TEST_F(AmpReplies, Kpa500StateAtEverySplitPoint) {
    const std::string reply = "^OS1;";
    for (size_t cut = 1; cut < reply.size(); ++cut) {
        // The pass before left this at 1, which would fail the check that a cut reply changes
        // nothing.
        g_a87oper = 0;
        int carried = Feed(reply.substr(0, cut), 0);
        EXPECT_EQ(carried, static_cast<int>(cut));
        EXPECT_EQ(g_a87oper, 0) << "nothing before the terminator";
        EXPECT_EQ(Feed(reply.substr(cut), carried), 0);
        EXPECT_EQ(g_a87oper, 1) << "cut at " << cut;
        EXPECT_EQ(g_a87known, 1);
    }
    Feed("^OS0;", 0);
    EXPECT_EQ(g_a87oper, 0);
    // Standby is not off: an amplifier that answers 0 is still switched on. Only the empty field
    // below clears the flag.
    EXPECT_EQ(a87onoff, 1);
    Feed("^OS;", 0);
    EXPECT_EQ(a87onoff, 0);
}

TEST_F(AmpReplies, AnOverlongReplyIsDroppedAndTheNextOneTaken) {
    int carried = 0;
    for (int i = 0; i < 5; ++i) {
        carried = Feed(std::string(400, 'x'), carried);
        // Five reads bring 2000 characters without a terminator, more than the 901 bytes of carry.
        // Two reads make 800, so the third must already drop text.
        EXPECT_LT(carried, 900);
    }
    EXPECT_EQ(Feed("^OS1;", carried), 0);
    EXPECT_EQ(g_a87oper, 1);
}

// A reply too short for its fields takes nothing from beyond its text (stale bytes wait in the carry): no
// reading is counted, no SWR or power taken, no fault forces the power; only "^WS;" is a reply of its own.
TEST_F(AmpReplies, ShortFieldsAreNotReadPastTheText) {
    const struct {
        const char* text;
        int ampOn;
    } cases[] = {{"^WS1;", 1}, {"^TM;", 1}, {"^FL;", 1}, {"^WS;x;", 0}, {"^FL1;", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::memset(carry, 'Z', sizeof carry);
        a87onoff = 1;
        g_mode = MODE_USB;  // a reading waits for its second sample: one taken stays counted
        // Nonzero start values, so that an empty field taken as zero would show.
        g_swr = 77;
        g_power = 100;
        g_watts = 100;
        g_kpa500samples = g_kpa500peakpower = g_kpa500peakswr = 0;
        Feed(c.text, 0);
        EXPECT_EQ(g_kpa500samples, 0);
        EXPECT_EQ(g_kpa500peakpower, 0);
        EXPECT_EQ(g_swr, 77);
        EXPECT_EQ(g_power, 100);
        EXPECT_EQ(g_watts, 100);
        EXPECT_EQ(a87onoff, c.ampOn);
    }
}

class AmpPorts : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(device.ok());
        PortSettingsRecord record;
        port = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, device.path());
        ASSERT_NE(port, INVALID_HANDLE_VALUE);
    }
    // Runs before the fixture's members are destroyed, so the port closes while its
    // pseudo-terminal still exists.
    void TearDown() override { SerialClose(port); }
    std::string Sent() { return device.Take(50); }
    peers::PtyLogger device;
    HANDLE port = INVALID_HANDLE_VALUE;
};

// An Alpha in operate while blocked, also after noise that nearly fills the read carry, is checked on the
// radio server with the amplifier and the blocked range named by the settings file
// (RemoteTable.AnAlphaReportingOperateWhileBlockedIsPutBackToStandby).

TEST_F(AmpPorts, Pw1FrequencyAndModeFrames) {
    // The PW1 functions use this global handle. It is reset at the end because TearDown closes the
    // port behind it.
    PW1idCommDev = port;
    radio_freq = 7.1234;
    SendPW1Freq();
    // The frequency travels as five BCD bytes, lowest pair first: 7.1234 MHz is 0007123400 Hz,
    // sent as 00 34 12 07 00.
    EXPECT_EQ(Sent(), Bytes({0xFE, 0xFE, 0x54, 0x04, 0x03, 0x00, 0x34, 0x12, 0x07, 0x00, 0xFD}));
    const struct {
        char mode;
        int code;
    } modes[] = {{MODE_LSB, 0}, {MODE_USB, 1}, {MODE_AM, 2},  {MODE_CW, 3},
                 {MODE_FM, 5},  {MODE_CWR, 7}, {MODE_RTTY, 8}};
    for (const auto& m : modes) {
        g_mode = m.mode;
        SendPW1Mode();
        EXPECT_EQ(Sent(), Bytes({0xFE, 0xFE, 0x54, 0x04, 0x04, m.code, 0x01, 0xFD})) << m.mode;
    }
    PW1idCommDev = INVALID_HANDLE_VALUE;
}

TEST_F(AmpPorts, Pw1AnswersItsRequestsAndIgnoresItsOwnEcho) {
    PW1idCommDev = port;
    radio_freq = 14.2;
    // The receiver's address comes before the sender's. This frame goes to 0x54 from 0x04, just as
    // SendPW1Freq writes it, while the request below has the two swapped.
    device.Send(Bytes({0xFE, 0xFE, 0x54, 0x04, 0x03, 0x00, 0x00, 0x20, 0x14, 0x00, 0xFD}));
    for (int i = 0; i < 10; ++i) ReadPW1Port();
    EXPECT_EQ(Sent(), "");
    // A request cut at every point between two reads.
    const std::string request = Bytes({0xFE, 0xFE, 0x04, 0x54, 0x03, 0xFD});
    for (size_t cut = 1; cut < request.size(); ++cut) {
        device.Send(request.substr(0, cut));
        // Reads the head alone, so the parser has to keep it until the rest arrives.
        for (int i = 0; i < 10; ++i) ReadPW1Port();
        device.Send(request.substr(cut));
        std::string got;
        for (int i = 0; i < 20 && got.empty(); ++i) {
            ReadPW1Port();
            got = Sent();
        }
        EXPECT_EQ(got, Bytes({0xFE, 0xFE, 0x54, 0x04, 0x03, 0x00, 0x00, 0x20, 0x14, 0x00, 0xFD}))
            << "cut at " << cut;
    }
    PW1idCommDev = INVALID_HANDLE_VALUE;
}

}  // namespace

namespace {

// The one-second tick of the whole window feeds the amplifiers the frequency: the KPA500 its band, the
// ACOM its segment and, 250 ms later, the command that takes it.
class AmpTicks : public MainWindowTest {
  protected:
    HANDLE OpenOn(peers::PtyLogger& dev) {
        PortSettingsRecord record;
        return OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, dev.path());
    }
    void TearDown() override {
        // Closing here also covers a test that stopped at a failed ASSERT with only one port open.
        for (HANDLE* h : {&AmpidCommDev, &AcomidCommDev})
            if (*h != INVALID_HANDLE_VALUE) {
                SerialClose(*h);
                *h = INVALID_HANDLE_VALUE;
            }
        g_amp_type = 0;
        g_acom = 0;
        MainWindowTest::TearDown();
    }
    peers::PtyLogger kpa, acom;
};

TEST_F(AmpTicks, TheKpa500GetsItsBandAndTheAcomItsSegmentEverySecondTheyChange) {
    Open();
    ASSERT_TRUE(kpa.ok() && acom.ok());
    AmpidCommDev = OpenOn(kpa);
    AcomidCommDev = OpenOn(acom);
    ASSERT_NE(AmpidCommDev, INVALID_HANDLE_VALUE);
    ASSERT_NE(AcomidCommDev, INVALID_HANDLE_VALUE);
    g_amp_type = 2;
    a87onoff = 1;
    ampblock = 0;
    g_amp_lastkhz = 0;
    g_acom = 1;
    g_acom_busy = 0;
    // 0 is a real result of GetAcomSegment, so only -1 makes any first segment count as new.
    g_acom_lastseg = -1;
    radio_freq = 14.2;
    advance(1000);
    const std::string sent = kpa.Take(50);
    // Compares the start only, since other commands may follow the band in the same tick.
    EXPECT_EQ(sent.rfind("^BN05;", 0), 0u) << sent;
    // Passes the 250 ms between the segment and the command that takes it.
    advance(260);
    EXPECT_EQ(acom.Take(20), "AqW2:5\rAqF\r") << "segment 165 = 0xA5, A lowered to ':'";
    advance(1000);
    EXPECT_EQ(kpa.Take(50).find("^BN"), std::string::npos) << "the same kHz is not sent again";
    EXPECT_EQ(acom.Take(20), "") << "the same segment is not sent again";
    radio_freq = 7.05;
    advance(1000);
    EXPECT_EQ(kpa.Take(50).rfind("^BN03;", 0), 0u);
    advance(260);
    // Hex digits above 9 go out as the characters after '9': D is 13, and '0' + 13 is '='.
    EXPECT_EQ(acom.Take(20), "AqW25=\rAqF\r") << "segment (7050 - 5000) / 100 + 73 = 93 = 0x5D";
}

}  // namespace
