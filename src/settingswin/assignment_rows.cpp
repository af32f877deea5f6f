// The rows of the control-assignment lists and the lookup of a saved name in them.
#include "settingswin/assignment_rows.h"

#include <strings.h>

#include <algorithm>

#include "hardware/surfaces.h"
#include "platform/controls.h"
#include "platform/strprintf.h"

namespace {

// The null entries are lists 5 and 6, which makes AssignmentCaption fall through to the keypad
// label. The page's form tests compare list 1's label with "Main Knob" and "Aux1 Single", so those
// first captions must stay equal to the strings tested there.
const char* const kTmate2Captions[14] = {
    "Main Knob", "Center Knob", "Left Multi Knob", "Left Button",  nullptr, nullptr, "F1", "F2", "F3", "F4",
    "F5",        "F6",          "Main Button",     "Center Button"};
const char* const kFlexCaptions[14] = {
    "Aux1 Single", "Aux2 Single", "Aux3 Single", "Knob Long", nullptr,     nullptr,       "Aux1 Double",
    "Aux2 Double", "Aux3 Double", "Aux1 Long",   "Aux2 Long", "Aux3 Long", "Knob Single", "Knob Double"};

// The count is held between 0 and the given row limit, so a negative count adds nothing and a
// large one stops at that limit.
void AddActions(std::vector<AssignmentEntry>& entries, const SurfaceAction* table, int count, int rows) {
    const int n = std::clamp(count, 0, rows);
    for (int i = 0; i < n; ++i) entries.push_back({table[i].name, table[i].id});
}

}  // namespace

// When both surface flags are set, tmate2 wins over flex. A number outside 1 to 14 gives an empty
// caption.
std::string AssignmentCaption(int n, const AssignmentForm& form) {
    if (n < 1 || n > 14) return {};
    const int i = n - 1;
    if (form.tmate2 && kTmate2Captions[i]) return kTmate2Captions[i];
    if (!form.tmate2 && form.flex && kFlexCaptions[i]) return kFlexCaptions[i];
    // The keypad's labels; keys 2 and 3 keep theirs on every surface.
    const int key = n <= 3 ? 0 : n == 13 ? -1 : n == 14 ? 10 : n - 3;
    if (n == 1) return form.numeric ? "Function Key 1" : "Function Key 11";
    if (n <= 3) return strprintf("Function Key %d", n);
    if (key < 0) return "Period Key";
    // List 14 has key 10, so the remainder turns it into "Numeric Key 0", while the other
    // labelling shows "Function Key 10".
    if (form.numeric) return strprintf("Numeric Key %d", key % 10);
    return strprintf("Function Key %d", key);
}

// Rows() in the assignment page recognises the lists by these two ids alone; a list with another
// id would break its count of fourteen.
int AssignmentListId(int n) { return n == 3 ? 5140 : 1403; }

int AssignmentRowY(int n) {
    static const int ys[14] = {25, 60, 95, 95, 130, 165, 25, 60, 95, 130, 165, 200, 25, 60};
    return n >= 1 && n <= 14 ? ys[n - 1] : 0;
}

// Order matters: the entries special to a key come before the shared actions, and entry 0 is what
// a name without a match selects.
std::vector<AssignmentEntry> AssignmentEntries(int n, const AssignmentForm& form) {
    std::vector<AssignmentEntry> entries;
    if (n < 1 || n > 14) return entries;
    const bool flex = !form.tmate2 && form.flex;
    const bool keypad = !form.tmate2 && !form.flex;
    if (n <= 3) {
        if (form.tmate2) {
            AddActions(entries, g_knob_actions, g_knob_action_count, kKnobActionRows);
            return entries;
        }
        entries.push_back({"UP B+1", 5118});
    } else if (n == 5 || n == 6) {
        // This branch ignores the form: list 5 starts with "2" and "UP 2" on every surface.
        const int digit = n - 3;
        entries.push_back({strprintf("%d", digit), 5004});
        entries.push_back({strprintf("UP %d", digit), 5005});
    } else if (n == 13) {
        if (flex) entries.push_back({"UP B+1", 5118});
        if (keypad) entries.push_back({"Period", 5004});
    } else {
        // Key "1" (list 4), "4" to "9" (lists 7 to 12) and "0" (list 14).
        const int digit = n == 4 ? 1 : n == 14 ? 0 : n - 3;
        if (flex) {
            // The long presses step 5 kHz, the double ones 2 kHz.
            const bool longPress = n == 4 || (n >= 10 && n <= 12);
            entries.push_back(longPress ? AssignmentEntry{"UP B+5", 5120} : AssignmentEntry{"UP B+2", 5119});
        }
        if (keypad) {
            entries.push_back({strprintf("%d", digit), 5004});
            // Digit 0 counts as ten: list 14 gets "0" and then "UP 10".
            entries.push_back({strprintf("UP %d", digit == 0 ? 10 : digit), 5005});
        }
    }
    AddActions(entries, g_button_actions, g_button_action_count, kButtonActionRows);
    return entries;
}

// The first entry beginning with the name wins, so "up b" finds "UP B+1" and an empty name finds
// entry 0. Only an empty list gives -1.
int EntryForName(const std::vector<std::string>& texts, const std::string& name) {
    if (texts.empty()) return -1;
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].size() >= name.size() && strncasecmp(texts[i].c_str(), name.c_str(), name.size()) == 0)
            return static_cast<int>(i);
    return 0;
}

void SelectEntryForName(CComboBox* list, const std::string& name) {
    if (!list) return;
    // A negative count from the control is raised to 0 before the cast, which would otherwise ask
    // for an enormous vector.
    std::vector<std::string> texts(static_cast<size_t>(std::max(list->GetCount(), 0)));
    for (size_t i = 0; i < texts.size(); ++i) list->GetLBText(static_cast<int>(i), texts[i]);
    const int entry = EntryForName(texts, name);
    if (entry >= 0) list->SetCurSel(entry);
}
