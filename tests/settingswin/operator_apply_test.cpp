// The settings window as the operator uses it: a page picked in the selector, a control clicked or typed
// into on the shown window, the apply step the change notice starts after its timer, what the radio gets,
// what the file keeps and what the next start shows.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/pty_radio.h"
#include "peers/tentec_radio.h"
#include "peers/udp_peer.h"
#include "platform/event_pump.h"
#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"
#include "support/radio_fixture.h"
#include "support/saved_line.h"
#include "support/settings_shown.h"
#include "support/ui_script.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

using Family = peers::PtyRadio::Family;

using testsupport::SavedLine;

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
        ASSERT_TRUE(testsupport::PickPageShowing(w));
    }
    // A press and release at y on a slider, as the operator clicks it.
    void ClickSliderAt(CSlider* s, int y) {
        platform::SimulateMouse(s, WM_LBUTTONDOWN, CPoint(3, y), MK_LBUTTON);
        platform::SimulateMouse(s, WM_LBUTTONUP, CPoint(3, y));
    }
    // A left click near the top left corner of a button or box.
    static void Press(CWnd* w) {
        platform::SimulateMouse(w, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
        platform::SimulateMouse(w, WM_LBUTTONUP, CPoint(3, 3));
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
// A latency the file holds that is not a whole tenth of a second stays as it is when the operator
// changes something else: only a typed latency is rounded.
TEST_F(OperatorApply, AnotherChangeLeavesTheStoredLatencyAsItIs) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 21, "Omni 7 Latency=399\nCROSSBAND=0\n");
    if (HasFatalFailure()) return;
    CWnd* box = g_transops->Field("Cross Band Split", 2440);
    PickPageShowing(box);
    if (HasFatalFailure()) return;
    Press(box);
    Run(500);  // the change notice's timer runs the apply step
    const std::string saved = Saved();
    ASSERT_EQ(SavedLine(saved, "CROSSBAND"), "CROSSBAND=1") << "the apply step ran";
    EXPECT_EQ(g_omni7latency, 399);
    EXPECT_EQ(g_transops->TextOf("Latency 200 - 10000", 559), "399");
    EXPECT_EQ(SavedLine(saved, "Omni 7 Latency"), "Omni 7 Latency=399");
}

// "Passive Mode" stored on is held by its box from the window's start: an apply from another page puts the
// front panel back in manual mode after the operator has turned it off there.
TEST_F(OperatorApply, PassiveModeFromTheFileHoldsWithoutItsPage) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 21, "REMEMBER BAND POWER=0\n");
    if (HasFatalFailure()) return;
    auto* manual = dynamic_cast<CBiStateButton*>(g_swlpanel->Control(238));
    ASSERT_NE(manual, nullptr);
    Run(500);
    ASSERT_EQ(manual->GetBiState(), 1);
    Press(manual);
    Run(200);
    ASSERT_EQ(manual->GetBiState(), 0);
    CWnd* other = g_transops->Field("Use CW LSB for CW", 2463);
    PickPageShowing(other);
    if (HasFatalFailure()) return;
    Press(other);
    Run(500);  // the change notice's timer runs the apply step
    EXPECT_EQ(manual->GetBiState(), 1);
}

// "Passive Mode" leaves the band power to the radio and keeps the front panel in manual mode: checking it
// lights the panel's manual-mode button, clearing it puts the button out again.
TEST_F(OperatorApply, PassiveModeTurnsThePanelsManualModeOnAndOff) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 21, "REMEMBER BAND POWER=1\n");
    if (HasFatalFailure()) return;
    auto* manual = dynamic_cast<CBiStateButton*>(g_swlpanel->Control(238));
    ASSERT_NE(manual, nullptr);
    ASSERT_EQ(manual->GetBiState(), 0);
    CWnd* box = g_transops->Field("Passive Mode", 2441);
    PickPageShowing(box);
    if (HasFatalFailure()) return;
    ASSERT_EQ(g_transops->CheckOf("Passive Mode", 2441), 0);

    Press(box);
    Run(500);  // the change notice's timer runs the apply step
    EXPECT_EQ(manual->GetBiState(), 1) << "checked: the panel is in manual mode";

    Press(box);
    Run(500);
    EXPECT_EQ(manual->GetBiState(), 0) << "cleared: manual mode is off again";
    EXPECT_EQ(g_transops->CheckOf("Passive Mode", 2441), 0);
}

