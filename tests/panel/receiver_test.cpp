// The per-family state machines of the receiver buttons, their captions, the cut tables, the slider
// mappings and the meter menu, driven through the face.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/net_radios.h"
#include "radio/reply/radio_reply.h"
#include "support/panel_fixture.h"
#include "support/ui_script.h"

namespace {

using namespace paneltest;

// Drives a live receiver face the way an operator would and checks what comes out: panel members,
// button captions and lamps, program globals, and the notices collected by the panel's sent()
// list. A test builds a LivePanel for a radio family, which gives a starting set of globals, then
// overrides some of them, presses buttons by command id or sends slider positions, and reads the
// results. That order matters, because the handlers read globals such as g_k2 at the time of the
// press. Most tests are tables with a fresh panel per row, and RunCycle does the same for the
// preamp and attenuator lists.
class Receiver : public testsupport::AppTest {};

// The state expected after one press. In the lists below at most one of the two is nonzero, so a
// step is either an attenuator level, a preamp level or off. The preamp can be -1 on the Flex
// rows.
struct Step {
    int attn, preamp;
};

// Sends the same command once per entry of expect and compares the state after each press, so a
// list describes a walk starting from "off". A list that comes back to {0, 0} or to an earlier
// step also proves the wrap; a shorter one checks just the steps it names.
void RunCycle(const char* family, std::function<void()> extra, double vfoa, int id,
              std::vector<Step> expect) {
    SCOPED_TRACE(family);
    LivePanel live(family);
    CSwlPanel* p = live.panel;
    // An empty function (nullptr) means no override. The call comes after the face is built, so it
    // changes what the press handler reads and not what the face was built for, and it replaces
    // values the family has set.
    if (extra) extra();
    p->m_vfoa = vfoa;
    p->m_attn = 0;
    // The preamp state is a global in spite of its prefix, so it outlives a panel. Both halves are
    // zeroed here so that the first entry of expect is the step that follows "off", whatever the
    // previous run left behind.
    m_PreAmpState = 0;
    for (size_t i = 0; i < expect.size(); ++i) {
        p->OnPanelCommand(id);
        // Every press starts from the state the last one left, so one wrong step usually makes the
        // later ones fail too. The first reported press is the one to look at.
        EXPECT_EQ(p->m_attn, expect[i].attn) << "press " << i + 1;
        EXPECT_EQ(m_PreAmpState, expect[i].preamp) << "press " << i + 1;
    }
}

TEST_F(Receiver, PreampAttenuatorCyclesPerFamily) {
    // Example of reading a row: from {0, 0} the first press gives preamp 1, the second swaps it
    // for attenuator 1, and the third returns to off.
    RunCycle("k3", nullptr, 14.2, 126, {{0, 1}, {1, 0}, {0, 0}});
    // The second preamp step needs both the setting and a high enough frequency: at 28.5 preamp 2
    // comes before the attenuator, while the next row has the same setting at 14.2 and skips it.
    RunCycle("k3", [] { g_k3mainpre2 = 1; }, 28.5, 126, {{0, 1}, {0, 2}, {1, 0}, {0, 0}});
    RunCycle("k3", [] { g_k3mainpre2 = 1; }, 14.2, 126, {{0, 1}, {1, 0}});
    // With g_k3s set the attenuator has three levels and is entered at the strongest: 3, 2, 1,
    // then off. The K4 row below enters at 7 and counts down in the same way, but its list stops
    // at 6.
    RunCycle("k3", [] { g_k3s = 1; }, 14.2, 126, {{0, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}});
    RunCycle("k4", nullptr, 14.2, 126, {{0, 1}, {0, 2}, {7, 0}, {6, 0}});
    RunCycle("omni7", nullptr, 14.2, 126, {{1, 0}, {2, 0}, {3, 0}, {0, 0}});
    RunCycle("tentec", nullptr, 14.2, 126, {{1, 0}, {0, 0}});
    RunCycle("kachina", [] { g_kachinaready = 1; }, 14.2, 126, {{1, 0}, {0, 1}, {0, 0}});
    RunCycle("ts990", nullptr, 14.2, 126, {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 0}});
    // The value 3 adds a second preamp step between preamp 1 and off; the row above, with the
    // family's own value, goes from preamp 1 straight to off.
    RunCycle("ts990", [] { g_kenwood70 = 3; }, 14.2, 126, {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {0, 0}});
    RunCycle("ft991", nullptr, 14.2, 126, {{0, 1}, {0, 2}, {1, 0}, {0, 0}});
    RunCycle("ftdx101", nullptr, 14.2, 126, {{0, 1}, {0, 2}, {0, 3}, {3, 0}, {2, 0}});
    // This cycle has no off step once it has started: the fifth press goes from 4 back to 1 and
    // not to 0.
    RunCycle("anan", nullptr, 14.2, 126, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 1}});
    // Command 6126 walks the ft991 cycle backwards. Forwards it is preamp 1, preamp 2, attenuator,
    // off; here it is attenuator, preamp 2, preamp 1, off.
    RunCycle("ft991", nullptr, 14.2, 6126, {{1, 0}, {0, 2}, {0, 1}, {0, 0}});
    // On the Flex, 5067 steps downwards and 5152 upwards, and the model number decides which
    // levels exist: 6600 goes from -1 to 4, 3, 2, 1, whereas 6500 has nothing above 2 in its
    // upward walk and then goes to -1.
    RunCycle("flex6000", [] { g_f6kmodel = 6600; }, 14.2, 5067,
             {{0, -1}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}});
    RunCycle("flex6000", [] { g_f6kmodel = 6500; }, 14.2, 5152, {{0, 1}, {0, 2}, {0, -1}, {0, 0}});
}

TEST_F(Receiver, FlexPreampGoesStraightToTheMainWindow) {
    LivePanel live("flex6000");
    g_f6kmodel = 6600;
    live.panel->OnPanelCommand(5067);
    EXPECT_TRUE(live.Sent(ID_F6K_PREAMP));
    // The absence is checked as well because other buttons report through ID_SWL_CHANGE; this
    // press must use its own command in place of that notice, not in addition to it.
    EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
    EXPECT_EQ(live.panel->Button(5067)->GetWindowTextString(), "PreAm-8");
}

