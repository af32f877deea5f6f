// The knob's auxiliary functions (PBT, notch, RIT, XIT) with their limits, and the lock.
#include <functional>

#include "core/settings/settings_values.h"
#include "support/panel_fixture.h"
#include "widgets/widget_messages.h"

namespace {

using namespace paneltest;

// Drives the knob by setting the global knob state and calling KnobFunctionUp or KnobFunctionDown,
// then reads back the offset, the scale and the messages sent to the main window. g_knobfn selects
// what turns: 2 is PBT, 3 RIT, 4 XIT and 16 the notch. RIT and XIT share the one offset m_rit. The
// other tests press the lock, swap, RIT, XIT, squelch and PBT buttons. Each builds its own live
// panel, and the globals are set after that.
class KnobFunctions : public testsupport::AppTest {};

TEST_F(KnobFunctions, StepsAndLimits) {
    struct Case {
        const char* what;
        int fn;
        double step;
        int multi, steps, timer;
        bool up;
        int start;
        int expect;
    };
    // A large RIT step moves the offset by a tenth of g_step, so 1000 gives 100. With the
    // multiplier on, the signed step count applies: 100 * -3 = -300, the same for up and down,
    // because the sign comes from g_knobsteps. A small step is multiplied without it: 10 * 2 = 20.
    const Case cases[] = {
        {"PBT up to its limit", 2, 10, 0, 1, 0, true, 95, 100},
        {"PBT stays at its limit", 2, 10, 0, 1, 0, true, 100, 100},
        {"PBT down", 2, 10, 0, 1, 0, false, -95, -100},
        {"RIT large step", 3, 1000, 0, 1, 0, true, 0, 100},
        {"RIT multiplied steps", 3, 1000, 1, -3, 0, true, 0, -300},
        {"RIT multiplied down", 3, 1000, 1, -3, 0, false, 0, -300},
        {"RIT small step", 3, 10, 0, 2, 0, true, 0, 20},
        {"RIT up clamps", 3, 1000, 0, 1, 0, true, 9990, 9999},
        {"RIT down clamps", 3, 1000, 0, -1, 0, false, -9990, -9999},
        {"XIT down clamps", 4, 100, 0, -1, 0, false, -9990, -9999},
        {"XIT up clamps", 4, 100, 0, 1, 0, true, 9990, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_pbtlimit = 100;
        g_knobfn = c.fn;
        g_step = c.step;
        g_knobmulti = c.multi;
        g_knobsteps = c.steps;
        g_knobtimer = c.timer;
        // The start value must go into the variable that the chosen function changes; XIT starts
        // from m_rit just as RIT does.
        if (c.fn == 2)
            p->m_pbt = c.start;
        else
            p->m_rit = c.start;
        if (c.up)
            p->KnobFunctionUp();
        else
            p->KnobFunctionDown();
        EXPECT_EQ(c.fn == 2 ? p->m_pbt : p->m_rit, c.expect);
        if (c.fn != 2) {
            EXPECT_EQ(p->m_RitXitDrag.GetValue(), c.expect) << "the RIT/XIT scale shows the offset";
        }
        // The notice is expected in every row, even where PBT already stands at its limit and the
        // value does not move.
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    }
}

TEST_F(KnobFunctions, NotchStepsOnlyWhileTheScaleShowsIt) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_knobfn = 16;
    // 5 below the limit of 2000 that applies here, so one step reaches it and the next must leave
    // it there.
    g_notchfreq = 1995;
    p->KnobFunctionUp();
    EXPECT_EQ(g_notchfreq, 1995);  // the scale shows PBT
    g_notchmode = 1;
    p->KnobFunctionUp();
    EXPECT_EQ(g_notchfreq, 2000);
    EXPECT_EQ(p->m_PbtDrag.GetValue(), 2000) << "the scale shows the notch offset";
    p->KnobFunctionUp();
    EXPECT_EQ(g_notchfreq, 2000);
}

TEST_F(KnobFunctions, WithTheKnobTimerNoNoticeIsSent) {
    LivePanel live("tentec");
    g_knobfn = 3;
    // With the timer flag set the offset still changes at once; only the notice to the main window
    // is left out.
    g_knobtimer = 1;
    g_step = 10;
    g_knobsteps = 1;
    live.panel->KnobFunctionUp();
    EXPECT_EQ(live.panel->m_rit, 10);
    EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
}

TEST_F(KnobFunctions, LockStopsTheKnobAndTellsAFlexRadio) {
    LivePanel live("flex6000");
    CSwlPanel* p = live.panel;
    Click(p, IDC_LOCK);
    EXPECT_EQ(g_freqlock, 1);
    EXPECT_EQ(g_flexlock, 1);
    EXPECT_EQ(p->m_Knob.IsActive(), 0);
    EXPECT_EQ(p->Button(IDC_LOCK)->GetBiState(), 1);
    // On this radio the lock is reported by its own command in place of the general change notice.
    EXPECT_TRUE(live.Sent(5154));
    EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
    Click(p, IDC_LOCK);
    EXPECT_EQ(g_freqlock, 0);
    EXPECT_EQ(p->m_Knob.IsActive(), 1);
}

// Each VFO keeps its own lock through A / B: VFO A locked and VFO B free, a swap frees the knob (now on
// the free VFO) and a second swap locks it again.
TEST_F(KnobFunctions, SwapCarriesEachVfosLockWithIt) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    ASSERT_EQ(p->m_Knob.IsActive(), 1);
    // Only VFO A is locked. The knob and the lock lamp must both follow the VFO that each swap
    // brings in.
    Click(p, IDC_LOCK);
    ASSERT_EQ(p->m_Knob.IsActive(), 0);
    Click(p, IDC_SWAP);
    EXPECT_EQ(p->m_Knob.IsActive(), 1) << "VFO B was free";
    EXPECT_EQ(p->Button(IDC_LOCK)->GetBiState(), 0);
    Click(p, IDC_SWAP);
    EXPECT_EQ(p->m_Knob.IsActive(), 0) << "VFO A was locked";
    EXPECT_EQ(p->Button(IDC_LOCK)->GetBiState(), 1);
}

