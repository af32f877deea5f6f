// Start values of program-wide state that other subsystems rely on.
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

// Reads program-wide globals straight after the fixture's set-up and changes none of them, so each
// check sees the value a subsystem would find before any test step has run.
class PendingServices : public AppTest {
  protected:
    void SetUp() override {
        testsupport::AppTest::SetUp();
        // Comes after the base set-up so that nothing done there can replace the manual clock
        // before the test body starts.
        platform::UseManualClock(0);
    }
};

TEST_F(PendingServices, StartValuesOtherSubsystemsRelyOn) {
    // Start values that other subsystems rely on.
    EXPECT_EQ(g_radioawake, 0);
    // This value and the next two must start at 1: a global defined without an initialiser would
    // be 0 and fail here.
    EXPECT_EQ(g_vfobecho, 1);
    EXPECT_EQ(g_k2displayok, 1);
    EXPECT_EQ(g_vexasliceb, 1);
    EXPECT_EQ(g_filtercount, 57) << "the program starts with the RX-340 table, which the receivers keep";
    EXPECT_TRUE(g_station_list.empty());
}
