// A transmission the radio reports, and the tuner cycle that ends the LDG's set-up at start, send an RX-320
// second receiver none of the RX-331 family's transmit records: to the RX-320 "M1" is a mode command, and
// the family's follow-up ("#") is no command of its.
#include <gtest/gtest.h>

#include <string>

#include "core/main_win.h"
#include "peers/pty_logger.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

class Rx320BesideTransmitter : public RadioRoadTest {};

TEST_F(Rx320BesideTransmitter, TransmitReportSendsItNoneOfTheRx331FamilysRecords) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    peers::PtyLogger rx320;
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(rx320.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nRX320 COMPORT=" + rx320.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(2000);
    rx320.Collect(20);
    rx320.Clear();

    radio.Inject("TX0;");
    Run(3000);
    rx320.Collect(20);
    const std::string got = rx320.Raw();
    ASSERT_EQ(g_transmitting, 1) << "the report was taken";
    EXPECT_EQ(got.find("M1\r"), std::string::npos)
        << "no record of the RX-331 family's: \"M1\" sets its mode";
    EXPECT_EQ(got.find("#\r"), std::string::npos);
}

// The LDG's set-up at start runs through the tune cycle's end. Its receiver follow-up belongs to an RX-331
// on its own port only: that one gets "#" after the delay, an RX-320 in the same place gets nothing of it.
class LdgSetupBesideSecondReceiver : public RadioRoadTest {
  protected:
    // What the second receiver named by key got in the seconds after the start with the LDG on its port.
    std::string SecondReceiverGot(const std::string& key) {
        if (!radio.ok() || !second.ok() || !tuner.ok()) return "no terminals";
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\nINTERNAL TUNER=4\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n" +
             key + "=" + second.path() + "\nLDG COMPORT=" + tuner.path() + "\n");
        EXPECT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
        Run(4000);
        tuner.Collect(20);
        EXPECT_NE(tuner.Raw().find('\x3B'), std::string::npos) << "the LDG set-up ran";
        second.Collect(20);
        return second.Raw();
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger second;
    peers::PtyLogger tuner;
};

TEST_F(LdgSetupBesideSecondReceiver, AnRx320GetsNoFollowUp) {
    const std::string got = SecondReceiverGot("RX320 COMPORT");
    EXPECT_EQ(got.find("#\r"), std::string::npos) << got;
}

TEST_F(LdgSetupBesideSecondReceiver, AnRx331GetsItsFollowUp) {
    const std::string got = SecondReceiverGot("RX331 COMPORT");
    EXPECT_NE(got.find("#\r"), std::string::npos) << got;
}

}  // namespace
