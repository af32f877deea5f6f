// Band data outputs: the band byte on the parallel port (or the RTS/DTR lines of two serial ports), the
// Delcom band relays, the Denkovi board, the band-decoder codes and the PowerSDR open-collector outputs.
// The parallel port is reached through the kernel's ppdev driver with the
// operator's own rights; without them the outputs are "not available" and the program carries on.
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "platform/usb_devices.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Works out a band code and puts it on whichever output the settings select. SetBandDataByFreq
// derives the code from the frequency and hands it to SetAntennaOutput, which uses either
// WriteBandOutputs or the Denkovi writer; SendBandCode goes to WriteBandOutputs directly with a
// decoder table's code. There g_ppemu decides between the port lines (0) and the Delcom relays.
// The marks in g_relaystate follow confirmed relay writes, and last_setting is shared with the
// antenna switch code.
int g_relaystate[8] = {};
// Makes the first pass switch all eight relays off, since the marks start at 0 and cannot tell how
// the board was left.
int g_relayreset = 1;
// Holds a row index, not a code. Real rows count from 1, so 0 means that nothing has been sent.
int g_bandcode_last = 0;
HANDLE Expert232idCommDev = INVALID_HANDLE_VALUE;

namespace {

// The first parallel port, which the programs of this station address as 0x378.
constexpr const char* kParallelDevice = "/dev/parport0";
constexpr int kParallelBase = 0x378;
int g_parallelfd = -1;
HANDLE g_serialab = INVALID_HANDLE_VALUE, g_serialcdport = INVALID_HANDLE_VALUE;

// Band of each Delcom band relay (low <= f < high).
constexpr double kRelayBand[8][2] = {{1.8, 2.0},    {3.5, 4.0},       {7.0, 7.3},    {10.1, 10.15},
                                     {14.0, 14.35}, {18.068, 18.168}, {21.0, 21.45}, {24.89, 24.99}};

// The relay counts from 0 here but from 1 in SetRelay: 7.1 MHz is entry 2, which is relay 3. The
// upper edge is excluded, so 7.3 belongs to no relay.
bool InRelayBand(int relay, double f) { return f >= kRelayBand[relay][0] && f < kRelayBand[relay][1]; }

bool PanelSplit() { return g_swlpanel && g_swlpanel->Split(); }

}  // namespace

// ---- Parallel port ----

int OpenPortTalk() {
    int error = 0;
    g_parallelfd = ParallelOpen(kParallelDevice, &error);
    if (g_parallelfd < 0) {
        WriteTrace("parallel port not available");
        WriteTrace(strprintf("parallel port %s error %d", kParallelDevice, error));
        return -1;
    }
    return 0;
}

void ClosePortTalk() {
    ParallelClose(g_parallelfd);
    g_parallelfd = -1;
    // Clearing this flag makes WriteBandOutputs stop using the closed port.
    g_porttalk = 0;
}

void outportb(int port, int value) {
    // Callers pass the port address while the driver takes a register offset: 0x378 becomes 0 and
    // 0x37A becomes 2.
    const int offset = port - kParallelBase;
    if (!ParallelWrite(g_parallelfd, offset, static_cast<BYTE>(value)))
        WriteTrace(strprintf("Error occured during outportb while talking to PortTalk driver %d", offset));
}

// ---- Band outputs ----

namespace {

void MarkRelay(int n, int on) {
    // If the write is refused or fails the mark keeps its old value, so a later pass sees the
    // relay as still to be switched.
    SetRelay(1, n, on, [n, on](bool ok) {
        if (ok) g_relaystate[n - 1] = on;
    });
}

void SwitchBandRelays(int value, double f) {
    if (g_relayreset && g_ppemu != 3) {
        g_relayreset = 0;
        for (int n = 1; n <= 8; ++n) SetRelay(1, n, 0);
    }
    // Releases are queued before any switch-on, so the old band's relay is let go before the new
    // one is pulled in. Only marked relays are looked at.
    for (int n = 1; n <= 8; ++n) {
        if (!g_relaystate[n - 1]) continue;
        // Mode 1 reads the pattern, mode 2 the frequency. In mode 1 with relays 1 and 2 marked and
        // a value of 5, relay 1 stays, relay 2 is released and relay 3 is switched on below.
        const bool stays =
            (g_ppemu == 1 && (value >> (n - 1)) & 1) || (g_ppemu == 2 && InRelayBand(n - 1, f));
        // The mark is cleared only once the relay has really been switched off.
        if (!stays && g_ppemu != 3) MarkRelay(n, 0);
    }
    if (g_ppemu == 2) {
        for (int n = 1; n <= 8; ++n)
            if (InRelayBand(n - 1, f)) {
                MarkRelay(n, 1);
                break;
            }
    } else if (g_ppemu == 1) {
        // Several relays may be on at once here, one for each set bit; those already marked are
        // not written again.
        for (int n = 1; n <= 8; ++n)
            if (((value >> (n - 1)) & 1) && !g_relaystate[n - 1]) {
                WriteTrace(strprintf("relay %d", n));
                MarkRelay(n, 1);
            }
    }
}

}  // namespace

