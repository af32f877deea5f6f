// File exchange with transfer programs, against a simulated radio: requests in "talvane.in" tune the
// radio, the state goes out in "talvane.out", the 37-byte record file carries requests both ways, and the
// panadapter's key/value file retunes the radio. Anything malformed is dropped and moves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "links/text_checks.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "platform/file_io.h"
#include "platform/input_sim.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/reply/second_rx.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"
#include "support/settings_shown.h"

namespace {

class FileExchange : public RadioRoadTest {
  protected:
    // A TS-590S woken and answering at 14.200 MHz USB.
    void OpenStation(const std::string& extra = "") {
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 21, extra);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1 && Hz(radio_freq) == 14200000; }));
        // On a loaded machine the first report can come late; the tuning hold it starts must be over.
        ASSERT_TRUE(RunUntil([] { return g_tuning2 == 0; }));
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_F(FileExchange, ARequestTunesVfoASetsVfoBAndTurnsSplitOn) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=1\n"));
    dir.write("talvane.in", "14.250\r\nU\r\n14.280\r\n");
    Run(1200);
    EXPECT_EQ(Hz(radio_freq), 14250000);
    EXPECT_EQ(g_mode, MODE_USB);
    EXPECT_EQ(Hz(g_swlpanel->m_vfob), 14280000);
    EXPECT_EQ(testsupport::ReadoutDigits(true), "14280000") << "VFO B's readout shows the request";
    EXPECT_EQ(g_swlpanel->m_split, 1);
    EXPECT_FALSE(dir.exists("talvane.in"));
    // Once the split state is written, nothing changes: the state file is not written again.
    Run(1200);
    platform::FlushStateFiles();
    ASSERT_TRUE(dir.exists("talvane.out"));
    std::remove((dir.path() + "/talvane.out").c_str());
    Run(2200);
    platform::FlushStateFiles();
    EXPECT_FALSE(dir.exists("talvane.out")) << "an unchanged split state is not written again";
}

// Every mode letter of a request, as the radio then gets it (the TS-590's mode letters).
TEST_F(FileExchange, EachRequestModeLetterSetsItsMode) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=1\n"));
    const struct {
        const char* letter;
        char mode;
        const char* radioGets;  // empty: not looked at
    } rows[] = {
        {"A", MODE_AM, "MD5;"},  {"C", MODE_CW, "MD3;"}, {"F", MODE_FM, "MD4;"}, {"L", MODE_LSB, "MD1;"},
        {"U", MODE_USB, "MD2;"}, {"R", MODE_RTTY, ""},   {"P", MODE_RTTY, ""},
    };
    long long hz = 14250000;
    for (const auto& row : rows) {
        hz += 1000;
        Forget();
        dir.write("talvane.in", strprintf("%.6f\r\n%s\r\n", hz / 1e6, row.letter));
        Run(1200);
        EXPECT_EQ(Hz(radio_freq), hz) << row.letter;
        EXPECT_EQ(g_mode, row.mode) << row.letter;
        if (*row.radioGets) {
            const auto sent = Only(Fresh(), "MD");
            ASSERT_FALSE(sent.empty()) << row.letter;
            EXPECT_EQ(sent.back(), row.radioGets) << row.letter;
        }
        Run(1500);
    }
}

TEST_F(FileExchange, AMuteRequestMutesAndLeavesTheFrequency) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=1\n"));
    ASSERT_EQ(g_muted, 0);
    dir.write("talvane.in", "m");
    Run(1200);
    EXPECT_EQ(g_muted, 1);
    EXPECT_EQ(Hz(radio_freq), 14200000);
    EXPECT_FALSE(dir.exists("talvane.in"));
}

