// The readers of the second port: a second K2 (";" replies), the RX-320/RX-350/second Talvane (short binary
// records) and the RX-331 family (S-meter, status, version, built-in test and lockout reports), which may
// also be the main receiver.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "memories/sweep.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/command/split_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/receiver_sections.h"
#include "radio/reply/reply_buffers.h"
#include "radio/reply/second_rx.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_smeter2 = -1;
// Set by a 'V' or 'R' record in ProcessRx331Bytes; nothing in these readers clears it again.
int g_rx2versionknown = 0;
int g_k2secant = 0;
int g_k2secprobe = 0;
int g_k2secerror = 0;
int g_vfobreported = 0;
int g_newjupsecond = 0;
int g_rx331prevshown = 0;
int g_rx340statusseen = 0;
int g_notchoffset = 0;
std::string g_bitetext;

namespace {

constexpr int kBiteBytes = 256;
constexpr int kRx320Carry = 500;

// The first g_k2seccount bytes are what k2parse left over from the last read; ReadSecondK2 puts
// them in front of the fresh bytes.
char g_k2seccarry[512];
int g_k2seccount = 0;
// Holds the start of a record cut off between two reads. Only records shorter than 4 or 6 bytes
// are carried, so g_rx320count stays far below the size.
char g_rx320carry[kRx320Carry];
int g_rx320count = 0;
// The last reading before the fall limit, and how often in a row it came back unchanged.
int g_stuckprev = 0;
int g_stuckcount = 0;
// The frequency at the previous RX-400 meter record, which lets Rx331Meter tell a second weak
// reading from a first one.
double g_scanlastfreq = 0;
// Latch of StatusRequest: 1 from the sent "J" until the '0' status, so a '1' repeated in many
// records is answered once.
int g_statusrequest = 0;
char g_bitebuf[kBiteBytes];
int g_bitefill = 0;
// Set while an RX-331 report is being read: a message box it opens runs a loop whose ticks must not read
// the port again and start on the same bytes.
int g_rx331busy = 0;

void SendSecond(const std::string& s) { SendToSecondRx(s.data(), static_cast<int>(s.size())); }

// Callers divide by this, so a zero or negative setting becomes 1.
int SweepDynamic() { return std::max(g_sweepdynamic, 1); }

// The decimal number at text[from..] within len bytes (sign and digits); 0 when there is none.
long Number(const char* text, int len, int from, int maxDigits = 12) {
    // A position outside the text gives 0, so callers may pass a field position without checking
    // the record's length first.
    if (from < 0 || from >= len) return 0;
    int i = from;
    bool neg = false;
    if (text[i] == '-' || text[i] == '+') {
        neg = text[i] == '-';
        ++i;
    }
    long v = 0;
    // Stops at the first character that is no digit or after maxDigits: "X057" from position 1
    // with 3 digits gives 57.
    for (int d = 0; i < len && d < maxDigits && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++d)
        v = v * 10 + (text[i] - '0');
    return neg ? -v : v;
}

// Copies at most 19 allowed characters into a zero-filled field, so atof gets a terminated string
// though the report has none. "14.250000I2" gives 14.25; an empty field gives 0, and so does a
// leading sign when sign is false.
double Decimal(const char* text, int len, int from, bool sign) {
    char field[20] = {};
    int n = 0;
    for (int i = from; i < len && n < 19; ++i) {
        const char c = text[i];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || (sign && (c == '+' || c == '-'))))
            break;
        field[n++] = c;
    }
    return std::atof(field);
}

// A field value of a status report held to what any of its fields can mean (kHz, dB, steps): a run of
// digits longer than that would not fit the integers it becomes.
double InRange(double v) { return std::clamp(v, -100000.0, 100000.0); }

// The meter compensation (dB) as a whole number, whatever the settings file holds.
int MeterComp() {
    if (!(g_smetercomp == g_smetercomp)) return 0;  // not a number
    // Clamped before the cast, because converting a double beyond the range of int is undefined.
    // The test above must come first, as a NaN passes through clamp unchanged.
    return static_cast<int>(std::clamp(g_smetercomp, -1000.0, 1000.0));
}

// Read from the serial poll: a notice, so the timers go on while it is up.
void ShowBox(const std::string& text, const char* caption) { platform::ShowNotice(g_mainwin, text, caption); }

// ---- Second K2 ----

void ApplyModeB(char mode) {
    // A zero or unchanged mode ends here, so the mode repeated in each IF reply neither redraws
    // the panel nor sets the bandwidth again.
    if (mode == 0 || mode == g_modeb) return;
    g_modeb = mode;
    g_lastmodeb = mode;
    if (g_swlpanel) {
        g_swlpanel->SetModeBValue(mode);
        g_swlpanel->ShowModeB();
    }
    // The filter number stays the same, but its bandwidth is processed again under the new mode,
    // so g_modeb has to be set before this call.
    ProcessK2Bandwidth(g_k2filterb, 1);
}

double ReplyMHz(const ReplyBuffer& b) {
    char text[16] = {};
    // The frequency is the eleven digits behind the letters; the buffer is cut at position 13.
    const int n = std::min(b.len, 13);
    // "FB00014250000" leaves "00014250000" in text, which is 14250000 Hz and returns 14.25.
    for (int i = 2; i < n; ++i) text[i - 2] = b.text[i];
    return std::atof(text) / 1e6;
}

