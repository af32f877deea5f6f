// The audio, keyer and tuner stage of the apply step and its accessory stage, on the whole program with a
// simulated TS-590S on a pseudo-terminal: the frequency scan from the settings window, logging-port
// reopening, audio and keyer changes reaching the radio, steps, user buttons and the broadcast-band names.
// Controls of pages that other parts of the window make are stood in for by test controls under the same
// names.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/pty_line.h"
#include "peers/pty_logger.h"
#include "peers/pty_rx340.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "settingswin/apply_frequency_scan.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "support/saved_line.h"
#include "widgets/slider.h"

namespace {

constexpr int kFirstStepButton = 701;  // the front panel's six step buttons follow one another
constexpr int kSwlLabel = 2626;        // the broadcast column's title

class ApplyRoad : public RadioRoadTest {
  protected:
    void TearDown() override {
        for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->DestroyWindow();
        made.clear();
        RadioRoadTest::TearDown();
    }
    // A TS-590S woken and answering at 14.200 MHz; extra lines join OPERATING STATUS, ports INTERFACE.
    void OpenStation(const std::string& extra = "", const std::string& ports = "") {
        ASSERT_TRUE(radio.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\n" + extra + "[INTERFACE]\nCOMPORT=" + radio.path() + "\n" +
             ports);
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
        Forget();
    }
    // Every helper below uses the window's own control of that name when the window has one (the
    // catalogue of the radio's pages), and otherwise stands one in, so the tests hold either way.
    template <typename T>
    T* Keep(std::unique_ptr<T> c, const std::vector<std::string>& names) {
        for (const auto& n : names) g_transops->Name(c.get(), n);
        T* raw = c.get();
        made.push_back(std::move(c));
        return raw;
    }
    CButton* Box(const std::string& name, int id, int check = 0, DWORD kind = BS_AUTOCHECKBOX) {
        CButton* b = g_transops->FieldAs<CButton>(name, id);
        if (!b) {
            auto c = std::make_unique<CButton>();
            c->Create(name.c_str(), WS_CHILD | kind, CRect(0, 0, 10, 10), g_transops, static_cast<UINT>(id));
            b = Keep(std::move(c), {name});
        }
        b->SetCheck(check);
        return b;
    }
    CButton* RadioBox(const std::string& name, int id) { return Box(name, id, 0, BS_AUTORADIOBUTTON); }
    void CheckSurfaceFormsAndBack(const std::function<std::string(int)>& fn,
                                  const std::vector<std::string>& functionKeys);
    // The nth edit under the first name.
    CEdit* Edit(const std::vector<std::string>& names, int id, const std::string& text, int nth = 0) {
        CEdit* e = g_transops->FieldAs<CEdit>(names.front(), id, nth);
        if (!e) {
            auto c = std::make_unique<CEdit>();
            c->Create(WS_CHILD, CRect(0, 0, 10, 10), g_transops, static_cast<UINT>(id));
            e = Keep(std::move(c), names);
        }
        e->SetWindowText(text.c_str());
        return e;
    }
    CSlider* Slider(const std::string& name, int id, int lo, int hi, int pos) {
        CSlider* s = g_transops->FieldAs<CSlider>(name, id);
        if (!s) {
            auto c = std::make_unique<CSlider>();
            c->Create(CRect(0, 0, 10, 100), g_transops, static_cast<UINT>(id));
            c->SetRange(lo, hi);
            s = Keep(std::move(c), {name});
        }
        s->SetPos(pos);
        return s;
    }
    CStatic* ValueLabel(const std::string& name, int id) {
        for (CWnd* w : g_transops->Row(name))
            if (w->GetDlgCtrlID() == id)
                if (auto* l = dynamic_cast<CStatic*>(w)) return l;
        auto c = std::make_unique<CStatic>();
        c->Create("", WS_CHILD, CRect(0, 0, 10, 10), g_transops, static_cast<UINT>(id));
        return Keep(std::move(c), {name});
    }
    // The port list of the settings key, holding the given entries (added when missing); selects entry sel.
    CListBox* PortList(const std::string& key, int id, const std::vector<std::string>& items, int sel) {
        CListBox* l = g_transops->FieldAs<CListBox>(key, id);
        if (!l) {
            auto c = std::make_unique<CListBox>();
            c->Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 10, 100), g_transops, static_cast<UINT>(id));
            l = Keep(std::move(c), {key});
        }
        for (const auto& i : items) {
            std::string t;
            bool there = false;
            for (int k = 0; k < l->GetCount(); ++k) there = there || (l->GetText(k, t), t == i);
            if (!there) l->AddString(i.c_str());
        }
        Select(l, items[static_cast<size_t>(sel)]);
        return l;
    }
    static void Select(CListBox* l, const std::string& item) {
        std::string t;
        for (int k = 0; k < l->GetCount(); ++k)
            if (l->GetText(k, t), t == item) l->SetCurSel(k);
    }
    // The settings window's change notice, as a changed control sends it, and the apply step its timer runs.
    void Apply() {
        g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);
        advance(static_cast<DWORD>(g_swltime) + 1);
    }
    std::string PanelText(int id) const {
        CWnd* c = g_swlpanel ? g_swlpanel->Control(id) : nullptr;
        return c ? c->GetWindowTextString() : "<none>";
    }

    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    std::vector<std::unique_ptr<CWnd>> made;
};

// ---- Frequency scan ----

class FrequencyScan : public ApplyRoad {
  protected:
    void OpenScan(const std::string& range) {
        // The settings window's change notice is taken 10 ms after it, well inside a dwell.
        OpenStation("FSCAN INCR HZ=1000\nFSCAN DWELL MSECS=100\nSWL TIME=10\n" + range);
        start = RadioBox("Start Frequency Scan", 580);
        stop = RadioBox("Stop Frequency Scan", 581);
        pause = RadioBox("Pause Frequency Scan", 581);
        restart = RadioBox("Restart Frequency Scan", 581);
    }
    // The scan page from 14.1 to 14.2 MHz with an RX-400 on the second receiver's port.
    void OpenRx400Scan(peers::PtyRx340& rx) {
        ASSERT_TRUE(rx.ok());
        OpenScan("FSCAN START=14.100000\nFSCAN STOP=14.200000\nFSCAN DIRECTION=1\nFSCAN DEAD=8\nFSCAN GAZE=0\n");
        DWORD error = 0;
        SecondRxidCommDev = SerialOpen(rx.path(), &error);
        ASSERT_NE(SecondRxidCommDev, INVALID_HANDLE_VALUE);
        g_rx340 = 2;
    }
    // The radio's VFO A after each of n dwell periods.
    std::vector<long long> Steps(int n) {
        std::vector<long long> seen;
        for (int i = 0; i < n; ++i) {
            Run(100);
            seen.push_back(radio.FrequencyA());
        }
        return seen;
    }
    CButton *start = nullptr, *stop = nullptr, *pause = nullptr, *restart = nullptr;
};

TEST_F(FrequencyScan, StartsAtTheRangeStartAndWrapsPastTheStop) {
    OpenScan("FSCAN START=14.100000\nFSCAN STOP=14.103000\nFSCAN DIRECTION=1\n");
    ASSERT_TRUE(g_swlpanel);
    const std::string mode = g_swlpanel->ControlText(202);
    start->SetCheck(1);
    Apply();
    Run(20);
    EXPECT_EQ(radio.FrequencyA(), 14100000) << "VFO A (14.2) lies outside the range";
    EXPECT_EQ(g_swlpanel->ControlText(202), mode) << "the panel's mode stays as it was";
    EXPECT_EQ(g_tuning, 1);
    EXPECT_EQ(Count("Set g_tuning = 1"), 1);
    EXPECT_EQ(Steps(5), (std::vector<long long>{14101000, 14102000, 14103000, 14100000, 14101000}));
    EXPECT_EQ(start->GetCheck(), 1);
}

TEST_F(FrequencyScan, StartsAtVfoAWhenItLiesInsideTheRange) {
    OpenScan("FSCAN START=14.100000\nFSCAN STOP=14.300000\nFSCAN DIRECTION=1\n");
    start->SetCheck(1);
    Apply();
    Run(20);
    EXPECT_EQ(radio.FrequencyA(), 14200000);
    EXPECT_EQ(Steps(2), (std::vector<long long>{14201000, 14202000}));
}

