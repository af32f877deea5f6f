// Reply sections of the receiver controls. Each reads its reply only within the reply's length; a character
// outside the values a section knows leaves the state as it is.
#include "radio/reply/receiver_sections.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/receiver_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_number.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// While nonzero, SectionAN takes the antenna for radios that have no antenna branch of their own.
// SectionAN clears it whichever branch ran, so later reports leave g_ant alone for those radios.
int g_anfirst = 1;
// The blanker value last put on the panel. The sections compare against it to skip redraws when a
// report brings nothing new.
int g_nbshown = 0;
int g_wnbshown = 0;
int g_ifnbshown = 0;
// The last level shown through a level report. An "on" report that carries no level falls back to
// it.
int g_nblast = 0;
// The level of blanker 1, kept while the blanker is off, because a g_noisesetting of 0 doubles as
// the off state.
int g_nb1save = 0;
int g_nb2save = 0;
int g_squelch = 0;
int g_preamp2 = 0;
int g_vctune = 0;
int g_vctunevalue = 0;
int g_bpfreq = 0;
// Last notch state the TS-990S reported for its main receiver; SectionNT reuses it when a reply is
// for the other receiver.
int g_ntstate = 0;
// Holds the antenna as a character ('1' to '3'), not as a number.
int subant = '1';

namespace {

// A reply's text, zero-padded so that fixed offsets never read past it.
struct Text {
    // The spare zero bytes keep t terminated even for a full buffer, which SectionPA relies on
    // when it hands t on as a C string. The copy trusts b.len to be within the buffer's capacity.
    char t[ReplyBuffer::kCapacity + 16] = {};
    int len = 0;
    explicit Text(const ReplyBuffer& b) : len(b.len) { std::memcpy(t, b.text, static_cast<size_t>(b.len)); }
    explicit Text(const char* s) {
        // A text longer than the capacity is cut here; the terminator comes from the zero fill,
        // since memcpy does not bring one.
        len = static_cast<int>(strnlen(s, ReplyBuffer::kCapacity));
        std::memcpy(t, s, static_cast<size_t>(len));
    }
    // Returns 0 beyond the reply's end, so a missing character compares unequal to any digit and a
    // short reply falls into the "other value" branches.
    char At(int i) const { return i >= 0 && i < len ? t[i] : 0; }
    // Does not check for a digit: a missing character gives 0 - 48 = -48. Callers that store the
    // result or index with it must test the range first.
    int Digit(int i) const { return At(i) - '0'; }
    // The number at an offset, the field ending at `end` or at the reply's end.
    int Number(int from, int end = -1) const {
        // The end offset is exclusive: Number(2, 5) reads characters 2, 3 and 4. An empty field
        // gives 0, which callers cannot tell from a reported zero.
        const int stop = end < 0 || end > len ? len : end;
        if (stop <= from) return 0;
        return ReplyInt(t, len, from, stop - from);
    }
};

// May be null, so the helpers below test it. The sections update the radio state regardless and
// skip just the display.
CSwlPanel* Panel() { return g_swlpanel; }

void Caption(int id, const char* text) {
    if (Panel()) Panel()->ShowControlText(id, text);
}
void Pressed(int id, int on) {
    if (Panel()) Panel()->ShowButtonState(id, on ? 1 : 0);
}
void PreampButton(const char* caption, int on) {
    if (!Panel()) return;
    Panel()->ShowPreampAttnButton(caption, on ? 1 : 0);
}

void SubLabel(const char* text) {
    Caption(g_ftdx101 ? IDC_SUB_ANT_CAPTION_FTDX101 : IDC_SUB_ANT_CAPTION, text);
}
void AntLabel(char c) {
    const std::string t = std::string("Ant ") + c;
    Caption(IDC_TX_ANT, t.c_str());
}

bool K3Group() { return IsK3Group(); }
bool Tuning() { return g_tuning != 0; }
bool Kenwood870() { return g_k2 == model::kTs870S; }
bool Ft991Group() { return g_yaesu20 == yaesu20::kFt991Group || g_ftdx101; }

void ShowNb() {
    if (Panel()) Panel()->ShowNbLevel();
}
void ShowIfNb() {
    if (Panel()) Panel()->ShowIfNbLevel();
}
void ShowWnb() {
    if (Panel()) Panel()->ShowWnbLevel();
}
void ShowPreamp() {
    if (Panel()) Panel()->ShowPreampAttn();
}
void ShowPreampB() {
    if (Panel()) Panel()->ShowPreampAttnB();
}
// The panel keeps an attenuator value of its own beside g_attn, and the two may differ: SectionRA
// updates the panel's alone on a K3S whose preamplifier is on.
void SetPanelAttn(int v) {
    if (Panel()) Panel()->SetAttnValue(v);
}
void PublishPan() {
    // States go out times ten, so preamplifier state 2 is published as "20".
    SetPanValue("PRE", strprintf("%d", m_PreAmpState * 10));
    SetPanValue("ATT", strprintf("%d", g_attn * 10));
}
int Abs(int v) { return v < 0 ? -v : v; }

// The NB level took a new value: remember and show it.
void NbChanged() {
    // An unchanged value also leaves g_nblast as it was.
    if (g_noisesetting == g_nbshown) return;
    g_nbshown = g_noisesetting;
    g_nblast = g_noisesetting;
    ShowNb();
}

// The RF gain slider and its label for g (0..127, 127 = full gain).
void ShowRfGain(int g, bool b) {
    if (b) {
        g_rfgainb = g;
        if (Panel()) Panel()->ShowRfGain(1, g);
        return;
    }
    g_rfgain = g;
    if (Panel()) Panel()->ShowRfGain(0, g);
}

}  // namespace

// ---- Antennas ----

