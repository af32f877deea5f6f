// Toolkit side of menus. Included only by platform .cpp files.
#pragma once

#include <string>
#include <vector>

#include "platform/menu.h"

class QMenu;

struct MenuItem {
    UINT id = 0;
    std::string text;
    UINT flags = 0;
    MenuData* sub = nullptr;  // owned
};

struct MenuData {
    std::vector<MenuItem> items;
    bool popup = false;
    bool parentOwned = false;  // inside another menu, which frees it
    CMenu* owner = nullptr;    // the wrapper that owns it
    CMenu* temp = nullptr;     // the wrapper FromHandle hands out
};

namespace menuimpl {
// Fills a QMenu from the tree; with notifyOwner, choosing an item posts WM_COMMAND to owner.
void BuildQMenu(QMenu* qm, MenuData* d, CWnd* owner, bool notifyOwner);
}  // namespace menuimpl
