// The Tmate2 surface through a simulated client library loaded from the configured path: encoder wraps,
// the first poll, knob functions kept across turns, held buttons, the LCD image; and the library refused
// or absent.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "hardware/tune_trace.h"
#include "panel/panel_globals.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "platform/vendor_library.h"
#include "settingswin/settings_window.h"
#include "support/main_window_fixture.h"
#include "support/saved_line.h"

namespace {

class Tmate2 : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(sim.Load(TMATE2_SIM_PATH, nullptr));
        set = reinterpret_cast<void (*)(int, int, int, int)>(sim.Symbol("Tmate2SimSet"));
        lcd = reinterpret_cast<const unsigned char* (*)()>(sim.Symbol("Tmate2SimLcd"));
        mainNumber = reinterpret_cast<int (*)()>(sim.Symbol("Tmate2SimMain"));
        smeterNumber = reinterpret_cast<int (*)()>(sim.Symbol("Tmate2SimSmeter"));
        present = reinterpret_cast<void (*)(int)>(sim.Symbol("Tmate2SimPresent"));
        ASSERT_TRUE(set && lcd && mainNumber && smeterNumber && present);
    }
    void OpenWithLibrary(const std::string& path) {
        w = Open("[OPERATING STATUS]\nTMATE2=1\nTMATE2 LIBRARY=" + path + "\n");
    }
    std::vector<int> Tuned() const { return TunedSteps(Trace()); }
    bool Lit(int segment) const { return (lcd()[segment / 8] >> (segment % 8)) & 1; }
    platform::VendorLibrary sim;
    void (*set)(int, int, int, int) = nullptr;
    const unsigned char* (*lcd)() = nullptr;
    int (*mainNumber)() = nullptr;
    int (*smeterNumber)() = nullptr;
    void (*present)(int) = nullptr;
    CMainWin* w = nullptr;
};

TEST_F(Tmate2, EncodersTuneAcrossTheWrapAndTheFirstPollOnlyReads) {
    set(65530, 100, 65535, 0x1FF);
    OpenWithLibrary(TMATE2_SIM_PATH);
    ASSERT_EQ(g_tmate2, 1);
    g_knobfn = KNOBFN_RIT;
    PollTmate2();
    EXPECT_TRUE(Tuned().empty()) << "the first poll takes the readings";
    set(65530, 100, 2, 0x1FF);  // third encoder past 65535 to 2: three steps up
    PollTmate2();
    EXPECT_EQ(Tuned(), (std::vector<int>{3}));
    set(4, 100, 2, 0x1FF);  // main encoder 65530 to 4: ten counts, steps are old - new
    PollTmate2();
    EXPECT_EQ(Tuned().back(), -10);
    EXPECT_EQ(g_knobfn, KNOBFN_RIT) << "turning the main encoder leaves the knob function";
    set(4, 90, 2, 0x1FF);
    PollTmate2();
    EXPECT_EQ(Tuned().back(), -10);
    EXPECT_EQ(g_knobfn, KNOBFN_RIT);
    set(4, 90, 65533, 0x1FF);  // third encoder back past 0 to 65533: five steps down
    PollTmate2();
    EXPECT_EQ(Tuned().back(), -5);
}

// Each button's bit runs the action the settings file assigns to that button.
TEST_F(Tmate2, EachButtonRunsTheActionSavedForIt) {
    w = Open(std::string("[OPERATING STATUS]\nTMATE2=1\nTMATE2 LIBRARY=") + TMATE2_SIM_PATH +
             "\n[PREFERENCE]\nTM2 LEFT BUTTON=CW\nTM2 CENTER BUTTON=FM\nTM2 MAIN BUTTON=AM\nTM2 F1=USB\n"
             "TM2 F6=LSB\n");
    ASSERT_EQ(g_tmate2, 1);
    const struct {
        int bit;
        const char* button;
        char mode;
    } rows[] = {{7, "Center Button", MODE_FM}, {8, "Left Button", MODE_CW}, {6, "Main Button", MODE_AM},
                {0, "F1", MODE_USB},           {5, "F6", MODE_LSB},         {7, "Center Button", MODE_FM}};
    for (const auto& r : rows) {
        set(1000, 2000, 3000, 0x1FF & ~(1 << r.bit));
        PollTmate2();
        advance(10);
        set(1000, 2000, 3000, 0x1FF);
        advance(100);
        EXPECT_EQ(g_swlpanel->GetModeA(), r.mode) << r.button;
    }
}

