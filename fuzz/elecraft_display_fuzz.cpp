// The Elecraft display reply: any bytes, in any length, through the decoder of the K3, K2 (with its DSP
// menus and switch sequence) and K4 forms.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const int kModels[] = {1, 100, 110, 110};
    g_k2 = kModels[data[0] & 3];
    g_k4 = (data[0] & 3) == 3;
    g_kx = (data[0] >> 2) & 1;
    g_k2dsp = (data[0] >> 3) & 1;
    g_k3rxloop = (data[0] >> 4) & 1;
    g_k2switchpending = (data[0] >> 5) & 1 ? 2 : 0;
    const std::string reply = "DS" + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    ProcessDisplayDS(reply.data(), static_cast<int>(reply.size()));
    return 0;
}
