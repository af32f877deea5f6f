#include "radio/command/radio_command.h"

int g_maxwatts = 200;
int g_pwrscale255 = 0;
