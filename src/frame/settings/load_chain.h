// The settings load chain, run from the main window: the steps read while the window is built, then the
// later stages the device start-up runs. The values they read live in core/settings/settings_load.h. Each
// step takes the settings file's path (built from the working directory at the time of reading) and takes
// effect at once.
//
// Order of the calls:
//   constructor:  ReadMainWindowConstructorSettings
//   OnCreate:     ReadSettingsAtCreate (the steps below up to FinishRadioModel; GetOperAccessories runs in
//                 its callback, right after the ports), then the child windows with, between them,
//                 ReadSettingsAfterFrontPanel (after the front panel), ReadSettingsAfterSettingsWindow
//                 (after the settings window, before the control bar), ReadCwPanelPositions (after the CW
//                 panel's placement) and ReadPanelVisibility (before the voice recorder).
#pragma once

#include <functional>
#include <string>

// A radio-selection key ("KENWOOD", "RX340 ONLY" ...) as read at start; -1 when the start did not read it.
int SelectionAsLoaded(const char* key);
// True when the port key named a port at start.
bool PortKeyTaken(const char* key);

void ReadMainWindowConstructorSettings(const std::string& path);

// Everything OnCreate reads before the child windows, in order; afterPorts runs right after the last port
// key ("EXPERT 232 COMPORT"). Equivalent to the seven steps below.
void ReadSettingsAtCreate(const std::string& path, const std::function<void()>& afterPorts);
void ReadDiagnosticSettings(const std::string& path);  // [SPECIAL]: "TRACE" first
void ReadWindowSettings(const std::string& path);      // [RADIO WINDOW]: scales, colours, placement texts
void ReadOperatingStatusAtCreate(const std::string& path);  // options and the receiver keys before the ports
void ReadPortSettings(const std::string& path);             // [INTERFACE] ports and the keys between them
void SelectRadioModel(const std::string& path);  // receiver modes, control surfaces, "K2"/"KENWOOD"
void ReadOperatingStatusAfterModel(const std::string& path);  // the keys that depend on the model
void FinishRadioModel(const std::string& path);  // receiver-only modes, captions, radio name, panel offset

void ReadSettingsAfterFrontPanel(const std::string& path);      // "SSB LOW CUT"
void ReadSettingsAfterSettingsWindow(const std::string& path);  // scan, sweep, keyer and K2 DSP values
void ReadCwPanelPositions(const std::string& path);
void ReadPanelVisibility(const std::string& path);  // voice recorder, WaveNode and amplifier panels

// The front panel's horizontal offset for the selected radio family (design units), or the present
// g_panelxoff when the family has none of its own.
int PanelOffset();

// The load chain's later stages and the values it derives. GetOperAccessories and GetOper are declared in
// main_win.h.

void GetOper2(const std::string& path);
void GetOper3(const std::string& path);
void GetOper4(const std::string& path);
