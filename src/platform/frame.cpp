// CFrameWnd: menu bar, docked bars, client area and accelerators.
#include "platform/frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>
#include <map>

#include "platform/app.h"
#include "platform/dispatch.h"
#include "platform/internal/menu_impl.h"
#include "platform/internal/wnd_impl.h"

// Turns CMenu data into a toolkit menu bar, stacks that bar and the docked bars above the client
// area, and turns key messages into WM_COMMAND. Accelerator tables wait in a process-wide registry
// until a frame copies one, which also installs an application-wide event filter. The filter
// claims a frame's accelerator keys ahead of the toolkit's shortcuts, and the key message then
// passes through PreTranslateMessage to TranslateAccelerator. Both ends match with
// FindAccelerator, so a change there affects claiming and translating alike.
const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {
// The map is built on the first call, so a table registered during static initialisation of
// another file finds it ready.
std::map<std::string, std::vector<ACCEL>>& AccelRegistry() {
    static std::map<std::string, std::vector<ACCEL>> r;
    return r;
}

// Empties the bar and fills it again from the menu data; a null menu leaves it empty. Top-level
// separators are dropped.
void BuildMenuBar(QMenuBar* bar, CMenu* menu, CWnd* owner) {
    bar->clear();
    if (!menu || !menu->m_hMenu) return;
    MenuData* d = menu->m_hMenu;
    for (size_t i = 0; i < d->items.size(); ++i) {
        const MenuItem& it = d->items[i];
        QString text = QString::fromStdString(it.text);
        if (it.sub) {
            QMenu* qm = bar->addMenu(text);
            MenuData* sd = it.sub;
            const UINT index = static_cast<UINT>(i);
            // The owner is told first and the submenu rebuilt afterwards, so items changed in the
            // WM_INITMENUPOPUP handler show in the menu that opens. The raw sd pointer must stay
            // valid while this QMenu can open.
            QObject::connect(qm, &QMenu::aboutToShow, qm, [qm, sd, owner, index] {
                if (platform::IsLiveWindow(owner))
                    owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(CMenu::FromHandle(sd)),
                                       MAKELPARAM(index, 0));
                menuimpl::BuildQMenu(qm, sd, owner, true);
            });
            menuimpl::BuildQMenu(qm, sd, owner, true);
        } else if (!(it.flags & MF_SEPARATOR)) {
            QAction* a = bar->addAction(text);
            const UINT id = it.id;
            a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
            // Posted, not sent: the command handler runs after the toolkit's signal has returned,
            // so it may rebuild this very bar.
            QObject::connect(a, &QAction::triggered, a, [owner, id] {
                if (platform::IsLiveWindow(owner)) owner->PostMessage(WM_COMMAND, id, 0);
            });
        }
    }
}
// The window a toolkit object belongs to: the focus window's widget chain, else the layer's focus.
CWnd* WindowOfObject(QObject* obj) {
    QWidget* w = qobject_cast<QWidget*>(obj);
    if (!w)
        if (auto* win = qobject_cast<QWindow*>(obj))
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == win) w = top;
    // Climbs to the nearest enclosing widget that carries a live window; focus and active window
    // are the fallback.
    for (; w; w = w->parentWidget()) {
        if (auto* o = dynamic_cast<OuterWidget*>(w); o && platform::IsLiveWindow(o->wnd)) return o->wnd;
        if (auto* c = dynamic_cast<ClientWidget*>(w); c && platform::IsLiveWindow(c->wnd)) return c->wnd;
    }
    if (CWnd* f = CWnd::GetFocus()) return f;
    return CWnd::GetActiveWindow();
}

// True when a frame that sees this key before any window (the focus window's chain and the main window,
// as PreTranslateMessage walks them) has it in its accelerator table.
bool AcceleratorWanted(QObject* obj, const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const UINT vk = wndimpl::VirtualKeyFromQt(e->key(), mods);
    const QString text = e->text();
    std::vector<CWnd*> chain;
    // The limit of 64 ends the walk even if the parent links form a loop.
    for (CWnd* w = WindowOfObject(obj); w && chain.size() < 64; w = w->GetParent()) chain.push_back(w);
    if (CWnd* main = AfxGetMainWnd()) chain.push_back(main);
    for (CWnd* w : chain) {
        auto* frame = dynamic_cast<CFrameWnd*>(w);
        // The same conditions as in TranslateAccelerator: claiming a key for a disabled frame
        // would take it from the menu bar without producing a command.
        if (!frame || !platform::IsLiveWindow(frame) || !frame->IsWindowEnabled()) continue;
        if (vk && frame->FindAccelerator(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, shift, ctrl, alt)) return true;
        // No character message exists yet at this point, so the text of the key event stands in
        // for it when character entries are tested.
        for (QChar c : text)
            if (frame->FindAccelerator(alt ? WM_SYSCHAR : WM_CHAR, c.unicode(), shift, ctrl, alt))
                return true;
    }
    return false;
}

