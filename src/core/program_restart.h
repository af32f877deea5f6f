// Restarting the program from within, for a choice that takes effect only at start.
#pragma once

// Closes the program the normal way (its settings saved) and starts it again.
void RestartProgram();
