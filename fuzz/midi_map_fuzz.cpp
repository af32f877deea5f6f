// A MIDI map file: any bytes as the controller's INI file, loaded into the map (names bounded to their
// fields) and written back, then messages decoded against the map that resulted.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/creation_settings.h"
#include "hardware/surfaces.h"

namespace {
// The map file is read from the working folder: each run works in a folder of its own and returns, so
// that the corpus paths given on the command line keep their meaning.
std::string& Folder() {
    static std::string folder = [] {
        char name[] = "/tmp/midimapfuzzXXXXXX";
        if (!mkdtemp(name)) std::abort();
        return std::string(name);
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    char back[4096];
    if (!getcwd(back, sizeof back) || chdir(Folder().c_str()) != 0) std::abort();
    g_midictl = data[0] % 5 + 1;
    g_cmdmicro = 1;
    const std::string file = MidiMapFileName(g_midictl);
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    LoadMidiMap();
    for (std::size_t i = 1; i + 2 < size && i < 64; i += 3)
        MidiData(static_cast<DWORD>(data[i]) | (static_cast<DWORD>(data[i + 1]) << 8) |
                     (static_cast<DWORD>(data[i + 2]) << 16),
                 0);
    std::remove(file.c_str());
    if (chdir(back) != 0) std::abort();
    return 0;
}
