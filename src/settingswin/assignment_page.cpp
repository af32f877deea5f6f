// The assignment page's form for the control surface in use: the fourteen lists relabelled and refilled
// when the Tmate2 is switched on or off while the program runs. Lists not made yet have the form they will
// be made in; they are made before they are relabelled.
#include <string>
#include <vector>

#include "core/main_win.h"
#include "platform/controls.h"
#include "settingswin/assignment_lists.h"
#include "settingswin/assignment_rows.h"
#include "settingswin/catalogue_items.h"
#include "settingswin/settings_window.h"

namespace {

struct AssignmentRow {
    CStatic* label;
    CComboBox* list;
};

// The fourteen rows in creation order, which is the lists' numbering: each list stands right behind its
// label.
std::vector<AssignmentRow> Rows() {
    std::vector<AssignmentRow> rows;
    if (!g_transops) return rows;
    const auto& made = g_transops->Controls();
    for (size_t i = 1; i < made.size(); ++i) {
        auto* list = dynamic_cast<CComboBox*>(made[i].get());
        if (!list || (list->GetDlgCtrlID() != 1403 && list->GetDlgCtrlID() != 5140)) continue;
        if (auto* label = dynamic_cast<CStatic*>(made[i - 1].get())) rows.push_back({label, list});
    }
    return rows;
}

// The caption list 1 will carry while the lists are still to be made; empty when they exist.
std::string PendingFirstCaption() {
    if (!g_transops || !g_transops->AssignmentListsPending()) return {};
    return AssignmentCaption(1, g_transops->AssignmentListsForm());
}

// The rows, made first when they are still to be made.
std::vector<AssignmentRow> MadeRows() {
    if (g_transops && g_transops->AssignmentListsPending()) g_transops->MakeAssignmentLists();
    return Rows();
}

void Relabel(const AssignmentRow& row, const std::string& caption) {
    row.label->SetWindowText(caption);
    g_transops->Name(row.label, caption);
    g_transops->Name(row.list, caption);
}

}  // namespace

void SelectPendingAssignments() {
    if (!g_transops) return;
    const auto rows = Rows();
    if (rows.size() != 14) return;
    for (int n = 1; n <= 14; ++n)
        if (const auto& name = g_transops->PendingAssignment(n))
            SelectEntryForName(rows[static_cast<size_t>(n - 1)].list, *name);
}

bool AssignmentPageInTmate2Form() {
    if (g_transops && g_transops->AssignmentListsPending()) return PendingFirstCaption() == "Main Knob";
    const auto rows = Rows();
    return rows.size() == 14 && rows[0].label->GetWindowTextString() == "Main Knob";
}

bool AssignmentPageInFlexKnobForm() {
    if (g_transops && g_transops->AssignmentListsPending()) return PendingFirstCaption() == "Aux1 Single";
    const auto rows = Rows();
    return rows.size() == 14 && rows[0].label->GetWindowTextString() == "Aux1 Single";
}

void ShowFlexKnobAssignmentForm() {
    const auto rows = MadeRows();
    if (rows.size() != 14) return;
    // Keys "2" and "3" (lists 5 and 6) keep their keypad rows.
    static const struct {
        const char* caption;
        const char* first;
        int id;
    } form[14] = {
        {"Aux1 Single", "UP B+1", 5118}, {"Aux2 Single", "UP B+1", 5118}, {"Aux3 Single", "UP B+1", 5118},
        {"Knob Long", "UP B+5", 5120},   {nullptr, nullptr, 0},           {nullptr, nullptr, 0},
        {"Aux1 Double", "UP B+2", 5119}, {"Aux2 Double", "UP B+2", 5119}, {"Aux3 Double", "UP B+2", 5119},
        {"Aux1 Long", "UP B+5", 5120},   {"Aux2 Long", "UP B+5", 5120},   {"Aux3 Long", "UP B+5", 5120},
        {"Knob Single", "UP B+1", 5118}, {"Knob Double", "UP B+2", 5119}};
    for (int n = 1; n <= 14; ++n) {
        const auto& f = form[n - 1];
        if (!f.caption) continue;
        const AssignmentRow& row = rows[static_cast<size_t>(n - 1)];
        Relabel(row, f.caption);
        row.list->ResetContent();
        row.list->SetItemData(row.list->AddString(f.first), static_cast<DWORD_PTR>(f.id));
        AddButtonActions(row.list);
    }
}

void ShowTmate2AssignmentForm(bool showKnobs) {
    const auto rows = MadeRows();
    if (rows.size() != 14) return;
    // Keys "2" and "3" (lists 5 and 6) keep their keypad rows.
    static const char* const captions[14] = {"Main Knob",   "Center Knob",  "Left Multi Knob",
                                             "Left Button", nullptr,        nullptr,
                                             "F1",          "F2",           "F3",
                                             "F4",          "F5",           "F6",
                                             "Main Button", "Center Button"};
    for (int n = 1; n <= 14; ++n) {
        const char* caption = captions[n - 1];
        if (!caption) continue;
        const AssignmentRow& row = rows[static_cast<size_t>(n - 1)];
        Relabel(row, caption);
        row.list->ResetContent();
        if (n <= 3)
            AddKnobActions(row.list);
        else
            AddButtonActions(row.list);
    }
    if (showKnobs)
        for (int n : {2, 3}) {
            rows[static_cast<size_t>(n - 1)].label->ShowWindow(SW_SHOW);
            rows[static_cast<size_t>(n - 1)].list->ShowWindow(SW_SHOW);
        }
}

void ShowKeypadAssignmentForm() {
    const auto rows = MadeRows();
    if (rows.size() != 14) return;
    const bool numeric = g_podnumericlabels != 0;
    for (int n = 1; n <= 14; ++n) {
        if (n == 5 || n == 6) continue;  // keys "2" and "3" are never changed
        const AssignmentRow& row = rows[static_cast<size_t>(n - 1)];
        const int key = KeyOfAssignmentList(n);
        std::string caption;
        row.list->ResetContent();
        if (n <= 3) {
            caption = n == 1 ? (numeric ? "Function Key 1" : "Function Key 11")
                             : "Function Key " + std::to_string(n);
            AddItemsWithData(row.list, {{"UP B+1", 5118}});
        } else if (key == '.') {
            caption = "Period Key";
            AddItemsWithData(row.list, {{"Period", 5004}});
        } else {
            const int digit = key - '0';
            caption = numeric ? "Numeric Key " + std::to_string(digit)
                              : "Function Key " + std::to_string(digit == 0 ? 10 : digit);
            const std::string up = "UP " + std::to_string(digit == 0 ? 10 : digit);
            row.list->SetItemData(row.list->AddString(std::to_string(digit).c_str()), 5004);
            row.list->SetItemData(row.list->AddString(up.c_str()), 5005);
        }
        Relabel(row, caption);
        AddButtonActions(row.list);
    }
}
