// The key tables of the load chain, in the order the chain reads them. The save writes the same rows.
#pragma once

#include "core/settings_keys.h"

// Gives access to the settings keys in groups, one function for each table, so that code going
// through the settings can take them group by group. Each call returns a const reference: nothing
// is copied, callers cannot alter the rows through it, and the table behind it must outlive the
// call. The order of the declarations carries meaning, so a new table belongs at its place in the
// reading sequence.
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