struct Change {
    const char* name;  // the control's caption, or the caption of its label
    int id;            // its control id (0: any)
    enum Kind { Click, Type, Pick, Slide } kind;
    const char* input;  // typed text, the list entry picked as a number, or the slider's end clicked ("top"
                        // or "bottom")
    const char* line;   // the line the saved settings then hold
    const char* shown;  // what the control shows after the apply and at the next start ("" for a box, which
                        // the click turns over; a slider's position)
    int panelId = 0;    // a front-panel control that shows the value at once (0: none)
    const char* panelText = "";
    const char* extra = "";  // lines the settings file holds at start
    int model = 21;          // the radio, by its place in the Kenwood/Flex/Elecraft/Yaesu list: TS-590S
    Family family = Family::Kenwood;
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
    // Preferences3 boxes, each from its stored default.
    {"No Tune Save (Leave Tune Power Unchanged)", 2438, Change::Click, "", "NO TUNE SAVE=0", ""},
    {"PTT Amp Tune Pulse", 2439, Change::Click, "", "T-X AMP TUNE PULSE=1", ""},
    {"Amp Tune Restore Power", 2439, Change::Click, "", "AMP TUNE RESTORE POWER=1", ""},
    {"PTT Toggle", 2440, Change::Click, "", "REMOTE POD PTT TOGGLE=1", ""},
    {"Use Space for PTT", 2440, Change::Click, "", "SPACE PTT=1", ""},
    {"Allow Direct Freq Entry", 2460, Change::Click, "", "DIRECT ENTRY ALLOWED=0", ""},
    {"AmpTune Power Only", 2460, Change::Click, "", "AMP TUNE POWER ONLY=1", ""},
    {"Variable Frequency Scale", 2443, Change::Click, "", "VARIABLE FREQUENCY SCALE=1", ""},
    {"PC time in UTC", 2452, Change::Click, "", "PC_UTC=1", ""},
    {"Power On/Off at start/exit", 2456, Change::Click, "", "POWER ONOFF=1", ""},
    {"Ten-Tec File Interface", 2459, Change::Click, "", "Ten-Tec File Interface=0", ""},
    {"Using Touch Screen", 2459, Change::Click, "", "Touch Screen=1", ""},
    {"Auto Memory File Entry Select (Freq Sort Only)", 2460, Change::Click, "", "AUTO MEM SELECT=1", ""},
    {"Frequency Event Timer", 2460, Change::Click, "", "EVENT=1", ""},
    {"Use Amp Tune Pwr on Band Change", 2460, Change::Click, "", "USE AMP TUNE POWER=1", ""},
    {"Use Tool Tips", 2440, Change::Click, "", "TOOLTIP=0", ""},
    // Preferences4.
    {"PBT Drag Scale (pgm restart required)", 2453, Change::Pick, "4", "PBT_SCALE=16", ""},
    {"RIT Drag Scale (pgm restart required)", 2453, Change::Pick, "0", "RIT_SCALE=1", ""},
    {"Sensitivity", 2457, Change::Type, "5", "HIGH SPEED SENSITIVITY=5", "5"},
    {"S Meter Compensation", 2458, Change::Type, "3", "S METER COMP=3.000000", "3"},
    {"Red Frequency Display on Transmit", 2462, Change::Click, "", "RED FREQ ON XMIT=0", ""},
    {"S Meter Display Only", 2463, Change::Click, "", "SMETER ONLY DISPLAY=1", ""},
    {"Scan resume after transmit time", 2446, Change::Type, "5", "RESUME=5", "5"},
    // Colours, stored by name.
    {"Local Time", 2433, Change::Pick, "2", "LOC TIME COLOR=RED", ""},
    {"VR Bkgnd", 2433, Change::Pick, "3", "VK BACKGROUND COLOR=GREEN", ""},
    {"Call Sign Color", 2433, Change::Pick, "7", "CALL COLOR=PURPLE", ""},
    {"UTC Time", 2433, Change::Pick, "5", "UTC TIME COLOR=YELLOW", ""},
    {"Radio Small Font", 2446, Change::Type, "9", "Small Font=9", "9"},
    // Transverters.
    {"Suppress Transverter Warnings", 2463, Change::Click, "", "SUPPRESS TRANSVERTER WARNINGS=1", ""},
    {"2m Drive Power Max (0-255)", 2405, Change::Type, "255", "TWO METER POWER=255", "255"},
    {"2m Drive Power Max (0-255)", 2405, Change::Type, "256", "TWO METER POWER=13", "13"},
    {"User 1 Lower Limit", 2405, Change::Type, "144.000000", "TV1 LOWER LIMIT=144.000000", "144.000000"},
    {"User 1 Button Text", 2405, Change::Type, "XV1", "TV1 BUTTON=XV1", "XV1", 0, "",
     "TV1 LOWER LIMIT=144\n"},
    {"Using Flex PGXL", 2460, Change::Click, "", "USING PGXL AMP=1", ""},
    // The feed's receiver kind counts once the feed has an address.
    {"KPA1500", 2460, Change::Click, "", "KPA1500=1", "", 0, "", "B26 IP=127.0.0.1\n"},
    {"RFKit S Model", 2460, Change::Click, "", "B26 S MODEL=1", "", 0, "", "B26 IP=127.0.0.1\n"},
    {"IP Address", 1556, Change::Type, "127.0.0.9", "B26 IP=127.0.0.9", "127.0.0.9"},
    // RTTY page.
    {"RTTY Label", 2446, Change::Type, "FT4", "RTTY LABEL=FT4", "FT4"},
    {"RTTY Mode", 2447, Change::Pick, "0", "RTTY MODE=LSB", ""},
    {"RTTY Label 2", 2449, Change::Type, "PSK", "RTTY LABEL2=PSK", "PSK"},
    {"RTTY Mode 2", 2450, Change::Pick, "1", "RTTY MODE2=USB", ""},
    {"Output RTTY Mode is RTTY Label", 2461, Change::Click, "", "TVN OUT RTTY MODE IS BUTTON TEXT=1", ""},
    {"CW Memory1 Tag", 2446, Change::Type, "CQ", "CW TAG1=CQ", "CQ"},
    // CW page.
    {"Use CW LSB for CW", 2463, Change::Click, "", "KW CWR=1", ""},
    // Control surfaces.
    {"Pod Knob keys are Toggles", 2456, Change::Click, "", "POD TOGGLE=1", ""},
    {"Pod Knob keys are Toggles", 2456, Change::Click, "", "POD TOGGLE=0", "", 0, "", "POD TOGGLE=1\n"},
    {"Tuning Knob Desense Factor", 2457, Change::Type, "3", "POD DESENSE=3", "3"},
    {"Tuning Knob Desense Step Threshold", 2457, Change::Type, "400", "POD THRESHOLD=400", "400"},
    // Radios of other families.
    {"Enable Keyer", 552, Change::Click, "", "KEYER=1", "", 0, "", "", 15, Family::Yaesu},  // FT-950
    {"Allow K3 Main Preamp2", 2452, Change::Click, "", "K3 MAIN PRE2 ALLOWED=1", "", 0, "", "", 9,
     Family::Elecraft},
    {"Allow K3 Sub Preamp2", 2452, Change::Click, "", "K3 SUB PRE2 ALLOWED=1", "", 0, "", "", 10,
     Family::Elecraft},
    {"Tx Filter High", 559, Change::Type, "2900", "FLEX TXH=2900", "2900", 0, "", "", 11, Family::PowerSdr},
    {"Tx Filter Low", 559, Change::Type, "100", "FLEX TXL=100", "100", 0, "", "", 11, Family::PowerSdr},
    {"SSB Low Cut", 559, Change::Type, "120", "SSB LOW CUT FLEX=120", "120", 0, "", "", 11, Family::PowerSdr},
    // Interface.
    {"WriteLog Multiple Radio", 2484, Change::Click, "", "WL MULTIPLE=1", ""},
    {"Using Microham Band Decoder", 2441, Change::Click, "", "ZELTO=1", ""},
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
    {"Receive Antenna Selection", 2433, Change::Pick, "0", "FLEX RECEIVE ANTENNA=1", "", 0, "",
     "FLEX RECEIVE ANTENNA=2\n", 11, Family::PowerSdr},
};

