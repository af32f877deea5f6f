// An RX-340 on a pseudo-terminal driven by the whole program through the real serial code: it is set up,
// follows the panel's frequency with its BFO and passband records, feeds the S-meter, its status report
// tuned at the front moves the panel, and a built-in test runs from the query to the report box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/pty_line.h"
#include "peers/pty_open.h"
#include "peers/pty_rx340.h"
#include "platform/dialog.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/second_rx.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "support/peer_clock.h"
#include "support/radio_fixture.h"
#include "support/ui_script.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

class Rx340Road : public PeerClockTest<MainWindowTest> {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::SetMessageBoxScript([](const std::string&, const std::string&, UINT) { return IDOK; });
        platform::ClearMessageBoxLog();
    }
    void OpenReceiver(const std::string& extra = "") {
        ASSERT_TRUE(rx.ok());
        Open("[OPERATING STATUS]\nRX340 ONLY=1\n" + extra +
             "METER CYCLE=400\n[INTERFACE]\nCOMPORT=" + rx.path() + "\n");
        Run(300);
    }
    void Settle() override {
        peers::AwaitToDevice(rx.path(), 1000);
        rx.Pump();
        peers::AwaitToProgram(rx.path(), 1000);
    }
    void Tune(double mhz) {
        radio_freq = mhz;
        setradiof();
        Run(50);
    }

    peers::PtyRx340 rx;
};

TEST_F(Rx340Road, StartUpAddressesAndSetsUpTheReceiver) {
    OpenReceiver();
    const auto& c = rx.Commands();
    const auto at = [&](const std::string& cmd) { return std::find(c.begin(), c.end(), cmd) - c.begin(); };
    ASSERT_LT(at("$1"), static_cast<long>(c.size())) << "the receiver's address";
    EXPECT_LT(at("$1"), at("U5")) << "comes before its set-up";
    EXPECT_FALSE(rx.CommandsStartingWith("*R1").empty());
    EXPECT_FALSE(rx.CommandsStartingWith("H000").empty());
}

// Initialising the radio again sets the receiver's VFO B side up with it, its attenuator included (off:
// nothing switched it on).
TEST_F(Rx340Road, InitialisingAgainSendsTheSecondSidesAttenuator) {
    OpenReceiver();
    const size_t before = rx.Commands().size();
    g_mainwin->SendMessage(WM_COMMAND, 2478, 0);  // Initialize Radio
    Run(300);
    const std::vector<std::string> c(rx.Commands().begin() + static_cast<long>(before), rx.Commands().end());
    EXPECT_NE(std::find(c.begin(), c.end(), "B0"), c.end()) << ::testing::PrintToString(c);
}

TEST_F(Rx340Road, FollowsTheMainFrequency) {
    OpenReceiver();
    Tune(7.1);
    EXPECT_EQ(rx.FrequencyHz(), 7100000);
    EXPECT_EQ(rx.CommandsStartingWith("F07.100000").size(), 1u);
    Tune(7.1);
    EXPECT_EQ(rx.CommandsStartingWith("F07.100000").size(), 1u) << "an unchanged frequency is not sent again";
    Tune(9.505);
    EXPECT_EQ(rx.FrequencyHz(), 9505000);
}

TEST_F(Rx340Road, CwSendsTheBfoRecordOnce) {
    OpenReceiver();
    g_mode = MODE_CW;
    g_bfo = 700;
    Tune(7.02);
    EXPECT_EQ(rx.CommandsStartingWith("B0.700").size(), 1u);
    Tune(7.021);
    EXPECT_EQ(rx.CommandsStartingWith("B0.700").size(), 1u) << "the same BFO is not sent again";
}

TEST_F(Rx340Road, MeterRepliesMoveTheSMeter) {
    OpenReceiver();
    rx.SetMeterDb(54);
    g_rx331prevshown = 0;
    Run(900);
    EXPECT_EQ(g_smeternow, 9 * 256) << "54 dB is S9";
    ASSERT_NE(g_swlpanel->Label(320), nullptr);
    EXPECT_EQ(g_swlpanel->Label(320)->GetWindowTextString(), "Sm 9") << "the label shows the peak's S unit";
}

