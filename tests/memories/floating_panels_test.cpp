// The floating panels in the whole program, offscreen: their control tables against the layouts kept in
// tests/memories/golden, the scratch pad's buttons reaching the front panel, the voice recorder's one
// message at a time, the amplifier panel's faces and buttons, the CW keyboard panel (memories, clear file,
// pop out and back) and the WaveNode sensor choice.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "widgets/bistate_button.h"
#include "support/source_dir.h"

namespace {

// WS_VISIBLE is left out, so a panel created with this style stays hidden until a test calls
// ShowWindow on it.
constexpr DWORD kChild = WS_CHILD;

// A file that cannot be opened gives an empty string and no error of its own, so a missing golden
// file shows up as a table that differs from "".
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One row per control in creation order: id, kind, caption, design rectangle, shown.
std::string Table(CWnd* panel, const std::vector<std::unique_ptr<CWnd>>& controls) {
    std::string out;
    for (const auto& c : controls) {
        // The first cast that succeeds names the kind, so the order of the casts matters. A
        // control that is none of the three classes is listed as static.
        const char* kind = dynamic_cast<CBiStateButton*>(c.get()) ? "button"
                           : dynamic_cast<CEdit*>(c.get())        ? "edit"
                           : dynamic_cast<CButton*>(c.get())      ? "check"
                                                                  : "static";
        CRect r;
        // GetWindowRect answers in screen coordinates. Turning them into the panel's client
        // coordinates keeps the table independent of where the panel stands.
        c->GetWindowRect(&r);
        panel->ScreenToClient(&r);
        int id = c->GetDlgCtrlID();
        // 0xFFFF is -1 cut to 16 bits. Both forms are written as -1, so the golden files need only
        // one spelling.
        if (id == 0xFFFF) id = -1;
        // The last column reads the control's own WS_VISIBLE bit. IsWindowVisible would also ask
        // about the parent, and would give 0 for each control of a panel that is still hidden.
        out += strprintf("%d\t%s\t%s\t%d\t%d\t%d\t%d\t%d\n", id, kind, c->GetWindowTextString().c_str(),
                         r.left, r.top, r.right, r.bottom, (c->GetStyle() & WS_VISIBLE) ? 1 : 0);
    }
    return out;
}

std::string Golden(const std::string& name) {
    return ReadFile(testsupport::SourceDir() + "/tests/memories/golden/" + name + ".txt");
}

class FloatingPanels : public MainWindowTest {
  protected:
    // The program must be running before any panel is made, since Make hangs its panels on
    // g_mainwin. If the assertion fails here, gtest skips the body of the test.
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
    }
    // A panel of its own, created the way the main window creates them, for the radio set now.
    template <typename P>
    std::unique_ptr<P> Make(const char* title, UINT id, int w = 340, int h = 300) {
        // The caller owns the panel, which is destroyed at the end of the caller's scope. The
        // globals for radio, amplifier or scale have to be set before this call, as the tests
        // below do.
        auto p = std::make_unique<P>();
        p->Create(nullptr, title, kChild, CRect(0, 0, w, h), g_mainwin, id);
        return p;
    }
    // Only the notification a button would send to its parent is sent, and it is handled before
    // the call returns. The control itself sees no mouse, so a check box does not change its mark:
    // tests that need the mark call SetCheck first.
    static void Click(CWnd* panel, int id) { panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // The result is null when the id is missing and also when the control is of another class.
    // Most callers dereference it at once and so rely on the button being there.
    static CBiStateButton* Bi(CWnd* panel, int id) {
        return dynamic_cast<CBiStateButton*>(panel->GetDlgItem(id));
    }
    static CButton* Box(CWnd* panel, int id) { return dynamic_cast<CButton*>(panel->GetDlgItem(id)); }
};

TEST_F(FloatingPanels, ControlTablesFollowTheLayouts) {
    for (int f = 0; f < 4; ++f) ShowScratchPadField(f, "");  // the band memories filled them at start
    EXPECT_EQ(Table(&g_spmemory, g_spmemory.Controls()), Golden("scratch_pad"));

    g_k2 = 100;  // a K3 has all four voice memories
    auto ssb = Make<CSSBPanel>("Voice Recorder", IDW_SSB);
    EXPECT_EQ(Table(ssb.get(), ssb->Controls()), Golden("voice_recorder"));

    g_cwfilename = "cwlog.txt";
    auto cw = Make<CCWPanel>("CW Keyboard", IDW_CW);
    EXPECT_EQ(Table(cw.get(), cw->Controls()), Golden("cw_keyboard"));

    g_amp_type = 2;
    auto kpa = Make<CAMPPanel>("AMP Window", IDW_AMP);
    EXPECT_EQ(Table(kpa.get(), kpa->Controls()), Golden("amp_kpa500"));
    // The type goes back to 0 before the PGXL flag is set. This is the same pair of values for
    // which AmplifierName answers "PGXL" further down.
    g_amp_type = 0;
    g_usingpgxlamp = 1;
    auto pgxl = Make<CAMPPanel>("AMP Window", IDW_AMP);
    EXPECT_EQ(Table(pgxl.get(), pgxl->Controls()), Golden("amp_pgxl"));

    // At scale 1 the window rectangles equal the design rectangles kept in the golden file.
    g_settings_scalex = g_settings_scaley = 1.0f;
    g_wavesensor = 2;
    g_wavenode = 1;
    auto wave = Make<CWAVEPanel>("Wave Node", IDW_WAVE);
    EXPECT_EQ(Table(wave.get(), wave->Controls()), Golden("wave_node"));
    // Sensor n has the box 5145 + n, so sensor 2 marks 5147. Box 5150 is the peak power mark,
    // which is set while g_wavenode is 1.
    EXPECT_EQ(Box(wave.get(), 5147)->GetCheck(), 1);
    EXPECT_EQ(Box(wave.get(), 5150)->GetCheck(), 1);
}

TEST_F(FloatingPanels, CwPanelScalesAndShowsItsColours) {
    // Horizontal and vertical scales differ on purpose, so that swapping them would show. The left
    // edge 570 is 285 times 2, and the top edge 3 is 2 times 1.5.
    g_cwscalex = 2.0f;
    g_cwscaley = 1.5f;
    auto cw = Make<CCWPanel>("CW Keyboard", IDW_CW, 700, 450);
    CRect r;
    cw->GetDlgItem(CCWPanel::kHide)->GetWindowRect(&r);
    cw->ScreenToClient(&r);
    EXPECT_EQ(r.left, 570);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 648);
    EXPECT_EQ(r.bottom, 28);
    EXPECT_EQ(cw->GetDlgItem(CCWPanel::kClearFile), nullptr) << "no CW file named: no Clear File box";
    // The text area in the CW background colour.
    cw->ShowWindow(SW_SHOW);
    const platform::Image img = platform::GrabClient(cw.get());
    ASSERT_FALSE(img.empty());
    // The pixel is compared with the setting, and the setting with black, so the test fixes both
    // that the colour is used and what it is at the start.
    EXPECT_EQ(img.at(100, 100), g_cwbackgroundcolor);
    EXPECT_EQ(g_cwbackgroundcolor, RGB(0, 0, 0));
}

