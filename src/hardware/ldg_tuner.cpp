// The antenna-tuner cycle: the LDG AT-200PC on its serial port (commands, its 4-byte messages, the memory
// recall by frequency) and the same cycle for the radio's own tuner through "$" commands; the tuner memory
// image maps each calculated period (20480 / MHz) to the tuner's own memory address.
#include <cmath>
#include <cstring>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/handler_state.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

// Runs tune cycles as a state machine driven by timers. Each attimer call reads g_tunestate for
// the phase and, in phase 2, g_bypass for the step, sends at most one command and arms the timer
// for the next call, until EndTuneCycle clears both. Replies take another path: ReadLdgTunerPort
// feeds ParseLdgReply, which updates g_swr, stores match addresses in g_ldgmemory and cuts the
// wait short. RecallTunerMemory reads that image when no cycle is running and sends the stored
// address for the current frequency. userts is shared by all of these: it selects the RTS pulse
// before a send and what EndTuneCycle restores.
int userts = 0;
// The g_tuner_last values describe the match last stored or recalled: tuner address, calculated
// period and antenna. RecallTunerMemory compares against them to avoid sending the same recall
// again. g_swr_last is in hundredths like g_swr, and g_tune_savedpower is 0 when there is no power
// to put back.
int g_bypass_next = 0, g_tuner_lastact = 0, g_tuner_lastcalc = 0, g_tuner_lastant = 0, g_tuner_dirty = 0,
    g_tuner_await = 0, g_tune_good = 0, g_tune_bad = 0, g_swr_last = 0, g_swr_stable = 0,
    g_tune_frompanel = 0, g_tune_savedpower = 0, g_tunermem_setup = 0;

