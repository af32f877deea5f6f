// The reply sections of the keyer, VOX, audio and status replies, fed as the radio's text through the
// reply splitter: pitch, VOX gain, break-in delay, menu values, monitor re-send, microphone gain, VOX
// reports, spot, speech and the K3 status bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/memory_transfer.h"
#include "radio/command/radio_command.h"
#include "radio/command/tx_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "reply_feed.h"
#include "shared/radio_state.h"

namespace {

// The model flags that the reply sections branch on, filled by position: k2, yaesu, yaesu20,
// kenwood70, k4, ftdx101. Fields left out are 0.
struct Radio {
    int k2 = 0, yaesu = 0, yaesu20 = 0, kenwood70 = 0, k4 = 0, ftdx101 = 0;
    // Writes all six flags, zeros included, so a radio chosen by an earlier case leaves nothing
    // behind. Other globals such as g_bfo or g_tuning are not touched; each test has to set those
    // it depends on.
    void Select() const {
        g_k2 = k2, g_yaesu = yaesu, g_yaesu20 = yaesu20, g_kenwood70 = kenwood70, g_k4 = k4;
        g_ftdx101 = ftdx101;
    }
};
// The TS-590 and TS-990 share 70 in g_k2 and differ only in g_kenwood70, 1 against 2; the TS-480
// is 70 with that flag at 0. The K4 needs its own flag besides g_k2.
constexpr Radio kK3{100}, kK4{110, 0, 0, 0, 1}, kTs2000{90}, kTs590{70, 0, 0, 1}, kTs990{70, 0, 0, 2};
// The Yaesu radios here all have 80 in g_k2; g_yaesu and, within 20, g_yaesu20 tell them apart.
constexpr Radio kTs570{40}, kTs870{50}, kTs480{70}, kFt950{80, 20}, kFt5000{80, 50}, kFt991{80, 20, 3};

// The pitch starts at 300 and the reply counts steps above it: KP40 is 300 + 40 x 50 = 2300 in
// steps of fifty and 300 + 40 x 10 = 700 in steps of ten. The rows fix which models use which
// step.
TEST(KeyerReply, CwPitchFromKp) {
    struct Case {
        const char* name;
        Radio radio;
        const char* reply;
        int pitch;
    } cases[] = {
        {"Ft950StepsOfFifty", kFt950, "KP40;", 2300},
        {"Ft5000StepsOfTen", kFt5000, "KP40;", 700},
        {"Ft991GroupStepsOfTen", kFt991, "KP30;", 600},
        {"K3StepsOfFifty", kK3, "KP06;", 600},
        {"Ft2000dStepsOfFifty", Radio{80, 40}, "KP40;", 2300},
        {"Ft950GroupWithSubModelStepsOfTen", Radio{80, 20, 1}, "KP40;", 700},
    };
    for (const auto& c : cases) {
        c.radio.Select();
        // Cleared for each case because neighbouring rows can expect the same pitch: the FT-991
        // and K3 rows both give 600, and a K3 reply that was ignored would otherwise pass on the
        // value left over.
        g_bfo = 0;
        Feed(c.reply);
        EXPECT_EQ(g_bfo, c.pitch) << c.name;
        EXPECT_EQ(g_pitchtext, strprintf("%4d", c.pitch)) << c.name;
    }
    // The K4 has to leave KP alone, so g_bfo stays at 0; its CW reply counts in tens, 65 x 10 =
    // 650.
    kK4.Select();
    g_bfo = 0;
    Feed("KP40;");
    EXPECT_EQ(g_bfo, 0) << "the K4 reports its pitch in CW";
    Feed("CW65;");
    EXPECT_EQ(g_bfo, 650);
}

// A menu reply is "EX", a three-digit menu number and the value, whose last digit counts here.
// Pitch is 400 + 50 x value (4 gives 600), sidetone is value x 255 / 9 (3 gives 85) and VOX gain
// is value x 32 / 9 (9 gives 32). The same menu number means different things on different models,
// so the rows also check that a model ignores menus that are not its own.
TEST(KeyerReply, MenuValues) {
    struct Case {
        const char* name;
        Radio radio;
        const char* reply;
        int pitch, sidetone, voxgain;
    } cases[] = {
        {"Ts2000Menu031Pitch", kTs2000, "EX031000002;", 500, -1, -1},
        {"Ts570Menu020Pitch", kTs570, "EX0200004;", 600, -1, -1},
        {"Ts870Menu024Pitch", kTs870, "EX0240002;", 500, -1, -1},
        {"Ts480Menu034Pitch", kTs480, "EX034000003;", 550, -1, -1},
        {"Ts870IgnoresMenu020", kTs870, "EX0200004;", -1, -1, -1},
        {"Ts570Menu021Sidetone", kTs570, "EX0210009;", -1, 255, -1},
        {"Ts590Menu013Sidetone", kTs590, "EX013000003;", -1, 85, -1},
        {"Menu016VoxGain", kTs570, "EX0160009;", -1, -1, 32},
        {"NotMenuZeroIgnored", kTs570, "EX1200004;", -1, -1, -1},
        // Each menu only on the models the table names.
        {"K2Sixty020Pitch", Radio{60}, "EX0200004;", 600, -1, -1},
        {"K2Sixty021Sidetone", Radio{60}, "EX0210009;", -1, 255, -1},
        {"Ts870Ignores021", kTs870, "EX0210009;", -1, -1, -1},
        {"Ts570Ignores013", kTs570, "EX0130003;", -1, -1, -1},
        {"Yaesu034Pitch", kFt950, "EX034000003;", 550, -1, -1},
        {"Ts480Ignores020", kTs480, "EX020000004;", -1, -1, -1},
        {"Ts480Ignores031", kTs480, "EX031000002;", -1, -1, -1},
        {"Ts2000Ignores034", kTs2000, "EX034000003;", -1, -1, -1},
        {"Ts2000Menu013Sidetone", kTs2000, "EX013000009;", -1, 255, -1},
    };
    for (const auto& c : cases) {
        c.radio.Select();
        // A marker that no reply in the table can produce: -1 in an expected column means that the
        // reply must leave that value alone, so a menu that sets the wrong setting fails too.
        g_bfo = -1;
        g_sidetone = -1;
        g_voxgain = -1;
        Feed(c.reply);
        EXPECT_EQ(g_bfo, c.pitch) << c.name;
        EXPECT_EQ(g_sidetone, c.sidetone) << c.name;
        EXPECT_EQ(g_voxgain, c.voxgain) << c.name;
    }
    kTs2000.Select();
    Feed("EX031000002;");
    EXPECT_EQ(g_pitchtext, " 500");
}

// The force flag g_vgforce is not set here, so the test relies on no VG report having been fed
// earlier in the same process.
TEST(KeyerReply, VoxGainTheFirstReportAlwaysCounts) {
    kTs590.Select();
    // The value that VG009 converts to, 9 x 32 / 9 = 32, so the first report changes nothing and
    // only the flag can cause the text to be written.
    g_voxgain = 32;
    Feed("VG009;");
    EXPECT_EQ(g_voxgain, 32);
    EXPECT_EQ(g_voxgaintext, "9") << "the first report is shown although unchanged";
    EXPECT_EQ(g_vgforce, 0);
    // Emptied so that a rewrite of the text would show; the gain alone cannot tell an ignored
    // report from a repeated one.
    g_voxgaintext.clear();
    Feed("VG009;");
    EXPECT_EQ(g_voxgaintext, "") << "an unchanged later report is not";
    Feed("VG004;");
    // Integer division: 128 / 9 gives 14.
    EXPECT_EQ(g_voxgain, 4 * 32 / 9);
    kFt950.Select();
    Feed("VG050;");
    EXPECT_EQ(g_voxgain, 50) << "Yaesu reports on the program's own scale";
    kTs990.Select();
    // On the TS-990 the first digit picks the setting, 0 for the VOX gain and 1 for the anti-VOX,
    // and the number after it is taken without scaling.
    Feed("VG00012;");
    EXPECT_EQ(g_voxgain, 12);
    Feed("VG10007;");
    EXPECT_EQ(g_antivox, 7);
}

// The reported delay is divided by 4: 0100 gives 25 and 0200 gives 50. Whether a Yaesu report is
// the first is remembered between calls and not reset here, so no earlier test in the process may
// feed a Yaesu SD reply.
TEST(KeyerReply, BreakInDelay) {
    kFt950.Select();
    g_cwqskdelay = 0;
    Feed("SD0100;");
    EXPECT_EQ(g_cwqskdelay, 25) << "the first Yaesu report counts even with a stored 0";
    Feed("SD0200;");
    EXPECT_EQ(g_cwqskdelay, 50);
    // Put back to 0 after the first report has been used up; the same SD0200 that gave 50 above
    // must now change nothing.
    g_cwqskdelay = 0;
    Feed("SD0200;");
    EXPECT_EQ(g_cwqskdelay, 0) << "later Yaesu reports leave a stored 0 alone";
    kTs590.Select();
    // Starts away from 0 so that the 0 expected below can only come from the report.
    g_cwqskdelay = 10;
    Feed("SD0003;");
    EXPECT_EQ(g_cwqskdelay, 0) << "3 / 4 is 0";
}

// The count is global and expected to be 0 on entry. It rises with each report that differs from
// g_monitorstate, and its return to 0 at the fourth is how the test sees that the limit was
// reached.
TEST(KeyerReply, MonitorIsSentAgainAtTheFourthDifferingReport) {
    kTs590.Select();
    g_monitorstate = 1;
    g_radiotx = 0;
    for (int i = 0; i < 3; ++i) Feed("MO0;");
    EXPECT_EQ(g_monitormismatch, 3);
    Feed("MO1;");
    EXPECT_EQ(g_monitormismatch, 0) << "a matching report starts the count again";
    for (int i = 0; i < 3; ++i) Feed("MO0;");
    EXPECT_EQ(g_monitormismatch, 3) << "three differing reports change nothing";
    Feed("MO0;");
    EXPECT_EQ(g_monitormismatch, 0) << "the fourth sends the program's state again";
    // The count is 0 at this point, so a report wrongly counted during transmission would show as
    // 1.
    g_radiotx = 1;
    Feed("MO0;");
    EXPECT_EQ(g_monitormismatch, 0) << "reports while transmitting do not count";
}

// Gains are brought to a scale of 15 where the radio has another range: K3 40 x 15 / 60 = 10,
// TS-590 50 x 15 / 100 = 7 with the half cut off. The other rows pass the number through.
TEST(KeyerReply, MicrophoneGainScales) {
    struct Case {
        const char* name;
        Radio radio;
        const char* reply;
        int gain;
    } cases[] = {
        {"K3SixtyToFifteen", kK3, "MG040;", 10},        {"K4Unscaled", kK4, "MG012;", 12},
        {"Ts590HundredToFifteen", kTs590, "MG050;", 7}, {"Ts990Unscaled", kTs990, "MG009;", 9},
        {"YaesuUnscaled", kFt950, "MG020;", 20},
    };
    for (const auto& c : cases) {
        c.radio.Select();
        g_micgain = -1;
        Feed(c.reply);
        EXPECT_EQ(g_micgain, c.gain) << c.name;
    }
}

TEST(KeyerReply, VoxReports) {
    kTs590.Select();
    g_cwidvox = 0;
    g_voxstate = 0;
    Feed("VX1;");
    EXPECT_EQ(g_voxstate, 1) << "the program's state follows the radio";
    g_cwidvox = 1;
    Feed("VX0;");
    EXPECT_EQ(g_voxstate, 1) << "not while the CW identification holds the VOX";
    g_cwidvox = 0;
    // The K4 reports its CW and voice VOX separately, as VXC and VXV. The last two checks show
    // that switching the voice VOX off leaves the CW one as reported.
    kK4.Select();
    g_mode = MODE_USB;
    Feed("VXC1;");
    EXPECT_EQ(g_cwvoxreported, 1);
    Feed("VXV1;");
    EXPECT_EQ(g_voicevoxreported, 1);
    Feed("VXV0;");
    EXPECT_EQ(g_voicevoxreported, 0);
    EXPECT_EQ(g_cwvoxreported, 1);
}

TEST(KeyerReply, SpotSpeechAndKeyerSpeed) {
    kFt950.Select();
    g_spot = 0;
    Feed("CS1;");
    EXPECT_EQ(g_spot, 1);
    EXPECT_EQ(g_spotsent, 1) << "the spot command is not sent again for the radio's own state";

    kTs590.Select();
    Feed("PR1;");
    EXPECT_EQ(g_speech, 1);
    EXPECT_EQ(g_speechlabel, " Sp 1");
    // Two three-digit fields follow "PL": the input level 040 and the output level 060.
    Feed("PL040060;");
    EXPECT_EQ(g_speechvalue, 40);
    EXPECT_EQ(g_speechvalueout, 60);
    Feed("PL040100;");
    EXPECT_EQ(g_speechvalueout, 100) << "the output level is the three digits from offset 5";
    kFt950.Select();
    g_speech = 1;
    g_speechvalue = 0;
    // The Yaesu level is scaled from 100 to 255, here to 127, while the label keeps the radio's
    // own 50.
    Feed("PL050;");
    EXPECT_EQ(g_speechvalue, 50 * 255 / 100);
    EXPECT_EQ(g_speechlabel, "Sp 50");

    kK4.Select();
    g_speech = 0;
    // A compression above 0 also turns speech on, which is why g_speech is cleared first; the K4
    // value is not scaled.
    Feed("CP012;");
    EXPECT_EQ(g_speech, 1);
    EXPECT_EQ(g_speechvalue, 12);
    EXPECT_EQ(g_speechlabel, "Sp 12");

    kTs590.Select();
    // Speed reports are dropped while tuning, so the flag must be 0 for the first report to count.
    g_tuning = 0;
    g_keyercw = 7;
    Feed("KS030;");
    EXPECT_EQ(g_keyerwpm, 30);
    EXPECT_EQ(g_keyerspeed, 13);
    g_tuning = 1;
    Feed("KS020;");
    EXPECT_EQ(g_keyerwpm, 30) << "ignored while tuning";
}

// The fourth status byte carries the voice VOX in bit 0x40: 0xC0 is that bit on top of the 0x80
// that the other bytes hold. With the mode at USB, the program's VOX state follows it.
TEST(KeyerReply, K3StatusBytesCarryTheVoxAndAnswerTheRadio) {
    kK3.Select();
    g_mode = MODE_USB;
    g_voxstate = 0;
    g_voxdebounce = 0;
    const std::string ic =
        std::string("IC") + char(0x80) + char(0x80) + char(0x80) + char(0xC0) + char(0x80) + ";";
    Feed(ic);
    EXPECT_EQ(g_voicevoxreported, 1);
    EXPECT_EQ(g_cwvoxreported, 0);
    EXPECT_EQ(g_voxstate, 1) << "the radio's voice VOX is taken";
    // Compared over a fixed seven bytes, "IC" and the five status bytes, without the semicolon.
    EXPECT_EQ(std::string(g_lasticreply, 7), ic.substr(0, 7));
    // The debounce set by the panel's own VOX command holds the next differing reports off.
    g_voxstate = 0;
    // A debounce of 2 holds off one report: the first leaves g_voxstate at 0 and the second is
    // taken.
    g_voxdebounce = 2;
    Feed(ic);
    EXPECT_EQ(g_voxstate, 0);
    Feed(ic);
    EXPECT_EQ(g_voxstate, 1);
}

// The status with no extra bits set reads as 1 for the sub antenna, against the 0 in
// g_k3subauxsent. Four such reports only raise chcount[1]; the fifth makes the program adopt the
// radio's setting in both variables.
TEST(KeyerReply, K3DualSubAntennaIsCorrectedFourTimesThenBelieved) {
    Radio{110}.Select();
    g_dual = 0;
    g_k3subauxsent = 0;
    // The count outlives a test, and a leftover would bring the change of mind forward.
    chcount[1] = 0;
    const std::string ic =
        std::string("IC") + char(0x80) + char(0x80) + char(0x80) + char(0x80) + char(0x80) + ";";
    for (int i = 0; i < 4; ++i) {
        Feed(ic);
        EXPECT_EQ(g_k3subauxsent, 0) << i;
    }
    EXPECT_EQ(chcount[1], 4);
    Feed(ic);
    EXPECT_EQ(g_k3subauxsent, 1);
    EXPECT_EQ(g_k3subaux, 1);
}

TEST(KeyerReply, IdentificationIsNoted) {
    kTs590.Select();
    g_idreceived = 0;
    // Set so that the end of tuning, caused by the identification, can be seen.
    g_tuning = 1;
    Feed("ID021;");
    EXPECT_EQ(g_idreceived, 1);
    EXPECT_EQ(g_tuning, 0);
}

}  // namespace

