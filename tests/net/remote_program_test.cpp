// Two real rigdesk programs joined as a remote base on loopback, the server with a simulated radio on a
// pseudo-terminal: a stranger's command is refused and closes the link, a wrong password is refused, the
// operator client tunes the server's radio and follows its replies, and a second client is told the radio
// is in use while the first keeps it. No password appears in any trace. A client sending commands far
// faster than the radio takes them leaves the radio no backlog once it has gone, nor the program a wait
// when it closes. A crowd of connections from many addresses cannot keep the operator out.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

// A remote-base server whose radio is on `link`.
std::string ServerIni(int port, const std::string& link, bool multiClient = true) {
    return "[OPERATING STATUS]\nKENWOOD=21\n" + std::string(multiClient ? "MULTI CLIENT=1\n" : "") +
           "TCP PORT=" + std::to_string(port) + "\n[INTERFACE]\nCOMPORT=" + link + "\nRADIO SERVER=1\n";
}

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

    Station server(top, "server", ServerIni(port, link));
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
    // The full update after the log-in holds the client's tuning lock for a moment, and a knob report that
    // comes meanwhile is not taken: the knob is turned again until the client follows it, within a few
    // turns however slow the machine.
    std::vector<std::string> turned;
    bool followed = false;
    for (int turn = 0; turn < 8 && !followed; ++turn) {
        radio.TurnKnob(5000);
        char text[32];
        std::snprintf(text, sizeof text, "d2 %09lld", static_cast<long long>(radio.FrequencyA()));
        turned.push_back(text);
        followed = WaitFor(
            [&] {
                for (const std::string& t : turned)
                    if (client.Traced(t)) return true;
                return false;
            },
            5000);
    }
    EXPECT_TRUE(followed) << client.Trace();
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

namespace {

// How many bytes a pseudo-terminal holds for a far end that reads nothing (what a radio that stopped
// taking commands still hears once it reads again).
size_t TerminalHolds() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) return 0;
    char name[128] = {};
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return 0;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    size_t total = 0;
    const std::string block(256, 'F');
    for (int refused = 0; refused < 5;) {
        const ssize_t n = ::write(slave, block.data(), block.size());
        if (n > 0) {
            total += static_cast<size_t>(n);
            refused = 0;
        } else {
            ++refused;  // the terminal layer may still be moving bytes along: look again shortly
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ::close(slave);
    ::close(master);
    return total;
}

// Connects and logs in; true once the server accepts.
bool LogIn(peers::RemotePeer& peer, int port, const std::string& call, const std::string& password, int ms) {
    if (!peer.Connect(port)) return false;
    if (!WaitFor([&] { return peer.Poll() || peer.Has(100); }, ms) || !peer.Has(100)) return false;
    peer.SendLogin(0, call, password);
    return WaitFor([&] { return peer.Poll() || peer.Has(104); }, ms) && peer.Has(104);
}

// Radio commands as the client sends them, each a frequency of its own from 14.100000 MHz on.
std::string FloodBurst(int commands) {
    std::string burst;
    for (int i = 0; i < commands; ++i) {
        char cmd[16];
        std::snprintf(cmd, sizeof cmd, "FA000141%05d;", i);
        const std::string command(cmd);
        burst +=
            std::string(1, static_cast<char>(command.size() + 1)) + '\0' + static_cast<char>(1) + command;
    }
    return burst;
}

// The distinct commands of the flood below the radio heard.
size_t FloodHeard(const peers::PtyRadio& radio) {
    std::set<std::string> heard;
    for (const std::string& c : radio.Received())
        if (c.size() == 14 && c.compare(0, 8, "FA000141") == 0) heard.insert(c);
    return heard.size();
}

// A remote-base server driving a TS-590S on a pseudo-terminal, with W1AW among its operators.
class ServedRadio {
  public:
    ::testing::AssertionResult Start(const std::string& program) {
        if (!radio.ok()) return ::testing::AssertionFailure() << "no pseudo-terminal";
        if (::symlink(radio.path().c_str(), link.c_str()) != 0)
            return ::testing::AssertionFailure() << "no link";
        radio.Start();
        server.Write("passwords.csv", "W1AW,pa55word,\n");
        if (!server.Start(program)) return ::testing::AssertionFailure() << "the program did not start";
        if (!server.WaitTrace("Listen completed", 40000))
            return ::testing::AssertionFailure() << server.Trace();
        return ::testing::AssertionSuccess();
    }

    testsupport::TempDir top;
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    const int port = peers::FreeTcpPort();
    const std::string link = top.file("radio-port");
    Station server{top, "server", ServerIni(port, link)};
};

// The same, with a client logged in to it that has sent it `commands` radio commands after the radio
// stopped reading its port.
class FloodedServer : public ServedRadio {
  public:
    ::testing::AssertionResult Start(const std::string& program, int commands) {
        if (auto started = ServedRadio::Start(program); !started) return started;
        if (!LogIn(flood, port, "W1AW", "PA55WORD", 40000))
            return ::testing::AssertionFailure() << server.Trace();
        radio.Stop();  // the radio takes no more commands for now
        flood.SendRaw(FloodBurst(commands));
        return ::testing::AssertionSuccess();
    }

    peers::RemotePeer flood;
};

}  // namespace