// Sets the panel's value and OPP_radio_freq together, since ProcessSecondK2Text compares the next
// report with the panel's value, or with OPP_radio_freq when there is no panel.
void ShowVfoB(double f) {
    if (g_swlpanel) g_swlpanel->SetVfoBValue(f);
    OPP_radio_freq = f;
    if (g_swlpanel) g_swlpanel->SetFrequency2(f);
}

// ---- RX-320 family ----

int Rx320Value(int v, int* sunits) {
    // Zero has no logarithm and is treated as 1, which returns 0.
    if (v == 0) v = 1;
    int n = 0;
    while ((1 << n) < v && n < 30) ++n;
    int h = n > 0 ? 1 << (n - 1) : 1;
    if (h == 0) h = 1;
    *sunits = n;
    return (v - h) * 256 / h + n * 256;
}

// ---- RX-331 family ----

void ShowMainMeter(int r) {
    if (!g_rx2rx340) {
        if (r > g_smeterpeak) {
            g_smeterpeak = r;
            // A new peak is held for g_peakcount records before it starts to fall.
            g_peakhold = g_peakcount;
        } else if (g_peakhold > 0) {
            --g_peakhold;
        }
        // Once the hold has run out the peak loses a fifth per record, 1000 to 800 to 640. The
        // product is formed in long long so that it cannot overflow int.
        if (g_peakhold <= 0) g_smeterpeak = static_cast<int>(static_cast<long long>(g_smeterpeak) * 8 / 10);
        g_smeterpeak = std::max(g_smeterpeak, 1);
    }
    r = std::max(r, 1);
    // While transmitting neither meter is written, but the main receiver's peak above has already
    // been carried on.
    if (g_transmitting) return;
    if (g_rx2rx340) {
        // As second receiver the reading is shown 512 lower, which is two S units of 256, and
        // never below 1.
        g_smeterb = std::max(r - 512, 1);
        return;
    }
    if (g_swlpanel) {
        ShowSMeterPeakText();
        g_swlpanel->ShowMeterValue(r, 4, 0);
        g_swlpanel->ShowMeterPeak(g_smeterpeak, 4);
    }
}

// Looks at the status letters behind the meter value. "X057S1" sends "J" once; "X057S0" with its
// CR releases the latch for the next request. Records under 6 bytes are left alone, so the fixed
// positions stay inside the data.
void StatusRequest(const char* rec, int len) {
    if (!g_getrx340local || len < 6 || rec[4] != 'S') return;
    if (!g_statusrequest && rec[5] == '1') {
        SendSecond("J\r");
        g_statusrequest = 1;
    } else if (g_statusrequest && len >= 7 && rec[5] == '0' && rec[6] == '\r') {
        g_statusrequest = 0;
    }
}

// An S-meter record of the RX-331 family: X and three digits (the RX-400: S3 and its value).
void Rx331Meter(const char* rec, int len) {
    if (g_rx340 == rx340::kRx400) {
        // Position 2 skips "S3"; the value has up to four digits, matching the six bytes
        // ProcessRx331Bytes takes off afterwards.
        g_smeter = static_cast<int>(Number(rec, len, 2, 4));
        // A station below the squelch (the threshold on the reading's own scale) is left.
        if (g_smeter < g_squelchthreshold && g_memscan) {
            // The scan moves on only at the second weak reading on one frequency. The first one
            // after a change just asks for the meter again, so a reading taken before the receiver
            // settled does not skip a station.
            if (radio_freq == g_scanlastfreq)
                g_stationwnd.TuneNextStation(0);
            else
                SendSecond("?S3\r");
        }
        // Stored after the comparison above, which needs the frequency of the record before.
        g_scanlastfreq = radio_freq;
    } else {
        g_smeter = static_cast<int>(Number(rec, len, 1, 3));
    }
    const int d = g_smeter + MeterComp();
    // Six dB make one S unit of 256, and each dB left over counts 43. A sum of 57 dB gives 9 * 256
    // + 3 * 43 = 2433. A negative sum gives a negative reading, which the uses below raise to 0 or
    // 1.
    int r = (d / 6) * 256 + (d % 6) * 43;
    g_smeternow = r;
    // Watches for a meter that repeats exactly the same value of two S units or more. The eleventh
    // repeat in a row sends "#" and starts the count afresh; a different reading clears it.
    if (rx331dir && g_rxfilter >= 51 && r > 511 && !g_radioswapped && r == g_stuckprev) {
        if (++g_stuckcount > 10) {
            SendSecond("#\r");
            g_stuckcount = 0;
        }
    } else {
        g_stuckcount = 0;
    }
    // Stored before the fall limit changes r, otherwise the comparison would run against a
    // displayed value and not the receiver's own.
    g_stuckprev = r;
    g_sweeplevel = r / 256;
    // Sweeps get the reading before the fall limit, so a strong point does not lift the weaker
    // ones measured after it. Negative readings become 0 first, as the cast to unsigned would turn
    // them into huge levels.
    if (sweepactive && g_rx340only)
        Signallevel(radio_freq, static_cast<unsigned>(std::max(r, 0) * 5 / SweepDynamic()));
    if (g_sweepb && g_rx2rx340)
        Signallevel(OPP_radio_freq, static_cast<unsigned>(std::max(r, 0) * 5 / SweepDynamic()));
    // The shown reading falls by at most 3 % per record.
    if (r < 0.97 * g_rx331prevshown) r = static_cast<int>(0.97 * g_rx331prevshown);
    ShowMainMeter(r);
    // Keeps the limited value, so the fall goes on from what was shown: with a reading that drops
    // from 2000 to 500, the next records show 1940 and then 1881.
    g_rx331prevshown = std::max(r, 1);
    g_secondpollpending = 0;
    g_rx2silence = 0;
}