namespace {

// Bounds carried plus new bytes in one parse. Buffers are one byte larger because ParseLdgReply
// zero-fills up to and including index 90.
constexpr int kLdgCarryBytes = 90;
char g_ldgcarry[kLdgCarryBytes + 1];
// Stays between 0 and 3, since a whole message is four bytes and only an incomplete tail is
// carried to the next read.
int g_ldgcarrylen = 0;
int g_remotethresh = 0;  // the remote link's last command was the set-up byte before the threshold

constexpr int kTuneButton = 430;  // the front panel's TUNE button

// Only an RX-331 family receiver is followed up after a tune; an RX-320 has no such command.
bool Rx331Follows() { return rx331dir && !g_rx2rx340; }

// In split operation the frequency that matters to the tuner is OPP_radio_freq, so periods and
// memory slots are both worked out from this value and not directly from radio_freq.
double TunerFreq() { return g_swlpanel && g_swlpanel->Split() ? OPP_radio_freq : radio_freq; }

void Arm(UINT_PTR id, UINT ms) {
    if (g_mainwin) g_mainwin->SetTimer(id, ms);
}

void Kill(UINT_PTR id) {
    if (g_mainwin) g_mainwin->KillTimer(id);
}

// The LDG byte with the tuner kind 4, else the "$" command to the radio.
void TunerCommand(BYTE ldg, char dollar) {
    if (g_internaltuner == 4) {
        const char b = static_cast<char>(ldg);
        SendToLdg(&b, 1);
    } else {
        const char cmd[3] = {'$', dollar, '\r'};
        SendToRadio(cmd, 3);
    }
}

// EndTuneCycle arms the receiver follow-up only when userts is clear; arming it here first covers
// the cycles that end with userts set.
void Finish() {
    if (Rx331Follows() && g_mainwin) Arm(TIMER_RX_FOLLOWUP, static_cast<UINT>(g_rx331delay));
    EndTuneCycle();
}

// Leaves g_tunestate alone. attimer looks at g_bypass only in state 2, so a caller coming from
// another state has to set 2 itself or the step is never taken.
void Next(int step, UINT ms) {
    g_bypass = step;
    Arm(TIMER_AUTOTUNE, ms);
}

// g_swr is in hundredths, so 150 is shown as "1.50"; 0 means there is no reading and the label
// keeps its text.
void ShowTunerSwr() {
    if (g_swr != 0 && g_swlpanel)
        g_swlpanel->ShowLabelText(IDC_STATUS_LABEL, strprintf("%2.2f", g_swr / 100.0).c_str());
}

// Restarts the cycle at step 0, the tune command. The 8-second TIMER_TUNER_WAIT is armed again as
// well, so every retune in a sweep gets its full waiting time.
void Retune() {
    if (g_swlpanel) g_swlpanel->ShowButtonState(kTuneButton, 1);
    g_bypass = 0;
    g_tunestate = 2;
    Arm(TIMER_TUNER_WAIT, 8000);
    Arm(TIMER_AUTOTUNE, 250);
}

// One step of a tuner-memory set-up sweep (step 12).
void SetupSweepStep() {
    // The band is kept in a local while searching; g_current_band changes only once a usable
    // frequency is found, so a sweep that runs out leaves it as it was.
    int band = g_current_band;
    if (band < 0 || band >= NUM_BANDS) {
        g_tunermem_setup = 0;
        return;
    }
    double f = radio_freq;
    bool ended = false;
    do {
        const BandStackEntry& e = g_bandstack[band];
        // A slot width of 0 would never advance the frequency, so at least 1 kHz is added. A 20
        // kHz slot adds 0.020 MHz.
        f += (e.slotkhz > 0 ? e.slotkhz : 1) / 1000.0;
        if (f >= e.high) {
            const int next = e.nextband;
            // 255 marks the end of the band chain. Requiring a higher index than the present one
            // also means the search cannot circle back and loop forever.
            if (next != 255 && next > band && next < NUM_BANDS) {
                band = next;
                // Starts in the middle of the next band's first slot: with 20 kHz slots that is 10
                // kHz above its low edge, so later steps of one slot width also land mid-slot.
                f = g_bandstack[band].low + g_bandstack[band].slotkhz / 2000.0;
            } else {
                ended = true;
                break;
            }
        }
        // Written before the privilege check, which is given no frequency of its own. Slots that
        // fail the check are passed over without a tune.
        radio_freq = f;
    } while (!CheckTxPrivilege(false, false));
    if (ended) {
        g_tunermem_setup = 0;
        if (g_swlpanel) g_swlpanel->RestoreFreqAfterTune();
        // The run is over: the box that started it no longer stands checked for the next apply.
        if (g_transops) g_transops->SetCheckOf("Setup Tuner Memory", 0, 580);
        Next(9, 100);
        return;
    }
    g_current_band = band;
    setradiof();
    Retune();
}

}  // namespace

// ---- Port and sending ----

void OpenLdgTunerPort() {
    // An operator client has no tuner port of its own: its bytes go to the partner through
    // SendToLdg. The set-up steps below are started either way.
    if (!g_operatorclient) {
        CloseLdgTunerPort();
        DWORD error = 0;
        HANDLE port = SerialOpen(g_portname[PORT_LDG], &error);
        if (port == INVALID_HANDLE_VALUE) {
            ReportPortError("LDG AT-200PC ", g_portname[PORT_LDG], error);
        } else {
            SerialSettings s;
            s.baud = 9600;
            SerialConfigure(port, s);
            SerialPurge(port);
            LDGidCommDev = port;
        }
    }
    SerialSetRts(LDGidCommDev, 1);
    userts = 1;
    g_k1elstate = -3;
    Arm(TIMER_TUNER_RECALL, 2000);
    // Starts the set-up chain 21, 22, 23, 24, with step 99 between them, then 9 and 30. By its
    // timers the chain ends about 1100 ms after opening, ahead of both the 2000 ms recall and the
    // 8000 ms wait.
    g_bypass = 21;
    g_tunestate = 2;
    g_autotuning = 1;
    Arm(TIMER_TUNER_WAIT, 8000);
    Arm(TIMER_AUTOTUNE, 200);
}

void CloseLdgTunerPort() {
    if (SerialIsOpen(LDGidCommDev)) SerialClose(LDGidCommDev);
    // Resetting the handle lets the SerialIsOpen checks in queued sends and reads turn away work
    // that arrives after the close.
    LDGidCommDev = INVALID_HANDLE_VALUE;
}

