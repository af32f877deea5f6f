// Memories, sweep and auxiliary windows: station memories and their files, memory scan, the band sweep,
// the scratch pad, the voice recorder, the amplifier and CW keyboard panels, the tuning-step, world-time and
// callsign-lookup windows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wintypes.h"
#include "platform/wnd.h"

// ---- Records ----

// One station memory.
struct CStation {
    std::string name;
    double frequency = 0;  // MHz
    double split = 0;      // MHz, 0 = none
    int channel = 0;
    std::string notes;
    std::string country;  // country or service
    std::string language;
    std::string mode;    // mode name
    std::string filter;  // filter name
};

// One band of the band-data file, drawn by the tuning scale.
struct CBandObj {
    std::string name = "NAME HERE";
    double low = 10.0;   // MHz
    double high = 10.0;  // MHz
};

// ---- State ----

// The station list of the open memory file, in file order; an empty list means no memory file is open.
extern std::vector<std::unique_ptr<CStation>> g_station_list;
// The stations sorted by frequency, rebuilt by BuildStationIndex while g_stationindexok is 0.
extern std::vector<CStation*> g_station_index;
extern int g_stationindexok;
// Name of the open memory file ("NONAME" when there is none).
extern std::string g_memory_file_name;
// 1 when the list changed since the last save or load.
extern int g_memory_modified;
// Name of the station last tuned from the memory list.
extern std::string g_stationtext;
extern int g_memscan;        // 1 while the memory scan runs
extern int g_memscanresume;  // a scan stopped by transmitting resumes after a delay
// Radio-memory transfer running (its file open).
extern int g_savemem;
// Band sweep: 2 while sweeping VFO B; sweepactive while any sweep runs; g_sweepsecond cleared by OnStop.
extern int g_sweepstate;
extern int sweepactive;
extern int g_sweepsecond;
// VFO B as a sweep of VFO B found it, restored when the sweep ends (A = B and the exchange update it).
extern double g_sweepkeptvfob;
extern char g_sweepkeptmodeb;
extern int g_sweepkeptfilterb;

// ---- Operations ----

void FreeStationList();
void BuildStationIndex();
// List position of the station within 0.0005 MHz of freq (MHz), shown on the panel; -1 when none.
int FindStationAtFrequency(double freq);
// WM_STATION_TUNE: tunes the radio to the station chosen in the memory window.
void TuneToStation(WPARAM wParam, LPARAM lParam);
void SaveRadioMemories();     // 2476
void RestoreRadioMemories();  // 2477
void SpectrumSweep();
void StopSpectrumSweep();  // ID_SWEEP_STOP (1225)
// One step of the level-driven band sweep: the level read at freq (MHz).
void Signallevel(double freq, unsigned int level);

// ---- Windows ----

// Gives the keyboard focus to the window's parent window (the main window for the floating panels).
void GiveFocusToParent(CWnd* wnd);

class CSweepPanel : public CWnd {
  public:
    void OnSweep();  // button 1221
    void OnStop();
    void SetCursorFrequency(double freq);
    void OnRange();
    void OnStyleOrPulse();
    void OnRepeatMode();
    void OnCenterMode();
    void OnScale();
    // End of a spectrum sweep: the four sweep controls enabled again and the stop control disabled.
    void EnableSweepControls();
};

class CStationWnd : public CWnd {
  public:
    void FillList();
    // Non-zero: tune the current entry; 0: the next one (wrapping to the first).
    void TuneNextStation(int current);
};
// The one program-wide memory window.
extern CStationWnd g_stationwnd;

class CSPMemory : public CWnd {};       // scratch pad
class CWAVEPanel : public CWnd {};      // wattmeter
class CAMPPanel : public CWnd {};       // amplifier
class CLookupCallWnd : public CWnd {};  // callsign lookup
class CSSBPanel : public CWnd {};       // voice recorder
class CCRAPanel : public CWnd {};       // memory-file name

class CCWPanel : public CWnd {
  public:
    void OnPopOut();  // check box 2705
    // Shared by the small windows: hides the window.
    void OnClose() override;
};

// ---- Modal dialogs ----
// DoModal answers 1 (IDOK) when the operator confirmed and 2 (IDCANCEL) otherwise.

// "UTC World Time Stations".
class CWorldTime {
  public:
    int DoModal();
};

// "Station Information Sheet": the caller fills the fields, runs DoModal and reads them after OK.
class CEditStationDialog {
  public:
    std::string m_name;
    double m_frequency = 0;  // MHz, 0 to 90000
    std::string m_mode;
    std::string m_filter;
    std::string m_country;
    std::string m_language;
    std::string m_notes;
    int DoModal();
};

// The channel variant: channel number and service in place of name and country.
class CEditStationDialogPCCW {
  public:
    int m_channel = 0;
    std::string m_service;
    double m_frequency = 0;  // MHz, 0.1 to 90000
    std::string m_mode;
    std::string m_filter;
    std::string m_language;
    std::string m_notes;
    int DoModal();
};

// The tuning-step dialog: shown with the current-step text; leaves the chosen step in m_step after IDOK.
class CTuneSel {
  public:
    std::string m_current;  // "Current Step = %3.0f Hz" or "Current Step = %3.1f kHz"
    double m_step = 0;      // Hz
    int DoModal();
};

// The scratch-pad window's frequency fields: slot 1..3, or 0 for the frequency kept before a recall.
void ShowScratchPadField(int field, const std::string& text);

// Closes the file of a radio-memory transfer that is running.
void CloseMemoryTransferFile();
