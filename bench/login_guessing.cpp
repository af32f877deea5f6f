// Password guessing against the real program as a multi-client radio server, in real time: a crowd of
// 1, 64 and 600 loopback addresses guessing one call sign's password, each address with one connection
// that answers the greeting with a wrong password and comes straight back when answered or dropped.
//  - the password checks of the call sign per second (the "bad password" answers the crowd got: a log-in
//    that is not checked is closed unanswered);
//  - with 600 addresses guessing, how long the operator takes to log in from the address he logged in
//    from before and from a new one (his client connecting again whenever dropped unanswered).
// Figures are printed, never asserted. CROWD=n runs one crowd of n addresses alone.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "peers/pty_radio.h"
#include "peers/remote_peer.h"
#include "support/app_fixture.h"
#include "support/program_process.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCrowdSeconds = 30;

std::string Frame(int type, const std::string& payload) {
    const size_t total = payload.size() + 1;
    return std::string(1, static_cast<char>(total & 0xFF)) + static_cast<char>(total >> 8) +
           static_cast<char>(type) + payload;
}

std::string Login(const std::string& call, const std::string& password) {
    return Frame(103, std::string(1, '\0') + call + '\0' + password + '\0');
}

// One client connection: connects from its address, logs in on the greeting, and reports the answer.
struct Dialer {
    explicit Dialer(std::string f) : from(std::move(f)) {}
    std::string from;
    int fd = -1;
    std::string in;
    bool sent = false;
    int lastError = 0;  // of the read that found the connection ended; 0 for its end

    bool Open(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in src{};
        src.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &src.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(static_cast<uint16_t>(port));
        in.clear();
        sent = false;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0 ||
            (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
            Close();
            return false;
        }
        return true;
    }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    // Reads what came: 0 nothing decided yet, else the answer's type (104 accepted, 102 bad password,
    // 101 in use) or -1 when dropped unanswered.
    int Step(const std::string& call, const std::string& password) {
        char buf[2048];
        bool ended = false;
        for (;;) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n == 0) {
                ended = true;
                break;
            }
            if (n < 0) {
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ENOTCONN) {
                    ended = true;
                    lastError = errno;
                }
                break;
            }
            in.append(buf, static_cast<size_t>(n));
        }
        while (in.size() >= 3) {
            const size_t len = static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8);
            if (len == 0 || in.size() < 2 + len) break;
            const int type = static_cast<unsigned char>(in[2]);
            in.erase(0, 2 + len);
            if (type == 100 && !sent) {
                const std::string m = Login(call, password);
                sent = ::send(fd, m.data(), m.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(m.size());
            } else if (type == 101 || type == 102 || type == 104) {
                return type;
            }
        }
        return ended ? -1 : 0;
    }
};

// The crowd, on a thread of its own, guessing W1AW's password until stopped.
class Crowd {
  public:
    Crowd(int port, int addresses) : m_port(port) {
        for (int i = 0; i < addresses; ++i)
            m_dialers.emplace_back("127.1." + std::to_string(i / 200) + "." + std::to_string(1 + i % 200));
        m_thread = std::thread([this] { Run(); });
    }
    ~Crowd() { Stop(); }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        for (auto& d : m_dialers) d.Close();
    }
    int checks() const { return m_checks; }
    int connects() const { return m_connects; }
    int failedOpens() const { return m_failed; }

  private:
    void Run() {
        std::vector<pollfd> fds;
        int n = 0;
        while (!m_stop) {
            for (auto& d : m_dialers)
                if (d.fd < 0) {
                    ++m_connects;
                    if (!d.Open(m_port)) ++m_failed;
                }
            fds.clear();
            for (auto& d : m_dialers) fds.push_back({d.fd, POLLIN, 0});
            ::poll(fds.data(), fds.size(), 5);
            for (size_t i = 0; i < fds.size(); ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const int answer = m_dialers[i].Step("W1AW", "GUESS" + std::to_string(++n));
                if (answer == 0) continue;
                if (answer == 102) ++m_checks;
                m_dialers[i].Close();  // straight back
            }
        }
    }
    int m_port;
    std::vector<Dialer> m_dialers;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_checks{0};
    std::atomic<int> m_connects{0};
    std::atomic<int> m_failed{0};
};

