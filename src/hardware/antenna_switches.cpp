// Antenna switches and relay boards: the automatic antenna choice from the frequency ranges, the LDG coax
// switch and ADR2200 on the antenna-switch port, the LDG1000's antenna file, the Denkovi (FTDI bit-bang)
// and Delcom relay boards, the SainSmart relay board, and the small service dispatcher memsub.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "platform/usb_devices.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

// Turns a frequency or a chosen number into an antenna code and sends it to the switching hardware
// that the settings select. On the automatic path setldgauto_antenna picks the frequency,
// AntennaCode maps it through the range tables, and setadr, set4o3a or setldg passes the result
// on. The serial and Denkovi writers remember the last value and skip repeats, so opening a board
// must reset that memory. Relay requests from the remote link take another path: they are checked,
// merged per relay and written as timed steps of the window's queue.
int last_setting = 500;
int adrport = 0;
// Indexed by adrport. The 500 lies outside the valid numbers 1 to 8, so the first valid choice on
// port 1 or 2 is always written.
int g_adr_last[3] = {0, 500, 500};
int g_denkovi_last = 500;
// Keeps the missing-board box from showing again until an open has succeeded.
int g_delcom_warned = 0;
// While set, bits 3 to 5 stay out of the band output: SetBandDataByFreq leaves out its extra bit
// and SetAntennaOutput masks the three away.
int g_antmanual = 0;
int g_txant_box = 0;
HANDLE SainSmartidCommDev = INVALID_HANDLE_VALUE;

namespace {

void* g_denkovi = nullptr;  // the open Denkovi board
void* g_delcom = nullptr;   // the open Delcom board

constexpr int kControlBarStatus = 1246;

// Delcom tables: board nibble by board, group bit and "on" coil bit by relay.
constexpr int kBoardNibble[9] = {0, 0, 16, 32, 48, 64, 80, 96, 112};
constexpr int kGroupBit[4] = {1, 2, 4, 8};
constexpr int kCoilBit[4] = {1, 4, 16, 64};

// Split operation, or the g_denkovi_vfob setting on its own, makes the choice follow
// OPP_radio_freq instead of radio_freq.
double SelectionFreq() {
    const bool split = g_swlpanel && g_swlpanel->Split();
    return (split || g_denkovi_vfob) ? OPP_radio_freq : radio_freq;
}

void DeviceMissingBox(const char* text, const char* caption) {
    if (g_mainwin)
        g_mainwin->MessageBox(text, caption, MB_OK);
    else
        AfxMessageBox(text, MB_OK);
}

// Both ends count as inside. Where two ranges share an edge, a first-match search takes the lower
// index, while the bit-mask modes collect both.
bool InRange(double f, double low, double high) { return low <= f && f <= high; }

void ShowStatus(const char* text) {
    if (CWnd* item = g_dialogbar.GetDlgItem(kControlBarStatus)) item->SetWindowText(text);
}

// Writes bytes one at a time to the antenna-switch port; true only when every byte went out.
bool WriteLdg6(const char* bytes, int len) {
    // A failed byte does not stop the loop: the remaining bytes are still tried, and the false
    // result tells the caller not to remember the setting.
    bool all = true;
    for (int i = 0; i < len; ++i) {
        WriteTrace(
            strprintf("Send to LDG6 %02hX ", static_cast<unsigned short>(static_cast<BYTE>(bytes[i]))));
        DWORD error = 0;
        // With the port closed nothing is written and error stays 0, which is how the failure
        // branch tells a missing port from a write error.
        const int n = SerialIsOpen(LDG6idCommDev) ? SerialWrite(LDG6idCommDev, bytes + i, 1, 20, &error) : -1;
        if (n == 1) {
            WriteTrace("Good Send to LDG6");
        } else {
            if (error == 0) error = 6;  // no port: the invalid-handle error
            WriteTrace(strprintf("Write to LDG6 error %ld, %04lx", static_cast<long>(error),
                                 static_cast<unsigned long>(error)));
            all = false;
        }
    }
    return all;
}

}  // namespace

// ---- The dispatcher ----

