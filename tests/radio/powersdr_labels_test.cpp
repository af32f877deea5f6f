// What a PowerSDR console's reports show on the front panel: the RF gain percentages beside their sliders,
// the speech caption, the S-meter's peak text, and the CW keyboard that a mode other than CW closes. The
// console is simulated on a pseudo-terminal and answers through the program's own serial road.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/main_win.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class PowerSdrLabels : public RadioRoadTest {
  protected:
    // The console of model list entry 11, or 12 for the one with its second receiver.
    void Start(const std::string& extra = "", int entry = 11) {
        ASSERT_TRUE(console.ok());
        OpenWith(console, entry, "POWERSDR=1\n" + extra);
        Run(3000);
        ASSERT_EQ(g_k2, 75);
    }
    // A change at the console, reported at once as its auto-information does.
    void AtConsole(const std::string& command, const std::string& value) {
        console.SetZz(command, value);
        console.Inject(command + value + ";");
        Run(300);
    }
    static std::string Text(CWnd* w) { return w ? w->GetWindowTextString() : "<none>"; }
    static CWnd* Control(int id) { return g_swlpanel->GetDlgItem(id); }
    static bool Shown(CWnd* w) { return w && w->IsWindowVisible(); }
    // The operator's keys on the main window: Alt+K shows or hides the CW keyboard, F12 its sending switch.
    static void Keys(UINT vk, BYTE modifiers) {
        g_mainwin->SetFocus();
        platform::ProcessToolkitEvents();
        platform::SimulateKey(nullptr, vk, modifiers);
        platform::ProcessToolkitEvents();
    }
    peers::PtyRadio console{peers::PtyRadio::Family::PowerSdr};
};

// The console's gain (dB, -20 to 120) as a percentage of the slider: ((v + 20) x 12700 / 140 + 50) / 100
// steps of 127, shown as steps x 100 / 127.
TEST_F(PowerSdrLabels, GainReportsShowTheirPercentageBesideTheirSlider) {
    console.SetZz("ZZAR", "000");
    console.SetZz("ZZAS", "000");
    Start("", 12);
    const struct {
        const char* command;
        const char* value;
        bool vfob;
        const char* shown;
    } cases[] = {
        {"ZZAR", "050", false, "50"}, {"ZZAR", "-020", false, "0"}, {"ZZAR", "120", false, "100"},
        {"ZZAR", "000", false, "14"}, {"ZZAS", "050", true, "50"},  {"ZZAS", "-020", true, "0"},
        {"ZZAS", "120", true, "100"}, {"ZZAR", "050", false, "50"},
        {"ZZAR", "007", false, "18"},  // 2449 hundredths: the half-step rounding stays below 25 steps
    };
    for (const auto& c : cases) {
        AtConsole(c.command, c.value);
        CStatic* label = c.vfob ? g_swlpanel->RfGainBLabel() : g_swlpanel->RfGainLabel();
        EXPECT_EQ(Text(label), c.shown) << c.command << c.value;
    }
    EXPECT_EQ(Text(g_swlpanel->RfGainBLabel()), "100") << "VFO A's reports leave VFO B's label";
}

// The older console's second blanker: while it is on ("ZZNB1") its threshold ("ZZNM") shows on the "N2"
// slider and under it; off, or a threshold below 30, shows 0.
TEST_F(PowerSdrLabels, SecondBlankerShowsItsThresholdOnTheN2Slider) {
    console.Unknown("ZZNS");  // the older console knows no "ZZNS"
    console.SetZz("ZZNM", "0000");
    console.SetZz("ZZNB", "0");
    Start();
    ASSERT_EQ(g_hermes, 0);
    CWnd* value = g_swlpanel->NotchLabel();
    ASSERT_NE(value, nullptr);
    const struct {
        const char* threshold;
        const char* on;
        int pos;
        const char* shown;
    } cases[] = {
        {"0040", "1", 40, "40"}, {"0040", "0", 0, "0"}, {"0025", "1", 0, "0"}, {"0035", "1", 35, "35"}};
    for (const auto& c : cases) {
        AtConsole("ZZNM", c.threshold);
        AtConsole("ZZNB", c.on);
        EXPECT_EQ(g_swlpanel->SliderPos(2591), c.pos) << "ZZNM" << c.threshold << " ZZNB" << c.on;
        EXPECT_EQ(Text(value), c.shown) << "ZZNM" << c.threshold << " ZZNB" << c.on;
    }
}

// An ANAN console's second receiver ("ZZRS") and dual watch ("ZZMU") as reported: each lights its panel
// button and darkens it again; a character other than "0" or "1" leaves the button as it is.
TEST_F(PowerSdrLabels, AnansReceiverReportsLightTheirButtons) {
    console.SetZz("ZZRS", "0");
    console.SetZz("ZZMU", "0");
    Start("[PREFERENCE]\nHERMES=1\n", 12);
    ASSERT_EQ(g_hermes, 1);
    const int rx2 = 2647, dual = 439;
    ASSERT_EQ(g_swlpanel->ButtonState(dual), 0);
    const struct {
        const char* command;
        const char* value;
        int button, lit;
    } cases[] = {
        {"ZZMU", "1", dual, 1}, {"ZZMU", "0", dual, 0}, {"ZZMU", "1", dual, 1}, {"ZZMU", "2", dual, 1},
        {"ZZMU", "0", dual, 0}, {"ZZRS", "1", rx2, 1},  {"ZZRS", "0", rx2, 0},
    };
    for (const auto& c : cases) {
        AtConsole(c.command, c.value);
        EXPECT_EQ(g_swlpanel->ButtonState(c.button), c.lit) << c.command << c.value;
    }
}

