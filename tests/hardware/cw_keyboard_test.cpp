// The CW keyboard without a main window: the Morse table, the send ring and its limits, word sending,
// Backspace, the pending-text line, the memories with their macros and text files, the element timing,
// and each radio family's CW text form on a simulated radio.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "panel/panel_globals.h"
#include "peers/pty_logger.h"
#include "platform/serial.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/flex_commands_fixture.h"
#include "support/serial_fixture.h"

namespace {

std::string Ring() {
    std::string out;
    for (int i = g_cwread; i != g_cwwrite; i = (i + 1) & kCwRingMask) out += g_cwring[i];
    return out;
}

void Type(const std::string& text) {
    for (unsigned char c : text) CwKeyboardChar(c);
}

class CwKeyboard : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_keyerstate = 1;  // keyboard open
        g_keying = 0;      // text waits in the ring
        g_wordsend = 1;
    }
};

// International Morse Code, written out here as dots and dashes.
TEST(MorseTable, PatternsOfTheInternationalCode) {
    const struct {
        unsigned char c;
        const char* morse;
    } cases[] = {{'a', ".-"},     {'b', "-..."},   {'q', "--.-"},  {'x', "-..-"},   {'z', "--.."},
                 {'0', "-----"},  {'5', "....."},  {'9', "----."}, {'.', ".-.-.-"}, {'?', "..--.."},
                 {',', "--..--"}, {'/', "-..-."},  {'=', "-...-"}, {'+', ".-.-."},  {'(', "-.--."},
                 {'@', ".--.-."}, {'>', "...-.-"}, {'<', ".-.-"}};
    for (const auto& c : cases) {
        const char* p = MorsePattern(c.c);
        ASSERT_NE(p, nullptr) << c.c;
        std::string dots;
        for (const char* q = p; *q; ++q) dots += *q == 't' ? '.' : '-';
        EXPECT_EQ(dots, c.morse) << c.c;
    }
    EXPECT_STREQ(MorsePattern(' '), "s");
    for (unsigned char c : std::string("#&|%$^*A")) EXPECT_EQ(MorsePattern(c), nullptr) << c;
}

TEST_F(CwKeyboard, CapitalsAreQueuedSmallAndOtherCharactersAreIgnored) {
    Type("Q1?\t~!");
    EXPECT_EQ(Ring(), "q1?");
}

TEST_F(CwKeyboard, TheRingHolds511AndDropsThe512th) {
    for (int i = 0; i < 511; ++i) CwKeyboardChar('e');
    EXPECT_EQ(CwPendingCount(), 511);
    CwKeyboardChar('t');
    EXPECT_EQ(CwPendingCount(), 511);
    EXPECT_EQ(Ring().find('t'), std::string::npos);
}

TEST_F(CwKeyboard, WordSendWaitsForAWordBreak) {
    Type("cq");
    EXPECT_EQ(CwQueueHasWordBreak(), 0);
    for (char brk : std::string(" .,?")) {
        g_cwread = g_cwwrite = 0;
        Type(std::string("cq") + brk);
        EXPECT_EQ(CwQueueHasWordBreak(), 1) << brk;
    }
    g_cwread = g_cwwrite = 0;
    g_wordsend = 0;
    Type("cq");
    EXPECT_EQ(CwQueueHasWordBreak(), 1);
}

TEST_F(CwKeyboard, BackspaceNeverTakesTheCharacterBeingSent) {
    CwKeyboardChar(8);
    EXPECT_EQ(CwPendingCount(), 0);
    Type("ab");
    CwKeyboardChar(8);
    EXPECT_EQ(Ring(), "a");
    g_cwelement = 1;  // 'a' has started
    CwKeyboardChar(8);
    EXPECT_EQ(Ring(), "a");
}

TEST_F(CwKeyboard, EscapeEmptiesTheRing) {
    Type("test test");
    g_keyerstate = 2;
    CwKeyboardChar(27);
    EXPECT_EQ(CwPendingCount(), 0);
    EXPECT_EQ(g_keyerstate, 1);
}

