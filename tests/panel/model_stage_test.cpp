// The per-model stage of the face for options the family gallery does not cover: the internal tuner's
// buttons, the user transverter row, the panadapter link, the operator log-on pair and the hides of the
// receiver-only families.
#include <set>

#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

bool Visible(CSwlPanel* panel, int id) {
    CWnd* wnd = panel->Control(id);
    return wnd && wnd->GetSafeHwnd() && (wnd->GetStyle() & WS_VISIBLE) != 0;
}

class PanelModelStage : public testsupport::AppTest {
  protected:
    void TearDown() override {
        for (auto& tv : g_usertransverters) tv = UserTransverter{};
        g_swlpanel = nullptr;
        ResetModel();
        testsupport::AppTest::TearDown();
    }
};

// "Auto Tnr" 564, "Byp" 566, "Cap" 567, "Ind" 569, "HiZ" 576, "Sto" 595, "Rcl Tnr" 594, "Ant1" 6200.
const int kTunerButtons[] = {564, 566, 567, 569, 576, 595, 594, 6200};

struct TunerCase {
    const char* name;
    std::function<void()> select;
    int internalTuner;
    std::set<int> shown;
};

TEST_F(PanelModelStage, InternalTunerSettingShowsItsButtons) {
    const std::vector<TunerCase> cases = {
        {"off", [] {}, 0, {}},
        {"one", [] {}, 1, {566, 564, 569, 567, 576}},
        {"one omni7", [] { g_omni7 = 1; }, 1, {566, 564}},
        {"one rx320", [] { g_rx320 = 1; }, 1, {}},
        {"two", [] {}, 2, {564}},
        {"two rx320", [] { g_rx320 = 1; }, 2, {564}},
        {"three", [] {}, 3, {567, 569, 566, 564, 576, 595, 594}},
        {"three rx320", [] { g_rx320 = 1; }, 3, {}},
        {"four", [] {}, 4, {567, 569, 566, 6200, 564, 576, 595, 594}},
    };
    for (const TunerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Family family{c.name, [&c] {
                                c.select();
                                g_internaltuner = c.internalTuner;
                            }};
        auto built = BuildPanel(family);
        for (int id : kTunerButtons) EXPECT_EQ(Visible(built->panel.get(), id), c.shown.count(id) == 1) << id;
        g_swlpanel = nullptr;
    }
}

// A transverter that is off leaves its slot empty; the others keep their fixed places.
TEST_F(PanelModelStage, UserTransverterButtonsKeepTheirSlots) {
    g_usertransverters[1].enabled = 1;
    g_usertransverters[1].label = "2m";
    g_usertransverters[3].enabled = 1;
    g_usertransverters[3].label = "70cm";
    auto built = BuildPanel(*FindFamily("tentec"));
    CSwlPanel* panel = built->panel.get();
    ASSERT_NE(panel->Control(40145), nullptr);
    EXPECT_EQ(panel->Control(40145)->GetWindowTextString(), "2m");
    EXPECT_EQ(PanelRect(panel, panel->Control(40145)), Pixels(539, 257, 569, 274));
    EXPECT_EQ(panel->Control(40146), nullptr);
    ASSERT_NE(panel->Control(40147), nullptr);
    EXPECT_EQ(panel->Control(40147)->GetWindowTextString(), "70cm");
    EXPECT_EQ(PanelRect(panel, panel->Control(40147)), Pixels(473, 257, 503, 274));
    for (int id : {40148, 40149}) EXPECT_EQ(panel->Control(id), nullptr) << id;
}

// A panadapter link turns the single-receiver face into the two-receiver one: the DUAL button appears.
TEST_F(PanelModelStage, PanadapterLinkGivesTheTwoReceiverFace) {
    const Family perseus{"perseus", [] { g_perseuspan = 1; }};
    auto built = BuildPanel(perseus);
    CSwlPanel* panel = built->panel.get();
    EXPECT_EQ(g_panlinkrx2, 1);
    EXPECT_TRUE(Visible(panel, 439));
    ASSERT_NE(panel->Control(124), nullptr);
    EXPECT_EQ(panel->Control(124)->GetWindowTextString(), "Sto SP");
    g_swlpanel = nullptr;
    auto plain = BuildPanel(*FindFamily("tentec"));
    EXPECT_EQ(g_panlinkrx2, 0);
    EXPECT_EQ(plain->panel->Control(439), nullptr);
    EXPECT_EQ(plain->panel->Control(124)->GetWindowTextString(), "Store SP");
}

TEST_F(PanelModelStage, OperatorClientGetsLogOnAndLogOff) {
    const Family client{"client", [] { g_multiclient = 1, g_operatorclient = 1; }};
    auto built = BuildPanel(client);
    CSwlPanel* panel = built->panel.get();
    auto* logOn = dynamic_cast<CBiStateButton*>(panel->Control(5112));
    auto* logOff = dynamic_cast<CBiStateButton*>(panel->Control(5113));
    ASSERT_NE(logOn, nullptr);
    ASSERT_NE(logOff, nullptr);
    EXPECT_EQ(logOn->GetWindowTextString(), "Log On");
    EXPECT_EQ(logOff->GetWindowTextString(), "Log Off");
    EXPECT_EQ(logOn->GetBiState(), 1);
    EXPECT_EQ(logOff->GetBiState(), 0);
    EXPECT_EQ(PanelRect(panel, logOn), Pixels(240, 210, 299, 227));
    g_swlpanel = nullptr;
    auto single = BuildPanel(*FindFamily("tentec"));
    EXPECT_EQ(single->panel->Control(5112), nullptr);
}

// The RX400 has no passband tuning or notch: those controls go, and the squelch takes the blanker's place.
TEST_F(PanelModelStage, Rx400HidesThePassbandGroupAndShowsSquelch) {
    const Family rx400{"rx400", [] { g_rx340 = 2; }};
    auto built = BuildPanel(rx400);
    CSwlPanel* panel = built->panel.get();
    for (int id : {IDC_ANF, 109, IDC_PBT, 2386, 2418, 2490}) EXPECT_FALSE(Visible(panel, id)) << id;
    EXPECT_TRUE(Visible(panel, IDC_SQUELCH_SLIDER));
    EXPECT_FALSE(Visible(panel, IDC_NB_SLIDER));
}

// The RX-320 is a receiver without RF gain, blanker or transmit controls.
TEST_F(PanelModelStage, Rx320HidesTransmitAndGainControls) {
    const Family rx320{"rx320", [] { g_rx320 = 1; }};
    auto built = BuildPanel(rx320);
    CSwlPanel* panel = built->panel.get();
    for (int id : {IDC_RFGAIN_SLIDER, 126, IDC_ANF, IDC_NB_SLIDER, IDC_SQUELCH_SLIDER, 563, 2364, 430, 173,
                   40143, 431, 1402, 1407, 214, 230, 560, 596, 726, 1514, 597, IDC_VOLUMEB_SLIDER, 1552, 725})
        EXPECT_FALSE(Visible(panel, id)) << id;
}

}  // namespace
