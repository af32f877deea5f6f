// Putting VFO A on the radio (setradiof), the frequency comparison, the tuning lock and the deferred
// commit of a tuning step. Frequencies are compared as whole hertz, so no change is lost above 1 GHz.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/keyer_audio_sections.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Takes the displayed frequency radio_freq to the connected radio in that radio's own format.
// ApplyVFOA and TuneVFOB mostly arm a commit through TIMER_TUNE_END, with an action number in
// g_rxtimer, and a network slice radio is tuned at once. setradiof works out the frequency w
// behind a transverter and passes it to one family's sender. The family senders shown here compare
// with globals such as g_lastsentfreq, g_lastrit and g_lastpbt and mostly stay silent when nothing
// changed, so a new path must update these too. SetTuningLock raises g_tuning around the traffic.
double g_lastfreqbsent = 40.0;
double g_lastsubfreqsent = 40.0;
double g_xvcorr = 0;
double g_xvapplied = 0;
// Tick count at which the tuning lock ends; it is read only while g_tuninglockrunning is set.
unsigned int g_tunedeadline = 0;
// Truncated radio_freq * 2000, so one key covers 500 Hz: 14.0740 and 14.0743 MHz both give 28148,
// and the station lookup is not repeated between them.
int g_stationkey = 0;
int g_freqsent = 0;
int tuningk3 = 0;
int g_kachinaresend = 0;
// The meaning depends on the family: an offset mirrored in LSB, a pass-band centre or a clamped
// offset. The start value lies far outside ordinary offsets, so the first one computed differs and
// is sent.
int g_lastpbt = 32000;
int g_xk2000pbtsent = 0;
int g_xitstatus = 0;
int g_lastrit = 0;
int g_lastxit = 0;
// The RIT switch state last sent, kept apart from the offset in g_lastrit because switch and
// offset change independently.
int g_radiorit = 0;
int g_radioxit = 0;
int g_ritwalking = 0;
// One-shot request for a tune pulse, consumed at the end of setradiof.
int g_tunepulse = 0;
int g_pbtcentred = 1;
int g_rx320fromsetradiof = 0;
int g_flexlastrit = 0;
int g_flexlastxit = 0;

