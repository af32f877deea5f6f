// Settings read: one key's value, in the value forms of settings keys. Every read goes through the profile
// reader with a default text and a buffer size, so a read never fails: a number that is not a number reads as
// 0 (or as its leading number), and no parser ever looks past the end of the text it was given.
#pragma once

#include <string>

#include "platform/wintypes.h"

// The buffer size of a read when none is named.
inline constexpr DWORD kSettingBuffer = 40;
// Port names are read through a larger buffer: Linux device paths (/dev/serial/by-id/...) are long.
inline constexpr DWORD kPortNameBuffer = 256;
// The radio's port when the file names none; read at start before the settings are loaded, too.
inline constexpr char kRadioPortDefault[] = "COM0";

// C atoi: leading blanks, an optional sign, digits up to the first other character. Saturates at the int
// range.
int ParseSettingInt(const std::string& text);
// C atol with the 32-bit long of the settings file's writer; saturates at that range.
long ParseSettingLong(const std::string& text);
// C atof in the C locale whatever the user's locale. A value that is not finite (inf, nan, overflow) reads as
// 0.
double ParseSettingReal(const std::string& text);
// A real kept as float: as ParseSettingReal, and 0 when it does not fit a float.
float ParseSettingFloat(const std::string& text);

std::string ReadSettingText(const char* section, const char* key, const char* defaultText,
                            const std::string& path, DWORD size = kSettingBuffer);
int ReadSettingInt(const char* section, const char* key, const char* defaultText, const std::string& path);
long ReadSettingLong(const char* section, const char* key, const char* defaultText, const std::string& path);
double ReadSettingReal(const char* section, const char* key, const char* defaultText,
                       const std::string& path);
float ReadSettingFloat(const char* section, const char* key, const char* defaultText,
                       const std::string& path);
// Window scale factors: a value outside kMinScale..kMaxScale (a typo such as 140 for 1.40, zero, a
// negative number) gives the default, so a window is never sized past what a screen can show.
inline constexpr float kMinScale = 0.25f;
inline constexpr float kMaxScale = 4.0f;
float ReadSettingScale(const char* section, const char* key, const char* defaultText,
                       const std::string& path);
// A value read outside lo..hi, the range its use can carry, becomes the fallback.
inline void KeepIn(int& value, int lo, int hi, int fallback) {
    if (value < lo || value > hi) value = fallback;
}
// An integer that must lie within lo..hi to be used (font sizes, list positions); otherwise the default.
int ReadSettingIntIn(const char* section, const char* key, const char* defaultText, int lo, int hi,
                     const std::string& path);

// A port key names a port when its first character is "C" or "c" ("COM5") or when it is a device path
// beginning with "/" (a serial device, a /dev/serial/by-id link or a pseudo-terminal). Anything else ("0",
// "NONE") names none.
bool IsPortName(const std::string& text);

// A placement text "%04d %04d %04d %04d": `count` numbers at character offsets 0, 5, 10 and 15. A text too
// short to hold the last field's first character is treated as empty: false, and nothing is stored.
bool ParsePlacement(const std::string& text, int count, int* out);

// Truncation toward zero of a product such as a scaled font height, saturating at the int range (a scale
// read from a hand-edited file may be huge).
int TruncToInt(double value);

// A dotted IPv4 address "a.b.c.d" (each 0-255) in network byte order as the socket layer keeps it;
// 0xFFFFFFFF (no address) for any other text.
DWORD ParseIpv4(const std::string& text);
