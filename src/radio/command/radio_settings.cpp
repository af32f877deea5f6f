// One radio setting per builder: the Omni VII's receive and transmit records, the CW spot, the Kachina's
// BFO step and notch, the Yaesu contour and APF menus, the TS-990S "SE" menus, the PowerSDR multi-receive
// and tune digits, the K3 sub receiver and the transmit enable that follows the band plan.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/tx_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_spotsent = 0;
int g_spot = 0;

namespace {

char Byte(int v) { return static_cast<char>(v & 0xFF); }
void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }
void SendBytes(std::initializer_list<char> b) { SendToRadio(b.begin(), static_cast<int>(b.size())); }
// An Omni VII setting record: "C1" or "C2", its letter, one byte and CR.
void OmniRecord(char group, char letter, int value) {
    if (g_omni7) SendBytes({'C', group, letter, Byte(value), '\r'});
}
bool Talvane() {
    return g_k2 == model::kNone && !g_omni7 && !g_kachina && !g_xk2000 && !g_tentec && !g_rx320 &&
           !g_rx340only;
}

}  // namespace

void SetIfSelect() { OmniRecord('1', 'T', g_ifselect); }

void SetRxEq() { OmniRecord('1', 'H', g_rxeq * 63 / 10); }

void SetTxEq() {
    if (g_kachina)
        SendBytes({'E', Byte(g_txeq)});
    else
        OmniRecord('1', 'I', g_txeq * 63 / 10);
}

void SetIfFilterOptions() { OmniRecord('1', 'U', (g_if300 ? 1 : 0) | (g_if500 ? 2 : 0)); }

void SetFskMark() { OmniRecord('1', 'S', g_fskmark); }

void SetCwRiseFall() { OmniRecord('1', 'C', g_cwrisefall); }

void SendC1G() { OmniRecord('1', 'G', g_fmcts); }

void QueryC2K() {
    // A radio server lets its own query pass while a client holds the radio.
    const int saved = g_allowdirect;
    if (g_radioserver) g_allowdirect = 1;
    SendToRadio("?C2K\r", 5);
    g_allowdirect = saved;
}

void SendC1RSetting(int level) {
    const int state = level != 0 ? 1 : 0;
    if (IsSemicolonRadio()) {
        if (state != g_spotsent) {
            if (g_yaesu)
                Send(strprintf("CS%c;", '0' + state));
            else if (g_k2 == model::kK2)
                Send("SW27;");
            else if ((g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) && !g_k4 && g_kx == kx::kK3)
                Send("SWT42;");
            else if (g_kx == kx::kKx3)
                Send("SWT28;");
            g_spotsent = state;
        }
    } else if (g_omni7) {
        SendBytes({'C', '1', 'R', Byte(level), '\r'});
        SendBytes({'C', '1', 'Y', static_cast<char>(state), '\r'});
    } else if (g_kachina) {
        SendBytes({'k', static_cast<char>(state)});
    } else if (Talvane()) {
        // The record ends with CR: a level of 13 would end it early, so the next step up goes instead.
        SendBytes({'F', Byte(level == 13 ? 14 : level), '\r'});
    }
    // The sidetone of an RX-331 family second receiver follows the spot while it is not in dual receive.
    const bool rx331second = (rx331dir && !g_rx340only) || g_rx2rx340 || g_rx340omni;
    if (rx331second && g_rx331sidetone && !g_dual && (g_mode == MODE_CW || g_mode == MODE_CWR)) {
        if ((state && g_secondrxmuted) || (!state && !g_secondrxmuted)) ToggleSecondRxMute();
    }
}

void SendBfoStep() {
    if (!g_kachina) return;
    SendBytes({'C', Byte(std::clamp(g_bfo / 100, 3, 8))});
}

