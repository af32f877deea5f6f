// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "hardware/station_hardware.h"

void DoSurfaceAction(int /*action*/, char /*key*/) { WriteTrace("pending DoSurfaceAction"); }

void AddTuneSteps(int /*delta*/) { WriteTrace("pending AddTuneSteps"); }

void ProcessPodKey(const char* /*buf*/, int /*offset*/) { WriteTrace("pending ProcessPodKey"); }

void OnTmate2MultiChange() { WriteTrace("pending OnTmate2MultiChange"); }

void PollTmate2() { WriteTrace("pending PollTmate2"); }

void CloseTmate2() { WriteTrace("pending CloseTmate2"); }

void ShowTmate2Freq(double /*freq*/) { WriteTrace("pending ShowTmate2Freq"); }

void ShowTmate2Mode(char /*mode*/) { WriteTrace("pending ShowTmate2Mode"); }

void ShowTmate2SMeter(int /*value*/) { WriteTrace("pending ShowTmate2SMeter"); }

void ShowTmate2Split() { WriteTrace("pending ShowTmate2Split"); }

void ShowKnobFunction() { WriteTrace("pending ShowKnobFunction"); }

void UpdateFlexKnobLeds() { WriteTrace("pending UpdateFlexKnobLeds"); }

void ReadFlexKnobPort() { WriteTrace("pending ReadFlexKnobPort"); }

void OpenTuningKnobPort() { WriteTrace("pending OpenTuningKnobPort"); }

void SendToTuningKnob(const char* /*bytes*/, int /*len*/) { WriteTrace("pending SendToTuningKnob"); }

void ReadTuningKnobPort() { WriteTrace("pending ReadTuningKnobPort"); }

void LoadFlexKnobAssignments() { WriteTrace("pending LoadFlexKnobAssignments"); }

void LoadTmate2Assignments() { WriteTrace("pending LoadTmate2Assignments"); }

void Load302Assignments() { WriteTrace("pending Load302Assignments"); }


void CloseFlexKnobPort() { WriteTrace("pending CloseFlexKnobPort"); }

// ---- Main-window members of the station hardware ----

#include "core/main_win.h"

void CMainWin::InitFlexKnob(int /*flag*/) { WriteTrace("pending CMainWin::InitFlexKnob"); }

void CMainWin::InitControlSurfaces(int /*flag*/) { WriteTrace("pending CMainWin::InitControlSurfaces"); }

void CMainWin::OpenMidiController() { WriteTrace("pending CMainWin::OpenMidiController"); }

void CMainWin::OnChar(UINT /*nChar*/, UINT /*repCnt*/, UINT /*flags*/) {
    WriteTrace("pending CMainWin::OnChar");
}

BOOL CMainWin::OnMouseWheel(UINT /*flags*/, short /*zDelta*/, CPoint /*point*/) {
    WriteTrace("pending CMainWin::OnMouseWheel");
    return FALSE;
}

