// Item lists of the key-assignment, colour, transverter and transmit-filter controls.
#include "settingswin/catalogue_items.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "hardware/surfaces.h"
#include "platform/controls.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Fills combo boxes with fixed choices or with rows of the action and filter tables, mostly
// storing a number as item data so that a choice can be read back without parsing its text. Two
// shared values steer the rest. The pod label flag has to be decided before captions are chosen,
// and the button-action count has to be adjusted before any list takes its entries from it. After
// that, each filler only appends to the list it is given.
int g_podnumericlabels = 1;

const char* const kColorChoiceNames[kColorChoices] = {
    "BLACK",  "WHITE", "RED",    "GREEN",    "BLUE",    "YELLOW",    "CYAN",    "PURPLE",   "COLOR1",
    "COLOR2", "GRAY",  "LO RED", "LO GREEN", "LO BLUE", "LO YELLOW", "LO CYAN", "LO PURPLE"};

void DecidePodKeyLabels() {
    const bool radioConfigured =
        IsSemicolonRadio() || g_tentec != tentec::kDefault || g_rx320 != 0 || g_rx340only != 0;
    // The flag is only ever cleared here, so a call that finds no configured radio, or a nonzero
    // g_knobradiostate, leaves the earlier value standing.
    if (radioConfigured && g_knobradiostate == 0) g_podnumericlabels = 0;
}

void AdjustOfferedButtonActions() {
    // The window is made once per run; a second window must not shift the count again.
    static bool adjusted = false;
    if (!adjusted) {
        adjusted = true;
        // The first two branches exclude each other, but the K3 step is separate and adds to them:
        // a K3-group radio that also meets the decrement test ends 10 higher, not 11.
        if (g_rx340only != 0)
            ++g_button_action_count;
        else if (g_rx2type == rx2type::kNone && !IsPowerSdrGroup() && g_k2 != model::kTs950 &&
                 g_k2 != model::kK3DualOrK4 && g_thp == 0)
            --g_button_action_count;
        if (IsK3Group()) g_button_action_count += 11;
    }
    // The count indexes the action table: never past its end, never below its start.
    g_button_action_count = std::clamp(g_button_action_count, 0, kButtonActionRows);
}

void AddItemsWithData(CComboBox* list, std::initializer_list<std::pair<const char*, int>> items) {
    // AddString returns the position the entry really took, so the data lands on the right entry
    // even if the list sorts itself.
    for (const auto& [name, data] : items)
        list->SetItemData(list->AddString(name), static_cast<DWORD_PTR>(data));
}

void AddItems(CComboBox* list, std::initializer_list<const char*> items) {
    for (const char* name : items) list->AddString(name);
}

void AddButtonActions(CComboBox* list) {
    const int rows = std::clamp(g_button_action_count, 0, kButtonActionRows);
    for (int i = 0; i < rows; ++i)
        list->SetItemData(list->AddString(g_button_actions[i].name),
                          static_cast<DWORD_PTR>(g_button_actions[i].id));
}

void AddKnobActions(CComboBox* list) {
    // Clamped again at the point of use, so a count outside the table cannot index past
    // g_knob_actions; a negative count adds nothing.
    const int rows = std::clamp(g_knob_action_count, 0, kKnobActionRows);
    for (int i = 0; i < rows; ++i)
        list->SetItemData(list->AddString(g_knob_actions[i].name),
                          static_cast<DWORD_PTR>(g_knob_actions[i].id));
}

void AddReceiveAntennas(CComboBox* list) {
    const bool twoTransverterPorts = g_f6kmodel == 6600 || g_f6kmodel == 6700;
    AddItems(list, {"ANT1", "ANT2", "RX_A", twoTransverterPorts ? "XVTA" : "XVTR", "RX_B"});
    // Appended last so that the first five positions mean the same on every model; these entries
    // carry no item data to tell them apart.
    if (twoTransverterPorts) list->AddString("XVTB");
}

void AddTransmitFilters(CComboBox* list) {
    // The first matching family wins and returns, so the general receive-filter rows are reached
    // only when neither special case applies.
    if (g_omni7 != omni7::kNone) {
        // The Omni VII's transmit widths: its filter rows from 4.0 kHz down to 1.0 kHz, numbered from 0.
        static const char* const omni[] = {"4.0 kHz", "3.8 kHz", "3.6 kHz", "3.4 kHz", "3.2 kHz", "3.0 kHz",
                                           "2.8 kHz", "2.6 kHz", "2.5 kHz", "2.4 kHz", "2.2 kHz", "2.0 kHz",
                                           "1.8 kHz", "1.6 kHz", "1.4 kHz", "1.2 kHz", "1.0 kHz"};
        // The data equals the array index, 0 for "4.0 kHz" up to 16 for "1.0 kHz"; the bound must
        // change together with the array.
        for (int i = 0; i < 17; ++i) list->SetItemData(list->AddString(omni[i]), static_cast<DWORD_PTR>(i));
        return;
    }
    if (g_kachina != 0) {
        AddItemsWithData(list, {{"4.0 kHz", 0}, {"3.1 kHz", 1}});
        return;
    }
    AddReceiveFilterRows(list);
}

void AddReceiveFilterRows(CComboBox* list) {
    // Rows 1 to 26 of the receive-filter table: 8.0 kHz down to 900 Hz.
    const FilterTableRef table = FilterTable(FilterTableId::Main);
    for (int row = 1; row <= 26 && row <= table.count; ++row) {
        const FilterRow& r = table.rows[row];
        // The name is a fixed-size field that may fill all its bytes without a terminator, so the
        // length is bounded by the field size.
        const std::string name(r.name, strnlen(r.name, sizeof r.name));
        // The data is the table row, not the list position: the first entry carries 1, because row
        // 0 is not offered.
        list->SetItemData(list->AddString(name.c_str()), static_cast<DWORD_PTR>(row));
    }
}
