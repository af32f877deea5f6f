// What the Flex radio's slice reports show on the panel: VFO B's AGC caption, the AGC levels with the RF-gain
// sliders, the antenna names, the VOX and RIT buttons, and the preamplifier and monitor pans that a forced
// power set-up keeps when the receive antenna changes at the radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/surfaces.h"
#include "net/flex.h"
#include "net/flex_window_fixture.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_knobs.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/flex_control_plug.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

// The panel's controls.
constexpr int kRfGainSlider = 2359, kRfGainBSlider = 2499, kRxAnt = 2494, kTxAnt = 2492, kVox = 1402,
              kRit = 164, kRitXitLabel = 167, kNrSlider = 1520, kNotchSlider = 2591, kApfSlider = 1535,
              kWnbSlider = 5174, kNbSlider = 1539, kDual = 439;

class FlexStatusPanel : public FlexWindowTest {
  protected:
    void SetUp() override {
        FlexWindowTest::SetUp();
        OpenOwnSlices();
        g_agcmode = '2';
        g_agcmodeb = '2';
        Fresh();
    }
    static int Pos(int id) {
        CSlider* s = g_swlpanel->Slider(id);
        return s ? s->GetPos() : -1;
    }
    static std::string Text(CStatic* label) { return label ? label->GetWindowTextString() : "<none>"; }
    static std::string Caption(int id) {
        CBiStateButton* b = g_swlpanel->Button(id);
        return b ? b->GetWindowTextString() : "<none>";
    }
};

TEST_F(FlexStatusPanel, VfoBsAgcCaptionFollowsItsSlice) {
    const struct {
        const char* mode;
        const char* caption;
    } cases[] = {{"fast", "Fast B"}, {"med", "Med B"}, {"slow", "Slow B"}, {"off", "Off B"}};
    for (const auto& c : cases) {
        Line(std::string("S0x1|slice 1 agc_mode=") + c.mode);
        EXPECT_EQ(Label(5092), c.caption) << c.mode;
    }
    Line("S0x1|slice 0 agc_mode=fast");
    EXPECT_EQ(Label(5092), "Off B") << "VFO A's AGC is not VFO B's caption";
}

TEST_F(FlexStatusPanel, AgcLevelsMoveTheLevelLabelsAndRfGainSliders) {
    // RF gain = 127 - L x 127 / 100; the slider stands at 127 - RF gain.
    Line("S0x1|slice 0 agc_threshold=40");
    EXPECT_EQ(g_swlpanel->RfGainLabel()->GetWindowTextString(), "40");
    EXPECT_EQ(g_swlpanel->Slider(kRfGainSlider)->GetPos(), 50);
    Line("S0x1|slice 1 agc_threshold=100");
    ASSERT_NE(g_swlpanel->RfGainBLabel(), nullptr);
    EXPECT_EQ(g_swlpanel->RfGainBLabel()->GetWindowTextString(), "100");
    EXPECT_EQ(g_swlpanel->Slider(kRfGainBSlider)->GetPos(), 127);
    EXPECT_EQ(g_swlpanel->RfGainLabel()->GetWindowTextString(), "40");
    // With AGC off the off level counts and goes back to the radio.
    g_flexagchold = 1;
    g_agcmode = '0';
    Line("S0x1|slice 0 agc_threshold=90 agc_off_level=20");
    EXPECT_EQ(g_swlpanel->RfGainLabel()->GetWindowTextString(), "20");
    EXPECT_EQ(g_swlpanel->Slider(kRfGainSlider)->GetPos(), 25);
    EXPECT_EQ(Count("Using agc_off_level"), 1);
}

TEST_F(FlexStatusPanel, AntennaNamesAreShownAndTheWideDigitKept) {
    Line("S0x1|slice 0 wide=1 rxant=RX_A txant=ANT2");
    EXPECT_EQ(Caption(kRxAnt), "RX_A");
    EXPECT_EQ(Caption(kTxAnt), "ANT2");
    EXPECT_EQ(g_rxant, 3);
    EXPECT_EQ(g_txant, 2);
    Line("S0x1|slice 0 rxant=ANT2");
    EXPECT_EQ(Count("Change rxant from flex, wide 1, rxant ANT2, g_rxant 3"), 1) << "the wide digit is kept";
    EXPECT_EQ(Caption(kRxAnt), "ANT2");
    // Another slice's antennas are not the panel's.
    Line("S0x1|slice 1 rxant=ANT1 txant=ANT1");
    EXPECT_EQ(Caption(kRxAnt), "ANT2");
    EXPECT_EQ(Caption(kTxAnt), "ANT2");
}

