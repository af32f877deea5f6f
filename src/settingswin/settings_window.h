// The settings window "Transceiver Settings" and the state it sets for the rest of the program.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/wintypes.h"
#include "platform/wnd.h"
#include "settingswin/assignment_rows.h"

class CBiStateButton;
class CSlider;

// ---- State ----

extern int g_settingstune;  // the settings window's tune flag
// Number of entries of the page selector ("Menu Down" stops before it).
extern int g_txops_page_count;
// 0 for the full page list, 4 for the receiver lists: added to a selector index of 14 or more.
extern int g_txops_page_offset;
// 1 while the "Transmitter" page (internal page 14) is shown.
extern int g_tx_page_open;
// The FlexControl knob is enabled: the knob pages are in FlexControl form.
extern int g_knobpages_flex;
// Upper end of the microphone-gain slider for the radio family, also the limit of the microphone-gain
// commands.
extern int g_micgainmax;
// Percent of full power (0 to 100) for each radio drive level 0 to 255; never falls from one level to the
// next.
extern const signed char g_tunerpowertable[256];

inline constexpr int kSettingsPages = 27;

// The amplifier drive field of the settings window shows the text.
void SetSettingsDriveText(const std::string& text);
// The radio window's SCALEX and SCALEY fields show the panel's new layout factors ("%01.2f").
void ShowRadioScaleFields(float scalex, float scaley);
// The by-band amplifier-drive check box.
void SetSettingsDriveCheck(int on);
// The transmit-filter fields show the high and low edge texts.
void ShowTxFilterEdges(const std::string& high, const std::string& low);
// The rotor page's readouts, when the window is open: the present-bearing label shows the three
// characters; the "Moving" label follows the rotor (1 turning, 0 stopped) while that page is shown.
void ShowRotorBearing(const char* bearing);
void ShowRotorMoving(int moving);
// The Omni VII's FM CTCSS field, microphone-gain slider and TX-EQ list show the tone, gain and equaliser
// in force, as a recalled station set them.
void ShowStationTransmitAudio();

// ---- The window ----

class CTransOps : public CWnd {
  public:
    CTransOps();
    ~CTransOps() override;

    // Fills the port lists with the serial ports that exist, without opening any; the argument is not used.
    void EnumerateComPorts(int unused);
    // Lists the ports that exist now (an adaptor plugged in since the lists were filled is offered); each
    // list keeps its chosen entry, also when that device is gone. Run when the window or a page is shown.
    void RefreshPortLists();
    // The words a port list shows for a port name: "COM0" and "COMn" say what they stand for, a stable
    // device name shows without its folder; other names as they are.
    static std::string PortShownText(const std::string& name);
    // Keyer weight sliders from "KEYER WEIGHT", "KEYER DIT WEIGHT" and "KEYER SPC WEIGHT".
    void SetKeyerWeightSlider();
    void SetKeyerDitWeightSlider();
    void SetKeyerSpaceWeightSlider();
    // The weights back from the sliders.
    int GetKeyerWeightSlider();
    int GetKeyerDitWeightSlider();
    int GetKeyerSpaceWeightSlider();
    // The TX-loop check box.
    void SetTxLoopCheck(int on);
    int GetTxLoopCheck();
    // The semi-break-in check box.
    void SetSemiBreakInCheck(int on);
    // Controls the exit save reads. Each answers -1 (a list or check box) or false (a text) while the window
    // does not show the control; the save then writes the value loaded at start.
    enum ExitControl {
        kTraceCheck,        // checked: trace level 3
        kTrxPanCheck,       // "TRX PAN"
        kNap3Check,         // "NAP3"
        kK2DspCheck,        // "K2 DSP"
        kLocal24HourCheck,  // "LOCAL 24 HOUR"
        kAutoDstCheck,      // "AUTO DST"
        kMuteSweepCheck,    // "MUTE DURING SWEEP"
        kWriteLogCheck,     // "WriteLog Multiple Radio" (2484)
        kTenTecList,        // control 2616, positions 0 .. 15
        kKenwoodList,       // control 2493, positions 0 .. 39
        kKeyerSpeedSlider,  // the "Key"/"Spd" slider
        kSecondRadioRx320,  // the eight second-radio buttons
        kSecondRadioTalvane,
        kSecondRadioRx350,
        kSecondRadioRx331,
        kSecondRadioRx330,
        kSecondRadioRx340,
        kSecondRadioK2,
        kSecondRadioExpert,
    };
    enum ExitText {
        kScaleXField,  // radio window scale X
        kScaleYField,
        kSettingsScaleXField,
        kSettingsScaleYField,
        kHamCallField,  // 2405
        kSecondRadioPort,
        kK1elPort,
        kSteppirPort,
        kLdgPort,
        kThpPort,  // the first logging-program port
        kLpRotorPort,
        kAssignment1,  // the fourteen control-assignment lists: kAssignment1 + n - 1
    };
    int GetExitState(ExitControl control);
    bool GetExitText(int text, std::string& value);

