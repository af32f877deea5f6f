// What a second receiver sends on its port: an RX-320's (or a second Talvane's or RX-350's) S-meter and
// status records, joined with their carry, and a second K2's ";" replies through the program's splitter
// and its own reply handling (each read as the splitter gets it, its carry kept by the splitter). The first
// byte picks the receiver and its state; the rest is cut into reads.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/event_pump.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/second_rx.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();  // any pause a handler takes costs no time
        platform::SetNoticeWindows(false);
        platform::SetMessageBoxScript([](const std::string&, const std::string&, unsigned) { return IDOK; });
        return true;
    }();
    (void)once;
    if (size < 1) return 0;
    const int kind = data[0] % 4;
    const int types[] = {rx2type::kRx320, rx2type::kSecondTalvane, rx2type::kRx350, rx2type::kSecondK2};
    g_rx2type = types[kind];
    g_newjupsecond = (data[0] & 0x10) ? 1 : 0;
    g_dual = (data[0] & 0x20) ? 1 : 0;
    g_sweepb = (data[0] & 0x40) ? 1 : 0;
    g_tuning = (data[0] & 0x80) ? 1 : 0;
    data += 1;
    size -= 1;
    while (size > 0) {
        // Reads of up to the port reader's buffer.
        std::size_t n = data[0] < 200 ? data[0] + 1u : 200;
        if (n > size) n = size;
        if (g_rx2type == rx2type::kSecondK2) {
            // Each read as the splitter gets it (the port reader puts the carried tail in front).
            char work[500 + 16];
            const std::size_t take = n > 500 ? 500 : n;
            std::memcpy(work, data, take);
            std::memset(work + take, 0, 10);
            ProcessSecondK2Text(work, static_cast<int>(take));
        } else {
            ProcessRx320Read(reinterpret_cast<const char*>(data), static_cast<int>(n));
        }
        data += n;
        size -= n;
    }
    platform::PumpEvents();
    return 0;
}
