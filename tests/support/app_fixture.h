// Test support: the toolkit on the offscreen platform, the manual clock and a temporary working folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/wintypes.h"

namespace testsupport {

// A fresh temporary folder that becomes the working directory; removed with everything in it at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

  private:
    std::string m_path;
    std::string m_oldcwd;
};

// Offscreen toolkit + manual clock + temporary working folder.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void advance(DWORD ms);
    TempDir dir;
};

}  // namespace testsupport