// Windows translates accelerators before menu mnemonics see a key; the toolkit asks its shortcuts
// (the menu bar's Alt+letter among them) first. A key of an accelerator table is claimed here, so it
// reaches the window as a key press and goes through TranslateAccelerator.
class AcceleratorsFirst : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::ShortcutOverride) return false;
        auto* key = static_cast<QKeyEvent*>(ev);
        if (!AcceleratorWanted(obj, key)) return false;
        // An accepted ShortcutOverride makes the toolkit deliver the key as an ordinary key press
        // instead of trying its shortcuts.
        key->accept();
        return true;
    }
};

void ClaimAcceleratorKeys() {
    static bool installed = false;
    // Without an application object nothing is marked as installed, so a later call tries again.
    // The filter is a child of the application and is deleted with it.
    if (installed || !QCoreApplication::instance()) return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new AcceleratorsFirst(QCoreApplication::instance()));
}
}  // namespace

// Number 128 becomes "128", the same key the UINT overload of RegisterAccelTable builds; null
// gives an empty key.
std::string platform::ResourceKey(LPCTSTR name) {
    if (!name) return std::string();
    if (IS_INTRESOURCE(name)) return std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

void platform::RegisterAccelTable(const std::string& name, std::vector<ACCEL> table) {
    // Replaces an earlier table of that name; frames that loaded the old one keep their copy.
    AccelRegistry()[name] = std::move(table);
}

void platform::RegisterAccelTable(UINT id, std::vector<ACCEL> table) {
    RegisterAccelTable(std::to_string(id), std::move(table));
}

CFrameWnd::~CFrameWnd() = default;

void CFrameWnd::PreCreateWindowImpl() {
    WndImpl* impl = m_impl;
    impl->relayout = [this] {
        WndImpl* im = m_impl;
        if (!im) return;
        const int w = im->outer->width();
        int y = 0;
        // isVisibleTo also holds while the outer window is still hidden, so the bar's height is
        // reserved before the first show.
        if (im->menuBar && im->menuBar->isVisibleTo(im->outer)) {
            int h = im->menuBar->sizeHint().height();
            im->menuBar->setGeometry(0, 0, w, h);
            y += h;
        }
        for (CWnd* bar : im->bars) {
            WndImpl* b = bar->m_impl;
            if (!b || !(b->style & WS_VISIBLE)) continue;
            int h = b->outer->height();
            // A bar is moved and its inside laid out again only when its strip really changed.
            if (b->outer->geometry() != QRect(0, y, w, h)) {
                b->outer->setGeometry(0, y, w, h);
                wndimpl::LayoutClient(b);
            }
            y += h;
        }
        // The client gets what is left: with 50 pixels of bars in a window 40 high the height is
        // 0, not -10.
        im->client->setGeometry(0, y, w, std::max(0, im->outer->height() - y));
        wndimpl::SyncSurface(im);
    };
    if (impl->menu) {
        impl->menuBar = new QMenuBar(impl->outer);
        impl->menuBar->setNativeMenuBar(false);
        impl->menuBar->show();
        BuildMenuBar(impl->menuBar, impl->menu, this);
    }
}

BOOL CFrameWnd::Create(LPCTSTR, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR menuName,
                       DWORD exStyle, void* context) {
    // A menu already in m_menu wins over menuName. A failed load returns before any window is
    // created.
    if (menuName && !m_menu.m_hMenu && !m_menu.LoadMenu(menuName)) return FALSE;
    CMenu* menu = m_menu.m_hMenu ? &m_menu : nullptr;
    return CreateWindowInternal(exStyle, title, style & ~WS_CHILD, rect, parent, 0, menu, context);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR name) {
    auto it = AccelRegistry().find(platform::ResourceKey(name));
    if (it == AccelRegistry().end()) return FALSE;
    m_accel = it->second;
    ClaimAcceleratorKeys();
    return TRUE;
}

void CFrameWnd::SetAccelTable(std::vector<ACCEL> table) {
    m_accel = std::move(table);
    ClaimAcceleratorKeys();
}

// The first match wins. A virtual-key entry needs exactly its modifiers: FCONTROL with 'S' matches
// Ctrl+S but not Ctrl+Shift+S. A character entry compares only Alt, as Shift and Ctrl already
// shaped the character. The result points into m_accel and is valid until the table is replaced.
const ACCEL* CFrameWnd::FindAccelerator(UINT m, WPARAM key, bool shift, bool ctrl, bool alt) const {
    const bool keyMsg = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    const bool charMsg = m == WM_CHAR || m == WM_SYSCHAR;
    for (const ACCEL& a : m_accel) {
        if (a.fVirt & FVIRTKEY) {
            if (keyMsg && key == a.key && shift == bool(a.fVirt & FSHIFT) &&
                ctrl == bool(a.fVirt & FCONTROL) && alt == bool(a.fVirt & FALT))
                return &a;
        } else if (charMsg && key == a.key && alt == bool(a.fVirt & FALT)) {
            return &a;
        }
    }
    return nullptr;
}

BOOL CFrameWnd::TranslateAccelerator(const MSG* msg) {
    if (!msg || m_accel.empty() || !m_impl || !IsWindowEnabled()) return FALSE;
    const UINT m = msg->message;
    const bool keyMsg = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    const bool charMsg = m == WM_CHAR || m == WM_SYSCHAR;
    if (!keyMsg && !charMsg) return FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0 || m == WM_SYSKEYDOWN || m == WM_SYSCHAR;
    const ACCEL* a = FindAccelerator(m, msg->wParam, shift, ctrl, alt);
    if (!a) return FALSE;
    // The 1 in the high word marks the command as coming from an accelerator. The handler may
    // destroy the frame, so no member is touched after this call.
    SendMessage(WM_COMMAND, MAKEWPARAM(a->cmd, 1), 0);
    return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    if (CWnd::PreTranslateMessage(msg)) return TRUE;
    return TranslateAccelerator(msg);
}

// Frames must therefore be allocated with new.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_impl) return;
    if (m_impl->menu && !m_impl->menuBar) {
        m_impl->menuBar = new QMenuBar(m_impl->outer);
        m_impl->menuBar->setNativeMenuBar(false);
        m_impl->menuBar->show();
    }
    if (m_impl->menuBar) {
        if (m_impl->menu)
            BuildMenuBar(m_impl->menuBar, m_impl->menu, this);
        else
            m_impl->menuBar->hide();
    }
    wndimpl::LayoutClient(m_impl);
    wndimpl::ReportGeometry(this);
}

