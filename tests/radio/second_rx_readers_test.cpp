// The second-port readers on byte streams: the S formulas of the RX-320 and the RX-331 family, the
// RX-320's split record carried, the second K2's VFO B and antenna probe, the built-in test reports with
// their bounded buffer, the RX-400 lockout report and a message box that never lets the parse re-enter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "memories/memories.h"
#include "memories/sweep.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_open.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/command/split_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/receiver_sections.h"
#include "radio/reply/second_rx.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {

// Hands raw receiver bytes straight to the reader functions and checks what they leave behind:
// meter and frequency globals, logged message boxes, and bytes written to the second port. Globals
// pick the receiver a test imitates, such as g_rx2type, g_rx340 or rx331dir, and must be set
// before the bytes are handed over. The readers keep state between calls, so a record may come in
// pieces and the order of calls within a test matters. The fixture answers message boxes by
// script, and a test that needs the readers' replies opens a pseudo-terminal as the port.
class SecondRxReaders : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // With no compensation the expected meter values follow from the record alone; the
        // compensation test sets its own 6 dB.
        g_smetercomp = 0;
        // Boxes are answered with OK at once, so a report that opens one returns to the test, and
        // the cleared log counts from zero.
        platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
        platform::ClearMessageBoxLog();
    }
    static void Rx331(const std::string& bytes) {
        ProcessRx331Bytes(bytes.data(), static_cast<int>(bytes.size()));
    }
    // The reader gets a writable copy with zeros behind the text. The copy is made without a
    // length check, so the text must stay shorter than the 600 bytes.
    static void K2(const std::string& text) {
        char work[600] = {};
        std::memcpy(work, text.data(), text.size());
        ProcessSecondK2Text(work, static_cast<int>(text.size()));
    }
    // The length is passed on its own because these records carry binary values: a zero byte
    // inside one must not end it.
    static void Rx320(const std::string& bytes) {
        ProcessRx320Read(bytes.data(), static_cast<int>(bytes.size()));
    }
    // The second port on a pseudo-terminal whose far end the test reads: what the readers send.
    void OpenSecondPort() {
        master = peers::OpenRawPtyMaster(&path);
        // A failed ASSERT leaves just this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_GE(master, 0);
        DWORD error = 0;
        SecondRxidCommDev = SerialOpen(path, &error);
        ASSERT_NE(SecondRxidCommDev, INVALID_HANDLE_VALUE);
    }
    // Drains the far end, so a second call returns just what was sent since the first. The loop
    // stops when read gives 0 or an error, which relies on an empty terminal not blocking.
    std::string Sent() {
        std::string out;
        char buf[256];
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        return out;
    }
    void TearDown() override {
        // Both values mean that no port is open. After closing, the global goes back to
        // INVALID_HANDLE_VALUE so that later code does not use a closed handle.
        if (SecondRxidCommDev != INVALID_HANDLE_VALUE && SecondRxidCommDev != nullptr) {
            SerialClose(SecondRxidCommDev);
            SecondRxidCommDev = INVALID_HANDLE_VALUE;
        }
        if (master >= 0) ::close(master);
        AppTest::TearDown();
    }
    // Stays -1 in tests without a terminal, which tells TearDown that there is nothing to close.
    int master = -1;
    std::string path;
};

