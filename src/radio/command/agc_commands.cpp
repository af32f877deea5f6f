// AGC of the main and the sub receiver, and the transmit monitor, in each radio family's form.
#include <algorithm>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns an AGC character, '0' to '6', or a monitor setting into the command of the radio family
// that the global flags and model codes select. The family tests run in order and the first match
// decides, so moving one can change what a radio receives. SetAgcModeVFOB stores the sub
// receiver's choice and caption, then sends a command itself or, where one command serves both
// receivers, raises g_subreceiverform and hands over to SetAgcMode. SetMonitorState records on or
// off before SetMonitor sends the level, because SetMonitor may read that state back.
std::string g_agcbcaption;

namespace {

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }
void SendSecond(const std::string& s) { SendToSecondRx(s.data(), static_cast<int>(s.size())); }
// Ten-Tec record bytes: 13 ends a record, so the next step up goes instead.
char NoCr(int v) { return static_cast<char>(v == 13 ? 14 : v); }

// Gives -1 for a character outside '0' to '6'. Callers must turn that into a usable index before
// reading a table.
int AgcIndex(char c) { return c >= '0' && c <= '6' ? c - '0' : -1; }

// The three AGC digits of the "GT" radios by AGC character '0'..'6'; null for a radio without one.
const char* const* GtDigits() {
    static const char* const kTs870[7] = {"000", "020", "128", "250", "102", "502", "002"};
    static const char* const kTs2000[7] = {"000", "001", "010", "020", "102", "502", "002"};
    static const char* const kSdrConsole[7] = {"000", "003", "002", "001", "102", "502", "002"};
    static const char* const kTs480[7] = {"000", "002", "002", "001", "102", "502", "002"};
    static const char* const kElecraft[7] = {"000", "004", "002", "002", "102", "502", "002"};
    static const char* const kK4[7] = {"000", "004", "000", "002", "102", "502", "002"};
    // The K4 is tested first because it shares a model code with the K3 Dual and would otherwise
    // risk getting the K3's digits.
    if (g_k4) return kK4;
    if (g_k2 == model::kTs870S) return kTs870;
    if (g_k2 == model::kTs2000) return g_sdrconsole ? kSdrConsole : kTs2000;
    if (IsTs480Group() || IsYaesuGroup()) return kTs480;
    if (g_k2 == model::kK2 || g_k2 == model::kTs570D || g_k2 == model::kTs570S || IsK3Group())
        return kElecraft;
    return nullptr;
}

// Each table holds seven characters and the closing NUL, one per AGC character. An unknown
// character takes entry 2, so 'x' with "0234150" gives '3'.
char Digit(const char (&table)[8], char c) {
    const int i = AgcIndex(c);
    return i < 0 ? table[2] : table[i];
}

bool CwMode() { return g_mode == MODE_CW || g_mode == MODE_CWR; }

}  // namespace

