// CPHButton: a press-and-hold button that tells its owner separately when it is pressed (WM_COMMAND 1405)
// and released (WM_COMMAND 1406); its ordinary click arrives between the two. The front panel's "REV"
// button (id 108) is one. It paints like CBiStateButton.
#pragma once

#include "platform/controls.h"

inline constexpr int ID_HOLD_PRESSED = 1405;
inline constexpr int ID_HOLD_RELEASED = 1406;

class CPHButton : public CButton {
  public:
    CPHButton();
    void SetOnColor(COLORREF color);   // caption colour of state 1
    void SetOffColor(COLORREF color);  // caption colour of state 0
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    CFont m_font;
    COLORREF m_oncolor = RGB(0, 0, 255);
    COLORREF m_offcolor = RGB(0, 0, 0);
    int m_state = 0;  // never changed: the caption shows in the normal colour

  protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
};
