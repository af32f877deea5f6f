// File exchange with transfer and logging programs: the request/state pair "talvane.in" and "talvane.out",
// the 37-byte record file, the second receiver's frequency export file and the spot inbox.
//
// Everything read here comes from another program and is checked before it moves the radio or the rotor:
// frequencies are plain decimal numbers the radio may tune, mode letters are letters, a bearing is three
// digits and a callsign is letters, digits and "/". Files written for other programs are replaced
// atomically, so a reader never sees half a file.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "links/text_checks.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/file_io.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/freq_entry.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/second_rx.h"
#include "shared/radio_state.h"

int g_exportmutepending = 0;

namespace {

// What the files last reported, for RadioStateChanged.
struct Reported {
    double freqa = -1;
    char mode = 0;
    char modeb = 0;
    int power = -1;
    int split = -1;
    int dual = -1;
    double freqb = -1;
};
Reported g_reported;

// The export file's last frequency and mode.
double g_exportfreq = -1;
char g_exportmode = 0;

bool PanelSplit() { return g_swlpanel != nullptr && g_swlpanel->Split() != 0; }

// A name that only means something on another system ("c:\my\ham\ftran.dat") is no file here.
bool ForeignPath(const std::string& path) {
    if (path.find('\\') != std::string::npos) return true;
    return path.size() >= 2 && path[1] == ':';
}

std::string TransferPath(const std::string& name) {
    if (g_transferfolder.empty()) return name;
    std::error_code ec;
    std::filesystem::create_directories(g_transferfolder, ec);
    return g_transferfolder + "/" + name;
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

// The lines of a text, without their CR or LF ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty()) out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

bool IsRttyMode(char m) { return m == MODE_RTTY || m == MODE_RTTYR || m == MODE_RTTY2 || m == MODE_RTTY2R; }

// The mode text of the record file and the export file.
std::string RecordModeText(char mode) {
    switch (mode) {
        case MODE_AM:
        case MODE_SAM:
            return "AM";
        case MODE_USB:
            return "USB";
        case MODE_LSB:
            return "LSB";
        case MODE_CW:
        case MODE_CWR:
            return "CW";
        case MODE_FM:
            return "FM";
        default:
            return "RTTY";
    }
}

// The mode as "talvane.out" names it.
std::string OutModeText(char mode) {
    if (mode == MODE_SAM) return g_yaesu ? "PKT" : "AM";
    if (!IsRttyMode(mode)) return RecordModeText(mode);
    if (g_tvnoutrttymodeisbuttontext)
        return mode == MODE_RTTY || mode == MODE_RTTYR ? g_rttylabel : g_rttylabel2;
    const bool second = mode == MODE_RTTY2 || mode == MODE_RTTY2R;
    const bool usb = (second ? g_rttymode2 : g_rttymode) == 1;
    const bool reversed = mode == MODE_RTTYR || mode == MODE_RTTY2R;
    return usb != reversed ? "USB" : "LSB";
}

// The mode value set_freq takes for a request letter; H carries a bearing and sets no mode.
int RequestModeValue(char letter) {
    switch (letter) {
        case 'A':
            return 5;
        case 'C':
            return 1;
        case 'F':
            return 4;
        case 'L':
            return 3;
        case 'U':
            return 2;
        case 'P':
        case 'R':
            return 6;
        default:
            return 0;
    }
}

void Remember() {
    g_reported.freqa = radio_freq;
    g_reported.mode = g_mode;
    g_reported.modeb = g_modeb;
    g_reported.power = g_power;
    g_reported.split = PanelSplit() ? 1 : 0;
    g_reported.dual = g_dual;
    g_reported.freqb = OPP_radio_freq;
}

// "talvane.in": a mute request, or frequency, mode (or bearing) and VFO B.
void TakeRequest(const std::string& text) {
    if (text[0] == 'm') {
        if (!g_muted) MuteAudio();
        return;
    }
    const std::vector<std::string> lines = Lines(text);
    double fa = 0;
    if (lines.empty() || !ParseMhz(lines[0], &fa) || CheckFreqRange(fa) != 0) {
        WriteTrace("talvane.in bad frequency dropped");
        return;
    }
    int mode = 0;
    std::string bearing;
    double fb = -1;
    if (lines.size() >= 2) {
        const std::string& m = lines[1];
        if (!IsAsciiLetter(m[0])) {
            WriteTrace("talvane.in bad mode dropped");
            return;
        }
        mode = RequestModeValue(m[0]);
        if (m[0] == 'H') {
            if (m.size() < 4 || !IsBearingText(m.substr(1, 3))) {
                WriteTrace("talvane.in bad bearing dropped");
                return;
            }
            bearing = m.substr(1, 3);
        }
    }
    if (lines.size() >= 3) {
        if (!ParseMhz(lines[2], &fb)) {
            WriteTrace("talvane.in bad vfo b dropped");
            return;
        }
    }
    if (g_muted) MuteAudio();
    set_freq(fa, mode);
    if (!bearing.empty()) {
        WriteTrace(strprintf("rotor bearing %s", bearing.c_str()));
        std::memcpy(g_rotorbearing, bearing.data(), 3);
        g_rotorbearing[3] = 0;
        StartRotor();
    }
    if (fb > 0 && CheckFreqRange(fb) == 0 && g_swlpanel) {
        g_swlpanel->SetVfoBValue(fb);
        g_swlpanel->SetFrequency2(fb);
        if (!g_swlpanel->Split()) g_swlpanel->PostMessage(WM_COMMAND, 122);
        const char flag = g_swlpanel->GetModeA();
        WriteTrace(strprintf("modeflag %d", flag));
        WriteTrace(strprintf("modeflag %d, tbuff %s", flag, RecordModeText(flag).c_str()));
        if (g_swlpanel->GetModeB() != flag) g_swlpanel->SetModeBValue(flag);
        SwlChange();
    } else if (PanelSplit()) {
        SwlChange();
    }
}

void WriteStateFile() {
    const bool vexaBlank = g_vexa && radio_freq < 60 && g_power < 210;
    std::string out = strprintf("%09.6f", radio_freq);
    if (g_vexa) {
        out += ' ';
        out += g_radionamesetting.substr(0, 12);
    }
    out += "\r\n";
    out += OutModeText(g_mode);
    if (vexaBlank) out += "      ";
    out += "\r\n";
    const bool split = PanelSplit();
    if (split || (g_dual && g_vexa)) {
        out += strprintf("%09.6f", OPP_radio_freq) + "\r\n" + OutModeText(g_modeb);
        if (vexaBlank) out += "      ";
        if (g_dual && !split && g_vexa) out += " DUAL";
        out += "\r\n";
    }
    // Written by the state-file thread: the readout is repainted without waiting for the disk. A failed
    // write is traced at the next change.
    for (std::size_t n = platform::TakeStateFileFailures().size(); n > 0; --n)
        WriteTrace("talvane.out write failed");
    platform::ReplaceStateFileLater(TransferPath("talvane.out"), std::move(out));
    Remember();
}

// The seven digits of a frequency text with its point at index 2, for the record file.
std::string SevenDigits(double mhz, int* point) {
    const std::string text = strprintf("%09.6f", mhz);
    char dest[8] = {};
    *point = StripFreqPoint(text.c_str(), dest);
    return std::string(dest, 7);
}

}  // namespace

int StripFreqPoint(const char* text, char* dest) {
    if (text == nullptr) return 255;
    int at = 255;
    for (int i = 0; i < 9 && text[i] != 0; ++i) {
        if (text[i] == '.') {
            at = i;
            break;
        }
    }
    if (at == 2 && dest != nullptr) {
        // Two digits before the point, five after it; a text shorter than that leaves the rest alone.
        int n = 0;
        for (int i = 0; i < 2; ++i) dest[n++] = text[i];
        for (int i = 3; i < 8 && text[i] != 0; ++i) dest[n++] = text[i];
    }
    return at;
}

// Asked on every serial-poll tick: it compares without tracing.
int RadioStateChanged() {
    if (radio_freq < 0.1) return 0;
    const bool sweepA = sweepactive && !g_sweepb;
    const bool sweepB = sweepactive && g_sweepb;
    if (!sweepA && FreqCompareQuiet(radio_freq, g_reported.freqa)) return 1;
    if (g_mode != g_reported.mode || g_modeb != g_reported.modeb || g_power != g_reported.power) return 1;
    if ((PanelSplit() ? 1 : 0) != g_reported.split || g_dual != g_reported.dual) return 1;
    if (!sweepB && FreqCompareQuiet(OPP_radio_freq, g_reported.freqb)) return 1;
    return 0;
}

void checkfile() {
    WriteTrace("tentec checkfile");
    if (g_infilecheck) return;
    g_infilecheck = 1;
    const std::string inPath = TransferPath("talvane.in");
    std::string text;
    if (platform::ReadWholeFile(inPath, &text) == platform::FileError::None) {
        if (text.size() > 100) text.resize(100);
        if (!text.empty()) {
            // The radio's status poll waits this second: its answer would undo the request.
            g_work = 1;
            TakeRequest(text);
        }
        RemoveFile(inPath);
    } else if (g_k2secerror) {
        // The second K2 carries the transmission: its frequency and VFO B's mode are reported as VFO A's.
        const double freq = radio_freq;
        const char mode = g_mode;
        radio_freq = OPP_radio_freq;
        g_mode = g_modeb;
        if (RadioStateChanged()) WriteStateFile();
        radio_freq = freq;
        g_mode = mode;
    } else if (RadioStateChanged()) {
        WriteStateFile();
    }
    g_infilecheck = 0;
}

void RemoveStaleTransferCopies() {
    auto clean = [](const std::string& path) {
        if (path.empty() || path == "NONAME" || ForeignPath(path)) return;
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
        const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!base.empty()) platform::RemoveStaleReplacements(folder, {base}, {});
    };
    clean(g_transferfile);
    clean(g_rx320transferfile);
    clean(g_transferfolder.empty() ? std::string("talvane.out") : g_transferfolder + "/talvane.out");
}

