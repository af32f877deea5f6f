// The receive-side controls to the radio: noise reduction, notch and beat cancel, the noise blankers and
// their levels, squelch, preamplifier and attenuator of both receivers, the Yaesu manual notch, the K4 audio
// peak filter and the Omni VII TRIP gain.
#include <algorithm>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// A reference, not a copy: when SetPreampAttn assigns g_attn, the stored attenuator setting
// changes with it.
int& g_attn = g_attnsetting;
int g_lastnbsent = 0;
int g_lastnb2sent = 0;
int g_k2nbskip = 0;
int g_k2nb = 0;
int g_k2nbhold = 0;
int g_ft450_rfsql = 0;
// -1 differs from any non-negative preamplifier state, so the first comparison in SetPreampAttn
// sends the record.
int g_preampreported = -1;
int g_subpreattn = 0;
// Both notch values start outside the usable range, so the first SetYaesuNotch call sees a change
// in each and sends both commands.
int g_yaesunotchon = -1;
int g_yaesunotchset = -100000;
int g_squelchthreshold = 0;

namespace {

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }
void SendSecond(const std::string& s) { SendToSecondRx(s.data(), static_cast<int>(s.size())); }
void SendBytes(std::initializer_list<char> b) { SendToRadio(b.begin(), static_cast<int>(b.size())); }
// Ten-Tec record bytes: 13 ends a record, so the next step up goes instead.
char NoCr(int v) { return static_cast<char>(v == 13 ? 14 : v); }
// Limits the number to one digit so a command keeps its fixed width: 12 goes as '9', -3 as '0'.
char D(int n) { return static_cast<char>('0' + std::clamp(n, 0, 9)); }

bool K3Class() { return IsK3Group(); }
bool KenwoodOld() { return IsSemicolonRadio() && !IsK3Group() && g_yaesu == yaesu::kNone; }
// True when g_k2 is kNone and none of the listed family flags is set. SetSquelch and SetPreampAttn
// pick their record letter by it, so a new family without a g_k2 code has to be excluded here too.
bool Talvane() {
    return g_k2 == model::kNone && !g_tentec && !g_omni7 && !g_omni7fp && !g_rx320 && !g_kachina;
}
// States other than 1 and 2 become '0', where D() would pass a 3 through as '3'.
char PreampDigit() { return m_PreAmpState == 1 ? '1' : m_PreAmpState == 2 ? '2' : '0'; }

}  // namespace

// The state is stored before the kNone test, so g_noise follows the selection even on radios that
// get no command.
void SetNoiseReduction(int n) {
    g_noise = n;
    if (g_k2 == model::kNone) return;
    if (IsPowerSdrGroup()) {
        Send(strprintf("ZZNR%c;", D(n)));
    } else if (g_yaesu || g_kenwood70 == kenwood70::kTs990S) {
        Send(strprintf("NR0%c;", D(n)));
    } else if (!IsK3Group()) {
        Send(strprintf("NR%c;", D(n)));
    } else {
        // This is a switch press and does not carry n; the result depends on the state the radio
        // is in.
        Send(g_kx ? "SWH19;" : "SWT34;");
    }
}

void SetNotch(int n) {
    g_notch = n;
    if (g_k2 == model::kNone) return;
    if (g_k2 == model::kTs870S) {
        // Here n == 2 selects the manual notch, so beat cancel goes off and NT on; 0 and 1 are the
        // beat cancel state itself, with NT off.
        Send(strprintf("BC%c;", n == 2 ? '0' : D(n)));
        Send(n == 2 ? "NT1;" : "NT0;");
    } else if (IsPowerSdrGroup()) {
        Send(strprintf("NT%c;", D(n)));
    } else if (g_kenwood70 == kenwood70::kTs990S || g_yaesu) {
        Send(strprintf("BC0%c;", D(n)));
    } else if (KenwoodOld()) {
        Send(strprintf("BC%c;", D(n)));
    } else {
        // The display decoding ignores the notch state of the next reports while the radio settles.
        g_notchhold = 3;
        // The KX2 has an empty string here, and the *tap test below then keeps anything from being
        // sent.
        const char* tap = g_kx == kx::kKx3 ? "SWH20;" : g_kx == kx::kKx2 ? "" : "SWT32;";
        if (n == 0 || n == 1) {
            // The K4 is told the wanted state outright, while the others get a press that is the
            // same for 0 and 1.
            if (g_k4)
                Send(n ? "NA1;" : "NA0;");
            else if (*tap)
                Send(tap);
        } else if (n == 2 && !g_kx) {
            Send("SWH32;");
        }
    }
}

