// The receiver-control reply sections, fed as the radio's text through the reply splitter: antennas, AGC,
// blankers, noise reduction, squelch, preamplifier and attenuator, AF and RF gain, notch. Where a section
// answers a report by sending the program's own value, the simulated radio receives it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/receiver_sections.h"
#include "radio/reply/reply_buffers.h"
#include "shared/radio_state.h"
#include "support/serial_fixture.h"

namespace {

// Splits the text as one read and runs the sections.
void Feed(const std::string& text) {
    // The buffers are locals, so nothing passes from one Feed to the next through them. A reply
    // has to stand complete, with its ";", in the text of one call. What the sections remember
    // between reports lives in the globals.
    CatReplyBuffers out;
    char carry[512];
    // The parser is told the length of the text alone. The ten zero bytes behind it mean that a
    // section looking a few places past the end of a short reply reads zeros inside this string.
    // The copy is also needed because the parser gets a writable pointer.
    std::string padded = text + std::string(10, '\0');
    k2parse(padded.data(), static_cast<int>(text.size()), carry, 0, out);
    // The sections have run by the time Feed returns, so a check can read the globals straight
    // after it.
    ProcessCatReplies(out);
}

// Puts the family flags and holds back to a neutral state. Values such as g_ant, g_noisesetting,
// g_muted and g_dual are not touched and carry over from the case before, so a case whose result
// depends on one of them has to set it itself.
void Plain() {
    // A case then names the flags of its own family and no others: a TS-990S case sets g_k2 to 70
    // and g_kenwood70 to 2, and cannot inherit g_yaesu from a Yaesu case that ran before it.
    g_k2 = g_yaesu = g_yaesu20 = g_kenwood70 = g_k4 = g_kx = g_ftdx101 = g_ft891 = g_k3s = 0;
    // With g_tuning set, reports are ignored or answered with the program's own value, so the
    // cases for that hold switch it on themselves.
    g_tuning = 0;
    g_followradio = 0;
    // Starts as already set. The row AttenuatorSetsInit clears it to see an attenuator report set
    // it again.
    g_75init = 1;
    chcount[3] = 0;
}

// One row of a table: a start state, one reply and the state expected after it. The functions work
// on the globals and capture nothing, so the rows can be built before any of them runs.
struct Case {
    const char* name;
    std::function<void()> before;  // family and program state
    const char* reply;
    // Returns one verdict for all its conditions. A failure therefore prints the row's name but
    // not which condition failed or what the value was.
    std::function<bool()> check;
};

// Runs the rows in order on the same globals. A failed row does not stop the table, because
// EXPECT_TRUE records the failure and goes on. The count is passed separately since the array
// arrives as a bare pointer.
void RunTable(const Case* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        Plain();
        // Has to follow Plain, which would otherwise wipe the family flags and the g_tuning that
        // the row sets here.
        cases[i].before();
        Feed(cases[i].reply);
        EXPECT_TRUE(cases[i].check()) << cases[i].name;
    }
}

