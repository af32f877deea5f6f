// The whole program against a simulated K3 and TS-590: mode, filter, power, volume and split set from the
// panel reach the radio, and the program reads each back from the radio's replies; the S-meter follows
// the radio through the meter polls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/settings_values.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "platform/strprintf.h"
#include "platform/winuser.h"
#include "radio/command/filter_commands.h"
#include "radio/command/power_commands.h"
#include "radio/reply/everyday_sections.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "widgets/slider.h"

namespace {

using EverydayRoad = RadioRoadTest;

TEST_F(EverydayRoad, K3FromThePanelAndBack) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ASSERT_EQ(g_filtercount, 50) << "the K3's filter table";

    // Mode: CW goes out and the radio's mode reports keep it.
    g_swlpanel->m_mode = '3';
    PanelChanged();
    EXPECT_EQ(radio.Mode(), 3);
    Run(3000);
    EXPECT_EQ(g_mode, '3');

    // Filter: 500 Hz goes out in tens of hertz; the width replies that follow agree with it.
    const int f500 = FindFilterByName("500 Hz");
    ASSERT_NE(f500, 0);
    g_swlpanel->m_filter = f500;
    PanelChanged();
    EXPECT_EQ(radio.Width(), "0050");
    Run(3000);
    EXPECT_EQ(g_rxfilter, f500);
    EXPECT_EQ(chcount[3], 0) << "the width replies counted down";
    // A width chosen at the radio reaches the panel.
    radio.SetWidth("0180");
    Run(3000);
    EXPECT_EQ(g_rxfilter, FindFilterByName("1.8 kHz"));
    EXPECT_EQ(g_swlpanel->m_filter, g_rxfilter);

    // Power: the radio's extended power replies make its power known; a step up goes out in watts.
    Run(3000);
    ASSERT_EQ(k3power, 1) << "the power reply in its extended form";
    EXPECT_EQ(g_powertext, "50");
    g_mainwin->SendMessage(WM_COMMAND, 40019, 0);
    Run(100);
    EXPECT_EQ(radio.Power(), "0521");
    Run(3000);
    EXPECT_EQ(g_powertext, "52") << "read back from the radio";

    // Volume.
    g_swlpanel->m_volume = 40;
    PanelChanged();
    EXPECT_EQ(radio.Volume(), "160");

    // Split: the transmit VFO becomes B, and the radio's status word keeps the program in split.
    g_swlpanel->OnSplitButton();
    Run(600);
    EXPECT_EQ(g_split, 1);
    EXPECT_TRUE(Got("FT1;"));
    Run(2000);
    EXPECT_EQ(g_split, 1);

    // The S-meter follows the radio.
    radio.SetSMeter(9);
    Run(1000);
    EXPECT_EQ(g_smeter, 9 * 256);
    radio.SetSMeter(2);
    Run(1000);
    EXPECT_EQ(g_smeter, 2 * 256);
}

// Diversity, the right click of "DUAL": turns dual watch on and VFO B then follows every VFO A move the radio
// reports, on the radio and on the panel's VFO B readout; dual watch off ends it.
TEST_F(EverydayRoad, DiversityFromTheDualButtonMakesVfoBFollowTheRadiosVfoA) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 24);  // TS-990S: two receivers
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);
    CWnd* dual = g_swlpanel->Button(IDC_DUAL);
    ASSERT_NE(dual, nullptr);
    testsupport::RightClickFace(dual);
    Run(3000);
    ASSERT_EQ(g_swlpanel->m_DualButton->GetBiState(), 1) << "diversity turns dual watch on";
    EXPECT_EQ(g_swlpanel->m_DualLabel->GetWindowTextString(), "DIV");
    radio.TurnKnob(3000);
    const long long moved = radio.FrequencyA();
    EXPECT_TRUE(RunUntil([&] { return radio.FrequencyB() == moved; }, 10000))
        << "VFO B on the radio " << radio.FrequencyB() << ", VFO A " << moved << "\n" << radio.RawReceived();
    Run(1000);
    EXPECT_EQ(radio.FrequencyB(), moved);
    EXPECT_EQ(testsupport::ReadoutDigits(true), testsupport::ReadoutDigits());
    EXPECT_EQ(testsupport::ReadoutDigits(true), std::to_string(moved));

    // Dual watch off ends diversity: VFO B stays where it is.
    testsupport::ClickFace(dual);
    Run(3000);
    ASSERT_EQ(g_swlpanel->m_DualButton->GetBiState(), 0);
    radio.TurnKnob(2000);
    Run(3000);
    EXPECT_EQ(radio.FrequencyB(), moved);
    EXPECT_EQ(testsupport::ReadoutDigits(true), std::to_string(moved));
}