TEST_F(Tmate2, AHeldButtonActsOnceUntilReleasedForMoreThanTheLockOut) {
    OpenWithLibrary(TMATE2_SIM_PATH);
    SetPodKeyAction('4', 5033);  // F1: Band Up
    g_current_band = 10;
    const int f1Down = 0x1FF & ~1;
    set(1000, 2000, 3000, f1Down);
    PollTmate2();
    for (int i = 0; i < 5; ++i) {
        advance(10);
        PollTmate2();
    }
    EXPECT_EQ(g_current_band, 11);
    // The serial poll polls the surface too: at least the test's own six polls each ran the release half.
    EXPECT_GE(Count("analyze_key_rel 1"), 6) << "the release half runs on every poll";
    set(1000, 2000, 3000, 0x1FF);
    advance(60);
    set(1000, 2000, 3000, f1Down);
    PollTmate2();
    EXPECT_EQ(g_current_band, 39);
}

TEST_F(Tmate2, TheLcdImageCarriesSettingsModeFrequencyStepAndSmeter) {
    OpenWithLibrary(TMATE2_SIM_PATH);
    g_step = 50;
    ShowTmate2Mode(MODE_SAM);
    EXPECT_EQ(lcd()[43], 50) << "TM2 EVAL MS 500 / 10";
    EXPECT_EQ(lcd()[34], 255);
    EXPECT_EQ(lcd()[37], 0x32);
    EXPECT_TRUE(Lit(47)) << "SAM lights the RTTY segment";
    ShowTmate2Mode(MODE_RTTY);
    EXPECT_TRUE(Lit(47));
    ShowTmate2Mode(MODE_USB);
    EXPECT_TRUE(Lit(44));
    EXPECT_FALSE(Lit(47));
    ShowTmate2Freq(14.0745);
    EXPECT_EQ(mainNumber(), 14074500);
    EXPECT_TRUE(Lit(13)) << "a 50 Hz step";
    EXPECT_FALSE(Lit(12));
    ShowTmate2SMeter(1030);
    EXPECT_EQ(smeterNumber(), 127 - 1030 * 6 / 256);
    EXPECT_TRUE(Lit(80));
    EXPECT_FALSE(Lit(81));
    ShowTmate2SMeter(0);  // no reading: the image is only sent again
    EXPECT_EQ(smeterNumber(), 127 - 1030 * 6 / 256);
    EXPECT_TRUE(Lit(80));
    g_swlpanel->m_split = 1;
    ShowTmate2Split();
    EXPECT_EQ(lcd()[32] & 2, 2);
}

// The LCD's fixed tables as the device receives them: the mode segment of each mode, the step segment on
// both sides of each decade, and the fifteen S-meter bar segments on both sides of their thresholds.
TEST_F(Tmate2, TheLcdTablesLightTheSegmentOfEachModeStepAndSmeterLevel) {
    OpenWithLibrary(TMATE2_SIM_PATH);
    ASSERT_EQ(g_tmate2, 1);
    ShowTmate2Mode(MODE_USB);  // the first display call builds the image
    for (int s : {1, 49, 0, 15, 16, 23, 27, 34, 33, 32, 31, 56, 57, 58, 59, 53, 54, 55})
        EXPECT_TRUE(Lit(s)) << "lit at initialisation: " << s;
    const struct {
        char mode;
        int segment;
    } modes[] = {{MODE_USB, 44},    {MODE_LSB, 51},  {MODE_CW, 50},    {MODE_CWR, 50},
                 {MODE_FM, 43},     {MODE_RTTY, 47}, {MODE_RTTYR, 47}, {MODE_RTTY2, 47},
                 {MODE_RTTY2R, 47}, {MODE_SAM, 47},  {MODE_AM, 52}};
    for (const auto& m : modes) {
        ShowTmate2Mode(m.mode);
        for (int s : {45, 51, 44, 50, 43, 47, 52})
            EXPECT_EQ(Lit(s), s == m.segment) << "mode " << m.mode << " segment " << s;
    }
    const struct {
        double step;
        int segment;  // 0: none
    } steps[] = {{1, 14},    {9, 14},    {10, 13},    {99, 13},    {100, 12},  {999, 12},
                 {1000, 11}, {9999, 11}, {10000, 10}, {99999, 10}, {100000, 0}};
    for (const auto& c : steps) {
        g_step = c.step;
        ShowTmate2Freq(7.0);
        for (int s = 10; s <= 14; ++s)
            EXPECT_EQ(Lit(s), s == c.segment) << "step " << c.step << " segment " << s;
    }
    const int thresholds[15] = {16,   512,  768,  1024, 1280, 1536, 1664, 1920,
                                2176, 2432, 2816, 3328, 3840, 4352, 4864};
    for (int i = 0; i < 15; ++i) {
        ShowTmate2SMeter(thresholds[i]);
        EXPECT_FALSE(Lit(77 + i)) << "at the threshold " << thresholds[i];
        if (i > 0) {
            EXPECT_TRUE(Lit(76 + i)) << thresholds[i];
        }
        ShowTmate2SMeter(thresholds[i] + 1);
        EXPECT_TRUE(Lit(77 + i)) << "above the threshold " << thresholds[i];
        if (i < 14) {
            EXPECT_FALSE(Lit(78 + i)) << thresholds[i];
        }
    }
}

