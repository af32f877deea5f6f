// The Ten-Tec verified queue over the serial port: every set command of the Jupiter and the Omni VII is
// followed by its query, and the next command goes out only once the radio has read the value back.
// Missing or wrong read-backs are retried; a command that never reads back is given up, counted and
// reported to the operator instead of vanishing.
#include "radio/command/tentec_queue.h"

#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "memories/memories.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int verq = 0;
int qdiffmax = 5;
int g_qretries = 0;
int g_audioreceived = 0;
int g_verifytimer = 0;
int g_verifyperiod = 2000;
DWORD lastA = 0;
DWORD lastB = 0;
unsigned int g_datagramcount = 0;
unsigned int g_losscount = 0;
int g_linkreset = 0;
int g_rsreceived = 0;
int g_queuegiveups = 0;

namespace {

int Next(int i) { return (i + 1) % kCommandQueueSlots; }

std::string HexBytes(const char* data, int len) {
    std::string t;
    for (int i = 0; i < len; ++i)
        t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<BYTE>(data[i])));
    return t;
}

DWORD Word(const char* p) {
    return (static_cast<DWORD>(static_cast<BYTE>(p[0])) << 24) |
           (static_cast<DWORD>(static_cast<BYTE>(p[1])) << 16) |
           (static_cast<DWORD>(static_cast<BYTE>(p[2])) << 8) | static_cast<DWORD>(static_cast<BYTE>(p[3]));
}

void SendFix(char letter, DWORD word) {
    const char cmd[7] = {'*',
                         letter,
                         static_cast<char>((word >> 24) & 0xFF),
                         static_cast<char>((word >> 16) & 0xFF),
                         static_cast<char>((word >> 8) & 0xFF),
                         static_cast<char>(word & 0xFF),
                         '\r'};
    WriteTrace(letter == 'A' ? "Fix A" : "Fix B");
    SendSerial(cmd, 7);
}

// Written at once, without a read-back: queries, resets, "T" and "Z" commands, the keyer and tuner
// requests, the frequency words (their read-back is the "A"/"B" answer handled in ProcessO7) and the
// memory store (its read-back "?S" answers with the S-meter, so it could never be confirmed).
bool Unverified(const char* cmd, int len) {
    if (len < 1) return true;
    if (cmd[0] == '?' || cmd[0] == 'Z') return true;
    if (cmd[0] != '*' || len < 2) return true;
    const char letter = cmd[1];
    if (letter == 'T' || letter == 'Z' || letter == 'A' || letter == 'B' || letter == 'L' || letter == 'Q' ||
        letter == 'S')
        return true;
    if (len >= 4 && (std::memcmp(cmd + 1, "C2K", 3) == 0 || std::memcmp(cmd + 1, "C1P", 3) == 0 ||
                     std::memcmp(cmd + 1, "C2A", 3) == 0))
        return true;
    return false;
}

// The verify timer of the queue: (re)started with the verify period unless said otherwise.
void StartVerifyTimer(UINT ms) {
    g_verifytimer = 1;
    if (g_mainwin) g_mainwin->SetTimer(TIMER_VERIFY_QUEUE, ms);
}

// A short write tries the rest again after the pause for RTS, as a step of its own: the window goes on,
// and bytes sent meanwhile follow the rest.
void WriteDirectFrom(HANDLE port, const std::string& bytes, int offset, int attempt) {
    const int len = static_cast<int>(bytes.size());
    DWORD err = 0;
    const int n = SerialWrite(port, bytes.data() + offset, len - offset, 10 + 10 * (len - offset), &err);
    WriteTrace(strprintf("Actual send length %d,rc %d, offset %d", len - offset, n, offset));
    if (n == len - offset || (n >= 0 && !g_rsreceived)) {
        WriteTrace("Good Send");
        return;
    }
    if (n < 0 || attempt >= 3) {
        WriteTrace("Bad Send");
        return;
    }
    WriteTrace("Delay for RTS\n");
    UiPause(300);
    UiThen(
        [port, bytes, offset = offset + n, attempt] { WriteDirectFrom(port, bytes, offset, attempt + 1); });
}

void WriteDirect(HANDLE port, const char* cmd, int len) {
    std::string bytes(cmd, static_cast<size_t>(len));
    // Behind a pause for the radio, like every other byte for it.
    UiThen([port, bytes] { WriteDirectFrom(port, bytes, 0, 1); });
}

}  // namespace

