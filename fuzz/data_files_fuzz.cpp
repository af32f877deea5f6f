// The working folder's data files through the program's own readers, from memory: any bytes as
// "bands.dat" (the band list), as a foreign band plan ("foreign.dat" to "foreign4.dat", then asked for
// transmit privileges in that class) and as the values of a day's "EVENT n" keys of "events.txt" (one a
// line, read at a time from the input). The first byte picks the file and its details.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/data_files.h"
#include "core/freq_check.h"
#include "core/program_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 3;
    const int detail = data[0] / 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0:
            TakeBandList(text);
            for (const auto& band : g_band_list) (void)IsHamBand((band->low + band->high) / 2);
            break;
        case 1: {
            const int index = 4 + detail % 4;
            TakeForeignBands(text, index);
            g_licenseclass = index;
            for (const auto& row : g_bandplan[index]) {
                if (row.low == 0) break;
                (void)CheckTxPrivilegeAt(row.low, '1');
                (void)CheckTxPrivilegeAt((row.low + row.high) / 2, '3');
            }
            break;
        }
        default: {
            const int hour = detail % 24;
            const int minute = (detail * 7) % 60;
            size_t at = 0;
            for (int i = 1; i <= 24 && at <= text.size(); ++i) {
                size_t end = text.find('\n', at);
                if (end == std::string::npos) end = text.size();
                // A settings value is at most 127 characters.
                const std::string event = text.substr(at, std::min<size_t>(end - at, 127));
                at = end + 1;
                double freq = 0;
                const int action = EventAction(event, hour, minute, &freq);
                if (action == kEventTune) {
                    (void)CheckFreqRange(freq);
                    break;
                }
            }
            break;
        }
    }
    return 0;
}