// The tuner's waits (its RTS wake pulse, the gap after each byte) are steps of the window's step queue, so
// the window keeps running while the bytes go out in their order and spacing.
void PulseLdgRts() {
    // Copied now because the queued step runs later, when userts may have changed:
    // RecallTunerMemory puts its old value back as soon as SendToLdg returns.
    const int rts = userts;
    UiThen([rts] {
        if (rts) {
            WriteTrace("turn on LDG RTS\n");
            SetRTS(1, LDGidCommDev);
            UiPause(4);
            UiThen([] {
                WriteTrace("turn off LDG RTS\n");
                SetRTS(0, LDGidCommDev);
            });
            UiPause(2);
        } else {
            UiPause(5);
        }
    });
}

void SendToLdg(const char* bytes, int len) {
    if (bytes == nullptr || len <= 0) return;
    if (g_operatorclient) {
        WriteTrace("Send to ldg server");
        std::string msg(bytes, static_cast<size_t>(len));
        // The wake setting travels as one extra last byte, which RemoteLdgData takes off again.
        // Command 0x06 with userts 1 goes out as the two bytes 06 01.
        msg += static_cast<char>(userts);
        sendtopartner(msg.data(), static_cast<int>(msg.size()), 7);
        return;
    }
    PulseLdgRts();
    if (!SerialIsOpen(LDGidCommDev)) return;
    for (int i = 0; i < len; ++i) {
        // The byte is captured by value because callers pass short-lived local buffers that are
        // gone by the time the queued step runs.
        const char byte = bytes[i];
        UiThen([byte] {
            // Checked again inside the step, since the port can be closed between queueing and
            // running.
            if (!SerialIsOpen(LDGidCommDev)) return;
            WriteTrace(strprintf("Send to LDG %02hX ", static_cast<unsigned short>(static_cast<BYTE>(byte))));
            DWORD error = 0;
            const int n = SerialWrite(LDGidCommDev, &byte, 1, 20, &error);
            WriteTrace(strprintf("LDG Write length %d", n < 0 ? 0 : n));
        });
        if (len > 1) UiPause(5);
    }
}

bool LdgCommandKnown(const char* bytes, int len) {
    static const BYTE single[] = {0x06, 0x2C, 0x04, 0x03, 0x02, 0x01, 0x09, 0x08, 0x2E,
                                  0x05, 0x0A, 0x0B, 0x40, 0x3F, 0x3B, 0x00, 0x2A, 0x2B};
    if (len == 1) {
        for (BYTE b : single)
            if (static_cast<BYTE>(bytes[0]) == b) return true;
        return false;
    }
    // The recall command is 'C' followed by the address, high byte first: 43 05 A2 asks for
    // address 1442. Address 0 is refused, as 0 stands for an empty entry in the memory image.
    if (len == 3 && bytes[0] == 'C') {
        const int address = static_cast<BYTE>(bytes[1]) * 256 + static_cast<BYTE>(bytes[2]);
        return address > 0;
    }
    return false;
}

void RemoteLdgData(const char* bytes, int len) {
    WriteTrace("from ldg client");
    // The client's tuner commands drive the tuner here: only commands of the known set, and the set-up
    // threshold byte right after its lead-in, go out.
    if (bytes == nullptr || len < 2) {
        WriteTrace("ldg data dropped: short");
        return;
    }
    const int rts = bytes[len - 1];
    // What remains after the wake byte is the command itself, so the shortest message accepted is
    // two bytes long.
    const int n = len - 1;
    const bool threshold = n == 1 && g_remotethresh;
    if ((rts != 0 && rts != 1) || (!threshold && !LdgCommandKnown(bytes, n))) {
        WriteTrace(strprintf("ldg data dropped: count %d", n));
        g_remotethresh = 0;
        return;
    }
    g_remotethresh = n == 1 && static_cast<BYTE>(bytes[0]) == 0x3B;
    userts = rts;
    SendToLdg(bytes, n);
}

