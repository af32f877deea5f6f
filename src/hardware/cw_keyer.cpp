// The K1EL WinKeyer on a serial port (host protocol: open, defaults, speed, pins, status, pot and echo
// bytes) and the CW timing derived from the keyer speed and weights, with the speed sent to the radio in
// its family's form.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/controls.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Takes a serial keyer from opened port to running link and turns the keyer speed into element
// times. In state 1 a read gives the version byte and sets off the whole set-up; in state 2 the
// bytes read are sorted into status, pot and echo. Echoes bring down the pending count and wake
// the sender's timer, a break-in empties the send ring, and a pot reading goes on to kstats.
// kstats computes the times the sender works with, keeps a second copy of them, and passes the
// speed to the radio. The pin byte is shared: the lead and tail own its lowest bit, PinValue the
// rest.
int g_k1elversion = 0;
int g_k1elpins = 0;
int g_k1elbreakin = 0;
int g_k1elpending = 0;
int g_k1elmaxpending = 3;
// Starting times for a speed of 25 with all weights at 1.0: 1200 / 25 = 48 ms for space and dit, 3
// x 48 = 144 for a dah, 2 x 48 = 96 for the gap. kstats replaces them.
int g_spc = 48, g_dit = 48, g_dah = 144, g_bspc = 96;
// The operator's times. The station ID overwrites the four working values and copies these back
// when it ends.
int g_savedspc = 48, g_saveddit = 48, g_saveddah = 144, g_savedbspc = 96;
int g_cwlastspeed = 0;
std::string g_k1elecho;

namespace {

// Net knob steps since the last speed change, so a step back cancels a step forward.
int g_knobspeedcount = 0;

// Setters that test this send nothing before the version byte has arrived. The value is not lost,
// because InitK1EL sends the stored settings once the state is 2.
bool LinkRunning() { return g_k1elstate == 2; }

// Keeps the low eight bits of each value and passes the length along, since commands contain zero
// bytes that would end a C string.
void Send(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b & 0xFF);
    SendToK1el(out.data(), static_cast<int>(out.size()));
}

void SendRadio(const std::string& text) { SendToRadio(text.data(), static_cast<int>(text.size())); }

void ShowSpeedLabel(const std::string& text) {
    if (g_swlpanel)
        if (CStatic* l = g_swlpanel->KeyerSpeedLabel()) l->SetWindowText(text);
}

void ShowSpeedSlider() {
    if (g_swlpanel) g_swlpanel->ShowKeyerSpeed();
}

// The value under one of the settings window's keyer weight sliders.
void ShowWeightLabel(const char* key, int id, const std::string& text) {
    if (!g_transops || !g_transops->GetSafeHwnd()) return;
    if (CStatic* label = g_transops->ValueLabelOf(g_transops->Field(key, id)))
        label->SetWindowText(text.c_str());
}

// The first match wins, so the order matters: PTT setting 1 with key output 0 gives 0x0D whatever
// the version, a keyer without a version gets 0x06 or 0x04, and the key output decides only after
// those. An operator client counts as PTT setting 2, so with version 23 it gets 0x0F.
int PinValue() {
    if (g_k1elptt == 1 && g_k1elkeyout == 0 && !g_operatorclient) return 0x0D;
    if (g_k1elversion == 0) return (g_k1elptt == 2 || g_operatorclient) ? 0x06 : 0x04;
    if (g_k1elptt == 2 || g_operatorclient) return 0x0F;
    if (g_k1elkeyout == 1) return 0x04;
    if (g_k1elkeyout == 2) return 0x08;
    return 0x0C;
}

