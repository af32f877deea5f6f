// What a FlexControl knob sends: any bytes cut into reads and joined with the carried unfinished event,
// through the program's own reader (steps, button events, LED updates).
#include <cstddef>
#include <cstdint>

#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_flexknobcarrylen = 0;
    g_highspeedsensitivity = 2;
    g_highspeedtuningfactor = 3;
    while (size > 0) {
        std::size_t n = data[0] % 64 + 1u;
        ++data;
        --size;
        if (n > size) n = size;
        HandleFlexKnobBytes(reinterpret_cast<const char*>(data), static_cast<int>(n));
        data += n;
        size -= n;
    }
    return 0;
}
