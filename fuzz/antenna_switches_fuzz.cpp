// The antenna switches' outside input through the program's own readers: the relay data the remote link
// passes to the relay board, the remote link's antenna choice for the Antenna Genius, and the tuner memory
// file "ldg.dat" (any bytes, of any length, as the image), then recalled for frequencies taken from the
// input. The first byte picks the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "platform/dispatch.h"
#include "settingswin/handler_state.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();  // the tuner's RTS pulses cost no time
        return true;
    }();
    (void)once;
    if (size < 1) return 0;
    const int which = data[0] % 3;
    ++data;
    --size;
    const char* text = reinterpret_cast<const char*>(data);
    switch (which) {
        case 0: {
            int board = 0, relay = 0, on = 0;
            if (ReadSwitchData(text, static_cast<int>(size), &board, &relay, &on) &&
                (board < 1 || board > 8 || relay < 1 || relay > 16 || (on != 0 && on != 1)))
                std::abort();
            break;
        }
        case 1:
            Remote4o3aAntenna(text, static_cast<int>(size));
            break;
        default: {
            // Frequencies first (one byte each, the count in the first), then the image.
            std::size_t count = size > 0 ? data[0] % 8 : 0;
            if (size > 0) {
                ++data;
                --size;
            }
            if (count > size) count = size;
            const std::uint8_t* freqs = data;
            data += count;
            size -= count;
            std::memset(g_ldgmemory, 0, sizeof g_ldgmemory);
            TakeLdgMemory(std::string(reinterpret_cast<const char*>(data), size));
            g_tunestate = 0;
            g_tuner_dirty = 0;
            g_tunerclear = 0;
            g_tune_frompanel = 0;
            g_transmitting = 0;
            g_tuner_lastcalc = -10;
            g_tuner_lastact = 0;
            for (std::size_t i = 0; i < count; ++i) {
                // 1.8 to 54 MHz and a little outside, in 0.2 MHz steps.
                radio_freq = 1.6 + 0.2 * freqs[i];
                RecallTunerMemory();
                (void)GetTunerMemSlot();
            }
            break;
        }
    }
    return 0;
}
