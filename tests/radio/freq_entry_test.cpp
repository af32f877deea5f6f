// Frequency entry: the band plan's mode, the rounding of handed-over frequencies, and whose mode wins.
#include "radio/reply/freq_entry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/data_files.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "memories/memories.h"
#include "memories/sweep.h"
#include "panel/panel_globals.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/main_window_fixture.h"
#include "reply_feed.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

constexpr int kRfGainSlider = 2359;  // the panel's RF-gain slider
constexpr int kPreampButton = 126;   // the preamplifier/attenuator button

// The plan's default lines (the settings' defaults).
void DefaultLines() {
    g_160meterline = 1.84;
    g_80meterline = 3.6;
    g_40meterline = 7.125;
    g_20meterline = 14.15;
    g_15meterline = 21.2;
    g_10meterline = 28.3;
}

TEST(BandPlan, ModeByFrequency) {
    DefaultLines();
    const struct {
        double f;
        int mode;
    } cases[] = {
        {9.5, 5},  // broadcast: AM
        {1.82, 1},  {1.9, 3},   {3.55, 1},   {3.7, 3},   {7.01, 1},  {7.2, 3},   {5.357, 2},
        {10.12, 1}, {14.07, 1}, {14.2, 2},   {14.35, 5}, {18.1, 1},  {18.15, 2}, {21.1, 1},
        {21.3, 2},  {24.9, 1},  {24.95, 2},  {28.1, 1},  {28.5, 2},  {29.6, 4},  {50.05, 1},
        {50.2, 2},  {53.0, 4},  {144.05, 1}, {144.3, 2}, {145.5, 4}, {150.0, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(BandPlanMode(c.f), c.mode) << c.f;
}

// Both edges of every range of the plan: a range holds its low edge and stops short of its high edge.
TEST(BandPlan, EveryRangeAtBothEdges) {
    DefaultLines();
    g_rttyrangecount = g_ssbrangecount = 0;
    const struct {
        double f;
        int mode;
    } cases[] = {
        {1.7999, 5},   {1.8, 1},     {1.8399, 1},   {1.84, 3},     {1.9999, 3},   {2.0, 5},      {3.4999, 5},
        {3.5, 1},      {3.5999, 1},  {3.6, 3},      {3.9999, 3},   {4.0, 5},      {5.2999, 5},   {5.3, 2},
        {5.4099, 2},   {5.41, 5},    {6.9999, 5},   {7.0, 1},      {7.1249, 1},   {7.125, 3},    {7.2999, 3},
        {7.3, 5},      {10.0999, 5}, {10.1, 1},     {10.1499, 1},  {10.15, 5},    {13.9999, 5},  {14.0, 1},
        {14.1499, 1},  {14.15, 2},   {14.3499, 2},  {14.35, 5},    {18.0679, 5},  {18.068, 1},   {18.1099, 1},
        {18.11, 2},    {18.1679, 2}, {18.168, 5},   {20.9999, 5},  {21.0, 1},     {21.1999, 1},  {21.2, 2},
        {21.4499, 2},  {21.45, 5},   {24.8899, 5},  {24.89, 1},    {24.9299, 1},  {24.93, 2},    {24.9899, 2},
        {24.99, 5},    {27.9999, 5}, {28.0, 1},     {28.2999, 1},  {28.3, 2},     {28.9999, 2},  {29.0, 4},
        {29.6999, 4},  {29.7, 5},    {49.9999, 5},  {50.0, 1},     {50.1069, 1},  {50.107, 2},   {51.9999, 2},
        {52.0, 4},     {53.9999, 4}, {54.0, 5},     {143.9999, 5}, {144.0, 1},    {144.0999, 1}, {144.1, 2},
        {144.4999, 2}, {144.5, 4},   {147.9999, 4}, {148.0, 5},    {148.0001, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(BandPlanMode(c.f), c.mode) << c.f;
}

TEST(BandPlan, TheRangeListsComeLast) {
    DefaultLines();
    g_rttyranges[0] = {14.08, 14.1};
    g_rttyrangecount = 1;
    g_ssbranges[0] = {7.09, 7.11};
    g_ssbranges[1] = {5.3, 5.41};
    g_ssbrangecount = 2;
    EXPECT_EQ(BandPlanMode(14.09), 6);
    EXPECT_EQ(BandPlanMode(7.1), 3) << "an SSB range below 10 MHz is lower sideband";
    EXPECT_EQ(BandPlanMode(5.35), 2) << "the 60 m channels are upper sideband";
    g_rttyrangecount = 40;  // a count beyond the list is never read past
    g_ssbrangecount = -1;
    EXPECT_EQ(BandPlanMode(9.5), 5);
}

// The ranges of "ssbrtty.dat" hold both their edges (edges a float holds exactly, as the file is read in floats).
class BandPlanFile : public testsupport::AppTest {};

TEST_F(BandPlanFile, TheFilesRangesHoldTheirUpperEdge) {
    DefaultLines();
    dir.write("ssbrtty.dat", "SSB 20,14.0,14.0625\nSSB 80,3.5,3.5625\nRTTY 40,7.0,7.0625\n");
    LoadSsbRtty();
    const struct {
        double f;
        int mode;
    } cases[] = {{14.0625, 2}, {14.0, 2}, {3.5625, 3}, {3.5, 3}, {7.0625, 6}, {14.0626, 1}, {3.5626, 1}};
    for (const auto& c : cases) EXPECT_EQ(BandPlanMode(c.f), c.mode) << c.f;
}

TEST(EntryRounding, HandedOverFrequenciesFollowTheStep) {
    EXPECT_DOUBLE_EQ(RoundToTuningStep(14.07437, 100), 14.0744);
    EXPECT_DOUBLE_EQ(RoundToTuningStep(14.07432, 100), 14.0743);
    EXPECT_DOUBLE_EQ(RoundToTuningStep(14.16, 200000), 14.2) << "steps above 100.1 kHz round to 100 kHz";
    EXPECT_DOUBLE_EQ(RoundToTuningStep(14.07437, 0), 14.07437) << "no step, no rounding";
}

TEST(EntryMode, WhoseModeWins) {
    DefaultLines();
    g_rttyrangecount = g_ssbrangecount = 0;
    int change = -1;
    g_extfreqsource = 2;
    EXPECT_EQ(ChooseEntryMode(7.04, 3, &change), 3) << "a program with a say gets its LSB unchanged";
    EXPECT_EQ(change, 1);
    g_extfreqsource = 1;
    ChooseEntryMode(7.04, 3, &change);
    EXPECT_EQ(change, 0) << "a program without a say changes no mode";
    g_extfreqsource = 0;
    g_rttymode = 1;   // first data button: USB
    g_rttymode2 = 0;  // second: LSB
    EXPECT_EQ(ChooseEntryMode(7.04, 3, &change), 7) << "LSB in the CW segment is the second data mode";
    EXPECT_EQ(ChooseEntryMode(7.04, 2, &change), 6) << "USB there is the first";
    EXPECT_EQ(ChooseEntryMode(7.2, 3, &change), 3) << "in the phone segment the sideband stays";
    EXPECT_EQ(ChooseEntryMode(7.2, 4, &change), 4);
    EXPECT_EQ(ChooseEntryMode(9.5, 0, &change), 5) << "outside the bands the plan decides";
}

// A typed frequency in another band brings that band's stored receiver settings along.
class EntryRecall : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
        g_k2 = 70;
        g_kenwood70 = 1;
        g_yaesu = g_k4 = g_slicemode = g_kachina = 0;
        g_dual = 0;
        radio_freq = 7.1;
        from = DetermineBand(7.1);
        to = DetermineBand(14.074);
        ASSERT_NE(from, to);
        g_current_band = from;
        g_bandpreamp[to] = 1;
        g_bandattn[to] = 0;
        g_bandnb[to] = 5;
        g_bandrfgain[to] = 40;
        g_bandant[to] = '2';
        g_rfgain = 100;
        g_ant = '1';
        m_PreAmpState = 0;
        g_swlpanel->m_attn = 0;
        g_swlpanel->Slider(kRfGainSlider)->SetPos(127 - 100);
    }
    int Slider() { return g_swlpanel->Slider(kRfGainSlider)->GetPos(); }
    int from = 0, to = 0;
};

TEST_F(EntryRecall, ANewBandRecallsItsAntennaPreampBlankerAndRfGain) {
    g_rememberband = 1;
    set_freq(14.074, 0);
    EXPECT_EQ(g_current_band, to);
    EXPECT_EQ(g_ant, '2');
    EXPECT_EQ(Count("sf g_ant 00000032"), 1);
    EXPECT_EQ(Count("set_freq preamp current band " + std::to_string(to)), 1);
    EXPECT_EQ(m_PreAmpState, 1);
    EXPECT_EQ(g_swlpanel->Button(kPreampButton)->GetWindowTextString(), "PreAmp");
    EXPECT_EQ(g_noisesetting, 5);
    EXPECT_EQ(g_rfgain, 40);
    EXPECT_EQ(Slider(), 127 - 40);
    EXPECT_EQ(g_bandrfgain[from], 100) << "the old band keeps the gain it had";
    // Within the band nothing more is recalled.
    g_rfgain = 90;
    m_PreAmpState = 0;
    set_freq(14.2, 0);
    EXPECT_EQ(g_rfgain, 90);
    EXPECT_EQ(m_PreAmpState, 0);
    EXPECT_EQ(Count("set_freq preamp current band " + std::to_string(to)), 1);
}

// The first band of the table (160 m CW) keeps its gain like any other: back on it, the slider shows it.
TEST_F(EntryRecall, TheFirstBandOfTheTableKeepsItsGainOnLeavingIt) {
    g_rememberband = 1;
    radio_freq = 1.81;
    g_current_band = DetermineBand(1.81);
    ASSERT_EQ(g_current_band, 0);
    g_bandrfgain[0] = 500;
    set_freq(14.074, 0);
    ASSERT_EQ(Slider(), 127 - 40);
    set_freq(1.81, 0);
    EXPECT_EQ(Slider(), 127 - 100) << "160 m's gain came back with it";
}

TEST_F(EntryRecall, WithoutRememberBandPowerNothingIsRecalled) {
    g_rememberband = 0;
    set_freq(14.074, 0);
    EXPECT_EQ(g_current_band, to);
    EXPECT_EQ(g_ant, '1');
    EXPECT_EQ(m_PreAmpState, 0);
    EXPECT_EQ(g_rfgain, 100);
    EXPECT_EQ(Slider(), 127 - 100);
    EXPECT_EQ(CountPrefix("set_freq preamp"), 0);
}

TEST_F(EntryRecall, StoredGainOf500MeansNoneStored) {
    g_rememberband = 1;
    g_bandrfgain[to] = 500;
    set_freq(14.074, 0);
    EXPECT_EQ(g_rfgain, 100);
    EXPECT_EQ(Slider(), 127 - 100);
}

// Every stored antenna of the new band is recalled, the first and the last of the four as well.
TEST_F(EntryRecall, EachStoredAntennaComesBackWithItsBand) {
    g_rememberband = 1;
    for (const char ant : {'1', '4'}) {
        g_current_band = from;
        radio_freq = 7.1;
        g_ant = '3';
        g_bandant[to] = ant;
        set_freq(14.074, 0);
        EXPECT_EQ(g_ant, ant);
    }
}

// An entry in manual tuning (or one asking for no mode) does not keep the next report of the radio from
// being rounded to the step.
TEST_F(EntryRecall, AnEntryWithoutModeStepLeavesTheNextReportRounded) {
    g_rememberband = 0;
    g_roundoff = 1;
    g_step = 100;
    g_rxvfoa = 1;
    g_xvcorr = 0;
    g_flexupdateband = 0;
    struct Case {
        int manual, modeflag;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 100}}) {
        g_manualmode = c.manual;
        set_freq(14.074, c.modeflag);
        g_tuning = 0;  // the tuning lock has run out
        Feed("FA00014200010;");
        EXPECT_EQ(std::llround(radio_freq * 1e6), 14200000) << "manual " << c.manual << " flag " << c.modeflag;
    }
}