TEST_F(SecondRxReaders, Rx320MeterFollowsTheDoublingRule) {
    // Traced: 0x40 is v = 64, so h = 64 and n = 7, giving 0 + 7 x 256 = 1792. For v = 3, h = 2 and
    // n = 2, giving 128 + 512 = 640.
    g_rx2type = 1;
    // v = byte 1 x 256 + byte 2; n doublings reach v, h = 2^(n-1): (v - h) x 256 / h + n x 256.
    struct Case {
        unsigned char hi, lo;
        int value;
    } cases[] = {{0x00, 0x40, 1792},
                 {0x00, 0x00, 0},
                 {0x00, 0x01, 0},
                 {0x00, 0x02, 256 + 256},
                 {0x00, 0x03, 2 * 256 + 128}};
    for (const Case& c : cases) {
        // No accepted reading is negative, so a -1 still there afterwards shows that the record
        // was dropped and not stored as 0.
        g_smeter2 = -1;
        Rx320(std::string{'X', static_cast<char>(c.hi), static_cast<char>(c.lo), '\r'});
        if (c.value >= 1)
            EXPECT_EQ(g_smeter2, c.value) << int(c.lo);
        else
            EXPECT_EQ(g_smeter2, -1) << "a value below 1 is not taken: " << int(c.lo);
    }
}

TEST_F(SecondRxReaders, Rx320RecordSplitAcrossReadsIsCarriedWhole) {
    g_rx2type = 1;
    // The record breaks off between its two value bytes. Without the carry, the next read would
    // begin with a bare 0x40 that belongs to no record.
    Rx320(std::string{'X', 0x00});
    EXPECT_EQ(g_smeter2, -1);
    Rx320(std::string{0x40, '\r'});
    EXPECT_EQ(g_smeter2, 1792);
}

TEST_F(SecondRxReaders, Rx320DualShowsTheSecondMeterLessFourSUnits) {
    g_rx2type = 1;
    g_dual = 1;
    // The reading is 1792 as in single receive, S 7 at 256 to the S unit; less 1024 it is shown as
    // 768, S 3.
    Rx320(std::string{'X', 0x00, 0x40, '\r'});
    EXPECT_EQ(g_smeterb, 1792 - 1024);
}

TEST_F(SecondRxReaders, Rx350MeterIsItsSUnitByte) {
    g_rx2type = 3;
    Rx320(std::string{'S', 0x05, 0x00, '\r'});
    EXPECT_EQ(g_smeter2, 5 * 256);
}

// Whole S units count 256 for 6 dB, and each dB left over adds 43. So 35 dB is five units and 5
// dB, 1280 + 215 = 1495, and 54 dB is nine units with nothing left over.
TEST_F(SecondRxReaders, Rx331MeterSixDbToTheSUnit) {
    rx331dir = 1;
    g_rx340only = 1;
    struct Case {
        const char* rec;
        int shown;
    } cases[] = {{"X030\r", 1280}, {"X031\r", 1323}, {"X035\r", 1280 + 5 * 43}, {"X054\r", 9 * 256}};
    for (const Case& c : cases) {
        // The shown reading falls slowly from its previous value, so it is reset to keep one case
        // from affecting the next.
        g_rx331prevshown = 0;
        Rx331(c.rec);
        EXPECT_EQ(g_smeternow, c.shown) << c.rec;
    }
}

TEST_F(SecondRxReaders, Rx331CompensationIsAddedInDb) {
    rx331dir = 1;
    g_smetercomp = 6;
    // 30 dB and 6 dB of compensation make 36 dB, six whole S units.
    Rx331("X030\r");
    EXPECT_EQ(g_smeternow, 6 * 256);
}

TEST_F(SecondRxReaders, Rx331ReadingFallsAtMostThreePercentARecord) {
    rx331dir = 1;
    g_rx331prevshown = 2000;
    // 23 dB is three units and 5 dB: 768 + 215 = 983. The shown value may drop from 2000 no
    // further than 2000 x 0.97 = 1940, so it stops well above the new reading.
    Rx331("X023\r");  // 983 read
    EXPECT_EQ(g_smeternow, 983) << "the reading as the receiver gave it";
    EXPECT_EQ(g_rx331prevshown, 1940) << "the reading shown falls by 3 %";
}

TEST_F(SecondRxReaders, Rx340BesideTheOmniFeedsTheVfoBMeter) {
    g_rx2rx340 = 1;
    // 54 dB is S 9, 2304; the VFO B meter gets it less 512, two S units, so 1792.
    Rx331("X054\r");
    EXPECT_EQ(g_smeterb, 9 * 256 - 512);
}

