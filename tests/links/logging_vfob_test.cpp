// VFO B set by a logging program on a TS-990S: the radio's sub receiver is told only when it is in use (dual
// watch) or the radio has itself reported VFO B; otherwise VFO B stays the program's own.
#include <gtest/gtest.h>

#include <string>

#include "peers/pty_logger.h"
#include "support/radio_fixture.h"

namespace {

class LoggingVfoB : public RadioRoadTest {
  protected:
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger logger;
};

TEST_F(LoggingVfoB, ATs990WithoutDualWatchIsNotSentTheLoggersVfoB) {
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(logger.ok());
    radio.Unknown("FB");  // a radio that never reports VFO B
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=24\nTHP=1\nTHP LOG=1\nVFO-B FREQUENCY=14.1\n[INTERFACE]\nCOMPORT=" +
         radio.path() + "\nTHP COMPORT=" + logger.path() + "\n");
    Run(300);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);
    Forget();
    logger.Send("FB00014123000;");
    Run(300);
    Run(1500);
    ASSERT_EQ(Hz(OPP_radio_freq), 14123000) << "the logger's VFO B is taken";
    EXPECT_TRUE(Only(Fresh(), "FB").empty());
}

}  // namespace
