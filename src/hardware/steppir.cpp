// The SteppIR antenna controller's port: opened at start, told the frequency every second (the feed itself
// runs in the one-second tick).
#include <string>

#include "core/settings/settings_load.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

// Holds the controller's serial handle: opening sets it, closing resets it to
// INVALID_HANDLE_VALUE, and sending writes to it if it is open.
HANDLE SteppiridCommDev = INVALID_HANDLE_VALUE;

void OpenSteppirPort() {
    if (g_operatorclient) return;
    // Closing first lets a repeated call reopen the port without leaking the old handle.
    CloseSteppirPort();
    DWORD error = 0;
    HANDLE port = SerialOpen(g_portname[PORT_STEPPIR], &error);
    if (port == INVALID_HANDLE_VALUE) {
        ReportPortError("Steppir ", g_portname[PORT_STEPPIR], error);
        return;
    }
    SerialSettings s;
    s.baud = g_steppirbaud > 0 ? g_steppirbaud : 57600;
    SerialConfigure(port, s);
    SerialSetRts(port, 0);
    SerialSetDtr(port, 0);
    // Stored only after setup, so a failed open leaves the handle invalid.
    SteppiridCommDev = port;
}

void CloseSteppirPort() {
    if (SerialIsOpen(SteppiridCommDev)) SerialClose(SteppiridCommDev);
    SteppiridCommDev = INVALID_HANDLE_VALUE;
}

void SendToSteppir(const char* bytes, int len) {
    if (bytes == nullptr || len <= 0) return;
    std::string t = "Send to Steppir ";
    // The cast through BYTE stops sign extension: 0x80 prints as 80, not FF80.
    for (int i = 0; i < len; ++i)
        t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<BYTE>(bytes[i])));
    // Traced before the port check, so messages show up even with the port closed.
    WriteTrace(t);
    if (!SerialIsOpen(SteppiridCommDev)) return;
    DWORD error = 0;
    const int rc = SerialWrite(SteppiridCommDev, bytes, len, 10 * len + 10, &error);
    WriteTrace(strprintf("Steppir write rc=%d, length=%d", rc, len));
}
