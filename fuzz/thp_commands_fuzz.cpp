// What logging programs send on the logging-program ports: arbitrary bytes, cut into reads on any of the
// eight ports, joined with each port's carry, split into commands and answered from the radio state.
#include <cstddef>
#include <cstdint>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    g_thpvfobport = data[0] & 7;
    g_ampthp = (data[0] >> 3) & 7;
    g_ampfixed = data[1] & 1;
    g_ampfreq = 21.074;
    g_split = (data[1] >> 1) & 1;
    g_md6tune = (data[1] >> 2) & 1;
    g_ampdrivefactor = (data[1] >> 3) & 1 ? 0 : 100;
    radio_freq = 14.2;
    OPP_radio_freq = 14.25;
    g_step = 1000;
    data += 2;
    size -= 2;
    while (size > 0) {
        const int port = data[0] & 7;
        std::size_t n = (data[0] >> 3) + 1u;
        ++data;
        --size;
        if (n > size) n = size;
        ProcessThpBytes(port, reinterpret_cast<const char*>(data), static_cast<int>(n));
        data += n;
        size -= n;
    }
    return 0;
}
