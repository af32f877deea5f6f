// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/main_win.h"
#include "core/trace_log.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"

// Until the wind-down is built, the close still saves and goes on to the exit step.
void wakeup2() {
    WriteTrace("pending wakeup2");
    SaveOper();
    if (g_mainwin) g_mainwin->SetTimer(TIMER_EXIT, 1000);
}

void AdjustPower() { WriteTrace("pending AdjustPower"); }

void SendCfgN() { WriteTrace("pending SendCfgN"); }

void SendCfgP() { WriteTrace("pending SendCfgP"); }

void xkbfo() { WriteTrace("pending xkbfo"); }

void SetTxTune(int /*on*/) { WriteTrace("pending SetTxTune"); }

void transmit_adj() { WriteTrace("pending transmit_adj"); }

// ---- Main-window members of this path ----

#include "core/main_win.h"

void VFOBChange(int /*on*/) { WriteTrace("pending VFOBChange"); }

void StartRadioByVersion() { WriteTrace("pending StartRadioByVersion"); }

// ---- Builders the panel-change pass calls ----

void TenTecTuneSequence() { WriteTrace("pending TenTecTuneSequence"); }