namespace {

// Rounds to the nearest hertz; plain truncation could lose one when the product lands just below a
// whole number.
std::int64_t Hz(double mhz) { return std::llround(mhz * 1e6); }

void Send(const std::string& text) { SendToRadio(text.data(), static_cast<int>(text.size())); }

// The ';' families' frequency command for the working frequency w (MHz).
void SendSemicolonFrequency(double w) {
    // Set before the comparison, so it is up to date even when nothing is sent. With 144.2 MHz
    // displayed and w at 28.2 it becomes 116 MHz.
    g_xvapplied = radio_freq - w;
    WriteTrace(strprintf("set freqtv %011.0f, ftvcorr %011.0f", g_xvapplied * 1e6, g_xvcorr * 1e6));
    // Zero means the same whole hertz. The return also skips the memory-mode exit below.
    if (!doublecompare(g_lastsentfreq, w)) return;
    const char* letters = g_rxvfoa == 0 ? "FB" : "FA";
    if (g_yaesu) {
        // A 60 m channel is selected as a memory, not tuned; it still counts as sent, so that leaving it
        // tunes the radio again even back to the frequency it had before.
        if (g_chan60mem && w >= 5.3 && w <= 5.5) {
            g_lastsentfreq = w;
            return;
        }
        // Memory mode is left before the frequency goes out, and clearing the flag keeps the next
        // step from sending "VM;" again.
        if (g_memmode) {
            Send("VM;");
            g_memmode = 0;
        }
        g_lastsentfreq = w;
        // The digit count belongs to the command format: 14.074 MHz is "FA014074000;" on the
        // nine-digit radios and "FA14074000;" on the others.
        const bool nine = g_yaesu20 == yaesu20::kFt991Group || g_ftdx101 != ftdx101::kNone;
        Send(strprintf(nine ? "%s%09lld;" : "%s%08lld;", letters, static_cast<long long>(Hz(w))));
        return;
    }
    g_lastsentfreq = w;
    Send(strprintf("%s%011lld;", letters, static_cast<long long>(Hz(w))));
    WriteTrace("send freq to radio");
}

void SendPassband();

// RIT and XIT of the ';' families, sent after the frequency.
void SendSemicolonRit() {
    const bool ts990 = IsTs480Group() && g_kenwood70 == kenwood70::kTs990S;
    if (IsSliceRadio()) {
        // A slice radio takes VFO A's offsets as slice settings, each only when it changed.
        const int rit = g_ritstatus ? g_ritfreq : 0;
        if (rit != g_flexlastrit) {
            g_flexlastrit = rit;
            SetF6000RIT(0, rit);
            SetF6000RITOn(0, rit != 0);
        }
        const int xit = g_xitstatus ? g_ritfreq : 0;
        if (xit != g_flexlastxit) {
            g_flexlastxit = xit;
            SetF6000XIT(0, xit);
            SetF6000XITOn(0, xit != 0);
        }
    } else if (IsPowerSdrGroup() && g_ritstatus) {
        Send(strprintf("ZZRF%05d;", g_ritfreq));
    }
    if (g_yaesu) {
        // The offset is absolute with the direction in the command: -250 Hz is "RD0250;", and zero
        // is the separate "RC;".
        if (g_ritfreq != g_lastrit) {
            if (g_ritfreq == 0)
                Send("RC;");
            else
                Send(
                    strprintf(g_ritfreq > 0 ? "RU%04d;" : "RD%04d;", g_ritfreq > 0 ? g_ritfreq : -g_ritfreq));
            SetTuningLock(800);
            WriteTrace("rit tuning");
            g_lastrit = g_ritfreq;
            SetTuningLock(800);
        }
    } else if (IsK3Group()) {
        if (g_ritstatus) {
            // The leading zero of the five digits is overwritten by the sign: 150 becomes "00150",
            // then "RO+0150;". This relies on offsets staying within 9999 Hz.
            std::string t = strprintf("%05d", g_ritfreq < 0 ? -g_ritfreq : g_ritfreq);
            t[0] = g_ritfreq < 0 ? '-' : '+';
            Send("RO" + t + ";");
        }
    } else if (ts990) {
        // RIT and XIT share g_ritfreq, so either switch being on is enough to send it. While both
        // are off g_lastrit keeps its old value and the change goes out later.
        if (g_ritfreq != g_lastrit && (g_ritstatus || g_xitstatus)) {
            g_lastrit = g_ritfreq;
            Send(strprintf(g_ritfreq >= 0 ? "RU%05d;" : "RD%05d;", g_ritfreq >= 0 ? g_ritfreq : -g_ritfreq));
        }
    } else if (g_k2 == model::kK2) {
        // The K2 takes its offset only in 10 Hz steps up and down.
        if (g_ritfreq != g_lastrit && g_ritstatus) {
            g_ritfreq = (g_ritfreq + 5) / 10 * 10;
            for (int guard = 0; g_lastrit != g_ritfreq && guard < 1000; ++guard) {
                const int before = g_lastrit;
                if (g_lastrit < g_ritfreq) {
                    Send("RU;");
                    g_lastrit += 10;
                } else {
                    Send("RD;");
                    g_lastrit -= 10;
                }
                if (g_lastrit == before) g_lastrit = g_ritfreq;
            }
        }
    } else if (!IsK3Group() && !IsPowerSdrGroup()) {  // the PowerSDR group has its "ZZRF" above
        // Zero is sent as one "RC;", and only if an offset was out before. Other offsets are left
        // to SendRit unless g_ritwalking is set.
        if (g_ritfreq == 0) {
            if (g_lastrit != 0) Send("RC;");
            g_lastrit = 0;
        } else if (!g_ritwalking) {
            SendRit();
        }
    }
    // The switch follows the offset. The FT-891 has one common switch, so the "EX0518" digit first
    // picks what it acts on: 0 for RIT, 1 for XIT, 2 for both.
    if (g_ritstatus != g_radiorit) {
        g_radiorit = g_ritstatus;
        if (g_ft891) {
            if (g_ritstatus) Send(g_xitstatus ? "EX05182;" : "EX05180;");
            Send((g_ritstatus || g_xitstatus) ? "CF010;" : "CF000;");
        } else {
            Send(strprintf("RT%d;", g_ritstatus));
        }
        if (g_yaesu) SetTuningLock(800);
    }
    if (g_xitstatus != g_radioxit) {
        g_radioxit = g_xitstatus;
        if (g_ft891) {
            if (g_xitstatus) Send(g_ritstatus ? "EX05182;" : "EX05181;");
            // The common switch stays on while either function is still in use.
            Send((g_ritstatus || g_xitstatus) ? "CF010;" : "CF000;");
        } else {
            Send(strprintf("XT%d;", g_xitstatus));
            if (g_yaesu) SetTuningLock(800);
        }
    }
    if (IsPowerSdrGroup() && g_xitstatus) Send(strprintf("ZZXF%05d;", g_ritfreq));
    SendPassband();
}

// The pass band after the frequency: the PowerSDR group re-sends its filter edges, the Elecraft radios
// their pass-band centre, the Kenwood and Yaesu radios their IF shift.
void SendPassband() {
    const int pbt = pbtactive == 1 ? (g_swlpanel ? g_swlpanel->Pbt() : g_pbtoffset) : 0;
    const bool cw = g_mode == MODE_CW || g_mode == MODE_CWR;
    if (IsPowerSdrGroup() || g_sdrconsole) {
        // p serves only for the comparison, as SetFilter works out the edges. Mirroring it in LSB
        // makes a change of sideband with an offset of 200 count as a change, from 200 to -200.
        const int p = g_mode == MODE_LSB ? -pbt : pbt;
        if (p != g_lastpbt) {
            SetFilter(g_rxfilter);
            g_lastpbt = p;
        }
    } else if (IsK3Group()) {
        const int h = ActiveFilterWidth(g_rxfilter) / 2;
        WriteTrace(strprintf("pbtactive %d, pbtfreq %d, halfw %d", pbtactive, pbt, h));
        int c;
        // The radio takes a centre frequency, so the offset is added to the mode's natural centre.
        // On a K3 in SSB an offset of 200 gives 1700 and "IS 1700;"; a K4 with a 2800 Hz filter
        // gives 1400 + 200 = 1600, sent in tens as "IS0160;".
        if (pbtactive == 1 && pbt != 0) {
            if (cw) {
                if (g_k4) {
                    c = pbt + std::max(g_bfo, h);
                } else {
                    // The K3 centre in CW is the pitch less the measured correction: offset 100,
                    // pitch 600 and correction 20 give 680.
                    c = pbt + g_bfo - g_cwfcorr;
                    WriteTrace(strprintf("m_PbtFreq %d, g_cwfcorr %d", pbt, g_cwfcorr));
                }
            } else {
                c = pbt + (g_k4 ? h : 1500);
            }
            c = std::max(c, 0);
            g_pbtcentred = 0;
        } else {
            // Without an offset the K4 still gets a computed centre, which changes with filter
            // width or pitch, while the K3 gets the fixed value 9000.
            g_pbtcentred = 1;
            c = g_k4 ? (cw ? std::max(g_bfo, h) : h) : 9000;
        }
        if (c != g_lastpbt) {
            g_lastpbt = c;
            if (g_k4)
                Send(strprintf("IS%04d;", c == 9000 ? 9000 : std::min(c / 10, 9999)));
            else
                Send(strprintf("IS %04d;", std::min(c, 9999)));
            SetTuningLock(1800);
        }
    } else if (IsTs480Group() && g_kenwood70 == kenwood70::kTs990S) {
        SendPbtShift();
    } else if (g_k2 == model::kTs570D || g_k2 == model::kTs570S || IsTs480Group() || IsYaesuGroup() ||
               ((g_k2 == model::kTs870S || g_k2 == model::kTs2000) && cw)) {
        SetIfShift();
    }
}

// Kachina: 'R' and a 32-bit tuning word with the antenna bits in its top byte.
void SendKachinaFrequency(double w) {
    WriteTrace(strprintf("diff %02.6f", g_lastsentfreq - w));
    // Taken before g_lastsentfreq is overwritten, since the filter decision at the end needs the
    // size of the jump.
    const double diff = g_lastsentfreq - w;
    // g_kachinaresend forces the record out at an unchanged frequency, for instance when just the
    // antenna bits differ.
    if (!doublecompare(g_lastsentfreq, w) && !g_kachinaresend) return;
    g_kachinaresend = 0;
    g_lastsentfreq = w;
    // The correction in hertz grows with the whole megahertz: at 14.2 MHz and a setting of 10 it
    // is (14 + 10) * 10 / 20 = 12 Hz.
    const long long corr = (static_cast<long long>(w) + 10) * g_frequencycorrection / 20;
    // At 10 MHz without correction, 85000000 * 2.2369621333 truncates to 0x0B555555. At such
    // frequencies the two highest bits are zero and leave room for the antenna: with 0x40 the
    // bytes are 4B 55 55 55.
    const auto n =
        static_cast<std::uint32_t>(((w + static_cast<double>(corr) / 1e6) * 1e6 + 75000000.0) * 2.2369621333);
    const unsigned antenna = KachinaAntennaBits();
    const char rec[5] = {'R', static_cast<char>(((n >> 24) + antenna) & 0xff),
                         static_cast<char>((n >> 16) & 0xff), static_cast<char>((n >> 8) & 0xff),
                         static_cast<char>(n & 0xff)};
    SendToRadio(rec, 5);
    // A jump of more than 30 kHz also re-sends the filter.
    if (diff > 0.03 || diff < -0.03) SetFilter(g_rxfilter);
}

// Kachina RIT ('j' near zero, 'J' beyond) and pass-band ('I'), each in 10 Hz units as one byte.
void SendKachinaOffsets() {
    // RIT off is treated as offset 0, so switching it off sends a zero record. A negative offset
    // travels in two's complement: -250 Hz is -25, byte 0xE7.
    const int r = g_ritstatus == 1 ? g_ritfreq : 0;
    if (r != g_lastrit) {
        g_lastrit = r;
        const char cmd[2] = {(r >= -790 && r <= 790) ? 'j' : 'J', static_cast<char>((r / 10) & 0xff)};
        SendToRadio(cmd, 2);
    }
    int p = (pbtactive == 1 && g_pbtoffset != 0) ? g_pbtoffset : 0;
    // The limits make p / 10 run from -128 to 127, exactly the range of one signed byte.
    p = p < -1280 ? -1280 : p > 1270 ? 1270 : p;
    if (p != g_lastpbt) {
        g_lastpbt = p;
        const char cmd[2] = {'I', static_cast<char>((p / 10) & 0xff)};
        SendToRadio(cmd, 2);
    }
}

// XK2000 pass-band: "PB" and the signed offset.
void SendXk2000Passband() {
    const int p = (pbtactive == 1 && g_pbtoffset != 0) ? g_pbtoffset : 0;
    if (p == g_lastpbt) return;
    g_lastpbt = p;
    // The plus sign is written out because %d supplies only a minus: 0 gives "PB+0" and -150 gives
    // "PB-150".
    const std::string cmd = strprintf(p < 0 ? "PB%d" : "PB+%d", p);
    SendToRadio(cmd.data(), static_cast<int>(cmd.size() > 10 ? 10 : cmd.size()));
    g_xk2000pbtsent = 1;
}

}  // namespace