TEST_F(FrequencyScan, ADownwardScanWrapsToItsStartBelowTheStop) {
    OpenScan("FSCAN START=14.003000\nFSCAN STOP=14.000000\nFSCAN DIRECTION=0\n");
    start->SetCheck(1);
    Apply();
    Run(20);
    EXPECT_EQ(radio.FrequencyA(), 14003000);
    EXPECT_EQ(Steps(5), (std::vector<long long>{14002000, 14001000, 14000000, 14003000, 14002000}));
}

TEST_F(FrequencyScan, StopEndsTheScanAndTheTuningState) {
    OpenScan("FSCAN START=14.100000\nFSCAN STOP=14.110000\nFSCAN DIRECTION=1\n");
    start->SetCheck(1);
    Apply();
    Steps(2);
    stop->SetCheck(1);
    Apply();
    EXPECT_EQ(start->GetCheck(), 0);
    EXPECT_EQ(g_tuning, 0);
    EXPECT_EQ(Count("Set g_tuning = 0 spot scan"), 1);
    const long long at = radio.FrequencyA();
    EXPECT_EQ(Steps(3), (std::vector<long long>{at, at, at})) << "no step after the stop";
    // Start again: the stop box is cleared and the scan runs.
    start->SetCheck(1);
    Apply();
    EXPECT_EQ(stop->GetCheck(), 0);
    EXPECT_NE(Steps(1).back(), at);
}

TEST_F(FrequencyScan, PauseHoldsAndRestartGoesOnFromVfoA) {
    OpenScan("FSCAN START=14.100000\nFSCAN STOP=14.110000\nFSCAN DIRECTION=1\n");
    start->SetCheck(1);
    Apply();
    Steps(3);
    pause->SetCheck(1);
    Apply();
    EXPECT_EQ(Count("Set g_tuning = 0 spot scan 2"), 1);
    EXPECT_EQ(g_tuning, 0);
    EXPECT_EQ(start->GetCheck(), 0);
    const long long held = radio.FrequencyA();
    EXPECT_EQ(held, 14103000);
    EXPECT_EQ(Steps(2), (std::vector<long long>{held, held}));
    restart->SetCheck(1);
    Apply();
    EXPECT_EQ(pause->GetCheck(), 0);
    EXPECT_EQ(g_tuning, 1);
    EXPECT_EQ(Count("Set g_tuning = 1 spot a"), 1);
    EXPECT_EQ(Steps(2), (std::vector<long long>{14104000, 14105000}))
        << "the scan goes on from where it paused";
}

TEST_F(FrequencyScan, NoScanStartsDuringAMemoryScanAndTheStartBoxSaysSo) {
    OpenScan("FSCAN START=14.100000\nFSCAN STOP=14.110000\nFSCAN DIRECTION=1\n");
    g_memscan = 1;
    start->SetCheck(1);
    Apply();
    EXPECT_EQ(start->GetCheck(), 0);
    EXPECT_LE(g_fscanfreq, 0.01);
    g_memscan = 0;
}

// The RX-400 scans by itself: it is given the range, step and times, then the start, stop, pause and resume.
TEST_F(FrequencyScan, AnRx400IsToldTheScanAndScansByItself) {
    peers::PtyRx340 rx;
    OpenRx400Scan(rx);
    start->SetCheck(1);
    Apply();
    Run(400);  // the RX-400 takes each command 50 ms after the one before
    rx.Pump();
    EXPECT_EQ(rx.Commands(), (std::vector<std::string>{"*F20014100000.0014200000", "*F500001000",
                                                       "*T100000100", "*T200008000", "*T300000050", "*F3S"}));
    EXPECT_EQ(Count("scan incr 2 1000"), 1);
    const long long vfo = radio.FrequencyA();
    EXPECT_EQ(Steps(2), (std::vector<long long>{vfo, vfo})) << "the program does not step an RX-400 scan";
    pause->SetCheck(1);
    Apply();
    restart->SetCheck(1);
    Apply();
    start->SetCheck(0);
    stop->SetCheck(1);
    Apply();
    Run(300);
    rx.Pump();
    EXPECT_EQ(rx.CommandsStartingWith("*F3"), (std::vector<std::string>{"*F3S", "*F3P", "*F3R", "*F3H"}));
    // Started again, paused and started once more: each start clears the stop and pause boxes, so the
    // receiver scans with no stop or pause behind the start.
    start->SetCheck(1);
    Apply();
    EXPECT_EQ(stop->GetCheck(), 0);
    pause->SetCheck(1);
    Apply();
    start->SetCheck(1);
    Apply();
    EXPECT_EQ(pause->GetCheck(), 0);
    Run(800);
    rx.Pump();
    EXPECT_EQ(rx.CommandsStartingWith("*F3"),
              (std::vector<std::string>{"*F3S", "*F3P", "*F3R", "*F3H", "*F3S", "*F3P", "*F3S"}));
    g_rx340 = 0;
}

// While the RX-400 scans, the frequencies it reports (its "F1" record and its "#" scan record) are the
// ones VFO A shows; once the scan stops they are no longer taken.
TEST_F(FrequencyScan, TheRx400sScanFrequenciesReachVfoAOnlyWhileItScans) {
    peers::PtyRx340 rx;
    ASSERT_TRUE(rx.ok());
    rx.SetRx400(true);
    radio_ = &radio;
    Open(
        "[OPERATING STATUS]\nRX400 ONLY=1\nFSCAN START=14.100000\nFSCAN STOP=14.200000\n"
        "FSCAN DIRECTION=1\n[INTERFACE]\nCOMPORT=" +
        rx.path() + "\n");
    for (int i = 0; i < 20; ++i) {
        Run(100);
        rx.Pump();
    }
    ASSERT_EQ(g_rx340, 2);
    start = RadioBox("Start Frequency Scan", 580);
    stop = RadioBox("Stop Frequency Scan", 581);
    start->SetCheck(1);
    Apply();
    for (int i = 0; i < 4; ++i) {
        Run(100);
        rx.Pump();
    }
    ASSERT_EQ(rx.CommandsStartingWith("*F3"), std::vector<std::string>{"*F3S"});
    rx.Inject("F100014150000");
    Run(200);
    EXPECT_EQ(Hz(radio_freq), 14150000) << "the RX-400's frequency record";
    EXPECT_EQ(Count("got frequency 14.1500"), 1);
    rx.Inject("#123000014160000");
    Run(200);
    EXPECT_EQ(Hz(radio_freq), 14160000) << "the RX-400's scan record";
    // Both records in one read: the scan record after the frequency record is taken too.
    rx.Inject("F100014180000#123000014190000");
    Run(200);
    EXPECT_EQ(Count("got frequency 14.1800"), 1);
    EXPECT_EQ(Hz(radio_freq), 14190000) << "the scan record behind the frequency record";
    start->SetCheck(0);
    stop->SetCheck(1);
    Apply();
    Run(300);
    rx.Pump();
    rx.Inject("F100014170000");
    Run(200);
    EXPECT_EQ(Hz(radio_freq), 14190000) << "no scan runs: the record is not taken";
}

// A transmission ends a running frequency scan: the settings window shows it stopped, the radio
// is stepped no more, and the radio's own frequency reports are taken again.
TEST_F(FrequencyScan, ATransmissionEndsTheScan) {
    OpenScan("FSCAN START=14.100000\nFSCAN STOP=14.110000\nFSCAN DIRECTION=1\n");
    start->SetCheck(1);
    Apply();
    Steps(2);
    ASSERT_EQ(g_tuning, 1);
    radio.Inject("TX0;");  // the radio reports that it transmits
    Run(100);
    EXPECT_EQ(start->GetCheck(), 0);
    EXPECT_EQ(stop->GetCheck(), 1);
    EXPECT_EQ(g_tuning, 0) << "the radio's frequency reports are taken again";
    const long long at = radio.FrequencyA();
    EXPECT_EQ(Steps(3), (std::vector<long long>{at, at, at})) << "no step after the transmission";
}

