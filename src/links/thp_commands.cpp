// Commands from logging programs on the logging-program ports: the ports speak as an Elecraft K3 with
// Kenwood-style ";" texts, answered from the program's own radio state and applied through the radio path.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// One port's incomplete command, carried to its next read. k2parse keeps tails of at most 100 bytes, so
// the carry never grows past that.
struct PortCarry {
    char bytes[512] = {};
    int len = 0;
};
PortCarry g_thpcarry[kThpPorts];

constexpr int kReadBytes = 500;

bool PanelSplit() { return g_swlpanel != nullptr && g_swlpanel->Split() != 0; }

// The width (Hz) of VFO A's receive filter, 0 for a row outside the table.
int FilterWidthHz() {
    if (g_rxfilter < 0 || g_rxfilter >= kFilterTableRows) return 0;
    const int w = g_filtertable[g_rxfilter].width;
    return w < 0 ? 0 : w % 100000;
}

void Answer(const std::string& text) { SendToTHPActual(text.data(), static_cast<int>(text.size())); }

std::string FreqAnswer(const char* key, double mhz) { return strprintf("%s%011.0f;", key, mhz * 1e6); }

bool IsQuery(const ReplyBuffer& b) { return b.len >= 3 && b.text[2] == ';'; }

// The digits of a frequency command ("FA00014074000;"), as MHz; -1 when the field is not all digits.
double FrequencyField(const ReplyBuffer& b) {
    if (b.len < 4 || b.text[b.len - 1] != ';') return -1;
    double hz = 0;
    for (int i = 2; i < b.len - 1; ++i) {
        if (b.text[i] < '0' || b.text[i] > '9') return -1;
        hz = hz * 10 + (b.text[i] - '0');
    }
    return hz / 1e6;
}

// The mode digit a K3 reports for a mode character.
char ModeDigit(char mode) {
    const bool rttyUsb = g_rttymode == 1;
    const bool rtty2Usb = g_rttymode2 == 1;
    switch (mode) {
        case MODE_AM:
            return '5';
        case MODE_USB:
            return '2';
        case MODE_LSB:
            return '1';
        case MODE_CW:
            return '3';
        case MODE_CWR:
            return '7';
        case MODE_FM:
            return g_md6tune ? '6' : '4';
        case MODE_SAM:
            return g_yaesu ? 'C' : '5';
        case MODE_RTTY:
            return rttyUsb ? '9' : '6';
        case MODE_RTTY2:
            return rtty2Usb ? '9' : '6';
        case MODE_RTTYR:
            return rttyUsb ? '6' : '9';
        case MODE_RTTY2R:
            return rtty2Usb ? '6' : '9';
        default:
            return '2';
    }
}

bool IsRtty(char mode) {
    return mode == MODE_RTTY || mode == MODE_RTTYR || mode == MODE_RTTY2 || mode == MODE_RTTY2R;
}

// The frequency a port is told for VFO A: the amplifier port follows the fixed frequency or the transmit
// VFO; every other port VFO A.
double PortFrequency(int port) {
    if (port == g_ampthp && port != 0) {
        if (g_ampfixed) return g_ampfreq;
        if (g_split) return OPP_radio_freq;
    }
    return radio_freq;
}

// The drive scale (percent) of logging-program power commands: the band's drive value or the factor.
int DriveFactor() {
    if (g_ampdrivebyband && g_current_band >= 0 && g_current_band < NUM_BANDS)
        return g_bandampdrive[g_current_band];
    return g_ampdrivefactor;
}

// The transmitter is keyed: the radio reported it, or the program keyed it (a radio that does not report
// its transmit state must not read as receiving to a logging program).
bool Keyed() { return g_transmitting != 0 || g_keyedon != 0; }

// A reply the radio gave last, kept with its terminating zero: complete when it is len bytes ending ";".
bool CompleteReply(const char* kept, size_t len) { return std::strlen(kept) == len && kept[len - 1] == ';'; }

