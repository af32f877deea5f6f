// The periodic branches of the main loop: the one-second tick (wake watchdog, dead-radio trap, window
// title, panel clocks), the serial input poll's reading order and the meter cycle's requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <cstring>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "platform/clock.h"
#include "platform/dispatch.h"
#include "panel/swl_panel.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"
#include "widgets/bistate_button.h"

namespace {

HANDLE FakePort(int n) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(100 + n)); }

}  // namespace

using PeriodicBranches = MainWindowTest;

TEST_F(PeriodicBranches, WakeWatchdogWaitsTheFamilysSilenceThenWakesAgainAndAgain) {
    const struct {
        const char* name;
        int poweronoff, k2, omni7, tentec;
        int silentSeconds;  // 0: never woken
        bool reopens;
    } cases[] = {{"plain radio", 0, 1, 0, 0, 6, true},
                 {"power switched", 1, 1, 0, 0, 9, false},
                 {"TS-950", 0, 30, 0, 0, 10, false},
                 {"Omni VII network", 0, 0, 2, 0, 11, false},
                 {"Ten-Tec not watched", 0, 0, 0, 1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_radioanswered = 0;
        g_wakesilence = 0;
        g_poweronoff = c.poweronoff;
        g_k2 = c.k2;
        g_omni7 = c.omni7;
        g_tentec = c.tentec;
        CMainWin* w = g_mainwin ? g_mainwin : Open();
        w->KillTimer(TIMER_ONE_SECOND);
        const int before = Count("Wakeupradio start");
        const int reopenBefore = Count("Close/Open comport");
        const int seconds = c.silentSeconds ? c.silentSeconds : 12;
        for (int i = 1; i < seconds; ++i) w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
        EXPECT_EQ(Count("Wakeupradio start"), before);
        w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
        EXPECT_EQ(Count("Wakeupradio start"), before + (c.silentSeconds ? 1 : 0));
        EXPECT_EQ(Count("Close/Open comport"), reopenBefore + (c.reopens ? 1 : 0));
        // The count starts again: the next wake comes after the same silence.
        for (int i = 0; i < seconds; ++i) w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
        EXPECT_EQ(Count("Wakeupradio start"), before + (c.silentSeconds ? 2 : 0));
    }
}

TEST_F(PeriodicBranches, AnsweringRadioIsNeverWoken) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    g_k2 = 1;
    g_radioanswered = 1;
    const int before = Count("Wakeupradio start");
    for (int i = 0; i < 20; ++i) w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    EXPECT_EQ(Count("Wakeupradio start"), before);
}

TEST_F(PeriodicBranches, TrapEndsADeadRadioServerThroughTheCloseWithAFailureStatus) {
    const struct {
        int trap, unanswered;
        bool ends;
    } cases[] = {{1, 11, true}, {1, 10, false}, {0, 50, false}};
    for (const auto& c : cases) {
        CMainWin* w = g_mainwin ? g_mainwin : Open();
        g_mutealways = 1;
        g_trap = c.trap;
        g_multiclient = 1;
        g_radioserver = 1;
        g_unanswered = c.unanswered;
        AfxGetApp()->m_exitCode = 0;
        w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
        advance(1500);
        EXPECT_EQ(g_mainwin == nullptr, c.ends) << c.trap << " " << c.unanswered;
        if (c.ends) {
            EXPECT_TRUE(InOrder({"Trap dead radio", "SaveOper"}));
            EXPECT_NE(AfxGetApp()->m_exitCode, 0);
        } else {
            EXPECT_EQ(Count("Trap dead radio"), 0);
        }
    }
}

TEST_F(PeriodicBranches, WindowTitleNamesFrequencyRadioAndVersion) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    radio_freq = 14.074;
    g_radioname = "K3";
    w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    EXPECT_EQ(w->GetWindowTextString(), "14.074 K3 Talvane Plus V4.55   ");
    // While the PTT button is held the title stays.
    g_pttheld = 1;
    radio_freq = 7.0;
    w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    EXPECT_EQ(w->GetWindowTextString(), "14.074 K3 Talvane Plus V4.55   ");
    g_pttheld = 0;
    w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    EXPECT_EQ(w->GetWindowTextString(), " 7.000 K3 Talvane Plus V4.55   ");
}