// Turns the collected report into the text for the box. Levels 1 and 2, and level 3 of the RX-400,
// show the report itself; otherwise two bit masks are spelled out as test names. Called by
// AppendBite when the CR has come.
void ShowBite() {
    std::string buf(g_bitebuf, static_cast<size_t>(g_bitefill));
    g_bitefill = 0;
    // Copied before the box opens, since timers run on while it is up; the caption and the button
    // cleared afterwards then belong to the same level.
    const int level = g_bitelevel;
    std::string text;
    std::string caption = strprintf("Bite Level %d", level);
    if (level == 1 || (level == 3 && g_rx340 == rx340::kRx400)) {
        text = caption + " " + buf;
    } else if (level == 2) {
        // Breaks the line in the box after the fourth character. A report shorter than five
        // characters has no such position and is shown as it is.
        if (g_rx340 != rx340::kRx400 && buf.size() >= 5) buf[4] = '\r';
        text = caption + " " + buf;
    } else {
        // Two bit masks: the digits after position 5, and the number after a ':'.
        int b1 = 0, b2 = 0;
        bool haveb1 = false;
        const int end = std::min(static_cast<int>(buf.size()), 20);
        // With "12:3" from position 5 on, b1 becomes 12 (bits 2 and 3) and b2 becomes 3 (bits 0
        // and 1). The search ends at the ':' or before position 20; a mask that is not found stays
        // 0 and adds no lines.
        for (int i = 5; i < end; ++i) {
            if (buf[static_cast<size_t>(i)] == ':') {
                b2 = static_cast<int>(Number(buf.data(), static_cast<int>(buf.size()), i + 1, 6));
                break;
            }
            if (!haveb1 && std::isdigit(static_cast<unsigned char>(buf[static_cast<size_t>(i)]))) {
                b1 = static_cast<int>(Number(buf.data(), static_cast<int>(buf.size()), i, 6));
                haveb1 = true;
                while (i + 1 < end &&
                       std::isdigit(static_cast<unsigned char>(buf[static_cast<size_t>(i + 1)])))
                    ++i;
            }
        }
        WriteTrace(strprintf("b1 %d, b2 %d", b1, b2));
        // An entry's index is its bit number in the mask, so neither list may be reordered.
        static const char* const kB1[8] = {"Generate Audio Tone and Measure with CPU A/D\n",
                                           "Check LO1 Lock Status\n",
                                           "Check LO2 Lock Status\n",
                                           "Check LO3 Lock Status\n",
                                           "Check REF Lock Status\n",
                                           "Check LO1 Loop Lock Time\n",
                                           "Check LO2 Loop Lock Time\n",
                                           "Check Last Power Up For Battery Failure\n"};
        static const char* const kB2[7] = {"Check CPU/DSP Interface\n",
                                           "Check I.F. for high noise level\n",
                                           "Check I.F. for normal signal levels\n",
                                           "Check S-Meter Level\n",
                                           "Apply Manual AGC and Measure\n",
                                           "Remove Manual AGC and Measure\n",
                                           "DSP Reset Failure Flag\n"};
        // substr from position 0 also works on an empty or shorter report, which then just gives
        // fewer characters.
        text = caption + " " + buf.substr(0, 4) + "\r";
        for (int bit = 0; bit < 8; ++bit) {
            if (b1 & (1 << bit)) text += kB1[bit];
            // The second list has seven entries, so bit 7 is looked up in the first list only.
            if (bit < 7 && (b2 & (1 << bit))) text += kB2[bit];
        }
    }
    g_bitetext = text;
    ShowBox(text, caption.c_str());
    // The exchange is over: the level's test button goes dark.
    if (g_transops && g_transops->GetSafeHwnd())
        g_transops->SetCheckOf(strprintf("Bite Lev %d", level), 0, 1527 + level);
    // Cleared last: ProcessRx331Bytes collects report bytes only while the level is 1 to 3, so
    // this closes the exchange.
    g_bitelevel = 0;
}

// A report may arrive over several reads. Each piece is added behind the last until a read ends
// with a CR, which shows the report and empties the buffer.
void AppendBite(const char* rec, int len, bool endsWithCr) {
    // The report is kept up to the buffer's size; what comes beyond it before the CR is dropped.
    const int room = kBiteBytes - 1 - g_bitefill;
    // With 250 bytes held, 5 more fit, so a piece of 20 bytes is cut to 5.
    const int take = std::max(0, std::min(room, len));
    if (take > 0) std::memcpy(g_bitebuf + g_bitefill, rec, static_cast<size_t>(take));
    g_bitefill += take;
    if (take < len) WriteTrace("bite report longer than its buffer, cut");
    if (endsWithCr) ShowBite();
}

