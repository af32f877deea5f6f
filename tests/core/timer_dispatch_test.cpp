// The main loop: the prelude, the serial-poll fast path, the modal-box guard, nested ticks under a box, burst
// flags and re-arming.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/settings/settings_values.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

using TimerDispatch = MainWindowTest;

// The ten notices are spread over 50 ms of manual time, less than the burst's delay, so the count
// is still 0 after the loop and reaches 1 within the next 100 ms.
TEST_F(TimerDispatch, TenPanelNoticesGiveOneSwlChange) {
    CMainWin* w = Open();
    advance(1000);  // the start-up's own change notice runs first
    const int base = Count("end swl");
    for (int i = 0; i < 10; ++i) {
        w->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
        advance(5);
    }
    EXPECT_EQ(Count("end swl") - base, 0) << "nothing before the burst's delay";
    advance(100);
    EXPECT_EQ(Count("end swl") - base, 1);
    // The pending flag has to be back at 0 once the change has run. The single notice at the end
    // of the test then starts a second burst and brings the count to base + 2.
    EXPECT_EQ(g_swlchangepending, 0);
    advance(1000);
    EXPECT_EQ(Count("end swl") - base, 1) << "a one-shot fires once";
    w->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);  // a new burst
    advance(100);
    EXPECT_EQ(Count("end swl") - base, 2);
}

TEST_F(TimerDispatch, NetworkApiRadioRunsSwlChangeAtOnce) {
    CMainWin* w = Open();
    advance(1000);  // the start-up's own change notice (the panel's first fill) runs first
    const int before = Count("end swl");
    g_slicemode = 3;
    w->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
    // No advance() stands between the notice and this check, so the change must have run inside
    // SendMessage itself. The pending flag staying 0 shows that no burst was armed for later.
    EXPECT_EQ(Count("end swl"), before + 1);
    EXPECT_EQ(g_swlchangepending, 0);
}

TEST_F(TimerDispatch, OtherBurstsArmOncePerBurst) {
    CMainWin* w = Open();
    const struct {
        UINT command;
        const char* branch;
        DWORD delay;
    } cases[] = {{ID_TXOPS_CHANGED, "init txops end", 100},
                 {ID_DEFER_DUAL_TRANSFER, "rx320transfer 1", 120},
                 {ID_MODE_PANELS_LATER, "Mode ", 250}};  // the mode panels' own first trace
    // The five sends take no manual time, so the delay counts from the burst itself. Both edges
    // are checked: for ID_TXOPS_CHANGED nothing new is traced at 99 ms and exactly one line at 100
    // ms. CountPrefix is used because a trace line may go on after the given text, as with "Mode
    // ".
    for (const auto& c : cases) {
        const int before = CountPrefix(c.branch);
        for (int i = 0; i < 5; ++i) w->SendMessage(WM_COMMAND, c.command, 0);
        advance(c.delay - 1);
        EXPECT_EQ(CountPrefix(c.branch), before) << c.branch;
        advance(1);
        EXPECT_EQ(CountPrefix(c.branch), before + 1) << c.branch;
    }
}

TEST_F(TimerDispatch, SerialPollSkipsThePreludeAndRearmsAtItsEnd) {
    CMainWin* w = Open();
    advance(0);  // the filter update the load posted to the panel runs first
    // The one-second tick would write trace lines of its own and upset the exact line count below.
    w->KillTimer(TIMER_ONE_SECOND);
    g_tentecfileinterface = 0;  // no file-interface change check in this poll
    g_readtimer = 10;
    PTTidCommDev = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(101));  // a port whose reads fail
    w->SetTimer(TIMER_SERIAL_POLL, 10);
    // Taken before the clock moves, so no poll of the timer just set is in it yet.
    const int polls = Count("OnTimer called 6309");  // the poll the port opening started
    const int before = Lines();
    advance(10);
    auto t = Trace();
    // One poll leaves exactly three lines: the tick, the failed modem read and the exit. A line
    // traced by the prelude would make this count fail.
    ASSERT_EQ(static_cast<int>(t.size()), before + 3);
    EXPECT_EQ(t[before], "OnTimer called 6309");
    EXPECT_EQ(t[before + 1], "PTT modem status failed");
    EXPECT_EQ(t[before + 2], "OnTimer Exited");
    // The first poll came at 10 ms. Three more follow at 20, 30 and 40 ms, which makes the 4
    // expected below.
    advance(30);
    EXPECT_EQ(Count("OnTimer called 6309") - polls, 4) << "periodic every READ TIMER ms";
}

