// The settings window as the operator uses it: a page picked in the selector, a control clicked or typed
// into on the shown window, the apply step the change notice starts after its timer, what the radio gets,
// what the file keeps and what the next start shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "peers/pty_radio.h"
#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "widgets/slider.h"

namespace {

using Family = peers::PtyRadio::Family;

// The line in the saved settings that sets key (empty when there is none).
std::string SavedLine(const std::string& file, const std::string& key) {
    const std::string want = key + "=";
    size_t at = 0;
    while ((at = file.find(want, at)) != std::string::npos) {
        if (at == 0 || file[at - 1] == '\n') return file.substr(at, file.find('\n', at) - at);
        at += want.size();
    }
    return "";
}

class OperatorApply : public RadioRoadTest {
  protected:
    // Opens the program on the radio, shows the settings window and picks the page that shows w.
    void Start(peers::PtyRadio& radio, int model, const std::string& extra) {
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, model, extra);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_TRUE(g_transops);
        g_transops->ShowWindow(SW_SHOW);
    }
    void PickPageShowing(CWnd* w) {
        ASSERT_NE(w, nullptr);
        CComboBox* pages = g_transops->PageSelector();
        for (int i = 0; i < pages->GetCount() && !w->IsWindowVisible(); ++i)
            platform::SimulateSelect(pages, i);
        ASSERT_TRUE(w->IsWindowVisible());
    }
    // A press and release at y on a slider, as the operator clicks it.
    void ClickSliderAt(CSlider* s, int y) {
        platform::SimulateMouse(s, WM_LBUTTONDOWN, CPoint(3, y), MK_LBUTTON);
        platform::SimulateMouse(s, WM_LBUTTONUP, CPoint(3, y));
    }
    std::string Saved() {
        SaveOper();
        return dir.read("talvane.ini");
    }
};

// An FTdx-101's microphone gain: the value label under the slider keeps the quarter of the position that
// the window showed at start, across the applies; the radio gets the position itself.
TEST_F(OperatorApply, AnFtdx101MicrophoneLabelKeepsItsRuleWhenTheSliderIsMoved) {
    peers::PtyRadio radio(Family::Yaesu);
    Start(radio, 31, "MIC GAIN=40\n");  // FTdx-101D
    if (HasFatalFailure()) return;
    ASSERT_EQ(g_ftdx101, 1);
    auto* mic = g_transops->FieldAs<CSlider>("Mic\rGain", 2375);
    PickPageShowing(mic);
    if (HasFatalFailure()) return;
    CStatic* label = g_transops->ValueLabelOf(mic);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(mic->GetRangeMax(), 100);
    EXPECT_EQ(mic->GetPos(), 40);
    EXPECT_EQ(label->GetWindowTextString(), "10")
        << "a quarter of the position, as the window first shows it";

    Forget();
    ClickSliderAt(mic, 2);  // the top end zone: the most gain
    Run(500);               // the change notice's timer runs the apply step
    EXPECT_EQ(mic->GetPos(), 100);
    EXPECT_EQ(g_micgain, 100);
    EXPECT_EQ(label->GetWindowTextString(), "25") << "the same rule after the apply";
    const auto mg = Only(Fresh(), "MG");
    ASSERT_FALSE(mg.empty());
    EXPECT_EQ(mg.back(), "MG100;");
    EXPECT_EQ(SavedLine(Saved(), "MIC GAIN"), "MIC GAIN=100");

    // The next start reads the file and shows the same.
    g_micgain = 7;
    GetOper();
    g_mainwin->InitTxOps();
    EXPECT_EQ(mic->GetPos(), 100);
    EXPECT_EQ(label->GetWindowTextString(), "25");
}

}  // namespace

