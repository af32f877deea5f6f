// The Flex client's pieces taken one by one: the command line and its sequence, line assembly, discovery
// datagrams, the meter conversion and stream, the status parser's bounds, the slice lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/flex_meter.h"
#include "net/net_radios.h"
#include "peers/flex_radio.h"
#include "platform/strprintf.h"
#include "platform/winsock.h"
#include "radio/reply/radio_reply.h"
#include "support/app_fixture.h"
#include "support/flex_commands_fixture.h"

using testsupport::AppTest;

namespace {

// Feeds the reads in order to one assembler and collects the lines it completes. The caller owns
// the assembler, so an unfinished line carries over from one read to the next and can still be
// asked for with pending() afterwards.
std::vector<std::string> Assemble(const std::vector<std::string>& reads, FlexLineAssembler& a) {
    std::vector<std::string> out;
    for (const auto& r : reads)
        a.Feed(r.data(), static_cast<int>(r.size()), [&](const char* line, int len) {
            // The length handed to the callback counts the closing NUL, so "R1|0|" comes with 6. A
            // NUL left inside the line would make strlen stop early and fail this check. ParseFlex
            // is given its length in the same way in the tests below.
            EXPECT_EQ(static_cast<int>(std::strlen(line)) + 1, len);
            out.emplace_back(line);
        });
    return out;
}

}  // namespace

// The line is 'C', the sequence padded with zeros to three digits, '|', the text and one line
// feed. An empty text still makes a complete line.
TEST(FlexFraming, CommandLinesCarryThreeDigitSequenceAndOneLineFeed) {
    const struct {
        int seq;
        const char* text;
        const char* line;
    } cases[] = {{1, "sub slice all", "C001|sub slice all\n"},
                 {42, "slice tune 0 14.074000 autopan=1", "C042|slice tune 0 14.074000 autopan=1\n"},
                 {999, "ping", "C999|ping\n"},
                 {7, "", "C007|\n"}};
    for (const auto& c : cases) {
        char out[128];
        const int n = FormatFlexCmd(c.seq, c.text, out, sizeof out);
        ASSERT_EQ(n, static_cast<int>(std::strlen(c.line))) << c.text;
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.line);
        // Six characters surround the text: 'C', three digits, '|' and the line feed. "ping"
        // therefore gives 4 + 6 = 10.
        EXPECT_EQ(n, 6 + static_cast<int>(std::strlen(c.text)));
    }
    // The small buffer serves the last refusal: its text has 27 characters and would need 33 with
    // the framing. "a\0b" would need only 9, so it is the NUL that gets it refused.
    char out[16];
    EXPECT_EQ(FormatFlexCmd(1, "spot add callsign=X\nC002|radio reboot", out, sizeof out), -1);
    EXPECT_EQ(FormatFlexCmd(1, std::string("a\0b", 3), out, sizeof out), -1);
    EXPECT_EQ(FormatFlexCmd(1, "a text longer than the room", out, sizeof out), -1);
}

// g_flexseq holds the number of the last command sent, not of the next one. The first check needs
// the counter untouched at 0, since this test has no fixture to set it.
TEST(FlexFraming, SequenceStartsAtOneAndWrapsAfter999) {
    EXPECT_EQ(g_flexseq, 0);
    SendFlexCommand("ping");
    EXPECT_EQ(g_flexseq, 1);
    // Starting just below the limit lets two commands cross it: the first takes 999 and the second
    // takes 1. Neither 0 nor a four-digit 1000 is used, so the number keeps its three digits.
    g_flexseq = 998;
    SendFlexCommand("ping");
    EXPECT_EQ(g_flexseq, 999);
    SendFlexCommand("ping");
    EXPECT_EQ(g_flexseq, 1);
    // A refused text does not use up a number.
    EXPECT_FALSE(SendFlexCommand("bad\nline"));
    EXPECT_EQ(g_flexseq, 1);
}

TEST(FlexLines, AssembledAcrossReadsWithNulDroppedAndCarriageReturnKept) {
    const struct {
        std::vector<std::string> reads;
        std::vector<std::string> lines;
        // Characters of the unfinished line still held after the last read: 10 for "S0|partial",
        // and 0 once a line feed has closed the line.
        int pending;
    } cases[] = {
        {{"S0|slice 0 RF_fre", "quency=14.074000\n"}, {"S0|slice 0 RF_frequency=14.074000"}, 0},
        {{std::string("R1|0|\0\0\nR2|", 11), "0|\n"}, {"R1|0|", "R2|0|"}, 0},
        {{"\n\n"}, {"", ""}, 0},
        {{"R3|0|\r\n"}, {"R3|0|\r"}, 0},
        {{"S0|partial"}, {}, 10},
    };
    for (const auto& c : cases) {
        // A new assembler for each case, or the 10 characters left pending by one case would run
        // into the first line of another.
        FlexLineAssembler a;
        EXPECT_EQ(Assemble(c.reads, a), c.lines);
        EXPECT_EQ(a.pending(), c.pending);
    }
}

