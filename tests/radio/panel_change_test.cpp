// The panel-change pass as the radio sees it: request flags and panel rows become the family's commands on
// the wire, each request once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>

#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "platform/input_sim.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"

namespace {

struct PassCase {
    const char* name;
    std::function<void()> setup;      // selectors, requests and panel values before the pass
    std::vector<std::string> wire;    // what the radio receives, in order
    std::function<bool()> afterward;  // state after the pass (null: nothing to check)
};
void PrintTo(const PassCase& c, std::ostream* o) { *o << c.name; }

class PanelBase : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, Model());
        for (int t = 0; t < 10000 && g_radioinit != 1; t += 100) Run(100);
        ASSERT_EQ(g_radioinit, 1);
        g_mainwin->KillTimer(TIMER_METER);  // its polls would mix with the pass's commands
        g_mainwin->KillTimer(TIMER_ONE_SECOND);
        SwlChange();  // a first pass with nothing changed
        Run(300);
        Forget();
    }
    // The commands of the pass, without the frequency and mode that the family sends with it and the
    // filter edges that a console receives again after every pass.
    std::vector<std::string> PassCommands() {
        std::vector<std::string> out;
        for (const auto& c : Fresh())
            if (c.rfind("FA", 0) != 0 && c.rfind("MD", 0) != 0 && c.rfind("ZZF", 0) != 0) out.push_back(c);
        return out;
    }
    // The radio's number in the settings file's model list ("KENWOOD"): the TS-590S unless a test says.
    virtual int Model() const { return 21; }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

