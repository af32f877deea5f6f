// What the exit save reads from the settings window, and the few controls other parts of the program set:
// the TX-loop and semi-break-in boxes, the amplifier-drive field and box, the transmit-filter edges and the
// radio window's scale fields.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "platform/strprintf.h"
#include "settingswin/assignment_lists.h"
#include "settingswin/assignment_rows.h"
#include "settingswin/control_fill.h"
#include "settingswin/settings_window.h"

using fill::Names;

namespace {

// The eight second-radio boxes, in the order of the exit controls.
const char* const kSecondRadios[] = {"RX320", "Second Talvane/Jupiter", "RX350",     "RX331", "RX330",
                                     "RX340", "Second Elecraft K2",     "EXPERT RX2"};

// The text of a list's selected entry; false without the list or without a selection.
bool SelectedText(const Names& names, std::string& text) {
    CWnd* c = fill::Find(names);
    if (auto* combo = dynamic_cast<CComboBox*>(c)) {
        const int sel = combo->GetCurSel();
        return sel >= 0 && combo->GetLBText(sel, text) >= 0;
    }
    if (auto* list = dynamic_cast<CListBox*>(c)) {
        const int sel = list->GetCurSel();
        return sel >= 0 && list->GetText(sel, text) >= 0;
    }
    return false;
}

// The name list n (1 to 14) is looked up under for the control surface in use, and which of the lists
// carrying that name it is. The keypad's labels are the numeric-key ones or the function-key ones; in the
// latter form two labels are used twice, the first time by the list of the lower number.
struct ListLookup {
    const char* name;
    int nth;
};

ListLookup AssignmentLookup(int n, bool numericLabels) {
    static const char* const tmate2[] = {"Main Knob",
                                         "Center Knob",
                                         "Left Multi Knob",
                                         "Left Button",
                                         "Numeric Key 2",
                                         "Numeric Key 3",
                                         "F1",
                                         "F2",
                                         "F3",
                                         "F4",
                                         "F5",
                                         "F6",
                                         "Main Button",
                                         "Center Button"};
    static const char* const flex[] = {"Aux1 Single",   "Aux2 Single",   "Aux3 Single", "Knob Long",
                                       "Numeric Key 2", "Numeric Key 3", "Aux1 Double", "Aux2 Double",
                                       "Aux3 Double",   "Aux1 Long",     "Aux2 Long",   "Aux3 Long",
                                       "Knob Single",   "Knob Double"};
    static const char* const numeric[] = {
        "Function Key 1", "Function Key 2", "Function Key 3", "Numeric Key 1", "Numeric Key 2",
        "Numeric Key 3",  "Numeric Key 4",  "Numeric Key 5",  "Numeric Key 6", "Numeric Key 7",
        "Numeric Key 8",  "Numeric Key 9",  "Period Key",     "Numeric Key 0"};
    static const char* const function[] = {
        "Function Key 11", "Function Key 2", "Function Key 3", "Function Key 1", "Function Key 2",
        "Function Key 3",  "Function Key 4", "Function Key 5", "Function Key 6", "Function Key 7",
        "Function Key 8",  "Function Key 9", "Period Key",     "Function Key 10"};
    const int i = n - 1;
    if (g_tmate2enabled) return {tmate2[i], 0};
    if (g_flexknob) return {flex[i], 0};
    if (numericLabels) return {numeric[i], 0};
    return {function[i], n == 5 || n == 6 ? 1 : 0};
}

CComboBox* AssignmentList(int n) {
    if (n < 1 || n > 14) return nullptr;
    // The lists are made with the window; the probe for the keypad's form must not make late pages.
    CTransOps::ExistingControlsOnly quiet(fill::Window());
    const bool keypad = !g_tmate2enabled && !g_flexknob;
    const ListLookup l = AssignmentLookup(n, keypad && fill::Find({"Numeric Key 1"}, 1403) != nullptr);
    return dynamic_cast<CComboBox*>(fill::Find({l.name}, 0, l.nth));
}

// The window whose assignment lists are still to be made; null when they exist or there is no window.
CTransOps* PendingWindow() {
    CTransOps* w = fill::Window();
    return w && w->AssignmentListsPending() ? w : nullptr;
}

// The list (1 to 14) the lookup of list n finds among the lists to be made, by the captions they will be
// made with; 0 when none carries the name.
int PendingList(const CTransOps& w, int n) {
    if (n < 1 || n > 14) return 0;
    const AssignmentForm& form = w.AssignmentListsForm();
    bool numericLabels = false;
    for (int m = 1; m <= 14; ++m)
        if (AssignmentListId(m) == 1403 && AssignmentCaption(m, form) == "Numeric Key 1")
            numericLabels = true;
    ListLookup l = AssignmentLookup(n, numericLabels);
    for (int m = 1; m <= 14; ++m)
        if (AssignmentCaption(m, form) == l.name && l.nth-- == 0) return m;
    return 0;
}

// The entry the list to be made will select for list n: false without the list or without a selection.
bool PendingEntry(const CTransOps& w, int n, AssignmentEntry& entry) {
    const int list = PendingList(w, n);
    if (list == 0) return false;
    const std::optional<std::string>& name = w.PendingAssignment(list);
    if (!name) return false;
    const std::vector<AssignmentEntry> entries = AssignmentEntries(list, w.AssignmentListsForm());
    std::vector<std::string> texts;
    for (const AssignmentEntry& e : entries) texts.push_back(e.text);
    const int chosen = EntryForName(texts, *name);
    if (chosen < 0) return false;
    entry = entries[static_cast<size_t>(chosen)];
    return true;
}

bool AssignmentText(int n, std::string& text) {
    if (const CTransOps* w = PendingWindow()) {
        AssignmentEntry entry;
        if (!PendingEntry(*w, n, entry)) return false;
        text = entry.text;
        return true;
    }
    CComboBox* combo = AssignmentList(n);
    if (!combo) return false;
    const int sel = combo->GetCurSel();
    return sel >= 0 && combo->GetLBText(sel, text) >= 0;
}

}  // namespace