// The transmitter page's boxes that a K3 shows: its 100 W option and the tuner choice.
const Change kK3Changes[] = {
    {"K3/KX3 100 watt", 2396, Change::Click, "", "K3 100=0", "", 0, "", "", 9, Family::Elecraft},
    {"Enable Intrnl Tuner", 2396, Change::Click, "", "INTERNAL TUNER=1", "", 0, "", "", 9, Family::Elecraft},
    {"Enable Extrnl Tuner", 2396, Change::Click, "", "INTERNAL TUNER=2", "", 0, "", "", 9, Family::Elecraft},
};

// Numbers held to their stated ranges: each end kept, one past each end refused (the stored value stays and
// is shown again) or replaced by the stated value.
const Change kRangeEnds[] = {
    {"Dwell Time (millisecs 20 - 99000)", 2458, Change::Type, "99000", "FSCAN DWELL MSECS=99000", "99000"},
    {"Freq Increment (Hz 10-300000)", 2458, Change::Type, "300000", "FSCAN INCR HZ=300000", "300000"},
    {"2m Drive Power Max (0-255)", 2405, Change::Type, "0", "TWO METER POWER=0", "0"},
    {"2m Drive Power Max (0-255)", 2405, Change::Type, "-1", "TWO METER POWER=13", "13"},
    {"High Speed Tuning Factor", 2457, Change::Type, "100", "HIGH SPEED TUNING FACTOR=100", "100"},
    {"High Speed Tuning Factor", 2457, Change::Type, "101", "HIGH SPEED TUNING FACTOR=100", "100"},
    {"Tx Filter High", 559, Change::Type, "500", "FLEX TXH=500", "500", 0, "", "", 11, Family::PowerSdr},
    {"Tx Filter High", 559, Change::Type, "20000", "FLEX TXH=20000", "20000", 0, "", "", 11,
     Family::PowerSdr},
    {"Tx Filter High", 559, Change::Type, "499", "FLEX TXH=2600", "2600", 0, "", "", 11, Family::PowerSdr},
    {"Tx Filter High", 559, Change::Type, "20001", "FLEX TXH=2600", "2600", 0, "", "", 11, Family::PowerSdr},
    {"Tx Filter Low", 559, Change::Type, "0", "FLEX TXL=0", "0", 0, "", "", 11, Family::PowerSdr},
    {"Tx Filter Low", 559, Change::Type, "2000", "FLEX TXL=2000", "2000", 0, "", "", 11, Family::PowerSdr},
    {"Tx Filter Low", 559, Change::Type, "2001", "FLEX TXL=200", "200", 0, "", "", 11, Family::PowerSdr},
    {"Tx Filter Low", 559, Change::Type, "-1", "FLEX TXL=200", "200", 0, "", "", 11, Family::PowerSdr},
    {"Default SSB Filter Position", 2429, Change::Type, "13", "SSB FILTER POSITION=8", "8"},
    {"Default RTTY2 Filter Position", 2431, Change::Type, "12", "RTTY2 FILTER POSITION=12", "12"},
    {"Fast Tuning Mult", 2426, Change::Type, "1000", "FAST TUNING MULT=1000", "1000"},
    {"Fast Tuning Mult", 2426, Change::Type, "1001", "FAST TUNING MULT=1000", "1000"},
    {"Fast Tuning Mult", 2426, Change::Type, "0", "FAST TUNING MULT=1", "1"},
    // The TS-990S: 10 Hz steps up to 1100; the FT-5000: 10 Hz steps up to 1000.
    {"CW Pitch", 2369, Change::Type, "1111", "BFO=1100", "1100", 0, "", "", 24, Family::Kenwood},
    {"CW Pitch", 2369, Change::Type, "1009", "BFO=1000", "1000", 0, "", "", 18, Family::Yaesu},
};

