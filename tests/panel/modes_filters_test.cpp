// Mode controls, filter selection and stepping, split, repeater offset, A = B and the exchange,
// driven through the face's buttons.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/dialog.h"
#include "platform/render.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "support/main_window_fixture.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

class Modes : public testsupport::AppTest {};
class Filters : public testsupport::AppTest {};
class Split : public testsupport::AppTest {};

void SetRow(int row, const char* name, int width, int mask) {
    std::memset(g_filtertable[row].name, 0, sizeof g_filtertable[row].name);
    std::strncpy(g_filtertable[row].name, name, sizeof g_filtertable[row].name - 1);
    g_filtertable[row].width = width;
    g_filtertable[row].code = mask;
}

// ---- Modes ----

TEST_F(Modes, ModeMatrix) {
    struct Case {
        const char* what;
        char from;
        int button;
        bool right;
        char expect;
        const char* label;
        int lit;
    };
    const Case cases[] = {
        {"AM", '1', 100, false, '0', "AM", 100},
        {"USB", '0', 101, false, '1', "USB", 101},
        {"LSB", '0', 102, false, '2', "LSB", 102},
        {"CW", '1', 103, false, '3', "CW", 103},
        {"CWR from the CW right click", '1', 103, true, ':', "CWR", 103},
        {"FM", '1', 105, false, '4', "FM", 105},
        {"data once", '1', 106, false, '5', "FT8 ", 106},
        {"data twice", '5', 106, false, '7', "FT8 ", 106},
        {"data thrice", '7', 106, false, '5', "FT8 ", 106},
        {"SAM", '1', 109, false, '6', "SAM", 109},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_rttylabel = "FT8 ";
        p->m_mode = c.from;
        Click(p, c.button, c.right);
        EXPECT_EQ(p->m_mode, c.expect);
        EXPECT_EQ(p->Label(IDC_MODEA_LABEL)->GetWindowTextString(), c.label);
        for (int id : {100, 101, 102, 103, 105, 106, 109})
            EXPECT_EQ(p->Button(id)->GetBiState(), id == c.lit ? 1 : 0) << id;
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    }
}

TEST_F(Modes, ExactDataModeAlwaysGivesTheFirstDataMode) {
    LivePanel live("tentec");
    g_exactdatamode = 1;
    live.panel->m_mode = '5';
    Click(live.panel, 106);
    EXPECT_EQ(live.panel->m_mode, '5');
}

TEST_F(Modes, ModeBringsStepAgcAndFilterUnlessManual) {
    struct Case {
        int manual;
        double vfoa;
        double expectStep;
    };
    // AM: SSBSTEP inside an amateur band, MWSTEP on medium wave, AMSTEP elsewhere.
    const Case cases[] = {{0, 7.1, 10}, {0, 1.0, 10000}, {0, 6.0, 5000}, {1, 6.0, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vfoa);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_ssbstep = 10, g_mwstep = 10000, g_amstep = 5000;
        g_amagc = 3;
        g_amfilterposition = 2;
        p->m_FilterPresets[1].SetFilterCaption(4);
        g_step = 77;
        g_manualmode = c.manual;
        p->m_vfoa = c.vfoa;
        p->m_mode = '1';
        Click(p, 100);
        EXPECT_EQ(p->m_mode, '0');
        EXPECT_DOUBLE_EQ(g_step, c.expectStep);
        EXPECT_EQ(p->m_agc, c.manual ? '2' : '3');
        EXPECT_EQ(p->m_filter, c.manual ? 1 : 4);
    }
}

// The RX-331's USB preset (the FM button's right click) shifts the passband 2000 Hz; the next mode the
// operator picks takes the shift off the drag bar and the filter graphic alike.
TEST_F(Modes, TheNextModeAfterTheUsbPresetClearsItsPassbandShift) {
    LivePanel live("rx340only");
    CSwlPanel* p = live.panel;
    Click(p, 105, true);
    EXPECT_EQ(p->m_PbtDrag.GetValue(), 2000);
    EXPECT_EQ(p->m_FilterControl.GetShift(), 2000);
    EXPECT_EQ(p->Button(IDC_PBT)->GetBiState(), 1);
    Click(p, 103);  // CW
    EXPECT_EQ(p->m_PbtDrag.GetValue(), 0);
    EXPECT_EQ(p->m_FilterControl.GetShift(), 0);
    EXPECT_EQ(p->Button(IDC_PBT)->GetBiState(), 0);
}

TEST_F(Modes, AgcSettingZeroLeavesTheAgc) {
    LivePanel live("tentec");
    g_ssbagc = 0;
    live.panel->setagcmode('1');
    Click(live.panel, 101);
    EXPECT_EQ(live.panel->m_agc, '1');
}

TEST_F(Modes, CwToCwrKeepsStepAgcAndFilter) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_mode = '3';
    g_step = 33;
    g_cwagc = 3;
    p->m_agc = '1';
    p->OnPanelCommand(174);
    EXPECT_EQ(p->m_mode, ':');
    EXPECT_DOUBLE_EQ(g_step, 33);
    EXPECT_EQ(p->m_agc, '1');
}

TEST_F(Modes, CwSsbShiftMovesVfoAByTheBfo) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_adjustcwssb = 1;
    g_bfo = 700;
    g_cwstep = 1;
    g_ssbstep = 1;
    p->m_mode = '1';
    p->m_vfoa = 14.2;
    Click(p, 103);
    EXPECT_NEAR(p->m_vfoa, 14.2007, 1e-9);
    Click(p, 101);
    EXPECT_NEAR(p->m_vfoa, 14.2, 1e-9);
}

