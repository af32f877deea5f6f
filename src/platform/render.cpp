// Rendering windows to images and synthesised test input.
#include "platform/render.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>

#include "platform/dispatch.h"
#include "platform/input_sim.h"
#include "platform/internal/gdi_impl.h"
#include "platform/internal/wnd_impl.h"
#include "platform/winuser.h"

namespace {

// A picture shows the pixels each window holds, as they stand (a window not asked to repaint shows what it
// painted before): a shown window keeps an image of its own from its first picture on, brought up to date
// here. A window not shown paints while it is rendered.
void PaintTree(CWnd* w) {
    // Comes back with nothing done for a window that has no WndImpl, so the callers look the
    // window up themselves afterwards instead of relying on a result.
    WndImpl* impl = wndimpl::Impl(w);
    if (!impl) return;
    if (!impl->ownImage && impl->client->isVisible()) wndimpl::UseOwnImage(impl);
    // Looked up again after each step that can run a window's own code: if that code destroyed the
    // window, the earlier pointer would be stale.
    if (!(impl = wndimpl::Impl(w))) return;
    if (impl->ownImage) wndimpl::PaintImage(w);
    if (!(impl = wndimpl::Impl(w))) return;
    // A copy of the list, because painting one child may add or remove windows and so upset a loop
    // over the original. A child destroyed since the copy was taken is skipped by the live test
    // below.
    auto kids = impl->children;
    for (CWnd* k : kids)
        if (platform::IsLiveWindow(k)) PaintTree(k);
}

// Copies a toolkit image into the plain Image, row by row from the top. In a picture 4 pixels
// wide, the pixel at x 1, y 2 lands at index 2 * 4 + 1 = 9, where Image::at looks for it. A null
// image has width and height 0, so it comes out as an empty Image.
platform::Image FromQImage(const QImage& src) {
    platform::Image out;
    QImage img = src.convertToFormat(QImage::Format_RGB32);
    out.width = img.width();
    out.height = img.height();
    // Widened to size_t before multiplying, so that the product is not computed in int.
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<size_t>(y) * out.width + x] =
                gdi::ToColorRef(QColor::fromRgb(img.pixel(x, y)));
    return out;
}

// Draws a widget and its children into a new image of the widget's size. No widget, or one without
// area, gives a null image, which FromQImage turns into an empty Image and RenderWindowToPng
// reports as false.
QImage Render(QWidget* w) {
    if (!w || w->width() <= 0 || w->height() <= 0) return QImage();
    QImage img(w->size(), QImage::Format_RGB32);
    // A new QImage holds undefined memory, so parts that no widget paints would otherwise differ
    // from run to run.
    img.fill(Qt::black);
    // The flag must be up only while render runs. The render is synchronous, so all its painting
    // falls between the two calls; an early return added between them would leave the flag set.
    wndimpl::Rendering(true);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    wndimpl::Rendering(false);
    return img;
}

}  // namespace

// Brings the window and its children up to date first, then draws the outer widget. The result is
// empty when the window has no WndImpl, either at the start or after painting.
platform::Image platform::GrabWindow(CWnd* wnd) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (!impl) return Image();
    PaintTree(wnd);
    if (!(impl = wndimpl::Impl(wnd))) return Image();
    return FromQImage(Render(impl->outer));
}

// Works as GrabWindow does but draws the client widget, so pixel 0, 0 is the client area's corner
// and not the frame's.
platform::Image platform::GrabClient(CWnd* wnd) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (!impl) return Image();
    PaintTree(wnd);
    if (!(impl = wndimpl::Impl(wnd))) return Image();
    return FromQImage(Render(impl->client));
}

// Takes the same path as GrabWindow, but saves the toolkit image directly without converting it.
// False covers a missing window, a widget without area and a file that could not be written.
bool platform::RenderWindowToPng(CWnd* wnd, const std::string& path) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (!impl) return false;
    PaintTree(wnd);
    if (!(impl = wndimpl::Impl(wnd))) return false;
    QImage img = Render(impl->outer);
    return !img.isNull() && img.save(QString::fromStdString(path), "PNG");
}

