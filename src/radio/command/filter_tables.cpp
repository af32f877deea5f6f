// The filter tables of every radio family and the active table. A row's width is the value its name
// shows, in Hz, unless the row gives one of its own.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Works in whole numbers so that it can run at compile time without rounding: "2.85 kHz" gives
// whole 2, frac 85 and scale 100, and (2 * 100 + 85) * 1000 / 100 is 2850. Leading blanks are
// skipped and the blank before the unit is optional. A text without a leading number, such as
// "Wide", gives 0.
constexpr int NameWidth(const char* s) {
    int i = 0;
    while (s[i] == ' ') ++i;
    long whole = 0, frac = 0, scale = 1;
    while (s[i] >= '0' && s[i] <= '9') whole = whole * 10 + (s[i++] - '0');
    if (s[i] == '.') {
        ++i;
        while (s[i] >= '0' && s[i] <= '9') {
            frac = frac * 10 + (s[i++] - '0');
            scale *= 10;
        }
    }
    while (s[i] == ' ') ++i;
    // Only a 'k' directly after the number and its blanks multiplies; any other unit text counts
    // as Hz.
    const long mult = s[i] == 'k' ? 1000 : 1;
    return static_cast<int>((whole * scale + frac) * mult / scale);
}

// A negative width means "take it from the name", so an explicit 0 is kept as 0. The row starts
// zeroed and at most 11 characters are copied; a longer name would be cut without notice.
constexpr FilterRow R(const char* name, int code, int width = -1) {
    FilterRow r{};
    for (int i = 0; i < 11 && name[i]; ++i) r.name[i] = name[i];
    r.width = width >= 0 ? width : NameWidth(name);
    r.code = code;
    return r;
}

// Row 0 is an empty placeholder because rows are numbered from 1 and the lookups return 0 for "not
// found". Rows 2 to 34 have code row - 2, but row 1 has code 33, so a code cannot be turned into a
// row by arithmetic alone. The widths must stay in descending order: FilterRowByWidth takes the
// first one that fits.
constexpr FilterRow kMain[] = {
    {},
    R("8.0 kHz ", 33),
    R("6.0 kHz", 0),
    R("5.7 kHz", 1),
    R("5.4 kHz", 2),
    R("5.1 kHz", 3),
    R("4.8 kHz", 4),
    R("4.5 kHz", 5),
    R("4.2 kHz", 6),
    R("3.9 kHz", 7),
    R("3.6 kHz", 8),
    R("3.3 kHz", 9),
    R("3.0 kHz", 10),
    R("2.85 kHz", 11),
    R("2.7 kHz", 12),
    R("2.55 kHz", 13),
    R("2.4 kHz", 14),
    R("2.25 kHz", 15),
    R("2.10 kHz", 16),
    R("1.95 kHz", 17),
    R("1.80 kHz", 18),
    R("1.650 kHz", 19),
    R("1.50 kHz", 20),
    R("1.350 kHz", 21),
    R("1.200 kHz", 22),
    R("1.050 kHz", 23),
    R("900 Hz", 24),
    R("750 Hz", 25),
    R("675 Hz", 26),
    R("600 Hz", 27),
    R("525 Hz", 28),
    R("450 Hz", 29),
    R("375 Hz", 30),
    R("330 Hz", 31),
    R("300 Hz", 32),
    R("260 Hz", 34),
    R("225 Hz", 35),
    R("180 Hz", 36),
    R("165 Hz", 37),
    R("150 Hz", 38),
};

