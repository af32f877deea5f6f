// The FlexControl USB tuning knob on a serial port ("U05;" turns, "X1S;" button events, "I010;" LEDs),
// and the serial tuning knob that speaks the radio family's encoder ("!") and pod ("U") records.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/surfaces.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/serial_ports.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/assignment_lists.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

// Both knobs come down to the same idea: bytes polled from a serial port are cut into records,
// turns are summed into one tuning step and presses go on as pod keys. InitFlexKnob builds a queue
// of candidate ports and starts the first probe; ReadFlexKnobPort then drives the probes, and once
// a port has identified itself, passes its bytes to HandleFlexKnobBytes. That path shares the port
// handle, the probe state and a carry buffer for events cut off between reads. The tuning knob has
// its own handle and a text handshake, which HandleTuningKnobData handles along with the encoder
// and pod records.
int g_flexknobleds[3] = {5, 5, 5};
// Count of valid bytes in g_flexknobcarry, from 0 to kCarryMax.
int g_flexknobcarrylen = 0;
// 0 until the tuning knob port has first been opened, 1 once it is open, 2 after the knob has sent
// RADIO or its set-up has been sent.
int g_knobradiostate = 0;
std::string g_serialdevroot = "/dev";

namespace {

constexpr int kCarryMax = 128;
char g_flexknobcarry[kCarryMax] = {};

// Discovery: the candidates still to try, and the probe of the one open now.
std::vector<std::string> g_probequeue;
int g_probing = 0;
// Tick count at which the running probe is judged; compare it by signed difference, because the
// tick counter wraps.
DWORD g_probedeadline = 0;
std::string g_probebytes;
std::string g_flexknobpath;
int g_probingfixed = 0;  // the probe running is of the fixed "Flex Knob Com" port

// Maps a button digit '1' to '3' and a press kind to a pod key: S gives 17 to 19, C gives '4' to
// '6', L gives '7' to '9'. "X2C;" thus becomes '5'. 0 means no such button, which the parser also
// uses to tell noise from an event.
int ButtonKey(char number, char kind) {
    const int n = number - '1';
    if (n < 0 || n > 2) return 0;
    switch (kind) {
        case 'S':
            return 17 + n;
        case 'C':
            return '4' + n;
        case 'L':
            return '7' + n;
        default:
            return 0;
    }
}

// Both sides are reduced to their canonical path, since one device can be reached under several
// names, such as a by-id link and a COM name. Port names that resolve to no device are skipped.
bool InUseByAnotherDevice(const std::string& path) {
    const std::string real = platform::CanonicalDevicePath(path);
    for (const auto& name : g_portname) {
        const std::string dev = SerialDevicePath(name);
        if (!dev.empty() && platform::CanonicalDevicePath(dev) == real) return true;
    }
    return false;
}

// The fixed port did not answer: the rest of the queue is the search.
void LeaveFixed() {
    if (!g_probingfixed) return;
    g_probingfixed = 0;
    WriteTrace("Search Flex Knob COM");
    g_flexknobcom = 0;
}

// Leaves g_probequeue alone, so that ProbeFailed can go on to the next candidate after closing
// this one.
void ClosePort() {
    if (FlexKnobidCommDev != INVALID_HANDLE_VALUE) SerialClose(FlexKnobidCommDev);
    FlexKnobidCommDev = INVALID_HANDLE_VALUE;
    g_probing = 0;
}

// Opens the next candidate for listening; the serial poll hears it. True while a probe runs.
bool ProbeNext() {
    while (!g_probequeue.empty()) {
        const std::string name = g_probequeue.front();
        // Taken off before the open, so a port that fails is not tried again and the loop ends.
        g_probequeue.erase(g_probequeue.begin());
        DWORD error = 0;
        HANDLE h = SerialOpen(name, &error);
        if (h == INVALID_HANDLE_VALUE) {
            LeaveFixed();
            continue;
        }
        WriteTrace(strprintf("%s, valid", name.c_str()));
        SerialSettings line;
        line.baud = 1200;
        SerialConfigure(h, line);
        SerialSetDtr(h, 0);
        SerialSetRts(h, 0);
        FlexKnobidCommDev = h;
        g_flexknobpath = name;
        g_probing = 1;
        g_probebytes.clear();
        // The probe only listens for 200 ms and sends nothing to the port.
        g_probedeadline = GetTickCount() + 200;
        return true;
    }
    return false;
}

// The old port must be closed before ProbeNext stores a new handle, and LeaveFixed must run while
// its flag still describes the port that failed.
void ProbeFailed() {
    ClosePort();
    LeaveFixed();
    if (!ProbeNext()) {
        g_flexknobinuse = 0;
        platform::ShowNotice(nullptr, "FlexControl Knob not found\n");
    }
}

// Called on every poll while a probe runs. It gathers up to 32 bytes and gives no verdict before
// the deadline, even if the answer is already complete; a read error ends the probe at once.
void ProbeRead() {
    char buf[33] = {};
    const int room = 32 - static_cast<int>(g_probebytes.size());
    if (room > 0) {
        const int n = SerialRead(FlexKnobidCommDev, buf, room);
        if (n < 0) {
            ProbeFailed();
            return;
        }
        if (n > 0) g_probebytes.append(buf, static_cast<size_t>(n));
    }
    // The signed difference stays right across the wrap: with a deadline of 5 and a clock of
    // 0xFFFFFFF0 it is -21, so the probe keeps waiting.
    if (static_cast<int>(GetTickCount() - g_probedeadline) < 0) return;
    if (!g_probebytes.empty()) WriteTrace(strprintf("data %s found", g_probebytes.c_str()));
    // The answer must start with F and have a semicolon as its sixth byte, as in "F1234;". The
    // size test comes first so that index 5 exists.
    if (g_probebytes.size() > 5 && g_probebytes[0] == 'F' && g_probebytes[5] == ';') {
        g_probing = 0;
        g_flexknobinuse = 1;
        const std::string& p = g_flexknobpath;
        // Only a COM name yields a number to keep, "COM7" giving 7; a device path leaves
        // g_flexknobcom as it is.
        if (p.rfind("COM", 0) == 0) g_flexknobcom = std::atoi(p.c_str() + 3);
        return;
    }
    ProbeFailed();
}

}  // namespace