TEST_F(FrequencyScan, LockoutRangesGoToTheRx400AfterAPauseAndABadLocationIsShown) {
    peers::PtyRx340 rx;
    ASSERT_TRUE(rx.ok());
    OpenScan("");
    DWORD error = 0;
    SecondRxidCommDev = SerialOpen(rx.path(), &error);
    ASSERT_NE(SecondRxidCommDev, INVALID_HANDLE_VALUE);
    platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
    platform::ClearMessageBoxLog();
    Edit({"Scan Lockout Range Start (MHz)"}, 2458, "7.1");
    Edit({"Scan Lockout Range End (MHz)"}, 2458, "7.2");
    CEdit* location = Edit({"Location number (1-24)"}, 2458, "25");
    CButton* add = RadioBox("Add Lockout Frequency Range", 580);
    CButton* del = RadioBox("Delete Lockout Frequency Range", 580);
    add->SetCheck(1);
    Apply();
    EXPECT_EQ(add->GetCheck(), 0) << "the box acts as a push button";
    EXPECT_EQ(location->GetWindowTextString(), "Bad");
    location->SetWindowText("5");
    add->SetCheck(1);
    Apply();
    rx.Pump();
    EXPECT_TRUE(rx.CommandsStartingWith("*F8").empty()) << "the command waits for its pause";
    EXPECT_EQ(PendingLockoutSteps(), 1);
    Run(120);
    rx.Pump();
    EXPECT_EQ(rx.CommandsStartingWith("*F8"), (std::vector<std::string>{"*F8050007100000"
                                                                        "0007200000"}));
    ASSERT_FALSE(platform::MessageBoxLog().empty());
    EXPECT_EQ(platform::MessageBoxLog().back().caption, "Added Lockout Range");
    EXPECT_EQ(platform::MessageBoxLog().back().text, "Lockout 7.1000 to 7.2000 at location 5 added");
    del->SetCheck(1);
    Apply();
    Run(20);
    rx.Pump();
    EXPECT_EQ(rx.CommandsStartingWith("*F9"), (std::vector<std::string>{"*F905"}));
    EXPECT_EQ(platform::MessageBoxLog().back().text, "Lockout location 5 deleted");
    location->SetWindowText("24");  // the last location there is
    del->SetCheck(1);
    Apply();
    Run(20);
    rx.Pump();
    EXPECT_EQ(rx.CommandsStartingWith("*F9"), (std::vector<std::string>{"*F905", "*F924"}));
    EXPECT_EQ(location->GetWindowTextString(), "24");
}

// The dead and gaze times typed in the window are the ones the RX-400 is given when its scan starts.
TEST_F(FrequencyScan, DeadAndGazeTimesTypedInTheWindowReachTheRx400) {
    peers::PtyRx340 rx;
    OpenRx400Scan(rx);
    Edit({"Dead Time", "FSCAN DEAD"}, 2458, "5");
    Edit({"Gaze Time", "FSCAN GAZE"}, 2458, "3");
    start->SetCheck(1);
    Apply();
    Run(400);
    rx.Pump();
    EXPECT_EQ(rx.CommandsStartingWith("*T2"), (std::vector<std::string>{"*T200005000"}));
    EXPECT_EQ(rx.CommandsStartingWith("*T3"), (std::vector<std::string>{"*T300003000"}));
    g_rx340 = 0;
}

// ---- Audio and keyer changes reach the radio ----

TEST_F(ApplyRoad, AudioAndKeyerChangesReachTheRadioOnce) {
    OpenStation("VOX GAIN=10\nMIC GAIN=5\nKEYER CW=5\nKEYER KS=8\nANTI VOX=5\n");
    Slider("Vox\rGain", 2379, 0, 255, 64);
    Slider("Mic\rGain", 2375, 0, 15, 9);
    Slider("Key\r\nSpd", 2388, 0, 40, 10);
    Slider("Anti\rVox", 2378, 0, 255, 13);
    CStatic* voxValue = ValueLabel("Vox\rGain", 1504);
    Apply();
    Run(100);
    const auto sent = Fresh();
    auto has = [&](const std::string& c) { return std::count(sent.begin(), sent.end(), c); };
    EXPECT_EQ(has("VG018;"), 1) << "VOX gain 64 goes out scaled by 9/32";
    EXPECT_EQ(has("MG060;"), 1) << "microphone gain 9 of 15 goes out as 60 of 100";
    EXPECT_EQ(has("KS028;"), 1) << "keyer speed: slider 10 + KEYER KS 8 + 10";
    EXPECT_EQ(g_voxgain, 64);
    EXPECT_EQ(g_micgain, 9);
    EXPECT_EQ(g_keyercw, 10);
    EXPECT_EQ(g_antivox, 14) << "an anti-VOX of 13 is stored as 14";
    EXPECT_EQ(voxValue->GetWindowTextString(), "18");
    Apply();
    Run(100);
    const auto again = Fresh();
    for (const char* c : {"VG018;", "MG060;", "KS028;"})
        EXPECT_EQ(std::count(again.begin(), again.end(), c), 0) << c;
}

// The speech processor's input level: below 6 it counts as off, and the slider is put back to 0; from 6 up it
// goes to the TS-590S as it stands, beside the output level.
TEST_F(ApplyRoad, SpeechInputBelowSixIsOff) {
    OpenStation("SPEECH VALUE=20\nSPEECH VALUE OUT=0\n");
    const struct {
        int pos;
        const char* sent;
        int slider;
    } cases[] = {{5, "PL000000;", 0}, {6, "PL006000;", 6}, {7, "PL007000;", 7}};
    for (const auto& c : cases) {
        CSlider* input = Slider("Speech\rInput", 444, 0, 100, c.pos);
        Apply();
        Run(100);
        const auto sent = Only(Fresh(), "PL");
        EXPECT_EQ(sent, std::vector<std::string>{c.sent}) << c.pos;
        EXPECT_EQ(input->GetPos(), c.slider) << c.pos;
    }
}

// The semi-break-in hang outside CW: a value below 13 is stored as 0 with the slider put back to 0, and 0
// itself is stored as well.
TEST_F(ApplyRoad, BreakInHangBelowThirteenIsStoredAsZero) {
    OpenStation("AUX T HANG=200\n");
    ASSERT_NE(g_sentmode, MODE_CW);
    const struct {
        int pos, slider;
        const char* saved;
    } cases[] = {{100, 100, "100"}, {10, 0, "0"}, {100, 100, "100"}, {0, 0, "0"}, {13, 13, "13"}};
    for (const auto& c : cases) {
        CSlider* hang = Slider("Ext-T/R\rDelay", 1404, 0, 255, c.pos);
        Apply();
        Run(100);
        EXPECT_EQ(hang->GetPos(), c.slider) << c.pos;
        SaveOper();
        const std::string saved = testsupport::SavedLine(dir.read("talvane.ini"), "AUX T HANG");
        EXPECT_EQ(saved, std::string("AUX T HANG=") + c.saved) << c.pos;
    }
}

// The keyer speed is "KEYER CW" + "KEYER KS" + 10 words per minute whichever keyer slider moves, and the
// front panel's speed step ("KEYER KS") stays its own: a speed change must not write the words per minute
// over it, nor a weight change send the step as the speed.
TEST_F(ApplyRoad, KeyerSlidersKeepTheSpeedInWordsPerMinute) {
    OpenStation("KEYER CW=7\nKEYER KS=8\nKEYER WEIGHT=100\n");
    Slider("Dah\r\nWgt", 2393, 0, 100, 30);
    Apply();
    Run(100);
    for (const auto& c : Fresh()) {
        if (c.rfind("KS", 0) == 0) {
            EXPECT_EQ(c, "KS025;") << "a weight change keeps 7 + 8 + 10";
        }
    }
    Slider("Key\r\nSpd", 2388, 0, 40, 10);
    Apply();
    Run(100);
    const auto sent = Fresh();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "KS028;"), 1) << "10 + 8 + 10";
    Slider("Dah\r\nWgt", 2393, 0, 100, 20);
    Apply();
    Run(100);
    for (const auto& c : Fresh()) {
        if (c.rfind("KS", 0) == 0) {
            EXPECT_EQ(c, "KS028;") << "the panel's step is still 8";
        }
    }
}

// ---- Init -> apply with nothing changed ----