TEST_F(SecondRxReaders, VersionTextsOfTheFamily) {
    g_rx340 = 1;
    // g_rx340 decides which receiver name goes in front; the "V" itself is dropped and the number
    // behind it is kept.
    Rx331("V1.23\r");
    EXPECT_EQ(g_rx2version, "RX 340 DSP VERSION 1.23");
    EXPECT_EQ(g_rx2versionknown, 1) << "the meter poll stops asking for it";
    g_rx340 = 0;
    Rx331("$1V2.00\r");
    EXPECT_EQ(g_rx2version, "RX 331 DSP VERSION 2.00") << "the address prefix is skipped";
}

TEST_F(SecondRxReaders, BiteLevelThreeListsTheTestsOfBothMasks) {
    g_rx340 = 1;
    g_bitelevel = 3;
    // The two masks are decimal, one on each side of the colon. The 1 names one test and the 3,
    // bits 1 and 2, names two, with the first mask's line ahead of the second's.
    Rx331("BITE 1:3\r");
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].caption, "Bite Level 3");
    EXPECT_EQ(platform::MessageBoxLog()[0].text,
              "Bite Level 3 BITE\r"
              "Generate Audio Tone and Measure with CPU A/D\n"
              "Check CPU/DSP Interface\n"
              "Check I.F. for high noise level\n");
    EXPECT_EQ(g_bitelevel, 0) << "the exchange ends with its box";
}

// Each bit of both level-3 masks on its own names its one test; b2's 0x80 names none.
TEST_F(SecondRxReaders, BiteLevelThreeEachBitAlone) {
    struct Case {
        const char* report;
        const char* line;  // nullptr: no line
    } cases[] = {{"BITE 1:0\r", "Generate Audio Tone and Measure with CPU A/D\n"},
                 {"BITE 2:0\r", "Check LO1 Lock Status\n"},
                 {"BITE 4:0\r", "Check LO2 Lock Status\n"},
                 {"BITE 8:0\r", "Check LO3 Lock Status\n"},
                 {"BITE 16:0\r", "Check REF Lock Status\n"},
                 {"BITE 32:0\r", "Check LO1 Loop Lock Time\n"},
                 {"BITE 64:0\r", "Check LO2 Loop Lock Time\n"},
                 {"BITE 128:0\r", "Check Last Power Up For Battery Failure\n"},
                 {"BITE 0:1\r", "Check CPU/DSP Interface\n"},
                 {"BITE 0:2\r", "Check I.F. for high noise level\n"},
                 {"BITE 0:4\r", "Check I.F. for normal signal levels\n"},
                 {"BITE 0:8\r", "Check S-Meter Level\n"},
                 {"BITE 0:16\r", "Apply Manual AGC and Measure\n"},
                 {"BITE 0:32\r", "Remove Manual AGC and Measure\n"},
                 {"BITE 0:64\r", "DSP Reset Failure Flag\n"},
                 {"BITE 0:128\r", nullptr}};
    // The RX-331 and the RX-340 must give the same line for the same bit.
    for (int rx340 : {0, 1}) {
        for (const Case& c : cases) {
            platform::ClearMessageBoxLog();
            g_rx340 = rx340;
            // Set anew for each case, because showing the box ends the exchange and puts the level
            // back to 0.
            g_bitelevel = 3;
            Rx331(c.report);
            ASSERT_EQ(platform::MessageBoxLog().size(), 1u) << c.report;
            EXPECT_EQ(platform::MessageBoxLog()[0].text,
                      std::string("Bite Level 3 BITE\r") + (c.line ? c.line : ""))
                << rx340 << " " << c.report;
        }
    }
}

