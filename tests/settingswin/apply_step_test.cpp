// The settings apply step on the real main window: an apply with nothing changed is silent, and each block
// acts on a change, against a simulated radio and accessories on pseudo-terminals.
#include "settingswin/apply_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/color_names.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "peers/pty_logger.h"
#include "peers/pty_radio.h"
#include "peers/remote_peer.h"
#include "platform/serial.h"
#include "platform/usb_devices.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/fake_usb_fixture.h"
#include "support/radio_fixture.h"
#include "support/saved_line.h"

namespace {

// Fixture for the apply tests. A test opens the program with a settings text, changes controls by
// name through Box, Edit and PortList, runs Apply, and then checks globals, control texts, trace
// lines and the bytes that reached the simulated devices. The helpers reach into the settings
// window, so Open has to come first.
class ApplyStep : public RadioRoadTest {
  protected:
    void TearDown() override {
        // The controls in made_ were created as children of the settings window, so they are
        // destroyed before the base fixture begins its own teardown.
        made_.clear();
        RadioRoadTest::TearDown();
    }
    // Dereferences the global without a check, so a call before Open has created the settings
    // window would crash the test.
    CTransOps& W() { return *g_transops; }

    // Controls of other pages: made here under their name when this build's window has none, so that the
    // test holds with or without them. Values always go through the name.
    void Box(const std::string& name, int id, int check) {
        // The lookup needs the name as well as the id, because many fields share one id: 2405, for
        // example, serves the transverter and the drive power fields alike.
        if (!W().Field(name, id)) {
            auto b = std::make_unique<CButton>();
            b->Create(name.c_str(), WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 10, 10), &W(), id);
            W().Name(b.get(), name);
            // The window was given the raw pointer under the control's name. Moving the unique_ptr
            // into the vector leaves the object where it is, so that pointer stays good until
            // TearDown.
            made_.push_back(std::move(b));
        }
        W().SetCheckOf(name, check, id);
    }
    // Works as Box does, for a text field: the control is made only on the first use of a name,
    // and the text is set on each call.
    void Edit(const std::string& name, int id, const std::string& text) {
        if (!W().Field(name, id)) {
            auto e = std::make_unique<CEdit>();
            e->Create(WS_CHILD, CRect(0, 0, 10, 10), &W(), id);
            W().Name(e.get(), name);
            made_.push_back(std::move(e));
        }
        W().SetTextOf(name, text, id);
    }
    // A port list holding the entries, with the named one selected.
    void PortList(const std::string& key, int id, const std::vector<std::string>& entries,
                  const std::string& selected) {
        // The key is both the control's name and the name of the port setting, as with "LPROTOR
        // COMPORT".
        auto* list = W().FieldAs<CListBox>(key, id);
        if (!list) {
            auto l = std::make_unique<CListBox>();
            l->Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 10, 10), &W(), id);
            W().Name(l.get(), key);
            list = l.get();
            made_.push_back(std::move(l));
        }
        // Entries already in the list are skipped, so a test can call this again with the same
        // ports merely to move the selection.
        for (const auto& e : entries)
            if (list->FindStringExact(-1, e.c_str()) < 0) list->AddString(e.c_str());
        // The selected name must be one of the entries or already listed. Otherwise the search
        // returns -1 and the list is left with no selection.
        list->SetCurSel(list->FindStringExact(-1, selected.c_str()));
    }
    std::string Text(const std::string& name, int id) { return W().TextOf(name, id); }
    // Goes through the main window's handler, so the whole apply runs. Tests that need the resend
    // flag of a single block call that block directly instead.
    void Apply() { g_mainwin->OnTxOpsPanelChanged(); }
    // The settings as the exit save writes them.
    std::string SavedSettings() {
        // Writes the file first and then reads it back, so the returned text reflects the settings
        // at this moment and two results can be compared as a whole.
        SaveOper();
        return dir.read("talvane.ini");
    }
    // Takes the bytes out of the logger, so each call returns only what arrived since the one
    // before. A call whose result is ignored drops earlier traffic before the step under test.
    static std::string Sent(peers::PtyLogger& p) { return p.Take(30); }

    // Owns the controls that Box, Edit and PortList had to make; the settings window holds only
    // plain pointers to them.
    std::vector<std::unique_ptr<CWnd>> made_;
};

TEST_F(ApplyStep, RunsItsBlocksInOrderAndHandsOnToTheSecondStep) {
    Open();
    ASSERT_TRUE(g_transops);
    Apply();
    EXPECT_TRUE(InOrder({"OnTxOpsPanelChanged 0", "check port", "init txops 3", "init txops end"}));
}

