// The band sweep: spacing tables, the range a start covers, storing and accumulating readings, settling,
// the threshold stop, the graph's geometry and drawing, and a whole sweep against a simulated K3 whose
// S-meter shows a signal, drawn and then tuned by a click.
#include "memories/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "peers/tentec_radio.h"
#include "peers/udp_peer.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"

namespace {

TEST(SweepSpacing, RangeTablesWithAndWithoutHighResolution) {
    const struct {
        int range, hires, wide, pulse;
        double spacing;
        int substeps;
    } cases[] = {
        {0, 1, 0, 0, 5000, 1},  {0, 1, 1, 0, 2500, 1}, {2, 1, 0, 0, 1000, 1}, {8, 1, 1, 0, 5, 1},
        {0, 0, 0, 0, 10000, 2}, {0, 0, 1, 0, 5000, 2}, {2, 0, 0, 0, 5000, 5}, {4, 0, 0, 0, 1000, 4},
        {8, 0, 0, 0, 100, 10},  {8, 0, 1, 0, 50, 10},  {2, 0, 0, 4, 4000, 4}, {0, 0, 0, 6, 30000, 6},
    };
    for (const auto& c : cases) {
        const SweepSpacing s = SweepSpacingFor(c.range, c.hires, c.wide, c.pulse);
        EXPECT_DOUBLE_EQ(s.spacing, c.spacing) << c.range << c.hires << c.wide << c.pulse;
        EXPECT_EQ(s.substeps, c.substeps) << c.range << c.hires << c.wide << c.pulse;
    }
}

class SweepEngine : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_k2 = 100;
        radio_freq = 14.2;
        g_sweepcenter = 0;  // track the receiver
        g_sweepdelay = 10;
    }
    // A start as the panel's button makes it, without a window.
    void Start() {
        g_sweeppanel.OnCenterMode();
        g_sweeppanel.OnSweep();
        SpectrumSweep();
    }
};

// Every row of the range list in all four forms, as a started sweep takes them: the spacing between two
// tunings, the points one reading fills, and the end of a pass 300 (Wide: 600) points on.
TEST_F(SweepEngine, EachRangeInEachResolutionAndWidth) {
    const struct {
        int range;
        int hires, hiresWide;                     // spacing, one point per reading
        int lores, loresSub, loresWide, wideSub;  // spacing / sub-steps
    } rows[] = {
        {0, 5000, 2500, 10000, 2, 5000, 2}, {1, 2500, 1200, 5000, 2, 2500, 2},
        {2, 1000, 500, 5000, 5, 2500, 5},   {3, 500, 250, 2500, 5, 1200, 5},
        {4, 250, 120, 1000, 4, 500, 4},     {5, 100, 50, 500, 5, 250, 5},
        {6, 40, 20, 200, 5, 100, 5},        {7, 20, 10, 100, 5, 50, 5},
        {8, 10, 5, 100, 10, 50, 10},
    };
    for (const auto& r : rows) {
        for (int hires : {1, 0}) {
            for (int wide : {0, 1}) {
                g_sweeprange = r.range;
                g_hires = hires;
                g_bigsweep = wide;
                g_sweeppulse = 0;
                radio_freq = 14.2;
                Start();
                const int spacing = hires ? (wide ? r.hiresWide : r.hires) : (wide ? r.loresWide : r.lores);
                const int sub = hires ? 1 : (wide ? r.wideSub : r.loresSub);
                const int points = wide ? 600 : 300;
                const std::string row = "range " + std::to_string(r.range) + (hires ? " hires" : " lores") +
                                        (wide ? " wide" : " normal");
                EXPECT_DOUBLE_EQ(g_sweep_spacing, spacing) << row;
                EXPECT_EQ(g_sweep_substeps, sub) << row;
                EXPECT_NEAR(g_sweep_start, 14.2 - spacing / (sub * 1e6) * (points / 2), 1e-9) << row;
                EXPECT_NEAR(g_sweep_end - g_sweep_start, (points / sub) * spacing / 1e6, 1e-9) << row;
                EXPECT_NEAR(radio_freq, g_sweep_start, 1e-9)
                    << row << ": the receiver starts at the first point";
                StopSpectrumSweep();
            }
        }
    }
}

// The repeat list's thresholds on both sides: one below goes on to the next step, the threshold itself
// ends the sweep there. "One Pass" and "Continuous" have none a meter reaches.
TEST_F(SweepEngine, EachRepeatChoiceStopsAtItsThreshold) {
    const struct {
        const char* name;
        int thresh;
    } rows[] = {{"One Pass", 10000}, {"Continuous", 10000}, {"S3", 4},    {"S5", 6}, {"S7", 8},
                {"S9", 10},          {"S9+10", 12},         {"S9+20", 14}};
    g_hires = 1;
    g_sweeprange = 2;  // 1 kHz steps
    for (int i = 0; i < 8; ++i) {
        g_sweepthresh = i;
        radio_freq = 14.2;
        g_sweep_resume = 0;
        Start();
        g_sweep_settle = 10;
        g_sweeplevel = rows[i].thresh - 1;
        const double first = g_sweep_freq;
        Signallevel(g_sweep_freq, 100);
        EXPECT_EQ(g_sweep_stop_at_signal, 0) << rows[i].name;
        EXPECT_NEAR(g_sweep_freq, first + 0.001, 1e-9) << rows[i].name << ": below the threshold it steps on";
        if (rows[i].thresh < 10000) {
            g_sweeplevel = rows[i].thresh;
            const double at = g_sweep_freq;
            Signallevel(g_sweep_freq, 100);
            EXPECT_EQ(g_sweep_stop_at_signal, 1) << rows[i].name;
            EXPECT_DOUBLE_EQ(g_sweep_saved.freq, at) << rows[i].name;
        }
        StopSpectrumSweep();
        g_sweep_stop_at_signal = 0;
    }
}

