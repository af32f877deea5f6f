// Message queue, timers and the clock, driven by the Qt event loop (real clock) or by
// AdvanceClock (manual clock).
#include "platform/dispatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <sys/timerfd.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/sleep_stats.h"
#include "platform/wnd.h"

namespace {

struct Posted {
    CWnd* wnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<std::promise<LRESULT>> reply;  // set for blocking cross-thread sends
};

struct Timer {
    UINT period;
    std::int64_t due;  // microseconds of the clock: a millisecond tick would fire up to 1 ms early or late
    std::uint64_t seq;  // orders timers that fall due at the same moment
};

struct Pump;

struct State {
    std::mutex qmutex;  // guards queue and live (posting threads read live)
    std::deque<Posted> queue;
    std::set<const CWnd*> live;
    std::map<std::pair<CWnd*, UINT_PTR>, Timer> timers;
    std::uint64_t timerSeq = 0;
    // The nested modal loops up now (boxes, dialogs, menus), innermost last, each with how it is ended.
    std::vector<std::pair<std::uint64_t, std::function<void()>>> modals;
    std::uint64_t modalSeq = 0;
    std::function<void()> modalsEnded;
    // Other threads (a receive thread tracing) read the clock while a test moves it.
    std::atomic<bool> manual{false};
    std::atomic<std::int64_t> manualNow{0};
    std::int64_t manualWallBase = 0;  // wall ms at manualNow == 0
    std::int64_t tickBase = 0;        // added to the clock for GetTickCount
    std::thread::id uiThread = std::this_thread::get_id();
    bool quit = false;
    int exitCode = 0;
    std::atomic<bool> wakePending{false};
    std::atomic<std::uint64_t> wakes{0};
    std::function<void()> idle;
    std::function<bool(MSG*)> pretranslate;
    Pump* pump = nullptr;
};

State& S() {
    static State* s = new State;  // never destroyed: other threads may still post at exit
    return *s;
}

std::int64_t RealNowUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

std::int64_t RealNowMs() { return RealNowUs() / 1000; }

// The timers' own clock, in microseconds.
std::int64_t NowUs() {
    State& s = S();
    return s.manual ? s.manualNow.load() * 1000 : RealNowUs();
}

std::int64_t PeriodUs(UINT periodMs) { return static_cast<std::int64_t>(std::max<UINT>(periodMs, 1)) * 1000; }

// The Qt side: wakes the UI thread for posted messages and fires the next due timer.
// The next due timer is a kernel timer on the monotonic clock, set to the microsecond and watched by the
// loop like a port: the toolkit's own timers round every wait up to a whole millisecond, which made each
// tick up to a millisecond late (the toolkit timer is kept only where the kernel timer cannot be had).
struct Pump : QObject {
    QTimer timer;
    int timerFd = -1;
    // The moment the kernel timer is set to: a tick sets and kills timers several times, and arming the
    // same moment again is a system call for nothing.
    static constexpr std::int64_t kDisarmed = -1;
    std::int64_t armedUs = kDisarmed;
    Pump() {
        timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (timerFd >= 0) {
            // The expiry is read before the work, so a modal loop opened by a timer's handler does not see
            // the descriptor still ready; the handler's own re-arming then fires inside that loop.
            auto* note = new QSocketNotifier(timerFd, QSocketNotifier::Read, this);
            const int fd = timerFd;
            QObject::connect(note, &QSocketNotifier::activated, this, [this, fd] {
                std::uint64_t expiries = 0;
                while (::read(fd, &expiries, sizeof expiries) > 0) {
                }
                armedUs = kDisarmed;  // expired: the next arming must reach the kernel
                platform::ProcessPendingMessages();
            });
        }
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        // The work runs in the timer's own slot: a queued call would cost a wake-up of the thread (a write
        // and a read of its event descriptor) and a second pass of the loop on every tick. The slot may
        // open a modal loop in which ticks must keep coming: the one-shot has stopped before its slot
        // runs, and the start that arms the next tick registers a fresh toolkit timer, which fires inside
        // the nested loop.
        QObject::connect(&timer, &QTimer::timeout, this, [] { platform::ProcessPendingMessages(); });
        if (auto* d = QAbstractEventDispatcher::instance(QThread::currentThread())) {
            QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [] {
                if (S().idle) S().idle();
            });
            QObject::connect(d, &QAbstractEventDispatcher::awake, this, [] { ++S().wakes; });
        }
    }
    // Arms the next tick at `dueUs` of the monotonic clock, or disarms it (a negative value).
    void Arm(std::int64_t dueUs) {
        if (timerFd >= 0) {
            if (dueUs < 0) dueUs = kDisarmed;
            if (dueUs == armedUs) return;
            armedUs = dueUs;
            itimerspec at{};
            if (dueUs >= 0) {
                // Absolute: a moment already past fires at once; zero would disarm, so it is never zero.
                const std::int64_t ns = std::max<std::int64_t>(dueUs, 1) * 1000;
                at.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
                at.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
            }
            ::timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &at, nullptr);
            return;
        }
        if (dueUs < 0) {
            timer.stop();
            return;
        }
        // Rounded up: the toolkit counts whole milliseconds and never fires early.
        const std::int64_t waitUs = std::max<std::int64_t>(0, dueUs - RealNowUs());
        timer.start(static_cast<int>(std::min<std::int64_t>((waitUs + 999) / 1000, 1 << 30)));
    }
};

