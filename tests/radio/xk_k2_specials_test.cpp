// XK2000 power and S-meter reports, and the K2 switch sequence against a simulated K2.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "panel/swl_panel.h"
#include "radio/reply/everyday_sections.h"
#include "support/radio_fixture.h"

namespace {

class XkReports : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        advance(100);
        g_ldgswr = 0;
    }
};

// Each of the sixteen power indexes the radio reports (the meter shows them on its own coarser scale).
TEST_F(XkReports, EveryPowerIndexHasItsWatts) {
    const int watts[16] = {3, 14, 36, 70, 109, 165, 238, 317, 410, 490, 575, 685, 800, 920, 1035, 1200};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(XkPowerWatts(i), watts[i]) << "index " << i;
}

TEST_F(XkReports, PowerReportTable) {
    const struct {
        std::string report;
        int watts;  // -1: the meter keeps what it had
        int swr;    // -1: unchanged
    } cases[] = {
        {"0PV12", 800, -1},                            // no ',': no SWR flag
        {"0PV0,0", 3, 100},                            // flag at the 6th character
        {"0PV15,1", 1200, 300}, {"0PV12,0", 800, -1},  // ',' at the 6th: the flag is the 7th
        {"0PV12,1", 800, -1},   {"0PV99,1", -1, 300},  // no table value: nothing shown for the power
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        g_swr = 0;
        g_swlpanel->m_Meter.SetValue(7, 1, 0);
        ShowPowerReport(c.report.c_str());
        const CMeter& m = g_swlpanel->m_Meter;
        EXPECT_EQ(m.GetPower() * m.GetPowerMultiplier(), c.watts < 0 ? 7 : c.watts);
        if (c.swr >= 0) {
            EXPECT_EQ(g_swr, c.swr);
        }
    }
    EXPECT_EQ(XkPowerWatts(12), 800);
    EXPECT_EQ(XkPowerWatts(16), -1);
    EXPECT_EQ(XkPowerWatts(-1), -1);
}

TEST_F(XkReports, SwrFlagPositions) {
    g_swr = 0;
    ShowPowerReport("0PV12,0");  // 5th is '2', 6th ','
    EXPECT_EQ(g_swr, 100);
    ShowPowerReport("0PV1,1");
    EXPECT_EQ(g_swr, 300);
    g_swr = 55;
    ShowPowerReport("0PV12");
    EXPECT_EQ(g_swr, 55) << "a report without ',' leaves the SWR";
}

// The SWR the radio reports is written on the panel's status label, unless the LDG tuner's SWR is the one
// shown there.
TEST_F(XkReports, TheReportedSwrIsShownUnlessTheLdgSwrIsInUse) {
    CStatic* label = g_swlpanel->m_StatusLabel;
    ASSERT_NE(label, nullptr);
    label->SetWindowText("x");
    ShowPowerReport("0PV1,1");
    EXPECT_EQ(label->GetWindowTextString(), "3.00");
    g_ldgswr = 1;
    label->SetWindowText("1.20");
    ShowPowerReport("0PV1,0");
    EXPECT_EQ(label->GetWindowTextString(), "1.20");
}

// A report longer than its form is read by its first fields only; what follows them changes nothing.
TEST_F(XkReports, AnOverlongPowerReportIsCutNotCopied) {
    const struct {
        std::string report;
        int watts;  // -1: the meter keeps what it had
        int swr;
    } cases[] = {
        {"0PV" + std::string(5000, '9') + ",1", -1, 55},  // index 999: outside the table, no flag
        {"0PV15,1" + std::string(5000, '7'), 1200, 300},  // the form's fields, then bytes beyond it
        {"0PV0,0" + std::string(5000, ','), 3, 100},     {"0P", -1, 55}, {"", -1, 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report.substr(0, 12));
        g_swr = 55;
        g_swlpanel->m_Meter.SetValue(7, 1, 0);
        ShowPowerReport(c.report.c_str());
        const CMeter& m = g_swlpanel->m_Meter;
        EXPECT_EQ(m.GetPower() * m.GetPowerMultiplier(), c.watts < 0 ? 7 : c.watts);
        EXPECT_EQ(g_swr, c.swr);
    }
    EXPECT_EQ(Count("power report index 999 outside the table"), 1);
}

