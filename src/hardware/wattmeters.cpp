// Serial wattmeters: the LP100 (43-byte ";" messages) and the PowerMaster (STX text ETX, CRC-8, CR LF),
// read into the SWR and the front panel's transmit meter.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

// Takes serial bytes from a wattmeter and turns them into the SWR and the transmit readings.
// ReadWattmeterPort pulls bytes from the open port and ParseWattmeterData joins them to what was
// carried over. A complete message then goes to HandlePowerMaster when g_wattmeter is 3, otherwise
// to HandleLp100, and these update g_swr and call ShowReading. OpenWattmeterPort has to succeed
// first, because reading, polling and sending do nothing while PMidCommDev is invalid.
int g_pmstate = 0;
// Nonzero until the first PowerMaster read, which drains the waiting input once and clears it.
int g_pmflush = 1;
// LP100 messages since the last one shown; it holds back a flat 1.00 reading in HandleLp100.
int g_lp100count = 0;

namespace {

// Limit for carried and new bytes together; two whole 43-byte LP100 messages (86 bytes) fit.
constexpr int kWattCarryBytes = 90;
char g_wattcarry[kWattCarryBytes + 1];
// Valid bytes in g_wattcarry; always the last return value of ParseWattmeterData.
int g_wattcarrylen = 0;

constexpr char STX = 0x02;
constexpr char ETX = 0x03;

// The cast to BYTE stops a signed char from being widened with its sign: 0xB1 prints as "B1", not
// "FFFFFFB1".
std::string Hex(const char* bytes, int len) {
    std::string out;
    for (int i = 0; i < len; ++i)
        out += strprintf("%02X ", static_cast<unsigned>(static_cast<BYTE>(bytes[i])));
    return out;
}

// The transmit meter shows what its mode asks for: power, reflected power or the SWR.
void ShowReading(int forward, int reflected, int swr) {
    if (g_smeteronlydisplay) return;
    if (g_swlpanel) {
        if (g_metermode == 1) g_swlpanel->ShowMeterValue(forward, 1, reflected);
        if (g_metermode == 2) g_swlpanel->ShowMeterValue(reflected, 2, reflected);
        if (g_metermode == 3) g_swlpanel->ShowMeterValue(swr, 3, reflected);
    }
    // The partner gets three four-digit fields at offsets 0, 6 and 12, with zero bytes between
    // them. The remainder keeps a large reading inside its field: 12345 is sent as "2345".
    if (g_radioserver) {
        char payload[17] = {};
        std::memcpy(payload, strprintf("%04d", forward % 10000).c_str(), 4);
        std::memcpy(payload + 6, strprintf("%04d", reflected % 10000).c_str(), 4);
        std::memcpy(payload + 12, strprintf("%04d", swr % 10000).c_str(), 4);
        sendtopartner(payload, 17, 15);
    }
}

// A PowerMaster message: STX, text, ETX, two hex CRC digits, CR, LF. Returns true when its CRC matches.
bool PmCrcMatches(const char* msg, int len) {
    // Six bytes is a message with empty text; anything shorter would put the ETX index before the
    // first text byte.
    if (len < 6) return false;
    const int etx = len - 5;
    BYTE crc = 0;
    // The CRC covers the text only, without STX and ETX. It starts at 0 and is complemented at the
    // end, just as PollPowerMaster builds it.
    for (int i = 1; i < etx; ++i) crc = PmCrcUpdate(crc, static_cast<BYTE>(msg[i]));
    crc = static_cast<BYTE>(crc ^ 0xFF);
    return msg[etx + 1] == NibbleToHex(crc >> 4) && msg[etx + 2] == NibbleToHex(crc);
}

// A reading as a whole number; false for text that is no finite number an int can hold (a garbled or
// hostile message), which is then not shown.
bool WholeReading(double value, int* out) {
    // Converting a double outside the int range is undefined, so the range is tested before the
    // cast. The cast then cuts the fraction: 12.7 becomes 12.
    if (!std::isfinite(value) || value <= static_cast<double>(INT_MIN) ||
        value >= static_cast<double>(INT_MAX))
        return false;
    *out = static_cast<int>(value);
    return true;
}

// The caller must have found ETX at len - 5, so that the text copied below ends just before it.
// With the text "D,100,2,1.5" after STX, the numbers start at index 3 and give forward 100,
// reflected 2 and SWR 1.5.
void HandlePowerMaster(const char* msg, int len) {
    if (len < 4 || msg[1] != 'D') return;
    if (g_pmstate == 1) g_pmstate = 2;
    const std::string text(msg, static_cast<size_t>(len - 5));
    const double fwd = std::atof(text.c_str() + 3);
    double ref = 0, swr = 0;
    // Searching from index 4 passes over a separator at index 2 and finds the comma that ends the
    // forward power.
    const size_t c1 = text.find(',', 4);
    if (c1 != std::string::npos) {
        ref = std::atof(text.c_str() + c1 + 1);
        const size_t c2 = text.find(',', c1 + 1);
        if (c2 != std::string::npos) swr = std::atof(text.c_str() + c2 + 1);
    }
    WriteTrace(strprintf("fwdpwrpm %02f", fwd));
    WriteTrace(strprintf("refpwrpm %02f", ref));
    WriteTrace(strprintf("vswr %02f", swr));
    // A missing or zero SWR field ends here, so g_swr keeps its last value.
    if (swr == 0) return;
    int forward = 0, reflected = 0, swr100 = 0;
    // All three values are converted before g_swr changes, so one bad number drops the whole
    // message.
    if (!WholeReading(fwd, &forward) || !WholeReading(ref, &reflected) || !WholeReading(swr * 100, &swr100)) {
        WriteTrace("PowerMaster reading out of range dropped");
        return;
    }
    // Kept in hundredths, 1.5 as 150, and updated even when not transmitting; only the meter waits
    // for transmit.
    g_swr = swr100;
    if (g_transmitting) ShowReading(forward, reflected, g_swr);
}

// Needs all 43 bytes: the power is read at offsets 1 to 4 and the SWR at 39 to 42.
void HandleLp100(const char* msg) {
    const int forward = std::atoi(std::string(msg + 1, 4).c_str());
    WriteTrace(strprintf("fwdpwr %d", forward));
    int s = 0;
    if (!WholeReading(100 * std::atof(std::string(msg + 39, 4).c_str()), &s)) {
        WriteTrace("LP100 reading out of range dropped");
        return;
    }
    g_swrshown = s;
    ++g_lp100count;
    // An SWR above 1.00 is shown at once. Exactly 1.00 is shown only when at least ten messages
    // have come since the last one shown.
    if (s > 100 || (s == 100 && g_lp100count > 9)) {
        g_lp100count = 0;
        g_swr = s;
        // The hundredths cancel out, so this is (SWR - 1) / (SWR + 1). For s = 300 it is 200 / 400
        // = 0.5, and with 100 forward the reflected power is 0.25 * 100 = 25.
        const float rho = static_cast<float>(s - 100) / static_cast<float>(s + 100);
        const int reflected = static_cast<int>(rho * rho * static_cast<float>(forward) + 0.5f);
        ShowReading(forward, reflected, s);
    }
}

}  // namespace

