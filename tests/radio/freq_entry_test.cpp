// Frequency entry: the band plan's mode, the rounding of handed-over frequencies, and whose mode wins.
#include "radio/reply/freq_entry.h"

#include <gtest/gtest.h>

#include "core/data_files.h"
#include "core/oper_settings.h"
#include "shared/radio_state.h"

namespace {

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

}  // namespace
