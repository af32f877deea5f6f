// CWnd: the base of every window. Messages reach a window through WindowProc, which hands the
// common ones to virtual handlers (OnTimer, OnCommand, OnPaint, OnLButtonDown ...) and the rest to
// DefWindowProc. A handler's base version does the default processing of its message (as MFC's
// Default()), so an override that calls the base keeps the standard behaviour.
// A window is backed by a toolkit widget that this layer owns; no toolkit type appears here.
// Child windows use their parent's client coordinates; window rectangles are in screen coordinates.
// Child windows draw their own border and caption (WS_BORDER, WS_CAPTION ...); a top-level window's
// rectangle is what the window system gives it, its decoration lies outside.
// Input arrives with Windows packing (wParam key flags, lParam x/y) and passes through the
// application's PreTranslateMessage first.
#pragma once

#include <functional>
#include <string>

#include "platform/gdi.h"
#include "platform/wintypes.h"
#include "platform/winuser.h"

struct WndImpl;
class CMenu;
class CScrollBar;
struct CursorObj;
using HCURSOR = CursorObj*;

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    CMenu* hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    UINT_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

class CWnd {
  public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;  // this once created, nullptr before and after
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    static CWnd* FromHandle(HWND h) { return h; }

    // Special places in the z-order for SetWindowPos (HWND_TOP ... below).
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // Messages.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Timers (see dispatch.h for the rules).
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Dispatch of one message; override to see numbered messages of your own.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled now.
    LRESULT Default();
    // Called by the message loop for posted and input messages before dispatch; TRUE swallows.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // A parent hands WM_DRAWITEM and WM_CTLCOLOR* of a control to the control first (reflection);
    // TRUE with *result set means handled.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Lifetime.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                void* context = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx,
                  int cy, HWND parent, CMenu* menu, void* param = nullptr);
    // A plain window without widget, enough for message and timer targets.
    BOOL CreateMessageOnly();
    virtual BOOL DestroyWindow();

    // Handlers of the common messages.
    virtual int OnCreate(LPCREATESTRUCT cs);
    virtual void OnTimer(UINT_PTR id);
    // WM_COMMAND: LOWORD(wParam) is the id, HIWORD the notification code, lParam the control window.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnClose();
    virtual void OnDestroy();
    // Called after the window is destroyed (MFC's PostNcDestroy); a window that owns itself deletes here.
    virtual void PostNcDestroy();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnSizing(UINT side, LPRECT rect);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual LRESULT OnNcHitTest(CPoint screenPoint);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonDblClk(UINT flags, CPoint point);
    virtual void OnMButtonDown(UINT flags, CPoint point);
    virtual void OnMButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    // zDelta: multiples of WHEEL_DELTA (120), positive away from the user; point in screen coordinates.
    virtual BOOL OnMouseWheel(UINT flags, short zDelta, CPoint point);
    virtual void OnKeyDown(UINT nChar, UINT repCnt, UINT flags);
    virtual void OnKeyUp(UINT nChar, UINT repCnt, UINT flags);
    virtual void OnChar(UINT nChar, UINT repCnt, UINT flags);
    virtual void OnSysKeyDown(UINT nChar, UINT repCnt, UINT flags);
    virtual void OnSysKeyUp(UINT nChar, UINT repCnt, UINT flags);
    virtual void OnSysChar(UINT nChar, UINT repCnt, UINT flags);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
    // WM_CTLCOLOR*: set the text and background colours on dc and return the brush the control paints
    // its background with.
    virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    virtual void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    virtual void OnCaptureChanged(CWnd* wnd);

    // Identity and family.
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const;
    // Makes this window a child of parent, or a top-level window when parent is null; returns the old parent.
    CWnd* SetParent(CWnd* parent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    CWnd* GetTopLevelParent() const;
    BOOL IsChild(const CWnd* wnd) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    // Visibility, state, geometry.
    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(LPRECT rect) const;
    // The rectangle the window has when restored (its window-placement normal rectangle): a child window's
    // in its parent's client coordinates, a top-level window's on the screen even while maximised.
    void GetNormalWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ScreenToClient(LPPOINT p) const;
    void ScreenToClient(LPRECT r) const;
    void ClientToScreen(LPPOINT p) const;
    void ClientToScreen(LPRECT r) const;
    virtual void CalcWindowRect(LPRECT clientRect, UINT adjustType = 0);
    void BringWindowToTop();

    // Text and font.
    void SetWindowText(LPCTSTR text);
    void SetWindowText(const std::string& text) { SetWindowText(text.c_str()); }
    int GetWindowText(char* buffer, int maxCount) const;
    void GetWindowText(std::string& text) const;
    std::string GetWindowTextString() const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, std::string& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    // Focus, activation, capture.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* GetForegroundWindow();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // Painting.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr, UINT flags = 0);
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // Menus and message boxes.
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);
    void DrawMenuBar();
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
    int MessageBox(const std::string& text, LPCTSTR caption = nullptr, UINT type = MB_OK) {
        return MessageBox(text.c_str(), caption, type);
    }

    // The wait cursor (as the application's BeginWaitCursor / EndWaitCursor).
    void BeginWaitCursor();
    void EndWaitCursor();

    // The toolkit side, owned by this layer.
    WndImpl* m_impl = nullptr;

  protected:
    // Builds the window: the toolkit side plus WM_CREATE, WM_SIZE, WM_MOVE and the first show.
    BOOL CreateWindowInternal(DWORD exStyle, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                              UINT id, CMenu* menu, void* param);
    // Called by CreateWindowInternal once the toolkit side exists and before WM_CREATE; controls add their
    // inner toolkit widget here.
    virtual void PreCreateWindowImpl();
    // A control bar docked in its frame above the client area (CDialogBar).
    virtual bool IsDockedBar() const { return false; }
};

// Z-order places of SetWindowPos.
inline HWND const HWND_TOP = const_cast<CWnd*>(&CWnd::wndTop);
inline HWND const HWND_BOTTOM = const_cast<CWnd*>(&CWnd::wndBottom);
inline HWND const HWND_TOPMOST = const_cast<CWnd*>(&CWnd::wndTopMost);
inline HWND const HWND_NOTOPMOST = const_cast<CWnd*>(&CWnd::wndNoTopMost);

BOOL IsWindow(HWND wnd);
BOOL ReleaseCapture();
CWnd* GetCapture();
CWnd* GetDesktopWindow();
BOOL GetCursorPos(LPPOINT p);
// Key state as GetKeyState answers it: the high bit (negative value) while the key is down.
short GetKeyState(int vk);
short GetAsyncKeyState(int vk);
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

namespace platform {
// The part of the screen windows may use (without the desktop's panels and docks), in screen coordinates.
CRect WorkArea();
// False where nothing is shown to anyone (the offscreen platform): nothing is then kept in view.
bool WindowsAreSeen();
// A child window that its owner keeps in view: fit runs right after the window is shown and whenever its
// parent's client area changes size, while the parent shows and windows are seen. An empty fit ends it.
void SetPanePlacer(CWnd* pane, std::function<void(CWnd*)> fit);
}  // namespace platform
