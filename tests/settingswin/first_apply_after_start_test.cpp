// The first apply after start, on the real main window with a simulated radio: once the window shows the
// settings, an apply sends the radio nothing and changes no stored setting. The settings file holds values
// other than the defaults, so a control the window fills from its start position instead of the setting
// shows up as a changed line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_globals.h"
#include "peers/pty_radio.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

using Family = peers::PtyRadio::Family;

struct Station {
    const char* name;
    Family family;
    int model;  // the "KENWOOD" selection
};

// Radios of the ";" command families, by the model list's positions.
const Station kStations[] = {
    {"k3", Family::Elecraft, 9},     {"k4", Family::Elecraft, 35},    {"kx3", Family::Elecraft, 22},
    {"ts850", Family::Kenwood, 1},   {"ts570", Family::Kenwood, 4},   {"ts2000", Family::Kenwood, 21},
    {"ts990s", Family::Kenwood, 24}, {"ts890s", Family::Kenwood, 33}, {"powersdr", Family::PowerSdr, 11},
    {"ft950", Family::Yaesu, 15},    {"ft2000", Family::Yaesu, 16},   {"ftdx9000", Family::Yaesu, 19},
};

// Stored values away from every default and inside every family's slider range; the VOX gain and break-in
// delay on positions an operator's move of the slider would skip.
const char* const kOperatorValues =
    "VOX GAIN=13\nVOX HANG=5\nANTI VOX=7\nCW QSK DELAY=10\nMIC GAIN=9\nTX FILTER=18\n"
    "K2 CW FL1=2400\nK2 SSB FL2=1950\nK2 RTTY FL4=675\n4041 meter line=7.25\n"
    "user 1=CQ\nuser 2=Test 2\ncaption 2=41m\n";

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class FirstApply : public RadioRoadTest, public ::testing::WithParamInterface<Station> {
  protected:
    std::string Saved() {
        SaveOper();
        return dir.read("talvane.ini");
    }
};

TEST_P(FirstApply, SendsNothingAndKeepsEverySetting) {
    const Station& s = GetParam();
    peers::PtyRadio radio(s.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, s.model, kOperatorValues);
    ASSERT_TRUE(g_transops);
    Run(3000);  // the radio's start-up is over
    g_mainwin->InitTxOps();
    Run(300);
    Forget();
    const std::string before = Saved();

    // No time passes: the polls stay quiet, and whatever the apply sends is what reaches the radio.
    g_mainwin->OnTxOpsPanelChanged();
    for (int i = 0; i < 5; ++i) Settle();
    EXPECT_EQ(Fresh(), std::vector<std::string>{}) << s.name;

    const auto a = SplitLines(before), b = SplitLines(Saved());
    std::vector<std::string> changed;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        if (x != y) changed.push_back(x + " -> " + y);
    }
    EXPECT_EQ(changed, std::vector<std::string>{}) << s.name;
    EXPECT_NE(before.find("user 1=CQ"), std::string::npos) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Families, FirstApply, ::testing::ValuesIn(kStations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What the operator changes in the window is saved at exit, read at the next start and shown again.
class ChangesSurviveARestart : public RadioRoadTest {};

TEST_F(ChangesSurviveARestart, TheWindowShowsWhatWasChangedBeforeTheExit) {
    peers::PtyRadio radio(Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    ASSERT_TRUE(g_transops);
    Run(1000);
    g_mainwin->InitTxOps();
    CTransOps& w = *g_transops;
    const char* const swl = "Caption     Lower Limit         Upper Limit";
    auto* filters = w.FieldAs<CComboBox>("SSB Transmit Filter");
    ASSERT_NE(filters, nullptr);
    const int entry = 5;
    const int row = static_cast<int>(filters->GetItemData(entry));

    w.SetPosOf("VOX GAIN", 9, 2379);
    w.SetTextOf("Call Sign", "W1AW");
    w.SetCheckOf("Use Tool Tips", 1 - w.CheckOf("Use Tool Tips"));
    const int tips = w.CheckOf("Use Tool Tips");
    ASSERT_GE(tips, 0);
    filters->SetCurSel(entry);
    w.SetTextOf("user 1", "RTTY");
    w.SetTextOf(swl, "7.200000", 2405, 3 * 2 + 1);
    g_mainwin->OnTxOpsPanelChanged();
    Run(100);
    ASSERT_EQ(g_voxgain, 9);
    ASSERT_EQ(g_callsign, "W1AW");
    ASSERT_EQ(g_tooltips, tips);
    SaveOper();  // the exit save

    // The next start: the variables hold their defaults until the settings are read.
    g_voxgain = 1;
    g_callsign.clear();
    g_tooltips = 1 - tips;
    g_txfilter = 15;
    g_usernames[0] = "User 1";
    g_bandstack[22].low = 7.31;
    g_mainwin->InitTxOps();
    ASSERT_EQ(w.PosOf("VOX GAIN", 2379), 1);
    GetOperAccessories();
    GetOperUserButtons();
    GetOper();
    g_mainwin->InitTxOps();

    EXPECT_EQ(w.PosOf("VOX GAIN", 2379), 9);
    EXPECT_EQ(w.TextOf("Call Sign"), "W1AW");
    EXPECT_EQ(w.CheckOf("Use Tool Tips"), tips);
    EXPECT_EQ(filters->GetCurSel(), entry);
    EXPECT_EQ(g_txfilter, row);
    EXPECT_EQ(w.TextOf("user 1"), "RTTY");
    EXPECT_EQ(w.TextOf(swl, 2405, 3 * 2 + 1), "7.200000");
    EXPECT_DOUBLE_EQ(g_bandstack[22].low, 7.2);
}

}  // namespace