TEST_F(FlexStatusPanel, AForcedPowerSetUpKeepsItsPreampAndMonitorPansOnAnAntennaChange) {
    Line("S0x1|slice 0 rxant=ANT2");
    EXPECT_EQ(Count("force preamp 2"), 0);
    EXPECT_EQ(Count("CheckMonitorPanAnts"), 0);
    g_f6kalwaysforcepower = 1;
    Line("S0x1|slice 0 rxant=ANT1");
    EXPECT_EQ(Count("force preamp 2"), 1);
    EXPECT_EQ(Count("CheckMonitorPanAnts"), 1);
}

TEST_F(FlexStatusPanel, VoxAndRitFollowTheRadio) {
    Line("S0x1|transmit vox_enable=1");
    EXPECT_EQ(g_swlpanel->Button(kVox)->GetBiState(), 1);
    Line("S0x1|transmit vox_enable=0");
    EXPECT_EQ(g_swlpanel->Button(kVox)->GetBiState(), 0);
    g_xitstatus = 0;
    Line("S0x1|slice 0 rit_on=1 rit_freq=120");
    EXPECT_EQ(g_swlpanel->Button(kRit)->GetBiState(), 1);
    EXPECT_EQ(Label(kRitXitLabel), "+120");
}

// VFO A's noise reduction, auto notch, audio peak filter and wide-band blanker reach their sliders and "%d"
// labels: the level while the function is on (at least 5), 0 while it is off.
TEST_F(FlexStatusPanel, VfoAsReceiveLevelsMoveTheirSlidersAndLabels) {
    struct Case {
        const char* keys;
        int slider;
        CStatic* (CSwlPanel::*label)() const;
        int shown;
    };
    const Case cases[] = {
        {"nr=1 nr_level=40", kNrSlider, &CSwlPanel::NrLabel, 40},
        {"nr_level=3", kNrSlider, &CSwlPanel::NrLabel, 5},
        {"nr=0", kNrSlider, &CSwlPanel::NrLabel, 0},
        {"nr=1", kNrSlider, &CSwlPanel::NrLabel, 5},  // the stored level 3 comes back
        {"anf=1 anf_level=70", kNotchSlider, &CSwlPanel::NotchLabel, 70},
        {"anf=0 anf_level=20", kNotchSlider, &CSwlPanel::NotchLabel, 0},
        {"apf=1 apf_level=55", kApfSlider, &CSwlPanel::ApfLabel, 55},
        {"apf_level=2", kApfSlider, &CSwlPanel::ApfLabel, 5},
        {"apf=0", kApfSlider, &CSwlPanel::ApfLabel, 0},
        {"wnb=1 wnb_level=30", kWnbSlider, &CSwlPanel::WnbLabel, 30},
        {"wnb=0", kWnbSlider, &CSwlPanel::WnbLabel, 0},
        {"wnb=1 wnb_level=100", kWnbSlider, &CSwlPanel::WnbLabel, 100},
    };
    for (const Case& c : cases) {
        Line(std::string("S0x1|slice 0 ") + c.keys);
        EXPECT_EQ(Pos(c.slider), c.shown) << c.keys;
        EXPECT_EQ(Text((g_swlpanel->*c.label)()), std::to_string(c.shown)) << c.keys;
    }
    // The APF level is the panel's own APF value, which the panel pass compares with what it last sent.
    EXPECT_EQ(g_swlpanel->m_apf, 0);
    Line("S0x1|slice 0 apf=1 apf_level=60");
    EXPECT_EQ(g_swlpanel->m_apf, 60);

    // VFO B's levels and a line of VFO A's slice without them leave the panel as it is.
    Line("S0x1|slice 1 nr=1 nr_level=90 anf=1 anf_level=90 apf=1 apf_level=90 wnb=1 wnb_level=90");
    Line("S0x1|slice 0 rit_freq=0 mode=USB");
    EXPECT_EQ(Pos(kNrSlider), 5);
    EXPECT_EQ(Pos(kNotchSlider), 0);
    EXPECT_EQ(Pos(kApfSlider), 60);
    EXPECT_EQ(Pos(kWnbSlider), 100);
    EXPECT_EQ(Text(g_swlpanel->WnbLabel()), "100");
}

