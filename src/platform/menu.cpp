// Menus: our own item tree, shown through QMenu / QMenuBar.
#include "platform/menu.h"

#include <QAction>
#include <QMenu>
#include <cstdint>
#include <map>

#include "platform/clock.h"
#include "platform/dispatch.h"
#include "platform/frame.h"
#include "platform/internal/menu_impl.h"
#include "platform/internal/wnd_impl.h"

namespace {

// A function-local static is built on first use, so a table registered during another file's
// static initialisation finds the map ready.
std::map<std::string, std::vector<MenuItemDef>>& Registry() {
    static std::map<std::string, std::vector<MenuItemDef>> r;
    return r;
}

// An empty function means that no script is set; TrackPopupMenu tests it as a bool.
platform::PopupMenuScript& Script() {
    static platform::PopupMenuScript s;
    return s;
}

// Frees a menu and its submenus, children first. The owning CMenu loses its handle here, so if it
// outlives the data it is left empty instead of pointing at freed memory.
void FreeMenu(MenuData* d) {
    if (!d) return;
    for (auto& it : d->items)
        if (it.sub) FreeMenu(it.sub);
    if (d->owner) d->owner->m_hMenu = nullptr;
    if (d->temp) {
        // With its handle cleared, the wrapper's destructor finds no menu in DestroyMenu and
        // returns at once.
        d->temp->m_hMenu = nullptr;
        delete d->temp;
    }
    delete d;
}

// Copies a table into a tree of items, recursing for children. An entry becomes a pop-up when it
// has children or carries MF_POPUP, so the flag alone gives an empty submenu and children are
// enough without the flag. Submenus are marked parentOwned, which leaves their release to the
// parent's FreeMenu.
void Fill(MenuData* d, const std::vector<MenuItemDef>& table) {
    for (const auto& def : table) {
        MenuItem it;
        it.id = def.id;
        it.text = def.caption;
        it.flags = def.flags & ~MF_POPUP;
        if (!def.popup.empty() || (def.flags & MF_POPUP)) {
            it.sub = new MenuData;
            it.sub->popup = true;
            it.sub->parentOwned = true;
            it.flags |= MF_POPUP;
            Fill(it.sub, def.popup);
        }
        d->items.push_back(std::move(it));
    }
}

// Finds an item by command (searching submenus) or by position.
MenuItem* Find(MenuData* d, UINT item, UINT flags) {
    if (!d) return nullptr;
    // A position counts at this level and does not descend. By command the search is depth first
    // and the first match wins; pop-ups and separators are passed over, so they are reached by
    // position.
    if (flags & MF_BYPOSITION) return item < d->items.size() ? &d->items[item] : nullptr;
    for (auto& it : d->items) {
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) return &it;
        if (it.sub)
            if (MenuItem* f = Find(it.sub, item, flags)) return f;
    }
    return nullptr;
}

// Builds the item that AppendMenu, InsertMenu and ModifyMenu store. MF_BYPOSITION is stripped
// because it says how the caller addressed an item, not what the item is. With MF_POPUP the number
// is a menu handle, and marking it parentOwned hands the submenu over: its CMenu can then go out
// of scope without freeing it.
MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    MenuItem it;
    it.flags = flags & ~MF_BYPOSITION;
    it.text = text ? text : "";
    if (flags & MF_POPUP) {
        it.sub = reinterpret_cast<MenuData*>(idOrPopup);
        if (it.sub) it.sub->parentOwned = true;
    } else {
        it.id = static_cast<UINT>(idOrPopup);
    }
    return it;
}

// Copies the tree for a script: a pop-up gets id 0, and grayed and disabled both come out as not
// enabled.
void CollectView(const MenuData* d, std::vector<platform::MenuItemView>& out) {
    if (!d) return;
    for (const auto& it : d->items) {
        platform::MenuItemView v;
        v.id = (it.flags & MF_POPUP) ? 0 : it.id;
        v.text = it.text;
        v.checked = it.flags & MF_CHECKED;
        v.enabled = !(it.flags & (MF_GRAYED | MF_DISABLED));
        v.separator = it.flags & MF_SEPARATOR;
        if (it.sub) CollectView(it.sub, v.popup);
        out.push_back(std::move(v));
    }
}

