// The whole program set to a SunSDR, with the real sockhub it starts itself between it and the TCI test
// server: connect, the radio followed and tuned both ways, the server going away and the link coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sstream>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/tci_client.h"
#include "net/tci_program_fixture.h"
#include "peers/tci_server.h"
#include "peers/udp_peer.h"
#include "platform/process.h"
#include "platform/strprintf.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"

namespace {

TEST_F(TciProgram, StartsSockhubConnectsFollowsTheRadioBothWaysAndComesBackAfterAClose) {
    peers::TciServer server(SunSdr());
    // The server's port is written into sockhub's settings by the program.
    OpenSunSdr(server.port(), "TCI PORT=1\n");
    ASSERT_GT(g_sockhubpid, 0) << "sockhub was not started";
    EXPECT_NE(dir.read("sockhub.ini").find(strprintf("TCI PORT=%d", server.port())), std::string::npos);

    ASSERT_TRUE(RunUntil([] { return g_tciconnected == 1; }));
    EXPECT_EQ(Status(), "Connected");
    EXPECT_EQ(g_tciprotocol3, 1);
    EXPECT_EQ(server.upgradedCount(), 1);
    // The program's settings went to the radio on connect.
    ASSERT_TRUE(RunUntil([&] { return ServerGot(server, "cw_macros_delay:10;"); }));

    // The radio tuned at its own panel: VFO A follows.
    RunUntil([] { return g_tuning == 0 && tuningk3 == 0; });
    server.push("vfo:0,0,7050000;");
    ASSERT_TRUE(RunUntil([] { return radio_freq > 7.0499 && radio_freq < 7.0501; }));
    // The program tunes the radio.
    SetF6000Freq(0, "FA00014200000;", 14);
    ASSERT_TRUE(RunUntil([&] { return ServerGot(server, "vfo:0,0,14200000;"); }));

    // Mode both ways (the radio's mode reaches the CAT reply path as its mode reply).
    const int modes = TraceCount("copy zzmdbuf");
    server.push("modulation:0,cw;");
    ASSERT_TRUE(RunUntil([&] { return TraceCount("copy zzmdbuf") > modes; }));
    SetF6000Mode(0, "USB");
    ASSERT_TRUE(RunUntil([&] { return ServerGot(server, "modulation:0,usb;"); }));

    // Split both ways.
    server.push("split_enable:0,true;");
    ASSERT_TRUE(RunUntil([] { return g_split == 1; }));
    SetF6000Split(0);
    ASSERT_TRUE(RunUntil([&] { return ServerGot(server, "split_enable:0,false;"); }));

    // Drive both ways, once no command of the program waits for its confirmation (meanwhile the radio's
    // report is answered with the program's own value).
    ASSERT_TRUE(RunUntil([] { return tuningtci == 0 && tuningk3 == 0; }));
    server.push("drive:0,60;");
    ASSERT_TRUE(RunUntil([] { return g_power == 60 * 255 / 100; }));
    SetF6000Power(30);
    ASSERT_TRUE(RunUntil([&] { return ServerGot(server, "drive:0,30;"); }));

    // The radio's transmit sensors: its SWR is written on the panel's status label.
    server.push("tx_sensors:0,-10.0,100,50,1.5;");
    EXPECT_TRUE(RunUntil([] { return g_swlpanel->m_StatusLabel->GetWindowTextString() == "1.50"; }, 10))
        << g_swlpanel->m_StatusLabel->GetWindowTextString();

    // The server goes away: sockhub says "#close", the program closes its side and the bridge ends.
    const long first = g_sockhubpid;
    server.closeAll(1000);
    ASSERT_TRUE(RunUntil([] { return g_tciclosed == 1; }));
    EXPECT_EQ(Status(), "Disconnected");
    EXPECT_EQ(g_tciconnected, 0);
    ASSERT_TRUE(RunUntil([first] { return !platform::ProcessAlive(first); }));

    // A little later the program starts sockhub again, which connects again.
    ASSERT_TRUE(RunUntil([&] { return server.upgradedCount() == 2 && g_tciconnected == 1; }));
    EXPECT_NE(g_sockhubpid, first);
    EXPECT_EQ(Status(), "Connected");
    ASSERT_TRUE(RunUntil([] { return tuningtci == 0 && tuningk3 == 0 && g_tuning == 0; }));
    server.push("vfo:0,0,7012000;");
    ASSERT_TRUE(RunUntil([] { return radio_freq > 7.0119 && radio_freq < 7.0121; })) << radio_freq;
}

// Another program on this computer sending to the bridge's port cannot key the radio or end the link;
// the program's own commands still go through the same bridge.
TEST_F(TciProgram, AnotherLocalSenderCannotDriveTheBridge) {
    peers::TciServer server(SunSdr());
    OpenSunSdr(server.port());
    ASSERT_TRUE(RunUntil([] { return g_tciconnected == 1; }));
    ASSERT_TRUE(RunUntil([&] { return ServerGot(server, "cw_macros_delay:10;"); }));
    const long bridge = g_sockhubpid;
    peers::UdpPeer intruder("127.0.0.1");
    ASSERT_TRUE(intruder.ok());
    intruder.sendText("TRX:0,true;", g_sockhubsendport);
    intruder.sendText("#close", g_sockhubsendport);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    RunUntil([&] { return std::chrono::steady_clock::now() > until; });
    RunUntil([] { return tuningtci == 0 && tuningk3 == 0; });
    SetF6000Freq(0, "FA00014200000;", 14);
    ASSERT_TRUE(RunUntil([&] { return ServerGot(server, "vfo:0,0,14200000;"); }, 10));
    EXPECT_FALSE(ServerGot(server, "TRX:0,true;"));
    EXPECT_TRUE(platform::ProcessAlive(bridge));
    EXPECT_EQ(g_sockhubpid, bridge);
    EXPECT_EQ(server.upgradedCount(), 1);
    EXPECT_EQ(g_tciconnected, 1);
    EXPECT_EQ(Status(), "Connected");
}

TEST_F(TciProgram, ABridgeThatDiesIsStartedAgain) {
    peers::TciServer server;
    OpenSunSdr(server.port());
    const long first = g_sockhubpid;
    ASSERT_TRUE(RunUntil([&] { return server.upgradedCount() == 1; }));
    ::kill(static_cast<pid_t>(first), SIGKILL);
    ASSERT_TRUE(RunUntil([&] { return server.upgradedCount() == 2; }));
    EXPECT_NE(g_sockhubpid, first);
    EXPECT_GE(TraceCount("sockhub has ended: started again"), 1);
}

}  // namespace
