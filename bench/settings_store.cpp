// The settings store and the event loop: the figures an operator feels at start, at exit and while the
// program sits idle. Each figure is the median of seven runs; nothing here fails on a figure.
#include "core/settings/settings_store.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/app.h"
#include "platform/dispatch.h"
#include "platform/wnd.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {
constexpr int kRuns = 7;

double Ms(const std::function<void()>& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

int ChangedLines(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    int changed = 0;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(x, la)), gb = static_cast<bool>(std::getline(y, lb));
        if (!ga && !gb) break;
        if (!ga || !gb || la != lb) ++changed;
    }
    return changed;
}

// An operator's own 12 MB around the program's sections: notes, logs and contest records of a few to some
// sixty lines each, short and long lines, comments and blank lines, the program's sections in the middle.
std::string LargeFile(const std::string& program, size_t bytes) {
    static const char* const kWords[] = {"worked", "station",  "metres",  "good",    "signal",
                                         "bureau", "direct",   "contest", "pile-up", "beam",
                                         "dipole", "vertical", "QSB",     "73"};
    static const char* const kSections[] = {"MY NOTES", "Log", "contest", "QSL Queue", "memo"};
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    auto words = [&](std::uint32_t least, std::uint32_t most) {
        std::string w;
        for (std::uint32_t i = least + next(most - least + 1); i > 0; --i)
            w += std::string(kWords[next(14)]) + (i > 1 ? " " : "");
        return w;
    };
    std::string out;
    out.reserve(bytes + program.size() + 4096);
    bool placed = false;
    for (int s = 1; out.size() < bytes; ++s) {
        if (!placed && out.size() >= bytes / 2) {
            out += program + "\n";
            placed = true;
        }
        out += "[" + std::string(kSections[next(5)]) + " " + std::to_string(s) + "]\n";
        for (int i = 0, n = 3 + static_cast<int>(next(58)); i < n; ++i) {
            const std::uint32_t kind = next(100);
            if (kind < 10)
                out += "; " + words(1, 12) + "\n";
            else if (kind < 15)
                out += "\n";
            else if (kind < 60)
                out += "K" + std::to_string(i) + "=" + std::to_string(next(100000)) + "\n";
            else
                out += std::string(kWords[next(14)]) + " " + std::to_string(i) + " = " + words(5, 40) + "\n";
        }
        out += "\n";
    }
    return out;
}

void Load() {
    GetOperAccessories();
    GetOper();
}

// The load chain from a freshly written file (so no parse is reused from an earlier run).
double LoadMs(const std::string& path, const std::string& text) {
    std::vector<double> t;
    for (int i = 0; i < kRuns; ++i) {
        WriteFile(path, text);
        t.push_back(Ms(Load));
    }
    return Median(t);
}

// The exit save after a load of `text`, with `change` applied to the loaded state.
double SaveMs(const std::string& path, const std::string& text, const std::function<void()>& change,
              int* changed) {
    std::vector<double> t;
    for (int i = 0; i < kRuns; ++i) {
        WriteFile(path, text);
        Load();
        change();
        t.push_back(Ms(SaveOper));
        *changed = ChangedLines(text, ReadFile(path));
    }
    return Median(t);
}

class Quitter : public CWnd {
  public:
    void OnTimer(UINT_PTR) override {
        KillTimer(1);
        platform::PostQuitMessage(0);
    }
};

// Wake-ups of the main thread in two seconds of an idle loop whose only timer ends it.
double IdleWakesPerSecond() {
    Quitter q;
    q.CreateMessageOnly();
    q.SetTimer(1, 2000);
    const std::uint64_t before = platform::UiWakeCount();
    platform::RunMessageLoop();
    return static_cast<double>(platform::UiWakeCount() - before) / 2.0;
}
// The trace file of a running program, read as it grows.
class TraceWatch {
  public:
    explicit TraceWatch(std::string path) : m_path(std::move(path)) {}
    bool Seen(const std::string& text) {
        std::ifstream in(m_path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(m_text.size()));
        std::ostringstream more;
        more << in.rdbuf();
        m_text += more.str();
        return m_text.find(text) != std::string::npos;
    }

  private:
    std::string m_path;
    std::string m_text;
};

