// Volume, mute and RF gain of the receivers of the RX-331 family and of the radios beside them, as the
// receivers see them; the RF-gain readouts of the panel; the volume keys of a multi-client operator.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "support/serial_fixture.h"

namespace {

class Rx331Audio : public SecondPortRadioTest {
  protected:
    void SetUp() override {
        SecondPortRadioTest::SetUp();
        g_trace_level = 3;  // every line flushed at once
        StartLogs();
    }
    void TearDown() override {
        CloseTraceLog();
        CloseEventLog();
        SecondPortRadioTest::TearDown();
    }
    // Trace lines equal to text written since the last call with the same text.
    int Fresh(const std::string& text) {
        std::istringstream in(dir.read("comms.txt"));
        std::string line;
        int n = 0;
        while (std::getline(in, line)) n += line.size() > 6 && line.substr(6) == text;
        const int fresh = n - counted[text];
        counted[text] = n;
        return fresh;
    }
    std::map<std::string, int> counted;
};

void Select(int rx340, int rx330, int rx330b, int only) {
    g_k2 = g_tentec = g_omni7 = g_rx320 = g_kachina = g_xk2000 = 0;
    g_rx2type = g_rx2rx340 = g_muted = g_secondrxmuted = 0;
    rx331dir = 1;
    g_rx340only = only;
    g_rx340 = rx340;
    g_rx330 = rx330;
    g_rx330b = rx330b;
}

TEST_F(Rx331Audio, MainVolumeOffAndOnInEachMembersForm) {
    const struct {
        const char* name;
        int rx340, rx330, rx330b, only, level;
        std::string second, radio;
    } cases[] = {
        {"Rx400Off", 2, 0, 0, 1, 0, "*A3M\r", ""},
        {"Rx400On", 2, 0, 0, 1, 1, "*A3U\r", ""},
        {"Rx340Off", 1, 0, 0, 1, 0, "EM\r", ""},
        {"Rx331On", 0, 0, 0, 1, 30, "EB\r", ""},
        {"Rx330WithMuteCommand", 0, 1, 1, 1, 0, "EM\r", ""},
        // An RX-331 beside a Talvane is the main receiver: the Talvane gets no volume.
        {"Rx331BesideTalvaneOff", 0, 0, 0, 0, 0, "EM\r", ""},
        {"Rx331BesideTalvaneOn", 0, 0, 0, 0, 40, "EB\r", ""},
    };
    for (const auto& c : cases) {
        Select(c.rx340, c.rx330, c.rx330b, c.only);
        SetRadioVolume(c.level);
        EXPECT_EQ(Second(), c.second) << c.name;
        EXPECT_EQ(Wire(), c.radio) << c.name;
    }
}

// The RX-330 without its mute command is muted by the second port's DTR line: on for volume 0.
TEST_F(Rx331Audio, Rx330WithoutMuteCommandSwitchesTheDtrLine) {
    Select(0, 1, 0, 1);
    SetRadioVolume(0);
    EXPECT_EQ(Fresh("Good DTR 1"), 1);
    EXPECT_EQ(Fresh("Good DTR 0"), 0);
    SetRadioVolume(25);
    EXPECT_EQ(Fresh("Good DTR 0"), 1);
    EXPECT_EQ(Fresh("Good DTR 1"), 0);
    EXPECT_EQ(Second(), "");
    EXPECT_EQ(Wire(), "");
}

// Muting an RX-331 beside a Talvane mutes the receiver and leaves the Talvane's line level alone.
TEST_F(Rx331Audio, MuteBesideATalvaneReachesTheReceiverOnly) {
    Select(0, 0, 0, 0);
    g_volume = 40;
    MuteAudio();
    EXPECT_EQ(Second(), "EM\r");
    EXPECT_EQ(Wire(), "");
    MuteAudio();
    EXPECT_EQ(Second(), "EB\r");
    EXPECT_EQ(Wire(), "");
}

// The RF gain of an RX-331 beside a Talvane goes to the receiver as its attenuation.
TEST_F(Rx331Audio, RfGainBesideATalvaneIsTheReceiversAttenuation) {
    Select(0, 0, 0, 0);
    SetRfGain(20);
    EXPECT_EQ(Second(), "A020\r");
    EXPECT_EQ(Wire(), "");
}

class GainReadouts : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        g_trace_level = 3;
    }
    static std::string Text(CStatic* label) { return label ? label->GetWindowTextString() : "(no label)"; }
};

// Flex-5000 with RX2: both receivers' gain readouts show the percentage of the gain sent; VFO B's gain
// stays where it was sent, so the next panel pass sends nothing more.
TEST_F(GainReadouts, BothReceiversShowThePercentOfTheGainSent) {
    Open("[OPERATING STATUS]\nKENWOOD=12\n");
    ASSERT_NE(g_swlpanel, nullptr);
    g_radioawake = 1;
    g_tuning = 0;
    SetRfGain(64);
    EXPECT_EQ(Text(g_swlpanel->RfGainLabel()), "49");
    SetRfGainVFOB(0);
    EXPECT_EQ(Text(g_swlpanel->RfGainBLabel()), "100");
    EXPECT_EQ(Count("Send to K2 ZZAS+120;"), 1);
    // The operator pulls VFO B's gain slider to the bottom: the panel pass sends it once.
    g_swlpanel->m_rfgainb = 127;
    SwlChange();
    advance(300);
    EXPECT_EQ(Count("Send to K2 ZZAS-020;"), 1);
    EXPECT_EQ(Text(g_swlpanel->RfGainBLabel()), "0");
    const int before = CountPrefix("Send to K2 ZZAS");
    SwlChange();
    advance(300);
    EXPECT_EQ(CountPrefix("Send to K2 ZZAS") - before, 0);
}

// A multi-client operator's volume keys step the keyer speed, one step a key, and leave the volume.
TEST_F(GainReadouts, MultiClientOperatorVolumeKeysStepTheKeyerSpeed) {
    Open("[OPERATING STATUS]\nKENWOOD=9\n");
    g_operatorclient = 1;
    g_multiclient = 1;
    g_keyerspeed = 5;
    g_volume = 30;
    OnVolumeUp();
    EXPECT_EQ(Count("speed up"), 1);
    EXPECT_EQ(g_keyerspeed, 6);
    OnVolumeDown();
    OnVolumeDown();
    EXPECT_EQ(Count("speed down"), 2);
    EXPECT_EQ(g_keyerspeed, 4);
    EXPECT_EQ(g_volume, 30);
    EXPECT_EQ(Count("SetRadioVolume"), 0);
}

class VolumeCommands : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        g_trace_level = 3;
    }
};

// The panel's notice that VFO B's volume changed sends the sub receiver's volume.
TEST_F(VolumeCommands, VfoBVolumeNoticeSendsTheSubReceiversVolume) {
    CMainWin* w = Open("[OPERATING STATUS]\nKENWOOD=10\n");  // K3 dual
    g_radioawake = 1;
    g_volumeb = 10;
    w->SendMessage(WM_COMMAND, 1226, 0);
    EXPECT_EQ(Count("On VFOB Volume"), 1);
    EXPECT_EQ(Count("Send to K2 AG$040;"), 1);
}

}  // namespace
