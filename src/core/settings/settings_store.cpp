// Settings store: the settings file, its start cache and the writes that skip unchanged values.
#include "core/settings/settings_store.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/trace_log.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "shared/secrets.h"

namespace {
// 10 zero bytes beyond the filled part end every scan.
std::vector<char>& CacheUpper() {
    static std::vector<char> v(kIniCacheSize + 10, 0);
    return v;
}
std::string g_inicachepath;
int g_settingswritefailures = 0;

// The settings file as parsed at start, for the unchanged test of the exit save.
platform::ProfileSnapshot& StartSnapshot() {
    static platform::ProfileSnapshot s;
    return s;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

char* const g_inicache = CacheUpper().data();
int g_inicachelen = 0;
std::string g_startdir;

std::string SettingsPath(const std::string& dir) {
    if (!dir.empty() && dir.back() == '/') return dir + "talvane.ini";
    return dir + "/talvane.ini";
}

std::string SettingsPathHere() { return SettingsPath(platform::CurrentDir()); }

void LoadIniCache(const std::string& path) {
    // The file as the load chain has already read it: the settings are read once at start.
    platform::ProfileSnapshot start = platform::ProfileSnapshot::Take(path);
    if (!start.Loaded()) return;
    std::vector<char>& up = CacheUpper();
    std::fill(up.begin(), up.end(), 0);
    // The file as text mode reads it (CR LF as LF), upper-cased, up to the cache size.
    const std::string raw = start.Text(2 * kIniCacheSize + 1);
    const size_t got = raw.size();
    int n = 0;
    for (size_t i = 0; i < got && n < kIniCacheSize; ++i) {
        if (raw[i] == '\r' && i + 1 < got && raw[i + 1] == '\n') continue;
        up[static_cast<size_t>(n++)] = Upper(raw[i]);
    }
    g_inicachelen = n;
    g_inicachepath = path;
    StartSnapshot() = std::move(start);
}

int IniLineLength(int pos) {
    int count = 0;
    while (pos + count < g_inicachelen) {
        if (g_inicache[pos + count] == '\n') return count + 1;
        ++count;
    }
    return count + 1;
}

bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& path) {
    const std::string sec = section.substr(0, 63), k = key.substr(0, 63), val = value.substr(0, 255);
    // Unchanged means the file at start reads back as this value: its letters exactly (a change of case
    // alone is kept), however the operator formatted the line, wherever it stands in the file.
    if (g_inicachelen > 0 && path == g_inicachepath) {
        std::string stored;
        if (StartSnapshot().Find(sec, k, &stored) && stored == platform::ProfileValueAsRead(val))
            return false;
    }
    std::string trace = strprintf("writing %s %s %s", sec.c_str(), k.c_str(), TraceableValue(k, val).c_str());
    WriteTrace(trace.substr(0, 255));
    if (!WritePrivateProfileStringA(sec.c_str(), k.c_str(), val.c_str(), path.c_str()))
        ReportSettingsNotSaved(path);
    return true;
}

void ReportSettingsNotSaved(const std::string& path) {
    static std::string last;
    static bool told = false;
    ++g_settingswritefailures;
    const std::string reason = platform::LastProfileError();
    if (reason == last) return;  // one line per failure, not one per key of a save
    last = reason;
    WriteTrace(("settings not saved: " + reason).substr(0, 255));
    if (told) return;
    told = true;
    const std::string line = "Settings could not be saved to " + path + " (" + reason + ")";
    WriteEventLog(line);
    platform::WriteStandardError(line);
    // A program told by a signal to end ends: nobody need be there to close a box, and it would hold the
    // exit.
    if (platform::EndingBySignal()) return;
    AfxMessageBox("Your settings could not be saved to " + path + ":\n" + reason +
                      "\n\nCheck that the file and its folder are writable and the disk is not full.",
                  MB_OK | MB_ICONEXCLAMATION);
}

int SettingsWriteFailures() { return g_settingswritefailures; }

bool SettingsCanBeSaved() { return g_settingsloaded && platform::ProfileWritable(SettingsPath(g_startdir)); }

void BlanksToAt(char* text) {
    for (; text && *text; ++text)
        if (*text == ' ') *text = '@';
}

void AtToBlanks(char* text) {
    for (; text && *text; ++text)
        if (*text == '@') *text = ' ';
}

void BlanksToAt(std::string& text) {
    for (char& c : text)
        if (c == ' ') c = '@';
}

void AtToBlanks(std::string& text) {
    for (char& c : text)
        if (c == '@') c = ' ';
}

void SetMemoryCrash(int n) {
    const std::string path = SettingsPath(platform::CurrentDir());
    if (n == 1) g_memcrashwritten = 1;
    WritePrivateProfileStringA("OPERATING STATUS", "MEMORY CRASH", strprintf("%d", n).c_str(), path.c_str());
}
