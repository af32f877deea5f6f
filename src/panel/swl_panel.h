// The radio front panel: the child window of the main window that carries the whole radio face. Its
// handlers change the value members and the program-wide radio state, write a trace line and tell the
// main window (NotifyPanelChanged); the main window decides what goes to the radio.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "memories/memories.h"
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

    // ---- The face's controls by name ----
    // Each points at its control from the moment a creation pass makes it until the panel's window goes,
    // and stays null for a control the radio model does not have. Where a model makes two controls with
    // one id, the name holds the first (the one an id lookup finds).
    CTuneSel m_TuneSel;                     // the step dialog of the step button
    CSlider* m_VolumeSlider = nullptr;      // 2360
    CSlider* m_VolumeBSlider = nullptr;     // 441
    CSlider* m_PowerSlider = nullptr;       // 725
    CSlider* m_KeyerSpeedSlider = nullptr;  // 726
    CSlider* m_RfGainSlider = nullptr;      // 2359
    CSlider* m_RfGainBSlider = nullptr;     // 2499
    CSlider* m_BfoSlider = nullptr;         // 2639
    CSlider* m_SquelchSlider = nullptr;     // 2387
    CSlider* m_NbSlider = nullptr;          // 1539
    CSlider* m_WnbSlider = nullptr;         // 5174
    CSlider* m_WnbSlider2 = nullptr;        // 599
    CSlider* m_NotchFreqSlider = nullptr;   // 600
    CSlider* m_NbIfSlider = nullptr;        // 1526
    CSlider* m_PSelSlider = nullptr;        // 2637
    CSlider* m_NrSlider = nullptr;          // 1520
    CSlider* m_ApfSlider = nullptr;         // 1535
    CSlider* m_AutoNotchSlider = nullptr;   // 2591
    CSlider* m_NotchWidthSlider = nullptr;  // 1521
    CSlider* m_PcVolumeSlider = nullptr;    // 1522
    CSlider* m_AudioPeakSlider = nullptr;   // 2700
    CSlider* m_ContourSlider = nullptr;     // 2701
    CSlider* m_VtSlider = nullptr;          // 2710
    // Keypad: 5177 "MHZ", 5190 "KHZ", 5189 "C", 5178 ".", then 5179-5188 "0".."9".
    std::array<CBiStateButton*, 14> m_KeypadButtons{};
    // AGC of VFO A: 40034 "Fast", 40036 "Slow", 40035 "Med", 40037 "Off", 40038 "Cust", 40039 "Fixed".
    std::array<CBiStateButton*, 6> m_AgcButtons{};
    std::array<CBiStateButton*, 6> m_StepButtons{};  // step presets 701-706
    // Band buttons: 40022-40031; the second row 40122-40130 then "60" 40032; broadcast 40132-40141.
    std::array<CBiStateButton*, 10> m_HamBandButtons{};
    std::array<CBiStateButton*, 10> m_HamBandButtons2{};
    CBiStateButton* m_TwoMeterButton = nullptr;  // 40131
    std::array<CBiStateButton*, 10> m_BcBandButtons{};
    CBiStateButton* m_MwButton = nullptr;   // 40142
    CBiStateButton* m_GenButton = nullptr;  // 40144
    CBiStateButton* m_SamButton = nullptr;  // 109
    // VFO, FAST and FILTER steps and the cut buttons (the "up" partners have no names).
    CBiStateButton* m_VfoADownButton = nullptr;     // 2406
    CBiStateButton* m_VfoBDownButton = nullptr;     // 2407
    CBiStateButton* m_FastADownButton = nullptr;    // 2410
    CBiStateButton* m_FastBDownButton = nullptr;    // 2411
    CBiStateButton* m_FilterADownButton = nullptr;  // 2408
    CBiStateButton* m_FilterBDownButton = nullptr;  // 2409
    CBiStateButton* m_LoCutButton = nullptr;        // 2418
    CBiStateButton* m_HiCutButton = nullptr;        // 2490
    CBiStateButton* m_LoCutBButton = nullptr;       // 2632
    CBiStateButton* m_HiCutBButton = nullptr;       // 2633
    // VFO operations.
    CBiStateButton* m_SplitButton = nullptr;     // 122
    CBiStateButton* m_LockButton = nullptr;      // 107
    CBiStateButton* m_SwapButton = nullptr;      // 229 "A / B"
    CBiStateButton* m_AEqualsBButton = nullptr;  // 225 "A = B"
    CBiStateButton* m_DualButton = nullptr;      // 439
    CPHButton* m_RevButton = nullptr;            // 108 "REV", press and hold
    CBiStateButton* m_StoreSpButton = nullptr;   // 124
    CBiStateButton* m_RclSpButton = nullptr;     // 123
    CBiStateButton* m_BotButton = nullptr;       // 2479
    // Offsets.
    CBiStateButton* m_RitButton = nullptr;  // 164
    CBiStateButton* m_XitButton = nullptr;  // 165
    CBiStateButton* m_PbtButton = nullptr;  // 169
    CBiStateButton* m_SqlButton = nullptr;  // 168
    // Receive DSP.
    CBiStateButton* m_NrButton = nullptr;              // 2364
    CBiStateButton* m_AnfButton = nullptr;             // 2365
    CBiStateButton* m_AutoNotchButton = nullptr;       // 5938
    CBiStateButton* m_MNotchButton = nullptr;          // 5116
    CBiStateButton* m_NbButton = nullptr;              // 1553
    CBiStateButton* m_SquelchViewButton = nullptr;     // 563
    CBiStateButton* m_CoButton = nullptr;              // 2702
    CBiStateButton* m_ApButton = nullptr;              // 2703
    CBiStateButton* m_VtButton = nullptr;              // 2711
    CBiStateButton* m_PSelButton = nullptr;            // 2636
    CBiStateButton* m_InButton = nullptr;              // 1527
    CBiStateButton* m_DspButton = nullptr;             // 6108
    std::array<CBiStateButton*, 4> m_DspFilButtons{};  // 6109-6112
    CBiStateButton* m_DspNrButton = nullptr;           // 6113
    CBiStateButton* m_DspAnotchButton = nullptr;       // 6114
    CBiStateButton* m_RxLoopButton = nullptr;          // 5936
    // Preamplifier and attenuator. Both preamplifier buttons are 5067: the TenTec's and the Flex's.
    CBiStateButton* m_PreampAttnButton = nullptr;   // 126
    CBiStateButton* m_PreampAttnBButton = nullptr;  // 173
    CBiStateButton* m_PreampButton = nullptr;       // 5067 "PrAmp"
    CBiStateButton* m_PreampFlexButton = nullptr;   // 5067 "PreAmp0"
    CBiStateButton* m_MPreampButton = nullptr;      // 5225
    // Transmit.
    CBiStateButton* m_PttButton = nullptr;               // 230
    CBiStateButton* m_VoxButton = nullptr;               // 1402
    CBiStateButton* m_MonButton = nullptr;               // 214
    CBiStateButton* m_SpotButton = nullptr;              // 1407
    CBiStateButton* m_QskButton = nullptr;               // 5192
    CBiStateButton* m_XmitDisableButton = nullptr;       // 596
    CBiStateButton* m_TuneButton = nullptr;              // 430
    CBiStateButton* m_AmTnButton = nullptr;              // 555
    CBiStateButton* m_TxScaleButton = nullptr;           // 1552
    CBiStateButton* m_KeyerSpeedButton = nullptr;        // 1514
    CBiStateButton* m_IdButton = nullptr;                // 560
    std::array<CBiStateButton*, 5> m_CwMemoryButtons{};  // 589-593
    CBiStateButton* m_MuteButton = nullptr;              // 114
    CBiStateButton* m_DefaultButton = nullptr;           // 5191
    // Tuner.
    CBiStateButton* m_AutoTunerButton = nullptr;    // 564
    CBiStateButton* m_TunerBypassButton = nullptr;  // 566
    CBiStateButton* m_TunerCapButton = nullptr;     // 567
    CBiStateButton* m_TunerIndButton = nullptr;     // 569
    CBiStateButton* m_TunerHiZButton = nullptr;     // 576
    CBiStateButton* m_TunerStoreButton = nullptr;   // 595
    CBiStateButton* m_TunePowerButton = nullptr;    // 594
    CBiStateButton* m_Ant1Ant2Button = nullptr;     // 6200
    // Antennas and the network radios.
    CBiStateButton* m_TxAntButton = nullptr;       // 2492
    CBiStateButton* m_RxAntButton = nullptr;       // 2494
    CBiStateButton* m_MonAntButton = nullptr;      // 2643
    CBiStateButton* m_Rx2Button = nullptr;         // 2647
    CBiStateButton* m_Rx2AntButton = nullptr;      // 2614
    CBiStateButton* m_Rx2RxAntButton = nullptr;    // 2617
    CBiStateButton* m_PwrButton = nullptr;         // 2648
    CBiStateButton* m_RsOkButton = nullptr;        // 2495
    CBiStateButton* m_RipOkButton = nullptr;       // 2615
    CBiStateButton* m_AAntButton = nullptr;        // 5114
    CBiStateButton* m_SMainButton = nullptr;       // 5115
    CBiStateButton* m_ResPanButton = nullptr;      // 2641
    CBiStateButton* m_CenterPanButton = nullptr;   // 5239
    CBiStateButton* m_SwapAbAsnButton = nullptr;   // 5142
    CBiStateButton* m_FixPansButton = nullptr;     // 1554
    CBiStateButton* m_ClearSpotsButton = nullptr;  // 5216
    CBiStateButton* m_LogOnButton = nullptr;       // 5112
    CBiStateButton* m_LogOffButton = nullptr;      // 5113
    // Menu buttons: the meter choice (menu 140) and the slices of VFO A (40058) and B (40059).
    CMenuBtn* m_MeterMenuButton = nullptr;   // 431
    CMenuBtn* m_SliceAMenuButton = nullptr;  // 5123
    CMenuBtn* m_SliceBMenuButton = nullptr;  // 5132
    // Memory and miscellaneous.
    CBiStateButton* m_StoreButton = nullptr;                // 419
    CBiStateButton* m_RecallButton = nullptr;               // 420
    CBiStateButton* m_ScanButton = nullptr;                 // 422
    CBiStateButton* m_MemoryButton = nullptr;               // 145
    CBiStateButton* m_TimeButton = nullptr;                 // 424
    std::array<CBiStateButton*, 8> m_UserButtons{};         // 5085-5088, 5098-5101
    std::array<CBiStateButton*, 3> m_UserProgramButtons{};  // 6150-6152
    CBiStateButton* m_MeterSelectButton = nullptr;          // 40143
    CBiStateButton* m_ManMdButton = nullptr;                // 238
    // Labels.
    CStatic* m_ModeALabel = nullptr;           // 202
    CStatic* m_ModeBLabel = nullptr;           // 211
    CStatic* m_StepLabel = nullptr;            // 231
    CStatic* m_StepBLabel = nullptr;           // 5934
    CStatic* m_FilterBLabel = nullptr;         // 440
    CStatic* m_RitXitLabel = nullptr;          // 167
    CStatic* m_PbtLabel = nullptr;             // 170
    CStatic* m_LocalTimeLabel = nullptr;       // 205
    CStatic* m_UtcTimeLabel = nullptr;         // 204
    CStatic* m_DualLabel = nullptr;            // 5933
    CStatic* m_PreampAttnBLabel = nullptr;     // 246
    CStatic* m_CwModeLabel = nullptr;          // 2625 "CW" over the CW band column
    CStatic* m_SwlLabel = nullptr;             // 2626 over the broadcast column
    CStatic* m_SsbLabel = nullptr;             // "SSB" over the SSB band column
    CStatic* m_LostConnectionLabel = nullptr;  // "Lost Connection" (PCCW)
    CStatic* m_CwKbLabel = nullptr;            // 1512
    CStatic* m_KnobFunctionLabel = nullptr;    // 171
    CStatic* m_SpeechLabel = nullptr;          // 247
    CStatic* m_AgcBLabel = nullptr;            // 5092
    CStatic* m_SMeterLabel = nullptr;          // 320
    CStatic* m_StationLabel = nullptr;         // 2353
    CStatic* m_StatusLabel = nullptr;          // 232
    CStatic* m_NetAudioLabel = nullptr;        // 2496
    CStatic* m_SavingLabel = nullptr;          // 2631
    CStatic* m_CallLabel = nullptr;            // 5015
    CStatic* m_VfoALabel = nullptr;            // 5173
    CStatic* m_RxAntLabel = nullptr;           // "RxAnt" above the receive-antenna button
    CStatic* m_MonAntLabel = nullptr;          // "MonAnt" above the monitor-antenna button
    CStatic* m_TxAntLabel = nullptr;           // "TxAnt" above the transmit-antenna button
    CStatic* m_TempLabel = nullptr;            // the radio's temperature (PowerSDR, Kachina)
    CStatic* m_NetQualityLabel = nullptr;      // the Omni VII network link's share of datagrams without retry
    // The captions and value texts beside the sliders that the arrangement shows or hides by family.
    enum SliderLabel {
        kRfGainCaption,
        kRfGainValue,
        kRfGainBCaption,
        kRfGainBValue,
        kNbValue,          // under 563
        kKeyerSpeedValue,  // under 1514
        kSquelchCaption,
        kNrCaption,
        kAutoNotchCaption,
        kApfCaption,
        kNbCaption,
        kAutoNotchValue,
        kNrValue,
        kApfValue,   // under 1535
        kNbIfValue,  // under 1526
        kWnbValue,   // under 5174
        kWnb2Value,  // under 599
        kSliderLabelCount
    };
    std::array<CStatic*, kSliderLabelCount> m_SliderLabels{};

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
    CStatic* SquelchLabel() const { return m_SliderLabels[kSquelchCaption]; }
    CStatic* KeyerSpeedLabel() const { return m_SliderLabels[kKeyerSpeedValue]; }
    // The RF-gain readout under the RF-gain slider (null when the model has none).
    CStatic* RfGainLabel() const { return m_SliderLabels[kRfGainValue]; }
    CStatic* RfGainBLabel() const { return m_SliderLabels[kRfGainBValue]; }
    // The "%d" readouts under the noise-reduction, auto-notch, APF and wide noise-blanker sliders.
    CStatic* NrLabel() const { return m_SliderLabels[kNrValue]; }
    CStatic* NotchLabel() const { return m_SliderLabels[kAutoNotchValue]; }
    CStatic* ApfLabel() const { return m_SliderLabels[kApfValue]; }
    CStatic* WnbLabel() const { return m_SliderLabels[kWnbValue]; }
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
    // Where the face shows the frequency readouts and the S-meter, in screen coordinates (empty before the
    // face is built): the part no pane may cover.
    CRect ReadoutRect() const;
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

    // ---- Plain values for code outside the panel: X() reads, SetXValue() stores without showing ----
    void SetModeAValue(char mode) { m_mode = mode; }
    void SetModeBValue(char mode) { m_modeb = mode; }
    double VfoA() const { return m_vfoa; }  // VFO A frequency, MHz
    void SetVfoAValue(double v) { m_vfoa = v; }
    double VfoB() const { return m_vfob; }  // VFO B frequency, MHz
    void SetVfoBValue(double v) { m_vfob = v; }
    int Split() const { return m_split; }  // split on
    void SetSplitValue(int v) { m_split = v; }
    int Dual() const { return m_dual; }  // dual watch on
    void SetDualValue(int v) { m_dual = v; }
    int PanDual() const { return m_pandual; }  // VFO B heard on the panadapter receiver
    void SetPanDualValue(int v) { m_pandual = v; }
    int Rit() const { return m_rit; }  // RIT offset, Hz
    void SetRitValue(int v) { m_rit = v; }
    int Xit() const { return m_xit; }  // XIT offset, Hz
    void SetXitValue(int v) { m_xit = v; }
    int RitOn() const { return m_riton; }  // RIT on
    void SetRitOnValue(int v) { m_riton = v; }
    int XitOn() const { return m_xiton; }  // XIT on
    void SetXitOnValue(int v) { m_xiton = v; }
    int Pbt() const { return m_pbt; }  // PBT offset, Hz
    void SetPbtValue(int v) { m_pbt = v; }
    int PbtOn() const { return m_pbton; }  // PBT on
    void SetPbtOnValue(int v) { m_pbton = v; }
    int Bfo() const { return m_bfo; }  // second-receiver BFO offset, Hz
    void SetBfoValue(int v) { m_bfo = v; }
    int RfGain() const { return m_rfgain; }  // RF gain of VFO A
    void SetRfGainValue(int v) { m_rfgain = v; }
    int RfGainB() const { return m_rfgainb; }  // RF gain of VFO B
    void SetRfGainBValue(int v) { m_rfgainb = v; }
    int Agc() const { return m_agc; }  // AGC character of VFO A
    void SetAgcValue(int v) { m_agc = v; }
    int LoCut() const { return m_locut; }  // low-cut index of VFO A
    void SetLoCutValue(int v) { m_locut = v; }
    int HiCut() const { return m_hicut; }  // high-cut index of VFO A
    void SetHiCutValue(int v) { m_hicut = v; }
    int LoCutB() const { return m_locutb; }  // low-cut index of VFO B
    void SetLoCutBValue(int v) { m_locutb = v; }
    int HiCutB() const { return m_hicutb; }  // high-cut index of VFO B
    void SetHiCutBValue(int v) { m_hicutb = v; }
    int SqlSetting() const { return m_sqlsetting; }  // squelch setting
    void SetSqlSettingValue(int v) { m_sqlsetting = v; }
    // The older PowerSDR console's second-blanker threshold (its "N2" slider).
    int SecondBlanker() const { return m_autonotchlevel; }
    void SetSecondBlankerValue(int v) { m_autonotchlevel = v; }
    int SqlLevel() const { return m_sqllevel; }  // squelch level
    void SetSqlLevelValue(int v) { m_sqllevel = v; }
    int SqlOn() const { return m_sqlon; }  // squelch status
    void SetSqlOnValue(int v) { m_sqlon = v; }
    int Ptt() const { return m_ptt; }  // PTT on
    void SetPttValue(int v) { m_ptt = v; }
    int Vox() const { return m_vox; }  // VOX on
    void SetVoxValue(int v) { m_vox = v; }
    int Monitor() const { return m_monitor; }  // transmit monitor on
    void SetMonitorValue(int v) { m_monitor = v; }
    int Spot() const { return m_spot; }  // CW spot on
    void SetSpotValue(int v) { m_spot = v; }
    int Tune() const { return m_tune; }  // tune carrier on
    void SetTuneValue(int v) { m_tune = v; }
    int XmitEnable() const { return m_xmitenable; }  // transmit enabled
    void SetXmitEnableValue(int v) { m_xmitenable = v; }
    int SMain() const { return m_smain; }  // K3 sub-receiver antenna: 0 main, 1 aux
    void SetSMainValue(int v) { m_smain = v; }
    int Attn() const { return m_attn; }  // preamplifier/attenuator of VFO A
    void SetAttnValue(int v) { m_attn = v; }
    int AttnB() const { return m_attnb; }  // preamplifier/attenuator of VFO B
    void SetAttnBValue(int v) { m_attnb = v; }
    int Noise() const { return m_noise; }  // noise reduction
    void SetNoiseValue(int v) { m_noise = v; }
    int Notch() const { return m_notch; }  // notch
    void SetNotchValue(int v) { m_notch = v; }
    int NotchWidth() const { return m_notchwidth; }  // notch width
    void SetNotchWidthValue(int v) { m_notchwidth = v; }
    int AutoNotch() const { return m_autonotch; }  // auto-notch state
    void SetAutoNotchValue(int v) { m_autonotch = v; }
    int Apf() const { return m_apf; }  // APF level
    void SetApfValue(int v) { m_apf = v; }
    int ContourOn() const { return m_coon; }  // Yaesu contour on
    void SetContourOnValue(int v) { m_coon = v; }
    int Contour() const { return m_contour; }  // Yaesu contour level
    void SetContourValue(int v) { m_contour = v; }
    int AudioPeakOn() const { return m_apon; }  // Yaesu audio peak filter on
    void SetAudioPeakOnValue(int v) { m_apon = v; }
    int AudioPeak() const { return m_audiopeak; }  // Yaesu audio peak frequency
    void SetAudioPeakValue(int v) { m_audiopeak = v; }
    int VtOn() const { return m_vton; }  // FTdx-101 VT on
    void SetVtOnValue(int v) { m_vton = v; }
    int VtLevel() const { return m_vtlevel; }  // FTdx-101 VT level
    void SetVtLevelValue(int v) { m_vtlevel = v; }
    int DspOn() const { return m_dspon; }  // K2 DSP selected
    void SetDspOnValue(int v) { m_dspon = v; }
    int DspFilter() const { return m_dspfilter; }  // K2 DSP filter
    void SetDspFilterValue(int v) { m_dspfilter = v; }
    int DspAnotch() const { return m_dspanotch; }  // K2 DSP auto notch
    void SetDspAnotchValue(int v) { m_dspanotch = v; }
    int DspNr() const { return m_dspnr; }  // K2 DSP NR selected
    void SetDspNrValue(int v) { m_dspnr = v; }
    int DspNrLevel() const { return m_dspnrlevel; }  // K2 DSP NR level
    void SetDspNrLevelValue(int v) { m_dspnrlevel = v; }
    int BandRange() const { return m_bant; }  // the "B Ant" set of antenna ranges is in use
    void SetBandRangeValue(int v) { m_bant = v; }
    void SetFilterValue(int v) { m_filter = v; }  // filter index of VFO A (read with GetFilterIndex)
    void SetVolumeValue(int v) { m_volume = v; }  // VFO A volume (read with GetVolume)
    // ---- Control writes for code outside the panel, each named by what the operator sees ----
    void ShowMeterValue(int value, int kind, int second);  // one meter reading (CMeter kinds)
    void ShowMeterPeak(int value, int kind);               // the meter's peak-hold marker
    int MeterSReading() const;                             // the S reading the meter shows (1/256 S)
    void RotateKnob(int direction);                        // one step of the drawn knob: 3 or 4
    bool KnobShown() const;                                // the drawn knob has its window
    void ShowStationLabel(const std::string& name);        // 2353
    void ShowBfoValueLabel(int bfo);                       // "%5d" under the BFO slider
    void ShowNotchLabel(const std::string& text);
    void ShowModeBLabel(char mode);      // the VFO B mode name
    void ShowAudioPeakValue(int value);  // "%d" under the Yaesu audio-peak slider
    void ShowContourValue(int value);    // "%d" under the Yaesu contour slider
    void ShowRx2ButtonState(int state);
    void ShowMuteButtonState(int state);
    void ShowPreampAttnButton(const char* caption, int state);  // a null caption keeps the present one
    void ShowTxAntennaCaption(const std::string& caption);
    void ShowAnt1Ant2Caption(const std::string& caption);
    void ShowStoreCaption(const std::string& caption);  // the memory "Store" button
    void ShowBandRangeCaption();                        // "A Ant" or "B Ant" from the band range
    void ShowNbSlider(int pos);
    void ShowSquelchSlider(int pos);
    void ShowVolumeBSlider(int pos);
    void ShowAutoNotchSlider(int pos);
    void ShowTxLoopMark(bool on);           // "TxL" beside the preamplifier of VFO B, blank when off
    void ShowKeyerSpeedCaption(int speed);  // "%d" on the keyer-speed button
    void ShowBroadcastBandCaptions(const std::string* captions);  // 10 band buttons, MW, the SWL label
    int KeyerSpeedSetting(int fallback) const;  // the keyer-speed slider's position, if it exists
    void ShowRitOffset(int hz);                 // the RIT value on the drag scale and the readout
    void ShowModeALabel(const char* name);
    // Controls named by their id, for the readers and settings that address a control by number; each
    // does nothing when the face has no such control.
    void ShowButtonState(int id, int state);
    int ButtonState(int id) const;  // -1 when the face has no such button
    void ShowButtonCaption(int id, const std::string& caption);
    void ShowLabelText(int id, const std::string& text);
    // The radio's temperature as the radio reports it ("%d F"); nothing on a face without the label.
    void ShowTemperature(const std::string& text);
    // The Omni VII network link's figures beside the network-audio button: the commands not yet confirmed
    // and the share of datagrams that needed no retry; nothing on a face without them.
    void ShowNetAudioFigures(const std::string& unconfirmed, const std::string& quality);
    void ShowControlText(int id, const std::string& text);
    void ShowControl(int id, bool show);
    void ShowSliderPos(int id, int pos);
    int SliderPos(int id) const;  // 0 when the face has no such slider
    // The slider takes pos and its handler runs as if the operator had moved it (the handler runs also
    // when the face has no such slider, so the value still reaches the panel and the radio).
    void MoveSlider(int id, int pos);
    void ShowButton(int id, bool show);
    void FlashButton(int id, COLORREF onColor);  // off, the new lit colour, on again
    std::string ControlText(int id) const;       // empty when the face has no such control
    void ShowLabelFontAndText(int id, CFont* font, const std::string& text);
    void ShowPbtScale(int hz);  // the PBT drag scale only
    void ShowVolumeLinkState(int state);
    void ShowCallLabel(const std::string& call);
    void ShowFilterPresetCaption(int n, int filter);  // preset button n (1-12) names the filter
    void HideFilterPreset(int n);
    void ShowKeyerSpeedSlider(int speed);
    void ShowMonitorButtonState(int state);
    void ShowScanButtonState(int state);
    bool KnobActive() const;  // the drawn knob takes steps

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
    void ShowRsOkOn();    // 2495 lit: the swap taken over from the last run is on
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
    void ShowLevelSlider(CSlider* slider, int level, CStatic* label);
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
    void Hide(std::initializer_list<CWnd*> wnds);
    void Show(std::initializer_list<CWnd*> wnds);
    void HideId(int id);
    void ShowId(int id);
    void Tip(int id, const char* text);
    const std::string& UserName(int n) const;

    int NoiseBlankerMax(bool wide, bool arrangement0) const;
    CStatic* m_directLabel = nullptr;  // "Direct Frequency Entry in Progress" (PCCW)
    // Points the name of control id at wnd when the name is still free and the class fits.
    void BindControlName(int id, const std::string& cls, CWnd* wnd);
    // Sets every name back to null: the controls' windows are gone.
    void ForgetControlNames();
    void OnDestroy() override;

    std::vector<PanelControl> m_controls;
    std::vector<std::unique_ptr<CWnd>> m_owned;  // controls made on the fly by the passes
    std::unique_ptr<CBiStateButton> m_ownAm, m_ownVolumeLink;
    std::unique_ptr<CStatic> m_ownLabels[6];
    // Size memory of OnSize.
    int m_firstcx = 0, m_firstcy = 0;
    float m_basescalex = 0, m_basescaley = 0;
    bool m_basetaken = false;
    bool m_tooltipsmade = false;

    // Named steps of the long creation passes and the command dispatch, in the order they run.
    int LinkPanadapterAsSecondReceiver(int arrangement);
    void CreateDragBars();
    void CreateDataModeButton();
    void CreateUserTransverterButtons();
    void CreateBottomRowButtons(bool localTuner, CBiStateButton*& autoTuner, CBiStateButton*& bypass);
    void CreateFamilyUserButtons();
    void CreateYaesuKenwoodUserButtons();
    void CreateK3UserButtons();
    void ShowRadioTunerButtons(bool localTuner, CBiStateButton* autoTuner, CBiStateButton* bypass);
    void CreateInternalTunerAndCwMemoryButtons(CBiStateButton* autoTuner, CBiStateButton* bypass);
    void CreateVolumeAControls();
    void CreateReceiverBAndNoiseBlankerColumns(int arrangement);
    void CreateNarrowColumn(bool rx331, bool arrangement0, int sqMax);
    void CreateTwoReceiverColumns(int arrangement, int sqMax);
    void CreateWideColumns(int sqMax);
    void CreateWideVolumeB();
    void CreateSingleReceiverColumn(int sqMax);
    void HideOmni7Controls();
    void HideRx340OnlyControls();
    void ArrangeRx400Controls();
    void HideRx320Controls();
    void ArrangeSemicolonRadioControls();
    void HideXk2000Controls();
    void HideOmni7FrontPanelKeyerValue();
    void ArrangeTenTecControls();
    void HideSunSdrControls();
    void CreateBroadcastColumn();
    void CreateReceiverButtons();
    void CreateRightHandButtons();
    void CreateDspButtons();
    void CreateSplitAndLockButtons(bool receiverFace);
    void CreateAntennaAndSecondReceiverButtons();
    void CreateSliceRadioAntennaButtons();
    void CreateSemicolonRadioAntennaButtons();
    void CreateKeyingAndModeButtons(bool receiverFace);
    bool IsCommandWithoutAction(int id);
    bool HandleBandAndRangeCommands(int id);
    bool HandleModeCommands(int id);
    bool HandleLockRitAndPassbandCommands(int id);
    bool HandleFilterAndCutCommands(int id);
    bool HandleSixtyMetreAndScratchPadCommands(int id);
    bool HandleVfoAndStepCommands(int id);
    bool HandleSplitAndReceiverBCommands(int id);
    bool HandlePreampAndDspCommands(int id);
    bool HandleTransmitAndMeterCommands(int id);
    bool HandleNudgeAndMemoryCommands(int id);
    bool HandleSliderButtonCommands(int id);
    bool HandleUserAndK2DspCommands(int id);
    bool HandleCwMemoryAndIdCommands(int id);
    bool HandleSliceRadioCommands(int id);
    bool HandleAntennaAndNetworkCommands(int id);
    bool HandleTunerCommands(int id);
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
