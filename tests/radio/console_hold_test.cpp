// A PowerSDR console's reports of a setting the operator has just changed wait out the change: a report
// that comes while the change's hold runs is not taken, and once the one-second tick has counted the hold
// out the console's next answer is. The panel's receive settings and the settings window's transmit
// settings hold apart. The console is simulated on a pseudo-terminal and answers through the program's
// own serial road.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/main_win.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"
#include "support/radio_fixture.h"

namespace {

// What the operator reads: the RF gain beside the panel's slider, the VOX gain slider of the settings
// window.
std::string RfGainShown() {
    CStatic* l = g_swlpanel->RfGainLabel();
    return l ? l->GetWindowTextString() : "<none>";
}
std::string VoxGainShown() { return std::to_string(g_transops->PosOf("VOX GAIN", 2379)); }

void ClickOn(CWnd* w) {
    ASSERT_NE(w, nullptr);
    platform::SimulateMouse(w, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    platform::SimulateMouse(w, WM_LBUTTONUP, CPoint(3, 3));
    platform::ProcessToolkitEvents();
}

struct HoldCase {
    const char* name;
    void (*change)();     // the operator's change
    const char* command;  // what the console then reports changed at its own panel
    const char* value;
    std::string (*shown)();
    const char* before;  // shown before and while the hold runs
    const char* after;   // shown once the console is heard again
};

const HoldCase kCases[] = {
    // The mode key on the panel holds the receive settings: the console's RF gain of 50 dB waits.
    {"PanelModeKey", [] { paneltest::Click(g_swlpanel, IDC_CW); }, "ZZAR", "050", RfGainShown, "14", "50"},
    // The break-in slider of the settings window holds the transmit settings: its VOX gain waits.
    {"SettingsWindowSlider", [] { ClickOn(g_transops->Field("CW QSK DELAY", 2394)); }, "ZZVG", "500",
     VoxGainShown, "40", "500"},
    // The control bar's speech key (Alt+E) is a transmit setting too.
    {"SpeechKey",
     [] {
         g_mainwin->SetFocus();
         platform::ProcessToolkitEvents();
         platform::SimulateKey(nullptr, 'E', FALT);
         platform::ProcessToolkitEvents();
     },
     "ZZVG", "500", VoxGainShown, "40", "500"},
};

class ConsoleHold : public RadioRoadTest, public ::testing::WithParamInterface<HoldCase> {
  protected:
    void Start() {
        ASSERT_TRUE(console.ok());
        console.SetZz("ZZAR", "000");
        console.SetZz("ZZVG", "040");
        console.SetZz("ZZNA", "0");
        OpenWith(console, 11, "POWERSDR=1\nVOX GAIN=40\n");
        ASSERT_EQ(g_k2, 75);
        ASSERT_TRUE(RunUntil([] { return g_75init == 1; }, 20000)) << "the console's start-up answers";
        Run(3000);
        g_transops->BuildAllPages();
    }
    // A change made at the console's own front panel, reported at once as its auto-information does.
    void AtConsole(const std::string& command, const std::string& value) {
        console.SetZz(command, value);
        console.Inject(command + value + ";");
        Run(300);
    }

    peers::PtyRadio console{peers::PtyRadio::Family::PowerSdr};
};

TEST_P(ConsoleHold, ReportWaitsOutTheOperatorsChangeAndIsTakenAfterIt) {
    const HoldCase& c = GetParam();
    Start();
    if (HasFatalFailure()) return;
    ASSERT_EQ(c.shown(), c.before);
    c.change();
    Run(100);
    AtConsole(c.command, c.value);
    EXPECT_EQ(c.shown(), c.before) << "a report while the hold runs is not taken";
    Run(3000);  // two ticks count the hold out; the next status poll asks again
    EXPECT_EQ(c.shown(), c.after) << "the console is heard again once the hold has run out";
}

INSTANTIATE_TEST_SUITE_P(Changes, ConsoleHold, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
