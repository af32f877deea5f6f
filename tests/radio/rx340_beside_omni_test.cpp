// An RX-340 on its own port as the second receiver of a serial Omni VII, both on pseudo-terminals driven by
// the whole program: the receiver's own set-up stays on its port and leaves the Omni VII's audio as the
// start-up set it, the receiver gets its RF gain at start, and it is taken out of remote mode at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_line.h"
#include "peers/pty_rx340.h"
#include "peers/tentec_radio.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/record_radio_fixture.h"
#include "widgets/bistate_button.h"

namespace {

class Rx340BesideOmni : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    Rx340BesideOmni() : RecordRadioTest<peers::PtyTenTec>() { NewRadio("VER 1020-588"); }
    void Settle() override {
        peers::AwaitToDevice(radio.path(), 1000);
        peers::AwaitToDevice(rx.path(), 1000);
        radio.Pump();
        rx.Pump();
        peers::AwaitToProgram(radio.path(), 1000);
        peers::AwaitToProgram(rx.path(), 1000);
    }
    // The program on the Omni VII over serial with the RX-340 on the second receiver's port.
    void OpenBoth(const std::string& extra = "") {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(rx.ok());
        Open("[OPERATING STATUS]\nOMNI7=1\nVOLUME=20\nRF GAIN VFOB=" + std::to_string(kGainB) + "\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nRX340 COMPORT=" + rx.path() + "\n");
        Run(3000);
        ASSERT_EQ(g_radioawake, 1);
        ASSERT_EQ(g_rx2type, 1);
    }
    // The Omni VII's volume records ("*U" + level byte), in order.
    std::vector<std::string> OmniVolumes() {
        std::vector<std::string> out;
        for (const std::string& c : radio.core().Commands())
            if (c.rfind("*U", 0) == 0) out.push_back(ShowBytes(c));
        return out;
    }
    static constexpr int kGainB = 64;  // the second receiver's RF gain step
    peers::PtyRx340 rx;
};

TEST_F(Rx340BesideOmni, TheReceiversSetUpLeavesTheOmniAudioAsStarted) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth());
    const auto volumes = OmniVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back(), "*U(<13>") << "the start-up volume 20 (x 2) is the last the Omni VII got";
    for (const std::string& v : volumes)
        EXPECT_NE(v, "*U<2><13>") << "the receiver's volume 1 is not the radio's";
    EXPECT_FALSE(rx.CommandsStartingWith("*R1").empty()) << "the receiver is set up on its own port";
}

// Dual watch on a ham band: the receiver takes its AGC command again each second, in the RX-340's form.
TEST_F(Rx340BesideOmni, DualWatchRepeatsTheReceiversAgcCommandInItsOwnForm) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth("VFO-A FREQUENCY=14.2\n"));
    ASSERT_TRUE(IsHamBand(radio_freq)) << radio_freq;
    CWnd* dual = g_swlpanel->Control(439);
    ASSERT_NE(dual, nullptr);
    const size_t from = rx.Commands().size();
    testsupport::ClickFace(dual);
    Run(3000);
    const std::vector<std::string> sent(rx.Commands().begin() + static_cast<long>(from), rx.Commands().end());
    EXPECT_GE(std::count(sent.begin(), sent.end(), "#"), 2) << testing::PrintToString(sent);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "*D2"), 0) << "the RX-400's form";
}

TEST_F(Rx340BesideOmni, TheReceiverGetsItsRfGainAtStart) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth());
    // Step 64 of 127 on the receiver's 0..120 scale.
    EXPECT_EQ(rx.CommandsStartingWith("A"), std::vector<std::string>{"A060"});
}

TEST_F(Rx340BesideOmni, ExitTakesTheReceiverOutOfRemoteMode) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth());
    ASSERT_TRUE(rx.CommandsStartingWith("*R0").empty());
    const size_t before = rx.Commands().size();
    g_mainwin->SendMessage(WM_CLOSE);
    Run(500);  // the wake-up step of the close runs; the ports are still open
    const std::vector<std::string> closing(rx.Commands().begin() + static_cast<long>(before),
                                           rx.Commands().end());
    const auto remote = std::find(closing.begin(), closing.end(), "*R0");
    ASSERT_NE(remote, closing.end()) << "remote mode off";
    EXPECT_NE(std::find(remote, closing.end(), "$9"), closing.end()) << "then the address is released";
}

}  // namespace

namespace {

// Beside a serial Omni VII, whose commands go through the paced ring, a CW transmission start asks the
// radio once and leaves the ring its timer: a command queued next still goes out at the ring's pace, and the
// readings that follow ask nothing more.
TEST_F(Rx340BesideOmni, CwTransmitStartLeavesThePacedRingItsTimer) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth("METER CYCLE=600000\n"));
    g_mode = MODE_CW;
    g_dual = 0;
    const auto& sent = radio.core().Commands();
    auto count = [&](size_t from, const std::string& what) {
        int n = 0;
        for (size_t i = from; i < sent.size(); ++i) n += sent[i].find(what) != std::string::npos;
        return n;
    };
    size_t mark = sent.size();
    radio.Inject(std::string("S\x80\x30\r", 4));  // the radio transmits
    Run(20);
    SendToRadio("?V\r", 3);
    Run(500);
    EXPECT_EQ(count(mark, "?V"), 1) << "the queued command is not held back";
    mark = sent.size();
    for (int i = 0; i < 3; ++i) {
        radio.Inject("S09\r");
        Run(100);
    }
    EXPECT_EQ(count(mark, "?S"), 0) << "readings ask nothing more";
}

