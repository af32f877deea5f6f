// The serial Omni VII's answers to the verified queue: arbitrary bytes offered to ProcessO7 at every
// position, with commands waiting in the queue, as the record walker offers them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    g_omni7 = (data[0] & 1) ? 1 : 0;
    g_omni7fp = g_omni7 ? 0 : 1;
    g_omni7queue = 1;
    g_pollsent = (data[0] & 2) ? 1 : 0;
    lastA = (data[0] & 4) ? 0x00D8A5A0u : 0;
    ++data;
    --size;
    // A few set commands waiting for their read-back.
    static const char* const kCommands[] = {"*M11\r", "*W\x10\r", "*C1A\x05\r", "*N\x01\r"};
    getqueue = 98;
    putqueue = 98;
    for (const char* c : kCommands) {
        const int len = static_cast<int>(std::strlen(c));
        std::memcpy(CommandQueue.slots[putqueue], c, static_cast<std::size_t>(len));
        CommandQueue.lengths[putqueue] = len;
        putqueue = (putqueue + 1) % kCommandQueueSlots;
    }
    const char* p = reinterpret_cast<const char*>(data);
    int left = static_cast<int>(size);
    while (left > 0) {
        const int taken = ProcessO7(p, left);
        int step = taken & ~kIncompleteRecord;
        if ((taken & kIncompleteRecord) || step <= 0) step = 1;
        if (step > left) step = left;
        p += step;
        left -= step;
    }
    return 0;
}