void SetAgcMode(char mode) {
    WriteTrace(strprintf("SetAgcMode iMode %x", static_cast<unsigned char>(mode)));
    // A call made for the sub receiver must not overwrite the main receiver's stored mode.
    if (!g_subreceiverform) g_agcmode = mode;
    if (g_tentec == tentec::kArgonautV || g_xk2000) return;
    if (rx331dir) {
        if (g_rx340 == rx340::kRx400) {
            const char c = mode == '1' ? 'S' : mode == '3' ? 'F' : mode == '4' ? 'P' : 'M';
            // The programmable setting needs its attack, decay and hang values first, then the
            // selector. The clamp keeps each number at four digits: 50 goes as "*G10050" and 12000
            // as "*G19999".
            if (c == 'P') {
                SendSecond(strprintf("*G1%04d\r", std::clamp(g_rx400attack, 0, 9999)));
                SendSecond(strprintf("*G2%04d\r", std::clamp(g_rx400decay, 0, 9999)));
                SendSecond(strprintf("*G3%04d\r", std::clamp(g_rx400hang, 0, 9999)));
            }
            SendSecond(strprintf("*C5%c\r", c));
        } else {
            // The numbering runs against the AGC characters: '1' sends M3 and '3' sends M1. A
            // character without its own case, such as '0', also sends M1.
            const char c = mode == '1' ? '3' : mode == '2' ? '2' : mode == '4' ? '4' : '1';
            if (c == '4' && !g_rx330) {
                SendSecond("MA" + g_attackrate + "\r");
                SendSecond("MD" + g_decayrate + "\r");
                SendSecond("MH" + g_hangtime + "\r");
            }
            SendSecond(strprintf("M%c\r", c));
        }
        return;
    }
    if (g_kachina) {
        const int v = mode == '1'   ? g_kachinaslowagc
                      : mode == '2' ? g_kachinamedagc
                      : mode == '3' ? g_kachinafastagc
                                    : 0;
        // The value travels as a raw byte and may be zero, so the length is passed explicitly and
        // not taken from a terminator.
        const char cmd[2] = {'A', static_cast<char>(v)};
        SendToRadio(cmd, 2);
        return;
    }
    if (IsSemicolonRadio()) {
        if (slicemode::IsNetwork(g_slicemode) || g_sunsdr) {
            SetF6000AGC(0, mode);
            return;
        }
        if (g_k2 == model::kTs850 || g_k2 == model::kTs950) return;
        const char s = g_subreceiverform ? '1' : '0';
        // For the K2 and K3 this last digit is what separates modes '2' and '3', whose three
        // digits are both "002": '2' gives "GT0020;" and '3' gives "GT0021;".
        const char x = mode == '2' ? '0' : '1';
        static const char kPowerSdr[8] = "0234150";
        static const char kKenwoodGc[8] = "0123222";
        static const char kTs590Gc[8] = "0122222";
        static const char kYaesu[8] = "0321222";
        if (IsPowerSdrGroup()) {
            Send(strprintf("ZZGT%c;", Digit(kPowerSdr, mode)));
        } else if (g_kenwood70 == kenwood70::kTs990S) {
            Send(strprintf("GC%c%c;", s, Digit(kKenwoodGc, mode)));
            // The flag holds for a single command. Left set, it would send the next main-receiver
            // change to the sub receiver and keep it out of g_agcmode.
            g_subreceiverform = 0;
        } else if (g_yaesu) {
            // Slow and fast swap numbers here: for the main receiver '1' sends "GT03;" and '3'
            // sends "GT01;".
            Send(strprintf("GT%c%c;", s, Digit(kYaesu, mode)));
            g_subreceiverform = 0;
        } else if (g_kenwood70 == kenwood70::kTs590S || g_kenwood70 == kenwood70::kTs890S) {
            // The TS-590S table sends "GC2;" for both '2' and '3', while the TS-890S gets "GC3;"
            // for '3'.
            Send(strprintf("GC%c;", Digit(g_kenwood70 == kenwood70::kTs590S ? kTs590Gc : kKenwoodGc, mode)));
        } else if (const char* const* digits = GtDigits()) {
            const int i = AgcIndex(mode) < 0 ? 2 : AgcIndex(mode);
            if (g_subreceiverform) {
                // Mode '1' goes to the K4 as "GT$004;" and to a K3 as "GT$0041;", since the K4
                // form has no trailing on/off digit.
                Send(g_k4 ? strprintf("GT$%s;", digits[i]) : strprintf("GT$%s%c;", digits[i], x));
                g_subreceiverform = 0;
            } else if (g_k2 == model::kK2 || (IsK3Group() && !g_k4)) {
                Send(strprintf("GT%s%c;", digits[i], x));
            } else {
                Send(strprintf("GT%s;", digits[i]));
            }
        }
        return;
    }
    const char cmd[3] = {'G', mode, '\r'};
    SendToRadio(cmd, 3);
}

void SetAgcModeVFOB(char mode) {
    g_radioagcb = mode;
    // On these models '2' is really off: the K2 and K3 get a trailing 0 for it, and the K4 gets
    // "000", the same digits as for '0'.
    const bool offForMed = g_k2 == model::kK2 || g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4;
    switch (mode) {
        case '0':
            g_agcbcaption = "Off B";
            break;
        case '1':
            g_agcbcaption = "Slow B";
            break;
        case '2':
            g_agcbcaption = offForMed ? "Off B" : "Med B";
            break;
        case '3':
            g_agcbcaption = "Fast B";
            break;
        case '4':
            g_agcbcaption = rx2status ? "Long B" : "";
            break;
        case '5':
            g_agcbcaption = rx2status ? "Cust B" : "";
            break;
        case '6':
            g_agcbcaption = rx2status ? "Fixd B" : "";
            break;
        default:
            g_agcbcaption.clear();
    }
    if (g_swlpanel) g_swlpanel->ShowAgcBCaption(g_agcbcaption);
    if (IsPowerSdrGroup() && rx2status && !slicemode::IsNetwork(g_slicemode)) {
        static const char kZzgu[8] = "0234150";
        Send(strprintf("ZZGU%c;", Digit(kZzgu, mode)));
        return;
    }
    if (slicemode::IsNetwork(g_slicemode) || g_sunsdr) {
        SetF6000AGC(1, mode);
        return;
    }
    if (g_k2 == model::kK3DualOrK4 || g_kenwood70 == kenwood70::kTs990S || yaesu::IsFt2000OrLater(g_yaesu)) {
        // SetAgcMode reads this flag to address the sub receiver and to leave g_agcmode alone.
        g_subreceiverform = 1;
        SetAgcMode(mode);
        return;
    }
    if (g_rx2type == rx2type::kSecondK2) {
        // Slow, '1', gives "GT0041;". Mode '2' gives "GT0020;", or "GT0021;" when no main model is
        // set, and the remaining modes give "GT0021;".
        char x = '2', y = '1';
        if (mode == '1') {
            x = '4';
        } else if (mode == '2') {
            y = g_k2 == model::kNone ? '1' : '0';
        }
        SendSecond(strprintf("GT00%c%c;", x, y));
        return;
    }
    if (g_dual && g_expertrx2) {
        const char d = mode == '0' ? '0' : mode == '1' ? '2' : mode == '3' ? '1' : '2';
        SendSecond(strprintf("GT00%c;", d));
        return;
    }
    char c = mode;
    if (g_rx2type != rx2type::kNone && !g_rx2rx340) c = '3';
    // The else keeps a '4' that has just become '1' from being changed again to '2'. With no
    // second receiver type set, '4' therefore ends as G1 and '1' as G2.
    if (c == '4')
        c = '1';
    else if (c == '1')
        c = '2';
    if (g_rx2rx340) {
        // The RX-340's slow and fast settings; it has no selector for the others, so nothing goes out.
        if (c == '2' || c == '3') SendSecond(strprintf("M%c\r", c == '2' ? '2' : '1'));
        return;
    }
    const char cmd[3] = {'G', c, '\r'};
    if (rx331dir)
        SendToRadio(cmd, 3);
    else
        SendToSecondRx(cmd, 3);
}

