// The radio front panel: the child window of the main window that carries the whole radio face. Its
// handlers change the value members and the program-wide radio state, write a trace line and tell the
// main window (NotifyPanelChanged); the main window decides what goes to the radio.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "widgets/widgets.h"

class CSwlPanel : public CWnd {
  public:
    CSwlPanel();
    ~CSwlPanel() override;

    // ---- Value members (initial values set by OnCreate) ----
    double m_vfoa = 15.0;  // MHz
    char m_mode = '0';
    int m_volume = 0;
    int m_dual = 0;
    int m_pandual = 0;  // "Pandual": VFO B is heard on the panadapter's receiver, not the radio's
    int m_psel = 0;
    int m_psellevel = 20;
    int m_filter = 1;
    int m_rfgain = 1;
    int m_rfgainb = 0;
    int m_agc = '2';
    int m_hicut = 0;
    int m_locut = 0;
    int m_hicutb = 0;
    int m_locutb = 0;
    int m_amrequest = 0;
    int m_bant = 0;
    int m_smain = 0;
    double m_vfob = 15.0;  // MHz
    char m_modeb = '0';
    int m_ptt = 0;
    int m_vox = 0;
    int m_spot = 0;
    int m_xmitenable = 1;
    int m_sqlsetting = 0;
    int m_rit = 0;  // Hz
    int m_xit = 0;  // Hz
    int m_bfo = 0;
    int m_pbt = 0;  // Hz
    int m_notchwidth = 0;
    int m_sqllevel = 0;
    int m_sqlon = 0;
    int m_riton = 0;
    int m_xiton = 0;
    int m_pbton = 0;
    int m_mute = 0;
    int m_monitor = 0;
    int m_tune = 0;
    int m_noise = 0;
    int m_notch = 0;
    int m_split = 0;
    int m_apf = 0;
    int m_contour = 0;
    int m_audiopeak = 0;
    int m_coon = 0;
    int m_apon = 0;
    int m_vton = 0;
    int m_vtlevel = 0;
    int m_autonotchlevel = 0;
    int m_autonotch = 0;
    int m_dspon = 0;
    int m_dspfilter = 1;
    int m_dspanotch = 0;
    int m_dspnrlevel = 1;
    int m_dspnr = 0;
    int m_attn = 0;
    int m_attnb = 0;
    int m_ready = 0;  // 0 until the first UpdatePanel: the change notice does nothing meanwhile

    // ---- Controls with a class or role of their own ----
    CEncoder m_Knob;
    CNumericEdit m_DigitsA[8];  // 5155-5162
    CNumericEdit m_DigitsB[8];  // 5164-5171
    CScale m_Scale;
    CDragit m_RitXitDrag;
    CDragit m_PbtDrag;
    CFilterControl m_FilterControl;
    CMeter m_Meter;
    // The value labels under the Yaesu audio-peak (2700) and contour (2701) sliders.
    CStatic* m_yaesuApValue = nullptr;
    CStatic* m_contourValue = nullptr;
    CFilterButton m_FilterPresets[12];  // 401-412
    CToolTipCtrl m_ToolTip;
    // The eight controls held by pointer (made with the panel, created as windows by its passes).
    CBiStateButton* m_AmButton = nullptr;          // 100 "AM"
    CBiStateButton* m_VolumeLinkButton = nullptr;  // 597: VFO B volume follows VFO A
    CStatic* m_VolumeLabel = nullptr;
    CStatic* m_LoCutLabel = nullptr;
    CStatic* m_HiCutLabel = nullptr;
    CStatic* m_LoCutBLabel = nullptr;
    CStatic* m_HiCutBLabel = nullptr;
    CStatic* m_NotchLabel = nullptr;
    // Captions beside the BFO slider 2639, made by the third creation pass.
    CStatic* m_BfoLabel = nullptr;       // "BFO" above it
    CStatic* m_BfoValueLabel = nullptr;  // the value below it

