// Start-up as an operator meets it, the real program started in a temporary folder: how long until its
// window is mapped and first painted, and how much memory it holds once idle (resident, and the private
// dirty part only this process holds). Started with a full settings file (every key the exit save writes)
// and from an empty folder; median of several runs. flrig, a peer program for the same job, is measured the
// same way in the same run when it is installed.
// On Xvfb (when installed) the map and the first paint are watched on the display for both programs (first
// paint: the window's pixels stop being one flat colour); rigdesk's own mark of its first completed paint
// (RIGDESK_FIRST_PAINT_MARK) is printed beside it and is the only paint figure without Xvfb.
// A bare toolkit window is measured beside them, round by round in rotated order, as the floor the toolkit
// itself sets; the ratio to it is taken within each round.
// Figures are printed, never asserted.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "platform/app.h"
#include "support/app_fixture.h"
#include "xvfb_start.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 7;
constexpr auto kGiveUp = std::chrono::seconds(30);
constexpr auto kSettle = std::chrono::seconds(4);  // past rigdesk's start-up period, before memory is read
// Before each start: the last program's exit leaves the kernel and the display server work to finish
// (its memory given back, its windows destroyed), and a start made at once was slowed by a third or more.
constexpr auto kQuietBefore = std::chrono::milliseconds(1500);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::optional<double> Median(std::vector<double> v) {
    if (v.empty()) return std::nullopt;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Fmt(const std::optional<double>& v, const char* unit, int decimals = 0) {
    if (!v) return "n/a";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f %s", decimals, *v, unit);
    return buf;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rss and Private_Dirty of a process, in kB.
bool Memory(pid_t pid, long* rss, long* privateDirty) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    std::string unit;
    *rss = *privateDirty = -1;
    while (in >> key) {
        if (key == "Rss:" && in >> value >> unit) *rss = value;
        if (key == "Private_Dirty:" && in >> value >> unit) *privateDirty = value;
    }
    return *rss >= 0 && *privateDirty >= 0;
}

// A display of our own: Xvfb with a black root, so an unpainted window is one flat colour.
class Display {
  public:
    Display() {
        const std::string name = StartXvfb(&m_pid, {"-br"});
        if (name.empty()) return;
        m_name = name;
        m_conn = xcb_connect(m_name.c_str(), nullptr);
        if (xcb_connection_has_error(m_conn)) {
            xcb_disconnect(m_conn);
            m_conn = nullptr;
            return;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_conn);
    }
    ~Display() {
        if (m_conn) xcb_disconnect(m_conn);
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool ok() const { return m_conn != nullptr; }
    const std::string& name() const { return m_name; }

    // Forgets map events of earlier runs.
    void Drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_conn)) std::free(e);
    }

    // The first top-level window of a real size mapped before the deadline; 0 if none.
    xcb_window_t WaitForMap(Clock::time_point until, pid_t pid) {
        while (Clock::now() < until) {
            xcb_generic_event_t* e = xcb_poll_for_event(m_conn);
            if (!e) {
                if (::waitpid(pid, nullptr, WNOHANG) == pid) return 0;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                continue;
            }
            xcb_window_t found = 0;
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (!m->override_redirect) {
                    xcb_get_geometry_reply_t* g =
                        xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, m->window), nullptr);
                    if (g && g->width >= 100 && g->height >= 50) found = m->window;
                    std::free(g);
                }
            }
            std::free(e);
            if (found) return found;
        }
        return 0;
    }

    // The top-level windows of a real size now shown.
    std::vector<xcb_window_t> Shown() {
        std::vector<xcb_window_t> out;
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, m_root), nullptr);
        if (!t) return out;
        const xcb_window_t* kids = xcb_query_tree_children(t);
        for (int i = 0; i < xcb_query_tree_children_length(t); ++i) {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, kids[i]), nullptr);
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, kids[i]), nullptr);
            if (a && g && a->map_state == XCB_MAP_STATE_VIEWABLE && !a->override_redirect &&
                g->width >= 100 && g->height >= 50)
                out.push_back(kids[i]);
            std::free(a);
            std::free(g);
        }
        std::free(t);
        return out;
    }

    // True once a row and a column through the middle of the window hold more than one colour.
    bool Painted(xcb_window_t w) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, w), nullptr);
        if (!g) return false;
        const int width = g->width, height = g->height;
        std::free(g);
        return !Flat(w, 0, height / 2, width, 1) && !Flat(w, width / 2, 0, 1, height);
    }

    // Asks the window to close as its close box would (WM_DELETE_WINDOW).
    void Close(xcb_window_t w) {
        auto atom = [this](const char* name) {
            xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
                m_conn, xcb_intern_atom(m_conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
            const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            std::free(r);
            return a;
        };
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = atom("WM_PROTOCOLS");
        ev.data.data32[0] = atom("WM_DELETE_WINDOW");
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_conn, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        xcb_flush(m_conn);
    }

  private:
    bool Flat(xcb_window_t w, int x, int y, int width, int height) {
        xcb_get_image_reply_t* r =
            xcb_get_image_reply(m_conn,
                                xcb_get_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, w, static_cast<int16_t>(x),
                                              static_cast<int16_t>(y), static_cast<uint16_t>(width),
                                              static_cast<uint16_t>(height), ~0u),
                                nullptr);
        if (!r) return true;
        const uint8_t* data = xcb_get_image_data(r);
        const int n = xcb_get_image_data_length(r) / 4;
        bool flat = true;
        for (int i = 1; i < n && flat; ++i) flat = std::memcmp(data, data + 4 * i, 3) == 0;
        std::free(r);
        return flat;
    }

    pid_t m_pid = -1;
    std::string m_name;
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = 0;
};

