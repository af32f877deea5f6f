// Datagrams from the TCI bridge: any bytes as a run of datagrams (cut at 0xFF bytes), each through the
// program's own joining at ";" ends and its TCI message parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/flex.h"
#include "net/tci_client.h"
#include "platform/dispatch.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();  // any pause a handler takes costs no time
        return true;
    }();
    (void)once;
    if (size < 1) return 0;
    g_k2 = 75;
    g_slicemode = 3;
    g_sunsdr = 1;
    g_tciprotocol3 = data[0] & 1;
    g_tcirx2 = (data[0] >> 1) & 1;
    tuningtci = (data[0] >> 2) & 1;
    std::string d;
    for (std::size_t i = 1; i <= size; ++i) {
        if (i == size || data[i] == 0xFF) {
            TciDatagramText(d.data(), static_cast<int>(d.size()));
            d.clear();
        } else {
            d.push_back(static_cast<char>(data[i]));
        }
    }
    return 0;
}
