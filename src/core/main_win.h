// The application object and the main window: start-up, the frame with its menu, control bar and
// accelerators, the child windows, the timer dispatch that drives the program, the main-window commands and
// the shut-down chain. Members whose behaviour belongs to another subsystem are defined in that
// subsystem's folder.
#pragma once

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/gdi.h"
#include "shared/radio_state.h"

class CSwlPanel;
class CTransOps;
class CCWPanel;
class CSSBPanel;
class CCRAPanel;
class CSweepPanel;
class CLookupCallWnd;
class CSPMemory;
class CWAVEPanel;
class CAMPPanel;
class CWorldTime;
class CWLInterface;

// The start-up period object. It never has a window: it only marks the period during which the wait
// cursor shows and a key or click ends the period early.
class CSplashScreen : public CWnd {
  public:
    CBitmap m_bitmap;
};

struct CatReplyBuffers;
class CMainWin : public CFrameWnd {
  public:
    CMainWin();
    ~CMainWin() override;

    // ---- Creation and destruction ----
    int OnCreate(LPCREATESTRUCT cs) override;
    void CreatePanels();
    void DestroyPanels();
    // The child windows at their stored places, with the settings read between them.
    void CreateChildWindows(const std::string& path);

    // ---- Frame handlers ----
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The memory window's requests, socket, device and MIDI notices; the rest goes on.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // ---- Timer dispatch and shut-down ----
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    void OnCloseRestore();  // TIMER_CLOSE_RESTORE
    void OnExitTimer();     // TIMER_EXIT

    // ---- Timer branches and start-up steps built with their own subsystems' work ----
    void StartDevices();
    // Puts the loaded settings into the windows; run once by StartDevices.
    void ApplyLoadedSettings();
    void OnOneSecond();  // TIMER_ONE_SECOND
  private:
    // The one-second tick's steps, in the order it runs them.
    void WaitForPowerOn();
    void PollOmni7Frequency();
    void WatchRadioWake();
    void WakeSecondReceiver();
    void UpdateWindowTitle();
    void RunIdReminder();
    void ResendAgcAndNoiseBlanker();
    void WatchK1elKeyer();
    void RunEventsAndSmeterFile();
    void PollAlphaOrKpa500();
    void FeedAcomSegment();
    void AskAmplifierIdentity();
    void FeedAccessoryFrequency();
    void EndTenTecTuner();
    void CountLoggingHoldAndPollK3();
    void PollPowerSdr();
    void PollRemoteServer();
    void RunRemoteClient();
    void RunRemoteBase();
    void LogOffRemoteClient();
    void BlinkDirectEntry();
    void RunRotator();
    void PollKenwoodAndTrap();
    void SendServerIdlePoll();
    void UpdateControlSurfaces();
    void MarkRadioHeard();
    void QueryTs990Cuts();
    void ResendFilterAndKachina();
    void RunFrequencyFollowups();
    void BlinkLostConnection();
    void StepFlexRxAntenna();
    void RecordSmeter();
    void RunNetworkRadioJobs();
    void UpdatePanelClocks();
    void BindFlexGuiClient();
    void FeedExpertAmplifier();
    void FeedB26AndHfAuto();
    void RunExchangeAndSpots();
    void CountSecond();
    void PollPacedFamilies();
    void PollTenTecStatus();

  public:
    void OnSerialPoll();  // TIMER_SERIAL_POLL
    // True when the serial poll has a device to read (a port open, the Tmate2, the panadapter link).
    static bool SerialPollReads();
    // True while the poll has work: something to read, a network radio, or a lost radio port to reopen.
    // Without any, the poll sleeps until a port opens (WakeSerialPoll).
    static bool SerialPollNeeded();
    // Starts the sleeping poll; a running one is left as it is.
    void WakeSerialPoll();
    void OnMeterCycle();           // TIMER_METER
    void OnIdReminder();           // TIMER_ID_REMINDER
    void OnScanStep();             // TIMER_FSCAN
    void OnRxFollowup();           // TIMER_RX_FOLLOWUP
    void OnTunerWait();            // TIMER_TUNER_WAIT
    void OnCommandQueueTimeout();  // TIMER_CMD_QUEUE
    void OnPulseTune();            // TIMER_PULSE_TUNE
    void OnTuningEnd();            // TIMER_TUNING_END
    void OnUserMacro();            // TIMER_USER_MACRO
    void OnKeyerPoll();            // TIMER_KEYER_POLL
    void OnExtPoll();              // TIMER_EXT_POLL

