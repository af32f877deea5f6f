// The one send entry point: every radio command is routed to its transport in a fixed order of tests.
// The router works on its own bounded copy of the command, so callers may pass literals and a short
// command is never read past its end.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Carries a command from any caller to the one transport that fits the current radio. SendToRadio
// deals with the Ethernet radios and with a server whose client is in control, then passes the
// rest to SendToRadioActual. There the first matching test wins, and nearly every branch ends in a
// return, so the order of the tests is part of the behaviour. Network, remote-base and swapped
// radios are settled before the serial handle is checked; the serial families follow, each adding
// its own framing and choosing between direct and queued sending.
int g_allowdirect = 0;
// Marks a command that entered through SendToRadioActual while a client had control; SendToRadio
// discards such commands earlier.
int g_directsent = 0;
int g_powerhold = 0;
int g_remoteaccepted = 0;
int g_watts = 0;
int g_a87oper = 0;
// While this is 0 the amplifier counts as operating, so its power limit applies.
int g_a87known = 0;
int g_sweepb = 0;
char pcsavebuf[32] = {};
// Number of valid bytes in pcsavebuf, which is not zero-terminated.
int pcsavelen = 0;

namespace {

// Longest command the router takes; longer ones are refused with a trace.
constexpr int kMaxCommand = 512;

// Reads three bytes unconditionally, so the caller must check the length first. The casts are
// needed because isdigit is undefined for negative char values.
bool IsDigit3(const char* p) {
    return std::isdigit(static_cast<unsigned char>(p[0])) && std::isdigit(static_cast<unsigned char>(p[1])) &&
           std::isdigit(static_cast<unsigned char>(p[2]));
}

// Compares the length first, so a command shorter than the prefix is simply no match.
bool Starts(const char* cmd, int len, const char* prefix) {
    const int n = static_cast<int>(std::strlen(prefix));
    return len >= n && std::memcmp(cmd, prefix, static_cast<size_t>(n)) == 0;
}

void TraceCommand(const char* cmd, int len) {
    if (g_trace_level <= 0) return;
    std::string t;
    if (g_kachina)
        t = "Send to Kachina ";
    else if (g_xk2000)
        t = "Send to XK2000 ";
    else if (g_tentec == tentec::kJupiterOrOmniFrontPanel)
        t = "Send to front jup ";
    else if (g_k2)
        t = "Send to K2 ";
    else
        t = "Send to pri tvn ";
    if (g_k2 || g_xk2000) {
        t.append(cmd, static_cast<size_t>(len));
    } else {
        for (int i = 0; i < len; ++i) {
            // Binary records show their letter and then hex: 'V', 1, CR is traced as "V 01 0D".
            // After a leading '?' the second byte is shown as a letter too.
            const bool asChar = i == 0 || (i == 1 && cmd[0] == '?');
            t += asChar ? strprintf("%c ", cmd[i])
                        : strprintf("%02hX ", static_cast<unsigned short>(static_cast<BYTE>(cmd[i])));
        }
    }
    WriteTrace(t);
}

// A Ten-Tec set command gets "*" in front; the listed first characters go unchanged.
int TenTecFrame(const char* cmd, int len, const char* plain, char* out) {
    // With the list "?X", a query such as "?V" keeps its length, while a six-byte 'B' record
    // leaves as seven bytes starting with "*B". The out buffer therefore needs room for len + 1.
    if (len > 0 && std::strchr(plain, cmd[0])) {
        std::memcpy(out, cmd, static_cast<size_t>(len));
        return len;
    }
    out[0] = '*';
    std::memcpy(out + 1, cmd, static_cast<size_t>(len));
    return len + 1;
}

bool FrequencySet(const char* cmd, int len, char vfo) {
    // Tells a setting from a query: "FA00014250000;" passes, "FA;" does not.
    return len > 3 && cmd[0] == 'F' && cmd[1] == vfo && cmd[2] != ';';
}

}  // namespace

void SendToRadio(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    if (g_k4 || g_hermes == hermes::kThetis) {
        if (UiStepsHolding()) {
            // Behind a pause for the radio, like the serial radios' bytes.
            std::string later(cmd, static_cast<size_t>(len));
            // The lambda owns a copy because the caller's buffer may be gone when it runs, and it
            // goes through SendToRadio again so that all the tests are repeated.
            UiThen([later] { SendToRadio(later.data(), static_cast<int>(later.size())); });
            return;
        }
        SendToEthernetRadio(cmd, len);
        return;
    }
    // A server's own command gets past this only while g_allowdirect is set, as EndServerTransmit
    // does around its "RX;".
    if (g_radioserver && g_remotestate == 3 && g_allowdirect == 0) {
        WriteTrace(
            strprintf("Throw away direct server command %02x", len > 4 ? static_cast<BYTE>(cmd[4]) : 0));
        return;
    }
    if (g_alinco2 && IsPowerSdrGroup()) return;
    SendToRadioActual(cmd, len);
}

