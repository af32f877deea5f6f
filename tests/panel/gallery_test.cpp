// The panel gallery: the face of each radio family as a PNG and a table of every control (id, class,
// caption, rectangle, visible, tooltip, right-click commands), written to the test's temporary folder and
// to $RIGDESK_PNG_DIR when set. The tables are kept in tests/panel/golden and compared on every run, so a
// moved control or a changed hide list shows as a diff; RIGDESK_UPDATE_GOLDEN=1 rewrites them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/strprintf.h"
#include "support/golden.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

class PanelGallery : public testsupport::AppTest {};

std::string OneLine(std::string text) {
    for (char& ch : text)
        if (ch == '\r' || ch == '\n' || ch == '\t') ch = ' ';
    return text;
}

// The commands a right click on the button sends, caught by a stand-in owner.
std::string RightClickCommands(CWnd* button) {
    if (!dynamic_cast<CBiStateButton*>(button)) return "";
    MainStandIn catcher;
    catcher.CreateEx(0, nullptr, "catcher", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    CWnd* owner = button->GetOwner();
    button->SetOwner(&catcher);
    button->SendMessage(WM_RBUTTONDOWN, 0, 0);
    button->SendMessage(WM_RBUTTONUP, 0, 0);
    button->SetOwner(owner);
    std::string list;
    for (int id : catcher.commands) list += (list.empty() ? "" : ",") + std::to_string(id);
    return list;
}

std::string ControlTable(CSwlPanel* panel) {
    std::string table = "id\tclass\tcaption\tleft\ttop\tright\tbottom\tvisible\ttooltip\trclick\n";
    for (const auto& c : panel->Controls()) {
        if (!c.wnd->GetSafeHwnd()) continue;
        const CRect r = PanelRect(panel, c.wnd);
        std::string tip;
        panel->m_ToolTip.GetText(tip, c.wnd);
        table += strprintf("%d\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%s\t%s\n", c.id, c.cls.c_str(),
                           OneLine(c.wnd->GetWindowTextString()).c_str(), r.left, r.top, r.right, r.bottom,
                           (c.wnd->GetStyle() & WS_VISIBLE) ? 1 : 0, OneLine(tip).c_str(),
                           RightClickCommands(c.wnd).c_str());
    }
    return table;
}

// The rows of want that differ from got, as a short diff for the failure message.
std::string RowDiff(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb, out;
    int line = 0, shown = 0;
    while (true) {
        const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) break;
        ++line;
        if (ha && hb && la == lb) continue;
        if (++shown > 20) break;
        out += strprintf("line %d\n  - %s\n  + %s\n", line, ha ? la.c_str() : "(none)",
                         hb ? lb.c_str() : "(none)");
    }
    return out;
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
        const std::string golden = std::string("panel/golden/") + family.name + ".txt";
        const std::string want = testsupport::Golden(golden, table);
        EXPECT_TRUE(want == table) << "control table of " << family.name << " differs from " << golden << "\n"
                                   << RowDiff(want, table);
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
