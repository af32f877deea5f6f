// The logging-program ports: the shared accessory-port opener, the one writer of CAT texts to the eight
// ports with each port's role, and the change reporter that pushes frequency and mode to the ports.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "links/outside_links.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_ampfixed = 0;
double g_ampfreq = 0;
int g_expertamp = 0;
int g_otrspclosed = 1;
int g_id019port = 0;
int g_thpreading = 100;
double g_thplastfreqa = 0, g_thplastfreqb = 0;
char g_thplastmode = 0;
int g_thplastband = 500;
int g_thpfirst = 1;
int g_thpholdcount = 0;
int g_rxvfo = 0, g_txvfo = 0, g_aistate = 1;
int g_md6tunestate = 0;
int g_lppanresync = 1;

namespace {

int g_thplastsplit = 50;
int g_thplasttwovfo = 10;
double g_thplasttx500 = -1;  // no frequency the TX500 can have: the first pass reports
double g_thplastk3if = -1;
int g_tx500keyout = -1;  // the K1EL key output chosen for the TX500's band, -1 before the first pass

std::string HexBytes(const char* bytes, int len) {
    std::string out;
    for (int i = 0; i < len; ++i)
        out += strprintf("%02hX ", static_cast<unsigned short>(static_cast<BYTE>(bytes[i])));
    return out;
}

long HandleId(HANDLE h) { return static_cast<long>(reinterpret_cast<std::intptr_t>(h)); }

bool PanelSplit() { return g_swlpanel != nullptr && g_swlpanel->Split() != 0; }

// The frequency field of an "FA" or "IF" text (11 digits from offset 2) with another frequency; the character
// after the field is kept. Texts too short to hold the field are left alone.
void RewriteFrequency(std::string& text, double mhz) {
    if (text.size() < 13) return;
    const std::string digits = strprintf("%011.0f", mhz * 1e6);
    if (digits.size() != 11) return;
    text.replace(2, 11, digits);
}

// The radio's IF frequency (Hz) for the mode, as the panadapter expects it.
int PanIfFrequency(char mode) {
    const bool usb1 = g_rttymode == 1;
    const bool usb2 = g_rttymode2 == 1;
    switch (mode) {
        case MODE_USB:
            return 8213500;
        case MODE_LSB:
            return 8216500;
        case MODE_RTTY:
            return usb1 ? 8213500 : 8216500;
        case MODE_RTTY2:
            return usb2 ? 8213500 : 8216500;
        case MODE_RTTYR:
            return usb1 ? 8216500 : 8213500;
        case MODE_RTTY2R:
            return usb2 ? 8216500 : 8213500;
        default:
            return 8215000;
    }
}

bool StartsWith(const std::string& text, const char* head) { return text.compare(0, 2, head) == 0; }

// Sends text to one port only (the port's own rules still apply).
void SendToOnePort(int port, const std::string& text) {
    const int saved = activeTHP;
    activeTHP = port;
    SendToTHPActual(text.data(), static_cast<int>(text.size()));
    activeTHP = saved;
}

}  // namespace

HANDLE OpenAccessoryPort(HANDLE oldHandle, PortSettingsRecord* settings, int baud, int zero, int rtsHandshake,
                         const std::string& portName) {
    if (oldHandle != INVALID_HANDLE_VALUE) SerialClose(oldHandle);
    // A port that is not named is simply not in use: no message.
    if (SerialDevicePath(portName).empty()) return INVALID_HANDLE_VALUE;
    DWORD error = 0;
    HANDLE h = SerialOpen(portName, &error);
    if (h == INVALID_HANDLE_VALUE) {
        ReportPortError("Tokyo High Power ", portName, error);
        return INVALID_HANDLE_VALUE;
    }
    WriteTrace(strprintf("THP Opened baud %d, port %s", baud, portName.c_str()));
    SerialSettings line;
    line.baud = baud;
    line.ctsFlow = rtsHandshake != 0;
    SerialConfigure(h, line);
    SerialPurge(h);
    SetRTS(zero, h);
    SetDTR(zero, h);
    if (settings != nullptr) {
        settings->baud = baud;
        settings->rtsHandshake = rtsHandshake;
    }
    return h;
}

void OpenLoggingPorts() {
    if (!g_thp) return;
    static PortSettingsRecord records[kThpPorts + 1];
    const int* configured[kThpPorts + 1] = {nullptr, &g_thp,  &g_thp2, &g_thp3, &g_thp4,
                                            &g_thp5, &g_thp6, &g_thp7, &g_thp8};
    for (int n = 1; n <= kThpPorts; ++n) {
        // A port the start-up sequence has opened already is kept as it is.
        if (THPidCommDev[n] != INVALID_HANDLE_VALUE || !*configured[n]) continue;
        if (n == 1 && g_thpbaud == 0) continue;
        THPidCommDev[n] = OpenAccessoryPort(THPidCommDev[n], &records[n], g_thpbaud, 0, n == 1 ? g_thprts : 0,
                                            g_portname[PORT_THP1 + (n - 1)]);
    }
}

