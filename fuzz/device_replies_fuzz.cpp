// What station devices send, each kind through its own reader: the amplifiers' replies (Alpha 87A,
// KPA500, PW1 CI-V), the emulation port's CI-V and WinKeyer bytes, the serial rotors' replies (the default
// rotor and both M2 types) and the wattmeters' messages (LP-100 in both settings, PowerMaster), cut into
// reads and joined with their carries. The first byte picks the device, the second its state.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "platform/dispatch.h"

namespace {

enum Device {
    kA87,
    kKpa500,
    kPw1,
    kEmulCiv,
    kEmulK1el,
    kRotor,
    kRotorM2,
    kRotorM2A,
    kLp100,
    kLp100P,
    kPm,
    kCount
};

// The read sizes each port reader hands its parser: the buffer less what is carried.
int Capacity(int device) {
    switch (device) {
        case kA87:
        case kKpa500:
            return 900;
        case kEmulCiv:
        case kEmulK1el:
            return 255;
        default:
            return 90;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        platform::UseManualClock();  // any pause a reader takes costs no time
        return true;
    }();
    (void)once;
    if (size < 2) return 0;
    const int device = data[0] % kCount;
    const int state = data[1];
    data += 2;
    size -= 2;
    g_emulk1el = device == kEmulK1el;
    g_emulport = (state & 1) ? 2 : 1;
    g_m2rotor = device == kRotorM2 ? 1 : device == kRotorM2A ? 2 : 0;
    g_rotorpoll = (state & 2) ? 0 : 1;
    g_wattmeter = device == kLp100 ? 1 : device == kLp100P ? 2 : device == kPm ? 3 : 0;
    g_pmstate = (state >> 2) & 1;
    g_transmitting = (state & 8) ? 1 : 0;
    g_smeteronlydisplay = 0;
    static char carry[901];
    int carried = 0;
    char buf[901];
    const int capacity = Capacity(device);
    while (size > 0) {
        std::size_t n = data[0] % 97 + 1u;
        ++data;
        --size;
        if (n > size) n = size;
        if (static_cast<int>(n) > capacity - carried) n = static_cast<std::size_t>(capacity - carried);
        std::memcpy(buf, data, n);
        switch (device) {
            case kA87:
                carried = ParseA87Reply(carried, static_cast<int>(n), carry, buf);
                break;
            case kKpa500:
                carried = ParseKPA500Reply(carried, static_cast<int>(n), carry, buf);
                break;
            case kPw1:
                carried = ParsePW1Reply(carried, static_cast<int>(n), carry, buf);
                break;
            case kEmulCiv:
            case kEmulK1el:
                ProcessEmulBytes(data, static_cast<int>(n));
                break;
            case kRotor:
            case kRotorM2:
            case kRotorM2A:
                carried = ParseRotorReply(carried, static_cast<int>(n), carry, buf);
                break;
            default:
                carried = ParseWattmeterData(carried, static_cast<int>(n), carry, buf);
                break;
        }
        if (n == 0) break;
        data += n;
        size -= n;
    }
    return 0;
}
