// The Kachina 505DSP through the real serial code: framed commands answered one at a time, a refused
// command sent again, a command refused four times given up and reported, and the S-meter poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/tentec_records.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "support/record_radio_fixture.h"
#include "support/ui_script.h"

namespace {

class Kachina : public RecordRadioTest<peers::PtyKachina> {
  protected:
    void SetUp() override {
        RecordRadioTest::SetUp();
        ASSERT_TRUE(radio.ok());
        Open("[OPERATING STATUS]\nKACHINA=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
             "\n[SPECIAL]\nTRACE=3\n");
        Run(600);
        seen = radio.Commands().size();
    }
    std::vector<std::string> Fresh() {
        std::vector<std::string> out(radio.Commands().begin() + static_cast<long>(seen),
                                     radio.Commands().end());
        seen = radio.Commands().size();
        return out;
    }
    void Send(const std::string& bytes) { SendToRadio(bytes.data(), static_cast<int>(bytes.size())); }
    size_t seen = 0;
};

TEST_F(Kachina, StartsWithItsInitialisationAndTakesEveryCommand) {
    ASSERT_FALSE(radio.Commands().empty());
    EXPECT_EQ(radio.Commands().front(), std::string("b\0", 2));
    Send(std::string("W\x40", 2));
    Send(std::string("G\x02", 2));
    Run(100);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{std::string("W\x40", 2), std::string("G\x02", 2)}));
    EXPECT_EQ(getqueue, putqueue);
    EXPECT_GE(Count("Good Response"), 3);
    EXPECT_EQ(g_kachinaretries, 0);
}

TEST_F(Kachina, ItsVersionRecordIsShownInTheAboutBox) {
    radio.Inject(std::string("\xFD\x01\x02\x03\x04\x05\x06\x02\x03\x00\x00", 11));
    Run(50);
    std::string shown;
    testsupport::DialogScript script([&](CDialog& d) {
        d.GetDlgItemText(3225, shown);
        d.EndDialog(IDOK);
    });
    g_mainwin->SendMessage(WM_COMMAND, 511, 0);
    EXPECT_EQ(shown, "DSP VERSION 02.03");
}

TEST_F(Kachina, ARefusedCommandIsSentAgain) {
    radio.Refuse(1);
    Send(std::string("W\x40", 2));
    Run(100);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{std::string("W\x40", 2), std::string("W\x40", 2)}));
    EXPECT_EQ(Count("Bad Response"), 1);
    EXPECT_EQ(g_kachinaretries, 0) << "reset by the positive answer";
    EXPECT_EQ(g_queuegiveups, 0);
}

TEST_F(Kachina, FourRefusalsGiveTheCommandUpAndTheNextGoesOn) {
    radio.Refuse(4);
    Send(std::string("W\x40", 2));
    Send(std::string("G\x02", 2));
    Run(200);
    const auto got = Fresh();
    ASSERT_EQ(got.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], std::string("W\x40", 2)) << i;
    EXPECT_EQ(got[4], std::string("G\x02", 2));
    EXPECT_EQ(Count("Retried out"), 1);
    EXPECT_EQ(g_queuegiveups, 1);
    EXPECT_NE(dir.read("eventlog.txt").find("Radio did not take command <02>W@<03> (1 given up)"),
              std::string::npos)
        << dir.read("eventlog.txt");
}

// A command given up leaves no refusals behind: the next one has its own four tries.
TEST_F(Kachina, AfterAGiveUpTheNextCommandHasItsOwnFourTries) {
    radio.Refuse(8);
    Send(std::string("W\x40", 2));
    Send(std::string("G\x02", 2));
    Run(400);
    const auto got = Fresh();
    EXPECT_EQ(std::count(got.begin(), got.end(), std::string("W\x40", 2)), 4);
    EXPECT_EQ(std::count(got.begin(), got.end(), std::string("G\x02", 2)), 4);
    EXPECT_EQ(Count("Retried out"), 2);
}

