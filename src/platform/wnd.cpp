// CWnd over QWidget: creation, geometry, visibility, focus, capture, painting and the translation of
// toolkit input into Windows messages.
#include "platform/wnd.h"

#include <malloc.h>

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dispatch.h"
#include "platform/heap_warm.h"
#include "platform/input_sim.h"
#include "platform/internal/gdi_impl.h"
#include "platform/internal/wnd_impl.h"
#include "platform/last_error.h"
#include "platform/window_place.h"

// Backs a window with two toolkit widgets, an outer one for the frame and a client one inside it,
// and translates between toolkit events and window messages. Input passes through HandleMouse,
// HandleKey or the native controls' event filter, is offered for pre-translation, and is then sent
// to WindowProc, whose On... handlers fall back through Default to DefWindowProc. Invalid areas
// collect per window until CPaintDC takes them during WM_PAINT. Focus, activation, capture,
// dragging and stacking live in shared variables that ClearReferences and DestroyWindow tidy.
// Handlers may destroy their window, so code re-checks Live or m_impl after sending a message.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

namespace {

// These pointers do not own their windows. Test one with Live before following it; ClearReferences
// sets it to null when its window goes.
CWnd* g_focus = nullptr;
CWnd* g_active = nullptr;
CWnd* g_capture = nullptr;
// Modifiers and buttons as the latest input event reported them. GetKeyState answers from these
// and from g_keysDown, not from the hardware, so each input path has to note them before it sends
// its message.
Qt::KeyboardModifiers g_mods;
Qt::MouseButtons g_buttons;
std::set<UINT> g_keysDown;
// The client widget or native control the mouse was last pressed or moved on. It is cleared with
// its window, since the widget is deleted soon afterwards.
QWidget* g_cursorWidget = nullptr;
// Updated by mouse events in HandleMouse and NativeFilter. GetCursorPos and the point of each
// dispatched MSG read it, so they give the position of the last mouse event.
QPoint g_lastMouseGlobal;
// Top-level windows from bottom to top as the layer stacked them; owned windows always follow their owner.
std::vector<CWnd*> g_zorder;
// Toolkit windows that are not ours (message boxes) standing above an owner of ours.
std::vector<std::pair<QPointer<QWidget>, CWnd*>> g_foreignOwned;
// Those waiting for their owner to show.
std::vector<std::pair<QPointer<QWidget>, CWnd*>> g_showWithOwner;

// Takes the owner's entries out of the list first and shows them afterwards, because show() can
// run handlers that change the list while it is being walked. Entries whose widget is already
// deleted are dropped whichever owner they had.
void ShowWaitingOwned(CWnd* owner) {
    std::vector<QPointer<QWidget>> now;
    for (auto it = g_showWithOwner.begin(); it != g_showWithOwner.end();) {
        if (it->second == owner || it->first.isNull()) {
            if (it->first) now.push_back(it->first);
            it = g_showWithOwner.erase(it);
        } else {
            ++it;
        }
    }
    // Tested again here: showing one widget may have deleted a later one.
    for (auto& w : now)
        if (w) w->show();
}

// The window being moved by its caption; wnd is null when no drag is under way. Both starting
// points stay fixed for the whole drag, and ContinueDrag works from them.
struct Drag {
    CWnd* wnd = nullptr;
    QPoint startGlobal;
    QPoint startPos;
} g_drag;

// The messages being handled, innermost last, for Default().
std::vector<MSG>& CurrentStack() {
    static std::vector<MSG> s;
    return s;
}

// The registry is asked before m_impl is read, so a pointer to a window that is gone is not
// followed. A message-only window has no m_impl and therefore counts as not live here, although it
// is registered.
bool Live(const CWnd* w) { return w && platform::IsLiveWindow(w) && w->m_impl; }

// Handed to the dispatcher by CreateWindowInternal and used here to walk pre-translation upwards.
// A null result ends the walk, also when a handler destroyed the window on the way.
CWnd* ParentLookup(CWnd* w) { return Live(w) ? w->GetParent() : nullptr; }

bool IsChildStyle(const WndImpl* impl) { return impl && (impl->style & WS_CHILD); }

// The top-level window a top-level window belongs to: its explicit owner, else the window it was created
// over.
CWnd* OwnerOf(const CWnd* w) {
    // A child window has a parent but no owner, so the chain of owners runs through top-level
    // windows.
    if (!Live(w) || IsChildStyle(w->m_impl)) return nullptr;
    CWnd* o =
        Live(w->m_impl->owner) ? w->m_impl->owner : (Live(w->m_impl->parent) ? w->m_impl->parent : nullptr);
    // The owner may be given as a control inside a frame; the frame around it is what counts. A
    // window whose owner sits inside that same window would own itself, which the next line turns
    // into no owner.
    if (o) o = o->GetTopLevelParent();
    return o == w ? nullptr : o;
}

// Follows the chain upwards: for a message dialog owned by a settings dialog owned by a frame, the
// frame is found on the second step. The count of 32 ends the walk if owners set with SetOwner
// form a ring.
bool IsOwnedBy(const CWnd* w, const CWnd* owner) {
    int guard = 0;
    for (CWnd* o = OwnerOf(w); o && guard < 32; o = OwnerOf(o), ++guard)
        if (o == owner) return true;
    return false;
}

// The offscreen platform has no stack of windows to change (and complains when asked).
void RaiseNative(QWidget* w) {
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (!offscreen) w->raise();
}

// Puts w on top of the top-level stack and then its owned windows above it, keeping their order, as the
// window system does on Windows: an owner never covers what it owns.
void RaiseWithOwned(CWnd* w, int depth = 0) {
    // The depth limit ends the recursion if windows own each other in a ring. Children are left
    // out, as g_zorder holds top-level windows.
    if (!Live(w) || IsChildStyle(w->m_impl) || depth > 32) return;
    g_zorder.erase(std::remove(g_zorder.begin(), g_zorder.end(), w), g_zorder.end());
    g_zorder.push_back(w);
    RaiseNative(w->m_impl->outer);
    // A copy, because the recursion reorders g_zorder. With F owning D1 and D2 and the stack F,
    // D1, X, D2, raising F gives D1, X, D2, F; raising D1 gives X, D2, F, D1; raising D2 gives X,
    // F, D1, D2. The owned windows end above F in their old order.
    const std::vector<CWnd*> order = g_zorder;
    for (CWnd* o : order)
        if (o != w && Live(o) && (o->m_impl->style & WS_VISIBLE) && OwnerOf(o) == w)
            RaiseWithOwned(o, depth + 1);
    for (auto& f : g_foreignOwned)
        if (f.first && f.second == w) RaiseNative(f.first);
}

// The enabled, visible window that w owns and that is highest in the stack: where the activation of a
// disabled owner goes (its modal dialog), as on Windows.
CWnd* ActivePopupOf(CWnd* w) {
    // Walks from the top of the stack down, so the first match is the highest. IsOwnedBy also
    // accepts windows owned at second hand, such as a dialog opened from a dialog.
    for (auto it = g_zorder.rbegin(); it != g_zorder.rend(); ++it) {
        CWnd* o = *it;
        if (o != w && Live(o) && (o->m_impl->style & WS_VISIBLE) && !(o->m_impl->style & WS_DISABLED) &&
            IsOwnedBy(o, w))
            return o;
    }
    return nullptr;
}

// The window system keeps a window above the top-level window it is transient for and gives it the focus
// first.
void MakeTransientFor(QWidget* window, CWnd* owner) {
    // winId() makes the toolkit create the native window. Before that windowHandle() is null and
    // there would be nothing to tie together.
    window->winId();
    owner->m_impl->outer->winId();
    if (QWindow* mine = window->windowHandle())
        mine->setTransientParent(owner->m_impl->outer->windowHandle());
}

void ApplyTransientOwner(CWnd* w) {
    if (CWnd* owner = OwnerOf(w)) MakeTransientFor(w->m_impl->outer, owner);
}

// The decorations Windows draws for a top-level window's style.
Qt::WindowFlags FlagsForStyle(DWORD style, DWORD exStyle, bool owned) {
    // Translates the style bits into toolkit window flags. The type is chosen first (a pop-up with
    // an owner becomes a dialog, and a tool window replaces either type), then the decorations are
    // added one by one.
    const bool popup = style & WS_POPUP;
    Qt::WindowFlags f = (popup && owned) ? Qt::Dialog : Qt::Window;
    if (exStyle & WS_EX_TOOLWINDOW) f = Qt::Tool;
    // Switches off the toolkit's default decorations, so the window gets just those added below.
    f |= Qt::CustomizeWindowHint;
    // An overlapped window always has a caption; a pop-up only when its style asks for one.
    const bool caption = !popup || (style & WS_CAPTION) == WS_CAPTION;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so it has to be compared as a
    // whole. A pop-up with WS_BORDER alone gets no title bar here, but is not made frameless
    // either.
    if (caption) {
        f |= Qt::WindowTitleHint;
        if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
    } else if (!(style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME))) {
        f |= Qt::FramelessWindowHint;
    }
    return f;
}

// The close box of a child window's caption, in outer-widget coordinates; empty without one.
QRect CloseBoxRect(const WndImpl* impl) {
    if (!impl || !IsChildStyle(impl) || (impl->style & WS_CAPTION) != WS_CAPTION ||
        !(impl->style & WS_SYSMENU))
        return QRect();
    // The top margin includes the caption, so the left margin serves as the frame's thickness.
    // With a caption height of 22, a frame of 3 and a width of 200, the side is 18 and the box
    // starts at x = 200 - 3 - 18 - 2 = 177, y = 5.
    const QMargins m = wndimpl::NcMargins(impl->style, impl->exStyle, true);
    const int h = GetSystemMetrics(SM_CYCAPTION);
    const int side = std::max(0, h - 4);
    return QRect(impl->outer->width() - m.right() - side - 2, m.left() + 2, side, side);
}

// Window coordinates from outside (a settings text can hold any int) are kept within what the toolkit can
// add up without overflowing: far beyond any screen, but with room for borders and offsets.
constexpr long long kCoordLimit = 1 << 24;
// Takes a long long, so a caller can pass the difference of two 32-bit values without overflowing
// first. The limit is 16777216 in either direction.
int ClampCoord(long long v) { return static_cast<int>(std::clamp<long long>(v, -kCoordLimit, kCoordLimit)); }
// As ClampCoord, but a negative span, from a rectangle whose right edge lies left of its left
// edge, becomes 0.
int ClampSpan(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, kCoordLimit)); }

// Start-up timing for measurements: with RIGDESK_FIRST_PAINT_MARK set, the end of the first paint of a
// shown top-level frame prints one line "rigdesk first paint <monotonic ns>" to standard error. The mark is
// queued from the first paint event, so it runs once the whole window (frame and children) is painted
// and handed to the window system.
void NoteFirstPaint(const WndImpl* impl) {
    // The environment is read once, at the first call; later changes to the variable have no
    // effect.
    static const bool wanted = std::getenv("RIGDESK_FIRST_PAINT_MARK") != nullptr;
    static bool queued = false;
    if (!wanted || queued || !impl) return;
    QWidget* top = impl->outer->window();
    const auto* outer = dynamic_cast<const OuterWidget*>(top);
    // A window counts as a frame here when it has a relayout function of its own. Paints of other
    // top-level windows leave the mark for later.
    if (!outer || !Live(outer->wnd) || !outer->wnd->m_impl->relayout || !top->isVisible()) return;
    // Set before the work is queued, so further paints before it runs do not queue a second line.
    queued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::fprintf(stderr, "rigdesk first paint %lld\n",
                         static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
            std::fflush(stderr);
        },
        Qt::QueuedConnection);
}

// A hidden window keeps no pixels: its surface and those of its children are given back (a window with an
// image of its own paints into the toolkit's buffer again), and each is repainted whole when it shows again
// (as a window shown on Windows gets WM_PAINT).
void ReleaseSurfaces(CWnd* w, int depth = 0) {
    if (!Live(w) || depth > 64) return;
    WndImpl* impl = w->m_impl;
    // A surface with a paint under way is left alone, as the paint is still drawing through it.
    // Its children are still visited below.
    if (!impl->inPaint && !impl->surface->device) {
        impl->surface->image = QImage();
        impl->ownImage = false;
        impl->held = QRegion();
        // Marks the whole client area invalid so that the next paint rebuilds it all. An invalid
        // surfaceSize means no layout has happened yet, and the first SyncSurface does the
        // marking.
        if (impl->surfaceSize.isValid()) impl->invalid = QRegion(QRect(QPoint(0, 0), impl->surfaceSize));
        impl->eraseNeeded = true;
    }
    // No message is sent during this walk, so the child list cannot change and needs no copy.
    for (CWnd* k : impl->children) ReleaseSurfaces(k, depth + 1);
}

// A picture being rendered (platform::GrabWindow ...): what windows paint meanwhile does not reach the
// toolkit's buffer, so pictures they hold for it are kept.
int g_rendering = 0;

// Work put off until the first window has painted (wndimpl::AfterFirstPaint).
bool g_painted = false;
std::vector<std::function<void()>>& AfterPaint() {
    static std::vector<std::function<void()>> work;
    return work;
}

void NotePainted() {
    // Rendering a window to a picture does not count as the first paint, since nothing has reached
    // the screen then.
    if (g_painted || g_rendering) return;
    g_painted = true;
    // After the paint is done and shown, not inside it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            std::vector<std::function<void()>> work;
            // The list is emptied before its entries run. Work handed to AfterFirstPaint from
            // inside one of them runs at once, because g_painted is already set.
            work.swap(AfterPaint());
            for (auto& f : work) f();
            // Start-up builds and drops much (settings text, fonts looked up, pictures shown once): give
            // the freed heap back to the system once the start has settled.
            QTimer::singleShot(2000, QCoreApplication::instance(), [] {
                platform::SettleHeap();
                malloc_trim(0);
            });
        },
        Qt::QueuedConnection);
}

// The non-client parts of a window (border, caption) are drawn again; the client area keeps its pixels.
void UpdateNonClient(WndImpl* impl) {
    // The outer rectangle less the client rectangle. It is empty for a window whose client widget
    // fills it, and then no repaint is asked for.
    const QRegion frame = QRegion(impl->outer->rect()) - impl->client->geometry();
    if (!frame.isEmpty()) impl->outer->update(frame);
}

// Runs the placer of a pane, when its parent shows on a screen someone sees.
void RunPanePlacer(CWnd* pane) {
    // The conditions are the pane's own visible style, a real screen, and a parent that is visible
    // all the way up. If one fails the placer is not run; it gets another chance when the pane is
    // shown or the parent's client area changes size.
    if (!Live(pane) || !pane->m_impl->placer || !(pane->m_impl->style & WS_VISIBLE)) return;
    if (!platform::WindowsAreSeen()) return;
    CWnd* parent = pane->GetParent();
    if (!Live(parent) || !parent->IsWindowVisible()) return;
    const auto fit = pane->m_impl->placer;  // a copy: the placer may replace itself
    fit(pane);
}

