// The radio front panel: the main radio face. The core creates it and calls the entry points below; its
// layout, controls and handlers are the panel's own.
#pragma once

#include <string>

#include "platform/wnd.h"

class CSwlPanel : public CWnd {
  public:
    // Value members the rest of the program reads and writes directly.
    int m_vox = 0;
    int m_dspon = 0;       // K2 DSP on
    int m_dspfilter = 0;   // K2 DSP filter
    int m_dspanotch = 0;   // K2 DSP auto-notch
    int m_dspnr = 0;       // K2 DSP noise reduction on
    int m_dspnrlevel = 0;  // K2 DSP noise-reduction level

    // Tuning steps (commands 127 and 128).
    void OnStepDown();
    void OnStepUp();
    // Modes (commands 100 to 106).
    void SetModeAM();
    void SetModeUSB();
    void SetModeLSB();
    void SetModeCW();
    void OnFm();
    void SetModeRTTY();
    void OnSplitButton();  // 122
    void OnPreampAttn();   // 126
    void OnAEqualsB();     // 225
    void swapab();         // 229
    void OnMeterSelect();  // 40143
    void CreateToolTips();
    void ActivateToolTips(int on);
    // Shows the frequency (MHz), mode character, step (Hz) and filter index.
    void UpdatePanel(double freq, char mode, int step, int filter);
    // The VOX button shown pressed (after "VOX STATE").
    void ShowVoxState();
    // Log On released and Log Off pressed (an operator client with automatic log-on).
    void ShowLoggedOn();
    // The Kachina antenna buttons: "RxAnt B" / "TxAnt B" when set.
    void ShowKachinaAntennas(int rxB, int txB);
    // The scan button shown pressed (a memory scan resumes).
    void ShowScanPressed();
    // The SPOT button released.
    void ShowSpotReleased();
    // At exit: hides the tuner and CW memory buttons and shows "Saving Settings to Talvane.INI ".
    void ShowSavingSettings();
    // The receive filter selected now: a row of the main filter table (1 .. g_filtercount).
    int GetFilterIndex();
    // Selects a row of the main filter table as the receive filter and reports the change.
    void SelectFilter(int index);
};

// The one front panel, created by the main window's CreatePanels and deleted by DestroyPanels.
extern CSwlPanel* g_swlpanel;
extern int g_dual;     // dual watch is on
extern int g_isbside;  // ISB side of an RX-331-family receiver: 2 both, 1 lower, 0 upper
