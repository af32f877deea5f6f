// The radio road's speed as an operator feels it, against the simulated radio on a pseudo-terminal, through
// the real serial code, the program's own message loop and the real clock, with the settings an operator
// starts with (trace level 3, the default meter cycle, "SWL TIME" and "READ TIMER"):
//  - panel change to the first byte of its frequency command at the radio (designed delay: "SWL TIME"),
//    to the moment the program made the write call that handed that command to the port, and to the moment
//    that call returned (a pseudo-terminal's write may hand the processor to the kernel's worker for it
//    before it returns, and passes the bytes on to the radio's side once that worker runs); beside them,
//    the machine's own floor: a bare kernel timer of the same period on a thread of its own over the same
//    stretch, woken as late as the host lets it;
//  - a frequency report of the radio to the readout (designed wait: the serial poll, "READ TIMER": a report
//    waits between 0 and one period for the next tick, half a period on average), both to the program's
//    variable and to the first repaint of the readout's digits showing the new frequency;
//  - the cost of one serial-poll tick with no port open;
//  - the whole program as a separate process (all its threads): CPU and write calls per minute, idle
//    with a radio and idle with no port at all.
// Figures are printed, never asserted.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/main_win.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_radio.h"
#include "platform/app.h"
#include "platform/dispatch.h"
#include "platform/render.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/program_process.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPanelOperations = 1000;  // each waits "SWL TIME"; enough that p99 is not a few stray ones
constexpr int kReplyOperations = 10000;
constexpr int kSwlTime = 100;   // ms, the default panel delay
constexpr int kReadTimer = 10;  // ms, the default serial poll period

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Print(const char* what, std::vector<double> v, const char* designed) {
    std::sort(v.begin(), v.end());
    auto at = [&v](int percent) { return v[std::min(v.size() - 1, v.size() * percent / 100)]; };
    std::printf("%-44s median %7.3f  p90 %7.3f  p99 %7.3f  max %7.3f ms   (%s)\n", what, at(50), at(90),
                at(99), v.back(), designed);
}

// Runs the program's own loop until done() holds (asked whenever the loop is about to sleep); false after
// timeoutMs.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool timedOut = false;
    platform::RunModalLoop([&] {
        if (done()) return true;
        timedOut = Clock::now() > deadline;
        return timedOut;
    });
    return !timedOut;
}

void RunFor(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    platform::RunModalLoop([&] { return Clock::now() >= until; });
}

// Ends at once: the window and the toolkit are left to the process's end.
[[noreturn]] void End(int status, const char* text = nullptr) {
    if (text) std::printf("%s\n", text);
    std::fflush(stdout);
    std::_Exit(status);
}

// The index of the first frequency set command ("FA" and digits) from index on; -1 when none yet. Only the
// commands from index on are copied: the whole list grows with every poll, and copying it at each pass of
// the loop would be the bench's own work in the window thread, delaying the very timers it measures.
long FindFrequencyCommand(const peers::PtyRadio& radio, size_t from) {
    const std::vector<std::string> received = radio.ReceivedFrom(from);
    for (size_t i = 0; i < received.size(); ++i)
        if (received[i].rfind("FA", 0) == 0 && received[i].size() > 3) return static_cast<long>(from + i);
    return -1;
}

double ThreadCpuMs() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// Of the slowest 1 % of samples: the window thread's own CPU time during them, against their wall time.
// Much wall and little CPU is time the thread waited (for the processor on a busy machine, or blocked).
void PrintSlowest(std::vector<std::pair<double, double>> wallAndCpu) {
    std::sort(wallAndCpu.begin(), wallAndCpu.end());
    const size_t from = wallAndCpu.size() - std::max<size_t>(1, wallAndCpu.size() / 100);
    double wall = 0, cpu = 0;
    for (size_t i = from; i < wallAndCpu.size(); ++i) {
        wall += wallAndCpu[i].first;
        cpu += wallAndCpu[i].second;
    }
    const double n = static_cast<double>(wallAndCpu.size() - from);
    std::printf("  slowest 1 %%: %.1f ms on average, of which the window thread ran %.1f ms\n", wall / n,
                cpu / n);
}

