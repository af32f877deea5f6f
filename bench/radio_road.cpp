// The radio road's speed as an operator feels it, against the simulated radio on a pseudo-terminal,
// through the real serial code, the real event loop and the real clock:
//  - panel change to the first command byte at the radio, beyond the panel's designed delay ("SWL TIME");
//  - last byte of a frequency reply to the readout changed, beyond the serial poll period ("READ TIMER");
//  - CPU time the program spends per minute while polling an idle radio.
// Figures are printed, never asserted.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_radio.h"
#include "peers/udp_peer.h"
#include "platform/app.h"
#include "platform/event_pump.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOperations = 1000;
constexpr int kSwlTime = 5;     // ms, the panel's designed delay in this run
constexpr int kReadTimer = 10;  // ms, the serial poll period

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Print(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const double median = v[v.size() / 2];
    const double p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
    std::printf("%-58s median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", what, median, p99, v.back());
}

// Runs the event loop until done() holds; false after timeoutMs.
bool Spin(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        platform::PumpEvents(1);  // sleeps like the real loop, woken by the next event
    }
    return true;
}

// Ends at once: the window and the toolkit are left to the process's end.
[[noreturn]] void End(int status, const char* text = nullptr) {
    if (text) std::printf("%s\n", text);
    std::fflush(stdout);
    std::_Exit(status);
}

double ThreadCpuMs() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    // The trace level of the run: 0 by default (no trace log); "3" measures with the full trace.
    const int trace = argc > 1 ? std::atoi(argv[1]) : 0;
    platform::EnsureToolkit();
    testsupport::TempDir dir;
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    if (!radio.ok()) {
        End(1, "no pseudo-terminal available");
    }
    radio.Start();
    // The meter cycle is slowed down: its S-meter polls are not built yet, so its silence watch would wake
    // the radio again every few seconds and the figures would measure the wake-up instead of the road.
    dir.write("talvane.ini",
              "[OPERATING STATUS]\nKENWOOD=21\nMETER CYCLE=600000\nSWL TIME=" + std::to_string(kSwlTime) +
                  "\nREAD TIMER=" + std::to_string(kReadTimer) + "\n[INTERFACE]\nCOMPORT=" + radio.path() +
                  "\n[SPECIAL]\nTRACE=" + std::to_string(trace) + "\n");
    new CMainWin;
    if (!peers::PumpUntil([] { return g_radioinit == 1; }, 20000)) {
        End(1, "the radio was not woken");
    }
    peers::PumpFor(1500);
    std::printf("trace level %d, %d operations each\n", g_trace_level, kOperations);

    // Panel change to the first command byte at the radio.
    std::vector<double> toRadio;
    for (int i = 0; i < kOperations; ++i) {
        const size_t index = radio.Received().size();
        g_swlpanel->m_vfoa = 14.0 + (i % 300 + 1) * 0.001;
        g_bandchanged = 1;
        const auto t0 = Clock::now();
        g_mainwin->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
        if (!Spin([&] { return radio.Received().size() > index; }, 2000)) {
            std::printf("operation %d: ", i);
            End(1, "no command reached the radio");
        }
        toRadio.push_back(Ms(radio.ArrivalOf(index) - t0) - kSwlTime);
        Spin([] { return false; }, 1);
    }
    Print("panel change -> first byte at the radio, beyond SWL TIME", toRadio);

    // Frequency reply to the readout.
    peers::PumpUntil([] { return g_tuning == 0; }, 5000);
    std::vector<double> toReadout, raw;
    for (int i = 0; i < kOperations; ++i) {
        const long long hz = 14010000 + (i % 2 ? 1000 : 2000) + (i / 2 % 100) * 1000;
        char reply[32];
        std::snprintf(reply, sizeof reply, "FA%011lld;", hz);
        const auto t0 = Clock::now();
        radio.Inject(reply);
        if (!Spin([&] { return std::llround(radio_freq * 1e6) == hz; }, 2000)) {
            std::printf("%s: ", reply);
            End(1, "the readout did not follow");
        }
        const double ms = Ms(Clock::now() - t0);
        raw.push_back(ms);
        toReadout.push_back(std::max(0.0, ms - kReadTimer));
        Spin([] { return false; }, 1 + i % 7);  // spread the replies over the poll's phase
    }
    Print("frequency reply -> readout changed", raw);
    Print("frequency reply -> readout changed, beyond READ TIMER", toReadout);

    // CPU of the program's thread while polling an idle radio.
    const int seconds = 10;
    const double cpu0 = ThreadCpuMs();
    peers::PumpFor(seconds * 1000);
    const double cpu = ThreadCpuMs() - cpu0;
    std::printf("%-58s %7.1f ms per minute (%.2f %% of one core)\n", "CPU while polling an idle radio",
                cpu * 60.0 / seconds, cpu / (seconds * 10.0));
    radio.Stop();
    End(0);
}
