// The settings window "Transceiver Settings" and the state it sets for the rest of the program.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/wintypes.h"
#include "platform/wnd.h"

class CBiStateButton;
class CSlider;

// ---- State ----

// Frequency-scan increment (MHz); above 0.01 while a frequency scan runs, 0 when it stops.
extern double g_freqscanstep;
extern int g_settingstune;  // the settings window's tune flag
// Tune power of the antenna tuner.
extern int g_tunerpower;
// Set to 2 by every change notice; the front panel's timer counts it down.
extern int g_txops_holdoff;
// Number of entries of the page selector ("Menu Down" stops before it).
extern int g_txops_page_count;
// 0 for the full page list, 4 for the receiver lists: added to a selector index of 14 or more.
extern int g_txops_page_offset;
// 1 while the "Transmitter" page (internal page 14) is shown.
extern int g_tx_page_open;
// The FlexControl knob is enabled: the knob pages are in FlexControl form.
extern int g_knobpages_flex;

inline constexpr int kSettingsPages = 27;

// The amplifier drive field of the settings window shows the text.
void SetSettingsDriveText(const std::string& text);
// The radio window's SCALEX and SCALEY fields show the panel's new layout factors ("%01.2f").
void ShowRadioScaleFields(float scalex, float scaley);
// The by-band amplifier-drive check box.
void SetSettingsDriveCheck(int on);
// The transmit-filter fields show the high and low edge texts.
void ShowTxFilterEdges(const std::string& high, const std::string& low);

// ---- The window ----

class CTransOps : public CWnd {
  public:
    CTransOps();
    ~CTransOps() override;

    // Fills the port lists with the serial ports that exist, without opening any; the argument is not used.
    void EnumerateComPorts(int unused);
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

    // ---- Controls other code reads ----
    CComboBox* PageSelector() const { return m_pageSelector; }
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

    // ---- Scan, transverter, band-assignment, user-button, VOX, AGC, line-level, control-surface,
    // colour, Preferences 4 and SSB transmit pages ----
    // The three creation links of these pages, and the controls each of them made, in creation order.
    enum CatalogueLink { kColorsLink, kAgcVoxKnobLink, kScanEqTransverterLink, kCatalogueLinks };
    std::vector<CWnd*> ControlsMadeBy(CatalogueLink link) const;

    // ---- CW, keyer, transmit-audio, preference, step, keyer-slider, accessory-port, receive-antenna,
    // default-AGC, transmitter-control and tuner controls ----

    // ---- Page contents, RTTY, audio-matrix and drag-scale controls ----

    // ---- The window's own commands and the control handlers ----

    // ---- Initialisation and the values the exit save reads ----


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
    // A labelled slider with its range and initial position; slider and label share the label's name.
    CSlider* SliderRow(const char* caption, const char* key, int id, const CRect& label, const CRect& slider,
                       int minimum, int maximum, int initial);
    std::pair<std::size_t, std::size_t> m_catalogueSpans[kCatalogueLinks] = {};

    // ---- CW ... tuner controls (private) ----

    // ---- Page contents ... drag scales (private) ----

    // ---- Commands and handlers (private) ----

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
    CComboBox* m_pageSelector = nullptr;
};
