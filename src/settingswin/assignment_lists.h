// The settings window's fourteen control-assignment lists, numbered 1 to 14 in the order of the pod keys
// 17, 18, 19, "1", "2", "3", "4" to "9", "." and "0", under the labels of the control surface in use. A key's
// action is the item data of its list's selected entry.
#pragma once

#include <string>

// Selects in list n the first entry whose text begins with name (case does not matter), entry 0 when none
// does; false when the window shows no such list.
bool SelectAssignment(int n, const std::string& name);
// The action of list n's selected entry; -1 when the window shows no such list or nothing is selected.
int AssignmentAction(int n);

// The list of a pod key, 0 for a key without one; and the key of list n, 0 outside 1 to 14.
inline int AssignmentListOfKey(int key) {
    if (key >= 17 && key <= 19) return key - 16;
    if (key >= '1' && key <= '9') return 4 + key - '1';
    if (key == '.') return 13;
    if (key == '0') return 14;
    return 0;
}
inline int KeyOfAssignmentList(int n) {
    static const int keys[14] = {17, 18, 19, '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '0'};
    return n >= 1 && n <= 14 ? keys[n - 1] : 0;
}

// The operator chose an entry in an assignment list: each key whose list shows a selection takes that
// entry's action at once.
void TakeAssignmentChoices();

// The page's form: true while its lists carry the Tmate2's labels and actions.
bool AssignmentPageInTmate2Form();
// Relabels and refills the lists for the Tmate2 (the knob lists with the knob actions, the buttons with the
// button actions); with showKnobs the "Center Knob" and "Left Multi Knob" rows are shown.
void ShowTmate2AssignmentForm(bool showKnobs);
// The page's form: true while its lists carry the FlexControl's labels and actions.
bool AssignmentPageInFlexKnobForm();
// Relabels and refills the lists for the FlexControl knob's button events.
void ShowFlexKnobAssignmentForm();
// Relabels and refills the lists for the keypad pod again.
void ShowKeypadAssignmentForm();
