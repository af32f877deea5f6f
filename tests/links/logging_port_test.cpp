// A logging program on a pseudo-terminal drives a simulated radio through the program's logging-program
// port: it reads and sets frequency, mode and split, the program answering as a K3 from its own state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "platform/input_sim.h"
#include "platform/strprintf.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/filter_sections.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class LoggingPort : public RadioRoadTest {
  protected:
    // A TS-590S woken and answering at 14.200 MHz USB, with a logging program on THP1.
    void OpenStation(const std::string& extra = "", const std::string& ports = "") {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(logger.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=" + logOption + "\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nTHP COMPORT=" + logger.path() + "\n" + ports);
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_NE(THPidCommDev[1], INVALID_HANDLE_VALUE);
        ASSERT_EQ(Hz(radio_freq), 14200000);
        logger.Collect(20);
        logger.Clear();
        Forget();
    }
    // The logging program sends text; the program reads it on its serial poll and answers. The texts of
    // the command's own kind come back (the once-a-second frequency report may arrive at any time).
    std::vector<std::string> Ask(const std::string& text, int ms = 100) {
        logger.Clear();
        logger.Send(text);
        Run(ms);
        logger.Collect(30);
        return Only(logger.Texts(), text.substr(0, 2));
    }
    // Reads of the logging program's port whose text, with the tail carried from the read before, was
    // exactly text.
    int ReadsOf(const std::string& text) const {
        return Count(strprintf("From THP Port 1 count %d ", static_cast<int>(text.size())) + text);
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
    // Collects until the logger has the text, within a generous limit: a pseudo-terminal hands the bytes
    // over on a kernel worker, which a loaded machine can hold back well past a short wait.
    bool Heard(const std::string& t) {
        for (int waited = 0; waited < 5000; waited += 20) {
            logger.Collect(20);
            if (Has(logger.Texts(), t)) return true;
        }
        return false;
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger logger;
    std::string logOption = "1";  // "THP LOG"
};

TEST_F(LoggingPort, TheFirstReportAfterStartAsksForTheProgramsIdentityAndTellsTheFrequency) {
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(logger.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nTHP COMPORT=" + logger.path() + "\n");
    Run(300);
    logger.Collect(30);
    const auto texts = logger.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "ID;");
    EXPECT_TRUE(Has(texts, "FA00014200000;")) << logger.Raw();
}

// The first port is opened only with a baud rate: without one its logging program hears nothing.
TEST_F(LoggingPort, TheFirstPortOpensOnlyWithABaudRate) {
    const struct {
        const char* baud;
        bool heard;
    } rows[] = {{"0", false}, {"9600", true}};
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    for (const auto& r : rows) {
        peers::PtyLogger port;
        ASSERT_TRUE(port.ok());
        Open("[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
             "\nTHP BAUD=" + r.baud + "\nTHP COMPORT=" + port.path() + "\n");
        Run(300);
        port.Collect(30);
        EXPECT_EQ(Has(port.Texts(), "ID;"), r.heard) << "THP BAUD=" << r.baud << ": " << port.Raw();
        g_mainwin->DestroyPanels();
        g_mainwin->DestroyWindow();
    }
}

TEST_F(LoggingPort, QueriesAreAnsweredFromTheRadioState) {
    OpenStation();
    g_mode = MODE_USB;
    EXPECT_EQ(Ask("FA;"), std::vector<std::string>{"FA00014200000;"});
    EXPECT_EQ(Ask("MD;"), std::vector<std::string>{"MD2;"});
    const auto ifs = Ask("IF;");
    ASSERT_EQ(ifs.size(), 1u);
    EXPECT_EQ(ifs[0].size(), 38u) << ifs[0];
    EXPECT_EQ(ifs[0], "IF00014200000     -000000 0002000011 ;");
    EXPECT_EQ(Ask("FT;"), std::vector<std::string>{"FT0;"});
    EXPECT_EQ(Ask("FR;"), std::vector<std::string>{"FR0;"});
    EXPECT_EQ(Ask("TQ;"), std::vector<std::string>{"TQ0;"});
    EXPECT_EQ(Ask("K31;"), std::vector<std::string>{"K31;"});
    const struct {
        const char* ask;
        const char* answer;
    } fixed[] = {{"MX;", "MX0;"},  {"LK;", "LK0;"},   {"RM;", "RM10000;"}, {"PT;", "PT06;"},
                 {"SH;", "SH00;"}, {"SL;", "SL00;"},  {"SM;", "SM0000;"},  {"DT;", "DT0;"},
                 {"BG;", "BG00;"}, {"FI;", "FI5000;"}};
    for (const auto& c : fixed) EXPECT_EQ(Ask(c.ask), std::vector<std::string>{c.answer}) << c.ask;
}

TEST_F(LoggingPort, ANewFrequencyReachesTheRadio) {
    OpenStation();
    Ask("FA00014074000;", 300);
    EXPECT_EQ(Hz(radio_freq), 14074000);
    EXPECT_EQ(Only(Fresh(), "FA"), std::vector<std::string>{"FA00014074000;"});
    EXPECT_EQ(Ask("FA;"), std::vector<std::string>{"FA00014074000;"});
}

TEST_F(LoggingPort, AFrequencyOffTheStepIsRoundedAndTheLoggerCorrected) {
    OpenStation();
    g_step = 1000;
    const auto answers = Ask("FA00014074123;", 300);
    EXPECT_TRUE(Has(answers, "FA00014074000;")) << logger.Raw();
    EXPECT_EQ(Hz(radio_freq), 14074000);
    EXPECT_EQ(Only(Fresh(), "FA"), std::vector<std::string>{"FA00014074000;"});
}

// The tuning step rounds a logger's frequency; a step above 100100 Hz rounds to 100 kHz.
TEST_F(LoggingPort, TheLoggersFrequencyIsRoundedToTheTuningStepAndAHugeStepTo100Kilohertz) {
    OpenStation();
    Run(2000);  // the start's own tuning settles first, as between the rows
    const struct {
        double step;
        const char* asked;
        long long hz;
        const char* told;
    } rows[] = {
        {200000, "FA00014123456;", 14100000, "FA00014100000;"},
        {100100, "FA00014074123;", 14114100, "FA00014114100;"},
        {1000, "FA00014074623;", 14075000, "FA00014075000;"},
    };
    for (const auto& r : rows) {
        g_step = r.step;
        Forget();
        const auto answers = Ask(r.asked, 300);
        EXPECT_TRUE(Has(answers, r.told)) << r.step << " " << logger.Raw();
        EXPECT_EQ(Hz(radio_freq), r.hz) << r.step;
        const auto sent = Only(Fresh(), "FA");
        ASSERT_FALSE(sent.empty()) << r.step;
        EXPECT_EQ(sent.back(), r.told) << r.step;
        Run(2000);
    }
}

// With "THP POLL" the panadapter on port 1 is asked for VFO A every 250 ms, and for VFO B too while split
// or the second receiver is on.
TEST_F(LoggingPort, ThePollAsksPortOneForVfoBOnlyInSplitOrWithTheSecondReceiver) {
    OpenStation("THP POLL=1\n");
    const struct {
        int split, dual;
        bool vfob;
    } rows[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {0, 0, false}};
    for (const auto& r : rows) {
        g_split = r.split;
        g_dual = r.dual;
        Run(300);
        logger.Collect(20);
        logger.Clear();
        Run(600);
        logger.Collect(20);
        const auto texts = logger.Texts();
        EXPECT_TRUE(Has(texts, "FA;")) << r.split << r.dual;
        EXPECT_EQ(Has(texts, "FB;"), r.vfob) << r.split << r.dual;
    }
}

TEST_F(LoggingPort, WithThePanadapterDirectTheLoggerIsAskedForVfoBEverySecondOnlyInSplit) {
    OpenStation("LPPAN DIRECT=1\n");
    const auto fbSeen = [this] {
        logger.Collect(20);
        logger.Clear();
        Run(2200);
        logger.Collect(20);
        const auto texts = logger.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), "FB;"));
    };
    EXPECT_EQ(fbSeen(), 0) << "no split: VFO B is not asked for";
    Ask("FT1;", 200);
    ASSERT_EQ(g_swlpanel->m_split, 1);
    EXPECT_GE(fbSeen(), 2) << "split: asked once a second";
    Ask("FT0;", 200);
    ASSERT_EQ(g_swlpanel->m_split, 0);
    EXPECT_EQ(fbSeen(), 0);
}