bool SelectAssignment(int n, const std::string& name) {
    // Lists not made yet keep the name; they select it when they are made.
    if (CTransOps* w = PendingWindow()) {
        const int list = PendingList(*w, n);
        if (list == 0) return false;
        w->SetPendingAssignment(list, name);
        return true;
    }
    CComboBox* combo = AssignmentList(n);
    if (!combo) return false;
    SelectEntryForName(combo, name);
    return true;
}

int AssignmentAction(int n) {
    if (const CTransOps* w = PendingWindow()) {
        AssignmentEntry entry;
        return PendingEntry(*w, n, entry) ? entry.action : -1;
    }
    CComboBox* combo = AssignmentList(n);
    if (!combo) return -1;
    const int sel = combo->GetCurSel();
    return sel < 0 ? -1 : static_cast<int>(combo->GetItemData(sel));
}

void TakeAssignmentChoices() {
    for (int n = 1; n <= 14; ++n) {
        const int action = AssignmentAction(n);
        if (action >= 0) SetPodKeyAction(KeyOfAssignmentList(n), action);
    }
}

int CTransOps::GetExitState(ExitControl control) {
    ExistingControlsOnly quiet(this);
    switch (control) {
        case kTraceCheck:
            return fill::CheckState({"Diagnostic Tracing (pgm restart required)"});
        case kTrxPanCheck:
            return fill::CheckState({"TRX-Pan Panadapter", "TRX PAN"});
        case kNap3Check:
            return fill::CheckState({"NaP3 Panadapter", "NAP3"});
        case kK2DspCheck:
            return fill::CheckState({"DSP Installed (Program restart required)", "K2 DSP"});
        case kLocal24HourCheck:
            return fill::CheckState({"Local time in 24 hour Format", "LOCAL 24 HOUR"});
        case kAutoDstCheck:
            return fill::CheckState({"Automatic DST", "AUTO DST"});
        case kMuteSweepCheck:
            return fill::CheckState({"Mute Audio During Frequency Sweep", "MUTE DURING SWEEP"});
        case kWriteLogCheck:
            return fill::CheckState({"WriteLog Multiple Radio", "WL MULTIPLE"}, 2484);
        case kTenTecList:
            return fill::Selection({"TenTec Radio Selection:"}, 2616);
        case kKenwoodList:
            return fill::Selection({"Kenwood/Flex/Elecraft/Yaesu Radio Selection:"}, 2493);
        case kKeyerSpeedSlider:
            return fill::Position({"Key\r\nSpd", "KEYER CW"}, 2388);
        case kSecondRadioRx320:
        case kSecondRadioTalvane:
        case kSecondRadioRx350:
        case kSecondRadioRx331:
        case kSecondRadioRx330:
        case kSecondRadioRx340:
        case kSecondRadioK2:
        case kSecondRadioExpert:
            return fill::CheckState({kSecondRadios[control - kSecondRadioRx320]});
    }
    return -1;
}

