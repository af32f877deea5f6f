// The writer to the logging-program ports: each of eight ports is a pseudo-terminal of its own, opened by
// the program's accessory-port opener, and each port's role decides what reaches it.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "peers/pty_logger.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {

// Every test here works with eight pseudo-terminals standing in for logging programs, plus the
// global settings that give a port its role by number. Text goes out either straight through
// SendToTHPActual or through thplog, which builds its reports from the current frequency, split
// and mode globals. The tests then compare what each port received with what its role allows. The
// roles must be set before the send, because the writer reads them at that moment. A second
// fixture checks how a port is opened, reopened and refused.
class ThpRouting : public ::testing::Test {
  protected:
    void SetUp() override {
        // Ports count from 1 so that an index equals the port number stored in the role globals;
        // slot 0 stays empty in each array.
        for (int i = 1; i <= kThpPorts; ++i) {
            loggers[i] = std::make_unique<peers::PtyLogger>();
            ASSERT_TRUE(loggers[i]->ok());
            PortSettingsRecord record;
            THPidCommDev[i] =
                OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, loggers[i]->path());
            ASSERT_NE(THPidCommDev[i], INVALID_HANDLE_VALUE) << "port " << i;
            EXPECT_EQ(record.baud, 9600);
        }
        radio_freq = 14.074;
    }
    void TearDown() override {
        // The check skips a port that a test has closed itself and marked INVALID_HANDLE_VALUE, so
        // no handle is closed twice.
        for (int i = 1; i <= kThpPorts; ++i)
            if (THPidCommDev[i] != INVALID_HANDLE_VALUE) SerialClose(THPidCommDev[i]);
    }
    // What each port received (index 1 to 8) after sending text.
    std::array<std::string, kThpPorts + 1> Send(const std::string& text) {
        SendToTHPActual(text.data(), static_cast<int>(text.size()));
        std::array<std::string, kThpPorts + 1> got;
        for (int i = 1; i <= kThpPorts; ++i) {
            // All ports have been written to before this loop starts, so the longer first wait
            // also gives the later ports time to receive.
            loggers[i]->Collect(i == 1 ? 100 : 30);
            got[i] = loggers[i]->Raw();
            // Emptying the logger lets the next Send in the same test return only its own text.
            loggers[i]->Clear();
        }
        return got;
    }
    std::unique_ptr<peers::PtyLogger> loggers[kThpPorts + 1];
};

TEST_F(ThpRouting, AReportToAllPortsSkipsTheVfoBNap3AndTunerPorts) {
    g_thpvfobport = 2;
    g_nap3 = 3;
    g_vorbundtunerthp = 4;
    g_ampthp = 5;
    auto got = Send("MD2;");
    // Index 0 is a filler. Ports 2, 3 and 4 are left out by role, while port 5, the amplifier,
    // still gets the text because MD is one of the kinds it accepts.
    const std::string expected[] = {"", "MD2;", "", "", "", "MD2;", "MD2;", "MD2;", "MD2;"};
    for (int i = 1; i <= kThpPorts; ++i) EXPECT_EQ(got[i], expected[i]) << "port " << i;

    g_expertamp = 1;  // a logging port has taken over the amplifier's drive
    got = Send("MD2;");
    EXPECT_EQ(got[5], "") << "the amplifier port gets only answers addressed to it";
    EXPECT_EQ(got[6], "MD2;");
}

TEST_F(ThpRouting, TheAmplifierPortPassesOnlyItsKindsOfText) {
    g_ampthp = 2;
    const struct {
        const char* text;
        bool passes;
    } cases[] = {{"FA00014074000;", true}, {"IF00014074000     -000000 0002000011 ;", true},
                 {"MD2;", true},           {"PC050;", true},
                 {"OS1;", true},           {"AI1;", true},
                 {"TX0;", false},          {"SM0000;", false},
                 {"K31;", false}};
    // Port 3 is the control: it shows that a text missing on port 2 was held back by the amplifier
    // role and not lost for all ports.
    for (const auto& c : cases) {
        const auto got = Send(c.text);
        EXPECT_EQ(got[2], c.passes ? c.text : "") << c.text;
        EXPECT_EQ(got[3], c.text) << "a port without a role gets everything";
    }
}