TEST_F(TimerDispatch, NoticeBoxDropsTicksButPollsTheMeter) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    g_radioinuse = 1;
    g_metercycle = 50;
    g_tentec = g_omni7 = g_omni7fp = g_newjup = g_rx320 = 0;  // a Talvane: each poll writes "smeter 1"
    w->SetTimer(TIMER_METER, 50);
    w->SetTimer(TIMER_FILTER_FREQ, 60);
    // The -1 stays if the box never opens, and no later check can then pass by accident, since
    // real counts start at 0.
    int pollsInBox = -1, filtersInBox = -1;
    const int filtersBefore = Count("SetFilter");
    testsupport::MessageBoxScript boxes;
    boxes.onBox([&](const std::string&, const std::string&, UINT) {
        // The clock is moved from inside the box's callback, so these ticks arrive nested in the
        // meter tick that opened the box. The filter timer, due at 60 ms, falls into this stretch.
        advance(150);  // ticks delivered by the box's own loop
        pollsInBox = Count("smeter 1");
        filtersInBox = Count("SetFilter");
        return IDOK;
    });
    advance(50);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "The radio is already in use by someone else.");
    EXPECT_GE(pollsInBox, 2) << "the meter keeps polling under the box";
    EXPECT_EQ(filtersInBox, filtersBefore) << "other ticks are dropped while the box is up";
    EXPECT_EQ(g_timermodalbox, 0);
    // A tick dropped under the box must leave its timer armed. If the guard ended the one-shot,
    // the filter would never be sent and the count would stay at filtersBefore.
    advance(200);
    EXPECT_EQ(Count("SetFilter"), filtersBefore + 1)
        << "the dropped one-shot fires once the box is closed";
    EXPECT_EQ(boxes.texts().size(), 1u) << "the notice shows once";
}

TEST_F(TimerDispatch, BoxOpenedByABranchLetsTheOtherBranchesRun) {
    // The restore pass of the close asks about the modified memory file from its timer branch.
    CMainWin* w = Open();
    advance(1000);  // the start-up's own change notice (the panel's first fill) runs first
    const int before = Count("end swl");
    // This state has to be in place before WM_CLOSE, because the question is asked later, from the
    // timer branch that the close starts.
    g_jupstart = 1;
    g_memory_modified = 1;
    g_memory_file_name = "stations.rmy";
    w->SendMessage(WM_CLOSE);
    int swlInBox = -1, restoresInBox = -1;
    testsupport::MessageBoxScript boxes;
    boxes.onBox([&](const std::string&, const std::string&, UINT) {
        w->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
        // Time passes while the restore branch is still waiting for its answer. The swl change
        // falls due and runs, and a restore timer left armed would have four seconds to tick a
        // second time.
        advance(4000);
        swlInBox = Count("end swl") - before;
        restoresInBox = Count("OnTimer called 642");
        return IDCANCEL;
    });
    advance(3500);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(swlInBox, 1) << "the panel's change is sent while the box waits, as on Windows";
    EXPECT_EQ(restoresInBox, 1) << "the restore pass does not re-enter itself";
    advance(200);
    // The change already ran under the box, so closing the box must not run it again: the total
    // stays at before + 1.
    EXPECT_EQ(Count("end swl"), before + 1) << "and only once";
    EXPECT_NE(g_mainwin, nullptr) << "Cancel keeps the program running";
}