TEST_F(Tmate2, ALibraryPathThatIsNotAbsoluteIsNeverLoaded) {
    OpenWithLibrary("tmate2sim.so");
    EXPECT_EQ(g_tmate2, 0);
    ASSERT_FALSE(platform::MessageBoxLog().empty());
    EXPECT_EQ(platform::MessageBoxLog().back().text, "TMate2 library not available");
    PollTmate2();  // nothing to call: harmless
    ShowTmate2Freq(14.0);
}

TEST_F(Tmate2, NoDeviceIsReportedAndTheDisplayStaysOff) {
    present(0);
    OpenWithLibrary(TMATE2_SIM_PATH);
    present(1);
    EXPECT_EQ(g_tmate2, 0);
    ASSERT_FALSE(platform::MessageBoxLog().empty());
    EXPECT_EQ(platform::MessageBoxLog().back().text, "TMate2 Device not Found");
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "NO TMATE2");
}

// The assignment page in Tmate2 form shows the saved choices, and a choice made there counts at once.
TEST_F(Tmate2, ThePageShowsTheSavedAssignmentsAndAChoiceCountsAtOnce) {
    w = Open(std::string("[OPERATING STATUS]\nTMATE2=1\nTMATE2 LIBRARY=") + TMATE2_SIM_PATH +
             "\n[PREFERENCE]\nTM2 LEFT=VOL\nTM2 F1=PBT\n");
    ASSERT_NE(g_transops, nullptr);
    auto* left = g_transops->FieldAs<CComboBox>("Left Multi Knob", 5140);
    auto* f1 = g_transops->FieldAs<CComboBox>("F1", 1403);
    auto* main = g_transops->FieldAs<CComboBox>("Main Knob", 1403);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(f1, nullptr);
    ASSERT_NE(main, nullptr);
    const auto selected = [](CComboBox* list) {
        std::string text;
        const int sel = list->GetCurSel();
        if (sel >= 0) list->GetLBText(sel, text);
        return text;
    };
    EXPECT_EQ(selected(left), "VOL");
    EXPECT_EQ(selected(f1), "PBT");
    EXPECT_EQ(selected(main), "VFOA") << "the default of an unsaved key";
    EXPECT_EQ(g_knobfn, KNOBFN_VOL) << "the multi knob's choice is applied at start";
    // F1 (button bit 0, pressed when 0) does what its list shows, and a new choice at once.
    const int f1Down = 0x1FF & ~1;
    set(1000, 2000, 3000, 0x1FF);
    PollTmate2();
    set(1000, 2000, 3000, f1Down);
    PollTmate2();
    EXPECT_EQ(g_knobfn, KNOBFN_PBT) << "F1: PBT";
    platform::SimulateSelect(f1, f1->FindStringExact(-1, "Band Up"));
    advance(0);
    g_current_band = 10;
    set(1000, 2000, 3000, 0x1FF);
    advance(60);
    PollTmate2();
    advance(60);
    set(1000, 2000, 3000, f1Down);
    PollTmate2();
    EXPECT_EQ(g_current_band, 11) << "F1: Band Up from 160 m SSB";
    const int rit = left->FindStringExact(-1, "RIT");
    ASSERT_GE(rit, 0);
    platform::SimulateSelect(left, rit);
    advance(0);
    EXPECT_EQ(g_knobfn, KNOBFN_RIT) << "the new choice without a restart";
}

