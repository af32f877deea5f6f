#include "platform/process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {
std::function<long(const std::string&)> s_openDocumentHook;
std::string s_executableDirForTest;

// Marks every descriptor above the standard streams close-on-exec (the intermediate child keeps its own
// until it ends).
void KeepOnlyStandardStreams() {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    // Kernels before 5.11: walk the open descriptors one by one.
    const long max = ::sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < (max > 0 && max < 65536 ? max : 65536); ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}
}  // namespace

long platform::StartProcess(const std::vector<std::string>& argv, const std::string& workdir) {
    if (argv.empty() || argv[0].empty()) return -1;
    // The program is started from an intermediate child that exits at once, so that it is never left as
    // a zombie of ours; posix_spawn reports a failed exec, which the child passes back through a pipe.
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        return -1;
    }
    if (child == 0) {
        ::close(pipefd[0]);
        ::setsid();
        // The program gets only the standard streams: an inherited socket or serial port would stay bound
        // or open for as long as it runs, after this program has closed it (the companion bridge would
        // hold the very port this program binds again to reach it).
        KeepOnlyStandardStreams();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!workdir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workdir.c_str());
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = -1;
        long result = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0 ? pid : -1;
        ssize_t w = ::write(pipefd[1], &result, sizeof result);
        (void)w;
        _exit(0);
    }
    ::close(pipefd[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    long pid = -1;
    if (::read(pipefd[0], &pid, sizeof pid) != static_cast<ssize_t>(sizeof pid)) pid = -1;
    ::close(pipefd[0]);
    return pid;
}

bool platform::ProcessAlive(long pid) {
    if (pid <= 0) return false;
    // The state is the field after the command name, which is in parentheses and may hold anything.
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f) return false;
    char buf[512] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    const char* close = nullptr;
    for (size_t i = 0; i < n; ++i)
        if (buf[i] == ')') close = buf + i;
    if (!close || close + 2 >= buf + n) return false;
    const char state = close[2];
    return state != 'Z' && state != 'X';
}

std::string platform::ExecutableDir() {
    if (!s_executableDirForTest.empty()) return s_executableDirForTest;
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return CurrentDir();
    buf[n] = '\0';
    std::string p(buf);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string(".") : p.substr(0, slash);
}

std::string platform::CurrentDir() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return std::string(".");
    return std::string(buf);
}

void platform::WriteStandardError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

long platform::OpenDocumentFile(const std::string& path) {
    if (s_openDocumentHook) return s_openDocumentHook(path);
    const char* viewer = "/usr/bin/xdg-open";
    if (::access(viewer, X_OK) != 0) return -1;
    return StartProcess({viewer, path});
}

void platform::SetOpenDocumentHook(std::function<long(const std::string&)> hook) {
    s_openDocumentHook = std::move(hook);
}

void platform::SetExecutableDirForTest(const std::string& dir) { s_executableDirForTest = dir; }
