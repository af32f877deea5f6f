// Band sweep state shared by the sweep engine, its panel and graph, and the reply path that feeds it.
#pragma once

#include "platform/wintypes.h"

inline constexpr int kSweepPoints = 700;
inline constexpr UINT ID_SWEEP_START = 1224;
inline constexpr UINT ID_SWEEP_STOP = 1225;
inline constexpr UINT ID_SWEEP_TUNE = 1401;

// The sweeping receiver as it was before the sweep.
struct SweepSaved {
    double freq = 0;  // MHz
    char mode = 0;
    int filter = 0;
    char agc = 0;
    int rfgain = 0;
};

extern double g_sweep_spacing;                           // Hz between two tunings
extern int g_sweep_substeps;                             // graph points filled from one reading
extern double g_sweep_start, g_sweep_end, g_sweep_freq;  // MHz
extern unsigned short g_sweep_points[kSweepPoints];
extern unsigned short g_sweep_point_count;
extern int g_sweep_points_drawn;
extern int g_sweep_first_pass, g_sweep_settle, g_sweep_stop_at_signal, g_sweep_muted, g_sweep_resume;
// The latest S-meter reading in S units for the threshold test (written by the reply path).
extern int g_sweeplevel;
extern int g_sweep_filter;    // filter row while sweeping
extern int g_sweep_receiver;  // 0 none, 1 main, 2 VFO B or the second receiver
extern SweepSaved g_sweep_saved;

struct SweepSpacing {
    double spacing = 0;  // Hz
    int substeps = 1;
};
// Spacing and sub-steps of a range selection (0 "1.5 MHz" .. 8 "3 kHz") without band centring.
SweepSpacing SweepSpacingFor(int range, int hires, int wide, int pulse);
void ClearSweepPoints();
void AccumulateSweepPoint(unsigned int level);
