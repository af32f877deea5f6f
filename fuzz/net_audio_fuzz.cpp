// The Omni VII's network audio: arbitrary receive-audio datagrams from the radio and datagrams of the
// sound-card program (version, parameter reports, transmit audio), with the link started and the
// transmitter keyed or not.
#include <cstddef>
#include <cstdint>

#include "net/net_audio.h"
#include "radio/command/power_commands.h"
#include "radio/command/tentec_queue.h"
#include "shared/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    g_omni7 = 2;
    g_omnilinkstate = (data[0] & 1) ? 3 : 2;
    g_pttstate = (data[0] >> 1) & 1;
    const bool soundCard = (data[0] >> 2) & 1;
    ++data;
    --size;
    while (size > 0) {
        std::size_t n = data[0] < 64 ? data[0] + 1u : 300u;
        if (n > size) n = size;
        if (soundCard)
            TakeSoundCardDatagram(data, static_cast<int>(n));
        else
            TakeReceiveAudio(data, static_cast<int>(n));
        data += n;
        size -= n;
    }
    return 0;
}
