#include "platform/app.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/file_io.h"
#include "platform/heap_warm.h"
#include "platform/last_error.h"
#include "platform/restart.h"
#include "platform/winuser.h"
#include "platform/wnd.h"

namespace {
CWinApp* g_theApp = nullptr;
QApplication* g_qapp = nullptr;
CWnd* (*g_parentOf)(CWnd*) = nullptr;
int g_sigpipe[2] = {-1, -1};
bool g_endingbysignal = false;
bool g_closebysignal = false;  // a signal's close waits for the message loop or for a box to end
bool g_looprunning = false;

// What the program was started with, for a restart: the binary, the arguments and the working folder.
std::string g_startbinary, g_startdir;
std::vector<std::string> g_startargs;
bool g_restartrequested = false;

// A descriptor the program was started with, by its number and the file it stood for then.
struct Inherited {
    int fd;
    dev_t dev;
    ino_t ino;
};
std::vector<Inherited> g_inherited;

// Calls fn with each open descriptor above standard error, except the listing's own.
template <typename Fn>
void EachOpenDescriptor(Fn fn) {
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return;
    const int own = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const int fd = std::atoi(e->d_name);
        if (fd > 2 && fd != own) fn(fd);
    }
    ::closedir(d);
}

// What the program was handed without close-on-exec is its starter's to keep across a restart too.
void NoteInherited() {
    g_inherited.clear();
    EachOpenDescriptor([](int fd) {
        struct stat st {};
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC) && ::fstat(fd, &st) == 0)
            g_inherited.push_back({fd, st.st_dev, st.st_ino});
    });
}

bool WasInherited(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    return std::any_of(g_inherited.begin(), g_inherited.end(), [&](const Inherited& i) {
        return i.fd == fd && i.dev == st.st_dev && i.ino == st.st_ino;
    });
}

void NoteStart(int argc, char** argv) {
    g_startargs.clear();
    for (int i = 0; i < argc && argv && argv[i]; ++i) g_startargs.emplace_back(argv[i]);
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    g_startbinary = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    if (g_startbinary.empty() && !g_startargs.empty()) g_startbinary = g_startargs[0];
    g_startdir = ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
    NoteInherited();
}

// Runs the program again in place of this process: the same binary, arguments and folder. Returns only
// when that failed.
void ExecAgain() {
    if (g_startbinary.empty() || g_startargs.empty()) return;
    if (!g_startdir.empty() && ::chdir(g_startdir.c_str()) != 0) std::perror("restart: folder");
    // Nothing this run opened (ports, sockets, files) is handed to the next; what it was started with is.
    EachOpenDescriptor([](int fd) {
        if (!WasInherited(fd)) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    });
    std::vector<char*> args;
    for (std::string& a : g_startargs) args.push_back(a.data());
    args.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(g_startbinary.c_str(), args.data());
    std::perror("restart");
}

char g_argv0[] = "rigdesk";
char* g_defaultArgv[] = {g_argv0, nullptr};
int g_defaultArgc = 1;

// The main window is told to close (the normal shut-down, which saves) once the message loop runs and no
// box is up; a box shown during start-up, before there is a main window, defers it to the loop's start.
void CloseBySignal() {
    if (!g_closebysignal || !g_looprunning || platform::ModalDepth() > 0) return;
    g_closebysignal = false;
    if (g_theApp && g_theApp->m_pMainWnd && platform::IsLiveWindow(g_theApp->m_pMainWnd))
        g_theApp->m_pMainWnd->PostMessage(WM_CLOSE);
    else
        platform::PostQuitMessage(0);
}

void OnSignal(int) {
    char c = 1;
    if (g_sigpipe[1] >= 0) {
        ssize_t r = ::write(g_sigpipe[1], &c, 1);
        (void)r;
    }
}