TEST_F(FileExchange, TheStateFileHoldsFrequencyAndModeWithCrLf) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    radio_freq = 7.1;
    g_mode = MODE_CW;
    g_swlpanel->m_split = 0;
    dir.write("talvane.out", "an older and much longer state text\r\n");
    checkfile();
    platform::FlushStateFiles();
    EXPECT_EQ(dir.read("talvane.out"), "07.100000\r\nCW\r\n");
    EXPECT_EQ(RadioStateChanged(), 0);
    g_mode = MODE_LSB;
    EXPECT_EQ(RadioStateChanged(), 1);
}

TEST_F(FileExchange, InSplitTheStateFileAddsVfoB) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    radio_freq = 14.2;
    g_mode = MODE_USB;
    OPP_radio_freq = 14.25;
    g_modeb = MODE_LSB;
    g_swlpanel->m_split = 1;
    checkfile();
    platform::FlushStateFiles();
    EXPECT_EQ(dir.read("talvane.out"), "14.200000\r\nUSB\r\n14.250000\r\nLSB\r\n");
}

TEST_F(FileExchange, WhileTheSecondK2TransmitsItsFrequencyAndModeStandForVfoA) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    radio_freq = 14.2;
    g_mode = MODE_USB;
    OPP_radio_freq = 7.05;
    g_modeb = MODE_CW;
    g_swlpanel->m_split = 0;
    g_k2secerror = 1;
    checkfile();
    platform::FlushStateFiles();
    EXPECT_EQ(dir.read("talvane.out"), "07.050000\r\nCW\r\n");
    EXPECT_EQ(Hz(radio_freq), 14200000) << "VFO A itself is left as it was";
    EXPECT_EQ(g_mode, MODE_USB);
}

TEST_F(FileExchange, MalformedRequestsAreDroppedAndMoveNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=1\n"));
    const char* requests[] = {
        "abc\r\n",                   // no number
        "14.074e3\r\n",              // exponent
        "-7.1\r\n",                  // sign
        "14.0.74\r\n",               // two points
        "99999\r\n",                 // out of tuning range
        "14.074\r\n5\r\n",           // mode not a letter
        "14.074\r\nH12\r\n",         // bearing of two digits
        "14.074\r\nH1a3\r\n",        // bearing with a letter
        "14.074\r\nU\r\n7.0x74\r\n"  // VFO B not a number
    };
    for (const char* r : requests) {
        dir.write("talvane.in", r);
        Run(1100);
        EXPECT_EQ(Hz(radio_freq), 14200000) << r;
        EXPECT_EQ(g_swlpanel->m_split, 0) << r;
        EXPECT_FALSE(dir.exists("talvane.in")) << r;
    }
    EXPECT_GE(CountPrefix("talvane.in bad"), 9);
}

TEST_F(FileExchange, FilesLiveInTheTransferFolderWhenOneIsSet) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=1\n"));
    g_transferfolder = dir.file("xfer");
    radio_freq = 7.1;
    g_mode = MODE_CW;
    checkfile();
    platform::FlushStateFiles();
    EXPECT_EQ(dir.read("xfer/talvane.out"), "07.100000\r\nCW\r\n");
}

// The state file is written by a thread of its own; a write that failed shows in the trace at the next
// change.
TEST_F(FileExchange, AStateFileThatCannotBeWrittenIsTracedAtTheNextChange) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=1\n"));
    dir.write("a file", "where the transfer folder should be");
    g_transferfolder = dir.file("a file");
    radio_freq = 7.1;
    g_mode = MODE_CW;
    checkfile();
    platform::FlushStateFiles();
    EXPECT_EQ(CountPrefix("talvane.out write failed"), 0);
    radio_freq = 7.2;
    checkfile();
    EXPECT_EQ(CountPrefix("talvane.out write failed"), 1);
    g_transferfolder.clear();
    radio_freq = 7.3;
    platform::FlushStateFiles();
    checkfile();
    platform::FlushStateFiles();
    EXPECT_EQ(CountPrefix("talvane.out write failed"), 2) << "the second write failed too";
    radio_freq = 7.4;
    checkfile();
    platform::FlushStateFiles();
    EXPECT_EQ(CountPrefix("talvane.out write failed"), 2);
    EXPECT_EQ(dir.read("talvane.out"), "07.400000\r\nCW\r\n");
}

