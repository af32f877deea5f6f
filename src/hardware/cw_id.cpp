// The automatic CW station ID: the radio goes to CW at the ID power and a fixed speed, "de", the call sign
// and blanks are queued on the CW keyboard, and once the text has gone out power, mode, the CW offset,
// filter, VOX, keyer speed and element times come back, whichever transport carried it.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/dialog.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_cwidsavedpower = 0;
int g_cwidvox = 0;

namespace {

void ShowAndSendPower() {
    if (g_swlpanel) g_swlpanel->ShowTxPower();
    SetTxPower(g_power);
}

void RestorePower() {
    if (g_cwidpower == 0) return;
    g_cwidpower = g_power;
    g_power = g_cwidsavedpower;
    ShowAndSendPower();
}

void RestoreTiming() {
    g_spc = g_savedspc;
    g_dit = g_saveddit;
    g_dah = g_saveddah;
    g_bspc = g_savedbspc;
}

}  // namespace

// The ID needs something that can send its text: a running keyer link when one is configured, and a CW
// keyboard at all (a Yaesu radio without a keyer has none). Otherwise the radio would be left in CW at the
// ID power with the text never going out.
static bool CwIdCanSend() {
    if (g_operatorclient) return true;
    if (g_k1elkeyer) return K1ELidCommDev != INVALID_HANDLE_VALUE && g_k1elstate == 2;
    return !g_yaesu;
}

void SendCwId() {
    WriteTrace("SendCwId");
    if (!CwIdCanSend()) {
        WriteTrace("CW ID refused: no keyer");
        platform::ShowNotice(nullptr, "The automatic CW ID was not sent: the CW keyer is not available.");
        return;
    }
    g_savedmode = g_mode;
    g_cwsendstate = 1;
    if (g_cwidpower != 0) {
        if (g_cwidpower > g_power) g_cwidpower = g_power;
        g_cwidsavedpower = g_power;
        g_power = g_cwidpower;
        ShowAndSendPower();
    } else {
        g_cwidpower = g_power;
        g_cwidsavedpower = g_power;
    }
    g_savedfilter = g_rxfilter;
    // The restore when the tuning lock ends re-times with the operator's speed and weight.
    g_savedspeed = g_keyerwpm;
    g_savedweight = g_keyerweight;
    const int saved[4] = {g_savedspc, g_saveddit, g_saveddah, g_savedbspc};
    if (g_k1elkeyer)
        SetK1ELSpeed(20);
    else if (g_k2 == model::kK2 || model::IsTs570DOrLater(g_k2) || g_omni7)
        kstats(g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4 ? 26 : 20, g_keyerweight);
    // The ID's own element times; the saved copies keep the operator's.
    g_savedspc = saved[0];
    g_saveddit = saved[1];
    g_saveddah = saved[2];
    g_savedbspc = saved[3];
    g_bspc = 100;
    g_spc = 60;
    g_dit = 60;
    g_dah = 180;
    g_k1elmaxpending = 0;
    if (g_mainwin) g_mainwin->ShowModePanels();
    CwKeyboardChar('d');
    CwKeyboardChar('e');
    CwKeyboardChar(' ');
    for (char c : g_callsign) CwKeyboardChar(static_cast<unsigned char>(c));
    CwKeyboardChar(' ');
    g_mode = MODE_CW;
    SetMode(MODE_CW, MODE_CW);
    const double bfo = g_bfo / 1000000.0;
    radio_freq += g_savedmode == MODE_USB ? bfo : -bfo;
    setradiof();
    // VOX turned on for the ID is always turned off again by the restore.
    g_idvox = 0;
    if (IsK3Group()) {
        if (!g_voxstate) {
            g_idvox = 1;
            SetVoxState(1);
        }
    } else if (model::IsTs570DOrLater(g_k2) && !g_k1elkeyer && g_voxstate == 0) {
        g_idvox = 1;
        SetVoxState(1);
    }
    g_cwidvox = g_idvox;
    g_mode = g_savedmode;
    SetTuningLock(1000);
}

void EndCwId() {
    const bool restorenow = !(g_omni7 && g_dspversion != 1036 && !g_k1elkeyer);
    const bool text = CwTextMode();
    if (IsPowerSdrGroup() && !g_k1elkeyer && !slicemode::IsNetwork(g_slicemode)) {
        g_cwsendstate = 3;
        return;
    }
    if (!restorenow) {
        g_cwsendstate = 2;
    } else {
        RestorePower();
        g_cwsendstate = 0;
        g_specialtx = 3;
        SetTuningLock(g_kachina ? 4001 : 1501);
    }
    g_keyerstate = 0;
    g_cwdue = 0;
    RestoreTiming();
    if (rx331dir) g_rx331refresh = 4;
    g_txsinceid = 0;
    if (text && g_k1elkeyer)
        SetK1ELSpeed(0);
    else if (restorenow)
        kstats(g_keyerwpm, g_keyerweight);
    if (text) g_k1elmaxpending = 3;
}

void FinishCwIdFromRadio() {
    if (g_cwsendstate == 0) return;
    RestorePower();
    g_cwsendstate = 0;
    g_keyerstate = 0;
    g_cwdue = 0;
    g_k1elmaxpending = 3;
    // Mode, the CW offset, speed and element times, VOX and filter come back when the lock ends.
    g_specialtx = 3;
    SetTuningLock(1501);
}

void ProcessCwBufferReport(const char* reply, int len) {
    if (!reply || len < 5 || reply[4] != '2') return;
    if (g_cwsendstate == 3) {
        FinishCwIdFromRadio();
        return;
    }
    g_kyblockpending = 0;
}