TEST_F(XkReports, SMeterZeroReadsAsOneSUnit) {
    g_smetercomp = 0;
    ProcessXkSMeter("0L0");
    EXPECT_EQ(g_smeter, 256);
    EXPECT_EQ(Count("xk sunit 1"), 1);
    ProcessXkSMeter("0L12");
    EXPECT_EQ(g_smeter, 12 * 256 / 6);
    EXPECT_EQ(g_smeterpeak, 512);
    EXPECT_EQ(g_swlpanel->m_Meter.GetSReading(), 512);
    g_smetercomp = 12;
    ProcessXkSMeter("0L6");
    EXPECT_EQ(g_smeter, 256 + 2 * 256) << "S-meter compensation of 12 adds 2 S units";
}

// The reading shows as the panel's S-meter text, unless the screen is kept quiet.
TEST_F(XkReports, SMeterTextOnThePanel) {
    constexpr int kSmeterText = 320;
    auto text = [] {
        CWnd* w = g_swlpanel->GetDlgItem(kSmeterText);
        return w ? w->GetWindowTextString() : std::string("<none>");
    };
    g_smetercomp = 0;
    g_quietscreen = 0;
    g_smeterpeak = 1;
    ProcessXkSMeter("0L0");
    EXPECT_EQ(text(), "Sm 1");
    ProcessXkSMeter("0L18");
    EXPECT_EQ(text(), "Sm 3");
    g_quietscreen = 1;
    ProcessXkSMeter("0L30");
    EXPECT_EQ(text(), "Sm 3") << "a quiet screen keeps the text";
    g_quietscreen = 0;
}

// With "PEAK COUNT" at its default of 20, a peak stays through 19 lower readings and the 20th lets it fall
// to four fifths of itself, on the meter and in the panel's text.
TEST_F(XkReports, ThePeakHoldsForPeakCountReadingsThenFallsToFourFifths) {
    auto text = [] {
        CWnd* w = g_swlpanel->GetDlgItem(320);
        return w ? w->GetWindowTextString() : std::string("<none>");
    };
    ProcessXkSMeter("0L60");  // 60 x 256 / 6 = 2560
    ASSERT_EQ(g_swlpanel->m_Meter.GetSPeak(), 2560);
    EXPECT_EQ(text(), "Sm 10");
    for (int n = 1; n < 20; ++n) {
        ProcessXkSMeter("0L6");
        ASSERT_EQ(g_swlpanel->m_Meter.GetSPeak(), 2560) << "lower reading " << n;
    }
    ProcessXkSMeter("0L6");
    EXPECT_EQ(g_swlpanel->m_Meter.GetSPeak(), 2048);
    EXPECT_EQ(text(), "Sm 8");
}

class K2Switch : public RadioRoadTest {};

TEST_F(K2Switch, AllValuesEqualEndWithTheMenuExit) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 13, "K2=1\nK2 DSP=1\n");
    Run(1500);
    ASSERT_EQ(g_k2, 1);
    K2DspState& k = g_k2dspstate;
    // the panel wants what the radio shows
    k.r4 = g_swlpanel->m_dspfilter = 2;
    k.r5 = g_swlpanel->m_dspon = 1;
    k.r7 = g_swlpanel->m_dspanotch = 0;
    k.r9 = g_swlpanel->m_dspnr = 0;
    k.r11 = g_swlpanel->m_dspnrlevel = 1;
    Forget();
    g_mainwin->SendMessage(WM_COMMAND, 6116, 0);  // opens the menu
    radio.Pump(50);
    EXPECT_EQ(Fresh(), std::vector<std::string>({"SW02;"}));
    EXPECT_EQ(g_k2switchpending, 2);
    k.menuactive = 1;  // the display shows the menu
    SendK2SwitchStep();
    radio.Pump(50);
    EXPECT_EQ(Fresh(), std::vector<std::string>({"SW37;"}));
    EXPECT_EQ(g_k2switchpending, 0) << "the sequence has ended";
    EXPECT_EQ(k.state, 0);
}

TEST_F(K2Switch, AFilterDifferenceTapsTheFilterSwitch) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 13, "K2=1\nK2 DSP=1\n");
    Run(1500);
    K2DspState& k = g_k2dspstate;
    k.r4 = 1;
    g_swlpanel->m_dspfilter = 3;
    k.r5 = g_swlpanel->m_dspon = 1;
    k.r7 = g_swlpanel->m_dspanotch;
    k.r9 = g_swlpanel->m_dspnr;
    k.r11 = g_swlpanel->m_dspnrlevel;
    SendK2SwitchStep();
    k.menuactive = 1;
    radio.Pump(50);
    Forget();
    SendK2SwitchStep();
    radio.Pump(50);
    EXPECT_EQ(Fresh(), std::vector<std::string>({"SW29;"}));
}

}  // namespace
