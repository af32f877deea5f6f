// The files other programs leave for this one: any bytes as "talvane.in", the 37-byte record file,
// "spot.in" and the panadapter's key/value file, each read by the program's own reader.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "shared/radio_state.h"

namespace {

void Write(const char* name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The readers use names in the working folder: each input runs in a folder of its own and the
    // folder is changed back after it, so the fuzzer's relative corpus paths still resolve.
    static int home = -1;
    static int cwd = -1;
    if (home < 0) {
        // A memory file system where there is one: every input writes and replaces files.
        char shm[] = "/dev/shm/rigdesk-fuzz-XXXXXX";
        char tmp[] = "/tmp/rigdesk-fuzz-XXXXXX";
        const char* made = mkdtemp(shm);
        if (made == nullptr) made = mkdtemp(tmp);
        if (made == nullptr) abort();
        home = open(made, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        cwd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (home < 0 || cwd < 0 || fchdir(home) != 0) abort();
        CreatePanKey();
        if (fchdir(cwd) != 0) abort();
    }
    if (size < 1) return 0;
    if (fchdir(home) != 0) abort();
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
    if (fchdir(cwd) != 0) abort();
    return 0;
}