// Switched on in the settings window while the program runs, the Tmate2 gets its page at once: the lists
// carry its labels and actions and show the saved choices.
TEST_F(Tmate2, SwitchedOnInTheSettingsWindowThePageTakesTheTmate2Form) {
    w = Open(std::string("[OPERATING STATUS]\nTMATE2 LIBRARY=") + TMATE2_SIM_PATH +
             "\n[PREFERENCE]\nTM2 LEFT=VOL\nTM2 CENTER BUTTON=Band Bottom\n");
    ASSERT_NE(g_transops, nullptr);
    ASSERT_EQ(g_transops->FieldAs<CComboBox>("Main Knob", 1403), nullptr) << "made for the keypad";
    g_transops->SetCheckOf("Using Woodbox Radio TMate2", 1, 2456);
    g_mainwin->OnTxOpsPanelChanged();
    EXPECT_EQ(g_tmate2, 1);
    // The Tmate2 table's labels, typed from its description.
    const struct {
        const char* label;
        int id;
        const char* selected;
    } rows[] = {{"Main Knob", 1403, "VFOA"},
                {"Center Knob", 1403, "VFOB"},
                {"Left Multi Knob", 5140, "VOL"},
                {"F1", 1403, "A = B"},
                {"F2", 1403, "A/B Toggle"},
                {"F3", 1403, "PBT"},
                {"F4", 1403, "Split Key"},
                {"F5", 1403, "UP B+5"},
                {"F6", 1403, "UP B+1"},
                {"Main Button", 1403, "No Op"},
                {"Center Button", 1403, "Band Bottom"},
                {"Left Button", 1403, "Tuning Selections"}};
    for (const auto& r : rows) {
        auto* list = g_transops->FieldAs<CComboBox>(r.label, r.id);
        ASSERT_NE(list, nullptr) << r.label;
        std::string text;
        if (list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
        EXPECT_EQ(text.substr(0, std::string(r.selected).size()), r.selected) << r.label;
    }
    auto* centre = g_transops->FieldAs<CComboBox>("Center Knob", 1403);
    EXPECT_GE(centre->FindStringExact(-1, "VOL"), 0) << "a knob list holds the knob actions";
    EXPECT_TRUE(centre->GetStyle() & WS_VISIBLE) << "shown for the apply step";
}

// Before the assignment page was ever shown: nothing of it is made at start, a button does what the settings
// file assigns it, the exit save writes the choices the lists will show, and the page, once made, shows them.
TEST_F(Tmate2, BeforeThePageIsMadeAButtonDoesTheSavedChoiceAndTheSaveKeepsIt) {
    w = Open(std::string("[OPERATING STATUS]\nTMATE2=1\nTMATE2 LIBRARY=") + TMATE2_SIM_PATH +
             "\n[PREFERENCE]\nTM2 F1=pbt\nTM2 CENTER=rf\n");
    ASSERT_NE(g_transops, nullptr);
    for (const auto& c : g_transops->Controls()) {
        ASSERT_NE(c->GetDlgCtrlID(), 1403) << "the page waits to be shown";
        ASSERT_NE(c->GetDlgCtrlID(), 5140) << "the page waits to be shown";
    }
    const int f1Down = 0x1FF & ~1;
    set(1000, 2000, 3000, 0x1FF);
    PollTmate2();
    set(1000, 2000, 3000, f1Down);
    PollTmate2();
    EXPECT_EQ(g_knobfn, KNOBFN_PBT) << "F1: PBT";

    // Typed from the Tmate2's table: a saved name selects the first entry that begins with it.
    const struct {
        const char* key;
        const char* line;
    } lines[] = {{"TM2 MAIN", "TM2 MAIN=VFOA"},
                 {"TM2 CENTER", "TM2 CENTER=RF Gain"},
                 {"TM2 LEFT", "TM2 LEFT=ALC"},
                 {"TM2 F1", "TM2 F1=PBT"},
                 {"TM2 F6", "TM2 F6=UP B+1"},
                 {"TM2 MAIN BUTTON", "TM2 MAIN BUTTON=No Op"},
                 {"TM2 LEFT BUTTON", "TM2 LEFT BUTTON=Tuning Selections"}};
    SaveOper();
    const std::string before = dir.read("talvane.ini");
    for (const auto& l : lines) EXPECT_EQ(testsupport::SavedLine(before, l.key), l.line);

    auto* f1 = g_transops->FieldAs<CComboBox>("F1", 1403);  // made now
    ASSERT_NE(f1, nullptr);
    std::string text;
    if (f1->GetCurSel() >= 0) f1->GetLBText(f1->GetCurSel(), text);
    EXPECT_EQ(text, "PBT");
    SaveOper();
    const std::string after = dir.read("talvane.ini");
    for (const auto& l : lines) EXPECT_EQ(testsupport::SavedLine(after, l.key), l.line) << "page made";
}

}  // namespace
