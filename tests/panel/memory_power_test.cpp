// The power scale, memory recall/scan/store, receiver B's AGC, the monitor-pan preamplifier, the
// transmit colours of the readouts and the status labels.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "platform/dialog.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "support/panel_fixture.h"
#include "widgets/numeric_edit.h"

namespace {

using namespace paneltest;

class Memory : public testsupport::AppTest {};

TEST_F(Memory, TxScaleSwitchesTheFineScaleBelowSixtyMegahertz) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    CBiStateButton* b = p->Button(IDC_TX_SCALE);
    ASSERT_NE(b, nullptr);
    g_power = 50;
    g_powerfactor = 1;
    p->m_vfoa = 60.0;
    p->OnPanelCommand(IDC_TX_SCALE);
    EXPECT_DOUBLE_EQ(g_powerfactor, 1.0);  // at 60 MHz nothing happens
    p->m_vfoa = 14.0;
    p->OnPanelCommand(IDC_TX_SCALE);
    EXPECT_DOUBLE_EQ(g_powerfactor, 3.0);
    EXPECT_EQ(b->GetWindowTextString(), "tx");
    p->OnPanelCommand(IDC_TX_SCALE);
    EXPECT_DOUBLE_EQ(g_powerfactor, 1.0);
    EXPECT_EQ(b->GetWindowTextString(), "TX");
    // The fine scale is off at this point, so a plain toggle would give "tx" and 3; "TX" and 1
    // show that the power decides.
    g_power = 90;  // at 85 or more always back to "TX"
    p->OnPanelCommand(IDC_TX_SCALE);
    EXPECT_EQ(b->GetWindowTextString(), "TX");
    EXPECT_DOUBLE_EQ(g_powerfactor, 1.0);
}

// No memory file means an empty g_station_list here: the next test adds one blank station and the
// same command 422 starts the scan.
TEST_F(Memory, ScanWithoutAMemoryFileSaysSo) {
    LivePanel live("tentec");
    std::vector<std::string> shown;
    // Takes the place of the real message box, which would wait for a click. Caption and text are
    // joined with "|" so that one comparison covers both.
    platform::SetMessageBoxScript([&](const std::string& caption, const std::string& text, UINT) {
        shown.push_back(caption + "|" + text);
        return IDOK;
    });
    g_fscanfreq = 14.2;  // even while a frequency scan runs
    live.panel->OnPanelCommand(422);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Entry Error|No Memory File is Open");
    EXPECT_EQ(g_memscan, 0);
}

TEST_F(Memory, ScanTogglesWithAList) {
    LivePanel live("tentec");
    g_station_list.push_back(std::make_unique<CStation>());
    live.panel->OnPanelCommand(422);
    EXPECT_EQ(g_memscan, 1);
    EXPECT_EQ(live.panel->Button(422)->GetBiState(), 1);
    live.panel->OnPanelCommand(422);
    EXPECT_EQ(g_memscan, 0);
    g_station_list.clear();
}

// No dialog script is installed, and the station sheet then ends as cancelled. The index flag
// starts at 1 so that a store that cleared it would show.
TEST_F(Memory, StoreCancelledLeavesTheListAlone) {
    LivePanel live("tentec");
    g_memory_modified = 0;
    g_stationindexok = 1;
    live.panel->OnPanelCommand(419);
    EXPECT_TRUE(g_station_list.empty());
    EXPECT_EQ(g_memory_modified, 0);
    EXPECT_EQ(g_stationindexok, 1);
}