    // One control of the face: its id, its class name and its window.
    struct PanelControl {
        int id = 0;
        std::string cls;
        CWnd* wnd = nullptr;
    };
    // Every control in creation order (also z-order).
    const std::vector<PanelControl>& Controls() const { return m_controls; }
    // The first control made with the id, or null when none was made.
    CWnd* Control(int id) const;
    CBiStateButton* Button(int id) const;
    CSlider* Slider(int id) const;
    // The caption beside the squelch slider (null until the per-model stage made it).
    CStatic* SquelchLabel() const { return m_sqCaption; }
    CStatic* KeyerSpeedLabel() const { return m_ksValue; }
    // The RF-gain readout under the RF-gain slider (null when the model has none).
    CStatic* RfGainLabel() const { return m_rfValue; }
    CStatic* RfGainBLabel() const { return m_rfbValue; }
    // The "%d" readouts under the noise-reduction, auto-notch, APF and wide noise-blanker sliders.
    CStatic* NrLabel() const { return m_nrValue; }
    CStatic* NotchLabel() const { return m_anValue; }
    CStatic* ApfLabel() const { return m_apfValue; }
    CStatic* WnbLabel() const { return m_wnbValue; }
    // A network radio's AGC level (0-100) of VFO A (vfo 0) or B (1): its "%d" label, and the RF-gain value
    // and slider that follow it.
    void ShowAgcLevel(int vfo, int level, int rfgain);
    // The RF-gain value of VFO A (vfo 0) or B (1) and its slider, without the level label.
    void ShowRfGain(int vfo, int rfgain);
    // The caption of the VFO B AGC selection ("Fast B" ...).
    void ShowAgcBCaption(const std::string& caption);
    // A TCI server that does not serve the AGC gain: the RF-gain captions, sliders and levels of both VFOs
    // go.
    void HideAgcGainControls();
    CStatic* Label(int id) const;

    // ---- Geometry and creation ----
    // Design units to window pixels: x plus g_panelxoff, times the single-precision factors, truncated.
    CRect* ScaleRect(CRect* rect, int left, int top, int right, int bottom) const;
    void CreatePanelControls();
    void CreatePanelControls2();
    void CreateVfoADigitEdits();
    void CreateVfoBDigitEdits();
    // The per-model stage, run once after the settings are loaded; arrangement 0..3.
    void CreateModelControls(int arrangement);

    // ---- The change notice and the helpers of every handler ----
    void NotifyPanelChanged();
    void TracePanelEvent(int code);
    void Setfocustoparent();
    std::string ModeCode(char mode);