// The whole program (no radio) with this settings file: the time to its first timer tick, the time from
// SIGTERM to its end (the designed one-second close included), and the part of that after the trace line
// "closing log file" (the teardown).
struct StartExit {
    double start = 0, exit = 0, teardown = 0;
};
StartExit ProgramStartExit(const std::string& settings) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    testsupport::TempDir dir;
    if (!settings.empty()) dir.write("talvane.ini", settings);
    StartExit r;
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        execl(RIGDESK_BINARY, RIGDESK_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    TraceWatch trace(dir.file("comms.txt"));
    int status = 0;
    while (!trace.Seen("OnTimer called") && waitpid(pid, &status, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto t1 = Clock::now();
    kill(pid, SIGTERM);
    Clock::time_point closing{};
    bool closed = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (!closed && trace.Seen("closing log file")) {
            closing = Clock::now();
            closed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto t2 = Clock::now();
    r.start = ms(t0, t1);
    r.exit = ms(t1, t2);
    r.teardown = closed ? ms(closing, t2) : 0;
    return r;
}

void PrintStartExit(const char* what, const std::string& settings) {
    std::vector<double> start, exit, teardown;
    for (int i = 0; i < 5; ++i) {
        const StartExit r = ProgramStartExit(settings);
        start.push_back(r.start);
        exit.push_back(r.exit);
        teardown.push_back(r.teardown);
    }
    std::printf("program with %s: start %.0f ms, exit %.0f ms (%.0f ms after \"closing log file\")\n", what,
                Median(start), Median(exit), Median(teardown));
}

// The whole program, started in an empty folder (no radio): wake-ups of its main thread per second once
// started, and how many of them its own timers account for.
void ProgramIdle() {
    testsupport::TempDir dir;
    const pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
        execl(RIGDESK_BINARY, RIGDESK_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    auto switches = [pid] {
        std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
        return 0L;
    };
    auto ticks = [&dir] {
        const std::string t = ReadFile(dir.file("comms.txt"));
        long n = 0;
        for (size_t at = t.find("OnTimer called"); at != std::string::npos;
             at = t.find("OnTimer called", at + 1))
            ++n;
        return n;
    };
    std::this_thread::sleep_for(std::chrono::seconds(4));  // past the start-up
    const long s0 = switches(), t0 = ticks();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long s1 = switches(), t1 = ticks();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::printf(
        "idle program, no radio: %.1f main-thread wake-ups per second, %.1f of them its own timer ticks\n",
        static_cast<double>(s1 - s0) / 5.0, static_cast<double>(t1 - t0) / 5.0);
}
}  // namespace

int main(int argc, char** argv) {
    platform::EnsureToolkit(argc, argv);
    std::printf(
        "idle main thread: %.1f wake-ups per second (no radio, no timers but the one ending the run)\n",
        IdleWakesPerSecond());

    ProgramIdle();

    testsupport::TempDir dir;
    const std::string path = SettingsPath(dir.path());

    // A full settings file: what the first exit save writes from an empty folder.
    int changed = 0;
    const double firstSave = SaveMs(
        path, "", [] {}, &changed);
    const std::string full = ReadFile(path);
    std::printf("first save from an empty folder: %.2f ms (%d keys)\n", firstSave, changed);
    std::printf("load, full settings file (%d lines, %zu bytes): %.2f ms\n", CountLines(full), full.size(),
                LoadMs(path, full));

    // Every value replaced by text the load reads as something else, so the save changes nearly every key.
    std::string scrambled;
    {
        std::istringstream in(full);
        std::string line;
        while (std::getline(in, line)) {
            const size_t eq = line.find('=');
            scrambled += (eq == std::string::npos ? line : line.substr(0, eq + 1) + "~") + "\n";
        }
    }
    const double bigSave = SaveMs(
        path, scrambled, [] {}, &changed);
    std::printf("save changing %d keys: %.2f ms\n", changed, bigSave);

    const double smallSave = SaveMs(
        path, full,
        [] {
            radio_freq = 7.0123;
            g_volume = 41;
            g_step = 250;
            g_mode = MODE_USB;
            g_agcmode = '2';
            g_callsign = "K1XYZ";
            g_pcmicgain = 12;
            g_passcode = 4321;
        },
        &changed);
    std::printf("save changing %d keys: %.2f ms\n", changed, smallSave);

    const std::string large = LargeFile(full, 12u * 1024 * 1024);
    const double mb = static_cast<double>(large.size()) / (1024.0 * 1024.0);
    std::printf("load, %.1f MB settings file (%d lines, %zu sections): %.2f ms\n", mb, CountLines(large),
                static_cast<size_t>(std::count(large.begin(), large.end(), '[')), LoadMs(path, large));
    const double largeSave = SaveMs(
        path, large, [] { g_volume = 42; }, &changed);
    std::printf("save changing %d key of the %.1f MB file: %.2f ms\n", changed, mb, largeSave);

    PrintStartExit("a full settings file", full);
    PrintStartExit("the 12 MB settings file", large);
    return 0;
}