    // ---- Frame ----
    // Design units to window pixels through the single-precision scale factors, truncated.
    CRect* ScaleRect(CRect* rect, int left, int top, int right, int bottom) const;
    // Tells the main window that a setting changed (it applies the burst one "SWL TIME" later).
    void NotifySettingChanged();
    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    // Labels and buttons in black on the settings background; text backgrounds transparent.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    // Caption-less: the window is dragged by any spot of its background that no control covers.
    LRESULT OnNcHitTest(CPoint point) override;
    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
    void OnClose() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    float ScaleX() const { return m_ScaleX; }
    float ScaleY() const { return m_ScaleY; }

    // ---- Creation chain ----
    void CreateAntennaAgcControls();
    void CreateStepKeyerPortControls();
    void CreateCwTransmitControls();
    void CreateRttyControls();
    void CreateColorsControls();
    void CreateAgcVoxKnobControls();
    void CreateScanEqTransverterControls();
    void CreateInterfaceControls();

    // ---- Pages ----
    // Fills the page selector with the pages of the radio family and selects the saved one.
    void BuildPageList();
    void ShowSettingsPage(int index);
    void HideAllPages();
    // The internal page (0 to 26) of a selector index; outside that range for no page.
    int PageOfIndex(int index) const;
    void OnPageSelect();
    void OnPreviousPage();  // 5060 "Menu Up"
    void OnNextPage();      // 5061 "Menu Down"
    void ShowConnectionFields();
    void HideConnectionFields();
    void ShowNetworkFields();
    void OnTenTecModelChanged();   // 2616
    void OnKenwoodModelChanged();  // 2493
    // The page that is shown (-1 for none).
    int ShownPage() const { return m_shownPage; }

    // ---- Pages made when first shown ----
    // Some pages' controls are read by nothing but their own page and the apply step, which leaves a
    // setting alone while its control does not exist. With deferral asked for before the window is created,
    // those controls are made when their page is first shown (or when other code looks for a name no
    // control carries yet), and then filled with the values in force (filling sends no change notice).
    void DeferPageBuilding(bool on) { m_deferPages = on; }
    // Makes the deferred controls the internal page shows; nothing when they exist already.
    void BuildPage(int page);
    // Makes every deferred control still missing.
    void BuildAllPages();
    // Parts of the window that can be made late, each the controls of one page or group of pages.
    enum LatePart {
        kColorsPart,
        kSixTwoTransverterPart,
        kUserTransverterPart,
        kBandAssignPart,
        kAssignmentPart,    // the fourteen control-assignment lists (pages 18 to 20)
        kK2FiltersPart,     // the twelve K2 filter lists with their labels (page 24)
        kStepsPart,         // the step fields with their labels ("Steps", page 13)
        kDefaultAgcPart,    // the five default-AGC lists with their labels ("Preferences2", page 1)
        kPreferences3Part,  // most option boxes of "Preferences3" (page 2)
        kCwSlidersPart,     // the radio's and the K1EL keyer's CW sliders with their labels ("CW Settings")
        kRttyModePart,      // "RTTY Label" and "RTTY Mode" with their labels (page 11)
        kCwTagsPart,        // the five CW memory tags with their labels (page 11)
        kRttyPart,          // RTTY offsets, second label and mode, output boxes (page 11); XK2000 matrix (16)
        kPortListsPart,     // the accessory and logging-program port lists (pages 6, 10, 14, 15, 21 and 24)
        kLateParts
    };
    bool PartBuilt(LatePart part) const { return m_partBuilt[part]; }
    // Some part is still to be made.
    bool PartsPending() const;
    // What a radio's report asks of a control that is not made yet (its row's names and id): kept, the latest
    // per row and kind, and done in order after the next part is made, until the control exists.
    void HoldReport(const std::string& kind, const std::vector<std::string>& names, int id,
                    std::function<void()> show);
    // The control-assignment lists while they are left to be made: the surface they will be made for, and
    // the saved name each is to select (what the loads of the assignments asked it to select meanwhile).
    bool AssignmentListsPending() const;
    const AssignmentForm& AssignmentListsForm() const { return m_assignmentForm; }
    void SetPendingAssignment(int n, const std::string& name);
    const std::optional<std::string>& PendingAssignment(int n) const;
    // Makes the lists now, filled with the selections held meanwhile (before they are relabelled).
    void MakeAssignmentLists() { MakeLate(kAssignmentPart); }
    // While one of these lives, a lookup of a name no control carries does not make the deferred parts:
    // the start-up fill, the apply step and the exit save read what exists and keep the loaded value
    // otherwise.
    class ExistingControlsOnly {
      public:
        explicit ExistingControlsOnly(const CTransOps* w);
        ~ExistingControlsOnly();
        ExistingControlsOnly(const ExistingControlsOnly&) = delete;
        ExistingControlsOnly& operator=(const ExistingControlsOnly&) = delete;