// The machine's own floor under the panel figures: a thread of its own sleeping "SWL TIME" on a bare kernel
// timer (the kind the program's loop waits on) over and over while the panel changes run, and how late each
// wake-up came. On a virtual machine a sleeping processor is sometimes woken late by its host; measured over
// the same stretch, it meets the same host.
class BareTimer {
  public:
    explicit BareTimer(int periodMs) : m_periodMs(periodMs), m_thread([this] { Run(); }) {}
    std::vector<double> Stop() {
        m_stop = true;
        m_thread.join();
        return m_late;
    }

  private:
    void Run() {
        const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
        if (fd < 0) return;
        while (!m_stop) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long dueNs = now.tv_sec * 1000000000LL + now.tv_nsec + m_periodMs * 1000000LL;
            itimerspec at{};
            at.it_value.tv_sec = static_cast<time_t>(dueNs / 1000000000);
            at.it_value.tv_nsec = static_cast<long>(dueNs % 1000000000);
            ::timerfd_settime(fd, TFD_TIMER_ABSTIME, &at, nullptr);
            pollfd p{fd, POLLIN, 0};
            while (::poll(&p, 1, -1) < 0) {
            }
            clock_gettime(CLOCK_MONOTONIC, &now);
            m_late.push_back(static_cast<double>(now.tv_sec * 1000000000LL + now.tv_nsec - dueNs) / 1e6);
            std::uint64_t expiries = 0;
            (void)!::read(fd, &expiries, sizeof expiries);
        }
        ::close(fd);
    }
    const int m_periodMs;
    std::atomic<bool> m_stop{false};
    std::vector<double> m_late;
    std::thread m_thread;  // last: started once the rest is in place
};

// CPU (user + system, all threads) and write calls of a process so far.
struct Usage {
    double cpuMs = 0;
    long writes = 0;
};

Usage UsageOf(pid_t pid) {
    Usage u;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close != std::string::npos) {
        std::istringstream in(text.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int n = 3; in >> field; ++n) {
            if (n == 14) utime = std::stol(field);
            if (n == 15) {
                stime = std::stol(field);
                break;
            }
        }
        u.cpuMs = static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "syscw:") u.writes = value;
    return u;
}

// The real program in a folder of its own with the given settings file, idle for `seconds` once started.
void MeasureProgram(const char* what, const std::string& ini, int seconds) {
    testsupport::TempDir dir;
    if (!ini.empty()) dir.write("talvane.ini", ini);
    testsupport::ProgramProcess program;
    if (!program.Start(RIGDESK_BINARY)) {
        std::printf("%s: the program did not start\n", what);
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(6));  // past the start-up and the radio's wake-up
    const Usage u0 = UsageOf(program.pid());
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const Usage u1 = UsageOf(program.pid());
    program.Terminate(10000);
    const double cpu = u1.cpuMs - u0.cpuMs;
    std::printf("%-44s %8.1f ms CPU per minute (%.2f %% of one core), %6.0f write calls per minute\n", what,
                cpu * 60.0 / seconds, cpu / (seconds * 10.0),
                static_cast<double>(u1.writes - u0.writes) * 60.0 / seconds);
}

}  // namespace