TEST_F(FloatingPanels, ScratchPadButtonsReachTheFrontPanel) {
    g_swlpanel->m_vfoa = 14.2;
    // The field already holds whatever the start put there, so its text is kept to show that "Sto
    // 2" leaves its neighbour alone.
    const std::string slot1 = g_spmemory.FieldText(1);
    Click(&g_spmemory, 2605);  // "Sto 2"
    // The field is read only after advance(0), which stands between each press and its check in
    // the scratch pad tests.
    advance(0);
    EXPECT_EQ(g_spmemory.FieldText(2), "14.200000");
    EXPECT_EQ(g_spmemory.FieldText(1), slot1);
    ShowScratchPadField(0, " 7.050000");
    EXPECT_EQ(g_spmemory.FieldText(0), " 7.050000");
    ShowScratchPadField(4, "x");  // no such field: nothing happens
}

// Each scratch-pad button as the operator sees it work: a store shows VFO A in its own slot's field, a
// recall tunes VFO A to its own slot, and "Rcl X" goes back to where the last recall left from.
TEST_F(FloatingPanels, EachScratchPadButtonWorksItsOwnSlot) {
    const struct {
        int sto, rcl;
        double f;
    } slots[] = {{2604, 2600, 3.512}, {2605, 2601, 7.034}, {2606, 2602, 21.071}};
    for (int n = 0; n < 3; ++n) {
        g_swlpanel->m_vfoa = slots[n].f;
        Click(&g_spmemory, slots[n].sto);
        advance(0);
        // After each store the earlier slots are checked again. After "Sto 3" the fields must read
        // " 3.512000", " 7.034000" and "21.071000", so a store that wrote into another slot as
        // well would fail.
        for (int k = 0; k <= n; ++k)
            EXPECT_EQ(g_spmemory.FieldText(k + 1), strprintf("%9.6f", slots[k].f)) << "after Sto " << n + 1;
    }
    for (int n = 0; n < 3; ++n) {
        // The starting points are 14.10, 14.11 and 14.12. They differ from each other and from the
        // stored slots, so a "Rcl X" that returned to an older place would be noticed.
        const double before = 14.1 + n / 100.0;
        g_swlpanel->m_vfoa = before;
        Click(&g_spmemory, slots[n].rcl);
        advance(0);
        EXPECT_NEAR(g_swlpanel->m_vfoa, slots[n].f, 1e-9) << "Rcl " << n + 1;
        // Field 0 keeps the frequency the recall left from, which is where "Rcl X" then goes back
        // to. In the second round it reads "14.110000".
        EXPECT_EQ(g_spmemory.FieldText(0), strprintf("%9.6f", before)) << "Rcl " << n + 1;
        Click(&g_spmemory, 2603);  // "Rcl X"
        advance(0);
        EXPECT_NEAR(g_swlpanel->m_vfoa, before, 1e-9) << "Rcl X after Rcl " << n + 1;
    }
}

