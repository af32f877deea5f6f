// Golden files kept in the repository under tests/: a test compares its text with the file on every run,
// so a change shows as a diff to review; with RIGDESK_UPDATE_GOLDEN=1 the text is written there first.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/source_dir.h"

namespace testsupport {

// The golden file tests/<relative> as it stands ("" when missing), after writing `text` into it when
// RIGDESK_UPDATE_GOLDEN is 1.
inline std::string Golden(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(SourceDir()) / "tests" / relative;
    if (const char* update = std::getenv("RIGDESK_UPDATE_GOLDEN"); update && *update == '1') {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
