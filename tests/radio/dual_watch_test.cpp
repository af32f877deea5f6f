// Dual watch switched on and off: what each kind of second receiver is sent (bytes on the simulated radios'
// pseudo-terminals, the band outputs' byte, the Flex commands, the trace of the reply path), the panadapter's
// audio source, the second Talvane's VFO B through the built-in converters, and the dual state the close
// chain acts on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "net/tci_client.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "peers/udp_peer.h"
#include "platform/input_sim.h"
#include "platform/strprintf.h"
#include "platform/usb_devices.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/fake_usb_fixture.h"
#include "support/flex_commands_fixture.h"
#include "support/main_window_fixture.h"
#include "support/radio_fixture.h"
#include "support/serial_fixture.h"

namespace {

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// ---- Radios and receivers on their serial ports ----

class DualWatchWire : public SecondPortRadioTest {};

// A PowerSDR console with its second receiver: the multi-receiver command goes out once when dual watch comes
// on, and once more when it goes off again; dual watch off with the sub receiver off sends none.
TEST_F(DualWatchWire, PowerSdrMultiReceiverCommandOnceEachWay) {
    g_k2 = 75;
    g_slicemode = 0;
    g_hermes = 0;
    g_dual = 1;
    rx320transfer();
    EXPECT_EQ(Occurrences(Wire(), "ZZMU1;"), 1);
    rx320transfer();
    EXPECT_EQ(Occurrences(Wire(), "ZZMU1;"), 0) << "the sub receiver is on already";
    g_dual = 0;
    rx320transfer();
    EXPECT_EQ(Occurrences(Wire(), "ZZMU0;"), 1);
    rx320transfer();
    EXPECT_EQ(Occurrences(Wire(), "ZZMU0;"), 0) << "the sub receiver was off";
}

// The same on a simulated PowerSDR console named by the settings file, dual watch switched on and off at the
// panel's DUAL button. (An ANAN, which answers "ZZNS", gets the command twice: once as an ANAN and once as a
// console with its sub receiver.)
class DualWatchRoad : public RadioRoadTest {
  protected:
    // Starts the program on the radio as the given model and lets its start-up and first polls pass.
    void Start(peers::PtyRadio& radio, int model) {
        OpenWith(radio, model);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        Run(3000);
        Forget();
    }
    // Clicks the panel's DUAL button and checks the state it then shows.
    void ClickDual(int shown) {
        CBiStateButton* dual = g_swlpanel->Button(IDC_DUAL);
        ASSERT_NE(dual, nullptr);
        testsupport::ClickFace(dual);
        Run(3000);
        ASSERT_EQ(g_swlpanel->m_DualButton->GetBiState(), shown);
    }
};

TEST_F(DualWatchRoad, PowerSdrMultiReceiverCommandOnceEachWay) {
    peers::PtyRadio radio(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(radio.ok());
    radio.Unknown("ZZNS");  // a Flex PowerSDR console, not an ANAN
    ASSERT_NO_FATAL_FAILURE(Start(radio, 11));  // PowerSDR console
    auto multi = [&](const char* cmd) {
        const auto all = Fresh();
        return static_cast<int>(std::count(all.begin(), all.end(), std::string(cmd)));
    };
    ASSERT_NO_FATAL_FAILURE(ClickDual(1));
    EXPECT_EQ(multi("ZZMU1;"), 1);
    ASSERT_NO_FATAL_FAILURE(ClickDual(0));
    EXPECT_EQ(multi("ZZMU0;"), 1);
}

// An RX-350 second receiver playing VFO B in CW reverse is tuned 2 x BFO below VFO B ('*' before each set
// record).
TEST_F(DualWatchRoad, AnRx350SecondReceiverTakesVfoBInCwReverseTwoBfosDown) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    peers::PtyLogger rx350;
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(rx350.ok());
    // The K3 reports VFO B and its mode (CW reverse, "7") itself.
    radio.SetFrequencyB(14100000);
    radio.SetSubMode(7);
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=9\nBFO=700\n"
         "[INTERFACE]\nCOMPORT=" + radio.path() + "\nRX350 COMPORT=" + rx350.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(1000);
    rx350.Take(20);
    ASSERT_NO_FATAL_FAILURE(ClickDual(1));
    const std::string got = rx350.Take(20);
    const unsigned long hz = 14100000 - 1400;
    const std::string tune{'*', 'A', static_cast<char>((hz >> 24) & 0xff), static_cast<char>((hz >> 16) & 0xff),
                           static_cast<char>((hz >> 8) & 0xff), static_cast<char>(hz & 0xff), '\r'};
    std::string hex;
    for (unsigned char c : got) hex += strprintf("%02X ", c);
    EXPECT_NE(got.find(tune), std::string::npos) << hex;
}

// With dual watch on, an FT-5000's sub receiver has its own S-meter, asked for as "SM1;" beside the main's "SM0;".
TEST_F(DualWatchRoad, AnFt5000IsAskedForTheSubReceiversSMeterWhileDualWatchIsOn) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(radio.ok());
    ASSERT_NO_FATAL_FAILURE(Start(radio, 18));  // FT-5000
    ASSERT_NO_FATAL_FAILURE(ClickDual(1));
    // Each poll asks the main's meter and then the sub's.
    const auto all = Fresh();
    int polls = 0;
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i] != "SM0;") continue;
        ++polls;
        EXPECT_EQ(all[i + 1], "SM1;") << "after poll " << polls;
    }
    EXPECT_GT(polls, 3);
}

