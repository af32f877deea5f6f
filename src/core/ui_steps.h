// Pauses that do not hold up the window. Work that must wait on a device (a radio waking, a port settling,
// a peer reading its last message) queues what follows the pause as a step; one main-window timer runs the
// steps in order, each after its pause, while the window keeps painting and taking input.
//
// The order is that of the code as if it had slept: what a step queues runs before the steps queued after
// it, and bytes for the radio sent while a pause runs wait behind it (see SendSerial), so nothing reaches
// the radio before a pause it must keep.
//
// Without a main window (start-up before it exists, programs without one) a pause sleeps and a step runs
// at once, as before.
#pragma once

#include <functional>
#include <string>

#include "platform/wintypes.h"

// The main-window timer that runs the steps.
inline constexpr UINT_PTR TIMER_UI_STEPS = 6353;

// What is queued after this waits ms more.
void UiPause(DWORD ms);
// Runs step now when nothing is waiting ahead of it, else queues it. A step with a key is dropped when the
// step queued just before it has the same key (a repeated poll held behind a pause goes out once).
void UiThen(std::function<void()> step, const std::string& key = {});
// True when something queued is waiting ahead of new work: a step queued now would not run at once.
bool UiStepsHolding();
// The TIMER_UI_STEPS branch: runs the step whose pause has passed, and the ones after it without a pause.
void RunUiSteps();
