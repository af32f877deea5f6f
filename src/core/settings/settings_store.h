// Settings store: the settings file "talvane.ini", its path, the settings cache taken at start, WriteIniValue
// (which skips a key whose value is unchanged since start) and the blank escaping of texts.
#pragma once

#include <string>

inline constexpr int kIniCacheSize = 50000;

// Upper-cased copy of the settings file as it was at start (CR LF read as LF), zero beyond the end.
extern char* const g_inicache;
extern int g_inicachelen;
// The folder the settings were loaded from; the exit save writes there.
extern std::string g_startdir;

// The settings file in a folder: the folder, a separator unless it ends with one, and "talvane.ini".
std::string SettingsPath(const std::string& dir);
// The settings file in the present working folder.
std::string SettingsPathHere();

void LoadIniCache(const std::string& path);
// Length of the cache line starting at pos, counting its closing LF.
int IniLineLength(int pos);
// Writes one key unless the file at start reads back as the same value. Returns true when it wrote.
bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& path);
// A settings write that failed: a trace line for each new reason; the first time only, an event-log line,
// a line on standard error and a message box (no box once a signal has asked the program to end).
void ReportSettingsNotSaved(const std::string& path);
// How many settings writes have failed since start.
int SettingsWriteFailures();
// Whether the exit save could write the settings file now (the file rewritten as it stands, or a new file
// created in its folder); false, with the reason in platform::LastProfileError, when not, or when the
// settings were never loaded (the save then writes nothing).
bool SettingsCanBeSaved();

// Blanks stored as '@' so that leading, trailing and repeated blanks survive the profile trimming.
void BlanksToAt(char* text);
void AtToBlanks(char* text);
void BlanksToAt(std::string& text);
void AtToBlanks(std::string& text);

// Writes "MEMORY CRASH" straight into the settings file of the working directory.
void SetMemoryCrash(int n);