void ExchangeRecordFile() {
    if (g_transferfile == "NONAME" || g_transferfile.empty()) return;
    if (ForeignPath(g_transferfile)) return;
    std::string record;
    if (platform::ReadWholeFile(g_transferfile, &record) != platform::FileError::None) {
        std::string fresh(37, '\0');
        fresh[0] = 'D';
        if (platform::ReplaceStateFile(g_transferfile, fresh) != platform::FileError::None)
            WriteTrace("transfer record not created");
        return;
    }
    if (record.size() < 37) {
        // A record cut short by its writer is no request; it is replaced by a whole one below.
        WriteTrace("transfer record short");
        record.resize(37, '\0');
        record[0] = 'D';
        g_reported.freqa = -1;
    }
    if (record[0] != 'D') {
        g_work = 1;
        const std::string digits = record.substr(1, 7);
        record[0] = 'D';
        double mhz = 0;
        if (!IsDigits(digits)) {
            WriteTrace("transfer record bad frequency dropped");
        } else {
            mhz = std::stoi(digits.substr(0, 2)) + std::stoi(digits.substr(2, 5)) / 1e5;
            if (mhz > 43 && mhz < 49) mhz += 100;
            if (CheckFreqRange(mhz) == 0)
                set_freq(mhz, 0);
            else
                WriteTrace("transfer record frequency out of range dropped");
        }
        platform::ReplaceStateFile(g_transferfile, record.substr(0, 37));
        return;
    }
    if (!RadioStateChanged()) return;
    const int power = g_power;
    const bool split = PanelSplit();
    double fa = radio_freq;
    if (fa > 100) fa -= 100;
    int point = 255;
    const std::string a = SevenDigits(fa, &point);
    const std::string mode = RecordModeText(g_mode);
    std::string b = a;
    std::string modeb = mode;
    if (split) {
        b = SevenDigits(OPP_radio_freq, &point);
        modeb = RecordModeText(g_modeb);
    }
    if (point != 2) return;
    std::string out = record.substr(0, 37);
    out[0] = 'D';
    out.replace(1, 7, a);
    std::string padded = mode;
    padded.resize(4, ' ');
    out.replace(8, 4, padded);
    out.replace(19, 7, b);
    padded = modeb;
    padded.resize(4, ' ');
    out.replace(26, 4, padded);
    if (g_vexa && radio_freq < 30 && power < 240)
        out[30] = 'A';
    else
        out.replace(30, 7, ".25    ");
    if (platform::ReplaceStateFile(g_transferfile, out) == platform::FileError::None) Remember();
}

