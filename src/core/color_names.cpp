/*
 * Translates between colour names and COLORREF values, both ways through one table of names and
 * numbers. The order of the table decides which name a colour gets when several entries give the
 * same value. The user colours are read afresh at each lookup, so they must be loaded before a
 * name that refers to them is turned into a colour.
 */
#include "core/color_names.h"

int g_colorindex = 0;
int g_color1red = 10, g_color1green = 10, g_color1blue = 10;
int g_color2red = 10, g_color2green = 10, g_color2blue = 10;

namespace {
struct NamedColor {
    const char* name;
    int index;
};
// In the order in which a colour is matched to a name.
constexpr NamedColor kNameOrder[] = {
    {"BLACK", 0},      {"WHITE", 1},    {"RED", 2},        {"GREEN", 3},    {"YELLOW", 5},  {"BLUE", 4},
    {"PURPLE", 7},     {"CYAN", 6},     {"COLOR1", 8},     {"COLOR2", 9},   {"LO RED", 11}, {"LO GREEN", 12},
    {"LO YELLOW", 14}, {"LO BLUE", 13}, {"LO PURPLE", 16}, {"LO CYAN", 15}, {"GRAY", 10},
};

// Folds ASCII letters by hand, so the result does not depend on the locale.
bool SameNameNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (x != y) return false;  // the table's names are upper case
    }
    // Both must end together, so "LO" does not match "LO RED".
    return i == a.size() && b[i] == 0;
}

COLORREF ColorOfIndex(int index) {
    switch (index) {
        case 0:
            return RGB(0, 0, 0);
        case 1:
            return RGB(255, 255, 255);
        case 2:
            return RGB(255, 0, 0);
        case 3:
            return RGB(0, 255, 0);
        case 4:
            return RGB(0, 0, 255);
        case 5:
            return RGB(255, 255, 0);
        case 6:
            return RGB(0, 255, 255);
        case 7:
            return RGB(255, 0, 255);
        case 8:
            return RGB(g_color1red, g_color1green, g_color1blue);
        case 9:
            return RGB(g_color2red, g_color2green, g_color2blue);
        case 10:
            return RGB(192, 192, 192);
        case 11:
            return RGB(192, 0, 0);
        case 12:
            return RGB(0, 192, 0);
        case 13:
            return RGB(0, 0, 192);
        case 14:
            return RGB(192, 192, 0);
        case 15:
            return RGB(0, 192, 192);
        case 16:
            return RGB(192, 0, 192);
        default:
            return RGB(0, 0, 0);
    }
}
}  // namespace

COLORREF ColorFromName(const std::string& name) {
    for (const NamedColor& c : kNameOrder)
        if (SameNameNoCase(name, c.name)) return ColorOfIndex(c.index);
    return RGB(0, 0, 0);
}

const char* ColorName(COLORREF color) {
    for (const NamedColor& c : kNameOrder) {
        // With equal user colours the earlier entry wins: at the starting values, 10 for all six
        // parts, that colour is named COLOR1.
        if (ColorOfIndex(c.index) == color) {
            g_colorindex = c.index;
            return c.name;
        }
    }
    return nullptr;
}
