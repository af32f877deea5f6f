// The radio command path: state it owns that other subsystems set or read.
#pragma once

// Maximum power of the radio in watts, the full scale of the power command (set by the model selection).
extern int g_maxwatts;
// 1: the power command carries the power scaled to 0..255 of g_maxwatts instead of watts.
extern int g_pwrscale255;