// Once a line has outgrown the buffer, dropping has to go on up to its line feed. If it stopped
// earlier, the tail would come out as a line of its own ahead of "R5|0|".
TEST(FlexLines, OverLongLineIsDroppedWholeAndTheNextLineIsKept) {
    FlexLineAssembler a;
    const std::string huge(FlexLineAssembler::kCapacity + 100, 'x');
    // The long line is split over two reads, and its line feed shares the second read with the
    // next line. Both the state between reads and the restart within a read are exercised.
    auto lines = Assemble({huge.substr(0, 3000), huge.substr(3000) + "\nR5|0|\n"}, a);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "R5|0|");
    // Exactly the capacity still fits.
    FlexLineAssembler b;
    lines = Assemble({std::string(FlexLineAssembler::kCapacity, 'y') + "\n"}, b);
    ASSERT_EQ(lines.size(), 1u);
    // The capacity counts the characters of the line alone; the line feed that ends it takes no
    // room.
    EXPECT_EQ(lines[0].size(), static_cast<size_t>(FlexLineAssembler::kCapacity));
}

namespace {
// The text form with its last value (the status) blanked out with NULs, leaving the port last.
std::string PortLast(std::string d) {
    // The datagram must contain " status=", as the position found is used unchecked. Everything
    // from there on is overwritten rather than cut off, so the datagram keeps its length and the
    // port is followed directly by NULs.
    const size_t at = d.find(" status=");
    std::fill(d.begin() + static_cast<long>(at), d.end(), '\0');
    return d;
}
// The text form with its port written with leading zeros to six digits.
std::string ZeroPaddedPort(std::string d) {
    // The key " port=" is 6 characters long, so the position is that of the first digit and 4992
    // becomes 004992. The value stays the same; only the number of digits grows.
    const size_t at = d.find(" port=") + 6;
    d.insert(at, "00");
    return d;
}
}  // namespace

TEST(FlexDiscovery, DatagramFormsAndRefusals) {
    // Addresses are plain numbers with the first octet in the highest byte. The same number goes
    // in as the sender and is compared with the result's ip.
    const uint32_t lo = 0x7F000001;   // 127.0.0.1
    const uint32_t lan = 0xC0A80132;  // 192.168.1.50
    using peers::FlexRadio;
    const struct {
        std::string name, d;
        uint32_t sender;
        bool ok;
        // What the parser reports, also for a refused datagram: port 70000 is refused but still
        // returned. A version of -1 means none was obtained, as in the binary rows and for a
        // version text too large for a number.
        int port, model, version;
    } cases[] = {
        {"binary 6600", FlexRadio::BinaryDiscovery(lan, 4992, 6600), lan, true, 4992, 6600, -1},
        {"binary 6300", FlexRadio::BinaryDiscovery(lan, 5000, 6300), lan, true, 5000, 6300, -1},
        {"binary 6400", FlexRadio::BinaryDiscovery(lan, 4993, 6400), lan, true, 4993, 6400, -1},
        {"binary 6500", FlexRadio::BinaryDiscovery(lan, 4994, 6500), lan, true, 4994, 6500, -1},
        {"binary 6700", FlexRadio::BinaryDiscovery(lan, 4995, 6700), lan, true, 4995, 6700, -1},
        // Any other number in the binary model field makes it the text form, which here names no port.
        {"binary 6800 read as text", FlexRadio::BinaryDiscovery(lan, 4992, 6800), lan, false, 0, 0, -1},
        {"binary 6200 read as text", FlexRadio::BinaryDiscovery(lan, 4992, 6200), lan, false, 0, 0, -1},
        {"binary spoof", FlexRadio::BinaryDiscovery(lan, 4992, 6600), lo, false, 4992, 6600, -1},
        {"binary port 0", FlexRadio::BinaryDiscovery(lan, 0, 6600), lan, false, 0, 6600, -1},
        {"text 3.4.35.141", FlexRadio::TextDiscovery("192.168.1.50", 4992, "FLEX-6600", "3.4.35.141"), lan,
         true, 4992, 6600, 3435},
        {"text 2.10.1", FlexRadio::TextDiscovery("192.168.1.50", 4992, "FLEX-6500", "2.10.1"), lan, true,
         4992, 6500, 3001},
        {"text 8600", FlexRadio::TextDiscovery("127.0.0.1", 4992, "FLEX-8600", "3.8.19.100"), lo, true, 4992,
         8600, 3819},
        // The text form's radio is its sender, whatever address the text names, and any model connects.
        {"text naming another address", FlexRadio::TextDiscovery("10.0.0.9", 4992, "FLEX-6600", "3.4.35"),
         lan, true, 4992, 6600, 3435},
        {"text unknown model", FlexRadio::TextDiscovery("192.168.1.50", 4992, "FLEX-1234", "3.4.35"), lan,
         true, 4992, 1234, 3435},
        {"text port too big", FlexRadio::TextDiscovery("192.168.1.50", 70000, "FLEX-6600", "3.4.35"), lan,
         false, 70000, 6600, 3435},
        {"text highest port", FlexRadio::TextDiscovery("192.168.1.50", 65535, "FLEX-6600", "3.4.35"), lan, true,
         65535, 6600, 3435},
        {"text port one past the highest",
         FlexRadio::TextDiscovery("192.168.1.50", 65536, "FLEX-6600", "3.4.35"), lan, false, 65536, 6600, 3435},
        {"text version past any number",
         FlexRadio::TextDiscovery("192.168.1.50", 4992, "FLEX-6600", "99999999.1.1"), lan, true, 4992, 6600,
         -1},
        {"short", FlexRadio::BinaryDiscovery(lan, 4992, 6600).substr(0, 150), lan, false, 0, 0, -1},
        {"shortest taken", FlexRadio::BinaryDiscovery(lan, 4992, 6600).substr(0, 151), lan, true, 4992, 6600,
         -1},
        {"text port of six digits",
         ZeroPaddedPort(FlexRadio::TextDiscovery("192.168.1.50", 4992, "FLEX-6600", "3.4.35")), lan, true, 4992,
         6600, 3435},
        // The port as the last value, the datagram padded with NULs after it.
        {"text ending with the port",
         PortLast(FlexRadio::TextDiscovery("192.168.1.50", 4992, "FLEX-6600", "3.4.35")), lan, true, 4992,
         6600, 3435},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Where the next test passes true and a serial number, this one passes false and an empty
        // text, so the rows differ only in the datagram and its sender.
        const DiscoveryResult r = ParseFlexDiscovery(reinterpret_cast<const unsigned char*>(c.d.data()),
                                                     static_cast<int>(c.d.size()), c.sender, false, "");
        EXPECT_EQ(r.accepted, c.ok) << r.reason;
        // For the 150-byte datagram, one byte below the shortest that is taken, only the refusal
        // is checked. The port, model and version in its row are not compared.
        if (c.name == "short") {
            continue;
        }
        EXPECT_EQ(r.port, c.port);
        EXPECT_EQ(r.model, c.model);
        EXPECT_EQ(r.version, c.version);
        if (c.ok) {
            EXPECT_EQ(r.ip, c.sender);
        }
    }
}