      private:
        const CTransOps* m_window;
    };

    // ---- Controls other code reads ----
    CComboBox* PageSelector() const { return m_PageSelector; }
    CComboBox* TenTecModelList() const { return m_tenTecModels; }
    CComboBox* KenwoodModelList() const { return m_kenwoodModels; }
    CListBox* PrimaryPortList() const { return m_primaryPort; }
    CListBox* SecondPortList() const { return m_secondPort; }
    CComboBox* BaudList() const { return m_baud; }
    // Every control made so far, in creation order.
    const std::vector<std::unique_ptr<CWnd>>& Controls() const { return m_controls; }
    // The first control with the caption (labels, buttons, check boxes); null when none.
    CWnd* ControlByCaption(const std::string& caption) const;

    // ---- Controls by name ----
    // Every control is known by a name: its caption, or, for an edit, list or slider with a label beside
    // it, the caption of that label (a caption that breaks into two lines keeps its "\r\n"). One name can
    // carry several controls (a label and its field, a slider with its value label, equal captions on
    // different pages, several edits under one heading), kept in creation order. Labels, check boxes and
    // buttons are named by their caption when created; a field is named with `Name`. Lookups of a name
    // that no control carries answer neutrally and are remembered, so a test can find a name spelt
    // differently where a control is made and where it is used.
    void Name(CWnd* control, const std::string& name);
    // Every control under the name, creation order; empty when none.
    std::vector<CWnd*> Row(const std::string& name) const;
    // The nth control under the name that is not a plain label (the field of a row, or the captioned
    // button itself); with id not 0 only controls of that id count. Null when none.
    CWnd* Field(const std::string& name, int id = 0, int nth = 0) const;
    template <typename T>
    T* FieldAs(const std::string& name, int id = 0, int nth = 0) const {
        return dynamic_cast<T*>(Field(name, id, nth));
    }
    // Shows or hides every control under the name.
    void ShowRow(const std::string& name, bool show = true);
    // Values of Field(name, id, nth): -1 or "" when there is no such control; the setters then do nothing.
    int CheckOf(const std::string& name, int id = 0, int nth = 0) const;
    void SetCheckOf(const std::string& name, int check, int id = 0, int nth = 0);
    std::string TextOf(const std::string& name, int id = 0, int nth = 0) const;
    void SetTextOf(const std::string& name, const std::string& text, int id = 0, int nth = 0);
    int SelOf(const std::string& name, int id = 0, int nth = 0) const;  // drop-down list or list box
    void SetSelOf(const std::string& name, int index, int id = 0, int nth = 0);
    int PosOf(const std::string& name, int id = 0, int nth = 0) const;  // slider
    void SetPosOf(const std::string& name, int pos, int id = 0, int nth = 0);
    // Every name that carries a control, and the names looked up that carried none.
    std::vector<std::string> Names() const;
    const std::set<std::string>& MissedNames() const { return m_missedNames; }
    // The value label under a slider (the label after it in its caption's row, or the row's label that is
    // not its caption); null when none.
    CStatic* ValueLabelOf(CWnd* slider) const;

    // ---- Scan, transverter, band-assignment, user-button, VOX, AGC, line-level, control-surface,
    // colour, Preferences 4 and SSB transmit pages ----
    // The three creation links of these pages, and the controls each of them made, in creation order.
    enum CatalogueLink { kColorsLink, kAgcVoxKnobLink, kScanEqTransverterLink, kCatalogueLinks };
    std::vector<CWnd*> ControlsMadeBy(CatalogueLink link) const;