// A filter picked on the panel holds the K3's frequency reports off no longer than any other panel change:
// a frequency turned at the radio soon after the pick reaches the program.
TEST_F(EverydayRoad, AFrequencyTurnedAtTheRadioJustAfterAFilterPresetIsTaken) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(3000);
    const std::string width = radio.Width();
    CWnd* preset = g_swlpanel->Control(405);
    ASSERT_NE(preset, nullptr);
    ASSERT_TRUE((preset->GetStyle() & WS_VISIBLE) != 0);
    testsupport::ClickFace(preset);
    Run(400);
    ASSERT_NE(radio.Width(), width) << "the preset's filter went out";
    // The panel change holds the radio's frequency reports off for less than two seconds.
    Run(1600);
    // The operator turns the radio's knob; the radio reports the new frequency.
    const long long hz = Hz(radio_freq) + 1000;
    radio.SetFrequencyA(hz);
    radio.Inject(strprintf("FA%011lld;", hz));
    Run(100);
    EXPECT_EQ(Hz(radio_freq), hz) << "taken once the panel change's own hold is over";
}

TEST_F(EverydayRoad, Ts590FromThePanelAndBack) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ASSERT_EQ(g_filtercount, 16) << "the Kenwood filter table";

    g_swlpanel->m_mode = '3';
    PanelChanged();
    EXPECT_EQ(radio.Mode(), 3);
    Run(3000);
    EXPECT_EQ(g_mode, '3');

    // In CW the width goes out in hertz and the width replies keep it.
    const int f500 = FindFilterByName("500 Hz");
    ASSERT_NE(f500, 0);
    g_swlpanel->m_filter = f500;
    PanelChanged();
    EXPECT_EQ(radio.Width(), "0500");
    Run(3000);
    EXPECT_EQ(g_rxfilter, f500);
    radio.SetWidth("1000");
    Run(3000);
    EXPECT_EQ(g_rxfilter, FindFilterByName("1.0 kHz"));

    // Power: a step up from the power the program holds.
    g_power = 127;
    g_mainwin->SendMessage(WM_COMMAND, 40019, 0);
    Run(100);
    EXPECT_EQ(radio.Power(), "051");
    EXPECT_TRUE(Got("EX06600000;")) << "transmitting stays enabled";

    g_swlpanel->m_volume = 10;
    PanelChanged();
    EXPECT_EQ(radio.Volume(), "040");

    g_swlpanel->OnSplitButton();
    Run(600);
    EXPECT_EQ(g_split, 1);
    EXPECT_TRUE(Got("FT1;"));
    Run(2000);
    EXPECT_EQ(g_split, 1) << "the radio's status word reports the split";

    // The TS-590 reads 0..30: two thirds of it is the S unit.
    radio.SetSMeter(27);
    Run(1000);
    EXPECT_EQ(g_smeter, 18 * 256);
    radio.SetSMeter(6);
    Run(1000);
    EXPECT_EQ(g_smeter, 4 * 256);
}

// Alt+Q toggles the transmitter: the first press keys the TS-590, the second releases it and the third
// keys it again.
TEST_F(EverydayRoad, TheTransmitToggleKeyKeysAndReleasesInTurn) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(1000);
    Forget();
    std::vector<std::string> keying;
    for (int press = 0; press < 3; ++press) {
        platform::SimulateKey(g_mainwin, 'Q', FALT);
        Run(300);
        for (const auto& c : Fresh())
            if (c.rfind("TX", 0) == 0 || c == "RX;") keying.push_back(c);
        Forget();
    }
    EXPECT_EQ(keying, (std::vector<std::string>{"TX0;", "RX;", "TX0;"}));
}

// With "Transmit Follows License Class", transmitting is judged at VFO A plus the offset only while XIT is
// on: RIT, on at the radio 2 kHz up, moves the receiver alone, so 14.349 MHz USB is still inside the class's
// phone range that ends at 14.35 and the radio's transmit inhibit is lifted again.
TEST_F(EverydayRoad, WithOnlyRitOnTheLicenceCheckTakesVfoAWithoutTheOffset) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio.SetRit(2000, true);
    OpenWith(radio, 21, "[PREFERENCE]\nFOLLOW LICENSE=1\nLICENSE CLASS=0\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(3000);
    const auto enter = [&](const std::string& mhz) {
        CNumericEdit& cell = g_swlpanel->m_DigitsA[4];
        for (char c : mhz) platform::SimulateKey(&cell, c == '.' ? UINT(VK_OEM_PERIOD) : UINT(c));
        platform::SimulateKey(&cell, VK_RETURN);
        Run(3000);
    };
    Forget();
    enter("14.36");
    ASSERT_EQ(radio.FrequencyA(), 14360000);
    auto inhibit = Only(Fresh(), "EX066");
    ASSERT_FALSE(inhibit.empty()) << "above the band transmitting is inhibited";
    EXPECT_EQ(inhibit.back(), "EX06600001;");
    enter("14.349");
    ASSERT_EQ(radio.FrequencyA(), 14349000);
    const auto enable = Only(Fresh(), "EX066");
    ASSERT_FALSE(enable.empty()) << "back inside the phone range: transmitting is enabled again";
    EXPECT_EQ(enable.back(), "EX06600000;");
}

