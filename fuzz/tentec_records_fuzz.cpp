// The Ten-Tec records as they arrive: arbitrary bytes, cut into reads and joined with the carried tail,
// walked and acted on for each radio of the family.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/dispatch.h"
#include "radio/command/radio_command.h"
#include "radio/reply/tentec_records.h"
#include "shared/radio_state.h"

namespace {

struct Radio {
    int tentec, omni7, omni7fp, newjup, rx320;
};
constexpr Radio kRadios[] = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 1, 0}, {3, 0, 0, 0, 0},
                             {0, 1, 0, 0, 0}, {2, 0, 1, 0, 0}, {0, 2, 0, 0, 0}, {0, 0, 0, 0, 1}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();  // any pause a handler takes costs no time
        return true;
    }();
    (void)once;
    if (size < 2) return 0;
    const Radio& r = kRadios[data[0] % (sizeof kRadios / sizeof kRadios[0])];
    g_tentec = r.tentec;
    g_omni7 = r.omni7;
    g_omni7fp = r.omni7fp;
    g_newjup = r.newjup;
    g_rx320 = r.rx320;
    g_kachina = 0;
    g_k2 = 0;
    g_tuning = (data[1] & 1) ? 1 : 0;
    data += 2;
    size -= 2;
    static char carry[512];
    int carried = 0;
    char work[512 + 500 + 16];
    while (size > 0) {
        std::size_t n = data[0] < 64 ? data[0] + 1u : 500u;
        if (n > size) n = size;
        std::memcpy(work, carry, static_cast<std::size_t>(carried));
        std::memcpy(work + carried, data, n);
        carried = ProcessTenTecBytes(work, static_cast<int>(n), carried, carry);
        data += n;
        size -= n;
    }
    return 0;
}