// The order fixes the codes, because kOmni computes them from the position. Inserting a name would
// shift the code of every name behind it, and also the rows that kXk2000 copies by number.
constexpr const char* kOmniNames[] = {
    "12.0 kHz ", "9.0 kHz", "8.0 kHz", "7.5 kHz", "7.0 kHz", "6.5 kHz", "6.0 kHz", "5.5 kHz", "5.0 kHz",
    "4.5 kHz",   "4.0 kHz", "3.8 kHz", "3.6 kHz", "3.4 kHz", "3.2 kHz", "3.0 kHz", "2.8 kHz", "2.6 kHz",
    "2.5 kHz",   "2.4 kHz", "2.2 kHz", "2.0 kHz", "1.8 kHz", "1.6 kHz", "1.4 kHz", "1.2 kHz", "1.0 kHz",
    "900 Hz",    "800 Hz",  "700 Hz",  "600 Hz",  "500 Hz",  "450 Hz",  "400 Hz",  "350 Hz",  "300 Hz",
    "250 Hz",    "200 Hz",  "150 Hz",  "100 Hz",  "50 Hz",
};

// A table built from names alone, with a code computed from the row.
template <int N, typename Code>
constexpr auto ByRow(const char* const (&names)[N], Code code) {
    // One element more than there are names, since names[0] goes to row 1 and row 0 stays empty.
    // The code function is given the row number, not the array index.
    struct Rows {
        FilterRow r[N + 1];
    } t{};
    for (int i = 0; i < N; ++i) t.r[i + 1] = R(names[i], code(i + 1));
    return t;
}

// Codes run from 0 for "12.0 kHz " in row 1 to 40 for "50 Hz" in row 41.
constexpr auto kOmni = ByRow(kOmniNames, [](int row) { return row - 1; });

// 30 rows written out plus 14 taken from kOmni fill rows 1 to 44, hence the size of 45. Because
// this is evaluated at compile time, writing past r would stop the build.
constexpr auto kXk2000 = [] {
    struct Rows {
        FilterRow r[45];
    } t{};
    // The codes are those of the Omni table. Widths that table lacks share the code of a
    // neighbour: 3.7 kHz has code 12 like 3.6 kHz, so a search for code 12 in this table finds the
    // 3.7 kHz row, which comes first.
    constexpr FilterRow head[] = {
        R("8.0 kHz", 2),  R("7.5 kHz", 3),  R("7.0 kHz", 4),  R("6.5 kHz", 5),  R("6.0 kHz", 6),
        R("5.5 kHz", 7),  R("5.0 kHz", 8),  R("4.5 kHz", 9),  R("4.0 kHz", 10), R("3.8 kHz", 11),
        R("3.7 kHz", 12), R("3.6 kHz", 12), R("3.4 kHz", 13), R("3.2 kHz", 14), R("3.1 kHz", 14),
        R("3.0 kHz", 15), R("2.8 kHz", 16), R("2.7 kHz", 17), R("2.6 kHz", 17), R("2.5 kHz", 18),
        R("2.4 kHz", 19), R("2.2 kHz", 20), R("2.1 kHz", 20), R("2.0 kHz", 21), R("1.8 kHz", 22),
        R("1.6 kHz", 23), R("1.5 kHz", 24), R("1.4 kHz", 24), R("1.2 kHz", 25), R("1.0 kHz", 26),
    };
    int n = 1;
    for (const FilterRow& h : head) t.r[n++] = h;
    // "900 Hz" (code 27) down to "50 Hz" (code 40), as in the Omni VII table.
    for (int row = 28; row <= 41; ++row) t.r[n++] = kOmni.r[row];
    return t;
}();