// Leaves out PaintTree on purpose: pending painting stays pending, so the picture shows what the
// user sees at this moment and not what a repaint would give.
platform::Image platform::GrabScreen(CWnd* wnd) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (!impl || !impl->client->isVisible()) return Image();
    QWidget* top = impl->client->window();
    QScreen* screen = top->screen();
    if (!screen) return Image();
    // The grab goes by the top-level window's id and takes its rectangle relative to that window,
    // so the client's corner has to be expressed in the same coordinates.
    const QPoint at = impl->client->mapTo(top, QPoint(0, 0));
    const QPixmap shot =
        screen->grabWindow(top->winId(), at.x(), at.y(), impl->client->width(), impl->client->height());
    return FromQImage(shot.toImage());
}

// Passes the file through the same conversion as a grabbed window, so the two can be compared
// pixel by pixel. An unreadable file gives an empty Image.
platform::Image platform::LoadPng(const std::string& path) {
    QImage img(QString::fromStdString(path), "PNG");
    if (img.isNull()) return Image();
    return FromQImage(img);
}

// ---- synthesised input ----

namespace {

// Picks the widget that receives events: the native control where the window has one, else the
// client widget. Key events use it as well as mouse events.
QWidget* MouseWidget(CWnd* w) {
    WndImpl* impl = wndimpl::Impl(w);
    if (!impl) return nullptr;
    return impl->native ? impl->native : static_cast<QWidget*>(impl->client);
}

// Where the window system delivers a press over the control: a scrolled view (a list box) gets it on
// its viewport, as a real click does.
QWidget* PointerWidget(CWnd* w) {
    QWidget* native = MouseWidget(w);
    // The cast of a null pointer is null, so a window without a widget falls through and returns
    // null.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(native)) return area->viewport();
    return native;
}

// Only Shift and Control have bits in a mouse message's key word, so Alt cannot be passed this
// way.
Qt::KeyboardModifiers ModsFromKeys(UINT keys) {
    Qt::KeyboardModifiers m;
    if (keys & MK_SHIFT) m |= Qt::ShiftModifier;
    if (keys & MK_CONTROL) m |= Qt::ControlModifier;
    return m;
}

Qt::MouseButtons ButtonsFromKeys(UINT keys) {
    Qt::MouseButtons b;
    if (keys & MK_LBUTTON) b |= Qt::LeftButton;
    if (keys & MK_RBUTTON) b |= Qt::RightButton;
    if (keys & MK_MBUTTON) b |= Qt::MiddleButton;
    return b;
}

// Translates a Windows virtual key to the toolkit's key code, 0 when there is none. Letters and
// digits have the same codes in both; function keys are shifted by their distance from F1, so
// VK_F5 gives Key_F1 + 4, which is Key_F5.
int QtKeyFromVk(UINT vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    // Keypad digits share the codes of the top-row digits; SendKey tells them apart with the
    // keypad modifier.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
    switch (vk) {
        case VK_LEFT:
            return Qt::Key_Left;
        case VK_UP:
            return Qt::Key_Up;
        case VK_RIGHT:
            return Qt::Key_Right;
        case VK_DOWN:
            return Qt::Key_Down;
        case VK_PRIOR:
            return Qt::Key_PageUp;
        case VK_NEXT:
            return Qt::Key_PageDown;
        case VK_HOME:
            return Qt::Key_Home;
        case VK_END:
            return Qt::Key_End;
        case VK_INSERT:
            return Qt::Key_Insert;
        case VK_DELETE:
            return Qt::Key_Delete;
        case VK_RETURN:
            return Qt::Key_Return;
        case VK_ESCAPE:
            return Qt::Key_Escape;
        case VK_TAB:
            return Qt::Key_Tab;
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_SPACE:
            return Qt::Key_Space;
        case VK_SHIFT:
            return Qt::Key_Shift;
        case VK_CONTROL:
            return Qt::Key_Control;
        case VK_MENU:
            return Qt::Key_Alt;
        // The code names the unshifted key whatever Shift does. The shifted character, such as a
        // plus sign, appears only in the text from TextFor.
        case VK_OEM_PLUS:
            return Qt::Key_Equal;
        case VK_OEM_MINUS:
            return Qt::Key_Minus;
        case VK_OEM_COMMA:
            return Qt::Key_Comma;
        case VK_OEM_PERIOD:
            return Qt::Key_Period;
        case VK_OEM_2:
            return Qt::Key_Slash;
        case VK_OEM_1:
            return Qt::Key_Semicolon;
        case VK_ADD:
            return Qt::Key_Plus;
        case VK_SUBTRACT:
            return Qt::Key_Minus;
        case VK_MULTIPLY:
            return Qt::Key_Asterisk;
        case VK_DIVIDE:
            return Qt::Key_Slash;
        case VK_DECIMAL:
            return Qt::Key_Period;
        default:
            return 0;
    }
}

// Gives the text a key press carries, following a US keyboard layout. Alt does not change it, and
// keys that type nothing, such as arrows and function keys, give an empty string.
QString TextFor(UINT vk, BYTE mods) {
    const bool shift = mods & FSHIFT;
    const bool ctrl = mods & FCONTROL;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives the control character: Ctrl+C is 67 - 65 + 1 = 3.
        if (ctrl) return QString(QChar(static_cast<char16_t>(vk - 'A' + 1)));
        // Virtual key codes are the capital letters, and ASCII small letters lie 32 above them: 65
        // for A becomes 97 for a.
        return QString(QChar(static_cast<char16_t>(shift ? vk : vk + 32)));
    }
    // Must come after the letters, which do have Ctrl text; every other key loses its text under
    // Ctrl.
    if (ctrl) return QString();
    // The digit indexes the string of shifted characters, which therefore starts with that of 0:
    // Shift+2 picks index 2, the at sign.
    if (vk >= '0' && vk <= '9')
        return shift ? QString(")!@#$%^&*("[vk - '0']) : QString(QChar(static_cast<char16_t>(vk)));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return QString(QChar(static_cast<char16_t>('0' + vk - VK_NUMPAD0)));
    switch (vk) {
        case VK_SPACE:
            return " ";
        case VK_RETURN:
            return "\r";
        case VK_ESCAPE:
            return "\x1b";
        case VK_BACK:
            return "\b";
        case VK_TAB:
            return "\t";
        case VK_OEM_PLUS:
            return shift ? "+" : "=";
        case VK_OEM_MINUS:
            return shift ? "_" : "-";
        case VK_OEM_COMMA:
            return shift ? "<" : ",";
        case VK_OEM_PERIOD:
            return shift ? ">" : ".";
        case VK_OEM_2:
            return shift ? "?" : "/";
        case VK_OEM_1:
            return shift ? ":" : ";";
        case VK_ADD:
            return "+";
        case VK_SUBTRACT:
            return "-";
        case VK_MULTIPLY:
            return "*";
        case VK_DIVIDE:
            return "/";
        case VK_DECIMAL:
            return ".";
        default:
            return QString();
    }
}