TEST_F(KnobFunctions, RitAndXitButtonsTellTheMainWindow) {
    for (int id : {IDC_RIT, IDC_XIT}) {
        SCOPED_TRACE(id);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        // The command is sent straight to the panel, without a click on the control.
        p->OnPanelCommand(id);
        EXPECT_EQ(id == IDC_RIT ? p->m_riton : p->m_xiton, 1);
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    }
}

TEST_F(KnobFunctions, SquelchButtonSendsNothing) {
    LivePanel live("tentec");
    live.panel->OnPanelCommand(IDC_SQL);
    EXPECT_EQ(live.panel->m_sqlon, 1);
    EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
}

}  // namespace

namespace {

// Both sides of the RIT step threshold (above 99 Hz), the small-step divider, XIT with the knob timer, and
// the absolute knob for the PBT and the notch (x62 with the Omni VII, x31 otherwise, and their limits).
TEST_F(KnobFunctions, ThresholdsAndTheAbsoluteKnob) {
    struct Case {
        const char* what;
        int fn;
        double step;
        int steps, timer, div, abs, abspos, omni7;
        bool up;
        int start, expect;
    };
    // In the absolute rows the notch counts from position 64: (70 - 64) * 62 = 372 with the Omni
    // VII and 6 * 31 = 186 without. The PBT rows fit 2 * position - 128, so 96 gives 64 and 0
    // gives -128. Below the RIT threshold the steps multiply and the divider divides: 99 * 3 = 297
    // and 50 / 2 = 25. At 100 the result is 100 / 10 = 10, whatever the step count. XIT uses the
    // count only with the timer: 300 against 100.
    const Case cases[] = {
        {"RIT 100 Hz is a large step", 3, 100, 3, 0, 1, 0, 0, 0, true, 0, 10},
        {"RIT 99 Hz is a small step", 3, 99, 3, 0, 1, 0, 0, 0, true, 0, 297},
        {"RIT small step divided", 3, 50, 1, 0, 2, 0, 0, 0, true, 0, 25},
        {"XIT up with the knob timer", 4, 100, 3, 1, 1, 0, 0, 0, true, 0, 300},
        {"XIT up without it", 4, 100, 3, 0, 1, 0, 0, 0, true, 0, 100},
        {"PBT absolute above centre", 2, 10, 1, 0, 1, 1, 96, 0, true, 0, 64},
        {"PBT absolute at zero", 2, 10, 1, 0, 1, 1, 0, 0, true, 0, -128},
        {"PBT absolute ignored going down", 2, 10, 1, 0, 1, 1, 96, 0, false, 0, -10},
        {"notch absolute, Omni VII", 16, 10, 1, 0, 1, 1, 70, 1, true, 0, 372},
        {"notch absolute, others", 16, 10, 1, 0, 1, 1, 70, 0, true, 0, 186},
        {"notch up to the Omni VII limit", 16, 10, 1, 0, 1, 0, 0, 1, true, 3995, 4000},
        {"notch down to the Omni VII limit", 16, 10, 1, 0, 1, 0, 0, 1, false, -3995, -4000},
        {"notch past 2000 on the Omni VII", 16, 10, 1, 0, 1, 0, 0, 1, true, 1995, 2005},
        {"notch down to the others' limit", 16, 10, 1, 0, 1, 0, 0, 0, false, -1995, -2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_pbtlimit = 128;
        g_knobfn = c.fn;
        g_step = c.step;
        g_knobmulti = 0;
        g_knobsteps = c.steps;
        g_knobtimer = c.timer;
        g_knobdiv = c.div;
        g_knobabs = c.abs;
        g_knobabspos = c.abspos;
        // Set on the ordinary tentec face, so the notch factor and limit follow this flag at the
        // moment the knob turns.
        g_omni7 = c.omni7;
        // The notch rows need the scale to show the notch, or the knob would leave g_notchfreq
        // alone.
        g_notchmode = c.fn == 16 ? 1 : 0;
        // Points at the variable that the function under test changes, so that one assignment and
        // one expectation serve all rows.
        int* value = c.fn == 2 ? &p->m_pbt : c.fn == 16 ? &g_notchfreq : &p->m_rit;
        *value = c.start;
        if (c.up)
            p->KnobFunctionUp();
        else
            p->KnobFunctionDown();
        EXPECT_EQ(*value, c.expect);
        // A divider above 1 is used up by the step: the row that starts with 2 must leave 1
        // behind.
        if (c.div > 1) {
            EXPECT_EQ(g_knobdiv, 1);
        }
    }
}

// The PBT button of each radio with a notch on the PBT scale cycles through the notch; others toggle.
TEST_F(KnobFunctions, PbtButtonShowsTheNotchOnTheRadiosThatShareTheScale) {
    struct Case {
        const char* family;
        // Run after the panel is built, so the button has to read the radio's flags when it is
        // pressed.
        std::function<void()> radio;
        bool shares;
    };
    const Case cases[] = {
        {"rx340only", [] { rx331dir = 1; }, true},
        {"omni7", [] { g_omni7 = 1; }, true},
        {"ft991", [] { g_yaesu = 20; }, true},
        {"xk2000", [] { g_xk2000 = 1; }, true},
        {"kachina", [] { g_kachina = 1, g_kachinaready = 1; }, true},
        {"tentec", [] {}, false},
        {"ts590", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        c.radio();
        p->m_pbton = 1;
        // The notch itself is on in every row, so whether the first press shows it depends on the
        // radio alone.
        p->m_notch = 1;
        g_notchmode = 0;
        p->OnPanelCommand(169);
        EXPECT_EQ(p->m_pbton, 0);
        // On a sharing radio the first press replaces PBT with the notch; on the others it simply
        // switches PBT off.
        EXPECT_EQ(g_notchmode, c.shares ? 1 : 0);
        p->OnPanelCommand(169);
        EXPECT_EQ(p->m_pbton, 1) << "the second press shows PBT again";
        EXPECT_EQ(g_notchmode, 0);
    }
}

}  // namespace
