// The CW keyboard: the 512-character send ring fed by typing, the CW memories with their macros and text
// files, and the sender step that empties it to a buffered device, to a radio's CW text command paced by
// Morse timing, or as keyed Morse element by element. Also which of the CW keyboard and the voice
// recorder is shown for the mode.
#include <cstdio>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/file_io.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/poll_radio.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Feeds typed characters, memories and text files into one ring and empties it to the transport
// the settings select. CwKeyboardChar appends and arms the send timer; SendKeyboardQueue works
// from the read position, with g_keyerstate 0 for a closed keyboard, 1 after an element or when
// idle, and 2 when something is to be sent. Text transports are handed characters, while keyed
// Morse goes through each pattern element by element. The step returns and lets the timer resume
// it instead of waiting, which is why its position, element and due time are globals.
// ShowModePanels opens and closes the keyboard.
int g_cwread = 0, g_cwwrite = 0, g_cwelement = 0, g_cwkeydown = 0, g_cwsentcount = 0;
char g_cwelemcode = 0;
// Tick count at which the current element or the space after it ends; 0 means no such time is
// running.
unsigned int g_cwdue = 0;
// Set while a memory is being played, so that one that calls itself, directly or through another,
// stops there.
int g_cwmembusy[5] = {};
int g_cwrestart = 0, g_cwrepeatstart = 0, g_cwrepeatend = 0, g_timeout = 0, k1elrepeat = 0;
int g_c2kseq = 0, g_keyerpollarmed = 0, g_kyblockpending = 0;
std::string g_cwpendingline;

namespace {

constexpr UINT kEscape = 27;
constexpr UINT kBackspace = 8;
constexpr int kLineMax = 400;

// International Morse Code: 't' a dit, 'h' a dah; the blank is one word-space element.
const char* const kMorse[47] = {"th",    "httt",  "htht",   "htt",   "t",      "ttht",   "hht",    "tttt",
                                "tt",    "thhh",  "hth",    "thtt",  "hh",     "ht",     "hhh",    "thht",
                                "hhth",  "tht",   "ttt",    "h",     "tth",    "ttth",   "thh",    "htth",
                                "hthh",  "hhtt",  "hhhhh",  "thhhh", "tthhh",  "ttthh",  "tttth",  "ttttt",
                                "htttt", "hhttt", "hhhtt",  "hhhht", "ththth", "tthhtt", "hhtthh", "s",
                                "httht", "httth", "ttthth", "ththt", "hthht",  "thth",   "thhtht"};
// The order is tied to kMorse from index 36 on: ',' is third here and so uses entry 38, and the
// blank after it entry 39, "s". Add to both tables together.
const char kMorseExtra[] = ".?, /=>+(<@";

// All sending delays share this one timer, so the latest call replaces whatever delay was running.
void ArmSend(UINT ms) {
    if (!g_mainwin) return;
    g_mainwin->KillTimer(TIMER_CW_SEND);
    g_mainwin->SetTimer(TIMER_CW_SEND, ms);
}

void SendRadioText(const std::string& s) { SendToRadio(s.data(), static_cast<int>(s.size())); }

// Equal positions mean an empty ring; the element index goes back too, or the next character would
// start partway through its pattern.
void EmptyRing() { g_cwread = g_cwwrite = g_cwelement = 0; }

bool Accepted(UINT ch) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) return true;
    // The repeat marks that PlayCwMemory makes out of %9 to %1.
    if (ch >= 247 && ch <= 255) return true;
    static const char kOthers[] = " @.,-/?$+^*<>=%|&[()_;:";
    for (const char* p = kOthers; *p; ++p)
        if (static_cast<UINT>(static_cast<unsigned char>(*p)) == ch) return true;
    return false;
}

void EchoLineAnew() {
    g_k1elecho.clear();
    ShowCwEchoLine(g_k1elecho);
}

void OmniClear() {
    const char clear[6] = {'C', '2', 'K', 0x19, static_cast<char>(0xFF), 0x0D};
    SendToRadio(clear, 6);
}

void ShowMemoryButtons(bool show) {
    if (!g_swlpanel) return;
    for (int id = 589; id <= 593; ++id) g_swlpanel->ShowControl(id, show);
}

