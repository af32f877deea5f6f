// The frequency scan's part of the settings apply step: its settings fields (stage 2), the RX-400's scan
// lockout ranges and the scan buttons (stage 3).
#pragma once

class CMainWin;
class CTransOps;

namespace apply {
// "Frequency Start (MHz)", "Frequency Stop (MHz)", the increment, dwell, dead and gaze times: a refused
// value keeps the stored one and the field shows it again.
void ScanBlock(CTransOps& w);
}  // namespace apply

// The three lockout buttons of the RX-400 page, each a push button: add, delete or list the ranges.
void ApplyScanLockouts(CTransOps* w);
// The four frequency-scan buttons: start (inside the range when VFO A already is), stop, pause, restart.
void ApplyFrequencyScan(CMainWin* main, CTransOps* w);
// Lockout commands still waiting for their pause before going out (0 when none).
int PendingLockoutSteps();
