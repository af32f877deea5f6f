// The Kachina's one-byte codes and version records: arbitrary bytes in reads of any size, with commands
// waiting in the acknowledged ring.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/tick_state.h"
#include "radio/command/radio_command.h"
#include "radio/reply/tentec_records.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    g_kachina = 1;
    g_k2 = 0;
    g_tentec = 0;
    g_omni7 = 0;
    cleartosend = data[0] & 1;
    getqueue = 0;
    putqueue = 3;
    g_qdepth = 3;
    ++data;
    --size;
    static char carry[512];
    int carried = 0;
    char work[512 + 500 + 16];
    while (size > 0) {
        std::size_t n = data[0] < 32 ? data[0] + 1u : 500u;
        if (n > size) n = size;
        std::memcpy(work, carry, static_cast<std::size_t>(carried));
        std::memcpy(work + carried, data, n);
        carried = ProcessTenTecBytes(work, static_cast<int>(n), carried, carry);
        data += n;
        size -= n;
    }
    return 0;
}