// The marks of the characters already sent are watched while the K3 sends (CwPendingLine).
TEST_F(CwKeyboard, PendingLineShowsTheNewest400) {
    for (int i = 0; i < 450; ++i) CwKeyboardChar(i < 50 ? 'a' : 'b');
    EXPECT_EQ(g_cwpendingline.size(), 400u);
    EXPECT_EQ(g_cwpendingline, std::string(400, 'b'));
}

TEST_F(CwKeyboard, NestedMemoriesAndTheClosingBlank) {
    g_cwmemtext[0] = "#1";
    g_cwmemtext[1] = "#1 test";
    PlayCwMemory(0);
    EXPECT_EQ(Ring(), " ") << "a memory cannot play itself";
    g_cwread = g_cwwrite = 0;
    g_cwmemtext[0] = "cq";
    PlayCwMemory(1);
    EXPECT_EQ(Ring(), "cq  test ");
}

TEST_F(CwKeyboard, RepeatMacroQueuesItsCodeAndMarksTheText) {
    g_cwmemtext[0] = "cq%3";
    PlayCwMemory(0);
    const std::string ring = Ring();
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_EQ(ring.substr(0, 2), "cq");
    EXPECT_EQ(static_cast<unsigned char>(ring[2]), 253);
    EXPECT_EQ(g_cwrestart, 1);
    EXPECT_EQ(g_cwrepeatstart, 0);
    EXPECT_EQ(g_cwrepeatend, 4);
    CwKeyboardChar('x');  // a new character empties a repeating memory first
    EXPECT_EQ(Ring(), "x");
    EXPECT_EQ(g_cwrestart, 0);
}

TEST_F(CwKeyboard, PercentAndHashWithoutADigitAreText) {
    g_cwmemtext[0] = "5%#9";
    PlayCwMemory(0);
    EXPECT_EQ(Ring(), "5%9 ") << "'#9' names no memory, and '#' is no CW character";
}

TEST_F(CwKeyboard, TextFileMacroReadsAFileItMayNotWrite) {
    dir.write("calls.txt", "tu 73");
    ::chmod(dir.file("calls.txt").c_str(), 0444);
    g_cwmemtext[0] = "qrz \"" + dir.file("calls.txt");
    PlayCwMemory(0);
    EXPECT_EQ(Ring(), "qrz tu 73 ");
    EXPECT_EQ(dir.read("calls.txt"), "tu 73");
    g_cwread = g_cwwrite = 0;
    g_cwmemtext[0] = "k \"" + dir.file("missing.txt");
    PlayCwMemory(0);
    EXPECT_EQ(Ring(), "k  ") << "a missing file plays nothing; the closing blank still goes";
}

TEST_F(CwKeyboard, MemoriesNeedTheKeyboardOpen) {
    g_keyerstate = 0;
    g_cwmemtext[0] = "cq";
    PlayCwMemory(0);
    EXPECT_EQ(CwPendingCount(), 0);
}

// Element times: unit 1200 / wpm (the Kenwood base for the K2 and the ';' radios above code 30), a dit
// one unit by the dit weight, a dah three by the weight, the gap two by the space weight.
// The keyer's mode register: paddle and serial echo always, the key mode in bits 4-5, and each option bit
// alone.
TEST(KeyerMode, EachSettingSetsItsBitOfTheModeRegister) {
    const struct {
        int iambic, reverse, autospace, contest;
        int mode;
    } rows[] = {{0, 0, 0, 0, 0x44}, {1, 0, 0, 0, 0x54}, {2, 0, 0, 0, 0x64}, {3, 0, 0, 0, 0x74},
                {0, 1, 0, 0, 0x4C}, {0, 0, 1, 0, 0x46}, {0, 0, 0, 1, 0x45}, {3, 1, 1, 1, 0x7F}};
    for (const auto& r : rows) {
        g_iambica = r.iambic;
        g_reversepaddle = r.reverse;
        g_autospace = r.autospace;
        g_contestspace = r.contest;
        EXPECT_EQ(GetK1ELModeByte(), r.mode) << r.iambic << r.reverse << r.autospace << r.contest;
    }
}