// After the window shows the settings, an apply sends nothing to the radio or the accessories and changes
// no setting.
TEST_F(ApplyStep, AnApplyWithNothingChangedIsSilent) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    peers::PtyLogger acom, rotor;
    ASSERT_TRUE(radio.ok() && acom.ok() && rotor.ok());
    radio_ = &radio;
    // All three devices are named in the settings text, so the program opens them by its normal
    // start-up path and the later apply finds their ports already in use.
    Open("[OPERATING STATUS]\nKENWOOD=9\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nACOM COMPORT=" + acom.path() + "\nLPROTOR COMPORT=" + rotor.path() + "\n");
    ASSERT_TRUE(g_transops);
    Run(300);
    ASSERT_EQ(g_acom, 1);
    ASSERT_EQ(g_lprotor, 1);
    ASSERT_TRUE(SerialIsOpen(LPRotoridCommDev));
    // Shows the current settings in the window's controls. The lines after it do the same for
    // controls the helpers may have made, since an empty field or a clear box would be read as a
    // change.
    g_mainwin->InitTxOps();
    Box("LP-Rotor", 2463, 1);
    PortList("LPROTOR COMPORT", 6130, {"NONE", rotor.path()}, rotor.path());
    Box("Using Flex PGXL", 2460, g_usingpgxlamp);
    Box("Transmit Follows License Class", 1501, g_followlicense);
    Edit("6m Drive Power Max (0-255)", 2405, std::to_string(g_sixmeterpower));
    Apply();  // brings whatever this build's window has not initialised into line
    Run(100);
    // Whatever the first apply sent is dropped here, for both accessories and the radio, so the
    // checks below see the second apply alone.
    Sent(acom);
    Sent(rotor);
    Forget();
    const std::string before = SavedSettings();
    // The handle is kept for comparison: a port closed and opened again under the same name could
    // pass a check of the name alone.
    const HANDLE rotorPort = LPRotoridCommDev;
    // Marks the present end of the trace. Find looks from this line on and returns -1 when the
    // text is not there.
    const int traced = Lines();

    Apply();
    Settle();
    EXPECT_EQ(Fresh(), std::vector<std::string>{}) << "nothing to the radio";
    EXPECT_EQ(Sent(acom), "AqS\r") << "the write-only amplifier is only told its state again";
    EXPECT_EQ(Sent(rotor), "");
    EXPECT_EQ(LPRotoridCommDev, rotorPort) << "a port whose name stayed is not reopened";
    EXPECT_EQ(SavedSettings(), before);
    EXPECT_EQ(Find("lprotor reopen", traced), -1);
}

// The state is repeated on each later apply, whether or not it changed: "AqS" before the operate
// button and "AqO" after it, with the second "AqO" showing that the new state was kept.
TEST_F(ApplyStep, AcomHearsItsStateOnEveryApplyButTheFirst) {
    peers::PtyLogger acom;
    ASSERT_TRUE(acom.ok());
    Open("[INTERFACE]\nACOM COMPORT=" + acom.path() + "\n");
    ASSERT_EQ(g_acom, 1);
    // Drops what start-up sent, so that the empty result after the first apply speaks for that
    // apply only.
    Sent(acom);
    Apply();
    EXPECT_EQ(Sent(acom), "") << "the first apply after start";
    Apply();
    EXPECT_EQ(Sent(acom), "AqS\r");
    AmpPanelButton(1531);  // operate; the notice runs the apply one "SWL TIME" later
    advance(200);
    EXPECT_EQ(Sent(acom), "AqO\r");
    Apply();
    EXPECT_EQ(Sent(acom), "AqO\r");
}

// A panel button only leaves a request, which the next apply sends and clears. The third apply,
// with no button pressed before it, therefore has to send nothing.
TEST_F(ApplyStep, AlphaRequestsGoToTheAmplifierOnce) {
    peers::PtyLogger amp;
    ASSERT_TRUE(amp.ok());
    Open("[INTERFACE]\nALPHA 87A COMPORT=" + amp.path() + "\n");
    ASSERT_EQ(g_amp_type, 1);
    Sent(amp);
    // Sets the starting point to powered but not in operate, so that pressing 1531 asks for "OPER
    // ON".
    g_a87oper = 0;
    g_amp_power = 1;
    AmpPanelButton(1531);
    Apply();
    EXPECT_EQ(Sent(amp), "OPER ON\r\n");
    AmpPanelButton(1561);
    Apply();
    EXPECT_EQ(Sent(amp), "^FLC;");
    Apply();
    EXPECT_EQ(Sent(amp), "");
}