void SetNoiseBlanker() {
    if (g_xk2000 && g_xk2000 != xk2000::kEk890) {
        Send(g_noisesetting < 2 ? "NB0" : "NB1");
        const int offset = std::clamp(g_notchfreq, -5120, 5120);
        const char on = D(g_anfon);
        // The minus sign counts towards the printf width, so negative offsets need 05 to keep four
        // digits: -50 gives "-0050", 50 gives "0050".
        Send(offset < 0 ? strprintf("NF%05d,%c", offset, on) : strprintf("NF%04d,%c", offset, on));
    } else if (g_k2 == model::kK2) {
        // Settings 0 to 4 split into a blanker level and the second switch: 3 is level 2 with the
        // switch off, 4 is level 2 with it on. Anything outside that range is treated as 0.
        static const int kLevel[5] = {0, 1, 1, 2, 2};
        static const int kSwitch[5] = {0, 0, 1, 0, 1};
        const int s = g_noisesetting >= 1 && g_noisesetting <= 4 ? g_noisesetting : 0;
        // The K2 steps its blanker through three levels with one switch press each.
        const int taps = (kLevel[s] - std::clamp(g_k2nb, 0, 2) + 3) % 3;
        for (int i = 0; i < taps; ++i) Send("NB0;");
        // The switch toggles, so it is pressed only when the reported state differs from the
        // wanted one.
        if (kSwitch[s] != g_k2nbhold) Send("SW22;");
        g_k2nbskip = taps;
    } else if (IsPowerSdrGroup() && g_75init && !slicemode::IsNetwork(g_slicemode)) {
        if (g_hermes) {
            // All three blankers go off first, so that just the one chosen by g_nbsq is on
            // afterwards.
            Send("ZZNA0;");
            Send("ZZNB0;");
            Send("ZZNN0;");
            Send(g_nbsq == 2 ? "ZZNB1;" : g_nbsq == 3 ? "ZZNN1;" : "ZZNA1;");
        } else {
            const int level = g_noisesetting;
            // Settings up to 8 mean off, and then no level is sent; the second blanker does the
            // same up to 29.
            Send(level > 8 ? "ZZNA1;" : "ZZNA0;");
            if (level > 8) Send(strprintf("ZZNL%03d;", std::min(level, 999)));
            Send(g_pwrsdr_nb2 > 29 ? "ZZNB1;" : "ZZNB0;");
            if (g_pwrsdr_nb2 > 29) Send(strprintf("ZZNM%04d;", std::min(g_pwrsdr_nb2, 9999)));
        }
        // Both reductions are cleared before one is turned on, so switching from 1 to 2 does not
        // leave the first running.
        Send("ZZNR0;");
        Send("ZZNS0;");
        if (g_noise == 1) Send("ZZNR1;");
        if (g_noise == 2) Send("ZZNS1;");
        Send(strprintf("ZZNT%c;", D(g_notch)));
    }
}

