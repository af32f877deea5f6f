// The Ten-Tec and Kachina record reader on byte streams: records split across reads, the latest record of
// a kind winning, unknown bytes skipped, the carry bounded, knob sums and the S-meter limits.
#include "radio/reply/tentec_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "peers/tentec_radio.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/serial_fixture.h"

namespace {

class Records : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_k2 = 0;
        g_smeterfactor = 1.0;
        g_smetercomp = 0;
    }
    // One read of the given bytes behind the carried tail.
    void Read(const std::string& bytes) {
        char work[1024];
        std::memcpy(work, carry, static_cast<size_t>(carried));
        std::memcpy(work + carried, bytes.data(), bytes.size());
        carried = ProcessTenTecBytes(work, static_cast<int>(bytes.size()), carried, carry);
    }
    long long Hz() const { return static_cast<long long>(radio_freq * 1e6 + 0.5); }
    char carry[512] = {};
    int carried = 0;
};

TEST_F(Records, TwoFrequencyRecordsInOneReadOnlyTheSecondApplies) {
    g_tentec = 2;
    Read("A" + peers::HzBytes(7000000) + "\rA" + peers::HzBytes(7050000) + "\r");
    EXPECT_EQ(Hz(), 7050000);
    EXPECT_EQ(carried, 0);
}

TEST_F(Records, ARecordCutAfterThreeBytesIsCarriedAndCompleted) {
    g_tentec = 2;
    const std::string rec = "A" + peers::HzBytes(3550000) + "\r";
    Read(rec.substr(0, 4));
    EXPECT_EQ(carried, 4);
    EXPECT_NE(Hz(), 3550000);
    Read(rec.substr(4));
    EXPECT_EQ(carried, 0);
    EXPECT_EQ(Hz(), 3550000);
}

TEST_F(Records, UnknownBytesAreSkippedAndTheWalkResynchronises) {
    g_tentec = 2;
    Read("\x01\x02zz" + std::string("A") + peers::HzBytes(10100000) + "\r\x7f");
    EXPECT_EQ(Hz(), 10100000);
    EXPECT_EQ(carried, 0);
}

TEST_F(Records, ACarryBeyondAHundredBytesIsDropped) {
    g_tentec = 2;
    Read("V" + std::string(150, 'x'));  // a version record without its CR
    EXPECT_EQ(carried, 0);
    Read(" RADIO START\r");
    EXPECT_EQ(g_rsreceived, 1) << "the next record is read normally";
}

TEST_F(Records, KnobSumsTravelAsSixteenBitSteps) {
    struct Case {
        long sum;
        long step;
    };
    const Case cases[] = {{5, 5},           {1000, 1000},     {1001, 1},       {5000, 1},      {32766, 1},
                          {0xFF00, 0xFF00}, {0x8000, 0xFFFF}, {63534, 0xFFFF}, {63535, 63535}, {-1, 0xFFFF}};
    for (const Case& c : cases) EXPECT_EQ(KnobStep(c.sum), c.step) << c.sum;
}

TEST_F(Records, KnobRecordsOfTheTalvaneAreSummedIntoOneStep) {
    g_step = 1000;  // above "POD THRESHOLD": no fast tuning
    g_trace_level = 1;
    OpenTraceLog();
    Read(std::string("!\x00\x03\r\r!\x00\x02\r\r", 10));
    CloseTraceLog();
    EXPECT_NE(dir.read("comms.txt").find(" ck 2 count 00A "), std::string::npos) << "two knob records";
    EXPECT_EQ(carried, 0);
}

// The Omni VII's knob record is three bytes: one that ends the read is taken at once, not held for more.
TEST_F(Records, AnOmniKnobRecordThatEndsTheReadIsTakenWhole) {
    g_omni7 = 1;
    g_step = 1000;  // above "POD THRESHOLD": no fast tuning
    g_trace_level = 1;
    OpenTraceLog();
    Read(std::string("!\x02\r", 3));
    CloseTraceLog();
    EXPECT_EQ(carried, 0);
    EXPECT_NE(dir.read("comms.txt").find(" ck 1 count 003 "), std::string::npos) << "one knob record";
}

TEST_F(Records, TalvaneSMeterReadingIsLimitedBeforeItsLogarithm) {
    struct Case {
        int raw;
        int reading;
        int units;
    };
    // 2 .. 20000, then whole doublings plus the fraction of the next one, in 1/256 S units.
    const Case cases[] = {{0, 512, 1},
                          {1, 512, 1},
                          {2, 512, 1},
                          {3, 512 + 128, 2},
                          {256, 9 * 256, 8},
                          {20000, 15 * 256 + 56, 15},
                          {30000, 15 * 256 + 56, 15},
                          {0xFFFF, 15 * 256 + 56, 15}};
    for (const Case& c : cases) {
        g_tentec = 0;
        const char rec[5] = {'X', static_cast<char>(c.raw >> 8), static_cast<char>(c.raw & 0xFF), 0, '\r'};
        Read(std::string(rec, 5));
        EXPECT_EQ(g_smeter, c.reading) << c.raw;
        EXPECT_EQ(g_smeterunits, c.units) << c.raw;
    }
}

