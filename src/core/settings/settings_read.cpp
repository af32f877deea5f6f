// Settings read: one key's value from the settings file, in its value form.
#include "core/settings/settings_read.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/profile.h"

namespace {
// Fetches a key's text and turns it into a value of the wanted type. The typed readers hand the
// text from ReadSettingText to the matching parser, which takes the leading number, ignores what
// follows it and gives 0 when there is none. Readers with a range put the parsed default in place
// of a value outside it. The parsers keep no state and report bad text through their result,
// without throwing.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Leading number of the text with C's rules, clamped to [lo, hi].
long long LeadingInteger(const std::string& text, long long lo, long long hi) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    // Takes one sign at most, so "+-5" has no digits next and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stops at hi + 1, not hi, so that a negative number can still reach lo: "-99999999999" is
        // held at 2147483648 and negated to exactly the int minimum. hi must stay far below the
        // long long limit.
        if (value > hi + 1) value = hi + 1;  // keeps the sum bounded; clamped below
    }
    if (negative) value = -value;
    return value < lo ? lo : (value > hi ? hi : value);
}
}  // namespace

int ParseSettingInt(const std::string& text) {
    return static_cast<int>(
        LeadingInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long ParseSettingLong(const std::string& text) {
    // Uses the limits of LONG, 32 bits on Windows, so the result does not depend on how wide long
    // is.
    return static_cast<long>(
        LeadingInteger(text, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

double ParseSettingReal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // from_chars accepts no leading '+', so it is skipped here. In "+-5" it stays, which makes the
    // parse fail and give 0 instead of -5.
    if (i < text.size() && text[i] == '+' && !(i + 1 < text.size() && text[i + 1] == '-')) ++i;
    double value = 0;
    const char* begin = text.data() + i;
    auto result = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", hence the second test.
    if (result.ec != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

float ParseSettingFloat(const std::string& text) {
    double value = ParseSettingReal(text);
    // Must come before the cast, because converting a double beyond float's range is undefined.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return 0;
    return static_cast<float>(value);
}

std::string ReadSettingText(const char* section, const char* key, const char* defaultText,
                            const std::string& path, DWORD size) {
    return platform::GetProfileText(section, key, defaultText, path, size);
}

int ReadSettingInt(const char* section, const char* key, const char* defaultText, const std::string& path) {
    return ParseSettingInt(ReadSettingText(section, key, defaultText, path));
}

long ReadSettingLong(const char* section, const char* key, const char* defaultText, const std::string& path) {
    return ParseSettingLong(ReadSettingText(section, key, defaultText, path));
}

double ReadSettingReal(const char* section, const char* key, const char* defaultText,
                       const std::string& path) {
    return ParseSettingReal(ReadSettingText(section, key, defaultText, path));
}

float ReadSettingFloat(const char* section, const char* key, const char* defaultText,
                       const std::string& path) {
    return ParseSettingFloat(ReadSettingText(section, key, defaultText, path));
}

float ReadSettingScale(const char* section, const char* key, const char* defaultText,
                       const std::string& path) {
    const float value = ReadSettingFloat(section, key, defaultText, path);
    if (value >= kMinScale && value <= kMaxScale) return value;
    // The default is not held to the range itself, so callers have to pass one that fits.
    return ParseSettingFloat(defaultText);
}

int ReadSettingIntIn(const char* section, const char* key, const char* defaultText, int lo, int hi,
                     const std::string& path) {
    const int value = ReadSettingInt(section, key, defaultText, path);
    if (value >= lo && value <= hi) return value;
    // With lo 1, hi 10 and default "4", a stored 12 gives 4, not the nearer end 10.
    return ParseSettingInt(defaultText);
}

bool IsPortName(const std::string& text) {
    if (text.empty()) return false;
    // Judges by the first character alone: "COM3" and "/dev/ttyS0" pass, "3" and "NONE" do not.
    return text[0] == 'C' || text[0] == 'c' || text[0] == '/';
}

bool ParsePlacement(const std::string& text, int count, int* out) {
    // Numbers start at every fifth character and the last may be a single digit, so four need 5 *
    // 3 + 1 = 16 characters. "0010,0200,0800,0600" gives 10, 200, 800 and 600. On false, out is
    // left untouched.
    if (count <= 0 || text.size() < static_cast<size_t>(5 * (count - 1) + 1)) return false;
    for (int i = 0; i < count; ++i) out[i] = ParseSettingInt(text.substr(static_cast<size_t>(5 * i)));
    return true;
}

int TruncToInt(double value) {
    // Infinity gives 0 too, not a limit. The checks come before the cast, which is undefined for
    // values an int cannot hold.
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

DWORD ParseIpv4(const std::string& text) {
    unsigned char bytes[4] = {};
    size_t pos = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.') return 0xFFFFFFFFu;
            ++pos;
        }
        size_t start = pos;
        unsigned value = 0;
        // Reads three digits at most; a fourth one then fails the test for the dot or for the end
        // of the text.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 3)
            value = value * 10 + static_cast<unsigned>(text[pos++] - '0');
        if (pos == start || value > 255) return 0xFFFFFFFFu;
        bytes[part] = static_cast<unsigned char>(value);
    }
    if (pos != text.size()) return 0xFFFFFFFFu;
    DWORD address = 0;
    // Copying bytes keeps the first part at the lowest address whatever the machine's byte order.
    std::memcpy(&address, bytes,
                sizeof address);  // the bytes in address order, as the socket layer keeps them
    return address;
}