// The RX-400's frequency, scan and lockout records, one after the other.
void Rx400Records(const char* p, int left) {
    std::string result;
    bool emptyseen = false;
    while (left > 0) {
        // While g_fscanfreq is set, a 13-byte "F1" record gives the frequency in Hz from position
        // 2, which becomes MHz.
        if (g_fscanfreq > 0.01 && left >= 13 && p[0] == 'F' && p[1] == '1') {
            const double f = Number(p, left, 2, 11) / 1e6;
            WriteTrace(strprintf("got frequency %4.4f", f));
            radio_freq = f;
            if (g_swlpanel) g_swlpanel->UpdatePanel(f, 0, 0, 0);
            p += 13;
            left -= 13;
        } else if (g_fscanfreq > 0.01 && left >= 16 && p[0] == '#') {
            const double f = Number(p, left, 5, 11) / 1e6;
            WriteTrace(strprintf("got scan frequency %4.4f", f));
            radio_freq = f;
            if (g_swlpanel) g_swlpanel->UpdatePanel(f, 0, 0, 0);
            p += 16;
            left -= 16;
        } else if (left >= 26 && p[0] == 'F' && p[1] == '8') {
            // Positions 2 and 3 hold the location. An 'N' at position 4 marks an empty one, whose
            // record is 19 bytes long; a programmed one has 26.
            const int loc = static_cast<int>(Number(p, left, 2, 2));
            if (p[4] == 'N') {
                WriteTrace(strprintf("loc %d not programmed", loc));
                emptyseen = true;
                p += 19;
                left -= 19;
            } else {
                WriteTrace(strprintf("loc %d has values", loc));
                // The length of 14 keeps the start inside positions 4 to 13; the end begins at
                // position 15. Both are in Hz, so "0014250000" becomes 14.25 MHz.
                const double start = Number(p, 14, 4, 10) / 1e6;
                const double end = Number(p, left, 15, 10) / 1e6;
                // The text grows by one line per location; 24 locations at most are asked for.
                if (result.size() < 4096)
                    result += strprintf("Loc %d, Start %4.4f, End %4.4f\r", loc, start, end);
                p += 26;
                left -= 26;
            }
        } else {
            break;
        }
    }
    // The boxes wait until the walk is over, so one read opens at most one. Empty locations are
    // mentioned only when no location had values.
    if (!result.empty())
        ShowBox(result, "Lockout Frequency Ranges");
    else if (emptyseen)
        ShowBox("Frequency Scan lockout ranges all empty", "Lockout Frequency Ranges");
}

}  // namespace

void ReadSecondK2() {
    char work[512 + 500 + 16];
    std::memcpy(work, g_k2seccarry, static_cast<size_t>(g_k2seccount));
    // The read is shortened by the carried bytes, so both together stay within 500 and the zero
    // bytes still fit behind them.
    const int n = SerialRead(SecondRxidCommDev, work + g_k2seccount, 500 - g_k2seccount);
    // Leaving here keeps the carried bytes for the next read.
    if (n <= 0) return;
    const int total = g_k2seccount + n;
    std::memset(work + total, 0, 10);
    g_k2seccount = 0;
    ProcessSecondK2Text(work, total);
}