// Every button that moves VFO A by the 700 Hz BFO offset, each way: the readout keeps the signal's pitch.
TEST_F(Modes, CwSsbShiftOfEachModeButton) {
    struct Case {
        const char* what;
        char from;
        int button;
        bool right;
        const char* readout;
    };
    const Case cases[] = {
        {"USB to CW", '1', 103, false, "14.200.700"}, {"LSB to CW", '2', 103, false, "14.199.300"},
        {"USB to CWR", '1', 103, true, "14.200.700"}, {"LSB to CWR", '2', 103, true, "14.199.300"},
        {"CW to LSB", '3', 102, false, "14.200.700"}, {"CWR to LSB", ':', 102, false, "14.200.700"},
        {"CW to USB", '3', 101, false, "14.199.300"}, {"CWR to USB", ':', 101, false, "14.199.300"},
        {"AM to CW", '0', 103, false, "14.200.000"},  {"AM to CWR", '0', 103, true, "14.200.000"},
        {"FM to USB", '4', 101, false, "14.200.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_adjustcwssb = 1;
        g_bfo = 700;
        g_cwstep = 1;
        g_ssbstep = 1;
        p->m_mode = c.from;
        p->m_vfoa = 14.2;
        Click(p, c.button, c.right);
        EXPECT_EQ(Readout(p->m_DigitsA), c.readout);
    }
}

TEST_F(Modes, RefusalsWhileTheCarrierIsOn) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_txtune = 1;
    p->m_mode = '1';
    Click(p, 100);
    EXPECT_EQ(p->m_mode, '1');
    p->SetModeLSB();  // code still changes the mode
    EXPECT_EQ(p->m_mode, '2');
    // A data mode set by code while refused keeps the character asked for, not its partner.
    for (char c : {'5', '7', '8', '9'}) {
        p->SetModeByCode(c);
        EXPECT_EQ(p->m_mode, c);
    }
}

// A mode character from elsewhere in the program shows its mode as the mode buttons would.
TEST_F(Modes, ModeByCodeLightsItsButtonAndLabel) {
    struct Case {
        char code, expect;
        const char* label;
        int lit;
    };
    const Case cases[] = {
        {'0', '0', "AM", 100},  {'1', '1', "USB", 101},  {'2', '2', "LSB", 102},
        {'3', '3', "CW", 103},  {'4', '4', "FM", 105},   {':', ':', "CWR", 103},
        {'6', '6', "SAM", 109}, {'5', '5', "FT8 ", 106}, {'7', '7', "FT8 ", 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.code));
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_rttylabel = "FT8 ";
        Click(p, 101);  // from USB
        live.sent().clear();
        p->SetModeByCode(c.code);
        EXPECT_EQ(p->m_mode, c.expect);
        EXPECT_EQ(p->Label(IDC_MODEA_LABEL)->GetWindowTextString(), c.label);
        for (int id : {100, 101, 102, 103, 105, 106, 109})
            EXPECT_EQ(p->Button(id)->GetBiState(), id == c.lit ? 1 : 0) << id;
    }
}

// The SAM button steps the sub-mode on a radio that has them and shows it on the mode label; the TS-990
// names the mode PSK.
TEST_F(Modes, SamButtonStepsTheSubModeAndItsCaption) {
    struct Case {
        const char* family;
        std::vector<std::string> captions;  // after each press
    };
    const Case cases[] = {
        {"rx340only", {"SAMB", "SAML", "SAMU", "SAMB", "SAML"}},
        {"ts990", {"PSK", "PSK"}},
        {"tentec", {"SAM", "SAM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        for (const std::string& caption : c.captions) {
            p->OnPanelCommand(109);
            EXPECT_EQ(p->m_mode, '6');
            EXPECT_EQ(p->Label(202)->GetWindowTextString(), caption);
        }
    }
}

TEST_F(Modes, ModeStepAndItsDeadEnds) {
    struct Case {
        char from, expect;
    };
    const Case cases[] = {{'0', '2'}, {'1', '3'}, {'2', '1'}, {'3', '4'}, {'4', '0'}, {'6', '6'}, {'5', '5'}};
    for (const Case& c : cases) {
        LivePanel live("tentec");
        live.panel->m_mode = c.from;
        live.panel->OnPanelCommand(235);
        EXPECT_EQ(live.panel->m_mode, c.expect) << c.from;
    }
}

TEST_F(Modes, VfoBModeButtonsSetItsAgcFilterAndStep) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_cwagc = 2;
    g_cwfilterposition = 3;
    g_cwstep = 50;
    p->m_FilterPresets[2].SetFilterCaption(5);
    g_split = 0;
    p->m_split = 1;
    p->OnPanelCommand(5042);
    EXPECT_EQ(p->m_modeb, '3');
    EXPECT_EQ(g_agcmodeb, '2');
    EXPECT_EQ(g_rxfilterb, 5);
    EXPECT_DOUBLE_EQ(g_stepb, 50);
    EXPECT_EQ(p->Label(IDC_MODEB_LABEL)->GetWindowTextString(), "CW");
    EXPECT_EQ(p->Label(440)->GetWindowTextString(), "250");
    EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
}

TEST_F(Modes, SetAgcModeRemapsByFamily) {
    struct Case {
        const char* family;
        int k2;
        int agc;
        int expect;
        int lit;
    };
    const Case cases[] = {
        {"tentec", 60, '2', '3', 40034},
        {"anan", 75, '2', '2', 40035},
        {"flex6000", 75, '4', '0', 40037},
        {"tentec", 0, '9', '9', 0},
    };
    for (const Case& c : cases) {
        LivePanel live(c.family);
        g_k2 = c.k2;
        live.panel->setagcmode(c.agc);
        EXPECT_EQ(live.panel->m_agc, c.expect) << c.family;
        for (int id = 40034; id <= 40039; ++id)
            if (CBiStateButton* b = live.panel->Button(id)) {
                EXPECT_EQ(b->GetBiState(), id == c.lit ? 1 : 0) << id;
            }
    }
}

// ---- Filters ----

