// The settings window's colour, transverter and band-assignment pages are made when the operator first
// turns to them. On the real main window with a simulated radio: the start makes none of their controls;
// the page picked later shows the stored values and the rows the radio family gives it; a value of a page
// never shown survives applies and the exit save; and the first apply after a page is first shown sends the
// radio nothing and changes no stored setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/settings_values.h"
#include "peers/pty_radio.h"
#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "support/radio_fixture.h"
#include "support/saved_line.h"

namespace {

using Family = peers::PtyRadio::Family;

using testsupport::SavedLine;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A control with the caption exists in the window (looked for without asking the window by name).
bool Made(const std::string& caption) {
    for (const auto& c : g_transops->Controls())
        if (c->GetSafeHwnd() && c->GetWindowTextString() == caption) return true;
    return false;
}

// The label with the caption is on the screen.
bool Shown(const std::string& caption) {
    for (const auto& c : g_transops->Controls())
        if (c->GetSafeHwnd() && c->GetWindowTextString() == caption && c->IsWindowVisible()) return true;
    return false;
}

// Stored values inside every range, away from the defaults.
const char* const kStored =
    "TV1 LOWER LIMIT=144\nTV1 UPPER LIMIT=148\nTV1 IF=28\nTV1 POWER=20\nTV1 BUTTON=2M\n"
    "SIX METER POWER=40\ncaption 2=41m\n";

class LatePages : public RadioRoadTest {
  protected:
    void Start(peers::PtyRadio& radio, int model, const std::string& extra = kStored,
               const std::string& colours = "CW BACKGROUND COLOR=BLUE\nSmall Font=18\n") {
        ASSERT_TRUE(radio.ok());
        Open("[OPERATING STATUS]\nKENWOOD=" + std::to_string(model) + "\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\n[RADIO WINDOW]\n" + colours);
        radio_ = &radio;
        ASSERT_TRUE(g_transops);
        Run(3000);  // the radio's start-up is over
        g_transops->ShowWindow(SW_SHOW);
    }
    // Picks the page in the selector, as the operator does.
    void Pick(const char* page) {
        CComboBox* pages = g_transops->PageSelector();
        ASSERT_NE(pages, nullptr);
        const int i = pages->FindStringExact(-1, page);
        ASSERT_GE(i, 0) << page;
        platform::SimulateSelect(pages, i);
    }
    std::string Saved() {
        SaveOper();
        return dir.read("talvane.ini");
    }
};

struct LatePage {
    const char* page;     // the selector's entry
    const char* caption;  // a label of the page
};

const LatePage kLatePages[] = {
    {"Colors", "CW Bkgnd"},
    {"6 & 2 TransV", "6m Drive Power Max (0-255)"},
    {"User 1 & 2 TransV", "User 1 Lower Limit"},
    {"SWL Band Assign", "Column Name"},
};

TEST_F(LatePages, TheStartMakesNoneOfTheirControlsAndTheOperatorsFirstVisitShowsThem) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 1);  // TS-850
    if (HasFatalFailure()) return;
    for (const auto& p : kLatePages) EXPECT_FALSE(Made(p.caption)) << p.page;
    const size_t atStart = g_transops->Controls().size();

    for (const auto& p : kLatePages) {
        Pick(p.page);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Shown(p.caption)) << p.page;
    }
    EXPECT_GT(g_transops->Controls().size(), atStart);

    // What the pages show is what the file holds.
    EXPECT_EQ(g_transops->TextOf("User 1 Lower Limit"), "144.000000");
    EXPECT_EQ(g_transops->TextOf("User 1 Drive Pwr Max (0-255)"), "20");
    EXPECT_EQ(g_transops->TextOf("User 1 Button Text"), "2M");
    EXPECT_EQ(g_transops->TextOf("6m Drive Power Max (0-255)"), "40");
    EXPECT_EQ(g_transops->TextOf("Radio Small Font"), "18");
    EXPECT_EQ(g_transops->TextOf("Caption     Lower Limit         Upper Limit", 2405, 3 * 2), "41m");
    auto* cw = g_transops->FieldAs<CComboBox>("CW Bkgnd", 2433);
    ASSERT_NE(cw, nullptr);
    std::string colour;
    ASSERT_GE(cw->GetCurSel(), 0);
    cw->GetLBText(cw->GetCurSel(), colour);
    EXPECT_EQ(colour, "BLUE");
}

