// A real X display with a real window manager (Xvfb and openbox, started by the test itself) and the
// tools that read the window manager's view (xprop, xdotool), for tests of real windows.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/trace_log.h"
#include "platform/app.h"
#include "support/app_fixture.h"

extern char** environ;

namespace xdesktop {

inline bool Have(const char* path) { return ::access(path, X_OK) == 0; }

inline pid_t Spawn(const std::vector<std::string>& argv, int stdoutFd = -1, const char* stderrPath = nullptr) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, stderrPath ? stderrPath : "/dev/null", O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&fa, stdoutFd, 1);
    else
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Runs a command and returns what it printed (standard output); a command still running after ten
// seconds (a tool waiting on a window that never comes) is killed, so no test hangs on it.
inline std::string Output(const std::vector<std::string>& argv) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    const pid_t pid = Spawn(argv, fds[1]);
    ::close(fds[1]);
    std::string out;
    char buf[512];
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (pid > 0) {
        if (::waitpid(pid, nullptr, WNOHANG) != pid) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    return out;
}

inline std::vector<unsigned long long> Numbers(const std::string& text, const char* after) {
    std::vector<unsigned long long> out;
    const size_t at = text.find(after);
    if (at == std::string::npos) return out;
    const char* p = text.c_str() + at + std::strlen(after);
    while (*p) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(p, &end, 0);
        if (end == p) {
            ++p;
            continue;
        }
        out.push_back(v);
        p = end;
    }
    return out;
}

inline unsigned long long ActiveWindow() {
    const std::string s = Output({"/usr/bin/xdotool", "getactivewindow"});
    return std::strtoull(s.c_str(), nullptr, 10);
}

inline std::vector<unsigned long long> Stacking() {
    return Numbers(Output({"/usr/bin/xprop", "-root", "_NET_CLIENT_LIST_STACKING"}), "#");
}

inline unsigned long long TransientFor(unsigned long long id) {
    const auto v = Numbers(Output({"/usr/bin/xprop", "-id", std::to_string(id), "WM_TRANSIENT_FOR"}), "#");
    return v.empty() ? 0 : v[0];
}

inline int StackIndex(unsigned long long id) {
    const auto s = Stacking();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == id) return static_cast<int>(i);
    return -1;
}

inline void Pump(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

inline bool PumpUntil(const std::function<bool()>& done, int ms = 30000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        Pump(50);
    }
    return done();
}

// Starts Xvfb (1600 x 1000, or the size a derived fixture gives) and openbox, makes the toolkit use that
// display and gives the test a fresh working folder; everything ends with the test. Skips when the tools
// are not installed.
class XDesktopTest : public ::testing::Test {
  protected:
    XDesktopTest() = default;
    XDesktopTest(int width, int height) : kScreenWidth(width), kScreenHeight(height) {}
    const int kScreenWidth = 1600;
    const int kScreenHeight = 1000;

    void SetUp() override {
        for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/openbox", "/usr/bin/xdotool", "/usr/bin/xprop"})
            if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
        m_xvfb = Spawn({"/usr/bin/Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"});
        ::close(fds[1]);
        ASSERT_GT(m_xvfb, 0);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The window manager is started again if it quits before it takes the screen (seen once on a loaded
        // machine) or takes more than half a minute; what it printed is kept for the failure message.
        char wmLog[] = "/tmp/rigdesk-openbox-XXXXXX";
        const int logFd = ::mkstemp(wmLog);
        if (logFd >= 0) ::close(logFd);
        bool wmUp = false;
        for (int attempt = 0; attempt < 3 && !wmUp; ++attempt) {
            m_wm = Spawn({"/usr/bin/openbox", "--sm-disable"}, -1, logFd >= 0 ? wmLog : nullptr);
            ASSERT_GT(m_wm, 0);
            bool quit = false;
            PumpUntilPlain([&] {
                quit = ::waitpid(m_wm, nullptr, WNOHANG) == m_wm;
                wmUp = !quit &&
                       !Numbers(Output({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}), "#").empty();
                return quit || wmUp;
            });
            if (quit) {
                m_wm = -1;
            } else if (!wmUp) {
                ::kill(m_wm, SIGTERM);
                ::waitpid(m_wm, nullptr, 0);
                m_wm = -1;
            }
        }
        const std::string printed = logFd >= 0 ? Output({"/bin/cat", wmLog}) : std::string();
        if (logFd >= 0) ::unlink(wmLog);
        ASSERT_TRUE(wmUp) << "openbox did not start; it printed: " << printed;
        platform::EnsureToolkit();
        ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
        m_dir = std::make_unique<testsupport::TempDir>();
    }

    void TearDown() override {
        CloseTraceLog();
        CloseEventLog();
        m_dir.reset();
        for (pid_t p : {m_wm, m_xvfb})
            if (p > 0) {
                ::kill(p, SIGTERM);
                ::waitpid(p, nullptr, 0);
            }
    }

    static bool PumpUntilPlain(const std::function<bool()>& done) {
        for (int i = 0; i < 600; ++i) {  // about 30 s: a loaded machine starts the servers late
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    pid_t m_xvfb = -1;
    pid_t m_wm = -1;
    std::unique_ptr<testsupport::TempDir> m_dir;
};

}  // namespace xdesktop