// Beside an RX-320 on its own port, a PowerSDR console with its own second receiver (RX2) gives the RX-320
// its VFO B volume when dual watch comes on; a console without RX2 leaves the RX-320 as it is.
TEST_F(DualWatchWire, PowerSdrConsoleGivesTheSecondReceiverItsVolumeOnlyWithRx2) {
    for (const int slice : {slicemode::kConsole, slicemode::kConsoleRx2}) {
        SCOPED_TRACE(slice == slicemode::kConsole ? "console" : "console with RX2");
        g_k2 = 75;
        g_slicemode = slice;
        g_hermes = 0;
        g_rx2type = rx2type::kRx320;
        g_volumeb = 40;
        g_secondrxmuted = 0;
        g_subrxstate = 0;
        Second();
        g_dual = 1;
        rx320transfer();
        EXPECT_EQ(Occurrences(Wire(), "ZZMU1;"), 1);
        EXPECT_EQ(Occurrences(Second(), std::string("V\0", 2)), slice == slicemode::kConsoleRx2 ? 1 : 0);
        g_dual = 0;
        rx320transfer();
        Wire();
    }
}

// A second receiver muted before dual watch comes on is unmuted: the RX-320 gets its VFO B volume.
TEST_F(DualWatchWire, MutedSecondReceiverIsUnmutedWhenDualWatchComesOn) {
    for (const int muted : {1, 0}) {
        SCOPED_TRACE(muted ? "muted before" : "heard before");
        g_k2 = 0;
        g_tentec = 0;
        g_rx2type = 1;
        g_volumeb = 40;
        g_secondrxmuted = muted;
        g_dual = 1;
        rx320transfer();
        const std::string second = Second();
        EXPECT_EQ(g_secondrxmuted, 0);
        // The RX-320's volume record: "V", a zero byte, the attenuation, CR.
        EXPECT_EQ(second.find(std::string("V\0", 2)) != std::string::npos, muted == 1) << second;
    }
}

// Dual watch asked for with the main receiver muted: the second receiver is muted, one already muted is
// left as it is, and the request is used once.
TEST_F(DualWatchWire, DualWithMuteMutesTheSecondReceiverOnce) {
    for (const int muted : {0, 1}) {
        SCOPED_TRACE(muted ? "muted before" : "heard before");
        g_k2 = 0;
        g_tentec = 0;
        g_rx2type = 1;
        g_volumeb = 40;
        g_secondrxmuted = muted;
        g_dualmute = 1;
        g_dual = 1;
        rx320transfer();
        const std::string second = Second();
        EXPECT_EQ(g_secondrxmuted, 1);
        EXPECT_EQ(g_dualmute, 0);
        // The RX-320's volume record: "V", a zero byte, the attenuation, CR.
        EXPECT_EQ(second.find(std::string("V\0", 2)) != std::string::npos, muted == 0) << second;
    }
}

