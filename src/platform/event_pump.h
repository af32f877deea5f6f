// Runs the toolkit's pending events (socket notices, other threads' wake-ups) and then the posted
// messages and timers that are due. For loops that wait on outside events without the message loop,
// such as tests under the manual clock.
#pragma once

namespace platform {
// Waits at most maxWaitMs (real time) for the toolkit to have something to do, then runs it.
void PumpEvents(int maxWaitMs = 0);
}  // namespace platform
