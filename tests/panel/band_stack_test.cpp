// The band buttons and the band-stack register, driven through the face's real buttons: recall with
// the band edges, split recall, the right click into VFO B, scratch pads, 60 m channels and refusals.
#include "shared/band_stack.h"

#include <vector>

#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "platform/input_sim.h"
#include "support/main_window_fixture.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

class BandStack : public testsupport::AppTest {};

constexpr int kCw20 = 40026, kCw40 = 40024, kSsb40 = 40124, kSsb20 = 40126, k60 = 40032;

TEST_F(BandStack, RecallKeepsVfoAInsideTheBandWithTheHighEdgeExclusive) {
    struct Case {
        double stored;  // band 4's stored VFO A (20 m CW, 14.0 .. 14.15)
        double expect;
    };
    const Case cases[] = {
        {14.2, 14.0},   // above the band
        {14.15, 14.0},  // on the high edge: outside
        {14.0, 14.0},   // on the low edge
        {14.1, 14.1},   // inside
        {13.9, 14.0},   // below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        p->m_vfoa = 14.3;
        p->m_mode = MODE_USB;
        g_bandstack[4].vfoa = c.stored;
        Click(p, kCw20);
        EXPECT_DOUBLE_EQ(p->m_vfoa, c.expect);
        EXPECT_EQ(g_current_band, 4);
        EXPECT_EQ(g_lastbutton, 4);
        EXPECT_EQ(p->m_mode, MODE_CW);
        // The state left was stored into the band that held 14.3 MHz (20 m SSB).
        EXPECT_DOUBLE_EQ(g_bandstack[13].vfoa, 14.3);
        EXPECT_EQ(g_bandstack[13].mode, MODE_USB);
        EXPECT_EQ(g_bandchanged, 1);
        EXPECT_EQ(g_knobhold, 1);
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
        EXPECT_EQ(p->Button(kCw20)->GetBiState(), 1);
        EXPECT_EQ(p->Button(kSsb20)->GetBiState(), 0);
        const std::string shown = Readout(p->m_DigitsA);
        EXPECT_EQ(shown, c.expect == 14.1 ? "14.100.000" : "14.000.000");
    }
}

TEST_F(BandStack, AFrequencyOnABandsHighEdgeBelongsToNoBandThere) {
    LivePanel live("tentec");
    g_lastbutton = 99;
    struct Case {
        double freq;
        int band;
    };
    const Case cases[] = {{14.35, 0}, {14.349, 13}, {14.15, 13}, {7.1, 2}, {0.9, 30}, {12.0, 24}, {60.0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(live.panel->SaveBandOfFrequency(c.freq), c.band) << c.freq;
        if (c.band) {
            EXPECT_DOUBLE_EQ(g_bandstack[c.band].vfoa, c.freq);
        }
    }
    // Outside every band the state goes to general coverage.
    EXPECT_DOUBLE_EQ(g_bandstack[32].vfoa, 60.0);
}

TEST_F(BandStack, SplitFollowsTheRecalledEntry) {
    struct Case {
        double storedB;
        int so2r;
        int splitBefore;
        int expectSplit;
        double expectVfoB;
    };
    const Case cases[] = {
        {7.25, 0, 0, 1, 7.25},  // an entry with VFO B turns split on
        {0, 0, 1, 0, 7.0},      // an entry without turns it off
        {7.25, 1, 0, 0, 7.0},   // "SO2R NO SPLIT" clears the stored VFO B instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedB);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        p->m_vfoa = 7.2;
        p->m_vfob = 7.0;
        g_so2rnosplit = c.so2r;
        if (c.splitBefore) p->OnSplitButton();
        g_bandstack[12].vfoa = 7.2;
        g_bandstack[12].vfob = c.storedB;
        g_lastbutton = 12;
        g_bandstack[2].vfoa = 7.01;
        g_bandstack[2].vfob = 0;
        // Recall 40 m SSB from 40 m CW so the stored entry is not overwritten by the save.
        p->m_vfoa = 7.01;
        g_lastbutton = 2;
        Click(p, kSsb40);
        EXPECT_EQ(p->m_split, c.expectSplit);
        EXPECT_EQ(p->Button(IDC_SPLIT)->GetBiState(), c.expectSplit);
        EXPECT_DOUBLE_EQ(p->m_vfob, c.expectVfoB);
        if (c.so2r) {
            EXPECT_EQ(g_bandstack[12].vfob, 0);
        }
    }
}

TEST_F(BandStack, RightClickRecallsTheBandIntoVfoBOnly) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_split = 1;  // band right clicks act while split is on
    p->m_vfoa = 14.05;
    g_current_band = 4;
    g_bandstack[2].vfoa = 7.03;
    g_bandstack[2].mode = MODE_CW;
    g_bandstack[2].filter = 3;
    g_cwagc = 1;
    Click(p, kCw40, true);
    EXPECT_DOUBLE_EQ(p->m_vfob, 7.03);
    EXPECT_EQ(p->m_modeb, MODE_CW);
    EXPECT_EQ(g_rxfilterb, 3);
    EXPECT_EQ(g_agcmodeb, '1');
    EXPECT_DOUBLE_EQ(p->m_vfoa, 14.05);
    EXPECT_EQ(g_current_band, 4);
    EXPECT_EQ(g_bandrightclick, 0);
    EXPECT_EQ(Readout(p->m_DigitsB), "  7.030.000");
    EXPECT_EQ(p->Label(IDC_MODEB_LABEL)->GetWindowTextString(), "CW");
    EXPECT_EQ(p->Label(440)->GetWindowTextString(), "1.80");
    EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
}