TEST_F(LoggingPort, AFrequencyOnAnotherBandChangesTheBand) {
    OpenStation();
    const int before = g_current_band;
    Ask("FA00007074000;", 400);
    EXPECT_EQ(Hz(radio_freq), 7074000);
    EXPECT_NE(g_current_band, before);
    EXPECT_LE(g_bandstack[g_current_band].low, 7.074);
    EXPECT_GE(g_bandstack[g_current_band].high, 7.074);
    const auto sent = Only(Fresh(), "FA");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "FA00007074000;");
}

TEST_F(LoggingPort, WithThePgxlTheReportOfANewBandSetsItsMeffa) {
    OpenStation();
    g_usingpgxlamp = 1;
    g_statuschange = 1;  // a status exchange outstanding: the band waits
    g_current_band = 2;
    g_bandmeffa[2] = 1;
    thplog();
    EXPECT_EQ(Count("thplog current band 2"), 0);
    g_statuschange = 0;
    thplog();
    EXPECT_EQ(Count("thplog current band 2"), 1);
    EXPECT_EQ(Count("SetPGXLmeffa 1"), 1) << "the band's MEFFA setting";
    thplog();
    EXPECT_EQ(Count("thplog current band 2"), 1) << "once per band";
}

TEST_F(LoggingPort, ACommandCutAnywhereIsTakenWhole) {
    OpenStation();
    for (int cut = 1; cut < 14; ++cut) {
        const long long hz = 14000000 + cut * 1000;
        const std::string cmd = "FA" + std::string(strprintf("%011lld;", hz));
        const std::string head = cmd.substr(0, static_cast<size_t>(cut));
        const int heads = ReadsOf(head);
        const int wholes = ReadsOf(cmd);
        // The program reads the head alone; the read of the tail then holds the whole command.
        logger.Send(head);
        ASSERT_TRUE(RunUntil([&] { return ReadsOf(head) > heads; })) << "cut at " << cut;
        logger.Send(cmd.substr(static_cast<size_t>(cut)));
        ASSERT_TRUE(RunUntil([&] { return ReadsOf(cmd) > wholes; })) << "cut at " << cut;
        Run(1500);  // past the tuning lock the new frequency takes
        EXPECT_EQ(Hz(radio_freq), hz) << "cut at " << cut << " tuning " << g_tuning << " k3 " << tuningk3;
    }
}