void TakeVfoB(double mhz) {
    if (g_tuning) return;
    WriteTrace("thp fbbuf tuning 0");
    const double f = std::floor(mhz * 1e5 + 0.5) / 1e5;
    // While the radio's own VFO B report is being taken, the radio wins.
    if (doublecompare(OPP_radio_freq, f) && !g_vfobhold) {
        WriteTrace("thp fbbuf new vfo b");
        OPP_radio_freq = f;
        if (g_swlpanel) {
            g_swlpanel->SetVfoBValue(f);
            g_swlpanel->SetFrequency2(f);
        }
        SetTuningLock(1400);
        if (g_dual)
            rx320transfer();
        else
            SetVFOB();
    }
}

void TakeVfoA(int port, double f) {
    if (f < 0.001) return;
    double step = g_step > 100100 ? 100000 : g_step;
    if (step < 1) step = 1;
    const double perMhz = 1e6 / step;
    const double rounded = std::floor(perMhz * (f + step / 2e6)) / perMhz;
    if (doublecompare(f, rounded)) Answer(FreqAnswer("FA", rounded));
    f = rounded;
    if ((g_split || g_dual) && g_thppoll && port == 1 && !g_hdsdrif && !g_id019port) {
        TakeVfoB(f);
        return;
    }
    if (!doublecompare(radio_freq, f)) return;
    const int band = g_current_band;
    const int newband = DetermineBand(f);
    WriteTrace(strprintf("thp band %d, newband %d", band, newband));
    if (newband == band || newband > 20) {
        WriteTrace("No band change from thp");
        radio_freq = f;
        if (g_swlpanel) {
            g_swlpanel->SetVfoAValue(f);
            g_swlpanel->SetFrequency(f);
        }
        ApplyBandAmpDrive(f, 0);
        FindStationAtFrequency(f);
    } else {
        WriteTrace("Band change from thp");
        g_bandstack[newband].vfoa = f;
        if (g_swlpanel) g_swlpanel->onselecthamband(newband);
        radio_freq = f;
    }
    setradiof();
    // Taken after the panel has shown the value: showing it counts as a panel change, which would
    // otherwise replace the lock that keeps the radio's echoes from undoing the new frequency.
    SetTuningLock(1400);
}

void HandleFa(int port, const ReplyBuffer& b) {
    if (g_lppandirect && g_lppanresync) {
        g_lppanresync = 0;
        g_thplastfreqa = 0;
        g_thplastfreqb = 0;
        g_thplastmode = 0;
        // The panadapter's own frequency commands wait while it is told everything again.
        g_thphold = 2;
        thplog();
        return;
    }
    if (IsQuery(b)) {
        Answer(FreqAnswer("FA", PortFrequency(port)));
        return;
    }
    const double f = FrequencyField(b);
    if (f < 0) {
        WriteTrace("thp bad frequency dropped");
        return;
    }
    // Held off while the program tunes, while the radio's own dial moves it, while the ports are being
    // told a split change of the radio, and while an echo is awaited.
    if (g_tuning || g_tuning4 || g_thphold || tuningk3) {
        WriteTrace(strprintf("radio_freq %011.0f, tempd %011.0f, diff %011.0f, tuning4 %d, tuning %d",
                             radio_freq * 1e6, f * 1e6, (f - radio_freq) * 1e6, g_tuning4, g_tuning));
        if (std::fabs(f - radio_freq) * 1e6 > 1 && !g_thppoll) Answer(FreqAnswer("FA", radio_freq));
        return;
    }
    TakeVfoA(port, f);
}

void HandleFaFromVfobPort(const ReplyBuffer& b) {
    WriteTrace("thp fabuf vfob");
    if (IsQuery(b)) {
        if (!g_so2rnosplit) Answer(FreqAnswer("FA", OPP_radio_freq));
        return;
    }
    const double f = FrequencyField(b);
    if (f < 0.001) return;
    if (g_so2rnosplit) {
        WriteTrace("thp fabuf vfob for radio 2");
        if (doublecompare(g_ampfreq, f)) {
            g_ampfreq = f;
            if (g_ampthp && g_ampfixed) {
                const int saved = activeTHP;
                activeTHP = g_ampthp;
                Answer(FreqAnswer("FA", f));
                activeTHP = saved;
            }
        }
        return;
    }
    if (!g_tuning && (g_split || g_dual)) TakeVfoB(f);
}

