// The services of the subsystems not built yet link into the program and answer neutrally, each leaving
// one trace line that names it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/dispatch.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "support/app_fixture.h"

using testsupport::AppTest;

class PendingServices : public AppTest {
  protected:
    void SetUp() override {
        testsupport::AppTest::SetUp();
        platform::UseManualClock(0);
    }
};

TEST_F(PendingServices, AnswerNeutrallyAndTraceTheirNames) {
    struct Case {
        const char* trace;
        std::function<long()> call;
        long neutral;
    };
    CTransOps settings;
    const std::vector<Case> cases = {
        {"pending CTransOps::GetKeyerWeightSlider", [&] { return long(settings.GetKeyerWeightSlider()); },
         -1},
        {"pending CTransOps::GetKeyerDitWeightSlider",
         [&] { return long(settings.GetKeyerDitWeightSlider()); }, -1},
    };

    g_trace_level = 1;
    StartLogs();
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.neutral) << c.trace;
    CloseTraceLog();

    const std::string log = dir.read("comms.txt");
    size_t at = 0;
    for (const Case& c : cases) {
        // In call order, each on a line of its own after the "%05ld " prefix.
        const size_t found = log.find(std::string(" ") + c.trace + "\n", at);
        ASSERT_NE(found, std::string::npos) << c.trace << " missing from:\n" << log;
        at = found + 1;
    }

    // Start values that other subsystems rely on.
    EXPECT_EQ(g_radioawake, 0);
    EXPECT_EQ(g_vfobecho, 1);
    EXPECT_EQ(g_k2displayok, 1);
    EXPECT_EQ(g_vexasliceb, 1);
    EXPECT_EQ(g_filtercount, 57) << "the program starts with the RX-340 table, which the receivers keep";
    EXPECT_TRUE(g_station_list.empty());
}
