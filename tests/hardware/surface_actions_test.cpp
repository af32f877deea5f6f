// The control-surface actions on the whole main window under the manual clock: band stepping over the
// tables and the transverter bands, RIT and knob functions, the frequency scan, PTT, pad entry and the
// numeric split step; the tuning-step accumulator and the keypad-pod lock-out.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "hardware/tune_trace.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "platform/controls.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "support/settings_shown.h"

namespace {

// Holds the open main window for tests that call DoSurfaceAction directly and then read the
// globals, the panel or the trace. Most tests set the state they depend on by hand, because a
// surface action reads the current band, mode or knob function to decide what to do.
class SurfaceActions : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = Open();
        ASSERT_NE(g_swlpanel, nullptr);
    }
    // Gives the tuning steps found in the trace, oldest first, so back() is the step of the latest
    // AddTuneSteps call.
    std::vector<int> Tuned() const { return TunedSteps(Trace()); }
    // Starts the program again with these lines in the settings file's operating section.
    void Reopen(const std::string& operating) {
        // Panels are destroyed before the window that holds them. Afterwards both w and g_swlpanel
        // refer to new objects, so a pointer taken before Reopen must not be used again.
        g_mainwin->DestroyPanels();
        g_mainwin->DestroyWindow();
        w = Open("[OPERATING STATUS]\n" + operating);
        ASSERT_NE(g_swlpanel, nullptr);
    }
    CMainWin* w = nullptr;
};

TEST_F(SurfaceActions, BandUpAndDownFollowTheTablesAndSkipTransvertersNotEnabled) {
    // Transverter k has band index 32 + k, so TV1 is 33 and TV5 is 37. A step that lands on a
    // transverter not enabled goes on in the same direction: from 36 down, 35 is TV3 and not
    // enabled, so the step ends at 34, the enabled TV2.
    const struct {
        int from;
        int action;
        char mode;
        int enabled;  // transverter enabled (1-5), 0 none
        int to;
    } cases[] = {
        {19, 5033, MODE_CW, 0, 0},    // 2 m up, no transverter: 160 m CW in CW
        {19, 5033, MODE_CWR, 0, 0},   // ... and in CWR
        {19, 5033, MODE_USB, 0, 10},  // 160 m SSB otherwise
        {19, 5033, MODE_USB, 2, 34},  // the first enabled transverter band
        {33, 5034, MODE_USB, 0, 19},  // TV1 down: 2 m
        {36, 5034, MODE_USB, 2, 34},  // TV4 down to the enabled TV2
        {37, 5033, MODE_USB, 0, 38},  // TV5 up: index 38
        {0, 5033, MODE_CW, 0, 1},    {1, 5033, MODE_CW, 0, 39},
        {10, 5034, MODE_USB, 0, 19},  // 160 m SSB down: TV5 ... TV1 not enabled, so 2 m
        {25, 5033, MODE_USB, 0, 13}, {25, 5034, MODE_USB, 0, 12},
        {8, 5033, MODE_CW, 0, 18},
    };
    for (const auto& c : cases) {
        // At most one transverter is on in a row; with c.enabled at 0 the comparison fails for
        // every k and all five are off.
        for (int k = 1; k <= 5; ++k) g_usertransverters[k].enabled = k == c.enabled;
        g_mode = c.mode;
        g_current_band = c.from;
        DoSurfaceAction(c.action, 0);
        EXPECT_EQ(g_current_band, c.to) << "from " << c.from << " action " << c.action;
    }
}

// Up and down are not inverses everywhere. Band Up leads from 37 to 38, but Band Down from 38 goes
// to 10, and the indexes 20 to 29 lead out to the bands 9 to 17 without being a step's target
// themselves.
TEST_F(SurfaceActions, BandUpAndDownStepEveryBandAsTheBandTableSays) {
    // Band index: the band "Band Up" selects, the band "Band Down" selects.
    const struct {
        int from, up, down;
    } rows[] = {
        {0, 1, 37},   {1, 39, 0},   {2, 3, 1},    {3, 4, 2},    {4, 5, 3},    {5, 6, 4},    {6, 7, 5},
        {7, 8, 6},    {8, 18, 7},   {9, 19, 17},  {10, 11, 37}, {11, 39, 10}, {12, 13, 39}, {13, 14, 12},
        {14, 15, 13}, {15, 16, 14}, {16, 17, 15}, {17, 9, 16},  {18, 19, 7},  {19, 33, 9},  {20, 12, 10},
        {21, 12, 10}, {22, 13, 12}, {23, 13, 12}, {24, 13, 12}, {25, 13, 12}, {26, 14, 13}, {27, 14, 13},
        {28, 16, 15}, {29, 17, 16}, {30, 10, 37}, {31, 10, 37}, {32, 10, 10}, {33, 34, 19}, {34, 35, 33},
        {35, 36, 34}, {36, 37, 35}, {37, 38, 36}, {38, 10, 10}, {39, 12, 11}, {40, 10, 10}, {41, 10, 10},
        {42, 10, 10},
    };
    // Every transverter enabled, so that no step is passed on to the next band.
    for (int k = 1; k <= 5; ++k) g_usertransverters[k].enabled = 1;
    // The mode is fixed because the case table above shows it choosing between the CW and the SSB
    // band on 160 m.
    g_mode = MODE_USB;
    for (const auto& r : rows) {
        g_current_band = r.from;
        DoSurfaceAction(5033, 0);
        EXPECT_EQ(g_current_band, r.up) << "Band Up from " << r.from;
        // Band Up has just moved the band, so the starting point is set again before Band Down is
        // tried.
        g_current_band = r.from;
        DoSurfaceAction(5034, 0);
        EXPECT_EQ(g_current_band, r.down) << "Band Down from " << r.from;
    }
}

// Without the keyer a CW memory button is the keypad key of its number (found by fuzzing the MIDI map:
// the record handed over had no end, and the reader ran past it).
TEST_F(SurfaceActions, ACwMemoryWithoutTheKeyerActsAsTheKeypadKeyOfItsNumber) {
    // With the keyer state at 0, OnCwMem1 runs the action assigned to key '1'. That is Band Up
    // here, so the band moves from 2 to 3 as in the band table above.
    g_keyerstate = 0;
    SetPodKeyAction('1', 5033);  // key 1: Band Up
    for (int k = 1; k <= 5; ++k) g_usertransverters[k].enabled = 1;
    g_mode = MODE_USB;
    g_current_band = 2;
    OnCwMem1();
    EXPECT_EQ(g_current_band, 3);
}

