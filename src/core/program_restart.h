// Restarting the program from within, for a choice that takes effect only at start.
#pragma once

// Closes the program the normal way (its settings saved) and starts it again.
void RestartProgram();
// The exit save's outcome: a restart asked for goes ahead only when the settings were all saved, since the
// program started again reads them; otherwise it is called off and the operator is told why.
void RestartOnlyIfSaved(bool saved);
