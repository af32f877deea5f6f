// Settings apply: putting loaded values into the windows. How the loaded settings shape the front panel: the
// per-model arrangement of its controls and the receiver caption of the control bar.
#pragma once

#include <string>

struct PanelArrangementChoice {
    int arrangement = 0;      // 0 to 3, for CSwlPanel::CreateModelControls
    bool hasCaption = false;  // false: the control bar's caption is left alone
    std::string caption;
};

// The arrangement and caption for the radio model and receivers selected now.
PanelArrangementChoice ChoosePanelArrangement();

// The panel and settings-window side of the load chain: each puts values just read into the windows.

void ShowVfoBOnPanel();           // VFO B and the BFO
void ShowKwMeterCaption();        // the meter button's caption from "KW METER"
void ShowNotchWidthOnPanel();     // "NOTCH WIDTH" into the panel's copy
void SetNotchWidthSlider();       // the notch-width slider takes "NOTCH WIDTH"
void RunNotchWidthHandler();      // the slider's handler, as if moved
void UpdateNbButtonOnPanel();     // the noise-blanker button after a forced setting
void ShowModeBOnPanel();          // VFO B's mode
void LightMicSourceButton();      // transmit audio from the accessory input
void ShowReceiveFilterOnPanel();  // the panel's filter copy, then a filter update
void ShowStepOnPanel();           // SetStep with "STEP"
void LightVolumeLink();           // the VFO B volume follows VFO A
void ShowAgcOnPanel();            // VFO A's AGC lamp, through setagcmode
void ApplyAttenuator();           // "ATTN" by radio family
void ShowFilterPresets();         // captions, hidden buttons, highlight of the receive filter
void SelectSweepEntries();        // the sweep window's lists run their handlers
void ShowCallsignOnPanel();
void ApplyMeterPref();      // "METER PREF" runs its meter choice
void ShowOffsetsOnPanel();  // RIT, XIT, PBT and squelch copies; the "SEMI" caption
void ApplyKeyerSettings();  // keyer slider, monitor button, keyer weight sliders
void ApplyNotchAndNoise();  // "NOTCH" and "NOISE" on the panel
void LightPollingButton();
void LightRipOkButton();
