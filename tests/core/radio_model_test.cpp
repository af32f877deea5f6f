// The radio model selection: "KENWOOD" 0-39 as one table, "K2" precedence and the rules that follow the
// model.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "core/os_version.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support_creation.h"

namespace {
// Each field starts at 0, so a table row names just the selectors its choice turns on, and the
// comparison still demands 0 from the rest. Keep the field order in step with Selected(), which
// fills the struct by position.
struct Model {
    int k2 = 0, yaesu = 0, yaesu20 = 0, kenwood70 = 0, kx = 0, slicemode = 0, chan60mem = 0, ft891 = 0,
        ftdx101 = 0, ftdx10 = 0, ft710 = 0, k4 = 0, sdrconsole = 0, expert = 0, sunsdr = 0;
    // Compares member by member, so a field added to the struct joins the check by itself;
    // Selected() and the printer below have to be extended by hand.
    bool operator==(const Model&) const = default;
};
// GoogleTest prints a failed comparison through this operator; without it the two models would
// show as raw bytes.
std::ostream& operator<<(std::ostream& o, const Model& m) {
    return o << "k2 " << m.k2 << " yaesu " << m.yaesu << " yaesu20 " << m.yaesu20 << " kenwood70 "
             << m.kenwood70 << " kx " << m.kx << " slicemode " << m.slicemode << " chan60mem " << m.chan60mem
             << " ft891 " << m.ft891 << " ftdx101 " << m.ftdx101 << " ftdx10 " << m.ftdx10 << " ft710 "
             << m.ft710 << " k4 " << m.k4 << " sdrconsole " << m.sdrconsole << " expert " << m.expert
             << " sunsdr " << m.sunsdr;
}
// Gathers the selector globals by position. Two swapped entries would still compile and would put
// one global's value under another's name; a missing last entry would read as 0.
Model Selected() {
    return {g_k2,      g_yaesu,  g_yaesu20, g_kenwood70, g_kx,         g_slicemode, g_chan60mem, g_ft891,
            g_ftdx101, g_ftdx10, g_ft710,   g_k4,        g_sdrconsole, g_expert,    g_sunsdr};
}

// One row: the KENWOOD number written to the settings file and what the globals must hold after it
// is read.
struct KenwoodCase {
    int n;
    Model model;
    int maxwatts, pwrscale255;
    const char* name;
    int panelxoff;
};
// Names the row by its KENWOOD number in GoogleTest's output instead of dumping the struct's
// bytes.
void PrintTo(const KenwoodCase& c, std::ostream* o) { *o << "KENWOOD " << c.n; }

// The program sees Windows 6.2 here, so selection 34 is the SunSDR over TCI.
// clang-format off
const KenwoodCase kKenwood[] = {
    {0, {}, 200, 0, "Talvane", 0},
    {1, {.k2 = 20}, 200, 0, "TS-850", 0},
    {2, {.k2 = 30}, 200, 0, "TS-950", 0},
    {3, {.k2 = 40}, 200, 0, "TS-570D", 0},
    {4, {.k2 = 50}, 200, 0, "TS-870S", 0},
    {5, {.k2 = 60}, 200, 0, "TS-570S", 0},
    {6, {.k2 = 70}, 200, 0, "TS-480SAT", 0},
    {7, {.k2 = 80}, 200, 0, "TS-480HX", 0},
    {8, {.k2 = 90}, 200, 0, "TS-2000", 0},
    {9, {.k2 = 100}, 200, 0, "K3", 91},
    {10, {.k2 = 110}, 200, 0, "K3 Dual", 91},
    {11, {.k2 = 75}, 200, 0, "Flex (not F6000)", 45},
    {12, {.k2 = 75, .slicemode = 1}, 200, 0, "Flex (not F6000)", 91},
    {13, {.k2 = 140}, 200, 0, "Talvane", 91},
    {14, {.k2 = 80, .yaesu = 10}, 100, 1, "FT-450", 0},
    {15, {.k2 = 80, .yaesu = 20}, 100, 0, "FT-950", 45},
    {16, {.k2 = 80, .yaesu = 30}, 100, 1, "FT-2000", 45},
    {17, {.k2 = 80, .yaesu = 40}, 200, 1, "FT-2000D", 45},
    {18, {.k2 = 80, .yaesu = 50}, 200, 1, "FT-5000", 45},
    {19, {.k2 = 80, .yaesu = 60}, 200, 1, "FT-9000", 91},
    {20, {.k2 = 80, .yaesu = 70}, 400, 1, "FT-9000MP", 91},
    {21, {.k2 = 70, .kenwood70 = 1}, 200, 0, "TS-590S", 45},
    {22, {.k2 = 100, .kx = 1}, 200, 0, "KX3", 91},
    {23, {.k2 = 80, .yaesu = 20, .yaesu20 = 1, .chan60mem = 1}, 100, 0, "FT-3000", 45},
    {24, {.k2 = 70, .kenwood70 = 2}, 200, 0, "TS-990S", 137},
    {25, {.k2 = 80, .yaesu = 20, .yaesu20 = 2, .chan60mem = 1}, 100, 0, "FT-1200", 45},
    {26, {.k2 = 75, .slicemode = 3}, 200, 0, "Flex 6000", 114},
    {27, {.k2 = 80, .yaesu = 20, .yaesu20 = 3, .chan60mem = 1}, 100, 0, "FT-991", 45},
    {28, {.k2 = 100, .kx = 2}, 200, 0, "KX2", 91},
    {29, {.k2 = 80, .yaesu = 20, .yaesu20 = 3, .chan60mem = 1, .ft891 = 1}, 100, 0, "FT-891", 45},
    {30, {.k2 = 90, .sdrconsole = 1}, 200, 0, "SDRConsole", 0},
    {31, {.k2 = 80, .yaesu = 60, .ftdx101 = 1}, 100, 0, "FTdx-101D", 65},
    {32, {.k2 = 80, .yaesu = 60, .ftdx101 = 2}, 200, 0, "FTdx-101MP", 65},
    {33, {.k2 = 70, .kenwood70 = 3}, 200, 0, "TS-890S", 91},
    {34, {.k2 = 75, .slicemode = 3, .sunsdr = 1}, 200, 0, "SunSDR TCI", 36},
    {35, {.k2 = 110, .k4 = 1}, 200, 0, "Elecraft K4", 91},
    {36, {.k2 = 80, .yaesu = 20, .yaesu20 = 3, .chan60mem = 1, .ftdx10 = 1}, 100, 0, "FTdx-10", 45},
    {37, {.k2 = 80, .yaesu = 20, .yaesu20 = 3, .chan60mem = 1, .ftdx10 = 1, .ft710 = 1}, 100, 0, "FT-710", 45},
    {38, {.k2 = 75}, 200, 0, "Flex (not F6000)", 45},
    {39, {.k2 = 75, .slicemode = 1}, 200, 0, "Flex (not F6000)", 91},
};
// clang-format on
}  // namespace

