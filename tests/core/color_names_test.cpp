// The colour names of the settings file, both ways, with the names that share a colour.
#include "core/color_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// One fixed colour as the settings file names it, with the number ColorName leaves in g_colorindex
// when it finds that colour.
struct Named {
    const char* name;
    COLORREF color;
    int index;
};
// The index runs from 0 to 7 and goes on at 10, because 8 and 9 belong to the user colours COLOR1
// and COLOR2.
const Named kNamed[] = {
    {"BLACK", RGB(0, 0, 0), 0},          {"WHITE", RGB(255, 255, 255), 1},
    {"RED", RGB(255, 0, 0), 2},          {"GREEN", RGB(0, 255, 0), 3},
    {"BLUE", RGB(0, 0, 255), 4},         {"YELLOW", RGB(255, 255, 0), 5},
    {"CYAN", RGB(0, 255, 255), 6},       {"PURPLE", RGB(255, 0, 255), 7},
    {"GRAY", RGB(192, 192, 192), 10},    {"LO RED", RGB(192, 0, 0), 11},
    {"LO GREEN", RGB(0, 192, 0), 12},    {"LO BLUE", RGB(0, 0, 192), 13},
    {"LO YELLOW", RGB(192, 192, 0), 14}, {"LO CYAN", RGB(0, 192, 192), 15},
    {"LO PURPLE", RGB(192, 0, 192), 16},
};

std::string Lower(const char* s) {
    std::string r = s;
    // Adding 32 turns 'A' (65) into 'a' (97); the space in "LO RED" is left as it is.
    for (char& c : r) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return r;
}
// ColorName returns null for a colour without a name, and a std::string must not be built from
// null.
std::string NameOf(COLORREF c) {
    const char* n = ColorName(c);
    return n ? n : "(none)";
}
}  // namespace

TEST(ColorNames, EveryFixedNameBothWays) {
    // User colours that match nothing fixed.
    g_color1red = 1, g_color1green = 2, g_color1blue = 3;
    g_color2red = 4, g_color2green = 5, g_color2blue = 6;
    for (const Named& n : kNamed) {
        EXPECT_EQ(ColorFromName(n.name), n.color) << n.name;
        EXPECT_EQ(ColorFromName(Lower(n.name)), n.color) << Lower(n.name);
        // The name is looked up before the index is compared, since that call is what sets
        // g_colorindex.
        EXPECT_EQ(NameOf(n.color), n.name);
        EXPECT_EQ(g_colorindex, n.index) << n.name;
    }
    EXPECT_EQ(ColorFromName("COLOR1"), RGB(1, 2, 3));
    EXPECT_EQ(NameOf(RGB(1, 2, 3)), "COLOR1");
    EXPECT_EQ(g_colorindex, 8);
    EXPECT_EQ(NameOf(RGB(4, 5, 6)), "COLOR2");
    EXPECT_EQ(g_colorindex, 9);
}

// The texts are near misses: one letter too many, a doubled or leading space, a wrong first
// letter, the bare prefix. None may match in part.
TEST(ColorNames, UnknownTextsAreBlackAndUnnamedColoursHaveNoName) {
    for (const char* text : {"ORANGE", "", "BLACKX", "LO", "LO  CYAN", " RED", "COLOR3", "TED", "XLUE"})
        EXPECT_EQ(ColorFromName(text), RGB(0, 0, 0)) << '"' << text << '"';
    // A marker value; a failed lookup must not change it.
    g_colorindex = 7;
    EXPECT_EQ(ColorName(RGB(1, 1, 1)), nullptr);
    EXPECT_EQ(g_colorindex, 7);  // left alone
}

TEST(ColorNames, UserColoursFollowTheirComponentsAtTheTimeOfTheCall) {
    g_color1red = 10, g_color1green = 20, g_color1blue = 30;
    EXPECT_EQ(ColorFromName("color1"), RGB(10, 20, 30));
    g_color1blue = 40;
    EXPECT_EQ(ColorFromName("Color1"), RGB(10, 20, 40));
}

// The lookup order is the full colours, then COLOR1, COLOR2, and last GRAY and the LO colours.
// With COLOR1 set to RGB(192, 0, 0), that colour is therefore COLOR1 with index 8 and not LO RED
// with 11.
TEST(ColorNames, SharedColoursTakeTheFirstNameInOrder) {
    struct Case {
        COLORREF user1, user2, asked;
        const char* name;
        int index;
    } cases[] = {
        {RGB(255, 0, 0), RGB(9, 9, 9), RGB(255, 0, 0), "RED", 2},  // a full colour wins over COLOR1
        {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), "WHITE", 1},
        {RGB(192, 0, 0), RGB(9, 9, 9), RGB(192, 0, 0), "COLOR1", 8},          // COLOR1 wins over a LO colour
        {RGB(9, 9, 9), RGB(192, 192, 192), RGB(192, 192, 192), "COLOR2", 9},  // and COLOR2 over GRAY
        {RGB(7, 7, 7), RGB(7, 7, 7), RGB(7, 7, 7), "COLOR1", 8},              // equal user colours: COLOR1
        {RGB(0, 0, 0), RGB(9, 9, 9), RGB(0, 0, 0), "BLACK", 0},
    };
    for (const Case& c : cases) {
        // The user colours live in separate red, green and blue globals, so each case is taken
        // apart into them.
        g_color1red = GetRValue(c.user1), g_color1green = GetGValue(c.user1),
        g_color1blue = GetBValue(c.user1);
        g_color2red = GetRValue(c.user2), g_color2green = GetGValue(c.user2),
        g_color2blue = GetBValue(c.user2);
        EXPECT_EQ(NameOf(c.asked), c.name);
        EXPECT_EQ(g_colorindex, c.index) << c.name;
        // The name read back gives the same colour: the writer and the reader agree.
        EXPECT_EQ(ColorFromName(c.name), c.asked) << c.name;
    }
}
