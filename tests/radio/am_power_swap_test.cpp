// The AM power swap of the transmit-frequency step, as the radio's power command shows it on the wire: the
// AM power goes in when the transmit mode enters AM (the first time too) and the other power comes back
// when it leaves, unless a power recall is setting the power at that moment.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_globals.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/serial_fixture.h"

namespace {

class AmPowerSwap : public SerialRadioTest {
  protected:
    void SetUp() override {
        SerialRadioTest::SetUp();
        g_k2 = 70;  // TS-480SAT: "PC" + watts, 255 is 100 W
        g_kenwood70 = 0;
        g_rememberband = 1;
        g_txenable = 1;
        radio_freq = 7.1;
        g_ampower = 51;  // 20 W
        g_oldpower = 0;
    }
    void TransmitIn(char mode) {
        g_mode = mode;
        g_txsplitmode = mode;  // the split state is known: the power is all that may go out
        TXFreq();
    }
};

TEST_F(AmPowerSwap, TheFirstCallInAmTakesTheAmPower) {
    g_power = 204;  // 80 W
    TransmitIn(MODE_AM);
    EXPECT_EQ(Wire(), "PC020;");
    EXPECT_EQ(g_oldpower, 204);
    TransmitIn(MODE_USB);
    EXPECT_EQ(Wire(), "PC080;") << "leaving AM brings the other power back";
    EXPECT_EQ(g_ampower, 51);
}

struct RecallCase {
    const char* name;
    int busy;  // the power-recall state while the mode changes
    bool entering, swaps;
};

class AmPowerRecall : public AmPowerSwap, public ::testing::WithParamInterface<RecallCase> {};

TEST_P(AmPowerRecall, OnlyAsTheRecallAllows) {
    const RecallCase& c = GetParam();
    g_power = 204;
    TransmitIn(c.entering ? MODE_USB : MODE_AM);
    Wire();
    g_power = 153;  // 60 W: what the recall set
    g_bandpowerbusy = c.busy;
    TransmitIn(c.entering ? MODE_AM : MODE_USB);
    g_bandpowerbusy = 0;
    const std::string swapped = c.entering ? "PC020;" : "PC080;";
    EXPECT_EQ(Wire(), c.swaps ? swapped : "");
    EXPECT_EQ(g_power, c.swaps ? (c.entering ? 51 : 204) : 153);
}

INSTANTIATE_TEST_SUITE_P(Guard, AmPowerRecall,
                         ::testing::Values(RecallCase{"EnterWithoutRecall", 0, true, true},
                                           RecallCase{"EnterDuringBandRecall", 1, true, false},
                                           RecallCase{"EnterDuringOtherRecall", 2, true, true},
                                           RecallCase{"LeaveWithoutRecall", 0, false, true},
                                           RecallCase{"LeaveDuringBandRecall", 1, false, false},
                                           RecallCase{"LeaveDuringOtherRecall", 2, false, false}),
                         [](const ::testing::TestParamInfo<RecallCase>& info) {
                             return std::string(info.param.name);
                         });

// The split toggle's power recall takes the band's stored power; leaving AM afterwards keeps that power
// instead of bringing the power from before AM back. A band without a stored power recalls nothing.
TEST_F(AmPowerSwap, TheSplitTogglesPowerRecallIsNotUndoneWhenLeavingAm) {
    struct Row {
        int stored;  // the band's stored power
        const char* recall;
        const char* leave;
        int after;
    };
    for (const Row& r : {Row{153, "PC060;", "", 153}, Row{0, "", "PC080;", 204}}) {
        SCOPED_TRACE(r.stored);
        g_bandpowerbusy = 0;
        g_split = 0;
        g_current_band = DetermineBand(radio_freq);
        g_bandpower[g_current_band] = static_cast<short>(r.stored);
        g_useamptunepower = 0;
        g_power = 204;
        TransmitIn(MODE_AM);
        EXPECT_EQ(Wire(), "PC020;");
        AdjustPower();
        EXPECT_EQ(Wire(), r.recall);
        TransmitIn(MODE_USB);
        EXPECT_EQ(Wire(), r.leave);
        EXPECT_EQ(g_power, r.after);
    }
}

}  // namespace
