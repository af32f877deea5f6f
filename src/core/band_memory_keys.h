// The band-memory keys of the 43 band sections, built against the band table as it stands.
#pragma once

#include "core/settings_keys.h"

// "Frequency" ... "AMP DRIVE" (first group) and "RF GAIN" ... "MEFFA" (second group) of one band, with the
// entry's present values as the defaults of the first five keys. "Ant" is handled apart.
KeyTable BandMemoryKeys(int band);
KeyTable BandReceiverKeys(int band);
// "lower limit" and "upper limit" of the broadcast bands 20 to 30: a stored non-zero edge replaces the
// built-in one; the save writes the edges in force.
void LoadBroadcastEdges(const std::string& path);
void SaveBroadcastEdges(const std::string& path);

// The whole band-memory load of one band (first group, with the "Ant" and transverter corrections).
void LoadBandMemory(int band, const std::string& path);
void SaveBandMemory(int band, const std::string& path);