TEST_F(BandStack, MediumWaveSetsItsStepAfterALeftOrARightClick) {
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right click" : "left click");
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_split = 1;  // band right clicks act while split is on
        g_mwstep = 9000;
        p->SetStep(100);
        ASSERT_EQ(p->Label(IDC_STEP_LABEL)->GetWindowTextString(), "100 Hz");
        Click(p, 40142, right);
        EXPECT_EQ(p->Label(IDC_STEP_LABEL)->GetWindowTextString(), "9.0 kHz") << "\"MWSTEP\"";
        g_split = 0;
    }
}

TEST_F(BandStack, ScratchPadsStoreRecallAndReturn) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_vfoa = 14.2;
    p->OnPanelCommand(124);  // store slot 1
    EXPECT_DOUBLE_EQ(g_bandstack[31].vfoa, 14.2);
    p->m_vfoa = 7.1;
    p->OnPanelCommand(123);  // recall slot 1
    EXPECT_DOUBLE_EQ(p->m_vfoa, 14.2);
    EXPECT_DOUBLE_EQ(g_bandstack[42].vfoa, 7.1);
    p->OnPanelCommand(5097);  // back to the frequency kept before the recall
    EXPECT_DOUBLE_EQ(p->m_vfoa, 7.1);
    // The slots leave the current band alone.
    EXPECT_NE(g_current_band, 31);
    EXPECT_NE(g_current_band, 42);
}

// A scratch-pad recall (each of the three slots, and the return to the frequency kept before it) leaves the
// band alone: the band button the operator lit stays the only one lit.
TEST_F(BandStack, ScratchPadRecallsKeepTheLitBandButton) {
    const struct {
        const char* name;
        std::vector<int> commands;  // as the scratch-pad window sends them
    } rows[] = {
        {"slot 1", {124, 123}},
        {"slot 2", {5094, 5093}},
        {"slot 3", {5096, 5095}},
        {"back", {124, 123, 5097}},
    };
    const int bandButtons[] = {40022, 40023, 40024, 40025, 40026, 40027, 40029, 40030, 40028, 40125, 40122,
                               40123, 40032, 40124, 40126, 40127, 40129, 40130, 40128, 40031, 40131, 40132,
                               40133, 40134, 40135, 40136, 40137, 40138, 40139, 40140, 40141, 40142, 40144};
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Click(p, 40026);  // 20 m, CW row
        ASSERT_EQ(p->Button(40026)->GetBiState(), 1);
        for (int c : r.commands) p->OnPanelCommand(c);
        EXPECT_EQ(g_current_band, 4);
        for (int id : bandButtons) {
            if (CBiStateButton* b = p->Button(id)) {
                EXPECT_EQ(b->GetBiState(), id == 40026 ? 1 : 0) << id;
            }
        }
    }
}

