// The emulation port: an outside S-meter display reads the radio's S-meter through Icom CI-V frames, or a
// program that drives a K1EL WinKeyer sends its host bytes and the text goes out as CW.
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "shared/radio_state.h"

namespace {

// WinKeyer emulation state: the command whose parameters are awaited (50 none), how many are still due,
// and the second parameter of a load-defaults command.
struct WinKeyerState {
    int command = 50;
    // While this is above zero, incoming bytes are parameters and not commands or text.
    int pending = 0;
    int defaults2 = 0;
};
// Kept between calls, because a command's parameters may arrive in a later read than the command
// itself.
WinKeyerState g_wk;

std::string Hex(const BYTE* bytes, int len) {
    std::string out;
    for (int i = 0; i < len; ++i) out += strprintf("%02X ", bytes[i]);
    return out;
}

// Goes through SendToEmulPort, so a single byte such as 0x83 leaves only in WinKeyer mode.
void SendByte(BYTE b) { SendToEmulPort(&b, 1); }

// Parameter bytes that follow a WinKeyer command byte; -1 when the byte is no command.
int ParameterCount(BYTE b, BYTE next, bool hasNext) {
    switch (b) {
        case 0x00:
        case 0x01:
        case 0x02:
        case 0x03:
        case 0x06:
        case 0x09:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x0E:
        case 0x10:
        case 0x11:
        case 0x14:
        case 0x17:
        case 0x18:
        case 0x19:
        case 0x1A:
        case 0x1C:
        case 0x1D:
            return 1;
        case 0x16:
            // The count depends on the first parameter, so the caller passes the byte that
            // follows. If the read ends at the command, one parameter is assumed.
            return hasNext && next == 0x02 ? 2 : 1;
        case 0x04:
        case 0x1B:
            return 2;
        case 0x05:
            return 3;
        case 0x0F:
            return 15;
        default:
            return -1;
    }
}

void QueueCwChar(char c) {
    // Hands the character to the main window as if it had been typed; without a window it is
    // dropped. The step through unsigned char avoids sign extension.
    if (g_mainwin) g_mainwin->OnChar(static_cast<UINT>(static_cast<unsigned char>(c)), 1, 0);
}

}  // namespace

void OpenEmulPort() {
    if (EmulidCommDev != INVALID_HANDLE_VALUE) {
        SerialClose(EmulidCommDev);
        // Marked invalid at once, so a failed reopening leaves no closed handle in use.
        EmulidCommDev = INVALID_HANDLE_VALUE;
    }
    const std::string& name = g_portname[PORT_EMUL];
    if (SerialDevicePath(name).empty()) return;
    DWORD error = 0;
    HANDLE h = SerialOpen(name, &error);
    if (h == INVALID_HANDLE_VALUE) {
        ReportPortError("Zin SM ", name, error);
        return;
    }
    SerialSettings line;
    // The WinKeyer host link runs at 1200 baud, the CI-V display at 19200.
    line.baud = g_emulk1el ? 1200 : 19200;
    SerialConfigure(h, line);
    SerialPurge(h);
    EmulidCommDev = h;
}

void SendToEmulPort(const BYTE* bytes, int len) {
    if (bytes == nullptr || len <= 0 || EmulidCommDev == INVALID_HANDLE_VALUE) return;
    // Outside WinKeyer mode only data starting with the CI-V preamble byte 0xFE is sent, which
    // also keeps noise from being echoed.
    if (bytes[0] != 0xFE && !g_emulk1el) return;
    if (g_trace_level > 0) WriteTrace("Send to Zin SM " + Hex(bytes, len));
    DWORD error = 0;
    const int written = SerialWrite(EmulidCommDev, bytes, len, 10 * len + 10, &error);
    if (written != len) WriteTrace(strprintf("Send failed to ZIN SM %d %d\n", len, written));
}

