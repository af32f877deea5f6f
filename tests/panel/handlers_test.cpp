// Every button, right-click alternate and menu item of every family's face reaches a handler.
#include <set>

#include "core/trace_log.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/strprintf.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

// Passes the command ids of each family's face straight to the panel, then searches the log for
// those that found no handler. The ids come from the button controls and from a fixed list of
// alternates and menu items. One run therefore names all the gaps together.
class Handlers : public testsupport::AppTest {};

TEST_F(Handlers, EveryCommandOfEveryFaceHasAHandler) {
    // Message boxes are answered with Cancel, so a handler that asks a question cannot hold up the
    // loop.
    platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDCANCEL; });
    g_trace_level = 1;
    StartLogs();
    for (const auto& family : Families()) {
        LivePanel live(family.name);
        CSwlPanel* p = live.panel;
        std::set<int> ids;
        for (const auto& c : p->Controls()) {
            if (c.cls != "CBiStateButton" && c.cls != "CFilterButton" && c.cls != "CMenuBtn" &&
                c.cls != "CPHButton")
                continue;
            ids.insert(c.id);
        }
        // The right-click alternates and the menu items.
        for (int id :
             {174,  175,  176,  177,  178,  1416, 1427, 2412, 2413, 2414, 2415,  2416,  2417, 2419, 2491,
              2634, 2635, 5030, 5044, 5117, 5152, 5193, 5226, 6126, 6133, 40052, 40057, 1515, 1517, 2638,
              2709, 6115, 6158, 2619, 2645, 2501, 431,  432,  433,  5123, 5138,  1405,  1406, 236,  237})
            ids.insert(id);
        for (int id : ids) {
            WriteTrace(strprintf("command %d of %s", id, family.name));
            p->OnPanelCommand(id);
        }
    }
    // Closed before reading, so that the file holds all lines written.
    CloseTraceLog();
    const std::string log = dir.read("comms.txt");
    std::string missing;
    size_t at = 0;
    while ((at = log.find("has no handler", at)) != std::string::npos) {
        // For a match on the first line rfind gives npos, and npos + 1 wraps to 0, the start of
        // the log.
        const size_t start = log.rfind('\n', at);
        missing += log.substr(start + 1, at - start - 1) + "\n";
        ++at;
    }
    EXPECT_TRUE(missing.empty()) << missing;
}

}  // namespace