long CMainWin::memsub(int code, long a, long /*b*/) {
    // The code selects the action. The query codes return a value; the action codes and unknown
    // codes return 0, so a 0 from a query may also mean that the panel does not exist yet.
    switch (code) {
        case 1:
            if (g_swlpanel) {
                g_swlpanel->ShowStoreCaption("Store");
                // A memory transfer still in progress is ended here: its file is closed before the
                // flag is cleared and the button state reset.
                if (g_savemem) {
                    CloseMemoryTransferFile();
                    g_savemem = 0;
                    g_swlpanel->ShowMuteButtonState(0);
                }
            }
            return 0;
        case 2:
        case 3:
        case 6:
        case 8:
        case 10:
            if (g_swlpanel) {
                const int v = static_cast<int>(a);
                if (code == 2)
                    g_swlpanel->SetDspOnValue(v);
                else if (code == 3)
                    g_swlpanel->SetDspFilterValue(v);
                else if (code == 6)
                    g_swlpanel->SetDspAnotchValue(v);
                else if (code == 8)
                    g_swlpanel->SetDspNrValue(v);
                else
                    g_swlpanel->SetDspNrLevelValue(v);
            }
            return 0;
        case 5:
            return g_swlpanel ? g_swlpanel->DspOn() : 0;
        case 4:
            return g_swlpanel ? g_swlpanel->DspFilter() : 0;
        case 7:
            return g_swlpanel ? g_swlpanel->DspAnotch() : 0;
        case 9:
            return g_swlpanel ? g_swlpanel->DspNr() : 0;
        case 11:
            return g_swlpanel ? g_swlpanel->DspNrLevel() : 0;
        case 13:
            AllocBandRxSettings();
            return 0;
        case 15:
            return g_antswitch;
        case 16:
            // Only 0 (serial switch) and 1 (network link) open anything; other values of g_4o3aag
            // fall through and do nothing.
            if (g_4o3aag == 0) {
                if (g_antswitch) OpenLdgCoaxPort();
            } else if (g_4o3aag == 1) {
                ConnectTo4o3a_ag();
            }
            return 0;
        case 19:
            WriteTrace("memsub 19");
            setldgauto_antenna();
            return 0;
        case 20:
            // On this path the argument is ignored and antenna 1 is chosen. With g_adr2200 at 2
            // both ports are set, one after the other, and adrport is left at 2.
            if (g_adr2200 || g_denkovi_index) {
                adrport = 1;
                setadr(1);
                if (g_adr2200 == 2) {
                    adrport = 2;
                    setadr(1);
                }
            } else if (g_4o3aag == 0) {
                setldg(static_cast<int>(a));
            }
            return 0;
        case 22:
            SetTripGain();
            return 0;
        case 21:
            if (g_4o3aag) {
                WriteTrace("TCPClose");
                if (g_4o3aag == 1) {
                    RemoteLogOff();
                    Close4o3aLinks();
                }
            } else if (g_antswitch && SerialIsOpen(LDG6idCommDev)) {
                SerialClose(LDG6idCommDev);
                // The handle is forgotten at once, so later writers see a closed port instead of
                // using a stale handle.
                LDG6idCommDev = INVALID_HANDLE_VALUE;
            }
            if (g_lp500) CloseLp500();
            if (g_thp) {
                // The port array is used from index 1 up to and including kThpPorts; entries that
                // are not open are passed over.
                for (int i = 1; i <= kThpPorts; ++i) {
                    if (!SerialIsOpen(THPidCommDev[i])) continue;
                    SerialPurge(THPidCommDev[i]);
                    SerialClose(THPidCommDev[i]);
                    THPidCommDev[i] = INVALID_HANDLE_VALUE;
                }
                WriteTrace("Clearing comports");
            }
            return 0;
        default:
            return 0;
    }
}

// ---- The antenna-switch port ----

void OpenLdgCoaxPort() {
    // An operator client opens no local switch port, so LDG6idCommDev keeps the value it had.
    if (g_operatorclient) return;
    // Closing first lets this be called again, for instance after a change of port, without
    // leaking the earlier handle. If the new open fails, the global stays invalid and writes
    // report an error.
    if (SerialIsOpen(LDG6idCommDev)) SerialClose(LDG6idCommDev);
    LDG6idCommDev = INVALID_HANDLE_VALUE;
    DWORD error = 0;
    HANDLE port = SerialOpen(g_ldgcoaxcomport, &error);
    if (port == INVALID_HANDLE_VALUE) {
        ReportPortError("LDG Coax Switch ", g_ldgcoaxcomport, error);
        return;
    }
    SerialSettings s;
    s.baud = g_adr2200 ? 9600 : 2400;
    SerialConfigure(port, s);
    SerialPurge(port);
    SerialSetRts(port, 0);
    SerialSetDtr(port, 0);
    // The handle is published last, after the speed, purge and line states are set, so nobody
    // writes through a half-configured port.
    LDG6idCommDev = port;
}

