#include "core/data_files.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/program_objects.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/trace_log.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

FreqRange g_ssbranges[kRangeMax];
int g_ssbrangecount = 0;
FreqRange g_rttyranges[kRangeMax];
int g_rttyrangecount = 0;
FreqRange g_panpresets[kPanPresetMax];
int g_panpresetcount = 0;
double g_panstartfreq[9] = {};

namespace {

constexpr int kLineChars = 255;

// A float as scanf's %f reads it (after blanks), always in the C locale; the position after it, or null
// when there is no number.
const char* ScanFloat(const char* p, double* out) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    float value = 0;
    const char* end = p + std::strlen(p);
    auto [ptr, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || ptr == p || !std::isfinite(value)) return nullptr;
    *out = static_cast<double>(negative ? -value : value);
    return ptr;
}

// Walks text line by line in pieces of at most 255 characters, as fgets hands a file over (a piece ends
// after its line feed; a zero byte ends what the reader sees of it); fn returns false to stop.
template <typename Fn>
void ForEachTextLine(const std::string& text, Fn fn) {
    char line[kLineChars + 1];
    size_t at = 0;
    while (at < text.size()) {
        size_t n = 0;
        while (n < kLineChars && at + n < text.size()) {
            line[n] = text[at + n];
            if (line[n++] == '\n') break;
        }
        line[n] = 0;
        at += n;
        if (!fn(static_cast<const char*>(line))) break;
    }
}

// The whole of a data file; false when it cannot be opened (a named pipe or a device at the name is not
// waited on: it is reported and read as a missing file).
bool ReadDataFile(const std::string& path, std::string* text) {
    return platform::ReadWholeFile(path, text) == platform::FileError::None;
}

// Reads a file line by line in pieces of at most 255 characters; fn returns false to stop.
template <typename Fn>
bool ForEachLine(const std::string& path, Fn fn) {
    std::string text;
    if (!ReadDataFile(path, &text)) return false;
    ForEachTextLine(text, fn);
    return true;
}

std::string InWorkingFolder(const std::string& name) {
    std::string dir = platform::CurrentDir();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + name;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

const char* const kDayNames[7] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                  "THURSDAY", "FRIDAY", "SATURDAY"};

// Connected by the main window at start.
void (*s_eventtune)(double) = nullptr;
void (*s_eventclose)() = nullptr;
int (*s_smetersunits)() = nullptr;

int g_lasteventstamp = -1;
int g_lastsmeterminute = -1;

}  // namespace

int ParseBandLine(const char* line, std::string* name, double* low, double* high) {
    name->clear();
    const char* p = line;
    while (*p && *p != ',' && name->size() < kLineChars) name->push_back(*p++);
    if (name->empty()) return 0;
    if (*p != ',') return 1;
    while (*p == ',') ++p;
    p = ScanFloat(p, low);
    if (!p) return 1;
    if (*p != ' ' && *p != ',') return 2;
    while (*p == ' ' || *p == ',') ++p;
    return ScanFloat(p, high) ? 3 : 2;
}

void InstallNewDataFiles() {
    static const char* const kFiles[][2] = {
        {"ssbrtty.dat", "ssbrtty.new"},   {"f6kpan.txt", "f6kpan.new"},     {"sunpan.txt", "sunpan.new"},
        {"foreign.dat", "foreign.new"},   {"foreign2.dat", "foreign2.new"}, {"foreign3.dat", "foreign3.new"},
        {"foreign4.dat", "foreign4.new"}, {"talvane.ini", "tvnini.new"}};
    for (const auto& entry : kFiles) {
        // Whatever is at the name (a file that cannot be read, a named pipe) is never replaced, nor opened;
        // a twin that is a link is not installed (its target would become the file the program reads and
        // writes).
        platform::InstallTwinFile(entry[1], entry[0]);
    }
}

void LoadForeignBands(const char* name, int index) {
    if (index < 0 || index >= kBandPlanClasses) return;
    std::string text;
    if (!ReadDataFile(name, &text))
        WriteTrace(strprintf("Open failed Foreign name %s, index %d", name, index));
    TakeForeignBands(text, index);
}

void TakeForeignBands(const std::string& text, int index) {
    if (index < 0 || index >= kBandPlanClasses) return;
    BandPlanRow* rows = g_bandplan[index];
    int filled = 0;
    ForEachTextLine(text, [&](const char* line) {
        std::string segment;
        double low = 0, high = 0;
        const int result = ParseBandLine(line, &segment, &low, &high);
        WriteTrace(strprintf("Foreign name %s, index %d, result %d", segment.c_str(), index, result));
        if (result == 3) {
            rows[filled].low = low;
            rows[filled].high = high;
            rows[filled].phone = (segment[0] == 'p' || segment[0] == 'P') ? 1 : 0;
            ++filled;
        }
        return filled < kRangeMax;
    });
    rows[filled].low = 0;  // ends the class
}

void LoadSsbRtty() {
    g_ssbrangecount = 0;
    g_rttyrangecount = 0;
    ForEachLine("ssbrtty.dat", [](const char* line) {
        std::string name;
        double low = 0, high = 0;
        if (ParseBandLine(line, &name, &low, &high) == 3) {
            if (StartsWith(name, "RTTY")) {
                g_rttyranges[g_rttyrangecount++] = {low, high};
            } else if (StartsWith(name, "SSB")) {
                g_ssbranges[g_ssbrangecount++] = {low, high};
            }
        }
        return g_rttyrangecount < kRangeMax && g_ssbrangecount < kRangeMax;
    });
}