// The client area of w changed size: its panes are fitted to it again.
void RunPanePlacers(CWnd* w) {
    if (!Live(w)) return;
    // A copy, since a placer may create or destroy panes. RunPanePlacer passes over those that are
    // gone by their turn.
    const std::vector<CWnd*> children = w->m_impl->children;
    for (CWnd* c : children) RunPanePlacer(c);
}

// A top-level window in its normal state is moved (and, when larger, shrunk) so that its whole frame, title
// bar included, lies on the work area; a maximised or minimised one is the window system's.
void FitFrameToWorkArea(CWnd* w) {
    if (!Live(w) || IsChildStyle(w->m_impl) || !platform::WindowsAreSeen()) return;
    QWidget* o = w->m_impl->outer;
    if (!o->isVisible() || o->isMaximized() || o->isMinimized() || o->isFullScreen()) return;
    const CRect area = platform::WorkArea();
    const QRect avail(area.left, area.top, area.Width(), area.Height());
    if (avail.isEmpty()) return;
    const QRect g = o->geometry();
    const QRect f = o->frameGeometry();
    // The thickness of the window system's frame on each side, from the difference between the
    // inner and the framed rectangle. All four are 0 until the decorations have arrived.
    const int left = std::max(0, g.left() - f.left()), top = std::max(0, g.top() - f.top());
    const int right = std::max(0, f.right() - g.right()), bottom = std::max(0, f.bottom() - g.bottom());
    // The inner size is cut so that size plus frame fits. With a work area of 1920 x 1040 at the
    // origin, side borders of 1, a title of 30 and a bottom border of 1, a window of 2000 x 1100
    // becomes 1918 x 1009, and its inner area is placed at (1, 30).
    const int width = std::max(1, std::min(g.width(), avail.width() - left - right));
    const int height = std::max(1, std::min(g.height(), avail.height() - top - bottom));
    const int frameW = width + left + right, frameH = height + top + bottom;
    // std::clamp needs an upper bound no lower than the lower one, which the inner max ensures. If
    // the frame is still larger than the area, its left edge stays at the area's left edge; the
    // next statement does the same for the top.
    const int x =
        std::clamp(f.left(), avail.left(), std::max(avail.left(), avail.left() + avail.width() - frameW));
    const int y =
        std::clamp(f.top(), avail.top(), std::max(avail.top(), avail.top() + avail.height() - frameH));
    const QRect target(x + left, y + top, width, height);
    // A frame that fits already is not touched, so the move and resize events caused by
    // setGeometry do not set off further corrections.
    if (target == g) return;
    o->setGeometry(target);
    wndimpl::LayoutClient(w->m_impl);
    // ReportGeometry compares with what it last sent, so a change already reported by the resize
    // event is not sent twice.
    wndimpl::ReportGeometry(w);
}

// The frame's decorations arrive from the window system a little after the window comes up: the check runs
// at once and again on the next few moves and resizes the window system makes.
void CheckFrameOnWorkArea(CWnd* w) {
    if (!Live(w) || IsChildStyle(w->m_impl) || !platform::WindowsAreSeen()) return;
    // Counted down by resizeEvent and moveEvent, each of which repeats the fit while the number is
    // above zero. After that the user can move the frame off the work area freely.
    w->m_impl->workAreaChecks = 4;
    // The timers may fire after the window is gone. The guarded pointer and the Live test in the
    // lambda cover a deleted widget and a widget that has lost its window.
    QPointer<QWidget> outer = w->m_impl->outer;
    auto check = [outer] {
        auto* o = dynamic_cast<OuterWidget*>(outer.data());
        if (!o || !Live(o->wnd)) return;
        FitFrameToWorkArea(o->wnd);
        // Fitting sends WM_SIZE and WM_MOVE, whose handlers may destroy the window, hence the
        // second test.
        if (Live(o->wnd)) RunPanePlacers(o->wnd);
    };
    // At once, and again once the window system has had time to apply a new state's size.
    QTimer::singleShot(0, outer, check);
    QTimer::singleShot(250, outer, check);
}

}  // namespace

// ---- helpers shared with the other platform files ----

WndImpl* wndimpl::Impl(const CWnd* w) { return w ? w->m_impl : nullptr; }

// Docked bars live in the outer widget, beside the client area; other children live inside it and
// move with it. Without a live parent widget the result is null, which makes a toolkit window of
// its own.
QWidget* wndimpl::ContainerFor(CWnd* parent, bool bar) {
    WndImpl* p = Impl(parent);
    if (!p) return nullptr;
    return bar ? static_cast<QWidget*>(p->outer) : static_cast<QWidget*>(p->client);
}

// Grows an empty rectangle by the style's borders and reads the growth as margins: a result of
// {-1, -21, 1, 1} gives left 1, top 21, right 1, bottom 1. A top-level window gets none, because
// the window system draws its frame outside the widget.
QMargins wndimpl::NcMargins(DWORD style, DWORD exStyle, bool child) {
    if (!child) return QMargins();
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return QMargins(-r.left, -r.top, r.right, r.bottom);
}

void wndimpl::SyncSurface(WndImpl* impl) {
    if (!impl || !impl->surface) return;
    // At least 1 x 1, so that a client area squeezed to nothing still has a valid surface size.
    const QSize sz = impl->client->size().expandedTo(QSize(1, 1));
    if (impl->surfaceSize == sz) return;
    // Only the size is noted: the image follows when something draws or shows it, so a window resized
    // many times before it paints (or never shown) makes no image per step.
    impl->surfaceSize = sz;
    // A new size makes the whole client area invalid, not just the strip that was added. A call
    // with an unchanged size leaves the invalid region alone.
    impl->invalid = QRegion(QRect(QPoint(0, 0), sz));
    impl->eraseNeeded = true;
}

// Brings the image to the size noted by SyncSurface and returns it. Old pixels are kept at the top
// left and new area is white; on shrinking, what lies outside is cut off.
QImage& wndimpl::EnsureSurface(WndImpl* impl) {
    QImage& img = impl->surface->image;
    const QSize sz = impl->surfaceSize.isValid() ? impl->surfaceSize : QSize(1, 1);
    if (img.size() == sz) return img;
    QImage next(sz, QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!img.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, img);
    }
    img = std::move(next);
    return img;
}

// Sizes the client widget inside the outer one, either through the window's own relayout function
// or by taking off the non-client margins. The surface is synced last because it takes its size
// from the client widget.
void wndimpl::LayoutClient(WndImpl* impl) {
    if (!impl) return;
    if (impl->relayout) {
        impl->relayout();
    } else {
        QRect r =
            impl->outer->rect().marginsRemoved(NcMargins(impl->style, impl->exStyle, IsChildStyle(impl)));
        // Margins wider than the window, as in a child of width 0 with a border, would leave a
        // negative size.
        if (r.width() < 0) r.setWidth(0);
        if (r.height() < 0) r.setHeight(0);
        impl->client->setGeometry(r);
    }
    // A native control fills the client widget, so it has to follow each layout.
    if (impl->native) impl->native->setGeometry(impl->client->rect());
    SyncSurface(impl);
}

// Sends WM_SIZE and WM_MOVE for what changed since the last report, size first. It may be called
// freely after any layout, as an unchanged geometry sends nothing.
void wndimpl::ReportGeometry(CWnd* w) {
    WndImpl* impl = Impl(w);
    if (!impl) return;
    QSize cs = impl->client->size();
    // WM_MOVE carries the place of the client area, not of the frame. A child at (10, 20) whose
    // client widget starts at (1, 21) reports (11, 41).
    QPoint pos = impl->outer->pos() + impl->client->pos();
    if (cs != impl->lastSize) {
        // Stored before the message goes out. A handler that lays out the window again and comes
        // back here then does not get the same size a second time.
        impl->lastSize = cs;
        UINT type = impl->outer->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        w->SendMessage(WM_SIZE, type, MAKELPARAM(cs.width(), cs.height()));
        if (!Live(w)) return;
        RunPanePlacers(w);
        if (!Live(w)) return;
        // Read again, because the handlers and placers ran in between.
        impl = Impl(w);
    }
    if (pos != impl->lastPos) {
        impl->lastPos = pos;
        w->SendMessage(WM_MOVE, 0, MAKELPARAM(pos.x(), pos.y()));
    }
}

// Offers a native control's input for pre-translation without sending it on. True means someone
// used it up and the control must not see it; false leaves it to the control's own handling.
bool wndimpl::PreTranslateOnly(CWnd* target, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!Live(target)) return false;
    MSG m;
    m.hwnd = target;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    m.pt.x = g_lastMouseGlobal.x();
    m.pt.y = g_lastMouseGlobal.y();
    if (platform::HasPreTranslateHook()) return platform::PreTranslateInput(&m);
    // Without an application object the target and then its parents are asked in turn, and the
    // first to accept ends the search.
    for (CWnd* w = target; w; w = ParentLookup(w))
        if (w->PreTranslateMessage(&m)) return true;
    return false;
}

LRESULT wndimpl::DispatchInput(CWnd* target, UINT msg, WPARAM wParam, LPARAM lParam, bool* swallowed) {
    // Set before any return, so a caller can rely on the value even when the target is already
    // gone.
    if (swallowed) *swallowed = false;
    if (!Live(target)) return 0;
    MSG m;
    m.hwnd = target;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    m.pt.x = g_lastMouseGlobal.x();
    m.pt.y = g_lastMouseGlobal.y();
    bool eaten = false;
    // With an application object the hook decides alone; the walk over the parents is its
    // replacement, not an addition to it.
    if (platform::HasPreTranslateHook()) {
        eaten = platform::PreTranslateInput(&m);
    } else {
        // No application object: offer the message to the target and its parents.
        for (CWnd* w = target; w && !eaten; w = ParentLookup(w)) eaten = w->PreTranslateMessage(&m) != FALSE;
    }
    if (eaten) {
        if (swallowed) *swallowed = true;
        return 0;
    }
    // The fields of m are sent, not the arguments, so a change made to the message during
    // pre-translation takes effect, including a new target.
    return platform::SendWindowMessage(m.hwnd, m.message, m.wParam, m.lParam);
}

// Builds the key state word of a mouse message: the left button held with Ctrl gives MK_LBUTTON |
// MK_CONTROL, 1 + 8 = 9.
WPARAM wndimpl::MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM f = 0;
    if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
    if (buttons & Qt::RightButton) f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
    if (mods & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

void wndimpl::NoteInputState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    g_buttons = buttons;
    g_mods = mods;
}

// A set, so the repeated presses of a held key leave one entry, which a single release removes.
void wndimpl::NoteKey(UINT vk, bool down) {
    if (down)
        g_keysDown.insert(vk);
    else
        g_keysDown.erase(vk);
}

// Maps a toolkit key to a Windows virtual key, and 0 when there is none. The keypad modifier
// matters for digits and operators, which have separate codes on the keypad.
UINT wndimpl::VirtualKeyFromQt(int key, Qt::KeyboardModifiers mods) {
    const bool keypad = mods & Qt::KeypadModifier;
    // The toolkit's letter and digit codes equal the capital letters' and digits' character codes,
    // which are also the Windows key codes, so they pass through unchanged.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>(key);
    // The digit 5 gives 0x35 from the main row and VK_NUMPAD0 + 5 = 0x65 from the keypad.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : UINT(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Pause:
            return VK_PAUSE;
        case Qt::Key_CapsLock:
            return VK_CAPITAL;
        case Qt::Key_NumLock:
            return VK_NUMLOCK;
        case Qt::Key_ScrollLock:
            return VK_SCROLL;
        case Qt::Key_Print:
            return VK_SNAPSHOT;
        // The toolkit names the character, Windows the key. From here on a shifted character is
        // therefore mapped back to its key as on a US layout, for instance both comma and
        // less-than to VK_OEM_COMMA and the exclamation mark to the key 1.
        case Qt::Key_Equal:
            return VK_OEM_PLUS;
        case Qt::Key_Plus:
            return keypad ? VK_ADD : VK_OEM_PLUS;
        case Qt::Key_Minus:
            return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
        case Qt::Key_Underscore:
            return VK_OEM_MINUS;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            return VK_OEM_COMMA;
        case Qt::Key_Period:
            return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
        case Qt::Key_Greater:
            return VK_OEM_PERIOD;
        case Qt::Key_Slash:
            return keypad ? VK_DIVIDE : VK_OEM_2;
        case Qt::Key_Question:
            return VK_OEM_2;
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            return VK_OEM_1;
        case Qt::Key_Asterisk:
            return keypad ? VK_MULTIPLY : UINT('8');
        case Qt::Key_Exclam:
            return '1';
        case Qt::Key_At:
            return '2';
        case Qt::Key_NumberSign:
            return '3';
        case Qt::Key_Dollar:
            return '4';
        case Qt::Key_Percent:
            return '5';
        case Qt::Key_AsciiCircum:
            return '6';
        case Qt::Key_Ampersand:
            return '7';
        case Qt::Key_ParenLeft:
            return '9';
        case Qt::Key_ParenRight:
            return '0';
        // No virtual key. HandleKey then skips the key message but still sends the event's text as
        // characters.
        default:
            return 0;
    }
}

// Turns one toolkit key event into a key message and, on a press, the character messages that
// follow it. The modifiers and the key are noted before dispatch, so GetKeyState is right inside
// the handlers.
void wndimpl::HandleKey(CWnd* target, QKeyEvent* e, bool down) {
    if (!Live(target)) return;
    UINT vk = VirtualKeyFromQt(e->key(), e->modifiers());
    QString text = e->text();
    g_mods = e->modifiers();
    if (vk) NoteKey(vk, down);
    if (!vk && text.isEmpty()) return;
    const bool alt = e->modifiers() & Qt::AltModifier;
    // The low word is the repeat count, 1 here. Bit 29 stands for Alt, bit 30 for a key that was
    // down before, bit 31 for a release. A repeated press gives 0x40000001, and a release with Alt
    // held gives 0xE0000001.
    LPARAM l = 1;
    if (alt) l |= LPARAM(1) << 29;
    if (!down)
        l |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    else if (e->isAutoRepeat())
        l |= LPARAM(1) << 30;
    l &= 0xFFFFFFFF;
    bool swallowed = false;
    if (vk) {
        UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        DispatchInput(target, msg, vk, l, &swallowed);
    }
    // Releases carry no characters. A press used up in pre-translation produces none either, so a
    // shortcut does not also type its letter.
    if (!down || swallowed) return;
    // One message per UTF-16 unit; a character beyond the basic plane arrives as two. The window
    // is tested before each, since handling one may close it.
    for (QChar c : text) {
        if (!Live(target)) return;
        UINT ch = c.unicode();
        // Delete arrives with the text 0x7F, for which Windows sends no character message; its key
        // message has gone out above.
        if (ch == 0x7F) continue;
        DispatchInput(target, alt ? WM_SYSCHAR : WM_CHAR, ch, l);
    }
}

