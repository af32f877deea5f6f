// Mode reports of a K3 fed as the radio's text, with the program's answers read on the simulated radio's
// wire: a differing mode is believed only after enough agreeing reports.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_values.h"
#include "radio/reply/radio_reply.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/serial_fixture.h"

namespace {

class K3ModeReport : public SerialRadioTest {};

// Four agreeing reports are too few: the K3 gets the program's mode back. From the fifth on, a differing
// report is the operator's change at the radio and is taken without an answer.
TEST_F(K3ModeReport, ADifferingModeIsBelievedFromTheFifthAgreeingReportOn) {
    struct Case {
        int agreeing;
        bool believed;
    };
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        g_k2 = 100;
        g_tuning = 0;
        g_cwsendstate = 0;
        g_mode = MODE_USB;
        chcount[4] = 0;  // no report counted yet, as at start
        for (int i = 0; i < c.agreeing; ++i) Feed("MD2;");
        Wire();
        Feed("MD3;");
        const std::string sent = Wire();
        EXPECT_EQ(g_mode, c.believed ? MODE_CW : MODE_USB) << c.agreeing;
        EXPECT_EQ(sent.find("MD2;") != std::string::npos, !c.believed) << c.agreeing << " sent " << sent;
    }
}

}  // namespace