void CMainWin::WriteBandOutputs(int port, int value) {
    value &= 0xFF;
    if (g_ppemu == 0) {
        if (g_porttalk) {
            WriteTrace(strprintf("Outp port %04x, val %d", port, value));
            outportb(port, value);
        } else if (g_serialcd) {
            // Bits 3 to 6 drive the four control lines. For 0x48 these are RTS on g_serialab and
            // DTR on g_serialcdport.
            SetRTS((value >> 3) & 1, g_serialab);
            SetDTR((value >> 4) & 1, g_serialab);
            SetRTS((value >> 5) & 1, g_serialcdport);
            SetDTR((value >> 6) & 1, g_serialcdport);
        }
        return;
    }
    // The relay writes wait on the board; a later pattern is worked out once the writes ahead of it are
    // over, against the relay marks they left.
    const double f = radio_freq;
    // The frequency is captured now, so a delayed step still uses the one that was current when
    // its pattern was asked for.
    UiThen([value, f] { SwitchBandRelays(value, f); });
}

int BandDecoderCode(int table, double f, int* index) {
    struct Row {
        double below;
        int code;
        int index;
    };
    // In all three tables the first row whose limit lies above f wins, so rows must stay in rising
    // order, and the 1e300 row catches the rest. In table 1, 14.1 MHz passes 12, stops at 16 and
    // gives code 65, index 5.
    static const Row t1[] = {{2, 1, 1},   {4, 32, 2},  {8, 33, 3},   {12, 64, 4},    {16, 65, 5},
                             {20, 96, 6}, {23, 97, 7}, {26, 128, 8}, {1e300, 129, 9}};
    static const Row t2[] = {{0.2, 1, 1}, {30, 32, 2}, {55, 33, 3}, {149, 64, 4}, {1e300, 129, 9}};
    static const Row t3[] = {{2, 15, 1},  {3.7, 13, 2},   {4, 14, 3},   {7, 12, 4},
                             {7.1, 1, 5}, {8, 2, 6},      {12, 3, 7},   {16, 4, 8},
                             {20, 5, 9},  {23, 8, 10},    {26, 9, 11},  {28.1, 6, 12},
                             {30, 7, 13}, {50.1, 10, 14}, {54, 11, 15}, {1e300, 0, 16}};
    const Row* rows = nullptr;
    int count = 0;
    // These counts must be kept equal to the table lengths by hand. Another table number leaves
    // the count at 0, and the result is code 0 with index 0.
    if (table == 1) rows = t1, count = 9;
    if (table == 2) rows = t2, count = 5;
    if (table == 3) rows = t3, count = 16;
    for (int i = 0; i < count; ++i)
        if (f < rows[i].below) {
            *index = rows[i].index;
            return rows[i].code;
        }
    *index = 0;
    return 0;
}

void SendBandCode() {
    const double f = g_split ? OPP_radio_freq : radio_freq;
    int index = 0;
    const int code = BandDecoderCode(g_tvnport, f, &index);
    // The index is remembered only after this check, so a band change seen before the main window
    // exists is sent later.
    if (index == g_bandcode_last || !g_mainwin) return;
    g_bandcode_last = index;
    // On the parallel port the old lines are dropped before the new code appears. The relay path
    // needs no such step, as SwitchBandRelays does its own releases.
    if (g_ppemu == 0 && g_serialcd == 0) g_mainwin->WriteBandOutputs(0x378, 0);
    g_mainwin->WriteBandOutputs(0x378, code);
}

void SetAntennaOutput(int setting) {
    last_setting = setting;
    WriteTrace(strprintf("antenna setting %d", setting));
    // With g_ppemu at 3 or with g_denkovi_bits set the code goes to the Denkovi board instead of
    // the port or the Delcom relays.
    if (g_ppemu != 3 && !g_denkovi_bits) {
        if (g_mainwin) {
            if (!g_vexa) g_mainwin->WriteBandOutputs(0x378, 0);
            g_mainwin->WriteBandOutputs(0x378, setting);
        }
    } else {
        int value = setting;
        if (g_vexa) {
            if (radio_freq < 11.0) value |= 0x40;
            // The mask 0xC7 clears bits 3 to 5 and keeps the rest, so 0x57 becomes 0x47.
            if (g_antmanual) value &= 0xC7;
        }
        writedenkoviactual(value & 0xFF);
    }
    if (IsPowerSdrGroup() && g_mainwin) g_mainwin->SetTimer(TIMER_LPT_RELAY, 150);
}