    // ---- Entry points of the application core ----
    void OnStepDown();
    void OnStepUp();
    void SetModeAM();
    void SetModeUSB();
    void SetModeLSB();
    void SetModeCW();
    void OnFm();
    void SetModeRTTY();
    void OnSplitButton();
    void OnPreampAttn();
    void OnAEqualsB();
    void swapab();
    void OnMeterSelect();
    // Registers the tooltips of the controls made; 0 when the tooltip window could not be made.
    int CreateToolTips();
    // Switches the tooltips on or off; the tooltip window's answer (0 without a tooltip window).
    int ActivateToolTips(int on);
    // Shows every argument that is not 0; the first call makes the panel report its changes.
    void UpdatePanel(double freq, char mode, double step, int filter, double freqB = 0, char modeB = 0);
    // The VFO A and VFO B readouts (MHz); 0 shows nothing.
    void SetFrequency(double freq);
    void SetFrequency2(double freq);
    // The VFO A step (Hz, at least 1): step label, step presets and scale resolution.
    void SetStep(double step);
    // Sets the step and rounds VFO A to it.
    void SetStepRounded(int step);
    void SetModeByCode(char mode);
    // Mode selections of the mode controls.
    void SetModeSAM();
    void SetModeData();
    void SetModeCWR();
    void ShowModeButtons();
    void ShowVoxState();
    void ShowLoggedOn();
    void ShowKachinaAntennas(int rxB, int txB);
    void ShowScanPressed();
    void ShowSpotReleased();
    void ShowSavingSettings();
    // Getters of panel values.
    int GetFilterIndex();
    char GetModeA() const { return m_mode; }
    char GetModeB() const { return m_modeb; }
    int GetVolume() const { return m_volume; }
    // The filter index of preset button n (1..12); any other n comes back unchanged.
    int GetFilterPresetFilter(int n) const;
    void SelectFilter(int index);
    // Indicator setters of later parts that the creation calls.
    void ShowSQ();
    void ShowPbt();
    // The BFO slider (2639) with its two labels; with the reduced panel also "Default" (5191) and "LOCK".
    void ShowBfoGroup(bool withDefaultAndLock);
    void ShowNbLevel();
    // A network radio's receive levels, each on its slider and "%d" label: noise reduction, auto notch and
    // the audio peak filter (whose level is also the panel's APF value).
    void ShowNrLevel(int level);
    void ShowNotchLevel(int level);
    void ShowApfLevel(int level);
    void ShowIfNbLevel();
    void SetVolumeSlider(int volume);
    void ShowRitXit();
    // RIT and XIT as the radio has them: the panel's values, both buttons and the offset readout.
    void ShowRitXitState(int riton, int xiton, int offset);
    void ShowStepB();
    void ShowStepButtons();
    void ShowNrState(int state);  // 0 off, 1 "N.R. 1", 2 "N.R. 2"
    void ShowMuteState(int state);
    void ToggleRit();
    void ToggleXit();
    void ShowTxPower();
    void ShowKeyerSpeed();
    // The band range ("B Ant" set of antenna ranges) given from outside; the A/B antenna button's caption
    // follows when withLabel.
    void SetBandRange(int on, bool withLabel);
    // The keyer-speed controls ("KS", its value label and the speed slider), which an XK2000 shows only
    // while an external keyer is used.
    void ShowKeyerSpeedControls(bool show);
    void ClearFilterPresets();
    // Width in Hz of a row of the main filter table.
    int FilterWidthValue(int index) const;
    // The filter-table text as the filter labels show it.
    std::string FormatFilterText(const std::string& text);
    // Indicator setters of the main loop.
    void ShowSwr(const std::string& text);  // the SWR label
    void SetFilterIndex(int index);
    void HighlightFilterPreset(int index);
    void saveband(double freq, int band);
    void ShowLoCut(int index);
    void ShowHiCut(int index);
    void ShowPreampAttn();
    void ShowLoCutB(int index);
    void ShowHiCutB(int index);
    void ShowDirectEntryLabel(int show);  // "Direct Frequency\r\nEntry in Progress"
    void ShowLostConnectionLabel(int show);
    // The network radio's monitor pans: their receive antenna's name on the "Monitor Receive Antenna
    // Selection" button, shown with its caption; the "Reset Panadapter Ranges" button shown.
    void ShowMonitorAntenna(const std::string& name);
    void ShowResetPanButton();

    // ---- Band buttons and band-stack register ----
    // Recalls band b (0..42) as its band button does; an index outside the table is refused with a trace.
    void onselecthamband(int band);
    // The band of a frequency (0 when none) after saving the panel's state into it.
    int SaveBandOfFrequency(double freq);
    void ShowBandButtons();
    void SaveFreqBeforeTune();
    void RestoreFreqAfterTune();
    void Step60mChannel();
    void OnBandButton(int id);
    void On60mButton(int id);
    void OnStoreScratch(int slot);   // 1..3
    void OnRecallScratch(int slot);  // 1..3
    void OnRecallPreScratch();
    // The band index of a band button, or -1.
    static int BandOfButton(int id);

    // ---- Filters ----
    void OnFilterPreset(int n);  // 1..12
    // The twelve preset buttons 401-412.
    void OnFilterPreset1() { OnFilterPreset(1); }
    void OnFilterPreset2() { OnFilterPreset(2); }
    void OnFilterPreset3() { OnFilterPreset(3); }
    void OnFilterPreset4() { OnFilterPreset(4); }
    void OnFilterPreset5() { OnFilterPreset(5); }
    void OnFilterPreset6() { OnFilterPreset(6); }
    void OnFilterPreset7() { OnFilterPreset(7); }
    void OnFilterPreset8() { OnFilterPreset(8); }
    void OnFilterPreset9() { OnFilterPreset(9); }
    void OnFilterPreset10() { OnFilterPreset(10); }
    void OnFilterPreset11() { OnFilterPreset(11); }
    void OnFilterPreset12() { OnFilterPreset(12); }
    void SelectFilterB(int index);
    void OnFilterStepA(bool up);
    void OnFilterStepB(bool up);
    void OnLoCutA(bool up);
    void HiCutUp();
    void HiCutDown();
    void OnVfoBCut(int id);
    void OnFilterUpdate();
    // The name of filter-table row i ("" for a row outside the table).
    static std::string FilterName(int row);
    // 1 when row lies inside the filter table in use.
    static bool FilterRowValid(int row);

