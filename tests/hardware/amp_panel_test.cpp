// The amplifier panel's buttons and the commands the apply step sends for them, on pseudo-terminals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/creation_settings.h"
#include "core/main_window_fixture.h"
#include "core/oper_settings.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "peers/pty_logger.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"

namespace {

class AmpPanel : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Open());
        PortSettingsRecord a, b;
        AmpidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &a, 9600, 0, 0, amp.path());
        AcomidCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &b, 9600, 0, 0, acom.path());
        ASSERT_NE(AmpidCommDev, INVALID_HANDLE_VALUE);
        ASSERT_NE(AcomidCommDev, INVALID_HANDLE_VALUE);
    }
    void TearDown() override {
        SerialClose(AmpidCommDev);
        SerialClose(AcomidCommDev);
        AmpidCommDev = AcomidCommDev = INVALID_HANDLE_VALUE;
        MainWindowTest::TearDown();
    }
    static std::string Sent(peers::PtyLogger& p) {
        p.Collect(30);
        std::string s = p.Raw();
        p.Clear();
        return s;
    }
    // Presses the button and runs the apply step's amplifier part.
    void Press(int id) {
        AmpPanelButton(id);
        ApplyAmplifierRequests();
    }
    peers::PtyLogger amp, acom;
};

TEST_F(AmpPanel, AlphaOperatePowerAndFaultClear) {
    g_ampkind = 1;
    g_a87oper = 0;
    g_a87power = 1;
    Press(1531);
    EXPECT_EQ(Sent(amp), "OPER ON\r\n");
    Press(1531);
    EXPECT_EQ(Sent(amp), "OPER OFF\r\n");
    Press(1532);
    EXPECT_EQ(Sent(amp), "OPER OFF\r\nAC OFF\r\n");
    Press(1532);
    EXPECT_EQ(Sent(amp), "AC ON\r\n");
    Press(1561);
    EXPECT_EQ(Sent(amp), "^FLC;");
    ApplyAmplifierRequests();
    EXPECT_EQ(Sent(amp), "") << "each request is sent once";
}

TEST_F(AmpPanel, Kpa500PowerOnStartsTheCountdown) {
    g_ampkind = 2;
    g_a87power = 0;
    Press(1532);
    EXPECT_EQ(Sent(amp), "P");
    EXPECT_EQ(g_amponoff, 4);
    Press(1531);
    EXPECT_EQ(Sent(amp), "^OS1;");
    Press(1532);
    EXPECT_EQ(Sent(amp), "^OS0;^ON0;");
    EXPECT_EQ(g_a87oper, 0) << "switching off leaves operate";
}

TEST_F(AmpPanel, AcomHearsTheOperateStateOnlyWhenItChanged) {
    g_ampkind = 0;
    g_acom = 1;
    g_a87oper = 0;
    ApplyAmplifierRequests();
    EXPECT_EQ(Sent(acom), "") << "an apply of another setting sends nothing";
    Press(1531);
    EXPECT_EQ(Sent(acom), "AqO\r");
    ApplyAmplifierRequests();
    EXPECT_EQ(Sent(acom), "") << "nor does a second apply";
    g_a87oper = 0;  // the state changed elsewhere (a remote-base client's request)
    ApplyAmplifierRequests();
    EXPECT_EQ(Sent(acom), "AqS\r");
    Press(1531);
    EXPECT_EQ(Sent(acom), "AqO\r");
    Press(1531);
    EXPECT_EQ(Sent(acom), "AqS\r");
    EXPECT_EQ(Sent(amp), "");
}

TEST_F(AmpPanel, Kpa500PowerFaultsHoldThePowerAtTheBandLimit) {
    g_ampkind = 2;
    g_k2 = 100;
    g_current_band = 9;
    g_bandamplimit[9] = 100;
    g_watts = 500;
    g_power = 255;
    char carry[901] = {};
    for (const char* fault : {"^FL01;", "^FL06;"}) {
        char buf[901] = {};
        std::strcpy(buf, fault);
        ParseKPA500Reply(0, 6, carry, buf);
        if (std::string(fault) == "^FL01;") {
            EXPECT_EQ(g_watts, 500) << "another fault leaves the power";
        }
    }
    EXPECT_EQ(g_watts, 100);
    EXPECT_EQ(g_power, 200) << "twice the watts for the K3 class";
}

}  // namespace