TEST_F(SecondRxReaders, BiteLevelTwoEndsItsFirstLineAtTheFifthByte) {
    g_rx340 = 1;
    g_bitelevel = 2;
    // The line end replaces the fifth byte instead of being inserted before it: the E is lost and
    // FG starts the second line.
    Rx331("ABCDEFG\r");
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].text, "Bite Level 2 ABCD\rFG\r");
}

TEST_F(SecondRxReaders, BiteReportArrivingInPiecesIsShownAtItsCr) {
    g_rx340 = 1;
    g_bitelevel = 1;
    // While a test level is set, bytes are collected and no box opens until the CR arrives; the CR
    // is kept as part of the text.
    Rx331("PA");
    EXPECT_TRUE(platform::MessageBoxLog().empty());
    Rx331("SS\r");
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].text, "Bite Level 1 PASS\r");
}

TEST_F(SecondRxReaders, BiteReportLongerThanItsBufferIsCut) {
    g_rx340 = 1;
    g_bitelevel = 1;
    // 600 bytes arrive and 255 are kept. The CR finds no room, so it is missing from the shown
    // text, yet it still ends the report and opens the box.
    for (int i = 0; i < 3; ++i) Rx331(std::string(200, 'Z'));
    Rx331("\r");
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].text, "Bite Level 1 " + std::string(255, 'Z'));
}

TEST_F(SecondRxReaders, Rx400LockoutAllEmpty) {
    g_rx340 = 2;
    rx331dir = 1;
    std::string all;
    // An empty location is "F8", two digits, "N", 13 zeros and a CR: 2 + 2 + 1 + 13 + 1 = 19
    // bytes. The 24 of them must lead to one box, not one box each.
    for (int loc = 1; loc <= 24; ++loc)
        all +=
            "F8" + std::string(loc < 10 ? "0" : "") + std::to_string(loc) + "N" + std::string(13, '0') + "\r";
    ASSERT_EQ(all.size(), 24u * 19u);
    Rx331(all);
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].caption, "Lockout Frequency Ranges");
    EXPECT_EQ(platform::MessageBoxLog()[0].text, "Frequency Scan lockout ranges all empty");
}

// The limits are in Hz, ten digits each, so 0007300000 is shown as 7.3000. The two records differ
// in length, so the reader cannot step through them by a fixed size, and the empty location adds
// no line once another is programmed.
TEST_F(SecondRxReaders, Rx400LockoutRangesListed) {
    g_rx340 = 2;
    rx331dir = 1;
    // Location 3 from 7.000 to 7.300 MHz (26 bytes), then an empty location 4 (19 bytes).
    Rx331("F8030007000000 0007300000\rF804N0000000000000\r");
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].text, "Loc 3, Start 7.0000, End 7.3000\r");
}

// A single programmed lockout location (26 bytes) that ends the read is listed.
TEST_F(SecondRxReaders, Rx400LockoutSingleRangeEndingTheRead) {
    g_rx340 = 2;
    rx331dir = 1;
    Rx331("F8120014000000 0014350000\r");
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].caption, "Lockout Frequency Ranges");
    EXPECT_EQ(platform::MessageBoxLog()[0].text, "Loc 12, Start 14.0000, End 14.3500\r");
}

// The second K2's AGC report in dual receive: "0" at offset 5 is off (shown as medium), else "2" at
// offset 4 fast, anything else slow.
TEST_F(SecondRxReaders, SecondK2AgcReportSetsVfoBAgc) {
    g_rx2type = 4;
    g_dual = 1;
    // In "GT0020;" offset 5 holds "0", so the result is medium although offset 4 says fast. In
    // "GT002;" offset 5 is the semicolon, so the "2" at offset 4 decides.
    const struct {
        const char* reply;
        char agc;
    } cases[] = {{"GT0020;", '2'}, {"GT002;", '3'}, {"GT004;", '1'}, {"GT0040;", '2'}};
    for (const auto& c : cases) {
        // No case expects 'x', so a reply that is ignored cannot pass by way of the previous
        // case's value.
        g_agcmodeb = 'x';
        K2(c.reply);
        EXPECT_EQ(g_agcmodeb, c.agc) << c.reply;
    }
}

