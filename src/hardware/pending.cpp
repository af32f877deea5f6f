// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "hardware/station_hardware.h"

// The parameter names stand in comments so that the signature still matches the header while the
// unused arguments raise no compiler warning; neither value reaches the trace, so calls with
// different actions leave the same text.
void DoSurfaceAction(int /*action*/, char /*key*/) { WriteTrace("pending DoSurfaceAction"); }

void AddTuneSteps(int /*delta*/) { WriteTrace("pending AddTuneSteps"); }

void ProcessPodKey(const char* /*buf*/, int /*offset*/) { WriteTrace("pending ProcessPodKey"); }

void OnTmate2MultiChange() { WriteTrace("pending OnTmate2MultiChange"); }

// Nothing here limits the rate: a caller that polls on a timer adds one trace request per tick.
void PollTmate2() { WriteTrace("pending PollTmate2"); }

// No shared state changes here; g_tmate2 keeps whatever value it had, so code that tests it after
// this call sees the same answer as before.
void CloseTmate2() { WriteTrace("pending CloseTmate2"); }

void ShowTmate2Freq(double /*freq*/) { WriteTrace("pending ShowTmate2Freq"); }

void ShowTmate2Mode(char /*mode*/) { WriteTrace("pending ShowTmate2Mode"); }

void ShowTmate2SMeter(int /*value*/) { WriteTrace("pending ShowTmate2SMeter"); }

void ShowTmate2Split() { WriteTrace("pending ShowTmate2Split"); }

void ShowKnobFunction() { WriteTrace("pending ShowKnobFunction"); }

void UpdateFlexKnobLeds() { WriteTrace("pending UpdateFlexKnobLeds"); }

void ReadFlexKnobPort() { WriteTrace("pending ReadFlexKnobPort"); }

void OpenTuningKnobPort() { WriteTrace("pending OpenTuningKnobPort"); }

// The buffer is not read, so a null pointer, a zero length or binary bytes all give the same
// single trace request.
void SendToTuningKnob(const char* /*bytes*/, int /*len*/) { WriteTrace("pending SendToTuningKnob"); }

void ReadTuningKnobPort() { WriteTrace("pending ReadTuningKnobPort"); }

void LoadFlexKnobAssignments() { WriteTrace("pending LoadFlexKnobAssignments"); }

void LoadTmate2Assignments() { WriteTrace("pending LoadTmate2Assignments"); }

void Load302Assignments() { WriteTrace("pending Load302Assignments"); }

void OpenK1elPort() { WriteTrace("pending OpenK1elPort"); }

void ReadK1ELPort() { WriteTrace("pending ReadK1ELPort"); }

void SendToK1el(const char* /*bytes*/, int /*len*/) { WriteTrace("pending SendToK1el"); }

void SendKeyboardQueue() { WriteTrace("pending SendKeyboardQueue"); }

void SendCwId() { WriteTrace("pending SendCwId"); }

void kstats(int /*speed*/, int /*weight*/) { WriteTrace("pending kstats"); }

void OnCwMem1() { WriteTrace("pending OnCwMem1"); }

void OnCwMem2() { WriteTrace("pending OnCwMem2"); }

void OnCwMem3() { WriteTrace("pending OnCwMem3"); }

void OnCwMem4() { WriteTrace("pending OnCwMem4"); }

void OnCwMem5() { WriteTrace("pending OnCwMem5"); }

void OnCwAbort() { WriteTrace("pending OnCwAbort"); }

void OpenLdgTunerPort() { WriteTrace("pending OpenLdgTunerPort"); }

void ReadLdgTunerPort() { WriteTrace("pending ReadLdgTunerPort"); }

// Neither buffer is read or changed. The result is the new carried length, not a success code, so
// a caller that stores it begins its next read with nothing carried.
int ParseLdgReply(int /*carried*/, int /*newlen*/, char* /*carry*/, char* /*buf*/) {
    WriteTrace("pending ParseLdgReply");
    // With carried 5 and newlen 3 the answer is still 0, which means all eight bytes count as used
    // up.
    return 0;
}

void SendToLdg(const char* /*bytes*/, int /*len*/) { WriteTrace("pending SendToLdg"); }

void RecallTunerMemory() { WriteTrace("pending RecallTunerMemory"); }

void attimer() { WriteTrace("pending attimer"); }

void EndTuneCycle() { WriteTrace("pending EndTuneCycle"); }

void checkdenkovi() { WriteTrace("pending checkdenkovi"); }

void CloseDenkovi() { WriteTrace("pending CloseDenkovi"); }

void CloseDelcom() { WriteTrace("pending CloseDelcom"); }

