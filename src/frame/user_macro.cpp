// The user macro keys of the control surfaces and the panel: the selected macro text is turned into the
// radio family's commands. The K2 sends one switch number per tick; a TS-890/TS-990 macro names a file of
// ';'-terminated commands in the working folder.
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "platform/file_io.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

static_assert(std::size(g_uservalues) == kUserMacros, "one macro per user button");
int g_macroindex = 0, g_macropos = 0;

namespace {

constexpr int kMacroFileBytes = 2048;
constexpr int kMacroCommandBytes = 32;

// A macro file is a plain name in the working folder; anything that could reach elsewhere is refused.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

void SendMacroFile(const std::string& name) {
    WriteTrace("TS890 Userkey");
    WriteTrace("user file " + name);
    if (!IsPlainFileName(name)) return;
    // A named pipe or a device at the name is not waited on (it is reported).
    std::FILE* in = platform::OpenRegularFile(name, "rb");
    if (!in) return;
    char buf[kMacroFileBytes];
    const int len = static_cast<int>(std::fread(buf, 1, sizeof buf, in));
    std::fclose(in);
    std::string cmd;
    for (int i = 0; i < len; ++i) {
        const char c = buf[i];
        if (c == '\r' || c == '\n') {
            cmd.clear();  // text not closed by ';' before a line end is dropped
            continue;
        }
        cmd.push_back(c);
        if (c == ';') {
            // A command longer than the radio's command slot is dropped whole rather than cut.
            if (static_cast<int>(cmd.size()) <= kMacroCommandBytes)
                SendToRadioActual(cmd.c_str(), static_cast<int>(cmd.size()));
            cmd.clear();
        }
    }
}

}  // namespace

void CMainWin::OnUserMacro() {
    if (g_macroindex < 0 || g_macroindex >= kUserMacros) return;
    const std::string& text = g_uservalues[g_macroindex];
    const int len = static_cast<int>(text.size());

    if (g_rx340only) {
        const std::string cmd = text + "\r";
        SendToSecondRx(cmd.c_str(), static_cast<int>(cmd.size()));
        return;
    }
    if (g_k2 == model::kK2) {
        int& pos = g_macropos;
        if (pos < 0) pos = 0;
        while (pos < len) {
            while (pos < len && !std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
            if (pos >= len) break;
            long number = 0;
            int digits = 0;
            while (pos < len && std::isdigit(static_cast<unsigned char>(text[pos]))) {
                if (digits < 9) number = number * 10 + (text[pos] - '0');
                ++digits;
                ++pos;
            }
            if (number != 0) {
                const std::string cmd = strprintf("SW%02ld;", number);
                SendToRadio(cmd.c_str(), static_cast<int>(cmd.size()));
                SetTimer(TIMER_USER_MACRO, 50);
                return;
            }
        }
        return;
    }
    if (g_k4) {
        const auto semi = text.find(';');
        if (semi != std::string::npos && semi < 9) SendToRadio(text.c_str(), static_cast<int>(semi + 1));
        return;
    }
    if (IsK3Group()) {
        if (len >= 3) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            if (c == 'H' || c == 'T') {
                const char cmd[6] = {'S', 'W', c, text[1], text[2], ';'};
                SendToRadio(cmd, 6);
            }
        }
        return;
    }
    if (g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp) {
        WriteTrace("M9000 Userkey");
        const int limit = len < 128 ? len : 128;
        int i = 0;
        while (i < limit && text[i] != ';') ++i;
        if (i < limit && i > 0) {
            const std::string cmd = "EX" + text.substr(0, static_cast<size_t>(i) + 1);
            SendToRadioActual(cmd.c_str(), static_cast<int>(cmd.size()));
            WriteTrace(strprintf("menu i=%d, len=%d", i, static_cast<int>(cmd.size())));
            WriteTrace(cmd);
        }
        return;
    }
    if (IsTs480Group() && (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S))
        SendMacroFile(text);
}