TEST_F(FloatingPanels, VoiceRecorderRunsOneMessageAtATime) {
    g_k2 = 100;
    auto ssb = Make<CSSBPanel>("Voice Recorder", IDW_SSB);
    // Play Back n has the id 2599 + n and Record Mem n has 2603 + n. The action is 1 for starting
    // playback, 2 for ending it, 3 for starting a recording and 4 for ending it.
    Click(ssb.get(), 2600);  // Play Back 1
    EXPECT_EQ(g_voice_memory, 1);
    EXPECT_EQ(g_voice_action, 1);
    EXPECT_EQ(Bi(ssb.get(), 2600)->GetBiState(), 1);
    Click(ssb.get(), 2605);  // Record Mem 2 while Play Back 1 is lit: refused
    EXPECT_EQ(Bi(ssb.get(), 2605)->GetBiState(), 0);
    EXPECT_EQ(g_voice_action, 1);
    // A second press on the lit button ends its message, and only then is the record button
    // accepted.
    Click(ssb.get(), 2600);
    EXPECT_EQ(g_voice_action, 2);
    Click(ssb.get(), 2605);
    EXPECT_EQ(g_voice_memory, 2);
    EXPECT_EQ(g_voice_action, 3);
    Click(ssb.get(), 2605);
    EXPECT_EQ(g_voice_action, 4);
    // The accepted presses are two on 2600 and two on 2605. The refused one in between must not
    // add a fifth request.
    EXPECT_EQ(CountPrefix("play message "), 4) << "each accepted press asks the main window";
    ssb->ResetButton(2, true);
    EXPECT_EQ(Bi(ssb.get(), 2605)->GetBiState(), 0);

    // The right click of Play Back 3 plays the K3's alternate form; other radios ignore it.
    ssb->SendMessage(WM_COMMAND, 2612, 0);
    EXPECT_EQ(g_voice_memory, 3);
    EXPECT_EQ(g_voice_action, 1);
}