TEST_F(Filters, PresetsApplyTheirStoredPbt) {
    struct Case {
        const char* family;
        int stored;
        int pbtBefore, pbtonBefore;
        int expectPbt, expectOn;
    };
    const Case cases[] = {
        {"tentec", 5000, 120, 1, 120, 1},                               // no stored offset
        {"tentec", 3000, 120, 1, 120, 1}, {"tentec", 0, 120, 1, 0, 0},  // 0 switches PBT off
        {"tentec", 250, 0, 0, 250, 1},    {"k2", 250, 0, 0, 0, 0},      // not on the K2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        g_filterpbt[2] = c.stored;
        p->m_FilterPresets[2].SetFilterCaption(3);
        p->m_FilterPresets[5].SetFilterCaption(3);
        p->m_pbt = c.pbtBefore;
        p->m_pbton = c.pbtonBefore;
        Click(p, 403);
        EXPECT_EQ(p->m_filter, 3);
        EXPECT_EQ(p->m_pbt, c.expectPbt);
        EXPECT_EQ(p->m_pbton, c.expectOn);
        EXPECT_EQ(g_pendingpbt, 5000);
        if (c.stored < 3000) {  // a stored offset lights or darkens the PBT button
            EXPECT_EQ(p->Button(IDC_PBT)->GetBiState(), c.expectOn);
        }
        // Only the pressed preset lights.
        EXPECT_EQ(p->m_FilterPresets[2].GetBiState(), 1);
        EXPECT_EQ(p->m_FilterPresets[5].GetBiState(), 0);
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    }
}

TEST_F(Filters, SelectFilterLightsEveryPresetHoldingTheFilter) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_FilterPresets[2].SetFilterCaption(3);
    p->m_FilterPresets[5].SetFilterCaption(3);
    p->SelectFilter(3);
    EXPECT_EQ(p->m_FilterPresets[2].GetBiState(), 1);
    EXPECT_EQ(p->m_FilterPresets[5].GetBiState(), 1);
}

TEST_F(Filters, IndexesOutsideTheTableAreIgnored) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->SetFilterIndex(2);
    for (int bad : {-1, 58, 1000}) {
        live.sent().clear();
        p->SetFilterIndex(bad);
        p->SelectFilter(bad);
        p->SelectFilterB(bad);
        EXPECT_EQ(p->m_filter, 2);
        EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
    }
    g_panelfilter = 500;
    p->OnPanelCommand(ID_FILTER_UPDATE);
    EXPECT_EQ(p->m_filter, 2);
}

TEST_F(Filters, StepsWrapAtTheEndsOfTheTable) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->SetFilterIndex(5);
    Click(p, 2408, true);  // narrower from the last row
    EXPECT_EQ(p->m_filter, 1);
    Click(p, 2408);  // wider from row 1
    EXPECT_EQ(p->m_filter, 5);
    Click(p, 2408);
    EXPECT_EQ(p->m_filter, 4);
}

// The zero-shift mark in the filter graphic is a dark red line three pixels wide down the middle.
TEST_F(Filters, TheZeroShiftMarkIsThreePixelsWide) {
    LivePanel live("tentec");
    const platform::Image img = platform::GrabClient(&live.panel->m_FilterControl);
    ASSERT_FALSE(img.empty());
    const int s = (img.width - 4) / 2, y = img.height - 4 - 2;
    for (int x : {s - 1, s, s + 1}) EXPECT_EQ(img.at(x, y), RGB(128, 0, 0)) << "x " << x;
}

TEST_F(Filters, RightClickNearTheGraphicsEndsStepsThroughTheTableAndWraps) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    ASSERT_GT(g_filtercount, 2);
    CWnd* graphic = &p->m_FilterControl;
    auto right = [&](int x) {
        platform::SimulateMouse(graphic, WM_RBUTTONDOWN, CPoint(x, 10));
        platform::SimulateMouse(graphic, WM_RBUTTONUP, CPoint(x, 10));
    };
    p->SetFilterIndex(g_filtercount);
    right(85);  // the middle does nothing
    EXPECT_EQ(p->m_filter, g_filtercount);
    right(86);  // next, wrapping past the last row to the first
    EXPECT_EQ(p->m_filter, 1);
    right(30);
    EXPECT_EQ(p->m_filter, 1);
    right(29);  // previous, wrapping below the first row to the last
    EXPECT_EQ(p->m_filter, g_filtercount);
    right(29);
    EXPECT_EQ(p->m_filter, g_filtercount - 1);
    right(86);  // next reaches the last row itself before wrapping
    EXPECT_EQ(p->m_filter, g_filtercount);
}

TEST_F(Filters, K2StepsThroughItsFourWidths) {
    LivePanel live("k2");
    CSwlPanel* p = live.panel;
    g_k2cwfl[0] = 1200, g_k2cwfl[1] = 675, g_k2cwfl[2] = 375, g_k2cwfl[3] = 200;
    SetRow(1, "1.2 kHz", 1200, 1);
    SetRow(2, "700 Hz", 700, 1);
    SetRow(3, "375 Hz", 375, 1);
    SetRow(4, "200 Hz", 200, 1);
    SetRow(5, "675 Hz", 675, 1);
    g_filtercount = 5;
    p->m_mode = '3';
    struct Case {
        int from;
        bool up;
        int expect;
    };
    const Case cases[] = {
        {2, false, 1},  // 700 is nearest 675; the entry before is 1200
        {2, true, 3},   // after 675 comes 375
        {4, true, 1},   // after the fourth comes the first
        {1, false, 4},  // before the first comes the fourth
    };
    for (const Case& c : cases) {
        p->SetFilterIndex(c.from);
        p->OnPanelCommand(c.up ? 2414 : 2408);
        EXPECT_EQ(p->m_filter, c.expect) << c.from << (c.up ? " up" : " down");
    }
    // A width the table does not hold leaves the filter.
    g_k2cwfl[0] = 1500;
    p->SetFilterIndex(2);
    p->OnPanelCommand(2408);
    EXPECT_EQ(p->m_filter, 2);
}

