// Transmit and radio setting commands (VOX, break-in, keyer, microphone, speech, transmit enable, CW
// pitch, spot, the Omni VII records, the Yaesu and TS-990S menus) byte for byte as the simulated radio
// and second receiver receive them through the real serial writer. The forms of every family are kept in
// a golden file; the forms the radios' command descriptions fix are checked on their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "golden_file.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/tx_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/panel_fixture.h"
#include "support/serial_fixture.h"

namespace {

// Drives the transmit and setting commands against a simulated radio and compares the bytes that
// arrive on its serial side. Each table row pairs a select step, which sets the global family
// selectors and values, with an act step that calls the command. The commands read their inputs
// from those globals, so the order is fixed: Reset, then select, then act, then read the radio.
// One table is written out as text and held against a golden file, while the others carry their
// expected bytes. The remaining tests check the state a command leaves behind, and the caption it
// puts on a fully built panel.
class TxWire : public PacedRadioTest {
  protected:
    // The base fixture comes up first, then the panel. The contour and APF rows write their inputs
    // through g_swlpanel, so that pointer has to be valid before a row's select step runs.
    void SetUp() override {
        PacedRadioTest::SetUp();
        cleartosend = 1;
        panel = std::make_unique<CSwlPanel>();
        g_swlpanel = panel.get();
    }
    // The global is cleared before the base fixture shuts down, so nothing run from there can
    // reach the panel through it. The object itself lives on until the fixture is destroyed,
    // because the member still owns it.
    void TearDown() override {
        g_swlpanel = nullptr;
        PacedRadioTest::TearDown();
    }
    // Owns the panel, while g_swlpanel is a plain pointer to the same object. Assigning a new
    // panel here destroys the old one, so the global has to be set again straight afterwards, as
    // the loops below do.
    std::unique_ptr<CSwlPanel> panel;
};

// Every selector back to "no radio" and the settings to their defaults.
void Reset() {
    // The family selectors below only switch things on, so a selector missing from this list would
    // leak from one row into the next. The reset covers just the variables named here. Others that
    // rows set, such as g_noisesetting and g_anfon, keep their value for later rows, so reordering
    // rows can change what is sent.
    g_k2 = g_yaesu = g_yaesu20 = g_kenwood70 = g_kx = g_k4 = g_ftdx101 = g_ft891 = 0;
    g_omni7 = g_omni7fp = g_xk2000 = g_tentec = g_rx320 = g_rx340 = g_rx340only = rx331dir = 0;
    g_rx2rx340 = g_rx340omni = g_kachina = g_sdrconsole = g_slicemode = g_hermes = g_expert = 0;
    g_newjup = g_75init = g_earlyts590 = g_operatorclient = g_receiveonly = g_flexstart = 0;
    g_mode = MODE_USB;
    // A pitch of 600 Hz is what the SetCwPitch rows send unless they override it; the FT-450 form
    // of it is "KP06;".
    g_bfo = 600;
    g_micgain = 7;
    g_rttymicgain = 3;
    g_micsource = 0;
    g_voxgain = 1;
    g_speech = 1;
    g_speechvalue = 20;
    // The TS-590 form carries both speech values in one command: 20 and 30 go out as "PL020030;".
    g_speechvalueout = 30;
    g_txenable = 1;
    g_txenablestate = 1;
    g_keyerwpm = 25;
    g_auxthangcw = 500;
    g_rx331semibreakin = 0;
    // The K3 form compares the wanted VOX state with the one last reported. Starting from
    // "reported off" makes SetVoxState(1) send its switch command; with the report already at 1
    // the same call sends nothing, as K3VoxAlreadyAsReported shows.
    g_cwvoxreported = g_voicevoxreported = 0;
    // The spot command remembers that it has been sent: on the FT-950 a second non-zero request
    // sends nothing. Without this line an earlier spot row could silence a later one.
    g_spotsent = 0;
    g_power = 100;
    g_pcseen = 1;
    g_se0 = 1;
    // A non-zero second value matters to SendSE0: with g_se1 at 0 the TS-990S gets "SE02;" alone
    // for g_se0 = 2, as the row Se0WithoutSecondValue checks.
    g_se1 = 3;
    // Lies inside the 14.0 to 14.35 MHz band, so the TS-990S band menu has a digit to send unless
    // a row moves the frequency.
    radio_freq = 14.2;
}

// One row of the golden table. The two steps are stored as functions because they must run after
// Reset, not while the table is being built. The family and what texts become part of the golden
// line, so rewording a label changes the expected file just as a changed byte does.
struct Case {
    const char* family;
    std::function<void()> select;
    std::function<void()> act;
    const char* what;
};

// The selectors from here on assume that Reset has just run: they set the non-zero globals of a
// family and clear nothing. Calling two in a row without a Reset would mix two families.
const auto k3 = [] { g_k2 = 100; };
const auto k3dual = [] { g_k2 = 110; };
const auto kx3 = [] { g_k2 = 100, g_kx = 1; };
// The K4 is reached over its network link, not the serial port.
const auto k2 = [] { g_k2 = 1; };
const auto ts570 = [] { g_k2 = 40; };
const auto ts870 = [] { g_k2 = 50; };
const auto ts480 = [] { g_k2 = 70; };
// The TS-590, TS-990S and TS-890S share g_k2 = 70 with the TS-480 and differ from it in
// g_kenwood70 alone. Code that tests just g_k2 therefore treats all four alike.
const auto ts590 = [] { g_k2 = 70, g_kenwood70 = 1; };
const auto ts990 = [] { g_k2 = 70, g_kenwood70 = 2; };
const auto ts890 = [] { g_k2 = 70, g_kenwood70 = 3; };
const auto ts2000 = [] { g_k2 = 90; };
const auto psdr = [] { g_k2 = 75, g_75init = 1; };
// The Yaesu radios share g_k2 = 80 and are told apart by g_yaesu. Two of them need a further flag:
// the FT-991 is the FT-950 setting plus g_yaesu20, and the FTdx101 is the FT-9000 setting plus
// g_ftdx101, so a branch on g_yaesu alone catches both radios of such a pair.
const auto ft450 = [] { g_k2 = 80, g_yaesu = 10; };
const auto ft950 = [] { g_k2 = 80, g_yaesu = 20; };
const auto ft991 = [] { g_k2 = 80, g_yaesu = 20, g_yaesu20 = 3; };
const auto ft5000 = [] { g_k2 = 80, g_yaesu = 50; };
const auto ft9000 = [] { g_k2 = 80, g_yaesu = 60; };
const auto ftdx101 = [] { g_k2 = 80, g_yaesu = 60, g_ftdx101 = 1; };
const auto omni = [] { g_omni7 = 1; };
// Deliberately empty: this family is what remains when no selector is set, which is the state
// Reset leaves.
const auto talvane = [] {};
const auto kachina = [] { g_kachina = 1; };
const auto xk2000 = [] { g_xk2000 = 1; };
const auto argonaut = [] { g_tentec = 3; };

// Runs the rows in order, turns each into one text line and compares the whole text once at the
// end. Adding, removing or moving a row therefore changes the golden text, even when no command
// has changed.
TEST_F(TxWire, EveryFamilysFormsMatchTheGoldenFile) {
    const Case cases[] = {
        // VOX on and off.
        {"K2", k2, [] { SetVoxState(1); }, "SetVoxState 1"},
        {"K3", k3, [] { SetVoxState(1); }, "SetVoxState 1 (radio reports off)"},
        {"KX3", kx3, [] { SetVoxState(1); }, "SetVoxState 1 (radio reports off)"},
        {"TS590", ts590, [] { SetVoxState(1); }, "SetVoxState 1"},
        {"PowerSDR", psdr, [] { SetVoxState(0); }, "SetVoxState 0"},
        {"XK2000", xk2000, [] { SetVoxState(1); }, "SetVoxState 1"},
        {"Kachina", kachina, [] { SetVoxState(0); }, "SetVoxState 0"},
        {"OmniVII", omni, [] { SetVoxState(1); }, "SetVoxState 1"},
        {"Talvane", talvane, [] { SetVoxState(1); }, "SetVoxState 1"},
        // VOX gain, delay and anti-VOX.
        {"TS570D", ts570, [] { SetVoxGain(20); }, "SetVoxGain 20"},
        {"TS590", ts590, [] { SetVoxGain(20); }, "SetVoxGain 20"},
        {"TS990", ts990, [] { SetVoxGain(20); }, "SetVoxGain 20"},
        {"FT950", ft950, [] { SetVoxGain(20); }, "SetVoxGain 20"},
        {"PowerSDR", psdr, [] { SetVoxGain(20); }, "SetVoxGain 20"},
        {"XK2000", xk2000, [] { SetVoxGain(20); }, "SetVoxGain 20"},
        {"OmniVII", omni, [] { SetVoxGain(20); }, "SetVoxGain 20"},
        {"Talvane", talvane, [] { SetVoxGain(20); }, "SetVoxGain 20"},
        {"TS590", ts590, [] { SetVoxDelay(12); }, "SetVoxDelay 12"},
        {"TS990", ts990, [] { SetVoxDelay(25); }, "SetVoxDelay 25"},
        {"FT950", ft950, [] { SetVoxDelay(2); }, "SetVoxDelay 2"},
        {"K3", k3, [] { SetVoxDelay(40); }, "SetVoxDelay 40"},
        {"OmniVII", omni, [] { SetVoxDelay(3); }, "SetVoxDelay 3"},
        {"Kachina", kachina, [] { SetVoxDelay(9); }, "SetVoxDelay 9"},
        {"TS890", ts890, [] { SetAntiVox(7); }, "SetAntiVox 7"},
        {"TS590", ts590, [] { SetAntiVox(7); }, "SetAntiVox 7"},
        {"Kachina", kachina, [] { SetAntiVox(7); }, "SetAntiVox 7"},
        {"Talvane", talvane, [] { SetAntiVox(7); }, "SetAntiVox 7"},
        // Break-in delay.
        {"K3", k3, [] { SetBreakInDelay(300); }, "SetBreakInDelay 300"},
        {"TS590", ts590, [] { SetBreakInDelay(50); }, "SetBreakInDelay 50"},
        {"FT950", ft950, [] { SetBreakInDelay(3); }, "SetBreakInDelay 3"},
        {"FTdx101", ftdx101, [] { SetBreakInDelay(3); }, "SetBreakInDelay 3"},
        {"OmniVII", omni, [] { SetBreakInDelay(20); }, "SetBreakInDelay 20"},
        {"Kachina", kachina, [] { SetBreakInDelay(31); }, "SetBreakInDelay 31"},
        {"Talvane", talvane, [] { SetBreakInDelay(13); }, "SetBreakInDelay 13"},
        {"XK2000", xk2000, [] { SetBreakInDelay(13); }, "SetBreakInDelay 13"},
        // CW pitch (600 Hz) and the menus that carry it.
        {"PowerSDR", psdr, [] { SetCwPitch(); }, "SetCwPitch"},
        {"FT950", ft950, [] { SetCwPitch(); }, "SetCwPitch"},
        {"FT5000", ft5000, [] { SetCwPitch(); }, "SetCwPitch"},
        {"FT9000", ft9000, [] { SetCwPitch(); }, "SetCwPitch"},
        {"TS570D", ts570, [] { SetCwPitch(); }, "SetCwPitch"},
        {"TS870", ts870, [] { SetCwPitch(); }, "SetCwPitch"},
        {"TS2000", ts2000, [] { SetCwPitch(); }, "SetCwPitch"},
        {"TS480", ts480, [] { SetCwPitch(); }, "SetCwPitch"},
        {"TS590", ts590, [] { SetCwPitch(); }, "SetCwPitch"},
        {"TS590early", [] { ts590(), g_earlyts590 = 1; }, [] { SetCwPitch(); }, "SetCwPitch"},
        {"TS990", ts990, [] { SetCwPitch(); }, "SetCwPitch"},
        {"TS890", ts890, [] { SetCwPitch(); }, "SetCwPitch"},
        {"TS570D", [] { ts570(), g_bfo = 300; }, [] { SetCwPitch(); }, "SetCwPitch 300 Hz"},
        // Keyer mode.
        {"FT950", ft950, [] { SetKeyerMode(1); }, "SetKeyerMode 1"},
        {"ArgonautV", argonaut, [] { SetKeyerMode(2); }, "SetKeyerMode 2"},
        {"OmniVII", omni, [] { SetKeyerMode(2); }, "SetKeyerMode 2"},
        {"Kachina", [] { kachina(), g_reversepaddle = 1; }, [] { SetKeyerMode(1); },
         "SetKeyerMode 1 reversed"},
        {"Talvane", talvane, [] { SetKeyerMode(0); }, "SetKeyerMode 0"},
        {"Talvane", talvane, [] { SetKeyerMode(2); }, "SetKeyerMode 2"},
        {"K3", k3, [] { SetKeyerMode(1); }, "SetKeyerMode 1"},
        // Microphone gain and source.
        {"K3", k3, [] { SetMicGain(0); }, "SetMicGain"},
        {"TS590", ts590, [] { SetMicGain(0); }, "SetMicGain"},
        {"TS990", ts990, [] { SetMicGain(0); }, "SetMicGain"},
        {"FT950", ft950, [] { SetMicGain(0); }, "SetMicGain"},
        {"Kachina", [] { kachina(), g_mode = MODE_CW; }, [] { SetMicGain(0); }, "SetMicGain in CW"},
        {"OmniVII", omni, [] { SetMicGain(1); }, "SetMicGain data source"},
        {"Talvane", [] { g_micgain = 13; }, [] { SetMicGain(0); }, "SetMicGain 13"},
        {"ANAN", [] { psdr(), g_hermes = 1; }, [] { SetMicGain(0); }, "SetMicGain"},
        // Transmit hang.
        {"OmniVII", omni, [] { SendC1KLevel(40); }, "SendC1KLevel 40"},
        {"OmniVII", [] { omni(), g_mode = MODE_CW; }, [] { SendC1KLevel(40); }, "SendC1KLevel in CW"},
        {"Talvane", talvane, [] { SendC1KLevel(13); }, "SendC1KLevel 13"},
        // Speech processor (on, level 20).
        {"K3", k3, [] { ApplySpeechState(); }, "SetSpeechState"},
        {"PowerSDR", psdr, [] { ApplySpeechState(); }, "SetSpeechState"},
        {"PowerSDR", [] { psdr(), g_speech = 2; }, [] { ApplySpeechState(); }, "SetSpeechState 2"},
        {"FT991", [] { ft991(), g_speech = 0; }, [] { ApplySpeechState(); }, "SetSpeechState off"},
        {"FT950", ft950, [] { ApplySpeechState(); }, "SetSpeechState"},
        {"TS590", ts590, [] { ApplySpeechState(); }, "SetSpeechState"},
        {"TS890", ts890, [] { ApplySpeechState(); }, "SetSpeechState"},
        {"XK2000", xk2000, [] { ApplySpeechState(); }, "SetSpeechState"},
        {"OmniVII", omni, [] { ApplySpeechState(); }, "SetSpeechState"},
        {"Kachina", kachina, [] { ApplySpeechState(); }, "SetSpeechState"},
        {"Talvane", talvane, [] { ApplySpeechState(); }, "SetSpeechState"},
        // Transmit enable (inhibit), each followed by the power.
        {"PowerSDR", psdr, [] { SetTxEnableState(0); }, "SetTxEnableState 0"},
        {"TS570D", ts570, [] { SetTxEnableState(0); }, "SetTxEnableState 0"},
        {"TS870", ts870, [] { SetTxEnableState(1); }, "SetTxEnableState 1"},
        {"TS2000", ts2000, [] { SetTxEnableState(0); }, "SetTxEnableState 0"},
        {"TS480", ts480, [] { SetTxEnableState(0); }, "SetTxEnableState 0"},
        {"TS590", ts590, [] { SetTxEnableState(0); }, "SetTxEnableState 0"},
        {"TS990", ts990, [] { SetTxEnableState(0); }, "SetTxEnableState 0"},
        {"OmniVII", omni, [] { SetTxEnableState(0); }, "SetTxEnableState 0"},
        {"ArgonautV", argonaut, [] { SetTxEnableState(1); }, "SetTxEnableState 1"},
        {"Talvane", talvane, [] { SetTxEnableState(1); }, "SetTxEnableState 1"},
        // CW spot, microphone menu, sub receiver, multi-receive.
        {"FT950", ft950, [] { SendC1RSetting(20); }, "SendC1RSetting 20"},
        {"K2", k2, [] { SendC1RSetting(20); }, "SendC1RSetting 20"},
        {"K3", k3, [] { SendC1RSetting(20); }, "SendC1RSetting 20"},
        {"KX3", kx3, [] { SendC1RSetting(20); }, "SendC1RSetting 20"},
        {"OmniVII", omni, [] { SendC1RSetting(20); }, "SendC1RSetting 20"},
        {"Kachina", kachina, [] { SendC1RSetting(20); }, "SendC1RSetting 20"},
        {"Talvane", talvane, [] { SendC1RSetting(13); }, "SendC1RSetting 13"},
        {"K3", [] { k3(), g_micselect = 1; }, [] { StepK3Menu53(); }, "StepK3Menu53 choice 1"},
        {"K3dual", k3dual, [] { SetSubReceiver(1); }, "SetSubReceiver 1"},
        {"KX3", kx3, [] { SetSubReceiver(0); }, "SetSubReceiver 0"},
        {"PowerSDR", [] { psdr(), g_dual = 1; }, [] { OnMultiRx(); }, "OnMultiRx dual"},
        {"PowerSDR", psdr, [] { SendZZTU(1); }, "SendZZTU 1"},
        // Omni VII setting records and the Kachina records.
        {"OmniVII", [] { omni(), g_ifselect = 2; }, [] { SetIfSelect(); }, "SetIfSelect 2"},
        {"OmniVII", [] { omni(), g_rxeq = 5; }, [] { SetRxEq(); }, "SetRxEq 5"},
        {"OmniVII", [] { omni(), g_txeq = 10; }, [] { SetTxEq(); }, "SetTxEq 10"},
        {"OmniVII", [] { omni(), g_if300 = 1, g_if500 = 1; }, [] { SetIfFilterOptions(); },
         "SetIfFilterOptions"},
        {"OmniVII", [] { omni(), g_fskmark = 1; }, [] { SetFskMark(); }, "SetFskMark 1"},
        {"OmniVII", [] { omni(), g_cwrisefall = 2; }, [] { SetCwRiseFall(); }, "SetCwRiseFall 2"},
        {"OmniVII", [] { omni(), g_fmcts = 4; }, [] { SendC1G(); }, "SendC1G 4"},
        {"OmniVII", omni, [] { QueryC2K(); }, "QueryC2K"},
        {"Kachina", [] { kachina(), g_txeq = 3; }, [] { SetTxEq(); }, "SetTxEq 3"},
        {"K3", k3, [] { SetTxEq(); }, "SetTxEq"},
        // Yaesu contour and APF (contour on, level 12, APF 7), TS-990S SE menus at 14.2 MHz.
        {"FT950", [] { ft950(), g_swlpanel->m_coon = 1; }, [] { SendCO00(); }, "SendCO00 contour on"},
        {"FT950", [] { ft950(), g_swlpanel->m_apon = 1; }, [] { SendCO00(); }, "SendCO00 APF on"},
        {"FT991", [] { ft991(), g_swlpanel->m_coon = 1; }, [] { SendCO00(); }, "SendCO00 contour on"},
        {"FT950", [] { ft950(), g_swlpanel->m_contour = 12; }, [] { SendCO01(); }, "SendCO01 12"},
        {"FT991", [] { ft991(), g_swlpanel->m_contour = 12; }, [] { SendCO01(); }, "SendCO01 12"},
        {"FT991", [] { ft991(), g_swlpanel->m_apon = 1; }, [] { SendCO02(); }, "SendCO02 on"},
        {"FT950", [] { ft950(), g_swlpanel->m_apf = 7; }, [] { SendCO03(); }, "SendCO03 7"},
        {"FTdx101", [] { ftdx101(), g_swlpanel->m_apf = 7; }, [] { SendCO03(); }, "SendCO03 7"},
        {"TS990", ts990, [] { SendSE0(); }, "SendSE0 with SE1 3"},
        {"TS990", [] { ts990(), radio_freq = 1.85; }, [] { SendSE1Band(); }, "SendSE1Band 1.85"},
        {"TS990", [] { ts990(), radio_freq = 28.5; }, [] { SendSE1Band(); }, "SendSE1Band 28.5"},
        {"TS990", [] { ts990(), radio_freq = 29.7; }, [] { SendSE1Band(); }, "SendSE1Band 29.7"},
        {"TS990", [] { ts990(), radio_freq = 50.1; }, [] { SendSE1Band(); }, "SendSE1Band 50.1"},
        // The Ten-Tec flag records.
        {"Talvane", talvane, [] { SendTenTecHashFlag(1); }, "SendTenTecHashFlag 1"},
        {"Talvane", [] { g_noisesetting = 3; }, [] { SendKFlags(1, 0); }, "SendKFlags 1 0, blanker 3"},
        {"RX350", [] { g_tentec = 1, g_noisesetting = 4; }, [] { SendKFlags(0, 1); },
         "SendKFlags 0 1, blanker 4"},
        {"ArgonautV", [] { argonaut(), g_noisesetting = 5; }, [] { SendKFlags(0, 0); },
         "SendKFlags, blanker 5"},
        {"OmniVII", [] { omni(), g_noisesetting = 9; }, [] { SendKFlags(1, 1); }, "SendKFlags, blanker 9"},
        {"Kachina", [] { kachina(), g_noisesetting = 6; }, [] { SendKFlags(0, 0); }, "SendKFlags, blanker 6"},
        {"NewJupiter", [] { g_newjup = 1, g_noisesetting = 2; }, [] { SendKFlags(1, 0); },
         "SendKFlags, blanker 2"},
        {"OmniVII", [] { omni(), g_anfon = 1, g_notchfreq = 1000; }, [] { SendKFlags(0, 0); },
         "SendKFlags, notch 1000 Hz"},
        {"RX340",
         [] {
             // The notch frequency is set as a negative number here, while the row's label gives
             // its size, 1500 Hz.
             rx331dir = 1, g_rx340 = 1, g_rx340only = 1, g_noisesetting = 7, g_anfon = 1;
             g_notchfreq = -1500;
         },
         [] { SendKFlags(0, 0); }, "SendKFlags, blanker 7, notch 1500 Hz"},
    };
    std::ostringstream out;
    for (const auto& c : cases) {
        Reset();
        // Reset does not touch the panel's fields, so a fresh panel is what keeps the contour or
        // APF flag of one row out of the next. It must be in place before select, which may write
        // to it.
        panel = std::make_unique<CSwlPanel>();
        g_swlpanel = panel.get();
        c.select();
        // Called after select so that it sees the family of this row, and before act so that the
        // command works with the table belonging to that family.
        SelectActiveFilterTable();
        c.act();
        // Both receiving ends are read for each row. The second receiver's part is printed only
        // when bytes arrived there, so its appearance or disappearance also shows up as a golden
        // difference.
        const std::string a = Show(Radio()), s = Show(Second());
        out << c.family << " | " << c.what << " | radio " << a;
        if (!s.empty()) out << " | second " << s;
        out << "\n";
    }
    CompareGolden("tx_forms.txt", out.str());
}

// The forms the radios' command descriptions fix, case by case.
TEST_F(TxWire, KnownForms) {
    // The expected bytes are held as a std::string because some records contain a zero byte. Such
    // a literal needs its length spelled out: the Notch0 record is 8 bytes, but without the 8 the
    // string would end after the first two. The literals that start with \x02 followed by C are
    // split in two because C is a hex digit and would otherwise be read as part of the escape.
    struct Known {
        const char* name;
        std::function<void()> select;
        std::function<void()> act;
        std::string radio;
    } cases[] = {
        {"TalvaneThirteenGoesAsFourteen", talvane, [] { SetVoxGain(13); }, std::string("UG\x0E\r")},
        // The Omni VII's gain is four less, at least 1; unanswered, the set is read back and sent again.
        {"OmniViiVoxGainNeverBelowOne", omni, [] { SetVoxGain(5); },
         std::string("*C2C\x01\r?C2C\r*C2C\x01\r")},
        {"BreakInFiveOnFt5000", ft5000, [] { SetBreakInDelay(5); }, "SD0032;"},
        {"BreakInFiveOnFt9000", ft9000, [] { SetBreakInDelay(5); }, "SD0000;"},
        {"AntiVoxOnTs990", ts990, [] { SetAntiVox(12); }, "VG10012;"},
        {"PitchOnFt450", ft450, [] { g_bfo = 600, SetCwPitch(); }, "KP06;"},
        {"K3VoxAlreadyAsReported", k3, [] { g_voicevoxreported = 1, SetVoxState(1); }, ""},
        {"K3CwVoxDiffers", k3, [] { g_mode = MODE_CW, g_voicevoxreported = 1, SetVoxState(1); }, "SWH09;"},
        {"KX2HasNoVoxSwitch", [] { g_k2 = 100, g_kx = 2; }, [] { SetVoxState(1); }, ""},
        {"Se1At10125", ts990, [] { radio_freq = 10.125, g_se1 = 2, SendSE1Band(); }, "SE10204;"},
        {"Se1At10150IsOutside", ts990, [] { radio_freq = 10.15, g_se1 = 2, SendSE1Band(); }, ""},
        // The Kachina's two-byte records travel framed by STX and ETX.
        {"BfoStep150", kachina, [] { g_bfo = 150, SendBfoStep(); },
         std::string("\x02"
                     "C\x03\x03")},
        {"BfoStep1200", kachina, [] { g_bfo = 1200, SendBfoStep(); },
         std::string("\x02"
                     "C\x08\x03")},
        {"Notch250", [] { kachina(), g_notchwidth = 2; }, [] { SendNCommands(250); },
         std::string("\x02n\x05\x03\x02N\x02\x03")},
        {"Notch150", [] { kachina(), g_notchwidth = 2; }, [] { SendNCommands(150); },
         std::string("\x02n\x01\x03\x02N\x02\x03")},
        {"Notch0", [] { kachina(), g_notchwidth = 2; }, [] { SendNCommands(0); },
         std::string("\x02n\x00\x03\x02N\x02\x03", 8)},
        // The power that follows an inhibit does not enable transmit again, and carries no power.
        {"Ts590InhibitStaysInhibited", ts590, [] { SetTxEnableState(0); }, "EX06600001;EX06600001;"},
        {"Ts570InhibitSendsNoPower", ts570, [] { SetTxEnableState(0); }, "EX0380001;PC000;"},
        {"SpotNotRepeated", ft950, [] { SendC1RSetting(20), SendC1RSetting(30); }, "CS1;"},
        {"SpotOffAfterOn", k3, [] { SendC1RSetting(20), SendC1RSetting(0); }, "SWT42;SWT42;"},
        // The CW transmit hang is "AUX T HANG CW", five more only with an RX-331-family receiver and its
        // semi break-in option both in use.
        {"CwHangSemiBreakInWithoutRx331",
         [] { omni(), g_mode = MODE_CW, g_auxthangcw = 40, g_rx331semibreakin = 1; },
         [] { SendC1KLevel(12); }, "*C1K(\r"},
        {"CwHangRx340WithoutSemiBreakIn",
         [] { omni(), g_mode = MODE_CW, g_auxthangcw = 40, g_rx340omni = 1; }, [] { SendC1KLevel(12); },
         "*C1K(\r"},
        {"CwHangRx340WithSemiBreakIn",
         [] { omni(), g_mode = MODE_CW, g_auxthangcw = 40, g_rx340omni = 1, g_rx331semibreakin = 1; },
         [] { SendC1KLevel(12); }, "*C1K-\r"},
    };
    // Several expected bytes are numbers seen as characters. A Talvane gain of 13 would equal the
    // carriage return that ends the record, so 14 (0x0E) goes out. The Omni VII gain of 5 becomes
    // 5 - 4 = 1. The CW hang of 40 is the character "(", and 40 + 5 = 45 is "-". The rows leave
    // the panel's fields alone, so the panel from SetUp serves them all.
    for (const auto& c : cases) {
        Reset();
        c.select();
        c.act();
        // Both sides pass through Show, which writes control bytes as readable escapes, so a
        // mismatch in a binary record can be read in the failure message. The comparison covers
        // the full output: an extra command fails the row too, and an empty expectation means that
        // nothing may be sent.
        EXPECT_EQ(Show(Radio()), Show(c.radio)) << c.name;
    }
}

// The setting records, one row per radio form and each bit of the filter-option byte on its own.
TEST_F(TxWire, SettingRecordsInEachRadiosForm) {
    // The rows pin down how values are packed. In the filter-option byte g_if300 is bit 0x01 and
    // g_if500 is bit 0x02. A receive equalizer setting of 10 is sent as 63, the character "?", and
    // 3 as 18 (0x12). A contour of 5 goes out as "0050" on the FT-991 but as "05" on the FT-950.
    struct Known {
        const char* name;
        std::function<void()> select;
        std::function<void()> act;
        std::string radio;
    } cases[] = {
        {"If300Alone", [] { omni(), g_if300 = 1, g_if500 = 0; }, [] { SetIfFilterOptions(); },
         std::string("*C1U\x01\r")},
        {"If500Alone", [] { omni(), g_if300 = 0, g_if500 = 1; }, [] { SetIfFilterOptions(); },
         std::string("*C1U\x02\r")},
        {"NoIfOption", [] { omni(), g_if300 = 0, g_if500 = 0; }, [] { SetIfFilterOptions(); },
         std::string("*C1U\x00\r", 6)},
        {"RxEqTen", [] { omni(), g_rxeq = 10; }, [] { SetRxEq(); }, "*C1H?\r"},
        {"RxEqThree", [] { omni(), g_rxeq = 3; }, [] { SetRxEq(); }, std::string("*C1H\x12\r")},
        {"SpotOmniOff", omni, [] { SendC1RSetting(0); }, std::string("*C1R\x00\r*C1Y\x00\r", 12)},
        {"SpotKachinaOff", kachina, [] { SendC1RSetting(0); }, std::string("\x02k\x00\x03", 4)},
        {"SpotKx2Nothing", [] { g_k2 = 100, g_kx = 2; }, [] { SendC1RSetting(20); }, ""},
        {"Co00Ft950Off", ft950, [] { SendCO00(); }, "CO0000;"},
        {"Co00Ft991Off", ft991, [] { SendCO00(); }, "CO000000;"},
        {"Co01Ft991", [] { ft991(), g_swlpanel->m_contour = 5; }, [] { SendCO01(); }, "CO010050;"},
        {"Co01Ft950", [] { ft950(), g_swlpanel->m_contour = 5; }, [] { SendCO01(); }, "CO0105;"},
        {"Co02Ft950On", [] { ft950(), g_swlpanel->m_apon = 1; }, [] { SendCO02(); }, "CO020001;"},
        {"Co02Off", ft991, [] { SendCO02(); }, "CO020000;"},
        {"Co03Ft991", [] { ft991(), g_swlpanel->m_apf = 7; }, [] { SendCO03(); }, "CO030007;"},
        {"Co03Ftdx101", [] { ftdx101(), g_swlpanel->m_apf = 12; }, [] { SendCO03(); }, "CO030012;"},
        {"Co03Ft450", [] { ft450(), g_swlpanel->m_apf = 12; }, [] { SendCO03(); }, "CO0212;"},
        {"Se0WithoutSecondValue", [] { ts990(), g_se0 = 2, g_se1 = 0; }, [] { SendSE0(); }, "SE02;"},
        {"MultiRxSingleReceiverOff", [] { psdr(), g_dual = 0; }, [] { OnMultiRx(); }, "ZZMU0;"},
        {"MultiRxRx2ConsoleOff", [] { psdr(), g_slicemode = 1, g_dual = 0; }, [] { OnMultiRx(); }, "ZZMU0;"},
        {"SubReceiverKx3On", kx3, [] { SetSubReceiver(1); }, "MN140;MP016;MN255;"},
        {"SubReceiverK3DualOff", k3dual, [] { SetSubReceiver(0); }, "SB0;"},
        {"SubReceiverK3Nothing", k3, [] { SetSubReceiver(1); }, ""},
        {"TuneDigit", psdr, [] { SendZZTU(0); }, "ZZTU0;"},
    };
    for (const auto& c : cases) {
        Reset();
        // The rows named Off set no flag of their own and rely on a new panel having contour and
        // APF off, so the panel is replaced before each row.
        panel = std::make_unique<CSwlPanel>();
        g_swlpanel = panel.get();
        g_omni7queue = 0;  // the record itself, not the verified queue's read-back
        c.select();
        c.act();
        EXPECT_EQ(Show(Radio()), Show(c.radio)) << c.name;
    }
}

// The TS-990S band digit of its "SE1" menu: each band's lower edge is in, its upper edge out.
TEST_F(TxWire, Se1BandDigitByFrequency) {
    // Each band has four probes: 100 Hz below the lower edge, the lower edge itself, 100 Hz below
    // the upper edge, and the upper edge. For the band from 7.0 to 7.3 MHz these are 6.9999
    // (nothing), 7.0 and 7.2999 (digit 03) and 7.3 (nothing), so an edge comparison that is off by
    // one fails on exactly one row.
    const struct {
        double mhz;
        const char* digit;  // "" when nothing is sent
    } rows[] = {
        {1.7999, ""},    {1.8, "00"},    {1.9999, "00"},  {2.0, ""},     {3.4999, ""},    {3.5, "01"},
        {3.9999, "01"},  {4.0, ""},      {4.9999, ""},    {5.0, "02"},   {5.5999, "02"},  {5.6, ""},
        {6.9999, ""},    {7.0, "03"},    {7.2999, "03"},  {7.3, ""},     {10.0999, ""},   {10.1, "04"},
        {10.1499, "04"}, {10.15, ""},    {13.9999, ""},   {14.0, "05"},  {14.3499, "05"}, {14.35, ""},
        {18.0679, ""},   {18.068, "06"}, {18.1679, "06"}, {18.168, ""},  {20.9999, ""},   {21.0, "07"},
        {21.4499, "07"}, {21.45, ""},    {24.8899, ""},   {24.89, "08"}, {24.9899, "08"}, {24.99, ""},
        {27.9999, ""},   {28.0, "09"},   {29.6999, "09"}, {29.7, ""},
    };
    for (const auto& r : rows) {
        Reset();
        ts990();
        // Has to follow Reset, which sets this value to 3. The 2 is the last character of the
        // expected "SE102" prefix, and the band digits come after it: 10.1 MHz gives "SE10204;".
        g_se1 = 2;
        radio_freq = r.mhz;
        SendSE1Band();
        // An empty digit stands for a frequency outside the bands, where the expected output is no
        // command at all rather than a command without a digit. The frequency is printed on
        // failure because the rows have no names.
        EXPECT_EQ(Radio(), *r.digit ? std::string("SE102") + r.digit + ";" : std::string()) << r.mhz;
    }
}

// SetMicGain takes the source as its argument, 0 for the microphone and 1 for the data source, and
// swaps the transmit power along with it: the current power is stored for the source being left,
// and the stored power of the new source is applied. Reset leaves the microphone selected, so the
// first call with 1 is a real change of source.
TEST_F(TxWire, MicrophoneSourceKeepsItsOwnPower) {
    Reset();
    g_omni7 = 1;
    g_power = 80;
    g_accpower = 30;
    SetMicGain(1);
    EXPECT_EQ(g_mikepower, 80) << "the microphone's power is remembered";
    EXPECT_EQ(g_power, 30) << "the data source's power is applied";
    // Stands for a power change made while the data source is in use. Switching back must store
    // this 40 under g_accpower and bring back the microphone's 80; the two must not overwrite each
    // other.
    g_power = 40;
    SetMicGain(0);
    EXPECT_EQ(g_accpower, 40);
    EXPECT_EQ(g_power, 80);
    // A source whose power was never set leaves the power alone.
    g_mikepower = 80;
    // Zero means "never set". If it were applied like a normal value, the switch to the data
    // source would drop the power from 80 to 0.
    g_accpower = 0;
    SetMicGain(1);
    EXPECT_EQ(g_power, 80);
}

// Checks both outcomes of UpdateTxEnableByBand. The state is put to 0 before each call, so the
// first half can prove that the call raised it, and the second half that the call left it alone.
TEST_F(TxWire, TransmitEnableFollowsTheBandPlan) {
    Reset();
    g_k2 = 70;
    g_kenwood70 = 1;
    g_followlicense = 0;
    g_txenablestate = 0;
    UpdateTxEnableByBand();
    EXPECT_EQ(g_txenablestate, 1) << "without the licence rule transmit is enabled again";
    EXPECT_NE(Radio().find("EX0660000"), std::string::npos);
    // The selectors and the licence setting stay as they were, so the unknown mode is the one
    // input that differs from the first half.
    g_mode = MODE_UNSET;
    g_txenablestate = 0;
    UpdateTxEnableByBand();
    EXPECT_EQ(g_txenablestate, 0) << "nothing while the mode is unknown";
}

// The panel as the main window builds it for a family, in place of the bare panel object.
class TxPanelWire : public TxWire {
  protected:
    // Reset runs after the panel is built, so whatever selectors the building needed are gone and
    // the row's own select decides which command form is used. The name must be one that
    // FindFamily knows, since the result is dereferenced at once. Values such as the speech level
    // have to be set after this call, or Reset overwrites them.
    void Build(const char* family) {
        built_ = paneltest::BuildPanel(*paneltest::FindFamily(family));
        Reset();
    }
    // The order matters: the base class first clears g_swlpanel, and only then is the built panel
    // destroyed, so the global does not point at a destroyed object.
    void TearDown() override {
        TxWire::TearDown();
        built_.reset();
    }
    static std::string Text(int id) {
        CWnd* w = g_swlpanel->GetDlgItem(id);
        return w ? w->GetWindowTextString() : "<none>";
    }
    std::unique_ptr<paneltest::BuiltPanel> built_;
};

// The speech processor's caption on the panel shows the processor as it is sent.
TEST_F(TxPanelWire, SpeechCaptionShowsWhatIsSent) {
    constexpr int kSpeechCaption = 247;
    // The level is the raw setting, and some radios and captions show it scaled: 255 on the FT-991
    // and 127 on the Omni VII both appear as "Sp 100". Others show a fixed text such as " Sp 1".
    // The expected bytes are already written the way Show prints them, hence the doubled
    // backslashes.
    const struct {
        const char* panel;
        std::function<void()> select;
        int speech, level;
        std::string radio;
        const char* caption;
    } cases[] = {
        {"ts590", ts590, 1, 20, "PR1;PL020030;", " Sp 1"},
        {"ts590", ts590, 0, 20, "PR0;PL020030;", ""},
        {"ft991", ft991, 2, 255, "PR11;PL100;", " Eq "},
        {"ft991", ft991, 1, 255, "PR01;PL100;", "Sp 100"},
        {"anan", psdr, 2, 7, "ZZDY07;ZZCP0;ZZDX1;", "Dx 7"},
        {"anan", psdr, 1, 7, "ZZCT07;ZZDX0;ZZCP1;", "Sp 7"},
        {"k3", k3, 1, 55, "CP040;", " Sp 1"},
        {"omni7", omni, 1, 127, "*C1F\\x7F\\r", "Sp 100"},
        {"omni7", omni, 0, 127, "*C1F\\x00\\r", ""},
    };
    for (const auto& c : cases) {
        Build(c.panel);
        c.select();
        // Set after Build and select, because Build ends in a Reset that puts the processor back
        // to on with level 20.
        g_speech = c.speech;
        g_speechvalue = c.level;
        ApplySpeechState();
        // Only the received bytes go through Show here, unlike in the tables above. Checking the
        // bytes and the caption after the same call ties the two together: with the processor off
        // the TS-590 still gets its level, while the caption goes blank.
        EXPECT_EQ(Show(Radio()), c.radio) << c.panel << " " << c.speech;
        EXPECT_EQ(Text(kSpeechCaption), c.caption) << c.panel << " " << c.speech;
    }
}

}  // namespace
