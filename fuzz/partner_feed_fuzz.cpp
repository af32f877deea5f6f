// Datagrams from the partner station: any bytes (a read takes at most 64) through the program's own
// handler, as a frequency in kHz and as the partner's three monitored bands, with this station's pans on
// bands chosen by the input so that the missing-band search runs.
#include <cstddef>
#include <cstdint>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "net/flex.h"
#include "net/partner_feed.h"
#include "shared/radio_state.h"

namespace {
constexpr int kBands[] = {160, 80, 40, 20, 15, 10, 100, 6};
constexpr double kFreqs[] = {1.83, 3.55, 7.05, 14.05, 21.05, 28.05, 50.1, 10.1};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 66) return 0;
    g_f6k6panso2r = data[0] & 1;
    g_wrtc = (data[0] >> 1) & 1;
    radio_freq = kFreqs[(data[0] >> 2) & 7];
    for (int i = 0; i < 3; ++i) f6kpantbl[i].band = kBands[(data[1] >> (2 * i)) & 7];
    const int before = g_partnerbandnumber;
    PartnerDatagram(data + 2, static_cast<int>(size - 2));
    const int after = g_partnerbandnumber;
    if (after != before && after != 80 && after != 40 && after != 20 && after != 15 && after != 10)
        __builtin_trap();
    return 0;
}