class PanelPass : public PanelBase, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PanelPass, SendsTheRequestOnceInTheFamilysForm) {
    const PassCase& c = GetParam();
    c.setup();
    SwlChange();
    Run(300);
    EXPECT_EQ(PassCommands(), c.wire);
    if (c.afterward) {
        EXPECT_TRUE(c.afterward());
    }
    SwlChange();  // nothing is left to send
    Run(300);
    EXPECT_EQ(PassCommands(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PanelPass,
    ::testing::Values(
        PassCase{"KenwoodTunerTune", [] { g_tunerstate = 50; }, {"AC111;"}, [] { return g_tunerstate == 0; }},
        PassCase{"KenwoodTunerBypass", [] { g_tunerstate = 60; }, {"AC000;"}, nullptr},
        PassCase{"ElecraftK3Tune",
                 [] {
                     g_k2 = 100;
                     g_tunerstate = 50;
                 },
                 {"SWT19;"},
                 nullptr},
        PassCase{"ElecraftK3TuneWithTunerOn",
                 [] {
                     g_k2 = 100;
                     g_k3tuneron = 1;
                     g_tunerstate = 50;
                 },
                 {"SWH19;", "SWT19;"},
                 nullptr},
        PassCase{"ElecraftKX3Tune",
                 [] {
                     g_k2 = 100;
                     g_kx = 1;
                     g_tunerstate = 50;
                 },
                 {"SWT44;"},
                 nullptr},
        PassCase{"ElecraftKX2Tune",
                 [] {
                     g_k2 = 100;
                     g_kx = 2;
                     g_tunerstate = 50;
                 },
                 {"SWT20;"},
                 nullptr},
        PassCase{"ElecraftK3Bypass",
                 [] {
                     g_k2 = 100;
                     g_tunerstate = 60;
                 },
                 {"SWH19;"},
                 nullptr},
        PassCase{"ElecraftK3Third",
                 [] {
                     g_k2 = 100;
                     g_tunerstate = 70;
                 },
                 {"SWH17;"},
                 nullptr},
        PassCase{"ElecraftKX3Third",
                 [] {
                     g_k2 = 100;
                     g_kx = 1;
                     g_tunerstate = 70;
                 },
                 {"SWH14;"},
                 nullptr},
        PassCase{"ElecraftKX2ThirdSendsNothing",
                 [] {
                     g_k2 = 100;
                     g_kx = 2;
                     g_tunerstate = 70;
                 },
                 {},
                 nullptr},
        PassCase{"ElecraftVfoBNudgeUp",
                 [] {
                     g_k2 = 100;
                     g_vfobnudge = 1;
                 },
                 {"UPB2;"},
                 nullptr},
        PassCase{"ElecraftVfoBNudgeDown",
                 [] {
                     g_k2 = 100;
                     g_vfobnudge = -1;
                 },
                 {"DNB2;"},
                 nullptr},
        PassCase{"YaesuTunerTune",
                 [] {
                     g_k2 = 80;
                     g_yaesu = 20;
                     g_tunerstate = 50;
                 },
                 {"AC002;"},
                 nullptr},
        PassCase{"TunerKindFourSendsNoTune",
                 [] {
                     g_internaltuner = 4;
                     g_tunerstate = 50;
                 },
                 {},
                 nullptr},
        PassCase{"TunerKindOneKeysAKenwoodForTheTune",
                 [] {
                     g_internaltuner = 1;
                     g_tunerstate = 1;
                 },
                 {"TX0;"},
                 nullptr},
        PassCase{"RadioTunerStart", [] { g_aturequest = 1; }, {"AC111;"}, [] { return g_aturequest == 0; }},
        PassCase{"YaesuRadioTunerStart",
                 [] {
                     g_k2 = 80;
                     g_yaesu = 20;
                     g_aturequest = 1;
                 },
                 {"AC002;"},
                 nullptr},
        PassCase{"Ts570dSpot",
                 [] {
                     g_k2 = 40;
                     g_swlpanel->m_spot = 1;
                 },
                 {"CA1;"},
                 [] { return g_swlpanel->m_spot == 0; }},
        PassCase{"Ts480hxSpot",
                 [] {
                     g_k2 = 80;
                     g_swlpanel->m_spot = 1;
                 },
                 {"CA1;"},
                 [] { return g_swlpanel->m_spot == 0; }},
        PassCase{"Ts870sSpotIsNoSpotCommand",
                 [] {
                     g_k2 = 50;
                     g_swlpanel->m_spot = 1;
                 },
                 {},
                 [] { return g_swlpanel->m_spot == 1; }},
        PassCase{"YaesuSpotByItsSetting",
                 [] {
                     g_k2 = 80;
                     g_yaesu = 20;
                     g_swlpanel->m_spot = 1;
                 },
                 {"CS1;"},
                 [] { return g_swlpanel->m_spot == 1; }},
        PassCase{"RadioTunerStop", [] { g_aturequest = 2; }, {"AC000;"}, nullptr},
        PassCase{
            "KenwoodSpot", [] { g_swlpanel->m_spot = 1; }, {"CA1;"}, [] { return g_swlpanel->m_spot == 0; }},
        PassCase{"Ts990Spot",
                 [] {
                     g_kenwood70 = 2;
                     g_swlpanel->m_spot = 1;
                 },
                 {"CA01;"},
                 nullptr},
        // The notch member also drives the beat cancel of the noise rows.
        PassCase{"KenwoodNotchOn", [] { g_swlpanel->m_notch = 1; }, {"NT10;", "BC1;"}, nullptr},
        PassCase{"Ts990NotchTwo",
                 [] {
                     g_kenwood70 = 2;
                     g_swlpanel->m_notch = 2;
                 },
                 {"NT02;", "BC02;"},
                 nullptr},
        PassCase{"ConsoleReceiverTwo",
                 [] {
                     g_k2 = 75;
                     g_hermes = 1;
                     g_rx2request = 1;
                 },
                 {"ZZRS1;"},
                 [] { return rx2status == 1 && g_rx2request == 0; }},
        PassCase{"ConsolePowerOn",
                 [] {
                     g_k2 = 75;
                     g_hermes = 1;
                     g_pwrrequest = 1;
                 },
                 {"PS1;"},
                 nullptr}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

class PanelRows : public PanelBase {};

// A double-click on the tuning scale tunes the radio to the kilohertz under the pointer.
TEST_F(PanelRows, ADoubleClickOnTheTuningScaleTunesToTheFrequencyUnderThePointer) {
    CScale& scale = g_swlpanel->m_Scale;
    ASSERT_TRUE(scale.IsWindowVisible());
    CRect r;
    scale.GetClientRect(&r);
    const int zoom = static_cast<int>(scale.GetZoom());
    // The centre line stands for the scale's centre; 30 pixels right of it lie 30 / zoom kilohertz more.
    const long long centre = Hz(scale.GetFrequency());
    ASSERT_EQ(centre % 1000, 0);
    const int x = (r.right - 2) / 2 + 30;
    platform::SimulateMouse(&scale, WM_LBUTTONDBLCLK, CPoint(x, r.Height() / 2), MK_LBUTTON);
    Run(500);
    const long long expect = centre + 30000LL / zoom;
    char fa[32];
    std::snprintf(fa, sizeof fa, "FA%011lld;", expect);
    const auto sent = Only(Fresh(), "FA");
    EXPECT_NE(std::find(sent.begin(), sent.end(), fa), sent.end()) << fa;
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), expect);
}

// After the start the dial is centred on the frequency the radio reported, so its centre line stands for
// what VFO A shows.
TEST_F(PanelRows, AfterTheStartTheTuningScaleIsCentredOnVfoA) {
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), 14200000);
    EXPECT_EQ(Hz(g_swlpanel->m_Scale.GetFrequency()), 14200000);
}

