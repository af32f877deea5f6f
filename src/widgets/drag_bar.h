// CDragit: a signed offset in Hz (RIT/XIT 2382, passband shift 2386) shown as a bar with a position
// marker above a moving tick scale. A click on the bar, a double-click on the tick scale or a right click
// (reset to 0) picks a value (WM_DRAGPICK sent, read GetPickedValue); dragging moves the value
// (WM_DRAGMOVE posted, read GetValue): absolutely inside the bar, by the step per pixel outside it.
#pragma once

#include <string>

#include "platform/wnd.h"

class CDragit : public CWnd {
  public:
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    void SetValue(double value);
    void SetRange(int minimum, int maximum);
    void SetStep(int step);  // value units per pixel of the tick scale and of drags outside the bar
    double GetValue() const { return m_value; }
    double GetPickedValue() const { return m_picked; }
    int GetStep() const { return m_step; }

    // Geometry of the last paint or of the present size: the bar and the units per bar pixel
    // ((maximum - minimum) / bar width in whole units; 0 when the bar has no width).
    CRect BarRect() const;
    double UnitsPerPixel() const;
    // The scale value at the tick area's first pixel.
    long long TickStart() const;

  protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;

  private:
    void Pick(double value);
    CRect m_rect;
    int m_id = 0;
    double m_value = 0;
    double m_lastdrag = 0;
    double m_picked = 0;
    CFont m_font;
    int m_lastx = 0;
    std::string m_label;
    int m_step = 1;
    int m_min = 0;
    int m_max = 0;
};
