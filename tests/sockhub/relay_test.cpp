// The relay between rigdesk's datagrams and the TCI server, through real sockets on loopback.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/dialog.h"
#include "sockhub/bridge_fixture.h"

namespace sockhubtest {
namespace {

TEST_F(BridgeTest, DatagramGoesToServerAsOneTextAndControlTextsStayHere) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    rig->sendText("vfo:0,0,14074000;", fromPort);
    rig->sendText("#tvnalive", fromPort);
    rig->sendText("modulation:0,usb;", fromPort);
    ASSERT_TRUE(peers::PumpUntil([&] { return ServerGot("modulation:0,usb;"); }));
    EXPECT_EQ(server->received(), (std::vector<std::string>{"vfo:0,0,14074000;", "modulation:0,usb;"}));
    EXPECT_EQ(server->upgradedCount(), 1);
}

// A TCI server that stops reading cannot fill the bridge: past its bound the bridge says so in its log,
// drops the link and tells rigdesk "#close", as when the server goes; a local bridge then ends.
TEST_F(BridgeTest, AServerThatStopsReadingIsDroppedAndRigdeskIsTold) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    server->stall();
    const std::string text = "spot:" + std::string(90, 'K') + ";";  // 96 bytes
    bool closed = false;
    int sent = 0;
    // Bounded in count (well past the system's buffers and the bridge's bound together).
    for (int burst = 0; burst < 2000 && !closed; ++burst) {
        for (int i = 0; i < 50; ++i, ++sent) rig->sendText(text, fromPort);
        peers::PumpFor(3);
        closed = RigTextsContain("#close");
    }
    ASSERT_TRUE(closed) << sent << " texts taken without a bound";
    std::string log;
    for (const char* name : {"sockhubcomms.txt", "sockhubcomms2.txt", "sockhubcomms3.txt"})
        if (dir.exists(name)) log += dir.read(name);
    EXPECT_NE(log.find("TCI server not reading: "), std::string::npos);
    EXPECT_NE(log.find("send queue full, link closed"), std::string::npos);
    ASSERT_TRUE(peers::PumpUntil([] { return g_tciconnected.load() == 0; }));
    advance(1000);
    EXPECT_FALSE(Alive());
    server->resume();
}

TEST_F(BridgeTest, ServerGreetingReachesRigdeskAsFullDatagrams) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_TRUE(peers::PumpUntil([&] { return RigTextsContain("READY;"); }));
    EXPECT_EQ(rig->texts(), peers::TciServer::Options{}.greeting);
    for (const auto& d : rig->datagrams()) EXPECT_EQ(d.size(), 100u);
}

bool IsWholeUtf8(const std::string& s) {
    if (!s.empty() && (static_cast<unsigned char>(s[0]) & 0xC0) == 0x80) return false;
    return IncompleteUtf8Tail(s.data(), s.size()) == 0;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct SplitCase {
    const char* name;
    std::string message;
    std::vector<std::size_t> sizes;  // expected text sizes of the datagrams; empty: only check the rules
};

TEST_F(BridgeTest, LongServerMessagesArriveAsJoinableDatagramsOfWholeCharacters) {
    const std::vector<SplitCase> cases = {
        {"ascii 250", std::string(250, 'x'), {99, 99, 52}},
        {"ascii 99", std::string(99, 'y'), {99}},
        {"euro signs", "a" + Repeat("\xE2\x82\xAC", 40), {97, 24}},  // the 33rd sign would straddle
        {"two-byte", "ab" + Repeat("\xC3\xA9", 60), {98, 24}},
        {"four-byte", "abc" + Repeat("\xF0\x9F\x93\xBB", 30), {99, 24}},
        {"mixed long", Repeat("z\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\xBB", 40), {}},
    };
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen = rig->datagrams().size();
        server->push(c.message);
        std::string joined;
        ASSERT_TRUE(peers::PumpUntil([&] {
            joined.clear();
            for (const auto& d : NewDatagrams()) joined += std::string(d.c_str());
            return joined.size() >= c.message.size();
        }));
        EXPECT_EQ(joined, c.message);
        std::vector<std::size_t> sizes;
        for (const auto& d : NewDatagrams()) {
            EXPECT_EQ(d.size(), 100u);
            std::string text(d.c_str());
            EXPECT_LE(text.size(), 99u);
            EXPECT_TRUE(IsWholeUtf8(text)) << text;
            sizes.push_back(text.size());
        }
        if (!c.sizes.empty()) {
            EXPECT_EQ(sizes, c.sizes);
        }
    }
}