TEST_F(ApplyStep, AServersNewPortDropsTheLinkAndABadPortIsRefused) {
    // The server listens on all interfaces: ports free on this machine, not fixed ones another run may hold.
    const long first = peers::FreeTcpPort();
    // Drawn again until it differs from the first port; with two equal numbers the second case
    // would be no change and no link would be dropped.
    long second = peers::FreeTcpPort();
    while (second == first) second = peers::FreeTcpPort();
    const std::string one = std::to_string(first), two = std::to_string(second);
    Open("[INTERFACE]\nRADIO SERVER=1\n[OPERATING STATUS]\nTCP PORT=" + one + "\n");
    ASSERT_EQ(g_radioserver, 1);
    ASSERT_EQ(g_tcpport, first);
    // The cases run in order on one open program, so each starts from the port the one before it
    // left. 70000 lies above the highest TCP port, 65535, and "port" is no number: both leave the
    // second port stored, put it back in the field and keep the link.
    const struct {
        std::string typed;
        long stored;
        std::string shown;
        bool dropped;
    } cases[] = {{one, first, one, false},
                 {two, second, two, true},
                 {"70000", second, two, false},
                 {"port", second, two, false}};
    for (const auto& c : cases) {
        Edit("TCP PORT", 2593, c.typed);
        // Taken just before the apply in each round, so that the "New port or IP" line of an
        // earlier case cannot be found again.
        const int from = Lines();
        Apply();
        EXPECT_EQ(g_tcpport, c.stored) << c.typed;
        EXPECT_EQ(Text("TCP PORT", 2593), c.shown) << c.typed;
        EXPECT_EQ(Find("New port or IP", from) >= 0, c.dropped) << c.typed;
    }
    // The server's field is no Thetis port: the Thetis port the file holds stays as it was.
    SaveOper();
    EXPECT_EQ(testsupport::SavedLine(dir.read("talvane.ini"), "THETIS PORT"), "THETIS PORT=13013");
}

// The server's port as the operator changes it: after the apply a client reaches the server on the new port,
// and the old one no longer answers.
TEST_F(ApplyStep, AServerListensOnItsNewPortAfterTheApply) {
    const long first = peers::FreeTcpPort();
    long second = peers::FreeTcpPort();
    while (second == first) second = peers::FreeTcpPort();
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=9\nTCP PORT=" + std::to_string(first) +
         "\n[INTERFACE]\nRADIO SERVER=1\nCOMPORT=" + radio.path() + "\n");
    Run(1500);  // the radio answers; the once-a-second step opens the listening socket
    {
        // The inner block ends this client's connection before the port is changed, so the later
        // attempts start with no client of this test connected.
        peers::RemotePeer before;
        ASSERT_TRUE(before.Connect(static_cast<int>(first))) << "the server listens on its stored port";
    }
    Run(1500);
    Edit("TCP PORT", 2593, std::to_string(second));
    Apply();
    // The apply itself does not have to move the listening socket. Time must pass for the timed
    // steps to open it on the new port.
    Run(2500);
    // Two separate peers, so the attempt on the old port does not depend on the state left by the
    // successful connection.
    peers::RemotePeer client, late;
    EXPECT_TRUE(client.Connect(static_cast<int>(second))) << "the new port";
    EXPECT_FALSE(late.Connect(static_cast<int>(first))) << "the old port";
}

TEST_F(ApplyStep, AnOperatorClientsPortFieldReachesTheLink) {
    Open("[INTERFACE]\nOPERATOR CLIENT=1\n[OPERATING STATUS]\nTCP RADIO IP=127.0.0.9\nTCP PORT=17152\n");
    ASSERT_EQ(g_operatorclient, 1);
    // Edit would quietly make a field of its own if the window had none, and the test would then
    // prove nothing about the real one.
    ASSERT_NE(W().Field("TCP PORT", 2593), nullptr) << "the window's own port field";
    Edit("TCP PORT", 2593, "17300");
    Apply();
    EXPECT_EQ(g_tcpport, 17300);
}

// Port and address both feed the one link, so the port field is first filled with the current
// port. Only the address can then cause the "New port or IP" line.
TEST_F(ApplyStep, AClientsServerAddressIsCutToItsSettingAndChangesTheLink) {
    Open("[INTERFACE]\nOPERATOR CLIENT=1\n[OPERATING STATUS]\nTCP RADIO IP=127.0.0.9\n");
    ASSERT_EQ(g_operatorclient, 1);
    Edit("TCP PORT", 2593, std::to_string(g_tcpport));
    Edit("TCP RADIO IP", 2593, "127.0.0.9");
    int from = Lines();
    Apply();
    EXPECT_EQ(Find("New port or IP", from), -1);
    // Eighty characters are typed and 63 are kept. The field must show the cut text too, or the
    // next apply would compare the longer text with the setting.
    Edit("TCP RADIO IP", 2593, std::string(80, 'a'));
    from = Lines();
    Apply();
    EXPECT_EQ(g_tcpradioip, std::string(63, 'a'));
    EXPECT_EQ(Text("TCP RADIO IP", 2593), std::string(63, 'a'));
    EXPECT_GE(Find("New port or IP", from), 0);
}

