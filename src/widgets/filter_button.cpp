/*
 * Gives a button the caption of its filter and lets a right click assign another one.
 * SetFilterCaption takes the text from fixed names or from the filter table, depending on the
 * radio settings, and keeps the number in m_filterindex. The right click either sends the owner a
 * command for the second receiver or runs CFilterDlg, whose list choice comes back through
 * m_selection. Table rows count from 1 and list positions from 0, so the code converts between
 * them at each crossing.
 */
#include "widgets/filter_button.h"

#include <cstdlib>
#include <cstring>

#include "core/settings/settings_values.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Row 0 is never valid. The second limit keeps the index inside the array even if g_filtercount is
// larger.
bool ValidRow(int row) { return row >= 1 && row <= g_filtercount && row < kFilterTableRows; }

// The row's name without its padding (the 12 bytes need not end with a NUL).
std::string RowName(int row) {
    const char* name = g_filtertable[row].name;
    return std::string(name, strnlen(name, sizeof g_filtertable[row].name));
}

}  // namespace

std::string FilterRowCaption(int row) {
    if (!ValidRow(row)) return {};
    // Reads the leading number of the name: "2.4" becomes "2.40" and "500" stays "500". A name
    // without a number gives "0.00".
    const double width = std::atof(RowName(row).c_str());
    return width < 20 ? strprintf("%1.2f", width) : strprintf("%3.0f", width);
}

// With fixed names the index is stored even when it has no caption, and the old text stays. With
// the table, an invalid row changes neither.
void CFilterButton::SetFilterCaption(int index) {
    if (g_yaesu == yaesu::kFt450) {
        m_filterindex = index;
        static const char* const names[] = {"WIDE", "NORM", "NAR"};
        if (index >= 1 && index <= 3) SetWindowText(names[index - 1]);
        return;
    }
    if (g_k2fourfilters) {
        m_filterindex = index;
        if (g_kachina) {
            static const char* const names[] = {"3.5",  "2.7", "2.4", "2.1", "1.7",
                                                "1000", "500", "200", "100"};
            if (index >= 1 && index <= 9) SetWindowText(names[index - 1]);
        } else if (index >= 1 && index <= 5) {
            SetWindowText(strprintf("FIL%d", index));
        }
        return;
    }
    if (!ValidRow(index)) return;
    SetWindowText(FilterRowCaption(index));
    m_filterindex = index;
}

void CFilterButton::OnRButtonDown(UINT, CPoint) {
    if (g_k2fourfilters || g_yaesu == yaesu::kFt450) return;
    const int id = GetDlgCtrlID();
    if (g_dual || g_split || rx2status) {
        if (id >= 401 && id <= 412) {
            CWnd* owner = GetOwner();
            // Ids map one to one, for example 405 to 1420. Other ids do nothing in this mode, and
            // the dialog stays closed.
            if (owner) owner->SendMessage(WM_COMMAND, static_cast<WPARAM>(1416 + (id - 401)), 0);
        }
        return;
    }
    // Blocks further clicks on this button while the dialog runs its own message loop.
    EnableWindow(FALSE);
    CFilterDlg dlg;
    dlg.m_prompt = "Assign Filter to Selected Button.";
    dlg.m_selection = m_filterindex;
    const INT_PTR answer = dlg.DoModal();
    // The window may have been destroyed during the dialog, so it is checked before being touched
    // again.
    if (!IsWindow(this)) return;
    // OnOK leaves a position counted from 0: the third line gives 2, so row 3. With nothing
    // selected it is -1, which becomes row 0 and is refused.
    if (answer == IDOK && ValidRow(dlg.m_selection + 1)) {
        SetWindowText(FilterRowCaption(dlg.m_selection + 1));
        m_filterindex = dlg.m_selection + 1;
    }
    EnableWindow(TRUE);
}

namespace {

DialogTemplate FilterDialogTemplate() {
    DialogTemplate t;
    t.caption = "Filter Button Assignments";
    t.cx = 160;
    t.cy = 150;
    t.items = {
        {"STATIC", "", CFilterDlg::IDC_PROMPT, 7, 7, 146, 10, SS_LEFT, 0},
        {"LISTBOX", "", CFilterDlg::IDC_FILTER_LIST, 7, 20, 146, 100, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0},
        {"BUTTON", "OK", IDOK, 30, 128, 45, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
        {"BUTTON", "Cancel", IDCANCEL, 85, 128, 45, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    };
    return t;
}

}  // namespace

CFilterDlg::CFilterDlg() : CDialog(FilterDialogTemplate(), nullptr) {}

BOOL CFilterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PROMPT, m_prompt.c_str());
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILTER_LIST))) {
        // The list has no sort style, so position plus 1 equals the row; sorting it would assign
        // the wrong filters.
        for (int row = 1; ValidRow(row); ++row) list->AddString(RowName(row).c_str());
        list->SetCurSel(m_selection - 1);
    }
    return TRUE;
}

void CFilterDlg::OnOK() {
    // Read before the base class closes the dialog. From here on m_selection counts from 0, while
    // the caller set it counting from 1.
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILTER_LIST))) m_selection = list->GetCurSel();
    CDialog::OnOK();
}
