// "Band Calibrate VFO B to A": corrects a transverter band's crystal offset, the reference of a Ten-Tec
// receiver against a 10 MHz standard, or matches a second receiver to the main one for the band segment.
#include <cmath>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/control_fill.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

std::string g_transvertercorrectiontext;

namespace {

int Box(const std::string& text, const std::string& caption, UINT type) {
    return g_mainwin ? g_mainwin->MessageBox(text, caption.c_str(), type) : IDNO;
}

void ShowVfoA() {
    if (g_swlpanel) {
        g_swlpanel->SetVfoAValue(radio_freq);
        g_swlpanel->SetFrequency(radio_freq);
    }
}

// A receiver of the RX-331 family (RX-331, RX-340, RX-400) as the main radio, or connected at all (as the
// main radio, as second receiver, or beside an Omni VII).
bool Rx331Primary() { return g_rx340only != 0; }
bool Rx331Present() { return rx331dir || g_rx340only || g_rx2rx340; }

}  // namespace

void OnCalibrateVFOB() {
    if (g_memtuneonly) return;
    const int band = g_current_band;
    if (band >= 33 && band <= 37) {
        UserTransverter& t = g_usertransverters[band - 32];
        if (t.marker != 0) {
            const double d = t.crystal / 1e6;
            const double e = radio_freq;
            radio_freq = e - d;
            t.offset -= d;
            const int c = static_cast<int>(std::trunc((t.marker - (e - d)) * 1e6));
            t.crystal = c;
            t.offset += c / 1e6;
            g_transvertercorrectiontext = strprintf("%d", c);
            // The settings window's field shows it too, so that applying the window later keeps it.
            const int n = band - 32;
            fill::Text({strprintf("User %d Crystal Correction", n), strprintf("TV%d CRYSTAL CORRECTION", n)},
                       g_transvertercorrectiontext);
            radio_freq = t.marker;
            setradiof();
            ShowVfoA();
            return;
        }
    }
    if (tentec::IsJupiterOrArgonautV(g_tentec)) {
        Box("Calibrate not allowed in Jupiter Logging Mode, Omni 7 front panel mode, or Argonaut V\n", "",
            MB_OK);
        return;
    }
    if (IsSemicolonRadio()) {
        Box("Calibrate not allowed with Elecraft, Yaesu, or Kenwood radios\n", "", MB_OK);
        return;
    }
    if (radio_freq > 9.99 && radio_freq < 10.01) {
        int& correction = Rx331Present() ? g_rx320frequencycorrection : g_frequencycorrection;
        correction = static_cast<int>(std::trunc((radio_freq + correction / 1e6 - 10.0) * 1e6));
        WriteTrace(strprintf("frequency correction %d", correction));
        radio_freq = 10.0;
        setradiof();
        ShowVfoA();
        return;
    }
    if (Rx331Present() && !Rx331Primary() && std::fabs(OPP_radio_freq - radio_freq) <= 0.001 &&
        (band <= 30 || band == 39) && band >= 0 && band < NUM_BANDS) {
        const int answer =
            Box("Your two receivers must be already tuned to a perfect match in frequency before clicking "
                "calibrate.\nThis will match the VFO B freq error to VFO A.\nDo you want to frequency match "
                "the two "
                "receivers for this band segment?",
                "Band Calibrate VFO B to A", MB_YESNO);
        if (answer != IDYES) return;
        const double corr = std::trunc((g_bandfreqcorr[band] / 1e6 + OPP_radio_freq - radio_freq) * 1e6);
        // The per-band record holds 16 bits: a larger difference is held at its limit, never wrapped.
        g_bandfreqcorr[band] = static_cast<int16_t>(std::fmax(-32768.0, std::fmin(32767.0, corr)));
        OPP_radio_freq = radio_freq;
        SetVFOB();
        setradiof();
        if (g_swlpanel) {
            g_swlpanel->SetVfoBValue(OPP_radio_freq);
            g_swlpanel->SetFrequency2(OPP_radio_freq);
        }
        return;
    }
    Box("Must be tuned to near 10 mHz to calibrate\n", "", MB_OK);
}