TEST_F(LoggingPort, AnOverlongStreamWithoutTerminatorIsDroppedAndTheNextCommandAnswered) {
    OpenStation();
    logger.Send(std::string(700, '7'));
    Run(100);
    EXPECT_EQ(Ask("FA;"), std::vector<std::string>{"FA00014200000;"});
}

TEST_F(LoggingPort, SplitFollowsTheTransmitVfoCommand) {
    OpenStation();
    ASSERT_EQ(g_swlpanel->m_split, 0);
    const auto echo = Ask("FT1;", 200);
    EXPECT_TRUE(Has(echo, "FT1;"));
    EXPECT_EQ(g_swlpanel->m_split, 1);
    EXPECT_EQ(Ask("FT;"), std::vector<std::string>{"FT1;"});
    Ask("FT0;", 200);
    EXPECT_EQ(g_swlpanel->m_split, 0);
}

TEST_F(LoggingPort, ReceiveOnAAndTransmitOnBInOneReadTurnsSplitOn) {
    OpenStation();
    ASSERT_EQ(g_swlpanel->m_split, 0);
    logger.Clear();
    logger.Send("FR0;FT1;");
    Run(200);
    logger.Collect(30);
    EXPECT_TRUE(Has(logger.Texts(), "FR0;")) << logger.Raw();
    EXPECT_TRUE(Has(logger.Texts(), "FT1;")) << logger.Raw();
    EXPECT_EQ(g_swlpanel->m_split, 1);
    EXPECT_EQ(g_swlpanel->Button(122)->GetBiState(), 1) << "the panel's split button is lit";
    Run(2000);  // the radio's own reports since then keep it
    EXPECT_EQ(Ask("FT;"), std::vector<std::string>{"FT1;"});
    logger.Clear();
    logger.Send("FR0;FT0;");
    Run(200);
    logger.Collect(30);
    EXPECT_EQ(g_swlpanel->m_split, 0) << "transmit back on A: split off";
    EXPECT_EQ(Ask("FT;"), std::vector<std::string>{"FT0;"});
}