// The 'T' record of a second Talvane, computed as its tuning rule gives it: c = half the transmit filter's
// width + the SSB low cut, T = W + c / 1e6, X = (T - 0.00125) x 400; coarse = whole X + 18000, fine =
// fraction x 2500 x 5.46, BFO = c x 2.73; a byte of 13 goes as 14.
std::string TalvaneTRecord(double w, int c) {
    const double t = w + c / 1e6;
    const double x = (t - 0.00125) * 400;
    const int coarse = static_cast<int>(x) + 18000;
    const int fine = static_cast<int>((x - std::trunc(x)) * 2500 * 5.46);
    const int bfo = static_cast<int>(c * 2.73);
    auto b = [](int v) { return static_cast<char>((v & 0xff) == 13 ? 14 : (v & 0xff)); };
    return std::string{'T', b(coarse >> 8), b(coarse), b(fine >> 8), b(fine), b(bfo >> 8), b(bfo), '\r'};
}

// VFO B on 6 m or 2 m reaches a second Talvane through the radio's built-in converters, unless the radio
// has the band itself.
TEST_F(DualWatchWire, SecondTalvaneTakesVfoBThroughTheBuiltInConverters) {
    // Row 16 of the main filter table is "2.4 kHz": c = 1200 + 200.
    g_txfilter = 16;
    g_ssblowcut = 200;
    const int c = 1400;
    g_sixmeteroffset = 22;
    g_twometeroffset = 116;
    // W is VFO B less the converter's offset (0 where the radio has the band itself).
    const struct {
        const char* name;
        int k2;
        double vfob, offset;
    } cases[] = {
        {"K2 on 6 m through the 6 m converter", 1, 50.1, 22},
        {"K2 on 2 m through the 2 m converter", 1, 144.1, 116},
        {"K3 has 6 m itself", 100, 50.1, 0},
        {"TS-2000 has 2 m itself", 90, 144.1, 0},
        {"K3 on 2 m through the 2 m converter", 100, 144.1, 116},
        {"PowerSDR console has 2 m itself", 75, 144.1, 0},
        {"HF stays as it is", 1, 14.2, 0},
    };
    for (const auto& k : cases) {
        g_k2 = k.k2;
        g_rx2type = 2;
        OPP_radio_freq = k.vfob;
        SetSecondRxFreq();
        EXPECT_EQ(Second(), TalvaneTRecord(k.vfob - k.offset, c)) << k.name;
    }
}

// The 2 m converter is left out on the radios with 2 m of their own (TS-2000, the PowerSDR group, the FT-991
// group, the RX400) unless they are reached through SDR Console; a transverter entry is chosen by VFO B,
// its range widened by 1 MHz on each side, and wins over the built-in converters.
TEST_F(DualWatchWire, SecondTalvaneTwoMetreRuleAndTheTransverterEntryOfVfoB) {
    g_txfilter = 16;  // "2.4 kHz": c = 1200 + 200
    g_ssblowcut = 200;
    const int c = 1400;
    g_sixmeteroffset = 22;
    g_twometeroffset = 116;
    g_rx2type = 2;
    const struct {
        const char* name;
        int k2, yaesu20, rx340, sdrconsole, entry;
        double vfoa, vfob, offset;
    } cases[] = {
        {"FT-991 group has 2 m itself", 80, 3, 0, 0, 0, 14.2, 144.1, 0},
        {"another Yaesu takes the converter", 80, 0, 0, 0, 0, 14.2, 144.1, 116},
        {"FT-991 group through SDR Console takes the converter", 80, 3, 0, 1, 0, 14.2, 144.1, 116},
        {"TS-2000 through SDR Console takes the converter", 90, 0, 0, 1, 0, 14.2, 144.1, 116},
        {"RX400 has 2 m itself", 1, 0, 2, 0, 0, 14.2, 144.1, 0},
        {"RX400 has 6 m itself", 1, 0, 2, 0, 0, 14.2, 50.1, 0},
        {"entry of 144-146 MHz chosen by VFO B", 90, 0, 0, 0, 1, 14.2, 144.1, 116},
        {"entry range widened below", 90, 0, 0, 0, 1, 14.2, 143.1, 116},
        {"entry range widened above", 90, 0, 0, 0, 1, 14.2, 146.9, 116},
        {"entry beyond the widening", 90, 0, 0, 0, 1, 14.2, 147.1, 0},
        {"entry not chosen by VFO A", 90, 0, 0, 0, 1, 144.1, 14.2, 0},
        {"entry wins over the 6 m converter", 1, 0, 0, 0, 6, 14.2, 50.1, 23},
    };
    for (const auto& k : cases) {
        g_k2 = k.k2;
        g_yaesu20 = k.yaesu20;
        g_rx340 = k.rx340;
        g_sdrconsole = k.sdrconsole;
        g_usertransverters[1] = UserTransverter{};
        if (k.entry == 1) {
            g_usertransverters[1].enabled = 1;
            g_usertransverters[1].lower = 144;
            g_usertransverters[1].upper = 146;
            g_usertransverters[1].offset = 116;
        } else if (k.entry == 6) {
            g_usertransverters[1].enabled = 1;
            g_usertransverters[1].lower = 50;
            g_usertransverters[1].upper = 54;
            g_usertransverters[1].offset = 23;
        }
        radio_freq = k.vfoa;
        OPP_radio_freq = k.vfob;
        SetSecondRxFreq();
        EXPECT_EQ(Second(), TalvaneTRecord(k.vfob - k.offset, c)) << k.name;
    }
}