TEST_F(Receiver, PreampCaptions) {
    // The state to show, and what showing it must produce. preampAfter is separate from preamp
    // because the display routine may correct a state it can't show.
    struct Case {
        const char* family;
        int attn, preamp;
        const char* caption;
        int lit;
        int preampAfter;
    };
    // In the row {"anan", 0, 6} the preamp value 6 is out of range, so it is put back to 1 and
    // shown as a dark "Attn 0". The other rows leave the preamp state as it was. The k4 row shows
    // a level turned into a caption: 5 steps of 3 give "Attn15".
    const Case cases[] = {
        {"kachina", 0, 1, "PreAmp", 1, 1}, {"kachina", 1, 0, "Attn", 1, 0}, {"anan", 0, 6, "Attn 0", 0, 1},
        {"anan", 0, 3, "Attn -20", 1, 3},  {"omni7", 2, 0, "At-12", 1, 0},  {"ft991", 1, 0, "Attn12", 1, 0},
        {"ftdx101", 1, 0, "Attn6", 1, 0},  {"ts990", 2, 0, "Attn12", 1, 0}, {"k3", 0, 2, "PreAm2", 1, 2},
        {"k3", 0, 0, "Attn", 0, 0},        {"k4", 5, 0, "Attn15", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.caption);
        LivePanel live(c.family);
        live.panel->m_attn = c.attn;
        m_PreAmpState = c.preamp;
        // The display routine is called directly, without a press, so the caption is tested for
        // exactly the state set above and no cycle step gets in between.
        live.panel->ShowPreampAttn();
        CBiStateButton* b = live.panel->Button(126);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetWindowTextString(), c.caption);
        EXPECT_EQ(b->GetBiState(), c.lit);
        EXPECT_EQ(m_PreAmpState, c.preampAfter);
    }
}

TEST_F(Receiver, NoiseReductionLevels) {
    // The value of m_noise after each successive press. The level isn't set first, so a row relies
    // on a fresh panel starting at 0; {1, 2, 0} then means two levels before off, and {1, 0} a
    // plain toggle.
    struct Case {
        const char* family;
        std::vector<int> levels;
    };
    const Case cases[] = {{"ft991", {1, 0, 1}}, {"ts590", {1, 2, 0}}, {"tentec", {1, 0}}, {"k3", {1, 0}}};
    for (const Case& c : cases) {
        LivePanel live(c.family);
        for (int want : c.levels) {
            live.panel->OnPanelCommand(2364);
            EXPECT_EQ(live.panel->m_noise, want) << c.family;
        }
    }
    LivePanel k2("k2");
    k2.panel->OnPanelCommand(2364);
    // On the K2 the press is turned into a key code, 4 here and 3 for the notch button in the next
    // test.
    EXPECT_EQ(g_keycode, 4);
    EXPECT_EQ(g_tuning, 0);  // the notice turned -2 back to 0
}

TEST_F(Receiver, NotchOnTheK3InCwSkipsTheFirstState) {
    LivePanel live("k3");
    live.panel->m_mode = '3';
    live.panel->OnPanelCommand(2365);
    // From 0 the press lands on 2 and passes over 1, and the next one goes back to 0. So in this
    // mode the K3 button has two states, where the voice-mode cycle has three.
    EXPECT_EQ(live.panel->m_notch, 2);
    EXPECT_EQ(g_notchhold, 3);
    live.panel->OnPanelCommand(2365);
    EXPECT_EQ(live.panel->m_notch, 0);
    LivePanel k2("k2");
    live.sent().clear();
    k2.panel->OnPanelCommand(2365);
    EXPECT_EQ(g_keycode, 3);
}