    // ---- Focus, TX loop, speech processor ----
    void setfocus();
    void MyWindowFocus();
    void TxLoop();
    void SpeechProc();

    // ---- Commands of the core ----
    void OnQuit();
    void OnHelp();
    void OnAbout();
    void OnAlwaysOnTop();
    void OnViewRadio();
    void OnViewSpectrum();
    void OnViewMemories();
    void OnViewSettings();
    void OnViewControlBar();
    void OnViewTime();
    void OnResetModeFilter();  // ID_TIME_STATION: a time-signal station in AM with the default filter
    void OnViewCallLookup();
    void OnViewCwPanel();
    void OnViewSsbPanel();
    void OnViewScratchPad();
    void OnViewWaveNode();
    void OnViewAmplifier();
    void OnHotKeys();
    void OnRadioTest();
    void OnDeferDualTransfer();
    void OnModePanelsLater();
    void OnTxOpsChanged();
    void SetTopMost();
    void ClearTopMost();
    void ShowStatusPopup(const std::string& text);
    void HideStatusPopup();
    CStatic* StatusPopupWindow() const { return m_statuspopup; }

    // ---- Members of the radio paths ----
    void SetSpeechState();
    void PollRadio();
    // The Ten-Tec and Kachina records of the work buffer; returns the count now carried.
    int ProcessPrimaryRadioData(char* work, int fresh, int carried, char* carry);
    void ProcessReplyBuffers(const CatReplyBuffers& buffers);
    void k2receivedata();
    void ReadTenTecPort(HANDLE port);
    void oncomm(HANDLE port);  // reads the port's bytes as replies of the main radio
    void CheckMonitorPanAnts(int flag);

    // ---- Members of the memory files ----
    void ReloadMemoryFile();
    void OpenMemoryFile();          // 500
    void CloseMemoryFile();         // 501, 40016
    void OnFileSave();              // 502
    void SaveMemoryFileAs();        // 503
    void ImportMemories();          // 557
    void ExportMemories();          // 558
    void OnSaveRadioMemories();     // 2476
    void OnRestoreRadioMemories();  // 2477

    // ---- Members of the station hardware ----
    // Accessory service dispatcher: code and two arguments; the answer depends on the code.
    long memsub(int code, long a, long b);
    void setldgauto_antenna();
    void SendToLdg6(const char* bytes, int len);
    void setadr(int value);
    void InitFlexKnob(int flag);
    void InitControlSurfaces(int flag);
    void OpenMidiController();
    void OpenDenkovi();
    void SetBandDataByFreq();
    void SetTxLoopState(int on);
    void WriteBandOutputs(int port, int value);
    void OnChar(UINT nChar, UINT repCnt, UINT flags) override;
    BOOL OnMouseWheel(UINT flags, short zDelta, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT repCnt, UINT flags) override;
    void OnKeyUp(UINT nChar, UINT repCnt, UINT flags) override;
    void OnCwKeyboardToggle();  // 641
    void ShowModePanels();      // 5019 and TIMER_MODE_PANELS

    // ---- Members of the outside-program links ----
    void LoadHamCall();
    void OpenN1MMSocket();

    // ---- Members of the settings window ----
    void InitTxOps();
    void OnTxOpsPanelChanged();
    void OnTxOpsPanelChangedPart2(int flag);
    void ApplyAccessorySettings();

    // ---- State ----
    CDC m_MemDC;
    int m_TopMost = 0;

    // Arms a deferred action once per burst: only while its pending flag is 0, which it then sets.
    void ArmBurst(UINT_PTR id, int* pending, UINT periodMs);

  private:
    void DispatchTimer(UINT_PTR id);
    void RunSerialPollBranch();
    void ToggleChild(CWnd* wnd, int keyItem, bool* visibleFlag = nullptr);
    void ToggleFloating(CWnd* wnd, int keyItem, int* shownMark);
    int m_restorepass = 0;
    UINT_PTR m_branchid = 0;  // the timer branch running now, 0 when none
    CStatic* m_statuspopup = nullptr;