// Adds turns to *steps, which the caller must set beforehand, and returns how many bytes at the
// end belong to an unfinished event. Keys are sent during the scan but turns only summed, so in
// "U05;X1S;" the key acts before the five steps.
int ParseFlexKnobEvents(const char* text, int len, int* steps) {
    int i = 0;
    while (i < len) {
        const char c = text[i];
        if (c == 'U' || c == 'D') {
            const void* semi = std::memchr(text + i + 1, ';', static_cast<size_t>(len - i - 1));
            if (!semi) return len - i;
            // The length counts both the letter and the semicolon: "U05;" is 4 and gives 5 steps,
            // while "U;" is 2 and keeps the default of 1. "U05;D;" adds up to 4.
            const int elen = static_cast<int>(static_cast<const char*>(semi) - (text + i)) + 1;
            int n = 1;
            if (elen == 4 && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] >= '0' &&
                text[i + 2] <= '9')
                n = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
            *steps += c == 'U' ? n : -n;
            i += elen;
        } else if (c == 'S' || c == 'C' || c == 'L') {
            if (i + 1 >= len) return len - i;
            // Only the letter is skipped, so an event starting at the very next byte is still
            // found.
            if (text[i + 1] != ';') {
                ++i;
                continue;
            }
            SimulatePodKey(c == 'S' ? '.' : c == 'C' ? '0' : '1');
            i += 2;
        } else if (c == 'X') {
            if (i + 3 >= len) {
                // Wait for the rest only while what came so far can still be a button event.
                if ((i + 1 >= len || ButtonKey(text[i + 1], 'S')) &&
                    (i + 2 >= len || ButtonKey('1', text[i + 2])))
                    return len - i;
                ++i;
                continue;
            }
            const int key = ButtonKey(text[i + 1], text[i + 2]);
            // Skipping just the X lets the scan pick up again inside the noise: in "XU05;" the
            // turn still counts.
            if (!key || text[i + 3] != ';') {
                ++i;
                continue;
            }
            SimulatePodKey(key);
            i += 4;
        } else {
            ++i;
        }
    }
    return 0;
}

