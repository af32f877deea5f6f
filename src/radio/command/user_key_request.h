// The user key whose macro the next panel-change pass runs. Kept apart from the panel's key code, which the
// Elecraft cut, notch, N.R. and meter keys raise for the radio's own keys with numbers of their own.
#pragma once

extern int g_userkeyrequest;  // user key 1..16 whose macro runs next; 0 none