// A receiver that falls silent long enough to count as lost and then answers again gets its S-meter
// query on every meter cycle once more, not only now and then.
TEST_F(Rx340Road, AReceiverBackFromSilenceIsAskedForItsMeterEveryCycleAgain) {
    OpenReceiver();
    auto meterQueries = [this] {
        int n = 0;
        for (std::string c : rx.Commands()) {
            if (c.size() >= 2 && c[0] == '$') c.erase(0, 2);
            if (c == "X" || c == "TX") ++n;
        }
        return n;
    };
    for (int t = 0; t < 14 * 400; t += 10) advance(10);  // nothing read, nothing answered
    Run(2 * 400);                                        // it answers again and is set up anew
    const int before = meterQueries();
    Run(10 * 400);
    EXPECT_GE(meterQueries() - before, 9) << "one S-meter query per 400 ms cycle";
}

// The receiver's version report: Help > About shows it on the second receiver's line.
TEST_F(Rx340Road, TheAboutBoxShowsTheVersionTheReceiverReported) {
    OpenReceiver();
    rx.Inject("V1.00\r");
    Run(300);
    std::string rx2Line = "unread";
    {
        testsupport::DialogScript about([&](CDialog& d) {
            d.GetDlgItemText(3245, rx2Line);
            d.EndDialog(IDOK);
        });
        g_mainwin->SendMessage(WM_COMMAND, 511, 0);
        EXPECT_EQ(about.runs(), 1);
    }
    EXPECT_EQ(rx2Line, "RX 340 DSP VERSION 1.00");
}

TEST_F(Rx340Road, QuietScreenLeavesTheSmLabelAlone) {
    OpenReceiver("QUIET SCREEN=1\n");
    ASSERT_NE(g_swlpanel->Label(320), nullptr);
    const std::string before = g_swlpanel->Label(320)->GetWindowTextString();
    rx.SetMeterDb(54);
    Run(900);
    ASSERT_EQ(g_smeternow, 9 * 256);
    EXPECT_EQ(g_swlpanel->Label(320)->GetWindowTextString(), before);
}

TEST_F(Rx340Road, PccwReadingHidesTheLostConnectionLabel) {
    OpenReceiver("PCCW=1\n");
    CWnd* lost = nullptr;
    for (const auto& c : g_swlpanel->Controls())
        if (c.wnd && c.wnd->GetWindowTextString() == "Lost Connection") lost = c.wnd;
    ASSERT_NE(lost, nullptr);
    g_swlpanel->ShowLostConnectionLabel(1);
    ASSERT_TRUE(lost->IsWindowVisible());
    rx.SetMeterDb(54);
    Run(900);
    EXPECT_FALSE(lost->IsWindowVisible()) << "the receiver answers again";
}

TEST_F(Rx340Road, StatusReportTunedAtTheFrontMovesThePanel) {
    OpenReceiver();
    Tune(7.0);
    rx.SetFrequencyHz(7100000);
    rx.SetDetector('6');
    rx.SetAgc('2');
    rx.SetBandwidthKhz("02.40");
    SendToSecondRx("J\r", 2);
    Run(100);
    EXPECT_EQ(g_rx340statusseen, 1);
    EXPECT_EQ(Hz(radio_freq), 7100000);
    EXPECT_EQ(g_swlpanel->m_mode, MODE_LSB) << "the panel switched to LSB";
    EXPECT_EQ(g_agcmode, '2');
    EXPECT_EQ(g_rxfilter, 29) << "the 2.4 kHz row of the RX-340 table";
    Run(100);
    EXPECT_EQ(g_swlpanel->m_filter, 29) << "the panel shows that row";
    EXPECT_EQ(g_swlpanel->m_FilterControl.GetWidth(), 2400) << "and its filter graphic is 2.4 kHz wide";
}

// The blanker level and the squelch of the status report move the panel's sliders: the blanker slider to the
// level, the squelch slider to the squelch value over 6.
TEST_F(Rx340Road, StatusReportMovesTheBlankerAndSquelchSliders) {
    OpenReceiver();
    Tune(7.0);
    rx.SetFrequencyHz(7000000);
    rx.SetBlanker(40);
    rx.SetSquelch(60);
    SendToSecondRx("J\r", 2);
    Run(100);
    ASSERT_EQ(g_rx340statusseen, 1);
    CSlider* nb = g_swlpanel->Slider(IDC_NB_SLIDER);
    CSlider* sql = g_swlpanel->Slider(IDC_SQUELCH_SLIDER);
    ASSERT_NE(nb, nullptr);
    ASSERT_NE(sql, nullptr);
    EXPECT_EQ(nb->GetPos(), 40);
    EXPECT_EQ(sql->GetPos(), 10);
}