TEST(PanelClocks, CorrectionsAndHourFormats) {
    SYSTEMTIME utc;
    utc.wYear = 2026;
    utc.wMonth = 3;
    utc.wDay = 1;
    utc.wHour = 0;
    utc.wMinute = 10;
    utc.wSecond = 5;
    const struct {
        int pcutc, autodst, hours, minutes, h24;
        const char* local;
        const char* utc;
    } cases[] = {
        {0, 0, 5, 30, 1, "LOC 18:40:05", "UTC 00:10:05"},  // local behind UTC across midnight
        {0, 0, 5, 30, 0, "LOC  6:40:05", "UTC 00:10:05"},  // 12-hour form, leading 0 blanked
        {1, 0, 5, 30, 1, "LOC 05:40:05", "UTC 00:10:05"},  // the PC keeps UTC: local ahead
        {0, 0, -1, -50, 1, "LOC 02:00:05", "UTC 00:10:05"},
        {0, 1, 5, 30, 0, "LOC 12:10:05", "UTC 00:10:05"},  // the PC's own local time (same reading here)
        // A hand-edited correction past the int range in minutes: 35791395 h is 4085 years and 180 minutes.
        {1, 0, 35791395, 0, 1, "LOC 03:10:05", "UTC 00:10:05"},
    };
    for (const auto& c : cases) {
        g_pcutc = c.pcutc;
        g_autodst = c.autodst;
        g_utchourcorrection = c.hours;
        g_utcminutecorrection = c.minutes;
        g_local24hour = c.h24;
        std::string local, utcText;
        PanelClockTexts(utc, utc, &local, &utcText);
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(utcText, c.utc);
    }
}

TEST_F(PeriodicBranches, SerialPollReadsEveryOpenPortInItsFixedOrder) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    int n = 0;
    for (HANDLE* h : {&RadioidCommDev, &SecondRxidCommDev, &PTTidCommDev, &K1ELidCommDev, &FlexKnobidCommDev,
                      &PW1idCommDev, &LDGidCommDev, &PMidCommDev, &K3PassidCommDev, &KnobidCommDev,
                      &RotoridCommDev, &LPRotoridCommDev, &AmpidCommDev, &EmulidCommDev, &PSDRidCommDev,
                      &LDG6idCommDev, &THPidCommDev[1], &THPidCommDev[3]})
        *h = FakePort(++n);
    g_tmate2enabled = 1;
    g_antswitch = 1;  // "LDG COAX COMPORT" names a port
    g_thplog = 1;
    g_thp = 1;
    g_thp3 = 1;
    g_tentecfileinterface = 0;  // the file interface's change check is another test's
    const int before = Lines();
    w->SendMessage(WM_TIMER, TIMER_SERIAL_POLL, 0);
    auto t = Trace();
    const std::vector<std::string> got(t.begin() + before, t.end());
    const std::vector<std::string> want = {"OnTimer called 6309",
                                           "calling readfile",
                                           "no data from readfile",
                                           "end oncomm",
                                           "PTT modem status failed",
                                           "calling rx320 readfile",
                                           "Calling K1EL ReadFile",
                                           "LDG6idCommDev",
                                           "thp read called port 1, id 1",
                                           "thp read called port 3, id 3",
                                           "thplog called",
                                           "OnTimer Exited"};
    // The logging ports' own traces (reads, the echo's writes) come between; the order is what counts.
    // The knob readers and the surface poll write nothing when no bytes or reports come.
    std::vector<std::string> order;
    for (const auto& l : got)
        if (std::find(want.begin(), want.end(), l) != want.end()) order.push_back(l);
    EXPECT_EQ(order, want);
    EXPECT_EQ(activeTHP, 0);

    // During a spectrum sweep the logging-program ports are left alone.
    sweepactive = 1;
    w->SendMessage(WM_TIMER, TIMER_SERIAL_POLL, 0);
    EXPECT_EQ(CountPrefix("thp read called"), 2);
    EXPECT_EQ(Count("thplog called"), 1);
}

