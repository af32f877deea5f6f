// The radio road both ways through the real serial code: panel changes to the radio, the radio's own
// changes back to the panel, the paced ring of a Yaesu, and a port that vanishes and comes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/app.h"
#include "shared/band_stack.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class Road : public RadioRoadTest {
  protected:
    // A Kenwood TS-590S woken and answering, its VFO A at 14.200 MHz.
    void OpenKenwood() {
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 21);
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_EQ(radio.AutoInfo(), 2);
        ASSERT_EQ(Hz(radio_freq), 14200000);
        Forget();
    }
    // Stops the one-second and meter polls, which would share the paced ring with the test's commands.
    void StopPolls() {
        g_mainwin->KillTimer(TIMER_ONE_SECOND);
        g_mainwin->KillTimer(TIMER_METER);
    }
    // A Yaesu (the paced ring's family) woken and answering, with its polls stopped and nothing sent since.
    void OpenYaesu(peers::PtyRadio& yaesu) {
        ASSERT_TRUE(yaesu.ok());
        OpenWith(yaesu, 15);
        Run(4000);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        StopPolls();
        Run(200);
        Forget();
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_F(Road, BandButtonBecomesFaOnTheWireAfterThePanelDelay) {
    OpenKenwood();
    g_swlpanel->m_vfoa = 7.1;
    g_bandchanged = 1;  // what the band button's recall leaves for the apply step
    g_mainwin->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
    Run(90);
    EXPECT_TRUE(Only(Fresh(), "FA").empty()) << "nothing before \"SWL TIME\"";
    Run(20);
    EXPECT_EQ(Only(Fresh(), "FA"), std::vector<std::string>{"FA00007100000;"});
    EXPECT_EQ(g_tuning, 1) << "echoes are held off";
    EXPECT_GE(CountPrefix("SetMode 1 "), 1) << "the mode follows the band";
    Run(1000);
    EXPECT_TRUE(Only(Fresh(), "FA").empty()) << "sent once";
}

TEST_F(Road, APressedBandButtonSendsItsFrequencyOnThePanelsPass) {
    OpenKenwood();
    Fresh();
    g_mainwin->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    g_swlpanel->SendMessage(WM_COMMAND, 40024, 0);  // the CW 40 m band button
    ASSERT_EQ(g_bandchanged, 1) << "the recall asks for an immediate send";
    Run(110);
    const std::vector<std::string> fa = Only(Fresh(), "FA");
    ASSERT_EQ(fa.size(), 1u) << "sent on the panel's pass, not through the 100 ms deferred commit";
    EXPECT_EQ(fa[0].substr(0, 6), "FA0000") << fa[0];
    EXPECT_EQ(g_bandchanged, 0);
}

TEST_F(Road, TenKnobStepsInABurstBecomeOneCommandWithTheLastFrequency) {
    OpenKenwood();
    for (int i = 1; i <= 10; ++i) {
        radio_freq = 14.2 + i * 0.00001;
        ApplyVFOA();
        if (i < 10) advance(5);
    }
    Run(40);
    EXPECT_TRUE(Only(Fresh(), "FA").empty()) << "the commit waits 100 ms after the first step";
    Run(70);
    EXPECT_EQ(Only(Fresh(), "FA"), std::vector<std::string>{"FA00014200100;"});
    Run(1000);
    EXPECT_TRUE(Only(Fresh(), "FA").empty());
}

// VFO B stepped with the face's "VFO B" button (the touch-screen face) reaches the TS-990S's VFO B, which
// takes VFO B commands of its own.
TEST_F(Road, VfoBsUpButtonReachesTheTs990sVfoB) {
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 24, "Touch Screen=1\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(1500);
    const std::int64_t before = Hz(g_swlpanel->VfoB());
    CWnd* up = g_swlpanel->Control(2413);
    ASSERT_NE(up, nullptr);
    testsupport::ClickFace(up);
    ASSERT_NE(Hz(g_swlpanel->VfoB()), before) << "the readout moved";
    ASSERT_TRUE(RunUntil([&] { return radio.FrequencyB() == Hz(g_swlpanel->VfoB()); }, 2000))
        << radio.FrequencyB() << " " << Hz(g_swlpanel->VfoB());
}

TEST_F(Road, RadiosOwnFrequencyMovesTheReadoutOnlyWhileNoTuningLockHolds) {
    OpenKenwood();
    radio.TurnKnob(5000);
    Run(20);
    EXPECT_EQ(Hz(radio_freq), 14205000);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), 14205000);
    EXPECT_EQ(g_tuning2, 1);

    SetTuningLock(800);
    radio.TurnKnob(5000);
    Run(100);
    EXPECT_EQ(Hz(radio_freq), 14205000) << "the echo of an old frequency is ignored while tuning";
    Forget();
    Run(800);
    EXPECT_EQ(g_tuning, 0);
    // The report held back may have been the knob: the end of the lock asks once, and the readout follows.
    EXPECT_EQ(Only(Fresh(), "IF"), std::vector<std::string>{"IF;"});
    EXPECT_EQ(Hz(radio_freq), 14210000);
    radio.TurnKnob(1000);
    Run(20);
    EXPECT_EQ(Hz(radio_freq), 14211000);
}

