// Operating-system flags that the model selection and other start-up code consult.
#pragma once

extern int g_winnt6;  // major version 6 or above
extern int g_win62;   // version 6.2 exactly (what an unmanifested program sees on current systems)
