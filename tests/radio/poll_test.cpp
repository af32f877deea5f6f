// The poll schedule as the simulated radio receives it, and the S-meter following the polls in the
// running program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "peers/pty_open.h"
#include "peers/tentec_radio.h"
#include "platform/dispatch.h"
#include "platform/serial.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/poll_radio.h"
#include "shared/ids.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"

namespace {

class Poll : public RadioRoadTest {
  protected:
    // The radio started with the meter and one-second ticks stopped, so that each poll is the test's own.
    void OpenWithoutTicks(peers::PtyRadio& radio) {
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 21);
        Run(300);
        g_mainwin->KillTimer(TIMER_METER);
        g_mainwin->KillTimer(TIMER_ONE_SECOND);
        Run(100);
    }
    // n poll steps with the meter timer stopped, each step's queries collected.
    std::vector<std::vector<std::string>> Steps(int n) {
        g_mainwin->KillTimer(TIMER_METER);
        g_mainwin->KillTimer(TIMER_ONE_SECOND);
        Run(200);
        Forget();
        std::vector<std::vector<std::string>> out;
        for (int i = 0; i < n; ++i) {
            g_mainwin->PollRadio();
            Run(20);
            out.push_back(Fresh());
        }
        return out;
    }
    static int CountOf(const std::vector<std::vector<std::string>>& steps, const std::string& cmd) {
        int n = 0;
        for (const auto& s : steps) n += static_cast<int>(std::count(s.begin(), s.end(), cmd));
        return n;
    }
};

TEST_F(Poll, K3AsksForTheSMeterEveryStepAndTheHeavyQueriesLessOften) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(400);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    const auto steps = Steps(20);
    for (const auto& s : steps) EXPECT_EQ(std::count(s.begin(), s.end(), "SM;"), 1);
    EXPECT_EQ(CountOf(steps, "DS;"), 4) << "every fifth step";
    for (const char* cmd : {"AG;", "PC;", "GT;", "RG;", "ML;"})
        EXPECT_EQ(CountOf(steps, cmd), 2) << cmd << ": every other fifth step";
    EXPECT_EQ(CountOf(steps, "FW;"), 2) << "every tenth step";
    EXPECT_EQ(CountOf(steps, "MD;"), 2);
    EXPECT_EQ(CountOf(steps, "TQ;"), 20);
    EXPECT_EQ(CountOf(steps, "FL;"), 0) << "the filter query is the TS-850's and TS-950's";
}

// The K3 with its second receiver asks for VFO B and VFO B's mode again once it has moved to another band.
TEST_F(Poll, K3DualAsksForVfoBAndItsModeAfterABandChange) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 10);  // the K3 Dual
    Run(400);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Steps(12);
    CBiStateButton* band = nullptr;
    for (CBiStateButton* b : g_swlpanel->m_HamBandButtons)
        if (b && b->GetWindowTextString() == (g_current_band == 4 ? "20" : "40")) band = b;
    ASSERT_NE(band, nullptr);
    const int before = g_current_band;
    Forget();
    testsupport::ClickFace(band);
    Run(1000);
    auto sent = Fresh();
    for (const auto& s : Steps(1)) sent.insert(sent.end(), s.begin(), s.end());
    ASSERT_NE(g_current_band, before) << "the band key moved the radio";
    EXPECT_EQ(Only(sent, "FB;").size(), 1u);
    EXPECT_EQ(Only(sent, "MD$;").size(), 1u);
}

TEST_F(Poll, Ts590AsksForTheTransmitMetersInsteadOfTheSMeterWhileTransmitting) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(300);
    g_kwmetersetting = 0;
    auto steps = Steps(1);
    EXPECT_EQ(CountOf(steps, "SM0;"), 1);
    g_radiotx = 1;
    g_mainwin->PollRadio();
    Run(20);
    const auto tx = Fresh();
    EXPECT_EQ(std::count(tx.begin(), tx.end(), "SM0;"), 0);
    EXPECT_NE(std::find(tx.begin(), tx.end(), "RM3;"), tx.end());
    EXPECT_NE(std::find(tx.begin(), tx.end(), "RM;"), tx.end());
}

