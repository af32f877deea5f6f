// The antenna tuner's memory image, kept in "ldg.dat" in the working folder: exactly kLdgFileBytes bytes,
// read and written unchanged.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "platform/strprintf.h"

namespace {

constexpr const char* kLdgFile = "ldg.dat";

}  // namespace

void LoadLdgMemory() {
    std::ifstream in(kLdgFile, std::ios::binary);
    if (!in) return;  // no file yet: the image stays empty
    // Never more than the image holds, whatever the file's size; a short file leaves the rest empty.
    in.read(reinterpret_cast<char*>(g_ldgmemory), kLdgFileBytes);
    const std::streamsize got = in.gcount();
    if (got != kLdgFileBytes) WriteTrace(strprintf("ldg.dat short %ld", static_cast<long>(got)));
}

void SaveLdgMemory() {
    // A new file beside the old one, then renamed over it: a failed write never leaves half an image.
    const std::string temp = std::string(kLdgFile) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(g_ldgmemory), kLdgFileBytes);
        if (!out || !out.flush()) {
            WriteTrace("ldg.dat write failed");
            std::remove(temp.c_str());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, kLdgFile, ec);
    if (ec) {
        WriteTrace("ldg.dat write failed");
        std::remove(temp.c_str());
    }
}