class RecordFile : public FileExchange {
  protected:
    std::string Record(const std::string& digits, char first = 'X') {
        std::string r(37, '\0');
        r[0] = first;
        r.replace(1, digits.size(), digits);
        return r;
    }
};

TEST_F(RecordFile, IsCreatedEmptyWhenMissing) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=0\nTRANSFER FILE=ftran.dat\n"));
    Run(1100);
    ASSERT_TRUE(dir.exists("ftran.dat"));
    const std::string r = dir.read("ftran.dat");
    ASSERT_EQ(r.size(), 37u);
    EXPECT_EQ(r[0], 'D');
}

TEST_F(RecordFile, ARequestTunesAndIsMarkedConsumed) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=0\nTRANSFER FILE=ftran.dat\n"));
    dir.write("ftran.dat", Record("1407400"));
    Run(1100);
    EXPECT_EQ(Hz(radio_freq), 14074000);
    EXPECT_EQ(dir.read("ftran.dat")[0], 'D');
}

TEST_F(RecordFile, TheStateIsWrittenAsSevenDigitsWithTheTwoMetreOffsetRemoved) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=0\nTRANSFER FILE=ftran.dat\n"));
    dir.write("ftran.dat", Record("", 'D'));
    radio_freq = 144.2;
    g_mode = MODE_USB;
    g_swlpanel->m_split = 0;
    ExchangeRecordFile();
    const std::string r = dir.read("ftran.dat");
    ASSERT_EQ(r.size(), 37u);
    EXPECT_EQ(r.substr(0, 12), std::string("D4420000USB "));
    EXPECT_EQ(r.substr(19, 11), std::string("4420000USB "));
    EXPECT_EQ(r.substr(30, 7), std::string(".25    "));
}

TEST_F(RecordFile, ARequestWhoseFrequencyIsNotDigitsIsDroppedAndConsumed) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=0\nTRANSFER FILE=ftran.dat\n"));
    for (const char* digits : {"14x7400", "-140740", "       "}) {
        dir.write("ftran.dat", Record(digits));
        Run(1100);
        EXPECT_EQ(Hz(radio_freq), 14200000) << digits;
        EXPECT_EQ(dir.read("ftran.dat")[0], 'D') << digits;
    }
}

TEST_F(RecordFile, AShortRecordIsReplacedByAWholeOne) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=0\nTRANSFER FILE=ftran.dat\n"));
    dir.write("ftran.dat", "X14");
    Run(1100);
    EXPECT_EQ(Hz(radio_freq), 14200000);
    const std::string r = dir.read("ftran.dat");
    ASSERT_EQ(r.size(), 37u);
    EXPECT_EQ(r[0], 'D');
}

TEST(StripFreqPoint, CopiesTheSevenDigitsAroundAPointAtIndexTwo) {
    char dest[8] = {};
    EXPECT_EQ(StripFreqPoint("14.074000", dest), 2);
    EXPECT_EQ(std::string(dest, 7), "1407400");
    EXPECT_EQ(StripFreqPoint("144.20000", dest), 3);
    EXPECT_EQ(StripFreqPoint("144200000", dest), 255);
}

TEST_F(FileExchange, TheSpotInboxTakesOnlyARealCallsignAndFrequency) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    g_trace_level = 3;
    struct Case {
        const char* text;
        bool taken;
    } cases[] = {
        {"14.074\r\nDL1ABC\r\n", true}, {"14.074\r\nVE3/DL1ABC\r\n", true}, {"14.074\r\nDL1 ABC\r\n", false},
        {"14.074\r\n<b>x\r\n", false},  {"abc\r\nDL1ABC\r\n", false},       {"14.074\r\n", false},
        {"99999\r\nDL1ABC\r\n", false}, {"14.074\r\nK9XYZ\r\n", true}, {"14.074000000\r\nDL1ABC\r\n", true},
    };
    for (const auto& c : cases) {
        const int before = CountPrefix("AddF6000Spot callsign");
        dir.write("spot.in", c.text);
        ReadSpotInbox();
        EXPECT_EQ(CountPrefix("AddF6000Spot callsign") - before, c.taken ? 1 : 0) << c.text;
        EXPECT_FALSE(dir.exists("spot.in"));
    }
}

