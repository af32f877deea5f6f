// The message loop on the real clock: posted messages from another thread, and timer ticks that keep
// coming inside a nested modal loop opened by a timer handler.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/dispatch.h"
#include "platform/wnd.h"

namespace {
class Target : public CWnd {
  public:
    int fastTicks = 0;
    int slowTicks = 0;
    int posted = 0;
    LRESULT crossResult = 0;
    void OnTimer(UINT_PTR id) override {
        if (id == 1) {
            ++fastTicks;
        } else if (id == 2) {
            ++slowTicks;
            KillTimer(2);
            // A modal loop inside a tick: the other timer must go on ticking.
            const int start = fastTicks;
            platform::RunModalLoop([&] { return fastTicks >= start + 5 && posted == 2; });
            platform::PostQuitMessage(0);
        }
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_USER + 7) {
            ++posted;
            return static_cast<LRESULT>(w) * 2;
        }
        return CWnd::WindowProc(msg, w, l);
    }
};
}  // namespace

TEST(DispatchRealClock, TicksInsideModalLoopAndCrossThreadMessages) {
    platform::EnsureToolkit();
    Target t;
    ASSERT_TRUE(t.CreateMessageOnly());
    t.SetTimer(1, 10);
    t.SetTimer(2, 30);
    std::thread other([&] {
        t.PostMessage(WM_USER + 7, 1, 0);
        t.crossResult = platform::SendMessageBlocking(&t, WM_USER + 7, 21, 0);
    });
    const DWORD start = GetTickCount();
    platform::RunMessageLoop();
    other.join();
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_EQ(t.slowTicks, 1);
    EXPECT_GE(t.fastTicks, 5);
    EXPECT_EQ(t.posted, 2);
    EXPECT_EQ(t.crossResult, 42);
}

namespace {
class Quitter : public CWnd {
  public:
    int ticks = 0;
    void OnTimer(UINT_PTR id) override {
        if (id == 1 && ++ticks == 1) {
            KillTimer(1);
            platform::PostQuitMessage(3);
        }
    }
};
}  // namespace

TEST(DispatchRealClock, AnIdleLoopSleepsAndAQuitEndsItAtOnce) {
    platform::EnsureToolkit();
    Quitter q;
    ASSERT_TRUE(q.CreateMessageOnly());
    // Read before the timer is set: a thread put off between the two would otherwise count the timer's
    // wait from a later moment than the timer does.
    const DWORD start = GetTickCount();
    q.SetTimer(1, 600);  // the only timer: nothing else may wake the loop while it waits
    const std::uint64_t wakesBefore = platform::UiWakeCount();
    EXPECT_EQ(platform::RunMessageLoop(), 3);
    const DWORD took = GetTickCount() - start;
    EXPECT_GE(took, 590u);
    EXPECT_LT(took, 2000u);  // the quit did not wait for a check of its own
    // A handful of wakes for the one timer (the toolkit wakes once or twice per tick), never one per 20 ms.
    EXPECT_LE(platform::UiWakeCount() - wakesBefore, 8u);
}

TEST(DispatchRealClock, AQuitFromAnotherThreadEndsTheLoop) {
    platform::EnsureToolkit();
    std::thread other([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        platform::PostQuitMessage(4);
    });
    const DWORD start = GetTickCount();
    EXPECT_EQ(platform::RunMessageLoop(), 4);
    other.join();
    EXPECT_LT(GetTickCount() - start, 2000u);
}

namespace {
// Re-arms a one-shot of 3 ms from each of its ticks and notes how long each took.
class Repeater : public CWnd {
  public:
    std::vector<double> waits;
    std::chrono::steady_clock::time_point armed;
    void Arm() {
        armed = std::chrono::steady_clock::now();
        SetTimer(1, 3);
    }
    void OnTimer(UINT_PTR id) override {
        if (id != 1) return;
        KillTimer(1);
        waits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - armed).count());
        if (waits.size() == 50)
            platform::PostQuitMessage(0);
        else
            Arm();
    }
};
}  // namespace

// A timer is counted from the moment it is armed, not from the millisecond that moment falls in: it never
// ticks before its period has passed.
TEST(DispatchRealClock, ATimerNeverTicksBeforeItsPeriod) {
    platform::EnsureToolkit();
    Repeater r;
    ASSERT_TRUE(r.CreateMessageOnly());
    r.Arm();
    platform::RunMessageLoop();
    ASSERT_EQ(r.waits.size(), 50u);
    for (double w : r.waits) EXPECT_GE(w, 3.0);
}