TEST_F(Rx340Road, BiteTestFromQueryToReport) {
    OpenReceiver("METER CYCLE=60000\n");
    rx.SetBiteReport(3, "BITE 1:3");
    g_bitelevel = 3;
    OnBiteTest();
    Run(1100);
    EXPECT_EQ(rx.CommandsStartingWith("S5").size(), 1u);
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].caption, "Bite Level 3");
    EXPECT_EQ(g_bitetext,
              "Bite Level 3 BITE\rGenerate Audio Tone and Measure with CPU A/D\nCheck CPU/DSP Interface\n"
              "Check I.F. for high noise level\n");
}

TEST_F(Rx340Road, BiteButtonGoesDarkWithItsReport) {
    OpenReceiver("METER CYCLE=60000\n");
    ASSERT_NE(g_transops, nullptr);
    auto* button = g_transops->FieldAs<CBiStateButton>("Bite Lev 2", 1529);
    ASSERT_NE(button, nullptr);
    rx.SetBiteReport(2, "PASS 00");
    g_transops->OnBiteLevel2();
    EXPECT_EQ(button->GetBiState(), 1) << "lit while the test runs";
    Run(1100);
    EXPECT_EQ(rx.CommandsStartingWith("S4").size(), 1u);
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].caption, "Bite Level 2");
    EXPECT_EQ(button->GetBiState(), 0);
    EXPECT_EQ(g_bitelevel, 0);
}

}  // namespace

namespace {

// An RX-340 on its own port beside a K3: the receiver follows the main radio's frequency.
class Rx340BesideK3 : public RadioRoadTest {
  protected:
    // Both peers are pumped on every step.
    void Settle() override {
        peers::AwaitToDevice(rx.path(), 1000);
        peers::AwaitToDevice(radio.path(), 1000);
        rx.Pump();
        radio.Pump();
        peers::AwaitToProgram(rx.path(), 1000);
        peers::AwaitToProgram(radio.path(), 1000);
    }
    // The program on the K3 with the receiver on its own port, both set up.
    void OpenBoth(const std::string& extra = "") {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(rx.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=9\n" + extra + "[INTERFACE]\nCOMPORT=" + radio.path() +
             "\nRX340 COMPORT=" + rx.path() + "\n");
        Run(400);
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
    peers::PtyRx340 rx;
};

TEST_F(Rx340BesideK3, TheReceiverFollowsTheMainRadio) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth());
    ASSERT_EQ(g_k2, 100);
    ASSERT_EQ(rx331dir, 1);
    ASSERT_EQ(g_rx340, 1);
    EXPECT_FALSE(rx.CommandsStartingWith("$1").empty()) << "the receiver is set up on its own port";

    // The first mode command after the radio's identification taps the mode in, 100 ms apart, before the
    // frequency goes out.
    radio_freq = 7.1;
    setradiof();
    EXPECT_TRUE(RunUntil([&] { return radio.FrequencyA() == 7100000; })) << "the main radio is tuned";
    EXPECT_TRUE(RunUntil([&] { return rx.FrequencyHz() == 7100000; })) << "and the receiver follows";

    radio_freq = 14.074;
    setradiof();
    EXPECT_TRUE(RunUntil([&] { return rx.FrequencyHz() == 14074000; }));
}

// Without the user-4 relay the receiver's audio relay is switched by DTR of its port: an open relay ('+', as
// at start) raises DTR and no "!4" record goes out.
TEST_F(Rx340BesideK3, WithoutTheUser4RelayTheReceiversDtrIsRaised) {
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(rx.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=9\nNO USER4 RELAY=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nRX340 COMPORT=" + rx.path() + "\n");
    Run(400);
    ASSERT_FALSE(rx.CommandsStartingWith("$1").empty()) << "the receiver is set up on its own port";
    EXPECT_TRUE(rx.CommandsStartingWith("!4").empty());
    EXPECT_TRUE(peers::ProgramLines(rx.path()).dtr);
}

// A CW transmission mutes the main radio while the receiver beside it is told to transmit; the receiver's
// follow-up a moment later gives the radio its audio back.
TEST_F(Rx340BesideK3, CwTransmissionMutesTheRadioUntilTheReceiversFollowUp) {
    radio.SetMode(3);  // CW at the radio
    ASSERT_NO_FATAL_FAILURE(OpenBoth("VFO-A MODE=CW\n"));
    CBiStateButton* mute = g_swlpanel->Button(ID_MUTE);
    ASSERT_NE(mute, nullptr);
    ASSERT_EQ(mute->GetBiState(), 0);
    radio.Inject("TX;");
    ASSERT_TRUE(RunUntil([&] { return mute->GetBiState() == 1; }));
    Run(3000);  // still transmitting
    EXPECT_EQ(mute->GetBiState(), 0) << "unmuted by the receiver's follow-up";
}

TEST_F(Rx340BesideK3, DualReceivePollLeavesTheReceiverToItsOwnMeterCycle) {
    ASSERT_NO_FATAL_FAILURE(OpenBoth());
    ASSERT_EQ(rx331dir, 1);
    g_mainwin->KillTimer(TIMER_METER);
    Run(100);
    g_dual = 1;
    const size_t before = rx.Commands().size();
    for (int i = 0; i < 3; ++i) {
        g_mainwin->PollRadio();
        Run(50);
    }
    EXPECT_EQ(rx.Commands().size(), before) << "no meter query from the main radio's poll";
}

}  // namespace

