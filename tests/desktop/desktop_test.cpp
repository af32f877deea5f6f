// The program on a real X display with a real window manager (Xvfb and openbox, started here): its modal
// dialogs, message boxes and notices open above the main window with the keyboard focus and close with keys,
// and Alt keys of the accelerator table reach their commands instead of opening menus. The window
// manager's view is read with xprop and xdotool, and keys are typed through the X server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/main_win.h"
#include "core/trace_log.h"
#include "panel/swl_panel.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/input_sim.h"
#include "platform/serial.h"
#include "support/app_fixture.h"

extern char** environ;

// From radio/command/radio_command.h, which cannot stand beside the toolkit's headers (a member there is
// named like one of the toolkit's keywords).
void ReportPortError(const std::string& prefix, const std::string& name, DWORD error);
void PortErrorOver(const std::string& prefix);

namespace {

bool Have(const char* path) { return ::access(path, X_OK) == 0; }

pid_t Spawn(const std::vector<std::string>& argv, int stdoutFd = -1) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&fa, stdoutFd, 1);
    else
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Runs a command and returns what it printed (standard output), waiting at most a few seconds.
std::string Output(const std::vector<std::string>& argv) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    const pid_t pid = Spawn(argv, fds[1]);
    ::close(fds[1]);
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return out;
}

std::vector<unsigned long long> Numbers(const std::string& text, const char* after) {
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

unsigned long long ActiveWindow() {
    const std::string s = Output({"/usr/bin/xdotool", "getactivewindow"});
    return std::strtoull(s.c_str(), nullptr, 10);
}

std::vector<unsigned long long> Stacking() {
    return Numbers(Output({"/usr/bin/xprop", "-root", "_NET_CLIENT_LIST_STACKING"}), "#");
}

unsigned long long TransientFor(unsigned long long id) {
    const auto v = Numbers(Output({"/usr/bin/xprop", "-id", std::to_string(id), "WM_TRANSIENT_FOR"}), "#");
    return v.empty() ? 0 : v[0];
}

int StackIndex(unsigned long long id) {
    const auto s = Stacking();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == id) return static_cast<int>(i);
    return -1;
}

void Pump(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool PumpUntil(const std::function<bool()>& done, int ms = 8000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        Pump(50);
    }
    return done();
}

// What the window manager showed while a modal window was up.
struct Seen {
    bool up = false;                   // a window other than the main window was active
    unsigned long long active = 0;     // that window
    unsigned long long transient = 0;  // the window it is transient for
    int above = 0;                     // its place in the stack minus the main window's
};

class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/openbox", "/usr/bin/xdotool", "/usr/bin/xprop"})
            if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const std::string fd = std::to_string(fds[1]);
        m_xvfb =
            Spawn({"/usr/bin/Xvfb", "-displayfd", fd, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
        ::close(fds[1]);
        ASSERT_GT(m_xvfb, 0);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        m_wm = Spawn({"/usr/bin/openbox", "--sm-disable"});
        ASSERT_GT(m_wm, 0);
        const bool wmUp = PumpUntilPlain([] {
            return !Numbers(Output({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}), "#").empty();
        });
        ASSERT_TRUE(wmUp) << "openbox did not start";
        platform::EnsureToolkit();
        ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
        m_dir = std::make_unique<testsupport::TempDir>();
        if (!Settings().empty()) m_dir->write("talvane.ini", Settings());
        m_app.m_pMainWnd = m_main = new CMainWin;
        m_mainId = platform::NativeWindowId(m_main);
        ASSERT_TRUE(PumpUntil([&] { return ActiveWindow() == m_mainId; }))
            << "the main window never got the focus";
    }

    void TearDown() override {
        if (m_main && platform::IsLiveWindow(m_main)) {
            m_main->DestroyPanels();
            m_main->DestroyWindow();
        }
        m_app.m_pMainWnd = nullptr;
        CloseTraceLog();
        CloseEventLog();
        m_dir.reset();
        for (pid_t p : {m_wm, m_xvfb})
            if (p > 0) {
                ::kill(p, SIGTERM);
                ::waitpid(p, nullptr, 0);
            }
    }

    // The settings file the program starts with (none when empty).
    virtual std::string Settings() const { return ""; }

    static bool PumpUntilPlain(const std::function<bool()>& done) {
        for (int i = 0; i < 160; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Runs open() (which returns once its modal window is closed) while watching for the modal window:
    // records what the window manager shows, then types keys (xdotool syntax) to close it. A window that
    // does not close within a few seconds is closed here so the test fails instead of hanging.
    Seen WhileModal(const std::function<void()>& open, const char* keys = "Escape") {
        Seen seen;
        bool typed = false;
        int polls = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ++polls;
            if (!typed) {
                const unsigned long long active = ActiveWindow();
                if (active && active != m_mainId) {
                    seen.up = true;
                    seen.active = active;
                    seen.transient = TransientFor(active);
                    seen.above = StackIndex(active) - StackIndex(m_mainId);
                    Output({"/usr/bin/xdotool", "key", "--clearmodifiers", keys});
                    typed = true;
                }
            }
            if (polls > 160) {  // about 8 s: nobody closed it
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                if (CWnd* w = CWnd::GetActiveWindow(); w && w != m_main)
                    if (auto* d = dynamic_cast<CDialog*>(w)) d->EndDialog(IDABORT);
            }
        });
        watch.start(50);
        open();
        watch.stop();
        return seen;
    }

    void ExpectAboveAndTransient(const Seen& seen) {
        ASSERT_TRUE(seen.up) << "no window came up with the focus";
        EXPECT_EQ(seen.transient, m_mainId) << "transient for the main window";
        EXPECT_GT(seen.above, 0) << "stacked above the main window";
    }

    pid_t m_xvfb = -1;
    pid_t m_wm = -1;
    std::unique_ptr<testsupport::TempDir> m_dir;
    CWinApp m_app;
    CMainWin* m_main = nullptr;
    unsigned long long m_mainId = 0;
};

}  // namespace

