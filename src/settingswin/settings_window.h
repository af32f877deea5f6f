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
    // Caption-less windows are dragged by any free spot: HTCAPTION where the default answer is HTCLIENT.
    LRESULT OnNcHitTest(CPoint point);
};
