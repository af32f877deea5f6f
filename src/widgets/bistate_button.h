// CBiStateButton: the owner-drawn push button that shows its caption in one of two colours by its state
// (0 normal, 1 lit), repeats its command while held (a few ids), sends the press-to-talk command on press
// and release (id 230), and turns a right click into an alternate command chosen by caption or id.
// Create it as an owner-drawn push button (WS_CHILD | WS_VISIBLE | BS_OWNERDRAW) with its fixed id.
// Every notification is WM_COMMAND (id, 0) sent to the owner; the ordinary click is the standard
// BN_CLICKED of the button's own id.
#pragma once

#include <string>

#include "platform/controls.h"

// 1 exactly while the press-to-talk button 230 is held with the left button.
extern int g_pttheld;
// Set by a right click on a band button while a second receiver is in use: the band selection then
// recalls the band into VFO B (it reads and clears the flag).
extern int g_bandrightclick;

class CBiStateButton : public CButton {
  public:
    CBiStateButton();

    void SetOnColor(COLORREF color);   // caption colour of state 1
    void SetOffColor(COLORREF color);  // caption colour of state 0
    // 0 normal, 1 lit; any other value leaves the caption in the DC's current colour.
    void SetState(int state);
    int GetBiState() const { return m_state; }
    COLORREF GetOnColor() const { return m_oncolor; }
    COLORREF GetOffColor() const { return m_offcolor; }

    // The cornerless black frame of the owner draw; the rectangle shrinks by one.
    static void DrawFrame(CDC* dc, CRect* rect);
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    CFont m_font;

  protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

    void SendToOwner(int command);
    // Sends command, makes it the repeat command and starts the first-delay timer.
    void Repeat(int command);
    void StopRepeat();

    int m_repeatcmd = 0;
    COLORREF m_oncolor;
    COLORREF m_offcolor;
    int m_state = 0;

  private:
    void Press();
    void RightPress();
};

// Background brush colour of an owner-drawn button by its id: the centre or side colour, or CLR_INVALID
// for the system face colour.
COLORREF ButtonBackColor(int id);