    // ---- Entry points of the readouts ----
    void SetFrequencyAndScale(double freq);
    void SetFrequencyColor(int state);
    void SetFrequency2Color(int state);

    // ---- Mode controls ----
    void SetModeFM();
    void SetModeISB();
    void OnC4Fm();
    void OnSam();
    void OnCw();
    void OnCwr();
    void OnLsb();
    void OnUsb();
    void OnModeStep();
    void OnUsbPreset();
    void OnModeB(int id);
    void ShowModeB();
    void PressFilterPreset(int n);
    void ResetPbt();
    void setagcmode(int agc);
    // One AGC button of VFO A (40034-40039); the six handlers below press theirs.
    void OnAgcButton(int id);
    void OnAgcFast() { OnAgcButton(40034); }
    void OnAgcMed() { OnAgcButton(40035); }
    void OnAgcSlow() { OnAgcButton(40036); }
    void OnAgcOff() { OnAgcButton(40037); }
    void OnAgcCust() { OnAgcButton(40038); }
    void OnAgcFixed() { OnAgcButton(40039); }
    // The right-click commands of the AGC buttons (40052-40057): the AGC of VFO B.
    void OnAgcBFast();
    void OnAgcBMed();
    void OnAgcBSlow();
    void OnAgcBOff();
    void OnAgcBCust();
    void OnAgcBFixed();
    void OnManMD();

    // ---- VFO tuning ----
    void OnVfoAButton(int id);
    void OnVfoBButton(int id);
    void TuneVfoAStepUp();
    void TuneVfoAStepDown();
    void TuneVfoAUpBy(double hz);
    void TuneVfoADownBy(double hz);
    void OnKeyDigit();
    void OnKeyDigitB();
    void OnKeypad(int id);
    void OnStepPreset(int n);  // 1..6
    void OnStepButton();
    void OnBot();
    void ClearRitXit();
    void MouseWheelOnControl(int notches);
    void OnPicked(int id);
    void OnDragged(int id);

    // ---- RIT, XIT, PBT, squelch, lock, knob functions ----
    void OnRit();
    void OnXit();
    void OnPbt();
    void OnSql();
    void OnLock();
    void KnobFunctionUp();
    void KnobFunctionDown();

    // ---- Split, exchange, dual watch ----
    void ToggleSplit();
    void OnRepeaterOffset();
    void OnRev(bool pressed);
    void OnDualWatch();
    void OnDiversity();
    void OnABAnt();
    void OnSMain();

    // ---- Preamplifier, attenuator, noise reduction, notch ----
    void OnPreampAttnAlt();
    void OnPreamp();
    void OnPreampAlt();
    void ShowPreampAttnB();
    void OnNr();
    void OnAnf();
    void OnAutoNotch();
    void ShowNotchState(int state);  // 10 shows the auto notch only
    void ShowMPreAm();
    void ShowNB();
    void UpdateNbButton();
    void ShowWnbLevel();
    void ShowApFilter();
    void ShowDspState();

