// The records of the Ten-Tec radios and the one-byte codes of the Kachina: split into per-kind slots (the
// latest record of each kind wins), then acted on in a fixed order. Every length, index and divisor that
// comes from the radio is checked, so a garbled stream is skipped byte by byte and never read past.
#include "radio/reply/tentec_records.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/memory_transfer.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/split_commands.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Cuts the radio's byte stream into records and carries them out. ProcessTenTecBytes joins the
// tail kept from the last call with the new bytes, lets WalkKachina or WalkTenTec sort them into a
// Slots of its own, and then runs the handlers. The order matters: the receiving VFO is settled
// before the frequency reports, and those come before the modes, whose amplifier drive depends on
// radio_freq. An unfinished record at the end goes back to the caller, who must pass it in again
// as carried bytes.
char g_netrecord[256] = {};
// Above zero, ProcessTenTecBytes takes the block in g_netrecord in place of the fresh bytes; it
// does not reset the count itself.
int g_netrecordlen = 0;
int g_kachinaretries = 0;
// In degrees Fahrenheit.
int g_kachinatemp = 0;
int g_statuspolling = 0;
int g_modepolling = 0;
int g_smeterunits = 0;

namespace {

int g_kachtempcount = 0;
// Forward and reflected power come as separate codes, perhaps in different calls, so the forward
// value has to outlive the Slots of one call.
int g_forward = 0;
int g_reflected = 0;

// One record, copied out of the stream so that it stays valid whatever happens to the work buffer.
// A length of 0 means that no such record came.
struct Slot {
    char b[kSlotBytes] = {};
    int len = 0;
    bool has() const { return len > 0; }
    void set(const char* p, int n) {
        // A longer record is cut to leave room for the closing zero, which lets handlers read the
        // slot as a string.
        n = std::min(n, kSlotBytes - 1);
        std::memcpy(b, p, static_cast<size_t>(n));
        b[n] = 0;
        len = n;
    }
    // Reading past the record gives 0, so handlers can test a byte without checking the length
    // first.
    BYTE at(int i) const { return i >= 0 && i < len ? static_cast<BYTE>(b[i]) : 0; }
};

// What one call gathered from the stream. Most slots keep the latest record, but rs keeps the
// first, while keys and knob steps add up so that no keystroke or turn is lost within a batch.
struct Slots {
    Slot a, bslot, at, label, m, w, n, x, t, s, e, c2k, c2a, rs, v;
    std::string keys;
    long knobsum = 0;
    int knobcount = 0;
};

// Returns the length including the carriage return, or 0 when it has not arrived yet, which tells
// the caller to carry the record.
int CountToCR(const char* p, int left) {
    const void* cr = std::memchr(p, '\r', static_cast<size_t>(left));
    return cr ? static_cast<int>(static_cast<const char*>(cr) - p) + 1 : 0;
}

bool Omni() { return g_omni7 || g_omni7fp || g_savedomni7; }

// The Kachina's one-byte codes.
void WalkKachina(const BYTE* p, int n, Slots& s, int* carry) {
    // Each byte is a complete message, except 0xFD, which opens a longer version record.
    for (int i = 0; i < n; ++i) {
        const BYTE c = p[i];
        g_radioanswered = 1;
        if (c <= 0x7F) {
            // The scale runs backwards: 0x7F gives 0, 0x40 gives 63 * 19 / 30 = 39 and 0 gives 80.
            // It is stored as an S record so that the common meter code can read it.
            const int value = (127 - c) * 19 / 30;
            const char rec[2] = {'S', static_cast<char>(value)};
            s.s.set(rec, 2);
            WriteTrace("S meter Buf");
        } else if (c >= 0x8C && c <= 0xBD) {
            // The cast to a byte is part of the scale: 0x8C gives 256, which wraps to 0, then each
            // code adds 2 up to 98 for 0xBD.
            g_forward = static_cast<BYTE>(c * 2 - 24);
        } else if (c >= 0xBE && c <= 0xD6) {
            // Wraps in the same way, from 0 at 0xBE to 48 at 0xD6. This code completes the pair,
            // so the power meters are updated here and not at the forward code.
            g_reflected = static_cast<BYTE>(c * 2 - 124);
            WriteTrace(strprintf("fp %d, rp %d, kachpower %d", g_forward, g_reflected, g_watts));
            // The readings are percentages of g_watts: 50 at 200 watts gives 100. The result is
            // held to one byte.
            auto scaled = [](int v) { return static_cast<char>(std::clamp(v * g_watts / 100, 0, 255)); };
            const char power[3] = {'P', scaled(g_forward), scaled(g_reflected)};
            if (g_txenable && g_txmeter) ShowPowerMeters(power, 3, s.s.b, s.s.len);
        } else if (c >= 0xDC && c <= 0xF9) {
            // Steps of 2.5 degrees Celsius turned into Fahrenheit with whole numbers: 0xDC gives 7
            // * 25 / 10 = 17, then 17 * 9 / 5 + 32 = 62.
            g_kachinatemp = ((c - 213) * 25 / 10 * 9 / 5) + 32;
            WriteTrace(strprintf("Kachina temp %d", g_kachinatemp));
            // The label changes only every 26th report: the reading wanders by a step now and then.
            g_kachtempcount = (g_kachtempcount + 1) % 26;
            if (g_kachtempcount == 0 && g_swlpanel)
                g_swlpanel->ShowTemperature(strprintf("%d F", g_kachinatemp));
        } else if (c == 0xFE) {
            if (g_mainwin) g_mainwin->KillTimer(TIMER_CMD_QUEUE);
            g_cmdtimerrunning = 0;
            WriteTrace("Bad Response");
            // A refused command is prepared for another try before the queue runs on, but only if
            // its answer was still awaited. An operator client leaves the queue alone.
            if (!g_operatorclient) {
                if (cleartosend == 0) RetryKachinaCommand();
                WriteTrace("CTS Bad");
                SendQueuedCommand();
            }
        } else if (c == 0xFF) {
            if (g_mainwin) g_mainwin->KillTimer(TIMER_CMD_QUEUE);
            g_cmdtimerrunning = 0;
            WriteTrace("Good Response");
            if (!g_operatorclient) {
                // The line is marked free and the retry count cleared before the queue is asked
                // for the next command.
                cleartosend = 1;
                WriteTrace("CTS Good");
                g_kachinaretries = 0;
                SendQueuedCommand();
            }
        } else if (c == 0xFD) {
            // The version record is 11 bytes, the code and ten more. With fewer at hand the walk
            // stops and carries from the code, so that the version bytes are not taken for meter
            // readings.
            if (n - i <= 10) {
                *carry = i;
                return;
            }
            WriteTrace("Version received");
            g_radioversion = strprintf("DSP VERSION %02d.%02d", p[i + 7], p[i + 8]);
            // Moves to the last byte of the record; the loop's own step then leaves it.
            i += 10;
            if (g_mainwin) g_mainwin->KillTimer(TIMER_CMD_QUEUE);
            g_cmdtimerrunning = 0;
            WriteTrace("Good FD Response");
            if (!g_operatorclient) {
                cleartosend = 1;
                WriteTrace("CTS FD Good");
                g_kachinaretries = 0;
                SendQueuedCommand();
            }
        }
    }
}

// Ten-Tec records. Returns the position of the first byte to carry, or n when nothing is carried.
int WalkTenTec(const char* p, int n, Slots& s) {
    // i stands at the start of a record whenever the loop comes round, so returning it carries
    // that record whole. The same letter can have another meaning and length on another model,
    // hence the model tests beside the letters and the weight of their order.
    int i = 0;
    const bool omniQueue = (g_omni7 == omni7::kSerial || g_omni7fp) && g_savemem == 0;
    while (i < n) {
        const char* r = p + i;
        const int left = n - i;
        if (omniQueue) {
            // ProcessO7 has the first look. Its incomplete flag carries the record, a positive
            // count skips what it used, and 0 leaves the same bytes to the tests below. During a
            // memory transfer it is passed over.
            const int taken = ProcessO7(r, left);
            WriteTrace("returned from processo7");
            if (taken & kIncompleteRecord) return i;
            if (taken > 0) {
                // The limit keeps i from passing n even if the count is larger than what was left.
                i += std::min(taken, left);
                WriteTrace("returned from processo7 2");
                continue;
            }
        }
        const char c = r[0];
        auto need = [&](int len) { return left >= len; };
        if ((c == 'U' && g_tentec == tentec::kDefault && !g_omni7 && !g_savedomni7) ||
            (c == 'Q' && Omni() && !g_omni7fp)) {
            if (!need(3)) return i;
            // Both key letters are stored as U, so ProcessPodKey sees one form. At three
            // characters a key the text stops growing at 300, which is 100 keys; later ones are
            // still taken off the stream.
            if (s.keys.size() < 300) {
                s.keys += 'U';
                s.keys += r[1];
                s.keys += '\r';
            }
            i += 3;
        } else if (c == '@') {
            const int len = CountToCR(r, left);
            // Without a carriage return the rest is carried. ProcessTenTecBytes drops a tail above
            // kCarryLimit, so a lost line end cannot hold up the stream for good.
            if (len == 0) return i;
            s.at.set(r, len);
            i += len;
        } else if (c == 'A' && (g_tentec || (g_omni7 && (g_savemem || g_o7ethernetpoll == 1)))) {
            // Cut by length and not by looking for the carriage return, because one of the four
            // frequency bytes may itself be 13.
            if (!need(6)) return i;
            s.a.set(r, 6);
            i += 6;
        } else if (c == 'E' && g_tentec == tentec::kArgonautV) {
            if (!need(4)) return i;
            // Only the VFO letter is kept, moved to index 1.
            const char rec[2] = {'E', r[2]};
            s.e.set(rec, 2);
            i += 4;
        } else if (c == 'B' && (g_tentec || g_o7ethernetpoll == 1)) {
            if (!need(6)) return i;
            s.bslot.set(r, 6);
            i += 6;
        } else if (c == 'T' && g_tentec == tentec::kRx350 && g_savemem) {
            if (!need(16)) return i;
            // The closing carriage return is optional; if it arrives only with the next bytes, the
            // last branch skips it.
            const int len = left >= 17 && r[16] == '\r' ? 17 : 16;
            s.label.set(r, len);
            i += len;
        } else if (c == 'M' && (g_tentec || (g_omni7 && (g_savemem || g_o7ethernetpoll)))) {
            if (!need(4)) return i;
            s.m.set(r, 4);
            i += 4;
        } else if (c == 'W' && (g_tentec || (g_omni7 && (g_savemem || g_o7ethernetpoll)))) {
            if (!need(3)) return i;
            s.w.set(r, 3);
            i += 3;
        } else if (c == 'N' && g_omni7fp) {
            if (!need(3)) return i;
            s.n.set(r, 2);
            i += 3;
        } else if (c == 'X' && g_tentec == tentec::kDefault) {
            // The RX-320 sends one byte less than the others.
            const int len = g_rx320 ? 4 : 5;
            if (!need(len)) return i;
            s.x.set(r, len);
            i += len;
        } else if (c == '!' && g_tentec == tentec::kDefault) {
            int step = 0;
            if (Omni() && left >= 3) {
                // The short Omni form carries one signed byte, so a turn down is negative at once.
                // The long form gives an unsigned word in which -1 reads as 65535; KnobStep brings
                // both to the same 16 bits.
                step = static_cast<signed char>(r[1]);
                i += 3;
            } else {
                if (!need(5)) return i;
                step = (static_cast<BYTE>(r[1]) << 8) | static_cast<BYTE>(r[2]);
                i += 5;
            }
            s.knobsum += step;
            ++s.knobcount;
        } else if (c == 'T' && g_omni7 == omni7::kEthernet) {
            if (!need(19)) return i;
            s.t.set(r, 19);
            i += 19;
        } else if (c == 'T' && g_tentec != tentec::kRx350) {
            if (!need(4)) return i;
            s.t.set(r, 4);
            // A transmit record cancels a signal reading from earlier in the batch, so the meter
            // does not show a stale receive value. An X record after it counts again.
            s.x.len = 0;
            i += 4;
        } else if ((c == 'Z' || c == 'G') && g_tentec == tentec::kArgonautV) {
            if (!need(2)) return i;
            if (!g_sendnow) SendQueuedCommand();
            i += 2;
        } else if (c == 'S' && (g_tentec == tentec::kRx350 || g_tentec == tentec::kArgonautV)) {
            if (!need(4)) return i;
            s.s.set(r, 4);
            i += 4;
        } else if (c == 'C' && left >= 3 && r[1] == '2' && (r[2] == 'K' || r[2] == 'A')) {
            if (!need(5)) return i;
            (r[2] == 'K' ? s.c2k : s.c2a).set(r, 5);
            i += 5;
        } else if (c == 'C' && left >= 3 && r[1] == '1' && (r[2] == 'X' || r[2] == 'S')) {
            // These records are not used, but must be taken off whole, or their data bytes could
            // be read as the start of other records.
            if (!need(5)) return i;
            i += 5;
        } else if (c == 'S') {
            // On the Omni a high bit in the second byte marks the four-byte transmit form. With
            // fewer than four bytes at hand the length is taken as six, so the record is carried
            // until the form can be told.
            const bool shortForm = left >= 4 && (static_cast<BYTE>(r[1]) & 0x80) && Omni();
            const int len = shortForm ? 4 : 6;
            if (!need(len)) return i;
            s.s.set(r, len);
            i += len;
        } else if (c == ' ') {
            const int len = CountToCR(r, left);
            if (len == 0) return i;
            WriteTrace("rs message found");
            if (s.rs.has())
                WriteTrace("not copied");
            else
                s.rs.set(r, len);
            WriteTrace(std::string(r, static_cast<size_t>(len - 1)));
            i += len;
        } else if (c == 'V') {
            const int len = CountToCR(r, left);
            if (len == 0) return i;
            s.v.set(r, len);
            i += len;
        } else {
            // A byte that starts no known record is passed over alone, which lets the walk find
            // its place again after noise.
            ++i;
        }
    }
    return n;
}

// Turns all the knob records of one batch into a single tuning step, so that fast turning does not
// queue a command for each click.
void ApplyKnob(Slots& s) {
    if (s.knobcount == 0) return;
    long sum = s.knobsum;
    // More records in one batch than the sensitivity allows means fast turning. Once on,
    // g_fasttuning keeps the factor for later batches too, and each of them starts the 300 ms
    // timer afresh.
    if ((s.knobcount > g_highspeedsensitivity || g_fasttuning) && g_podthreshold > g_step) {
        sum *= g_highspeedtuningfactor;
        g_fasttuning = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_KNOB_IDLE, 300);
    }
    // Reduced after the multiplication, which is correct for unsigned words as well: 65535 * 3
    // keeps 65533 in its low 16 bits, which is -3.
    sum = KnobStep(sum);
    if (g_padentry) return;  // a keypad frequency entry is in progress
    const BYTE rec[4] = {'!', static_cast<BYTE>((sum >> 8) & 0xFF), static_cast<BYTE>(sum & 0xFF), '\r'};
    TuneStep(rec);
}