// The operator's client: milliseconds until accepted, connecting again whenever dropped unanswered;
// -1 when refused or past limitMs.
int OperatorLogIn(int port, const std::string& from, int limitMs, std::string* why) {
    const auto start = Clock::now();
    auto elapsed = [&] {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    };
    Dialer d(from);
    while (elapsed() < limitMs) {
        if (d.fd < 0 && !d.Open(port)) {
            *why = "connect failed: " + std::to_string(errno);
            return -1;
        }
        pollfd p{d.fd, POLLIN, 0};
        ::poll(&p, 1, 5);
        const int answer = d.Step("W1AW", "PA55WORD");
        if (answer == 104) {
            const std::string off = Frame(99, "");
            ::send(d.fd, off.data(), off.size(), MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            d.Close();
            return elapsed();
        }
        if (answer > 0) {
            *why = "answered " + std::to_string(answer);
            d.Close();
            return -1;
        }
        if (answer < 0) {
            *why += "dropped after " + std::to_string(elapsed()) + " ms (error " + std::to_string(d.lastError) +
                    (d.sent ? ", log-in sent" : "") + "); ";
            d.Close();
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the program's client retries each second
        }
    }
    d.Close();
    *why += "no answer in time";
    return -1;
}

bool WaitTrace(const testsupport::TempDir& dir, const std::string& name, const std::string& text, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        const std::string path = name + "/comms.txt";
        if (dir.exists(path) && dir.read(path).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void Run(const std::string& program, int addresses) {
    testsupport::TempDir top;
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    const std::string link = top.file("radio-port");
    if (!radio.ok() || ::symlink(radio.path().c_str(), link.c_str()) != 0) return;
    radio.Start();
    const int port = peers::FreeTcpPort();
    const std::string name = "server";
    ::mkdir(top.file(name).c_str(), 0700);
    top.write(name + "/talvane.ini", "[OPERATING STATUS]\nKENWOOD=21\nMULTI CLIENT=1\nTCP PORT=" +
                                         std::to_string(port) + "\n[INTERFACE]\nCOMPORT=" + link +
                                         "\nRADIO SERVER=1\n");
    top.write(name + "/passwords.csv", "W1AW,pa55word,\n");
    ::chmod(top.file(name + "/passwords.csv").c_str(), 0600);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(top.file(name).c_str()) != 0) _exit(126);
        testsupport::ExecProgramChild(program);
    }
    if (!WaitTrace(top, name, "Listen completed", 40000)) {
        std::printf("%d addresses: the server did not listen\n", addresses);
    } else {
        std::string why;
        const int first = OperatorLogIn(port, "127.0.1.1", 10000, &why);  // the operator's own, before the crowd
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Crowd crowd(port, addresses);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(kCrowdSeconds));
        const int checks = crowd.checks();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%d addresses: %d checks of the call sign in %.1f s = %.2f per second (%d connects, %d failed)",
                    addresses, checks, seconds, checks / seconds, crowd.connects(), crowd.failedOpens());
        if (addresses >= 600) {
            std::string homeWhy, awayWhy;
            const int home = OperatorLogIn(port, "127.0.1.1", 30000, &homeWhy);
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            const int away = OperatorLogIn(port, "127.0.2.1", 60000, &awayWhy);
            std::printf("; operator in after %d ms from the address of his first log-in (%d ms alone) %s, %d ms "
                        "from a new address %s",
                        home, first, homeWhy.c_str(), away, awayWhy.c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
        crowd.Stop();
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

}  // namespace

int main() {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < 4096 && files.rlim_max >= 4096) {
        files.rlim_cur = 4096;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    ::signal(SIGPIPE, SIG_IGN);
    const std::string program = RIGDESK_BINARY;
    std::vector<int> crowds = {1, 64, 600};
    if (const char* only = std::getenv("CROWD")) crowds = {std::atoi(only)};
    for (int addresses : crowds) Run(program, addresses);
    return 0;
}