namespace {

// Returns the whole stream from its start. The rewind is also what C requires between writing and
// reading the same stream, and the position ends at the end of the file, so later lines are still
// appended.
std::string FileText(std::FILE* f) {
    std::rewind(f);
    std::string out;
    // An int, since a char could not tell EOF from a byte of 0xFF.
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    return out;
}

// g_savemem is the channel being asked for, and 0 means no transfer. Each accepted reply writes a
// line under that number and moves it on by one; once it passes g_memory_transfer_last, the state
// becomes 9 instead of 1.
TEST(MemoryReply, ChannelLinesGoToTheTransferFile) {
    kFt950.Select();
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    g_memory_transfer_file = f;
    g_memory_transfer_last = 6;
    g_savemem = 5;
    g_memnoreply = 1;
    g_memory_transfer_state = kMemAwaitYaesu;  // a channel was asked for
    Feed("MR00507074000+0000002000000;");
    EXPECT_EQ(g_savemem, 6);
    EXPECT_EQ(g_memnoreply, 0);
    EXPECT_EQ(g_memory_transfer_state, 1) << "the next channel is read";
    // The radio answers for another channel number: the line is written under the one asked for.
    g_memory_transfer_state = kMemAwaitYaesu;
    // The reply names channel 011 while 006 was asked for, so the line must begin with 006. As 6
    // is the last channel, g_savemem becomes 7 and the read ends.
    Feed("MR01114074000+0000003000000;");
    EXPECT_EQ(g_savemem, 7);
    EXPECT_EQ(g_memory_transfer_state, 9) << "past the last channel the read ends";
    EXPECT_EQ(FileText(f), "Memory 005, 7.074000,USB,3000,,\nMemory 006,14.074000,CW,3000,,\n");
    g_savemem = 0;
    Feed("MR00507074000+0000002000000;");
    // The two lines written before are 32 and 31 characters with their line ends, together 63.
    EXPECT_EQ(FileText(f).size(), 63u) << "nothing is written outside a transfer";
    // Cleared before the file is closed, so that no later reply can write through a closed stream.
    g_memory_transfer_file = nullptr;
    std::fclose(f);
}

// Every mode character of a channel line, as the memory file names it.
TEST(MemoryReply, EachModeCharacterOfAChannel) {
    kFt950.Select();
    const struct {
        char code;
        const char* text;
    } cases[] = {{'1', "LSB"},  {'2', "USB"},  {'3', "CW"}, {'7', "CW"}, {'4', "FM"},
                 {'6', "RTTY"}, {'C', "RTTY"}, {'5', "AM"}, {'9', "AM"}};
    for (const auto& c : cases) {
        // A new file for each character, so the text compared is exactly one line.
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        g_memory_transfer_file = f;
        g_memory_transfer_last = 99;
        // Set again each round because the reply before it moved the channel on; the next line
        // would otherwise be numbered 006.
        g_savemem = 5;
        g_memory_transfer_state = kMemAwaitYaesu;
        std::string reply = "MR00507074000+0000002000000;";
        // The mode character sits at index 20: "MR", three channel digits, eight frequency digits,
        // the sign, four offset digits and two more characters come before it.
        reply[20] = c.code;
        Feed(reply);
        EXPECT_EQ(FileText(f), std::string("Memory 005, 7.074000,") + c.text + ",3000,,\n") << c.code;
        g_memory_transfer_file = nullptr;
        std::fclose(f);
    }
}

TEST(MemoryReply, NineDigitRadiosAndTheirModes) {
    kFt991.Select();
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    g_memory_transfer_file = f;
    g_memory_transfer_last = 99;
    g_savemem = 1;
    g_memory_transfer_state = kMemAwaitYaesu;
    // With nine frequency digits, 050125000 is 50.125000 and everything behind it moves by one, so
    // the mode C is at index 21 rather than 20.
    Feed("MR001050125000+000000C00000;");
    EXPECT_EQ(FileText(f), "Memory 001,50.125000,RTTY,3000,,\n");
    g_memory_transfer_file = nullptr;
    std::fclose(f);
}

}  // namespace