// Returns values in the top two bits only, so adding them to the tuning word's high byte leaves
// its lower six bits alone. The receive antenna is tested first, which settles the case of both
// being 0 as 0x40.
unsigned KachinaAntennaBits() {
    if (g_kachinarxant == 0) return g_kachinatxant == 1 ? 0x00 : 0x40;
    if (g_kachinatxant == 0) return g_kachinarxant == 1 ? 0xC0 : 0x40;
    return 0x80;
}

namespace {
// Returns 0 for equal texts, -1 if last is lower and 1 if it is higher. The order comes from
// numbers, since as text "999999999" would sort after "1000000000".
int CompareHzTexts(const std::string& d1, const std::string& d2, double last, double next) {
    // Whole hertz: every digit counts, also above 1 GHz where the text grows past nine characters.
    return d1 == d2 ? 0 : (Hz(last) < Hz(next) ? -1 : 1);
}
}  // namespace

// Differences below a hertz vanish: 14.0740001 and 14.0740004 MHz both format as 014074000 and
// give 0. Each call writes a trace line.
int doublecompare(double last, double next) {
    const std::string d1 = strprintf("%09.0f", last * 1e6);
    const std::string d2 = strprintf("%09.0f", next * 1e6);
    const int rc = CompareHzTexts(d1, d2, last, next);
    WriteTrace(strprintf("doublecompare rc %d, d1 %s, d2 %s", rc, d1.c_str(), d2.c_str()));
    return rc;
}