// Advances the CRC by one byte through a table built on the first call. Each entry is its index
// shifted left eight times, with 0xB1 XORed in whenever the top bit falls out, so entry 1 is 0xB1.
// The start value and the final complement are left to the caller.
BYTE PmCrcUpdate(BYTE crc, BYTE byte) {
    static BYTE table[256];
    static bool built = false;
    if (!built) {
        for (int i = 0; i < 256; ++i) {
            BYTE c = static_cast<BYTE>(i);
            for (int b = 0; b < 8; ++b) c = static_cast<BYTE>((c & 0x80) ? (c << 1) ^ 0xB1 : (c << 1));
            table[i] = c;
        }
        built = true;
    }
    return table[crc ^ byte];
}

// The mask keeps the index in range, so callers can pass a whole byte to get its low digit.
char NibbleToHex(int value) { return "0123456789ABCDEF"[value & 0x0F]; }

void OpenWattmeterPort() {
    if (g_operatorclient) return;
    if (PMidCommDev != INVALID_HANDLE_VALUE) SerialClose(PMidCommDev);
    // Cleared before the early returns below, so no other function uses the closed handle.
    PMidCommDev = INVALID_HANDLE_VALUE;
    const std::string& name = g_portname[PORT_WATTMETER];
    if (SerialDevicePath(name).empty()) return;
    DWORD error = 0;
    HANDLE h = SerialOpen(name, &error);
    if (h == INVALID_HANDLE_VALUE) {
        ReportPortError(g_wattmeter == 3 ? "PowerMaster " : "LP100A ", name, error);
        return;
    }
    SerialSettings line;
    line.baud = g_wattmeter == 1 ? 115200 : 38400;
    SerialConfigure(h, line);
    SerialPurge(h);
    // Published only after the line is configured and purged, so nothing is sent or read at the
    // wrong speed.
    PMidCommDev = h;
    WriteTrace("lp100 comport open");
}