// Tells whether a user could pick this id. A disabled pop-up hides its whole subtree, and 0 is
// refused because it stands for cancel.
bool Choosable(const MenuData* d, UINT id) {
    if (!d || id == 0) return false;
    for (const auto& it : d->items) {
        if (it.flags & (MF_GRAYED | MF_DISABLED)) continue;
        if (it.sub) {
            if (Choosable(it.sub, id)) return true;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Rebuilds qm from the tree. With notifyOwner a triggered command posts WM_COMMAND itself; without
// it the caller reads the choice from the action's data, as TrackPopupMenu does, so the command is
// not posted twice.
void menuimpl::BuildQMenu(QMenu* qm, MenuData* d, CWnd* owner, bool notifyOwner) {
    qm->clear();
    if (!d) return;
    for (size_t i = 0; i < d->items.size(); ++i) {
        const MenuItem& it = d->items[i];
        QString text = QString::fromStdString(it.text);
        if (it.flags & MF_SEPARATOR) {
            qm->addSeparator();
        } else if (it.sub) {
            QMenu* sub = qm->addMenu(text);
            MenuData* sd = it.sub;
            const UINT index = static_cast<UINT>(i);
            // Runs just before the submenu opens. The owner may change checks or items while
            // handling WM_INITMENUPOPUP, so the submenu is built again afterwards to show them.
            // That rebuild clears the entries of sub, not sub itself, so this connection stays.
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, sd, owner, index, notifyOwner] {
                if (platform::IsLiveWindow(owner))
                    owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(CMenu::FromHandle(sd)),
                                       MAKELPARAM(index, 0));
                BuildQMenu(sub, sd, owner, notifyOwner);
            });
            BuildQMenu(sub, sd, owner, notifyOwner);
            sub->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
        } else {
            QAction* a = qm->addAction(text);
            a->setData(static_cast<uint>(it.id));
            // Checkable just while checked, so an unchecked command shows no empty check box.
            a->setCheckable(it.flags & MF_CHECKED);
            a->setChecked(it.flags & MF_CHECKED);
            a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
            if (notifyOwner) {
                const UINT id = it.id;
                QObject::connect(a, &QAction::triggered, a, [owner, id] {
                    if (platform::IsLiveWindow(owner)) owner->PostMessage(WM_COMMAND, id, 0);
                });
            }
        }
    }
}

CMenu::~CMenu() { DestroyMenu(); }

// Prefers the CMenu that owns the data. Without one, a wrapper is made once and kept in the data,
// so repeated calls give the same pointer; it belongs to the menu, and FreeMenu deletes it.
CMenu* CMenu::FromHandle(HMENU h) {
    if (!h) return nullptr;
    if (h->owner) return h->owner;
    if (!h->temp) {
        h->temp = new CMenu;
        h->temp->m_hMenu = h;
    }
    return h->temp;
}

// Refuses when a menu is already held, since overwriting the handle would leak it.
BOOL CMenu::CreateMenu() {
    if (m_hMenu) return FALSE;
    m_hMenu = new MenuData;
    m_hMenu->owner = this;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
    if (!CreateMenu()) return FALSE;
    m_hMenu->popup = true;
    return TRUE;
}

// Lets go of the handle first, then frees the data unless a parent menu owns it. Because the
// destructor comes through here, a local CMenu appended to another menu can be destroyed while its
// items live on in the parent.
BOOL CMenu::DestroyMenu() {
    MenuData* d = m_hMenu;
    if (!d) return FALSE;
    m_hMenu = nullptr;
    if (d->temp && d->temp == this) return FALSE;  // a temporary wrapper owns nothing
    if (d->owner == this) d->owner = nullptr;
    // A submenu inside another menu goes with that menu.
    if (!d->parentOwned) FreeMenu(d);
    return TRUE;
}

// Takes over a handle. Data that already has an owner keeps it, so FromHandle still returns the
// earlier CMenu.
BOOL CMenu::Attach(HMENU h) {
    if (m_hMenu || !h) return FALSE;
    m_hMenu = h;
    if (!h->owner) h->owner = this;
    return TRUE;
}

