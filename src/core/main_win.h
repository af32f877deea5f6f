// The application object and the main window.
#pragma once

#include "platform/app.h"
#include "platform/frame.h"

class CMainWin : public CFrameWnd {
public:
    CMainWin();
};

class CApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

extern CApp g_app;
