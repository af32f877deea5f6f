// Panadapter programs that follow the radio: a Perseus receiver program speaking CI-V on logging port 1,
// and PowerSDR-style panadapters told the audio source and the second-receiver state with "ZZ" texts on
// the logging ports and on a CAT port of their own.
#include <cmath>
#include <cstring>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/freq_entry.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

namespace {

// Filter row and sideband last sent. -1 is no table row, so the first SendPerseusFilter with a
// valid row gets past its repeat check.
int g_perseuslastfilter = -1;
int g_perseuslastsam = -1;
double g_perseusoffset = 0;  // radio_freq less the frequency last given to the receiver
int g_audiorequest = 0;

std::string Hex(const BYTE* bytes, int len) {
    std::string out;
    for (int i = 0; i < len; ++i) out += strprintf("%02X ", static_cast<unsigned>(bytes[i]));
    return out;
}

// Packs two digit characters into one byte, so "74" becomes 0x74. The caller must make sure both
// positions hold digits.
BYTE BcdPair(const std::string& digits, size_t at) {
    return static_cast<BYTE>(((digits[at] - '0') << 4) | (digits[at + 1] - '0'));
}

// Six digits of "%06d" as three bytes, the last two digits first.
void Bcd3(int value, BYTE* out) {
    // The limits keep the text at exactly six digits; a minus sign or a seventh digit would spoil
    // the pairs. 2450 becomes "002450" and goes out as 50 24 00.
    if (value < 0) value = 0;
    if (value > 999999) value = 999999;
    const std::string d = strprintf("%06d", value);
    out[0] = BcdPair(d, 4);
    out[1] = BcdPair(d, 2);
    out[2] = BcdPair(d, 0);
}

void Bcd2(int value, BYTE* out) {
    if (value < 0) value = 0;
    if (value > 9999) value = 9999;
    const std::string d = strprintf("%04d", value);
    out[0] = BcdPair(d, 2);
    out[1] = BcdPair(d, 0);
}

// The filter row's width, 0 for a row outside the table.
int FilterWidth(int row) {
    if (row < 0 || row >= kFilterTableRows) return 0;
    return g_filtertable[row].width;
}

// Narrower widths get higher classes, and each limit belongs to the wider one: 2400 gives 3, 2399
// gives 4.
int WidthClass(int c) {
    if (c >= 12000) return 1;
    if (c >= 5400) return 2;
    if (c >= 2400) return 3;
    if (c >= 1200) return 4;
    if (c >= 400) return 5;
    return 6;
}

double RoundToStep(double f) {
    double step = g_step > 100100 ? 100000 : g_step;
    if (step < 1) return f;
    // f is in MHz and step in Hz. With a step of 100, perMhz is 10000, and 14.07406 plus half a
    // step is 14.07411, which floors to 14.0741.
    const double perMhz = 1e6 / step;
    return std::floor(perMhz * (f + step / 2e6)) / perMhz;
}

}  // namespace

// ---- Perseus receiver program ----

void SendToPerseus(const BYTE* frame, int len) {
    if (frame == nullptr || len <= 0 || frame[0] != 0xFE) return;
    if (THPidCommDev[1] == INVALID_HANDLE_VALUE) return;
    if (g_trace_level > 0) WriteTrace("Send to Per " + Hex(frame, len));
    DWORD error = 0;
    if (SerialWrite(THPidCommDev[1], frame, len, 10 * len + 10, &error) != len)
        WriteTrace("Perseus write error");
}

void SendPerseusMode(char mode) {
    BYTE frame[7] = {};
    SetCivHeader(frame);
    frame[4] = 0x06;
    switch (mode) {
        case MODE_AM:
            frame[5] = 0x02;
            break;
        case MODE_USB:
        case MODE_RTTY2:
            frame[5] = 0x01;
            break;
        case MODE_CW:
        case MODE_CWR:
            frame[5] = 0x03;
            break;
        case MODE_FM:
            frame[5] = 0x05;
            break;
        case MODE_RTTY:
            frame[5] = 0x04;
            break;
        case MODE_SAM:
            frame[5] = 0x06;
            break;
        case MODE_RTTYR:
            frame[5] = 0x08;
            break;
        // Modes without a case above, MODE_LSB and MODE_RTTY2R among them, are sent as 0x00.
        default:
            frame[5] = 0x00;
            break;
    }
    frame[6] = 0xFD;
    SendToPerseus(frame, 7);
}

