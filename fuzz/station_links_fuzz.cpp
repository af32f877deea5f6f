// What the station's tuner and LAN devices send, and what the remote link asks of them: the LDG tuner's
// 4-byte messages cut into reads and joined with their carry, the Rotator Genius's status stream, and the
// remote link's tuner commands and antenna choices.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "hardware/station_hardware.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int device = data[0] % 4;
    ++data;
    --size;
    const char* text = reinterpret_cast<const char*>(data);
    switch (device) {
        case 0: {
            static char carry[91];
            int carried = 0;
            char buf[91];
            while (size > 0) {
                std::size_t n = data[0] % 97 + 1u;
                ++data;
                --size;
                if (n > size) n = size;
                if (static_cast<int>(n) > 90 - carried) n = static_cast<std::size_t>(90 - carried);
                std::memcpy(buf, data, n);
                carried = ParseLdgReply(carried, static_cast<int>(n), carry, buf);
                if (n == 0) break;
                data += n;
                size -= n;
            }
            break;
        }
        case 1:
            while (size > 0) {
                std::size_t n = data[0] % 131 + 1u;
                ++data;
                --size;
                if (n > size) n = size;
                AddRgBytes(reinterpret_cast<const char*>(data), static_cast<int>(n));
                data += n;
                size -= n;
            }
            break;
        case 2:
            ParseRgStatus(text, static_cast<int>(size));
            LdgCommandKnown(text, static_cast<int>(size));
            break;
        default:
            Remote4o3aAntenna(text, static_cast<int>(size));
            break;
    }
    return 0;
}
