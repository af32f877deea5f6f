// The settings window "Transceiver Settings" and the state it sets for the rest of the program.
#pragma once

#include <string>

#include "platform/wintypes.h"
#include "platform/wnd.h"

// ---- State ----

// Frequency-scan increment (MHz); above 0.01 while a frequency scan runs, 0 when it stops.
extern double g_freqscanstep;
extern int g_settingstune;  // the settings window's tune flag
// Tune power of the antenna tuner.
extern int g_tunerpower;

// The amplifier drive field of the settings window shows the text.
void SetSettingsDriveText(const std::string& text);

// ---- The window ----

class CTransOps : public CWnd {
  public:
    // Fills the port lists with the ports that exist; the argument is not used.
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

    // Caption-less windows are dragged by any free spot: HTCAPTION where the default answer is HTCLIENT.
    LRESULT OnNcHitTest(CPoint point);
};
