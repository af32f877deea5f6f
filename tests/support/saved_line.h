// The line of a saved settings file that sets a key, for tests that read what the file holds.
#pragma once

#include <string>

namespace testsupport {

// The whole line "key=value" (empty when no line sets key); a key is matched only at a line's start.
inline std::string SavedLine(const std::string& file, const std::string& key) {
    const std::string want = key + "=";
    size_t at = 0;
    while ((at = file.find(want, at)) != std::string::npos) {
        if (at == 0 || file[at - 1] == '\n') return file.substr(at, file.find('\n', at) - at);
        at += want.size();
    }
    return "";
}

}  // namespace testsupport