// A press of RIT first makes RIT the knob function. A press while RIT is already the function
// clears the offset, provided the RIT is on and the press does not come from a MIDI relative knob,
// which would otherwise wipe the offset while it is being turned.
TEST_F(SurfaceActions, RitPressedTwiceClearsTheOffsetButNotFromAMidiRelativeKnob) {
    g_swlpanel->m_riton = 1;
    g_knobfn = KNOBFN_VFOA;
    g_ritfreq = 300;
    DoSurfaceAction(243, '5');
    EXPECT_EQ(g_knobfn, KNOBFN_RIT);
    EXPECT_EQ(g_ritfreq, 300) << "the first press only selects the knob function";
    EXPECT_EQ(g_knobfncaption, "RIT");
    // Entry type 3 marks the relative knob. RIT is already the knob function here, so this type is
    // what keeps the 300 Hz from being cleared; with the type back at 0 the same action clears it.
    g_midientrytype = 3;
    DoSurfaceAction(243, 0);
    EXPECT_EQ(g_ritfreq, 300) << "a MIDI relative knob never clears";
    g_midientrytype = 0;
    DoSurfaceAction(243, '5');
    EXPECT_EQ(g_ritfreq, 0);
    // The offset is kept both in g_ritfreq and in the panel's m_rit, and a clear has to reach
    // both.
    EXPECT_EQ(g_swlpanel->m_rit, 0);
}

TEST_F(SurfaceActions, KnobFunctionsCyclesAndCaptions) {
    g_knobfn = KNOBFN_NOTCH;
    DoSurfaceAction(234, '1');
    EXPECT_EQ(g_knobfn, KNOBFN_VFOA) << "Tuning Selections from NOTCH goes to VFOA";
    // The function numbers in the order in which repeated presses reach them, starting from VFOA.
    // The order is not numeric, and a function missing from it, such as NOTCH, leads back to VFOA
    // on the next press.
    const int cycle[] = {7, 2, 3, 5, 11, 12, 14, 6, 15, 9, 10, 1};
    for (int expected : cycle) {
        DoSurfaceAction(234, '1');
        EXPECT_EQ(g_knobfn, expected);
    }
    DoSurfaceAction(5011, '1');
    EXPECT_EQ(g_knobfncaption, "KS");
    DoSurfaceAction(5211, '1');  // VOX DELAY: function 24, caption left as it is
    EXPECT_EQ(g_knobfn, KNOBFN_VOXDELAY);
    EXPECT_EQ(g_knobfncaption, "KS");
    // The function changes even without a key; only the caption is left behind. Code that needs
    // the function in force must therefore read g_knobfn and not the caption.
    DoSurfaceAction(245, 0);  // no key: no caption refresh
    EXPECT_EQ(g_knobfn, KNOBFN_VFOB);
    EXPECT_EQ(g_knobfncaption, "KS");
    // The toggle looks at the function in force: VFOB becomes VFOA, and the next call turns it
    // back to VFOB.
    DoSurfaceAction(239, 1);
    EXPECT_EQ(g_knobfn, KNOBFN_VFOA) << "Knob A/B Toggle from VFOB";
    DoSurfaceAction(239, 1);
    EXPECT_EQ(g_knobfn, KNOBFN_VFOB);
}

TEST_F(SurfaceActions, TheKnobFunctionIsShownOnThePanelsLabel) {
    // Reads the label from the panel at each call, so the checks see the displayed text and not
    // the global g_knobfncaption.
    const auto shown = [] { return g_swlpanel->GetDlgItem(171)->GetWindowTextString(); };
    EXPECT_EQ(shown(), "VFOA") << "shown at start";
    // VFOA stands last because the label already shows it at the start; as the first row it would
    // pass even if no refresh took place.
    const struct {
        int action;
        const char* caption;
    } cases[] = {{243, "RIT"},    {5080, "XIT"}, {241, "PBT"},   {242, "TX"},   {244, "VOL"},  {245, "VFOB"},
                 {250, "RFG"},    {5011, "KS"},  {5016, "FIL"},  {5062, "MGN"}, {5064, "ST"},  {5066, "SQL"},
                 {5069, "NOTCH"}, {5194, "NB"},  {5195, "VOLB"}, {5202, "RFB"}, {5203, "BFO"}, {240, "VFOA"}};
    for (const auto& c : cases) {
        DoSurfaceAction(c.action, '1');
        EXPECT_EQ(shown(), c.caption) << c.action;
    }
    DoSurfaceAction(5011, '1');
    DoSurfaceAction(5211, '1');  // VOX DELAY: the caption stays
    EXPECT_EQ(shown(), "KS");
    DoSurfaceAction(243, 0);  // from a knob: no refresh
    EXPECT_EQ(shown(), "KS");
    // The label has said "KS" since the keyer speed action, although the function has meanwhile
    // been VOX DELAY and then RIT. The command shows that the label can be brought up to date
    // without another press.
    w->SendMessage(WM_COMMAND, 556, 0);
    EXPECT_EQ(shown(), "RIT") << "command 556 shows the function in force";
}