TEST(CwTiming, ElementTimesFromSpeedAndWeights) {
    const struct {
        int k2, speed, weight, ditweight, spcweight;
        int spc, dit, dah, bspc;
    } cases[] = {
        {0, 25, 100, 100, 10, 48, 48, 144, 96},
        {0, 0, 100, 100, 10, 1200, 1200, 3600, 2400},
        {100, 25, 100, 100, 10, 45, 45, 136, 91},
        {0, 20, 120, 100, 15, 60, 60, 216, 180},
    };
    for (const auto& c : cases) {
        g_k2 = c.k2;
        g_kenwoodcwbase = 1140;
        g_keyerweight = c.weight;
        g_keyerditweight = c.ditweight;
        g_keyerspcweight = c.spcweight;
        g_cwlastspeed = 0;
        kstats(c.speed, c.weight);
        EXPECT_EQ(g_spc, c.spc) << c.k2 << " " << c.speed;
        EXPECT_EQ(g_dit, c.dit) << c.k2 << " " << c.speed;
        EXPECT_EQ(g_dah, c.dah) << c.k2 << " " << c.speed;
        EXPECT_EQ(g_bspc, c.bspc) << c.k2 << " " << c.speed;
        EXPECT_EQ(g_savedspc, c.spc);
        EXPECT_EQ(g_savedbspc, c.bspc);
    }
}

// ---- Radio forms on a simulated radio ----

class CwRadioForms : public SerialRadioTest {
  protected:
    void SetUp() override {
        SerialRadioTest::SetUp();
        g_keyerstate = 2;
        g_keying = 1;
        g_wordsend = 0;
        g_dit = 48;
        g_dah = 144;
        g_spc = 48;
        g_bspc = 96;
    }
    // One sender step per character: without a main window the step stops where it would arm its timer.
    std::string SendAll(int steps) {
        for (int i = 0; i < steps && CwPendingCount() > 0; ++i) {
            g_keyerstate = 2;
            g_cwelement = 0;
            SendKeyboardQueue();
            // finish the character's elements
            for (int k = 0; k < 20 && g_cwelement != 0; ++k) {
                advance(200);
                SendKeyboardQueue();
            }
        }
        return Wire();
    }
};

TEST_F(CwRadioForms, EachFamilyGetsItsCwTextForm) {
    const struct {
        const char* name;
        int k2, k4;
        const char* typed;
        std::string wire;
    } cases[] = {
        {"K3", 100, 0, "Q", "KY q;"},
        {"K2", 1, 0, "q", "KY q;"},
        {"Kenwood", 40, 0, "q", "KY q" + std::string(23, ' ') + ";"},
        {"K3 blank", 100, 0, " ", "KY  ;"},
        {"lowest of the Kenwood row (TS-570D)", 40, 0, "e", "KY e" + std::string(23, ' ') + ";"},
        {"highest of the Kenwood row (TS-2000)", 90, 0, "e", "KY e" + std::string(23, ' ') + ";"},
    };
    for (const auto& c : cases) {
        g_k2 = c.k2;
        g_k4 = c.k4;
        g_cwread = g_cwwrite = g_cwelement = 0;
        Wire();
        Type(c.typed);
        EXPECT_EQ(SendAll(1), c.wire) << c.name;
    }
}

TEST_F(CwRadioForms, PowerSdrBlocksCarryAtMost24Characters) {
    g_k2 = 75;
    g_slicemode = 0;
    Type("abcdefghijklmnopqrstuvwxyz0123");
    ASSERT_EQ(CwPendingCount(), 30);
    g_keyerstate = 2;
    SendKeyboardQueue();
    EXPECT_EQ(Wire(), "KY abcdefghijklmnopqrstuvwx;  ");
    EXPECT_EQ(CwPendingCount(), 6);
    EXPECT_EQ(g_cwring[g_cwread], 'y') << "the 25th character starts the next block";
    EXPECT_EQ(g_kyblockpending, 1);
}

