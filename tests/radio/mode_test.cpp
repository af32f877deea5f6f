// Mode both ways: the program's mode becomes each family's command, and the radio's mode codes come back
// as the program's modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "radio/command/mode_commands.h"
#include "radio/reply/mode_reply.h"
#include "radio/reply/radio_reply.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

// ---- The radio's codes back into modes ----

struct ConvCase {
    // The name becomes the last part of the generated test name, so it must be unique in the table
    // and hold only letters, digits or underscores; googletest does not accept others.
    const char* name;
    // These values go into the globals of the same names. rttymode is the sideband choice for
    // modes '5' and '7', rttymode2 the one for '8' and '9'. On a Kenwood in USB, code '6' becomes
    // '7' when rttymode is 1; on one already in '8' it becomes '8' or '9', by rttymode2 0 or 1.
    int k2, yaesu, ft891, k4, kenwood70, kwcwr, rttymode, rttymode2;
    // The old mode is an input because four data modes share two Kenwood codes, '6' and '9'. A
    // radio already in '8' or '9' stays in that pair, while the rows that start from '1' land on
    // '5' or '7'.
    char current;  // g_mode before the reply
    // In MHz. It decides the result in the Ft891 rows, where codes '1' and '2' are read by
    // frequency; the other rows carry 14.2 throughout.
    double freq;
    char code;
    // Plain 0 means that the code gives no mode, and it must not be confused with the character
    // '0', which is AM: K2HasNoFm expects 0 for code '4', while Am expects '0' for code '5'.
    char want;
};

class ConvMode : public ::testing::TestWithParam<ConvCase> {};

// A row writes all of its settings, zeros included, so none of these globals keeps a value from
// the row that ran before.
TEST_P(ConvMode, GivesTheProgramsMode) {
    const ConvCase& c = GetParam();
    g_k2 = c.k2;
    g_yaesu = c.yaesu;
    g_ft891 = c.ft891;
    g_k4 = c.k4;
    g_kenwood70 = c.kenwood70;
    g_kwcwr = c.kwcwr;
    g_rttymode = c.rttymode;
    g_rttymode2 = c.rttymode2;
    g_mode = c.current;
    radio_freq = c.freq;
    // The Ft891 rows pin the limits exactly. Code '1' gives LSB up to and including 10.0 and USB
    // at 10.001, except that 5.3 to 5.5, both ends included, is USB. Code '2' turns at 8.0, which
    // already counts as USB: 7.999 gives '2' and 8.0 gives '1'. It is USB at 5.357 as well.
    EXPECT_EQ(k2convmode(c.code), c.want);
}

