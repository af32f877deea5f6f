// What station devices send: the amplifiers' replies (Alpha 87A, KPA500, PW1 CI-V), the emulation port's
// CI-V and WinKeyer bytes, the rotors' replies and the wattmeters' messages, cut into reads and joined with
// their carries.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/creation_settings.h"
#include "core/oper_settings.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int device = data[0] % 8;
    g_emulk1el = device == 3;
    g_m2rotor = device == 5;
    g_wattmeter = device == 6 ? 3 : 1;
    ++data;
    --size;
    static char carry[901];
    int carried = 0;
    char buf[901];
    const int capacity = device == 0 || device == 1 ? 900 : 90;
    while (size > 0) {
        std::size_t n = data[0] % 97 + 1u;
        ++data;
        --size;
        if (n > size) n = size;
        if (static_cast<int>(n) > capacity - carried) n = static_cast<std::size_t>(capacity - carried);
        std::memcpy(buf, data, n);
        switch (device) {
            case 0:
                carried = ParseA87Reply(carried, static_cast<int>(n), carry, buf);
                break;
            case 1:
                carried = ParseKPA500Reply(carried, static_cast<int>(n), carry, buf);
                break;
            case 2:
                carried = ParsePW1Reply(carried, static_cast<int>(n), carry, buf);
                break;
            default:
                ProcessEmulBytes(data, static_cast<int>(n));
                break;
        }
        if (n == 0) break;
        data += n;
        size -= n;
    }
    return 0;
}