void SetMonitor(int level) {
    WriteTrace(strprintf("SetMonitor %d", level));
    level = std::clamp(level, 0, 255);
    if (g_xk2000 || g_rx320 || g_tentec || g_rx340only) return;
    if ((model::IsSemicolon(g_k2) && !model::IsTs870SOrLater(g_k2)) || g_k2 == model::kTs570S ||
        IsPowerSdrGroup())
        return;
    if (IsK3Group() && CwMode()) return;
    if (g_yaesu) {
        // The panel's monitor button has the say while a panel exists; the stored state is the
        // fallback.
        const int on = g_swlpanel ? g_swlpanel->Monitor() : g_monitorstate;
        Send(strprintf("ML000%c;", on ? '1' : '0'));
        if (yaesu::IsFt950GroupOrLater(g_yaesu)) Send(strprintf("ML1%03d;", level));
    } else if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) {
        Send(strprintf("ML%03d;", level));
    } else if (g_k4) {
        if (g_mode == MODE_USB || g_mode == MODE_LSB) Send(strprintf("ML2%03d;", level));
    } else if (IsSemicolonRadio()) {
        // Outside the K3 group the level shrinks to one digit: 40 / 7 = 5 sends "ML005;", and
        // levels from 63 up are held at 9.
        if (IsK3Group())
            Send(strprintf("ML%03d;", level));
        else
            Send(strprintf("ML00%c;", static_cast<char>('0' + std::min(level / 7, 9))));
    } else if (g_omni7) {
        const char cmd[5] = {'C', '1', 'W', static_cast<char>(level), '\r'};
        SendToRadio(cmd, 5);
    } else if (!g_kachina) {
        // Only the low six bits are sent. Level 77 leaves 13, which would end the record early, so
        // NoCr sends 14.
        const char cmd[3] = {'H', NoCr(level & 63), '\r'};
        SendToRadio(cmd, 3);
    }
}

void SetMonitorState(int on) {
    if (g_xk2000) return;
    // Returning before the assignment leaves the stored state as it was, so a change made in CW is
    // not remembered.
    if (IsK3Group() && CwMode() && !g_expert) return;
    g_monitorstate = on;
    if (IsPowerSdrGroup()) {
        if (g_75init) Send(on ? "MO1;" : "MO0;");
        return;
    }
    if (g_kachina) {
        const char cmd[2] = {'e', static_cast<char>(on ? 1 : 0)};
        SendToRadio(cmd, 2);
        return;
    }
    const bool kenwoodNew = g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S;
    if (kenwoodNew) Send(on ? "MO01;" : "MO00;");
    // The Expert's level depends on the mode and not on the switch: the stored level in CW, 0
    // elsewhere. The FT-5000 keeps its level even when switched off, because the on/off digit
    // travels separately. The newer Kenwoods are already off through "MO00;", so their level
    // stays; the other radios are silenced with level 0.
    if (g_expert)
        SetMonitor(CwMode() ? g_monitor : 0);
    else if (on || g_yaesu == yaesu::kFt5000)
        SetMonitor(g_monitor);
    else if (!kenwoodNew)
        SetMonitor(0);
}
