// The small data files of the working folder: the band list drawn by the tuning scale, the foreign band
// plans, the SSB and RTTY ranges, the panadapter presets, the shipped ".new" twins installed at start, the
// timed-events file read once a minute and the S-meter file written once a minute.
#pragma once

#include <cstdio>
#include <string>

inline constexpr int kRangeMax = 29;      // rows of a foreign band plan, entries of the SSB and RTTY lists
inline constexpr int kPanPresetMax = 91;  // panadapter presets

struct FreqRange {
    double low = 0;   // MHz
    double high = 0;  // MHz
};

extern FreqRange g_ssbranges[kRangeMax];
extern int g_ssbrangecount;
extern FreqRange g_rttyranges[kRangeMax];
extern int g_rttyrangecount;
extern FreqRange g_panpresets[kPanPresetMax];
extern int g_panpresetcount;
// Start frequencies (MHz) of panadapters 1 to 8; element 0 is not used.
extern double g_panstartfreq[9];

// One line of a band file: a name up to the first comma, one or more commas, the low edge, one or more
// blanks or commas, the high edge. Returns the number of fields found (0 to 3); name is cut to 255
// characters. The edges are read in single precision, as the files were always read.
int ParseBandLine(const char* line, std::string* name, double* low, double* high);

// Moves each shipped twin ("ssbrtty.new" ...) into place where its file is missing.
void InstallNewDataFiles();
// Reads "bands.dat" into the band list, then the foreign plans, the SSB/RTTY ranges and (network-API
// radios) the panadapter presets. The number of bands, or -1 when "bands.dat" cannot be opened (then
// nothing else is loaded).
int LoadBands();
// The band list from the text of a band file; the number of bands.
int TakeBandList(const std::string& text);
// Rows of band-plan class `index` from a foreign plan file.
void LoadForeignBands(const char* name, int index);
// The same from the text of such a file.
void TakeForeignBands(const std::string& text, int index);
void LoadSsbRtty();
void LoadPanPresets();
void FreeBandList();
// What an event asks of the rest of the program: a tune to a frequency in MHz, and the program's normal
// close. The main window connects both at start; until then an event only reads the file.
void ConnectEventActions(void (*tune)(double mhz), void (*close)());
// Once a minute (repeated calls within the same minute do nothing).
void CheckEvents();
// What one "EVENT n" value ("HH:MM" and a frequency in MHz) asks at hour:minute: nothing, a tune to *freq,
// or the program's close (a frequency between 98 and 100).
inline constexpr int kEventNone = 0;
inline constexpr int kEventTune = 1;
inline constexpr int kEventClose = 2;
int EventAction(const std::string& event, int hour, int minute, double* freq);
// Where the S-meter file takes the S units shown; the main window connects it at start, S0 until then.
void ConnectSmeterReading(int (*sunits)());
void WriteSmeterFile();
// Files the operator names in the settings (the S-meter record, the CW text file, the LDG1000's antenna
// file) are opened as the logs are: a symbolic link, a named pipe or a device at the name is neither
// followed, waited on nor touched, but reported in the trace and the event log; nullptr then, as when the
// file cannot be opened. append false empties the file (or creates it).
std::FILE* OpenOperatorFile(const std::string& path, bool append);
// Whether a symbolic link, a named pipe or a device sits at an operator-named file's name; one found is
// reported as above.
bool OperatorFileIsLink(const std::string& path);
