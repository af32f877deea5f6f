// The radio server reads every binary record a client sends for a Ten-Tec, Kachina or XK2000 radio
// before it reaches the radio: a record of a known form must have that form's length and values, a
// frequency must lie in what this station may tune, and the transmitter is keyed only where this
// station's own licence allows. The frequencies, split and transmit mode the records put on the radio
// are remembered, because the client can move the radio by records without the panel knowing.
#include <cstring>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/trace_log.h"
#include "net/remote_base.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// What the client's records have put on the radio (0 / -1: not known).
struct RecordState {
    double a = 0, b = 0;   // VFO A and VFO B ('A'/'B'; Kachina 'R'/'T'; XK2000 receive/transmit)
    double talvanetx = 0;  // the Talvane's transmit record
    int split = -1;        // split set by a record
    int phone = -1;        // 1 the transmit mode of the last mode record is a voice mode
    bool keyed = false;    // a keying record turned the transmitter on
};
RecordState s_rec;

bool IsTalvane() {
    return g_k2 == model::kNone && !g_tentec && !g_omni7 && !g_omni7fp && !g_kachina && !g_xk2000 && !g_rx320;
}
bool IsOmniSeven() { return g_omni7 != omni7::kNone || g_omni7fp != 0; }

unsigned Byte(const char* p, int i) { return static_cast<unsigned char>(p[i]); }

bool CwOrData(char mode) {
    return mode == MODE_CW || mode == MODE_CWR || mode == MODE_RTTY || mode == MODE_RTTYR ||
           mode == MODE_RTTY2 || mode == MODE_RTTY2R;
}

bool DataMode(char mode) {
    return mode == MODE_RTTY || mode == MODE_RTTYR || mode == MODE_RTTY2 || mode == MODE_RTTY2R;
}

// This station's transmit mode as the panel has it.
char PanelTxMode() { return g_split ? g_modeb : g_mode; }

// The frequency the radio transmits on as the records left it; 0 when no record said.
double RecordTxFreq(const RecordState& r) {
    if (IsTalvane() && r.talvanetx > 0) return r.talvanetx;
    const bool split = r.split >= 0 ? r.split != 0 : g_split != 0;
    const bool onb = split == (g_rxvfoa != 0);
    return onb ? r.b : r.a;
}

// Keying is allowed where both the panel's and the records' transmit frequency carry the privilege.
bool RecordTxPrivileged(const RecordState& r) {
    double f = RecordTxFreq(r);
    if (f <= 0 && r.phone < 0) return true;  // no record moved the radio: the panel's check stands alone
    if (f <= 0) f = g_split ? OPP_radio_freq : radio_freq;
    const char panel = PanelTxMode();
    const bool phone = r.phone >= 0 ? r.phone != 0 : !CwOrData(panel);
    return CheckTxPrivilegeAt(f, phone ? MODE_USB : (CwOrData(panel) ? panel : MODE_CW)) != 0;
}

bool Refuse(const char* why, const char* rec, int len) {
    std::string t = strprintf("remote record refused (%s):", why);
    for (int i = 0; i < len && i < 16; ++i) t += strprintf(" %02X", Byte(rec, i));
    WriteTrace(t);
    return false;
}

// A retune to f: inside this station's range, and while keyed never off the privilege.
bool TakeFreq(const RecordState& next, double f, const char* rec, int len) {
    if (CheckFreqRange(f) != 0) {
        WriteTrace(strprintf("remote retune to %09.6f refused: outside the range of this station", f));
        return Refuse("frequency", rec, len);
    }
    if ((next.keyed || g_transmitting) && !RecordTxPrivileged(next)) {
        WriteTrace("remote transmit refused: no transmit privilege here");
        return Refuse("transmit frequency", rec, len);
    }
    return true;
}

bool TakeKey(RecordState* next, bool on, const char* rec, int len) {
    if (on && !(CheckTxPrivilege(false, false) && RecordTxPrivileged(*next))) {
        WriteTrace("remote transmit refused: no transmit privilege here");
        return Refuse("transmit", rec, len);
    }
    next->keyed = on;
    return true;
}

// A record that puts a carrier out without keying for good (CW text, a tuner cycle): the privilege as for
// a key.
bool TakeTransmit(const RecordState& next, const char* rec, int len) {
    if (!(CheckTxPrivilege(false, false) && RecordTxPrivileged(next))) {
        WriteTrace("remote transmit refused: no transmit privilege here");
        return Refuse("transmit", rec, len);
    }
    return true;
}

