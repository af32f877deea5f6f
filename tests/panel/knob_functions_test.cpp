// The knob's auxiliary functions (PBT, notch, RIT, XIT) with their limits, and the lock.
#include "core/settings/settings_values.h"
#include "support/panel_fixture.h"
#include "widgets/widget_messages.h"

namespace {

using namespace paneltest;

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
    const Case cases[] = {
        {"PBT up to its limit", 2, 10, 0, 1, 0, true, 95, 100},
        {"PBT stays at its limit", 2, 10, 0, 1, 0, true, 100, 100},
        {"PBT down", 2, 10, 0, 1, 0, false, -95, -100},
        {"RIT large step", 3, 1000, 0, 1, 0, true, 0, 100},
        {"RIT multiplied steps", 3, 1000, 1, -3, 0, true, 0, -300},
        {"RIT multiplied down", 3, 1000, 1, -3, 0, false, 0, -300},
        {"RIT small step", 3, 10, 0, 2, 0, true, 0, 20},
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
        if (c.fn == 2)
            p->m_pbt = c.start;
        else
            p->m_rit = c.start;
        if (c.up)
            p->KnobFunctionUp();
        else
            p->KnobFunctionDown();
        EXPECT_EQ(c.fn == 2 ? p->m_pbt : p->m_rit, c.expect);
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    }
}

TEST_F(KnobFunctions, NotchStepsOnlyWhileTheScaleShowsIt) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_knobfn = 16;
    g_notchsetting = 1995;
    p->KnobFunctionUp();
    EXPECT_EQ(g_notchsetting, 1995);  // the scale shows PBT
    g_notchmode = 1;
    p->KnobFunctionUp();
    EXPECT_EQ(g_notchsetting, 2000);
    p->KnobFunctionUp();
    EXPECT_EQ(g_notchsetting, 2000);
}

TEST_F(KnobFunctions, WithTheKnobTimerNoNoticeIsSent) {
    LivePanel live("tentec");
    g_knobfn = 3;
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
    EXPECT_TRUE(live.Sent(5154));
    EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
    Click(p, IDC_LOCK);
    EXPECT_EQ(g_freqlock, 0);
    EXPECT_EQ(p->m_Knob.IsActive(), 1);
}

TEST_F(KnobFunctions, SquelchButtonSendsNothing) {
    LivePanel live("tentec");
    live.panel->OnPanelCommand(IDC_SQL);
    EXPECT_EQ(live.panel->m_sqlon, 1);
    EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
}

}  // namespace
