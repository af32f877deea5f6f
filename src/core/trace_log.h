// The trace log ("comms.txt", rotating to "comms2.txt" and "comms3.txt" past 1,000,000 bytes) and the
// event log ("eventlog.txt", recreated at every start). Lines are "%05ld " with the tick count modulo
// 65536, the text and a line end. Written on the UI thread only.
#pragma once

#include <string>

// Trace level from "TRACE" in "SPECIAL": 0 none, 1-2 trace, 3 trace and flush after every line.
extern int g_trace_level;
// 1 while the trace log is open (stays set across a rotation).
extern int g_tracelogopen;
// Number of rotations so far (1 or 2 once rotated: the file in use is comms2 or comms3).
extern int g_tracerotation;

void OpenTraceLog();
void OpenEventLog();
void WriteTrace(const std::string& text);
void WriteEventLog(const std::string& text);
void CloseTraceLog();
void CloseEventLog();
// Start of logging (end of the sweep window's creation): trace log or removal of old traces, then the event
// log.
void StartLogs();
// Links, named pipes and devices found where the program's files go (platform::TakeLinkReports) into the
// trace and the event log; each text once per run, as a file written every second would otherwise report
// its link every second.
void WriteLinkReports();

// The size past which the trace log rotates.
inline constexpr long kTraceRotateBytes = 1000000;