// While the sweep runs on VFO B, the second K2's S-meter reading goes to the sweep as reading x 256 x 5 /
// "SWEEP DYNAMIC" (default 5): 10 is stored as 2560.
TEST_F(SecondRxReaders, SecondK2MeterDuringTheSubSweepFeedsTheSweep) {
    g_k2 = 100;
    g_rx2type = 4;
    g_dual = 1;
    radio_freq = 14.2;
    OPP_radio_freq = 14.2;
    g_sweepcenter = 0;
    g_sweepdelay = 10;
    g_hires = 1;
    g_sweeppanel.OnCenterMode();
    g_sweeppanel.OnSweep();
    SpectrumSweep();
    g_sweepb = 1;
    g_sweep_settle = 10;
    // Taken just before the reading, so the check looks at the point this reading adds, whatever
    // the start of the sweep has stored: 10 x 256 x 5 / 5 = 2560.
    const int at = g_sweep_point_count;
    K2("SM0010;");
    ASSERT_GT(g_sweep_point_count, at);
    EXPECT_EQ(g_sweep_points[at], 2560);
    g_sweepb = 0;
}

TEST_F(SecondRxReaders, BoxInsideTheParseDoesNotLetItReenter) {
    g_rx340 = 1;
    g_bitelevel = 1;
    int nested = 0;
    platform::SetMessageBoxScript([&](const std::string&, const std::string&, UINT) {
        // A tick inside the box's loop brings the next report: it is not parsed meanwhile.
        ++nested;
        // With the level set again, only the reader's own guard keeps "AGAIN" out. If it were
        // parsed, its box would run this script once more, and so on without end.
        g_bitelevel = 1;
        Rx331("AGAIN\r");
        return IDOK;
    });
    Rx331("PASS\r");
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(platform::MessageBoxLog().size(), 1u);
}

TEST_F(SecondRxReaders, SecondK2ReceivingOnItsVfoAShowsVfoB) {
    g_rx2type = 4;
    g_dual = 1;
    g_tuning = 0;
    // FR0 comes first because it makes VFO A the receiving one; the FA frequency behind it then
    // goes to the VFO B display, and a later FB is ignored.
    K2("FR0;FA00007050000;");
    EXPECT_EQ(g_rxvfoa2, 1);
    EXPECT_DOUBLE_EQ(OPP_radio_freq, 7.05);
    EXPECT_EQ(g_vfobreported, 1);
    K2("FB00014000000;");
    EXPECT_DOUBLE_EQ(OPP_radio_freq, 7.05) << "FB is not the receiving VFO";
}

TEST_F(SecondRxReaders, SecondK2SilentMeterIsProbedWithItsAntenna) {
    g_rx2type = 4;
    // A reading of zero is not stored but starts a probe. The antenna reply then ends the probe,
    // stands in as a reading of 256 and leaves its antenna digit in g_k2secant.
    K2("SM0000;");
    EXPECT_EQ(g_k2secprobe, 1);
    EXPECT_EQ(g_smeter2, -1);
    K2("AN1;");
    EXPECT_EQ(g_k2secprobe, 0);
    EXPECT_EQ(g_smeter2, 256) << "the antenna answer counts as S 1";
    EXPECT_EQ(g_k2secant, '1');
}

TEST_F(SecondRxReaders, SecondK2RefusedProbeInDualMarksTheError) {
    g_k2 = 1;  // the splitter files "?;" for a K2 main radio
    g_rx2type = 4;
    g_dual = 1;
    // The zero reading must come first: it opens the probe that the "?;" is then taken to refuse.
    K2("SM0000;");
    K2("?;");
    EXPECT_EQ(g_k2secerror, 1);
}