// The radio's tuner report lights the panel's tuner-bypass button while neither tuner side is on: "AC"
// with the receive or the transmit tuner on ("1" at either of the first two digits) puts it out.
TEST_F(PanelRows, KenwoodTunerReportShowsOnTheBypassButton) {
    constexpr int kTunerBypass = 566;
    const struct {
        const char* reply;
        int lit;
    } cases[] = {{"AC000;", 1}, {"AC100;", 0}, {"AC000;", 1}, {"AC010;", 0}, {"AC110;", 0}};
    for (const auto& c : cases) {
        radio.Inject(c.reply);
        Run(300);
        EXPECT_EQ(g_swlpanel->ButtonState(kTunerBypass), c.lit) << c.reply;
    }
}

class Ts950Rows : public PanelBase {
  protected:
    int Model() const override { return 2; }  // the TS-950
};

TEST_F(Ts950Rows, SplitWithDualReceiveSendsItsSubReceiverCommandOnce) {
    ASSERT_EQ(g_k2, 30);
    // The operator turns dual watch on, then split.
    testsupport::ClickFace(g_swlpanel->Button(IDC_DUAL));
    Run(500);
    ASSERT_EQ(g_dual, 1);
    Forget();
    testsupport::ClickFace(g_swlpanel->Button(IDC_SPLIT));
    ASSERT_EQ(g_swlpanel->m_split, 1);
    Run(300);
    // The pass running again with the same request (as the send-all pass does when a remote operator logs
    // on) must not send it twice.
    g_split = 0;
    SwlChange();
    Run(8000);  // the TS-950's commands are paced
    const auto sent = PassCommands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string("SB2;")), 1);
}

// The TS-990S's manual notch frequency that the radio reports is the value the panel pass keeps.
TEST_F(PanelRows, Ts990ManualNotchReportedByTheRadioIsTheOneSent) {
    g_kenwood70 = 2;
    radio.Inject("BP0045;");
    Run(300);
    SwlChange();
    Run(300);
    EXPECT_EQ(Only(PassCommands(), "BP0"), std::vector<std::string>{"BP0045;"});
}

// The manual notch button of a Yaesu switches the radio's notch on and, pressed again, off.
TEST_F(PanelRows, YaesuManualNotchButtonReachesTheRadio) {
    g_k2 = 80;
    g_yaesu = 20;
    ASSERT_NE(g_swlpanel->m_AnfButton, nullptr);
    testsupport::ClickFace(g_swlpanel->m_AnfButton);
    Run(400);
    EXPECT_EQ(Only(PassCommands(), "BP00"), std::vector<std::string>{"BP00001;"});
    Forget();
    testsupport::ClickFace(g_swlpanel->m_AnfButton);
    Run(400);
    EXPECT_EQ(Only(PassCommands(), "BP00"), std::vector<std::string>{"BP00000;"});
}

TEST_F(PanelRows, TuneCarrierHoldsTheModeBackUntilItIsOff) {
    g_txtune = 1;
    const char before = g_mode;
    g_swlpanel->m_mode = before == MODE_CW ? MODE_USB : MODE_CW;
    SwlChange();
    EXPECT_EQ(g_mode, before);
    g_txtune = 0;
    SwlChange();
    EXPECT_EQ(g_mode, g_swlpanel->m_mode);
}

