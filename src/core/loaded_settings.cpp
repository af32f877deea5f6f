#include "core/loaded_settings.h"

std::string g_rttylabel = "FT8 ";
std::string g_rttylabel2 = "RTTY";
double g_stepb = 0;
int g_step1 = 1, g_step2 = 10, g_step3 = 100, g_step4 = 1000, g_step5 = 5000, g_step6 = 10000;
int g_k2fourfilters = 0;
int g_leftrighttuningknob = 0;
int g_tmate2peak = 0;
std::string g_rx320transferfile;

int g_rfgain = 0;
int g_noisesetting = 0;
int g_ritstatus = 0;
int pbtactive = 0;
int g_sqlstatus = 0;
int g_rx331semibreakin = 0;
int g_bandoutputmode = 0;
int g_tvnport = 0;
int g_ppkeying = 0;
int g_rx320duringsweep = 0;
int g_keyerstate = 0;
int g_4o3arg = 0;
int g_m2rotorbaud = 9600;
int g_alpha87abaud = 4800;
int g_kpa500baud = 38400;
int g_acombaud = 1200;
int g_alincobaudrate = 9600;
int g_psdrcatbaud = 9600;
std::string g_autoprogramstart;
std::string g_autoprogramstartfolder;
int g_alincodxr8 = 0;
