// The band table and the per-band memories kept with it. Indexes 0-19 are the amateur bands, 20-30 the
// broadcast bands, 31, 38 and 40-42 scratch-pad slots, 32 the general-coverage band, 33-37 the transverter
// bands, 39 the 60 m SSB band. Each entry's name is also the settings section of its band memory.
#pragma once

#include <cstdint>

#include "shared/radio_state.h"

struct BandStackEntry {
    char name[32];
    double low;     // MHz
    double high;    // MHz
    double vfoa;    // MHz
    double vfob;    // MHz, 0 = no split
    char mode;      // mode character
    int filter;     // filter index
    int tunepower;  // "AlcSetting"
    int tunerslot;  // first tuner-memory slot, 255 = none
    int slotkhz;    // width of one slot
    int nextband;   // band whose tuner memory follows, 255 = none
};

extern BandStackEntry g_bandstack[NUM_BANDS];

// Per-band memories, one value per band index.
extern int16_t g_bandfreqcorr[NUM_BANDS];  // "FreqCorr"
extern int16_t g_bandbrange[NUM_BANDS];    // "BRange"
extern int g_bandant[NUM_BANDS];           // "Ant"
extern int16_t g_bandtunerant[NUM_BANDS];  // "Tuner Ant"
extern int16_t g_bandpower[NUM_BANDS];     // "Power"
extern int16_t g_bandlocut[NUM_BANDS];     // "Locut"
extern int16_t g_bandhicut[NUM_BANDS];     // "Hicut"
extern int16_t g_bandpbt[NUM_BANDS];       // "PBT"
extern int16_t g_bandamplimit[NUM_BANDS];  // "AMP LIMIT"
extern int16_t g_bandampdrive[NUM_BANDS];  // "AMP DRIVE"
extern int16_t g_bandrfgain[NUM_BANDS];    // "RF GAIN"
extern int16_t g_bandpreamp[NUM_BANDS];    // "PREAMP"
extern int16_t g_bandattn[NUM_BANDS];      // "ATTN"
extern int16_t g_bandnb[NUM_BANDS];        // "NB"