TEST_F(PanelRows, FirstPassSendsNoMenuValuesAndAChangeSendsOne) {
    g_yaesu = 20;
    g_yaesu20 = 3;  // the FT-991 group
    auto menus = [this] {
        std::vector<std::string> out;
        for (const auto& c : PassCommands())
            if (c.rfind("CO", 0) == 0) out.push_back(c);
        return out;
    };
    SwlChange();
    Run(300);
    EXPECT_EQ(menus(), std::vector<std::string>{});
    g_swlpanel->m_apon = 1;
    g_swlpanel->m_coon = 1;
    SwlChange();
    Run(300);
    EXPECT_EQ(menus(), (std::vector<std::string>{"CO020001;", "CO000001;"}))
        << "the APF entry first on these models";
    g_swlpanel->m_apf = 12;
    SwlChange();
    Run(300);
    EXPECT_EQ(menus(), (std::vector<std::string>{"CO030012;"})) << "a new APF level goes out alone";
}

TEST_F(PanelRows, SendAllPassRunsTheBuildersWhoseValuesDidNotChange) {
    const int power = CountPrefix("SetAgcMode iMode");
    g_swlsendall = 1;
    SwlChange();
    EXPECT_EQ(CountPrefix("SetAgcMode iMode"), power + 1);
    EXPECT_EQ(g_swlsendall, 0) << "for one pass only";
    Run(300);
    const auto sent = Fresh();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& c) {
        return c.rfind("IS", 0) == 0;
    })) << "the pass band goes out again although it did not change";
}

TEST_F(PanelRows, SpotCycleFlipsTheModeAndRestoresItAfterFourteenPasses) {
    g_k2 = 1;  // a radio without a spot command of its own
    g_mode = MODE_CW;
    g_swlpanel->m_mode = MODE_CW;
    g_spotpending = 1;
    SwlChange();
    EXPECT_EQ(g_swlpanel->m_mode, MODE_CWR) << "the first pass saves the mode and flips it";
    for (int i = 0; i < 13; ++i) {
        g_spotpending = 1;
        SwlChange();
    }
    g_spotpending = 1;
    SwlChange();
    EXPECT_EQ(g_spotpending, 0);
    EXPECT_EQ(g_swlpanel->m_mode, MODE_CW) << "the saved mode is back";
}

TEST_F(PanelRows, UserKeyRunsItsMacroFiftyMillisecondsLater) {
    g_keycode = 3;
    SwlChange();
    EXPECT_EQ(Count("user key"), 1);
    EXPECT_EQ(g_macroindex, 2);
    EXPECT_EQ(g_keycode, 0);
}

}  // namespace

namespace {

// A K3 woken on its pseudo-terminal.
class K3PanelRoad : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 9);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        Run(2000);
        Forget();
    }
    static int Times(const std::vector<std::string>& sent, const char* cmd) {
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::string(cmd)));
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
};

// The "MNotch Mv" commands move VFO B one step at the radio: up for its right click, down for its click, one
// step however often it was pressed before the change went out.
TEST_F(K3PanelRoad, TheVfoBNudgeCommandsStepVfoBAtTheRadio) {
    const struct {
        std::vector<int> presses;
        int up, down;
    } rows[] = {{{5117}, 1, 0}, {{5116}, 0, 1}, {{5117, 5117}, 1, 0}, {{5116, 5116}, 0, 1}};
    for (const auto& r : rows) {
        for (int id : r.presses) g_swlpanel->OnPanelCommand(id);
        Run(800);
        const auto sent = Fresh();
        EXPECT_EQ(Times(sent, "UPB2;"), r.up) << r.presses.size() << " x " << r.presses[0];
        EXPECT_EQ(Times(sent, "DNB2;"), r.down) << r.presses.size() << " x " << r.presses[0];
    }
}

}  // namespace

