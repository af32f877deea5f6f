// Control-surface actions as the radio sees them: a simulated K3 on a pseudo-terminal reached through the
// program's serial code, the actions assigned in the settings file and pressed on the keyboard (the keypad
// emulation turns a digit key into the key's assigned action).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input_sim.h"
#include "platform/winuser.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"
#include "support/radio_fixture.h"

namespace {

class SurfaceRadio : public RadioRoadTest {
  protected:
    // The K3 (model list entry 9); preference lines go into [PREFERENCE], operating lines into
    // [OPERATING STATUS].
    void Start(const std::string& ops, const std::string& preference) {
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=9\n" + ops + "[PREFERENCE]\n" + preference +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
        Run(3000);
        Forget();
    }
    // The operator presses a digit key on the main window.
    void Press(char digit) {
        platform::SimulateKey(g_mainwin, static_cast<UINT>(digit));
        Run(400);
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
};

TEST_F(SurfaceRadio, AUserMacroKeySendsTheMacroOfItsOwnNumber) {
    // Each key is assigned the user macro of its number; each macro's text names a K3 switch.
    const struct {
        char key;
        const char* action;
        const char* sent;
    } rows[] = {
        {'4', "K3 User 1", "SWH01;"},
        {'5', "K3 User 2", "SWT02;"},
        {'6', "K3 User 10", "SWH10;"},
    };
    Start("userval 1=H01\nuserval 2=T02\nuserval 10=H10\n",
          "302 NUMERIC KEY 4=K3 User 1\n302 NUMERIC KEY 5=K3 User 2\n302 NUMERIC KEY 6=K3 User 10\n");
    for (const auto& r : rows) {
        Press(r.key);
        const auto sw = Only(Fresh(), "SW");
        ASSERT_EQ(sw.size(), 1u) << r.action;
        EXPECT_EQ(sw[0], r.sent) << r.action;
    }
}

TEST_F(SurfaceRadio, AccessoryInputTransmitKeysOnTheFirstPressAndUnkeysOnTheNext) {
    Start("", "302 NUMERIC KEY 7=AccInp Xmit\n");
    Press('7');
    const auto on = Fresh();
    EXPECT_EQ(Only(on, "TX").size(), 1u) << "the first press keys the radio";
    EXPECT_TRUE(Only(on, "RX").empty());
    const auto versioned = [] {
        const std::string title = g_mainwin->GetWindowTextString();
        return title.size() > 9 && title.compare(title.size() - 9, 9, " V4.55   ") == 0;
    };
    EXPECT_EQ(g_mainwin->GetWindowTextString().rfind("AccTX ", 0), 0u);
    EXPECT_TRUE(versioned()) << g_mainwin->GetWindowTextString();
    Press('7');
    const auto off = Fresh();
    EXPECT_EQ(Only(off, "RX").size(), 1u) << "the second press unkeys it";
    EXPECT_TRUE(Only(off, "TX").empty());
    EXPECT_NE(g_mainwin->GetWindowTextString().rfind("AccTX ", 0), 0u);
    EXPECT_TRUE(versioned()) << g_mainwin->GetWindowTextString();
}

// A TS-890S macro names a file in the working folder; each ';'-closed command in it goes to the radio, and
// text left open at a line end is dropped rather than run into the next command.
TEST_F(SurfaceRadio, ATs890MacroKeySendsTheClosedCommandsOfItsFile) {
    peers::PtyRadio kenwood{peers::PtyRadio::Family::Kenwood};
    radio_ = &kenwood;
    dir.write("bands.txt", "AB\r\nFA00014250000;\r\nMD\nFB00007100000;\n");
    Open("[OPERATING STATUS]\nKENWOOD=33\nuserval 1=bands.txt\n[INTERFACE]\nCOMPORT=" + kenwood.path() + "\n");
    Run(3000);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Forget();
    paneltest::Click(g_swlpanel, 5085);  // the panel's first user key
    Run(400);
    const auto sent = Fresh();
    EXPECT_EQ(Only(sent, "FA00014250000;").size(), 1u);
    EXPECT_EQ(Only(sent, "FB00007100000;").size(), 1u);
    EXPECT_TRUE(Only(sent, "AB").empty());
    EXPECT_TRUE(Only(sent, "MDFB").empty());
}

// F1 to F5 with the CW keyboard closed stand for keypad keys 1 to 5 only while the keypad emulation is on.
class SurfaceRadioKeypad : public SurfaceRadio, public ::testing::WithParamInterface<bool> {};

TEST_P(SurfaceRadioKeypad, AMemoryKeyWithTheKeyboardClosedIsTheKeypadKeyOnlyWithTheEmulation) {
    const bool emulation = GetParam();
    Start(std::string("GRIFFIN POWERMATE=") + (emulation ? "1" : "0") + "\nMEMORY1=cq\n",
          "302 NUMERIC KEY 1=Band Up\n");
    const int band = g_current_band;
    platform::SimulateKey(g_mainwin, VK_F1);
    Run(400);
    EXPECT_EQ(g_current_band != band, emulation);
    EXPECT_EQ(!Only(Fresh(), "FA").empty(), emulation) << "the new band's frequency reaches the radio";
}

INSTANTIATE_TEST_SUITE_P(Emulation, SurfaceRadioKeypad, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

// "Auto Tuner" follows the tuner setting: the K3's own tuner (1 or 2) gets its tune switch, tuner 3 runs the
// program's own tune cycle at tune power (the radio is keyed), no tuner leaves the radio alone.
struct AutoTunerRow {
    const char* tuner;
    bool tuneSwitch;
    bool keyed;
};

class SurfaceRadioAutoTuner : public SurfaceRadio, public ::testing::WithParamInterface<AutoTunerRow> {};

TEST_P(SurfaceRadioAutoTuner, TheKeyTunesAsTheTunerSettingSays) {
    const auto& r = GetParam();
    Start(std::string("INTERNAL TUNER=") + r.tuner + "\n", "302 NUMERIC KEY 7=Auto Tuner\n");
    Press('7');
    Run(1000);
    const auto sent = Fresh();
    EXPECT_EQ(!Only(sent, "SWT19;").empty(), r.tuneSwitch);
    EXPECT_EQ(!Only(sent, "TX").empty(), r.keyed);
}

INSTANTIATE_TEST_SUITE_P(Tuners, SurfaceRadioAutoTuner,
                         ::testing::Values(AutoTunerRow{"0", false, false}, AutoTunerRow{"1", true, false},
                                           AutoTunerRow{"2", true, false}, AutoTunerRow{"3", false, true}),
                         [](const auto& info) { return std::string("Tuner") + info.param.tuner; });

}  // namespace
