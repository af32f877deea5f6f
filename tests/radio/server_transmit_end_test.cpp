// The end of a remote client's transmission on a radio server: a K3 is told to receive again, other
// radios get no such command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
        const size_t rawBefore = radio.RawReceived().size();
        EndServerTransmit();
        Run(50);
        g_radioserver = 0;
        wire_ = radio.RawReceived().substr(rawBefore);
        const auto sent = Fresh();
        return std::count(sent.begin(), sent.end(), "RX;");
    }
    std::string wire_;  // the bytes the radio got meanwhile
};

TEST_F(ServerTransmitEnd, AK3IsToldToReceive) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    EXPECT_EQ(ReceiveCommands(radio, 9), 1);
    // "RX;" is the whole command: on the line it is followed by the next command's letters or by nothing.
    const size_t at = wire_.find("RX;");
    ASSERT_NE(at, std::string::npos) << wire_;
    if (at + 3 < wire_.size()) {
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(wire_[at + 3]))) << wire_;
    }
}

TEST_F(ServerTransmitEnd, AKenwoodGetsNoReceiveCommand) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    EXPECT_EQ(ReceiveCommands(radio, 21), 0);
}

}  // namespace
