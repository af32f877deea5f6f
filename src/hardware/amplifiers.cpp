// Serial amplifiers: the Alpha 87A and KPA500 on one port (replies read and parsed into the amplifier
// state and the power meter), the write-only ACOM, and the Icom PW1 on its CI-V bus.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

// Two directions of traffic meet here in shared state such as g_a87oper and g_amp_power. Incoming
// bytes are read in chunks, joined to whatever unfinished text the last read left over, and parsed
// into that state, the panel and, in the radio server, messages to the partner. Panel presses
// write the wanted state into the same variables and raise change flags, which the apply step
// turns into serial commands or, in an operator client, into messages to the partner. The next
// reply from the amplifier then overwrites the wanted state with the reported one. The PW1 works
// the other way round: it asks, and its questions are answered with the radio's frequency or mode.
int g_kpa500peakpower = 0, g_kpa500peakswr = 0, g_kpa500samples = 0;

namespace {

constexpr int kAmpCarryBytes = 900;
constexpr int kPw1CarryBytes = 90;
// The carry holds raw bytes without a closing zero, so its length in g_ampcarrylen is the only
// sign of where it ends. The parsers return the new length and the caller must store it, or the
// next join would use stale bytes.
char g_ampcarry[kAmpCarryBytes + 1];
int g_ampcarrylen = 0;
char g_pw1carry[kPw1CarryBytes + 1];
int g_pw1carrylen = 0;

// The cast to BYTE comes before the widening to unsigned; without it a byte such as 0xFE could be
// sign-extended where char is signed and print as FFFFFFFE.
std::string Hex(const char* bytes, int len) {
    std::string out;
    for (int i = 0; i < len; ++i)
        out += strprintf("%02X ", static_cast<unsigned>(static_cast<BYTE>(bytes[i])));
    return out;
}

// The trace line is written before the write is tried, so a failed send still shows its bytes. A
// port that is not open counts as zero bytes written and therefore ends in the failure trace.
// Callers get no result, so none of them can react to a failed send.
void WriteDevice(HANDLE port, const char* bytes, int len, const char* name, const char* failName) {
    if (bytes == nullptr || len <= 0) return;
    if (g_trace_level > 0) WriteTrace(std::string("Send to ") + name + Hex(bytes, len));
    DWORD error = 0;
    const int written =
        port == INVALID_HANDLE_VALUE ? 0 : SerialWrite(port, bytes, len, 10 * len + 10, &error);
    if (written != len)
        WriteTrace(strprintf("Send failed to %s %d %d\n", failName, len, written < 0 ? 0 : written));
}

void SendToPW1(const char* bytes, int len) { WriteDevice(PW1idCommDev, bytes, len, "PW1 ", "PW1"); }

bool OtherWattmeter() { return g_wattmeter != 0 || g_wavenode != 0 || g_lp500 != 0; }

// The forward power goes to the amplifier panel's read-out and, when not 0, to the front panel's meter.
void ShowPower(int watts) {
    g_amppanel.ShowPower(strprintf("%d", watts));
    // A zero still reaches the amplifier panel but leaves the front meter alone. A separate
    // wattmeter, when one is configured, has the front meter to itself.
    if (watts != 0 && !OtherWattmeter() && g_swlpanel) g_swlpanel->ShowMeterValue(watts, 1, 0);
}

// One-byte state messages of type 12: 1 is power on, 2 power off, 3 operate and 4 standby. Code 5
// is used with the same type for a fault, followed by its two digits.
void SendState(char state) {
    if (g_radioserver) sendtopartner(&state, 1, 12);
}

// Off also means not operating, so both facts are cleared together and the partner is told both,
// first 2 and then 4.
void AmpOff() {
    a87onoff = 0;
    g_amp_power = 0;
    g_a87oper = 0;
    g_a87known = 1;
    AmpPanelButtons("OFF", 0, 0);
    SendState(2);
    SendState(4);
}

void AmpOperate(const char* standby, int standbyLen) {
    a87onoff = 1;
    g_amp_power = 1;
    SendState(1);
    g_a87known = 1;
    // With ampblock set, a report of operate is answered at once with the standby command the
    // caller supplies, since its wording differs by amplifier. The state is recorded as standby
    // without waiting for the reply, and the partner gets only the power-on message.
    if (ampblock) {
        SendToAmp(standby, standbyLen);
        g_a87oper = 0;
        AmpPanelButtons("ON", 1, 0);
    } else {
        g_a87oper = 1;
        AmpPanelButtons("ON", 1, 1);
        SendState(3);
    }
}

void AmpStandby() {
    a87onoff = 1;
    g_amp_power = 1;
    SendState(1);
    g_a87oper = 0;
    g_a87known = 1;
    AmpPanelButtons("ON", 1, 0);
    SendState(4);
}

bool BandKnown() { return g_current_band >= 0 && g_current_band < NUM_BANDS; }

// An unknown band gives a limit of 0 rather than an index outside g_bandamplimit. Callers that
// must not read this as a real limit of 0 have to ask BandKnown first, as OverAmpLimit does.
int BandLimit() { return BandKnown() ? g_bandamplimit[g_current_band] : 0; }

// In the radio server, in operate, with more power set than the band's limit below 60 MHz. A frequency
// outside the band table has no limit to hold to.
bool OverAmpLimit() {
    return g_radioserver && g_a87oper && BandKnown() && g_watts > BandLimit() && radio_freq < 60.0;
}

// Puts the carried bytes in front of the new ones; the text is zero-terminated in buf.
int Join(int carried, int newlen, const char* carry, char* buf, int capacity) {
    if (carried < 0 || carried > capacity) carried = 0;
    if (newlen < 0) newlen = 0;
    if (carried + newlen > capacity) newlen = capacity - carried;
    // The new bytes must move before the carry is copied in, or the carry would overwrite them.
    // Source and target overlap, hence memmove.
    std::memmove(buf + carried, buf, static_cast<size_t>(newlen));
    std::memcpy(buf, carry, static_cast<size_t>(carried));
    const int total = carried + newlen;
    std::memset(buf + total, 0, static_cast<size_t>(capacity + 1 - total));
    return total;
}

// Keeps an unfinished reply whole as the carry; a carry that would fill the buffer is dropped so the next
// terminator starts clean.
int Carry(const char* buf, int total, char* carry, int capacity) {
    // Because a full buffer is never carried, the stored length stays below the capacity and the
    // next read has room for at least one byte. Otherwise the reader would ask for nothing and
    // stall for good.
    if (total >= capacity) {
        WriteTrace("amp carry overflow dropped");
        return 0;
    }
    std::memcpy(carry, buf, static_cast<size_t>(total));
    return total;
}

}  // namespace