TEST_F(ApplyStep, AccessoryPortIsReopenedOnlyWhenItsNameChanged) {
    peers::PtyLogger first, second;
    ASSERT_TRUE(first.ok() && second.ok());
    Open("[INTERFACE]\nLPROTOR COMPORT=" + first.path() + "\n");
    ASSERT_EQ(g_lprotor, 1);
    Box("LP-Rotor", 2463, 1);
    const std::vector<std::string> ports = {"NONE", first.path(), second.path()};
    PortList("LPROTOR COMPORT", 6130, ports, first.path());
    int from = Lines();
    Apply();
    EXPECT_EQ(Find("lprotor reopen", from), -1);

    // The same entries are passed again, so nothing is added to the list and only the selection
    // moves to the second port.
    PortList("LPROTOR COMPORT", 6130, ports, second.path());
    from = Lines();
    Apply();
    EXPECT_GE(Find("lprotor reopen", from), 0);
    EXPECT_EQ(g_portname[PORT_LPROTOR], second.path());
    ASSERT_TRUE(SerialIsOpen(LPRotoridCommDev));
    DWORD error = 0;
    // A byte written through the global handle must come out at the second terminal. This shows
    // that the handle itself was replaced and not just the stored name.
    SerialWrite(LPRotoridCommDev, "X", 1, 100, &error);
    EXPECT_EQ(Sent(second), "X") << "the new port is the one in use";

    // Cleared: the port setting becomes "NONE" and nothing is opened. Checked again with the same name: the
    // port is opened although the name did not change.
    Box("LP-Rotor", 2463, 0);
    from = Lines();
    Apply();
    EXPECT_EQ(g_lprotor, 0);
    EXPECT_EQ(g_portname[PORT_LPROTOR], "NONE");
    EXPECT_GE(Find("LPRotor NONE", from), 0);
    EXPECT_EQ(Find("lprotor reopen", from), -1);
    Box("LP-Rotor", 2463, 1);
    from = Lines();
    Apply();
    EXPECT_GE(Find("lprotor reopen", from), 0);
    EXPECT_EQ(g_lprotor, 1);
}

// Calls the block directly to see its resend flag, which it raises only when the setting changes:
// a box equal to the setting leaves it at 0, and checking the box sets it to 1.
TEST_F(ApplyStep, LicenceClassAsksForTheFrequencyAgain) {
    Open();
    Box("Transmit Follows License Class", 1501, g_followlicense);
    int resend = 0;
    apply::ApplyAmplifierLinkPorts(W(), resend);
    EXPECT_EQ(resend, 0);
    Box("Transmit Follows License Class", 1501, 1);
    apply::ApplyAmplifierLinkPorts(W(), resend);
    EXPECT_EQ(resend, 1);
    EXPECT_EQ(g_followlicense, 1);
}

TEST_F(ApplyStep, CwPitchIsRoundedToTheRadiosSteps) {
    Open();
    // The steps round down, not to the nearest: 437 becomes 400 with 50 Hz steps, where the
    // nearest would be 450, and 430 with 10 Hz steps. A stored pitch is shown padded to four
    // characters, while the last case keeps 437 as typed.
    const struct {
        int k2, yaesu, kenwood70;
        const char* typed;
        int stored;
        const char* shown;
        int resend;
    } cases[] = {
        {80, 30, 0, "437", 400, " 400", 0},    // FT-2000: 50 Hz steps from 400
        {70, 0, 2, "437", 430, " 430", 0},     // TS-990S: 10 Hz steps
        {80, 30, 0, "1234", 1000, "1000", 0},  // at most 1000
        {70, 0, 2, "250", 300, " 300", 0},     // at least 300
        {0, 0, 0, "437", 437, "437", 1},       // a Ten-Tec sends its BFO with the frequency
    };
    for (const auto& c : cases) {
        g_k2 = c.k2;
        g_yaesu = c.yaesu;
        g_kenwood70 = c.kenwood70;
        // Each case starts from 700, which none of them stores, so every one is a real change and
        // cannot pass on the value left by the case before.
        g_bfo = 700;
        Edit("CW Pitch", 2369, c.typed);
        int resend = 0;
        apply::ApplyOperatingOptions(W(), resend);
        EXPECT_EQ(g_bfo, c.stored) << c.typed;
        EXPECT_EQ(Text("CW Pitch", 2369), c.shown) << c.typed;
        EXPECT_EQ(resend, c.resend) << c.typed;
    }
}

TEST_F(ApplyStep, TransverterOffsetsAndBandEdges) {
    Open();
    // The offset is the distance between lower limit and IF, plus the crystal correction in Hz:
    // 144 - 28 + 0.002 = 116.002. The distance is taken without its sign, so 10 and 28 give
    // 18.002. With both limits 0 the transverter is off and its band gets low 90000 and high 0, a
    // range no frequency can fall into.
    const struct {
        const char *lower, *upper, *ifreq, *crystal;
        int enabled;
        double offset, low, high;
    } cases[] = {
        {"144", "148", "28", "2000", 1, 116.002, 144, 148},
        {"10", "11", "28", "2000", 1, 18.002, 10, 11},
        {"0", "0", "28", "0", 0, 28, 90000, 0},
    };
    for (const auto& c : cases) {
        Edit("User 2 Lower Limit", 2405, c.lower);
        Edit("User 2 Upper Limit", 2405, c.upper);
        Edit("User 2 IF", 2405, c.ifreq);
        Edit("User 2 Crystal Correction", 2405, c.crystal);
        Edit("User 2 Button Text", 2405, "432MHZ");
        Apply();
        const UserTransverter& tv = g_usertransverters[2];
        EXPECT_EQ(tv.enabled, c.enabled) << c.lower;
        EXPECT_NEAR(tv.offset, c.offset, 1e-9) << c.lower;
        EXPECT_EQ(g_bandstack[34].low, c.low) << c.lower;
        EXPECT_EQ(g_bandstack[34].high, c.high) << c.lower;
        EXPECT_EQ(tv.label, "432MH") << "five characters";
    }
}

