// Knob events applied by TuneStep: the desense of coarse steps, the assigned functions, and a knob step that
// tunes a simulated radio through the real serial road.
#include <gtest/gtest.h>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/pty_knobs.h"
#include "peers/pty_logger.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

void Knob(int count) {
    const auto s = static_cast<unsigned short>(static_cast<short>(count));
    const BYTE record[4] = {0, static_cast<BYTE>(s >> 8), static_cast<BYTE>(s & 0xFF), 0};
    TuneStep(record);
}

void Absolute(int position) {
    g_midiabs = 1;
    g_midilevel = position;
    Knob(0);
    g_midiabs = 0;
}

class TuneStepTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        advance(100);
        ApplyBandAmpDrive(14.2, 0);
        radio_freq = 14.2;
        g_swlpanel->m_vfoa = 14.2;
        g_bandchanging = 0;
        g_memtuneonly = 0;
        g_swlpanel->m_Knob.SetActive(1);
        g_knobfn = KNOBFN_VFOA;
    }
};

struct DesenseCase {
    double step;
    int threshold, desense;
    std::vector<int> counts;
    long long expectHz;
};

// A simulated TS-590S tuned by a serial tuning knob, with the step, the threshold and the desense from the
// settings file; each detent is one encoder record on the knob's port. Each row runs in a fresh program, so
// every row starts with empty remainders.
class Desense : public RadioRoadTest, public testing::WithParamInterface<DesenseCase> {
  protected:
    void Turn(int count) {
        knob.Send(peers::PtyTuningKnob::Encoder(count));
        Run(100);  // read by the serial poll and sent to the radio
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyTuningKnob knob;
};

TEST_P(Desense, Table) {
    const DesenseCase& c = GetParam();
    ASSERT_TRUE(radio.ok() && knob.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\nSTEP=" + std::to_string(static_cast<int>(c.step)) +
         "\nPOD THRESHOLD=" + std::to_string(c.threshold) + "\nPOD DESENSE=" + std::to_string(c.desense) +
         "\n[INTERFACE]\nCOMPORT=" + radio.path() + "\nTALVANE COMPORT=" + knob.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);
    ASSERT_EQ(radio.FrequencyA(), 14200000);
    for (int n : c.counts) Turn(n);
    Run(500);
    EXPECT_EQ(radio.FrequencyA(), c.expectHz);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Desense,
    testing::Values(
        // 1 kHz step at the threshold, 4 counts a step: three detents do nothing, the fourth tunes 1 kHz
        DesenseCase{1000, 1000, 4, {1, 1, 1}, 14200000}, DesenseCase{1000, 1000, 4, {1, 1, 1, 1}, 14201000},
        // the fifth detent leaves one count waiting; three more make the second step
        DesenseCase{1000, 1000, 4, {1, 1, 1, 1, 1}, 14201000},
        DesenseCase{1000, 1000, 4, {1, 1, 1, 1, 1, 1, 1, 1}, 14202000},
        // below the threshold every detent counts at once
        DesenseCase{10, 1000, 4, {7}, 14200070}, DesenseCase{10, 1000, 4, {-3}, 14199970},
        // a burst divides at once and keeps its remainder
        DesenseCase{1000, 500, 3, {7}, 14202000}, DesenseCase{1000, 500, 3, {-2, -2}, 14199000},
        // a turn back cancels counts still waiting
        DesenseCase{1000, 1000, 4, {3, -3, 1}, 14200000}));

TEST_F(TuneStepTest, TheDesenseRemainderIsKeptBetweenEvents) {
    g_step = 1000;
    g_podthreshold = 1000;
    g_poddesense = 4;
    for (int i = 0; i < 5; ++i) Knob(1);
    EXPECT_EQ(Hz(radio_freq), 14201000);
    EXPECT_GE(Count("desense path"), 5);
    for (int i = 0; i < 3; ++i) Knob(1);
    EXPECT_EQ(Hz(radio_freq), 14202000) << "the fifth detent's count was kept";
}

TEST_F(TuneStepTest, NoTuningWhenTheKnobIsOffOrMemoryTuningOnly) {
    g_step = 100;
    g_podthreshold = 1000;
    g_memtuneonly = 1;
    Knob(5);
    EXPECT_EQ(Hz(radio_freq), 14200000);
    g_memtuneonly = 0;
    g_swlpanel->m_Knob.SetActive(0);
    Knob(5);
    EXPECT_EQ(Hz(radio_freq), 14200000);
}

TEST_F(TuneStepTest, CodesWithoutFunctionAndOutsideTheRangeDoNothing) {
    g_step = 100;
    g_podthreshold = 1000;
    const int power = g_power;
    for (int code : {0, 8, 13, 27, 200}) {
        g_knobfn = code;
        Knob(3);
        EXPECT_EQ(Hz(radio_freq), 14200000) << code;
        EXPECT_EQ(g_power, power) << code;
    }
}

TEST_F(TuneStepTest, RfGainTurnsAgainstTheSlider) {
    g_knobfn = KNOBFN_RFGAIN;
    g_rfgain = 40;
    Knob(-1);
    EXPECT_EQ(g_rfgain, 41) << "counter-clockwise raises the attenuation";
    Knob(1);
    Knob(1);
    EXPECT_EQ(g_rfgain, 39);
    g_rfgain = 0;
    Knob(5);
    EXPECT_EQ(g_rfgain, 0) << "one step per event, never below 0";
    Absolute(100);
    EXPECT_EQ(g_rfgain, 27);
}

TEST_F(TuneStepTest, PowerAndVolumeStepByOneWithinTheirRanges) {
    g_knobfn = KNOBFN_POWER;
    g_power = 255;
    Knob(9);
    EXPECT_EQ(g_power, 255);
    Knob(-9);
    EXPECT_EQ(g_power, 254);
    Absolute(10);
    EXPECT_EQ(g_power, 21);
    g_knobfn = KNOBFN_VOL;
    g_volume = 63;
    Knob(1);
    EXPECT_EQ(g_volume, 63);
    Absolute(127);
    EXPECT_EQ(g_volume, 63) << "127 / 2 held at 63";
    Absolute(20);
    EXPECT_EQ(g_volume, 10);
    EXPECT_EQ(g_swlpanel->m_volume, 10);
}

TEST_F(TuneStepTest, AbsoluteRitPositions) {
    g_knobfn = KNOBFN_RIT;
    g_step = 100;
    Absolute(63);
    EXPECT_EQ(g_swlpanel->m_rit, 0);
    EXPECT_EQ(g_swlpanel->m_riton, 1) << "RIT is turned on by the knob";
    Absolute(127);
    EXPECT_EQ(g_swlpanel->m_rit, 6400);
    g_step = 1000;
    Absolute(0);
    EXPECT_EQ(g_swlpanel->m_rit, -9999);
}

TEST_F(TuneStepTest, MicGainVoxDelayEqualiserAndSecondBlanker) {
    // Microphone gain: up/down by one within the radio's scale (0-15 on most), absolute max x a / 127;
    // a data mode moves its own gain.
    g_knobfn = 12;
    g_k2 = 40;
    g_digital = 0;
    g_micgain = 15;
    Knob(4);
    EXPECT_EQ(g_micgain, 15);
    Knob(-4);
    EXPECT_EQ(g_micgain, 14);
    Absolute(127);
    EXPECT_EQ(g_micgain, 15);
    g_digital = 1;
    g_rttymicgain = 3;
    Knob(1);
    EXPECT_EQ(g_rttymicgain, 4);
    EXPECT_EQ(g_micgain, 15);
    g_digital = 0;

    // VOX delay: 32 at most on a plain ';' radio, 127 on the Omni VII.
    g_knobfn = 24;
    g_voxhang = 32;
    Knob(1);
    EXPECT_EQ(g_voxhang, 32);
    Absolute(127);
    EXPECT_EQ(g_voxhang, 32);
    g_k2 = 0;
    g_omni7 = 1;
    Absolute(127);
    EXPECT_EQ(g_voxhang, 127);
    Knob(-1);
    EXPECT_EQ(g_voxhang, 126);

    // Receive equaliser, Omni VII only: absolute a / 6; relative counts move it at +7 or below -6.
    g_knobfn = 17;
    Absolute(60);
    EXPECT_EQ(g_rxeq, 10);
    for (int i = 0; i < 6; ++i) Knob(1);
    EXPECT_EQ(g_rxeq, 10) << "six detents are not yet a step";
    Knob(1);
    EXPECT_EQ(g_rxeq, 11);
    for (int i = 0; i < 7; ++i) Knob(-1);
    EXPECT_EQ(g_rxeq, 10);
    g_omni7 = 0;
    Absolute(120);
    EXPECT_EQ(g_rxeq, 10) << "other radios have no equaliser on the knob";

    // The second blanker slider 0-10.
    g_knobfn = 26;
    Absolute(127);
    CSlider* nb2 = g_swlpanel->Slider(599);
    if (nb2) {
        EXPECT_EQ(nb2->GetPos(), 10);
        Knob(-3);
        EXPECT_EQ(nb2->GetPos(), 9);
    }
}

TEST_F(TuneStepTest, RitStepsArriveAsOneRadioUpdate) {
    g_knobfn = KNOBFN_RIT;
    g_step = 10;
    g_podthreshold = 1000;
    g_swlpanel->m_rit = 0;
    Knob(1);
    Knob(1);
    Knob(-1);
    EXPECT_GT(g_swlpanel->m_rit, 0);
    EXPECT_EQ(g_knobtuning, 1) << "the knob-apply timer is pending";
    advance(60);
    EXPECT_EQ(g_knobtuning, 0);
}

TEST_F(TuneStepTest, FilterMovesAfterEightDetentsUnlessEveryDetentSelects) {
    g_knobfn = KNOBFN_FILTER;
    g_griffinpowermate = 0;
    g_cmdmicro = 0;
    ASSERT_GE(g_filtercount, 3);
    g_swlpanel->SelectFilter(2);
    for (int i = 0; i < 7; ++i) Knob(1);
    EXPECT_EQ(g_swlpanel->GetFilterIndex(), 2);
    Knob(1);
    EXPECT_EQ(g_swlpanel->GetFilterIndex(), 3);
    g_griffinpowermate = 1;
    Knob(-1);
    EXPECT_EQ(g_swlpanel->GetFilterIndex(), 2);
    Knob(-1);
    Knob(-1);
    EXPECT_EQ(g_swlpanel->GetFilterIndex(), 1) << "never below the first filter";
}

TEST_F(TuneStepTest, ReceiverBfoOnlyWithAnRx331FamilyReceiver) {
    g_knobfn = 23;
    g_bfo = 1999;
    rx331dir = 0;
    g_rx340only = 0;
    Knob(1);
    EXPECT_EQ(g_bfo, 1999);
    g_rx340only = 1;
    Knob(1);
    Knob(1);
    EXPECT_EQ(g_bfo, 2000) << "held at +2000";
    Absolute(0);
    EXPECT_EQ(g_bfo, -2000);
    Absolute(64);
    EXPECT_EQ(g_bfo, 0);
    g_rx340only = 0;
    rx331dir = 1;  // beside another radio it is not the knob's receiver
    Knob(1);
    EXPECT_EQ(g_bfo, 0);
}

TEST_F(TuneStepTest, NetworkRadioNotchShowsOnItsSliderAndLabel) {
    g_knobfn = 16;
    g_slicemode = 2;
    g_notch = 50;
    Absolute(127);
    EXPECT_EQ(g_swlpanel->Slider(2591)->GetPos(), 100);
    EXPECT_EQ(g_swlpanel->NotchLabel()->GetWindowTextString(), "100");
    Knob(-5);
    EXPECT_EQ(g_swlpanel->Slider(2591)->GetPos(), 99);
    EXPECT_EQ(g_swlpanel->NotchLabel()->GetWindowTextString(), "99");
}

TEST_F(TuneStepTest, BlankerKnobMovesTheBlankerSliderOnTheRadiosScale) {
    g_knobfn = 20;
    g_slicemode = 0;
    CSlider* nb = g_swlpanel->Slider(1539);
    ASSERT_NE(nb, nullptr);
    ASSERT_GT(g_nbmax, 1);
    Absolute(127);
    EXPECT_EQ(nb->GetPos(), g_nbmax);
    Knob(-3);
    EXPECT_EQ(nb->GetPos(), g_nbmax - 1) << "one step per event";
    Absolute(0);
    EXPECT_EQ(nb->GetPos(), 0);
    Knob(-1);
    EXPECT_EQ(nb->GetPos(), 0);
}

TEST_F(TuneStepTest, AKnobEventEndsTheMemoryScan) {
    g_memscan = 1;
    g_knobfn = 8;
    Knob(1);
    EXPECT_EQ(g_memscan, 0);
}

TEST_F(TuneStepTest, PassbandAndXitAreTurnedOnAndApplyOnce) {
    g_knobfn = KNOBFN_PBT;
    g_swlpanel->m_pbton = 0;
    Knob(1);
    EXPECT_EQ(g_swlpanel->m_pbton, 1) << "the passband button is turned on";
    EXPECT_EQ(g_knobtuning, 1) << "the knob-apply timer is pending";
    advance(60);
    EXPECT_EQ(g_knobtuning, 0);

    g_knobfn = KNOBFN_XIT;
    g_swlpanel->m_xiton = 0;
    g_step = 100;
    Absolute(127);
    EXPECT_EQ(g_swlpanel->m_xiton, 1) << "XIT is turned on";
    EXPECT_EQ(g_knobstep, 1) << "XIT has a knob-apply timer of its own";
    EXPECT_EQ(g_swlpanel->m_rit, 6400);
    advance(60);
    EXPECT_EQ(g_knobstep, 0);
}

TEST_F(TuneStepTest, VfoBKnobTunesVfoBWithTheDesenseOfCoarseSteps) {
    g_knobfn = KNOBFN_VFOB;
    g_oppvf = 1;
    OPP_radio_freq = 7.0;
    g_stepb = 10;
    g_podthreshold = 1000;
    g_poddesense = 4;
    Knob(7);
    EXPECT_EQ(Hz(OPP_radio_freq), 7000070) << "below the threshold the whole count tunes at once";
    g_stepb = 1000;
    for (int i = 0; i < 3; ++i) Knob(1);
    EXPECT_EQ(Hz(OPP_radio_freq), 7000070);
    Knob(1);
    EXPECT_EQ(Hz(OPP_radio_freq), 7001070);
    g_memtuneonly = 1;
    for (int i = 0; i < 4; ++i) Knob(1);
    EXPECT_EQ(Hz(OPP_radio_freq), 7001070) << "memory tuning only: VFO B stays";
    g_memtuneonly = 0;
    g_oppvf = 0;
    for (int i = 0; i < 4; ++i) Knob(1);
    EXPECT_EQ(Hz(OPP_radio_freq), 7001070) << "VFO B knob tuning off on the panel";
}

TEST_F(TuneStepTest, KeyerSpeedAndSquelchFollowOnTheirSliders) {
    g_knobfn = KNOBFN_KEYSPEED;
    Absolute(80);
    EXPECT_EQ(g_keyerspeed, 10);
    ASSERT_NE(g_swlpanel->Slider(726), nullptr);
    EXPECT_EQ(g_swlpanel->Slider(726)->GetPos(), 10);

    g_knobfn = KNOBFN_SQUELCH;
    g_nbsq = 0;
    Absolute(64);
    EXPECT_EQ(g_swlpanel->m_sqlsetting, 8);
    for (int i = 0; i < 20; ++i) Knob(1);
    EXPECT_EQ(g_swlpanel->m_sqlsetting, 8) << "twenty detents are not yet a step";
    Knob(1);
    EXPECT_EQ(g_swlpanel->m_sqlsetting, 9);
    if (CSlider* sq = g_swlpanel->Slider(2387)) {
        EXPECT_EQ(sq->GetPos(), 9);
    }
}

TEST_F(TuneStepTest, SidetoneBreakInAndTheSecondReceiversControls) {
    g_knobfn = KNOBFN_SIDETONE;
    g_sidetone = 100;
    Knob(5);
    EXPECT_EQ(g_sidetone, 101);
    Absolute(127);
    EXPECT_EQ(g_sidetone, 254);
    Knob(1);
    Knob(1);
    EXPECT_EQ(g_sidetone, 255) << "held at the top";

    g_knobfn = KNOBFN_CWDELAY;
    Absolute(100);
    EXPECT_EQ(g_f6kdelay, 400);
    Knob(3);
    EXPECT_EQ(g_f6kdelay, 430) << "ten per detent";
    Knob(20);
    EXPECT_EQ(g_f6kdelay, 512);

    g_knobfn = KNOBFN_VOLB;
    Absolute(127);
    EXPECT_EQ(g_volumeb, 63);
    Knob(-4);
    EXPECT_EQ(g_volumeb, 62);
    if (CSlider* vb = g_swlpanel->Slider(441)) {
        EXPECT_EQ(vb->GetPos(), 62);
    }

    g_knobfn = KNOBFN_RFGAINB;
    g_rfgainb = 40;
    Knob(-1);
    EXPECT_EQ(g_rfgainb, 41) << "counter-clockwise raises the attenuation";
    if (CSlider* rb = g_swlpanel->Slider(2499)) {
        EXPECT_EQ(rb->GetPos(), 86);
    }

    g_knobfn = KNOBFN_RITB;
    g_step = 100;
    Absolute(127);
    EXPECT_EQ(g_f6kritb, 6400);
    Knob(-3);
    EXPECT_EQ(g_f6kritb, 6300) << "one step per event";
}

TEST_F(TuneStepTest, NoiseReductionStepsOnItsSlider) {
    g_knobfn = KNOBFN_NOISE;
    CSlider* nr = g_swlpanel->Slider(1520);
    ASSERT_NE(nr, nullptr);
    Absolute(127);
    EXPECT_EQ(nr->GetPos(), 100);
    Absolute(0);
    EXPECT_EQ(nr->GetPos(), 0);
    Knob(1);
    EXPECT_EQ(nr->GetPos(), 1);
    Knob(-1);
    EXPECT_EQ(nr->GetPos(), 0);
    // Down from 5 the slider stops at 4; only below 4 does it drop to 0.
    for (int i = 0; i < 5; ++i) Knob(1);
    ASSERT_EQ(nr->GetPos(), 5);
    Knob(-1);
    EXPECT_EQ(nr->GetPos(), 4);
    Knob(-1);
    EXPECT_EQ(nr->GetPos(), 0);
}

class TuneStepRoad : public RadioRoadTest {};

TEST_F(TuneStepRoad, AKnobStepTunesTheSimulatedRadio) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 1);
    Run(3000);
    ASSERT_EQ(radio.FrequencyA(), Hz(radio_freq)) << "the program took the radio's frequency";
    const long long before = radio.FrequencyA();
    g_swlpanel->m_Knob.SetActive(1);
    g_knobfn = KNOBFN_VFOA;
    g_memtuneonly = 0;
    g_bandchanging = 0;
    g_step = 1000;
    g_podthreshold = 1000;
    g_poddesense = 2;
    AddTuneSteps(1);
    Run(400);
    EXPECT_EQ(radio.FrequencyA(), before) << "one detent of two does not tune";
    AddTuneSteps(1);
    Run(1000);
    EXPECT_EQ(radio.FrequencyA(), before + 1000);
}