// Recalling scratch pad 1 looks up the band its frequency lies in only to take that band's power: the
// band's own stored frequency stays as it was.
TEST_F(BandStack, ScratchPadRecallLeavesTheBandOfItsFrequencyUnchanged) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_rememberband = 1;
    g_power = 50;
    p->m_vfoa = 14.2;
    p->m_mode = MODE_USB;
    p->OnPanelCommand(124);  // store slot 1 at 14.2 MHz
    ASSERT_NE(g_bandpower[31], 0);
    Click(p, kSsb20);
    p->m_vfoa = 14.25;
    Click(p, kCw40);  // leaves 20 m SSB at 14.25 MHz
    ASSERT_DOUBLE_EQ(g_bandstack[13].vfoa, 14.25);
    p->OnPanelCommand(123);  // recall slot 1
    ASSERT_DOUBLE_EQ(p->m_vfoa, 14.2);
    EXPECT_DOUBLE_EQ(g_bandstack[13].vfoa, 14.25);
}

TEST_F(BandStack, SixtyMetreChannelsStepAndWrap) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_vfoa = 14.2;
    Click(p, k60);  // first press: the 60 m band
    EXPECT_EQ(g_current_band, 39);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 5.25);
    Click(p, k60);  // from channel 4 down to 3, USB
    EXPECT_DOUBLE_EQ(p->m_vfoa, 5.3715);
    EXPECT_EQ(p->m_mode, MODE_USB);
    EXPECT_EQ(g_skipreadback, 1);
    for (int i = 0; i < 3; ++i) Click(p, k60);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 5.3305);  // channel 0
    Click(p, k60);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 5.4035);  // wraps to channel 4
    p->OnPanelCommand(5030);              // the right click steps up: wraps to channel 0
    EXPECT_DOUBLE_EQ(p->m_vfoa, 5.3305);
    p->m_mode = MODE_CW;
    p->OnPanelCommand(5030);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 5.3465 + 0.0015);
    EXPECT_EQ(p->m_mode, MODE_CW);
}