// A logged-in client sends commands far faster than the radio takes them (the radio has stopped reading
// its port) and leaves: once the radio reads again it hears no more of that client than its port held
// when the client left, the operator logs in again at once, and the program closes within seconds.
TEST(RemoteBasePrograms, AClientFloodingTheRadioLeavesNoBacklogBehind) {
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    const size_t holds = TerminalHolds();
    ASSERT_GT(holds, 0u);
    FloodedServer scene;
    // Many times what the port holds.
    constexpr int kCommands = 20000;
    ASSERT_TRUE(scene.Start(program, kCommands));
    peers::PtyRadio& radio = scene.radio;
    peers::RemotePeer& flood = scene.flood;
    const int port = scene.port;
    flood.EndSending();
    // The server has read it all and closed the link.
    EXPECT_TRUE(WaitFor([&] { return flood.Poll(); }, 30000)) << "the link stays open after the client left";
    flood.Close();

    radio.Start();
    const auto resumed = std::chrono::steady_clock::now();
    peers::RemotePeer next;
    // The same call (another is told the radio is in use for half a minute after a log-off).
    EXPECT_TRUE(LogIn(next, port, "W1AW", "PA55WORD", 5000)) << "the operator is not let in again at once";
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - resumed)
            .count();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const size_t heard = FloodHeard(radio);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(FloodHeard(radio), heard) << "the radio still hears the client that has gone";
    // What the port held, and one command the server was writing when the radio stopped.
    EXPECT_LE(heard, holds / 14 + 2) << "the port holds " << holds << " bytes";
    next.EndSending();
    EXPECT_TRUE(WaitFor([&] { return next.Poll(); }, 10000));
    const auto stop = std::chrono::steady_clock::now();
    // Generous for a loaded machine and the sanitizers' work at exit; the backlog took minutes.
    EXPECT_TRUE(scene.server.Stop(15000)) << "the program does not end on SIGTERM";
    std::printf(
        "flood: the radio heard %zu of %d commands (the port holds %zu bytes); next operator in after "
        "%lld ms; closed in %lld ms\n",
        heard, kCommands, holds, static_cast<long long>(ms),
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stop)
                .count()));
}

// The same flood with the radio still not reading when the program is told to close: with the client
// gone as with the client still there, the program ends within seconds (and the five it gives a client
// to log off) instead of first writing out the flood to a radio that takes nothing.
class RemoteBaseFloodClose : public ::testing::TestWithParam<bool> {};

TEST_P(RemoteBaseFloodClose, TheProgramEndsWithinSecondsWhileTheRadioTakesNothing) {
    const bool clientLeaves = GetParam();
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    FloodedServer scene;
    ASSERT_TRUE(scene.Start(program, 20000));
    peers::RemotePeer& flood = scene.flood;
    if (clientLeaves) {
        flood.EndSending();
        EXPECT_TRUE(WaitFor([&] { return flood.Poll(); }, 30000))
            << "the link stays open after the client left";
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the server reads the flood
    }
    // With the client still there the program first gives it five seconds to log off. Generous for a
    // loaded machine and the sanitizers' work at exit; writing out the flood took minutes.
    const auto stop = std::chrono::steady_clock::now();
    const bool ended = scene.server.Stop(clientLeaves ? 20000 : 30000);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stop)
            .count();
    EXPECT_TRUE(ended) << "the program does not end on SIGTERM";
    std::printf("closed in %lld ms\n", static_cast<long long>(ms));
}