TEST_F(FileExchange, ThePanadapterReceiveFrequencyRetunesOnceWhenItChanges) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("TRX PAN=1\nFAST TUNING MULT=1\n"));
    ASSERT_NE(platform::GetProfileText("PAN", "RXFreq", "", dir.file("vexapan.ini")), "");
    EXPECT_EQ(platform::GetProfileText("PAN", "TXFreq", "", dir.file("vexapan.ini")),
              platform::GetProfileText("PAN", "RXFreq", "", dir.file("vexapan.ini")))
        << "both start at VFO A";
    radio.FrontPanel("RG150;");  // the program now holds an RF gain it could send again
    Run(300);
    g_step = 1000;
    Forget();
    WritePrivateProfileStringA("PAN", "RXFreq", "14.080000 ", dir.file("vexapan.ini").c_str());
    Run(600);
    EXPECT_EQ(Hz(radio_freq), 14080000);
    for (const auto& cmd : Fresh()) EXPECT_NE(cmd.substr(0, 2), "RG") << "a retune sends the frequency only";
    radio_freq = 14.1;
    Run(600);
    EXPECT_EQ(Hz(radio_freq), 14100000);  // an unchanged text tunes nothing
    Run(1600);                             // the tuning hold after a panadapter retune
    WritePrivateProfileStringA("PAN", "RXFreq", "7", dir.file("vexapan.ini").c_str());
    Run(600);
    EXPECT_EQ(Hz(radio_freq), 7000000) << "a one-character text is a frequency too";
}

// The panadapter reads the receiver's front end from its file: the preamp and the attenuator, each times 10.
TEST_F(FileExchange, ThePanadapterFileFollowsThePanelsAttenuator) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("TRX PAN=1\n"));
    const std::string pan = dir.file("vexapan.ini");
    CWnd* button = g_swlpanel->Control(IDC_PREAMP_ATTN);
    ASSERT_NE(button, nullptr);
    bool attenuated = false;
    for (int i = 0; i < 4 && !attenuated; ++i) {
        Forget();
        testsupport::ClickFace(button);
        Run(1500);
        for (const auto& cmd : Fresh()) attenuated = attenuated || cmd == "RA01;";
    }
    ASSERT_TRUE(attenuated) << "the button reaches the attenuator";
    EXPECT_EQ(platform::GetProfileText("PAN", "ATT", "", pan), "10");
    EXPECT_EQ(platform::GetProfileText("PAN", "PRE", "", pan), "0");
}

// The panadapter rounds to the knob's fast-tuning step: the tuning step times "FAST TUNING MULT", 100
// when the file has none, and whatever the settings window holds now, before anything is saved.
TEST_F(FileExchange, ThePanadapterRoundsToTheFastTuningStepTheKnobUses) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("TRX PAN=1\nSTEP=10\n"));
    const std::string pan = dir.file("vexapan.ini");
    WritePrivateProfileStringA("PAN", "RXFreq", "14.080430", pan.c_str());
    Run(600);
    EXPECT_EQ(Hz(radio_freq), 14080000) << "10 Hz x 100: whole kilohertz";
    Run(1600);  // the tuning hold after a panadapter retune

    // The operator types a multiplier of 5 into the shown settings window and moves on.
    ASSERT_TRUE(g_transops);
    g_transops->ShowWindow(SW_SHOW);
    auto* edit = g_transops->FieldAs<CEdit>("Fast Tuning Mult", 2426);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(testsupport::TypeOverField(edit, "5"));
    Run(600);
    ASSERT_EQ(edit->GetWindowTextString(), "5");

    WritePrivateProfileStringA("PAN", "RXFreq", "14.080730", pan.c_str());
    Run(600);
    EXPECT_EQ(Hz(radio_freq), 14080750) << "10 Hz x 5: 50 Hz steps";
}

