// A user program named without a folder: the operator's button starts it from its own folder when that
// folder holds it, else from the first folder of the PATH that does, always working in its own folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"

namespace {

namespace fs = std::filesystem;

// A small shell program that leaves a file named for where it was found, in the folder it works in.
void WriteProgram(const std::string& folder, const std::string& name, const std::string& mark) {
    fs::create_directories(folder);
    const std::string path = folder + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n: > \"ran-" << mark << "\"\n";
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
}

// Generous: the file comes from another process, which a loaded machine starts late.
bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 3000; ++i) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// What the program's own folder holds under the program's name.
enum class Own { Nothing, Program, Folder, NotRunnable };

struct Case {
    const char* name;
    Own inFolder;
    std::vector<std::string> pathFolders;  // the folders of the PATH that hold the program
    const char* ran;                       // where the program that ran was found
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class UserProgramPath : public MainWindowTest, public testing::WithParamInterface<Case> {};

TEST_P(UserProgramPath, TheButtonStartsTheProgramFoundFirst) {
    const Case& c = GetParam();
    const std::string first = dir.file("first"), second = dir.file("second"), empty = dir.file("empty");
    const std::string work = dir.file("work");
    for (const std::string& f : {first, second, empty, work}) fs::create_directories(f);
    if (c.inFolder == Own::Program || c.inFolder == Own::NotRunnable) WriteProgram(work, c.name, "folder");
    if (c.inFolder == Own::NotRunnable)
        fs::permissions(work + "/" + c.name, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
    if (c.inFolder == Own::Folder) fs::create_directories(work + "/" + c.name);
    for (const auto& p : c.pathFolders) WriteProgram(dir.file(p), c.name, p);
    // An empty entry and a folder without the program come first; the system's own folders stay behind.
    const char* old = std::getenv("PATH");
    const std::string path = empty + "::" + first + ":" + second + ":" + (old ? old : "/usr/bin:/bin");
    ASSERT_EQ(setenv("PATH", path.c_str(), 1), 0);
    Open(std::string("[OPERATING STATUS]\nMEMTUNE ONLY=1\nUser 1 MT Only=Run\nUser 1 MT Exec=") + c.name +
         "\nUser 1 MT Dir=" + work + "\n");
    CWnd* button = g_swlpanel->GetDlgItem(6150);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsWindowVisible());
    testsupport::ClickFace(button);
    ASSERT_TRUE(WaitForFile(work + "/ran-" + c.ran)) << "it works in its own folder";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const char* other : {"folder", "first", "second"}) {
        if (std::string(other) != c.ran) {
            EXPECT_FALSE(fs::exists(work + "/ran-" + other)) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, UserProgramPath,
                         testing::Values(Case{"only-on-path", Own::Nothing, {"second"}, "second"},
                                         Case{"first-on-path", Own::Nothing, {"first", "second"}, "first"},
                                         Case{"own-folder-first", Own::Program, {"first", "second"}, "folder"},
                                         Case{"own-folder-only", Own::Program, {}, "folder"},
                                         // Only a file that may run counts in its own folder.
                                         Case{"own-folder-holds-a-folder", Own::Folder, {"second"}, "second"},
                                         Case{"own-copy-not-runnable", Own::NotRunnable, {"second"}, "second"}),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (*p != '-') n += *p;
                             return n;
                         });

}  // namespace
