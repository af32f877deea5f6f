// The apply step's frequency-scan buttons and the RX-400's scan lockout ranges.
#pragma once

class CMainWin;
class CTransOps;

// The three lockout buttons of the RX-400 page, each a push button: add, delete or list the ranges.
void ApplyScanLockouts(CTransOps* w);
// The four frequency-scan buttons: start (inside the range when VFO A already is), stop, pause, restart.
void ApplyFrequencyScan(CMainWin* main, CTransOps* w);
// Lockout commands still waiting for their pause before going out (0 when none).
int PendingLockoutSteps();