// Split pressed on the panel is told to the logging program as "FT1;", only with "THP LOG" on.
class LoggingPortSplit : public LoggingPort, public ::testing::WithParamInterface<bool> {};

TEST_P(LoggingPortSplit, ThePanelsSplitIsToldToTheLoggerOnlyWithItsLogOptionOn) {
    logOption = GetParam() ? "1" : "0";
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    CWnd* split = g_swlpanel->Control(122);
    ASSERT_NE(split, nullptr);
    CRect r;
    split->GetClientRect(&r);
    platform::SimulateMouse(split, WM_LBUTTONDOWN, r.CenterPoint());
    platform::SimulateMouse(split, WM_LBUTTONUP, r.CenterPoint());
    Run(400);
    ASSERT_EQ(g_swlpanel->m_split, 1);
    logger.Collect(30);
    const auto ft = Only(logger.Texts(), "FT");
    if (GetParam())
        EXPECT_TRUE(Has(ft, "FT1;")) << logger.Raw();
    else
        EXPECT_TRUE(ft.empty()) << logger.Raw();
}

INSTANTIATE_TEST_SUITE_P(LogOption, LoggingPortSplit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "On" : "Off"; });

// An amplifier on the first logging port follows the transmitter: while the panel shows split its status
// record carries VFO B, and VFO A again once split is off.
TEST_F(LoggingPort, AnAmplifierOnTheFirstPortIsToldVfoBWhileThePanelShowsSplit) {
    radio.SetFrequencyB(14250000);
    ASSERT_NO_FATAL_FAILURE(OpenStation("AMP THP=1\n"));
    CWnd* split = g_swlpanel->Control(122);
    ASSERT_NE(split, nullptr);
    CRect r;
    split->GetClientRect(&r);
    const auto click = [&] {
        platform::SimulateMouse(split, WM_LBUTTONDOWN, r.CenterPoint());
        platform::SimulateMouse(split, WM_LBUTTONUP, r.CenterPoint());
        Run(400);
    };
    click();
    ASSERT_EQ(g_swlpanel->m_split, 1);
    const auto ifs = Ask("IF;");
    ASSERT_EQ(ifs.size(), 1u) << logger.Raw();
    EXPECT_EQ(ifs[0].substr(0, 13), "IF00014250000") << ifs[0];
    click();
    ASSERT_EQ(g_swlpanel->m_split, 0);
    const auto off = Ask("IF;");
    ASSERT_EQ(off.size(), 1u) << logger.Raw();
    EXPECT_EQ(off[0].substr(0, 13), "IF00014200000") << off[0];
}

TEST_F(LoggingPort, FreqOnlyKeepsTheLoggerAwayFromSplit) {
    OpenStation("FREQ ONLY=1\n");
    Ask("FT1;", 200);
    EXPECT_EQ(g_swlpanel->m_split, 0);
}

TEST_F(LoggingPort, ThePowerQueryScalesByTheDriveFactorAndAZeroFactorMeansNoScaling) {
    const struct {
        int factor;
        int power;
        const char* answer;
    } cases[] = {{100, 255, "PC100;"},
                 {100, 128, "PC050;"},
                 {0, 255, "PC100;"},
                 // 150 x 1000 / 2550 is 58.8: the half added before the division makes it 59
                 {100, 150, "PC059;"}};
    OpenStation();
    for (const auto& c : cases) {
        g_ampdrivefactor = c.factor;
        g_power = c.power;
        EXPECT_EQ(Ask("PC;"), std::vector<std::string>{c.answer}) << c.factor << " " << c.power;
    }
    EXPECT_EQ(g_expertamp, 1);
}

TEST_F(LoggingPort, APowerSetIsRoundedToTheNearestLevel) {
    OpenStation();
    g_ampdrivefactor = 100;
    g_power = 10;
    Ask("PC050;", 300);
    EXPECT_EQ(g_power, 128) << "50 x 2550 + 1275 over 1000: 127.5 rounds up";
}

