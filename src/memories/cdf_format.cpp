// ".cdf" lines: name, frequency, mode, filter width in Hz, country, language and, with split, the VFO B
// frequency, separated by commas.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "memories/memory_formats.h"
#include "radio/command/radio_command.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Turns CStation records into comma-separated lines and back, and cuts a whole text into such
// lines. The filter is written as a plain width in Hz, not by name, so reading has to find a
// matching row in g_filtertable and take the name from there. That search depends on the radio
// globals and the current table, so one line can give different filter names on different radios.
constexpr std::size_t kCdfLineMax = 191;

// The format has no quoting, so a comma inside a field would shift the fields after it. "Reno, NV"
// becomes "Reno", two spaces, "NV".
std::string NoCommas(std::string s) {
    for (char& c : s)
        if (c == ',') c = ' ';
    return s;
}

// "%9.6f" cut to its first nine characters.
std::string CdfFrequency(double mhz) {
    char buf[400];
    // 7.074 is padded to " 7.074000", while 144.2 prints as "144.200000" and loses its last digit.
    // The buffer is large because %f writes out each digit of a huge value.
    std::snprintf(buf, sizeof buf, "%9.6f", mhz);
    return std::string(buf).substr(0, 9);
}

// The integer a C "%d" read of the text gives, held within int.
long LeadingInt(const std::string& s) {
    errno = 0;
    long v = std::strtol(s.c_str(), nullptr, 10);
    if (v > 1000000000L) v = 1000000000L;
    if (v < -1000000000L) v = -1000000000L;
    return v;
}

}  // namespace

std::string CdfFilterWidth(const std::string& filter) {
    // Only the first word counts: "2.4 kHz" gives 2400 and "500 Hz" gives 500. Text that does not
    // start with a number gives an empty field.
    const std::string token = filter.substr(0, filter.find(' '));
    if (token.empty()) return "";
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    if (end == token.c_str() || !std::isfinite(v)) return "";
    // A name with a decimal point is in kHz.
    const double hz = token.find('.') != std::string::npos ? v * 1000.0 : v;
    // Keeps the rounded value within a 32-bit long.
    if (std::fabs(hz) > 1e9) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", std::lround(hz));
    return buf;
}

std::string FormatCdfLine(const CStation& s) {
    std::string line = NoCommas(s.name);
    for (const std::string& field :
         {CdfFrequency(s.frequency), NoCommas(s.mode), CdfFilterWidth(NoCommas(s.filter)),
          NoCommas(s.country), NoCommas(s.language)}) {
        line += ',';
        line += field;
    }
    // Without split the line ends at the language; ParseCdfLine fills the absent field with an
    // empty string, which reads as 0.
    if (s.split_frequency > 0.0001) {
        line += ',';
        line += CdfFrequency(s.split_frequency);
    }
    return line;
}

std::string FilterRowName(int row) {
    if (row < 0 || row >= kFilterTableRows) return "";
    const FilterRow& r = g_filtertable[row];
    // The length is bounded by the array, so a name that fills it without a terminator is still
    // read correctly.
    return std::string(r.name, strnlen(r.name, sizeof r.name));
}

// Rows count from 1, widest first. A field of "2.4" reads as 2, is below 10, and so becomes 2400
// before the search. A field with no number counts as 6000.
int FilterRowForWidthField(const std::string& field) {
    long w = LeadingInt(field);
    if (w == 0) w = 6000;
    if (w < 10) {
        // The field is in kHz: scaled, printed with two decimals and read back as an integer.
        double hz = std::strtod(field.c_str(), nullptr) * 1000.0;
        if (!std::isfinite(hz) || hz > 1e9) hz = 1e9;
        if (hz < -1e9) hz = -1e9;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%1.2f", hz);
        w = LeadingInt(buf);
    }
    int lower = 300, upper = 8000;
    if (rx331dir) {
        lower = 100;
        upper = 16000;
    } else if (g_tentec == tentec::kArgonautV) {
        lower = 200;
        upper = 3000;
    }
    // Capping at kFilterTableRows - 1 keeps the highest row number inside the table, whatever
    // g_filtercount holds.
    const int count = std::min(std::max(g_filtercount, 0), kFilterTableRows - 1);
    const int last = count > 0 ? count : 2;
    if (w >= upper) return 1;
    if (w <= lower) return last;
    // Picks the row where the widths step from above w to w or below: with rows of 6000, 2400 and
    // 500, a width of 2000 gives row 3.
    for (int r = 2; r <= count; ++r)
        if (g_filtertable[r].width <= w && g_filtertable[r - 1].width > w) return r;
    return last;
}

std::unique_ptr<CStation> ParseCdfLine(const std::string& line) {
    auto s = std::make_unique<CStation>();
    s->language.clear();
    s->mode.clear();
    s->frequency = 0;
    std::vector<std::string> f;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        f.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Guarantees that f[0] to f[6] exist on a short line; fields beyond the seventh are ignored.
    f.resize(std::max<std::size_t>(f.size(), 7));
    s->name = f[0];
    s->frequency = std::strtod(f[1].c_str(), nullptr);
    s->mode = f[2];
    s->filter = FilterRowName(FilterRowForWidthField(f[3]));
    s->country = f[4];
    s->language = f[5];
    s->split_frequency = std::strtod(f[6].c_str(), nullptr);
    return s;
}

std::vector<std::string> SplitCdfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            // CR and LF each end a line, so the LF of a CRLF pair meets an empty line and is
            // skipped, as blank lines are.
            if (!cur.empty()) lines.push_back(cur);
            cur.clear();
            continue;
        }
        cur.push_back(c);
        // A line that reaches the limit is kept at that length and ends the reading; the text
        // after it is not looked at.
        if (cur.size() >= kCdfLineMax) {
            lines.push_back(cur);
            return lines;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}
