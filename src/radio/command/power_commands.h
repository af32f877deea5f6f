// Transmit power and keying state.
#pragma once

#include <string>

// Set once a K3-class radio reported its power: until then it gets no power command.
extern int k3power;
// The power as the panel shows it ("100", " 5.0" on a K2).
extern std::string g_powertext;
// 1 while the PTT button or a control surface holds the transmitter.
extern int g_pttstate;

// Watts of a power step (0..255) on the Ten-Tec radios without their own scale.
int TenTecWatts(int step);