Pump* GetPump() {
    State& s = S();
    if (!s.pump && QCoreApplication::instance() && std::this_thread::get_id() == s.uiThread)
        s.pump = new Pump;
    return s.pump;
}

void Wake() {
    State& s = S();
    if (s.manual) return;
    if (s.wakePending.exchange(true)) return;
    if (Pump* p = s.pump) {
        QMetaObject::invokeMethod(
            p, [] { platform::ProcessPendingMessages(); }, Qt::QueuedConnection);
    } else {
        s.wakePending = false;
    }
}

void ArmPumpTimer() {
    State& s = S();
    if (s.manual) return;
    Pump* p = GetPump();
    if (!p) return;
    if (s.timers.empty()) {
        p->Arm(-1);
        return;
    }
    std::int64_t next = INT64_MAX;
    for (auto& [k, t] : s.timers) next = std::min(next, t.due);
    p->Arm(next);
}

LRESULT Deliver(CWnd* wnd, UINT msg, WPARAM w, LPARAM l) {
    if (!platform::IsLiveWindow(wnd)) return 0;
    return wnd->WindowProc(msg, w, l);
}

// Runs every message queued so far, including those queued while running; with a limit, at most that
// many (so a window that keeps posting to itself cannot starve the toolkit's own events).
void DrainPosted(size_t limit = SIZE_MAX) {
    State& s = S();
    for (size_t done = 0; done < limit; ++done) {
        Posted p;
        {
            std::lock_guard<std::mutex> lk(s.qmutex);
            if (s.queue.empty()) break;
            p = std::move(s.queue.front());
            s.queue.pop_front();
        }
        LRESULT r = 0;
        if (platform::IsLiveWindow(p.wnd)) {
            MSG m;
            m.hwnd = p.wnd;
            m.message = p.msg;
            m.wParam = p.wParam;
            m.lParam = p.lParam;
            m.time = GetTickCount();
            bool swallowed = false;
            if (!p.reply && p.msg != WM_TIMER) {
                auto hook = s.pretranslate;  // a copy: the hook may be replaced while it runs
                if (hook) swallowed = hook(&m);
            }
            if (!swallowed) r = Deliver(p.wnd, p.msg, p.wParam, p.lParam);
        }
        if (p.reply) p.reply->set_value(r);
    }
}

// Finds the earliest timer due at or before limit.
bool NextDue(std::int64_t limit, std::pair<CWnd*, UINT_PTR>* key) {
    State& s = S();
    bool found = false;
    std::int64_t best = 0;
    std::uint64_t bestSeq = 0;
    for (auto& [k, t] : s.timers) {
        if (t.due > limit) continue;
        if (!found || t.due < best || (t.due == best && t.seq < bestSeq)) {
            found = true;
            best = t.due;
            bestSeq = t.seq;
            *key = k;
        }
    }
    return found;
}

