// The real sockhub program between a UDP "rigdesk" and the TCI test server.
#include <gtest/gtest.h>

#include <QProcess>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "peers/tci_server.h"
#include "peers/udp_peer.h"
#include "platform/app.h"
#include "platform/strprintf.h"
#include "support/app_fixture.h"

namespace {

// The child is killed whatever way the test ends.
struct Child {
    QProcess process;
    ~Child() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

TEST(SockhubProgram, RelaysBothWaysAndEndsOnClose) {
    platform::EnsureToolkit();
    const char* buildDir = std::getenv("RIGDESK_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr) << "RIGDESK_BUILD_DIR is not set";
    const std::string program = std::string(buildDir) + "/sockhub";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;

    testsupport::TempDir dir;
    peers::TciServer server;
    peers::UdpPeer rig;
    ASSERT_TRUE(rig.ok());
    const int fromPort = peers::FreeUdpPort();
    dir.write("sockhub.ini", strprintf("[OPERATING STATUS]\nFROM TVN PORT=%d\nTO TVN PORT=%d\nTCI PORT=%d\n"
                                       "TCI IP=127.0.0.1\nMAIN PC IP=127.0.0.1\n",
                                       fromPort, rig.port(), server.port()));
    Child child;
    child.process.setWorkingDirectory(QString::fromStdString(dir.path()));
    child.process.setProcessChannelMode(QProcess::ForwardedChannels);
    child.process.start(QString::fromStdString(program), QStringList());
    ASSERT_TRUE(child.process.waitForStarted(5000));

    auto rigGot = [&](const std::string& text) {
        rig.poll();
        for (const auto& t : rig.texts())
            if (t == text) return true;
        return false;
    };
    ASSERT_TRUE(peers::PumpUntil([&] { return rigGot("READY;"); }, 10000));
    EXPECT_EQ(server.upgradedCount(), 1);

    // rigdesk to the server, until the read socket is surely bound (the greeting came first, but the
    // datagram is resent if it went out before).
    ASSERT_TRUE(peers::PumpUntil(
        [&] {
            if (server.received().empty()) rig.sendText("vfo:0,0,14074000;", fromPort);
            peers::PumpFor(20);
            return !server.received().empty();
        },
        10000));
    EXPECT_EQ(server.received().front(), "vfo:0,0,14074000;");

    // The server to rigdesk, split into datagrams of at most 99 bytes.
    const std::string longMessage(250, 'm');
    const std::size_t before = rig.datagrams().size();
    server.push(longMessage);
    std::string joined;
    ASSERT_TRUE(peers::PumpUntil(
        [&] {
            rig.poll();
            joined.clear();
            for (std::size_t i = before; i < rig.datagrams().size(); ++i)
                joined += rig.datagrams()[i].c_str();
            return joined.size() >= longMessage.size();
        },
        10000));
    EXPECT_EQ(joined, longMessage);
    EXPECT_EQ(rig.datagrams().size() - before, 3u);

    // "#close" ends the local bridge in order.
    rig.sendText("#close", fromPort);
    ASSERT_TRUE(child.process.waitForFinished(10000));
    EXPECT_EQ(child.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.process.exitCode(), 0);
    ASSERT_TRUE(peers::PumpUntil([&] { return server.openCount() == 0; }));
    EXPECT_EQ(server.clientCloseCodes(), (std::vector<std::uint16_t>{1000}));
    EXPECT_NE(dir.read("sockhub.ini").find("VERSION=Vexa SOCKHUB V1.01"), std::string::npos);
    EXPECT_NE(dir.read("sockhubcomms.txt").find("Log File End"), std::string::npos);
    EXPECT_NE(dir.read("thcomms.txt").find("From TCI length 52"), std::string::npos);
}

}  // namespace

namespace {

TEST(SockhubProgram, StartedUnderNohupItOutlivesAHangUpAndOtherwiseEndsInOrder) {
    platform::EnsureToolkit();
    const char* buildDir = std::getenv("RIGDESK_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr) << "RIGDESK_BUILD_DIR is not set";
    const std::string program = std::string(buildDir) + "/sockhub";
    for (bool ignored : {true, false}) {
        SCOPED_TRACE(ignored ? "hang-up ignored" : "hang-up not ignored");
        testsupport::TempDir dir;
        peers::TciServer server;
        peers::UdpPeer rig;
        dir.write("sockhub.ini",
                  strprintf("[OPERATING STATUS]\nFROM TVN PORT=%d\nTO TVN PORT=%d\nTCI PORT=%d\n"
                            "MAIN PC IP=127.0.0.1\n",
                            peers::FreeUdpPort(), rig.port(), server.port()));
        Child child;
        child.process.setWorkingDirectory(QString::fromStdString(dir.path()));
        child.process.setProcessChannelMode(QProcess::ForwardedChannels);
        if (ignored) child.process.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
        child.process.start(QString::fromStdString(program), QStringList());
        ASSERT_TRUE(child.process.waitForStarted(5000));
        ASSERT_TRUE(peers::PumpUntil([&] { return server.upgradedCount() == 1; }, 10000));
        ::kill(static_cast<pid_t>(child.process.processId()), SIGHUP);
        if (ignored) {
            EXPECT_FALSE(child.process.waitForFinished(1500));
            ::kill(static_cast<pid_t>(child.process.processId()), SIGTERM);
        }
        ASSERT_TRUE(child.process.waitForFinished(10000));
        EXPECT_EQ(child.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.process.exitCode(), 0);
    }
}

}  // namespace