// What the notch button shows at each press, by radio, with the mode chosen on the face first.
TEST_F(Receiver, NotchCaptionsAtEachPress) {
    // One walk of the notch button. In presses, the string is the caption expected after that
    // click and the number is the lamp, 1 for lit.
    struct Row {
        const char* family;
        int modeButton;  // 101 USB, 103 CW
        std::vector<std::pair<std::string, int>> presses;
    };
    const Row rows[] = {
        // The K3 in CW goes straight to its manual notch.
        {"k3", 103, {{"ManNT", 1}, {"Notch", 0}}},
        {"k3", 101, {{"Notch", 1}, {"ManNT", 1}, {"Notch", 0}}},
        {"ts590", 101, {{"B.C. 1", 1}, {"B.C. 2", 1}, {"B.C.", 0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.family) + " from mode button " + std::to_string(r.modeButton));
        LivePanel live(r.family);
        CSwlPanel* p = live.panel;
        // The mode is chosen through its button and not by writing m_mode, so the row also covers
        // the mode handler. It has to come first, because the notch steps depend on the mode.
        Click(p, r.modeButton);
        for (size_t i = 0; i < r.presses.size(); ++i) {
            Click(p, 2365);
            EXPECT_EQ(p->Button(2365)->GetWindowTextString(), r.presses[i].first) << "press " << i + 1;
            EXPECT_EQ(p->Button(2365)->GetBiState(), r.presses[i].second) << "press " << i + 1;
        }
    }
}

TEST_F(Receiver, NotchPressOutsideTheVoiceModesIsReportedAndTheK3TracesItsCwStep) {
    g_trace_level = 1;
    // Logging starts before either panel exists, so both presses end up in one file. The marker
    // lines written before each press are what later tells their traces apart.
    StartLogs();
    {
        // A Kenwood-group radio below the K3 family without the TS-590 line, in CW.
        LivePanel live("ts590");
        // These override the family's values after the build. The face stays that of a ts590, but
        // the press handler now sees code 60 with no g_kenwood70 value and takes a different
        // branch.
        g_kenwood70 = 0;
        g_k2 = 60;
        CSwlPanel* p = live.panel;
        p->m_mode = '3';
        WriteTrace("cw press");
        p->OnPanelCommand(2365);
        EXPECT_EQ(p->m_notch, 0);
        EXPECT_EQ(p->Button(2365)->GetBiState(), 0);
        // The whole list is compared, so the press must send exactly one notice even though the
        // notch stays at 0 and the button stays dark.
        EXPECT_EQ(live.sent(), std::vector<int>{ID_SWL_CHANGE});
    }
    {
        LivePanel live("k3");
        live.panel->m_mode = ':';
        // Starts from 1, where the earlier K3 test starts from 0. Together they show that both 0
        // and 1 lead to 2 in the CW modes.
        live.panel->m_notch = 1;
        WriteTrace("k3 cwr press");
        live.panel->OnPanelCommand(2365);
        EXPECT_EQ(live.panel->m_notch, 2);
    }
    // The log is closed before it is read back, so that what the two presses wrote is in the file.
    CloseTraceLog();
    const std::string log = dir.read("comms.txt");
    const size_t cw = log.find("cw press"), k3 = log.find("k3 cwr press");
    ASSERT_NE(cw, std::string::npos);
    ASSERT_NE(k3, std::string::npos);
    // Cuts the log at the second marker: first holds what the ts590 press wrote and second what
    // the K3 press wrote. Without the cut, a line from one press could satisfy the check meant for
    // the other.
    const std::string first = log.substr(cw, k3 - cw), second = log.substr(k3);
    EXPECT_NE(first.find("Swlpanel 167"), std::string::npos) << first;
    EXPECT_EQ(first.find("Swlpanel 267"), std::string::npos) << first;
    EXPECT_NE(second.find("Swlpanel 268"), std::string::npos) << second;
}

TEST_F(Receiver, OmniPbtAndNotchShareTheScale) {
    LivePanel live("omni7");
    CSwlPanel* p = live.panel;
    // PBT is switched on before the notch because the one pressed last takes the shared scale.
    // g_notchmode tells who has it, 1 for the notch and 0 for PBT, and the label follows with "N"
    // or "P". m_pbton is kept apart from that: PBT can be on while the notch owns the scale.
    p->OnPanelCommand(169);   // PBT on
    p->OnPanelCommand(2365);  // notch on, shown on the scale
    EXPECT_EQ(g_notchmode, 1);
    EXPECT_EQ(p->m_NotchLabel->GetWindowTextString(), "N");
    EXPECT_EQ(p->m_VolumeLabel->GetWindowTextString(), "VA");  // the volume caption stays
    p->m_notch = 1;
    // Three presses of PBT: back to PBT ("P"), then PBT off showing the notch ("N"), then PBT on again.
    live.sent().clear();
    // PBT is on already but the notch has the scale, so this press takes the scale back and leaves
    // m_pbton at 1. Only when PBT owns the scale does a press switch it off.
    p->OnPanelCommand(169);
    EXPECT_EQ(g_notchmode, 0);
    EXPECT_EQ(p->m_pbton, 1);
    EXPECT_EQ(p->m_NotchLabel->GetWindowTextString(), "P");
    p->OnPanelCommand(169);
    EXPECT_EQ(p->m_pbton, 0);
    EXPECT_EQ(g_notchmode, 1);
    EXPECT_EQ(p->m_NotchLabel->GetWindowTextString(), "N");
    p->OnPanelCommand(169);
    EXPECT_EQ(p->m_pbton, 1);
    EXPECT_EQ(p->m_NotchLabel->GetWindowTextString(), "P");
    EXPECT_EQ(p->m_VolumeLabel->GetWindowTextString(), "VA");
    // Counts the notices sent since the list was cleared. Three presses must give three, so the
    // press that merely takes the scale back is reported like the other two.
    int notices = 0;
    for (int id : live.sent()) notices += id == ID_SWL_CHANGE;
    EXPECT_EQ(notices, 3);
}

// The notch takes the shared scale with its own drag step: a drag on the tick scale moves the notch by
// "NOTCH_SCALE" per pixel, not by the PBT's.
TEST_F(Receiver, OmniNotchOnTheScaleDragsByTheNotchStep) {
    // The two steps differ on purpose: a drag of ten pixels gives 20 with the notch step and 80
    // with the PBT step, so the result shows which one was used. The file has to be written before
    // GetOper loads it, and both come before the face is built.
    dir.write("talvane.ini", "[OPERATING STATUS]\r\nPBT_SCALE=8\r\nNOTCH_SCALE=2\r\n");
    GetOper();
    LivePanel live("omni7");
    CSwlPanel* p = live.panel;
    Click(p, 169);   // PBT on
    Click(p, 2365);  // notch on, shown on the scale
    ASSERT_EQ(p->m_NotchLabel->GetWindowTextString(), "N");
    CDragit* bar = &p->m_PbtDrag;
    CRect client;
    bar->GetClientRect(&client);
    const CRect inBar = bar->BarRect();
    // Aims halfway between the bottom of the bar and the bottom of the control. The assertion
    // below confirms that the point really misses the bar, since otherwise the test would be
    // dragging something else.
    const int y = inBar.bottom + (client.bottom - inBar.bottom) / 2;  // on the tick scale under the bar
    const int x = client.Width() / 2;
    ASSERT_FALSE(inBar.PtInRect(CPoint(x, y)));
    const int start = bar->GetValue();
    platform::SimulateMouse(bar, WM_LBUTTONDOWN, CPoint(x, y));
    // The move carries MK_LBUTTON so that it counts as a drag with the button held. Going left
    // raises the value: 10 pixels times 2 is the 20 checked below, taken relative to the start so
    // the initial setting doesn't matter.
    platform::SimulateMouse(bar, WM_MOUSEMOVE, CPoint(x - 10, y), MK_LBUTTON);
    platform::SimulateMouse(bar, WM_LBUTTONUP, CPoint(x - 10, y));
    EXPECT_EQ(bar->GetValue(), start + 20) << "ten pixels leftwards at 2 per pixel";
}

TEST_F(Receiver, CutCaptionsFromTheTables) {
    // k2, kenwood and mode together pick the table, high picks the label, and index is the
    // position in that table.
    struct Case {
        const char* family;
        int k2, kenwood;
        char mode;
        bool high;
        int index;
        const char* shown;  // nullptr: unchanged
    };
    // The same index gives different values by table: index 3 is 2000 for code 90 but 1600 for
    // code 70 with kenwood 1. Index 21 is the last entry of the longer low-cut table, and 12 is
    // the first one past a table of twelve. In the row with mode '3' the low-cut label is left
    // alone.
    const Case cases[] = {
        {"ts590", 90, 0, '1', false, 3, "200"},    {"ts590", 90, 0, '3', false, 3, nullptr},
        {"ts590", 90, 0, '1', true, 3, "2000"},    {"ts590", 70, 1, '1', true, 3, "1600"},
        {"tentec", 0, 0, '1', false, 0, "10"},     {"tentec", 0, 0, '1', true, 0, "5000"},
        {"tentec", 0, 0, '1', false, 4, "200"},    {"ts590", 70, 3, '1', false, 21, "2000"},
        {"ts590", 70, 1, '1', false, 12, nullptr},  // past the table: ignored
        {"ts590", 70, 1, '1', true, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.index));
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        g_k2 = c.k2;
        g_kenwood70 = c.kenwood;
        p->m_mode = c.mode;
        CStatic* label = c.high ? p->m_HiCutLabel : p->m_LoCutLabel;
        // A marker text that no table contains, so a call that is ignored can be told from one
        // that writes a value.
        label->SetWindowText("x");
        if (c.high)
            p->ShowHiCut(c.index);
        else
            p->ShowLoCut(c.index);
        EXPECT_EQ(label->GetWindowTextString(), c.shown ? c.shown : "x");
    }
}

