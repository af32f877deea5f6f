// CWinApp: the application object and its message loop.
// One object of a class derived from CWinApp exists per program; AfxWinMain starts the toolkit
// (on the offscreen platform when there is no display, said once on standard error), runs
// InitInstance, the message loop with idle processing, and ExitInstance.
// SIGTERM, SIGINT and SIGHUP post WM_CLOSE to the main window, so the normal shut-down runs.
#pragma once

#include <string>

#include "platform/cursor.h"
#include "platform/wintypes.h"

class CWnd;

class CWinApp {
  public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // Returns the program's exit status.
    virtual int ExitInstance();
    // Called while the queue is empty, with a count that grows until a message arrives; FALSE ends the
    // idle calls until the next message.
    virtual BOOL OnIdle(LONG count);
    // Sees posted and input messages before dispatch; the default offers them to the target window and
    // its parents, then to the main window.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The message loop; returns ExitInstance's result.
    virtual int Run();

    // Wait cursor while calls outnumber EndWaitCursor.
    void BeginWaitCursor();
    void EndWaitCursor();
    HCURSOR LoadStandardCursor(LPCTSTR name) const;
    HCURSOR LoadCursor(LPCTSTR name) const;

    CWnd* m_pMainWnd = nullptr;
    int m_exitCode = 0;        // set by code that ends the program with a particular status
    int m_nCmdShow = 5;        // SW_SHOW: how the main window is shown
    std::string m_pszAppName;  // the application title: caption of message boxes without their own
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
const char* AfxGetAppName();

// Program entry: starts the toolkit, InitInstance, Run. Returns the exit status.
int AfxWinMain(int argc, char** argv);

namespace platform {
// Starts the toolkit without running an application object (tests, tools). Safe to call twice.
void EnsureToolkit(int argc = 0, char** argv = nullptr);
// Hands a walk from a window to its parents; installed by the window layer.
void SetParentLookup(CWnd* (*parentOf)(CWnd*));
// True once SIGTERM, SIGINT or SIGHUP has asked the program to end: nobody need be there to answer a box,
// and the end must not wait for one.
bool EndingBySignal();
}  // namespace platform