TEST_F(Filters, Ts590StepsByModeMaskAndStopsAfterOnePass) {
    LivePanel live("ts590");
    CSwlPanel* p = live.panel;
    SetRow(1, "2.7 kHz", 2700, 0x04);
    SetRow(2, "500 Hz", 500, 0x01);
    SetRow(3, "2.4 kHz", 2400, 0x04);
    SetRow(4, "250 Hz", 250, 0x01);
    SetRow(5, "6 kHz", 6000, 0x08);
    g_filtercount = 5;
    p->m_mode = '1';
    p->SetFilterIndex(1);
    p->OnPanelCommand(2414);
    EXPECT_EQ(p->m_filter, 3);
    p->OnPanelCommand(2414);
    EXPECT_EQ(p->m_filter, 1);  // wraps past the AM and CW rows
    p->m_mode = '5';            // no row allows data: one pass, then stay
    p->OnPanelCommand(2414);
    EXPECT_EQ(p->m_filter, 1);
    p->m_mode = '4';  // nothing in FM
    p->OnPanelCommand(2408);
    EXPECT_EQ(p->m_filter, 1);
}

TEST_F(Filters, LowCutShiftsThePassbandWithinItsLimit) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    SetRow(1, "2.6 kHz", 2600, 4);
    SetRow(2, "2.4 kHz", 2400, 4);
    SetRow(3, "1.8 kHz", 1800, 4);
    g_filtercount = 3;
    g_pbtlimit = 500;
    p->m_mode = '1';
    p->SetFilterIndex(2);
    Click(p, 2418);  // wider: 2400 -> 2600, the passband moves -200
    EXPECT_EQ(p->m_filter, 1);
    EXPECT_EQ(p->m_pbt, -200);
    EXPECT_EQ(p->m_pbton, 1);
    p->SetFilterIndex(2);
    p->m_pbt = 0;
    Click(p, 2418, true);  // narrower: 2400 -> 1800 would shift +600, beyond the limit
    EXPECT_EQ(p->m_filter, 2);
    EXPECT_EQ(p->m_pbt, 0);
    p->m_mode = '3';  // only in the sidebands
    Click(p, 2418);
    EXPECT_EQ(p->m_filter, 2);
}

// With PBT already on, each wider step adds its width change to the shift and the PBT button stays lit; off
// an RX-331-family receiver LSB moves the passband the same way as USB.
TEST_F(Filters, LowCutStepsAddUpOnAShiftAlreadyOn) {
    for (char mode : {'1', '2'}) {
        SCOPED_TRACE(mode);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        SetRow(1, "3.0 kHz", 3000, 4);
        SetRow(2, "2.6 kHz", 2600, 4);
        SetRow(3, "2.4 kHz", 2400, 4);
        g_filtercount = 3;
        g_pbtlimit = 1000;
        p->m_mode = mode;
        p->SetFilterIndex(3);
        Click(p, 2418);  // 2400 -> 2600: -200, and PBT goes on
        EXPECT_EQ(p->m_pbt, -200);
        Click(p, 2418);  // 2600 -> 3000: a further -400
        EXPECT_EQ(p->m_filter, 1);
        EXPECT_EQ(p->m_pbt, -600);
        EXPECT_EQ(p->m_pbton, 1);
        ASSERT_NE(p->m_PbtButton, nullptr);
        EXPECT_EQ(p->m_PbtButton->GetBiState(), 1);
    }
}

// The VFO B filter step takes the K2 widths on a K2 without a second receiver and while dual watch runs on
// its second receiver (type 4); any other arrangement steps row by row.
TEST_F(Filters, VfoBFilterStepFollowsTheSecondReceiver) {
    struct Case {
        const char* what;
        const char* family;
        int rx2type;
        bool dual;
        int start;
        int command;  // 2409 wider, 2415 narrower
        int expect;
    };
    const Case cases[] = {
        // Narrower from 2.7 kHz: after 2700 comes 1800 (row 3); row by row, one row on is 2.1 kHz (row 2).
        {"K2 without a second receiver", "k2", 0, false, 1, 2415, 3},
        {"K2 with its second receiver in dual watch", "k2", 4, true, 1, 2415, 3},
        {"K2 with its second receiver, dual watch off", "k2", 4, false, 1, 2415, 2},
        {"Ten-Tec with another second receiver in dual watch", "tentec", 1, true, 1, 2415, 2},
        // Wider from 2.1 kHz: nearest is 1800, before it 2700, and the first row not above that is row 1.
        {"K2 without a second receiver, wider to the first row", "k2", 0, false, 2, 2409, 1},
    };
    const char* const captions[] = {"", "2.7", "2.1", "1.8"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        g_rx2type = c.rx2type;
        g_k2ssbfl[0] = 2700, g_k2ssbfl[1] = 1800, g_k2ssbfl[2] = 700, g_k2ssbfl[3] = 400;
        SetRow(1, "2.7 kHz", 2700, 4);
        SetRow(2, "2.1 kHz", 2100, 4);
        SetRow(3, "1.8 kHz", 1800, 4);
        SetRow(4, "700 Hz", 700, 1);
        SetRow(5, "400 Hz", 400, 1);
        g_filtercount = 5;
        p->OnPanelCommand(5038);  // VFO B to USB: the SSB widths
        if (c.dual) p->OnPanelCommand(IDC_DUAL);
        ASSERT_EQ(p->m_dual, c.dual ? 1 : 0);
        p->SelectFilterB(c.start);
        p->OnPanelCommand(c.command);
        EXPECT_EQ(g_rxfilterb, c.expect);
        EXPECT_EQ(p->Label(440)->GetWindowTextString(), captions[c.expect]);
    }
}

TEST_F(Filters, KenwoodCutsStopAtTheirTop) {
    struct Case {
        const char* family;
        int kenwood;
        char mode;
        int clicks;
        int lo, hi;
    };
    const Case cases[] = {{"ts590", 3, '1', 40, 21, 27},
                          {"ts590", 1, '1', 40, 11, 13},
                          {"ts590", 1, '0', 40, 3, 3},
                          {"ts590", 1, '3', 5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kenwood);
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        g_kenwood70 = c.kenwood;
        p->m_mode = c.mode;
        for (int i = 0; i < c.clicks; ++i) {
            p->OnPanelCommand(2419);
            p->OnPanelCommand(2491);  // on group 70 the right click raises the high cut
        }
        EXPECT_EQ(p->m_locut, c.lo);
        EXPECT_EQ(p->m_hicut, c.hi);
        p->OnPanelCommand(2490);  // the left click lowers it
        EXPECT_EQ(p->m_hicut, c.hi > 0 ? c.hi - 1 : 0);
    }
}