// Returns only 0 or 1, which UpdateFlexKnobLeds relies on to form single digits. Without a panel
// the LEDs are dark, except that g_dualwatch alone lights action 5003; an action not listed here
// is dark too.
int GetFlexKnobLedState(int action) {
    const CSwlPanel* p = g_swlpanel;
    switch (action) {
        case 5001:
            return p && p->Split() ? 1 : 0;
        case 243:
            return p && p->RitOn() ? 1 : 0;
        case 241:
            return p && p->PbtOn() ? 1 : 0;
        case 5003:
            return (g_dualwatch || (p && p->Dual())) ? 1 : 0;
        default:
            return 0;
    }
}

void UpdateFlexKnobLeds() {
    int states[3];
    bool changed = false;
    for (int k = 0; k < 3; ++k) {
        // LED k follows the action assigned to keys 17 to 19, the ones ButtonKey gives for a short
        // S press of the same button.
        states[k] = GetFlexKnobLedState(PodKeyAction(17 + k));
        changed = changed || states[k] != g_flexknobleds[k];
    }
    // The start values of 5 match no real state, so the first call finds a change; after that the
    // port is written only when an LED differs.
    if (!changed) return;
    const char cmd[6] = {'I',
                         static_cast<char>('0' + states[0]),
                         static_cast<char>('0' + states[1]),
                         static_cast<char>('0' + states[2]),
                         ';',
                         0};
    SendToFlexKnob(cmd, 5);
    for (int k = 0; k < 3; ++k) g_flexknobleds[k] = states[k];
}

void SendToFlexKnob(const char* bytes, int len) {
    if (FlexKnobidCommDev == INVALID_HANDLE_VALUE || len <= 0) return;
    if (g_trace_level > 0) {
        std::string t = "Send to Flex Knob";
        // The cast to unsigned char keeps bytes from 0x80 up at two digits instead of a
        // sign-extended value.
        for (int i = 0; i < len; ++i) t += strprintf("%02X ", static_cast<unsigned char>(bytes[i]));
        WriteTrace(t);
    }
    DWORD error = 0;
    const int written = SerialWrite(FlexKnobidCommDev, bytes, len, 50, &error);
    if (written < len) WriteTrace(strprintf("Send failed to Flex Knob %d %d", len, written) + "\n");
}

// Joins the carry to the new bytes, parses them and keeps the unfinished tail for the next call. A
// call with no bytes, or with a read error passed on as a negative length, serves to refresh the
// LEDs.
void HandleFlexKnobBytes(const char* bytes, int len) {
    if (g_dropcarry) g_flexknobcarrylen = 0;
    if (len <= 0) {
        UpdateFlexKnobLeds();
        return;
    }
    char buf[300 + 10] = {};
    // Carry and new bytes together are held to 300, so a carry of 10 leaves room for 290.
    if (len > 300 - g_flexknobcarrylen) len = 300 - g_flexknobcarrylen;
    std::memcpy(buf, g_flexknobcarry, static_cast<size_t>(g_flexknobcarrylen));
    std::memcpy(buf + g_flexknobcarrylen, bytes, static_cast<size_t>(len));
    if (g_flexknobcarrylen) WriteTrace(strprintf("Flex Knob ST is %d", g_flexknobcarrylen));
    const int total = g_flexknobcarrylen + len;
    if (g_trace_level > 1)
        WriteTrace("before Flex Knob" + strprintf("count %d ", total % 256) +
                   std::string(buf, static_cast<size_t>(total)));
    int steps = 0;
    int carry = ParseFlexKnobEvents(buf, total, &steps);
    // An unfinished event longer than the carry can hold is noise: it is dropped, not kept growing.
    if (carry > kCarryMax) carry = 0;
    std::memmove(g_flexknobcarry, buf + total - carry, static_cast<size_t>(carry));
    g_flexknobcarrylen = carry;
    if (steps != 0) {
        // A turn counts as fast when it exceeds the sensitivity or g_knobfast is still 1, but only
        // while g_step is below g_podthreshold. With a sensitivity of 4 and a factor of 10, 6
        // steps become 60. Each fast turn arms the idle timer again.
        if ((std::abs(steps) > g_highspeedsensitivity || g_knobfast == 1) && g_podthreshold > g_step) {
            steps *= g_highspeedtuningfactor;
            g_knobfast = 1;
            if (g_mainwin) g_mainwin->SetTimer(TIMER_KNOB_IDLE, 300);
        }
        g_podkeyheld = 0;
        SendKnobRecord(steps);
    } else {
        // Reached after button presses, and also when turns cancel out, as in "U05;D05;".
        UpdateFlexKnobLeds();
    }
}