TEST_F(ApplyRoad, AnApplyWithControlsEqualToTheSettingsSendsAndChangesNothing) {
    OpenStation(
        "VOX GAIN=40\nMIC GAIN=7\nKEYER CW=7\nANTI VOX=20\nVOX HANG=9\nMONITOR=3\nSPEECH VALUE=12\n"
        "TX LOOP=0\nKEYER=1\nSTEP3=100\nAMSTEP=5000\nTHP=1\nTHP LOG=0\nPOD TOGGLE=1\n"
        "FSCAN START=14.100000\nFSCAN STOP=14.110000\nINTERNAL TUNER=2\nTVNPORT=2\n",
        "THP3 COMPORT=NONE\n");
    Slider("Vox\rGain", 2379, 0, 255, g_voxgain);
    Slider("Mic\rGain", 2375, 0, 15, g_micgain);
    Slider("Key\r\nSpd", 2388, 0, 40, g_keyercw);
    Slider("Anti\rVox", 2378, 0, 255, g_antivox);
    Slider("Vox\rDelay", 2377, 0, 255, g_voxhang);
    Slider("Monitor\rVolume", 2374, 0, 63, g_monitor);
    Slider("Speech\rProc.", 444, 0, 127, g_speechvalue);
    Box("Enable Keying Loop", 2380, g_txloop);
    Box("Enable Keyer A", 552, 1);
    Box("Enable Keyer B", 552, 0);
    Box("Enable Intrnl Tuner", 2396, g_internaltuner == 1);
    Box("Enable Extrnl Tuner", 2396, g_internaltuner == 2);
    Box("Enable Mem Tuner", 2396, g_internaltuner == 3);
    Box("Enable AT-200PC", 2396, g_internaltuner == 4);
    Box("TopTen Devices Option 1", 582, 0);
    Box("TopTen Devices Option 2", 582, 1);
    Box("TopTen Devices Option 3", 582, 0);
    Box("THP Comport 1", 2463, 1);
    Box("Use THP Comport for Ext Logging Program", 2463, 0);
    Box("Pod Knob keys are Toggles", 2456, 1);
    PortList("THP3 COMPORT", 6401, {"NONE"}, 0);
    Edit({"Step Button 3", "STEP3"}, 2458, "100");
    Edit({"AM Step", "AMSTEP"}, 2458, "5000");
    RadioBox("Start Frequency Scan", 580);
    RadioBox("Stop Frequency Scan", 581);
    const int before[] = {g_voxgain,     g_micgain,   g_keyercw, g_antivox,       g_voxhang, g_monitor,
                          g_speechvalue, g_txloop,    g_keyer,   g_internaltuner, g_tvnport, g_thp,
                          g_thplog,      g_podtoggle, g_step3,   g_amstep};
    const std::string port3 = g_portname[PORT_THP3];
    // What the program sends by itself in the same time (its polls) is the only traffic allowed.
    Run(200);
    const auto polls = Fresh();
    const int traces = Lines();
    Apply();
    Run(200);
    for (const auto& c : Fresh()) EXPECT_NE(std::find(polls.begin(), polls.end(), c), polls.end()) << c;
    const int after[] = {g_voxgain,     g_micgain,   g_keyercw, g_antivox,       g_voxhang, g_monitor,
                         g_speechvalue, g_txloop,    g_keyer,   g_internaltuner, g_tvnport, g_thp,
                         g_thplog,      g_podtoggle, g_step3,   g_amstep};
    for (size_t i = 0; i < std::size(before); ++i) EXPECT_EQ(after[i], before[i]) << "setting " << i;
    EXPECT_EQ(g_portname[PORT_THP3], port3);
    EXPECT_LE(g_fscanfreq, 0.01);
    const auto lines = Trace();
    for (size_t i = static_cast<size_t>(traces); i < lines.size(); ++i) {
        const std::string& t = lines[i];
        EXPECT_TRUE(t.rfind("THP Opened", 0) != 0 && t != "not old setting" && t.rfind("speech", 0) != 0)
            << t;
    }
}

// ---- Logging-program ports ----

TEST_F(ApplyRoad, ALoggingPortIsReopenedOnlyWhenItsNameChanged) {
    peers::PtyLogger first, second;
    ASSERT_TRUE(first.ok() && second.ok());
    OpenStation("THP=1\nTHP LOG=1\nTHP RTS=1\n", "THP BAUD=9600\nTHP3 COMPORT=" + first.path() + "\n");
    ASSERT_EQ(g_thp3, 1);
    ASSERT_NE(THPidCommDev[3], INVALID_HANDLE_VALUE);
    CListBox* list = PortList("THP3 COMPORT", 6401, {"NONE", first.path(), second.path()}, 1);
    const int opened = CountPrefix("THP Opened");
    Apply();
    EXPECT_EQ(CountPrefix("THP Opened"), opened) << "the same name: the port stays as it is";
    Select(list, second.path());
    Apply();
    EXPECT_EQ(Count("THP Opened baud 9600, port " + second.path()), 1);
    EXPECT_EQ(g_portname[PORT_THP3], second.path());
    Apply();
    EXPECT_EQ(CountPrefix("THP Opened"), opened + 1) << "once reopened, a later apply leaves it";
    EXPECT_NE(THPidCommDev[3], INVALID_HANDLE_VALUE);
}

TEST_F(ApplyRoad, APortNotInUseTakesTheNameOnly) {
    peers::PtyLogger logger;
    ASSERT_TRUE(logger.ok());
    OpenStation("THP=1\n", "THP BAUD=9600\n");
    ASSERT_EQ(g_thp4, 0);
    PortList("THP4 COMPORT", 6402, {"NONE", logger.path()}, 1);
    const int opened = CountPrefix("THP Opened");
    Apply();
    EXPECT_EQ(g_portname[PORT_THP4], logger.path());
    EXPECT_EQ(THPidCommDev[4], INVALID_HANDLE_VALUE);
    EXPECT_EQ(CountPrefix("THP Opened"), opened);
    // Unchecking "THP Comport 1" clears the flag but leaves port 1 as it is.
    Box("THP Comport 1", 2463, 0);
    Apply();
    EXPECT_EQ(g_thp, 0);
}

// ---- Steps, user buttons, network audio ----

TEST_F(ApplyRoad, StepsOutsideTheirRangeTakeTheirRefusalValue) {
    OpenStation();
    struct Case {
        const char* text;
        int stored;
        const char* shown;
        const char* button;
    } cases[] = {{"0", 100, "100", "100 Hz"},     {"2500", 2500, "2500", "2 kHz"},
                 {"1000", 1000, "1000", "1 kHz"}, {"10001", 100, "100", "100 Hz"},
                 {"abc", 100, "100", "100 Hz"},   {"999", 999, "999", "999 Hz"}};
    CEdit* step3 = Edit({"Step Button 3", "STEP3"}, 2458, "");
    CEdit* am = Edit({"AM Step", "AMSTEP"}, 2458, "150000");
    CEdit* fm = Edit({"FM Step", "FMSTEP"}, 2458, "150000");
    for (const Case& c : cases) {
        step3->SetWindowText(c.text);
        Apply();
        EXPECT_EQ(g_step3, c.stored) << c.text;
        EXPECT_EQ(step3->GetWindowTextString(), c.shown) << c.text;
        EXPECT_EQ(PanelText(kFirstStepButton + 2), c.button) << c.text;
    }
    EXPECT_EQ(g_amstep, 5000);
    EXPECT_EQ(am->GetWindowTextString(), "5000");
    EXPECT_EQ(g_fmstep, 1000) << "above 10000 without an RX-400";
    g_rx340 = 2;
    fm->SetWindowText("150000");
    step3->SetWindowText("150000");
    Apply();
    EXPECT_EQ(g_fmstep, 150000);
    EXPECT_EQ(g_step3, 150000);
    EXPECT_EQ(PanelText(kFirstStepButton + 2), "150 kHz");
    g_rx340 = 0;
}

TEST_F(ApplyRoad, LatencyAndTripGainAreClampedOrReplaced) {
    OpenStation("TRIP GAIN=6\n");
    CEdit* latency = Edit({"Latency 200 - 10000", "Omni 7 Latency"}, 559, "");
    const struct {
        const char* text;
        int stored;
    } lat[] = {{"250", 200}, {"9999", 9900}, {"12000", 10000}, {"50", 200}, {"450", 400}, {"400", 400}};
    for (const auto& c : lat) {
        latency->SetWindowText(c.text);
        Apply();
        EXPECT_EQ(g_omni7latency, c.stored) << c.text;
        EXPECT_EQ(latency->GetWindowTextString(), std::to_string(c.stored));
    }
    CEdit* trip = Edit({"TRIP Gain", "TRIP GAIN"}, 559, "10");
    Apply();
    EXPECT_EQ(g_tripgain, 6);
    EXPECT_EQ(trip->GetWindowTextString(), "6");
    trip->SetWindowText("3");
    Apply();
    EXPECT_EQ(g_tripgain, 3);
}

TEST_F(ApplyRoad, NetworkAudioBoxesSnapBackWhileTheirStreamIsInUse) {
    OpenStation("RIP COMP=1\nRIP OK=1\nSPEAKER ALWAYS ON=0\n");
    g_ripok = 1;
    CButton* rip = Box("Use Compressed RIP", 2456, 0);
    Box("Sound Always On", 2456, 1);
    g_always_on_changed = 0;
    Apply();
    EXPECT_EQ(g_ripcomp, 1);
    EXPECT_EQ(rip->GetCheck(), 1);
    EXPECT_EQ(g_speakeralwayson, 1);
    EXPECT_EQ(g_always_on_changed, 1);
    g_ripok = 0;
    rip->SetCheck(0);
    Apply();
    EXPECT_EQ(g_ripcomp, 0);
}