namespace {

// The second receiver of an Expert on its own port: its replies are ";" replies, read as a second K2's.
class ExpertSecondPort : public MainWindowTest {};

TEST_F(ExpertSecondPort, ItsMeterReplyFeedsTheVfoBMeter) {
    std::string path;
    const int master = peers::OpenRawPtyMaster(&path);
    ASSERT_GE(master, 0);
    Open("[INTERFACE]\nEXPERTRX2 COMPORT=" + path + "\n");
    ASSERT_EQ(g_expertrx2, 1);
    // Start-up opens the port for the other second receivers; the settings window's apply opens this one.
    OpenSecondRxPort();
    g_dual = 1;
    peers::WriteAll(master, "SM0012;");
    bool seen = false;
    for (int ms = 0; ms < 20000 && !seen; ms += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        advance(10);
        seen = g_smeterb == 12 * 256;
    }
    EXPECT_TRUE(seen) << "g_smeterb " << g_smeterb;
    ::close(master);
}

}  // namespace

namespace {

// Each press of the panel's SAM button shows a side and gives the receiver that side.
TEST_F(Rx340Road, EachPressOfSamSendsTheSideItsCaptionShows) {
    OpenReceiver();
    Tune(7.0);
    CWnd* sam = g_swlpanel->Control(109);
    ASSERT_NE(sam, nullptr);
    const struct {
        const char* caption;
        const char* side;
    } presses[] = {{"SAMB", "EB"}, {"SAML", "EL"}, {"SAMU", "EU"}, {"SAMB", "EB"}};
    for (const auto& p : presses) {
        const size_t from = rx.Commands().size();
        testsupport::ClickFace(sam);
        Run(1500);
        EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), p.caption);
        std::vector<std::string> sides;
        for (size_t i = from; i < rx.Commands().size(); ++i)
            if (rx.Commands()[i].rfind("E", 0) == 0) sides.push_back(rx.Commands()[i]);
        ASSERT_FALSE(sides.empty()) << p.caption;
        EXPECT_EQ(sides.back(), p.side) << p.caption;
    }
}

// Every detector and AGC code of the receiver's status report, tuned at its front, reaches the panel.
TEST_F(Rx340Road, EachDetectorAndAgcCodeOfTheStatusReportReachesThePanel) {
    OpenReceiver();
    Tune(7.0);
    rx.SetFrequencyHz(7000000);
    rx.SetBandwidthKhz("02.40");
    struct Case {
        char detector;
        char mode;
        char agc;
        char agcShown;
    } cases[] = {{'1', MODE_AM, '1', '3'},  {'2', MODE_FM, '2', '2'}, {'3', MODE_CW, '3', '1'},
                 {'7', MODE_USB, '4', '4'}, {'4', MODE_CW, '1', '3'}, {'6', MODE_LSB, '2', '2'},
                 {'8', MODE_SAM, '3', '1'}, {'7', MODE_USB, '4', '4'}};
    for (const Case& c : cases) {
        rx.SetDetector(c.detector);
        rx.SetAgc(c.agc);
        SendToSecondRx("J\r", 2);
        Run(100);
        EXPECT_EQ(g_swlpanel->m_mode, c.mode) << "D" << c.detector;
        EXPECT_EQ(g_agcmode, c.agcShown) << "M" << c.agc;
    }
    g_mode = MODE_RTTY;
    g_swlpanel->SetModeAValue(MODE_RTTY);
    rx.SetDetector('6');
    SendToSecondRx("J\r", 2);
    Run(100);
    EXPECT_EQ(g_swlpanel->m_mode, MODE_RTTY) << "a data mode is left alone";
}

}  // namespace