TEST_F(Filters, VfoBPresetsAndCutsFollowTheirRules) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_FilterPresets[3].SetFilterCaption(4);
    p->OnPanelCommand(1419);  // right click of preset 4
    EXPECT_EQ(g_rxfilterb, 4);
    EXPECT_EQ(p->Label(440)->GetWindowTextString(), "500");
    EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
    p->m_modeb = '3';
    p->OnPanelCommand(2634);
    EXPECT_EQ(p->m_locutb, 0);  // nothing in CW
    p->m_modeb = '1';
    for (int i = 0; i < 20; ++i) p->OnPanelCommand(2634), p->OnPanelCommand(2635);
    EXPECT_EQ(p->m_locutb, 11);
    EXPECT_EQ(p->m_hicutb, 13);
    for (int i = 0; i < 20; ++i) p->OnPanelCommand(2632), p->OnPanelCommand(2633);
    EXPECT_EQ(p->m_locutb, 0);  // the left clicks stop at the lowest index
    EXPECT_EQ(p->m_hicutb, 0);
    g_rxfilterb = 5;
    p->OnPanelCommand(2415);
    EXPECT_EQ(g_rxfilterb, 1);
}

// ---- Split, repeater, A = B, exchange ----

TEST_F(Split, SplitNeedsBothVfosInOneBandUnlessCrossband) {
    struct Case {
        double a, b;
        int crossband;
        int expect;
    };
    const Case cases[] = {{14.2, 7.1, 0, 0}, {14.2, 7.1, 1, 1}, {12.0, 15.0, 0, 1}, {14.2, 14.3, 0, 1}};
    for (const Case& c : cases) {
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_crossband = c.crossband;
        p->m_vfoa = c.a;
        p->m_vfob = c.b;
        Click(p, IDC_SPLIT);
        EXPECT_EQ(p->m_split, c.expect) << c.a << " " << c.b;
        EXPECT_EQ(p->Button(IDC_SPLIT)->GetBiState(), c.expect);
        EXPECT_TRUE(live.Sent(ID_ADJUST_POWER));
    }
}

TEST_F(Split, RepeaterOffsets) {
    struct Case {
        double a;
        double expectB;  // 0 = nothing happens
    };
    const Case cases[] = {{29.7, 0},          {29.599, 29.499}, {147.0, 147.6}, {146.0, 145.4},
                          {53.0, 52.0},       {51.9, 51.3},     {14.2, 0},      {29.598, 0},
                          {29.699, 29.599},   {52.989, 0},      {52.99, 51.99}, {53.999, 52.999},
                          {54.0, 0},          {144.899, 0},     {144.9, 144.3}, {146.999, 146.399},
                          {147.999, 148.599}, {148.0, 0},       {51.799, 0},    {51.8, 51.2},
                          {51.999, 0}};
    for (const Case& c : cases) {
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        p->m_mode = '4';
        p->m_vfoa = c.a;
        p->m_vfob = 1.0;
        Click(p, IDC_SPLIT, true);
        if (c.expectB == 0) {
            EXPECT_DOUBLE_EQ(p->m_vfob, 1.0) << c.a;
            EXPECT_EQ(p->m_split, 0);
        } else {
            EXPECT_NEAR(p->m_vfob, c.expectB, 1e-9) << c.a;
            EXPECT_EQ(p->m_split, 1);
            EXPECT_EQ(p->m_modeb, '4');
        }
    }
}

TEST_F(Split, AEqualsBCopiesVfoA) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_vfoa = 7.123;
    p->m_mode = '3';
    p->SetFilterIndex(4);
    p->m_agc = '1';
    g_step = 100;
    g_vfobstep = 0;
    Click(p, 225);
    EXPECT_DOUBLE_EQ(p->m_vfob, 7.123);
    EXPECT_EQ(p->m_modeb, '3');
    EXPECT_EQ(g_rxfilterb, 4);
    EXPECT_EQ(g_agcmodeb, '1');
    EXPECT_DOUBLE_EQ(g_stepb, 100);
    EXPECT_EQ(g_bandchanged, 1);
    EXPECT_EQ(Readout(p->m_DigitsB), "  7.123.000");
    EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
}

TEST_F(Split, SwapExchangesTheVfos) {
    struct Case {
        double vfobstep;
        double expectStep, expectStepB;
    };
    const Case cases[] = {{0, 500, 10}, {100, 10, 100}};
    for (const Case& c : cases) {
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_vfobstep = c.vfobstep;
        p->m_vfoa = 14.2;
        p->m_mode = '1';
        p->SetFilterIndex(2);
        p->m_agc = '3';
        p->m_vfob = 7.05;
        p->m_modeb = '3';
        g_rxfilterb = 4;
        g_agcmodeb = '1';
        g_step = 10;
        g_stepb = 500;
        Click(p, 229);
        EXPECT_DOUBLE_EQ(p->m_vfoa, 7.05);
        EXPECT_DOUBLE_EQ(p->m_vfob, 14.2);
        EXPECT_EQ(p->m_mode, '3');
        EXPECT_EQ(p->m_modeb, '1');
        EXPECT_EQ(p->m_filter, 4);
        EXPECT_EQ(g_rxfilterb, 2);
        EXPECT_EQ(p->m_agc, '1');
        EXPECT_EQ(g_agcmodeb, '3');
        EXPECT_DOUBLE_EQ(g_step, c.expectStep);
        EXPECT_DOUBLE_EQ(g_stepb, c.expectStepB);
        EXPECT_EQ(Readout(p->m_DigitsA), "  7.050.000");
        EXPECT_EQ(p->Button(103)->GetBiState(), 1);
    }
}