TEST_F(SurfaceActions, EveryPathThatStopsTheFrequencyScanEndsTheTuningState) {
    // A scan counts as running while g_fscanfreq is not zero. The test sets up that state by hand,
    // with the tuning flag and the timer, so each way of stopping can be tried without starting a
    // real scan.
    g_fscanfreq = 14.1;
    g_tuning = 1;
    w->SetTimer(TIMER_FSCAN, 500);
    DoSurfaceAction(0, 0);  // No Op
    EXPECT_EQ(g_fscanfreq, 0.0);
    EXPECT_EQ(g_tuning, 0) << "radio echoes are taken again";
    // The count is taken after the stop. The 1000 ms that follow would hold two ticks of the 500
    // ms timer if it were still running.
    const int steps = Count("OnTimer called 623");
    advance(1000);
    EXPECT_EQ(Count("OnTimer called 623"), steps) << "the scan timer is dead";

    g_fscanfreq = 14.1;
    // The tuning flag is set again because the first stop cleared it; otherwise the second check
    // would pass without the action doing anything.
    g_tuning = 1;
    DoSurfaceAction(5043, 0);  // Freq Scan while it runs: stops it
    EXPECT_EQ(g_fscanfreq, 0.0);
    EXPECT_EQ(g_tuning, 0);

    // A CW memory key ("ESC") stops it too; the settings window shows "Stop Frequency Scan" chosen.
    ASSERT_NE(g_transops, nullptr);
    g_fscanfreq = 14.1;
    // The two buttons are put into the state of a running scan, Start ticked and Stop not, so that
    // both have to change when the scan stops.
    g_transops->SetCheckOf("Start Frequency Scan", 1, 580);
    g_transops->SetCheckOf("Stop Frequency Scan", 0, 581);
    DoSurfaceAction(1551, 0);
    EXPECT_EQ(g_fscanfreq, 0.0);
    EXPECT_EQ(g_transops->CheckOf("Start Frequency Scan", 580), 0);
    EXPECT_EQ(g_transops->CheckOf("Stop Frequency Scan", 581), 1);
}

// The scan buttons share their ids with other boxes of the settings window (the tuner memory and, with an
// antenna switch, "Ant 1" and "Ant 2"): a scan started or stopped from a surface ticks the scan buttons only.
TEST_F(SurfaceActions, AScanStartedFromASurfaceTicksTheScanButtonsAndNoBoxSharingTheirIds) {
    ASSERT_NE(g_transops, nullptr);
    // Lists caption and check state of each button that has id 580 or 581 but is not a scan
    // button. Comparing this text before and after an action reveals a tick set by id alone.
    auto others = [] {
        std::string states;
        for (const auto& c : g_transops->Controls()) {
            const int id = c->GetDlgCtrlID();
            const std::string caption = c->GetWindowTextString();
            if ((id != 580 && id != 581) || caption.find("Frequency Scan") != std::string::npos) continue;
            // Controls of other kinds can be in the list too; the cast passes over them, since the
            // check state is read through CButton.
            if (auto* b = dynamic_cast<CButton*>(c.get()))
                states += caption + "=" + std::to_string(b->GetCheck()) + " ";
        }
        return states;
    };
    const std::string before = others();
    // Makes sure the list holds at least the tuner memory box. Two empty lists would be equal, and
    // the later comparisons would then prove nothing.
    ASSERT_NE(before.find("Setup Tuner Memory=0"), std::string::npos) << before;
    g_fscanstart = 14.0;
    g_fscanstop = 14.3;
    g_fscandirection = 1;
    radio_freq = 14.1;
    DoSurfaceAction(5043, 0);  // Freq Scan: starts it
    // A running scan holds a frequency in MHz here, so a value above 0.01 shows that it has
    // started.
    ASSERT_GT(g_fscanfreq, 0.01);
    EXPECT_EQ(g_transops->CheckOf("Start Frequency Scan", 580), 1);
    EXPECT_EQ(g_transops->CheckOf("Stop Frequency Scan", 581), 0);
    EXPECT_EQ(others(), before);
    DoSurfaceAction(5043, 0);  // and stops it
    EXPECT_EQ(g_fscanfreq, 0.0);
    EXPECT_EQ(g_transops->CheckOf("Start Frequency Scan", 580), 0);
    EXPECT_EQ(g_transops->CheckOf("Stop Frequency Scan", 581), 1);
    EXPECT_EQ(others(), before);
}

TEST_F(SurfaceActions, FreqScanStartsFromVfoAInsideTheRangeAndNotDuringASweep) {
    // The scan range is 14.0 to 14.3 MHz. VFO A at 14.1 is inside it and becomes the first scan
    // frequency; at 7.0 it is outside, and the scan begins at 14.0.
    g_fscanstart = 14.0;
    g_fscanstop = 14.3;
    g_fscandirection = 1;
    g_scandwellms = 200;
    radio_freq = 14.1;
    sweepactive = 1;
    DoSurfaceAction(5043, 0);
    EXPECT_EQ(g_fscanfreq, 0.0) << "no scan while the band sweep runs";
    sweepactive = 0;
    DoSurfaceAction(5043, 0);
    EXPECT_DOUBLE_EQ(g_fscanfreq, 14.1);
    radio_freq = 7.0;
    // This press stops the scan that is still running from 14.1, wherever VFO A is. The next press
    // is the one that starts a scan with VFO A at 7.0.
    DoSurfaceAction(5043, 0);
    EXPECT_EQ(g_fscanfreq, 0.0);
    DoSurfaceAction(5043, 0);
    EXPECT_DOUBLE_EQ(g_fscanfreq, 14.0) << "outside the range the scan starts at its start";
}

// The same action is tried under both settings. With the toggle, the first press latches and the
// second ends the transmission; without it, the press keys the radio and the release ends it, and
// g_pttlatch stays 0.
TEST_F(SurfaceActions, PttLatchesWithTheToggleSettingAndIsMomentaryWithout) {
    Reopen("REMOTE POD PTT TOGGLE=1\n");
    ASSERT_EQ(g_remotepodptttoggle, 1);
    DoSurfaceAction(248, '4');
    EXPECT_EQ(g_pttlatch, 1);
    analyze_key_rel(248);
    EXPECT_EQ(Count("keyoff receive"), 0) << "the release of a latching press keeps transmitting";
    DoSurfaceAction(248, '4');
    EXPECT_EQ(g_pttlatch, 0);
    // The number in the trace tells the ways of ending apart: 6 for the second press of a latched
    // PTT, 8 for the release of a momentary one.
    EXPECT_EQ(Count("keyoff 6"), 1);
    EXPECT_EQ(Count("keyoff receive"), 1);

    Reopen("REMOTE POD PTT TOGGLE=0\n");
    // These counts are taken as a starting point, so keying done in the first half of the test
    // does not enter the checks below.
    const int keyedOn = Count("keyon transmit"), keyedOff = Count("keyoff receive");
    // Tells the action that the key will report its release separately, which momentary PTT
    // depends on to stop transmitting.
    g_podkeyheld = 1;
    DoSurfaceAction(248, '4');
    EXPECT_EQ(g_pttlatch, 0);
    EXPECT_EQ(Count("keyon transmit"), keyedOn + 1);
    analyze_key_rel(248);
    EXPECT_EQ(Count("keyoff 8"), 1);
    EXPECT_EQ(Count("keyoff receive"), keyedOff + 1);
}

