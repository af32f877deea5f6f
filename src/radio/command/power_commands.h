// Transmit power and keying state.
#pragma once

#include <string>

// Set once a K3-class radio reported its power: until then it gets no power command.
extern int k3power;
// The power as the panel shows it ("100", " 5.0" on a K2).
extern std::string g_powertext;
// 1 while the PTT button or a control surface holds the transmitter.
extern int g_pttstate;
// 1 from the program's last key-on to its key-off, whoever asked for it: a radio that does not report its
// transmit state is still known to be keyed.
extern int g_keyedon;
// 1 once a command that makes the radio transmit by itself went to it outside KeyOnTransmit (a message
// played from its memory, a remote client's keying command), until the next key-off.
extern int g_keyedbycommand;
// Set once the close has released the transmitter: from then on nothing keys it again.
extern int g_keyingended;

// 1 once the program holds a transmit power of its own: one it sent because the operator, a band's memory
// or the program's own start-up push chose it.
extern int g_powerheld;
// The program holds a power it may send again unasked (with a mode key, a transmit switch, a full resend):
// the radio reported one, one was chosen and sent, or the program pushes its own state at start instead
// of taking the radio's. Before that the program's power is only a default the radio never had.
bool PowerHeld();

// Watts of a power step (0..255) on the Ten-Tec radios without their own scale.
int TenTecWatts(int step);
