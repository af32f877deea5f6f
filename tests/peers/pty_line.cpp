/*
 * Lets a test wait until bytes written at one end of a simulated serial line have reached the
 * other. The device side reports its opens, reads, writes and closes by master descriptor, and the
 * Await functions compare those counts with the serial layer's counts for the path. One mutex
 * guards the table of lines.
 */
#include "peers/pty_line.h"

#include <sys/ioctl.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "platform/serial.h"
#include "platform/winuser.h"

namespace peers {

namespace {

struct Line {
    int master = -1;
    // The program's counts for this path when the line was made: a path may have served an earlier line.
    unsigned long long writtenBase = 0, arrivedBase = 0;
    // Both are seen from the device: read came from the program, wrote is on its way to it.
    unsigned long long read = 0, wrote = 0;
};

std::mutex g_mutex;
std::map<std::string, Line> g_lines;

// Walks g_lines without locking, so the caller must hold g_mutex.
std::string PathOf(int master) {
    for (const auto& [path, line] : g_lines)
        if (line.master == master) return path;
    return {};
}

// The condition is tested before the clock, so one already met returns at once even with a limit
// of 0. Running out of time is not reported. The conditions used here take g_mutex per try,
// leaving it free during the sleep.
template <class Done>
void Await(int maxUs, Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::microseconds(maxUs);
    while (!done() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::microseconds(20));
}

}  // namespace

void LineOpened(int master, const std::string& path) {
    if (master < 0) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    Line line;
    line.master = master;
    line.writtenBase = ::SerialBytesWritten(path);
    bool open = false;
    line.arrivedBase = ::SerialBytesArrived(path, &open);
    // Replaces any entry left under the same path, so its counts start again from zero.
    g_lines[path] = line;
}

void LineClosed(int master) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::string path = PathOf(master);
    if (!path.empty()) g_lines.erase(path);
}

void LineRead(int master, std::size_t n) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& [path, line] : g_lines)
        if (line.master == master) line.read += n;
}

void LineWrote(int master, std::size_t n) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& [path, line] : g_lines)
        if (line.master == master) line.wrote += n;
}

void AwaitToDevice(const std::string& path, int maxUs) {
    Await(maxUs, [&] {
        std::lock_guard<std::mutex> lock(g_mutex);
        const auto it = g_lines.find(path);
        // A line closed during the wait ends it.
        if (it == g_lines.end()) return true;
        int waiting = 0;
        if (::ioctl(it->second.master, FIONREAD, &waiting) != 0) return true;
        // Bytes still in the terminal's buffer count as delivered. With a base of 100 and 115
        // written in all, 10 read plus 5 waiting meets the 15 due.
        return it->second.read + static_cast<unsigned long long>(waiting) >=
               ::SerialBytesWritten(path) - it->second.writtenBase;
    });
}

void AwaitToProgram(const std::string& path, int maxUs) {
    Await(maxUs, [&] {
        std::lock_guard<std::mutex> lock(g_mutex);
        const auto it = g_lines.find(path);
        if (it == g_lines.end()) return true;
        bool open = false;
        const unsigned long long arrived = ::SerialBytesArrived(path, &open);
        if (!open) return true;  // no port open: nothing of it can arrive
        // The base removes what arrived on this path for an earlier line, leaving only bytes to
        // set against this line's wrote.
        return arrived - it->second.arrivedBase >= it->second.wrote;
    });
}

ModemLines ProgramLines(const std::string& path) {
    ModemLines lines;
    lines.open = ::SerialStandInOutputs(path, &lines.rts, &lines.dtr);
    return lines;
}

void DriveLines(const std::string& path, bool cts, bool dsr) {
    ::SerialStandInDrive(path, (cts ? MS_CTS_ON : 0) | (dsr ? MS_DSR_ON : 0));
}

}  // namespace peers