// Holding "REV" listens on VFO B for as long as the button is down; letting go puts the VFOs back.
TEST_F(Split, HoldingRevListensOnVfoBUntilReleased) {
    LivePanel live("k3");
    CSwlPanel* p = live.panel;
    p->m_vfoa = 14.2;
    p->m_vfob = 7.05;
    Click(p, 229);
    Click(p, 229);  // both readouts drawn from the two VFOs as they stand
    ASSERT_EQ(Readout(p->m_DigitsA), "14.200.000");
    CWnd* rev = p->Control(108);
    ASSERT_NE(rev, nullptr);
    CRect r;
    rev->GetClientRect(&r);
    const CPoint centre(r.Width() / 2, r.Height() / 2);
    platform::SimulateMouse(rev, WM_LBUTTONDOWN, centre, MK_LBUTTON);
    EXPECT_EQ(Readout(p->m_DigitsA), "  7.050.000");
    EXPECT_EQ(Readout(p->m_DigitsB), "14.200.000");
    platform::SimulateMouse(rev, WM_LBUTTONUP, centre);
    EXPECT_EQ(Readout(p->m_DigitsA), "14.200.000");
    EXPECT_EQ(Readout(p->m_DigitsB), "  7.050.000");
}

TEST_F(Split, TurningDualWatchOffDropsAWaitingMuteRequest) {
    LivePanel live("k3dual");
    CSwlPanel* p = live.panel;
    ASSERT_NE(p->Button(439), nullptr);
    const std::string blank(37, ' ');
    dir.write("rx2.dat", blank);
    g_rx320transferfile = "rx2.dat";
    p->OnPanelCommand(439);
    ASSERT_EQ(p->m_dual, 1);
    g_dualmute = 1;  // the partner program asked for dual watch with the main receiver muted
    p->OnPanelCommand(439);
    EXPECT_EQ(p->Button(439)->GetBiState(), 0);
    EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
    rx320transfer();
    EXPECT_EQ(dir.read("rx2.dat"), blank);  // dual watch is off: the partner gets no record
    g_rx320transferfile.clear();
}

// Diversity turns dual watch on and names itself on the dual label, except on the two-receiver K3 group
// while dual watch is already on; turning dual watch off clears the label.
TEST_F(Split, DiversityByRadioAndItsLabel) {
    const struct {
        Family family;
        bool dualFirst;
        const char* label;  // the dual label after the diversity command
    } cases[] = {
        {*FindFamily("k3dual"), true, ""},
        {*FindFamily("k3dual"), false, "DIV"},
        {{"ts950", [] { g_k2 = 30; }}, true, "DIV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family.name << (c.dualFirst ? " dual on" : " dual off"));
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        p->m_vfoa = p->m_vfob = 14.2;
        if (c.dualFirst) Click(p, 439);
        p->OnPanelCommand(177);  // no button on these faces: the command as a surface or menu sends it
        EXPECT_EQ(p->Label(IDC_DUAL_LABEL)->GetWindowTextString(), c.label);
        EXPECT_EQ(p->Button(439)->GetBiState(), 1);
        Click(p, 439);
        EXPECT_EQ(p->Button(439)->GetBiState(), 0);
        EXPECT_EQ(p->Label(IDC_DUAL_LABEL)->GetWindowTextString(), "");
    }
}

// The sub-receiver antenna button names the antenna chosen and tells the main window.
TEST_F(Split, SubReceiverAntennaButtonNamesItsChoice) {
    LivePanel live("k3dual");
    CSwlPanel* p = live.panel;
    Click(p, 5115);
    EXPECT_EQ(p->Button(5115)->GetWindowTextString(), "S Aux");
    EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    Click(p, 5115);
    EXPECT_EQ(p->Button(5115)->GetWindowTextString(), "S Main");
}

TEST_F(Split, DualWatchOnTheKx3RefusesAFarVfoB) {
    LivePanel live("k3");
    CSwlPanel* p = live.panel;
    g_kx = 1;
    std::vector<std::string> shown;
    platform::SetMessageBoxScript([&](const std::string& caption, const std::string& text, UINT) {
        shown.push_back(caption + "|" + text);
        return IDOK;
    });
    p->m_vfoa = 14.2;
    p->m_vfob = 14.216;
    p->OnPanelCommand(439);
    EXPECT_EQ(p->m_dual, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "No Dual Watch|VFO B is not within 15 khz of VFO A");
    p->m_vfob = 14.21;
    p->OnPanelCommand(439);
    EXPECT_EQ(p->m_dual, 1);
    EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
}

}  // namespace

namespace {

// Each of the twelve presets applies its own stored offset and lights alone; the offset is applied on
// every radio but the K2 group (codes 1 to 10), and only below 3000 Hz.
TEST_F(Filters, EachPresetAppliesItsOwnOffsetOutsideTheK2GroupAndBelow3000) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        for (int i = 0; i < 12; ++i) {
            g_filterpbt[i] = 10 * (i + 1);
            p->m_FilterPresets[i].SetFilterCaption(1 + i % 5);
        }
        Click(p, 400 + n);
        EXPECT_EQ(p->m_filter, 1 + (n - 1) % 5);
        EXPECT_EQ(p->m_pbt, 10 * n);
        EXPECT_EQ(p->m_pbton, 1);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(p->m_FilterPresets[i].GetBiState(), i == n - 1 ? 1 : 0) << i;
    }
    struct Case {
        int k2, stored;
        bool applied;
    };
    // Model codes either side of the bound: the K2 and the logging port's code keep their offset, the TS-850
    // (the next code of the list) takes it.
    const Case cases[] = {{0, 250, true},  {1, 250, false}, {10, 250, false},
                          {20, 250, true}, {0, 2999, true}, {0, 3000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k2 " << c.k2 << " stored " << c.stored);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_k2 = c.k2;
        g_filterpbt[0] = c.stored;
        p->m_FilterPresets[0].SetFilterCaption(2);
        p->m_pbt = 40;
        Click(p, 401);
        EXPECT_EQ(p->m_pbt, c.applied ? c.stored : 40);
        EXPECT_EQ(g_pendingpbt, 5000);
    }
}

}  // namespace