TEST_F(PeriodicBranches, SerialPollWithOnlyTheRadioPortCallsOneReaderAndRearms) {
    CMainWin* w = Open();
    advance(0);  // the filter update the load posted to the panel runs first
    w->KillTimer(TIMER_ONE_SECOND);
    RadioidCommDev = FakePort(1);
    g_tentecfileinterface = 0;
    g_readtimer = 10;
    w->SetTimer(TIMER_SERIAL_POLL, 10);
    const int before = Lines();
    advance(10);
    auto t = Trace();
    EXPECT_EQ(std::vector<std::string>(t.begin() + before, t.end()),
              (std::vector<std::string>{"OnTimer called 6309", "calling readfile", "no data from readfile",
                                        "end oncomm", "OnTimer Exited"}));
    advance(20);
    EXPECT_EQ(Count("end oncomm"), 3);
}

TEST_F(PeriodicBranches, SerialPollSleepsWithNoPortOpenAndKeepsGoingWhileAPortIs) {
    // No port named in the settings: the start opens none, and the poll has nothing to wake for.
    CMainWin* w = Open();
    advance(100);
    EXPECT_FALSE(platform::IsWindowTimerRunning(w, TIMER_SERIAL_POLL)) << "no port open, no poll";
    const int before = Lines();
    advance(1000);
    EXPECT_EQ(CountPrefix("OnTimer called 6309"), 0);
    EXPECT_GT(Lines(), before) << "the other timers go on";

    // A port the program holds keeps the poll going from tick to tick, each counted from the last.
    g_tentecfileinterface = 0;
    g_readtimer = 10;
    PTTidCommDev = FakePort(1);  // a PTT port whose modem status cannot be read
    w->SetTimer(TIMER_SERIAL_POLL, 10);
    const int polls = Count("PTT modem status failed");
    advance(100);
    EXPECT_EQ(Count("PTT modem status failed") - polls, 10);
    EXPECT_TRUE(platform::IsWindowTimerRunning(w, TIMER_SERIAL_POLL));
}

TEST_F(PeriodicBranches, MeterCycleRequestsRunOncePerRequest) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    advance(1000);  // the start-up's own panel change and its filter send settle first
    const int meters = Count("OnTimer called 2");
    g_metercycle = 50;
    g_freqresend = 1;
    g_m1request = 1;
    g_agcresendcount = 2;
    g_testmode = 1;  // commands for a second receiver that is not there are still traced
    const int setf = CountPrefix("setradiof VFO A"), rx2 = CountPrefix("Send to RX331");
    w->SetTimer(TIMER_METER, 50);
    advance(50);
    EXPECT_EQ(CountPrefix("setradiof VFO A") - setf, 1);
    EXPECT_EQ(CountPrefix("Send to RX331") - rx2, 2) << "M1 and one AGC resend";
    advance(50);
    EXPECT_EQ(CountPrefix("Send to RX331") - rx2, 3) << "the second AGC resend";
    advance(200);
    EXPECT_EQ(CountPrefix("setradiof VFO A") - setf, 1);
    EXPECT_EQ(CountPrefix("Send to RX331") - rx2, 3);
    EXPECT_EQ(Count("OnTimer called 2") - meters, 6) << "periodic every METER CYCLE ms";
}

TEST_F(PeriodicBranches, MeterCycleRunsAtThePeriodTheLoadChose) {
    // A K2 reads "METER CYCLE" 50 and runs at 200 ms: the branch re-arms with the loaded period, not 50.
    CMainWin* w = Open("[OPERATING STATUS]\nK2=1\nMETER CYCLE=50\n");
    ASSERT_EQ(g_settingsloaded, 1);
    ASSERT_EQ(g_k2, 1);
    w->KillTimer(TIMER_ONE_SECOND);
    w->KillTimer(TIMER_METER);
    w->SetTimer(TIMER_METER, 200);
    const int before = Count("OnTimer called 2");
    advance(1000);
    EXPECT_EQ(Count("OnTimer called 2") - before, 5);
}

TEST_F(PeriodicBranches, MeterCycleDeclaresASilentRadioLostAfterTenCycles) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    g_k2 = 1;
    g_radioanswered = 1;
    g_metercycle = 50;
    w->SetTimer(TIMER_METER, 50);
    advance(500);
    EXPECT_EQ(g_radioanswered, 1);
    advance(50);
    EXPECT_EQ(g_radioanswered, 0);
    EXPECT_EQ(Count("S meter timeout"), 1);
}

