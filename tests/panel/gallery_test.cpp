// The panel gallery: the face of each radio family as a PNG and a table of every control (id, class,
// caption, rectangle, visible), written to the test's temporary folder and to $RIGDESK_PNG_DIR when set.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "panel_fixture.h"
#include "platform/strprintf.h"

namespace {

using namespace paneltest;

class PanelGallery : public testsupport::AppTest {};

std::string ControlTable(CSwlPanel* panel) {
    std::string table = "id\tclass\tcaption\tleft\ttop\tright\tbottom\tvisible\n";
    for (const auto& c : panel->Controls()) {
        if (!c.wnd->GetSafeHwnd()) continue;
        const CRect r = PanelRect(panel, c.wnd);
        std::string caption = c.wnd->GetWindowTextString();
        for (char& ch : caption)
            if (ch == '\r' || ch == '\n' || ch == '\t') ch = ' ';
        table += strprintf("%d\t%s\t%s\t%d\t%d\t%d\t%d\t%d\n", c.id, c.cls.c_str(), caption.c_str(), r.left,
                           r.top, r.right, r.bottom, (c.wnd->GetStyle() & WS_VISIBLE) ? 1 : 0);
    }
    return table;
}

TEST_F(PanelGallery, EveryFamilyRendersItsFace) {
    std::vector<std::string> folders = {dir.path()};
    if (const char* out = std::getenv("RIGDESK_PNG_DIR"); out && *out) {
        std::filesystem::create_directories(out);
        folders.push_back(out);
    }
    for (const auto& family : Families()) {
        SCOPED_TRACE(family.name);
        auto built = BuildPanel(family);
        CSwlPanel* panel = built->panel.get();
        ASSERT_NE(panel->GetSafeHwnd(), nullptr);
        const std::string table = ControlTable(panel);
        for (const auto& folder : folders) {
            const std::string base = folder + "/panel_" + family.name;
            ASSERT_TRUE(platform::RenderWindowToPng(panel, base + ".png"));
            std::ofstream(base + ".txt") << table;
        }
        // The picture is a radio face: the background colour around a black readout frame.
        platform::Image img = platform::GrabClient(panel);
        ASSERT_FALSE(img.empty());
        EXPECT_EQ(img.width, built->width);
        CRect frame;
        panel->ScaleRect(&frame, 48, 5, 552, 77);
        EXPECT_EQ(img.at(frame.left + 40, frame.bottom - 2), RGB(0, 0, 0));
        EXPECT_EQ(img.at(built->width - 3, built->height - 3), g_radiobkgnd);
        // No visible control reaches past the panel's right edge.
        for (const auto& c : panel->Controls()) {
            if (!(c.wnd->GetStyle() & WS_VISIBLE)) continue;
            EXPECT_LE(PanelRect(panel, c.wnd).right, built->width) << c.id;
        }
        g_swlpanel = nullptr;
    }
}

}  // namespace
