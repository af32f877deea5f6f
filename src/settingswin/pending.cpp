// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "settingswin/apply_steps.h"
#include "settingswin/settings_window.h"

int CTransOps::GetExitState(ExitControl /*control*/) {
    WriteTrace("pending CTransOps::GetExitState");
    return -1;  // no control
}

bool CTransOps::GetExitText(int /*text*/, std::string& /*value*/) {
    WriteTrace("pending CTransOps::GetExitText");
    return false;  // no control
}

// Links of the creation chain whose controls belong to pages not built yet.

void CTransOps::CreateColorsControls() { WriteTrace("pending CTransOps::CreateColorsControls"); }

void CTransOps::CreateAgcVoxKnobControls() { WriteTrace("pending CTransOps::CreateAgcVoxKnobControls"); }

void CTransOps::CreateScanEqTransverterControls() {
    WriteTrace("pending CTransOps::CreateScanEqTransverterControls");
}

// ---- Main-window members of the settings window ----

#include "core/main_win.h"

void CMainWin::InitTxOps() { WriteTrace("pending CMainWin::InitTxOps"); }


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