void FireTimer(const std::pair<CWnd*, UINT_PTR>& key, std::int64_t now) {
    State& s = S();
    auto it = s.timers.find(key);
    if (it == s.timers.end()) return;
    // Re-arm before delivery: a tick never queues up behind another of the same id.
    it->second.due = now + PeriodUs(it->second.period);
    it->second.seq = ++s.timerSeq;
    Deliver(key.first, WM_TIMER, key.second, 0);
}

}  // namespace

// ---- clock ----

std::int64_t platform::ClockNowMs() {
    State& s = S();
    return s.manual ? s.manualNow.load() : RealNowMs();
}

bool platform::IsManualClock() { return S().manual; }

DWORD GetTickCount() {
    return static_cast<DWORD>(static_cast<std::uint64_t>(platform::ClockNowMs() + S().tickBase));
}

namespace {
// Written and read on the window's thread only.
platform::SleepStats g_uisleeps;
}  // namespace

platform::SleepStats platform::UiSleepStats() { return g_uisleeps; }

void Sleep(DWORD ms) {
    State& s = S();
    if (platform::IsUiThread()) {
        ++g_uisleeps.count;
        g_uisleeps.totalMs += ms;
        g_uisleeps.longestMs = std::max<std::int64_t>(g_uisleeps.longestMs, ms);
    }
    if (s.manual) {
        s.manualNow += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t WallTimeSeconds() {
    State& s = S();
    if (s.manual) return (s.manualWallBase + s.manualNow) / 1000;
    return static_cast<std::int64_t>(std::time(nullptr));
}

static void FillSystemTime(const std::tm& tm, int ms, SYSTEMTIME* st) {
    st->wYear = static_cast<WORD>(tm.tm_year + 1900);
    st->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st->wDay = static_cast<WORD>(tm.tm_mday);
    st->wHour = static_cast<WORD>(tm.tm_hour);
    st->wMinute = static_cast<WORD>(tm.tm_min);
    st->wSecond = static_cast<WORD>(tm.tm_sec);
    st->wMilliseconds = static_cast<WORD>(ms);
}

static std::int64_t WallMs() {
    State& s = S();
    if (s.manual) return s.manualWallBase + s.manualNow;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t WallTimeMs() { return WallMs(); }

void GetLocalTime(SYSTEMTIME* st) {
    std::int64_t ms = WallMs();
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    FillSystemTime(tm, static_cast<int>(ms % 1000), st);
}

void GetSystemTime(SYSTEMTIME* st) {
    std::int64_t ms = WallMs();
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    FillSystemTime(tm, static_cast<int>(ms % 1000), st);
}

// ---- windows and messages ----

void platform::RegisterWindow(CWnd* wnd) {
    State& s = S();
    std::lock_guard<std::mutex> lk(s.qmutex);
    s.live.insert(wnd);
}

void platform::UnregisterWindow(CWnd* wnd) {
    State& s = S();
    std::vector<std::shared_ptr<std::promise<LRESULT>>> orphaned;
    {
        std::lock_guard<std::mutex> lk(s.qmutex);
        s.live.erase(wnd);
        for (auto it = s.queue.begin(); it != s.queue.end();) {
            if (it->wnd == wnd) {
                if (it->reply) orphaned.push_back(it->reply);
                it = s.queue.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& r : orphaned) r->set_value(0);
    for (auto it = s.timers.begin(); it != s.timers.end();) {
        if (it->first.first == wnd)
            it = s.timers.erase(it);
        else
            ++it;
    }
}

bool platform::IsLiveWindow(const CWnd* wnd) {
    if (!wnd) return false;
    State& s = S();
    std::lock_guard<std::mutex> lk(s.qmutex);
    return s.live.count(wnd) != 0;
}

bool platform::IsUiThread() { return std::this_thread::get_id() == S().uiThread; }

LRESULT platform::SendWindowMessage(CWnd* wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsUiThread()) return SendMessageBlocking(wnd, msg, wParam, lParam);
    return Deliver(wnd, msg, wParam, lParam);
}

bool platform::PostWindowMessage(CWnd* wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    State& s = S();
    {
        std::lock_guard<std::mutex> lk(s.qmutex);
        if (!s.live.count(wnd)) return false;
        s.queue.push_back(Posted{wnd, msg, wParam, lParam, nullptr});
    }
    Wake();
    return true;
}

LRESULT platform::SendMessageBlocking(CWnd* wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsUiThread()) return Deliver(wnd, msg, wParam, lParam);
    State& s = S();
    auto reply = std::make_shared<std::promise<LRESULT>>();
    auto fut = reply->get_future();
    {
        std::lock_guard<std::mutex> lk(s.qmutex);
        if (!s.live.count(wnd)) return 0;
        s.queue.push_back(Posted{wnd, msg, wParam, lParam, reply});
    }
    Wake();
    return fut.get();
}

UINT_PTR platform::SetWindowTimer(CWnd* wnd, UINT_PTR id, UINT periodMs) {
    State& s = S();
    if (!IsLiveWindow(wnd)) return 0;
    Timer& t = s.timers[{wnd, id}];
    t.period = periodMs;
    t.due = NowUs() + PeriodUs(periodMs);
    t.seq = ++s.timerSeq;
    ArmPumpTimer();
    return id;
}

bool platform::KillWindowTimer(CWnd* wnd, UINT_PTR id) {
    State& s = S();
    bool had = s.timers.erase({wnd, id}) != 0;
    if (had) ArmPumpTimer();
    return had;
}

bool platform::IsWindowTimerRunning(const CWnd* wnd, UINT_PTR id) {
    return S().timers.count({const_cast<CWnd*>(wnd), id}) != 0;
}

void platform::ProcessPendingMessages() {
    State& s = S();
    GetPump();
    s.wakePending = false;
    size_t batch = 0;
    {
        std::lock_guard<std::mutex> lk(s.qmutex);
        batch = s.queue.size();
    }
    // Under the real clock only the messages queued before this pass run now; later ones get the next
    // pass, after the toolkit's input and paint events.
    DrainPosted(s.manual ? SIZE_MAX : batch);
    std::int64_t now = NowUs();
    // Each timer due now fires once, however late it is.
    std::vector<std::pair<CWnd*, UINT_PTR>> due;
    for (auto& [k, t] : s.timers)
        if (t.due <= now) due.push_back(k);
    std::sort(due.begin(), due.end(), [&](auto& a, auto& b) {
        const Timer& ta = s.timers[a];
        const Timer& tb = s.timers[b];
        return ta.due != tb.due ? ta.due < tb.due : ta.seq < tb.seq;
    });
    for (auto& k : due) {
        auto it = s.timers.find(k);
        if (it == s.timers.end() || it->second.due > now) continue;
        FireTimer(k, NowUs());
        if (s.manual) DrainPosted();
    }
    ArmPumpTimer();
    bool more = false;
    {
        std::lock_guard<std::mutex> lk(s.qmutex);
        more = !s.queue.empty();
    }
    if (more) Wake();
}

void platform::UseManualClock(DWORD startTick, std::int64_t wallMs) {
    State& s = S();
    s.manual = true;
    s.manualNow = 0;
    s.tickBase = startTick;
    s.manualWallBase = wallMs;
    s.uiThread = std::this_thread::get_id();
    if (s.pump) s.pump->Arm(-1);
}

void platform::AdvanceClock(DWORD ms) {
    State& s = S();
    const std::int64_t target = s.manualNow + ms;
    for (;;) {
        DrainPosted();
        std::pair<CWnd*, UINT_PTR> key;
        if (!NextDue(target * 1000, &key)) break;
        s.manualNow = std::max(s.manualNow.load(), s.timers[key].due / 1000);
        FireTimer(key, s.manualNow * 1000);
    }
    s.manualNow = std::max(s.manualNow.load(), target);
    DrainPosted();
}

namespace {
// Runs a toolkit loop until stop() holds. The test runs each time the loop is about to wait, so the loop
// sleeps until a timer, a posted message, a socket or a port has work and never wakes only to look; and
// PostQuitMessage ends every running loop at once.
std::vector<QEventLoop*>& RunningLoops() {
    static std::vector<QEventLoop*> loops;
    return loops;
}

void RunLoopUntil(const std::function<bool()>& stop) {
    QEventLoop loop;
    QMetaObject::Connection check;
    if (auto* d = QAbstractEventDispatcher::instance(QThread::currentThread()))
        check = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (stop()) loop.quit();
        });
    RunningLoops().push_back(&loop);
    if (!stop()) loop.exec();
    RunningLoops().pop_back();
    QObject::disconnect(check);
}
}  // namespace

int platform::RunMessageLoop() {
    State& s = S();
    s.uiThread = std::this_thread::get_id();
    GetPump();
    ProcessPendingMessages();
    while (!s.quit) {
        if (s.manual) {
            AdvanceClock(1);
            continue;
        }
        RunLoopUntil([&s] { return s.quit; });
    }
    return s.exitCode;
}

void platform::PostQuitMessage(int exitCode) {
    State& s = S();
    s.quit = true;
    s.exitCode = exitCode;
    if (std::this_thread::get_id() == s.uiThread) {
        for (QEventLoop* loop : RunningLoops()) loop->quit();
    } else {
        Wake();  // the loop looks at the flag before it waits again
    }
}

bool platform::QuitRequested() { return S().quit; }

std::uint64_t platform::UiWakeCount() {
    GetPump();
    return S().wakes;
}

void platform::RunModalLoop(const std::function<bool()>& done) {
    State& s = S();
    if (done()) return;
    if (s.manual) {
        // Tests drive time themselves; a modal loop under the manual clock moves time along until done.
        for (int guard = 0; guard < 1000000 && !done(); ++guard) AdvanceClock(1);
        return;
    }
    RunLoopUntil([&] { return done() || s.quit; });
}

platform::ModalScope::ModalScope(std::function<void()> end) : m_id(++S().modalSeq) {
    S().modals.emplace_back(m_id, std::move(end));
}

platform::ModalScope::~ModalScope() {
    State& s = S();
    auto it =
        std::find_if(s.modals.begin(), s.modals.end(), [this](const auto& m) { return m.first == m_id; });
    if (it != s.modals.end()) s.modals.erase(it);
    if (s.modals.empty() && s.modalsEnded) {
        auto handler = s.modalsEnded;  // a copy: the handler may replace itself
        handler();
    }
}

void platform::EndModals() {
    // Copies: ending one may close another, or open none; each is ended once, innermost first.
    const auto up = S().modals;
    for (auto it = up.rbegin(); it != up.rend(); ++it) {
        const auto& now = S().modals;
        const std::uint64_t id = it->first;
        if (std::any_of(now.begin(), now.end(), [id](const auto& m) { return m.first == id; }) && it->second)
            it->second();
    }
}

int platform::ModalDepth() { return static_cast<int>(S().modals.size()); }

void platform::SetModalsEndedHandler(std::function<void()> handler) { S().modalsEnded = std::move(handler); }

void platform::SetIdleHandler(std::function<void()> handler) { S().idle = std::move(handler); }

void platform::SetPreTranslateHook(std::function<bool(MSG*)> hook) { S().pretranslate = std::move(hook); }

bool platform::HasPreTranslateHook() { return static_cast<bool>(S().pretranslate); }

bool platform::PreTranslateInput(MSG* msg) {
    auto hook = S().pretranslate;  // a copy: the hook may be replaced while it runs
    return hook ? hook(msg) : false;
}

bool platform::CanWaitForUser() {
    if (S().manual) return false;
    // Told by a signal to end: nobody need be there to answer, and the end must not wait for an answer.
    if (platform::EndingBySignal()) return false;
    return QGuiApplication::instance() && QGuiApplication::platformName() != QLatin1String("offscreen");
}

UINT RegisterWindowMessageA(const char* name) {
    static std::mutex m;
    static std::map<std::string, UINT> names;
    if (!name || !*name) return 0;
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::lock_guard<std::mutex> lk(m);
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    const UINT next = 0xC000 + static_cast<UINT>(names.size());
    if (next > 0xFFFF) return 0;
    names.emplace(key, next);
    return next;
}