void SetNoiseBlankerLevel() {
    const int a = g_noisesetting, b = g_wnblevel;  // the second blanker's level is the wide one's
    // Recorded before the early return below, so these values change even when no command goes
    // out.
    g_lastnbsent = a;
    g_lastnb2sent = b;
    if (g_sdrconsole) return;
    // For the K3 group and the K4 the setting packs several levels, one per byte. The unsigned
    // cast keeps the shift free of sign bits.
    auto lowbyte = [](int v, int shift) { return (static_cast<unsigned int>(v) >> shift) & 0xff; };
    if (g_yaesu) {
        Send(a ? "NB01;" : "NB00;");
        // These models get a tenth of the setting: 55 is sent as NL0005.
        const int v = (g_yaesu20 == yaesu20::kFt991Group || g_ftdx101) ? a / 10 : a;
        Send(strprintf("NL0%03d;", std::clamp(v, 0, 999)));
        return;
    }
    if (g_k4) {
        const unsigned nb = lowbyte(a, 0), nr = lowbyte(a, 8);
        Send(strprintf("NB%02u%c;", std::min(nb, 99u), nb ? '1' : '0'));
        Send(strprintf("NR%02u%c;", std::min(nr, 99u), nr ? '1' : '0'));
        return;
    }
    if (g_kenwood70 == kenwood70::kTs990S) {
        Send(a < 1 ? "NB100;" : "NB101;");
        Send(b < 1 ? "NB200;" : "NB201;");
        // Scales by 3.2, so 50 becomes 160. At 0 just the off command above is sent, with no
        // level.
        if (a) Send(strprintf("NL10%03d;", std::clamp(a * 32 / 10, 0, 999)));
        if (b) Send(strprintf("NL20%03d;", std::clamp(b * 32 / 10, 0, 999)));
    } else if (g_kenwood70 == kenwood70::kTs890S) {
        Send(a < 1 ? "NB10;" : "NB11;");
        Send(b < 1 ? "NB20;" : "NB21;");
        if (a >= 1)
            Send(strprintf("NL1%03d;", std::min(a, 999)));
        else if (b >= 1)
            Send(strprintf("NL2%03d;", std::min(b, 999)));
    } else if (g_kenwood70 == kenwood70::kTs590S) {
        // One blanker at a time: the first wins when both levels are set, and the second is used
        // only when the first is 0.
        if (a >= 1) {
            Send("NB1;");
            Send(strprintf("NL0%02d;", std::min(a, 99)));
        } else if (b >= 1) {
            Send("NB2;");
            Send(strprintf("NL0%02d;", std::min(b, 99)));
        } else {
            Send("NB0;");
        }
    } else {
        Send(a == 0 ? "NB0;" : "NB1;");
        const bool levels = g_k2 == model::kTs870S ||
                            (IsTs480Group() && g_kenwood70 == kenwood70::kTs480Sat) || IsYaesuGroup() ||
                            g_k2 == model::kTs2000;
        // The TS-870S conversion turns 2 into 75.
        if (levels && a)
            Send(strprintf("NL%03d;", std::clamp(g_k2 == model::kTs870S ? a * 36 + 3 : a, 0, 999)));
    }
    // Not part of the chain above: the K3 group also gets the plain NB command from its last
    // branch. A setting of 0x04030201 gives NL0102 here and NL$0304 for the sub receiver.
    if (K3Class()) {
        Send(strprintf("NL%02u%02u;", std::min(lowbyte(a, 0), 99u), std::min(lowbyte(a, 8), 99u)));
        SetTuningLock(800);
        if (g_k2 == model::kK3DualOrK4) {
            Send(strprintf("NL$%02u%02u;", std::min(lowbyte(a, 16), 99u), std::min(lowbyte(a, 24), 99u)));
            SetTuningLock(800);
        }
    }
}

void SetSquelch(int s) {
    // From here on s is a step from 0 to 15, which each branch rescales to its radio's own range.
    s = std::clamp(s, 0, 15);
    if (g_rx320 || g_tentec == tentec::kArgonautV || g_k2 == model::kTs850 || g_k2 == model::kTs950 ||
        g_xk2000 == xk2000::kEk890)
        return;
    if (g_xk2000) {
        Send(s < 3 ? "SQ0" : "SQ1");
    } else if (rx331dir) {
        if (g_rx340 == rx340::kRx400) {
            g_squelchthreshold = s * 8;
            SendSecond(strprintf("*S1%03d\r", g_squelchthreshold));
        } else if (!g_kachina)
            SendSecond(strprintf("Q%03d\r", g_pccw ? s : s * 6));
    } else if (g_k2 == model::kNone) {
        if (g_kachina) {
            // The scale is inverted: step 0 sends byte 127 and step 15 sends byte 0.
            SendBytes({'L', static_cast<char>((1905 - s * 127) / 15)});
        } else {
            int v = s;
            if (g_tentec == tentec::kJupiterOrOmniFrontPanel || g_omni7) v = s * 127 / 15;
            // Step 11 gives 209 / 15 = 13, the record terminator, which NoCr then sends as 14.
            if (g_tentec == tentec::kRx350) v = s * 19 / 15;
            SendBytes({Talvane() ? 'S' : 'H', NoCr(v), '\r'});
        }
    } else if (IsPowerSdrGroup()) {
        if (!g_75init) return;
        // Inverted as well: step 0 gives 160, step 5 gives 107, step 15 gives 0. Only step 0
        // reaches 160, which the next command uses to turn squelch off.
        const int v = 160 - s * 160 / 15;
        Send(strprintf("ZZSQ%03d;", v));
        Send(v == 160 ? "ZZSO0;" : "ZZSO1;");
    } else {
        // The knob setting is changed before the squelch level goes out, and clearing the flag
        // keeps later calls from repeating it.
        if (g_yaesu == yaesu::kFt450 && g_ft450_rfsql) {
            Send("EX0580;");
            g_ft450_rfsql = 0;
        }
        if (g_yaesu) {
            Send(strprintf("SQ0%03d;", s * 100 / 15));
        } else {
            // The K3 group takes 0..29, as its reply reports it.
            const int v = !IsK3Group() ? s * 255 / 15 : s * 29 / 15;
            // Step 10 goes as SQ0170 to the TS-480 group and later, SQ170 to older radios and
            // SQ019 to the K3 group.
            Send(strprintf(model::IsTs480GroupOrLater(g_k2) && !IsK3Group() ? "SQ0%03d;" : "SQ%03d;", v));
        }
    }
}