// ---- Reading ----

int ParseLdgReply(int carried, int newlen, char* carry, char* buf) {
    if (carried < 0 || carried > 3) carried = 0;
    if (newlen < 0) newlen = 0;
    if (carried + newlen > kLdgCarryBytes) newlen = kLdgCarryBytes - carried;
    // The new bytes move up before the carried ones are copied in; the other order would overwrite
    // them. The ranges overlap, hence memmove.
    std::memmove(buf + carried, buf, static_cast<size_t>(newlen));
    std::memcpy(buf, carry, static_cast<size_t>(carried));
    const int total = carried + newlen;
    std::memset(buf + total, 0, static_cast<size_t>(kLdgCarryBytes + 1 - total));
    const BYTE* b = reinterpret_cast<const BYTE*>(buf);
    int j = 0;
    while (j < total && b[j] != 0xA5) ++j;
    if (g_trace_level > 0) {
        std::string t =
            "From LDG " + strprintf(" j=%d ", j < total ? j : 100) + strprintf("count %02X ", total);
        for (int i = 0; i < total; ++i) t += strprintf("%02X ", b[i]);
        WriteTrace(t);
    }
    // Without a lead byte 0xA5 there is no start of a message to keep, so everything read is
    // dropped.
    if (j >= total) return 0;
    int i = j;
    // Walks in groups of four from the first lead byte. With 10 bytes and the lead at index 1,
    // messages at 1 and 5 are handled and i stops at 9, leaving one byte to carry.
    for (; total - i > 3; i += 4) {
        if (b[i] != 0xA5) continue;
        const int code = b[i + 1], b2 = b[i + 2], b3 = b[i + 3];
        switch (code) {
            case 6: {
                // r is the reflection coefficient, from a power ratio in 1/256 units. A value of
                // 64 gives r = 0.5 and g_swr = 300, that is 3.00. The 7-bit mask keeps r below
                // about 0.71, so the divisor 1 - r cannot reach zero.
                const double r = std::sqrt((b3 & 0x7F) / 256.0);
                g_swr = static_cast<int>((1 + r) * 100 / (1 - r));
                g_swrshown = g_swr;
                break;
            }
            case 7:
                ShowTunerSwr();
                // Only a report that was asked for, by a good tune or by the save in step 10, is
                // stored. Clearing the flag keeps later reports from overwriting the entry.
                if (g_tuner_await) {
                    g_tuner_await = 0;
                    // The entry is filed under the period of the present frequency: 14.2 MHz gives
                    // 20480 / 14.2 = 1442 after truncation. A frequency of 0 gives period 0, which
                    // is not stored.
                    const double f = TunerFreq();
                    const int calc =
                        f > 0 ? static_cast<int>(static_cast<uint16_t>(static_cast<int>(20480 / f))) : 0;
                    const int act = b2 * 256 + b3;
                    // The image has one entry per calculated period; a period outside it is not stored.
                    if (calc > 0 && calc < kLdgFileBytes / 2) {
                        // The reply carries the address high byte first, while the image holds it
                        // low byte first, as TunerEntry reads it. Address 1442 (05 A2) is stored
                        // as A2 05.
                        g_ldgmemory[2 * calc] = static_cast<BYTE>(act & 0xFF);
                        g_ldgmemory[2 * calc + 1] = static_cast<BYTE>(act >> 8);
                        g_tuner_lastact = act;
                        g_tuner_lastcalc = calc;
                        // The file is not written here; RecallTunerMemory saves the image once the
                        // cycle is over.
                        g_tuner_dirty = 1;
                        g_tuner_lastant = g_tunerant;
                    }
                    WriteTrace(strprintf("returned tuner act period %d, calc period %d", act, calc));
                }
                break;
            case 9:
                if (g_tunestate == 3) {
                    WriteTrace("good tune exit");
                    g_tune_good = 1;
                    // Makes the next code 7 message store the matched address. The bad-tune case
                    // below does not set this.
                    g_tuner_await = 1;
                    Arm(TIMER_TUNER_WAIT, 1);
                }
                break;
            case 10:
                if (g_tunestate == 3) {
                    WriteTrace("bad tune exit");
                    // Remembered for EndTuneCycle, which leaves the panel's TUNE button lit after
                    // a failed tune.
                    g_tune_bad = 1;
                    Arm(TIMER_TUNER_WAIT, 1);
                }
                break;
            case 12:
                WriteTrace("mem clear complete");
                if (g_transops) g_transops->SetCheckOf("Clear Memory", 0, 5068);
                g_tunerrecall = 1;
                Arm(TIMER_TUNER_RECALL, 100);
                break;
            default:
                break;
        }
    }
    const int left = total - i;
    // A stray byte ahead of a message cut by the read: the whole tail is kept, so the next read finds the
    // message's lead byte again.
    if (left > 0 && left <= 3) {
        WriteTrace(strprintf("leftover cnt %d, j2 %d, st %d, j %d", left, i, carried, j));
        std::memcpy(carry, buf + i, static_cast<size_t>(left));
        return left;
    }
    return 0;
}