// Sliders that store a value, moved to an end by a click on the shown slider (a TS-590S: VOX gain 0 to 32,
// VOX delay 1 to 32, speech output and input 0 to 100, microphone gain 0 to 15, sidetone 0 to 255, keyer
// speed 0 to 40, dah and dit weight 80 to 170 and character space 5 to 40 as stored).
const Change kSliders[] = {
    {"Vox\rGain", 2379, Change::Slide, "top", "VOX GAIN=32", "32"},
    {"Vox\rDelay", 2377, Change::Slide, "top", "VOX HANG=32", "32"},
    {"Vox\rDelay", 2377, Change::Slide, "bottom", "VOX HANG=1", "1", 0, "", "VOX HANG=5\n"},
    {"Speech\rOutput", 444, Change::Slide, "top", "SPEECH VALUE OUT=100", "100"},
    {"Speech\rInput", 444, Change::Slide, "top", "SPEECH VALUE=100", "100"},
    {"Mic\rGain", 2375, Change::Slide, "top", "MIC GAIN=15", "15"},
    {"S.T.\r\nVol", 2368, Change::Slide, "top", "SIDETONE VOLUME=255", "255"},
    {"S.T.\r\nVol", 2368, Change::Slide, "bottom", "SIDETONE VOLUME=0", "0"},
    {"Key\r\nSpd", 2388, Change::Slide, "top", "KEYER CW=40", "40"},
    {"Dah\r\nWgt", 2393, Change::Slide, "top", "KEYER WEIGHT=170", "90"},
    {"Dah\r\nWgt", 2393, Change::Slide, "bottom", "KEYER WEIGHT=80", "0"},
    {"Dit\r\nWgt", 2480, Change::Slide, "bottom", "KEYER DIT WEIGHT=80", "0"},
    {"Btw\r\nChr", 2480, Change::Slide, "top", "KEYER SPC WEIGHT=40", "35"},
};

