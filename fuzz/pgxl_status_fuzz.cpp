// The PGXL amplifier's replies on its link: any bytes, cut into reads of at most 510 bytes as the link
// reads them, through the program's own reader. Each input runs twice, so that a status for the band in
// use meets the band of the status before it and the temperature, MEFFA and fan parts are read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "net/pgxl.h"
#include "shared/radio_state.h"

namespace {
constexpr double kFreqs[] = {1.83, 3.55, 7.05, 14.05, 21.05, 28.05, 50.1, 10.1};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 1536) return 0;  // a status reply is well inside three reads
    g_trace_level = 2;                      // the traces are formed (the log itself is not open)
    g_usingpgxlamp = 1;
    g_pgxlconnected = 0;  // what the amplifier is told goes nowhere
    opchange = 0;
    onchange = 0;
    g_pgxlautoswitch = data[0] & 1;
    g_pgxlresync = (data[0] >> 1) & 1;
    radio_freq = kFreqs[(data[0] >> 2) & 7];
    g_current_band = static_cast<int>(data[1] % (NUM_BANDS + 2)) - 1;
    const std::size_t piece = (data[0] & 0x20) ? 510 : 1 + data[1] % 64;
    for (int round = 0; round < 2; ++round) {
        const char* p = reinterpret_cast<const char*>(data + 2);
        std::size_t left = size - 2;
        while (left > 0) {
            const std::size_t n = left < piece ? left : piece;
            PgxlReceived(std::string(p, n));
            p += n;
            left -= n;
        }
    }
    if (g_pgxl_fanmode < 1 || g_pgxl_fanmode > 3) __builtin_trap();
    if (g_pgxl_meffa_sent != 0 && g_pgxl_meffa_sent != 1) __builtin_trap();
    if (g_pgxlunanswered != 0) __builtin_trap();
    return 0;
}
