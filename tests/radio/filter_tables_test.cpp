// Every row of every filter table a radio gets: name, width and radio code, typed from the radios' filter
// lists (the width is the value the name gives, unless a row gives it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings_values.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {

// Compares the active filter table with the rows expected for each radio setting. A TableCase
// pairs a lambda that sets one radio's globals with its rows, either written out or built by
// Coded() and Steps(). The single parameterised test loads the start table, runs the lambda, calls
// SelectActiveFilterTable() and reads each row back. The start table must be loaded first, because
// the RX-340 case expects to find it still there afterwards.
struct Row {
    // Compared as exact text, so the blank at the end of "8.0 kHz " and the missing one in
    // "1.7kHz" both matter.
    std::string name;
    int code;
    int width = -1;  // -1: the value the name gives
};

// strtod() skips a blank in front and stops at the unit, so " 50 Hz" gives 50 and "1.7kHz" gives
// 1700. A name without a number gives 0.
int WidthOfName(const std::string& name) {
    const double v = std::strtod(name.c_str(), nullptr);
    // Adding 0.5 rounds to the nearest hertz. Without it, a product that lands just under 2550
    // would be cut to 2549 by the cast.
    return static_cast<int>(name.find("kHz") != std::string::npos ? v * 1000 + 0.5 : v + 0.5);
}

// Names stepping down from `from` to `to` (Hz) in `step`, in the radios' kHz and Hz forms.
std::vector<std::string> Steps(int from, int to, int step) {
    std::vector<std::string> out;
    // Both ends are included: 2900 down to 1000 by 100 gives 20 names. From 1000 up only one
    // decimal is kept, so finer steps would repeat names there. With a step of 0 the loop would
    // not end.
    for (int w = from; w >= to; w -= step)
        out.push_back(w >= 1000 ? strprintf("%d.%d kHz", w / 1000, (w % 1000) / 100) : strprintf("%d Hz", w));
    return out;
}

// codeOfRow gets the row number counted from 1, not the vector index. The width stays -1, so each
// name must carry a number.
std::vector<Row> Coded(const std::vector<std::string>& names, const std::function<int(int)>& codeOfRow) {
    std::vector<Row> rows;
    for (size_t i = 0; i < names.size(); ++i) rows.push_back({names[i], codeOfRow(static_cast<int>(i) + 1)});
    return rows;
}

const std::vector<Row> kMain = {
    {"8.0 kHz ", 33},  {"6.0 kHz", 0},   {"5.7 kHz", 1},    {"5.4 kHz", 2},    {"5.1 kHz", 3},
    {"4.8 kHz", 4},    {"4.5 kHz", 5},   {"4.2 kHz", 6},    {"3.9 kHz", 7},    {"3.6 kHz", 8},
    {"3.3 kHz", 9},    {"3.0 kHz", 10},  {"2.85 kHz", 11},  {"2.7 kHz", 12},   {"2.55 kHz", 13},
    {"2.4 kHz", 14},   {"2.25 kHz", 15}, {"2.10 kHz", 16},  {"1.95 kHz", 17},  {"1.80 kHz", 18},
    {"1.650 kHz", 19}, {"1.50 kHz", 20}, {"1.350 kHz", 21}, {"1.200 kHz", 22}, {"1.050 kHz", 23},
    {"900 Hz", 24},    {"750 Hz", 25},   {"675 Hz", 26},    {"600 Hz", 27},    {"525 Hz", 28},
    {"450 Hz", 29},    {"375 Hz", 30},   {"330 Hz", 31},    {"300 Hz", 32},
};

