// Keyboard and mouse wheel on the main window: wheel notches over the VFO digits, the volume wheel's ends,
// the space bar as PTT, digits as keypad keys and the step commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "hardware/tune_trace.h"
#include "panel/panel_globals.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "platform/winuser.h"
#include "support/main_window_fixture.h"

namespace {

class KeyboardWheel : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = Open();
    }
    // Starts the program again with the settings file ini.
    void Reopen(const std::string& ini) {
        g_mainwin->DestroyPanels();
        g_mainwin->DestroyWindow();
        w = Open(ini);
        ASSERT_NE(w, nullptr);
    }
    // The operator moves the mouse onto control c and turns the wheel by delta there; the wheel goes to the
    // main window, which has the focus.
    void WheelOver(CWnd* c, int delta) {
        w->SetFocus();
        CRect r;
        c->GetClientRect(&r);
        platform::SimulateMouse(c, WM_MOUSEMOVE, r.CenterPoint());
        platform::SimulateWheel(c, r.CenterPoint(), delta);
    }
    CMainWin* w = nullptr;
};

TEST_F(KeyboardWheel, NotchesOf120StepTheDigitUnderTheMouseFromTheFirstNotch) {
    Reopen("[OPERATING STATUS]\nMOUSE WHEEL=4\nVFO-B FREQUENCY=14.25\n");
    CWnd* kHzBox = &g_swlpanel->m_DigitsB[4];  // VFO B's 1 kHz box
    ASSERT_EQ(kHzBox->GetDlgCtrlID(), 5168);
    WheelOver(kHzBox, 120);
    EXPECT_EQ(g_wheelunit, 120);
    EXPECT_EQ(Count("mouse step adjusted to 120"), 1);
    EXPECT_NEAR(OPP_radio_freq, 14.251, 1e-9);
    WheelOver(kHzBox, -240);
    EXPECT_NEAR(OPP_radio_freq, 14.249, 1e-9);
    EXPECT_EQ(Count("mouse step adjusted to 120"), 1);
}

// The operator moves the mouse onto VFO A's 1 kHz box and turns the wheel: the wheel (which goes to the main
// window, where the focus is) steps VFO A by 1 kHz a notch; off the digits it steps by the tuning step.
class DigitWheel : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = Open("[OPERATING STATUS]\nMOUSE WHEEL=1\n");
        ASSERT_NE(w, nullptr);
        w->SetFocus();
    }
    // The mouse moves onto VFO A's digit box id and the wheel turns by delta; VFO A afterwards.
    double WheelOver(int id, int delta) {
        CWnd* box = nullptr;
        for (auto& cell : g_swlpanel->m_DigitsA)
            if (cell.GetDlgCtrlID() == id) box = &cell;
        EXPECT_NE(box, nullptr) << id;
        if (!box) return 0;
        CRect r;
        box->GetClientRect(&r);
        platform::SimulateMouse(box, WM_MOUSEMOVE, r.CenterPoint());
        platform::SimulateWheel(box, r.CenterPoint(), delta);
        return g_swlpanel->VfoA();
    }
    CMainWin* w = nullptr;
};

TEST_F(DigitWheel, TheWheelOverAVfoADigitTheMouseIsOnStepsThatDigit) {
    const double before = g_swlpanel->VfoA();
    EXPECT_NEAR(WheelOver(5159, 120), before + 0.001, 1e-9);
    EXPECT_NEAR(WheelOver(5159, -240), before - 0.001, 1e-9);
}

// The 1 MHz box: a notch up tunes VFO A a whole megahertz, a notch down brings it back.
TEST_F(DigitWheel, TheWheelOverVfoAsMegahertzDigitStepsAMegahertz) {
    const double before = g_swlpanel->VfoA();
    EXPECT_NEAR(WheelOver(5156, 120), before + 1.0, 1e-9);
    EXPECT_NEAR(WheelOver(5156, -120), before, 1e-9);
}

// The panel's tuning knob turns with the arrow keys' steps: back a notch on the left arrow, forward again on
// the right arrow, as its picture shows.
class KnobPicture : public MainWindowTest {
  protected:
    // Starts the program with ini; down must step VFO A down and turn the drawn knob, up must turn it back.
    void TurnsBackAndForth(const std::string& ini, const std::function<void(CMainWin*)>& down,
                           const std::function<void(CMainWin*)>& up) {
        if (g_mainwin) {
            g_mainwin->DestroyPanels();
            g_mainwin->DestroyWindow();
        }
        CMainWin* w = Open(ini);
        ASSERT_NE(w, nullptr);
        CWnd* knob = &g_swlpanel->m_Knob;
        ASSERT_TRUE(knob->IsWindowVisible());
        w->SetFocus();
        const platform::Image before = platform::GrabClient(knob);
        ASSERT_FALSE(before.empty());
        const double f = g_swlpanel->VfoA();
        down(w);
        ASSERT_LT(g_swlpanel->VfoA(), f) << "a step down tunes down";
        EXPECT_TRUE(platform::GrabClient(knob).pixels != before.pixels) << "the knob turned";
        up(w);
        EXPECT_TRUE(platform::GrabClient(knob).pixels == before.pixels) << "and turned back";
    }
};