TEST_F(ApplyRoad, AK3sUserButtonNamesAreCutToTheirSlots) {
    g_k2 = 100;  // read back as a K3 (the radio is only the transport here)
    OpenStation();
    g_k2 = 100;
    g_tuningknob = 1;
    Edit({"user 1"}, 2405, "A very long name");
    Edit({"userval 1"}, 2405, std::string(60, 'H'));
    Edit({"user 9"}, 2405, "Nine");
    Apply();
    EXPECT_EQ(g_usernames[0], "A very lo");
    EXPECT_EQ(g_uservalues[0], std::string(39, 'H'));
    EXPECT_EQ(g_usernames[8], "Nine");
}

// The names typed on the user-button page reach the front panel's user buttons of the radio's family.
struct UserButtonFamily {
    const char* name;
    int kenwood;                               // the model list's position
    const char* extra;                         // further OPERATING STATUS lines
    std::vector<std::pair<int, int>> buttons;  // panel button id, the name (1-based) it shows
};

void PrintTo(const UserButtonFamily& f, std::ostream* os) { *os << f.name; }

class UserButtonCaptions : public RadioRoadTest, public ::testing::WithParamInterface<UserButtonFamily> {};

TEST_P(UserButtonCaptions, TheNamesTypedReachThePanelsButtons) {
    const UserButtonFamily& f = GetParam();
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, f.kenwood, std::string("MAIN TUNING KNOB=0\n") + f.extra);
    ASSERT_TRUE(g_transops && g_swlpanel);
    Run(1000);
    g_mainwin->InitTxOps();
    for (int r = 1; r <= 10; ++r)
        if (g_transops->Field(strprintf("user %d", r)))
            g_transops->SetTextOf(strprintf("user %d", r), strprintf("Nm%d", r));
    g_mainwin->OnTxOpsPanelChanged();
    Run(100);
    for (const auto& [id, n] : f.buttons)
        EXPECT_EQ(g_swlpanel->ControlText(id), strprintf("Nm%d", n)) << f.name << " " << id;
}

