// A transmission the radio reports sends an RX-320 second receiver none of the RX-331 family's transmit
// records: to the RX-320 "M1" is a mode command.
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

}  // namespace