void LoadPanPresets() {
    g_panpresetcount = 0;
    ForEachLine(g_sunsdr ? "sunpan.txt" : "f6kpan.txt", [](const char* line) {
        std::string name;
        double low = 0, high = 0;
        const int result = ParseBandLine(line, &name, &low, &high);
        WriteTrace(strprintf("result %d, name %s, panlow %f, panhigh %f", result, name.c_str(), low, high));
        if (result == 3 && StartsWith(name, "PAN")) {
            g_panpresets[g_panpresetcount++] = {low, high};
            if (name.size() == 4 && name[3] >= '1' && name[3] <= '8') g_panstartfreq[name[3] - '0'] = low;
        }
        return g_panpresetcount < kPanPresetMax;
    });
}

int LoadBands() {
    std::string text;
    if (!ReadDataFile("bands.dat", &text)) {
        FreeBandList();
        return -1;
    }
    const int count = TakeBandList(text);
    LoadForeignBands("foreign.dat", 4);
    LoadForeignBands("foreign2.dat", 5);
    LoadForeignBands("foreign3.dat", 6);
    LoadForeignBands("foreign4.dat", 7);
    LoadSsbRtty();
    if (slicemode::IsNetwork(g_slicemode)) LoadPanPresets();
    return count;
}

int TakeBandList(const std::string& text) {
    FreeBandList();
    int count = 0;
    ForEachTextLine(text, [&count](const char* line) {
        auto band = std::make_unique<CBandObj>();
        if (ParseBandLine(line, &band->name, &band->low, &band->high) == 3) {
            g_band_list.push_back(std::move(band));
            ++count;
        }
        return true;
    });
    return count;
}

void FreeBandList() { g_band_list.clear(); }

void ConnectEventActions(void (*tune)(double mhz), void (*close)()) {
    s_eventtune = tune;
    s_eventclose = close;
}

void ConnectSmeterReading(int (*sunits)()) { s_smetersunits = sunits; }

void CheckEvents() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const int stamp = now.wDayOfWeek * 10000 + now.wHour * 100 + now.wMinute;
    if (stamp == g_lasteventstamp) return;
    g_lasteventstamp = stamp;

    const std::string path = InWorkingFolder("events.txt");
    platform::ProfileBatch batch(path);  // one status check of the file for the minute's reads
    if (platform::GetProfileText("SUNDAY", "EVENT 1", "", path, 128).empty()) {
        // Only empty keys get the template: an event the operator set elsewhere in the week is kept.
        for (const char* day : kDayNames) {
            for (int i = 1; i <= 24; ++i) {
                const std::string key = strprintf("EVENT %d", i);
                if (platform::GetProfileText(day, key, "", path, 128).empty())
                    WriteIniValue(day, key, "00:00 00.000", path);
            }
        }
        batch.Commit();
        return;
    }

    const char* today = kDayNames[now.wDayOfWeek % 7];
    for (int i = 1; i <= 24; ++i) {
        const std::string event = platform::GetProfileText(today, strprintf("EVENT %d", i), "", path, 128);
        double freq = 0;
        const int action = EventAction(event, now.wHour, now.wMinute, &freq);
        if (action == kEventNone) continue;
        if (action == kEventClose) {
            // The normal close, with its questions and saves; the scan goes on meanwhile.
            if (s_eventclose) s_eventclose();
            continue;
        }
        if (CheckFreqRange(freq) == 0 && s_eventtune) s_eventtune(freq);
        break;
    }
}

int EventAction(const std::string& event, int hour, int minute, double* freq) {
    *freq = 0;
    if (event.size() < 5) return kEventNone;  // empty, or too short to hold a time
    if (ParseSettingInt(event.substr(0, 2)) != hour || ParseSettingInt(event.substr(3, 2)) != minute)
        return kEventNone;
    *freq = event.size() > 6 ? ParseSettingReal(event.substr(6)) : 0.0;
    return *freq > 98.0 && *freq < 100.0 ? kEventClose : kEventTune;
}

std::FILE* OpenOperatorFile(const std::string& path, bool append) {
    std::FILE* f = append ? platform::AppendOwnFile(path) : platform::CreateOwnFile(path);
    if (!f) WriteLinkReports();
    return f;
}

bool OperatorFileIsLink(const std::string& path) {
    if (platform::IsSpecialFile(path)) {
        WriteLinkReports();
        return true;
    }
    if (!platform::IsSymbolicLink(path)) return false;
    platform::ReportLinkLeftAlone(path);
    WriteLinkReports();
    return true;
}

void WriteSmeterFile() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (now.wMinute == g_lastsmeterminute) return;
    g_lastsmeterminute = now.wMinute;

    // The setting names a folder; the file name in it is always "smeter.txt".
    std::string path = "smeter.txt";
    if (!g_smeterfile.empty()) {
        path = g_smeterfile;
        if (path.back() != '/' && path.back() != '\\') path += '/';
        path += "smeter.txt";
    }
    std::FILE* f = platform::CreateOwnFile(path);
    if (!f) return;
    const int sunits = s_smetersunits ? s_smetersunits() : 0;
    std::fputs(strprintf("Frequency = %09.6f, S%d", radio_freq, sunits).c_str(), f);
    std::fclose(f);
}