INSTANTIATE_TEST_SUITE_P(
    Families, UserButtonCaptions,
    ::testing::Values(
        UserButtonFamily{
            "K2",
            13,
            "K2=1\n",
            {{IDC_MUTE, 1}, {IDC_METER_SELECT, 2}, {IDC_ANF, 3}, {IDC_NR, 4}, {2418, 5}, {2490, 6}}},
        UserButtonFamily{"K3",
                         9,
                         "",
                         {{5085, 1},
                          {5086, 2},
                          {5087, 3},
                          {5088, 4},
                          {2418, 5},
                          {2490, 6},
                          {5098, 7},
                          {5099, 8},
                          {5101, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Broadcast bands ----

TEST_F(ApplyRoad, BroadcastBandNamesAndEdgesReachTheBandTableAndThePanel) {
    OpenStation();
    const std::string heading = "Caption     Lower Limit         Upper Limit";
    std::vector<CEdit*> rows;
    for (int r = 0; r < 11; ++r) {
        rows.push_back(Edit({heading}, 2405, g_bccaptions[r], 3 * r));
        rows.push_back(Edit({heading}, 2405, strprintf("%f", g_bandstack[20 + r].low), 3 * r + 1));
        rows.push_back(Edit({heading}, 2405, strprintf("%f", g_bandstack[20 + r].high), 3 * r + 2));
    }
    CEdit* column = Edit({"Column Name"}, 2405, "SWL");
    rows[3 * 8]->SetWindowText("10");
    rows[3 * 8 + 1]->SetWindowText("28.073");
    rows[3 * 8 + 2]->SetWindowText("28.095");
    rows[3 * 9]->SetWindowText("Eleven Meters");
    column->SetWindowText("FT8");
    Apply();
    EXPECT_DOUBLE_EQ(g_bandstack[28].low, 28.073);
    EXPECT_DOUBLE_EQ(g_bandstack[28].high, 28.095);
    EXPECT_EQ(g_bccaptions[8], "10");
    EXPECT_EQ(g_bccaptions[9], "Eleven Me") << "names keep to their 10-byte slots";
    EXPECT_EQ(g_bccaptions[11], "FT8");
    EXPECT_EQ(PanelText(40140), "10");
    EXPECT_EQ(PanelText(40141), "Eleven Me");
    EXPECT_EQ(PanelText(kSwlLabel), "FT8");
    EXPECT_EQ(PanelText(40132), g_bccaptions[0]);
}

// ---- Exclusive groups ----

TEST_F(ApplyRoad, TunerBoxesAndKeyerBoxesStayExclusive) {
    OpenStation("INTERNAL TUNER=1\nKEYER=1\n");
    CButton* internal = Box("Enable Intrnl Tuner", 2396, 1);
    Box("Enable Extrnl Tuner", 2396, 0);
    Box("Enable Mem Tuner", 2396, 0);
    CButton* at200 = Box("Enable AT-200PC", 2396, 1);
    CButton* a = Box("Enable Keyer A", 552, 1);
    CButton* b = Box("Enable Keyer B", 552, 1);
    Apply();
    EXPECT_EQ(g_internaltuner, 4);
    EXPECT_EQ(internal->GetCheck(), 0);
    EXPECT_EQ(at200->GetCheck(), 1);
    EXPECT_EQ(Count("not old setting"), 1);
    EXPECT_EQ(g_keyer, 2) << "both keyer boxes with keyer A in use select keyer B";
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(b->GetCheck(), 1);
    a->SetCheck(1);
    Apply();
    EXPECT_EQ(g_keyer, 1);
    EXPECT_EQ(b->GetCheck(), 0);
    // The tuner in use is now the later box of its pair: checking the internal tuner again drops it.
    internal->SetCheck(1);
    Apply();
    EXPECT_EQ(g_internaltuner, 1);
    EXPECT_EQ(internal->GetCheck(), 1);
    EXPECT_EQ(at200->GetCheck(), 0);
}

TEST_F(ApplyRoad, TunerMemorySetupOnABandWithoutTunerMemoryEndsAtOnce) {
    OpenStation();
    const int band = g_current_band;
    g_bandstack[band].tunerslot = 255;
    CButton* setup = RadioBox("Setup Tuner Memory", 580);
    setup->SetCheck(1);
    Apply();
    EXPECT_EQ(Count("memtu6"), 1);
    EXPECT_EQ(setup->GetCheck(), 0);
    EXPECT_EQ(g_tunermem_setup, 0);
}

// The lists offer the K2's widths; the connected radio's own filter table has other rows, so the width stored
// is the one the chosen entry shows.
TEST_F(ApplyRoad, K2FilterListsTakeTheWidthTheirEntryShows) {
    OpenStation();  // the K2 filter lists are made for every ";" radio
    const struct {
        const char* list;
        const char* entry;
        int* setting;
        int width;
    } cases[] = {{"K2 FL1 CW BW in Hertz", "2400", &g_k2cwfl[0], 2400},
                 {"K2 FL4 CW BW in Hertz", "300", &g_k2cwfl[3], 300},
                 {"K2 FL2 SSB BW in Hertz", "1800", &g_k2ssbfl[1], 1800},
                 {"K2 FL3 RTTY BW in Hertz", "675", &g_k2rttyfl[2], 675}};
    for (const auto& c : cases) {
        auto* list = g_transops->FieldAs<CComboBox>(c.list);
        ASSERT_NE(list, nullptr) << c.list;
        list->SetCurSel(list->FindStringExact(-1, c.entry));
    }
    Apply();
    for (const auto& c : cases) EXPECT_EQ(*c.setting, c.width) << c.list;
    // No entry selected changes nothing.
    auto* list = g_transops->FieldAs<CComboBox>("K2 FL1 CW BW in Hertz");
    list->SetCurSel(-1);
    g_k2cwfl[0] = 1234;
    Apply();
    EXPECT_EQ(g_k2cwfl[0], 1234);
}

// The break-in hang slider shows, and the apply step compares it with, the hang of the mode the radio was
// last told: the other mode's hang is never overwritten by it.
TEST_F(ApplyRoad, TheHangSliderStandsForTheModeLastSentToTheRadio) {
    OpenStation("AUX T HANG=40\nAUX T HANG CW=200\n");
    ASSERT_TRUE(g_transops->Field("Ext-T/R\rDelay", 1404));
    SetMode(MODE_CW, MODE_CW);
    EXPECT_EQ(g_sentmode, MODE_CW);
    g_mainwin->InitTxOps();
    EXPECT_EQ(g_transops->PosOf("Ext-T/R\rDelay", 1404), 200);
    Apply();
    EXPECT_EQ(g_auxthangcw, 200);
    EXPECT_EQ(g_auxthang, 40);

    SetMode(MODE_USB, MODE_USB);
    g_mainwin->InitTxOps();
    EXPECT_EQ(g_transops->PosOf("Ext-T/R\rDelay", 1404), 40);
    g_mode = MODE_CW;  // the panel is in CW before the radio has been told
    Apply();
    EXPECT_EQ(g_auxthangcw, 200);
    EXPECT_EQ(g_auxthang, 40);
}

TEST_F(ApplyRoad, TheFrequencyIsSentAgainOnlyWhenAsked) {
    OpenStation();
    radio_freq = 14.25;  // VFO A moved in the program but not yet told to the radio
    Apply();
    Run(50);
    EXPECT_EQ(radio.FrequencyA(), 14200000);
    // A changed licence rule asks for the frequency again.
    Box("Transmit Follows License Class", 1501, g_followlicense ? 0 : 1);
    Apply();
    Run(50);
    EXPECT_EQ(radio.FrequencyA(), 14250000);
}

}  // namespace

namespace {

TEST_F(ApplyRoad, AnAntennaBoxActsOnlyWhenItDiffersFromTheBoxInUse) {
    OpenStation();
    g_antswitch = 1;
    g_vexa = 0;
    g_adr2200 = g_denkovi_index = g_4o3aag = 0;
    CButton* ant1 = RadioBox("Ant 1", 580);
    ant1->SetCheck(1);
    g_txant_box = 1;
    Apply();
    EXPECT_EQ(Count("ant1"), 0) << "the box in use: nothing is sent";
    EXPECT_EQ(CountPrefix("setldg setting"), 0);
    g_txant_box = 4;
    Apply();
    EXPECT_EQ(Count("ant1"), 1);
    EXPECT_EQ(CountPrefix("setldg setting 1,"), 1) << "no Denkovi, ADR2200 or Antenna Genius: the LDG switch";
    EXPECT_EQ(g_txant_box, 1);
    // The RX-340 re-initialisation box is a one-shot request.
    auto* reinit = g_transops->FieldAs<CButton>("ReInitialize RX340", 1501);
    if (!reinit) reinit = Box("ReInitialize RX340", 1501);
    reinit->SetCheck(1);
    g_rx340omni = 0;
    Apply();
    EXPECT_EQ(reinit->GetCheck(), 0);
}

TEST_F(ApplyRoad, EveryAntennaBoxReachesTheAdrSwitch) {
    OpenStation();
    g_antswitch = 1;
    g_adr2200 = 1;
    g_vexa = g_denkovi_index = g_4o3aag = 0;
    g_txant_box = 0;
    // "Ant 6" to "Ant 8" share one id.
    const int ids[8] = {580, 581, 582, 583, 584, 585, 585, 585};
    for (int n = 1; n <= 8; ++n) {
        for (int k = 1; k <= 8; ++k) RadioBox(strprintf("Ant %d", k), ids[k - 1])->SetCheck(k == n ? 1 : 0);
        Apply();
        EXPECT_EQ(g_txant_box, n) << "Ant " << n;
        EXPECT_EQ(CountPrefix(strprintf("setadr setting %08x,", n)), 1) << "Ant " << n;
    }
}

// Each surface checked on the page and applied rewrites the assignment rows into its form (the caption on
// the label beside each list and the list's entries); cleared again, the keypad's form comes back with the
// digit keys' and the function keys' captions of the keypad's variant.
void ApplyRoad::CheckSurfaceFormsAndBack(const std::function<std::string(int)>& fn,
                                         const std::vector<std::string>& functionKeys) {
    auto texts = [](const std::string& caption) {
        std::vector<std::string> out;
        if (auto* list = dynamic_cast<CComboBox*>(g_transops->Field(caption)))
            for (int i = 0; i < list->GetCount(); ++i) {
                std::string t;
                list->GetLBText(i, t);
                out.push_back(t);
            }
        return out;
    };
    // The label made right before the list: the caption the operator reads beside it.
    auto labelOf = [](const std::string& caption) -> CStatic* {
        const CWnd* list = g_transops->Field(caption);
        const auto& made = g_transops->Controls();
        for (size_t i = 1; i < made.size(); ++i)
            if (made[i].get() == list) return dynamic_cast<CStatic*>(made[i - 1].get());
        return nullptr;
    };
    auto label = [&labelOf](const std::string& caption) -> std::string {
        CStatic* l = labelOf(caption);
        return l ? l->GetWindowTextString() : "";
    };
    // On the page picked from the selector, the row's list and the label beside it are on show.
    auto shownOnPage = [&labelOf](const char* page, const std::string& caption) {
        CComboBox* pages = g_transops->PageSelector();
        ASSERT_NE(pages, nullptr);
        const int i = pages->FindStringExact(-1, page);
        ASSERT_GE(i, 0) << page;
        platform::SimulateSelect(pages, i);
        CWnd* list = g_transops->Field(caption);
        CStatic* l = labelOf(caption);
        ASSERT_TRUE(list && l) << caption;
        EXPECT_TRUE(list->IsWindowVisible()) << page << ": " << caption;
        EXPECT_TRUE(l->IsWindowVisible()) << page << ": the label beside " << caption;
    };
    // The page of the keypad's keys 4 to 9 (the selector keeps the names it was made with); its first row
    // is the first row of each form below.
    const char* const kKeys4To9 = "Remote Pod 4-9";
    const size_t actions = static_cast<size_t>(g_button_action_count);
    struct Row {
        const char* caption;
        const char* first;
        size_t count;
    };
    const struct {
        const char* box;
        std::vector<Row> rows;
    } surfaces[] = {
        // The knob's rows: each list its one step entry, then the button actions, nothing of the keypad's.
        {"Using FlexControl Knob",
         {{"Aux1 Double", "UP B+2", 1 + actions},
          {"Aux1 Single", "UP B+1", 1 + actions},
          {"Aux3 Single", "UP B+1", 1 + actions},
          {"Aux1 Long", "UP B+5", 1 + actions},
          {"Knob Double", "UP B+2", 1 + actions}}},
        // The Tmate2's knobs offer the knob actions, its buttons the button actions.
        {"Using Woodbox Radio TMate2",
         {{"F1", nullptr, actions},
          {"Main Knob", "VFOA", 24},
          {"Left Multi Knob", "VFOA", 24},
          {"F6", nullptr, actions}}},
    };
    for (const auto& surface : surfaces) {
        Box(surface.box, 2456, 1);
        g_mainwin->OnTxOpsPanelChanged();
        shownOnPage(kKeys4To9, surface.rows[0].caption);
        for (const auto& row : surface.rows) {
            EXPECT_EQ(label(row.caption), row.caption) << surface.box;
            const auto t = texts(row.caption);
            ASSERT_EQ(t.size(), row.count) << surface.box << ": " << row.caption;
            if (row.first) {
                EXPECT_EQ(t[0], row.first) << surface.box << ": " << row.caption;
            }
        }
        // Back to the keypad, the digit rows refilled.
        Box(surface.box, 2456, 0);
        g_mainwin->OnTxOpsPanelChanged();
        shownOnPage(kKeys4To9, fn(4));
        for (int d : {4, 9}) {
            EXPECT_EQ(label(fn(d)), fn(d)) << surface.box;
            const auto t = texts(fn(d));
            ASSERT_EQ(t.size(), 2 + actions) << surface.box << ": " << d;
            EXPECT_EQ(t[0], std::to_string(d));
            EXPECT_EQ(t[1], "UP " + std::to_string(d));
        }
        // The pod's function keys shown in the variant.
        for (const std::string& key : functionKeys) {
            EXPECT_EQ(label(key), key) << surface.box;
            const auto t = texts(key);
            ASSERT_EQ(t.size(), 1 + actions) << surface.box << ": " << key;
            EXPECT_EQ(t[0], "UP B+1") << surface.box << ": " << key;
        }
    }
}

TEST_F(ApplyRoad, ChangingTheControlSurfaceRewritesTheAssignmentLists) {
    OpenStation();
    g_serialdevroot = dir.path();  // no FlexControl knob to be found
    // A radio is configured and no knob port: the function-key captions.
    CheckSurfaceFormsAndBack([](int d) { return strprintf("Function Key %d", d); }, {"Function Key 11"});
}

// A knob port named in the settings file makes it the pod's variant: the digit keys' numeric captions.
TEST_F(ApplyRoad, ChangingTheControlSurfaceWithAKnobPortRestoresTheNumericCaptions) {
    peers::PtyLogger knob;
    ASSERT_TRUE(knob.ok());
    OpenStation("", "TALVANE COMPORT=" + knob.path() + "\n");
    g_serialdevroot = dir.path();
    CheckSurfaceFormsAndBack([](int d) { return strprintf("Numeric Key %d", d); },
                             {"Function Key 1", "Function Key 2", "Function Key 3"});
}

TEST_F(ApplyRoad, NoneForTheSteppirPortStopsItsRecords) {
    peers::PtyLogger steppir;
    ASSERT_TRUE(steppir.ok());
    OpenStation("STEPPIR=1\nSTEPPIR KENWOOD=1\n", "STEPPIR COMPORT=" + steppir.path() + "\n");
    Run(2500);
    ASSERT_NE(steppir.Take(100).find("FA00014200000;"), std::string::npos) << "the SteppIR hears VFO A";
    // "NONE", the list's first entry, frees the port.
    g_transops->BuildAllPages();
    CListBox* list = g_transops->PortList(CTransOps::kPortSteppir);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->FindStringExact(-1, "NONE"), 0);
    list->SetCurSel(0);
    g_mainwin->OnTxOpsPanelChanged();
    steppir.Take(200);
    Run(2500);
    EXPECT_EQ(steppir.Take(100), "");
}

// A typed path for the SteppIR moves its records to the new port and lets the old one go.
TEST_F(ApplyRoad, AnotherPortForTheSteppirFreesTheFirst) {
    peers::PtyLogger first, second;
    ASSERT_TRUE(first.ok() && second.ok());
    OpenStation("STEPPIR=1\nSTEPPIR KENWOOD=1\n", "STEPPIR COMPORT=" + first.path() + "\n");
    Run(2500);
    ASSERT_NE(first.Take(100).find("FA00014200000;"), std::string::npos) << "the SteppIR hears VFO A";
    ASSERT_TRUE(peers::ProgramLines(first.path()).open);
    g_transops->BuildAllPages();
    CListBox* list = g_transops->PortList(CTransOps::kPortSteppir);
    ASSERT_NE(list, nullptr);
    const std::string path = second.path();
    platform::SetDialogScript([path](CDialog& dialog) {
        dialog.GetDlgItem(CTransOps::kDevicePathEdit)->SetWindowText(path.c_str());
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    platform::SimulateSelect(list, list->GetCount() - 1);  // "Other device..."
    Run(2500);
    EXPECT_EQ(g_portname[PORT_STEPPIR], path);
    EXPECT_NE(second.Take(100).find("FA00014200000;"), std::string::npos) << "the new port hears VFO A";
    EXPECT_FALSE(peers::ProgramLines(first.path()).open) << "the first port is given back";
}

TEST_F(ApplyRoad, ThePresetBoxesRetitleThePanelsBroadcastColumn) {
    OpenStation();
    g_transops->BuildAllPages();
    auto* ft8 = g_transops->FieldAs<CButton>("FT8 Values", 2707);
    auto* swl = g_transops->FieldAs<CButton>("SWL Values", 2708);
    ASSERT_TRUE(ft8 && swl);
    auto click = [](CWnd* w) {
        platform::SimulateMouse(w, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
        platform::SimulateMouse(w, WM_LBUTTONUP, CPoint(3, 3));
    };
    click(ft8);
    EXPECT_EQ(PanelText(kSwlLabel), "FT8");
    EXPECT_EQ(PanelText(40132), "160");
    click(ft8);  // a second click keeps the preset chosen
    EXPECT_EQ(ft8->GetCheck(), 1);
    EXPECT_EQ(PanelText(kSwlLabel), "FT8");
    click(swl);
    EXPECT_EQ(PanelText(kSwlLabel), "SWL");
    EXPECT_EQ(PanelText(40132), "60");
}

}  // namespace

namespace {

TEST_F(ApplyRoad, TopTenOptionsFormOneExclusiveGroup) {
    OpenStation("TVNPORT=1\n");
    CButton* o1 = Box("TopTen Devices Option 1", 582, 1);
    CButton* o2 = Box("TopTen Devices Option 2", 582, 0);
    CButton* o3 = Box("TopTen Devices Option 3", 582, 1);
    Apply();
    EXPECT_EQ(g_tvnport, 3) << "the newly checked option wins";
    EXPECT_EQ(o1->GetCheck(), 0);
    EXPECT_EQ(o3->GetCheck(), 1);
    o3->SetCheck(0);
    Apply();
    EXPECT_EQ(g_tvnport, 0) << "unchecking the option in use leaves none";
    o2->SetCheck(1);
    Apply();
    EXPECT_EQ(g_tvnport, 2);
}

TEST_F(ApplyRoad, TheTunerChoiceShowsItsPanelControls) {
    OpenStation("INTERNAL TUNER=0\n");
    g_internaltuner = 0;
    CButton* at200 = Box("Enable AT-200PC", 2396, 1);
    Box("Enable Intrnl Tuner", 2396, 0);
    CButton* setup = RadioBox("Setup Tuner Memory", 580);
    setup->SetCheck(1);
    auto shown = [](int id) {
        CWnd* c = g_swlpanel ? g_swlpanel->Control(id) : nullptr;
        return c && c->IsWindowVisible();
    };
    Apply();
    EXPECT_EQ(g_internaltuner, 4);
    EXPECT_EQ(setup->GetCheck(), 0) << "a new tuner choice ends a set-up run";
    for (int id : {564, 566, 6200, 567, 569, 576, 595, 594}) EXPECT_TRUE(shown(id)) << id;
    at200->SetCheck(0);
    Apply();
    EXPECT_EQ(g_internaltuner, 0);
    for (int id : {564, 566, 6200, 567, 569, 576, 595, 594}) EXPECT_FALSE(shown(id)) << id;
    // The memory tuner: the same controls without "Ant1".
    CButton* mem = Box("Enable Mem Tuner", 2396, 1);
    Apply();
    EXPECT_EQ(g_internaltuner, 3);
    for (int id : {564, 566, 567, 569, 576, 595, 594}) EXPECT_TRUE(shown(id)) << id;
    EXPECT_FALSE(shown(6200));
    mem->SetCheck(0);
    Apply();
}

// The tail slider squares its position: a stored tail between two squares stands at the square below it
// but is not replaced by that square until the slider is moved. A lead above its limit is left as it is.
TEST_F(ApplyRoad, PttTimingsAreComparedAsLastChosenNotAsTheSlidersStand) {
    OpenStation("K1EL TAIL=50\nK1EL LEAD=45\nK1EL 1ST=3\n");
    g_mainwin->InitTxOps();
    EXPECT_EQ(g_transops->PosOf("Ptt\r\nTail", 6125), 7);
    Apply();
    EXPECT_EQ(g_k1eltail, 50);
    EXPECT_EQ(g_k1ellead, 45);
    EXPECT_EQ(g_k1el1st, 3);
    CSlider* tail = g_transops->FieldAs<CSlider>("Ptt\r\nTail", 6125);
    ASSERT_NE(tail, nullptr);
    tail->SetPos(8);
    tail->NotifyOwner();
    Apply();
    EXPECT_EQ(g_k1eltail, 64);
}

// The PTT lead, tail and first-element extension at and past the keyer's maxima (38, 240 and 80).
TEST_F(ApplyRoad, PttTimingsAtTheirEndsAreKeptAndBeyondThemHeld) {
    OpenStation("K1EL LEAD=5\nK1EL TAIL=0\nK1EL 1ST=0\n");
    CSlider* lead = Slider("Ptt\r\nLead", 6124, -1, 40, 38);
    CSlider* tail = Slider("Ptt\r\nTail", 6125, -1, 17, 15);
    CSlider* first = Slider("1ST\r\nEle", 6160, -1, 40, 40);
    for (CSlider* s : {lead, tail, first}) s->NotifyOwner();
    Apply();
    EXPECT_EQ(g_k1ellead, 38);
    EXPECT_EQ(g_k1eltail, 225);
    EXPECT_EQ(g_k1el1st, 40);
    lead->SetPos(39);
    tail->SetPos(16);
    first->SetPos(0);
    for (CSlider* s : {lead, tail, first}) s->NotifyOwner();
    Apply();
    EXPECT_EQ(g_k1ellead, 38) << "39 held to 38";
    EXPECT_EQ(g_k1eltail, 240) << "16 x 16 held to 240";
    EXPECT_EQ(g_k1el1st, 0);
}

TEST_F(ApplyRoad, KeyerAndSpeechValuesAreHeldToTheirLimits) {
    OpenStation("K1EL LEAD=5\nK1EL TAIL=0\nK1EL 1ST=0\nK1EL WEIGHT=50\nSPEECH VALUE=20\n");
    // The PTT sliders are moved as the operator moves them: their handlers note the values chosen.
    Slider("Ptt\r\nLead", 6124, -1, 40, -1)->NotifyOwner();
    Slider("Ptt\r\nTail", 6125, -1, 17, 17)->NotifyOwner();
    Slider("1ST\r\nEle", 6160, -1, 40, 7)->NotifyOwner();
    Slider("Wgt", 6105, 0, 80, 45);
    CSlider* comp = Slider("Key\r\nCmp", 6105, 0, 30, 1);
    CSlider* speech = Slider("Speech\rProc.", 444, 0, 127, 4);
    Apply();
    EXPECT_EQ(g_k1ellead, 0) << "below 1 gives 0";
    EXPECT_EQ(g_k1eltail, 240) << "17 x 17 held to 240";
    EXPECT_EQ(g_k1el1st, 7);
    EXPECT_EQ(g_k1elweight, 55);
    EXPECT_EQ(g_k1elkeycomp, 0);
    EXPECT_EQ(comp->GetPos(), 0);
    EXPECT_EQ(g_speechvalue, 0) << "a speech level below 6 is off";
    EXPECT_EQ(speech->GetPos(), 0);
    EXPECT_EQ(Count("speech 4"), 1);
}

}  // namespace

namespace {

TEST_F(ApplyRoad, ATunerMemorySetupRunTunesTheFirstAllowedSlotInCw) {
    OpenStation();
    const int band = g_current_band;
    BandStackEntry& b = g_bandstack[band];
    b.tunerslot = 0;
    b.slotkhz = 10;
    b.nextband = 255;
    CButton* setup = RadioBox("Setup Tuner Memory", 580);
    setup->SetCheck(1);
    Apply();
    Run(100);
    EXPECT_TRUE(InOrder({"memtu1", "memtu5"}));
    EXPECT_EQ(g_tunermem_setup, 1);
    EXPECT_EQ(g_mode, MODE_CW);
    // The middle of the first slot, or of the first slot the licence allows, stepping one slot at a time.
    const long long first = Hz(b.low + 0.005);
    EXPECT_GE(Hz(radio_freq), first);
    EXPECT_EQ((Hz(radio_freq) - first) % 10000, 0);
    EXPECT_EQ(radio.FrequencyA(), Hz(radio_freq));
    // A second apply with the box still checked ends the run.
    Apply();
    EXPECT_EQ(Count("memtu6"), 1);
    EXPECT_EQ(g_tunermem_setup, 0);
    EXPECT_EQ(setup->GetCheck(), 0);
}

// The run tunes in CW, so the first slot it tunes is the first where CW may be sent, whatever mode the radio
// was in. At 14.200 MHz in USB with the built-in band table and an Extra licence, the run moves to the CW half
// of 20 m (14.000 to 14.150 MHz, 50 kHz slots) and tunes the middle of its first slot.
TEST_F(ApplyRoad, ATunerMemorySetupRunFromSsbTunesTheFirstSlotWhereCwMayBeSent) {
    OpenStation("INTERNAL TUNER=3\n[PREFERENCE]\nLICENSE CLASS=0\n");
    ASSERT_EQ(radio.FrequencyA(), 14200000);
    RadioBox("Setup Tuner Memory", 580)->SetCheck(1);
    Apply();
    Run(1000);
    EXPECT_EQ(Count("memtu2"), 1) << "the linked CW band";
    EXPECT_EQ(radio.FrequencyA(), 14025000);
}

// The run's own tune steps keep the frequency and mode the operator had before it for the end of the run.
TEST_F(ApplyRoad, ATunerMemorySetupRunKeepsTheOperatorsFrequencyForItsEnd) {
    OpenStation("INTERNAL TUNER=4\n");
    const int band = g_current_band;
    BandStackEntry& b = g_bandstack[band];
    b.tunerslot = 0;
    b.slotkhz = 10;
    b.nextband = 255;
    const double before = g_swlpanel->m_vfoa;
    const char mode = g_swlpanel->m_mode;
    ASSERT_NE(mode, MODE_CW);
    CButton* setup = RadioBox("Setup Tuner Memory", 580);
    setup->SetCheck(1);
    Apply();
    Run(100);
    ASSERT_EQ(g_tunermem_setup, 1);
    ASSERT_NE(Hz(radio_freq), Hz(before)) << "the run tunes its first slot";
    ASSERT_EQ(Count("Swlpanel 113"), 1) << "with the panel's tuner button";
    EXPECT_EQ(Hz(g_bandstack[38].vfoa), Hz(before));
    EXPECT_EQ(g_bandstack[38].mode, mode);
}

TEST_F(ApplyRoad, ThePcMicrophoneGainIsClampedAndShown) {
    OpenStation();
    CSlider* mic = Slider("PC Mic\rGain", 2375, 0, 200, 0);
    CStatic* value = ValueLabel("PC Mic\rGain", 1503);
    Apply();
    EXPECT_EQ(g_pcmicgain, 1);
    EXPECT_EQ(mic->GetPos(), 1);
    EXPECT_EQ(value->GetWindowTextString(), "1");
    mic->SetPos(150);
    Apply();
    EXPECT_EQ(g_pcmicgain, 127);
    EXPECT_EQ(mic->GetPos(), 127);
    EXPECT_EQ(value->GetWindowTextString(), "127");
}

}  // namespace

namespace {

TEST_F(ApplyRoad, TheKeyingLoopShowsItsIndicator) {
    OpenStation("TX LOOP=0\n");
    CButton* loop = Box("Enable Keying Loop", 2380, 1);
    Apply();
    EXPECT_EQ(g_txloop, 1);
    EXPECT_EQ(Count("SetTxLoopState 1"), 1);
    EXPECT_EQ(PanelText(246), "TxL");
    loop->SetCheck(0);
    Apply();
    EXPECT_EQ(PanelText(246), "   ");
}

TEST_F(ApplyRoad, AYaesusUserButtonPageIsReadForItsFirstFourRowsOnly) {
    OpenStation();
    g_yaesu = 60;
    for (int r = 1; r <= 6; ++r) Edit({strprintf("user %d", r)}, 2405, strprintf("New%d", r));
    const std::string fifth = g_usernames[4];
    Apply();
    EXPECT_EQ(g_usernames[0], "New1");
    EXPECT_EQ(g_usernames[3], "New4");
    EXPECT_EQ(g_usernames[4], fifth);
    g_yaesu = 0;
}

TEST_F(FrequencyScan, TheLockoutListIsAskedForAfterItsPauses) {
    peers::PtyRx340 rx;
    ASSERT_TRUE(rx.ok());
    OpenScan("");
    DWORD error = 0;
    SecondRxidCommDev = SerialOpen(rx.path(), &error);
    ASSERT_NE(SecondRxidCommDev, INVALID_HANDLE_VALUE);
    CButton* show = RadioBox("Display Lockout Frequency Ranges", 580);
    show->SetCheck(1);
    Apply();
    EXPECT_EQ(show->GetCheck(), 0);
    rx.Pump();
    EXPECT_TRUE(rx.CommandsStartingWith("?F8").empty());
    Run(300);
    rx.Pump();
    const auto asked = rx.CommandsStartingWith("?F8");
    ASSERT_EQ(asked.size(), 24u);
    EXPECT_EQ(asked.front(), "?F801");
    EXPECT_EQ(asked.back(), "?F824");
    EXPECT_EQ(PendingLockoutSteps(), 0);
}

}  // namespace

namespace {

// The Flex model list's first entry is a model like the others: choosing it replaces another stored model.
TEST_F(ApplyRoad, TheFirstFlexModelOfTheListIsTaken) {
    OpenStation("F6K DIRECT=1\nF6K MODEL=6500\n");
    auto* list = g_transops->FieldAs<CComboBox>("F6K MODEL");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->FindStringExact(-1, "Flex 6300"), 0);
    list->SetCurSel(0);
    Apply();
    SaveOper();
    EXPECT_EQ(testsupport::SavedLine(dir.read("talvane.ini"), "F6K MODEL"), "F6K MODEL=6300");
}

}  // namespace