struct Run {
    std::optional<double> mapMs, paintMs, markMs;
    long rssKb = -1, dirtyKb = -1;
};

struct Figures {
    std::vector<double> map, paint, mark, rss, dirty;
    void Add(const Run& r) {
        if (r.mapMs) map.push_back(*r.mapMs);
        if (r.paintMs) paint.push_back(*r.paintMs);
        if (r.markMs) mark.push_back(*r.markMs);
        if (r.rssKb >= 0) rss.push_back(r.rssKb / 1024.0);
        if (r.dirtyKb >= 0) dirty.push_back(r.dirtyKb / 1024.0);
    }
};

bool WaitEnd(pid_t pid, Clock::duration d) {
    const auto until = Clock::now() + d;
    while (Clock::now() < until) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void Stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// One start of a program in folder `dir` with the given environment additions.
// With closeBox, the run ends by the window's close box (where a program saves its settings).
Run StartOnce(Display* display, const std::vector<std::string>& argv, const std::string& dir,
              const std::vector<std::string>& env, bool mark, bool closeBox = false) {
    Run run;
    int err[2];
    if (::pipe2(err, O_CLOEXEC) != 0) return run;
    std::this_thread::sleep_for(kQuietBefore);
    if (display) display->Drain();
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return run;
    if (pid == 0) {
        ::dup2(err[1], 2);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) ::dup2(devnull, 1);
        ExecIn(dir, env, argv);
    }
    ::close(err[1]);
    ::fcntl(err[0], F_SETFL, O_NONBLOCK);
    std::string errText;
    auto readErr = [&] {
        char buf[512];
        ssize_t n;
        while ((n = ::read(err[0], buf, sizeof buf)) > 0) errText.append(buf, static_cast<size_t>(n));
        const size_t at = errText.find("rigdesk first paint ");
        if (at == std::string::npos || errText.find('\n', at) == std::string::npos) return false;
        const long long ns = std::strtoll(errText.c_str() + at + 20, nullptr, 10);
        const long long t0ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
        run.markMs = static_cast<double>(ns - t0ns) / 1e6;
        return true;
    };
    const auto until = t0 + kGiveUp;
    xcb_window_t w = 0;
    if (display && display->ok()) {
        if ((w = display->WaitForMap(until, pid))) {
            run.mapMs = Ms(Clock::now() - t0);
            while (Clock::now() < until) {
                if (display->Painted(w)) {
                    run.paintMs = Ms(Clock::now() - t0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    }
    if (mark) {
        while (Clock::now() < until && !readErr()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(kSettle);
    Memory(pid, &run.rssKb, &run.dirtyKb);
    // Notices shown at start close first; the main window's close ends the program.
    for (int round = 0; closeBox && w && round < 3; ++round) {
        const std::vector<xcb_window_t> shown = display->Shown();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) display->Close(*it);
        if (WaitEnd(pid, std::chrono::seconds(3))) {
            ::close(err[0]);
            return run;
        }
    }
    Stop(pid);
    readErr();
    ::close(err[0]);
    return run;
}

void Print(const char* who, const char* start, const Figures& f, bool mark) {
    std::printf("%s, %s: map %s, first paint %s", who, start, Fmt(Median(f.map), "ms").c_str(),
                Fmt(Median(f.paint), "ms").c_str());
    if (mark) std::printf(" (own mark %s)", Fmt(Median(f.mark), "ms").c_str());
    std::printf(", idle RSS %s, private dirty %s\n", Fmt(Median(f.rss), "MiB", 1).c_str(),
                Fmt(Median(f.dirty), "MiB", 1).c_str());
}

std::vector<std::string> DisplayEnv(const Display& display) {
    if (!display.ok()) return {"QT_QPA_PLATFORM=offscreen"};
    return {"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb"};
}

// This build's program, or another build's named by RIGDESK_BENCH_BINARY (to compare before and after).
std::string Binary() {
    const char* other = std::getenv("RIGDESK_BENCH_BINARY");
    return other && *other ? other : RIGDESK_BINARY;
}

Run StartRigdesk(Display* display, const std::string* settings) {
    testsupport::TempDir dir;
    if (settings) dir.write("talvane.ini", *settings);
    std::vector<std::string> env = DisplayEnv(*display);
    env.push_back("RIGDESK_FIRST_PAINT_MARK=1");
    return StartOnce(display, {Binary()}, dir.path(), env, true);
}

// A bare toolkit window of a hundred buttons, started the same way: what the toolkit alone costs here, the
// floor under the program's own figures.
Run StartFloor(Display* display) {
    testsupport::TempDir dir;
    return StartOnce(display, {BARE_WINDOW_BINARY}, dir.path(), DisplayEnv(*display), false);
}

// The program with a full settings file, from an empty folder, and the bare window, side by side: each
// round starts the three once, in an order rotated from round to round, so that a machine growing busier
// or quieter during the run weighs on all three alike. The ratio to the bare window is taken within each
// round (the first paint where Xvfb watches it, else the program's own mark against the bare window's map).
void MeasureSideBySide(Display* display, const std::string& fullSettings) {
    Figures figures[3];
    std::vector<double> ratios[2];
    for (int i = 0; i < kRuns; ++i) {
        Run runs[3];
        for (int k = 0; k < 3; ++k) {
            const int which = (i + k) % 3;
            runs[which] = which == 2 ? StartFloor(display)
                                     : StartRigdesk(display, which == 0 ? &fullSettings : nullptr);
        }
        for (int which = 0; which < 3; ++which) figures[which].Add(runs[which]);
        for (int which = 0; which < 2; ++which)
            if (runs[which].paintMs && runs[2].paintMs && *runs[2].paintMs > 0)
                ratios[which].push_back(*runs[which].paintMs / *runs[2].paintMs);
    }
    const std::string who = Binary() == RIGDESK_BINARY ? "rigdesk" : Binary();
    Print(who.c_str(), "full settings file", figures[0], true);
    Print(who.c_str(), "empty folder", figures[1], true);
    Print("bare toolkit window (100 buttons)", "no settings", figures[2], false);
    for (int which = 0; which < 2; ++which)
        std::printf("%s, %s: first paint %s the bare window's (median of %zu rounds)\n", who.c_str(),
                    which == 0 ? "full settings file" : "empty folder",
                    Fmt(Median(ratios[which]), "times", 2).c_str(), ratios[which].size());
}

void MeasureFlrig(Display* display) {
    const char* flrig = "/usr/bin/flrig";
    if (::access(flrig, X_OK) != 0) {
        std::printf("flrig not installed\n");
        return;
    }
    if (!display->ok()) {
        std::printf("flrig: needs Xvfb to be measured\n");
        return;
    }
    // Its settings live in $HOME/.flrig; the full set is what one run writes.
    testsupport::TempDir home;
    const std::vector<std::string> env = {"DISPLAY=" + display->name(), "HOME=" + home.path()};
    StartOnce(display, {flrig}, home.path(), env, false, true);
    for (const bool full : {true, false}) {
        Figures f;
        for (int i = 0; i < kRuns; ++i) {
            testsupport::TempDir empty;
            const std::string& h = full ? home.path() : empty.path();
            f.Add(StartOnce(display, {flrig}, h, {"DISPLAY=" + display->name(), "HOME=" + h}, false));
        }
        Print("flrig", full ? "settings of an earlier run" : "empty folder", f, false);
    }
}

// Every key the exit save writes, as a first run in an empty folder leaves them.
std::string FullSettings() {
    testsupport::TempDir dir;
    GetOperAccessories();
    GetOper();
    SaveOper();
    return ReadFile(SettingsPath(dir.path()));
}

}  // namespace

int main(int argc, char** argv) {
    platform::EnsureToolkit(argc, argv);
    const std::string full = FullSettings();
    if (argc > 1 && std::strcmp(argv[1], "--print-settings") == 0) {
        // The full settings file, for starting the program by hand under a profiler.
        std::fwrite(full.data(), 1, full.size(), stdout);
        return 0;
    }
    // A program just linked sits dirty in the page cache until written back, and its mapped pages would be
    // counted as its own private dirty memory: write them back first.
    ::sync();
    std::printf("full settings file: %zu bytes\n", full.size());
    Display display;
    std::printf("display: %s\n", display.ok() ? ("Xvfb " + display.name()).c_str()
                                              : "offscreen (no Xvfb: map and on-screen paint not measured)");
    MeasureSideBySide(&display, full);
    MeasureFlrig(&display);
    return 0;
}
