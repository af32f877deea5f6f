// A K3 pass-through port named in the settings file gets the radio's replies that belong to the K3 Utility
// (text buffer "TB"), unchanged, as the radio sent them.
#include <gtest/gtest.h>

#include <string>

#include "peers/pty_logger.h"
#include "peers/pty_radio.h"
#include "support/radio_fixture.h"

namespace {

TEST_F(RadioRoadTest, TheRadiosTextBufferReplyReachesThePassThroughPortOfTheSettingsFile) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    peers::PtyLogger utility;
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(utility.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=9\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nK3 PASSTHRU COMPORT=" + utility.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(500);
    utility.Collect(50);
    utility.Clear();
    radio.Inject("TB004HELLO;");
    ASSERT_TRUE(RunUntil(
        [&] {
            utility.Collect(0);
            return utility.Raw().find(';') != std::string::npos;
        },
        3000))
        << "nothing reached the pass-through port";
    EXPECT_EQ(utility.Raw(), "TB004HELLO;");
}

}  // namespace