void SectionANSub(const ReplyBuffer& b) {
    const Text r(b);
    if (yaesu::IsFt5000OrLater(g_yaesu)) {
        // The low byte of g_ant holds the main antenna's character and the next byte the sub
        // receiver's, with 0x80 in either marking the receive antenna. Main '1' with sub '2' on
        // its receive antenna gives 0x31 and 0x32 | 0x80 = 0xb2, so g_ant is 0xb231.
        int c = r.At(3);
        if (c >= '1' && c <= '4') {
            const std::string t = strprintf("R2 A%c", static_cast<char>(c));
            SubLabel(t.c_str());
        }
        if (r.At(4) == '1') {
            g_yrx2ant = 1;
            c |= 0x80;
        } else {
            g_yrx2ant = 0;
        }
        Pressed(IDC_SUB_RX_ANT, g_yrx2ant);
        // Replaces the sub receiver's byte and keeps the main one, so the two antenna reports may
        // arrive in either order.
        g_ant = (g_ant & 0xff) | ((c & 0xff) << 8);
        WriteTrace(strprintf("subanbuf g_ant %x, g_yrxant %d, g_yrx2ant %d", g_ant, g_yrxant, g_yrx2ant));
    } else if (g_kenwood70 == kenwood70::kTs990S && r.At(3) == '1') {
        const int a = r.At(4), rx = r.At(5);
        g_ts990_subant = a;
        g_ts990_subrxant = rx;
        WriteTrace(strprintf("lastsubant %d, lastsubrant %d", a, rx));
        SubLabel(a == '4' ? "R2 A4" : a == '3' ? "R2 A3" : a == '2' ? "R2 A2" : "R2 A1");
        Pressed(IDC_SUB_RX_ANT, rx == '1');
        // Masking with 0x7f leaves bit 0x80 to the receive antenna flag alone.
        g_ant = (g_ant & 0xff) | (((a & 0x7f) | (rx == '1' ? 0x80 : 0)) << 8);
    }
}

// Returns true when this reply answers a pending g_k2probe. The flag is cleared on the way out, so
// the caller sees true once per probe.
bool SectionAN(const ReplyBuffer& b) {
    const Text r(b);
    const int a2 = r.At(2), a3 = r.At(3);
    if (g_yaesu || g_k4) {
        if (yaesu::IsFt2000OrLater(g_yaesu)) {
            // On these radios character 2 names the receiver: '0' is the main one, and '1' is
            // taken for the FTDX101's sub receiver.
            if (a2 == '0') {
                int c = a3;
                if (c >= '1' && c <= '3') {
                    AntLabel(static_cast<char>(c));
                } else if (!g_ftdx101 && c == '4') {
                    AntLabel('4');
                }
                g_yrxant = r.At(4) == '1' ? 1 : 0;
                Pressed(IDC_RX_ANT, g_yrxant);
                if (g_yrxant) c |= 0x80;
                // Clears just the low byte, so the sub receiver's antenna survives in the byte
                // above.
                g_ant = (g_ant & ~0xff) | (c & 0xff);
            } else if (a2 == '1' && g_ftdx101) {
                if (a3 >= '1' && a3 <= '3') {
                    const std::string t = strprintf("R2 A%c", static_cast<char>(a3));
                    SubLabel(t.c_str());
                }
                subant = a3;
            }
            WriteTrace(strprintf("anbuf g_ant %x, g_yrxant %d, g_yrx2ant %d, subant %d", g_ant, g_yrxant,
                                 g_yrx2ant, subant));
        } else {
            // The K4 reports its receive antenna separately in SectionAR, so bit 0x80 is carried
            // over here; otherwise each antenna report would switch it off. '2' with the bit set
            // becomes 0x32 + 0x80 = 0xb2.
            if (g_k4) g_ant = a2 + (g_ant & 0x80);
            const int c = g_k4 ? a2 : a3;
            if (c >= '1' && c <= '3') AntLabel(static_cast<char>(c));
        }
    } else if (g_kenwood70 == kenwood70::kTs590S) {
        g_ant = a2;
        AntLabel(a2 == '2' ? '2' : '1');
        if (a3 == '1') {
            // The TS-590S form has no 0x80 flag: the receive antenna is counted as two higher, so
            // '1' becomes '3' and '2' becomes '4'.
            g_ant += 2;
            Pressed(IDC_RX_ANT, 1);
        } else {
            Pressed(IDC_RX_ANT, 0);
        }
    } else if (g_kenwood70 == kenwood70::kTs990S) {
        if (a3 == '0') {
            const int a = r.At(4), rx = r.At(5);
            g_ts990_ant = a;
            g_ts990_rxant = rx;
            WriteTrace(strprintf("lastant %d, lastrant %d", a, rx));
            AntLabel(a == '4' ? '4' : a == '3' ? '3' : a == '2' ? '2' : '1');
            Pressed(IDC_RX_ANT, rx == '1');
            g_ant = (g_ant & 0xff00) | ((a & 0x7f) + (rx == '1' ? 0x80 : 0));
        }
    } else if (g_kenwood70 == kenwood70::kTs890S) {
        // The TS-890S reply has no receiver digit, so antenna and receive antenna sit at
        // characters 2 and 3, two places earlier than on the TS-990S. Both models share the same
        // state variables.
        WriteTrace(strprintf("890 lastant %d, lastrant %d", a2, a3));
        g_ts990_ant = a2;
        g_ts990_rxant = a3;
        AntLabel(a2 == '2' ? '2' : '1');
        Pressed(IDC_RX_ANT, a3 == '1');
        g_ant = (g_ant & 0xff00) | ((a2 & 0x7f) + (a3 == '1' ? 0x80 : 0));
    } else if (g_anfirst) {
        g_ant = a2;
        if (a2 == '2') AntLabel('2');
        // Adds the receive antenna as two higher, the same form the TS-590S branch uses.
        if (g_rxant_on) g_ant += 2;
    }
    g_anfirst = 0;
    // The probe flag is looked at after the antenna has been taken, so a probe's reply also
    // updates g_ant and the panel.
    if (!g_k2probe) return false;
    g_k2probe = 0;
    return true;
}

void SectionAR(const ReplyBuffer& b) {
    const Text r(b);
    WriteTrace("arbuf");
    // Changes bit 0x80 of g_ant and leaves the antenna character, which SectionAN fills. '2' is
    // off and '4' is on; another value clears the bit without touching the button.
    if (r.At(2) == '2') {
        Pressed(IDC_RX_ANT, 0);
        g_ant &= ~0x80;
    } else if (r.At(2) == '4') {
        Pressed(IDC_RX_ANT, 1);
        g_ant |= 0x80;
    } else {
        g_ant &= ~0x80;
    }
}

