// What a WinKeyer sends the host: version, status, speed-pot and echo bytes in reads of any size, under
// the flag combinations that change how they are read (newer keyer, no pot, keyboard open, serial remote).
#include <cstddef>
#include <cstdint>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/cw.h"
#include "panel/panel_globals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    ++data;
    --size;
    g_k1elstate = (flags & 1) ? 1 : 2;
    g_nospeedpot = (flags >> 1) & 1;
    g_keyerstate = (flags >> 2) & 1;
    g_keying = (flags >> 3) & 1;
    g_k1elserialremote = (flags >> 4) & 1;
    g_k1elthru = (flags >> 5) & 1;
    g_k1elkeyer = 1;
    while (size > 0) {
        std::size_t n = data[0] % 101 + 1u;
        ++data;
        --size;
        if (n > size) n = size;
        if (n == 0) break;
        ProcessK1ELBytes(data, static_cast<int>(n));
        data += n;
        size -= n;
    }
    return 0;
}