namespace {

// One change made on the shown window and what it must leave behind.
struct Change {
    const char* name;  // the control's caption, or the caption of its label
    int id;            // its control id (0: any)
    enum Kind { Click, Type, Pick } kind;
    const char* input;  // typed text, or the list entry picked as a number
    const char* line;   // the line the saved settings then hold
    const char* shown;  // what the control shows after the apply and at the next start ("" for a box, which
                        // the click turns over)
    int panelId = 0;    // a front-panel control that shows the value at once (0: none)
    const char* panelText = "";
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name << " -> " << c.line; }

// Values and their refusal values as the settings window's apply step states them.
const Change kChanges[] = {
    {"Cross Band Split", 2440, Change::Click, "", "CROSSBAND=1", ""},
    {"Transmit Follows License Class", 1501, Change::Click, "", "FOLLOW LICENSE=1", ""},
    {"Passive Mode", 2441, Change::Click, "", "REMEMBER BAND POWER=0", ""},
    {"Round off Freq by Step size", 2452, Change::Click, "", "ROUNDOFF=0", ""},
    {"Using Griffin PowerMate Knob", 2456, Change::Click, "", "GRIFFIN POWERMATE=0", ""},
    {"Auto Cw ID", 2460, Change::Click, "", "CWID=1", ""},
    {"Adjust CW-SSB Freq", 2460, Change::Click, "", "ADJUST CWSSB=0", ""},
    {"Remove Extra Decimal", 2441, Change::Click, "", "REMOVE EXTRA DECIMAL=1", ""},
    {"Call Sign", 2405, Change::Type, "W1AW", "CALLSIGN=W1AW", "W1AW", 5015, "W1AW"},
    {"Call Sign Size (1 to 15)", 2446, Change::Type, "16", "CALL SIZE=20", "1"},
    {"Call Sign Size (1 to 15)", 2446, Change::Type, "5", "CALL SIZE=24", "5"},
    {"Call Sign Size (1 to 15)", 2446, Change::Type, "15", "CALL SIZE=34", "15"},
    {"Call Sign Size (1 to 15)", 2446, Change::Type, "0", "CALL SIZE=20", "1"},
    {"CW Pitch", 2369, Change::Type, "1030", "BFO=1000", "1000"},
    {"High Speed Tuning Factor", 2457, Change::Type, "0", "HIGH SPEED TUNING FACTOR=1", "1"},
    {"Sweep Delay (0 to 500)", 2446, Change::Type, "500", "SWEEP DELAY=500", "500"},
    {"High Speed Tuning Factor", 2457, Change::Type, "150", "HIGH SPEED TUNING FACTOR=100", "100"},
    {"Sweep Delay (0 to 500)", 2446, Change::Type, "600", "SWEEP DELAY=10", "10"},
    {"Memory Scan Dwell (1 to 990, tenths of sec)", 1502, Change::Type, "995", "DWELL2=2", "2"},
    {"Dwell Time (millisecs 20 - 99000)", 2458, Change::Type, "500", "FSCAN DWELL MSECS=500", "500"},
    {"Dwell Time (millisecs 20 - 99000)", 2458, Change::Type, "19", "FSCAN DWELL MSECS=1000", "1000"},
    {"Dwell Time (millisecs 20 - 99000)", 2458, Change::Type, "20", "FSCAN DWELL MSECS=20", "20"},
    {"Dwell Time (millisecs 20 - 99000)", 2458, Change::Type, "99001", "FSCAN DWELL MSECS=1000", "1000"},
    {"Freq Increment (Hz 10-300000)", 2458, Change::Type, "9", "FSCAN INCR HZ=1000", "1000"},
    {"Freq Increment (Hz 10-300000)", 2458, Change::Type, "10", "FSCAN INCR HZ=10", "10"},
    {"Freq Increment (Hz 10-300000)", 2458, Change::Type, "300001", "FSCAN INCR HZ=1000", "1000"},
    {"Step Button 3", 2458, Change::Type, "0", "STEP3=100", "100", 703, "100 Hz"},
    {"Step Button 2", 2458, Change::Type, "2500", "STEP2=2500", "2500", 702, "2 kHz"},
    {"Step Button 4", 2458, Change::Type, "1000", "STEP4=1000", "1000", 704, "1 kHz"},
    {"Step Button 5", 2458, Change::Type, "999", "STEP5=999", "999", 705, "999 Hz"},
    {"AM Step", 2458, Change::Type, "150000", "AMSTEP=5000", "5000"},
    {"Mute Radio On Exit?", 2376, Change::Pick, "2", "MUTE ALWAYS=2", ""},
    // The "Steps" page: each edit keeps the step it is given, in Hz.
    {"Step Button 1", 2458, Change::Type, "2", "STEP1=2", "2"},
    {"Step Button 6", 2458, Change::Type, "9000", "STEP6=9000", "9000"},
    {"SAM Step", 2458, Change::Type, "50", "SAMSTEP=50", "50"},
    {"SSB Step", 2458, Change::Type, "20", "SSBSTEP=20", "20"},
    {"CW Step", 2458, Change::Type, "5", "CWSTEP=5", "5"},
    {"FM Step", 2458, Change::Type, "2500", "FMSTEP=2500", "2500"},
    {"MW Step", 2458, Change::Type, "9000", "MWSTEP=9000", "9000"},
    {"RTTY Step", 2458, Change::Type, "25", "RTTYSTEP=25", "25"},
    // The "External Ports" page's panadapter and logging-port boxes, and the separate SteppIR box.
    {"Perseus Panadapter", 2463, Change::Click, "", "PERSEUS PAN=1", ""},
    {"PowerSDR Panadapter", 2463, Change::Click, "", "LPPAN DIRECT=1", ""},
    {"SDR-IQ/HDSDR Pan", 2463, Change::Click, "", "THP POLL=1", ""},
    {"HDSDR Fixed IF", 2463, Change::Click, "", "HDSDR IF=1", ""},
    {"TRX-Pan Panadapter", 2463, Change::Click, "", "TRX PAN=1", ""},
    {"NaP3 Panadapter", 2463, Change::Click, "", "NAP3=1", ""},
    {"THP Comport 1", 2463, Change::Click, "", "THP=1", ""},
    {"Use THP Comport for Ext Logging Program", 2463, Change::Click, "", "THP LOG=1", ""},
    {"Sep. Steppir", 2463, Change::Click, "", "STEPPIR=1", ""},
    // Default AGC per mode (a TS-590S offers "Do Not Use Auto AGC", "Slow", "Fast"), the TopTen options and
    // the mouse wheel's use.
    {"Default AM AGC", 2433, Change::Pick, "1", "AMAGC=1", ""},
    {"Default CW AGC", 2434, Change::Pick, "2", "CWAGC=2", ""},
    {"Default FM AGC", 2435, Change::Pick, "1", "FMAGC=1", ""},
    {"Default SSB AGC", 2436, Change::Pick, "2", "SSBAGC=2", ""},
    {"Default RTTY AGC", 2437, Change::Pick, "1", "RTTYAGC=1", ""},
    {"TopTen Devices Option 2", 582, Change::Click, "", "TVNPORT=2", ""},
    {"TopTen Devices Option 3", 582, Change::Click, "", "TVNPORT=3", ""},
    {"Mouse Wheel Options", 2609, Change::Pick, "2", "MOUSE WHEEL=2", ""},
    // Default filter positions: 1 to 12, else the row's replacement.
    {"Default AM Filter Position", 2427, Change::Type, "13", "AM FILTER POSITION=2", "2"},
    {"Default AM Filter Position", 2427, Change::Type, "7", "AM FILTER POSITION=7", "7"},
    {"Default CW Filter Position", 2428, Change::Type, "0", "CW FILTER POSITION=12", "12"},
    {"Default CW Filter Position", 2428, Change::Type, "13", "CW FILTER POSITION=12", "12"},
    {"Default CW Filter Position", 2428, Change::Type, "7", "CW FILTER POSITION=7", "7"},
    {"Default SSB Filter Position", 2429, Change::Type, "0", "SSB FILTER POSITION=8", "8"},
    {"Default SSB Filter Position", 2429, Change::Type, "12", "SSB FILTER POSITION=12", "12"},
    {"Default RTTY Filter Position", 2430, Change::Type, "13", "RTTY FILTER POSITION=12", "12"},
    {"Default RTTY Filter Position", 2430, Change::Type, "1", "RTTY FILTER POSITION=1", "1"},
    {"Default RTTY2 Filter Position", 2431, Change::Type, "0", "RTTY2 FILTER POSITION=12", "12"},
    {"Fast Tuning Mult", 2426, Change::Type, "3", "FAST TUNING MULT=3", "3"},
};

// The transmitter page's boxes that a K3 shows: its 100 W option and the tuner choice.
const Change kK3Changes[] = {
    {"K3/KX3 100 watt", 2396, Change::Click, "", "K3 100=0", ""},
    {"Enable Intrnl Tuner", 2396, Change::Click, "", "INTERNAL TUNER=1", ""},
    {"Enable Extrnl Tuner", 2396, Change::Click, "", "INTERNAL TUNER=2", ""},
};

class OperatorRoundTrip : public OperatorApply, public ::testing::WithParamInterface<Change> {
  protected:
    void RoundTrip(Family family, int model);
};

TEST_P(OperatorRoundTrip, TheChangeIsAppliedSavedAndShownAtTheNextStart) {
    RoundTrip(Family::Kenwood, 21);  // TS-590S
}

class OperatorRoundTripK3 : public OperatorRoundTrip {};

TEST_P(OperatorRoundTripK3, TheChangeIsAppliedSavedAndShownAtTheNextStart) {
    RoundTrip(Family::Elecraft, 9);  // K3
}

void OperatorRoundTrip::RoundTrip(Family family, int model) {
    const Change& c = GetParam();
    peers::PtyRadio radio(family);
    Start(radio, model, "");
    if (HasFatalFailure()) return;
    CTransOps& w = *g_transops;
    CWnd* field = w.Field(c.name, c.id);
    PickPageShowing(field);
    if (HasFatalFailure()) return;
    const std::string key = std::string(c.line).substr(0, std::string(c.line).find('='));
    const int checkBefore = w.CheckOf(c.name, c.id);
    const std::string textBefore = w.TextOf(c.name, c.id);
    const int selBefore = w.SelOf(c.name, c.id);

    switch (c.kind) {
        case Change::Click: {
            ASSERT_GE(checkBefore, 0);
            platform::SimulateMouse(field, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
            platform::SimulateMouse(field, WM_LBUTTONUP, CPoint(3, 3));
            break;
        }
        case Change::Type: {
            auto* edit = dynamic_cast<CEdit*>(field);
            ASSERT_NE(edit, nullptr);
            edit->SetFocus();
            edit->SetSel(0, -1);
            platform::SimulateTyping(edit, c.input);
            // The operator goes on to the selector: the edit loses the focus.
            g_transops->PageSelector()->SetFocus();
            break;
        }
        case Change::Pick:
            ASSERT_NE(selBefore, std::stoi(c.input));
            platform::SimulateSelect(field, std::stoi(c.input));
            break;
    }
    Run(500);  // the change notice's timer runs the apply step

    auto shows = [&](const char* when) {
        if (c.kind == Change::Click)
            EXPECT_EQ(w.CheckOf(c.name, c.id), 1 - checkBefore) << when;
        else if (c.kind == Change::Pick)
            EXPECT_EQ(w.SelOf(c.name, c.id), std::stoi(c.input)) << when;
        else
            EXPECT_EQ(w.TextOf(c.name, c.id), c.shown) << when;
    };
    shows("after the apply");
    if (c.panelId) {
        CWnd* shown = g_swlpanel->Control(c.panelId);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetWindowTextString(), c.panelText) << "the front panel shows it at once";
    }
    SaveOper();
    EXPECT_EQ(SavedLine(dir.read("talvane.ini"), key), c.line);

    // The next start: the control stands as before the change until the settings are read and shown.
    if (c.kind == Change::Click)
        w.SetCheckOf(c.name, checkBefore, c.id);
    else if (c.kind == Change::Pick)
        w.SetSelOf(c.name, selBefore, c.id);
    else
        w.SetTextOf(c.name, textBefore, c.id);
    GetOperAccessories();
    GetOper();
    g_mainwin->InitTxOps();
    shows("at the next start");
}

INSTANTIATE_TEST_SUITE_P(Controls, OperatorRoundTrip, ::testing::ValuesIn(kChanges));
INSTANTIATE_TEST_SUITE_P(Controls, OperatorRoundTripK3, ::testing::ValuesIn(kK3Changes));

}  // namespace

