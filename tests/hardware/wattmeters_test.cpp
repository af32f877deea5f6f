// Serial wattmeters: the PowerMaster's CRC-8 and frames (good, corrupted, cut anywhere) and the LP100's
// 43-byte messages.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "platform/dialog.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/main_window_fixture.h"
#include "widgets/meter.h"

namespace {

// Builds wattmeter messages, hands them to ParseWattmeterData as serial reads and checks what
// reaches g_swr, the panel's meter and the trace; the last tests cover opening the ports and
// polling. g_wattmeter picks the protocol, 3 for the PowerMaster and 1 for the LP100, and must be
// set before parsing. The parser returns how many bytes of an unfinished message wait in the carry
// buffer, and the caller passes that count back with the next read. SWR is kept as a whole number
// of hundredths, so 1.25 arrives as 125.
BYTE Crc(const std::string& text) {
    BYTE crc = 0;
    for (char c : text) crc = PmCrcUpdate(crc, static_cast<BYTE>(c));
    return static_cast<BYTE>(crc ^ 0xFF);
}

// The CRC covers the text alone, without the 0x02 before it and the 0x03 after it, and follows as
// two hex digits, high one first. For "D2" it is 0xA2, so "A2" stands before the line end. The
// second NibbleToHex call gets the whole byte and uses its low four bits.
std::string PmFrame(const std::string& text) {
    const BYTE crc = Crc(text);
    return std::string("\x02") + text + "\x03" + NibbleToHex(crc >> 4) + NibbleToHex(crc) + "\r\n";
}

TEST(PowerMaster, CrcCheckValueAndPollFrame) {
    EXPECT_EQ(Crc("123456789"), 0x5A);
    // The literals are split because a hex escape takes in every hex digit after it: the D2 would
    // become part of the character code.
    EXPECT_EQ(PmFrame("D2"), std::string("\x02"
                                         "D2\x03"
                                         "A2\r\n"));
}

class Wattmeter : public testsupport::AppTest {
  protected:
    // Stands for one serial read. The result is the number of bytes now waiting in carry and goes
    // into the next call as carried. buf is cleared first so that nothing of a longer earlier read
    // follows the new text, which must fit in its 91 bytes.
    int Feed(const std::string& text, int carried) {
        std::memset(buf, 0, sizeof buf);
        std::memcpy(buf, text.data(), text.size());
        return ParseWattmeterData(carried, static_cast<int>(text.size()), carry, buf);
    }
    // Holds the unfinished message between two Feed calls, so it must not be cleared there as buf
    // is.
    char carry[91] = {};
    char buf[91] = {};
};

TEST_F(Wattmeter, APowerMasterReadingSetsTheSwrAtEverySplitPoint) {
    g_wattmeter = 3;
    const std::string frame = PmFrame("D,100.0,5.0,1.25");
    // The frame is 22 bytes long, so the cuts run from 1 to 21. The last one holds back just the
    // final \n, and even then no reading is taken before it comes.
    for (size_t cut = 1; cut < frame.size(); ++cut) {
        g_swr = 0;
        const int carried = Feed(frame.substr(0, cut), 0);
        EXPECT_EQ(carried, static_cast<int>(cut));
        EXPECT_EQ(g_swr, 0);
        EXPECT_EQ(Feed(frame.substr(cut), carried), 0);
        EXPECT_EQ(g_swr, 125) << "cut at " << cut;
    }
}

TEST_F(Wattmeter, APowerMasterFrameWithABadCrcOrGarbageIsDropped) {
    g_wattmeter = 3;
    std::string frame = PmFrame("D,100.0,5.0,1.25");
    // Index 5 is the second zero of 100.0, so the text now says 109.0 while the CRC digits still
    // belong to 100.0.
    frame[5] = '9';  // a corrupted digit
    EXPECT_EQ(Feed(frame, 0), 0);
    EXPECT_EQ(g_swr, 0);
    EXPECT_EQ(Feed("garbage\r\n", 0), 0);
    // The start byte and 120 digits without an end come to 121 bytes, more than carry holds, so
    // the parser cannot simply keep appending.
    int carried = Feed(std::string("\x02") + std::string(60, '1'), 0);
    carried = Feed(std::string(60, '1'), carried);
    EXPECT_LT(carried, 90);
    EXPECT_EQ(Feed(PmFrame("D,50.0,1.0,2.00"), 0), 0);
    EXPECT_EQ(g_swr, 200);
}

// Only a "D" message is a reading: another message with a good CRC, numbers and all, is only traced and
// leaves the PowerMaster's poll going.
TEST_F(Wattmeter, APowerMasterMessageOtherThanAReadingChangesNothing) {
    g_wattmeter = 3;
    g_pmstate = 1;
    g_swr = 130;
    // Both texts have 2.50 where a reading has its SWR, so a parser that ignored the leading
    // letter would set 250.
    for (const char* text : {"V,100.0,5.0,2.50", "R,100.0,5.0,2.50"}) {
        EXPECT_EQ(Feed(PmFrame(text), 0), 0);
        EXPECT_EQ(g_swr, 130) << text;
        EXPECT_EQ(g_pmstate, 1) << text;
    }
    EXPECT_EQ(Feed(PmFrame("D,100.0,5.0,2.50"), 0), 0);
    EXPECT_EQ(g_swr, 250);
    EXPECT_EQ(g_pmstate, 2);
}

class WattmeterTrace : public MainWindowTest {};

TEST_F(WattmeterTrace, APowerMasterReadingIsTracedAsTextAndAsBytes) {
    ASSERT_TRUE(Open());
    g_wattmeter = 3;
    char carry[91] = {};
    char buf[91] = {};
    // There is no 0x03 and no CRC here: the trace lines are written for the bytes as they arrive,
    // before a frame is complete.
    std::memcpy(buf,
                "\x02"
                "D2",
                3);
    ParseWattmeterData(0, 3, carry, buf);
    EXPECT_EQ(Count("From PowerMaster \x02"
                    "D2, count=3"),
              1);
    EXPECT_EQ(Count("From PowerMaster 02 44 32 "), 1);
}

TEST_F(WattmeterTrace, TheTransmitMeterShowsWhatItsModeAsksFor) {
    ASSERT_TRUE(Open());
    ASSERT_NE(g_swlpanel, nullptr);
    CMeter& meter = g_swlpanel->m_Meter;
    g_smeteronlydisplay = 0;
    // The LP100's reflected power follows from the SWR: (1.50 - 1) / (1.50 + 1) = 0.2, squared
    // 0.04, times 100 W is 4 W. The PowerMaster's 5 W is the third field of its message; SWR 1.25
    // would give only about 1.2 W.
    const std::string lp100 = ";0100" + std::string(34, ',') + "1.50";  // 100 W, SWR 1.50: 4 W reflected
    const struct {
        int wattmeter;
        std::string message;
        int mode, kind, shown, reflected;
    } cases[] = {
        {3, PmFrame("D,100.0,5.0,1.25"), 1, 1, 100, 5},
        {3, PmFrame("D,100.0,5.0,1.25"), 2, 2, 5, 5},
        {3, PmFrame("D,100.0,5.0,1.25"), 3, 3, 125, 5},
        {1, lp100, 1, 1, 100, 4},
        {1, lp100, 2, 2, 4, 4},
        {1, lp100, 3, 3, 150, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        g_wattmeter = c.wattmeter;
        g_metermode = c.mode;
        // The LP100's reading is shown as it comes, also when it comes after the transmitter went off.
        g_transmitting = c.wattmeter == 3 ? 1 : 0;
        // The meter is shared by all rows, so its values are zeroed first; otherwise a row could
        // pass on what an earlier one left.
        meter.SetValue(0, 1, 0);
        meter.SetValue(0, 2, 0);
        meter.SetValue(0, 3, 0);
        char carry[91] = {};
        char buf[91] = {};
        std::memcpy(buf, c.message.data(), c.message.size());
        EXPECT_EQ(ParseWattmeterData(0, static_cast<int>(c.message.size()), carry, buf), 0);
        EXPECT_EQ(meter.GetKind(), c.kind);
        const int shown = c.kind == 1   ? meter.GetPower()
                          : c.kind == 2 ? meter.GetReflected()
                                        : meter.GetSwr();
        EXPECT_EQ(shown, c.shown);
        if (c.kind != 3) {
            EXPECT_EQ(meter.GetReflected(), c.reflected);
        }
    }
    g_transmitting = 0;
}

TEST_F(WattmeterTrace, AnLp100MessageIsTracedWithItsCountAndSetsTheShownSwr) {
    ASSERT_TRUE(Open());
    g_wattmeter = 1;
    g_swrshown = 0;
    const std::string msg = ";0100" + std::string(34, ',') + "1.00";
    char carry[91] = {};
    char buf[91] = {};
    std::memcpy(buf, msg.data(), msg.size());
    ParseWattmeterData(0, 43, carry, buf);
    EXPECT_EQ(Count("From LP100 " + msg + ", count=43"), 1);
    EXPECT_EQ(g_swrshown, 100) << "the SWR of every message, even one the meter does not get";
}

TEST_F(Wattmeter, Lp100MessageGivesTheSwr) {
    g_wattmeter = 1;
    // Five characters, 34 commas and a four-character SWR make the 43 bytes. No end mark follows,
    // so it is the length that tells the parser the message is complete.
    std::string msg = ";0100" + std::string(34, ',') + "1.50";
    ASSERT_EQ(msg.size(), 43u);
    int carried = Feed(msg.substr(0, 20), 0);
    EXPECT_EQ(carried, 20);
    EXPECT_EQ(Feed(msg.substr(20), carried), 0);
    EXPECT_EQ(g_swr, 150);
    // A reading that is no finite number is no SWR (the sanitizer build catches an overflowing conversion).
    for (const char* bad : {"nan ", "inf ", "-inf", "9e99"}) {
        // The bad readings are padded to four characters. A shorter one would make 42 bytes, and
        // the message would be carried over instead of judged.
        SCOPED_TRACE(bad);
        g_swr = 150;
        EXPECT_EQ(Feed(";0100" + std::string(34, ',') + bad, 0), 0);
        EXPECT_EQ(g_swr, 150);
    }
}

TEST_F(Wattmeter, ReadingsThatAreNoNumberAnIntHoldsAreDropped) {
    // Frames with a good CRC whose numbers are out of all range: the SWR last read stays.
    g_wattmeter = 3;
    // Each text spoils one field. A bad power or reflected power drops the whole message, so the
    // sound 1.50 in the second and third must not arrive as 150.
    const char* kPowerMaster[] = {"D,100.0,5.0,9e99", "D,1e300,5.0,1.50", "D,100.0,-1e300,1.50",
                                  "D,100.0,5.0,nan", "D,100.0,5.0,inf"};
    for (const char* text : kPowerMaster) {
        g_swr = 130;
        EXPECT_EQ(Feed(PmFrame(text), 0), 0);
        EXPECT_EQ(g_swr, 130) << text;
    }
    g_wattmeter = 1;
    // 1e10 is finite, but in hundredths it is far above 2147483647, and converting such a double
    // to int is undefined in C++.
    const char* kLp100[] = {"9e99", "nan ", "-inf", "1e10"};
    for (const char* swr : kLp100) {
        g_swr = 130;
        EXPECT_EQ(Feed(";0100" + std::string(34, ',') + swr, 0), 0);
        EXPECT_EQ(g_swr, 130) << swr;
    }
    EXPECT_EQ(Feed(";0100" + std::string(34, ',') + "2.00", 0), 0);
    EXPECT_EQ(g_swr, 200) << "a good message after them still counts";
}

// An LP100 reading SWR 1.00 reaches the meter only every tenth message; a higher one at once.
TEST_F(WattmeterTrace, Lp100ReadingsOfOnePointZeroReachTheMeterEveryTenthMessage) {
    ASSERT_TRUE(Open());
    ASSERT_NE(g_swlpanel, nullptr);
    CMeter& meter = g_swlpanel->m_Meter;
    g_smeteronlydisplay = 0;
    g_wattmeter = 1;
    g_metermode = 3;
    // Every call brings a whole message and starts with new buffers, so the count up to the tenth
    // message has to live outside them.
    auto feed = [](const std::string& swr) {
        const std::string msg = ";0100" + std::string(34, ',') + swr;
        char carry[91] = {};
        char buf[91] = {};
        std::memcpy(buf, msg.data(), msg.size());
        return ParseWattmeterData(0, static_cast<int>(msg.size()), carry, buf);
    };
    EXPECT_EQ(feed("2.00"), 0);
    EXPECT_EQ(meter.GetSwr(), 200);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(feed("1.00"), 0);
        EXPECT_EQ(meter.GetSwr(), 200) << "message " << i;
        EXPECT_EQ(g_swr, 200) << "message " << i;
    }
    EXPECT_EQ(feed("1.00"), 0);
    EXPECT_EQ(meter.GetSwr(), 100) << "the tenth";
    EXPECT_EQ(g_swr, 100);
    EXPECT_EQ(feed("1.20"), 0);
    EXPECT_EQ(meter.GetSwr(), 120) << "at once";
}

// Every wattmeter the file configures gets its port opened at start: one that cannot be opened is reported
// under the name of that meter. The serial tuning knob's port is reported the same way, also when the file
// names it as a COM port, and so is the SteppIR controller's.
struct PortErrorCase {
    const char* name;
    // Follows the [INTERFACE] heading directly, so port lines come first; a case that needs
    // another section opens it itself, as the Steppir one does.
    const char* settings;
    const char* shown;
};
// GoogleTest finds this by the argument's type. Without it a case would be printed as the raw
// bytes of the struct, which are pointers that can differ from run to run.
void PrintTo(const PortErrorCase& c, std::ostream* os) { *os << c.name; }
class WattmeterPortError : public MainWindowTest, public ::testing::WithParamInterface<PortErrorCase> {};

TEST_P(WattmeterPortError, NamesTheConfiguredMeter) {
    ASSERT_TRUE(Open(std::string("[INTERFACE]\n") + GetParam().settings));
    // Start may raise other message boxes, so just the port errors are gathered. Comparing the
    // whole list also fails when the same port is reported twice.
    std::vector<std::string> reports;
    for (const auto& m : platform::MessageBoxLog())
        if (m.text.rfind("Error accessing ", 0) == 0) reports.push_back(m.text);
    EXPECT_EQ(reports, std::vector<std::string>{GetParam().shown});
}

// Both LP100 settings expect the name LP100A, so the LP100 line changes nothing in the report. The
// port is shown as the file writes it, COM250 included.
INSTANTIATE_TEST_SUITE_P(
    Meters, WattmeterPortError,
    ::testing::Values(
        PortErrorCase{"PowerMaster", "POWERMASTER COMPORT=/dev/rigdesk-no-such-port\n",
                      "Error accessing PowerMaster /dev/rigdesk-no-such-port.  It does not exist.\r\n"},
        PortErrorCase{"Lp100", "LP100 COMPORT=/dev/rigdesk-no-such-port\nLP100=0\n",
                      "Error accessing LP100A /dev/rigdesk-no-such-port.  It does not exist.\r\n"},
        PortErrorCase{"Lp100A", "LP100 COMPORT=/dev/rigdesk-no-such-port\nLP100=1\n",
                      "Error accessing LP100A /dev/rigdesk-no-such-port.  It does not exist.\r\n"},
        PortErrorCase{"TuningKnobAsComPort", "TALVANE COMPORT=COM250\n",
                      "Error accessing Tvn Knob COM250.  It does not exist.\r\n"},
        PortErrorCase{"Steppir", "STEPPIR COMPORT=/dev/rigdesk-no-such-port\n[OPERATING STATUS]\nSTEPPIR=1\n",
                      "Error accessing Steppir /dev/rigdesk-no-such-port.  It does not exist.\r\n"}),
    [](const ::testing::TestParamInfo<PortErrorCase>& info) { return std::string(info.param.name); });

// While transmitting, each meter poll asks the wattmeter the file configures, on its own port, in its own
// words: the LP100A ";P?", the LP100 "P".
struct PollCase {
    const char* name;
    // Goes under [INTERFACE] after the port line: 0 selects the LP100's wording, 1 the LP100A's.
    const char* lp100;
    const char* asked;
};
void PrintTo(const PollCase& c, std::ostream* os) { *os << c.name; }
class WattmeterPoll : public MainWindowTest, public ::testing::WithParamInterface<PollCase> {
  protected:
    peers::PtyLogger meter;
};

TEST_P(WattmeterPoll, AsksTheConfiguredMeterOnItsPort) {
    ASSERT_TRUE(meter.ok());
    ASSERT_TRUE(Open("[INTERFACE]\nLP100 COMPORT=" + meter.path() + "\n" + GetParam().lp100));
    // Discards what the program may have sent while starting, so that the comparison below sees
    // the poll alone.
    meter.Take(50);
    g_transmitting = 1;  // what the radio's transmit report leaves
    PollWattmeters();
    // The whole output is compared, so a second question or a stray line end after the expected
    // one fails too.
    EXPECT_EQ(meter.Take(500), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Meters, WattmeterPoll,
                         ::testing::Values(PollCase{"Lp100", "LP100=0\n", "P"},
                                           PollCase{"Lp100A", "LP100=1\n", ";P?"}),
                         [](const ::testing::TestParamInfo<PollCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
