// Antenna cycles per family, the network-radio buttons, the tuner buttons and the amplifier tune cycle.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "settingswin/settings_window.h"
#include "platform/strprintf.h"
#include "shared/band_stack.h"
#include "support/main_window_fixture.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

// Adds nothing to AppTest. Each test builds its own LivePanel for a radio family, sets the shared
// globals afterwards, presses buttons by command number, then checks those globals, the button's
// text or light, and the messages that live.Sent reports.
class Antennas : public testsupport::AppTest {};

TEST_F(Antennas, TransmitAntennaCycles) {
    struct Case {
        const char* family;
        // Runs after the panel is built and the leftovers are cleared, so its values are the ones
        // the press sees; nullptr means the family needs no adjustment.
        std::function<void()> extra;
        int ant;
        int expect;
        // nullptr means the press must leave the button's text alone.
        const char* caption;
    };
    // The antenna word is coded differently per family. On the plain K3 rows '3' and '4' are
    // antennas 1 and 2 with the receive antenna on, so '3' becomes '4' and shows "Ant 2"; with
    // g_yaesu at 50 the same characters are real third and fourth antennas. The K4 and TS-990 keep
    // the 0x80 flag while the character below it steps. The anan word counts in its low bits,
    // keeps 0x10 and drops 0x80: 0x93 becomes 0x11.
    const Case cases[] = {
        {"anan", nullptr, 0x93, 0x11, "Ant 1"},
        {"anan", nullptr, 0x01, 0x02, "Ant 2"},
        {"k3", nullptr, '2', '1', "Ant 1"},
        {"k3", nullptr, '3', '4', "Ant 2"},
        {"k4", nullptr, 0x80 | '3', 0x80 | '1', "Ant 1"},
        {"ft991", nullptr, '3', '3', nullptr},  // the FT-991 group keeps a third antenna and still notifies
        {"ftdx101", [] { g_rxa3 = 0; }, '2', '3', "Ant 3"},
        {"ftdx101", [] { g_rxa3 = 1; }, '2', '1', "Ant 1"},
        {"ftdx101", nullptr, '3', '1', "Ant 1"},
        {"omni7", nullptr, '7', '1', "Ant 1"},
        {"omni7", nullptr, '4', '3', "Ant 1"},
        {"k4", nullptr, '1', '2', "Ant 2"},
        {"k4", nullptr, 0x80 | '2', 0x80 | '3', "Ant 3"},
        {"k4", nullptr, '4', '4', nullptr},
        {"ts590", [] { g_kenwood70 = 1; }, '1', '2', "Ant 2"},
        {"k3", [] { g_k2 = 0, g_savedomni7 = 1; }, '3', '4', "Ant 2"},
        {"anan", nullptr, 0x02, 0x03, "Ant 3"},
        {"anan", nullptr, 0x83, 0x01, "Ant 1"},
        {"ts590", [] { g_kenwood70 = 3; }, 0x80 | '1', 0x80 | '2', "Ant 2"},
        {"ts590", [] { g_kenwood70 = 3; }, '2', '1', "Ant 1"},
        {"ts590", [] { g_kenwood70 = 3; }, '3', '3', nullptr},
        {"ts990", nullptr, '2', '3', "Ant 3"},
        {"ts990", nullptr, 0x80 | '3', 0x80 | '4', "Ant 4"},
        {"ts990", nullptr, '5', '1', "Ant 1"},
        {"k3", [] { g_k2 = 0, g_yaesu = 30, g_rxa3 = 0; }, '2', '1', "Ant 1"},
        {"k3", [] { g_k2 = 0, g_yaesu = 40, g_rxa3 = 0; }, '2', '1', "Ant 1"},
        {"k3", [] { g_k2 = 0, g_yaesu = 50, g_rxa3 = 0; }, '2', '3', "Ant 3"},
        {"k3", [] { g_k2 = 0, g_yaesu = 50, g_rxa3 = 0; }, '3', '4', "Ant 4"},
        {"k3", [] { g_k2 = 0, g_yaesu = 20, g_yaesu20 = 1; }, '2', '1', "Ant 1"},
        {"k3", [] { g_k2 = 0, g_yaesu = 20, g_yaesu20 = 1; }, '1', '2', "Ant 2"},
        {"k3", [] { g_k2 = 0; }, '1', '2', "Ant 2"},
        {"k3", [] { g_k2 = 0; }, '3', '1', "Ant 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.ant));
        LivePanel live(c.family);
        // Must come before extra: rows such as the ftdx101 one with g_rxa3 = 1 would otherwise
        // leak into later rows, and clearing afterwards would wipe what the row asked for.
        g_savedomni7 = 0, g_rxa3 = 0;  // not part of the model a face is built for
        if (c.extra) c.extra();
        g_ant = c.ant;
        CBiStateButton* b = live.panel->Button(IDC_TX_ANT);
        ASSERT_NE(b, nullptr);
        // A marker no radio uses as a caption, so a row without a caption can tell an untouched
        // button from one rewritten with the same text.
        b->SetWindowText("x");
        live.panel->OnPanelCommand(IDC_TX_ANT);
        EXPECT_EQ(g_ant, c.expect);
        EXPECT_EQ(b->GetWindowTextString(), c.caption ? c.caption : "x");
        // Expected in every row, also where the antenna stays put, such as '4' on the K4.
        EXPECT_EQ(g_antchanged, 1);
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    }
}

// The Kachina keeps transmit and receive antennas in two 0/1 variables, shown as A and B. Starting
// them at opposite values makes each press prove its own variable moved: transmit goes 0 to 1
// ("TxAnt B"), receive 1 to 0 ("RxAnt A"), while g_ant keeps its '1'.
TEST_F(Antennas, KachinaAntennasToggleTheirOwnSettings) {
    LivePanel live("kachina");
    g_kachinaready = 1;
    g_kachinatxant = 0;
    g_kachinarxant = 1;
    g_ant = '1';
    // Any non-zero value would do: it has to differ from the 0 that a receive antenna press leaves
    // on the other radios.
    g_antstep = 5;
    live.panel->OnPanelCommand(IDC_TX_ANT);
    live.panel->OnPanelCommand(IDC_RX_ANT);
    EXPECT_EQ(g_kachinatxant, 1);
    EXPECT_EQ(g_kachinarxant, 0);
    EXPECT_EQ(live.panel->Button(IDC_TX_ANT)->GetWindowTextString(), "TxAnt B");
    EXPECT_EQ(live.panel->Button(IDC_RX_ANT)->GetWindowTextString(), "RxAnt A");
    EXPECT_EQ(g_ant, '1');
    EXPECT_EQ(g_antstep, 5) << "the Kachina keeps its antenna step";
    EXPECT_EQ(g_antchanged, 1);
}

// The receive antenna of each serial family: the word, the light and what is traced.
TEST_F(Antennas, ReceiveAntennaByRadio) {
    struct Case {
        const char* family;
        std::function<void()> extra;
        // lit is the light expected after the press, 1 or 0; -1 leaves the light unchecked.
        int ant, expect, lit;
    };
    // Three codings of "receive antenna on" appear here. The anan word toggles 0x10, the K4,
    // TS-590 and TS-990 rows toggle 0x80 over the character, and the plain K3 moves between
    // '1'/'2' and '3'/'4', so '2' becomes '4' and '4' goes back to '2'. A K3 character outside
    // those four, '5', stays as it is.
    const Case cases[] = {
        {"anan", nullptr, 0x01, 0x11, 1},
        {"anan", nullptr, 0x11, 0x01, 0},
        {"k3", [] { g_k2 = 0, g_yaesu = 30; }, '1', 0x80 | '1', 1},
        {"k3", [] { g_k2 = 0, g_yaesu = 20; }, '1', '3', 1},
        {"ts990", nullptr, 0x80 | '2', '2', 0},
        {"ts590", [] { g_kenwood70 = 3; }, '2', 0x80 | '2', 1},
        {"k4", nullptr, '1', 0x80 | '1', 1},
        {"k3", nullptr, '1', '3', 1},
        {"k3", nullptr, '2', '4', 1},
        {"k3", nullptr, '3', '1', 0},
        {"k3", nullptr, '4', '2', 0},
        {"k3", nullptr, '5', '5', -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.ant));
        LivePanel live(c.family);
        if (c.extra) c.extra();
        g_ant = c.ant;
        g_antstep = 3;
        CBiStateButton* b = live.panel->Button(IDC_RX_ANT);
        ASSERT_NE(b, nullptr);
        // Starts the light opposite to the expected state, so the check passes only if the press
        // really sets it.
        b->SetState(c.lit == 1 ? 0 : 1);
        live.panel->OnPanelCommand(IDC_RX_ANT);
        EXPECT_EQ(g_ant, c.expect);
        if (c.lit >= 0) {
            EXPECT_EQ(b->GetBiState(), c.lit);
        }
        EXPECT_EQ(g_antchanged, 1);
        EXPECT_EQ(g_antstep, 0);
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    }
}