void SpeedLabel(const std::string& text) {
    if (g_swlpanel)
        if (CStatic* l = g_swlpanel->KeyerSpeedLabel()) l->SetWindowText(text);
}

// The front panel's keyboard caption: "Cw Kb" while the keyboard is open, blanks otherwise; its colour
// follows the sending switch.
void KeyboardCaption(const char* text) {
    if (g_swlpanel) g_swlpanel->ShowLabelText(IDC_CWKB_LABEL, text);
}

// The step's view of the transports: an operator client counts as having a keyer for its length.
struct StepScope {
    // The setting from before the step. The destructor puts it back on every return path, and
    // HandOver gets it as keyerbefore to tell a client with a keyer of its own from one that
    // merely counts as having one.
    int savedkeyer;
    StepScope() : savedkeyer(g_k1elkeyer) {
        if (g_radioserver) g_allowdirect = 1;
        // A repeat delay lasts until the next step starts, so the mark is taken off here.
        k1elrepeat = 0;
        if (g_operatorclient) g_k1elkeyer = 1;
    }
    ~StepScope() {
        g_sendnow = 0;
        g_allowdirect = 0;
        g_k1elkeyer = savedkeyer;
    }
};

void KeyDown() {
    if (g_ppkeying) {
        if (g_mainwin) g_mainwin->WriteBandOutputs(0x37A, 1);
    } else {
        KeyOnTransmit();
    }
}

void KeyUp(const char* trace) {
    if (g_ppkeying) {
        if (g_mainwin) g_mainwin->WriteBandOutputs(0x37A, 0);
    } else if (!g_kachina) {
        // A Kachina is left out because its elements go to it as codes and the key is not held
        // down from here.
        WriteTrace(trace);
        KeyOffReceive();
    }
}

