// The small buttons: contour and audio peak, the microphone/AP selector, the K2 DSP buttons, the
// volume link, the "HI" cut on a filter-table radio, the Qsk button's right click and the Spot button
// during the spot sequence.
#include <cstring>
#include <functional>
#include <utility>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "support/main_window_fixture.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

class SmallButtons : public testsupport::AppTest {};

TEST_F(SmallButtons, ContourAndAudioPeakExcludeEachOtherExceptOnTheFt991Group) {
    struct Case {
        const char* family;
        int expectAp;
    };
    const Case cases[] = {{"ftdx101", 0}, {"ft991", 1}};
    for (const Case& c : cases) {
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        p->OnPanelCommand(2703);
        EXPECT_EQ(p->m_apon, 1);
        p->OnPanelCommand(2702);
        EXPECT_EQ(p->m_coon, 1);
        EXPECT_EQ(p->m_apon, c.expectAp) << c.family;
    }
}

TEST_F(SmallButtons, MicrophoneAndAudioPeakSelector) {
    LivePanel k4("k4");
    g_apfstate = 2;
    k4.panel->OnPanelCommand(5100);
    EXPECT_EQ(g_apfstate, 0);
    EXPECT_TRUE(k4.Sent(5240));
    LivePanel other("k3");
    g_micselect = 0;
    other.panel->OnPanelCommand(5100);
    EXPECT_EQ(g_micselect, 1);
    EXPECT_TRUE(other.Sent(6134));
}

TEST_F(SmallButtons, K2DspNoiseReductionLevel) {
    LivePanel live("k2");
    CSwlPanel* p = live.panel;
    g_k2displayok = 1;
    p->m_dspnrlevel = 4;
    p->m_mode = '1';
    p->OnPanelCommand(6115);
    EXPECT_EQ(p->m_dspnrlevel, 1);
    EXPECT_EQ(p->m_dspnr, 1);
    EXPECT_EQ(g_k2switchpending, 1);
    EXPECT_TRUE(live.Sent(6116));
    p->m_mode = '0';
    p->OnPanelCommand(6115);
    EXPECT_EQ(p->m_dspnrlevel, 1);
}

// The K2's DSP buttons show the state their clicks make: the NR button's caption follows its level.
TEST_F(SmallButtons, K2DspButtonsShowTheirState) {
    const Family k2dsp{"k2 with dsp", [] { g_k2 = 1, g_k2dsp = 1; }};
    LivePanel live(k2dsp);
    CSwlPanel* p = live.panel;
    g_k2displayok = 1;
    p->m_mode = MODE_USB;
    ASSERT_NE(p->Button(6113), nullptr);
    EXPECT_EQ(p->Button(6113)->GetWindowTextString(), "NR 1");
    Click(p, 6108);  // DSP on
    EXPECT_EQ(p->Button(6108)->GetBiState(), 1);
    for (const char* want : {"NR 2", "NR 3", "NR 4", "NR 1"}) {
        Click(p, 6113, true);  // next level, NR on
        EXPECT_EQ(p->Button(6113)->GetWindowTextString(), want);
        EXPECT_EQ(p->Button(6113)->GetBiState(), 1);
    }
    Click(p, 6111);  // FIL 3
    for (int id = 6109; id <= 6112; ++id) EXPECT_EQ(p->Button(id)->GetBiState(), id == 6111 ? 1 : 0) << id;
    Click(p, 6113);  // NR off
    EXPECT_EQ(p->Button(6113)->GetBiState(), 0);
    EXPECT_TRUE(live.Sent(6116));
}