TEST_F(BridgeTest, CloseFromRigdeskClosesWebSocketInOrderAndEndsLocalBridge) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    rig->sendText("#close", fromPort);
    ASSERT_TRUE(peers::PumpUntil([&] { return !Alive(); }));
    ASSERT_TRUE(peers::PumpUntil([&] { return server->openCount() == 0; }));
    EXPECT_EQ(server->clientCloseCodes(), (std::vector<std::uint16_t>{1000}));
    EXPECT_TRUE(server->received().empty());
    EXPECT_NE(dir.read("sockhub.ini").find("VERSION=Vexa SOCKHUB V1.01"), std::string::npos);
    EXPECT_NE(dir.read("sockhubcomms.txt").find("Log File End"), std::string::npos);
}

// A bridge for a rigdesk on another computer: this machine's own network address stands in for it (every
// loopback address counts as this computer).
TEST_F(BridgeTest, CloseToRemoteBridgeOnlyClosesAndNextTextReconnects) {
    const std::string other = peers::ThisHostAddress();
    if (other.empty()) GTEST_SKIP() << "this machine has no network address besides loopback";
    ASSERT_NO_FATAL_FAILURE(StartBridge(other));
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    rig->sendText("#close", fromPort);
    ASSERT_TRUE(peers::PumpUntil([&] { return server->openCount() == 0; }));
    EXPECT_TRUE(Alive());
    EXPECT_EQ(g_tciconnected.load(), 0);
    rig->sendText("vfo:0,0,7074000;", fromPort);
    ASSERT_TRUE(peers::PumpUntil([&] { return ServerGot("vfo:0,0,7074000;"); }));
    EXPECT_EQ(server->upgradedCount(), 2);
    // The remote bridge never ends by the idle rule.
    advance(60000);
    EXPECT_TRUE(Alive());
}

// A rigdesk named by another loopback address is on this computer: the bridge listens on loopback only (the
// port stays free on the network address) and ends itself by the idle rule like any local bridge.
TEST_F(BridgeTest, OtherLoopbackAddressIsThisComputer) {
    ASSERT_NO_FATAL_FAILURE(StartBridge("127.0.0.2"));
    const std::string other = peers::ThisHostAddress();
    if (!other.empty()) {
        peers::UdpPeer sameport(other, fromPort);
        EXPECT_TRUE(sameport.ok()) << "the bridge holds port " << fromPort << " on " << other;
    }
    advance(11000);
    EXPECT_FALSE(Alive());
}

TEST_F(BridgeTest, ServerCloseTellsRigdeskAndEndsLocalBridgeAtNextTick) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    server->closeAll(1000);
    ASSERT_TRUE(peers::PumpUntil([&] { return RigTextsContain("#close"); }));
    ASSERT_TRUE(peers::PumpUntil([] { return g_tciconnected.load() == 0; }));
    EXPECT_TRUE(Alive());
    advance(1000);
    EXPECT_FALSE(Alive());
}

TEST_F(BridgeTest, LocalBridgeEndsAtEleventhSecondWithoutDatagram) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    // Keep-alives every ten seconds hold it open.
    for (int i = 0; i < 3; ++i) {
        advance(10000);
        ASSERT_TRUE(Alive());
        rig->sendText("#tvnalive", fromPort);
        ASSERT_TRUE(peers::PumpUntil([] { return g_idlecount == 0; }));
    }
    // The last keep-alive came between two ticks: ten more ticks leave it running, the eleventh ends it.
    for (int i = 0; i < 10; ++i) {
        advance(1000);
        ASSERT_TRUE(Alive()) << "tick " << i + 1;
    }
    advance(1000);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(server->upgradedCount(), 1);
}

TEST_F(BridgeTest, DatagramsFromOtherAddressesAreDropped) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    peers::UdpPeer intruder("127.0.0.2");
    ASSERT_TRUE(intruder.ok());
    intruder.sendText("vfo:0,0,3500000;", fromPort);
    intruder.sendText("#close", fromPort);
    rig->sendText("vfo:0,0,14074000;", fromPort);
    ASSERT_TRUE(peers::PumpUntil([&] { return ServerGot("vfo:0,0,14074000;"); }));
    EXPECT_EQ(server->received(), (std::vector<std::string>{"vfo:0,0,14074000;"}));
    EXPECT_TRUE(Alive());
    EXPECT_EQ(g_tciconnected.load(), 1);
}