class OperatorRoundTrip : public OperatorApply, public ::testing::WithParamInterface<Change> {};

TEST_P(OperatorRoundTrip, TheChangeIsAppliedSavedAndShownAtTheNextStart) {
    const Change& c = GetParam();
    peers::PtyRadio radio(c.family);
    Start(radio, c.model, c.extra);
    if (HasFatalFailure()) return;
    CTransOps& w = *g_transops;
    CWnd* field = w.Field(c.name, c.id);
    PickPageShowing(field);
    if (HasFatalFailure()) return;
    const std::string key = std::string(c.line).substr(0, std::string(c.line).find('='));
    const int checkBefore = w.CheckOf(c.name, c.id);
    const std::string textBefore = w.TextOf(c.name, c.id);
    const int selBefore = w.SelOf(c.name, c.id);
    auto* slider = dynamic_cast<CSlider*>(field);
    const int posBefore = slider ? slider->GetPos() : -1;

    switch (c.kind) {
        case Change::Click: {
            ASSERT_GE(checkBefore, 0);
            Press(field);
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
        case Change::Slide: {
            ASSERT_NE(slider, nullptr);
            CRect r;
            slider->GetClientRect(&r);
            // A click in an end zone of the shown slider moves it to that end.
            ClickSliderAt(slider, std::string(c.input) == "top" ? 2 : r.Height() - 2);
            break;
        }
    }
    Run(500);  // the change notice's timer runs the apply step

    auto shows = [&](const char* when) {
        if (c.kind == Change::Click)
            EXPECT_EQ(w.CheckOf(c.name, c.id), 1 - checkBefore) << when;
        else if (c.kind == Change::Pick)
            EXPECT_EQ(w.SelOf(c.name, c.id), std::stoi(c.input)) << when;
        else if (c.kind == Change::Slide)
            EXPECT_EQ(std::to_string(slider->GetPos()), c.shown) << when;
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
    else if (c.kind == Change::Slide)
        slider->SetPos(posBefore);
    else
        w.SetTextOf(c.name, textBefore, c.id);
    GetOperAccessories();
    GetOper();
    g_mainwin->InitTxOps();
    shows("at the next start");
}

INSTANTIATE_TEST_SUITE_P(Controls, OperatorRoundTrip, ::testing::ValuesIn(kChanges));
INSTANTIATE_TEST_SUITE_P(K3Controls, OperatorRoundTrip, ::testing::ValuesIn(kK3Changes));
INSTANTIATE_TEST_SUITE_P(RangedControls, OperatorRoundTrip, ::testing::ValuesIn(kRangeEnds));
INSTANTIATE_TEST_SUITE_P(SliderControls, OperatorRoundTrip, ::testing::ValuesIn(kSliders));

}  // namespace

namespace {

// With the band antenna switch, a band box clicked on the shown window stays the one chosen: the apply
// step takes it and clears the others, and leaves it checked.
TEST_F(OperatorApply, TheClickedBandAntennaBoxStaysChosen) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, 21, "[PREFERENCE]\nVEXA=1\n");
    if (HasFatalFailure()) return;
    CWnd* box = g_transops->Field("3.5", 581);
    PickPageShowing(box);
    if (HasFatalFailure()) return;
    Press(box);
    Run(500);  // the change notice's timer runs the apply step
    EXPECT_EQ(g_transops->CheckOf("3.5", 581), 1);
    for (const auto& [name, id] : {std::pair{"1.8", 580}, {"3.8", 582}, {"7", 583}, {"Auto", 588}})
        EXPECT_EQ(g_transops->CheckOf(name, id), 0) << name;
}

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
        Press(box);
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