TEST_F(KnobPicture, TheArrowKeysTurnItBackAndForth) {
    // The default step, and a step of a single hertz.
    for (const char* step : {"", "STEP=1\n"}) {
        SCOPED_TRACE(step);
        TurnsBackAndForth(std::string("[OPERATING STATUS]\nMAIN TUNING KNOB=1\n") + step,
                          [](CMainWin* w) { platform::SimulateKey(w, VK_LEFT); },
                          [](CMainWin* w) { platform::SimulateKey(w, VK_RIGHT); });
    }
}

// The wheel off the digits with "MOUSE WHEEL" 1 tunes through the knob: the drawn knob turns back a notch
// down and forward again a notch up.
TEST_F(KnobPicture, TheWheelTurnsItBackAndForth) {
    TurnsBackAndForth("[OPERATING STATUS]\nMAIN TUNING KNOB=1\nMOUSE WHEEL=1\n",
                      [](CMainWin* w) { platform::SimulateWheel(w, CPoint(5, 5), -120); },
                      [](CMainWin* w) { platform::SimulateWheel(w, CPoint(5, 5), 120); });
}

// Off the digits with "MOUSE WHEEL" 3 the wheel feeds the knob accumulator: a burst beyond 200 steps either
// way counts as a hundredth as many steps, without the fast-tuning factor.
using WheelBurst = MainWindowTest;

TEST_F(WheelBurst, MoreThanTwoHundredStepsCountAHundredthAsMany) {
    CMainWin* w =
        Open("[OPERATING STATUS]\nMOUSE WHEEL=3\nMAIN TUNING KNOB=1\nVFO-A FREQUENCY=14.100\nSTEP=1000\n");
    ASSERT_NE(w, nullptr);
    w->SetFocus();
    const struct {
        int delta;
        double mhz;
    } turns[] = {
        {1, 14.101},     // the smallest delta seen becomes one step
        {-201, 14.099},  // -2 steps
        {201, 14.101},   // +2 steps
        {200, 14.301},   // 200 itself is not beyond: 200 steps
    };
    for (const auto& t : turns) {
        platform::SimulateWheel(w, CPoint(5, 5), t.delta);
        EXPECT_NEAR(g_swlpanel->VfoA(), t.mhz, 1e-9) << t.delta;
    }
}

// With "HIGH SPEED SENSITIVITY" 2 and factor 5, six single notches tune fast from the third on when they come
// together, but never when they come 100 ms apart: the count covers only the current 150 ms.
TEST_F(WheelBurst, OnlyNotchesWithinOneWindowOf150MsTuneFast) {
    CMainWin* w = Open(
        "[OPERATING STATUS]\nMOUSE WHEEL=3\nVFO-A FREQUENCY=14.100\nSTEP=1000\n"
        "HIGH SPEED SENSITIVITY=2\nHIGH SPEED TUNING FACTOR=5\n");
    ASSERT_NE(w, nullptr);
    w->SetFocus();
    const struct {
        int apartMs;
        std::vector<int> steps;
    } rows[] = {
        {100, {1, 1, 1, 1, 1, 1}},
        {0, {1, 1, 5, 5, 5, 5}},
    };
    for (const auto& r : rows) {
        const size_t before = TunedSteps(Trace()).size();
        for (int n = 0; n < 6; ++n) {
            if (n > 0) advance(r.apartMs);
            platform::SimulateWheel(w, CPoint(5, 5), 120);
        }
        const std::vector<int> tuned = TunedSteps(Trace());
        EXPECT_EQ(std::vector<int>(tuned.begin() + static_cast<long>(before), tuned.end()), r.steps)
            << r.apartMs << " ms apart";
        advance(1000);  // the knob comes to rest
    }
}

// Each digit box weighs its own decade, scaled by the frequency's range: one notch over each box alone.
TEST_F(KeyboardWheel, EachDigitBoxStepsItsDecadeScaledByTheFrequencyRange) {
    g_mousewheel = 4;
    g_memtuneonly = 0;
    // A transverter range lets the radio take the frequencies above 100 MHz.
    g_usertransverters[1].enabled = 1;
    g_usertransverters[1].lower = 90.0;
    g_usertransverters[1].upper = 20000.0;
    const struct {
        int box;
        double mhz;
        double stepHz;
    } rows[] = {{5165, 14.25, 1000000}, {5166, 14.25, 100000}, {5167, 14.25, 10000}, {5168, 14.25, 1000},
                {5169, 14.25, 100},     {5170, 14.25, 10},     {5171, 14.25, 1},     {5171, 99.9, 1},
                {5171, 100.0, 10},      {5171, 999.9, 10},     {5171, 1000.0, 100},  {5171, 9999.0, 100},
                {5171, 10000.0, 0}};
    for (const auto& r : rows) {
        OPP_radio_freq = r.mhz;
        g_swlpanel->m_vfob = r.mhz;
        WheelOver(&g_swlpanel->m_DigitsB[r.box - 5164], 120);
        EXPECT_NEAR(OPP_radio_freq, r.mhz + r.stepHz / 1e6, 1e-9) << r.box << " at " << r.mhz;
    }
}

