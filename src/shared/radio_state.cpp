#include "shared/radio_state.h"

double radio_freq = 15.0;
double OPP_radio_freq = 15.0;
char g_mode = MODE_USB;
char g_modeb = MODE_USB;
int g_ritfreq = 0;
int g_split = 0;
int g_current_band = 0;

int g_k2 = 0;
int g_kachina = 0;
int g_rx2type = 0;
int g_rx2rx340 = 0;

UserTransverter g_usertransverters[6];
