// What may be tuned, what is an amateur band, and whether the licence class allows transmitting.
#pragma once

// One segment of a licence-class band plan.
struct BandPlanRow {
    double low = 0;           // MHz; a row whose low edge is 0 ends the class
    double high = 0;          // MHz
    unsigned char phone = 0;  // 1 = every mode allowed, 0 = CW and data modes only
};

inline constexpr int kBandPlanClasses = 8;
inline constexpr int kBandPlanRows = 30;
// Classes 0-3 are built in; 4-7 come from "foreign.dat" to "foreign4.dat".
extern BandPlanRow g_bandplan[kBandPlanClasses][kBandPlanRows];
// "LICENSE CLASS" (section "PREFERENCE"), 0 to 7.
extern int g_licenseclass;

// 0 when the frequency (MHz) may be tuned on the selected radio, -1 when it is refused.
int CheckFreqRange(double freq);
// 1 inside an amateur band or an enabled transverter range, else 0.
int IsHamBand(double freq);
// 1 when the licence class allows transmitting in the present mode on the transmit frequency.
// xitOn: the panel's XIT is on; kachinaTune: the panel's tune carrier is on (counts as CW on a Kachina).
int CheckTxPrivilege(bool xitOn, bool kachinaTune);
// 1 when the licence class allows transmitting in the mode on the frequency (MHz), whatever the panel shows.
int CheckTxPrivilegeAt(double freq, char mode);
