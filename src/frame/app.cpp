// The application object: start-up, the start-up period, the rig object for logging programs, and the end.
#include <map>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/dispatch.h"
#include "platform/file_io.h"
#include "platform/winuser.h"

CApp g_app;

CWLInterface* g_wlinterface = nullptr;
int g_wlinstance = 0;
int g_wlmultiple = 0;
UINT WM_WAVENODE_EXPORT = 0;
UINT WM_WAVENODE_RECEIVE = 0;

namespace {
constexpr DWORD kStartupPeriodMs = 2000;
}

int InstanceFromPortName(const std::string& port) {
    if (port.size() < 4 || port.size() > 5) return 0;
    if ((port[0] != 'C' && port[0] != 'c') || (port[1] != 'O' && port[1] != 'o') ||
        (port[2] != 'M' && port[2] != 'm'))
        return 0;
    int n = 0;
    for (size_t i = 3; i < port.size(); ++i) {
        if (port[i] < '0' || port[i] > '9') return 0;
        n = n * 10 + (port[i] - '0');
    }
    return (n >= 1 && n <= 15) ? n : 0;
}

CApp::CApp() {
    m_pszAppName = "Vexa Radio Control Panel";
    m_pSplash = nullptr;
    g_wlinterface = nullptr;
}

BOOL CApp::InitInstance() {
    BeginWaitCursor();
    m_pSplash = new CSplashScreen;
    m_dwSplashStart = GetTickCount();
    m_nCmdShow = SW_SHOW;
    // A save killed mid-way (power cut, SIGKILL) left its temporary copy: nothing else ever removes it.
    platform::RemoveStaleReplacements(".", {"talvane.ini", "talvane.out", "ldg.dat", "sockhub.ini"},
                                      {".rmy", ".cdf"});
    // Object linking needs no initialisation here: the rig object is offered through the program's own
    // link layer.
    m_pMainWnd = new CMainWin;
    m_pMainWnd->UpdateWindow();
    // The exchange files live where the settings put them: theirs are cleaned once those are read.
    RemoveStaleTransferCopies();

    const std::string path = SettingsPathHere();
    g_wlinterface = new CWLInterface;
    g_wlinterface->m_panel = g_swlpanel;

    // The instance comes from the port's number; a name that is not COM1 to COM15 gives none. A file that
    // names no port reads as COM1 here (unlike the window's own read), so a second rig object still exists.
    g_wlinstance = InstanceFromPortName(ReadSettingText("INTERFACE", "COMPORT", "COM1", path));
    g_wlmultiple = ReadSettingInt("OPERATING STATUS", "WL MULTIPLE", "0", path);
    if (g_wlmultiple != 0) {
        if (g_wlmultiple > 1) g_wlinstance = g_wlmultiple;
        g_wlinterface->RegisterMultiple(g_wlinstance);
    }
    g_wavenode = ReadSettingInt("OPERATING STATUS", "WAVENODE", "0", path);
    if (g_wavenode != 0) {
        WM_WAVENODE_EXPORT = RegisterWindowMessageA("WaveNode RegisterWindowMessage Export Messages");
        WM_WAVENODE_RECEIVE = RegisterWindowMessageA("WaveNode RegisterWindowMessage Receive Messages");
    }
    return TRUE;
}

void CApp::EndSplash() {
    delete m_pSplash;
    m_pSplash = nullptr;
    EndWaitCursor();
    if (m_pMainWnd) m_pMainWnd->ShowWindow(m_nCmdShow);
}

BOOL CApp::OnIdle(LONG count) {
    const BOOL more = CWinApp::OnIdle(count);
    if (!m_pSplash) return more;
    if (GetTickCount() - m_dwSplashStart < kStartupPeriodMs) return TRUE;
    EndSplash();
    return more;
}

BOOL CApp::PreTranslateMessage(MSG* msg) {
    if (m_pSplash && msg) {
        switch (msg->message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
            case WM_NCLBUTTONDOWN:
            case WM_NCRBUTTONDOWN:
            case WM_NCMBUTTONDOWN:
                if (msg->hwnd == m_pSplash)
                    m_dwSplashStart -= kStartupPeriodMs;
                else
                    EndSplash();
                break;
            default:
                break;
        }
    }
    return CWinApp::PreTranslateMessage(msg);
}

int CApp::ExitInstance() {
    delete g_wlinterface;
    g_wlinterface = nullptr;
    delete m_pSplash;
    m_pSplash = nullptr;
    if (m_pMainWnd) {
        CWnd* main = m_pMainWnd;
        m_pMainWnd = nullptr;
        main->DestroyWindow();
    }
    return CWinApp::ExitInstance();
}

void TrapDeadRadio() {
    WriteTrace("Trap dead radio");
    // A radio server whose radio stopped answering ends through the normal shut-down, so the settings are
    // saved and the ports closed, and tells its supervisor by a failure status.
    if (CWinApp* app = AfxGetApp()) app->m_exitCode = 3;
    if (g_mainwin) g_mainwin->PostMessage(WM_CLOSE);
}