void CMainWin::SetBandDataByFreq() {
    const double f = PanelSplit() ? OPP_radio_freq : radio_freq;
    // A frequency that matches no branch, such as 35 MHz, keeps code 7 and no extra bit.
    int code = 7, extra = 0;
    const char* zzof = "100";
    if (f > 48 && f < 60) {
        code = 3;
    } else if (f >= 400 && f < 460) {
        code = 4;
        zzof = "001";
    } else if (f >= 143 && f < 149) {
        code = 0;
        zzof = "010";
    } else if (f >= 11.5 && f < 32) {
        code = 0;
    } else if (f >= 9 && f < 11.5) {
        code = g_vexa30;
    } else if (f >= 6 && f < 9) {
        code = g_vexa40;
        extra = 0x10;
    } else if (f >= 5 && f < 6) {
        code = 5;
    } else if (f >= g_vexa7580 && f < 5) {
        // g_vexa7580 is the movable border between two codes: from it up to 5 MHz g_vexa75
        // applies, and from 3.3 MHz up to it g_vexa80.
        code = g_vexa75;
    } else if (f >= 3.3 && f < g_vexa7580) {
        code = g_vexa80;
    } else if (f < 3.3) {
        code = 7;
        extra = 0x20;
    }
    if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode) && g_hermes == hermes::kFlex) {
        const std::string cmd = std::string("ZZOF") + zzof + ";";
        // The length 8 is the four letters, three digits and the semicolon; each value of zzof
        // must keep three digits.
        SendToRadio(cmd.c_str(), 8);
    }
    // Adds a band number in bits 3 to 6. With g_vexa set and g_ppemu at 1, 14.2 MHz starts from
    // code 0, falls in the row from 11 to 14.5 and ends as 0x28.
    if ((g_vexa && g_ppemu != 0 && g_ppemu != 3) || g_serialcd) {
        WriteTrace("ppemu and vl1000");
        static const struct {
            double low, high;
            int bits;
        } bands[] = {{49.9, 55, 0x50}, {25.1, 32, 0x48}, {22, 25.1, 0x40}, {19, 22, 0x38},
                     {14.5, 19, 0x30}, {11, 14.5, 0x28}, {7.5, 11, 0x20},  {4.2, 7.5, 0x18},
                     {3.2, 4.2, 0x10}, {1.7, 3.2, 0x08}};
        for (const auto& b : bands)
            if (f >= b.low && f < b.high) {
                code |= b.bits;
                break;
            }
    }
    if (g_vexa) {
        if (f > 140) code |= 0x80;
        if (f < 11) code |= 0x40;
        if (!g_antmanual) code |= extra;
    }
    // Mode 2 chooses relays by frequency, and different bands can share one code, so an equal code
    // must not stop it there.
    if (code == last_setting && g_ppemu != 2) return;
    WriteTrace(strprintf("ant freq %011.0f, setting %08x, nat6 %d", f * 1e6, code, nat6));
    SetAntennaOutput(code);
}

// ---- Serial ports of the band outputs and relay boards ----

void OpenSainSmartPort() {
    if (g_sainsmart == 0 || g_operatorclient) return;
    PortSettingsRecord record;
    // The old handle is passed in and replaced by the result, so the global follows the port
    // across repeated calls.
    SainSmartidCommDev =
        OpenAccessoryPort(SainSmartidCommDev, &record, 9600, 0, 0, g_portname[PORT_SAINSMART]);
}

void OpenSerialBandPorts() {
    if (g_operatorclient) return;
    if (g_serialcd) {
        WriteTrace("open thp for serialab");
        PortSettingsRecord ab, cd;
        g_serialab = OpenAccessoryPort(g_serialab, &ab, 9600, 0, 0, g_portname[PORT_SERIALAB]);
        g_serialcdport = OpenAccessoryPort(g_serialcdport, &cd, 9600, 0, 0, g_portname[PORT_SERIALCD]);
    }
    if (g_expert232) {
        WriteTrace("open thp for expert232");
        PortSettingsRecord record;
        Expert232idCommDev =
            OpenAccessoryPort(Expert232idCommDev, &record, 9600, 0, 0, g_portname[PORT_EXPERT232]);
    }
}

// Returns the number of bytes written, and 0 for empty input, a closed port or a failed write
// alike. The time limit grows with the length: 5 bytes give 60.
int SendToExpert(const char* bytes, int len) {
    if (bytes == nullptr || len <= 0 || !SerialIsOpen(Expert232idCommDev)) return 0;
    DWORD error = 0;
    const int n = SerialWrite(Expert232idCommDev, bytes, len, 10 * len + 10, &error);
    return n < 0 ? 0 : n;
}
