// Setting the computer's clock through the system's time service (timedated on the system bus, which asks
// for the right to do so where the system wants that). The answer comes back later, on the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum class ClockSetResult { Done, Refused, Unavailable };

// Sets the clock to msSinceEpoch (UTC). done runs once with the outcome and, unless Done, a text for the
// operator.
void SetSystemClockAsync(std::int64_t msSinceEpoch,
                         std::function<void(ClockSetResult, const std::string&)> done);

}  // namespace platform
