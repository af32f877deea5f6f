// Keying and power as the radio receives them: the PTT of the control surfaces in the pulse-tune mode, the
// second radio's logging port, the Expert's second-receiver port, the power texts and limits, and the
// start of a transmission beside an RX-331 family receiver.
#include <gtest/gtest.h>

#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "radio/command/mode_commands.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "support/serial_fixture.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

class Keying : public SerialRadioTest {
  protected:
    void SetUp() override {
        SerialRadioTest::SetUp();
        g_rememberband = 1;
    }
    void TearDown() override {
        g_thpvfobport = 0;
        g_thpreading = 100;
        SerialRadioTest::TearDown();
    }
    // A logging program's command arriving on logging port n (1-8).
    static void FromLoggingPort(int n, const std::string& cmd) {
        ProcessThpBytes(n - 1, cmd.data(), static_cast<int>(cmd.size()));
    }
};

// The control surfaces key as the PTT button does: in the pulse-tune mode the amplifier-tune level goes out
// with the key, and the saved transmit hang comes back on release.
TEST_F(Keying, PttStateInThePulseTuneModeSendsTheTuneLevelAndRestoresTheHang) {
    g_mode = MODE_USB;  // a Talvane
    g_pulsetune = 1;
    g_txamptunepulse = 1;
    g_auxthang = 7;
    SetPttState(1);
    EXPECT_EQ(Wire(), std::string("Q1\r") + "UT\x80\r");
    SetPttState(0);
    EXPECT_EQ(Wire(), std::string("UT\x07\r") + "Q0\r");
    EXPECT_EQ(g_pttstate, 0);
}

// The K1EL keyer belongs to this radio: a CW key-down from the second radio's logging port goes to the
// radio in its own form instead.
TEST_F(Keying, SecondRadiosLoggingPortKeysTheRadioNotTheKeyer) {
    g_k2 = 100;
    g_mode = MODE_CW;
    g_k1elkeyer = 1;
    g_k1elstate = 2;
    g_thpvfobport = 2;
    FromLoggingPort(2, "TX;");
    EXPECT_EQ(Wire(), "TX;");
    FromLoggingPort(2, "RX;");
    EXPECT_EQ(Wire(), "RX;");
    FromLoggingPort(1, "TX;");
    EXPECT_EQ(Wire(), "") << "the first radio's port keys through the keyer";
    EXPECT_EQ(g_thpreading, 100) << "a command from the panel is no logging port's";
    g_k1elkeyer = 0;
}

// The K2 in its high power range shows whole watts; the XK2000 shows its three levels.
TEST_F(Keying, PowerTextOfTheK2HighRangeAndTheXk2000Levels) {
    g_k2 = 1;
    g_k2qrpflag = 1;
    SetTxPower(200);  // (200 x 8 - 1024) / 7 + 10
    EXPECT_EQ(g_powertext, "92");
    g_k2qrpflag = 0;
    SetTxPower(200);
    EXPECT_EQ(g_powertext, " 9.2");
    Wire();

    g_k2 = 0;
    g_xk2000 = 1;
    g_txenable = 1;
    const struct {
        int power;
        const char* text;
        const char* wire;
    } cases[] = {
        {255, "Hi", "PW3"}, {171, "Hi", "PW3"}, {170, "Med", "PW2"}, {86, "Med", "PW2"}, {85, "Low", "PW1"}};
    for (const auto& c : cases) {
        SetTxPower(c.power);
        EXPECT_EQ(g_powertext, c.text) << c.power;
        EXPECT_NE(Wire().find(c.wire), std::string::npos) << c.power;
    }
    g_xk2000 = 0;
}

// A K3 on a server shared by several clients stays within the band's amplifier drive limit while the
// amplifier is in operate or its state is not known yet.
TEST_F(Keying, SharedServerCapsTheK3AtTheBandsAmplifierLimit) {
    g_k2 = 100;
    k3power = 1;
    g_k3100 = 1;
    radio_freq = 14.2;
    g_current_band = 5;
    g_bandamplimit[5] = 50;
    const struct {
        const char* name;
        int multiclient, known, oper;
        int watts;
        const char* text;
    } cases[] = {
        {"amplifier state unknown", 1, 0, 0, 50, "50"},
        {"amplifier in operate", 1, 1, 1, 50, "50"},
        {"amplifier in standby", 1, 1, 0, 110, "110"},
        {"a single client", 0, 0, 0, 110, "110"},
    };
    for (const auto& c : cases) {
        g_radioserver = 1;
        g_multiclient = c.multiclient;
        g_a87known = c.known;
        g_a87oper = c.oper;
        SetTxPower(255);
        g_radioserver = 0;
        g_multiclient = 0;
        EXPECT_EQ(g_watts, c.watts) << c.name;
        EXPECT_EQ(g_powertext, c.text) << c.name;
    }
    g_a87known = g_a87oper = 0;
    g_bandamplimit[5] = 0;
}