namespace {

// A radio without a spot command of its own (a Ten-Tec Jupiter) in CW: the spot button's right click flips
// the radio between CW and CW reverse every half second for a few seconds and leaves it in CW.
class TenTecSpot : public RecordRadioTest<peers::PtyTenTec> {};

TEST_F(TenTecSpot, RightClickFlipsTheModeForAWhileAndLeavesItInCw) {
    NewRadio("VER 1300-538");
    OpenRadio("JUPITER LOGGING=1\n");
    Run(2000);
    testsupport::ClickFace(g_swlpanel->Control(IDC_CW));
    Run(1000);
    const std::string cw = radio.core().Value("M");
    ASSERT_FALSE(cw.empty());
    const size_t before = radio.core().Commands().size();

    testsupport::RightClickFace(g_swlpanel->Control(1407));  // SPOT
    Run(10000);
    std::vector<std::string> modes;
    const auto& all = radio.core().Commands();
    for (size_t i = before; i < all.size(); ++i)
        if (all[i].rfind("*M", 0) == 0) modes.push_back(all[i]);
    EXPECT_GE(modes.size(), 4u) << "the mode goes back and forth";
    EXPECT_EQ(radio.core().Value("M"), cw) << "and ends in CW";
}

}  // namespace

namespace {

// An FTdx-101 woken on its pseudo-terminal.
class Ftdx101PanelRoad : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(radio.ok());
        radio.SetNineDigits(true);
        OpenWith(radio, 31);  // the FTdx-101D
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        Run(2000);
        PanelChanged();  // a first pass with nothing changed
        Forget();
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Yaesu};
};

// The preselector ("VT") goes out when its switch or its level differs from what was last sent, with both
// values, once: a pass after it with nothing new sends it no more, and a level back at the slider's bottom
// is a change like any other.
TEST_F(Ftdx101PanelRoad, ThePreselectorGoesOutOnceForEachChangeOfItsLevel) {
    const struct {
        const char* report;
        std::vector<std::string> sent;
    } rows[] = {
        {"VT011692;", {"VT01+3;"}},  // level 12: 3 above the middle
        {"VT011269;", {"VT01+0;"}},  // level 9
        {"VT010001;", {"VT01-9;"}},  // level 0
        {"VT000001;", {"VT00-9;"}},  // switched off, level unchanged
    };
    for (const auto& r : rows) {
        radio.Inject(r.report);
        Run(300);
        PanelChanged();
        EXPECT_EQ(Only(Fresh(), "VT"), r.sent) << r.report;
        PanelChanged();  // nothing new since
        EXPECT_EQ(Only(Fresh(), "VT"), std::vector<std::string>{}) << "after " << r.report;
    }
}

}  // namespace

namespace {

// A radio that takes the VFO B mode in a command of its own, without a second receiver.
struct VfoBModeRadio {
    const char* name;
    peers::PtyRadio::Family family;
    int model;                       // the "KENWOOD" selection
    std::vector<std::string> modeB;  // its VFO B mode commands for CW
};
void PrintTo(const VfoBModeRadio& r, std::ostream* o) { *o << r.name; }

class SplitModeB : public RadioRoadTest, public ::testing::WithParamInterface<VfoBModeRadio> {};

// In split the operator's choice of the VFO B mode (a right-click on a mode button) reaches the radio's
// VFO B, not only the transmit mode of VFO A's command.
TEST_P(SplitModeB, TheVfoBModeChosenInSplitReachesTheRadio) {
    const VfoBModeRadio& r = GetParam();
    peers::PtyRadio radio(r.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, r.model);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);
    testsupport::ClickFace(g_swlpanel->Button(IDC_SPLIT));
    Run(1000);
    ASSERT_EQ(g_swlpanel->m_split, 1);
    Forget();
    testsupport::RightClickFace(g_swlpanel->Control(IDC_CW));
    Run(1000);
    std::vector<std::string> sent;
    for (const auto& c : Fresh())
        if (std::find(r.modeB.begin(), r.modeB.end(), c) != r.modeB.end()) sent.push_back(c);
    EXPECT_EQ(sent, r.modeB);
}

INSTANTIATE_TEST_SUITE_P(
    Radios, SplitModeB,
    ::testing::Values(VfoBModeRadio{"K3Dual", peers::PtyRadio::Family::Elecraft, 10, {"MD$3;"}},
                      VfoBModeRadio{"Ft2000", peers::PtyRadio::Family::Yaesu, 16, {"MD13;", "NA1;"}}),
    [](const ::testing::TestParamInfo<VfoBModeRadio>& info) { return std::string(info.param.name); });

}  // namespace
