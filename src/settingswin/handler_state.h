// State the settings window's own commands and control handlers leave for the rest of the program.
#pragma once

#include <string>

// The AT-200PC memory clear: 2 when the operator confirmed it, 1 once its commands went to the tuner.
extern int g_tunerclear;
// The K1EL keyer's PTT lead, PTT tail and first-element extension as chosen in the window; the apply step
// sends the ones that differ from "K1EL LEAD", "K1EL TAIL" and "K1EL 1ST".
extern int g_newk1ellead, g_newk1eltail, g_newk1elfirst;
// The tuner page's "Auto" antenna button was clicked since the last apply.
extern int g_autoclicked;
// A new rotor target bearing waits in g_rotorbearing for the apply step.
extern int g_rotor_turn_request;

// The decimal integer at the start of a text: leading blanks and a sign allowed, 0 without digits, held to
// the int range.
int NumberOfText(const std::string& text);