TEST_F(LoggingPort, RitStepsDownAndUpSwitchingRitOnFirst) {
    OpenStation();
    g_step = 1000;
    ASSERT_EQ(g_swlpanel->m_riton, 0);
    Ask("RU;", 200);
    EXPECT_EQ(g_swlpanel->m_riton, 1) << "RIT is switched on";
    EXPECT_EQ(g_swlpanel->Button(164)->GetBiState(), 1);
    EXPECT_EQ(g_swlpanel->m_rit, 100) << "one step of a tenth of the 1 kHz tuning step";
    EXPECT_EQ(g_swlpanel->GetDlgItem(167)->GetWindowTextString(), "+100") << "the RIT readout";
    EXPECT_EQ(g_knobfn, 1) << "the knob keeps its own function";
    Ask("RD;", 200);
    Ask("RD;", 200);
    EXPECT_EQ(g_swlpanel->m_rit, -100);
    EXPECT_EQ(g_swlpanel->GetDlgItem(167)->GetWindowTextString(), "-100");
    EXPECT_EQ(g_swlpanel->m_riton, 1) << "a step while RIT is on leaves it on";
}

TEST_F(LoggingPort, RitStepsAreRefusedWithFreqOnly) {
    OpenStation("FREQ ONLY=1\n");
    g_step = 1000;
    Ask("RU;", 200);
    EXPECT_EQ(g_swlpanel->m_riton, 0);
    EXPECT_EQ(g_swlpanel->m_rit, 0);
}

TEST_F(LoggingPort, IdentityAndAutoInformation) {
    OpenStation("RADIO ID=17\n");
    EXPECT_EQ(Ask("ID;"), std::vector<std::string>{"ID017;"});
    EXPECT_EQ(Ask("AI2;"), std::vector<std::string>{"AI2;"});
    EXPECT_EQ(Ask("AI;"), std::vector<std::string>{"AI2;"});
    Ask("ID019;");
    EXPECT_EQ(g_id019port, 1);
}

TEST_F(LoggingPort, OnlyTheFirstPortMaySetTheModeAndEveryPortMayAsk) {
    peers::PtyLogger second;
    ASSERT_TRUE(second.ok());
    OpenStation("", "THP2 COMPORT=" + second.path() + "\n");
    ASSERT_NE(THPidCommDev[2], INVALID_HANDLE_VALUE);
    g_mode = MODE_USB;
    second.Collect(30);
    second.Clear();
    second.Send("MD1;");
    Run(100);
    second.Collect(30);
    EXPECT_TRUE(Only(second.Texts(), "MD").empty()) << second.Raw();
    second.Clear();
    second.Send("MD;");
    Run(100);
    second.Collect(30);
    EXPECT_EQ(Only(second.Texts(), "MD"), std::vector<std::string>{"MD2;"});
    logger.Collect(30);
    EXPECT_TRUE(Only(logger.Texts(), "MD").empty()) << "the answer went to the asking port only";
    EXPECT_EQ(Ask("MD1;"), std::vector<std::string>{"MD1;"}) << "the first port's set command is echoed";
}

// Each of the eight logging-program ports is read: an identity question on any of them is answered there.
TEST_F(LoggingPort, EveryOneOfTheEightPortsIsAnswered) {
    std::vector<std::unique_ptr<peers::PtyLogger>> others;
    std::string ports;
    for (int n = 2; n <= 8; ++n) {
        others.push_back(std::make_unique<peers::PtyLogger>());
        ASSERT_TRUE(others.back()->ok());
        ports += strprintf("THP%d COMPORT=", n) + others.back()->path() + "\n";
    }
    OpenStation("RADIO ID=17\n", ports);
    for (int n = 2; n <= 8; ++n) {
        peers::PtyLogger& port = *others[static_cast<size_t>(n - 2)];
        port.Collect(30);
        port.Clear();
        port.Send("ID;");
        Run(100);
        port.Collect(30);
        EXPECT_EQ(Only(port.Texts(), "ID"), std::vector<std::string>{"ID017;"}) << "THP" << n;
    }
}