// A Talvane in AM takes its power limit from the transmit frequency, which in split is VFO B's.
TEST_F(Keying, TalvaneAmPowerFollowsTheTransmitFrequency) {
    g_txmodecode = MODE_AM;
    g_sixmeterpower = 20;
    radio_freq = 14.2;
    g_txfreq = 50.2;
    SetTxPower(100);
    EXPECT_EQ(Wire(), "P\x14\rR\x64\r");
    g_txfreq = 14.2;
    SetTxPower(100);
    EXPECT_EQ(Wire(), "P\xff\rR\x64\r");
    g_txmodecode = MODE_USB;
}

// "LOW AM POWER" lowers the Talvane's second power record by VFO A's frequency.
TEST_F(Keying, TalvaneLowAmPowerDividesTheSecondRecordByFrequency) {
    g_txmodecode = MODE_USB;
    g_lowampower = 1;
    const struct {
        double mhz;
        const char* wire;
    } cases[] = {{7.1, "P\x78\rR\x1e\r"},
                 {14.2, "P\x78\rR\x28\r"},
                 {28.5, "P\x78\rR\x3c\r"},
                 {50.1, "P\x78\rR\x0c\r"}};
    for (const auto& c : cases) {
        radio_freq = c.mhz;
        SetTxPower(120);
        EXPECT_EQ(Wire(), c.wire) << c.mhz;
    }
    g_lowampower = 0;
    SetTxPower(120);
    EXPECT_EQ(Wire(), "P\x78\rR\x78\r");
}

class ExpertKeying : public SecondPortRadioTest {
  protected:
    void TearDown() override {
        g_thpvfobport = 0;
        g_thpreading = 100;
        SecondPortRadioTest::TearDown();
    }
};

// In dual receive on its second-receiver port an Expert radio transmits there for the second radio's
// logging port or in split; otherwise on the radio's port.
TEST_F(ExpertKeying, SecondRadioOrSplitKeysOnTheSecondReceiverPort) {
    g_k2 = 70;
    g_expert = 1;
    g_expertrx2 = 1;
    g_dual = 1;
    g_thpvfobport = 2;
    const std::string tx = "TX;";
    ProcessThpBytes(1, tx.data(), 3);
    EXPECT_EQ(Second(), "TX0;");
    EXPECT_EQ(Wire(), "");
    g_split = 1;
    KeyOffReceive();
    EXPECT_EQ(Second(), "RX;");
    EXPECT_EQ(Wire(), "");
    g_split = 0;
    g_dual = 0;
    KeyOnTransmit();
    EXPECT_EQ(Wire(), "TX0;");
    EXPECT_EQ(Second(), "");
}

class TransmitStart : public SecondPortRadioTest {
  protected:
    void SetUp() override {
        SecondPortRadioTest::SetUp();
        OpenTraceLog();
    }
    void TearDown() override {
        CloseTraceLog();
        SecondPortRadioTest::TearDown();
    }
};

// Beside an RX-331 family receiver, the receiver is muted for CW sent from the keyboard only without dual
// receive; it is told to transmit either way.
TEST_F(TransmitStart, Rx331MutesForKeyboardCwOnlyWithoutDualReceive) {
    rx331dir = 1;
    g_mode = MODE_USB;
    g_cwsending = 1;
    for (int dual : {1, 0}) {
        g_dual = dual;
        g_transmitting = 0;
        const size_t before = dir.read("comms.txt").size();
        transmit_adj();
        const std::string trace = dir.read("comms.txt").substr(before);
        const bool muted = trace.find("MuteAudio status") != std::string::npos;
        EXPECT_EQ(muted, dual == 0) << "dual " << dual;
        EXPECT_NE(Second().find("M1\r"), std::string::npos) << "dual " << dual;
    }
    g_cwsending = 0;
    rx331dir = 0;
    g_dual = 0;
}