// The code counts down as the row goes up: row 1 (3.0 kHz) has 36 and row 37 (200 Hz) has 0. The
// two loops add 20 and 16 rows to the first one, which fills the 38 elements including the empty
// row 0.
constexpr auto kArgonaut = [] {
    struct Rows {
        FilterRow r[38];
    } t{};
    int row = 1;
    t.r[row] = R("3.0 kHz ", 37 - row);
    ++row;
    for (int hz = 2900; hz >= 1000; hz -= 100, ++row) {
        // The width has to be passed along, because the name is still a template at this point and
        // would read as 0 Hz. For 2900 the digits put in are '2' and '9', giving "2.9 kHz".
        FilterRow f = R("0.0 kHz", 37 - row, hz);
        f.name[0] = static_cast<char>('0' + hz / 1000);
        f.name[2] = static_cast<char>('0' + hz / 100 % 10);
        t.r[row] = f;
    }
    // Continues at the row the kHz loop stopped at; 950 in row 22 gets code 15.
    for (int hz = 950; hz >= 200; hz -= 50, ++row) {
        FilterRow f = R("000 Hz", 37 - row, hz);
        f.name[0] = static_cast<char>('0' + hz / 100);
        f.name[1] = static_cast<char>('0' + hz / 10 % 10);
        f.name[2] = static_cast<char>('0' + hz % 10);
        t.r[row] = f;
    }
    return t;
}();

constexpr const char* kRx400Names[] = {
    "300 kHz ", "240 kHz", "180 kHz", "150 kHz", "100 kHz", "60 kHz", "50 kHz", "35 kHz", "30 kHz",
    "25 kHz",   "20 kHz",  "15 kHz",  "10 kHz",  "6 kHz",   "5 kHz",  "3 kHz",  "2 kHz",  "1 kHz",
    "900 Hz",   "800 Hz",  "700 Hz",  "600 Hz",  "500 Hz",  "400 Hz", "300 Hz", "200 Hz", "100 Hz",
};
constexpr auto kRx400 = ByRow(kRx400Names, [](int row) { return row - 1; });

constexpr const char* kKachinaNames[] = {"3.5 kHz ", "2.7 kHz", "2.4 kHz", "2.1 kHz", "1.7kHz",
                                         "1000 Hz",  "500 Hz",  "200 Hz",  "100 Hz"};
// Here the code is the row itself, 1 to 9, with no code 0.
constexpr auto kKachina = ByRow(kKachinaNames, [](int row) { return row; });

constexpr const char* kTs850Names[] = {"12.0 kHz ", "7.0 kHz", "6.0 kHz", "2.7 kHz", "2.6 kHz",
                                       "2.4 kHz",   "1.8 kHz", "600 Hz",  "500 Hz",  "400 Hz",
                                       "270 Hz",    "250 Hz",  "220 Hz"};
constexpr auto kTs850 = ByRow(kTs850Names, [](int row) { return row; });

constexpr const char* kTs990Names[] = {"3.0 kHz", "2.8 kHz", "2.6 kHz", "2.4 kHz", "2.2 kHz", "2.0 kHz",
                                       "1.5 kHz", "1.0 kHz", "600 Hz",  "500 Hz",  "400 Hz",  "300 Hz",
                                       "250 Hz",  "200 Hz",  "150 Hz",  "100 Hz",  "80 Hz",   "50 Hz"};
// The 18 names get codes 17 down to 0, so a name added to the list needs the constant raised with
// it, or the last code turns negative.
constexpr auto kTs990 = ByRow(kTs990Names, [](int row) { return 18 - row; });

// The codes skip 9 and 7, so they cannot be computed from the row as for kTs990. A search for
// either of them in this table returns 0.
constexpr FilterRow kTs890[] = {
    {},
    R("2.5 kHz", 18),
    R("2.0 kHz", 17),
    R("1.5 kHz", 16),
    R("1.0 kHz", 15),
    R("900 Hz", 14),
    R("800 Hz", 13),
    R("700 Hz", 12),
    R("600 Hz", 11),
    R("500 Hz", 10),
    R("400 Hz", 8),
    R("300 Hz", 6),
    R("250 Hz", 5),
    R("200 Hz", 4),
    R("150 Hz", 3),
    R("100 Hz", 2),
    R("80 Hz", 1),
    R("50 Hz", 0),
};