void SectionARSub(const ReplyBuffer& b) {
    const Text r(b);
    WriteTrace("subarbuf");
    const int c = r.At(3);
    static const char* const kLabels[3] = {"R2 A1", "R2 A2", "R2 A3"};
    if (c == '2') {
        Pressed(IDC_SUB_RX_ANT, 0);
        // '2' means the sub receiver uses the main antenna, so its character is copied from g_ant
        // without the receive flag. The copy is made now: a later change of the main antenna shows
        // here with the next sub report.
        g_subant = g_ant & 0x7f;
        if (g_subant >= '1' && g_subant <= '3') SubLabel(kLabels[g_subant - '1']);
    } else if (c == '4') {
        // Adds the receive flag to the antenna already known and leaves the label as it is.
        g_subant |= 0x80;
        Pressed(IDC_SUB_RX_ANT, 1);
    } else if (c >= '5' && c <= '7') {
        // Maps '5' to '7' onto '1' to '3': '6' - 4 is '2', labelled "R2 A2".
        g_subant = c - 4;
        SubLabel(kLabels[c - '5']);
        Pressed(IDC_SUB_RX_ANT, 0);
    }
}

// ---- AGC ----

void SectionGT(const ReplyBuffer& b) {
    WriteTrace("gtbuf");
    if (sweepactive) return;
    const Text r(b);
    // The mode characters run '0' off, '1' slow, '2' medium, '3' fast, as the captions in
    // SectionGCSub show. The branches below translate the radio's own numbering into them.
    char a = '2';
    if (g_k2 == model::kTs870S || g_k2 == model::kTs2000) {
        // The radio reports a number rather than a mode, so it is cut into three bands. On a
        // TS-870S 79 gives '1', 80 gives '2' and 170 gives '3'; the TS-2000 changes at 7 and 15.
        const int v = r.Number(2, 5);
        if (g_k2 == model::kTs870S)
            a = v < 80 ? '1' : v < 170 ? '2' : '3';
        else
            a = v < 7 ? '1' : v < 15 ? '2' : '3';
    } else if (g_yaesu) {
        const int v = r.Digit(3);
        // Yaesu counts the other way round: 1 is fast and 3 is slow, so the two are exchanged.
        // Values other than 0, 1 and 3 are taken as medium.
        a = v == 0 ? '0' : v == 1 ? '3' : v == 3 ? '1' : '2';
    } else if (IsTs480Group() || IsYaesuGroup()) {
        return;  // no AGC mode is derived from these radios' reports
    } else if (IsPowerSdrGroup()) {
        static const char kModes[6] = {'6', '4', '1', '2', '3', '5'};
        const int v = r.Number(2, 5);
        // Must come before the lookup, since v indexes a table of six.
        if (v < 0 || v > 5) return;
        a = kModes[v];
    } else if (g_k2 == model::kK2 && r.At(5) == '0') {
        a = '2';
    } else if (g_k4) {
        const int v = r.Number(2);
        a = v == 0 ? '2' : v == 2 ? '3' : '1';
    } else if (K3Group() && r.At(5) == '0') {
        a = '2';
    } else {
        a = r.At(4) == '2' ? '3' : '1';
    }
    if (Tuning() && !g_followradio) {
        // While the program is tuning, its own AGC mode wins: a differing report is answered with
        // that mode and not taken. g_followradio lifts this.
        if (a != g_agcmode) SetAgcMode(g_agcmode);
        return;
    }
    WriteTrace("change AGC");
    if (a != g_agcmode) {
        g_agcmode = a;
        if (Panel()) Panel()->setagcmode(a);
    }
}

namespace {
// Translates the TS-990S mode digit, with '0' and '4' both meaning off. It returns the number 0,
// not the character '0', for an unknown digit, which is why the callers test the result before
// using it.
char GcMode(const Text& r) {
    switch (r.At(3)) {
        case '1':
            return '1';
        case '2':
            return '2';
        case '3':
            return '3';
        case '0':
        case '4':
            return '0';
        default:
            return 0;
    }
}
}  // namespace

void SectionGC(const ReplyBuffer& b) {
    if (sweepactive) return;
    const char a = GcMode(Text(b));
    WriteTrace("change 990 AGC");
    if (a && a != g_agcmode) {
        g_agcmode = a;
        if (Panel()) Panel()->setagcmode(a);
    }
}

void SectionGCSub(const ReplyBuffer& b) {
    if (sweepactive) return;
    const char a = GcMode(Text(b));
    WriteTrace("change 990 AGC VFOB");
    if (a && a != g_agcmodeb) {
        g_agcmodeb = a;
        g_agcbcaption = a == '0' ? "Off B" : a == '1' ? "Slow B" : a == '2' ? "Med B" : "Fast B";
        if (Panel()) Panel()->ShowAgcBCaption(g_agcbcaption);
    }
}

// ---- Blankers and noise reduction ----

