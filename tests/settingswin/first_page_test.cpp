// The settings window as the program's start leaves it: before anyone touches it, it shows one page, the
// one its selector names, and no control of another page.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "support/main_window_fixture.h"
#include "support/settings_shown.h"

namespace {

class FirstPage : public MainWindowTest {
  protected:
    static std::set<CWnd*> Shown() { return testsupport::SettingsShown(); }
    static bool Visible(const char* caption) {
        for (CWnd* w : g_transops->Row(caption))
            if (w->IsWindowVisible()) return true;
        return false;
    }
    static std::string Captions(const std::set<CWnd*>& controls) {
        std::string out;
        for (CWnd* w : controls) out += "\"" + w->GetWindowTextString() + "\" ";
        return out;
    }
    static void Choose(int index) {
        g_transops->PageSelector()->SetCurSel(index);
        g_transops->SendMessage(WM_COMMAND, MAKEWPARAM(2370, CBN_SELCHANGE), 0);
    }
};

TEST_F(FirstPage, ShowsOnlyTheSelectedPageFromTheStart) {
    const struct {
        const char* ini;
        const char* entry;  // the selector's entry
        const char* shown;  // a control of that page
        std::vector<const char*> hidden;
    } cases[] = {
        // A first start opens the Interface page.
        {"",
         "Interface",
         "Kenwood/Flex/Elecraft/Yaesu Radio Selection:",
         {"Local/UTC Correction:", "Call Sign", "Fast Tuning Mult", "Scale X"}},
        {"[OPERATING STATUS]\nSELECTION=0\n",
         "Preferences",
         "Local/UTC Correction:",
         {"Kenwood/Flex/Elecraft/Yaesu Radio Selection:", "Call Sign", "Fast Tuning Mult"}},
        {"[OPERATING STATUS]\nSELECTION=6\n",
         "Call Sign, TopTen",
         "Call Sign",
         {"Local/UTC Correction:", "Fast Tuning Mult", "Kenwood/Flex/Elecraft/Yaesu Radio Selection:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        CMainWin* w = Open(c.ini);
        ASSERT_TRUE(g_transops->IsWindowVisible()) << "the settings window shows at start";
        CComboBox* selector = g_transops->PageSelector();
        std::string entry;
        selector->GetLBText(selector->GetCurSel(), entry);
        EXPECT_EQ(entry, c.entry);

        const std::set<CWnd*> first = Shown();
        EXPECT_TRUE(Visible(c.shown));
        for (const char* other : c.hidden) EXPECT_FALSE(Visible(other)) << other;

        // The operator picking another page and coming back sees exactly what the start showed.
        const int index = selector->GetCurSel();
        Choose(index == 0 ? 1 : 0);
        Choose(index);
        const std::set<CWnd*> again = Shown();
        std::set<CWnd*> extra, missing;
        for (CWnd* x : first)
            if (!again.count(x)) extra.insert(x);
        for (CWnd* x : again)
            if (!first.count(x)) missing.insert(x);
        EXPECT_TRUE(extra.empty()) << "shown at start only: " << Captions(extra);
        EXPECT_TRUE(missing.empty()) << "missing at start: " << Captions(missing);

        w->DestroyPanels();
        w->DestroyWindow();
    }
}

// An RX-320 station's list: the first fourteen pages, the pod's three, then "External Ports", "Interface" and
// "Interface2"; the ports entry opens the ports page.
TEST_F(FirstPage, AnRx320StationsListEndsWithItsPortAndInterfacePages) {
    Open("[OPERATING STATUS]\nRX320 ONLY=1\n");
    CComboBox* selector = g_transops->PageSelector();
    ASSERT_EQ(selector->GetCount(), 20);
    const char* const last[] = {"External Ports", "Interface", "Interface2"};
    for (int i = 0; i < 3; ++i) {
        std::string entry;
        selector->GetLBText(17 + i, entry);
        EXPECT_EQ(entry, last[i]);
    }
    g_transops->ShowWindow(SW_SHOW);
    platform::SimulateSelect(selector, 17);
    EXPECT_EQ(g_transops->ShownPage(), 21);
}

}  // namespace