// The index in this list is also the code: "900 Hz" is at index 27 and has code 27. Xk2000()
// relies on this too, so adding or removing a name shifts the codes of both tables.
const std::vector<std::string> kOmniNames = {
    "12.0 kHz ", "9.0 kHz", "8.0 kHz", "7.5 kHz", "7.0 kHz", "6.5 kHz", "6.0 kHz", "5.5 kHz", "5.0 kHz",
    "4.5 kHz",   "4.0 kHz", "3.8 kHz", "3.6 kHz", "3.4 kHz", "3.2 kHz", "3.0 kHz", "2.8 kHz", "2.6 kHz",
    "2.5 kHz",   "2.4 kHz", "2.2 kHz", "2.0 kHz", "1.8 kHz", "1.6 kHz", "1.4 kHz", "1.2 kHz", "1.0 kHz",
    "900 Hz",    "800 Hz",  "700 Hz",  "600 Hz",  "500 Hz",  "450 Hz",  "400 Hz",  "350 Hz",  "300 Hz",
    "250 Hz",    "200 Hz",  "150 Hz",  "100 Hz",  "50 Hz"};

// count must not exceed the 41 names. With 38 the table ends at "200 Hz", code 37; with 41 it goes
// on to "50 Hz", code 40.
std::vector<Row> Omni(int count) {
    std::vector<std::string> names(kOmniNames.begin(), kOmniNames.begin() + count);
    return Coded(names, [](int row) { return row - 1; });
}

// Neighbouring widths can share a code, as 3.7 and 3.6 kHz share 12, so the codes are written out.
// 30 rows plus the 14 appended make 44.
std::vector<Row> Xk2000() {
    std::vector<Row> rows = {
        {"8.0 kHz", 2},  {"7.5 kHz", 3},  {"7.0 kHz", 4},  {"6.5 kHz", 5},  {"6.0 kHz", 6},  {"5.5 kHz", 7},
        {"5.0 kHz", 8},  {"4.5 kHz", 9},  {"4.0 kHz", 10}, {"3.8 kHz", 11}, {"3.7 kHz", 12}, {"3.6 kHz", 12},
        {"3.4 kHz", 13}, {"3.2 kHz", 14}, {"3.1 kHz", 14}, {"3.0 kHz", 15}, {"2.8 kHz", 16}, {"2.7 kHz", 17},
        {"2.6 kHz", 17}, {"2.5 kHz", 18}, {"2.4 kHz", 19}, {"2.2 kHz", 20}, {"2.1 kHz", 20}, {"2.0 kHz", 21},
        {"1.8 kHz", 22}, {"1.6 kHz", 23}, {"1.5 kHz", 24}, {"1.4 kHz", 24}, {"1.2 kHz", 25}, {"1.0 kHz", 26}};
    // "900 Hz" 27 down to "50 Hz" 40 as in the Omni VII table.
    for (int code = 27; code <= 40; ++code) rows.push_back({kOmniNames[static_cast<size_t>(code)], code});
    return rows;
}

// 1 + 20 + 16 names make 37 rows with falling codes: "950 Hz" is row 22 and gets 37 - 22 = 15. If
// the number of names changes, the 37 must change with it.
std::vector<Row> Argonaut() {
    std::vector<std::string> names = {"3.0 kHz "};
    for (const auto& n : Steps(2900, 1000, 100)) names.push_back(n);
    for (const auto& n : Steps(950, 200, 50)) names.push_back(n);
    return Coded(names, [](int row) { return 37 - row; });
}

std::vector<Row> Rx400() {
    return Coded(
        {"300 kHz ", "240 kHz", "180 kHz", "150 kHz", "100 kHz", "60 kHz", "50 kHz", "35 kHz", "30 kHz",
         "25 kHz",   "20 kHz",  "15 kHz",  "10 kHz",  "6 kHz",   "5 kHz",  "3 kHz",  "2 kHz",  "1 kHz",
         "900 Hz",   "800 Hz",  "700 Hz",  "600 Hz",  "500 Hz",  "400 Hz", "300 Hz", "200 Hz", "100 Hz"},
        [](int row) { return row - 1; });
}

const std::vector<Row> kKachina =
    Coded({"3.5 kHz ", "2.7 kHz", "2.4 kHz", "2.1 kHz", "1.7kHz", "1000 Hz", "500 Hz", "200 Hz", "100 Hz"},
          [](int row) { return row; });

const std::vector<Row> kTs850 = Coded({"12.0 kHz ", "7.0 kHz", "6.0 kHz", "2.7 kHz", "2.6 kHz", "2.4 kHz",
                                       "1.8 kHz", "600 Hz", "500 Hz", "400 Hz", "270 Hz", "250 Hz", "220 Hz"},
                                      [](int row) { return row; });

