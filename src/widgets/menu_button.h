// CMenuBtn: an owner-drawn push button with a small down-pointing triangle that drops down the first
// sub-menu of its menu when pressed. The chosen command reaches the button's parent as an ordinary menu
// command; the button itself sends nothing (not even its own click, whose id may equal a menu command).
#pragma once

#include "platform/controls.h"
#include "platform/menu.h"

// Posted by the button to itself to repaint once the menu has closed.
inline constexpr UINT kMenuButtonRepaint = WM_APP + 0x2D1;

class CMenuBtn : public CButton {
  public:
    // Loads the menu (a registered menu table); called once after creation.
    BOOL LoadMenu(UINT menuId);
    // Shows sub-menu 0 under the button; nothing without a loaded menu.
    void ShowMenu();
    // The cornerless frame, and a second frame inside it when the button has the focus.
    static void DrawFrame(CDC* dc, CRect* rect, bool focus);
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CFont m_font;
    CMenu* m_popup = nullptr;
    CMenu m_menu;
};