class KenwoodSelection : public CreationSettingsTest, public ::testing::WithParamInterface<KenwoodCase> {};

TEST_P(KenwoodSelection, SetsModelPowerScaleNameAndPanelOffset) {
    const KenwoodCase& c = GetParam();
    // Has to be set before ReadAll, because KENWOOD=34 is resolved during the read: 1 gives family
    // 75 with sunsdr 1, while 0 gives family 70 with expert 1.
    g_win62 = 1;
    ReadAll("[OPERATING STATUS]\nKENWOOD=" + std::to_string(c.n) + "\n");
    // Checks the zeros as well as the set fields. For KENWOOD=36 the row wants k2 80, yaesu 20,
    // yaesu20 3, chan60mem 1 and ftdx10 1, so a stray ft710, which would make it row 37, fails
    // here.
    EXPECT_EQ(Selected(), c.model);
    EXPECT_EQ(g_maxwatts, c.maxwatts);
    EXPECT_EQ(g_pwrscale255, c.pwrscale255);
    EXPECT_EQ(g_radioname, c.name);
    EXPECT_EQ(g_panelxoff, c.panelxoff);
}
// No name generator is given, so each test ends in its row's position. The rows run from 0 to 39
// without a gap, which makes that suffix equal to the KENWOOD number; keep new rows in order.
INSTANTIATE_TEST_SUITE_P(Kenwood0To39, KenwoodSelection, ::testing::ValuesIn(kKenwood));

// KENWOOD=17 alone would give k2 80, yaesu 40, power scale flag 1 and panel offset 45. The zeros
// expected here show that nothing of it leaks through; the 200 watts are the same either way.
TEST_F(CreationSettingsTest, K2ExactlyOneWinsOverKenwood) {
    ReadAll("[OPERATING STATUS]\nK2=1\nKENWOOD=17\n");
    EXPECT_EQ(Selected(), Model{.k2 = 1});
    EXPECT_EQ(g_maxwatts, 200);
    EXPECT_EQ(g_pwrscale255, 0);
    EXPECT_EQ(g_radioname, "K2");
    EXPECT_EQ(g_panelxoff, 0);
}

