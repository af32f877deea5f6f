// MIDI controllers: raw MIDI bytes through the reader's decoding and queue to the main window, decoded per
// controller family; the map files with missing keys, long and misspelt names.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "hardware/tune_trace.h"
#include "panel/panel_globals.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "support/main_window_fixture.h"

namespace {

// Runs raw controller bytes through the decoder, the queue and the main window of the opened
// program. Results are read from the trace and from globals such as g_knobfn, g_midilevel and
// g_current_band.
class Midi : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = Open();
        // The controller is switched on only after Open(), so the start of the program does not go
        // looking for a sequencer device. The test feeds the bytes itself.
        g_cmdmicro = 1;
    }
    // The controller number has to be set before the load, because it decides which map and which
    // map file are read.
    void Use(int controller) {
        g_midictl = controller;
        LoadMidiMap();
    }
    // Bytes as the controller sends them; the main window handles them from its queue.
    void Send(std::vector<unsigned char> bytes) {
        // Feeding only decodes and queues the bytes. Advancing the clock by 0 then lets the main
        // window work through its queue without any timer moving on, so the effects are there when
        // Send() returns.
        FeedMidiBytes(bytes.data(), static_cast<int>(bytes.size()));
        advance(0);
    }
    // Returns the steps tuned since the trace began, not just the latest. Tests therefore compare
    // the size before and after a message or look at the last element.
    std::vector<int> Tuned() const { return TunedSteps(Trace()); }
    CMainWin* w = nullptr;
};