// Gives the same result as doublecompare without the trace. Values with different bits still go
// through the texts and can compare equal.
int FreqCompareQuiet(double last, double next) {
    // Asked on every poll tick: the same value (to the bit) formats to the same text, so it needs no texts.
    if (std::bit_cast<std::uint64_t>(last) == std::bit_cast<std::uint64_t>(next)) return 0;
    return CompareHzTexts(strprintf("%09.0f", last * 1e6), strprintf("%09.0f", next * 1e6), last, next);
}

// Sends the current state of VFO A and what depends on it: second receiver, band data, offsets,
// pass band and transmit frequency. radio_freq stays the displayed value throughout; only the
// local w is converted.
void setradiof() {
    WriteTrace(strprintf("setradiof VFO A %011.0f, VFO B %011.0f, pbtstat %d, pbtfreq %d", radio_freq * 1e6,
                         OPP_radio_freq * 1e6, g_swlpanel ? g_swlpanel->PbtOn() : 0,
                         g_swlpanel ? g_swlpanel->Pbt() : 0));
    // Radios that hand their own state over at start are not tuned before they have.
    if (g_tentec == tentec::kJupiterOrOmniFrontPanel && g_jupstart && g_startsync < 1) return;
    if (g_omni7fp && g_omni7start && g_startsync < 0) return;
    // Returning before g_freqsent is set leaves no sign that a frequency went out.
    if (g_flexstart && g_k2 && g_idreceived == 0) {
        WriteTrace("skip send freq, radio init not started");
        return;
    }
    g_freqsent = 1;
    g_memorychannelmode = 0;  // a frequency leaves the radio's memory channel
    SwapRadioByCoverage();
    // g_tunerrecall marks a recall as pending, so a run of tuning steps does not restart its
    // timer.
    if (g_internaltuner == 4 && g_tunerrecall == 0) {
        g_tunerrecall = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_TUNER_RECALL, 100);
    }
    const bool rx331 = g_rx340only || rx331dir;
    const bool rx331secondonly = rx331 && !g_rx340only && g_tentec == tentec::kDefault && !g_rx320;
    if (sweepactive && !rx331secondonly) g_sweeppanel.SetCursorFrequency(radio_freq);
    if ((g_rx2type != rx2type::kNone || rx331) && g_diversity == 0 && !sweepactive && !g_sweepsecond) {
        // The flag is up only during this call, so it marks setradiof as the caller.
        g_rx320fromsetradiof = 1;
        rx320transfer();
        g_rx320fromsetradiof = 0;
    }
    if (!g_antmanual && g_mainwin) {
        if (g_mainwin->memsub(15, 0, 0)) {
            if (!g_radioserver) g_mainwin->memsub(19, 0, 0);
        } else if (!g_portname[PORT_SERIALCD].empty() || g_vexa) {
            g_mainwin->SetBandDataByFreq();
        }
    }
    if (g_tvnport) SendBandCode();
    double w = radio_freq;
    g_xvcorr = 0;
    bool transverted = false;
    for (int i = 1; i <= 5; ++i) {
        const UserTransverter& t = g_usertransverters[i];
        if (!t.enabled) continue;
        double low = t.lower, high = t.upper;
        // Ranges starting above 10 MHz are widened by 1 MHz at both ends: 144 to 148 accepts
        // frequencies between 143 and 149, ends excluded.
        if (low > 10.0) {
            low -= 1.0;
            high += 1.0;
        }
        if (!(low < w && w < high)) continue;
        // The offset is subtracted for ranges above 30 MHz and added below: 144.2 MHz with offset
        // 116 tunes 28.2. Either way g_xvcorr is what must be added to w to get the displayed
        // frequency back.
        if (t.lower > 30.0) {
            w -= t.offset;
            g_xvcorr = t.offset;
        } else {
            w += t.offset;
            g_xvcorr = -t.offset;
        }
        SetTransverterOffset(i, 1);
        transverted = true;
        // The first enabled entry that matches wins, so the order of the table decides between
        // overlapping ranges.
        break;
    }
    if (!transverted) {
        // The built-in 6 m and 2 m converters of radios without those bands.
        const bool has6m = RadioCovers6m();
        const bool sdr = g_sunsdr || g_expert;
        // A zero offset makes the conversion below leave w unchanged on these radios.
        const double sixm = sdr ? 0 : g_sixmeteroffset;
        const double twom = sdr ? 0 : g_twometeroffset;
        if (!has6m && w > 49 && w < 55) {
            w -= sixm;
            g_xvcorr = sixm;
        }
        const bool has2m = (g_k2 == model::kTs2000 || IsPowerSdrGroup() ||
                            g_yaesu20 == yaesu20::kFt991Group || g_rx340 == rx340::kRx400) &&
                           !(slicemode::IsNetwork(g_slicemode) || g_sdrconsole);
        if (w > 143 && w < 149 && !has2m) {
            w -= twom;
            g_xvcorr = twom;
            SetTransverterOffset(20, 1);
        }
    }
    if (!sweepactive) ApplyBandAmpDrive(radio_freq, 0);

    if (g_xk2000) {
        // No frequency command is sent for this radio here; the value is just recorded, and only
        // the pass band goes out.
        if (doublecompare(g_lastsentfreq, w)) g_lastsentfreq = w;
        SendXk2000Passband();
    } else if (g_kachina) {
        SendKachinaFrequency(w);
        SendKachinaOffsets();
    } else if (g_k2) {
        SendSemicolonFrequency(w);
        SendSemicolonRit();
    } else {
        SetTenTecFrequency(w);
    }
    if (rx331) {
        // The receiver of the RX-331 family takes its own frequency, passband and RIT records.
        const int row = g_rxfilter;
        const int width =
            (row >= 1 && row < kFilterTableRows) ? ParseFilterNameHz(g_filtertable[row].name) : 0;
        SetRX340Freq(w, pbtactive == 1 ? g_pbtoffset : 0, g_ritstatus == 1 ? g_ritfreq : 0, width);
    }

    TXFreq();
    // Station lookup and transmit checks are skipped during a sweep, unless an RX-331 runs beside
    // the main radio.
    if (!sweepactive || (rx331 && !g_rx340only)) {
        ApplyBandAmpDrive(radio_freq, 0);
        const int key = static_cast<int>(radio_freq * 2000);
        if (key != g_stationkey) FindStationAtFrequency(radio_freq);
        g_stationkey = key;
        g_memtunepending = 0;
        if (g_txenable) UpdateTxEnableByBand();
    }
    if (g_diversity && g_k2 != model::kK3DualOrK4) {
        OPP_radio_freq = radio_freq;
        if (g_swlpanel) g_swlpanel->SetFrequency2(OPP_radio_freq);
        // The RX-320 is tuned through the delayed action 5, the one TuneVFOB arms. With a VFO A
        // commit pending (action 1) VFO B is set directly, as the timer is already taken.
        if (g_rx2type == rx2type::kRx320 && g_rxtimer != 1) {
            if (g_rxtimer == 0) {
                g_rxtimer = 5;
                if (g_mainwin) {
                    g_mainwin->KillTimer(TIMER_TUNE_END);
                    g_mainwin->SetTimer(TIMER_TUNE_END, 50);
                }
            }
        } else {
            SetVFOB();
        }
    }
    if (g_alinco2) {
        char buf[32];
        const int n = FormatAlincoFreq(w, buf, sizeof buf);
        if (n > 0) SendToAlinco(buf, n);
    }
    if (g_operatorclient || (g_perseuspan && g_thp) || (tentec::IsJupiterOrArgonautV(g_tentec) && g_polling))
        SetTuningLock(1820);
    if (IsK3Group()) {
        tuningk3 = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_FREQ_ECHO, 5000);
        WriteTrace("Timer K3 on");
    }
    if (((g_thplog && g_thp) || g_trxpan) && !sweepactive && !g_sweepsecond && !g_bandchanging) thplog();
    if (g_tunepulse) {
        // Cleared before the pauses, so that another pass through setradiof meanwhile cannot start
        // a second pulse.
        g_tunepulse = 0;
        if ((g_mode == MODE_CW || g_mode == MODE_CWR) && IsPowerSdrGroup() &&
            !slicemode::IsNetwork(g_slicemode) && g_hermes == hermes::kFlex) {
            UiPause(100);
            Send("ZZTU1;");
            UiPause(100);
            Send("ZZTU0;");
        }
    }
}

