// VFO A of the Ten-Tec radios and the receivers: the binary frequency records with their pass-band, RIT and
// offsets (Jupiter, Omni VII, RX-350, Argonaut V) and the Talvane's tuning record with its BFO word.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Turns a frequency in MHz into the bytes that tune the radio. SetTenTecFrequency works out
// calibration, pass-band shift and RIT, then either hands them to the Talvane record or goes on to
// the binary records. The g_ttlast values hold what was sent before, and a binary record goes out
// only when its value differs. The pass-band and frequency are remembered only while the radio is
// awake, so what went to a sleeping radio is sent again later. The Omni VII settings after them
// wait until it is awake.
unsigned char g_ttlastab[6] = {};
int g_ttlastpbt = 32000;
// The values starting at -1 differ from an ordinary setting, so the first pass sends them; RIT and
// XIT start at 0, so no record goes out while both are zero.
int g_ttlastrit = 0, g_ttlastxit = 0, g_ttlastlowcut = -1, g_ttlastbfo = -1, g_ttlastsplit = -1;
int g_ttlastfpsplit = -1;
double g_rx331last = 0;

namespace {

// The length is passed along because a binary record may hold zero bytes, which would end a C
// string early.
void SendBytes(const unsigned char* bytes, int len) {
    SendToRadio(reinterpret_cast<const char*>(bytes), len);
}

// Width in Hz of a row of the filter table in use; 0 outside it.
int Width(int row) {
    if (row < 1 || row > g_filtercount || row >= kFilterTableRows) return 0;
    return g_filtertable[row].width;
}

bool Rtty1(char m) { return m == MODE_RTTY || m == MODE_RTTYR; }
bool Rtty2(char m) { return m == MODE_RTTY2 || m == MODE_RTTY2R; }

// The Talvane takes no byte 13 inside a record: it would end the record.
unsigned char NoCr(int v) {
    // The mask comes first, so a caller can pass a whole word for its low byte and the word
    // shifted by 8 for its high byte.
    const auto b = static_cast<unsigned char>(v & 0xff);
    return b == 13 ? 14 : b;
}

}  // namespace

// Writes exactly 8 bytes to rec. w is in MHz, while corr, pbt, rit and the filter width f are in
// Hz; the BFO and data-mode settings still come from the globals.
void TalvaneTuningRecord(double w, int corr, int pbt, int rit, int f, char mode, unsigned char* rec) {
    if (mode == MODE_CWR) {
        rit -= 2 * g_bfo;
        pbt -= 2 * g_bfo;
    }
    WriteTrace(strprintf("Pbtadj %d", pbt));
    const int half = f / 2 + 200;
    // AM keeps the default tuning and the BFO word at its centre (offset 0).
    double t = w + rit / 1e6;
    int b = 0;
    // Without a data offset the tuning moves by half the filter and the BFO follows it; with one,
    // the tuning moves by the pass-band only and the BFO word carries the offset. For f = 500 and
    // no offset, half is 450.
    auto data = [&](int offset, int setting, bool reverse) {
        const int o = offset != 0 ? 0 : half;
        const int s = setting != 0 ? 1 : -1;
        t = w + (reverse ? -1 : 1) * s * (o + pbt) / 1e6 + rit / 1e6;
        b = o + pbt + offset;
    };
    switch (mode) {
        case MODE_USB:
            // With f = 2400, half is 1400: 14.2 MHz tunes to 14.2014 and the BFO word is built
            // from 1400. LSB mirrors the shift, but RIT still raises the frequency.
            t = w + (half + pbt + rit) / 1e6;
            b = half + pbt;
            break;
        case MODE_LSB:
            t = w - (half + pbt - rit) / 1e6;
            b = half + pbt;
            break;
        case MODE_RTTY:
            data(g_rttyoffset, g_rttymode, false);
            break;
        case MODE_RTTYR:
            data(g_rttyoffset, g_rttymode, true);
            break;
        case MODE_RTTY2:
            data(g_rttyoffset2, g_rttymode2, false);
            break;
        case MODE_RTTY2R:
            data(g_rttyoffset2, g_rttymode2, true);
            break;
        case MODE_CW:
            // A filter narrow enough to sit around the BFO note stays centred on w; a wider one is
            // moved down by the excess. With g_bfo 600, f = 500 leaves w alone, while f = 2400
            // moves it by 1400 - 600 = 800 Hz.
            if (half <= g_bfo) {
                t = w - (pbt - rit) / 1e6;
                b = g_bfo + pbt;
            } else {
                t = w - (half - g_bfo + pbt - rit) / 1e6;
                b = half + pbt;
            }
            break;
        case MODE_CWR: {
            // rit and pbt carry the reduction by twice the BFO, which cancels in the tuned frequency.
            const int unreduced = pbt + 2 * g_bfo;
            // The mirror of CW: with g_bfo 600 and no shift, b is -600 for a narrow filter, and
            // for f = 2400 it is -1400 with the tuning 800 Hz up.
            if (half <= g_bfo) {
                t = w - (pbt - rit) / 1e6;
                b = unreduced - g_bfo;
            } else {
                t = w - (g_bfo - half + pbt - rit) / 1e6;
                b = unreduced - half;
            }
            break;
        }
        case MODE_SAM:
            t = w - (pbt - rit) / 1e6;
            b = pbt;
            break;
        case MODE_FM:
            t = w - (pbt - rit) / 1e6;
            b = 0;
            break;
        default:
            break;
    }
    // Counts steps of 2.5 kHz (1/400 MHz), less half a step. 14.2 MHz gives 5679.5: coarse is 5679
    // + 18000 = 23679, and the remaining half step, 1250 Hz, makes fine about 6825.
    const double x = (corr / 1e6 + t - 0.00125) * 400.0;
    const double whole = std::trunc(x);
    const int coarse = static_cast<int>(whole) + 18000;
    const int fine = static_cast<int>(std::trunc((x - whole) * 2500.0 * 5.46));
    // Adding 8000 keeps the word positive for the negative b of reverse CW.
    const int bfo = static_cast<int>(std::trunc((b + 8000) * 2.73));
    const unsigned char r[8] = {'N',        NoCr(coarse >> 8), NoCr(coarse), NoCr(fine >> 8),
                                NoCr(fine), NoCr(bfo >> 8),    NoCr(bfo),    '\r'};
    std::memcpy(rec, r, 8);
}

