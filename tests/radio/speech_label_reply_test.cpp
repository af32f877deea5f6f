// Speech-processor replies seen on the front panel: the caption beside the mode shows what the radio reports
// of its processor ("PR" mode, "PL" level, the K4's "CP" level), not what the panel last sent.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "radio/reply/radio_reply.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"

namespace {

constexpr int kSpeechCaption = 247;  // the panel's speech-processor caption

std::string Caption(paneltest::LivePanel& live) {
    CStatic* label = live.panel->Label(kSpeechCaption);
    return label ? label->GetWindowTextString() : "<none>";
}

// A TS-480 (a ';' radio of the TS-480 group without a sub-model): "PR" sets the mode, "PL" the level, and
// the caption follows each step.
TEST(SpeechLabelReply, ProcessorModeAndLevelReportsShowOnTheCaption) {
    paneltest::LivePanel live(paneltest::Family{"ts480", [] { g_k2 = 70; }});
    g_tuning = 0;
    struct Step {
        const char* reply;
        const char* caption;
    };
    for (const Step& s : {Step{"PR1;", " Sp 1"}, Step{"PL050;", "Sp 50"}, Step{"PR2;", " Eq "},
                          Step{"PL040;", " Eq "}, Step{"PR0;", ""}}) {
        Feed(s.reply);
        EXPECT_EQ(Caption(live), s.caption) << s.reply;
    }
}

// The K4 reports its processor level with "CP": a level puts "Sp n" on the caption, zero clears it.
TEST(SpeechLabelReply, K4ProcessorLevelShowsOnTheCaption) {
    paneltest::LivePanel live("k4");
    g_tuning = 0;
    Feed("CP012;");
    EXPECT_EQ(Caption(live), "Sp 12");
    Feed("CP000;");
    EXPECT_EQ(Caption(live), "  ");
    Feed("CP001;");
    EXPECT_EQ(Caption(live), "Sp 1") << "the lowest level switches the processor on again";
}

}  // namespace
