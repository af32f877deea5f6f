// The paced command ring: radios that lose commands sent too fast get one command per clear-to-send,
// drained by TIMER_CMD_QUEUE and, for the radios that answer every command, by the answers themselves.
//
// A command longer than its slot, and a command arriving while all slots wait, are refused with a trace:
// nothing already queued is overwritten.
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/tentec_records.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

namespace {

int Prev(int i) { return (i + kCommandQueueSlots - 1) % kCommandQueueSlots; }
int Next(int i) { return (i + 1) % kCommandQueueSlots; }

bool FrequencySet(const char* cmd, int len, char* vfo) {
    if (len < 3 || cmd[0] != 'F' || (cmd[1] != 'A' && cmd[1] != 'B') || cmd[2] == ';') return false;
    *vfo = cmd[1];
    return true;
}

int QueuePeriod() {
    if (g_omni7 || g_omni7fp) return 100;
    if (g_yaesu || g_pacedcat) return 50;
    if (g_kachina) return 500;
    if (g_expert) return 50;
    return 500;
}

void StartQueueTimer() {
    if (g_cmdtimerrunning) return;
    if (g_mainwin) g_mainwin->SetTimer(TIMER_CMD_QUEUE, static_cast<UINT>(QueuePeriod()));
    g_cmdtimerrunning = 1;
}

}  // namespace

void QueueCommand(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    if (len > kCommandSlotBytes) {
        WriteTrace(strprintf("Command of %d bytes refused by the queue", len));
        return;
    }
    bool replaced = false;
    char vfo = 0;
    if (putqueue != getqueue && !g_kachina && FrequencySet(cmd, len, &vfo)) {
        const int newest = Prev(putqueue);
        char qvfo = 0;
        if (FrequencySet(CommandQueue.slots[newest], CommandQueue.lengths[newest], &qvfo) && qvfo == vfo) {
            putqueue = newest;
            --g_qdepth;
            replaced = true;
        }
    }
    // One slot stays free, so a full ring never reads as empty.
    if (!replaced && Next(putqueue) == getqueue) {
        WriteTrace(strprintf("Command queue full, command refused depth %d", g_qdepth));
        return;
    }
    std::memcpy(CommandQueue.slots[putqueue], cmd, static_cast<size_t>(len));
    CommandQueue.lengths[putqueue] = len;
    putqueue = Next(putqueue);
    ++g_qdepth;
    if (g_trace_level > 0) WriteTrace(strprintf("put depth %d", g_qdepth));
    if (cleartosend == 1) SendQueuedCommand();
    StartQueueTimer();
}

void SendQueuedCommand() {
    if (UiStepsHolding()) {
        // A pause for the radio is running: the ring goes on at its own pace once it is over.
        StartQueueTimer();
        return;
    }
    bool sent = false;
    if (getqueue != putqueue) {
        cleartosend = 0;
        const int slot = getqueue;
        getqueue = Next(getqueue);
        --g_qdepth;
        SendSerial(CommandQueue.slots[slot], CommandQueue.lengths[slot]);
        sent = true;
    } else if (!g_kachina) {
        cleartosend = 1;
    }
    if (g_trace_level > 0) WriteTrace(strprintf("get depth %d", g_qdepth));
    // The Kachina answers every command: the timer waits for that answer even when the ring is now empty,
    // so a command that is never answered is sent again (and in the end given up), not forgotten.
    if (getqueue != putqueue || (sent && g_kachina)) StartQueueTimer();
}

void RetryKachinaCommand() {
    ++g_kachinaretries;
    cleartosend = 1;
    const int last = Prev(getqueue);
    if (g_kachinaretries >= 4) {
        WriteTrace("Retried out");
        g_kachinaretries = 0;
        NoteQueueGiveUp(CommandQueue.slots[last], CommandQueue.lengths[last]);
    } else {
        getqueue = last;
        ++g_qdepth;
    }
}

int GetReplyLength(const char* text) {
    if (text == nullptr) return 0;
    const char* semi = std::strchr(text, ';');
    return semi ? static_cast<int>(semi - text) + 1 : 0;
}
