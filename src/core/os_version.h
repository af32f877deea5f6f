// Operating-system flags that the model selection and other start-up code consult.
#pragma once

extern int g_winnt6;  // major version 6 or above
extern int g_win62;   // version 6.2 exactly (what an unmanifested program sees on current systems)
extern int g_winold;  // major version below 5

// Records the system version in the flags above (once, early in the main window's creation).
void CheckOsVersion();
