/*
 * Defines the global application object, whose InitInstance builds and shows the main window, then
 * returns TRUE so the message loop starts.
 */
#include "core/main_win.h"

#include "platform/winuser.h"
#include "shared/version.h"

CApp g_app;

CMainWin::CMainWin() {
    Create(nullptr, (std::string("Vexa Radio Control Panel ") + kVersionText).c_str(), WS_OVERLAPPEDWINDOW,
           CRect(20, 20, 1220, 820));
}

BOOL CApp::InitInstance() {
    m_pMainWnd = new CMainWin;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}
