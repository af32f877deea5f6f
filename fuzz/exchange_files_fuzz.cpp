// The files other programs leave for this one: any bytes as "talvane.in", the 37-byte record file,
// "spot.in" and the panadapter's key/value file, each read by the program's own reader.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/creation_settings.h"
#include "core/oper_settings.h"
#include "links/outside_links.h"
#include "shared/radio_state.h"

namespace {

void Write(const char* name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool once = [] {
        char tmpl[] = "/tmp/rigdesk-fuzz-XXXXXX";
        if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0) abort();
        CreatePanKey();
        return true;
    }();
    (void)once;
    if (size < 1) return 0;
    const int which = data[0] & 3;
    ++data;
    --size;
    radio_freq = 14.2;
    OPP_radio_freq = 14.25;
    g_transferfile = "ftran.dat";
    switch (which) {
        case 0:
            Write("talvane.in", data, size);
            checkfile();
            break;
        case 1:
            Write("ftran.dat", data, size);
            ExchangeRecordFile();
            break;
        case 2:
            Write("spot.in", data, size);
            ReadSpotInbox();
            break;
        default: {
            std::string text = "[PAN]\nRXFreq=";
            text.append(reinterpret_cast<const char*>(data), size);
            text += "\nTXFreq=";
            text.append(reinterpret_cast<const char*>(data), size);
            text += "\n";
            Write("vexapan.ini", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
            g_split = 1;
            PollPanRegistry();
            break;
        }
    }
    return 0;
}