// A null power text leaves the power button as it is, and a negative operLit leaves the operate
// button as it is, so a caller can change one without the other.
void AmpPanelButtons(const char* power, int powerLit, int operLit) {
    if (!g_amppanel.GetSafeHwnd()) return;
    if (CBiStateButton* b = power ? g_amppanel.Button(CAMPPanel::kOff) : nullptr) {
        b->SetWindowText(power);
        b->SetState(powerLit);
    }
    if (CBiStateButton* b = operLit >= 0 ? g_amppanel.Button(CAMPPanel::kOper) : nullptr)
        b->SetState(operLit);
}

void SendAmpPower(bool on) {
    if (g_amp_type == 1) {
        if (on) {
            SendToAmp("AC ON\r\n", 7);
        } else {
            // The amplifier is taken out of operate before its power is cut. The KPA500 branch
            // keeps the same order.
            SendToAmp("OPER OFF\r\n", 10);
            SendToAmp("AC OFF\r\n", 8);
        }
    } else if (g_amp_type == 2) {
        if (on) {
            SendToAmp("P", 1);
            a87onoff = 4;  // the power-up countdown of the one-second poll
        } else {
            SendToAmp("^OS0;", 5);
            SendToAmp("^ON0;", 5);
        }
    }
}

void SendAmpOperate(bool on) {
    if (g_amp_type == 1) {
        if (on)
            SendToAmp("OPER ON\r\n", 9);
        else
            SendToAmp("OPER OFF\r\n", 10);
    } else if (g_amp_type == 2) {
        SendToAmp(on ? "^OS1;" : "^OS0;", 5);
    }
}

void SendToAmp(const char* bytes, int len) {
    WriteDevice(AmpidCommDev, bytes, len, g_amp_type == 2 ? "KPA500 " : "A87 ", "A87");
}

