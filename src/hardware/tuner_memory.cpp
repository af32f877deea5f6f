// The antenna tuner's memory image, kept in "ldg.dat" in the working folder: exactly kLdgFileBytes bytes,
// read and written unchanged.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "platform/file_io.h"
#include "platform/strprintf.h"

namespace {

constexpr const char* kLdgFile = "ldg.dat";

}  // namespace

void LoadLdgMemory() {
    // No file yet (or a named pipe or a device at the name, reported and not waited on): the image stays
    // empty.
    std::FILE* in = platform::OpenRegularFile(kLdgFile, "rb");
    if (!in) return;
    // Never more than the image holds, whatever the file's size; a short file leaves the rest empty.
    std::string image(kLdgFileBytes, '\0');
    const size_t got = std::fread(image.data(), 1, kLdgFileBytes, in);
    std::fclose(in);
    image.resize(got);
    TakeLdgMemory(image);
    if (got != kLdgFileBytes) WriteTrace(strprintf("ldg.dat short %ld", static_cast<long>(got)));
}

void TakeLdgMemory(const std::string& image) {
    const size_t n = image.size() < static_cast<size_t>(kLdgFileBytes) ? image.size() : kLdgFileBytes;
    std::memcpy(g_ldgmemory, image.data(), n);
}

void SaveLdgMemory() {
    // Replaced whole through the one safe writer: a failed write never leaves half an image.
    const std::string image(reinterpret_cast<const char*>(g_ldgmemory), kLdgFileBytes);
    if (platform::ReplaceFileAtomically(kLdgFile, image) != platform::FileError::None)
        WriteTrace("ldg.dat write failed");
}