TEST_F(Midi, RelativeKnobsDecodePerControllerAndLeaveTheKnobFunction) {
    const struct {
        int ctl;
        std::vector<unsigned char> bytes;
        const char* setting;
        // The expected signed steps, worked out per family: 0x41 is 65 and gives 65 - 64 = 1, 0x3D
        // is 61 and gives -3, and 0x45 gives 5. On the Hercules 0x7E is 126 and gives 126 - 128 =
        // -2, while 0x03 stays 3. On the DJ2GO2 0x7F is just one step down, whatever its size.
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
        // RIT is none of the functions these knobs tune with. If the main window switched the knob
        // function to VFO A or B for the step and did not put it back, the last check would see
        // it.
        g_knobfn = KNOBFN_RIT;
        if (c.ctl == 3 || c.ctl == 5) Send(c.bytes);  // a Hercules control's first message only latches
        // The starting values are taken after the latching message and anew for each case, since
        // the trace keeps growing and several rows share a setting name.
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
    // The index 18 is the zero-based place of LEFT SLIDER in the map of controller 3. The
    // swallowed message is still traced, but with a line of its own.
    EXPECT_EQ(Count("block index 18, type 1, setting VOL"), 1);
    // This can be 0 only because the shorter text is not searched for inside the longer line
    // counted just above.
    EXPECT_EQ(Count("type 1, setting VOL"), 0);
    Send({0xB0, 0x34, 0x40});
    EXPECT_EQ(Count("type 1, setting VOL"), 1);
    // The second message is identical to the first, so it is the latch set by the first one, not a
    // changed value, that lets it through. The level arrives as sent.
    EXPECT_EQ(g_midilevel, 0x40);
    EXPECT_EQ(g_midiabs, 0) << "absolute mode lasts only for the one step";
}

TEST_F(Midi, ButtonsPressWithVelocity127AndANoteOffIsTheRelease) {
    Use(1);
    g_current_band = 10;
    Send({0x90, 0x21, 0x7F});  // RIGHT PITCH BLEND PLUS: Band Up
    EXPECT_EQ(g_current_band, 11);
    // The map lists this button with status 0x90, yet the 0x80 message must find the same entry to
    // be treated as its release. A release leaves the band at 11.
    Send({0x80, 0x21, 0x00});
    EXPECT_EQ(Count("analyze_key_rel 1"), 1);
    EXPECT_EQ(g_current_band, 11);
    Send({0x90, 0x21, 0x40});  // neither press nor release
    EXPECT_EQ(g_current_band, 11);
    g_remotepodptttoggle = 0;
    // The second pair of bytes has no status byte of its own, so the decoder has to reuse the 0x90
    // from before. That makes it a note-on with velocity 0, which in MIDI means a release. One
    // call thus holds a press and a release, and both must reach the window in that order.
    Send({0x90, 0x19, 0x7F, 0x19, 0x00});  // CUE A: PTT, running status for the release
    EXPECT_EQ(Count("keyon transmit"), 1);
    EXPECT_EQ(Count("keyoff 8"), 1);
}

TEST_F(Midi, Dj2go2SliderIsReversedAndVfoLevelsAreIgnored) {
    Use(4);
    Send({0xB0, 0x09, 0x20});  // LEFT SLIDER: VOL
    // The slider runs the other way round on this controller: 0x20 is 32 and becomes 127 - 32 =
    // 95. The same byte from the CMD Micro below stays 32, so the reversal belongs to the family
    // and not to sliders in general.
    EXPECT_EQ(g_midilevel, 127 - 0x20);
    Use(1);
    g_midilevel = 0;
    Send({0xB0, 0x10, 0x20});  // SLIDER1: VOL
    EXPECT_EQ(g_midilevel, 0x20);
}

TEST_F(Midi, UnknownMessagesAndOffSettingsDoNothing) {
    Use(1);
    // No entry of this controller has data byte 0x7E, so the lookup finds nothing. The second half
    // sends the known control 0x11 instead, and there only the cleared g_cmdmicro can stop it.
    Send({0xB0, 0x7E, 0x41});
    EXPECT_TRUE(Tuned().empty());
    g_cmdmicro = 0;
    Send({0xB0, 0x11, 0x41});
    EXPECT_TRUE(Tuned().empty());
}

TEST_F(Midi, MapFileGainsMissingControlsAndKeepsNamesBounded) {
    // The file names four of the 30 controls: one with a name that is too long, one in lower case,
    // one switched off and one misspelt. It must exist before Use(), which reads it.
    dir.write("cmdmicro.ini",
              "[CMD SETTINGS]\nSLIDER1=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\nLARGE LEFT KNOB=vfob\n"
              "CUE A=NOOP\nLEFT=Fraq Scan\n");
    Use(1);
    ASSERT_EQ(g_midimapcount, 30);
    // The 36 characters are cut to 19, which with the closing NUL makes 20 bytes.
    EXPECT_STREQ(g_midimap[0].action, "ABCDEFGHIJKLMNOPQRS");
    const std::string file = dir.read("cmdmicro.ini");
    // Controls absent from the file get their built-in action, and those defaults are also written
    // to the file, where the operator can then find and edit them.
    EXPECT_NE(file.find("SLIDER2=RF Gain"), std::string::npos) << "a missing control is written back";
    EXPECT_NE(file.find("RIGHT CUE=Dual Receive"), std::string::npos);
    g_knobfn = KNOBFN_VFOA;
    Send({0xB0, 0x11, 0x41});
    // The trace prints the action as it is spelt in the file. The knob still tunes, so the
    // comparison ignores case without changing the stored text.
    EXPECT_EQ(Count("type 3, setting vfob"), 1) << "names match without case";
    g_current_band = 10;
    Send({0x90, 0x19, 0x7F});  // CUE A set to NOOP: no action
    Send({0x90, 0x30, 0x7F});  // LEFT misspelt: no action
    EXPECT_EQ(Count("keyon transmit"), 0);
    // Both buttons are found in the map and their presses traced, but neither name leads to an
    // action, so the key id is -1 each time. The misspelt name ends the same way as NOOP.
    EXPECT_EQ(Count("keyid -1, value 127"), 2);
}

TEST_F(Midi, AMapTakenFromTextReadsAsTheFileWouldAndWritesNothing) {
    g_midictl = 1;
    // The text varies what an ini reader has to accept: a section name in lower case, blanks
    // around key and value, quotes, and CR LF line ends. The CUE A line stands under another
    // section on purpose.
    LoadMidiMapFrom(platform::ProfileSnapshot::FromText(
        "[cmd settings]\r\n slider1 = \"vfob\"\r\nSLIDER2=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n[OTHER]\r\nCUE "
        "A=NOOP\r\n"));
    ASSERT_EQ(g_midimapcount, 30);
    EXPECT_STREQ(g_midimap[0].action, "vfob") << "names match without case or blanks, quotes go";
    EXPECT_STREQ(g_midimap[1].action, "ABCDEFGHIJKLMNOPQRS");
    // The entry is looked up by name rather than by index, so the check does not depend on its
    // place in the map.
    for (int i = 0; i < g_midimapcount; ++i) {
        if (std::string(g_midimap[i].control) == "CUE A") {
            EXPECT_STRNE(g_midimap[i].action, "NOOP") << "the key is in another section";
        }
    }
    // Unlike LoadMidiMap(), which adds missing controls to the file, loading from a text leaves no
    // file behind, although 28 controls were missing here.
    EXPECT_FALSE(dir.exists("cmdmicro.ini"));
}

TEST_F(Midi, TheMultiKnobSelectsItsFunctionWhenTheMapLoads) {
    Use(1);  // MULTI BROWSE: RIT
    // No message has been sent yet. Loading the map alone applies the action of the multi knob,
    // the entry of type 5, so that the knob has a function from the start.
    EXPECT_EQ(g_knobfn, KNOBFN_RIT);
    EXPECT_EQ(Count("setting RIT, keyid 243"), 1);
    Send({0xB0, 0x32, 0x42});
    // 0x42 is 66, and 66 - 64 gives two steps, the same decoding as for the large knobs of this
    // controller.
    EXPECT_EQ(Tuned().back(), 2);
    EXPECT_EQ(g_knobfn, KNOBFN_RIT);
}

TEST_F(Midi, TheSettingsWindowsMonitorLineShowsEachMessage) {
    Use(1);
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    // The label has no text to be found by, so it is looked up by its description. Exactly one
    // match is required before line[0] is used.
    const auto line = g_transops->Row("status line, empty at creation");
    ASSERT_EQ(line.size(), 1u);
    Send({0xB0, 0x11, 0x41});
    // The three numbers are hexadecimal without a prefix and padded on the left, so the text keeps
    // its width as the values change. The release sent next is shown in the same way, not only
    // presses.
    EXPECT_EQ(line[0]->GetWindowTextString(), "MidiData control       11, status       b0, value       41");
    Send({0x80, 0x17, 0x00});
    EXPECT_EQ(line[0]->GetWindowTextString(), "MidiData control       17, status       80, value        0");
}

// With the VEXA station option a button mapped to "7" or "X" checks that antenna box of the settings window.
class MidiVexa : public MainWindowTest {};

TEST_F(MidiVexa, ButtonsMappedToSevenOrXCheckTheirAntennaBox) {
    // The two actions are changed in the file before the program opens, and LoadMidiMap() below
    // picks them up.
    dir.write("cmdmicro.ini", "[CMD SETTINGS]\nCUE A=7\nCUE B=X\n");
    // The controller is on in the settings file: the apply step that a press runs reads it back from the
    // settings window, so it stays on for the next press.
    Open("[PREFERENCE]\r\nVEXA=1\r\n[OPERATING STATUS]\r\nCMD MICRO=1\r\n");
    ASSERT_EQ(g_vexa, 1);
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    ASSERT_NE(g_transops->GetDlgItem(583), nullptr);
    // The captions are checked first, so that ids 583 and 586 are known to be the boxes meant and
    // the test cannot pass on others.
    ASSERT_EQ(g_transops->GetDlgItem(583)->GetWindowTextString(), "7");
    ASSERT_EQ(g_transops->GetDlgItem(586)->GetWindowTextString(), "X");
    g_midictl = 1;  // no sequencer device here names the controller
    LoadMidiMap();
    // Does what Midi::Send does; this fixture derives from MainWindowTest and so does not have
    // that method.
    auto send = [this](std::vector<unsigned char> bytes) {
        FeedMidiBytes(bytes.data(), static_cast<int>(bytes.size()));
        advance(0);
    };
    send({0x90, 0x19, 0x7F});  // CUE A
    EXPECT_EQ(g_transops->IsDlgButtonChecked(583), 1u);
    // The other box must stay clear after the first press, which shows that each button reaches
    // its own box.
    EXPECT_EQ(g_transops->IsDlgButtonChecked(586), 0u);
    // This second press works only if the controller is still on after the first one ran the apply
    // step, which is why the settings file turns it on.
    send({0x90, 0x29, 0x7F});  // CUE B
    EXPECT_EQ(g_transops->IsDlgButtonChecked(586), 1u);
}

// With "Pod Knob keys are Toggles" a knob-function button selects its function only while it is held.
class MidiPodToggle : public MainWindowTest {};

TEST_F(MidiPodToggle, AKnobFunctionButtonActsOnlyWhileHeld) {
    dir.write("cmdmicro.ini", "[CMD SETTINGS]\nLEFT CUE=PBT\n");
    Open("[OPERATING STATUS]\r\nCMD MICRO=1\r\nPOD TOGGLE=1\r\n");
    // The lambda below goes through this pointer without a check, so the test stops here if there
    // is no panel.
    ASSERT_NE(g_swlpanel, nullptr);
    g_midictl = 1;  // no sequencer device here names the controller
    LoadMidiMap();
    const auto shown = [] { return g_swlpanel->GetDlgItem(171)->GetWindowTextString(); };
    // LEFT CUE is note 0x18 on the CMD Micro. The press and the release go in as separate calls so
    // that the panel can be read between them, while the button is held.
    const std::vector<unsigned char> press = {0x90, 0x18, 0x7F}, release = {0x80, 0x18, 0x00};
    FeedMidiBytes(press.data(), static_cast<int>(press.size()));
    advance(0);
    EXPECT_EQ(shown(), "PBT");
    FeedMidiBytes(release.data(), static_cast<int>(release.size()));
    advance(0);
    EXPECT_EQ(shown(), "VFOA") << "the release gives the knob back to VFO A";
}

TEST(MidiNames, UpperCaseInPlaceTouchesOnlyLetters) {
    char text[] = "Split Key 1/b";
    // The return value is the length of the text, 13 characters, and not the number of letters
    // changed. The blanks, the digit and the slash stay as they are.
    EXPECT_EQ(UpperCaseInPlace(text), 13);
    EXPECT_STREQ(text, "SPLIT KEY 1/B");
}

TEST(MidiMaps, BuiltInMapsHaveTheirControllersEntryCounts) {
    // Controllers are numbered from 1, so slot 0 is a placeholder in both arrays and the loop
    // starts at 1.
    const int counts[] = {0, 30, 54, 55, 26, 50};
    const char* files[] = {nullptr,        "cmdmicro.ini", "studio2a.ini",
                           "hercules.ini", "dj2go2.ini",   "hcompact.ini"};
    for (int c = 1; c <= 5; ++c) {
        int n = 0;
        // The count is returned through the pointer. The map must not be null before the count is
        // worth comparing.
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
    // Exactly one "midi open exit" line is expected below. That holds because the fixture turned
    // the controller on after Open(), so no search was made at start.
    EXPECT_EQ(g_midiopen, 0);
    ASSERT_FALSE(platform::MessageBoxLog().empty());
    EXPECT_EQ(platform::MessageBoxLog().back().text, "DJ Controller not Found");
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "No DJ Controller");
    EXPECT_EQ(Count("midi open exit"), 1);
    // The reopen runs with nothing open, so its closing step must cope with that. The second exit
    // line proves that the search was made again.
    OnMidiReopen();  // command 2704 closes and looks again, harmlessly
    EXPECT_EQ(Count("midi open exit"), 2);
}

}  // namespace

