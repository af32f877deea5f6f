// How the test runner starts a test: "rdtestrun [NAME=VALUE ...] PROGRAM ARGS...". It sets the variables
// (as env would) and has the test program's forking server (test_main.cpp) run the test in a child forked
// from a program that has already done its start, instead of starting the program afresh: a sanitizer
// build spends about half a second of processor time on its start alone, for every one of thousands of
// tests. The test still runs in a process of its own, from the same untouched state, on the launcher's
// standard streams; the launcher ends as the test ends, and a launcher killed (the runner's time limit)
// takes its test with it. A listing of the tests, RIGDESK_TEST_ZYGOTE=0, or any failure to reach a server
// runs the program directly.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/test_zygote.h"

extern char** environ;

namespace {

using namespace testzygote;

[[noreturn]] void RunDirectly(char** prog) {
    ::execv(prog[0], prog);
    std::fprintf(stderr, "rdtestrun: cannot run %s: %s\n", prog[0], std::strerror(errno));
    std::_Exit(127);
}

int Connect(const std::string& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr{};
    const socklen_t len = AbstractAddress(name, addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0) return fd;
    ::close(fd);
    return -1;
}

// The server runs on its own, holding none of the runner's pipes, so that the runner does not wait for it.
void StartServer(const char* prog, const std::string& name) {
    const pid_t pid = ::fork();
    if (pid < 0) return;
    if (pid == 0) {
        ::setsid();
        if (::fork() != 0) std::_Exit(0);
        const int null = ::open("/dev/null", O_RDWR);
        for (int i = 0; i < 3; ++i) ::dup2(null, i);
        ::close_range(3, ~0U, 0);
        const std::string flag = kServeFlag + name;
        ::execl(prog, prog, flag.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
}

bool SendAll(int fd, const void* buf, std::size_t n) {
    const auto* p = static_cast<const char*>(buf);
    while (n > 0) {
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool ReadStatus(int fd, std::int32_t& value) {
    char* p = reinterpret_cast<char*>(&value);
    std::size_t n = sizeof value;
    while (n > 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

std::string Block(char** list) {
    std::string out;
    for (char** p = list; p && *p; ++p) {
        out += *p;
        out += '\0';
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int i = 1;
    for (; i < argc && argv[i][0] != '/' && std::strchr(argv[i], '='); ++i) ::putenv(argv[i]);
    if (i >= argc) {
        std::fprintf(stderr, "usage: rdtestrun [NAME=VALUE ...] PROGRAM [ARGS ...]\n");
        return 2;
    }
    char** prog = argv + i;
    const char* mode = std::getenv("RIGDESK_TEST_ZYGOTE");
    if (mode && std::strcmp(mode, "0") == 0) RunDirectly(prog);
    for (char** a = prog + 1; *a; ++a)
        if (std::strncmp(*a, "--gtest_list", 12) == 0) RunDirectly(prog);

    // One server per build of the program: a rebuilt program gets a server of its own.
    struct stat st {};
    if (::stat(prog[0], &st) != 0) RunDirectly(prog);
    // The sanitizers read their options once, at the server's start: other options need another server.
    std::uint64_t options = 1469598103934665603ull;
    for (const char* var : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const char* v = std::getenv(var);
        for (const char* p = v ? v : ""; *p; ++p)
            options = (options ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
        options = (options ^ 0xff) * 1099511628211ull;
    }
    char id[160];
    std::snprintf(id, sizeof id, "rdzygote-%u-%lx-%lx-%lx.%09ld-%llx", static_cast<unsigned>(::getuid()),
                  static_cast<unsigned long>(st.st_dev), static_cast<unsigned long>(st.st_ino),
                  static_cast<unsigned long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec,
                  static_cast<unsigned long long>(options));
    const std::string name = id;

    int fd = Connect(name);
    if (fd < 0) {
        StartServer(prog[0], name);
        // A sanitizer build on a busy machine can take seconds to start.
        for (int waited = 0; fd < 0 && waited < 60000; waited += 20) {
            ::usleep(20000);
            fd = Connect(name);
        }
    }
    if (fd < 0) RunDirectly(prog);

    char cwdbuf[4096];
    const std::string cwd = ::getcwd(cwdbuf, sizeof cwdbuf) ? cwdbuf : "/";
    const std::string args = Block(prog), env = Block(environ);
    Header h{kMagic, static_cast<std::uint32_t>(cwd.size()), static_cast<std::uint32_t>(args.size()),
             static_cast<std::uint32_t>(env.size())};
    int fds[3] = {0, 1, 2};
    char control[CMSG_SPACE(sizeof fds)] = {};
    iovec iov{&h, sizeof h};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof fds);
    std::memcpy(CMSG_DATA(c), fds, sizeof fds);
    std::int32_t started = 0;
    if (::sendmsg(fd, &msg, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof h) ||
        !SendAll(fd, cwd.data(), cwd.size()) || !SendAll(fd, args.data(), args.size()) ||
        !SendAll(fd, env.data(), env.size()) || !ReadStatus(fd, started) || started != kStarted) {
        ::close(fd);
        RunDirectly(prog);  // the test never started
    }
    std::int32_t status = 0;
    if (!ReadStatus(fd, status)) {
        std::fprintf(stderr, "rdtestrun: the test server ended before the test did\n");
        return 1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        std::fprintf(stderr, "rdtestrun: the test ended by signal %d (%s)\n", sig, ::strsignal(sig));
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return 128 + sig;
    }
    return 1;
}