TEST_F(Records, OmniSMeterDigitsAreCheckedAndTransmitIsNotAReading) {
    g_omni7fp = 1;
    g_tentec = 2;
    g_smeter = 1;
    Read("S0905\r");  // not a short record: bit 7 of the second byte is clear
    EXPECT_EQ(g_smeter, 9 * 256);
    Read("S\x85\x10\r");  // transmitting
    EXPECT_EQ(g_smeter, 9 * 256);
    Read("S:9xx\r");  // not digits
    EXPECT_EQ(g_smeter, 9 * 256);
}

TEST_F(Records, KachinaSMeterAndPowerCodes) {
    g_kachina = 1;
    struct Case {
        unsigned char code;
        int value;
    };
    const Case cases[] = {{0x00, 80}, {0x7F, 0}, {0x40, (127 - 0x40) * 19 / 30}};
    for (const Case& c : cases) {
        Read(std::string(1, static_cast<char>(c.code)));
        EXPECT_EQ(g_smeter, std::max(c.value * 40 + c.value / 6 * 16, 1)) << int(c.code);
    }
    Read("\xDC");
    EXPECT_EQ(g_kachinatemp, (0xDC - 213) * 25 / 10 * 9 / 5 + 32);
}

// Each range of the Kachina's one-byte codes at both of its ends, and the bytes just outside them.
TEST_F(Records, KachinaCodeRangesAtTheirEdges) {
    g_kachina = 1;
    g_watts = 100;
    g_trace_level = 1;
    OpenTraceLog();
    Read("\x8C\xBE");          // lowest forward and reflected codes: 280 - 24 and 380 - 124 wrap to 0
    Read("\xBD\xD6");          // highest: 378 - 24 = 354 and 428 - 124 = 304, kept in eight bits
    Read("\x8C\xBD\xD7\xBE");  // 0xD7 is no reflected code: only the 0xBE reports
    CloseTraceLog();
    const std::string log = dir.read("comms.txt");
    EXPECT_NE(log.find("fp 0, rp 0, kachpower 100"), std::string::npos);
    EXPECT_NE(log.find("fp 98, rp 48, kachpower 100"), std::string::npos);
    EXPECT_NE(log.find("fp 98, rp 0, kachpower 100"), std::string::npos) << "0xBD is forward power";
    size_t reports = 0;
    for (size_t at = log.find("fp "); at != std::string::npos; at = log.find("fp ", at + 1)) ++reports;
    EXPECT_EQ(reports, 3u);

    g_smeter = 12345;
    Read("\x80\x8B");  // between the S-meter and the forward power codes: ignored
    EXPECT_EQ(g_smeter, 12345);
    Read("\x7F");
    EXPECT_EQ(g_smeter, 1) << "0x7F is the lowest S-meter code (value 0)";

    struct Temp {
        unsigned char code;
        int fahrenheit;  // -1: not a temperature code, the last one stays
    } temps[] = {{0xDC, 62}, {0xDB, -1}, {0xF9, 194}, {0xFA, -1}};
    for (const Temp& t : temps) {
        g_kachinatemp = -1000;
        Read(std::string(1, static_cast<char>(t.code)));
        EXPECT_EQ(g_kachinatemp, t.fahrenheit < 0 ? -1000 : t.fahrenheit) << int(t.code);
    }
}

// The Talvane's "X" reading is raised with the attenuator in: six times above 18, five above 16, four
// above 14, three above 12, twice above 10; then shown as whole doublings plus the fraction of the next.
TEST_F(Records, TalvaneAttenuatorRaisesTheReadingByItsRange) {
    auto shown = [](long v) {  // the conversion to 1/256 S units
        int n = 0;
        while ((1L << n) < v) ++n;
        const long h = 1L << (n - 1);
        return static_cast<int>((v - h) * 256 / h + n * 256);
    };
    struct Case {
        int raw;
        long raised;
    } cases[] = {{19, 19 * 6}, {18, 18 * 5}, {17, 17 * 5}, {16, 16 * 4}, {15, 15 * 4}, {14, 14 * 3},
                 {13, 13 * 3}, {12, 12 * 2}, {11, 11 * 2}, {10, 10},     {3, 3}};
    g_tentec = 0;
    g_attnsetting = 1;
    for (const Case& c : cases) {
        const char rec[5] = {'X', 0, static_cast<char>(c.raw), 0, '\r'};
        Read(std::string(rec, 5));
        EXPECT_EQ(g_smeter, shown(c.raised)) << c.raw;
    }
    g_attnsetting = 0;
    const char rec[5] = {'X', 0, 19, 0, '\r'};
    Read(std::string(rec, 5));
    EXPECT_EQ(g_smeter, shown(19)) << "without the attenuator the reading is as read";
}