// The record holds a mode code for the receiving VFO and one for the other. Recognised codes
// update the program and panel, then the reply moves the status poll on.
void ApplyModes(const Slot& m) {
    if (!m.has()) return;
    // In a memory transfer the mode belongs to the channel being read and must not change the
    // operating mode.
    if (g_savemem) {
        MemoryModeReply(static_cast<char>(m.at(1)));
        return;
    }
    // While tuning or sending CW the report is dropped, so the radio's mode of the moment does not
    // replace the operator's. The polling flags stay as they are.
    if (g_tuning || g_cwsendstate) {
        WriteTrace("mbuf with tuning on");
        return;
    }
    // The second code is read only on the Argonaut V or during the Jupiter start.
    const int count = (g_tentec == tentec::kArgonautV || (g_jupstart && g_startsync == -1)) ? 3 : 2;
    for (int pos = 1; pos < count; ++pos) {
        const char code = static_cast<char>(m.at(pos));
        char mode = 0;
        const char* label = nullptr;
        switch (code) {
            case '0':
                mode = MODE_AM, label = "AM";
                break;
            case '1':
                mode = MODE_USB, label = "USB";
                break;
            case '2':
                mode = MODE_LSB, label = "LSB";
                break;
            case '4':
                mode = MODE_FM, label = "FM";
                break;
            default:
                break;
        }
        // Codes 0, 1, 2 and 4 mean the same on all models here, but 3 is reverse CW on the Omni
        // and plain CW elsewhere, so the rest are decoded by family.
        if (mode == 0 && Omni()) {
            if (code == '3') mode = MODE_CWR, label = "CWR";
            if (code == '5') mode = MODE_CW, label = "CW";
            // The data-mode buttons write their configurable name over this one.
            if (code == '6') mode = g_rttymode2 == 2 ? MODE_RTTY2 : MODE_RTTY, label = "RTTY";
        } else if (mode == 0) {
            if (code == '3') mode = MODE_CW, label = "CW";
            if (code >= '5' && code <= '7') {
                mode = MODE_SAM;
                // Set before the comparison below and whether or not the mode changed: code 5
                // selects 0 (SAMB), 6 selects 2 (SAMU) and 7 selects 1 (SAML).
                SetSamSideband(code == '5' ? 0 : code == '6' ? 2 : 1);
                label = code == '5' ? "SAMB" : code == '6' ? "SAMU" : "SAML";
            }
        }
        // An unknown code leaves the VFO as it was.
        if (mode == 0) continue;
        // The first code belongs to the receiving VFO: it is A's when g_rxvfoa is set and B's
        // otherwise, and the second code is the other way round.
        const bool vfoA = (pos == 1) == (g_rxvfoa != 0);
        if (vfoA) {
            // The radio's own code is compared, not the program's mode: on the RX-350 a SAM side turned at
            // the radio changes only the code.
            if (code != g_radiomode[0] || mode != g_mode) {
                g_radiomode[0] = code;
                g_mode = mode;
                if (g_swlpanel) {
                    g_swlpanel->SetModeAValue(mode);
                    g_swlpanel->ShowModeALabel(label);
                    g_swlpanel->ShowModeButtons();
                }
                WriteTrace(strprintf("mode from radio %c", mode));
            }
        } else if ((g_split || (g_jupstart && g_startsync == -1)) && mode != g_modeb) {
            g_modeb = mode;
            if (g_swlpanel) {
                g_swlpanel->SetModeBValue(mode);
                g_swlpanel->ShowModeBLabel(mode);
            }
        }
    }
    // Cleared after the loop, because the value -1 decides above whether the second mode is read.
    g_startsync = 0;
    ApplyBandAmpDrive(radio_freq, 0);
    if (g_tentec != tentec::kArgonautV && !g_omni7fp) {
        g_statuspolling = 0;
        if (g_jupstart) {
            g_tentec = tentec::kDefault;
            Wakeupradio();
        }
    } else if (g_split || (g_omni7fp && radio_freq < 55.0)) {
        // In split the poll is not finished yet: the VFO not being received is asked for its
        // frequency. Without split the branch below ends the poll.
        SendToRadio(g_rxvfoa ? "?B\r" : "?A\r", 3);
        if (g_omni7fp) SendToRadio("?N\r", 3);
    } else {
        g_statuspolling = 0;
    }
    g_modepolling = 0;
}