// The K2's auto notch serves the sideband modes only; the NR button also serves CW. A press that is
// refused neither lights the button nor starts a switch sequence.
TEST_F(SmallButtons, K2DspAnotchAndNrByMode) {
    const Family k2dsp{"k2 with dsp", [] { g_k2 = 1, g_k2dsp = 1; }};
    struct Row {
        const char* mode;
        int modeButton;
        int anotchLit, nrLit;
    };
    const Row rows[] = {
        {"USB", 101, 1, 1},
        {"LSB", 102, 1, 1},
        {"CW", 103, 0, 1},
        {"AM", 100, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        LivePanel live(k2dsp);
        CSwlPanel* p = live.panel;
        Click(p, r.modeButton);
        Click(p, 6108);  // DSP on
        live.sent().clear();
        Click(p, 6114);
        EXPECT_EQ(p->Button(6114)->GetBiState(), r.anotchLit);
        EXPECT_EQ(live.Sent(6116), r.anotchLit == 1);
        live.sent().clear();
        Click(p, 6113);
        EXPECT_EQ(p->Button(6113)->GetBiState(), r.nrLit);
        EXPECT_EQ(live.Sent(6116), r.nrLit == 1);
    }
}

TEST_F(SmallButtons, VolumeLinkKeepsTheDifference) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_volumelock = 0;
    p->m_volume = 40;
    g_volumeb = 30;
    p->OnPanelCommand(597);
    EXPECT_EQ(g_volumelock, 1);
    EXPECT_EQ(g_volumediff, 10);
    p->SendMessage(2360, 2360, 50);  // VFO B follows ten below
    EXPECT_EQ(g_volumeb, 40);
    EXPECT_FALSE(live.Sent(1226)) << "without dual watch VFO B's volume stays at the panel";
    p->OnPanelCommand(439);  // dual watch on: VFO B's new volume goes on to the radio
    live.sent().clear();
    p->SendMessage(2360, 2360, 45);
    EXPECT_TRUE(live.Sent(1226));
    p->OnPanelCommand(439);
    p->OnPanelCommand(597);
    EXPECT_EQ(g_volumelock, 0);
    // VFO B set louder than A before linking: A near the top takes B to the top of its range, no further.
    p->SendMessage(2360, 2360, 20);
    p->SendMessage(441, 441, 30);
    p->OnPanelCommand(597);
    EXPECT_EQ(g_volumediff, -10);
    p->SendMessage(2360, 2360, 60);
    EXPECT_EQ(g_volumeb, 63);
    p->OnPanelCommand(597);
}

TEST_F(SmallButtons, HiCutOnAFilterTableRadioSelectsTheNextNarrowerRow) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_mode = '1';
    p->SetFilterIndex(2);
    Click(p, 2490);
    EXPECT_EQ(p->m_filter, 3);
    Click(p, 2490, true);
    EXPECT_EQ(p->m_filter, 2);
    p->m_mode = '0';  // only in the sidebands
    Click(p, 2490);
    EXPECT_EQ(p->m_filter, 2);
    p->m_mode = '1';
    Click(p, 2490, true);  // the right click reaches the widest row, then stops there
    EXPECT_EQ(p->m_filter, 1);
    Click(p, 2490, true);
    EXPECT_EQ(p->m_filter, 1);
}

// The label the face made at a design rectangle, found by where it stands on the panel.
CStatic* LabelAt(CSwlPanel* p, int l, int t, int r, int b) {
    for (const CSwlPanel::PanelControl& c : p->Controls())
        if (c.cls == "CStatic" && PanelRect(p, c.wnd) == Pixels(l, t, r, b))
            return static_cast<CStatic*>(c.wnd);
    return nullptr;
}

TEST_F(SmallButtons, SliderValueLabelsShowTheFamilyScale) {
    struct Case {
        const char* family;
        int yaesu20;  // -1 keeps the family's sub-model
        int slider, pos;
        int l, t, r, b;  // the value label under the slider
        const char* text;
    };
    const Case cases[] = {
        {"omni7", -1, 1521, 127, -61, 241, -42, 256, "300"},  // 127 x 290 / 127 + 10
        {"omni7", -1, 1521, 0, -61, 241, -42, 256, "10"},
        {"omni7", -1, 1521, 50, -61, 241, -42, 256, "124"},  // 50 x 290 / 127 = 114, + 10
        {"kachina", -1, 1521, 3, -21, 241, -1, 256, "3"},
        {"ftdx101", -1, 2700, 35, -19, 241, 0, 256, "100"},  // x 10 - 250
        {"ft991", 1, 2700, 14, -19, 241, 0, 256, "100"},     // sub-model 1: x 25 - 250
        {"ft991", -1, 2700, 20, -19, 241, 0, 256, "-50"},
        {"ft991", -1, 2701, 15, -42, 241, -19, 256, "150"},  // sub-model 3: x 10
        {"ftdx101", -1, 2701, 32, -42, 241, -19, 256, "320"},
        {"ft991", 1, 2701, 3, -42, 241, -19, 256, "300"},  // other sub-models: x 100
        {"ftdx101", -1, 2710, 0, -82, 241, -61, 256, "-9"},
        {"ftdx101", -1, 2710, 18, -82, 241, -61, 256, "9"},
    };
    for (const Case& c : cases) {
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        if (c.yaesu20 >= 0) g_yaesu20 = c.yaesu20;
        CStatic* label = LabelAt(p, c.l, c.t, c.r, c.b);
        ASSERT_NE(label, nullptr) << c.family << " " << c.slider;
        p->SendMessage(static_cast<UINT>(c.slider), static_cast<WPARAM>(c.slider), c.pos);
        EXPECT_EQ(label->GetWindowTextString(), c.text) << c.family << " " << c.slider << " at " << c.pos;
    }
}