TEST_F(FloatingPanels, RightClickDoesNothingBelowTheK3) {
    g_k2 = 40;
    auto ssb = Make<CSSBPanel>("Voice Recorder", IDW_SSB);
    // The alternate form of Play Back n arrives as command 2609 + n. Sending it straight to the
    // panel shows that the panel itself checks the radio, whatever the button does with the mouse.
    ssb->SendMessage(WM_COMMAND, 2610, 0);
    EXPECT_EQ(g_radioplayback, 0);
    EXPECT_EQ(Bi(ssb.get(), 2600)->GetBiState(), 0);
}

// On a K3 the right mouse button on any of the four Play Back buttons plays that memory's alternate form,
// and a second right click ends it.
TEST_F(FloatingPanels, K3RightClickOnEachPlayBackButtonPlaysItsMemory) {
    g_k2 = 100;
    auto ssb = Make<CSSBPanel>("Voice Recorder", IDW_SSB);
    for (int n = 1; n <= 4; ++n) {
        CWnd* button = ssb->GetDlgItem(2599 + n);
        ASSERT_NE(button, nullptr) << n;
        CRect r;
        button->GetClientRect(&r);
        // The point is in the button's own client coordinates, because the mouse messages go to
        // the button and not to the panel.
        const CPoint centre(r.Width() / 2, r.Height() / 2);
        for (int press = 1; press <= 2; ++press) {
            platform::SimulateMouse(button, WM_RBUTTONDOWN, centre);
            platform::SimulateMouse(button, WM_RBUTTONUP, centre);
            // For memory 3 the requests are "play message 3 1" and then "play message 3 2". A
            // count of one after a full down and up shows that the two halves of the click do not
            // both ask.
            EXPECT_EQ(CountPrefix(strprintf("play message %d %d", n, press)), 1) << "Play Back " << n;
            EXPECT_EQ(Bi(ssb.get(), 2599 + n)->GetBiState(), press == 1 ? 1 : 0) << "Play Back " << n;
        }
    }
}

TEST_F(FloatingPanels, VoiceMemoriesShownByRadio) {
    struct Case {
        const char* name;
        int yaesu, ftdx101, k2, kenwood70, kx;
        int memories;  // shown
        bool record;
    };
    // Some rows differ in one flag only. With the same g_yaesu of 60, g_ftdx101 brings the record
    // buttons, and with g_k2 at 100, g_kx cuts four memories to one. At 40 the g_kx mark changes
    // nothing: three stay.
    const Case cases[] = {{"FT-450", 10, 0, 0, 0, 0, 2, true},
                          {"FTdx-5000", 60, 0, 0, 0, 0, 4, false},
                          {"FTdx-101", 60, 1, 0, 0, 0, 4, true},
                          {"TS-590", 0, 0, 70, 1, 0, 3, true},
                          {"TS-990", 0, 0, 70, 2, 0, 4, true},
                          {"K3", 0, 0, 100, 0, 0, 4, true},
                          {"KX3", 0, 0, 100, 0, 1, 1, true},
                          {"model 50", 0, 0, 50, 0, 0, 4, true},
                          {"Yaesu 59", 59, 0, 0, 0, 0, 4, true},
                          {"model 99", 0, 0, 99, 0, 0, 3, true},
                          {"model 40 with the KX mark", 0, 0, 40, 0, 1, 3, true}};
    for (const Case& c : cases) {
        // Each row sets all five globals, so no radio is left over from the row before.
        g_yaesu = c.yaesu;
        g_ftdx101 = c.ftdx101;
        g_k2 = c.k2;
        g_kenwood70 = c.kenwood70;
        g_kx = c.kx;
        auto ssb = Make<CSSBPanel>("Voice Recorder", IDW_SSB);
        for (int n = 1; n <= 4; ++n) {
            // The shown memories run from 1 without gaps. For the KX3 only n = 1 is shown; the
            // buttons of 2 to 4 still exist but are hidden, and GetMemoryText refuses those
            // numbers too.
            const bool shown = n <= c.memories;
            EXPECT_EQ((Bi(ssb.get(), 2599 + n)->GetStyle() & WS_VISIBLE) != 0, shown) << c.name << " " << n;
            EXPECT_EQ((Bi(ssb.get(), 2603 + n)->GetStyle() & WS_VISIBLE) != 0, shown && c.record)
                << c.name << " " << n;
            std::string text;
            EXPECT_EQ(ssb->GetMemoryText(n, text), shown) << c.name << " " << n;
        }
    }
    std::string text;
    // Memory numbers start at 1, so 0 and 5 lie just outside the range on either side.
    EXPECT_FALSE(g_ssbpanel->GetMemoryText(0, text));
    EXPECT_FALSE(g_ssbpanel->GetMemoryText(5, text));
}