INSTANTIATE_TEST_SUITE_P(Client, RemoteBaseFloodClose, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Gone" : "StillThere");
                         });

namespace {

// Connections from many loopback addresses that never log in and come back at once whenever dropped, on
// a thread of their own; bounded in time and in the number of connections made.
class Crowd {
  public:
    Crowd(int port, int addresses, int perAddress) : m_port(port) {
        for (int a = 0; a < addresses; ++a)
            for (int k = 0; k < perAddress; ++k) m_slots.push_back({-1, "127.0.0." + std::to_string(10 + a)});
        m_thread = std::thread([this] { Run(); });
    }
    ~Crowd() { Stop(); }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        for (auto& s : m_slots)
            if (s.fd >= 0) ::close(s.fd);
        m_slots.clear();
    }
    int connects() const { return m_connects; }

  private:
    struct Slot {
        int fd;
        std::string from;
    };
    static constexpr int kMaxConnects = 200000;
    static constexpr int kMaxSeconds = 30;

    void Open(Slot& s) {
        s.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in src{};
        src.sin_family = AF_INET;
        ::inet_pton(AF_INET, s.from.c_str(), &src.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(static_cast<uint16_t>(m_port));
        if (::bind(s.fd, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0 ||
            (::connect(s.fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
            ::close(s.fd);
            s.fd = -1;
        }
        ++m_connects;
    }
    void Run() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kMaxSeconds);
        std::vector<pollfd> fds;
        while (!m_stop && m_connects < kMaxConnects && std::chrono::steady_clock::now() < end) {
            for (auto& s : m_slots)
                if (s.fd < 0) Open(s);
            fds.clear();
            for (auto& s : m_slots) fds.push_back({s.fd, POLLIN, 0});
            ::poll(fds.data(), fds.size(), 5);
            for (size_t i = 0; i < fds.size(); ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char buf[512];
                const ssize_t n = ::recv(fds[i].fd, buf, sizeof buf, 0);  // the greeting, read and ignored
                if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR))) continue;
                ::close(m_slots[i].fd);  // dropped: straight back
                m_slots[i].fd = -1;
            }
        }
    }
    int m_port;
    std::vector<Slot> m_slots;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connects{0};
};

// The operator's client: connects, answers the greeting with its log-in at once and waits for the
// answer. The milliseconds from the start of the connect to the acceptance; -1 when refused or not
// accepted within limitMs.
int OperatorLogIn(int port, const std::string& from, int limitMs, std::string* what) {
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
    };
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in src{};
    src.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &src.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0 ||
        (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
        *what = "connect failed";
        ::close(fd);
        return -1;
    }
    std::string in;
    bool loggedIn = false;
    int result = -1;
    *what = "no answer in time";
    while (elapsed() < limitMs) {
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 5);
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0 ||
            (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ENOTCONN)) {
            *what = "dropped by the server";
            break;
        }
        if (n > 0) in.append(buf, static_cast<size_t>(n));
        bool done = false;
        while (in.size() >= 3) {
            const size_t len = static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8);
            if (len == 0 || in.size() < 2 + len) break;
            const int type = static_cast<unsigned char>(in[2]);
            in.erase(0, 2 + len);
            if (type == 100 && !loggedIn) {  // the greeting: the log-in goes at once
                std::string m = std::string("\0W1AW\0PA55WORD\0", 15);
                const size_t total = m.size() + 1;
                m = std::string(1, static_cast<char>(total & 0xFF)) + static_cast<char>(total >> 8) +
                    static_cast<char>(103) + m;
                loggedIn = ::send(fd, m.data(), m.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(m.size());
            } else if (type == 104) {
                result = elapsed();
                done = true;
            } else if (type == 101 || type == 102) {
                *what = "refused with message type " + std::to_string(type);
                done = true;
            }
        }
        if (done) break;
    }
    ::close(fd);
    return result;
}

}  // namespace

