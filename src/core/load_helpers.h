// Small corrections shared by the key tables of the load chain.
#pragma once

#include <string>

// value when it lies in lo..hi, else fallback.
int InRange(int value, int lo, int hi, int fallback);
// The drag-scale resolutions: 1, 2, 4, 8, 16 or 32, anything else 8.
int ValidScale(int value);
// Highest value of a tuning-step key, Hz.
int StepLimit();
// Letters a to z in capitals; nothing else changes.
void UpperCase(std::string& text);
// The sideband of an RTTY definition from its stored text: "USB" 1, "FSK" 2, anything else 0.
int RttySideband(const std::string& text);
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