const std::vector<Row> kTs990 =
    Coded({"3.0 kHz", "2.8 kHz", "2.6 kHz", "2.4 kHz", "2.2 kHz", "2.0 kHz", "1.5 kHz", "1.0 kHz", "600 Hz",
           "500 Hz", "400 Hz", "300 Hz", "250 Hz", "200 Hz", "150 Hz", "100 Hz", "80 Hz", "50 Hz"},
          [](int row) { return 18 - row; });

// Written out because the codes have gaps: 500 Hz has 10, 400 Hz has 8 and 300 Hz has 6.
const std::vector<Row> kTs890 = {
    {"2.5 kHz", 18}, {"2.0 kHz", 17}, {"1.5 kHz", 16}, {"1.0 kHz", 15}, {"900 Hz", 14}, {"800 Hz", 13},
    {"700 Hz", 12},  {"600 Hz", 11},  {"500 Hz", 10},  {"400 Hz", 8},   {"300 Hz", 6},  {"250 Hz", 5},
    {"200 Hz", 4},   {"150 Hz", 3},   {"100 Hz", 2},   {"80 Hz", 1},    {"50 Hz", 0}};

// A code does not point to one row here: 17 belongs to 600, 400, 200, 100 and 50 Hz.
const std::vector<Row> kKenwood = {{"6.0 kHz", 8}, {"2.4 kHz", 4},  {"2.0 kHz", 1}, {"1.8 kHz", 4},
                                   {"1.5 kHz", 2}, {"1.0 kHz", 19}, {"600 Hz", 17}, {"500 Hz", 3},
                                   {"400 Hz", 17}, {"300 Hz", 1},   {"250 Hz", 2},  {"200 Hz", 17},
                                   {"150 Hz", 1},  {"100 Hz", 17},  {"80 Hz", 1},   {"50 Hz", 17}};

// These 21 rows open both Yaesu() and Ft2000(), so a change here reaches both.
const std::vector<Row> kYaesuHead = {
    {"16 kHz", 31},  {"9.0 kHz", 30}, {"6.0 kHz", 28}, {"4.0 kHz", 25},  {"3.8 kHz", 24}, {"3.6 kHz", 23},
    {"3.4 kHz", 22}, {"3.2 kHz", 21}, {"3.0 kHz", 20}, {"2.9 kHz", 19},  {"2.8 kHz", 18}, {"2.7 kHz", 17},
    {"2.6 kHz", 16}, {"2.5 kHz", 15}, {"2.4 kHz", 13}, {"2.25 kHz", 12}, {"2.1 kHz", 11}, {"1.95 kHz", 10},
    {"1.65 kHz", 8}, {"1.5 kHz", 7},  {"1.35 kHz", 6}};

std::vector<Row> Yaesu() {
    std::vector<Row> rows = kYaesuHead;
    for (const Row& r : std::vector<Row>{{"1.2 kHz", 12},
                                         {"800 Hz", 11},
                                         {"500 Hz", 10},
                                         {"450 Hz", 9},
                                         {"400 Hz", 8},
                                         {"350 Hz", 7},
                                         {"300 Hz", 6},
                                         {"250 Hz", 5},
                                         {"200 Hz", 4},
                                         {"150 Hz", 3},
                                         {"100 Hz", 2},
                                         {"50 Hz", 1}})
        rows.push_back(r);
    return rows;
}

// Here the added rows count down from 8 to 0, so "1.2 kHz" has 8 where Yaesu() has 12. 21 + 9 rows
// make 30.
std::vector<Row> Ft2000() {
    std::vector<Row> rows = kYaesuHead;
    for (const Row& r : std::vector<Row>{{"1.2 kHz", 8},
                                         {"800 Hz", 7},
                                         {"500 Hz", 6},
                                         {"400 Hz", 5},
                                         {"300 Hz", 4},
                                         {"200 Hz", 3},
                                         {"100 Hz", 2},
                                         {"50 Hz", 1},
                                         {"25 Hz", 0}})
        rows.push_back(r);
    return rows;
}