// Printable characters the keyer kept (paddle text) go to the echo line or on as typed text.
void TakeKeptCharacter(unsigned char c) {
    if (c < 32 || c > 127) return;
    // The file gets the character as received, before the lower-casing and the exchanges below.
    if (!g_cwfilename.empty()) {
        if (std::FILE* f = OpenOperatorFile(g_cwfilename, true)) {
            std::fputc(c, f);
            std::fclose(f);
        }
    }
    // When none of these four routes is on, the text is just shown, in lower case and cut to the
    // newest 20 characters: the 21st pushes out the first.
    if (!(g_omni7 == omni7::kEthernet || g_k1elserialremote || g_operatorclient || g_k1elthru)) {
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        g_k1elecho += static_cast<char>(c);
        if (g_k1elecho.size() > 20) g_k1elecho.erase(0, g_k1elecho.size() - 20);
        ShowCwEchoLine(g_k1elecho);
        return;
    }
    WriteTrace("k1elserremote");
    if (!g_keyerstate) return;
    WriteTrace("cwstate");
    // Five punctuation characters are exchanged for others before queueing; all five results pass
    // the CW keyboard's Accepted test.
    switch (c) {
        case '=':
            c = '-';
            break;
        case '>':
            c = '$';
            break;
        case '<':
            c = '+';
            break;
        case ':':
            c = '^';
            break;
        case ';':
            c = '*';
            break;
        default:
            break;
    }
    // Three of the four routes into this part end here, so what remains is g_k1elserialremote
    // without g_remoterigcw.
    if (g_remoterigcw || g_operatorclient || g_omni7 == omni7::kEthernet || g_k1elthru) return;
    CwKeyboardChar(c);
}

}  // namespace

// ---- Port ----

void OpenK1elPort() {
    // There is one handle variable, so an earlier port has to be closed before its handle is
    // overwritten.
    CloseK1elPort();
    const std::string& name = g_portname[PORT_K1EL];
    DWORD error = 0;
    HANDLE h = SerialOpen(name, &error);
    if (h == INVALID_HANDLE_VALUE) {
        ReportPortError("K1EL ", name, error);
        return;
    }
    SerialSettings settings;
    settings.baud = 1200;
    SerialConfigure(h, settings);
    SerialPurge(h);
    K1ELidCommDev = h;
    PortErrorOver("K1EL ");
    SetDTR(1, h);
    SetRTS(0, h);
    // Neither 1 nor 2: until the state moves on, ProcessK1ELBytes drops what arrives and the
    // setters that test LinkRunning stay quiet.
    g_k1elstate = -3;
    WriteTrace("K1EL Opened");
}

void CloseK1elPort() {
    if (K1ELidCommDev == INVALID_HANDLE_VALUE) return;
    SerialClose(K1ELidCommDev);
    K1ELidCommDev = INVALID_HANDLE_VALUE;
}

void CloseK1elLink() {
    // Has to come before the port is closed, because SendToK1el drops everything once the handle
    // is invalid.
    if (K1ELidCommDev != INVALID_HANDLE_VALUE && g_k1elversion != 0) Send({0x00, 0x03});
    CloseK1elPort();
}

void SendToK1el(const char* bytes, int len) {
    if (K1ELidCommDev == INVALID_HANDLE_VALUE || bytes == nullptr || len <= 0) return;
    if (g_trace_level > 0) {
        std::string t = "Send to K1EL ";
        for (int i = 0; i < len; ++i)
            t += strprintf("%02hX ", static_cast<unsigned short>(static_cast<BYTE>(bytes[i])));
        WriteTrace(t);
    }
    DWORD error = 0;
    // The allowance grows with the length. A ten-bit byte takes about 8.3 ms at 1200 baud, so the
    // 16-byte set-up block gets 10 x 16 + 20 = 180.
    const int rc = SerialWrite(K1ELidCommDev, bytes, len, 10 * len + 20, &error);
    if (g_trace_level > 0) WriteTrace(strprintf("K1EL write rc=%d, length=%d", rc, len));
}

void ReadK1ELPort() {
    if (K1ELidCommDev == INVALID_HANDLE_VALUE) return;
    WriteTrace("Calling K1EL ReadFile");
    BYTE buf[100];
    const int n = SerialRead(K1ELidCommDev, buf, sizeof buf);
    WriteTrace("Back from K1EL ReadFile");
    if (n <= 0) return;
    ProcessK1ELBytes(buf, n);
}