void wndimpl::SetCurrentCursorWidget(QWidget* w) { g_cursorWidget = w; }
QWidget* wndimpl::CurrentCursorWidget() { return g_cursorWidget; }

// Begins when DefWindowProc gets a press on the caption. Only the starting state is kept; the
// moves arrive through HandleMouse or the outer widget's mouse events.
static void StartDrag(CWnd* w, QPoint global) {
    WndImpl* impl = wndimpl::Impl(w);
    if (!impl) return;
    g_drag.wnd = w;
    g_drag.startGlobal = global;
    g_drag.startPos = impl->outer->pos();
}

// Moves the dragged window and tells whether a drag was under way. With release set this is the
// last step, and the drag ends after the move.
static bool ContinueDrag(QPoint global, bool release) {
    if (!g_drag.wnd) return false;
    CWnd* w = g_drag.wnd;
    // The window went away during the drag. The event still counts as used, and the drag is over.
    if (!Live(w)) {
        g_drag.wnd = nullptr;
        return true;
    }
    // Start place plus the distance from the press, so rounding or clamping in one step does not
    // add up. Start (50, 40), press at (300, 200) and pointer at (310, 195) give (60, 35). Working
    // with a distance also lets a child's parent coordinates mix with screen points.
    QPoint p = g_drag.startPos + (global - g_drag.startGlobal);
    w->SetWindowPos(nullptr, p.x(), p.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (release) g_drag.wnd = nullptr;
    return true;
}

// Asks the window (and, through transparent ones, the windows below) where the point is.
static CWnd* HitTarget(CWnd* w, QPoint global, LRESULT* hit) {
    CWnd* target = w;
    // Bounded, so a chain of transparent windows cannot hold the event for ever.
    for (int guard = 0; guard < 64; ++guard) {
        *hit = target->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(global.x(), global.y()));
        // The hit test runs a handler that may destroy the window; null tells the caller to drop
        // the event.
        if (!Live(target)) return nullptr;
        // Transparency passes the point to the parent, so it has a meaning just for a child with a
        // live parent. Otherwise the window keeps the event with HTTRANSPARENT as its hit code.
        if (*hit == HTTRANSPARENT && IsChildStyle(target->m_impl) && Live(target->GetParent())) {
            target = target->GetParent();
            continue;
        }
        break;
    }
    return target;
}

// Tells the window under a press that it is being clicked (WM_MOUSEACTIVATE), as Windows does before the
// press itself; true when the answer eats the press or the window went away.
static bool AskMouseActivate(CWnd* target, LRESULT hit, UINT press) {
    // The question goes to the window under the mouse. Its default handling asks the parents
    // first, so a panel can answer for the controls on it.
    CWnd* top = target->GetTopLevelParent();
    const LRESULT r = target->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                          MAKELPARAM(static_cast<WORD>(hit), press));
    return !Live(target) || r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
}

// Carries a client widget's mouse event through drag, capture, hit test, activation and finally
// the message. The kind is 0 for a press, 1 for a double click, 2 for a move and 3 for a release.
void wndimpl::HandleMouse(CWnd* w, QMouseEvent* e, UINT kind) {
    if (!Live(w)) return;
    NoteInputState(e->buttons(), e->modifiers());
    QPoint global = e->globalPosition().toPoint();
    g_lastMouseGlobal = global;
    // A drag takes moves and releases before capture and hit testing, so the window follows the
    // pointer wherever it is.
    if (kind == 2 && g_drag.wnd) {
        ContinueDrag(global, false);
        return;
    }
    if (kind == 3 && g_drag.wnd) {
        ContinueDrag(global, true);
        return;
    }
    CWnd* target = w;
    LRESULT hit = HTCLIENT;
    // A captured mouse goes to the capturing window without a hit test, and hit keeps its HTCLIENT
    // value. The event is then treated as client input even when the pointer is outside that
    // window.
    const bool captured = Live(g_capture);
    if (captured) {
        target = g_capture;
    } else {
        target = HitTarget(w, global, &hit);
        if (!target) return;
    }
    const Qt::MouseButton b = e->button();
    if (kind == 0 || kind == 1) {
        if (!captured) {
            // WM_MOUSEACTIVATE names the press that caused it. A double click is announced as a
            // plain button-down.
            const UINT press = b == Qt::RightButton    ? WM_RBUTTONDOWN
                               : b == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                       : WM_LBUTTONDOWN;
            if (AskMouseActivate(target, hit, press)) return;
        }
        CWnd* top = target->GetTopLevelParent();
        // Activation comes before the button message, so the handler of the press already runs in
        // the active window. Activating sends messages too, hence the test that follows.
        if (top && top != g_active) top->SetActiveWindow();
        if (!Live(target)) return;
    }
    WPARAM keys = MouseKeyFlags(e->buttons(), e->modifiers());
    // Outside the client area the messages carry screen coordinates and the hit code instead of
    // client coordinates and key flags.
    if (!captured && hit != HTCLIENT) {
        // Non-client input: a press on a caption area starts moving the window.
        LPARAM sl = MAKELPARAM(global.x(), global.y());
        if (kind == 2) {
            target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                                MAKELPARAM(hit, WM_MOUSEMOVE));
            if (Live(target)) DispatchInput(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), sl);
        } else if (kind == 0 || kind == 1) {
            UINT msg = b == Qt::RightButton    ? WM_NCRBUTTONDOWN
                       : b == Qt::MiddleButton ? WM_NCMBUTTONDOWN
                                               : WM_NCLBUTTONDOWN;
            DispatchInput(target, msg, static_cast<WPARAM>(hit), sl);
        } else if (b == Qt::LeftButton) {
            // For releases outside the client area a message is sent for the left button alone.
            DispatchInput(target, WM_NCLBUTTONUP, static_cast<WPARAM>(hit), sl);
        }
        return;
    }
    // Mapped into the target, which can differ from the widget that got the event after a
    // transparent hit or under capture. Under capture the result can be negative, so receivers
    // must read it as signed.
    QPoint local = target->m_impl->client->mapFromGlobal(global);
    LPARAM l = MAKELPARAM(local.x(), local.y());
    UINT msg = 0;
    switch (kind) {
        case 0:
            msg = b == Qt::RightButton    ? WM_RBUTTONDOWN
                  : b == Qt::MiddleButton ? WM_MBUTTONDOWN
                                          : WM_LBUTTONDOWN;
            break;
        case 1:
            msg = b == Qt::RightButton    ? WM_RBUTTONDBLCLK
                  : b == Qt::MiddleButton ? WM_MBUTTONDBLCLK
                                          : WM_LBUTTONDBLCLK;
            break;
        case 2:
            msg = WM_MOUSEMOVE;
            // The cursor question precedes the move, so a handler of WM_MOUSEMOVE can still choose
            // another cursor afterwards.
            target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                                MAKELPARAM(hit, WM_MOUSEMOVE));
            if (!Live(target)) return;
            break;
        default:
            msg = b == Qt::RightButton ? WM_RBUTTONUP : b == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
            break;
    }
    DispatchInput(target, msg, keys, l);
}

void wndimpl::PaintNow(CWnd* w) {
    WndImpl* impl = Impl(w);
    // Nothing is done during a running paint or with nothing invalid, so UpdateWindow called twice
    // in a row paints once.
    if (!impl || impl->inPaint || impl->invalid.isEmpty()) return;
    // A top-level window not on the screen yet is painted whole by the toolkit's first paint of it: its
    // own paint now would go to a picture only copied there (at start, a whole-window image). Child windows
    // still paint when asked, as their handlers may act on it.
    if (!impl->ownImage && impl->outer->isWindow()) {
        const QWindow* top = impl->outer->windowHandle();
        if (!top || !top->isExposed()) return;
    }
    // Outside the toolkit's paint a window without an image of its own paints into a picture held for
    // the toolkit's next paint of it (see CPaintDC).
    PaintImage(w);
}

// Runs through the surface's realise callback when something needs the window's pixels outside a
// normal paint. From then on the window paints into its image and the client widget copies that
// image, until ReleaseSurfaces takes it away on hiding.
void wndimpl::UseOwnImage(WndImpl* impl) {
    // Inside its own paint into the toolkit's buffer there is nothing to keep (reads find no pixels);
    // inside a paint into a held picture, drawing lands there.
    if (impl->ownImage || impl->surface->device || impl->inPaint) {
        if (!impl->surface->device) EnsureSurface(impl);
        return;
    }
    // From now on the window paints into its image, which must hold what the window shows: what is not
    // held from an earlier paint is painted now.
    impl->ownImage = true;
    EnsureSurface(impl);
    if (impl->client->isVisible()) {
        // Held areas already have their pixels in the image from an earlier paint, so the rest
        // alone is added to the invalid region.
        const QRegion missing = QRegion(QRect(QPoint(0, 0), impl->surface->image.size())) - impl->held;
        if (!missing.isEmpty()) {
            impl->invalid += missing;
            impl->eraseNeeded = true;
        }
    }
    // The image now stands for the whole window, so there is no longer a part of it to keep track
    // of.
    impl->held = QRegion();
    PaintImage(impl->wnd);
}

// A count rather than a flag, so renderings may nest. Calls have to come in pairs.
void wndimpl::Rendering(bool on) { g_rendering += on ? 1 : -1; }

// Runs the work at once when a window has already painted; otherwise NotePainted queues it to run
// after the first paint.
void wndimpl::AfterFirstPaint(std::function<void()> work) {
    if (g_painted)
        work();
    else
        AfterPaint().push_back(std::move(work));
}

// Sends one WM_PAINT and then looks at what the handler did. PaintNow, UseOwnImage and the client
// widget's paint event end up here, so the rules for handlers that do not paint, or that
// invalidate again, are kept in one place.
void wndimpl::PaintImage(CWnd* w) {
    WndImpl* impl = Impl(w);
    if (!impl || impl->inPaint || impl->invalid.isEmpty()) return;
    // The CPaintDC constructor raises paintCount. An unchanged count after the message shows that
    // the handler opened no paint DC.
    const unsigned paintsBefore = impl->paintCount;
    w->SendMessage(WM_PAINT);
    // Read again, because the handler may have destroyed the window and its WndImpl.
    if ((impl = Impl(w))) {
        if (impl->paintCount == paintsBefore) {
            // A handler that did not paint would be asked forever; Windows keeps asking, we stop here.
            impl->invalid = QRegion();
            impl->eraseNeeded = false;
        } else if (!impl->invalid.isEmpty()) {
            // Invalidated while it painted: paint again afterwards, as Windows would.
            QPointer<QWidget> client(impl->client);
            const QRect again = impl->invalid.boundingRect();
            QMetaObject::invokeMethod(
                client,
                [client, again] {
                    if (client) client->update(again);
                },
                Qt::QueuedConnection);
        }
    }
}

// Moves the focus with the messages in Windows order, the loser before the winner. A null window
// takes the focus away without giving it to another.
void wndimpl::SetFocusTo(CWnd* w) {
    CWnd* old = Live(g_focus) ? g_focus : nullptr;
    if (old == w) return;
    // Set before either message, so GetFocus inside the handlers already names the new window. It
    // also keeps focusInEvent, set off by setFocus below, from starting the change over again.
    g_focus = w;
    if (old) old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(w));
    // The WM_KILLFOCUS handler may have destroyed the new window or moved the focus elsewhere; in
    // both cases this change stops here.
    if (w && Live(w) && g_focus == w) {
        // When the window wraps a native control, that control needs the toolkit's focus, or its
        // text cursor and keys would not work.
        QWidget* qw = w->m_impl->native ? w->m_impl->native : static_cast<QWidget*>(w->m_impl->client);
        if (!qw->hasFocus()) qw->setFocus(Qt::OtherFocusReason);
        w->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
    }
}

// Ties a toolkit window that has no CWnd, such as a message box, to the owner's top-level window,
// so RaiseWithOwned keeps it in front. Entries of deleted widgets are cleared out on each call,
// which keeps the list short.
void wndimpl::AttachToOwner(QWidget* window, CWnd* owner) {
    if (!window) return;
    g_foreignOwned.erase(std::remove_if(g_foreignOwned.begin(), g_foreignOwned.end(),
                                        [](const auto& f) { return f.first.isNull(); }),
                         g_foreignOwned.end());
    CWnd* top = Live(owner) ? owner->GetTopLevelParent() : nullptr;
    if (!Live(top)) return;
    MakeTransientFor(window, top);
    g_foreignOwned.emplace_back(QPointer<QWidget>(window), top);
}

// Called while the window is being destroyed and its m_impl still exists, because the cursor
// widget is recognised through it. A variable that names a window must be cleared here, or it is
// left pointing at freed memory.
void wndimpl::ClearReferences(CWnd* w) {
    if (g_focus == w) g_focus = nullptr;
    if (g_active == w) g_active = nullptr;
    if (g_capture == w) g_capture = nullptr;
    if (g_drag.wnd == w) g_drag.wnd = nullptr;
    if (WndImpl* impl = Impl(w))
        if (g_cursorWidget == impl->client || g_cursorWidget == impl->native) g_cursorWidget = nullptr;
    // The entry stays with a null owner, so the toolkit window is no longer raised with this one.
    for (auto& f : g_foreignOwned)
        if (f.second == w) f.second = nullptr;
    ShowWaitingOwned(w);  // an owner gone before it showed: they come up on their own
}

// Shows the window at once, or puts it off when its owner's frame is not visible yet. ShowWindow
// on that frame, or the frame's end, brings it up through ShowWaitingOwned.
void wndimpl::ShowOwned(QWidget* window, CWnd* owner) {
    if (!window) return;
    CWnd* top = Live(owner) ? owner->GetTopLevelParent() : nullptr;
    if (Live(top) && !(top->m_impl->style & WS_VISIBLE)) {
        g_showWithOwner.emplace_back(QPointer<QWidget>(window), top);
        return;
    }
    window->show();
}

// ---- widgets ----

OuterWidget::OuterWidget(CWnd* w, QWidget* parent) : QWidget(parent), wnd(w) {
    // paintEvent fills the whole rectangle itself, so a background drawn by the toolkit would be
    // painted over.
    setAttribute(Qt::WA_NoSystemBackground, true);
    // The focus belongs to the client widget or the native control; this widget must not take it
    // on a click.
    setFocusPolicy(Qt::NoFocus);
}

