// What a radio answers while its memory channels are read into a file, through the program's own reply
// readers with a read under way: the Ten-Tec family's VFO A, label, mode and filter records and the Yaesu
// "MR" channel lines, cut into reads and joined with their carries. Between reads the transfer's timer step
// runs (asks for the next channel, or gives up on a silent radio), so whole walks over the channels happen.
// The lines go to a file in memory.
#include <stdio.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "memories/memories.h"
#include "platform/dispatch.h"
#include "radio/command/memory_transfer.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "radio/reply/tentec_records.h"
#include "shared/radio_state.h"

namespace {

struct Radio {
    int tentec, omni7, k2, yaesu, yaesu20, ftdx101;
};
// Ten-Tec: RX-350, Jupiter, Argonaut, the serial Omni VII. Yaesu: the ";" families with the "MR" reply.
constexpr Radio kRadios[] = {{1, 0, 0, 0, 0, 0},   {2, 0, 0, 0, 0, 0},   {3, 0, 0, 0, 0, 0},
                             {0, 1, 0, 0, 0, 0},   {0, 0, 80, 10, 0, 0}, {0, 0, 80, 20, 1, 0},
                             {0, 0, 80, 20, 3, 0}, {0, 0, 80, 30, 0, 0}, {0, 0, 80, 60, 0, 1}};

char g_filebytes[1 << 16];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();
        return true;
    }();
    (void)once;
    if (size < 2) return 0;
    const Radio& r = kRadios[data[0] % (sizeof kRadios / sizeof kRadios[0])];
    const int state = data[1];
    data += 2;
    size -= 2;
    g_tentec = r.tentec;
    g_omni7 = r.omni7;
    g_omni7fp = 0;
    g_newjup = 0;
    g_rx320 = 0;
    g_kachina = 0;
    g_k2 = r.k2;
    g_yaesu = r.yaesu;
    g_yaesu20 = r.yaesu20;
    g_ftdx101 = r.ftdx101;
    g_tuning = 0;
    const bool yaesu = r.yaesu != 0;
    // The file being written: in memory, started afresh for each input.
    if (g_memory_transfer_file) {
        std::fclose(g_memory_transfer_file);
        g_memory_transfer_file = nullptr;
    }
    g_memory_transfer_file = fmemopen(g_filebytes, sizeof g_filebytes, "w");
    g_savemem = 1 + state % 8;
    g_memory_transfer_last = 1 + (state >> 3) % 12;
    g_memory_transfer_period = 100;
    g_memory_transfer_freq = 0;
    g_memnoreply = 0;
    g_memline.clear();
    g_memory_transfer_state = yaesu ? ((state & 0x80) ? kMemAwaitYaesu : kMemRead) : kMemAwaitReplies;
    if (!yaesu && (state & 0x80)) g_memline = "Memory 001, 14.200000";

    static char carry[512];
    int carried = 0;
    char work[512 + 300 + 16];
    while (size > 0) {
        std::size_t n = data[0] < 64 ? data[0] + 1u : 300u - static_cast<std::size_t>(carried);
        const bool step = data[0] == 0xFF;
        if (n > size) n = size;
        std::memcpy(work, carry, static_cast<std::size_t>(carried));
        std::memcpy(work + carried, data, n);
        if (yaesu) {
            const int total = carried + static_cast<int>(n);
            std::memset(work + total, 0, 10);
            CatReplyBuffers buffers;
            carried = k2parse(work, total, carry, 0, buffers);
            ProcessCatReplies(buffers);
        } else {
            carried = ProcessTenTecBytes(work, static_cast<int>(n), carried, carry);
        }
        data += n;
        size -= n;
        // The transfer's timer: it asks for the next channel; a marked read also lets a silent radio's
        // time limit pass. The end of a write (which starts the radio afresh) is not reached from a read.
        const int s = g_memory_transfer_state;
        if (g_savemem && (s == kMemAskVfoA || s == kMemRead || s == kMemAwaitYaesu || s == kMemReadDone ||
                          (s == kMemAwaitReplies && step)))
            StepMemoryTransfer();
    }
    return 0;
}
