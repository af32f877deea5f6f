// The face of the owner-drawn push buttons, shared by the two-state, press-and-hold and menu buttons.
#pragma once

#include "platform/gdi.h"

namespace widgets {

// The one-pixel black frame with its four corner pixels left out; the rectangle shrinks by one.
void DrawCornerlessFrame(CDC* dc, CRect* rect);
// Raised look (highlight and shadow edges, the inside filled with the DC's brush) or sunken look.
void DrawButtonEdge(CDC* dc, const CRect& rect, bool pushed);

}  // namespace widgets
