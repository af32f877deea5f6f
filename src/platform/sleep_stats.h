// The sleeps of the window's thread so far, for the speed figures: each one holds up the window.
#pragma once

#include <cstdint>

namespace platform {
struct SleepStats {
    std::uint64_t count = 0;
    std::int64_t totalMs = 0;
    std::int64_t longestMs = 0;
};
SleepStats UiSleepStats();
}  // namespace platform