void SendToRadioActual(const char* command, int len) {
    if (command == nullptr || len <= 0) return;
    // An oversized command is refused whole, since a shortened one could mean something else to
    // the radio.
    if (len > kMaxCommand) {
        WriteTrace(strprintf("Command of %d bytes refused", len));
        return;
    }
    // Own copy with room for framing; the power rewrite below works on it.
    char cmd[kMaxCommand + 8];
    std::memcpy(cmd, command, static_cast<size_t>(len));
    // The terminator is for the string functions used on this copy; the length still decides how
    // much is sent.
    cmd[len] = 0;

    if (g_radioawake == 0 && g_testmode == 0) {
        WriteTrace("sendto block\n");
        // Nothing reached the sleeping radio, so the remembered frequencies are replaced by a
        // marker and the next tuning is not taken for a repeat.
        g_lastsentfreq = 40.0;
        g_lastfreqbsent = 40.0;
        g_lastsubfreqsent = 40.0;
        return;
    }
    WriteTrace("SendToRadioActual 1");

    if (g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000) {
        WriteTrace("sendtoradioactual 2");
        if (Starts(cmd, len, "ZZFA") || Starts(cmd, len, "ZZFB")) {
            // Skipping the "ZZ" turns "ZZFA00014250000;" into the plain "FA" form that the
            // branches below also pass on. Letter A selects 0, any other 1, and a query with ';'
            // in fifth place is left out.
            if (len > 3 && len > 4 && cmd[4] != ';') SetF6000Freq(cmd[3] == 'A' ? 0 : 1, cmd + 2, len - 2);
        } else if (Starts(cmd, len, "ZZ")) {
            // other slice-less commands are not sent
        } else if (FrequencySet(cmd, len, 'A')) {
            SetF6000Freq(0, cmd, len);
        } else if (FrequencySet(cmd, len, 'B')) {
            SetF6000Freq(1, cmd, len);
        } else if (Starts(cmd, len, "FT") && len >= 3) {
            const int on = cmd[2] == '1';
            if (on && g_dual == 0 && g_mainwin) g_mainwin->SetTimer(TIMER_FLEX_AUDIO, 300);
            SetF6000Split(on);
        }
        // This route understands only frequency and split commands; anything else ends here
        // unsent.
        return;
    }

    // A client has no radio of its own here: the command goes to the partner when the link state
    // allows it and is dropped otherwise.
    if (g_operatorclient) {
        if ((g_remotestate == 3 && !g_multiclient) || (g_multiclient && g_remoteaccepted))
            sendtopartner(cmd, len, 1);
        return;
    }

    if (g_radioserver && g_remotestate == 3 && g_allowdirect == 0 && g_newjup) g_directsent = 1;

    if (g_multiclient) {
        if (g_powerhold == 1 && Starts(cmd, len, "PC")) {
            // Only the latest held power command is kept, cut to the buffer's 32 bytes if it is
            // longer.
            pcsavelen = len < static_cast<int>(sizeof pcsavebuf) ? len : static_cast<int>(sizeof pcsavebuf);
            std::memcpy(pcsavebuf, cmd, static_cast<size_t>(pcsavelen));
            WriteTrace("Saved pcsavebuf");
            return;
        }
        if (g_radioserver && Starts(cmd, len, "PS")) {
            WriteTrace("throw away power off command");
            return;
        }
        // Only the three-digit form is a power setting: a query ("PC;") or a shorter form passes as it came,
        // since writing the sixth byte would cut into the command behind it.
        if (g_radioserver && Starts(cmd, len, "PC") && len >= 6 && IsDigit3(cmd + 2)) {
            // Ends the three digits for atoi: "PC100;" is read as 100. The byte is filled in again
            // below before the command goes out.
            cmd[5] = 0;
            g_watts = std::atoi(cmd + 2);
            const int limit =
                g_bandamplimit[g_current_band >= 0 && g_current_band < NUM_BANDS ? g_current_band : 32];
            WriteTrace(
                strprintf("power output command g_current_band %d, amplimit %d, g_watts %d, g_a87oper %d, "
                          "g_a87known %d  ",
                          g_current_band, limit, g_watts, g_a87oper, g_a87known));
            const bool ampPort = !g_portname[PORT_AMP].empty();
            // The limit applies below 60 MHz when an amplifier port or the limit option is set,
            // and the amplifier is operating, its state is unknown, or the option is on together
            // with the transmit loop. With a limit of 50, "PC100;" goes out as "PC050;".
            if ((ampPort || g_useamplimit) && (g_a87oper || g_a87known == 0 || (g_useamplimit && g_txloop)) &&
                radio_freq < 60.0 && g_watts > limit) {
                const std::string digits = strprintf("%03d", limit);
                std::memcpy(cmd + 2, digits.data(), 3);
                g_watts = limit;
                WriteTrace("Reduce to amp limit");
            }
            // Overwrites the zero left for atoi, with ';' or, for the K3 group, with '1'.
            cmd[5] = !IsK3Group() ? ';' : '1';
        }
        if (g_radioserver && g_trap && Starts(cmd, len, "SM")) ++g_unanswered;
    }

    // While the second receiver stands in, commands go to its port; with rx331dir set they end
    // here.
    if (g_radioswapped) {
        if (!rx331dir) SendToSecondRx(cmd, len);
        return;
    }
    if (g_omni7 == omni7::kEthernet) {
        SendOmniEthernet(cmd, len);
        return;
    }
    TraceCommand(cmd, len);
    // Checked only now because the routes above do not use this handle. Test mode goes on without
    // an open port.
    if (RadioidCommDev == INVALID_HANDLE_VALUE && g_testmode == 0) {
        WriteTrace("invalid handle");
        return;
    }

    if (g_yaesu) {
        if (g_yaesu == yaesu::kFt5000) g_sendnow = 1;
        // Meter reads and sweep steps bypass the queue; other commands wait their turn unless
        // g_sendnow is set, which the FT-5000 branch above does on each command.
        if (Starts(cmd, len, "SM") || Starts(cmd, len, "RM") || g_sendnow ||
            (sweepactive && Starts(cmd, len, "FA")) || (g_sweepb && Starts(cmd, len, "FB")))
            SendSerial(cmd, len);
        else
            QueueCommand(cmd, len);
        return;
    }
    if (g_xk2000) {
        std::string frame = "\n";
        // The address is optional: with address 5, "C?" is framed as LF, "A05C?", CR; above 100
        // the "A" part is left out.
        if (g_xk2000address <= 100) frame += strprintf("A%02d", g_xk2000address);
        frame.append(cmd, static_cast<size_t>(len));
        frame += '\r';
        SendSerial(frame.data(), static_cast<int>(frame.size()));
        return;
    }
    if (g_kachina) {
        // Two shapes are accepted: any two-byte command, and five-byte records starting with T or
        // R in either case. The last test on cmd[0] is needed because strchr also finds the
        // terminating zero. Framed, the longest takes seven of the eight bytes.
        if ((len == 5 && std::strchr("TRtr", cmd[0]) && cmd[0]) || len == 2) {
            char frame[8];
            frame[0] = 2;
            std::memcpy(frame + 1, cmd, static_cast<size_t>(len));
            frame[len + 1] = 3;
            QueueCommand(frame, len + 2);
        } else {
            WriteTrace("Throw away bad Kachina message");
        }
        return;
    }
    char framed[kMaxCommand + 8];
    if (g_tentec == tentec::kRx350) {
        const int n = TenTecFrame(cmd, len, "?X", framed);
        SendSerial(framed, n);
        return;
    }
    // An Omni front panel connection fails this test and falls to the next branch, where 'Z'
    // instead of 'G' is among the letters sent without "*".
    if (g_tentec == tentec::kJupiterOrOmniFrontPanel && g_omni7fp == 0) {
        const int n = TenTecFrame(cmd, len, "?XG", framed);
        SendTenTecActual(RadioidCommDev, framed, n);
        return;
    }
    if (g_omni7fp || g_omni7) {
        const int n = TenTecFrame(cmd, len, "?XZ", framed);
        // The verified sender also serves with its queue option off: it then writes the bytes itself.
        if (!g_omniviidirect && g_savemem == 0) {
            WriteTrace(n == len ? "calling wo7 2" : "calling wo7 1");
            SendTenTecActual(RadioidCommDev, framed, n);
        } else {
            // Direct sending bypasses the verified sender, so its queue option is switched off as
            // well.
            g_omni7queue = 0;
            SendSerial(framed, n);
        }
        return;
    }
    if (g_tentec == tentec::kArgonautV) {
        const int n = TenTecFrame(cmd, len, "?#", framed);
        if (g_sendnow)
            SendSerial(framed, n);
        else
            QueueCommand(framed, n);
        return;
    }
    if (g_k2 == model::kTs950 || g_pacedcat || g_expert) {
        QueueCommand(cmd, len);
        return;
    }
    if (g_sdrconsole && (Starts(cmd, len, "PC") || Starts(cmd, len, "RG") || Starts(cmd, len, "AN"))) {
        WriteTrace("Block send for sdrconsole");
        return;
    }
    SendSerial(cmd, len);
    // The RX-320 gets a pause after each command, as long as g_rx320delay says.
    if (g_rx320 == 1) UiPause(static_cast<DWORD>(g_rx320delay));
}
