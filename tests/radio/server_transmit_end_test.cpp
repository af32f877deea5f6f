// The end of a remote client's transmission on a radio server: a K3 is told to receive again, other
// radios get no such command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

class ServerTransmitEnd : public RadioRoadTest {
  protected:
    // How many "RX;" the radio got when a client's transmission ended on this server.
    long ReceiveCommands(peers::PtyRadio& radio, int kenwood) {
        OpenWith(radio, kenwood);
        Run(600);
        g_radioserver = 1;
        Forget();
        EndServerTransmit();
        Run(50);
        g_radioserver = 0;
        const auto sent = Fresh();
        return std::count(sent.begin(), sent.end(), "RX;");
    }
};

TEST_F(ServerTransmitEnd, AK3IsToldToReceive) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    EXPECT_EQ(ReceiveCommands(radio, 9), 1);
}

TEST_F(ServerTransmitEnd, AKenwoodGetsNoReceiveCommand) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    EXPECT_EQ(ReceiveCommands(radio, 21), 0);
}

}  // namespace
