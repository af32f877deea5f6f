// Mode replies of the radio.
#pragma once

// 1 while VFO A lies outside the amateur bands: an AM report then stands for synchronous AM.
extern int g_outofband;