// A console that never reports its second receiver (an older one): the first press of RX2 turns it on.
TEST_F(PowerSdrLabels, TheFirstPressOfRx2TurnsTheSecondReceiverOnWhenTheConsoleNeverReportedIt) {
    console.Unknown("ZZRS");
    Start("[PREFERENCE]\nHERMES=1\n", 12);
    CWnd* rx2 = Control(2647);
    ASSERT_TRUE(Shown(rx2));
    console.ClearReceived();
    testsupport::ClickFace(rx2);
    Run(500);
    int on = 0, off = 0;
    for (const auto& c : console.Received()) on += c == "ZZRS1;", off += c == "ZZRS0;";
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(g_swlpanel->ButtonState(2647), 1);
}

// "Sp" and the stored speech level while the console's processor is on; off blanks the caption.
TEST_F(PowerSdrLabels, SpeechProcessorReportShowsItsCaption) {
    console.SetZz("ZZCP", "0");
    console.SetZz("ZZCT", "07");
    Start("SPEECH=0\nSPEECH VALUE=7\n");
    CWnd* caption = Control(247);
    ASSERT_NE(caption, nullptr);
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"1", "Sp 7"}, {"0", ""}, {"1", "Sp 7"}, {"0", ""}};
    for (const auto& c : cases) {
        AtConsole("ZZCP", c.value);
        EXPECT_EQ(Text(caption), c.shown) << "ZZCP" << c.value;
    }
}

// With the processor in its second mode the console's "off" report leaves the caption as it is.
TEST_F(PowerSdrLabels, SpeechOffReportKeepsTheSecondModesCaption) {
    console.SetZz("ZZCP", "0");
    console.SetZz("ZZCT", "07");
    Start("SPEECH=2\nSPEECH VALUE=7\n");
    CWnd* caption = Control(247);
    ASSERT_NE(caption, nullptr);
    const std::string before = Text(caption);
    ASSERT_NE(before, "");
    AtConsole("ZZCP", "0");
    EXPECT_EQ(Text(caption), before);
}

// The S label shows the held peak in S-units: a reading of n gives n x 256 / 15 sixteenths of 256.
TEST_F(PowerSdrLabels, SMeterReadingsShowTheHeldPeak) {
    console.SetZz("ZZSM", "090");
    Start();
    CWnd* label = Control(IDC_SMETER_LABEL);
    ASSERT_NE(label, nullptr);
    const struct {
        const char* reading;
        int ms;
        const char* shown;
    } cases[] = {
        {"090", 800, "Sm 6"},   // 1536; 800 ms are a few meter polls
        {"150", 800, "Sm 10"},  // 2560
        {"030", 800, "Sm 10"},  // S2 now, the peak holds for 20 readings
        {"240", 800, "Sm 16"},  // 4096
        {"030", 7000, "Sm 2"},  // its 20 readings held, the peak falls back to the reading
    };
    for (const auto& c : cases) {
        console.SetZz("ZZSM", c.reading);
        Run(c.ms);
        EXPECT_EQ(Text(label), c.shown) << "reading " << c.reading;
    }
}

// The CW keyboard opens on Alt+K in CW with its caption, closes on Alt+K; a mode other than CW reported
// by the console closes it too, with its panel, caption and memory buttons.
TEST_F(PowerSdrLabels, KeyboardCaptionFollowsTheKeyboardAndAVoiceModeClosesIt) {
    console.SetZz("ZZMD", "03");
    Start();
    ASSERT_EQ(g_mode, MODE_CW);
    CWnd* caption = Control(IDC_CWKB_LABEL);
    CWnd* memory1 = Control(589);
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(g_cwpanel, nullptr);
    const struct {
        const char* step;
        std::function<void()> act;
        const char* caption;
        bool open;
    } steps[] = {
        {"Alt+K opens", [] { Keys('K', FALT); }, "Cw Kb", true},
        {"F12 holds the text", [] { Keys(VK_F12, 0); }, "Cw Kb", true},
        {"F12 sends again", [] { Keys(VK_F12, 0); }, "Cw Kb", true},
        {"Alt+K closes", [] { Keys('K', FALT); }, "    ", false},
        {"Alt+K opens again", [] { Keys('K', FALT); }, "Cw Kb", true},
        {"the console goes to USB", [this] { AtConsole("ZZMD", "01"); }, "    ", false},
    };
    for (const auto& s : steps) {
        s.act();
        Run(100);
        EXPECT_EQ(Text(caption), s.caption) << s.step;
        EXPECT_EQ(Shown(g_cwpanel), s.open) << s.step;
        EXPECT_EQ(Shown(memory1), s.open) << s.step;
    }
    EXPECT_EQ(g_mode, MODE_USB);
}

}  // namespace