// Returns false when the rest of the read is not to be processed.
bool HandlePower(const ReplyBuffer& b) {
    if (g_kx) return true;
    g_expertamp = 1;
    if (PanelSplit() && g_so2rexpertsplit) {
        WriteTrace("split is on so throw away expert power change");
        return false;
    }
    WriteTrace("turn on expert");
    const int d = DriveFactor();
    if (IsQuery(b)) {
        // Without a drive scale the power is reported as it stands.
        const int p = d > 0 ? g_power * 100 / d : g_power;
        const int v = !IsK3Group() ? (p * 1000 + 500) / 2550 : (p * 10 + 5) / 20;
        Answer(strprintf("PC%03d;", v));
        return true;
    }
    if (b.len < 6) return true;
    for (int i = 2; i < 5; ++i)
        if (b.text[i] < '0' || b.text[i] > '9') return true;
    const int v = std::atoi(std::string(b.text + 2, 3).c_str());
    int level = (IsK3Group() ? v * 2 : (v * 2550 + 1275) / 1000) * std::max(d, 0) / 100;
    if (level > 255) level = 255;
    if (level != g_power) SetTxPower(level);
    return true;
}

void HandleMode(int port, const ReplyBuffer& b) {
    if (g_thplog && g_thp) {
        WriteTrace("tuning2 on b");
        g_tuning2 = 1;
        if (g_mainwin) {
            g_mainwin->KillTimer(TIMER_TUNING2_OFF);
            g_mainwin->SetTimer(TIMER_TUNING2_OFF, 100);
        }
    }
    const bool sub = b.len > 2 && b.text[2] == '$';
    const int digitAt = sub ? 3 : 2;
    if (b.len > digitAt && b.text[digitAt] == ';') {
        const char mode = sub && g_swlpanel ? g_swlpanel->GetModeB() : g_mode;
        Answer(std::string(b.text, static_cast<size_t>(digitAt)) + ModeDigit(mode) + ";");
        return;
    }
    if (port != 1 || b.len <= digitAt) return;
    char digit = b.text[digitAt];
    if (digit < '1' || digit > '9') {
        WriteTrace("thp bad mode dropped");
        return;
    }
    Answer(std::string(b.text, static_cast<size_t>(b.len)));
    if (g_md6tune) {
        if (digit == '6') {
            digit = '4';
            g_md6tunestate = 1;
            WriteTrace("md6tune started");
        } else if (g_md6tunestate != 0) {
            g_md6tunestate = 2;
            WriteTrace("md6tune ending");
        }
    }
    const int savedK2 = g_k2;
    g_k2 = model::kLoggingPortEcho;
    const char mode = k2convmode(digit);
    g_k2 = savedK2;
    if (mode != g_mode) {
        int number = 0;
        switch (digit) {
            case '5':
                number = 5;
                break;
            case '2':
                number = 2;
                break;
            case '1':
                number = 3;
                break;
            case '3':
                number = 1;
                break;
            case '4':
                number = 4;
                break;
            case '7':
                number = 8;
                break;
            case '6':
            case '9':
                number = g_rttymode == 1 ? 7 : 6;
                break;
            default:
                break;
        }
        if (number != 0 && number != 1 && number != 8 && g_keyerstate) {
            g_keyerforcedoff = 1;
            if (g_mainwin) g_mainwin->ShowModePanels();
        }
        if (IsRtty(g_mode) && ((number == 2 && g_rttymode == 1) || (number == 3 && g_rttymode == 0))) {
            WriteTrace("skip thp mode change");
        } else if (number != 0) {
            set_freq(radio_freq, number);
            SetTuningLock(1400);
        }
    }
    if (g_md6tunestate == 2) {
        // Ended at once, so that a command arriving meanwhile does not end it twice; the radio hears of it
        // 100 ms later.
        g_md6tunestate = 0;
        UiPause(100);
        UiThen([] {
            SendToRadio("ZZZQ1;", 6);
            WriteTrace("md6tune ended");
        });
    }
}

