// A PowerSDR console names its own kind in its answer to "ZZFM;": that answer, not only the "POWERSDR"
// setting, decides whether the console's antenna relays are driven. The console is simulated on a
// pseudo-terminal and answers through the program's own serial road; the relay commands are read on its
// wire and the antenna buttons on the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"
#include "support/radio_fixture.h"
#include "widgets/bistate_button.h"

namespace {

struct ModelCase {
    const char* name;
    const char* setting;  // the settings file's "POWERSDR"
    const char* answer;   // the console's answer to "ZZFM;" (nullptr: it does not answer)
    bool shown;           // the panel's antenna buttons once the console's answers are in
    int relays;           // relay commands on the wire: 1 some, 0 none, -1 either (the start-up may send them
                          // from the setting before the console has answered)
};
void PrintTo(const ModelCase& c, std::ostream* o) { *o << c.name; }

class ConsoleModel : public RadioRoadTest, public ::testing::WithParamInterface<ModelCase> {
  protected:
    peers::PtyRadio console{peers::PtyRadio::Family::PowerSdr};
};

TEST_P(ConsoleModel, TheConsolesOwnAnswerDecidesTheAntennaRelays) {
    const ModelCase& c = GetParam();
    ASSERT_TRUE(console.ok());
    console.Unknown("ZZNS");  // a Flex console, not an ANAN (whose relays are its own)
    if (c.answer) console.SetZz("ZZFM", c.answer);
    console.SetZz("ZZNA", "0");
    OpenWith(console, 11, std::string("FLEX START=1\nPOWERSDR=") + c.setting + "\n");
    ASSERT_EQ(g_k2, 75);
    ASSERT_TRUE(RunUntil([] { return g_75init == 1; }, 20000)) << "the console's start-up answers";
    Run(3000);

    const auto got = console.Received();
    const bool sent =
        std::any_of(got.begin(), got.end(), [](const std::string& s) { return s.rfind("ZZOA", 0) == 0; });
    if (c.relays >= 0) {
        EXPECT_EQ(sent, c.relays == 1) << "an antenna relay command on the console's wire";
    }
    CWnd* ant = g_swlpanel->GetDlgItem(IDC_TX_ANT);
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(ant->IsWindowVisible() != 0, c.shown) << "the panel's antenna button";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsoleModel,
    ::testing::Values(
        ModelCase{"SilentWithTheSettingOff", "0", nullptr, false, 0},
        ModelCase{"SilentWithTheSettingOn", "1", nullptr, true, 1},
        ModelCase{"AFlex5000WithTheSettingOff", "0", "1", true, 1},
        ModelCase{"AnSdr1000WithTheSettingOn", "1", "0", false, -1}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });
// clang-format on

// The panel's receive-loop button drives the console's loop relay: each click lights or unlights the button
// and, once the panel's change is passed on, the relay command goes out with the new state.
class ConsoleRxLoop : public RadioRoadTest {
  protected:
    peers::PtyRadio console{peers::PtyRadio::Family::PowerSdr};
};

TEST_F(ConsoleRxLoop, EachClickSendsTheLoopRelayState) {
    ASSERT_TRUE(console.ok());
    console.Unknown("ZZNS");  // a Flex console: an ANAN drives its relays itself
    console.SetZz("ZZFM", "1");
    console.SetZz("ZZNA", "0");
    OpenWith(console, 11, "FLEX START=1\nPOWERSDR=1\n");
    ASSERT_EQ(g_k2, 75);
    ASSERT_TRUE(RunUntil([] { return g_75init == 1; }, 20000)) << "the console's start-up answers";
    Run(3000);
    auto* loop = dynamic_cast<CBiStateButton*>(g_swlpanel->GetDlgItem(5936));
    ASSERT_NE(loop, nullptr);
    ASSERT_EQ(loop->GetBiState(), 0);

    for (const char* expected : {"ZZOE1;", "ZZOE0;"}) {
        Forget();
        paneltest::Click(g_swlpanel, 5936);
        Run(1000);
        // The relay pass after the panel's change sends the antennas again: every copy carries the new state.
        const auto sent = Only(Fresh(), "ZZOE");
        EXPECT_FALSE(sent.empty()) << "the loop relay on the wire";
        EXPECT_EQ(std::count(sent.begin(), sent.end(), expected), static_cast<long>(sent.size())) << expected;
        EXPECT_EQ(loop->GetBiState(), expected[4] == '1' ? 1 : 0) << "the button after the click";
    }
}

}  // namespace
