// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "settingswin/settings_window.h"

// Links of the creation chain whose controls belong to pages not built yet.

void CTransOps::CreateColorsControls() { WriteTrace("pending CTransOps::CreateColorsControls"); }

void CTransOps::CreateAgcVoxKnobControls() { WriteTrace("pending CTransOps::CreateAgcVoxKnobControls"); }

void CTransOps::CreateScanEqTransverterControls() {
    WriteTrace("pending CTransOps::CreateScanEqTransverterControls");
}
