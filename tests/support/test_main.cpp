// The test programs' main. Run as usual it runs the tests its arguments name. Run by the test launcher
// (test_launcher.cpp) with "--rd-zygote=NAME", it becomes a server for that launcher's later runs: it has
// done the costly start of a sanitizer build once (loading, relocations, the registration of every global),
// and for each run it forks a child that starts from that untouched state, exactly as a fresh process would,
// with the launcher's folder, environment, arguments and standard streams. The child's wait status goes
// back to the launcher, which ends with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/test_zygote.h"

// Present only in a sanitizer build.
extern "C" void __sanitizer_symbolize_pc(void* pc, const char* fmt, char* out, std::size_t size)
    __attribute__((weak));

namespace {

using namespace testzygote;

int g_sigpipe[2] = {-1, -1};

void OnChild(int) {
    const int saved = errno;
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_sigpipe[1], &c, 1);
    errno = saved;
}

bool ReadAll(int fd, void* buf, std::size_t n, int timeoutMs) {
    auto* p = static_cast<char*>(buf);
    while (n > 0) {
        pollfd pf{fd, POLLIN, 0};
        if (::poll(&pf, 1, timeoutMs) <= 0) return false;
        const ssize_t r = ::read(fd, p, n);
        if (r <= 0) {
            if (r < 0 && errno == EINTR) continue;
            return false;
        }
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

std::vector<std::string> Split(const std::string& block) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < block.size()) {
        const std::size_t end = block.find('\0', start);
        out.push_back(block.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

struct Request {
    int fds[3] = {-1, -1, -1};
    std::string cwd;
    std::vector<std::string> args, env;
};

// The header (with the three descriptors), then the three blocks it announces.
bool ReadRequest(int conn, Request& req) {
    // The socket's name is open to every local user: only this user's launchers may have a run.
    ucred peer{};
    socklen_t peerLen = sizeof peer;
    if (::getsockopt(conn, SOL_SOCKET, SO_PEERCRED, &peer, &peerLen) != 0 || peer.uid != ::getuid())
        return false;
    Header h{};
    char control[CMSG_SPACE(3 * sizeof(int))] = {};
    iovec iov{&h, sizeof h};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    pollfd pf{conn, POLLIN, 0};
    if (::poll(&pf, 1, 5000) <= 0) return false;
    const ssize_t n = ::recvmsg(conn, &msg, MSG_CMSG_CLOEXEC | MSG_WAITALL);
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS &&
            c->cmsg_len == CMSG_LEN(3 * sizeof(int)))
            std::memcpy(req.fds, CMSG_DATA(c), 3 * sizeof(int));
    if (n != static_cast<ssize_t>(sizeof h) || h.magic != kMagic || req.fds[0] < 0) return false;
    if (h.cwdBytes > kMaxBlock || h.argBytes > kMaxBlock || h.envBytes > kMaxBlock) return false;
    std::string cwd(h.cwdBytes, '\0'), args(h.argBytes, '\0'), env(h.envBytes, '\0');
    if (!ReadAll(conn, cwd.data(), cwd.size(), 5000) || !ReadAll(conn, args.data(), args.size(), 5000) ||
        !ReadAll(conn, env.data(), env.size(), 5000))
        return false;
    req.cwd = cwd;
    req.args = Split(args);
    req.env = Split(env);
    return !req.args.empty();
}

void CloseRequestFds(Request& req) {
    for (int& fd : req.fds)
        if (fd >= 0) ::close(fd), fd = -1;
}

// In the forked child: become the process the launcher would have started, and run its tests.
[[noreturn]] void RunChild(Request& req, const std::vector<int>& serverFds) {
    for (int fd : serverFds) ::close(fd);
    ::signal(SIGCHLD, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    ::setpgid(0, 0);  // the launcher's end takes the tests' own children with it
    for (int i = 0; i < 3; ++i) ::dup2(req.fds[i], i);  // dup2 clears close-on-exec on 0-2
    for (int fd : req.fds)
        if (fd > 2) ::close(fd);
    if (::chdir(req.cwd.c_str()) != 0) {
        std::fprintf(stderr, "test server: cannot enter %s: %s\n", req.cwd.c_str(), std::strerror(errno));
        std::_Exit(70);
    }
    ::clearenv();
    static std::vector<std::string> envStore;  // putenv keeps the pointers
    envStore = req.env;
    for (std::string& e : envStore)
        if (e.find('=') != std::string::npos) ::putenv(e.data());
    static std::vector<std::string> argStore;
    argStore = req.args;
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(argStore.size());
    ::testing::InitGoogleTest(&argc, argv.data());
    std::exit(RUN_ALL_TESTS());  // static destructors and the leak check run as at a normal end
}

// What each run took, for the list of the slowest tests: its arguments, processor seconds and seconds.
struct Run {
    std::string args;
    std::string timesFile;  // RIGDESK_TEST_TIMES of the launcher's environment
    std::chrono::steady_clock::time_point start;
};
std::map<pid_t, Run> g_runs;

void NoteTimes(pid_t pid, const rusage& ru) {
    auto it = g_runs.find(pid);
    if (it == g_runs.end()) return;
    const char* path = it->second.timesFile.c_str();
    if (*path) {
        const double cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - it->second.start).count();
        // One write per line, so that the lines of several servers do not mix.
        char line[1024];
        const int n =
            std::snprintf(line, sizeof line, "%s\t%.2f\t%.2f\n", it->second.args.c_str(), wall, cpu);
        const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0 && n > 0) {
            [[maybe_unused]] ssize_t w = ::write(fd, line, static_cast<std::size_t>(std::min(n, 1023)));
        }
        if (fd >= 0) ::close(fd);
    }
    g_runs.erase(it);
}

// Idle this long with nothing running, the server ends; the next launcher starts another.
constexpr int kIdleMs = 20000;

int Serve(const std::string& name) {
    const int lfd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    const socklen_t len = AbstractAddress(name, addr);
    if (lfd < 0 || ::bind(lfd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(lfd, 256) != 0)
        return 0;  // another server has the name: the launcher talks to that one
    if (::pipe2(g_sigpipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
    struct sigaction sa {};
    sa.sa_handler = OnChild;
    sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    ::sigaction(SIGCHLD, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    // The first time a sanitizer build names a code address it reads the debug information of every
    // loaded library; the leak check does so at every exit to match the system libraries' leaks it
    // suppresses. Read once here, every forked run starts with it read.
    if (__sanitizer_symbolize_pc) {
        char where[256];
        __sanitizer_symbolize_pc(reinterpret_cast<void*>(&Serve), "%F", where, sizeof where);
    }

    std::map<pid_t, int> running;  // child -> its launcher's connection
    auto idleSince = std::chrono::steady_clock::now();
    for (;;) {
        std::vector<pollfd> pfs{{lfd, POLLIN, 0}, {g_sigpipe[0], POLLIN, 0}};
        for (const auto& [pid, conn] : running) pfs.push_back({conn, POLLIN, 0});
        const int r = ::poll(pfs.data(), pfs.size(), 1000);
        if (r < 0 && errno != EINTR) return 1;
        if (pfs[1].revents) {
            char drain[64];
            while (::read(g_sigpipe[0], drain, sizeof drain) > 0) {
            }
            int status = 0;
            pid_t pid;
            rusage ru{};
            while ((pid = ::wait4(-1, &status, WNOHANG, &ru)) > 0) {
                NoteTimes(pid, ru);
                auto it = running.find(pid);
                if (it == running.end()) continue;
                const std::int32_t s = status;
                [[maybe_unused]] ssize_t n = ::send(it->second, &s, sizeof s, MSG_NOSIGNAL);
                ::close(it->second);
                running.erase(it);
            }
        }
        // A launcher gone (ended by the runner's time limit) takes its test with it.
        for (std::size_t i = 2; i < pfs.size(); ++i) {
            if (!(pfs[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            for (const auto& [pid, conn] : running)
                if (conn == pfs[i].fd) {
                    ::kill(-pid, SIGKILL);
                    ::kill(pid, SIGKILL);
                }
        }
        if (pfs[0].revents & POLLIN) {
            const int conn = ::accept4(lfd, nullptr, nullptr, SOCK_CLOEXEC);
            if (conn >= 0) {
                Request req;
                if (!ReadRequest(conn, req)) {
                    CloseRequestFds(req);
                    ::close(conn);
                } else {
                    std::vector<int> serverFds{lfd, g_sigpipe[0], g_sigpipe[1], conn};
                    for (const auto& [pid, c] : running) serverFds.push_back(c);
                    const pid_t pid = ::fork();
                    if (pid == 0) RunChild(req, serverFds);
                    CloseRequestFds(req);
                    if (pid < 0) {
                        ::close(conn);  // the launcher then runs the test itself
                    } else {
                        running[pid] = conn;
                        std::string filter;
                        for (const std::string& a : req.args)
                            if (a.rfind("--gtest_filter=", 0) == 0) filter = a.substr(15);
                        std::string times;
                        for (const std::string& e : req.env)
                            if (e.rfind("RIGDESK_TEST_TIMES=", 0) == 0) times = e.substr(19);
                        g_runs[pid] = {filter, times, std::chrono::steady_clock::now()};
                        const std::int32_t started = kStarted;
                        [[maybe_unused]] ssize_t n = ::send(conn, &started, sizeof started, MSG_NOSIGNAL);
                    }
                }
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (!running.empty() || r > 0) idleSince = now;
        if (running.empty() &&
            std::chrono::duration_cast<std::chrono::milliseconds>(now - idleSince).count() > kIdleMs)
            std::_Exit(0);  // no leak check of the server itself: it ran nothing
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], kServeFlag, std::strlen(kServeFlag)) == 0)
        return Serve(argv[1] + std::strlen(kServeFlag));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