    // The timer dispatch's and the command map's areas, in table order; each is true for an id of its own.
    bool DispatchTuneMeterAndClockTimers(UINT_PTR id);
    bool DispatchRadioActionTimers(UINT_PTR id);
    bool DispatchCloseAndMacroTimers(UINT_PTR id);
    bool DispatchPanelAndBurstTimers(UINT_PTR id);
    bool DispatchMessagePollAndRelayTimers(UINT_PTR id);
    bool DispatchLinkAndAmplifierTimers(UINT_PTR id);
    bool DispatchHoldAndFlexTimers(UINT_PTR id);
    bool DispatchPanAndAccessoryTimers(UINT_PTR id);
    bool HandleMenuAndViewCommands(UINT id);
    bool HandlePanelKeyCommands(UINT id, CSwlPanel* panel);
    bool HandleNoticeAndTestCommands(UINT id);
    bool HandleMemoryFileCommands(UINT id);
    bool HandleRadioAndHardwareCommands(UINT id);
    bool HandleCwTuneAndPodKeyCommands(UINT id);
    bool HandleSurfaceAndNetworkCommands(UINT id);
};

class CApp : public CWinApp {
  public:
    CApp();
    BOOL InitInstance() override;
    BOOL OnIdle(LONG count) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    int ExitInstance() override;

    CSplashScreen* m_pSplash = nullptr;
    DWORD m_dwSplashStart = 0;

  private:
    void EndSplash();
};

// The about box: the build text and the version texts that the devices reported since start.
class CAboutProgram : public CDialog {
  public:
    CAboutProgram();
    BOOL OnInitDialog() override;
    std::string m_radio;  // 3225
    std::string m_build;  // 1240
    std::string m_rx2;    // 3245
    std::string m_keyer;  // 3246
    std::string m_sound;  // 3247
};

// ---- Program-wide objects ----
extern CApp g_app;
extern CMainWin* g_mainwin;  // the main window while it exists

// The panel objects made by CreatePanels and deleted by DestroyPanels (the front panel: panel/swl_panel.h).
extern CTransOps* g_transops;
extern CCWPanel* g_cwpanel;
extern CSSBPanel* g_ssbpanel;
extern CCRAPanel* g_crapanel;

// The permanent child windows and objects.
extern CSweepPanel g_sweeppanel;
extern CDialogBar g_dialogbar;
extern CLookupCallWnd g_lookupwnd;
extern CSPMemory g_spmemory;
extern CWAVEPanel g_wavepanel;
extern CAMPPanel g_amppanel;
extern CWorldTime g_worldtime;
extern std::string g_windowtitle;  // "Talvane Plus" until the one-second tick names the radio

// Fonts, all "Arial", made once at start.
extern CFont g_windowfont, g_scalefont, g_cwfont, g_microfont, g_settingsmicrofont, g_smallfont,
    g_settingssmallfont, g_cwsmallfont, g_vfofont, g_subvfofont, g_labelfont, g_callfont, g_dfbfont;

// Start-up and the rig object.
extern CWLInterface* g_wlinterface;
extern int g_wlinstance;  // instance of the rig object's second registration; 0 = none
extern int g_wlmultiple;  // "WL MULTIPLE"
extern UINT WM_WAVENODE_EXPORT, WM_WAVENODE_RECEIVE;

// Frame placement.
extern CRect g_mainwinrect;
extern int g_screenlimitx, g_screenlimity;

// Focus, toggles and visibility marks.
extern int g_front_child;  // key item of the window last brought to the front by a toggle
extern int g_infilecheck;  // 1 while the file exchange with other programs runs
extern int g_padentry;     // direct pad entry (Shift+F4)
extern int g_cwvisible, g_lookupactive, g_spvisible;

// TX loop and speech processor.
extern int g_txloop;        // "TX LOOP"
extern int g_speech;        // "SPEECH"
extern int g_f6ktxloop;     // "F6K TXLOOP"

// ---- Timer dispatch state ----
// Burst flags: the arming handler arms only while its flag is 0; the branch clears it first.
extern int g_swlchangepending, g_txops_armed, g_dualtransferpending, g_modepanelspending;
// Set while OnTimer shows a message box of its own: nested ticks then only poll the meter.
extern int g_timermodalbox;
extern int g_radioinuse;  // 1: show "The radio is already in use" once; 2: shown
extern int g_ldgbusy;     // the tuner is busy
extern int g_idnow;       // a CW identification is requested
extern int g_idreminder;  // the ID button turned the station-ID reminder on
extern int g_idremindercount;
extern int g_meterpause;   // the meter timer sends its polls only while this is 0
extern int g_rxtimer;      // what TIMER_TUNE_END does: 1 VFO A, 2 sweep stop, 5 VFO B, 6 transmit frequency
extern int g_cwsending;    // CW is being sent
extern int g_forceresend;  // the next frequency command must go out even if unchanged
extern double g_lastsentfreq;  // the frequency last sent (MHz)
extern int g_knobtuning, g_knobstep, g_knobfast, g_podkeyheld, g_tuning2, g_tuning4, g_vfobhold, g_volumehold,
    g_flexslicehold, g_flexagchold, g_flexrfgainhold, g_freqechohold, g_acom_busy, g_volumepending,
    g_filterpending, g_statuschange, g_pancheckpending, g_monpanpending, g_monpanant, g_sdraudio,
    g_transmitting, g_panelrefreshok, g_panelchangepending, g_spotpending, g_spotcount, g_scanpaused,
    a87onoff, pbtactive, g_pbtoffset, g_sidetone, g_volume;