TEST(FlexDiscovery, ChooserTakesOnlyTheConfiguredSerial) {
    const uint32_t lan = 0xC0A80132;
    const std::string d =
        peers::FlexRadio::TextDiscovery("192.168.1.50", 4992, "FLEX-6600", "3.4.35", "1111-2222");
    // Sender and chooser flag are fixed here, so the outcome depends only on the serial number in
    // the datagram and the one configured.
    auto parse = [&](const std::string& dg, const std::string& serial) {
        return ParseFlexDiscovery(reinterpret_cast<const unsigned char*>(dg.data()),
                                  static_cast<int>(dg.size()), lan, true, serial);
    };
    EXPECT_TRUE(parse(d, "1111-2222").accepted);
    EXPECT_FALSE(parse(d, "9999-0000").accepted);
    // Only the first 19 characters of the datagram's serial number are compared.
    const std::string longSerial =
        peers::FlexRadio::TextDiscovery("192.168.1.50", 4992, "FLEX-6600", "3.4.35", "1111-2222-3333-4444-55");
    // The datagram's serial number has 22 characters; its first 19 are "1111-2222-3333-4444",
    // which is exactly the configured text, so the "-55" at the end makes no difference.
    EXPECT_TRUE(parse(longSerial, "1111-2222-3333-4444").accepted);
    // An empty setting accepts a datagram that names no serial number.
    std::string noSerial = d;
    const size_t at = noSerial.find("serial=");
    // The replacement is as long as the key it overwrites, 7 characters, so the datagram keeps its
    // length and its other fields stay where they were. Only the key is gone.
    noSerial.replace(at, 7, "xxxxxx=");
    EXPECT_TRUE(parse(noSerial, "").accepted);
}

TEST(FlexDiscovery, VersionText) {
    // The first number counts thousands, the second hundreds and the third ones: 3 x 1000 + 4 x
    // 100 + 35 = 3435. The fourth number is not used.
    EXPECT_EQ(ParseFlexVersion("3.4.35.141"), 3435);
    // A second number above 9 carries into the thousands: 2000 + 10 x 100 + 1 = 3001. Versions are
    // therefore not compared digit by digit, and 2.10 ranks above 2.9.
    EXPECT_EQ(ParseFlexVersion("2.10.1"), 3001);
    // Missing numbers count as 0, so a short version text is still a version.
    EXPECT_EQ(ParseFlexVersion("3"), 3000);
    EXPECT_EQ(ParseFlexVersion("3.1"), 3100);
    // Numbers from the network: the largest that fits is a version, anything past it none.
    EXPECT_EQ(ParseFlexVersion("2147483.6.47"), 2147483647);
    // 2147483 x 1000 + 6 x 100 + 47 is exactly 2147483647, the largest 32-bit int. One more in the
    // last number has to be refused, not wrapped to a negative version.
    EXPECT_EQ(ParseFlexVersion("2147483.6.48"), -1);
    EXPECT_EQ(ParseFlexVersion("99999999.1.1"), -1);
    // Here a single number is already too large to hold, before any multiplying or adding.
    EXPECT_EQ(ParseFlexVersion("3.4.99999999999999999999"), -1);
}

TEST(FlexMeters, ConversionBoundaries) {
    // The outer rows are the two ends of the signed 16-bit range, which is what a meter pair can
    // carry. The result is not clamped at 0: -32768 gives -2932. From 0 down to -12322 it falls by
    // 3850, about 0.31 a step; from -12323 to -32768 by 4304, about 0.21 a step.
    const struct {
        int v, s;
    } cases[] = {{-12322, 1373}, {-12323, 1372}, {0, 5223}, {32767, 15462}, {-32768, -2932}};
    for (const auto& c : cases) EXPECT_EQ(FlexMeterToPanel(c.v), c.s) << c.v;
}