void OuterWidget::paintEvent(QPaintEvent*) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (!impl) return;
    NoteFirstPaint(impl);
    // The whole window is painted into a picture first touched here, top-level frame first.
    if (isWindow())
        if (QBackingStore* store = backingStore())
            if (const auto* picture = dynamic_cast<const QImage*>(store->paintDevice()))
                platform::MapPixelsAtOnce(const_cast<uchar*>(picture->constBits()),
                                          static_cast<std::size_t>(picture->sizeInBytes()));
    QPainter p(this);
    QMargins m = wndimpl::NcMargins(impl->style, impl->exStyle, IsChildStyle(impl));
    QColor face = gdi::ToQColor(GetSysColor(COLOR_BTNFACE));
    p.fillRect(rect(), face);
    // No margins means a top-level window, whose frame the window system draws, or a child without
    // a border. The filled background is all there is to draw.
    if (m.isNull()) return;
    QRect r = rect();
    if (impl->style & WS_BORDER || impl->style & WS_DLGFRAME) {
        p.setPen(QColor(100, 100, 100));
        // One less on the right and bottom, because an outline drawn with a thin pen covers one
        // pixel more than the rectangle's width and height.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if ((impl->style & WS_CAPTION) == WS_CAPTION) {
        int frame = m.left();
        QRect cap(frame, frame, width() - 2 * frame, GetSystemMetrics(SM_CYCAPTION));
        p.fillRect(cap, gdi::ToQColor(GetSysColor(COLOR_ACTIVECAPTION)));
        QFont f = gdi::StockObj(DEFAULT_GUI_FONT)->Font();
        p.setFont(f);
        p.setPen(gdi::ToQColor(GetSysColor(COLOR_CAPTIONTEXT)));
        const QRect box = CloseBoxRect(impl);
        // The title ends 6 pixels before the width of the close box, so a long text is cut off
        // there and does not run under it.
        p.drawText(cap.adjusted(4, 0, box.isNull() ? -4 : -(box.width() + 6), 0),
                   Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(impl->text));
        if (!box.isNull()) {
            p.fillRect(box, face);
            p.setPen(QColor(100, 100, 100));
            p.drawRect(box.adjusted(0, 0, -1, -1));
            p.setPen(QPen(gdi::ToQColor(GetSysColor(COLOR_WINDOWTEXT)), 1.5));
            const QRect x = box.adjusted(4, 4, -5, -5);
            p.drawLine(x.topLeft(), x.bottomRight());
            p.drawLine(x.topRight(), x.bottomLeft());
        }
    }
}

// Keeps a frame's normal place (see WndImpl::normalPlace).
static void NoteNormalPlace(CWnd* w) {
    WndImpl* impl = w->m_impl;
    // Only a frame in its normal state is recorded. The active bit is masked out because it says
    // nothing about size.
    if (IsChildStyle(impl) || (impl->outer->windowState() & ~Qt::WindowActive) != Qt::WindowNoState) return;
    const QRect g = impl->outer->geometry();
    QRect area(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (QScreen* screen = impl->outer->screen()) area = screen->availableGeometry();
    // A frame covering nine tenths of the screen both ways is not kept: on 1920 x 1040 that means
    // from 1728 x 936 up. A maximised size that arrives while the state still reads normal
    // therefore does not replace the real normal place.
    if (g.width() >= area.width() * 9 / 10 && g.height() >= area.height() * 9 / 10) return;
    impl->normalPlace = g;
}

void OuterWidget::resizeEvent(QResizeEvent*) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (!impl) return;
    // The order matters: the place is noted, the client widget is laid out, and then its new size
    // is reported, since WM_SIZE carries the client size.
    NoteNormalPlace(wnd);
    wndimpl::LayoutClient(impl);
    wndimpl::ReportGeometry(wnd);
    if (Live(wnd) && wnd->m_impl->workAreaChecks > 0) {
        // Counted down before the fit, whose setGeometry can bring another resize event into this
        // method. The number of rounds is bounded that way.
        --wnd->m_impl->workAreaChecks;
        FitFrameToWorkArea(wnd);
    }
}

void OuterWidget::moveEvent(QMoveEvent*) {
    if (!wndimpl::Impl(wnd)) return;
    NoteNormalPlace(wnd);
    // A move leaves the layout as it is, so just the new position is reported.
    wndimpl::ReportGeometry(wnd);
    if (Live(wnd) && wnd->m_impl->workAreaChecks > 0) {
        --wnd->m_impl->workAreaChecks;
        FitFrameToWorkArea(wnd);
    }
}

void OuterWidget::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (Live(wnd) && !IsChildStyle(wnd->m_impl)) CheckFrameOnWorkArea(wnd);
}

void OuterWidget::mousePressEvent(QMouseEvent* e) {
    // The non-client area of a child window (its own caption and close box) answers as on Windows.
    WndImpl* impl = wndimpl::Impl(wnd);
    // A press reaching this widget lies outside the client widget. For a top-level window there is
    // nothing to answer, as its frame belongs to the window system.
    if (!impl || !IsChildStyle(impl) || e->button() != Qt::LeftButton) return;
    const QPoint g = e->globalPosition().toPoint();
    const LPARAM at = MAKELPARAM(g.x(), g.y());
    const LRESULT hit = wnd->SendMessage(WM_NCHITTEST, 0, at);
    // The message ends in DefWindowProc unless a handler takes it: a caption starts a drag, the
    // close box becomes WM_SYSCOMMAND and then WM_CLOSE.
    if (Live(wnd) && (hit == HTCAPTION || hit == HTCLOSE)) wnd->SendMessage(WM_NCLBUTTONDOWN, hit, at);
}

// The widget that got the press keeps receiving the moves until the release, so the drag goes on
// when the pointer leaves it. Without a drag the call does nothing.
void OuterWidget::mouseMoveEvent(QMouseEvent* e) { ContinueDrag(e->globalPosition().toPoint(), false); }

void OuterWidget::mouseReleaseEvent(QMouseEvent* e) { ContinueDrag(e->globalPosition().toPoint(), true); }

void OuterWidget::keyPressEvent(QKeyEvent* e) {
    if (wndimpl::Impl(wnd)) wndimpl::HandleKey(wnd, e, true);
}

void OuterWidget::keyReleaseEvent(QKeyEvent* e) {
    if (wndimpl::Impl(wnd)) wndimpl::HandleKey(wnd, e, false);
}

void OuterWidget::closeEvent(QCloseEvent* e) {
    // The window decides: WM_CLOSE runs its OnClose, which destroys it (and hides the widget) or not.
    e->ignore();
    if (Live(wnd)) wnd->SendMessage(WM_CLOSE);
}

void OuterWidget::changeEvent(QEvent* e) {
    // A new state (maximised, restored): a normal frame is brought onto the work area, the panes fitted.
    if (e->type() == QEvent::WindowStateChange && Live(wnd) && !IsChildStyle(wnd->m_impl))
        CheckFrameOnWorkArea(wnd);
    // The window system activated this window by itself, by a click on the title bar for example.
    // The comparison with the active window keeps a change that began in SetActiveWindow from
    // running twice.
    if (e->type() == QEvent::ActivationChange && Live(wnd) && isActiveWindow() &&
        !IsChildStyle(wnd->m_impl) && CWnd::GetActiveWindow() != wnd)
        wnd->SetActiveWindow();
    QWidget::changeEvent(e);
}

void ClientWidget::resizeEvent(QResizeEvent*) {
    // The panes in this client area are fitted to its new size once the layout in progress is done.
    if (!Live(wnd)) return;
    bool panes = false;
    for (CWnd* c : wnd->m_impl->children) panes = panes || (Live(c) && c->m_impl->placer);
    // Most resizes concern windows without placers; they should not each start a timer.
    if (!panes) return;
    // Tied to this widget, so the call is dropped if the widget is deleted first.
    QTimer::singleShot(0, this, [this] {
        if (Live(wnd)) RunPanePlacers(wnd);
    });
}

ClientWidget::ClientWidget(CWnd* w, QWidget* parent) : QWidget(parent), wnd(w) {
    // Promises the toolkit that each paint covers the area it was asked for, so the background is
    // not cleared first. paintEvent keeps the promise by copying an image or by whitening the
    // parts that lost their pixels.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Without tracking the toolkit reports moves only while a button is held, and hovering would
    // send no WM_MOUSEMOVE.
    setMouseTracking(true);
    // The toolkit gives this widget no focus by click or Tab; SetFocusTo asks for it.
    setFocusPolicy(Qt::NoFocus);
}

// Two ways to paint. A window with its own image brings that image up to date and copies it. The
// others show what is held from an earlier paint and let WM_PAINT draw the rest straight into the
// toolkit's buffer.
void ClientWidget::paintEvent(QPaintEvent* e) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (!impl) return;
    if (impl->ownImage) {
        wndimpl::PaintImage(wnd);
        impl = wndimpl::Impl(wnd);
        if (!impl) return;
        NoteFirstPaint(impl);
        QPainter p(this);
        p.drawImage(0, 0, wndimpl::EnsureSurface(impl));
        NotePainted();
        return;
    }
    if (impl->inPaint) return;  // a nested event loop while it paints: the paint under way draws it
    const QRegion asked = e->region() & rect();
    // A picture painted earlier outside the toolkit's paint is shown as it is, once.
    QRegion shown;
    if (!impl->held.isEmpty()) {
        // Held pixels that were invalidated since are stale and are painted afresh. If 100 x 100
        // is asked for and the left half is held, that half is copied; the right half is whitened,
        // erased and painted.
        shown = asked & (impl->held - impl->invalid);
        if (!shown.isEmpty()) {
            QPainter p(this);
            p.setClipRegion(shown);
            p.drawImage(0, 0, impl->surface->image);
        }
        // Shown once: what the toolkit did not ask for now lies under opaque children or is asked later,
        // when it has lost its pixels and is painted afresh; kept, it would hold a whole-window image for
        // good.
        if (!g_rendering) {
            impl->held = QRegion();
            impl->surface->image = QImage();
        }
    }
    // The rest straight into the toolkit's buffer. What the toolkit asks for beyond the invalid region
    // lost its pixels (shown again, uncovered, rendered to a picture): it starts white and is erased, as a
    // new window's area is.
    const QRegion paint = asked - shown;
    if (!paint.isEmpty()) {
        const QRegion exposed = paint - impl->invalid;
        // Invalid parts the toolkit did not ask for now. They are set aside because CPaintDC takes
        // the whole invalid region, and are put back with a fresh update request below.
        const QRegion later = impl->invalid - paint;
        if (!exposed.isEmpty()) {
            QPainter p(this);
            for (const QRect& r : exposed) p.fillRect(r, Qt::white);
            impl->eraseNeeded = true;
        }
        // Exactly this area becomes the clip of the CPaintDC that the handler opens.
        impl->invalid = paint;
        GdiObj* surface = impl->surface;
        gdi::AddRef(surface);  // the window may be destroyed while it paints
        // While device is set, drawing on the surface goes to this widget. CPaintDC also reads it
        // to tell a paint from the toolkit from one asked for by UpdateWindow. It must be reset
        // before returning, since the widget can be drawn on just during its paint event.
        surface->device = this;
        wndimpl::PaintImage(wnd);
        surface->device = nullptr;
        gdi::Release(surface);
        impl = wndimpl::Impl(wnd);
        if (!impl) return;
        if (!later.isEmpty()) {
            impl->invalid += later;
            update(later);
        }
    }
    NoteFirstPaint(impl);
    NotePainted();
}

void ClientWidget::mousePressEvent(QMouseEvent* e) {
    wndimpl::SetCurrentCursorWidget(this);
    wndimpl::HandleMouse(wnd, e, 0);
}
// The toolkit sends this in place of the second press, so a double click arrives as down, up,
// double click, up, the order Windows uses.
void ClientWidget::mouseDoubleClickEvent(QMouseEvent* e) { wndimpl::HandleMouse(wnd, e, 1); }
void ClientWidget::mouseMoveEvent(QMouseEvent* e) {
    wndimpl::SetCurrentCursorWidget(this);
    wndimpl::HandleMouse(wnd, e, 2);
}
void ClientWidget::mouseReleaseEvent(QMouseEvent* e) { wndimpl::HandleMouse(wnd, e, 3); }

void ClientWidget::wheelEvent(QWheelEvent* e) {
    if (!Live(wnd)) return;
    wndimpl::NoteInputState(e->buttons(), e->modifiers());
    QPoint global = e->globalPosition().toPoint();
    int delta = e->angleDelta().y();
    // The turn goes in the high word: one notch away from the user is 120, one towards the user is
    // -120. The position stays in screen coordinates, unlike that of the other client mouse
    // messages.
    WPARAM w = MAKEWPARAM(static_cast<int>(wndimpl::MouseKeyFlags(e->buttons(), e->modifiers())), delta);
    wndimpl::DispatchInput(wnd, WM_MOUSEWHEEL, w, MAKELPARAM(global.x(), global.y()));
}

void ClientWidget::keyPressEvent(QKeyEvent* e) {
    if (Live(wnd)) wndimpl::HandleKey(wnd, e, true);
}
void ClientWidget::keyReleaseEvent(QKeyEvent* e) {
    if (Live(wnd)) wndimpl::HandleKey(wnd, e, false);
}

void ClientWidget::focusInEvent(QFocusEvent*) {
    // The focus came from the toolkit, for instance when the window was activated again. When
    // SetFocusTo caused it, GetFocus already names this window and nothing is sent.
    if (Live(wnd) && CWnd::GetFocus() != wnd) wndimpl::SetFocusTo(wnd);
}

void ClientWidget::leaveEvent(QEvent*) {
    if (Live(wnd)) wndimpl::DispatchInput(wnd, WM_MOUSELEAVE, 0, 0);
}

// ---- CWnd ----

CWnd::CWnd() = default;