// Only the attenuator comes in as an argument; the preamplifier is read from m_PreAmpState, which
// must be set before the call. Most families return from their own branch.
void SetPreampAttn(int a) {
    g_attn = a;
    if (g_rx320) return;
    const char ad = D(a);
    if (g_xk2000) {
        if (g_ek070)
            Send(m_PreAmpState ? "D1" : "D0");
        else if (g_xk2000 != xk2000::kEk890)
            Send(m_PreAmpState ? "PA1" : "PA0");
        return;
    }
    if (g_kachina) {
        // The values go as raw bytes, not as digit characters.
        SendBytes({'G', static_cast<char>(a)});
        SendBytes({'p', static_cast<char>(m_PreAmpState)});
        return;
    }
    if (rx331dir) {
        if (g_rx340 == rx340::kRx400)
            SendSecond(a ? "*A01\r" : "*A00\r");
        else
            SendSecond(strprintf("K%c\r", a ? '3' : m_PreAmpState ? '2' : '1'));
        return;
    }
    if (g_k2 == model::kNone) {
        if (g_omni7 || g_omni7fp) {
            SendBytes({'J', static_cast<char>('0' + std::clamp(a, 0, 3)), '\r'});
            // Sent only on a change, then remembered, so moving the attenuator alone does not
            // repeat the preamplifier record.
            if (m_PreAmpState != g_preampreported) {
                SendBytes({'C', '1', 'Z', NoCr(m_PreAmpState), '\r'});
                g_preampreported = m_PreAmpState;
            }
        } else if (g_tentec == tentec::kRx350 || g_tentec == tentec::kJupiterOrOmniFrontPanel) {
            SendBytes({'J', a == 1 ? '1' : '0', '\r'});
        } else if (Talvane()) {
            SendBytes({'B', a == 1 ? '1' : '0', '\r'});
        }
        return;
    }
    if (g_k2 == model::kTs850 || g_k2 == model::kTs950) {
        Send(a == 1 ? "MX1;" : "MX0;");
        return;
    }
    if (IsPowerSdrGroup()) {
        if (!g_75init || slicemode::IsNetwork(g_slicemode)) return;
        if (g_hermes)
            Send(strprintf("ZZPA%c;", D(m_PreAmpState)));
        else
            Send(m_PreAmpState == 0 ? "ZZPA0;" : g_powersdr ? "ZZPA1;" : "ZZPA3;");
        return;
    }
    if (g_yaesu) {
        Send(strprintf("PA0%c;", PreampDigit()));
        Send(strprintf("RA0%c;", ad));
        SetTuningLock(800);
        return;
    }
    if (g_sdrconsole) return;
    const char* pa = m_PreAmpState == 1 ? "PA1;" : m_PreAmpState == 2 ? "PA2;" : "PA0;";
    if (g_kenwood70 == kenwood70::kTs890S) {
        Send(strprintf("RA%c;", ad));
        Send(strprintf("PA%c;", PreampDigit()));
    } else if (g_kenwood70 == kenwood70::kTs990S) {
        Send(strprintf("RA0%c;", ad));
        Send(m_PreAmpState ? "PA01;" : "PA00;");
    } else if (g_k4) {
        // Three per step plus an on flag: step 2 gives RA061, step 0 gives RA000.
        Send(strprintf("RA%02d%c;", std::clamp(a * 3, 0, 99), a ? '1' : '0'));
        Send(pa);
    } else if (g_k3s) {
        // Steps of five, indexed by the attenuator step; the clamp keeps the index inside the
        // table.
        static const char* const kSteps[4] = {"RA00;", "RA05;", "RA10;", "RA15;"};
        Send(kSteps[std::clamp(a, 0, 3)]);
        Send(pa);
    } else {
        Send(a == 1 ? "RA01;" : "RA00;");
        Send(pa);
    }
    // Reached only by radios that did not return above. Both values are shown as ten times the
    // step.
    if (g_trxpan) {
        SetPanValue("PRE", strprintf("%d", m_PreAmpState * 10));
        SetPanValue("ATT", strprintf("%d", a * 10));
    }
}