// The low byte of g_ant is the main antenna's digit and the next byte the sub receiver's. In both,
// 0x80 marks the receive antenna. "AN0031;" on a TS-990S turns 0x3231 into 0x32B3: '3' is 0x33,
// the flag makes it 0xB3, and the sub byte 0x32 stays. The TS-590S differs: antenna 2 with its
// receive antenna is stored as '4', without the flag.
TEST(ReceiverReply, Antennas) {
    // On a K4 the number and the receive flag come in separate reports, so each must leave the
    // other alone. "AN2;" takes 0xB1 to 0xB2 and keeps the flag; "AR4;" sets the flag on 0x32, and
    // "AR2;" or "AR7;" clears it. The K4's sub receiver has g_subant of its own, where "AR$6;"
    // also changes the number and an unknown code changes nothing.
    const Case cases[] = {
        {"Ts590ReceiveAntenna", [] { g_k2 = 70, g_kenwood70 = 1, g_ant = '1'; }, "AN21;",
         [] { return g_ant == '4'; }},
        {"Ts590NoReceiveAntenna", [] { g_k2 = 70, g_kenwood70 = 1, g_ant = '1'; }, "AN20;",
         [] { return g_ant == '2'; }},
        {"Ts990MainThreeWithReceive", [] { g_k2 = 70, g_kenwood70 = 2, g_ant = 0x3200 | '1'; }, "AN0031;",
         [] { return g_ant == (0x3200 | ('3' + 0x80)) && g_ts990_ant == '3' && g_ts990_rxant == '1'; }},
        {"Ts990Sub", [] { g_k2 = 70, g_kenwood70 = 2, g_ant = '1'; }, "AN0121;",
         [] { return g_ant == ((('2' | 0x80) << 8) | '1') && g_ts990_subant == '2'; }},
        {"Ts890", [] { g_k2 = 70, g_kenwood70 = 3, g_ant = '1'; }, "AN21;",
         [] { return g_ant == ('2' | 0x80); }},
        {"K4KeepsReceiveFlag", [] { g_k2 = 110, g_k4 = 1, g_ant = '1' | 0x80; }, "AN2;",
         [] { return g_ant == ('2' | 0x80); }},
        {"Ft2000Main", [] { g_k2 = 80, g_yaesu = 30, g_ant = '1', g_yrxant = 0; }, "AN031;",
         [] { return (g_ant & 0xff) == ('3' | 0x80) && g_yrxant == 1; }},
        {"Ft5000Sub", [] { g_k2 = 80, g_yaesu = 50, g_ant = '1'; }, "AN121;",
         [] { return g_ant == ((('2' | 0x80) << 8) | '1') && g_yrx2ant == 1; }},
        {"Ft450Unchanged", [] { g_k2 = 80, g_yaesu = 10, g_ant = '2'; }, "AN01;",
         [] { return g_ant == '2'; }},
        {"K4ReceiveOn", [] { g_k2 = 110, g_k4 = 1, g_ant = '2'; }, "AR4;",
         [] { return g_ant == ('2' | 0x80); }},
        {"K4ReceiveOff", [] { g_k2 = 110, g_k4 = 1, g_ant = '2' | 0x80; }, "AR2;",
         [] { return g_ant == '2'; }},
        {"K4ReceiveOther", [] { g_k2 = 110, g_k4 = 1, g_ant = '2' | 0x80; }, "AR7;",
         [] { return g_ant == '2'; }},
        {"K4SubAntenna", [] { g_k2 = 110, g_k4 = 1, g_subant = '1' | 0x80; }, "AR$6;",
         [] { return g_subant == '2'; }},
        {"K4SubReceive", [] { g_k2 = 110, g_k4 = 1, g_subant = '3'; }, "AR$4;",
         [] { return g_subant == ('3' | 0x80); }},
        {"K4SubUnknown", [] { g_k2 = 110, g_k4 = 1, g_subant = '3'; }, "AR$9;",
         [] { return g_subant == '3'; }},
    };
    // The count comes from the array itself, so a new row needs no other change.
    RunTable(cases, std::size(cases));
}

// Stands outside the tables because it needs two replies in a row on the same state, with no setup
// in between.
TEST(ReceiverReply, OnlyTheFirstK3AntennaReportIsTaken) {
    Plain();
    g_k2 = 100;
    g_ant = '1';
    g_anfirst = 1;  // as at start
    Feed("AN2;");
    EXPECT_EQ(g_ant, '2');
    // Names a different antenna from the first report. Had it been taken, g_ant would have gone
    // back to '1'.
    Feed("AN1;");
    EXPECT_EQ(g_ant, '2');
}

