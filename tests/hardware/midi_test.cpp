// MIDI controllers: raw MIDI bytes through the reader's decoding and queue to the main window, decoded per
// controller family; the map files with missing keys, long and misspelt names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "hardware/tune_trace.h"
#include "panel/panel_globals.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "settingswin/settings_window.h"
#include "support/main_window_fixture.h"

namespace {

class Midi : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = Open();
        g_cmdmicro = 1;
    }
    void Use(int controller) {
        g_midictl = controller;
        LoadMidiMap();
    }
    // Bytes as the controller sends them; the main window handles them from its queue.
    void Send(std::vector<unsigned char> bytes) {
        FeedMidiBytes(bytes.data(), static_cast<int>(bytes.size()));
        advance(0);
    }
    std::vector<int> Tuned() const { return TunedSteps(Trace()); }
    CMainWin* w = nullptr;
};

TEST_F(Midi, RelativeKnobsDecodePerControllerAndLeaveTheKnobFunction) {
    const struct {
        int ctl;
        std::vector<unsigned char> bytes;
        const char* setting;
        int steps;
    } cases[] = {
        {1, {0xB0, 0x11, 0x41}, "type 3, setting VFOA", 1},  // CMD Micro: value - 64
        {1, {0xB0, 0x11, 0x3D}, "type 3, setting VFOA", -3},
        {2, {0xB0, 0x33, 0x45}, "type 3, setting VFOB", 5},   // Studio 2
        {4, {0xB0, 0x06, 0x01}, "type 3, setting VFOA", 1},   // DJ2GO2: 1 up, anything else down
        {4, {0xB1, 0x06, 0x7F}, "type 3, setting VFOB", -1},  // the right deck differs only in its channel
        {5, {0xB0, 0x31, 0x7E}, "type 3, setting VFOB", -2},  // Hercules: minus 128 above 64
        {3, {0xB0, 0x30, 0x03}, "type 3, setting VFOA", 3},
    };
    for (const auto& c : cases) {
        Use(c.ctl);
        g_knobfn = KNOBFN_RIT;
        if (c.ctl == 3 || c.ctl == 5) Send(c.bytes);  // a Hercules control's first message only latches
        const size_t before = Tuned().size();
        const int seen = Count(c.setting);
        Send(c.bytes);
        EXPECT_EQ(Count(c.setting), seen + 1) << c.setting;
        ASSERT_EQ(Tuned().size(), before + 1) << c.ctl;
        EXPECT_EQ(Tuned().back(), c.steps) << c.ctl;
        EXPECT_EQ(g_knobfn, KNOBFN_RIT) << "the knob function is restored";
    }
}

TEST_F(Midi, AHerculesSlidersFirstMessageIsSwallowed) {
    Use(3);
    Send({0xB0, 0x34, 0x40});  // LEFT SLIDER: VOL
    EXPECT_EQ(Count("block index 18, type 1, setting VOL"), 1);
    EXPECT_EQ(Count("type 1, setting VOL"), 0);
    Send({0xB0, 0x34, 0x40});
    EXPECT_EQ(Count("type 1, setting VOL"), 1);
    EXPECT_EQ(g_midilevel, 0x40);
    EXPECT_EQ(g_midiabs, 0) << "absolute mode lasts only for the one step";
}

TEST_F(Midi, ButtonsPressWithVelocity127AndANoteOffIsTheRelease) {
    Use(1);
    g_current_band = 10;
    Send({0x90, 0x21, 0x7F});  // RIGHT PITCH BLEND PLUS: Band Up
    EXPECT_EQ(g_current_band, 11);
    Send({0x80, 0x21, 0x00});
    EXPECT_EQ(Count("analyze_key_rel 1"), 1);
    EXPECT_EQ(g_current_band, 11);
    Send({0x90, 0x21, 0x40});  // neither press nor release
    EXPECT_EQ(g_current_band, 11);
    g_remotepodptttoggle = 0;
    Send({0x90, 0x19, 0x7F, 0x19, 0x00});  // CUE A: PTT, running status for the release
    EXPECT_EQ(Count("keyon transmit"), 1);
    EXPECT_EQ(Count("keyoff 8"), 1);
}

TEST_F(Midi, Dj2go2SliderIsReversedAndVfoLevelsAreIgnored) {
    Use(4);
    Send({0xB0, 0x09, 0x20});  // LEFT SLIDER: VOL
    EXPECT_EQ(g_midilevel, 127 - 0x20);
    Use(1);
    g_midilevel = 0;
    Send({0xB0, 0x10, 0x20});  // SLIDER1: VOL
    EXPECT_EQ(g_midilevel, 0x20);
}

TEST_F(Midi, UnknownMessagesAndOffSettingsDoNothing) {
    Use(1);
    Send({0xB0, 0x7E, 0x41});
    EXPECT_TRUE(Tuned().empty());
    g_cmdmicro = 0;
    Send({0xB0, 0x11, 0x41});
    EXPECT_TRUE(Tuned().empty());
}

