// The keypad-pod record ("U", key, CR; the release with the key plus 0x80) and its handler, shared by the
// radio's own pod, the serial tuning knob, the keyboard emulation, the Tmate2 and FlexControl buttons;
// and the assignment of an action to each of the fourteen pod keys.
#include <strings.h>

#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/trace_log.h"
#include "hardware/surfaces.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/profile.h"
#include "radio/command/radio_command.h"
#include "settingswin/assignment_lists.h"
#include "shared/ids.h"
#include "widgets/numeric_edit.h"

int g_podkeylock = 0;

namespace {

// Slot order: function keys 17 to 19, then "0" to "9", then ".".
int SlotOf(int key) {
    if (key >= 17 && key <= 19) return key - 17;
    if (key >= '0' && key <= '9') return 3 + key - '0';
    if (key == '.') return 13;
    return -1;
}

int g_podactions[14] = {};

// One assignment: the settings key, its default, and the items the list shows before the button actions
// (or the knob table for a Tmate2 knob). A keypad digit's own entry types the digit into the frequency
// entry, its "UP n" entry splits n kHz away; both as the settings window's lists hold them.
struct Assignment {
    int key;
    const char* setting;
    const char* fallback;
    SurfaceAction extra[2];
    bool knobList;
};

const Assignment kKeypad[] = {
    {17, "302 FUNCTION KEY 1", "A/B Toggle", {{"UP B+1", 5118}, {}}, false},
    {18, "302 FUNCTION KEY 2", "A = B", {{"UP B+1", 5118}, {}}, false},
    {19, "302 FUNCTION KEY 3", "Filter Tune", {{"UP B+1", 5118}, {}}, false},
    {'1', "302 NUMERIC KEY 1", "Up Numeric", {{"1", 5004}, {"UP 1", 5005}}, false},
    {'2', "302 NUMERIC KEY 2", "Down Numeric", {{"2", 5004}, {"UP 2", 5005}}, false},
    {'3', "302 NUMERIC KEY 3", "Split Key", {{"3", 5004}, {"UP 3", 5005}}, false},
    {'4', "302 NUMERIC KEY 4", "ALC", {{"4", 5004}, {"UP 4", 5005}}, false},
    {'5', "302 NUMERIC KEY 5", "RIT", {{"5", 5004}, {"UP 5", 5005}}, false},
    {'6', "302 NUMERIC KEY 6", "PBT", {{"6", 5004}, {"UP 6", 5005}}, false},
    {'7', "302 NUMERIC KEY 7", "VFOA", {{"7", 5004}, {"UP 7", 5005}}, false},
    {'8', "302 NUMERIC KEY 8", "VFOB", {{"8", 5004}, {"UP 8", 5005}}, false},
    {'9', "302 NUMERIC KEY 9", "VOL", {{"9", 5004}, {"UP 9", 5005}}, false},
    {'.', "302 PERIOD KEY", "Band Bottom", {{"Period", 5004}, {}}, false},
    {'0', "302 NUMERIC KEY 0", "Preamp", {{"0", 5004}, {"UP 10", 5005}}, false},
};

const Assignment kFlexKnob[] = {
    {17, "FLX AUX1 SINGLE", "Split Key", {{"UP B+1", 5118}, {}}, false},
    {18, "FLX AUX2 SINGLE", "RIT", {{"UP B+1", 5118}, {}}, false},
    {19, "FLX AUX3 SINGLE", "UP B+1", {{"UP B+1", 5118}, {}}, false},
    {'4', "FLX AUX1 DOUBLE", "A = B", {{"UP B+2", 5119}, {}}, false},
    {'5', "FLX AUX2 DOUBLE", "A/B Toggle", {{"UP B+2", 5119}, {}}, false},
    {'6', "FLX AUX3 DOUBLE", "UP B+2", {{"UP B+2", 5119}, {}}, false},
    {'7', "FLX AUX1 LONG", "RF Gain", {{"UP B+5", 5120}, {}}, false},
    {'8', "FLX AUX2 LONG", "Filter Tune", {{"UP B+5", 5120}, {}}, false},
    {'9', "FLX AUX3 LONG", "UP B+5", {{"UP B+5", 5120}, {}}, false},
    {'.', "FLX KNOB SINGLE", "VFOA", {{"UP B+1", 5118}, {}}, false},
    {'0', "FLX KNOB DOUBLE", "VFOB", {{"UP B+2", 5119}, {}}, false},
    {'1', "FLX KNOB LONG", "PBT", {{"UP B+5", 5120}, {}}, false},
};

const Assignment kTmate2[] = {
    {17, "TM2 MAIN", "VFOA", {{}, {}}, true},
    {18, "TM2 CENTER", "VFOB", {{}, {}}, true},
    {19, "TM2 LEFT", "ALC", {{}, {}}, true},
    {'4', "TM2 F1", "A = B", {{}, {}}, false},
    {'5', "TM2 F2", "A/B Toggle", {{}, {}}, false},
    {'6', "TM2 F3", "PBT", {{}, {}}, false},
    {'7', "TM2 F4", "Split Key", {{}, {}}, false},
    {'8', "TM2 F5", "UP B+5", {{}, {}}, false},
    {'9', "TM2 F6", "UP B+1", {{}, {}}, false},
    {'.', "TM2 MAIN BUTTON", "No Op", {{}, {}}, false},
    {'0', "TM2 CENTER BUTTON", "Band Bottom", {{}, {}}, false},
    {'1', "TM2 LEFT BUTTON", "Tuning Selections", {{}, {}}, false},
};

bool StartsWithNoCase(const char* text, const char* prefix) {
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

// The list's first item whose text begins with the saved name; item 0 when none does.
int LookUp(const Assignment& a, const char* saved) {
    std::vector<SurfaceAction> items;
    for (const auto& e : a.extra)
        if (e.name) items.push_back(e);
    if (a.knobList) {
        for (int i = 0; i < g_knob_action_count && i < kKnobActionRows; ++i)
            items.push_back(g_knob_actions[i]);
    } else {
        for (int i = 0; i < g_button_action_count && i < kButtonActionRows; ++i)
            items.push_back(g_button_actions[i]);
    }
    for (const auto& item : items)
        if (StartsWithNoCase(item.name, saved)) return item.id;
    return items.empty() ? 0 : items[0].id;
}

template <size_t N>
void LoadAssignments(const Assignment (&table)[N]) {
    const std::string path = SettingsPathHere();
    for (const auto& a : table) {
        char saved[128] = {};
        GetPrivateProfileStringA("PREFERENCE", a.setting, a.fallback, saved, sizeof saved, path.c_str());
        // The page shows what is assigned, and the key does what the page shows: the selected entry's
        // action; the table only stands in while the settings window has no such list.
        const int list = AssignmentListOfKey(a.key);
        SelectAssignment(list, saved);
        const int shown = AssignmentAction(list);
        SetPodKeyAction(a.key, shown >= 0 ? shown : LookUp(a, saved));
    }
}

}  // namespace

int PodKeyAction(int key) {
    const int slot = SlotOf(key);
    return slot < 0 ? 0 : g_podactions[slot];
}

void SetPodKeyAction(int key, int action) {
    const int slot = SlotOf(key);
    if (slot >= 0) g_podactions[slot] = action;
}

void Load302Assignments() { LoadAssignments(kKeypad); }
void LoadFlexKnobAssignments() { LoadAssignments(kFlexKnob); }
void LoadTmate2Assignments() { LoadAssignments(kTmate2); }

void ProcessPodKey(const char* buf, int offset) {
    if (!buf || offset < 0) return;
    for (int i = offset; buf[i] == 'U'; i += 3) {
        if (buf[i + 1] == 0) break;  // a record cut short
        const int code = static_cast<unsigned char>(buf[i + 1]);
        if (g_memscan) {
            // Stopped here, not through the scan button's handler: with the flag already cleared that
            // handler would start the scan again.
            g_memscan = 0;
            if (g_swlpanel) g_swlpanel->ShowScanButtonState(0);
        }
        const bool release = code >= 0x80;
        if (!release && g_podkeylock == 1) continue;
        g_podkeylock = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_POD_KEY, 50);
        const int key = release ? code - 0x80 : code;
        if (key == 13) {
            if (release) continue;
            if (g_padentry == 0) {
                WriteTrace("direct frequency pod");
                g_padentry = 1;
                WriteTrace("Pad Entry on 5");
                if (g_mainwin) g_mainwin->setfocus();
                SwlSetFrequency(0);
            } else {
                g_padentry = 0;
                WriteTrace("Pad Entry off 6");
                g_digitkey = 13;
                if (g_swlpanel) g_swlpanel->OnKeyDigit();
            }
            continue;
        }
        if (SlotOf(key) < 0) continue;
        if (!release)
            DoSurfaceAction(PodKeyAction(key), static_cast<char>(key));
        else
            analyze_key_rel(PodKeyAction(key));
    }
}

void SimulatePodKey(int key) {
    const char rec[7] = {'U', static_cast<char>(key), '\r', 'U', static_cast<char>(key | 0x80), '\r', 0};
    g_podkeyheld = 0;
    ProcessPodKey(rec, 0);
}

void EmulatePodKey(int key) {
    if (g_griffinpowermate) SimulatePodKey(key);
}