// Does the work of DestroyWindow for a window that was deleted while it still existed. After
// DestroyWindow both m_impl and m_hWnd are null and nothing is left to do.
CWnd::~CWnd() {
    if (m_impl) {
        // The derived parts are gone: take the toolkit side down without messages to this window.
        auto kids = m_impl->children;
        for (CWnd* k : kids)
            if (Live(k)) k->DestroyWindow();
        if (CWnd* p = m_impl->parent; p && p->m_impl) {
            auto& v = p->m_impl->children;
            v.erase(std::remove(v.begin(), v.end(), this), v.end());
            auto& b = p->m_impl->bars;
            b.erase(std::remove(b.begin(), b.end(), this), b.end());
        }
        wndimpl::ClearReferences(this);
        // The widgets live on until the event loop deletes them. With a null wnd, events that
        // still reach them find no window.
        m_impl->outer->wnd = nullptr;
        m_impl->client->wnd = nullptr;
        m_impl->outer->hide();
        // Deletion is put off because this can run inside an event handler of that very widget.
        m_impl->outer->deleteLater();
        gdi::Release(m_impl->font);
        m_impl->surface->realise = nullptr;  // a DC may keep the surface past the window
        m_impl->surface->extent = nullptr;
        gdi::Release(m_impl->surface);
        delete m_impl;
        m_impl = nullptr;
    }
    if (m_hWnd) platform::UnregisterWindow(this);
    m_hWnd = nullptr;
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return platform::SendWindowMessage(this, msg, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return platform::PostWindowMessage(this, msg, wParam, lParam) ? TRUE : FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
    return platform::SetWindowTimer(this, id, elapseMs);
}

BOOL CWnd::KillTimer(UINT_PTR id) { return platform::KillWindowTimer(this, id) ? TRUE : FALSE; }

namespace {
// Keeps a message on the stack for as long as its handler runs. A nested message pushes its own
// entry and takes it off again, so Default in the outer handler finds the outer message.
struct CurrentMessage {
    explicit CurrentMessage(CWnd* w, UINT msg, WPARAM wp, LPARAM lp) {
        MSG m;
        m.hwnd = w;
        m.message = msg;
        m.wParam = wp;
        m.lParam = lp;
        CurrentStack().push_back(m);
    }
    ~CurrentMessage() { CurrentStack().pop_back(); }
};
CPoint PointOf(LPARAM l) { return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)); }
}  // namespace

