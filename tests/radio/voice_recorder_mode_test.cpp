// The voice recorder beside a K3 whose mode the operator changes at the radio: set aside when the radio
// leaves the sidebands, back when it returns to one.
#include <gtest/gtest.h>

#include "core/main_win.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "memories/memories.h"

namespace {

class VoiceRecorderBesideK3 : public RadioRoadTest {};

TEST_F(VoiceRecorderBesideK3, FollowsTheModeSetAtTheRadio) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    radio.SetMode(2);  // USB
    OpenWith(radio, 9, "SSB VISIBLE=1\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(4000);
    ASSERT_NE(g_ssbpanel, nullptr);
    ASSERT_EQ(g_mode, MODE_USB);
    ASSERT_TRUE(g_ssbpanel->IsWindowVisible());

    radio.SetMode(3);  // CW
    ASSERT_TRUE(RunUntil([] { return g_mode == MODE_CW; }));
    Run(2000);
    EXPECT_FALSE(g_ssbpanel->IsWindowVisible()) << "set aside in CW";

    radio.SetMode(1);  // LSB
    ASSERT_TRUE(RunUntil([] { return g_mode == MODE_LSB; }));
    Run(2000);
    EXPECT_TRUE(g_ssbpanel->IsWindowVisible()) << "back in a sideband";
}

}  // namespace