// The S-meter reading in 1/256 S units from the radio's record; the limits keep every step finite.
bool SMeterReading(const Slots& s, int* reading, int* units) {
    // Returns false when there is nothing to show on the receive meter, and reading and units are
    // then not to be used.
    const bool xs = s.x.has() && s.x.at(0) == 'X' && g_tentec == tentec::kDefault;
    const bool ss = s.s.has() && s.s.at(0) == 'S' && (g_tentec || g_newjup || Omni() || g_kachina);
    if (!xs && !ss) return false;
    // Each full 6 of the compensation counts as one S unit: 13 gives 2 * 256 = 512. A sweep takes
    // the reading without it.
    const int comp = sweepactive ? 0 : static_cast<int>(g_smetercomp) / 6 * 256;
    if (Omni() && ss) {
        g_radiosilence = 0;
        // The high bit marks a transmit record: it goes to the power meters, and false keeps it
        // off the receive meter.
        if (s.s.at(1) & 0x80) {
            transmit_adj();
            ShowPowerMeters(nullptr, 0, s.s.b, s.s.len);
            return false;
        }
        // Two decimal digits give whole S units: "09" becomes 9 and a reading of 2304. A character
        // that is no digit rejects the record.
        const int hi = s.s.at(1) - '0';
        const int lo = s.s.at(2) - '0';
        if (hi < 0 || hi > 9 || lo < 0 || lo > 9) return false;
        *units = 10 * hi + lo;
        *reading = *units * 256;
        return true;
    }
    // These two send the reading ready in 1/256 units, high byte first; the attenuator adds 768,
    // three S units.
    if (ss && (g_tentec == tentec::kRx350 || g_tentec == tentec::kArgonautV)) {
        *reading = (s.s.at(1) << 8 | s.s.at(2)) + (g_attnsetting ? 768 : 0) + comp;
        *units = s.s.at(1);
        return true;
    }
    if (ss && g_newjup) {
        // Four hexadecimal digits: "0900" is 2304, or 9 units. Text that is no number reads as 0,
        // and the lower limit further down lifts it to one unit.
        char hex[5] = {};
        for (int k = 0; k < 4; ++k) hex[k] = static_cast<char>(s.s.at(1 + k));
        long r = std::strtol(hex, nullptr, 16);
        WriteTrace(strprintf("S Meter1 %04lx", r));
        if (g_attnsetting) r += 0x300;
        r += comp;
        r = std::max(r, 256L);
        WriteTrace(strprintf("S Meter %04lx, db %04x", r, 0));
        *reading = static_cast<int>(r);
        *units = *reading / 256;
        return true;
    }
    if (ss && g_kachina) {
        // Six steps make one S unit, 6 * 40 + 16 = 256, so a value of 54 gives 2160 + 144 = 2304.
        const int value = s.s.at(1);
        *reading = value * 40 + (value / 6) * 16 + comp;
        *units = *reading / 256;
        return true;
    }
    if (!xs) return false;
    // This record is on a linear scale, unlike the others, and is turned into S units by its
    // logarithm below.
    long v = s.x.at(1) << 8 | s.x.at(2);
    if (g_attnsetting && !Omni()) {
        // With the attenuator in, the reading is raised by the attenuated range's factor.
        if (v > 18)
            v *= 6;
        else if (v > 16)
            v *= 5;
        else if (v > 14)
            v *= 4;
        else if (v > 12)
            v *= 3;
        else if (v > 10)
            v *= 2;
    }
    double dv = static_cast<double>(v);
    if (!rx331dir && !sweepactive) dv *= g_smeterfactor;
    // Limited before the conversion back: a hand-edited calibration factor cannot overflow it.
    if (!(dv >= 2.0)) dv = 2.0;
    // The lower limit is written as a negated test so that it also catches a value that is not a
    // number. With v from 2 to 20000, bits is 1 to 15 and the shift by bits - 1 is valid.
    if (dv > 20000.0) dv = 20000.0;
    v = static_cast<long>(dv);
    // Each doubling of v is one S unit, with a straight line between powers of two. For v = 12,
    // bits is 4 and h is 8, so the reading is 4 * 256 / 8 + 1024 = 1152, or 4.5 units.
    int bits = 0;
    while ((1L << bits) < v) ++bits;
    const long h = 1L << (bits - 1);
    *reading = static_cast<int>((v - h) * 256 / h + bits * 256L);
    *units = bits;
    return true;
}

