#include "platform/wnd.h"

#include "platform/dispatch.h"

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_hWnd) platform::UnregisterWindow(this);
    m_hWnd = nullptr;
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return platform::SendWindowMessage(this, msg, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return platform::PostWindowMessage(this, msg, wParam, lParam) ? TRUE : FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) { return platform::SetWindowTimer(this, id, elapseMs); }

BOOL CWnd::KillTimer(UINT_PTR id) { return platform::KillWindowTimer(this, id) ? TRUE : FALSE; }

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_TIMER:
            OnTimer(static_cast<UINT_PTR>(wParam));
            return 0;
        case WM_COMMAND:
            if (OnCommand(wParam, lParam)) return 0;
            break;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        default:
            break;
    }
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::OnTimer(UINT_PTR) {}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }

void CWnd::OnClose() { DestroyWindow(); }

void CWnd::OnDestroy() {}

void CWnd::PostNcDestroy() {}

BOOL CWnd::CreateMessageOnly() {
    if (m_hWnd) return FALSE;
    m_hWnd = this;
    platform::RegisterWindow(this);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    SendMessage(WM_DESTROY);
    platform::UnregisterWindow(this);
    m_hWnd = nullptr;
    PostNcDestroy();
    return TRUE;
}