// Works through the bytes one at a time: parameters are used up first, then commands, then text.
// Text is queued for sending as CW and echoed to the host.
void EmulateK1EL(const BYTE* bytes, int len) {
    bool handled = false;
    for (int i = 0; i < len; ++i) {
        const BYTE b = bytes[i];
        // Tested before anything else, so a parameter such as 0x0A or 0x41 is not taken for a
        // clear command or a letter.
        if (g_wk.pending > 0) {
            // Counted down before the tests below, so they see how many are still to come. Of the
            // 15 parameters of 0x0F, the second sees 13 and the seventh sees 8.
            --g_wk.pending;
            bool skipEnd = false;
            if (b == 0x02 && g_wk.command == 0x00) SendByte(0x10);
            // Under command 0x00 the value 0x1C brings one more byte, so the count goes back up
            // and the command stays open.
            if (b == 0x1C && g_wk.command == 0x00) ++g_wk.pending;
            if (g_wk.command == 0x05 && g_wk.pending == 2) SendByte(0x83);
            if (g_wk.command == 0x0F) {
                if (g_wk.pending == 13) g_wk.defaults2 = b;
                if (g_wk.pending == 8) {
                    if (g_wk.defaults2 == 0)
                        SendByte(0x83);
                    else
                        skipEnd = true;
                }
            }
            if (g_wk.pending == 0 && !skipEnd) g_wk.command = 50;
            continue;
        }
        const int params = ParameterCount(b, i + 1 < len ? bytes[i + 1] : 0, i + 1 < len);
        if (params > 0) {
            g_wk.command = b;
            g_wk.pending = params;
        } else if (b == 0x0A) {
            WriteTrace("emul k1el clear buffer");
            // 27 is the Escape character, passed on like a key press.
            QueueCwChar(27);
            handled = true;
        } else if (b >= 0x20 && b <= 0x7A) {
            char c = static_cast<char>(b);
            // Some signs are exchanged for the characters the main window is given instead, "<"
            // becoming "+" for example, and capitals become small letters.
            switch (c) {
                case '>':
                    c = '$';
                    break;
                case '<':
                    c = '+';
                    break;
                case '=':
                    c = '-';
                    break;
                case ':':
                    c = '^';
                    break;
                case ';':
                    c = '*';
                    break;
                default:
                    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                    break;
            }
            QueueCwChar(c);
            // The host gets back the byte it sent, not the exchanged character.
            SendByte(b);
            handled = true;
        }
    }
    // Sent once, after all echoes of the block, and only if it held text or a clear command.
    if (handled) SendByte(0xC0);
}

void ReadEmulPort() {
    if (EmulidCommDev == INVALID_HANDLE_VALUE) return;
    BYTE buf[256] = {};
    const int count = SerialRead(EmulidCommDev, buf, 255);
    if (count <= 0) return;
    ProcessEmulBytes(buf, count);
}

void ProcessEmulBytes(const BYTE* buf, int count) {
    if (buf == nullptr || count <= 0) return;
    if (g_trace_level > 1) WriteTrace(strprintf("from ZIN st %d count %d ", 0, count) + Hex(buf, count));
    if (g_emulk1el) {
        EmulateK1EL(buf, count);
        return;
    }
    // With setting 2 the request is echoed before the answer, as on a shared CI-V line where a
    // sender hears its own frame.
    if (g_emulport == 2) SendToEmulPort(buf, count);
    // The answer needs the frame's addresses and command byte; a shorter read is no request.
    if (count < 5) {
        WriteTrace("zin short frame dropped");
        return;
    }
    BYTE head[4] = {0xFE, 0xFE, 0xE1, 0xE0};
    // The answer goes back to the sender, so the two address bytes of the request change places.
    // Other settings use the fixed pair above.
    if (g_emulport == 2) {
        head[2] = buf[3];
        head[3] = buf[2];
    }
    // In CI-V 0x04 asks for the operating mode; the answer is always 0x01, which means USB. Any
    // other command byte gets the S-meter answer below.
    if (buf[4] == 0x04) {
        const BYTE answer[7] = {head[0], head[1], head[2], head[3], 0x04, 0x01, 0xFD};
        SendToEmulPort(answer, 7);
        return;
    }
    // "ZIN SCALE" divides the radio's reading; 0 or less means no scaling.
    const int scale = g_zinscale > 0 ? g_zinscale : 1;
    int v = g_smeter / scale;
    // Kept within 0 to 9999, because the answer holds exactly four decimal digits.
    if (v < 0) v = 0;
    if (v > 9999) v = 9999;
    const std::string d = strprintf("%04d", v);
    WriteTrace("smeter " + d);
    // Packs two decimal digits into each byte: a value of 123 is "0123" and gives 0x01 and 0x23.
    const BYTE hi = static_cast<BYTE>(((d[0] - '0') << 4) | (d[1] - '0'));
    const BYTE lo = static_cast<BYTE>(((d[2] - '0') << 4) | (d[3] - '0'));
    const BYTE answer[9] = {head[0], head[1], head[2], head[3], 0x15, 0x02, hi, lo, 0xFD};
    SendToEmulPort(answer, 9);
    // Traces the radio's own reading in hexadecimal, before scaling and limits.
    WriteTrace(strprintf("smeterval %04X", g_smeter));
}