// The Talvane's 8-byte tuning word: coarse steps of 2.5 kHz above 18000, fine steps below one coarse step.
bool TalvaneFreq(const char* p, double* mhz) {
    const unsigned coarse = Byte(p, 1) << 8 | Byte(p, 2);
    const unsigned fine = Byte(p, 3) << 8 | Byte(p, 4);
    const unsigned finesteps = 13650;  // 2500 x 5.46
    if (coarse < 18000 || fine >= finesteps) return false;
    *mhz = (coarse - 18000 + fine / static_cast<double>(finesteps)) / 400.0 + 0.00125;
    return true;
}

// Four bytes of Hz, most significant first.
double HzWord(const char* p) {
    const unsigned long hz =
        static_cast<unsigned long>(Byte(p, 0)) << 24 | Byte(p, 1) << 16 | Byte(p, 2) << 8 | Byte(p, 3);
    return static_cast<double>(hz) / 1e6;
}

bool KachinaRecord(const char* p, int len, RecordState* next) {
    if (len == 5 && std::strchr("TRtr", p[0]) && p[0]) {
        // The top two bits of the word carry the antennas; the rest counts 1/2.2369621333 Hz from -75 MHz.
        const unsigned long n = static_cast<unsigned long>(Byte(p, 1) & 0x3F) << 24 | Byte(p, 2) << 16 |
                                Byte(p, 3) << 8 | Byte(p, 4);
        const double hz = n / 2.2369621333 - 75e6;
        if (hz < 0) return Refuse("frequency word", p, len);
        const double f = hz / 1e6;
        (p[0] == 'T' || p[0] == 't' ? next->b : next->a) = f;
        return TakeFreq(*next, f, p, len);
    }
    if (len != 2) return Refuse("length", p, len);
    const unsigned v = Byte(p, 1);
    switch (p[0]) {
        case 'x':
            if (v > 1) return Refuse("value", p, len);
            return TakeKey(next, v == 1, p, len);
        case 'F':
            if (v == 4) next->split = 1;
            if (v == 1) next->split = 0;
            return true;
        case 'M':
            // 0 data, 2 CW; the rest are voice modes (USB and LSB carry data while the panel is in a data
            // mode).
            next->phone = (v == 0 || v == 2 || ((v == 4 || v == 5) && DataMode(PanelTxMode()))) ? 0 : 1;
            return true;
        default:
            return true;
    }
}

bool Xk2000Record(const char* p, int len, RecordState* next) {
    for (int i = 0; i < len; ++i)
        if (Byte(p, i) < 0x20 || Byte(p, i) > 0x7E) return Refuse("control byte", p, len);
    if (p[0] == 'F') {
        auto digits = [&](int at, double* mhz) {
            double hz = 0;
            for (int i = at; i < at + 8; ++i) {
                if (p[i] < '0' || p[i] > '9') return false;
                hz = hz * 10 + (p[i] - '0');
            }
            *mhz = hz / 1e6;
            return true;
        };
        double rx = 0, tx = 0;
        if (len == 9 && digits(1, &rx)) {
            next->a = rx;
            next->split = 0;
            return TakeFreq(*next, rx, p, len);
        }
        if (len == 18 && digits(1, &rx) && p[9] == ',' && digits(10, &tx)) {
            next->a = rx;
            next->b = tx;
            next->split = 1;
            return TakeFreq(*next, rx, p, len) && TakeFreq(*next, tx, p, len);
        }
        return Refuse("frequency form", p, len);
    }
    if (p[0] == 'X' && len >= 2 && (p[1] == '0' || p[1] == '1')) {
        if (len != 2) return Refuse("length", p, len);
        return TakeKey(next, p[1] == '1', p, len);
    }
    return true;
}

// Length of the Ten-Tec record of a known form that begins with the letter, for this radio; 0 for a
// letter whose records are not read here. Other commands share some letters (a three-byte 'B' switches
// the attenuator): a record counts as the known form only when it has that form's length and end.
int TenTecFormLength(char c) {
    switch (c) {
        case 'A':
        case 'B':
            return 6;
        case 'N':
            return g_omni7fp ? 3 : (IsTalvane() || g_rx320) ? 8 : 0;
        case 'T':
            return IsTalvane() ? 8 : IsOmniSeven() ? 3 : 0;
        case 'Q':
        case '#':
            return 3;
        case 'O':
            return g_tentec == tentec::kArgonautV ? 3 : 0;
        case 'M':
            return g_rx320 ? 3 : 4;
        default:
            return 0;
    }
}

