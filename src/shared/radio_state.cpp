#include "shared/radio_state.h"

double radio_freq = 15.0;
double OPP_radio_freq = 15.0;
char g_mode = MODE_USB;
char g_modeb = MODE_USB;
int g_ritfreq = 0;
int g_split = 0;
int g_current_band = 0;
int g_tuning = 0;
double g_step = 100;

int g_rxant = 4;
int g_rfgainb = 0;
int g_radioanswered = 0;

int g_k2 = 0;
int g_yaesu = 0;
int g_yaesu20 = 0;
int g_kenwood70 = 0;
int g_kx = 0;
int g_ftdx101 = 0;
int g_ft891 = 0;
int g_ftdx10 = 0;
int g_ft710 = 0;
int g_k4 = 0;
int g_slicemode = 0;
int g_expert = 0;
int g_sunsdr = 0;
int g_sdrconsole = 0;
int g_hermes = 0;
int g_pwrsdrrx2 = 0;
int g_75init = 0;
int g_chan60mem = 0;
int g_talvane = 0;
int g_newjup = 0;
int g_tentec = 0;
int g_rx320 = 0;
int g_omni7 = 0;
int g_omni7fp = 0;
int g_kachina = 0;
int g_xk2000 = 0;
int g_rx340only = 0;
int g_rx340 = 0;
int rx331dir = 0;
int g_rx330 = 0;
int g_rx2type = 0;
int g_rx2rx340 = 0;
int g_expertrx2 = 0;
int g_alinco2 = 0;
int g_internaltuner = 0;
int g_jupstart = 0;
int g_omni7start = 0;
int g_flexstart = 0;
std::string g_radioname = "Talvane";
int g_panelxoff = 0;
std::string g_bccaptions[12] = {"60", "49", "41", "31", "25", "22", "19", "16", "13", "11", "M W", "SWL"};

int g_operatorclient = 0;
int g_radioserver = 0;
int g_multiclient = 0;

UserTransverter g_usertransverters[6];