// These names hold no number, so WidthOfName() would give 0; the third value supplies the width
// instead.
const std::vector<Row> kFt450 = {{"Wide", 25, 4000}, {"Norm", 24, 3800}, {"Nar", 23, 3600}};

// 11 + 20 + 18 + 1 names make 50 rows, and the code is the row itself. "2.4 kHz" is the sixth name
// of the first Steps() run, so it is row 11 + 6 = 17.
std::vector<Row> K3() {
    std::vector<std::string> names = {"5.0 kHz", "4.8 kHz", "4.6 kHz", "4.4 kHz", "4.2 kHz", "4.0 kHz",
                                      "3.8 kHz", "3.6 kHz", "3.4 kHz", "3.2 kHz", "3.0 kHz"};
    for (const auto& n : Steps(2900, 1000, 100)) names.push_back(n);
    for (const auto& n : Steps(950, 100, 50)) names.push_back(n);
    // Added by hand because Steps() would write it without the leading blank.
    names.push_back(" 50 Hz");
    return Coded(names, [](int row) { return row; });
}

const std::vector<Row> kFlex = {
    {"20 kHz", 31},  {"16 kHz", 30},  {"14 kHz", 28},  {"12 kHz", 25},  {"10 kHz", 24},  {"8 kHz", 23},
    {"6 kHz", 22},   {"5.6 kHz", 21}, {"4.0 kHz", 20}, {"3.3 kHz", 19}, {"3 kHz", 18},   {"2.9 kHz", 17},
    {"2.7 kHz", 16}, {"2.6 kHz", 15}, {"2.5 kHz", 14}, {"2.4 kHz", 13}, {"2.1 kHz", 12}, {"1.8 kHz", 11},
    {"1.6 kHz", 10}, {"1.5 kHz", 9},  {"1.0 kHz", 8},  {"800 Hz", 7},   {"600 Hz", 6},   {"450 Hz", 5},
    {"400 Hz", 5},   {"250 Hz", 4},   {"200 Hz", 3},   {"150 Hz", 2},   {"100 Hz", 1},   {"50 Hz", 1}};

// 57 rows in three runs: 13 wide ones that share code 33, 27 with codes from 0 to 23, and 17
// narrow ones that share 32. "2.4 kHz" is row 13 + 16 = 29.
std::vector<Row> Rx340() {
    std::vector<Row> rows;
    for (const char* n :
         {"16.0 kHz ", "15.2 kHz ", "14.4 kHz ", "13.6 kHz ", "12.8 kHz ", "12.0 kHz ", "11.2 kHz ",
          "10.4 kHz ", "9.6 kHz ", "8.8 kHz ", "8.0 kHz ", "7.6 kHz ", "7.2 kHz "})
        rows.push_back({n, 33});
    for (const Row& r :
         std::vector<Row>{{"6.8 kHz ", 0}, {"6.4 kHz ", 0}, {"6.0 kHz", 0},  {"5.6 kHz", 1},  {"5.2 kHz", 3},
                          {"4.8 kHz", 4},  {"4.4 kHz", 5},  {"4.0 kHz", 7},  {"3.8 kHz", 7},  {"3.6 kHz", 8},
                          {"3.4 kHz", 9},  {"3.2 kHz", 9},  {"3.0 kHz", 10}, {"2.8 kHz", 11}, {"2.6 kHz", 12},
                          {"2.4 kHz", 14}, {"2.2 kHz", 15}, {"2.0 kHz", 17}, {"1.9 kHz", 17}, {"1.8 kHz", 18},
                          {"1.7 kHz", 19}, {"1.6 kHz", 19}, {"1.5 kHz", 20}, {"1.4 kHz", 21}, {"1.3 kHz", 21},
                          {"1.2 kHz", 22}, {"1.1 kHz", 23}})
        rows.push_back(r);
    for (const char* n :
         {"1.0 kHz", "900 Hz", "800 Hz", "700 Hz", "600 Hz", "500 Hz", "450 Hz", "400 Hz", "350 Hz", "300 Hz",
          "250 Hz", "220 Hz", "200 Hz", "170 Hz", "150 Hz", "120 Hz", "100 Hz"})
        rows.push_back({n, 32});
    return rows;
}

