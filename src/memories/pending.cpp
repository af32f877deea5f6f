// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "memories/memories.h"

void SpectrumSweep() { WriteTrace("pending SpectrumSweep"); }

void StopSpectrumSweep() { WriteTrace("pending StopSpectrumSweep"); }

void Signallevel(double /*freq*/, unsigned int /*level*/) { WriteTrace("pending Signallevel"); }

void CSweepPanel::OnSweep() { WriteTrace("pending CSweepPanel::OnSweep"); }

void CSweepPanel::OnStop() { WriteTrace("pending CSweepPanel::OnStop"); }

void CSweepPanel::SetCursorFrequency(double /*freq*/) {
    WriteTrace("pending CSweepPanel::SetCursorFrequency");
}

void CSweepPanel::OnRange() { WriteTrace("pending CSweepPanel::OnRange"); }

void CSweepPanel::OnStyleOrPulse() { WriteTrace("pending CSweepPanel::OnStyleOrPulse"); }

void CSweepPanel::OnRepeatMode() { WriteTrace("pending CSweepPanel::OnRepeatMode"); }

void CSweepPanel::OnCenterMode() { WriteTrace("pending CSweepPanel::OnCenterMode"); }

void CSweepPanel::OnScale() { WriteTrace("pending CSweepPanel::OnScale"); }

void CSweepPanel::EnableSweepControls() { WriteTrace("pending CSweepPanel::EnableSweepControls"); }

void CCWPanel::OnPopOut() { WriteTrace("pending CCWPanel::OnPopOut"); }

void CCWPanel::OnClose() { WriteTrace("pending CCWPanel::OnClose"); }

int CWorldTime::DoModal() {
    WriteTrace("pending CWorldTime::DoModal");
    return 2;  // IDCANCEL
}

int CTuneSel::DoModal() {
    WriteTrace("pending CTuneSel::DoModal");
    return 2;  // IDCANCEL
}

void GiveFocusToParent(CWnd* /*wnd*/) { WriteTrace("pending GiveFocusToParent"); }

void ShowScratchPadField(int /*field*/, const std::string& /*text*/) {
    WriteTrace("pending ShowScratchPadField");
}

int CSweepPanel::GetListSelection(SweepList /*list*/) {
    WriteTrace("pending CSweepPanel::GetListSelection");
    return -1;  // no list
}

bool CSweepPanel::GetFrequencyText(std::string& /*text*/) {
    WriteTrace("pending CSweepPanel::GetFrequencyText");
    return false;  // no field
}

bool CSSBPanel::GetMemoryText(int /*n*/, std::string& /*text*/) {
    WriteTrace("pending CSSBPanel::GetMemoryText");
    return false;  // no field
}
