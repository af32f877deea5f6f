// Where the project's sources are, for tests that read files kept in the repository (golden files, fuzz
// seeds, the guide's source). A function, not a define in every test program, so that test files compile
// the same in every checkout and a compiler cache can serve them.
#pragma once

#include <string>

namespace testsupport {

std::string SourceDir();

}  // namespace testsupport
