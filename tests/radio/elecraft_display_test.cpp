// The Elecraft display reply: its text, the K3 states read from the flash byte with their hold-offs, the
// antenna, the K2 DSP menu and VOX menu, and a simulated K3 answering "DS;" through the real serial road.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "radio/command/receiver_commands.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

std::string Ds(const std::string& chars, unsigned char ann, unsigned char flash) {
    std::string r = "DS" + chars.substr(0, 8);
    r.resize(10, ' ');
    r += static_cast<char>(ann);
    r += static_cast<char>(flash);
    return r + ";";
}

void Feed(const std::string& reply) { ProcessDisplayDS(reply.data(), static_cast<int>(reply.size())); }

TEST(DisplayText, DecimalPointsBecomeDots) {
    const struct {
        std::string chars;
        std::string text;
    } cases[] = {
        {std::string("14") + static_cast<char>('0' | 0x80) + "25000", "14.025000"},
        {"DSP@BYP ", "DSP@BYP "},
        {std::string(1, static_cast<char>('1' | 0x80)) + std::string(1, static_cast<char>('.' | 0x80)) +
             "      ",
         ".1..      "},
    };
    for (const auto& c : cases) {
        const std::string r = Ds(c.chars, 0, 0);
        EXPECT_EQ(DisplayText(r.data(), static_cast<int>(r.size())), c.text);
    }
    EXPECT_EQ(DisplayText("DS12", 4), "12") << "a short reply gives what it has";
}

class DisplayK3 : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        advance(100);
        g_k2 = 100;
        g_k4 = 0;
        g_kx = 0;
        g_ant = '1';
        chcount[0] = 10;
    }
};

TEST_F(DisplayK3, TraceShowsTheDisplayText) {
    Feed(Ds(std::string("14") + static_cast<char>('0' | 0x80) + "25000", 0, 0x10));
    EXPECT_EQ(Count("Display 14.025000"), 1);
    EXPECT_EQ(Count("DS ann 00 flash 10 oldrant 0 chcount[1] 0"), 1);
}

