// The settings store and the event loop: the figures an operator feels at start, at exit and while the
// program sits idle. Each figure is the median of seven runs; nothing here fails on a figure.
#include "core/settings_store.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/load_settings.h"
#include "core/main_win.h"
#include "core/oper_settings.h"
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

    // An operator's 12 MB notes section above the program's sections.
    std::string notes = "[MY NOTES]\n";
    for (int i = 0; notes.size() < 12u * 1024 * 1024; ++i)
        notes +=
            "note " + std::to_string(i) + "=worked a station on 20 metres, good signal, QSL via bureau\n";
    const std::string large = notes + full;
    std::printf("load, %.1f MB settings file: %.2f ms\n",
                static_cast<double>(large.size()) / (1024.0 * 1024.0), LoadMs(path, large));
    const double largeSave = SaveMs(
        path, large, [] { g_volume = 42; }, &changed);
    std::printf("save changing %d key of the %.1f MB file: %.2f ms\n", changed,
                static_cast<double>(large.size()) / (1024.0 * 1024.0), largeSave);
    return 0;
}
