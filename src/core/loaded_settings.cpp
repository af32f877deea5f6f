/*
 * Defines storage and start values for settings that the load chain shares with the control
 * widgets; no logic runs here.
 */
#include "core/loaded_settings.h"

std::string g_rttylabel = "FT8 ";
std::string g_rttylabel2 = "RTTY";
double g_stepb = 0;
int g_step1 = 1, g_step2 = 10, g_step3 = 100, g_step4 = 1000, g_step5 = 5000, g_step6 = 10000;
int g_k2fourfilters = 0;
int g_leftrighttuningknob = 0;
int g_tmate2peak = 0;
std::string g_rx320transferfile;

int g_bandoutputmode = 0;
int g_psdrcatbaud = 9600;
