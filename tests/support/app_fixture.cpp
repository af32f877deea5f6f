/*
 * Gives a test its own working folder and a clock that is moved by hand. The folder is entered on
 * construction, so files named without a path land in it, and it is left and deleted on
 * destruction.
 */
#include "support/app_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app.h"
#include "platform/dispatch.h"
#include "platform/file_io.h"

namespace testsupport {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rigdesk-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX within the buffer it is given, so the template must be writable.
    char* made = ::mkdtemp(tmpl.data());
    m_path = made ? made : tmpl;
    m_oldcwd = std::filesystem::current_path().string();
    std::filesystem::current_path(m_path);
}

TempDir::~TempDir() {
    // A state file still being written goes into this folder, and a failure of it stays with this test.
    platform::FlushStateFiles();
    platform::TakeStateFileFailures();
    std::error_code ec;
    // The old folder is restored before the removal; the error_code forms report failures without
    // throwing from the destructor.
    std::filesystem::current_path(m_oldcwd, ec);
    std::filesystem::remove_all(m_path, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream f(file(name), std::ios::binary);
    f << content;
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::read(const std::string& name) const {
    std::ifstream f(file(name), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

void AppTest::SetUp() {
    platform::EnsureToolkit();
    platform::UseManualClock();
}

void AppTest::advance(DWORD ms) { platform::AdvanceClock(ms); }

}  // namespace testsupport
