// Datagrams on the N1MM listener's port: any bytes through the program's own datagram check and handler.
#include <cstddef>
#include <cstdint>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    g_thp = 1;
    g_thplog = 1;
    g_ampthp = 2;
    g_so2rnosplit = size & 1;
    const char* bytes = reinterpret_cast<const char*>(data);
    const int radio = ParseN1MMDatagram(bytes, static_cast<int>(size));
    if (radio != 0 && radio != 1 && radio != 2) __builtin_trap();
    OnN1MMDatagram(bytes, static_cast<int>(size));
    return 0;
}
