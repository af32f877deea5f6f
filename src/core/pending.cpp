// Operations of the core that are not built yet: each writes one trace line naming itself and gives the
// neutral answer. An operation leaves this file when it is built.

#include "core/main_win.h"
#include "core/trace_log.h"
#include "shared/ids.h"

void CMainWin::OnOneSecond() { WriteTrace("pending CMainWin::OnOneSecond"); }

void CMainWin::OnSerialPoll() { WriteTrace("pending CMainWin::OnSerialPoll"); }

void CMainWin::OnMeterCycle() { WriteTrace("pending CMainWin::OnMeterCycle"); }

void CMainWin::OnIdReminder() { WriteTrace("pending CMainWin::OnIdReminder"); }

void CMainWin::OnScanStep() { WriteTrace("pending CMainWin::OnScanStep"); }

void CMainWin::OnRxFollowup() { WriteTrace("pending CMainWin::OnRxFollowup"); }

void CMainWin::OnTunerWait() { WriteTrace("pending CMainWin::OnTunerWait"); }

void CMainWin::OnCommandQueueTimeout() { WriteTrace("pending CMainWin::OnCommandQueueTimeout"); }

void CMainWin::OnPulseTune() { WriteTrace("pending CMainWin::OnPulseTune"); }

void CMainWin::OnTuningEnd() { WriteTrace("pending CMainWin::OnTuningEnd"); }

void CMainWin::OnUserMacro() { WriteTrace("pending CMainWin::OnUserMacro"); }

void CMainWin::OnKeyerPoll() { WriteTrace("pending CMainWin::OnKeyerPoll"); }

void CMainWin::OnExtPoll() { WriteTrace("pending CMainWin::OnExtPoll"); }