// The RX-350 and the Argonaut V send the reading in 1/256 S units; the attenuator adds three S units.
TEST_F(Records, Rx350AndArgonautReadingsAreInSixteenthsOfAnSUnit) {
    for (int tentec : {1, 3}) {
        g_tentec = tentec;
        g_attnsetting = 0;
        Read(std::string("S\x05\x80\r", 4));
        EXPECT_EQ(g_smeter, 0x0580) << tentec;
        EXPECT_EQ(g_smeterunits, 5) << tentec;
        g_attnsetting = 1;
        Read(std::string("S\x05\x80\r", 4));
        EXPECT_EQ(g_smeter, 0x0580 + 768) << tentec;
    }
}

TEST_F(Records, KachinaVersionRecordIsCarriedUntilWhole) {
    g_kachina = 1;
    const std::string rec = std::string("\xFD\x01\x02\x03\x04\x05\x06\x02\x03\x00\x00", 11);
    Read(rec.substr(0, 6));
    EXPECT_EQ(carried, 6);
    Read(rec.substr(6));
    EXPECT_EQ(carried, 0);
    EXPECT_EQ(g_radioversion, "DSP VERSION 02.03");
}

// The version record is eleven bytes: a temperature code right behind it in the same read is still read
// ((0xDC - 213) x 25 / 10 x 9 / 5 + 32 = 62 F).
TEST_F(Records, KachinaByteAfterTheVersionRecordIsRead) {
    g_kachina = 1;
    g_kachinatemp = 0;
    Read(std::string("\xFD\x01\x02\x03\x04\x05\x06\x02\x03\x00\x00\xDC", 12));
    EXPECT_EQ(carried, 0);
    EXPECT_EQ(g_radioversion, "DSP VERSION 02.03");
    EXPECT_EQ(g_kachinatemp, 62);
}

TEST_F(Records, OmniFrontPanelSplitRecordTurnsSplitOn) {
    g_omni7fp = 1;
    g_tentec = 2;
    Read(std::string("N\x01\r", 3));
    EXPECT_EQ(g_split, 1);
    EXPECT_EQ(g_radiosplit, 1);
    g_tuning = 1;
    Read(std::string("N\x00\r", 3));
    EXPECT_EQ(g_split, 1) << "not while the program tunes";
}

TEST_F(Records, ModeCodesPerFamily) {
    struct Case {
        int omni;
        char code;
        char mode;
    };
    const Case cases[] = {{0, '0', MODE_AM},  {0, '1', MODE_USB}, {0, '2', MODE_LSB}, {0, '3', MODE_CW},
                          {0, '4', MODE_FM},  {0, '6', MODE_SAM}, {0, '5', MODE_SAM}, {0, '7', MODE_SAM},
                          {1, '0', MODE_AM},  {1, '1', MODE_USB}, {1, '2', MODE_LSB}, {1, '4', MODE_FM},
                          {1, '3', MODE_CWR}, {1, '5', MODE_CW},  {1, '6', MODE_RTTY}};
    for (const Case& c : cases) {
        g_omni7fp = c.omni;
        g_tentec = 2;
        g_tuning = 0;
        g_mode = MODE_UNSET;
        Read(std::string("M") + c.code + c.code + "\r");
        EXPECT_EQ(g_mode, c.mode) << c.omni << " " << c.code;
    }
}

}  // namespace

