/*
 * Defines the shared state and the values it holds until another subsystem writes to it: both VFOs
 * at 15 MHz in USB, no split, and no radio family chosen. The model variables start from the named
 * codes, so they agree with the comparisons made elsewhere.
 */
#include "shared/radio_state.h"

#include "shared/model_codes.h"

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

int g_k2 = model::kNone;
int g_yaesu = yaesu::kNone;
// Zero here already names a radio, the FT-950, so the value counts only while g_yaesu holds the
// FT-950 group's code.
int g_yaesu20 = yaesu20::kFt950;
int g_kenwood70 = kenwood70::kTs480Sat;
int g_kx = kx::kK3;
int g_ftdx101 = ftdx101::kNone;
int g_ft891 = 0;
int g_ftdx10 = 0;
int g_ft710 = 0;
int g_k4 = 0;
int g_slicemode = slicemode::kConsole;
int g_expert = 0;
int g_sunsdr = 0;
int g_sdrconsole = 0;
int g_hermes = hermes::kFlex;
int g_pwrsdrrx2 = 0;
int g_75init = 0;
int g_chan60mem = 0;
int g_talvane = 0;
int g_newjup = 0;
int g_tentec = tentec::kDefault;
int g_rx320 = 0;
int g_omni7 = omni7::kNone;
int g_omni7fp = 0;
int g_kachina = 0;
int g_xk2000 = xk2000::kNone;
int g_rx340only = 0;
int g_rx340 = rx340::kRx331;
int rx331dir = 0;
int g_rx330 = 0;
int g_rx2type = rx2type::kNone;
int g_rx2rx340 = 0;
int g_expertrx2 = 0;
int g_alinco2 = 0;
int g_internaltuner = 0;
int g_jupstart = 0;
int g_omni7start = 0;
int g_flexstart = 0;
std::string g_radioname = "Talvane";
int g_panelxoff = 0;
// Elements 0 to 9 follow the order of bands 20 to 29.
std::string g_bccaptions[12] = {"60", "49", "41", "31", "25", "22", "19", "16", "13", "11", "M W", "SWL"};

int g_operatorclient = 0;
int g_radioserver = 0;
int g_multiclient = 0;

UserTransverter g_usertransverters[6];