// Waking the radio again starts its refusal count afresh: the initialisation's first command, refused
// once, is sent again rather than given up for refusals counted before.
TEST_F(Kachina, AWakeUpStartsTheRefusalCountAfresh) {
    g_kachinaretries = 3;
    radio.Refuse(1);
    Wakeupradio();
    Run(600);
    int starts = 0;
    for (const std::string& c : Fresh()) starts += c == std::string("b\0", 2);
    EXPECT_EQ(starts, 2) << "refused, then sent again";
    EXPECT_EQ(Count("Retried out"), 0);
    EXPECT_EQ(g_queuegiveups, 0);
}

// In split, a change of dual receive puts the receive frequency on the Kachina again.
TEST_F(Kachina, ADualChangeInSplitSendsTheReceiveFrequencyAgain) {
    ASSERT_NE(g_swlpanel, nullptr);
    g_swlpanel->m_split = 1;
    g_lastsentfreq = 0;
    Fresh();
    rx320transfer();
    Run(300);
    int records = 0;
    for (const std::string& c : Fresh()) records += c.size() == 5 && c[0] == 'R';
    EXPECT_EQ(records, 1);
    EXPECT_EQ(Count("Force receive frequency for Kachina"), 1);
}

TEST_F(Kachina, ACommandNeverAnsweredIsSentAgainThenGivenUpAndReported) {
    radio.SetSilent(true);
    Send(std::string("W\x40", 2));
    Run(2600);
    int sends = 0;
    for (const std::string& c : Fresh()) sends += c == std::string("W\x40", 2);
    EXPECT_EQ(sends, 4) << "the first send and three more, as for a refused command";
    EXPECT_GE(Count("CTS timeout"), 3);
    EXPECT_GE(Count("Retried out"), 1);
    EXPECT_GE(g_queuegiveups, 1);
    EXPECT_NE(dir.read("eventlog.txt").find("Radio did not take command <02>W@<03> (1 given up)"),
              std::string::npos)
        << dir.read("eventlog.txt");

    // Once the radio answers again the ring drains and the given-up command stays given up.
    radio.SetSilent(false);
    Run(6000);
    Send(std::string("G\x02", 2));
    Run(600);
    const auto later = Fresh();
    for (const std::string& c : later) EXPECT_NE(c, std::string("W\x40", 2));
    EXPECT_NE(std::find(later.begin(), later.end(), std::string("G\x02", 2)), later.end());
    EXPECT_EQ(getqueue, putqueue);
}

TEST_F(Kachina, AnAnswerAfterOneTimeOutEndsTheResending) {
    radio.SetSilent(true);
    Send(std::string("W\x40", 2));
    Run(300);
    radio.SetSilent(false);
    Run(1500);
    int sends = 0;
    for (const std::string& c : Fresh()) sends += c == std::string("W\x40", 2);
    EXPECT_EQ(sends, 2);
    EXPECT_EQ(g_kachinaretries, 0);
    EXPECT_EQ(Count("Retried out"), 0);
    EXPECT_EQ(g_queuegiveups, 0);
}

TEST_F(Kachina, TheSMeterFollowsThePoll) {
    radio.SetSMeterByte(0x00);  // the strongest signal
    g_mainwin->PollRadio();
    Run(50);
    const int comp = static_cast<int>(g_smetercomp) / 6 * 256;
    EXPECT_EQ(g_smeter, 80 * 40 + 80 / 6 * 16 + comp);
    radio.SetSMeterByte(0x7F);  // none
    g_mainwin->PollRadio();
    Run(50);
    EXPECT_EQ(g_smeter, std::max(comp, 1));
    EXPECT_EQ(Fresh().back(), std::string("d\0", 2));
}

}  // namespace

