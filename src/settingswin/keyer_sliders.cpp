// The CW page's keyer and volume sliders by value: the offsets between a stored value and the slider's
// position, which the special-weight option and the Omni VII change.
#include <algorithm>
#include <climits>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"

namespace {

// A stored value plus the slider's offset, held to the int range: a settings file can hold any number.
int Offset(int value, int offset) {
    return static_cast<int>(std::clamp(static_cast<long long>(value) + offset,
                                       static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

}  // namespace

// The setters move a slider that exists and leave one not made yet alone: it shows the value in force when it
// is made, which is the value each caller gives.
void CTransOps::SetKeySpeedSlider(int wpm) {
    ExistingControlsOnly quiet(this);
    SetPosOf("KEYER CW", wpm, 2388);
}

void CTransOps::SetSidetoneVolumeSlider(int value) {
    ExistingControlsOnly quiet(this);
    SetPosOf("SIDETONE VOLUME", g_omni7 ? Offset(value, 5) : value, 2368);
}

int CTransOps::GetSidetoneVolumeSlider() {
    const int p = PosOf("SIDETONE VOLUME", 2368);
    if (p < 0) return -1;
    return g_omni7 ? std::max(p - 5, 0) : p;
}

void CTransOps::SetSpotVolumeSlider(int value) {
    ExistingControlsOnly quiet(this);
    SetPosOf("SPOT VOLUME", value, 2392);
}

int CTransOps::GetSpotVolumeSlider() { return PosOf("SPOT VOLUME", 2392); }

void CTransOps::SetKeyerWeightSlider(int value) {
    ExistingControlsOnly quiet(this);
    SetPosOf("KEYER WEIGHT", Offset(value, g_specialweight ? -70 : -80), 2393);
}

void CTransOps::SetKeyerDitWeightSlider(int value) {
    ExistingControlsOnly quiet(this);
    SetPosOf("KEYER DIT WEIGHT", Offset(value, g_specialweight ? 1 : -80), 2480);
}

void CTransOps::SetKeyerSpaceWeightSlider(int value) {
    ExistingControlsOnly quiet(this);
    SetPosOf("KEYER SPC WEIGHT", Offset(value, -5), 2480);
}

void CTransOps::SetKeyerWeightSlider() { SetKeyerWeightSlider(g_keyerweight); }
void CTransOps::SetKeyerDitWeightSlider() { SetKeyerDitWeightSlider(g_keyerditweight); }
void CTransOps::SetKeyerSpaceWeightSlider() { SetKeyerSpaceWeightSlider(g_keyerspcweight); }

int CTransOps::GetKeyerWeightSlider() {
    const int p = PosOf("KEYER WEIGHT", 2393);
    if (p < 0) return -1;
    return g_specialweight ? p + 70 : p + 80;
}

int CTransOps::GetKeyerDitWeightSlider() {
    const int p = PosOf("KEYER DIT WEIGHT", 2480);
    if (p < 0) return -1;
    return g_specialweight ? p - 1 : p + 80;
}

int CTransOps::GetKeyerSpaceWeightSlider() {
    const int p = PosOf("KEYER SPC WEIGHT", 2480);
    if (p < 0) return -1;
    return p + 5;
}
