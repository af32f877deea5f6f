// The radio server's handler of the logged-in client's messages past the link's own: the client's
// requests go into this station's command path, accessories and state. What may be tuned and whether the
// transmitter may be keyed follow this station's own settings and licence class, never the client's.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/remote_base.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

namespace {

double s_lastfreq = 0, s_lastfreqb = 0;
char s_lastmode = 0, s_lastmodeb = 0;
int s_lastxmitblock = 0, s_lastampblock = 0;
int s_tunerflag = 0;
int s_lastbrange = -1;
// The ranges of the panel's keyer-speed step and the settings window's speed base.
constexpr int kKeyerStepMax = 15;
constexpr int kKeyerBaseMax = 40;

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Hz digits at p (up to n) as MHz; false when there are none.
bool HzDigits(const char* p, int n, double* mhz) {
    double hz = 0;
    int count = 0;
    while (count < n && count < 12 && Digit(p[count])) hz = hz * 10 + (p[count++] - '0');
    if (count == 0) return false;
    *mhz = hz / 1e6;
    return true;
}

bool Starts(const char* c, int n, const char* what) {
    const int w = static_cast<int>(std::strlen(what));
    return n >= w && std::memcmp(c, what, static_cast<size_t>(w)) == 0;
}

// CW text from offset `from` on: anything but word spaces and the abort character puts a carrier out.
bool SendsCwText(const char* c, int n, int from) {
    for (int i = from; i < n; ++i)
        if (c[i] != ' ' && c[i] != '@') return true;
    return false;
}

// A command (without its ";") that can make the radio transmit: keying, a tune carrier, CW text, a tuner
// cycle, a played message or a switch tap that starts one of these.
bool TransmitCommand(const char* c, int n) {
    if (Starts(c, n, "ZZTX") || Starts(c, n, "ZZTU")) return n >= 5 && c[4] == '1';
    if (Starts(c, n, "ZZKY")) return SendsCwText(c, n, 4);  // "ZZKY" alone asks for the buffer
    if (Starts(c, n, "TX")) {
        if (IsYaesuGroup())
            return n >= 3 && (c[2] == '1' || c[2] == '2');  // Yaesu: "TX0" receives, "TX" asks
        return true;
    }
    // "KY" alone asks for the buffer; the K4 puts a 'W' before its text.
    if (Starts(c, n, "KY")) return SendsCwText(c, n, n >= 3 && c[2] == 'W' ? 3 : 2);
    // Tuner: "AC" + two switches + the tune digit; only a tune digit of '0' (stop, or tuner off) is safe.
    if (Starts(c, n, "AC")) return n >= 5 && c[4] != '0';
    if (Starts(c, n, "MX") && g_yaesu) return n >= 3 && c[2] == '1';  // Yaesu MOX
    if (Starts(c, n, "TQ")) return n >= 3 && c[2] == '1';             // transmit state set
    if (Starts(c, n, "TU")) return n >= 3 && c[2] != '0';             // the K4's tune
    // A voice or CW message played: "PB" (+ '0') + memory, the TS-990S "PB1" + memory + '1'; the stops
    // end in '0'.
    if (Starts(c, n, "PB"))
        return g_kenwood70 == kenwood70::kTs990S ? n == 5 && c[4] == '1' : n >= 3 && c[n - 1] != '0';
    // Elecraft switch taps and holds: transmit and tune, the tuner's tune, the message memories played.
    static constexpr const char* kTransmitSwitches[] = {"SW20",  "SWT16", "SWH16", "SWT19", "SWT20",
                                                        "SWT44", "SWT11", "SWT21", "SWH21", "SWT31",
                                                        "SWH31", "SWT35", "SWH35", "SWT39", "SWH39"};
    for (const char* s : kTransmitSwitches)
        if (n == static_cast<int>(std::strlen(s)) && Starts(c, n, s)) return true;
    return false;
}

// One ";"-ended command: false when it tunes out of range or keys the transmitter without privilege.
bool OneCommandAllowed(const char* c, int n) {
    double mhz = 0;
    const char* digits = nullptr;
    if (n >= 3 && c[0] == 'F' && (c[1] == 'A' || c[1] == 'B') && Digit(c[2])) digits = c + 2;
    if (n >= 5 && std::memcmp(c, "ZZF", 3) == 0 && (c[3] == 'A' || c[3] == 'B') && Digit(c[4]))
        digits = c + 4;
    if (digits && HzDigits(digits, n - static_cast<int>(digits - c), &mhz) && CheckFreqRange(mhz) != 0) {
        WriteTrace(strprintf("remote retune to %09.6f refused: outside the range of this station", mhz));
        return false;
    }
    if (TransmitCommand(c, n) && !RemoteTransmitAllowed()) {
        WriteTrace("remote transmit refused: no transmit privilege here");
        return false;
    }
    return true;
}

// The transmit-block and amplifier-block ranges (settings 1 to 5, kept at indexes 1 to 5) that hold the
// transmit frequency: the range number, 0 none.
int BlockOf(const double* low, const double* high, double f) {
    for (int i = 1; i <= 5; ++i)
        if (low[i] > 0 && f >= low[i] && f <= high[i]) return i;
    return 0;
}

void ApplyBlocks(double txf) {
    const int xmit = BlockOf(g_xmitblocklow, g_xmitblockhigh, txf);
    if ((xmit != 0) != (s_lastxmitblock != 0)) {
        WriteTrace("xmitblock changed");
        if (xmit) {
            g_powerhold = 2;
            const int saved = g_allowdirect;
            g_allowdirect = 1;
            SendToRadioActual("PC000;", 6);
            g_allowdirect = saved;
            g_powerhold = 1;
        } else {
            g_powerhold = 0;
            if (pcsavebuf[0] == 'P')
                SendToRadioActual(pcsavebuf, static_cast<int>(strnlen(pcsavebuf, sizeof pcsavebuf)));
        }
    }
    s_lastxmitblock = xmit;
    const int amp = BlockOf(g_ampblocklow, g_ampblockhigh, txf);
    if (amp && !s_lastampblock) {
        WriteTrace("ampblock changed");
        if (g_amp_type == 1) SendToAmp("OPER OFF\r\n", 10);
        if (g_amp_type == 2) SendToAmp("^OS0;", 5);
        g_a87oper = 0;
        const char four = 4;
        sendtopartner(&four, 1, RMT_AMP_STATE);
    }
    ampblock = amp ? 1 : 0;
    s_lastampblock = amp;
}

void FreqMode(const char* p) {
    char a[12], b[12];
    std::memcpy(a, p + 1, 11);
    a[11] = 0;
    std::memcpy(b, p + 14, 11);
    b[11] = 0;
    const double fa = std::atof(a) / 1e6;
    const double fb = std::atof(b) / 1e6;
    const char ma = p[0], mb = p[13];
    WriteTrace(strprintf("type 4 newfreq %09.6f, last_radio_freq %09.6f, Mode %d, buf[0] %d", fa, s_lastfreq,
                         g_mode, ma));
    WriteTrace(strprintf("type 4 newfreq2 %09.6f, last_Opp_radio_freq %09.6f, Mode %d, buf[0] %d", fb,
                         s_lastfreqb, g_modeb, mb));
    const bool changed = doublecompare(s_lastfreq, fa) != 0 || doublecompare(s_lastfreqb, fb) != 0 ||
                         ma != s_lastmode || mb != s_lastmodeb;
    WriteTrace(strprintf("change %d", changed ? 1 : 0));
    bool freqChanged = false;
    if (changed) {
        if (CheckFreqRange(fa) != 0 || (fb != 0 && CheckFreqRange(fb) != 0)) {
            WriteTrace(strprintf(
                "remote retune to %09.6f / %09.6f refused: outside the range of this station", fa, fb));
        } else {
            WriteTrace("new freq or mode");
            NoteRemoteActivity();
            freqChanged = doublecompare(s_lastfreq, fa) != 0 || doublecompare(s_lastfreqb, fb) != 0;
            if (slicemode::IsNetwork(g_slicemode)) g_allowdirect = 1;
            g_mode = ma;
            g_modeb = mb;
            radio_freq = fa;
            OPP_radio_freq = fb;
            s_lastfreq = fa;
            s_lastfreqb = fb;
            s_lastmode = ma;
            s_lastmodeb = mb;
            if (g_swlpanel) {
                g_swlpanel->UpdatePanel(radio_freq, g_mode, g_step, g_rxfilter, OPP_radio_freq, g_modeb);
                g_swlpanel->ShowBandButtons();
            }
            ApplyBandAmpDrive(radio_freq, 0);
            WriteTrace("updated");
            if (slicemode::IsNetwork(g_slicemode)) {
                setradiof();
                g_allowdirect = 0;
            }
        }
    }
    const int split = p[26] ? 1 : 0;
    if (g_swlpanel && split != (g_swlpanel->Split() ? 1 : 0)) g_swlpanel->OnSplitButton();
    if (g_multiclient && freqChanged) ApplyBlocks(split ? OPP_radio_freq : radio_freq);
    if (p[30] != g_txloop) {
        g_txloop = p[30];
        if (g_useamplimit && g_txloop) ForcePowerToAmpLimit();
    }
    // Byte 27 is the speed in words per minute, byte 28 its "KEYER CW" base; the panel's step is what
    // lies between them. A pair outside the two sliders' ranges is not taken.
    const int speed = static_cast<unsigned char>(p[27]);
    const int cw = static_cast<unsigned char>(p[28]);
    const int step = speed - cw - 10;
    if (speed != g_keyerspeed + g_keyercw + 10 || cw != g_keyercw) {
        if (cw > kKeyerBaseMax || step < 0 || step > kKeyerStepMax) {
            WriteTrace(strprintf("client keyer speed %d with base %d ignored", speed, cw));
        } else {
            if (cw != g_keyercw) {
                g_keyercw = cw;
                if (g_k1elstate) SetupK1ELSpeedPot();
            }
            g_keyerspeed = step;
            g_keyerwpm = speed;
            if (g_swlpanel) g_swlpanel->ShowKeyerSpeed();
            // The settings window's slider holds the base, which its apply step reads back: given the
            // speed itself, the next apply would store the speed as the base.
            if (g_transops && g_transops->GetSafeHwnd()) g_transops->SetKeySpeedSlider(g_keyercw);
            kstats(g_keyerwpm, g_keyerweight);
        }
    }
    // Compared with the byte last taken: with a Denkovi board the antenna choice clears g_brange again.
    if (p[29] != s_lastbrange) {
        s_lastbrange = p[29];
        g_brange = p[29];
        WriteTrace(strprintf("brange %d", g_brange));
        const bool k3 = IsK3Group();
        if (g_swlpanel) g_swlpanel->SetBandRange(g_brange, false);
        // The antenna switch picks its antenna from the range set the client chose.
        if (g_antswitch && !g_4o3aag && !g_antmanual) {
            if (g_swlpanel) g_swlpanel->SetBandRange(g_brange, k3);
            WriteTrace("setldgauto from type 4");
            if (g_mainwin) g_mainwin->setldgauto_antenna();
        }
        if (g_denkovi_index && !g_antmanual) {
            if (g_swlpanel) g_swlpanel->SetBandRange(g_brange, k3);
            WriteTrace("setldgauto from for denkovi");
            if (g_mainwin) g_mainwin->setldgauto_antenna();
        }
        SendBandCode();
    }
}

void AmpPower(char on) {
    WriteTrace("From Client amp on/off");
    if (on == 1) {
        // The Alpha 87A's state stays off until it reports; the KPA500 counts its power-up down.
        SendAmpPower(true);
        g_amp_power = 1;
        AmpPanelButtons("ON", g_amp_type == 2 ? 1 : 0, -1);
    } else if (on == 0) {
        SendAmpPower(false);
        a87onoff = 0;
        g_amp_power = 0;
        g_a87oper = 0;
        AmpPanelButtons("OFF", 0, 0);
    }
}

void AmpOper(char v) {
    WriteTrace("From Client amp oper");
    if (v == 0) {
        AmpPanelButtons(nullptr, 0, 0);
        SendAmpOperate(false);
        if (g_amp_type == 0 && g_acom) SendToAcom("AqS\r", 4);
        g_a87oper = 0;
    } else if (v == 1) {
        if (ampblock) {
            AmpPanelButtons(nullptr, 0, 0);
            g_a87oper = 0;
            const char four = 4;
            sendtopartner(&four, 1, RMT_AMP_STATE);
            return;
        }
        AmpPanelButtons(nullptr, 0, 1);
        SendAmpOperate(true);
        if (g_amp_type == 0 && g_acom) {
            SendToAcom("AqO\r", 4);
            // The ACOM never reports: its state is what was sent, which each apply step repeats to it.
            g_a87oper = 1;
        }
    } else if (v == 2) {
        SendToAmp("^FLC;", 5);
    }
}

}  // namespace