LRESULT CWnd::Default() {
    // Repeats the innermost message with its original parameters, so values a handler changed in
    // its own arguments have no effect on the default processing.
    if (CurrentStack().empty()) return 0;
    MSG m = CurrentStack().back();
    // The innermost message belongs to another window when a handler calls into this one directly.
    // There is no message of this window to process then.
    if (m.hwnd != this) return 0;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Must come before the switch, since the On... handlers reach their default processing through
    // it.
    CurrentMessage cur(this, msg, wParam, lParam);
    // The whole wParam as handlers of mouse, key and size messages expect it: button flags, key
    // code or size type.
    const UINT flags = static_cast<UINT>(wParam);
    switch (msg) {
        case WM_CREATE:
            return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        case WM_TIMER:
            OnTimer(static_cast<UINT_PTR>(wParam));
            return 0;
        case WM_COMMAND:
            // A command may end the window (and delete it) and still answer "not handled".
            if (OnCommand(wParam, lParam) || !platform::IsLiveWindow(this)) return 0;
            break;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
        case WM_SIZE:
            OnSize(flags, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SIZING:
            OnSizing(flags, reinterpret_cast<LPRECT>(lParam));
            return TRUE;
        case WM_MOVE:
            OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_SHOWWINDOW:
            OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
            return 0;
        case WM_ACTIVATE:
            OnActivate(LOWORD(wParam), reinterpret_cast<CWnd*>(lParam), HIWORD(wParam));
            return 0;
        case WM_SETCURSOR:
            return OnSetCursor(reinterpret_cast<CWnd*>(wParam), LOWORD(lParam), HIWORD(lParam));
        case WM_NCHITTEST:
            return OnNcHitTest(PointOf(lParam));
        case WM_LBUTTONDOWN:
            OnLButtonDown(flags, PointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(flags, PointOf(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(flags, PointOf(lParam));
            return 0;
        case WM_RBUTTONDOWN:
            OnRButtonDown(flags, PointOf(lParam));
            return 0;
        case WM_RBUTTONUP:
            OnRButtonUp(flags, PointOf(lParam));
            return 0;
        case WM_RBUTTONDBLCLK:
            OnRButtonDblClk(flags, PointOf(lParam));
            return 0;
        case WM_MBUTTONDOWN:
            OnMButtonDown(flags, PointOf(lParam));
            return 0;
        case WM_MBUTTONUP:
            OnMButtonUp(flags, PointOf(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(flags, PointOf(lParam));
            return 0;
        case WM_MOUSEWHEEL:
            // The turn is read as signed: one notch down arrives as 0xFF88 and has to become -120,
            // not 65416.
            return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointOf(lParam));
        case WM_KEYDOWN:
            // The low word is the repeat count and the high word holds the flags HandleKey set in
            // bits 29 to 31, seen here as bits 13 to 15.
            OnKeyDown(flags, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_KEYUP:
            OnKeyUp(flags, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_CHAR:
            OnChar(flags, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SYSKEYDOWN:
            OnSysKeyDown(flags, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SYSKEYUP:
            OnSysKeyUp(flags, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SYSCHAR:
            OnSysChar(flags, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SETFOCUS:
            OnSetFocus(reinterpret_cast<CWnd*>(wParam));
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus(reinterpret_cast<CWnd*>(wParam));
            return 0;
        case WM_HSCROLL:
            OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(lParam));
            return 0;
        case WM_VSCROLL:
            OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(lParam));
            return 0;
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
            LRESULT r = 0;
            // The control is asked first whether it draws itself; this window's own handler is
            // called when it declines or is gone.
            if (dis && Live(dis->hwndItem) && dis->hwndItem->OnChildNotify(msg, wParam, lParam, &r)) return r;
            OnDrawItem(static_cast<int>(wParam), dis);
            return TRUE;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            auto* ctl = reinterpret_cast<CWnd*>(lParam);
            LRESULT r = 0;
            // A control may choose its own colours before its parent does. When the control is
            // this window itself, as when ApplyCtlColor finds no parent, the question is not
            // reflected again.
            if (ctl != this && Live(ctl) && ctl->OnChildNotify(msg, wParam, lParam, &r)) return r;
            // The colour messages follow one another, so the difference is the control type the
            // handler expects: WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC gives 6.
            return reinterpret_cast<LRESULT>(
                OnCtlColor(reinterpret_cast<CDC*>(wParam), ctl, msg - WM_CTLCOLORMSGBOX));
        }
        case WM_INITMENUPOPUP:
            OnInitMenuPopup(reinterpret_cast<CMenu*>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureChanged(reinterpret_cast<CWnd*>(lParam));
            return 0;
        default:
            break;
    }
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Null for a message-only window, so each case that needs widgets or text tests it.
    WndImpl* impl = m_impl;
    switch (msg) {
        case WM_SETTEXT: {
            if (!impl) return FALSE;
            impl->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            // The window system shows the title of a top-level window. A child's caption is drawn
            // by the outer widget, which the call below repaints.
            if (!IsChildStyle(impl)) impl->outer->setWindowTitle(QString::fromStdString(impl->text));
            UpdateNonClient(impl);
            return TRUE;
        }
        case WM_GETTEXT: {
            if (!impl || !lParam || wParam == 0) return 0;
            // wParam is the size of the buffer with its closing zero. With \"Hello\" and a size of
            // 4, three characters and the zero are written and 3 is returned.
            size_t n = std::min<size_t>(impl->text.size(), wParam - 1);
            std::memcpy(reinterpret_cast<char*>(lParam), impl->text.data(), n);
            reinterpret_cast<char*>(lParam)[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return impl ? static_cast<LRESULT>(impl->text.size()) : 0;
        case WM_SETFONT: {
            if (!impl) return 0;
            auto* f = reinterpret_cast<GdiObj*>(wParam);
            // The new font is held before the old one is released, so setting the same font again
            // cannot free it in between.
            gdi::AddRef(f);
            gdi::Release(impl->font);
            impl->font = f;
            if (impl->native) impl->native->setFont(f ? f->Font() : gdi::DefaultFont()->Font());
            if (LOWORD(lParam)) Invalidate();
            return 0;
        }
        case WM_GETFONT:
            return impl ? reinterpret_cast<LRESULT>(impl->font) : 0;
        case WM_PAINT: {
            // Opening and closing the DC is the whole effect: the background is erased if needed
            // and the invalid region is cleared, so PaintImage sees that the window painted.
            CPaintDC dc(this);
            return 0;
        }
        case WM_ERASEBKGND: {
            auto* dc = reinterpret_cast<CDC*>(wParam);
            if (!dc || !impl) return 0;
            CRect rc;
            GetClientRect(&rc);
            dc->FillRect(&rc, GetSysColorBrush(COLOR_WINDOW));
            return TRUE;
        }
        case WM_MOUSEACTIVATE: {
            if (IsChildStyle(impl) && Live(GetParent())) {
                // The question climbs to the outermost parent first, and the first answer other
                // than 0 on the way back decides.
                const LRESULT r = GetParent()->SendMessage(WM_MOUSEACTIVATE, wParam, lParam);
                if (r) return r;
            }
            return MA_ACTIVATE;
        }
        case WM_SETCURSOR: {
            if (IsChildStyle(impl) && Live(GetParent()) &&
                GetParent()->SendMessage(WM_SETCURSOR, wParam, lParam))
                return TRUE;
            // As on Windows, the cursor left is that of the window under the mouse (wParam): a native
            // control keeps its own kind (the edit's text cursor) unless a parent chose one above.
            const auto* under = reinterpret_cast<const CWnd*>(wParam);
            const bool native = Live(under) && under->m_impl->native;
            if (LOWORD(lParam) == HTCLIENT && !native) {
                ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
                return TRUE;
            }
            return FALSE;
        }
        case WM_NCHITTEST: {
            if (!impl) return HTNOWHERE;
            QPoint local = impl->outer->mapFromGlobal(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            // The client area is tested before the frame parts. The caption of a top-level window
            // lies outside both widgets and is not found here.
            if (impl->client->geometry().contains(local)) return HTCLIENT;
            if (CloseBoxRect(impl).contains(local)) return HTCLOSE;
            QMargins m = wndimpl::NcMargins(impl->style, impl->exStyle, IsChildStyle(impl));
            if ((impl->style & WS_CAPTION) == WS_CAPTION && local.y() < m.top()) return HTCAPTION;
            return HTBORDER;
        }
        case WM_NCLBUTTONDOWN:
            if (wParam == static_cast<WPARAM>(HTCAPTION))
                StartDrag(this, QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            else if (wParam == static_cast<WPARAM>(HTCLOSE))
                SendMessage(WM_SYSCOMMAND, SC_CLOSE, lParam);
            return 0;
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of the command for itself, so they are masked off
            // before comparing.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(WM_CLOSE);
            return 0;
        case WM_MOUSEWHEEL:
            // A turn that a child does not use climbs from parent to parent, so a scrolling panel
            // gets it from the controls on it. It ends at the top-level window.
            if (IsChildStyle(impl) && Live(GetParent())) return GetParent()->SendMessage(msg, wParam, lParam);
            return 0;
        case WM_CLOSE:
            DestroyWindow();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && impl) {
                CWnd* f = GetFocus();
                // If the focus is already somewhere inside the window it stays there. Otherwise
                // activating a dialog would take it away from the field being edited.
                if (!f || (f != this && !IsChild(f))) SetFocus();
            }
            return 0;
        // Edits and lists get the window colour, the other controls below the button face. The
        // text and background colours go into the DC, the brush is the answer; ApplyCtlColor reads
        // all three.
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: {
            auto* dc = reinterpret_cast<CDC*>(wParam);
            if (dc) {
                dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
                dc->SetBkColor(GetSysColor(COLOR_WINDOW));
            }
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            auto* dc = reinterpret_cast<CDC*>(wParam);
            if (dc) {
                dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
                dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
            }
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        default:
            return 0;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Default handlers: the default processing of their message.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnTimer(UINT_PTR) {}
// Not handled, so WindowProc goes on to DefWindowProc.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnDestroy() {}
void CWnd::PostNcDestroy() {}
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {}
void CWnd::OnCaptureChanged(CWnd*) { Default(); }

// ---- lifetime ----

CRect platform::DefaultWindowPlace() { return CRect(100, 100, 900, 700); }

// Makes a window that is registered and can receive messages but has no widgets and no m_impl.
// Calls that need a widget do nothing on it, and DestroyWindow has a branch of its own for it.
BOOL CWnd::CreateMessageOnly() {
    if (m_hWnd) return FALSE;
    m_hWnd = this;
    platform::RegisterWindow(this);
    return TRUE;
}

// A hook for derived classes. It runs once the widgets exist and the window is registered, before
// the geometry is set and before WM_CREATE.
void CWnd::PreCreateWindowImpl() {}

BOOL CWnd::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* context) {
    return CreateWindowInternal(0, windowName, style, rect, parent, id, nullptr, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, void* param) {
    return CreateWindowInternal(exStyle, windowName, style, rect, parent, id, nullptr, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR, LPCTSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, CMenu* menu, void* param) {
    CRect r(x, y, x + cx, y + cy);
    UINT id = 0;
    // As in the Windows call, the menu argument of a child window carries its control id; it must
    // not be treated as a pointer.
    if (style & WS_CHILD) id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(menu));
    return CreateWindowInternal(exStyle, windowName, style, r, parent, id,
                                (style & WS_CHILD) ? nullptr : menu, param);
}

// Builds the widgets and state, registers the window, sets its place, sends WM_CREATE and shows it
// last. FALSE means that the window does not exist when the call returns, or that it existed
// before it.
BOOL CWnd::CreateWindowInternal(DWORD exStyle, LPCTSTR windowName, DWORD style, const RECT& rect,
                                CWnd* parent, UINT id, CMenu* menu, void* param) {
    if (m_hWnd) return FALSE;
    // The toolkit has to be running before the first widget is made.
    platform::EnsureToolkit();
    static bool lookupInstalled = false;
    if (!lookupInstalled) {
        platform::SetParentLookup(&ParentLookup);
        lookupInstalled = true;
    }
    const bool child = style & WS_CHILD;
    if (child && (!Live(parent))) return FALSE;
    const bool bar = child && IsDockedBar();
    auto* impl = new WndImpl;
    impl->wnd = this;
    // The visible bit is left out until ShowWindow at the end. With it set from the start,
    // ShowWindow would see no change and would send no WM_SHOWWINDOW.
    impl->style = style & ~WS_VISIBLE;
    impl->exStyle = exStyle;
    impl->id = id;
    impl->text = windowName ? windowName : "";
    impl->parent = Live(parent) ? parent : nullptr;
    impl->topmost = exStyle & WS_EX_TOPMOST;
    impl->menu = menu;
    QWidget* container = nullptr;
    if (child) container = wndimpl::ContainerFor(parent, bar);
    impl->isBar = bar;
    impl->outer = new OuterWidget(this, container);
    // A child made without WS_VISIBLE stays hidden when its parent shows later (as on Windows); the
    // toolkit would otherwise show every child that was never hidden on purpose.
    if (child && !(style & WS_VISIBLE)) impl->outer->hide();
    if (!child) {
        // An owned window stays a separate toolkit window (disabling the owner must not disable it);
        // the owner relation is given to the window system when it shows.
        impl->outer->setWindowTitle(QString::fromStdString(impl->text));
        Qt::WindowFlags flags = FlagsForStyle(style, exStyle, Live(parent));
        if (impl->topmost) flags |= Qt::WindowStaysOnTopHint;
        impl->outer->setWindowFlags(flags);
    }
    impl->client = new ClientWidget(this, impl->outer);
    impl->surface = gdi::NewObj(GdiKind::Bitmap);
    // Both functions hold the bare WndImpl pointer, and a DC can keep the surface longer than the
    // window lives. They must therefore be emptied before the WndImpl is deleted.
    impl->surface->realise = [impl] { wndimpl::UseOwnImage(impl); };
    impl->surface->extent = [impl] { return impl->surfaceSize.isValid() ? impl->surfaceSize : QSize(1, 1); };
    // From here on Live is true for this window, which the layout, PreCreateWindowImpl and the
    // WM_CREATE handler rely on.
    m_impl = impl;
    m_hWnd = this;
    platform::RegisterWindow(this);
    if (!child) g_zorder.push_back(this);
    if (impl->parent) impl->parent->m_impl->children.push_back(this);
    if (bar) impl->parent->m_impl->bars.push_back(this);
    PreCreateWindowImpl();
    const CRect place = platform::DefaultWindowPlace();
    QRect g(place.left, place.top, place.right - place.left, place.bottom - place.top);
    // A top-level window with no given place, or with an empty rectangle, gets the default one. A
    // child takes an empty rectangle literally, as dialogs create controls first and size them
    // later.
    const bool useDefault =
        !child && (rect.left == CW_USEDEFAULT || (rect.right == rect.left && rect.bottom == rect.top));
    if (!useDefault) {
        // The subtraction is done in 64 bits, because the two edges may lie further apart than a
        // 32-bit int can hold.
        auto span = [](LONG a, LONG b) { return ClampSpan(static_cast<long long>(b) - a); };
        g = QRect(ClampCoord(rect.left), ClampCoord(rect.top), span(rect.left, rect.right),
                  span(rect.top, rect.bottom));
    }
    impl->outer->setGeometry(g);
    wndimpl::LayoutClient(impl);
    if (style & WS_DISABLED) impl->outer->setEnabled(false);
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = g.x();
    cs.y = g.y();
    cs.cx = g.width();
    cs.cy = g.height();
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.dwExStyle = exStyle;
    // A handler that returns -1 refuses the window. It is then destroyed in the normal way, so
    // WM_DESTROY and PostNcDestroy still run.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (!Live(this)) return FALSE;
    // A docked bar takes room from its parent's client area, so the parent is laid out again. This
    // comes after WM_CREATE, when the bar has set itself up.
    if (bar && impl->parent->m_impl->relayout) impl->parent->m_impl->relayout();
    wndimpl::ReportGeometry(this);
    if (!Live(this)) return FALSE;
    Invalidate(TRUE);
    // A child is shown without being activated; a top-level window becomes active.
    if (style & WS_VISIBLE) ShowWindow(child ? SW_SHOWNA : SW_SHOW);
    return Live(this) ? TRUE : FALSE;
}

// Takes the window down in a fixed order: messages first, while the window is still whole, then
// children, references and registration, then the widgets, and PostNcDestroy at the very end.
BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    if (!m_impl) {
        // A message-only window. It stays registered while WM_DESTROY runs (so that message arrives);
        // a DestroyWindow from inside that handler finds it already going and does nothing.
        static std::set<const CWnd*> going;
        if (!going.insert(this).second) return FALSE;
        SendMessage(WM_DESTROY);
        going.erase(this);
        platform::UnregisterWindow(this);
        m_hWnd = nullptr;
        PostNcDestroy();
        return TRUE;
    }
    // A second call from a handler running during the destruction ends here.
    if (m_impl->destroying) return FALSE;
    m_impl->destroying = true;
    // Done while the window is still registered, so it receives its WM_CAPTURECHANGED.
    if (g_capture == this) ReleaseCapture();
    if (m_impl->outer->isVisible()) m_impl->outer->hide();
    // The window hears of its end before its children go, so OnDestroy can still read its
    // controls.
    SendMessage(WM_DESTROY);
    // A copy, because each child takes itself out of the list as it is destroyed.
    auto kids = m_impl->children;
    for (CWnd* k : kids)
        if (Live(k)) k->DestroyWindow();
    wndimpl::ClearReferences(this);
    g_zorder.erase(std::remove(g_zorder.begin(), g_zorder.end(), this), g_zorder.end());
    if (CWnd* p = m_impl->parent; p && p->m_impl) {
        auto& v = p->m_impl->children;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        auto& b = p->m_impl->bars;
        b.erase(std::remove(b.begin(), b.end(), this), b.end());
        // The window is out of the lists by now, so the layout gives its room to the others.
        if (p->m_impl->relayout) p->m_impl->relayout();
    }
    platform::UnregisterWindow(this);
    m_hWnd = nullptr;
    // m_impl is cleared before the rest is torn down, so anything that asks about the window from
    // here on finds it gone.
    WndImpl* impl = m_impl;
    m_impl = nullptr;
    impl->outer->wnd = nullptr;
    impl->client->wnd = nullptr;
    impl->outer->deleteLater();
    gdi::Release(impl->font);
    impl->surface->realise = nullptr;  // a DC may keep the surface past the window
    impl->surface->extent = nullptr;
    gdi::Release(impl->surface);
    delete impl;
    // The framework's main window going away ends the program.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        platform::PostQuitMessage(0);
    }
    // Must stay the last use of the object apart from the return, since an override may delete it,
    // the usual way for windows that own themselves.
    PostNcDestroy();
    return TRUE;
}

// ---- identity ----

int CWnd::GetDlgCtrlID() const { return m_impl ? static_cast<int>(m_impl->id) : 0; }

int CWnd::SetDlgCtrlID(int id) {
    if (!m_impl) return 0;
    int old = static_cast<int>(m_impl->id);
    m_impl->id = static_cast<UINT>(id);
    return old;
}

// Searches the direct children and returns the first match in list order when ids are repeated.
// Pop-ups created over this window are in the same list but are passed over.
CWnd* CWnd::GetDlgItem(int id) const {
    if (!m_impl) return nullptr;
    for (CWnd* k : m_impl->children)
        if (Live(k) && static_cast<int>(k->m_impl->id) == id && IsChildStyle(k->m_impl)) return k;
    return nullptr;
}

// For a top-level window this is the window it was created over, not a container. Loops that mean
// containment have to test WS_CHILD themselves.
CWnd* CWnd::GetParent() const {
    if (!m_impl) return nullptr;
    return Live(m_impl->parent) ? m_impl->parent : nullptr;
}

CWnd* CWnd::GetOwner() const {
    if (!m_impl) return nullptr;
    if (Live(m_impl->owner)) return m_impl->owner;
    return GetParent();
}

// Only noted here. The stacking code reads it on its next use, and the window system is told on
// the next ShowWindow.
void CWnd::SetOwner(CWnd* owner) {
    if (m_impl) m_impl->owner = owner;
}

// Climbs while the window is a child. The result is null for a window without widgets, and the
// window itself when it is top-level already.
CWnd* CWnd::GetTopLevelParent() const {
    const CWnd* w = this;
    while (w && w->m_impl && IsChildStyle(w->m_impl) && w->GetParent()) w = w->GetParent();
    return const_cast<CWnd*>(w && w->m_impl ? w : nullptr);
}

// Follows child windows alone, so a dialog is not a child of its owner, and a window is not its
// own child.
BOOL CWnd::IsChild(const CWnd* wnd) const {
    if (!Live(wnd)) return FALSE;
    for (const CWnd* w = wnd; w && w->m_impl && IsChildStyle(w->m_impl); w = w->GetParent())
        if (w->GetParent() == this) return TRUE;
    return FALSE;
}

CWnd* CWnd::SetParent(CWnd* parent) {
    WndImpl* impl = m_impl;
    if (!impl || parent == this) return nullptr;
    if (parent && !Live(parent)) return nullptr;
    CWnd* old = GetParent();
    if (old && old->m_impl) {
        auto& v = old->m_impl->children;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    const bool visible = impl->style & WS_VISIBLE;
    // Kept and set again below, as the toolkit may lose the place when a widget changes its
    // parent.
    QRect g = impl->outer->geometry();
    impl->parent = parent;
    if (parent) {
        parent->m_impl->children.push_back(this);
        // The style must agree with the new arrangement, because margins, coordinates and
        // ownership are all derived from WS_CHILD.
        impl->style = (impl->style & ~WS_POPUP) | WS_CHILD;
        impl->outer->setParent(parent->m_impl->client, Qt::Widget);
    } else {
        impl->style &= ~WS_CHILD;
        impl->outer->setParent(nullptr, Qt::Window);
        impl->outer->setWindowTitle(QString::fromStdString(impl->text));
    }
    impl->outer->setGeometry(g);
    wndimpl::LayoutClient(impl);
    // The toolkit hides a widget when its parent changes, so a visible window has to be shown
    // again.
    if (visible) impl->outer->show();
    wndimpl::ReportGeometry(this);
    Invalidate();
    return old;
}

DWORD CWnd::GetStyle() const {
    if (!m_impl) return 0;
    return m_impl->style;
}

DWORD CWnd::GetExStyle() const { return m_impl ? m_impl->exStyle : 0; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    if (!m_impl) return FALSE;
    DWORD old = m_impl->style;
    DWORD next = (old & ~remove) | add;
    // The visible and disabled bits are changed through their own calls, which also move the
    // focus, release the capture and send messages.
    if ((next & WS_VISIBLE) != (old & WS_VISIBLE)) ShowWindow((next & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    if ((next & WS_DISABLED) != (old & WS_DISABLED)) EnableWindow(!(next & WS_DISABLED));
    if (!m_impl) return FALSE;
    // Those two bits are taken as they stand after the calls above, whose handlers may have
    // changed them once more; the other bits come from the new style.
    m_impl->style = (m_impl->style & (WS_VISIBLE | WS_DISABLED)) | (next & ~(WS_VISIBLE | WS_DISABLED));
    wndimpl::LayoutClient(m_impl);
    UpdateNonClient(m_impl);
    Invalidate();
    return old != next;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    if (!m_impl) return FALSE;
    DWORD old = m_impl->exStyle;
    m_impl->exStyle = (old & ~remove) | add;
    wndimpl::LayoutClient(m_impl);
    UpdateNonClient(m_impl);
    return old != m_impl->exStyle;
}

// ---- visibility and geometry ----

BOOL CWnd::ShowWindow(int cmd) {
    WndImpl* impl = m_impl;
    if (!impl) return FALSE;
    const bool was = impl->style & WS_VISIBLE;
    const bool show = cmd != SW_HIDE;
    // WM_SHOWWINDOW goes out on a real change and before the widget changes. A handler that
    // destroys the window ends the call with the old state as the answer.
    if (show != was) {
        SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(impl = m_impl)) return was;
    }
    if (!show) {
        impl->style &= ~WS_VISIBLE;
        CWnd* f = GetFocus();
        // A hidden window must not keep the focus: a child hands it to its parent, a top-level
        // window gives it up. The check covers windows inside this one as well.
        if (f && (f == this || IsChild(f))) wndimpl::SetFocusTo(IsChildStyle(impl) ? GetParent() : nullptr);
        if (g_capture && (g_capture == this || IsChild(g_capture))) ReleaseCapture();
        impl->outer->hide();
        ReleaseSurfaces(this);
        return was;
    }
    impl->style |= WS_VISIBLE;
    if (IsChildStyle(impl)) {
        impl->outer->show();
        if (!was) RunPanePlacer(this);
    } else {
        // The owner is given before the widget is shown, so the window system can place the window
        // above it from the start.
        ApplyTransientOwner(this);
        switch (cmd) {
            case SW_MAXIMIZE:
                NoteNormalPlace(this);  // a place given before the frame was shown sent no event
                impl->outer->showMaximized();
                break;
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
            case SW_SHOWMINNOACTIVE:
                impl->outer->showMinimized();
                break;
            case SW_SHOWNORMAL:
            case SW_RESTORE:
                impl->outer->showNormal();
                break;
            default:
                impl->outer->show();
                break;
        }
        // Raising and showing the waiting windows belongs to the change from hidden to shown; a
        // repeated call does not restack anything at this point.
        if (!was) {
            RaiseWithOwned(this);
            ShowWaitingOwned(this);
        }
        wndimpl::LayoutClient(impl);
        wndimpl::ReportGeometry(this);
        if (!m_impl) return was;
        // The commands that minimise or that show without activating leave the active window
        // alone.
        if (cmd == SW_SHOW || cmd == SW_SHOWNORMAL || cmd == SW_MAXIMIZE || cmd == SW_RESTORE)
            SetActiveWindow();
    }
    return was;
}

// Needs the visible bit on this window and on each parent up to its top-level window. The walk
// stops there, so a hidden owner does not make its dialog invisible.
BOOL CWnd::IsWindowVisible() const {
    for (const CWnd* w = this; w; w = w->GetParent()) {
        if (!w->m_impl || !(w->m_impl->style & WS_VISIBLE)) return FALSE;
        if (!IsChildStyle(w->m_impl)) break;
    }
    return TRUE;
}

BOOL CWnd::EnableWindow(BOOL enable) {
    WndImpl* impl = m_impl;
    if (!impl) return FALSE;
    const bool wasDisabled = impl->style & WS_DISABLED;
    // Returns early when nothing changes. The answer is whether the window was disabled before, as
    // on Windows.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
        impl->style &= ~WS_DISABLED;
    else
        impl->style |= WS_DISABLED;
    // The toolkit disables the child widgets too, while their style bits stay as they are;
    // IsWindowEnabled on a child reads just its own bit.
    impl->outer->setEnabled(enable != FALSE);
    if (!enable) {
        CWnd* f = GetFocus();
        // Focus and capture leave before WM_ENABLE, so no key or captured mouse message reaches a
        // disabled window in between.
        if (f && (f == this || IsChild(f))) wndimpl::SetFocusTo(nullptr);
        if (g_capture == this) ReleaseCapture();
    }
    SendMessage(WM_ENABLE, enable ? TRUE : FALSE, 0);
    Invalidate();
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_impl && !(m_impl->style & WS_DISABLED); }

BOOL CWnd::IsIconic() const { return m_impl && m_impl->outer->isMinimized(); }
BOOL CWnd::IsZoomed() const { return m_impl && m_impl->outer->isMaximized(); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT r, BOOL repaint) {
    if (r) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}

// Applies size and place, then stacking, then visibility, and reports the result once at the end.
// A null window for the order leaves the stacking as it is, like SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    WndImpl* impl = m_impl;
    if (!impl) return FALSE;
    QRect g = impl->outer->geometry();
    const QSize oldSize = g.size();
    if (!(flags & SWP_NOMOVE)) g.moveTo(ClampCoord(x), ClampCoord(y));
    if (!(flags & SWP_NOSIZE)) g.setSize(QSize(ClampSpan(cx), ClampSpan(cy)));
    if (g != impl->outer->geometry()) {
        impl->outer->setGeometry(g);
        wndimpl::LayoutClient(impl);
    }
    if (!(flags & SWP_NOZORDER) && after) {
        // The four special values are recognised by their address, so the constants themselves
        // must be passed, not copies.
        if (after == &wndTop) {
            if (IsChildStyle(impl))
                impl->outer->raise();
            else
                RaiseWithOwned(this);
        } else if (after == &wndBottom) {
            impl->outer->lower();
        } else if (after == &wndTopMost || after == &wndNoTopMost) {
            const bool top = after == &wndTopMost;
            impl->topmost = top;
            if (top)
                impl->exStyle |= WS_EX_TOPMOST;
            else
                impl->exStyle &= ~WS_EX_TOPMOST;
            // Once the native window exists, changing this flag hides it in the toolkit, so a
            // visible window is shown again.
            if (!IsChildStyle(impl) && impl->outer->testAttribute(Qt::WA_WState_Created)) {
                const bool vis = impl->outer->isVisible();
                impl->outer->setWindowFlag(Qt::WindowStaysOnTopHint, top);
                if (vis) impl->outer->show();
            } else if (!IsChildStyle(impl)) {
                impl->outer->setWindowFlag(Qt::WindowStaysOnTopHint, top);
            }
            if (top) impl->outer->raise();
        } else if (Live(after) && after->m_impl->outer->parentWidget() == impl->outer->parentWidget()) {
            // The toolkit can order just widgets with the same parent, which the condition above
            // has made sure of.
            impl->outer->stackUnder(after->m_impl->outer);
        }
    }
    if (flags & SWP_SHOWWINDOW) ShowWindow(SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    if (!m_impl) return TRUE;
    wndimpl::ReportGeometry(this);
    // A pure move keeps its pixels; a new size calls for a full repaint unless the caller ruled it
    // out.
    if (m_impl && !(flags & SWP_NOREDRAW) && oldSize != g.size()) Invalidate();
    return TRUE;
}

void CWnd::GetWindowRect(LPRECT rect) const {
    if (!rect) return;
    if (this == GetDesktopWindow()) {
        *rect = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return;
    }
    if (!m_impl) {
        *rect = CRect();
        return;
    }
    // A top-level window is reported without the frame the window system draws around it, the same
    // rectangle that SetWindowPos sets. A child's place comes from mapping its corner to the
    // screen.
    QPoint tl =
        IsChildStyle(m_impl) ? m_impl->outer->mapToGlobal(QPoint(0, 0)) : m_impl->outer->geometry().topLeft();
    *rect = CRect(tl.x(), tl.y(), tl.x() + m_impl->outer->width(), tl.y() + m_impl->outer->height());
}

void CWnd::GetNormalWindowRect(LPRECT rect) const {
    if (!rect) return;
    if (!m_impl) {
        *rect = CRect();
        return;
    }
    QRect g = m_impl->outer->geometry();  // a child's is in its parent's client coordinates, as on Windows
    if (!IsChildStyle(m_impl) && (m_impl->outer->isMaximized() || m_impl->outer->isMinimized())) {
        // The place noted while the frame was last in its normal state is preferred; the toolkit's
        // own record serves when none was noted.
        const QRect normal =
            m_impl->normalPlace.isValid() ? m_impl->normalPlace : m_impl->outer->normalGeometry();
        if (normal.isValid()) g = normal;
    }
    *rect = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

void CWnd::GetClientRect(LPRECT rect) const {
    if (!rect) return;
    if (this == GetDesktopWindow()) {
        GetWindowRect(rect);
        return;
    }
    *rect = m_impl ? CRect(0, 0, m_impl->client->width(), m_impl->client->height()) : CRect();
}

// The screen position of client point (0, 0), which the four conversions below add or subtract. A
// top-level window whose widget is at (100, 100) with the client 24 lower gives (100, 124).
static QPoint ClientOrigin(const WndImpl* impl) {
    if (IsChildStyle(impl)) return impl->client->mapToGlobal(QPoint(0, 0));
    return impl->outer->geometry().topLeft() + impl->client->pos();
}

void CWnd::ScreenToClient(LPPOINT p) const {
    if (!p || !m_impl) return;
    QPoint o = ClientOrigin(m_impl);
    p->x -= o.x();
    p->y -= o.y();
}

void CWnd::ScreenToClient(LPRECT r) const {
    if (!r || !m_impl) return;
    QPoint o = ClientOrigin(m_impl);
    r->left -= o.x();
    r->right -= o.x();
    r->top -= o.y();
    r->bottom -= o.y();
}

void CWnd::ClientToScreen(LPPOINT p) const {
    if (!p || !m_impl) return;
    QPoint o = ClientOrigin(m_impl);
    p->x += o.x();
    p->y += o.y();
}

void CWnd::ClientToScreen(LPRECT r) const {
    if (!r || !m_impl) return;
    QPoint o = ClientOrigin(m_impl);
    r->left += o.x();
    r->right += o.x();
    r->top += o.y();
    r->bottom += o.y();
}

void CWnd::CalcWindowRect(LPRECT clientRect, UINT adjustType) {
    // Grows a client rectangle to the window rectangle the current style needs. With type 0 the
    // client edge is left out, so its extra border is not counted.
    DWORD ex = GetExStyle();
    if (adjustType == 0) ex &= ~WS_EX_CLIENTEDGE;
    AdjustWindowRectEx(clientRect, GetStyle(), FALSE, ex);
}

void CWnd::BringWindowToTop() {
    if (!m_impl) return;
    // A child is just raised among its siblings; a top-level window is raised with what it owns
    // and activated.
    if (IsChildStyle(m_impl)) {
        m_impl->outer->raise();
        return;
    }
    RaiseWithOwned(this);
    SetActiveWindow();
}

// ---- text and font ----

void CWnd::SetWindowText(LPCTSTR text) {
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int CWnd::GetWindowText(char* buffer, int maxCount) const {
    if (!buffer || maxCount <= 0) return 0;
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                                                 reinterpret_cast<LPARAM>(buffer)));
}

void CWnd::GetWindowText(std::string& text) const {
    // The length is asked first and one byte added for the closing zero. The number of characters
    // actually copied decides the result, since an override may return less than it announced.
    int n = GetWindowTextLength();
    std::vector<char> buf(static_cast<size_t>(n) + 1, 0);
    int got = GetWindowText(buf.data(), n + 1);
    text.assign(buf.data(), static_cast<size_t>(std::max(0, got)));
}

std::string CWnd::GetWindowTextString() const {
    std::string s;
    GetWindowText(s);
    return s;
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr),
                MAKELPARAM(redraw ? 1 : 0, 0));
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT)));
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, std::string& text) const {
    // Cleared first, so a missing control gives an empty string and 0 instead of the caller's old
    // text.
    text.clear();
    if (CWnd* w = GetDlgItem(id)) w->GetWindowText(text);
    return static_cast<int>(text.size());
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    // The same bits read two ways: 4294967295 is written as -1 when signed and in full when not.
    std::string s = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    SetDlgItemText(id, s.c_str());
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    std::string s;
    GetDlgItemText(id, s);
    char* end = nullptr;
    const char* b = s.c_str();
    while (*b == ' ') ++b;
    long long v = isSigned ? std::strtoll(b, &end, 10) : static_cast<long long>(std::strtoull(b, &end, 10));
    // At least one digit must have been read. \"12 mm\" gives 12 with translated set to TRUE,
    // while an empty field gives 0 with FALSE, the only way to tell it from a real 0.
    bool ok = end && end != b;
    if (translated) *translated = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* w = GetDlgItem(id)) w->SendMessage(BM_SETCHECK, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    if (CWnd* w = GetDlgItem(id)) return static_cast<UINT>(w->SendMessage(BM_GETCHECK));
    return 0;
}

// ---- focus, activation, capture ----

CWnd* CWnd::SetFocus() {
    CWnd* old = GetFocus();
    if (!m_impl) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // The return value is the window that had the focus before the call, taken first because the
    // handlers may move the focus again.
    wndimpl::SetFocusTo(this);
    return old;
}

CWnd* CWnd::GetFocus() { return Live(g_focus) ? g_focus : nullptr; }

CWnd* CWnd::SetActiveWindow() {
    CWnd* top = GetTopLevelParent();
    CWnd* old = Live(g_active) ? g_active : nullptr;
    // A disabled owner passes its activation to what it owns (its modal dialog), which stays in front.
    if (top && Live(top) && (top->m_impl->style & WS_DISABLED))
        if (CWnd* popup = ActivePopupOf(top)) top = popup;
    // The raise happens even when the window is active already, so a call also brings a covered
    // window back to the front.
    if (top && Live(top) && (top->m_impl->style & WS_VISIBLE)) RaiseWithOwned(top);
    if (!top || top == old) return old;
    // Set before the messages, so handlers see the new state, and the toolkit's activation event
    // set off below finds nothing left to do.
    g_active = top;
    if (old) old->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
    // The window losing activation may have destroyed the new one or activated a third; the rest
    // belongs to whichever call came last.
    if (Live(top) && g_active == top) {
        if (top->m_impl->outer->isVisible()) top->m_impl->outer->activateWindow();
        top->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    }
    return old;
}

CWnd* CWnd::GetActiveWindow() { return Live(g_active) ? g_active : nullptr; }

// This layer does not tell foreground from active; both names lead to the same window.
BOOL CWnd::SetForegroundWindow() {
    SetActiveWindow();
    return TRUE;
}

CWnd* CWnd::GetForegroundWindow() { return GetActiveWindow(); }

// Capture is this layer's own routing: HandleMouse sends mouse events to the capturing window. The
// previous holder is told after the change, so GetCapture in its handler names the new one.
CWnd* CWnd::SetCapture() {
    CWnd* old = Live(g_capture) ? g_capture : nullptr;
    if (!m_impl) return old;
    g_capture = this;
    if (old && old != this) old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(this));
    return old;
}

CWnd* CWnd::GetCapture() { return Live(g_capture) ? g_capture : nullptr; }

BOOL ReleaseCapture() {
    CWnd* c = Live(g_capture) ? g_capture : nullptr;
    // Cleared before the message, so a handler that calls ReleaseCapture again finds nothing to
    // release.
    g_capture = nullptr;
    if (c) c->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

CWnd* GetCapture() { return CWnd::GetCapture(); }

BOOL IsWindow(HWND wnd) { return platform::IsLiveWindow(wnd) ? TRUE : FALSE; }

CWnd* GetDesktopWindow() {
    // An empty window without widgets that stands for the screen. GetWindowRect and GetClientRect
    // recognise it by its address.
    static CWnd desktop;
    return &desktop;
}

BOOL GetCursorPos(LPPOINT p) {
    if (!p) return FALSE;
    p->x = g_lastMouseGlobal.x();
    p->y = g_lastMouseGlobal.y();
    return TRUE;
}

// Answers from the state noted with the last input event. The result has just the high bit, so it
// is negative for a key that is down; whether Caps Lock is switched on is not reported.
short GetKeyState(int vk) {
    bool down = false;
    switch (vk) {
        case VK_SHIFT:
            down = g_mods & Qt::ShiftModifier;
            break;
        case VK_CONTROL:
            down = g_mods & Qt::ControlModifier;
            break;
        case VK_MENU:
            down = g_mods & Qt::AltModifier;
            break;
        case VK_LBUTTON:
            down = g_buttons & Qt::LeftButton;
            break;
        case VK_RBUTTON:
            down = g_buttons & Qt::RightButton;
            break;
        case VK_MBUTTON:
            down = g_buttons & Qt::MiddleButton;
            break;
        default:
            down = g_keysDown.count(static_cast<UINT>(vk)) != 0;
            break;
    }
    return down ? static_cast<short>(0x8000) : 0;
}

short GetAsyncKeyState(int vk) { return GetKeyState(vk); }

// ---- painting ----

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    WndImpl* impl = m_impl;
    if (!impl) return;
    // A RECT excludes its right and bottom edges, while a QRect built from two corners includes
    // them, hence the -1. {0, 0, 10, 10} becomes 10 x 10 pixels.
    QRect r = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                   : impl->client->rect();
    // Clipped to the client area. A rectangle wholly outside leaves nothing and causes no paint.
    r &= QRect(QPoint(0, 0), impl->client->size().expandedTo(QSize(1, 1)));
    if (r.isEmpty()) return;
    impl->invalid += r;
    // Once asked for, erasing stays due until the next paint, even if later calls pass FALSE.
    if (erase) impl->eraseNeeded = true;
    impl->client->update(r);
}

void CWnd::ValidateRect(LPCRECT rect) {
    WndImpl* impl = m_impl;
    if (!impl) return;
    if (!rect)
        impl->invalid = QRegion();
    else
        impl->invalid -= QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    // With nothing left to paint there is nothing to erase either; a leftover flag would erase
    // with the next unrelated paint.
    if (impl->invalid.isEmpty()) impl->eraseNeeded = false;
}

void CWnd::UpdateWindow() { wndimpl::PaintNow(this); }

BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags) {
    if (!m_impl) return FALSE;
    // No flags at all means invalidate and erase.
    if (flags == 0) flags = RDW_INVALIDATE | RDW_ERASE;
    if (flags & RDW_INVALIDATE) InvalidateRect(rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE) ValidateRect(rect);
    if (flags & RDW_ALLCHILDREN) {
        // A copy, as painting a child may destroy windows. The children are redrawn whole, since
        // the rectangle is in this window's coordinates.
        auto kids = m_impl->children;
        for (CWnd* k : kids)
            if (Live(k)) k->RedrawWindow(nullptr, nullptr, flags);
    }
    if (m_impl && (flags & (RDW_UPDATENOW | RDW_ERASENOW))) UpdateWindow();
    return TRUE;
}

// The DC is made with new, so it has to go back through ReleaseDC. Deleting it also asks the
// toolkit to show what was drawn.
CDC* CWnd::GetDC() { return m_impl ? new CClientDC(this) : nullptr; }

int CWnd::ReleaseDC(CDC* dc) {
    delete dc;
    return dc ? 1 : 0;
}

// Opens a paint: takes over the invalid region, binds the DC to the surface with that region as
// its clip and has the background erased.
CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (!impl) return;
    QRegion region = impl->invalid;
    bool erase = impl->eraseNeeded;
    // Cleared before anything is drawn. What a handler invalidates during the paint then collects
    // in a new region, which PaintImage finds afterwards.
    impl->invalid = QRegion();
    impl->eraseNeeded = false;
    // Stays set until the destructor and keeps PaintImage from starting a paint inside this one,
    // for example from UpdateWindow in a handler.
    impl->inPaint = true;
    ++impl->paintCount;
    if (!impl->surface->device) {
        // Outside the toolkit's paint (UpdateWindow, a WM_PAINT sent by hand): into the window's image, and
        // for a window without an image of its own held there for the toolkit's next paint of it.
        wndimpl::EnsureSurface(impl);
        if (!impl->ownImage) {
            // Noted as held, so the next paint event copies these pixels and does not ask the
            // window to paint them again.
            impl->held += region;
            impl->client->update(region.boundingRect());
        }
    }
    gdi::BindToSurface(this, impl->surface, &region);
    QRect b = region.boundingRect();
    m_ps.hdc = this;
    m_ps.rcPaint = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    m_ps.fErase = FALSE;
    // The message is sent from within the constructor, with this DC already bound and clipped.
    // fErase ends up TRUE when the handler did not erase, leaving the background to the painter.
    if (erase && !region.isEmpty())
        m_ps.fErase = wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(this)) ? FALSE : TRUE;
}

CPaintDC::~CPaintDC() {
    if (WndImpl* impl = wndimpl::Impl(m_hWnd)) {
        impl->inPaint = false;
        // Drawing went to the image, which is not on the screen yet; the update makes the client
        // widget copy it.
        if (impl->ownImage && !impl->surface->device) impl->client->update();
    }
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (impl) {
        // The surface is made by the first drawing, not by taking a DC (often only for measuring text).
        gdi::BindToSurface(this, impl->surface, nullptr);
        return;
    }
    // No window: a DC for measuring text (the screen DC of GetDC(NULL)).
    GdiObj* scratch = gdi::NewObj(GdiKind::Bitmap);
    // A one-pixel picture is enough, since such a DC serves to measure text.
    scratch->image = QImage(1, 1, QImage::Format_RGB32);
    gdi::BindToSurface(this, scratch, nullptr);
    gdi::Release(scratch);
}

CClientDC::~CClientDC() {
    // What it drew lands in the window's own image, which the toolkit then shows.
    if (WndImpl* impl = wndimpl::Impl(m_hWnd); impl && impl->ownImage) impl->client->update();
}

// ---- native controls ----

namespace {
// Set while ForwardKeyToNative sends a key, so the filter lets that one through to the control
// instead of turning it into a message again.
bool g_bypassNativeKeys = false;

// Sees a native control's events before the control does. Returning true keeps the event from the
// control; false lets it through.
class NativeFilter : public QObject {
  public:
    NativeFilter(CWnd* w, bool keys, std::function<bool(const QKeyEvent&)> keepKey, QObject* parent)
        : QObject(parent), wnd(w), keysAsMessages(keys), keeps(std::move(keepKey)) {}
    CWnd* wnd;
    bool keysAsMessages;
    std::function<bool(const QKeyEvent&)> keeps;

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (!Live(wnd)) return false;
        switch (ev->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                if (g_bypassNativeKeys) return false;
                auto* ke = static_cast<QKeyEvent*>(ev);
                const bool down = ev->type() == QEvent::KeyPress;
                // In this mode the window receives the keys as messages and the control gets none
                // by itself. The window can hand selected keys back with ForwardKeyToNative.
                if (keysAsMessages) {
                    wndimpl::HandleKey(wnd, ke, down);
                    return true;
                }
                UINT vk = wndimpl::VirtualKeyFromQt(ke->key(), ke->modifiers());
                g_mods = ke->modifiers();
                if (vk) wndimpl::NoteKey(vk, down);
                // Keys without a virtual code, and keys the control claims, go to it without being
                // offered for pre-translation. Their state has been noted above all the same.
                if (!vk || (keeps && keeps(*ke))) return false;
                const bool alt = ke->modifiers() & Qt::AltModifier;
                // The same layout as in HandleKey: the 3 shifted by 30 sets both the was-down and
                // the release bit.
                LPARAM l = 1 | (alt ? LPARAM(1) << 29 : 0) | (down ? 0 : (LPARAM(3) << 30));
                UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
                return wndimpl::PreTranslateOnly(wnd, msg, vk, l & 0xFFFFFFFF);
            }
            case QEvent::Wheel: {
                auto* we = static_cast<QWheelEvent*>(ev);
                QPoint global = we->globalPosition().toPoint();
                WPARAM w =
                    MAKEWPARAM(static_cast<int>(wndimpl::MouseKeyFlags(we->buttons(), we->modifiers())),
                               we->angleDelta().y());
                LPARAM l = MAKELPARAM(global.x(), global.y());
                if (keysAsMessages) {
                    wndimpl::DispatchInput(wnd, WM_MOUSEWHEEL, w, l);
                    return true;
                }
                // As on Windows, the wheel goes to the focus window: a list or drop-down list the operator
                // has not given the focus never turns under the mouse, and the turn goes where the focus is.
                if (CWnd* focus = CWnd::GetFocus(); focus != wnd) {
                    // With no focus window the turn is dropped; in either case the control under
                    // the mouse does not see it.
                    if (focus) wndimpl::DispatchInput(focus, WM_MOUSEWHEEL, w, l);
                    return true;
                }
                return wndimpl::PreTranslateOnly(wnd, WM_MOUSEWHEEL, w, l);
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                auto* me = static_cast<QMouseEvent*>(ev);
                wndimpl::SetCurrentCursorWidget(qobject_cast<QWidget*>(obj));
                wndimpl::NoteInputState(me->buttons(), me->modifiers());
                QPoint global = me->globalPosition().toPoint();
                g_lastMouseGlobal = global;
                // Converted to the window's client area, because the event may come from an inner
                // widget such as a list's viewport.
                QPoint local = wnd->m_impl->client->mapFromGlobal(global);
                const Qt::MouseButton b = me->button();
                UINT msg = WM_MOUSEMOVE;
                if (ev->type() == QEvent::MouseButtonPress)
                    msg = b == Qt::RightButton    ? WM_RBUTTONDOWN
                          : b == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                  : WM_LBUTTONDOWN;
                else if (ev->type() == QEvent::MouseButtonRelease)
                    msg = b == Qt::RightButton    ? WM_RBUTTONUP
                          : b == Qt::MiddleButton ? WM_MBUTTONUP
                                                  : WM_LBUTTONUP;
                else if (ev->type() == QEvent::MouseButtonDblClick)
                    msg = b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
                if (msg == WM_MOUSEMOVE && !Live(g_capture)) {
                    // As on Windows, a move over a control asks it (and through it its parent) for the
                    // cursor first: a panel learns which control the mouse is over from this.
                    wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd),
                                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
                    if (!Live(wnd)) return true;
                }
                // Presses of the left and right button, and a left double click, can bring focus
                // and activation. The middle button does neither.
                if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
                    if (ev->type() == QEvent::MouseButtonPress && !Live(g_capture)) {
                        if (AskMouseActivate(wnd, HTCLIENT, msg)) return true;
                        // A control takes the focus with its own press, after its windows had their say.
                        auto* qw = qobject_cast<QWidget*>(obj);
                        // A list's rows are on its viewport; the list itself takes the focus.
                        if (qw && !(qw->focusPolicy() & Qt::ClickFocus) && wnd->m_impl->native &&
                            qw->parentWidget() == wnd->m_impl->native)
                            qw = wnd->m_impl->native;
                        if (qw && (qw->focusPolicy() & Qt::ClickFocus) && qw->isEnabled() &&
                            CWnd::GetFocus() != wnd)
                            wndimpl::SetFocusTo(wnd);
                        if (!Live(wnd)) return true;
                    }
                    CWnd* top = wnd->GetTopLevelParent();
                    if (top && top != g_active) top->SetActiveWindow();
                    if (!Live(wnd)) return true;
                }
                // The control handles the event in its own way unless pre-translation used it up.
                // The window gets no button or move message from here.
                return wndimpl::PreTranslateOnly(wnd, msg,
                                                 wndimpl::MouseKeyFlags(me->buttons(), me->modifiers()),
                                                 MAKELPARAM(local.x(), local.y()));
            }
            case QEvent::FocusIn:
                // Catches focus the control got by Tab or from the toolkit. The event goes on to
                // the control, which needs it to show its cursor.
                if (CWnd::GetFocus() != wnd) wndimpl::SetFocusTo(wnd);
                return false;
            default:
                return false;
        }
    }
};
}  // namespace

void wndimpl::RouteNativeInput(CWnd* w, QWidget* native, bool keysAsMessages,
                               std::function<bool(const QKeyEvent&)> keeps) {
    // The native widget is the filter's parent and deletes it, so nobody needs to keep the
    // pointer.
    native->installEventFilter(new NativeFilter(w, keysAsMessages, std::move(keeps), native));
}

// Lets a window whose keys arrive as messages give navigation keys back to its control. Keys
// outside this list are ignored.
void wndimpl::ForwardKeyToNative(CWnd* w, UINT vk) {
    WndImpl* impl = Impl(w);
    if (!impl || !impl->native) return;
    int key = 0;
    switch (vk) {
        case VK_LEFT:
            key = Qt::Key_Left;
            break;
        case VK_RIGHT:
            key = Qt::Key_Right;
            break;
        case VK_UP:
            key = Qt::Key_Up;
            break;
        case VK_DOWN:
            key = Qt::Key_Down;
            break;
        case VK_HOME:
            key = Qt::Key_Home;
            break;
        case VK_END:
            key = Qt::Key_End;
            break;
        case VK_DELETE:
            key = Qt::Key_Delete;
            break;
        case VK_PRIOR:
            key = Qt::Key_PageUp;
            break;
        case VK_NEXT:
            key = Qt::Key_PageDown;
            break;
        default:
            return;
    }
    // Shift and Ctrl are passed along, since they turn a cursor key into selecting or jumping by
    // words. Alt and the others are left out.
    QKeyEvent ev(QEvent::KeyPress, key, g_mods & (Qt::ShiftModifier | Qt::ControlModifier));
    // The event is handled before sendEvent returns, so the flag covers exactly this one key.
    g_bypassNativeKeys = true;
    QApplication::sendEvent(impl->native, &ev);
    g_bypassNativeKeys = false;
}

// Asks the parent for a control's colours with a WM_CTLCOLOR... message, as Windows does before
// drawing, and puts the answer into the native widget's palette.
void wndimpl::ApplyCtlColor(CWnd* w, UINT ctlMsg) {
    WndImpl* impl = Impl(w);
    if (!impl || !impl->native) return;
    CWnd* p = w->GetParent();
    if (!p) p = w;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The DC starts with the window colours, so a handler that sets nothing leaves sensible ones
    // to read back.
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    auto* br = reinterpret_cast<HBRUSH>(
        p->SendMessage(ctlMsg, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(w)));
    if (!Live(w)) return;
    // A solid brush returned by the handler wins; without one, or with the null brush, the DC's
    // background colour is used.
    QColor bg = (br && !br->nullBrush) ? br->color : gdi::ToQColor(dc.GetBkColor());
    QColor fg = gdi::ToQColor(dc.GetTextColor());
    QPalette pal = impl->native->palette();
    // An unchanged palette is not set again, which would make the toolkit restyle and repaint the
    // control for nothing.
    if (pal.color(QPalette::Base) == bg && pal.color(QPalette::Text) == fg) return;
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) pal.setColor(role, bg);
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) pal.setColor(role, fg);
    impl->native->setPalette(pal);
}

