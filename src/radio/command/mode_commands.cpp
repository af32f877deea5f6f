// Mode commands: the program's mode character becomes the mode command of the radio family in use, for
// VFO A, VFO B or the second receiver. Nothing here waits for an answer; the reply path reads the mode back.
#include "radio/command/mode_commands.h"

#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Holds 1 while the mode last sent counts as a data mode. The ';' path of SetMode compares the old
// and new value, so that entering data and staying in data can be told apart.
int g_digital = 0;
// Transmit code from the last Ten-Tec form SetMode. SetModeVFOB puts it back into the RX-331
// family's "M" record, so a change of VFO B's mode leaves the transmit code alone.
char g_txmodecode = 0;
// Receive code, then transmit code, of the last Ten-Tec form SetMode. They are stored in that
// order even when the record went out with the two bytes exchanged for VFO B.
char g_radiomode[2] = {0, 0};
// One-shot request: SetModeVFOB sets it just before setmodek2, which then sends the "MD$" form and
// clears it.
BYTE g_subreceiverform = 0;
int g_samsideband = 0;
static unsigned s_samsidebandchanges = 0;

// Counts real changes only; setting the same side again adds nothing. A count also shows a change
// that was undone: going from 0 to 1 and back to 0 adds 2, although the value ends where it began.
void SetSamSideband(int side) {
    if (side != g_samsideband) ++s_samsidebandchanges;
    g_samsideband = side;
}

unsigned SamSidebandChanges() { return s_samsidebandchanges; }
// Set when a sidetone level is waiting for CW. AfterModeSent sends the level with the next CW or
// CWR command of the K3 group and clears this first, so it goes out once.
int g_sidetonepending = 0;

namespace {

bool IsData(char m) { return m == MODE_RTTY || m == MODE_RTTYR || m == MODE_RTTY2 || m == MODE_RTTY2R; }
// Accepts both codes because g_kwcwr decides which of them means normal CW and which means
// reverse.
bool IsCwCode(char c) { return c == '3' || c == '7'; }
bool Rx331Family() { return g_rx340only != 0; }
bool OmniSeven() { return g_omni7 || g_omni7fp; }
// An RX-340 second receiver beside an Omni VII.
bool Rx340BesideOmni() { return g_rx2rx340 && OmniSeven(); }
// A tune carrier of the amplifier's tune cycle is on.
bool AmpTuneCycle() { return g_specialtx != 0 && g_specialtx != 3; }

// The code last sent through the K3 tap sequence and the K2 DSP switch: the tap and "SW02;" go only on a
// change.
char g_lastk3code = 0;
char g_lastk2dspcode = 0;

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }

