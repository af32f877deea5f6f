// What the ALSA sequencer hands the MIDI reader: event records of any content (the fixed part of the
// system's event layout), turned back into the device's bytes and through the reader's decoding into the
// bounded queue the window drains.
#include <cstddef>
#include <cstdint>

#include "platform/midi_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::MidiInput input;
    input.InjectEvents(data, static_cast<int>(size));
    const auto messages = input.Drain();
    if (messages.size() > static_cast<std::size_t>(platform::MidiInput::kQueueCapacity)) __builtin_trap();
    for (DWORD m : messages)
        if (m > 0xFFFFFFu) __builtin_trap();  // status, data1 and data2: three bytes
    return 0;
}
