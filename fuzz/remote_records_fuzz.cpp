// The radio server's check of a client's binary records for a Ten-Tec, Kachina or XK2000 radio: any
// bytes, cut into records, read for each radio of those families with this station's licence, split,
// VFO and mode taken from the second byte. A record that passes and a later transmit check must agree
// with the state the records left.
#include <cstddef>
#include <cstdint>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "net/remote_base.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"

namespace {

struct Radio {
    int tentec, omni7, omni7fp, rx320, kachina, xk2000;
};
// Talvane (no family flag), Ten-Tec 1 to 3 (3 the Argonaut V), the Omni VII on serial and front panel,
// the RX-320, the Kachina and the XK2000.
constexpr Radio kRadios[] = {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0},
                             {3, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {2, 0, 1, 0, 0, 0},
                             {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1}};
constexpr char kModes[] = {MODE_USB, MODE_LSB, MODE_CW, MODE_CWR, MODE_RTTY, MODE_RTTYR, MODE_AM, MODE_FM};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Radio& r = kRadios[data[0] % (sizeof kRadios / sizeof kRadios[0])];
    g_k2 = 0;
    g_tentec = r.tentec;
    g_omni7 = r.omni7;
    g_omni7fp = r.omni7fp;
    g_rx320 = r.rx320;
    g_kachina = r.kachina;
    g_xk2000 = r.xk2000;
    const unsigned bits = data[1];
    g_licenseclass = static_cast<int>(bits & 3);
    g_split = (bits >> 2) & 1;
    g_rxvfoa = (bits >> 3) & 1 ? 0 : 1;
    g_transmitting = (bits >> 4) & 1;
    g_mode = kModes[(bits >> 5) % sizeof kModes];
    g_modeb = kModes[(bits >> 2) % sizeof kModes];
    radio_freq = 14.2;
    OPP_radio_freq = 7.1;
    RemoteRecordsForget();
    data += 2;
    size -= 2;
    // Each record: a length byte (1..64) and its bytes, as one message of the client carries them.
    while (size > 0) {
        std::size_t n = data[0] % 64 + 1u;
        ++data;
        --size;
        if (n > size) n = size;
        if (n == 0) break;
        volatile bool ok = RemoteRecordsAllowed(reinterpret_cast<const char*>(data), static_cast<int>(n));
        (void)ok;
        volatile bool key = RemoteTransmitAllowed();
        (void)key;
        data += n;
        size -= n;
    }
    if (RemoteRecordsAllowed(nullptr, 0) || RemoteRecordsAllowed("A", 0)) __builtin_trap();
    return 0;
}
