// The built-in 6 m and 2 m transverters' offsets.
#pragma once

// The offsets (g_sixmeteroffset, g_twometeroffset) from g_sixmeterif and g_twometerif and the crystal
// corrections. Once loaded, those two hold the band's lower edge minus the IF ("SIX METER IF" and "TWO
// METER IF" hold the IFs; the load and the save turn them), as the settings window shows and takes them.
// The one rule of the load and of the settings window's apply step, so both tune the radio to the same IF.
void ComputeBuiltInTransverterOffsets();