void InstallSignals() {
    if (g_sigpipe[0] >= 0) return;
    if (::pipe2(g_sigpipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_sigpipe[0], QSocketNotifier::Read, g_qapp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char buf[16];
        while (::read(g_sigpipe[0], buf, sizeof buf) > 0) {
        }
        g_endingbysignal = true;
        g_closebysignal = true;
        // Every box, dialog and menu up now is dismissed; the close follows once the last has returned to
        // its caller, so the shut-down does not run inside a box that its own caller still waits on.
        platform::EndModals();
        CloseBySignal();
    });
    platform::SetModalsEndedHandler(CloseBySignal);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sa.sa_flags = SA_RESTART;  // a signal must not make a system call of ours fail
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // Started under nohup (or anything else that ignores hang-ups), the program keeps running when its
    // terminal goes: an inherited "ignore" of SIGHUP stays.
    struct sigaction hup {};
    if (sigaction(SIGHUP, nullptr, &hup) != 0 || hup.sa_handler != SIG_IGN) sigaction(SIGHUP, &sa, nullptr);
}
}  // namespace

namespace {
// The toolkit's own look, except the icon of a menu bar's overflow button: the standard one is looked up
// in the desktop's icon theme (files read and image plugins loaded while the first window is built), for
// a button that shows only when the menu does not fit. Ours is drawn: a double chevron.
class ToolkitStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return Chevron(which == SP_ToolBarVerticalExtensionButton);
        return QProxyStyle::standardIcon(which, option, widget);
    }
    // Drop-down lists open below (or above) their box and scroll, as on Windows, instead of covering the
    // screen around the chosen entry: a list longer than the screen then never runs off its edge.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    // A drop-down box's text gets the room Windows gives it: a drop button as wide as a scroll bar and thin
    // margins.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
            const QRect r = option->rect;
            const int button = std::min(17, r.width() / 2);
            const QRect area = part == SC_ComboBoxArrow
                                   ? QRect(r.right() - button - 1, r.top() + 2, button, r.height() - 4)
                                   : QRect(r.left() + 3, r.top() + 2, r.width() - button - 6, r.height() - 4);
            return visualRect(option->direction, r, area);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

  private:
    static QIcon Chevron(bool down) {
        QPixmap pm(8, 8);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(QColor(0, 0, 0));
        for (int k = 0; k < 2; ++k) {
            const int o = 4 * k;
            if (down) {
                p.drawLine(1, o, 3, o + 2);
                p.drawLine(3, o + 2, 5, o);
            } else {
                p.drawLine(o, 1, o + 2, 3);
                p.drawLine(o + 2, 3, o, 5);
            }
        }
        p.end();
        return QIcon(pm);
    }
};
}  // namespace

void platform::EnsureToolkit(int argc, char** argv) {
    if (QCoreApplication::instance()) return;
    const char* platformEnv = std::getenv("QT_QPA_PLATFORM");
    if ((!platformEnv || !*platformEnv) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "No display found: running on the offscreen platform (no window is shown).\n");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Qt's own event loop instead of GLib's: GLib wakes the loop (a write to its event file) for every
    // event posted, and building a window posts several per widget, thousands for the settings pages.
    // Qt's loop wakes once per pass. Nothing here needs GLib's loop. The choice is made when the
    // application object is built; programs we start later do not inherit it.
    const bool chooseLoop = !std::getenv("QT_NO_GLIB");
    if (chooseLoop) ::setenv("QT_NO_GLIB", "1", 1);
    // Our menu bars are always drawn in the window (never the desktop's global menu): saying so before the
    // first one spares each its look-up of a global menu service on the session bus, which blocks start-up.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, true);
    static int s_argc;
    static char** s_argv;
    s_argc = argc > 0 ? argc : g_defaultArgc;
    s_argv = argc > 0 ? argv : g_defaultArgv;
    g_qapp = new QApplication(s_argc, s_argv);
    if (chooseLoop) ::unsetenv("QT_NO_GLIB");
    QApplication::setStyle(new ToolkitStyle);
    QApplication::setQuitOnLastWindowClosed(false);
}

void platform::SetParentLookup(CWnd* (*parentOf)(CWnd*)) { g_parentOf = parentOf; }

bool platform::EndingBySignal() { return g_endingbysignal; }

CWinApp::CWinApp() {
    g_theApp = this;
    // Input and posted messages pass the application's PreTranslateMessage from the start, so
    // accelerators and the like work before Run as well.
    platform::SetPreTranslateHook([this](MSG* m) { return PreTranslateMessage(m) != FALSE; });
}

CWinApp::~CWinApp() {
    if (g_theApp == this) {
        g_theApp = nullptr;
        platform::SetPreTranslateHook(nullptr);
    }
}