TEST_F(TimerDispatch, OneShotsEndAndPeriodicsRearm) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    // ticksIn1000 is 1 for a one-shot whatever its period. For a periodic timer it is 1000 divided
    // by the period, rounded down: 150 ms gives 6, 400 ms gives 2, and 10000 ms gives 0.
    const struct {
        UINT_PTR id;
        UINT period;
        int ticksIn1000;
    } cases[] = {{TIMER_KNOB_APPLY, 50, 1}, {TIMER_POD_KEY, 50, 1},   {TIMER_TUNING2_OFF, 100, 1},
                 {TIMER_POLL_PB, 100, 10},  {TIMER_POLL_LM, 100, 10}, {TIMER_FLAG_150, 150, 6},
                 {TIMER_AMP_POLL, 400, 2},  {TIMER_EXT_POLL, 250, 4}, {TIMER_ID_REMINDER, 10000, 0},
                 {TIMER_TUNER_WAIT, 50, 1}, {TIMER_DUAL_TRANSFER, 50, 1}};
    // All timers are armed together and share one stretch of 1000 ms, so the counts also show that
    // they do not disturb each other. The counts are absolute, so none of these numbers may have
    // ticked during the start-up.
    for (const auto& c : cases) w->SetTimer(c.id, c.period);
    advance(1000);
    for (const auto& c : cases)
        EXPECT_EQ(Count("OnTimer called " + std::to_string(c.id)), c.ticksIn1000) << "timer " << c.id;
    // The one-second tick re-arms at the end of its own branch.
    w->SetTimer(TIMER_ONE_SECOND, 1000);
    advance(3000);
    EXPECT_EQ(Count("progress 1"), 3);
}

TEST_F(TimerDispatch, TuneEndActsByItsSelector) {
    CMainWin* w = Open();
    const struct {
        int rxtimer;
        const char* trace;
    } cases[] = {{5, "vfob timer1"}, {6, "tx timer1"}, {1, "timer1"}, {2, "StopSpectrumSweep"}};
    // The branch puts the selector back to 0, so it is set again for each case. Count has to match
    // whole lines here: "timer1" is also the end of "vfob timer1" and "tx timer1", which the
    // earlier cases have traced.
    for (const auto& c : cases) {
        g_rxtimer = c.rxtimer;
        w->SetTimer(TIMER_TUNE_END, 30);
        advance(30);
        EXPECT_EQ(Count(c.trace), 1) << c.rxtimer;
        EXPECT_EQ(g_rxtimer, 0);
    }
    // A forced resend makes the command go out even when unchanged.
    g_k2 = 75;
    g_rxtimer = 1;
    g_forceresend = 1;
    // 14.2 is only a marker that differs from the expected 40.0, so the check below shows that the
    // tick stored a new frequency. The selector had to be set again because the loop left it at 0.
    g_lastsentfreq = 14.2;
    w->SetTimer(TIMER_TUNE_END, 30);
    advance(30);
    EXPECT_EQ(g_lastsentfreq, 40.0);
}

TEST_F(TimerDispatch, TracedOneShotsRunTheirBranchOnceInsideTheTick) {
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    const struct {
        UINT_PTR id;
        const char* trace;
    } cases[] = {{TIMER_CW_SEND, "calling keyboard 1"},         {TIMER_TUNING2_OFF, "tuning2 off"},
                 {TIMER_FREQ_ECHO, "Timer K3 off"},             {TIMER_SIDETONE, "Timersidetone"},
                 {TIMER_TCI_RESEND, "TimerTCI"},                {TIMER_TUNING4_OFF, "Tuning4 off"},
                 {TIMER_PGXL_STATUS, "turn off statuschange"}};
    for (const auto& c : cases) {
        const std::string tick = "OnTimer called " + std::to_string(c.id);
        const int before = Count(c.trace);
        // Find starts from this line, so text traced by the start-up or by an earlier case cannot
        // be taken for this tick.
        const int from = Lines();
        w->SetTimer(c.id, 50);
        // A timer of 50 ms that re-armed itself would tick 20 times in this second, so a count of
        // 1 shows that the branch ended it.
        advance(1000);
        EXPECT_EQ(Count(tick), 1) << "a one-shot ends in its branch: " << c.trace;
        EXPECT_EQ(Count(c.trace) - before, 1) << c.trace;
        const int at = Find(tick, from);
        ASSERT_GE(at, 0) << c.trace;
        // Being the very next line proves that the branch ran within this tick and was not put off
        // to a later message or timer.
        EXPECT_EQ(Find(c.trace, at), at + 1) << "the branch's own line follows the tick's";
    }
}