namespace {

// The TS-990S and TS-890S show their VOX gain and microphone gain as the sliders stand, where the other
// Kenwood radios show them scaled.
class UnscaledGains : public OperatorApply, public ::testing::WithParamInterface<int> {};

TEST_P(UnscaledGains, TheValueLabelsShowTheSliderPositions) {
    peers::PtyRadio radio(Family::Kenwood);
    Start(radio, GetParam(), "VOX GAIN=0\nMIC GAIN=0\n");
    if (HasFatalFailure()) return;
    for (const auto& [name, id] : {std::pair<const char*, int>{"Vox\rGain", 2379}, {"Mic\rGain", 2375}}) {
        auto* slider = g_transops->FieldAs<CSlider>(name, id);
        PickPageShowing(slider);
        if (HasFatalFailure()) return;
        ClickSliderAt(slider, 2);  // the top end zone
        Run(500);                  // the change notice's timer runs the apply step
        ASSERT_GT(slider->GetPos(), 3) << name;
        CStatic* label = g_transops->ValueLabelOf(slider);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->GetWindowTextString(), std::to_string(slider->GetPos())) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Kenwood, UnscaledGains, ::testing::Values(24, 33),  // TS-990S, TS-890S
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == 24 ? std::string("Ts990s") : std::string("Ts890s");
                         });

}  // namespace

