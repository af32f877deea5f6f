// What a logging program sends on the LP-Rotor port (bearing queries, turns, stops), cut into reads and
// handed to the program's reader, which answers on the port and turns the rotor.
#include <cstddef>
#include <cstdint>

#include "hardware/station_hardware.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/event_pump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();
        platform::SetNoticeWindows(false);
        platform::SetMessageBoxScript([](const std::string&, const std::string&, unsigned) { return IDOK; });
        return true;
    }();
    (void)once;
    while (size > 0) {
        // Reads of up to the port reader's buffer (and a little past it: the reader takes no more).
        std::size_t n = data[0] % 100 + 1u;
        if (n > size) n = size;
        TakeLpRotorBytes(reinterpret_cast<const char*>(data), static_cast<int>(n));
        data += n;
        size -= n;
    }
    platform::PumpEvents();
    return 0;
}