// Codes repeat here: 600, 400, 200, 100 and 50 Hz all have 17. The row determines the code, but a
// code does not determine the row; FindFilterByCode(17) stops at row 7, "600 Hz".
constexpr FilterRow kKenwood[] = {
    {},
    R("6.0 kHz", 8),
    R("2.4 kHz", 4),
    R("2.0 kHz", 1),
    R("1.8 kHz", 4),
    R("1.5 kHz", 2),
    R("1.0 kHz", 19),
    R("600 Hz", 17),
    R("500 Hz", 3),
    R("400 Hz", 17),
    R("300 Hz", 1),
    R("250 Hz", 2),
    R("200 Hz", 17),
    R("150 Hz", 1),
    R("100 Hz", 17),
    R("80 Hz", 1),
    R("50 Hz", 17),
};

// The codes start again at 12 in row 22, "1.2 kHz", so 12 stands for both 2.25 kHz and 1.2 kHz. A
// search by code alone ends at the wider one.
constexpr FilterRow kYaesu[] = {
    {},
    R("16 kHz", 31),
    R("9.0 kHz", 30),
    R("6.0 kHz", 28),
    R("4.0 kHz", 25),
    R("3.8 kHz", 24),
    R("3.6 kHz", 23),
    R("3.4 kHz", 22),
    R("3.2 kHz", 21),
    R("3.0 kHz", 20),
    R("2.9 kHz", 19),
    R("2.8 kHz", 18),
    R("2.7 kHz", 17),
    R("2.6 kHz", 16),
    R("2.5 kHz", 15),
    R("2.4 kHz", 13),
    R("2.25 kHz", 12),
    R("2.1 kHz", 11),
    R("1.95 kHz", 10),
    R("1.65 kHz", 8),
    R("1.5 kHz", 7),
    R("1.35 kHz", 6),
    R("1.2 kHz", 12),
    R("800 Hz", 11),
    R("500 Hz", 10),
    R("450 Hz", 9),
    R("400 Hz", 8),
    R("350 Hz", 7),
    R("300 Hz", 6),
    R("250 Hz", 5),
    R("200 Hz", 4),
    R("150 Hz", 3),
    R("100 Hz", 2),
    R("50 Hz", 1),
};

// Three names hold no number, so their widths are given. SelectActiveFilterTable counts three
// rows, which leaves "3.4 kHz" out of reach of the active lookups.
constexpr FilterRow kFt450[] = {
    {}, R("Wide", 25, 4000), R("Norm", 24, 3800), R("Nar", 23, 3600), R("3.4 kHz", 22),
};

constexpr auto kFt2000 = [] {
    struct Rows {
        FilterRow r[31];
    } t{};
    // Shares rows 1 to 21 with kYaesu by number, so a row inserted near the top of that table
    // moves this one too.
    for (int row = 1; row <= 21; ++row) t.r[row] = kYaesu[row];  // up to "1.35 kHz" 6
    constexpr FilterRow tail[] = {R("1.2 kHz", 8), R("800 Hz", 7), R("500 Hz", 6),
                                  R("400 Hz", 5),  R("300 Hz", 4), R("200 Hz", 3),
                                  R("100 Hz", 2),  R("50 Hz", 1),  R("25 Hz", 0)};
    int row = 22;
    for (const FilterRow& f : tail) t.r[row++] = f;
    return t;
}();

// The code equals the row. The loops give 11, 20 and 18 rows, and the final 50 Hz row is number
// 50.
constexpr auto kK3 = [] {
    struct Rows {
        FilterRow r[51];
    } t{};
    int row = 1;
    // Takes the next free row and advances it, so the order of the calls below sets both the rows
    // and the codes.
    auto put = [&](int hz, bool khz) {
        FilterRow f = khz ? R("0.0 kHz", row, hz) : R("000 Hz", row, hz);
        if (khz) {
            f.name[0] = static_cast<char>('0' + hz / 1000);
            f.name[2] = static_cast<char>('0' + hz / 100 % 10);
        } else {
            f.name[0] = static_cast<char>('0' + hz / 100);
            f.name[1] = static_cast<char>('0' + hz / 10 % 10);
            f.name[2] = static_cast<char>('0' + hz % 10);
        }
        t.r[row] = f;
        ++row;
    };
    for (int hz = 5000; hz >= 3000; hz -= 200) put(hz, true);
    for (int hz = 2900; hz >= 1000; hz -= 100) put(hz, true);
    for (int hz = 950; hz >= 100; hz -= 50) put(hz, false);
    // Written apart from the loop, whose three digits would give "050 Hz"; NameWidth skips the
    // leading blank.
    t.r[row] = R(" 50 Hz", row);
    return t;
}();