// Hands the character at the read position to a text transport; false when the sender must stop feeding
// a buffered device for now.
bool HandOver(unsigned char c, int keyerbefore, bool& packed) {
    // Set by the 24-character block alone, which moves the read position itself; the caller must
    // not advance again or it would skip a character.
    packed = false;
    if (g_operatorclient) {
        if (!g_remoterigcw) {
            const char b = static_cast<char>(c);
            sendtopartner(&b, 1, 2);
        }
        g_keyerstate = 1;
        g_cwdue = 0;
        // Without a keyer of its own the client just passes the character to its partner, and
        // nothing is added to the pending count.
        if (keyerbefore) {
            const char k = static_cast<char>(c == '<' ? ';' : (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
            SendToK1el(&k, 1);
            if (k != '|') ++g_k1elpending;
        }
        return true;
    }
    if (g_k1elkeyer && g_omni7 != omni7::kEthernet && !g_k1elserialremote && !g_k1elthru) {
        // The keyer is given capitals, though the ring holds lower case, and ';' in place of '<'.
        const char k = static_cast<char>(c == '<' ? ';' : (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
        SendToK1el(&k, 1);
        g_keyerstate = 1;
        g_cwdue = 0;
        // '|' is left out of the count, which echoed characters bring down again.
        if (k != '|') ++g_k1elpending;
        // The test follows the count, so with a limit of 3 a fourth character still goes out
        // before feeding stops. The station ID sets the limit to 0, which makes it wait after each
        // character.
        return g_k1elpending <= g_k1elmaxpending;
    }
    if (g_omni7) {
        g_c2kseq = (g_c2kseq + 1) & 0xFF;
        const char cmd[6] = {'C', '2', 'K', static_cast<char>(g_c2kseq), static_cast<char>(c), 0x0D};
        SendToRadio(cmd, 6);
        // The Ethernet copy repeats the same sequence number, so both carry the identical command.
        if (g_omni7 == omni7::kEthernet) SendToRadio(cmd, 6);
        ++g_k1elpending;
        g_keyerstate = 1;
        g_cwdue = 0;
        if (!g_keyerpollarmed && g_mainwin) {
            g_mainwin->SetTimer(TIMER_KEYER_POLL, 200);
            g_keyerpollarmed = 1;
        }
        return g_k1elpending <= g_k1elmaxpending;
    }
    if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode)) {
        std::string block = "KY ";
        int taken = 0;
        // Takes up to 24 characters and fills the rest with blanks: "cq" goes out with 22 of them.
        // The pending mark stays set until the radio reports its buffer empty.
        while (taken < 24 && g_cwread != g_cwwrite) {
            block += g_cwring[g_cwread];
            g_cwread = (g_cwread + 1) & kCwRingMask;
            ++taken;
        }
        block.append(static_cast<size_t>(24 - taken), ' ');
        block += ";  ";
        SendRadioText(block);
        g_kyblockpending = 1;
        packed = true;
        return true;
    }
    if (IsSemicolonRadio() && !model::IsTs570DOrLater(g_k2)) {
        SendRadioText(std::string("KY ") + static_cast<char>(c) + ";");
        return true;
    }
    if (g_sunsdr) {
        SetF6000CWCHAR(static_cast<char>(c));
        return true;
    }
    if (slicemode::IsNetwork(g_slicemode)) {
        // The Flex keys the text itself and reports each character sent ("cwx sent"), which frees room.
        WriteTrace(strprintf("valsub %d", c));
        SetF6000CWCHAR(static_cast<char>(c));
        g_keyerstate = 1;
        g_cwdue = 0;
        ++g_k1elpending;
        return g_k1elpending <= g_k1elmaxpending;
    }
    if (IsK3Group()) {
        const char third = (g_k4 && c != ' ') ? 'W' : ' ';
        SendRadioText(std::string("KY") + third + static_cast<char>(c) + ";");
        return true;
    }
    if (model::IsTs570DOrLater(g_k2)) {
        // The text field is filled to 24 characters, so one character travels with 23 blanks.
        SendRadioText(std::string("KY ") + static_cast<char>(c) + std::string(23, ' ') + ";");
        return true;
    }
    return true;
}

}  // namespace

// Expects lower case, as the ring stores it; a capital gives nullptr. '0' is entry 26, straight
// after the letters.
const char* MorsePattern(unsigned char c) {
    if (c >= 'a' && c <= 'z') return kMorse[c - 'a'];
    if (c >= '0' && c <= '9') return kMorse[26 + c - '0'];
    for (int i = 0; kMorseExtra[i]; ++i)
        if (static_cast<unsigned char>(kMorseExtra[i]) == c) return kMorse[36 + i];
    return nullptr;
}

int IsWordBreak(int ch) { return ch == ' ' || ch == '?' || ch == '.' || ch == ',' ? 1 : 0; }

// The mask takes care of the wrap: read 510 and write 2 give -508 & 511 = 4 characters. One slot
// stays free to tell full from empty, so 511 is the most that can wait.
int CwPendingCount() { return (g_cwwrite - g_cwread) & kCwRingMask; }

int CwQueueHasWordBreak() {
    // Without word sending the answer is yes even for an empty ring. The exception is a PowerSDR
    // radio that still has a block pending: it needs 16 waiting characters before another goes
    // out.
    if (!g_wordsend) {
        if (IsPowerSdrGroup() && !g_k1elkeyer) return CwPendingCount() > 15 || g_kyblockpending == 0 ? 1 : 0;
        return 1;
    }
    // In word mode the text is held until a break is in the ring: "cq te" may start, but once the
    // blank has gone "te" waits for the next break.
    for (int i = g_cwread; i != g_cwwrite; i = (i + 1) & kCwRingMask)
        if (IsWordBreak(static_cast<unsigned char>(g_cwring[i]))) return 1;
    return 0;
}

// True when characters are handed over as text, false when the step keys the elements itself.
// Parallel-port keying overrides every text transport.
bool CwTextMode() {
    if (g_ppkeying) return false;
    if (g_omni7 && g_dspversion == 1036 && !g_k1elkeyer) return false;
    return g_k1elkeyer || g_omni7 || g_k2 == model::kK2 || model::IsTs570DOrLater(g_k2);
}

// True for transports that time the Morse themselves and confirm characters. A text radio outside
// this group is still paced here, by walking through the pattern without keying.
bool CwBuffered() {
    return g_k1elkeyer || (g_omni7 && g_dspversion != 1036) || slicemode::IsNetwork(g_slicemode);
}

void ShowCwBuffer() {
    if (g_cwsendstate != 0) return;
    const int pending = CwPendingCount();
    // Sent characters show as '#' marks ahead of the waiting text; they start again from none
    // after 35 or when the ring is nearly empty.
    if (g_cwsentcount > 35 || pending < 2) g_cwsentcount = 0;
    std::string line(static_cast<size_t>(g_cwsentcount), '#');
    const int room = kLineMax - static_cast<int>(line.size());
    const int shown = pending < room ? pending : room;
    // When the text is too long the newest part is shown: with 500 waiting and 10 marks there is
    // room for 390, so it starts at the 111th. Repeat marks appear as 'R'.
    for (int k = pending - shown; k < pending; ++k) {
        const unsigned char c = static_cast<unsigned char>(g_cwring[(g_cwread + k) & kCwRingMask]);
        line += (c & 0x80) ? 'R' : static_cast<char>(c);
    }
    g_cwpendingline = line;
    ShowCwPanelText(line);
}

void CwKeyboardChar(UINT ch) {
    if (g_spacetimer != 0 && ch != ' ' && g_mainwin) {
        g_mainwin->KillTimer(TIMER_SPACE);
        g_mainwin->SetTimer(TIMER_SPACE, static_cast<UINT>(g_spacetimer));
    }
    if (g_cwvisible && g_cwpanel && g_cwpanel->GetSafeHwnd()) {
        g_cwpanel->BringWindowToTop();
        g_front_child = IDW_CW;
    }
    // A repeating memory is loaded. Whatever is typed next ends it, so its text is thrown out
    // before the new character is handled.
    if (g_cwrestart) {
        g_cwrestart = 0;
        EmptyRing();
        g_keyerstate = 1;
        ShowCwBuffer();
    }
    if (ch == kEscape) {
        EmptyRing();
        // State 1 makes the next step lift the key if an element was going out.
        g_keyerstate = 1;
        if (g_operatorclient) {
            const char b = static_cast<char>(ch);
            sendtopartner(&b, 1, 2);
        }
        if (g_k1elkeyer && !g_k1elthru) {
            WriteTrace("k1el clear buffer");
            if (g_k1elstate == 2) {
                const char clear = 0x0A;
                SendToK1el(&clear, 1);
            }
            // Cleared characters are not echoed, so leaving them counted would block the sender.
            g_k1elpending = 0;
            // In this setup the text went to the radio and not to the keyer, so the radio's buffer
            // needs clearing as well.
            if (g_omni7 == omni7::kEthernet) {
                WriteTrace("Omni VII clear buffer");
                OmniClear();
                OmniClear();
            }
        } else if (slicemode::IsNetwork(g_slicemode)) {
            SetF6000CWXCLEAR();
            // The cleared characters are never reported sent: the sender must not wait for them.
            g_k1elpending = 0;
        } else if (g_kachina) {
            const char clear[2] = {'v', 0x04};
            SendToRadio(clear, 2);
        } else if (g_omni7) {
            OmniClear();
            if (g_omni7 == omni7::kEthernet) OmniClear();
            g_k1elpending = 0;
        } else if (g_k2 == model::kK2 || IsK3Group()) {
            SendRadioText("KY @;");
        } else if (IsPowerSdrGroup()) {
            SendRadioText("ZZSS;");
        }
        ShowCwBuffer();
        EchoLineAnew();
        return;
    }
    if (ch == kBackspace) {
        if (g_operatorclient) {
            const char b = static_cast<char>(ch);
            sendtopartner(&b, 1, 2);
        }
        // The character whose elements are going out stays.
        const int started = g_cwelement != 0 ? 1 : 0;
        if (CwPendingCount() > started) g_cwwrite = (g_cwwrite - 1) & kCwRingMask;
        ShowCwBuffer();
        EchoLineAnew();
        return;
    }
    // Anything without a place in the ring, such as the line ends of a text file, is dropped here
    // silently.
    if (!Accepted(ch)) return;
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    EchoLineAnew();
    // In word mode the timer waits for a break character. During a station ID the delay is a full
    // second, renewed by each character that arms it, which leaves SendCwId time to finish
    // changing mode and frequency.
    if ((IsWordBreak(c) || !g_wordsend) && g_keying == 1 && g_mainwin)
        g_mainwin->SetTimer(TIMER_CW_SEND, g_cwsendstate != 0 ? 1000 : 1);
    const int next = (g_cwwrite + 1) & kCwRingMask;
    // A full ring drops the new character and keeps the older text intact.
    if (next != g_cwread) {
        g_cwring[g_cwwrite] = static_cast<char>(c);
        g_cwwrite = next;
    }
    ShowCwBuffer();
}

// ---- Sender step ----

namespace {

enum class Step { Go, Stop };

// State 2: the next element, or the next character.
Step ElementOrCharacter(unsigned int t, int keyerbefore, bool text, bool buffered, int& go) {
    if (g_cwread == g_cwwrite) {
        g_keyerstate = 1;
        return Step::Go;
    }
    if (g_tentec == tentec::kArgonautV && !g_k1elkeyer && g_mainwin) {
        g_mainwin->KillTimer(TIMER_SWL_PENDING);
        g_mainwin->SetTimer(TIMER_SWL_PENDING, 5000);
        refresh_allowed = 0;
    }
    const unsigned char c = static_cast<unsigned char>(g_cwring[g_cwread]);
    const bool repeat = c >= 247;
    bool packed = false;
    // Text is handed over once, at the first element. Later passes over the same character serve
    // the timing alone.
    if (g_cwelement == 0) {
        ++g_cwsentcount;
        // Repeat codes are the ring's own marks: no transport is sent one.
        if (text && !repeat && !HandOver(c, keyerbefore, packed)) go = 0;
    }
    char code = 0;
    // Buffered devices and PowerSDR radios keep code at 0, so their character ends in this same
    // pass. Otherwise the pattern's closing zero ends it: 'a' is "th", so elements 0 and 1 are
    // sent and 2 finishes. A character with no pattern ends at once.
    if (!repeat && !(g_k1elkeyer || (g_omni7 && g_dspversion != 1036) || IsPowerSdrGroup())) {
        const char* p = MorsePattern(c);
        if (p) code = p[g_cwelement];
    }
    g_cwelemcode = code;
    if (code != 0) {
        g_keyerstate = 1;
        if (g_kachina && code == 's') {
            g_cwdue = 0;
            const char sp[2] = {'v', 0x03};
            SendToRadio(sp, 2);
            ArmSend(10);
        } else if (g_kachina) {
            g_cwkeydown = 1;
            // The whole pattern goes out with the first element, 'a' as codes 0, 1 and then 2 for
            // the end. The following passes send nothing more and just step through the pattern.
            if (g_cwelement == 0) {
                for (const char* p = MorsePattern(c); p && *p; ++p) {
                    const char el[2] = {'v', static_cast<char>(*p == 'h' ? 1 : 0)};
                    SendToRadio(el, 2);
                }
                const char end[2] = {'v', 0x02};
                SendToRadio(end, 2);
            }
            g_cwdue = 0;
            transmit_adj();
            ArmSend(10);
        } else if (code == 's') {
            // A blank has no key-down, so its length is left to the timer, and a zero due time
            // makes the loop stop for it.
            g_cwdue = 0;
            ArmSend(static_cast<UINT>(g_bspc));
        } else {
            g_cwkeydown = 1;
            // In text mode the radio does the keying; the due time is still set, so that the ring
            // empties at about the pace of the Morse.
            if (!text) KeyDown();
            g_cwdue = t + static_cast<unsigned int>(code == 't' ? g_dit : g_dah);
            if (g_tentec != tentec::kArgonautV) transmit_adj();
        }
        ++g_cwelement;
        return Step::Go;
    }
    // End of the character.
    if (!packed) g_cwread = (g_cwread + 1) & kCwRingMask;
    g_cwelement = 0;
    g_cwdue = 0;
    if (repeat) {
        // Seconds to wait, from the mark: %5 was stored as 251, and 256 - 251 gives 5000 ms.
        g_timeout = (256 - c) * 1000;
        WriteTrace(strprintf("cw mem repeat val %d, g_timeout %d",
                             static_cast<int>(static_cast<signed char>(c)), g_timeout));
        // Moving the positions back is enough to send the text again, since the characters are
        // still in the ring. Typing cannot have overwritten them, because g_cwrestart empties the
        // ring first.
        g_cwread = g_cwrepeatstart;
        g_cwwrite = g_cwrepeatend;
        if (!buffered) {
            ArmSend(static_cast<UINT>(g_timeout));
            WriteTrace("set repeat delay");
            g_keyerstate = 2;
        } else {
            go = 0;
            // Tells ProcessK1ELBytes not to restart the sender on late echoes, which would cut the
            // delay short.
            k1elrepeat = 1;
            g_keyerstate = 2;
            if ((g_k1elkeyer && g_omni7 != omni7::kEthernet) || slicemode::IsNetwork(g_slicemode)) {
                ArmSend(static_cast<UINT>(g_timeout));
                WriteTrace("set repeat delay k1el");
            }
        }
        return Step::Go;
    }
    ShowCwBuffer();
    if (g_cwread != g_cwwrite) {
        g_keyerstate = 2;
        // The element space has already passed by now, so the two together make the gap between
        // characters: at speed 20 with weights of 1.0, 60 + 120 = 180 ms. With a keyer the echoes
        // drive the sender instead.
        if (!g_k1elkeyer) ArmSend(static_cast<UINT>(g_bspc));
        return Step::Go;
    }
    // Set before EndCwId, which may put the state to 0 and must have the last word.
    g_keyerstate = 1;
    if (g_cwsendstate != 0) EndCwId();
    return Step::Go;
}

}  // namespace

void SendKeyboardQueue() {
    StepScope scope;
    const int keyerbefore = scope.savedkeyer;
    int go = 1;
    const bool bufferedomni = g_omni7 && g_dspversion != 1036;
    // The first step for an Argonaut V holds the radio's refresh off and sends nothing yet. With
    // refresh_allowed now 0, the step the timer brings after the gap gets past this test.
    if (g_tentec == tentec::kArgonautV && !g_k1elkeyer && !g_kachina && !bufferedomni && refresh_allowed) {
        refresh_allowed = 0;
        ArmSend(static_cast<UINT>(g_bspc));
        if (g_mainwin) {
            g_mainwin->KillTimer(TIMER_SWL_PENDING);
            g_mainwin->SetTimer(TIMER_SWL_PENDING, 5000);
        }
        go = 0;
    }
    if (!CwQueueHasWordBreak()) go = 0;
    // With more than two commands still queued the ring is left untouched and tried again in 10
    // ms.
    if (g_kachina && !g_k1elkeyer && g_qdepth > 2) {
        WriteTrace("Keyboard queue filling, pause");
        ArmSend(10);
        return;
    }
    // Too many characters are unconfirmed. The step does nothing now, and an echo or a report from
    // the device makes room again.
    if (CwBuffered() && g_k1elpending > g_k1elmaxpending && !g_ppkeying) go = 0;
    g_sendnow = 1;
    WriteTrace(strprintf("keyboard g_keying %d, loop %d", g_keying, go));
    while (go == 1 && g_keying == 1) {
        const bool text = CwTextMode();
        const bool buffered = CwBuffered();
        unsigned int t = GetTickCount();
        if (buffered && !g_ppkeying) g_cwdue = 0;
        // The signed difference stays right when the tick count wraps: due 0xFFFFFFF0 and now 5
        // give 21, so the time has passed.
        if (!(g_cwdue != 0 && static_cast<int>(t - g_cwdue) < 0)) {
            switch (g_keyerstate) {
                case 2:
                    ElementOrCharacter(t, keyerbefore, text, buffered, go);
                    break;
                case 1:
                    // The element is over: lift the key and time the space after it. State 2 takes
                    // over when that has run, or the step ends if the ring is empty.
                    if (!text && g_cwkeydown) KeyUp("keyoff 2");
                    g_cwdue = t + static_cast<unsigned int>(g_spc);
                    g_cwkeydown = 0;
                    if (g_cwread != g_cwwrite) {
                        g_keyerstate = 2;
                    } else {
                        g_cwdue = 0;
                        go = 0;
                    }
                    break;
                case 0:
                    if (!text) KeyUp("keyoff 1");
                    g_cwkeydown = 0;
                    g_cwdue = 0;
                    break;
                default:
                    break;
            }
            // With no due time an unbuffered transport has either armed the timer or has nothing
            // left; a buffered one goes round for its next character.
            if (g_cwdue == 0 && !buffered) go = 0;
        }
        if (!CwQueueHasWordBreak() || go == 0) break;
        t = GetTickCount();
        // Longer waits are split so that the timer fires early and the rest can be measured again.
        // A 60 ms dit is armed for 40 ms, then for the 20 or so that remain.
        if (g_cwdue != 0 && static_cast<int>(g_cwdue - (t + 25)) > 0) {
            ArmSend(g_cwdue - t - 20);
            break;
        }
        // The last stretch to the element's end is the send timer's too, to the millisecond, so the window
        // keeps running; a buffered transport takes its next character at once.
        if (g_cwdue != 0 && static_cast<int>(g_cwdue - t) > 0 && g_mainwin) {
            ArmSend(g_cwdue - t);
            break;
        }
        if (!g_mainwin) Sleep(1);  // no window to run a timer: the step waits itself
    }
}

// ---- Memories ----

void PlayCwTextFile(const std::string& path) {
    // Read only: playing a text must never be able to change it; a named pipe or a device at the name is
    // not waited on.
    std::FILE* f = platform::OpenRegularFile(path, "rb");
    if (!f) return;
    // At most 511 bytes are played, which is also the most the ring can hold.
    char buf[511];
    const size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    for (size_t i = 0; i < n; ++i) CwKeyboardChar(static_cast<unsigned char>(buf[i]));
}

void PlayCwMemory(int n) {
    if (n < 0 || n > 4) return;
    if (g_mainwin) g_mainwin->MyWindowFocus();
    if (g_cwrestart) {
        g_cwrestart = 0;
        EmptyRing();
        g_keyerstate = 1;
        ShowCwBuffer();
    }
    // Nothing is played while the keyboard is closed, and a memory already being played is not
    // entered again.
    if (!(g_tentec == tentec::kDefault || g_tentec == tentec::kArgonautV) || g_rx340only || !g_keyerstate ||
        g_cwmembusy[n])
        return;
    g_cwmembusy[n] = 1;
    bool repeating = false;
    const std::string text = g_cwmemtext[n];
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : 0;
        // "#2" plays memory 2 in place, index 1 here. After a quotation mark the rest of the text
        // is a file name, so that ends the memory.
        if (c == '#' && next >= '1' && next <= '5') {
            PlayCwMemory(next - '1');
            ++i;
        } else if (c == '"') {
            PlayCwTextFile(text.substr(i + 1));
            break;
        } else if (c == '%' && next >= '1' && next <= '9') {
            // '%' and a digit become a repeat mark: for '5', 304 - 53 = 251. A larger digit gives
            // a smaller code and a longer wait.
            CwKeyboardChar(static_cast<UINT>(304 - next));
            repeating = true;
            ++i;
        } else {
            CwKeyboardChar(static_cast<unsigned char>(c));
        }
    }
    // The closing blank is a word break, so the last word is released in word mode too.
    CwKeyboardChar(' ');
    if (repeating) {
        // The range begins at the read position, so text that was already waiting is repeated
        // along with the memory.
        g_cwrepeatstart = g_cwread;
        g_cwrepeatend = g_cwwrite;
        // Set after the last character is queued: CwKeyboardChar would otherwise see it and empty
        // the ring in the middle of the memory.
        g_cwrestart = 1;
    }
    g_cwmembusy[n] = 0;
}