void CMainWin::SendToLdg6(const char* bytes, int len) { WriteLdg6(bytes, len); }

void ReadLdg6Port() {
    if (!SerialIsOpen(LDG6idCommDev)) return;
    char buf[90];
    // The read comes before the trace check on purpose: waiting bytes are taken off the port even
    // with tracing off, and the trace is their only use.
    const int n = SerialRead(LDG6idCommDev, buf, sizeof buf);
    if (n <= 0 || g_trace_level == 0) return;
    std::string t = "From LDG6 " + strprintf("count %02X ", n);
    for (int i = 0; i < n; ++i) t += strprintf("%02X ", static_cast<unsigned>(static_cast<BYTE>(buf[i])));
    WriteTrace(t);
}

// ---- LDG coax switch, LDG1000, ADR2200 ----

void setldg(int n) {
    WriteTrace(strprintf("setldg setting %d, last_setting %d", n, last_setting));
    // The LDG1000 branch comes before the repeat check, so its file is rewritten even when the
    // number has not changed.
    if (g_ldg1000) {
        setldg1000(n);
        return;
    }
    if (n == last_setting) return;
    // Numbers without a command, such as 0 or 7, write nothing but keep ok true and are
    // remembered. Going from 2 to 0 and back to 2 therefore sends the command for 2 again.
    bool ok = true;
    if (n >= 1 && n <= 6) {
        // The second byte is a raw value, not a digit: antenna 1 goes out as 'R' 0x02 and antenna
        // 6 as 'R' 0x07.
        const char cmd[2] = {'R', static_cast<char>(n + 1)};
        ok = WriteLdg6(cmd, 2);
    } else if (n == 10) {
        // Number 10 is the special case that sends a zero byte. The length is passed separately,
        // so the zero does not cut the command short.
        const char cmd[2] = {'R', 0};
        ok = WriteLdg6(cmd, 2);
    }
    // A failed write leaves the old value, so the same choice is tried again next time.
    if (ok) last_setting = n;
}

void setldg1000(int n) {
    WriteTrace(strprintf("setldg1000 %d", n));
    // The LDG1000's own software watches this file; it is emptied and rewritten on every choice.
    std::FILE* f = OpenOperatorFile(g_ldg1000antennafile, false);
    if (!f) return;
    WriteTrace("open");
    // Numbers other than 1 and 2 put no antenna line in the file.
    if (n == 1) std::fputs("antenna1\r\n", f);
    if (n == 2) std::fputs("antenna2\r\n", f);
    std::fclose(f);
}

void CMainWin::setadr(int n) {
    // An adrport outside 0 to 2 falls back to slot 0, which keeps the array access in bounds.
    const int port = adrport >= 0 && adrport <= 2 ? adrport : 0;
    WriteTrace(strprintf("setadr setting %08x, last_setting %08x, adrport %d, denkovi %d, denk multi %d", n,
                         g_adr_last[port], port, g_denkovi_index, g_denkovi_multi));
    // The Denkovi board takes precedence over the ADR2200. It leaves g_adr_last untouched because
    // writedenkoviactual keeps its own last value.
    if (g_denkovi_index) {
        WriteDenkovi(n);
        return;
    }
    bool ok = true;
    // A number outside 1 to 8 sends nothing but is still remembered, so the next valid choice
    // differs from it and is written.
    if (n != g_adr_last[port] && n >= 1 && n <= 8) {
        char cmd[12] = {'S', 'P', 'K', '0', '0', '0', '0', '0', '0', '0', '0', '\r'};
        // With two ports the third letter names the port, giving SPA or SPB in place of SPK.
        if (g_adr2200 == 2) cmd[2] = port == 2 ? 'B' : 'A';
        // The eight digits sit at indexes 3 to 10 with antenna 1 rightmost. For n = 3 the index is
        // 8, so the command reads SPK00000100 and a carriage return.
        cmd[11 - n] = '1';
        ok = WriteLdg6(cmd, 12);
    }
    if (ok) g_adr_last[port] = n;
}

// ---- Automatic antenna choice ----

