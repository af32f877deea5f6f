// Rotators: the serial rotor of the default and M2 types (turn, stop, poll replies with the bearing and
// the moving state) and the LP-Rotor port, on which a logging program drives the rotor as if it were one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "net/net_radios.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

// "Z" is one character long and no digit, so ValidBearing rejects it and StartRotor cannot turn
// the rotor before a real target has been stored.
char g_rotorbearing[4] = "Z";
// "Z" differs from any three digits, so the first bearing reported counts as a change and is
// shown.
char g_lastbearing[4] = "Z";
int g_rotormoving = 0;
int g_heardrotor = 0;

namespace {

// Buffers handed to ParseRotorReply need this size plus one byte, because it zero-fills up to and
// including index 90.
constexpr int kRotorCarryBytes = 90;
char g_rotorcarry[kRotorCarryBytes + 1];
int g_rotorcarrylen = 0;
// The LP-Rotor port's previous target, answered to the next three queries after a turn; 57 in the first
// element marks that none is pending.
int g_lpoldbearing[3] = {0, 0, 0};
int g_lpoldcount = 0;

std::string Hex(const char* bytes, int len) {
    std::string out;
    // The BYTE cast prevents sign extension: without it a byte such as 0x8A could print as
    // FFFFFF8A where char is signed.
    for (int i = 0; i < len; ++i)
        out += strprintf("%02X ", static_cast<unsigned>(static_cast<BYTE>(bytes[i])));
    return out;
}

// A failed or short write is only traced, never returned, so callers cannot react to it. A closed
// port counts as zero bytes written and takes the same path.
void WritePort(HANDLE port, const char* bytes, int len, const char* name) {
    if (bytes == nullptr || len <= 0) return;
    if (g_trace_level > 0) WriteTrace(std::string("Send to ") + name + " " + Hex(bytes, len));
    DWORD error = 0;
    const int written =
        port == INVALID_HANDLE_VALUE ? 0 : SerialWrite(port, bytes, len, 10 * len + 10, &error);
    if (written != len)
        WriteTrace(strprintf("Send failed to %s %d %d\n", name, len, written < 0 ? 0 : written));
}

// Keeps the one-second poll (which reads the tick state's names) in step with the rotor state.
void SyncPollState() {
    g_rotorheard = g_heardrotor;
    g_rotorpollnow = g_rotormoving;
    // The poll gets the last reported bearing here, not the target in g_rotorbearing.
    for (int i = 0; i < 3; ++i) g_rotorheadingbytes[i] = static_cast<unsigned char>(g_lastbearing[i]);
}

// Both reply formats end here. The display is updated only on a change, but a radio server passes
// on every bearing. The form text must take a string and then an int, in that order.
void TakeBearing(const char* three, const char* form) {
    const int change = std::strncmp(three, g_lastbearing, 3) != 0 ? 1 : 0;
    if (change) {
        std::memcpy(g_lastbearing, three, 3);
        g_lastbearing[3] = 0;
        ShowRotorBearing(g_lastbearing);
    }
    if (g_radioserver) sendtopartner(g_lastbearing, 3, 8);
    WriteTrace(strprintf(form, g_lastbearing, change));
    // The default rotor sends no moving flag, so a repeated bearing is taken as standstill: after
    // 120, 121, 121 the third reply clears the flag. The M2 types are left out because
    // ParseRotorReply reads their state from the reply.
    if (!change && !g_m2rotor) {
        g_rotormoving = 0;
        WriteTrace("Not moving");
    }
}

void SendMoving() {
    if (g_radioserver) {
        const char moving = static_cast<char>(g_rotormoving);
        sendtopartner(&moving, 1, 10);
    }
}

}  // namespace

int ValidBearing(const char* text, int len) {
    if (text == nullptr || len != 3) return 0;
    for (int i = 0; i < 3; ++i)
        if (text[i] < '0' || text[i] > '9') return 0;
    // The three characters are copied first because text may point into a longer command, where
    // following digits would otherwise join the number.
    const int bearing = std::atoi(std::string(text, 3).c_str());
    const int low = g_rotorlowlimit;
    // A high limit of zero or less means none is set: with both limits 0, "359" passes and "360"
    // is refused.
    const int high = g_rotorhighlimit > 0 ? g_rotorhighlimit : 359;
    return bearing >= low && bearing <= high ? 1 : 0;
}

void SendToRotor(const char* bytes, int len) { WritePort(RotoridCommDev, bytes, len, "Rotor"); }

void SendToLpRotor(const char* bytes, int len) { WritePort(LPRotoridCommDev, bytes, len, "LPRotor"); }