void SendToAcom(const char* bytes, int len) { WriteDevice(AcomidCommDev, bytes, len, "ACOM ", "Acom"); }

int GetAcomSegment(double freq) {
    // Rounding to whole hertz first keeps a product that lands just under a whole number from
    // losing a kilohertz in the integer division.
    const std::string hz = strprintf("%09.0f", freq * 1e6);
    const int k = static_cast<int>(std::atol(hz.c_str()) / 1000);
    int seg = 0;
    if (k < 1800)
        seg = 0;
    else if (k < 2150)
        seg = (k - 1750) / 25;
    else if (k < 5000)
        seg = (k - 2150) / 50 + 16;
    else if (k < 15000)
        seg = (k - 5000) / 100 + 73;
    else if (k < 21900)
        seg = (k - 15000) / 150 + 173;
    else if (k < 22500)
        seg = (k - 21900) / 200 + 219;
    else if (k < 26500)
        seg = (k - 22500) / 250 + 222;
    else if (k < 29900)
        seg = (k - 26500) / 300 + 238;
    WriteTrace(strprintf("acom freq %d, seg %d", k, seg));
    return seg;
}

int KPA500Band(double f) {
    static const double ranges[][2] = {{1.8, 2.0},   {3.5, 4.0},   {5.0, 6.0},   {7.0, 7.5},
                                       {10.0, 10.5}, {14.0, 14.5}, {18.0, 18.5}, {21.0, 21.5},
                                       {24.0, 25.0}, {28.0, 30.0}, {50.0, 54.0}};
    for (int b = 0; b < 11; ++b)
        if (f >= ranges[b][0] && f < ranges[b][1]) return b;
    return 20;
}

int ParseA87Reply(int carried, int newlen, char* carry, char* buf) {
    const int total = Join(carried, newlen, carry, buf, kAmpCarryBytes);
    if (g_trace_level > 0) {
        std::string t = strprintf("From A87count %d ", total);
        for (int i = 0; i < total; ++i)
            t += buf[i] == '\r'   ? std::string("Cr ")
                 : buf[i] == '\n' ? std::string("Lf ")
                                  : std::string(1, buf[i]) + " ";
        WriteTrace(t);
    }
    if (total == 0) return 0;
    // Nothing is parsed until the data ends in a line feed. Complete lines ahead of an unfinished
    // one are carried along with it, and no reply is acted on twice.
    if (buf[total - 1] != '\n') return Carry(buf, total, carry, kAmpCarryBytes);
    // The number starts right after the six characters of the label, so "FWD = 850" gives 850.
    // When another wattmeter is in use the reading is neither shown nor sent to the partner.
    if (const char* p = std::strstr(buf, "FWD = "); p && !OtherWattmeter()) {
        const int watts = std::atoi(p + 6);
        ShowPower(watts);
        if (g_radioserver) {
            const std::string text = strprintf("%d", watts);
            sendtopartner(text.c_str(), static_cast<int>(text.size()) + 1, 11);
        }
    }
    if (std::strstr(buf, "FIER IS OFF")) AmpOff();
    if (std::strstr(buf, "STATE = OPER")) AmpOperate("OPER OFF\r\n", 10);
    if (std::strstr(buf, "STATE = STAN")) AmpStandby();
    if (OverAmpLimit()) {
        g_watts = BandLimit();
        g_power = BandLimit();
        WriteTrace("Force power to amp limit");
        const int saved = g_allowdirect;
        g_allowdirect = 1;
        SetTxPower(g_power);
        g_allowdirect = saved;
    }
    return 0;
}