constexpr FilterRow kFlex[] = {
    {},
    R("20 kHz", 31),
    R("16 kHz", 30),
    R("14 kHz", 28),
    R("12 kHz", 25),
    R("10 kHz", 24),
    R("8 kHz", 23),
    R("6 kHz", 22),
    R("5.6 kHz", 21),
    R("4.0 kHz", 20),
    R("3.3 kHz", 19),
    R("3 kHz", 18),
    R("2.9 kHz", 17),
    R("2.7 kHz", 16),
    R("2.6 kHz", 15),
    R("2.5 kHz", 14),
    R("2.4 kHz", 13),
    R("2.1 kHz", 12),
    R("1.8 kHz", 11),
    R("1.6 kHz", 10),
    R("1.5 kHz", 9),
    R("1.0 kHz", 8),
    R("800 Hz", 7),
    R("600 Hz", 6),
    R("450 Hz", 5),
    R("400 Hz", 5),
    R("250 Hz", 4),
    R("200 Hz", 3),
    R("150 Hz", 2),
    R("100 Hz", 1),
    R("50 Hz", 1),
};

// The codes are those of kMain, which has fewer widths, so several rows share one: 8.0 kHz and
// wider have 33, and 1.0 kHz and narrower have 32. FilterRowByCode relies on this to find the
// matching kMain row.
constexpr FilterRow kRx340[] = {
    {},
    R("16.0 kHz ", 33),
    R("15.2 kHz ", 33),
    R("14.4 kHz ", 33),
    R("13.6 kHz ", 33),
    R("12.8 kHz ", 33),
    R("12.0 kHz ", 33),
    R("11.2 kHz ", 33),
    R("10.4 kHz ", 33),
    R("9.6 kHz ", 33),
    R("8.8 kHz ", 33),
    R("8.0 kHz ", 33),
    R("7.6 kHz ", 33),
    R("7.2 kHz ", 33),
    R("6.8 kHz ", 0),
    R("6.4 kHz ", 0),
    R("6.0 kHz", 0),
    R("5.6 kHz", 1),
    R("5.2 kHz", 3),
    R("4.8 kHz", 4),
    R("4.4 kHz", 5),
    R("4.0 kHz", 7),
    R("3.8 kHz", 7),
    R("3.6 kHz", 8),
    R("3.4 kHz", 9),
    R("3.2 kHz", 9),
    R("3.0 kHz", 10),
    R("2.8 kHz", 11),
    R("2.6 kHz", 12),
    R("2.4 kHz", 14),
    R("2.2 kHz", 15),
    R("2.0 kHz", 17),
    R("1.9 kHz", 17),
    R("1.8 kHz", 18),
    R("1.7 kHz", 19),
    R("1.6 kHz", 19),
    R("1.5 kHz", 20),
    R("1.4 kHz", 21),
    R("1.3 kHz", 21),
    R("1.2 kHz", 22),
    R("1.1 kHz", 23),
    R("1.0 kHz", 32),
    R("900 Hz", 32),
    R("800 Hz", 32),
    R("700 Hz", 32),
    R("600 Hz", 32),
    R("500 Hz", 32),
    R("450 Hz", 32),
    R("400 Hz", 32),
    R("350 Hz", 32),
    R("300 Hz", 32),
    R("250 Hz", 32),
    R("220 Hz", 32),
    R("200 Hz", 32),
    R("170 Hz", 32),
    R("150 Hz", 32),
    R("120 Hz", 32),
    R("100 Hz", 32),
};