// Code of the ';' families for one mode character, before the K4 exchange.
char ModeCode(char mode, int destination, int* filterhint) {
    const bool yaesu = g_yaesu != yaesu::kNone;
    const bool slice = destination == 10;
    // Starting value for modes no case settles. AM and FM also keep it when the radio fails the
    // IsSemicolonButK2 test, so they then go out with the same code as LSB.
    char code = '1';
    switch (mode) {
        case MODE_AM:
            if (model::IsSemicolonButK2(g_k2)) code = '5';
            break;
        case MODE_USB:
            // Slices count one lower than the "MD" command: USB is '1' and LSB '0' there, against
            // '2' and '1'. The hint, 0 for USB and 1 for LSB, is used by setmodek2 for the FT-891
            // only; other modes leave the caller's 10 in place.
            code = slice ? '1' : '2';
            *filterhint = 0;
            break;
        case MODE_LSB:
            code = slice ? '0' : '1';
            *filterhint = 1;
            break;
        case MODE_CW:
        case MODE_CWR: {
            if (slice) return '3';
            char cw = g_kwcwr ? '7' : '3';
            char cwr = g_kwcwr ? '3' : '7';
            // PowerSDR consoles, and the panadapter destinations 2 and 3 when g_lppandirect is
            // set, read the two CW codes the other way round. This comes on top of g_kwcwr: with
            // both in force, cw starts as '7', the swap makes it '3', and MODE_CW goes out as '3'.
            const bool exchange =
                IsPowerSdrGroup() || (g_lppandirect && (destination == 2 || destination == 3));
            if (exchange) std::swap(cw, cwr);
            code = mode == MODE_CW ? cw : cwr;
            break;
        }
        case MODE_FM:
            if (model::IsSemicolonButK2(g_k2)) code = (g_yaesu20 && g_c4fm) ? 'E' : '4';
            break;
        case MODE_RTTY:
        case MODE_RTTY2: {
            const int choice = mode == MODE_RTTY ? g_rttymode : g_rttymode2;
            // On this radio the first data mode is sent as plain sideband instead of a data code.
            // The label decides by its beginning: "FT8" or "FT8 DX" gives USB '2', any other text
            // gives LSB '1'.
            if (mode == MODE_RTTY && model::IsTs850OrLater(g_k2) && !IsK3Group() && !IsPowerSdrGroup() &&
                g_kenwood70 == kenwood70::kTs480Sat)
                code = g_rttylabel.rfind("FT8", 0) == 0 ? '2' : '1';
            else if (g_kenwood70 == kenwood70::kTs890S)
                code = choice ? 'D' : 'C';
            else
                code = choice ? (yaesu ? 'C' : '9') : '6';
            break;
        }
        case MODE_RTTYR:
        case MODE_RTTY2R: {
            // Mirror image of the case above: a nonzero choice gives '6' here and '9' (Yaesu 'C')
            // there. A new code for one pair needs the opposite code in the other.
            const int choice = mode == MODE_RTTYR ? g_rttymode : g_rttymode2;
            if (g_kenwood70 == kenwood70::kTs890S) {
                code = choice ? 'C' : 'D';
            } else {
                code = choice ? '6' : (yaesu ? 'C' : '9');
                // setmodek2 clears this flag before each call, so a 1 belongs to the mode just
                // worked out and not to an earlier one.
                if (choice) g_f6kdataflag = 1;
            }
            break;
        }
        // The order of the tests matters: a Yaesu or a TS-990S may also pass the general test, and
        // would then get AM's '5' instead of its own code.
        case MODE_SAM:
            if (yaesu)
                code = 'C';
            else if (g_kenwood70 == kenwood70::kTs990S)
                code = 'A';
            else if (model::IsSemicolonButK2(g_k2))
                code = '5';
            break;
        default:
            break;
    }
    return code;
}

// What follows every mode command the radio took, whichever form carried it.
void AfterModeSent(char mode, char code) {
    if (IsK3Group() && (mode == MODE_CW || mode == MODE_CWR) && g_sidetonepending) {
        g_sidetonepending = 0;
        SetSidetoneLevel(g_sidetone);
    }
    if ((mode == MODE_CW || mode == MODE_CWR) && IsPowerSdrGroup() && !g_hermes &&
        !slicemode::IsNetwork(g_slicemode)) {
        // The console's tune function is switched on 100 ms after the CW command and off 100 ms
        // later. The second pause gives the "on" time to act; without it the two commands would
        // follow each other directly.
        UiPause(100);
        Send("ZZTU1;");
        UiPause(100);
        Send("ZZTU0;");
    }
    // SetTimer with an id already running restarts that timer, so another mode change within 200
    // ms extends the wait instead of adding a second timer.
    if (g_expert && g_mainwin) g_mainwin->SetTimer(TIMER_SEND_SH, 200);
    // The code tested here is the one after the K4 exchange. A '6' therefore comes from a '9' of
    // ModeCode, that is, from RTTY with a nonzero choice or RTTYR with choice 0.
    if (g_k4 && g_rttyfsk && code == '6') Send("DT2;");
    if (g_hermes) {
        // The console's transmit filter follows the mode: the FT8 and FT4 signals need the whole audio range.
        if (IsFT8Mode()) {
            g_flextxl = 100;
            g_flextxh = 4100;
        } else {
            // Each mode command outside FT8 puts the normal SSB edges back, so the wide 100 to
            // 4100 Hz setting does not outlast FT8. The test takes no argument: it looks at the
            // program's current state, not at the mode passed in.
            g_flextxl = g_ssblowcutflex;
            g_flextxh = g_ssbhighcutflex;
        }
        SetTxFilter(g_txfilter);
    }
    WriteTrace("end setmodek2");
}

}  // namespace