int ParseKPA500Reply(int carried, int newlen, char* carry, char* buf) {
    const int total = Join(carried, newlen, carry, buf, kAmpCarryBytes);
    if (g_trace_level > 0) {
        std::string t = strprintf("From KPA500 count %d ", total);
        for (int i = 0; i < total; ++i) t += std::string(1, buf[i]) + " ";
        WriteTrace(t);
    }
    if (total == 0) return 0;
    // The same all-or-nothing rule with ';' as terminator: "^WS200 012;^TM0" is carried whole and
    // parsed once "45;" arrives.
    if (buf[total - 1] != ';') return Carry(buf, total, carry, kAmpCarryBytes);
    // Fields are read only inside the text: every offset below is checked against total.
    auto at = [&](const char* p) { return static_cast<int>(p - buf); };
    if (const char* p = std::strstr(buf, "^WS"); p && std::strchr(p, ';')) {
        // A ^WS reply without figures is taken as the amplifier being off.
        if (p[3] == ';') {
            AmpOff();
        } else if (at(p) + 8 <= total) {
            // In "^WS200 012;" the power is the three characters from offset 3, giving 200, and
            // the second figure starts at offset 7, giving 12. The length check before this
            // guarantees that offset 7 lies inside the text.
            const int power = std::atoi(std::string(p + 3, 3).c_str());
            const int swr = std::atoi(p + 7);
            if (power > g_kpa500peakpower) g_kpa500peakpower = power;
            if (swr > g_kpa500peakswr) g_kpa500peakswr = swr;
            ++g_kpa500samples;
            // Peaks are gathered over one reading in CW and two in other modes, then shown and
            // reset together so that the next group starts from zero.
            const int needed = (g_mode == MODE_CW || g_mode == MODE_CWR) ? 1 : 2;
            if (g_kpa500samples >= needed) {
                // A peak of 0 leaves the last g_swr standing; a peak of 12 stores 120.
                if (g_kpa500peakswr != 0) g_swr = g_kpa500peakswr * 10;
                // The displayed power is one and a half times the peak, so a reading of 200 is
                // shown as 300.
                const int shown = g_kpa500peakpower * 3 / 2;
                ShowPower(shown);
                if (g_radioserver) {
                    std::string text = strprintf("%03d,%03d", shown % 1000, g_swr % 1000);
                    // Turning the comma into a zero makes two strings in one fixed eight-byte
                    // message: three digits, zero, three digits, zero. The remainders above keep
                    // each number to three digits so that the second one stays at offset 4.
                    text[3] = 0;
                    sendtopartner(text.data(), 8, 11);
                }
                g_kpa500peakpower = 0;
                g_kpa500peakswr = 0;
                g_kpa500samples = 0;
            }
        }
    }
    // The bound lets p[6] be at most the closing zero of buf, which then fails the ';' test.
    // "^TM045;" becomes "45C".
    if (const char* p = std::strstr(buf, "^TM"); p && at(p) + 6 < total + 1 && p[6] == ';') {
        const std::string text = strprintf("%dC", std::atoi(std::string(p + 3, 3).c_str()));
        g_amppanel.ShowTemperature(text);
        if (g_radioserver) sendtopartner(text.c_str(), static_cast<int>(text.size()) + 1, 13);
    }
    if (std::strstr(buf, "^OS1;")) AmpOperate("^OS0;", 5);
    if (std::strstr(buf, "^OS0;")) AmpStandby();
    if (std::strstr(buf, "^OS;")) AmpOff();
    if (const char* p = std::strstr(buf, "^FL"); p && at(p) + 5 < total + 1 && p[5] == ';') {
        const int fault = std::atoi(std::string(p + 3, 2).c_str());
        if (fault != 0) {
            g_amppanel.ShowFault(strprintf("Fault %d", fault));
            if (g_radioserver) {
                // The digits go out as received, so "^FL06;" sends 5, '0', '6' and a zero.
                const char msg[4] = {5, p[3], p[4], 0};
                sendtopartner(msg, 4, 12);
            }
            if (fault == 6 || fault == 12) {
                WriteTrace("fault 6 or 12");
                ForcePowerToAmpLimit();
            }
        }
    }
    if (OverAmpLimit()) {
        WriteTrace("g_watts>amplimt");
        ForcePowerToAmpLimit();
    }
    return 0;
}

void ForcePowerToAmpLimit() {
    // The fault path can get here with no known band, in which case the limit is 0 and g_watts
    // drops to 0.
    const int limit = BandLimit();
    g_watts = limit;
    // g_watts stays in watts while g_power takes the radio's own scale, and the first matching
    // family wins. A limit of 50 becomes 63 for Yaesu, 100 for the two K3 codes and 127 for the
    // other semicolon radios, with fractions cut off.
    if (IsYaesuGroup())
        g_power = limit * 255 / 200;
    else if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4)
        g_power = limit * 2;
    else if (IsSemicolonRadio())
        g_power = limit * 255 / 100;
    WriteTrace("Force power to amp limit");
    const int saved = g_allowdirect;
    // g_allowdirect is raised for this one call only and then put back to whatever it was, so
    // later power changes run under the previous setting.
    g_allowdirect = 1;
    SetTxPower(g_power);
    g_allowdirect = saved;
}

