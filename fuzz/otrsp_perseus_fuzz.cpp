// What a two-radio switch (OTRSP) or a Perseus receiver program sends on a logging port: arbitrary bytes,
// cut into reads, joined with the port's carry and run through the program's own readers.
#include <cstddef>
#include <cstdint>

#include "core/settings/settings_load.h"
#include "links/outside_links.h"
#include "platform/dispatch.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();  // any pause a handler takes costs no time
        return true;
    }();
    (void)once;
    if (size < 1) return 0;
    const bool perseus = data[0] & 1;
    g_perseuspan = perseus ? 1 : 0;
    g_otrspthp = perseus ? 0 : 1;
    g_split = (data[0] >> 1) & 1;
    g_step = 1000;
    radio_freq = 14.2;
    OPP_radio_freq = 14.25;
    ++data;
    --size;
    while (size > 0) {
        std::size_t n = (data[0] & 63) + 1u;
        ++data;
        --size;
        if (n > size) n = size;
        activeTHP = 1;
        ProcessThpBytes(0, reinterpret_cast<const char*>(data), static_cast<int>(n));
        activeTHP = 0;
        data += n;
        size -= n;
    }
    return 0;
}
