// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"

// The handlers of the face's controls: buttons and menu commands (WM_COMMAND by id), sliders (the message
// numbered by the slider's id) and the knob and drag-scale notifications.
void CSwlPanel::OnPendingCommand(int id) { WriteTrace(strprintf("pending CSwlPanel command %d", id)); }

// Entry points of the application core.

void CSwlPanel::ShowVoxState() { WriteTrace("pending CSwlPanel::ShowVoxState"); }
void CSwlPanel::ShowLoggedOn() { WriteTrace("pending CSwlPanel::ShowLoggedOn"); }
void CSwlPanel::ShowKachinaAntennas(int /*rxB*/, int /*txB*/) {
    WriteTrace("pending CSwlPanel::ShowKachinaAntennas");
}
void CSwlPanel::ShowScanPressed() { WriteTrace("pending CSwlPanel::ShowScanPressed"); }
void CSwlPanel::ShowSpotReleased() { WriteTrace("pending CSwlPanel::ShowSpotReleased"); }
void CSwlPanel::ShowSavingSettings() { WriteTrace("pending CSwlPanel::ShowSavingSettings"); }

// Indicator setters the creation calls.

void CSwlPanel::ShowSwr(const std::string& /*text*/) { WriteTrace("pending CSwlPanel::ShowSwr"); }

void CSwlPanel::ShowDirectEntryLabel(int /*show*/) { WriteTrace("pending CSwlPanel::ShowDirectEntryLabel"); }

void CSwlPanel::ShowLostConnectionLabel(int /*show*/) {
    WriteTrace("pending CSwlPanel::ShowLostConnectionLabel");
}