void ApplySMeter(const Slots& s) {
    int reading = 0;
    int units = 0;
    if (!SMeterReading(s, &reading, &units)) return;
    // Held at 1 or more, so a reading that has been received is never zero.
    reading = std::max(reading, 1);
    g_smeter = reading;
    g_smeternow = reading;
    g_smeterunits = units;  // whole S units for the panel
    // The second meter is set two S units lower, again with 1 as its floor.
    if (rx331dir && g_dual) g_smeterb = std::max(reading - 512, 1);
    ++g_smeterpolls;
    if (sweepactive) {
        // The dynamic setting is a divisor, so zero or less becomes 1. A reading of 2304 with a
        // setting of 10 plots at 1152.
        const int dyn = g_sweepdynamic > 0 ? g_sweepdynamic : 1;
        int level = reading;
        if (g_rx340only || rx331dir) {
            // The sweep reads the RX-331-family receiver's own meter; its tune wait must not run into it.
            if (g_mainwin) g_mainwin->KillTimer(TIMER_TUNER_WAIT);
            level = g_smeter;
        }
        Signallevel(radio_freq, static_cast<unsigned int>(std::max(level, 0) * 5 / dyn));
    } else if (g_txstarttimer && g_mainwin) {
        // Right after a CW transmission starts the radio is asked again at once, so that its
        // transmit state and meters follow without waiting for the meter cycle.
        g_mainwin->PollRadio();
    }
    if (!rx331dir) {
        // A higher reading becomes the peak and starts the hold count afresh; other readings count
        // the hold down. When it has run out the peak loses a fifth with each report, 1000 to 800
        // to 640, but stays at 1 or more.
        if (reading > g_smeterpeak) {
            g_smeterpeak = reading;
            g_peakhold = g_peakcount;
        } else if (g_peakhold > 0) {
            --g_peakhold;
        }
        if (g_peakhold <= 0)
            g_smeterpeak = std::max(static_cast<int>(static_cast<long long>(g_smeterpeak) * 8 / 10), 1);
        if (g_swlpanel) {
            ShowSMeterPeakText();
            g_swlpanel->ShowMeterValue(reading, 4, 0);
            g_swlpanel->ShowMeterPeak(g_smeterpeak, 4);
        }
    }
    g_meterpause = 0;
    // A receive reading while the program still shows transmit means that the radio is receiving
    // again.
    if (g_transmitting) ShowReceiveState();
}