TEST_F(SurfaceActions, PadEntryTakesOnlyDigitsAndPostsThemToTheFocus) {
    // During pad entry the key character decides what happens and the action id is not carried
    // out. The accepted range runs by character code from ',' (44) to '9' (57), so 'A' (65) is
    // dropped and Band Up does not move the band.
    g_padentry = 1;
    g_current_band = 10;
    DoSurfaceAction(5033, 'A');
    EXPECT_EQ(g_current_band, 10) << "any key other than , to 9 does nothing";
    g_padentry = 0;
    DoSurfaceAction(ACTION_PAD_DIGIT, '7');
    EXPECT_EQ(g_padentry, 1);
    // The 7 in the trace is not the digit typed: the KeypadPage test below presses '4' and gets
    // the same text. It marks the way in which the entry was started, and the pod's Enter key
    // gives 5 instead.
    EXPECT_EQ(Count("Pad Entry on 7"), 1);
    OnPadEntryToggle();
    EXPECT_EQ(g_padentry, 0);
    EXPECT_EQ(Count("Pad Entry off 8"), 1);
}

TEST_F(SurfaceActions, UpNumericThenZeroSplitsTenKilohertzUpAndAnotherActionCancelsIt) {
    CSwlPanel* p = g_swlpanel;
    p->m_vfoa = 14.2;
    p->m_split = 0;
    DoSurfaceAction(5007, '1');
    // Up Numeric only records a direction; nothing is tuned until a digit follows. The next action
    // uses the direction or drops it, so a digit pressed much later cannot cause an unexpected
    // split.
    EXPECT_EQ(g_numericdir, 1);
    DoSurfaceAction(0, 0);
    EXPECT_EQ(g_numericdir, 0) << "any other action cancels the numeric step";
    DoSurfaceAction(5007, '1');
    // The digit 0 stands for ten kilohertz, not for none: 14.2 + 0.010 = 14.21 MHz in VFO B. VFO A
    // stays where it is and split comes on.
    DoSurfaceAction(5123, '0');
    advance(0);
    EXPECT_NEAR(p->m_vfoa, 14.2, 1e-9);
    EXPECT_NEAR(p->m_vfob, 14.21, 1e-9);
    EXPECT_EQ(p->m_split, 1);
}

TEST_F(SurfaceActions, AddTuneStepsScalesCoarseBurstsAndAccelerates) {
    Reopen("HIGH SPEED SENSITIVITY=1000\n");
    g_knobfn = KNOBFN_VFOA;
    // A count of 1000 comes out as a hundredth of itself, 10, and its sign is kept for -1000. The
    // 150 passes unchanged, so the scaling begins somewhere above it.
    AddTuneSteps(1000);
    AddTuneSteps(150);
    AddTuneSteps(-1000);
    EXPECT_EQ(Tuned(), (std::vector<int>{10, 150, -10}));
}

TEST_F(SurfaceActions, AddTuneStepsWithTheTmate2KeepsLargeCounts) {
    // With the Tmate2 enabled the 1000 is not divided by a hundred as in the test above; the full
    // count reaches the tuning.
    g_tmate2enabled = 1;
    g_knobfn = KNOBFN_PBT;
    AddTuneSteps(1000);
    EXPECT_EQ(Tuned(), (std::vector<int>{1000}));
}

TEST_F(SurfaceActions, AddTuneStepsFastTuningStartsWithABurstAndDecaysAfterAQuietSpell) {
    // Sensitivity 2 and factor 5: the first two single steps are tuned as 1 each, the third
    // exceeds the sensitivity within the window and is tuned as 1 x 5 = 5. The clock does not move
    // between the three calls, so they count as one burst.
    Reopen("HIGH SPEED SENSITIVITY=2\nHIGH SPEED TUNING FACTOR=5\n");
    g_knobfn = KNOBFN_VFOA;
    AddTuneSteps(1);
    AddTuneSteps(1);
    AddTuneSteps(1);
    EXPECT_EQ(Tuned(), (std::vector<int>{1, 1, 5}));
    // After 200 ms the 150 ms window has passed and one step alone is no burst, but the fast state
    // is still on and the step is tuned as 5. A further 400 ms exceeds the 300 ms limit, and the
    // step is 1 again.
    advance(200);
    AddTuneSteps(1);
    EXPECT_EQ(Tuned().back(), 5) << "the fast state outlives the 150 ms window";
    advance(400);
    AddTuneSteps(1);
    EXPECT_EQ(Tuned().back(), 1) << "300 ms without a burst end it";
    // Three steps without time between them made VFOA fast above; with RIT as the knob function
    // the same three stay at 1.
    g_knobfn = KNOBFN_RIT;
    AddTuneSteps(1);
    AddTuneSteps(1);
    AddTuneSteps(1);
    EXPECT_EQ(Tuned().back(), 1) << "only VFO tuning accelerates";
}

// On the test's clock, the press at 0 ms is taken and the one at 30 ms ignored. The release at 30
// ms is taken and restarts the 50 ms, so the press at 70 ms is ignored too. The press at 130 ms
// comes 60 ms after the last record and is taken.
TEST_F(SurfaceActions, PodPressesWithinTheLockOutAreIgnoredButReleasesNeverAre) {
    SetPodKeyAction('5', 5033);
    g_current_band = 10;
    const char press[] = {'U', '5', '\r', 0};
    // A release is the key's code with 0x80 added, here 0x35 + 0x80 = 0xB5. The cast is needed
    // because that value does not fit a signed char and the braces would refuse it.
    const char release[] = {'U', static_cast<char>('5' + 0x80), '\r', 0};
    ProcessPodKey(press, 0);
    EXPECT_EQ(g_current_band, 11);
    advance(30);
    ProcessPodKey(press, 0);
    EXPECT_EQ(g_current_band, 11) << "a press within 50 ms of a record is ignored";
    // A release must get through even inside the lock-out. If it were dropped, a function that
    // runs while its key is held, such as momentary PTT, would not be ended.
    ProcessPodKey(release, 0);
    EXPECT_EQ(Count("analyze_key_rel 1"), 1);
    advance(40);
    ProcessPodKey(press, 0);
    EXPECT_EQ(g_current_band, 11) << "the release restarted the lock-out";
    advance(60);
    ProcessPodKey(press, 0);
    EXPECT_EQ(g_current_band, 39);
}