TEST_F(DisplayK3, FlashByteTable) {
    const struct {
        unsigned char flash;
        int notch, noise, tuner;
    } cases[] = {
        {0x00, 0, 0, 1}, {0x01, 2, 0, 1}, {0x02, 1, 0, 1}, {0x03, 2, 0, 1},
        {0x04, 0, 1, 1}, {0x10, 0, 0, 0}, {0x17, 2, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flash " << int(c.flash));
        Feed(Ds("        ", 0, c.flash));
        EXPECT_EQ(g_swlpanel->m_notch, c.notch);
        EXPECT_EQ(g_notch, c.notch);
        EXPECT_EQ(g_swlpanel->m_noise, c.noise);
        EXPECT_EQ(g_k3tunerin, c.tuner);
    }
}

TEST_F(DisplayK3, SubReceiverIsSentAgainFiveTimesThenTaken) {
    g_k2 = 110;
    g_dual = 1;
    chcount[2] = 0;
    for (int i = 0; i < 5; ++i) {
        Feed(Ds("        ", 0, 0x10));
        EXPECT_EQ(g_dual, 1) << "display " << i + 1;
    }
    EXPECT_EQ(CountPrefix("dual not equal"), 5);
    Feed(Ds("        ", 0, 0x10));
    EXPECT_EQ(g_dual, 0) << "the sixth display is taken";
    EXPECT_EQ(g_swlpanel->m_dual, 0);
}

TEST_F(DisplayK3, SwrShownUnlessAWattmeterReportsOne) {
    Feed(Ds(std::string("SWR 1") + static_cast<char>('5' | 0x80) + "  ", 0, 0x10));
    EXPECT_EQ(CountPrefix("Display SWR 1.5"), 1);
}

// The K2's VOX menu shows on the panel's VOX button: pressed for either speech setting, released for PTT.
TEST_F(DisplayK3, K2VoxMenuShowsOnTheVoxButton) {
    g_k2 = 1;
    g_k2dsp = 0;
    const struct {
        const char* chars;
        int pressed;
    } cases[] = {{"SPCH@0  ", 1}, {"PTT     ", 0}, {"SPCH@1  ", 1}, {"PTT     ", 0}};
    for (const auto& c : cases) {
        Feed(Ds(c.chars, 0, 0));
        EXPECT_EQ(g_swlpanel->ButtonState(IDC_VOX), c.pressed) << c.chars;
    }
}

class DisplayRoad : public RadioRoadTest {
  protected:
    void Start(int index, const std::string& extra = "") {
        // A program starts with no K2 switch sequence ever run; tests run one after another in one process
        // would otherwise find the last one's started and menu flags.
        g_k2dspstate = K2DspState{};
        radio = std::make_unique<peers::PtyRadio>(peers::PtyRadio::Family::Elecraft);
        ASSERT_TRUE(radio->ok());
        OpenWith(*radio, index, extra);
        Run(1500);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    }
    int Sent(const std::string& cmd) {
        const auto all = radio->Received();
        return static_cast<int>(std::count(all.begin(), all.end(), cmd));
    }
    // The displays the radio was asked for after it received cmd (after anything with an empty cmd).
    int DisplaysAfter(const std::string& cmd) {
        const auto all = radio->Received();
        auto from = cmd.empty() ? all.begin() : std::find(all.begin(), all.end(), cmd);
        return static_cast<int>(std::count(from, all.end(), std::string("DS;")));
    }
    std::unique_ptr<peers::PtyRadio> radio;
};

TEST_F(DisplayRoad, ReceiveAntennaIsAskedBackFourTimesThenTaken) {
    Start(9);
    g_rxant_on = 0;
    g_ant = '1';
    chcount[1] = 0;
    chcount[0] = 10;
    radio->ClearReceived();
    radio->SetDisplay(" 14.200 ", 0, 0x30);  // receive antenna in, tuner out
    for (int i = 0; i < 30 && g_rxant_on == 0; ++i) Run(200);
    EXPECT_EQ(g_rxant_on, 1);
    EXPECT_EQ(Sent("SWT25;"), 4) << "the program's setting was sent again four times";
    EXPECT_EQ(g_ant, '3') << "antenna 1 with the receive antenna";
}

TEST_F(DisplayRoad, K3RxLoopKeepsTheReceiveAntennaIn) {
    Start(9, "K3 RXLOOP=1\n");
    ASSERT_EQ(g_k3rxloop, 1);
    radio->ClearReceived();
    radio->SetDisplay(" 14.200 ", 0, 0x10);
    Run(3000);
    EXPECT_GE(Sent("SWT25;"), 2) << "every display without the receive antenna taps it in again";
}

// The radio ends the start-up switch sequence, shows its DSP switched on and then bypassed.
TEST_F(DisplayRoad, K2DspBypassReachesThePanel) {
    Start(13, "K2=1\nK2 DSP=1\n");
    ASSERT_EQ(g_k2, 1);
    ASSERT_TRUE(g_k2dsp);
    radio->SetDisplay("DSP@BYP ", 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Sent("SW37;") > 0; })) << "the start-up switch sequence ends";
    radio->SetDisplay("DSP@ON  ", 0, 0);
    ASSERT_TRUE(RunUntil([&] { return g_swlpanel->m_dspon == 1; })) << "the radio's DSP switched on is shown";
    radio->SetDisplay("DSP@BYP ", 0, 0);
    for (int i = 0; i < 20 && g_swlpanel->m_dspon != 0; ++i) Run(200);
    EXPECT_EQ(g_swlpanel->m_dspon, 0);
    EXPECT_EQ(g_k2dspstate.r5, 0);
    EXPECT_EQ(g_k2dspstate.menuactive, 1);
}

