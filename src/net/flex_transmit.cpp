// The transmit side of a Flex 6000: keying and tune carrier, power, the transmit filter, VOX, the
// interlock outputs and delay, the antennas of VFO A's slice and the CW functions.
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "settingswin/control_fill.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

// Turns keying, power, filter, VOX, interlock, antenna and CW requests into command texts for
// SendFlexCommand. Filter and interlock commands go out only with g_rememberband set, and antenna
// commands are addressed to VFO A's slice through GetSliceForVfo. With g_sunsdr set, power and the
// CW speed, character and clear functions use TCI instead. Where g_flexseq is stored, this happens
// after the send, so the order of those two steps must stay.
int g_rxantseq = 100000;
// Upper filter edge last chosen by SetF6000TxFilterForMode, kept even when g_rememberband stops
// the command itself.
int g_lasttxhigh = 0;
// Ring of sequence values from the latest power commands; g_f6kpowerindex points at the newest.
int g_f6kpowerseq[kPowerSlots] = {10000, 0, 0, 0, 0, 0};
int g_f6kpowerindex = 0;
int g_f6kcwcount = 0;

namespace {

bool XvtaModel() { return g_f6kmodel == 6600 || g_f6kmodel == 6700; }

constexpr int kQskSlider = 2394;  // the settings window's break-in delay slider

}  // namespace

// Returns null for a number outside 1 to 4, so the result must be tested before it is formatted
// into a command.
const char* FlexTxAntName(int ant) {
    switch (ant) {
        case 1:
            return "ANT1";
        case 2:
            return "ANT2";
        case 3:
            return XvtaModel() ? "XVTA" : "XVTR";
        case 4:
            return "XVTB";
        default:
            return nullptr;
    }
}

// The numbering differs from the transmit list: 3 is RX_A here, and the transverter port that is 3
// there is 4 here.
const char* FlexRxAntName(int ant) {
    switch (ant) {
        case 1:
            return "ANT1";
        case 2:
            return "ANT2";
        case 3:
            return "RX_A";
        case 4:
            return XvtaModel() ? "XVTA" : "XVTR";
        case 5:
            return "RX_B";
        case 6:
            return "XVTB";
        default:
            return nullptr;
    }
}

// For captions only: never null, and 4 shows as XVTR on every model, even where the command name
// is XVTA.
const char* FlexRxAntDisplayName(int ant) {
    static const char* const kNames[7] = {"", "ANT1", "ANT2", "RX_A", "XVTR", "RX_B", "XVTB"};
    return ant >= 0 && ant <= 6 ? kNames[ant] : "";
}

void SetF6000Xmit(int on) {
    WriteTrace(strprintf("SetF6000Xmit %d", on));
    SendFlexCommand(strprintf("xmit %d", on ? 1 : 0));
}

void SetF6000Tune(int on) {
    WriteTrace(strprintf("SetF6000Tune %d", on));
    SendFlexCommand(strprintf("transmit tune %d", on ? 1 : 0));
}

void SetF6000Power(int power) {
    if (g_sunsdr) {
        SetTCIDrive(power);
        return;
    }
    WriteTrace(strprintf("SetF6000Power %d", power));
    SendFlexCommand(strprintf("transmit set rfpower %d", power));
    // Steps to the next slot and wraps from the last one to 0, overwriting the oldest entry.
    g_f6kpowerindex = g_f6kpowerindex >= kPowerSlots - 1 ? 0 : g_f6kpowerindex + 1;
    g_f6kpowerseq[g_f6kpowerindex] = g_flexseq;
}

void SetF6000TxBW(int lo, int hi) {
    WriteTrace(strprintf("SetF6000TxBW lo %d, hi %d, bandpower %d", lo, hi, g_rememberband));
    if (!g_rememberband) return;
    SendFlexCommand(strprintf("transmit set filter_low=%d filter_high=%d   ", lo, hi));
}