void SendToTHPActual(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    if (g_trace_level > 0) WriteTrace(strprintf("Send to THP Actual %d ", activeTHP) + HexBytes(cmd, len));
    if (THPidCommDev[1] == INVALID_HANDLE_VALUE) return;
    const std::string original(cmd, static_cast<size_t>(len));
    for (int i = 1; i <= kThpPorts; ++i) {
        HANDLE h = THPidCommDev[i];
        WriteTrace(strprintf("activeTHP %d, i %d, id %ld", activeTHP, i, HandleId(h)));
        const bool addressed = (activeTHP == 0 && i != g_nap3) || activeTHP == i;
        if (!addressed || h == INVALID_HANDLE_VALUE || (g_perseuspan && i == 1)) continue;

        // Each port works on its own copy: a rewrite for one port's role never reaches another port.
        std::string text = original;
        bool write = true;
        if (i == g_ampthp) {
            if (activeTHP != i && g_expertamp) {
                WriteTrace("Block not for AMP");
                write = false;
            } else if (std::strchr("AFIMOP", text[0]) == nullptr || text[0] == 0) {
                WriteTrace("Block for AMP");
                write = false;
            } else if ((StartsWith(text, "IF") || StartsWith(text, "FA")) && g_ampfixed) {
                RewriteFrequency(text, g_ampfreq);
            }
        }
        if (i == g_vorbundtunerthp) {
            if (StartsWith(text, "IF") || StartsWith(text, "FA")) {
                write = true;
                WriteTrace(strprintf("vorbund radio_freq %f, OPP_radio_freq %f, split %d", radio_freq,
                                     OPP_radio_freq, PanelSplit() ? 1 : 0));
                if (PanelSplit()) {
                    RewriteFrequency(text, radio_freq);
                    WriteTrace(strprintf("Send to THP Asplit %d ", i) +
                               HexBytes(text.data(), static_cast<int>(text.size())));
                }
            } else {
                WriteTrace("Block for tuner");
                write = false;
            }
        }
        if (write && activeTHP == 0 && i == g_thpvfobport) {
            WriteTrace("Block for VFOB");
            write = false;
        }
        if (write && i == g_otrspthp && g_otrspclosed) {
            WriteTrace("Block for OTRSP");
            write = false;
        }
        if (write && g_thpamplolimit[i] > 0.01 && g_thpamphilimit[i] > 0.01 &&
            (radio_freq < g_thpamplolimit[i] || radio_freq > g_thpamphilimit[i])) {
            WriteTrace("Block for AMP limit");
            write = false;
        }
        if (!write) continue;
        const int n = static_cast<int>(text.size());
        if (activeTHP == 0) WriteTrace(strprintf("Send to THP Actual %d ", i) + HexBytes(text.data(), n));
        DWORD error = 0;
        const int written = SerialWrite(h, text.data(), n, 10 * n + 10, &error);
        if (g_trace_level > 0)
            WriteTrace(strprintf("THP write rc=%d, length=%d, error=%lu, activeTHP %d", written, n,
                                 static_cast<unsigned long>(error), activeTHP));
    }
}

void ThpRadioSplitChanged() {
    g_thplastfreqa = g_thplastfreqb = 0;
    // The hold is counted down once a second only with these options; elsewhere it would never end.
    if (g_thppoll || g_lppandirect) g_thphold = 4;
}