// The expected value is a character, not a number, and follows no arithmetic on the id: on tentec
// 40054 gives '1' and 40055 gives '4'. The family matters as well, since 40055 gives '0' on
// flex6000.
TEST_F(Memory, ReceiverBAgcButtons) {
    struct Case {
        const char* family;
        int id;
        char expect;
    };
    const Case cases[] = {{"flex6000", 40055, '0'}, {"tentec", 40055, '4'}, {"tentec", 40056, '5'},
                          {"ft991", 40057, '0'},    {"tentec", 40052, '3'}, {"tentec", 40054, '1'}};
    for (const Case& c : cases) {
        LivePanel live(c.family);
        g_dual = 1;
        live.panel->OnPanelCommand(c.id);
        EXPECT_EQ(g_agcmodeb, c.expect) << c.family << " " << c.id;
        EXPECT_TRUE(live.Sent(ID_DUAL_CHANGE));
    }
}

// Command 5226 steps the level up and wraps at the top, so a 6600 goes 2, 3, 4, -1; 5225 goes the
// other way round and takes it from -1 to 4. The 6300 rows only swap between 0 and 2.
TEST_F(Memory, MonitorPanPreampSteps) {
    struct Case {
        int model;
        // Makes a difference in the 6700 rows: from 3 the level wraps to -1 with 1999 and goes on
        // to 4 with 2000, while the 6600 reaches 4 even with 0.
        int version;  // the firmware the radio announced (2.0.0 is 2000)
        int from, id, expect;
    };
    const Case cases[] = {{6500, 0, -1, 5225, 2},
                          {6700, 1999, -1, 5225, 3},
                          {6600, 0, -1, 5225, 4},
                          {6600, 0, 4, 5226, -1},
                          {6300, 0, 2, 5226, 0},
                          {6300, 0, 0, 5225, 2},
                          // the right click's top: 3 on the 6500, 4 on the 6700 from firmware 2000 on
                          {6500, 0, 2, 5226, -1},
                          {6600, 0, 2, 5226, 3},
                          {6500, 0, 3, 5226, -1},
                          {6700, 1999, 3, 5226, -1},
                          {6700, 2000, 3, 5226, 4},
                          {6600, 0, 3, 5226, 4}};
    for (const Case& c : cases) {
        LivePanel live("flex6000");
        g_f6kmodel = c.model;
        g_netradioversion = c.version;
        g_MonPreAmpState = c.from;
        live.panel->OnPanelCommand(c.id);
        EXPECT_EQ(g_MonPreAmpState, c.expect) << c.model << " from " << c.from;
        EXPECT_TRUE(live.Sent(ID_CHECK_PANS));
    }
}

TEST_F(Memory, TransmitTurnsTheReadoutsRed) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    p->m_vfoa = 14.2;
    p->m_vfob = 7.1;
    // Besides choosing the colour this writes the readout anew from m_vfoa: no tuning call is made
    // here, yet the digits below show 14.2.
    p->SetFrequencyColor(1);
    p->SetFrequency2Color(1);
    EXPECT_EQ(g_vfoacolor, 1);
    EXPECT_EQ(g_vfobcolor, 1);
    EXPECT_EQ(Readout(p->m_DigitsA), "14.200.000");
    EXPECT_EQ(Readout(p->m_DigitsB), "  7.100.000");
    auto hasRed = [](CWnd* w) {
        const platform::Image img = platform::GrabClient(w);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.at(x, y) == RGB(255, 0, 0)) return true;
        return false;
    };
    EXPECT_TRUE(hasRed(&p->m_DigitsA[0]));
    // Below 10 MHz the leading box of VFO B is blank and could not show a red digit, so one
    // further right is looked at.
    EXPECT_TRUE(hasRed(&p->m_DigitsB[3]));
    p->SetFrequencyColor(0);
    EXPECT_FALSE(hasRed(&p->m_DigitsA[0]));
}

