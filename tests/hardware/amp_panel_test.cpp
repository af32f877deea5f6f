// The amplifier panel's buttons and the commands the apply step sends for them, on pseudo-terminals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "widgets/bistate_button.h"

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
    static std::string Sent(peers::PtyLogger& p) { return p.Take(30); }
    // Presses the button and runs the apply step's amplifier part.
    void Press(int id) {
        AmpPanelButton(id);
        ApplyAmplifierRequests();
    }
    // Delivers the amplifier's reply through the port reader and waits (generously) until it took effect.
    template <typename Done>
    void Reply(const std::string& text, Done done) {
        amp.Send(text);
        for (int i = 0; i < 5000 && !done(); ++i) {
            ReadAmpPort();
            if (!done()) usleep(1000);
        }
        ASSERT_TRUE(done()) << text;
    }
    // One tick of the main window's one-second timer.
    void Second() { g_mainwin->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0); }
    std::string Caption(int id) { return g_amppanel.GetDlgItem(id)->GetWindowTextString(); }
    int Lit(int id) { return g_amppanel.Button(id)->GetBiState(); }
    peers::PtyLogger amp, acom;
};

TEST_F(AmpPanel, AlphaOperatePowerAndFaultClear) {
    g_amp_type = 1;
    g_a87oper = 0;
    g_amp_power = 1;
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
    g_amp_type = 2;
    g_amp_power = 0;
    Press(1532);
    EXPECT_EQ(Sent(amp), "P");
    EXPECT_EQ(a87onoff, 4);
    Press(1531);
    EXPECT_EQ(Sent(amp), "^OS1;");
    Press(1532);
    EXPECT_EQ(Sent(amp), "^OS0;^ON0;");
    EXPECT_EQ(g_a87oper, 0) << "switching off leaves operate";
}

// The write-only ACOM is told its state again on every apply, whatever setting changed; only the first apply
// after start leaves it as it was found.
TEST_F(AmpPanel, AcomHearsItsOperateStateOnEveryApplyButTheFirst) {
    g_amp_type = 0;
    g_acom = 1;
    g_a87oper = 0;
    ApplyAmplifierRequests();
    EXPECT_EQ(Sent(acom), "") << "the first apply after start";
    ApplyAmplifierRequests();
    EXPECT_EQ(Sent(acom), "AqS\r") << "an apply of another setting repeats standby";
    Press(1531);
    EXPECT_EQ(Sent(acom), "AqO\r");
    ApplyAmplifierRequests();
    EXPECT_EQ(Sent(acom), "AqO\r") << "and repeats operate";
    g_a87oper = 0;  // the state changed elsewhere (a remote-base client's request)
    ApplyAmplifierRequests();
    EXPECT_EQ(Sent(acom), "AqS\r");
    Press(1531);
    EXPECT_EQ(Sent(acom), "AqO\r");
    EXPECT_EQ(Sent(amp), "");
}

// An operate press as the very first apply is sent at once.
TEST_F(AmpPanel, AcomHearsAnOperatePressMadeBeforeAnyApply) {
    g_amp_type = 0;
    g_acom = 1;
    g_a87oper = 0;
    Press(1531);
    EXPECT_EQ(Sent(acom), "AqO\r");
}

// A fault clear goes to the serial amplifier only, and the panel's fault text says so.
TEST_F(AmpPanel, FaultClearShowsNoFaultOnThePanel) {
    g_amp_type = 2;
    g_acom = 1;
    ApplyAmplifierRequests();  // the first apply after start
    Sent(acom);
    ASSERT_NO_FATAL_FAILURE(Reply("^FL03;", [this] { return Caption(CAMPPanel::kFaultLabel) == "Fault 3"; }));
    Press(1561);
    EXPECT_EQ(Sent(amp), "^FLC;");
    EXPECT_EQ(Caption(CAMPPanel::kFaultLabel), "No Fault");
    EXPECT_EQ(Sent(acom), "AqS\r") << "the ACOM hears only its state";
}

