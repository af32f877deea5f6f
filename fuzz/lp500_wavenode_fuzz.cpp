// The two USB wattmeters' readings through the program's own readers: the LP-500's HID reply report (the
// request's written count and any reply bytes) and the WaveNode program's messages (any code and any
// 32-bit float pattern, on any band). The first byte picks the device, the second its settings.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool lp500 = (data[0] & 1) == 0;
    const int state = data[1];
    data += 2;
    size -= 2;
    g_metermode = 1 + state % 3;
    g_smeteronlydisplay = (state & 4) ? 1 : 0;
    g_transmitting = 1;
    if (lp500) {
        // A short request count comes first; the rest is the reply report.
        const int written = size > 0 && (data[0] & 0x80) ? data[0] & 0x7F : 65;
        if (size > 0) {
            ++data;
            --size;
        }
        const std::vector<BYTE> reply(data, data + size);
        TakeLp500Reply(written, reply);
        return 0;
    }
    static const double kFreqs[] = {14.2, 144.2, 145.5, 432.1, 1296.0, 3.7};
    radio_freq = kFreqs[(state >> 3) % (sizeof kFreqs / sizeof kFreqs[0])];
    g_vexa = (state & 0x40) ? 1 : 0;
    g_wavenode = (state & 0x80) ? 2 : 1;
    g_wavesensor = 1 + state % 4;
    // Messages of 8 bytes each: the code (wParam) and the reading's bit pattern (lParam).
    while (size >= 8) {
        std::uint32_t code = 0, bits = 0;
        std::memcpy(&code, data, 4);
        std::memcpy(&bits, data + 4, 4);
        // Most messages carry one of the twelve codes the program knows.
        const WPARAM w = (code & 0x80000000u) ? code : code % 14;
        OnWaveNodeMessage(w, static_cast<LPARAM>(bits));
        data += 8;
        size -= 8;
    }
    return 0;
}
