// VFO tuning from the face: the VFO and FAST buttons, the knob, direct entry through the keypad and the
// digit cells, the step controls, the scales and the mouse-wheel table.
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/input_sim.h"
#include "shared/band_stack.h"
#include "support/panel_fixture.h"
#include "widgets/numeric_edit.h"
#include "widgets/widget_messages.h"

namespace {

using namespace paneltest;

class Tuning : public testsupport::AppTest {
  protected:
    // The operator moves the mouse onto control c: the panel learns which control the wheel turns.
    static void Hover(CWnd* c) {
        CRect r;
        c->GetClientRect(&r);
        platform::SimulateMouse(c, WM_MOUSEMOVE, r.CenterPoint());
    }
};

TEST_F(Tuning, FastButtonsRoundToTheFastGrid) {
    struct Case {
        double step;
        int mult;
        int id;
        double from, expect;
    };
    const Case cases[] = {
        {10, 100, 2416, 14.20037, 14.201},  // 1 kHz grid
        {10, 100, 2410, 14.20037, 14.199}, {100, 10, 2416, 7.0, 7.001},
        {10, 0, 2416, 7.0, 7.00001},     // a multiplier of 0 from the settings counts as 1
        {0.5, 100, 2416, 7.0, 7.00005},  // below a whole hertz the grid is 1 Hz
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_step = c.step;
        g_fastmult = c.mult;
        p->m_vfoa = c.from;
        // FAST up is the right click of the FAST button.
        Click(p, 2410, c.id == 2416);
        EXPECT_NEAR(p->m_vfoa, c.expect, 1e-9);
        EXPECT_EQ(g_skipreadback, 1);
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    }
}

TEST_F(Tuning, VfoButtonsStepAndRespectTheLocks) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_step = 1000;
    p->m_vfoa = 7.1;
    Click(p, 2406);
    EXPECT_NEAR(p->m_vfoa, 7.099, 1e-9);
    EXPECT_EQ(CWnd::GetFocus(), p->GetParent()) << "typed keys go to the main window again";
    Click(p, 2406, true);
    Click(p, 2406, true);
    EXPECT_NEAR(p->m_vfoa, 7.101, 1e-9);
    EXPECT_EQ(Readout(p->m_DigitsA), "  7.101.000");
    EXPECT_NEAR(p->m_Scale.GetFrequency(), 7.101, 1e-9) << "the tuning scale follows the buttons";
    // Locked: the buttons do nothing, the knob's repeat buttons still tune.
    p->OnLock();
    EXPECT_EQ(g_freqlock, 1);
    p->OnPanelCommand(2412);
    EXPECT_NEAR(p->m_vfoa, 7.101, 1e-9);
    p->SendMessage(WM_USER + 281, 1302, 0);
    EXPECT_NEAR(p->m_vfoa, 7.102, 1e-9);
    p->SendMessage(WM_USER + 281, 1303, 0);
    EXPECT_NEAR(p->m_vfoa, 7.092, 1e-9);
    // VFO B: its own step, refused while its lock is set, and the dual change goes out.
    g_stepb = 100;
    p->m_vfob = 7.0;
    live.sent().clear();
    p->OnPanelCommand(2413);
    EXPECT_NEAR(p->m_vfob, 7.0001, 1e-9);
    EXPECT_TRUE(live.Sent(ID_SWL_CHANGE)) << "the panel change goes out too";
    EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
    g_oppvf = 0;
    p->OnPanelCommand(2413);
    EXPECT_NEAR(p->m_vfob, 7.0001, 1e-9);
}