namespace {

void SendTalvane(double w, int corr, int pbt, int rit, int f) {
    unsigned char rec[8];
    TalvaneTuningRecord(w, corr, pbt, rit, f, g_mode, rec);
    SendBytes(rec, 8);
}

}  // namespace

void SetTenTecFrequency(double w) {
    const bool rx331 = g_rx340only || rx331dir;
    // The receiver tunes itself afterwards (setradiof's tail).
    if ((rx331 && g_dual) || g_rx340only) return;
    if (rx331) {
        if (sweepactive) return;
        const bool cw = g_mode == MODE_CW || g_mode == MODE_CWR;
        const double moved = std::fabs(w - g_rx331last);
        // The reference moves before the test, so the distance is measured from the previous call
        // that came this far, not from the last frequency sent.
        g_rx331last = radio_freq;
        if (!cw && moved < 1.0) return;
    }
    // Calibration grows with the whole megahertz: at 14.2 MHz a setting of 10 gives (14 + 10) * 10
    // / 20 = 12 Hz.
    int corr = static_cast<int>((static_cast<long long>(w) + 10) * g_frequencycorrection / 20);
    if ((g_current_band >= 0 && g_current_band <= 30) || g_current_band == 39)
        corr += g_bandfreqcorr[g_current_band];
    int pbt = pbtactive == 1 ? g_pbtoffset : 0;
    int rit = g_ritstatus == 1 ? g_ritfreq : 0;
    // The radio's own filter: beside an RX-331 family receiver the panel's rows are the receiver's, so the
    // radio's filter is the one with the same code.
    const int f = rx331dir ? GetFilterWidth(FilterRowByCode(g_rxfilter)) : Width(g_rxfilter);

    if (!(g_tentec || g_omni7)) {
        SendTalvane(w, corr, pbt, rit, f);
        return;
    }

    const bool omni = g_omni7 || g_omni7fp;
    const int hw = f / 2 + 50;
    // The pass-band is moved so that the data tone falls inside the filter. With offset 2125 and f
    // = 500, hw is 300 and pbt grows by 1825; MODE_RTTY with setting 0 adds 85 more and raises w
    // by 2125 Hz.
    if (Rtty1(g_mode) && g_rttymode != 2 && g_rttyoffset != 0) {
        pbt += g_rttyoffset - hw;
        if (g_mode == MODE_RTTY && g_rttymode == 0) {
            pbt += 85;
            w += g_rttyoffset / 1e6;
        }
    }
    if (Rtty2(g_mode) && g_rttymode2 != 2 && g_rttyoffset2 != 0) {
        pbt += g_rttyoffset2 - hw;
        if (g_mode == MODE_RTTY2 && g_rttymode2 == 0) {
            pbt += 85;
            w += g_rttyoffset2 / 1e6;
        }
    }
    if (g_mode == MODE_CWR && !omni) {
        rit -= 2 * g_bfo;
        pbt -= 2 * g_bfo;
    }
    if (g_mode == MODE_SAM && tentec::IsJupiterOrArgonautV(g_tentec)) pbt -= f / 2;

    if (pbt != g_ttlastpbt) {
        // The shift travels as a signed 16-bit value, high byte first: -400 goes out as FE 70.
        const unsigned char rec[4] = {'P', static_cast<unsigned char>((pbt >> 8) & 0xff),
                                      static_cast<unsigned char>(pbt & 0xff), '\r'};
        SendBytes(rec, 4);
        if (g_radioawake) g_ttlastpbt = pbt;
    }

    // The frequency in whole hertz as its six-decimal text reads, then the offsets.
    std::string text = strprintf("%011.6f", w);
    // 14.2 reads "0014.200000" and becomes 14200000 without the dot; going through rounded text
    // avoids losing a hertz to binary fractions.
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    long long hz = std::atoll(text.c_str());
    // The Omni VII gets its RIT in the separate L record below, so adding it here would count it
    // twice.
    if (!g_omni7) hz += rit;
    hz += corr;
    const auto u = static_cast<std::uint32_t>(hz);
    // The letter names the receiving VFO and is part of the comparison, so changing VFO sends the
    // record even at the same frequency. 14200000 Hz travels as 00 D8 AC C0.
    const unsigned char rec[6] = {static_cast<unsigned char>(g_rxvfoa == 0 ? 'B' : 'A'),
                                  static_cast<unsigned char>(u >> 24),
                                  static_cast<unsigned char>(u >> 16),
                                  static_cast<unsigned char>(u >> 8),
                                  static_cast<unsigned char>(u),
                                  '\r'};
    if (std::memcmp(rec, g_ttlastab, 6) != 0) {
        SendBytes(rec, 6);
        if (g_radioawake) std::memcpy(g_ttlastab, rec, 6);
    }
    // The records below are remembered without asking whether the radio is awake, so they must not
    // be reached while it sleeps.
    if (!g_radioawake) return;

    if (g_omni7fp && g_split != g_ttlastfpsplit) {
        g_ttlastfpsplit = g_split;
        const unsigned char n[3] = {'N', static_cast<unsigned char>(g_split), '\r'};
        SendBytes(n, 3);
    }
    if (g_omni7) {
        const int xit = g_xitstatus == 1 ? g_ritfreq : 0;
        if (rit != g_ttlastrit || xit != g_ttlastxit) {
            g_ttlastrit = rit;
            g_ttlastxit = xit;
            const int flags = (g_ritstatus == 1 ? 1 : 0) | (g_xitstatus == 1 ? 2 : 0);
            // RIT and XIT share one offset field; the flags, 1 for RIT and 2 for XIT, tell which
            // of them it applies to.
            const int v = g_xitstatus == 1 ? xit : g_ritstatus == 1 ? rit : 0;
            const unsigned char l[5] = {'L', static_cast<unsigned char>(flags),
                                        static_cast<unsigned char>((v >> 8) & 0xff),
                                        static_cast<unsigned char>(v & 0xff), '\r'};
            SendBytes(l, 5);
        }
        if (g_ssblowcut != g_ttlastlowcut) {
            g_ttlastlowcut = g_ssblowcut;
            // The setting is held to 70 to 300 Hz and sent in steps of 10 above 70, so 300 goes
            // out as 23.
            const int c = g_ssblowcut < 70 ? 70 : g_ssblowcut > 300 ? 300 : g_ssblowcut;
            const unsigned char j[5] = {'C', '1', 'J', static_cast<unsigned char>((c - 70) / 10), '\r'};
            SendBytes(j, 5);
        }
        if (g_split != g_ttlastsplit) {
            g_ttlastsplit = g_split;
            const unsigned char s[5] = {'C', '2', 'B', static_cast<unsigned char>(g_split), '\r'};
            SendBytes(s, 5);
        }
        if (g_bfo != g_ttlastbfo) {
            g_ttlastbfo = g_bfo;
            // Limited to 1270 so that the value in tens of hertz is at most 127: 600 goes out as
            // 60.
            const int b = g_bfo < 0 ? 0 : g_bfo > 1270 ? 1270 : g_bfo;
            const unsigned char l[5] = {'C', '1', 'L', static_cast<unsigned char>(b / 10), '\r'};
            SendBytes(l, 5);
        }
    }
}