TEST_F(ThpRouting, TheAmplifiersFixedFrequencyStaysOnTheAmplifierPort) {
    g_ampthp = 2;
    // The 21.074 MHz setting becomes 00021074000 Hz in the amplifier's FA text. The replacement
    // must not leak into the text for the ports after it, so ports 3 to 8 are checked for the
    // original 14.074 MHz.
    g_ampfixed = 1;
    g_ampfreq = 21.074;
    const auto got = Send("FA00014074000;");
    EXPECT_EQ(got[1], "FA00014074000;");
    EXPECT_EQ(got[2], "FA00021074000;");
    for (int i = 3; i <= kThpPorts; ++i) EXPECT_EQ(got[i], "FA00014074000;") << "port " << i;
}

TEST_F(ThpRouting, ATunerPortInSplitIsToldTheReceiveFrequencyAndNothingElse) {
    g_vorbundtunerthp = 3;
    // Of the three kinds of text tried, only the FA frequency reaches the tuner port; mode and
    // identity texts are dropped.
    EXPECT_EQ(Send("FA00014074000;")[3], "FA00014074000;");
    EXPECT_EQ(Send("MD2;")[3], "");
    EXPECT_EQ(Send("ID;")[3], "");
}

TEST_F(ThpRouting, AFrequencyWindowKeepsAPortQuietOutsideIt) {
    g_thpamplolimit[3] = 14.0;
    g_thpamphilimit[3] = 14.35;
    const struct {
        double freq;
        double lo;
        double hi;
        // In the last row 7.1 MHz lies outside 0.01 to 0.01 and the text still passes, so that
        // pair of limits acts as no window. In the two rows before it, 7.1 lies between the limits
        // anyway.
        bool passes;
    } cases[] = {{7.1, 14.0, 14.35, false}, {14.2, 14.0, 14.35, true}, {14.36, 14.0, 14.35, false},
                 {7.1, 0.01, 14.35, true},  {7.1, 0, 14.35, true},     {7.1, 0.01, 0.01, true}};
    // The window is compared with radio_freq, not with the text, since MD2; carries no frequency.
    for (const auto& c : cases) {
        radio_freq = c.freq;
        g_thpamplolimit[3] = c.lo;
        g_thpamphilimit[3] = c.hi;
        EXPECT_EQ(Send("MD2;")[3], c.passes ? "MD2;" : "") << c.freq << " " << c.lo << " " << c.hi;
    }
}

TEST_F(ThpRouting, AnAnswerReachesOnlyTheAskingPort) {
    // A nonzero activeTHP names the one port that asked, and the other seven hear nothing.
    activeTHP = 4;
    const auto got = Send("FA00014074000;");
    for (int i = 1; i <= kThpPorts; ++i) EXPECT_EQ(got[i], i == 4 ? "FA00014074000;" : "") << "port " << i;
    activeTHP = 2;
    // A report to all ports skips the VFO B port, but an answer addressed to it must still arrive.
    g_thpvfobport = 2;
    EXPECT_EQ(Send("FA00014250000;")[2], "FA00014250000;") << "the VFO B port gets texts addressed to it";
}

TEST_F(ThpRouting, TheOtrspPortIsSilentWhileClosed) {
    g_otrspthp = 6;
    EXPECT_EQ(Send("MD2;")[6], "");
    g_otrspclosed = 0;
    EXPECT_EQ(Send("MD2;")[6], "MD2;");
}

TEST_F(ThpRouting, NothingIsWrittenWhilePortOneIsClosed) {
    // Port 1 acts as the gate for the whole writer: with its handle invalid, ports 2 to 8 get
    // nothing although they are still open.
    SerialClose(THPidCommDev[1]);
    THPidCommDev[1] = INVALID_HANDLE_VALUE;
    const auto got = Send("MD2;");
    for (int i = 2; i <= kThpPorts; ++i) EXPECT_EQ(got[i], "") << "port " << i;
}

class ThpOpener : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The script answers each message box with IDOK and keeps its text, so a test can count
        // the errors without a dialog waiting for a user.
        platform::SetMessageBoxScript([this](const std::string&, const std::string& text, UINT) {
            shown.push_back(text);
            return IDOK;
        });
    }
    std::vector<std::string> shown;
};

TEST_F(ThpOpener, AnUnnamedPortIsNotOpenedAndAMissingOneStaysClosed) {
    PortSettingsRecord record;
    EXPECT_EQ(OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, ""), INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, "NONE"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, "/dev/rigdesk-no-such-port"),
              INVALID_HANDLE_VALUE);
    ASSERT_EQ(shown.size(), 1u) << "only the named port that is missing is reported";
    EXPECT_EQ(shown[0],
              "Error accessing Tokyo High Power /dev/rigdesk-no-such-port.  It does not exist.\r\n");
}

