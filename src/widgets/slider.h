// CSlider: the owner-drawn vertical slider (top = maximum, bottom = minimum). When the operator moves it,
// it sends its owner a message whose number is its own control id, with wParam = the id and lParam = the
// new value. SetRange and SetPos move it without notifying; GetPos reads the value. A 6-pixel zone at each
// end gives the maximum or the minimum.
#pragma once

#include "platform/wnd.h"

class CSlider : public CWnd {
  public:
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    void SetRange(int minimum, int maximum);
    // Moves the thumb to the value's place and stores the value (a negative value is stored as 0).
    void SetPos(int value);
    int GetPos() const { return m_value; }
    void NotifyOwner();
    // The value at a point (stored as the value); the end zones give the maximum and the minimum.
    int ValueFromPoint(int x, int y);
    // The thumb y of a value.
    int PointFromValue(int value) const;
    int ThumbY() const { return m_point.y; }
    int GetRangeMin() const { return m_min; }
    int GetRangeMax() const { return m_max; }

  protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;

  private:
    void Track(CPoint point, bool capture);
    CPoint m_point;
    CBrush m_brushes[3];
    CPen m_pens[6];
    int m_value = 0;
    int m_min = 0;
    int m_max = 10;
    int m_id = 0;
    CRect m_rect;
};