// k2parse sorts the replies into one buffer per command, and the sections then run in a needed
// order. The antenna and error replies come before the meter, as they settle a probe the meter
// section started. FR comes before FA and FB, which both depend on g_rxvfoa2.
void ProcessSecondK2Text(char* work, int total) {
    if (g_trace_level > 1)
        WriteTrace(strprintf("before 2nd K2 count %d ", total) +
                   std::string(work, static_cast<size_t>(total)));
    CatReplyBuffers r;
    g_k2seccount = k2parse(work, total, g_k2seccarry, 0, r);
    WriteTrace(strprintf("From 2nd K2 count %d ", total) + std::string(work, static_cast<size_t>(total)));
    if (!r[anbuf].empty()) {
        g_k2secant = r[anbuf].len > 2 ? r[anbuf].text[2] : 0;
        // An antenna reply to the probe shows that the receiver is there and the zero reading was
        // real. A reading of 1 is put in its place, so the meter section below stores 256 instead
        // of starting the next probe.
        if (g_k2secprobe) {
            g_k2secprobe = 0;
            std::memcpy(r[smbuf].text, "0001", 5);
            r[smbuf].len = 4;
        }
    }
    if (!r[errbuf].empty()) {
        if (g_k2secprobe && g_dual) g_k2secerror = 1;
        g_k2secprobe = 0;
    }
    if (!r[smbuf].empty()) {
        // This buffer holds the digits alone, as the "0001" above shows, while in the other
        // buffers the value starts at position 2.
        const int v = static_cast<int>(Number(r[smbuf].text, r[smbuf].len, 0, 4));
        g_k2secsilence = 0;
        // Outside a sweep a zero is not taken at once: the antenna is sent again as a probe, and
        // g_smeter2 and the pending poll stay as they are until the answer comes.
        if (v == 0 && !g_sweepb) {
            g_k2secprobe = 1;
            SendSecond(g_k2secant == '1' ? "AN1;" : "AN2;");
        } else {
            g_smeter2 = v * 256;
            g_rx2silence = 0;
            if (g_sweepb) {
                // In a sweep a zero counts as a level, and the pending poll is left uncleared.
                g_sweeplevel = v;
                Signallevel(OPP_radio_freq, static_cast<unsigned>(v * 256 * 5 / SweepDynamic()));
            } else {
                g_secondpollpending = 0;
            }
        }
        if (g_dual && g_smeter2 >= 0 && g_expertrx2) g_smeterb = std::max(g_smeter2, 1);
    }
    if (!r[ifbuf].empty()) {
        if (g_dual && r[ifbuf].len > 29) ApplyModeB(k2convmode(r[ifbuf].text[29]));
        g_rx2answered = 1;
        // The antenna counts as unknown until the next antenna reply.
        g_k2secant = 0;
    }
    if (!r[mdbuf].empty() && g_dual && r[mdbuf].len > 2) ApplyModeB(k2convmode(r[mdbuf].text[2]));
    // "FR0" sets g_rxvfoa2 and anything else clears it. The FA section acts when it is set and the
    // FB section when it is clear, so one of the two reports drives VFO B.
    if (!r[frbuf].empty()) g_rxvfoa2 = r[frbuf].len > 2 && r[frbuf].text[2] == '0' ? 1 : 0;
    // Reports are ignored while g_tuning is set, so a late reply cannot pull the display back to
    // an earlier frequency.
    if (!r[fabuf].empty() && g_tuning == 0 && g_dual && !g_hdsdrif) {
        const double f = ReplyMHz(r[fabuf]);
        if (g_rxvfoa2) {
            g_lastsubfreqsent = f;
            if (doublecompare(f, g_swlpanel ? g_swlpanel->VfoB() : OPP_radio_freq)) ShowVfoB(f);
            g_vfobreported = 1;
        }
    }
    if (!r[fbbuf].empty() && g_tuning == 0 && (g_dual || g_argosplitactive)) {
        const double f = ReplyMHz(r[fbbuf]);
        if (!g_rxvfoa2) {
            g_lastsubfreqsent = f;
            if (doublecompare(f, g_swlpanel ? g_swlpanel->VfoB() : OPP_radio_freq)) {
                ShowVfoB(f);
                if (g_rx2type) {
                    WriteTrace("SRF VFOB");
                    SetVFOB();
                }
            }
        }
    }
    if (!r[gtbuf].empty() && g_dual && r[gtbuf].len > 5)
        g_agcmodeb = r[gtbuf].text[5] == '0' ? '2' : (r[gtbuf].text[4] == '2' ? '3' : '1');
    if (!r[fwbuf].empty() && g_dual && r[fwbuf].len > 6) {
        // The filter digit counts from '1' and the stored number from 0, so "FW05002" gives 1. The
        // bandwidth is processed only when that number changes.
        const int n = r[fwbuf].text[6] - '1';
        if (n != g_k2filterb) {
            g_k2filterb = n;
            ProcessK2Bandwidth(n, 1);
        }
    }
}

void ReadRx320() {
    WriteTrace("calling rx320 readfile");
    char fresh[200];
    const int n = SerialRead(SecondRxidCommDev, fresh, 200);
    if (n < 0) WriteTrace("readfile failed");
    // A failed read is passed on as well, since the step behind it still has to finish the meter.
    ProcessRx320Read(fresh, n);
}

void ProcessRx320Read(const char* fresh, int n) {
    if (n <= 0) {
        WriteTrace("no data rx320 readfile");
        // The meter is updated from the last value even when nothing came; a carried record stays
        // for the next read.
        FinishRx320Read();
        return;
    }
    // The work buffer has room for the carry and 200 fresh bytes, so a longer input from another
    // caller is cut.
    n = std::min(n, 200);
    char work[kRx320Carry + 200 + 16];
    std::memcpy(work, g_rx320carry, static_cast<size_t>(g_rx320count));
    std::memcpy(work + g_rx320count, fresh, static_cast<size_t>(n));
    if (g_rx320count) WriteTrace(strprintf("used rx320 st %d", g_rx320count));
    const int total = g_rx320count + n;
    // Cleared before the parsing, which sets it again when the joined bytes are still no full
    // record.
    g_rx320count = 0;
    ProcessRx320Bytes(work, total);
}

