// The radio's serial ports: opening with the family's line settings, the serial writer with its retry and
// dead-port rules, line control and the operator messages of a failed port.
//
// A port that disappears while the program runs (USB adapter pulled, radio switched off) is closed, told
// once in the status popup and the event log, and reopened from the serial poll once its device is back;
// the user-interface thread never waits for it. The operator messages of a failed open are notices that
// wait for nobody (they come from the timers too: the wake watchdog reopens a silent radio's port), and
// the one of a port that opens again later goes away by itself.
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/serial_access.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/radio_port_state.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_sendfailcount = 0;
int g_deadport = 0;
int g_radioportlost = 0;
int g_radioportheld = 0;

namespace {

std::string g_lastreportprefix, g_lastreportname;
// The open-failure notice still up for each port role (by prefix).
std::map<std::string, platform::NoticeId> g_portnotices;
int g_defectiveshown = 0;
DWORD g_lastreopentry = 0;

void StartSerialPoll() {
    if (g_mainwin)
        g_mainwin->SetTimer(TIMER_SERIAL_POLL, static_cast<UINT>(g_readtimer > 0 ? g_readtimer : 10));
}

// Closes the primary port's handle, if open.
void ClosePrimary() {
    if (RadioidCommDev != INVALID_HANDLE_VALUE) SerialClose(RadioidCommDev);
    RadioidCommDev = INVALID_HANDLE_VALUE;
}

// What the operator must do to be let at the port. Joining the device's group helps only when that group
// may read and write it; otherwise the operator is told who owns it.
std::string ForbiddenPortAdvice(const std::string& name) {
    const SerialDeviceAccess access = SerialDeviceAccessOf(name);
    if (!access.found) return ".  You may not open it: ask for read and write access to it.\r\n";
    if (access.groupReadWrite && access.group != "root")
        return ".  You may not open it: it belongs to the group \"" + access.group +
               "\".  Add yourself to that group (sudo usermod -a -G " + access.group +
               " $USER), then log out and in again.\r\n";
    return ".  You may not open it: it belongs to the user \"" + access.user + "\" and the group \"" +
           access.group + "\", which may not read and write it.  Ask for read and write access to it.\r\n";
}

}  // namespace

void ReportPortError(const std::string& prefix, const std::string& name, DWORD error) {
    if (prefix == g_lastreportprefix && name == g_lastreportname) return;
    g_lastreportprefix = prefix;
    g_lastreportname = name;
    std::string text = "Error accessing " + prefix + name;
    if (error == kSerialNotFound)
        text += ".  It does not exist.\r\n";
    else if (error == kSerialInUse)
        text += ".  It is already in use.\r\n";
    else if (error == kSerialForbidden)
        text += ForbiddenPortAdvice(name);
    else
        text += strprintf(", error number %d\r\n", static_cast<int>(error));
    platform::NoticeId& shown = g_portnotices[prefix];
    platform::CloseNotice(shown);  // an older one for this role is out of date
    // Owned by the main window even while it is being created (a port opened at start), so the notice
    // stays above it once it shows.
    shown = platform::ShowNotice(g_mainwin, text);
}

void PortErrorOver(const std::string& prefix) {
    // The port opened: its next failure is news again, however often it failed before.
    if (prefix == g_lastreportprefix) {
        g_lastreportprefix.clear();
        g_lastreportname.clear();
    }
    auto it = g_portnotices.find(prefix);
    if (it == g_portnotices.end()) return;
    platform::CloseNotice(it->second);
    g_portnotices.erase(it);
}

