// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "memories/memories.h"

void FreeStationList() { WriteTrace("pending FreeStationList"); }

void BuildStationIndex() { WriteTrace("pending BuildStationIndex"); }

int FindStationAtFrequency(double /*freq*/) {
    WriteTrace("pending FindStationAtFrequency");
    return -1;  // no station
}

void TuneToStation(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending TuneToStation"); }

void SaveRadioMemories() { WriteTrace("pending SaveRadioMemories"); }

void RestoreRadioMemories() { WriteTrace("pending RestoreRadioMemories"); }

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

void CStationWnd::FillList() { WriteTrace("pending CStationWnd::FillList"); }

void CStationWnd::TuneNextStation(int /*current*/) { WriteTrace("pending CStationWnd::TuneNextStation"); }

void CCWPanel::OnPopOut() { WriteTrace("pending CCWPanel::OnPopOut"); }

void CCWPanel::OnClose() { WriteTrace("pending CCWPanel::OnClose"); }

int CWorldTime::DoModal() {
    WriteTrace("pending CWorldTime::DoModal");
    return 2;  // IDCANCEL
}

int CEditStationDialog::DoModal() {
    WriteTrace("pending CEditStationDialog::DoModal");
    return 2;  // IDCANCEL
}

int CEditStationDialogPCCW::DoModal() {
    WriteTrace("pending CEditStationDialogPCCW::DoModal");
    return 2;  // IDCANCEL
}

int CTuneSel::DoModal() {
    WriteTrace("pending CTuneSel::DoModal");
    return 2;  // IDCANCEL
}

void GiveFocusToParent(CWnd* /*wnd*/) { WriteTrace("pending GiveFocusToParent"); }

// ---- Main-window members of the memory files ----

#include "core/main_win.h"

void CMainWin::ReloadMemoryFile() { WriteTrace("pending CMainWin::ReloadMemoryFile"); }

void CMainWin::OpenMemoryFile() { WriteTrace("pending CMainWin::OpenMemoryFile"); }

void CMainWin::CloseMemoryFile() { WriteTrace("pending CMainWin::CloseMemoryFile"); }

void CMainWin::OnFileSave() { WriteTrace("pending CMainWin::OnFileSave"); }

void CMainWin::SaveMemoryFileAs() { WriteTrace("pending CMainWin::SaveMemoryFileAs"); }

void CMainWin::ImportMemories() { WriteTrace("pending CMainWin::ImportMemories"); }

void CMainWin::ExportMemories() { WriteTrace("pending CMainWin::ExportMemories"); }

void CMainWin::OnSaveRadioMemories() { WriteTrace("pending CMainWin::OnSaveRadioMemories"); }

void CMainWin::OnRestoreRadioMemories() { WriteTrace("pending CMainWin::OnRestoreRadioMemories"); }

void ShowScratchPadField(int /*field*/, const std::string& /*text*/) {
    WriteTrace("pending ShowScratchPadField");
}

void CloseMemoryTransferFile() { WriteTrace("pending CloseMemoryTransferFile"); }