// The same number means different things by family. "GT002;" gives '1' on PowerSDR and '3' on a
// K3, and leaves a TS-480 as it was. A TS-2000 is read by ranges: up to 6 is '1', 7 to 14 is '2'
// and from 15 it is '3'. On a K2 or K3 a further digit 0 overrides the code: "GT002;" is '3', but
// "GT0020;" is '2', which stands for off there and for medium on the Kenwood and Yaesu radios.
TEST(ReceiverReply, Agc) {
    // Rows that expect a change start from another mode, so a report that was dropped cannot pass.
    // Rows for unknown codes expect the start mode to survive.
    const Case cases[] = {
        {"PowerSdrCodeZeroIsFixed", [] { g_k2 = 75, g_agcmode = '1'; }, "GT000;",
         [] { return g_agcmode == '6'; }},
        {"PowerSdrCodeFourIsFast", [] { g_k2 = 75, g_agcmode = '1'; }, "GT004;",
         [] { return g_agcmode == '3'; }},
        {"PowerSdrUnknownCode", [] { g_k2 = 75, g_agcmode = '1'; }, "GT009;",
         [] { return g_agcmode == '1'; }},
        {"Ts870Slow", [] { g_k2 = 50, g_agcmode = '3'; }, "GT050;", [] { return g_agcmode == '1'; }},
        {"Ts870Medium", [] { g_k2 = 50, g_agcmode = '3'; }, "GT090;", [] { return g_agcmode == '2'; }},
        {"Ts2000Medium", [] { g_k2 = 90, g_agcmode = '1'; }, "GT010;", [] { return g_agcmode == '2'; }},
        {"Ts2000Fast", [] { g_k2 = 90, g_agcmode = '1'; }, "GT020;", [] { return g_agcmode == '3'; }},
        {"YaesuSlow", [] { g_k2 = 80, g_yaesu = 20, g_agcmode = '3'; }, "GT03;",
         [] { return g_agcmode == '1'; }},
        {"YaesuOff", [] { g_k2 = 80, g_yaesu = 20, g_agcmode = '3'; }, "GT00;",
         [] { return g_agcmode == '0'; }},
        {"Ts480NoMode", [] { g_k2 = 70, g_agcmode = '3'; }, "GT002;", [] { return g_agcmode == '3'; }},
        {"K3Fast", [] { g_k2 = 100, g_agcmode = '1'; }, "GT002;", [] { return g_agcmode == '3'; }},
        {"K3Slow", [] { g_k2 = 100, g_agcmode = '3'; }, "GT004;", [] { return g_agcmode == '1'; }},
        {"K3Off", [] { g_k2 = 100, g_agcmode = '3'; }, "GT0020;", [] { return g_agcmode == '2'; }},
        {"K4Zero", [] { g_k2 = 110, g_k4 = 1, g_agcmode = '3'; }, "GT0;", [] { return g_agcmode == '2'; }},
        // Both sides of every threshold, every code of the tables.
        {"Ts870Below80", [] { g_k2 = 50, g_agcmode = '3'; }, "GT079;", [] { return g_agcmode == '1'; }},
        {"Ts870At80", [] { g_k2 = 50, g_agcmode = '3'; }, "GT080;", [] { return g_agcmode == '2'; }},
        {"Ts2000At6", [] { g_k2 = 90, g_agcmode = '3'; }, "GT006;", [] { return g_agcmode == '1'; }},
        {"Ts2000At7", [] { g_k2 = 90, g_agcmode = '3'; }, "GT007;", [] { return g_agcmode == '2'; }},
        {"Ts2000At14", [] { g_k2 = 90, g_agcmode = '1'; }, "GT014;", [] { return g_agcmode == '2'; }},
        {"Ts2000At15", [] { g_k2 = 90, g_agcmode = '1'; }, "GT015;", [] { return g_agcmode == '3'; }},
        {"YaesuOneIsFast", [] { g_k2 = 80, g_yaesu = 20, g_agcmode = '1'; }, "GT01;",
         [] { return g_agcmode == '3'; }},
        {"YaesuTwoIsMedium", [] { g_k2 = 80, g_yaesu = 20, g_agcmode = '1'; }, "GT02;",
         [] { return g_agcmode == '2'; }},
        {"YaesuFourIsMedium", [] { g_k2 = 80, g_yaesu = 20, g_agcmode = '1'; }, "GT04;",
         [] { return g_agcmode == '2'; }},
        {"PowerSdrCodeOne", [] { g_k2 = 75, g_agcmode = '1'; }, "GT001;", [] { return g_agcmode == '4'; }},
        {"PowerSdrCodeTwo", [] { g_k2 = 75, g_agcmode = '3'; }, "GT002;", [] { return g_agcmode == '1'; }},
        {"PowerSdrCodeThree", [] { g_k2 = 75, g_agcmode = '1'; }, "GT003;", [] { return g_agcmode == '2'; }},
        {"PowerSdrCodeFive", [] { g_k2 = 75, g_agcmode = '1'; }, "GT005;", [] { return g_agcmode == '5'; }},
        {"K2Off", [] { g_k2 = 1, g_agcmode = '3'; }, "GT0020;", [] { return g_agcmode == '2'; }},
        {"K2Fast", [] { g_k2 = 1, g_agcmode = '1'; }, "GT002;", [] { return g_agcmode == '3'; }},
        {"K4Slow", [] { g_k2 = 110, g_k4 = 1, g_agcmode = '3'; }, "GT1;", [] { return g_agcmode == '1'; }},
        {"K4Fast", [] { g_k2 = 110, g_k4 = 1, g_agcmode = '1'; }, "GT2;", [] { return g_agcmode == '3'; }},
        {"Ts990Main", [] { g_k2 = 70, g_kenwood70 = 2, g_agcmode = '1'; }, "GC03;",
         [] { return g_agcmode == '3'; }},
        {"Ts990MainLongIsOff", [] { g_k2 = 70, g_kenwood70 = 2, g_agcmode = '1'; }, "GC04;",
         [] { return g_agcmode == '0'; }},
        {"Ts990MainUnknown", [] { g_k2 = 70, g_kenwood70 = 2, g_agcmode = '1'; }, "GC07;",
         [] { return g_agcmode == '1'; }},
        {"Ts990Sub", [] { g_k2 = 70, g_kenwood70 = 2, g_agcmodeb = '1'; }, "GC12;",
         [] { return g_agcmodeb == '2' && g_agcbcaption == "Med B"; }},
    };
    RunTable(cases, std::size(cases));
}