TEST_F(Desktop, DialogsOpenAboveTheMainWindowWithTheFocusAndEscapeClosesThem) {
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    CWnd* preset = g_swlpanel->GetDlgItem(401);  // the first filter preset
    ASSERT_NE(preset, nullptr);
    const Case cases[] = {
        {"Help > About", [&] { m_main->SendMessage(WM_COMMAND, 511, 0); }},
        {"Radio > Radio Test", [&] { m_main->SendMessage(WM_COMMAND, kRadioTestCommand, 0); }},
        {"filter preset right click",
         [&] {
             platform::SimulateMouse(preset, WM_RBUTTONDOWN, CPoint(3, 3));
             platform::SimulateMouse(preset, WM_RBUTTONUP, CPoint(3, 3));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t shown = platform::DialogLog().size();
        const Seen seen = WhileModal(c.open);
        EXPECT_EQ(platform::DialogLog().size(), shown + 1) << "one dialog ran";
        ExpectAboveAndTransient(seen);
        EXPECT_TRUE(m_main->IsWindowEnabled());
        EXPECT_TRUE(PumpUntil([&] { return ActiveWindow() == m_mainId; })) << "the focus comes back";
    }
}

TEST_F(Desktop, MessageBoxOpensAboveTheMainWindowWithTheFocus) {
    // Help without its document says so in a message box.
    const size_t before = platform::MessageBoxLog().size();
    const Seen seen = WhileModal([&] { m_main->SendMessage(WM_COMMAND, 510, 0); });
    ASSERT_EQ(platform::MessageBoxLog().size(), before + 1);
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "Help");
    ExpectAboveAndTransient(seen);
    EXPECT_TRUE(PumpUntil([&] { return ActiveWindow() == m_mainId; }));
}

TEST_F(Desktop, APortNoticeStandsAboveTheMainWindowWithoutDisablingItAndGoesWhenThePortIsBack) {
    const std::string text = "Error accessing Primary /dev/rigdesk-gone.  It does not exist.\r\n";
    const auto noticeUp = [&] {
        const unsigned long long active = ActiveWindow();
        return active && active != m_mainId;
    };
    // Closed by the operator's Enter.
    ReportPortError("Primary ", "/dev/rigdesk-gone", kSerialNotFound);
    ASSERT_TRUE(PumpUntil(noticeUp)) << "the notice never came up";
    const unsigned long long notice = ActiveWindow();
    EXPECT_EQ(TransientFor(notice), m_mainId) << "transient for the main window";
    EXPECT_GT(StackIndex(notice) - StackIndex(m_mainId), 0) << "stacked above the main window";
    EXPECT_TRUE(m_main->IsWindowEnabled()) << "the main window stays usable beside it";
    ASSERT_EQ(platform::OpenNotices().size(), 1u);
    EXPECT_EQ(platform::OpenNotices()[0].text, text);
    Output({"/usr/bin/xdotool", "key", "--clearmodifiers", "Return"});
    EXPECT_TRUE(PumpUntil([] { return platform::OpenNotices().empty(); })) << "Enter closes it";

    // Taken down by the program once the port opens again.
    ReportPortError("Primary ", "/dev/rigdesk-gone-too", kSerialNotFound);
    ASSERT_TRUE(PumpUntil(noticeUp));
    const unsigned long long second = ActiveWindow();
    PortErrorOver("Primary ");
    EXPECT_TRUE(platform::OpenNotices().empty());
    EXPECT_TRUE(PumpUntil([&] { return StackIndex(second) < 0; })) << "its window is gone";
    EXPECT_TRUE(PumpUntil([&] { return ActiveWindow() == m_mainId; })) << "the focus comes back";
}

// A radio port missing at start (the radio switched off): its notice is not hidden by the main window that
// shows after it.
class DesktopPortMissing : public Desktop {
  protected:
    std::string Settings() const override {
        return "[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=/dev/rigdesk-gone\n";
    }
};

TEST_F(DesktopPortMissing, TheNoticeOfAPortMissingAtStartStandsAboveTheMainWindow) {
    ASSERT_EQ(platform::OpenNotices().size(), 1u);
    EXPECT_EQ(platform::OpenNotices()[0].text,
              "Error accessing Primary /dev/rigdesk-gone.  It does not exist.\r\n");
    unsigned long long notice = 0;
    ASSERT_TRUE(PumpUntil([&] {
        for (unsigned long long id : Stacking())
            if (id != m_mainId && TransientFor(id) == m_mainId) notice = id;
        return notice != 0;
    })) << "no window transient for the main window";
    EXPECT_GT(StackIndex(notice) - StackIndex(m_mainId), 0) << "stacked above the main window";
    EXPECT_TRUE(m_main->IsWindowEnabled());
}

TEST_F(Desktop, AltKeysTypedAtTheMainWindowRunTheirCommandsNotTheMenus) {
    // Alt+H is both the Help menu's mnemonic and the table's hot-key list, which is a message box.
    const size_t before = platform::MessageBoxLog().size();
    const Seen seen = WhileModal([&] {
        Output({"/usr/bin/xdotool", "key", "--clearmodifiers", "alt+h"});
        PumpUntil([&] { return platform::MessageBoxLog().size() > before; }, 10000);
    });
    ASSERT_EQ(platform::MessageBoxLog().size(), before + 1) << "Alt+H showed the hot-key list";
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "Hot Keys");
    ExpectAboveAndTransient(seen);
}
