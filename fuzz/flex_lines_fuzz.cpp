// The Flex API's TCP byte stream cut into reads of any size and assembled into lines.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/flex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FlexLineAssembler lines;
    std::size_t at = 0;
    while (at < size) {
        std::size_t n = 1 + data[at] % 200;
        if (n > size - at) n = size - at;
        lines.Feed(
            reinterpret_cast<const char*>(data) + at, static_cast<int>(n), [](const char* line, int len) {
                if (static_cast<int>(std::strlen(line)) + 1 != len || len > FlexLineAssembler::kCapacity + 1)
                    __builtin_trap();
            });
        at += n;
    }
    return 0;
}