TEST(SweepPanelLists, AWindowlessPanelHasNoLists) {
    CSweepPanel panel;
    std::string text;
    EXPECT_EQ(panel.GetListSelection(CSweepPanel::kRangeList), -1);
    EXPECT_FALSE(panel.GetFrequencyText(text));
}

TEST_F(SweepEngine, HighResolution300kHzAroundTheReceiver) {
    g_hires = 1;
    g_sweeprange = 2;
    Start();
    EXPECT_NEAR(g_sweep_start, 14.05, 1e-9);
    EXPECT_NEAR(g_sweep_end, 14.35, 1e-9);
    EXPECT_DOUBLE_EQ(g_sweep_spacing, 1000);
    EXPECT_EQ(sweepactive, 1);
    EXPECT_NEAR(radio_freq, 14.05, 1e-9) << "the receiver starts at the first point";
}

// The main receiver sweeps on filter row 34; the Argonaut V on its row 37.
TEST_F(SweepEngine, TheMainReceiverSweepsOnItsSweepFilterRow) {
    const struct {
        const char* radio;
        int k2, tentec, row;
    } cases[] = {{"K3", 100, 0, 34}, {"Argonaut V", 0, 3, 37}};
    for (const auto& c : cases) {
        g_k2 = c.k2;
        g_tentec = c.tentec;
        g_rxfilter = 1;
        g_hires = 1;
        Start();
        EXPECT_EQ(sweepactive, 1) << c.radio;
        EXPECT_EQ(g_sweep_receiver, 1) << c.radio;
        EXPECT_EQ(g_rxfilter, c.row) << c.radio;
        StopSpectrumSweep();
    }
}

TEST_F(SweepEngine, OneReadingFillsItsSubSteps) {
    g_hires = 0;
    g_sweeprange = 0;
    Start();
    EXPECT_DOUBLE_EQ(g_sweep_spacing, 10000);
    EXPECT_EQ(g_sweep_substeps, 2);
    g_sweeppanel.StoreReading(g_sweep_start, 1234);
    EXPECT_EQ(g_sweep_point_count, 2);
    EXPECT_EQ(g_sweep_points[0], 1234);
    EXPECT_EQ(g_sweep_points[1], 1234);
}

TEST_F(SweepEngine, BandCentreSpansTheBand) {
    g_hires = 0;
    g_sweeprange = 2;
    g_sweepcenter = 2;
    g_current_band = 5;
    g_bandstack[5].low = 14.0;
    g_bandstack[5].high = 14.35;
    Start();
    EXPECT_EQ(g_sweep_substeps, 4);
    EXPECT_DOUBLE_EQ(g_sweep_spacing, 4666) << "350 kHz x 4 / 300 in whole hertz";
    EXPECT_NEAR(g_sweep_start, 14.175 - 4666 / 4e6 * 150, 1e-9);
}

TEST_F(SweepEngine, LevelsAreScaledAndCapped) {
    g_hires = 1;
    Start();
    g_sweep_settle = 10;  // settled
    const struct {
        int k2;
        unsigned level, stored;
    } cases[] = {{100, 6000, 5000}, {100, 300, 300}, {0, 150, 0}, {0, 500, 500}, {0, 40000, 0}};
    for (const auto& c : cases) {
        g_k2 = c.k2;
        const int at = g_sweep_point_count;
        Signallevel(g_sweep_freq, c.level);
        EXPECT_EQ(g_sweep_points[at], c.stored) << c.k2 << " " << c.level;
    }
}

TEST_F(SweepEngine, TheFirstReadingsOfASweepSettle) {
    g_hires = 1;
    Start();
    Signallevel(g_sweep_freq, 100);
    EXPECT_EQ(g_sweep_point_count, 0) << "the first reading is still settling";
    Signallevel(g_sweep_freq, 100);
    EXPECT_EQ(g_sweep_point_count, 1);
    EXPECT_EQ(g_sweep_settle, 10);
}

TEST_F(SweepEngine, ThresholdS9StopsAndKeepsThatFrequency) {
    g_hires = 1;
    g_sweepthresh = 5;  // "Threshhold S9"
    Start();
    g_sweep_settle = 10;
    g_sweeplevel = 9;
    Signallevel(g_sweep_freq, 100);
    EXPECT_EQ(g_sweep_stop_at_signal, 0);
    const double at = g_sweep_freq;
    g_sweeplevel = 10;
    Signallevel(g_sweep_freq, 100);
    EXPECT_EQ(g_sweep_stop_at_signal, 1);
    EXPECT_DOUBLE_EQ(g_sweep_saved.freq, at);
}

