// A bridge under test: the real main window with its sockets, between a UDP "rigdesk" and the TCI peer
// server, in a temporary working folder, on the manual clock.
#pragma once

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "peers/tci_server.h"
#include "peers/udp_peer.h"
#include "platform/strprintf.h"
#include "sockhub/sockhub.h"
#include "support/app_fixture.h"

namespace sockhubtest {

class BridgeTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        server = std::make_unique<peers::TciServer>();  // needs the toolkit
    }
    void TearDown() override {
        // What the bridge traced tells why a test failed.
        if (HasFailure())
            for (const char* name : {"sockhubcomms.txt", "thcomms.txt"})
                if (dir.exists(name)) std::fprintf(stderr, "---- %s\n%s\n", name, dir.read(name).c_str());
        AppTest::TearDown();
    }
    // Writes sockhub.ini for the peers and creates the main window (which connects at once).
    void StartBridge(const std::string& mainPcIp = "127.0.0.1", int tciPort = -1) {
        rig = std::make_unique<peers::UdpPeer>(mainPcIp);
        ASSERT_TRUE(rig->ok());
        // The free port is found by a probe that lets it go again: another program may take it before the
        // bridge binds it, and then the bridge is started again on another.
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (win) win->Shutdown();  // its logs closed, so that the next bridge's start has them
            win.reset();
            fromPort = peers::FreeUdpPort();
            dir.write(
                "sockhub.ini",
                strprintf("[OPERATING STATUS]\nFROM TVN PORT=%d\nTO TVN PORT=%d\nTCI PORT=%d\n"
                          "MAIN PC IP=%s\n",
                          fromPort, rig->port(), tciPort < 0 ? server->port() : tciPort, mainPcIp.c_str()));
            win = std::make_unique<CMainWin>();
            if (!dir.exists("sockhubcomms.txt") ||
                dir.read("sockhubcomms.txt").find("bind tvnread failed") == std::string::npos)
                return;
        }
    }
    // Waits for the upgrade and for the server's greeting to reach rigdesk, then forgets the greeting.
    void WaitConnected() {
        ASSERT_TRUE(peers::PumpUntil([] { return g_tciconnected.load() == 1; }));
        ASSERT_TRUE(peers::PumpUntil([&] { return RigTextsContain("READY;"); }));
        rig->poll();
        seen = rig->datagrams().size();
    }
    bool RigTextsContain(const std::string& text) {
        rig->poll();
        auto t = rig->texts();
        return std::find(t.begin() + static_cast<long>(std::min(seen, t.size())), t.end(), text) != t.end();
    }
    // Datagrams rigdesk received since WaitConnected.
    std::vector<std::string> NewDatagrams() {
        rig->poll();
        const auto& all = rig->datagrams();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(seen, all.size())),
                                        all.end());
    }
    bool ServerGot(const std::string& text) {
        auto r = server->received();
        return std::find(r.begin(), r.end(), text) != r.end();
    }
    bool Alive() const { return win && win->m_hWnd != nullptr; }

    std::unique_ptr<peers::TciServer> server;
    std::unique_ptr<peers::UdpPeer> rig;
    int fromPort = 0;
    std::size_t seen = 0;
    std::unique_ptr<CMainWin> win;  // last: shut down before the peers go
};

}  // namespace sockhubtest
