// CScale: the dial (id 2358): a horizontal frequency scale centred on the VFO A frequency with ticks,
// frequency labels, the names of the bands of the band list and a strip of the licence class's privileges.
// Dragging retunes (WM_DRAGMOVE posted, read GetFrequency); a double-click picks the frequency under the
// pointer (WM_DRAGPICK sent, read GetPickedFrequency, kHz). Zoom 1, 10 or 100 pixels per kHz.
#pragma once

#include <string>

#include "platform/wnd.h"

class CScale : public CWnd {
  public:
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    void SetFrequency(double mhz);
    double GetFrequency() const { return m_centre; }
    double GetPickedFrequency() const { return m_picked; }
    // 1, 10 or 100; any other value is refused (the zoom stays).
    void SetZoom(unsigned int zoom);
    unsigned int GetZoom() const { return m_zoom; }
    // The band-plan pen for a scale value (units of 1 / (zoom x 1000) MHz).
    CPen* SegmentBrush(long long value) const;
    // The scale value at the first pixel (x = left + 2).
    long long LeftValue() const;
    // The label text of a scale value at the present zoom.
    std::string LabelText(long long value) const;

  protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;

  private:
    CRect m_rect;
    int m_id = 0;
    double m_centre = 0;
    double m_picked = 0;
    int m_lastx = 0;
    std::string m_label;
    unsigned int m_zoom = 1;
};