TEST_F(Receiver, SliderMappings) {
    // read is a function because the value is fetched after the message is handled. It goes
    // through g_swlpanel, as the row's panel doesn't exist yet when the table is built.
    struct Case {
        const char* family;
        int id;
        int pos;
        std::function<int()> read;
        int expect;
    };
    // Positions are converted in different ways: power above 240 becomes 255 while 240 stays, the
    // K3 volume is halved (32 gives 16), and RF gain is reversed, so 0 gives 127. The two BFO rows
    // fit (position - 200) * 10, which gives 0 at 200 and -2000 at 0.
    const Case cases[] = {
        {"tentec", 725, 245, [] { return g_power; }, 255},
        {"tentec", 725, 240, [] { return g_power; }, 240},
        {"k3", 2360, 32, [] { return g_swlpanel->m_volume; }, 16},
        {"tentec", 2360, 32, [] { return g_swlpanel->m_volume; }, 32},
        {"tentec", 2359, 0, [] { return g_swlpanel->m_rfgain; }, 127},
        {"tentec", 2639, 200, [] { return g_swlpanel->m_bfo; }, 0},
        {"tentec", 2639, 0, [] { return g_swlpanel->m_bfo; }, -2000},
        {"tentec", 726, 12, [] { return g_keyerspeed; }, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LivePanel live(c.family);
        // A factor of 1 keeps the division out of the power rows, so the slider position is the
        // power value before the top is adjusted.
        g_powerfactor = 1;
        // The control's id serves as the message number and is repeated in wParam; the position
        // travels in lParam.
        live.panel->SendMessage(static_cast<UINT>(c.id), static_cast<WPARAM>(c.id), c.pos);
        EXPECT_EQ(c.read(), c.expect);
    }
}

TEST_F(Receiver, APowerFactorOfZeroDividesByOne) {
    LivePanel live("tentec");
    g_powerfactor = 0;
    live.panel->SendMessage(725, 725, 100);
    EXPECT_EQ(g_power, 100);
    EXPECT_EQ(g_powerchanged, 1);
}

// The power slider in the fine transmit scale ("tx", three slider units per power unit): its top gives
// the top of that scale, not full power; only a power above 240 becomes 255.
TEST_F(Receiver, ThePowerSliderTopInTheFineScaleIsNotFullPower) {
    struct Case {
        const char* name;
        bool fine;
        int expect;  // the power after a click at the slider's top
    };
    // In the fine scale the slider's top of 255 is divided by 3, giving 85. That is below 240, so
    // it isn't raised to full power as the top of the normal scale is.
    const Case cases[] = {{"normal scale", false, 255}, {"fine scale", true, 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        CSlider* power = p->m_PowerSlider;
        ASSERT_NE(power, nullptr);
        CRect r;
        power->GetClientRect(&r);
        // A press and release at one point, with no move between them. The slider is vertical with
        // its maximum at the top, so a small y means high power.
        auto clickAt = [&](int y) {
            platform::SimulateMouse(power, WM_LBUTTONDOWN, CPoint(r.Width() / 2, y));
            platform::SimulateMouse(power, WM_LBUTTONUP, CPoint(r.Width() / 2, y));
        };
        // Starts from a known zero, so the value read after the click at the top must come from
        // that click.
        clickAt(r.bottom - 1);  // power 0
        ASSERT_EQ(g_power, 0);
        if (c.fine) {
            p->OnPanelCommand(IDC_TX_SCALE);
            ASSERT_EQ(p->Button(IDC_TX_SCALE)->GetWindowTextString(), "tx");
        }
        clickAt(r.top + 1);
        EXPECT_EQ(g_power, c.expect);
    }
}

TEST_F(Receiver, KeyerSpeedStepsStopAtTheirEnds) {
    LivePanel live("k3");
    g_keyerspeed = 15;
    // 15 is already the end in this direction, so the press changes nothing. The opposite button
    // then steps down to 14 and marks the speed as changed.
    live.panel->OnPanelCommand(1515);
    EXPECT_EQ(g_keyerspeed, 15);
    live.panel->OnPanelCommand(1514);
    EXPECT_EQ(g_keyerspeed, 14);
    EXPECT_EQ(g_keyerspeedchanged, 1);
}

TEST_F(Receiver, Ts990ReceiverBAttenuatorCycle) {
    LivePanel live("ts990");
    // Receiver B keeps its state in globals of its own. From attenuator 3 the next step is preamp
    // 1, as in the main receiver's cycle, and 6133 goes back over the same step. The notice for B
    // is the button's own id, 173.
    g_attnb = 3;
    g_preampb = 0;
    live.panel->OnPanelCommand(173);
    EXPECT_EQ(g_attnb, 0);
    EXPECT_EQ(g_preampb, 1);
    live.panel->OnPanelCommand(6133);
    EXPECT_EQ(g_attnb, 3);
    EXPECT_EQ(g_preampb, 0);
    EXPECT_TRUE(live.Sent(173));
}

TEST_F(Receiver, TheMeterMenuOpensAndChoosesTheTransmitMeter) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    testsupport::PopupMenuScript script;
    // The choice is set up before the click, because it has to be waiting when the menu opens.
    script.choose(432);
    Click(p, IDC_METER_MENU);
    advance(0);
    EXPECT_EQ(script.shown(), 1);
    EXPECT_EQ(g_txmeter, 2);
    EXPECT_EQ(g_meterpref, 2);
    EXPECT_EQ(p->Control(IDC_METER_MENU)->GetWindowTextString(), "REF");
}

TEST_F(Receiver, TheSliceMenusOfANetworkRadioChooseASlice) {
    LivePanel live("flex6000");
    CSwlPanel* p = live.panel;
    g_newslicetoa = 0;
    testsupport::PopupMenuScript script;
    script.choose(5133);
    Click(p, 5132);
    advance(0);
    EXPECT_EQ(script.shown(), 1);
    EXPECT_EQ(g_newflexvfo, 1);
    // Slices count from 0, so 2 is the third one and appears as "C" in the request, and VFO value
    // 1 appears as "VFOB".
    EXPECT_EQ(g_newflexslice, 2);
    EXPECT_EQ(g_slicerequest, "VFOB=C");
    EXPECT_TRUE(live.Sent(5139));
    g_newslicetoa = 1;  // with "NEW SLICE TO A" the menus do nothing
    // Clears the notice left by the first choice; otherwise the check for 5139 below would find
    // that one.
    live.sent().clear();
    p->OnPanelCommand(5123);
    EXPECT_FALSE(live.Sent(5139));
}

TEST_F(Receiver, FunctionButtons) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    // "Default" twice: the BFO stays at -1700, the button ends dark, only the first sends a notice.
    live.sent().clear();
    p->OnPanelCommand(5191);
    p->OnPanelCommand(5191);
    EXPECT_EQ(p->m_bfo, -1700);
    int notices = 0;
    for (int id : live.sent()) notices += id == ID_SWL_CHANGE;
    EXPECT_EQ(notices, 1);
    // The tuner antenna port toggles and starts the tune cycle only in the tuner's range.
    g_tunerant = 1;
    p->m_vfoa = 29.0;
    p->OnPanelCommand(6200);
    EXPECT_EQ(g_tunerant, 2);
    EXPECT_EQ(g_tunerstate, 1);
    // Puts the tuner back to idle, so that the next press is refused for its frequency and not
    // because a cycle is running: 35.0 is above the limit of 30 that holds for code 20.
    g_tunerstate = 0;
    g_k2 = 20;
    p->m_vfoa = 35.0;
    p->OnPanelCommand(6200);
    EXPECT_EQ(g_tunerant, 2);
}

}  // namespace