// The second receiver's antenna: the character in bits 8-14 on the later Yaesus and the TS-990S, the
// K4's own variable, and the two bits of the others (the PowerSDR group, whose antenna is a number).
TEST_F(Antennas, SecondReceiverAntennaByRadio) {
    struct Case {
        const char* family;
        std::function<void()> extra;
        // k4r2ant is loaded into g_k4r2ant in every row, and expectK4 checks that the other
        // families leave it at 0.
        int ant, k4r2ant;
        int expectAnt, expectK4;
        const char* caption;
    };
    // On the TS-990 an empty second character steps to '2', and '4' wraps to '1' with bit 15 kept.
    // The anan rows go from neither bit to 0x08 ("R2 RX1"), then 0x20 ("R2 RX2"), then neither
    // ("R2 A1"), with the low bits untouched; setting g_yaesu to 40 does not move them to the
    // character coding. The K4 rows leave g_ant alone and keep the 0x80 flag in g_k4r2ant.
    const Case cases[] = {
        {"ts990", nullptr, 0x80 | '1', 0, 0x80 | '1' | ('2' << 8), 0, "R2 A2"},
        {"ts990", nullptr, '1' | ('4' << 8) | 0x8000, 0, '1' | ('1' << 8) | 0x8000, 0, "R2 A1"},
        {"k3", [] { g_k2 = 0, g_yaesu = 50; }, '1' | ('2' << 8), 0, '1' | ('3' << 8), 0, "R2 A3"},
        {"k3", [] { g_k2 = 0, g_yaesu = 50; }, '1' | ('3' << 8), 0, '1' | ('4' << 8), 0, "R2 A4"},
        {"anan", [] { g_yaesu = 40; }, 0x01, 0, 0x09, 0, "R2 RX1"},
        {"k4", nullptr, '1', 0x80 | '3', '1', 0x80 | '1', "R2 A1"},
        {"k4", nullptr, '1', '1', '1', '2', "R2 A2"},
        {"anan", nullptr, 0x02 | 0x08, 0, 0x02 | 0x20, 0, "R2 RX2"},
        {"anan", nullptr, 0x02 | 0x20, 0, 0x02, 0, "R2 A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.ant));
        LivePanel live(c.family);
        if (c.extra) c.extra();
        g_ant = c.ant;
        g_k4r2ant = c.k4r2ant;
        CBiStateButton* b = live.panel->Button(2614);
        // The button is optional here: without it the row still checks both antenna variables.
        if (b) b->SetWindowText("x");
        live.panel->OnPanelCommand(2614);
        EXPECT_EQ(g_ant, c.expectAnt);
        EXPECT_EQ(g_k4r2ant, c.expectK4);
        if (b) {
            EXPECT_EQ(b->GetWindowTextString(), c.caption);
        }
        EXPECT_EQ(g_antchanged, 1);
    }
}

// "R2 RX" switches the second receiver's receive antenna on and off, lit while it is on.
TEST_F(Antennas, SecondReceiverReceiveAntennaLightsWhileOn) {
    LivePanel live("ts990");
    CSwlPanel* p = live.panel;
    g_ant = '1';
    CBiStateButton* b = p->Button(2617);
    ASSERT_NE(b, nullptr);
    Click(p, 2617);
    // Bit 15 carries the state beside the main receiver's character: 0x31 becomes 0x8031, and the
    // second press takes the bit out again.
    EXPECT_EQ(g_ant, '1' | 0x8000);
    EXPECT_EQ(b->GetBiState(), 1);
    EXPECT_EQ(g_antchanged, 1);
    EXPECT_TRUE(live.Sent(ID_SWL_CHANGE));
    Click(p, 2617);
    EXPECT_EQ(g_ant, '1');
    EXPECT_EQ(b->GetBiState(), 0);
}

TEST_F(Antennas, ResetPanAsksTheMainWindow) {
    LivePanel live("flex6000");
    live.panel->OnPanelCommand(2641);
    EXPECT_TRUE(live.Sent(2642));
}

TEST_F(Antennas, FlexAntennasGoToTheMainWindowAtOnce) {
    LivePanel live("flex6000");
    CSwlPanel* p = live.panel;
    g_rxant = 2;
    g_txant = 1;
    // The caption and g_txant disagree on purpose. The press ends on antenna 1 with "ANT1"
    // although g_txant was 1 already, so the step follows the antenna shown on the button, not the
    // variable.
    p->Button(IDC_TX_ANT)->SetWindowText("ANT2");
    p->OnPanelCommand(IDC_TX_ANT);
    EXPECT_EQ(g_txant, 1);
    EXPECT_EQ(p->Button(IDC_TX_ANT)->GetWindowTextString(), "ANT1");
    // The Flex antenna word is 256 plus the receive antenna, so a transmit press leaves it at 258
    // here.
    EXPECT_EQ(g_ant, 256 + 2);
    EXPECT_TRUE(live.Sent(ID_F6K_TXANT));
    EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
    struct Case {
        int model, from, expect;
        const char* caption;
    };
    // The next receive antenna depends on the model: from 2 the 6600 goes to 5 and the 6400 to 3,
    // while the 6300 steps from 1 to 2 and wraps from 6 to 1.
    const Case cases[] = {
        {6600, 2, 5, "RX_B"}, {6400, 2, 3, "RX_A"}, {6300, 1, 2, "ANT2"}, {6300, 6, 1, "ANT1"}};
    for (const Case& c : cases) {
        g_f6kmodel = c.model;
        g_rxant = c.from;
        p->OnPanelCommand(IDC_RX_ANT);
        EXPECT_EQ(g_rxant, c.expect) << c.model;
        EXPECT_EQ(p->Button(IDC_RX_ANT)->GetWindowTextString(), c.caption);
    }
    // Asked once after all four presses, so it shows that the message was sent, not that each
    // press sent it.
    EXPECT_TRUE(live.Sent(ID_F6K_RXANT));
}

// The Flex transverter ports: the transmit side (2501) and the receive side (the right click of the
// receive antenna button, 2619) name the port on their antenna button; the 6600 and 6700 have two ports.
TEST_F(Antennas, FlexTransverterPortsByModel) {
    struct Case {
        int model, id;
        // One entry per press, in order, with the matching caption in captions.
        std::vector<int> ports;
        std::vector<std::string> captions;
    };
    // Two-port models alternate and show "XVTA" and "XVTB"; single-port models stay on the same
    // port with "XVTR" however often they are pressed. The receive side uses 4 and 6, passing over
    // 5, which the 6600 shows as "RX_B".
    const Case cases[] = {
        {6600, 2501, {3, 4, 3}, {"XVTA", "XVTB", "XVTA"}},
        {6700, 2501, {3, 4}, {"XVTA", "XVTB"}},
        {6400, 2501, {3, 3}, {"XVTR", "XVTR"}},
        {6300, 2501, {3}, {"XVTR"}},
        {6700, 2619, {4, 6, 4}, {"XVTA", "XVTB", "XVTA"}},
        {6600, 2619, {4, 6}, {"XVTA", "XVTB"}},
        {6500, 2619, {4, 4}, {"XVTR", "XVTR"}},
        {6300, 2619, {4}, {"XVTR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.id);
        LivePanel live("flex6000");
        CSwlPanel* p = live.panel;
        g_f6kmodel = c.model;
        g_txant = 1;
        g_rxant = 1;
        const bool tx = c.id == 2501;
        for (size_t i = 0; i < c.ports.size(); ++i) {
            p->OnPanelCommand(c.id);
            EXPECT_EQ(tx ? g_txant : g_rxant, c.ports[i]) << "press " << i + 1;
            EXPECT_EQ(p->Button(tx ? IDC_TX_ANT : IDC_RX_ANT)->GetWindowTextString(), c.captions[i])
                << "press " << i + 1;
        }
        // Only the receive antenna is part of the Flex antenna word, so the transmit rows have
        // nothing to compare.
        if (!tx) {
            EXPECT_EQ(g_ant, 256 + c.ports.back());
        }
        EXPECT_TRUE(live.Sent(tx ? ID_F6K_TXANT : ID_F6K_RXANT));
        EXPECT_FALSE(live.Sent(ID_SWL_CHANGE));
    }
}

// The antennas run from 1 to 6: six steps up from 1 come back to 1, and one step down from there
// lands on 6.
TEST_F(Antennas, MonitorPanAntennaWrapsBothWays) {
    LivePanel live("flex6000");
    g_monpanant = 1;
    for (int i = 0; i < 6; ++i) live.panel->OnPanelCommand(2643);
    EXPECT_EQ(g_monpanant, 1);
    live.panel->OnPanelCommand(2645);
    EXPECT_EQ(g_monpanant, 6);
    EXPECT_TRUE(live.Sent(ID_CHECK_PANS));
}

// Either direction of the monitor-pan antenna brings its button into view.
TEST_F(Antennas, MonitorPanAntennaButtonShowsOnEitherDirection) {
    for (int id : {2643, 2645}) {
        SCOPED_TRACE(id);
        // A new panel for each direction, since a button already brought into view by the first
        // would let the second pass.
        LivePanel live("flex6000");
        CWnd* b = live.panel->Control(2643);
        ASSERT_NE(b, nullptr);
        live.panel->OnPanelCommand(id);
        EXPECT_TRUE(b->IsWindowVisible());
    }
}

// Both presses ask for 1 because the request is derived from g_rsokapplied, which stays 0 between
// them. Toggling g_rsok itself would undo the first press with the second.
TEST_F(Antennas, RsOkRequestsTheOppositeOfWhatWasApplied) {
    LivePanel live("tentec");
    g_rsokapplied = 0;
    live.panel->OnPanelCommand(2495);
    live.panel->OnPanelCommand(2495);
    EXPECT_EQ(g_rsok, 1);
}

TEST_F(Antennas, AutoTunerOnTheK3OnlyAsksTheRadio) {
    LivePanel live("k3");
    g_internaltuner = 0;
    live.panel->OnPanelCommand(564);
    EXPECT_EQ(g_tunerstate, 50);
}

// The radio's own tuner is bypassed by the change notice's sender: without the notice nothing would
// reach the radio until the next unrelated change.
TEST_F(Antennas, BypassOnARadioTunerAsksTheRadioAtOnce) {
    for (const char* family : {"k3", "ts590"}) {
        LivePanel live(family);
        g_internaltuner = 0;
        g_tunerstate = 0;
        live.panel->OnPanelCommand(566);
        EXPECT_EQ(g_tunerstate, 60) << family;
        EXPECT_TRUE(live.Sent(ID_SWL_CHANGE)) << family;
    }
}

// Starting the cycle saves what it is about to change: power 100 goes to g_savedpower before
// g_tunerpower's 40 replaces it, and VFO A goes to band-stack entry 38 while the mode turns from
// USB to CW.
TEST_F(Antennas, AutoTunerOnATenTecPreparesATuneCycle) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_tunerpower = 40;
    g_power = 100;
    p->m_vfoa = 7.1;
    p->m_mode = MODE_USB;
    g_current_band = 2;
    p->OnPanelCommand(564);
    EXPECT_EQ(g_tunerstate, 1);
    EXPECT_EQ(g_savedpower, 100);
    EXPECT_EQ(g_power, 40);
    EXPECT_EQ(p->m_mode, MODE_CW);
    EXPECT_DOUBLE_EQ(g_bandstack[38].vfoa, 7.1);
    EXPECT_EQ(g_manualmode, 1);
    // Too high for the tuner: nothing.
    LivePanel high("tentec");
    g_tunerstate = 0;
    high.panel->m_vfoa = 31.0;
    high.panel->OnPanelCommand(564);
    EXPECT_EQ(g_tunerstate, 0);
}

// The first press starts the cycle and the second ends it. In between the offset of 5000 Hz moves
// VFO A from 14.2 to 14.205 MHz, g_step takes the value of g_step4, g_knobfn becomes 5, and the
// power comes from the band's own tunepower.
TEST_F(Antennas, AmplifierTuneCycleRestoresWhatItChanged) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_current_band = 13;
    p->m_vfoa = 14.2;
    p->m_mode = MODE_USB;
    g_sentmode = '1';
    g_step = 10;
    g_step4 = 1000;
    g_amptuneoffset = 5000;
    g_bandstack[13].tunepower = 30;
    g_power = 100;
    g_knobfn = 0;
    p->OnPanelCommand(555);
    EXPECT_EQ(g_amtnactive, 1);
    EXPECT_NEAR(p->m_vfoa, 14.205, 1e-9);
    EXPECT_EQ(p->m_mode, MODE_CW);
    EXPECT_DOUBLE_EQ(g_step, 1000);
    EXPECT_EQ(g_knobfn, 5);
    EXPECT_EQ(g_power, 30);
    EXPECT_TRUE(live.Sent(556));
    g_power = 45;  // adjusted with the knob meanwhile
    p->OnPanelCommand(555);
    EXPECT_EQ(g_amtnactive, 0);
    EXPECT_NEAR(p->m_vfoa, 14.2, 1e-9);
    EXPECT_DOUBLE_EQ(g_step, 10);
    EXPECT_EQ(g_knobfn, 0);
    // The power in force when the cycle ends becomes the band's tune power, so the knob's 45
    // replaces the stored 30.
    EXPECT_EQ(g_bandstack[13].tunepower, 45);
    // The band left for the cycle is the current band again, its button lit.
    EXPECT_EQ(g_current_band, 13);
    EXPECT_EQ(p->Button(40126)->GetBiState(), 1);
}

// With "AMPTUNE DISABLE KEYING LOOP" set but no keying loop ticked at the start, the cycle's end has no loop
// to tick again and tells the main window of no settings change.
TEST_F(Antennas, AmplifierTuneCycleLeavesAKeyingLoopThatWasOffAlone) {
    LivePanel live("tentec");
    CSwlPanel* p = live.panel;
    g_amptunedisablekeyingloop = 1;
    p->m_vfoa = 14.2;
    Click(p, 555);
    ASSERT_EQ(g_amtnactive, 1);
    Click(p, 555);
    ASSERT_EQ(g_amtnactive, 0);
    // Asked after both presses, so neither the start nor the end may have sent it.
    EXPECT_FALSE(live.Sent(ID_TXOPS_CHANGED));
}

}  // namespace