// Raises g_tuning and restarts the timer that ends it. Timeouts up to 800 ms are used as given;
// longer ones are extended by g_extendedsettle.
void SetTuningLock(unsigned int timeoutMs) {
    unsigned int period =
        timeoutMs > 800 ? timeoutMs + static_cast<unsigned int>(g_extendedsettle) : timeoutMs;
    const unsigned int now = GetTickCount();
    // A slice radio reports its own state, but a transmit function still to be undone (the CW
    // identification's restore) needs the lock's end all the same.
    if (slicemode::IsNetwork(g_slicemode) && g_tunestate == 0 && g_specialtx == 0) {
        WriteTrace("leave tuning unchanged because f6k");
        return;
    }
    g_tuning = 1;
    WriteTrace("Set g_tuning = 1 main");
    if (g_mainwin) g_mainwin->KillTimer(TIMER_TUNING_END);
    // The deadline only moves later; unsigned arithmetic carries it over the wrap of the tick count.
    if (g_tuninglockrunning && static_cast<int>(g_tunedeadline - (now + period)) > 0)
        period = g_tunedeadline - now;
    if (g_mainwin) g_mainwin->SetTimer(TIMER_TUNING_END, period);
    g_tuninglockrunning = 1;
    g_tunedeadline = now + period;
    WriteTrace(
        strprintf("Tuning timeout %d, timeoutx %d", static_cast<int>(timeoutMs), static_cast<int>(period)));
}