TEST_F(SurfaceActions, PodEnterTogglesDirectEntry) {
    // The Enter key's code, 13, is the same character as the '\r' that closes the record. The
    // place directly after 'U' is what tells the key from the end.
    const char enter[] = {'U', 13, '\r', 0};
    ProcessPodKey(enter, 0);
    EXPECT_EQ(g_padentry, 1);
    EXPECT_EQ(Count("Pad Entry on 5"), 1);
    // 60 ms take the second press past the pod's 50 ms lock-out; without them it would be ignored
    // and the entry would stay on.
    advance(60);
    ProcessPodKey(enter, 0);
    EXPECT_EQ(g_padentry, 0);
    EXPECT_EQ(Count("Pad Entry off 6"), 1);
}

TEST_F(SurfaceActions, KeypadAssignmentsComeFromTheSettingsByPrefixWithDefaults) {
    // The file is written and then loaded by hand, because the window was already opened in SetUp.
    // The saved "band u" finds "Band Up" as a beginning, whatever the case of the letters; keys
    // with no line in the file keep their defaults.
    dir.write("talvane.ini", "[PREFERENCE]\n302 NUMERIC KEY 4=band u\n302 NUMERIC KEY 5=nonsense\n");
    Load302Assignments();
    EXPECT_EQ(PodKeyAction('4'), 5033) << "first item beginning with the saved name";
    EXPECT_EQ(PodKeyAction('5'), 5004) << "no match: item 0, the digit itself";
    EXPECT_EQ(PodKeyAction(17), 237) << "default A/B Toggle";
    EXPECT_EQ(PodKeyAction('.'), 5002) << "default Band Bottom";
}

TEST_F(SurfaceActions, ModeSplitAndAEqualsBButtonsActOnThePanel) {
    CSwlPanel* p = g_swlpanel;
    const struct {
        int action;
        char mode;
    } modes[] = {{5196, MODE_USB}, {5197, MODE_LSB}, {5198, MODE_CW}, {5200, MODE_FM}, {5199, MODE_AM}};
    for (const auto& c : modes) {
        DoSurfaceAction(c.action, 0);
        advance(0);
        EXPECT_EQ(p->m_mode, c.mode) << c.action;
    }
    // The VFOs start on different bands, so the copy shows: VFO B goes from 7.1 to 14.2, the value
    // of VFO A.
    p->m_vfoa = 14.2;
    p->m_vfob = 7.1;
    DoSurfaceAction(5006, 0);  // A = B
    advance(0);
    EXPECT_NEAR(p->m_vfob, 14.2, 1e-9);
    p->m_split = 0;
    DoSurfaceAction(5001, 0);  // Split Key
    advance(0);
    EXPECT_EQ(p->m_split, 1);
}

TEST_F(SurfaceActions, ActionsNotListedAreThePanelsOwnCommandsAndUserKeysArmTheMacroSender) {
    // The current step is 100, the second of the six sizes. Tuning Steps moves to the third, 1000,
    // and Reverse Steps goes back to 100, so both directions stay clear of the ends of the list.
    Reopen("STEP1=10\nSTEP2=100\nSTEP3=1000\nSTEP4=5000\nSTEP5=10000\nSTEP6=10000\nSTEP=100\n");
    ASSERT_EQ(g_step, 100);
    DoSurfaceAction(233, 0);  // Tuning Steps: the panel's step up
    advance(0);
    EXPECT_EQ(g_step, 1000);
    DoSurfaceAction(5010, 0);  // Reverse Steps
    advance(0);
    EXPECT_EQ(g_step, 100);

    // The count before the key press is kept, so that exactly one further run of the timer can be
    // demanded below.
    const int fired = Count("OnTimer called 644");
    DoSurfaceAction(5104, '1');  // K3 User 3: the third user button's text
    // The macro index counts from 0, so user key 3 gives 2. The position starts at 0, the
    // beginning of the text, and the action itself returns before the macro sender has run.
    EXPECT_EQ(g_macroindex, 2);
    EXPECT_EQ(g_macropos, 0);
    advance(60);
    EXPECT_EQ(Count("OnTimer called 644"), fired + 1) << "the macro sender runs 50 ms later";
    EXPECT_EQ(g_step, 100) << "a user key is not a panel command";
}

TEST_F(SurfaceActions, FilterUpAndDownWrapAroundTheFamilysFilters) {
    CSwlPanel* p = g_swlpanel;
    // Filters are numbered from 1 to g_filtercount. Up Filter lowers the index and Down Filter
    // raises it, so from filter 1 a single Up reaches the lower edge and the Down after it the
    // upper one.
    p->SelectFilter(1);
    DoSurfaceAction(5012, 0);  // Up Filter steps to the previous index
    EXPECT_EQ(p->m_filter, g_filtercount) << "below 1: the last filter";
    DoSurfaceAction(5013, 0);
    EXPECT_EQ(p->m_filter, 1) << "above the last: filter 1";
    DoSurfaceAction(5013, 0);
    EXPECT_EQ(p->m_filter, 2);
}

TEST_F(SurfaceActions, AccessoryInputTransmitShowsItselfInTheTitleUntilPressedAgain) {
    radio_freq = 14.2;
    DoSurfaceAction(5014, 0);
    EXPECT_EQ(g_pttlatch, 1);
    // rfind with position 0 can match only at the very start, so this asks whether the title
    // begins with the text. The trailing space makes sure that the frequency ends after its three
    // decimals.
    EXPECT_EQ(w->GetWindowTextString().rfind("AccTX 14.200 ", 0), 0u) << w->GetWindowTextString();
    DoSurfaceAction(5014, 0);
    EXPECT_EQ(g_pttlatch, 0);
    EXPECT_EQ(w->GetWindowTextString().rfind("14.200 ", 0), 0u) << w->GetWindowTextString();
    EXPECT_EQ(Count("keyoff 7"), 1);
}

