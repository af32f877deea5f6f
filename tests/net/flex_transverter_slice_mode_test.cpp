// The transverter's antenna and output switching of the transmit-frequency step is for the radios with the
// slice commands (slice mode above 2) only: on either side of that line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "net/flex_window_fixture.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "shared/radio_state.h"

namespace {

struct SliceModeCase {
    const char* name;
    int slicemode;
    bool switches;
};

class FlexTransverterSliceMode : public FlexWindowTest,
                                 public ::testing::WithParamInterface<SliceModeCase> {};

TEST_P(FlexTransverterSliceMode, SwitchesAntennasOnlyWithTheSliceCommands) {
    Open("[OPERATING STATUS]\nKENWOOD=26\n");
    for (auto& s : slicetbl) s = F6KSlice{}, s.vexaassign = -1;
    Slice(0, 0, 14.2, "USB");
    g_f6kmodel = 6600;
    g_rememberband = 1;
    g_slicemode = GetParam().slicemode;
    radio_freq = 14.2;
    TXFreq();  // the first pass only remembers the frequency
    Fresh();
    UserTransverter& tv = g_usertransverters[1];
    tv.enabled = 1;
    tv.lower = 430;
    tv.upper = 440;
    tv.offset = 402;
    tv.f6000txout = 2;
    radio_freq = 432.1;
    TXFreq();
    const auto in = Fresh();
    EXPECT_EQ(std::find(in.begin(), in.end(), "slice set 0 txant=XVTA") != in.end(), GetParam().switches);
    radio_freq = 14.2;
    TXFreq();
    const auto out = Fresh();
    EXPECT_EQ(std::find(out.begin(), out.end(), "slice set 0 txant=ANT1") != out.end(), GetParam().switches);
}

INSTANTIATE_TEST_SUITE_P(SliceModes, FlexTransverterSliceMode,
                         ::testing::Values(SliceModeCase{"Two", 2, false}, SliceModeCase{"Three", 3, true}),
                         [](const ::testing::TestParamInfo<SliceModeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