TEST_F(BandStack, RecallsAreRefusedWhenTheyMustBe) {
    struct Case {
        const char* what;
        int memtune;
        int band;
    };
    const Case cases[] = {{"memory tune only", 1, 4},
                          {"negative index", 0, -1},
                          {"past the table", 0, 43},
                          {"far past", 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_memtuneonly = c.memtune;
        p->m_vfoa = 7.1;
        g_current_band = 2;
        live.sent().clear();
        p->onselecthamband(c.band);
        EXPECT_DOUBLE_EQ(p->m_vfoa, 7.1);
        EXPECT_EQ(g_current_band, 2);
        EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
        g_memtuneonly = 0;
    }
}

TEST_F(BandStack, AntennaComesBackWithTheBandUnlessItIsNoAntenna) {
    struct Case {
        int stored;
        int expect;
        int changed;
    };
    const Case cases[] = {{'2', '2', 1}, {'4', '4', 1}, {'7', '1', 0}, {0, '1', 0}};
    for (const Case& c : cases) {
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_rememberband = 1;
        g_ant = '1';
        g_antstep = 5;
        g_antchanged = 0;
        p->m_vfoa = 14.2;
        g_bandant[2] = c.stored;
        Click(p, kCw40);
        EXPECT_EQ(g_ant, c.expect) << c.stored;
        EXPECT_EQ(g_antchanged, c.changed) << c.stored;
        if (c.changed) {
            EXPECT_EQ(g_antstep, 0);
        }
    }
}

TEST_F(BandStack, AStoredLastButtonOutsideTheTableIsIgnored) {
    LivePanel live("tentec");
    g_lastbutton = 77;
    EXPECT_EQ(live.panel->SaveBandOfFrequency(7.1), 2);
    g_lastbutton = -5;
    EXPECT_EQ(live.panel->SaveBandOfFrequency(14.1), 4);
}

TEST_F(BandStack, BandMemoriesOfTheReceiverComeBackWithTheBand) {
    LivePanel live("ts590");
    CSwlPanel* p = live.panel;
    p->m_vfoa = 14.2;
    p->m_mode = MODE_USB;
    p->m_locut = 4;
    p->m_hicut = 9;
    p->m_pbt = 300;
    p->m_pbton = 1;
    m_PreAmpState = 1;
    g_power = 50;
    g_lastbutton = 13;
    Click(p, kCw40);  // leaves 20 m SSB
    EXPECT_EQ(g_bandlocut[13], 4);
    EXPECT_EQ(g_bandhicut[13], 9);
    EXPECT_EQ(g_bandpbt[13], 300);
    EXPECT_EQ(g_bandpreamp[13], 1);
    EXPECT_EQ(g_bandpower[13], 50);
    g_power = 20;
    Click(p, kSsb20);  // and back
    EXPECT_EQ(p->m_locut, 4);
    EXPECT_EQ(p->m_hicut, 9);
    EXPECT_EQ(p->m_LoCutLabel->GetWindowTextString(), "300");   // the SSB low-cut table
    EXPECT_EQ(p->m_HiCutLabel->GetWindowTextString(), "2800");  // the SSB high-cut table
    EXPECT_EQ(p->m_pbt, 300);
    EXPECT_EQ(p->m_pbton, 1);
    EXPECT_EQ(m_PreAmpState, 1);
    EXPECT_EQ(g_power, 50);
    EXPECT_EQ(g_powerchanged, 1);
}

// A PBT left switched off is stored as no offset: the band comes back with PBT off and unlit.
TEST_F(BandStack, APbtLeftOffComesBackOff) {
    LivePanel live("ts590");
    CSwlPanel* p = live.panel;
    p->m_vfoa = 14.2;
    p->m_mode = MODE_USB;
    p->m_pbt = 300;
    p->m_pbton = 0;
    g_lastbutton = 13;
    Click(p, kCw40);  // leaves 20 m SSB
    EXPECT_EQ(g_bandpbt[13], 0);
    Click(p, kSsb20);  // and back
    EXPECT_EQ(p->m_pbt, 0);
    EXPECT_EQ(p->m_pbton, 0);
    EXPECT_EQ(p->Button(IDC_PBT)->GetBiState(), 0);
}

// Once a recall is over, a mode button brings its filter again.
TEST_F(BandStack, AfterARecallTheCwButtonBringsItsFilter) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_cwfilterposition = 2;
    p->m_FilterPresets[1].SetFilterCaption(5);
    p->m_vfoa = 14.2;
    p->m_mode = MODE_USB;
    g_lastbutton = 13;
    Click(p, kSsb40);
    ASSERT_NE(p->m_filter, 5);
    Click(p, 103);
    EXPECT_EQ(p->m_mode, MODE_CW);
    EXPECT_EQ(p->m_filter, 5);
    EXPECT_EQ(p->m_FilterPresets[1].GetBiState(), 1);
}

// A band's cuts come back with it on the radios that keep them, also where the face shows no cut label,
// and go back into the band when it is left; 255 keeps the present cut; the K2 and the K3 group keep none.
TEST_F(BandStack, CutsComeBackWithTheBandAndGoBackOnLeaving) {
    struct Case {
        const char* family;
        int storedLo, storedHi;
        int expectLo, expectHi;  // the panel's cuts after the recall (present ones: 2 and 6)
    };
    const Case cases[] = {
        {"anan", 5, 8, 5, 8}, {"ts590", 5, 8, 5, 8}, {"ts590", 255, 255, 2, 6},
        {"k2", 5, 8, 2, 6},   {"k3", 5, 8, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.storedLo));
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        p->m_vfoa = 7.2;
        p->m_mode = MODE_LSB;
        p->m_locut = 2;
        p->m_hicut = 6;
        g_lastbutton = 12;
        g_bandlocut[13] = static_cast<int16_t>(c.storedLo);
        g_bandhicut[13] = static_cast<int16_t>(c.storedHi);
        Click(p, kSsb20);
        EXPECT_EQ(g_current_band, 13);
        EXPECT_EQ(p->m_locut, c.expectLo);
        EXPECT_EQ(p->m_hicut, c.expectHi);
        if (c.storedLo != 255 && c.expectLo == c.storedLo) {
            Click(p, kSsb40);
            EXPECT_EQ(g_bandlocut[13], c.storedLo) << "kept with the band when it is left";
            EXPECT_EQ(g_bandhicut[13], c.storedHi);
        }
    }
}
}  // namespace