// Feeds hand-made meter datagrams to ParseF6000Meters and reads the result from the panel's
// globals. Slice 0 serves VFO A on meter 7 and slice 3 serves VFO B on meter 9, so a meter has to
// be found through vexaassign and not through the slice's place in the table.
class FlexMeterStream : public AppTest {
  protected:
    // Builds 16 header bytes, zero here, followed by four bytes for each pair: the meter number
    // and then its value, both with the high byte first.
    static std::string Datagram(std::vector<std::pair<int, int>> pairs, int extra = 0) {
        std::string d(16, '\0');
        for (auto [num, val] : pairs) {
            // The value becomes its 16-bit two's complement pattern before it is split into bytes:
            // -12322 turns into 0xCFDE and is sent as CF DE.
            const uint16_t v = static_cast<uint16_t>(static_cast<int16_t>(val));
            d += static_cast<char>(num >> 8);
            d += static_cast<char>(num & 0xFF);
            d += static_cast<char>(v >> 8);
            d += static_cast<char>(v & 0xFF);
        }
        d.append(static_cast<size_t>(extra), '\0');
        return d;
    }
    static void Parse(const std::string& d) {
        ParseF6000Meters(reinterpret_cast<const unsigned char*>(d.data()), static_cast<int>(d.size()));
    }
    void SetUp() override {
        AppTest::SetUp();
        // -1 marks a slice that serves neither VFO. Without it the other slices could still count
        // as VFO A, whose number is 0.
        for (auto& s : slicetbl) s.vexaassign = -1;
        slicetbl[0].vexaassign = 0;
        slicetbl[0].meter = 7;
        slicetbl[3].vexaassign = 1;
        slicetbl[3].meter = 9;
        // The number of datagrams a peak is held; the loop of 20 in the peak test depends on this
        // value.
        g_peakcount = 20;
        g_smeter = 0;  // no reading yet
    }
};

TEST_F(FlexMeterStream, PairsCountAndTheVfoMetersArePicked) {
    // One pair makes a datagram of 16 + 4 = 20 bytes. Cut to 19 its pair is incomplete and must
    // not be read, otherwise VFO A would show 5223.
    Parse(Datagram({{7, 0}}).substr(0, 19));
    EXPECT_EQ(g_smeter, 0);
    // Meter 5 belongs to no VFO and is passed over, and VFO B's pair comes before VFO A's, so the
    // order does not matter. Meter 7 appears twice: -12322 gives 1373, and the later 0 would have
    // given 5223.
    Parse(Datagram({{5, -100}, {9, 0}, {7, -12322}, {7, 0}}));
    EXPECT_EQ(g_smeter, 1373);  // the first pair of VFO A's meter counts
    EXPECT_EQ(g_smeterb, 5223);
    // A meter number 0 matches nothing.
    slicetbl[0].meter = 0;
    Parse(Datagram({{0, 0}}));
    EXPECT_EQ(g_smeter, 1373);
}

TEST_F(FlexMeterStream, ASliceReDescribedAsMeterZeroStopsFollowingItsOldMeter) {
    // Describes the given meter as the signal strength of slice 0 (num=0). Parsing it ties slice
    // 0, and so VFO A, to that meter number in place of the 7 from SetUp.
    const auto describe = [](int meter) {
        const std::string l = strprintf("S0|meter %d.src=SLC#%d.num=0#%d.desc=Signal strength of signals in the "
                                        "filter passband#%d.unit=dBm",
                                        meter, meter, meter, meter);
        ParseFlex(l.c_str(), static_cast<int>(l.size()) + 1);
    };
    describe(12);
    Parse(Datagram({{12, 0}}));
    EXPECT_EQ(g_smeter, 5223);
    describe(0);
    // If slice 0 still followed meter 12, this value would bring the reading down to 1373.
    Parse(Datagram({{12, -12322}}));
    EXPECT_EQ(g_smeter, 5223) << "meter 0 matches nothing, so meter 12 no longer moves VFO A";
}

TEST_F(FlexMeterStream, VfoAAndVfoBOnOneMeterBothTakeIt) {
    // Both VFOs now wait for the same number. The search must not stop at the first slice that
    // matches the pair, or VFO B would get no reading.
    slicetbl[3].meter = 7;
    Parse(Datagram({{7, 0}}));
    EXPECT_EQ(g_smeter, 5223);
    EXPECT_EQ(g_smeterb, 5223) << "the one pair serves VFO B too";
}

TEST_F(FlexMeterStream, PeakHeldForPeakCountDatagramsThenDecays) {
    Parse(Datagram({{7, 0}}));
    EXPECT_EQ(g_smeterpeak, 5223);
    // These 20 lower readings use up g_peakcount while the peak stays at 5223. The next one finds
    // the hold over and lets it fall: 5223 x 0.8 = 4178.4, kept as 4178. The plain reading follows
    // at once and is 1373.
    for (int i = 0; i < 20; ++i) Parse(Datagram({{7, -12322}}));
    EXPECT_EQ(g_smeterpeak, 5223);
    Parse(Datagram({{7, -12322}}));
    EXPECT_EQ(g_smeterpeak, 4178);  // 5223 x 0.8
    EXPECT_EQ(g_smeter, 1373);
}

TEST_F(FlexMeterStream, WhileTransmittingThePanelKeepsItsReading) {
    // While this is set a datagram still raises the peak, but g_smeter keeps the 0 from SetUp. The
    // flag is a global, so the test puts it back at the end.
    g_transmitting = 1;
    Parse(Datagram({{7, 0}}));
    EXPECT_EQ(g_smeterpeak, 5223);
    EXPECT_EQ(g_smeter, 0);
    g_transmitting = 0;
}

