// The settings chain over the whole main window: a first run's save against the golden key list, two runs
// in a row, a session's panel changes surviving the restart, and loaded values showing on the panel.
// RIGDESK_UPDATE_GOLDEN=1 rewrites the golden list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/load_settings.h"
#include "core/main_win.h"
#include "core/main_window_fixture.h"
#include "core/oper_settings.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "shared/radio_state.h"
#include "widgets/widgets.h"

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

class SettingsChain : public MainWindowTest {
  protected:
    // The "writing ..." trace lines from line `from` on, one per line.
    std::string Writes(size_t from) const {
        std::string out;
        const auto t = Trace();
        for (size_t i = from; i < t.size(); ++i)
            if (t[i].rfind("writing ", 0) == 0) out += t[i] + "\n";
        return out;
    }
    size_t Mark() const { return Trace().size(); }
    // Ends this run as the exit step does (save, then the windows go) and starts a new one in the folder.
    void Restart() {
        SaveOper();
        g_mainwin->DestroyPanels();
        g_mainwin->DestroyWindow();
        Open();
    }
};

TEST_F(SettingsChain, FirstRunWithNoFileWritesEveryKeyInTheStagesOrder) {
    Open();
    const size_t from = Mark();
    SaveOper();
    const std::string writes = Writes(from);
    const std::string golden = std::string(RIGDESK_SOURCE_DIR) + "/tests/core/golden/first_run_save.txt";
    if (const char* update = std::getenv("RIGDESK_UPDATE_GOLDEN"); update && *update == '1') {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        std::ofstream(golden) << writes;
    }
    EXPECT_EQ(writes, ReadFile(golden));
}