namespace {

// "Rcl Tnr" starts its cycle only below the tuner's upper frequency for the radio: 30 MHz up to code 69,
// 55 MHz from code 61; a running cycle or blocked changes refuse it as well.
TEST_F(Antennas, TunerRecallOnlyBelowTheTunersTopFrequency) {
    struct Case {
        double mhz;
        int k2;
        bool starts;
    };
    // Both limits are inclusive: 30.0 and 55.0 start, 30.001 and 55.001 do not. Codes 61 to 69
    // fall under both limits and the lower one decides, so 40.0 is refused at 61 but starts at
    // 100.
    const Case cases[] = {{30.0, 0, true},   {30.001, 0, false},  {30.001, 69, false}, {30.001, 70, true},
                          {55.0, 70, true},  {55.001, 70, false}, {55.001, 61, false}, {40.0, 61, false},
                          {40.0, 100, true}, {55.001, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mhz << " k2 " << c.k2);
        LivePanel live("tentec");
        CSwlPanel* p = live.panel;
        g_k2 = c.k2;
        g_tunerstate = 0;
        g_tunecount = 0;
        p->m_vfoa = c.mhz;
        p->OnPanelCommand(594);
        EXPECT_EQ(g_tunerstate, c.starts ? 1 : 0);
        EXPECT_EQ(g_tunecount, c.starts ? 11 : 0);
    }
    LivePanel live("tentec");
    g_tunerstate = 2;
    // A frequency well inside the limit, so that only the running cycle can be the reason for the
    // refusal.
    live.panel->m_vfoa = 14.0;
    live.panel->OnPanelCommand(594);
    EXPECT_EQ(g_tunerstate, 2) << "a running cycle is left alone";
}

// The amplifier tune cycle takes the filter preset "AMP TUNE FILTER POSITION" names when it is 1 to 12, and
// preset 6 otherwise; that preset's button lights.
struct AmpTuneFilterRow {
    int position;
    int lit;
};

// Runs the whole program for each row, so the position travels from the settings text through
// loading to the panel instead of being set in a global.
class StartedAmpTune : public MainWindowTest, public ::testing::WithParamInterface<AmpTuneFilterRow> {};

TEST_P(StartedAmpTune, LightsTheFilterPresetTheSettingsName) {
    Open(strprintf("[OPERATING STATUS]\nAMP TUNE FILTER POSITION=%d\nVFO-A FREQUENCY=14.2\n", GetParam().position));
    ASSERT_NE(g_swlpanel, nullptr);
    Click(g_swlpanel, 555);  // "AmTn"
    ASSERT_EQ(g_swlpanel->ButtonState(555), 1);
    // Checks all twelve preset buttons, numbered 401 to 412, so a second one left lit fails as
    // well.
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(g_swlpanel->ButtonState(400 + n), n == GetParam().lit ? 1 : 0) << n;
}

// Both ends of the valid range and the values just outside it: 1 and 12 are used as they are, 0
// and 13 fall back to preset 6.
INSTANTIATE_TEST_SUITE_P(Positions, StartedAmpTune,
                         ::testing::Values(AmpTuneFilterRow{1, 1}, AmpTuneFilterRow{12, 12},
                                           AmpTuneFilterRow{0, 6}, AmpTuneFilterRow{13, 6}),
                         [](const ::testing::TestParamInfo<AmpTuneFilterRow>& info) {
                             // The position becomes part of the test name, which GoogleTest
                             // requires to be unique and free of signs, so a repeated or negative
                             // position would need another naming.
                             return "Position" + std::to_string(info.param.position);
                         });

}  // namespace
