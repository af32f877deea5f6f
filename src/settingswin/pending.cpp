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

int CTransOps::GetExitState(ExitControl /*control*/) {
    WriteTrace("pending CTransOps::GetExitState");
    return -1;  // no control
}

bool CTransOps::GetExitText(int /*text*/, std::string& /*value*/) {
    WriteTrace("pending CTransOps::GetExitText");
    return false;  // no control
}

// Links of the creation chain whose controls belong to pages not built yet.
void CTransOps::CreateAntennaAgcControls() { WriteTrace("pending CTransOps::CreateAntennaAgcControls"); }

void CTransOps::CreateStepKeyerPortControls() {
    WriteTrace("pending CTransOps::CreateStepKeyerPortControls");
}

void CTransOps::CreateCwTransmitControls() { WriteTrace("pending CTransOps::CreateCwTransmitControls"); }

void CTransOps::CreateRttyControls() { WriteTrace("pending CTransOps::CreateRttyControls"); }

// ---- Main-window members of the settings window ----

#include "core/main_win.h"

void CMainWin::InitTxOps() { WriteTrace("pending CMainWin::InitTxOps"); }

void CMainWin::OnTxOpsPanelChanged() { WriteTrace("pending CMainWin::OnTxOpsPanelChanged"); }

void CMainWin::OnTxOpsPanelChangedPart2(int /*flag*/) {
    WriteTrace("pending CMainWin::OnTxOpsPanelChangedPart2");
}

void CTransOps::SetTxLoopCheck(int /*on*/) { WriteTrace("pending CTransOps::SetTxLoopCheck"); }

void CTransOps::SetSemiBreakInCheck(int /*on*/) { WriteTrace("pending CTransOps::SetSemiBreakInCheck"); }

void SetSettingsDriveText(const std::string& /*text*/) { WriteTrace("pending SetSettingsDriveText"); }

void ShowTxFilterEdges(const std::string& /*high*/, const std::string& /*low*/) {
    WriteTrace("pending ShowTxFilterEdges");
}

void SetSettingsDriveCheck(int /*on*/) { WriteTrace("pending SetSettingsDriveCheck"); }

void ShowRadioScaleFields(float /*scalex*/, float /*scaley*/) { WriteTrace("pending ShowRadioScaleFields"); }

int CTransOps::GetTxLoopCheck() {
    WriteTrace("pending CTransOps::GetTxLoopCheck");
    return 0;  // not set
}