// Holds a full run of kMeterPortTries neighbouring ports itself, so that CreateMeterSocket, which
// starts at g_meterport, finds none free. After the ports are released the same call must succeed
// on the first of them.
TEST_F(FlexMeterStream, MeterBindTriesABoundedNumberOfPortsAndReportsFailure) {
    // Occupy every port the socket would try.
    std::vector<int> held;
    g_meterport = 0;
    // Looks for a start from which the whole run can be bound. If another program has one of the
    // ports, this start is given up and the search moves on by 100.
    for (int base = 20000; base < 60000 && held.empty(); base += 100) {
        std::vector<int> fds;
        for (int i = 0; i < kMeterPortTries; ++i) {
            const int fd = socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_ANY);
            a.sin_port = htons(static_cast<uint16_t>(base + i));
            if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                // A socket whose bind failed is not yet in fds, so the clean-up below would miss
                // it; it is closed here.
                close(fd);
                break;
            }
            fds.push_back(fd);
        }
        if (static_cast<int>(fds.size()) == kMeterPortTries) {
            held = fds;
            g_meterport = base;
        } else {
            // An incomplete run is released before the next start is tried, so no sockets pile up.
            for (int fd : fds) close(fd);
        }
    }
    // Without a complete run the failure expected below would prove nothing, so the test stops
    // here.
    ASSERT_FALSE(held.empty());
    EXPECT_FALSE(CreateMeterSocket("127.0.0.1"));
    EXPECT_FALSE(MeterSocketOpen());
    for (int fd : held) close(fd);
    EXPECT_TRUE(CreateMeterSocket("127.0.0.1"));
    EXPECT_EQ(MeterSocketPort(), g_meterport);
}

TEST(FlexMeters, SMeterDescriptionGivesNumberAndSlice) {
    int number = 0, slice = 0;
    ParseSMeterDescription(peers::FlexRadio::RecordedSession("0x1")[2], number, slice);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(slice, 0);
    // The meter belongs to slice 12, which the slice table does not have. The slice was 0 from the
    // first call, so the -1 shows that it is written and not just left alone.
    ParseSMeterDescription(
        "S0|meter 7.src=SLC#7.num=12#7.desc=Signal strength of signals in the filter passband#", number,
        slice);
    EXPECT_EQ(slice, -1);
}

// Feeds single status lines to ParseFlex with a known client handle. Both vexaassign and
// index_letter start at -1, since 0 is a real value in either: VFO A and the letter A.
class FlexParser : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_dspversion = 3400;
        myclient_handle = "0x1A2B3C4D";
        for (auto& s : slicetbl) {
            s.vexaassign = -1;
            s.index_letter = -1;
        }
    }
    // The added 1 counts the closing NUL, as the line assembler does when it delivers a line.
    static void Line(const std::string& l) { ParseFlex(l.c_str(), static_cast<int>(l.size()) + 1); }
};

TEST_F(FlexParser, SliceOwnershipFollowsTheClientHandle) {
    // The client_handle equals myclient_handle, so the slice is ours and becomes VFO A. Its letter
    // A is stored as 0, and the pan number 3 comes from the end of 0x40000003.
    Line("S0x1A2B3C4D|slice 0 in_use=1 client_handle=0x1A2B3C4D index_letter=A pan=0x40000003 mode=USB");
    Line("S0x99|slice 2 in_use=1 client_handle=0x99999999 index_letter=C RF_frequency=7.100000");
    EXPECT_EQ(slicetbl[0].vexaassign, 0);
    EXPECT_EQ(slicetbl[0].index_letter, 0);
    EXPECT_STREQ(slicetbl[0].panid, "0x40000003");
    EXPECT_STREQ(slicetbl[0].mode, "USB");
    EXPECT_EQ(GetVfoAPanNumber(), 3);
    EXPECT_EQ(slicetbl[2].vexaassign, -1);
    EXPECT_EQ(slicetbl[2].RF_frequency, 0.0);  // another client's slice is not followed
    EXPECT_EQ(GetSliceForVfo(0), 0);
    // Only one slice is ours, so VFO B has none; -1 is the answer for that.
    EXPECT_EQ(GetSliceForVfo(1), -1);
}

TEST_F(FlexParser, OutsideValuesAreBoundedAndBadSliceNumbersIgnored) {
    const F6KSlice before = slicetbl[0];
    // A slice number past the table, a negative one and a missing one. Used as an index, the first
    // two would write outside slicetbl; none of the three may mark a slice as in use.
    Line("S0|slice 9 in_use=1 RF_frequency=14.000000");
    Line("S0|slice -1 in_use=1 RF_frequency=14.000000");
    Line("S0|slice ");
    for (const auto& s : slicetbl) EXPECT_EQ(s.in_use, 0);
    Line(
        "S0|slice 0 client_handle=0x1A2B3C4D0123456789ABCDEF index_letter=A "
        "pan=0x40000000AAAAAAAAAAAAAAAAAAAAAAA "
        "mode=VERYLONGMODENAME");
    // The stored texts have fixed room: the handle is cut to 10 characters, the pan to 15 and the
    // mode to 7. The cut handle is again exactly our own.
    EXPECT_STREQ(slicetbl[0].client_handle, "0x1A2B3C4D");
    EXPECT_EQ(std::strlen(slicetbl[0].panid), 15u);
    EXPECT_EQ(std::strlen(slicetbl[0].mode), 7u);
    (void)before;
    // A status line with no NUL inside its length is read only up to that length.
    const char raw[] = {'S', '0', '|', 'x'};
    ParseFlex(raw, sizeof raw);
}