TEST_F(Midi, MapFileGainsMissingControlsAndKeepsNamesBounded) {
    dir.write("cmdmicro.ini",
              "[CMD SETTINGS]\nSLIDER1=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\nLARGE LEFT KNOB=vfob\n"
              "CUE A=NOOP\nLEFT=Fraq Scan\n");
    Use(1);
    ASSERT_EQ(g_midimapcount, 30);
    EXPECT_STREQ(g_midimap[0].action, "ABCDEFGHIJKLMNOPQRS");
    const std::string file = dir.read("cmdmicro.ini");
    EXPECT_NE(file.find("SLIDER2=RF Gain"), std::string::npos) << "a missing control is written back";
    EXPECT_NE(file.find("RIGHT CUE=Dual Receive"), std::string::npos);
    g_knobfn = KNOBFN_VFOA;
    Send({0xB0, 0x11, 0x41});
    EXPECT_EQ(Count("type 3, setting vfob"), 1) << "names match without case";
    g_current_band = 10;
    Send({0x90, 0x19, 0x7F});  // CUE A set to NOOP: no action
    Send({0x90, 0x30, 0x7F});  // LEFT misspelt: no action
    EXPECT_EQ(Count("keyon transmit"), 0);
    EXPECT_EQ(Count("keyid -1, value 127"), 2);
}

TEST_F(Midi, AMapTakenFromTextReadsAsTheFileWouldAndWritesNothing) {
    g_midictl = 1;
    LoadMidiMapFrom(platform::ProfileSnapshot::FromText(
        "[cmd settings]\r\n slider1 = \"vfob\"\r\nSLIDER2=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n[OTHER]\r\nCUE "
        "A=NOOP\r\n"));
    ASSERT_EQ(g_midimapcount, 30);
    EXPECT_STREQ(g_midimap[0].action, "vfob") << "names match without case or blanks, quotes go";
    EXPECT_STREQ(g_midimap[1].action, "ABCDEFGHIJKLMNOPQRS");
    for (int i = 0; i < g_midimapcount; ++i) {
        if (std::string(g_midimap[i].control) == "CUE A") {
            EXPECT_STRNE(g_midimap[i].action, "NOOP") << "the key is in another section";
        }
    }
    EXPECT_FALSE(dir.exists("cmdmicro.ini"));
}

TEST_F(Midi, TheMultiKnobSelectsItsFunctionWhenTheMapLoads) {
    Use(1);  // MULTI BROWSE: RIT
    EXPECT_EQ(g_knobfn, KNOBFN_RIT);
    EXPECT_EQ(Count("setting RIT, keyid 243"), 1);
    Send({0xB0, 0x32, 0x42});
    EXPECT_EQ(Tuned().back(), 2);
    EXPECT_EQ(g_knobfn, KNOBFN_RIT);
}

TEST_F(Midi, TheSettingsWindowsMonitorLineShowsEachMessage) {
    Use(1);
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    const auto line = g_transops->Row("status line, empty at creation");
    ASSERT_EQ(line.size(), 1u);
    Send({0xB0, 0x11, 0x41});
    EXPECT_EQ(line[0]->GetWindowTextString(), "MidiData control       11, status       b0, value       41");
    Send({0x80, 0x17, 0x00});
    EXPECT_EQ(line[0]->GetWindowTextString(), "MidiData control       17, status       80, value        0");
}

TEST(MidiNames, UpperCaseInPlaceTouchesOnlyLetters) {
    char text[] = "Split Key 1/b";
    EXPECT_EQ(UpperCaseInPlace(text), 13);
    EXPECT_STREQ(text, "SPLIT KEY 1/B");
}

TEST(MidiMaps, BuiltInMapsHaveTheirControllersEntryCounts) {
    const int counts[] = {0, 30, 54, 55, 26, 50};
    const char* files[] = {nullptr,        "cmdmicro.ini", "studio2a.ini",
                           "hercules.ini", "dj2go2.ini",   "hcompact.ini"};
    for (int c = 1; c <= 5; ++c) {
        int n = 0;
        ASSERT_NE(MidiBuiltInMap(c, &n), nullptr);
        EXPECT_EQ(n, counts[c]);
        EXPECT_STREQ(MidiMapFileName(c), files[c]);
    }
}

}  // namespace

namespace {

TEST_F(Midi, WithoutAMatchingDeviceTheOperatorIsTold) {
    // No sequencer device here carries a controller's name (and a test machine has none at all).
    w->OpenMidiController();
    EXPECT_EQ(g_midiopen, 0);
    ASSERT_FALSE(platform::MessageBoxLog().empty());
    EXPECT_EQ(platform::MessageBoxLog().back().text, "DJ Controller not Found");
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "No DJ Controller");
    EXPECT_EQ(Count("midi open exit"), 1);
    OnMidiReopen();  // command 2704 closes and looks again, harmlessly
    EXPECT_EQ(Count("midi open exit"), 2);
}

}  // namespace