void SendPerseusFilter() {
    if (g_rxfilter == g_perseuslastfilter && g_samsideband == g_perseuslastsam) return;
    g_perseuslastfilter = g_rxfilter;
    g_perseuslastsam = g_samsideband;
    const int w = FilterWidth(g_rxfilter);
    const bool doubled = g_mode == MODE_SAM || (g_radioswapped && g_mode == MODE_AM);
    // The doubled width only picks the class. In MODE_SAM a width of 3000 counts as 6050 and gives
    // class 2, where 3000 itself would give 3.
    const int c = doubled ? 2 * w + 50 : w;
    BYTE frame[15] = {};
    SetCivHeader(frame);
    frame[4] = 0x70;
    frame[5] = 0x04;
    frame[6] = static_cast<BYTE>(WidthClass(c));
    // These two modes send a pair of values, 50 and w + 50, instead of width and shift. For a
    // width of 2400 that is 50 00 00, AA, 50 24 00, which makes the frame one byte longer than the
    // other form.
    if (g_mode == MODE_USB || g_mode == MODE_LSB) {
        Bcd3(50, frame + 7);
        frame[10] = 0xAA;
        Bcd3(w + 50, frame + 11);
        frame[14] = 0xFD;
        SendToPerseus(frame, 15);
        return;
    }
    int x = g_radioswapped && g_mode == MODE_AM ? 2 * w : w;
    int shift = 0;
    // With one sideband chosen, half the width is sent and shifted by half of that: 6000 becomes
    // 3000 with a shift of +1500 for sideband 2 and -1500 for sideband 1.
    if (g_samsideband == 1 || g_samsideband == 2) {
        x /= 2;
        shift = g_samsideband == 2 ? x / 2 : -(x / 2);
    }
    Bcd3(x, frame + 7);
    frame[10] = 0xAA;
    // Four BCD digits have no sign, so a negative shift is sent as its complement to 10000: -1500
    // becomes 8500, in bytes 00 85.
    Bcd2(shift < 0 ? shift + 10000 : shift, frame + 11);
    frame[13] = 0xFD;
    SendToPerseus(frame, 14);
}

void SendPerseusFreq(double mhz) {
    double f = mhz;
    if (f >= 144 && f <= 148) f -= g_2mpancorrection;
    if (f >= 432 && f <= 450) f -= g_432pancorrection;
    // Taken after the 2 m and 432 MHz corrections but before the 6 m one. AnalyzeMessageI adds
    // this offset and then g_6mperseus by itself, so taking it later would count the 6 m
    // correction twice.
    g_perseusoffset = radio_freq - f;
    if (g_usingk3if)
        f = ParseIfText(f);
    else if (f >= 50 && f <= 54)
        f -= g_6mperseus;
    if (f < 0) f = 0;
    BYTE frame[11] = {};
    SetCivHeader(frame);
    frame[4] = 0x05;
    // Ten digits of Hz, sent last pair first: 14.074 MHz is "0014074000" and goes out as 00 40 07
    // 14 00. From 10000 MHz up the text has eleven digits and nothing is sent.
    const std::string d = strprintf("%010.0f", f * 1e6);
    if (d.size() != 10) return;
    for (int i = 0; i < 5; ++i) frame[5 + i] = BcdPair(d, static_cast<size_t>(8 - 2 * i));
    frame[10] = 0xFD;
    SendToPerseus(frame, 11);
}