bool CTransOps::GetExitText(int text, std::string& value) {
    ExistingControlsOnly quiet(this);
    switch (text) {
        case kScaleXField:
            return fill::TextOf({"Scale X", "SCALEX"}, value);
        case kScaleYField:
            return fill::TextOf({"Scale Y", "SCALEY"}, value);
        case kSettingsScaleXField:
            return fill::TextOf({"Settings Scale X", "SETTINGS SCALEX"}, value);
        case kSettingsScaleYField:
            return fill::TextOf({"Settings Scale Y", "SETTINGS SCALEY"}, value);
        case kHamCallField:
            return fill::TextOf({"HamCall Drive Letter or Path", "HAM CALL"}, value);
        case kSecondRadioPort:
            return SelectedText({"Second Radio Port (pgm restart required)"}, value);
        case kK1elPort:
            return SelectedText({"K1EL COMPORT"}, value);
        case kSteppirPort:
            return SelectedText({"STEPPIR COMPORT"}, value);
        case kLdgPort:
            return SelectedText({"LDG COMPORT"}, value);
        case kThpPort:
            return SelectedText({"THP COMPORT"}, value);
        case kLpRotorPort:
            return SelectedText({"LPROTOR COMPORT"}, value);
        default:
            break;
    }
    if (text >= kAssignment1 && text < kAssignment1 + 14)
        return AssignmentText(text - kAssignment1 + 1, value);
    return false;
}

void CTransOps::SetTxLoopCheck(int on) { fill::Check({"Enable Keying Loop", "TX LOOP"}, on); }

int CTransOps::GetTxLoopCheck() {
    const int state = fill::CheckState({"Enable Keying Loop", "TX LOOP"});
    return state < 0 ? 0 : state;
}

void CTransOps::SetSemiBreakInCheck(int on) {
    fill::Check({"QSK Fast RX-331", "QSK Fast RX-340", "QSK Fast RX-400", "RX331 SEMIBREAKIN"}, on, 1509);
}

void SetSettingsDriveText(const std::string& text) {
    fill::Text({"Expert Amp Drive Factor", "AMP DRIVE FACTOR"}, text, 1543);
}

void SetSettingsDriveCheck(int on) {
    fill::Check({"Expert Amp Drive by Band", "AMP DRIVE BY BAND"}, on, 1544);
}

void ShowTxFilterEdges(const std::string& high, const std::string& low) {
    fill::Text({"Tx Filter High", "FLEX TXH"}, high);
    fill::Text({"Tx Filter Low", "FLEX TXL"}, low);
}

void ShowRadioScaleFields(float scalex, float scaley) {
    fill::Text({"Scale X", "SCALEX"}, strprintf("%01.2f", static_cast<double>(scalex)));
    fill::Text({"Scale Y", "SCALEY"}, strprintf("%01.2f", static_cast<double>(scaley)));
}