void VerifyQueueQuery(const char* cmd, int len, char* out, int* outlen) {
    // "?" + the command letter + CR; the "C" commands carry two more characters.
    if (len >= 4 && cmd[1] == 'C') {
        out[0] = '?';
        out[1] = 'C';
        out[2] = cmd[2];
        out[3] = cmd[3];
        out[4] = '\r';
        *outlen = 5;
        return;
    }
    out[0] = '?';
    out[1] = len >= 2 ? cmd[1] : '?';
    out[2] = '\r';
    *outlen = 3;
}

void ResetVerifiedQueue() {
    putqueue = 0;
    getqueue = 0;
    verq = 0;
    g_qretries = 0;
    cleartosend = 1;
    g_verifyperiod = 500;
}

void NoteQueueGiveUp(const char* cmd, int len) {
    ++g_queuegiveups;
    std::string text = "Radio did not take command ";
    for (int i = 0; i < len; ++i) {
        const BYTE c = static_cast<BYTE>(cmd[i]);
        text += (c >= 0x20 && c < 0x7F) ? std::string(1, static_cast<char>(c)) : strprintf("<%02X>", c);
    }
    text += strprintf(" (%d given up)", g_queuegiveups);
    WriteEventLog(text);
    if (g_mainwin) g_mainwin->ShowStatusPopup(text);
}

void SendTenTecActual(HANDLE port, const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    if ((g_omni7 || g_omni7fp) && g_omni7queue) {
        if (cmd[0] == 'X') {
            ResetVerifiedQueue();
            SendSerial(cmd, len);
            return;
        }
        if (Unverified(cmd, len)) {
            if (g_omni7 == omni7::kSerial && len >= 6 && cmd[0] == '*' && (cmd[1] == 'A' || cmd[1] == 'B')) {
                const DWORD word = Word(cmd + 2);
                if (cmd[1] == 'A') {
                    lastA = word;
                    WriteTrace(strprintf("lastA %08X", static_cast<unsigned>(word)));
                } else {
                    lastB = word;
                }
            }
            SendSerial(cmd, len);
            return;
        }
        AddSerialQueue(cmd, len);
        return;
    }
    if (port == INVALID_HANDLE_VALUE) {
        WriteTrace("invalid handle");
        return;
    }
    WriteDirect(port, cmd, len);
}

void AddSerialQueue(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    if (len > kCommandSlotBytes) {
        WriteTrace(strprintf("Command of %d bytes refused by the queue", len));
        NoteQueueGiveUp(cmd, len);
        return;
    }
    const int waiting = (putqueue - getqueue + kCommandQueueSlots) % kCommandQueueSlots;
    if (waiting < kCommandQueueSlots - 2) {
        std::memcpy(CommandQueue.slots[putqueue], cmd, static_cast<size_t>(len));
        CommandQueue.lengths[putqueue] = len;
        putqueue = Next(putqueue);
        WriteTrace(strprintf("total q %d, clear to send %d", waiting + 1, cleartosend));
        if (cleartosend == 1)
            PumpSerialQueue();
        else if (!g_verifytimer)
            StartVerifyTimer(static_cast<UINT>(g_verifyperiod));
        return;
    }
    g_radioanswered = 0;
    g_qretries = 0;
    WriteTrace("queue full");
    NoteQueueGiveUp(cmd, len);
    StartVerifyTimer(static_cast<UINT>(g_verifyperiod));
}

void PumpSerialQueue() {
    if (getqueue == putqueue || cleartosend != 1) return;
    cleartosend = 0;
    const char* cmd = CommandQueue.slots[getqueue];
    const int len = CommandQueue.lengths[getqueue];
    SendSerial(cmd, len);
    char query[5];
    int qlen = 0;
    VerifyQueueQuery(cmd, len, query, &qlen);
    SendSerial(query, qlen);
    StartVerifyTimer(static_cast<UINT>(g_verifyperiod));
}

