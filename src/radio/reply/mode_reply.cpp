// The radio's mode codes back into the program's mode characters, for every mode-bearing reply.
#include "radio/reply/mode_reply.h"

#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "platform/strprintf.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns one mode code character into a mode character, or gives 0 when the code names no mode for
// the connected radio. The radio-family flags, the frequency and the current g_mode can change
// what a code means, so they must be up to date before the call. The result is only returned;
// g_mode is left for the caller to set.
int g_outofband = 0;

namespace {

// The RTTY pairs: while the program is in the second data pair the answer stays in it.
char RttyPair(bool pairA) {
    // pairA reverses the setting: with g_rttymode at 0, pairA gives MODE_RTTYR and the other pair
    // MODE_RTTY; with 1 they swap.
    const bool second = g_mode == MODE_RTTY2 || g_mode == MODE_RTTY2R;
    if (second) {
        const bool plain = pairA ? g_rttymode2 != 0 : g_rttymode2 == 0;
        return plain ? MODE_RTTY2 : MODE_RTTY2R;
    }
    const bool plain = pairA ? g_rttymode != 0 : g_rttymode == 0;
    return plain ? MODE_RTTY : MODE_RTTYR;
}

bool Ft891Usb(double f) { return f > 10.0 || (f >= 5.3 && f <= 5.5); }

}  // namespace

char k2convmode(char digit) {
    WriteTrace(strprintf("k2convmode %d %x", digit, static_cast<unsigned char>(digit)));
    char m = 0;
    switch (digit) {
        case '0':
        case 'A':
        case 'B':
            m = MODE_SAM;
            break;
        case '1':
            m = (g_ft891 && Ft891Usb(radio_freq)) ? MODE_USB : MODE_LSB;
            break;
        case '2':
            // From 8.0 to 10.0 the FT-891's codes 1 and 2 stay distinct, as LSB and USB; at 7.1
            // both give LSB and at 14.2 both give USB.
            m = (g_ft891 && !Ft891Usb(radio_freq) && radio_freq < 8.0) ? MODE_LSB : MODE_USB;
            break;
        case '3':
            m = (g_kwcwr || IsPowerSdrGroup()) ? MODE_CWR : MODE_CW;
            break;
        case '7':
            m = (g_kwcwr || IsPowerSdrGroup()) ? MODE_CW : MODE_CWR;
            break;
        case '4':
            m = model::IsSemicolonButK2(g_k2) ? MODE_FM : 0;
            break;
        case '5':
            if (model::IsSemicolonButK2(g_k2)) m = g_outofband ? MODE_SAM : MODE_AM;
            break;
        case '6':
            // g_k4 is tested first and reverses codes 6 and 9 against the other radios; the
            // TS-990S ignores the RTTY settings.
            m = g_k4 ? RttyPair(true) : g_kenwood70 == kenwood70::kTs990S ? MODE_RTTY : RttyPair(false);
            break;
        case '8':
            m = g_yaesu ? MODE_SAM : RttyPair(false);
            break;
        case '9':
            m = g_k4 ? RttyPair(false) : g_kenwood70 == kenwood70::kTs990S ? MODE_RTTYR : RttyPair(true);
            break;
        case 'C':
            m = g_yaesu ? RttyPair(true) : MODE_LSB;
            break;
        case 'D':
        case 'H':
        case 'L':
            m = MODE_USB;
            break;
        case 'E':
        case 'I':
        case 'M':
            m = MODE_FM;
            break;
        case 'F':
        case 'J':
        case 'N':
            m = MODE_AM;
            break;
        case 'G':
        case 'K':
            m = MODE_LSB;
            break;
        default:
            break;
    }
    WriteTrace(strprintf("returned radiomode %d, rttyusb %d", m, g_rttymode));
    return m;
}
