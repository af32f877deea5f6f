#include "settingswin/settings_window.h"

double g_freqscanstep = 0;
int g_settingstune = 0;
int g_tunerpower = 0;