// With the knob on keyer speed, single detents count up and only the sixth moves the speed by one; the
// radio gets the new speed then and not before.
TEST_F(TuneStepRoad, SingleDetentsRaiseTheKeyerSpeedOnTheSixth) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    peers::PtyTuningKnob knob;
    ASSERT_TRUE(radio.ok() && knob.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() + "\nTALVANE COMPORT=" +
         knob.path() + "\n[PREFERENCE]\n302 FUNCTION KEY 1=Keyer Speed\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);
    knob.Send(peers::PtyTuningKnob::Key(17, false) + peers::PtyTuningKnob::Key(17, true));
    Run(200);
    for (int i = 0; i < 5; ++i) {
        knob.Send(peers::PtyTuningKnob::Encoder(1));
        Run(100);
    }
    const auto before = Only(radio.Received(), "KS");
    ASSERT_FALSE(before.empty()) << "the radio is told the keyer speed";
    const int speed = std::stoi(before.back().substr(2));
    Forget();
    knob.Send(peers::PtyTuningKnob::Encoder(1));
    Run(400);
    const auto after = Only(Fresh(), "KS");
    ASSERT_EQ(after.size(), 1u) << "the sixth detent is a step";
    EXPECT_EQ(std::stoi(after[0].substr(2)), speed + 1);
}

