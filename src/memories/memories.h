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
#include "platform/gdi.h"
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
// Band sweep: sweepactive while any sweep runs; g_sweepsecond cleared by OnStop.
extern int sweepactive;
extern int g_sweepsecond;
// Voice-recorder request read by OnPlayMessage: the memory (1 to 4, 0 none) and the action (1 play, 2 stop
// playing, 3 record, 4 stop recording).
extern int g_voice_memory;
extern int g_voice_action;

// ---- Messages of the memory window to the main window ----
inline constexpr UINT WM_STATION_TUNE = WM_USER + 1;  // tune the current station
inline constexpr UINT WM_STATION_SELECTED = 40060;    // evaluate the current station's schedule
inline constexpr UINT ID_VOICE_MEMORY = 1525;         // the voice recorder's request to the main window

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

// The sweep graph: the points, a frequency cursor and a mouse marker; a click tunes there.
class CSweepWnd : public CWnd {
  public:
    void SetCursorFrequency(double freq);
    double GetCursorFrequency() const { return m_cursor; }
    // The plot: PlotWidth() columns from PlotLeft(), rows kPlotTop to kPlotBottom of the client area.
    static constexpr int kPlotTop = 20;
    static constexpr int kPlotBottom = 100;
    int PlotLeft() const;
    int PlotWidth() const;
    // The frequency (MHz) of a client x inside the plot.
    double FrequencyAt(int x) const;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;

  private:
    bool InPlot(CPoint p) const;
    double m_cursor = 3.9005;
    CPoint m_mark{-1, -1};
    std::unique_ptr<CFont> m_font;
};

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
    // Stores one reading taken at freq (MHz) into the sub-steps' graph points.
    void StoreReading(double freq, unsigned int level);
    // 0 manual, 1 track the receiver, 2 band centre.
    int CenterMode() const { return m_centermode; }
    void RedrawGraph();
    // Running: Stop enabled, Sweep and the lists disabled; idle the other way round.
    void SetRunning(bool running);
    CSweepWnd& Graph() { return m_graph; }

    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    // Dragged by its background, as the other panes.
    LRESULT OnNcHitTest(CPoint point) override;

  private:
    CComboBox* Combo(int id) const;
    CSweepWnd m_graph;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    int m_centermode = 1;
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

class CBiStateButton;

// The scratch pad: store and recall buttons for three frequency slots (posted to the front panel) and the
// slots' frequencies; field 0 shows the frequency kept before a recall.
class CSPMemory : public CWnd {
  public:
    void ShowField(int field, const std::string& text);
    std::string FieldText(int field) const;

    // The controls in creation order.
    const std::vector<std::unique_ptr<CWnd>>& Controls() const { return m_controls; }

    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    LRESULT OnNcHitTest(CPoint point) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;

  private:
    std::vector<std::unique_ptr<CWnd>> m_controls;
    CStatic* m_fields[4] = {};
    CBrush m_brush;
};

// The WaveNode wattmeter panel: SWR, average and peak of four sensors, the sensor choice and peak power.
class CWAVEPanel : public CWnd {
  public:
    // sensor 1 .. 4; column 0 SWR, 1 average, 2 peak.
    void ShowValue(int sensor, int column, const std::string& text);

    // The controls in creation order.
    const std::vector<std::unique_ptr<CWnd>>& Controls() const { return m_controls; }

    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnClose() override;

  private:
    std::vector<std::unique_ptr<CWnd>> m_controls;
    CStatic* m_values[4][3] = {};
    CBrush m_brush;
};

// The amplifier panel: the amplifier's name, operate and power (or the PGXL's fan mode and MEFFA), the
// KPA500's fault reset and fault text.
class CAMPPanel : public CWnd {
  public:
    static constexpr int kOper = 1531;  // "Oper"; the PGXL's fan mode
    static constexpr int kOff = 1532;   // "OFF"/"ON"; the PGXL's "MEFFA"
    static constexpr int kNoFault = 1533;
    static constexpr int kAutoFan = 1561;
    static constexpr int kNameLabel = 1534;
    static constexpr int kFaultLabel = 1535;
    static constexpr int kPowerLabel = 1539;
    // "KPA 500", "PGXL", "Alpha 87A" or "Acom 2000" for the configured amplifier.
    static std::string AmplifierName();
    void ShowFault(const std::string& text);
    void ShowPower(const std::string& text);  // the read-out stays hidden
    // A remote base's client shows the server amplifier's "%03d,%03d" meter text in the power read-out,
    // and its temperature in a field that appears with the first report.
    static constexpr int kTempLabel = 1540;
    void ShowMeter(const std::string& text);
    void ShowTemperature(const std::string& text);
    CBiStateButton* Button(int id) const;