void ReportDefectivePort(HANDLE port) {
    // Every serial port the program holds, with the name its settings key gave it.
    const std::pair<HANDLE*, int> ports[] = {
        {&RadioidCommDev, PORT_RADIO},
        {&SecondRxidCommDev, PORT_RX2},
        {&PTTidCommDev, PORT_PTT},
        {&LDGidCommDev, PORT_LDG},
        {&PMidCommDev, PORT_WATTMETER},
        {&SteppiridCommDev, PORT_STEPPIR},
        {&K3PassidCommDev, PORT_K3PASSTHRU},
        {&K1ELidCommDev, PORT_K1EL},
        {&SainSmartidCommDev, PORT_SAINSMART},
        {&AmpidCommDev, PORT_AMP},
        {&AcomidCommDev, PORT_ACOM},
        {&AlincoidCommDev, PORT_ALINCO2},
        {&TX500idCommDev, PORT_TX500},
        {&PW1idCommDev, PORT_PW1},
        {&RotoridCommDev, PORT_ROTOR},
        {&LPRotoridCommDev, PORT_LPROTOR},
        {&KnobidCommDev, PORT_KNOB},
        {&EmulidCommDev, PORT_EMUL},
        {&PSDRidCommDev, PORT_PSDRCAT},
        {&Expert232idCommDev, PORT_EXPERT232},
        {&THPidCommDev[1], PORT_THP1},
        {&THPidCommDev[2], PORT_THP2},
        {&THPidCommDev[3], PORT_THP3},
        {&THPidCommDev[4], PORT_THP4},
        {&THPidCommDev[5], PORT_THP5},
        {&THPidCommDev[6], PORT_THP6},
        {&THPidCommDev[7], PORT_THP7},
        {&THPidCommDev[8], PORT_THP8},
    };
    std::string name = "COMx";
    bool found = false;
    for (const auto& [handle, index] : ports) {
        if (*handle != port || port == INVALID_HANDLE_VALUE) continue;
        if (!found) name = g_portname[index];
        found = true;
        *handle = INVALID_HANDLE_VALUE;  // closed below: no later command may reach the stale handle
    }
    SerialClose(port);
    // A port is named "COMn" or, here, by its device path; anything else ("NONE") was never a port.
    if (g_defectiveshown || name.empty() || (name[0] != 'C' && name[0] != '/')) return;
    g_defectiveshown = 1;
    platform::ShowNotice(g_mainwin, name + " is defective");
}

void SetDTR(int on, HANDLE port) {
    if (SerialSetDtr(port, on)) {
        WriteTrace(strprintf("Good DTR %d", on));
        return;
    }
    WriteTrace(strprintf("SetDTR error %ld, %04x, hand %d, dwFunc %d", 0L, 0, 0, on));
    ReportDefectivePort(port);
}

void SetRTS(int on, HANDLE port) {
    if (SerialSetRts(port, on)) {
        WriteTrace(strprintf("Good RTS %d", on));
        return;
    }
    WriteTrace(strprintf("SetRTS error %ld, %04x", 0L, 0));
    ReportDefectivePort(port);
}

void DrainPort() {
    // What the radio sends in its first 100 ms on a fresh port is thrown away; the window goes on meanwhile.
    // Without a port there is nothing to wait for.
    if (RadioidCommDev == INVALID_HANDLE_VALUE) return;
    UiPause(100);
    UiThen([] {
        char junk[300];
        if (RadioidCommDev != INVALID_HANDLE_VALUE) SerialRead(RadioidCommDev, junk, sizeof junk);
    });
}