void SendNCommands(int l) {
    if (!g_kachina) return;
    int n = 0;
    if (l != 0) n = l / 10 > 20 ? l / 10 - 20 : 1;
    n = std::clamp(n, 0, 255);
    SendBytes({'n', Byte(n)});
    SendBytes({'N', Byte(g_notchwidth)});
}

void SendCO00() {
    CSwlPanel* p = g_swlpanel;
    const int coon = p ? p->ContourOn() : 0, apon = p ? p->AudioPeakOn() : 0;
    if (g_yaesu20 == yaesu20::kFt991Group)
        Send(strprintf("CO00000%c;", coon ? '1' : '0'));
    else
        Send(strprintf("CO000%c;", coon ? '1' : apon ? '2' : '0'));
}

void SendCO01() {
    const int v = g_swlpanel ? g_swlpanel->Contour() : 0;
    if (g_yaesu20 == yaesu20::kFt991Group)
        Send(strprintf("CO01%04d;", v * 10));
    else
        Send(strprintf("CO01%02d;", v));
}

void SendCO02() { Send(strprintf("CO02000%c;", g_swlpanel && g_swlpanel->AudioPeakOn() ? '1' : '0')); }

void SendCO03() {
    const int v = g_swlpanel ? g_swlpanel->Apf() : 0;
    if (g_yaesu20 == yaesu20::kFt991Group || g_ftdx101)
        Send(strprintf("CO0300%02d;", v));
    else
        Send(strprintf("CO02%02d;", v));
}

int Se1BandDigit(double mhz) {
    // Lower edge included, upper edge excluded; compared in whole hertz.
    static const struct {
        long long lo, hi;
    } bands[] = {{1800000, 2000000},   {3500000, 4000000},   {5000000, 5600000},   {7000000, 7300000},
                 {10100000, 10150000}, {14000000, 14350000}, {18068000, 18168000}, {21000000, 21450000},
                 {24890000, 24990000}, {28000000, 29700000}};
    const long long hz = std::llround(mhz * 1e6);
    for (int i = 0; i < 10; ++i)
        if (hz >= bands[i].lo && hz < bands[i].hi) return i;
    return -1;
}

void SendSE0() {
    Send(strprintf("SE0%c;", '0' + g_se0));
    if (g_se1 != 0) SendSE1Band();
}

void SendSE1Band() {
    const int band = Se1BandDigit(radio_freq);
    if (band < 0) return;
    Send(strprintf("SE1%02d%02d;", g_se1, band));
}

void OnMultiRx() {
    if (!IsPowerSdrGroup() || slicemode::IsNetwork(g_slicemode)) return;
    if (g_slicemode == slicemode::kConsole || g_hermes) {
        Send(g_dual ? "ZZMU1;" : "ZZMU0;");
    } else if (g_dual) {
        Send("ZZMU1;");
        SetRadioVolumeVFOB(g_volumeb);
    } else {
        Send("ZZMU0;");
    }
}

void SendZZTU(int digit) { Send(strprintf("ZZTU%c;", '0' + digit)); }

void SetSubReceiver(int on) {
    if (g_kx) {
        Send("MN140;");
        Send(on ? "MP016;" : "MP000;");
        Send("MN255;");
    } else if (g_k2 == model::kK3DualOrK4) {
        Send(on ? "SB1;" : "SB0;");
        SetTuningLock(1500);
        g_volumehold = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_VOLUME_HOLD, 2000);
    }
}

void UpdateTxEnableByBand() {
    if (g_mode == MODE_UNSET) return;
    if (!g_followlicense) {
        if (g_txenablestate == 0) SetTxEnableState(1);
        return;
    }
    const bool xit = g_swlpanel && g_swlpanel->XitOn();
    const bool tune = g_swlpanel && g_swlpanel->Tune();
    const int allowed = CheckTxPrivilege(xit, tune);
    if (allowed != g_txenablestate) {
        g_txenablestate = allowed;
        SetTxEnableState(allowed);
    }
}

bool OnUpdateMute() { return g_xk2000 == xk2000::kNone; }