void SectionNB(const ReplyBuffer& b) {
    const Text r(b);
    // The reply mainly says whether a blanker is on. Where it brings no level, the level is
    // restored from a saved value or a default.
    const char c2 = r.At(2), c3 = r.At(3), c4 = r.At(4);
    if (g_kenwood70 == kenwood70::kTs990S) {
        if (c2 == '1' && c3 == '0') {
            if (c4 == '0') {
                // Saves the level before zeroing it, so that the next "on" report can bring it
                // back: 5, then off, gives 0 with 5 saved, and on gives 5 again. The test keeps a
                // repeated "off" from overwriting the saved level with 0.
                if (g_noisesetting) g_nb1save = g_noisesetting;
                g_noisesetting = 0;
            } else if (g_noisesetting == 0) {
                g_noisesetting = g_nb1save;
            }
            g_nbshown = g_noisesetting;
            ShowNb();
        } else if (c2 == '2' && c3 == '0') {
            if (c4 == '0') {
                if (g_wnblevel) g_nb2save = g_wnblevel;
                g_wnblevel = 0;
            } else if (g_wnblevel == 0) {
                g_wnblevel = g_nb2save;
            }
            g_wnbshown = g_wnblevel;
            ShowWnb();
        }
        return;
    }
    if (g_k2 == model::kK2) {
        // Ignores as many replies as g_k2nbskip counts, so that they cannot change the blanker
        // state.
        if (g_k2nbskip > 0) {
            --g_k2nbskip;
            return;
        }
        g_k2nbhold = 0;
        if (c2 == '0') {
            g_noisesetting = 0;
            g_k2nb = 0;
            if (c3 == '0') g_k2nbhold = 1;
        } else if (c2 == '1' || c2 == '2') {
            // The K2's two characters become one setting from 0 to 4: '1' starts at 1 and '2' at
            // 3, and a '0' in the second place adds one. So "20" gives 4 and "11" gives 1.
            g_noisesetting = c2 == '1' ? 1 : 3;
            g_k2nb = c2 - '0';
            if (c3 == '0') {
                ++g_noisesetting;
                g_k2nbhold = 1;
            }
        }
        g_nbshown = g_noisesetting;
        ShowNb();
        return;
    }
    if (K3Group()) {
        // Other radios of the group get their blanker setting from SectionNL, so this reply
        // changes nothing for them.
        if (!g_k4) return;
        // For the K4, g_noisesetting packs two levels: the blanker in the low byte, written here,
        // and the noise reduction in the next one, written by SectionNR. The mask keeps the other
        // byte; off clears the low byte alone.
        if (c4 != '0')
            g_noisesetting = r.Number(2, 4) + (g_noisesetting & 0xff00);
        else
            g_noisesetting &= 0xff00;
        g_nbshown = g_noisesetting;
        ShowNb();
        return;
    }
    int v = 0;
    // An "on" without a level needs one from elsewhere: the TS-590S gets 7 for blanker 2 and 2 for
    // blanker 1, other radios the level last remembered.
    if (c2 != '0') v = g_kenwood70 == kenwood70::kTs590S ? (c2 == '2' ? 7 : 2) : g_nblast;
    g_noisesetting = v;
    if (v != g_nbshown) {
        g_nbshown = v;
        ShowNb();
    }
}

void SectionNLSub(const ReplyBuffer& b) {
    // A report that arrives while the program is tuning is dropped, so it cannot overwrite a
    // setting being changed.
    if (Tuning()) return;
    const Text r(b);
    // The sub receiver's two levels fill the upper half of g_noisesetting. Characters 3-4 reading
    // 03 and 5-6 reading 05 give 0x0503 there, while the main receiver's lower half stays.
    // Unsigned arithmetic keeps the shift into the top byte well defined.
    const unsigned x = static_cast<unsigned>(r.Number(5, 7)) & 0xff;
    const unsigned y = static_cast<unsigned>(r.Number(3, 5)) & 0xff;
    g_noisesetting =
        static_cast<int>((x << 24) | (y << 16) | (static_cast<unsigned>(g_noisesetting) & 0xffffu));
    if (g_noisesetting != g_nbshown) {
        g_nbshown = g_noisesetting;
        g_nblast = g_noisesetting;
        ShowNb();
        ShowIfNb();
    }
}

void SectionNL(const ReplyBuffer& b) {
    const Text r(b);
    if (K3Group()) {
        if (Tuning()) return;
        // The main receiver's two levels fill the lower half: 03 followed by 05 gives 3 + 5 * 256
        // = 1283, or 0x0503. The upper half belongs to SectionNLSub and is kept.
        const unsigned x = static_cast<unsigned>(r.Number(4, 6)) & 0xff;
        const unsigned y = static_cast<unsigned>(r.Number(2, 4)) & 0xff;
        g_noisesetting =
            static_cast<int>((static_cast<unsigned>(g_noisesetting) & 0xffff0000u) + y + x * 256);
        if (g_noisesetting != g_nbshown) {
            g_nbshown = g_noisesetting;
            g_nblast = g_noisesetting;
            ShowNb();
            ShowIfNb();
        }
        return;
    }
    const int v = r.Number(2);
    const char c2 = r.At(2), c3 = r.At(3);
    if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs590S) {
        if (c2 == '1' && c3 == '0') {
            // Scales the radio's level to the panel's in whole numbers, multiplying first to lose
            // less: 10 becomes 100 / 32 = 3, and 3 becomes 30 / 32 = 0. A zero result is saved but
            // does not replace the current level, which would read as off.
            const int l = r.Number(4) * 10 / 32;
            g_nb1save = l;
            if (l != 0) g_noisesetting = l;
            if (g_noisesetting != g_nbshown) {
                g_nbshown = g_noisesetting;
                ShowNb();
            }
        } else if (c2 == '2' && c3 == '0') {
            const int l = r.Number(4) * 10 / 32;
            g_nb2save = l;
            if (l != 0) g_wnblevel = l;
            if (g_wnblevel != g_wnbshown) {
                g_wnbshown = g_wnblevel;
                ShowWnb();
            }
        }
    }
    if (g_kenwood70 == kenwood70::kTs890S) {
        if (c2 == '1') {
            const int l = r.Number(3);
            g_nb1save = l;
            // The level is saved in any case but applied just while the blanker is on, since a
            // nonzero g_noisesetting is what marks it as on.
            if (g_noisesetting != 0 && l != g_noisesetting) {
                g_noisesetting = l;
                ShowNb();
            }
            return;
        }
        if (c2 == '2') {
            const int l = r.Number(3);
            g_nb2save = l;
            if (g_wnblevel != 0 && l != g_wnblevel) {
                g_wnblevel = l;
                ShowWnb();
            }
            return;
        }
    } else {
        // The TS-990S report carries its blanker number and level in one field: its level was taken above.
        if (g_kenwood70 == kenwood70::kTs990S) return;
        // Brings the level to the panel's scale: on a TS-870S 255 becomes 7, and on the FT-991
        // group 5 becomes 50.
        g_noisesetting = Kenwood870() ? v / 32 : Ft991Group() ? v * 10 : v;
    }
    // A nonzero level must not round down to off: 20 on a TS-870S gives 20 / 32 = 0 and is raised
    // to 1.
    if (v != 0 && g_noisesetting == 0) g_noisesetting = 1;
    NbChanged();
}