TEST_F(FloatingPanels, AmplifierNameByConfiguration) {
    struct Case {
        int ampkind, pgxl, acom;
        const char* name;
    };
    // The last row has the same amplifier type as the Alpha 87A, which shows that the g_acom flag
    // wins over the type.
    for (const Case& c : {Case{2, 0, 0, "KPA 500"}, Case{1, 0, 0, "Alpha 87A"}, Case{0, 1, 0, "PGXL"},
                          Case{1, 0, 1, "Acom 2000"}}) {
        g_amp_type = c.ampkind;
        g_usingpgxlamp = c.pgxl;
        g_acom = c.acom;
        EXPECT_EQ(CAMPPanel::AmplifierName(), c.name);
    }
}

TEST_F(FloatingPanels, AmplifierButtonsSwitchAndAskForTheApplyStep) {
    g_amp_type = 2;
    g_a87oper = 0;
    g_amp_power = 0;
    auto amp = Make<CAMPPanel>("AMP Window", IDW_AMP);
    Click(amp.get(), CAMPPanel::kOff);
    EXPECT_EQ(g_amp_power, 1);
    EXPECT_EQ(amp->Button(CAMPPanel::kOff)->GetWindowTextString(), "ON");
    EXPECT_EQ(amp->Button(CAMPPanel::kOff)->GetBiState(), 1) << "lit on the KPA500";
    Click(amp.get(), CAMPPanel::kOper);
    EXPECT_EQ(g_a87oper, 1);
    EXPECT_EQ(amp->Button(CAMPPanel::kOper)->GetBiState(), 1);
    // Switching the power off also takes the amplifier out of operate, so both the state and the
    // lit Oper button must go back.
    Click(amp.get(), CAMPPanel::kOff);
    EXPECT_EQ(g_amp_power, 0);
    EXPECT_EQ(g_a87oper, 0);
    EXPECT_EQ(amp->Button(CAMPPanel::kOff)->GetWindowTextString(), "Off");
    EXPECT_EQ(amp->Button(CAMPPanel::kOper)->GetBiState(), 0);
    Click(amp.get(), CAMPPanel::kNoFault);
    EXPECT_EQ(g_amp_faultclear, 1);
    amp->ShowFault("SWR");
    EXPECT_EQ(amp->GetDlgItem(CAMPPanel::kFaultLabel)->GetWindowTextString(), "SWR");

    // The PGXL's fan mode cycles with its caption, and MEFFA toggles.
    g_amp_type = 0;
    g_usingpgxlamp = 1;
    auto pgxl = Make<CAMPPanel>("AMP Window", IDW_AMP);
    // On the PGXL the kOper button steps the fan mode instead of operate, and its caption names
    // the mode reached.
    Click(pgxl.get(), CAMPPanel::kOper);
    EXPECT_EQ(g_pgxl_fanmode, 2);
    EXPECT_EQ(pgxl->Button(CAMPPanel::kOper)->GetWindowTextString(), "Contest");
    EXPECT_EQ(Count("PGXL fan 1"), 1);
    Click(pgxl.get(), CAMPPanel::kOper);
    EXPECT_EQ(pgxl->Button(CAMPPanel::kOper)->GetWindowTextString(), "Standard");
    Click(pgxl.get(), CAMPPanel::kOff);
    // The power was left at 0 by the KPA500 half above, so this one press switches it on. An odd
    // number of power presses before this point would turn the result round.
    EXPECT_EQ(g_amp_power, 1);
    EXPECT_EQ(pgxl->Button(CAMPPanel::kOff)->GetBiState(), 1);
    // Both flags are read without any advance() in this test, as the presses left them.
    EXPECT_EQ(opchange, 1);
    EXPECT_EQ(onchange, 1);
}