TEST_F(SecondRxReaders, SecondK2CountsAsAnsweredOnlyByItsIfReport) {
    g_rx2type = 4;
    // These replies come before the IF report because the flag, once set by one of them, would
    // make the last check prove nothing.
    K2("SM0005;FR0;");
    EXPECT_EQ(g_rx2answered, 0) << "meter and VFO replies are not the report the wake-up waits for";
    K2("IF00007050000     +000000000020000000;");
    EXPECT_EQ(g_rx2answered, 1);
}

TEST_F(SecondRxReaders, SecondK2VfoBFollowsTheArgonautSplitRecordWithoutDual) {
    g_rx2type = 4;
    g_dual = 0;
    g_tuning = 0;
    // With VFO B as the receiving VFO, FB is the report that counts, so what holds it back at
    // first is just the lack of dual receive and of a split record.
    g_rxvfoa2 = 0;
    OPP_radio_freq = 7.0;
    K2("FB00014000000;");
    EXPECT_DOUBLE_EQ(OPP_radio_freq, 7.0) << "neither dual receive nor a split record";
    g_argosplitactive = 1;
    K2("FB00014000000;");
    EXPECT_DOUBLE_EQ(OPP_radio_freq, 14.0);
    EXPECT_DOUBLE_EQ(g_lastsubfreqsent, 14.0);
}

TEST_F(SecondRxReaders, SecondTalvaneTextAnswersEveryWordItHolds) {
    ASSERT_NO_FATAL_FAILURE(OpenSecondPort());
    g_rx2type = 2;
    // This text draws two replies: "P1" with its CR is three bytes, so anything longer shows that
    // the version was answered as well.
    Rx320("DSP VER 1.538\r");
    EXPECT_EQ(g_newjupsecond, 1);
    const std::string sent = Sent();
    EXPECT_NE(sent.find("P1\r"), std::string::npos) << "the boot program is told to start: " << sent;
    EXPECT_GT(sent.size(), 3u) << "and the version started the set-up: " << sent;
    Rx320("RADIO START DSP\r");
    // The first replies were drained above, so this holds just the answer to the second text,
    // where "?V" must come first.
    const std::string again = Sent();
    EXPECT_EQ(again.find("?V\r"), 0u) << again;
    EXPECT_NE(again.find("P1\r"), std::string::npos) << again;
}

TEST_F(SecondRxReaders, Rx331StatusRequestNeedsNoCrBehindTheS1) {
    ASSERT_NO_FATAL_FAILURE(OpenSecondPort());
    rx331dir = 1;
    g_rx340 = 1;
    g_getrx340local = 1;
    // The S1 stands at the end of the read with no CR, and the request must go out all the same.
    // Of the two reads that follow, S0 then S1, exactly one more "J" may result.
    Rx331("X030S1");
    EXPECT_EQ(Sent(), "J\r");
    Rx331("X030S0\r");
    Rx331("X030S1\r");
    EXPECT_EQ(Sent(), "J\r") << "asked again after the S0 report";
}

TEST_F(SecondRxReaders, Rx400VersionIsTheWholeTextRead) {
    g_rx340 = 2;
    const std::string text = "R" + std::string(120, 'v') + "\r";
    Rx331(text);
    // Unlike the RX-331 family's version, this one is stored as it came, with its leading letter
    // and its CR.
    EXPECT_EQ(g_rx2version, text);
    EXPECT_EQ(g_rx2versionknown, 1);
}