void ProcessRx320Bytes(const char* b, int len) {
    // In dual receive the old reading is dropped first; without a meter record in this read,
    // FinishRx320Read then leaves g_smeterb alone.
    if (g_dual) g_smeter2 = -1;
    std::string t = "From RX320 ";
    for (int i = 0; i < len; ++i)
        t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<unsigned char>(b[i])));
    WriteTrace(t);
    // Taken once at the start, so a version reply in this read changes the record format from the
    // next read on.
    const bool newfw = g_newjupsecond != 0;
    // A record counts as cut off below 4 bytes, or below 6 for the second Talvane, whose 'S' is
    // followed by four hex digits and one more byte. Its start is kept and joined with the next
    // read.
    const bool partial = (g_rx2type == rx2type::kRx320 && len > 0 && b[0] == 'X' && len < 4) ||
                         (g_rx2type == rx2type::kSecondTalvane && len > 0 && b[0] == 'S' && len < 6) ||
                         (g_rx2type == rx2type::kRx350 && len > 0 && b[0] == 'S' && len < 4);
    if (partial && len <= kRx320Carry) {
        std::memcpy(g_rx320carry, b, static_cast<size_t>(len));
        g_rx320count = len;
        WriteTrace(g_rx2type == rx2type::kRx320           ? strprintf("rx320 st %d", len)
                   : g_rx2type == rx2type::kSecondTalvane ? strprintf("2nd tvn st %d", len)
                                                          : strprintf("2nd rx350 st %d", len));
        WriteTrace("partial rx320 message");
        FinishRx320Read();
        return;
    }
    if (len >= 3 && (b[0] == 'X' || (b[0] == 'S' && (g_rx2type == rx2type::kRx350 || newfw)))) {
        const auto u = [&](int i) { return static_cast<int>(static_cast<unsigned char>(b[i])); };
        int value = 0, sunits = 0;
        if (g_rx2type == rx2type::kRx350) {
            // The RX-350 sends whole S units in one signed byte, so 9 becomes 2304.
            sunits = static_cast<signed char>(b[1]);
            value = sunits * 256;
        } else if (newfw) {
            char hex[5] = {};
            // Four hex digits give the value in 1/256 S units: "S0900" is 2304, or 9 S units. The
            // zero-filled array ends the number early when fewer digits came.
            for (int i = 0; i < 4 && 1 + i < len; ++i) hex[i] = b[1 + i];
            value = static_cast<int>(std::strtol(hex, nullptr, 16));
            sunits = value / 256;
        } else {
            // The older binary record carries a 16-bit reading, high byte first.
            value = Rx320Value(u(1) * 256 + u(2), &sunits);
        }
        g_rx2silence = 0;
        if (value >= 1) g_smeter2 = value;
        if (g_sweepb) {
            g_sweeplevel = sunits;
            Signallevel(OPP_radio_freq, static_cast<unsigned>(std::max(value, 0) * 5 / SweepDynamic()));
        } else {
            g_secondpollpending = 0;
        }
    } else if (g_rx2type == rx2type::kSecondTalvane || g_rx2type == rx2type::kRx350) {
        // Built with an explicit length because the bytes are not terminated and may contain
        // zeros.
        const std::string text(b, static_cast<size_t>(len));
        // The second Talvane starts up in steps: "RADIO" asks for the version, and the answer with
        // "VER" then initializes it. The RX-350 is initialized at "RADIO" directly.
        if (text.find("RADIO") != std::string::npos) {
            if (g_rx2type == rx2type::kSecondTalvane)
                SendSecond("?V\r");
            else
                InitializeRX320();
        }
        if (g_rx2type == rx2type::kSecondTalvane && text.find("VER") != std::string::npos) {
            // The firmware flag is set before the initialization that follows.
            if (text.find("538") != std::string::npos) g_newjupsecond = 1;
            InitializeRX320();
        }
        if (g_rx2type == rx2type::kSecondTalvane && text.find("DSP") != std::string::npos) SendSecond("P1\r");
    }
    FinishRx320Read();
}

// Ends each RX-320 read, with or without data. The second meter is shown 1024 lower, which is four
// S units, and at least 1: 2304 becomes 1280. A reading of -1 leaves the meter unchanged.
void FinishRx320Read() {
    const int dual = (g_slicemode == slicemode::kConsoleRx2 && g_hermes) ? rx2status : g_dual;
    if (dual && g_smeter2 >= 0 && !g_expert) g_smeterb = std::max(g_smeter2 - 1024, 1);
}

void ReadRx331() {
    // Tested before the read, so bytes that arrive while a box is open stay in the port for a
    // later call.
    if (g_rx331busy) return;
    char work[768 + 16];
    const int n = SerialRead(SecondRxidCommDev, work, 767);
    if (n <= 0) return;
    work[n] = 0;
    ProcessRx331Bytes(work, n);
}