// The radio's tuner status: idle (bit 1 clear) ends the tune the panel started; with the tuner also in line
// (bit 2 clear) the tuner button is lit again.
void ApplyTunerStatus(const Slot& c) {
    if (!c.has() || (c.at(3) & 0x02)) return;
    g_tunerstate = 0;
    if (!g_swlpanel) return;
    g_swlpanel->ShowButtonState(kPanelAutoTunerButton, 0);
    if (!(c.at(3) & 0x04)) g_swlpanel->ShowButtonState(kPanelAutoTunerButton, 1);
}

// The room the radio reports in its CW buffer: with enough, the sender goes on (and an identification
// waiting for the buffer to drain ends); with too little, the radio is asked again shortly.
void ApplyCwBufferRoom(const Slot& c) {
    if (!c.has()) return;
    const int room = c.at(3);
    // An identification or a repeating message needs more than 19 free places; otherwise it takes
    // five more than the pending limit, so a limit of 10 goes on from 16.
    const int enough = g_cwsendstate >= 2 || k1elrepeat ? 19 : g_k1elmaxpending + 5;
    WriteTrace(strprintf("c2kbuf space %d, enough %d, k1elrepeat %d", room, enough, k1elrepeat));
    if (room <= enough) {
        // The flag keeps further reports from pushing back a timer that is already running.
        if (!g_keyerpollarmed && g_mainwin) {
            g_mainwin->SetTimer(TIMER_KEYER_POLL, 200);
            g_keyerpollarmed = 1;
        }
        return;
    }
    g_k1elpending = 0;
    // One report of room is not enough to end an identification: the first moves it to state 3 and
    // asks again after a second, and the next one finishes it.
    if (g_cwsendstate == 2) {
        g_cwsendstate = 3;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_KEYER_POLL, 1000);
        g_keyerpollarmed = 1;
    } else if (g_cwsendstate == 3) {
        FinishCwIdFromRadio();
    }
    // Sending resumes only while keying is on and the queue holds a complete word, so a word still
    // being typed is not cut in two. A repeating message waits its full delay, other text 20 ms.
    if (CwPendingCount() > 0 && g_keying && CwQueueHasWordBreak() && g_mainwin) {
        if (k1elrepeat) {
            g_mainwin->SetTimer(TIMER_CW_SEND, static_cast<UINT>(g_timeout));
            WriteTrace("set repeat delay omni7");
        } else {
            g_mainwin->SetTimer(TIMER_CW_SEND, 20);
        }
    }
}

