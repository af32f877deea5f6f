// The filter, pass-band, tuner and transmit-status replies, fed as the radio's text through the reply
// splitter; replies that answer the radio go out through the real serial writer to the simulated radio.
#include <gtest/gtest.h>

#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"
#include "support/serial_fixture.h"

namespace {

using namespace modellist;

// Sixteen replies map onto thirteen rows, so several pairs share one. A second number of 002 or
// 003 decides the row by itself in the pairs tried: 005002 and 007002 both give row 1, 000003 and
// 009003 both give row 2. From 005 up the first number counts too, as 002005 gives row 3 but
// 007005 row 4.
TEST(FilterPairReply, Ts950PairsSelectTheirFilter) {
    struct Case {
        const char* reply;
        int index;
    } cases[] = {{"FL002005;", 3},
                 {"FL007005;", 4},
                 {"FL005007;", 5},
                 {"FL007007;", 6},
                 {"FL005002;", 1},
                 {"FL000003;", 2},
                 {"FL010010;", 13},
                 {"FL010007;", 11},
                 // Every row of the pair table: second below, above and equal to the first.
                 {"FL008005;", 7},
                 {"FL009005;", 8},
                 {"FL005009;", 9},
                 {"FL005010;", 12},
                 {"FL005005;", 3},
                 {"FL009009;", 10},
                 {"FL007002;", 1},
                 {"FL009003;", 2}};
    Radio(kTs950);
    for (const auto& c : cases) {
        // 99 is no row in the table, so a reply that is dropped cannot pass on the row the
        // previous case left behind.
        g_rxfilter = 99;
        Feed(c.reply);
        EXPECT_EQ(g_rxfilter, c.index) << c.reply;
        EXPECT_EQ(g_radiofilter, c.index) << c.reply;
    }
    g_rxfilter = 99;
    Feed("FL003008;");
    EXPECT_EQ(g_rxfilter, 99) << "a pair outside the table changes nothing";
    // FL007007 selected row 6 in the table above, so only the tuning flag can be what keeps the
    // filter at 99 here.
    g_tuning = 1;
    Feed("FL007007;");
    EXPECT_EQ(g_rxfilter, 99) << "nothing while the program tunes";
}

// The meaning of the FW number depends on model and mode. With mode '1' it is a code, and the two
// models read it the opposite way round: FW0000 is row 2 on the TS-590 but row 4 on the TS-570D,
// and FW0001 the reverse. In CW it is a width in hertz, so FW0500 lands on row 8.
TEST(WidthReply, KenwoodWidthsAndCodes) {
    struct Case {
        int k2;
        char mode;
        const char* reply;
        int index;
    } cases[] = {
        {70, '1', "FW0000;", 2}, {70, '1', "FW0001;", 4}, {40, '1', "FW0000;", 4},
        {40, '1', "FW0001;", 2}, {70, '1', "FW0002;", 5}, {70, '0', "FW0000;", 1},
        {70, '3', "FW0500;", 8}, {70, '3', "FW2000;", 3}, {70, '3', "FW0010;", 1},
    };
    for (const auto& c : cases) {
        // The k2 column only picks the model, 70 for the TS-590 and otherwise the TS-570D; the
        // test does not write it to g_k2 itself.
        Radio(c.k2 == 70 ? kTs590 : kTs570D);
        g_mode = c.mode;
        g_rxfilter = 99;
        Feed(c.reply);
        EXPECT_EQ(g_rxfilter, c.index) << c.k2 << " " << c.reply;
    }
}

TEST(WidthReply, Ts870SsbWidthIsTheLowCut) {
    Radio(kTs870S);
    g_mode = '1';
    // Row 7 is there to be left alone: the reply must move the low cut to 6 without touching the
    // filter.
    g_rxfilter = 7;
    Feed("FW0050;");
    EXPECT_EQ(g_locut, 6);
    EXPECT_EQ(g_rxfilter, 7);
    Feed("FW0077;");
    EXPECT_EQ(g_locut, 6) << "a width not in the slope table";
}

// The fixture adds the serial side, so a test can read through Wire() what the program wrote in
// answer to a reply. Each call gives only what was sent since the last one, which is why the third
// check below can expect an empty string.
class K3Width : public SerialRadioTest {};

TEST_F(K3Width, DifferingWidthIsAnsweredUntilTheCounterRunsOut) {
    Radio(kK3);
    g_rxfilter = 17;  // 2.4 kHz
    // The counter gives the program's own choice time to win over late reports. From 3, the first
    // two differing replies are answered with FW0240, 2.4 kHz in tens of hertz; the third brings
    // the counter to 0, sends nothing and is taken as 1.8 kHz.
    chcount[3] = 3;
    Feed("FW0180;");
    EXPECT_EQ(Wire(), "FW0240;") << "the program's width is sent back";
    EXPECT_EQ(g_rxfilter, 17);
    Feed("FW0180;");
    EXPECT_EQ(Wire(), "FW0240;");
    Feed("FW0180;");
    EXPECT_EQ(Wire(), "");
    EXPECT_EQ(g_rxfilter, FindFilterByName("1.8 kHz")) << "taken once the counter reached 0";
    Feed("FW0000;");
    EXPECT_EQ(g_rxfilter, FindFilterByName("1.8 kHz")) << "a zero width names no filter";
}

TEST_F(K3Width, SubReceiverWidth) {
    Radio(kK3Dual);
    g_rxfilterb = 17;
    // With the counter already at 0 a differing width is taken at once instead of being answered,
    // so the single reply is enough. The dollar sign marks the sub receiver, whose filter is
    // g_rxfilterb.
    chcount[3] = 0;
    Feed("FW$0050;");
    EXPECT_EQ(g_rxfilterb, FindFilterByName("500 Hz"));
    // Only the model number changes, and the row goes back to 17 first, so the same reply would
    // show at once if it were still taken.
    g_k2 = 100;
    g_rxfilterb = 17;
    Feed("FW$0050;");
    EXPECT_EQ(g_rxfilterb, 17) << "only the dual-receiver K3";
}

TEST(K2WidthReply, TheFilterNumberBecomesTheMainTableRowOfItsWidth) {
    g_k2 = 1;
    SelectActiveFilterTable();
    g_mode = '3';
    Feed("FW00003;");  // filter 3: 375 Hz in CW
    // g_k2filter counts from 0 while the reply counts from 1, so filter 3 is stored as 2.
    EXPECT_EQ(g_k2filter, 2);
    EXPECT_EQ(ActiveFilterName(g_rxfilter), "375 Hz");
    g_mode = '1';
    // The first reply left this at 2, the index of the same filter 3. Clearing it means the second
    // reply is not a repeat of a filter already held, and only the mode has changed its width.
    g_k2filter = 0;
    Feed("FW00003;");  // 1650 Hz in SSB
    EXPECT_EQ(ActiveFilterName(g_rxfilter), "1.650 kHz");
    g_rxfilter = 5;
    Feed("FW00009;");
    EXPECT_EQ(g_rxfilter, 5) << "the K2 has no filter 9";
}

// The K2's filters 1 to 4 by mode family: CW and CW reverse read the CW widths, the four RTTY modes the
// RTTY widths, every other mode the SSB widths; the row shown is the first main row not wider.
TEST(K2WidthReply, EachModeFamilyReadsItsOwnWidthsForEachFilter) {
    g_k2 = 1;
    SelectActiveFilterTable();
    // The CW and SSB defaults; the RTTY widths differ from the SSB ones so a wrong table shows.
    const int cw[4] = {1200, 675, 375, 300}, ssb[4] = {2250, 1800, 1650, 1500},
              rtty[4] = {600, 450, 330, 299};
    // The three width lists are indexed by filter number less one, so element 0 belongs to filter
    // 1.
    for (int i = 0; i < 4; ++i) {
        g_k2cwfl[i] = cw[i];
        g_k2ssbfl[i] = ssb[i];
        g_k2rttyfl[i] = rtty[i];
    }
    const char* cwNames[4] = {"1.200 kHz", "675 Hz", "375 Hz", "300 Hz"};
    const char* ssbNames[4] = {"2.25 kHz", "1.80 kHz", "1.650 kHz", "1.50 kHz"};
    // 299 Hz is narrower than every row up to 34: row 34, 300 Hz.
    const char* rttyNames[4] = {"600 Hz", "450 Hz", "330 Hz", "300 Hz"};
    struct Family {
        char mode;
        const char** names;
    } families[] = {{MODE_CW, cwNames},      {MODE_CWR, cwNames},     {MODE_RTTY, rttyNames},
                    {MODE_RTTYR, rttyNames}, {MODE_RTTY2, rttyNames}, {MODE_RTTY2R, rttyNames},
                    {MODE_USB, ssbNames},    {MODE_LSB, ssbNames},    {MODE_AM, ssbNames}};
    // Nine modes by four filters. Filter 2, for example, must show 675 Hz in both CW modes, 450 Hz
    // in the four RTTY modes and 1.80 kHz in USB, LSB and AM.
    for (const Family& f : families) {
        for (int filter = 1; filter <= 4; ++filter) {
            g_mode = f.mode;
            // -1 matches no filter index, so every pass starts as a change of filter, even when
            // the next mode begins again at filter 1.
            g_k2filter = -1;
            g_rxfilter = g_radiofilter = 0;
            Feed("FW0000" + std::to_string(filter) + ";");
            EXPECT_EQ(ActiveFilterName(g_rxfilter), f.names[filter - 1])
                << "mode " << f.mode << " FL" << filter;
            EXPECT_EQ(g_radiofilter, g_rxfilter) << "mode " << f.mode << " FL" << filter;
        }
    }
}

TEST(K2WidthReply, ASecondK2SetsVfoBFromItsOwnMode) {
    g_k2 = 1;
    SelectActiveFilterTable();
    // The two modes differ on purpose: filter 2 is 675 Hz in CW but 1.80 kHz in SSB, so using VFO
    // A's mode for VFO B would give the wrong name.
    g_mode = MODE_USB;
    g_modeb = MODE_CW;
    g_rxfilter = 7;
    g_rx2type = 0;
    g_rxfilterb = 0;
    // The first argument is the filter counted from 0, so 1 means filter 2; the second argument of
    // 1 directs the result to VFO B.
    ProcessK2Bandwidth(1, 1);
    EXPECT_EQ(g_rxfilterb, 0) << "no second K2 connected";
    g_rx2type = 4;
    ProcessK2Bandwidth(1, 1);  // filter 2 in CW: 675 Hz
    EXPECT_EQ(ActiveFilterName(g_rxfilterb), "675 Hz");
    EXPECT_EQ(g_radiofilterb, g_rxfilterb);
    EXPECT_EQ(g_rxfilter, 7) << "VFO A's filter is left alone";
    // The second K2 is still connected here, so the numbered-filter setting alone must stop the
    // change.
    g_k2fourfilters = 1;
    g_rxfilterb = 0;
    ProcessK2Bandwidth(2, 1);
    EXPECT_EQ(g_rxfilterb, 0) << "numbered filters: VFO B changes nothing";
}

// In this setting the number in the reply is used directly as a row counted from 1, with no width
// looked up by mode.
TEST(K2WidthReply, WithFourNumberedFiltersTheRowIsTheFilter) {
    g_k2 = 1;
    g_k2fourfilters = 1;
    SelectActiveFilterTable();
    Feed("FW00004;");
    EXPECT_EQ(g_rxfilter, 4) << "filter 4 is row 4, as the filter command sends row n as filter n";
}

TEST(HighCutReply, Ft450AndOtherYaesu) {
    Radio(kFt450);
    g_mode = '1';
    struct Case {
        const char* reply;
        // The FT-450 has three rows here, and a code need not match one exactly: 16 and 5 both
        // fall on row 2, while 0 gives row 3 and 31 row 1.
        int index;
    } cases[] = {{"SH031;", 1}, {"SH016;", 2}, {"SH000;", 3}, {"SH005;", 2}};
    for (const auto& c : cases) {
        g_rxfilter = 0;
        Feed(c.reply);
        EXPECT_EQ(g_rxfilter, c.index) << c.reply;
    }
    Radio(kFt950);
    // On the FT-950 the row depends on mode as well as code. The filter is not reset between the
    // next replies, but each expected row differs from the one before, so a dropped reply would
    // show.
    g_mode = '3';
    g_rxfilter = 0;
    Feed("SH014;");
    EXPECT_EQ(g_rxfilter, 19);
    g_mode = '1';
    Feed("SH009;");
    EXPECT_EQ(g_rxfilter, 18);
    Feed("SH099;");
    EXPECT_EQ(g_rxfilter, FindFilterByCode(25)) << "a code above 25 is held at 25";
    g_mode = '0';
    const int before = g_rxfilter;
    // Code 20 is under the limit of 25, so the mode is the only reason for it to be ignored.
    Feed("SH020;");
    EXPECT_EQ(g_rxfilter, before) << "AM and FM name no filter";
}

// SH031 selects row 1 on an FT-450 at rest. A sweep on either VFO must block it, including a sweep
// on VFO B although the reply is about the main filter.
TEST(HighCutReply, NotTakenWhileEitherVfoSweeps) {
    Radio(kFt450);
    g_mode = '1';
    const struct {
        int a, b;
    } sweeps[] = {{1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : sweeps) {
        sweepactive = c.a;
        g_sweepb = c.b;
        g_rxfilter = 0;
        Feed("SH031;");
        EXPECT_EQ(g_rxfilter, 0) << "sweep A " << c.a << " sweep B " << c.b;
    }
    // The same reply is taken as soon as both flags are clear, which shows that the sweeps alone
    // were holding it off.
    sweepactive = g_sweepb = 0;
    Feed("SH031;");
    EXPECT_EQ(g_rxfilter, 1);
}

TEST(HighCutReply, Ft991WidthFromTheCodeTables) {
    Radio(kFt950);
    // This value moves the radio from the general Yaesu codes to the FT-991's own width table.
    // There an unknown code is dropped, whereas the FT-950 path above holds 99 at 25.
    g_yaesu20 = 3;
    g_mode = '1';
    g_rxfilter = 0;
    Feed("SH014;");  // SSB code 14: 2400 Hz
    EXPECT_EQ(g_rxfilter, FindFilterByName("2.4 kHz"));
    g_rxfilter = 0;
    Feed("SH099;");
    EXPECT_EQ(g_rxfilter, 0) << "a code the table does not know";
}

// On the TS-990S the first digit after SL names the receiver and the next two carry the code:
// SL005 is the main receiver's code 5, SL103 the sub receiver's code 3. Each kind of main report
// also sets its own entry in g_ts990seen, 4 for the CW width and 0 for the low cut.
TEST(LowCutReply, Ts990CwNamesAFilterOtherModesTheLowCut) {
    Radio(kTs990);
    g_mode = '3';
    g_rxfilter = 0;
    Feed("SL009;");  // code 9: row 9 ("600 Hz")
    EXPECT_EQ(g_rxfilter, 9);
    EXPECT_EQ(g_ts990seen[4], 1);
    g_mode = '1';
    Feed("SL005;");
    EXPECT_EQ(g_locut, 5);
    EXPECT_EQ(g_ts990seen[0], 1);
    g_modeb = '1';
    Feed("SL103;");
    EXPECT_EQ(g_locutb, 3);
    Radio(kTs590);
    // The TS-590 form has no receiver digit, so both digits are the code.
    Feed("SL07;");
    EXPECT_EQ(g_locut, 7);
}

TEST(LowCutReply, Ts990AmOrFmReportHasNoLowCut) {
    Radio(kTs990);
    for (char mode : {MODE_AM, MODE_FM}) {
        g_mode = mode;
        g_locut = 2;
        // The same SL005 sets the low cut to 5 in mode '1'. Starting from 2 with the flag cleared
        // shows that in AM and FM neither the value nor the flag is touched.
        g_ts990seen[0] = 0;
        Feed("SL005;");
        EXPECT_EQ(g_locut, 2) << mode;
        EXPECT_EQ(g_ts990seen[0], 0) << mode;
    }
}

TEST(ShiftReply, K4CwCentreWithinTenHertzTurnsPbtOff) {
    g_k2 = 110, g_k4 = 1;
    SelectActiveFilterTable();
    g_mode = '3';
    // The shift reply gives the passband centre in tens of hertz, compared with this pitch: 0060
    // is 600 Hz, no distance from it, while 0070 is 700 Hz and counts as shifted.
    g_bfo = 600;
    g_rxfilter = FindFilterByName("500 Hz");
    // It starts switched on, so the 0 expected next must come from the reply.
    pbtactive = 1;
    Feed("IS0060;");  // centre 600 Hz
    EXPECT_EQ(pbtactive, 0);
    Feed("IS0070;");  // 700 Hz: 100 Hz off centre
    EXPECT_EQ(pbtactive, 1);
}

TEST(ShiftReply, KenwoodShiftIsTakenWithItsSign) {
    Radio(kTs590);
    g_mode = '1';
    // Unlike the K4's absolute centre, this number is a signed offset in hertz and is stored as it
    // stands.
    Feed("IS-0300;");
    EXPECT_EQ(g_lastpbt, -300);
    EXPECT_EQ(pbtactive, 1);
    g_tuning = 1;
    Feed("IS+0100;");
    EXPECT_EQ(g_lastpbt, -300) << "not while the program tunes";
}

TEST(TransmitStatusReply, QueryBarGraphAndK4Metering) {
    g_k2 = 100;
    g_transmitting = 1;
    Feed("TQ0;");
    EXPECT_EQ(g_transmitting, 0) << "the radio reports receive";

    g_k2 = 110, g_k4 = 1;
    g_radiotx = 1;
    g_kwmetersetting = 1;
    g_swr = 0;
    // The digits are four fields of three. The SWR field is in tenths and g_swr in hundredths, so
    // 015 becomes 150. The next reply carries 019, which would be 190, but its power field is 000
    // and the old value stays.
    Feed("TM000000050015;");  // ALC, compression, power 050, SWR 1.5
    EXPECT_EQ(g_swr, 150);
    Feed("TM000000000019;");
    EXPECT_EQ(g_swr, 150) << "no power, no SWR";
    // With the radio no longer transmitting, the same meter reply clears the held peak even though
    // its power field reads 050.
    g_radiotx = 0;
    g_txpeak = 30;
    Feed("TM000000050015;");
    EXPECT_EQ(g_txpeak, 0);
}

TEST(TunerReply, K4WithoutTunerAndTheTunerState) {
    g_k2 = 110, g_k4 = 1;
    // AT0 from a K4 means no internal tuner, so 1 falls to 0; the value 4 is exempt and survives
    // the same reply.
    g_internaltuner = 1;
    Feed("AT0;");
    EXPECT_EQ(g_internaltuner, 0);
    g_internaltuner = 4;
    Feed("AT0;");
    EXPECT_EQ(g_internaltuner, 4) << "the antenna-switch tuner stays";
}

TEST(ContourReply, Ft991ContourAndPeakFilter) {
    g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3;
    // After CO0 the next digit picks the item and the last four are its value: 0 contour on or
    // off, 1 contour level, 2 peak filter on or off, 3 peak filter frequency. The level is kept in
    // tens, 0150 becoming 15, while the frequency step 0035 is kept as 35.
    Feed("CO000001;CO010150;CO020001;CO030035;");
    EXPECT_EQ(g_contour, 1);
    EXPECT_EQ(g_contourlevel, 15);
    EXPECT_EQ(g_yaesuapf, 1);
    EXPECT_EQ(g_apffreq, 35);
    g_yaesu20 = 1;
    // With this sub-model the reply is shorter and one digit covers both states: 2 means the peak
    // filter is on and the contour off.
    Feed("CO0002;");
    EXPECT_EQ(g_contour, 0);
    EXPECT_EQ(g_yaesuapf, 1);
}

TEST(SubModeReply, K3SubReceiverModeTakesItsStep) {
    g_k2 = 110;
    SelectActiveFilterTable();
    g_modeb = '1';
    g_cwstep = 10;
    Feed("MD$3;");
    EXPECT_EQ(g_modeb, '3');
    EXPECT_EQ(g_stepb, 10);
    // An unknown letter must leave the CW mode just taken.
    Feed("MD$Z;");
    EXPECT_EQ(g_modeb, '3') << "a code that means nothing";
}

// The K3's sub-receiver mode brings VFO B the AGC and step chosen for that mode family, the AGC as the
// character the rest of the program and the settings file use.
TEST(SubModeReply, EachModeFamilyBringsItsAgcAndStep) {
    g_k2 = 110;
    SelectActiveFilterTable();
    // Each family gets its own AGC and step number, so a value taken from the wrong family cannot
    // match. The AGC settings are numbers, but g_agcmodeb must receive the character, 2 becoming
    // '2'.
    g_ssbagc = 1, g_cwagc = 2, g_amagc = 3, g_fmagc = 4, g_rttyagc = 5;
    g_ssbstep = 11, g_cwstep = 12, g_amstep = 13, g_fmstep = 14, g_rttystep = 15;
    g_rttymode = 0;  // code 6 is then plain RTTY
    struct Case {
        const char* reply;
        char mode;
        char agc;
        int step;
    } cases[] = {{"MD$1;", MODE_LSB, '1', 11}, {"MD$2;", MODE_USB, '1', 11}, {"MD$3;", MODE_CW, '2', 12},
                 {"MD$7;", MODE_CWR, '2', 12}, {"MD$5;", MODE_AM, '3', 13},  {"MD$4;", MODE_FM, '4', 14},
                 {"MD$6;", MODE_RTTY, '5', 15}};
    for (const Case& c : cases) {
        // An unset mode and an AGC of '9', which no family uses, make each case prove that the
        // reply wrote both.
        g_modeb = MODE_UNSET;
        g_agcmodeb = '9';
        Feed(c.reply);
        EXPECT_EQ(g_modeb, c.mode) << c.reply;
        EXPECT_EQ(g_agcmodeb, c.agc) << c.reply;
        EXPECT_EQ(g_stepb, c.step) << c.reply;
    }
    // An AGC setting of 0 means none was chosen, so it must not be written out as the character
    // '0'.
    g_ssbagc = 0;
    g_modeb = MODE_UNSET;
    g_agcmodeb = '3';
    Feed("MD$2;");
    EXPECT_EQ(g_agcmodeb, '3') << "no AGC chosen for the mode: VFO B keeps its own";
}

// The first digit after OM picks the receiver, 0 for main and 1 for sub, and the last digit is the
// radio's mode code. That code is not always the program's own character: LSB is 1 on the radio
// but '2' in the program, while CW is 3 in both.
TEST(MainModeReply, Ts990MainAndSubMode) {
    Radio(kTs990);
    g_mode = '1';
    g_modeb = '1';
    Feed("OM03;");
    EXPECT_EQ(g_mode, '3');
    Feed("OM11;");  // code 1: LSB
    EXPECT_EQ(g_modeb, '2');
    EXPECT_EQ(g_lastmodeb, '2');
}

// These tests need a real panel, which each builds as a LivePanel and then checks after feeding
// replies. The fixture also serves the mode label and passband tests further down, not just the
// contour.
class ContourOnThePanel : public testsupport::AppTest {};

// The reported levels move the sliders and the value labels under them.
TEST_F(ContourOnThePanel, Ft991LevelsShowOnTheSliders) {
    paneltest::LivePanel live("ft991");
    CSwlPanel* p = live.panel;
    ASSERT_NE(p->m_contourValue, nullptr);
    ASSERT_NE(p->m_yaesuApValue, nullptr);
    Feed("CO010150;CO030035;");
    // The slider holds the level in tens and the label shows it in hertz again, 15 x 10 = 150.
    EXPECT_EQ(p->Slider(2701)->GetPos(), 15);
    EXPECT_EQ(p->m_contourValue->GetWindowTextString(), "150");
    EXPECT_EQ(p->Slider(2700)->GetPos(), 35);
    EXPECT_EQ(p->m_yaesuApValue->GetWindowTextString(), "100");  // 35 x 10 - 250
}

// The reported contour and audio-peak states light or darken their own panel buttons.
TEST_F(ContourOnThePanel, Ft991OnOffReportsShowOnTheirButtons) {
    const struct {
        const char* reply;
        int contour, apf;
    } cases[] = {{"CO000001;CO020001;", 1, 1}, {"CO000000;CO020001;", 0, 1}, {"CO000001;CO020000;", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // A new panel for each case keeps the button states of the previous one from carrying
        // over.
        paneltest::LivePanel live("ft991");
        CSwlPanel* p = live.panel;
        // The peak filter button must have a state to read before the replies are judged by it.
        ASSERT_NE(p->ButtonState(2703), -1);
        Feed(c.reply);
        EXPECT_EQ(p->ButtonState(2702), c.contour);
        EXPECT_EQ(p->ButtonState(2703), c.apf);
    }
}

TEST_F(ContourOnThePanel, Ft3000AndFt1200Levels) {
    struct Case {
        int sub;
        const char* apf;
    } cases[] = {{1, "-50"}, {2, "-170"}};  // APF 8: 8 x 25 - 250, 8 x 10 - 250
    for (const Case& c : cases) {
        g_yaesu20 = c.sub;
        paneltest::LivePanel live("ft991");
        // Set once before the panel is built and again after, so that the replies are read with
        // this case's sub-model whatever building the panel did to it.
        g_yaesu20 = c.sub;
        CSwlPanel* p = live.panel;
        Feed("CO010012;CO020008;");
        // These models send the contour level already in slider steps, so 0012 is position 12 and
        // not 1, and a step is worth 100 Hz on the label: 12 x 100 = 1200.
        EXPECT_EQ(p->Slider(2701)->GetPos(), 12) << c.sub;
        EXPECT_EQ(p->m_contourValue->GetWindowTextString(), "1200") << c.sub;
        EXPECT_EQ(p->Slider(2700)->GetPos(), 8) << c.sub;
        EXPECT_EQ(p->m_yaesuApValue->GetWindowTextString(), c.apf) << c.sub;
    }
}

}  // namespace

// The TS-990S's sub-receiver mode report shows on the panel's VFO B mode label.
TEST_F(ContourOnThePanel, Ts990SubModeShowsOnTheVfoBModeLabel) {
    paneltest::LivePanel live("ts990");
    CSwlPanel* p = live.panel;
    ASSERT_NE(p->m_ModeBLabel, nullptr);
    // Mode '1' is neither LSB nor CW in the program, so both labels below must come from the
    // replies.
    g_modeb = '1';
    Feed("OM11;");  // code 1: LSB
    EXPECT_EQ(g_modeb, '2');
    EXPECT_EQ(p->m_ModeBLabel->GetWindowTextString(), "LSB");
    Feed("OM13;");  // code 3: CW
    EXPECT_EQ(p->m_ModeBLabel->GetWindowTextString(), "CW");
    // The panel keeps the reported mode as VFO B's: the A/B swap brings it to VFO A.
    ASSERT_NE(p->m_ModeALabel, nullptr);
    paneltest::Click(p, 229);
    EXPECT_EQ(p->m_ModeALabel->GetWindowTextString(), "CW");
}

// A mode the radio reports shows on VFO A's mode label.
TEST_F(ContourOnThePanel, ReportedModeShowsOnTheVfoAModeLabel) {
    paneltest::LivePanel live("ts590");
    CSwlPanel* p = live.panel;
    ASSERT_NE(p->m_ModeALabel, nullptr);
    Feed("MD1;");
    EXPECT_EQ(p->m_ModeALabel->GetWindowTextString(), "LSB");
    Feed("MD3;");
    EXPECT_EQ(p->m_ModeALabel->GetWindowTextString(), "CW");
}

// The TS-990S and TS-890S report the main receiver's CW passband shift in steps of 50 and 10 Hz from -800.
TEST_F(ContourOnThePanel, Ts990AndTs890CwShiftStepsShowOnThePbt) {
    struct Case {
        int kenwood70;
        const char* reply;
        int pbt;
    } cases[] = {{2, "SH0020;", 200}, {3, "SH0100;", 200}, {3, "SH0050;", -300}};
    for (const Case& c : cases) {
        paneltest::LivePanel live("ts990");
        // Both models share the ts990 panel, so the model number is set after it is built; it
        // decides whether a step is 50 or 10 Hz.
        g_kenwood70 = c.kenwood70;
        g_mode = MODE_CW;
        pbtactive = 0;
        Feed(c.reply);
        EXPECT_EQ(pbtactive, 1) << c.reply;
        EXPECT_EQ(live.panel->Pbt(), c.pbt) << c.kenwood70 << " " << c.reply;
    }
}