void OpenRadioPort() {
    if (g_rx340only || g_omni7 == omni7::kEthernet || g_operatorclient ||
        slicemode::IsFlex6000(g_slicemode)) {
        RadioidCommDev = INVALID_HANDLE_VALUE;
        StartSerialPoll();
        return;
    }
    const std::string& name = g_portname[PORT_RADIO];
    if (SerialDevicePath(name).empty()) {
        StartSerialPoll();
        WriteTrace("COM0 exit");
        return;
    }
    ClosePrimary();
    if (g_radioportheld) {
        WriteTrace("radio port held for the restart");
        StartSerialPoll();
        return;
    }
    DWORD error = 0;
    HANDLE h = SerialOpen(name, &error);
    if (h == INVALID_HANDLE_VALUE) {
        ReportPortError("Primary ", name, error);
        StartSerialPoll();
        return;
    }
    RadioidCommDev = h;
    g_radioportlost = 0;
    PortErrorOver("Primary ");
    WriteTrace("open ok");
    WriteTrace("open cs");

    SerialSettings s;  // 57600 8N1, CTS flow with RTS handshake
    s.ctsFlow = true;
    if (g_xk2000) {
        s.baud = 9600;
        if (g_xk20007e1) {
            s.dataBits = 7;
            s.parity = 2;
        }
    } else if (g_kachina) {
        s.baud = 9600;
        s.ctsFlow = false;
        WriteTrace("open kachina");
    } else if (g_rx320 || g_tentec == tentec::kArgonautV) {
        s.baud = 1200;
        WriteTrace("open 1200");
    } else if (g_k2) {
        s.baud = 4800;
        if (g_k2 == model::kTs850 || g_k2 == model::kTs950) s.stopBits = 2;
        if (model::IsTs570DOrLater(g_k2)) {
            s.baud = g_rx331baudrate;
            WriteTrace(strprintf("baud rate %d", g_rx331baudrate));
        }
        WriteTrace("open 4800");
    }
    bool noflow = !s.ctsFlow;
    if (g_k2) {
        if (((g_expert || g_k2 == model::kK2 || IsK3Group() || IsPowerSdrGroup() || g_kwrts == 1) &&
             g_kwrts != 2) ||
            g_kwrts == 3 || g_k2 == model::kTs850 || g_k2 == model::kTs950 || g_sdrconsole) {
            s.ctsFlow = false;
            noflow = true;
            WriteTrace("open no handshake");
        }
    }
    SerialConfigure(h, s);
    if (g_kwrts == 3 || g_k2 == model::kTs850 || g_k2 == model::kTs950)
        SetRTS(1, h);
    else if (noflow)
        SetRTS(0, h);
    if (RadioidCommDev == INVALID_HANDLE_VALUE) return;  // line control failed: reported and closed
    if (g_yaesu == yaesu::kNone && (g_kwrts == 2 || (g_internaltuner != 2 && !IsK3Group())))
        SetDTR(1, h);
    else
        SetDTR(0, h);
    if (RadioidCommDev == INVALID_HANDLE_VALUE) return;
    SerialPurge(h);
    DrainPort();
    UiThen(StartSerialPoll);
}

bool RadioPortMissing() {
    if (g_rx340only || g_omni7 == omni7::kEthernet || g_operatorclient || slicemode::IsFlex6000(g_slicemode))
        return false;
    return !SerialDevicePath(g_portname[PORT_RADIO]).empty() && !SerialIsOpen(RadioidCommDev);
}

void CloseRadioPort() {
    WriteTrace("CloseRadioPort");
    ClosePrimary();
}

void NoteRadioPortLost() {
    if (RadioidCommDev == INVALID_HANDLE_VALUE) return;
    const std::string name = g_portname[PORT_RADIO];
    ClosePrimary();
    g_radioportlost = 1;
    g_lastreopentry = GetTickCount();
    WriteTrace("radio port lost");
    WriteEventLog("Lost radio port " + name);
    if (g_mainwin) g_mainwin->ShowStatusPopup("Lost radio port " + name);
}

void CheckRadioPortBack() {
    if (!g_radioportlost || g_radioportheld) return;
    const DWORD now = GetTickCount();
    if (now - g_lastreopentry < 1000) return;
    g_lastreopentry = now;
    DWORD error = 0;
    HANDLE h = SerialOpen(g_portname[PORT_RADIO], &error);
    if (h == INVALID_HANDLE_VALUE) return;
    // Back: open it with the family's settings and wake the radio again.
    SerialClose(h);
    g_radioportlost = 0;
    OpenRadioPort();
    if (RadioidCommDev == INVALID_HANDLE_VALUE) {
        g_radioportlost = 1;
        return;
    }
    WriteEventLog("Radio port " + g_portname[PORT_RADIO] + " back");
    if (g_mainwin) g_mainwin->ShowStatusPopup("Radio port " + g_portname[PORT_RADIO] + " back");
    // What was sent while the port was away never arrived, and the radio may have been tuned meanwhile:
    // the readout and the radio are brought together again. With "Get Radio at Start" the wake-up asks the
    // radio and its report wins; otherwise the panel's frequency is sent.
    g_lastsentfreq = 0;
    Wakeupradio();
    if (!g_flexstart)
        UiThen([] {
            if (SerialIsOpen(RadioidCommDev)) setradiof();
        });
}