int AntennaCode(double f) {
    // This table replaces the others completely while g_brange is set: a frequency outside all ten
    // ranges gives 0 and does not fall back to g_antlow.
    if (g_brange) {
        for (int n = 1; n <= 10; ++n)
            if (InRange(f, g_antblow[n], g_antbhigh[n])) return g_antbrange[n];
        return 0;
    }
    WriteTrace(strprintf("rfreq %08f, ant1lo %08f, ant1hi %08f, ant2lo %08f, ant2hi %08f", f, g_antlow[1],
                         g_anthigh[1], g_antlow[2], g_anthigh[2]));
    // Here the result is a mask built from range positions, not from g_antrange. If ranges 1 and 3
    // both contain the frequency, the result is 1 | 4 = 5. Only eight ranges are used, one for
    // each bit of the output byte.
    if (g_denkovi_multi) {
        int c = 0;
        for (int n = 1; n <= 8; ++n)
            if (InRange(f, g_antlow[n], g_anthigh[n])) c |= 1 << (n - 1);
        return c;
    }
    // The stored values are themselves masks and are combined, so overlapping ranges add their
    // bits: values 3 and 8 give 11.
    if (g_denkovi_bits) {
        int c = 0;
        for (int n = 1; n <= 10; ++n)
            if (InRange(f, g_antlow[n], g_anthigh[n])) c |= g_antrange[n];
        return c;
    }
    // In the plain mode the first matching range wins, so the order of the entries decides between
    // overlaps. No match gives 0.
    for (int n = 1; n <= 10; ++n)
        if (InRange(f, g_antlow[n], g_anthigh[n])) return g_antrange[n];
    return 0;
}

// setadr reads the port from adrport rather than from an argument, so adrport must be set before
// each call. Exactly one device gets the main choice, with ADR2200 and Denkovi first, then the
// 4o3a link, then the LDG switch.
void CMainWin::setldgauto_antenna() {
    WriteTrace("setldgauto_antenna");
    const double f = SelectionFreq();
    // These devices use the main range tables. The setting itself is cleared, not a copy, so it
    // stays off for later calls too.
    if (g_denkovi_index || g_4o3aag) g_brange = 0;
    const int c = AntennaCode(f);
    adrport = 1;
    if (g_adr2200 || g_denkovi_index)
        setadr(c);
    else if (g_4o3aag)
        set4o3a(c);
    else
        setldg(c);
    if (g_adr2200 == 2) {
        // The second port starts from the main choice and changes only if one of its own ranges
        // contains the frequency; the first such range wins.
        int pb = c;
        for (int n = 1; n <= 10; ++n)
            if (InRange(f, g_antpblow[n], g_antpbhigh[n])) {
                pb = g_antpbrange[n];
                break;
            }
        adrport = 2;
        setadr(pb);
    }
}

void checkdenkovi() {
    WriteTrace("checkdenkovi");
    // With g_vexa set this does nothing, as SetBandDataByFreq then works out the output.
    if ((g_adr2200 || g_denkovi_index || g_4o3aag) && !g_vexa && g_mainwin) g_mainwin->setldgauto_antenna();
}

// ---- Denkovi board ----

void WriteDenkovi(int n) {
    int value = n;
    // In the plain mode an antenna number becomes a single bit, so 3 gives 1 << 2 = 4, and a
    // number outside 1 to 8 gives 0. In the other two modes n is already a mask and passes
    // unchanged.
    if (!g_denkovi_multi && !g_denkovi_bits) value = n >= 1 && n <= 8 ? 1 << (n - 1) : 0;
    writedenkoviactual(value);
}

void writedenkoviactual(int value) {
    if (g_denkovi == nullptr) return;
    WriteTrace(strprintf("writedenkoviactual %d, last %d", value, g_denkovi_last));
    if (value == g_denkovi_last) return;
    if (FtdiWriteByte(g_denkovi, static_cast<BYTE>(value)) != 1) {
        // Not remembered: the next choice writes it again.
        WriteTrace("Denkovi write failed");
        return;
    }
    g_denkovi_last = value;
}