// The knob's repeat buttons: up ten steps, up one, down ten, down one.
TEST_F(Tuning, KnobRepeatButtonsTuneTenStepsOrOne) {
    const struct {
        int code, steps;
    } rows[] = {{1301, 10}, {1302, 1}, {1303, -10}, {1304, -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        ASSERT_GT(g_step, 0);
        const double before = p->m_vfoa;
        p->SendMessage(WM_USER + 281, r.code, 0);
        EXPECT_NEAR(p->m_vfoa - before, r.steps * g_step / 1e6, 1e-9);
    }
}

TEST_F(Tuning, KnobStepsTuneVfoA) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_step = 10;
    p->m_vfoa = 14.2;
    p->SendMessage(WM_ENCODERSTEP, IDC_KNOB, 3);
    p->SendMessage(WM_ENCODERSTEP, IDC_KNOB, 3);
    p->SendMessage(WM_ENCODERSTEP, IDC_KNOB, 4);
    EXPECT_NEAR(p->m_vfoa, 14.20001, 1e-9);
    EXPECT_EQ(Readout(p->m_DigitsA), "14.200.010");
}

// Keys typed on the keypad, ending with "MHZ", "KHZ" or "C".
struct EntryCase {
    const char* what;
    std::vector<int> keys;
    int manual;
    int pccw;
    double expect;  // MHz; 0 = refused or cancelled, VFO A unchanged
};

int KeyId(char c) {
    if (c == '.') return 5178;
    if (c == 'M') return 5177;
    if (c == 'K') return 5190;
    if (c == 'C') return 5189;
    return 5179 + (c - '0');
}

std::vector<int> Keys(const char* typed) {
    std::vector<int> ids;
    for (const char* c = typed; *c; ++c) ids.push_back(KeyId(*c));
    return ids;
}

TEST_F(Tuning, DirectEntryForms) {
    const EntryCase cases[] = {
        {"Hz without a point", Keys("14200M"), 1, 0, 0.0142},
        {"MHz with a point", Keys("14.2M"), 1, 0, 14.2},
        {"the nine key", Keys("7.19M"), 1, 0, 7.19},
        {"kHz", Keys("14200K"), 1, 0, 14.2},
        {"kHz with a point", Keys("7.05K"), 1, 0, 0.00705},
        {"PCCW digits are MHz", Keys("7M"), 1, 1, 7.0},
        {"Esc", Keys("14C"), 1, 0, 0},
        {"zero refused", Keys("0M"), 1, 0, 0},
        {"point alone refused", Keys(".M"), 1, 0, 0},
        {"out of range refused", Keys("45.M"), 1, 0, 0},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        LivePanel live("pccw");  // the face with the keypad
        CSwlPanel* p = live.panel;
        g_manualmode = c.manual;
        g_pccw = c.pccw;
        p->m_vfoa = 3.5;
        for (int id : c.keys) Click(p, id);
        EXPECT_EQ(g_keyentrya, 0);
        if (c.expect == 0) {
            EXPECT_DOUBLE_EQ(p->m_vfoa, 3.5);
            EXPECT_EQ(Readout(p->m_DigitsA), "  3.500.000");
        } else {
            EXPECT_NEAR(p->m_vfoa, c.expect, 1e-9);
            EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
        }
    }
}

TEST_F(Tuning, DirectEntryShowsTheDigitsAndHandsTheFrequencyToTheMainWindow) {
    LivePanel live("pccw");
    CSwlPanel* p = live.panel;
    g_pccw = 0;
    g_manualmode = 0;
    p->m_vfoa = 3.5;
    g_lastbutton = 99;
    for (int id : Keys("7.")) Click(p, id);
    EXPECT_EQ(Readout(p->m_DigitsA), "  7.000.000") << "the point makes the digits so far megahertz";
    for (int id : Keys("05")) Click(p, id);
    EXPECT_EQ(g_keyentrya, 1);
    EXPECT_EQ(Readout(p->m_DigitsA), "  7.050.000");
    // The state being left was stored at the first key.
    EXPECT_DOUBLE_EQ(g_bandstack[1].vfoa, 3.5);
    Click(p, 5177);
    // Without manual mode the main window tunes the radio.
    EXPECT_NEAR(g_enteredfreq, 7.05, 1e-9);
    EXPECT_TRUE(live.Sent(ID_ENTERED_FREQ));
    EXPECT_DOUBLE_EQ(p->m_vfoa, 3.5);
}

