// Memories, sweep and auxiliary windows: station memories and their files, memory scan, the band sweep,
// the scratch pad, the voice recorder, the amplifier and CW keyboard panels, the tuning-step, world-time and
// callsign-lookup windows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/wintypes.h"
#include "platform/wnd.h"

// ---- Records ----

// One station memory.
struct CStation {
    std::string name;
    double frequency = 15.0;     // MHz, VFO A
    double split_frequency = 0;  // MHz, VFO B; above 0.0001 means split
    std::uint16_t channel = 0;
    std::string notes;    // also the recall keys "skip", "FMCTS=", "POWER=", "ANTENNA=", "PBT=", "BFO="
    std::string country;  // country or service; also the broadcast schedule
    std::string language = "English";
    std::string mode = "AM";  // mode name
    std::string filter;       // filter name, a row of the filter table
};

// One entry of the frequency index: 16 bytes.
struct StationIndexEntry {
    double frequency = 0;
    std::int32_t position = 0;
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
// The frequency index is valid while this is 1; every change of the station list clears it.
extern int g_stationindexok;
// Makes the next lookup only clear this flag (the name of the station just tuned stays shown).
extern int g_skip_next_station_lookup;
inline constexpr int kStationIndexChunk = 3000;
inline constexpr int kStationIndexMaxChunks = 10;
inline constexpr int kStationIndexMax = 29000;
// Name of the open memory file ("NONAME" when there is none).
extern std::string g_memory_file_name;
// 1 when the list changed since the last save or load.
extern int g_memory_modified;
// Name of the station last tuned from the memory list.
extern std::string g_stationtext;
extern int g_memscan;        // 1 while the memory scan runs
extern int g_memscanresume;  // a scan stopped by transmitting resumes after a delay
// Radio-memory transfer: the memory number in work, non-zero while a transfer runs.
extern int g_savemem;
extern std::FILE* g_memory_transfer_file;
extern std::string g_memory_transfer_name;  // the transfer's ".cdf" file, apart from the station file
extern int g_memory_transfer_state;
extern int g_memory_transfer_period;  // ms
extern int g_memory_transfer_last;
extern double g_memory_transfer_freq;
// Band sweep: 2 while sweeping VFO B; sweepactive while any sweep runs; g_sweepsecond cleared by OnStop.
extern int g_sweepstate;
extern int sweepactive;
extern int g_sweepsecond;
// VFO B as a sweep of VFO B found it, restored when the sweep ends (A = B and the exchange update it).
extern double g_sweepkeptvfob;
extern char g_sweepkeptmodeb;
extern int g_sweepkeptfilterb;

// ---- Messages of the memory window to the main window ----
inline constexpr UINT WM_STATION_TUNE = WM_USER + 1;  // tune the current station
inline constexpr UINT WM_STATION_SELECTED = 40060;    // evaluate the current station's schedule

// ---- Operations ----

void FreeStationList();
void BuildStationIndex();
// Entry i of the sorted index (0 <= i < number indexed).
const StationIndexEntry& GetStationIndexEntry(int i);
// Number of entries in the index (0 when there is none).
int StationIndexCount();
// List position of the station within 0.0005 MHz of freq (MHz), shown on the panel; -1 when none.
int FindStationAtFrequency(double freq);
// WM_STATION_TUNE: tunes the radio to the station chosen in the memory window.
void TuneToStation(WPARAM wParam, LPARAM lParam);
// WM_STATION_SELECTED: shows "On Now" when the selected station's schedule says it is on the air.
void CheckStationSchedule();
// 1 when the schedule text (start "HHMM", end "HHMM", seven day digits) is on at UTC hhmm on day d
// (Monday 1 to Sunday 7).
int ScheduleIsOn(const std::string& schedule, int hhmm, int day);
// The mode character of a station's mode name (AM/SAM swapped for the receivers that need it).
char StationModeCharacter(std::string mode);
// Restarts the main window's memory-scan timer (TIMER_FSCAN) with the period.
void RestartScanTimer(UINT ms);
// Lights the front panel's filter buttons whose assigned filter row is row.
void SelectPanelFilterButton(int row);
// The Store command (419): a new memory from the current frequency.
void StoreStation();
// Writes the Omni VII "FMCTS=" template into the notes (tone index, mic gain, transmit equaliser).
void WriteFmctsNotes(std::string* notes, int tone, int micgain, int txeq);
// Writes the list under its name, asking for one when it has none; true when the list is on disk.
bool SaveMemoryFile();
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
    // What the exit save reads: the current selection index of a list (-1 while the window shows no such
    // list) and the text of the frequency field (false while there is none).
    enum SweepList { kRangeList, kThreshList, kCenterList, kStyleList, kFormatList };
    int GetListSelection(SweepList list);
    bool GetFrequencyText(std::string& text);
};

// The station-memory window: the sorted list of the stations with Add, Edit, Delete, Tune and Close.
class CStationWnd : public CWnd {
  public:
    CStationWnd();
    ~CStationWnd() override;
    void FillList();
    // Copies the station at list position pos into the current station.
    void LoadStation(int pos);
    // The list position of the selected row; -1 when none.
    int GetSelectedStation() const;
    // Selects list-box row `row` and loads its station.
    void SelectRow(int row);
    void ShowOnNow(int on);
    void ShowFileName();
    // Non-zero: tune the current entry; 0: the next one (wrapping to the first).
    void TuneNextStation(int current);
    const CStation& CurrentStation() const { return m_current; }
    CListBox* List() { return m_list.get(); }
    std::string OnNowText() const;
    std::string FileNameText() const;

    void OnAdd();     // 1305
    void OnEdit();    // 1308
    void OnDelete();  // 1306
    void OnSort(int id);
    void OnAutoTune();  // 1303

    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    // Caption-less: dragged by any spot of its background that no control covers.
    LRESULT OnNcHitTest(CPoint point) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    CButton* Button(int id);
    CStation m_current;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::unique_ptr<CListBox> m_list;
    CStatic* m_fileLabel = nullptr;
    CStatic* m_onNowLabel = nullptr;
};
// The one program-wide memory window.
extern CStationWnd g_stationwnd;

class CSPMemory : public CWnd {};       // scratch pad
class CWAVEPanel : public CWnd {};      // wattmeter
class CAMPPanel : public CWnd {};       // amplifier
class CLookupCallWnd : public CWnd {};  // callsign lookup
class CSSBPanel : public CWnd {         // voice recorder
  public:
    // Text of memory field n (1 .. 4); false while the panel shows no such field.
    bool GetMemoryText(int n, std::string& text);
};
class CCRAPanel : public CWnd {};  // memory-file name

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
    double m_split = 0;      // passed through unchanged; no control shows it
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
    double m_split = 0;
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
