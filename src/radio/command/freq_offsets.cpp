// Small pieces of the frequency builders: the transverter announcement of the TS-890S/TS-990S, the K3's IF
// output as a panadapter frequency and back, and the frequency forms and writers of the Alinco receivers
// and the TX500 that follow the main radio.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/settings/settings_load.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

double g_lastif = 0;
double g_lastifrf = 0;

namespace {

void Send(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }

// The IF centre the last "FI" reply names: "821" and its four digits, in Hz.
double IfFromLastReply() {
    char text[8] = {'8', '2', '1', '0', '0', '0', '0', 0};
    for (int i = 0; i < 4; ++i) {
        const char c = g_lastfireply[2 + i];
        // A reply not seen yet (or cut short) reads as the centre digits "0000".
        text[3 + i] = (c >= '0' && c <= '9') ? c : '0';
    }
    return std::atof(text) / 1e6;
}

void WritePort(HANDLE port, const char* label, const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return;
    if (g_trace_level > 0) {
        std::string t = std::string("Send to ") + label + " ";
        for (int i = 0; i < len; ++i)
            t += strprintf("%02X ", static_cast<unsigned>(static_cast<unsigned char>(cmd[i])));
        WriteTrace(t);
    }
    DWORD err = 0;
    int n = -1;
    if (port != INVALID_HANDLE_VALUE && port != nullptr) n = SerialWrite(port, cmd, len, 10 + 10 * len, &err);
    if (n < len) WriteTrace(strprintf("Send failed to %s %d %d\n", label, len, n < 0 ? 0 : n));
}

}  // namespace

void SetTransverterOffset(int n, int on) {
    if (!(IsTs480Group() && (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S))) return;
    double crystal = 0;
    if (n == 20)
        crystal = g_twometeroffset;
    else if (n >= 1 && n <= 5)
        crystal = g_usertransverters[n].offset;
    const int cryint = static_cast<int>(crystal);
    WriteTrace(strprintf("crystal %05.3f, cryint %d", crystal, cryint));
    const bool ts890 = g_kenwood70 == kenwood70::kTs890S;
    if (on && cryint != 0) {
        const double mag = crystal < 0 ? -crystal : crystal;
        Send(strprintf("XO%c%011.0f;", crystal < 0 ? '1' : '0', mag * 1e6));
        Send("XV1;");
        Send(ts890 ? "AN9919;" : "AN09919;");
    } else {
        Send("XV0;");
        Send(ts890 ? "AN9909;" : "AN09909;");
    }
}

double ParseIfText(double rf) {
    g_lastif = IfFromLastReply();
    g_lastifrf = rf;
    return g_lastif;
}

double GetIfFreqMHz() { return IfFromLastReply(); }

double ComputeIfOffset(double x) {
    // The K3's IF output is spectrum-inverted: a signal above the IF centre lies below the RF frequency.
    const double r = g_lastif - x + g_lastifrf;
    WriteTrace(strprintf("rf %08.0f, lastif %08.0f, rif %08.0f", r * 1e6, g_lastif * 1e6, x * 1e6));
    return r;
}

int FormatAlincoFreq(double f, char* out, int size) {
    if (out == nullptr || size <= 0) return 0;
    std::string cmd;
    if (g_alinco2 == 2) {
        const std::string hz = strprintf("%010.0f", f * 1e6);
        if (hz.size() != 10) return 0;  // beyond what the command carries
        cmd = "AL~FW0" + hz + "\r";
    } else if (g_alinco2 == 1 && f < 100.0) {
        const std::string hz = strprintf("%08.0f", f * 1e6);
        if (hz.size() != 8) return 0;
        cmd = "AL~RW_RXF" + hz + "\r\n";
    } else {
        return 0;
    }
    // The caller's buffer also takes the NUL behind the command.
    if (static_cast<int>(cmd.size()) + 1 > size) return 0;
    std::memcpy(out, cmd.c_str(), cmd.size() + 1);
    return static_cast<int>(cmd.size());
}

void SendToAlinco(const char* cmd, int len) { WritePort(AlincoidCommDev, "Alinco", cmd, len); }

void SendToTx500(const char* cmd, int len) { WritePort(TX500idCommDev, "TX500", cmd, len); }
