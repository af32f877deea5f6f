// Stations written to a memory file in the test's folder and opened from the File menu, as the operator
// opens one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "memories/memories.h"
#include "memories/memory_formats.h"
#include "support/app_fixture.h"
#include "support/ui_script.h"

struct StoredStation {
    std::string name;
    double mhz;
    std::string mode;
    std::string notes;
};

inline void OpenStationFile(const testsupport::TempDir& dir, const std::string& file,
                            const std::vector<StoredStation>& stations) {
    StationList list;
    for (const auto& st : stations) {
        auto s = std::make_unique<CStation>();
        s->name = st.name;
        s->frequency = st.mhz;
        s->mode = st.mode;
        s->notes = st.notes;
        list.push_back(std::move(s));
    }
    dir.write(file, WriteStationArchive(list));
    testsupport::FileDialogScript files;
    files.choose(dir.file(file));
    g_mainwin->SendMessage(WM_COMMAND, 500, 0);  // File > Open
}