// ---- The band outputs, and the dual state the close chain acts on ----

class DualWatchStation : public FakeUsbTest {};

// With the second receiver swapped in for the main radio, the band outputs carry bit 0x80 while dual watch
// is on, over the band byte last written.
TEST_F(DualWatchStation, SwappedSecondReceiverMarksDualOnTheBandOutputs) {
    ASSERT_TRUE(Open());
    fake.parallelPresent = true;
    ASSERT_EQ(OpenPortTalk(), 0);
    g_porttalk = 1;
    last_setting = 0x05;
    g_radioswapped = 1;
    const std::pair<int, BYTE> dual{0, 0x85}, single{0, 0x05};
    auto wrote = [&](std::pair<int, BYTE> b) {
        return std::find(fake.parallelWritten.begin(), fake.parallelWritten.end(), b) !=
               fake.parallelWritten.end();
    };
    g_swlpanel->m_dual = 1;
    rx320transfer();
    EXPECT_TRUE(wrote(dual));
    EXPECT_FALSE(wrote(single));
    fake.parallelWritten.clear();
    g_swlpanel->m_dual = 0;
    rx320transfer();
    EXPECT_TRUE(wrote(single));
    EXPECT_FALSE(wrote(dual));

    // Not swapped: the band outputs are left alone.
    g_radioswapped = 0;
    fake.parallelWritten.clear();
    g_swlpanel->m_dual = 1;
    rx320transfer();
    EXPECT_FALSE(wrote(dual));
    g_radioswapped = 1;
}

// The transfer remembers the panel's dual state: closing with the mute then also switches a K3's sub
// receiver off.
TEST_F(DualWatchStation, CloseMutesTheSubReceiverDualWatchWasSwitchedOnFor) {
    for (const int dual : {1, 0}) {
        SCOPED_TRACE(dual ? "dual watch on" : "dual watch off");
        CMainWin* w = Open();
        g_k2 = 110;
        g_swlpanel->m_dual = dual;
        rx320transfer();
        const int before = Count("SB0 1");
        g_mutealways = 0;
        w->SendMessage(WM_CLOSE);
        EXPECT_EQ(Count("SB0 1") - before, dual);
        advance(1100);
        ASSERT_EQ(g_mainwin, nullptr);
    }
}

// The K3 Dual's sub receiver follows the panel's Dual button at once, on and off again.
class SubReceiverDual : public RadioRoadTest {};

TEST_F(SubReceiverDual, K3DualButtonSwitchesTheSubReceiver) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 10);  // the K3 Dual
    Run(600);
    ASSERT_EQ(g_k2, 110);
    CBiStateButton* dual = g_swlpanel->Button(IDC_DUAL);
    ASSERT_NE(dual, nullptr);
    for (const char* expected : {"SB1;", "SB0;"}) {
        SCOPED_TRACE(expected);
        Forget();
        testsupport::ClickFace(dual);
        Run(400);
        const std::vector<std::string> sent = Fresh();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string(expected)), 1);
    }
}