template <int N>
constexpr FilterTableRef Ref(const FilterRow (&rows)[N]) {
    // The count leaves out row 0, so it is also the highest valid row number.
    return {rows, N - 1};
}
template <typename T>
constexpr FilterTableRef Ref(const T& t) {
    // For the tables built in a struct; the size comes from the type, so unfilled rows at the end
    // would be counted as well.
    return {t.r, static_cast<int>(sizeof t.r / sizeof t.r[0]) - 1};
}

constexpr YaesuWidthRow kYaesuSsb[] = {{3200, 21}, {3000, 20}, {2900, 19}, {2800, 18}, {2700, 17}, {2600, 16},
                                       {2500, 15}, {2400, 14}, {2300, 13}, {2200, 12}, {2100, 11}, {1950, 10},
                                       {1800, 9},  {1650, 8},  {1500, 7},  {1350, 6},  {1100, 5},  {850, 4},
                                       {600, 3},   {400, 2},   {200, 1}};
constexpr YaesuWidthRow kYaesuCw10[] = {
    {3000, 18}, {2400, 17}, {2000, 16}, {1700, 15}, {1400, 14}, {1200, 13}, {800, 12}, {600, 11}, {500, 10},
    {450, 9},   {400, 8},   {350, 7},   {300, 6},   {250, 5},   {200, 4},   {150, 3},  {100, 2},  {50, 1}};
// Has no 600 Hz entry, unlike kYaesuCw10, so from 800 Hz upwards the same width has a number one
// lower: 800 Hz is 11 here and 12 there.
constexpr YaesuWidthRow kYaesuCw991[] = {
    {3000, 17}, {2400, 16}, {2000, 15}, {1700, 14}, {1400, 13}, {1200, 12}, {800, 11}, {500, 10}, {450, 9},
    {400, 8},   {350, 7},   {300, 6},   {250, 5},   {200, 4},   {150, 3},   {100, 2},  {50, 1}};

constexpr int kLowSsb[] = {0, 5, 10, 20, 30, 40, 50, 60, 80, 100};
constexpr int kLowAm[] = {0, 10, 20, 50, 100};
constexpr int kHighSsb[] = {6000, 4600, 3400, 3000, 2800, 2600, 2400, 2200, 2000, 1800, 1600, 1400};
constexpr int kHighAm[] = {7000, 6000, 5000, 4000, 3000, 2500};

// Copies rows 1..count of a source table; rows past the source stay empty.
void CopyTable(FilterTableRef t, int count) {
    // Clears everything first, so that no rows of a longer table remain behind a shorter one.
    std::memset(g_filtertable, 0, sizeof g_filtertable);
    const int n = std::min(t.count, kFilterTableRows - 1);
    // Copies the source's rows even beyond count, as far as there is room; g_filtercount alone
    // decides which are in use. With kMain and a count of 34, rows such as "260 Hz" are present
    // but Valid rejects them.
    for (int i = 1; i <= n; ++i) g_filtertable[i] = t.rows[i];
    g_filtercount = std::clamp(count, 0, n);
}

// The active table starts as the RX-340 table.
const bool kInitialTable = [] {
    // Runs during static initialization, before any radio is selected. The source is constexpr, so
    // it is ready by then.
    CopyTable(Ref(kRx340), 57);
    return true;
}();

// The check against kFilterTableRows is needed besides the count, because SelectActiveFilterTable
// also sets g_filtercount directly, without the clamp in CopyTable.
bool Valid(int row) { return row >= 1 && row <= g_filtercount && row < kFilterTableRows; }

}  // namespace

