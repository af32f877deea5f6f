// The HamCall call-book binding: the operator's copy of the vendor library, loaded from the absolute path
// in "HAMCALL LIBRARY", its LookupCallSign entry, the result codes and the record formatted into lines.
// Records come from outside: every field is copied bounded and the record is read within its length.
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "platform/strprintf.h"
#include "platform/vendor_library.h"
#include "settingswin/settings_window.h"

namespace {

using LookupCallSignFn = int (*)(const char* path, const char* call, int capacity, char* buffer);

// Keeps the library loaded for as long as g_lookupcallsign points into it.
platform::VendorLibrary g_hamcalllib;
LookupCallSignFn g_lookupcallsign = nullptr;
// Set after the first failed attempt, so the operator is told only once that lookup is not
// available.
bool g_unavailabletold = false;

constexpr int kRecordBytes = 2048;
// One less than the buffer, so the last byte stays free for the terminator.
constexpr int kCapacity = 2047;
constexpr size_t kFieldMax = 63;

// Plain ASCII ranges, independent of the locale. The record's field markers lie above them and
// therefore end a field.
bool InCallSet(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

// Letters, digits, blank and the range '+' to '.' (+ , - .).
bool InFieldSet(unsigned char c) { return InCallSet(c) || (c >= '+' && c <= '.'); }

// Copies from p until a character outside the set, the end of the record or 63 characters. The end
// is tested before the byte is read, so p may equal end and gives an empty text.
std::string Take(const char* p, const char* end, bool (*in)(unsigned char)) {
    std::string out;
    while (p < end && in(static_cast<unsigned char>(*p)) && out.size() < kFieldMax) out += *p++;
    return out;
}

const char* ClassText(char letter) {
    switch (letter) {
        case 'E':
            return "- Extra Class";
        case 'A':
            return "- Advanced Class";
        case 'G':
            return "- General Class";
        case 'P':
            return "- Tech. Plus Class";
        case 'T':
            return "- Technician Class";
        case 'N':
            return "- Novice Class";
        default:
            return "";
    }
}

}  // namespace

// A setting without any slash gets the default folder added: "D:" becomes "D:\ham0\". One that
// contains a slash or backslash is used as it stands.
std::string HamCallDatabasePath(const std::string& setting) {
    if (setting.find('\\') != std::string::npos || setting.find('/') != std::string::npos) return setting;
    return setting + "\\ham0\\";
}

bool CallLookupAvailable() { return g_lookupcallsign != nullptr; }

void CMainWin::LoadHamCall() {
    const std::string path = ReadSettingText("PREFERENCE", "HAMCALL LIBRARY", "", SettingsPathHere(), 1024);
    std::string why;
    // A failed load is only traced; the program carries on without call lookup.
    if (!g_hamcalllib.Load(path, &why)) {
        WriteTrace("call lookup not available: " + why);
        return;
    }
    // The cast is not checked by anything: the library's entry must have exactly the signature of
    // LookupCallSignFn.
    g_lookupcallsign = reinterpret_cast<LookupCallSignFn>(g_hamcalllib.Symbol("LookupCallSign"));
    if (!g_lookupcallsign) {
        WriteTrace("call lookup not available: no LookupCallSign in " + path);
        // A library without the entry is of no use, so it is not kept loaded.
        g_hamcalllib.Unload();
    }
}

// Collects the fields in one pass and then adds the lines to the lookup window. The call stands at
// the start of the record without a marker; each other field follows its own marker byte. The
// result is 0 in every case.
int FormatCallbookRecord(const char* record, int length) {
    if (!record || length <= 0) return 0;
    const char* end = record + length;
    const std::string call = Take(record, end, InCallSet);
    std::string cls, status, name[3], street, city, state, zip;
    // Steps through every byte, field text included. This works because the characters Take
    // accepts are all below the marker values. If a marker occurs twice, the later field replaces
    // the earlier one.
    for (const char* p = record; p < end; ++p) {
        const unsigned char m = static_cast<unsigned char>(*p);
        const char* f = p + 1;
        switch (m) {
            case 0xB6:
                // A marker in the last byte has no letter behind it; 0 then selects the empty
                // class text.
                cls = ClassText(f < end ? *f : 0);
                break;
            case 0xB7:
                status = Take(f, end, InFieldSet);
                break;
            case 0xB8:
                name[0] = Take(f, end, InFieldSet);
                break;
            case 0xB9:
                name[1] = Take(f, end, InFieldSet);
                break;
            case 0xBA:
                name[2] = Take(f, end, InFieldSet);
                break;
            case 0xBC:
                street = Take(f, end, InFieldSet);
                break;
            case 0xBF:
                city = Take(f, end, InFieldSet);
                break;
            case 0xC0:
                state = Take(f, end, InFieldSet);
                break;
            case 0xC1:
                zip = Take(f, end, InFieldSet);
                break;
            default:
                break;
        }
    }
    bool ended = false;
    // Each status letter is handled in turn, so "CQ" adds both "Club Call" and "Silent Key".
    for (char s : status) {
        if (!std::strchr("IAXCMRDLQVZ-", s)) continue;
        switch (s) {
            case '-':
                g_lookupwnd.AppendResult("No Longer In Database");
                break;
            case 'C':
                g_lookupwnd.AppendResult("Club Call");
                break;
            case 'D':
                g_lookupwnd.AppendResult("FCC Deletion");
                break;
            case 'L':
                g_lookupwnd.AppendResult("Requested Deletion");
                break;
            case 'Q':
                g_lookupwnd.AppendResult("Silent Key");
                break;
            case 'X':
                g_lookupwnd.AppendResult(strprintf("%s %s", call.c_str(), name[2].c_str()));
                // The name and address lines are left out after this, but the remaining status
                // letters are still worked through.
                ended = true;
                break;
            default:
                break;
        }
    }
    if (ended) return 0;
    g_lookupwnd.AppendResult(strprintf("%s %s", call.c_str(), cls.c_str()));
    // Missing fields are empty texts, so the number of lines stays the same for every full record.
    g_lookupwnd.AppendResult(strprintf("%s %s %s", name[0].c_str(), name[1].c_str(), name[2].c_str()));
    g_lookupwnd.AppendResult(street);
    g_lookupwnd.AppendResult(strprintf("%s, %s  %s", city.c_str(), state.c_str(), zip.c_str()));
    return 0;
}

void LookupHamCall() {
    // Returns before the call is taken from the window or the database path is built.
    if (!g_lookupcallsign) {
        if (!g_unavailabletold) g_lookupwnd.AppendResult("Callsign lookup not available");
        g_unavailabletold = true;
        return;
    }
    std::string buffer(kRecordBytes, '\0');
    // The settings window's field as it stands now: the operator may have typed a new place unsaved.
    std::string database = g_hamcall;
    if (g_transops != nullptr) {
        std::string shown;
        // If the window gives no text, the saved setting stays in use.
        if (g_transops->GetExitText(CTransOps::kHamCallField, shown)) database = shown;
    }
    const std::string path = HamCallDatabasePath(database);
    const std::string call = g_lookupwnd.TakeCall();
    const int rc = g_lookupcallsign(path.c_str(), call.c_str(), kCapacity, buffer.data());
    if (rc >= 0) {
        // The record ends inside the buffer whatever length the library reports.
        const int length = rc < kCapacity ? rc : kCapacity;
        // With a result of 100 the terminator goes to index 101. From 2046 up it goes to index
        // 2047, the last byte of the buffer.
        buffer[static_cast<size_t>(length < kCapacity ? length + 1 : kCapacity)] = '\0';
        // Shows the library's own result, not the length limited above.
        g_lookupwnd.AppendResult(strprintf("Result=%d", rc));
        FormatCallbookRecord(buffer.data(), length);
    } else if (rc == -4) {
        g_lookupwnd.AppendResult("Database Memory Error!");
    } else if (rc == -3) {
        g_lookupwnd.AppendResult("Database Index Error!");
    } else if (rc == -2) {
        // The path built from the setting is passed to the library unchecked, so a wrong folder
        // shows up only through such a result code.
        g_lookupwnd.AppendResult("Database Not Found!");
    } else if (rc == -1) {
        // The call is repeated above the message, so the operator sees which text was searched
        // for.
        g_lookupwnd.AppendResult(call);
        g_lookupwnd.AppendResult("Callsign Not Found!");
    }
    // Reached for every result code; a code below -4 adds no line of its own.
    g_lookupwnd.FocusCall();
}

void OnCallbookLookup() { LookupHamCall(); }
