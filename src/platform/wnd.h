// CWnd: the base of every window. Messages reach a window through WindowProc, which hands the
// common ones to virtual handlers (OnTimer, OnCommand, OnClose ...) and the rest to DefWindowProc.
// A window is backed by a toolkit widget that this layer owns; no toolkit type appears here.
#pragma once

#include <string>

#include "platform/wintypes.h"

struct WndImpl;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;  // this once created, nullptr before and after
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Messages.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Timers (see dispatch.h for the rules).
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Dispatch of one message; override to see numbered messages of your own.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called by the message loop for posted and input messages before dispatch; TRUE swallows.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Handlers of the common messages.
    virtual void OnTimer(UINT_PTR id);
    // WM_COMMAND: LOWORD(wParam) is the id, HIWORD the notification code, lParam the control window.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnClose();
    virtual void OnDestroy();
    // Called after the window is destroyed (MFC's PostNcDestroy); a window that owns itself deletes here.
    virtual void PostNcDestroy();

    // Lifetime: a plain window without widget, enough for message and timer targets.
    BOOL CreateMessageOnly();
    virtual BOOL DestroyWindow();

    WndImpl* m_impl = nullptr;  // the toolkit side, owned by this layer
};
