// The key tables of the settings file, in the order the load chain reads them, and the corrections their
// rows apply. A row binds a key to the one variable of the subsystem that uses it.
#pragma once

#include <string>

#include "core/settings/settings_keys.h"

// The key tables of the load chain, in the order the chain reads them. The save writes the same rows.
const KeyTable& ModelCodeKeys();
const KeyTable& OperOptionKeys();
const KeyTable& TransverterBaseKeys();
const KeyTable& VfoBKeys();
const KeyTable& Oper301Keys();
const KeyTable& SpeechKeys();
const KeyTable& NotchSettingKeys();
const KeyTable& NotchWidthKeys();
const KeyTable& Oper31Keys();
const KeyTable& OperScaleKeys();
const KeyTable& ModeKeys();
const KeyTable& ComPortListKeys();
const KeyTable& FilterKeys();
const KeyTable& StepKeys();
const KeyTable& TextKeys();
const KeyTable& UtcKeys();
const KeyTable& UtcMinuteKeys();
const KeyTable& PowerKeys();
const KeyTable& TimingKeys();
const KeyTable& Oper2OptionKeys();
const KeyTable& AttnKeys();
const KeyTable& PresetKeys();
const KeyTable& Oper2PreferenceKeys();
const KeyTable& CallsignKeys();
const KeyTable& NetworkKeys();
const KeyTable& MeterPrefKeys();
const KeyTable& StepButtonKeys();
const KeyTable& RitKeys();
const KeyTable& KeyerKeys();
const KeyTable& NotchNoiseKeys();
const KeyTable& BlockKeys();
const KeyTable& LicenseKeys();
const KeyTable& PollingKeys();
const KeyTable& Oper4OptionKeys();
const KeyTable& AntennaRangeKeys();
const KeyTable& MonitorKeys();
const KeyTable& MonitorNameKeys();
const KeyTable& AccessoryKeys();
const KeyTable& UserButtonKeys();
// Keys the start reads while the main window is built, each through its row, in an order of its own; the
// save writes them through these rows, save the few options that are read only.
const KeyTable& HandReadKeys();

// The keys "TV%d F6000 TXOUT" ... "TV%d BUTTON" of user transverter k (1 to 5), bound to its record, in the
// order the load reads them and the save writes them.
KeyTable UserTransverterKeys(int k);

// "THP1 AMP LO LIMIT", "THP1 AMP HI LIMIT" ... "THP8 AMP HI LIMIT" (INTERFACE), read after the SainSmart
// relay.
const KeyTable& ThpLimitKeys();
// "caption 0" to "caption 11", the names of the broadcast-band buttons; an empty stored name keeps the
// button's own.
const KeyTable& BroadcastCaptionKeys();

// The band-memory keys of the 43 band sections, built against the band table as it stands.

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

// Small corrections shared by the key tables of the load chain.

// value when it lies in lo..hi, else fallback.
int InRange(int value, int lo, int hi, int fallback);
// The drag-scale resolutions: 1, 2, 4, 8, 16 or 32, anything else 8.
int ValidScale(int value);
// Highest value of a tuning-step key, Hz.
int StepLimit();
// Letters a to z in capitals; nothing else changes.
void UpperCase(std::string& text);
// Pads with blanks or cuts to exactly 10 characters.
std::string PadTo10(const std::string& text);
// Sets the high edge of band `upper` and the low edge of band `lower` to a band line.
void SetBandLine(int upper, int lower, double line);
// The radio families with user buttons.
bool HasUserButtons();
// The family's preset set when the radio model changed since the file was saved, else nullptr.
const int* PresetDefaultsForNewRadio();
void FixRx331BaudRate();
void FixAgcMode();