extern int g_tunesum;     // 16 bits
extern int g_rxfilter;    // the receive filter index
extern int g_swltime;     // "SWL TIME": delay of the deferred panel and settings actions, ms
extern int g_metercycle;  // "METER CYCLE", ms
extern int g_readtimer;   // "READ TIMER": period of the serial poll, ms

// ---- Shut-down state ----
extern int g_sendnow;  // commands are written at once (set by the close)
extern int g_mutealways, g_poweronoff, g_muted, g_dualwatch, g_secondrxmuted, g_clientactive,
    g_memorychannelmode, g_audiolink, g_ipsoundstate, g_delcomopen, g_netaudio;
extern int g_rsokapplied;            // the applied radio-swap state
extern int g_remoteclientconnected;  // a remote-base client is connected to this server
extern std::string g_autoprogramexit, g_autoprogramexitfolder;
// A client's exit program is still to run. Set only by this program's own code, never from a peer's message.
extern int g_exitprogramrequested;

// ---- Settings of the load chain that the creation consults ----
extern int g_polling;         // "POLLING"
extern int g_adr2200;         // "ADR2200"
extern int g_adrk3on;         // "ADRK3ON PORT"
extern int g_4o3aag;          // "4O3A AG"
extern int g_brange;          // "BRANGE"
extern int g_cwpopout;        // "CW POPOUT"
extern int g_lp500;           // "LP500"
extern int g_denkovi_index;   // "DENKOVI"
extern int g_thp;             // the first logging-program port is in use
extern int g_txscale;         // the power slider's scale flag (OnTxScale)
extern double g_powerfactor;  // "POWER FACTOR"

// ---- Settings load and save, data files ----
// The accessory settings, read right after the port keys at creation.
void GetOperAccessories();
// The user buttons' names and texts, read once the radio model is known.
void GetOperUserButtons();
void GetOper();
// Saves the settings at exit. True when every key reached the file.
bool SaveOper();

// ---- Helpers ----
// Ends the program through the normal shut-down with a failure status (the dead-radio trap).
void TrapDeadRadio();
// Lengths of the first message of a text: up to and including the first CR, LF, or 0xFD within count
// bytes; 0 when there is none.
int CountToCR(const char* text);
int CountToLF(const char* text);
int CountToFD(const unsigned char* bytes, int count);

// The instance number of the rig object's second registration from a port name: the digits after "COM"
// when they make 1 to 15, else 0.
int InstanceFromPortName(const std::string& port);
// The placement rule of the child windows: the default rectangle (client coordinates) enlarged by the
// frame's border, moved to the stored place. screenCheck: 0 none, 1 when g_noscreencheck is 0, 2 always.
CRect PlaceChildWindow(const CRect& defaultRect, const std::string& location, int screenCheck);
// Keeps the frame's panes in view from now on (see pane_places.cpp); atDefault: those that had no stored
// place at start.
void KeepPanesInView(const std::vector<CWnd*>& panes, const std::vector<CWnd*>& atDefault);
// The place to store for a window of the frame: where it stands, or, for a pane shown elsewhere only to
// stay in view, the place it was given (stored or dragged to); false for a pane never moved from its
// default place, whose place is not stored.
bool PanePlaceToStore(const CWnd* pane, CPoint& place);
// The frame's rectangle from its stored placement and the desktop size.
CRect MainFramePlacement(const std::string& fixedLocation, const std::string& location, int desktopW,
                         int desktopH);

// The radio test dialog: its menu command and template.
inline constexpr UINT kRadioTestCommand = 3208;
inline constexpr UINT kRadioTestTemplate = 3208;

// The build text of the about box.
inline constexpr char kBuildText[] = "GUI VS10 32 bit VEXA 4.55    03/01/2024";
