// Golden files of tests/radio/golden: a table of forms is compared with its file on every run; with
// RIGDESK_UPDATE_GOLDEN set the file is written instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Compares text with the golden file; false when the file was written instead (the test then skips).
inline bool CompareGolden(const std::string& name, const std::string& text) {
    const std::string path = std::string(RIGDESK_SOURCE_DIR) + "/tests/radio/golden/" + name;
    if (std::getenv("RIGDESK_UPDATE_GOLDEN")) {
        std::ofstream(path) << text;
        return false;
    }
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(text, want.str());
    return true;
}