// Sends one mode to one destination and returns the code used, or 0 when nothing was sent.
// Destinations: 0 is VFO A, 1 a second receiver, 2 the panadapter link, 4 the other receiver of
// the same radio, 7 the panadapter values and 10 the second network slice. The numbered steps run
// in order, and several return early, so a step added at the end does not run for SAM on a console
// or for a sub receiver.
char setmodek2(char mode, char txmode, int destination) {
    (void)txmode;
    WriteTrace(strprintf("start setmodek2 rig %d", destination));
    if ((IsPowerSdrGroup() && g_75init == 0 && !slicemode::IsNetwork(g_slicemode)) ||
        (g_chan60mem && g_memmode)) {
        WriteTrace("mode skipped");
        return 0;
    }
    g_f6kdataflag = 0;
    if (chcount[4] == 10) chcount[4] = 0;
    int filterhint = 10;
    char code = ModeCode(mode, destination, &filterhint);
    if (g_k4) {
        // The K4 has the two data codes exchanged. Everything below, including AfterModeSent and
        // the return value, works with the exchanged code.
        const char before = code;
        if (code == '6')
            code = '9';
        else if (code == '9')
            code = '6';
        WriteTrace(strprintf("k4 k2mode %d, befmode %d", code, before));
    }

    // 1. SAM on a PowerSDR console, and its echo to the logging programs' panadapter.
    if (mode == MODE_SAM && !slicemode::IsNetwork(g_slicemode) &&
        (IsPowerSdrGroup() || (g_k2 == model::kLoggingPortEcho && g_lppandirect))) {
        if (g_k2 == model::kLoggingPortEcho) {
            activeTHP = 0;
            SendToTHPActual("ZZMD10;", 7);
        } else {
            Send("ZZMD10;");
        }
        AfterModeSent(mode, code);
        return code;
    }
    // 2. A Flex 6000 sets the mode of the VFO's slice; the "MD" command below is dropped by the router.
    if ((g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000) && IsPowerSdrGroup()) {
        std::string name;
        GetF6000Mode(mode, name);
        // Destination 10 selects slice 1 and the others slice 0. Destination 3 sets no slice at
        // all, though a CW mode still sends the delay below.
        if (destination != 3) SetF6000Mode(destination == 10 ? 1 : 0, name);
        if (mode == MODE_CW || mode == MODE_CWR) SetF6000Delay(g_f6kdelay);
    }
    // 3. The second receiver of an ANAN or Thetis console has its own codes.
    if (g_hermes && g_pwrsdrrx2 && destination == 1) {
        char rx2;
        switch (mode) {
            case MODE_LSB:
                rx2 = '0';
                break;
            case MODE_USB:
                rx2 = '1';
                break;
            case MODE_CW:
                rx2 = '3';
                break;
            case MODE_CWR:
                rx2 = '4';
                break;
            case MODE_FM:
                rx2 = '5';
                break;
            default:
                // Only the data codes are translated. The test reads the original code once, so
                // '6' becomes '9' and is not then turned into '7'.
                rx2 = code == '9' ? '7' : code == '6' ? '9' : code;
                break;
        }
        Send(std::string("ZZME0") + rx2 + ";");
        return rx2;
    }
    // 4. The command itself.
    std::string cmd = std::string("MD") + code + ";";
    // Yaesu commands carry a receiver digit before the code: code '2' gives "MD02;" for VFO A and
    // "MD12;" for the other receiver. Sets with g_yaesu20 take digit 0 for both.
    if (g_yaesu && destination == 0) cmd = std::string("MD0") + code + ";";
    if (g_yaesu && destination == 4) cmd = std::string(g_yaesu20 ? "MD0" : "MD1") + code + ";";
    // 5. The K3's sub receiver.
    if (g_subreceiverform) {
        Send(std::string("MD$") + code + ";");
        WriteTrace("mode K3 sub 2");
        g_subreceiverform = 0;
        AfterModeSent(mode, code);
        return code;
    }
    // 6. The width replies that follow a mode change are the radio's, not the operator's.
    if (IsK3Group()) {
        chcount[3] = 4;
        WriteTrace("2 Set chcount3 to 4");
    }
    if (destination == 0 || destination == 4) {
        if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S)
            Send(std::string("OM") + (destination == 4 ? '1' : '0') + code + ";");
        else
            Send(cmd);
        if (g_k2 == model::kK3 && code != g_lastk3code) {
            // The K3 keeps a separate mode per band group; the tap makes the new mode stick.
            g_lastk3code = code;
            // The same switch command goes out before and after the repeated mode, so the second
            // press takes back the first. Both must stay together and use the same code, or the
            // radio is left on the other setting.
            const char* tap = g_kx == kx::kKx3 ? "SWT24;" : g_kx == kx::kKx2 ? "SWT44;" : "SWH11;";
            Send(tap);
            UiPause(100);
            Send(cmd);
            UiPause(100);
            Send(tap);
        }
        if (g_kenwood70 == kenwood70::kTs590S && !IsK3Group() && destination == 0 && !g_sdrconsole &&
            !g_yaesu) {
            // The TS-590 keeps a mode per VFO: set the other one too, then go back.
            const bool split = g_swlpanel && g_swlpanel->Split();
            // Split is read before this sequence, since switching the receive VFO can end it. With
            // VFO A receiving, USB and split on, the radio gets "FR1;", "MD2;", "FR0;" and then
            // "FT1;", which puts transmit back on VFO B.
            Send(g_rxvfoa ? "FR1;" : "FR0;");
            Send(cmd);
            Send(g_rxvfoa ? "FR0;" : "FR1;");
            if (split) Send(g_rxvfoa ? "FT1;" : "FT0;");
        }
        if (g_yaesu && destination == 0) {
            // CW turns the Yaesu's monitor and break-in on; every other mode turns the monitor
            // off.
            if (IsCwCode(code)) {
                Send("ML0001;");
                Send("BI1;");
            } else {
                Send("ML0000;");
            }
            // Only USB (0) and LSB (1) pass this test; the starting value 10 means that the mode
            // has no sideband to set.
            if (g_ft891 && filterhint < 3) SendEx1107(filterhint);
        }
        if (g_k2 == model::kK2 && g_k2dsp && g_k2dspselected && !sweepactive && code != g_lastk2dspcode) {
            // The menu shows the new mode's DSP values; the first menu display after it closes it again.
            Send("SW02;");
            g_k2dspstate.menuexitpending = 1;
        }
        // Recorded for every K2 mode command, also when the menu stayed closed, for example during
        // a sweep. Sending the same mode again later then does not open the menu.
        if (g_k2 == model::kK2) g_lastk2dspcode = code;
        // Without a value after the receiver digit this is a query: it asks for the narrow
        // setting, which can differ after a mode change.
        if (g_yaesu) Send(destination == 0 ? "NA0;" : "NA1;");
    } else if (destination == 1) {
        SendToSecondRx(cmd.data(), static_cast<int>(cmd.size()));
    } else if (destination == 2) {
        activeTHP = 0;
        if (!(g_swlpanel && g_swlpanel->Tune()) && !AmpTuneCycle()) {
            // Index 2 is the mode code only because destination 2 never gets the Yaesu receiver
            // digit, which would move the code to index 3.
            if (g_thppoll && code == '7') cmd[2] = '3';
            SendToTHPActual(cmd.data(), static_cast<int>(cmd.size()));
        }
    } else if (destination == 7) {
        // The panadapter reads CW and CW reverse the other way round.
        const char pan[2] = {code == '3' ? '7' : code == '7' ? '3' : code, 0};
        SetPanValue("MD", pan);
        SetPanValue("MD2", pan);
    }

    AfterModeSent(mode, code);
    return code;
}

