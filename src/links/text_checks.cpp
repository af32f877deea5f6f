/*
 * Accepts or refuses short texts by testing their characters one by one. ParseMhz also yields a
 * number, written only when the text passes.
 */
#include "links/text_checks.h"

#include <cstdlib>

bool ParseMhz(const std::string& text, double* mhz) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    // The limit applies after the blanks are trimmed, so padding does not count towards the 12
    // characters.
    if (e == b || e - b > 12) return false;
    int points = 0;
    int digits = 0;
    for (size_t i = b; i < e; ++i) {
        if (text[i] == '.') {
            ++points;
        } else if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    // A digit is required because "." alone would otherwise pass; ".5" and "7." are accepted.
    if (points > 1 || digits == 0) return false;
    *mhz = std::strtod(text.substr(b, e - b).c_str(), nullptr);
    return true;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsBearingText(const std::string& text) { return text.size() == 3 && IsDigits(text); }

bool IsCallsign(const std::string& text) {
    if (text.empty() || text.size() > 15) return false;
    bool alnum = false;
    for (char c : text) {
        if (IsAsciiLetter(c) || (c >= '0' && c <= '9'))
            alnum = true;
        else if (c != '/')
            return false;
    }
    // Still false for a text of nothing but "/".
    return alnum;
}