TEST_F(PeriodicBranches, UserMacrosSendTheFamilysCommands) {
    const struct {
        int k2, k4, yaesu;
        const char* text;
        int sendsAtOnce, sendsLater;
    } cases[] = {{1, 0, 0, "12 x 0 7", 1, 2},  // K2: SW12; then SW07; 50 ms later, the 0 skipped
                 {100, 0, 0, "t12", 1, 1},     // K3: SWT12;
                 {100, 0, 0, "x12", 0, 0},      {110, 1, 0, "MN023;", 1, 1}, {110, 1, 0, "MN0234567;", 0, 0},
                 {80, 0, 60, "0301;", 1, 1},                                  // FT-9000: EX0301;
                 {80, 0, 70, "0301;05;", 1, 1}, {80, 0, 60, ";0301;", 0, 0},  // nothing before the first ';'
                 {80, 0, 60, "0301", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CMainWin* w = g_mainwin ? g_mainwin : Open();
        w->KillTimer(TIMER_ONE_SECOND);
        g_k2 = c.k2;
        g_k4 = c.k4;
        g_yaesu = c.yaesu;
        g_uservalues[0] = c.text;
        g_macroindex = 0;
        g_macropos = 0;
        g_radioawake = 1;
        // The K4's commands go to its network link, the others' to the port.
        auto sends = [&] { return Count("SendToRadioActual 1") + Count("K4 or thetis not connected"); };
        const int before = sends();
        w->SetTimer(TIMER_USER_MACRO, 50);
        advance(50);
        EXPECT_EQ(sends() - before, c.sendsAtOnce);
        advance(500);
        EXPECT_EQ(sends() - before, c.sendsLater);
    }
}

TEST_F(PeriodicBranches, IdReminderDueWhileTransmittingWaitsForTheNextStepAfter) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    g_callsign = "N0CALL";
    g_idtimer = 2;
    g_mode = MODE_CW;               // not SSB: the reminder beeps instead of sending the identification
    g_swlpanel->OnCommand(560, 0);  // the ID button turns the reminder on
    w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);  // arms the reminder
    const int beeps = MessageBeepCount();
    advance(20000);
    EXPECT_EQ(MessageBeepCount(), beeps) << "two steps are not more than ID TIMER";
    g_transmitting = 1;
    advance(10000);
    EXPECT_EQ(MessageBeepCount(), beeps) << "due, but transmitting";
    g_transmitting = 0;
    advance(9999);
    EXPECT_EQ(MessageBeepCount(), beeps);
    advance(1);
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    // The due reminder flashes the ID button: it is lit in its new colour.
    ASSERT_NE(g_swlpanel->Button(560), nullptr);
    EXPECT_EQ(g_swlpanel->Button(560)->GetBiState(), 1);
    // The one-second tick now blinks the ID button, one phase a second.
    const int phase = g_idblink;
    EXPECT_NE(phase, 0);
    advance(1000);
    EXPECT_EQ(g_idblink, 3 - phase);
    advance(30000);
    EXPECT_EQ(MessageBeepCount(), beeps + 2) << "the count started again";
}

TEST_F(PeriodicBranches, IdReminderRunsOnlyWhileTheIdButtonHasItOn) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    g_callsign = "N0CALL";  // a callsign alone does not start the reminder
    w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    EXPECT_EQ(g_idarmed, 0);
    g_swlpanel->OnCommand(560, 0);
    EXPECT_EQ(g_idreminder, 1);
    w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    EXPECT_EQ(g_idarmed, 1);
    g_swlpanel->OnCommand(560, 0);  // off again: the next tick disarms it
    EXPECT_EQ(g_idreminder, 0);
    w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    EXPECT_EQ(g_idarmed, 0);
}

