// State read by the radio poll.
#pragma once

// Omni VII start-up synchronisation: below 1 while the radio's own state is still being taken.
extern int g_startsync;
// The Argonaut V may be asked for its S-meter (no memory read is running).
extern int refresh_allowed;