    // ---- Function buttons, memories, sliders' buttons, slices, K2 DSP ----
    void OnTuneRefresh();
    void OnAnt1Ant2();
    void OnMuteSvMem();
    void OnVox();
    void OnSpot();
    void OnSwapABAsn();  // 5142, the slices of VFO A and B change places
    void OnMon();
    void OnRx2();  // the second receiver on or off
    void OnSpotAlt();
    void OnMeterChoice(int id);  // 431 FWD, 432 REF, 433 SWR
    void OnMeterFwd() { OnMeterChoice(431); }
    void OnMeterRef() { OnMeterChoice(432); }
    void OnMeterSwr() { OnMeterChoice(433); }
    void OnPtt();            // 230, the toggling PTT
    void OnPttHold();        // 5937, the press-and-hold PTT
    void OnXmitDisable();    // 596
    void OnRxLoop();         // 5936
    void OnQsk();            // 5192
    void OnVfoBNudgeUp();    // 5117
    void OnVfoBNudgeDown();  // 5116
    void OnDefault();        // 5191, the BFO default
    void OnTxScale();
    void OnRecall();
    void OnScan();
    void OnMPreAm();     // 5225, one level down
    void OnMPreAmAlt();  // 5226, one level up
    void OnStore();
    void OnKeyerSpeedStep(bool up);
    void OnSquelchView();
    void OnAttnB(bool right);
    void OnToggleButton(int id);
    void SelectVfoSlice(int vfo, int slice);
    // The slice menus' choice of slice (0-7 for A-H) for VFO A (vfo 0) or B (1); also used by the Flex
    // start-up.
    void ChooseSlice(int vfo, int slice);
    void OnVfoASliceA();  // 5123-5130
    void OnVfoASliceB();
    void OnVfoASliceC();
    void OnVfoASliceD();
    void OnVfoASliceE();
    void OnVfoASliceF();
    void OnVfoASliceG();
    void OnVfoASliceH();
    void OnVfoBSliceA();  // 5131-5138
    void OnVfoBSliceB();
    void OnVfoBSliceC();
    void OnVfoBSliceD();
    void OnVfoBSliceE();
    void OnVfoBSliceF();
    void OnVfoBSliceG();
    void OnVfoBSliceH();
    void OnUserProgram1();  // 6150-6152
    void OnUserProgram2();
    void OnUserProgram3();
    void OnVolumeLink();
    // The K2's DSP buttons (6108-6115).
    void OnDspButton();
    void OnFil1();
    void OnFil2();
    void OnFil3();
    void OnFil4();
    void OnNr1Button();
    void OnAnotchButton();
    void OnNrLevelStep();
    void OnMicSelect();
    void OnLogOnOff(bool on);
    void OnTime();       // 424
    void OnCwMemory1();  // 589-593
    void OnCwMemory2();
    void OnCwMemory3();
    void OnCwMemory4();
    void OnCwMemory5();
    void OnCwMemoryRepeat();  // 598
    void OnIdButton();        // 560
    void OnIdNow();           // 1513
    void OnFixPans();         // 1554
    void OnQskAlt();          // 5193, the right click of 5192
    void OnClearSpots();      // 5216
    // The PC volume slider (1522) moved; always 0.
    LRESULT OnPcVolumeSlider(WPARAM wParam, LPARAM lParam);
    void OnSimpleButton(int id);

    // ---- Antennas, transverters, network-radio buttons, tuner, amplifier tune ----
    void OnTxAntenna();
    void OnRxAntenna();
    void OnRx2Antenna();
    void OnRx2RxAntenna();
    void OnTransverter();
    void OnTransverterAlt();
    void OnNetworkButton(int id);
    void OnResetPan();    // 2641
    void OnF6KMon();      // 2643
    void OnF6KMonR();     // 2645
    void settcicenter();  // 5239
    void OnPwr();         // 2648
    void OnRsOk();        // 2495
    void OnRipOk();       // 2615
    void OnTunerButton(int id);
    void OnTunerOn();
    void OnTunePower();
    void OnAmTn();
    void PrepareTune(bool saveFreq, bool halfPower, bool withMode);

    // ---- Small helpers shared by the handlers ----
    // WM_COMMAND id to the main window (the parent when no main window is registered).
    void SendToMain(int id);
    void ShowFilterBLabel();
    void ShowModeALabel();

    // ---- Window behaviour ----
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    void OnChar(UINT nChar, UINT repCnt, UINT flags) override;
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    void OnSize(UINT type, int cx, int cy) override;
    void OnSizing(UINT side, LPRECT rect) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnClose() override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;

    // Handlers of the controls whose behaviour is built by later work: each writes its trace line.
    void OnPanelCommand(int id);
    void OnSliderMessage(int id, LPARAM value);
    void OnWidgetMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  private:
    // The shared work of the handlers that differ by one value only.
    void SetAgcB(char agc);  // '4', '5' and '6' become '0' on the radios without them
    void StepMonPreamp(bool up);
    void RunUserProgram(int n);  // 1..3
    void K2DspCommand(int id);