// The receive and transmit codes of the Ten-Tec, Kachina, RX-331 family and RX320 "M" command.
TenTecModeCodes TenTecModes(char mode, char txmode) {
    // Both codes start as the program's own mode characters, which the "M" command takes unchanged
    // for most modes. The two switches replace only those that need another code.
    TenTecModeCodes c{mode, txmode};
    // Turns a data mode into a sideband or FSK code. Choice 1 gives '1', 2 gives '6' and anything
    // else '2'. A reversed mode is passed with its normal partner as base, so the comparison fails
    // and the second line applies: choice 0 gives '1', the opposite of the '2' above.
    auto data = [](char m, char base, int choice) -> char {
        if (m == base) return choice == 1 ? '1' : choice == 2 ? '6' : '2';  // USB, FSK, LSB
        return choice == 0 ? '1' : '2';                                     // the reversed pair
    };
    // Receive.
    switch (mode) {
        case MODE_SAM:
            if (g_tentec != tentec::kRx350 && !Rx331Family() && !g_kachina) c.rx = MODE_LSB;
            break;
        case MODE_RTTY:
            c.rx = data(mode, MODE_RTTY, g_rttymode);
            break;
        case MODE_RTTY2:
            c.rx = data(mode, MODE_RTTY2, g_rttymode2);
            break;
        case MODE_RTTYR:
            c.rx = data(mode, MODE_RTTY, g_rttymode);
            break;
        case MODE_RTTY2R:
            c.rx = data(mode, MODE_RTTY2, g_rttymode2);
            break;
        case MODE_CWR:
            if (g_rx340 != rx340::kRx400) c.rx = MODE_CW;
            break;
        default:
            break;
    }
    // Tests the mode asked for and not c.rx. CWR, which has become MODE_CW by now, therefore keeps
    // that code and does not turn into '5'.
    if (mode == MODE_CW && OmniSeven()) c.rx = '5';
    // Transmit.
    switch (txmode) {
        case MODE_SAM:
            c.tx = MODE_AM;
            if (Rx331Family() && g_isb && !(g_swlpanel && g_swlpanel->Split())) {
                if (g_isbside == 1)
                    c.tx = MODE_LSB;
                else if (g_isbside == 0)
                    c.tx = MODE_USB;
                else
                    c.tx = radio_freq < 14.0 ? MODE_LSB : MODE_USB;
            }
            break;
        case MODE_RTTY:
            c.tx = data(txmode, MODE_RTTY, g_rttymode);
            break;
        case MODE_RTTY2:
            c.tx = data(txmode, MODE_RTTY2, g_rttymode2);
            break;
        case MODE_RTTYR:
            c.tx = data(txmode, MODE_RTTY, g_rttymode);
            break;
        case MODE_RTTY2R:
            c.tx = data(txmode, MODE_RTTY2, g_rttymode2);
            break;
        case MODE_CWR:
            c.tx = MODE_CW;
            break;
        default:
            break;
    }
    if (txmode == MODE_CW && OmniSeven()) c.tx = '5';
    return c;
}

