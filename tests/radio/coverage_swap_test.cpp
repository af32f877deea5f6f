// The coverage swap: a K2 with an RX-320 as second receiver hands the main-radio role to the RX-320 while
// VFO A is outside the amateur bands, and takes it back inside them; the second receiver's mute and BFO.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "peers/pty_logger.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "support/radio_fixture.h"

namespace {

class CoverageSwap : public RadioRoadTest {
  protected:
    // The panel's swap choice is applied afterwards: the program starts at 15 MHz, outside the bands.
    void OpenK2WithRx320(int swap = 1) {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(rx320.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nK2=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
             "\nRX320 COMPORT=" + rx320.path() + "\n");
        Run(300);
        Tune(7.1);
        g_rsokapplied = swap;
        rx320.Collect(20);
        rx320.Clear();
    }
    void Tune(double mhz) {
        radio_freq = mhz;
        setradiof();
        Run(50);
    }
    // The records the RX-320 received since the last call, split at their CR.
    std::vector<std::string> Rx320Records() {
        rx320.Collect(20);
        std::vector<std::string> out;
        std::string cur;
        for (char c : rx320.Raw()) {
            cur += c;
            if (c == '\r') {
                out.push_back(cur);
                cur.clear();
            }
        }
        rx320.Clear();
        return out;
    }

    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
    peers::PtyLogger rx320;
};

TEST_F(CoverageSwap, OutsideTheBandsTheRx320TakesOverAndHandsBack) {
    OpenK2WithRx320();
    ASSERT_EQ(g_k2, 1);
    ASSERT_EQ(g_rx2type, 1);
    Tune(9.5);
    EXPECT_EQ(g_radioswapped, 1);
    EXPECT_EQ(g_k2, 0);
    EXPECT_EQ(g_rx320, 1);
    EXPECT_EQ(g_rx2type, 0);
    bool mode = false, filter = false;
    for (const auto& r : Rx320Records()) {
        mode = mode || r[0] == 'M';
        filter = filter || r[0] == 'W';
    }
    EXPECT_TRUE(mode) << "the mode is sent again to the new main radio";
    EXPECT_TRUE(filter) << "and so is the filter";

    Tune(7.1);
    EXPECT_EQ(g_radioswapped, 0);
    EXPECT_EQ(g_k2, 1);
    EXPECT_EQ(g_rx2type, 1);
    EXPECT_EQ(g_rx320, 0);
}

// The settings window, open when the RX-320 takes over, is put away for the swap and comes back with the
// main radio.
TEST_F(CoverageSwap, TheSettingsWindowPutAwayForTheSwapComesBackWithTheMainRadio) {
    OpenK2WithRx320();
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    g_transops->ShowWindow(SW_SHOW);
    Tune(9.5);
    ASSERT_EQ(g_radioswapped, 1);
    EXPECT_FALSE(g_transops->IsWindowVisible());
    Tune(7.1);
    ASSERT_EQ(g_radioswapped, 0);
    EXPECT_TRUE(g_transops->IsWindowVisible());
}

// Handed back, the main radio is taken as answering with its count of unanswered meter polls started afresh:
// polls it missed before the swap do not count against it.
TEST_F(CoverageSwap, HandedBackTheMainRadioStartsItsSilenceCountAfresh) {
    OpenK2WithRx320();
    Tune(9.5);
    ASSERT_EQ(g_radioswapped, 1);
    g_radiosilence = 10;  // the K2 went unanswered for ten meter polls before the swap
    const int before = Count("S meter timeout");
    Tune(7.1);
    ASSERT_EQ(g_radioswapped, 0);
    EXPECT_EQ(g_radioanswered, 1);
    EXPECT_EQ(g_radiosilence, 0);
    Run(g_metercycle * 3);
    EXPECT_EQ(Count("S meter timeout"), before) << "the next meter polls do not declare the radio lost";
    EXPECT_EQ(g_radioanswered, 1);
}

// An exit while the RX-320 holds the main-radio role hands it back in the file: the main radio's code,
// 14.1 MHz CW, 5 kHz steps.
TEST_F(CoverageSwap, AnExitWhileTheRx320IsTheMainRadioSavesTheMainRadio) {
    OpenK2WithRx320();
    Tune(9.5);
    ASSERT_EQ(g_radioswapped, 1);
    SaveOper();
    const std::string ini = dir.read("talvane.ini");
    for (const char* text :
         {"K2 SETTING=1\n", "VFO-A FREQUENCY=14.100000\n", "VFO-A MODE=CW\n", "\nSTEP=005000\n"})
        EXPECT_NE(ini.find(text), std::string::npos) << text << ini;
}

TEST_F(CoverageSwap, NoSwapWithoutTheOptionInDualOrDuringASweep) {
    OpenK2WithRx320(0);
    Tune(9.5);
    EXPECT_EQ(g_radioswapped, 0);
    EXPECT_EQ(g_k2, 1);

    g_rsokapplied = 1;
    g_dual = 1;
    if (g_swlpanel) g_swlpanel->m_dual = 1;
    Tune(9.6);
    EXPECT_EQ(g_radioswapped, 0) << "no swap in dual receive";
}

TEST_F(CoverageSwap, TurningTheOptionOffHandsBackEvenOutsideTheBands) {
    OpenK2WithRx320();
    Tune(9.5);
    ASSERT_EQ(g_radioswapped, 1);
    g_rsokapplied = 0;
    Tune(9.6);
    EXPECT_EQ(g_radioswapped, 0);
    EXPECT_EQ(g_k2, 1);
}

TEST_F(CoverageSwap, BfoRecordWithinItsEightBytes) {
    OpenK2WithRx320();
    struct Case {
        int bfo;
        const char* record;
    } cases[] = {{-1500, "B-1.500\r"}, {700, "B+0.700\r"},   {0, "B+0.000\r"},
                 {9999, "B+9.999\r"},  {12000, "B+9.999\r"}, {-25000, "B-9.999\r"}};
    for (const Case& c : cases) {
        g_swlpanel->m_bfo = c.bfo;
        SetSecondRxBfo();
        advance(static_cast<DWORD>(g_rx320delay));  // the receiver's pause after each command
        const auto recs = Rx320Records();
        ASSERT_EQ(recs.size(), 1u) << c.bfo;
        EXPECT_EQ(recs[0], c.record) << c.bfo;
        EXPECT_EQ(recs[0].size(), 8u);
    }
    EXPECT_EQ(g_bfo, -9999) << "the BFO kept is the one sent";
}

TEST_F(CoverageSwap, MuteTogglesTheSecondReceiverVolumes) {
    OpenK2WithRx320();
    g_secondrxmuted = 0;
    g_volumeb = 40;
    ToggleSecondRxMute();
    EXPECT_EQ(g_secondrxmuted, 1);
    auto recs = Rx320Records();
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(recs.back(), std::string("V\x00\x3f\r", 4))
        << "the VFO B volume at zero (63 - 0 on the RX-320)";
    ToggleSecondRxMute();
    EXPECT_EQ(g_secondrxmuted, 0);
}

// Acting as the main radio, the RX-320 is polled with its own signal-strength query alone: no Jupiter
// status query reaches it.
TEST_F(CoverageSwap, TheRx320AsTheMainRadioIsPolledWithItsOwnQuery) {
    OpenK2WithRx320();
    Tune(9.5);
    ASSERT_EQ(g_radioswapped, 1);
    Rx320Records();
    Run(3000);
    const auto polls = Rx320Records();
    EXPECT_GE(std::count(polls.begin(), polls.end(), "X\r"), 2) << testing::PrintToString(polls);
    EXPECT_EQ(std::count(polls.begin(), polls.end(), "?S\r"), 0) << testing::PrintToString(polls);
    EXPECT_EQ(radio.RawReceived().find("?S\r"), std::string::npos);
}

}  // namespace

namespace {

// With the PC's CW option the second receiver is given the stored BFO at start, and the panel's BFO slider
// and value show it (slider at BFO / 10 + 200).
TEST_F(CoverageSwap, TheBfoGivenAtStartIsShownOnTheSliderAndItsValue) {
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(rx320.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nK2=1\nPCCW=1\nBFO=1100\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nRX320 COMPORT=" + rx320.path() + "\n");
    Run(300);
    const auto recs = Rx320Records();
    EXPECT_NE(std::find(recs.begin(), recs.end(), "B+1.100\r"), recs.end());
    ASSERT_NE(g_swlpanel->Slider(2639), nullptr);
    EXPECT_EQ(g_swlpanel->Slider(2639)->GetPos(), 310);
    ASSERT_NE(g_swlpanel->m_BfoValueLabel, nullptr);
    EXPECT_EQ(g_swlpanel->m_BfoValueLabel->GetWindowTextString(), " 1100");
}

}  // namespace