TEST_F(CreationSettingsTest, K2OtherThanOneLeavesKenwoodInCharge) {
    ReadAll("[OPERATING STATUS]\nK2=2\nKENWOOD=17\n");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Selected(), (Model{.k2 = 80, .yaesu = 40}));
    EXPECT_EQ(g_radioname, "FT-2000D");
}

TEST_F(CreationSettingsTest, ExpertOnOlderWindowsAndTunerRules) {
    g_win62 = 0;
    // The file asks for the tuner with INTERNAL TUNER=1, so the 0 expected below is the model's
    // rule overriding the file, not a default.
    ReadAll("[OPERATING STATUS]\nKENWOOD=34\nINTERNAL TUNER=1\n");
    EXPECT_EQ(Selected(), (Model{.k2 = 70, .expert = 1}));
    EXPECT_EQ(g_radioname, "Expert SDR");
    EXPECT_EQ(g_panelxoff, 0);
    EXPECT_EQ(g_internaltuner, 0);  // the Expert has no internal tuner of its own
}

// A 4 in the file comes through unchanged. The check on g_k2 confirms that KENWOOD=30 really
// selected family 90 in the same read.
TEST_F(CreationSettingsTest, InternalTunerFollowsTheFamilyUnlessFour) {
    ReadAll("[OPERATING STATUS]\nKENWOOD=30\nINTERNAL TUNER=4\n");
    EXPECT_EQ(g_internaltuner, 4);
    EXPECT_EQ(g_k2, 90);
}

// With both keys given, the name stays with KENWOOD=3 while the panel offset is the Kachina's 53,
// where row 3 of the table has 0.
TEST_F(CreationSettingsTest, InternalTunerSetForTunerFamiliesAndClearedByKachina) {
    ReadAll("[OPERATING STATUS]\nKENWOOD=3\nKACHINA=1\n");
    EXPECT_EQ(g_internaltuner, 0);  // family 40 made it 1, the Kachina took it back
    EXPECT_EQ(g_radioname, "TS-570D");
    EXPECT_EQ(g_panelxoff, 53);
}

// KENWOOD=39 alone is named "Flex (not F6000)"; POWERSDR=1 with HERMES=2 renames it and turns on
// the second receiver flag. The file has no FLEX START line, yet g_flexstart ends as 1.
TEST_F(CreationSettingsTest, HermesKeptOnlyForFamily75) {
    ReadAll("[OPERATING STATUS]\nKENWOOD=39\nPOWERSDR=1\n[PREFERENCE]\nHERMES=2\n");
    EXPECT_EQ(g_hermes, 2);
    EXPECT_EQ(g_pwrsdrrx2, 1);
    EXPECT_EQ(g_radioname, "ANAN Thetis RX2");
    EXPECT_EQ(g_flexstart, 1);
    EXPECT_EQ(g_75init, 0);
}

// Same POWERSDR and HERMES lines as in the family 75 case, but KENWOOD=17 is family 80, so the
// HERMES value read from the file must end as 0 and take g_pwrsdrrx2 with it.
TEST_F(CreationSettingsTest, HermesDroppedForOtherFamilies) {
    ReadAll("[OPERATING STATUS]\nKENWOOD=17\nPOWERSDR=1\nFLEX START=0\n[PREFERENCE]\nHERMES=2\n");
    EXPECT_EQ(g_hermes, 0);
    EXPECT_EQ(g_pwrsdrrx2, 0);
    EXPECT_EQ(g_75init, 1);
    EXPECT_EQ(g_flexstart, 0);
}

// KENWOOD=26 gives slicemode 3, and the explicit FLEX START=1 must still come out as 0.
TEST_F(CreationSettingsTest, FlexStartNeverForNetworkApiRadios) {
    ReadAll("[OPERATING STATUS]\nKENWOOD=26\nFLEX START=1\n");
    EXPECT_EQ(g_flexstart, 0);
}