void ReadFlexKnobPort() {
    if (FlexKnobidCommDev == INVALID_HANDLE_VALUE) return;
    // While a probe runs its bytes are the port's identification and must not reach the event
    // parser.
    if (g_probing) {
        ProbeRead();
        return;
    }
    // Cleared before the read because the carry length sets how much may be read.
    if (g_dropcarry) g_flexknobcarrylen = 0;
    char buf[300] = {};
    const int n = SerialRead(FlexKnobidCommDev, buf, 300 - g_flexknobcarrylen);
    HandleFlexKnobBytes(buf, n);
}

void CloseFlexKnobPort() {
    ClosePort();
    g_probequeue.clear();
    g_flexknobinuse = 0;
}

// Returns the path unchanged when it is free, or an empty string when another device holds it.
std::string FlexKnobCandidateFilter(const std::string& path) {
    return InUseByAnotherDevice(path) ? "" : path;
}

void CMainWin::InitFlexKnob(int /*flag*/) {
    if (!g_flexknob) {
        CloseFlexKnobPort();
        // A page made for another surface goes back to the keypad's labels and entries.
        if (AssignmentPageInFlexKnobForm() || AssignmentPageInTmate2Form()) ShowKeypadAssignmentForm();
        Load302Assignments();
        return;
    }
    // Any earlier port or probe is dropped first, so the knob's state is built up from nothing.
    CloseFlexKnobPort();
    g_probequeue.clear();
    if (g_flexknobcom != 0) {
        WriteTrace("Fixed Flex Knob COM");
        const std::string name = "COM" + std::to_string(g_flexknobcom);
        const std::string dev = SerialDevicePath(name);
        if (!dev.empty() && !InUseByAnotherDevice(dev)) g_probequeue.push_back(name);
        // Set only if the fixed port really entered the queue; a fixed port held by another device
        // leads straight to the search.
        g_probingfixed = !g_probequeue.empty();
    }
    // The search list follows the fixed port: when the fixed port does not answer, its probe moves on.
    std::vector<std::string> search;
    for (const auto& dev : platform::ListSerialPorts(g_serialdevroot).devices)
        if (dev.find("/serial/by-id/") != std::string::npos && !InUseByAnotherDevice(dev))
            search.push_back(dev);
    if (g_probequeue.empty()) {
        WriteTrace("Search Flex Knob COM");
        g_flexknobcom = 0;
        g_probingfixed = 0;
    }
    g_probequeue.insert(g_probequeue.end(), search.begin(), search.end());
    if (!AssignmentPageInFlexKnobForm()) ShowFlexKnobAssignmentForm();
    LoadFlexKnobAssignments();
    // This only starts the first probe. g_flexknobinuse stays 0 until a later ReadFlexKnobPort
    // accepts an answer, and ProbeFailed shows the notice if the queue runs out then.
    if (!ProbeNext()) platform::ShowNotice(nullptr, "FlexControl Knob not found\n");
}

// ---- Serial tuning knob ----

void OpenTuningKnobPort() {
    if (g_operatorclient) return;
    if (KnobidCommDev != INVALID_HANDLE_VALUE) SerialClose(KnobidCommDev);
    KnobidCommDev = INVALID_HANDLE_VALUE;
    const std::string& name = g_portname[PORT_KNOB];
    // Only names starting with C, c or a slash are taken as ports; anything else leaves the knob
    // closed.
    if (name.empty() || (name[0] != 'C' && name[0] != 'c' && name[0] != '/')) return;
    DWORD error = 0;
    HANDLE h = SerialOpen(name, &error);
    if (h == INVALID_HANDLE_VALUE) {
        ReportPortError("Tvn Knob ", name, error);
        return;
    }
    SerialSettings line;
    line.baud = 57600;
    line.ctsFlow = true;
    SerialConfigure(h, line);
    SerialPurge(h);
    SerialSetDtr(h, 1);
    KnobidCommDev = h;
    // Reopening the port does not set a knob that has reached state 2 back to 1.
    if (g_knobradiostate == 0) g_knobradiostate = 1;
}