// The filter menu shows only the filter number: the DSP switch the radio has not reported stays as the
// panel shows it.
TEST_F(DisplayRoad, K2FilterMenuMovesOnlyTheFilterButtons) {
    Start(13, "K2=1\nK2 DSP=1\n");
    if (g_k2 != 1 || !g_k2dsp) GTEST_SKIP() << "K2 with DSP not selected by these settings";
    g_k2switchpending = 0;
    g_swlpanel->m_dspon = 1;
    g_swlpanel->m_dspfilter = 1;
    g_swlpanel->ShowDspState();
    CBiStateButton* dsp = g_swlpanel->Button(6108);
    CBiStateButton* fil2 = g_swlpanel->Button(6110);
    ASSERT_TRUE(dsp && fil2);
    ASSERT_EQ(dsp->GetBiState(), 1);
    radio->SetDisplay(" F2     ", 0, 0);
    for (int i = 0; i < 20 && fil2->GetBiState() != 1; ++i) Run(200);
    EXPECT_EQ(fil2->GetBiState(), 1) << "FIL 2 lit";
    EXPECT_EQ(dsp->GetBiState(), 1) << "the DSP button stays lit";
    EXPECT_EQ(g_swlpanel->Button(6109)->GetBiState(), 0) << "FIL 1 dark";
}

// The radio's display may still show the old notch for a moment after the notch button: the two displays
// that follow the notch command leave the panel's notch button alone, the third is taken.
TEST_F(DisplayRoad, TheNotchButtonHoldsAgainstTheNextTwoDisplays) {
    Start(9);
    radio->SetDisplay(" 14.200 ", 0, 0x10);  // notch off, tuner out
    CBiStateButton* notch = g_swlpanel->Button(IDC_ANF);
    ASSERT_NE(notch, nullptr);
    ASSERT_TRUE(RunUntil([&] { return DisplaysAfter("") >= 2; }));
    Run(200);
    ASSERT_EQ(notch->GetBiState(), 0);
    radio->ClearReceived();
    testsupport::ClickFace(notch);
    ASSERT_EQ(notch->GetBiState(), 1);
    // the notch tap, or the manual notch in CW
    const std::string tap = RunUntil([&] { return Sent("SWT32;") + Sent("SWH32;") > 0; }, 5000) && Sent("SWT32;")
                                ? "SWT32;"
                                : "SWH32;";
    ASSERT_EQ(Sent(tap), 1);
    for (int shown = 1; shown <= 3; ++shown) {
        ASSERT_TRUE(RunUntil([&] { return DisplaysAfter(tap) >= shown; }));
        Run(100);  // the answer is read
        ASSERT_EQ(DisplaysAfter(tap), shown);
        EXPECT_EQ(notch->GetBiState(), shown < 3 ? 1 : 0) << "display " << shown << " after the notch command";
    }
}

// The program's antenna (as saved), the antenna the radio's display shows, what is sent meanwhile and the
// caption the panel's antenna button ends with.
struct AntennaAtTheRadio {
    const char* name;
    int saved;                // "POWERSDR ANT": the antenna character
    unsigned char annunciator;  // bit 0x20: antenna 2
    const char* resent;
    char taken;
    const char* caption;
};

class AntennaRoad : public DisplayRoad, public ::testing::WithParamInterface<AntennaAtTheRadio> {};

TEST_P(AntennaRoad, AnAntennaChangedAtTheRadioIsTakenAfterNineResends) {
    const AntennaAtTheRadio& c = GetParam();
    Start(9, "POWERSDR ANT=" + std::to_string(c.saved) + "\n");
    radio->ClearReceived();
    radio->SetDisplay(" 14.200 ", c.annunciator, 0x10);
    for (int i = 0; i < 60 && g_ant != c.taken; ++i) Run(200);
    EXPECT_EQ(g_ant, c.taken);
    EXPECT_EQ(Sent(c.resent), 9);
    CBiStateButton* ant = g_swlpanel->Button(IDC_TX_ANT);
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(ant->GetWindowTextString(), c.caption);
}

INSTANTIATE_TEST_SUITE_P(Antennas, AntennaRoad,
                         ::testing::Values(AntennaAtTheRadio{"ToAntenna2", '1', 0x20, "AN1;", '2', "Ant 2"},
                                           AntennaAtTheRadio{"ToAntenna1", '2', 0x00, "AN2;", '1', "Ant 1"}),
                         [](const ::testing::TestParamInfo<AntennaAtTheRadio>& info) {
                             return std::string(info.param.name);
                         });