static void OnCwMem(int n) {
    if (g_keyerstate && !g_cwmemtext[n - 1].empty()) {
        PlayCwMemory(n - 1);
        return;
    }
    // The keypad key of the memory's number, only while the keypad emulation is on.
    EmulatePodKey('0' + n);
}

void OnCwMem1() { OnCwMem(1); }
void OnCwMem2() { OnCwMem(2); }
void OnCwMem3() { OnCwMem(3); }
void OnCwMem4() { OnCwMem(4); }
void OnCwMem5() { OnCwMem(5); }

void OnCwAbort() {
    if (g_keyerstate) CwKeyboardChar(kEscape);
}

void CwEscape() {
    WriteTrace("ESC1");
    if (g_keyerstate)
        CwKeyboardChar(kEscape);
    else if (g_mainwin)
        g_mainwin->OnChar(kEscape, 1, 0);
    if (!g_keyerstate && (g_mode == MODE_CW || g_mode == MODE_CWR) && g_mainwin) g_mainwin->ShowModePanels();
    if (g_mainwin) g_mainwin->MyWindowFocus();
}

// ---- Main-window members ----

void CMainWin::OnCwKeyboardToggle() {
    setfocus();
    if (g_keying == 0) {
        g_keying = 1;
        if (g_keyerstate) {
            // Characters typed while sending was off are in the ring but armed no timer, so it has
            // to be started here.
            if (g_cwread != g_cwwrite) SetTimer(TIMER_CW_SEND, 1);
            WriteTrace("CWKB CHANGE 1");
            KeyboardCaption("Cw Kb");
        }
    } else {
        // The sender's loop stops on this; what is waiting stays in the ring.
        g_keying = 0;
        if (g_keyerstate) {
            WriteTrace("CWKB CHANGE 2");
            KeyboardCaption("Cw Kb");
        }
    }
}