// The panel's keyer-speed step counts from the "KEYER CW" base plus 10 words per minute: the top step,
// 15, over a base of 12 is 37 words per minute on the radio.
TEST_F(EverydayRoad, ThePanelsKeyerSpeedStepReachesTheRadioOverItsBase) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9, "KEYER CW=12\nKEYER KS=8\n");
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    CSlider* speed = g_swlpanel->Slider(726);
    ASSERT_NE(speed, nullptr);
    ASSERT_EQ(speed->GetPos(), 8);
    Run(1000);
    Forget();
    // A click in the slider's top end zone: the highest step, 15.
    platform::SimulateMouse(speed, WM_LBUTTONDOWN, CPoint(5, 3));
    platform::SimulateMouse(speed, WM_LBUTTONUP, CPoint(5, 3));
    Run(1000);
    ASSERT_EQ(speed->GetPos(), 15);
    EXPECT_EQ(Only(Fresh(), "KS"), std::vector<std::string>{"KS037;"});
}

// A Yaesu that selects the 60 m channels from its own memories: on the 60 m band the "60" button puts
// it on the next memory channel, and from then on its frequency is asked for each second ("IF;").
TEST_F(EverydayRoad, OnASixtyMetreMemoryChannelTheYaesuIsAskedItsFrequencyEachSecond) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 23);
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    CWnd* sixty = g_swlpanel->Control(40032);
    ASSERT_NE(sixty, nullptr);
    testsupport::ClickFace(sixty);  // the 60 m band
    Run(5000);
    Forget();
    Run(4000);
    const size_t before = Only(Fresh(), "IF;").size();
    testsupport::ClickFace(sixty);  // the next channel
    Run(300);
    const auto sent = Fresh();
    EXPECT_EQ(Only(sent, "MC5").size(), 1u);
    Run(5000);
    Forget();
    Run(4000);
    EXPECT_GE(Only(Fresh(), "IF;").size(), before + 3) << "one more each second on the memory channel";
}

}  // namespace

namespace {

// The TS-990S reports the monitor the operator switched on at the panel: the report agrees with the panel, so
// the next panel change does not send the monitor again.
TEST_F(EverydayRoad, Ts990MonitorReportAgreeingWithThePanelSendsNothingMore) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 24);  // the TS-990S
    Run(600);
    ASSERT_EQ(g_kenwood70, 2);
    CBiStateButton* mon = g_swlpanel->Button(IDC_MON);
    ASSERT_NE(mon, nullptr);
    Forget();
    testsupport::ClickFace(mon);
    Run(400);
    const std::vector<std::string> on = Fresh();
    ASSERT_EQ(std::count(on.begin(), on.end(), std::string("MO01;")), 1) << "the monitor goes on";
    radio.Inject("MO01;");
    Run(300);
    EXPECT_EQ(mon->GetBiState(), 1);
    Forget();
    PanelChanged();
    const std::vector<std::string> after = Fresh();
    EXPECT_EQ(std::count(after.begin(), after.end(), std::string("MO01;")), 0);
}

}  // namespace

namespace {

// A K3 that answers the power query in its short form is switched to its extended replies: exactly the two
// commands reach it, with no stray byte between or after them.
TEST_F(EverydayRoad, K3ShortPowerReplyAsksForTheExtendedFormInCleanCommands) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    const size_t from = radio.RawReceived().size();
    radio.Inject("PC050;");
    Run(300);
    const std::string raw = radio.RawReceived().substr(from);
    EXPECT_NE(raw.find("K22;K31;"), std::string::npos) << raw;
    EXPECT_EQ(raw.find('\0'), std::string::npos) << "a NUL byte reached the radio";
}

// The fine power scale ("POWER FACTOR" 3, the button reads "tx") holds while the radio reports a low
// power; a report above 84 of 255 brings the button back to "TX".
TEST_F(EverydayRoad, APowerReportAboveTheFineScaleBringsTheScaleButtonBackToTx) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio.SetPower("020");
    OpenWith(radio, 21, "POWER FACTOR=3.0\n");
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(3000);
    CWnd* scale = g_swlpanel->Control(1552);
    ASSERT_NE(scale, nullptr);
    const struct {
        const char* percent;
        const char* caption;
    } rows[] = {{"020", "tx"}, {"050", "TX"}};
    for (const auto& r : rows) {
        radio.SetPower(r.percent);
        radio.Inject(std::string("PC") + r.percent + ";");
        Run(1000);
        EXPECT_EQ(scale->GetWindowTextString(), r.caption) << "reported " << r.percent;
    }
}

}  // namespace