// A value the window cannot hold (a drive beyond 255) on a page the operator never opened: the apply a change
// notice starts and the exit save leave the file as it was, byte for byte.
TEST_F(LatePages, AValueOfAPageNeverShownSurvivesTheApplyAndTheExitSave) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 1, "TV1 LOWER LIMIT=144\nTV1 UPPER LIMIT=148\nTV1 POWER=300\nSIX METER POWER=300\n");
    if (HasFatalFailure()) return;
    const std::string before = Saved();
    ASSERT_EQ(SavedLine(before, "TV1 POWER"), "TV1 POWER=300");
    ASSERT_EQ(SavedLine(before, "SIX METER POWER"), "SIX METER POWER=300");

    g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);  // a control's change notice
    Run(1000);
    EXPECT_EQ(Saved(), before);
}

class FirstApplyAfterFirstShow : public LatePages, public ::testing::WithParamInterface<LatePage> {};

// Making a page on its first show sends no change notice; the apply after it sends the radio nothing and
// changes no stored setting.
TEST_P(FirstApplyAfterFirstShow, SendsNothingAndKeepsEverySetting) {
    const LatePage& p = GetParam();
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 1);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(Made(p.caption));
    const std::string before = Saved();
    Forget();
    g_txops_holdoff = 0;

    // No time passes: the polls stay quiet, and whatever the apply sends is what reaches the radio.
    Pick(p.page);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Shown(p.caption));
    EXPECT_EQ(g_txops_holdoff, 0) << "no change notice";
    g_mainwin->OnTxOpsPanelChanged();
    for (int i = 0; i < 5; ++i) Settle();
    EXPECT_EQ(Fresh(), std::vector<std::string>{});
    // Only the page the window shows is stored anew.
    const auto a = SplitLines(before), b = SplitLines(Saved());
    std::vector<std::string> changed;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        if (x != y && x.rfind("SELECTION=", 0) != 0) changed.push_back(x + " -> " + y);
    }
    EXPECT_EQ(changed, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Pages, FirstApplyAfterFirstShow, ::testing::ValuesIn(kLatePages),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.page; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// The rows a page made late shows follow the radio family's rules, as when it was made at start.
struct FamilyRow {
    int model;  // the "KENWOOD" selection
    const char* page;
    const char* caption;
    bool shown;
};

const FamilyRow kFamilyRows[] = {
    {1, "Colors", "VR Bkgnd", false},               // TS-850 (20): below 40
    {8, "Colors", "VR Bkgnd", true},                // TS-2000 (90)
    {1, "6 & 2 TransV", "6m IF", true},             // below 60
    {8, "6 & 2 TransV", "6m IF", false},            // not below 60
    {1, "6 & 2 TransV", "2m IF", true},             // not 90
    {8, "6 & 2 TransV", "2m IF", false},            // 90 without SDR console
    {1, "User 1 & 2 TransV", "User 2 IF", true},    // page 8: transverters 1 and 2
    {1, "User 1 & 2 TransV", "User 3 IF", false},   // of page 9
    {1, "User 3 & 4 TransV", "User 3 IF", true},    // page 9: transverters 3 and 4
    {1, "Usr5 TrnsV,Steppir", "User 5 IF", true},   // page 10: transverter 5
    {1, "Usr5 TrnsV,Steppir", "User 4 IF", false},  // of page 9
    {1, "User 1 & 2 TransV", "TxOut", false},       // no network-API Flex
};

class LateFamilyRows : public LatePages, public ::testing::WithParamInterface<FamilyRow> {};

TEST_P(LateFamilyRows, FollowTheFamilyRules) {
    const FamilyRow& r = GetParam();
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, r.model);
    if (HasFatalFailure()) return;
    Pick("Interface");  // another page first
    if (HasFatalFailure()) return;
    Pick(r.page);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Shown(r.caption), r.shown) << r.page << " " << r.caption;
}

INSTANTIATE_TEST_SUITE_P(Rows, LateFamilyRows, ::testing::ValuesIn(kFamilyRows));

}  // namespace