namespace {

// An apply that changes nothing about frequencies does not tune the radio again: a K3 with RIT on is sent
// its RIT offset each time the program tunes it, and such an apply sends nothing.
TEST_F(OperatorApply, AChangeThatTouchesNoFrequencyTunesTheRadioNoFurther) {
    peers::PtyRadio radio(Family::Elecraft);
    Start(radio, 9, "");  // K3
    if (HasFatalFailure()) return;
    CWnd* rit = g_swlpanel->Control(IDC_RIT);
    ASSERT_NE(rit, nullptr);
    Press(rit);
    Run(1000);
    ASSERT_EQ(g_swlpanel->Button(IDC_RIT)->GetBiState(), 1) << "RIT on";
    CWnd* box = g_transops->Field("Local time in 24 hour Format", 443);
    PickPageShowing(box);
    if (HasFatalFailure()) return;
    Run(300);
    Forget();
    Press(box);
    Run(500);  // the change notice's timer runs the apply step
    ASSERT_EQ(SavedLine(Saved(), "LOCAL 24 HOUR"), "LOCAL 24 HOUR=1") << "the apply step ran";
    for (const auto& c : Fresh()) {
        EXPECT_FALSE(c.size() > 3 && c.rfind("FA", 0) == 0) << c;
        EXPECT_NE(c.rfind("RO", 0), 0u) << c;
    }
}

}  // namespace

namespace {

// An Omni VII over the network, firmware 1026 (it takes a TRIP gain), on a simulated radio at 127.0.0.2.
class OmniNetworkApply : public PeerClockTest<MainWindowTest> {
  protected:
    void Start(const std::string& extra = "") {
        port = peers::FreeUdpPort();
        radio = std::make_unique<peers::UdpOmni>(port, kPassCode, "VER 1026-588");
        ASSERT_TRUE(radio->ok());
        Open("[OPERATING STATUS]\nOMNI7=2\nRADIO IP=127.0.0.2\nPORT=" + std::to_string(port) +
             "\nPASS CODE=" + std::to_string(kPassCode) + "\nDSP VERSION=1026\nTRIP GAIN=6\n" + extra);
        Run(500);
        ASSERT_TRUE(g_transops);
        g_transops->ShowWindow(SW_SHOW);
    }
    void Settle() override {
        for (int i = 0; i < 3; ++i) {
            platform::PumpEvents(1);
            radio->Pump();
        }
        platform::PumpEvents(1);
    }
    // Types text into the edit on the page that shows it and moves on to the page selector.
    void Type(const char* name, int id, const std::string& text) {
        auto* edit = g_transops->FieldAs<CEdit>(name, id);
        ASSERT_NE(edit, nullptr) << name;
        ASSERT_TRUE(testsupport::TypeOverField(edit, text.c_str())) << name;
    }
    // Datagrams the radio has received that carry cmd.
    int Received(const std::string& cmd) {
        radio->Pump();
        int n = 0;
        for (const auto& d : radio->Datagrams()) n += d.find(cmd) != std::string::npos;
        return n;
    }
    static constexpr int kPassCode = 0x2345;
    int port = 0;
    std::unique_ptr<peers::UdpOmni> radio;
};

// A new TRIP gain goes to the radio once; an apply that leaves it alone sends none. After the network page's
// fields were applied the link is made again, and the next new gain still reaches the radio.
TEST_F(OmniNetworkApply, ATripGainReachesTheRadioOnceAlsoAfterTheNetworkFieldsWereApplied) {
    Start();
    if (HasFatalFailure()) return;
    Type("TRIP Gain", 559, "3");
    if (HasFatalFailure()) return;
    Run(500);  // the change notice's timer runs the apply step
    EXPECT_EQ(Received("*C2P3\r"), 1);
    Type("TRIP Gain", 559, "3");
    if (HasFatalFailure()) return;
    Run(500);
    EXPECT_EQ(Received("*C2P3\r"), 1) << "the same gain is not sent again";

    Type("Radio IP", 2593, "127.0.0.2");
    if (HasFatalFailure()) return;
    Run(100);
    Type("TRIP Gain", 559, "4");
    if (HasFatalFailure()) return;
    Run(500);
    EXPECT_EQ(Received("*C2P4\r"), 1);
}

// A radio that stops confirming is reset and woken; from then on a meter record saying that someone else
// holds the radio is taken for a stale one and answered with a reset ("XX"). Applying the network page
// makes a new link: after it, the same record tells the operator that the radio is in use, and the radio
// gets no reset.
TEST_F(OmniNetworkApply, AfterTheNetworkPageIsAppliedARecordOfTheRadioHeldElsewhereIsBelieved) {
    Start();
    if (HasFatalFailure()) return;
    testsupport::MessageBoxScript boxes;
    radio->core().Mute(true);
    Type("TRIP Gain", 559, "3");
    if (HasFatalFailure()) return;
    for (int t = 0; t < 45000; t += 250) {  // past twenty retries of 2000 ms
        Settle();
        advance(250);
    }
    radio->core().Mute(false);
    Run(3000);
    std::string held = "T" + std::string(17, '\0') + "\r";
    held[13] = 1;  // the radio is in use by another station
    const int resetsBefore = Received("XX\r");
    radio->SendToProgram(held);
    Run(1500);
    EXPECT_EQ(Received("XX\r"), resetsBefore + 1) << "after the link was reset the record is answered with a reset";
    EXPECT_TRUE(boxes.texts().empty());

    Type("Radio IP", 2593, "127.0.0.2");
    if (HasFatalFailure()) return;
    Run(3000);
    const int resetsAfterApply = Received("XX\r");
    radio->SendToProgram(held);
    Run(1500);
    EXPECT_EQ(Received("XX\r"), resetsAfterApply) << "the new link believes the record";
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "The radio is already in use by someone else.");
}

