// An RX-340 on its own port as the second receiver of a serial Omni VII, both on pseudo-terminals driven by
// the whole program: the receiver's own set-up stays on its port and leaves the Omni VII's audio as the
// start-up set it, the receiver gets its RF gain at start, and it is taken out of remote mode at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/main_win.h"
#include "peers/pty_line.h"
#include "peers/pty_rx340.h"
#include "peers/tentec_radio.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/record_radio_fixture.h"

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

}  // namespace