namespace {

// The shape of the reply depends on the model: the TS-2000 sends a lone state digit, the TS-590
// the number of the playing memory or 0, and the TS-990 the memory followed by its state. PB120
// therefore reports the end of memory 2 and must not end the playback of memory 3.
TEST(VoiceMessageReply, TheEndOfAPlaybackTurnsTheVoxBackOff) {
    struct Case {
        const char* name;
        Radio radio;
        int memory;
        const char* reply;
        bool ended;
    } cases[] = {
        {"Ts590MemoryTwoEnded", kTs590, 2, "PB00;", true},
        {"Ts590MemoryTwoPlaying", kTs590, 2, "PB02;", false},
        {"Ts990ThisMemoryEnded", kTs990, 3, "PB130;", true},
        {"Ts990AnotherMemory", kTs990, 3, "PB120;", false},
        {"Ts2000Ended", kTs2000, 1, "PB0;", true},
        {"Ts2000Playing", kTs2000, 1, "PB1;", false},
    };
    for (const auto& c : cases) {
        c.radio.Select();
        g_voice_memory = c.memory;
        // The VOX was off before the playback and is on during it, so an end that is recognised
        // has to switch it off.
        g_voicevoxbefore = 0;
        g_voxstate = 1;
        Feed(c.reply);
        EXPECT_EQ(g_voxstate, c.ended ? 0 : 1) << c.name;
    }
    // A VOX that was on before the playback stays on.
    kTs2000.Select();
    g_voicevoxbefore = 1;
    g_voxstate = 1;
    Feed("PB0;");
    EXPECT_EQ(g_voxstate, 1);
}

TEST(VoiceMessageReply, K3PlaybackEndsWhenItsStatusBitClears) {
    kK3.Select();
    g_mode = MODE_USB;
    g_voxdebounce = 5;  // the VOX part of the status is not looked at here
    g_k3playcount = 5;
    g_k3playmonitor = 0;
    // Bit 0x04 of the first status byte says that the radio is playing; the idle report differs in
    // that bit alone.
    const std::string playing =
        std::string("IC") + char(0x84) + char(0x80) + char(0x80) + char(0x80) + char(0x80) + ";";
    const std::string idle =
        std::string("IC") + char(0x80) + char(0x80) + char(0x80) + char(0x80) + char(0x80) + ";";
    // Four reports bring the count from 5 to 1; the other two check that it stays there, since
    // only a report with the bit clear may take it to 0.
    for (int i = 0; i < 6; ++i) Feed(playing);
    EXPECT_EQ(g_k3playcount, 1) << "counted down, never below 1 while the radio still plays";
    Feed(idle);
    EXPECT_EQ(g_k3playcount, 0);
}

}  // namespace