void CMainWin::OpenDenkovi() {
    WriteTrace("Denkovi Open");
    const std::vector<std::string> descriptions = FtdiDescriptions();
    WriteTrace(strprintf("Number of Denkovi devices %d", static_cast<int>(descriptions.size())));
    std::vector<int> ft245;
    for (int i = 0; i < static_cast<int>(descriptions.size()) && ft245.size() < 30; ++i) {
        WriteTrace(strprintf("Description %d %s", i, descriptions[static_cast<size_t>(i)].c_str()));
        if (descriptions[static_cast<size_t>(i)].find("FT245R") != std::string::npos) ft245.push_back(i);
    }
    // g_denkovi_index counts from 1 among the FT245R devices only, not among all FTDI devices. If
    // positions 1 and 2 of the list are FT245R, entry 2 opens device 2. Zero or less means the
    // first one.
    const int entry = g_denkovi_index > 0 ? g_denkovi_index : 1;
    if (entry <= static_cast<int>(ft245.size())) {
        const int device = ft245[static_cast<size_t>(entry - 1)];
        WriteTrace(strprintf("Denkovi device %d", device));
        g_denkovi = FtdiOpenBitbang(device, 9600, 5000);
        if (g_denkovi) {
            WriteTrace("Back from open denkovi");
            WriteTrace("Denkovi now Open");
            // The state of a newly opened board is not assumed: 500 matches no byte value, so the
            // next choice is written.
            g_denkovi_last = 500;
            if (g_vexa) {
                // Without this reset SetBandDataByFreq could find its code unchanged and return
                // before the new board had received it.
                last_setting = 500;
                SetBandDataByFreq();
            }
            return;
        }
        WriteTrace("Denkovi Open failed");
    }
    WriteTrace("Denkovi not available");
    DeviceMissingBox("Denkovi device not Found", "No Denkovi");
    WriteTrace("No Denkovi");
}

void CloseDenkovi() {
    // The outputs are cleared while the handle is still valid. In each mode 0 becomes an empty
    // mask, and without an open board the write does nothing.
    WriteDenkovi(0);
    WriteTrace("Denkovi Close");
    FtdiClose(g_denkovi);
    g_denkovi = nullptr;
}

// ---- Delcom board ----

namespace {
// One try of three, 100 ms apart; the next try is a step of its own, so the window goes on meanwhile.
void TryOpenDelcom(int attempt) {
    // An open board ends the chain, so a try still waiting in the queue cannot open it a second
    // time and lose the first handle.
    if (g_delcom != nullptr || attempt > 3) return;
    WriteTrace("Trying USBIODS");
    g_delcom = HidOpenDevice(kDelcomVendor, kDelcomProduct);
    if (g_delcom) {
        WriteTrace("Delcom devices 1");
        g_delcomopen = 1;
        g_delcom_warned = 0;
        return;
    }
    // Only the last try may show the box, so a board that answers on the second or third try
    // causes no message.
    if (attempt == 3 && !g_delcom_warned) {
        DeviceMissingBox("hamShack Switch Device not Found", "NO HAMSHACK SWITCH");
        g_delcom_warned = 1;
    }
    WriteTrace("Delcom UCS not found");
    UiPause(100);
    UiThen([attempt] { TryOpenDelcom(attempt + 1); });
}
}  // namespace

void OpenDelcom() { TryOpenDelcom(1); }

// True means only that the writes are queued; whether they worked is known when done runs. When
// false is returned, done is not called.
bool SetRelay(int board, int relay, int on, std::function<void(bool)> done) {
    if (board < 1 || board > 8 || relay < 1 || relay > 16) {
        WriteTrace(strprintf("SetRelay refused board %d, relay %d", board, relay));
        return false;
    }
    // Each group holds four relays. Board 2, relay 6 gives group bit 2 and board bits 16, so port1
    // is 0x12, or 0x92 with the strobe bit.
    const int port1 = kGroupBit[(relay - 1) / 4] | kBoardNibble[board];
    int coil = kCoilBit[(relay - 1) % 4];
    // Each relay has separate on and off coils on neighbouring bits. For relay 6 the on bit is 4
    // and the off bit 8, which inverted give 0xFB and 0xF7.
    if (!on) coil *= 2;
    const int port0 = coil ^ 0xFF;  // the outputs are active low
    WriteTrace(
        strprintf("SetRelay Board %d, Relay %d, on %d, p0 %d, p1 %d ", board, relay, on, port0, port1));
    if (g_delcom == nullptr) {
        WriteTrace("Device not open");
        return false;
    }
    // Strobe (bit 7 of port 1) high, low, high: the board latches on the falling edge. The board needs
    // 10 ms after each write; the waits are steps of the window's queue, so the window keeps running.
    const int p1[3] = {port1 | 0x80, port1 & 0x7F, port1 | 0x80};
    // The steps run after this function has returned, so the shared result must live on the heap
    // and be held by each step.
    auto ok = std::make_shared<bool>(true);
    for (int i = 0; i < 3; ++i) {
        UiThen([ok, i, port0, p1 = p1[i]] {
            // The board is checked again in each step because CloseDelcom may run between them;
            // the step then counts as failed.
            const bool rc = g_delcom != nullptr &&
                            DelcomWritePorts(g_delcom, static_cast<BYTE>(port0), static_cast<BYTE>(p1));
            *ok = *ok && rc;
            WriteTrace(strprintf(
                i == 1 ? "Send strobe on,  rc %d, p0 %d, p1 %d " : "Send strobe off,  rc %d, p0 %d, p1 %d ",
                rc ? 1 : 0, port0, p1));
        });
        UiPause(10);
    }
    // Queued behind the last pause, so the callback sees the result of all three writes.
    if (done) UiThen([ok, done = std::move(done)] { done(*ok); });
    return true;
}

