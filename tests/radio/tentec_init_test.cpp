// The initialisation push of the Ten-Tec and Kachina radios through the real serial code: once the radio
// has answered its wake-up, the program's mode, filter, levels and frequency go to the radio and the meter
// polls start and keep going.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/cw.h"
#include "panel/panel_globals.h"
#include "peers/tentec_radio.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/tentec_records.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "support/record_radio_fixture.h"

namespace {

// Opens the program on the radio with a frequency of its own to push.
template <class Radio>
class InitTest : public RecordRadioTest<Radio> {
  protected:
    void Start(const std::string& selection) { this->OpenRadio(selection + "VFO-A FREQUENCY=14.2345\n"); }
};

class TenTecInit : public InitTest<peers::PtyTenTec> {
  protected:
    std::vector<std::string> Commands() {
        std::vector<std::string> out;
        for (const std::string& c : radio.core().Commands()) out.push_back(ShowBytes(c));
        return out;
    }
    int CountOf(const std::string& shown) {
        const auto all = Commands();
        return static_cast<int>(std::count(all.begin(), all.end(), shown));
    }
    int IndexOf(const std::string& prefix) {
        const auto all = Commands();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    int CountPrefix(const std::string& prefix) {
        int n = 0;
        for (const std::string& c : Commands()) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // Runs the program's clock until every command in the paced ring now has gone out to the radio (its
    // polls may queue more meanwhile); false when they have not within a minute of program time.
    bool SendQueued() {
        const int queued = (putqueue - getqueue + kCommandQueueSlots) % kCommandQueueSlots;
        int gone = 0;
        for (int t = 0; t < 60000 && gone < queued; t += 10) {
            const int before = getqueue;
            Run(10);
            gone += (getqueue - before + kCommandQueueSlots) % kCommandQueueSlots;
        }
        Run(100);  // the last one reaches the radio's line
        return gone >= queued;
    }
    // Runs the program's clock until done() holds, for at most ms of program time.
    template <class Done>
    bool RunUntil(Done done, int ms = 20000) {
        for (int t = 0; t < ms && !done(); t += 10) Run(10);
        return done();
    }
};

TEST_F(TenTecInit, JupiterGetsTheProgramsStateAndIsPolledFromThenOn) {
    NewRadio("VER 1300-538");
    Start("JUPITER LOGGING=1\n");
    Run(300);
    ASSERT_EQ(g_radioawake, 1);
    ASSERT_EQ(g_newjup, 1);
    // Mode and filter come before the frequency, and the frequency is the program's.
    const int mode = IndexOf("*M");
    const int filter = IndexOf("*W");
    const int freq = IndexOf("*A");
    ASSERT_GE(mode, 0);
    ASSERT_GE(filter, 0);
    ASSERT_GE(freq, 0);
    EXPECT_LT(mode, freq);
    EXPECT_LT(filter, freq);
    EXPECT_EQ(radio.core().FrequencyA(), 14234500);
    EXPECT_GE(IndexOf("*J"), 0) << "the attenuator the panel shows";
    EXPECT_TRUE(InOrder({"InitializeRadio", "speech 8", "rfgain 8"}));
    EXPECT_EQ(Count("keyoff 5"), 0) << "only the Talvane is keyed once";

    const int polls = CountOf("?S<13>");
    Run(1000);
    EXPECT_GE(CountOf("?S<13>") - polls, 5) << "the S-meter poll runs on";
    EXPECT_GE(g_radioanswered, 1);
}

// Taking the Jupiter's own state at start: its VFO B report is answered with the question for VFO A, and
// that question is all that goes on the line; the next byte begins the next command.
TEST_F(TenTecInit, AJupiterTakenOverAtStartIsAskedForVfoAAfterItsVfoBReport) {
    NewRadio("VER 1300-538");
    Start("JUP START=1\n");
    ASSERT_TRUE(RunUntil([&] { return radio.RawReceived().find("?A\r") != std::string::npos; }));
    Run(1000);
    const std::string raw = radio.RawReceived();
    const size_t a = raw.find("?A\r");
    EXPECT_LT(raw.rfind("?B\r", a), a) << "asked after the VFO B poll";
    ASSERT_GT(raw.size(), a + 3) << "the start-up questions go on";
    EXPECT_NE(std::string("?*").find(raw[a + 3]), std::string::npos) << ShowBytes(raw.substr(a, 8));
}

// A Jupiter's model number with firmware above 1.170 names the radio in the window title, whatever radio
// the program was set up for (here the Talvane); older firmware leaves the name alone.
class JupiterTitle : public TenTecInit {
  protected:
    std::string TitleAfter(const char* version) {
        NewRadio(version);
        Start("");
        Run(500);
        EXPECT_EQ(g_radioawake, 1);
        return g_mainwin->GetWindowTextString();
    }
};

TEST_F(JupiterTitle, FirmwareAbove1170IsNamedJupiter) {
    const std::string shown = TitleAfter("VER 1200-538");
    EXPECT_NE(shown.find("Jupiter "), std::string::npos) << shown;
    EXPECT_NE(shown.find("V4.55   "), std::string::npos) << shown;
}

TEST_F(JupiterTitle, FirmwareUpTo1170KeepsItsName) {
    const std::string shown = TitleAfter("VER 1150-538");
    EXPECT_EQ(shown.find("Jupiter"), std::string::npos) << shown;
}

// Model 538 firmware from 1.001 to 1.089 is the newer Jupiter's 1.300: it is named like firmware above 1.170;
// 1.170 itself is still the older firmware.
struct JupiterFirmware {
    const char* version;
    bool named;
};
void PrintTo(const JupiterFirmware& f, std::ostream* o) { *o << f.version; }
class JupiterEarlyFirmware : public JupiterTitle, public ::testing::WithParamInterface<JupiterFirmware> {};

TEST_P(JupiterEarlyFirmware, IsNamedByItsFirmwareVersion) {
    const std::string shown = TitleAfter(GetParam().version);
    EXPECT_EQ(shown.find("Jupiter ") != std::string::npos, GetParam().named) << shown;
}
INSTANTIATE_TEST_SUITE_P(Model538, JupiterEarlyFirmware,
                         ::testing::Values(JupiterFirmware{"VER 1001-538", true},
                                           JupiterFirmware{"VER 1050-538", true},
                                           JupiterFirmware{"VER 1089-538", true},
                                           JupiterFirmware{"VER 1090-538", false},
                                           JupiterFirmware{"VER 1170-538", false},
                                           JupiterFirmware{"VER 1171-538", true}));

// With a receiver of the RX-331 family beside it, the newer Jupiter is named on the control bar instead.
TEST_F(TenTecInit, ANewerJupiterBesideAnRx340IsNamedOnTheControlBar) {
    NewRadio("VER 1020-538");
    Start("");
    Run(300);
    g_rx2rx340 = 1;
    ProcessJupiterVersion("VER 1200-538");
    ASSERT_NE(g_dialogbar.GetDlgItem(1244), nullptr);
    EXPECT_EQ(g_dialogbar.GetDlgItem(1244)->GetWindowTextString(), "Jupiter");
    g_rx2rx340 = 0;
}

// The Omni VII's display follows the "Turn Off Display" box once the initialisation is over.
class OmniDisplay : public TenTecInit {
  protected:
    std::string LastDisplayCommand(const char* line) {
        NewRadio("VER 1020-588");
        Start(std::string("OMNI7=1\n") + line);
        Run(2000);
        EXPECT_EQ(g_radioawake, 1);
        std::string last;
        for (const std::string& cmd : Commands())
            if (cmd.rfind("*C2N", 0) == 0) last = cmd;
        return last;
    }
};

TEST_F(OmniDisplay, TurnedOffWhenTheBoxIsChecked) {
    EXPECT_EQ(LastDisplayCommand("TURN OFF DISPLAY=1\n"), "*C2N0<13>");
}

TEST_F(OmniDisplay, OnWhenTheBoxIsClear) {
    EXPECT_EQ(LastDisplayCommand("TURN OFF DISPLAY=0\n"), "*C2N1<13>");
}

// A radio that restarts comes up on a frequency of its own; initialising it again gives it the program's
// frequency again, though the program sent that same frequency before.
TEST_F(TenTecInit, AJupiterInitialisedAgainGetsTheProgramsFrequencyAgain) {
    NewRadio("VER 1300-538");
    Start("JUPITER LOGGING=1\n");
    ASSERT_TRUE(RunUntil([this] { return g_radioawake == 1 && radio.core().FrequencyA() == 14234500; }));
    radio.core().SetFrequencyA(7000000);
    InitializeRadio();
    EXPECT_TRUE(RunUntil([this] { return radio.core().FrequencyA() == 14234500; }));
}

// An Argonaut V that answers a wake-up again with its version record is initialised again, and the pass-band
// and VFO A records it was sent before go out again, though neither changed: a radio that was restarted holds
// none of them. Counted on the radio's own line once what was queued before has gone out, whatever its polls
// keep queued meanwhile.
TEST_F(TenTecInit, AnArgonautWokenAgainGetsItsPassBandAndFrequencyRecordsAgain) {
    NewRadio("VER 2000-525");
    Start("ARGOV ONLY=1\n");
    Run(300);
    radio.Inject("VER 2000-525\r");  // its answer to the wake-up
    ASSERT_TRUE(RunUntil([this] { return Count("InitializeRadio 2") == 1; }));
    ASSERT_TRUE(SendQueued());
    ASSERT_EQ(g_radioawake, 1);
    ASSERT_GE(CountPrefix("*A"), 1);
    ASSERT_GE(CountPrefix("*P"), 1);
    // The same frequency again sends neither: the radio has them.
    const int freq = CountPrefix("*A"), pbt = CountPrefix("*P");
    setradiof();
    ASSERT_TRUE(SendQueued());
    ASSERT_EQ(CountPrefix("*A"), freq);
    ASSERT_EQ(CountPrefix("*P"), pbt);

    radio.Inject("VER 2000-525\r");
    ASSERT_TRUE(RunUntil([this] { return Count("InitializeRadio 2") == 2; }));
    ASSERT_TRUE(SendQueued());
    EXPECT_EQ(CountPrefix("*A"), freq + 1);
    EXPECT_EQ(CountPrefix("*P"), pbt + 1);
}

// The Argonaut takes its keyer speed with its keyer-mode record ("#7", the speed, CR): a speed the operator
// sets on the panel's keyer-speed slider reaches the radio in that record.
TEST_F(TenTecInit, AnArgonautTakesTheKeyerSpeedSetOnThePanel) {
    NewRadio("VER 2000-525");
    Start("ARGOV ONLY=1\nKEYER=1\nKEYER CW=7\n");
    Run(300);
    radio.Inject("VER 2000-525\r");
    ASSERT_TRUE(RunUntil([this] { return Count("InitializeRadio 2") == 1; }));
    ASSERT_TRUE(SendQueued());
    const size_t before = radio.RawReceived().size();
    g_swlpanel->MoveSlider(726, 10);  // the slider's step 10: 10 + 7 + 10 words per minute
    Run(300);
    ASSERT_TRUE(SendQueued());
    const std::string sent = radio.RawReceived().substr(before);
    EXPECT_NE(sent.find(std::string("#7") + static_cast<char>(27) + "\r"), std::string::npos)
        << ShowBytes(sent);
}

// Firmware below 1.000 is the newer Jupiter's, which has the second keyer: a settings window showing its CW
// page offers "Enable Keyer B" as soon as the radio reports that firmware.
TEST_F(TenTecInit, NewerFirmwareOffersTheSecondKeyerOnTheCwPageOnShow) {
    Start("");
    ASSERT_TRUE(RunUntil([] { return g_radioawake == 1; }));
    g_mainwin->InitTxOps();
    ASSERT_NE(g_transops, nullptr);
    g_transops->ShowSettingsPage(15);
    ASSERT_EQ(g_transops->ShownPage(), 15);
    CWnd* keyerA = g_transops->Field("Enable Keyer A", 552);
    CWnd* keyerB = g_transops->Field("Enable Keyer B", 552);
    ASSERT_NE(keyerA, nullptr);
    ASSERT_NE(keyerB, nullptr);
    auto shown = [](CWnd* w) { return (w->GetStyle() & WS_VISIBLE) != 0; };
    ASSERT_TRUE(shown(keyerA));
    ASSERT_FALSE(shown(keyerB)) << "firmware 1.300 has one keyer";
    radio.Inject("VER 0950-538\r");
    EXPECT_TRUE(RunUntil([&] { return shown(keyerB); }));
    EXPECT_TRUE(shown(keyerA));
    EXPECT_EQ(g_transops->ShownPage(), 15);
}

TEST_F(TenTecInit, TalvaneIsKeyedOnceAndPolledForItsMeter) {
    NewRadio("VER 1300");  // no model number: the Talvane
    Start("");
    Run(500);
    ASSERT_EQ(g_radioawake, 1);
    ASSERT_EQ(g_talvane, 1);
    // Its status answer and its wake-up each start it, so it may be initialised twice: keyed once each.
    EXPECT_GE(Count("keyoff 5"), 1);
    EXPECT_EQ(Count("keyoff 5"), Count("InitializeRadio 2"));
    const int polls = CountOf("?X<13>");
    Run(1000);
    EXPECT_GE(CountOf("?X<13>") - polls, 5);
}

// The Talvane's keyer takes its timing as three words in one "E" record, high byte first: at 25 words per
// minute (7 + 8 + 10) T is 7200 / 25 = 288; with weight 1.20 and dit weight 1.00 the words are
// A = 2T / 2.2 = 261, B = T + T - A = 315 and C = T + 1.2 T + A = 894.
TEST_F(TenTecInit, TalvaneStartsWithItsKeyerTimingRecord) {
    NewRadio("VER 1300");  // no model number: the Talvane
    Start("KEYER CW=7\nKEYER KS=8\nKEYER WEIGHT=120\nKEYER DIT WEIGHT=100\n");
    ASSERT_TRUE(RunUntil([] { return g_radioawake == 1; }));
    Run(500);
    const std::string e = {'E', 1, 59, 3, 126, 1, 5, '\r'};
    EXPECT_NE(radio.RawReceived().find(e), std::string::npos) << ShowBytes(radio.RawReceived());
}

TEST_F(TenTecInit, OmniSerialGetsItsOwnStartCommandsThroughTheVerifiedQueue) {
    NewRadio("VER 1020-588");
    Start("OMNI7=1\n");
    Run(2000);
    ASSERT_EQ(g_radioawake, 1);
    EXPECT_GE(IndexOf("*Q<1><13>"), 0);
    EXPECT_GE(IndexOf("*C2O0<13>"), 0) << "firmware above 1018";
    EXPECT_GE(IndexOf("*C2N1<13>"), 0);
    const int polls = CountOf("?S<13>");
    Run(1000);
    EXPECT_GE(CountOf("?S<13>") - polls, 5);
}

// The start-up sends the transmit audio source the program is set to, and that source's gain: the
// microphone ("C1A" 0, then "C1D" with the gain less 4) or the accessory input ("C1A" 1, "C1E").
TEST_F(TenTecInit, OmniStartsWithTheMicrophoneAsItsAudioSource) {
    NewRadio("VER 1020-588");
    Start("OMNI7=1\nMIC GAIN=9\n");
    Run(2000);
    ASSERT_EQ(g_radioawake, 1);
    EXPECT_EQ(g_micsource, 0);
    EXPECT_GE(IndexOf("*C1A<0><13>"), 0);
    EXPECT_EQ(IndexOf("*C1A<9><13>"), -1) << "the gain is no source";
    EXPECT_GE(IndexOf("*C1D<5><13>"), 0);
}

TEST_F(TenTecInit, OmniStartsWithTheAccessoryInputWhenThatIsTheSource) {
    NewRadio("VER 1020-588");
    Start("OMNI7=1\nACCINP=1\nMIC GAIN=9\nRTTY MIC GAIN=12\n");
    Run(2000);
    ASSERT_EQ(g_radioawake, 1);
    EXPECT_EQ(g_micsource, 1);
    EXPECT_GE(IndexOf("*C1A<1><13>"), 0);
    EXPECT_GE(IndexOf("*C1E<8><13>"), 0);
    EXPECT_EQ(IndexOf("*C1A<9><13>"), -1);
}

class KachinaInit : public InitTest<peers::PtyKachina> {
  protected:
    int Polls() {
        const auto& all = radio.Commands();
        return static_cast<int>(std::count(all.begin(), all.end(), std::string("d\0", 2)));
    }
};

TEST_F(KachinaInit, TheMeterPollStartsWithTheInitialisationAndTheSMeterFollowsIt) {
    radio.SetSMeterByte(0x00);
    Start("KACHINA=1\n");
    Run(600);
    ASSERT_FALSE(radio.Commands().empty());
    EXPECT_EQ(radio.Commands().front(), std::string("b\0", 2));
    const int polls = Polls();
    Run(10100);  // the Kachina's meter cycle is 5 s
    EXPECT_GE(Polls() - polls, 2);
    EXPECT_GT(g_smeter, 0) << "the strongest reading came back through the poll";
    EXPECT_TRUE(InOrder({"InitializeRadio", "speech 8", "rfgain 8"}));
}

}  // namespace