bool RemoteCommandTransmits(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0 || !g_k2) return false;
    int start = 0;
    for (int i = 0; i <= len; ++i) {
        if (i == len || cmd[i] == ';') {
            if (i > start && TransmitCommand(cmd + start, i - start)) return true;
            start = i + 1;
        }
    }
    return false;
}

bool RemoteCommandAllowed(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return false;
    if (!g_k2) return RemoteRecordsAllowed(cmd, len);
    int start = 0;
    for (int i = 0; i <= len; ++i) {
        if (i == len || cmd[i] == ';') {
            if (i > start && !OneCommandAllowed(cmd + start, i - start)) return false;
            start = i + 1;
        }
    }
    return true;
}

void FromClient(const char* payload, int len, int type) {
    if (len < 0 || (len > 0 && payload == nullptr)) return;
    if (!RemotePayloadLengthOk(type, RemoteDirection::ToServer, len)) return;
    if (g_trace_level > 1) {
        WriteTrace(strprintf("from client type %d", type));
        std::string t = strprintf("from client length %d ", len);
        for (int i = 0; i < len && i < 128; ++i)
            t += strprintf("%02x", static_cast<unsigned>(static_cast<unsigned char>(payload[i])));
        WriteTrace(t);
    }
    switch (type) {
        case RMT_NETRADIO_CMD:
            if (RemoteCommandAllowed(payload, len)) SendToEthernetRadio(payload, len);
            break;
        case RMT_FREQ_MODE:
            FreqMode(payload);
            break;
        case RMT_PTT:
            if (payload[0] == 1) {
                if (!RemoteTransmitAllowed()) {
                    WriteTrace("remote transmit refused: no transmit privilege here");
                    break;
                }
                NoteRemoteActivity();
                KeyOnTransmit();
            } else {
                KeyOffReceive();
            }
            break;
        case RMT_RTS:
            if (payload[0] == 1 && !RemoteTransmitAllowed()) {
                WriteTrace("remote transmit refused: no transmit privilege here");
                break;
            }
            SetRTS(payload[0] == 1 ? 1 : 0, PTTidCommDev);
            break;
        case RMT_LDG:
            s_tunerflag = static_cast<unsigned char>(payload[len - 1]);
            userts = s_tunerflag;
            WriteTrace("from ldg client");
            SendToLdg(payload, len - 1);
            break;
        case RMT_ROTOR:
            std::memcpy(g_rotorbearing, payload, 3);
            g_rotorbearing[3] = 0;
            g_rx2clientheading = 1;
            WriteTrace(strprintf("from rotor client %s", g_rotorbearing));
            StartRotor();
            break;
        case RMT_ROTOR_STOP:
            WriteTrace("From Client rotor stop");
            StopRotor();
            break;
        case RMT_AMP_POWER:
            AmpPower(payload[0]);
            break;
        case RMT_AMP_OPER:
            AmpOper(payload[0]);
            break;
        case RMT_TUNER:
            WriteTrace("From Client external tuner");
            // The tune cycle keys this station's transmitter.
            if (!RemoteTransmitAllowed()) {
                WriteTrace("remote transmit refused: no transmit privilege here");
                break;
            }
            NoteRemoteActivity();
            // A cycle already running is not restarted, and the client's request is a plain tune, not the
            // store or bypass step the last panel action left in the step counter.
            if (g_tunerstate != 0) {
                WriteTrace("client tune request ignored: a tune cycle is running");
                break;
            }
            g_tunecount = 0;
            g_tunerstate = 1;
            OnSwlChange();
            break;
        case RMT_AMP_QUERY: {
            const char power = g_amp_power ? 1 : 2;
            const char oper = g_a87oper ? 3 : 4;
            sendtopartner(&power, 1, RMT_AMP_STATE);
            sendtopartner(&oper, 1, RMT_AMP_STATE);
            break;
        }
        case RMT_TX_STATE:
            LogTransmitToCallLog(payload[0]);
            break;
        case RMT_LOCAL_UDP:
            HamShackSwitchData(payload, 3);
            break;
        case RMT_4O3A_ANTENNA:
            g_radio4o3a = static_cast<unsigned char>(payload[1]);
            WriteTrace(
                strprintf("from 4o3a antenna client setting %d, g_radio4o3a %d", payload[0], payload[1]));
            set4o3a(static_cast<unsigned char>(payload[0]));
            break;
        case RMT_SLICE_TABLE:
            if (slicemode::IsNetwork(g_slicemode))
                ReceiveSliceTable(reinterpret_cast<const unsigned char*>(payload), len);
            break;
        default:
            break;
    }
}