TEST_F(SweepEngine, MaxHoldAndIntegrate) {
    g_sweepmaxhold = 1;
    g_sweep_point_count = 0;
    g_sweep_points[0] = 700;
    AccumulateSweepPoint(300);
    EXPECT_EQ(g_sweep_points[0], 700);
    g_sweep_point_count = 0;
    AccumulateSweepPoint(900);
    EXPECT_EQ(g_sweep_points[0], 900);

    g_sweepmaxhold = 2;
    g_sweepintegrate = 4;
    g_sweep_first_pass = 1;
    g_sweep_point_count = 0;
    AccumulateSweepPoint(400);
    EXPECT_EQ(g_sweep_points[0], 400) << "the first pass writes";
    g_sweep_first_pass = 0;
    g_sweep_point_count = 0;
    AccumulateSweepPoint(800);
    EXPECT_EQ(g_sweep_points[0], 500);
}

TEST_F(SweepEngine, AWideStartClearsAllPointsOfAnEarlierSweep) {
    std::fill(std::begin(g_sweep_points), std::end(g_sweep_points), 3000);
    g_bigsweep = 1;
    g_sweepmaxhold = 1;
    g_hires = 1;
    Start();
    for (int i = 0; i < 600; ++i) ASSERT_EQ(g_sweep_points[i], 0) << i;
}

TEST_F(SweepEngine, AnRx331TunedAsVfoBSweepsAsTheMainSweep) {
    g_hires = 1;
    g_sweeprange = 2;
    rx331dir = 1;
    g_rx320duringsweep = 0;
    Start();
    EXPECT_EQ(sweepactive, 1);
    EXPECT_EQ(g_sweepsecond, 0) << "no second-radio sweep";
    EXPECT_EQ(g_sweep_receiver, 2);
    EXPECT_NEAR(OPP_radio_freq, 14.05, 1e-9);
    EXPECT_NEAR(radio_freq, 14.2, 1e-9);
    g_sweep_settle = 10;
    Signallevel(g_sweep_freq, 100);
    EXPECT_NEAR(OPP_radio_freq, 14.051, 1e-9) << "the next step tunes VFO B";
    EXPECT_NEAR(radio_freq, 14.2, 1e-9) << "VFO A stays";
}

TEST_F(SweepEngine, AnOmniViiOverEthernetSweepsWithItsNetworkAudioOff) {
    g_hires = 1;
    g_omni7 = 2;
    g_tentec = 0;
    g_ripok = 1;
    Start();
    EXPECT_EQ(g_ripok, 0) << "\"RIP OK\" off for the sweep";
    StopSpectrumSweep();
    EXPECT_EQ(g_ripok, 1) << "and back on at its stop";
    StopSpectrumSweep();
    EXPECT_EQ(g_ripok, 1);

    g_omni7 = 1;  // on a serial port its audio is not the network's
    Start();
    EXPECT_EQ(g_ripok, 1);
    StopSpectrumSweep();
}

// ---- The graph ----

class SweepGraph : public testsupport::AppTest {
  protected:
    void Make(int wide, int height = 240) {
        g_bigsweep = wide;
        g_ysweep = 138;
        parent.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 400), nullptr,
                        0);
        g_sweeppanel.Create(nullptr, "SweepPanel", WS_CHILD | WS_VISIBLE, CRect(0, 0, wide ? 660 : 380, height),
                            &parent, 1213);
    }
    void TearDown() override {
        g_sweeppanel.DestroyWindow();
        parent.DestroyWindow();
    }
    // An empty plot from 14.000 MHz in 1 kHz steps; with the cursor parked far below it when asked.
    CSweepWnd& EmptyPlotFrom14Mhz(bool cursorAway) {
        g_sweep_start = 14.0;
        g_sweep_spacing = 1000;
        g_sweep_substeps = 1;
        g_sweep_points_drawn = 0;
        CSweepWnd& g = g_sweeppanel.Graph();
        if (cursorAway) {
            g.SetCursorFrequency(1.0);
            radio_freq = 1.0;
        }
        return g;
    }
    CWnd parent;
};