void ReadLdgTunerPort() {
    for (;;) {
        char buf[kLdgCarryBytes + 1];
        // Leaves space for the carried tail, so tail and new bytes together never exceed the
        // buffer.
        const int room = kLdgCarryBytes - g_ldgcarrylen;
        const int n = SerialIsOpen(LDGidCommDev) && room > 0 ? SerialRead(LDGidCommDev, buf, room) : 0;
        if (n <= 0) return;
        // A radio server passes the raw bytes on without parsing them, so its own SWR and memory
        // image do not change from these replies.
        if (g_radioserver) {
            sendtopartner(buf, n, 7);
            continue;
        }
        g_ldgcarrylen = ParseLdgReply(g_ldgcarrylen, n, g_ldgcarry, buf);
    }
}

// ---- Memory ----

int TunerEntry(int period) {
    if (period < 0 || period >= kLdgFileBytes / 2) return 0;
    return g_ldgmemory[2 * period] | (g_ldgmemory[2 * period + 1] << 8);
}

// Gives the memory slot for the internal tuner's "$9" and "$a" commands. 255 means no slot;
// attimer treats anything from 240 up that way.
int GetTunerMemSlot() {
    const int band = g_current_band;
    if (band < 0 || band >= NUM_BANDS) return 255;
    const BandStackEntry& e = g_bandstack[band];
    const double f = TunerFreq();
    if (e.tunerslot != 255) {
        // Holds slots per MHz. With 20 kHz slots it is 50, so 14.05 MHz in a band starting at 14.0
        // with first slot 10 gives 10 + 2 = slot 12.
        const int perkhz = e.slotkhz > 0 ? 1000 / e.slotkhz : 0;
        return e.tunerslot + static_cast<int>((f - e.low) * perkhz);
    }
    // Band 32 is divided into 1.5 MHz steps instead: 7.1 MHz gives 166 + 4 = slot 170.
    if (band == 32 && f > 1.7 && f < 30) return 166 + static_cast<int>(f / 1.5);
    return 255;
}