// A default that follows the radio is taken from the radio read in the same start, in each start of a
// process: the Omni VII's 60-metre filter position is 10, any other radio's 17.
TEST_F(CreationSettingsTest, SixtyMeterFilterDefaultFollowsTheRadioOfEachRead) {
    // The Omni VII comes back for a third read on purpose: a default worked out once and kept
    // would give 10, 10, 10, and one that could not return would give 10, 17, 17.
    for (const auto& [ini, filter] :
         {std::pair{"[OPERATING STATUS]\nOMNI7=1\n", 10}, std::pair{"[OPERATING STATUS]\nOMNI7=0\n", 17},
          std::pair{"[OPERATING STATUS]\nOMNI7=1\n", 10}}) {
        // None of these texts sets the filter position, so the value checked next is the default
        // itself.
        ReadAll(ini);
        EXPECT_EQ(g_60meterfilter, filter) << ini;
    }
}

// The name is compared exactly, including the trailing space that several of these names carry.
struct NameCase {
    const char* ini;
    const char* name;
    int panelxoff;
};
void PrintTo(const NameCase& c, std::ostream* o) { *o << c.name; }
class OtherSelectors : public CreationSettingsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OtherSelectors, NameTheRadioAndPlaceThePanel) {
    ReadAll(GetParam().ini);
    EXPECT_EQ(g_radioname, GetParam().name);
    EXPECT_EQ(g_panelxoff, GetParam().panelxoff);
}
// In the first row OMNI7=1 replaces the name that KENWOOD=13 gives, while the offset is the same
// 91. The RX331 pair differs by the RX330 key alone, which changes the name. The last row names a
// second port and no model: the name stays "Talvane" but the panel moves from 0 to 25.
INSTANTIATE_TEST_SUITE_P(
    TenTecKachinaXk2000Receivers, OtherSelectors,
    ::testing::Values(NameCase{"[OPERATING STATUS]\nKENWOOD=13\nOMNI7=1\n", "Omni VII", 91},
                      NameCase{"[OPERATING STATUS]\nARGOV ONLY=1\n", "Argonaut V ", 0},
                      NameCase{"[OPERATING STATUS]\nRX350 ONLY=1\n", "RX350 ", 0},
                      NameCase{"[OPERATING STATUS]\nJUPITER LOGGING=1\n", "Jupiter ", 0},
                      NameCase{"[OPERATING STATUS]\nOMNI 7 LOGGING=1\n", "Omni VII ", 45},
                      NameCase{"[OPERATING STATUS]\nRX320 ONLY=1\n", "RX320 ", 0},
                      NameCase{"[OPERATING STATUS]\nKACHINA=1\n", "Kachina 505DSP", 53},
                      NameCase{"[OPERATING STATUS]\nXK2000=2\n", "EK 890 ", 0},
                      NameCase{"[OPERATING STATUS]\nXK2000=1\n", "XK 2000 ", 0},
                      NameCase{"[OPERATING STATUS]\nRX331 ONLY=1\n", "RX331 ", 0},
                      NameCase{"[OPERATING STATUS]\nRX331 ONLY=1\n[INTERFACE]\nRX330=1\n", "RX330 ", 0},
                      NameCase{"[OPERATING STATUS]\nRX400 ONLY=1\n", "RX400 ", 0},
                      NameCase{"[INTERFACE]\nSECOND TALVANE COMPORT=COM4\n", "Talvane", 25}));

// Both port keys are given so that the winner shows: the receiver's slot must hold the main
// COMPORT, COM3, and not COM7 from its own key.
TEST_F(CreationSettingsTest, ReceiverOnlyModeTakesTheRadioPort) {
    ReadAll("[OPERATING STATUS]\nRX340 ONLY=1\n[INTERFACE]\nCOMPORT=COM3\nRX320 COMPORT=COM7\n");
    EXPECT_EQ(g_portname[PORT_RX2], "COM3");
    EXPECT_EQ(rx331dir, 1);
    EXPECT_EQ(g_rx340, 1);
    EXPECT_EQ(g_radioname, "RX340 ");
}

// KENWOOD=1 selects family 20, which is enough to drop the JUP START=1 from the file; the next
// test reads the same line without a model and keeps it.
TEST_F(CreationSettingsTest, JupStartOnlyWithoutAnotherModel) {
    ReadAll("[OPERATING STATUS]\nJUP START=1\nKENWOOD=1\n");
    EXPECT_EQ(g_jupstart, 0);
}

TEST_F(CreationSettingsTest, JupStartKeptForThePlainTalvaneFamily) {
    ReadAll("[OPERATING STATUS]\nJUP START=1\n");
    EXPECT_EQ(g_jupstart, 1);
}