void ProcessK1ELBytes(const BYTE* bytes, int count) {
    if (bytes == nullptr || count <= 0) return;
    if (g_trace_level > 0) {
        std::string t = "From K1EL " + strprintf("count %02X ", count);
        for (int i = 0; i < count; ++i) t += strprintf("%02X ", static_cast<unsigned>(bytes[i]));
        WriteTrace(t);
    }
    WriteTrace(strprintf("k1elstate %d", g_k1elstate));
    if (g_k1elstate == 1) {
        // A byte of 23 is kept as 23, while 10 becomes 0 and so turns off the commands that depend
        // on the version. Any further bytes of this read are dropped.
        g_k1elversion = bytes[0] >= 20 ? bytes[0] : 0;
        g_keyerversion = strprintf("K1EL VERSION %d", static_cast<int>(bytes[0]));
        // Set before InitK1EL runs, since its setters check for state 2 and would otherwise send
        // nothing.
        g_k1elstate = 2;
        InitK1EL();
        return;
    }
    if (g_k1elstate != 2) return;
    std::string kept;
    for (int i = 0; i < count; ++i) {
        const BYTE b = bytes[i];
        // The value sorts the byte: 0xC0 and up is status, 0x80 to 0xBF a pot reading, anything
        // lower an echoed character.
        if (b >= 0xC0) {
            if (g_k1elversion != 0 && (b & 0x08)) {
                // One button is acted on per byte, the highest bit first. 0xC9 has bits 3 and 0
                // set and so runs the action stored in g_k1elf[0].
                if (b & 0x10)
                    HandleK1ELButton(g_k1elf[3]);
                else if (b & 0x04)
                    HandleK1ELButton(g_k1elf[2]);
                else if (b & 0x02)
                    HandleK1ELButton(g_k1elf[1]);
                else if (b & 0x01)
                    HandleK1ELButton(g_k1elf[0]);
            } else if (b & 0x02) {
                // The operator has taken over at the paddle. The count must fall to zero, or the
                // sender would go on waiting for echoes of text that has been abandoned; the ring
                // is emptied below for the same reason.
                g_k1elpending = 0;
                if (g_keyerstate && CwPendingCount() > 0 && g_keying == 1) {
                    g_cwread = g_cwwrite;
                    g_cwelement = 0;
                    g_keyerstate = 1;
                    ShowCwBuffer();
                } else if (g_keying == 1) {
                    g_cwread = g_cwwrite;
                    g_cwelement = 0;
                }
                // Until a status byte arrives without this bit, echoes are taken as paddle text
                // and not as confirmations: 0xC2 starts that, 0xC0 ends it.
                g_k1elbreakin = 1;
            } else {
                g_k1elbreakin = 0;
            }
        } else if (b >= 0x80) {
            if (g_nospeedpot) continue;
            // The reading is an offset above the pot's lower end, g_keyercw + 10. With g_keyercw
            // at 5, byte 0x8C reads 12 and the speed becomes 5 + 12 + 10 = 27.
            g_keyerspeed = b & 0x3F;
            g_keyerwpm = g_keyercw + g_keyerspeed + 10;
            ShowSpeedSlider();
            ShowSpeedLabel(strprintf("%d", g_keyerwpm));
            // g_nospeedpot is off on this path, so kstats does not send the speed back to the
            // keyer it came from.
            kstats(g_keyerwpm, g_keyerweight);
        } else {
            if (g_k1elserialremote && slicemode::IsNetwork(g_slicemode)) {
                WriteTrace("k1el echo back");
                kept += static_cast<char>(b);
            } else if (g_k1elbreakin == 1) {
                kept += static_cast<char>(b);
            } else {
                // The floor at zero covers echoes that arrive after Escape or a break-in has
                // already cleared the count.
                if (g_k1elpending > 0) --g_k1elpending;
                // The sender stops feeding once too many characters are pending, and this restarts
                // it. During a repeat delay the timer is left alone: the delay runs on the same
                // timer and would be cut to 20 ms.
                if (CwPendingCount() > 0 && g_keying == 1 && CwQueueHasWordBreak() &&
                    g_k1elpending <= g_k1elmaxpending) {
                    if (k1elrepeat)
                        g_k1elpending = 0;
                    else if (g_mainwin)
                        g_mainwin->SetTimer(TIMER_CW_SEND, 20);
                }
            }
        }
    }
    // Handled after the loop, so a break-in in this same read has emptied the ring before paddle
    // text can be queued in it.
    for (char c : kept) TakeKeptCharacter(static_cast<unsigned char>(c));
}

// ---- Initialisation and commands ----