// The panel's lists hold the entries the operator picks from, in order.
TEST_F(SweepGraph, ThePanelsListsOfferTheirChoices) {
    Make(0);
    const struct {
        int id;
        std::vector<std::string> items;
    } lists[] = {
        {616,
         {"One Pass", "Continuous", "Threshhold S3", "Threshhold S5", "Threshhold S7", "Threshhold S9",
          "Threshhold S9+10", "Threshhold S9+20"}},
        {607,
         {"Default Pulse Width", "Pulse Width 2", "Pulse Width 4", "Pulse Width 6", "Pulse Width 8",
          "Pulse Width 10", "Pulse Width 12", "Pulse Width 14", "Pulse Width 16"}},
        {608, {"Track Receiver", "Manual Setting", "Band Center"}},
        {602, {"Normal", "MaxHold", "Integrate"}},
        {605, {"1.5 MHz", "750 kHz", "300 kHz", "150 kHz", "75 kHz", "30 KHz", "12 KHz", "6 KHz", "3 kHz"}},
    };
    for (const auto& list : lists) {
        auto* combo = dynamic_cast<CComboBox*>(g_sweeppanel.GetDlgItem(list.id));
        ASSERT_NE(combo, nullptr) << list.id;
        std::vector<std::string> shown;
        for (int i = 0; i < combo->GetCount(); ++i) {
            std::string text;
            combo->GetLBText(i, text);
            shown.push_back(text);
        }
        EXPECT_EQ(shown, list.items) << list.id;
    }
    std::string range;
    auto* rangeCombo = dynamic_cast<CComboBox*>(g_sweeppanel.GetDlgItem(605));
    ASSERT_NE(rangeCombo, nullptr);
    rangeCombo->GetLBText(rangeCombo->GetCurSel(), range);
    EXPECT_EQ(range, "300 kHz") << "the range shown at first";

    const struct {
        int id;
        const char* caption;
    } buttons[] = {
        {1221, "Sweep"}, {1225, "Stop"}, {1227, "High Resolution"}, {1228, "Wide Sweep (Pgm Restart Req)"}};
    for (const auto& b : buttons) {
        CWnd* w = g_sweeppanel.GetDlgItem(b.id);
        ASSERT_NE(w, nullptr) << b.id;
        EXPECT_EQ(w->GetWindowTextString(), b.caption) << b.id;
    }
}

// The Wide Sweep box is stored in the settings file as the operator leaves it, for the next start.
TEST_F(SweepGraph, TheWideBoxIsStoredForTheNextStart) {
    Make(0);
    CWnd* wide = g_sweeppanel.GetDlgItem(1228);
    ASSERT_NE(wide, nullptr);
    testsupport::ClickFace(wide);
    EXPECT_NE(dir.read("talvane.ini").find("BIG SWEEP=1"), std::string::npos) << dir.read("talvane.ini");
    testsupport::ClickFace(wide);
    EXPECT_NE(dir.read("talvane.ini").find("BIG SWEEP=0"), std::string::npos) << dir.read("talvane.ini");
}

TEST_F(SweepGraph, AClickSetsTheCursorAtItsPoint) {
    Make(0);
    g_sweep_start = 14.0;
    g_sweep_spacing = 1000;
    g_sweep_substeps = 1;
    CSweepWnd& g = g_sweeppanel.Graph();
    g.OnLButtonDown(MK_LBUTTON, CPoint(g.PlotLeft() + 100, 50));
    EXPECT_NEAR(g.GetCursorFrequency(), 14.1, 1e-9);
    g.OnLButtonDown(MK_LBUTTON, CPoint(g.PlotLeft() + 100, 5));
    EXPECT_NEAR(g.GetCursorFrequency(), 14.1, 1e-9) << "above the plot nothing changes";
    platform::SimulateMouse(&g, WM_LBUTTONDOWN, CPoint(g.PlotLeft() + 300, 50), MK_LBUTTON);
    platform::SimulateMouse(&g, WM_LBUTTONUP, CPoint(g.PlotLeft() + 300, 50));
    EXPECT_NEAR(g.GetCursorFrequency(), 14.1, 1e-9) << "the pixel right of the 300 columns is outside the plot";
}

TEST_F(SweepGraph, ColumnsGridAndCursorAreDrawn) {
    Make(0);
    g_sweep_start = 14.0;
    g_sweep_spacing = 1000;
    g_sweep_substeps = 1;
    g_sweep_points[51] = 5000;  // 78 pixels high
    g_sweep_points_drawn = 300;
    CSweepWnd& g = g_sweeppanel.Graph();
    g.SetCursorFrequency(14.2);
    radio_freq = 14.2;
    const auto img = platform::GrabClient(&g);
    ASSERT_FALSE(img.empty());
    const int left = g.PlotLeft();
    EXPECT_EQ(img.at(left + 51, 100 - 77), RGB(255, 255, 255));
    EXPECT_EQ(img.at(left + 51, 100 - 79), RGB(0, 0, 0)) << "78 pixels and no more";
    EXPECT_EQ(img.at(left + 10, 60), RGB(0, 192, 0)) << "first vertical grid line";
    EXPECT_EQ(img.at(left + 200, 60), RGB(0, 0, 200)) << "the cursor at 14.2 MHz";
    // The sunken frame: grey above and left, white below and right.
    EXPECT_EQ(img.at(0, 60), RGB(128, 128, 128));
    EXPECT_EQ(img.at(img.width / 2, 0), RGB(128, 128, 128));
    EXPECT_EQ(img.at(img.width - 1, 60), RGB(255, 255, 255));
    EXPECT_EQ(img.at(3, img.height - 1), RGB(255, 255, 255));
    // Its inner line: darker grey above and left, light grey below and right.
    EXPECT_EQ(img.at(1, 60), RGB(63, 63, 63));
    EXPECT_EQ(img.at(img.width / 2, 1), RGB(63, 63, 63));
    EXPECT_EQ(img.at(img.width - 2, 60), RGB(192, 192, 192));
    EXPECT_EQ(img.at(3, img.height - 2), RGB(192, 192, 192));
    // The frequency labels above the plot are grey text on the black ground, with no box behind them.
    int grey = 0, other = 0;
    for (int y = 2; y < 19; ++y)
        for (int x = left; x < left + 300; ++x) {
            const COLORREF c = img.at(x, y);
            if (c == RGB(190, 190, 190))
                ++grey;
            else if (c != RGB(0, 0, 0) && GetRValue(c) > 190)
                ++other;
        }
    EXPECT_GT(grey, 0) << "the labels are drawn";
    EXPECT_EQ(other, 0) << "nothing brighter than the label text";
}