// The stored IF is 14 and not the typed 36, and the 1000 Hz correction is added to it, giving
// 14.001. A drive power of 300 is outside 0 to 255 and becomes 13 in both setting and field, while
// 200 is taken as typed.
TEST_F(ApplyStep, SixMetreTransverterAndDrivePowerRange) {
    Open();
    Edit("6m IF", 2405, "36");
    Edit("6m Crystal Correction", 2405, "1000");
    Edit("6m Drive Power Max (0-255)", 2405, "300");
    Edit("2m Drive Power Max (0-255)", 2405, "200");
    Apply();
    EXPECT_DOUBLE_EQ(g_sixmeterif, 14);
    EXPECT_NEAR(g_sixmeteroffset, 14.001, 1e-9);
    EXPECT_EQ(g_sixmeterpower, 13);
    EXPECT_EQ(Text("6m Drive Power Max (0-255)", 2405), "13");
    EXPECT_EQ(g_twometerpower, 200);
}

TEST_F(ApplyStep, PanadapterChoicesExcludeEachOther) {
    Open();
    // All four boxes start clear, so each later apply has just one newly checked box to act on.
    for (const char* box :
         {"PowerSDR Panadapter", "Perseus Panadapter", "SDR-IQ/HDSDR Pan", "HDSDR Fixed IF"})
        Box(box, 2463, 0);
    Box("PowerSDR Panadapter", 2463, 1);
    Apply();
    EXPECT_EQ(g_lppandirect, 1);
    // The PowerSDR box is still checked here. The newly checked box has to win and the apply
    // clears the older one.
    Box("HDSDR Fixed IF", 2463, 1);
    Apply();
    EXPECT_EQ(g_hdsdrif, 1);
    EXPECT_EQ(g_thppoll, 1) << "the fixed IF polls as the plain panadapter does";
    EXPECT_EQ(g_lppandirect, 0);
    EXPECT_EQ(W().CheckOf("PowerSDR Panadapter", 2463), 0);
    EXPECT_EQ(W().CheckOf("SDR-IQ/HDSDR Pan", 2463), 0);
    // The fixed IF also sets g_thppoll, although the plain panadapter's box is clear. A further
    // apply must not take that difference for a new choice by the operator.
    Apply();
    EXPECT_EQ(g_hdsdrif, 1) << "a later apply leaves the choice";
    EXPECT_EQ(g_thppoll, 1);
    Box("SDR-IQ/HDSDR Pan", 2463, 1);
    Apply();
    EXPECT_EQ(g_hdsdrif, 0) << "checking the plain panadapter switches to it";
    EXPECT_EQ(g_thppoll, 1);
    EXPECT_EQ(W().CheckOf("HDSDR Fixed IF", 2463), 0);
    Box("PowerSDR Panadapter", 2463, 1);
    Apply();
    EXPECT_EQ(g_lppandirect, 1);
    EXPECT_EQ(g_thppoll, 0);
    EXPECT_EQ(W().CheckOf("SDR-IQ/HDSDR Pan", 2463), 0) << "the PowerSDR panadapter clears the others";
    EXPECT_EQ(W().CheckOf("Perseus Panadapter", 2463), 0);
    EXPECT_EQ(W().CheckOf("HDSDR Fixed IF", 2463), 0);
}

// Only with an RX-320 as the second radio does "Use 2nd Radio During Frequency Sweep" turn the sweep's
// muting to its opposite; without a second radio the mute box stays as the operator left it.
TEST_F(ApplyStep, TheSweepsSecondRadioBoxLeavesTheMuteBoxAloneWithoutAnRx320) {
    Open();
    ASSERT_EQ(g_rx2type, 0);
    Box("Mute Audio During Frequency Sweep", 2390, 1);
    Apply();
    ASSERT_EQ(W().CheckOf("Mute Audio During Frequency Sweep", 2390), 1);
    Box("Use 2nd Radio During Frequency Sweep", 442, 1);
    Apply();
    EXPECT_EQ(W().CheckOf("Mute Audio During Frequency Sweep", 2390), 1);
}