// Builds one key event and delivers it straight to the window's widget, whether or not that has
// the toolkit's focus. A null window means the one that has the focus now.
void SendKey(CWnd* wnd, UINT vk, BYTE mods, bool down) {
    if (!wnd) wnd = CWnd::GetFocus();
    QWidget* w = MouseWidget(wnd);
    if (!w) return;
    Qt::KeyboardModifiers m;
    if (mods & FSHIFT) m |= Qt::ShiftModifier;
    if (mods & FCONTROL) m |= Qt::ControlModifier;
    if (mods & FALT) m |= Qt::AltModifier;
    // The range runs from the keypad's 0 through its operator keys, with VK_DIVIDE as the last.
    if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) m |= Qt::KeypadModifier;
    QKeyEvent ev(down ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyFromVk(vk), m, TextFor(vk, mods));
    // Delivery is synchronous, so the event can live on the stack and its handlers have run when
    // this returns. They may have destroyed the window.
    QApplication::sendEvent(w, &ev);
}

}  // namespace

// Sends one mouse event for a Windows mouse message. The point is in the window's client
// coordinates, and a message not handled in the switch sends nothing.
void platform::SimulateMouse(CWnd* wnd, UINT msg, CPoint pt, UINT keys) {
    WndImpl* impl = wndimpl::Impl(wnd);
    QWidget* w = PointerWidget(wnd);
    if (!impl || !w) return;
    // Goes through screen coordinates because the receiving widget may be a native control or its
    // viewport, whose origin need not be that of the client widget.
    QPoint global = impl->client->mapToGlobal(QPoint(pt.x, pt.y));
    QPointF local = w->mapFromGlobal(global);
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons = ButtonsFromKeys(keys);
    switch (msg) {
        case WM_LBUTTONDOWN:
            type = QEvent::MouseButtonPress;
            button = Qt::LeftButton;
            break;
        case WM_LBUTTONDBLCLK:
            type = QEvent::MouseButtonDblClick;
            button = Qt::LeftButton;
            break;
        case WM_LBUTTONUP:
            type = QEvent::MouseButtonRelease;
            button = Qt::LeftButton;
            break;
        case WM_RBUTTONDOWN:
            type = QEvent::MouseButtonPress;
            button = Qt::RightButton;
            break;
        case WM_RBUTTONDBLCLK:
            type = QEvent::MouseButtonDblClick;
            button = Qt::RightButton;
            break;
        case WM_RBUTTONUP:
            type = QEvent::MouseButtonRelease;
            button = Qt::RightButton;
            break;
        case WM_MBUTTONDOWN:
            type = QEvent::MouseButtonPress;
            button = Qt::MiddleButton;
            break;
        case WM_MBUTTONUP:
            type = QEvent::MouseButtonRelease;
            button = Qt::MiddleButton;
            break;
        // A move keeps the starting values: no button causes it, and held buttons come from the
        // key word alone.
        case WM_MOUSEMOVE:
            break;
        default:
            return;
    }
    // The toolkit's button state is the one after the event: a press includes its own button and a
    // release does not. WM_LBUTTONDOWN with keys 0 still reports the left button held, and
    // WM_LBUTTONUP with MK_LBUTTON reports none.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons |= button;
    if (type == QEvent::MouseButtonRelease) buttons &= ~button;
    QMouseEvent ev(type, local, QPointF(global), button, buttons, ModsFromKeys(keys));
    QApplication::sendEvent(w, &ev);
}

