// The fourteen control-assignment lists as the window makes them: caption, place and entries by control
// surface. The same rows answer for a list not made yet, so a key does what the list will show.
#pragma once

#include <string>
#include <vector>

class CComboBox;

// The control surface the lists are made for.
struct AssignmentForm {
    bool tmate2 = false;  // the Tmate2's labels; its knob lists hold the knob actions
    bool flex = false;    // the FlexControl's labels and first entries
    bool numeric = true;  // keypad: the numeric-key labels, else the function-key ones
};

struct AssignmentEntry {
    std::string text;
    int action = 0;
};

// List n (1 to 14): the caption it is made with, its control id and the design y of its label.
std::string AssignmentCaption(int n, const AssignmentForm& form);
int AssignmentListId(int n);
int AssignmentRowY(int n);
// Its entries in order, each with its action.
std::vector<AssignmentEntry> AssignmentEntries(int n, const AssignmentForm& form);

// The entry a saved name selects: the first whose text begins with the name (case does not matter), entry 0
// when none does; -1 for an empty list.
int EntryForName(const std::vector<std::string>& texts, const std::string& name);
// Selects that entry in the list; nothing for an empty list.
void SelectEntryForName(CComboBox* list, const std::string& name);