void CloseDelcom() {
    HidCloseDevice(g_delcom);
    g_delcom = nullptr;
    g_delcomopen = 0;
}

// The bytes are read as signed, so 0xFF becomes -1 and is refused. The outputs may already hold
// refused values when false is returned; callers use them only after true.
bool ReadSwitchData(const char* bytes, int len, int* board, int* relay, int* on) {
    // Relay data comes from the remote link: only a real board, relay and state may switch anything.
    if (bytes == nullptr || len < 3) {
        WriteTrace("switch data dropped: short");
        return false;
    }
    *board = static_cast<signed char>(bytes[0]);
    *relay = static_cast<signed char>(bytes[1]);
    *on = static_cast<signed char>(bytes[2]);
    if (*board < 1 || *board > 8 || *relay < 1 || *relay > 16 || (*on != 0 && *on != 1)) {
        WriteTrace(strprintf("switch data dropped: board %d, relay %d, on %d", *board, *relay, *on));
        return false;
    }
    return true;
}

namespace {
// Relay states asked for by the remote link and not yet written, in the order first asked; a relay asked
// again keeps its place and takes the newer state. At most one write pass waits in the step queue, so a
// peer that floods requests holds back neither the radio's commands nor the link's keep-alives.
struct RelayRequest {
    int board, relay, on;
};
// Merging by board and relay keeps this at 128 entries or fewer, 8 boards times 16 relays.
std::vector<RelayRequest> g_relayrequests;
bool g_relaypassqueued = false;

void WriteRequestedRelays() {
    // Cleared first, so a request that arrives while these writes are still waiting queues a pass
    // of its own.
    g_relaypassqueued = false;
    std::vector<RelayRequest> requests;
    // The swap empties the shared list before the board check, so without a board the requests are
    // dropped, not kept for later.
    requests.swap(g_relayrequests);
    if (!g_delcom) {
        ShowStatus("hamShack No Device");
        return;
    }
    for (const RelayRequest& r : requests) SetRelay(r.board, r.relay, r.on);
    // Queued after the relay steps, so the status text appears once they are over.
    UiThen([] { ShowStatus("hamShack Data Sent"); });
}
}  // namespace

void HamShackSwitchData(const char* bytes, int len) {
    WriteTrace("received switch data");
    int board = 0, relay = 0, on = 0;
    if (!ReadSwitchData(bytes, len, &board, &relay, &on)) return;
    auto same = std::find_if(g_relayrequests.begin(), g_relayrequests.end(),
                             [&](const RelayRequest& r) { return r.board == board && r.relay == relay; });
    if (same != g_relayrequests.end()) {
        // If relay 4 is asked on and then off before the pass runs, only the off is written.
        same->on = on;
    } else {
        g_relayrequests.push_back({board, relay, on});
    }
    if (g_relaypassqueued) return;
    if (g_delcom == nullptr) OpenDelcom();
    // After the tries to open the board, however long they take.
    g_relaypassqueued = true;
    UiThen(WriteRequestedRelays);
}

// ---- SainSmart board ----

void SetSainSmartRelay(int relay, int state) {
    // The command is three raw bytes: relay 2 with state 1 goes out as FF 02 01.
    const char cmd[3] = {static_cast<char>(0xFF), static_cast<char>(relay), static_cast<char>(state)};
    DWORD error = 0;
    const int n = SerialIsOpen(SainSmartidCommDev) ? SerialWrite(SainSmartidCommDev, cmd, 3, 40, &error) : 0;
    WriteTrace(strprintf("Sain Smart relay %d, state %d, rc %d", relay, state, n < 0 ? 0 : n));
}