TEST_F(SweepGraph, WideGraphHas600ColumnsAnd30GridLines) {
    Make(1);
    g_sweep_start = 14.0;
    g_sweep_spacing = 500;
    g_sweep_substeps = 1;
    CSweepWnd& g = g_sweeppanel.Graph();
    EXPECT_EQ(g.PlotWidth(), 600);
    g.SetCursorFrequency(1.0);  // off the graph
    radio_freq = 1.0;
    const auto img = platform::GrabClient(&g);
    int lines = 0;
    for (int x = g.PlotLeft(); x < g.PlotLeft() + 600; ++x) lines += img.at(x, 65) == RGB(0, 192, 0);
    EXPECT_EQ(lines, 30);
}

// The cursor is drawn only strictly inside the plot: at the start's own pixel, at the right end or past it it
// leaves no mark, also not in the margin that holds the dB labels.
TEST_F(SweepGraph, ACursorOutsideThePlotLeavesNoMark) {
    Make(0);
    CSweepWnd& g = EmptyPlotFrom14Mhz(false);
    const double khz = 0.001;
    for (double f : {14.0, 14.0 + 300 * khz, 14.0 + 305 * khz, 14.0 + 330 * khz}) {
        g.SetCursorFrequency(f);
        radio_freq = f;
        const auto img = platform::GrabClient(&g);
        ASSERT_FALSE(img.empty());
        int blue = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) blue += img.at(x, y) == RGB(0, 0, 200);
        EXPECT_EQ(blue, 0) << f;
    }
}

// Moving the mouse over the plot shows its reading below the plot in white (on a panel tall enough to
// show the room below the plot).
TEST_F(SweepGraph, TheMouseReadingIsWhiteTextBelowThePlot) {
    Make(0, 300);
    CSweepWnd& g = EmptyPlotFrom14Mhz(true);
    const int left = g.PlotLeft();
    platform::SimulateMouse(&g, WM_MOUSEMOVE, CPoint(left + 100, 60));
    const auto img = platform::GrabClient(&g);
    ASSERT_FALSE(img.empty());
    int white = 0, tinted = 0;
    for (int y = CSweepWnd::kPlotBottom + 3; y < img.height - 2; ++y)
        for (int x = left; x < left + 300; ++x) {
            const COLORREF c = img.at(x, y);
            white += c == RGB(255, 255, 255);
            tinted += GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c);
        }
    EXPECT_GT(white, 0) << "the reading is drawn";
    EXPECT_EQ(tinted, 0) << "in white only";
}

// The frequency labels sit over the even grid lines: the first is centred on the first line, so its text
// reaches left of the plot, and the last on the fifteenth, so it reaches past the plot's right end.
TEST_F(SweepGraph, LabelsAreCentredOnTheEvenGridLines) {
    Make(0);
    CSweepWnd& g = EmptyPlotFrom14Mhz(true);
    const auto img = platform::GrabClient(&g);
    ASSERT_FALSE(img.empty());
    const int left = g.PlotLeft();
    // The text is smoothed: its pixels are greys of any brightness on the black ground.
    auto greyIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 2; y < 11; ++y)
            for (int x = x0; x < x1; ++x) {
                const COLORREF c = img.at(x, y);
                n += c != RGB(0, 0, 0) && GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
            }
        return n;
    };
    EXPECT_GT(greyIn(left - 8, left), 0) << "the first label reaches left of the plot";
    EXPECT_GT(greyIn(left + 300, left + 308), 0) << "the last label reaches past the plot's end";
}

// ---- A whole sweep against a simulated K3 ----

class SweepRoad : public RadioRoadTest {};

TEST_F(SweepRoad, AK3SweepDrawsItsSignalAndAClickTunesThere) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    // A signal of S9 within 20 kHz of 14.300 MHz, noise elsewhere.
    radio.SetSMeterByFrequency([](std::int64_t hz) { return (hz > 14280000 && hz < 14320000) ? 18 : 2; });
    OpenWith(radio, 9, "HIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\nSWEEP THRESH=0\n");
    Run(400);
    radio_freq = 14.2;
    g_sweeppanel.ShowWindow(SW_SHOW);
    g_sweeppanel.SendMessage(WM_COMMAND, MAKEWPARAM(1221, BN_CLICKED), 0);
    EXPECT_EQ(sweepactive, 1);
    for (int i = 0; i < 2000 && sweepactive; ++i) Run(20);
    ASSERT_EQ(sweepactive, 0) << "one pass ends by itself " << g_sweep_point_count << " " << g_sweep_freq;
    EXPECT_NEAR(g_sweep_start, 13.45, 1e-9);
    // 150 readings of 10 kHz, two points each.
    const int peak = static_cast<int>((14.3 - g_sweep_start) / 0.005);
    EXPECT_GT(g_sweep_points[peak], g_sweep_points[20] * 4);
    EXPECT_EQ(g_sweep_points_drawn, 300);

    CSweepWnd& g = g_sweeppanel.Graph();
    const auto img = platform::GrabClient(&g);
    const int h = g_sweep_points[peak] / 64;
    ASSERT_GT(h, 0);
    EXPECT_EQ(img.at(g.PlotLeft() + peak, CSweepWnd::kPlotBottom - h + 1), RGB(255, 255, 255));

    Forget();
    g.OnLButtonDown(MK_LBUTTON, CPoint(g.PlotLeft() + peak, 60));
    Run(300);
    EXPECT_NEAR(radio_freq, g.GetCursorFrequency(), 1e-9);
    EXPECT_EQ(radio.FrequencyA(), Hz(g.GetCursorFrequency()));
}