bool OneTenTecRecord(const char* p, int n, RecordState* next) {
    const char c = p[0];
    switch (c) {
        case 'A':
        case 'B': {
            const double f = HzWord(p + 1);
            (c == 'A' ? next->a : next->b) = f;
            return TakeFreq(*next, f, p, n);
        }
        case 'N':
            if (n == 3) {  // the Omni VII's split
                if (Byte(p, 1) > 1) return Refuse("value", p, n);
                next->split = Byte(p, 1);
                return true;
            }
            [[fallthrough]];
        case 'T': {
            if (n == 3) {  // the Omni VII's key: 4 transmits, 0 receives
                if (Byte(p, 1) != 0 && Byte(p, 1) != 4) return Refuse("value", p, n);
                return TakeKey(next, Byte(p, 1) == 4, p, n);
            }
            double f = 0;
            if (!TalvaneFreq(p, &f)) return Refuse("tuning word", p, n);
            (c == 'N' ? next->a : next->talvanetx) = f;
            return TakeFreq(*next, f, p, n);
        }
        case 'Q':
            if (p[1] != '0' && p[1] != '1') return Refuse("value", p, n);
            return TakeKey(next, p[1] == '1', p, n);
        case '#':
            // The Argonaut V keys with "#1"; elsewhere "#" switches the transmitter's enable.
            if (g_tentec == tentec::kArgonautV && (p[1] == '0' || p[1] == '1'))
                return TakeKey(next, p[1] == '1', p, n);
            return true;
        case 'O':  // the Argonaut V's split
            if (Byte(p, 1) > 1) return Refuse("value", p, n);
            next->split = Byte(p, 1);
            return true;
        case 'M': {
            // Transmit codes 3 (CW), 5 (the Omni VII's CW) and 6 (FSK) are not voice; USB and LSB carry
            // data while the panel is in a data mode.
            bool phone = false;
            for (int i = 1; i < n - 1; ++i) {
                const char m = p[i];
                const bool data = (m == '1' || m == '2') && DataMode(PanelTxMode());
                if (!(m == '3' || m == '5' || m == '6' || data)) phone = true;
            }
            next->phone = phone ? 1 : 0;
            return true;
        }
        default:
            return true;
    }
}

// Ten-Tec records one after another: a known form is read at its own length, any other record runs to
// its CR and passes, so that a keying or tuning record cannot hide behind it.
bool TenTecRecords(const char* p, int len, RecordState* next) {
    int i = 0;
    while (i < len) {
        if (p[i] == '*') {  // the radio's own prefix, should the client have added it
            ++i;
            continue;
        }
        // The Omni VII's split among its control records ("C2B" and the split byte).
        if (IsOmniSeven() && len - i >= 5 && std::memcmp(p + i, "C2B", 3) == 0 && p[i + 4] == '\r') {
            if (Byte(p, i + 3) > 1) return Refuse("split record", p + i, 5);
            next->split = Byte(p, i + 3);
            i += 5;
            continue;
        }
        // The Omni VII's CW text ("C2K", sequence, character; 0xFF clears the buffer) and its tuner cycle.
        if (IsOmniSeven() && len - i >= 6 && std::memcmp(p + i, "C2K", 3) == 0 && p[i + 5] == '\r') {
            const unsigned c = Byte(p, i + 4);
            if (c != 0xFF && c != ' ' && !TakeTransmit(*next, p + i, 6)) return false;
            i += 6;
            continue;
        }
        if (IsOmniSeven() && len - i >= 4 && std::memcmp(p + i, "C2A\r", 4) == 0) {
            if (!TakeTransmit(*next, p + i, 4)) return false;
            i += 4;
            continue;
        }
        const int form = TenTecFormLength(p[i]);
        if (form > 0 && len - i >= form && p[i + form - 1] == '\r') {
            if (!OneTenTecRecord(p + i, form, next)) return false;
            i += form;
            continue;
        }
        // Exactly a known form's length but not its end, or a known letter never ended: broken.
        if (form > 0 && len - i == form) return Refuse("end", p + i, form);
        const void* cr = std::memchr(p + i, '\r', static_cast<size_t>(len - i));
        if (form > 0 && cr == nullptr) return Refuse("length", p + i, len - i);
        i = cr ? static_cast<int>(static_cast<const char*>(cr) - p) + 1 : len;
    }
    return true;
}

}  // namespace

bool RemoteRecordsAllowed(const char* rec, int len) {
    if (rec == nullptr || len <= 0) return false;
    RecordState next = s_rec;
    bool ok;
    if (g_xk2000)
        ok = Xk2000Record(rec, len, &next);
    else if (g_kachina)
        ok = KachinaRecord(rec, len, &next);
    else
        ok = TenTecRecords(rec, len, &next);
    if (ok) s_rec = next;
    return ok;
}

bool RemoteTransmitAllowed() { return CheckTxPrivilege(false, false) && RecordTxPrivileged(s_rec); }

void RemoteRecordsForget() { s_rec = RecordState{}; }
