// The initialisation push of the Ten-Tec and Kachina radios through the real serial code: once the radio
// has answered its wake-up, the program's mode, filter, levels and frequency go to the radio and the meter
// polls start and keep going.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/oper_settings.h"
#include "core/tick_state.h"
#include "hardware/cw.h"
#include "panel/panel_globals.h"
#include "peers/tentec_radio.h"
#include "radio/command/radio_command.h"
#include "radio/record_radio_fixture.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/tentec_records.h"
#include "shared/radio_state.h"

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
    EXPECT_TRUE(InOrder({"InitializeRadio", "speech 8", "rfgain 8"}));
    EXPECT_EQ(Count("keyoff 5"), 0) << "only the Talvane is keyed once";

    const int polls = CountOf("?S<13>");
    Run(1000);
    EXPECT_GE(CountOf("?S<13>") - polls, 5) << "the S-meter poll runs on";
    EXPECT_GE(g_radioanswered, 1);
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