// Sends the two-byte "I" command, which has no line end, and returns 1 for a data mode, 0
// otherwise. The EK 070 variant numbers the modes differently, so each case holds a pair of codes.
int SetModeXK2000(char mode) {
    const bool ek = g_ek070 != 0;
    // Data modes go out as a plain sideband. Any nonzero choice means USB, and the reversed pair
    // turns this round: choice 0 on an EK gives '4' (LSB) for RTTY and '3' (USB) for RTTYR.
    auto side = [&](int choice, bool reversed) {
        const bool usb = reversed ? choice == 0 : choice != 0;
        return ek ? (usb ? '3' : '4') : (usb ? '2' : '3');
    };
    char b;
    switch (mode) {
        case MODE_AM:
        case MODE_SAM:
            b = ek ? '2' : '1';
            break;
        case MODE_USB:
            b = ek ? '3' : '2';
            break;
        case MODE_LSB:
            b = ek ? '4' : '3';
            break;
        case MODE_CW:
        case MODE_CWR:
            b = ek ? '1' : '5';
            break;
        case MODE_FM:
            b = ek ? '5' : '9';
            break;
        case MODE_RTTY:
            b = side(g_rttymode, false);
            break;
        case MODE_RTTYR:
            b = side(g_rttymode, true);
            break;
        case MODE_RTTY2:
            b = side(g_rttymode2, false);
            break;
        case MODE_RTTY2R:
            b = side(g_rttymode2, true);
            break;
        default:
            b = '3';
            break;
    }
    const char cmd[2] = {'I', b};
    SendToRadio(cmd, 2);
    return IsData(mode) ? 1 : 0;
}