void SectionNR(const ReplyBuffer& b) {
    const Text r(b);
    int level;
    if (Kenwood870()) {
        level = r.Digit(2);
    } else {
        if (IsPowerSdrGroup()) return;
        if (g_k4) {
            // The K4's level goes into the second byte of g_noisesetting, beside the blanker level
            // in the low byte. Level 4 with blanker 3 gives 4 * 256 + 3 = 1027.
            if (r.At(4) != '0')
                g_noisesetting = r.Number(2, 4) * 256 + (g_noisesetting & 0xff);
            else
                g_noisesetting &= 0xff;
            g_ifnbshown = g_noisesetting;
            ShowIfNb();
            return;
        }
        // Where the reply carries a receiver digit at character 2, the level follows at character
        // 3.
        level = (g_yaesu || (g_kenwood70 == kenwood70::kTs990S && r.At(2) == '0')) ? r.Digit(3) : r.Digit(2);
    }
    // Also rejects a reply too short to hold the digit, for which Digit returns -48.
    if (level < 0 || level > 9) return;
    if (level != g_noise) {
        g_noise = level;
        if (Panel()) Panel()->ShowNrState(level);
    }
}

// ---- Squelch ----

void SectionSQ(const ReplyBuffer& b) {
    const Text r(b);
    // Squelch is kept as 0 to 15 whatever the radio's range. The K3 group counts to 29 and the
    // others to 255, so 128 of 255 gives 1920 / 255 = 7, and full scale gives 15 on both.
    int v, scale;
    if (!IsK3Group()) {
        v = model::IsTs480GroupOrLater(g_k2) && !IsK3Group() ? r.Number(3, 6) : r.Number(2, 5);
        scale = 255;
    } else {
        v = r.Number(3);
        scale = 29;
    }
    g_squelch = v * 15 / scale;
    // The slider is moved just when the value differs from the panel's own, so repeated reports do
    // not disturb it.
    if (Panel() && Panel()->SqlLevel() != g_squelch) {
        Panel()->SetSqlLevelValue(g_squelch);
        Panel()->ShowSquelchSlider(g_squelch);
    }
    if (g_trace_level) WriteTrace(strprintf("SQ %d", g_squelch));
}

// ---- Preamplifier and attenuator ----

void ProcessPreampReply(const char* text) {
    const Text r(text);
    // A nonzero chcount[3] holds off reports on the K3 group. Other radios do not use that hold
    // here, so it is dropped.
    if (!IsK3Group()) chcount[3] = 0;
    if ((chcount[3] != 0 || Tuning()) && g_75init == 1 && IsK3Group()) {
        if (g_yaesu) {
            const std::string cmd = strprintf("PA0%c;", static_cast<char>('0' + m_PreAmpState % 10));
            SendToRadio(cmd.data(), 5);
        } else if (r.Digit(2) != m_PreAmpState) {
            // The program's own state goes out again when the radio's differs, and the report is
            // not taken.
            SendToRadio(m_PreAmpState == 1 ? "PA1;" : m_PreAmpState == 2 ? "PA2;" : "PA0;", 4);
        }
        return;
    }
    if (g_kenwood70 == kenwood70::kTs990S) {
        if (r.At(2) == '0') {
            m_PreAmpState = g_preamp2 = r.Digit(3) >= 0 && r.Digit(3) <= 9 ? r.Digit(3) : 0;
            // Preamplifier and attenuator exclude each other on this radio, so a report that one
            // is on clears the other; SectionRA does the reverse.
            if (m_PreAmpState) {
                g_attn = 0;
                SetPanelAttn(0);
            }
            ShowPreamp();
        } else if (r.At(2) == '1') {
            g_preampb = r.Digit(3) >= 0 && r.Digit(3) <= 9 ? r.Digit(3) : 0;
            if (g_preampb) g_attnb = 0;
            ShowPreampB();
        }
        return;
    }
    // A Yaesu report of its sub receiver says nothing of the main one's preamplifier.
    if (g_yaesu && r.At(2) == '1') return;
    // Starting from off means that an unknown digit leaves the preamplifier off instead of keeping
    // the old state.
    m_PreAmpState = 0;
    if (g_yaesu) {
        if (r.At(2) == '0' && r.Digit(3) >= 0 && r.Digit(3) <= 2) m_PreAmpState = r.Digit(3);
    } else if (r.At(2) == '1') {
        m_PreAmpState = 1;
    } else if (r.At(2) == '2') {
        m_PreAmpState = 2;
    }
    g_preamp2 = m_PreAmpState;
    if (m_PreAmpState == 1) {
        PreampButton("PreAmp", 1);
    } else if (m_PreAmpState == 2) {
        PreampButton("PreAm2", 1);
    } else if (g_yaesu) {
        // One button serves preamplifier and attenuator, so with the preamplifier off it falls
        // back to the attenuator's state. State 1 reads "Attn12" on the FT-991 group but "Attn6"
        // on other Yaesu radios.
        if (Ft991Group() && g_attn == 1)
            PreampButton("Attn12", 1);
        else if (g_attn >= 1 && g_attn <= 3)
            PreampButton(g_attn == 1 ? "Attn6" : g_attn == 2 ? "Attn12" : "Attn18", 1);
        else
            PreampButton("Attn", 0);
    } else {
        PreampButton("Attn", g_attn != 0);
    }
    if (g_trxpan) PublishPan();
}

void SectionPA(const ReplyBuffer& b) { ProcessPreampReply(Text(b).t); }

void SectionVT(const ReplyBuffer& b) {
    if (!g_ftdx101) return;
    const Text r(b);
    constexpr int kVtSlider = 2710, kVtButton = 2711;
    CSwlPanel* p = Panel();
    // A '0' at character 7 hides the slider and its button and leaves the stored state as it was.
    if (r.At(7) == '0') {
        if (p) {
            for (int id : {kVtSlider, kVtButton}) p->ShowControl(id, false);
        }
        return;
    }
    int on = r.Digit(3);
    // The radio's state 2 is shown as on, because the button knows just two states.
    if (on == 2) on = 1;
    if (on < 0 || on > 1) return;
    g_vctune = on;
    // Divides the four-digit number down to the slider's steps: 1410 gives 10.
    const int v = r.Number(4, 8) / 141;
    g_vctunevalue = v;
    if (!p) return;
    p->SetVtOnValue(on);
    Pressed(kVtButton, on);
    p->SetVtLevelValue(v);
    p->ShowSliderPos(kVtSlider, v);
}