TEST_F(SurfaceActions, LockStopsTheTuningKnobAndReleasesItAgain) {
    CSwlPanel* p = g_swlpanel;
    // The knob has to be active at first; otherwise the check after the first Lock would pass
    // without the action having done anything.
    ASSERT_TRUE(p->m_Knob.IsActive());
    DoSurfaceAction(5091, 0);
    EXPECT_FALSE(p->m_Knob.IsActive());
    DoSurfaceAction(5091, 0);
    EXPECT_TRUE(p->m_Knob.IsActive());
}

TEST_F(SurfaceActions, XitAndPbtPressedTwiceClearTheirOffsetOnlyWhileOn) {
    CSwlPanel* p = g_swlpanel;
    // XIT keeps its offset in the same g_ritfreq as RIT. The second press finds XIT as the knob
    // function but switched off and leaves the 300; once m_xiton is 1, the next press clears it.
    p->m_xiton = 0;
    g_knobfn = KNOBFN_VFOA;
    g_ritfreq = 300;
    DoSurfaceAction(5080, '1');
    EXPECT_EQ(g_knobfn, KNOBFN_XIT);
    DoSurfaceAction(5080, '1');
    EXPECT_EQ(g_ritfreq, 300) << "XIT off: nothing to clear";
    p->m_xiton = 1;
    DoSurfaceAction(5080, '1');
    EXPECT_EQ(g_ritfreq, 0);

    // PBT has its own offset in the panel, m_pbt, and follows the same order: the first press
    // selects the function, the second clears the 500.
    p->m_pbton = 1;
    p->m_pbt = 500;
    g_knobfn = KNOBFN_VFOA;
    DoSurfaceAction(241, '1');
    EXPECT_EQ(p->m_pbt, 500) << "the first press only selects the knob function";
    DoSurfaceAction(241, '1');
    EXPECT_EQ(p->m_pbt, 0);
    EXPECT_EQ(g_knobfn, KNOBFN_PBT);
}

TEST_F(SurfaceActions, UpBPutsVfoBOneTwoOrFiveKilohertzAboveVfoAAndTurnsSplitOn) {
    CSwlPanel* p = g_swlpanel;
    const struct {
        int action;
        double khz;
    } cases[] = {{5118, 1}, {ACTION_UP_B2, 2}, {5120, 5}};
    for (const auto& c : cases) {
        // Split is turned off again for each row, because the row before has just turned it on and
        // the check at the end would otherwise pass by itself.
        p->m_split = 0;
        p->m_dual = 0;
        p->m_vfoa = 14.2;
        DoSurfaceAction(c.action, 0);
        advance(0);
        EXPECT_NEAR(p->m_vfoa, 14.2, 1e-9) << c.action;
        // The VFOs hold megahertz, so the kilohertz are divided by 1000: UP B+5 gives 14.2 + 0.005
        // = 14.205.
        EXPECT_NEAR(p->m_vfob, 14.2 + c.khz / 1000.0, 1e-9) << c.action;
        EXPECT_EQ(p->m_split, 1) << c.action;
    }
}

// The four Flex receive-antenna actions choose ANT1, ANT2, RX_A and RX_B (antenna numbers 1, 2, 3 and 5).
TEST_F(SurfaceActions, FlexReceiveAntennaActionsChooseTheirAntenna) {
    const struct { int action, rxant; } cases[] = {{5206, 1}, {5207, 2}, {5208, 3}, {5209, 5}};
    for (const auto& c : cases) {
        // Antenna 0 is none of the expected numbers, so an action that does nothing cannot pass on
        // the value left by the row before.
        g_rxant = 0;
        DoSurfaceAction(c.action, 0);
        EXPECT_EQ(g_rxant, c.rxant) << c.action;
        EXPECT_EQ(Count("SetF6000RxAntM " + std::to_string(c.rxant)), 1) << c.action;
    }
}

// g_podkeyheld tells whether a release will follow the press. While it is 1, a press can only
// start spotting and analyze_key_rel stops it, so a repeated press from a held key does not switch
// it off. With 0 no release is expected, and the second press has to stop it.
TEST_F(SurfaceActions, SpotFromAHeldKeyOnlyStartsAndItsReleaseStopsIt) {
    CSwlPanel* p = g_swlpanel;
    g_podkeyheld = 1;
    DoSurfaceAction(249, '1');
    ASSERT_EQ(p->m_spot, 1);
    DoSurfaceAction(249, '1');
    EXPECT_EQ(p->m_spot, 1) << "a second press while held keeps spotting";
    analyze_key_rel(249);
    EXPECT_EQ(p->m_spot, 0);
    g_podkeyheld = 0;
    DoSurfaceAction(249, '1');
    EXPECT_EQ(p->m_spot, 1);
    DoSurfaceAction(249, '1');
    EXPECT_EQ(p->m_spot, 0) << "without a separate release each press toggles";
}

}  // namespace