namespace {

// Two controllers on the sequencer, a DJControl Compact listed first and a CMD Micro second; the settings
// file turns the controller on, so the program looks for it at start. "MIDI DEVICE NUMBER" 0 takes either
// (the CMD Micro's name ends the search), n only the nth device listed.
struct DeviceNumberRow {
    const char* name;
    int number;
    const char* listened;  // the sequencer port the program subscribes to; empty: none
};

// Describes the two sequencer ports and the log file through the environment, which must happen
// before the test calls Open(), since the program looks for its controller while it starts. Each
// port is given as client number, client name and port name, so client 20 appears in the log as
// "20:0".
class MidiDeviceNumber : public MainWindowTest, public ::testing::WithParamInterface<DeviceNumberRow> {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ::setenv("RIGDESK_TEST_MIDI_PORTS",
                 "20:DJControl Compact:DJControl Compact MIDI 1;24:CMD Micro:CMD Micro MIDI 1", 1);
        ::setenv("RIGDESK_TEST_MIDI_LOG", dir.file("subscriptions").c_str(), 1);
    }
    // Environment variables belong to the whole process and would otherwise give later tests in it
    // two controllers. They are removed only after the base teardown has finished.
    void TearDown() override {
        MainWindowTest::TearDown();
        ::unsetenv("RIGDESK_TEST_MIDI_PORTS");
        ::unsetenv("RIGDESK_TEST_MIDI_LOG");
    }
};