TEST_F(Tuning, DirectEntryIntoVfoBThroughItsDigitCells) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_vfob = 3.5;
    CNumericEdit& cell = p->m_DigitsB[3];
    for (UINT vk : {UINT('7'), UINT(VK_OEM_PERIOD), UINT('1'), UINT(VK_RETURN)})
        platform::SimulateKey(&cell, vk);
    EXPECT_NEAR(p->m_vfob, 7.1, 1e-9);
    EXPECT_EQ(Readout(p->m_DigitsB), "  7.100.000");
    EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
    // A zero is no frequency.
    for (UINT vk : {UINT('0'), UINT(VK_RETURN)}) platform::SimulateKey(&cell, vk);
    EXPECT_NEAR(p->m_vfob, 7.1, 1e-9);
    // The entry is over: A = B shows VFO A's frequency in the VFO B readout.
    p->m_vfoa = 14.2;
    Click(p, IDC_A_EQUALS_B);
    EXPECT_EQ(Readout(p->m_DigitsB), "14.200.000");
}

TEST_F(Tuning, StepPresetsUpDownAndWrap) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_step1 = 1, g_step2 = 10, g_step3 = 100, g_step4 = 1000, g_step5 = 5000, g_step6 = 10000;
    p->m_vfoa = 14.20037;
    Click(p, 703);
    EXPECT_DOUBLE_EQ(g_step, 100);
    EXPECT_NEAR(p->m_vfoa, 14.2004, 1e-9);  // rounded to the step
    EXPECT_EQ(p->Button(703)->GetBiState(), 1);
    EXPECT_EQ(p->Label(IDC_STEP_LABEL)->GetWindowTextString(), "100 Hz");
    Click(p, 701);
    EXPECT_DOUBLE_EQ(g_step, 1);
    EXPECT_EQ(p->Label(IDC_STEP_LABEL)->GetWindowTextString(), "  1 Hz");
    struct Case {
        double from;
        int cmd;
        double expect;
    };
    const Case cases[] = {{1, 5010, 10000}, {10000, 233, 1},  {100, 233, 1000},  {100, 5010, 10},
                          {250, 5010, 100}, {250, 233, 1000}, {0.5, 5010, 10000}};
    for (const Case& c : cases) {
        g_step = c.from;
        p->OnPanelCommand(c.cmd);
        EXPECT_DOUBLE_EQ(g_step, c.expect) << c.from << " " << c.cmd;
    }
}

TEST_F(Tuning, BotGoesToTheBandsLowEdge) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_current_band = 13;
    p->m_vfoa = 14.3;
    p->OnPanelCommand(2479);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 14.15);
    g_current_band = 32;
    p->m_vfoa = 8.0;
    p->OnPanelCommand(2479);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 8.0);
}

TEST_F(Tuning, MouseWheelTable) {
    struct Case {
        int id;
        int start;
        int notches;
        int slicemode;
        int expect;
    };
    const Case cases[] = {
        {725, 250, 1, 0, 255},                           // power: 6 per notch, above 243 becomes 255
        {725, 12, -1, 0, 0},                             // below 8 becomes 0
        {725, 100, 2, 0, 112},  {2359, 120, 1, 0, 127},  // RF gain: 3 per notch, above 122 becomes 127
        {2359, 5, -1, 0, 0},                             // below 4 becomes 0
        {2360, 62, 3, 0, 63},                            // volume: 1 per notch up to 63
        {2360, 1, -3, 0, 0},    {2387, 17, 5, 0, 18},    // squelch up to 18
        {726, 14, 3, 0, 15},                             // keyer speed up to 15
        {1520, 8, 3, 0, 9},                              // NR up to 9
        {1520, 90, 30, 3, 100},                          // a network radio up to 100
        {1520, 7, -3, 3, 0},                             // and below 5 becomes 0 there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LivePanel live(c.slicemode ? "flex6000" : "tentec");
        CSwlPanel* p = live.panel;
        CSlider* s = p->Slider(c.id);
        ASSERT_NE(s, nullptr);
        s->SetRange(0, 255);
        s->SetPos(c.start);
        Hover(s);
        p->MouseWheelOnControl(c.notches);
        EXPECT_EQ(s->GetPos(), c.expect);
    }
}

