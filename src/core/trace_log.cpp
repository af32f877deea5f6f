#include "core/trace_log.h"

#include <cstdio>
#include <set>

#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/log_file.h"
#include "platform/strprintf.h"
#include "shared/version.h"

int g_trace_level = 3;
int g_tracelogopen = 0;
int g_tracerotation = 0;

namespace {
// Level 3 writes every line to the file as it comes (complete after a crash): one write per line and no
// seek, the size being counted here. Levels 1 and 2 gather lines in memory.
platform::LogFile g_tracefile;
platform::LogFile g_eventfile;

// The caller's text may end in its own line end; the log adds exactly one.
std::string FormLine(const std::string& text) {
    std::string body = text;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    return strprintf("%05ld ", static_cast<long>(GetTickCount() % 65536)) + body + "\n";
}

void WriteHeader(platform::LogFile& f, const char* first) {
    f.Write(std::string(first) + "\n" + kVersionText + "\n");
    f.Flush();
}

void RotateIfNeeded() {
    if (!g_tracefile.IsOpen()) return;
    if (g_tracefile.Size() <= kTraceRotateBytes) return;
    g_tracefile.Close();
    g_tracerotation += 1;
    if (g_tracerotation > 2) g_tracerotation = 1;
    // A file that cannot be created leaves the trace without a file until the next start.
    g_tracefile.Create(g_tracerotation == 1 ? "comms2.txt" : "comms3.txt");
}
}  // namespace

void OpenTraceLog() {
    if (g_tracelogopen) return;
    g_tracefile.SetBuffered(g_trace_level != 3);
    if (g_tracefile.Create("comms.txt")) {
        g_tracelogopen = 1;
        WriteHeader(g_tracefile, "Log File Begin");
    }
    std::remove("comms2.txt");
    std::remove("comms3.txt");
}

void OpenEventLog() {
    if (g_eventfile.Create("eventlog.txt")) WriteHeader(g_eventfile, "Event Log File Begin");
}

void WriteTrace(const std::string& text) {
    if (g_trace_level == 0 || !g_tracelogopen || !g_tracefile.IsOpen()) return;
    g_tracefile.Write(FormLine(text));
    RotateIfNeeded();
}

void WriteEventLog(const std::string& text) {
    if (!g_eventfile.IsOpen()) return;
    g_eventfile.Write(FormLine(text));
}

void CloseTraceLog() {
    if (g_tracefile.IsOpen()) {
        g_tracefile.Write("Log File End\n");
        g_tracefile.Close();
    }
    g_tracelogopen = 0;
    CloseEventLog();
}

void CloseEventLog() {
    if (!g_eventfile.IsOpen()) return;
    g_eventfile.Write("EventLog File End\n");
    g_eventfile.Close();
}

void StartLogs() {
    if (g_trace_level != 0) {
        OpenTraceLog();
    } else {
        std::remove("comms.txt");
        std::remove("comms2.txt");
        std::remove("comms3.txt");
    }
    OpenEventLog();
    // Files of the folder found to be links before the logs were open (or the logs themselves).
    WriteLinkReports();
}

void WriteLinkReports() {
    static std::set<std::string> written;
    for (const std::string& report : platform::TakeLinkReports()) {
        if (!written.insert(report).second) continue;
        WriteTrace(report);
        WriteEventLog(report);
    }
}
