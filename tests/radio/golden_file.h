// Golden files of tests/radio/golden: a table of forms is compared with its file on every run; with
// RIGDESK_UPDATE_GOLDEN=1 the file is written first.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"

inline void CompareGolden(const std::string& name, const std::string& text) {
    const std::string path = "radio/golden/" + name;
    EXPECT_EQ(text, testsupport::Golden(path, text)) << path << " (RIGDESK_UPDATE_GOLDEN=1 rewrites it)";
}