namespace {

// The register as the program starts, before any settings: every band's name, edges, VFO A, mode, filter,
// tune power and tuner-memory layout, and no split anywhere.
TEST(BandStackStart, EveryBandStartsAsListed) {
    struct Row {
        int index;
        const char* name;
        double low, high, vfoa;
        char mode;
        int filter, tunepower, tunerslot, slotkhz, nextband;
    };
    const Row rows[] = {
        {0, "160 Meters CW", 1.8, 1.84, 1.8, '3', 34, 255, 0, 10, 10},
        {1, "80 Meters CW", 3.5, 3.75, 3.5, '3', 34, 255, 5, 20, 11},
        {2, "40 Meters CW", 7, 7.15, 7, '3', 34, 255, 19, 40, 12},
        {3, "30 Meters CW", 10.1, 10.15, 10.1, '3', 34, 255, 34, 50, 255},
        {4, "20 Meters CW", 14, 14.15, 14, '3', 34, 255, 36, 50, 13},
        {5, "17 Meters CW", 18.068, 18.11, 18.068, '3', 34, 255, 40, 50, 14},
        {6, "15 Meters CW", 21, 21.2, 21, '3', 34, 255, 42, 50, 15},
        {7, "12 Meters CW", 24.89, 24.93, 24.89, '3', 34, 255, 47, 50, 16},
        {8, "10 Meters CW", 28, 28.3, 28, '3', 34, 255, 49, 50, 17},
        {9, "6 Meters SSB", 50.107, 54, 50.125, '1', 17, 13, 255, 0, 255},
        {10, "160 Meters SSB", 1.84, 2, 1.84, '2', 17, 255, 56, 10, 0},
        {11, "80 Meters SSB", 3.75, 4, 3.8, '2', 17, 255, 73, 20, 1},
        {12, "40 Meters SSB", 7.15, 7.3, 7.2, '2', 17, 255, 87, 40, 2},
        {13, "20 Meters SSB", 14.15, 14.35, 14.195, '1', 17, 255, 102, 50, 4},
        {14, "17 Meters SSB", 18.11, 18.168, 18.12, '1', 17, 255, 107, 50, 5},
        {15, "15 Meters SSB", 21.2, 21.45, 21.25, '1', 17, 255, 110, 50, 6},
        {16, "12 Meters SSB", 24.93, 24.99, 24.94, '1', 17, 255, 116, 50, 7},
        {17, "10 Meters SSB", 28.3, 29.7, 28.4, '1', 17, 255, 119, 50, 8},
        {18, "6 Meters CW", 50, 50.10699999, 50.095, '3', 34, 50, 136, 50, 255},
        {19, "2 Meters", 144, 148, 144.11, '1', 17, 13, 255, 0, 255},
        {20, "60 Meters AM", 4.75, 5.1, 4.75, '0', 2, 255, 255, 0, 255},
        {21, "49 Meters", 5.9, 6.2, 5.96, '0', 2, 255, 255, 0, 255},
        {22, "41 Meters", 7.31, 7.55, 7.31, '0', 2, 255, 255, 0, 255},
        {23, "31 Meters", 9.4, 9.9, 9.4, '0', 2, 255, 255, 0, 255},
        {24, "25 Meters", 11.6, 12.1, 11.5, '0', 2, 255, 255, 0, 255},
        {25, "22 Meters", 13.57, 13.87, 13.5, '0', 2, 255, 255, 0, 255},
        {26, "19 Meters", 15.1, 15.8, 15.05, '0', 2, 255, 255, 0, 255},
        {27, "16 Meters", 17.48, 17.9, 17.6, '0', 2, 255, 255, 0, 255},
        {28, "13 Meters", 21.455, 21.85, 21.455, '0', 2, 255, 255, 0, 255},
        {29, "11 Meters", 25.6, 26.1, 25.6, '0', 2, 255, 255, 0, 255},
        {30, "AM BrdCst", 0.53, 1.705, 1.03, '0', 2, 255, 255, 0, 255},
        {31, "SCRATCH PAD", 0, 0, 14.01, '3', 34, 255, 255, 0, 255},
        {32, "GEN BAND", 90000, 150, 8.01, '0', 34, 255, 255, 0, 255},
        {33, "TV1 BAND", 90000, 0, 0, '1', 17, 13, 255, 0, 255},
        {34, "TV2 BAND", 90000, 0, 0, '1', 17, 13, 255, 0, 255},
        {35, "TV3 BAND", 90000, 0, 0, '1', 17, 13, 255, 0, 255},
        {36, "TV4 BAND", 90000, 0, 0, '1', 17, 13, 255, 0, 255},
        {37, "TV5 BAND", 90000, 0, 0, '1', 17, 13, 255, 0, 255},
        {38, "SCRATCH PAD2", 0, 0, 14.01, '3', 34, 255, 255, 0, 255},
        {39, "60 Meters SSB", 5.25, 5.45, 5.25, '1', 17, 255, 161, 40, 255},
        {40, "SCRATCH PAD3", 0, 0, 14.01, '3', 45, 50, 255, 0, 255},
        {41, "SCRATCH PAD4", 0, 0, 14.01, '3', 45, 50, 255, 0, 255},
        {42, "SCRATCH PADX", 0, 0, 14.01, '3', 45, 50, 255, 0, 255},
    };
    ASSERT_EQ(std::size(rows), static_cast<size_t>(NUM_BANDS));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const BandStackEntry& e = g_bandstack[r.index];
        EXPECT_STREQ(e.name, r.name);
        EXPECT_DOUBLE_EQ(e.low, r.low);
        EXPECT_DOUBLE_EQ(e.high, r.high);
        EXPECT_DOUBLE_EQ(e.vfoa, r.vfoa);
        EXPECT_DOUBLE_EQ(e.vfob, 0);
        EXPECT_EQ(e.mode, r.mode);
        EXPECT_EQ(e.filter, r.filter);
        EXPECT_EQ(e.tunepower, r.tunepower);
        EXPECT_EQ(e.tunerslot, r.tunerslot);
        EXPECT_EQ(e.slotkhz, r.slotkhz);
        EXPECT_EQ(e.nextband, r.nextband);
    }
}

}  // namespace