// The "RS OK" radio swap saved by the last run is on again from the start, and its button shows it lit.
TEST_F(Rx340BesideOmni, TheRsOkButtonShowsTheSwapTakenOverFromTheLastRun) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth("RADIO SWAP ALLOWED=1\nVFO-A FREQUENCY=14.2\n"));
    auto* button = dynamic_cast<CBiStateButton*>(g_swlpanel->Control(2495));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsWindowVisible());
    EXPECT_EQ(button->GetBiState(), 1);
}

// An Omni VII that is switched off: it hears nothing and answers nothing; the receiver does.
class Rx340BesideSilentOmni : public Rx340BesideOmni {
  protected:
    void Settle() override {
        peers::AwaitToDevice(rx.path(), 1000);
        rx.Pump();
        peers::AwaitToProgram(rx.path(), 1000);
    }
};

// The receiver is set up at the start whether or not the Omni VII answers: the swap is lit with it.
TEST_F(Rx340BesideSilentOmni, TheRsOkButtonIsLitWhileTheOmniIsSilent) {
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(rx.ok());
    Open("[OPERATING STATUS]\nOMNI7=1\nRADIO SWAP ALLOWED=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nRX340 COMPORT=" + rx.path() + "\n");
    Run(3000);
    ASSERT_EQ(g_radioawake, 0);
    ASSERT_FALSE(rx.CommandsStartingWith("$1").empty()) << "the receiver is set up on its own port";
    auto* button = dynamic_cast<CBiStateButton*>(g_swlpanel->Control(2495));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetBiState(), 1);
}

}  // namespace

namespace {
// An exit while the RX-340 holds the main-radio role (VFO A outside the bands) leaves the file with the
// swapped state as it is: nothing of the Omni VII is put back.
TEST_F(Rx340BesideOmni, AnExitWhileTheReceiverIsTheMainRadioSavesTheSwappedState) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth("VFO-A FREQUENCY=07.100000\nVFO-A MODE=USB\nSTEP=000100\n"));
    g_rsokapplied = 1;
    radio_freq = 9.5;
    setradiof();
    Run(100);
    ASSERT_EQ(g_radioswapped, 1);
    SaveOper();
    const std::string ini = dir.read("talvane.ini");
    for (const char* text : {"VFO-A FREQUENCY=09.500000\n", "VFO-A MODE=USB\n", "\nSTEP=000100\n"})
        EXPECT_NE(ini.find(text), std::string::npos) << text << ini;
}

// A Talvane with an RX-340 on the second receiver's port: the panel's filter rows are the receiver's, and
// the Talvane's tuning record takes the width of its own filter with the same code.
class Rx340BesideTalvane : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    Rx340BesideTalvane() : RecordRadioTest<peers::PtyTenTec>() { NewRadio("VER 1300"); }
    void Settle() override {
        peers::AwaitToDevice(radio.path(), 1000);
        peers::AwaitToDevice(rx.path(), 1000);
        radio.Pump();
        rx.Pump();
        peers::AwaitToProgram(radio.path(), 1000);
        peers::AwaitToProgram(rx.path(), 1000);
    }
    peers::PtyRx340 rx;
};

TEST_F(Rx340BesideTalvane, TheTuningRecordCentresOnTheTalvanesFilterOfTheSameCode) {
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(rx.ok());
    // Row 25 of the receiver's table is "3.2 kHz" with code 9, which is the Talvane's "3.3 kHz" filter.
    Open(
        "[OPERATING STATUS]\nVFO-A FREQUENCY=14.200370\nVFO-A MODE=CW\nRX FILTER=25\nBFO=700\n"
        "FREQUENCY CORRECTION=0\nMETER CYCLE=600000\n[INTERFACE]\nCOMPORT=" +
        radio.path() + "\nRX340 COMPORT=" + rx.path() + "\n");
    Run(3000);
    // The Talvane's tuning records: 'N', six bytes and CR, each after the CR of the record before.
    const std::string& raw = radio.RawReceived();
    std::vector<std::string> records;
    for (size_t i = 0; i + 8 <= raw.size(); ++i)
        if (raw[i] == 'N' && (i == 0 || raw[i - 1] == '\r') && raw[i + 7] == '\r')
            records.push_back(ShowBytes(raw.substr(i, 8)));
    ASSERT_FALSE(records.empty());
    // CW at 14.20037 MHz, w = 3300 / 2 + 200 = 1850 Hz above the 700 Hz BFO: tuned 1150 Hz below, so coarse
    // 5679 + 18000, fine trunc(0.188 x 2500 x 5.46) = 2566, BFO word trunc((1850 + 8000) x 2.73) = 26890.
    EXPECT_EQ(records.back(), ShowBytes(std::string("N\x5c\x7f\x0a\x06\x69\x0a\r", 8)));
}

}  // namespace
