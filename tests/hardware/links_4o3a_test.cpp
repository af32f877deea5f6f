// The 4O3A links against simulated devices on loopback TCP: the Antenna Genius band command, its repeat
// after silence, a lost link rebuilt and failed attempts spaced out; the Rotator Genius status replies cut
// at every point.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "peers/tcp_device.h"
#include "platform/event_pump.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/main_window_fixture.h"

namespace {

// Get4o3aBand takes its input from the global radio_freq, so each row stores a frequency there
// before asking. The rows mix one frequency inside each band with values that must give 0: edges
// such as 1.7, 2.1 and 30.0, gaps such as 4.1, frequencies above the highest band such as 144.0,
// and 0.0, where no frequency is known.
TEST(AntennaGenius, BandNumbersExcludeBothEdges) {
    const struct {
        double f;
        int band;
    } cases[] = {{1.7, 0},   {1.8, 1},  {2.1, 0},  {3.5, 2},  {7.1, 3},   {10.1, 4},
                 {14.2, 5},  {18.1, 6}, {21.2, 7}, {24.9, 8}, {28.5, 9},  {50.1, 10},
                 {5.35, 11}, {5.9, 0},  {4.1, 0},  {30.0, 0}, {144.0, 0}, {0.0, 0}};
    for (const auto& c : cases) {
        radio_freq = c.f;
        EXPECT_EQ(Get4o3aBand(), c.band) << c.f;
    }
}

// Every band's range from both ends: the edges themselves belong to no band, just inside them to the band.
TEST(AntennaGenius, EachBandsEdgesFromBothSides) {
    const struct {
        int band;
        double low, high;
    } rows[] = {{1, 1.7, 2.1},   {2, 3.4, 4.1},  {3, 6.9, 7.4},   {4, 10.05, 10.9},
                {5, 13.9, 14.4}, {6, 18, 18.4},  {7, 20.9, 21.6}, {8, 24.7, 25},
                {9, 27.9, 30},   {10, 49.9, 55}, {11, 5, 5.9}};
    for (const auto& r : rows) {
        // For band 1 the four probes are 1.7, 1.701, 2.099 and 2.1, expected to give 0, 1, 1 and
        // 0, so both bounds are exclusive. Only the first element spells out its type; that fixes
        // the element type for the bare braces after it.
        for (const auto& [f, band] : {std::pair<double, int>{r.low, 0},
                                      {r.low + 0.001, r.band},
                                      {r.high - 0.001, r.band},
                                      {r.high, 0}}) {
            radio_freq = f;
            EXPECT_EQ(Get4o3aBand(), band) << "band " << r.band << " at " << f;
        }
    }
}

// The argument is the count of failures so far. From the first failure on the pause doubles: 1000,
// 2000, 4000 and so on to 32000 at the sixth. The seventh would give 64000 and is held at 60000.
// The row for 50 checks that the cap also holds where plain doubling would long have overflowed an
// int.
TEST(AntennaGenius, RetryPausesGrowAndAreCapped) {
    const int want[][2] = {{0, 1000}, {1, 1000}, {2, 2000}, {3, 4000}, {6, 32000}, {7, 60000}, {50, 60000}};
    for (const auto& w : want) EXPECT_EQ(RetryDelayMs(w[0]), w[1]) << w[0];
}

// The started program beside a simulated 4O3A device on a loopback port.
class DeviceWindow : public MainWindowTest {
  protected:
    // The links are closed before the base fixture's teardown runs and before dev is destroyed,
    // which as a member outlives TearDown.
    void TearDown() override {
        Close4o3aLinks();
        MainWindowTest::TearDown();
    }
    // Device and program share this one thread, so neither moves unless the loop serves both: each
    // round accepts and reads on the device side, tests the condition, then lets the program
    // handle its events. The time is cut into rounds of 5 ms, so 50 means ten rounds. A condition
    // that is never true turns the call into a plain wait, which the tests use to show that
    // nothing happens.
    bool PumpUntil(const std::function<bool()>& done, int ms = 30000) {
        for (int i = 0; i < ms / 5; ++i) {
            dev.Accept();
            dev.Poll();
            if (done()) return true;
            platform::PumpEvents(5);
        }
        // The last round pumps events after its check, so the condition may have come true since.
        // With ms below 5 the loop does not run and this is the only check.
        return done();
    }
    peers::TcpDevice dev;
};

// Both links are pointed at the same simulated device, so a test starts just the one it is about
// and accepted() then counts that link's connections alone. The settings are stored after Open(),
// which leaves it to the test to make the connection.
class Links4o3a : public DeviceWindow {
  protected:
    void SetUp() override {
        DeviceWindow::SetUp();
        ASSERT_TRUE(Open());
        ASSERT_GT(dev.port(), 0);
        g_4o3aag = 1;
        g_4o3aipag = "127.0.0.1";
        g_4o3aagport = dev.port();
        g_radio4o3a = 1;
        g_4o3arg = 1;
        g_4o3aiprg = "127.0.0.1";
        g_4o3argport = dev.port();
    }
};

TEST_F(Links4o3a, TheAntennaGeniusGetsTheBandAtConnectAndAfterSilence) {
    radio_freq = 14.2;
    ConnectTo4o3a_ag();
    // Nothing has been asked of the link yet: the command is sent by the connect itself. The 1
    // before the semicolon is the radio port from g_radio4o3a, and the 5 is the band of 14.2.
    ASSERT_TRUE(PumpUntil([&] { return dev.Raw() == "!000a!00cc80!1;5"; })) << dev.Raw();
    EXPECT_EQ(g_agconnected, 1);
    dev.Clear();
    radio_freq = 5.35;
    advance(5000);
    ASSERT_TRUE(PumpUntil([&] { return !dev.Raw().empty(); }));
    // The band is sent as one character counted up from "0". For band 11 that is 48 + 11 = 59, the
    // code of ";", so the second semicolon is the band and not a separator.
    EXPECT_EQ(dev.Raw(), "!000a!00cc80!1;;") << "band 11 is the character after \":\"";
}

TEST_F(Links4o3a, ALostLinkIsRebuiltAndFailedAttemptsAreSpacedOut) {
    ConnectTo4o3a_ag();
    ASSERT_TRUE(PumpUntil([&] { return g_agconnected == 1; }));
    // The age of the link decides what a drop means. After these ten seconds the drop is answered
    // with an immediate new connection; the next drop follows its connect with no time passed,
    // counts as a failure and brings the first pause.
    advance(10000);  // a link that has worked a while
    dev.DropClient();
    ASSERT_TRUE(PumpUntil([&] { return dev.accepted() == 2 && g_agconnected == 1; }))
        << "the link comes back at once";
    dev.DropClient();
    ASSERT_TRUE(PumpUntil([&] { return Count("4o3a ag retry in 1000 ms") == 1; }))
        << "a link that drops right after its connect waits before the next attempt";
    advance(1000);
    ASSERT_TRUE(PumpUntil([&] { return dev.accepted() == 3 && g_agconnected == 1; }));
    // The rebuilt link is given time to count as a working one again, so the failures that follow
    // start over at a pause of 1000 ms rather than going on to 2000.
    advance(10000);
    // With the listener closed the program's own attempts now fail, unlike before, where it
    // connected and was then dropped. The immediate attempt after the drop is the first failure,
    // hence the second "1000 ms" line in the trace.
    dev.StopListening();
    dev.DropClient();
    ASSERT_TRUE(PumpUntil([&] { return Count("4o3a ag retry in 1000 ms") == 2; }));
    EXPECT_EQ(g_agconnected, 0);
    advance(999);
    // The clock stands one millisecond before the end of the pause. These rounds give a premature
    // attempt the chance to happen, fail and be traced as the 2000 ms retry.
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(Count("4o3a ag retry in 2000 ms"), 0) << "no attempt before the pause is over";
    advance(1);
    ASSERT_TRUE(PumpUntil([&] { return Count("4o3a ag retry in 2000 ms") == 1; }));
    advance(2000);
    ASSERT_TRUE(PumpUntil([&] { return Count("4o3a ag retry in 4000 ms") == 1; }));
}

TEST_F(Links4o3a, RemoteAntennaChoicesNeedARealRadioPort) {
    ConnectTo4o3a_ag();
    // The band command sent at connect has to arrive before the Clear() below. If it came later,
    // it would be taken for an answer to one of the rejected choices.
    ASSERT_TRUE(PumpUntil([&] { return g_agconnected == 1 && !dev.Raw().empty(); }));
    dev.Clear();
    radio_freq = 7.1;
    const char bad[][2] = {{1, 0}, {1, 3}, {1, -1}};
    for (const auto& b : bad) Remote4o3aAntenna(b, 2);
    Remote4o3aAntenna(bad[0], 1);
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(dev.Raw(), "");
    const char good[2] = {2, 2};
    Remote4o3aAntenna(good, 2);
    ASSERT_TRUE(PumpUntil([&] { return !dev.Raw().empty(); }));
    // The 2 comes from the remote choice and not from the port 1 stored in SetUp; the 3 is the
    // band of 7.1.
    EXPECT_EQ(dev.Raw(), "!000a!00cc80!2;3");
}

TEST_F(Links4o3a, TheRotatorGeniusIsPolledAndItsStatusRead) {
    g_rotor4o3a = 2;
    ConnectTo4o3a_rg();
    ASSERT_TRUE(PumpUntil([&] { return g_rgconnected == 1; }));
    PollRotatorGenius();
    ASSERT_TRUE(PumpUntil([&] { return dev.Raw() == "|h\n"; }));
    // The reply is 72 bytes of filler with only the fields that matter filled in. The first
    // rotator has its bearing at offset 3 and its moving flag at 13, the second at 36 and 46. With
    // g_rotor4o3a at 2 the result must be 045; 123 would mean that the wrong rotator was read.
    std::string reply(72, 'x');
    reply[0] = '|';
    reply[1] = 'h';
    reply.replace(3, 3, "123");
    reply[13] = '1';
    reply.replace(36, 3, "045");
    reply[46] = '1';
    reply[71] = '\n';
    dev.Send(reply);
    ASSERT_TRUE(PumpUntil([&] { return std::string(g_lastbearing) == "045"; }));
    EXPECT_EQ(g_rotormoving, 1);
    // NUL and CR bytes the device puts around a reply do not move its fields.
    reply.replace(36, 3, "300");
    reply[46] = '0';
    // The one-character NUL string needs the count form of the constructor, since a literal "\0"
    // would give an empty string. The reply is 74 bytes long on the wire, and the fields are found
    // only if both extra bytes are dropped before the offsets are applied.
    dev.Send(std::string(1, '\0') + reply.substr(0, 20) + '\r' + reply.substr(20));
    ASSERT_TRUE(PumpUntil([&] { return std::string(g_lastbearing) == "300"; }, 5000));
    EXPECT_EQ(g_rotormoving, 0);
    // A three-byte answer of another kind is done with at once: the status after it is read.
    dev.Send("|k\n");
    // The wait lets the short answer be handled by itself, before the status can join it in the
    // same read.
    PumpUntil([] { return false; }, 300);
    reply.replace(36, 3, "180");
    dev.Send(reply);
    EXPECT_TRUE(PumpUntil([&] { return std::string(g_lastbearing) == "180"; }, 5000)) << g_lastbearing;
}

TEST_F(Links4o3a, TheRotatorGeniusTurnsAndStopsTheChosenRotator) {
    g_rotor = 1;
    g_rotor4o3a = 2;
    g_rotorlowlimit = 0;
    g_rotorhighlimit = 359;
    ConnectTo4o3a_rg();
    ASSERT_TRUE(PumpUntil([&] { return g_rgconnected == 1; }));
    std::strcpy(g_rotorbearing, "045");
    StartRotor();
    StopRotor();
    ASSERT_TRUE(PumpUntil([&] { return dev.Raw().size() >= 10; }));
    // The turn command joins the rotator number 2 and the three-digit bearing 045; the stop
    // command names no rotator. Together they are 7 + 3 = 10 bytes, the length waited for above.
    EXPECT_EQ(dev.Raw(), "|A2045\n|S\n");
}

TEST_F(Links4o3a, TheRotatorGeniusTurnCarriesTheRotorSettingAsItsDigit) {
    g_rotor = 1;
    g_rotor4o3a = 3;  // the digit is "0" plus the setting, whatever it holds
    g_rotorlowlimit = 0;
    g_rotorhighlimit = 359;
    ConnectTo4o3a_rg();
    ASSERT_TRUE(PumpUntil([&] { return g_rgconnected == 1; }));
    std::strcpy(g_rotorbearing, "270");
    StartRotor();
    ASSERT_TRUE(PumpUntil([&] { return dev.Raw().size() >= 7; }));
    EXPECT_EQ(dev.Raw(), "|A3270\n");
}

TEST_F(Links4o3a, TheMovingFlagIsTracedOnlyWhileTheRotorPageShows) {
    g_rotor4o3a = 1;
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    std::string reply(72, 'x');
    reply[0] = '|';
    reply[1] = 'h';
    reply.replace(3, 3, "123");
    reply[13] = '1';
    g_transops->ShowSettingsPage(0);
    ParseRgStatus(reply.c_str(), 72);
    EXPECT_EQ(Count("rotor moving"), 0);
    g_transops->ShowSettingsPage(6);
    ASSERT_EQ(g_transops->ShownPage(), 6);
    // This is the same status as before, so the moving flag does not change between the two calls.
    // What decides about the trace line is the page shown, not a change of the flag.
    ParseRgStatus(reply.c_str(), 72);
    EXPECT_EQ(Count("rotor moving"), 1);
    reply[13] = '0';
    ParseRgStatus(reply.c_str(), 72);
    EXPECT_EQ(Count("rotor not moving"), 1);
}

// The Rotator Genius named in the settings file: the program links to it at start, and a link that drops
// right after its connect is tried again once its pause is over.
using RotatorGeniusLink = DeviceWindow;

TEST_F(RotatorGeniusLink, AFailedLinkIsTriedAgainAfterItsPause) {
    // The device already listens before the program is opened, because its port number has to be
    // written into the settings text that Open() reads.
    ASSERT_GT(dev.port(), 0);
    ASSERT_TRUE(Open("[OPERATING STATUS]\n4O3A RG=1\n4O3A IP RG=127.0.0.1\n4O3A RG PORT=" +
                     std::to_string(dev.port()) + "\n[INTERFACE]\nROTOR COMPORT=COM9\n"));
    ASSERT_TRUE(PumpUntil([&] { return dev.accepted() == 1 && g_rgconnected == 1; })) << "linked at start";
    dev.DropClient();
    ASSERT_TRUE(PumpUntil([&] { return Count("4o3a rg retry in 1000 ms") == 1; }));
    advance(1000);
    EXPECT_TRUE(PumpUntil([&] { return dev.accepted() == 2 && g_rgconnected == 1; }, 5000))
        << "the link is built again";
}

// A Rotator Genius that takes the connection and then says nothing for five seconds counts as lost.
TEST_F(RotatorGeniusLink, ASilentLinkIsDroppedAndBuiltAgain) {
    ASSERT_GT(dev.port(), 0);
    ASSERT_TRUE(Open("[OPERATING STATUS]\n4O3A RG=1\n4O3A IP RG=127.0.0.1\n4O3A RG PORT=" +
                     std::to_string(dev.port()) + "\n[INTERFACE]\nROTOR COMPORT=COM9\n"));
    ASSERT_TRUE(PumpUntil([&] { return dev.accepted() == 1 && g_rgconnected == 1; })) << "linked at start";
    // One millisecond short of the limit the link must still stand. The last millisecond is added
    // separately below, so the two checks together pin the limit to exactly 5000 ms.
    advance(4999);
    PumpUntil([] { return false; }, 50);
    EXPECT_FALSE(dev.ClientHungUp()) << "not before five seconds of silence";
    advance(1);
    ASSERT_TRUE(PumpUntil([&] { return dev.ClientHungUp(); }, 5000)) << "the silent link is closed";
    dev.DropClient();
    // The clock moves on by the first pause of the retry schedule, after which the program
    // connects again.
    advance(1000);
    EXPECT_TRUE(PumpUntil([&] { return dev.accepted() == 2 && g_rgconnected == 1; }, 5000))
        << "and built again";
}

// Feeds reply bytes straight into the parser, with no socket or window. Reply() builds a whole
// 72-byte status for both rotators, and the unused positions hold filler so that a wrong offset
// shows up as a broken field.
class RotatorGeniusReplies : public testsupport::AppTest {
  protected:
    static std::string Reply(const char* b1, char m1, const char* b2, char m2) {
        std::string r(72, 'x');
        r[0] = '|';
        r[1] = 'h';
        // The whole text of b1 replaces three characters, so the bearings must be exactly three
        // characters long. Any other length would shift all later fields and change the total of
        // 72.
        r.replace(3, 3, b1);
        r[12] = 'A';
        r[13] = m1;
        r.replace(36, 3, b2);
        r[45] = 'B';
        r[46] = m2;
        r[70] = '\r';
        r[71] = '\n';
        return r;
    }
};

TEST_F(RotatorGeniusReplies, AReplyCutAnywhereIsReadOnceWhole) {
    g_rotor4o3a = 1;
    const std::string r = Reply("271", '1', "045", '0');
    // The cuts run from 1 to 71, so the first piece is at least one byte and at most everything
    // but the final line feed. The parser has to keep the first piece between the two calls.
    for (size_t cut = 1; cut < r.size(); ++cut) {
        std::strcpy(g_lastbearing, "000");
        g_rotormoving = 0;
        AddRgBytes(r.data(), static_cast<int>(cut));
        EXPECT_STREQ(g_lastbearing, "000") << "nothing before the reply is whole, cut at " << cut;
        AddRgBytes(r.data() + cut, static_cast<int>(r.size() - cut));
        EXPECT_STREQ(g_lastbearing, "271") << "cut at " << cut;
        EXPECT_EQ(g_rotormoving, 1);
        // An empty buffer shows that the reply was used up once, and it lets the next cut start
        // from a clean state.
        EXPECT_EQ(g_rglen, 0);
    }
}

TEST_F(RotatorGeniusReplies, TheSecondRotatorKeepsItsLeadingZeros) {
    g_rotor4o3a = 2;
    const std::string r = Reply("271", '1', "045", '0');
    AddRgBytes(r.data(), static_cast<int>(r.size()));
    EXPECT_STREQ(g_lastbearing, "045");
    EXPECT_EQ(g_rotormoving, 0);
}

TEST_F(RotatorGeniusReplies, BrokenFieldsAndEndlessStreamsChangeNothing) {
    g_rotor4o3a = 1;
    std::strcpy(g_lastbearing, "100");
    std::string r = Reply("2x1", '1', "045", '0');
    AddRgBytes(r.data(), static_cast<int>(r.size()));
    // Here the bearing 271 is good and only the moving flag is neither 0 nor 1. The old bearing
    // 100 must stay even so: a status with one broken field is dropped as a whole.
    r = Reply("271", '7', "045", '0');
    AddRgBytes(r.data(), static_cast<int>(r.size()));
    ParseRgStatus("|h12", 4);
    EXPECT_STREQ(g_lastbearing, "100");
    // A stream that never becomes a status reply never runs past the buffer.
    const std::string junk(1000, 'h');
    for (int i = 0; i < 20; ++i) {
        AddRgBytes("|h", 2);
        AddRgBytes(junk.data(), 2);
        EXPECT_LT(g_rglen, kRgBufBytes);
    }
    // These blocks hold neither a "|" nor a line end, so nothing in them completes a reply, and
    // each call brings 1000 bytes at once.
    for (int i = 0; i < 20; ++i) AddRgBytes(junk.data(), static_cast<int>(junk.size()));
    EXPECT_LT(g_rglen, kRgBufBytes);
}

}  // namespace