// A settings file that stores no antenna yet: the K3 showing antenna 1 is left on it, not switched back and forth.
TEST_F(DisplayRoad, AK3WithNoStoredAntennaStaysOnTheAntennaItShows) {
    Start(9);
    radio->SetDisplay(" 14.200 ", 0x00, 0x10);  // antenna 1, tuner out
    Run(4000);
    EXPECT_EQ(Sent("AN2;"), 0);
    EXPECT_EQ(Sent("AN1;"), 0);
    CBiStateButton* ant = g_swlpanel->Button(IDC_TX_ANT);
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(ant->GetWindowTextString(), "Ant 1");
}

TEST_F(DisplayK3, AK4ChangesNeitherAntenna) {
    g_k2 = 110;
    g_k4 = 1;
    g_rxant_on = 0;
    g_ant = '1';
    chcount[0] = 0;
    chcount[1] = 0;
    const std::string r = Ds(" 14.200 ", 0x20, 0x30);
    for (int i = 0; i < 12; ++i) Feed(r);
    EXPECT_EQ(g_ant, '1');
    EXPECT_EQ(g_rxant_on, 0);
}

TEST(DisplayVox, K2VoxMenu) {
    const struct {
        const char* chars;
        int state;
    } cases[] = {{"SPCH@0  ", 1}, {"SPCH@1  ", 2}, {"PTT     ", 0}, {"MIC     ", 7}};
    for (const auto& c : cases) {
        g_voxstate = 7;
        g_k2 = 1;
        g_k2dsp = 0;
        g_ant = '1';
        chcount[0] = 10;
        Feed(Ds(c.chars, 0, 0));
        EXPECT_EQ(g_voxstate, c.state) << c.chars;
    }
}

}  // namespace

namespace {

// The operator switches the K2's DSP on at the panel while the radio has it bypassed: the sequence opens the
// menu, and in a sideband mode the DSP switch is tapped twice once the menu shows.
TEST_F(DisplayRoad, K2DspSwitchedOnAtThePanelTapsTheDspSwitchTwiceInSideband) {
    Start(13, "K2=1\nK2 DSP=1\n");
    ASSERT_EQ(g_k2, 1);
    ASSERT_EQ(g_swlpanel->m_mode, MODE_USB);
    radio->SetDisplay("14200000", 0, 0);  // the frequency display: the DSP buttons act
    Run(1500);
    CBiStateButton* dsp = g_swlpanel->Button(6108);
    ASSERT_NE(dsp, nullptr);
    ASSERT_EQ(dsp->GetBiState(), 0);
    radio->ClearReceived();
    testsupport::ClickFace(dsp);
    Run(300);
    ASSERT_EQ(dsp->GetBiState(), 1);
    EXPECT_EQ(Sent("SW02;"), 1) << "the menu is opened";
    radio->SetDisplay("R1@     ", 0, 0);  // the menu shows filter 1
    Run(2000);
    EXPECT_EQ(Sent("SW17;"), 2);
}

}  // namespace

namespace {

// The K2's audio-filter menu ends in "NT": the decimal point over its N lights the panel's auto-notch button,
// the one over the fourth character its NR button, and the fifth character is the NR level. The radio first
// ends the start-up switch sequence (DSP bypassed, as the panel has it) and then shows its DSP switched on.
TEST_F(DisplayRoad, K2NotchMenuLightsThePanelsDspButtons) {
    Start(13, "K2=1\nK2 DSP=1\n");
    ASSERT_EQ(g_k2, 1);
    radio->SetDisplay("DSP@BYP ", 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Sent("SW37;") > 0; })) << "the start-up switch sequence ends";
    radio->SetDisplay("DSP@ON  ", 0, 0);
    CBiStateButton* dsp = g_swlpanel->Button(6108);
    CBiStateButton* fil1 = g_swlpanel->Button(6109);
    CBiStateButton* nr = g_swlpanel->Button(6113);
    CBiStateButton* anotch = g_swlpanel->Button(6114);
    ASSERT_TRUE(dsp && fil1 && nr && anotch);
    ASSERT_TRUE(RunUntil([&] { return dsp->GetBiState() == 1; })) << "the radio's DSP switched on is shown";
    const char lit = static_cast<char>(0x80);
    const struct {
        std::string chars;
        int anotch, nr;
        const char* nrCaption;
    } cases[] = {
        {std::string("A1 N2 ") + static_cast<char>('N' | lit) + "T", 1, 0, "NR 2"},
        {std::string("A1 ") + static_cast<char>('N' | lit) + "3 NT", 0, 1, "NR 3"},
        {std::string("A1 N4 ") + static_cast<char>('N' | lit) + "T", 1, 0, "NR 4"},
    };
    for (const auto& c : cases) {
        radio->SetDisplay(c.chars, 0, 0);
        RunUntil([&] { return nr->GetWindowTextString() == c.nrCaption; });
        Run(400);
        EXPECT_EQ(nr->GetWindowTextString(), c.nrCaption) << c.chars;
        EXPECT_EQ(anotch->GetBiState(), c.anotch) << c.chars;
        EXPECT_EQ(nr->GetBiState(), c.nr) << c.chars;
        EXPECT_EQ(fil1->GetBiState(), 1) << c.chars << ": filter 1";
    }
}

}  // namespace