// Switching a TS-990S blanker off stores 0 as its level and keeps the old one in g_nb1save or
// g_nb2save, from where switching on brings it back. On a TS-890S a level reported while the
// blanker is off goes to the saved value alone, so the report does not switch the blanker on.
TEST(ReceiverReply, BlankersAndNoiseReduction) {
    // On the K3 and K4 g_noisesetting holds several levels, one to a byte, and a report must
    // change its own bytes only. On a K4 "NB051;" makes 0x0300 into 0x0305. On a K3 "NL0502;"
    // fills the two low bytes, 05 lowest and 02 above it, so 0x04030000 becomes 0x04030205;
    // "NL$0304;" fills the two high bytes for the sub receiver in the same way.
    const Case cases[] = {
        {"Ts990Nb1OffKeepsLevel", [] { g_k2 = 70, g_kenwood70 = 2, g_noisesetting = 5; }, "NB100;",
         [] { return g_noisesetting == 0 && g_nb1save == 5; }},
        {"Ts990Nb1OnRestores", [] { g_k2 = 70, g_kenwood70 = 2, g_noisesetting = 0, g_nb1save = 6; },
         "NB101;", [] { return g_noisesetting == 6; }},
        {"Ts990Nb2Off", [] { g_k2 = 70, g_kenwood70 = 2, g_wnblevel = 4; }, "NB200;",
         [] { return g_wnblevel == 0 && g_nb2save == 4; }},
        // The level the radio reported before NB2 went off comes back when it goes on again.
        {"Ts990Nb2OnRestores",
         [] {
             g_k2 = 70, g_kenwood70 = 2;
             // The radio's 32 is level 10 in the program, which is the number the check expects at
             // the end. Feeding the report, instead of setting g_nb2save by hand, tests that the
             // level section and the switch section share the saved value.
             Feed("NL20032;");
             // Without this step the level would still be 10 from the report above, and the check
             // would show nothing about restoring it.
             Feed("NB200;");
         },
         "NB201;", [] { return g_wnblevel == 10; }},
        {"K2LevelOneSwitchOn", [] { g_k2 = 1, g_k2nbskip = 0; }, "NB10;",
         [] { return g_noisesetting == 2 && g_k2nb == 1 && g_k2nbhold == 1; }},
        {"K2LevelTwo", [] { g_k2 = 1, g_k2nbskip = 0; }, "NB21;",
         [] { return g_noisesetting == 3 && g_k2nb == 2 && g_k2nbhold == 0; }},
        {"K2EchoIgnored", [] { g_k2 = 1, g_k2nbskip = 2, g_noisesetting = 0; }, "NB21;",
         [] { return g_noisesetting == 0 && g_k2nbskip == 1; }},
        {"K4Blanker", [] { g_k2 = 110, g_k4 = 1, g_noisesetting = 0x0300; }, "NB051;",
         [] { return g_noisesetting == 0x0305; }},
        {"K4BlankerOff", [] { g_k2 = 110, g_k4 = 1, g_noisesetting = 0x0305; }, "NB050;",
         [] { return g_noisesetting == 0x0300; }},
        {"K3BlankerSkipped", [] { g_k2 = 100, g_noisesetting = 7; }, "NB0;",
         [] { return g_noisesetting == 7; }},
        {"Ts590WideBlanker", [] { g_k2 = 70, g_kenwood70 = 1, g_noisesetting = 0; }, "NB2;",
         [] { return g_noisesetting == 7; }},
        {"OtherTakesLastLevel", [] { g_k2 = 40, g_nblast = 4, g_noisesetting = 0; }, "NB1;",
         [] { return g_noisesetting == 4; }},
        {"OtherOff", [] { g_k2 = 40, g_noisesetting = 4; }, "NB0;", [] { return g_noisesetting == 0; }},
        {"Ts590Level", [] { g_k2 = 70, g_kenwood70 = 1, g_noisesetting = 0; }, "NL005;",
         [] { return g_noisesetting == 5; }},
        {"Ts990Level", [] { g_k2 = 70, g_kenwood70 = 2, g_noisesetting = 1; }, "NL10016;",
         [] { return g_noisesetting == 5 && g_nb1save == 5; }},
        {"Ts990Level2", [] { g_k2 = 70, g_kenwood70 = 2, g_wnblevel = 1; }, "NL20032;",
         [] { return g_wnblevel == 10 && g_nb2save == 10; }},
        {"Ts890LevelWhileOn", [] { g_k2 = 70, g_kenwood70 = 3, g_noisesetting = 2; }, "NL1007;",
         [] { return g_noisesetting == 7 && g_nb1save == 7; }},
        {"Ts890LevelWhileOff", [] { g_k2 = 70, g_kenwood70 = 3, g_noisesetting = 0; }, "NL1007;",
         [] { return g_noisesetting == 0 && g_nb1save == 7; }},
        {"Ts870Level", [] { g_k2 = 50, g_noisesetting = 0; }, "NL096;", [] { return g_noisesetting == 3; }},
        {"Ts870SmallLevelIsOne", [] { g_k2 = 50, g_noisesetting = 0; }, "NL010;",
         [] { return g_noisesetting == 1; }},
        {"Ft991Level", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_noisesetting = 0; }, "NL0005;",
         [] { return g_noisesetting == 50; }},
        {"K3Levels", [] { g_k2 = 100, g_noisesetting = 0x04030000; }, "NL0502;",
         [] { return g_noisesetting == 0x04030205; }},
        {"K3LevelsWhileTuning", [] { g_k2 = 100, g_noisesetting = 1, g_tuning = 1; }, "NL0502;",
         [] { return g_noisesetting == 1; }},
        {"K3SubLevels", [] { g_k2 = 110, g_noisesetting = 0x0205; }, "NL$0304;",
         [] { return g_noisesetting == 0x04030205; }},
        {"Ts590Nr", [] { g_k2 = 70, g_kenwood70 = 1, g_noise = 0; }, "NR2;", [] { return g_noise == 2; }},
        {"YaesuNr", [] { g_k2 = 80, g_yaesu = 20, g_noise = 0; }, "NR01;", [] { return g_noise == 1; }},
        {"Ts990Nr", [] { g_k2 = 70, g_kenwood70 = 2, g_noise = 0; }, "NR02;", [] { return g_noise == 2; }},
        {"K4NrLevel", [] { g_k2 = 110, g_k4 = 1, g_noisesetting = 0x05; }, "NR031;",
         [] { return g_noisesetting == 0x0305; }},
        {"PowerSdrNrIgnored", [] { g_k2 = 75, g_noise = 0; }, "NR1;", [] { return g_noise == 0; }},
        {"NrGarbage", [] { g_k2 = 70, g_kenwood70 = 1, g_noise = 1; }, "NRx;", [] { return g_noise == 1; }},
    };
    RunTable(cases, std::size(cases));
}