// The panadapter's transmit frequency sets VFO B only in split, and only when its text changes.
TEST_F(FileExchange, ThePanadapterTransmitFrequencyMovesVfoBOnlyInSplit) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("TRX PAN=1\nFAST TUNING MULT=1\n"));
    const std::string pan = dir.file("vexapan.ini");
    g_step = 1000;
    const long long vfob = Hz(OPP_radio_freq);
    Forget();
    WritePrivateProfileStringA("PAN", "TXFreq", "14.150000", pan.c_str());
    Run(600);
    EXPECT_EQ(Hz(OPP_radio_freq), vfob) << "no split: VFO B stays";
    EXPECT_TRUE(Only(Fresh(), "FB").empty());

    g_split = 1;
    WritePrivateProfileStringA("PAN", "TXFreq", "14.160000", pan.c_str());
    Run(600);
    EXPECT_EQ(Hz(OPP_radio_freq), 14160000);
    const auto sent = Only(Fresh(), "FB");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "FB00014160000;");
    Run(2000);  // the same text again and again: nothing more for the radio
    EXPECT_TRUE(Only(Fresh(), "FB").empty());

    // The text is cut after its digits, points and blanks; a nine is a digit too.
    WritePrivateProfileStringA("PAN", "TXFreq", "14.199000 MHz", pan.c_str());
    Run(600);
    EXPECT_EQ(Hz(OPP_radio_freq), 14199000);
    const auto cut = Only(Fresh(), "FB");
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut.back(), "FB00014199000;");
    Run(2000);
    // A transmit frequency out of the radio's reach is dropped: VFO B stays.
    WritePrivateProfileStringA("PAN", "TXFreq", "99999.0", pan.c_str());
    Run(600);
    EXPECT_EQ(Hz(OPP_radio_freq), 14199000);
    EXPECT_TRUE(Only(Fresh(), "FB").empty());
}

TEST_F(FileExchange, AnUnreasonablePanadapterFrequencyIsDropped) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("TRX PAN=1\n"));
    WritePrivateProfileStringA("PAN", "RXFreq", "99999.0", dir.file("vexapan.ini").c_str());
    Run(600);
    EXPECT_EQ(Hz(radio_freq), 14200000);
    EXPECT_GE(Count("RXFreq bad frequency dropped"), 1);
}

TEST(TextChecks, NumbersAndCallsigns) {
    double f = 0;
    EXPECT_TRUE(ParseMhz(" 7.1 ", &f));
    EXPECT_DOUBLE_EQ(f, 7.1);
    for (const char* bad : {"", " ", ".", "1e3", "+7", "7,1", "0x10", "1234567890123"})
        EXPECT_FALSE(ParseMhz(bad, &f)) << bad;
    EXPECT_TRUE(IsCallsign("K1ABC/P"));
    for (const char* bad : {"", "/", "K1 ABC", "K1ABC;", "ABCDEFGHIJKLMNOP"})
        EXPECT_FALSE(IsCallsign(bad)) << bad;
    EXPECT_TRUE(IsBearingText("045"));
    EXPECT_FALSE(IsBearingText("45"));
    EXPECT_FALSE(IsBearingText("4500"));
}