// Skipped while tuning. Only a real change reaches the panel and the THP link, so a repeated
// report does not toggle split back and forth.
void ApplySplit(const Slot& n) {
    if (!n.has() || g_tuning) return;
    g_radiosplit = n.at(1);
    if (g_radiosplit != g_split) {
        g_split = g_radiosplit;
        if (g_swlpanel) g_swlpanel->ToggleSplit();
        if (g_thp) ThpRadioSplitChanged();
        WriteTrace("Split 4 from radio");
    }
}

}  // namespace

// Small sums pass unchanged: two records of 65535 add to 131070, whose low 16 bits are 65534, or
// -2. A sum of 2000 becomes 1, and 60000, a large turn down, becomes 65535, which is -1.
long KnobStep(long sum) {
    // A step count travels as 16 bits: large sums become one step in their direction.
    sum &= 0xFFFF;
    if (sum >= 1001 && sum <= 32766) sum = 1;
    if (sum >= 32768 && sum <= 63534) sum = 0xFFFF;
    return sum;
}

// Takes the reported frequency in MHz, with and without the transverter offset. Returns 1 only
// when the receive frequency changed; the callers then set the tuning lock.
int ProcessVfoAReport(double freq, double uncorrected) {
    // In a memory transfer the report describes a stored channel, so it leaves the operating
    // frequency alone.
    if (g_savemem) {
        MemoryChannelReport(freq, uncorrected);
        return 0;
    }
    if (g_tuning) {
        WriteTrace("afbuf with tuning on");
        return 0;
    }
    if (g_rxvfoa) {
        int changed = 0;
        // Polls mostly repeat the same value; the panel, the station search and the tuner recall
        // run only when it differs.
        if (doublecompare(radio_freq, freq)) {
            radio_freq = freq;
            if (g_swlpanel) g_swlpanel->UpdatePanel(radio_freq, 0, 0, 0);
            FindStationAtFrequency(radio_freq);
            // The flag keeps further frequency changes from starting the recall timer again while
            // one recall is pending.
            if (g_internaltuner == 4 && !g_tunerrecall) {
                g_tunerrecall = 1;
                if (g_mainwin) g_mainwin->SetTimer(TIMER_TUNER_RECALL, 100);
            }
            changed = 1;
        }
        // Sent whether or not the frequency changed, since the next question of the poll depends
        // on it.
        SendToRadio("?W\r", 3);
        return changed;
    }
    if (doublecompare(OPP_radio_freq, freq)) {
        OPP_radio_freq = freq;
        if (g_swlpanel) g_swlpanel->SetFrequency2(freq);
        if (g_dual) rx320transfer();
    }
    return 0;
}

namespace {

double ReceiveOffsetHz() {
    if (g_o7ethernetpoll == 1) return 0;
    double off = g_ritstatus == 1 ? g_ritfreq : 0;
    if (g_mode == MODE_CWR && !Omni()) off += 2.0 * g_bfo;
    return off;
}

// Takes the calibration out again with the whole-megahertz formula used when sending: 14200000 Hz
// with a setting of 10 loses 24 * 10 / 20 = 12 Hz.
double Corrected(double hz) {
    const long c = (static_cast<long>(hz / 1e6) + 10) * g_frequencycorrection / 20;
    return hz - static_cast<double>(c);
}

}  // namespace

