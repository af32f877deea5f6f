// Small drawing helpers shared by the owner-drawn controls.
#pragma once

#include "platform/gdi.h"

namespace widgets {

// Truncation toward zero for pixel and scale arithmetic: values beyond +-1e15 are clamped and a value that
// is not a number gives 0, so no conversion ever overflows.
long long SafeTrunc(double value);

// A straight line from (x1, y1) to (x2, y2), the end point left out as GDI does.
void Line(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color, int width = 1);
// The sunken frame of four one-pixel lines around a client rectangle: outer left and top, inner left and
// top, inner right and bottom, outer right and bottom.
void SunkenFrame(CDC* dc, const CRect& r, COLORREF outerTopLeft, COLORREF innerTopLeft,
                 COLORREF innerBottomRight, COLORREF outerBottomRight);

// An off-screen picture of a window's size: draw into dc, then Copy it to the paint DC in one operation.
class OffscreenBuffer {
  public:
    OffscreenBuffer(CDC* target, int width, int height);
    ~OffscreenBuffer();
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;
    void Copy();
    CDC dc;

  private:
    CDC* m_target;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    int m_width;
    int m_height;
};

}  // namespace widgets