// The stored notch width is applied at start on the Kachina and the Omni VII as if the slider had been
// moved there: its label shows it on the family's scale.
class StartedPanel : public MainWindowTest {
  protected:
    // The text of the value label under the notch-width slider (at its design rectangle) once started.
    std::string NotchWidthLabel(const std::string& ini, int l, int t, int r, int b) {
        Open("[OPERATING STATUS]\n" + ini);
        if (!g_swlpanel) return "(no panel)";
        CStatic* label = LabelAt(g_swlpanel, l, t, r, b);
        return label ? label->GetWindowTextString() : "(no label)";
    }
};

TEST_F(StartedPanel, TheStoredNotchWidthShowsUnderItsSliderAtStartOnTheOmniVii) {
    EXPECT_EQ(NotchWidthLabel("OMNI7=1\nNOTCH WIDTH=50\n", -61, 241, -42, 256),
              "124");  // 50 x 290 / 127 + 10
}

TEST_F(StartedPanel, TheStoredNotchWidthShowsUnderItsSliderAtStartOnTheKachina) {
    EXPECT_EQ(NotchWidthLabel("KACHINA=1\nNOTCH WIDTH=3\n", -21, 241, -1, 256), "3");
}

// The memory-tune-only face names its three program buttons as the settings file does.
TEST_F(StartedPanel, UserProgramButtonsShowTheNamesStoredInTheSettings) {
    Open("[OPERATING STATUS]\nMEMTUNE ONLY=1\nUser 1 MT Only=Logger\nUser 2 MT Only=Decoder\n"
         "User 3 MT Only=Propagation\n");
    ASSERT_NE(g_swlpanel, nullptr);
    const std::pair<int, const char*> buttons[] = {{6150, "Logger"}, {6151, "Decoder"}, {6152, "Propagation"}};
    for (auto [id, caption] : buttons) {
        CWnd* b = g_swlpanel->GetDlgItem(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_TRUE(b->IsWindowVisible()) << id;
        EXPECT_EQ(b->GetWindowTextString(), caption) << id;
    }
}

TEST_F(SmallButtons, PollButtonOffGivesUpThePollInFlight) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_tentec = 2;
    g_k1elkeyer = 0;
    g_yaesu = 0;
    g_polling = 1;
    g_pollsent = 1;
    CBiStateButton* poll = p->Button(560);
    ASSERT_NE(poll, nullptr);
    poll->SetState(1);
    Click(p, 560);
    EXPECT_EQ(g_polling, 0);
    EXPECT_EQ(poll->GetBiState(), 0);
    EXPECT_EQ(g_pollsent, 0);
    Click(p, 560);  // back on: the button lights and nothing is marked as sent
    EXPECT_EQ(g_polling, 1);
    EXPECT_EQ(poll->GetBiState(), 1);
    EXPECT_EQ(g_pollsent, 0);
}

// A left click while the right click's automatic spot sequence runs restarts the sequence with the button
// unlit.
TEST_F(SmallButtons, SpotClickDuringTheSpotSequenceUnlightsTheButton) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    ASSERT_NO_FATAL_FAILURE(Click(p, IDC_CW));
    CBiStateButton* spot = p->Button(IDC_SPOT);
    ASSERT_NE(spot, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(p, IDC_SPOT, true));
    ASSERT_EQ(spot->GetBiState(), 1) << "the right click starts the sequence lit";
    ASSERT_NO_FATAL_FAILURE(Click(p, IDC_SPOT));
    EXPECT_EQ(spot->GetBiState(), 0);
}