// The pulse width picked in the panel's list is twice its row in readings per tuning: "Pulse Width 4" on the
// 1.5 MHz range (10 kHz in two readings by default) tunes the radio every 20 kHz.
TEST_F(SweepRoad, APickedPulseWidthSetsHowFarEachTuningGoes) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9, "HIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\nSWEEP THRESH=0\n");
    Run(400);
    radio_freq = 14.2;
    g_sweeppanel.ShowWindow(SW_SHOW);
    CWnd* pulse = g_sweeppanel.GetDlgItem(607);
    ASSERT_NE(pulse, nullptr);
    platform::SimulateSelect(pulse, 2);  // "Pulse Width 4"
    radio.ClearReceived();
    g_sweeppanel.SendMessage(WM_COMMAND, MAKEWPARAM(1221, BN_CLICKED), 0);
    ASSERT_EQ(sweepactive, 1);
    std::vector<long long> tuned;
    for (int i = 0; i < 400 && tuned.size() < 4; ++i) {
        Run(20);
        tuned.clear();
        for (const auto& c : radio.Received())
            if (c.size() == 14 && c.rfind("FA", 0) == 0) tuned.push_back(std::stoll(c.substr(2, 11)));
    }
    g_sweeppanel.SendMessage(WM_COMMAND, MAKEWPARAM(1225, BN_CLICKED), 0);
    ASSERT_GE(tuned.size(), 3u);
    EXPECT_EQ(tuned[2] - tuned[1], 20000);
}

}  // namespace

namespace {

// A Yaesu sweeping its own receiver: auto-information is off for the sweep and on again at its stop.
TEST_F(SweepRoad, AYaesuMainReceiverSweepTurnsAutoInformationOffAndBackOn) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 16, "HIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\n");
    for (int t = 0; t < 5000 && g_radioinit != 1; t += 100) Run(100);
    Run(1000);
    ASSERT_NE(g_yaesu, 0);
    ASSERT_EQ(g_aistate, 1);
    radio_freq = 14.2;
    Forget();
    g_sweeppanel.OnCenterMode();
    g_sweeppanel.OnSweep();
    SpectrumSweep();
    EXPECT_EQ(g_aistate, 0);
    Run(1000);
    auto sent = Fresh();
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("AI0;")), sent.end()) << "auto-information off";
    EXPECT_EQ(std::find(sent.begin(), sent.end(), std::string("AI1;")), sent.end());
    StopSpectrumSweep();
    EXPECT_EQ(g_aistate, 1);
    Run(2000);
    sent = Fresh();
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("AI1;")), sent.end());
}

// A Yaesu whose sub receiver sweeps: it is switched on and silenced for the sweep, and back at the stop.
TEST_F(SweepRoad, AYaesuSubReceiverSweepsSilentlyAndIsSwitchedBack) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 16, "HIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\n[PREFERENCE]\nRX320 DURING SWEEP=1\n");
    for (int t = 0; t < 5000 && g_radioinit != 1; t += 100) Run(100);
    Run(1000);
    ASSERT_EQ(g_yaesu, 30);
    radio_freq = 14.2;
    g_volumeb = 20;
    Forget();
    g_sweeppanel.OnCenterMode();
    g_sweeppanel.OnSweep();
    SpectrumSweep();
    Run(2000);  // the Yaesu's commands are paced
    auto sent = Fresh();
    const auto at = [&](const std::string& c) {
        return std::find(sent.begin(), sent.end(), c) - sent.begin();
    };
    ASSERT_LT(at("FR2;"), static_cast<long>(sent.size())) << "the sub receiver is switched on";
    EXPECT_GE(std::count(sent.begin(), sent.end(), std::string("AG1000;")), 2) << "and silenced";
    EXPECT_EQ(g_sweepsecond, 1);

    StopSpectrumSweep();
    Run(2000);
    sent = Fresh();
    EXPECT_LT(at("AG1080;"), at("FR0;")) << "its volume comes back, then the main receiver";
    EXPECT_LT(at("FR0;"), static_cast<long>(sent.size()));
}

}  // namespace