void CFrameWnd::ShowControlBar(CWnd* bar, BOOL show, BOOL) {
    if (!bar || !bar->m_impl) return;
    // SW_SHOWNA shows the bar without activating it; the layout that follows gives or takes back
    // its strip.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

// The menu bar of any top-level window.
CMenu* CWnd::GetMenu() const { return m_impl ? m_impl->menu : nullptr; }

BOOL CWnd::SetMenu(CMenu* menu) {
    if (!m_impl || (m_impl->style & WS_CHILD)) return FALSE;
    // Only the pointer is kept, so the menu must outlive its use here.
    m_impl->menu = menu;
    DrawMenuBar();
    return TRUE;
}

void CWnd::DrawMenuBar() {
    if (!m_impl || (m_impl->style & WS_CHILD)) return;
    if (m_impl->menu && !m_impl->menuBar) {
        m_impl->menuBar = new QMenuBar(m_impl->outer);
        m_impl->menuBar->setNativeMenuBar(false);
        m_impl->menuBar->show();
    }
    if (m_impl->menuBar) {
        BuildMenuBar(m_impl->menuBar, m_impl->menu, this);
        // Without a menu the emptied bar is hidden, and a frame's layout then reserves no height
        // for it.
        m_impl->menuBar->setVisible(m_impl->menu != nullptr);
    }
    wndimpl::LayoutClient(m_impl);
    wndimpl::ReportGeometry(this);
}