TEST_F(SmallButtons, UserKeyCodesGoToTheRadio) {
    LivePanel live("k3");
    struct Case {
        int id, code;
    };
    for (const Case& c : {Case{5085, 1}, Case{5088, 4}, Case{5101, 10}}) {
        live.panel->OnPanelCommand(c.id);
        EXPECT_EQ(g_keycode, c.code);
        EXPECT_EQ(g_tuning, 0);  // the notice turned the key request's -2 back to 0
    }
}

TEST_F(SmallButtons, QskRightClickKeepsTheBreakInDelayAndLightsQsk) {
    struct Case {
        int semiState, semiValue, qskValue;
    };
    // The delay 250 goes to the semi break-in value while semi is on, else to the QSK value.
    for (const Case& c : {Case{0, 11, 250}, Case{1, 250, 22}}) {
        LivePanel live("flex6000");
        CSwlPanel* p = live.panel;
        g_semistate = c.semiState;
        g_semivalue = 11;
        g_qskvalue = 22;
        g_f6kdelay = 250;
        CBiStateButton* qsk = p->Button(5192);
        ASSERT_NE(qsk, nullptr);
        qsk->SetState(0);
        ASSERT_NO_FATAL_FAILURE(Click(p, 5192, true));
        EXPECT_EQ(qsk->GetBiState(), 1) << c.semiState;
        EXPECT_EQ(g_semivalue, c.semiValue) << c.semiState;
        EXPECT_EQ(g_qskvalue, c.qskValue) << c.semiState;
        EXPECT_EQ(g_semistate, c.semiState);  // the right click does not switch the break-in kind
    }
}

}  // namespace