namespace {

// setagcmode's '2' -> '3' rule on both sides of every model bound, the Expert SDR's remap and the Flex
// 6000's '4'; the lit button follows the stored character.
TEST_F(Modes, SetAgcModeOnBothSidesOfEachModelBound) {
    struct Case {
        int k2, yaesu, expert, slicemode;
        int agc, expect, lit;
    };
    const Case cases[] = {
        {1, 0, 0, 0, '2', '2', 40035},  {2, 0, 0, 0, '2', '3', 40034},   {49, 0, 0, 0, '2', '3', 40034},
        {50, 0, 0, 0, '2', '2', 40035}, {60, 0, 0, 0, '2', '3', 40034},  {74, 0, 0, 0, '2', '3', 40034},
        {75, 0, 0, 0, '2', '2', 40035}, {80, 20, 0, 0, '2', '2', 40035}, {80, 0, 0, 0, '2', '3', 40034},
        {90, 0, 0, 0, '2', '2', 40035}, {99, 0, 0, 0, '2', '3', 40034},  {100, 0, 0, 0, '2', '2', 40035},
        {60, 0, 0, 0, '1', '1', 40036}, {70, 0, 1, 0, '3', '0', 40037},  {70, 0, 1, 0, '2', '3', 40034},
        {70, 0, 1, 0, '1', '1', 40036}, {75, 0, 0, 2, '4', '0', 40037},  {75, 0, 0, 1, '4', '4', 40037},
        {0, 0, 0, 0, '5', '5', 40038},  {0, 0, 0, 0, '6', '6', 40039},   {0, 0, 0, 0, '0', '0', 40037},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k2 " << c.k2 << " yaesu " << c.yaesu << " expert " << c.expert
                                        << " slice " << c.slicemode << " agc " << char(c.agc));
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_k2 = c.k2;
        g_yaesu = c.yaesu;
        g_expert = c.expert;
        g_slicemode = c.slicemode;
        p->setagcmode(c.agc);
        EXPECT_EQ(p->m_agc, c.expect);
        for (int id = 40034; id <= 40039; ++id)
            if (CBiStateButton* b = p->Button(id)) {
                EXPECT_EQ(b->GetBiState(), id == c.lit ? 1 : 0) << id;
            }
        EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
    }
}

// The Off button stores '0' on the radios without a separate off-and-long pair, '4' on the others; every
// AGC button lights alone.
TEST_F(Modes, AgcButtonsByRadio) {
    struct Case {
        std::function<void()> radio;
        const char* what;
        int off;
    };
    const Case cases[] = {
        {[] {}, "default Ten-Tec", '4'},
        {[] { g_omni7 = 1; }, "Omni VII", '0'},
        {[] { g_omni7fp = 1; }, "Omni VII front panel", '0'},
        {[] { g_yaesu = 10; }, "a Yaesu", '0'},
        {[] { g_k2 = 70, g_kenwood70 = 2; }, "TS-990S", '0'},
        {[] { g_k2 = 70, g_kenwood70 = 3; }, "TS-890S", '0'},
        {[] { g_k2 = 75, g_slicemode = 2; }, "Flex 6000", '0'},
        {[] { g_k2 = 75, g_slicemode = 1; }, "PowerSDR", '4'},
        {[] { g_k2 = 70; }, "code 70", '0'},
        {[] { g_k2 = 80; }, "code 80", '0'},
        {[] { g_k2 = 60; }, "code 60", '4'},
        {[] { g_k2 = 90; }, "code 90", '4'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        c.radio();
        p->OnPanelCommand(40037);
        EXPECT_EQ(p->m_agc, c.off);
    }
    const struct {
        int id, agc;
    } buttons[] = {{40034, '3'}, {40035, '2'}, {40036, '1'}, {40038, '5'}, {40039, '6'}};
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    for (const auto& b : buttons) {
        live.sent().clear();
        p->OnPanelCommand(b.id);
        EXPECT_EQ(p->m_agc, b.agc) << b.id;
        for (int id = 40034; id <= 40039; ++id)
            if (CBiStateButton* other = p->Button(id)) {
                EXPECT_EQ(other->GetBiState(), id == b.id ? 1 : 0) << b.id << " " << id;
            }
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    }
}

}  // namespace

