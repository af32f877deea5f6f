// The tuning lock: a deadline that only moves later, the settle time of long locks, the wrap of the tick.
#include <gtest/gtest.h>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/dispatch.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"

namespace {

struct LockCase {
    const char* name;
    DWORD startTick;
    unsigned first;   // ms
    DWORD gap;        // ms before the second request (0: none)
    unsigned second;  // ms
    int settle;       // "EXTENDED SETTLE"
    DWORD heldFor;    // the lock ends exactly this long after the first request
};

class TuningLock : public MainWindowTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(TuningLock, EndsAtTheLatestDeadline) {
    const LockCase& c = GetParam();
    platform::UseManualClock(c.startTick);
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    advance(2000);  // the start-up's own timers
    g_extendedsettle = c.settle;
    SetTuningLock(c.first);
    EXPECT_EQ(g_tuning, 1);
    DWORD elapsed = 0;
    if (c.gap) {
        advance(c.gap);
        elapsed = c.gap;
        SetTuningLock(c.second);
    }
    advance(c.heldFor - elapsed - 1);
    EXPECT_EQ(g_tuning, 1) << "still held 1 ms before the deadline";
    advance(1);
    EXPECT_EQ(g_tuning, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Deadlines, TuningLock,
    ::testing::Values(LockCase{"Plain", 100000, 800, 0, 0, 0, 800},
                      LockCase{"ShorterLaterRequestKeepsTheFirst", 100000, 800, 100, 300, 0, 800},
                      LockCase{"LongerLaterRequestExtends", 100000, 800, 100, 1200, 0, 1300},
                      LockCase{"SettleAddedAbove800", 100000, 1000, 0, 0, 500, 1500},
                      LockCase{"Exactly800NotExtended", 100000, 800, 0, 0, 500, 800},
                      LockCase{"AcrossTheWrapOfTheTick", 0xFFFFFFFFu - 2500, 800, 100, 300, 0, 800},
                      LockCase{"ExtendedAcrossTheWrap", 0xFFFFFFFFu - 2500, 800, 100, 1200, 0, 1300}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A VFO A step is committed after the family's delay: 100 ms for the RX-320, the Ten-Tec radios, the ";"
// radios and the Omni VII over the network, 150 ms for the Kachina, 30 ms for the others.
struct CommitCase {
    const char* name;
    int k2, tentec, rx320, omni7, kachina;
    DWORD delay;
};

class CommitDelay : public MainWindowTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitDelay, IsTheFamilys) {
    const CommitCase& c = GetParam();
    platform::UseManualClock(100000);
    CMainWin* w = Open();
    w->KillTimer(TIMER_ONE_SECOND);
    advance(2000);
    g_k2 = c.k2;
    g_tentec = c.tentec;
    g_rx320 = c.rx320;
    g_omni7 = c.omni7;
    g_kachina = c.kachina;
    rx331dir = 0;
    g_slicemode = 0;
    g_rxtimer = 0;
    radio_freq = 7.05;
    ApplyVFOA();
    EXPECT_EQ(g_rxtimer, 1);
    EXPECT_EQ(g_tuning, 1) << "the step locks out the radio's echoes";
    advance(c.delay - 1);
    EXPECT_EQ(g_rxtimer, 1) << "not yet committed 1 ms before";
    advance(1);
    EXPECT_EQ(g_rxtimer, 0) << "committed";
}

INSTANTIATE_TEST_SUITE_P(
    Families, CommitDelay,
    ::testing::Values(CommitCase{"Kenwood", 70, 0, 0, 0, 0, 100}, CommitCase{"Rx350", 0, 1, 0, 0, 0, 100},
                      CommitCase{"Rx320", 0, 0, 1, 0, 0, 100},
                      CommitCase{"OmniOverTheNetwork", 0, 0, 0, 2, 0, 100},
                      CommitCase{"Kachina", 0, 0, 0, 0, 1, 150}, CommitCase{"Talvane", 0, 0, 0, 0, 0, 30}),
    [](const ::testing::TestParamInfo<CommitCase>& info) { return std::string(info.param.name); });

}  // namespace
