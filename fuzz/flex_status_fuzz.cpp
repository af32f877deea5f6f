// Reply and status lines of a Flex radio, one line per input, through the program's own parser with its
// slice table and CAT feed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/flex.h"
#include "net/net_radios.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    g_k2 = 75;
    g_slicemode = 3;
    g_dspversion = (data[0] & 1) ? 3400 : 2100;
    myclient_handle = (data[0] & 2) ? "0x1A2B3C4D" : "";
    // The line as the link hands it on: its text and a NUL, the length counting the NUL.
    std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
    line.push_back('\0');
    ParseFlex(line.c_str(), static_cast<int>(line.size()));
    // A length that stops short of any NUL must be honoured too.
    ParseFlex(line.c_str(), static_cast<int>(line.size() / 2));
    return 0;
}