void ProcessRx331Bytes(const char* data, int n) {
    if (g_rx331busy || data == nullptr || n <= 0) return;
    // Every path below must reach the end, where this is cleared; an early return in between would
    // shut the reader for good.
    g_rx331busy = 1;
    if (g_rx340 == rx340::kRx400) g_radioanswered = 1;
    if (g_rx2lost) g_rx2heard = 1;  // the meter cycle starts the receiver again
    // Skips an address prefix of '$' and one character, so "$1X057" is read from the 'X'.
    const int start = (data[0] == '$' && n >= 2) ? 2 : 0;
    // Has to follow the test of g_rx2lost above, which would no longer see the loss once it is
    // cleared here.
    if (g_pccw) {
        if (g_swlpanel) g_swlpanel->ShowLostConnectionLabel(0);
        g_rx2lost = 0;
    }
    std::string t = strprintf("From RX331 len %d %d ", n, std::min(n, 320));
    for (int i = 0; i < std::min(n, 320); ++i)
        t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<unsigned char>(data[i])));
    WriteTrace(t);
    if (n > 320) {
        std::string rest = strprintf("From RX331 rest len %d ", n - 320);
        for (int i = 320; i < n; ++i)
            rest += strprintf("%02hX ", static_cast<unsigned short>(static_cast<unsigned char>(data[i])));
        WriteTrace(rest);
    }
    const char* rec = data + start;
    int left = n - start;
    const char first = left > 0 ? rec[0] : 0;
    const bool rx400meter = g_rx340 == rx340::kRx400 && left >= 2 && rec[0] == 'S' && rec[1] == '3';
    if (left <= 0) {
        // Only the address prefix came.
    } else if (first == 'X' || rx400meter) {
        Rx331Meter(rec, left);
        if (g_rx340 == rx340::kRx400) {
            // Takes the six bytes of the meter record off, or what there is of them, so that the
            // status test and Rx400Records start at the next record.
            const int used = std::min(left, 6);
            rec += used;
            left -= used;
            StatusRequest(rec, left);
        } else {
            // Here the status letters are counted from the 'X', so the meter record is not taken
            // off.
            StatusRequest(rec, left);
        }
    } else if (first == 'F' && g_rx340 == rx340::kRx340 && left > 40) {
        ProcessRx340Status(rec, left);
    } else if (static_cast<unsigned char>(first) == 0xFE && g_rx340 != rx340::kRx331 && left > 40) {
        // The byte is compared as unsigned char because a signed char holding 0xFE is -2 and would
        // not match.
        InitializeRX320();
    } else if (first == 'V') {
        char version[5] = {};
        for (int i = 0; i < 4 && 1 + i < left; ++i) version[i] = rec[1 + i];
        g_rx2version =
            strprintf(g_rx340 == rx340::kRx340 ? "RX 340 DSP VERSION %s" : "RX 331 DSP VERSION %s", version);
        g_rx2versionknown = 1;
    } else if (first == 'R') {
        // The data need not end in a zero byte, so the search for the end is bounded by the read's
        // length.
        if (g_rx340 == rx340::kRx400) g_rx2version = std::string(data, strnlen(data, static_cast<size_t>(n)));
        g_rx2versionknown = 1;
    } else if (g_bitelevel >= 1 && g_bitelevel <= 3) {
        // Whatever no branch above recognized counts as report text while a test level is waiting.
        // The CR is looked for in the last byte of the read only.
        AppendBite(rec, left, data[n - 1] == '\r');
    }
    if (g_rx340 == rx340::kRx400 && left > 0) Rx400Records(rec, left);
    // Cleared after the last call that can open a box.
    g_rx331busy = 0;
}