// A TS-950 in split puts its sub receiver on VFO B ("SB2;") when the Dual button comes on.
TEST_F(SubReceiverDual, Ts950InSplitPutsItsSubReceiverOnVfoB) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 2);  // the TS-950
    Run(600);
    testsupport::ClickFace(g_swlpanel->Button(IDC_SPLIT));
    Run(300);
    ASSERT_EQ(g_swlpanel->Button(IDC_SPLIT)->GetBiState(), 1);
    Forget();
    testsupport::ClickFace(g_swlpanel->Button(IDC_DUAL));
    Run(6000);  // the TS-950's commands are paced
    const std::vector<std::string> sent = Fresh();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string("SB2;")), 1);
}

// ---- A panadapter playing VFO B ----

class PanadapterDual : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(port1.ok());
        radio_ = &radio;
        const std::string ops =
            "[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=1\nLPPAN DIRECT=1\nSPACE PTT=1\n";
        Open(ops + "[INTERFACE]\nCOMPORT=" + radio.path() + "\nTHP COMPORT=" + port1.path() + "\n");
        Run(300);
        ASSERT_NE(g_swlpanel, nullptr);
        g_sdraudio = 1;
        g_dual = 1;
        port1.Collect(20);
        port1.Clear();
    }
    std::string Port1() {
        Run(50);
        return port1.Take(30);
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger port1;
};

// With the panel's "Pandual" option the dual change only moves the audio to the panadapter's receiver and
// back; the radio's own dual watch is left as it was.
TEST_F(PanadapterDual, DualWatchMovesOnlyTheAudioSource) {
    // Nothing the operator or a file does sets the panel's "Pandual" option; it is set here.
    g_swlpanel->m_pandual = 1;
    CWnd* dual = g_swlpanel->Button(IDC_DUAL);
    ASSERT_NE(dual, nullptr);
    const int dualOn = Count("dual on");
    testsupport::ClickFace(dual);
    ASSERT_EQ(g_swlpanel->m_dual, 1);
    Run(300);  // the transfer follows the change on its timer
    EXPECT_EQ(Count("Pandual"), 1);
    EXPECT_NE(Port1().find("ZZMA0;"), std::string::npos) << "the receiver's audio";
    EXPECT_EQ(Count("dual on"), dualOn) << "the radio's own dual watch is left as it was";

    testsupport::ClickFace(dual);
    ASSERT_EQ(g_swlpanel->m_dual, 0);
    Run(300);
    EXPECT_NE(Port1().find("ZZMA1;"), std::string::npos) << "the radio's audio";

    // Not while transmitting: the operator holds the space bar down and the radio reports transmitting (it
    // answers no meter poll meanwhile, which would read as receiving).
    radio.SetSilent(true);
    g_mainwin->SetFocus();
    platform::SimulateKeyDown(g_mainwin, VK_SPACE);
    radio.Inject("TX0;");
    ASSERT_TRUE(RunUntil([] { return g_transmitting == 1; }, 3000));
    Port1();
    testsupport::ClickFace(dual);
    ASSERT_EQ(g_swlpanel->m_dual, 1);
    Run(300);
    EXPECT_EQ(Count("Pandual"), 3);
    EXPECT_EQ(Port1().find("ZZMA"), std::string::npos);
    platform::SimulateKeyUp(g_mainwin, VK_SPACE);
    radio.SetSilent(false);
}

// A serial Omni VII with the panadapter gets VFO B's volume on the change; other radios do not.
TEST_F(PanadapterDual, OmniSevenGetsItsVfoBVolume) {
    g_swlpanel->m_pandual = 1;
    g_swlpanel->m_dual = 1;
    const int before = Count("SetRadioVolumeVFOB");
    rx320transfer();
    EXPECT_EQ(Count("SetRadioVolumeVFOB"), before);
    g_omni7 = 1;
    rx320transfer();
    g_omni7 = 0;
    EXPECT_EQ(Count("SetRadioVolumeVFOB"), before + 1);
}

// ---- A SunSDR through its TCI bridge ----