// Gives the complete source table, whatever table is active; its count can exceed the active one,
// as with kMain's 39 rows against 34.
FilterTableRef FilterTable(FilterTableId id) {
    switch (id) {
        case FilterTableId::Main:
            return Ref(kMain);
        case FilterTableId::OmniVII:
            return Ref(kOmni);
        case FilterTableId::XK2000:
            return Ref(kXk2000);
        case FilterTableId::Argonaut:
            return Ref(kArgonaut);
        case FilterTableId::Rx400:
            return Ref(kRx400);
        case FilterTableId::Kachina:
            return Ref(kKachina);
        case FilterTableId::Ts850:
            return Ref(kTs850);
        case FilterTableId::Ts990:
            return Ref(kTs990);
        case FilterTableId::Ts890:
            return Ref(kTs890);
        case FilterTableId::Kenwood:
            return Ref(kKenwood);
        case FilterTableId::Yaesu:
            return Ref(kYaesu);
        case FilterTableId::Ft450:
            return Ref(kFt450);
        case FilterTableId::Ft2000:
            return Ref(kFt2000);
        case FilterTableId::K3:
            return Ref(kK3);
        case FilterTableId::Flex:
            return Ref(kFlex);
        case FilterTableId::Rx340:
            return Ref(kRx340);
    }
    return Ref(kMain);
}

// The counts here and in the functions below are written by hand and must change together with
// their arrays.
YaesuWidthTable YaesuSsbWidths() { return {kYaesuSsb, 21}; }
YaesuWidthTable YaesuCwWidthsFtdx10() { return {kYaesuCw10, 18}; }
YaesuWidthTable YaesuCwWidthsFt991() { return {kYaesuCw991, 17}; }
SlopeTable Ts870LowCutSsb() { return {kLowSsb, 10}; }
SlopeTable Ts870LowCutAm() { return {kLowAm, 5}; }
SlopeTable Ts870HighCutSsb() { return {kHighSsb, 12}; }
SlopeTable Ts870HighCutAm() { return {kHighAm, 6}; }

void SelectActiveFilterTable() {
    // The rules run in order and a later one overrides an earlier one. The Omni VII and the XK2000 keep
    // their own tables: their filter codes are the rows of those tables.
    const bool omni = g_omni7 || g_omni7fp;
    // With rx331dir set, or for the Argonaut V, none of these three branches may apply; the table
    // then stays as it was unless a later rule replaces it.
    if (omni && !g_xk2000)
        CopyTable(Ref(kOmni), 38);
    else if (g_xk2000)
        CopyTable(Ref(kXk2000), 44);
    else if (!rx331dir && g_tentec != tentec::kArgonautV)
        CopyTable(Ref(kMain), 34);
    if (g_tentec == tentec::kArgonautV) CopyTable(Ref(kArgonaut), 37);
    if (g_rx340 == rx340::kRx400) CopyTable(Ref(kRx400), 27);
    if (g_kachina) CopyTable(Ref(kKachina), 9);
    if (g_k2 == model::kTs850 || g_k2 == model::kTs950) CopyTable(Ref(kTs850), 13);
    // Within this block g_sdrconsole without a Yaesu goes past the Kenwood tables and ends at the
    // Yaesu table in the last branch.
    if (model::IsTs570DOrLater(g_k2) && !IsK3Group()) {
        if (!g_yaesu && !g_sdrconsole) {
            if (g_kenwood70 == kenwood70::kTs990S)
                CopyTable(Ref(kTs990), 18);
            else if (g_kenwood70 == kenwood70::kTs890S)
                CopyTable(Ref(kTs890), 17);
            else
                CopyTable(Ref(kKenwood), 16);
        } else if (g_yaesu == yaesu::kFt450) {
            CopyTable(Ref(kFt450), 3);
        } else if (g_yaesu == yaesu::kFt2000 || g_yaesu == yaesu::kFt2000D) {
            CopyTable(Ref(kFt2000), 30);
        } else {
            CopyTable(Ref(kYaesu), 33);
        }
    }
    if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) CopyTable(Ref(kK3), 50);
    if (IsPowerSdrGroup()) {
        // Uses all 41 Omni rows, down to 50 Hz, where the Omni VII itself stops at row 38, "200
        // Hz".
        if (!slicemode::IsNetwork(g_slicemode))
            CopyTable(Ref(kOmni), 41);
        else
            CopyTable(Ref(kFlex), 30);
    }
    // These three must follow the table rules, since each CopyTable sets the count anew. They
    // change only the count, and the last one that applies wins.
    if (g_k2fourfilters) g_filtercount = 4;
    if (g_yaesu == yaesu::kFt450) g_filtercount = 3;
    if (g_kachina) g_filtercount = 9;
    WriteTrace(strprintf("filter table %d rows", g_filtercount));
}