// JUP START=1 without a model would be kept, as the test above shows, so it is RADIO SERVER=1 that
// clears it here.
TEST_F(CreationSettingsTest, RemoteBaseTakesNoStateFromTheRadioAtStart) {
    ReadAll("[OPERATING STATUS]\nJUP START=1\nOMNI7 START=1\n[INTERFACE]\nRADIO SERVER=1\n");
    EXPECT_EQ(g_jupstart, 0);
    EXPECT_EQ(g_omni7start, 0);
}

// Covers a given text, an empty one and a missing key: caption 4 is empty and keeps "25", caption
// 10 is absent and keeps "M W". The keys are written in both cases, and both are found.
TEST_F(CreationSettingsTest, BroadcastCaptionsReplacedOnlyByNonEmptyTexts) {
    ReadAll("[OPERATING STATUS]\ncaption 3=31m\ncaption 4=\nCAPTION 11=ShortwaveBands\n");
    EXPECT_EQ(g_bccaptions[3], "31m");
    EXPECT_EQ(g_bccaptions[4], "25");
    // The 14 characters of "ShortwaveBands" become 9, which leaves the tenth byte for the
    // terminating zero.
    EXPECT_EQ(g_bccaptions[11], "Shortwave");  // cut to its 10-byte buffer
    EXPECT_EQ(g_bccaptions[10], "M W");
}

// The second model list: each choice's keys and the selectors they give, one row per list index.
namespace {
// Works like Model: zero by default and filled by position in the test, so the order of the fields
// matters there. The field rx331 holds the global rx331dir.
struct TenTec {
    int tentec = 0, omni7fp = 0, omni7 = 0, rx320 = 0, rx331 = 0, rx340only = 0, rx340 = 0, rx330 = 0,
        xk2000 = 0, kachina = 0;
    bool operator==(const TenTec&) const = default;
};
std::ostream& operator<<(std::ostream& o, const TenTec& t) {
    return o << "tentec " << t.tentec << " omni7fp " << t.omni7fp << " omni7 " << t.omni7 << " rx320 "
             << t.rx320 << " rx331dir " << t.rx331 << " rx340only " << t.rx340only << " rx340 " << t.rx340
             << " rx330 " << t.rx330 << " xk2000 " << t.xk2000 << " kachina " << t.kachina;
}
// The index serves just to label the row in the output; the test does not feed it to the program.
// Index 1 has no row, so from index 2 on the test's number is one lower: index 2 runs as /1 and
// index 15 as /14.
struct TenTecCase {
    int index;
    const char* ini;
    TenTec selectors;
};
void PrintTo(const TenTecCase& c, std::ostream* o) { *o << "second list " << c.index; }
// clang-format off
const TenTecCase kTenTec[] = {
    {0, "", {}},
    {2, "[OPERATING STATUS]\nJUPITER LOGGING=1\n", {.tentec = 2}},
    {3, "[OPERATING STATUS]\nRX350 ONLY=1\n", {.tentec = 1}},
    {4, "[OPERATING STATUS]\nRX320 ONLY=1\n", {.rx320 = 1}},
    {5, "[OPERATING STATUS]\nRX340 ONLY=1\n", {.rx331 = 1, .rx340only = 1, .rx340 = 1}},
    {6, "[OPERATING STATUS]\nRX331 ONLY=1\n", {.rx331 = 1, .rx340only = 1}},
    {7, "[OPERATING STATUS]\nRX331 ONLY=1\n[INTERFACE]\nRX330=1\n", {.rx331 = 1, .rx340only = 1, .rx330 = 1}},
    {8, "[OPERATING STATUS]\nARGOV ONLY=1\n", {.tentec = 3}},
    {9, "[OPERATING STATUS]\nOMNI 7 LOGGING=1\n", {.tentec = 2, .omni7fp = 1}},
    {10, "[OPERATING STATUS]\nOMNI7=1\n", {.omni7 = 1}},
    {11, "[OPERATING STATUS]\nOMNI7=2\n", {.omni7 = 2}},
    {12, "[OPERATING STATUS]\nRX400 ONLY=1\n", {.rx331 = 1, .rx340only = 1, .rx340 = 2}},
    {13, "[OPERATING STATUS]\nXK2000=1\n", {.xk2000 = 1}},
    {14, "[OPERATING STATUS]\nXK2000=2\n", {.xk2000 = 2}},
    {15, "[OPERATING STATUS]\nKACHINA=1\n", {.kachina = 1}},
};
// clang-format on
}  // namespace