namespace {

void EndSerialSend(bool complete, bool gone) {
    if (complete) {
        g_sendfailcount = 0;
        g_deadport = 0;
        return;
    }
    WriteTrace("Send Failed, never worked");
    if (++g_sendfailcount >= 2) ++g_deadport;
    if (gone) NoteRadioPortLost();
}

// Writes what is left of bytes from offset. A short write tries the rest again after the pause for RTS, as
// a step of its own: the window goes on, and bytes sent meanwhile follow the rest.
void WriteSerialFrom(const std::string& bytes, int offset, int attempts, bool failedOnce) {
    const int len = static_cast<int>(bytes.size());
    DWORD err = 0;
    const int rest = len - offset;
    const int n = SerialWrite(RadioidCommDev, bytes.data() + offset, rest, 10 + 10 * rest, &err);
    if (n == rest) {
        if (failedOnce) WriteTrace("Send failed worked\n");
        EndSerialSend(true, false);
        return;
    }
    WriteTrace(
        strprintf("Send Failed rc=%d, length=%d, lasterror=%d", n < 0 ? 0 : n, rest, static_cast<int>(err)));
    if (n < 0) {
        EndSerialSend(false, true);
        return;
    }
    if (!g_deadport) UiPause(50);
    UiThen([bytes, offset = offset + n, attempts = attempts - 1] {
        WriteTrace("Delay for RTS\n");
        if (attempts > 0)
            WriteSerialFrom(bytes, offset, attempts, true);
        else
            EndSerialSend(false, false);
    });
}

}  // namespace

void SendSerial(const char* cmd, int len) {
    if (len <= 0) return;
    if (UiStepsHolding()) {
        // A pause for the radio is running: these bytes follow it, in the order they were sent.
        std::string bytes(cmd, static_cast<size_t>(len));
        UiThen([bytes] { SendSerial(bytes.data(), static_cast<int>(bytes.size())); });
        return;
    }
    if (!SerialIsOpen(RadioidCommDev)) {
        WriteTrace("invalid handle");
        return;
    }
    int attempts = 20;
    if (g_deadport) {
        attempts = 1;
        if (g_trap && g_deadport > 10) {
            WriteTrace("Trap dead send radio");
            TrapDeadRadio();
            return;
        }
    }
    if (g_trace_level > 0) {
        std::string t = "Send Serial ";
        for (int i = 0; i < len; ++i)
            t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<BYTE>(cmd[i])));
        WriteTrace(t);
    }
    WriteSerialFrom(std::string(cmd, static_cast<size_t>(len)), 0, attempts, false);
}

namespace {

// Read time-outs return at once; the event mask and purge are as for the primary port.
void FinishOpen(HANDLE h) { SerialPurge(h); }

}  // namespace

void OpenSecondRxPort() {
    if (g_operatorclient) return;
    if (SecondRxidCommDev != INVALID_HANDLE_VALUE) SerialClose(SecondRxidCommDev);
    SecondRxidCommDev = INVALID_HANDLE_VALUE;
    const std::string& name = g_portname[PORT_RX2];
    WriteTrace("open second receiver port " + name);
    DWORD error = 0;
    HANDLE h = SerialOpen(name, &error);
    if (h == INVALID_HANDLE_VALUE) {
        ReportPortError(g_rx340 == rx340::kRx400 ? "RX400 " : "Secondary ", name, error);
        return;
    }
    SecondRxidCommDev = h;
    PortErrorOver("RX400 ");
    PortErrorOver("Secondary ");
    SerialSettings s;
    s.baud = 1200;
    bool handshake = false;
    if (rx2type::IsSecondTalvaneRx350OrK2(g_rx2type)) {
        s.baud = 57600;
        s.ctsFlow = true;
        handshake = true;
    }
    if (rx331dir || g_rx2rx340) {
        s.ctsFlow = false;
        handshake = false;
        s.baud = g_rx331baudrate;
        if (g_rx3317databits) {
            s.dataBits = 7;
            s.parity = 2;
        }
        WriteTrace(strprintf("RX331 open baud %d, 7bit %d", g_rx331baudrate, g_rx3317databits));
    }
    if (g_rx2type == rx2type::kSecondK2) {
        s.ctsFlow = false;
        handshake = false;
        s.baud = 4800;
    }
    SerialConfigure(h, s);
    if (g_rx340 == rx340::kRx400) {
        SetRTS(1, h);
        if (SecondRxidCommDev != INVALID_HANDLE_VALUE) SetDTR(0, h);
    } else {
        SetDTR(0, h);
        if (SecondRxidCommDev != INVALID_HANDLE_VALUE) {
            if (handshake)
                SetDTR(1, h);
            else
                SetRTS(0, h);
        }
    }
    if (SecondRxidCommDev != INVALID_HANDLE_VALUE) FinishOpen(h);
}