TEST_F(BridgeTest, RefusedUpgradeStaysDisconnectedAndRetriesAtMostOncePerSecond) {
    peers::TciServer::Options refuse;
    refuse.refuseUpgrade = true;
    server = std::make_unique<peers::TciServer>(refuse);
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_TRUE(peers::PumpUntil([&] { return RigTextsContain("#close"); }));
    EXPECT_EQ(server->refusedCount(), 1);
    EXPECT_EQ(g_tciconnected.load(), 0);
    EXPECT_FALSE(g_tciconnecting);
    // Within the second after the failure a text starts no new attempt.
    rig->sendText("vfo:0,0,1;", fromPort);
    peers::PumpFor(200);
    EXPECT_EQ(server->refusedCount(), 1);
    EXPECT_EQ(g_tciconnected.load(), 0);
    // Later, the next text starts an attempt, waits for it and goes out once upgraded.
    advance(1000);
    server->setRefuseUpgrade(false);
    rig->sendText("vfo:0,0,2;", fromPort);
    rig->sendText("vfo:0,0,3;", fromPort);
    ASSERT_TRUE(peers::PumpUntil([&] { return ServerGot("vfo:0,0,3;"); }));
    EXPECT_EQ(server->received(), (std::vector<std::string>{"vfo:0,0,2;", "vfo:0,0,3;"}));
    EXPECT_EQ(g_tciconnected.load(), 1);
    EXPECT_TRUE(Alive());  // a failed attempt does not end a local bridge
}

// Texts that waited for an upgrade the server then refused go with the failed attempt: the next
// connection carries only what rigdesk sent for it.
TEST_F(BridgeTest, TextsHeldForARefusedUpgradeAreNotSentOnTheNextConnection) {
    peers::TciServer::Options refuse;
    refuse.refuseUpgrade = true;
    server = std::make_unique<peers::TciServer>(refuse);
    server->stall();  // the refusal comes only once the server runs again
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    rig->sendText("vfo:0,0,1;", fromPort);
    ASSERT_TRUE(peers::PumpUntil([] { return WaitingTextCount() == 1; }));
    server->resume();
    ASSERT_TRUE(peers::PumpUntil([&] { return RigTextsContain("#close"); }));
    EXPECT_EQ(server->refusedCount(), 1);
    advance(1000);
    server->setRefuseUpgrade(false);
    rig->sendText("vfo:0,0,2;", fromPort);
    ASSERT_TRUE(peers::PumpUntil([&] { return ServerGot("vfo:0,0,2;"); }));
    peers::PumpFor(100);
    EXPECT_EQ(server->received(), (std::vector<std::string>{"vfo:0,0,2;"}));
}

// A server that accepts TCP but never answers the upgrade keeps the bridge connecting.
TEST_F(BridgeTest, TextsWaitingForTheUpgradeAreBounded) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    ASSERT_NO_FATAL_FAILURE(StartBridge("127.0.0.1", ntohs(a.sin_port)));
    EXPECT_TRUE(g_tciconnecting);
    for (std::size_t i = 0; i < kMaxWaitingTexts + 6; ++i)
        rig->sendText(strprintf("vfo:0,0,%zu;", i), fromPort);
    ASSERT_TRUE(peers::PumpUntil([] { return WaitingTextCount() == kMaxWaitingTexts; }));
    peers::PumpFor(100);
    EXPECT_EQ(WaitingTextCount(), kMaxWaitingTexts);
    EXPECT_TRUE(g_tciconnecting);
    win.reset();
    ::close(listener);
}

}  // namespace
}  // namespace sockhubtest