TEST_F(FlexParser, GuiClientStationIsCleanedAndBoundOnce) {
    g_f6kstationname.clear();
    // The station name contains ']', a carriage return and '['. These are dropped before the name
    // is stored, which leaves "ShackPC".
    Line("S0x5|client 0x55667788 connected client_id=AAAA-BBBB program=SmartSDR station=Shack]\r[PC");
    EXPECT_EQ(g_clientindex, 1);
    EXPECT_EQ(g_guiclients[0].station, "ShackPC");
    EXPECT_EQ(g_f6kstationname, "ShackPC");
    // The handle from SetUp is replaced by that of the GUI client we bind to, so slices are from
    // then on matched against 0x55667788.
    EXPECT_EQ(myclient_handle, "0x55667788");
    EXPECT_EQ(g_bindsent, 1);
    // Kept aside because the reply to the bind sets g_bindseq to 100000. Sequence numbers end at
    // 999, so no later reply can be taken for the bind's.
    const int bindseq = g_bindseq;
    Line(strprintf("R%d|0|", bindseq));
    EXPECT_EQ(g_bound, 1);
    EXPECT_EQ(g_bindseq, 100000);
    EXPECT_EQ(g_flexseq, bindseq + 3);  // the three subscriptions follow the bind
}

TEST(FlexSlices, LookupsAndModeNames) {
    EXPECT_EQ(FreqToBand(7.3), 40);
    EXPECT_EQ(FreqToBand(7.31), 0);
    EXPECT_EQ(FreqToBand(1.8), 160);
    EXPECT_EQ(FreqToBand(54.0), 6);
    // With these two settings '5' and '9' give DIGU, while '7' goes by its label. Its DIGL
    // therefore needs g_rttylabel to be something other than "RTTY" at this point.
    g_rttymode = 1;
    g_rttymode2 = 0;
    const struct {
        char c;
        const char* name;
        // 3 goes with DIGU, 2 with DIGL, and 0 with the modes that are no data modes.
        int marker;
    } cases[] = {{'0', "AM", 0}, {'1', "USB", 0}, {'2', "LSB", 0},  {'3', "CW", 0},   {':', "CW", 0},
                 {'4', "FM", 0}, {'6', "SAM", 0}, {'5', "DIGU", 3}, {'7', "DIGL", 2}, {'9', "DIGU", 3}};
    for (const auto& c : cases) {
        std::string out = "keep";
        GetF6000Mode(c.c, out);
        EXPECT_EQ(out, c.name) << c.c;
        EXPECT_EQ(g_f6kdigmarker, c.marker) << c.c;
    }
    std::string out = "keep";
    // An unknown mode character leaves the caller's text as it was, so a caller has to fill it
    // beforehand.
    GetF6000Mode('Z', out);
    EXPECT_EQ(out, "keep");
}

TEST(FlexSlices, BandInMetresOnBothSidesOfEveryEdge) {
    // Both edges belong to the band and 1 kHz beyond either gives 0. For 20 m that means 13.999 is
    // 0, 14.0, 14.175 and 14.35 are 20, and 14.351 is 0.
    const struct {
        double low, high;
        int metres;
    } bands[] = {{1.8, 2.0, 160},   {3.5, 4.0, 80},   {7.0, 7.3, 40}, {14.0, 14.35, 20},
                 {21.0, 21.45, 15}, {28.0, 29.7, 10}, {50.0, 54.0, 6}};
    for (const auto& b : bands) {
        EXPECT_EQ(FreqToBand(b.low), b.metres) << b.low;
        EXPECT_EQ(FreqToBand(b.high), b.metres) << b.high;
        EXPECT_EQ(FreqToBand((b.low + b.high) / 2), b.metres) << b.low;
        EXPECT_EQ(FreqToBand(b.low - 0.001), 0) << b.low - 0.001;
        EXPECT_EQ(FreqToBand(b.high + 0.001), 0) << b.high + 0.001;
    }
}

// The data modes of both sets: the set's sideband setting picks DIGU, else its label picks RTTY or DIGL.
TEST(FlexSlices, DataModeNamesOfBothSets) {
    // '5' and '7' go by the first set, '8' and '9' by the second. '5' and '8' give DIGU when their
    // set's mode is 1, '7' and '9' when it is 0; otherwise the label decides. The two modes differ
    // in every row, so reading the wrong set gives a wrong name.
    const struct {
        char c;
        int mode1, mode2;
        const char *label1, *label2, *name;
        int marker;
    } cases[] = {
        {'5', 0, 1, "RTTY", "PSK", "RTTY", 2},  {'5', 0, 1, "FT8", "RTTY", "DIGL", 2},
        {'5', 1, 0, "RTTY", "RTTY", "DIGU", 3}, {'7', 0, 1, "RTTY", "PSK", "DIGU", 3},
        {'7', 1, 0, "RTTY", "PSK", "RTTY", 2},  {'7', 1, 0, "PSK", "RTTY", "DIGL", 2},
        {'8', 1, 0, "PSK", "RTTY", "RTTY", 2},  {'8', 1, 0, "RTTY", "FT4", "DIGL", 2},
        {'8', 0, 1, "PSK", "PSK", "DIGU", 3},   {'9', 1, 0, "PSK", "PSK", "DIGU", 3},
        {'9', 0, 1, "PSK", "RTTY", "RTTY", 2},  {'9', 0, 1, "RTTY", "PSK", "DIGL", 2},
    };
    for (const auto& c : cases) {
        g_rttymode = c.mode1;
        g_rttymode2 = c.mode2;
        g_rttylabel = c.label1;
        g_rttylabel2 = c.label2;
        std::string out = "keep";
        // 9 is no marker that GetF6000Mode gives here, so a call that left the marker alone would
        // be noticed.
        g_f6kdigmarker = 9;
        GetF6000Mode(c.c, out);
        EXPECT_EQ(out, c.name) << c.c << " " << c.mode1 << c.mode2 << " " << c.label1 << "/" << c.label2;
        EXPECT_EQ(g_f6kdigmarker, c.marker) << c.c;
    }
    // A mode that is no data mode clears the marker.
    g_f6kdigmarker = 3;
    std::string out;
    GetF6000Mode('1', out);
    EXPECT_EQ(g_f6kdigmarker, 0);
}