namespace {

// The keypad page's lists as the operator sees them, and what each key then does.
class KeypadPage : public MainWindowTest {};

TEST_F(KeypadPage, EachKeyDoesWhatItsListShowsAndTheDigitEntriesTypeOrSplit) {
    // Numeric keys 0, 1, 2, 4 and 5 and the period key are set here, some to their digit and some
    // to "UP n". The other keys have no line, so the rows below also show the defaults, such as
    // "Split Key" for key 3.
    Open(
        "[PREFERENCE]\n302 NUMERIC KEY 4=4\n302 NUMERIC KEY 5=UP 5\n302 NUMERIC KEY 1=1\n"
        "302 NUMERIC KEY 0=UP 10\n302 PERIOD KEY=Period\n302 NUMERIC KEY 2=UP 2\n");
    ASSERT_NE(g_transops, nullptr);
    // The lists' first entries with their actions: the digit types itself (5004), "UP n" splits (5005).
    const struct {
        // The label finds the list on the page and the key number asks PodKeyAction. The function
        // keys are 17 to 19, the others go by their character. Key 0 offers "UP 10" and not "UP
        // 0", since its digit means ten kilohertz in a split.
        const char* label;
        int key;
        const char* first;
        int firstId;
        const char* second;  // nullptr: none
        int secondId;
        const char* selected;
    } rows[] = {
        {"Function Key 1", 17, "UP B+1", 5118, nullptr, 0, "A/B Toggle"},
        {"Function Key 2", 18, "UP B+1", 5118, nullptr, 0, "A = B"},
        {"Function Key 3", 19, "UP B+1", 5118, nullptr, 0, "Filter Tune"},
        {"Numeric Key 1", '1', "1", 5004, "UP 1", 5005, "1"},
        {"Numeric Key 2", '2', "2", 5004, "UP 2", 5005, "UP 2"},
        {"Numeric Key 3", '3', "3", 5004, "UP 3", 5005, "Split Key"},
        {"Numeric Key 4", '4', "4", 5004, "UP 4", 5005, "4"},
        {"Numeric Key 5", '5', "5", 5004, "UP 5", 5005, "UP 5"},
        {"Numeric Key 6", '6', "6", 5004, "UP 6", 5005, "PBT"},
        {"Numeric Key 7", '7', "7", 5004, "UP 7", 5005, "VFOA"},
        {"Numeric Key 8", '8', "8", 5004, "UP 8", 5005, "VFOB"},
        {"Numeric Key 9", '9', "9", 5004, "UP 9", 5005, "VOL"},
        {"Period Key", '.', "Period", 5004, nullptr, 0, "Period"},
        {"Numeric Key 0", '0', "0", 5004, "UP 10", 5005, "UP 10"},
    };
    for (const auto& r : rows) {
        // The lists share one control id and are told apart by the label beside them; the list of
        // Function Key 3 has its own id, 5140.
        auto* list = g_transops->FieldAs<CComboBox>(r.label, r.key == 19 ? 5140 : 1403);
        ASSERT_NE(list, nullptr) << r.label;
        std::string text;
        list->GetLBText(0, text);
        EXPECT_EQ(text, r.first) << r.label;
        EXPECT_EQ(static_cast<int>(list->GetItemData(0)), r.firstId) << r.label;
        if (r.second) {
            list->GetLBText(1, text);
            EXPECT_EQ(text, r.second) << r.label;
            EXPECT_EQ(static_cast<int>(list->GetItemData(1)), r.secondId) << r.label;
        }
        // GetCurSel gives a negative number when nothing is chosen, which must not be used as an
        // index below. The chosen item's data is the action id, and it has to equal what the key
        // really does.
        const int sel = list->GetCurSel();
        ASSERT_GE(sel, 0) << r.label;
        list->GetLBText(sel, text);
        EXPECT_EQ(text, r.selected) << r.label;
        EXPECT_EQ(PodKeyAction(r.key), static_cast<int>(list->GetItemData(sel)))
            << r.label << ": the key does what its list shows";
    }
    // Key "4" assigned its own digit starts the direct entry with it.
    const char four[] = {'U', '4', '\r', 'U', static_cast<char>('4' | 0x80), '\r', 0};
    g_podkeyheld = 1;
    ProcessPodKey(four, 0);
    EXPECT_EQ(g_padentry, 1);
    EXPECT_EQ(Count("Pad Entry on 7"), 1);
}

// With a radio configured the keypad's lists carry the function-key labels; the operator's choice in
// "Function Key 2" is what the pod's second function key then does.
TEST_F(KeypadPage, AChoiceInTheFunctionKeyListsIsWhatTheKeyDoes) {
    Open("[OPERATING STATUS]\nKENWOOD=21\n");
    ASSERT_NE(g_transops, nullptr);
    // A null result shows that the keypad lists were built with the function-key labels, which is
    // the form this test needs.
    ASSERT_EQ(g_transops->FieldAs<CComboBox>("Numeric Key 1", 1403), nullptr) << "made in the keypad form";
    auto* list = g_transops->FieldAs<CComboBox>("Function Key 2", 1403);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testsupport::PickPageShowing(list));
    // The exact search, begun at -1 to cover the whole list, cannot stop at a longer item that
    // merely starts with the same words.
    const int entry = list->FindStringExact(-1, "Band Down");
    ASSERT_GE(entry, 0);
    // The selection is made as the operator would make it, so the window has to carry the choice
    // over to the key by itself; no assignment is loaded or set by the test.
    platform::SimulateSelect(list, entry);
    EXPECT_EQ(PodKeyAction(18), 5034);
}

}  // namespace

