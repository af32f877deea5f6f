// Station hardware: state it owns that other subsystems set or read.
#pragma once

// Amplifier on a serial port: 0 none, 1 Alpha 87A ("ALPHA 87A COMPORT"), 2 KPA500 ("KPA500 COMPORT").
extern int g_ampkind;
