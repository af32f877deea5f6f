// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "settingswin/settings_window.h"

void CTransOps::SetKeyerWeightSlider() { WriteTrace("pending CTransOps::SetKeyerWeightSlider"); }

void CTransOps::SetKeyerDitWeightSlider() { WriteTrace("pending CTransOps::SetKeyerDitWeightSlider"); }

void CTransOps::SetKeyerSpaceWeightSlider() { WriteTrace("pending CTransOps::SetKeyerSpaceWeightSlider"); }

int CTransOps::GetKeyerWeightSlider() {
    WriteTrace("pending CTransOps::GetKeyerWeightSlider");
    return -1;  // no slider
}

int CTransOps::GetKeyerDitWeightSlider() {
    WriteTrace("pending CTransOps::GetKeyerDitWeightSlider");
    return -1;  // no slider
}

int CTransOps::GetKeyerSpaceWeightSlider() {
    WriteTrace("pending CTransOps::GetKeyerSpaceWeightSlider");
    return -1;  // no slider
}

// Links of the creation chain whose controls belong to pages not built yet.
void CTransOps::CreateAntennaAgcControls() { WriteTrace("pending CTransOps::CreateAntennaAgcControls"); }

void CTransOps::CreateStepKeyerPortControls() {
    WriteTrace("pending CTransOps::CreateStepKeyerPortControls");
}

void CTransOps::CreateCwTransmitControls() { WriteTrace("pending CTransOps::CreateCwTransmitControls"); }

void CTransOps::CreateRttyControls() { WriteTrace("pending CTransOps::CreateRttyControls"); }

void CTransOps::CreateColorsControls() { WriteTrace("pending CTransOps::CreateColorsControls"); }

void CTransOps::CreateAgcVoxKnobControls() { WriteTrace("pending CTransOps::CreateAgcVoxKnobControls"); }

void CTransOps::CreateScanEqTransverterControls() {
    WriteTrace("pending CTransOps::CreateScanEqTransverterControls");
}

// ---- Main-window members of the settings window ----

#include "core/main_win.h"

void CMainWin::OnTxOpsPanelChanged() { WriteTrace("pending CMainWin::OnTxOpsPanelChanged"); }

void CMainWin::OnTxOpsPanelChangedPart2(int /*flag*/) {
    WriteTrace("pending CMainWin::OnTxOpsPanelChangedPart2");
}