// Sends VFO A's mode in the form of the radio in use, then brings the settings that depend on the
// mode into line. The checks at the top return before any state changes, so a mode dropped there
// does not count as sent.
void SetMode(char mode, char txmode) {
    if (!g_rememberband) {
        WriteTrace("throwing away mode");
        return;
    }
    // An Omni VII that hands its own front-panel state over at start is not told a mode before it has.
    if (g_omni7fp && g_omni7start && g_startsync < 0) return;
    if (g_flexstart && !g_idreceived && g_k2) {
        WriteTrace("skip send mode, radio init not started");
        return;
    }
    g_memorychannelmode = 0;  // a mode leaves the radio's memory channel
    WriteTrace(strprintf("SetMode 1 %d", mode));
    g_sentmode = mode;  // the mode the radio was last told, which picks the break-in hang setting
    if (g_xk2000) {
        g_digital = SetModeXK2000(mode);
        if (g_xkbfopending && (g_mode == MODE_CW || g_mode == MODE_CWR)) xkbfo();
    }

    if (g_k2) {
        // A Yaesu that has not answered yet gets no command, but g_digital below still follows the
        // requested mode.
        if (!(g_yaesu && !g_radioanswered)) setmodek2(mode, txmode, 0);
        const int olddigital = g_digital;
        g_digital = IsData(mode) ? 1 : 0;
        if (IsPowerSdrGroup() && g_hermes) {
            WriteTrace(strprintf("setmode digital %d, olddigital %d", g_digital, olddigital));
            // Entering data sets the console's volume to zero once; going from one data mode to
            // another sends nothing more. Leaving data restores the master volume, so 45 goes out
            // as "AG0045;".
            if (g_digital && !olddigital)
                Send("AG0000;");
            else if (!g_digital)
                Send(strprintf("AG0%03d;", g_hermesmastervolume));
        }
    } else {
        WriteTrace("SetMode 2");
        TenTecModeCodes c = TenTecModes(mode, txmode);
        if (IsData(mode)) g_digital = 1;
        g_txmodecode = c.tx;
        SendC1KLevel(g_auxthang);
        if (Rx331Family()) {
            // These receivers take VFO A's mode as a detection command through SetBfoFromMode.
            // That leaves the receive position of the "M" record free for VFO B's mode, worked out
            // next.
            SetBfoFromMode(mode);
            if (g_rx340) g_rx340followup = 2;
            // The receiver's "M" record carries VFO B's mode as its receive code.
            char b = g_modeb;
            switch (g_modeb) {
                case MODE_SAM:
                    b = MODE_LSB;
                    break;
                case MODE_RTTY:
                    b = g_rttymode == 0 ? MODE_LSB : MODE_USB;
                    break;
                case MODE_RTTY2:
                    b = g_rttymode2 == 0 ? MODE_LSB : MODE_USB;
                    break;
                case MODE_RTTYR:
                    b = g_rttymode == 0 ? MODE_USB : MODE_LSB;
                    break;
                case MODE_RTTY2R:
                    b = g_rttymode2 == 0 ? MODE_USB : MODE_LSB;
                    break;
                default:
                    break;
            }
            g_lastmodeb = b;
            c.rx = b;
        }
        if (g_tentec == tentec::kRx350 && mode == MODE_SAM) {
            // Sideband 2 is the upper and 1 the lower, as in SetBfoFromMode; any other value means
            // both sidebands.
            c.rx = g_samsideband == 2 ? '6' : g_samsideband == 1 ? '7' : '5';
            c.tx = c.rx;
        }
        if (g_kachina) {
            if (mode == MODE_SAM && g_swlpanel) {
                // The Kachina has no synchronous AM: the panel shows what the radio does.
                g_mode = MODE_AM;
                g_swlpanel->SetModeAValue(MODE_AM);
                g_swlpanel->ShowModeButtons();
                mode = MODE_AM;
            }
            // The Kachina takes a binary number, not an ASCII digit. A mode outside the list is
            // sent as 0.
            char b = 0;
            switch (mode) {
                case MODE_AM:
                    b = 1;
                    break;
                case MODE_CW:
                case MODE_CWR:
                    b = 2;
                    break;
                case MODE_FM:
                    b = 3;
                    break;
                case MODE_USB:
                    b = 4;
                    break;
                case MODE_LSB:
                    b = 5;
                    break;
                default:
                    b = 0;
                    break;
            }
            const char cmd[2] = {'M', b};
            SendToRadio(cmd, 2);
            SetMicGain(g_micsource);
        } else if (g_rx320) {
            const char cmd[3] = {'M', c.rx, '\r'};
            SendToRadio(cmd, 3);
        } else {
            WriteTrace("SetMode 3");
            char cmd[4] = {'M', c.rx, c.tx, '\r'};
            // With VFO B receiving, the two codes change places in the record. The record names
            // both modes outright and toggles nothing, so sending it a second time leaves the same
            // result.
            if (!g_rxvfoa) std::swap(cmd[1], cmd[2]);
            SendToRadio(cmd, 4);
            UiPause(20);
            SendToRadio(cmd, 4);
        }
        g_radiomode[0] = c.rx;
        g_radiomode[1] = c.tx;
    }

    if (!g_tentec && !g_rx320 && PowerHeld()) SetTxPower(g_power);
    if (!g_k2 && !g_tentec && !g_rx320 && !OmniSeven() && !g_xk2000) {
        SetTxFilter(g_txfilter);
        TXFreq();
    }
    if (!g_k4) {
        if (mode == MODE_USB || mode == MODE_LSB) {
            // g_oldspeech keeps the operator's speech setting for SSB. Other modes clear only
            // g_speech, so a return to USB or LSB finds the setting again.
            g_speech = g_oldspeech;
            WriteTrace("speech 1");
        } else {
            g_speech = 0;
            WriteTrace("speech 2");
        }
        if (g_mainwin) g_mainwin->SetSpeechState();
    }
    if ((g_tentec == tentec::kJupiterOrOmniFrontPanel || g_tentec == tentec::kArgonautV) && g_polling)
        SetTuningLock(1200);
}

