// The main window's timer table, row by row where a branch puts bytes on the radio's wire: each timer
// armed by its number, one tick, and what the simulated radio received.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tick_state.h"
#include "peers/pty_radio.h"
#include "radio/command/filter_commands.h"
#include "radio/reply/filter_sections.h"
#include "support/radio_fixture.h"

namespace {

struct TimerRow {
    const char* what;
    peers::PtyRadio::Family family;
    int kenwood;  // the radio by its "KENWOOD" selection
    UINT_PTR id;  // the timer's number
    UINT period;  // ms
    int highCut;  // the pending high-cut index, for the "SH" sender
    std::vector<std::string> sent;
};

void PrintTo(const TimerRow& r, std::ostream* o) { *o << r.what; }

class TimerTable : public RadioRoadTest, public ::testing::WithParamInterface<TimerRow> {};

TEST_P(TimerTable, OneTickPutsTheRowsCommandsOnTheWire) {
    const TimerRow& r = GetParam();
    peers::PtyRadio radio(r.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, r.kenwood);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; })) << "the radio answered its wake-up";
    g_mainwin->KillTimer(TIMER_METER);
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    Run(200);
    Forget();
    g_lasthicutsent = r.highCut;
    g_mainwin->SetTimer(r.id, r.period);
    Run(static_cast<int>(r.period));
    g_mainwin->KillTimer(r.id);  // the periodic rows re-arm themselves: one tick is looked at
    Run(100);
    // Only the commands of the row's own kinds: a paced radio may still be sending what its start queued.
    std::vector<std::string> own;
    for (const std::string& c : Fresh())
        for (const std::string& e : r.sent)
            if (c.compare(0, 2, e, 0, 2) == 0) {
                own.push_back(c);
                break;
            }
    EXPECT_EQ(own, r.sent);
}

using F = peers::PtyRadio::Family;

// clang-format off
const TimerRow kRows[] = {
    // 6312: "IC;" for the K3 group except the K4 (the voice-message poll, without "PB;"); "PB0;" for Yaesu
    // codes 20 to 50, "PB1;" for the TS-990, "PB;" for the others.
    {"PlaybackPollK3", F::Elecraft, 9, 6312, 100, 0, {"IC;"}},
    {"PlaybackPollFt950", F::Yaesu, 15, 6312, 100, 0, {"PB0;"}},
    {"PlaybackPollFt5000", F::Yaesu, 18, 6312, 100, 0, {"PB0;"}},
    {"PlaybackPollFt9000", F::Yaesu, 19, 6312, 100, 0, {"PB;"}},
    {"PlaybackPollFt450", F::Yaesu, 14, 6312, 100, 0, {"PB;"}},
    {"PlaybackPollTs990", F::Kenwood, 24, 6312, 100, 0, {"PB1;"}},
    {"PlaybackPollTs590", F::Kenwood, 21, 6312, 100, 0, {"PB;"}},
    // 6313: "LM0;" for a Yaesu, "LM;" for the others.
    {"RecordPollFt950", F::Yaesu, 15, 6313, 100, 0, {"LM0;"}},
    {"RecordPollTs590", F::Kenwood, 21, 6313, 100, 0, {"LM;"}},
    // 6344: "SH", the pending high-cut index as two digits, ";".
    {"HighCutTs590", F::Kenwood, 21, 6344, 200, 7, {"SH07;"}},
    {"HighCutTwoDigits", F::Kenwood, 21, 6344, 200, 13, {"SH13;"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, TimerTable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.what); });

// The one-second tick's polls of the radio families, one tick at a time, as the radio receives them.
struct TickRow {
    const char* what;
    F family;
    int kenwood;
    const char* settings;            // more OPERATING STATUS lines
    std::function<void()> before;    // the state the tick meets
    std::vector<std::string> kinds;  // the two-letter kinds looked at
    std::vector<std::string> sent;
};

void PrintTo(const TickRow& r, std::ostream* o) { *o << r.what; }

class OneSecondTable : public RadioRoadTest, public ::testing::WithParamInterface<TickRow> {};

