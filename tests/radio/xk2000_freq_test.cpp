// The XK2000 takes its frequency as an "F" record of eight digits: each new receive frequency goes out as
// it is tuned, not only the first one. Its power report is read only while transmitting.
#include <gtest/gtest.h>

#include <string>

#include "panel/swl_panel.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

class Xk2000Frequency : public RadioRoadTest {};

TEST_F(Xk2000Frequency, EveryNewFrequencyGoesOutAsItsOwnRecord) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 0, "XK2000=1\n");
    Run(600);
    ASSERT_EQ(g_xk2000, 1);
    const struct {
        double mhz;
        const char* want;
    } steps[] = {{7.05, "F07050000"}, {7.06, "F07060000"}, {14.2, "F14200000"}};
    for (const auto& s : steps) {
        radio_freq = s.mhz;
        setradiof();
        Run(600);  // the first one waits out the pass-band command sent before it
        const std::string want = s.want;
        EXPECT_NE(radio.RawReceived().find(want), std::string::npos) << want << " in " << radio.RawReceived();
    }
}

// The radio's power report belongs to transmitting: one that arrives while receiving moves neither the power
// meter nor the SWR shown; the S-meter record read beside it shows the records are read at all.
TEST_F(Xk2000Frequency, APowerReportWhileReceivingIsNotShown) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 0, "XK2000=1\n");
    Run(600);
    ASSERT_EQ(g_xk2000, 1);
    CStatic* label = g_swlpanel->m_StatusLabel;
    ASSERT_NE(label, nullptr);
    const std::string before = label->GetWindowTextString();
    const int power = g_swlpanel->m_Meter.GetPower() * g_swlpanel->m_Meter.GetPowerMultiplier();
    radio.Inject("0PV15,1\r0L12\r");
    Run(600);
    EXPECT_EQ(g_swlpanel->m_Meter.GetSReading(), 512) << "the S-meter record was read";
    EXPECT_EQ(label->GetWindowTextString(), before);
    EXPECT_NE(label->GetWindowTextString(), "3.00");
    EXPECT_EQ(g_swlpanel->m_Meter.GetPower() * g_swlpanel->m_Meter.GetPowerMultiplier(), power);
}

}  // namespace
