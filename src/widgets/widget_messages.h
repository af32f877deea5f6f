// Messages and timers of the owner-drawn controls. A control tells its owner with these (wParam = the
// control id); the owner reads the value back through the control's getter. A setter called by the program
// never notifies.
#pragma once

#include "platform/wintypes.h"

inline constexpr UINT WM_ENCODERSTEP = 0x15E;  // lParam 3 clockwise, 4 counter-clockwise
inline constexpr UINT WM_DRAGPICK = 0x15F;     // a value or frequency was picked
inline constexpr UINT WM_DRAGMOVE = 0x160;     // posted at each drag step
inline constexpr UINT WM_ENCODERMENU = 0x16D;  // right click on the knob, lParam 3

inline constexpr LPARAM ENCODER_CW = 3;
inline constexpr LPARAM ENCODER_CCW = 4;

// Auto-repeat timers, on the control's own window: the first delay, then the repeat period.
inline constexpr UINT_PTR TIMER_REPEAT_FIRST = 800;
inline constexpr UINT_PTR TIMER_REPEAT_NEXT = 801;
inline constexpr UINT kRepeatFirstDelayMs = 150;
inline constexpr UINT kRepeatPeriodMs = 10;

// Command sent by the press-to-talk button on press and on release.
inline constexpr int ID_PTT = 5937;