// Once the operator has been told that someone else holds the radio, the wheel tunes VFO A again.
TEST_F(OmniNetworkApply, AfterTheInUseNoticeTheWheelTunesVfoA) {
    Start("MAIN TUNING KNOB=1\nMOUSE WHEEL=1\n");
    if (HasFatalFailure()) return;
    testsupport::MessageBoxScript boxes;
    std::string held = "T" + std::string(17, '\0') + "\r";
    held[13] = 1;  // the radio is in use by another station
    radio->SendToProgram(held);
    Run(1500);
    ASSERT_EQ(boxes.texts().size(), 1u);
    const std::string before = paneltest::Readout(g_swlpanel->m_DigitsA);
    g_mainwin->SetFocus();
    platform::SimulateWheel(g_mainwin, CPoint(5, 5), 120);
    Run(500);
    EXPECT_NE(paneltest::Readout(g_swlpanel->m_DigitsA), before);
}

// The Omni VII's keyer takes at most 63 words a minute: a faster speed set on the panel reaches it as 63
// (twice that in the speed byte), never as a byte past it.
TEST_F(OmniNetworkApply, AKeyerSpeedAboveSixtyThreeReachesTheRadioAsSixtyThree) {
    Start("KEYER CW=60\n");
    if (HasFatalFailure()) return;
    CSlider* speed = g_swlpanel->Slider(726);
    ASSERT_NE(speed, nullptr);
    // A click in the slider's top end zone: whatever step it lands on, over the base of 60 plus 10 words.
    const int before = speed->GetPos();
    platform::SimulateMouse(speed, WM_LBUTTONDOWN, CPoint(5, 3));
    platform::SimulateMouse(speed, WM_LBUTTONUP, CPoint(5, 3));
    Run(1000);
    ASSERT_GT(speed->GetPos(), before);
    EXPECT_EQ(Received("*C2L~\r"), 1);
    EXPECT_EQ(Received("*C2L"), 1) << "no other speed byte";
}

}  // namespace