// g_tunerrecall stands while a recall waits on its timer: the frequency paths arm the timer only when it is
// clear, so each recall that runs (or is put off again) settles it here.
void RecallTunerMemory() {
    const double f = TunerFreq();
    // A recall in the middle of a cycle would move the tuner while it is matching, so it is tried
    // again every 500 ms until the state is back to 0.
    if (g_tunestate != 0) {
        Arm(TIMER_TUNER_RECALL, 500);
        g_tunerrecall = 1;
        return;
    }
    if (g_tuner_dirty) {
        g_tuner_dirty = 0;
        SaveLdgMemory();
        g_tunerrecall = 0;
    }
    if (g_tunerclear == 1) {
        g_tunerclear = 0;
        std::memset(g_ldgmemory, 0, sizeof g_ldgmemory);
        SaveLdgMemory();
    }
    // The frequency limits also protect the division below: the period stays between 379 and 11441
    // and fits 16 bits.
    if (g_tune_frompanel || g_transmitting || !(f > 1.79 && f < 54.0)) {
        Arm(TIMER_TUNER_RECALL, 500);
        g_tunerrecall = 1;
        return;
    }
    g_tunerrecall = 0;
    const int p = static_cast<uint16_t>(static_cast<int>(20480 / f));
    // A change of one period step is too small to recall for: moving from 14.200 to 14.210 MHz
    // only goes from 1442 to 1441. A change of antenna still forces a new lookup.
    if (std::abs(p - g_tuner_lastcalc) <= 1 && g_tuner_lastant == g_tunerant) return;
    int a = TunerEntry(p);
    if (a == 0) {
        // The search reaches about 14 percent of the period: at 14.2 MHz p is 1442 and up is 205.
        // Near 1.8 MHz the cap at 11498 shortens it, from 1622 to 121.
        int up = static_cast<int>(29200 / (f * 10));
        if (p + up > 11498) up = 11498 - p;
        const int down = up > p - 200 ? 200 : up;
        // 30000 lies beyond any search distance and means nothing was found. If both sides keep
        // it, a stays 0 and no command is sent.
        int u = 30000, d = 30000;
        for (int k = 0; k <= up; ++k)
            if (TunerEntry(p + k)) {
                u = k;
                break;
            }
        for (int k = 0; k <= down && p - k >= 0; ++k)
            if (TunerEntry(p - k)) {
                d = k;
                break;
            }
        WriteTrace(
            strprintf("rangeup %d, rangedn %d, periodup %d, perioddn %d, period %d", up, down, u, d, p));
        // The nearer side supplies the address: with hits 12 above and 5 below, the entry at p - 5
        // is used.
        if (u > d) a = TunerEntry(p - d);
        if (u < d) a = TunerEntry(p + u);
    }
    if (a == 0) return;
    // Neighbouring periods can share one address; the tuner already stands there, so nothing is
    // sent.
    if (a == g_tuner_lastact && g_tuner_lastant == g_tunerant) return;
    const char cmd[3] = {'C', static_cast<char>(a >> 8), static_cast<char>(a & 0xFF)};
    const int saved = userts;
    // A recall comes outside a tune cycle, so the wake pulse is forced for this send. SendToLdg
    // has read userts by the time it returns, which is why it can be put back at once.
    userts = 1;
    SendToLdg(cmd, 3);
    userts = saved;
    g_tuner_lastact = a;
    g_tuner_lastcalc = p;
    g_tuner_lastant = g_tunerant;
    WriteTrace(strprintf("tuner rcl radiofreq %09.6f, act period %d, calc period %d", f, a, p));
}

// ---- The tune cycle ----