namespace {

TEST_F(Receiver, IfNoiseBlankerLevelFollowsTheInState) {
    paneltest::LivePanel live("k3dual");
    CSwlPanel* p = live.panel;
    ASSERT_NE(p->Slider(1526), nullptr);
    // The low byte holds a separate setting that must survive each change. With "IN" active the
    // slider's level goes into the second byte, so 7 gives 0x0703; with "in" it goes into the top
    // byte, so 9 gives 0x09000003.
    g_noisesetting = 0x03;
    p->SendMessage(1526, 1526, 7);
    EXPECT_EQ(g_noisesetting, 0x0703);
    EXPECT_EQ(p->Slider(1526)->GetPos(), 7);
    // The switch drops the level of the state being left, and the slider moves to that of the
    // state being entered. Nothing has been set for "in" yet, so it shows 0.
    paneltest::Click(p, 1527);  // "IN" off: only the low byte stays
    EXPECT_EQ(p->Button(1527)->GetWindowTextString(), "in");
    EXPECT_EQ(g_noisesetting, 0x03);
    EXPECT_EQ(p->Slider(1526)->GetPos(), 0) << "the slider shows the level kept for \"in\"";
    EXPECT_EQ(p->m_SliderLabels[CSwlPanel::kNbIfValue]->GetWindowTextString(), "0");
    p->SendMessage(1526, 1526, 9);
    EXPECT_EQ(static_cast<unsigned>(g_noisesetting), 0x09000003u);
    EXPECT_EQ(p->Slider(1526)->GetPos(), 9);
    EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
}

}  // namespace