// The box checked since the last apply wins over the one already in force, and the apply clears
// the loser. With both models clear the original is checked, so one of the three is chosen once an
// address is set.
TEST_F(ApplyStep, NetworkAmplifierModelsExcludeEachOther) {
    Open("[OPERATING STATUS]\nB26 IP=\n");
    for (const char* box : {"KPA1500", "RFKit S Model", "RFKit Original"}) Box(box, 2460, 0);
    Box("KPA1500", 2460, 1);
    Apply();
    EXPECT_EQ(g_kpa1500, 0) << "without an amplifier address the boxes are not read";
    // The KPA1500 box is still checked from before, so setting the address alone is enough for the
    // next apply to take it up.
    g_b26ip = "127.0.0.50";
    Apply();
    EXPECT_EQ(g_kpa1500, 1);
    EXPECT_EQ(W().CheckOf("RFKit Original", 2460), 0);
    Box("RFKit S Model", 2460, 1);
    Apply();
    EXPECT_EQ(g_b26smodel, 1);
    EXPECT_EQ(g_kpa1500, 0);
    EXPECT_EQ(W().CheckOf("KPA1500", 2460), 0);
    Box("RFKit S Model", 2460, 0);
    Apply();
    EXPECT_EQ(W().CheckOf("RFKit Original", 2460), 1) << "with neither model the original is checked";
    EXPECT_EQ(g_b26smodel, 0);
}

TEST_F(ApplyStep, OmniToneOutsideTheTableBecomesNone) {
    Open();
    g_omni7 = 1;
    // Starts from a valid tone other than 0, so the result shows that a number outside the table
    // is replaced by 0 and does not leave the old tone in place.
    g_fmcts = 3;
    Edit("FM CTCSS", 559, "55");
    Apply();
    EXPECT_EQ(g_fmcts, 0);
    EXPECT_EQ(Text("FM CTCSS", 559), "0");
    Edit("FM CTCSS", 559, "12");
    Apply();
    EXPECT_EQ(g_fmcts, 12);
}

// The Omni VII's sidetone slider stands 5 above the level; its lowest positions are level 0, never below.
TEST_F(ApplyStep, OmniSidetoneSliderBelowItsOffsetStoresLevelZero) {
    Open();
    g_omni7 = 1;
    g_sidetone = 40;
    // No helper here makes a slider, so the window must have its own.
    ASSERT_NE(W().Field("SIDETONE VOLUME", 2368), nullptr);
    // Position 3 would give 3 - 5 = -2, which is held at 0; position 25 below gives 20. The result
    // is read from the saved settings, and the line end in the search text makes the whole number
    // match.
    W().SetPosOf("SIDETONE VOLUME", 3, 2368);
    Apply();
    EXPECT_NE(SavedSettings().find("SIDETONE VOLUME=0\n"), std::string::npos);
    W().SetPosOf("SIDETONE VOLUME", 25, 2368);
    Apply();
    EXPECT_NE(SavedSettings().find("SIDETONE VOLUME=20\n"), std::string::npos);
}

// A turn takes two commands: "AP1", the bearing as text and ";" at once, then "AM1;" exactly 200
// ms later from a timer. The Stop box works like a push button: the apply sends ";" and clears it
// again.
TEST_F(ApplyStep, RotorTurnsToANewBearingAndTheStopBoxStopsIt) {
    peers::PtyLogger rotor;
    ASSERT_TRUE(rotor.ok());
    Open("[INTERFACE]\nROTOR COMPORT=" + rotor.path() + "\n");
    ASSERT_EQ(g_rotor, 1);
    Sent(rotor);
    W().SetCheckOf("Stop", 0, 582);
    Apply();
    EXPECT_EQ(Sent(rotor), "") << "no request, no box: the rotor is left alone";
    // The bearing is set before the request flag is acted on, and its leading zero reaches the
    // rotor unchanged. The apply then clears the flag, so the turn is not sent twice.
    std::snprintf(g_rotorbearing, sizeof g_rotorbearing, "%s", "090");
    g_rotor_turn_request = 1;
    Apply();
    EXPECT_EQ(Sent(rotor), "AP1090;") << "the apply does not wait for the rotor";
    EXPECT_EQ(g_rotor_turn_request, 0);
    advance(199);
    EXPECT_EQ(Sent(rotor), "");
    advance(1);
    EXPECT_EQ(Sent(rotor), "AM1;");
    W().SetCheckOf("Stop", 1, 582);
    Apply();
    EXPECT_EQ(Sent(rotor), ";");
    EXPECT_EQ(W().CheckOf("Stop", 582), 0);
}