TEST_F(Tuning, MouseWheelOverTheRitScaleSwitchesRitOnAndSteps) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_step = 10;
    Hover(&p->m_RitXitDrag);
    const int before = g_knobfn;
    p->MouseWheelOnControl(3);
    EXPECT_EQ(p->m_rit, 30);
    EXPECT_EQ(g_knobfn, before);  // given back
    advance(1);
    EXPECT_EQ(p->m_riton, 1);  // the posted RIT command arrived
    p->MouseWheelOnControl(2);
    EXPECT_EQ(p->m_rit, 50);
    EXPECT_EQ(p->Label(167)->GetWindowTextString(), "+50") << "the RIT label follows each wheel step";
    // With the 1 kHz step button a notch moves RIT by a tenth of the step, each way.
    Click(p, 704);
    p->MouseWheelOnControl(1);
    EXPECT_EQ(p->m_rit, 150) << "one notch up";
    p->MouseWheelOnControl(-1);
    EXPECT_EQ(p->m_rit, 50) << "one notch down";
}

TEST_F(Tuning, DraggedAndPickedOffsetsStayInsideTheirLimits) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_RitXitDrag.SetRange(-20000, 20000);
    p->m_RitXitDrag.SetValue(12000);
    p->SendMessage(WM_DRAGMOVE, IDC_RITXIT_DRAG, 0);
    EXPECT_EQ(p->m_rit, 9999);
    EXPECT_EQ(p->m_riton, 1);
    g_pbtlimit = 1100;
    p->m_PbtDrag.SetRange(-5000, 5000);
    p->m_PbtDrag.SetValue(-3000);
    p->SendMessage(WM_DRAGMOVE, IDC_PBT_DRAG, 0);
    EXPECT_EQ(p->m_pbt, -1100);
    EXPECT_EQ(p->m_pbton, 1);
}

// A frequency dragged on the tuning scale is VFO A's, on the digits and in the change that goes out.
TEST_F(Tuning, ADraggedScaleTunesVfoA) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_step = 1000;
    p->m_vfoa = 7.1;
    live.sent().clear();
    p->m_Scale.SetFrequency(7.05);
    p->SendMessage(WM_DRAGMOVE, IDC_SCALE, 0);
    EXPECT_NEAR(p->m_vfoa, 7.05, 1e-9);
    EXPECT_EQ(Readout(p->m_DigitsA), "  7.050.000");
    EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
}