TEST_F(LoggingPort, TheVfoBPortTunesVfoBOnlyWhileSplitOrTheSecondReceiverIsOn) {
    peers::PtyLogger second;
    ASSERT_TRUE(second.ok());
    OpenStation("THP VFOB PORT=2\n", "THP2 COMPORT=" + second.path() + "\n");
    ASSERT_EQ(g_thpvfobport, 2);
    const long long before = Hz(OPP_radio_freq);
    const auto send = [&](const std::string& text) {
        second.Send(text);
        Run(300);
        Run(1500);  // past the tuning lock a new VFO B takes
    };
    g_split = 0;
    g_dual = 0;
    send("FA00014123000;");
    EXPECT_EQ(Hz(OPP_radio_freq), before);
    g_dual = 1;
    send("FA00014123000;");
    EXPECT_EQ(Hz(OPP_radio_freq), 14123000);
    EXPECT_EQ(Hz(radio_freq), 14200000) << "VFO A stays";
}

// Dual watch puts VFO B on the second receiver: the logging program is told VFO B ("FB...") as well as
// VFO A, and when VFO B is moved at the radio the new VFO B follows.
TEST_F(LoggingPort, WithDualWatchOnTheLoggerIsToldVfoBAndItsMoves) {
    peers::PtyRadio k3(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(k3.ok());
    ASSERT_TRUE(logger.ok());
    radio_ = &k3;
    Open("[OPERATING STATUS]\nKENWOOD=10\nTHP=1\nTHP LOG=1\n[INTERFACE]\nCOMPORT=" + k3.path() +
         "\nTHP COMPORT=" + logger.path() + "\n");
    Run(600);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);
    logger.Collect(20);
    const auto fb = [&] { return Only(logger.Texts(), "FB"); };
    EXPECT_TRUE(fb().empty()) << "one receiver: VFO B is not told " << logger.Raw();
    logger.Clear();
    testsupport::ClickFace(g_swlpanel->Button(IDC_DUAL));
    Run(3000);  // past the hold dual watch brings
    ASSERT_EQ(g_swlpanel->m_DualButton->GetBiState(), 1);
    logger.Collect(20);
    const auto told = [&](long long hz) { return Has(fb(), strprintf("FB%011lld;", hz)); };
    EXPECT_TRUE(told(k3.FrequencyB())) << "dual watch on: VFO B is told " << logger.Raw();
    logger.Clear();
    const long long moved = k3.FrequencyB() + 5000;
    k3.SetFrequencyB(moved);
    EXPECT_TRUE(RunUntil(
        [&] {
            logger.Collect(5);
            return told(moved);
        },
        10000))
        << logger.Raw();
}

TEST_F(LoggingPort, TransmitAndReceiveCommandsAreAnswered) {
    OpenStation();
    EXPECT_EQ(Ask("TX;"), std::vector<std::string>{"TX0;"});
    EXPECT_EQ(Ask("RX;"), std::vector<std::string>{"RX0;"});
}

TEST_F(LoggingPort, ARadioChangeIsReportedUnasked) {
    OpenStation();
    radio.TurnKnob(1000);
    Run(400);
    logger.Collect(30);
    EXPECT_FALSE(Has(logger.Texts(), "FA00014201000;")) << "held while the radio's own tuning settles";
    Run(400);
    logger.Collect(30);
    EXPECT_TRUE(Has(logger.Texts(), "FA00014201000;")) << logger.Raw();
}

TEST_F(LoggingPort, FilterAndStatusQueriesAreAnsweredWithTheRadiosLastReplies) {
    OpenStation();
    EXPECT_EQ(Ask("FI;"), std::vector<std::string>{"FI5000;"}) << "before the radio told its IF";
    EXPECT_TRUE(Ask("IC;").empty()) << "nothing to answer before the radio's status came";
    radio.Inject("FI4950;");
    Run(50);
    EXPECT_EQ(Ask("FI;"), std::vector<std::string>{"FI4950;"});
    g_k2 = 100;  // the status bytes are the K3's
    radio.Inject("IC\x01\x22\x03\x44\x05;");
    Run(50);
    EXPECT_EQ(Ask("IC;"), std::vector<std::string>{"IC\x01\x22\x03\x44\x05;"});
}