void CWinApp::BeginWaitCursor() { platform::BeginWaitCursor(); }

void CWinApp::EndWaitCursor() { platform::EndWaitCursor(); }

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR name) const { return ::LoadCursor(nullptr, name); }

HCURSOR CWinApp::LoadCursor(LPCTSTR name) const { return ::LoadCursor(AfxGetInstanceHandle(), name); }

HINSTANCE AfxGetInstanceHandle() {
    static int instance;
    return &instance;
}

const char* AfxGetAppName() { return g_theApp ? g_theApp->m_pszAppName.c_str() : ""; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return m_exitCode; }

BOOL CWinApp::OnIdle(LONG) { return FALSE; }

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    for (CWnd* w = msg->hwnd; w; w = g_parentOf ? g_parentOf(w) : nullptr) {
        if (!platform::IsLiveWindow(w)) break;
        if (w->PreTranslateMessage(msg)) return TRUE;
        if (w == m_pMainWnd) return FALSE;
    }
    if (m_pMainWnd && platform::IsLiveWindow(m_pMainWnd) && m_pMainWnd != msg->hwnd)
        return m_pMainWnd->PreTranslateMessage(msg);
    return FALSE;
}

int CWinApp::Run() {
    // Idle processing: called while the loop is about to wait; an idle handler that keeps answering
    // TRUE is called again shortly rather than in a busy loop.
    static LONG count = 0;
    static QTimer* again = nullptr;
    if (!again) {
        again = new QTimer(g_qapp);
        again->setSingleShot(true);
    }
    auto idle = [this] {
        for (int i = 0; i < 8; ++i) {
            if (!OnIdle(count++)) {
                count = 0;
                return;
            }
        }
        if (!again->isActive()) again->start(10);
    };
    QObject::connect(again, &QTimer::timeout, idle);
    platform::SetIdleHandler(idle);
    platform::SetPreTranslateHook([this](MSG* m) { return PreTranslateMessage(m) != FALSE; });
    g_looprunning = true;
    CloseBySignal();  // a signal that came during start-up
    platform::RunMessageLoop();
    g_looprunning = false;
    platform::SetIdleHandler(nullptr);
    return ExitInstance();
}

CWinApp* AfxGetApp() { return g_theApp; }

CWnd* AfxGetMainWnd() { return g_theApp ? g_theApp->m_pMainWnd : nullptr; }

namespace {
constexpr std::size_t kStartHeap = 6 * 1024 * 1024;  // about what start-up takes from the heap
constexpr int kStartOverMs = 15000;                  // the heap settles then at the latest

// Made ready before the first window. The toolkit's accessibility bridge starts now rather than at the
// first change of a control: where no session bus runs, it forks a helper to find one, and a fork makes
// every page of the process copy-on-write, so each page written afterwards faults again; now the process
// is small. Then the heap grows at once for the windows to come (see WarmHeap).
void PrepareForWindows() {
    (void)QAccessible::isActive();
    if (platform::WarmHeap(kStartHeap))
        QTimer::singleShot(kStartOverMs, g_qapp, [] { platform::SettleHeap(); });
}
}  // namespace

int AfxWinMain(int argc, char** argv) {
    NoteStart(argc, argv);  // before the toolkit takes its own arguments out
    platform::EnsureToolkit(argc, argv);
    PrepareForWindows();
    InstallSignals();
    CWinApp* app = g_theApp;
    if (!app) return 1;
    const int status = app->InitInstance() ? app->Run() : app->ExitInstance();
    platform::FlushStateFiles();  // the last state reaches its file before the program ends or starts again
    if (g_restartrequested) ExecAgain();
    return status;
}

void platform::RequestRestart() { g_restartrequested = true; }
void platform::CancelRestart() { g_restartrequested = false; }
bool platform::RestartRequested() { return g_restartrequested; }

namespace {
int g_beepcount = 0;
}

namespace {
thread_local DWORD g_lasterror = 0;
}

DWORD GetLastError() { return g_lasterror; }
void SetLastError(DWORD code) { g_lasterror = code; }

BOOL MessageBeep(UINT /*type*/) {
    ++g_beepcount;
    if (!platform::IsManualClock()) QApplication::beep();
    return TRUE;
}

int MessageBeepCount() { return g_beepcount; }
