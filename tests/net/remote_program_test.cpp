// Two real rigdesk programs joined as a remote base on loopback, the server with a simulated radio on a
// pseudo-terminal: a stranger's command is refused and closes the link, a wrong password is refused, the
// operator client tunes the server's radio and follows its replies, and a second client is told the radio
// is in use while the first keeps it. No password appears in any trace.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "peers/pty_radio.h"
#include "peers/remote_peer.h"
#include "support/app_fixture.h"
#include "support/program_process.h"

namespace {

bool WaitFor(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// One program in a folder of its own.
class Station {
  public:
    Station(const testsupport::TempDir& top, const std::string& name, const std::string& ini)
        : m_dir(top.file(name)) {
        ::mkdir(m_dir.c_str(), 0700);
        Write("talvane.ini", ini);
    }
    ~Station() { Kill(); }
    void Write(const std::string& file, const std::string& text) const {
        const std::string path = m_dir + "/" + file;
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    std::string Read(const std::string& file) const {
        std::string out;
        FILE* f = std::fopen((m_dir + "/" + file).c_str(), "r");
        if (!f) return out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
        return out;
    }
    std::string Trace() const { return Read("comms.txt"); }
    bool Traced(const std::string& text) const { return Trace().find(text) != std::string::npos; }
    bool Start(const std::string& program) {
        m_pid = ::fork();
        if (m_pid < 0) return false;
        if (m_pid == 0) {
            if (::chdir(m_dir.c_str()) != 0) _exit(126);
            testsupport::ExecProgramChild(program);
        }
        return true;
    }
    bool Running() {
        if (m_pid <= 0) return false;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) m_pid = -1;
        return m_pid > 0;
    }
    bool WaitTrace(const std::string& text, int ms) {
        return WaitFor([&] { return !Running() || Traced(text); }, ms) && Traced(text);
    }
    // SIGTERM and the normal shut-down; false when it had to be killed.
    bool Stop(int ms) {
        if (m_pid <= 0) return true;
        ::kill(m_pid, SIGTERM);
        if (WaitFor([&] { return !Running(); }, ms)) return true;
        Kill();
        return false;
    }
    void Kill() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

  private:
    std::string m_dir;
    pid_t m_pid = -1;
};

std::string ClientIni(int port, const std::string& call, const std::string& password) {
    return "[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nAUTO LOGON=1\nTCP RADIO IP=127.0.0.1\nTCP PORT=" +
           std::to_string(port) + "\nCALLSIGN=" + call + "\nMULTI PASSWORD=" + password +
           "\n[INTERFACE]\nOPERATOR CLIENT=1\n";
}

}  // namespace

TEST(RemoteBasePrograms, RefusesStrangersServesItsOperatorAndTellsASecondClientItIsInUse) {
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    testsupport::TempDir top;
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    const std::string link = top.file("radio-port");
    ASSERT_EQ(::symlink(radio.path().c_str(), link.c_str()), 0);
    radio.Start();
    const int port = peers::FreeTcpPort();

    Station server(top, "server",
                   "[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nTCP PORT=" + std::to_string(port) +
                       "\n[INTERFACE]\nCOMPORT=" + link + "\nRADIO SERVER=1\n");
    server.Write("passwords.csv", "W1AW,pa55word,\nK2XYZ,other,\n");
    ASSERT_TRUE(server.Start(program));
    ASSERT_TRUE(server.WaitTrace("Listen completed", 40000)) << server.Trace();

    // A stranger's radio command before any log-in: the link is closed and the radio never hears it.
    {
        peers::RemotePeer stranger;
        ASSERT_TRUE(stranger.Connect(port));
        ASSERT_TRUE(WaitFor([&] { return stranger.Poll() || stranger.Has(100); }, 40000));
        stranger.Send(1, "FA00007000000;");
        EXPECT_TRUE(WaitFor([&] { return stranger.Poll(); }, 40000));
        EXPECT_TRUE(server.WaitTrace("message type 1 before log-in, link closed", 40000));
        EXPECT_FALSE(Has(radio.Received(), "FA00007000000;"));
    }

    // A client with a wrong password is refused.
    {
        Station wrong(top, "wrong", ClientIni(port, "W1AW", "GUESS"));
        ASSERT_TRUE(wrong.Start(program));
        EXPECT_TRUE(wrong.WaitTrace("password refused by the server", 40000)) << wrong.Trace();
        EXPECT_TRUE(server.WaitTrace("failed log-in 1 in a row", 40000));
        wrong.Kill();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the pause after a failed log-in

    // The operator logs in, follows the radio and tunes it.
    Station client(top, "client", ClientIni(port, "w1aw", "PA55WORD"));
    ASSERT_TRUE(client.Start(program));
    ASSERT_TRUE(client.WaitTrace("from partner msgtype 104", 40000)) << client.Trace() << server.Trace();
    // The full update after the log-in holds the client's tuning lock for a moment; then the knob is
    // followed.
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::string t = client.Trace();
            return t.find("Tuning off", t.find("from partner msgtype 104")) != std::string::npos;
        },
        40000));
    radio.TurnKnob(5000);
    EXPECT_TRUE(client.WaitTrace("d2 014205000", 40000)) << client.Trace();
    client.Write("talvane.in", "14.123000\n");
    EXPECT_TRUE(WaitFor([&] { return Has(radio.Received(), "FA00014123000;"); }, 40000))
        << client.Trace() << server.Trace();

    // A second operator is told who has the radio; the first keeps it.
    {
        Station second(top, "second", ClientIni(port, "K2XYZ", "OTHER"));
        ASSERT_TRUE(second.Start(program));
        EXPECT_TRUE(second.WaitTrace("in use by W1AW for 1 minutes", 40000)) << second.Trace();
        EXPECT_TRUE(server.Traced("send in use length"));
        second.Kill();
    }
    client.Write("talvane.in", "14.150000\n");
    EXPECT_TRUE(WaitFor([&] { return Has(radio.Received(), "FA00014150000;"); }, 40000)) << client.Trace();

    EXPECT_TRUE(client.Stop(20000));
    EXPECT_TRUE(server.Stop(20000));
    for (const Station* s : {&server, &client})
        for (const char* secret : {"PA55WORD", "pa55word", "GUESS", "5041353557"}) {
            EXPECT_EQ(s->Trace().find(secret), std::string::npos) << secret;
            EXPECT_EQ(s->Read("eventlog.txt").find(secret), std::string::npos) << secret;
        }
    const std::string log = server.Read("calllog.txt");
    EXPECT_NE(log.find("W1AW license class Extra, logged on at "), std::string::npos) << log;
}