namespace {
// The K3 sub receiver reported another preamplifier/attenuator state: while the program is changing it, its
// own state goes out again; otherwise the report is taken.
void TakeSubState(int a, const char* trace) {
    if (Tuning()) {
        SendSubPreampAttn();
        return;
    }
    if (Panel()) Panel()->SetAttnBValue(a);
    g_subpreattn = a;
    ShowPreampB();
    WriteTrace(trace);
}
}  // namespace

void SectionPASub(const ReplyBuffer& b) {
    const Text r(b);
    if (g_kenwood70 == kenwood70::kTs990S) {
        g_preampb = r.Digit(3) >= 0 && r.Digit(3) <= 9 ? r.Digit(3) : 0;
        if (g_preampb) g_attnb = 0;
        ShowPreampB();
        return;
    }
    if (!K3Group() || !g_dual) return;
    const int a = r.Digit(3);
    const int shown = Panel() ? Panel()->AttnB() : g_subpreattn;
    // The combined sub state is 0 for neither, 1 for preamplifier and 2 for attenuator. This reply
    // speaks of the preamplifier alone, so "off" while the attenuator is shown is no difference.
    if ((a == 0 && shown == 1) || (a == 1 && (shown == 0 || shown == 2))) TakeSubState(a, "sub pa different");
}

void SectionRASub(const ReplyBuffer& b) {
    const Text r(b);
    if (g_kenwood70 == kenwood70::kTs990S) {
        g_attnb = r.Digit(3) >= 0 && r.Digit(3) <= 3 ? r.Digit(3) : 0;
        if (g_attnb) g_preampb = 0;
        ShowPreampB();
        return;
    }
    if (!K3Group() || !g_dual) return;
    // The K3S puts the digit one place later than the other radios of the group.
    int a = r.Digit(g_k3s ? 5 : 4);
    if (a < 0 || a > 9) return;
    // In the combined state 1 stands for the preamplifier, so an attenuator that is on becomes 2.
    if (a == 1) a = 2;
    const int shown = Panel() ? Panel()->AttnB() : g_subpreattn;
    if (shown == 1) {
        // With the preamplifier shown, a report that the attenuator is on is answered with the
        // program's state even outside tuning.
        if (a != 0) SendSubPreampAttn();
    } else if (a != shown) {
        TakeSubState(a, "sub ra different");
    }
}

void SectionRA(const ReplyBuffer& b) {
    const Text r(b);
    WriteTrace(strprintf("chcount[3] %d, g_tuning %d, g_75init %d, m_bAttnState %d, m_PreAmpState %d",
                         chcount[3], g_tuning, g_75init, g_attn, m_PreAmpState));
    if (!IsK3Group()) {
        chcount[3] = 0;
        WriteTrace("Set chcount3 to 0");
    }
    const char c2 = r.At(2);
    // The K4 sends a two-digit amount and an on/off digit: 09 with the switch on becomes step 3,
    // and with the switch off 0.
    auto k4Value = [&r]() { return r.At(4) != '0' ? r.Number(2, 4) / 3 : 0; };
    const bool newKenwood = g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S;
    if ((chcount[3] != 0 || Tuning()) && g_75init == 1 && !newKenwood) {
        int v;
        if (g_k4) {
            v = k4Value();
        } else if (g_k3s) {
            if (c2 != '0' && c2 != '1') return;
            // The K3S counts in fives, so 10 becomes step 2.
            v = r.Number(2, 4) / 5;
        } else {
            if (c2 != '0') return;
            v = r.Digit(3);
        }
        // As in ProcessPreampReply, a differing report is answered with the program's state rather
        // than taken.
        if (v != g_attn) SetPreampAttn(g_attn);
        return;
    }
    if (g_k4) {
        const int v = k4Value();
        if (v != g_attn) {
            SetPanelAttn(v);
            g_attn = v;
            ShowPreamp();
        }
        return;
    }
    if (g_kenwood70 == kenwood70::kTs890S) {
        g_75init = 1;
        const int v = r.Digit(2);
        if (v < 0 || v > 3) return;
        SetPanelAttn(v);
        g_attn = v;
        if (v) m_PreAmpState = g_preamp2 = 0;
        ShowPreamp();
        return;
    }
    if (g_k3s) {
        if (c2 != '0' && c2 != '1') return;
        const int v = r.Number(2, 4) / 5;
        SetPanelAttn(v);
        // With the preamplifier on, g_attn and the button keep their state; the panel's own value
        // has already followed the radio.
        if (m_PreAmpState == 0) {
            g_attn = v;
            ShowPreamp();
        }
        return;
    }
    if (g_kenwood70 == kenwood70::kTs990S && c2 == '1') {
        g_attnb = r.Digit(3) >= 0 && r.Digit(3) <= 3 ? r.Digit(3) : 0;
        if (g_attnb) g_preampb = 0;
        ShowPreampB();
        return;
    }
    if (c2 != '0') return;
    const int v = r.Digit(3);
    if (v < 0 || v > 9) return;
    // Marks that an attenuator report has been taken. Until it is 1, the branches that send the
    // program's state back are skipped and the radio's state is accepted.
    g_75init = 1;
    SetPanelAttn(v);
    if (g_kenwood70 == kenwood70::kTs990S) {
        g_attn = v;
        if (v) m_PreAmpState = g_preamp2 = 0;
        ShowPreamp();
    } else if (m_PreAmpState == 0) {
        // The shared button belongs to the preamplifier while that is on, so the attenuator is
        // taken here just when it is off.
        g_attn = v;
        if (v == 0) {
            PreampButton("Attn", 0);
        } else if (Ft991Group() && !g_ftdx10) {
            PreampButton("Attn12", 1);
        } else if (g_yaesu) {
            PreampButton(v == 1 ? "Attn6" : v == 2 ? "Attn12" : v == 3 ? "Attn18" : nullptr, 1);
        } else {
            PreampButton("Attn", 1);
        }
    }
    if (g_trxpan) {
        // The value published for the panorama is limited to one attenuator step, so "ATT" is 0 or
        // 10. g_attn itself is lowered too.
        if (g_attn >= 2) g_attn = 1;
        PublishPan();
    }
}

