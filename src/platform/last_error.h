// The calling thread's last error code as this layer's window calls leave it (a call that succeeds leaves
// it as it was); ERROR_INVALID_WINDOW_HANDLE when a call is given a window that does not exist.
#pragma once

#include "platform/wintypes.h"

DWORD GetLastError();
void SetLastError(DWORD code);
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