namespace {

// Stores what the timer is to commit: 1 for VFO A, 5 for VFO B, 6 for VFO B in split. Callers test
// g_rxtimer for 0 first, so turning the knob steadily does not keep pushing a pending commit back.
void ArmTuneEnd(int action, UINT periodMs) {
    g_rxtimer = action;
    if (g_mainwin) {
        g_mainwin->KillTimer(TIMER_TUNE_END);
        g_mainwin->SetTimer(TIMER_TUNE_END, periodMs);
    }
}

}  // namespace

// Shows the new value at once and leaves the sending to the timer, which gathers quick knob steps
// into one commit. radio_freq must already hold a checked frequency.
void ApplyVFOA() {
    if (g_swlpanel) {
        g_swlpanel->SetVfoAValue(radio_freq);
        g_swlpanel->SetFrequency(radio_freq);
    }
    if (rx331dir && (g_rx331delay != 0 || g_step > 100)) {
        // The receiver settles between steps: a commit of its own, no tuning lock.
        if (g_rxtimer == 0) ArmTuneEnd(1, static_cast<UINT>(g_rx331delay + (g_step > 100 ? 50 : 0)));
        return;
    }
    if (slicemode::IsNetwork(g_slicemode)) {
        setradiof();
        if (g_swlpanel) g_swlpanel->SetFrequency(radio_freq);
        return;
    }
    if (g_rxtimer == 0)
        ArmTuneEnd(1, (g_rx320 || g_tentec || g_k2 || g_omni7 == omni7::kEthernet) ? 100
                      : g_kachina                                                  ? 150
                                                                                   : 30);
    // The lock is much longer than the commit delays above, so it is still up when the frequency
    // goes out.
    SetTuningLock(800);
    if (g_thplog && g_thp && !g_lppandirect) {
        g_tuning2 = 1;
        WriteTrace("tuning2 on a");
        if (g_mainwin) {
            g_mainwin->KillTimer(TIMER_TUNING2_OFF);
            g_mainwin->SetTimer(TIMER_TUNING2_OFF, 100);
        }
    }
}