// ---- what the window system sees (tests) ----

std::vector<CWnd*> platform::TopLevelStack() {
    // Listed from bottom to top, the order of g_zorder, without hidden windows.
    std::vector<CWnd*> out;
    for (CWnd* w : g_zorder)
        if (Live(w) && (w->m_impl->style & WS_VISIBLE)) out.push_back(w);
    return out;
}

CWnd* platform::TransientOwnerOf(CWnd* w) {
    if (!Live(w)) return nullptr;
    // The handle is null until the window has been shown or otherwise given a native window; the
    // answer is then null as well.
    QWindow* mine = w->GetTopLevelParent()->m_impl->outer->windowHandle();
    QWindow* parent = mine ? mine->transientParent() : nullptr;
    if (!parent) return nullptr;
    for (CWnd* o : g_zorder)
        if (Live(o) && o->m_impl->outer->windowHandle() == parent) return o;
    return nullptr;
}

bool platform::HasSystemFocus(CWnd* w) {
    if (!Live(w)) return false;
    QWindow* mine = w->GetTopLevelParent()->m_impl->outer->windowHandle();
    return mine && QGuiApplication::focusWindow() == mine;
}

unsigned long long platform::NativeWindowId(CWnd* w) {
    if (!Live(w)) return 0;
    return static_cast<unsigned long long>(w->GetTopLevelParent()->m_impl->outer->winId());
}

