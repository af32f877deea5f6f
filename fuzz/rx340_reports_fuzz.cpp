// What an RX-331-family receiver sends on the second port: arbitrary bytes cut into reads and handed to
// the program's reader, as an RX-331, an RX-340 (status reports, version, S-meter) or an RX-400 (S-meter,
// frequency and lockout records), with and without a built-in test in progress.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/settings/settings_values.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/event_pump.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/second_rx.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();  // any pause a handler takes costs no time
        // A BITE or lockout report raises a notice; the text is what is under test, not a window per input.
        platform::SetNoticeWindows(false);
        return true;
    }();
    (void)once;
    if (size < 2) return 0;
    static bool scripted = false;
    if (!scripted) {
        platform::SetMessageBoxScript([](const std::string&, const std::string&, unsigned) { return IDOK; });
        scripted = true;
    }
    platform::ClearMessageBoxLog();
    g_rx340 = data[0] % 3;
    rx331dir = 1;
    g_rx340only = (data[0] & 0x08) ? 1 : 0;
    g_rx2rx340 = (data[0] & 0x10) ? 1 : 0;
    g_getrx340local = (data[0] & 0x20) ? 1 : 0;
    g_bitelevel = (data[1] & 3);
    radio_freq = (data[1] & 4) ? 7.0 : 45.0;
    SelectActiveFilterTable();
    data += 2;
    size -= 2;
    char work[768 + 16];
    while (size > 0) {
        std::size_t n = data[0] < 128 ? data[0] + 1u : 767;
        if (n > size) n = size;
        std::memcpy(work, data, n);
        work[n] = 0;
        ProcessRx331Bytes(work, static_cast<int>(n));
        data += n;
        size -= n;
    }
    // The toolkit's deferred deletions run, so what the input allocated is freed before the leak check
    // compares counts (an input that ends with more allocations than frees costs a full leak scan).
    platform::PumpEvents();
    return 0;
}