TEST_F(LoggingPort, WithTheK3IfOutputNothingIsReportedUntilTheRadioToldItsIf) {
    OpenStation("USING K3 IF=1\n");
    g_lastfireply[0] = 0;
    radio_freq = 14.201;
    thplog();
    logger.Collect(30);
    EXPECT_FALSE(Has(logger.Texts(), "FA00014201000;")) << logger.Raw();
    std::snprintf(g_lastfireply, sizeof g_lastfireply, "FI5000;");
    thplog();
    // The panadapter on the IF output is tuned to the IF the radio reported: 821 and the reply's digits.
    EXPECT_TRUE(Heard("FA00008215000;")) << logger.Raw();
    logger.Clear();
    std::snprintf(g_lastfireply, sizeof g_lastfireply, "FI4950;");
    thplog();
    EXPECT_TRUE(Heard("FA00008214950;")) << "a new IF is reported at the same frequency";
}

TEST_F(LoggingPort, VfoBFromTheLoggerWaitsWhileTheRadiosOwnReportIsTaken) {
    OpenStation();
    // The radio reports a new VFO B of its own (its knob was turned).
    radio.SetFrequencyB(14150000);
    radio.Inject("FB00014150000;");
    ASSERT_TRUE(RunUntil([] { return Hz(OPP_radio_freq) == 14150000; }));
    Run(400);  // past the program's own echo lock, within the radio's hold
    Ask("FB00014123000;");
    EXPECT_EQ(Hz(OPP_radio_freq), 14150000) << "the radio's own report wins while it is being taken";
    Run(1500);
    Ask("FB00014123000;");
    EXPECT_EQ(Hz(OPP_radio_freq), 14123000);
}

// A panadapter polled for the frequencies ("THP POLL") is asked, not obeyed: a VFO B it sends stays off
// the radio and off the panel.
TEST_F(LoggingPort, APolledPortsVfoBIsNotTaken) {
    radio.Unknown("FB");  // no report of the radio's own holds VFO B back
    ASSERT_NO_FATAL_FAILURE(OpenStation("THP POLL=1\n"));
    const long long before = Hz(OPP_radio_freq);
    ASSERT_NE(before, 14123000);
    logger.Send("FB00014123000;");
    Run(1500);
    EXPECT_EQ(Hz(OPP_radio_freq), before);
    EXPECT_TRUE(Only(Fresh(), "FB").empty());
}

// Back on receive the logging program is told "TQ0;", but not while a sweep or a scan is running.
TEST_F(LoggingPort, BackOnReceiveTellsTheLoggerUnlessScanning) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    const struct {
        const char* what;
        std::function<void(bool)> run;
        bool told;
    } cases[] = {
        {"memory scan", [](bool on) { g_memscan = on; }, false},
        {"frequency scan", [](bool on) { g_fscanfreq = on ? 14.2 : 0; }, false},
        {"sweep", [](bool on) { sweepactive = on; }, false},
        {"nothing running", [](bool) {}, true},
    };
    for (const auto& c : cases) {
        c.run(true);
        logger.Clear();
        g_transmitting = 1;
        ShowReceiveState();
        c.run(false);
        logger.Collect(30);
        EXPECT_EQ(Has(logger.Texts(), "TQ0;"), c.told) << c.what;
        EXPECT_EQ(g_transmitting, 0) << c.what;
    }
}

}  // namespace

namespace {

// A program that presents itself as a TS-2000 reads VFO B as VFO B even where the port is polled: in split
// the report tells it "FB" (elsewhere the first port of a polled panadapter is told VFO B as "FA").
TEST_F(LoggingPort, AProgramThatIsATs2000IsToldVfoBAsVfoBWhenPolled) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("THP POLL=1\n"));
    logger.Send("ID019;");
    Run(300);
    logger.Clear();
    testsupport::ClickFace(g_swlpanel->Button(IDC_SPLIT));
    Run(3000);
    ASSERT_EQ(g_swlpanel->m_split, 1);
    logger.Collect(30);
    const std::string vfob = strprintf("%011lld;", Hz(OPP_radio_freq));
    EXPECT_TRUE(Has(logger.Texts(), "FB" + vfob)) << logger.Raw();
}

}  // namespace
