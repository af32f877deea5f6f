// CFilterControl: the filter graphic (id 166): a yellow trapezoid showing the receive filter's width and
// its IF shift on a -6000..+6000 Hz grid. Dragging with the left button moves the shift (WM_DRAGMOVE
// posted, read GetShift); a right click near the right or left end selects the next or the previous
// filter of the main filter table through the front panel.
// CFilterPanel: the grey erase-background handler shared by the memory window and the sweep panel.
#pragma once

#include <string>

#include "platform/wnd.h"

class CFilterControl : public CWnd {
  public:
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    void SetWidth(int hz);  // drawn at most 9000 Hz wide, labelled with the width as set
    void SetShift(int hz);
    int GetShift() const { return m_shift; }
    int GetWidth() const { return m_width; }
    // Hz per pixel of the usable width (range / (width - 4)); 0 when the control has no usable width.
    double HzPerPixel() const;
    // Geometry of the passband at the present width, shift and size: the x of its left and right top
    // ends and the y of its top edge.
    void PassbandGeometry(int* left, int* right, int* top) const;
    std::string WidthLabel() const;

  protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;

  private:
    CRect m_rect;
    int m_id = 0;
    double m_pixelsperhz = 0;
    double m_hzperpixel = 0;
    int m_drawnwidth = 0;
    int m_width = 0;
    int m_shift = 0;
    CFont m_font;
    int m_lastx = 0;
    std::string m_label;
    int m_rangelow = -6000;
    int m_rangehigh = 6000;
    CRect m_handles[3];
};

class CFilterPanel : public CWnd {
  public:
    // Fills the window's client area grey (RGB(128,128,128)); answers the erase as done.
    static BOOL EraseGrey(CWnd* wnd, CDC* dc);

  protected:
    BOOL OnEraseBkgnd(CDC* dc) override { return EraseGrey(this, dc); }
};