namespace {

TEST_F(Kachina, TheSMeterIsPolledEveryFiveSecondsWhateverCycleIsStored) {
    // The file holds the default meter cycle of 50 ms; this radio is asked for its S-meter every 5 s.
    Fresh();
    Run(10000);
    const auto sent = Fresh();
    const long polls = std::count(sent.begin(), sent.end(), std::string("d\0", 2));
    EXPECT_GE(polls, 1);
    EXPECT_LE(polls, 2);
}

// The face's "Auto Tnr" asks the Kachina's own tuner to tune: 0x55 0x02 on the wire.
TEST_F(Kachina, AutoTunerButtonAsksTheRadiosTunerToTune) {
    CWnd* autoTuner = g_swlpanel->Control(564);
    ASSERT_NE(autoTuner, nullptr);
    testsupport::ClickFace(autoTuner);
    Run(300);
    const std::vector<std::string> sent = Fresh();
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("\x55\x02", 2)), sent.end());
}

TEST_F(Kachina, SplitOnSendsTheSwitchAndTheTransmitWord) {
    g_split = 1;
    OPP_radio_freq = 14.1;
    g_modeb = MODE_USB;
    TXFreq();
    Run(200);
    // N = trunc((14.1e6 + 75e6) x 2.2369621333) = 0x0BE147AE; antennas A/A add 0x40 to its top byte.
    const std::vector<std::string> want = {std::string("F\x04", 2), std::string("T\x4B\xE1\x47\xAE", 5),
                                           std::string("F\x02", 2), std::string("F\x04", 2),
                                           std::string("F\x04", 2)};
    // Every split send is followed by the receive filter again ("B" and its code).
    auto sent = Fresh();
    ASSERT_EQ(sent.size(), want.size() + 1);
    EXPECT_EQ(sent.back().substr(0, 1), "B");
    EXPECT_EQ(sent.back().size(), 2u);
    sent.pop_back();
    EXPECT_EQ(sent, want);
    TXFreq();
    Run(100);
    EXPECT_TRUE(Fresh().empty()) << "nothing changed";
}

}  // namespace

namespace {

// The frequency record carries the receive and transmit antennas in the top bits of its first frequency
// byte; each pair of antenna settings on the wire, with the frequency word below them.
TEST_F(Kachina, TheFrequencyRecordCarriesTheAntennaPair) {
    struct Case {
        int rx, tx;
        unsigned bits;
    } cases[] = {{0, 0, 0x40}, {0, 1, 0x00}, {0, 2, 0x40}, {1, 0, 0xC0},
                 {2, 0, 0x40}, {1, 1, 0x80}, {2, 3, 0x80}};
    g_frequencycorrection = 0;
    const unsigned word = static_cast<unsigned>((14.0 * 1e6 + 75000000.0) * 2.2369621333);
    for (const Case& c : cases) {
        g_kachinarxant = c.rx;
        g_kachinatxant = c.tx;
        g_lastsentfreq = 0;
        radio_freq = 14.0;
        setradiof();
        Run(200);
        std::string record;
        for (const std::string& cmd : Fresh())
            if (cmd.size() == 5 && cmd[0] == 'R') record = cmd;
        ASSERT_EQ(record.size(), 5u) << c.rx << "/" << c.tx;
        EXPECT_EQ(static_cast<unsigned char>(record[1]), ((word >> 24) + c.bits) & 0xFF)
            << c.rx << "/" << c.tx;
        EXPECT_EQ(static_cast<unsigned char>(record[2]), (word >> 16) & 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(record[4]), word & 0xFF);
    }
}

}  // namespace

namespace {

// The radio's temperature reports (0xDC to 0xF9: 2.5 degrees C a step above 213, shown in F) reach the
// label under the Mute button on every 26th report.
TEST_F(Kachina, EveryTwentySixthTemperatureReportIsShownInFahrenheit) {
    CStatic* label = g_swlpanel->m_TempLabel;
    ASSERT_NE(label, nullptr);
    CRect at, want;
    label->GetNormalWindowRect(&at);
    g_swlpanel->ScaleRect(&want, 557, 43, 599, 60);
    EXPECT_EQ(at, want);
    EXPECT_TRUE(label->IsWindowVisible());
    const struct {
        unsigned char code;
        const char* shown;
    } cases[] = {
        {0xDC, "62 F"},   // (7 x 25 / 10) = 17 C, x 9 / 5 = 30, + 32
        {0xE6, "107 F"},  // 17 x 25 / 10 = 42, x 9 / 5 = 75, + 32
        {0xF9, "194 F"},  // 36 x 25 / 10 = 90, x 9 / 5 = 162, + 32
    };
    for (const auto& c : cases) {
        radio.Inject(std::string(25, static_cast<char>(c.code)));
        Run(50);
        const std::string before = label->GetWindowTextString();
        EXPECT_NE(before, c.shown) << "after 25 reports";
        radio.Inject(std::string(1, static_cast<char>(c.code)));
        Run(50);
        EXPECT_EQ(label->GetWindowTextString(), c.shown) << int(c.code);
    }
}

}  // namespace