// Sends VFO B's mode to whatever serves as the second receiver. The first matching branch wins, so
// the order of the tests is part of the logic. The mode is recorded first, even where no command
// follows, such as on a Yaesu before the FT-2000.
void SetModeVFOB(char mode, char txmode) {
    WriteTrace("SetModeVFOB");
    g_lastmodeb = mode;
    if (Rx340BesideOmni()) {
        SetBfoFromMode(mode);
        return;
    }
    if (g_rx2type == rx2type::kSecondK2 || (g_dual && g_expertrx2) || (g_hermes && g_pwrsdrrx2)) {
        setmodek2(mode, txmode, 1);
    } else if (g_k2 == model::kK3DualOrK4) {
        // Must be set directly before the call: it makes setmodek2 send "MD$" and return before
        // destination 1 would pass the command to a separate second receiver.
        g_subreceiverform = 1;
        WriteTrace("mode K3 sub 1");
        setmodek2(mode, txmode, 1);
        SetTuningLock(800);
    } else if (g_kenwood70 == kenwood70::kTs990S) {
        WriteTrace("mode 990 sub 1");
        // "CB1;" moves control to the sub receiver and "CB0;" brings it back. Without the second,
        // later commands would act on the sub receiver.
        Send("CB1;");
        setmodek2(mode, txmode, 4);
        Send("CB0;");
    } else if (g_yaesu) {
        if (yaesu::IsFt2000OrLater(g_yaesu)) setmodek2(mode, txmode, 4);
    } else if (slicemode::IsNetwork(g_slicemode)) {
        setmodek2(mode, txmode, 10);
    } else if (!g_k2 || (rx2type::IsConfigured(g_rx2type) && !rx2type::IsSecondK2(g_rx2type))) {
        // The Ten-Tec form: the radio's own receiver, or a Ten-Tec-family second receiver beside a ';' radio.
        char code = mode;
        switch (mode) {
            case MODE_CW:
                code = OmniSeven() ? '5' : MODE_CW;
                break;
            case MODE_RTTY:
                code = g_rttymode == 1 ? '1' : '2';
                break;
            case MODE_RTTY2:
                code = g_rttymode2 == 1 ? '1' : '2';
                break;
            case MODE_RTTYR:
                code = g_rttymode == 0 ? '1' : '2';
                break;
            case MODE_RTTY2R:
                code = g_rttymode2 == 0 ? '1' : '2';
                break;
            case MODE_SAM:
                code = g_rx2type == rx2type::kRx350 ? '5' : '0';
                break;
            case MODE_CWR:
                code = MODE_CW;
                break;
            default:
                break;
        }
        // Laid out as the three-byte RX320 record. The longer form overwrites the line end with a
        // transmit code and adds a new line end after it.
        char cmd[4] = {'M', code, '\r', 0};
        int len = g_rx2type == rx2type::kRx320 ? 3 : 4;
        if (Rx331Family()) {
            cmd[2] = g_txmodecode;
            cmd[3] = '\r';
            SendToRadio(cmd, 4);
            return;
        }
        if (len == 4) {
            cmd[2] = g_rx2type == rx2type::kSecondTalvane ? '1' : code;
            cmd[3] = '\r';
        }
        SendToSecondRx(cmd, len);
    }
}

