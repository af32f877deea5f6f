// The panel's PTT button and toggle, and the power steps of the keyboard (five steps of the 0..255 power
// scale at a time).
#include <algorithm>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "panel/swl_panel.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

namespace {
int g_savedauxthang = 0;
}

namespace {
// The PTT button's keying, shared with the control surfaces: in the pulse-tune mode the amplifier-tune
// pulse level goes out while keyed and the saved transmit hang comes back on release.
void KeyPtt(int on) {
    if (on) {
        g_savedauxthang = g_auxthang;
        KeyOnTransmit();
        g_pttstate = 1;
        if (g_pulsetune && g_txamptunepulse) {
            SendC1KLevel(128);
            g_pulsephase = 1;
            if (g_mainwin) g_mainwin->SetTimer(TIMER_PULSE_TUNE, 20);
        }
    } else {
        if (g_pulsetune) SendC1KLevel(g_savedauxthang);
        if (g_mainwin) g_mainwin->KillTimer(TIMER_PULSE_TUNE);
        g_pulsephase = 0;
        KeyOffReceive();
        g_pttstate = 0;
    }
}
}  // namespace

void OnPttButton() {
    if (g_remotepodptttoggle) return;
    WriteTrace(g_pttheld ? "PTT On" : "PTT Off");
    KeyPtt(g_pttheld);
}

void SetPttState(int on) { KeyPtt(on); }

void OnPttToggle() {
    if (g_pttstate == 1) {
        g_pttstate = 0;
        WriteTrace("keyoff 3");
        KeyOffReceive();
    } else {
        g_pttstate = 1;
        KeyOnTransmit();
    }
}

void OnPowerUp() {
    g_power = std::min(g_power + 5, 255);
    SetTxPower(g_power);
}

void OnPowerDown() {
    g_power = std::max(g_power - 5, 0);
    SetTxPower(g_power);
    if (g_swlpanel) g_swlpanel->ShowTxPower();
}
