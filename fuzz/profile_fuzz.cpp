// The settings-file parser against any bytes a hand edit can leave: reads never crash, a write that keeps
// a value leaves the file byte for byte, and a written value reads back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/profile.h"

namespace {
std::string Slurp(const std::string& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

void Put(const std::string& path, const std::string& text) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

std::string Folder() {
    static std::string dir = [] {
        // A memory file system where there is one: the store syncs every file it writes.
        char shm[] = "/dev/shm/fuzz-profile-XXXXXX";
        char tmp[] = "/tmp/fuzz-profile-XXXXXX";
        const char* made = ::mkdtemp(shm);
        if (!made) made = ::mkdtemp(tmp);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = Folder() + "/t.ini";
    Put(path, text);
    // Names taken from the input itself, so that the reads meet its sections and keys.
    std::string section = "A", key = "k";
    const size_t open = text.find('['), close = text.find(']');
    if (open != std::string::npos && close != std::string::npos && close > open)
        section = text.substr(open + 1, close - open - 1);
    const size_t eq = text.find('=');
    if (eq != std::string::npos) {
        const size_t start = text.rfind('\n', eq);
        key = text.substr(start == std::string::npos ? 0 : start + 1,
                          eq - (start == std::string::npos ? 0 : start + 1));
    }
    char buf[64];
    const DWORD got =
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "d", buf, sizeof buf, path.c_str());
    const std::string value(buf);
    // Only a whole value (not cut to the buffer, no zero byte inside) written back must leave the file alone.
    // A value that itself looks quoted or padded reads differently once written, as on the system we follow.
    const bool plain = value.empty() || (value.front() != ' ' && value.front() != '\t' &&
                                         value.back() != ' ' && value.back() != '\t' &&
                                         !(value.size() >= 2 && value.front() == value.back() &&
                                           (value.front() == '"' || value.front() == '\'')));
    // A line break inside is written as a blank, so such a value is not written back unchanged either.
    const bool oneLine = (value + key + section).find_first_of("\r\n") == std::string::npos;
    if (got < sizeof buf - 1 && value.size() == got && value != "d" && plain && oneLine) {
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str());
        if (Slurp(path) != text) std::abort();
    }
    if (WritePrivateProfileStringA(section.c_str(), "fuzz key", "v 1", path.c_str())) {
        GetPrivateProfileStringA(section.c_str(), "fuzz key", "", buf, sizeof buf, path.c_str());
        if (std::string(buf) != "v 1" && section.find_first_of("\r\n]") == std::string::npos) std::abort();
    }
    ::unlink(path.c_str());
    return 0;
}