int ProcessO7(const char* data, int len) {
    if (data == nullptr || len <= 0) return 0;
    WriteTrace("Process O7 " + HexBytes(data, len < 64 ? len : 64));
    const char first = data[0];
    if (g_omni7 == omni7::kSerial && (first == '\r' || first == '!' || first == '@' || first == 'A' ||
                                      first == 'B' || first == 'S' || first == 'T' || first == 'V')) {
        if (first == 'A' || first == 'B') {
            if (len < 6) {
                WriteTrace("return short");
                return len | kIncompleteRecord;
            }
            const DWORD sent = first == 'A' ? lastA : lastB;
            if (sent != 0 && sent != Word(data + 1)) SendFix(first, sent);
            WriteTrace("return 6");
            return 6;
        }
        if (first == '@') {
            if (len < 12) {
                WriteTrace("return short");
                return len | kIncompleteRecord;
            }
            int n = 0;
            if (data[11] == '\r') {
                n = 12;
            } else if (len > 12) {
                n = 13;
            } else {
                WriteTrace("return short");
                return 12 | kIncompleteRecord;
            }
            if (data[1] == 'A' && data[2] == 'F' && lastA != 0) {
                DWORD hz = 0;
                for (int i = 3; i < n && data[i] >= '0' && data[i] <= '9'; ++i)
                    hz = hz * 10 + static_cast<DWORD>(data[i] - '0');
                if (hz != lastA) SendFix('A', lastA);
            }
            WriteTrace(strprintf("return %d", n));
            return n;
        }
        if (len < 2) {
            WriteTrace("return short");
            return len | kIncompleteRecord;
        }
        WriteTrace("return 0");
        return 0;
    }
    if (len >= 3 && std::memcmp(data, "C2K", 3) == 0) return 0;
    if (g_omni7fp && g_pollsent && (first == 'A' || first == 'B' || first == 'M' || first == 'W')) return 0;

    int consumed = 0;
    if (getqueue != putqueue) {
        const char* cmd = CommandQueue.slots[getqueue];
        const int clen = CommandQueue.lengths[getqueue];
        const int alen = clen - 1;  // the answer: the command without its "*"
        if (len < alen) {
            WriteTrace(strprintf("too short, return %x", len | kIncompleteRecord));
            return len | kIncompleteRecord;
        }
        if (alen < 1 || data[alen - 1] != '\r') {
            // Not this command's read-back; skip it up to its CR when it has one.
            const void* cr = std::memchr(data, '\r', static_cast<size_t>(len));
            if (cr == nullptr) {
                WriteTrace(strprintf("no cr, return %x", len | kIncompleteRecord));
                return len | kIncompleteRecord;
            }
            WriteTrace(strprintf("No match, getqueue %d, putqueue %d, len %d", getqueue, putqueue, clen));
            consumed = static_cast<int>(static_cast<const char*>(cr) - data) + 1;
        } else if (std::memcmp(data, cmd + 1, static_cast<size_t>(alen)) != 0) {
            WriteTrace(strprintf("No match, getqueue %d, putqueue %d, len %d", getqueue, putqueue, clen));
            consumed = alen;
        } else {
            getqueue = Next(getqueue);
            g_qretries = 0;
            cleartosend = 1;
            WriteTrace("match, clear to send");
            if (getqueue != putqueue) {
                StartVerifyTimer(1);
            } else {
                // Nothing left to verify: a time-out still pending would count as a retry of the next one.
                g_verifytimer = 0;
                if (g_mainwin) g_mainwin->KillTimer(TIMER_VERIFY_QUEUE);
            }
            consumed = alen;
        }
    }
    if (getqueue != putqueue && !g_verifytimer) {
        cleartosend = 1;
        StartVerifyTimer(static_cast<UINT>(g_verifyperiod));
        WriteTrace("force clear to send");
    }
    WriteTrace(strprintf("return %d", consumed));
    return consumed;
}

void RetryVerifiedQueue() {
    ++g_qretries;
    if (g_audioreceived) {
        g_audioreceived = 0;
        if (g_qretries > 10) g_qretries = 10;
    }
    if (g_radioswapped) return;
    g_verifytimer = 0;
    if (g_omni7 == omni7::kEthernet) {
        RetryNetworkQueue();
        return;
    }
    if (!((g_omni7 || g_omni7fp) && g_omni7queue)) return;
    cleartosend = 1;
    if (getqueue == putqueue) g_qretries = 0;  // a tick with nothing waiting is no retry
    if (g_qretries > 3) {
        g_qretries = 0;
        if (getqueue != putqueue) {
            WriteTrace("remove bad entry");
            NoteQueueGiveUp(CommandQueue.slots[getqueue], CommandQueue.lengths[getqueue]);
            getqueue = Next(getqueue);
        }
    }
    PumpSerialQueue();
}
