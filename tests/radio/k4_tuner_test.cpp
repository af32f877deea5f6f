// A K4 on its network link: the panel's VOX button switches the radio's voice VOX, and its tuner button
// switches the radio's tuner to auto and starts its tune, in that order, over the link.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/tick_state.h"
#include "net/flex.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/tcp_device.h"
#include "peers/udp_peer.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"

namespace {

class K4Tuner : public MainWindowTest {
  protected:
    // The program's clock in 10 ms steps, with the K4's end served, until pred holds or ms have passed.
    bool RunFor(int ms, const std::function<bool()>& pred) {
        for (int t = 0; t < ms && !pred(); t += 10) {
            advance(10);
            peers::PumpFor(2);
            if (!k4.connected()) k4.Accept();
            k4.Poll();
        }
        return pred();
    }
    peers::TcpDevice k4;
};

TEST_F(K4Tuner, TheTunerButtonSwitchesTheTunerToAutoAndTunes) {
    Open("[OPERATING STATUS]\nKENWOOD=35\nF6K RADIO IP=127.0.0.1\nK4 PORT=" + std::to_string(k4.port()) +
         "\n");
    ASSERT_TRUE(RunFor(20000, [] { return g_netcatconnected == 1; }));
    ASSERT_TRUE(RunFor(20000, [] { return g_tuning == 0 && g_tuninglockrunning == 0; }));
    RunFor(1000, [] { return false; });
    CWnd* tuner = g_swlpanel->Control(564);
    ASSERT_NE(tuner, nullptr);
    k4.Clear();
    testsupport::ClickFace(tuner);
    RunFor(2000, [&] { return k4.Raw().find("TU") != std::string::npos; });
    const std::string sent = k4.Raw();
    const size_t auto_ = sent.find("AT2;");
    ASSERT_NE(auto_, std::string::npos) << sent;
    EXPECT_NE(sent.find("TU3;", auto_), std::string::npos) << sent;
}

// The panel's VOX button switches the K4's voice VOX on and off over the link.
TEST_F(K4Tuner, TheVoxButtonSwitchesTheRadiosVoiceVox) {
    Open("[OPERATING STATUS]\nKENWOOD=35\nF6K RADIO IP=127.0.0.1\nK4 PORT=" + std::to_string(k4.port()) +
         "\n");
    ASSERT_TRUE(RunFor(20000, [] { return g_netcatconnected == 1; }));
    RunFor(2000, [] { return false; });
    CWnd* vox = g_swlpanel->Control(IDC_VOX);
    ASSERT_NE(vox, nullptr);
    for (const char* want : {"VXV1;", "VXV0;"}) {
        k4.Clear();
        testsupport::ClickFace(vox);
        RunFor(2000, [&] { return k4.Raw().find("VXV") != std::string::npos; });
        EXPECT_NE(k4.Raw().find(want), std::string::npos) << k4.Raw();
    }
}

}  // namespace