platform::Decorations platform::DecorationsOf(CWnd* w) {
    Decorations d;
    if (!Live(w)) return d;
    const WndImpl* impl = w->m_impl;
    // A child's decorations are drawn here and follow from its style. Those of a top-level window
    // are read back from the flags the toolkit really holds.
    if (IsChildStyle(impl)) {
        d.title = (impl->style & WS_CAPTION) == WS_CAPTION;
        d.close = !CloseBoxRect(impl).isNull();
        d.frameless = !(impl->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME));
        return d;
    }
    const Qt::WindowFlags f = impl->outer->windowFlags();
    d.title = f & Qt::WindowTitleHint;
    d.close = f & Qt::WindowCloseButtonHint;
    d.minimize = f & Qt::WindowMinimizeButtonHint;
    d.maximize = f & Qt::WindowMaximizeButtonHint;
    d.frameless = f & Qt::FramelessWindowHint;
    // The window types share bits, so the type is masked out and compared as a whole; testing the
    // bits alone would take a plain window for a dialog.
    d.dialog = (f & Qt::WindowType_Mask) == Qt::Dialog;
    return d;
}

CRect platform::CloseBoxOf(CWnd* w) {
    if (!Live(w)) return CRect();
    const QRect r = CloseBoxRect(w->m_impl);
    if (r.isNull()) return CRect();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

CRect platform::WorkArea() {
    // The screen metrics serve until an application object and a primary screen exist. After that
    // the area without task bars and panels is used.
    QRect r(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (QGuiApplication::instance())
        if (QScreen* screen = QGuiApplication::primaryScreen()) r = screen->availableGeometry();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

bool platform::WindowsAreSeen() {
    // False without an application object and on the offscreen platform, which turns off the
    // fitting of frames and the running of placers.
    return QGuiApplication::instance() && QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Stores the function and runs it at once if the pane is already showing. An empty function
// removes the placer, as RunPanePlacer tests for one before calling it.
void platform::SetPanePlacer(CWnd* pane, std::function<void(CWnd*)> fit) {
    if (!Live(pane)) return;
    pane->m_impl->placer = std::move(fit);
    RunPanePlacer(pane);
}
