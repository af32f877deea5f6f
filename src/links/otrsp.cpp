// The OTRSP two-radio switch on a logging port: the radio is a Flex 6000 whose slice 0 is radio 1 and
// slice 1 radio 2. Commands end with a carriage return; transmit and receive selections move the transmit
// slice and the receive audio, and each command is echoed back to the switch's program.
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "links/outside_links.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"

char g_otrsprx = '1';
char g_otrspstereo = 0;

namespace {

constexpr int kCarryMax = 100;

bool PanelSplit() { return g_swlpanel != nullptr && g_swlpanel->Split() != 0; }

// Answers and echoes reach the switch's port only, which is otherwise closed to the CAT echo.
void ToSwitch(const std::string& text) {
    const int saved = activeTHP;
    activeTHP = g_otrspthp;
    g_otrspclosed = 0;
    SendToTHPActual(text.data(), static_cast<int>(text.size()));
    g_otrspclosed = 1;
    activeTHP = saved;
}

void Transmit(int radio, const std::string& command) {
    WriteTrace(strprintf("fsizecr %d, activethp %d", static_cast<int>(command.size()) + 1, activeTHP));
    if ((radio == 1 && PanelSplit()) || (radio == 2 && !PanelSplit())) {
        SetF6000Audio(0, 1);
        SetF6000Audio(1, 1);
        // The radio's delay holds the switch-over, not the window.
        if (g_f6kotrspdelay > 0) UiPause(static_cast<DWORD>(g_f6kotrspdelay));
        UiThen([radio] {
            SetF6000TX(radio - 1);
            OtrspSelectRadio(g_otrsprx, g_otrspstereo);
        });
    }
    UiThen([command] { ToSwitch(command + "\r"); });
}

void Receive(const std::string& command) {
    const char digit = command[2];
    const int slice = digit - '1';
    if (command.size() == 3) {
        SetF6000Audio(1 - slice, 1);
        SetF6000Audio(slice, 0);
        SetF6000AudioPan(slice, 50);
        SetSidetoneLevel(0);
        g_otrsprx = digit;
        g_otrspstereo = 0;
        ToSwitch(command + "\r");
        return;
    }
    const char letter = command[3];
    SetF6000AudioPan(0, letter == 'S' ? 0 : 100);
    SetF6000AudioPan(1, letter == 'S' ? 100 : 0);
    SetF6000Audio(0, 0);
    SetF6000Audio(1, 0);
    g_otrsprx = digit;
    g_otrspstereo = letter;
    ToSwitch(command + "\r");
    if (g_mainwin) {
        g_mainwin->KillTimer(TIMER_SIDETONE);
        g_mainwin->SetTimer(TIMER_SIDETONE, 400);
    }
}

// Runs one command (without its carriage return); false when it is not one the switch speaks.
bool RunCommand(const std::string& c) {
    if (c == "TX1" || c == "TX2") {
        Transmit(c[2] - '0', c);
    } else if (c == "RX1" || c == "RX2" || c == "RX1S" || c == "RX2S" || c == "RX1R" || c == "RX2R") {
        Receive(c);
    } else if (c == "?TX") {
        ToSwitch(PanelSplit() ? "TX2\r" : "TX1\r");
    } else if (c == "?RX") {
        std::string answer = std::string("RX") + g_otrsprx;
        if (g_otrspstereo != 0) answer += g_otrspstereo;
        ToSwitch(answer + "\r");
    } else {
        return false;
    }
    return true;
}

}  // namespace

int otrspparse(char* carry, char* text, int len) {
    WriteTrace("otrspparse");
    if (text == nullptr || len <= 0) return 0;
    for (int i = 0; i < len; ++i)
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
    int pos = 0;
    while (pos < len) {
        const void* cr = std::memchr(text + pos, '\r', static_cast<size_t>(len - pos));
        if (cr == nullptr) {
            // An unfinished command waits for the rest of its text; an overlong one is dropped.
            const int rest = len - pos;
            if (rest > kCarryMax || carry == nullptr) return 0;
            std::memmove(carry, text + pos, static_cast<size_t>(rest));
            return rest;
        }
        const int end = static_cast<int>(static_cast<const char*>(cr) - text);
        const std::string command(text + pos, static_cast<size_t>(end - pos));
        if (RunCommand(command))
            pos = end + 1;
        else
            ++pos;
    }
    return 0;
}

void OtrspSelectRadio(char rx, char stereo) {
    if (g_f6kotrspdelay > 0) UiPause(static_cast<DWORD>(g_f6kotrspdelay));
    UiThen([rx, stereo] {
        if (stereo == 'S' || stereo == 'R') {
            SetF6000Audio(0, 0);
            SetF6000Audio(1, 0);
        } else if (rx == '1') {
            SetF6000Audio(0, 0);
        } else if (rx == '2') {
            SetF6000Audio(1, 0);
        }
    });
}
