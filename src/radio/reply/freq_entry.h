// Frequency entry: who handed the frequency over, and the band-plan mode choice.
#pragma once

// 0 the program itself, 1 an outside program without a say over the mode, 2 one whose mode is applied.
extern int g_extfreqsource;

// A MHz frequency rounded to the tuning step (Hz; above 100100 Hz the step is 100 kHz).
double RoundToTuningStep(double mhz, double stepHz);
// The band plan's mode for a frequency as a mode number (1 CW, 2 USB, 3 LSB, 4 FM, 5 AM, 6 RTTY).
int BandPlanMode(double f);
// The mode number a frequency entry applies; *change is 0 when the mode is left alone.
int ChooseEntryMode(double f, int modeflag, int* change);