void SendToTuningKnob(const char* bytes, int len) {
    if (KnobidCommDev == INVALID_HANDLE_VALUE || len <= 0) return;
    if (g_trace_level > 0) {
        std::string t = "Send to TVN Knob ";
        for (int i = 0; i < len; ++i)
            t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<unsigned char>(bytes[i])));
        WriteTrace(t);
    }
    DWORD error = 0;
    const int written = SerialWrite(KnobidCommDev, bytes, len, 10 + 10 * len, &error);
    if (written < len) WriteTrace(strprintf("Send failed to Tvn Knob %d %d", len, written) + "\n");
}

namespace {
bool Contains(const char* bytes, int len, const char* word) {
    // The view is bounded by len, so the search does not depend on a terminating zero.
    const std::string_view hay(bytes, static_cast<size_t>(len));
    return hay.find(word) != std::string_view::npos;
}
}  // namespace

void HandleTuningKnobData(const char* bytes, int len) {
    if (len <= 0) return;
    std::string t = "From TVN Knob ";
    for (int i = 0; i < len; ++i)
        t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<unsigned char>(bytes[i])));
    WriteTrace(t);
    if (Contains(bytes, len, "DSP")) SendToTuningKnob("P1\r", 3);
    if (Contains(bytes, len, "RADIO")) {
        g_knobradiostate = 2;
        SendToTuningKnob("?V\r", 3);
    }
    if (Contains(bytes, len, "VER")) {
        // The knob takes its set-up in two parts, 50 ms apart; the window goes on meanwhile.
        UiPause(50);
        // The steps capture nothing, so they do not rely on the caller's buffer still being there
        // when they run.
        UiThen([] {
            SendToTuningKnob("#0\r", 3);
            SendToTuningKnob("#2\r", 3);
            // The length is given by hand because this command holds a zero byte, at which a
            // string length would stop after one.
            SendToTuningKnob("P\0\r", 3);
        });
        UiPause(50);
        UiThen([] {
            SendToTuningKnob("NN\x1F\x1A\xA9\x55\x50\r", 8);
            SendToTuningKnob("#8\r", 3);
            SendToTuningKnob("#6\r", 3);
            g_knobradiostate = 2;
        });
    }
    std::string pods;
    int sum = 0, records = 0;
    for (int i = 0; i < len;) {
        if (bytes[i] == 'U') {
            // A record cut off at the end of the block ends the scan, so nothing past len is read.
            if (i + 3 > len) break;
            pods.append(bytes + i, 3);
            i += 3;
        } else if (bytes[i] == '!') {
            if (i + 5 > len) break;
            // The high byte is signed and the low byte unsigned: FF FE gives -256 + 254 = -2.
            sum += static_cast<signed char>(bytes[i + 1]) * 256 + static_cast<unsigned char>(bytes[i + 2]);
            ++records;
            i += 5;
        } else {
            ++i;
        }
    }
    if (records > 0) {
        // Two or more encoder records in one block mean a fast turn: two of +3 with a factor of 10
        // become 60.
        if (records >= 2) sum *= g_highspeedtuningfactor;
        // The sum is packed back into the knob's own 16-bit form, high byte first, so -2 goes out
        // as FF FE and one TuneStep covers the whole block.
        const auto s = static_cast<unsigned short>(static_cast<short>(sum));
        const BYTE record[5] = {'!', static_cast<BYTE>(s >> 8), static_cast<BYTE>(s & 0xFF), 0, '\r'};
        if (g_padentry != 1) TuneStep(record);
    }
    // Pod records are joined and handed over together, after the turn, whatever their order in the
    // block.
    if (!pods.empty()) ProcessPodKey(pods.c_str(), 0);
}

void ReadTuningKnobPort() {
    if (KnobidCommDev == INVALID_HANDLE_VALUE) return;
    char buf[256] = {};
    // Reading at most 255 bytes leaves the last byte of the buffer zero.
    const int n = SerialRead(KnobidCommDev, buf, 255);
    if (n <= 0) return;
    HandleTuningKnobData(buf, n);
}
