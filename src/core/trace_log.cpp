#include "core/trace_log.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/strprintf.h"
#include "shared/version.h"

int g_trace_level = 3;
int g_tracelogopen = 0;
int g_tracerotation = 0;

namespace {
FILE* g_tracefile = nullptr;
FILE* g_eventfile = nullptr;

// The caller's text may end in its own line end; the log adds exactly one.
std::string FormLine(const std::string& text) {
    std::string body = text;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    return strprintf("%05ld ", static_cast<long>(GetTickCount() % 65536)) + body + "\n";
}

void WriteHeader(FILE* f, const char* first) {
    std::fputs(first, f);
    std::fputs("\n", f);
    std::fputs(kVersionText, f);
    std::fputs("\n", f);
    std::fflush(f);
}

void RotateIfNeeded() {
    if (!g_tracefile) return;
    long size = std::ftell(g_tracefile);
    if (size <= kTraceRotateBytes) return;
    std::fclose(g_tracefile);
    g_tracerotation += 1;
    if (g_tracerotation > 2) g_tracerotation = 1;
    // A file that cannot be created leaves the trace without a file until the next start.
    g_tracefile = std::fopen(g_tracerotation == 1 ? "comms2.txt" : "comms3.txt", "w");
}
}  // namespace

void OpenTraceLog() {
    if (g_tracelogopen) return;
    g_tracefile = std::fopen("comms.txt", "w");
    if (g_tracefile) {
        g_tracelogopen = 1;
        WriteHeader(g_tracefile, "Log File Begin");
    }
    std::remove("comms2.txt");
    std::remove("comms3.txt");
}

void OpenEventLog() {
    if (g_eventfile) std::fclose(g_eventfile);
    g_eventfile = std::fopen("eventlog.txt", "w");
    if (g_eventfile) WriteHeader(g_eventfile, "Event Log File Begin");
}

void WriteTrace(const std::string& text) {
    if (g_trace_level == 0 || !g_tracelogopen || !g_tracefile) return;
    std::string line = FormLine(text);
    std::fwrite(line.data(), 1, line.size(), g_tracefile);
    if (g_trace_level == 3) std::fflush(g_tracefile);
    RotateIfNeeded();
}

void WriteEventLog(const std::string& text) {
    if (!g_eventfile) return;
    std::string line = FormLine(text);
    std::fwrite(line.data(), 1, line.size(), g_eventfile);
    std::fflush(g_eventfile);
}

void CloseTraceLog() {
    if (g_tracefile) {
        std::fputs("Log File End\n", g_tracefile);
        std::fflush(g_tracefile);
        std::fclose(g_tracefile);
        g_tracefile = nullptr;
    }
    g_tracelogopen = 0;
    CloseEventLog();
}

void CloseEventLog() {
    if (!g_eventfile) return;
    std::fputs("EventLog File End\n", g_eventfile);
    std::fflush(g_eventfile);
    std::fclose(g_eventfile);
    g_eventfile = nullptr;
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
}