namespace {

// A band change turns dual watch off on the two-receiver K3 group only; the TS-950 keeps it.
TEST_F(BandStack, BandChangeEndsDualWatchOnlyOnTheTwoReceiverK3) {
    const struct {
        Family family;
        int dualAfter;
    } cases[] = {
        {*FindFamily("k3dual"), 0},
        {{"ts950", [] { g_k2 = 30; }}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family.name);
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        p->m_vfoa = 14.2;
        p->m_vfob = 14.2;
        Click(p, 439);
        ASSERT_EQ(p->Button(439)->GetBiState(), 1);
        Click(p, kCw40);
        EXPECT_EQ(g_current_band, 2);
        EXPECT_EQ(p->Button(439)->GetBiState(), c.dualAfter);
    }
}

// Each band button recalls its own band and is the one lit afterwards.
TEST_F(BandStack, EveryBandButtonRecallsItsBandAndLightsItself) {
    const struct {
        int id, band;
    } buttons[] = {
        {40022, 0},  {40023, 1},  {40024, 2},  {40025, 3},  {40026, 4},  {40027, 5},  {40029, 6},
        {40030, 7},  {40028, 8},  {40125, 18}, {40122, 10}, {40123, 11}, {40032, 39}, {40124, 12},
        {40126, 13}, {40127, 14}, {40129, 15}, {40130, 16}, {40128, 17}, {40031, 9},  {40131, 19},
        {40132, 20}, {40133, 21}, {40134, 22}, {40135, 23}, {40136, 24}, {40137, 25}, {40138, 26},
        {40139, 27}, {40140, 28}, {40141, 29}, {40142, 30}, {40144, 32},
    };
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.id);
        CWnd* w = p->Control(b.id);
        if (!w || !w->IsWindowVisible()) {
            p->OnPanelCommand(b.id);  // a button this face does not show: its command, as a surface sends it
        } else {
            Click(p, b.id);
        }
        EXPECT_EQ(g_current_band, b.band);
        for (const auto& other : buttons) {
            if (CBiStateButton* ob = p->Button(other.id)) {
                EXPECT_EQ(ob->GetBiState(), other.id == b.id ? 1 : 0) << other.id;
            }
        }
    }
}