TEST_F(EntryRecall, AmFromTheBandPlanIsSynchronousAmOnAnRx331) {
    g_k2 = 0;
    g_manualmode = 0;
    g_extfreqsource = 0;
    g_rememberband = 0;
    rx331dir = 1;
    g_samoverride = 1;
    struct Case {
        int rx340, sam;
        char mode;
    };
    for (const Case& c : {Case{1, 1, MODE_SAM}, Case{2, 1, MODE_AM}, Case{1, 0, MODE_AM}}) {
        g_rx340 = c.rx340;  // 2 is the RX-400
        g_samoverride = c.sam;
        radio_freq = 9.4;
        g_swlpanel->m_mode = MODE_USB;
        set_freq(9.5, 0);
        EXPECT_EQ(g_swlpanel->m_mode, c.mode) << c.rx340 << c.sam;
    }
}

// A click in the sweep window tunes VFO A to the cursor, rounded to the step with "ROUNDOFF".
class SweepTune : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
        sweepactive = 0;
        g_manualmode = 0;
        g_step = 100;
        radio_freq = 14.2;
        g_sweeppanel.Graph().SetCursorFrequency(14.07437);
    }
};

TEST_F(SweepTune, TheCursorFrequencyIsRoundedToTheStepWithRoundoff) {
    struct Case {
        int roundoff, manual;
        double tuned;
    };
    for (const Case& c : {Case{1, 0, 14.0744}, Case{0, 0, 14.07437}, Case{1, 1, 14.07437}}) {
        g_roundoff = c.roundoff;
        g_manualmode = c.manual;
        radio_freq = 14.2;
        g_sweeppanel.Graph().SetCursorFrequency(14.07437);
        OnGoToFrequency();
        EXPECT_DOUBLE_EQ(radio_freq, c.tuned) << c.roundoff << c.manual;
        EXPECT_DOUBLE_EQ(g_swlpanel->m_vfoa, c.tuned);
    }
}

}  // namespace