namespace {

// The operator switches the K2's DSP on at the panel; the radio's menu shows the panel's filter, NR and notch.
// Once the radio shows its DSP on, the sequence taps the menu on ("SW19;"), finds nothing else to change and
// leaves the menu ("SW37;").
TEST_F(DisplayRoad, K2DspSwitchedOnEndsWithTheMenuExitOnceTheRadioShowsIt) {
    Start(13, "K2=1\nK2 DSP=1\n");
    ASSERT_EQ(g_k2, 1);
    ASSERT_EQ(g_swlpanel->m_mode, MODE_USB);
    radio->SetDisplay("DSP@BYP ", 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Sent("SW37;") > 0; })) << "the start-up switch sequence ends";
    radio->SetDisplay("A1 N1 NT", 0, 0);  // filter 1, NR off at level 1, notch off: the panel takes them
    Run(1500);
    radio->SetDisplay("14200000", 0, 0);
    Run(1500);
    CBiStateButton* dsp = g_swlpanel->Button(6108);
    ASSERT_NE(dsp, nullptr);
    ASSERT_EQ(dsp->GetBiState(), 0);
    radio->ClearReceived();
    testsupport::ClickFace(dsp);
    Run(300);
    radio->SetDisplay("R1@     ", 0, 0);  // the menu shows filter 1
    ASSERT_TRUE(RunUntil([&] { return Sent("SW17;") == 2; }));
    radio->SetDisplay("DSP@ON  ", 0, 0);
    Run(3000);
    std::vector<std::string> taps;
    for (const std::string& c : radio->Received())
        if (c.rfind("SW", 0) == 0) taps.push_back(c);
    EXPECT_EQ(taps, (std::vector<std::string>{"SW02;", "SW17;", "SW17;", "SW19;", "SW37;"}));
}

// A mode change opens the K2's DSP menu ("SW02;"), so that the menu shows the filter of the new mode; the
// first menu display after it closes the menu again ("SW37;"). The start-up switch sequence has ended first:
// the DSP is on at the panel and the radio's displays come to agree with it.
TEST_F(DisplayRoad, K2ModeChangeLeavesTheDspMenuAfterItsFirstDisplay) {
    Start(13, "K2=1\nK2 DSP=1\nK2 DSP SELECTED=1\n");
    ASSERT_EQ(g_k2, 1);
    ASSERT_EQ(g_swlpanel->m_mode, MODE_USB);
    // The radio shows its DSP bypassed, then switched on, then its menu with filter 1, NR level 1, NR and notch
    // off: what the panel has.
    for (const char* shown : {"DSP@BYP ", "DSP@ON  ", "A1 N1 NT"}) {
        radio->ClearReceived();
        radio->SetDisplay(shown, 0, 0);
        ASSERT_TRUE(RunUntil([&] { return Sent("DS;") > 0; })) << shown;
        Run(200);  // the answer is read
    }
    ASSERT_TRUE(RunUntil([&] { return Sent("SW37;") > 0; })) << "the start-up switch sequence ends";
    radio->SetDisplay("14200000", 0, 0);
    Run(1000);
    radio->ClearReceived();
    testsupport::ClickFace(g_swlpanel->Button(IDC_LSB));
    ASSERT_TRUE(RunUntil([&] { return Sent("SW02;") > 0; })) << "the mode change opens the menu";
    ASSERT_TRUE(RunUntil([&] { return DisplaysAfter("SW02;") > 0; }));
    Run(200);
    EXPECT_EQ(Sent("SW37;"), 0) << "the frequency display is no menu display";
    radio->SetDisplay(" F1     ", 0, 0);  // the menu shows filter 1
    ASSERT_TRUE(RunUntil([&] { return DisplaysAfter("SW02;") >= 3; }));
    EXPECT_EQ(Sent("SW37;"), 1) << "the menu is left once";
    EXPECT_EQ(Sent("SW02;"), 1);
}

}  // namespace