    // ---- CW, keyer, transmit-audio, preference, step, keyer-slider, accessory-port, receive-antenna,
    // default-AGC, transmitter-control and tuner controls ----

    // ---- Page contents, RTTY, audio-matrix and drag-scale controls ----
    // The "CW Settings" page (internal page 15) by keyer and radio family.
    void ShowCwSettingsPage();
    // Selects the entry of a drag-scale list (1, 2, 4, 8, 16, 32) that equals the scale; any other
    // scale leaves the list without a selection.
    void SelectDragScale(const std::string& name, int scale);

    // ---- The window's own commands and the control handlers ----
    // A control notification (WM_COMMAND id and code) the page code leaves alone; true when handled.
    bool HandleControl(int id, int code);
    // A slider's message (its number is the slider's id); true when the id is one of the window's sliders.
    bool HandleSlider(int id);
    // Controls the apply step reads back: they only mark the window changed.
    void OnControlChanged() { NotifySettingChanged(); }
    void OnSliderChanged() { NotifySettingChanged(); }

    // Commands that act at once.
    void OnReceiverCpuReset();    // 1508 "Reset" / "Master Reset"
    void OnClearAt200pcMemory();  // 5068 "Clear Memory"
    void M9000Modify();           // 1559 "FT-9000 Menu"
    // 2712 "TCI Port": closes the bridge link, writes the port into "sockhub.ini", opens the link again once
    // the closed bridge has ended; the pauses between the steps run on a timer, so the window stays
    // responsive. A text that is no port from 1 to 65535 leaves the link alone and shows the port in use.
    void TCIETHModify();
    void OnGetRadioAtStart();  // 2483
    void OnByBandCheck();      // 1544
    void SaveRXEQ();           // 5205
    void OnFt8ValuesCheck();   // 2707
    void OnSwlValuesCheck();   // 2708
    // Unchecks every transmit-antenna button that takes part except button n (1 to 9; 10 unchecks all).
    void SelectTxAntOffBox(int n);
    // Fills the SWL band-assignment rows, the band table's broadcast edges and the front panel's SWL
    // buttons from the preset "FT8 BANDS" chooses.
    void LoadSwlBandSet();

    // Keyer and volume sliders of the CW page by value; the argument-less weight setters above take
    // "KEYER WEIGHT", "KEYER DIT WEIGHT" and "KEYER SPC WEIGHT". A getter answers -1 when the window has
    // no such slider.
    void SetKeySpeedSlider(int wpm);
    // The network page's port field shows the port the network radio link connects to.
    void ShowNetworkRadioPort(int port);
    void SetSidetoneVolumeSlider(int value);
    int GetSidetoneVolumeSlider();
    void SetSpotVolumeSlider(int value);
    int GetSpotVolumeSlider();
    void SetKeyerWeightSlider(int value);
    void SetKeyerDitWeightSlider(int value);
    void SetKeyerSpaceWeightSlider(int value);

    // Port lists: each setter keeps the name and selects the entry of that name, added to the list when the
    // system does not list it. Each list ends with an entry that asks for a typed device path.
    static constexpr const char* kOtherPortEntry = "Other device...";
    static constexpr int kDevicePathEdit = 100;  // the path edit of the dialog that entry opens
    static bool IsPortName(const std::string& name);
    enum PortListIndex {
        kPortPrimary,
        kPortSecond,
        kPortK1el,
        kPortSteppir,
        kPortLdg,
        kPortThp1,
        kPortLpRotor,
        kPortK3Passthru,
        kPortThp2,  // .. kPortThp2 + 6 for the eighth logging-program port
        kPortListCount = 15
    };
    void SetPortSelection(int list, const std::string& name);
    void SetPrimaryPortSelection(const std::string& name) { SetPortSelection(kPortPrimary, name); }
    void SetSecondPortSelection(const std::string& name) { SetPortSelection(kPortSecond, name); }
    void SetK1elPortSelection(const std::string& name) { SetPortSelection(kPortK1el, name); }
    void SetSteppirPortSelection(const std::string& name) { SetPortSelection(kPortSteppir, name); }
    void SetLdgPortSelection(const std::string& name) { SetPortSelection(kPortLdg, name); }
    void SetThpPortSelection(const std::string& name) { SetPortSelection(kPortThp1, name); }
    void SetLpRotorPortSelection(const std::string& name) { SetPortSelection(kPortLpRotor, name); }
    void SetK3PassthruPortSelection(const std::string& name) { SetPortSelection(kPortK3Passthru, name); }
    void SetThp2PortSelection(const std::string& name) { SetPortSelection(kPortThp2, name); }
    void SetThp3PortSelection(const std::string& name) { SetPortSelection(kPortThp2 + 1, name); }
    void SetThp4PortSelection(const std::string& name) { SetPortSelection(kPortThp2 + 2, name); }
    void SetThp5PortSelection(const std::string& name) { SetPortSelection(kPortThp2 + 3, name); }
    void SetThp6PortSelection(const std::string& name) { SetPortSelection(kPortThp2 + 4, name); }
    void SetThp7PortSelection(const std::string& name) { SetPortSelection(kPortThp2 + 5, name); }
    void SetThp8PortSelection(const std::string& name) { SetPortSelection(kPortThp2 + 6, name); }
    // The list of that index (the lists of pages not built are null).
    CListBox* PortList(int list) const;