// The noise blanker's level is kept when a line of VFO A's slice does not report it.
TEST_F(FlexStatusPanel, TheNoiseBlankerMovesOnlyWithItsOwnKeys) {
    Line("S0x1|slice 0 nb=1 nb_level=45");
    EXPECT_EQ(Pos(kNbSlider), 45);
    g_swlpanel->Slider(kNbSlider)->SetPos(20);
    g_noisesetting = 20;
    Line("S0x1|slice 0 nr=1 nr_level=30 rit_on=0");
    EXPECT_EQ(g_noisesetting, 20);
    EXPECT_EQ(Pos(kNbSlider), 20);
}

// The operator's own move of the APF slider shows on its label too.
TEST_F(FlexStatusPanel, MovingTheApfSliderShowsItsLevel) {
    g_swlpanel->Slider(kApfSlider)->SetPos(33);
    g_swlpanel->SendMessage(kApfSlider, 0, 33);
    EXPECT_EQ(g_swlpanel->m_apf, 33);
    EXPECT_EQ(Text(g_swlpanel->ApfLabel()), "33");
}

// VFO B's slice leaving the radio turns dual watch off on the panel.
TEST_F(FlexStatusPanel, VfoBsSliceGoingTurnsDualWatchOff) {
    g_swlpanel->OnDualWatch();
    ASSERT_EQ(g_swlpanel->Button(kDual)->GetBiState(), 1);
    ASSERT_EQ(g_dual, 1);
    Line("S0x1|slice 1 in_use=0");
    EXPECT_EQ(g_swlpanel->Button(kDual)->GetBiState(), 0);
    EXPECT_EQ(g_swlpanel->m_dual, 0);
    EXPECT_EQ(g_dual, 0);
}

// The receive antenna the program sends is shown on the panel's receive-antenna button by its display name.
TEST_F(FlexStatusPanel, TheReceiveAntennaSentIsShownOnThePanel) {
    g_f6kmodel = 6600;
    g_rxant = 4;
    SetF6000RxAntM();
    const auto sent = Fresh();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "slice set 0 rxant=XVTA"), sent.end());
    EXPECT_EQ(Caption(kRxAnt), "XVTR");
    g_rxant = 5;
    SetF6000RxAntM();
    EXPECT_EQ(Caption(kRxAnt), "RX_B");
}

// The settings window's break-in slider on a Flex: ten times its position goes to the radio and is shown
// beside the slider.
TEST_F(FlexStatusPanel, TheBreakInSliderSendsTenTimesItsPosition) {
    ASSERT_NE(g_transops, nullptr);
    g_transops->SetPosOf("CW QSK DELAY", 15, 2394);
    ASSERT_EQ(g_transops->PosOf("CW QSK DELAY", 2394), 15);
    g_mainwin->SendMessage(WM_COMMAND, 2598, 0);
    const auto sent = Fresh();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "cw break_in_delay 150"), sent.end());
    EXPECT_EQ(g_f6kdelay, 150);
    CStatic* value = g_transops->ValueLabelOf(g_transops->Field("CW QSK DELAY", 2394));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetWindowTextString(), "150");
}

// VFO A's filter edges at the radio pick the panel's filter row of that width: five digits of hertz.
TEST_F(FlexStatusPanel, VfoAsFilterEdgesShowTheRowOfTheirWidth) {
    const struct { int lo, hi, shown; } cases[] = {{100, 2800, 2700}, {400, 650, 250}, {200, 2900, 2700}};
    for (const auto& c : cases) {
        Line("S0x1A2B3C4D|slice 0 filter_lo=" + std::to_string(c.lo) + " filter_hi=" + std::to_string(c.hi));
        EXPECT_EQ(g_swlpanel->m_FilterControl.GetWidth(), c.shown) << c.lo << ".." << c.hi;
    }
}

