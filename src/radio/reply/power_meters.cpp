// The forward and reflected power and the SWR that a Ten-Tec-family radio or the Kachina reports in its
// meter record, shown on the panel meter while it transmits; an Omni VII on the network sends the same
// record to say whether another station holds it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

int g_o7statusbyte = 0;
int g_tenforward = 0;
int g_tenreflected = 0;

namespace {

int g_txpeakhold = 0;

int At(const char* p, int len, int i) {
    return p != nullptr && i >= 0 && i < len ? static_cast<BYTE>(p[i]) : 0;
}

// A reflected reading at or above the forward one (a fault in the line, or a glitch of the meter) would
// give an endless or negative ratio: it reads as the top of the scale instead.
constexpr double kSwrTop = 99.99;
double SwrOf(double rho) { return rho >= 1.0 ? kSwrTop : std::min((1 + rho) / (1 - rho), kSwrTop); }

}  // namespace

double MeterSwr(int forward, int reflected) {
    if (forward <= 0) return 1.0;
    return SwrOf(std::sqrt(std::fabs(static_cast<double>(reflected) / forward)));
}

void ShowPowerMeters(const char* record, int len, const char* record2, int len2) {
    const bool omni = g_omni7 || g_omni7fp || g_savedomni7;
    if (g_omni7 == omni7::kEthernet && len > 0) {
        // The network Omni VII's record says whether another station holds the radio.
        g_o7statusbyte = At(record, len, 18);
        if (At(record, len, 13) != 0 && g_linkreset == 0) {
            if (g_radioinuse == 0) g_radioinuse = 1;
        } else {
            const int awake = g_radioawake;
            g_radioawake = 1;
            SendToRadio("XX\r", 3);
            g_radioawake = awake;
            g_radioinuse = 0;
        }
        return;
    }
    if (g_idreminder && g_idblink) {
        g_idblink = 0;
        FlashIdButton(g_buttonselectedtextcolor);
        if (g_swlpanel) g_swlpanel->ShowLabelText(kPanelCallLabel, g_callsign);
    }
    int f, r;
    if (omni) {
        f = At(record2, len2, 1) & 0x7F;
        r = At(record2, len2, 2);
        if (f == 1) f = 0;
        if (r == 1) r = 0;
    } else {
        f = At(record, len, 1);
        r = At(record, len, 2);
    }
    g_tenforward = f;
    g_tenreflected = r;
    WriteTrace(strprintf("Forward %d, Reflected %d", f, r));
    double swr = 1.0;
    if (r != f && f != 0) {
        swr = MeterSwr(f, r);
        if (!g_wattmeter && !g_wavenode && !(g_amp_type == 2 && g_amp_power)) {
            g_swr = static_cast<int>(swr * 100);
            WriteTrace(strprintf("SWR %d", g_swr));
        }
        if (!g_rx340only && !g_tentec && !g_rx320) {
            // Power fold-back of the default Ten-Tec radio, whose reflected reading is on a scale of 100.
            // Not capped like the shown SWR: a limit set above the cap must still be crossed, and a
            // reading at or beyond full scale is the worst match there is.
            const double rho2 = std::sqrt(r / 100.0);
            const double swr2 =
                rho2 >= 1.0 ? std::numeric_limits<double>::infinity() : (1 + rho2) / (1 - rho2) * 100;
            if (swr2 > g_maxswr && g_maxswrpowerlevel < g_power) {
                g_power = g_maxswrpowerlevel;
                SetTxPower(g_power);
            }
        }
    }
    if (!g_smeteronlydisplay && !g_wattmeter && !g_wavenode && !g_lp500 && g_swlpanel) {
        if (g_txmeter == 1) {
            if (f > g_txpeak) {
                g_txpeak = f;
                g_txpeakhold = g_peakcount;
            } else if (g_txpeakhold > 0) {
                --g_txpeakhold;
            }
            // Held for "PEAK COUNT" readings like the S-meter's peak, then falling by a fifth per reading.
            if (g_txpeakhold <= 0)
                g_txpeak = std::max(static_cast<int>(static_cast<long long>(g_txpeak) * 8 / 10), 1);
            g_swlpanel->ShowMeterValue(f, 1, r);
            g_swlpanel->ShowMeterPeak(g_txpeak, 1);
        } else if (g_txmeter == 2) {
            g_swlpanel->ShowMeterValue(r, 2, 0);
        } else if (g_txmeter == 3) {
            g_swlpanel->ShowMeterValue(static_cast<int>(swr * 100), 3, 0);
        }
    }
    if (!omni) transmit_adj();
}