    // Control handlers with behaviour of their own.
    void OnPortListSelect(int list);
    // The index of the entry showing the port, added when missing.
    static int ShowPortInList(CListBox* box, const std::string& name);
    // Asks for a device path and selects it; false (the old selection kept) when none was given.
    bool AskOtherPort(int list);
    void OnCwQskSlider();
    void OnPttLeadSlider();
    void OnPttTailSlider();
    void OnFirstElementSlider();
    void OnLineLevelSlider();
    void OnTunerPowerSlider();
    void OnAgcAttackSlider();
    void OnAgcDecaySlider();
    void OnAgcHangSlider();
    void OnTransmitDelaySlider();
    void OnLicenseClassSelect();
    void OnSsbTxFilterSelect();
    void OnAmTxFilterSelect();
    void OnMouseWheelSelect();
    void OnTmate2MultiSelect();
    void OnSMeterRecordCheck();
    void OnAutoAntennaClick();
    void OnBiteLevel1();  // 1528 to 1530
    void OnBiteLevel2();
    void OnBiteLevel3();
    void BiteLevel(int level);
    void OnReloadDjController();
    void OnRetryLp500();
    void OnSecondTalvaneCheck();  // 2469
    void OnRx320Check();          // 2473
    void OnRx350Check();          // 2470
    void OnRx331Check();          // 2471
    void OnRx330Check();          // 2488
    void OnRx340Check();          // 2472
    void OnSecondK2Check();       // 2486
    void SecondReceiverCheck(int id);
    void OnFastTuningMultEdit();
    void OnFilterPositionEdit(int id);  // 2427 to 2431
    void OnRemoteLinkEdit();
    void OnNetworkRadioIpEdit();
    void OnRadioSerialEdit();
    void OnAmpDriveFactorEdit();
    void OnRotorBearingEdit();
    // The rotor page's present-bearing label and "Moving" label (shown only while that page is).
    void ShowPresentBearing(const std::string& bearing);
    std::string PresentBearing() const;
    void ShowMovingLabel(int moving);
    void OnFrequencyFeedIpEdit();
    void OnTimer(UINT_PTR id) override;

    // Filter code of the chosen SSB and AM transmit filters (item data of the selected entries).
    int m_SsbTxFilter = 0;
    int m_AmTxFilter = 0;
    // The port name last chosen in each port list, in PortListIndex order.
    std::string m_PortNames[kPortListCount];

    // ---- Initialisation and the values the exit save reads ----
    // The last group of controls the start-up fills (latency, RIP/TRIP options, PC microphone gain,
    // logging port 1, the Flex break-in delay); run by the initialisation near its end.
    void RefreshSettingsDialog();
    // Puts what the settings load read into the controls that show it (UTC correction, network fields,
    // steps, licence class ...); the port lists are filled elsewhere.
    void ShowLoadedSettings();
    // A slider row: the slider under `name` (narrowed by id) takes pos, the value label that follows it
    // in the row shows `label`.
    void SetSliderRow(const std::string& name, int pos, const std::string& label, int id = 0);
    // The value label of the slider under `name`; null when the row has none.
    CStatic* SliderValueLabel(const std::string& name, int id = 0) const;
    // Selects the first entry that begins with the prefix, or no entry when none does.
    void SelectByPrefix(const std::string& name, const std::string& prefix, int id = 0);

