// Checks for text that other programs hand to this one (files, datagrams, serial ports).
#pragma once

#include <string>

// A plain decimal number of MHz ("14.074", " 7.1 "): digits with at most one point, blanks around it
// allowed; at most 12 characters of number. False for anything else (signs, exponents, letters, empty).
bool ParseMhz(const std::string& text, double* mhz);
bool IsAsciiLetter(char c);
// Only the digits 0-9, and at least one.
bool IsDigits(const std::string& text);
// Exactly three digits.
bool IsBearingText(const std::string& text);
// 1 to 15 characters of letters, digits and "/", not "/" alone.
bool IsCallsign(const std::string& text);
