// Receiver-control replies seen on the front panel built for the radio's family: the antenna caption and
// receive-antenna button of a TS-990S.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_values.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "radio/reply/radio_reply.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"
#include "widgets/bistate_button.h"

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

}  // namespace