// Gives up the handle without freeing the data; unless a parent menu owns it, the caller must now
// destroy it or attach it elsewhere.
HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    if (h && h->owner == this) h->owner = nullptr;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::LoadMenu(LPCTSTR name) {
    auto it = Registry().find(platform::ResourceKey(name));
    if (it == Registry().end()) return FALSE;
    return LoadMenu(it->second);
}

// The table is copied, so later changes to this menu do not reach a registered table. Fails when a
// menu is already held.
BOOL CMenu::LoadMenu(const std::vector<MenuItemDef>& table) {
    if (!CreateMenu()) return FALSE;
    Fill(m_hMenu, table);
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    if (!m_hMenu) return FALSE;
    // A pop-up without a submenu is refused, so no childless handle gets into the tree here.
    if ((flags & MF_POPUP) && !idOrPopup) return FALSE;
    m_hMenu->items.push_back(MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    if (!m_hMenu) return FALSE;
    if ((flags & MF_POPUP) && !idOrPopup) return FALSE;
    auto& items = m_hMenu->items;
    // Without a usable target the item goes to the end: in a menu of 3 items, position 9 leaves at
    // = 3. A command id is looked up at this level alone, unlike in ModifyMenu, which searches
    // submenus too.
    size_t at = items.size();
    if (flags & MF_BYPOSITION) {
        if (position < items.size()) at = position;
    } else {
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].sub && items[i].id == position) at = i;
    }
    items.insert(items.begin() + static_cast<long>(at), MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    MenuItem* it = Find(m_hMenu, position, flags);
    if (!it) return FALSE;
    MenuData* oldSub = it->sub;
    MenuItem next = MakeItem(flags, idOrPopup, text);
    // The replaced submenu is freed because the item was its owner. Passing the same submenu
    // again, say to change its caption, keeps it alive.
    if (oldSub && oldSub != next.sub) FreeMenu(oldSub);
    *it = std::move(next);
    return TRUE;
}

// Serves DeleteMenu and RemoveMenu, which differ in the fate of a submenu: it is freed, or else
// released from its parent so that its own CMenu or the caller must destroy it. By command the
// search goes into submenus; by position it stays at this level.
static bool EraseItem(MenuData* d, UINT item, UINT flags, bool destroy) {
    if (!d) return false;
    auto& items = d->items;
    for (size_t i = 0; i < items.size(); ++i) {
        bool match = (flags & MF_BYPOSITION) ? i == item : (!items[i].sub && items[i].id == item);
        if (match) {
            if (items[i].sub) {
                if (destroy)
                    FreeMenu(items[i].sub);
                else
                    items[i].sub->parentOwned = false;
            }
            items.erase(items.begin() + static_cast<long>(i));
            return true;
        }
        if (!(flags & MF_BYPOSITION) && items[i].sub && EraseItem(items[i].sub, item, flags, destroy))
            return true;
    }
    return false;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return EraseItem(m_hMenu, position, flags, true); }
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return EraseItem(m_hMenu, position, flags, false); }

UINT CMenu::GetMenuItemCount() const {
    // No menu gives 0xFFFFFFFF, which keeps it apart from an empty menu's 0.
    return m_hMenu ? static_cast<UINT>(m_hMenu->items.size()) : 0xFFFFFFFFu;
}

UINT CMenu::GetMenuItemID(int position) const {
    if (!m_hMenu || position < 0 || static_cast<size_t>(position) >= m_hMenu->items.size())
        return 0xFFFFFFFFu;
    const MenuItem& it = m_hMenu->items[static_cast<size_t>(position)];
    if (it.sub) return 0xFFFFFFFFu;
    return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    const MenuItem* it = Find(m_hMenu, item, flags);
    if (!it) return 0xFFFFFFFFu;
    UINT s = it->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP);
    // A pop-up also reports its item count above the low byte: 3 items add 0x300.
    if (it->sub) s |= static_cast<UINT>(it->sub->items.size()) << 8;
    return s;
}

int CMenu::GetMenuString(UINT item, std::string& text, UINT flags) const {
    const MenuItem* it = Find(m_hMenu, item, flags);
    // An item that is not found gives an empty text and 0, just as an item with an empty caption
    // does.
    text = it ? it->text : "";
    return static_cast<int>(text.size());
}