namespace {

// What each slider stores for a position, on both sides of the power cap and the K3 group's volume curve.
TEST_F(SmallButtons, SlidersStoreTheirScaledValue) {
    struct Case {
        const char* what;
        int k2;
        double factor;
        int slider, pos;
        std::function<int(CSwlPanel*)> stored;
        int expect;
    };
    auto power = [](CSwlPanel*) { return g_power; };
    auto volume = [](CSwlPanel* p) { return p->m_volume; };
    const Case cases[] = {
        {"power 240", 0, 1.0, 725, 240, power, 240},
        {"power 241", 0, 1.0, 725, 241, power, 255},
        {"power factor 3", 0, 3.0, 725, 200, power, 66},
        {"volume K3", 100, 1.0, 2360, 32, volume, 16},
        {"volume K3 top", 100, 1.0, 2360, 63, volume, 63},
        {"volume code 99", 99, 1.0, 2360, 32, volume, 32},
        {"RF gain A bottom", 0, 1.0, 2359, 0, [](CSwlPanel* p) { return p->m_rfgain; }, 127},
        {"RF gain A top", 0, 1.0, 2359, 127, [](CSwlPanel* p) { return p->m_rfgain; }, 0},
        {"RF gain B", 0, 1.0, 2499, 27, [](CSwlPanel* p) { return p->m_rfgainb; }, 100},
        {"BFO centre", 0, 1.0, 2639, 200, [](CSwlPanel* p) { return p->m_bfo; }, 0},
        {"BFO bottom", 0, 1.0, 2639, 0, [](CSwlPanel* p) { return p->m_bfo; }, -2000},
        {"BFO one up", 0, 1.0, 2639, 201, [](CSwlPanel* p) { return p->m_bfo; }, 10},
        {"keyer speed", 0, 1.0, 726, 12, [](CSwlPanel*) { return g_keyerspeed; }, 12},
        {"squelch", 0, 1.0, 2387, 9, [](CSwlPanel* p) { return p->m_sqlsetting; }, 9},
        {"P.Sel", 0, 1.0, 2637, 33, [](CSwlPanel* p) { return p->m_psellevel; }, 33},
        {"auto notch level, PowerSDR console", 75, 1.0, 2591, 7,
         [](CSwlPanel* p) { return p->m_autonotchlevel; }, 7},
        {"auto notch, other radio", 70, 1.0, 2591, 2, [](CSwlPanel* p) { return p->m_notch; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_k2 = c.k2;
        g_powerfactor = c.factor;
        g_bfodefault = 0;
        p->SendMessage(static_cast<UINT>(c.slider), static_cast<WPARAM>(c.slider), c.pos);
        EXPECT_EQ(c.stored(p), c.expect);
    }
}

// The squelch / noise-blanker view switch outside the K3 dual: from the squelch view it shows the
// noise-blanker slider, from there the squelch slider again.
TEST_F(SmallButtons, SquelchViewSwitchAlternatesTheTwoSliders) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    CBiStateButton* view = p->Button(563);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(p->m_SquelchSlider, nullptr);
    ASSERT_NE(p->m_NbSlider, nullptr);
    const struct {
        const char* caption;
        bool nbShown;
    } presses[] = {{"NB", true}, {"SQ", false}, {"NB", true}};
    for (const auto& e : presses) {
        p->OnPanelCommand(563);
        EXPECT_EQ(view->GetWindowTextString(), e.caption);
        EXPECT_EQ((p->m_NbSlider->GetStyle() & WS_VISIBLE) != 0, e.nbShown) << e.caption;
        EXPECT_EQ((p->m_SquelchSlider->GetStyle() & WS_VISIBLE) != 0, !e.nbShown) << e.caption;
    }
}

// On the K3 dual the two noise-blanker pages hold their own levels: a level set on one page is not the
// other's, and each page shows its own again when it comes back.
TEST_F(SmallButtons, K3DualNoiseBlankerPagesKeepTheirOwnLevels) {
    LivePanel live("k3dual");
    CSwlPanel* p = live.panel;
    CSlider* nb = p->m_NbSlider;
    CStatic* value = p->m_SliderLabels[CSwlPanel::kNbValue];
    ASSERT_NE(nb, nullptr);
    ASSERT_NE(value, nullptr);
    auto slideTo = [nb](int v) {  // a click on the slider where the value lies
        CRect r;
        nb->GetClientRect(&r);
        const CPoint at(r.Width() / 2, nb->PointFromValue(v));
        platform::SimulateMouse(nb, WM_LBUTTONDOWN, at);
        platform::SimulateMouse(nb, WM_LBUTTONUP, at);
    };
    const int first = nb->GetRangeMin() + (nb->GetRangeMax() - nb->GetRangeMin()) * 3 / 4;
    Click(p, 563);  // "NB", the first page
    ASSERT_EQ(p->Button(563)->GetWindowTextString(), "NB");
    slideTo(first);
    const std::string firstText = value->GetWindowTextString();
    EXPECT_EQ(firstText, std::to_string(nb->GetPos()));
    EXPECT_NE(nb->GetPos(), 0);
    Click(p, 563);  // "nb"
    ASSERT_EQ(p->Button(563)->GetWindowTextString(), "nb");
    EXPECT_EQ(value->GetWindowTextString(), "0");
    slideTo(nb->GetRangeMin() + 1);
    const std::string secondText = value->GetWindowTextString();
    EXPECT_NE(secondText, firstText);
    Click(p, 563);  // "SQ"
    Click(p, 563);  // "NB" again
    ASSERT_EQ(p->Button(563)->GetWindowTextString(), "NB");
    EXPECT_EQ(value->GetWindowTextString(), firstText);
    Click(p, 563);  // "nb" again
    EXPECT_EQ(value->GetWindowTextString(), secondText);
}

// The TS-990's receiver B attenuator cycle, forwards with the left click and backwards with the right.
TEST_F(SmallButtons, Ts990ReceiverBAttenuatorCycle) {
    LivePanel live("ts990");
    CSwlPanel* p = live.panel;
    g_attnb = 0, g_preampb = 1;
    const int forward[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}};
    for (const auto& want : forward) {
        p->OnPanelCommand(173);
        EXPECT_EQ(g_attnb, want[0]);
        EXPECT_EQ(g_preampb, want[1]);
    }
    const int backward[][2] = {{3, 0}, {2, 0}};
    for (const auto& want : backward) {
        p->OnPanelCommand(6133);
        EXPECT_EQ(g_attnb, want[0]);
        EXPECT_EQ(g_preampb, want[1]);
    }
    g_attnb = 2, g_preampb = 1;  // outside the cycle
    p->OnPanelCommand(173);
    EXPECT_EQ(g_attnb, 2);
    EXPECT_EQ(g_preampb, 1);
}

}  // namespace