// While the radio reports transmit, the meter asked for by "KW METER", per family; below the TS-570D none.
struct TxMeterCase {
    const char* name;
    peers::PtyRadio::Family family;
    int selection;  // "KENWOOD"
    int kwmeter;
    std::vector<std::string> meters;  // the RM queries of one step, in order
};

class TxMeterPoll : public Poll, public ::testing::WithParamInterface<TxMeterCase> {};

TEST_P(TxMeterPoll, AsksForTheChosenMeter) {
    const TxMeterCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, c.selection);
    Run(300);
    g_kwmetersetting = c.kwmeter;
    g_radiotx = 1;
    g_mainwin->KillTimer(TIMER_METER);
    g_mainwin->KillTimer(TIMER_ONE_SECOND);
    // The paced radios (Yaesu) get one queued command at a time: the start-up's queue drains first.
    for (int t = 0; t < 20000 && g_qdepth > 0; t += 50) Run(50);
    Run(300);
    Forget();
    g_mainwin->PollRadio();
    Run(1000);
    const std::vector<std::vector<std::string>> steps{Fresh()};
    std::vector<std::string> rm;
    for (const std::string& cmd : steps[0])
        if (cmd.rfind("RM", 0) == 0) rm.push_back(cmd);
    EXPECT_EQ(rm, c.meters) << ::testing::PrintToString(steps[0]);
    EXPECT_EQ(CountOf(steps, "SM0;") + CountOf(steps, "SM;"), 0) << "no S-meter while transmitting";
}

INSTANTIATE_TEST_SUITE_P(
    Families, TxMeterPoll,
    ::testing::Values(TxMeterCase{"Ts590Power", peers::PtyRadio::Family::Kenwood, 21, 0, {"RM3;", "RM;"}},
                      TxMeterCase{"Ts590Swr", peers::PtyRadio::Family::Kenwood, 21, 1, {"RM1;", "RM;"}},
                      TxMeterCase{"Ts590None", peers::PtyRadio::Family::Kenwood, 21, 2, {}},
                      TxMeterCase{"Ts570dPower", peers::PtyRadio::Family::Kenwood, 3, 0, {"RM3;", "RM;"}},
                      TxMeterCase{"Ts950None", peers::PtyRadio::Family::Kenwood, 2, 0, {}},
                      TxMeterCase{"Ts990Power", peers::PtyRadio::Family::Kenwood, 24, 0, {"RM11;"}},
                      TxMeterCase{"Ts990Swr", peers::PtyRadio::Family::Kenwood, 24, 1, {"RM21;"}},
                      TxMeterCase{"Ts990None", peers::PtyRadio::Family::Kenwood, 24, 2, {}},
                      TxMeterCase{"Ft950Zero", peers::PtyRadio::Family::Yaesu, 15, 0, {"RM4;"}},
                      TxMeterCase{"Ft950One", peers::PtyRadio::Family::Yaesu, 15, 1, {"RM6;"}},
                      TxMeterCase{"Ft950Two", peers::PtyRadio::Family::Yaesu, 15, 2, {"RM5;"}}),
    [](const ::testing::TestParamInfo<TxMeterCase>& info) { return std::string(info.param.name); });

TEST_F(Poll, ABackedUpQueueSkipsTheStep) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(300);
    g_mainwin->KillTimer(TIMER_METER);
    Run(100);
    Forget();
    g_qdepth = 11;
    g_mainwin->PollRadio();
    Run(20);
    EXPECT_TRUE(Fresh().empty());
    EXPECT_GE(Count("Skip poll for q depth"), 1);
}