TEST_F(CwRadioForms, EscapeClearsTheRadiosBuffer) {
    const struct {
        int k2;
        const char* wire;
    } cases[] = {{100, "KY @;"}, {1, "KY @;"}, {75, "ZZSS;"}, {40, ""}};
    for (const auto& c : cases) {
        g_k2 = c.k2;
        Wire();
        CwKeyboardChar(27);
        EXPECT_EQ(Wire(), c.wire) << c.k2;
    }
}

TEST_F(CwRadioForms, SemicolonRadiosGetTheSpeedOnlyWhenItChanges) {
    g_k2 = 100;
    g_cwlastspeed = 0;
    kstats(25, 100);
    EXPECT_EQ(Wire(), "KS025;");
    kstats(25, 100);
    EXPECT_EQ(Wire(), "");
    kstats(60, 100);
    EXPECT_EQ(Wire(), "KS050;") << "held within 9 to 50";
    kstats(9, 100);
    EXPECT_EQ(Wire(), "KS009;") << "9 is the lowest speed sent as it is";
    kstats(8, 100);
    EXPECT_EQ(Wire(), "") << "held at 9, which the radio has";
    g_k2 = 75;
    kstats(30, 100);
    EXPECT_EQ(Wire(), "KS030;ZZCS30;");
}

}  // namespace

namespace {

// A network radio gets a new keyer speed through its own CW speed commands, once per change.
class KeyerSpeedFlex : public FlexCommandsTest {};

TEST_F(KeyerSpeedFlex, ANewSpeedReachesTheRadioAsItsCwSpeed) {
    g_k2 = model::kPowerSdrGroup;
    g_slicemode = slicemode::kNetwork;
    g_cwlastspeed = 0;
    kstats(30, 100);
    const auto sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "cw wpm 30"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "cwx wpm 30"), sent.end());
    kstats(30, 100);
    EXPECT_TRUE(Sent().empty()) << "an unchanged speed is not sent again";
}

}  // namespace

namespace {

// The keyer's pin configuration as it receives it in the load-defaults command (byte 14), one row per
// setting combination, for a keyer that reports a version and for an old one.
class KeyerPins : public testsupport::AppTest {
  protected:
    void TearDown() override {
        if (K1ELidCommDev != INVALID_HANDLE_VALUE) SerialClose(K1ELidCommDev);
        K1ELidCommDev = INVALID_HANDLE_VALUE;
        g_operatorclient = 0;
        AppTest::TearDown();
    }
};

TEST_F(KeyerPins, EachSettingCombinationGivesItsPinConfiguration) {
    peers::PtyLogger keyer;
    ASSERT_TRUE(keyer.ok());
    PortSettingsRecord record;
    K1ELidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 1200, 0, 0, keyer.path());
    ASSERT_NE(K1ELidCommDev, INVALID_HANDLE_VALUE);
    const struct {
        int version, ptt, keyout, client;
        int pins;
    } rows[] = {{31, 1, 0, 0, 0x0D}, {31, 1, 1, 0, 0x04}, {31, 1, 2, 0, 0x08}, {31, 0, 0, 0, 0x0C},
                {31, 0, 1, 0, 0x04}, {31, 2, 0, 0, 0x0F}, {31, 1, 0, 1, 0x0F}, {0, 1, 0, 0, 0x0D},
                {0, 2, 0, 0, 0x06},  {0, 0, 0, 0, 0x04},  {0, 1, 1, 0, 0x04},  {0, 1, 0, 1, 0x06}};
    for (const auto& r : rows) {
        g_k1elversion = r.version;
        g_k1elptt = r.ptt;
        g_k1elkeyout = r.keyout;
        g_operatorclient = r.client;
        g_k1elstate = 0;  // link not running: only the start-up bytes go out
        InitK1EL();
        const std::string sent = keyer.Take(50);
        const size_t at = sent.find('\x0F');
        ASSERT_NE(at, std::string::npos) << r.version << r.ptt << r.keyout << r.client;
        ASSERT_GE(sent.size(), at + 16);
        EXPECT_EQ(static_cast<unsigned char>(sent[at + 14]), r.pins)
            << "version " << r.version << " ptt " << r.ptt << " keyout " << r.keyout << " client "
            << r.client;
    }
}

}  // namespace