TEST(FlexSettingsText, RadioTextIsCleanedForTheSettingsFile) {
    // Line ends and square brackets are removed, while spaces and '=' stay. What is left is one
    // line that can open neither a section nor a setting of its own in the file.
    EXPECT_EQ(CleanSettingText("Shack\r\n[OPERATING STATUS]\nTEST=1"), "ShackOPERATING STATUSTEST=1");
    // The text is also cut to 127 characters.
    EXPECT_EQ(CleanSettingText(std::string(300, 'a')).size(), 127u);
}

TEST(FlexSpots, CallsignAndFrequencyAreCheckedBeforeTheyEnterACommand) {
    const struct {
        const char* call;
        const char* freq;
        // The combined result of both checks. Each refused row pairs one bad value with a good
        // one, so a failure points to the check at fault. Among the bad ones are a call of 21
        // characters, a frequency without a leading digit, 0, and 1000.1.
        bool ok;
    } cases[] = {{"W1AW", "14.074000", true},
                 {"VP2E/W1AW", "7.1", true},
                 {"k1abc", "3", true},
                 {"Z9zA0", "18.099", true},
                 {"W1AW callsign=X", "14.074", false},
                 {"W1AW\nC001|radio reboot", "14.074", false},
                 {"", "14.074", false},
                 {"ABCDEFGHIJKLMNOPQRSTU", "14.074", false},
                 {"W1AW", "14.074 rx_freq=1", false},
                 {"W1AW", "-14.074", false},
                 {"W1AW", "1e3", false},
                 {"W1AW", "14..074", false},
                 {"W1AW", ".5", false},
                 {"W1AW", "0", false},
                 {"W1AW", "1000.1", false},
                 {"W1AW", "14.074000000", true},
                 {"W1AW", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ValidSpotCall(c.call) && ValidSpotFreq(c.freq), c.ok) << c.call << " / " << c.freq;
}

class FlexSpotTable : public AppTest {};

TEST_F(FlexSpotTable, SpotsAreRecordedAndTakeTheRadiosIndex) {
    AddF6000Spot("W1AW", "14.025");
    // The spot's command was the last one sent, so g_flexseq is its number. The radio's reply
    // carries the same number, which is how it finds the spot's entry.
    const int seq = g_flexseq;
    EXPECT_EQ(g_f6kspots[0].call, "W1AW");
    EXPECT_EQ(g_f6kspots[0].seq, seq);
    // A success reply with nothing after the code names no index, and the entry keeps 0.
    const std::string empty = strprintf("R%d|0|", seq);
    ParseFlex(empty.c_str(), static_cast<int>(empty.size()) + 1);
    EXPECT_EQ(g_f6kspots[0].index, 0);
    // The code after the sequence is not 0, so the command failed and the 7 behind it must not be
    // taken as an index.
    const std::string failed = strprintf("R%d|50000015|7", seq);
    ParseFlex(failed.c_str(), static_cast<int>(failed.size()) + 1);
    EXPECT_EQ(g_f6kspots[0].index, 0);
    const std::string reply = strprintf("R%d|0|7", seq);
    ParseFlex(reply.c_str(), static_cast<int>(reply.size()) + 1);
    EXPECT_EQ(g_f6kspots[0].index, 7);
    // Refused spots send nothing; an 18-character call is sent but not recorded.
    AddF6000Spot("BAD CALL", "14.0");
    EXPECT_EQ(g_flexseq, seq);
    AddF6000Spot("ABCDEFGHIJKLMNOPQR", "14.0");
    // The count goes up by one, so the 18-character call did go out, although the second entry
    // stays empty.
    EXPECT_EQ(g_flexseq, seq + 1);
    EXPECT_TRUE(g_f6kspots[1].call.empty());
    SetF6000SpotClear();
    EXPECT_TRUE(g_f6kspots[0].call.empty());
}

using FlexSplit = FlexCommandsTest;

TEST_F(FlexSplit, FarVfoBOnAnotherPanKeepsItsSliceAndOnlyMovesTransmit) {
    // Together with the 14.5 of the next test this shows both sides of the choice: at this
    // distance slice 1 stays on its own pan and only gets its mode and the transmit flag.
    OPP_radio_freq = 16.5;
    SetF6000Split(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"slice set 1 mode=USB", "slice set 1 tx=1"}));
    // Asking for split again changes nothing, so nothing is sent. Sent() hands over only what is
    // new since its last call.
    SetF6000Split(1);
    EXPECT_TRUE(Sent().empty());
    SetF6000Split(0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"slice set 0 tx=1"}));
}