// A device port on a pseudo-terminal whose far end the test reads.
class DevicePty {
  public:
    explicit DevicePty(HANDLE* port) : port_(port) {
        master_ = peers::OpenRawPtyMaster(&path_);
        DWORD error = 0;
        if (master_ >= 0) *port_ = SerialOpen(path_, &error);
    }
    ~DevicePty() {
        if (*port_ != INVALID_HANDLE_VALUE && *port_ != nullptr) SerialClose(*port_);
        *port_ = INVALID_HANDLE_VALUE;
        if (master_ >= 0) ::close(master_);
    }
    bool ok() const { return master_ >= 0 && *port_ != INVALID_HANDLE_VALUE; }
    std::string Read() {
        std::string out;
        char buf[256];
        for (ssize_t n; (n = ::read(master_, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        return out;
    }

  private:
    HANDLE* port_;
    int master_ = -1;
    std::string path_;
};

TEST_F(Poll, AnsweringTuningKnobIsAskedForItsStateOnEveryStep) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(400);
    DevicePty knob(&KnobidCommDev);
    ASSERT_TRUE(knob.ok());
    g_knobradiostate = 1;
    Steps(1);
    EXPECT_EQ(knob.Read(), "") << "a knob that has not answered is left alone";
    g_knobradiostate = 2;
    Steps(2);
    EXPECT_EQ(knob.Read(), "?S\r?S\r");
}

TEST_F(Poll, K3LeavesTheBarGraphToAConfiguredWattmeter) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    Run(400);
    // A plain LP-100 and a PowerMaster: "LP100" itself is not set.
    for (int kind : {0, 1, 3}) {
        g_wattmeter = kind;
        g_lp100 = 0;
        const auto steps = Steps(1);
        EXPECT_EQ(CountOf(steps, "BG;"), kind == 0 ? 1 : 0) << "wattmeter " << kind;
    }
    // An amplifier in operate shows the power instead: type 1 when on, type 2 when on and in operate.
    g_wattmeter = 0;
    const struct {
        int type, on, oper, bargraph;
    } amps[] = {{1, 1, 0, 0}, {1, 0, 0, 1}, {2, 1, 0, 1}, {2, 1, 1, 0}};
    for (const auto& a : amps) {
        g_amp_type = a.type;
        a87onoff = a.on;
        g_a87oper = a.oper;
        const auto steps = Steps(1);
        EXPECT_EQ(CountOf(steps, "BG;"), a.bargraph) << "amplifier type " << a.type << " on " << a.on << " operate "
                                                     << a.oper;
    }
    g_amp_type = 0;
    a87onoff = 0;
    g_a87oper = 0;
}

TEST_F(Poll, ServerWithAClientStillPollsTheWattmeterWhileTransmitting) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_NO_FATAL_FAILURE(OpenWithoutTicks(radio));
    DevicePty meter(&PMidCommDev);
    ASSERT_TRUE(meter.ok());
    g_wattmeter = 1;
    g_txenable = 1;
    g_transmitting = 1;
    g_radioserver = 1;
    g_remotestate = 3;
    Forget();
    g_mainwin->PollRadio();
    Run(20);
    EXPECT_EQ(meter.Read(), "P");
    EXPECT_TRUE(Fresh().empty()) << "the client polls the radio";
}

TEST_F(Poll, ServerWithAClientLeavesASecondReceiverToTheClient) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_NO_FATAL_FAILURE(OpenWithoutTicks(radio));
    DevicePty second(&SecondRxidCommDev);
    ASSERT_TRUE(second.ok());
    g_rx2type = 2;  // a second Talvane on its own port
    g_dual = 1;
    g_radioserver = 1;
    for (int state : {3, 0}) {
        g_remotestate = state;
        g_mainwin->PollRadio();
        Run(20);
        EXPECT_EQ(second.Read(), state == 3 ? "" : "?X\r") << "remote state " << state;
    }
    g_radioserver = 0;
}

TEST_F(Poll, TheSMeterFollowsTheRadioThroughTheMeterTimer) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(1000);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    const int before = g_smeterpolls;
    Run(1000);
    EXPECT_GE(g_smeterpolls, before + 4) << "a reading every 200 ms meter cycle";
    // The simulated radio reads 5 on its 0..30 scale: x 2 / 3 gives S3.
    EXPECT_EQ(g_smeter, 3 * 256);
}

}  // namespace