void SetAntennaOutput(int /*setting*/) { WriteTrace("pending SetAntennaOutput"); }

void ReadLdg6Port() { WriteTrace("pending ReadLdg6Port"); }

void OpenLp500() { WriteTrace("pending OpenLp500"); }

// Unlike the other int functions here, which answer 0, this one must answer -1, because the header
// defines that value as the port failing to open.
int OpenPortTalk() {
    WriteTrace("pending OpenPortTalk");
    return -1;  // the driver is not available
}

void OnAgConnect(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending OnAgConnect"); }

void AG_4o3a_ReadData(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending AG_4o3a_ReadData"); }

// The lost argument is left out of the trace, so the line does not show which value the caller
// passed.
void AG_4o3a_TimeOut(int /*lost*/) { WriteTrace("pending AG_4o3a_TimeOut"); }

void ConnectTo4o3a_rg() { WriteTrace("pending ConnectTo4o3a_rg"); }

void OnRgConnect(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending OnRgConnect"); }

void RG_4o3a_ReadData(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending RG_4o3a_ReadData"); }

void RG_4o3a_TimeOut() { WriteTrace("pending RG_4o3a_TimeOut"); }

void PollRotatorGenius() { WriteTrace("pending PollRotatorGenius"); }

void SendToSteppir(const char* /*bytes*/, int /*len*/) { WriteTrace("pending SendToSteppir"); }

// LDGidCommDev is neither closed nor reset here, so a test of that handle gives the same result
// before and after the call.
void CloseLdgTunerPort() { WriteTrace("pending CloseLdgTunerPort"); }

void CloseFlexKnobPort() { WriteTrace("pending CloseFlexKnobPort"); }

void CloseSteppirPort() { WriteTrace("pending CloseSteppirPort"); }

// ---- Main-window members of the station hardware ----

#include "core/main_win.h"

// The code goes into the trace in decimal, so a call with code 5 ends its line in "memsub 5"; the
// two long arguments are dropped and the result is 0 for every code.
long CMainWin::memsub(int code, long /*a*/, long /*b*/) {
    WriteTrace("pending CMainWin::memsub " + std::to_string(code));
    return 0;
}

void CMainWin::setldgauto_antenna() { WriteTrace("pending CMainWin::setldgauto_antenna"); }

void CMainWin::SendToLdg6(const char* /*bytes*/, int /*len*/) { WriteTrace("pending CMainWin::SendToLdg6"); }

void CMainWin::setadr(int /*value*/) { WriteTrace("pending CMainWin::setadr"); }

void CMainWin::InitFlexKnob(int /*flag*/) { WriteTrace("pending CMainWin::InitFlexKnob"); }

void CMainWin::InitControlSurfaces(int /*flag*/) { WriteTrace("pending CMainWin::InitControlSurfaces"); }

void CMainWin::OpenMidiController() { WriteTrace("pending CMainWin::OpenMidiController"); }

void CMainWin::OpenDenkovi() { WriteTrace("pending CMainWin::OpenDenkovi"); }

void CMainWin::SetBandDataByFreq() { WriteTrace("pending CMainWin::SetBandDataByFreq"); }

void CMainWin::SetTxLoopState(int /*on*/) { WriteTrace("pending CMainWin::SetTxLoopState"); }

// Port and value are not traced, so two writes with different values cannot be told apart in the
// trace.
void CMainWin::WriteBandOutputs(int /*port*/, int /*value*/) {
    WriteTrace("pending CMainWin::WriteBandOutputs");
}

// The base class handler is not called, so the character goes no further from here.
void CMainWin::OnChar(UINT /*nChar*/, UINT /*repCnt*/, UINT /*flags*/) {
    WriteTrace("pending CMainWin::OnChar");
}

// The step in zDelta is not passed to AddTuneSteps, so turning the wheel does not tune through
// this handler.
BOOL CMainWin::OnMouseWheel(UINT /*flags*/, short /*zDelta*/, CPoint /*point*/) {
    WriteTrace("pending CMainWin::OnMouseWheel");
    // FALSE is the handler's answer for every wheel step, whatever its size or direction.
    return FALSE;
}

void CMainWin::OnCwKeyboardToggle() { WriteTrace("pending CMainWin::OnCwKeyboardToggle"); }

void CMainWin::ShowModePanels() { WriteTrace("pending CMainWin::ShowModePanels"); }

void CloseK1elPort() { WriteTrace("pending CloseK1elPort"); }

// The result is a count of bytes written, so a caller that compares it with len, say 6, sees 0 and
// can tell that the command did not go out.
int SendToExpert(const char* /*bytes*/, int /*len*/) {
    WriteTrace("pending SendToExpert");
    return 0;  // nothing written
}