namespace {

// A box applied on one page decides what another page shows the next time it is picked.
class PageFollowsOption : public OperatorApply {
  protected:
    void PickPage(const char* entry) {
        CComboBox* pages = g_transops->PageSelector();
        const int at = pages->FindStringExact(-1, entry);
        ASSERT_GE(at, 0) << entry;
        platform::SimulateSelect(pages, at);
    }
    void ClickBox(CWnd* box) {
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->IsWindowVisible());
        platform::SimulateMouse(box, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
        platform::SimulateMouse(box, WM_LBUTTONUP, CPoint(3, 3));
        Run(500);
    }
};

TEST_F(PageFollowsOption, TheTenTecFileInterfaceBringsTheTransferFolderAndTheTuningKnobItsDirection) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 21, "Ten-Tec File Interface=0\nMAIN TUNING KNOB=0\n");  // TS-590S
    if (HasFatalFailure()) return;
    CTransOps& w = *g_transops;
    CWnd* folder = w.Field("Transfer Folder", 2455);
    CWnd* direction = w.Field("Left-Right Tuning Knob", 2442);
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(direction, nullptr);
    PickPage("Preferences4");
    EXPECT_FALSE(folder->IsWindowVisible());
    PickPage("Preferences3");
    EXPECT_FALSE(direction->IsWindowVisible());

    ClickBox(w.Field("Ten-Tec File Interface", 2459));
    PickPage("Preferences2");
    ClickBox(w.Field("Use Main Tuning Knob (program restart required)", 1511));
    PickPage("Preferences4");
    EXPECT_TRUE(folder->IsWindowVisible());
    PickPage("Preferences3");
    EXPECT_TRUE(direction->IsWindowVisible());
}

}  // namespace