TEST_F(AmpPanel, Kpa500PowerFaultsHoldThePowerAtTheBandLimit) {
    g_amp_type = 2;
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

TEST_F(AmpPanel, RepliesLightThePanelsPowerAndOperateButtons) {
    g_amp_type = 2;
    ampblock = 0;
    ASSERT_NO_FATAL_FAILURE(Reply("^OS1;", [] { return g_a87oper == 1; }));
    EXPECT_EQ(Caption(CAMPPanel::kOff), "ON");
    EXPECT_EQ(Lit(CAMPPanel::kOff), 1);
    EXPECT_EQ(Lit(CAMPPanel::kOper), 1);
    ASSERT_NO_FATAL_FAILURE(Reply("^OS0;", [] { return g_a87oper == 0; }));
    EXPECT_EQ(Caption(CAMPPanel::kOff), "ON");
    EXPECT_EQ(Lit(CAMPPanel::kOff), 1);
    EXPECT_EQ(Lit(CAMPPanel::kOper), 0);
    ASSERT_NO_FATAL_FAILURE(Reply("^OS;", [] { return a87onoff == 0; }));
    EXPECT_EQ(Caption(CAMPPanel::kOff), "OFF");
    EXPECT_EQ(Lit(CAMPPanel::kOff), 0);
    EXPECT_EQ(Lit(CAMPPanel::kOper), 0);

    // The Alpha 87A's texts; blocked, its operate is answered with standby and left unlit.
    g_amp_type = 1;
    ampblock = 1;
    ASSERT_NO_FATAL_FAILURE(Reply("STATE = OPER\r\n", [] { return a87onoff == 1; }));
    EXPECT_EQ(Caption(CAMPPanel::kOff), "ON");
    EXPECT_EQ(Lit(CAMPPanel::kOff), 1);
    EXPECT_EQ(Lit(CAMPPanel::kOper), 0);
    EXPECT_EQ(Sent(amp), "OPER OFF\r\n");
    ASSERT_NO_FATAL_FAILURE(Reply("AMPLIFIER IS OFF\r\n", [] { return a87onoff == 0; }));
    EXPECT_EQ(Caption(CAMPPanel::kOff), "OFF");
    EXPECT_EQ(Lit(CAMPPanel::kOff), 0);
}

TEST_F(AmpPanel, Kpa500FaultTemperatureAndPowerReachThePanel) {
    g_amp_type = 2;
    g_mode = MODE_CW;
    ASSERT_NO_FATAL_FAILURE(Reply("^FL03;", [this] { return Caption(CAMPPanel::kFaultLabel) != ""; }));
    EXPECT_EQ(Caption(CAMPPanel::kFaultLabel), "Fault 3");
    ASSERT_NO_FATAL_FAILURE(
        Reply("^TM032;", [] { return g_amppanel.GetDlgItem(CAMPPanel::kTempLabel) != nullptr; }));
    EXPECT_EQ(Caption(CAMPPanel::kTempLabel), "32C");
    ASSERT_NO_FATAL_FAILURE(Reply("^WS100 015;", [this] { return Caption(CAMPPanel::kPowerLabel) != ""; }));
    EXPECT_EQ(Caption(CAMPPanel::kPowerLabel), "150");
}

TEST_F(AmpPanel, Kpa500PollCountsThePowerUpDownThenAsksForState) {
    g_amp_type = 2;
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    radio_freq = 14.074;
    g_split = 0;
    g_amp_power = 0;
    Press(1532);
    EXPECT_EQ(Sent(amp), "P");
    for (int s = 0; s < 3; ++s) {
        Second();
        EXPECT_EQ(Sent(amp), "") << "power-up second " << s + 1;
    }
    Second();
    EXPECT_EQ(a87onoff, 1);
    EXPECT_EQ(Sent(amp), "^BN05;^FL;^OS;");
    // Switched off: the state is still asked every second, but neither faults nor temperature.
    a87onoff = 0;
    std::string sent;
    for (int s = 0; s < 10; ++s) {
        Second();
        sent += Sent(amp);
    }
    EXPECT_EQ(sent, "^OS;^OS;^OS;^OS;^OS;^OS;^OS;^OS;^OS;^OS;");
}

// The Alpha 87A's forward-power report moves the front panel's power meter.
TEST_F(AmpPanel, AlphaForwardPowerReachesThePanelsMeter) {
    g_amp_type = 1;
    auto watts = [] { return g_swlpanel->m_Meter.GetPower() * g_swlpanel->m_Meter.GetPowerMultiplier(); };
    ASSERT_TRUE(g_swlpanel);
    ASSERT_NE(watts(), 450);
    Reply("FWD = 450\r\n", [&] { return watts() == 450; });
}

// A radio server whose Alpha 87A reports operate holds the power to the band's amplifier limit, on every
// band of the table, the first one (the bottom of 160 m) included.
TEST_F(AmpPanel, AnOperatingAlphaHoldsTheServersPowerToTheBandsLimit) {
    g_amp_type = 1;
    g_radioserver = 1;
    for (const double mhz : {1.82, 14.2}) {
        SCOPED_TRACE(mhz);
        radio_freq = mhz;
        g_current_band = DetermineBand(mhz);
        g_bandamplimit[g_current_band] = 40;
        g_watts = 500;
        g_a87oper = 0;
        g_power = 200;
        Reply("STATE = OPER\r\n", [] { return g_a87oper == 1; });
        EXPECT_EQ(g_power, 40);
    }
    g_radioserver = 0;
}

TEST_F(AmpPanel, AlphaPollAsksForOperateUntilTheStateIsKnownThenForStatusEveryEleventhSecond) {
    g_amp_type = 1;
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    radio_freq = 0.5;  // no amateur band: no frequency command
    a87onoff = 0;
    g_a87known = 0;
    Second();
    EXPECT_EQ(Sent(amp), "AC\r\nOPER\r\n");
    g_a87known = 1;
    std::string sent;
    for (int s = 0; s < 10; ++s) {
        Second();
        sent += Sent(amp);
    }
    EXPECT_EQ(sent, "");
    Second();
    EXPECT_EQ(Sent(amp), "AC\r\nSTAT\r\n");
    a87onoff = 1;
    Second();
    EXPECT_EQ(Sent(amp), "AC\r\nPWR\r\n");
}

TEST_F(AmpPanel, Pw1HearsFrequencyAndModeEverySecond) {
    peers::PtyLogger pw1;
    ASSERT_TRUE(pw1.ok());
    PortSettingsRecord record;
    PW1idCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, pw1.path());
    ASSERT_NE(PW1idCommDev, INVALID_HANDLE_VALUE);
    g_pw1 = 1;
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    radio_freq = 7.1234;
    g_mode = MODE_CW;
    Second();
    EXPECT_EQ(Sent(pw1), std::string("\xFE\xFE\x54\x04\x03\x00\x34\x12\x07\x00\xFD"
                                     "\xFE\xFE\x54\x04\x04\x03\x01\xFD",
                                     19));
    SerialClose(PW1idCommDev);
    PW1idCommDev = INVALID_HANDLE_VALUE;
}

}  // namespace