namespace {

// A DSP change at the panel once the start-up switch sequence has ended: the first tap opens the K2's menu,
// and the menu's first display brings the tap of the one value that differs. The radio's menu shows filter 1,
// NR on at level 2, notch off, as the panel has it before the press.
struct K2DspPress {
    const char* name;
    int button;
    bool rightClick;  // the NR button's right click steps the NR level
    std::vector<std::string> taps;
};
void PrintTo(const K2DspPress& p, std::ostream* o) { *o << p.name; }

class K2DspPressRoad : public DisplayRoad, public ::testing::WithParamInterface<K2DspPress> {};

TEST_P(K2DspPressRoad, OpensTheMenuThenTapsTheDifferingValue) {
    const char lit = static_cast<char>(0x80);
    const std::string menu = std::string("A1 ") + static_cast<char>('N' | lit) + "2 NT";
    Start(13, "K2=1\nK2 DSP=1\n");
    ASSERT_EQ(g_k2, 1);
    ASSERT_EQ(g_swlpanel->m_mode, MODE_USB);
    radio->SetDisplay("DSP@BYP ", 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Sent("SW37;") > 0; })) << "the start-up switch sequence ends";
    radio->SetDisplay("DSP@ON  ", 0, 0);
    CBiStateButton* dsp = g_swlpanel->Button(6108);
    CBiStateButton* nr = g_swlpanel->Button(6113);
    ASSERT_TRUE(dsp && nr);
    ASSERT_TRUE(RunUntil([&] { return dsp->GetBiState() == 1; }));
    radio->SetDisplay(menu, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return nr->GetWindowTextString() == "NR 2" && nr->GetBiState() == 1; }));
    radio->SetDisplay("14200000", 0, 0);  // the frequency display: the DSP buttons act
    Run(1500);
    radio->ClearReceived();
    CBiStateButton* button = g_swlpanel->Button(GetParam().button);
    ASSERT_NE(button, nullptr);
    if (GetParam().rightClick)
        testsupport::RightClickFace(button);
    else
        testsupport::ClickFace(button);
    Run(300);
    radio->SetDisplay(menu, 0, 0);
    Run(1500);
    std::vector<std::string> taps;
    for (const std::string& c : radio->Received())
        if (c.rfind("SW", 0) == 0) taps.push_back(c);
    taps.resize(std::min(taps.size(), GetParam().taps.size()));
    EXPECT_EQ(taps, GetParam().taps);
}