// The band memories as the settings file holds them, recalled by the band buttons of the started program.
class StartedBandStack : public MainWindowTest {};

constexpr int kGen = 40144;

TEST_F(StartedBandStack, EachBandComesBackAtTheFrequencyTheSettingsFileHolds) {
    Open(
        "[OPERATING STATUS]\nKENWOOD=21\nVFO-A FREQUENCY=14.100\n"
        "[20 Meters SSB]\nFrequency=14.200000\n"
        "[GEN BAND]\nFrequency=8.500000\n"
        "[40 Meters CW]\nFrequency=7.300000\n");
    ASSERT_NE(g_swlpanel, nullptr);
    struct Step {
        int button;
        const char* shown;
    };
    const Step steps[] = {
        {kSsb20, "14.200.000"},  // inside its band
        {kGen, "  8.500.000"},   // general coverage has no edges to keep to
        {kCw40, "  7.000.000"},  // above its band: its low edge
    };
    for (const Step& s : steps) {
        Click(g_swlpanel, s.button);
        EXPECT_EQ(Readout(g_swlpanel->m_DigitsA), s.shown) << s.button;
    }
}

TEST_F(StartedBandStack, ReceiverSettingsOfTheSettingsFileComeBackWithTheBand) {
    Open("[OPERATING STATUS]\nKENWOOD=21\n[20 Meters SSB]\nFrequency=14.200000\nRF GAIN=27\nNB=9\n");
    CSwlPanel* p = g_swlpanel;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->m_RfGainSlider, nullptr);
    ASSERT_NE(p->m_NbSlider, nullptr);
    Click(p, kSsb20);
    EXPECT_EQ(p->m_RfGainSlider->GetPos(), 100);  // 127 - the stored gain
    EXPECT_EQ(p->m_NbSlider->GetPos(), 9);
    ASSERT_NE(p->m_SliderLabels[CSwlPanel::kNbValue], nullptr);
    EXPECT_EQ(p->m_SliderLabels[CSwlPanel::kNbValue]->GetWindowTextString(), "9");
}

// A frequency typed on the keypad into another amateur band takes the mode that band's memory holds, not the
// band plan's.
TEST_F(StartedBandStack, ATypedFrequencyTakesTheModeItsBandHolds) {
    struct Row {
        const char* held;  // the band memory's mode, as the settings file stores it
        const char* shown;
    };
    const Row rows[] = {{"51", "CW"}, {"58", "CWR"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shown);
        Open(std::string("[OPERATING STATUS]\nKENWOOD=21\nPCCW=1\nMODE OLD WAY=0\nVFO-A FREQUENCY=7.100\n"
                         "VFO-A MODE=LSB\n[20 Meters SSB]\nFrequency=14.200000\nMode=") +
             r.held + "\n");
        CSwlPanel* p = g_swlpanel;
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->Button(102)->GetBiState(), 1) << "LSB at the start";
        Click(p, 238);  // the keypad face starts in manual mode: ManMD off, the typed frequency goes to the radio
        for (int id : {5180, 5183, 5178, 5181, 5184, 5177}) Click(p, id);  // 14.25 MHZ
        advance(300);
        EXPECT_EQ(Readout(p->m_DigitsA), "14.250.000");
        EXPECT_EQ(p->Button(103)->GetBiState(), 1) << "the CW button";
        EXPECT_EQ(p->Button(102)->GetBiState(), 0);
        EXPECT_EQ(p->Label(IDC_MODEA_LABEL)->GetWindowTextString(), r.shown);
        TearDown();  // the next row starts a program of its own
    }
}

}  // namespace
