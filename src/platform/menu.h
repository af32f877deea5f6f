// Menus: CMenu built from a table of {id, caption, flags, popup children} or item by item, used as a
// frame's menu bar or tracked as a pop-up at a point. Check and enable states follow the MF_ flags;
// the owner gets WM_INITMENUPOPUP before a pop-up shows and WM_COMMAND for the chosen item (posted;
// with TPM_RETURNCMD the id is returned instead). Under a test script a tracked pop-up never blocks:
// the script sees the items and answers the id chosen, or 0 for cancel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/wintypes.h"
#include "platform/winuser.h"

struct MenuData;
using HMENU = MenuData*;
class CWnd;

// One entry of a menu table: a command (id, caption), a separator (MF_SEPARATOR) or a pop-up (children).
struct MenuItemDef {
    UINT id = 0;
    std::string caption;
    UINT flags = 0;
    std::vector<MenuItemDef> popup;
};

class CMenu {
  public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU h);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL Attach(HMENU h);
    HMENU Detach();
    // A table registered with platform::RegisterMenu under the name or number.
    BOOL LoadMenu(LPCTSTR name);
    BOOL LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCE(static_cast<int>(id))); }
    BOOL LoadMenu(const std::vector<MenuItemDef>& table);

    // MF_POPUP items pass the submenu's HMENU as idOrPopup; the menu then owns the submenu.
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL RemoveMenu(UINT position, UINT flags);
    UINT GetMenuItemCount() const;
    // The command id at a position; 0xFFFFFFFF for a pop-up or a bad position.
    UINT GetMenuItemID(int position) const;
    // MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP; 0xFFFFFFFF when not found.
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, std::string& text, UINT flags) const;
    // Return the previous state (MF_CHECKED / MF_GRAYED | MF_DISABLED), or 0xFFFFFFFF when not found.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    CMenu* GetSubMenu(int position) const;
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};

BOOL DestroyMenu(HMENU menu);

namespace platform {

void RegisterMenu(const std::string& name, std::vector<MenuItemDef> table);
void RegisterMenu(UINT id, std::vector<MenuItemDef> table);

// What a pop-up shows, as a script sees it.
struct MenuItemView {
    UINT id = 0;
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool separator = false;
    std::vector<MenuItemView> popup;
};
// Answers a tracked pop-up: the id chosen, or 0 for cancel. A disabled or unknown id counts as cancel.
using PopupMenuScript = std::function<UINT(const std::vector<MenuItemView>& items)>;
// With a script every tracked pop-up is answered by it; without one, under the manual clock a pop-up is
// cancelled at once, otherwise it is shown and tracked by the toolkit.
void SetPopupMenuScript(PopupMenuScript script);
// Items of a menu as a script would see them.
std::vector<MenuItemView> ViewMenu(const CMenu* menu);
// The screen point at which the last pop-up was tracked (where its top-left corner goes).
CPoint LastPopupMenuPoint();

}  // namespace platform