// The order of the tests matters: between 5.0 and 5.6 MHz the upper edge is 2900 even in FT8.
// Elsewhere FT8 and FT4 get 100 to 4000, and other modes are touched only when g_allowtxbwoverride
// is set.
void SetF6000TxFilterForMode() {
    const bool data = IsFT8Mode() == 1;
    if (radio_freq > 5.0 && radio_freq < 5.6) {
        SetF6000TxBW(g_ssblowcutflex, 2900);
        g_lasttxhigh = 2900;
    } else if (data) {
        SetF6000TxBW(100, 4000);
        g_lasttxhigh = 4000;
    } else if (g_allowtxbwoverride) {
        SetF6000TxBW(g_ssblowcutflex, g_ssbhighcutflex);
        g_lasttxhigh = g_ssbhighcutflex;
    }
}

void SetF6000VOX(int on) {
    WriteTrace(strprintf("SetF6000VOX %d", on));
    SendFlexCommand(strprintf("transmit set vox_enable=%d", on ? 1 : 0));
}

void SetF6000VoxDelay(int delay) {
    WriteTrace(strprintf("SetF6000VoxDelay %d", delay));
    SendFlexCommand(strprintf("transmit set vox_delay=%d", delay));
}

void SetF6000TxOut(int output, int on) {
    WriteTrace(strprintf("SetF6000TxOut device %d, value %d", output, on));
    // The radio has three interlock outputs.
    if (!g_rememberband || output < 1 || output > 3) return;
    // Output 2 with value 1 gives "interlock tx2_enabled=1".
    SendFlexCommand(strprintf("%s%1d%s%d", "interlock tx", output, "_enabled=", on));
}

// Switches the interlock outputs between VFO A's and VFO B's choice. With A on 1 and B on 2, on =
// 1 enables output 2 and then disables output 1; on = 0 does the reverse. If both use the same
// output, nothing is sent.
void SetHFBTxOut(int on) {
    WriteTrace(strprintf("SetHFBTxOut %d", on));
    if (!g_rememberband || radio_freq >= 54.0) return;
    const int a = g_f6ktxloop, b = g_f6ktxloopb;
    if (b != 0 && b != a) SetF6000TxOut(b, on);
    // on must be exactly 0 or 1 here, because the other output gets 1 - on.
    if (a != 0 && b != 0 && a != b) SetF6000TxOut(a, 1 - on);
}

void SetF6000TxDelay(int delay) {
    WriteTrace(strprintf("SetF6000TxDelay value %d", delay));
    // Both the stored setting and the argument must lie within 0 to 99, which also keeps the value
    // at two digits.
    if (!g_rememberband || g_f6ktxdelay < 0 || g_f6ktxdelay > 99 || delay < 0 || delay > 99) return;
    SendFlexCommand(strprintf("%s%02d", "interlock tx_delay=", delay));
}

void SetF6000TxAntM() {
    const int s = GetSliceForVfo(0);
    WriteTrace(strprintf("SetF6000TxAntM %d", g_txant));
    const char* name = FlexTxAntName(g_txant);
    if (s < 0 || s >= kSliceCount || name == nullptr) return;
    SendFlexCommand(strprintf("slice set %d txant=%s", s, name));
}

void SetF6000TxAnt(int ant) {
    WriteTrace(strprintf("SetF6000TxAnt %d", ant));
    // Accepts 1 to 3 only, although FlexTxAntName also knows 4; a refused number leaves g_txant
    // unchanged.
    if (ant < 1 || ant > 3) return;
    g_txant = ant;
    SetF6000TxAntM();
}