void OnSubPreampAttn() {
    if (g_rx2type == rx2type::kSecondK2) return;
    if (g_kenwood70 == kenwood70::kTs990S) {
        // CB1 and CB0 bracket the sub receiver's commands, so control goes back to the main side
        // afterwards.
        Send("CB1;");
        Send(strprintf("RA1%c;", D(g_attnb)));
        Send(g_preampb ? "PA11;" : "PA10;");
        Send("CB0;");
    } else if (g_rx2type == rx2type::kRx350) {
        // No terminating zero is stored, so the length has to be passed explicitly.
        const char cmd[3] = {'J', g_attnb ? '1' : '0', '\r'};
        SendToSecondRx(cmd, 3);
    } else {
        const char cmd[3] = {'B', g_attnb ? '1' : '0', '\r'};
        SendToSecondRx(cmd, 3);
    }
}

void SendSubPreampAttn() {
    // The panel's selection wins when a panel exists; otherwise the last state is sent again.
    const int c = g_swlpanel ? g_swlpanel->AttnB() : g_subpreattn;
    g_subpreattn = c;
    // State 2 is the attenuator, so the preamplifier goes off here and RA$ turns on below; state 3
    // sends PA$2 with the attenuator off.
    Send(strprintf("PA$%c;", c == 3 ? '2' : c == 1 ? '1' : '0'));
    const char r = c == 2 ? '1' : '0';
    // The K3S takes the digit in the other position: RA$10 against RA$01.
    Send(g_k3s ? strprintf("RA$%c0;", r) : strprintf("RA$0%c;", r));
    SetTuningLock(800);
}

void SetYaesuNotch() {
    const int limit = g_yaesu == yaesu::kFt950Group ? 1500 : 2000;
    // An offset beyond the limit falls back to the centre instead of the nearest edge. With a
    // limit of 1500, an offset of 700 gives 2200 and is sent as BP01220.
    const int o = g_notchfreq >= -limit && g_notchfreq <= limit ? g_notchfreq : 0;
    int value = limit + o;
    if (value == 0) value = 1;
    // On-state and offset are compared separately, so each command goes out only when its own
    // value has changed.
    if (g_anfon != g_yaesunotchon) Send(strprintf("BP0000%c;", D(g_anfon)));
    if (g_notchfreq != g_yaesunotchset) Send(strprintf("BP01%03d;", value / 10));
    g_yaesunotchon = g_anfon;
    g_yaesunotchset = g_notchfreq;
    // The panel holds the current notch choice; g_notch is brought into line with it and the radio
    // told only when they differ.
    if (yaesu::IsFt950GroupOrLater(g_yaesu) && g_swlpanel && g_swlpanel->Notch() != g_notch) {
        g_notch = g_swlpanel->Notch();
        Send(strprintf("BC0%c;", D(g_notch)));
    }
}

void OnApfButton() {
    if (!g_k4) return;
    // States other than 1 and 2 turn the filter off.
    Send(g_apfstate == 1 ? "AP10;" : g_apfstate == 2 ? "AP11;" : "AP00;");
}

void SetTripGain() {
    // Nothing is sent unless the DSP version is exactly 1026.
    if (!g_omni7 || g_dspversion != 1026) return;
    const char cmd[5] = {'C', '2', 'P', D(g_tripgain), '\r'};
    SendToRadio(cmd, 5);
}

// The per-band receiver memory lives in static arrays; at start they are cleared here, before the settings
// reader fills them from the band sections.
void AllocBandRxSettings() {
    // Each of the four arrays must hold at least NUM_BANDS entries. Running this after the
    // settings are read would wipe the loaded values.
    for (int b = 0; b < NUM_BANDS; ++b) g_bandrfgain[b] = g_bandpreamp[b] = g_bandattn[b] = g_bandnb[b] = 0;
}