// A change of band made at the radio locks the tuning while the band is recalled; the knob's next reports
// in that time reach the readout when the lock ends, not at the next turn.
TEST_F(Road, KnobReportsDuringABandChangeFromTheRadioReachTheReadout) {
    OpenKenwood();
    radio.TurnKnob(7150000 - 14200000);
    ASSERT_TRUE(RunUntil([&] { return Count("Band change from radio") >= 1; }, 5000));
    ASSERT_NE(g_tuning, 0);
    radio.TurnKnob(1000);
    Run(20);
    radio.TurnKnob(1000);
    Run(20);
    ASSERT_NE(g_tuning, 0) << "the reports came during the lock";
    ASSERT_TRUE(RunUntil([] { return g_tuning == 0; }, 5000));
    Run(100);
    EXPECT_EQ(Hz(radio_freq), 7152000);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), 7152000);
}

// The program's own command echoed back during the lock asks nothing more at its end.
TEST_F(Road, AnEchoOfTheProgramsOwnFrequencyAsksNothingAtTheEndOfTheLock) {
    OpenKenwood();
    g_swlpanel->m_vfoa = 14.250;
    PanelChanged();
    ASSERT_TRUE(Got("FA00014250000;"));
    radio.Inject("FA00014250000;");
    Run(20);
    Forget();
    ASSERT_TRUE(RunUntil([] { return g_tuning == 0; }, 5000));
    Run(100);
    EXPECT_TRUE(Only(Fresh(), "IF").empty());
    EXPECT_EQ(Hz(radio_freq), 14250000);
}

TEST_F(Road, BandChangeMadeAtTheRadioRecallsThatBand) {
    OpenKenwood();
    const int before = CountPrefix("Band change onselecthamband, bandindex 12");
    radio.TurnKnob(7150000 - 14200000);
    // The radio's report comes when the program reads it; under load that can take more than one tick.
    ASSERT_TRUE(RunUntil([&] { return Count("Band change from radio") >= 1; }, 5000));
    Run(20);
    EXPECT_EQ(Count("Band change from radio"), 1);
    EXPECT_EQ(CountPrefix("Band change onselecthamband, bandindex 12"), before + 1)
        << "as if its button were pressed";
    const int band = DetermineBand(7.15);
    EXPECT_EQ(band, 12);
    EXPECT_EQ(Hz(g_bandstack[band].vfoa), 7150000);
}

// A band change made at the radio lights that band's button: 80 m, 10 m high in its phone part, and 40 m.
TEST_F(Road, ABandChangeAtTheRadioLightsThatBandsButton) {
    OpenKenwood();
    const struct {
        long long hz;
        const char* button;
    } rows[] = {{3600000, "80"}, {28400000, "10"}, {7150000, "40"}};
    long long at = 14200000;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        const int changes = Count("Band change from radio");
        radio.TurnKnob(row.hz - at);
        at = row.hz;
        // The radio's report comes when the program reads it; under load that can take more than one tick.
        RunUntil([&] { return Count("Band change from radio") > changes; }, 5000);
        Run(200);
        std::vector<std::string> lit;  // both rows: the CW row and the phone row
        for (const auto* row_ : {&g_swlpanel->m_HamBandButtons, &g_swlpanel->m_HamBandButtons2})
            for (CBiStateButton* b : *row_)
                if (b && b->GetBiState() == 1) lit.push_back(b->GetWindowTextString());
        EXPECT_EQ(lit, std::vector<std::string>{row.button});
    }
}