std::string IfRecord(int port) {
    double f = radio_freq;
    if (port == g_thpvfobport && port != 0)
        f = OPP_radio_freq;
    else if (port == g_ampthp && port != 0)
        f = g_ampfixed ? g_ampfreq : (PanelSplit() ? OPP_radio_freq : radio_freq);
    WriteTrace(strprintf("thp radio_freq %011.0f", f * 1e6));
    std::string s = strprintf("IF%011.0f", f * 1e6);
    s += "     -000000 00";
    s += Keyed() ? '1' : '0';
    s += ModeDigit(g_mode);
    s += "00";
    s += PanelSplit() && port != g_thpvfobport ? '1' : '0';
    s += "011 ;";
    return s;
}

void HandleVfoSelect(const ReplyBuffer& b, int& own, int other, const char* query) {
    if (IsQuery(b)) {
        Answer(query);
        return;
    }
    if (g_freqonly || b.len < 4 || b.text[2] < '0' || b.text[2] > '9') return;
    own = b.text[2] - '0';
    const bool split = PanelSplit();
    if ((own == other) == split && g_swlpanel) g_swlpanel->OnSplitButton();
    Answer(std::string(b.text, static_cast<size_t>(b.len)));
}

// RIT one step down or up for a logging program: RIT is switched on first when it is off, and the
// knob-apply timer sends the result once however many steps arrive meanwhile.
void StepRit(bool up) {
    if ((IsTs480Group() && g_kenwood70 == kenwood70::kTs990S) || g_freqonly || !g_swlpanel) return;
    if (!g_swlpanel->RitOn()) g_swlpanel->PostMessage(WM_COMMAND, 164, 0);
    if (!g_knobtuning && g_mainwin) {
        g_knobtuning = 1;
        g_mainwin->SetTimer(TIMER_KNOB_APPLY, 50);
    }
    const int savedFn = g_knobfn;
    const int savedSteps = g_knobsteps;
    g_knobfn = KNOBFN_RIT;
    g_knobsteps = up ? 1 : -1;
    if (up)
        g_swlpanel->KnobFunctionUp();
    else
        g_swlpanel->KnobFunctionDown();
    g_knobsteps = savedSteps;
    g_knobfn = savedFn;
}

// The forms a logging program's command may take, by its letters: each form is the text between the
// letters and the ";", with "#" standing for any digit and "[...]" for one of the characters listed; an
// empty form is the query. The value forms are those of the answers (a set command has the shape of what
// the radio reports; "$" names the sub receiver, "SM0;" the main one), narrowed where the command acts:
// transmit, mode and playback take only the values that mean something. Letters not listed here are left
// to the command table, which ignores them.
struct CommandForms {
    const char* letters;
    const char* forms[6];
};
constexpr CommandForms kCommandForms[] = {
    {"PB", {"[01234]"}},
    // Passed to a K3 unchanged: a switch tapped or held by its number.
    {"SW", {"##", "###", "T##", "T###", "H##", "H###"}},
    {"PC", {"", "###"}},
    {"SB", {"", "#"}},
    {"FI", {""}},
    {"BW", {"", "####", "$", "$####"}},
    {"IS", {"", " ####"}},
    {"IC", {""}},
    {"FW", {"", "####"}},
    {"TQ", {""}},
    {"AI", {"", "#"}},
    // Plain transmit, data transmit and the tune carrier of the Kenwood radios.
    {"TX", {"", "[012]"}},
    {"RX", {"", "[01]"}},
    {"MX", {"", "#"}},
    {"LK", {"", "#"}},
    {"RM", {"", "#####"}},
    {"PT", {"", "##"}},
    {"SH", {"", "##"}},
    {"SL", {"", "##"}},
    {"K3", {"", "#"}},
    {"ID", {"", "###"}},
    {"SM", {"", "#", "$"}},
    {"DT", {"", "#"}},
    // A logging program's own status text, in the shape of the answer, is answered as the query is.
    {"IF", {"", "###########     [+-]###### ###[0123456789C]###### "}},
    {"PA", {"", "#"}},
    {"RA", {"", "##"}},
    {"CW", {"", "##"}},
    {"FR", {"", "#"}},
    {"FT", {"", "#"}},
    {"FA", {"", "###########"}},
    {"FB", {"", "###########"}},
    {"BG", {""}},
    {"RD", {"", "#####"}},
    {"RU", {"", "#####"}},
    {"rd", {"", "#####"}},
    {"ru", {"", "#####"}},
    // The K3's mode digits: LSB, USB, CW, FM, AM, data, CW reverse, data reverse.
    {"MD", {"", "[12345679]", "$", "$[12345679]"}},
};