void SetF6000RxAntM() {
    const int s = GetSliceForVfo(0);
    WriteTrace(strprintf("SetF6000RxAntM %d", g_rxant));
    const char* name = FlexRxAntName(g_rxant);
    if (s < 0 || s >= kSliceCount || name == nullptr) return;
    // Records the antenna with the pan that holds VFO A's slice, searching the first three pan
    // entries. The command is sent even when none matches.
    for (int i = 0; i < 3; ++i) {
        if (std::strcmp(f6kpantbl[i].panid, slicetbl[s].panid) == 0) {
            f6kpantbl[i].rxant = g_rxant;
            break;
        }
    }
    SendFlexCommand(strprintf("slice set %d rxant=%s", s, name));
    g_rxantseq = g_flexseq;
    if (g_swlpanel) g_swlpanel->ShowButtonCaption(IDC_RX_ANT, FlexRxAntDisplayName(g_rxant));
}

void SetF6000CWWPM(int wpm) {
    if (g_sunsdr) {
        SetTCICWWPN(wpm);
        return;
    }
    WriteTrace(strprintf("SetF6000CWWPM %d", wpm));
    SendFlexCommand(strprintf("cw wpm %d", wpm));
    // The speed is sent twice because cw and cwx each have their own setting.
    SetF6000CWXWPM(wpm);
}

void SetF6000CWXWPM(int wpm) {
    WriteTrace(strprintf("SetF6000CWXWPM %d", wpm));
    SendFlexCommand(strprintf("cwx wpm %d", wpm));
}

void SetF6000CWPitch(int pitch) {
    WriteTrace(strprintf("SetF6000CWPitch %d", pitch));
    SendFlexCommand(strprintf("cw pitch %d", pitch));
}

void SetF6000Delay(int delay) {
    WriteTrace(strprintf("SetF6000Delay %d", delay));
    g_f6kdelay = delay;
    SendFlexCommand(strprintf("cw break_in_delay %d", delay));
}

void OnF6000DelaySlider() {
    // The settings window's break-in slider counts in tens of milliseconds.
    const fill::Names names = {"CW\r\nQsk", "CW QSK DELAY"};
    const int pos = fill::Position(names, kQskSlider);
    // A negative position means there is no slider value to use, so neither the display nor the
    // radio is changed.
    if (pos < 0) return;
    // Position 25 becomes 250 milliseconds.
    const int delay = pos * 10;
    fill::Slider(names, pos, strprintf("%d", delay), kQskSlider);
    SetF6000Delay(delay);
}

void SetF6000CWST(int level) {
    WriteTrace(strprintf("SetF6000CWST %d", level));
    SendFlexCommand(strprintf("transmit set mon_gain_cw=%d", level));
}

void SetF6000CWXMSG() {
    WriteTrace("SetF6000CWXMSG");
    SendFlexCommand("sub cwx all");
}

void SetF6000CWCHAR(char c) {
    if (g_sunsdr) {
        SetTCICWCHAR(std::string(1, c));
        return;
    }
    // A line end would end the command line; the radio's keyer has no use for control characters.
    if (c == '\r' || c == '\n' || c == 0) return;
    // A blank is sent as character 0x7F in its place between the quotes.
    const char sent = c == ' ' ? static_cast<char>(0x7F) : c;
    // Runs from 1 to 999 and then starts again at 1, so 0 is never sent.
    g_f6kcwcount = g_f6kcwcount + 1 > 999 ? 1 : g_f6kcwcount + 1;
    WriteTrace(strprintf("SetF6000CWCHAR %s", std::string(1, sent).c_str()));
    std::string text = strprintf("cwx send  %s  %d", std::string(1, sent).c_str(), g_f6kcwcount);
    // The doubled blanks in the format hold places for the quotes at indexes 9 and 11: K with
    // count 7 becomes cwx send "K" 7. Any change to the text before them moves these indexes.
    text[9] = '"';
    text[11] = '"';
    SendFlexCommand(text);
}

void SetF6000CWXCLEAR() {
    if (g_sunsdr) {
        StopTCICWMacros();
        return;
    }
    WriteTrace("SetF6000CWXCLEAR");
    SendFlexCommand("cwx clear");
}