void SendToWattmeter(const char* bytes, int len) {
    if (PMidCommDev == INVALID_HANDLE_VALUE || bytes == nullptr || len <= 0) return;
    DWORD error = 0;
    if (g_wattmeter == 3) {
        WriteTrace("Send to PowerMaster " + Hex(bytes, len));
        const int n = SerialWrite(PMidCommDev, bytes, len, 10 * len + 10, &error);
        WriteTrace(strprintf("PowerMaster Write length %d", n));
    } else {
        WriteTrace("Send to LP100 " + std::string(bytes, static_cast<size_t>(len)));
        const int n = SerialWrite(PMidCommDev, bytes, len, 10 * len + 10, &error);
        WriteTrace(strprintf("LP100 Write length %d", n));
    }
}

void PollPowerMaster() {
    BYTE crc = 0;
    crc = PmCrcUpdate(crc, 'D');
    crc = PmCrcUpdate(crc, '2');
    crc = static_cast<BYTE>(crc ^ 0xFF);
    const char frame[8] = {STX, 'D', '2', ETX, NibbleToHex(crc >> 4), NibbleToHex(crc), '\r', '\n'};
    SendToWattmeter(frame, 8);
}

// On entry buf holds the new bytes at its start and needs room for kWattCarryBytes + 1. The result
// is the number of bytes left in carry, to be passed as carried next time.
int ParseWattmeterData(int carried, int newlen, char* carry, char* buf) {
    if (carried < 0 || carried > kWattCarryBytes) carried = 0;
    if (newlen < 0) newlen = 0;
    if (carried + newlen > kWattCarryBytes) newlen = kWattCarryBytes - carried;
    // The new bytes move up first, since copying the carry to the front would overwrite them; the
    // two ranges can overlap, hence memmove.
    std::memmove(buf + carried, buf, static_cast<size_t>(newlen));
    std::memcpy(buf, carry, static_cast<size_t>(carried));
    int t = carried + newlen;
    buf[t] = 0;
    WriteTrace("data lp100");
    if (g_wattmeter == 3) {
        if (g_trace_level > 0) {
            WriteTrace(strprintf("From PowerMaster %s, count=%d", buf, t));
            WriteTrace("From PowerMaster " + Hex(buf, t));
        }
        if (t == 0 || buf[0] != STX) {
            WriteTrace("PowerMaster Throw away garbage");
            return 0;
        }
        const void* etx = std::memchr(buf, ETX, static_cast<size_t>(t));
        if (etx) {
            // Two CRC digits, CR and LF follow ETX, so an ETX at index 3 ends the message at 8
            // bytes. Bytes behind that are cut off and not carried.
            const int end = static_cast<int>(static_cast<const char*>(etx) - buf) + 5;
            if (t > end) t = end;
        }
        if (t > 5 && buf[t - 5] == ETX && buf[t - 1] == '\n') {
            WriteTrace("PowerMaster Good Message");
            // Readings that do not pass their CRC are not shown.
            if (!PmCrcMatches(buf, t)) {
                WriteTrace("PowerMaster bad CRC dropped");
                return 0;
            }
            HandlePowerMaster(buf, t);
            return 0;
        }
        // A full buffer is dropped because carrying it would leave no room for the next read, and
        // no message could ever complete.
        if (t >= kWattCarryBytes) {
            WriteTrace("PowerMaster Throw away garbage");
            return 0;
        }
        WriteTrace("PowerMaster Partial Message");
        std::memcpy(carry, buf, static_cast<size_t>(t));
        return t;
    }
    if (t < 43) {
        std::memcpy(carry, buf, static_cast<size_t>(t));
        return t;
    }
    // Without ";" in front the whole buffer is dropped, and collecting starts again with the next
    // read.
    if (buf[0] != ';') return 0;
    if (g_trace_level > 0) WriteTrace(strprintf("From LP100 %s, count=%d", std::string(buf, 43).c_str(), t));
    HandleLp100(buf);
    // Bytes after the first message are kept as the start of the next: 50 bytes leave 7.
    const int rest = t - 43;
    std::memcpy(carry, buf + 43, static_cast<size_t>(rest));
    return rest;
}

void ReadWattmeterPort() {
    if (PMidCommDev == INVALID_HANDLE_VALUE) return;
    if (g_wattmeter == 3 && g_pmflush) {
        g_pmflush = 0;
        char junk[200];
        while (SerialRead(PMidCommDev, junk, sizeof junk) > 0) {
        }
    }
    for (;;) {
        char buf[kWattCarryBytes + 1];
        // Reading only what still fits means the parser never has to cut new bytes.
        const int room = kWattCarryBytes - g_wattcarrylen;
        const int n = room > 0 ? SerialRead(PMidCommDev, buf, room) : 0;
        if (n <= 0) return;
        g_wattcarrylen = ParseWattmeterData(g_wattcarrylen, n, g_wattcarry, buf);
    }
}