class SunSdrDual : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The bridge runs already (this process stands for it); named by a loopback address, it is reached
        // at 127.0.0.1.
        g_sockhubpid = ::getpid();
        hub = std::make_unique<peers::UdpPeer>("127.0.0.1");
        Open(
            strprintf("[OPERATING STATUS]\nKENWOOD=34\nSOCKHUB IP=127.0.0.2\nSOCKHUB SEND PORT=%d\n"
                      "SOCKHUB RECEIVE PORT=%d\n",
                      hub->port(), peers::FreeUdpPort()));
        for (int i = 0; i < 20; ++i) {
            peers::PumpFor(2);
            advance(10);
        }
    }
    std::unique_ptr<peers::UdpPeer> hub;
};

// VFO B goes back through the reply path as a 14-byte "FB" reply, then out to the frequency feeds, both
// when dual watch comes on and when it goes off.
TEST_F(SunSdrDual, VfoBIsFedBackThroughTheReplyPath) {
    ASSERT_EQ(g_sunsdr, 1);
    ASSERT_EQ(g_k2, 75);
    OPP_radio_freq = 14.2;
    g_swlpanel->m_vfob = 14.2;
    g_swlpanel->m_dual = 1;
    const int from = Lines();
    rx320transfer();
    EXPECT_GE(Find("set dual fbbuf", from), 0);
    EXPECT_TRUE(
        InOrder({"set dual fbbuf", "From K2 count 14 ", "Process FB", "FreqChangedFanout", "SetVFOB start"}));

    const int off = Lines();
    g_swlpanel->m_dual = 0;
    rx320transfer();
    const int at = Find("set nondual fbbuf", off);
    ASSERT_GE(at, 0);
    EXPECT_GT(Find("From K2 count 14 ", at), at);
    EXPECT_GT(Find("Process FB", at), at);
    EXPECT_GT(Find("FreqChangedFanout", at), at);
    EXPECT_GT(Find("dual off", at), at);
}

// Dual watch at the panel's DUAL button opens VFO B's receive channel on the radio and closes it again.
TEST_F(SunSdrDual, DualButtonOpensAndClosesVfoBsChannel) {
    CBiStateButton* dual = g_swlpanel->Button(IDC_DUAL);
    ASSERT_NE(dual, nullptr);
    size_t seen = 0;
    auto channelTexts = [&] {
        for (int i = 0; i < 20; ++i) {
            peers::PumpFor(2);
            advance(10);
        }
        hub->poll();
        std::vector<std::string> out;
        const auto& all = hub->datagrams();
        for (; seen < all.size(); ++seen) {
            const std::string text = all[seen].c_str();
            if (text.rfind("rx_channel_enable:", 0) == 0) out.push_back(text);
        }
        return out;
    };
    channelTexts();
    testsupport::ClickFace(dual);
    ASSERT_EQ(g_swlpanel->m_DualButton->GetBiState(), 1);
    EXPECT_EQ(channelTexts(), std::vector<std::string>{"rx_channel_enable:0,1,true;"});
    testsupport::ClickFace(dual);
    ASSERT_EQ(g_swlpanel->m_DualButton->GetBiState(), 0);
    EXPECT_EQ(channelTexts(), std::vector<std::string>{"rx_channel_enable:0,1,false;"});
}

// ---- A Flex 6000 ----

using FlexDual = FlexCommandsTest;

// Dual watch off puts VFO B's filter and mode on VFO B's slice when they differ from what it has.
TEST_F(FlexDual, DualOffPutsVfoBsFilterAndModeOnItsSlice) {
    g_k2 = 75;
    g_slicemode = 3;
    g_bound = 1;
    g_dual = 0;
    g_modeb = MODE_CW;
    g_rxfilterb = 5;
    auto vfoBFilters = [&] { return Occurrences(dir.read("comms.txt"), ", index 5, mode 51, vfo 1"); };
    rx320transfer();
    const auto sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "slice set 1 mode=CW"), sent.end())
        << ::testing::PrintToString(sent);
    EXPECT_EQ(vfoBFilters(), 1);
    rx320transfer();
    const auto again = Sent();
    EXPECT_EQ(std::find(again.begin(), again.end(), "slice set 1 mode=CW"), again.end())
        << "the slice has the mode already";
    EXPECT_EQ(vfoBFilters(), 1) << "and the filter";
}

}  // namespace