namespace {

// Each VFO B mode button brings its mode's AGC, filter position and step, each from its own setting.
TEST_F(Modes, EveryVfoBModeButtonTakesItsOwnModeSettings) {
    struct Case {
        int id;
        char mode;
        char agc;
        int filter;  // 0: unchanged
        double step;
    };
    const Case cases[] = {
        {5036, '0', '1', 1, 5000}, {5037, '2', '2', 2, 20},   {5038, '1', '2', 2, 20},
        {5039, '4', '6', 0, 1250}, {5040, '6', '1', 1, 5000}, {5041, '5', '4', 4, 30},
        {5042, '3', '3', 5, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_amagc = 1, g_ssbagc = 2, g_cwagc = 3, g_rttyagc = 4, g_fmagc = 6;
        g_amstep = 5000, g_ssbstep = 20, g_cwstep = 40, g_rttystep = 30, g_fmstep = 1250;
        g_amfilterposition = 1, g_ssbfilterposition = 2, g_rttyfilterposition = 4, g_cwfilterposition = 5;
        for (int n = 1; n <= 5; ++n) p->m_FilterPresets[n - 1].SetFilterCaption(n);
        g_rxfilterb = 3;
        p->OnPanelCommand(c.id);
        EXPECT_EQ(p->m_modeb, c.mode);
        EXPECT_EQ(g_agcmodeb, c.agc);
        EXPECT_EQ(g_rxfilterb, c.filter ? c.filter : 3);
        EXPECT_DOUBLE_EQ(g_stepb, c.step);
    }
}

}  // namespace

namespace {

// The step the AM and SAM setters bring, on both sides of the medium-wave edges and inside a ham band.
TEST_F(Modes, AmAndSamStepsByFrequencyAndRadio) {
    struct Case {
        char mode;
        double mhz;
        int yaesu;
        double step;
    };
    const Case cases[] = {
        {'0', 0.53, 0, 5000}, {'0', 0.531, 0, 9000},  {'0', 1.699, 0, 9000}, {'0', 1.7, 0, 5000},
        {'0', 7.1, 0, 20},    {'0', 6.0, 0, 5000},    {'6', 0.531, 0, 9000}, {'6', 6.0, 0, 3},
        {'6', 6.0, 20, 30},   {'6', 1.699, 20, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.mhz << " yaesu " << c.yaesu);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_yaesu = c.yaesu;
        g_manualmode = 0;
        g_roundoff = 0;
        g_amstep = 5000, g_mwstep = 9000, g_ssbstep = 20, g_samstep = 3, g_rttystep = 30;
        p->m_mode = '1';
        p->m_vfoa = c.mhz;
        if (c.mode == '0')
            p->SetModeAM();
        else
            p->SetModeSAM();
        EXPECT_EQ(p->m_mode, c.mode);
        EXPECT_DOUBLE_EQ(g_step, c.step);
    }
}

}  // namespace

namespace {

// The top cut index per model and mode, and the modes in which the cuts do nothing. On groups 70, 80 and
// 90 the right click of "HI" raises the high cut, on the others the left click does.
TEST_F(Filters, CutTopsForEveryModelAndMode) {
    struct Case {
        int k2, kenwood;
        char mode;
        int lo, hi;
    };
    const Case cases[] = {
        {50, 0, '0', 3, 5},  {50, 0, '1', 9, 11},  {50, 0, '2', 9, 11},  {50, 0, '3', 0, 0},
        {50, 0, '4', 0, 0},  {70, 1, '0', 3, 3},   {70, 1, '1', 11, 13}, {70, 3, '1', 21, 27},
        {70, 3, '0', 3, 13}, {70, 1, '3', 0, 0},   {80, 0, '1', 11, 13}, {90, 0, '1', 11, 11},
        {90, 0, '0', 3, 3},  {90, 0, '3', 0, 0},   {60, 0, '1', 20, 20}, {40, 0, '4', 20, 20},
        {30, 0, '4', 0, 0},  {30, 0, '1', 20, 20}, {20, 0, '3', 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k2 " << c.k2 << " kenwood " << c.kenwood << " mode " << c.mode);
        LivePanel live("ts590");
        CSwlPanel* p = live.panel;
        g_k2 = c.k2;
        g_kenwood70 = c.kenwood;
        p->m_mode = c.mode;
        p->m_locut = p->m_hicut = 0;
        const bool group = c.k2 == 70 || c.k2 == 80 || c.k2 == 90;
        for (int i = 0; i < 40; ++i) {
            p->OnPanelCommand(2419);
            p->OnPanelCommand(group ? 2491 : 2490);
        }
        EXPECT_EQ(p->m_locut, c.lo);
        EXPECT_EQ(p->m_hicut, c.hi);
    }
}

// The KX3 takes dual watch with VFO B up to 15 kHz from VFO A, on either side and on any band; a hertz
// further is refused.
TEST_F(Split, DualWatchOnTheKx3TakesVfoBExactly15KhzAway) {
    struct Case {
        const char* vfoa;
        const char* vfob;
        bool on;
    };
    const Case cases[] = {
        {"14.2\n", "14.215\n", true},     {"14.2\n", "14.185\n", true},     {"7.1\n", "7.115\n", true},
        {"3.5\n", "3.515\n", true},       {"28.5\n", "28.515\n", true},     {"50.1\n", "50.085\n", true},
        {"14.2\n", "14.215001\n", false}, {"14.2\n", "14.184999\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vfoa) + " " + c.vfob);
        LivePanel live("k3");
        CSwlPanel* p = live.panel;
        g_kx = 1;
        g_manualmode = 1;  // a typed VFO A goes to the panel at once
        int shown = 0;
        platform::SetMessageBoxScript([&](const std::string&, const std::string&, UINT) {
            ++shown;
            return IDOK;
        });
        auto type = [](CNumericEdit& cell, const char* text) {
            for (const char* k = text; *k; ++k)
                platform::SimulateKey(&cell, *k == '.' ? VK_OEM_PERIOD : *k == '\n' ? VK_RETURN : *k);
        };
        type(p->m_DigitsA[4], c.vfoa);
        type(p->m_DigitsB[4], c.vfob);
        ASSERT_NEAR(p->m_vfoa, std::atof(c.vfoa), 1e-9);
        ASSERT_NEAR(p->m_vfob, std::atof(c.vfob), 1e-9);
        p->OnPanelCommand(439);  // DUAL (a control-surface or menu press where the face has no button)
        EXPECT_EQ(p->m_dual, c.on ? 1 : 0);
        EXPECT_EQ(shown, c.on ? 0 : 1);
    }
}

}  // namespace

namespace {

// CW reverse from the CW button's right click takes the AGC of "CWAGC" unless that is 0, which leaves the
// AGC as it was; the lit AGC button shows it.
class StartedModes : public MainWindowTest {};

TEST_F(StartedModes, CwReverseTakesTheCwAgcUnlessItIsZero) {
    const struct {
        const char* cwagc;
        int lit;  // the AGC button lit afterwards
    } rows[] = {
        {"1", 40036},  // AGC 1
        {"0", 40034},  // left at the AGC 3 of the settings file
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cwagc);
        if (g_mainwin) {
            g_mainwin->DestroyPanels();
            g_mainwin->DestroyWindow();
        }
        Open(std::string("[OPERATING STATUS]\nAGC MODE=3\nCWAGC=") + r.cwagc + "\n");
        CSwlPanel* p = g_swlpanel;
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->Button(40034)->GetBiState(), 1) << "AGC 3 at start";
        Click(p, IDC_CW, true);
        EXPECT_EQ(p->m_mode, MODE_CWR);
        for (int id = 40034; id <= 40039; ++id)
            if (CBiStateButton* b = p->Button(id)) {
                EXPECT_EQ(b->GetBiState(), id == r.lit ? 1 : 0) << id;
            }
    }
}

}  // namespace