// The squelch the knob sets reaches the radio (the TS-590: "SQ0" and the step on its 0-255 scale).
TEST_F(TuneStepRoad, ASquelchKnobPositionReachesTheSimulatedRadio) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    Run(3000);
    g_swlpanel->m_Knob.SetActive(1);
    g_knobfn = KNOBFN_SQUELCH;
    Forget();
    Absolute(64);
    Run(400);
    const auto sent = Only(Fresh(), "SQ");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "SQ0136;");
}

// With "NBSQ" at its default (1) the squelch is not stepped by relative knob events.
TEST_F(TuneStepTest, SquelchKnobStepsNothingWhileNbsqIsSet) {
    ASSERT_EQ(g_nbsq, 1) << "the default";
    g_knobfn = KNOBFN_SQUELCH;
    Absolute(64);
    ASSERT_EQ(g_swlpanel->m_sqlsetting, 8);
    for (int i = 0; i < 30; ++i) Knob(1);
    EXPECT_EQ(g_swlpanel->m_sqlsetting, 8);
}

}  // namespace

namespace {

// The VOX delay's top per radio: the knob's top position reaches it and one more detent stays there.
TEST_F(TuneStepTest, VoxDelayTopOfEachRadio) {
    g_knobfn = 24;
    struct Case {
        const char* name;
        int k2, kenwood70, omni7, omni7fp, kachina, slicemode;
        int max;
    } cases[] = {{"OmniVii", 0, 0, 1, 0, 0, 0, 127},        {"OmniViiFrontPanel", 0, 0, 0, 1, 0, 0, 127},
                 {"Ts990", 70, 2, 0, 0, 0, 0, 20},          {"Ts590", 70, 1, 0, 0, 0, 0, 32},
                 {"Kachina", 0, 0, 0, 0, 1, 0, 255},        {"Flex6000", 75, 0, 0, 0, 0, 2, 100},
                 {"PowerSdrConsole", 75, 0, 0, 0, 0, 0, 32}};
    for (const Case& c : cases) {
        g_k2 = c.k2;
        g_kenwood70 = c.kenwood70;
        g_omni7 = c.omni7;
        g_omni7fp = c.omni7fp;
        g_kachina = c.kachina;
        g_slicemode = c.slicemode;
        Absolute(127);
        EXPECT_EQ(g_voxhang, c.max) << c.name;
        Knob(1);
        EXPECT_EQ(g_voxhang, c.max) << c.name << ": no further";
        Knob(-1);
        EXPECT_EQ(g_voxhang, c.max - 1) << c.name;
    }
}

}  // namespace

namespace {

// With the two volumes linked, a knob turn of the VFO B volume moves it as its slider would: the link keeps
// the gap the knob left, so the main volume takes VFO B along from there.
TEST_F(MainWindowTest, VfoBVolumeKnobKeepsTheLinkedGapItLeaves) {
    peers::PtyLogger rx320;
    ASSERT_TRUE(rx320.ok());
    Open("[OPERATING STATUS]\nVOLUME=30\nVFOB VOLUME=20\n[INTERFACE]\nRX320 COMPORT=" + rx320.path() + "\n");
    advance(100);
    g_swlpanel->SendMessage(WM_COMMAND, IDC_VOLUME_LINK, 0);  // VFO B follows 10 below the main volume
    g_knobfn = KNOBFN_VOLB;
    for (int i = 0; i < 5; ++i) Knob(1);
    CSlider* b = g_swlpanel->Slider(441);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetPos(), 25);
    g_swlpanel->MoveSlider(2360, 40);
    EXPECT_EQ(b->GetPos(), 35) << "5 below the main volume, as the knob left it";
}

}  // namespace