  public:
    // Painting objects.
    CBrush m_bkbrush, m_blackbrush, m_redbrush, m_greenbrush, m_yellowbrush, m_greenbrush2;
    CPen m_greenpen, m_blackpen;

  private:
    // A slider moved to level, with its "%d" label (when it has one).
    void ShowLevelSlider(int id, int level, CStatic* label);
    // Creation helpers: every control goes through one of these (design rectangle, creation conventions).
    CBiStateButton* MakeButton(int id, const char* caption, int l, int t, int r, int b, CFont* font,
                               bool special = false, DWORD style = 0x5000000B);
    CBiStateButton* MakeButtonInto(CBiStateButton* button, int id, const char* caption, int l, int t, int r,
                                   int b, CFont* font, bool special = false, DWORD style = 0x5000000B);
    CStatic* MakeLabel(int id, const char* text, int l, int t, int r, int b, CFont* font,
                       DWORD style = 0x50000001, bool deflate = false);
    CStatic* MakeLabelInto(CStatic* label, int id, const char* text, int l, int t, int r, int b, CFont* font,
                           DWORD style = 0x50000001, bool deflate = false);
    CSlider* MakeSlider(int id, int l, int t, int r, int b, int lo, int hi, int start);
    CMenuBtn* MakeMenuButton(int id, const char* caption, int l, int t, int r, int b, UINT menu);
    void Register(int id, const char* cls, CWnd* wnd);
    void Hide(CWnd* wnd);
    void Show(CWnd* wnd);
    void HideId(int id);
    void ShowId(int id);
    void Tip(int id, const char* text);
    const std::string& UserName(int n) const;

    int NoiseBlankerMax(bool wide, bool arrangement0) const;
    // Captions and value labels that the arrangement shows or hides by family.
    CStatic* m_rfCaption = nullptr;
    CStatic* m_monAntCaption = nullptr;  // "MonAnt" above the monitor-antenna button
    CStatic* m_rfValue = nullptr;
    CStatic* m_rfbCaption = nullptr;
    CStatic* m_rfbValue = nullptr;
    CStatic* m_nbValue = nullptr;  // under 563
    CStatic* m_ksValue = nullptr;  // under 1514
    CStatic* m_sqCaption = nullptr;
    CStatic* m_nrCaption = nullptr;
    CStatic* m_anCaption = nullptr;
    CStatic* m_apCaption = nullptr;
    CStatic* m_nbCaption = nullptr;
    CStatic* m_anValue = nullptr;
    CStatic* m_nrValue = nullptr;
    CStatic* m_apfValue = nullptr;     // under 1535
    CStatic* m_ifnbValue = nullptr;    // under 1526
    CStatic* m_wnbValue = nullptr;     // under 5174
    CStatic* m_wnb2Value = nullptr;    // under 599
    CStatic* m_lostLabel = nullptr;    // "Lost Connection" (PCCW)
    CStatic* m_directLabel = nullptr;  // "Direct Frequency Entry in Progress" (PCCW)

    std::vector<PanelControl> m_controls;
    std::vector<std::unique_ptr<CWnd>> m_owned;  // controls made on the fly by the passes
    std::unique_ptr<CBiStateButton> m_ownAm, m_ownVolumeLink;
    std::unique_ptr<CStatic> m_ownLabels[6];
    // Size memory of OnSize.
    int m_firstcx = 0, m_firstcy = 0;
    float m_basescalex = 0, m_basescaley = 0;
    bool m_basetaken = false;
    bool m_tooltipsmade = false;
};

// The drop-down menus of the face's menu buttons: 140 (meter), 40058 and 40059 (slices of VFO A and B).
void RegisterPanelMenus();

// The one front panel; null until the main window has created it.
extern CSwlPanel* g_swlpanel;
extern int g_dual;     // dual watch is on
extern int g_isbside;  // ISB side of an RX-331-family receiver: 2 both, 1 lower, 0 upper

// The guard every change handler consults first: 1 while panel changes must be refused.
int ChangesBlocked();
// The amateur band of a frequency (MHz) in metres; 0 outside the bands.
int FreqToBandMeters(double mhz);
