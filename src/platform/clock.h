// The program's one clock: tick count, sleeps and wall time all read it.
// Tests switch it to a manual clock (see dispatch.h: UseManualClock / AdvanceClock) so that
// timer-driven behaviour runs in microseconds and without flakiness.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1-12
    WORD wDayOfWeek = 0;  // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// Milliseconds since an arbitrary start, wrapping at 2^32 as on Windows.
DWORD GetTickCount();
// Blocks the calling thread; under the manual clock only moves time on (no timer runs).
void Sleep(DWORD ms);
// Wall time, from the same clock.
void GetLocalTime(SYSTEMTIME* st);
void GetSystemTime(SYSTEMTIME* st);
// Seconds since 1970 (UTC), from the same clock.
std::int64_t WallTimeSeconds();
// Milliseconds since 1970 (UTC), from the same clock.
std::int64_t WallTimeMs();

namespace platform {
// Monotonic milliseconds of the program clock (64 bits, never wraps).
std::int64_t ClockNowMs();
bool IsManualClock();
}  // namespace platform