void StartRotor() {
    // Bearings come from files, the remote base and logging programs: only three digits inside the limits
    // ever turn the rotor.
    if (!ValidBearing(g_rotorbearing, static_cast<int>(strnlen(g_rotorbearing, 4)))) {
        WriteTrace("rotor bearing refused");
        return;
    }
    // An operator client hands the target to its partner and returns before the g_rotor test, so
    // it needs no rotor of its own.
    if (g_operatorclient && g_4o3arg != 1) {
        sendtopartner(g_rotorbearing, 3, 8);
        g_rotorbearing[3] = 0;
        ShowRotorBearing(g_rotorbearing);
        return;
    }
    if (!g_rotor) return;
    WriteTrace("Rotor started");
    if (g_m2rotor) {
        g_rotormoving = 1;
        ShowRotorMoving(1);
        SendMoving();
        // Type 2 takes a leading letter: target 120 goes out as "A120" and CR, for the other M2
        // type as "120" and CR.
        std::string cmd = g_m2rotor == 2 ? "A" : "";
        cmd += std::string(g_rotorbearing, 3) + "\r";
        SendToRotor(cmd.data(), static_cast<int>(cmd.size()));
    } else if (g_4o3arg) {
        const std::string cmd =
            std::string("|A") + static_cast<char>('0' + g_rotor4o3a) + std::string(g_rotorbearing, 3) + "\n";
        // The length 7 holds only while g_rotor4o3a is a single digit: two characters, the digit,
        // three bearing digits and the newline.
        SendTo4o3aRG(cmd.data(), 7);
    } else {
        g_rotormoving = 1;
        const std::string cmd = "AP1" + std::string(g_rotorbearing, 3) + ";";
        SendToRotor(cmd.data(), 7);
        // The rotor takes the move command 200 ms after the target: a running program waits on a timer so
        // that the window stays responsive; without one (a tool or test on its own) the wait is in place.
        if (g_mainwin && g_mainwin->GetSafeHwnd()) {
            // With the timer, the rest of this function runs before the move command goes out; in
            // the waiting branch the move command goes first.
            g_mainwin->SetTimer(TIMER_ROTOR_MOVE, 200);
        } else {
            Sleep(200);
            RotorMove();
        }
    }
    g_rotorbearing[3] = 0;
    ShowRotorBearing(g_rotorbearing);
    if (g_radioserver) sendtopartner(g_rotorbearing, 3, 8);
    SyncPollState();
}

void RotorMove() { SendToRotor("AM1;", 4); }

// The moving flag is not cleared here; later replies do that, through a repeated bearing or an M2
// reply without " M".
void StopRotor() {
    if (g_operatorclient && g_4o3arg != 1) {
        const char one = 1;
        sendtopartner(&one, 1, 9);
        return;
    }
    if (!g_rotor) return;
    if (g_m2rotor)
        SendToRotor("S\r", 2);
    else if (g_4o3arg)
        SendTo4o3aRG("|S\n", 3);
    else
        SendToRotor(";", 1);
}

// Returns 0 once a reply has been used and otherwise the length saved in carry, which the caller
// must pass back as carried next time.
int ParseRotorReply(int carried, int newlen, char* carry, char* buf) {
    if (carried < 0 || carried > kRotorCarryBytes) carried = 0;
    if (newlen < 0) newlen = 0;
    if (carried + newlen > kRotorCarryBytes) newlen = kRotorCarryBytes - carried;
    // The new bytes must move up before the carry is copied in front, or the copy would overwrite
    // them; memmove is needed because the two ranges can overlap.
    std::memmove(buf + carried, buf, static_cast<size_t>(newlen));
    std::memcpy(buf, carry, static_cast<size_t>(carried));
    const int t = carried + newlen;
    std::memset(buf + t, 0, static_cast<size_t>(kRotorCarryBytes + 1 - t));
    if (g_trace_level > 0) WriteTrace(strprintf("From Rotorcount %02X ", t) + Hex(buf, t));
    // An unfinished reply that has filled the buffer can never finish: start again at the next one.
    auto keep = [&]() {
        if (t >= kRotorCarryBytes) {
            WriteTrace("rotor carry overflow dropped");
            return 0;
        }
        std::memcpy(carry, buf, static_cast<size_t>(t));
        return t;
    };
    if (g_m2rotor) {
        if (t == 0 || buf[t - 1] != '\r') return keep();
        g_heardrotor = 1;
        buf[t - 1] = 0;
        int start = 0;
        // Searching backwards picks the newest of several replies: from "A=120.0" CR "A=121.0" CR
        // only the second is used.
        for (int i = t - 2; i >= 1; --i) {
            if (buf[i] == '\r') {
                start = i + 1;
                break;
            }
        }
        char* reply = buf + start;
        if (std::strstr(reply, " M")) {
            g_rotormoving = 1;
            WriteTrace("rotor moving");
        } else {
            g_rotormoving = 0;
            WriteTrace("rotor stopped");
        }
        ShowRotorMoving(g_rotormoving);
        SendMoving();
        WriteTrace("rotor check1");
        int bearing = -1;
        if (std::strncmp(reply, "A=", 2) == 0) {
            if (char* dot = std::strchr(reply, '.')) {
                *dot = 0;
                bearing = std::atoi(reply + 2);
            }
        }
        if (char* p = std::strstr(reply, "P=")) {
            WriteTrace("rotor check2");
            p += 2;
            while (*p == ' ') ++p;
            WriteTrace("rotor check3");
            char* q = p;
            while (*q && *q != ' ' && *q != '.') ++q;
            // The number counts only when a space or dot ends it, so "P= 045.0" gives 45 while
            // digits running to the end of the reply are ignored.
            if (*q == ' ' || *q == '.')
                bearing = std::atoi(std::string(p, static_cast<size_t>(q - p)).c_str());
            WriteTrace("rotor check4");
        }
        // -1 means that no bearing was found, and the upper bound keeps the formatted text at
        // three digits.
        if (bearing >= 0 && bearing <= 999) {
            WriteTrace("rotor check5");
            if (g_rotorpoll == 0) {
                // Setting -1 before the send keeps the command from being repeated with every
                // reply, as long as g_rotorpoll is not set back to 0.
                g_rotorpoll = -1;
                g_rotorheading = -1;
                SendToRotor("U\r", 2);
            }
            TakeBearing(strprintf("%03d", bearing).c_str(), "received 3 rotor bearing %s, change %d");
        }
    } else {
        // The default rotor's reply is four bytes, with the semicolon before or after the digits:
        // ";120" and "120;" both give 120. Further bytes of the same read are dropped.
        if (t < 4) return keep();
        const bool semi = buf[0] == ';';
        const char* three = semi ? buf + 1 : buf;
        g_heardrotor = 1;
        TakeBearing(std::string(three, 3).c_str(), semi ? "received 1 rotor bearing %s, change %d"
                                                        : "received 2 rotor bearing %s, change %d");
    }
    WriteTrace("rotor check6");
    SyncPollState();
    return 0;
}