INSTANTIATE_TEST_SUITE_P(Presses, K2DspPressRoad,
                         ::testing::Values(K2DspPress{"Filter2", 6110, false, {"SW02;", "SW29;"}},
                                           K2DspPress{"NrLevelStep", 6113, true, {"SW02;", "SW19;"}}),
                         [](const ::testing::TestParamInfo<K2DspPress>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// A K2 that goes quiet in the middle of a DSP change and answers again is woken afresh: the switch sequence
// starts over by opening the menu, not with a tap meant for the menu that was open before.
TEST_F(DisplayRoad, K2WokenAgainMidSequenceOpensTheMenuFirst) {
    Start(13, "K2=1\nK2 DSP=1\n");
    ASSERT_EQ(g_k2, 1);
    radio->SetDisplay("DSP@BYP ", 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Sent("SW37;") > 0; })) << "the start-up switch sequence ends";
    radio->SetDisplay("DSP@ON  ", 0, 0);
    CBiStateButton* dsp = g_swlpanel->Button(6108);
    ASSERT_NE(dsp, nullptr);
    ASSERT_TRUE(RunUntil([&] { return dsp->GetBiState() == 1; }));
    radio->SetDisplay("14200000", 0, 0);  // the frequency display: the DSP buttons act
    Run(1500);
    radio->ClearReceived();
    testsupport::ClickFace(g_swlpanel->Button(6110));  // FIL 2
    ASSERT_TRUE(RunUntil([&] { return Sent("SW02;") > 0; })) << "the menu is opened";
    // The radio falls silent before its menu shows, and is woken again once the program notices.
    radio->SetSilent(true);
    radio->ClearReceived();
    ASSERT_TRUE(RunUntil([&] { return Sent("ID;") > 0; }, 15000)) << "the radio is initialised again";
    std::vector<std::string> taps;
    for (const std::string& c : radio->Received())
        if (c.rfind("SW", 0) == 0) taps.push_back(c);
    ASSERT_FALSE(taps.empty());
    EXPECT_EQ(taps.front(), "SW02;");
}

}  // namespace

namespace {

// The K2's wake-up starts its DSP switch sequence only when it has the DSP option, and knows none of the
// radio's DSP values yet: with its menu shown but the DSP switch never reported, the switch is tapped (twice
// in sideband) and the unknown state then brings "SW19;", over and over.
struct K2WakeCase {
    const char* name;
    const char* settings;
    std::vector<std::string> taps;  // the first switch taps after the wake-up
};
void PrintTo(const K2WakeCase& c, std::ostream* o) { *o << c.name; }

class K2WakeTaps : public DisplayRoad, public ::testing::WithParamInterface<K2WakeCase> {};

TEST_P(K2WakeTaps, FollowTheDspOptionAndTheUnknownDspState) {
    const K2WakeCase& c = GetParam();
    Start(13, c.settings);
    ASSERT_EQ(g_k2, 1);
    ASSERT_EQ(g_swlpanel->m_mode, MODE_USB);
    radio->SetDisplay("R1@     ", 0, 0);  // the menu shows filter 1
    ASSERT_TRUE(RunUntil([&] { return DisplaysAfter("") >= 6; }));
    Run(200);
    std::vector<std::string> taps;
    for (const std::string& cmd : radio->Received())
        if (cmd.rfind("SW", 0) == 0) taps.push_back(cmd);
    if (!c.taps.empty() && taps.size() > c.taps.size()) taps.resize(c.taps.size());
    EXPECT_EQ(taps, c.taps);
}

INSTANTIATE_TEST_SUITE_P(
    Options, K2WakeTaps,
    ::testing::Values(K2WakeCase{"WithoutDsp", "K2=1\n", {}},
                      K2WakeCase{"WithDsp", "K2=1\nK2 DSP=1\n", {"SW02;", "SW17;", "SW17;", "SW19;"}}),
    [](const ::testing::TestParamInfo<K2WakeCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The DSP state kept in the settings file is what the K2's DSP buttons show once the radio is woken, before
// its display has told anything: DSP on with filter 2, the notch and NR at level 3 on.
TEST_F(DisplayRoad, K2DspButtonsShowTheKeptStateFromTheWakeUp) {
    Start(13,
          "K2=1\nK2 DSP=1\nK2 DSP SELECTED=1\nK2 DSP FILTER=2\nK2 DSP ANOTCH=1\nK2 DSP NR SELECTED=1\n"
          "K2 DSP NR=3\n");
    ASSERT_EQ(g_k2, 1);
    const struct {
        int id;
        int lit;
    } buttons[] = {{6108, 1}, {6109, 0}, {6110, 1}, {6111, 0}, {6112, 0}, {6113, 1}, {6114, 1}};
    for (const auto& b : buttons) {
        CBiStateButton* button = g_swlpanel->Button(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->GetBiState(), b.lit) << b.id;
    }
    EXPECT_EQ(g_swlpanel->Button(6113)->GetWindowTextString(), "NR 3");
}

}  // namespace