TEST_P(MidiDeviceNumber, ChoosesThePortTheProgramListensTo) {
    const DeviceNumberRow& r = GetParam();
    Open(strprintf("[OPERATING STATUS]\nCMD MICRO=1\nMIDI DEVICE NUMBER=%d\n", r.number));
    // A missing log counts as an empty one: when no port is chosen, no subscription is made and no
    // file need exist.
    EXPECT_EQ(dir.exists("subscriptions") ? dir.read("subscriptions") : "", r.listened);
    const bool told = !platform::MessageBoxLog().empty() &&
                      platform::MessageBoxLog().back().text == "DJ Controller not Found";
    // The message box and a subscription exclude each other: the operator is told exactly in the
    // case where no port is listened to, here number 3 with only two devices listed.
    EXPECT_EQ(told, std::string(r.listened).empty());
}

INSTANTIATE_TEST_SUITE_P(Numbers, MidiDeviceNumber,
                         ::testing::Values(DeviceNumberRow{"Any", 0, "24:0\n"},
                                           DeviceNumberRow{"First", 1, "20:0\n"},
                                           DeviceNumberRow{"Second", 2, "24:0\n"},
                                           DeviceNumberRow{"NoThird", 3, ""}),
                         [](const ::testing::TestParamInfo<DeviceNumberRow>& info) {
                             // These names become part of the test names, where gtest allows only
                             // letters, digits and underscores and wants each to be unique. That
                             // is why every row has such a name besides its number.
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// The controllers' built-in maps, entry by entry in their order: control, status, data1, type, action.
TEST(MidiMaps, BuiltInMapsHoldEveryControlAsTheControllersAreDescribed) {
    const struct {
        // Selects the map a row belongs to. Within one controller the rows must stand in map
        // order, because a row's position is its expected index.
        int controller;
        const char* control;
        // The upper half of the status tells the kind of message: 0x9 is a note from a button, 0xB
        // a controller change from a knob or slider. The lower half is the channel. On controller
        // 4 the channel alone separates left from right, as with 0xB0 and 0xB1 for the two large
        // knobs, so status and data1 have to be compared together.
        int status;
        int data1;
        // The type says how the value is used. In this table every note row has type 4, while the
        // controller changes are spread over 1, 2, 3 and 5, with 3 on the large tuning knobs and 5
        // on the multi knobs that choose a function.
        int type;
        const char* action;
    } rows[] = {{1, "SLIDER1", 0xB0, 0x10, 1, "VOL"},
                {1, "SLIDER2", 0xB0, 0x12, 1, "RF Gain"},
                {1, "SLIDER3", 0xB0, 0x40, 1, "PBT"},
                {1, "SLIDER4", 0xB0, 0x22, 1, "Keyer Speed"},
                {1, "SLIDER5", 0xB0, 0x20, 1, "ALC"},
                {1, "LARGE LEFT KNOB", 0xB0, 0x11, 3, "VFOA"},
                {1, "LARGE RIGHT KNOB", 0xB0, 0x21, 3, "VFOB"},
                {1, "MULTI BROWSE", 0xB0, 0x32, 5, "RIT"},
                {1, "MAIN LEVEL", 0xB0, 0x30, 2, "Mic Gain"},
                {1, "CUE LEVEL", 0xB0, 0x31, 2, "Side Tone"},
                {1, "LEFT PITCH BLEND MINUS", 0x90, 0x10, 4, "UP B+1"},
                {1, "LEFT PITCH BLEND PLUS", 0x90, 0x11, 4, "UP B+5"},
                {1, "LEFT PLAY", 0x90, 0x17, 4, "Split Key"},
                {1, "LEFT CUE", 0x90, 0x18, 4, "Mute"},
                {1, "CUE A", 0x90, 0x19, 4, "PTT"},
                {1, "LEFT SYNC", 0x90, 0x16, 4, "FAST Tuning"},
                {1, "LEFT 2", 0x90, 0x13, 4, "Attn"},
                {1, "LEFT 1", 0x90, 0x12, 4, "Preamp"},
                {1, "LOAD A", 0x90, 0x14, 4, "Noise"},
                {1, "CUE B", 0x90, 0x29, 4, "Tune"},
                {1, "LEFT", 0x90, 0x30, 4, "Freq Scan"},
                {1, "RIGHT", 0x90, 0x31, 4, "VOX"},
                {1, "LOAD B", 0x90, 0x25, 4, "Lock"},
                {1, "RIGHT PITCH BLEND MINUS", 0x90, 0x20, 4, "Band Down"},
                {1, "RIGHT PITCH BLEND PLUS", 0x90, 0x21, 4, "Band Up"},
                {1, "RIGHT SYNC", 0x90, 0x26, 4, "Tuning Steps"},
                {1, "RIGHT 2", 0x90, 0x24, 4, "Up Filter"},
                {1, "RIGHT 1", 0x90, 0x22, 4, "Down Filter"},
                {1, "RIGHT PLAY", 0x90, 0x27, 4, "Auto Tuner"},
                {1, "RIGHT CUE", 0x90, 0x28, 4, "Dual Receive"},
                {2, "MULTI LEFT PITCH BEND", 0xB0, 0x05, 5, "RIT"},
                {2, "LEFT PITCH MINUS", 0x90, 0x06, 4, "UP B+1"},
                {2, "LEFT PITCH PLUS", 0x90, 0x07, 4, "UP B+5"},
                {2, "LEFT SYNC", 0x90, 0x04, 4, "TUNE"},
                {2, "LEFT ASSIGN A", 0x90, 0x08, 4, "NOOP"},
                {2, "LEFT ASSIGN B", 0x90, 0x09, 4, "NOOP"},
                {2, "LEFT CUE 1", 0x90, 0x0A, 4, "NOOP"},
                {2, "LEFT CUE 2", 0x90, 0x0B, 4, "NOOP"},
                {2, "LEFT CUE 3", 0x90, 0x0C, 4, "NOOP"},
                {2, "LEFT CUE 4", 0x90, 0x0D, 4, "NOOP"},
                {2, "LEFT SAMPLE 1", 0x90, 0x0E, 4, "NOOP"},
                {2, "LEFT SAMPLE 2", 0x90, 0x0F, 4, "NOOP"},
                {2, "LEFT SAMPLE 3", 0x90, 0x11, 4, "NOOP"},
                {2, "LEFT SAMPLE 4", 0x90, 0x12, 4, "NOOP"},
                {2, "LEFT CUE", 0x90, 0x01, 4, "MUTE"},
                {2, "LEFT PLAY", 0x90, 0x02, 4, "FAST TUNING"},
                {2, "LARGE LEFT KNOB", 0xB0, 0x03, 3, "VFOA"},
                {2, "LEFT SLIDER", 0xB0, 0x18, 1, "VOL"},
                {2, "RIGHT SLIDER", 0xB0, 0x48, 1, "KEYER SPEED"},
                {2, "SLIDER AB", 0xB0, 0x20, 1, "PBT"},
                {2, "VINYL", 0x90, 0x22, 4, "NOOP"},
                {2, "MODE", 0x90, 0x23, 4, "NOOP"},
                {2, "UP", 0x90, 0x24, 4, "NOOP"},
                {2, "DOWN", 0x90, 0x27, 4, "NOOP"},
                {2, "FOLDER", 0x90, 0x25, 4, "NOOP"},
                {2, "FILE", 0x90, 0x26, 4, "NOOP"},
                {2, "CUE A", 0x90, 0x16, 4, "NOOP"},
                {2, "LOAD A", 0x90, 0x17, 4, "NOOP"},
                {2, "LOAD B", 0x90, 0x47, 4, "NOOP"},
                {2, "CUE B", 0x90, 0x46, 4, "NOOP"},
                {2, "HEADPHONES", 0xB0, 0x21, 2, "Side Tone"},
                {2, "LEFT HIGH", 0xB0, 0x13, 2, "ALC"},
                {2, "LEFT MID", 0xB0, 0x14, 2, "NB"},
                {2, "LEFT LOW", 0xB0, 0x15, 2, "NOOP"},
                {2, "RIGHT HIGH", 0xB0, 0x43, 2, "NOOP"},
                {2, "RIGHT MID", 0xB0, 0x44, 2, "NOOP"},
                {2, "RIGHT LOW", 0xB0, 0x45, 2, "NOOP"},
                {2, "RIGHT PITCH BEND", 0xB0, 0x35, 3, "ALC"},
                {2, "RIGHT PITCH MINUS", 0x90, 0x36, 4, "CW MEM2"},
                {2, "RIGHT PITCH PLUS", 0x90, 0x37, 4, "CW MEM1"},
                {2, "RIGHT SYNC", 0x90, 0x34, 4, "ESC"},
                {2, "RIGHT ASSIGN A", 0x90, 0x38, 4, "NOOP"},
                {2, "RIGHT ASSIGN B", 0x90, 0x39, 4, "NOOP"},
                {2, "RIGHT CUE 1", 0x90, 0x3A, 4, "NOOP"},
                {2, "RIGHT CUE 2", 0x90, 0x3B, 4, "CW MEM5"},
                {2, "RIGHT CUE 3", 0x90, 0x3C, 4, "CW MEM4"},
                {2, "RIGHT CUE 4", 0x90, 0x3D, 4, "CW MEM3"},
                {2, "RIGHT SAMPLE 1", 0x90, 0x3E, 4, "NOOP"},
                {2, "RIGHT SAMPLE 2", 0x90, 0x3F, 4, "NOOP"},
                {2, "RIGHT SAMPLE 3", 0x90, 0x41, 4, "NOOP"},
                {2, "RIGHT SAMPLE 4", 0x90, 0x42, 4, "NOOP"},
                {2, "RIGHT CUE", 0x90, 0x31, 4, "DUAL RECEIVE"},
                {2, "RIGHT PLAY", 0x90, 0x32, 4, "SPLIT KEY"},
                {2, "LARGE RIGHT KNOB", 0xB0, 0x33, 3, "VFOB"},
                {3, "MULTI LEFT PITCH", 0xB0, 0x32, 5, "RIT"},
                {3, "LEFT PITCH MINUS", 0x90, 0x0A, 4, "UP B+1"},
                {3, "LEFT PITCH PLUS", 0x90, 0x0B, 4, "UP B+5"},
                {3, "LEFT SYNC", 0x90, 0x12, 4, "TUNE"},
                {3, "LEFT MASTER TEMPO", 0x90, 0x13, 4, "NOOP"},
                {3, "LEFT CUE", 0x90, 0x0E, 4, "MUTE"},
                {3, "LEFT PLAY", 0x90, 0x0F, 4, "FAST TUNING"},
                {3, "LARGE LEFT KNOB", 0xB0, 0x30, 3, "VFOA"},
                {3, "LEFT 1", 0x90, 0x01, 4, "NOOP"},
                {3, "LEFT 2", 0x90, 0x02, 4, "NOOP"},
                {3, "LEFT 3", 0x90, 0x03, 4, "NOOP"},
                {3, "LEFT 4", 0x90, 0x04, 4, "NOOP"},
                {3, "LEFT 5", 0x90, 0x05, 4, "NOOP"},
                {3, "LEFT 6", 0x90, 0x06, 4, "NOOP"},
                {3, "LEFT 7", 0x90, 0x07, 4, "NOOP"},
                {3, "LEFT 8", 0x90, 0x08, 4, "NOOP"},
                {3, "LEFT FBACK", 0x90, 0x0C, 4, "NOOP"},
                {3, "LEFT FF", 0x90, 0x0D, 4, "NOOP"},
                {3, "LEFT SLIDER", 0xB0, 0x34, 1, "VOL"},
                {3, "RIGHT SLIDER", 0xB0, 0x39, 1, "KEYER SPEED"},
                {3, "CENTER SLIDER", 0xB0, 0x38, 1, "PBT"},
                {3, "LEFT TREBLE", 0xB0, 0x35, 1, "Side Tone"},
                {3, "LEFT MEDIUM", 0xB0, 0x36, 1, "ALC"},
                {3, "LEFT BASE", 0xB0, 0x37, 1, "NOOP"},
                {3, "LISTEN A", 0x90, 0x10, 4, "NOOP"},
                {3, "SCRATCH", 0x90, 0x2D, 4, "NOOP"},
                {3, "AUTOMIX", 0x90, 0x2E, 4, "NOOP"},
                {3, "UP", 0x90, 0x29, 4, "NOOP"},
                {3, "DOWN", 0x90, 0x2A, 4, "NOOP"},
                {3, "FOLDER", 0x90, 0x2C, 4, "NOOP"},
                {3, "FILES", 0x90, 0x2B, 4, "NOOP"},
                {3, "LOAD A", 0x90, 0x11, 4, "NOOP"},
                {3, "LOAD B", 0x90, 0x25, 4, "NOOP"},
                {3, "LISTEN B", 0x90, 0x24, 4, "NB"},
                {3, "RIGHT TREBLE", 0xB0, 0x3A, 1, "NOOP"},
                {3, "RIGHT MEDIUM", 0xB0, 0x3B, 1, "NOOP"},
                {3, "RIGHT BASE", 0xB0, 0x3C, 1, "NOOP"},
                {3, "RIGHT PITCH", 0xB0, 0x33, 3, "ALC"},
                {3, "RIGHT PITCH MINUS", 0x90, 0x1E, 4, "CW MEM 2"},
                {3, "RIGHT PITCH PLUS", 0x90, 0x1F, 4, "CW MEM 2"},
                {3, "RIGHT SYNC", 0x90, 0x12, 4, "ESC"},
                {3, "RIGHT MASTER TEMPO", 0x90, 0x27, 4, "NOOP"},
                {3, "RIGHT CUE", 0x90, 0x22, 4, "NOOP"},
                {3, "RIGHT PLAY", 0x90, 0x23, 4, "NOOP"},
                {3, "LARGE RIGHT KNOB", 0xB0, 0x31, 3, "VFOB"},
                {3, "RIGHT 1", 0x90, 0x15, 4, "NOOP"},
                {3, "RIGHT 2", 0x90, 0x16, 4, "NOOP"},
                {3, "RIGHT 3", 0x90, 0x17, 4, "NOOP"},
                {3, "RIGHT 4", 0x90, 0x18, 4, "NOOP"},
                {3, "RIGHT 5", 0x90, 0x19, 4, "NOOP"},
                {3, "RIGHT 6", 0x90, 0x1A, 4, "NOOP"},
                {3, "RIGHT 7", 0x90, 0x1B, 4, "NOOP"},
                {3, "RIGHT 8", 0x90, 0x1C, 4, "NOOP"},
                {3, "RIGHT FBACK", 0x90, 0x20, 4, "DUAL RECEIVE"},
                {3, "RIGHT FF", 0x90, 0x21, 4, "SPLIT KEY"},
                {4, "LARGE LEFT KNOB", 0xB0, 0x06, 3, "VFOA"},
                {4, "LARGE RIGHT KNOB", 0xB1, 0x06, 3, "VFOB"},
                {4, "MULTI BROWSE", 0xBF, 0x00, 5, "RIT"},
                {4, "MASTER LEVEL", 0xBF, 0x0A, 2, "TX POWER"},
                {4, "LEFT SLIDER", 0xB0, 0x09, 1, "VOL"},
                {4, "RIGHT SLIDER", 0xB1, 0x09, 1, "KEYER SPEED"},
                {4, "CENTER SLIDER", 0xBF, 0x08, 2, "PBT"},
                {4, "LEFT LEVEL", 0xB0, 0x16, 2, "RF GAIN"},
                {4, "RIGHT LEVEL", 0xB1, 0x16, 2, "NOOP"},
                {4, "CUE LEVEL", 0xBF, 0x0C, 2, "NOOP"},
                {4, "LEFT SYNC", 0x90, 0x02, 4, "TUNE"},
                {4, "LEFT CUE", 0x90, 0x01, 4, "MUTE"},
                {4, "LEFT PAUSE", 0x90, 0x00, 4, "SPLIT KEY"},
                {4, "RIGHT SYNC", 0x91, 0x02, 4, "NOOP"},
                {4, "RIGHT CUE", 0x91, 0x01, 4, "NOOP"},
                {4, "RIGHT PAUSE", 0x91, 0x00, 4, "NOOP"},
                {4, "LEFT 1", 0x94, 0x01, 4, "UP B+1"},
                {4, "LEFT 2", 0x94, 0x02, 4, "UP B+5"},
                {4, "LEFT 3", 0x94, 0x03, 4, "NOOP"},
                {4, "LEFT 4", 0x94, 0x04, 4, "NOOP"},
                {4, "RIGHT 1", 0x95, 0x01, 4, "NOOP"},
                {4, "RIGHT 2", 0x95, 0x02, 4, "NOOP"},
                {4, "RIGHT 3", 0x95, 0x03, 4, "NOOP"},
                {4, "RIGHT 4", 0x95, 0x04, 4, "NOOP"},
                {4, "LOAD 1", 0x9F, 0x02, 4, "NOOP"},
                {4, "LOAD 2", 0x9F, 0x03, 4, "NOOP"},
                {5, "LEFT SYNC", 0x90, 0x23, 4, "TUNE"},
                {5, "LEFT CUE", 0x90, 0x22, 4, "MUTE"},
                {5, "LEFT PLAY", 0x90, 0x21, 4, "FAST TUNING"},
                {5, "LARGE LEFT KNOB", 0xB0, 0x30, 3, "VFOA"},
                {5, "LEFT LOOP 1", 0x90, 0x19, 4, "NOOP"},
                {5, "LEFT LOOP 2", 0x90, 0x1A, 4, "NOOP"},
                {5, "LEFT LOOP 3", 0x90, 0x1B, 4, "NOOP"},
                {5, "LEFT LOOP 4", 0x90, 0x1C, 4, "NOOP"},
                {5, "LEFT FX 1", 0x90, 0x09, 4, "NOOP"},
                {5, "LEFT FX 2", 0x90, 0x0A, 4, "NOOP"},
                {5, "LEFT FX 3", 0x90, 0x0B, 4, "NOOP"},
                {5, "LEFT FX 4", 0x90, 0x0C, 4, "NOOP"},
                {5, "LEFT SAMPLE 1", 0x90, 0x11, 4, "NOOP"},
                {5, "LEFT SAMPLE 2", 0x90, 0x12, 4, "NOOP"},
                {5, "LEFT SAMPLE 3", 0x90, 0x13, 4, "NOOP"},
                {5, "LEFT SAMPLE 4", 0x90, 0x14, 4, "NOOP"},
                {5, "LEFT CUE 1", 0x90, 0x01, 4, "NOOP"},
                {5, "LEFT CUE 2", 0x90, 0x02, 4, "NOOP"},
                {5, "LEFT CUE 3", 0x90, 0x03, 4, "NOOP"},
                {5, "LEFT CUE 4", 0x90, 0x04, 4, "NOOP"},
                {5, "RECORD", 0x90, 0x2B, 4, "SPLIT KEY"},
                {5, "LEFT VOLUME", 0xB0, 0x39, 2, "VOL"},
                {5, "LEFT MEDIUM", 0xB0, 0x3B, 2, "TX POWER"},
                {5, "LEFT BASS", 0xB0, 0x3C, 2, "RF GAIN"},
                {5, "CENTER SLIDER", 0xB0, 0x36, 1, "PBT"},
                {5, "RIGHT SYNC", 0x90, 0x53, 4, "UP B+1"},
                {5, "RIGHT CUE", 0x90, 0x52, 4, "UP B+5"},
                {5, "RIGHT PLAY", 0x90, 0x51, 4, "NOOP"},
                {5, "LARGE RIGHT KNOB", 0xB0, 0x31, 3, "VFOB"},
                {5, "RIGHT LOOP 1", 0x90, 0x49, 4, "CW MEM1"},
                {5, "RIGHT LOOP 2", 0x90, 0x4A, 4, "CW MEM2"},
                {5, "RIGHT LOOP 3", 0x90, 0x4B, 4, "CW MEM3"},
                {5, "RIGHT LOOP 4", 0x90, 0x4C, 4, "CW MEM4"},
                {5, "RIGHT FX 1", 0x90, 0x39, 4, "NOOP"},
                {5, "RIGHT FX 2", 0x90, 0x3A, 4, "NOOP"},
                {5, "RIGHT FX 3", 0x90, 0x3B, 4, "NOOP"},
                {5, "RIGHT FX 4", 0x90, 0x3C, 4, "NOOP"},
                {5, "RIGHT SAMPLE 1", 0x90, 0x41, 4, "NOOP"},
                {5, "RIGHT SAMPLE 2", 0x90, 0x42, 4, "NOOP"},
                {5, "RIGHT SAMPLE 3", 0x90, 0x43, 4, "NOOP"},
                {5, "RIGHT SAMPLE 4", 0x90, 0x44, 4, "NOOP"},
                {5, "RIGHT CUE 1", 0x90, 0x31, 4, "NOOP"},
                {5, "RIGHT CUE 2", 0x90, 0x32, 4, "NOOP"},
                {5, "RIGHT CUE 3", 0x90, 0x33, 4, "NOOP"},
                {5, "RIGHT CUE 4", 0x90, 0x34, 4, "NOOP"},
                {5, "SCRATCH", 0x90, 0x2D, 4, "ESC"},
                {5, "SHIFT", 0x90, 0x2F, 4, "DUAL RECEIVE"},
                {5, "RIGHT VOLUME", 0xB0, 0x3D, 2, "KEYER SPEED"},
                {5, "RIGHT MEDIUM", 0xB0, 0x3F, 2, "NOOP"},
                {5, "RIGHT BASS", 0xB0, 0x40, 2, "NOOP"}};
    // Holds for each controller the index of the next entry to compare. Slot 0 stays unused, since
    // the numbers run from 1 to 5.
    int at[6] = {};
    for (const auto& r : rows) {
        int n = 0;
        const MidiMapEntry* map = MidiBuiltInMap(r.controller, &n);
        ASSERT_NE(map, nullptr);
        // Each row moves its controller's index on by one, so a row left out or out of order makes
        // the following names of that controller mismatch as well.
        const int i = at[r.controller]++;
        // This has to stop the test before map[i] is read: with more rows than entries the index
        // would run past the end of the map.
        ASSERT_LT(i, n) << r.controller;
        EXPECT_STREQ(map[i].control, r.control) << r.controller << " entry " << i;
        EXPECT_EQ(map[i].status, r.status) << r.control;
        EXPECT_EQ(map[i].data1, r.data1) << r.control;
        EXPECT_EQ(map[i].type, r.type) << r.control;
        EXPECT_STREQ(map[i].action, r.action) << r.control;
        // Built-in entries start unlatched. Were one latched already, the first message of a
        // Hercules control would be acted on instead of swallowed.
        EXPECT_EQ(map[i].latch, 0) << r.control;
    }
    for (int c = 1; c <= 5; ++c) {
        int n = 0;
        MidiBuiltInMap(c, &n);
        // The loop above only sees entries that have a row. Comparing the final index with the
        // entry count also catches a map that is longer than the table, such as one with a control
        // added at its end.
        EXPECT_EQ(at[c], n) << "controller " << c;
    }
}

}  // namespace