// True when param (the text between the letters and the ";") has the shape of form.
bool FitsForm(const char* param, size_t len, const char* form) {
    size_t i = 0;
    for (const char* f = form; *f != 0; ++f, ++i) {
        if (i >= len) return false;
        const char c = param[i];
        if (*f == '#') {
            if (c < '0' || c > '9') return false;
        } else if (*f == '[') {
            const char* last = std::strchr(f, ']');
            if (last == nullptr || std::memchr(f + 1, c, static_cast<size_t>(last - f - 1)) == nullptr)
                return false;
            f = last;
        } else if (c != *f) {
            return false;
        }
    }
    return i == len;
}

// True when the command (letters to ";") is refused: its letters are known and it fits none of their
// forms.
bool Refused(const char* cmd, size_t len) {
    if (len < 3) return false;
    for (const CommandForms& row : kCommandForms) {
        if (cmd[0] != row.letters[0] || cmd[1] != row.letters[1]) continue;
        for (const char* form : row.forms)
            if (form != nullptr && FitsForm(cmd + 2, len - 3, form)) return false;
        return true;
    }
    return false;
}

// Takes out of text every complete command that its letters' forms refuse, as the radio refuses it, and
// keeps the rest (the unfinished tail too) in order. Returns the new length and counts the refusals.
int DropRefused(char* text, int len, int* refusals) {
    int out = 0;
    int p = 0;
    while (p < len) {
        const void* semi = std::memchr(text + p, ';', static_cast<size_t>(len - p));
        const int n = semi ? static_cast<int>(static_cast<const char*>(semi) - (text + p)) + 1 : len - p;
        if (semi && Refused(text + p, static_cast<size_t>(n))) {
            WriteTrace("thp command refused " + std::string(text + p, static_cast<size_t>(n)));
            ++*refusals;
        } else {
            std::memmove(text + out, text + p, static_cast<size_t>(n));
            out += n;
        }
        p += n;
    }
    std::memset(text + out, 0, static_cast<size_t>(len - out));
    return out;
}