// When the remote-base link closes, an operator client forgets the far radio's identification: a radio
// that hands its state over at start is not tuned again until it has identified itself anew.
TEST_F(TransmitStart, ClosedLinkMakesTheClientWaitForTheRadiosIdentification) {
    g_operatorclient = 1;
    g_k2 = 100;
    g_flexstart = 1;
    g_idreceived = 1;
    EndServerTransmit();
    EXPECT_EQ(g_radiosplit, 100);
    const size_t before = dir.read("comms.txt").size();
    setradiof();
    EXPECT_NE(dir.read("comms.txt").substr(before).find("skip send freq, radio init not started"),
              std::string::npos);
    g_operatorclient = 0;
    g_flexstart = 0;
}

// The pulse tune stops once the PTT is released or the mode is left, and does not start again by itself.
class PulseTune : public MainWindowTest {};

TEST_F(PulseTune, TimerStopsOutsideThePulseTuneMode) {
    ASSERT_TRUE(Open());
    auto keyings = [this] { return Count("keyon transmit") + Count("keyoff receive"); };
    g_pulsetune = 1;
    g_txamptunepulse = 1;
    g_pttheld = 1;
    OnPttButton();
    const int started = keyings();
    advance(100);
    EXPECT_GT(keyings(), started) << "pulses while the PTT is held";
    g_pulsetune = 0;
    advance(100);
    const int stopped = keyings();
    g_pulsetune = 1;
    advance(200);
    EXPECT_EQ(keyings(), stopped) << "the pulses do not come back without a new PTT press";
    g_pttheld = 0;
    OnPttButton();
    g_pulsetune = 0;
    g_txamptunepulse = 0;
}

// The power slider on the panel.
class PowerWindow : public MainWindowTest {
  protected:
    int PowerSlider() const {
        CSlider* slider = g_swlpanel->Slider(IDC_POWER_SLIDER);
        return slider ? slider->GetPos() : -1;
    }
};

// The panel's split button has the power follow the transmitting VFO's band: its remembered power reaches
// the slider.
TEST_F(PowerWindow, SplitButtonRecallsTheBandsPower) {
    ASSERT_TRUE(Open());
    g_rememberband = 1;
    g_useamptunepower = 0;
    ASSERT_GE(g_current_band, 0);
    ASSERT_LT(g_current_band, NUM_BANDS);
    g_bandpower[g_current_band] = 200;
    g_power = 10;
    const int before = Lines();
    g_swlpanel->OnSplitButton();
    EXPECT_EQ(PowerSlider(), 200);
    EXPECT_EQ(g_power, 200);
    int traced = 0;
    const auto t = Trace();
    for (size_t i = static_cast<size_t>(before); i < t.size(); ++i)
        traced += t[i].rfind("AdjustPower split ", 0) == 0;
    EXPECT_EQ(traced, 1);
}

// The power up and down commands move the power five steps of 255: up reaches the radio, down the slider,
// and down stops at zero.
TEST_F(PowerWindow, PowerUpAndDownCommandsStepByFive) {
    ASSERT_TRUE(Open());
    g_rememberband = 1;
    g_k2 = 70;  // a 100 W radio
    g_power = 100;
    g_mainwin->SendMessage(WM_COMMAND, 40019, 0);  // power up
    EXPECT_EQ(g_power, 105);
    EXPECT_EQ(g_powertext, "41") << "105 of 255 on a 100 W radio";
    g_mainwin->SendMessage(WM_COMMAND, 40020, 0);  // power down
    g_mainwin->SendMessage(WM_COMMAND, 40020, 0);
    EXPECT_EQ(g_power, 95);
    EXPECT_EQ(PowerSlider(), 95);
    EXPECT_EQ(g_powertext, "37");
    for (int i = 0; i < 20; ++i) g_mainwin->SendMessage(WM_COMMAND, 40020, 0);
    EXPECT_EQ(g_power, 0) << "power down stops at the bottom of the scale";
    EXPECT_EQ(PowerSlider(), 0);
}

// Above "MAX ANT2" on the second antenna the slider shows the lowered power.
TEST_F(PowerWindow, SecondAntennaCapShowsOnTheSlider) {
    ASSERT_TRUE(Open());
    g_rememberband = 1;
    g_k2 = 70;
    g_ant = '2';
    g_maxant2 = 100;
    g_power = 255;
    SetTxPower(255);
    EXPECT_EQ(PowerSlider(), 100);
    EXPECT_EQ(g_power, 100);
}

}  // namespace
