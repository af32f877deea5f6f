// The CW spot and an RX-331 family second receiver beside a K3: with "RX331 SIDETONE" the receiver's audio
// relay follows the spot button the operator clicks, outside dual receive and in CW only.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "panel/swl_panel.h"
#include "peers/pty_line.h"
#include "peers/pty_radio.h"
#include "peers/pty_rx340.h"
#include "platform/input_sim.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

constexpr int kSpotButton = 1407;

class SpotSidetone : public RadioRoadTest {
  protected:
    void Settle() override {
        peers::AwaitToDevice(rx.path(), 1000);
        peers::AwaitToDevice(radio.path(), 1000);
        rx.Pump();
        radio.Pump();
        peers::AwaitToProgram(rx.path(), 1000);
        peers::AwaitToProgram(radio.path(), 1000);
    }
    void OpenBoth(const std::string& mode, const std::string& extra = "") {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(rx.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=9\nRX331 SIDETONE=1\nVFO-A MODE=" + mode + "\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nRX331 COMPORT=" + rx.path() + "\n");
        Run(600);
        // The operator picks the mode on the panel; the radio follows.
        if (mode == "CW")
            g_swlpanel->SetModeCW();
        else
            g_swlpanel->SetModeUSB();
        Run(600);
        ASSERT_EQ(g_mode, mode == "CW" ? MODE_CW : MODE_USB);
        ASSERT_EQ(rx331dir, 1);
        ASSERT_EQ(g_rx340only, 0);
        seen_ = rx.Commands().size();
    }
    // The operator's click on the panel's Spot button, and the time the change takes to reach the radios.
    void ClickSpot() {
        CWnd* button = g_swlpanel->Control(kSpotButton);
        ASSERT_NE(button, nullptr);
        CRect r;
        button->GetClientRect(&r);
        const CPoint centre(r.Width() / 2, r.Height() / 2);
        platform::SimulateMouse(button, WM_LBUTTONDOWN, centre);
        platform::SimulateMouse(button, WM_LBUTTONUP, centre);
        Run(500);
    }
    // The receiver's audio relay records ("!4+" on, "!4-" off) since the last call.
    std::vector<std::string> Relay() {
        std::vector<std::string> out;
        const auto& c = rx.Commands();
        for (size_t i = seen_; i < c.size(); ++i)
            if (c[i].rfind("!4", 0) == 0) out.push_back(c[i]);
        seen_ = c.size();
        return out;
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
    peers::PtyRx340 rx;
    size_t seen_ = 0;
};

TEST_F(SpotSidetone, TheRelayFollowsTheSpotInCw) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth("CW"));
    ASSERT_NO_FATAL_FAILURE(ClickSpot());
    EXPECT_EQ(Relay(), std::vector<std::string>{}) << "spot on, the receiver already plays";
    ASSERT_NO_FATAL_FAILURE(ClickSpot());
    EXPECT_EQ(Relay(), std::vector<std::string>{"!4-"}) << "spot off mutes it";
    ASSERT_NO_FATAL_FAILURE(ClickSpot());
    EXPECT_EQ(Relay(), std::vector<std::string>{"!4+"}) << "spot on unmutes it";
}

// Without the user-4 relay the receiver's audio is switched by DTR of its port instead of "!4" records.
TEST_F(SpotSidetone, WithoutTheUser4RelayTheSpotSwitchesTheReceiversDtr) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth("CW", "NO USER4 RELAY=1\n"));
    ASSERT_TRUE(peers::ProgramLines(rx.path()).dtr);
    ASSERT_NO_FATAL_FAILURE(ClickSpot());
    EXPECT_TRUE(peers::ProgramLines(rx.path()).dtr) << "spot on, the receiver already plays";
    ASSERT_NO_FATAL_FAILURE(ClickSpot());
    EXPECT_FALSE(peers::ProgramLines(rx.path()).dtr) << "spot off mutes it";
    ASSERT_NO_FATAL_FAILURE(ClickSpot());
    EXPECT_TRUE(peers::ProgramLines(rx.path()).dtr) << "spot on unmutes it";
    EXPECT_EQ(Relay(), std::vector<std::string>{});
}

TEST_F(SpotSidetone, OutsideCwTheRelayStays) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth("USB"));
    ASSERT_NO_FATAL_FAILURE(ClickSpot());
    ASSERT_NO_FATAL_FAILURE(ClickSpot());
    EXPECT_EQ(Relay(), std::vector<std::string>{});
}

}  // namespace
