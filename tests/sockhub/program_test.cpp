// The real sockhub program between a UDP "rigdesk" and the TCI test server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QProcess>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "peers/tci_server.h"
#include "peers/udp_peer.h"
#include "platform/app.h"
#include "platform/strprintf.h"
#include "support/app_fixture.h"
#include "support/program_process.h"

namespace {

// The child is killed whatever way the test ends.
struct Child {
    QProcess process;
    // A failed ASSERT returns from the test at once, so the clean-up sits in a destructor. The
    // tests declare the child after the folder and the peers, so it is gone before they are
    // destroyed.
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

    // Searches everything received since the start, so it suits a text expected once. A text that
    // may have come earlier needs a start index, as the long message below uses.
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
            // Sent about every 20 ms only while the server has nothing. Several copies may still
            // arrive, which is why just the first received text is compared.
            if (server.received().empty()) rig.sendText("vfo:0,0,14074000;", fromPort);
            peers::PumpFor(20);
            return !server.received().empty();
        },
        10000));
    EXPECT_EQ(server.received().front(), "vfo:0,0,14074000;");

    // The server to rigdesk, split into datagrams of at most 99 bytes.
    const std::string longMessage(250, 'm');
    // Marks where the greeting's datagrams end, so that only those of the long message are joined
    // and counted.
    const std::size_t before = rig.datagrams().size();
    server.push(longMessage);
    std::string joined;
    ASSERT_TRUE(peers::PumpUntil(
        [&] {
            rig.poll();
            // Each round joins again from the mark, so datagrams seen in an earlier round are not
            // added twice. Going through c_str() cuts each one at its first NUL, leaving the text
            // without what follows it.
            joined.clear();
            for (std::size_t i = before; i < rig.datagrams().size(); ++i)
                joined += rig.datagrams()[i].c_str();
            return joined.size() >= longMessage.size();
        },
        10000));
    EXPECT_EQ(joined, longMessage);
    // 250 bytes at 99 a datagram make 99 + 99 + 52, hence three. The 52 of the last piece is the
    // length looked for in thcomms.txt at the end.
    EXPECT_EQ(rig.datagrams().size() - before, 3u);

    // "#close" ends the local bridge in order.
    rig.sendText("#close", fromPort);
    ASSERT_TRUE(child.process.waitForFinished(10000));
    EXPECT_EQ(child.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.process.exitCode(), 0);
    // The process can be gone before this side has handled the closing of its connection, so the
    // count is waited for. Code 1000 is the WebSocket normal closure, and the list must hold
    // exactly that one entry.
    ASSERT_TRUE(peers::PumpUntil([&] { return server.openCount() == 0; }));
    EXPECT_EQ(server.clientCloseCodes(), (std::vector<std::uint16_t>{1000}));
    // The ini written above has no VERSION line, so finding one shows that the program itself
    // wrote to the file.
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
    // Both rounds must finish with exit code 0. With SIGHUP ignored the bridge has to survive it
    // and is then ended by SIGTERM; otherwise the SIGHUP alone has to end it in order.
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
        // The modifier runs in the child before the program is executed. An ignored signal stays
        // ignored across exec, which is how nohup works, so the program starts with SIGHUP already
        // ignored.
        if (ignored) child.process.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
        child.process.start(QString::fromStdString(program), QStringList());
        ASSERT_TRUE(child.process.waitForStarted(5000));
        // Waiting for the upgrade makes sure the signal meets a bridge that is up and connected,
        // not one still starting.
        ASSERT_TRUE(peers::PumpUntil([&] { return server.upgradedCount() == 1; }, 10000));
        ::kill(static_cast<pid_t>(child.process.processId()), SIGHUP);
        if (ignored) {
            // waitForFinished returning false after 1.5 seconds means that the bridge is still
            // running.
            EXPECT_FALSE(child.process.waitForFinished(1500));
            ::kill(static_cast<pid_t>(child.process.processId()), SIGTERM);
        }
        ASSERT_TRUE(child.process.waitForFinished(10000));
        // A process killed by the signal's default action would be reported as CrashExit, so this
        // tells an orderly end from a plain kill.
        EXPECT_EQ(child.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.process.exitCode(), 0);
    }
}

}  // namespace