void attimer() {
    WriteTrace(strprintf("attimer start g_bypass %d, state %d userts %d\n", g_bypass, g_tunestate, userts));
    const bool ldg = g_internaltuner == 4;
    const bool memtuner = g_internaltuner == 3;
    switch (g_tunestate) {
        case 2:
            switch (g_bypass) {
                case 0:
                    if (g_internaltuner == 2) {
                        // This tuner kind is started by a DTR pulse rather than a command: the
                        // line is raised here and state 4 lowers it 200 ms later.
                        SetDTR(1, RadioidCommDev);
                        g_tunestate = 4;
                        Arm(TIMER_AUTOTUNE, 200);
                    } else {
                        // Starting values far apart make the first comparison in state 3 count as
                        // unstable, so readings from an earlier tune cannot end this one.
                        g_swr = 10000;
                        g_swr_last = 20000;
                        g_swr_stable = 0;
                        TunerCommand(0x06, '1');
                        g_tunestate = 3;
                        Arm(TIMER_AUTOTUNE, 1000);
                    }
                    break;
                case 1:
                    TunerCommand(0x2C, '0');
                    if (Rx331Follows()) Arm(TIMER_RX_FOLLOWUP, static_cast<UINT>(g_rx331delay));
                    Next(9, 200);
                    break;
                case 2:
                case 3:
                case 4:
                case 5: {
                    // Both tables are indexed by g_bypass - 2: step 2 sends 0x04 or "$4", step 5
                    // sends 0x01 or "$5".
                    static const BYTE ldgb[] = {0x04, 0x03, 0x02, 0x01};
                    static const char dol[] = {'4', '3', '6', '5'};
                    TunerCommand(ldgb[g_bypass - 2], dol[g_bypass - 2]);
                    Next(9, 2000);
                    break;
                }
                case 6:
                case 7:
                    TunerCommand(g_bypass == 6 ? 0x09 : 0x08, g_bypass == 6 ? '8' : '7');
                    Next(9, 1000);
                    break;
                case 9:
                    if (Rx331Follows()) Arm(TIMER_RX_FOLLOWUP, static_cast<UINT>(g_rx331delay));
                    // Unkeying comes 200 ms before step 30, so the power and frequency put back by
                    // EndTuneCycle follow after the transmitter has been told to stop.
                    if (!userts) KeyOffReceive();
                    Next(30, 200);
                    break;
                case 30:
                    Finish();
                    break;
                case 10:
                    if (ldg) {
                        const char b = 0x2E;
                        SendToLdg(&b, 1);
                        // The tuner's code 7 answer to the save then goes into the image under the
                        // present frequency.
                        g_tuner_await = 1;
                        WriteTrace(strprintf("tuner save radiofreq %09.6f", radio_freq));
                        Next(9, 100);
                    } else if (memtuner) {
                        const int slot = GetTunerMemSlot();
                        if (slot >= 240) {
                            Next(9, 10);
                        } else {
                            const char cmd[4] = {'$', '9', static_cast<char>(slot), '\r'};
                            SendToRadio(cmd, 4);
                            // During a memory set-up sweep the save leads to step 12, which moves
                            // on to the next frequency; otherwise the cycle closes.
                            Next(g_tunermem_setup ? 12 : 9, 1000);
                        }
                    } else {
                        Next(9, 100);
                    }
                    break;
                case 11:
                    if (ldg) {
                        const char b = 0x05;
                        SendToLdg(&b, 1);
                        g_tunestate = 3;
                        Arm(TIMER_AUTOTUNE, 1000);
                    } else {
                        const int slot = GetTunerMemSlot();
                        if (slot >= 240) {
                            Next(9, 100);
                        } else {
                            const char cmd[4] = {'$', 'a', static_cast<char>(slot), '\r'};
                            SendToRadio(cmd, 4);
                            // Step 12 then judges the recalled setting by its SWR.
                            Next(12, 500);
                        }
                    }
                    break;
                case 12:
                    if (ldg) {
                        Finish();
                    } else if (g_tunermem_setup) {
                        SetupSweepStep();
                    } else if (g_swr >= 200) {
                        Retune();
                    } else {
                        Finish();
                    }
                    break;
                case 20:
                    if (ldg) {
                        const char b = g_tunerant == 2 ? 0x0B : 0x0A;
                        SendToLdg(&b, 1);
                        g_tunerrecall = 1;
                        // Steps 9 and 30 take about 400 ms, so at 500 ms the cycle has normally
                        // ended and the recall for the newly selected antenna can run.
                        Arm(TIMER_TUNER_RECALL, 500);
                    }
                    Next(9, 200);
                    break;
                case 21: {
                    const char b =
                        (IsSemicolonRadio() || g_tentec == tentec::kArgonautV || g_ldgswr) ? 0x3F : 0x40;
                    SendToLdg(&b, 1);
                    // Step 99 sends a zero byte between set-up steps and then continues at the
                    // step named here, so this has to be set before going there.
                    g_bypass_next = 22;
                    Next(99, 100);
                    break;
                }
                case 22: {
                    const char b = 0x3B;
                    SendToLdg(&b, 1);
                    g_bypass_next = 23;
                    Next(99, 100);
                    break;
                }
                case 23: {
                    const char b = static_cast<char>(g_ldgswrthresh & 0xFF);
                    SendToLdg(&b, 1);
                    g_bypass_next = 24;
                    Next(99, 100);
                    break;
                }
                case 24: {
                    const char b = g_tunerant == 2 ? 0x0B : 0x0A;
                    if (g_tunerant == 2 && g_swlpanel) g_swlpanel->ShowAnt1Ant2Caption("Ant2");
                    SendToLdg(&b, 1);
                    Next(9, 100);
                    break;
                }
                case 99: {
                    const char b = 0;
                    SendToLdg(&b, 1);
                    Next(g_bypass_next, 100);
                    break;
                }
                default:
                    Finish();
                    break;
            }
            break;
        case 3: {
            const int diff = std::abs(g_swr_last - g_swr);
            // Counts readings in a row that differ by less than 0.10. The sequence 150, 145, 148,
            // 146 gives three small differences and counts as settled; one larger jump starts
            // again from 0.
            g_swr_stable = diff < 10 ? g_swr_stable + 1 : 0;
            // The LDG never leaves this state by a steady SWR: its good or bad tune message
            // shortens TIMER_TUNER_WAIT instead.
            if (ldg || g_swr_stable < 3) {
                Arm(TIMER_AUTOTUNE, 500);
                g_swr_last = g_swr;
            } else if (memtuner) {
                // Back to state 2 so that step 10 runs and stores the match in the radio's tuner
                // memory before the cycle closes.
                g_tunestate = 2;
                Next(10, 20);
                Kill(TIMER_TUNER_WAIT);
            } else {
                Finish();
            }
            break;
        }
        case 4:
            SetDTR(0, RadioidCommDev);
            g_tunestate = 3;
            Arm(TIMER_AUTOTUNE, 1000);
            break;
        case 9:
            Kill(TIMER_TUNER_WAIT);
            // Ends the wait without a settled SWR; the memory tuner still goes through the save in
            // step 10, the other kinds close at once.
            if (memtuner) {
                g_tunestate = 2;
                Next(10, 20);
            } else {
                Finish();
            }
            break;
        default:
            break;
    }
    WriteTrace(strprintf("attimer exit g_bypass %d, state %d\n", g_bypass, g_tunestate));
}