    // The controls in creation order.
    const std::vector<std::unique_ptr<CWnd>>& Controls() const { return m_controls; }

    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnClose() override;

  private:
    std::vector<std::unique_ptr<CWnd>> m_controls;
    CBrush m_brush;
};
// The PGXL's fan mode (1 standard, 2 contest) and MEFFA switch as the amplifier panel sets them.
extern int g_pgxl_fanmode;
extern int g_amp_power;
// The call-lookup window: a call sign typed in, "Find", and the lookup's result lines.
class CLookupCallWnd : public CWnd {
  public:
    static constexpr int kResult = 1304;
    static constexpr int kCallEdit = 1318;
    static constexpr int kFind = 1319;
    static constexpr size_t kResultMax = 4095;
    // Adds a line (the text and CR LF); the oldest lines give way beyond kResultMax characters.
    void AppendResult(const std::string& text);
    void ClearResult();
    std::string ResultText() const { return m_result; }
    // The call sign typed in; TakeCall also empties the field.
    std::string TakeCall();
    void FocusCall();

    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnChar(UINT nChar, UINT repCnt, UINT flags) override;
    void OnClose() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;

  private:
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::string m_result;
};
// The voice recorder: play and record buttons of four voice memories, with a note field each.
class CSSBPanel : public CWnd {
  public:
    // Text of memory field n (1 .. 4); false while the panel shows no such field.
    bool GetMemoryText(int n, std::string& text);
    // Unlights memory n's play (record false) or record button when the radio ends it.
    void ResetButton(int n, bool record);
    // Which memories and record buttons the configured radio has.
    static bool MemoryShown(int n);
    static bool RecordShown();

    // The controls in creation order.
    const std::vector<std::unique_ptr<CWnd>>& Controls() const { return m_controls; }

    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnClose() override;

  private:
    void OnVoiceButton(int index);  // 0-3 play, 4-7 record
    std::vector<std::unique_ptr<CWnd>> m_controls;
    CBiStateButton* m_play[4] = {};
    CBiStateButton* m_record[4] = {};
    CEdit* m_notes[4] = {};
    CBrush m_brush;
};
class CCRAPanel : public CWnd {};  // memory-file name

// The CW keyboard panel's text area (the pending-text line) and its paddle-echo line.
void ShowCwPanelText(const std::string& text);
void ShowCwEchoLine(const std::string& text);
inline constexpr int kCwTextArea = 5933;
inline constexpr int kCwEchoLabel = 5934;

// The CW keyboard panel: the pending text and paddle echo, the five CW memories, word sending, popping
// out as a window of its own, and clearing the CW text file.
class CCWPanel : public CWnd {
  public:
    static constexpr int kHide = 2608;
    static constexpr int kWordSend = 2460;
    static constexpr int kPopOut = 2705;
    static constexpr int kClearFile = 2713;
    void OnPopOut();  // check box 2705
    // Shared by the small windows: hides the window.
    void OnClose() override;
    // The memory edit n (1 .. 5) and the word-send box, as the apply step reads them.
    bool GetMemoryText(int n, std::string& text) const;
    int GetWordSend() const;
    bool PoppedOut() const { return m_popped; }

    // The controls in creation order.
    const std::vector<std::unique_ptr<CWnd>>& Controls() const { return m_controls; }

    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    LRESULT OnNcHitTest(CPoint point) override;

  private:
    void ClearCwFile();
    std::vector<std::unique_ptr<CWnd>> m_controls;
    CEdit* m_memories[5] = {};
    CBrush m_brush;
    bool m_popped = false;
    bool m_haveDocked = false;
    bool m_havePopped = false;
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

// The time-signal station a time-station button chose (MHz), tuned by the main window's command 1214.
extern double g_stationtunefreq;
// "Zero Out Seconds": the clock time (ms since 1970) that the time at epochMs becomes: the start of its
// minute below 30 seconds, else 59.990 s into it; ZeroOutSeconds sets the clock there through the system's
// time service and tells the operator when that is refused or absent.
std::int64_t ZeroOutSecondsTarget(std::int64_t epochMs);
void ZeroOutSeconds();

// The scratch-pad window's frequency fields: slot 1..3, or 0 for the frequency kept before a recall.
void ShowScratchPadField(int field, const std::string& text);

// Closes the file of a radio-memory transfer that is running.
void CloseMemoryTransferFile();