// A last band button outside the band table, as a damaged settings file may hold it, is no band to look in.
TEST_F(Road, ALastBandButtonOutsideTheTableFromTheFileIsNoBand) {
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21, "LAST BUTTON=43\n");
    Run(300);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    radio.TurnKnob(7150000 - 14200000);
    ASSERT_TRUE(RunUntil([&] { return Count("Band change from radio") >= 1; }, 5000));
    Run(20);
    EXPECT_EQ(g_current_band, 12) << "40 m, found in the table";
    EXPECT_EQ(Hz(g_bandstack[12].vfoa), 7150000);
}

TEST_F(Road, FrequenciesAboveOneGigahertzAreNeverLost) {
    OpenKenwood();
    g_lastsentfreq = 1296.1;
    radio_freq = 1296.1001;
    setradiof();
    Run(10);
    EXPECT_EQ(Only(Fresh(), "FA"), std::vector<std::string>{"FA01296100100;"});
    EXPECT_NE(doublecompare(1296.1, 1296.1001), 0);
    EXPECT_EQ(doublecompare(1296.1001, 1296.1001), 0);
}

TEST_F(Road, YaesuRingCoalescesFrequenciesAndPacesEveryFiftyMilliseconds) {
    peers::PtyRadio yaesu(peers::PtyRadio::Family::Yaesu);
    ASSERT_NO_FATAL_FAILURE(OpenYaesu(yaesu));
    // Ten quick knob steps: each frequency replaces the newest queued one, the last goes out.
    for (int i = 0; i < 10; ++i) {
        char cmd[16];
        std::snprintf(cmd, sizeof cmd, "FA%08d;", 7000000 + i);
        SendToRadio(cmd, 11);
        advance(2);
    }
    yaesu.Pump(5);
    EXPECT_LE(g_qdepth, 1) << "the ten took one slot";
    Run(60);
    EXPECT_EQ(Fresh(), std::vector<std::string>{"FA07000009;"});
    Run(200);
    EXPECT_TRUE(Fresh().empty());

    // Only the newest entry is replaced: FA, MD, FA stay three commands.
    cleartosend = 0;
    SendToRadio("FA07100000;", 11);
    SendToRadio("MD03;", 5);
    SendToRadio("FA07200000;", 11);
    EXPECT_EQ(g_qdepth, 3);
    // One command per 50 ms.
    std::vector<std::string> arrived;
    for (int t = 0; t < 200; t += 10) {
        Run(10);
        const auto f = Fresh();
        if (!f.empty()) {
            EXPECT_EQ(f.size(), 1u) << "at " << t << " ms";
            arrived.insert(arrived.end(), f.begin(), f.end());
        }
    }
    EXPECT_EQ(arrived, (std::vector<std::string>{"FA07100000;", "MD03;", "FA07200000;"}));
}

// A Yaesu's RIT command holds off its frequency reports for a moment: the report that crossed the command on
// the wire must not move the readout.
TEST_F(Road, AYaesuRitClickHoldsOffTheRadiosFrequencyReportsForAMoment) {
    peers::PtyRadio yaesu(peers::PtyRadio::Family::Yaesu);
    ASSERT_NO_FATAL_FAILURE(OpenYaesu(yaesu));
    Run(2000);  // past the wake-up's holds
    ASSERT_EQ(g_tuning, 0);
    const auto before = Hz(g_swlpanel->m_vfoa);
    testsupport::ClickFace(g_swlpanel->Control(164));  // RIT
    ASSERT_TRUE(RunUntil([&] { return Got("RT1;"); }));
    yaesu.TurnKnob(5000);
    Run(100);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), before) << "held off just after the RIT command";
    Run(1500);
    yaesu.TurnKnob(1000);
    Run(100);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), before + 6000) << "the radio's reports count again";
}

TEST_F(Road, YaesuRingNeverLetsAnFbTakeTheSlotOfAQueuedFa) {
    peers::PtyRadio yaesu(peers::PtyRadio::Family::Yaesu);
    ASSERT_NO_FATAL_FAILURE(OpenYaesu(yaesu));
    cleartosend = 0;  // a command is in flight: these wait in the ring
    SendToRadio("FA07100000;", 11);
    SendToRadio("FB07200000;", 11);
    SendToRadio("FB07300000;", 11);
    EXPECT_EQ(g_qdepth, 2) << "the second FB replaces the first, never the FA";
    Run(300);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"FA07100000;", "FB07300000;"}));
    EXPECT_EQ(yaesu.FrequencyA(), 7100000);
    EXPECT_EQ(yaesu.FrequencyB(), 7300000);
}

