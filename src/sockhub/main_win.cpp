// The application object and the hidden main window: it owns the one-second timer and receives the
// socket notices. It never shows, so it is a message-only window; its placement settings are kept and
// written back as they were read.
#include <cstdlib>

#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "platform/window_place.h"
#include "sockhub/sockhub.h"

CMainWin* g_mainwin = nullptr;

namespace {
// "LOCATION": left, top, right and bottom at character positions 0, 5, 10 and 15. Without one the
// window takes the system's default place, which is what is written back at exit.
std::string ReadLocation(const std::string& text) {
    if (text.empty()) {
        const CRect r = platform::DefaultWindowPlace();
        return strprintf("%04d %04d %04d %04d", static_cast<int>(r.left), static_cast<int>(r.top),
                         static_cast<int>(r.right), static_cast<int>(r.bottom));
    }
    int v[4];
    for (int i = 0; i < 4; ++i) {
        std::size_t at = static_cast<std::size_t>(i) * 5;
        v[i] = at < text.size() ? std::atoi(text.c_str() + at) : 0;
    }
    return strprintf("%04d %04d %04d %04d", v[0], v[1], v[2], v[3]);
}
}  // namespace

CMainWin::CMainWin() {
    g_mainwin = this;
    std::string dir = platform::CurrentDir();
    std::string ini = dir + (dir.empty() || dir.back() != '/' ? "/" : "") + "sockhub.ini";
    g_location = ReadLocation(platform::GetProfileText("MAIN WINDOW", "LOCATION", "", ini));
    g_maximized = platform::GetProfileText("MAIN WINDOW", "MAXIMIZE", "TRUE", ini) != "FALSE";
    if (CreateMessageOnly()) OnCreate();
}

CMainWin::~CMainWin() {
    ShutdownTciLink();
    CloseUdpSockets();
    if (m_hWnd) DestroyWindow();
    if (g_mainwin == this) g_mainwin = nullptr;
}

int CMainWin::OnCreate() {
    OpenLogs();
    LoadSettings();
    if (g_mainpcaddr == 0) {
        // Without rigdesk's address the bridge would have to listen on every address and take commands
        // for the radio from anyone: it does not start.
        const std::string text = "MAIN PC IP \"" + g_mainpcip +
                                 "\" in sockhub.ini is not an IPv4 address: the TCI bridge is not started.";
        WriteLog(text);
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        PostMessage(WM_CLOSE);
        return -1;
    }
    WriteLog("call tvn write create");
    CreateUdpWriteSocket();
    CreateUdpReadSocket();
    ConnectTci();
    SetTimer(TIMER_ONE_SECOND, 1000);
    return 0;
}

LRESULT CMainWin::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SOCK_TVN_READ:
            OnSockTVNRead();
            return 0;
        case WM_TCI_CONNECT_DONE:
            OnTciConnectDone(wParam, lParam != 0);
            return 0;
        case WM_TCI_RECV_ENDED:
            OnTciRecvEnded();
            return 0;
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
    }
}

void CMainWin::OnTimer(UINT_PTR id) {
    if (id != TIMER_ONE_SECOND) return;
    KillTimer(TIMER_ONE_SECOND);
    if (IsLocalBridge()) {
        ++g_idlecount;
        if (g_idlecount > 10) g_closerequest = 1;
        if (g_closerequest) {
            WriteLog(strprintf("closing: idle %d s, close request %d", g_idlecount, g_closerequest.load()));
            Shutdown();
            return;
        }
    }
    SetTimer(TIMER_ONE_SECOND, 1000);
}

BOOL CMainWin::OnCommand(WPARAM wParam, LPARAM) {
    UINT id = LOWORD(wParam);
    if (id != ID_SOCKHUB_EXIT && id != ID_SOCKHUB_EXIT2) return FALSE;
    SendMessage(WM_CLOSE);
    return TRUE;
}

void CMainWin::OnClose() { Shutdown(); }

void CMainWin::Shutdown() {
    if (!m_hWnd) return;
    ShutdownTciLink();
    CloseUdpSockets();
    SaveSettings();
    CloseLogs();
    DestroyWindow();
}

void CMainWin::OnDestroy() { platform::PostQuitMessage(0); }

BOOL CApp::InitInstance() {
    m_pMainWnd = new CMainWin;
    return TRUE;
}

int CApp::ExitInstance() {
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    return CWinApp::ExitInstance();
}
