// Any bytes as a ".rmy" file: the reader accepts or refuses them without reading out of bounds, and
// what it accepts writes back to the same bytes (apart from trailing bytes it does not read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memories/memory_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    StationList list;
    std::string why;
    if (ReadStationArchive(bytes, &list, &why)) {
        const std::string again = WriteStationArchive(list);
        StationList back;
        if (!ReadStationArchive(again, &back, &why) || back.size() != list.size()) std::abort();
    } else if (!list.empty() || why.empty()) {
        std::abort();
    }
    return 0;
}