// The radios' scales are brought to the program's own. Squelch ends at 15, whether the radio's
// full value is 255 or, on a K3, 29. AF gain is a quarter of the report, so 120 gives 30, while a
// KX3 has a scale of its own where 20 gives 31. A muted program keeps its volume whatever the
// radio reports.
TEST(ReceiverReply, SquelchNotchAndGains) {
    // Kenwood RF gain is halved and counted down from 127, and a difference below four steps is
    // ignored. With g_rfgain at 127, "RG007;" would give 124, three steps away, and is dropped;
    // "RG009;" gives 123 and is taken. "NA" depends on the radio and mode: it is the notch on a
    // K4, the filter width in FM and AM on a Kenwood, and is ignored there in SSB.
    const Case cases[] = {
        {"Ts590SquelchOpen", [] { g_k2 = 70, g_kenwood70 = 1; }, "SQ0255;", [] { return g_squelch == 15; }},
        {"Ts570Squelch", [] { g_k2 = 40; }, "SQ128;", [] { return g_squelch == 7; }},
        {"K3Squelch", [] { g_k2 = 100; }, "SQ029;", [] { return g_squelch == 15; }},
        {"K3SquelchHalf", [] { g_k2 = 100; }, "SQ014;", [] { return g_squelch == 7; }},
        {"YaesuBeatCancel", [] { g_k2 = 80, g_yaesu = 20, g_notch = 0; }, "BC01;",
         [] { return g_notch == 1; }},
        {"Ts590BeatCancel", [] { g_k2 = 70, g_kenwood70 = 1, g_notch = 0; }, "BC2;",
         [] { return g_notch == 2; }},
        {"K4Notch", [] { g_k2 = 110, g_k4 = 1, g_notch = 0; }, "NA1;", [] { return g_notch == 1; }},
        {"FmNarrow", [] { g_k2 = 70, g_mode = MODE_FM, g_rxfilter = 2; }, "NA00;",
         [] { return g_rxfilter == 1; }},
        {"AmWide", [] { g_k2 = 70, g_mode = MODE_AM, g_rxfilter = 2; }, "NA01;",
         [] { return g_rxfilter == 3; }},
        {"SsbNarrowIgnored", [] { g_k2 = 70, g_mode = MODE_USB, g_rxfilter = 5; }, "NA01;",
         [] { return g_rxfilter == 5; }},
        {"Ts990ManualNotch", [] { g_k2 = 70, g_kenwood70 = 2; }, "BP0123;", [] { return g_bpfreq == 123; }},
        {"Ts990NotchState", [] { g_k2 = 70, g_kenwood70 = 2, g_ntstate = 0; }, "NT02;",
         [] { return g_ntstate == 2; }},
        {"Ts990NotchAboveLimit", [] { g_k2 = 70, g_kenwood70 = 2, g_ntstate = 1; }, "NT05;",
         [] { return g_ntstate == 0; }},
        {"K3Notch", [] { g_k2 = 100, g_notch = 0; }, "NT1;", [] { return g_notch == 1; }},
        {"AttenuatorOn", [] { g_k2 = 20, g_attn = 0; }, "MX1;", [] { return g_attn == 1; }},
        {"AttenuatorOff", [] { g_k2 = 20, g_attn = 1; }, "MX0;", [] { return g_attn == 0; }},
        {"RfGainThreeStepsIgnored", [] { g_k2 = 70, g_kenwood70 = 1, g_rfgain = 127; }, "RG007;",
         [] { return g_rfgain == 127; }},
        {"RfGainFourStepsTaken", [] { g_k2 = 70, g_kenwood70 = 1, g_rfgain = 127; }, "RG009;",
         [] { return g_rfgain == 123; }},
        {"RfGainWhileTuning", [] { g_k2 = 70, g_kenwood70 = 1, g_rfgain = 127, g_tuning = 1; }, "RG255;",
         [] { return g_rfgain == 127; }},
        {"Ft891RfGain", [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3, g_ft891 = 1, g_rfgain = 127; },
         "RG0015;", [] { return g_rfgain == 64; }},
        {"K4RfGain", [] { g_k2 = 110, g_k4 = 1, g_rfgain = 0; }, "RG-30;", [] { return g_rfgain == 63; }},
        {"K4SubRfGain", [] { g_k2 = 110, g_k4 = 1, g_rfgainb = 0; }, "RG$-30;", [] { return g_rfgainb == 63; }},
        {"Kx3RfGain", [] { g_k2 = 100, g_kx = 1, g_rfgain = 0; }, "RG190;", [] { return g_rfgain == 127; }},
        {"AfGain", [] { g_k2 = 100, g_volume = 0, g_muted = 0; }, "AG120;", [] { return g_volume == 30; }},
        {"AfGainMuted", [] { g_k2 = 100, g_volume = 0, g_muted = 1; }, "AG120;",
         [] { return g_volume == 0; }},
        {"AfGainKenwood", [] { g_k2 = 70, g_volume = 0, g_muted = 0; }, "AG0120;",
         [] { return g_volume == 30; }},
        {"AfGainKx3", [] { g_k2 = 100, g_kx = 1, g_volume = 0, g_muted = 0; }, "AG020;",
         [] { return g_volume == 31; }},
        {"AfGainWhileTuning", [] { g_k2 = 100, g_volume = 3, g_muted = 0, g_tuning = 1; }, "AG120;",
         [] { return g_volume == 3; }},
    };
    RunTable(cases, std::size(cases));
    // Plain does not reset the mute. Clearing it here keeps a muted row from silencing volume
    // reports in later tests, whichever row comes last.
    g_muted = 0;
}

