// Message delivery and timers for every window, with Windows rules:
//  - SendMessage is synchronous and may re-enter; PostMessage queues and is safe from any thread;
//    SendMessageBlocking hands a message from another thread to the UI thread and waits for its result.
//  - timers are numbered per window; SetTimer on a running id restarts it with the new period,
//    KillTimer of a stopped id is harmless, at most one tick per id is ever pending, and ticks keep
//    coming inside nested modal loops.
//  - under the manual clock nothing happens until a test calls AdvanceClock(ms), which runs posted
//    messages and due timers in time order.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/wintypes.h"

namespace platform {

// Bookkeeping of live windows: messages to a window that is gone are dropped.
void RegisterWindow(CWnd* wnd);
void UnregisterWindow(CWnd* wnd);
bool IsLiveWindow(const CWnd* wnd);

LRESULT SendWindowMessage(CWnd* wnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool PostWindowMessage(CWnd* wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageBlocking(CWnd* wnd, UINT msg, WPARAM wParam, LPARAM lParam);

UINT_PTR SetWindowTimer(CWnd* wnd, UINT_PTR id, UINT periodMs);
bool KillWindowTimer(CWnd* wnd, UINT_PTR id);
bool IsWindowTimerRunning(const CWnd* wnd, UINT_PTR id);

// Runs posted messages and due timers now (real clock) or at the present manual time.
void ProcessPendingMessages();

// The message loop: runs until PostQuitMessage; returns its exit code.
int RunMessageLoop();
void PostQuitMessage(int exitCode);
bool QuitRequested();
// Times the UI thread has woken from waiting for the toolkit: an idle loop stays near zero.
std::uint64_t UiWakeCount();
// A nested loop (modal dialogs, message boxes, popup menus): runs until done() answers true.
void RunModalLoop(const std::function<bool()>& done);
// True on the thread that runs the windows.
bool IsUiThread();

// A modal box, dialog or menu up now, from its construction to its end; `end` ends it as if dismissed
// (its Cancel, or its default where it has none). Boxes and dialogs open inside one another, innermost last.
class ModalScope {
  public:
    explicit ModalScope(std::function<void()> end);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    std::uint64_t m_id;
};
// Ends every modal box, dialog and menu up now, innermost first.
void EndModals();
// How many are up.
int ModalDepth();
// Called each time the last modal up has ended.
void SetModalsEndedHandler(std::function<void()> handler);
// False when nobody could answer a modal box, dialog or pop-up menu: under the manual clock, or on the
// offscreen platform (no display). They then take their default answer at once instead of waiting.
bool CanWaitForUser();

// Manual clock for tests. startTick is what GetTickCount answers now; wallMs the wall time (ms since 1970).
void UseManualClock(DWORD startTick = 100000, std::int64_t wallMs = 1767225600000LL /* 2026-01-01 UTC */);
// Moves the manual clock on by ms, delivering posted messages and due timers in time order.
void AdvanceClock(DWORD ms);

// Called when the queue has run dry (the application's idle processing).
void SetIdleHandler(std::function<void()> handler);
// Called with every posted message and every input message before delivery; answering true swallows it.
void SetPreTranslateHook(std::function<bool(MSG*)> hook);
bool HasPreTranslateHook();
// Runs the hook on an input message (mouse, keys) from the window layer.
bool PreTranslateInput(MSG* msg);

}  // namespace platform

// A message number shared by every window that registers the same name (case-insensitive), in the
// range 0xC000-0xFFFF as on Windows; 0 when the range is used up or the name is empty.
UINT RegisterWindowMessageA(const char* name);
