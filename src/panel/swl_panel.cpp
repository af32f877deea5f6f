// The front panel's entry points that the core calls. Their bodies come with the panel itself; until then
// each writes one trace line naming itself.
#include "panel/swl_panel.h"

#include "core/trace_log.h"


void CSwlPanel::OnStepDown() { WriteTrace("pending CSwlPanel::OnStepDown"); }
void CSwlPanel::OnStepUp() { WriteTrace("pending CSwlPanel::OnStepUp"); }
void CSwlPanel::SetModeAM() { WriteTrace("pending CSwlPanel::SetModeAM"); }
void CSwlPanel::SetModeUSB() { WriteTrace("pending CSwlPanel::SetModeUSB"); }
void CSwlPanel::SetModeLSB() { WriteTrace("pending CSwlPanel::SetModeLSB"); }
void CSwlPanel::SetModeCW() { WriteTrace("pending CSwlPanel::SetModeCW"); }
void CSwlPanel::OnFm() { WriteTrace("pending CSwlPanel::OnFm"); }
void CSwlPanel::SetModeRTTY() { WriteTrace("pending CSwlPanel::SetModeRTTY"); }
void CSwlPanel::OnSplitButton() { WriteTrace("pending CSwlPanel::OnSplitButton"); }
void CSwlPanel::OnPreampAttn() { WriteTrace("pending CSwlPanel::OnPreampAttn"); }
void CSwlPanel::OnAEqualsB() { WriteTrace("pending CSwlPanel::OnAEqualsB"); }
void CSwlPanel::swapab() { WriteTrace("pending CSwlPanel::swapab"); }
void CSwlPanel::OnMeterSelect() { WriteTrace("pending CSwlPanel::OnMeterSelect"); }
void CSwlPanel::CreateToolTips() { WriteTrace("pending CSwlPanel::CreateToolTips"); }
void CSwlPanel::ActivateToolTips(int /*on*/) { WriteTrace("pending CSwlPanel::ActivateToolTips"); }
void CSwlPanel::UpdatePanel(double /*freq*/, char /*mode*/, int /*step*/, int /*filter*/) {
    WriteTrace("pending CSwlPanel::UpdatePanel");
}
void CSwlPanel::ShowVoxState() { WriteTrace("pending CSwlPanel::ShowVoxState"); }
void CSwlPanel::ShowLoggedOn() { WriteTrace("pending CSwlPanel::ShowLoggedOn"); }
void CSwlPanel::ShowKachinaAntennas(int /*rxB*/, int /*txB*/) {
    WriteTrace("pending CSwlPanel::ShowKachinaAntennas");
}
void CSwlPanel::ShowSavingSettings() { WriteTrace("pending CSwlPanel::ShowSavingSettings"); }
void CSwlPanel::ShowScanPressed() { WriteTrace("pending CSwlPanel::ShowScanPressed"); }
void CSwlPanel::ShowSpotReleased() { WriteTrace("pending CSwlPanel::ShowSpotReleased"); }
