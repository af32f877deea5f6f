// An RX-340 status report of any bytes and length, straight into the status walk.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "radio/command/filter_commands.h"
#include "radio/reply/second_rx.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    g_rx340 = 1;
    rx331dir = 1;
    g_rx340only = 1;
    radio_freq = (data[0] & 1) ? 7.0 : 45.0;
    SelectActiveFilterTable();
    // An exact-size copy: a read past the report's end is caught.
    std::vector<char> text(data + 1, data + size);
    ProcessRx340Status(text.data(), static_cast<int>(text.size()));
    return 0;
}