// Walks the report letter by letter: "F14.25D7" sets the frequency and then the mode. Each case
// has to move i past its letter and value, or the loop would not end. i may run beyond len, which
// just ends the walk.
void ProcessRx340Status(const char* text, int len) {
    g_rx340statusseen = 1;
    // Returns the position behind a value. It is given the same dot and sign choice as the number
    // reader beside it, so both stop at the same character unless the reader's length limit comes
    // first.
    auto skip = [&](int i, bool dot, bool sign) {
        while (i < len && (std::isdigit(static_cast<unsigned char>(text[i])) || (dot && text[i] == '.') ||
                           (sign && (text[i] == '+' || text[i] == '-'))))
            ++i;
        return i;
    };
    CSwlPanel* p = g_swlpanel;
    int i = 0;
    while (i < len) {
        const char c = text[i];
        const char arg = i + 1 < len ? text[i + 1] : 0;
        switch (c) {
            case 'A':
                i = skip(i + 1, false, false);
                break;
            case 'B':
                i = skip(i + 1, true, true);
                break;
            case 'D': {
                const bool rtty = g_mode == MODE_RTTY || g_mode == MODE_RTTYR || g_mode == MODE_RTTY2 ||
                                  g_mode == MODE_RTTY2R;
                // In the RTTY modes the reported detector is passed over, as applying it would
                // replace the RTTY mode with a plain one.
                if (!rtty && p) {
                    // Forced to 1 just for the panel calls and then given back its former value,
                    // which the frequency case also reads.
                    const int saved = g_manualmode;
                    g_manualmode = 1;
                    switch (arg) {
                        case '1':
                            p->SetModeAM();
                            break;
                        case '2':
                            p->OnFm();
                            break;
                        case '3':
                        case '4':
                            p->SetModeCW();
                            break;
                        case '5':
                            p->SetModeISB();
                            break;
                        case '6':
                            p->SetModeLSB();
                            break;
                        case '7':
                            p->SetModeUSB();
                            break;
                        case '8':
                            p->SetModeSAM();
                            break;
                        default:
                            break;
                    }
                    g_manualmode = saved;
                }
                i += 2;
                break;
            }
            // These letters and the next two are stepped over with a fixed length, their values
            // unused.
            case 'E':
            case 'S':
            case 'U':
                i += 2;
                break;
            case 'H':
            case 'X':
                i += 4;
                break;
            case 'F': {
                const double f = Decimal(text, len, i + 1, false);
                i = skip(i + 1, true, false);
                // A frequency the receiver cannot hold is no report.
                if (radio_freq < 30.0 && f > 0 && f < 3000.0) {
                    const long long whole = static_cast<long long>(f);
                    // The correction is in tenths of a Hz per whole MHz: with 5 at 14.25 MHz it is
                    // 14 * 5 / 10 = 7 Hz.
                    const long long corr = whole * g_rx320frequencycorrection / 10;
                    const int rit = g_ritstatus == 1 ? g_ritfreq : 0;
                    // The correction and the RIT, both in Hz, are taken off the reported
                    // frequency, so radio_freq holds the value without them.
                    double nf = f - rit / 1e6 - static_cast<double>(corr) / 1e6;
                    if (doublecompare(nf, radio_freq)) {
                        // Called while radio_freq still holds the old frequency.
                        ApplyBandAmpDrive(radio_freq, 1);
                        // Rounds to the nearest tuning step: with 10 Hz, 14.2500037 becomes 14.25.
                        // A step of 0 would divide by zero and is left out.
                        if (!g_manualmode && g_step > 0)
                            nf = static_cast<double>(
                                     static_cast<long long>((nf + g_step / 2e6) * 1e6 / g_step)) /
                                 (1e6 / g_step);
                        radio_freq = nf;
                        setradiof();
                        if (p) p->UpdatePanel(radio_freq, 0, 0, 0);
                    }
                }
                break;
            }
            case 'I': {
                const double kHz = InRange(Decimal(text, len, i + 1, false));
                i = skip(i + 1, true, false);
                const int w = static_cast<int>(kHz * 1000);
                // Takes the first row whose width lies within 9 Hz, which absorbs the truncation
                // to whole Hz. Without a match the filter stays as it is.
                for (int row = 1; row <= 57 && row <= g_filtercount && row < kFilterTableRows; ++row) {
                    const int d = g_filtertable[row].width - w;
                    if (d > -10 && d < 10) {
                        g_radiofilter = row;
                        g_rxfilter = row;
                        g_panelfilter = row;  // the filter the panel's update shows
                        // Posted, not sent, so the panel updates after this walk has returned to
                        // the message loop.
                        if (p && p->GetSafeHwnd()) p->PostMessage(WM_COMMAND, ID_FILTER_UPDATE, 0);
                        break;
                    }
                }
                break;
            }
            case 'K':
                // Both are cleared first, so '2' leaves only the preamp on, '3' only the
                // attenuator, and another digit neither.
                m_PreAmpState = 0;
                g_attn = 0;
                if (arg == '2') m_PreAmpState = 1;
                if (arg == '3') g_attn = 1;
                g_preamp2 = m_PreAmpState;
                if (p) {
                    p->SetAttnValue(g_attn);
                    p->ShowPreampAttn();
                }
                i += 2;
                break;
            case 'M': {
                // The receiver's digits 1 and 3 are swapped against the program's characters; 2
                // and 4 are the same in both.
                const char agc = arg == '1'   ? '3'
                                 : arg == '2' ? '2'
                                 : arg == '3' ? '1'
                                 : arg == '4' ? '4'
                                              : 0;
                // No AGC character is defined for other digits: the setting is left as it is.
                if (agc) {
                    if (p) p->setagcmode(agc);
                    g_agcmode = agc;
                }
                i += 2;
                break;
            }
            case 'N': {
                const double kHz = InRange(Decimal(text, len, i + 1, true));
                i = skip(i + 1, true, true);
                g_notchoffset = static_cast<int>(kHz * 1000);
                if (p) {
                    // An offset of zero calls OnAnf only while g_anfon is 1; otherwise nothing is
                    // touched.
                    if (g_notchoffset != 0) {
                        if (g_anfon) g_notchmode = 0;
                        p->OnAnf();
                    } else if (g_anfon == 1) {
                        g_notchmode = 1;
                        p->OnAnf();
                    }
                }
                break;
            }
            case 'O': {
                const int level = static_cast<int>(Number(text, len, i + 1, 6));
                i = skip(i + 1, false, false);
                if (p) {
                    p->MoveSlider(IDC_NB_SLIDER, level);
                }
                break;
            }
            case 'P': {
                const double kHz = InRange(Decimal(text, len, i + 1, true));
                i = skip(i + 1, true, true);
                const int pbt = static_cast<int>(kHz * 1000);
                if (p) {
                    if (pbt != 0) {
                        g_pbtoffset = pbt;
                        p->SetPbtValue(pbt);
                        // OnPbt acts as a switch here: when it is already on, the first call turns
                        // it off and the second turns it on with the new offset.
                        if (pbtactive == 1) p->OnPbt();
                        p->OnPbt();
                    } else if (pbtactive == 1) {
                        p->OnPbt();
                    }
                }
                break;
            }
            case 'Q': {
                const double v = InRange(Decimal(text, len, i + 1, true));
                i = skip(i + 1, true, true);
                // Six units of the reported value make one slider step, cut toward zero: 57 gives
                // 9.
                const int pos = static_cast<int>(v) / 6;
                if (p) {
                    p->MoveSlider(kSquelchSlider, pos);
                }
                break;
            }
            default:
                // CR, a blank or an unknown letter ends the walk.
                return;
        }
    }
}
