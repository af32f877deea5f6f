// Numbers in a radio's replies: one rule for sign, length and range, and hostile numbers (a sign, far too
// many digits, values far outside a field's range) through every reply section that reads one. In the
// sanitizer build an overflow on the way ends the test; in every build the shown values stay in range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/receiver_sections.h"
#include "radio/reply/reply_buffers.h"
#include "radio/reply/reply_number.h"
#include "reply_feed.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

namespace {

TEST(ReplyNumberReader, OneRuleForSignLengthAndRange) {
    const struct {
        const char* text;
        int from, width;
        long long number;
        int integer;
    } cases[] = {
        {"ZZAR+0200000;", 4, 0, 200000, 200000},
        {"ZZAR-020;", 4, 0, -20, -20},
        {"ZZAR120;", 4, 0, 120, 120},
        {"FA00014074000;", 2, 11, 14074000, 999999},
        {"FA99999999999;", 2, 11, 99999999999LL, 999999},
        {"FA123456789012345678901234567890;", 2, 0, 99999999999LL, 999999},
        {"FA-123456789012345678901234567890;", 2, 0, -99999999999LL, -999999},
        {"SM0012;", 2, 4, 12, 12},
        {"SM00123;", 2, 4, 12, 12},  // the field ends after four characters
        {"PC+12;", 2, 2, 1, 1},      // the sign counts in the field's width
        {"RG 42;", 2, 0, 42, 42},    // blanks before the number are skipped
        {"KS+;", 2, 0, 0, 0},
        {"KS-;", 2, 0, 0, 0},
        {"KS--5;", 2, 0, 0, 0},
        {"KS+-5;", 2, 0, 0, 0},
        {"KS;", 2, 0, 0, 0},
        {"KS", 2, 0, 0, 0},  // nothing after the letters
        {"KS012", 9, 0, 0, 0},
        {"KS012", -1, 0, 0, 0},
        {"KS2147483648;", 2, 0, 2147483648LL, 999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " from " << c.from << " width " << c.width);
        const int len = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(ReplyNumber(c.text, len, c.from, c.width), c.number);
        EXPECT_EQ(ReplyInt(c.text, len, c.from, c.width), c.integer);
    }
}

class HostileReplyNumbers : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        advance(100);
    }
};

TEST_F(HostileReplyNumbers, EverySectionThatReadsOneHoldsItInRange) {
    const char* hostile[] = {"+0200000",
                             "-0200000",
                             "2147483647",
                             "-2147483648",
                             "99999999999999999999",
                             "-99999999999999999999",
                             "+",
                             "-",
                             ""};
    struct Radio {
        const char* name;
        int k2, yaesu, kenwood70;
        std::vector<const char*> replies;  // "%s" is the hostile number
    };
    const Radio radios[] = {
        {"PowerSDR",
         model::kPowerSdrGroup,
         0,
         0,
         {"ZZAR%s;", "ZZAS%s;", "ZZCL%s;", "ZZSM0%s;", "ZZSM1%s;", "ZZFH%s;", "ZZFL%s;", "ZZSQ%s;", "ZZTL%s;",
          "ZZTH%s;", "ZZVG%s;", "ZZCP%s;", "ZZFA%s;"}},
        {"TS-590",
         model::kTs480Group,
         0,
         kenwood70::kTs590S,
         {"SM0%s;", "RM1%s;", "RM3%s;", "PC%s;", "RG%s;", "AG0%s;", "MG%s;", "KS%s;", "FA%s;", "FB%s;",
          "IS%s;", "FW%s;", "SH%s;", "SL%s;", "VG%s;", "SD%s;", "CP%s;", "PA%s;"}},
        {"K3",
         model::kK3,
         0,
         0,
         {"FW%s;", "PC%s;", "KS%s;", "RG%s;", "AG%s;", "FA%s;", "FB%s;", "IS%s;", "SQ%s;", "MG%s;", "SM%s;",
          "BW%s;", "RO%s;"}},
        {"FT-950",
         model::kYaesuGroup,
         yaesu::kFt950Group,
         0,
         {"SM0%s;", "RM6%s;", "RM4%s;", "PC%s;", "FA%s;", "FB%s;", "RG0%s;", "KS%s;", "MG%s;", "IS0%s;"}},
    };
    for (const auto& radio : radios) {
        for (const char* form : radio.replies) {
            for (const char* number : hostile) {
                char reply[128];
                std::snprintf(reply, sizeof reply, form, number);
                SCOPED_TRACE(testing::Message() << radio.name << " " << reply);
                g_k2 = radio.k2;
                g_yaesu = radio.yaesu;
                g_kenwood70 = radio.kenwood70;
                g_tuning = 0;
                g_rxhold = g_txhold = 0;
                g_rfgain = g_rfgainb = -1;
                Feed(reply);
                EXPECT_TRUE(std::isfinite(radio_freq));
                EXPECT_GE(g_smeter, 256);
            }
        }
    }
}

// The console's RF gain beyond its range is shown at the slider's end: the gain in dB is held to -20..120.
TEST_F(HostileReplyNumbers, AConsolesGainOutOfRangeShowsAtTheSlidersEnd) {
    const struct {
        const char* reply;
        int gain;
        const char* label;
    } cases[] = {
        {"ZZAR+0200000;", 0, "100"},    {"ZZAR99999999999;", 0, "100"}, {"ZZAR-0200000;", 127, "0"},
        {"ZZAR+2147483647;", 0, "100"}, {"ZZAR-2147483648;", 127, "0"},
    };
    g_k2 = model::kPowerSdrGroup;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        g_tuning = 0;
        g_rxhold = g_txhold = 0;
        g_rfgain = -1;
        Feed(c.reply);
        EXPECT_EQ(g_rfgain, c.gain);
        EXPECT_EQ(g_rfgaintext, c.label);
        g_rfgainb = -1;
        std::string b = c.reply;
        b[3] = 'S';
        Feed(b);
        EXPECT_EQ(g_rfgainb, c.gain);
        EXPECT_EQ(g_rfgainbtext, c.label);
    }
}

}  // namespace