namespace {

// A Talvane whose receiving is done by an RX-331-family receiver: the receiver gives the S-meter.
class TalvanePoll : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    void SetUp() override {
        RecordRadioTest::SetUp();
        NewRadio("VER 1020-588");
    }
    std::vector<std::string> Step() {
        const size_t before = radio.core().Commands().size();
        g_mainwin->PollRadio();
        Run(50);
        const auto& all = radio.core().Commands();
        std::vector<std::string> out;
        for (size_t i = before; i < all.size(); ++i) out.push_back(ShowBytes(all[i]));
        return out;
    }
};

TEST_F(TalvanePoll, SMeterQueryOnlyWithoutAnRx331Receiver) {
    OpenRadio("METER CYCLE=600000\n");
    Run(500);
    ASSERT_EQ(g_tentec, 0);
    ASSERT_EQ(g_newjup, 0);
    g_startsync = 0;
    auto plain = Step();
    EXPECT_NE(std::find(plain.begin(), plain.end(), "?S<13>"), plain.end())
        << ::testing::PrintToString(plain);
    rx331dir = 1;
    auto with = Step();
    EXPECT_NE(std::find(with.begin(), with.end(), "?X<13>"), with.end()) << ::testing::PrintToString(with);
    EXPECT_EQ(std::find(with.begin(), with.end(), "?S<13>"), with.end()) << ::testing::PrintToString(with);
}

}  // namespace

namespace {

// A Talvane beside an RX-331-family receiver: when a CW transmission starts, every S-meter reading asks the
// radio again at once, for 30 seconds; then the meter cycle alone asks.
class TransmitStartPoll : public TalvanePoll {
  protected:
    int NewQueries() {
        const auto& all = radio.core().Commands();
        int n = 0;
        for (size_t i = mark; i < all.size(); ++i) n += all[i] == "?X\r";
        mark = all.size();
        return n;
    }
    size_t mark = 0;
};

TEST_F(TransmitStartPoll, CwTransmitAsksAgainAtEveryReadingForThirtySeconds) {
    OpenRadio("METER CYCLE=600000\n");
    Run(500);
    ASSERT_EQ(g_tentec, 0);
    g_startsync = 0;
    rx331dir = 1;
    g_dual = 0;
    g_mode = MODE_CW;
    // The Talvane's reading: 'X', the level's two bytes, a zero byte, CR.
    radio.core().SetValue("X", std::string("\x00\x40\x00", 3));
    const std::string reading("X\x00\x40\x00\r", 5);

    // Before the transmission a reading asks nothing.
    NewQueries();
    radio.Inject(reading);
    Run(100);
    EXPECT_EQ(NewQueries(), 0);

    // The radio reports its transmit meters: the transmission has started.
    radio.Inject(std::string("T\x20\x01\r", 4));
    Run(300);
    EXPECT_GE(NewQueries(), 3) << "each answer to the query brings the next";

    // Thirty seconds on, a reading asks nothing again.
    Run(30000);
    NewQueries();
    radio.Inject(reading);
    Run(100);
    EXPECT_EQ(NewQueries(), 0);
}

// A band sweep beside an RX-331-family receiver: a Talvane reading stops the tune wait and gives the sweep
// the receiver's own meter.
TEST_F(TransmitStartPoll, ASweepReadingBesideAnRx331StopsTheTuneWait) {
    OpenRadio("METER CYCLE=600000\n");
    Run(500);
    g_startsync = 0;
    rx331dir = 1;
    sweepactive = 1;
    g_mainwin->SetTimer(TIMER_TUNER_WAIT, 8000);
    const int before = Count("Signallevel");
    radio.Inject(std::string("X\x00\x40\x00\r", 5));
    Run(100);
    EXPECT_GT(Count("Signallevel"), before) << "the reading went to the sweep";
    EXPECT_FALSE(platform::IsWindowTimerRunning(g_mainwin, TIMER_TUNER_WAIT));
    sweepactive = 0;
}

}  // namespace