namespace {
// The keyer's paddle sense reaches the radio with the keying: "K" and the key mode, 2 for the keyer,
// 1 with the paddles reversed, 3 with the keyer off.
struct KeyModeCase {
    const char* keyer;
    const char* reverse;
    char mode;
    const char* name;
};
class KachinaKeyMode : public RecordRadioTest<peers::PtyKachina>,
                       public ::testing::WithParamInterface<KeyModeCase> {};

TEST_P(KachinaKeyMode, FollowsTheKeyerAndPaddleSettings) {
    ASSERT_TRUE(radio.ok());
    Open("[OPERATING STATUS]\nKACHINA=1\nKEYER=" + std::string(GetParam().keyer) +
         "\nREVERSE PADDLE=" + GetParam().reverse + "\n[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    Run(600);
    std::vector<std::string> keys;
    for (const std::string& c : radio.Commands())
        if (c.size() == 2 && c[0] == 'K') keys.push_back(c);
    ASSERT_FALSE(keys.empty());
    // Every key-mode command of the start (the keyer timing's and the keyer mode's) says the same.
    for (const std::string& k : keys) EXPECT_EQ(k, std::string({'K', GetParam().mode}));
}
INSTANTIATE_TEST_SUITE_P(Settings, KachinaKeyMode,
                         ::testing::Values(KeyModeCase{"1", "0", 1, "Keyer"},
                                           KeyModeCase{"1", "1", 2, "Reversed"},
                                           KeyModeCase{"0", "1", 3, "KeyerOff"}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace {

// Each mode button of the face, once the Kachina has finished its initialisation (before that the face
// takes no changes), reaches the radio as "M" and its mode byte (AM 1, CW 2, USB 4, LSB 5) and stays shown
// as chosen. The FM and SAM buttons are not on the Kachina's face.
struct KachinaModeRow {
    const char* name;
    int button;
    char byte;
    const char* caption;
};
class KachinaModeButton : public Kachina, public ::testing::WithParamInterface<KachinaModeRow> {};

TEST_P(KachinaModeButton, SendsItsModeByteAndShowsItsMode) {
    const KachinaModeRow& r = GetParam();
    for (int t = 0; t < 3000 && Count("Kachina init done") == 0; t += 50) Run(50);
    ASSERT_EQ(Count("Kachina init done"), 1);
    Run(300);
    Fresh();
    // Start from USB (or LSB for the USB row) so that every row is a change.
    CWnd* first = g_swlpanel->Control(r.button == 101 ? 102 : 101);
    ASSERT_NE(first, nullptr);
    testsupport::ClickFace(first);
    Run(500);
    Fresh();
    CWnd* button = g_swlpanel->Control(r.button);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsWindowVisible());
    testsupport::ClickFace(button);
    Run(500);
    std::vector<std::string> modes;
    for (const std::string& c : Fresh())
        if (c.size() == 2 && c[0] == 'M') modes.push_back(ShowBytes(c));
    EXPECT_EQ(modes, std::vector<std::string>{ShowBytes(std::string({'M', r.byte}))});
    EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), r.caption);
}
INSTANTIATE_TEST_SUITE_P(Face, KachinaModeButton,
                         ::testing::Values(KachinaModeRow{"Am", 100, 1, "AM"}, KachinaModeRow{"Cw", 103, 2, "CW"},
                                           KachinaModeRow{"Usb", 101, 4, "USB"},
                                           KachinaModeRow{"Lsb", 102, 5, "LSB"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