namespace sockhubtest {
namespace {

TEST_F(BridgeTest, AnInvalidMainPcAddressRefusesToStartTheBridge) {
    platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
    for (const char* bad : {"not-an-address", "192.168.1", "", "300.1.1.1"}) {
        SCOPED_TRACE(bad);
        platform::ClearMessageBoxLog();
        dir.write("sockhub.ini",
                  strprintf("[OPERATING STATUS]\nFROM TVN PORT=%d\nTCI PORT=%d\nMAIN PC IP=%s\n",
                            peers::FreeUdpPort(), server->port(), bad));
        win = std::make_unique<CMainWin>();
        ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
        EXPECT_EQ(platform::MessageBoxLog()[0].text,
                  std::string("MAIN PC IP \"") + bad +
                      "\" in sockhub.ini is not an IPv4 address: the TCI bridge is not started.");
        // Nothing listens and nothing connects; the program ends.
        EXPECT_EQ(g_readsock, INVALID_SOCKET);
        peers::PumpFor(200);
        EXPECT_FALSE(Alive());
        EXPECT_EQ(server->upgradedCount(), 0);
        win.reset();
        // The reason stays in the log for whoever looks after the box is gone.
        EXPECT_NE(dir.read("sockhubcomms.txt")
                      .find(std::string("MAIN PC IP \"") + bad + "\" in sockhub.ini is not"),
                  std::string::npos);
    }
}

TEST_F(BridgeTest, DatagramsToRigdeskComeFromThePortRigdeskSendsTo) {
    // rigdesk takes only datagrams from sockhub's own address and port, the one it sends its texts to.
    const int rigfd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(rigfd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ASSERT_EQ(::getsockname(rigfd, reinterpret_cast<sockaddr*>(&a), &len), 0);
    fromPort = peers::FreeUdpPort();
    dir.write("sockhub.ini", strprintf("[OPERATING STATUS]\nFROM TVN PORT=%d\nTO TVN PORT=%d\nTCI PORT=%d\n"
                                       "MAIN PC IP=127.0.0.1\n",
                                       fromPort, ntohs(a.sin_port), server->port()));
    win = std::make_unique<CMainWin>();
    sockaddr_in from{};
    char buf[128];
    ssize_t n = -1;
    ASSERT_TRUE(peers::PumpUntil([&] {
        socklen_t fl = sizeof from;
        n = ::recvfrom(rigfd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fl);
        return n > 0;
    }));
    ::close(rigfd);
    EXPECT_EQ(n, 100);
    EXPECT_EQ(from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(ntohs(from.sin_port), fromPort);
}

}  // namespace
}  // namespace sockhubtest

namespace sockhubtest {
namespace {

// Only a second character "c" closes; every other "#" text stays here. An empty text (a datagram of NULs)
// goes to the server as an empty message, in its place.
TEST_F(BridgeTest, OnlyHashCClosesAndAnEmptyTextIsAnEmptyMessage) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    for (const char* control : {"#", "#C", "#tvnalive", "#xc"}) rig->sendText(control, fromPort);
    rig->sendText("", fromPort);
    rig->sendText("vfo:0,0,7074000;", fromPort);
    ASSERT_TRUE(peers::PumpUntil([&] { return ServerGot("vfo:0,0,7074000;"); }));
    EXPECT_EQ(server->received(), (std::vector<std::string>{"", "vfo:0,0,7074000;"}));
    EXPECT_EQ(g_tciconnected.load(), 1);
    EXPECT_TRUE(Alive());
    rig->sendText("#c", fromPort);
    ASSERT_TRUE(peers::PumpUntil([] { return g_tciconnected.load() == 0; }));
}

}  // namespace
}  // namespace sockhubtest

namespace sockhubtest {
namespace {

// Another program on this computer, on another port than rigdesk's, cannot drive the bridge: its texts do
// not reach the radio and its "#close" does not end the bridge.
TEST_F(BridgeTest, AnotherLocalSenderNeitherReachesTheRadioNorEndsTheBridge) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    peers::UdpPeer intruder("127.0.0.1");
    ASSERT_TRUE(intruder.ok());
    ASSERT_NE(intruder.port(), rig->port());
    intruder.sendText("TRX:0,true;", fromPort);
    intruder.sendText("#close", fromPort);
    peers::PumpFor(200);
    rig->sendText("vfo:0,0,14074000;", fromPort);
    ASSERT_TRUE(peers::PumpUntil([&] { return ServerGot("vfo:0,0,14074000;"); }, 5000));
    peers::PumpFor(100);
    EXPECT_EQ(server->received(), (std::vector<std::string>{"vfo:0,0,14074000;"}));
    EXPECT_TRUE(Alive());
    EXPECT_EQ(g_tciconnected.load(), 1);
    EXPECT_EQ(server->clientCloseCodes(), (std::vector<std::uint16_t>{}));
}

// A flood from 400 other local senders, all queued before the bridge reads, crowds none of rigdesk's
// texts out, and none of the flood goes to the radio.
TEST_F(BridgeTest, RigdesksTextsAllArriveWhileFourHundredOtherSendersFlood) {
    ASSERT_NO_FATAL_FAILURE(StartBridge());
    ASSERT_NO_FATAL_FAILURE(WaitConnected());
    std::vector<std::unique_ptr<peers::UdpPeer>> flood;
    for (int i = 0; i < 400; ++i) {
        flood.push_back(std::make_unique<peers::UdpPeer>("127.0.0.1"));
        ASSERT_TRUE(flood.back()->ok());
    }
    std::vector<std::string> sent;
    for (int i = 0; i < 400; ++i) {
        for (int k = 0; k < 3; ++k) flood[static_cast<std::size_t>(i)]->sendText("TRX:0,true;", fromPort);
        if (i % 8 == 0) {
            sent.push_back(strprintf("vfo:0,0,%d;", 7000000 + i));
            rig->sendText(sent.back(), fromPort);
        }
    }
    ASSERT_EQ(sent.size(), 50u);
    peers::PumpUntil([&] { return ServerGot(sent.back()); }, 5000);
    peers::PumpFor(100);
    std::vector<std::string> fromRigdesk, fromOthers;
    for (const std::string& t : server->received())
        (t.rfind("vfo:", 0) == 0 ? fromRigdesk : fromOthers).push_back(t);
    EXPECT_EQ(fromRigdesk, sent);
    EXPECT_EQ(fromOthers.size(), 0u);
    EXPECT_TRUE(Alive());
}

}  // namespace
}  // namespace sockhubtest