// Takes a frequency reported by the receiver program, undoes the corrections of SendPerseusFreq
// and tunes the radio to it: VFO B in split or dual outside FM, VFO A otherwise.
void AnalyzeMessageI(const BYTE* frame, int len) {
    WriteTrace("Analyze MessageI");
    // Header (4), command, five frequency bytes, FD: anything shorter carries no frequency.
    if (frame == nullptr || len < 11) return;
    if (frame[4] != 0x00 && frame[4] != 0x03) return;
    if (g_tuning) return;
    g_perseuspoll = 1;
    WriteTrace("per abuf");
    double hz = 0;
    // The last byte holds the highest digits, so the loop runs backwards: 00 40 07 14 00 gives
    // 14074000 Hz. A half-byte above 9 is no BCD digit and drops the whole frame.
    for (int i = 4; i >= 0; --i) {
        const BYTE b = frame[5 + i];
        if ((b >> 4) > 9 || (b & 0x0F) > 9) {
            WriteTrace("per bad frequency dropped");
            return;
        }
        hz = hz * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    double f = hz / 1e6;
    if (g_usingk3if) {
        f = ComputeIfOffset(f);
    } else {
        f += g_perseusoffset;
        if (radio_freq >= 50 && radio_freq <= 54) f += g_6mperseus;
    }
    // Rounded before the comparisons below, so a report that falls on the same step as the VFO
    // does not count as a move.
    f = RoundToStep(f);
    if (f <= 0 || CheckFreqRange(f) != 0) {
        WriteTrace("per frequency out of range dropped");
        return;
    }
    // This branch returns even when VFO B is unchanged or held, so a report meant for B never
    // moves VFO A.
    if ((g_split || g_dual) && g_mode != MODE_FM) {
        if (doublecompare(f, OPP_radio_freq) && !g_vfobhold) {
            WriteTrace("per new vfob");
            SetTuningLock(1400);
            OPP_radio_freq = f;
            if (g_swlpanel) {
                g_swlpanel->SetVfoBValue(f);
                g_swlpanel->SetFrequency2(f);
            }
            if (g_dual) {
                rx320transfer();
            } else {
                WriteTrace("per new vfob no dual");
                SetVFOB();
            }
        }
        return;
    }
    if (doublecompare(f, radio_freq)) {
        WriteTrace(strprintf("per new vfoa %04.6f", f));
        SetTuningLock(1400);
        // The source mark holds just for this set_freq call, and the earlier value is put back
        // afterwards.
        const int saved = g_extfreqsource;
        g_extfreqsource = 1;
        set_freq(f, 100);
        g_extfreqsource = saved;
    }
}

// Cuts the bytes into frames ending in FD and hands them to AnalyzeMessageI. The return value is
// the number of unfinished bytes left in carry, which the caller puts in front of the next read.
int ReadPerseusData(const BYTE* bytes, char* carry, int count) {
    if (bytes == nullptr || count <= 0) return 0;
    if (g_trace_level > 1) WriteTrace(strprintf("from Per st %d count %d ", 0, count) + Hex(bytes, count));
    int pos = 0;
    while (count - pos >= 6) {
        const BYTE* p = bytes + pos;
        const bool header =
            p[0] == 0xFE && p[1] == 0xFE &&
            ((p[2] == 0x00) || ((p[2] == 0xE0 || p[2] == 0xE1) && (p[3] == 0xE0 || p[3] == 0xE1)));
        if (!header) {
            // One byte is skipped at a time, so reading finds the next header after stray bytes or
            // a damaged frame.
            ++pos;
            continue;
        }
        const int n = CountToFD(p, count - pos);
        if (n <= 0) {
            const int rest = count - pos;
            // An unfinished frame of more than 100 bytes is dropped. ProcessThpBytes holds its
            // carry to the same limit.
            if (carry == nullptr || rest > 100) return 0;
            std::memcpy(carry, p, static_cast<size_t>(rest));
            return rest;
        }
        // Frames matching these address patterns count as our own and are stepped over, so they
        // are not taken as tuning by the receiver program.
        const bool own = p[2] == 0xE1 || (p[2] == 0x00 && p[3] == 0xE0 && p[4] == 0x00);
        if (!own) AnalyzeMessageI(p, n);
        pos += n;
    }
    // A tail too short to judge waits for the rest of its frame.
    const int rest = count - pos;
    if (rest > 0 && carry != nullptr && bytes[pos] == 0xFE) {
        std::memmove(carry, bytes + pos, static_cast<size_t>(rest));
        return rest;
    }
    return 0;
}

// ---- PowerSDR-style panadapters ----

void SendToPsdrCat(const char* bytes, int len) {
    if (bytes == nullptr || len <= 0 || PSDRidCommDev == INVALID_HANDLE_VALUE) return;
    WriteTrace("PSDR CAT send");
    if (g_trace_level > 0) WriteTrace("Send to PSDR CAT " + std::string(bytes, static_cast<size_t>(len)));
    DWORD error = 0;
    const int written = SerialWrite(PSDRidCommDev, bytes, len, 10 * len + 10, &error);
    if (written == len)
        WriteTrace(strprintf("Good Send to PSDR CAT %d %d\n", len, written));
    else
        WriteTrace(strprintf("Send failed to PSDR CAT %d %d\n", len, written));
}

// Whatever arrives on this port is read and traced, and nothing acts on it.
void ReadPsdrCatPort() {
    char buf[64] = {};
    const int got = SerialRead(PSDRidCommDev, buf, sizeof buf);
    if (got <= 0) return;
    WriteTrace(strprintf("psdr CAT data length %d", got));
    if (g_trace_level > 1)
        WriteTrace(strprintf("from psdr CAT st %d count %d ", 0, got) +
                   std::string(buf, static_cast<size_t>(got)));
}

// Tells the panadapter which audio source to use. Sources 2, 3 and 4 are not sent here but noted
// for the sound timer; the others go out at once.
void SetAudioSource(int source) {
    if (!g_thp) return;
    if (g_id019port || (!g_sdraudio && source <= 2)) {
        activeTHP = 0;
        return;
    }
    // Stopping the timer first lets a new source replace one still waiting.
    if (g_mainwin) g_mainwin->KillTimer(TIMER_SOUND);
    WriteTrace(strprintf("sound %d", source));
    // Without dual, sources 1 and 2 become 0, so source 2 reaches the timer branch only in dual.
    if (!g_dual && source < 3) source = 0;
    activeTHP = 1;
    if (source == 2 || source == 4 || source == 3) {
        // AudioSourceRequested hands this on: 1 for sources 2 and 4, 0 for source 3.
        g_audiorequest = source != 3 ? 1 : 0;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_SOUND, 800);
        activeTHP = 0;
        return;
    }
    // Reduces the remaining sources to 0 or 1: 0 and 6 give 0, while 1 and 5 give 1 (5 by way of
    // 2).
    int v = source == 6 ? 0 : source;
    if (v > 2) v -= 3;
    if (v == 2) v = 1;
    if (g_perseuspan) {
        BYTE frame[8] = {};
        SetCivHeader(frame);
        frame[4] = 0x70;
        frame[5] = 0x05;
        frame[6] = static_cast<BYTE>(v);
        frame[7] = 0xFD;
        SendToPerseus(frame, 8);
    } else if (g_lppandirect) {
        const std::string text = v == 0 ? "ZZMA1;" : "ZZMA0;";
        SendToTHPActual(text.data(), static_cast<int>(text.size()));
        if (g_psdrcat) SendToPsdrCat(text.data(), static_cast<int>(text.size()));
    }
    activeTHP = 0;
}