namespace {

// One expected row of an action table. The id alone does not identify a row, since TX POWER and
// ALC share 242, so name and id are compared together.
struct NamedAction {
    const char* name;
    int id;
};

// The button actions, row by row; the assignment lists offer the leading rows in this order.
const NamedAction kButtonRows[] = {{"Tuning Selections", 234},
                                   {"Tuning Steps", 233},
                                   {"Reverse Steps", 5010},
                                   {"Mode Selections", 235},
                                   {"FAST Tuning", 5145},
                                   {"Split Reverse", 236},
                                   {"A/B Toggle", 237},
                                   {"Knob A/B Toggle", 239},
                                   {"Swap A/B Assign", 5175},
                                   {"A = B", 5006},
                                   {"VFOA", 240},
                                   {"PBT", 241},
                                   {"TX POWER", 242},
                                   {"ALC", 242},
                                   {"RIT", 243},
                                   {"XIT", 5080},
                                   {"NB", 5194},
                                   {"KW NB2", 5244},
                                   {"NR", 5201},
                                   {"VOL", 244},
                                   {"VOLB", 5195},
                                   {"VFOB", 245},
                                   {"PTT", 248},
                                   {"VOX", 251},
                                   {"VOX DELAY", 5211},
                                   {"USB", 5196},
                                   {"LSB", 5197},
                                   {"CW", 5198},
                                   {"FM", 5200},
                                   {"AM", 5199},
                                   {"SPOT", 249},
                                   {"RF Gain", 250},
                                   {"RF GainB", 5202},
                                   {"Split Key", 5001},
                                   {"Amp Tune", 5121},
                                   {"TxLoop", 5241},
                                   {"Band Bottom", 5002},
                                   {"Enable Keyer A", 5224},
                                   {"Up Numeric", 5007},
                                   {"Down Numeric", 5008},
                                   {"Keyer Speed", 5011},
                                   {"Up Filter", 5012},
                                   {"Down Filter", 5013},
                                   {"Filter Tune", 5016},
                                   {"AccInp Xmit", 5014},
                                   {"Mute", 5018},
                                   {"Band Up", 5033},
                                   {"Band Down", 5034},
                                   {"Auto Tuner", 5035},
                                   {"Freq Scan", 5043},
                                   {"Mic Gain", 5062},
                                   {"Side Tone", 5064},
                                   {"Bfo Freq RX340", 5203},
                                   {"Noise", 5065},
                                   {"Notch", 5069},
                                   {"Squelch", 5066},
                                   {"Tune", 5072},
                                   {"Attn", 5073},
                                   {"Preamp", 5074},
                                   {"KW Ant", 5242},
                                   {"KW RAnt", 5243},
                                   {"F6K CW Delay", 5151},
                                   {"F6K ANT1", 5206},
                                   {"F6K ANT2", 5207},
                                   {"F6K RXA", 5208},
                                   {"F6K RXB", 5209},
                                   {"F6K MONRXB", 5222},
                                   {"F6K MONANT2", 5223},
                                   {"F6K MONRXA", 5227},
                                   {"F6K MONANT1", 5228},
                                   {"F6K RITBONOFF", 5215},
                                   {"F6K PREAMP UP", 5220},
                                   {"F6K PREAMP DN", 5221},
                                   {"F6K BAND ZOOM", 5230},
                                   {"F6K SEGMENT ZOOM", 5229},
                                   {"F6K PLAY", 5231},
                                   {"F6K RECORD", 5232},
                                   {"F6K Slice A Audio", 5234},
                                   {"F6K Slice B Audio", 5235},
                                   {"RITCLEAR", 5218},
                                   {"RITCLEARB", 5219},
                                   {"RX EQ Omni VII", 5122},
                                   {"Sweep", 5082},
                                   {"UP B+1", 5118},
                                   {"UP B+5", 5120},
                                   {"No Op", 0},
                                   {"Lock", 5091},
                                   {"Dual Receive", 5003},
                                   {"Sto SP", 5236},
                                   {"Rcl SP", 5237},
                                   {"CW Mem1", 1545},
                                   {"CW Mem2", 1546},
                                   {"CW Mem3", 1547},
                                   {"CW Mem4", 1548},
                                   {"CW Mem5", 1549},
                                   {"ESC", 1551},
                                   {"Dump AGC", 5009},
                                   {"K3 User 1", 5102},
                                   {"K3 User 2", 5103},
                                   {"K3 User 3", 5104},
                                   {"K3 User 4", 5105},
                                   {"K3 User 5", 5106},
                                   {"K3 User 6", 5107},
                                   {"K3 User 7", 5108},
                                   {"K3 User 8", 5109},
                                   {"K3 User 9", 5110},
                                   {"K3 User 10", 5111}};
// The knob actions, row by row.
const NamedAction kKnobRows[] = {{"VFOA", 240},      {"PBT", 241},          {"TX POWER", 242},
                                 {"ALC", 242},       {"VOX DELAY", 5211},   {"RIT", 243},
                                 {"F6K RITB", 5214}, {"NB", 5194},          {"KW NB2", 5244},
                                 {"XIT", 5080},      {"VOL", 244},          {"VOLB", 5195},
                                 {"VFOB", 245},      {"SPOT", 249},         {"RF Gain", 250},
                                 {"RF GainB", 5202}, {"Keyer Speed", 5011}, {"Filter Tune", 5016},
                                 {"Mic Gain", 5062}, {"Side Tone", 5064},   {"RX EQ Omni VII", 5122},
                                 {"Noise", 5065},    {"Notch", 5069},       {"F6K CW Delay", 5151}};

class ActionTables : public MainWindowTest {};

TEST_F(ActionTables, TheListsOfferEveryActionInTableOrderWithItsId) {
    Open();
    ASSERT_NE(g_transops, nullptr);
    // The sizes are asserted before the loops that index both tables with fixed bounds; a shorter
    // table would otherwise be read past its end.
    ASSERT_EQ(kButtonActionRows, 107);
    for (int i = 0; i < 107; ++i) {
        EXPECT_STREQ(g_button_actions[i].name, kButtonRows[i].name) << "row " << i;
        EXPECT_EQ(g_button_actions[i].id, kButtonRows[i].id) << "row " << i;
    }
    ASSERT_EQ(g_knob_action_count, 24);
    for (int i = 0; i < 24; ++i) {
        EXPECT_STREQ(g_knob_actions[i].name, kKnobRows[i].name) << "knob row " << i;
        EXPECT_EQ(g_knob_actions[i].id, kKnobRows[i].id) << "knob row " << i;
    }
    // What the operator sees: a keypad list after its two digit entries, one item per offered row.
    auto* list = g_transops->FieldAs<CComboBox>("Numeric Key 2", 1403);
    ASSERT_NE(list, nullptr);
    // The lists may offer fewer rows than the full table has. The lower bound keeps the loop below
    // from passing on a nearly empty list.
    ASSERT_GE(g_button_action_count, 90);
    // Items 0 and 1 are the key's own "2" and "UP 2", so table row i is item 2 + i: "Tuning
    // Selections", row 0, is item 2. A row inserted or moved in the table shifts the items after
    // it.
    ASSERT_EQ(list->GetCount(), 2 + g_button_action_count);
    for (int i = 0; i < g_button_action_count; ++i) {
        std::string text;
        list->GetLBText(2 + i, text);
        EXPECT_EQ(text, kButtonRows[i].name) << "item " << 2 + i;
        EXPECT_EQ(static_cast<int>(list->GetItemData(2 + i)), kButtonRows[i].id) << text;
    }
}

}  // namespace
