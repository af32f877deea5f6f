// Toolkit side of a window: the widgets, the drawing surface, style and state.
// Included only by platform .cpp files.
#pragma once

#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/wnd.h"

struct GdiObj;
class QMenuBar;

// The window's outer widget: its rectangle, the non-client parts (border, caption) of child windows.
class OuterWidget : public QWidget {
  public:
    explicit OuterWidget(CWnd* w, QWidget* parent);
    CWnd* wnd;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

// The client area: shows the surface, turns input into messages, holds the child windows.
class ClientWidget : public QWidget {
  public:
    explicit ClientWidget(CWnd* w, QWidget* parent);
    CWnd* wnd;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

struct WndImpl {
    CWnd* wnd = nullptr;
    OuterWidget* outer = nullptr;
    ClientWidget* client = nullptr;
    QWidget* native = nullptr;  // a toolkit control filling the client area (edit, combo box, list box)
    CWnd* parent = nullptr;     // parent of a child window, owner of a top-level one
    CWnd* owner = nullptr;      // explicit owner (SetOwner)
    std::vector<CWnd*> children;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    std::string text;
    GdiObj* font = nullptr;  // referenced
    // What a DC on the window draws on. Most windows paint straight into the toolkit's buffer while they
    // paint and hold no pixels of their own; a window drawn on outside its paint, or whose pixels are read
    // back, gets an image of its own (ownImage) that its paints go to and the toolkit shows.
    GdiObj* surface = nullptr;
    QSize surfaceSize;  // the client size the surface image has, or gets when it is next drawn or shown
    bool ownImage = false;
    // Painted outside the toolkit's paint (UpdateWindow) by a window without an image of its own: the part
    // of the image the toolkit's next paint of the window shows, after which the image is given back.
    QRegion held;
    QRegion invalid;
    bool eraseNeeded = false;
    bool inPaint = false;
    unsigned paintCount = 0;  // CPaintDCs begun, to tell a handler that painted from one that did not
    bool topmost = false;
    bool destroying = false;
    QSize lastSize{-1, -1};
    QPoint lastPos{-100000, -100000};
    CMenu* menu = nullptr;  // a frame's menu bar (not owned)
    QMenuBar* menuBar = nullptr;
    bool isBar = false;  // a control bar docked in its frame above the client area
    std::vector<CWnd*> bars;
    // HTCAPTION drag in progress
    bool dragging = false;
    QPoint dragStartGlobal;
    QPoint dragStartPos;
    // frame-kind hook: re-lays out menu bar, bars and client area
    std::function<void()> relayout;
    // A pane kept in view by its owner (platform::SetPanePlacer).
    std::function<void(CWnd*)> placer;
    // Window-system events still to check after a top-level window came up in its normal state: its frame
    // is moved onto the work area once the window system has framed it.
    int workAreaChecks = 0;
    // A frame's last place in its normal state. A window manager may send the maximised size before the
    // maximised state, which the toolkit takes for the normal place; a size covering the work area is
    // never taken for it here.
    QRect normalPlace;
};

namespace wndimpl {
WndImpl* Impl(const CWnd* w);
// The widget child windows are placed in (the client widget; for a frame's bars, the outer widget).
QWidget* ContainerFor(CWnd* parent, bool bar);
// Non-client margins of a child window by style.
QMargins NcMargins(DWORD style, DWORD exStyle, bool child);
// Keeps the client widget (and a native control) filling the area inside the non-client margins.
void LayoutClient(WndImpl* impl);
// Sends WM_SIZE / WM_MOVE when the geometry differs from the last one reported.
void ReportGeometry(CWnd* w);
// Runs a message through the application's PreTranslateMessage only; true when it was swallowed.
bool PreTranslateOnly(CWnd* target, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs a message through the application's PreTranslateMessage and delivers it unless swallowed.
LRESULT DispatchInput(CWnd* target, UINT msg, WPARAM wParam, LPARAM lParam, bool* swallowed = nullptr);
// Mouse key flags (MK_*) from the toolkit state.
WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
void NoteInputState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
void NoteKey(UINT vk, bool down);
// Translates a key event into WM_KEYDOWN/WM_CHAR (or the SYS forms) for target; true when handled.
void HandleKey(CWnd* target, QKeyEvent* e, bool down);
UINT VirtualKeyFromQt(int key, Qt::KeyboardModifiers mods);
// Mouse handling for a client widget (also used for native controls' event filters).
void HandleMouse(CWnd* w, QMouseEvent* e, UINT kind /* 0 press 1 dblclick 2 move 3 release */);
void SetCurrentCursorWidget(QWidget* w);
QWidget* CurrentCursorWidget();
// Paints the pending invalid region by sending WM_PAINT (UpdateWindow).
void PaintNow(CWnd* w);
// The same, called where the surface's target is already chosen (the toolkit's paint, a render).
void PaintImage(CWnd* w);
// Gives the window an image of its own holding what it shows, for drawing outside its paint.
void UseOwnImage(WndImpl* impl);
// While a window picture is rendered (what is painted then does not reach the screen).
void Rendering(bool on);
// Runs work once the first window has painted on screen (at once when one has), for what need not hold
// up the first picture.
void AfterFirstPaint(std::function<void()> work);
// Notes a change of the client size: the whole surface is to be repainted at the new size.
void SyncSurface(WndImpl* impl);
// The surface image at the noted size, made (white) or resized (keeping its contents) only now.
QImage& EnsureSurface(WndImpl* impl);
// Sets a native control's palette from the parent's WM_CTLCOLOR* answer.
void ApplyCtlColor(CWnd* w, UINT ctlMsg);
// Installs the routing of a native control's input: keys become messages for w (or, with keysAsMessages
// false, pass PreTranslateMessage and then the control), wheel turns become WM_MOUSEWHEEL, focus follows.
// A key for which keeps answers true goes to the control alone, before any window's PreTranslateMessage.
void RouteNativeInput(CWnd* w, QWidget* native, bool keysAsMessages,
                      std::function<bool(const QKeyEvent&)> keeps = {});
// Hands a key to the native control itself (default processing of WM_KEYDOWN in edit controls).
void ForwardKeyToNative(CWnd* w, UINT vk);
// Focus bookkeeping shared with controls.
void SetFocusTo(CWnd* w);
void ClearReferences(CWnd* w);
// A toolkit window of the layer's own (a message box) that stands above owner's window and is raised
// with it while it lives; the window system is told it is transient for the owner.
void AttachToOwner(QWidget* window, CWnd* owner);
// Shows such a window now, or, while its owner is not shown yet (a window still being created), right after
// the owner shows, so that the owner coming up does not cover it.
void ShowOwned(QWidget* window, CWnd* owner);
}  // namespace wndimpl