namespace {

// The spot button by radio: a Yaesu toggles; the TS-570D, TS-570S, TS-480 group, Yaesu group and TS-2000
// codes always set it; the others toggle, or restart a running spot sequence.
TEST_F(Receiver, SpotButtonByRadio) {
    struct Case {
        int k2, yaesu;
        std::vector<int> spots;  // m_spot after each of three presses
    };
    // The first two rows share code 80 and differ only in yaesu: with 20 the button toggles, with
    // 0 it sets the spot on every press. So the Yaesu check wins over the radio code.
    const Case cases[] = {
        {80, 20, {1, 0, 1}}, {80, 0, {1, 1, 1}}, {40, 0, {1, 1, 1}}, {60, 0, {1, 1, 1}},
        {70, 0, {1, 1, 1}},  {90, 0, {1, 1, 1}}, {0, 0, {1, 0, 1}},  {1, 0, {1, 0, 1}},
        {30, 0, {1, 0, 1}},  {50, 0, {1, 0, 1}}, {75, 0, {1, 0, 1}}, {100, 0, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k2 " << c.k2 << " yaesu " << c.yaesu);
        paneltest::LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_k2 = c.k2;
        g_yaesu = c.yaesu;
        for (int want : c.spots) {
            p->OnPanelCommand(1407);
            EXPECT_EQ(p->m_spot, want);
        }
    }
    // A running sequence is restarted and the spot stays off.
    paneltest::LivePanel live("tentec");
    // A nonzero count stands for a running sequence. The press puts it back to 20 and marks it
    // pending, and leaves m_spot alone.
    g_spotcount = 5;
    live.panel->OnPanelCommand(1407);
    EXPECT_EQ(live.panel->m_spot, 0);
    EXPECT_EQ(g_spotcount, 20);
    EXPECT_EQ(g_spotpending, 1);
}

// The tuner antenna port: refused above 30 MHz below code 70, above 55 MHz above code 60, or in a cycle.
TEST_F(Receiver, TunerAntennaPortByFrequencyAndRadio) {
    struct Case {
        double mhz;
        int k2;
        bool acts;
    };
    // The rows sit on both sides of each limit, and the limits themselves are allowed: 30.0 and
    // 55.0 act, 30.01 and 55.01 don't. Codes 69 and 70 show where the lower limit stops applying.
    // For code 60 at 55.01 it is the 30 MHz limit that refuses.
    const Case cases[] = {{30.0, 0, true},   {30.01, 0, false},  {30.01, 69, false}, {30.01, 70, true},
                          {55.0, 70, true},  {55.01, 70, false}, {55.01, 60, false}, {54.0, 75, true},
                          {56.0, 75, false}, {35.0, 75, true},   {35.0, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mhz << " k2 " << c.k2);
        paneltest::LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_k2 = c.k2;
        g_tunerant = 1;
        // Both are cleared because a cycle in progress refuses the press. When it acts, the press
        // sets the state to 1 and the count to 20; when refused, both stay at 0.
        g_tunerstate = g_tunecount = 0;
        p->m_vfoa = c.mhz;
        p->OnPanelCommand(6200);
        EXPECT_EQ(g_tunerant, c.acts ? 2 : 1);
        EXPECT_EQ(g_tunerstate, c.acts ? 1 : 0);
        EXPECT_EQ(g_tunecount, c.acts ? 20 : 0);
        // The button names the port the tuner now uses.
        ASSERT_NE(p->m_Ant1Ant2Button, nullptr);
        if (c.acts) {
            EXPECT_EQ(p->m_Ant1Ant2Button->GetWindowTextString(), "Ant2");
        }
    }
    // From port 2 a press goes back to port 1 and says so.
    paneltest::LivePanel live("tentec");
    g_tunerant = 2;
    g_tunerstate = 0;
    live.panel->m_vfoa = 14.2;
    live.panel->OnPanelCommand(6200);
    EXPECT_EQ(g_tunerant, 1);
    EXPECT_EQ(live.panel->m_Ant1Ant2Button->GetWindowTextString(), "Ant1");
}

// The meter-select button by radio: its caption or state after each press.
TEST_F(Receiver, MeterSelectButtonByRadio) {
    // The three lists run in parallel, one entry per press, and must have the same length since
    // the loop takes its count from kwmeter.
    struct Case {
        const char* family;
        int k2, yaesu;
        std::vector<const char*> captions;  // "" : the caption is not looked at
        std::vector<int> kwmeter, accinp;
    };
    // From 0, code 110 goes to 1 and then swaps between 2 and 1 without returning to 0; the Yaesu
    // row goes round 1, 2, 0; codes 70 and 40 toggle between 1 and 0. At codes 30 and 0 the press
    // toggles g_accinp and leaves g_kwmeter at 0.
    const Case cases[] = {
        {"k4", 110, 0, {"SwrM", "PowM", "SwrM"}, {1, 2, 1}, {0, 0, 0}},
        {"ft991", 80, 20, {"SWRMtr", "POWMtr", "ALCMtr"}, {1, 2, 0}, {0, 0, 0}},
        {"ts590", 70, 0, {"SWRMtr", "ALCMtr", "SWRMtr"}, {1, 0, 1}, {0, 0, 0}},
        {"ts590", 40, 0, {"SWRMtr", "ALCMtr", "SWRMtr"}, {1, 0, 1}, {0, 0, 0}},
        {"ts590", 30, 0, {"", "", ""}, {0, 0, 0}, {1, 0, 1}},
        {"ts590", 0, 0, {"", "", ""}, {0, 0, 0}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " k2 " << c.k2);
        paneltest::LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        g_k2 = c.k2;
        g_yaesu = c.yaesu;
        g_tentec = 0;
        g_kwmeter = g_accinp = 0;
        for (size_t i = 0; i < c.kwmeter.size(); ++i) {
            p->OnPanelCommand(40143);
            EXPECT_EQ(g_kwmeter, c.kwmeter[i]) << i;
            EXPECT_EQ(g_accinp, c.accinp[i]) << i;
            // The caption is compared when the row names one and the face has this button; the two
            // globals are checked in either case.
            if (*c.captions[i] && p->m_MeterSelectButton) {
                EXPECT_EQ(p->m_MeterSelectButton->GetWindowTextString(), c.captions[i]) << i;
            }
        }
    }
    // The PowerSDR group also toggles the meter bit of the antenna word.
    paneltest::LivePanel live("anan");
    g_ant = 0;
    g_kwmeter = 0;
    live.panel->OnPanelCommand(40143);
    EXPECT_EQ(g_ant & 0x10, 0x10);
    EXPECT_EQ(g_antchanged, 1);
    EXPECT_EQ(g_kwmeter, 1);
    live.panel->OnPanelCommand(40143);
    EXPECT_EQ(g_ant & 0x10, 0);
}

}  // namespace

namespace {

// The preamplifier/attenuator rows the first cycle test leaves out, one per family and per threshold.
TEST_F(Receiver, PreampAttenuatorCyclesOfTheRemainingRows) {
    RunCycle("xk2000", nullptr, 14.2, 126, {{0, 1}, {0, 0}});
    RunCycle("rx340only", [] { g_rx340 = 2; }, 14.2, 126, {{1, 0}, {0, 1}, {0, 0}});  // RX-400
    // With g_hermes at 0 the number of preamp steps comes from g_pwrsdrrx2: three for 0, one for
    // 1, two for 2 and one for 3, and each cycle returns to 0.
    RunCycle("anan", [] { g_hermes = 0, g_pwrsdrrx2 = 0; }, 14.2, 126, {{0, 1}, {0, 2}, {0, 3}, {0, 0}});
    RunCycle("anan", [] { g_hermes = 0, g_pwrsdrrx2 = 1; }, 14.2, 126, {{0, 1}, {0, 0}});
    RunCycle("anan", [] { g_hermes = 0, g_pwrsdrrx2 = 2; }, 14.2, 126, {{0, 1}, {0, 2}, {0, 0}});
    RunCycle("anan", [] { g_hermes = 0, g_pwrsdrrx2 = 3; }, 14.2, 126, {{0, 1}, {0, 0}});
    RunCycle("ft991", [] { g_yaesu = 30, g_yaesu20 = 0; }, 14.2, 126, {{0, 1}, {0, 2}, {3, 0}, {2, 0}});
    RunCycle("ft991", [] { g_ftdx10 = 1; }, 14.2, 126, {{0, 1}, {0, 2}, {3, 0}});
    RunCycle("ts590", nullptr, 14.2, 126, {{0, 1}, {1, 0}, {0, 0}});
    // This row and the next pin the limit for the second preamp: 24.0 itself doesn't have it,
    // 24.01 does.
    RunCycle("k3", [] { g_k3mainpre2 = 1; }, 24.0, 126, {{0, 1}, {1, 0}});
    RunCycle("k3", [] { g_k3mainpre2 = 1; }, 24.01, 126, {{0, 1}, {0, 2}});
    RunCycle("flex6000", [] { g_f6kmodel = 6300; }, 14.2, 5067, {{0, 2}, {0, 0}});
    RunCycle("flex6000", [] { g_f6kmodel = 6500; }, 14.2, 5067, {{0, -1}, {0, 2}});
    // The 6700's steps by the firmware it announced: the ClicksStepThroughTheRadiosOwnSteps test of the
    // Flex program.
    RunCycle("ftdx101", nullptr, 14.2, 5067, {{0, 1}, {0, 2}, {0, 0}});
    RunCycle("ts590", nullptr, 14.2, 5067, {{0, 1}, {0, 0}});
}

// The noise-reduction top level by radio: 1 for code 50, the K3 group, a Flex 6000 and any Yaesu; 2 for
// the other ';' radios; a toggle at code 30 and below.
TEST_F(Receiver, NoiseReductionTopLevelByRadio) {
    struct Case {
        const char* family;
        std::function<void()> extra;
        std::vector<int> levels;
    };
    // Neighbouring codes mark the limits: 100 toggles and 99 has two levels on the same k3 face,
    // and 40 has two levels where 30 toggles. Setting g_yaesu to 10 on a ts590 face is enough to
    // make it a toggle.
    const Case cases[] = {
        {"ts590", [] { g_k2 = 50; }, {1, 0}},    {"ts590", [] { g_k2 = 40; }, {1, 2, 0}},
        {"ts590", [] { g_k2 = 30; }, {1, 0}},    {"ts590", [] { g_k2 = 20; }, {1, 0}},
        {"k3", [] { g_k2 = 100; }, {1, 0}},      {"k3", [] { g_k2 = 99; }, {1, 2, 0}},
        {"flex6000", nullptr, {1, 0}},           {"anan", nullptr, {1, 2, 0}},
        {"ts590", [] { g_yaesu = 10; }, {1, 0}}, {"ts590", [] { g_k2 = 90; }, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        LivePanel live(c.family);
        if (c.extra) c.extra();
        live.panel->m_noise = 0;
        for (int want : c.levels) {
            live.panel->OnPanelCommand(2364);
            EXPECT_EQ(live.panel->m_noise, want);
        }
    }
}

}  // namespace

namespace {

// Every entry of every cut table, shown through the cut labels of the radio and mode the table belongs to.
TEST_F(Receiver, EveryCutTableEntryIsShown) {
    // The end value is included when the step lands on it: steps(200, 2000, 100) gives 19 values.
    // With the three placed before them, lo890 has 22 entries, so its last index is 21.
    auto steps = [](int from, int to, int by) {
        std::vector<int> v;
        for (int x = from; x <= to; x += by) v.push_back(x);
        return v;
    };
    std::vector<int> lo890 = {0, 50, 100};
    for (int x : steps(200, 2000, 100)) lo890.push_back(x);
    std::vector<int> hi890 = steps(600, 3000, 100);
    for (int x : {3400, 4000, 5000}) hi890.push_back(x);
    struct Table {
        const char* what;
        int k2, kenwood;
        char mode;
        bool high;
        std::vector<int> values;
    };
    // The position of a value is the index sent to the panel, so the order matters as much as the
    // numbers. The TS-870S high-cut tables run downwards, from 6000 or 7000 at index 0, while the
    // other tables rise.
    const Table tables[] = {
        {"low SSB", 70, 1, '1', false, {0, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        {"low data", 80, 0, '8', false, {0, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        {"low SSB TS-890S", 70, 3, '2', false, lo890},
        {"high SSB",
         70,
         1,
         '1',
         true,
         {1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 2800, 3000, 3400, 4000, 5000}},
        {"high SSB TS-890S", 70, 3, '1', true, hi890},
        {"low AM", 70, 1, '0', false, {0, 100, 200, 500}},
        {"low AM TS-890S", 70, 3, '0', false, {0, 100, 200, 300}},
        {"high AM", 80, 0, '0', true, {2500, 3000, 4000, 5000}},
        {"high AM TS-890S", 70, 3, '0', true, steps(2000, 2900, 100)},
        {"TS-870S high SSB",
         50,
         0,
         '2',
         true,
         {6000, 4600, 3400, 3000, 2800, 2600, 2400, 2200, 2000, 1800, 1600, 1400}},
        {"TS-870S high AM", 50, 0, '0', true, {7000, 6000, 5000, 4000, 3000, 2500}},
        {"TS-870S low SSB", 50, 0, '1', false, {0, 50, 100, 200, 300, 400, 500, 600, 800, 1000}},
        {"TS-870S low AM", 50, 0, '0', false, {0, 100, 200, 500, 1000}},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.what);
        // One face serves all the tables; the globals and mode set next choose between them.
        LivePanel live("ts590");
        CSwlPanel* p = live.panel;
        g_k2 = t.k2;
        g_kenwood70 = t.kenwood;
        p->m_mode = t.mode;
        CStatic* label = t.high ? p->m_HiCutLabel : p->m_LoCutLabel;
        ASSERT_NE(label, nullptr);
        for (size_t i = 0; i < t.values.size(); ++i) {
            if (t.high)
                p->ShowHiCut(static_cast<int>(i));
            else
                p->ShowLoCut(static_cast<int>(i));
            EXPECT_EQ(label->GetWindowTextString(), std::to_string(t.values[i])) << "index " << i;
        }
    }
}

}  // namespace

namespace {

// The preamplifier/attenuator captions of every step the caption table names, one row each.
TEST_F(Receiver, PreampCaptionsOfEveryStep) {
    struct Case {
        const char* family;
        std::function<void()> extra;
        int attn, preamp;
        const char* caption;
        int lit;
    };
    // The number in a caption depends on the family: 3 per step on the k4, 5 per step on the k3
    // with g_k3s, and none on the plain k3. With g_hermes at 0 a level without a name of its own
    // falls back to a dark "PreAmp", such as 4 when g_pwrsdrrx2 is 0. If both halves are set, as
    // in the kachina row {1, 1}, the preamp is shown.
    const Case cases[] = {
        {"k4", nullptr, 1, 0, "Attn03", 1},
        {"k4", nullptr, 2, 0, "Attn06", 1},
        {"k4", nullptr, 3, 0, "Attn09", 1},
        {"k4", nullptr, 4, 0, "Attn12", 1},
        {"k4", nullptr, 6, 0, "Attn18", 1},
        {"k4", nullptr, 7, 0, "Attn21", 1},
        {"k4", nullptr, 0, 1, "PreAmp", 1},
        {"k3", [] { g_k3s = 1; }, 1, 0, "Attn05", 1},
        {"k3", [] { g_k3s = 1; }, 2, 0, "Attn10", 1},
        {"k3", [] { g_k3s = 1; }, 3, 0, "Attn15", 1},
        {"k3", nullptr, 1, 0, "Attn", 1},
        {"anan", nullptr, 0, 1, "Attn 0", 0},
        {"anan", nullptr, 0, 2, "Attn -10", 1},
        {"anan", nullptr, 0, 4, "Attn -30", 1},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 0; }, 0, 1, "Low PA", 1},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 0; }, 0, 2, "Med PA", 1},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 0; }, 0, 3, "Hi PA", 1},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 0; }, 0, 0, "PreAmp", 0},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 0; }, 0, 4, "PreAmp", 0},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 2; }, 0, 1, "PreAmp", 0},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 2; }, 0, 2, "PreAmp", 1},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 2; }, 0, 3, "Attn", 1},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 1; }, 0, 1, "PreAmp", 1},
        {"anan", [] { g_hermes = 0, g_pwrsdrrx2 = 3; }, 0, 2, "PreAmp", 0},
        {"ft991", nullptr, 0, 1, "PreAm1", 1},
        {"ft991", nullptr, 0, 2, "PreAm2", 1},
        {"ftdx101", nullptr, 0, 3, "PreAm3", 1},
        {"ftdx101", nullptr, 3, 0, "Attn18", 1},
        {"ft991", [] { g_ftdx10 = 1; }, 1, 0, "Attn6", 1},
        {"ts990", nullptr, 1, 0, "Attn6", 1},
        {"ts990", nullptr, 3, 0, "Attn18", 1},
        {"ts990", nullptr, 0, 1, "PreAmp", 1},
        {"ts990", [] { g_kenwood70 = 3; }, 0, 2, "PreAm2", 1},
        {"omni7", nullptr, 1, 0, "At-6", 1},
        {"omni7", nullptr, 3, 0, "At-18", 1},
        {"omni7", nullptr, 0, 0, "Attn", 0},
        {"kachina", nullptr, 1, 1, "PreAmp", 1},
        {"kachina", nullptr, 0, 0, "Attn", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.caption);
        LivePanel live(c.family);
        g_k3s = 0, g_ftdx10 = 0, g_pwrsdrrx2 = 0;  // settings, not part of the model a face is built for
        // The row's own settings come after the reset above; the other way round the reset would
        // wipe them.
        if (c.extra) c.extra();
        live.panel->m_attn = c.attn;
        m_PreAmpState = c.preamp;
        live.panel->ShowPreampAttn();
        CBiStateButton* b = live.panel->Button(126);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetWindowTextString(), c.caption);
        EXPECT_EQ(b->GetBiState(), c.lit);
    }
}