TEST_F(ApplyStep, NumbersAreHeldToTheirRanges) {
    Open();
    // A refused number is not always moved to the nearest limit. The tuning factor goes from 250
    // to 100, but a sweep delay of 501 becomes 10 and a colour of 300 becomes 128. The call sign
    // size is stored 19 higher than typed, so 8 gives 27, and the SWR is stored times 100. 1.15 is
    // there because 1.15 * 100 falls just under 115 in floating point, and cutting it off would
    // store 114.
    const struct {
        const char* name;
        int id;
        const char* typed;
        const char* shown;  // null: the field keeps the typed text
        // A function and not a value, since the global has to be read after the apply and not when
        // the table is built.
        std::function<bool()> stored;
    } cases[] = {
        {"Call Sign Size (1 to 15)", 2446, "16", "1", [] { return g_callsize == 20; }},
        {"Call Sign Size (1 to 15)", 2446, "8", nullptr, [] { return g_callsize == 27; }},
        {"MAX SWR for Full Power", 2457, "1.5", nullptr, [] { return g_maxswr == 150; }},
        {"MAX SWR for Full Power", 2457, "1.15", nullptr, [] { return g_maxswr == 115; }},
        {"High Speed Tuning Factor", 2457, "0", "1", [] { return g_highspeedtuningfactor == 1; }},
        {"High Speed Tuning Factor", 2457, "250", "100", [] { return g_highspeedtuningfactor == 100; }},
        {"Tuning Knob Desense Factor", 2457, "0", "1", [] { return g_poddesense == 1; }},
        {"Sweep Delay (0 to 500)", 2446, "501", "10", [] { return g_sweepdelay == 10; }},
        {"Memory Scan Dwell (1 to 990, tenths of sec)", 1502, "0", "2", [] { return g_dwell2 == 2; }},
        {"Low freq cutoff", 559, "1200", "200", [] { return g_ssblowcut == 200; }},
        {"COLOR2 BLUE", 2446, "300", "128", [] { return g_color2blue == 128; }},
        {"S Meter Compensation", 2458, "-6", nullptr,
         [] { return std::abs(g_smeterfactor - 1 / std::pow(10.0, 6.0 / 20)) < 1e-12; }},
        {"S Meter Compensation", 2458, "0", nullptr, [] { return g_smeterfactor == 1.0; }},
    };
    for (const auto& c : cases) {
        Edit(c.name, c.id, c.typed);
        Apply();
        EXPECT_TRUE(c.stored()) << c.name << " " << c.typed;
        EXPECT_EQ(Text(c.name, c.id), c.shown ? c.shown : c.typed) << c.name << " " << c.typed;
    }
}

// Known values are set first so that a refusal can be seen. An increment of 5 is under the minimum
// of 10, so 1000 stays and returns to the field; 300000 is the limit itself and is accepted. The
// refused 40 MHz gives way to the last good start, shown with six decimals.
TEST_F(ApplyStep, ScanSettingsRefuseWhatIsOutOfRange) {
    Open();
    g_fscanstart = 14.0;
    g_fscanstop = 14.35;
    g_scanincrementhz = 1000;
    g_scandwellms = 1000;
    Edit("Frequency Start (MHz)", 2458, "14.2");
    Edit("Frequency Stop (MHz)", 2458, "14.1");
    Edit("Freq Increment (Hz 10-300000)", 2458, "5");
    Edit("Dwell Time (millisecs 20 - 99000)", 2458, "500");
    Apply();
    EXPECT_DOUBLE_EQ(g_fscanstart, 14.2);
    EXPECT_DOUBLE_EQ(g_fscanstop, 14.1);
    EXPECT_EQ(g_fscandirection, 0) << "a start above the stop scans downwards";
    EXPECT_EQ(g_scanincrementhz, 1000);
    EXPECT_EQ(Text("Freq Increment (Hz 10-300000)", 2458), "1000");
    EXPECT_EQ(g_scandwellms, 500);
    Edit("Frequency Start (MHz)", 2458, "40");
    Edit("Freq Increment (Hz 10-300000)", 2458, "300000");
    Apply();
    EXPECT_DOUBLE_EQ(g_fscanstart, 14.2) << "a frequency the radio refuses is not taken";
    EXPECT_EQ(Text("Frequency Start (MHz)", 2458), "14.200000");
    EXPECT_EQ(g_scanincrementhz, 300000);
    EXPECT_GE(Find("scan incr 1 300000"), 0);
}

TEST_F(ApplyStep, TextsAreCutToTheirSettings) {
    Open();
    Edit("RTTY Label", 2446, std::string(40, 'R'));
    Edit("CW Memory2 Tag", 2446, "CQ CONTEST");
    Apply();
    EXPECT_EQ(g_rttylabel, std::string(31, 'R'));
    // Tags count from 0, so "CW Memory2 Tag" is entry 1. The ten typed characters are cut to nine.
    EXPECT_EQ(g_cwtags[1], "CQ CONTES");
    ASSERT_TRUE(g_swlpanel);
    CWnd* button = g_swlpanel->GetDlgItem(590);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetWindowTextString(), "CQ CONTES") << "the panel's memory button shows the tag";
}