// A frequency query is not a frequency set: it neither takes the slot of a queued set nor gives its slot to
// one.
TEST_F(Road, YaesuRingNeverCoalescesAFrequencyQueryWithASet) {
    peers::PtyRadio yaesu(peers::PtyRadio::Family::Yaesu);
    ASSERT_NO_FATAL_FAILURE(OpenYaesu(yaesu));
    cleartosend = 0;  // a command is in flight: these wait in the ring
    SendToRadio("FA07100000;", 11);
    SendToRadio("FA;", 3);
    SendToRadio("FA07200000;", 11);
    EXPECT_EQ(g_qdepth, 3);
    Run(300);
    EXPECT_EQ(Only(Fresh(), "FA"), (std::vector<std::string>{"FA07100000;", "FA;", "FA07200000;"}));
    EXPECT_EQ(yaesu.FrequencyA(), 7200000);
}

TEST_F(Road, Ts950AnswersDrainTheRingWithoutWaitingForTheTimer) {
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 2);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1 && g_qdepth == 0; }));
    StopPolls();
    Run(1100);  // the ring's timer has run out: the radio may take the next command
    ASSERT_EQ(g_qdepth, 0);
    Forget();
    for (const char* q : {"FA;", "FB;", "IF;", "MD;"}) SendToRadio(q, 3);
    EXPECT_EQ(g_qdepth, 3) << "one goes out at once, the others wait for its answer";
    Run(60);  // far less than the 500 ms of the TS-950's timer
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"FA;", "FB;", "IF;", "MD;"}));
    EXPECT_EQ(g_qdepth, 0);
}

TEST_F(Road, PulledPortIsReportedOnceAndReopenedWhenItComesBack) {
    const std::string link = dir.file("radio-port");
    ASSERT_EQ(::symlink(radio.path().c_str(), link.c_str()), 0);
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + link + "\n");
    Run(300);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));

    radio.Unplug();
    // The device is gone with it (its number may soon serve another terminal).
    ASSERT_EQ(::unlink(link.c_str()), 0);
    Run(50);
    EXPECT_EQ(g_radioportlost, 1);
    EXPECT_EQ(RadioidCommDev, INVALID_HANDLE_VALUE);
    SendToRadio("FA00014100000;", 14);  // dropped at once, no wait
    Run(3000);
    CloseEventLog();
    const std::string events = dir.read("eventlog.txt");
    EXPECT_NE(events.find("Lost radio port " + link), std::string::npos);
    EXPECT_EQ(events.find("Lost radio port"), events.rfind("Lost radio port")) << "told once";

    peers::PtyRadio again(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(again.ok());
    ASSERT_EQ(::symlink(again.path().c_str(), link.c_str()), 0);
    radio_ = &again;
    seen_ = 0;
    Run(1500);
    EXPECT_EQ(g_radioportlost, 0);
    EXPECT_NE(RadioidCommDev, INVALID_HANDLE_VALUE);
    const auto woken = again.Received();
    EXPECT_NE(std::find(woken.begin(), woken.end(), "ID;"), woken.end()) << "the radio is woken again";
    again.TurnKnob(2000);
    Run(30);
    EXPECT_EQ(Hz(radio_freq), 14202000) << "and followed again";
}

}  // namespace

namespace {

TEST_F(Road, TrapEndsADeadPortThroughTheCloseWithAFailureStatus) {
    OpenKenwood();
    g_trap = 1;
    g_deadport = 11;
    SendToRadio("ID;", 3);
    EXPECT_EQ(Count("Trap dead send radio"), 1);
    EXPECT_EQ(AfxGetApp() ? AfxGetApp()->m_exitCode : 3, 3);
    EXPECT_TRUE(Fresh().empty()) << "nothing more is written";
}

TEST_F(Road, FilterChangeOnThePanelIsSentWithTheFrequencyAfterItsDelay) {
    OpenKenwood();
    const int filters = Count("SetFilter");
    g_swlpanel->m_filter = g_rxfilter + 1;
    g_mainwin->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
    Run(150);
    EXPECT_EQ(Count("SetFilter"), filters) << "held for the filter delay";
    Run(100);
    EXPECT_EQ(Count("SetFilter"), filters + 1);
    EXPECT_EQ(g_rxfilter, g_swlpanel->m_filter);
}

}  // namespace