namespace {

// VFO A stepped from the face: the RX-340 gets the new frequency and, with it, its filter, detection mode and
// AGC again, the receiver's own state put back on the panel's.
TEST_F(Rx340Road, AFrequencyStepFromTheFaceBringsTheFilterModeAndAgcAgain) {
    OpenReceiver("Touch Screen=1\n");
    Run(3000);
    const size_t from = rx.Commands().size();
    CWnd* up = g_swlpanel->Control(2412);  // VFO A up
    ASSERT_NE(up, nullptr);
    testsupport::ClickFace(up);
    Run(1500);
    ASSERT_EQ(rx.FrequencyHz(), 15001000);
    std::vector<std::string> sent(rx.Commands().begin() + static_cast<long>(from), rx.Commands().end());
    sent.erase(std::remove(sent.begin(), sent.end(), "TX"), sent.end());  // the meter polls
    auto has = [&](char first) {
        return std::any_of(sent.begin(), sent.end(),
                           [&](const std::string& c) { return !c.empty() && c[0] == first; });
    };
    EXPECT_TRUE(has('F')) << testing::PrintToString(sent);
    EXPECT_TRUE(has('I')) << "the filter: " << testing::PrintToString(sent);
    EXPECT_TRUE(has('D')) << "the detection mode: " << testing::PrintToString(sent);
    EXPECT_TRUE(has('M')) << "the AGC: " << testing::PrintToString(sent);
}

}  // namespace
namespace {

// A passband offset in the receiver's status report: a non-zero one turns PBT on, or leaves it on with the new
// offset; zero turns it off. The PBT state before the report is the one the settings file left.
struct PbtCase {
    const char* name;
    int pbtBefore;       // "PBT STATUS" of the file
    const char* offset;  // the report's "P" field
    int litAfter;
};

class Rx340Pbt : public Rx340Road, public ::testing::WithParamInterface<PbtCase> {};

TEST_P(Rx340Pbt, ThePassbandOffsetOfTheStatusReportSetsThePbtButton) {
    const PbtCase& c = GetParam();
    OpenReceiver("PBT STATUS=" + std::to_string(c.pbtBefore) + "\n");
    Tune(7.0);
    CBiStateButton* pbt = g_swlpanel->Button(169);
    ASSERT_NE(pbt, nullptr);
    ASSERT_EQ(pbt->GetBiState(), c.pbtBefore);
    rx.SetFrequencyHz(7000000);
    std::string report = rx.StatusReport();
    const size_t at = report.find("P+0.000");
    ASSERT_NE(at, std::string::npos);
    report.replace(at + 1, 6, c.offset);
    rx.Inject(report);
    Run(100);
    EXPECT_EQ(pbt->GetBiState(), c.litAfter);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Rx340Pbt,
                         ::testing::Values(PbtCase{"OffThenAnOffset", 0, "+1.500", 1},
                                           PbtCase{"OnThenAnOffset", 1, "+1.500", 1},
                                           PbtCase{"OnThenZero", 1, "+0.000", 0}),
                         [](const ::testing::TestParamInfo<PbtCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Tuned in CW, the passband moves off the carrier by the filter's half width read from its name: a name below
// 10 counts as kHz, any other number as Hz, so "9.6 kHz" shifts by 700 - 4800 - 200 and "10.4 kHz" (read as
// 10) not at all.
struct CwShiftCase {
    int row;               // the RX-340's filter row: 8 "10.4 kHz", 9 "9.6 kHz"
    const char* passband;  // the last shifted passband record, "" for none
};
void PrintTo(const CwShiftCase& c, std::ostream* o) { *o << "row " << c.row; }

class Rx340CwShift : public Rx340Road, public ::testing::WithParamInterface<CwShiftCase> {};

TEST_P(Rx340CwShift, FollowsTheWidthReadFromTheFilterName) {
    const CwShiftCase& c = GetParam();
    OpenReceiver("VFO-A MODE=CW\nBFO=700\nRX FILTER=" + std::to_string(c.row) + "\n");
    Run(1000);
    ASSERT_EQ(rx.FrequencyHz(), 15000000) << "tuned at start";
    std::string last;
    for (const std::string& cmd : rx.Commands())
        if (cmd.rfind('P', 0) == 0 && cmd != "P0.000") last = cmd;
    EXPECT_EQ(last, c.passband);
}

INSTANTIATE_TEST_SUITE_P(Rows, Rx340CwShift, ::testing::Values(CwShiftCase{9, "P-4.300"}, CwShiftCase{8, ""}),
                         [](const ::testing::TestParamInfo<CwShiftCase>& info) {
                             return "Row" + std::to_string(info.param.row);
                         });

}  // namespace
