// How long the window's thread is held up while no radio answers, as a new operator meets it: the program
// on a serial port where nothing answers (a pseudo-terminal that swallows every byte), the real clock and
// the real event loop, left alone. The one-second watch wakes the radio again every few seconds.
//  - the longest gap of the event loop, and the time and number of gaps longer than 10 ms;
//  - the sleeps of the window's thread (count, longest, total).
// Each radio runs in a process of its own. Figures are printed, never asserted.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/main_win.h"
#include "platform/app.h"
#include "platform/event_pump.h"
#include "platform/sleep_stats.h"
#include "support/app_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSeconds = 30;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A serial line with nothing behind it: whatever the program writes is read and thrown away.
class DeadLine {
  public:
    DeadLine() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) return;
        const char* name = ptsname(m_master);
        if (name) m_path = name;
        m_reader = std::thread([this] {
            char buf[256];
            while (!m_stop) {
                pollfd p{m_master, POLLIN, 0};
                if (poll(&p, 1, 50) > 0 && read(m_master, buf, sizeof buf) <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~DeadLine() {
        m_stop = true;
        if (m_reader.joinable()) m_reader.join();
        if (m_master >= 0) close(m_master);
    }
    const std::string& path() const { return m_path; }

  private:
    int m_master = -1;
    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_reader;
};

struct Gaps {
    double longest = 0, held = 0;
    int count = 0;
    std::vector<std::pair<double, double>> top;  // (gap, seconds into the run), the longest first
};

// Runs the event loop for the given time and measures how long each round takes.
Gaps Measure(int seconds) {
    Gaps g;
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    auto last = start;
    while (last < end) {
        platform::PumpEvents(1);
        const auto now = Clock::now();
        const double gap = Ms(now - last);
        last = now;
        g.longest = std::max(g.longest, gap);
        if (gap > 10) {
            g.held += gap;
            ++g.count;
            g.top.emplace_back(gap, Ms(now - start) / 1000);
        }
    }
    std::sort(g.top.begin(), g.top.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (g.top.size() > 5) g.top.resize(5);
    return g;
}

[[noreturn]] void Run(const char* name, const std::string& operating) {
    platform::EnsureToolkit();
    testsupport::TempDir dir;
    DeadLine line;
    if (line.path().empty()) {
        std::printf("%s: no pseudo-terminal available\n", name);
        std::fflush(stdout);
        std::_Exit(1);
    }
    dir.write("talvane.ini",
              "[OPERATING STATUS]\n" + operating + "[INTERFACE]\nCOMPORT=" + line.path() + "\n");
    // The machine's own noise: the same loop with nothing to do yet.
    const Gaps idle = Measure(2);

    const platform::SleepStats sleeps0 = platform::UiSleepStats();
    const auto created = Clock::now();
    new CMainWin;
    const double creation = Ms(Clock::now() - created);
    const Gaps g = Measure(kSeconds);
    const platform::SleepStats sleeps = platform::UiSleepStats();

    std::printf("%s, %d s without an answer (window creation %.0f ms):\n", name, kSeconds, creation);
    std::printf("  %-44s %8.1f ms (before the window: %.1f ms)\n", "longest gap of the event loop", g.longest,
                idle.longest);
    std::printf("  %-44s %8.1f ms in %d gaps (%.0f ms per minute)\n", "gaps longer than 10 ms", g.held,
                g.count, g.held * 60 / kSeconds);
    std::printf("  %-44s", "the longest, at");
    for (const auto& [gap, at] : g.top) std::printf(" %.0f ms (%.1f s)", gap, at);
    std::printf("\n");
    std::printf(
        "  %-44s %8llu, longest %lld ms, total %lld ms\n", "sleeps of the window's thread (with creation)",
        static_cast<unsigned long long>(sleeps.count - sleeps0.count),
        static_cast<long long>(sleeps.longestMs), static_cast<long long>(sleeps.totalMs - sleeps0.totalMs));
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main() {
    struct Radio {
        const char* name;
        const char* operating;
    };
    const Radio radios[] = {
        {"Talvane (no model chosen)", ""},
        {"K3", "KENWOOD=9\n"},
    };
    for (const Radio& r : radios) {
        const pid_t child = fork();
        if (child == 0) Run(r.name, r.operating);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
    }
    return 0;
}