// The sections that answer a report with the program's own value, seen from the radio's side.
class ReceiverReplyWire : public SerialRadioTest {
  protected:
    // Gives what the program has sent since the last call, so a test has to take one answer before
    // it can check the next. In the K2 test below a call after "AN1;" was taken returns an empty
    // string.
    std::string Sent() {
        Drain();
        return Wire();
    }
};

// A K2 reads zero on its S-meter while it transmits: the program asks for the present antenna, which a
// receiving K2 answers (S1 is shown) and a transmitting one refuses with "?;" (transmission is taken).
TEST_F(ReceiverReplyWire, K2SilentSMeterIsProbedWithItsAntenna) {
    Plain();
    g_k2 = 1;
    g_ant = '1';
    // S units are stored times 256, so this is S9, or 2304. It is far from both the reported zero
    // and the S1 that the probe's answer should show, so either one would be noticed.
    g_smeter = 9 * 256;
    g_smetercomp = 0;
    Feed("SM0000;");
    EXPECT_EQ(Sent(), "AN1;");
    EXPECT_EQ(g_smeter, 9 * 256) << "nothing is shown before the answer";
    // The same text is an ordinary antenna report. It counts as a sign of reception because the
    // probe is still waiting for it, and it ends that probe.
    Feed("AN1;");
    EXPECT_EQ(g_smeter, 256) << "the antenna answer reads as S1";
    EXPECT_EQ(Sent(), "");
    g_ant = '2';
    // Starts from 0 so that the 1 expected below can come from the refusal alone.
    g_txsinceid = 0;
    Feed("SM0000;");
    EXPECT_EQ(Sent(), "AN2;");
    Feed("?;");
    EXPECT_EQ(g_txsinceid, 1) << "the refusal means the K2 transmits";
    // The first refusal has used up the probe. With the value back at 0, a second "?;" shows
    // whether a refusal that answers nothing still counts as transmission.
    g_txsinceid = 0;
    Feed("?;");
    EXPECT_EQ(g_txsinceid, 0) << "a refusal without a probe says nothing";
    Sent();  // whatever the start of transmission sent
    g_ant = '3';
    Feed("SM0000;");
    EXPECT_EQ(Sent(), "") << "only antennas 1 and 2 are asked for";
}