TEST_P(OneSecondTable, OneTickPutsTheFamilysPollsOnTheWire) {
    const TickRow& r = GetParam();
    peers::PtyRadio radio(r.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, r.kenwood, r.settings);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; })) << "the radio answered its wake-up";
    g_mainwin->KillTimer(TIMER_METER);
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    Run(300);
    Forget();
    g_tuning = 0;
    g_radioanswered = 1;
    if (r.before) r.before();
    g_mainwin->SendMessage(WM_TIMER, TIMER_ONE_SECOND, 0);
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    Run(300);
    std::vector<std::string> own;
    for (const std::string& c : Fresh())
        for (const std::string& k : r.kinds)
            if (c.compare(0, k.size(), k) == 0) {
                own.push_back(c);
                break;
            }
    EXPECT_EQ(own, r.sent);
}

// clang-format off
const TickRow kTicks[] = {
    // K3 group: "DB;", then the "IS;" of the codes above 30, then "IF;" of the codes 100 and above.
    {"K3", F::Elecraft, 9, "", nullptr, {"DB", "IS", "IF"}, {"DB;", "IS;", "IF;"}},
    // TS-590: "IS;" only; "IF;" too while the 60 m channels are in use.
    {"Ts590", F::Kenwood, 21, "", nullptr, {"DB", "IS", "IF"}, {"IS;"}},
    {"Ts590SixtyMetreChannels", F::Kenwood, 21, "", [] { g_memorychannelmode = 1; }, {"DB", "IS", "IF"},
     {"IS;", "IF;"}},
    // TS-990: no "IS;"; the cuts not yet received: VFO A in USB, VFO B in CW.
    {"Ts990Cuts", F::Kenwood, 24, "",
     [] {
         g_mode = '1';
         g_modeb = '3';
         for (int& c : g_ts990seen) c = 0;
     },
     {"IS", "SL", "SH"}, {"SL0;", "SH0;", "SL1;"}},
    {"Ts990CutsReceived", F::Kenwood, 24, "",
     [] {
         g_mode = '1';
         g_modeb = '3';
         for (int& c : g_ts990seen) c = 1;
     },
     {"IS", "SL", "SH"}, {}},
    // A Yaesu other than the FTdx-101 is asked for VFO B; no "IS;".
    {"Ft950", F::Yaesu, 15, "", nullptr, {"FB", "IS"}, {"FB;"}},
    {"Ftdx101", F::Yaesu, 31, "", nullptr, {"FB", "IS"}, {}},
    // The PowerSDR console with "POLLING" on: its status list in order, then the settings list and "MG;".
    {"PowerSdr", F::PowerSdr, 11, "POLLING=1\n",
     [] {
         g_75init = 1;
         g_hermes = 0;
         g_rxhold = 0;
         g_txhold = 0;
     },
     {"ZZ", "GT", "NT", "MO", "MG"},
     {"ZZMU;", "ZZTV;", "ZZRS;", "ZZFH;", "ZZFL;", "ZZMD;", "GT;", "NT;", "ZZNR;", "ZZAR;", "ZZAS;", "ZZNL;",
      "ZZNM;", "ZZNB;", "ZZNA;", "ZZPA;", "MO;", "ZZVE;", "ZZSO;", "ZZRV;", "ZZCL;", "ZZCP;", "ZZCT;", "ZZDX;",
      "ZZDY;", "ZZVG;", "ZZTL;", "ZZTH;", "MG;"}},
    // A Hermes gets no "MG;"; with the panel-change hold running, only the settings list goes out.
    {"PowerSdrHermesHeld", F::PowerSdr, 11, "POLLING=1\n",
     [] {
         g_75init = 1;
         g_hermes = 1;
         g_rxhold = 3;
         g_txhold = 0;
     },
     {"ZZ", "GT", "NT", "MO", "MG"},
     {"ZZCL;", "ZZCP;", "ZZCT;", "ZZDX;", "ZZDY;", "ZZVG;", "ZZTL;", "ZZTH;"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, OneSecondTable, ::testing::ValuesIn(kTicks),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