// Either slot may be null. One that starts with its letter must hold at least five bytes, the
// letter and a four-byte frequency in Hz.
void processabbuf(const char* aslot, const char* bslot) {
    const BYTE a0 = aslot ? static_cast<BYTE>(aslot[0]) : 0;
    const BYTE b0 = bslot ? static_cast<BYTE>(bslot[0]) : 0;
    WriteTrace(strprintf("processabbuf g_omni7 %d, g_savemem %d, g_rxtimer %d, abuf[0] %d, bbuf[0] %d",
                         g_omni7, g_savemem, g_rxtimer, a0, b0));
    if (g_omni7 == omni7::kSerial && !g_savemem) return;
    auto word = [](const char* p) {
        // Each byte is made unsigned before the shift, otherwise one above 127 would spread its
        // sign over the higher bits. 00 D8 AC C0 gives 14200000.
        return static_cast<double>((static_cast<DWORD>(static_cast<BYTE>(p[1])) << 24) |
                                   (static_cast<DWORD>(static_cast<BYTE>(p[2])) << 16) |
                                   (static_cast<DWORD>(static_cast<BYTE>(p[3])) << 8) |
                                   static_cast<DWORD>(static_cast<BYTE>(p[4])));
    };
    if (a0 == 'A' && g_rxtimer == 0) {
        const double hz = Corrected(word(aslot) - ReceiveOffsetHz());
        const double mhz = hz / 1e6 + g_xvcorr;
        if (ProcessVfoAReport(mhz, hz / 1e6) && !g_flexstart) SetTuningLock(1810);
    }
    // g_tuning is tested here because this branch writes the frequencies itself, while an A record
    // gets that test in ProcessVfoAReport.
    if (b0 == 'B' && g_rxtimer == 0 && g_tuning == 0) {
        // The B record carries the transmit side: its own transverter offset, which differs from VFO A's
        // in split across bands.
        const double mhz = Corrected(word(bslot)) / 1e6 + g_txxvcorr;
        // With A receiving, the B record is the other VFO's frequency; otherwise it is the receive
        // frequency and gets the same panel, station and tuner steps as a report for A.
        if (g_rxvfoa) {
            if (doublecompare(OPP_radio_freq, mhz)) {
                OPP_radio_freq = mhz;
                if (g_swlpanel) {
                    g_swlpanel->SetVfoBValue(mhz);
                    g_swlpanel->SetFrequency2(mhz);
                }
                if (g_dual) rx320transfer();
            }
            // During the Jupiter start VFO A is asked for next; otherwise this answer ends the
            // status poll.
            if (g_jupstart)
                SendToRadio("?A\r", 3);
            else
                g_statuspolling = 0;
        } else {
            if (doublecompare(radio_freq, mhz)) {
                radio_freq = mhz;
                if (g_swlpanel) g_swlpanel->UpdatePanel(radio_freq, 0, 0, 0);
                FindStationAtFrequency(radio_freq);
                if (g_internaltuner == 4 && !g_tunerrecall && g_mainwin) {
                    g_tunerrecall = 1;
                    g_mainwin->SetTimer(TIMER_TUNER_RECALL, 100);
                }
            }
            SendToRadio("?W\r", 3);
        }
    }
}

// Reads the frequency as decimal text from the fourth character on, 13 digits at most, stopping at
// the first character that is no digit. Such records count only in front-panel mode or with the
// network poll.
void ProcessAtFreqRecord(const char* slot) {
    if (!(g_omni7fp || g_o7ethernetpoll) || slot == nullptr || slot[0] != '@' || g_rxtimer) return;
    double hz = 0;
    for (int i = 3; i < 16 && slot[i] >= '0' && slot[i] <= '9'; ++i) hz = hz * 10 + (slot[i] - '0');
    hz = Corrected(hz - ReceiveOffsetHz());
    if (ProcessVfoAReport(hz / 1e6 + g_xvcorr, hz / 1e6) && !g_flexstart) SetTuningLock(1810);
}

namespace {

// Each mode-mismatch box is shown once per run; the timer dispatch holds its ticks while one is up.
void ModeMismatchBox(bool* shown, const char* text) {
    if (*shown || g_mainwin == nullptr) return;
    *shown = true;
    // Set before the box opens, because a message box runs its own message loop and timers would
    // go on firing under it.
    g_timermodalbox = 1;
    g_mainwin->MessageBox(text, "", MB_OK);
    g_timermodalbox = 0;
}

bool g_remoteboxshown = false;
bool g_frontpanelboxshown = false;

}  // namespace

// Handles the text the radio sends about its state. Receipt is noted before the text is looked at,
// so even a null text counts as an answer.
void ProcessRsMessage(const char* text) {
    WriteTrace("rs message processed");
    g_rsreceived = 1;
    if (text == nullptr) return;
    if (std::strstr(text, "DSP")) {
        if (g_mainwin) g_mainwin->KillTimer(TIMER_METER);
        ActivateRadioMode();
    }
    if (std::strstr(text, "RADIO") == nullptr) return;
    WriteTrace("rs message radio");
    const bool remote = std::strstr(text, "- REMOTE") != nullptr;
    const bool frontpanel = std::strstr(text, "- RADIO") != nullptr;
    // The program's own mode is set against the one the radio names: a match starts the radio, a
    // mismatch shows its box instead. Models without the two modes start at once.
    if (g_omni7 || g_savedomni7) {
        if (remote) {
            WriteTrace("rs remote message");
            g_rsreceived = 1;
            StartRadioByVersion();
        } else if (frontpanel) {
            ModeMismatchBox(&g_remoteboxshown,
                            "The program is setup for remote mode and the radio is in front panel mode.\n"
                            "Change the program to front panel mode in the interface window and exit and "
                            "restart the program.\nAlternately, you can change the Omni VII to remote mode "
                            "directly on the radio.");
        }
    } else if (g_omni7fp) {
        if (frontpanel) {
            g_rsreceived = 1;
            StartRadioByVersion();
        } else if (remote) {
            ModeMismatchBox(&g_frontpanelboxshown,
                            "The program is setup for front panel mode and the radio is in remote mode.\n"
                            "Change the program to remote mode in the interface window and exit and restart "
                            "the program.\nAlternately, you can change the Omni VII to front panel mode "
                            "directly on the radio.");
        }
    } else {
        StartRadioByVersion();
    }
}