TEST_F(PeriodicBranches, ClearToSendTimeoutResendsTheLastCommandAcrossTheRingStart) {
    // A Kachina that did not answer gets its last command again; the ring has 100 slots.
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    g_kachina = 1;
    cleartosend = 0;
    getqueue = 0;
    putqueue = 0;
    g_qdepth = 0;
    std::memcpy(CommandQueue.slots[99], "\002T1234\003", 7);
    CommandQueue.lengths[99] = 7;
    w->SetTimer(TIMER_CMD_QUEUE, 100);
    advance(100);
    EXPECT_TRUE(InOrder({"CTS timeout", "get depth 0"}));
    EXPECT_EQ(getqueue, 0) << "slot 99 sent again";
    EXPECT_EQ(cleartosend, 0) << "waiting for its answer";
    EXPECT_EQ(Count("CTS timeout"), 1);
    // Clear-to-send already set: nothing is resent.
    cleartosend = 1;
    w->SetTimer(TIMER_CMD_QUEUE, 100);
    advance(100);
    EXPECT_EQ(getqueue, 0);
    EXPECT_EQ(Count("CTS timeout"), 1);
}

TEST_F(PeriodicBranches, FrequencyScanRestartsAfterPassingItsEnd) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    g_fscanfreq = 14.09;
    g_scanincrementhz = 5000;
    g_fscandirection = 1;
    g_fscanstop = 14.1;
    g_fscanstart = 14.0;
    g_scandwellms = 100;
    w->SetTimer(TIMER_FSCAN, 100);
    const double want[] = {14.095, 14.1, 14.0, 14.005};
    for (double f : want) {
        advance(100);
        EXPECT_NEAR(radio_freq, f, 1e-9);
    }
    g_fscanfreq = 0;  // stops the scan
    advance(100);
    EXPECT_NEAR(radio_freq, 14.005, 1e-9);
    advance(1000);
    EXPECT_EQ(Count("OnTimer called 623"), 5);
}

TEST_F(PeriodicBranches, AmplifierFrequencyGoesOutOnceAndOnlyBelowTheLimit) {
    const struct {
        int kind;
        double freq;
        const char* trace;  // KPA500 only; nullptr: no band trace
        int khz;            // the kHz value remembered afterwards
    } cases[] = {{2, 1.8, "KPA500 band 0, freq 1.800000", 1800},
                 {2, 2.0, "KPA500 band 20, freq 2.000000", 2000},  // no band code, but remembered
                 {2, 50.1, "KPA500 band 10, freq 50.100000", 50100},
                 {2, 54.0, nullptr, 50100},  // the limit is exclusive
                 {1, 29.0, nullptr, 29000},
                 {1, 30.0, nullptr, 29000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freq);
        CMainWin* w = g_mainwin ? g_mainwin : Open();
        w->KillTimer(TIMER_ONE_SECOND);
        g_amp_type = c.kind;
        a87onoff = 1;
        g_a87known = 1;
        radio_freq = c.freq;
        const int before = Lines();
        for (int i = 0; i < 3; ++i) w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
        const auto t = Trace();
        int kpa = 0;
        for (int i = before; i < static_cast<int>(t.size()); ++i) kpa += t[i].rfind("KPA500 band", 0) == 0;
        EXPECT_EQ(kpa, c.trace ? 1 : 0) << "at most once for an unchanged frequency";
        if (c.trace) {
            EXPECT_EQ(Count(c.trace), 1);
        }
        EXPECT_EQ(g_amp_lastkhz, c.khz);
    }
}

// An operator client starts its exit program only when the exit is asked for, never on an ordinary second.
TEST_F(PeriodicBranches, ClientExitProgramWaitsForTheExit) {
    std::filesystem::create_directory(dir.file("prog"));
    dir.write("prog/mark.sh", "#!/bin/sh\necho ran > here.txt\n");
    std::filesystem::permissions(dir.file("prog/mark.sh"), std::filesystem::perms::owner_all);
    CMainWin* w = Open("[OPERATING STATUS]\nAUTO PROGRAM EXIT=mark.sh\nAUTO PROGRAM EXIT FOLDER=" +
                       dir.file("prog") + "\n[INTERFACE]\nOPERATOR CLIENT=1\n");
    ASSERT_EQ(g_operatorclient, 1);
    w->KillTimer(TIMER_ONE_SECOND);
    for (int i = 0; i < 3; ++i) w->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    bool ran = false;
    for (int i = 0; i < 150 && !ran; ++i) {  // the program would run on its own; bounded wait for its file
        ran = dir.exists("prog/here.txt");
        if (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(ran);
}