  private:
    CStatic* Label(const char* text, int l, int t, int r, int b, bool centred = false);
    CButton* CheckBox(const char* text, int id, int l, int t, int r, int b, bool group = true);
    CEdit* Edit(int id, int l, int t, int r, int b, int kind = 0);  // 0 edit, 1 numeric, 2 Enter edit
    CComboBox* DropList(int id, int l, int t, int r, int b, bool scroll = false);
    CListBox* List(int id, int l, int t, int r, int b);
    CBiStateButton* TwoState(const char* text, int id, int l, int t, int r, int b);
    // A radio button; `group` starts a new group (WS_GROUP).
    CButton* Radio(const char* text, int id, int l, int t, int r, int b, bool group = false);
    // A slider with its range (the owner-drawn vertical slider).
    CSlider* Slider(int id, int l, int t, int r, int b, int minimum, int maximum);
    template <typename T>
    T* Adopt(std::unique_ptr<T> control);
    void Show(CWnd* w, bool show = true);
    void ShowPage(int page);

    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    std::map<std::string, std::vector<CWnd*>> m_names;
    mutable std::set<std::string> m_missedNames;

    // ---- Scan ... SSB transmit pages (private) ----
    // A label and the field beside it; the field is named by the label's caption and by its settings key.
    CEdit* EditRow(const char* caption, const char* key, int id, const CRect& label, const CRect& edit,
                   int kind = 0);
    CComboBox* ListRow(const char* caption, const char* key, int id, const CRect& label, const CRect& list,
                       bool scroll = false);
    // A colour list (id 2433) with its label, named by the label and the colour key.
    CComboBox* ColorRow(const char* caption, const char* key, const CRect& label, const CRect& list,
                        bool rightAligned = false);
    // A key-assignment row: label (110,y)-(200,y+15), scrolling list (200,y-5)-(360,y+395) named by it.
    CComboBox* KeyRow(const std::string& caption, int id, int y);
    // Makes the assignment lists after those made so far, up to list `last`, for m_assignmentForm.
    void CreateAssignmentLists(int last);
    AssignmentForm m_assignmentForm;
    bool m_assignmentFormSet = false;
    int m_assignmentListsMade = 0;
    std::optional<std::string> m_pendingAssignments[14];
    // A labelled slider with its range and initial position; slider and label share the label's name.
    CSlider* SliderRow(const char* caption, const char* key, int id, const CRect& label, const CRect& slider,
                       int minimum, int maximum, int initial);
    std::pair<std::size_t, std::size_t> m_catalogueSpans[kCatalogueLinks] = {};

    // ---- CW ... tuner controls (private) ----
    // Names the control also by its settings key, unless it already carries that name.
    void NameByKey(CWnd* control, const std::string& key);
    // A label with an id of its own (value labels, captions that notify).
    CStatic* IdLabel(const char* text, int id, int l, int t, int r, int b, bool centred = false);
    // A narrow slider column: the centred caption label at (x,10)-(x+23,40), the slider at (x,45)-(x+23,180)
    // and the empty centred value label at (x,185)-(x+23,205); the slider and value label go under the
    // caption and under every other name given.
    CSlider* SliderColumn(const char* caption, int id, int x, int minimum, int maximum, int pos,
                          std::initializer_list<const char*> names);

    // ---- Page contents ... drag scales (private) ----
    // Shows the field and the label of `caption` that stands beside it (above it for a slider, with the
    // slider's value label); nothing when the field is null.
    void ShowWithLabel(CWnd* field, const std::string& caption);
    // The field under `name` (narrowed by id and nth) with its label of `caption` (the same name when empty).
    void ShowField(const std::string& name, int id = 0, int nth = 0, const std::string& caption = {});
    // Every field of the id under the name, each with its label.
    void ShowFields(const std::string& name, int id);
    // The label of `caption` whose top is nearest to the anchor's bottom (captions above port lists).
    void ShowLabelBelow(CWnd* anchor, const std::string& caption);
    // The rows of the key-assignment pages (18 to 20) and the user-button rows.
    void ShowKeyRow(int slot);
    void ShowUserButtonRows(int rows);
    // Pages with rules of their own: 14, 16, 22 and 23.
    void ShowTransmitterPage();
    void ShowSsbPage();
    void ShowInterfacePage();
    void ShowSecondRadioPage();

    // ---- Commands and handlers (private) ----
    void AgcSlider(int which);  // 0 attack, 1 decay, 2 hang
    // Step of the TCI port sequence running on the window's timer (0 none).
    int m_tciStep = 0;
    int m_tciPort = 0;           // the port the running sequence writes
    unsigned m_tciWaitedMs = 0;  // time the open step has waited for the closed bridge to end