// Reads until the port has nothing more to give, parsing after each chunk. The room asked for
// shrinks by the carried length, so that the joined text fits in buf.
void ReadAmpPort() {
    if (AmpidCommDev == INVALID_HANDLE_VALUE) return;
    for (;;) {
        char buf[kAmpCarryBytes + 1];
        const int room = kAmpCarryBytes - g_ampcarrylen;
        const int n = room > 0 ? SerialRead(AmpidCommDev, buf, room) : 0;
        if (n <= 0) return;
        g_ampcarrylen = g_amp_type == 2 ? ParseKPA500Reply(g_ampcarrylen, n, g_ampcarry, buf)
                                        : ParseA87Reply(g_ampcarrylen, n, g_ampcarry, buf);
    }
}

int ParsePW1Reply(int carried, int newlen, char* carry, char* buf) {
    const int total = Join(carried, newlen, carry, buf, kPw1CarryBytes);
    if (g_trace_level > 1)
        WriteTrace(strprintf("from PW1 st %d count %d ", carried, total) +
                   Hex(buf + carried, total - carried));
    int i = 0;
    // Six bytes is the shortest frame: two FE, two addresses, a command and FD. Stopping while
    // fewer remain keeps b[0] to b[4] inside the received data.
    while (i < total - 5) {
        const BYTE* b = reinterpret_cast<const BYTE*>(buf + i);
        const bool start =
            b[0] == 0xFE && b[1] == 0xFE && (b[2] == 0x54 || b[2] == 0x04) && (b[3] == 0x54 || b[3] == 0x04);
        if (!start) {
            ++i;
            continue;
        }
        WriteTrace("Good PW1 Message");
        const void* fd = std::memchr(buf + i, 0xFD, static_cast<size_t>(total - i));
        // The frame has begun but its FD has not arrived. Only this frame is kept, as those before
        // it have been handled and would be answered again if carried.
        if (!fd) return Carry(buf + i, total - i, carry, kPw1CarryBytes);
        const int len = static_cast<int>(static_cast<const char*>(fd) - (buf + i)) + 1;
        // A frame addressed to 0x54 from 0x04 has the same header as the ones sent below, so it is
        // skipped as an echo rather than answered. Only frames addressed to 0x04 are treated as
        // questions.
        if (b[2] == 0x54 && b[3] == 0x04) {
            WriteTrace("PW1 Echoback");
        } else if (b[2] == 0x04) {
            if (b[4] == 0x03) SendPW1Freq();
            if (b[4] == 0x04) SendPW1Mode();
        }
        i += len;
    }
    // A tail too short to be judged yet may be the start of the next frame: keep it from its first FE, so
    // a frame cut anywhere is still answered.
    const void* fe = i < total ? std::memchr(buf + i, 0xFE, static_cast<size_t>(total - i)) : nullptr;
    if (fe) {
        const int from = static_cast<int>(static_cast<const char*>(fe) - buf);
        return Carry(buf + from, total - from, carry, kPw1CarryBytes);
    }
    return 0;
}

void ReadPW1Port() {
    if (PW1idCommDev == INVALID_HANDLE_VALUE) return;
    for (;;) {
        char buf[kPw1CarryBytes + 1];
        const int room = kPw1CarryBytes - g_pw1carrylen;
        const int n = room > 0 ? SerialRead(PW1idCommDev, buf, room) : 0;
        if (n <= 0) return;
        g_pw1carrylen = ParsePW1Reply(g_pw1carrylen, n, g_pw1carry, buf);
    }
}