// The IF frequency of the RTTY modes follows their "RTTY MODE" sideband setting, the reversed modes the
// other sideband.
TEST_F(FileExchange, ThePanadapterIfFrequencyOfRttyFollowsItsSideband) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("TRX PAN=1\nRTTY MODE=USB\nRTTY MODE2=LSB\n"));
    const std::string file = dir.file("vexapan.ini");
    const struct {
        char mode;
        const char* fi;
    } rows[] = {
        {MODE_RTTY, "8213500"}, {MODE_RTTYR, "8216500"}, {MODE_RTTY2, "8216500"}, {MODE_RTTY2R, "8213500"}};
    for (const auto& r : rows) {
        g_mode = r.mode;
        thplog();
        EXPECT_EQ(platform::GetProfileText("PAN", "FI", "", file), r.fi) << r.mode;
    }
}

}  // namespace

namespace {

TEST_F(FileExchange, TheSecondReceiverExportIsWrittenOnlyWhenItChanges) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    g_rx320transferfile = "rx2.txt";
    g_swlpanel->m_dual = 1;
    g_swlpanel->m_vfob = 7.1;
    g_swlpanel->m_modeb = MODE_CW;
    WriteFreqExportFile();
    EXPECT_EQ(dir.read("rx2.txt"), "07.100000\r\nCW\r\n");
    std::remove(dir.file("rx2.txt").c_str());
    WriteFreqExportFile();
    EXPECT_FALSE(dir.exists("rx2.txt"));  // nothing changed
    g_swlpanel->m_modeb = MODE_CWR;
    WriteFreqExportFile();
    EXPECT_EQ(dir.read("rx2.txt"), "");
    g_exportmutepending = 1;
    WriteFreqExportFile();
    EXPECT_EQ(dir.read("rx2.txt"), "mute\r");
    EXPECT_EQ(g_exportmutepending, 0);
    g_swlpanel->m_dual = 0;
    g_swlpanel->m_vfob = 7.2;
    std::remove(dir.file("rx2.txt").c_str());
    WriteFreqExportFile();
    EXPECT_FALSE(dir.exists("rx2.txt"));  // the second receiver is off
}

TEST_F(FileExchange, ThePanadapterIsToldFrequencyModeAndIfFrequency) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("TRX PAN=1\nRTTY MODE=USB\n"));
    const std::string file = dir.file("vexapan.ini");
    radio_freq = 7.05;
    g_mode = MODE_LSB;
    thplog();
    EXPECT_EQ(platform::GetProfileText("PAN", "FA", "", file), "7.050000");
    EXPECT_EQ(platform::GetProfileText("PAN", "MD", "", file), "1");
    EXPECT_EQ(platform::GetProfileText("PAN", "FI", "", file), "8216500");
    g_mode = MODE_USB;
    thplog();
    EXPECT_EQ(platform::GetProfileText("PAN", "FI", "", file), "8213500");
    g_split = 1;
    OPP_radio_freq = 7.06;
    thplog();
    EXPECT_EQ(platform::GetProfileText("PAN", "FB", "", file), "7.060000");
    EXPECT_EQ(platform::GetProfileText("PAN", "FT", "", file), "1");
}

}  // namespace

namespace {

// A mode set at the radio reaches the panadapter under both of its mode names, CW and CW reverse the
// other way round from the radio's own digits.
TEST_F(FileExchange, ThePanadapterIsToldTheModeSetAtTheRadioUnderBothNames) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("TRX PAN=1\n"));
    const std::string file = dir.file("vexapan.ini");
    const struct {
        const char* atRadio;
        char mode;
        const char* pan;
    } rows[] = {
        {"MD3;", MODE_CW, "7"}, {"MD2;", MODE_USB, "2"}, {"MD7;", MODE_CWR, "3"}, {"MD1;", MODE_LSB, "1"}};
    for (const auto& r : rows) {
        radio.FrontPanel(r.atRadio);
        ASSERT_TRUE(RunUntil([&] { return g_mode == r.mode; })) << r.atRadio;
        Run(1500);
        EXPECT_EQ(platform::GetProfileText("PAN", "MD", "", file), r.pan) << r.atRadio;
        EXPECT_EQ(platform::GetProfileText("PAN", "MD2", "", file), r.pan) << r.atRadio;
    }
}

}  // namespace