TEST_F(ReceiverReplyWire, K3AttenuatorReportDuringTheHoldIsAnsweredAfterItTaken) {
    Plain();
    g_k2 = 100;
    // The preamplifier is off for two reasons: the expected answer carries it as "PA0;", and other
    // rows here show attenuator reports being passed over while it is on.
    m_PreAmpState = 0;
    g_attn = 1;
    g_tuning = 1;
    // The report disagrees with the program's attenuator, which is on. During the hold the program
    // wins: g_attn stays 1 and goes out as "RA01;", followed by the preamplifier state.
    Feed("RA00;");
    EXPECT_EQ(g_attn, 1);
    EXPECT_EQ(Sent(), "RA01;PA0;");
    // The same report is fed again with the hold over. It is now taken, and nothing may be sent
    // back, or radio and program would go on answering each other.
    g_tuning = 0;
    Feed("RA00;");
    EXPECT_EQ(g_attn, 0);
    EXPECT_EQ(Sent(), "");
}

// The TS-990S's attenuator report is the radio's own even while the program's change is held: it is taken,
// not answered with the program's attenuator.
TEST_F(ReceiverReplyWire, Ts990AttenuatorReportDuringTheHoldIsTaken) {
    Plain();
    g_k2 = 70;
    // This is what sets the case apart from the K3 test above. The other settings and the reply
    // are the same, yet here the report wins over the hold.
    g_kenwood70 = 2;
    m_PreAmpState = 0;
    g_attn = 1;
    g_tuning = 1;
    Feed("RA00;");
    EXPECT_EQ(g_attn, 0);
    EXPECT_EQ(Sent(), "");
    // Leaves no hold or TS-990S flag behind for a later test that does not begin with Plain.
    g_tuning = 0;
    g_kenwood70 = 0;
}

// The answer here is the preamplifier alone, "PA1;", where an attenuator report is answered with
// both states.
TEST_F(ReceiverReplyWire, K3PreampReportDuringTheHoldIsAnswered) {
    Plain();
    g_k2 = 100;
    m_PreAmpState = 1;
    g_tuning = 1;
    Feed("PA0;");
    EXPECT_EQ(m_PreAmpState, 1);
    EXPECT_EQ(Sent(), "PA1;");
    g_tuning = 0;
    Feed("PA0;");
    EXPECT_EQ(m_PreAmpState, 0);
}

TEST_F(ReceiverReplyWire, AgcReportWhileTuningSendsTheProgramsMode) {
    Plain();
    g_k2 = 100;
    g_agcmode = '1';
    g_tuning = 1;
    Feed("GT002;");
    EXPECT_EQ(g_agcmode, '1');
    // This is the K3 table read backwards: slow is '1' in the program and code 004 on the radio.
    // The last digit 1 says that the AGC is on, where a 0 would mean off.
    EXPECT_EQ(Sent(), "GT0041;");
    // g_tuning is still 1, so this flag alone makes the difference: when the program follows the
    // radio, the report is taken even during the hold.
    g_followradio = 1;
    Feed("GT002;");
    EXPECT_EQ(g_agcmode, '3');
}

TEST_F(ReceiverReplyWire, VolumeReportDuringTheHoldSendsTheProgramsVolume) {
    Plain();
    g_k2 = 110;
    g_volume = 20;
    g_muted = 0;
    // Volume has a hold of its own. Plain has cleared g_tuning, so the report is refused on
    // account of this flag.
    g_volumehold = 1;
    Feed("AG120;");
    EXPECT_EQ(g_volume, 20);
    // The program's 20 goes out times four, the reverse of the quarter taken when a report comes
    // in.
    EXPECT_EQ(Sent(), "AG080;");
}

// A K3 with dual receive reports its sub receiver's preamplifier: while the program is changing it, the
// program's own sub state goes out again ("PA$" then "RA$"); afterwards the report is taken.
TEST_F(ReceiverReplyWire, K3SubPreampReportDuringTheHoldIsAnsweredAfterItTaken) {
    Plain();
    g_k2 = 100;
    g_dual = 1;
    g_subpreattn = 0;
    g_tuning = 1;
    Feed("PA$1;");
    EXPECT_EQ(g_subpreattn, 0);
    // Both parts come from g_subpreattn, which holds the sub receiver's preamplifier and
    // attenuator together. At 0 both are sent as off.
    EXPECT_EQ(Sent(), "PA$0;RA$00;");
    g_tuning = 0;
    Feed("PA$1;");
    EXPECT_EQ(g_subpreattn, 1) << "the sub preamplifier is taken";
    EXPECT_EQ(Sent(), "");
    Feed("PA$0;");
    EXPECT_EQ(g_subpreattn, 0) << "and switched off again";
    // Plain does not reset dual receive, so it is switched off here for the tests that follow.
    g_dual = 0;
}