    // ---- Pages made when first shown (private) ----
    // Makes the part at once, or leaves it for later when deferral is on; the creation links call it where
    // the part's controls stand in creation order.
    void MakeOrDefer(LatePart part);
    void MakePart(LatePart part);
    // Makes the part with the window open, fills it and hides it.
    void MakeLate(LatePart part);
    // Makes the pending parts when a lookup outside the quiet scopes missed; true when any was made.
    bool BuildPendingOnMiss() const;
    void CreateColorsPageControls();
    void CreateSixTwoTransverterControls();
    void CreateUserTransverterControls();
    void CreateBandAssignControls();
    void CreateK2FilterControls();
    void CreateStepControls();
    void CreateDefaultAgcControls();
    void CreateCwSliderControls();
    void CreateRttyModeControls();
    void CreateCwTagControls();
    void CreateRttyPageControls();
    void CreatePortListControls();
    // The port lists that also carry a caption of the link: named once both the lists and the captions exist.
    void NamePortListsByCaption();
    CListBox *m_thpPort = nullptr, *m_lprotorPort = nullptr, *m_steppirPort = nullptr;
    bool m_portCaptionsMade = false;
    // The "Preferences3" option boxes: those made with the window, those of the late part, in their order.
    void MakePreferences3Boxes(bool withWindow, bool late);
    std::vector<const char*> m_agcEntries;  // the default-AGC lists' entries, as decided at creation
    bool m_k2FiltersWanted = false;         // the radio family has K2 filter lists, as decided at creation
    // The CW sliders' captions and ranges, as the radio family and "SPECIAL WEIGHT" decide them at creation.
    struct CwSliderForm {
        bool special = false;
        int sidetoneMax = 255, spotMax = 100, qskMax = 50;
    } m_cwSliderForm;
    bool m_rttyFsk = false;  // the RTTY mode lists offer "FSK", as decided at creation
    bool m_fskMark = false;  // "FSK Mark High" exists, as decided at creation
    struct HeldReport {
        std::string key;
        std::vector<std::string> names;
        int id;
        std::function<void()> show;
    };
    std::vector<HeldReport> m_heldReports;
    // Shows the reports held for controls made now, and forgets them.
    void ShowHeldReports();
    bool m_deferPages = false;
    bool m_partBuilt[kLateParts] = {};
    bool m_partMaking = false;       // a part is being made and filled
    mutable int m_existingOnly = 0;  // ExistingControlsOnly scopes alive

    // ---- Initialisation (private) ----

    CBrush m_BkgndBrush;
    int m_shownPage = -1;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    // Controls never hidden by a page change.
    std::vector<CWnd*> m_permanent;
    // The 15 port lists in their fill order; the ones of pages not built yet are absent.
    std::vector<CListBox*> m_portLists;
    CStatic* m_backgrounds[2] = {};

    // Controls of OnCreate that the page rules name.
    struct OwnControls {
        CWnd *utcLabel = nullptr, *utcEdit = nullptr, *muteLabel = nullptr, *muteList = nullptr,
             *hamcallLabel = nullptr, *hamcallEdit = nullptr, *callLabel = nullptr, *callEdit = nullptr,
             *callSizeLabel = nullptr, *callSizeEdit = nullptr, *rotorLabel = nullptr, *rotorEdit = nullptr,
             *rotorNow = nullptr, *stop = nullptr, *dwellEdit = nullptr, *dwellLabel = nullptr,
             *muteSweep = nullptr, *local24 = nullptr, *autoDst = nullptr, *secondRadioSweep = nullptr,
             *licenseLabel = nullptr, *licenseList = nullptr, *followLicense = nullptr, *tracing = nullptr,
             *mainKnob = nullptr, *fastMultLabel = nullptr, *fastMultEdit = nullptr;
        std::vector<CWnd*> scaleRow;        // Scale X/Y and Settings Scale X/Y labels and edits (page 2)
        std::vector<CWnd*> filterDefaults;  // the five default-filter labels and edits (page 1)
        std::vector<CWnd*> k2Filters;       // the twelve K2 filter labels and lists (page 24)
    } m_own;