void thplog() {
    if (g_md6tune && g_md6tunestate != 0) {
        WriteTrace("thplog exited by md6tune");
        return;
    }
    // With the K3's IF output the reported frequency needs the radio's IF: nothing until it has told it.
    if (g_usingk3if && g_lastfireply[0] == 0) return;
    if (g_thpholdcount != 0) {
        ++g_thpholdcount;
        if (g_thpholdcount > 2) return;
    }
    const int secondOn = g_dual && !g_ampthp;
    const int twoVfo =
        (g_split || secondOn) && !g_id019port && g_mode != MODE_FM && !g_hdsdrif && !g_1radioso2r ? 1 : 0;
    if (g_tuning2 && !g_perseuspan && !g_thppoll) {
        WriteTrace("thplog tuning2");
        return;
    }
    if (g_thpfirst) {
        g_thpfirst = 0;
        if (!g_trxpan && !g_perseuspan) {
            activeTHP = 0;
            SendToTHPActual("ID;", 3);
        }
    }
    double f = radio_freq;
    if (g_perseuspan && g_ritstatus) f += g_ritfreq / 1e6;
    if (g_tx500) {
        // The TX500 is told the frequency on its 472 kHz band only.
        const bool inBand = f > 0.45 && f < 0.49;
        if (inBand) {
            const double F = g_split ? OPP_radio_freq : f;
            if (doublecompare(F, g_thplasttx500)) {
                const std::string text = strprintf("=F%06.0f\r", F * 1e6);
                SendToTx500(text.data(), static_cast<int>(text.size()));
                g_thplasttx500 = F;
            }
        }
        if (g_vexa) {
            // The K1EL keyer keys the TX500 on its band through key output 0, the radio elsewhere through 1.
            const int keyout = inBand ? 0 : 1;
            if (keyout != g_tx500keyout) {
                g_tx500keyout = keyout;
                if (g_k1elkeyer && g_k1elstate == 2) {
                    const int saved = g_k1elkeyout;
                    g_k1elkeyout = keyout;
                    SetupK1ELPins();
                    g_k1elkeyout = saved;
                }
            }
        }
    }
    WriteTrace("thplog called");
    activeTHP = 0;

    // With the K3's IF output the ports are told the IF the radio reports, and a new IF is a change too.
    const double k3if = g_usingk3if ? GetIfFreqMHz() : 0;
    const bool ifChanged = g_usingk3if && doublecompare(k3if, g_thplastk3if);
    if (doublecompare(g_thplastfreqa, f) || ifChanged || twoVfo != g_thplasttwovfo) {
        WriteTrace(strprintf("thplog vfoa changed, split %d, maindual %d, thpvfob %d", g_split, g_dual,
                             g_thpvfobport));
        const double F = g_usingk3if ? k3if : f;
        const std::string fa = strprintf("FA%011.0f;", F * 1e6);
        if (!(twoVfo && (g_thppoll || g_ampthp))) SendToTHPActual(fa.data(), static_cast<int>(fa.size()));
        if (g_perseuspan && !twoVfo) {
            SendPerseusFreq(f);
            SetTuningLock(500);
        }
        if (g_trxpan) SetPanValue("FA", strprintf("%f", F));
        g_thplastfreqa = f;
        g_thplastk3if = k3if;
    }

    if ((doublecompare(g_thplastfreqb, OPP_radio_freq) || twoVfo != g_thplasttwovfo) &&
        (g_split || secondOn) && !g_hdsdrif) {
        WriteTrace(strprintf("thplog vfob changed, split %d, maindual %d, thpvfob %d", g_split, g_dual,
                             g_thpvfobport));
        const double FB = g_usingk3if ? k3if : OPP_radio_freq;
        const std::string fb = strprintf("FB%011.0f;", FB * 1e6);
        std::string asA = fb;
        asA[1] = 'A';
        bool served[kThpPorts + 1] = {};
        for (int port : {g_ampthp, g_thpvfobport}) {
            if (port >= 1 && port <= kThpPorts && !served[port]) {
                SendToOnePort(port, asA);
                served[port] = true;
            }
        }
        if (!served[1]) {
            if (g_id019port || g_lppandirect) {
                SendToOnePort(1, fb);
                served[1] = true;
            } else if (g_thppoll) {
                SendToOnePort(1, asA);
                served[1] = true;
            }
        }
        for (int port = 1; port <= kThpPorts; ++port)
            if (!served[port]) SendToOnePort(port, fb);
        if (g_perseuspan && twoVfo) {
            SendPerseusFreq(OPP_radio_freq);
            SetTuningLock(500);
        }
        if (g_trxpan) SetPanValue("FB", strprintf("%f", FB));
        g_thplastfreqb = OPP_radio_freq;
    }

    if (g_mode != g_thplastmode && g_mode != MODE_UNSET) {
        WriteTrace(strprintf("Mode %d", g_mode));
        const int savedK2 = g_k2;
        g_k2 = model::kLoggingPortEcho;
        setmodek2(g_mode, g_mode, 2);
        g_k2 = savedK2;
        if (g_perseuspan) {
            SendPerseusMode(g_mode);
            if (!g_dual && IsHamBand(radio_freq)) SetAudioSource(g_sdraudio ? 0 : 6);
        }
        g_thplastmode = g_mode;
        g_lastpubfilter = 5000;
        if (g_trxpan) {
            // The panadapter reads the mode digit of the K2 form from both of its mode values.
            g_k2 = model::kLoggingPortEcho;
            setmodek2(g_mode, g_mode, 7);
            g_k2 = savedK2;
            if (!IsK3Group()) SetPanValue("FI", strprintf("%d", PanIfFrequency(g_mode)));
        }
    }
    if (g_lppandirect || g_trxpan) PublishFilterState();
    if (g_perseuspan) SendPerseusFilter();
    if ((g_lppandirect || g_trxpan) && g_split != g_thplastsplit) {
        SendMultiRxState();
        g_thplastsplit = g_split;
    }
    g_thplasttwovfo = twoVfo;
    // The PGXL's MEFFA follows the band, once no status exchange is outstanding.
    if (g_current_band != g_thplastband && g_usingpgxlamp && !g_statuschange) {
        WriteTrace(strprintf("thplog current band %d", g_current_band));
        if (g_current_band >= 0 && g_current_band < NUM_BANDS) SetPGXLmeffa(g_bandmeffa[g_current_band]);
        g_thplastband = g_current_band;
    }
    WriteTrace("thplog ends");
}