// Without a network block, work must hold the carried bytes followed by the fresh ones, with room
// for ten more. Returns how many bytes of an unfinished record were put in carry, which must have
// room for kCarryLimit + 1.
int ProcessTenTecBytes(char* work, int fresh, int carried, char* carry) {
    g_dropcarry = 0;
    if ((fresh <= 0 && g_netrecordlen == 0) || g_k2 || g_xk2000) return 0;
    carried = std::clamp(carried, 0, kCarryLimit);
    int total = carried + std::max(fresh, 0);
    if (g_netrecordlen > 0) {
        // For a network block the work buffer is put together here from the carried tail and the
        // block, and the fresh count is ignored.
        std::memcpy(work, carry, static_cast<size_t>(carried));
        const int n = std::min(g_netrecordlen, static_cast<int>(sizeof g_netrecord));
        std::memcpy(work + carried, g_netrecord, static_cast<size_t>(n));
        total = carried + n;
    }
    std::memset(work + total, 0, 10);
    if (g_trace_level >= 2) {
        std::string t = g_kachina ? "before From Kachina " : "before From Pri tvn ";
        t += strprintf("count %03X ", total);
        for (int i = 0; i < total && i < 200; ++i) t += strprintf("%02X ", static_cast<BYTE>(work[i]));
        WriteTrace(t);
    }
    Slots s;
    int keep = 0;
    if (total > 0) {
        g_radioanswered = 1;
        if (g_kachina) {
            // Starts at the end of the data, so nothing is carried unless the walk reports an
            // unfinished version record.
            int from = total;
            WalkKachina(reinterpret_cast<const BYTE*>(work), total, s, &from);
            keep = total - from;
            if (keep > 0)
                std::memmove(carry, work + from, static_cast<size_t>(std::min(keep, kCarryLimit + 1)));
        } else {
            const int from = WalkTenTec(work, total, s);
            // In front-panel mode the panel's changes wait for the radio's first whole report.
            if (g_omni7fp && from > 0) g_omni7fpinit = 1;
            keep = total - from;
            if (keep > 0)
                std::memmove(carry, work + from, static_cast<size_t>(std::min(keep, kCarryLimit + 1)));
        }
    }
    WriteTrace("returned from processo7 3");
    // A tail above the limit is dropped whole. The copies above stop at kCarryLimit + 1 bytes, so
    // a longer tail was not saved complete anyway.
    if (keep > kCarryLimit) keep = 0;

    ApplyKnob(s);
    if (g_trace_level > 0 && !g_kachina && total > 0) {
        std::string t = "From Pri tvn ";
        t += strprintf(" ck %d count %03X ", s.knobcount, total);
        for (int i = 0; i < total && t.size() < 500; ++i) t += strprintf("%02X ", static_cast<BYTE>(work[i]));
        WriteTrace(t);
    }
    // The Omni VII over the network answers its wake-up query with its meter record: that answer opens
    // the send gate, as the version record does on the serial port.
    if (g_omni7 == omni7::kEthernet && s.t.len == 19 && !g_radioawake) {
        WriteTrace("Omni VII answered its wake-up");
        g_radioawake = 1;
        InitializeRadio();
        g_radioanswered = 1;
    }
    // Called in every pass, with an empty text when no key came.
    ProcessPodKey(s.keys.c_str(), 0);
    if (s.rs.has() && (s.rs.at(0) == ' ' || s.rs.at(0) == '\r') && g_startsync < 1) ProcessRsMessage(s.rs.b);
    if (s.v.len > 8) ProcessJupiterVersion(s.v.b);
    ApplyTunerStatus(s.c2a);
    ApplyCwBufferRoom(s.c2k);
    if (s.t.has() && s.t.at(0) == 'T' && g_tentec == tentec::kDefault)
        ShowPowerMeters(s.t.b, s.t.len, s.s.b, s.s.len);
    if (s.e.has()) {
        // Done before the frequency records are read, so those of the same batch are credited to
        // the right VFO. The receiving VFO is then asked for its frequency.
        if (s.e.at(1) == 'B') {
            g_rxvfoa = 0;
            SendToRadio("?B\r", 3);
        } else {
            g_rxvfoa = 1;
            SendToRadio("?A\r", 3);
        }
    }
    // The frequencies are settled here, ahead of ApplyModes, which uses radio_freq for the
    // amplifier drive.
    processabbuf(s.a.has() ? s.a.b : "", s.bslot.has() ? s.bslot.b : "");
    if (s.at.has()) ProcessAtFreqRecord(s.at.b);
    if (s.label.has()) MemoryLabelReply(s.label.b, s.label.len);
    if (s.w.has()) WriteMemoryLine(s.w.at(1));
    ApplySplit(s.n);
    ApplyModes(s.m);
    ApplySMeter(s);
    return keep;
}

// Passes straight through to the free function, which keeps its state in globals and needs nothing
// from the window object.
int CMainWin::ProcessPrimaryRadioData(char* work, int fresh, int carried, char* carry) {
    return ProcessTenTecBytes(work, fresh, carried, carry);
}
