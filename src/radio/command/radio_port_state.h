// The radio port's state beyond its handle: missing, or held closed for a restart.
#pragma once

// True while the radio hangs on a serial port that is named but not open (missing, in use, forbidden):
// nothing can be initialised there.
bool RadioPortMissing();
// Set while the radio's port was chosen together with another radio than the one this run drives: the
// port stays closed (no command of this run's family reaches it) until the restart.
extern int g_radioportheld;
