// Restarting the program from within, for a choice that takes effect only at start.
#pragma once

// Closes the program the normal way (its settings saved) and starts it again. When the settings cannot be
// written now the operator is told so and the program goes on: false.
bool RestartProgram();
// The exit save's outcome: a restart asked for goes ahead only when the settings were all saved, since the
// program started again reads them; otherwise it is called off and the operator is told why.
void RestartOnlyIfSaved(bool saved);