// The one argument carries both the way to look the item up (MF_BYPOSITION or by command) and the
// new state; without MF_CHECKED the mark is removed.
UINT CMenu::CheckMenuItem(UINT item, UINT check) {
    MenuItem* it = Find(m_hMenu, item, check);
    if (!it) return 0xFFFFFFFFu;
    UINT old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
    MenuItem* it = Find(m_hMenu, item, enable);
    if (!it) return 0xFFFFFFFFu;
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

// Checks one item of a range and clears the others: with 10 to 12 and item 11, 10 and 12 lose
// their marks. Gaps in the range are skipped, and the result is FALSE when nothing in it exists.
// An item outside the range leaves the whole range unchecked.
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    if (!m_hMenu) return FALSE;
    bool found = false;
    for (std::uint64_t id = first; id <= last; ++id) {  // wide, so that last = UINT_MAX ends the loop
        const UINT i = static_cast<UINT>(id);
        MenuItem* it = Find(m_hMenu, i, flags);
        if (!it) continue;
        found = true;
        if (i == item)
            it->flags |= MF_CHECKED;
        else
            it->flags &= ~MF_CHECKED;
    }
    return found;
}

CMenu* CMenu::GetSubMenu(int position) const {
    if (!m_hMenu || position < 0 || static_cast<size_t>(position) >= m_hMenu->items.size()) return nullptr;
    // An ordinary command has no submenu, so FromHandle gets null and returns null.
    return FromHandle(m_hMenu->items[static_cast<size_t>(position)].sub);
}

namespace {
CPoint g_lastpopuppoint;
}  // namespace

CPoint platform::LastPopupMenuPoint() { return g_lastpopuppoint; }

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT) {
    if (!m_hMenu || !platform::IsLiveWindow(owner)) return FALSE;
    g_lastpopuppoint = CPoint(x, y);
    if (!(flags & TPM_NONOTIFY)) {
        owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(this), MAKELPARAM(0, 0));
        // The owner's handler has just run and may have destroyed the menu or the window, so both
        // are tested again.
        if (!m_hMenu || !platform::IsLiveWindow(owner)) return FALSE;
    }
    UINT chosen = 0;
    if (Script()) {
        // Called through a copy, so a script may replace or clear the registered one while it
        // runs.
        auto script = Script();
        UINT answer = script(platform::ViewMenu(this));
        chosen = Choosable(m_hMenu, answer) ? answer : 0;
    } else if (platform::CanWaitForUser()) {
        QMenu qm;
        menuimpl::BuildQMenu(&qm, m_hMenu, owner, false);
        platform::ModalScope up([&qm] { qm.close(); });
        QAction* a = qm.exec(QPoint(x, y));
        if (a && a->data().isValid()) chosen = a->data().toUInt();
    }
    // With TPM_RETURNCMD a cancel is 0 and nothing is posted. Otherwise the result is TRUE even
    // after a cancel, so it does not tell whether something was chosen.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen && platform::IsLiveWindow(owner)) owner->PostMessage(WM_COMMAND, chosen, 0);
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    if (!menu) return FALSE;
    // Going through the owner clears its handle too, and leaves a submenu that a parent holds in
    // place.
    if (menu->owner) return menu->owner->DestroyMenu();
    FreeMenu(menu);
    return TRUE;
}

// A second table under the same name replaces the first; menus already loaded keep their own
// copies.
void platform::RegisterMenu(const std::string& name, std::vector<MenuItemDef> table) {
    Registry()[name] = std::move(table);
}

void platform::RegisterMenu(UINT id, std::vector<MenuItemDef> table) {
    RegisterMenu(std::to_string(id), std::move(table));
}

// Passing an empty function takes the script away again.
void platform::SetPopupMenuScript(PopupMenuScript script) { Script() = std::move(script); }

std::vector<platform::MenuItemView> platform::ViewMenu(const CMenu* menu) {
    std::vector<MenuItemView> out;
    if (menu) CollectView(menu->m_hMenu, out);
    return out;
}