// Single exit of every cycle: stops the timers, clears the state and unkeys. The order matters,
// because the button needs g_tune_bad and the LDG send needs userts before both are reset below.
void EndTuneCycle() {
    Kill(TIMER_AUTOTUNE);
    g_bypass = 0;
    g_tunestate = 0;
    g_autotuning = 0;
    // The panel's tuner buttons wait for their cycle to end before they start another.
    if (g_tunerstate == 2 || g_tunerstate == 6) g_tunerstate = 0;
    KeyOffReceive();
    if (g_tune_frompanel) {
        g_tune_frompanel = 0;
        if (g_swlpanel) g_swlpanel->ShowButtonState(kTuneButton, g_tune_bad ? 1 : 0);
        const char b = 0x3B;
        if (g_internaltuner == 4) SendToLdg(&b, 1);
    } else if (g_swlpanel) {
        g_swlpanel->ShowButtonState(kTuneButton, 0);
    }
    Kill(TIMER_TUNER_WAIT);
    g_tune_good = 0;
    g_tune_bad = 0;
    // A cycle run with userts set, such as the port set-up, only clears the flag. Power and
    // frequency are left alone, and a saved power stays pending for a later cycle.
    if (userts) {
        userts = 0;
    } else {
        // Only the power a tuner button replaced is put back, and only once.
        if (g_tune_savedpower > 0) g_power = g_tune_savedpower;
        g_tune_savedpower = 0;
        if (g_swlpanel) g_swlpanel->RestoreFreqAfterTune();
        if (Rx331Follows()) Arm(TIMER_RX_FOLLOWUP, static_cast<UINT>(g_rx331delay));
        if (g_swlpanel) g_swlpanel->ShowTxPower();
        SetTxPower(g_power);
    }
    refresh_allowed = 1;
    if (g_radioserver) sendtopartner(nullptr, 0, 14);
}