int GetK1ELModeByte() {
    // Bits 4 and 5 take the low two bits of g_iambica. With g_iambica 1 and reversed paddles the
    // result is 0x44 + 0x10 + 0x08 = 0x5C.
    int mode = 0x44 | ((g_iambica & 3) << 4);
    if (g_reversepaddle) mode |= 0x08;
    if (g_autospace) mode |= 0x02;
    if (g_contestspace) mode |= 0x01;
    return mode;
}

// The pin byte is computed first because the block carries it. The lead and tail setters then
// adjust its PTT bit, and SetupK1ELPins comes last to keep that bit and add the dah-priority one.
void InitK1EL() {
    if (g_k1elversion != 0) Send({0x00, 0x0B});
    g_k1elpins = PinValue();
    Send({0x0F, GetK1ELModeByte(), 0, g_k1elversion != 0 ? 0x86 : 0x06, 0x32, 0, 0, g_keyercw + 10, 15, 0, 0,
          10, g_k1elswitchpoint, 0x32, g_k1elpins, 0x0F});
    SetupK1ELSpeedPot();
    SetK1ELSpeed(0);
    SetK1ELPttLead();
    SetK1ELPttTail();
    SetK1ELFirstExt();
    SetK1ELWeight();
    SetK1ELKeyComp();
    SetK1ELRatio();
    QueryK1ELSpeedPot();
    SetupK1ELPins();
}

void SetK1ELSpeed(int wpm) {
    int speed = wpm;
    // Zero means the speed pot decides. Without a pot the stored speed is put in its place. This
    // setter does not test the link state; the handle check in SendToK1el is its one guard.
    if (g_nospeedpot && wpm == 0)
        speed = (g_operatorclient && g_remotestate == 3) ? g_keyerwpm : g_keyerspeed + g_keyercw + 10;
    Send({0x02, speed});
}

void SetupK1ELSpeedPot() {
    // The first value must stay equal to the base that ProcessK1ELBytes adds to a pot reading, or
    // the shown speed and the keyer's would differ.
    if (LinkRunning()) Send({0x05, g_keyercw + 10, 0x0F, 0xFF});
}

void QueryK1ELSpeedPot() {
    if (LinkRunning()) Send({0x07});
}

void SetK1ELWeight() {
    if (LinkRunning()) Send({0x03, g_k1elweight});
}

// Lead and tail share one command, so changing either resends both. One nonzero value is enough to
// set the PTT bit: lead 0 with tail 5 sets it.
static void SendLeadTail() {
    if (!LinkRunning()) return;
    Send({0x04, g_k1ellead, g_k1eltail});
    if (g_k1elversion != 0) {
        if (g_k1ellead != 0 || g_k1eltail != 0)
            g_k1elpins |= 0x01;
        else
            g_k1elpins &= ~0x01;
        Send({0x09, g_k1elpins});
    }
}

void SetK1ELPttLead() { SendLeadTail(); }

void SetK1ELPttTail() { SendLeadTail(); }

void SetK1ELFirstExt() {
    if (LinkRunning()) Send({0x10, g_k1el1st});
}

void SetK1ELKeyComp() {
    if (LinkRunning()) Send({0x11, g_k1elkeycomp});
}

void SetK1ELRatio() {
    if (LinkRunning()) Send({0x17, g_k1elditdah});
}

void SetupK1ELPins() {
    if (!LinkRunning()) return;
    Send({0x0E, GetK1ELModeByte()});
    if (g_k1elversion != 0) {
        // From the settings as they are now (a changed key output takes effect here); the PTT bit stays as
        // the lead and tail left it.
        g_k1elpins = (PinValue() & ~0x01) | (g_k1elpins & 0x01);
        const int pins = g_k1elpins | (g_k1eldahpriority ? 0x40 : 0);
        WriteTrace(strprintf("pinconfig %08x", pins));
        Send({0x09, pins});
    }
}