namespace {

// VFO B's digits as the face shows them.
std::string ReadoutDigitsB() {
    std::string digits;
    for (auto& cell : g_swlpanel->m_DigitsB)
        for (char c : cell.GetWindowTextString())
            if (c >= '0' && c <= '9') digits += c;
    return digits;
}

// A station with a second receiver: a sweep paused by transmitting goes on with its points kept, and the
// operator's next start after it begins a fresh graph. In MaxHold a signal that has gone must not stay
// drawn from the sweep before.
class SweepResume : public SweepRoad {
  protected:
    void Settle() override {
        SweepRoad::Settle();
        second.Pump();
    }
    peers::PtyRadio second{peers::PtyRadio::Family::Kenwood};
};

TEST_F(SweepResume, AStartAfterATransmitPausedSweepBeginsAFreshGraph) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(second.ok());
    radio.SetSMeterByFrequency([](std::int64_t hz) { return (hz > 14280000 && hz < 14320000) ? 18 : 2; });
    radio_ = &radio;
    Open(
        "[OPERATING STATUS]\nKENWOOD=9\nHIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\nSWEEP THRESH=0\n"
        "SWEEP MAX HOLD=1\n[INTERFACE]\nCOMPORT=" +
        radio.path() + "\nRX320 COMPORT=" + second.path() + "\n");
    Run(400);
    radio_freq = 14.2;
    g_sweeppanel.ShowWindow(SW_SHOW);
    testsupport::ClickFace(g_sweeppanel.GetDlgItem(1221));  // Sweep
    ASSERT_EQ(sweepactive, 1);
    Run(200);
    radio.Inject("TQ1;");  // the operator keys the radio mid-sweep
    Run(100);
    ASSERT_EQ(sweepactive, 0) << "transmitting pauses the sweep";
    radio.Inject("TQ0;");
    for (int i = 0; i < 100 && !sweepactive; ++i) Run(100);
    ASSERT_EQ(sweepactive, 1) << "and it goes on by itself";
    for (int i = 0; i < 2000 && sweepactive; ++i) Run(20);
    ASSERT_EQ(sweepactive, 0);

    CSweepWnd& g = g_sweeppanel.Graph();
    const int peak = static_cast<int>((14.3 - g_sweep_start) / 0.005);
    const int h = g_sweep_points[peak] / 64;
    ASSERT_GT(h, 4) << "the signal is drawn";
    EXPECT_EQ(platform::GrabClient(&g).at(g.PlotLeft() + peak, CSweepWnd::kPlotBottom - h + 1),
              RGB(255, 255, 255));

    // The signal goes; the operator starts again.
    radio.SetSMeterByFrequency([](std::int64_t) { return 2; });
    testsupport::ClickFace(g_sweeppanel.GetDlgItem(1221));  // Sweep
    ASSERT_EQ(sweepactive, 1);
    for (int i = 0; i < 2000 && sweepactive; ++i) Run(20);
    ASSERT_EQ(sweepactive, 0);
    EXPECT_NE(platform::GrabClient(&g).at(g.PlotLeft() + peak, CSweepWnd::kPlotBottom - h + 1),
              RGB(255, 255, 255))
        << "the gone signal is not drawn from the sweep before";
}

// A = B pressed while the sub receiver sweeps: the sweep's end brings VFO B back to what A = B made it, not
// to where it stood before the sweep.
TEST_F(SweepRoad, AEqualsBDuringASubReceiverSweepIsWhereVfoBComesBack) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 24, "HIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\n[PREFERENCE]\nRX320 DURING SWEEP=1\n");
    for (int t = 0; t < 5000 && g_radioinit != 1; t += 100) Run(100);
    Run(1000);
    ASSERT_EQ(g_kenwood70, kenwood70::kTs990S);
    const std::string a = testsupport::ReadoutDigits(), before = ReadoutDigitsB();
    ASSERT_FALSE(a.empty());
    ASSERT_NE(before, a) << "VFO B must start away from VFO A";
    g_sweeppanel.ShowWindow(SW_SHOW);
    testsupport::ClickFace(g_sweeppanel.GetDlgItem(1221));  // Sweep
    Run(2000);
    ASSERT_EQ(g_sweepsecond, 1);
    testsupport::ClickFace(g_swlpanel->m_AEqualsBButton);
    Run(1000);
    testsupport::ClickFace(g_sweeppanel.GetDlgItem(1225));  // Stop
    Run(2000);
    EXPECT_EQ(ReadoutDigitsB(), a);
    EXPECT_EQ(std::to_string(radio.FrequencyB()), a) << "and the radio's VFO B";
}

// An Omni VII over the network, started by the panel's Sweep button: the radio is told 'K' and three zero
// bytes (the blanker and both notches off) before the sweep steps.
class SweepOmni : public MainWindowTest {
  protected:
    void Run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            Settle();
            advance(10);
        }
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            platform::PumpEvents(1);
            radio->Pump();
        }
        platform::PumpEvents(1);
    }
    std::unique_ptr<peers::UdpOmni> radio;
};

