// A MIDI map file: any bytes as the controller's INI text, parsed in memory into the map (names bounded to
// their fields), then messages decoded against the map that resulted. The file store is left out: the
// program reads the file into the same snapshot before it loads the map.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/settings/settings_load.h"
#include "hardware/surfaces.h"
#include "platform/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    g_midictl = data[0] % 5 + 1;
    g_cmdmicro = 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LoadMidiMapFrom(platform::ProfileSnapshot::FromText(text));
    if (g_midimapcount < 1 || g_midimapcount > kMidiMapMax) __builtin_trap();
    for (int i = 0; i < g_midimapcount; ++i)
        if (strnlen(g_midimap[i].action, sizeof g_midimap[i].action) >= sizeof g_midimap[i].action)
            __builtin_trap();
    for (std::size_t i = 1; i + 2 < size && i < 64; i += 3)
        MidiData(static_cast<DWORD>(data[i]) | (static_cast<DWORD>(data[i + 1]) << 8) |
                     (static_cast<DWORD>(data[i + 2]) << 16),
                 0);
    return 0;
}