void platform::SimulateKeyDown(CWnd* wnd, UINT vk, BYTE mods) { SendKey(wnd, vk, mods, true); }
void platform::SimulateKeyUp(CWnd* wnd, UINT vk, BYTE mods) { SendKey(wnd, vk, mods, false); }

void platform::SimulateKey(CWnd* wnd, UINT vk, BYTE mods) {
    // The focus window is fixed once here. Left to SendKey, the release could go to another window
    // when the press moves the focus.
    if (!wnd) wnd = CWnd::GetFocus();
    SendKey(wnd, vk, mods, true);
    // The press may have closed the window, as Escape does in many dialogs; then there is nothing
    // to release.
    if (platform::IsLiveWindow(wnd)) SendKey(wnd, vk, mods, false);
}

void platform::SimulateWheel(CWnd* wnd, CPoint pt, int delta, UINT keys) {
    WndImpl* impl = wndimpl::Impl(wnd);
    QWidget* w = PointerWidget(wnd);
    if (!impl || !w) return;
    QPoint global = impl->client->mapToGlobal(QPoint(pt.x, pt.y));
    // The delta goes unscaled into the vertical angle, since both systems count 120 for one notch
    // of a common wheel. The pixel delta is left empty.
    QWheelEvent ev(w->mapFromGlobal(global), QPointF(global), QPoint(), QPoint(0, delta),
                   ButtonsFromKeys(keys), ModsFromKeys(keys), Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &ev);
}

// Handles the events that are pending and returns without waiting for new ones. Without an
// application object it does nothing.
void platform::ProcessToolkitEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Types by text alone: each character is a press with key code 0 and no release, so a widget that
// acts on key codes will not react to it.
void platform::SimulateTyping(CWnd* edit, const char* text) {
    if (!text) return;
    // Tested before every character, because handling the previous one may have destroyed the
    // window.
    for (const char* p = text; *p && platform::IsLiveWindow(edit); ++p) {
        QWidget* w = MouseWidget(edit);
        if (!w) return;
        // The step through unsigned char keeps bytes above 127 positive: 0xE9 becomes U+00E9,
        // where a signed char would give U+FFE9. Each byte is one character, so UTF-8 sequences
        // are not joined.
        QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier,
                     QString(QChar(static_cast<char16_t>(static_cast<unsigned char>(*p)))));
        QApplication::sendEvent(w, &ev);
    }
}