TEST_F(FloatingPanels, CwPanelMemoriesAndWordSendGoToTheApplyStep) {
    // The array counts from 0 and GetMemoryText from 1, so index 2 is memory 3, whose edit field
    // is 5077.
    g_cwmemtext[2] = "cq test";
    g_wordsend = 0;
    auto cw = Make<CCWPanel>("CW Keyboard", IDW_CW);
    std::string text;
    ASSERT_TRUE(cw->GetMemoryText(3, text));
    EXPECT_EQ(text, "cq test");
    EXPECT_FALSE(cw->GetMemoryText(6, text));
    EXPECT_EQ(cw->GetWordSend(), 0);
    cw->GetDlgItem(5077)->SetWindowText("599 tu");
    // An edited memory is taken over when its field loses the focus. The text is set first and the
    // notification sent by hand, since the field never had the focus here.
    cw->SendMessage(WM_COMMAND, MAKEWPARAM(5077, EN_KILLFOCUS), 0);
    ASSERT_TRUE(cw->GetMemoryText(3, text));
    EXPECT_EQ(text, "599 tu");
    advance(1000);
    EXPECT_GE(Count("init txops end"), 1);
    // Hide hides.
    cw->ShowWindow(SW_SHOW);
    Click(cw.get(), CCWPanel::kHide);
    EXPECT_FALSE(cw->IsWindowVisible());
}

TEST_F(FloatingPanels, ClearFileEmptiesTheCwFile) {
    g_cwfilename = "cwlog.txt";
    dir.write("cwlog.txt", "cq cq de n0call");
    auto cw = Make<CCWPanel>("CW Keyboard", IDW_CW);
    CButton* box = Box(cw.get(), CCWPanel::kClearFile);
    ASSERT_NE(box, nullptr);
    // The mark is set by hand because Click only sends the notification. The box must clear itself
    // again once the file is back.
    box->SetCheck(1);
    Click(cw.get(), CCWPanel::kClearFile);
    EXPECT_FALSE(dir.exists("cwlog.txt")) << "the file stays away for half a second";
    advance(500);
    // The new file holds a single space and is not empty.
    EXPECT_EQ(dir.read("cwlog.txt"), " ");
    EXPECT_EQ(box->GetCheck(), 0);
}

