// What the program costs the machine while it waits, the real program started in a folder of its own on a
// display (Xvfb when installed, else offscreen):
//  - idle with no port open: wake-ups of its window thread per second and CPU seconds per minute, beside a
//    bare toolkit window and, when installed, wfview (another radio program, idle without a radio);
//  - idle with a radio simulated on a pseudo-terminal: the same figures, beside flrig on the same radio
//    when flrig is installed.
// Wake-ups are the window thread's context switches (voluntary and not) over a fixed stretch; CPU is the
// whole process's user and system time. Figures are printed, never asserted.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "peers/pty_radio.h"
#include "support/app_fixture.h"
#include "xvfb_start.h"

extern char** environ;

namespace {

constexpr int kSettleSeconds = 6;    // past the start-up and a radio's wake-up
constexpr int kMeasureSeconds = 20;  // the stretch measured

// A display of our own, when Xvfb is there.
class Display {
  public:
    Display() { m_name = StartXvfb(&m_pid); }
    ~Display() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // The environment a program started on this display gets.
    std::vector<std::string> Env() const {
        if (m_name.empty()) return {"QT_QPA_PLATFORM=offscreen"};
        return {"DISPLAY=" + m_name, "QT_QPA_PLATFORM=xcb"};
    }
    std::string Describe() const { return m_name.empty() ? "offscreen (no Xvfb)" : "Xvfb " + m_name; }

  private:
    pid_t m_pid = -1;
    std::string m_name;
};

struct Sample {
    long switches = 0;  // the window thread's context switches
    double cpuSec = 0;  // the whole process's user and system time
};

Sample SampleOf(pid_t pid) {
    Sample s;
    {
        std::ifstream in("/proc/" + std::to_string(pid) + "/status");
        std::string key;
        long value = 0;
        while (in >> key) {
            if ((key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") && in >> value)
                s.switches += value;
        }
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name (in parentheses, which may hold blanks): utime and stime are the
    // 12th and 13th of them.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return s;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 1; i <= 13 && rest >> field; ++i) {
        if (i == 12) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 13) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    s.cpuSec = static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    return s;
}

// Starts argv in folder dir with env added; measures it once settled; ends it.
bool Measure(const std::vector<std::string>& argv, const std::string& dir,
             const std::vector<std::string>& env, double* wakesPerSecond, double* cpuPerMinute) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ExecIn(dir, env, argv);
    }
    std::this_thread::sleep_for(std::chrono::seconds(kSettleSeconds));
    bool ok = ::waitpid(pid, nullptr, WNOHANG) == 0;
    if (ok) {
        const Sample a = SampleOf(pid);
        std::this_thread::sleep_for(std::chrono::seconds(kMeasureSeconds));
        const Sample b = SampleOf(pid);
        *wakesPerSecond = static_cast<double>(b.switches - a.switches) / kMeasureSeconds;
        *cpuPerMinute = (b.cpuSec - a.cpuSec) * 60.0 / kMeasureSeconds;
        ok = ::waitpid(pid, nullptr, WNOHANG) == 0;
    }
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 500 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return ok;
}

void Report(const char* who, const std::vector<std::string>& argv, const std::string& dir,
            const std::vector<std::string>& env) {
    double wakes = 0, cpu = 0;
    if (!Measure(argv, dir, env, &wakes, &cpu)) {
        std::printf("%-46s did not keep running\n", who);
        return;
    }
    std::printf("%-46s %7.1f wake-ups per second, %6.3f s CPU per minute\n", who, wakes, cpu);
    std::fflush(stdout);
}

// This build's program, or another build's named by RIGDESK_BENCH_BINARY (to compare before and after).
std::string Binary() {
    const char* other = std::getenv("RIGDESK_BENCH_BINARY");
    return other && *other ? other : RIGDESK_BINARY;
}

}  // namespace

int main() {
    Display display;
    const std::vector<std::string> env = display.Env();
    std::printf("display: %s; %d s measured after %d s, one program at a time\n", display.Describe().c_str(),
                kMeasureSeconds, kSettleSeconds);

    std::printf("-- idle, no port open\n");
    {
        testsupport::TempDir dir;  // no settings file: no port is named
        Report("rigdesk", {Binary()}, dir.path(), env);
    }
    {
        testsupport::TempDir dir;
        Report("bare toolkit window (100 buttons)", {BARE_WINDOW_BINARY}, dir.path(), env);
    }
    if (::access("/usr/bin/wfview", X_OK) == 0) {
        testsupport::TempDir home;
        std::vector<std::string> e = env;
        e.push_back("HOME=" + home.path());
        Report("wfview (no radio)", {"/usr/bin/wfview"}, home.path(), e);
    } else {
        std::printf("wfview not installed\n");
    }

    std::printf("-- idle, a TS-590S simulated on a pseudo-terminal\n");
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    if (!radio.ok()) {
        std::printf("no pseudo-terminal available\n");
        return 0;
    }
    radio.Start();
    {
        testsupport::TempDir dir;
        dir.write("talvane.ini",
                  "[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
        Report("rigdesk", {Binary()}, dir.path(), env);
    }
    if (::access("/usr/bin/flrig", X_OK) == 0) {
        // Its settings live in $HOME/.flrig: the rig and its port, the rest its defaults.
        testsupport::TempDir home;
        ::mkdir((home.path() + "/.flrig").c_str(), 0700);
        home.write(".flrig/flrig.prefs", "xcvr_name:TS-590S\n");
        home.write(".flrig/TS-590S.prefs", "xcvr_serial_port:" + radio.path() + "\nserial_baudrate:4\n");
        std::vector<std::string> e = env;
        e.push_back("HOME=" + home.path());
        Report("flrig (same radio)", {"/usr/bin/flrig"}, home.path(), e);
    } else {
        std::printf("flrig not installed\n");
    }
    radio.Stop();
    return 0;
}
