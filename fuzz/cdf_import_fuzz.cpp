// Any text as a ".cdf" import file: every line becomes a station whose filter is a row of the table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "memories/memory_formats.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

// The few radio globals the import reads, defined here because the harness links the parser alone.
FilterRow g_filtertable[kFilterTableRows];
int g_filtercount = 0;
int rx331dir = 0;
int g_tentec = 0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the radio and the size of the filter table.
    g_filtercount = data[0] % kFilterTableRows;
    rx331dir = data[0] & 0x40 ? 1 : 0;
    g_tentec = data[0] & 0x80 ? 3 : 0;
    for (int r = 0; r < kFilterTableRows; ++r) {
        std::snprintf(g_filtertable[r].name, sizeof g_filtertable[r].name, "%d Hz", 16000 - r * 250);
        g_filtertable[r].width = 16000 - r * 250;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const std::string& line : SplitCdfLines(text)) {
        if (line.empty() || line.size() > 191) std::abort();
        auto s = ParseCdfLine(line);
        if (FormatCdfLine(*s).find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