// Dragging the passband bar far past either end stops at the radio's limit, on the bar and in the offset
// the radio gets: 2000 Hz for the radios before the TS-570D (the Ten-Tec radios), 1100 Hz from it on.
TEST_F(Tuning, PbtDragStopsAtTheRadiosLimit) {
    struct Case {
        const char* family;
        int limit;
    };
    for (const Case& c : {Case{"tentec", 2000}, Case{"k3", 1100}, Case{"ts590", 1100}}) {
        SCOPED_TRACE(c.family);
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        CDragit* bar = &p->m_PbtDrag;
        CRect client;
        bar->GetClientRect(&client);
        const CRect inBar = bar->BarRect();
        const int y = inBar.bottom + (client.bottom - inBar.bottom) / 2;  // on the tick scale under the bar
        ASSERT_FALSE(inBar.PtInRect(CPoint(client.Width() / 2, y)));
        const int left = 1, right = client.Width() - 2;
        for (int sign : {1, -1}) {
            // Outside the bar a drag moves the value by the step per pixel, leftwards upwards: six sweeps
            // across the tick scale go well past either limit.
            for (int sweep = 0; sweep < 6; ++sweep) {
                const CPoint from(sign > 0 ? right : left, y), to(sign > 0 ? left : right, y);
                platform::SimulateMouse(bar, WM_LBUTTONDOWN, from);
                platform::SimulateMouse(bar, WM_MOUSEMOVE, to, MK_LBUTTON);
                platform::SimulateMouse(bar, WM_LBUTTONUP, to);
            }
            advance(1);
            EXPECT_EQ(bar->GetValue(), sign * c.limit) << sign;
            EXPECT_EQ(p->m_pbt, sign * c.limit) << sign;
        }
    }
}

TEST_F(Tuning, NotchDragLimitsByRadio) {
    struct Case {
        const char* family;
        double value;
        int expect;
    };
    const Case cases[] = {{"ft991", -5000, -1490},
                          {"ft991", 5000, 1500},
                          {"omni7", -5000, -4000},
                          {"rx340only", 7000, 6000},
                          {"ftdx101", -5000, -1990}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        g_notchmode = 1;
        p->m_PbtDrag.SetRange(-10000, 10000);
        p->m_PbtDrag.SetValue(c.value);
        p->SendMessage(WM_DRAGMOVE, IDC_PBT_DRAG, 0);
        EXPECT_EQ(g_notchfreq, c.expect);
    }
}

}  // namespace

namespace {

// VFO B above 100 MHz needs a third digit before the point: the readout shifts one cell, as VFO A's does,
// and nothing of the frequency is lost, on each side of 100 MHz and through each way VFO B is changed.
TEST_F(Tuning, VfoBReadoutKeepsEveryDigitAcrossOneHundredMegahertz) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    using Row = std::vector<std::string>;
    auto cells = [p] {
        Row out;
        for (auto& b : p->m_DigitsB) out.push_back(b.GetWindowTextString());
        return out;
    };
    // Shown from outside.
    p->UpdatePanel(0, 0, 0, 0, 144.25, 0);
    EXPECT_EQ(cells(), (Row{"1", "4", "4.", "2", "5", "0.", "0", "0"}));
    p->UpdatePanel(0, 0, 0, 0, 99.99999, 0);
    EXPECT_EQ(cells(), (Row{"9", "9.", "9", "9", "9.", "9", "9", "0"}));
    p->UpdatePanel(0, 0, 0, 0, 100.0, 0);
    EXPECT_EQ(cells(), (Row{"1", "0", "0.", "0", "0", "0.", "0", "0"}));
    // VFO B's buttons on 2 m.
    g_stepb = 10;
    g_fastmult = 1;
    p->m_vfob = 144.24999;
    Click(p, 2407, true);
    EXPECT_NEAR(p->m_vfob, 144.25, 1e-9);
    EXPECT_EQ(cells(), (Row{"1", "4", "4.", "2", "5", "0.", "0", "0"}));
    Click(p, 2407);
    EXPECT_EQ(cells(), (Row{"1", "4", "4.", "2", "4", "9.", "9", "9"}));
    // Typed into the VFO B cells.
    for (UINT vk :
         {UINT('1'), UINT('4'), UINT('4'), UINT(VK_OEM_PERIOD), UINT('2'), UINT('5'), UINT(VK_RETURN)})
        platform::SimulateKey(&p->m_DigitsB[2], vk);
    EXPECT_NEAR(p->m_vfob, 144.25, 1e-9);
    EXPECT_EQ(cells(), (Row{"1", "4", "4.", "2", "5", "0.", "0", "0"}));
    EXPECT_EQ(Readout(p->m_DigitsB), "144.250.00");
}

}  // namespace