TEST_F(KeyboardWheel, TheVolumeWheelStopsAtItsEnds) {
    Reopen("[OPERATING STATUS]\nMOUSE WHEEL=2\nVOLUME=62\n");
    ASSERT_EQ(g_volume, 62);
    for (int i = 0; i < 3; ++i) WheelOver(w, 120);
    EXPECT_EQ(g_volume, 63);
    for (int i = 0; i < 70; ++i) WheelOver(w, -120);
    EXPECT_EQ(g_volume, 0);
}

TEST_F(KeyboardWheel, TheSpaceBarKeysWhileHeldAndNotWhileTheCwKeyboardIsOn) {
    g_spaceptt = 1;
    g_remotepodptttoggle = 0;
    g_keyerstate = 1;
    w->OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_EQ(Count("PTT On space"), 0);
    g_keyerstate = 0;
    w->OnKeyDown(VK_SPACE, 1, 0);
    w->OnKeyDown(VK_SPACE, 1, 0);  // auto-repeat keys once
    EXPECT_EQ(Count("PTT On space"), 1);
    EXPECT_EQ(Count("keyon transmit"), 1);
    w->OnKeyUp(VK_SPACE, 1, 0);
    EXPECT_EQ(Count("PTT Off space"), 1);
    EXPECT_EQ(g_pttlatch, 0);
}

TEST_F(KeyboardWheel, DigitsRunTheirKeypadAssignmentWithThePodEmulation) {
    g_directentryallowed = 1;
    g_griffinpowermate = 1;
    g_keyerstate = 0;
    SetPodKeyAction('5', 5033);
    g_current_band = 10;
    w->OnChar('5', 1, 0);
    EXPECT_EQ(g_current_band, 11);
    w->OnChar(13, 1, 0);
    EXPECT_EQ(g_padentry, 1);
    EXPECT_EQ(Count("direct frequency"), 1);
    EXPECT_EQ(Count("Pad Entry on 4"), 1) << "with the pod emulation Enter turns pad entry on";
    w->OnChar(27, 1, 0);
    EXPECT_EQ(g_padentry, 0);
    EXPECT_EQ(Count("Pad Entry off 2"), 1);
    g_directentryallowed = 0;
    advance(60);
    w->OnChar('5', 1, 0);
    EXPECT_EQ(g_current_band, 11) << "without direct entry digits do nothing";
}

TEST_F(KeyboardWheel, StepKeysRespectTheRangeCheckButStillSend) {
    g_step = 100;
    g_fastmult = 100;
    g_swlpanel->m_vfoa = 14.2;
    radio_freq = 14.2;
    StepUpCmd();
    EXPECT_NEAR(radio_freq, 14.21, 1e-9);
    g_memtuneonly = 1;
    g_swlpanel->m_vfoa = 14.21;
    StepUpKey();
    EXPECT_NEAR(radio_freq, 14.21, 1e-9) << "arrow keys do not tune with MEMTUNE ONLY";
}

TEST_F(KeyboardWheel, TuneCommandsFeedTheAccumulator) {
    g_knobfn = KNOBFN_RIT;
    w->SendMessage(WM_COMMAND, 150, 0);
    w->SendMessage(WM_COMMAND, 5084, 0);
    EXPECT_EQ(Count("knob event 1"), 1);
    EXPECT_EQ(Count("knob event -10"), 1);
}

}  // namespace

namespace {

// A turn with no vertical part (a tilt wheel or a sideways touchpad stroke) changes nothing, and the next
// notch still moves the volume by one step.
class WheelWithoutTurn : public MainWindowTest {};

TEST_F(WheelWithoutTurn, LeavesTheVolumeWheelWorking) {
    CMainWin* w = Open("[OPERATING STATUS]\nMOUSE WHEEL=2\n");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(g_mousewheel, 2);
    g_volume = 30;
    w->SetFocus();
    platform::ProcessToolkitEvents();
    platform::SimulateWheel(w, CPoint(5, 5), 0);
    EXPECT_EQ(g_volume, 30);
    platform::SimulateWheel(w, CPoint(5, 5), WHEEL_DELTA);
    EXPECT_EQ(g_volume, 31);
    platform::SimulateWheel(w, CPoint(5, 5), -WHEEL_DELTA);
    EXPECT_EQ(g_volume, 30);
}

}  // namespace