void ReadRotorPort() {
    if (RotoridCommDev == INVALID_HANDLE_VALUE) return;
    for (;;) {
        WriteTrace(strprintf("RotoridCommDev %08x",
                             static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(RotoridCommDev))));
        char buf[kRotorCarryBytes + 1];
        // The carry returned is always below 90, so there is room for at least one more byte.
        const int room = kRotorCarryBytes - g_rotorcarrylen;
        const int n = room > 0 ? SerialRead(RotoridCommDev, buf, room) : 0;
        WriteTrace(strprintf("Rotor rc %08x, cnt %d", n > 0 ? 1 : 0, n < 0 ? 0 : n));
        if (n <= 0) return;
        g_rotorcarrylen = ParseRotorReply(g_rotorcarrylen, n, g_rotorcarry, buf);
    }
}

void ReadLpRotorPort() {
    if (LPRotoridCommDev == INVALID_HANDLE_VALUE) return;
    char buf[kRotorCarryBytes + 1] = {};
    const int n = SerialRead(LPRotoridCommDev, buf, kRotorCarryBytes);
    if (n <= 0) return;
    TakeLpRotorBytes(buf, n);
}

// Each call is treated as one whole command; nothing is carried over, so a command split across
// two reads is not joined.
void TakeLpRotorBytes(const char* bytes, int count) {
    const int n = count < kRotorCarryBytes ? count : kRotorCarryBytes;
    if (n <= 0) return;
    char buf[kRotorCarryBytes + 1] = {};
    std::memcpy(buf, bytes, static_cast<size_t>(n));
    if (g_trace_level > 0) WriteTrace(strprintf("From LPRotorcount %02X ", n) + Hex(buf, n));
    auto answer = [](const char* three) {
        const char out[4] = {three[0], three[1], three[2], ';'};
        SendToLpRotor(out, 4);
    };
    if (n >= 2 && buf[0] == 'A' && buf[1] == 'I') {
        if (g_lpoldbearing[0] == 57) {
            WriteTrace("current bearing");
            answer(g_rotorbearing);
        } else {
            ++g_lpoldcount;
            WriteTrace("old bearing");
            const char old[3] = {static_cast<char>(g_lpoldbearing[0]), static_cast<char>(g_lpoldbearing[1]),
                                 static_cast<char>(g_lpoldbearing[2])};
            answer(old);
            // After a turn from 120 to 200, three queries get 120; the third sets the mark, and
            // the fourth gets 200.
            if (g_lpoldcount > 2) g_lpoldbearing[0] = 57;
        }
        return;
    }
    if (n >= 3 && std::strncmp(buf, "AP1", 3) == 0) {
        if (n < 6 || !ValidBearing(buf + 3, 3)) {
            WriteTrace("lprotor bearing refused");
            return;
        }
        // The old target must be saved before the next line overwrites it, and only after the
        // check above, so a refused turn leaves both bearings as they were.
        for (int i = 0; i < 3; ++i) g_lpoldbearing[i] = static_cast<unsigned char>(g_rotorbearing[i]);
        std::memcpy(g_rotorbearing, buf + 3, 3);
        g_rotorbearing[3] = 0;
        StartRotor();
        g_lpoldcount = 0;
        WriteTrace("New bearing");
        return;
    }
    // A leading semicolon stops the rotor even when a query follows, so ";AI" stops it and then
    // answers with the current target.
    if (buf[0] == ';') {
        StopRotor();
        if (n >= 3 && buf[1] == 'A' && buf[2] == 'I') answer(g_rotorbearing);
    }
}