// Preamplifier and attenuator exclude each other, but the families settle it differently. On a
// TS-990S the one reported on clears the other, for each receiver separately. A TS-890S attenuator
// report clears the preamplifier. On a K3S and the plain Kenwood case an attenuator report is
// dropped while the preamplifier is on.
TEST(ReceiverReply, PreampAndAttenuator) {
    // Attenuator codes differ by radio but end as the same step: "RA061;" on a K4, "RA10;" on a
    // K3S and "RA02;" on a Yaesu all give 2, and the K3S ignores a code it does not know. In the
    // preselector row the four digits from offset 4 are 1282, and 1282 over 141 is 9 in whole
    // numbers.
    const Case cases[] = {
        {"YaesuPreamp", [] { g_k2 = 80, g_yaesu = 20, m_PreAmpState = 0; }, "PA01;",
         [] { return m_PreAmpState == 1 && g_preamp2 == 1; }},
        {"YaesuSubLeavesMain", [] { g_k2 = 80, g_yaesu = 20, m_PreAmpState = 2; }, "PA11;",
         [] { return m_PreAmpState == 2; }},
        {"Ts990PreampClearsAttn", [] { g_k2 = 70, g_kenwood70 = 2, m_PreAmpState = 0, g_attn = 2; }, "PA01;",
         [] { return m_PreAmpState == 1 && g_attn == 0; }},
        {"Ts990SubPreamp", [] { g_k2 = 70, g_kenwood70 = 2, g_preampb = 0, g_attnb = 1; }, "PA11;",
         [] { return g_preampb == 1 && g_attnb == 0; }},
        {"Ts990SubAttn", [] { g_k2 = 70, g_kenwood70 = 2, g_preampb = 1, g_attnb = 0; }, "RA12;",
         [] { return g_attnb == 2 && g_preampb == 0; }},
        {"KenwoodPreampTwo", [] { g_k2 = 70, g_kenwood70 = 1, m_PreAmpState = 0; }, "PA2;",
         [] { return m_PreAmpState == 2; }},
        {"K4Attenuator", [] { g_k2 = 110, g_k4 = 1, g_attn = 0; }, "RA061;", [] { return g_attn == 2; }},
        {"K4AttenuatorOff", [] { g_k2 = 110, g_k4 = 1, g_attn = 2; }, "RA060;", [] { return g_attn == 0; }},
        {"K3sAttenuator", [] { g_k2 = 100, g_k3s = 1, g_attn = 0, m_PreAmpState = 0; }, "RA10;",
         [] { return g_attn == 2; }},
        {"K3sBadReportIgnored", [] { g_k2 = 100, g_k3s = 1, g_attn = 1, m_PreAmpState = 0; }, "RA99;",
         [] { return g_attn == 1; }},
        {"K3sAttnKeptWithPreamp", [] { g_k2 = 100, g_k3s = 1, g_attn = 0, m_PreAmpState = 1; }, "RA10;",
         [] { return g_attn == 0; }},
        {"Ts890Attenuator", [] { g_k2 = 70, g_kenwood70 = 3, g_attn = 0, m_PreAmpState = 1; }, "RA2;",
         [] { return g_attn == 2 && m_PreAmpState == 0; }},
        {"YaesuAttenuator", [] { g_k2 = 80, g_yaesu = 20, g_attn = 0, m_PreAmpState = 0; }, "RA02;",
         [] { return g_attn == 2; }},
        {"AttenuatorKeptWithPreamp", [] { g_k2 = 70, g_attn = 0, m_PreAmpState = 1; }, "RA01;",
         [] { return g_attn == 0; }},
        {"Ftdx101Preselector", [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1, g_vctune = 0; }, "VT0212821;",
         [] { return g_vctune == 1 && g_vctunevalue == 9; }},
        {"Ftdx101PreselectorAbsent", [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1, g_vctune = 0; },
         "VT0112800;", [] { return g_vctune == 0; }},
        {"AttenuatorSetsInit", [] { g_k2 = 70, g_attn = 0, m_PreAmpState = 0, g_75init = 0; }, "RA01;",
         [] { return g_attn == 1 && g_75init == 1; }},
    };
    RunTable(cases, std::size(cases));
}

}  // namespace
