// The transmit frequency of a Flex 6000 entering and leaving a transverter band and the 2 m converter's
// range: the transmit antenna, the transverter's transmit output, the HF loop output and the receive antenna
// follow, and back on 10 m the transmit antenna returns to ANT1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "net/flex_window_fixture.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/saved_line.h"
#include "support/settings_shown.h"

namespace {

class FlexTransverter : public FlexWindowTest {
  protected:
    void SetUp() override {
        FlexWindowTest::SetUp();
        Open("[OPERATING STATUS]\nKENWOOD=26\n");
        for (auto& s : slicetbl) s = F6KSlice{}, s.vexaassign = -1;
        Slice(0, 0, 14.2, "USB");
        g_f6kmodel = 6600;  // its transverter port is "XVTA"
        g_rememberband = 1;
        g_f6ktxloop = 1;
        g_txloop = 1;
        g_power = 200;
        platform::ClearMessageBoxLog();
        TransmitOn(14.2);  // the first pass only remembers the frequency
        Fresh();
    }
    void TransmitOn(double mhz) {
        radio_freq = mhz;
        TXFreq();
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

TEST_F(FlexTransverter, TableTransverterSwitchesAntennasAndOutputsBothWays) {
    UserTransverter& tv = g_usertransverters[1];
    tv.enabled = 1;
    tv.lower = 430;
    tv.upper = 440;
    tv.offset = 402;
    tv.power = 50;
    tv.f6000txout = 2;
    tv.f6000rxant = 3;  // the fourth receive antenna, "XVTA"

    TransmitOn(28.4);
    EXPECT_FALSE(Has(Fresh(), "slice set 0 txant=ANT1")) << "10 m before any transverter was used";

    TransmitOn(432.1);
    EXPECT_EQ(Count("switched to tv band"), 1);
    auto sent = Fresh();
    EXPECT_TRUE(Has(sent, "slice set 0 txant=XVTA"));
    EXPECT_TRUE(Has(sent, "interlock tx1_enabled=0")) << "the HF loop output off";
    EXPECT_TRUE(Has(sent, "interlock tx2_enabled=1")) << "the transverter's output on";
    EXPECT_TRUE(Has(sent, "slice set 0 rxant=XVTA"));
    EXPECT_EQ(g_txant, 3);
    EXPECT_EQ(g_rxant, 4);
    EXPECT_EQ(g_power, 50);

    TransmitOn(28.5);
    EXPECT_EQ(Count("left tv band"), 1);
    sent = Fresh();
    EXPECT_TRUE(Has(sent, "interlock tx2_enabled=0")) << "the transverter's output off";
    EXPECT_TRUE(Has(sent, "interlock tx1_enabled=1")) << "the HF loop follows its setting again";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "slice set 0 txant=ANT1"), 2)
        << "once on leaving, once more on 10 m";
    EXPECT_EQ(Count("set 10 meter ants if xvtr was used"), 1);
    EXPECT_EQ(g_txant, 1);
    EXPECT_TRUE(platform::MessageBoxLog().empty()) << "a Flex 6000 shows no transverter warning";

    TransmitOn(28.6);
    EXPECT_EQ(Count("set 10 meter ants if xvtr was used"), 1) << "only after a transverter was used";
}

TEST_F(FlexTransverter, TwoMetreConverterUsesItsOwnOutputAndReceiveAntenna) {
    g_twometerf6000txout = 3;
    g_twometerf6000rxant = 1;  // the second receive antenna, "ANT2"
    g_twometerpower = 13;
    g_vexa = 1;

    TransmitOn(144.2);
    EXPECT_EQ(Count("switched to 2 meters"), 1);
    auto sent = Fresh();
    EXPECT_TRUE(Has(sent, "slice set 0 txant=XVTA"));
    EXPECT_TRUE(Has(sent, "interlock tx1_enabled=0"));
    EXPECT_TRUE(Has(sent, "interlock tx3_enabled=1"));
    EXPECT_TRUE(Has(sent, "slice set 0 rxant=ANT2"));
    EXPECT_EQ(g_rxant, 2);
    EXPECT_EQ(g_power, 13);
    EXPECT_EQ(Count("antenna setting 3"), 1) << "the 2 m band-data code";

    TransmitOn(14.2);
    EXPECT_EQ(Count("left 2 meters"), 1);
    sent = Fresh();
    EXPECT_TRUE(Has(sent, "slice set 0 txant=ANT1"));
    EXPECT_TRUE(Has(sent, "interlock tx3_enabled=0"));
    EXPECT_TRUE(Has(sent, "interlock tx1_enabled=1"));
    EXPECT_TRUE(platform::MessageBoxLog().empty());
}

// The receive antenna picked for a user transverter on the shown settings window is taken by the apply
// step and kept in the file.
TEST_F(FlexWindowTest, TheReceiveAntennaPickedForATransverterIsSaved) {
    Open(
        "[OPERATING STATUS]\nKENWOOD=26\nTV1 LOWER LIMIT=430\nTV1 UPPER LIMIT=440\nTV1 IF=28\n"
        "TV1 F6000 RXANT=2\n");
    ASSERT_TRUE(g_transops);
    g_transops->ShowWindow(SW_SHOW);
    CWnd* list = g_transops->Field("TV1 F6000 RXANT", 2433);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testsupport::PickPageShowing(list));
    ASSERT_EQ(g_transops->SelOf("TV1 F6000 RXANT", 2433), 2);
    platform::SimulateSelect(list, 3);
    for (int ms = 0; ms < 500; ms += 10) advance(10);  // the change notice's timer runs the apply step
    SaveOper();
    EXPECT_EQ(testsupport::SavedLine(dir.read("talvane.ini"), "TV1 F6000 RXANT"), "TV1 F6000 RXANT=3");
}

}  // namespace