// "Auto Transmit Slice VFO A" kept in the settings file: the SPLIT button only ever turns split off, the
// radio choosing the transmit slice; without it a click turns split on with VFO B on VFO A's band.
class FlexAutoTx : public FlexWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(FlexAutoTx, SplitButtonFollowsTheStoredAutoTransmitSlice) {
    const bool autoTx = GetParam();
    OpenOwnSlices(autoTx ? "FLEX AUTO TX SLICE=1\n" : "");
    Line("S0x1A2B3C4D|slice 0 RF_frequency=14.074000");
    Line("S0x1A2B3C4D|slice 1 RF_frequency=14.080000");
    CBiStateButton* split = g_swlpanel->Button(122);
    ASSERT_NE(split, nullptr);
    testsupport::ClickFace(split);
    EXPECT_EQ(split->GetBiState(), autoTx ? 0 : 1);
    EXPECT_EQ(g_swlpanel->m_split, autoTx ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Stored, FlexAutoTx, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "On" : "Off"; });

}  // namespace

namespace {

// The panel's "Qsk" button changes between semi and full break-in: the radio gets the delay of the new state
// ("SEMI VALUE" or "QSK VALUE"), and the settings window's break-in slider moves to a tenth of it with the
// delay shown beside it.
class FlexBreakIn : public FlexWindowTest {};

TEST_F(FlexBreakIn, QskButtonSendsTheDelayAndMovesTheSettingsWindowsSlider) {
    OpenOwnSlices("SEMI VALUE=250\nQSK VALUE=30\n");
    ASSERT_NE(g_transops, nullptr);
    CStatic* value = g_transops->ValueLabelOf(g_transops->Field("CW QSK DELAY", 2394));
    ASSERT_NE(value, nullptr);
    CBiStateButton* qsk = g_swlpanel->Button(5192);
    ASSERT_NE(qsk, nullptr);
    Fresh();
    const struct {
        const char* caption;  // the button after the click
        const char* command;
        int pos;
        const char* shown;
    } steps[] = {{"Semi", "cw break_in_delay 250", 25, "250"}, {"Qsk", "cw break_in_delay 30", 3, "30"}};
    for (const auto& s : steps) {
        testsupport::ClickFace(qsk);
        advance(300);
        EXPECT_EQ(qsk->GetWindowTextString(), s.caption);
        const auto sent = Fresh();
        EXPECT_NE(std::find(sent.begin(), sent.end(), s.command), sent.end()) << s.caption;
        EXPECT_EQ(g_transops->PosOf("CW QSK DELAY", 2394), s.pos) << s.caption;
        EXPECT_EQ(value->GetWindowTextString(), s.shown) << s.caption;
    }
}

}  // namespace

namespace {

// A FlexControl knob whose first aux button makes it the notch knob: each turn steps the auto-notch level by
// one within 0 to 100, shown on the notch slider and its label.
class FlexNotchKnob : public FlexWindowTest {
  protected:
    void SetUp() override {
        FlexWindowTest::SetUp();
        ASSERT_TRUE(knob.ok());
        PlugInFlexControl(dir.path(), knob);
        OpenOwnSlices("Flex Knob=1\n[PREFERENCE]\nFLX AUX1 SINGLE=Notch\n");
        Settle(300);
        ASSERT_EQ(g_flexknobinuse, 1);
    }
    // Program time with the knob's bytes given a moment to arrive at every step.
    void Settle(int ms) {
        for (int t = 0; t < ms; t += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            advance(10);
        }
    }
    static int Pos(int id) {
        CSlider* s = g_swlpanel->Slider(id);
        return s ? s->GetPos() : -1;
    }
    peers::PtyFlexControl knob;
};

TEST_F(FlexNotchKnob, TurnsStepTheNotchLevelWithinItsRange) {
    Line("S0x1|slice 0 anf=0 anf_level=20");
    ASSERT_EQ(Pos(kNotchSlider), 0);
    knob.Press(1, 'S');
    Settle(200);
    const struct {
        int detents;
        int shown;
    } cases[] = {{-1, 0}, {1, 1}, {1, 2}, {-1, 1}, {-1, 0}, {-1, 0}};
    for (const auto& c : cases) {
        knob.Turn(c.detents);
        Settle(200);
        EXPECT_EQ(Pos(kNotchSlider), c.shown) << c.detents;
        CStatic* label = g_swlpanel->NotchLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetWindowTextString(), std::to_string(c.shown)) << c.detents;
    }
}

}  // namespace