namespace {

TEST_F(Road, StatusWordCarriesTheRadiosRitAndXitAndSplit) {
    OpenKenwood();
    // Frequency 2-12, offset 18-22, RIT 23, XIT 24, mode 29, split 32.
    const std::string status = "IF00014200000     -005010000020010000;";
    ASSERT_EQ(status.size(), 38u);
    radio.Inject(status);
    Run(20);
    EXPECT_EQ(g_ritfreq, -50);
    EXPECT_EQ(g_xitfreq, -50) << "one offset serves both";
    EXPECT_EQ(g_ritstatus, 1);
    EXPECT_EQ(g_xitstatus, 0);
    EXPECT_EQ(g_split, 1);
    EXPECT_EQ(g_swlpanel->m_rit, -50);
}

}  // namespace

namespace {

struct VfoBCase {
    const char* name;
    int split, dual;
    const char* action;   // the deferred commit's trace
    const char* builder;  // what it runs
};

class VfoBStep : public Road, public ::testing::WithParamInterface<VfoBCase> {};

TEST_P(VfoBStep, CommitsFiftyMillisecondsLater) {
    const VfoBCase& c = GetParam();
    OpenKenwood();
    g_split = c.split;
    g_dual = c.dual;
    const double b = OPP_radio_freq;
    TuneVFOB(100);
    EXPECT_EQ(Hz(OPP_radio_freq), Hz(b) + 100);
    EXPECT_EQ(Hz(g_swlpanel->m_vfob), Hz(b) + 100);
    EXPECT_EQ(g_tuning, 1);
    const int before = Count(c.builder);
    advance(49);
    EXPECT_EQ(Count(c.action), 0);
    advance(1);
    EXPECT_EQ(Count(c.action), 1);
    EXPECT_EQ(Count(c.builder), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, VfoBStep,
    ::testing::Values(VfoBCase{"SplitSendsTheTransmitFrequency", 1, 0, "tx timer1", "TXFreq start"},
                      VfoBCase{"DualWatchSendsBothVfos", 0, 1, "vfob timer1", "SetVFOB start"}),
    [](const ::testing::TestParamInfo<VfoBCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A frequency outside the amateur bands is only shown: no band is recalled, so the radio is sent no band
// settings (mode, power, split).
TEST_F(Road, AFrequencyOutsideTheAmateurBandsIsShownWithoutABandRecall) {
    OpenKenwood();
    Run(1500);
    Fresh();
    radio.TurnKnob(16000000 - 14200000);
    ASSERT_TRUE(RunUntil([&] { return Hz(radio_freq) == 16000000; }, 5000));
    Run(1000);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), 16000000);
    const auto sent = Fresh();
    EXPECT_TRUE(Only(sent, "MD").empty());
    EXPECT_TRUE(Only(sent, "PC").empty());
    EXPECT_TRUE(Only(sent, "FT").empty());
}

// The TS-850 and TS-950 get the pair of filters of the index the operator steps to.
struct FilterPairRow {
    const char* name;
    int kenwood;
    int filter;
    const char* pair;
};

class Ts850FilterPair : public Road, public ::testing::WithParamInterface<FilterPairRow> {};

TEST_P(Ts850FilterPair, TheFilterSteppedToGoesOutAsItsPair) {
    const auto& r = GetParam();
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, r.kenwood);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1 && g_qdepth == 0; }));
    Run(1000);
    // The filter step button: a right click narrower (the next row), a left click wider.
    CWnd* step = g_swlpanel->Button(2408);
    for (int i = 0; i < 20 && g_swlpanel->m_filter != r.filter; ++i) {
        if (g_swlpanel->m_filter < r.filter) {
            testsupport::RightClickFace(step);
        } else {
            testsupport::ClickFace(step);
        }
        Run(300);
    }
    ASSERT_EQ(g_swlpanel->m_filter, r.filter);
    ASSERT_TRUE(RunUntil([] { return g_qdepth == 0; }));
    Run(1500);  // the TS-950's paced commands go out one after another
    EXPECT_TRUE(Got(r.pair)) << ::testing::PrintToString(radio.Received());
}

INSTANTIATE_TEST_SUITE_P(Road, Ts850FilterPair,
                         ::testing::Values(FilterPairRow{"Ts850IndexEight", 1, 8, "FL009007;"},
                                           FilterPairRow{"Ts950IndexEight", 2, 8, "FL009007;"},
                                           FilterPairRow{"Ts950IndexSeven", 2, 7, "FL008007;"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