void SendPW1Freq() {
    const std::string d = strprintf("%010.6f", radio_freq);  // "MMM.kkkhhh"
    // Every digit is picked by position, so a longer text, as from 1000 MHz up, is not sent at
    // all.
    if (d.size() != 10) return;
    auto digit = [&](int i) { return static_cast<BYTE>(d[static_cast<size_t>(i)] - '0'); };
    // Digits: 0-2 hundreds/tens/units of MHz, 4-6 100 kHz..1 kHz, 7-9 100 Hz..1 Hz.
    const BYTE frame[11] = {0xFE,
                            0xFE,
                            0x54,
                            0x04,
                            0x03,
                            static_cast<BYTE>((digit(8) << 4) | digit(9)),
                            static_cast<BYTE>((digit(6) << 4) | digit(7)),
                            static_cast<BYTE>((digit(4) << 4) | digit(5)),
                            static_cast<BYTE>((digit(1) << 4) | digit(2)),
                            static_cast<BYTE>(digit(0)),
                            0xFD};
    SendToPW1(reinterpret_cast<const char*>(frame), 11);
}

void SendPW1Mode() {
    // Modes without a case below are reported as 0x08, so the question is answered in every mode.
    BYTE code = 0x08;
    switch (g_mode) {
        case MODE_LSB:
            code = 0x00;
            break;
        case MODE_USB:
            code = 0x01;
            break;
        case MODE_AM:
            code = 0x02;
            break;
        case MODE_CW:
            code = 0x03;
            break;
        case MODE_FM:
            code = 0x05;
            break;
        case MODE_CWR:
            code = 0x07;
            break;
        default:
            break;
    }
    const BYTE frame[8] = {0xFE, 0xFE, 0x54, 0x04, 0x04, code, 0x01, 0xFD};
    SendToPW1(reinterpret_cast<const char*>(frame), 8);
}

// ---- The amplifier panel's requests ----

int opchange = 0, onchange = 0, g_amp_faultclear = 0;

// Only the wish is recorded here; nothing is written to the port. The flags have to be set before
// the message is sent, because SendMessage returns only after the handler has run.
void AmpPanelButton(int id) {
    if (id == 1531) {
        g_a87oper = g_a87oper ? 0 : 1;
        opchange = 1;
    } else if (id == 1532) {
        if (g_amp_power) {
            g_amp_power = 0;
            // Switching off also drops operate, yet opchange is not raised: SendAmpPower sends its
            // own operate-off command ahead of the power-off.
            g_a87oper = 0;
        } else {
            g_amp_power = 1;
        }
        onchange = 1;
    } else if (id == 1561) {
        g_amp_faultclear = 1;
    } else {
        return;
    }
    if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);
}

void ApplyAmplifierRequests() {
    auto remote = [](int type, char payload) { sendtopartner(&payload, 1, type); };
    if (g_acom) {
        // The write-only ACOM hears the operate or standby state again on every apply, so that it follows
        // the program even after a missed command. The first apply after start, unless the operator asked
        // for a change, leaves the amplifier in the state it was found in.
        static bool started = false;
        const int oper = g_a87oper ? 1 : 0;
        // An operator's change counts even on the first apply, while from then on the state is
        // repeated whether or not it changed.
        if (started || opchange) {
            if (g_operatorclient)
                remote(11, static_cast<char>(oper));
            else
                SendToAcom(oper ? "AqO\r" : "AqS\r", 4);
        }
        started = true;
        opchange = 0;
    }
    if (g_amp_type == 0) return;
    if (g_amp_faultclear) {
        g_amp_faultclear = 0;
        SendToAmp("^FLC;", 5);
        g_amppanel.ShowFault("No Fault");
        if (g_operatorclient) remote(11, 2);
    }
    // The operate request is handled before the power request, and each flag is cleared once
    // served, so one press leads to one command. An operator client sends type 11 for operate and
    // type 10 for power instead of writing these commands to the serial port.
    if (opchange) {
        if (g_operatorclient) {
            // With several clients, this client's power setting is applied before the operate
            // request goes out.
            if (g_multiclient) SetTxPower(g_power);
            remote(11, static_cast<char>(g_a87oper ? 1 : 0));
        } else {
            SendAmpOperate(g_a87oper != 0);
        }
        opchange = 0;
    }
    if (onchange) {
        if (g_operatorclient) {
            remote(10, static_cast<char>(g_amp_power ? 1 : 0));
        } else {
            SendAmpPower(g_amp_power != 0);
        }
        onchange = 0;
    }
}
