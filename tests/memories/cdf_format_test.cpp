// ".cdf" lines: export of a station, the filter-width field both ways and the line splitting of imports.
#include <gtest/gtest.h>

#include <cstring>

#include "memories/memory_formats.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

namespace {

// A filter table of this test's own: rows from wide to narrow.
void FillFilterTable() {
    const struct {
        const char* name;
        int width;
    } rows[] = {{"16.0 kHz ", 16000}, {"6.0 kHz", 6000}, {"2.4 kHz", 2400}, {"500 Hz", 500}};
    // Rows are filled from 1; row 0 is left untouched.
    int r = 1;
    for (const auto& row : rows) {
        // The copy below brings no terminating zero, so the field is cleared first. Otherwise the
        // tail of a longer earlier name would remain behind the new one.
        std::memset(g_filtertable[r].name, 0, sizeof g_filtertable[r].name);
        std::memcpy(g_filtertable[r].name, row.name, std::strlen(row.name));
        g_filtertable[r].width = row.width;
        ++r;
    }
    // This count must match the number of rows above.
    g_filtercount = 4;
}

}  // namespace

TEST(CdfFormat, ExportedLineOfTheDocumentedExample) {
    CStation s;
    s.name = "Net, evening";
    s.frequency = 7.05;
    s.mode = "LSB";
    s.filter = "2.4 kHz";
    s.country = "USA";
    s.language = "English";
    // A comma would split the field, so it becomes a space, and "Net, evening" ends up with two
    // spaces. The frequency fills nine characters: 7.05 gets a leading space and six decimals,
    // 145.5 only five decimals.
    EXPECT_EQ(FormatCdfLine(s), "Net  evening, 7.050000,LSB,2400,USA,English");
    s.split_frequency = 7.2;
    EXPECT_EQ(FormatCdfLine(s), "Net  evening, 7.050000,LSB,2400,USA,English, 7.200000");
    s.frequency = 145.5;
    s.split_frequency = 0.0001;  // not above the split threshold
    s.country = "U,S";
    EXPECT_EQ(FormatCdfLine(s), "Net  evening,145.50000,LSB,2400,U S,English");
}

TEST(CdfFormat, FilterWidthFieldFromTheFilterName) {
    const struct {
        const char* name;
        const char* field;
    } cases[] = {{"2.4 kHz", "2400"}, {"16.0 kHz ", "16000"}, {"500 Hz", "500"}, {"", ""}, {"6000", "6000"},
                 {"Wide", ""}};  // a name that holds no width gives no digits, like an empty one
    // No filter table is filled here: the width comes from the name's own text, with kHz
    // multiplied out, so "2.4 kHz" gives 2400.
    for (const auto& c : cases) EXPECT_EQ(CdfFilterWidth(c.name), c.field) << c.name;
}

TEST(CdfFormat, ImportedWidthBecomesAFilterRowByTheRadiosLimits) {
    FillFilterTable();
    // Zero and empty fields fall back to 6.0 kHz, and 2.4 is read as kHz. By default 8000 is the
    // first width for the 16.0 kHz row; with g_tentec at 3 that is already 3000, while with
    // rx331dir set even 10000 stays at 6.0 kHz. Negative and overflowing numbers end at the
    // narrowest and widest rows.
    const struct {
        int tentec;
        int rx331;
        const char* field;
        const char* filter;
    } cases[] = {
        {0, 0, "2.4", "2.4 kHz"},     {0, 0, "0", "6.0 kHz"},      {0, 0, "", "6.0 kHz"},
        {0, 0, "16000", "16.0 kHz "}, {0, 0, "8000", "16.0 kHz "}, {0, 0, "7999", "6.0 kHz"},
        {0, 0, "300", "500 Hz"},      {0, 0, "301", "500 Hz"},     {0, 0, "2400", "2.4 kHz"},
        {0, 0, "2399", "500 Hz"},     {3, 0, "3000", "16.0 kHz "}, {3, 0, "2999", "2.4 kHz"},
        {3, 0, "200", "500 Hz"},      {0, 1, "10000", "6.0 kHz"},  {0, 1, "16000", "16.0 kHz "},
        {0, 1, "100", "500 Hz"},      {0, 0, "-5", "500 Hz"},      {0, 0, "99999999999999", "16.0 kHz "},
    };
    for (const auto& c : cases) {
        // Both radio settings are written for each case, so none inherits the limits of the case
        // before.
        g_tentec = c.tentec;
        rx331dir = c.rx331;
        auto s = ParseCdfLine(std::string("X,14.2,USB,") + c.field + ",,,");
        EXPECT_EQ(s->filter, c.filter) << c.field << " tentec " << c.tentec << " rx331 " << c.rx331;
    }
}

TEST(CdfFormat, ImportedFieldsAndMissingOnes) {
    FillFilterTable();
    auto s = ParseCdfLine("X,14.2,USB,2.4,,,");
    EXPECT_EQ(s->name, "X");
    EXPECT_DOUBLE_EQ(s->frequency, 14.2);
    EXPECT_EQ(s->mode, "USB");
    EXPECT_EQ(s->filter, "2.4 kHz");
    EXPECT_EQ(s->country, "");
    EXPECT_EQ(s->language, "");
    EXPECT_EQ(s->split_frequency, 0.0);

    auto t = ParseCdfLine("Net  evening, 7.050000,LSB,2400,USA,English, 7.200000");
    EXPECT_DOUBLE_EQ(t->frequency, 7.05);
    EXPECT_EQ(t->country, "USA");
    EXPECT_EQ(t->language, "English");
    EXPECT_DOUBLE_EQ(t->split_frequency, 7.2);

    // A line without commas is all name, and the missing frequency reads as zero.
    auto u = ParseCdfLine("only a name");
    EXPECT_EQ(u->name, "only a name");
    EXPECT_EQ(u->frequency, 0.0);
}

TEST(CdfFormat, ExportedWidthImportsBackToTheSameRow) {
    FillFilterTable();
    CStation s;
    s.name = "W";
    s.frequency = 9.58;
    // The trailing space belongs to the row's name and must survive the trip through 16000 and
    // back.
    s.filter = "16.0 kHz ";
    EXPECT_EQ(ParseCdfLine(FormatCdfLine(s))->filter, "16.0 kHz ");
}

TEST(CdfFormat, LinesEndAtCrOrLfAndStopAtTheLengthLimit) {
    // Runs of CR and LF in any mix count as one line end, so no empty lines come out.
    EXPECT_EQ(SplitCdfLines("a\r\nb\n\n\rc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(SplitCdfLines("").empty());
    const std::string longLine(200, 'x');
    // The overlong line is cut to 191 characters and ends the import: "after" is not returned. A
    // line of 190 characters still lets the next one through.
    const auto lines = SplitCdfLines("first\r\n" + longLine + "\r\nafter\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::string(191, 'x'));
    EXPECT_EQ(SplitCdfLines(std::string(190, 'y') + "\nz").size(), 2u);
}
