// The two trace logs. Each has exactly one writing thread (the main log the UI thread, the thread log the
// receive thread), so neither needs a lock; the UI thread opens and closes both while no receive thread
// runs.
#include <cstdio>

#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/strprintf.h"
#include "sockhub/sockhub.h"

const int g_loglevel = 3;

namespace {
std::atomic<bool> g_logging{false};

struct Log {
    const char* first;   // "sockhubcomms.txt"
    const char* second;  // "sockhubcomms2.txt"
    const char* third;   // "sockhubcomms3.txt"
    const char* banner;  // first banner line
    FILE* file = nullptr;
    int toggle = 0;
};

Log g_mainlog{"sockhubcomms.txt", "sockhubcomms2.txt", "sockhubcomms3.txt", "Log File Begin\n"};
Log g_threadlog{"thcomms.txt", "thcomms2.txt", "thcomms3.txt", "Log File Begin for thread\n"};

// A log is created without following a link planted under its name (the link is reported and left).
void Open(Log& log) {
    log.file = platform::CreateOwnFile(log.first);
    if (log.file) {
        g_logging = true;
        std::fputs(log.banner, log.file);
        std::fputs(kTitleText, log.file);
        std::fputs("\n", log.file);
        std::fflush(log.file);
    }
    std::remove(log.second);
    std::remove(log.third);
}

void Write(Log& log, const std::string& text) {
    if (g_loglevel <= 0 || !g_logging || !log.file) return;
    std::string line = strprintf("%05ld ", static_cast<long>(GetTickCount() % 65536)) + text + "\n";
    std::fwrite(line.data(), 1, line.size(), log.file);
    if (g_loglevel >= 3) std::fflush(log.file);
    if (std::ftell(log.file) <= kLogRotateBytes) return;
    std::fclose(log.file);
    log.toggle ^= 1;
    // A copy that cannot be created leaves this log without a file; the other log carries on.
    log.file = platform::CreateOwnFile(log.toggle ? log.second : log.third);
}

void Close(Log& log) {
    if (!log.file) return;
    std::fputs("Log File End\n", log.file);
    std::fclose(log.file);
    log.file = nullptr;
}
}  // namespace

void OpenLogs() {
    Open(g_mainlog);
    Open(g_threadlog);
    // No receive thread runs yet: a link found goes into whichever log is open.
    for (const std::string& report : platform::TakeLinkReports()) {
        Write(g_mainlog, report);
        Write(g_threadlog, report);
    }
}

void CloseLogs() {
    Close(g_mainlog);
    Close(g_threadlog);
    g_logging = false;
}

void WriteLog(const std::string& text) { Write(g_mainlog, text); }

void WriteThreadLog(const std::string& text) { Write(g_threadlog, text); }