void SectionMX(const ReplyBuffer& b) {
    const Text r(b);
    // This reply knows just on and off, so g_attn becomes 1 or 0. A repeated report changes
    // nothing, and a higher step already in g_attn is kept while the radio says on.
    if (r.At(2) == '1' && g_attn == 0) {
        PreampButton(nullptr, 1);
        SetPanelAttn(1);
        g_attn = 1;
    } else if (r.At(2) != '1' && g_attn != 0) {
        PreampButton(nullptr, 0);
        SetPanelAttn(0);
        g_attn = 0;
    }
}

// ---- AF and RF gain ----

// A volume taken from the radio is remembered with the radio's own number, which the program then sends
// back; a volume the program never had of its own is not sent to answer a report.
void SectionAG(const ReplyBuffer& b) {
    const Text r(b);
    ReceiverLevel& rec = VolumeLevel(Rx::kMain);
    if (g_k2 != model::kK3DualOrK4 && !g_yaesu) {
        // A volume the program holds is not disturbed by reports during tuning; without one, the
        // radio's is accepted even then.
        if (Tuning() && rec.Held()) {
            WriteTrace("agbuf with tuning");
            return;
        }
        int n, v;
        if (model::IsTs480GroupOrLater(g_k2) && !IsK3Group()) {
            if (r.At(2) != '0') return;
            n = r.Number(3);
            // The panel's scale is a quarter of the radio's, so 255 gives 63.
            v = n / 4;
        } else if (g_k2 == model::kK3 && g_kx) {
            n = r.Number(2);
            // This model counts to 40: 40 gives 63 and 20 gives 1260 / 40 = 31.
            v = n * 63 / 40;
        } else {
            n = r.Number(2);
            v = n / 4;
        }
        // A report during muting is not taken, so g_volume keeps the level from before.
        if (g_muted) return;
        // Recorded before the comparison, since several radio numbers share one slider step: 100
        // to 103 all give 25, and the exact one is what must go back to the radio.
        rec.Reported(v, n);
        if (v != g_volume) {
            g_volume = v;
            if (Panel()) Panel()->SetVolumeSlider(v);
        }
        return;
    }
    if (g_k4) return;
    int n;
    if (g_yaesu) {
        if (r.At(2) != '0') return;
        n = r.Number(3);
    } else {
        n = r.Number(2);
    }
    const int v = n / 4;
    if (g_muted) return;
    if (v == g_volume) {
        rec.Reported(v, n);
        return;
    }
    // The radio's volume is taken when no hold is running, when the program follows the radio, or
    // when it has no volume of its own. Otherwise the program's volume is sent back.
    if (g_volumehold == 0 || g_followradio || !rec.Held()) {
        rec.Reported(v, n);
        g_volume = v;
        if (Panel()) Panel()->SetVolumeSlider(v);
    } else {
        SetRadioVolume(g_volume);
    }
}

void SectionAGSub(const ReplyBuffer& b) {
    if (!g_dual || g_k4) return;
    ReceiverLevel& rec = VolumeLevel(Rx::kSub);
    const int n = Text(b).Number(3);
    const int v = n / 4;
    if (v == g_volumeb) {
        rec.Reported(v, n);
        return;
    }
    // Unlike the main receiver's volume, this one is defended during tuning as well as during a
    // volume hold, and g_followradio is not considered.
    if ((Tuning() || g_volumehold) && rec.Held()) {
        SetRadioVolumeVFOB(g_volumeb);
    } else {
        rec.Reported(v, n);
        g_volumeb = v;
        if (Panel()) Panel()->ShowVolumeBSlider(v);
    }
}

namespace {
// The RF-gain label's percentage.
void ShowRfGainText(int pct) {
    g_rfgaintext = strprintf("%d", pct);
    if (Panel())
        if (CStatic* l = Panel()->RfGainLabel()) l->SetWindowText(g_rfgaintext);
}
}  // namespace

void SectionRG(const ReplyBuffer& b) {
    const Text r(b);
    // The label counts opposite to the slider value: 127 shows 0, 64 shows 6300 / 127 = 49 and 0
    // shows 100.
    auto label = [](int g) { ShowRfGainText(std::min((12700 - g * 100) / 127, 100)); };
    // A gain taken from the radio is remembered with the radio's number, which the program then sends back.
    if (g_k4) {
        // A minus sign at character 3 is skipped, so v is the amount without its sign.
        const int v = r.At(3) == '-' ? r.Number(4) : r.Number(3);
        const int g = v * 127 / 60;
        // Differences below 4 are ignored, because the conversion rounds and the slider would
        // otherwise jitter on reports of the same gain.
        if (Abs(g - g_rfgain) >= 4) {
            ShowRfGain(g, false);
            RfGainLevel(Rx::kMain).Reported(g, v);
            label(g);
        }
        return;
    }
    if (g_k2 == model::kK3 && g_kx) {
        const int v = r.Number(2);
        // Maps the radio's 190 to 250 onto 127 down to 0: 190 gives 0 / 60 + 127 = 127, and 250
        // gives -7620 / 60 + 127 = 0.
        const int g = (24130 - v * 127) / 60 + 127;
        if (Abs(g - g_rfgain) >= 4) {
            ShowRfGain(g, false);
            RfGainLevel(Rx::kMain).Reported(g, v);
            label(g);
        }
        return;
    }
    const int num = g_kenwood70 == kenwood70::kTs990S ? r.Number(3) : r.Number(2);
    if (g_k2 == model::kK3DualOrK4) {
        // The radio's scale runs against the slider's: 0 gives 127, 255 gives 0 and 128 gives 127
        // - 63 = 64.
        const int g = 127 - r.Number(2) * 127 / 255;
        if (Abs(g - g_rfgain) < 4) return;
        // A gain the program never had of its own is not answered with its default: the radio's is taken.
        if (!Tuning() || g_followradio || !RfGainLevel(Rx::kMain).Held()) {
            ShowRfGain(g, false);
            RfGainLevel(Rx::kMain).Reported(g, r.Number(2));
            ShowRfGainText(std::min((127 - g) * 100 / 127, 100));
        } else {
            WriteTrace("rfgain 5");
            SetRfGain(Panel() ? Panel()->RfGain() : g_rfgain);
        }
        return;
    }
    // These radios get no answer during tuning: the report is simply dropped.
    if (Tuning()) return;
    // The FT-891 counts to 30, and its label uses the same scale instead of a percentage: 15 gives
    // g = 127 - 63 = 64 and a label of 63 * 30 / 127 = 14.
    const int s = g_ft891 ? 30 : 255;
    const int g = 127 - num * 127 / s;
    if (Abs(g - g_rfgain) < 4) return;
    ShowRfGain(g, false);
    RfGainLevel(Rx::kMain).Reported(g, num);
    const int top = g_ft891 ? 30 : 100;
    ShowRfGainText(std::min((127 - g) * top / 127, top));
}