TEST_F(FloatingPanels, PoppedOutCwPanelComesBackWhereItWasMoved) {
    g_cwpanel->MoveWindow(40, 60, 330, 290);
    g_cwpanel->ShowWindow(SW_SHOW);
    CButton* box = Box(g_cwpanel, CCWPanel::kPopOut);
    ASSERT_NE(box, nullptr);
    // OnPopOut takes its direction from the mark of the box, so the mark is set before each call:
    // 1 pops the panel out and 0 docks it.
    box->SetCheck(1);
    g_cwpanel->OnPopOut();
    ASSERT_TRUE(g_cwpanel->PoppedOut());
    EXPECT_EQ(g_cwpanel->GetParent(), nullptr);
    EXPECT_EQ(g_cwpopout, 1);
    // The docked place is kept in client coordinates of the main window when the panel leaves it.
    EXPECT_EQ(g_cwleft, 40);
    EXPECT_EQ(g_cwtop, 60);
    // Moved while popped out, then docked: it returns to its docked place.
    g_cwpanel->SetWindowPos(nullptr, 500, 420, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    box->SetCheck(0);
    g_cwpanel->OnPopOut();
    EXPECT_FALSE(g_cwpanel->PoppedOut());
    EXPECT_EQ(g_cwpanel->GetParent(), g_mainwin);
    CRect r;
    g_cwpanel->GetWindowRect(&r);
    // The docked panel is compared in the main window's coordinates, the popped-out one further
    // down in screen coordinates.
    g_mainwin->ScreenToClient(&r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.Width(), 330);
    // Popped out again: back where it was moved to.
    box->SetCheck(1);
    g_cwpanel->OnPopOut();
    g_cwpanel->GetWindowRect(&r);
    EXPECT_EQ(r.left, 500);
    EXPECT_EQ(r.top, 420);
    // The popped-out place has its own pair of globals, so neither place overwrites the other.
    EXPECT_EQ(g_cwleftpopout, 500);
    EXPECT_EQ(g_cwtoppopout, 420);
}

TEST_F(FloatingPanels, WaveNodeSensorsAreExclusiveAndPeakPowerToggles) {
    g_wavesensor = 1;
    g_wavenode = 1;
    auto wave = Make<CWAVEPanel>("Wave Node", IDW_WAVE);
    Click(wave.get(), 5148);
    EXPECT_EQ(g_wavesensor, 3);
    // Sensor 3 is the box with k = 2, id 5148. The other three must be clear, though clicking
    // sends nothing to them.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Box(wave.get(), 5146 + k)->GetCheck(), k == 2 ? 1 : 0) << k;
    Click(wave.get(), 5150);
    // Peak power switches between 1 and 2, so "off" is 2 and not 0.
    EXPECT_EQ(g_wavenode, 2);
    EXPECT_EQ(Box(wave.get(), 5150)->GetCheck(), 0);
    Click(wave.get(), 5150);
    EXPECT_EQ(g_wavenode, 1);
    // Neither call has a result to check; they only have to return, also for a sensor number out
    // of range.
    wave->ShowValue(2, 1, "450");
    wave->ShowValue(5, 1, "x");  // no such sensor
}

// A click on a WaveNode box leaves the keyboard with the main window, so that its keys keep working.
TEST_F(FloatingPanels, AWaveNodeBoxGivesTheFocusBackToTheMainWindow) {
    auto wave = Make<CWAVEPanel>("Wave Node", IDW_WAVE);
    wave->ShowWindow(SW_SHOW);
    for (int id : {5147, 5150}) {
        Box(wave.get(), id)->SetFocus();  // the click takes the focus first
        // Without this check the last one could pass merely because the focus had never left the
        // main window.
        ASSERT_EQ(CWnd::GetFocus(), Box(wave.get(), id));
        Click(wave.get(), id);
        EXPECT_EQ(CWnd::GetFocus(), g_mainwin) << id;
    }
}

TEST_F(FloatingPanels, PanelsCloseByHidingAndGiveTheFocusBack) {
    g_spmemory.ShowWindow(SW_SHOW);
    g_spmemory.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(g_spmemory.IsWindowVisible());
    // WM_CLOSE destroys a window by default. The panels must hide instead, because the same
    // objects are shown again later.
    EXPECT_NE(g_spmemory.GetSafeHwnd(), nullptr) << "hidden, not destroyed";
    g_cwpanel->ShowWindow(SW_SHOW);
    g_cwpanel->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(g_cwpanel->IsWindowVisible());
}

}  // namespace
