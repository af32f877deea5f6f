/*
 * Keeps two copies of the settings file in memory with matching offsets, one upper-cased for
 * finding sections and keys, one exact for comparing values, and skips writing a key whose value
 * already stands there. LoadIniCache fills both; until it has succeeded, WriteIniValue writes
 * every key. The path helpers and the blank and '@' conversions do not touch these copies.
 */
#include "core/settings_store.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/trace_log.h"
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
// The same bytes before upper-casing: a value is compared with its exact letters, so that a change of
// letter case alone is still written.
std::vector<char>& CacheExact() {
    static std::vector<char> v(kIniCacheSize + 10, 0);
    return v;
}
std::string g_inicachepath;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string UpperText(const std::string& s, size_t max) {
    std::string r = s.substr(0, max);
    for (char& c : r) c = Upper(c);
    return r;
}

bool StartsWith(const char* at, const std::string& text) {
    return std::strncmp(at, text.c_str(), text.size()) == 0;
}
}  // namespace

// Stays valid because the vector is only refilled in place; resizing it would leave this pointer
// dangling.
char* g_inicache = CacheUpper().data();
int g_inicachelen = 0;
std::string g_startdir;

std::string SettingsPath(const std::string& dir) {
    if (!dir.empty() && dir.back() == '/') return dir + "talvane.ini";
    return dir + "/talvane.ini";
}

std::string SettingsPathHere() { return SettingsPath(platform::CurrentDir()); }

void LoadIniCache(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened leaves the cache and its path as they were.
    if (!f) return;
    std::vector<char>& up = CacheUpper();
    std::vector<char>& exact = CacheExact();
    std::fill(up.begin(), up.end(), 0);
    std::fill(exact.begin(), exact.end(), 0);
    int n = 0;
    int c;
    while (n < kIniCacheSize && (c = std::fgetc(f)) != EOF) {
        if (c == '\r') {
            // Looks one byte ahead: A, CR, LF, B is stored as A, LF, B, while a CR before another
            // byte stays and that byte is pushed back.
            int next = std::fgetc(f);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, f);
            }
        }
        exact[n] = static_cast<char>(c);
        up[n] = Upper(static_cast<char>(c));
        ++n;
    }
    std::fclose(f);
    g_inicachelen = n;
    g_inicachepath = path;
}

int IniLineLength(int pos) {
    int count = 0;
    while (pos + count < g_inicachelen) {
        if (g_inicache[pos + count] == '\n') return count + 1;
        ++count;
    }
    // A last line without LF also counts one more, so a scan adding the result steps past the end.
    return count + 1;
}

bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& path) {
    const std::string sec = section.substr(0, 63), k = key.substr(0, 63), val = value.substr(0, 255);
    bool unchanged = false;
    // Paths are compared as text, so another spelling of the same file is written without the
    // check.
    if (g_inicachelen > 0 && path == g_inicachepath) {
        const std::string header = "[" + UpperText(sec, 63) + "]";
        const std::string keyEq = UpperText(k, 63) + "=";
        std::string exactVal = val;
        while (!exactVal.empty() && exactVal.back() == ' ') exactVal.pop_back();
        const char* exact = CacheExact().data();
        int pos = 0;
        bool inSection = false;
        while (pos < g_inicachelen) {
            const char* line = g_inicache + pos;
            if (!inSection) {
                if (StartsWith(line, header)) inSection = true;
            } else {
                if (*line == '[') break;
                if (StartsWith(line, keyEq)) {
                    int at = pos + static_cast<int>(keyEq.size());
                    while (at < g_inicachelen && g_inicache[at] == ' ') ++at;
                    // For key TRACE and value 3, a line "TRACE=3" at pos 100 gives at 106 and end
                    // 107, where the LF proves the value ends; with "TRACE=30" a '0' stands there
                    // and the key is written.
                    const int end = at + static_cast<int>(exactVal.size());
                    // A value running to the cache's end has no line end to prove it complete, so
                    // it is written.
                    if (end < g_inicachelen) {
                        const char after = exact[end];
                        unchanged = std::strncmp(exact + at, exactVal.c_str(), exactVal.size()) == 0 &&
                                    (after == '\n' || after == '\r');
                    }
                    // The first matching key decides; later duplicates in the section are not
                    // looked at.
                    break;
                }
            }
            pos += IniLineLength(pos);
        }
    }
    if (unchanged) return false;
    std::string trace = strprintf("writing %s %s %s", sec.c_str(), k.c_str(), TraceableValue(k, val).c_str());
    WriteTrace(trace.substr(0, 255));
    WritePrivateProfileStringA(sec.c_str(), k.c_str(), val.c_str(), path.c_str());
    return true;
}

void BlanksToAt(char* text) {
    // The pointer test lets a null text pass like an empty one.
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