TEST_F(FlexSplit, NearVfoBOnAnotherPanIsRemovedThenCreatedOnVfoAsPan) {
    OPP_radio_freq = 14.5;
    SetF6000Split(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"slice remove 1"}));
    // The new slice is asked for one second after the old one is removed, not together with it:
    // nothing at 999 ms, the command at 1000 ms.
    advance(999);
    EXPECT_TRUE(Sent().empty());
    advance(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"slice create mode=USB freq=14.500000 pan=0x40000000"}));
    // Set once the create command has gone out, as the new slice is not there until the radio
    // reports it.
    EXPECT_EQ(waitingslice, 1);
}

// With pan presets, a VFO B outside VFO A's segment (here VFO A lies in none) asks the radio for a new pan.
TEST_F(FlexSplit, AVfoBSliceOutsideVfoAsSegmentGetsANewPan) {
    g_f6kpanranges = 1;
    g_panpresetcount = 1;
    g_panpresets[0] = FreqRange{14.0, 14.1};
    // With both limits at 0 VFO A has no segment, so 7.1 cannot lie inside it and the pan is asked
    // for as ffffffff.
    slicetbl[0].pan_low = slicetbl[0].pan_high = 0;
    OPP_radio_freq = 7.1;
    g_modeb = '2';
    SetF6000CreateVFOBSlice();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"slice create mode=LSB freq=7.100000 pan=ffffffff"}));
    EXPECT_STREQ(slicetbl[1].panid, "ffffffff");
    // Inside VFO A's segment it stays on VFO A's pan.
    slicetbl[0].pan_low = 7.0;
    slicetbl[0].pan_high = 7.2;
    SetF6000CreateVFOBSlice();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"slice create mode=LSB freq=7.100000 pan=0x40000000"}));
}

TEST_F(FlexSplit, NoVfoBSliceAsksForOne) {
    // With no slice to remove first, the create command goes out at once, without the one-second
    // wait of the test above.
    slicetbl[1].in_use = 0;
    OPP_radio_freq = 14.1;
    SetF6000Split(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"slice create mode=USB freq=14.100000 pan=0x40000000"}));
}

TEST(FlexFilter, EdgesByMode) {
    // Common starting point for the cases: an SSB low cut of 150 and a CW pitch of 600, with VFO A
    // in the same mode. The cases further down change one or two fields of a copy.
    auto in = [](char mode, int width) {
        FlexFilterInput i;
        i.mode = mode;
        i.vfoAMode = mode;
        i.width = width;
        i.ssbLowCut = 150;
        i.pitch = 600;
        return i;
    };
    struct Case {
        const char* name;
        FlexFilterInput i;
        int lo, hi;
    };
    // USB starts at the low cut: 150 to 150 + 2400 = 2550. CW is centred, with half the width on
    // either side in whole numbers (501 gives 250), until the lower edge reaches the pitch at
    // -600. Beyond that only the upper edge moves: 2000 - 600 = 1400.
    std::vector<Case> cases = {
        {"usb", in('1', 2400), 150, 2550},         {"cw narrow", in('3', 500), -250, 250},
        {"cw odd width", in(':', 501), -250, 250}, {"cw at pitch", in('3', 1200), -600, 600},
        {"cw wide", in('3', 2000), -600, 1400},    {"am", in('0', 6000), -3000, 3000}};
    // The same width with cwl set gives the mirror image: the upper edge stops at 600 and the
    // lower one goes to -1400.
    FlexFilterInput cwl = in('3', 2000);
    cwl.cwl = 1;
    cases.push_back({"cw wide lower", cwl, -1400, 600});
    // SAM on one sideband keeps half of the symmetric filter: of -3000 to 3000, samSideband 2
    // leaves the upper half and 1 the lower.
    FlexFilterInput samU = in('6', 6000);
    samU.samSideband = 2;
    cases.push_back({"sam upper", samU, 0, 3000});
    FlexFilterInput samL = in('6', 6000);
    samL.samSideband = 1;
    cases.push_back({"sam lower", samL, -3000, 0});
    // The 500 are centred on -100 here: -100 - 250 = -350 and -100 + 250 = 150.
    FlexFilterInput digl = in('7', 500);
    digl.dataMarker = 2;
    cases.push_back({"digl", digl, -350, 150});
    // DIGU is centred on 1500, so 500 gives 1250 to 1750, and the 3000 of the next case reaches
    // from 0 to 3000.
    FlexFilterInput digu = in('5', 500);
    digu.dataMarker = 3;
    cases.push_back({"digu narrow", digu, 1250, 1750});
    FlexFilterInput diguWide = in('5', 3000);
    diguWide.dataMarker = 3;
    cases.push_back({"digu 3000", diguWide, 0, 3000});
    // Same mode and width as the case before, but with ft8 set the filter starts at the SSB low
    // cut: 150 to 150 + 3000.
    FlexFilterInput ft8 = diguWide;
    ft8.ft8 = true;
    cases.push_back({"ft8 keeps the ssb edges", ft8, 150, 3150});
    // A copy of the upper-sideband SAM case: with tci set the sideband choice no longer counts and
    // both halves are used.
    FlexFilterInput tci = samU;
    tci.tci = true;
    cases.push_back({"tci am symmetric", tci, -3000, 3000});
    FlexFilterInput pbt = in('1', 2400);
    // The shift moves both edges by the same amount, 150 to 250 and 2550 to 2650, so the width
    // stays 2400.
    pbt.shift = 100;
    cases.push_back({"pass-band shift", pbt, 250, 2650});
    for (const auto& c : cases) {
        const FlexEdges e = FlexFilterEdges(c.i);
        EXPECT_EQ(e.lo, c.lo) << c.name;
        EXPECT_EQ(e.hi, c.hi) << c.name;
    }
}