TEST_F(SecondRxReaders, Rx340StatusPreampAndAttenuator) {
    struct Case {
        const char* status;
        int preamp, attn;
    } cases[] = {{"K1\r", 0, 0}, {"K2\r", 1, 0}, {"K3\r", 0, 1}};
    for (const Case& c : cases) {
        // 7 is a value no case expects, so a 0 afterwards shows that the status wrote the field
        // and did not merely leave it alone.
        m_PreAmpState = 7;
        g_attn = 7;
        g_preamp2 = 7;
        ProcessRx340Status(c.status, static_cast<int>(std::strlen(c.status)));
        EXPECT_EQ(m_PreAmpState, c.preamp) << c.status;
        EXPECT_EQ(g_preamp2, c.preamp) << c.status;
        EXPECT_EQ(g_attn, c.attn) << c.status;
    }
}

TEST_F(SecondRxReaders, Rx340StatusFrequencyTakesDigitsAndPointOnly) {
    g_rx320frequencycorrection = 0;
    g_manualmode = 1;
    struct Case {
        const char* status;
        double mhz;
    } cases[] = {{"F07.100000\r", 7.1}, {"F+07.200000\r", 7.0}, {"F-07.200000\r", 7.0}};
    for (const Case& c : cases) {
        // Set back for each case, so that a frequency with a sign, which is refused, shows up as
        // an unchanged 7.0 and not as the 7.1 read before.
        radio_freq = 7.0;
        ProcessRx340Status(c.status, static_cast<int>(std::strlen(c.status)));
        EXPECT_DOUBLE_EQ(radio_freq, c.mhz) << c.status;
    }
}

// Any bytes, in any length, as each of the family's receivers: nothing is read or written outside the
// reports (the sanitizer build checks), every box is answered and the reader is free again afterwards.
TEST_F(SecondRxReaders, ReadersTakeAnyBytes) {
    // A fixed seed gives the same bytes on each run, so a failing round can be repeated. The
    // unsigned arithmetic wraps by definition.
    unsigned state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    // The literal is split after \xfe because the A and B that follow are hex digits and would be
    // read as part of the escape.
    const char alphabet[] =
        "XFVRS3#8N:0123456789.+-$\r\xfe"
        "ABDEHIKMOPQU ";
    for (int round = 0; round < 600; ++round) {
        // The settings change with different periods, 2, 3, 4, 5 and 7, so their pattern repeats
        // after 420 rounds and the 600 rounds cover it in full.
        g_rx340 = round % 3;
        rx331dir = 1;
        g_rx340only = round % 2;
        g_bitelevel = round % 4;
        g_getrx340local = round % 5 == 0;
        radio_freq = round % 7 == 0 ? 45.0 : 7.0;
        std::string bytes;
        const int len = static_cast<int>(next() % 800) + 1;
        // About one byte in four is arbitrary and the others come from the alphabet, so that
        // records often begin plausibly and get past the first letter. The -1 leaves out the
        // literal's closing zero.
        for (int i = 0; i < len; ++i)
            bytes += (next() % 4 == 0) ? static_cast<char>(next() & 0xff)
                                       : alphabet[next() % (sizeof alphabet - 1)];
        // Lengths run from 1 to 800, but most readers get a capped part: 767 bytes here, 200 for
        // the RX-320 reader and 500 for the K2's.
        const int cut = std::min(len, 767);
        ProcessRx331Bytes(bytes.data(), cut);
        ProcessRx340Status(bytes.data(), len);
        g_rx2type = 1 + round % 3;
        ProcessRx320Read(bytes.data(), std::min(len, 200));
        std::string k2 = bytes.substr(0, std::min(len, 500));
        // The zeros lie behind the text but are not counted in the length, as in the K2 helper.
        k2.append(10, '\0');
        g_rx2type = 4;
        ProcessSecondK2Text(k2.data(), std::min(len, 500));
    }
    g_bitelevel = 1;
    platform::ClearMessageBoxLog();
    // The bare CR ends whatever the rounds left half collected and may use up the level itself, so
    // the check asks for some box and not for a number or a text.
    Rx331("\r");
    Rx331("DONE\r");
    EXPECT_FALSE(platform::MessageBoxLog().empty()) << "the reader still takes a report";
}

}  // namespace