void SectionRGSub(const ReplyBuffer& b) {
    const Text r(b);
    int g, v;
    if (g_k4) {
        // The same sign handling as in SectionRG, one place later in the reply.
        v = r.At(4) == '-' ? r.Number(5) : r.Number(4);
        g = v * 127 / 60;
    } else {
        v = r.Number(3);
        g = 127 - v * 127 / 255;
    }
    if (Abs(g - g_rfgainb) < 4) return;
    // Taken with the radio's own number, which the program then sends back; a gain the program never had
    // of its own is not answered with its default.
    if (!Tuning() || g_followradio || !RfGainLevel(Rx::kSub).Held()) {
        ShowRfGain(g, true);
        RfGainLevel(Rx::kSub).Reported(g, v);
    } else {
        SetRfGainVFOB(Panel() ? Panel()->RfGainB() : g_rfgainb);
    }
}

// ---- Notch, beat cancel, narrow filter ----

void SectionBC(const ReplyBuffer& b) {
    const Text r(b);
    int n;
    if (g_yaesu || g_kenwood70 == kenwood70::kTs990S) {
        // Character 2 names the receiver on these radios; a report for the sub receiver must not
        // change the main notch.
        if (r.At(2) != '0') return;
        n = r.Digit(3);
    } else {
        n = r.Digit(2);
    }
    if (n < 0 || n > 9 || n == g_notch) return;
    g_notch = n;
    if (Panel()) Panel()->ShowNotchState(n);
}

void SectionNA(const ReplyBuffer& b) {
    const Text r(b);
    if (g_k4) {
        // On the K4 this reply carries the notch state; on the other radios it is the
        // narrow-filter flag handled below.
        const int n = r.Digit(2);
        if (n < 0 || n > 9) return;
        WriteTrace(strprintf("nabuf notch %d", n));
        if (Panel()) Panel()->SetNotchValue(n);
        g_notch = n;
        if (Panel()) Panel()->ShowNotchState(n);
        return;
    }
    int index;
    if (g_mode == MODE_FM)
        index = r.At(3) == '0' ? 1 : 2;
    else if (g_mode == MODE_AM)
        index = r.At(3) == '0' ? 2 : 3;
    else
        return;
    if (index == g_rxfilter) return;
    g_rxfilter = index;
    g_radiofilter = index;
    WriteTrace(strprintf("nabuf g_fn %d", index));
    g_panelfilter = index;  // the filter the panel's update shows
    // Posted rather than called, so the panel updates after this reply has been handled;
    // g_panelfilter must therefore be set first.
    if (Panel()) Panel()->PostMessage(WM_COMMAND, ID_FILTER_UPDATE, 0);
}

void SectionNASub(const ReplyBuffer& b) {
    const Text r(b);
    int index;
    // Follows the mode of VFO B, which may differ from the main receiver's.
    if (g_modeb == MODE_FM)
        index = r.At(3) == '0' ? 1 : 2;
    else if (g_modeb == MODE_AM)
        index = r.At(3) == '0' ? 2 : 3;
    else
        return;
    if (index == g_rxfilterb) return;
    g_rxfilterb = index;
    WriteTrace(strprintf("subnabuf OppFilter %d", index));
    if (Panel()) Panel()->ShowFilterBLabel();
}

void SectionBP(const ReplyBuffer& b) {
    const Text r(b);
    if (r.At(2) != '0') return;
    g_bpfreq = r.Number(3);
    g_notchslider = g_bpfreq;
    if (Panel()) Panel()->ShowAutoNotchSlider(g_bpfreq);
}

void SectionNT(const ReplyBuffer& b) {
    const Text r(b);
    if (IsTs480Group()) {
        // The TS-990S main receiver has three notch states, 0 to 2, and the other radios of this
        // group two.
        int n, limit = 1;
        if (g_kenwood70 == kenwood70::kTs990S && r.At(2) == '0') {
            n = r.Digit(3);
            limit = 2;
            g_ntstate = n;
        } else if (g_kenwood70 == kenwood70::kTs990S) {
            // A reply for the other receiver falls back on the main receiver's stored state, so it
            // does not change what the panel shows for the main one.
            n = g_ntstate;
        } else {
            n = r.Digit(2);
        }
        // An unknown state counts as off, and the stored one is reset with it.
        if (n < 0 || n > limit) {
            n = 0;
            g_ntstate = 0;
        }
        if (Panel() && Panel()->AutoNotch() != n) {
            Panel()->SetAutoNotchValue(n);
            // The argument 10 lies outside the 0 to 9 that a notch digit can give below, so it
            // cannot be mistaken for a state.
            Panel()->ShowNotchState(10);
        }
        return;
    }
    const int n = r.Digit(2);
    if (n < 0 || n > 9) return;
    // Compares with the panel's own value. Without a panel the state is taken from each valid
    // reply.
    if (Panel() && Panel()->Notch() == n) return;
    if (Panel()) Panel()->SetNotchValue(n);
    g_notch = n;
    if (Panel()) Panel()->ShowNotchState(n);
}
