// Reading every memory channel of a Ten-Tec or Yaesu radio into a ".cdf" text file, one line per channel,
// and writing such a file back into the radio. One step per expiry of TIMER_MEMORY_STEP; during a Ten-Tec
// read the radio's replies drive the steps, and each awaited reply has a time limit, so a radio that stops
// answering ends the transfer instead of leaving it (and the muted receiver) hanging.
#include "radio/command/memory_transfer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

std::string g_memline;
int g_memnoreply = 0;

namespace {

// The longest line taken from a memory file; the rest of a longer line is skipped.
constexpr size_t kMaxFileLine = 191;

// The line just written was the file's last and had no line end: its store ends the write.
bool g_memfileended = false;

// Panel controls: the two buttons that start a transfer and the status label.
constexpr int kMuteButton = 114;
constexpr int kMeterSelectButton = 40143;

void Send(const std::string& bytes) { SendToRadio(bytes.data(), static_cast<int>(bytes.size())); }

// A record of a letter, one binary byte and CR.
void SendByteRecord(char letter, int value) {
    const char rec[3] = {letter, static_cast<char>(value & 0xFF), '\r'};
    SendToRadio(rec, 3);
}

bool Argonaut() { return g_tentec == tentec::kArgonautV; }
bool Omni() { return g_omni7 != omni7::kNone; }

void Unmute() {
    if (g_muted) MuteAudio();
}

void ReleaseTransferButtons() {
    if (!g_swlpanel) return;
    g_swlpanel->ShowButtonState(kMuteButton, 0);
    g_swlpanel->ShowButtonState(kMeterSelectButton, 0);
}

void EndTransfer() {
    g_memfileended = false;
    CloseMemoryTransferFile();
    g_savemem = 0;
    g_memory_transfer_state = 0;
    if (g_mainwin) g_mainwin->KillTimer(TIMER_MEMORY_STEP);
}

// A Ten-Tec read whose awaited reply never came: the transfer ends and the receiver is heard again.
void GiveUpRead() {
    const int channel = g_savemem;
    WriteTrace(strprintf("memory read: no reply for channel %d, transfer ended", channel));
    WriteEventLog(
        strprintf("Radio memory read stopped: no reply for channel %d", TenTecChannelNumber(channel)));
    EndTransfer();
    ShowMemoryProgress("Memory Read Stopped: No Reply");
    ReleaseTransferButtons();
    Unmute();
}

// ---- Reading a Yaesu radio ----

void YaesuReadStep() {
    const int state = g_memory_transfer_state;
    if (state == kMemAwaitYaesu) {
        if (g_memnoreply) {
            g_memnoreply = 0;
            ShowMemoryProgress(strprintf("Memory %d Empty", g_savemem));
            ++g_savemem;
        } else {
            g_memnoreply = 1;  // asked once more below
            g_memory_transfer_state = kMemRead;
        }
    }
    if (state == kMemReadDone) {
        EndTransfer();
        ShowMemoryProgress("Memory Read Complete");
        Unmute();
        return;
    }
    if (!g_savemem) return;
    if (g_savemem > g_memory_transfer_last) {
        g_memory_transfer_state = kMemReadDone;
        ArmMemoryStep(100);
        return;
    }
    Send(strprintf("MR%03d;", g_savemem));
    g_memory_transfer_state = kMemAwaitYaesu;
    ArmMemoryStep(150);
}

// ---- Writing ----

// The next non-empty line of the file, at most kMaxFileLine characters; false at the end of the file.
// *unended is set when the line is the file's last and no line end follows it.
bool ReadFileLine(std::string* line, bool* unended) {
    *unended = false;
    std::FILE* f = g_memory_transfer_file;
    if (!f) return false;
    for (;;) {
        line->clear();
        int c = 0;
        while ((c = std::fgetc(f)) != EOF && c != '\n' && c != '\r') {
            if (line->size() < kMaxFileLine) line->push_back(static_cast<char>(c));
        }
        if (!line->empty()) {
            *unended = c == EOF;
            return true;
        }
        if (c == EOF) return false;
    }
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t comma = line.find(',', from);
        fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return fields;
}

bool StartsWithMemory(const std::string& name) {
    static const char kWord[] = "memory";
    if (name.size() < 6) return false;
    for (size_t i = 0; i < 6; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != kWord[i]) return false;
    return true;
}

// A whole number from the start of a text, held to the range of an int.
int WholeNumber(const std::string& text) {
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Field 4: the width in Hz, read as a whole number; 0 (no number) means the default; a value below 10 is
// kHz, the field read again with its fraction ("2.4" is 2400 Hz).
int WidthField(const std::string& text) {
    int w = WholeNumber(text);
    if (w == 0) return Argonaut() ? 3000 : 6000;
    if (w < 10) {
        double hz = std::strtod(text.c_str(), nullptr) * 1000.0;
        if (!(hz == hz)) hz = 0;  // not a number
        hz = std::clamp(hz, -1e9, 1e9);
        w = WholeNumber(strprintf("%1.2f", hz));
    }
    return w;
}

// The first row from row 2 on whose width range holds w (its width at most w, the row before wider).
int RowHolding(int w) {
    for (int r = 2; r <= g_filtercount && r < kFilterTableRows; ++r)
        if (g_filtertable[r].width <= w && g_filtertable[r - 1].width > w) return r;
    return g_filtercount;
}

void SendTenTecFilter(int w) {
    if (Argonaut()) {
        int value = 0;  // the byte sent: the row's code
        if (w >= 3000)
            value = 36;
        else if (w > 200)
            value = g_filtertable[RowHolding(w)].code & 0xFF;
        SendByteRecord('W', value);
        return;
    }
    const int top = Omni() ? 12000 : 8000;
    int row = 1;
    if (w >= top)
        row = 1;
    else if (w < 301)
        row = g_filtercount;
    else
        row = RowHolding(w);
    if (row < 1) row = 1;
    if (Omni()) {
        const int code = g_filtertable[row].code & 0xFF;
        WriteTrace(strprintf("filterval %d, dspfilter %d, k %d", w, code, row));
        SendByteRecord('W', code);
    } else {
        SendByteRecord('W', row - 1);
    }
}

char TenTecModeCode(const std::string& mode) {
    if (mode == "AM") return '0';
    if (mode == "USB") return '1';
    if (mode == "LSB") return '2';
    if (mode == "CW") return '3';
    if (mode == "FM") return '4';
    if (g_tentec == tentec::kRx350) {
        if (mode == "SAMB" || mode == "SAM") return '5';
        if (mode == "SAMU") return '6';
        if (mode == "SAML") return '7';
        if (mode == "RTTY") return '8';
    }
    return '0';
}

char YaesuModeCode(const std::string& mode) {
    if (mode == "USB") return '2';
    if (mode == "LSB") return '1';
    if (mode == "CW") return '7';
    if (mode == "FM") return '4';
    if (mode == "RTTY") return (g_yaesu20 == yaesu20::kFt991Group || g_ftdx101) ? 'C' : '6';
    return '5';
}

// Hz of a MHz value as its "%011.6f" text without the decimal point.
long long HzOf(double mhz) {
    std::string t = strprintf("%011.6f", mhz);
    t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
    return std::strtoll(t.c_str(), nullptr, 10);
}

void WriteTenTecChannel(const std::vector<std::string>& f) {
    const std::string mode = f.size() > 2 ? f[2] : "";
    const char m = TenTecModeCode(mode);
    const char modeRec[4] = {'M', m, m, '\r'};
    SendToRadio(modeRec, 4);
    SendTenTecFilter(WidthField(f.size() > 3 ? f[3] : ""));
    const double mhz = f.size() > 1 ? std::atof(f[1].c_str()) : 0.0;
    long long hz = HzOf(mhz);
    hz += (static_cast<long long>(mhz) + 10) * g_frequencycorrection / 20;
    if (hz < 0) hz = 0;
    const char rec[6] = {'A',
                         static_cast<char>((hz >> 24) & 0xFF),
                         static_cast<char>((hz >> 16) & 0xFF),
                         static_cast<char>((hz >> 8) & 0xFF),
                         static_cast<char>(hz & 0xFF),
                         '\r'};
    SendToRadio(rec, 6);
}

void WriteYaesuChannel(const std::vector<std::string>& f) {
    const bool nine = g_yaesu20 == yaesu20::kFt991Group || g_ftdx101;
    const double mhz = f.size() > 1 ? std::atof(f[1].c_str()) : 0.0;
    double hz = std::floor(mhz * 1e6 + 0.5);
    if (hz < 0) hz = 0;
    if (hz > (nine ? 999999999.0 : 99999999.0)) hz = nine ? 999999999.0 : 99999999.0;
    std::string cmd = strprintf("MW%03d", g_savemem % 1000) + strprintf(nine ? "%09.0f" : "%08.0f", hz) + "+";
    cmd += std::string(6, '0');
    cmd += YaesuModeCode(f.size() > 2 ? f[2] : "");
    cmd += std::string(5, '0');
    cmd += ';';
    Send(cmd);
}

void WriteStep() {
    std::string line;
    bool unended = false;
    if (!ReadFileLine(&line, &unended)) {
        WriteTrace("Done");
        g_memory_transfer_state = kMemFinish;
        ArmMemoryStep(g_yaesu ? 10 : g_memory_transfer_period);
        return;
    }
    const std::vector<std::string> f = SplitFields(line);
    // A frequency the radio's record cannot carry (or no number at all) skips the line.
    const double mhz = f.size() > 1 ? std::strtod(f[1].c_str(), nullptr) : 0.0;
    if (!(mhz > 0 && mhz < (g_yaesu ? 1000.0 : 4294.0))) {
        WriteTrace("memory line skipped, frequency " + (f.size() > 1 ? f[1] : std::string()));
        ArmMemoryStep(g_yaesu ? 20 : g_memory_transfer_period);
        return;
    }
    std::string name = f[0].substr(0, 15);
    if (StartsWithMemory(name) && name.size() >= 10) {
        long channel = std::strtol(name.c_str() + 7, nullptr, 10);
        if (g_yaesu == yaesu::kNone && !Argonaut()) ++channel;
        if (channel >= 1 && channel <= g_memory_transfer_last) g_savemem = static_cast<int>(channel);
    }
    if (g_tentec == tentec::kRx350) {
        const std::string label = StartsWithMemory(name) ? (name.size() > 11 ? name.substr(11) : "") : name;
        Send("T" + label + "\r");
    }
    if (g_yaesu)
        WriteYaesuChannel(f);
    else
        WriteTenTecChannel(f);
    ShowMemoryProgress(strprintf("Writing mem %d", g_savemem));
    g_memfileended = unended;
    g_memory_transfer_state = kMemStore;
    ArmMemoryStep(g_memory_transfer_period);
}

void StoreStep() {
    const bool pastLast = g_savemem > g_memory_transfer_last;
    if (!pastLast && !g_yaesu) {
        SendByteRecord('S', TenTecChannelNumber(g_savemem));
        ShowMemoryProgress(strprintf("Writing mem %d", g_savemem));
    }
    if (pastLast || g_memfileended) {
        // A last line without a line end is the end of the file: it is stored like the others (the
        // operator's channel is not lost), and the write ends as it does past the last channel.
        if (g_memfileended) WriteTrace("Done 2");
        g_memfileended = false;
        const bool commit = (g_tentec == tentec::kRx350 && g_dspversion > 1130) ||
                            (g_tentec == tentec::kJupiterOrOmniFrontPanel && g_dspversion > 1190) ||
                            Argonaut();
        if (commit) SendByteRecord('S', 255);
        g_memory_transfer_state = kMemFinish;
        ArmMemoryStep(g_yaesu ? 20 : 6000);
    } else {
        g_memory_transfer_state = kMemWriteLine;
        WriteTrace("set memstate 5, 1");
        ArmMemoryStep(g_yaesu ? 20 : (Argonaut() || Omni()) ? g_memory_transfer_period : 200);
    }
    ++g_savemem;
}

void FinishStep() {
    WriteTrace("Done 3");
    EndTransfer();
    Unmute();
    if (g_yaesu) {
        ShowMemoryProgress("Memory Write Complete");
        return;
    }
    ReleaseTransferButtons();
    InitializeRadio();
}

}  // namespace

bool MemoryReadAwaitingReplies() { return g_savemem && g_memory_transfer_state == kMemAwaitReplies; }

void ArmMemoryStep(int ms) {
    if (g_mainwin) g_mainwin->SetTimer(TIMER_MEMORY_STEP, static_cast<UINT>(ms > 0 ? ms : 1));
}

void ArmMemoryReplyTimeout() {
    const int limit = std::max(kMemoryReplyTimeoutMs, 4 * g_memory_transfer_period);
    ArmMemoryStep(limit);
}

void ShowMemoryProgress(const std::string& text) {
    WriteTrace(text);
    if (!g_swlpanel) return;
    g_swlpanel->ShowLabelText(IDC_STATUS_LABEL, text);
}

int TenTecChannelNumber(int channel) { return Argonaut() ? channel : channel - 1; }

void NextTenTecChannel(const char* trace) {
    ++g_savemem;
    if (g_savemem > g_memory_transfer_last) {
        g_memory_transfer_state = kMemFinish;
        ArmMemoryStep(2000);
        return;
    }
    SendByteRecord('R', TenTecChannelNumber(g_savemem));
    WriteTrace(trace);
    g_memory_transfer_state = kMemAskVfoA;
    ArmMemoryStep(g_memory_transfer_period);
}

void WriteMemoryFileLine(const std::string& line) {
    if (!g_memory_transfer_file) return;
    const std::string out = line + "\n";
    std::fwrite(out.data(), 1, out.size(), g_memory_transfer_file);
    std::fflush(g_memory_transfer_file);
}

int MemoryFilterWidth(int code) {
    if (Argonaut() || Omni()) return GetFilterWidth(FindFilterByCode(code));
    return GetFilterWidth(code + 1);
}

void StepMemoryTransfer() {
    const int state = g_memory_transfer_state;
    WriteTrace(strprintf("memstate timer %d", state));
    if (!g_savemem) return;
    // Over the network the channel's settings wait in the verified queue while the store goes out at once:
    // the store, the next channel and the end of the write wait until the radio confirmed what went before,
    // or a channel would be stored with another's settings. A radio that stops confirming ends the write.
    static int waits = 0;
    if ((state == kMemWriteLine || state == kMemStore || state == kMemFinish) &&
        g_omni7 == omni7::kEthernet && verq != getqueue) {
        if (++waits <= kMemoryReplyTimeoutMs / std::max(g_memory_transfer_period, 1)) {
            ArmMemoryStep(g_memory_transfer_period);
            return;
        }
        WriteTrace("memory write: the radio stopped confirming, transfer ended");
        WriteEventLog("Radio memory write stopped: the radio stopped confirming");
        waits = 0;
        EndTransfer();
        Unmute();
        ReleaseTransferButtons();
        return;
    }
    waits = 0;
    switch (state) {
        case kMemRead:
        case kMemReadDone:
        case kMemAwaitYaesu:
            if (g_yaesu) {
                YaesuReadStep();
            } else {
                SendByteRecord('R', TenTecChannelNumber(g_savemem));
                WriteTrace("set memstate 2, 2");
                g_memory_transfer_state = kMemAskVfoA;
                ArmMemoryStep(g_memory_transfer_period);
            }
            break;
        case kMemAskVfoA:
            Send("?A\r");
            g_memory_transfer_state = kMemAwaitReplies;
            ArmMemoryReplyTimeout();
            break;
        case kMemAwaitReplies:
            GiveUpRead();
            break;
        case kMemWriteLine:
            WriteStep();
            break;
        case kMemStore:
            StoreStep();
            break;
        case kMemFinish:
            FinishStep();
            break;
        default:
            break;
    }
}

void WriteMemoryLine(int code) {
    if (g_savemem) {
        if (!MemoryReadAwaitingReplies() || g_memline.empty())
            return;  // a write runs: not a channel's filter
        g_memline += strprintf(",%d,,", MemoryFilterWidth(code & 0xFF));
        WriteMemoryFileLine(g_memline);
        g_memline.clear();
        ShowMemoryProgress(strprintf("Reading Mem %d", g_savemem));
        NextTenTecChannel("set memstate 2, 3");
        return;
    }
    if (g_tuning) return;
    int filter = code & 0xFF;
    if (Argonaut())
        filter = FindFilterByCode(filter);
    else if (g_o7ethernetpoll)
        filter += 1;
    if (filter != g_rxfilter) {
        g_rxfilter = filter;
        g_radiofilter = filter;
        g_panelfilter = filter;  // the filter the panel's update shows
        if (g_swlpanel) g_swlpanel->PostMessage(WM_COMMAND, ID_FILTER_UPDATE, 0);
    }
    Send("?M\r");
}

void OnMemoryChannel() {
    // The radio is put into memory mode once; the frequency and mode commands take it back out.
    if (!g_memorychannelmode) {
        Send("VM;");
        g_memorychannelmode = 1;
    }
    const int channel = g_chan60num + 1 + ((g_mode == MODE_CW || g_mode == MODE_CWR) ? 5 : 0);
    Send(strprintf("MC5%02d;", channel));
}