TEST_F(ApplyStep, TransmitAntennaBoxesAndTheirFallbackToAutomatic) {
    Open();
    g_vexa = 1;
    // The number is the box's place in the list below: "7" is 4 and "Auto" is 9, which stands for
    // automatic. 10 is used further down for automatic switched off with no box chosen.
    g_txant_box = 9;
    for (const auto& [box, id] : std::vector<std::pair<const char*, int>>{{"1.8", 580},
                                                                          {"3.5", 581},
                                                                          {"3.8", 582},
                                                                          {"7", 583},
                                                                          {"10.1", 584},
                                                                          {"LP", 585},
                                                                          {"X", 586},
                                                                          {"6M", 587},
                                                                          {"Auto", 588}})
        Box(box, id, 0);
    // 7 MHz has no antenna of its own: the box holds.
    radio_freq = 14.2;
    Box("7", 583, 1);
    Apply();
    EXPECT_EQ(g_txant_box, 4);
    int from = Lines();
    Apply();
    EXPECT_EQ(Find("antenna setting 1", from), -1) << "a box already chosen counts no more";
    EXPECT_EQ(g_txant_box, 4);

    // "X" inside 40 m: that band takes output 2 as its antenna and the boxes go back to automatic, and
    // the band outputs carry that band's byte again (below 11 MHz, with the 40 m extra).
    ScopedFakeUsb usb;
    FakeUsb& fake = usb.fake;
    // The port has to be present before OpenPortTalk runs, which must return 0 before the test
    // turns on the band outputs with g_porttalk.
    fake.parallelPresent = true;
    ASSERT_EQ(OpenPortTalk(), 0);
    g_porttalk = 1;
    Box("7", 583, 0);
    Box("X", 586, 1);
    radio_freq = 7.1;
    // Output 1 is set first so that the change to 2 made by the "X" box can be seen.
    g_vexa40 = 1;
    from = Lines();
    Apply();
    EXPECT_EQ(g_vexa40, 2);
    ASSERT_FALSE(fake.parallelWritten.empty());
    // Only the last byte written counts: 2, 0x40 and 0x10 together make 0x52.
    EXPECT_EQ(fake.parallelWritten.back().second, 2 | 0x40 | 0x10);
    EXPECT_EQ(g_txant_box, 9);
    EXPECT_EQ(g_antmanual, 0);
    EXPECT_EQ(W().CheckOf("Auto", 588), 1);
    EXPECT_GE(Find("txantoff true 6", from), 0);

    // A click on "Auto" while automatic switches it off; another switches it on again.
    Box("X", 586, 0);  // as the boxes' exclusion leaves it
    // The click is reported by this flag and not by the state of the box, which is still checked
    // from the last apply. The apply clears the flag afterwards, so one click switches only once.
    g_autoclicked = 1;
    Apply();
    EXPECT_EQ(g_txant_box, 10);
    EXPECT_EQ(W().CheckOf("Auto", 588), 0);
    Box("Auto", 588, 1);
    g_autoclicked = 1;
    Apply();
    EXPECT_EQ(g_txant_box, 9);
    EXPECT_EQ(W().CheckOf("Auto", 588), 1);
    EXPECT_EQ(g_autoclicked, 0);
}

TEST_F(ApplyStep, PowerSdrTransmitFilterEdgesGoToTheConsole) {
    peers::PtyRadio console(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(console.ok());
    OpenWith(console, 11);
    Run(1000);
    // Confirms that the program took the console for this radio type before any filter commands
    // are expected from it.
    ASSERT_EQ(g_k2, 75);
    g_flextxh = 2800;
    g_flextxl = 150;
    // Only an edge that changed is sent, the high one first. The high edge has five digits and the
    // low one four: 3000 gives "ZZTH03000;" and 200 gives "ZZTL0200;". In the last case 25000 and
    // 2500 are both out of range and become 2600 and 200, in the fields as well.
    const struct {
        const char *high, *low;
        std::vector<std::string> sent;
        const char *shownHigh, *shownLow;
    } cases[] = {
        {"2800", "150", {}, "2800", "150"},
        {"3000", "150", {"ZZTH03000;"}, "3000", "150"},
        {"25000", "2500", {"ZZTH02600;", "ZZTL0200;"}, "2600", "200"},
    };
    for (const auto& c : cases) {
        Edit("Tx Filter High", 559, c.high);
        Edit("Tx Filter Low", 559, c.low);
        // Clears the recorded commands after the fields are set, so that Fresh returns only what
        // this case's apply and the settling after it produced.
        Forget();
        Apply();
        Settle();
        std::vector<std::string> filters;
        // Other commands may reach the console in the same time, so only the two filter commands
        // are kept, in the order they were sent.
        for (const auto& cmd : Fresh())
            if (cmd.rfind("ZZTH", 0) == 0 || cmd.rfind("ZZTL", 0) == 0) filters.push_back(cmd);
        EXPECT_EQ(filters, c.sent) << c.high;
        EXPECT_EQ(Text("Tx Filter High", 559), c.shownHigh);
        EXPECT_EQ(Text("Tx Filter Low", 559), c.shownLow);
    }
}

}  // namespace