int ActiveFilterWidth(int row) { return Valid(row) ? g_filtertable[row].width : 0; }
// 0 is also a real code, for example that of "6.0 kHz" in kMain, so the result does not show
// whether the row was valid.
int ActiveFilterCode(int row) { return Valid(row) ? (g_filtertable[row].code & 0xff) : 0; }
std::string ActiveFilterName(int row) {
    if (!Valid(row)) return "";
    // The length is bounded by the array, so a name that fills it without a NUL is still read
    // correctly.
    return std::string(g_filtertable[row].name,
                       strnlen(g_filtertable[row].name, sizeof g_filtertable[row].name));
}

// Translates an active row into the kMain row with the same code: RX-340 row 29, "2.4 kHz", has
// code 14, which is kMain row 16. Codes not found in kMain's first 34 rows give 0.
int FilterRowByCode(int row) {
    if (!Valid(row)) return 0;
    const int code = g_filtertable[row].code & 0xff;
    for (int i = 1; i <= 34; ++i)
        if ((kMain[i].code & 0xff) == code) return i;
    return 0;
}

// Picks the widest kMain row that is not wider than the active one, so the result can differ from
// FilterRowByCode: RX-340 row 27, "2.8 kHz", gives row 14 (2.7 kHz) by width but row 13 (2.85 kHz)
// by code.
int FilterRowByWidth(int row) {
    if (!Valid(row)) return 0;
    // Row 34 of kMain is 300 Hz, the narrowest the loop looks at. Raising smaller widths to 300
    // makes the search succeed for them too.
    const int w = std::max(g_filtertable[row].width, 300);
    for (int i = 1; i <= 34; ++i)
        if (kMain[i].width <= w) return i;
    return 0;
}

int FindFilterByCode(int code) {
    for (int i = 1; i <= g_filtercount && i < kFilterTableRows; ++i)
        if ((g_filtertable[i].code & 0xff) == (code & 0xff)) return i;
    return 0;
}

// The comparison is exact, including the trailing blank some names carry, so a caller must pass
// the name as ActiveFilterName returns it.
int FindFilterByName(const std::string& name) {
    for (int i = 1; i <= g_filtercount && i < kFilterTableRows; ++i)
        if (ActiveFilterName(i) == name) return i;
    return 0;
}

// Reads a source table chosen by radio, not the active one, so the count set for the active table
// does not limit the index. Index 0 is accepted and reads the empty row, which is what a failed
// FindFilterByCode leads to.
int GetFilterWidth(int index) {
    FilterTableRef t = Ref(kMain);
    if (g_tentec == tentec::kArgonautV)
        t = Ref(kArgonaut);
    else if (g_omni7 || g_omni7fp)
        t = Ref(kOmni);
    if (index < 0 || index > t.count) return 0;
    return t.rows[index].width;
}

int ParseFilterNameHz(const std::string& text) {
    const double v = std::atof(text.c_str());
    // The size of the number decides, not the unit text: "2.4 kHz" is below 10 and becomes 2400,
    // "900 Hz" stays 900. Going through text rounds first, so a product a hair below a whole
    // number does not lose 1 Hz when atoi drops the fraction.
    const std::string s = v < 10 ? strprintf("%1.2f", v * 1000) : strprintf("%3.0f", v);
    return std::atoi(s.c_str());
}