void WriteFreqExportFile() {
    if (g_rx320transferfile.empty() || ForeignPath(g_rx320transferfile)) return;
    int dual = g_dual;
    double f = OPP_radio_freq;
    char mode = g_modeb;
    if (g_swlpanel) {
        dual = g_swlpanel->Dual();
        f = g_swlpanel->VfoB();
        mode = g_swlpanel->GetModeB();
    }
    g_dual = dual;
    OPP_radio_freq = f;
    g_modeb = mode;
    if (!g_exportmutepending && (!dual || (!doublecompare(f, g_exportfreq) && mode == g_exportmode))) return;
    std::string out;
    if (g_exportmutepending) {
        g_exportmutepending = 0;
        out = "mute\r";
    } else {
        // The reversed and second data modes have no name in this file: it is left empty.
        const bool named = mode == MODE_AM || mode == MODE_SAM || mode == MODE_USB || mode == MODE_LSB ||
                           mode == MODE_CW || mode == MODE_FM || mode == MODE_RTTY;
        if (named) out = strprintf("%09.6f", f) + "\r\n" + RecordModeText(mode) + "\r\n";
        g_exportfreq = f;
        g_exportmode = mode;
    }
    platform::ReplaceStateFile(g_rx320transferfile, out);
}

void ReadSpotInbox() {
    const std::string path = TransferPath("spot.in");
    std::string text;
    if (platform::ReadWholeFile(path, &text) != platform::FileError::None) return;
    if (text.size() > 100) text.resize(100);
    RemoveFile(path);
    const std::vector<std::string> lines = Lines(text);
    if (lines.size() < 2) return;
    double mhz = 0;
    std::string call = lines[1];
    while (!call.empty() && call.back() == ' ') call.pop_back();
    if (!ParseMhz(lines[0], &mhz) || CheckFreqRange(mhz) != 0 || !IsCallsign(call)) {
        WriteTrace("spot.in bad spot dropped");
        return;
    }
    AddF6000Spot(call, lines[0]);
}