namespace {

// A Jupiter asked for its state every second: a request from a transfer program takes that second, so the
// radio's answer to a status poll cannot undo the frequency just asked for.
struct RequestCase {
    const char* name;
    const char* settings;
    const char* file;
    std::string text;
};
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class FileRequestPoll : public RecordRadioTest<peers::PtyTenTec>,
                        public ::testing::WithParamInterface<RequestCase> {
  protected:
    void SetUp() override {
        RecordRadioTest::SetUp();
        NewRadio("VER 1300-538");
    }
    // The status polls the radio received since the last call.
    int Polls() {
        const auto& all = radio.core().Commands();
        int n = 0;
        for (size_t i = seen; i < all.size(); ++i) n += all[i] == "?A\r" || all[i] == "?B\r";
        seen = all.size();
        return n;
    }
    size_t seen = 0;
};

TEST_P(FileRequestPoll, ARequestTakesTheSecondOfTheStatusPoll) {
    OpenRadio(std::string("JUPITER LOGGING=1\nPOLLING=1\nMETER CYCLE=600000\n") + GetParam().settings);
    Run(3000);
    ASSERT_EQ(g_tentec, 2);
    Polls();
    Run(2000);
    ASSERT_GT(Polls(), 0) << "the radio is polled every second";
    dir.write(GetParam().file, GetParam().text);
    Run(1000);
    EXPECT_EQ(Polls(), 0);
    EXPECT_EQ(Hz(radio_freq), 7100000) << ShowBytes(dir.read(GetParam().file));
    Run(1000);
    EXPECT_GT(Polls(), 0) << "the next second polls again";
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileRequestPoll,
    ::testing::Values(RequestCase{"StateFiles", "Ten-Tec File Interface=1\n", "talvane.in",
                                  "7.100000\r\nU\r\n"},
                      RequestCase{"Record", "Ten-Tec File Interface=0\nTRANSFER FILE=ftran.dat\n",
                                  "ftran.dat", "R0710000" + std::string(29, ' ')}),
    [](const ::testing::TestParamInfo<RequestCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The data modes are written into the state file as the sideband each one uses: "RTTY MODE" gives the
// plain mode's sideband, the reversed mode the other one.
TEST_F(FileExchange, TheStateFileNamesTheSidebandOfEachDataMode) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("Ten-Tec File Interface=1\nRTTY MODE=USB\n"));
    const struct {
        const char* atRadio;
        char mode;
        const char* written;
    } rows[] = {{"MD9;", MODE_RTTY, "14.200000\r\nUSB\r\n"}, {"MD6;", MODE_RTTYR, "14.200000\r\nLSB\r\n"}};
    for (const auto& r : rows) {
        radio.FrontPanel(r.atRadio);
        ASSERT_TRUE(RunUntil([&] { return g_mode == r.mode; })) << r.atRadio << " " << g_mode;
        Run(1500);
        platform::FlushStateFiles();
        EXPECT_EQ(dir.read("talvane.out"), r.written) << r.atRadio;
    }
}

// With the station's own fields, dual watch without split marks the VFO B line " DUAL"; split does not.
TEST_F(FileExchange, DualWatchWithoutSplitMarksTheVfoBLine) {
    peers::PtyRadio k3(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(k3.ok());
    radio_ = &k3;
    Open(
        "[OPERATING STATUS]\nKENWOOD=10\nTen-Tec File "
        "Interface=1\n[PREFERENCE]\nVexa=1\n[INTERFACE]\nCOMPORT=" +
        k3.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);
    testsupport::ClickFace(g_swlpanel->Button(IDC_DUAL));
    Run(3000);
    ASSERT_EQ(g_swlpanel->m_DualButton->GetBiState(), 1);
    platform::FlushStateFiles();
    const std::string text = dir.read("talvane.out");
    const auto lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_EQ(lines, 4) << text;
    EXPECT_NE(text.find(" DUAL\r\n"), std::string::npos) << text;
}

}  // namespace