    // Controls of the Interface link.
    CStatic *m_colorsHeading = nullptr, *m_xkHeading = nullptr, *m_userTvHeading = nullptr,
            *m_externalHeading = nullptr;
    CBiStateButton* m_xkButtons[3] = {};
    CStatic *m_ifHeading = nullptr, *m_tenTecLabel = nullptr, *m_kenwoodLabel = nullptr;
    CComboBox *m_tenTecModels = nullptr, *m_kenwoodModels = nullptr;
    CListBox *m_primaryPort = nullptr, *m_secondPort = nullptr;
    CButton *m_getRadioAtStart = nullptr, *m_microham = nullptr, *m_skipRts = nullptr,
            *m_writelogMulti = nullptr;
    CStatic *m_kenwoodBaudLabel = nullptr, *m_rx340BaudLabel = nullptr;
    CComboBox* m_baud = nullptr;
    CStatic *m_operatorClientLabel = nullptr, *m_radioServerLabel = nullptr, *m_tciLabel = nullptr;
    CEdit* m_tciEdit = nullptr;
    CStatic* m_portLabel = nullptr;  // "Port" or "Thetis Port"; absent otherwise
    CEdit* m_portEdit = nullptr;
    CButton *m_f6kDirect = nullptr, *m_f6kChooser = nullptr, *m_f6kFirstGui = nullptr;
    CStatic* m_netRadioIpLabel = nullptr;
    CEdit* m_netRadioIp = nullptr;
    CStatic* m_addressLabel = nullptr;
    CEdit* m_address = nullptr;
    CStatic* m_serialLabel = nullptr;
    CEdit* m_serial = nullptr;
    CStatic* m_irbLabel = nullptr;
    CEdit* m_irbPassword = nullptr;
    CStatic* m_passCodeLabel = nullptr;
    CEdit* m_passCode = nullptr;
    CComboBox* m_flexModels = nullptr;  // the Flex 6000 model list (2435) of a later page; absent until built
    CStatic* m_if2Heading = nullptr;
    CButton *m_rx320 = nullptr, *m_secondTalvane = nullptr, *m_rx350 = nullptr, *m_rx331 = nullptr,
            *m_rx330 = nullptr, *m_rx340 = nullptr, *m_secondK2 = nullptr, *m_expertRx2 = nullptr,
            *m_reinitRx340 = nullptr;
    CButton *m_rx340AtStart = nullptr, *m_rx340Local = nullptr;
    CBiStateButton *m_menuUp = nullptr, *m_menuDown = nullptr;
    CComboBox* m_PageSelector = nullptr;

    // ---- The steps of ShowPage: one per internal page or group of pages, in page order ----
    void ShowRows(std::initializer_list<const char*> names);
    void ShowPreferencesPage();                  // 0
    void ShowPreferences2Page();                 // 1
    void ShowPreferences3Page();                 // 2
    void ShowPreferences4Page();                 // 3
    void ShowFrequencyScanPage();                // 4
    void ShowColorsPage();                       // 5
    void ShowCallSignTopTenPage();               // 6
    void ShowSixTwoTransverterPage();            // 7
    void ShowUserTransverterPage(int page);      // 8 to 10
    void ShowRttyPage();                         // 11
    void ShowSwlBandAssignPage();                // 12
    void ShowStepsPage();                        // 13
    void ShowVoxLinePage();                      // 17
    void ShowFirstKnobPage();                    // 18
    void ShowNumericKeys4To9Page();              // 19
    void ShowPeriodAndKeys0To3Page();            // 20
    void ShowExternalPortsPage();                // 21
    void ShowUserButtonsAgcOrK2FiltersPage();    // 24
    void ShowLockoutOrUserButtonPage(int page);  // 25 and 26
};

// Puts the values in force into the controls of a part made after start-up: the values the start-up fill
// gives them.
void FillLatePart(CTransOps::LatePart part);
// Selects in the assignment lists just made the names asked of them while they were not made.
void SelectPendingAssignments();
// The step fields show the steps in force.
void FillStepFields();
// The default-AGC lists select the AGC each mode starts with.
void FillDefaultAgcLists();
// The "Preferences3" option boxes of the late part show the options in force.
void FillPreferences3Boxes();
// The CW page's sliders show the values in force, as the start-up fill leaves them.
void FillCwSliders();
// The accessory and logging-program port lists list the ports and select the ones in force.
void FillPortLists();

// ---- Keyer values chosen in the window ----
// The K1EL keyer's PTT lead, PTT tail and first-element extension as the window holds them; they start
// from "K1EL LEAD", "K1EL TAIL" and "K1EL 1ST" and are compared with those settings when applied.
extern int g_newk1ellead, g_newk1eltail, g_newk1elfirst;