// Answers and applies the commands of one read, in a fixed order. Returns with the read abandoned when a
// handler says so.
void HandleCommands(int port, CatReplyBuffers& r) {
    const bool vfobPort = port == g_thpvfobport && port != 0;
    if (!r[pbbuf].empty() && r[pbbuf].len >= 4 && r[pbbuf].text[2] >= '0' && r[pbbuf].text[2] <= '4') {
        WriteTrace(strprintf("thp playback %c", r[pbbuf].text[2]));
        const int memory = r[pbbuf].text[2] - '0';
        if (memory == 0) {
            // A stop names no memory: it stops the one playing (the first when none was started here), as
            // the player takes no stop for memory 0.
            if (g_voice_memory < 1 || g_voice_memory > 4) g_voice_memory = 1;
            g_voice_action = 2;
        } else {
            g_voice_memory = memory;
            g_voice_action = 1;
        }
        OnPlayMessage();
    }
    if (!r[swbuf].empty() && IsK3Group()) {
        SendToRadio(r[swbuf].text, r[swbuf].len);
        WriteTrace("sent SW");
    }
    if (!r[pcbuf].empty() && !HandlePower(r[pcbuf])) return;
    if (!r[sbbuf].empty()) Answer(strprintf("SB%d;", g_dual ? 1 : 0));
    if (!r[fibuf].empty())
        Answer(CompleteReply(g_lastfireply, 7) ? std::string(g_lastfireply, 7) : "FI5000;");
    if (!r[bwbuf].empty()) Answer(strprintf("BW%04d;", FilterWidthHz() / 10));
    if (!r[isbuf].empty()) {
        int offset = (pbtactive == 1 && g_swlpanel) ? g_swlpanel->Pbt() : 0;
        offset += (g_mode == MODE_CW || g_mode == MODE_CWR) ? g_bfo : 1500;
        Answer(strprintf("IS %04d;", offset < 0 ? 0 : offset % 10000));
    }
    if (!r[icbuf].empty() && CompleteReply(g_lasticreply, 8)) Answer(std::string(g_lasticreply, 8));
    if (!r[fwbuf].empty()) Answer(strprintf("FW%04d;", FilterWidthHz() / 10));
    if (!r[tqbuf].empty()) Answer(Keyed() ? "TQ1;" : "TQ0;");
    if (!r[aibuf].empty()) {
        const ReplyBuffer& b = r[aibuf];
        if (IsQuery(b)) {
            Answer(strprintf("AI%d;", g_aistate));
        } else if (b.len >= 4 && b.text[2] >= '0' && b.text[2] <= '9') {
            g_aistate = b.text[2] - '0';
            Answer(std::string(b.text, static_cast<size_t>(b.len)));
        }
    }
    if (!r[txbuf].empty()) {
        // "TX1;" asks for data transmit: a radio keyed by "TX0;"/"TX1;" then takes its data input.
        const ReplyBuffer& b = r[txbuf];
        const int savedAni = g_ts480aniinput;
        if (b.len >= 4 && b.text[2] == '1') g_ts480aniinput = 1;
        KeyOnTransmit();
        g_ts480aniinput = savedAni;
        Answer("TX0;");
    }
    if (!r[rxbuf].empty()) {
        KeyOffReceive();
        Answer("RX0;");
    }
    if (!r[mxbuf].empty()) Answer("MX0;");
    if (!r[lkbuf].empty()) Answer("LK0;");
    if (!r[rmbuf].empty()) Answer("RM10000;");
    if (!r[ptbuf].empty()) Answer("PT06;");
    if (!r[shbuf].empty()) Answer("SH00;");
    if (!r[slbuf].empty()) Answer("SL00;");
    if (!r[k3buf].empty() && r[k3buf].len >= 3) Answer(std::string("K3") + r[k3buf].text[2] + ";");
    if (!r[idbuf].empty()) {
        const ReplyBuffer& b = r[idbuf];
        if (b.len >= 6 && std::strncmp(b.text + 2, "019", 3) == 0) g_id019port = port;
        if (b.len >= 3 && b.text[2] != '0') Answer(strprintf("ID%03d;", g_radioid));
    }
    if (!r[smbuf].empty()) Answer("SM0000;");
    if (!r[dtbuf].empty()) Answer(g_md6tune ? std::string(r[dtbuf].text, 4) : std::string("DT0;"));
    if (!r[ifbuf].empty()) {
        // Below 30 MHz the K3's own report says more than ours can (RIT, VFO, scan, sub receiver); a
        // report kept from a K3 used earlier in the run is not one of the radio in use.
        if (IsK3Group() && CompleteReply(g_lastk3ifreport, 38) && radio_freq < 30)
            Answer(std::string(g_lastk3ifreport, 38));
        else
            Answer(IfRecord(port));
    }
    if (!r[pabuf].empty()) Answer(m_PreAmpState ? "PA1;" : "PA0;");
    if (!r[rabuf].empty()) Answer(g_swlpanel && g_swlpanel->Attn() ? "RA01;" : "RA00;");
    if (!r[cwbuf].empty()) Answer(strprintf("CW%02d;", g_bfo / 10));
    if (!r[frbuf].empty()) HandleVfoSelect(r[frbuf], g_rxvfo, g_txvfo, "FR0;");
    if (!r[ftbuf].empty()) HandleVfoSelect(r[ftbuf], g_txvfo, g_rxvfo, PanelSplit() ? "FT1;" : "FT0;");
    if (!vfobPort) {
        if (!r[fabuf].empty()) HandleFa(port, r[fabuf]);
        if (!r[faechobuf].empty()) Answer(FreqAnswer("FA", PortFrequency(port)));
        if ((!g_thppoll || g_id019port) && !r[fbbuf].empty()) {
            WriteTrace("thp fbbuf");
            const double f = FrequencyField(r[fbbuf]);
            if (f >= 0.001) TakeVfoB(f);
        }
    } else if (!g_hdsdrif && !r[fabuf].empty()) {
        HandleFaFromVfobPort(r[fabuf]);
    }
    // "FB;" is answered on every port, whatever the poll setting.
    if (!r[fbechobuf].empty()) Answer(FreqAnswer("FB", OPP_radio_freq));
    if (vfobPort && !g_hdsdrif && !r[faechobuf].empty()) Answer(FreqAnswer("FA", OPP_radio_freq));
    if (!r[bgbuf].empty()) Answer("BG00;");
    if (!r[rdbuf].empty()) StepRit(false);
    if (!r[rubuf].empty()) StepRit(true);
    if (!r[mdbuf].empty()) HandleMode(port, r[mdbuf]);
    if (!r[submdbuf].empty()) HandleMode(port, r[submdbuf]);
}

}  // namespace

