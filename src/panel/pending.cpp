// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"

void CSwlPanel::SelectFilter(int /*index*/) { WriteTrace("pending CSwlPanel::SelectFilter"); }

// The handlers of the face's controls: buttons and menu commands (WM_COMMAND by id), sliders (the message
// numbered by the slider's id) and the knob and drag-scale notifications.
void CSwlPanel::OnPanelCommand(int id) { WriteTrace(strprintf("pending CSwlPanel command %d", id)); }

void CSwlPanel::OnSliderMessage(int id, LPARAM value) {
    WriteTrace(strprintf("pending CSwlPanel slider %d %ld", id, static_cast<long>(value)));
}

void CSwlPanel::OnWidgetMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    WriteTrace(strprintf("pending CSwlPanel notification %#x %lu %ld", msg,
                         static_cast<unsigned long>(wParam), static_cast<long>(lParam)));
}

// Entry points of the application core.
void CSwlPanel::OnStepDown() { WriteTrace("pending CSwlPanel::OnStepDown"); }
void CSwlPanel::OnStepUp() { WriteTrace("pending CSwlPanel::OnStepUp"); }
void CSwlPanel::SetModeAM() { WriteTrace("pending CSwlPanel::SetModeAM"); }
void CSwlPanel::SetModeUSB() { WriteTrace("pending CSwlPanel::SetModeUSB"); }
void CSwlPanel::SetModeLSB() { WriteTrace("pending CSwlPanel::SetModeLSB"); }
void CSwlPanel::SetModeCW() { WriteTrace("pending CSwlPanel::SetModeCW"); }
void CSwlPanel::OnFm() { WriteTrace("pending CSwlPanel::OnFm"); }
void CSwlPanel::SetModeSAM() { WriteTrace("pending CSwlPanel::SetModeSAM"); }
void CSwlPanel::SetModeData() { WriteTrace("pending CSwlPanel::SetModeData"); }
void CSwlPanel::SetModeCWR() { WriteTrace("pending CSwlPanel::SetModeCWR"); }
void CSwlPanel::ShowModeButtons() { WriteTrace("pending CSwlPanel::ShowModeButtons"); }
void CSwlPanel::SetModeRTTY() { WriteTrace("pending CSwlPanel::SetModeRTTY"); }
void CSwlPanel::OnSplitButton() { WriteTrace("pending CSwlPanel::OnSplitButton"); }
void CSwlPanel::OnPreampAttn() { WriteTrace("pending CSwlPanel::OnPreampAttn"); }
void CSwlPanel::OnAEqualsB() { WriteTrace("pending CSwlPanel::OnAEqualsB"); }
void CSwlPanel::swapab() { WriteTrace("pending CSwlPanel::swapab"); }
void CSwlPanel::OnMeterSelect() { WriteTrace("pending CSwlPanel::OnMeterSelect"); }

void CSwlPanel::ShowVoxState() { WriteTrace("pending CSwlPanel::ShowVoxState"); }
void CSwlPanel::ShowLoggedOn() { WriteTrace("pending CSwlPanel::ShowLoggedOn"); }
void CSwlPanel::ShowKachinaAntennas(int /*rxB*/, int /*txB*/) {
    WriteTrace("pending CSwlPanel::ShowKachinaAntennas");
}
void CSwlPanel::ShowScanPressed() { WriteTrace("pending CSwlPanel::ShowScanPressed"); }
void CSwlPanel::ShowSpotReleased() { WriteTrace("pending CSwlPanel::ShowSpotReleased"); }
void CSwlPanel::ShowSavingSettings() { WriteTrace("pending CSwlPanel::ShowSavingSettings"); }

// Indicator setters the creation calls.
void CSwlPanel::ShowSQ() { WriteTrace("pending CSwlPanel::ShowSQ"); }
void CSwlPanel::ShowIfNbLevel() { WriteTrace("pending CSwlPanel::ShowIfNbLevel"); }
void CSwlPanel::ShowStepB() { WriteTrace("pending CSwlPanel::ShowStepB"); }

void CSwlPanel::ShowSwr(const std::string& /*text*/) { WriteTrace("pending CSwlPanel::ShowSwr"); }

void CSwlPanel::SetFilterIndex(int /*index*/) { WriteTrace("pending CSwlPanel::SetFilterIndex"); }

void CSwlPanel::saveband(double /*freq*/, int /*band*/) { WriteTrace("pending CSwlPanel::saveband"); }

void CSwlPanel::ShowDirectEntryLabel(int /*show*/) { WriteTrace("pending CSwlPanel::ShowDirectEntryLabel"); }

void CSwlPanel::ShowLostConnectionLabel(int /*show*/) {
    WriteTrace("pending CSwlPanel::ShowLostConnectionLabel");
}

std::string CSwlPanel::FormatFilterText(const std::string& text) {
    WriteTrace("pending CSwlPanel::FormatFilterText");
    return text;  // shown as the table holds it
}

void CSwlPanel::onselecthamband(int /*band*/) { WriteTrace("pending CSwlPanel::onselecthamband"); }

void CSwlPanel::ShowBandButtons() { WriteTrace("pending CSwlPanel::ShowBandButtons"); }