class TenTecSelection : public CreationSettingsTest, public ::testing::WithParamInterface<TenTecCase> {};

TEST_P(TenTecSelection, SetsTheSelectorsOfTheChoice) {
    ReadAll(GetParam().ini);
    // Must follow the field order of TenTec; all the values are plain numbers, so a swap would not
    // be caught by the compiler.
    const TenTec got{g_tentec,    g_omni7fp, g_omni7, g_rx320,  rx331dir,
                     g_rx340only, g_rx340,   g_rx330, g_xk2000, g_kachina};
    EXPECT_EQ(got, GetParam().selectors);
    // A choice from this list must leave the first list's family at 0, and a receiver used alone
    // must not count as a second receiver.
    EXPECT_EQ(g_k2, 0);
    EXPECT_EQ(g_rx2type, 0);
}
INSTANTIATE_TEST_SUITE_P(SecondList0To15, TenTecSelection, ::testing::ValuesIn(kTenTec));

// The second-receiver port keys: a value beginning with "C" or "c" names the port and sets the selector;
// "0" names none.
struct SecondRxCase {
    // The expected numbers below apply when the key names a port; for the value "0" the test
    // expects 0 for each selector and 1 for rx330.
    const char* key;
    const char* extra;  // more OPERATING STATUS lines
    int rx2type, expertrx2, rx331, rx340, rx330;
};
// RX340 COMPORT appears in two rows, so the label adds the Omni VII to tell them apart.
void PrintTo(const SecondRxCase& c, std::ostream* o) {
    *o << c.key << (*c.extra ? " beside the Omni VII" : "");
}
class SecondRxKeys : public CreationSettingsTest, public ::testing::WithParamInterface<SecondRxCase> {};

TEST_P(SecondRxKeys, NameThePortAndTheReceiver) {
    const SecondRxCase& c = GetParam();
    // The lower-case spelling must be accepted and also stored as typed: "com6" is expected back,
    // not "COM6".
    for (const char* value : {"COM6", "com6", "0"}) {
        SCOPED_TRACE(value);
        // RX330=1 is in each file read here, so g_rx330 starts from 1 and a row expecting 0 proves
        // that its port key cleared it.
        ReadAll(std::string("[OPERATING STATUS]\n") + c.extra + "[INTERFACE]\nRX330=1\n" + c.key + "=" +
                value + "\n");
        const bool named = value[0] != '0';
        EXPECT_EQ(g_portname[PORT_RX2], named ? value : "");
        EXPECT_EQ(g_rx2type, named ? c.rx2type : 0);
        EXPECT_EQ(g_expertrx2, named ? c.expertrx2 : 0);
        EXPECT_EQ(rx331dir, named ? c.rx331 : 0);
        EXPECT_EQ(g_rx340, named ? c.rx340 : 0);
        EXPECT_EQ(g_rx330, named ? c.rx330 : 1);
        // The three values share one fixture, so the globals are cleared by hand: a selector left
        // over from "COM6" could hide a failure for "com6" or spoil the zeros expected for "0".
        // g_rx330 needs no reset, as the next file sets it again.
        g_portname[PORT_RX2].clear();
        g_rx2type = g_expertrx2 = rx331dir = g_rx340 = 0;
    }
}
// The same RX340 COMPORT key has two meanings. Beside the Omni VII it gives rx2type 1 and leaves
// rx330 at 1; alone it leaves rx2type at 0, sets rx331dir and rx340 and clears rx330. RX331
// COMPORT sets rx331dir too but keeps rx330.
INSTANTIATE_TEST_SUITE_P(Interface, SecondRxKeys,
                         ::testing::Values(SecondRxCase{"RX320 COMPORT", "", 1, 0, 0, 0, 1},
                                           SecondRxCase{"SECOND TALVANE COMPORT", "", 2, 0, 0, 0, 1},
                                           SecondRxCase{"RX350 COMPORT", "", 3, 0, 0, 0, 1},
                                           SecondRxCase{"K2SEC COMPORT", "", 4, 0, 0, 0, 1},
                                           SecondRxCase{"EXPERTRX2 COMPORT", "", 0, 1, 0, 0, 1},
                                           SecondRxCase{"RX340 COMPORT", "OMNI7=1\n", 1, 0, 0, 0, 1},
                                           SecondRxCase{"RX340 COMPORT", "", 0, 0, 1, 1, 0},
                                           SecondRxCase{"RX331 COMPORT", "", 0, 0, 1, 0, 1}));