void ReadThpPort(HANDLE port) {
    int index = 0;
    for (int n = 2; n <= kThpPorts; ++n)
        if (THPidCommDev[n] == port) index = n - 1;
    g_thpreading = index + 1;
    WriteTrace(strprintf("thp read called port %d, id %d", index + 1, index + 1));
    PortCarry& carry = g_thpcarry[index];
    if (g_radioinit == 10) carry.len = 0;
    if (carry.len < 0 || carry.len > 100) carry.len = 0;
    char buf[kReadBytes] = {};
    const int got = SerialRead(port, buf, kReadBytes - carry.len);
    WriteTrace("Back");
    if (got <= 0) {
        g_thpreading = 100;
        return;
    }
    ProcessThpBytes(index, buf, got);
}

void ProcessThpBytes(int index, const char* bytes, int count) {
    if (index < 0 || index >= kThpPorts || bytes == nullptr || count <= 0) return;
    g_thpreading = index + 1;
    PortCarry& carry = g_thpcarry[index];
    if (carry.len < 0 || carry.len > 100) carry.len = 0;
    if (count > kReadBytes - carry.len) count = kReadBytes - carry.len;
    // The carried tail in front, then ten zero bytes behind the text, as the splitter expects.
    char buf[kReadBytes + 16] = {};
    std::memcpy(buf, carry.bytes, static_cast<size_t>(carry.len));
    std::memcpy(buf + carry.len, bytes, static_cast<size_t>(count));
    const int len = carry.len + count;
    carry.len = 0;
    WriteTrace(strprintf("thp read port %d has data, id %d", index + 1, index + 1));
    if (g_trace_level >= 2)
        WriteTrace(strprintf("before THP count %d ", len) + std::string(buf, static_cast<size_t>(len)));

    const int portNumber = index + 1;
    if (g_perseuspan && activeTHP == 1) {
        carry.len = ReadPerseusData(reinterpret_cast<const BYTE*>(buf), carry.bytes, len);
        g_thpreading = 100;
        return;
    }
    if (portNumber == g_otrspthp && g_otrspthp != 0) {
        carry.len = otrspparse(carry.bytes, buf, len);
        g_thpreading = 100;
        return;
    }
    const int savedK2 = g_k2;
    const int savedXk = g_xk2000;
    g_xk2000 = xk2000::kNone;
    g_k2 = model::kLoggingPortParse;
    // The commands the radio would refuse go no further: the logging program is told "?;" for each.
    char kept[kReadBytes + 16] = {};
    std::memcpy(kept, buf, static_cast<size_t>(len));
    int refusals = 0;
    const int keptLen = DropRefused(kept, len, &refusals);
    CatReplyBuffers replies;
    carry.len = k2parse(kept, keptLen, carry.bytes, 0, replies);
    g_k2 = savedK2;
    g_xk2000 = savedXk;
    WriteTrace(strprintf("From THP Port %d count %d ", portNumber, len) +
               std::string(buf, static_cast<size_t>(len)));
    // One write for all the refusals of the read.
    if (refusals > 0) {
        std::string refused;
        for (int i = 0; i < refusals; ++i) refused += "?;";
        Answer(refused);
    }
    HandleCommands(portNumber, replies);
    g_thpreading = 100;
}