// Moves VFO B by a signed step in hertz. A step out of range leaves the frequency as it was, but
// the rest still runs with the old value.
void TuneVFOB(double stepHz) {
    if (g_sweepb) return;
    const double f = OPP_radio_freq + stepHz / 1e6;
    if (CheckFreqRange(f) == 0) OPP_radio_freq = f;
    if (g_rx2type != rx2type::kNone) {
        if (g_dual && g_rxtimer == 0) {
            ArmTuneEnd(5, 50);
            if (g_rx2type == rx2type::kSecondK2) SetTuningLock(800);
        } else if (!g_dual && g_split) {
            TXFreq();
        }
    } else if (rx331dir) {
        if (g_dual)
            SetVFOB();
        else if (g_split)
            TXFreq();
    } else if ((g_split || g_omni7fp) && g_k2 == model::kNone) {
        TXFreq();
    }
    // Runs in addition to the second-receiver branch. If that has armed action 5, g_rxtimer is no
    // longer 0 and no second action replaces it.
    if (g_k2) {
        if (g_split) {
            if (g_rxtimer == 0) {
                WriteTrace("timer1 6");
                ArmTuneEnd(6, 50);
                SetTuningLock(800);
            }
        } else if ((g_dual || g_vfobreceived || slicemode::IsNetwork(g_slicemode)) && g_rxtimer == 0) {
            WriteTrace("timer1 5");
            ArmTuneEnd(5, 50);
            SetTuningLock(800);
        }
    }
    if (g_swlpanel) {
        g_swlpanel->SetVfoBValue(OPP_radio_freq);
        g_swlpanel->SetFrequency2(OPP_radio_freq);
    }
    if (g_dual && !g_rx320transferfile.empty()) rx320transfer();
}
