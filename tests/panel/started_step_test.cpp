// The step label as the start-up leaves it for the step stored in the settings file.
#include <gtest/gtest.h>

#include <string>

#include "support/main_window_fixture.h"

namespace {

struct StepCase {
    const char* name;
    const char* step;   // "STEP"
    const char* label;  // the step label 231
};
void PrintTo(const StepCase& c, std::ostream* o) { *o << c.name; }

class StartedStepLabel : public MainWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StartedStepLabel, ReadsTheStoredStep) {
    const StepCase& c = GetParam();
    Open(std::string("[OPERATING STATUS]\nSTEP=") + c.step + "\n");
    ASSERT_NE(g_swlpanel, nullptr);
    CStatic* label = g_swlpanel->Label(231);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetWindowTextString(), c.label);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Steps, StartedStepLabel,
    ::testing::Values(
        // Below 1000 Hz "%3.0f Hz", from 1000 Hz on "%3.1f kHz".
        StepCase{"Hz100", "100", "100 Hz"},
        StepCase{"KHz1", "1000", "1.0 kHz"},
        StepCase{"KHz5", "5000", "5.0 kHz"}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
