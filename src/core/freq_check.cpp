/*
 * Judges a frequency in MHz in three ways: whether the selected radio may tune it, whether it lies
 * in an amateur band, and whether the licence class may transmit there. The first two fall back on
 * the user's transverter ranges, while the transmit check relies on the band-plan table alone.
 * CheckTxPrivilege picks the transmit frequency and mode from the shared radio state and hands
 * them to CheckTxPrivilegeAt, which searches the class's rows.
 */
#include "core/freq_check.h"

#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {
constexpr BandPlanRow P(double lo, double hi) { return BandPlanRow{lo, hi, 1}; }
constexpr BandPlanRow C(double lo, double hi) { return BandPlanRow{lo, hi, 0}; }
}  // namespace

// Rows must ascend by low edge, because the search in CheckTxPrivilegeAt stops at the first row
// that starts above the frequency. Rows not listed are zero and so end their class; a class with
// no rows allows nothing.
BandPlanRow g_bandplan[kBandPlanClasses][kBandPlanRows] = {
    {P(1.8, 2),      C(3.5, 3.6),     P(3.6, 4),       P(5.25, 5.45),    C(7, 7.125),      P(7.125, 7.3),
     C(10.1, 10.15), C(14, 14.15),    P(14.15, 14.35), C(18.068, 18.11), P(18.11, 18.168), C(21, 21.2),
     P(21.2, 21.45), C(24.89, 24.93), P(24.93, 24.99), C(28, 28.3),      P(28.3, 29.7),    C(50, 50.1),
     P(50.1, 54),    C(144, 144.1),   P(144.1, 148),   P(222, 224),      P(432, 436),      P(1296, 1300.1)},
    {P(1.8, 2),        C(3.525, 3.6),   P(3.7, 4),        P(5.25, 5.45),    C(7.025, 7.125),
     P(7.125, 7.3),    C(10.1, 10.15),  C(14.025, 14.15), P(14.175, 14.35), C(18.068, 18.11),
     P(18.11, 18.168), C(21.025, 21.2), P(21.225, 21.45), C(24.89, 24.93),  P(24.93, 24.99),
     C(28, 28.3),      P(28.3, 29.7),   C(50, 50.1),      P(50.1, 54),      C(144, 144.1),
     P(144.1, 148),    P(222, 224),     P(432, 436),      P(1296, 1300)},
    {P(1.8, 2),        C(3.525, 3.6),   P(3.8, 4),        P(5.25, 5.45),    C(7.025, 7.125),
     P(7.175, 7.3),    C(10.1, 10.15),  C(14.025, 14.15), P(14.225, 14.35), C(18.068, 18.11),
     P(18.11, 18.168), C(21.025, 21.2), P(21.275, 21.45), C(24.89, 24.93),  P(24.93, 24.99),
     C(28, 28.3),      P(28.3, 29.7),   C(50, 50.1),      P(50.1, 54),      C(144, 144.1),
     P(144.1, 148),    P(222, 224),     P(432, 436),      P(1296, 1300)},
    {C(3.525, 3.6), C(7.025, 7.125), C(21.025, 21.2), C(28, 28.3), P(28.3, 28.5), C(50, 50.1), P(50.1, 54),
     C(144, 144.1), P(144.1, 148), P(222, 224), P(432, 436), P(1296, 1300)},
};

int g_licenseclass = 0;

namespace {
// An enabled user transverter whose range, widened by 1 MHz each side, holds the frequency.
bool InTransverterRange(double freq) {
    // Slots count from 1; element 0 is never looked at. Both limits are exclusive: a 144 to 148
    // range takes 143.5 but not 143.
    for (int k = 1; k <= 5; ++k) {
        const UserTransverter& t = g_usertransverters[k];
        if (t.enabled && t.lower - 1.0 < freq && freq < t.upper + 1.0) return true;
    }
    return false;
}

bool IsCwOrData(char mode) {
    return mode == MODE_CW || mode == MODE_CWR || mode == MODE_RTTY || mode == MODE_RTTYR ||
           mode == MODE_RTTY2 || mode == MODE_RTTY2R;
}
}  // namespace

int CheckFreqRange(double freq) {
    if (freq < 33.0 || (freq > 49.0 && freq < 55.0) || (freq > 143.0 && freq < 149.0)) return 0;
    // The RX-400 (the RX-340 family's type 2) receives up to 3 GHz.
    if (g_rx340 == rx340::kRx400 && freq > 0.001 && freq < 3000.0) return 0;
    // The tests from here on only widen what may be tuned; no later one can refuse what an earlier
    // one accepted.
    if (InTransverterRange(freq)) return 0;
    if (model::IsTs570SOrLater(g_k2) && freq < 60.0) return 0;
    if (g_k2 == model::kTs2000 && freq < 1400.0) return 0;
    return -1;
}

int IsHamBand(double freq) {
    static const double kBands[][2] = {{1.8, 2.0},     {3.5, 4.0},    {5.25, 5.45},     {7.0, 7.3},
                                       {10.1, 10.15},  {14.0, 14.35}, {18.068, 18.168}, {21.0, 21.45},
                                       {24.89, 24.99}, {28.0, 29.7},  {50.0, 54.0},     {144.0, 148.0}};
    for (const auto& b : kBands)
        if (freq >= b[0] && freq <= b[1]) return 1;
    return InTransverterRange(freq) ? 1 : 0;
}

int CheckTxPrivilege(bool xitOn, bool kachinaTune) {
    if (g_current_band >= 33) return 1;
    double freq = radio_freq;
    char mode = g_mode;
    if (xitOn) freq += g_ritfreq / 1000000.0;
    if (g_split) {
        freq = OPP_radio_freq;
        mode = g_modeb;
    }
    // Done after the split choice so that the tune carrier counts as CW whichever VFO supplies the
    // mode.
    if (g_kachina && kachinaTune) mode = MODE_CW;
    return CheckTxPrivilegeAt(freq, mode);
}

int CheckTxPrivilegeAt(double freq, char mode) {
    int cls = g_licenseclass;
    if (cls < 0 || cls >= kBandPlanClasses)
        cls = 0;  // a hand-edited class out of range must not index past the table
    for (int row = 0; row < kBandPlanRows; ++row) {
        const BandPlanRow& r = g_bandplan[cls][row];
        // A gap ends the search here: in class 1, 3.65 passes the row 3.525 to 3.6, then meets 3.7
        // and is refused.
        if (r.low == 0 || r.low > freq) return 0;
        // The first row holding the frequency decides. On a shared edge that is the lower segment:
        // 3.6 in class 0 is CW and data only.
        if (r.low <= freq && freq <= r.high) return (r.phone || IsCwOrData(mode)) ? 1 : 0;
    }
    return 0;
}
