// An Omni VII in front-panel mode in split across bands, VFO A on 20 m and VFO B on a 4 m transverter: the
// radio's VFO B reports (on the transverter's IF) read back through the transmit side's own offset, whatever
// VFO A's is.
#include <gtest/gtest.h>

#include "core/settings/settings_values.h"
#include "peers/tentec_radio.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"

namespace {

class OmniVfoBTransverter : public RecordRadioTest<peers::PtyTenTec> {};

TEST_F(OmniVfoBTransverter, VfoBReportsCarryTheTransmitSidesOffset) {
    NewRadio("VER 1020-588");
    OpenRadio("OMNI 7 LOGGING=1\nVFO-A FREQUENCY=14.2\n");
    Run(3000);
    ASSERT_EQ(g_omni7fp, 1);
    UserTransverter& tv = g_usertransverters[1];
    tv.enabled = 1;
    tv.lower = 70;
    tv.upper = 71;
    tv.offset = 42;  // a 28 MHz IF
    g_split = 1;
    OPP_radio_freq = 70.2;
    radio_freq = 14.2;
    setradiof();
    Run(3000);
    ASSERT_EQ(Hz(g_txfreq), 70200000);
    EXPECT_EQ(Hz(OPP_radio_freq), 70200000);
    radio.Inject("B" + peers::HzBytes(28250000) + "\r");  // VFO B turned at the radio
    Run(200);
    EXPECT_EQ(Hz(OPP_radio_freq), 70250000);
}

}  // namespace
