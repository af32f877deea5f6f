// The settings window's apply step (CMainWin::OnTxOpsPanelChanged, apply_step.cpp): its stages, and the
// read-back of controls they share. The stages run in this order, each in its own file:
//   1. amplifiers, rotor, remote link, panadapter options, accessory ports, second receiver, licence class
//      (apply_amplifiers_link_ports.cpp);
//   2. operating options, display, filters, transverters, numbers, the frequency-scan settings, the radio
//      port and the TX-antenna boxes (apply_operating_options.cpp); then the trace "init txops 3";
//   3. CMainWin::OnTxOpsPanelChangedPart2: audio, keyer, tuner choice and tuner memory, transmit filters, the
//      frequency scan's lockouts and buttons, TopTen, word sending, K2 filters and broadcast-band names
//      (apply_audio_keyer_tuner.cpp), which ends by running
//   4. CMainWin::ApplyAccessorySettings (apply_accessories.cpp) and then, when a stage asked for it, sending
//      the frequency again; then the trace "init txops end".
// The frequency scan's blocks of stages 2 and 3 are both in apply_frequency_scan.cpp.
//
// A control is found by the first of several names that carries one (a caption, a family's other caption, a
// settings key); a control that this radio family never made answers "absent" and its block leaves the
// setting alone.
#pragma once

#include <initializer_list>
#include <string>

#include "core/settings/settings_keys.h"

class CTransOps;

// Set by the settings window's handlers, consumed (and cleared) by the apply step.
extern int g_rotor_turn_request;  // a new rotor bearing was entered
extern int g_autoclicked;         // the "Auto" antenna box was clicked
// The line level ("AUX GAIN") the radio was last given: the settings initialisation's level, then each one
// the apply step sent. INT_MIN until the initialisation ran.
extern int g_linelevelsent;

namespace apply {

using Names = std::initializer_list<const char*>;

// The check state (0 or 1) of the first control under the names, -1 when none exists.
int Check(const CTransOps& w, Names names, int id = 0);
// Sets the check state of the first control under the names (nothing when none exists).
void SetCheck(CTransOps& w, Names names, int on, int id = 0);
// The text of the first field under the names; false when none exists.
bool Text(const CTransOps& w, Names names, int id, std::string& text);
// The text as a decimal integer (text that is not a number reads 0); false when no field exists.
bool Number(const CTransOps& w, Names names, int id, long& value);
// The text as a decimal number; false when no field exists.
bool Real(const CTransOps& w, Names names, int id, double& value);
// Shows the text in the first field under the names.
void Show(CTransOps& w, Names names, const std::string& text, int id = 0);
// The row of a key of section "OPERATING STATUS": its range, replacement and default are the ones the load
// and the save use. A key without a row answers a row that takes any number.
SettingKey KeyRow(const char* key);
// The same for a key of another section, or a key formed per index ("TV%d POWER").
SettingKey KeyRow(const char* section, const std::string& key);

// The selected index of the first list under the names, -1 when none exists or nothing is selected.
int Sel(const CTransOps& w, Names names, int id = 0);
// The text of the selected entry of the first list under the names; false when none exists or nothing is
// selected.
bool SelText(const CTransOps& w, Names names, int id, std::string& text);

// Stores a control's state (a check, or a list index) in the setting when the control exists and differs;
// true when the setting changed.
template <typename T>
bool Take(int state, T& setting) {
    if (state < 0 || static_cast<T>(state) == setting) return false;
    setting = static_cast<T>(state);
    return true;
}

// Stage 1: amplifiers, rotor, remote link, panadapter options, accessory ports, second receiver and licence
// class. Sets resend to 1 when the frequency must be sent again.
void ApplyAmplifierLinkPorts(CTransOps& w, int& resend);
// Stage 2: operating options, display, filters, transverters, numeric fields, frequency-scan settings, radio
// port and TX-antenna boxes.
void ApplyOperatingOptions(CTransOps& w, int& resend);

}  // namespace apply

// Shared by the stages: numbers and port names read back from controls that may be absent.
namespace applystep {

// The decimal integer at the start of a text (leading blanks and a sign allowed); 0 when it has no
// digits. Values beyond the int range are held at its ends.
int Number(const std::string& text);

// True when the window has a control under the name (and of the id, when not 0).
bool Has(const CTransOps* w, const std::string& name, int id = 0);

// The port name chosen in the port list carried under the settings key. Answers false when the list does
// not exist or has no selection: the stored name then stands.
bool ChosenPort(const CTransOps* w, const std::string& key, std::string& name);

// Port names compare as stored: an empty name and "NONE" both mean no port.
bool SamePort(const std::string& a, const std::string& b);

// Copies at most max bytes of text, never cutting inside a multi-byte character.
std::string Cut(const std::string& text, size_t max);

}  // namespace applystep
