// A CW transmission of the default Ten-Tec radio with an RX-331 second receiver beside it: for the 30 s after
// the start every S-meter reading asks the radio again at once, so that its transmit state and meters follow
// closely; after that only the meter cycle polls it again.
#include <gtest/gtest.h>

#include <string>

#include "peers/pty_logger.h"
#include "peers/tentec_radio.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/record_radio_fixture.h"

namespace {

class TransmitStartHold : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    // The meter queries ("?X") the radio got during the next ms of program time.
    int MeterQueriesIn(int ms) {
        const size_t from = radio.core().Commands().size();
        RunAlso(ms, [this] { rx331.Collect(0); });
        int n = 0;
        const auto& all = radio.core().Commands();
        for (size_t i = from; i < all.size(); ++i) n += all[i] == "?X\r";
        return n;
    }
    peers::PtyLogger rx331;
};

TEST_F(TransmitStartHold, TheRadioIsAskedAtOnceOnlyForThirtySecondsAfterTheStart) {
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(rx331.ok());
    NewRadio("VER 1300");  // a Talvane
    radio.core().SetValue("X", std::string("\x00\x40\x00", 3));  // an S-meter reading
    Open("[OPERATING STATUS]\nVFO-A MODE=CW\nMETER CYCLE=1000\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nRX331 COMPORT=" + rx331.path() + "\n");
    RunAlso(3000, [this] { rx331.Collect(0); });
    ASSERT_EQ(g_radioawake, 1);
    ASSERT_EQ(g_mode, MODE_CW);
    const int cycle = MeterQueriesIn(5000);
    ASSERT_GE(cycle, 3) << "the meter cycle polls the radio";
    ASSERT_LE(cycle, 7);

    // The radio's meter record says it transmits.
    radio.Inject(std::string("T\x00\x00\r", 4));
    const int held = MeterQueriesIn(5000);
    EXPECT_GT(held, 4 * cycle) << "each reading asks again at once";

    RunAlso(27000, [this] { rx331.Collect(0); });  // 32 s after the start
    EXPECT_LE(MeterQueriesIn(5000), cycle + 1) << "the hold has ended: the meter cycle alone polls";
}

}  // namespace
