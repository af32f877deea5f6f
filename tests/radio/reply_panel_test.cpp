// Receiver-control replies seen on the front panel of the whole main window: the VFO B AGC caption and the
// RF-gain slider with its percentage label.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "radio/command/receiver_commands.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/receiver_sections.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "widgets/slider.h"

namespace {

constexpr int kRfGainSlider = 2359;  // the panel's RF-gain slider

class ReplyPanel : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
        g_k2 = g_yaesu = g_kenwood70 = g_k4 = g_kx = g_ft891 = 0;
        g_tuning = 0;
        g_followradio = 0;
        sweepactive = 0;
    }
    static std::string Text(CWnd* w) { return w ? w->GetWindowTextString() : "<none>"; }
};

TEST_F(ReplyPanel, Ts990SubAgcReportShowsOnTheVfoBCaption) {
    g_k2 = 70;
    g_kenwood70 = 2;
    g_agcmodeb = '3';
    struct Case {
        const char* reply;
        const char* caption;
    };
    for (const Case& c :
         {Case{"GC11;", "Slow B"}, Case{"GC12;", "Med B"}, Case{"GC14;", "Off B"}, Case{"GC13;", "Fast B"}}) {
        Feed(c.reply);
        EXPECT_EQ(Text(g_swlpanel->Label(5092)), c.caption) << c.reply;
    }
    Feed("GC19;");
    EXPECT_EQ(Text(g_swlpanel->Label(5092)), "Fast B") << "an unknown character leaves the caption";
    EXPECT_EQ(g_agcmodeb, '3');
}

// A noise-blanker report from a TS-590S moves the NB slider and its number: "2" is the wide blanker (level
// 7), any other "on" level 2, "0" off.
// A VFO A report moves the tuning dial with the readout: its centre stands for the radio's frequency.
TEST_F(ReplyPanel, AVfoAReportCentresTheTuningDial) {
    g_k2 = 70;
    g_kenwood70 = 1;
    g_rxvfoa = 1;
    g_roundoff = 0;
    for (const char* reply : {"FA00014200000;", "FA00007025000;"}) {
        Feed(reply);
        EXPECT_NEAR(g_swlpanel->m_Scale.GetFrequency(), radio_freq, 1e-9) << reply;
    }
    EXPECT_NEAR(radio_freq, 7.025, 1e-9);
}

TEST_F(ReplyPanel, Ts590BlankerReportShowsOnTheNbSlider) {
    g_k2 = 70;
    g_kenwood70 = 1;
    g_noisesetting = 0;
    g_nbshown = 0;
    CStatic* label = g_swlpanel->m_SliderLabels[CSwlPanel::kNbValue];
    ASSERT_NE(label, nullptr);
    struct Case {
        const char* reply;
        const char* shown;
    };
    for (const Case& c : {Case{"NB2;", "7"}, Case{"NB1;", "2"}, Case{"NB0;", "0"}}) {
        Feed(c.reply);
        EXPECT_EQ(Text(label), c.shown) << c.reply;
    }
}

// A K3 with dual receive reports its sub receiver's preamplifier: the panel's sub label follows it.
TEST_F(ReplyPanel, K3SubPreampReportShowsOnTheSubLabel) {
    g_k2 = 100;
    g_dual = 1;
    CStatic* label = g_swlpanel->m_PreampAttnBLabel;
    ASSERT_NE(label, nullptr);
    Feed("PA$1;");
    EXPECT_EQ(Text(label), "Sub PA");
    EXPECT_EQ(g_swlpanel->AttnB(), 1);
    Feed("PA$0;");
    EXPECT_EQ(Text(label), " ");
    EXPECT_EQ(g_swlpanel->AttnB(), 0);
    g_dual = 0;
}

// An FT-991 (not the FTdx-10) reports its attenuator on: its one step is 12 dB, "Attn12" on the button.
TEST_F(ReplyPanel, Ft991AttenuatorReportShowsTwelveDecibels) {
    g_k2 = 80;
    g_yaesu = 20;
    g_yaesu20 = 3;  // the FT-991 group
    g_attn = 0;
    m_PreAmpState = 0;
    ASSERT_NE(g_swlpanel->m_PreampAttnButton, nullptr);
    Feed("RA01;");
    EXPECT_EQ(g_attn, 1);
    EXPECT_EQ(Text(g_swlpanel->m_PreampAttnButton), "Attn12");
}

TEST_F(ReplyPanel, RfGainReportMovesTheSliderAndShowsItsPercentage) {
    struct Case {
        const char* name;
        int k2, kenwood70, ft891;
        const char* reply;
        int slider;  // 127 - the stored gain
        const char* label;
    } cases[] = {
        // 127 - 200 x 127 / 255 = 28 stored; slider 99; (127 - 28) x 100 / 127 = 77 %.
        {"Kenwood", 70, 1, 0, "RG200;", 99, "77"},
        {"Ts990", 70, 2, 0, "RG0255;", 127, "100"},
        // FT-891 on its 0-30 scale: 127 - 15 x 127 / 30 = 64 stored; (127 - 64) x 30 / 127 = 14.
        {"Ft891", 80, 0, 1, "RG0015;", 63, "14"},
    };
    for (const auto& c : cases) {
        g_k2 = c.k2;
        g_kenwood70 = c.kenwood70;
        g_ft891 = c.ft891;
        g_yaesu = c.ft891 ? 20 : 0;
        g_rfgain = 60;
        Feed(c.reply);
        EXPECT_EQ(g_swlpanel->Slider(kRfGainSlider)->GetPos(), c.slider) << c.name;
        EXPECT_EQ(Text(g_swlpanel->RfGainLabel()), c.label) << c.name;
    }
}

TEST_F(ReplyPanel, RfGainChangeOfThreeStepsIsIgnoredFourAreTaken) {
    g_k2 = 70;
    g_kenwood70 = 1;
    g_rfgain = 124;
    g_swlpanel->RfGainLabel()->SetWindowText("before");
    Feed("RG000;");  // full gain: 127, three steps from 124
    EXPECT_EQ(g_rfgain, 124);
    EXPECT_EQ(Text(g_swlpanel->RfGainLabel()), "before");
    g_rfgain = 123;
    Feed("RG000;");
    EXPECT_EQ(g_rfgain, 127);
    EXPECT_EQ(g_swlpanel->Slider(kRfGainSlider)->GetPos(), 0);
    EXPECT_EQ(Text(g_swlpanel->RfGainLabel()), "0");
}

}  // namespace