// rttymode: 0 LSB, 1 USB.
INSTANTIATE_TEST_SUITE_P(
    Codes, ConvMode,
    ::testing::Values(ConvCase{"KenwoodLsb", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '1', '2'},
                      ConvCase{"KenwoodUsb", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '2', '1'},
                      ConvCase{"CwPlain", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '3', '3'},
                      ConvCase{"CwWithKwCwr", 70, 0, 0, 0, 1, 1, 1, 0, '1', 14.2, '3', ':'},
                      ConvCase{"CwrWithKwCwr", 70, 0, 0, 0, 1, 1, 1, 0, '1', 14.2, '7', '3'},
                      ConvCase{"PowerSdrSwapsCw", 75, 0, 0, 0, 0, 0, 1, 0, '1', 14.2, '3', ':'},
                      ConvCase{"PowerSdrSwapsCwr", 75, 0, 0, 0, 0, 0, 1, 0, '1', 14.2, '7', '3'},
                      ConvCase{"K2HasNoFm", 1, 0, 0, 0, 0, 0, 1, 0, '1', 14.2, '4', 0},
                      ConvCase{"K2HasNoAm", 1, 0, 0, 0, 0, 0, 1, 0, '1', 14.2, '5', 0},
                      ConvCase{"Am", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '5', '0'},
                      ConvCase{"KenwoodSixRttyWithLsb", 70, 0, 0, 0, 1, 0, 0, 0, '1', 14.2, '6', '5'},
                      ConvCase{"KenwoodSixRttyrWithUsb", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '6', '7'},
                      ConvCase{"SixStaysInSecondPairLsb", 70, 0, 0, 0, 1, 0, 1, 0, '8', 14.2, '6', '8'},
                      ConvCase{"SixStaysInSecondPairUsb", 70, 0, 0, 0, 1, 0, 1, 1, '8', 14.2, '6', '9'},
                      ConvCase{"Ts990SixIsRtty", 70, 0, 0, 0, 2, 0, 1, 0, '1', 14.2, '6', '5'},
                      ConvCase{"Ts990NineIsRttyr", 70, 0, 0, 0, 2, 0, 0, 0, '1', 14.2, '9', '7'},
                      ConvCase{"K4SixIsPairA", 100, 0, 0, 1, 0, 0, 1, 0, '1', 14.2, '6', '5'},
                      ConvCase{"YaesuEightIsSam", 20, 10, 0, 0, 0, 0, 1, 0, '1', 14.2, '8', '6'},
                      ConvCase{"YaesuCIsPairA", 20, 10, 0, 0, 0, 0, 1, 0, '1', 14.2, 'C', '5'},
                      ConvCase{"OthersCIsLsb", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'C', '2'},
                      ConvCase{"ZeroIsSam", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '0', '6'},
                      ConvCase{"DIsUsb", 20, 10, 0, 0, 0, 0, 1, 0, '1', 14.2, 'D', '1'},
                      ConvCase{"EIsFm", 20, 10, 0, 0, 0, 0, 1, 0, '1', 14.2, 'E', '4'},
                      ConvCase{"FIsAm", 20, 10, 0, 0, 0, 0, 1, 0, '1', 14.2, 'F', '0'},
                      ConvCase{"KIsLsb", 20, 10, 0, 0, 0, 0, 1, 0, '1', 14.2, 'K', '2'},
                      ConvCase{"Ft891OneAtFortyIsLsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 7.1, '1', '2'},
                      ConvCase{"Ft891OneAtTwentyIsUsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 14.2, '1', '1'},
                      ConvCase{"Ft891OneAtSixtyIsUsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 5.357, '1', '1'},
                      ConvCase{"Ft891TwoAtFortyIsLsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 7.1, '2', '2'},
                      ConvCase{"Ft891TwoAtSixtyIsUsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 5.357, '2', '1'},
                      // Every letter of the table, and the rows the families read apart.
                      ConvCase{"AIsSam", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'A', '6'},
                      ConvCase{"BIsSam", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'B', '6'},
                      ConvCase{"HIsUsb", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'H', '1'},
                      ConvCase{"LIsUsb", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'L', '1'},
                      ConvCase{"IIsFm", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'I', '4'},
                      ConvCase{"MIsFm", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'M', '4'},
                      ConvCase{"JIsAm", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'J', '0'},
                      ConvCase{"NIsAm", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'N', '0'},
                      ConvCase{"GIsLsb", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'G', '2'},
                      ConvCase{"ModelTwoHasFm", 2, 0, 0, 0, 0, 0, 1, 0, '1', 14.2, '4', '4'},
                      ConvCase{"ModelTwoHasAm", 2, 0, 0, 0, 0, 0, 1, 0, '1', 14.2, '5', '0'},
                      ConvCase{"KenwoodEightIsPairBLsb", 70, 0, 0, 0, 1, 0, 0, 0, '1', 14.2, '8', '5'},
                      ConvCase{"KenwoodEightIsPairBUsb", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '8', '7'},
                      ConvCase{"KenwoodNineIsPairALsb", 70, 0, 0, 0, 1, 0, 0, 0, '1', 14.2, '9', '7'},
                      ConvCase{"KenwoodNineIsPairAUsb", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '9', '5'},
                      ConvCase{"NineStaysInSecondPairLsb", 70, 0, 0, 0, 1, 0, 1, 0, '9', 14.2, '9', '9'},
                      ConvCase{"NineStaysInSecondPairUsb", 70, 0, 0, 0, 1, 0, 1, 1, '9', 14.2, '9', '8'},
                      ConvCase{"K4NineIsPairB", 100, 0, 0, 1, 0, 0, 1, 0, '1', 14.2, '9', '7'},
                      ConvCase{"K4SixIsPairALsb", 100, 0, 0, 1, 0, 0, 0, 0, '1', 14.2, '6', '7'},
                      ConvCase{"Ts990SixIgnoresTheSideband", 70, 0, 0, 0, 2, 0, 0, 0, '1', 14.2, '6', '5'},
                      ConvCase{"YaesuCIsPairALsb", 20, 10, 0, 0, 0, 0, 0, 0, '1', 14.2, 'C', '7'},
                      ConvCase{"Ft891OneAtTenIsLsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 10.0, '1', '2'},
                      ConvCase{"Ft891OneAboveTenIsUsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 10.001, '1', '1'},
                      ConvCase{"Ft891OneAtFiveThreeIsUsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 5.3, '1', '1'},
                      ConvCase{"Ft891OneAtFiveFiveIsUsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 5.5, '1', '1'},
                      ConvCase{"Ft891OneJustBelowSixtyIsLsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 5.299, '1', '2'},
                      ConvCase{"Ft891OneJustAboveSixtyIsLsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 5.501, '1', '2'},
                      ConvCase{"Ft891TwoJustBelowEightIsLsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 7.999, '2', '2'},
                      ConvCase{"Ft891TwoAtEightIsUsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 8.0, '2', '1'},
                      ConvCase{"Ft891TwoAtTwentyIsUsb", 20, 20, 1, 0, 0, 0, 1, 0, '1', 14.2, '2', '1'},
                      ConvCase{"OthersOneIsLsbAtTwenty", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '1', '2'},
                      ConvCase{"UnknownSemicolon", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, ';', 0},
                      ConvCase{"UnknownAt", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '@', 0},
                      ConvCase{"UnknownColon", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, ':', 0},
                      ConvCase{"UnknownZ", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, 'Z', 0},
                      ConvCase{"UnknownNul", 70, 0, 0, 0, 1, 0, 1, 0, '1', 14.2, '\0', 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The Am row of the table reads code '5' as '0'; with g_outofband set, the same code has to come
// back as '6'.
TEST(ConvModeOutOfBand, AmOutsideTheBandsIsSynchronousAm) {
    g_k2 = 70;
    g_outofband = 1;
    EXPECT_EQ(k2convmode('5'), '6');
}

// ---- The program's modes into codes (computed only) ----

struct CodeCase {
    const char* name;
    // A nonzero kenwood70 takes a radio out of the label rule. The rows with g_k2 70 and kenwood70
    // 1 or 3 choose their RTTY code by rttymode, although 70 lies between 20 and 90.
    int k2, yaesu, kenwood70, k4, kwcwr, rttymode;
    // Under the label rule this text decides the code for mode '5' and rttymode has no say: "FT8 "
    // gives '2' and "PSK " gives '1' with either sideband choice. Mode '7' does not follow it: the
    // Yaesu rows with "FT8 " still give 'C' for LSB and '6' for USB. The trailing space belongs to
    // the label.
    const char* label;
    char mode;
    // Code '1' has more than one source. It is the ordinary LSB code, it is what the K2 gets for
    // AM, FM and SAM, and it is what remains when the mode is unknown, as with 'x'.
    char want;
};

class ModeCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ModeCode, ChoosesTheFamilysCode) {
    const CodeCase& c = GetParam();
    g_k2 = c.k2;
    g_yaesu = c.yaesu;
    g_kenwood70 = c.kenwood70;
    g_k4 = c.k4;
    g_kwcwr = c.kwcwr;
    g_rttymode = c.rttymode;
    g_rttylabel = c.label;
    g_75init = 1;
    // The first two arguments are equal in each call, so these rows say nothing about a call with
    // two different modes. The returned code is the only thing judged.
    EXPECT_EQ(setmodek2(c.mode, c.mode, 3), c.want);
}

// Many rows are the way back of a ConvMode row, and the two tables should change together. With
// USB chosen, a TS-590 turns '5' into '9' and ConvMode reads '9' as '5'; on a K4 the pair is
// exchanged, '5' into '6' and '6' back into '5'. With kwcwr set, CW goes out as '7' and '7' comes
// back as '3'. If only one direction changed, the panel would leave the chosen mode as soon as the
// radio reported it.
INSTANTIATE_TEST_SUITE_P(
    Families, ModeCode,
    ::testing::Values(CodeCase{"K2AmIsOne", 1, 0, 0, 0, 0, 1, "FT8 ", '0', '1'},
                      CodeCase{"K2FmIsOne", 1, 0, 0, 0, 0, 1, "FT8 ", '4', '1'},
                      CodeCase{"KenwoodAm", 70, 0, 1, 0, 0, 1, "FT8 ", '0', '5'},
                      CodeCase{"Usb", 70, 0, 1, 0, 0, 1, "FT8 ", '1', '2'},
                      CodeCase{"Lsb", 70, 0, 1, 0, 0, 1, "FT8 ", '2', '1'},
                      CodeCase{"Cw", 70, 0, 1, 0, 0, 1, "FT8 ", '3', '3'},
                      CodeCase{"CwWithKwCwr", 70, 0, 1, 0, 1, 1, "FT8 ", '3', '7'},
                      CodeCase{"Cwr", 70, 0, 1, 0, 0, 1, "FT8 ", ':', '7'},
                      CodeCase{"PowerSdrCwSwapped", 75, 0, 0, 0, 0, 1, "FT8 ", '3', '7'},
                      CodeCase{"Ts480RttyFt8Label", 40, 0, 0, 0, 0, 1, "FT8 ", '5', '2'},
                      CodeCase{"Ts480RttyOtherLabel", 40, 0, 0, 0, 0, 1, "PSK ", '5', '1'},
                      CodeCase{"Ts890RttyUsb", 70, 0, 3, 0, 0, 1, "FT8 ", '5', 'D'},
                      CodeCase{"Ts890RttyLsb", 70, 0, 3, 0, 0, 0, "FT8 ", '5', 'C'},
                      CodeCase{"Ts590RttyUsb", 70, 0, 1, 0, 0, 1, "FT8 ", '5', '9'},
                      CodeCase{"Ts590RttyLsb", 70, 0, 1, 0, 0, 0, "FT8 ", '5', '6'},
                      CodeCase{"YaesuRttyFt8Label", 80, 20, 0, 0, 0, 1, "FT8 ", '5', '2'},
                      CodeCase{"YaesuRttyrLsb", 80, 20, 0, 0, 0, 0, "FT8 ", '7', 'C'},
                      CodeCase{"YaesuSam", 80, 20, 0, 0, 0, 1, "FT8 ", '6', 'C'},
                      CodeCase{"Ts990Sam", 70, 0, 2, 0, 0, 1, "FT8 ", '6', 'A'},
                      CodeCase{"K4RttyLsbExchanged", 100, 0, 0, 1, 0, 0, "FT8 ", '5', '9'},
                      CodeCase{"K4RttyUsbExchanged", 100, 0, 0, 1, 0, 1, "FT8 ", '5', '6'},
                      CodeCase{"UnknownStaysOne", 70, 0, 1, 0, 0, 1, "FT8 ", 'x', '1'},
                      // Each side of the label rule's range of codes, 20 to 90 without 75.
                      CodeCase{"K2RttyLsbNotByLabel", 1, 0, 0, 0, 0, 0, "FT8 ", '5', '6'},
                      CodeCase{"K2RttyUsbNotByLabel", 1, 0, 0, 0, 0, 1, "FT8 ", '5', '9'},
                      CodeCase{"Ts850RttyByLabel", 20, 0, 0, 0, 0, 0, "FT8 ", '5', '2'},
                      CodeCase{"Ts2000RttyByLabel", 90, 0, 0, 0, 0, 0, "PSK ", '5', '1'},
                      CodeCase{"PowerSdrRttyNotByLabel", 75, 0, 0, 0, 0, 1, "FT8 ", '5', '9'},
                      CodeCase{"K3RttyNotByLabel", 100, 0, 0, 0, 0, 0, "FT8 ", '5', '6'},
                      CodeCase{"KenwoodRttyrLsb", 70, 0, 1, 0, 0, 0, "FT8 ", '7', '9'},
                      CodeCase{"KenwoodRttyrUsb", 70, 0, 1, 0, 0, 1, "FT8 ", '7', '6'},
                      CodeCase{"YaesuRttyrUsb", 80, 20, 0, 0, 0, 1, "FT8 ", '7', '6'},
                      CodeCase{"Ts890RttyrUsb", 70, 0, 3, 0, 0, 1, "FT8 ", '7', 'C'},
                      CodeCase{"Ts890RttyrLsb", 70, 0, 3, 0, 0, 0, "FT8 ", '7', 'D'},
                      CodeCase{"KenwoodFm", 70, 0, 1, 0, 0, 1, "FT8 ", '4', '4'},
                      CodeCase{"KenwoodSamAsAm", 70, 0, 1, 0, 0, 1, "FT8 ", '6', '5'},
                      CodeCase{"K2SamAsAm", 1, 0, 0, 0, 0, 1, "FT8 ", '6', '1'},
                      CodeCase{"CwrWithKwCwr", 70, 0, 1, 0, 1, 1, "FT8 ", ':', '3'},
                      CodeCase{"PowerSdrCwrSwapped", 75, 0, 0, 0, 0, 1, "FT8 ", ':', '3'}),
    [](const auto& info) { return std::string(info.param.name); });

// The second pair of data buttons follows its own sideband choice, and the label rule is not theirs.
TEST(ModeCodeSecondPair, FollowsItsOwnChoice) {
    // The first row shows that the label has no part here: with g_k2 40 and "FT8 ", mode '5' would
    // give '2', but mode '8' gives '6' for LSB and '9' for USB. Mode '9' is the mirror of '8': on
    // g_k2 70 with kenwood70 3 and USB, '8' gives 'D' and '9' gives 'C'.
    const struct {
        int k2, yaesu, kenwood70, rttymode2;
        char mode, want;
    } rows[] = {
        {40, 0, 0, 0, '8', '6'}, {40, 0, 0, 1, '8', '9'}, {80, 20, 0, 1, '8', 'C'}, {70, 0, 3, 1, '8', 'D'},
        {70, 0, 3, 0, '8', 'C'}, {70, 0, 1, 0, '9', '9'}, {70, 0, 1, 1, '9', '6'},  {80, 20, 0, 0, '9', 'C'},
        {70, 0, 3, 1, '9', 'C'}, {70, 0, 3, 0, '9', 'D'},
    };
    for (const auto& r : rows) {
        g_k2 = r.k2;
        g_yaesu = r.yaesu;
        g_kenwood70 = r.kenwood70;
        g_rttymode2 = r.rttymode2;
        // With the two choices always opposite, code that read the wrong one would fail. The
        // second row has rttymode2 1 and expects '9'; taken from rttymode, which is 0 there, the
        // LSB code '6' would come out.
        g_rttymode = r.rttymode2 ? 0 : 1;  // the first pair's choice is the other one
        g_rttylabel = "FT8 ";
        g_75init = 1;
        // The message names the row's settings because all rows share one test, and a bare
        // mismatch of two characters would not tell which row failed.
        EXPECT_EQ(setmodek2(r.mode, r.mode, 3), r.want)
            << r.k2 << "/" << r.kenwood70 << " mode " << r.mode << " choice " << r.rttymode2;
    }
}

// ---- Ten-Tec, Kachina and XK2000 codes ----

TEST(TenTecModes, DataModesFollowTheirSidebandChoiceAndCwrTransmitsCw) {
    // The data modes have a third choice here: rttymode 2 selects FSK, which has its own code '6',
    // beside 0 for LSB and 1 for USB. RTTYR takes the sideband opposite to RTTY, so with rttymode
    // 1 mode '5' gives '1' and mode '7' gives '2'.
    struct Case {
        char mode, tx;
        int rttymode, omni7;
        // Two expected codes are needed because receive and transmit can differ even when both are
        // given the same mode: SAM is received as LSB, '2', but sent as AM, '0'. In the split row
        // each side follows its own mode.
        char rx_want, tx_want;
    } cases[] = {
        {'5', '5', 1, 0, '1', '1'},  // RTTY with USB
        {'5', '5', 2, 0, '6', '6'},  // RTTY with FSK
        {'5', '5', 0, 0, '2', '2'},  // RTTY with LSB
        {'7', '7', 0, 0, '1', '1'},  // RTTYR with LSB
        {'7', '7', 1, 0, '2', '2'},  // RTTYR with USB
        {':', ':', 1, 0, '3', '3'},  // CWR
        {'3', '3', 1, 1, '5', '5'},  // CW on the Omni VII
        {'6', '6', 1, 0, '2', '0'},  // SAM: LSB receive, AM transmit
        {'3', '2', 1, 0, '3', '2'},  // split: CW receive, LSB transmit
    };
    // g_omni7 is written for each row, not just for the Omni VII one, because CW turns into '5'
    // while it is set and the split row after it expects the ordinary '3'.
    for (const auto& c : cases) {
        g_rttymode = c.rttymode;
        g_omni7 = c.omni7;
        const TenTecModeCodes got = TenTecModes(c.mode, c.tx);
        EXPECT_EQ(got.rx, c.rx_want) << c.mode << " rtty " << c.rttymode;
        EXPECT_EQ(got.tx, c.tx_want) << c.mode << " rtty " << c.rttymode;
    }
}

// The return value is a flag and not a mode code: 1 for the data mode '5', 0 for USB and CW.
TEST(XK2000Modes, DataModesReportOne) {
    EXPECT_EQ(SetModeXK2000('5'), 1);
    EXPECT_EQ(SetModeXK2000('1'), 0);
    EXPECT_EQ(SetModeXK2000('3'), 0);
}

// ---- Through the real port ----

class ModeRoad : public RadioRoadTest {
  protected:
    // Paced radios take one command per 50 ms.
    std::vector<std::string> SetAndRead(char mode, char tx, int ms = 30) {
        // Dropping the earlier traffic first means that the returned list holds what this mode
        // change caused and not what start-up or a previous call sent.
        Forget();
        g_mode = mode;  // as the panel-change step leaves it
        SetMode(mode, tx);
        // Commands that leave after this time are missed, so a caller that expects several paced
        // commands must pass more than the default 30 ms.
        Run(ms);
        std::vector<std::string> out;
        // The filter keeps the mode commands and the FR, FT and SW commands that go with them, in
        // the order they were sent; other polling is dropped. "MD;" needs its own test because it
        // starts with "MD" like a real mode command. An empty result therefore means none of
        // these, not a silent wire.
        for (const auto& c : Fresh())
            if (c == "MD;")
                continue;  // the poll's query
            else if (c.rfind("MD", 0) == 0 || c.rfind("FR", 0) == 0 || c.rfind("FT", 0) == 0 ||
                     c.rfind("SW", 0) == 0)
                out.push_back(c);
        return out;
    }
};

// The mode is written to the VFO in use, then to the other one, and reception goes back to where
// it was. Receiving on A gives "FR1;" and then "FR0;", receiving on B the reverse. With split on,
// "FT1;" has to come last, after the receive VFO is restored, to leave transmission on B.
TEST_F(ModeRoad, Ts590SetsTheModeOnBothVfosAndKeepsTheSplit) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(300);
    // The start-up exchange must be over before the mode is set, or its own commands could mix
    // with the exact list expected below.
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    g_rxvfoa = 1;
    g_swlpanel->m_split = 1;
    EXPECT_EQ(SetAndRead('1', '1'), (std::vector<std::string>{"MD2;", "FR1;", "MD2;", "FR0;", "FT1;"}));
    g_swlpanel->m_split = 0;
    g_rxvfoa = 0;
    EXPECT_EQ(SetAndRead('3', '3'), (std::vector<std::string>{"MD3;", "FR0;", "MD3;", "FR1;"}));
}

TEST_F(ModeRoad, K3TapsTheModeInOnlyWhenItChanges) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(400);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    // The K3's taps are 100 ms apart: each change is given the time they take.
    SetAndRead('1', '1', 300);
    // The radio answers the poll's width queries; each answer taken counts one off the four the mode
    // command waits for (the last answer may still be on its way).
    auto widthQueries = [&] {
        // Received() covers the whole session, so a single count means little; the test works with
        // the difference between two counts.
        const auto r = radio.Received();
        return static_cast<int>(std::count(r.begin(), r.end(), std::string("FW;")));
    };
    // Counted before the mode change, so that the queries of the following 300 ms can be separated
    // from the earlier ones.
    const int asked = widthQueries();
    EXPECT_EQ(SetAndRead('3', '3', 300), (std::vector<std::string>{"MD3;", "SWH11;", "MD3;", "SWH11;"}));
    const int answered = widthQueries() - asked;
    // If two queries went out in that time, the counter may stand at 4 - 2 = 2, or at 5 - 2 = 3
    // when the second answer has not been taken yet. Any other value means that the counter was
    // not restarted at four or that replies were counted wrongly.
    EXPECT_TRUE(chcount[3] == 4 - answered || chcount[3] == 5 - answered)
        << "the width replies after a mode change are the radio's: " << int(chcount[3]) << ", " << answered;
    // The same mode again gives a single "MD3;" with no "SWH11;" pair and no second mode command,
    // so the short default time is enough.
    EXPECT_EQ(SetAndRead('3', '3'), std::vector<std::string>{"MD3;"});
}

// The operator picks LSB on a K3 whose mode reports had long agreed with the panel; a report of the old mode
// soon after (the radio missed the command) is not believed: the panel keeps LSB and the radio is told again.
TEST_F(ModeRoad, K3ReportOfTheOldModeAfterAModeClickIsNotBelieved) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9, "VFO-A MODE=USB\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    // This long run lets many agreeing reports pile up before the click. A count left standing
    // from them is what could make a single later report look believable.
    Run(4000);  // the polls' mode reports agree with the panel
    CWnd* label = g_swlpanel->Label(202);
    ASSERT_NE(label, nullptr);
    // The label texts are read from the panel and compared with each other, so the test does not
    // depend on how a mode is spelled there.
    const std::string usb = label->GetWindowTextString();
    testsupport::ClickFace(g_swlpanel->Button(IDC_LSB));
    Run(2000);  // the radio took it and its first reports agree
    const std::string lsb = label->GetWindowTextString();
    // If the click had not changed the label, the later check that it still shows LSB would prove
    // nothing.
    ASSERT_NE(lsb, usb);
    const auto before = radio.Received();
    // Only an increase is checked, since the click itself has already sent "MD1;" at least once.
    const long lsbSent = std::count(before.begin(), before.end(), std::string("MD1;"));
    // "MD2;" is USB, the mode before the click. Were the count of earlier agreeing reports still
    // in force, this one report would pass as the operator's change and move the panel back to
    // USB.
    radio.Inject("MD2;");
    Run(300);
    EXPECT_EQ(label->GetWindowTextString(), lsb);
    const auto after = radio.Received();
    EXPECT_GT(std::count(after.begin(), after.end(), std::string("MD1;")), lsbSent) << "LSB is sent again";
}

TEST_F(ModeRoad, K3ModeFromTheRadioMovesTheKeyerPanelAndTheModeLabel) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(400);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    // The meter timer is stopped and the window given 100 ms to settle, so that timer work does
    // not come between the reports fed by hand below.
    g_mainwin->KillTimer(TIMER_METER);
    Run(100);
    ASSERT_NE(g_cwpanel, nullptr);
    g_mode = MODE_CW;
    g_keyerstate = 0;
    // The keyer panel has to be visible at the start, otherwise finding it hidden after "MD2;"
    // would say nothing about the mode change.
    g_mainwin->ShowModePanels();
    ASSERT_TRUE(g_cwpanel->IsWindowVisible());
    g_tuning = 0;
    // Ten is above the five agreeing reports needed, so the next differing report is believed at
    // once. With a count of zero the program would keep CW and send it back to the radio.
    chcount[4] = 10;
    Feed("MD2;");
    EXPECT_EQ(g_mode, MODE_USB);
    // The mode label above VFO A.
    EXPECT_EQ(g_swlpanel->Label(202)->GetWindowTextString(), g_swlpanel->ModeCode(MODE_USB));
    EXPECT_FALSE(g_cwpanel->IsWindowVisible()) << "the keyer panel goes with CW";
    // The flag records that the mode change hid the panel, as opposed to the operator closing it.
    // It is set when CW is left and is back at 0 once the panel has returned.
    EXPECT_EQ(g_keyerforcedoff, 1);
    EXPECT_EQ(Count("turn off CW Window"), 1);
    // The count is not raised again before this report, and it is still believed: accepting "MD2;"
    // must not send the counter back below the limit.
    Feed("MD3;");
    EXPECT_EQ(g_mode, MODE_CW);
    EXPECT_TRUE(g_cwpanel->IsWindowVisible()) << "and comes back with it";
    EXPECT_EQ(g_keyerforcedoff, 0);
    EXPECT_EQ(Count("turn on CW Window"), 1);
}

TEST_F(ModeRoad, NothingIsSentWhenBandPowerIsNotRemembered) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(300);
    // Switched off only after start-up, so the radio is connected as usual and the missing command
    // comes from this setting alone.
    g_rememberband = 0;
    EXPECT_TRUE(SetAndRead('3', '3').empty());
    // The message shows that the request reached the mode code and was dropped there; an empty
    // list alone could also mean that it never got that far.
    EXPECT_EQ(Count("throwing away mode"), 1);
}

// The panel's CW button on a Yaesu: the radio is told to go to CW with its CW settings and break-in on.
TEST_F(ModeRoad, AYaesuPutInCwFromThePanelTurnsBreakInOn) {
    peers::PtyRadio yaesu(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(yaesu.ok());
    OpenWith(yaesu, 15);
    Run(4000);
    Forget();
    testsupport::ClickFace(g_swlpanel->Control(103));  // "CW"
    Run(1000);
    const auto sent = Fresh();
    // The search for "BI1;" begins at this command and not at the start of the list, so break-in
    // switched on before the CW settings would not count.
    const auto cw = std::find(sent.begin(), sent.end(), "ML0001;");
    ASSERT_NE(cw, sent.end());
    EXPECT_NE(std::find(cw, sent.end(), "BI1;"), sent.end());
}

// The speech processor goes with the sidebands: the modes chosen at the panel switch it off outside them
// and give it back the sidebands' own setting ("OLD SPEECH") in them.
TEST_F(ModeRoad, TheSpeechProcessorIsOnOnlyInTheSidebands) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21, "SPEECH=1\nOLD SPEECH=1\n");
    Run(300);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    // The order alternates between off and on, so each click has to change the processor's state
    // and no row can pass on what the previous one left behind.
    const struct {
        int button;
        const char* name;
        const char* want;
    } rows[] = {{103, "CW", "PR0;"}, {101, "USB", "PR1;"}, {100, "AM", "PR0;"}, {102, "LSB", "PR1;"}};
    for (const auto& r : rows) {
        Forget();
        testsupport::ClickFace(g_swlpanel->Control(r.button));
        Run(500);
        // The last PR command counts because it decides the state the radio is left in. If none
        // was sent the string stays empty and the row fails.
        std::string last;
        for (const auto& c : Fresh())
            if (c.rfind("PR", 0) == 0) last = c;
        EXPECT_EQ(last, r.want) << r.name;
    }
}

// A Yaesu reporting CW (set at its own front panel) is told to keep break-in on; its reports of the other
// modes are answered with nothing of the kind.
TEST_F(ModeRoad, AYaesuReportingCwIsToldBreakInOnAndInOtherModesNot) {
    peers::PtyRadio yaesu(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(yaesu.ok());
    OpenWith(yaesu, 15);
    Run(4000);
    // "MD02;" stands at both ends on purpose: the last row checks that break-in is not switched on
    // again once the radio has left CW.
    const struct {
        const char* report;
        bool breakIn;
    } rows[] = {{"MD02;", false}, {"MD01;", false}, {"MD03;", true}, {"MD02;", false}};
    for (const auto& r : rows) {
        // Without this, the "BI1;" answering "MD03;" would still be in the list when the following
        // row looks for its absence.
        Forget();
        yaesu.Inject(r.report);
        Run(500);
        const auto sent = Fresh();
        EXPECT_EQ(std::find(sent.begin(), sent.end(), "BI1;") != sent.end(), r.breakIn) << r.report;
    }
}

TEST_F(ModeRoad, YaesuThatDoesNotAnswerGetsNoModeForVfoA) {
    peers::PtyRadio yaesu(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(yaesu.ok());
    OpenWith(yaesu, 15);
    Run(4000);
    // Cleared by hand after a normal start, this makes the program treat the radio as silent. The
    // same request is then repeated with the flag set, so the flag is the only difference between
    // the two calls.
    g_radioanswered = 0;
    EXPECT_TRUE(SetAndRead('3', '3', 300).empty());
    g_radioanswered = 1;
    const auto sent = SetAndRead('3', '3', 300);
    // front() on an empty vector is undefined, so the test must stop here if nothing was sent.
    ASSERT_FALSE(sent.empty());
    // Only the first command is compared; whatever else the mode change sends after it is left
    // open.
    EXPECT_EQ(sent.front(), "MD03;");
}

}  // namespace
