/*
 * Holds the storage and start values of globals the reply code shares.
 */
#include "radio/reply/radio_reply.h"

std::string g_radioversion;
std::string g_rx2version;
int g_peakpower = 0;
int g_smeterb = 0;
int g_k2displayok = 1;
int rx2status = 0;
int g_dspversion = 0;
int g_keyerb = 0;