TEST_F(ThpOpener, ReopeningClosesTheOldHandleAndKeepsTheNewLineSettings) {
    peers::PtyLogger logger;
    ASSERT_TRUE(logger.ok());
    PortSettingsRecord record;
    HANDLE first = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, logger.path());
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    // The first handle is handed over for closing, so the test closes only the second one at its
    // end. The 1 before the path comes back as rtsHandshake.
    HANDLE again = OpenAccessoryPort(first, &record, 19200, 0, 1, logger.path());
    EXPECT_NE(again, INVALID_HANDLE_VALUE) << "the old handle is closed first";
    EXPECT_EQ(record.baud, 19200);
    EXPECT_EQ(record.rtsHandshake, 1);
    SerialClose(again);
}

}  // namespace

namespace {

TEST_F(ThpRouting, TheFirstReportAsksForIdentityAndSplitSendsVfoBToEveryPort) {
    g_split = 1;
    g_mode = MODE_UNSET;
    radio_freq = 14.2;
    OPP_radio_freq = 14.25;
    thplog();
    for (int i = 1; i <= kThpPorts; ++i) {
        loggers[i]->Collect(i == 1 ? 100 : 30);
        const auto texts = loggers[i]->Texts();
        // Only the first and last texts are fixed, as other reports may come between them. The
        // assertion also keeps front() and back() off an empty list.
        ASSERT_GE(texts.size(), 2u) << "port " << i << " " << loggers[i]->Raw();
        EXPECT_EQ(texts.front(), "ID;") << "port " << i;
        EXPECT_EQ(texts.back(), "FB00014250000;") << "port " << i;
        loggers[i]->Clear();
    }
    // A second call with unchanged globals must stay silent, which shows that thplog remembers
    // what it has already reported.
    thplog();
    for (int i = 1; i <= kThpPorts; ++i) {
        loggers[i]->Collect(i == 1 ? 50 : 10);
        EXPECT_EQ(loggers[i]->Raw(), "") << "nothing changed, nothing reported; port " << i;
    }
}

TEST_F(ThpRouting, InSplitTheVfoBAndAmplifierPortsAreToldVfoBAsVfoA) {
    g_thpvfobport = 2;
    g_ampthp = 3;
    g_split = 1;
    g_mode = MODE_UNSET;
    // Clearing g_thpfirst leaves out the opening ID; request, so the raw bytes of a port can be
    // compared with a single expected text.
    g_thpfirst = 0;
    OPP_radio_freq = 14.25;
    thplog();
    const std::string want[] = {"", "FB00014250000;", "FA00014250000;", "FA00014250000;", "FB00014250000;"};
    for (int i = 1; i <= 4; ++i) {
        loggers[i]->Collect(i == 1 ? 100 : 30);
        EXPECT_EQ(loggers[i]->Raw(), want[i]) << "port " << i;
    }
}

// With "THP POLL" the first port asks for VFO B with "FA;" and so is told VFO B once, as VFO A; the other
// ports get it as VFO B.
TEST_F(ThpRouting, InSplitWithThePollPortOneIsToldVfoBOnceAsVfoA) {
    g_thppoll = 1;
    g_split = 1;
    g_mode = MODE_UNSET;
    g_thpfirst = 0;
    radio_freq = 14.2;
    OPP_radio_freq = 14.25;
    thplog();
    const std::string want[] = {"", "FA00014250000;", "FB00014250000;", "FB00014250000;"};
    for (int i = 1; i <= 3; ++i) {
        // Comparing all the raw bytes also proves that port 1 gets no second copy as FB.
        loggers[i]->Collect(i == 1 ? 100 : 30);
        EXPECT_EQ(loggers[i]->Raw(), want[i]) << "port " << i;
    }
}

// After a time-station choice one report still goes out; later changes wait until the dialog closes.
TEST_F(ThpRouting, AfterATimeStationChoiceOnlyOneReportGoesOut) {
    g_thpfirst = 0;
    g_mode = MODE_UNSET;
    // A count of 1 lets one more report through: 10.0 MHz goes out as FA00010000000;, then the
    // changes to 15.0 and 5.0 MHz give nothing.
    g_thpholdcount = 1;
    const struct {
        double f;
        const char* port1;
    } steps[] = {{10.0, "FA00010000000;"}, {15.0, ""}, {5.0, ""}};
    for (const auto& s : steps) {
        radio_freq = s.f;
        thplog();
        loggers[1]->Collect(100);
        EXPECT_EQ(loggers[1]->Raw(), s.port1) << s.f;
        loggers[1]->Clear();
    }
}

}  // namespace
