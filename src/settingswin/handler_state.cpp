#include "settingswin/handler_state.h"

#include <cctype>
#include <climits>

int g_tunerclear = 0;
int g_newk1ellead = 0, g_newk1eltail = 0, g_newk1elfirst = 0;
int g_autoclicked = 0;
int g_rotor_turn_request = 0;

int NumberOfText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // Digits past the int range only keep the value at its bound, so a long run of digits cannot overflow.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