// Sets the detection mode of an RX-331, RX-340 or RX-400. The RX-400 gets one "*C7" record with a
// letter; the others get an optional sideband record and then "D" with a digit. USB gives "D7", or
// "EU" and then "D5" with independent sideband on. An unknown mode sends nothing.
void SetBfoFromMode(char mode) {
    const bool rx400 = g_rx340 == rx340::kRx400;
    // True for a plain RX-331 only. It takes the "EL" and "EU" records crossed over for USB and
    // LSB, while the SAM records below are the same for all.
    const bool rx331 = !rx400 && g_rx340 == rx340::kRx331 && !g_rx330 && !Rx340BesideOmni();
    const bool isb = g_isb != 0;
    char digit = 0;
    char letter = 0;
    const char* first = nullptr;  // the sideband record that goes before the detection mode
    switch (mode) {
        case MODE_AM:
            digit = '1', letter = 'A';
            break;
        case MODE_USB:
            digit = isb ? '5' : '7', letter = 'U';
            if (isb) first = rx331 ? "EL\r" : "EU\r";
            break;
        case MODE_LSB:
            digit = isb ? '5' : '6', letter = 'L';
            if (isb) first = rx331 ? "EU\r" : "EL\r";
            break;
        case MODE_CW:
            digit = '3', letter = 'W';
            break;
        case MODE_FM:
            digit = '2', letter = 'F';
            break;
        case MODE_RTTY:
        case MODE_RTTY2:
            // Only choice 1 selects the upper sideband digit '7'; 0 and 2 both give '6'. The
            // reversed pair below swaps the digits.
            digit = (mode == MODE_RTTY ? g_rttymode : g_rttymode2) == 1 ? '7' : '6', letter = 'K';
            break;
        case MODE_RTTYR:
        case MODE_RTTY2R:
            digit = (mode == MODE_RTTYR ? g_rttymode : g_rttymode2) == 1 ? '6' : '7', letter = 'K';
            break;
        case MODE_SAM:
            if (rx400) return;  // the RX-400 has no synchronous detector
            digit = isb ? '5' : '8';
            first = isb ? "EB\r" : g_samsideband == 1 ? "EL\r" : g_samsideband == 2 ? "EU\r" : "EB\r";
            break;
        case MODE_CWR:
            digit = '3', letter = 'C';
            break;
        default:
            return;
    }
    if (rx400) {
        // The length 5 counts the three fixed characters, the letter and the line end. The
        // temporary string lives until the call returns, so the pointer must not be kept beyond
        // it.
        SendToSecondRx((std::string("*C7") + letter + "\r").c_str(), 5);
    } else {
        if (first) SendToSecondRx(first, 3);
        const char cmd[3] = {'D', digit, '\r'};
        SendToSecondRx(cmd, 3);
    }
    if (mode == MODE_CW && g_pccw) {
        WriteTrace("BFO from cw mode");
        SetSecondRxBfo();
    }
}

// Puts the radio into broadcast listening for a station: default filter first, then SAM or AM,
// then the frequency. g_mode is set before SetMode runs, because SetMode reads it for the XK2000.
void CMainWin::OnResetModeFilter() {
    // The band of the first station is found once; later ones move within the bands as a frequency does.
    static bool bandfound = false;
    if (!bandfound) {
        bandfound = true;
        ApplyBandAmpDrive(radio_freq, 1);
    }
    // Filter number for the radio in use. An Omni VII is tested first, so it gets 5 even with an
    // RX-340 beside it.
    int filter = 1;
    if (OmniSeven())
        filter = 5;
    else if (IsPowerSdrGroup())
        filter = 4;
    else if (Rx331Family() && !g_savedomni7)
        filter = g_rx340 == rx340::kRx400 ? 14 : 11;
    SetFilter(filter);
    g_radiofilter = filter;
    g_panelfilter = filter;  // the filter the panel's update shows
    // Posted, not sent, so the panel handles it after this function has returned and finds the
    // filter and mode already set.
    if (g_swlpanel && g_swlpanel->GetSafeHwnd()) g_swlpanel->PostMessage(WM_COMMAND, ID_FILTER_UPDATE, 0);

    // SAM needs g_samoverride and a receiver that can detect it. The RX-400 is ruled out even
    // though it belongs to the family, matching the early return in SetBfoFromMode. Transmit is AM
    // in both cases.
    const bool synchronous =
        ((Rx340BesideOmni() && g_rsok) || Rx331Family() || IsPowerSdrGroup() || g_perseuspan) &&
        g_rx340 != rx340::kRx400 && g_samoverride;
    const char mode = synchronous ? MODE_SAM : MODE_AM;
    g_mode = mode;
    SetMode(mode, MODE_AM);
    setradiof();

    if (g_swlpanel) g_swlpanel->UpdatePanel(radio_freq, mode, g_step, g_rxfilter);
    // The first pass above runs with the frequency held so far. The station's frequency replaces
    // it only here, so the panel update and the tuning call are repeated to take it over.
    radio_freq = g_stationtunefreq;
    if (g_swlpanel) g_swlpanel->UpdatePanel(radio_freq, mode, g_step, g_rxfilter);
    setradiof();
}