int AudioSourceRequested() { return g_audiorequest; }

void SendMultiRxState() {
    if (!g_lppandirect && !g_trxpan) return;
    if (sweepactive || g_dualtransferpending) return;
    const bool two = g_split || g_dual;
    // The distance is in kHz and must be under half the panadapter width: with g_maxpanwidth at
    // 96, VFOs 26 kHz apart are near and 60 kHz apart are not.
    const bool near = std::fabs(radio_freq - OPP_radio_freq) * 1000 < g_maxpanwidth / 2.0;
    const std::string text = two && near ? "ZZMU1;" : "ZZMU0;";
    if (g_lppandirect) {
        activeTHP = 0;
        SendToTHPActual(text.data(), static_cast<int>(text.size()));
    }
    if (g_psdrcat) SendToPsdrCat(text.data(), static_cast<int>(text.size()));
    if (g_trxpan) {
        // This value follows split or dual alone, whatever the distance between the VFOs.
        SetPanValue("FT", two ? "1" : "0");
        g_lastpubfilter = 5000;
        PublishFilterState();
    }
}

// ---- K3 pass-through ----

void SendToK3Passthru(const char* bytes, int len) {
    if (bytes == nullptr || len <= 0 || K3PassidCommDev == INVALID_HANDLE_VALUE) return;
    WriteTrace("Send to K3 passthru " + std::string(bytes, static_cast<size_t>(len)));
    DWORD error = 0;
    const int written = SerialWrite(K3PassidCommDev, bytes, len, 10 * len + 10, &error);
    WriteTrace(strprintf("K3 passthru Write length %d", written));
}

void ReadK3PassthruPort() {
    char buf[90] = {};
    const int got = SerialRead(K3PassidCommDev, buf, sizeof buf);
    if (got <= 0) return;
    if (g_trace_level > 0)
        WriteTrace(strprintf("From K3 passthru count %d ", got) + std::string(buf, static_cast<size_t>(got)));
    // The bytes go to the radio as they came, without waiting for a complete command.
    SendToRadio(buf, got);
}
