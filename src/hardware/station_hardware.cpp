#include "hardware/station_hardware.h"

int g_ampkind = 0;