// Each click on the TS-990S's and TS-890S's preamp/attenuator button shows the step it reached; back at no
// attenuator and no preamp the button reads "Attn" and is dark. A right click walks the steps the other way.
TEST_F(Receiver, KenwoodPreampAttenuatorClicksShowEachStepAndEndDark) {
    struct Shown {
        const char* caption;
        int lit;
    };
    // right stays false unless a row gives it, so the left-click rows leave it out.
    struct Case {
        const char* name;
        std::function<void()> select;
        std::vector<Shown> clicks;
        bool right = false;
    };
    // On the TS-890S a right click from off still shows "PreAmp" before "PreAm2"; it is the
    // attenuator that comes down from 18 to 6 before the button goes dark.
    const Case cases[] = {
        {"TS-990S", [] { g_k2 = 70, g_kenwood70 = 2; },
         {{"Attn6", 1}, {"Attn12", 1}, {"Attn18", 1}, {"PreAmp", 1}, {"Attn", 0}}},
        {"TS-890S", [] { g_k2 = 70, g_kenwood70 = 3; },
         {{"Attn6", 1}, {"Attn12", 1}, {"Attn18", 1}, {"PreAmp", 1}, {"PreAm2", 1}, {"Attn", 0}}},
        {"TS-990S right", [] { g_k2 = 70, g_kenwood70 = 2; },
         {{"PreAmp", 1}, {"Attn18", 1}, {"Attn12", 1}, {"Attn6", 1}, {"Attn", 0}}, true},
        {"TS-890S right", [] { g_k2 = 70, g_kenwood70 = 3; },
         {{"PreAmp", 1}, {"PreAm2", 1}, {"Attn18", 1}, {"Attn12", 1}, {"Attn6", 1}, {"Attn", 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The codes are passed as part of the family, so they are in force when the face is built,
        // unlike the overrides elsewhere that are set afterwards.
        LivePanel live(Family{c.name, c.select});
        CBiStateButton* b = live.panel->Button(126);
        ASSERT_NE(b, nullptr);
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            Click(live.panel, 126, c.right);
            EXPECT_EQ(b->GetWindowTextString(), c.clicks[i].caption) << "click " << i + 1;
            EXPECT_EQ(b->GetBiState(), c.clicks[i].lit) << "click " << i + 1;
        }
    }
}

// After a click on a receiver button the keyboard belongs to the main window again, so its tuning keys work.
TEST_F(Receiver, AReceiverButtonClickGivesTheKeyboardBackToTheMainWindow) {
    struct Case {
        const char* family;
        int id;
    };
    const Case cases[] = {{"k3", 2365}, {"ts990", 2365}, {"tentec", 2365}, {"ts990", 5938}, {"ft991", 5938}, {"ts990", 126}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.id));
        LivePanel live(c.family);
        CWnd* button = live.panel->Control(c.id);
        ASSERT_NE(button, nullptr);
        // The button is given the focus first and this is confirmed, because if the main window
        // already had it the last check would pass without the click doing anything.
        button->SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), button);
        Click(live.panel, c.id);
        EXPECT_EQ(CWnd::GetFocus(), &live.built->main);
    }
}