void CMainWin::ShowModePanels() {
    WriteTrace(strprintf("Mode %d, ssbvis %d, cwvis %d", g_mode, g_ssbvisible, g_cwvisible));
    // A running station ID counts as CW mode, because SendCwId comes here while the radio may
    // still be in a voice mode.
    const bool cwmode = g_mode == MODE_CW || g_mode == MODE_CWR || g_cwsendstate != 0;
    if ((g_tentec == tentec::kDefault || g_tentec == tentec::kArgonautV || g_omni7 || g_k1elkeyer) &&
        !g_rx340only && !g_rx320 && cwmode) {
        if (g_ssbpanel && g_ssbpanel->GetSafeHwnd()) g_ssbpanel->ShowWindow(SW_HIDE);
        g_ssbvisible = 0;
        if (g_yaesu && !g_k1elkeyer && !g_operatorclient) return;
        // Each call toggles: state 0 opens the keyboard and any other state closes it, so calling
        // twice undoes the first.
        if (g_keyerstate == 0) {
            // For a station ID the panel and buttons stay as they are; the state and the empty
            // ring below are enough to send.
            if (g_cwsendstate == 0) {
                if (g_cwpanel && g_cwpanel->GetSafeHwnd()) {
                    g_cwpanel->ShowWindow(SW_SHOW);
                    g_cwpanel->BringWindowToTop();
                }
                g_front_child = IDW_CW;
                g_cwvisible = 1;
                KeyboardCaption("Cw Kb");
                ShowMemoryButtons(true);
                if (g_cwlastspeed == 1) g_cwlastspeed = g_keyerwpm;
                SpeedLabel(strprintf("%d", g_cwlastspeed));
            }
            EmptyRing();
            g_keyerstate = 1;
            g_cwdue = 0;
        } else {
            KeyboardCaption("    ");
            if (g_cwpanel && g_cwpanel->GetSafeHwnd()) g_cwpanel->ShowWindow(SW_HIDE);
            g_cwvisible = 0;
            ShowMemoryButtons(false);
            g_keyerstate = 0;
            if (g_keyer == 0) SpeedLabel("  ");
            EmptyRing();
            if (g_k1elkeyer || g_omni7) {
                // The keyer may still hold characters it was given. They are cleared along with
                // the ring, and the count goes to zero since no echoes will follow.
                if (g_k1elkeyer && g_k1elstate == 2) {
                    const char clear = 0x0A;
                    SendToK1el(&clear, 1);
                }
                g_k1elpending = 0;
            }
            ShowCwBuffer();
            EchoLineAnew();
            KillTimer(TIMER_CW_SEND);
        }
        return;
    }
    const bool voice = g_mode == MODE_AM || g_mode == MODE_USB || g_mode == MODE_LSB || g_mode == MODE_FM;
    if (model::IsTs570DOrLater(g_k2) && !slicemode::IsNetwork(g_slicemode) && voice) {
        // The voice panel toggles in the same way. Opening it closes the CW keyboard, with state 0
        // so that typed keys no longer count as CW.
        if (!g_ssbvisible) {
            if (g_ssbpanel && g_ssbpanel->GetSafeHwnd()) {
                g_ssbpanel->ShowWindow(SW_SHOW);
                g_ssbpanel->BringWindowToTop();
            }
            g_front_child = IDW_SSB;
            g_ssbvisible = 1;
            KeyboardCaption("    ");
            if (g_cwpanel && g_cwpanel->GetSafeHwnd()) g_cwpanel->ShowWindow(SW_HIDE);
            ShowMemoryButtons(false);
            g_cwvisible = 0;
            g_keyerstate = 0;
        } else {
            if (g_ssbpanel && g_ssbpanel->GetSafeHwnd()) g_ssbpanel->ShowWindow(SW_HIDE);
            g_ssbvisible = 0;
        }
    }
}
