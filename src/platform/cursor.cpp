// Cursors over QCursor.
#include "platform/cursor.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <map>

#include "platform/app.h"
#include "platform/gdi.h"
#include "platform/internal/gdi_impl.h"
#include "platform/internal/wnd_impl.h"
#include "platform/wnd.h"

// Keeps Win32-style cursor handles as heap objects around a QCursor and puts the current one on
// the widget under consideration. Standard shapes are made once and shared, while drawn cursors
// last until DestroyCursor and can also be found by name through the registry. g_current holds the
// cursor last set and g_waitCount the depth of nested waits. While a wait runs, SetCursor just
// records its cursor, and the EndWaitCursor that brings the count back to zero applies it.
struct CursorObj {
    int shape = 0;  // IDC_ number of a standard cursor, 0 for a drawn one
    QCursor cursor;
    bool stock = false;
};

namespace {
HCURSOR g_current = nullptr;
int g_waitCount = 0;

std::map<std::string, HCURSOR>& Registry() {
    static std::map<std::string, HCURSOR> r;
    return r;
}

Qt::CursorShape ShapeFor(int idc) {
    switch (idc) {
        case 32513:
            return Qt::IBeamCursor;
        case 32514:
            return Qt::WaitCursor;
        case 32515:
            return Qt::CrossCursor;
        case 32516:
            return Qt::UpArrowCursor;
        case 32642:
            return Qt::SizeFDiagCursor;
        case 32643:
            return Qt::SizeBDiagCursor;
        case 32644:
            return Qt::SizeHorCursor;
        case 32645:
            return Qt::SizeVerCursor;
        case 32646:
            return Qt::SizeAllCursor;
        case 32648:
            return Qt::ForbiddenCursor;
        case 32649:
            return Qt::PointingHandCursor;
        case 32650:
            return Qt::BusyCursor;
        case 32651:
            return Qt::WhatsThisCursor;
        default:
            return Qt::ArrowCursor;
    }
}

// A null cursor hides the pointer, as SetCursor(NULL) does in Win32. With no widget to set it on,
// nothing happens here and the cursor stays recorded in g_current.
void Apply(HCURSOR c) {
    QWidget* w = wndimpl::CurrentCursorWidget();
    if (!w) return;
    if (c)
        w->setCursor(c->cursor);
    else
        w->setCursor(Qt::BlankCursor);
}
}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name) {
    auto v = reinterpret_cast<std::uintptr_t>(name);
    // A value below 0x10000 is a resource number, not a pointer to text, so it must be sorted out
    // before the name is read as a string.
    if (v != 0 && v < 0x10000) {
        static auto* standard = new std::map<int, CursorObj*>;  // shared for the whole run
        int idc = static_cast<int>(v);
        if (idc < 32512 || idc > 32651) return nullptr;
        CursorObj*& c = (*standard)[idc];
        // Made on first request, so repeated loads of one number give the same handle. The stock
        // flag makes DestroyCursor refuse it, since other callers may hold it too.
        if (!c) {
            c = new CursorObj;
            c->shape = idc;
            c->cursor = QCursor(ShapeFor(idc));
            c->stock = true;
        }
        return c;
    }
    if (!name || !instance) return nullptr;
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = g_current;
    g_current = cursor;
    if (g_waitCount == 0) Apply(cursor);
    return old;
}

HCURSOR GetCursor() { return g_current; }

HCURSOR CreateCursor(HINSTANCE, int xHot, int yHot, int width, int height, const void* andMask,
                     const void* xorMask) {
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || !andMask || !xorMask) return nullptr;
    platform::EnsureToolkit();
    const auto* a = static_cast<const unsigned char*>(andMask);
    const auto* x = static_cast<const unsigned char*>(xorMask);
    // Bytes per mask row, rounded up to whole 16-bit words: width 16 gives 2 bytes, width 17 gives
    // 4.
    const int stride = ((width + 15) / 16) * 2;
    QImage img(width, height, QImage::Format_ARGB32);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            // The leftmost pixel is the top bit of its byte: column 10 is in byte 1, shifted down
            // by 5.
            bool an = (a[row * stride + col / 8] >> (7 - col % 8)) & 1;
            bool xo = (x[row * stride + col / 8] >> (7 - col % 8)) & 1;
            // AND 1 with XOR 0 is see-through, AND 0 gives black or white by the XOR bit. Both
            // bits set would invert the screen in Win32; here it is drawn black.
            QRgb px = an ? (xo ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0))
                         : (xo ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 255));
            img.setPixel(col, row, px);
        }
    auto* c = new CursorObj;
    c->cursor = QCursor(QPixmap::fromImage(img), xHot, yHot);
    return c;
}

BOOL DestroyCursor(HCURSOR cursor) {
    if (!cursor || cursor->stock) return FALSE;
    // The current cursor and the registry must let go of the handle before it is deleted. One
    // cursor can be registered under several names, so the whole map is walked.
    if (g_current == cursor) g_current = nullptr;
    for (auto it = Registry().begin(); it != Registry().end();)
        it = it->second == cursor ? Registry().erase(it) : std::next(it);
    delete cursor;
    return TRUE;
}

HCURSOR platform::CreateCursorFromBitmap(const CBitmap& bitmap, COLORREF transparent, int xHot, int yHot) {
    if (!bitmap.m_hObject) return nullptr;
    platform::EnsureToolkit();
    QImage img = bitmap.m_hObject->image.convertToFormat(QImage::Format_ARGB32);
    QRgb key = gdi::ToQColor(transparent).rgb();
    // The comparison leaves out the alpha byte, so a match depends on the colour alone.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF)) img.setPixel(x, y, qRgba(0, 0, 0, 0));
    auto* c = new CursorObj;
    c->cursor = QCursor(QPixmap::fromImage(img), xHot, yHot);
    return c;
}

void platform::RegisterCursor(const std::string& name, HCURSOR cursor) { Registry()[name] = cursor; }

namespace {
bool g_waitShown = false;  // the toolkit's override cursor is set

// Runs later than the BeginWaitCursor that asked for it, so it checks again that a wait is still
// on. g_waitShown keeps a begin, end, begin sequence before the first paint from setting two
// override cursors where one restore follows.
void ShowWait() {
    if (g_waitCount == 0 || g_waitShown || !QGuiApplication::instance()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_waitShown = true;
}
}  // namespace

void platform::BeginWaitCursor() {
    if (g_waitCount++ != 0 || !QGuiApplication::instance()) return;
    // The wait cursor comes from the desktop's cursor theme, read from disk when a window first shows it:
    // a wait begun before anything is on screen (start-up) shows it once the first window has painted.
    wndimpl::AfterFirstPaint(ShowWait);
}

void platform::EndWaitCursor() {
    if (g_waitCount == 0) return;
    if (--g_waitCount == 0 && QGuiApplication::instance()) {
        if (g_waitShown) QApplication::restoreOverrideCursor();
        g_waitShown = false;
        // SetCursor calls made during the wait were held back, so the latest one is put on the
        // widget now.
        Apply(g_current);
    }
}

bool platform::IsWaitCursorShown() { return g_waitCount > 0; }

int platform::CursorShape(HCURSOR cursor) { return cursor ? cursor->shape : 0; }

void CWnd::BeginWaitCursor() { platform::BeginWaitCursor(); }
void CWnd::EndWaitCursor() { platform::EndWaitCursor(); }