TEST_F(Memory, StatusLabels) {
    LivePanel live("kachina");
    CSwlPanel* p = live.panel;
    p->ShowSwr("1.50");
    EXPECT_EQ(p->Label(IDC_STATUS_LABEL)->GetWindowTextString(), "1.50");
    // The first argument is the receive antenna, the second the transmit one; 0 is A and 1 is B.
    // The two calls use opposite pairs, so swapped arguments would be noticed.
    p->ShowKachinaAntennas(1, 0);
    EXPECT_EQ(p->Button(IDC_RX_ANT)->GetWindowTextString(), "RxAnt B");
    EXPECT_EQ(p->Button(IDC_TX_ANT)->GetWindowTextString(), "TxAnt A");
    p->ShowKachinaAntennas(0, 1);
    EXPECT_EQ(p->Button(IDC_RX_ANT)->GetWindowTextString(), "RxAnt A");
    EXPECT_EQ(p->Button(IDC_TX_ANT)->GetWindowTextString(), "TxAnt B");
    p->ShowSavingSettings();
    EXPECT_TRUE(p->Control(IDC_SAVING_LABEL)->GetStyle() & WS_VISIBLE);
}

}  // namespace

namespace {

// What the station sheet shows for VFO A's mode, one row per mode character and per radio the name
// depends on; OK stores it with split only when split is on.
TEST_F(Memory, StoreShowsTheModeOfVfoAAndStoresWhatTheSheetHolds) {
    struct Case {
        char mode;
        // Changes to the globals that alter a mode's name, applied once the panel is live; an
        // empty function means none and must not be called, since that would throw.
        std::function<void()> radio;
        const char* shown;  // the sheet's mode selection
    };
    const Case cases[] = {
        {'3', nullptr, "CW"},
        {':', nullptr, "CWR"},
        {'1', nullptr, "USB"},
        {'2', nullptr, "LSB"},
        {'4', nullptr, "FM"},
        {'6', nullptr, "SAM"},
        {'6', [] { g_yaesu = 20; }, "PKT"},
        {'5', nullptr, "RTTY"},
        {'8', nullptr, "RTTY2"},
        {'7', nullptr, "RTTYR"},
        {'9', nullptr, "RTTY2R"},
        {'0', nullptr, "AM"},
        {'x', nullptr, "AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        LivePanel live("tentec");
        if (c.radio) c.radio();
        g_station_list.clear();
        CSwlPanel* p = live.panel;
        p->m_mode = c.mode;
        p->m_vfoa = 7.1;
        p->m_vfob = 7.2;
        // Only the CW row turns split on. VFO B holds 7.2 in all rows, so the 0 expected elsewhere
        // proves that split, not VFO B, decides what is stored.
        p->m_split = c.mode == '3' ? 1 : 0;
        std::string shown;
        // Plays the user: reads the selected mode, then sends IDOK as a press of OK would. If the
        // combo box is missing or has no selection, shown stays empty and the comparison below
        // fails. The script is removed right after the command because it refers to the local
        // shown.
        platform::SetDialogScript([&](CDialog& d) {
            CComboBox* mode = static_cast<CComboBox*>(d.GetDlgItem(3076));
            if (mode && mode->GetCurSel() >= 0) mode->GetLBText(mode->GetCurSel(), shown);
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        p->OnPanelCommand(419);
        platform::SetDialogScript(nullptr);
        EXPECT_EQ(shown, c.shown);
        ASSERT_EQ(g_station_list.size(), 1u);
        EXPECT_EQ(g_station_list[0]->mode, c.shown);
        EXPECT_DOUBLE_EQ(g_station_list[0]->frequency, 7.1);
        EXPECT_DOUBLE_EQ(g_station_list[0]->split_frequency, c.mode == '3' ? 7.2 : 0);
        EXPECT_EQ(g_memory_modified, 1);
        g_station_list.clear();
    }
}

// Store is refused only in channel (PCCW) operation with the lock on; elsewhere nothing blocks it, not
// even a Kachina that has not finished its start.
TEST_F(Memory, StoreIsRefusedOnlyWhileChannelOperationIsLocked) {
    struct Case {
        const char* name;
        const char* family;
        int pccw;
        bool lock;  // LOCK pressed first (the unlocked rows come first: the lock outlives its face)
        bool stored;
    };
    const Case cases[] = {
        {"Kachina starting", "kachina", 0, false, true},
        {"PCCW unlocked", "tentec", 1, false, true},
        {"lock without PCCW", "tentec", 0, true, true},
        {"PCCW locked", "tentec", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LivePanel live(c.family);
        CSwlPanel* p = live.panel;
        g_pccw = c.pccw;                     // the "PCCW" setting
        if (c.lock) p->OnPanelCommand(107);  // LOCK
        g_station_list.clear();
        // Needed for the refused row: the rows before it store and leave the flag at 1.
        g_memory_modified = 0;
        p->m_vfoa = 7.1;
        // Counts how often the sheet opens. A refusal comes before the sheet, so the locked row
        // expects no sheet at all, rather than a sheet whose OK is ignored.
        int sheets = 0;
        platform::SetDialogScript([&](CDialog& d) {
            ++sheets;
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        p->OnPanelCommand(419);
        platform::SetDialogScript(nullptr);
        EXPECT_EQ(sheets, c.stored ? 1 : 0);
        EXPECT_EQ(g_station_list.size(), c.stored ? 1u : 0u);
        EXPECT_EQ(g_memory_modified, c.stored ? 1 : 0);
        g_station_list.clear();
    }
}

// A frequency the range check refuses brings the sheet back with 0; the accepted one is stored once.
TEST_F(Memory, StoreAsksAgainForARefusedFrequency) {
    LivePanel live("tentec");
    g_station_list.clear();
    live.panel->m_vfoa = 7.1;
    std::vector<std::string> shownFrequencies;
    int round = 0;
    platform::SetDialogScript([&](CDialog& d) {
        std::string f;
        d.GetDlgItemText(3207, f);
        shownFrequencies.push_back(f);
        // Enters 35 in the first round and 7.15 in any later one, so a sheet that came back more
        // often would not loop on the refused value; the comparison below would report the extra
        // round. The text shown is recorded before it is overwritten.
        d.SetDlgItemText(3207, round++ == 0 ? "35" : "7.15");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    live.panel->OnPanelCommand(419);
    platform::SetDialogScript(nullptr);
    EXPECT_EQ(shownFrequencies, (std::vector<std::string>{"7.1", "0"}));
    ASSERT_EQ(g_station_list.size(), 1u);
    EXPECT_DOUBLE_EQ(g_station_list[0]->frequency, 7.15);
    g_station_list.clear();
}

}  // namespace

namespace {

// The TX scale button acts only below 60 MHz, and at power 85 or more always returns to "TX".
TEST_F(Memory, TxScaleButtonBelowSixtyMegahertzAndPowerBound) {
    struct Case {
        double mhz;
        int power, fine;
        const char* caption;  // nullptr: unchanged
        double factor;
    };
    // The first two rows stand on either side of the 60 MHz bound, the next two on either side of
    // power 85.
    const Case cases[] = {{59.999, 50, 0, "tx", 3.0},
                          {60.0, 50, 0, nullptr, 1.0},
                          {14.0, 84, 0, "tx", 3.0},
                          {14.0, 85, 0, "TX", 1.0},
                          {14.0, 50, 1, "TX", 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mhz << " power " << c.power << " fine " << c.fine);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        CWnd* button = p->Control(1552);
        ASSERT_NE(button, nullptr);
        // A caption no press would write, so an untouched button can be told from one set to "TX"
        // again. The factor cannot show that, as it starts at 1.0 and three rows expect 1.0.
        button->SetWindowText("x");
        p->m_vfoa = c.mhz;
        g_power = c.power;
        g_txfinescale = c.fine;
        g_powerfactor = 1.0;
        p->OnPanelCommand(1552);
        EXPECT_EQ(button->GetWindowTextString(), c.caption ? c.caption : "x");
        EXPECT_DOUBLE_EQ(g_powerfactor, c.factor);
    }
}

}  // namespace