// The K3's sub receiver (dual watch on): each right click of the preamp/attenuator button steps receiver
// B and its label; the second preamp step is there only when allowed and VFO B is above 24 MHz.
TEST_F(Receiver, SubReceiverPreampStepsByVfoBAndTheSecondPreamp) {
    // labels holds the text for receiver B after each right click. A single blank is the off step,
    // and the last entry repeats the first to show the wrap.
    struct Case {
        const char* vfob;  // typed into VFO B's digits
        int pre2;          // "K3 SUB PRE2 ALLOWED"
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {"28.5\n", 1, {"Sub PA", "Sub ATN", "Sub PA2", " ", "Sub PA"}},
        {"14.2\n", 1, {"Sub PA", "Sub ATN", " ", "Sub PA"}},
        {"28.5\n", 0, {"Sub PA", "Sub ATN", " ", "Sub PA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vfob) + (c.pre2 ? " pre2" : ""));
        LivePanel live("k3dual");
        CSwlPanel* p = live.panel;
        g_k3subpre2 = c.pre2;
        // Types the frequency key by key. Digits have the same value as their virtual key codes
        // and are sent as they are; the point and the newline need translating, and the Return
        // ends the entry.
        for (const char* k = c.vfob; *k; ++k)
            platform::SimulateKey(&p->m_DigitsB[4], *k == '.' ? VK_OEM_PERIOD : *k == '\n' ? VK_RETURN : *k);
        ASSERT_NEAR(p->m_vfob, std::atof(c.vfob), 1e-9);
        // Dual watch has to be on before the right clicks, as they then step receiver B and its
        // label.
        Click(p, 439);  // dual watch
        ASSERT_EQ(p->m_dual, 1);
        ASSERT_NE(p->m_PreampAttnBLabel, nullptr);
        for (size_t i = 0; i < c.labels.size(); ++i) {
            Click(p, 126, true);
            EXPECT_EQ(p->m_PreampAttnBLabel->GetWindowTextString(), c.labels[i]) << "right click " << i + 1;
        }
    }
}

}  // namespace