struct TableCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Sets only the globals its radio needs, and so counts on the others being at their start
    // values.
    std::function<void()> select;
    std::vector<Row> rows;
};

class FilterTables : public testsupport::AppTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(FilterTables, HoldTheRadiosRows) {
    const TableCase& c = GetParam();
    // The table the program starts with, as before the settings are read.
    const FilterTableRef start = FilterTable(FilterTableId::Rx340);
    // The loop runs up to and including start.count because rows count from 1; index 0 is copied
    // along.
    for (int i = 0; i <= start.count; ++i) g_filtertable[i] = start.rows[i];
    g_filtercount = start.count;
    c.select();
    SelectActiveFilterTable();
    // Stops here on a wrong count, since the loop below would otherwise ask for rows the active
    // table does not have.
    ASSERT_EQ(g_filtercount, static_cast<int>(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const Row& want = c.rows[i];
        EXPECT_EQ(ActiveFilterName(row), want.name) << "row " << row;
        EXPECT_EQ(ActiveFilterCode(row), want.code) << "row " << row << " " << want.name;
        EXPECT_EQ(ActiveFilterWidth(row), want.width >= 0 ? want.width : WidthOfName(want.name))
            << "row " << row << " " << want.name;
    }
}

// One g_k2 value can lead to different tables: 75 gives Omni(41) but kFlex once g_slicemode is 3,
// and 90 gives kKenwood but Yaesu() once g_sdrconsole is 1.
INSTANTIATE_TEST_SUITE_P(
    Radios, FilterTables,
    ::testing::Values(
        TableCase{"Talvane", [] {}, kMain}, TableCase{"OmniVii", [] { g_omni7 = 1; }, Omni(38)},
        TableCase{"OmniViiFrontPanel", [] { g_tentec = 2, g_omni7fp = 1; }, Omni(38)},
        TableCase{"Xk2000", [] { g_xk2000 = 1; }, Xk2000()},
        TableCase{"ArgonautV", [] { g_tentec = 3; }, Argonaut()},
        TableCase{"Rx400", [] { g_rx340 = 2, rx331dir = 1; }, Rx400()},
        TableCase{"Rx340", [] { g_rx340 = 1, rx331dir = 1; }, Rx340()},
        TableCase{"Kachina", [] { g_kachina = 1; }, kKachina}, TableCase{"Ts850", [] { g_k2 = 20; }, kTs850},
        TableCase{"Ts950", [] { g_k2 = 30; }, kTs850}, TableCase{"Ts570d", [] { g_k2 = 40; }, kKenwood},
        TableCase{"Ts2000", [] { g_k2 = 90; }, kKenwood},
        TableCase{"Ts990", [] { g_k2 = 70, g_kenwood70 = 2; }, kTs990},
        TableCase{"Ts890", [] { g_k2 = 70, g_kenwood70 = 3; }, kTs890},
        TableCase{"Ft450", [] { g_k2 = 80, g_yaesu = 10; }, kFt450},
        TableCase{"Ft2000", [] { g_k2 = 80, g_yaesu = 30; }, Ft2000()},
        TableCase{"Ft2000d", [] { g_k2 = 80, g_yaesu = 40; }, Ft2000()},
        TableCase{"Ft950", [] { g_k2 = 80, g_yaesu = 20; }, Yaesu()},
        TableCase{"Ft5000", [] { g_k2 = 80, g_yaesu = 50; }, Yaesu()},
        TableCase{"SdrConsole", [] { g_k2 = 90, g_sdrconsole = 1; }, Yaesu()},
        TableCase{"K3", [] { g_k2 = 100; }, K3()}, TableCase{"K3Dual", [] { g_k2 = 110; }, K3()},
        TableCase{"PowerSdr", [] { g_k2 = 75; }, Omni(41)},
        TableCase{"Flex6000", [] { g_k2 = 75, g_slicemode = 3; }, kFlex},
        TableCase{"K2", [] { g_k2 = 1; }, kMain}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

}  // namespace