int main() {
    platform::EnsureToolkit();
    std::printf("load average at start: ");
    {
        std::ifstream load("/proc/loadavg");
        std::string a;
        load >> a;
        std::printf("%s (%u cores)\n", a.c_str(), std::thread::hardware_concurrency());
    }
    testsupport::TempDir dir;
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    if (!radio.ok()) End(1, "no pseudo-terminal available");
    radio.Start();
    // Only the radio and its port are set: every other setting is the program's default.
    const std::string ini = "[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n";
    dir.write("talvane.ini", ini);
    new CMainWin;
    if (!RunUntil([] { return g_radioinit == 1; }, 20000)) End(1, "the radio was not woken");
    RunFor(1500);
    std::printf("trace level %d, SWL TIME %d ms, READ TIMER %d ms, METER CYCLE %d ms, in %s\n", g_trace_level,
                kSwlTime, kReadTimer, g_metercycle, dir.path().c_str());

    // Panel change to the first byte of its frequency command at the radio.
    std::vector<double> toRadio, beyond, toCallBeyond, toPortBeyond;
    BareTimer bareTimer(kSwlTime);
    int unplaced = 0;
    size_t counted = 0;                   // commands the radio received before the last one looked at
    unsigned long long countedBytes = 0;  // and their bytes
    std::vector<std::pair<double, double>> panelCpu, readoutCpu;
    for (int i = 0; i < kPanelOperations; ++i) {
        const size_t index = radio.ReceivedCount();
        g_swlpanel->m_vfoa = 14.0 + (i % 300 + 1) * 0.001;
        g_bandchanged = 1;
        const auto t0 = Clock::now();
        const double c0 = ThreadCpuMs();
        g_mainwin->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
        long at = -1;
        if (!RunUntil([&] { return (at = FindFrequencyCommand(radio, index)) >= 0; }, 3000)) {
            std::printf("operation %d: ", i);
            End(1, "no frequency command reached the radio");
        }
        const double ms = Ms(radio.ArrivalOf(static_cast<size_t>(at)) - t0);
        toRadio.push_back(ms);
        beyond.push_back(ms - kSwlTime);
        // The command's place in the byte stream: the radio's side splits what it receives after each ';',
        // so the commands before it hold every byte before it. Counted on from the last operation.
        for (const std::string& command : radio.ReceivedFrom(counted)) {
            if (counted == static_cast<size_t>(at)) break;
            countedBytes += command.size();
            ++counted;
        }
        const auto written = SerialWriteMoment(radio.path(), countedBytes);
        if (written) toPortBeyond.push_back(Ms(*written - t0) - kSwlTime);
        if (const auto made = SerialWriteCallMoment(radio.path(), countedBytes))
            toCallBeyond.push_back(Ms(*made - t0) - kSwlTime);
        else
            ++unplaced;
        panelCpu.emplace_back(ms, ThreadCpuMs() - c0);
        RunFor(1 + i % 11);  // the next change falls elsewhere in the other timers' phases
    }
    Print("panel change -> frequency command at radio", toRadio, "designed: SWL TIME 100 ms");
    Print("  the same, beyond SWL TIME", beyond, "designed: 0");
    if (!toCallBeyond.empty())
        Print("  write call made, beyond SWL TIME", toCallBeyond, "designed: 0; the program's own part");
    if (!toPortBeyond.empty())
        Print("  write call returned, beyond SWL TIME", toPortBeyond,
              "designed: 0; with the kernel's in the call");
    if (unplaced)
        std::printf("  %d of %d commands not found in the port's latest writes\n", unplaced,
                    kPanelOperations);
    PrintSlowest(panelCpu);
    const std::vector<double> bareLate = bareTimer.Stop();
    if (!bareLate.empty())
        Print("  a bare timer's wake, beyond SWL TIME", bareLate,
              "the machine's floor: a thread of its own, the same stretch");
    std::fflush(stdout);

    // A frequency report of the radio to the readout. The panel changes above left the readout in another
    // band-stack band than the reports below: one report first makes that band change (and its tuning lock,
    // which holds later reports back by design) before anything is timed.
    radio.SetFrequencyA(14010000);
    radio.Inject("FA00014010000;");
    RunUntil([] { return std::llround(radio_freq * 1e6) == 14010000; }, 5000);
    RunUntil([] { return g_tuning == 0; }, 5000);
    RunFor(200);
    std::vector<double> toReadout, toRepaint;
    int missed = 0, unpainted = 0;
    std::vector<int> lostAt;
    // The digits as they read now; a paint of any of them once they read otherwise shows the new report.
    auto digitsText = [] {
        std::string text;
        for (CNumericEdit& digit : g_swlpanel->m_DigitsA) text += digit.GetWindowTextString() + "|";
        return text;
    };
    std::string shownBefore;
    bool repainted = false;
    Clock::time_point paintedAt;
    for (CNumericEdit& digit : g_swlpanel->m_DigitsA)
        platform::WatchPaints(&digit, [&] {
            if (!repainted && digitsText() != shownBefore) {
                repainted = true;
                paintedAt = Clock::now();
            }
        });
    for (int i = 0; i < kReplyOperations; ++i) {
        const long long hz = 14010000 + (i % 2 ? 1000 : 2000) + (i / 2 % 100) * 1000;
        char reply[32];
        std::snprintf(reply, sizeof reply, "FA%011lld;", hz);
        // The report comes from the radio's side at a moment of its own, spread over the poll's phase (the
        // loop of this thread only wakes for the program's own timers, so a report sent from it would
        // always follow a tick).
        std::atomic<bool> sent{false};
        Clock::time_point t0;
        shownBefore = digitsText();
        repainted = false;
        const double c0 = ThreadCpuMs();
        std::thread sender([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(1000 + (i * 3571) % 10000));
            radio.SetFrequencyA(hz);  // its answers to the meter cycle's polls agree
            t0 = Clock::now();
            radio.Inject(reply);
            sent = true;
        });
        const bool seen = RunUntil([&] { return sent.load() && std::llround(radio_freq * 1e6) == hz; }, 1000);
        sender.join();
        if (seen) {
            toReadout.push_back(Ms(Clock::now() - t0));
            readoutCpu.emplace_back(toReadout.back(), ThreadCpuMs() - c0);
            if (RunUntil([&] { return repainted; }, 1000))
                toRepaint.push_back(Ms(paintedAt - t0));
            else
                ++unpainted;
        } else {
            ++missed;
            lostAt.push_back(i);
        }
        RunFor(1);
    }
    Print("frequency report -> readout changed", toReadout,
          "designed: READ TIMER 10 ms, a wait of 0-10 ms, 5 ms on average");
    PrintSlowest(readoutCpu);
    if (!toRepaint.empty())
        Print("frequency report -> readout repainted", toRepaint, "designed: as above, then the next paint");
    std::printf("  %d of %d reports changed the readout without a repaint within 1 s\n", unpainted,
                static_cast<int>(toReadout.size()));
    for (CNumericEdit& digit : g_swlpanel->m_DigitsA) platform::WatchPaints(&digit, nullptr);
    std::printf("  %d of %d reports lost (not on the readout within 1 s)", missed, kReplyOperations);
    for (size_t k = 0; k < lostAt.size() && k < 10; ++k)
        std::printf("%s%d", k ? ", " : ": report ", lostAt[k]);
    std::printf("\n");

    // One serial-poll tick with no port open, at the default trace level.
    {
        const HANDLE port = RadioidCommDev;
        RadioidCommDev = INVALID_HANDLE_VALUE;
        constexpr int kTicks = 20000;
        const auto t0 = Clock::now();
        for (int i = 0; i < kTicks; ++i) g_mainwin->SendMessage(WM_TIMER, TIMER_SERIAL_POLL, 0);
        const double us = Ms(Clock::now() - t0) * 1000.0 / kTicks;
        RadioidCommDev = port;
        g_mainwin->WakeSerialPoll();  // the ticks without a port let the poll sleep
        std::printf("%-44s %8.2f us per tick (%.0f us per second at READ TIMER %d ms)\n",
                    "serial-poll tick, no port open", us, us * 1000.0 / kReadTimer, kReadTimer);
    }
    std::fflush(stdout);

    // The whole program, as a process of its own.
    peers::PtyRadio idleRadio(peers::PtyRadio::Family::Kenwood);
    if (idleRadio.ok()) {
        idleRadio.Start();
        MeasureProgram("program idle with a radio",
                       "[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + idleRadio.path() + "\n", 20);
        idleRadio.Stop();
    }
    MeasureProgram("program idle, no port open", "", 20);
    radio.Stop();
    End(0);
}