namespace {

// The Argonaut V's "E" record names the receiving VFO by its third byte: with VFO B receiving, the "B"
// record that follows carries the receive frequency and moves VFO A.
TEST_F(Records, ArgonautReceiveVfoRecordDecidesWhichVfoTheBRecordMoves) {
    g_tentec = 3;
    const struct {
        const char* e;
        int rxvfoa;
    } cases[] = {{"EVB\r", 0}, {"EVA\r", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e);
        g_rxvfoa = 1 - c.rxvfoa;
        g_rxtimer = 0;
        g_tuning = 0;
        radio_freq = 14.0;
        OPP_radio_freq = 14.1;
        Read(std::string(c.e) + "B" + peers::HzBytes(7050000) + "\r");
        EXPECT_EQ(g_rxvfoa, c.rxvfoa);
        EXPECT_EQ(Hz(), c.rxvfoa ? 14000000 : 7050000);
        EXPECT_EQ(static_cast<long long>(OPP_radio_freq * 1e6 + 0.5), c.rxvfoa ? 7050000 : 14100000);
    }
}

// The same record on the wire: the Argonaut V is asked at once for the frequency of the VFO it names.
class ArgonautReceiveVfo : public SerialRadioTest {
  protected:
    void Read(const std::string& bytes) {
        char work[1024];
        std::memcpy(work, carry, static_cast<size_t>(carried));
        std::memcpy(work + carried, bytes.data(), bytes.size());
        carried = ProcessTenTecBytes(work, static_cast<int>(bytes.size()), carried, carry);
    }
    char carry[512] = {};
    int carried = 0;
};

TEST_F(ArgonautReceiveVfo, TheRadioIsAskedForTheFrequencyOfTheVfoThatReceives) {
    g_k2 = 0;
    g_tentec = 3;
    g_sendnow = 1;  // the Argonaut V's commands go out at once instead of through the paced ring
    const struct {
        const char* e;
        const char* query;
    } cases[] = {{"EVB\r", "?B\r"}, {"EVA\r", "?A\r"}, {"EVB\r", "?B\r"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e);
        Read(c.e);
        EXPECT_EQ(Wire(), c.query);
    }
}

TEST_F(Records, AnOutOfRangeCalibrationFactorStaysWithinTheLimits) {
    g_tentec = 0;
    const std::string rec("X\x00\x64\x00\r", 5);  // raw 100
    g_smeterfactor = 1e300;
    Read(rec);
    EXPECT_EQ(g_smeter, 15 * 256 + 56);
    g_smeterfactor = -5;
    Read(rec);
    EXPECT_EQ(g_smeter, 512);
    g_smeterfactor = std::numeric_limits<double>::quiet_NaN();
    Read(rec);
    EXPECT_EQ(g_smeter, 512);
}

}  // namespace

namespace {

TEST_F(Records, FrontPanelAtSignRecordMovesVfoA) {
    g_omni7fp = 1;
    g_tentec = 2;
    Read("@AF07100000\r");
    EXPECT_EQ(Hz(), 7100000);
}

// The serial Omni VII's read-backs against the command waiting in the verified queue.
class ReadBack : public Records {
  protected:
    void SetUp() override {
        Records::SetUp();
        g_omni7 = 1;
        g_omni7queue = 1;
        getqueue = putqueue = 0;
        cleartosend = 0;
        const std::string cmd = "*W\x12\r";
        std::memcpy(CommandQueue.slots[0], cmd.data(), cmd.size());
        CommandQueue.lengths[0] = static_cast<int>(cmd.size());
        putqueue = 1;
    }
};

TEST_F(ReadBack, AnswersAreTakenMatchedOrWaitedFor) {
    struct Case {
        std::string answer;
        int consumed;  // with kIncompleteRecord set: wait for more bytes
        int getqueue;
    };
    const Case cases[] = {
        {"W", 1 | kIncompleteRecord, 0},  // shorter than the read-back
        {"W\x13\r", 3, 0},                // another value: consumed, the command waits
        {"W\x12"
         "x",
         3 | kIncompleteRecord, 0},       // no CR where the read-back ends, and none after it
        {std::string("M11\r", 4), 4, 0},  // another setting's answer: skipped up to its CR
        {"W\x12\r", 3, 1},                // the read-back: the queue moves on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProcessO7(c.answer.data(), static_cast<int>(c.answer.size())), c.consumed) << c.answer;
        EXPECT_EQ(getqueue, c.getqueue) << c.answer;
    }
    EXPECT_EQ(cleartosend, 1);
    EXPECT_EQ(g_qretries, 0);
}

TEST_F(ReadBack, AFrequencyRecordOtherThanTheLastSentIsFixed) {
    lastA = 7100000;
    g_trace_level = 1;
    OpenTraceLog();
    EXPECT_EQ(ProcessO7("@AF07000000\r", 12), 12);
    EXPECT_EQ(ProcessO7("@AF07100000\r", 12), 12);
    const std::string a = "A" + peers::HzBytes(7000000) + "\r";
    EXPECT_EQ(ProcessO7(a.data(), 6), 6);
    EXPECT_EQ(ProcessO7("A\x00\x6c", 3), 3 | kIncompleteRecord);
    CloseTraceLog();
    const std::string trace = dir.read("comms.txt");
    size_t fixes = 0;
    for (size_t at = trace.find("Fix A"); at != std::string::npos; at = trace.find("Fix A", at + 1)) ++fixes;
    EXPECT_EQ(fixes, 2u) << "the at-sign record and the binary record that differ";
}

}  // namespace