void OpenPttPort() {
    if (PTTidCommDev != INVALID_HANDLE_VALUE) SerialClose(PTTidCommDev);
    PTTidCommDev = INVALID_HANDLE_VALUE;
    const std::string& name = g_portname[PORT_PTT];
    WriteTrace("open PTT port " + name);
    DWORD error = 0;
    HANDLE h = SerialOpen(name, &error);
    if (h == INVALID_HANDLE_VALUE) {
        ReportPortError("PTT ", name, error);
        return;
    }
    PTTidCommDev = h;
    PortErrorOver("PTT ");
    SerialSettings s;
    s.baud = 1200;
    SerialConfigure(h, s);
    WriteTrace("RTS Opened port " + name);
    // RTS feeds the foot switch whose contact comes back on CTS.
    SetRTS(1, h);
    if (PTTidCommDev != INVALID_HANDLE_VALUE) FinishOpen(h);
}

BOOL ReadPttModemStatus(DWORD* status) { return SerialModemStatus(PTTidCommDev, status); }

int SendToSecondRx(const char* cmd, int len) {
    if (cmd == nullptr || len <= 0) return -1;
    if (UiStepsHolding()) {
        // Behind a pause for the radios, like the primary port's bytes.
        std::string later(cmd, static_cast<size_t>(len));
        UiThen([later] { SendToSecondRx(later.data(), static_cast<int>(later.size())); });
        return len;
    }
    const bool open = SerialIsOpen(SecondRxidCommDev);
    if (!open && g_testmode == 0) return -1;
    if (g_trace_level > 0) {
        std::string t;
        if (g_rx2type == rx2type::kSecondK2) {
            t = "Send to 2nd K2 " + std::string(cmd, static_cast<size_t>(len));
        } else {
            t = "Send to RX331 ";
            for (int i = 0; i < len; ++i)
                t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<BYTE>(cmd[i])));
        }
        WriteTrace(t);
    }
    if (!open) return -1;
    std::string bytes(cmd, static_cast<size_t>(len));
    if (g_rx2type == rx2type::kRx350) {
        if (cmd[0] != '?' && cmd[0] != 'X') bytes.insert(bytes.begin(), '*');
        WriteTrace(cmd[0] != '?' && cmd[0] != 'X' ? "writefile 3" : "writefile 2");
    } else {
        WriteTrace("writefile 1");
    }
    DWORD err = 0;
    const int n = SerialWrite(SecondRxidCommDev, bytes.data(), static_cast<int>(bytes.size()),
                              10 + 10 * static_cast<int>(bytes.size()), &err);
    // The receiver's pause after each command holds what follows it, not the window.
    if (g_rx2type != rx2type::kRx350) {
        if (g_rx2type == rx2type::kRx320) UiPause(static_cast<DWORD>(g_rx320delay));
        if (g_rx340 == rx340::kRx400 && !sweepactive) UiPause(50);
    }
    if (n != static_cast<int>(bytes.size()))
        WriteTrace(strprintf("Send failed to rx331 %d %d\n", static_cast<int>(err), n < 0 ? 0 : n));
    return n < 0 ? 0 : n;
}

void CloseSecondRxPort() {
    if (SecondRxidCommDev != INVALID_HANDLE_VALUE) SerialClose(SecondRxidCommDev);
    SecondRxidCommDev = INVALID_HANDLE_VALUE;
}

void ClosePttPort() {
    if (PTTidCommDev != INVALID_HANDLE_VALUE) SerialClose(PTTidCommDev);
    PTTidCommDev = INVALID_HANDLE_VALUE;
}