namespace {

// A named pipe planted where the bridge keeps a file is never opened for a wait: the bridge starts, says
// in its other log and on its standard error which file it left alone, and ends within seconds of SIGTERM.
TEST(SockhubProgram, ANamedPipeAtItsFilesIsLeftAloneAndSigtermStillEndsIt) {
    const char* buildDir = std::getenv("RIGDESK_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr) << "RIGDESK_BUILD_DIR is not set";
    const std::string program = std::string(buildDir) + "/sockhub";
    // A log that is itself the pipe cannot carry the explanation, so each case names a different
    // file to read it from. The test reads only that log and never the pipe, where opening for
    // reading would wait for a writer.
    const struct {
        const char* pipe;
        const char* log;  // the log that says why
    } cases[] = {{"sockhubcomms.txt", "thcomms.txt"}, {"sockhub.ini", "sockhubcomms.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pipe);
        testsupport::TempDir dir;
        // mkfifo fails on a name that already exists, so the ini is written only when it is not
        // the file being replaced by a pipe.
        if (std::string(c.pipe) != "sockhub.ini")
            dir.write("sockhub.ini", strprintf("[OPERATING STATUS]\nFROM TVN PORT=%d\nTO TVN PORT=%d\n"
                                               "MAIN PC IP=127.0.0.1\n",
                                               peers::FreeUdpPort(), peers::FreeUdpPort()));
        ASSERT_EQ(::mkfifo(dir.file(c.pipe).c_str(), 0600), 0);
        testsupport::ProgramProcess run;
        ASSERT_TRUE(run.Start(program, false, dir.file("stderr.txt")));
        // Starts in the middle of the quoted path, so the match does not depend on the temporary
        // folder's name.
        const std::string why = std::string(c.pipe) + "\" is a named pipe, not a regular file: left alone";
        ASSERT_TRUE(run.WaitForTrace(dir.file(c.log), why, 30000))
            << "status " << run.status() << "; the log:\n"
            << dir.read(c.log) << "\nstandard error:\n"
            << dir.read("stderr.txt");
        EXPECT_NE(dir.read("stderr.txt").find(why), std::string::npos) << dir.read("stderr.txt");
        // The bridge must still be running a second after its message; otherwise the time measured
        // below would not be that of an end caused by SIGTERM.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        ASSERT_FALSE(run.Ended()) << "the bridge ended by itself, status " << run.status();

        const auto sent = std::chrono::steady_clock::now();
        // The wait of 20 seconds is much longer than the 6 allowed below, so a slow end is
        // reported with its measured time and a hang fails separately.
        const bool ended = run.Terminate(20000);
        const long long ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent)
                .count();
        std::printf("[ measured ] %s: ended %lld ms after SIGTERM\n", c.pipe, ms);
        ASSERT_TRUE(ended) << "still running 20 s after SIGTERM";
        // 2 s on an idle machine; a sanitizer build on a loaded one is about three times slower.
        EXPECT_LT(ms, 6000);
        // The exit code has a meaning only if the process exited by itself, so this is asserted
        // before WEXITSTATUS is used.
        ASSERT_TRUE(WIFEXITED(run.status()));
        EXPECT_EQ(WEXITSTATUS(run.status()), 0);
        EXPECT_NE(dir.read(c.log).find("Log File End"), std::string::npos) << "the bridge ended in order";
        // lstat looks at the name itself without following a link, so a pipe that was deleted or
        // replaced by a regular file would be noticed.
        struct stat st {};
        ASSERT_EQ(::lstat(dir.file(c.pipe).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it was";
    }
}

}  // namespace
