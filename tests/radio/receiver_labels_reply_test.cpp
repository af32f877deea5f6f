// Receiver-control replies seen on the front panel built for the radio's family: antenna captions and
// receive-antenna buttons, the preamp button and the FTdx-101 preselector slider.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/settings/settings_values.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "radio/reply/radio_reply.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

// The TS-990S names its main antenna at offset 4 and its receive antenna at offset 5: the caption shows the
// antenna, the receive-antenna button the second flag.
TEST(ReceiverLabelsReply, Ts990AntennaReportShowsOnTheAntennaCaption) {
    paneltest::LivePanel live("ts990");
    g_tuning = 0;
    CBiStateButton* ant = live.panel->Button(IDC_TX_ANT);
    CBiStateButton* rx = live.panel->Button(IDC_RX_ANT);
    ASSERT_NE(ant, nullptr);
    ASSERT_NE(rx, nullptr);
    struct Case {
        const char* reply;
        const char* caption;
        int receive;
    };
    for (const Case& c : {Case{"AN0041;", "Ant 4", 1}, Case{"AN0030;", "Ant 3", 0}, Case{"AN0021;", "Ant 2", 1},
                          Case{"AN0010;", "Ant 1", 0}, Case{"AN0031;", "Ant 3", 1}}) {
        Feed(c.reply);
        EXPECT_EQ(ant->GetWindowTextString(), c.caption) << c.reply;
        EXPECT_EQ(rx->GetBiState(), c.receive) << c.reply;
    }
    Feed("AN0140;");
    EXPECT_EQ(ant->GetWindowTextString(), "Ant 3") << "a report of the sub receiver leaves the main caption";
}

// A TS-590S names its antenna at offset 2 and the receive antenna at offset 3: the receive-antenna button
// follows that flag both ways.
TEST(ReceiverLabelsReply, Ts590ReceiveAntennaReportSetsAndClearsItsButton) {
    paneltest::LivePanel live("ts590");
    CBiStateButton* rx = live.panel->Button(IDC_RX_ANT);
    ASSERT_NE(rx, nullptr);
    for (const auto& [reply, receive] :
         {std::pair{"AN21;", 1}, std::pair{"AN20;", 0}, std::pair{"AN11;", 1}, std::pair{"AN10;", 0}}) {
        Feed(reply);
        EXPECT_EQ(rx->GetBiState(), receive) << reply;
    }
}

// A TS-990S preamplifier report of the main receiver shows on the preamp/attenuator button: on lights it as
// "PreAmp", off puts back "Attn" unlit.
TEST(ReceiverLabelsReply, Ts990MainPreampReportShowsOnThePreampButton) {
    paneltest::LivePanel live("ts990");
    CBiStateButton* pre = live.panel->Button(IDC_PREAMP_ATTN);
    ASSERT_NE(pre, nullptr);
    struct Case {
        const char* reply;
        const char* caption;
        int lit;
    };
    for (const Case& c : {Case{"PA01;", "PreAmp", 1}, Case{"PA00;", "Attn", 0}, Case{"PA01;", "PreAmp", 1}}) {
        Feed(c.reply);
        EXPECT_EQ(pre->GetWindowTextString(), c.caption) << c.reply;
        EXPECT_EQ(pre->GetBiState(), c.lit) << c.reply;
    }
}

// An FTdx-101 preselector report moves the preselector slider to the reported number over 141.
TEST(ReceiverLabelsReply, Ftdx101PreselectorReportMovesItsSlider) {
    paneltest::LivePanel live("ftdx101");
    CSlider* vt = live.panel->Slider(2710);
    ASSERT_NE(vt, nullptr);
    for (const auto& [reply, pos] :
         {std::pair{"VT011692;", 12}, std::pair{"VT011269;", 9}, std::pair{"VT010141;", 1}}) {
        Feed(reply);
        EXPECT_EQ(vt->GetPos(), pos) << reply;
    }
}

}  // namespace