TEST_F(SweepOmni, TheSweepButtonSendsTheOmniViiItsKRecordWithThreeZeroBytes) {
    const int port = peers::FreeUdpPort();
    radio = std::make_unique<peers::UdpOmni>(port, 0x1234);
    ASSERT_TRUE(radio->ok());
    Open("[OPERATING STATUS]\nOMNI7=2\nHIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\nPORT=" + std::to_string(port) +
         "\nPASS CODE=" + std::to_string(0x1234) + "\nRADIO IP=127.0.0.2\n");
    Run(1000);
    ASSERT_EQ(g_radioawake, 1);
    const size_t before = radio->Datagrams().size();
    g_sweeppanel.ShowWindow(SW_SHOW);
    testsupport::ClickFace(g_sweeppanel.GetDlgItem(1221));  // Sweep
    Run(500);
    const auto& d = radio->Datagrams();
    const std::string k("\x12\x34*K\0\0\0\r", 8);  // a set command on the radio's queue
    EXPECT_NE(std::find(d.begin() + static_cast<long>(before), d.end(), k), d.end());
    testsupport::ClickFace(g_sweeppanel.GetDlgItem(1225));  // Stop
    Run(500);
}

}  // namespace

namespace {

// The Kachina sweeping: each S-meter answer moves the sweep on, and while the sweep runs the radio is asked
// again every half second, so that a radio that stayed silent for a while is asked again and the pass goes on
// to its end.
class KachinaSweep : public PeerClockTest<MainWindowTest> {
  protected:
    void Settle() override {
        platform::PumpEvents(1);
        radio.Pump();
        platform::PumpEvents(1);
    }
    peers::PtyKachina radio;
};

TEST_F(KachinaSweep, AfterASilenceTheHalfSecondPollTakesTheSweepOn) {
    ASSERT_TRUE(radio.ok());
    Open(
        "[OPERATING STATUS]\nKACHINA=1\nHIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\nSWEEP THRESH=0\n"
        "[INTERFACE]\nCOMPORT=" +
        radio.path() + "\n");
    Run(3000);
    g_sweeppanel.ShowWindow(SW_SHOW);
    g_sweeppanel.SendMessage(WM_COMMAND, MAKEWPARAM(1221, BN_CLICKED), 0);
    ASSERT_EQ(sweepactive, 1);
    Run(500);
    radio.SetSilent(true);
    Run(3000);
    const int stopped = g_sweep_point_count;
    ASSERT_TRUE(sweepactive);
    radio.SetSilent(false);
    Run(600);
    EXPECT_GT(g_sweep_point_count, stopped) << "asked again within half a second";
    for (int ms = 0; ms < 10000 && sweepactive; ms += 100) Run(100);
    EXPECT_EQ(sweepactive, 0) << "the pass ends by itself";
    EXPECT_EQ(g_sweep_point_count, 300);
}

}  // namespace

namespace {

// A radio outside the ";" language (a Ten-Tec Jupiter): the operator's Stop gives the radio back the
// frequency it had before the sweep, and the panel offers Sweep again.
class TenTecSweep : public RecordRadioTest<peers::PtyTenTec> {};

TEST_F(TenTecSweep, StopTunesTheRadioBackWhereItWas) {
    NewRadio("VER 1300-538");
    OpenRadio("JUPITER LOGGING=1\nHIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\nSWEEP THRESH=0\n");
    Run(2000);
    ASSERT_EQ(g_tentec, 2);
    const std::int64_t before = radio.core().FrequencyA();
    ASSERT_GT(before, 0);
    g_sweeppanel.ShowWindow(SW_SHOW);
    testsupport::ClickFace(g_sweeppanel.GetDlgItem(1221));  // Sweep
    Run(1500);
    ASSERT_NE(radio.core().FrequencyA(), before) << "the sweep steps the radio";
    testsupport::ClickFace(g_sweeppanel.GetDlgItem(1225));  // Stop
    Run(1500);
    EXPECT_EQ(radio.core().FrequencyA(), before);
    EXPECT_TRUE(g_sweeppanel.GetDlgItem(1221)->IsWindowEnabled()) << "Sweep can be pressed again";
    EXPECT_FALSE(g_sweeppanel.GetDlgItem(1225)->IsWindowEnabled()) << "and Stop cannot";
}

// Without a second receiver an Omni VII sweeping on 6 m is the one swept, muted only when the operator asks.
TEST_F(TenTecSweep, AnOmniOnSixMetresWithoutASecondReceiverIsNotMutedUnasked) {
    NewRadio("VER 1020-588");
    Open("[OPERATING STATUS]\nOMNI7=1\nVFO-A FREQUENCY=50.1\nHIRES=0\nSWEEP RANGE=0\nSWEEP CENTER=0\n"
         "SWEEP THRESH=0\nMETER CYCLE=600000\n[PREFERENCE]\nMUTE DURING SWEEP=0\n[INTERFACE]\nCOMPORT=" +
         radio.path() + "\n");
    Run(2000);
    const auto before = static_cast<std::ptrdiff_t>(radio.core().Commands().size());
    g_sweeppanel.ShowWindow(SW_SHOW);
    testsupport::ClickFace(g_sweeppanel.GetDlgItem(1221));  // Sweep
    Run(1500);
    const auto& all = radio.core().Commands();
    ASSERT_GT(static_cast<std::ptrdiff_t>(all.size()), before) << "the sweep runs";
    EXPECT_EQ(std::count(all.begin() + before, all.end(), std::string("*U\x00\r", 4)), 0)
        << "the volume is left as it was";
}

}  // namespace
