// A second receiver on its own port is woken at start in its own command form.
#include <gtest/gtest.h>

#include <string>

#include "peers/pty_line.h"
#include "peers/pty_radio.h"
#include "support/radio_fixture.h"

namespace {

class SecondReceiverWake : public RadioRoadTest {
  protected:
    void Settle() override {
        RadioRoadTest::Settle();
        peers::AwaitToDevice(second.path(), 1000);
        second.Pump();
    }
    peers::PtyRadio second;
};

// The RX-350 takes its queries ("?", "X") as they are and a "*" only before a set command: its wake-up
// query "XX" must reach it bare, or the receiver never answers.
TEST_F(SecondReceiverWake, AnRx350IsWokenWithItsBareQuery) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(second.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nRX350 COMPORT=" + second.path() + "\n");
    ASSERT_TRUE(RunUntil([this] { return second.RawReceived().find("XX\r") != std::string::npos; }))
        << "the second receiver got: " << second.RawReceived();
    EXPECT_EQ(second.RawReceived().find("*XX"), std::string::npos) << second.RawReceived();
}

}  // namespace
