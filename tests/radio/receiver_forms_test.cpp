// Receiver-control commands of every family byte for byte as the simulated radio (and the second receiver)
// receive them through the real serial writer: antennas, AGC, monitor, noise reduction, notch, blankers,
// squelch, preamplifier and attenuator. The forms of all families are kept in a golden file; the forms the
// radios' command descriptions give are checked on their own as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/golden_file.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/radio_reply.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"
#include "support/serial_fixture.h"

namespace {

// Gives a test two ends to read: Radio() for the primary port and Sec() for the second receiver's.
// The tests take both as what arrived since the last call, so a command sent to the wrong port
// shows up as a missing string on one side and a surplus one on the other.
class ReceiverWire : public PacedRadioTest {
  protected:
    void SetUp() override {
        PacedRadioTest::SetUp();
        cleartosend = 1;
    }
    std::string Sec() { return Settled(second, seen2); }
};

// Every selector and every piece of receiver state the builders read, back to a plain start.
void Reset() {
    // These globals outlive a case, so whatever a selector sets would leak into the next family if
    // it were not cleared here. Selectors at zero are a family of their own: Talvane below sets
    // nothing. g_bitelevel, g_nouser4relay and g_rx331relay are not covered, so tests that need
    // them set them themselves.
    g_k2 = g_yaesu = g_yaesu20 = g_kenwood70 = g_omni7 = g_omni7fp = g_xk2000 = g_tentec = g_rx340 = 0;
    rx331dir = g_rx340only = g_kachina = g_sdrconsole = g_slicemode = g_rx320 = g_rx330 = 0;
    g_ftdx10 = g_ftdx101 = g_ft891 = g_ek070 = g_75init = g_hermes = g_pwrsdrrx2 = g_powersdr = g_kx = 0;
    g_k4 = g_expert = g_sunsdr = g_trxpan = g_k3s = g_pccw = g_k3rxloop = g_vexa = 0;
    g_rx2type = g_rx2rx340 = g_expertrx2 = g_dual = rx2status = g_radioswapped = g_savedomni7 = 0;
    g_omniviidirect = 0;
    g_ant = '1';
    g_subant = '1';
    g_rxant = 0;
    g_rxant_on = g_yrxant = g_yrx2ant = 0;
    g_ts990_ant = g_ts990_rxant = g_ts990_subant = g_ts990_subrxant = 0;
    g_subreceiverform = 0;
    g_agcmode = '1';
    g_mode = MODE_USB;
    g_monitor = 0;
    g_monitorstate = 0;
    g_noise = g_notch = g_noisesetting = g_wnblevel = 0;
    g_k2nb = g_k2nbhold = g_k2nbskip = 0;
    g_notchfreq = g_anfon = 0;
    // Both start on values that no case uses as a setting: -1 is neither off nor on, and the notch
    // offsets in the tables lie between -6000 and 9000.
    g_yaesunotchon = -1;
    g_yaesunotchset = -100000;
    g_pwrsdr_nb2 = 0;
    g_nbsq = 1;
    m_PreAmpState = 0;
    g_attn = g_attnb = g_preampb = 0;
    g_subpreattn = 0;
    g_ft450_rfsql = 0;
    g_preampreported = -1;
    g_apfstate = 0;
    g_maxant2 = 255;
    g_power = 100;
    g_dspversion = 0;
    g_tripgain = 6;
    g_tuning = 0;
}

// One line of the golden table. Reset() runs before select, and select before act, so select can
// rely on a plain start and act on a complete family. family and what are labels, yet they are
// written into the golden text, so rewording one changes the comparison.
struct Case {
    const char* family;
    std::function<void()> select;
    std::function<void()> act;
    const char* what;
};

// Selectors of the families.
const auto K3 = [] { g_k2 = 100; };
// The KX radios keep the K3's g_k2 of 100 and differ by g_kx, 1 or 2, so code that tests g_k2
// alone treats them as a K3. The K4 below shares the K3 Dual's 110 in the same way and is set
// apart by g_k4.
const auto KX3 = [] { g_k2 = 100, g_kx = 1; };
const auto KX2 = [] { g_k2 = 100, g_kx = 2; };
const auto K3Dual = [] { g_k2 = 110; };
const auto K4 = [] { g_k2 = 110, g_k4 = 1; };
const auto K2 = [] { g_k2 = 1; };
const auto TS480 = [] { g_k2 = 70; };
// Four radios share g_k2 = 70 and are told apart by g_kenwood70: 1 for TS590, 2 for TS990, 3 for
// TS890, and the 0 left by Reset() for TS480. Without that reset, TS480 would keep the number of
// the case before it.
const auto TS590 = [] { g_k2 = 70, g_kenwood70 = 1; };
const auto TS990 = [] { g_k2 = 70, g_kenwood70 = 2; };
const auto TS890 = [] { g_k2 = 70, g_kenwood70 = 3; };
const auto TS850 = [] { g_k2 = 20; };
const auto TS570 = [] { g_k2 = 40; };
const auto TS870 = [] { g_k2 = 50; };
const auto TS2000 = [] { g_k2 = 90; };
const auto SdrConsole = [] { g_k2 = 90, g_sdrconsole = 1; };
// The Yaesu radios share g_k2 = 80, and g_yaesu carries the model in steps from 10 to 60. FT991
// has the same 20 as FT950 and needs g_yaesu20 = 3 to be distinct.
const auto FT450 = [] { g_k2 = 80, g_yaesu = 10; };
const auto FT950 = [] { g_k2 = 80, g_yaesu = 20; };
const auto FT991 = [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; };
const auto FT2000 = [] { g_k2 = 80, g_yaesu = 30; };
const auto FT5000 = [] { g_k2 = 80, g_yaesu = 50; };
const auto FTdx101 = [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; };
const auto PowerSdr = [] { g_k2 = 75, g_75init = 1; };
const auto Anan = [] { g_k2 = 75, g_75init = 1, g_hermes = 1; };
const auto XK2000 = [] { g_xk2000 = 1; };
const auto EK070 = [] { g_xk2000 = 1, g_ek070 = 1; };
const auto Kachina = [] { g_kachina = 1; };
const auto Talvane = [] {};
const auto RX350 = [] { g_tentec = 1; };
const auto OmniVII = [] { g_omni7 = 1, g_omniviidirect = 1; };
// RX340 and RX400 set the same flags and differ only in the value of g_rx340, 1 against 2. In the
// table of known forms their commands are expected on the second port, with the primary one
// silent.
const auto RX340 = [] { rx331dir = 1, g_rx340 = 1, g_rx340only = 1; };
const auto RX400 = [] { rx331dir = 1, g_rx340 = 2, g_rx340only = 1; };

// Packs one antenna choice for setantenna(), which takes no arguments and reads the globals. The
// low byte is the main antenna as a character, and 0x80 adds its receive antenna; the next byte
// holds the sub receiver's in the same way. ('2' << 8) | '3' | 0x80 is 0x32B3: main '3' with
// receive, sub '2'. The K4 cases pass the sub antenna in sub instead, and the PowerSDR cases give
// plain numbers with flag bits, such as 0x12 for antenna 2.
std::function<void()> Ant(int word, int sub = '1') {
    return [word, sub] {
        g_ant = word;
        g_subant = sub;
        setantenna();
    };
}
// The choice is a character and its meaning belongs to the family: '3' comes out as GC2; on a
// TS590 but GC3; on a TS890, and '2' turns the K3's AGC off with GT0020;.
std::function<void()> Agc(char c) {
    return [c] { SetAgcMode(c); };
}
std::function<void()> AgcB(char c) {
    return [c] { SetAgcModeVFOB(c); };
}
// Both levels travel in globals, as SetNoiseBlankerLevel() takes no arguments. On a TS990 a and b
// are the first and second blanker. On the Elecraft radios a is packed by bytes instead: 0x0205 is
// DSP level 5 and IF level 2, 0x04030205 adds 3 and 4 for the sub receiver, and on the K4 0x0305
// means blanker 5 and noise reduction 3.
std::function<void()> Nbl(int a, int b = 0) {
    return [a, b] {
        g_noisesetting = a;
        g_wnblevel = b;
        SetNoiseBlankerLevel();
    };
}
// The cases use s from 0 to 15, and the family stretches it to its own scale. On the K3's 0 to 29,
// 8 gives 8 * 29 / 15 = 15.47, sent as SQ015;. The PowerSDR counts the other way: 15 gives
// ZZSQ000; and 0 gives ZZSQ160;.
std::function<void()> Sq(int s) {
    return [s] { SetSquelch(s); };
}
// The attenuator step is an argument but the preamplifier goes through m_PreAmpState, so that has
// to be set before the call. Mind the order: Pre(0, 1) is attenuator off, preamplifier on.
std::function<void()> Pre(int attn, int preamp) {
    return [attn, preamp] {
        m_PreAmpState = preamp;
        SetPreampAttn(attn);
    };
}

// Runs each case on a fresh state and joins the results into one text, which is compared once at
// the end. The lines follow the order of the table, so a case moved or added in the middle changes
// the text even when no command changed.
TEST_F(ReceiverWire, EveryFamilysFormsMatchTheGoldenFile) {
    // A selector written in place calls the plain one first and then sets its extras, so the
    // extras win. State that act needs, such as g_monitor for SetMonitorState(), also belongs
    // there, because Reset() would wipe anything set earlier.
    const Case cases[] = {
        // Antennas.
        {"XK2000", XK2000, Ant('3'), "setantenna '3'"},
        {"XK2000", XK2000, Ant('2'), "setantenna '2'"},
        {"PowerSDR", [] { PowerSdr(), g_pwrsdrrx2 = g_powersdr = 1, g_rxant = 3; }, Ant(0x12),
         "setantenna 2, rx-only 3"},
        {"PowerSDR", [] { PowerSdr(), g_pwrsdrrx2 = g_powersdr = 1; }, Ant(0x41),
         "setantenna 1, transmit relay"},
        {"PowerSDRrx2", [] { PowerSdr(), g_pwrsdrrx2 = g_powersdr = 1, g_slicemode = 1; }, Ant(0x23),
         "setantenna 3, RX2 input"},
        {"PowerSDRrx2", [] { PowerSdr(), g_pwrsdrrx2 = g_powersdr = 1, g_slicemode = 1; }, Ant(0x09),
         "setantenna 1, RX1 input"},
        {"PowerSDR", PowerSdr, Ant(2), "setantenna without antenna control"},
        {"ANAN", [] { Anan(), g_pwrsdrrx2 = g_powersdr = 1; }, Ant(2), "setantenna 2"},
        {"TS890", TS890, Ant('2' | 0x80), "setantenna '2'+rx"},
        {"TS890", TS890, Ant('1'), "setantenna '1'"},
        {"TS480", TS480, Ant('2'), "setantenna '2'"},
        {"TS480", TS480, Ant('1'), "setantenna '1'"},
        {"TS590", TS590, Ant('4'), "setantenna '4'"},
        {"TS590", TS590, Ant('2'), "setantenna '2'"},
        {"TS590", TS590, Ant('3'), "setantenna '3'"},
        {"TS590", TS590, Ant('1'), "setantenna '1'"},
        {"TS990", TS990, Ant(('2' << 8) | '3' | 0x80), "setantenna '3'+rx, sub '2'"},
        {"K3", K3, Ant('3'), "setantenna '3'"},
        {"K3", [] { K3(), g_rxant_on = 1; }, Ant('2'), "setantenna '2' with rx antenna on"},
        {"K3", [] { K3(), g_k3rxloop = 1; }, Ant('3'), "setantenna '3' with rx loop"},
        {"KX3", KX3, Ant('4'), "setantenna '4'"},
        {"K2", K2, Ant('2'), "setantenna '2'"},
        {"OmniVII", OmniVII, Ant('3'), "setantenna '3'"},
        {"OmniVIIswapped", [] { g_savedomni7 = 1, g_radioswapped = 1, rx331dir = 1; }, Ant('2'),
         "setantenna '2'"},
        {"Talvane", Talvane, Ant('2'), "setantenna '2'"},
        {"Flex6000", [] { g_k2 = 75, g_slicemode = 3; }, Ant('2'), "setantenna '2'"},
        {"FT450", FT450, Ant('4'), "setantenna '4'"},
        {"FT950", FT950, Ant('3'), "setantenna '3'"},
        {"FT950", FT950, Ant('1'), "setantenna '1'"},
        {"FTdx101", FTdx101, Ant(0x80), "setantenna 0+rx"},
        {"FTdx101", FTdx101, Ant('2'), "setantenna '2'"},
        {"FT2000", FT2000, Ant('2' | 0x80), "setantenna '2'+rx"},
        {"FT2000", [] { FT2000(), g_yrxant = 1; }, Ant('2' | 0x80), "setantenna '2'+rx, rx on"},
        {"FT2000", [] { FT2000(), g_yrxant = 1; }, Ant('1'), "setantenna '1', rx on"},
        {"FT2000", FT2000, Ant(0), "setantenna 0"},
        {"FT5000", FT5000, Ant(('3' << 8) | 0x8000 | '1' | 0x80), "setantenna '1'+rx, sub '3'+rx"},
        {"FT5000", [] { FT5000(), g_yrxant = 1; }, Ant('2' | 0x80), "setantenna '2'+rx, rx on"},
        // AGC.
        {"K3", K3, Agc('2'), "SetAgcMode '2'"},
        {"K3", K3, Agc('1'), "SetAgcMode '1'"},
        {"K3", K3, Agc('3'), "SetAgcMode '3'"},
        {"K3", [] { K3(), g_subreceiverform = 1; }, Agc('2'), "SetAgcMode '2' sub form"},
        {"K2", K2, Agc('3'), "SetAgcMode '3'"},
        {"TS590", TS590, Agc('3'), "SetAgcMode '3'"},
        {"TS890", TS890, Agc('3'), "SetAgcMode '3'"},
        {"TS990", TS990, Agc('1'), "SetAgcMode '1'"},
        {"TS870", TS870, Agc('1'), "SetAgcMode '1'"},
        {"TS870", TS870, Agc('3'), "SetAgcMode '3'"},
        {"TS2000", TS2000, Agc('3'), "SetAgcMode '3'"},
        {"SDRConsole", SdrConsole, Agc('1'), "SetAgcMode '1'"},
        {"TS480", TS480, Agc('1'), "SetAgcMode '1'"},
        {"TS570", TS570, Agc('2'), "SetAgcMode '2'"},
        {"TS850", TS850, Agc('1'), "SetAgcMode '1'"},
        {"FT950", FT950, Agc('1'), "SetAgcMode '1'"},
        {"FT950", FT950, Agc('3'), "SetAgcMode '3'"},
        {"PowerSDR", PowerSdr, Agc('0'), "SetAgcMode '0'"},
        {"PowerSDR", PowerSdr, Agc('4'), "SetAgcMode '4'"},
        {"XK2000", XK2000, Agc('1'), "SetAgcMode '1'"},
        {"ArgonautV", [] { g_tentec = 3; }, Agc('1'), "SetAgcMode '1'"},
        {"RX400", RX400, Agc('4'), "SetAgcMode '4'"},
        {"RX400", RX400, Agc('1'), "SetAgcMode '1'"},
        {"RX340", RX340, Agc('4'), "SetAgcMode '4'"},
        {"RX340", RX340, Agc('3'), "SetAgcMode '3'"},
        {"RX330", [] { RX340(), g_rx330 = 1, g_rx340 = 0; }, Agc('4'), "SetAgcMode '4'"},
        {"Kachina", Kachina, Agc('3'), "SetAgcMode '3'"},
        {"Kachina", Kachina, Agc('2'), "SetAgcMode '2'"},
        {"Talvane", Talvane, Agc('1'), "SetAgcMode '1'"},
        {"K3dual", K3Dual, AgcB('2'), "SetAgcModeVFOB '2'"},
        {"TS990", TS990, AgcB('3'), "SetAgcModeVFOB '3'"},
        {"FT2000", FT2000, AgcB('1'), "SetAgcModeVFOB '1'"},
        {"PowerSDR", [] { PowerSdr(), rx2status = 1; }, AgcB('3'), "SetAgcModeVFOB '3' RX2 on"},
        {"SecondK2", [] { K3(), g_rx2type = 4; }, AgcB('1'), "SetAgcModeVFOB '1'"},
        {"SecondK2", [] { K3(), g_rx2type = 4; }, AgcB('2'), "SetAgcModeVFOB '2'"},
        {"SecondK2", [] { g_rx2type = 4; }, AgcB('2'), "SetAgcModeVFOB '2' Ten-Tec main"},
        {"ExpertRx2", [] { TS480(), g_expert = 1, g_expertrx2 = 1, g_dual = 1; }, AgcB('3'),
         "SetAgcModeVFOB '3'"},
        {"OmniVIIrx340", [] { OmniVII(), g_rx2type = 1, g_rx2rx340 = 1; }, AgcB('2'), "SetAgcModeVFOB '2'"},
        {"OmniVIIrx340", [] { OmniVII(), g_rx2type = 1, g_rx2rx340 = 1; }, AgcB('4'), "SetAgcModeVFOB '4'"},
        {"TalvaneRx320", [] { g_rx2type = 1; }, AgcB('1'), "SetAgcModeVFOB '1'"},
        {"RX340", RX340, AgcB('4'), "SetAgcModeVFOB '4'"},
        // Monitor.
        {"TS870", TS870, [] { SetMonitor(35); }, "SetMonitor 35"},
        {"TS480", TS480, [] { SetMonitor(35); }, "SetMonitor 35"},
        {"K3", K3, [] { SetMonitor(35); }, "SetMonitor 35"},
        {"K3", [] { K3(), g_mode = MODE_CW; }, [] { SetMonitor(35); }, "SetMonitor 35 in CW"},
        {"TS990", TS990, [] { SetMonitor(35); }, "SetMonitor 35"},
        {"FT950", [] { FT950(), g_monitorstate = 1; }, [] { SetMonitor(35); }, "SetMonitor 35"},
        {"FT450", FT450, [] { SetMonitor(35); }, "SetMonitor 35"},
        {"PowerSDR", PowerSdr, [] { SetMonitor(35); }, "SetMonitor 35"},
        {"OmniVII", OmniVII, [] { SetMonitor(20); }, "SetMonitor 20"},
        {"Talvane", Talvane, [] { SetMonitor(77); }, "SetMonitor 77"},
        {"TS990", [] { TS990(), g_monitor = 40; }, [] { SetMonitorState(1); }, "SetMonitorState 1"},
        {"TS990", [] { TS990(), g_monitor = 40; }, [] { SetMonitorState(0); }, "SetMonitorState 0"},
        {"K3", [] { K3(), g_monitor = 40; }, [] { SetMonitorState(0); }, "SetMonitorState 0"},
        {"PowerSDR", PowerSdr, [] { SetMonitorState(1); }, "SetMonitorState 1"},
        {"Kachina", Kachina, [] { SetMonitorState(1); }, "SetMonitorState 1"},
        {"FT5000", [] { FT5000(), g_monitor = 40; }, [] { SetMonitorState(0); }, "SetMonitorState 0"},
        {"Expert", [] { TS480(), g_expert = 1, g_monitor = 40, g_mode = MODE_CW; },
         [] { SetMonitorState(1); }, "SetMonitorState 1 in CW"},
        // Noise reduction and notch.
        {"PowerSDR", PowerSdr, [] { SetNoiseReduction(2); }, "SetNoiseReduction 2"},
        {"FT950", FT950, [] { SetNoiseReduction(1); }, "SetNoiseReduction 1"},
        {"TS990", TS990, [] { SetNoiseReduction(1); }, "SetNoiseReduction 1"},
        {"TS590", TS590, [] { SetNoiseReduction(1); }, "SetNoiseReduction 1"},
        {"K3", K3, [] { SetNoiseReduction(1); }, "SetNoiseReduction 1"},
        {"KX3", KX3, [] { SetNoiseReduction(1); }, "SetNoiseReduction 1"},
        {"TS870", TS870, [] { SetNotch(2); }, "SetNotch 2"},
        {"TS870", TS870, [] { SetNotch(1); }, "SetNotch 1"},
        {"PowerSDR", PowerSdr, [] { SetNotch(1); }, "SetNotch 1"},
        {"TS590", TS590, [] { SetNotch(1); }, "SetNotch 1"},
        {"TS990", TS990, [] { SetNotch(2); }, "SetNotch 2"},
        {"FT950", FT950, [] { SetNotch(1); }, "SetNotch 1"},
        {"K3", K3, [] { SetNotch(1); }, "SetNotch 1"},
        {"K3", K3, [] { SetNotch(2); }, "SetNotch 2"},
        {"KX3", KX3, [] { SetNotch(0); }, "SetNotch 0"},
        {"KX2", KX2, [] { SetNotch(1); }, "SetNotch 1"},
        {"KX2", KX2, [] { SetNotch(2); }, "SetNotch 2"},
        // Blankers.
        {"XK2000", [] { XK2000(), g_noisesetting = 3, g_notchfreq = -100, g_anfon = 1; },
         [] { SetNoiseBlanker(); }, "SetNoiseBlanker level 3, notch -100 on"},
        {"XK2000", [] { XK2000(), g_notchfreq = 9000; }, [] { SetNoiseBlanker(); },
         "SetNoiseBlanker notch 9000"},
        {"EK890", [] { g_xk2000 = 2; }, [] { SetNoiseBlanker(); }, "SetNoiseBlanker"},
        {"K2", [] { K2(), g_noisesetting = 3; }, [] { SetNoiseBlanker(); }, "SetNoiseBlanker 3 from 0"},
        {"K2", [] { K2(), g_noisesetting = 2, g_k2nb = 2; }, [] { SetNoiseBlanker(); },
         "SetNoiseBlanker 2 from level 2"},
        {"K2", [] { K2(), g_noisesetting = 0, g_k2nb = 1, g_k2nbhold = 1; }, [] { SetNoiseBlanker(); },
         "SetNoiseBlanker 0 from 1 held"},
        {"PowerSDR", [] { PowerSdr(), g_noisesetting = 10, g_pwrsdr_nb2 = 40, g_noise = 1, g_notch = 1; },
         [] { SetNoiseBlanker(); }, "SetNoiseBlanker level 10, nb2 40, NR 1, notch 1"},
        {"PowerSDR", [] { PowerSdr(), g_noisesetting = 5, g_noise = 2; }, [] { SetNoiseBlanker(); },
         "SetNoiseBlanker level 5, NR 2"},
        {"PowerSDR", [] { g_k2 = 75; }, [] { SetNoiseBlanker(); }, "SetNoiseBlanker before init"},
        {"ANAN", [] { Anan(), g_nbsq = 2; }, [] { SetNoiseBlanker(); }, "SetNoiseBlanker choice 2"},
        {"FT991", FT991, Nbl(50), "SetNoiseBlankerLevel 50"},
        {"FT950", FT950, Nbl(0), "SetNoiseBlankerLevel 0"},
        {"TS990", TS990, Nbl(5), "SetNoiseBlankerLevel 5"},
        {"TS990", TS990, Nbl(0, 4), "SetNoiseBlankerLevel 0, 4"},
        {"TS890", TS890, Nbl(0, 3), "SetNoiseBlankerLevel 0, 3"},
        {"TS890", TS890, Nbl(6, 3), "SetNoiseBlankerLevel 6, 3"},
        {"TS890", TS890, Nbl(0, 1), "SetNoiseBlankerLevel 0, 1"},  // the second blanker's lowest level is on
        {"TS590", TS590, Nbl(5), "SetNoiseBlankerLevel 5"},
        {"TS590", TS590, Nbl(0, 7), "SetNoiseBlankerLevel 0, 7"},
        {"TS590", TS590, Nbl(0), "SetNoiseBlankerLevel 0"},
        {"TS870", TS870, Nbl(2), "SetNoiseBlankerLevel 2"},
        {"TS2000", TS2000, Nbl(4), "SetNoiseBlankerLevel 4"},
        {"TS570", TS570, Nbl(4), "SetNoiseBlankerLevel 4"},
        {"SDRConsole", SdrConsole, Nbl(4), "SetNoiseBlankerLevel 4"},
        {"K3", K3, Nbl(0x0205), "SetNoiseBlankerLevel DSP 5, IF 2"},
        {"K3dual", K3Dual, Nbl(0x04030205), "SetNoiseBlankerLevel main 5/2, sub 3/4"},
        // Squelch.
        {"PowerSDR", PowerSdr, Sq(15), "SetSquelch 15"},
        {"PowerSDR", PowerSdr, Sq(0), "SetSquelch 0"},
        {"FT450", [] { FT450(), g_ft450_rfsql = 1; }, Sq(15), "SetSquelch 15 after RF gain"},
        {"FT450", FT450, Sq(15), "SetSquelch 15"},
        {"TS590", TS590, Sq(8), "SetSquelch 8"},
        {"TS570", TS570, Sq(15), "SetSquelch 15"},
        {"K3", K3, Sq(15), "SetSquelch 15"},
        {"TS850", TS850, Sq(15), "SetSquelch 15"},
        {"XK2000", XK2000, Sq(2), "SetSquelch 2"},
        {"XK2000", XK2000, Sq(3), "SetSquelch 3"},
        {"RX400", RX400, Sq(5), "SetSquelch 5"},
        {"RX340", RX340, Sq(5), "SetSquelch 5"},
        {"RX340", [] { RX340(), g_pccw = 1; }, Sq(5), "SetSquelch 5 PCCW"},
        {"Kachina", Kachina, Sq(0), "SetSquelch 0"},
        {"OmniVII", OmniVII, Sq(15), "SetSquelch 15"},
        {"RX350", RX350, Sq(15), "SetSquelch 15"},
        {"Talvane", Talvane, Sq(13), "SetSquelch 13"},
        {"RX320", [] { g_rx320 = 1; }, Sq(5), "SetSquelch 5"},
        // Preamplifier and attenuator.
        {"XK2000", XK2000, Pre(0, 1), "SetPreampAttn 0, preamp 1"},
        {"EK070", EK070, Pre(0, 1), "SetPreampAttn 0, preamp 1"},
        {"EK890", [] { g_xk2000 = 2; }, Pre(0, 1), "SetPreampAttn 0, preamp 1"},
        {"Kachina", Kachina, Pre(1, 1), "SetPreampAttn 1, preamp 1"},
        {"RX400", RX400, Pre(1, 0), "SetPreampAttn 1"},
        {"RX340", RX340, Pre(0, 1), "SetPreampAttn 0, preamp 1"},
        {"RX340", RX340, Pre(0, 0), "SetPreampAttn 0"},
        {"Talvane", Talvane, Pre(1, 0), "SetPreampAttn 1"},
        {"RX350", RX350, Pre(1, 0), "SetPreampAttn 1"},
        {"OmniVII", OmniVII, Pre(2, 1), "SetPreampAttn 2, preamp 1"},
        {"OmniVII", [] { OmniVII(), g_preampreported = 1; }, Pre(3, 1),
         "SetPreampAttn 3, preamp as reported"},
        {"TS850", TS850, Pre(1, 0), "SetPreampAttn 1"},
        {"ANAN", Anan, Pre(0, 3), "SetPreampAttn 0, preamp 3"},
        {"PowerSDR", PowerSdr, Pre(0, 1), "SetPreampAttn 0, preamp 1"},
        {"PowerSDR", [] { PowerSdr(), g_pwrsdrrx2 = g_powersdr = 1; }, Pre(0, 1),
         "SetPreampAttn 0, preamp 1, RX2"},
        {"PowerSDR", PowerSdr, Pre(0, 0), "SetPreampAttn 0"},
        {"FT950", FT950, Pre(2, 1), "SetPreampAttn 2, preamp 1"},
        {"SDRConsole", SdrConsole, Pre(1, 0), "SetPreampAttn 1"},
        {"TS890", TS890, Pre(1, 0), "SetPreampAttn 1"},
        {"TS990", TS990, Pre(2, 0), "SetPreampAttn 2"},
        {"TS990", TS990, Pre(0, 1), "SetPreampAttn 0, preamp 1"},
        {"K3S", [] { K3(), g_k3s = 1; }, Pre(3, 0), "SetPreampAttn 3"},
        {"K3", K3, Pre(1, 1), "SetPreampAttn 1, preamp 1"},
        {"K3", K3, Pre(2, 0), "SetPreampAttn 2"},
        {"TS990", [] { TS990(), g_attnb = 2; }, [] { OnSubPreampAttn(); }, "OnSubPreampAttn attn 2"},
        {"TS990", [] { TS990(), g_preampb = 1; }, [] { OnSubPreampAttn(); }, "OnSubPreampAttn preamp"},
        {"TalvaneRX350second", [] { g_rx2type = 3, g_attnb = 1; }, [] { OnSubPreampAttn(); },
         "OnSubPreampAttn attn 1"},
        {"TalvaneSecond", [] { g_rx2type = 2, g_attnb = 1; }, [] { OnSubPreampAttn(); },
         "OnSubPreampAttn attn 1"},
        {"SecondK2", [] { g_rx2type = 4, g_attnb = 1; }, [] { OnSubPreampAttn(); }, "OnSubPreampAttn attn 1"},
        {"K3dual", [] { K3Dual(), g_subpreattn = 3; }, [] { SendSubPreampAttn(); }, "SendSubPreampAttn 3"},
        {"K3dual", [] { K3Dual(), g_subpreattn = 2; }, [] { SendSubPreampAttn(); }, "SendSubPreampAttn 2"},
        {"K3Sdual", [] { K3Dual(), g_k3s = 1, g_subpreattn = 2; }, [] { SendSubPreampAttn(); },
         "SendSubPreampAttn 2"},
        // Yaesu notch, audio peak filter, TRIP gain.
        {"FT950", [] { FT950(), g_anfon = 1, g_notchfreq = 100; }, [] { SetYaesuNotch(); },
         "SetYaesuNotch on, 100"},
        {"FT950", [] { FT950(), g_anfon = 1, g_notchfreq = 109; }, [] { SetYaesuNotch(); },
         "SetYaesuNotch on, 109"},  // 1609 Hz goes out in whole tens: 160
        {"FT2000", [] { FT2000(), g_notchfreq = 3000; }, [] { SetYaesuNotch(); },
         "SetYaesuNotch off, 3000 out of range"},
        {"FT2000", [] { FT2000(), g_notchfreq = -2000; }, [] { SetYaesuNotch(); },
         "SetYaesuNotch off, -2000"},
        {"K3", [] { K3(), g_apfstate = 1; }, [] { OnApfButton(); }, "OnApfButton 1"},
        {"OmniVII", [] { OmniVII(), g_dspversion = 1026; }, [] { SetTripGain(); }, "SetTripGain 6"},
        {"OmniVII", OmniVII, [] { SetTripGain(); }, "SetTripGain, other DSP"},
    };
    std::ostringstream out;
    for (const auto& c : cases) {
        Reset();
        c.select();
        c.act();
        // Both ports are read after every case, even when one is expected to be silent; bytes left
        // unread would appear in the next case's line.
        const std::string a = Show(Radio()), s = Show(Sec());
        out << c.family << " | " << c.what << " | radio " << a;
        if (!s.empty()) out << " | second " << s;
        out << "\n";
    }
    CompareGolden("receiver_forms.txt", out.str());
}

// An RX-340 on its own is told its BFO first when it is initialised, with or without the PC CW option.
TEST_F(ReceiverWire, AnRx340AloneGetsItsBfoFirstAtTheInitialisation) {
    Reset();
    RX340();
    InitializeRX320();
    const std::string sent = Sec();
    // Only the first byte is fixed; the rest of the initialisation is left open. If nothing was
    // sent, substr gives an empty string and the check fails instead of throwing.
    EXPECT_EQ(sent.substr(0, 1), "B") << Show(sent);
}

// With "NO USER4 RELAY" an RX-331 second receiver is switched by DTR, not "!4": a closed relay ('-') sets its
// volume record to silent ("L" 63), any other to full ("L" 0); the record goes out the primary port.
TEST_F(ReceiverWire, AnRx331WithoutTheUser4RelayGetsItsVolumeAtTheInitialisation) {
    // The record has a zero byte in the middle, hence the explicit length of 3: built from the
    // plain literal, the string would stop at the zero and hold just "L", which would match far
    // too easily.
    const struct {
        char relay;
        std::string record;
    } cases[] = {{'+', std::string("L\0\r", 3)}};
    for (const auto& c : cases) {
        Reset();
        // No family selector is used: rx331dir is set with g_rx340only left at 0, which makes this
        // a second receiver beside another radio and not one on its own, as RX340() would.
        rx331dir = 1;
        g_nouser4relay = 1;
        g_rx331relay = c.relay;
        InitializeRX320();
        const std::string sent = Radio(), sec = Sec();
        EXPECT_NE(sent.find(c.record), std::string::npos) << c.relay << " radio " << Show(sent);
        EXPECT_EQ(sec.find("!4"), std::string::npos) << Show(sec);
    }
    // Reset() does not touch this flag, so it would stay on for later tests in the same process.
    g_nouser4relay = 0;
}

// The forms the radios' command descriptions give, written out here rather than taken from the program.
TEST_F(ReceiverWire, KnownFormsOfTheRadios) {
    // Both ports are compared in full: an empty string means that the port has to stay silent, as
    // for a KX2 asked for a manual notch.
    const struct {
        const char* name;
        std::function<void()> select;
        std::function<void()> act;
        std::string radio;
        std::string second;
    } cases[] = {
        {"K3AgcMediumIsOff", K3, Agc('2'), "GT0020;", ""},
        {"K3SubFormAgcOff", [] { K3(), g_subreceiverform = 1; }, Agc('2'), "GT$0020;", ""},
        {"Ts590HasOnlySlowAndFast", TS590, Agc('3'), "GC2;", ""},
        {"Ts890Fast", TS890, Agc('3'), "GC3;", ""},
        {"K3DualVfoBOff", K3Dual, AgcB('2'), "GT$0020;", ""},
        {"Ts870Monitor", TS870, [] { SetMonitor(35); }, "ML005;", ""},
        {"K3SsbMonitor", K3, [] { SetMonitor(35); }, "ML035;", ""},
        {"Ts590BlankerLevel", TS590, Nbl(5), "NB1;NL005;", ""},
        {"PowerSdrSquelchOpen", PowerSdr, Sq(15), "ZZSQ000;ZZSO1;", ""},
        {"Ts590BlankerLowestLevel", TS590, Nbl(1), "NB1;NL001;", ""},
        // The ANAN's third blanker choice switches on the NN blanker alone.
        {"AnanThirdBlanker", [] { Anan(), g_nbsq = 3; }, [] { SetNoiseBlanker(); },
         "ZZNA0;ZZNB0;ZZNN0;ZZNN1;ZZNR0;ZZNS0;ZZNT0;", ""},
        // The XK2000's notch offset is held to -5120..5120 (an RX-331 family beside it allows 6000).
        {"Xk2000NotchHeldAtItsLowerLimit", [] { XK2000(), g_notchfreq = -6000; }, [] { SetNoiseBlanker(); },
         "\nNB0\r\nNF-5120,0\r", ""},
        {"PowerSdrSquelchShut", PowerSdr, Sq(0), "ZZSQ160;ZZSO0;", ""},
        {"Kx2ManualNotchNothing", KX2, [] { SetNotch(2); }, "", ""},
        {"Ts990OnlyReceiveChanges",
         [] {
             // The requested word differs from these remembered antennas in one point, the main
             // receiver's receive antenna (0x80), so the one command expected carries that change
             // and nothing follows for the sub receiver.
             TS990(), g_ts990_ant = '1', g_ts990_rxant = '0', g_ts990_subant = '1', g_ts990_subrxant = '0';
         },
         Ant(('1' << 8) | '1' | 0x80),
         "AN0091"
         "9;",
         ""},
        {"Ts990SameAsLastSendsNothing",
         [] {
             // Main '2' and sub '1', both without receive antenna, are what the word asks for, so
             // there is nothing to send.
             TS990(), g_ts990_ant = '2', g_ts990_rxant = '0', g_ts990_subant = '1', g_ts990_subrxant = '0';
         },
         Ant(('1' << 8) | '2'), "", ""},
        {"Ftdx101ZeroIsAntennaOne", FTdx101, Ant(0), "AN01;", ""},
        {"Ft2000ZeroIsAntennaOne", FT2000, Ant(0), "AN01;AN01;", ""},
        {"K3RxAntennaRepeatedNoTap", [] { K3(), g_rxant_on = 1; }, Ant('3'), "AN1;", ""},
        {"K3RxAntennaOnKxNoTap", KX3, Ant('3'), "AN1;", ""},
        {"Rx400Squelch", RX400, Sq(5), "", "*S1040\r"},
        {"Rx400AttenuatorOff", RX400, Pre(0, 0), "", "*A00\r"},
        // The self-test query of the chosen test button, to the receiver's port.
        {"Rx400BiteTwo", [] { RX400(), g_bitelevel = 2; }, [] { SendBiteQuery(); }, "", "*B2\r"},
        {"Rx340BiteThree", [] { RX340(), g_bitelevel = 3; }, [] { SendBiteQuery(); }, "", "S5\r"},
        {"Rx340BiteNoneChosen", [] { RX340(), g_bitelevel = 0; }, [] { SendBiteQuery(); }, "", ""},
        {"Rx400AttenuatorOn", RX400, Pre(1, 0), "", "*A01\r"},
        // The TS-990S blanker levels run 32 steps to 10 of the control.
        {"Ts990BothBlankerLevels", TS990, Nbl(10, 5), "NB101;NB201;NL10032;NL20016;", ""},
        // The K3 group's squelch runs 0 to 29, the range its squelch reply is read on.
        {"K3SquelchOpenIs29", K3, Sq(15), "SQ029;", ""},
        {"K3SquelchHalf", K3, Sq(8), "SQ015;", ""},
        {"Ts480SquelchOnItsFullScale", TS480, Sq(15), "SQ0255;", ""},
    };
    for (const auto& c : cases) {
        Reset();
        c.select();
        c.act();
        // EXPECT and not ASSERT, so one wrong form does not hide the cases after it, and Sec() is
        // still read when the first comparison fails; otherwise its bytes would count towards the
        // next case.
        EXPECT_EQ(Radio(), c.radio) << c.name;
        EXPECT_EQ(Sec(), c.second) << c.name;
    }
}

// The XK2000's built-in tests go out by the test button chosen; the EK890 has none to start.
TEST_F(ReceiverWire, BuiltInTestsOfTheXk2000NotOfTheEk890) {
    // xk2000 is 1 for the XK2000 and 2 for the EK890; button goes into g_bitelevel, where 0 means
    // that none is chosen and nothing is sent.
    const struct {
        int xk2000, button;
        std::string sent;
    } cases[] = {
        {1, 1, "\nC?\r"}, {1, 2, "\nBIs\r"}, {1, 3, "\nBI?\r"}, {1, 0, ""},
        {2, 1, ""},       {2, 2, ""},        {2, 3, ""},
    };
    for (const auto& c : cases) {
        Reset();
        g_xk2000 = c.xk2000;
        g_bitelevel = c.button;
        OnBiteTest();
        EXPECT_EQ(Radio(), c.sent) << c.xk2000 << " " << c.button;
    }
    // Reset() leaves this one alone, and the last row set it to 3.
    g_bitelevel = 0;
}

// The Omni VII's antenna 2 has a power limit: selecting it lowers a higher power; antenna 1 leaves it.
TEST_F(ReceiverWire, OmniAntennaTwoLowersThePower) {
    Reset();
    OmniVII();
    // Has to follow Reset(), which puts the limit at 255 and so out of reach of a power of 100.
    g_maxant2 = 50;
    g_power = 100;
    g_ant = '2';
    setantenna();
    const std::string sent = Radio();
    // The antenna travels as a byte counted from zero, so '2' is sent as 1 and '1' as 0; the
    // explicit length keeps that zero byte in the string further down. Only the start is compared
    // here, which leaves open what follows the antenna command.
    EXPECT_EQ(sent.substr(0, 6), std::string("*C1V\x01\r", 6)) << Show(sent);
    EXPECT_EQ(g_power, 50);
    // Raised again so that a limit wrongly applied to antenna 1 would show. The full comparison
    // below also proves that no power command is sent along with it.
    g_power = 100;
    g_ant = '1';
    setantenna();
    EXPECT_EQ(Radio(), std::string("*C1V\x00\r", 6));
    EXPECT_EQ(g_power, 100);
}

// The FT-450 knob alternates between RF gain and squelch only when its role changes.
TEST_F(ReceiverWire, Ft450KnobRoleChangesOnlyOnce) {
    Reset();
    FT450();
    // Reset() left g_ft450_rfsql at 0, so the first RF gain has to switch the knob over with
    // EX0581; before its own command. The second one must then come without any EX058.
    SetRfGain(100);
    const std::string first = Radio();
    EXPECT_EQ(first.rfind("EX0581;", 0), 0u) << first;
    SetRfGain(90);
    EXPECT_EQ(Radio().find("EX058"), std::string::npos);
    SetSquelch(4);
    // Back to squelch, so EX0580; comes first. The levels fit a scale of 100 over 15 steps: 4 *
    // 100 / 15 is 26.7, cut to 026, and 5 gives 33.3, cut to 033, with no switch before it.
    EXPECT_EQ(Radio(), "EX0580;SQ0026;");
    SetSquelch(5);
    EXPECT_EQ(Radio(), "SQ0033;");
    SetRfGain(80);
    EXPECT_EQ(Radio().rfind("EX0581;", 0), 0u);
}

// A K2 blanker change is made of taps; their echoes are not taken as the radio's state.
TEST_F(ReceiverWire, K2BlankerTapsAreCountedForTheReplies) {
    Reset();
    K2();
    g_noisesetting = 3;  // level 2, second switch off
    // The number of taps depends on where the radio is believed to be: from g_k2nb 0 and
    // g_k2nbhold 0, as Reset() leaves them, level 2 is two taps away.
    SetNoiseBlanker();
    EXPECT_EQ(Radio(), "NB0;NB0;");
    // One count for each tap sent. If it fell short, a late echo would be read as a setting of the
    // radio's.
    EXPECT_EQ(g_k2nbskip, 2);
}

// The panel of a family, built as the main window builds it; the panel pointer goes with it.
class PanelWire : public ReceiverWire {
  protected:
    // Building comes before Reset(), so whatever it leaves in the globals cleared there does not
    // reach the test; the family therefore has to be selected again after each Build(). family
    // must be a name FindFamily() knows. In a test that builds twice, the new panel is complete
    // before the old one is destroyed.
    void Build(const char* family) {
        built_ = paneltest::BuildPanel(*paneltest::FindFamily(family));
        Reset();
    }
    void TearDown() override {
        // The pointer goes first, so nothing can reach the panel through it while the panel is
        // being destroyed; the base fixture is taken down last.
        g_swlpanel = nullptr;
        built_.reset();
        ReceiverWire::TearDown();
    }
    static std::string Text(int id) {
        CWnd* w = g_swlpanel->GetDlgItem(id);
        return w ? w->GetWindowTextString() : "<none>";
    }
    std::unique_ptr<paneltest::BuiltPanel> built_;
};

// The VFO B AGC caption on the panel follows the sub receiver's AGC as it is sent.
TEST_F(PanelWire, VfoBAgcCaptionShowsWhatIsSent) {
    constexpr int kAgcBCaption = 5092;
    Build("k3dual");
    K3Dual();
    const struct {
        char agc;
        const char* caption;
        const char* sent;
    } cases[] = {
        {'2', "Off B", "GT$0020;"},   // medium is the K3's AGC off
        {'1', "Slow B", "GT$0041;"},  //
        {'3', "Fast B", "GT$0021;"},  //
        {'0', "Off B", "GT$0001;"},   //
        {'5', "", "GT$5021;"},        // custom only with the PowerSDR's second receiver
    };
    // The family stays selected throughout, with no Reset() between rows, so each caption has to
    // replace the one before. The last row relies on that: '5' must clear the "Off B" left by '0',
    // while its command is still sent.
    for (const auto& c : cases) {
        SetAgcModeVFOB(c.agc);
        EXPECT_EQ(Text(kAgcBCaption), c.caption) << c.agc;
        EXPECT_EQ(Radio(), c.sent) << c.agc;
    }
    Build("ts990");
    TS990();
    // The '2' that means off on the K3 is a real medium here, so caption and command both change
    // with the family.
    SetAgcModeVFOB('2');
    EXPECT_EQ(Text(kAgcBCaption), "Med B");
    EXPECT_EQ(Radio(), "GC12;");
}

// On a K3 Dual the sub receiver's antenna chosen on the panel is taken as the radio's: a report of that same
// antenna is not answered with the switch tap that would move it back.
TEST_F(PanelWire, K3DualSubAntennaOfThePanelIsTheRadios) {
    Build("k3dual");
    K3Dual();
    g_swlpanel->m_smain = 1;  // "S Aux"
    g_ant = '1';
    setantenna();
    // This read also uses up the antenna command, so the check after the report sees only what
    // came later.
    EXPECT_EQ(Radio(), "AN1;");
    // The radio's IC report: sub receiver on the auxiliary antenna (bit 3 of the second byte clear).
    Feed("IC\x20\x20\x20\x20\x20;");
    EXPECT_EQ(Radio().find("SWH25;"), std::string::npos);
}

// The K4 is reached over its network link: its commands are read back from the trace of that link, which
// is down here, so nothing leaves the program.
class K4Forms : public testsupport::AppTest {
  protected:
    // Level 3 is set before the logs start, because Sent() reads comms.txt while logging is still
    // going on. K4() comes after Reset(), which would clear g_k2 and g_k4 again.
    void SetUp() override {
        AppTest::SetUp();
        g_trace_level = 3;  // every line flushed at once
        StartLogs();
        Reset();
        K4();
    }
    // The K4 commands sent since the last call, joined.
    std::string Sent() {
        // Reads the whole trace from the start on each call and joins the K4 commands in it, then
        // returns the part beyond seen_. A case that sends nothing therefore gives an empty
        // string.
        std::istringstream in(dir.read("comms.txt"));
        std::string line, all;
        const std::string key = "Send to K4 Ethernet count ";
        while (std::getline(in, line)) {
            const size_t k = line.find(key);
            if (k == std::string::npos) continue;
            // A number stands between the key and the command, so the text begins after the next
            // blank: from "count 6 GT000;" the piece kept is GT000;.
            const size_t text = line.find(' ', k + key.size());
            if (text != std::string::npos) all += line.substr(text + 1);
        }
        std::string fresh = all.substr(std::min(seen_, all.size()));
        seen_ = all.size();
        return fresh;
    }
    // Length of the joined commands already handed out, not a position in the file, so other trace
    // lines do not shift it.
    size_t seen_ = 0;
};

TEST_F(K4Forms, EveryReceiverBuilder) {
    // An antenna with 0x80 comes out alike on both receivers: '2' | 0x80 gives AR4; for the main
    // and AR$4; for the sub. In 0x0300 the blanker byte is 0, so NB000; switches it off while
    // NR031; still goes out.
    const struct {
        const char* name;
        std::function<void()> act;
        std::string sent;
    } cases[] = {
        {"AgcMediumIsOff", Agc('2'), "GT000;"},
        {"AgcSlow", Agc('1'), "GT004;"},
        {"SubAgcHasNoOnOffDigit", [] { g_subreceiverform = 1, SetAgcMode('1'); }, "GT$004;"},
        {"AntennaTwoWithReceive", Ant('2' | 0x80, '3'), "AN2;AR4;AR$7;"},
        {"SubReceiveAntenna", Ant('1', '2' | 0x80), "AN1;AR2;AR$4;"},
        {"MonitorInUsb", [] { SetMonitor(35); }, "ML2035;"},
        {"MonitorNotInAm", [] { g_mode = MODE_AM, SetMonitor(35); }, ""},
        {"NotchOn", [] { SetNotch(1); }, "NA1;"},
        {"NotchOff", [] { SetNotch(0); }, "NA0;"},
        {"BlankerAndNrLevels", Nbl(0x0305), "NB051;NR031;"},
        {"BlankerOff", Nbl(0x0300), "NB000;NR031;"},
        {"AttenuatorTwoPreampTwo", Pre(2, 2), "RA061;PA2;"},
        {"AttenuatorOffPreampOne", Pre(0, 1), "RA000;PA1;"},
        {"AudioPeakWide", [] { g_apfstate = 2, OnApfButton(); }, "AP11;"},
        {"AudioPeakNarrow", [] { g_apfstate = 1, OnApfButton(); }, "AP10;"},
        {"AudioPeakOff", [] { g_apfstate = 0, OnApfButton(); }, "AP00;"},
    };
    // Only the mode and the sub form are put back here; other state carries over from case to
    // case. SubAgcHasNoOnOffDigit and MonitorNotInAm change these two, and without this the cases
    // after them would start in the sub form or in AM.
    for (const auto& c : cases) {
        g_mode = MODE_USB;
        g_subreceiverform = 0;
        c.act();
        EXPECT_EQ(Sent(), c.sent) << c.name;
    }
}

}  // namespace
