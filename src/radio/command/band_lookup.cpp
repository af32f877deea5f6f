// Which band a frequency lies in: the band-table lookup and the band search of a frequency change.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Broadcast bands first, then the amateur bands, the others, and index 0 three more times.
constexpr int kSearchOrder[43] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 0,  1,  2,  3,
                                  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                  19, 31, 32, 33, 34, 35, 36, 37, 38, 39, 0,  0,  0};

bool InBand(int band, double f) {
    if (band < 0 || band >= NUM_BANDS) return false;
    const BandStackEntry& e = g_bandstack[band];
    return e.low - 0.0000001 <= f && f < e.high - 0.0000001;
}

}  // namespace

int g_showampdrive = 0;

int DetermineBand(double freq) {
    int result = 32;
    for (int band : kSearchOrder) {
        if (InBand(band, freq)) {
            result = band;
            break;
        }
    }
    WriteTrace(strprintf("DetermineBand %d, current band %d", result, g_current_band));
    return result;
}

int BandOfFrequency(double freq) {
    if (InBand(g_current_band, freq)) return g_current_band;
    if (g_lastbutton != 99 && InBand(g_lastbutton, freq)) return g_lastbutton;
    for (int b : kSearchOrder)
        if (InBand(b, freq)) return b;
    return 32;
}

void ApplyBandAmpDrive(double freq, int store) {
    if (InBand(g_current_band, freq)) return;
    const int before = g_current_band;
    const int band = BandOfFrequency(freq);
    g_current_band = band;
    if (store && !g_noupdate && band >= 0 && band < NUM_BANDS) {
        BandStackEntry& e = g_bandstack[band];
        e.vfoa = freq;
        e.vfob = g_split ? OPP_radio_freq : 0;
        e.mode = g_mode;
        e.filter = g_rxfilter;
    }
    if (band != before && g_swlpanel) g_swlpanel->ShowBandButtons();
    // A remote-base server keeps an operating amplifier within the new band's drive limit.
    if (g_radioserver && g_a87oper && freq < 60.0 && band >= 0 && band < NUM_BANDS &&
        g_bandamplimit[band] < g_watts) {
        // The limit is in watts; the power setting is on the radio's own scale.
        const int limit = g_bandamplimit[band];
        g_power = IsYaesuGroup() ? limit * 255 / 200
                  : IsK3Group()  ? limit * 2
                  : g_k2         ? limit * 255 / 100
                                 : limit;
        if (g_power > 255) g_power = 255;
        WriteTrace("Force power to amp limit (2)");
        g_allowdirect = 1;
        SetTxPower(g_power);
        g_allowdirect = 0;
        g_watts = limit;
    }
    // Antenna switching and band data follow the band.
    if (!g_antmanual && g_mainwin) {
        if (g_mainwin->memsub(15, 0, 0) == 0) {
            if (!g_portname[PORT_SERIALCD].empty() || g_vexa) g_mainwin->SetBandDataByFreq();
        } else if (!g_radioserver) {
            g_mainwin->memsub(19, 0, 0);
        }
    }
    if (g_showampdrive) {
        int drive = g_ampdrivefactor;
        if (g_ampdrivebyband && band >= 0 && band < NUM_BANDS) drive = g_bandampdrive[band];
        SetSettingsDriveText(strprintf("%d", drive));
        WriteTrace(strprintf("band amp drive %d, band %d", drive, band));
    }
}

void AdjustPower() {
    int band = g_current_band;
    int vfobband = g_current_band;
    if (g_split) {
        // VFO B's band is only looked up; the current band stays VFO A's.
        vfobband = BandOfFrequency(OPP_radio_freq);
        band = vfobband;
    }
    if (band >= 0 && band < NUM_BANDS && g_bandpower[band] != 0 && g_rememberband) {
        g_power = g_useamptunepower ? g_bandstack[band].tunepower : g_bandpower[band];
        if (g_power < 0) g_power = 0;
        if (g_power > 255) g_power = 255;
        if (g_swlpanel) g_swlpanel->ShowTxPower();
        SetTxPower(g_power);
        // This power is a recall too: leaving AM must not put the power from before AM back over it.
        g_bandpowerbusy = 2;
    }
    if (g_swlpanel) g_swlpanel->ShowBandButtons();
    WriteTrace(
        strprintf("AdjustPower split %d, vfobband %d, current band %d", g_split, vfobband, g_current_band));
}