// A stranger holding and reconnecting connections from many addresses, never logging in, cannot keep the
// operator out: answering the greeting at once, the operator is in within two seconds, with 64 addresses
// of 3 connections each as with 128 of 16 (far more than the server keeps waiting: the rest wait in the
// system's queue of the listening socket).
struct CrowdCase {
    bool multiClient;
    int addresses;
    int perAddress;
};

void PrintTo(const CrowdCase& c, std::ostream* os) {
    *os << (c.multiClient ? "multi-client, " : "single user, ") << c.addresses << " addresses x "
        << c.perAddress;
}

class RemoteBaseCrowd : public ::testing::TestWithParam<CrowdCase> {};

TEST_P(RemoteBaseCrowd, ManyAddressesHoldingConnectionsCannotKeepTheOperatorOut) {
    const CrowdCase c = GetParam();
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    const rlim_t want = static_cast<rlim_t>(c.addresses * c.perAddress + 256);
    if (files.rlim_cur < want && files.rlim_max >= want) {
        files.rlim_cur = want;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    testsupport::TempDir top;
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    const std::string link = top.file("radio-port");
    ASSERT_EQ(::symlink(radio.path().c_str(), link.c_str()), 0);
    radio.Start();
    const int port = peers::FreeTcpPort();
    Station server(top, "server", ServerIni(port, link, c.multiClient));
    server.Write("passwords.csv", "W1AW,pa55word,\n");
    ASSERT_TRUE(server.Start(program));
    ASSERT_TRUE(server.WaitTrace("Listen completed", 40000)) << server.Trace();

    Crowd crowd(port, c.addresses, c.perAddress);
    // The server has taken the whole crowd (or what it keeps of it) first: kept or closed at once.
    auto taken = [&] {
        const std::string t = server.Trace();
        int n = 0;
        for (const char* what : {"we are connected", "newcomer closed"})
            for (size_t at = t.find(what); at != std::string::npos; at = t.find(what, at + 1)) ++n;
        return n;
    };
    const int whole = c.addresses * c.perAddress;
    ASSERT_TRUE(WaitFor([&] { return taken() >= whole; }, 20000)) << taken() << " " << crowd.connects();
    std::string what;
    const int ms = OperatorLogIn(port, "127.0.1.1", 2000, &what);
    EXPECT_GE(ms, 0) << what << "; the crowd connected " << crowd.connects() << " times";
    std::printf("operator in after %d ms; the crowd connected %d times\n", ms, crowd.connects());
    crowd.Stop();
    EXPECT_TRUE(server.Stop(20000));
}

INSTANTIATE_TEST_SUITE_P(Modes, RemoteBaseCrowd,
                         ::testing::Values(CrowdCase{false, 64, 3}, CrowdCase{true, 64, 3},
                                           CrowdCase{false, 128, 16}, CrowdCase{true, 128, 16}),
                         [](const ::testing::TestParamInfo<CrowdCase>& info) {
                             const CrowdCase& c = info.param;
                             return std::string(c.multiClient ? "MultiClient" : "SingleUser") +
                                    std::to_string(c.addresses) + "x" + std::to_string(c.perAddress);
                         });

// A client's message may carry several commands. A power query ("PC;") or a power text without three
// digits in front of a frequency is no power setting: the server passes the message to its radio as it
// came, the frequency whole.
TEST(RemoteBasePrograms, APowerTextWithoutThreeDigitsInFrontOfAFrequencyReachesTheRadioUnchanged) {
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    ServedRadio s;
    ASSERT_TRUE(s.Start(program));
    peers::PtyRadio& radio = s.radio;
    Station& server = s.server;
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer, s.port, "W1AW", "PA55WORD", 40000)) << server.Trace();

    peer.Send(1, "PC;FA00014123000;");
    EXPECT_TRUE(WaitFor([&] { return Has(radio.Received(), "FA00014123000;"); }, 40000))
        << radio.RawReceived();
    EXPECT_EQ(radio.RawReceived().find("FA;0"), std::string::npos) << radio.RawReceived();
    peer.Send(1, "PC05;FA00014124000;");
    EXPECT_TRUE(WaitFor([&] { return Has(radio.Received(), "FA00014124000;"); }, 40000))
        << radio.RawReceived();
    EXPECT_TRUE(server.Stop(20000));
}