// Actions 1 to 5 become commands 5020 to 5024, 6 becomes 615, and 7 to 11 become 636 to 640; other
// numbers do nothing. SendMessage returns after the command has run, so this happens in the middle
// of the read loop.
void HandleK1ELButton(int n) {
    if (!g_mainwin) return;
    if (n >= 1 && n <= 5)
        g_mainwin->SendMessage(WM_COMMAND, static_cast<WPARAM>(5020 + n - 1), 0);
    else if (n == 6)
        g_mainwin->SendMessage(WM_COMMAND, 615, 0);
    else if (n >= 7 && n <= 11)
        g_mainwin->SendMessage(WM_COMMAND, static_cast<WPARAM>(636 + n - 7), 0);
}

// ---- Timing ----

void kstats(int speed, int weight) {
    // For these radios nothing changes at all: element times, labels and radio stay as they were.
    if (g_tentec == tentec::kRx350 || g_tentec == tentec::kJupiterOrOmniFrontPanel || g_rx320 ||
        (model::IsTs850OrLater(g_k2) && !model::IsTs570DOrLater(g_k2)))
        return;
    if (g_k1elkeyer && g_nospeedpot) {
        SetK1ELSpeed(0);
        ShowSpeedLabel(strprintf("%d", speed));
    }
    if (g_keyer == 0 && g_keyerstate == 0 && !g_k1elkeyer)
        ShowSpeedLabel("  ");
    else
        ShowSpeedLabel(strprintf("%d", speed));
    // Weights and the base are held to ranges that keep every timing finite and within an int: a hand-edited
    // zero weight would divide by zero, a huge one overflow. The settings window's values lie well inside.
    ShowWeightLabel("KEYER WEIGHT", 2393, strprintf("%1.2f", g_keyerweight / 100.0));
    ShowWeightLabel("KEYER DIT WEIGHT", 2480, strprintf("%1.2f", g_keyerditweight / 100.0));
    ShowWeightLabel("KEYER SPC WEIGHT", 2480, strprintf("%1.2f", g_keyerspcweight / 10.0));
    const double w = std::clamp(g_keyerweight, 1, 1000) / 100.0;
    const double d = std::clamp(g_keyerditweight, 0, 1000) / 100.0;
    const double s = std::clamp(g_keyerspcweight, 0, 1000) / 10.0;
    const int n = std::max(speed, 1);
    const bool kenwoodbase = g_k2 == model::kK2 || model::IsTs570DOrLater(g_k2);
    // Integer base for the 'E' record at the end, separate from the millisecond unit: at speed 20
    // it is 360, or 342 in the Kenwood group.
    const int t = (kenwoodbase ? 6840 : 7200) / n;
    double unit = 1200.0 / n;
    if (kenwoodbase) unit = static_cast<double>(std::clamp(g_kenwoodcwbase, 1, 100000)) / n;
    if (g_omni7 && g_dspversion == 1036) unit = 1050.0 / n;
    // Truncated, with a hair of slack so that 3 x 1.2 x 60 is 216 and not 215.99...
    constexpr double kSlack = 1e-9;
    // Each time is truncated from the exact unit, not built from the truncated one. At speed 22
    // with weights of 1.0 the unit is 54.55, giving 54, 54, 163 and 109, where 3 x 54 would be
    // 162.
    g_spc = static_cast<int>(unit + kSlack);
    g_dit = static_cast<int>(d * unit + kSlack);
    g_dah = static_cast<int>(3 * w * unit + kSlack);
    g_bspc = static_cast<int>(2 * s * unit + kSlack);
    g_savedspc = g_spc;
    g_saveddit = g_dit;
    g_saveddah = g_dah;
    g_savedbspc = g_bspc;
    WriteTrace(strprintf("kstats wt %f baud %f speed %d g_spc %d g_dit %d g_dah %d g_bspc %d", w, unit, speed,
                         g_spc, g_dit, g_dah, g_bspc));

    int held = speed;
    if (g_omni7) {
        held = std::clamp(speed, 1, 63);
        // Scales weights 80 to 170 onto 0 to 127, so 100 is sent as 28. The speed below goes out
        // doubled; its limit of 63 keeps that at 126.
        const char c2g[5] = {'C', '2', 'G', static_cast<char>((weight - 80) * 127 / 90), '\r'};
        SendToRadio(c2g, 5);
        const char c2l[5] = {'C', '2', 'L', static_cast<char>(2 * held), '\r'};
        SendToRadio(c2l, 5);
    } else if (g_tentec == tentec::kArgonautV) {
        // The Argonaut takes its keyer speed in its keyer-mode record.
        SetKeyerMode(g_keyer);
        if (g_keyer == 0 && g_keyerstate == 0 && !g_k1elkeyer)
            ShowSpeedLabel("  ");
        else
            ShowSpeedLabel(strprintf("%d", speed));
    } else if (IsSemicolonRadio()) {
        // The limited speed is what gets compared and remembered, so moving from 5 to 8 sends
        // nothing: both are held at 9.
        held = std::clamp(speed, 9, 50);
        if (held != g_cwlastspeed) {
            SendRadio(strprintf("KS%03d;", held));
            // A network radio takes the keyer speed through its own command.
            if (IsSliceRadio()) SetF6000CWWPM(held);
            if (IsPowerSdrGroup()) SendRadio(strprintf("ZZCS%d;", held));
        }
    } else if (g_kachina) {
        // The same key mode as the keyer-mode command sends: 2 for reversed paddles, 1 for normal ones.
        const int keymode = g_keyer == 0 ? 3 : (g_reversepaddle ? 2 : 1);
        const char k[2] = {'K', static_cast<char>(keymode)};
        SendToRadio(k, 2);
        const char sp[2] = {'S', static_cast<char>(4 * n + 39)};
        SendToRadio(sp, 2);
        const char wt[2] = {'w', static_cast<char>((weight - 80) * 255 / 90)};
        SendToRadio(wt, 2);
    } else if (g_xk2000) {
        // the XK2000 keeps its own keyer speed
    } else {
        int a = 0, b = 0, c = 0;
        if (g_specialweight) {
            ShowWeightLabel("KEYER DIT WEIGHT", 2480, strprintf("%d", g_keyerditweight));
            // The compensation moves time from a to b and c, leaving a + b unchanged. With t 360,
            // w 1.0 and k 10, a drops from 360 to 300, b rises to 420 and c from 1080 to 1140.
            const int k = std::clamp(g_keyerditweight, -1000, 1000);  // a delay compensation, not a weight
            const int a0 = static_cast<int>(t / w);
            const int b0 = 2 * t - a0;
            b = b0 + 6 * k;
            c = a0 + 2 * b0 + 6 * k;
            a = std::max(a0 - 6 * k, 1);
        } else {
            // With t 360 and both weights 1.0, a is 360, b is 360 and c is 1080, a ratio of one to
            // three between b and c.
            a = static_cast<int>(2 * t / (w + d));
            b = static_cast<int>(t + t * d - a);
            c = static_cast<int>(t + t * w + a);
        }
        if (g_reversepaddle) std::swap(b, c);
        // Three 16-bit numbers, high byte first: 1080 goes out as 0x04 0x38.
        const char e[8] = {'E',
                           static_cast<char>((b >> 8) & 0xFF),
                           static_cast<char>(b & 0xFF),
                           static_cast<char>((c >> 8) & 0xFF),
                           static_cast<char>(c & 0xFF),
                           static_cast<char>((a >> 8) & 0xFF),
                           static_cast<char>(a & 0xFF),
                           '\r'};
        SendToRadio(e, 8);
    }
    g_cwlastspeed = held;
}

void SetKeyerSpeedFromKnob(int steps, int slow) {
    // A keyer with its own pot sets the speed, so the knob is ignored there except on an operator
    // client.
    if (g_k1elkeyer && !g_nospeedpot && !g_operatorclient) return;
    if (steps > 0) ++g_knobspeedcount;
    if (steps < 0) --g_knobspeedcount;
    // With slow set, the sixth net step in one direction makes the change; with slow zero, every
    // step does. Only the sign of steps counts, and the offset is held to 0 to 15.
    if (g_knobspeedcount > 5 || g_knobspeedcount < -5 || slow == 0) {
        if (steps > 0) g_keyerspeed = std::min(g_keyerspeed + 1, 15);
        if (steps < 0) g_keyerspeed = std::max(g_keyerspeed - 1, 0);
        g_knobspeedcount = 0;
    }
    g_keyerwpm = g_keyercw + g_keyerspeed + 10;
    kstats(g_keyerwpm, g_keyerweight);
    ShowSpeedSlider();
}
