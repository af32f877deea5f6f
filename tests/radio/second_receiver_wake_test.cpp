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

// A second Talvane is set up at start with its records in their order, each setting record carrying its
// value byte, and "#5" before its VFO, "#8" and "#6" after it, at 57600 baud.
TEST_F(SecondReceiverWake, ASecondTalvaneGetsItsSetUpRecordsInOrder) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(second.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nSECOND TALVANE COMPORT=" + second.path() + "\n");
    const std::string z(1, '\0');
    const std::string setup = "#0\r#2\rB0\rP" + z + "\rC\x0e\rJ" + z + "\rO1" + z + "\rU0\rUG" + z + "\rUH" + z +
                              "\rUA" + z + "\rH" + z + "\rS" + z + "\rUQ" + z + "\rUT" + z + "\r#5\r";
    ASSERT_TRUE(RunUntil([this] { return second.RawReceived().find("#6\r") != std::string::npos; }))
        << ::testing::PrintToString(second.RawReceived());
    const std::string got = second.RawReceived();
    const size_t at = got.find(setup);
    EXPECT_NE(at, std::string::npos) << ::testing::PrintToString(got);
    EXPECT_NE(got.find("#8\r#6\r", at), std::string::npos) << ::testing::PrintToString(got);
    EXPECT_EQ(second.LineSettings().baud, 57600);
}

}  // namespace
