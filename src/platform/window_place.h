// The default place of a top-level window.
#pragma once

#include "platform/wintypes.h"

namespace platform {
// Where a top-level window goes when its creator gives no place (CW_USEDEFAULT), in screen coordinates.
CRect DefaultWindowPlace();
}  // namespace platform
