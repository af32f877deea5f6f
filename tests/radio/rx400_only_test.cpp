// An RX-400 as the only radio, on a pseudo-terminal driven by the whole program: it is reached through the
// second receiver's port alone and woken as an RX-400, never as the Talvane the primary port would wake.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "peers/pty_line.h"
#include "peers/pty_rx340.h"
#include "platform/dialog.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"
#include "support/peer_clock.h"

namespace {

class Rx400Only : public PeerClockTest<MainWindowTest> {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
        platform::ClearMessageBoxLog();
        rx.SetRx400(true);
    }
    void Settle() override {
        peers::AwaitToDevice(rx.path(), 1000);
        rx.Pump();
        peers::AwaitToProgram(rx.path(), 1000);
    }
    peers::PtyRx340 rx;
};

TEST_F(Rx400Only, IsWokenAsAnRx400AndNothingElse) {
    ASSERT_TRUE(rx.ok());
    Open("[OPERATING STATUS]\nRX400 ONLY=1\nMETER CYCLE=400\n[INTERFACE]\nCOMPORT=" + rx.path() + "\n");
    Run(1000);
    const auto& c = rx.Commands();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.front(), "?I4") << "its own wake-up comes first";
    for (const char* talvane : {"XX", "P1", "?V"})
        EXPECT_TRUE(rx.CommandsStartingWith(talvane).empty()) << talvane << ": the Talvane's wake-up";
    EXPECT_TRUE(rx.CommandsStartingWith("M0").empty()) << "the Talvane's mode record";
    EXPECT_FALSE(rx.CommandsStartingWith("*A3U").empty()) << "its audio is switched on";
    EXPECT_TRUE(platform::MessageBoxLog().empty()) << "no port is opened twice";
}

}  // namespace
