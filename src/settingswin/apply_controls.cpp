// Reading the settings window's controls back for the apply step.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "settingswin/apply_steps.h"
#include "settingswin/settings_window.h"

namespace apply {

namespace {

CWnd* First(const CTransOps& w, Names names, int id) {
    for (const char* n : names)
        if (CWnd* c = w.Field(n, id)) return c;
    return nullptr;
}

}  // namespace

int Check(const CTransOps& w, Names names, int id) {
    for (const char* n : names) {
        const int c = w.CheckOf(n, id);
        if (c >= 0) return c ? 1 : 0;
    }
    return -1;
}

void SetCheck(CTransOps& w, Names names, int on, int id) {
    for (const char* n : names) {
        if (w.CheckOf(n, id) >= 0) {
            w.SetCheckOf(n, on, id);
            return;
        }
    }
}

bool Text(const CTransOps& w, Names names, int id, std::string& text) {
    CWnd* c = First(w, names, id);
    if (!c || !c->GetSafeHwnd()) return false;
    text = c->GetWindowTextString();
    return true;
}

bool Number(const CTransOps& w, Names names, int id, long& value) {
    std::string text;
    if (!Text(w, names, id, text)) return false;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    // Held to the int range so that a long run of digits compares and stores as an int would.
    value = v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v;
    return true;
}

bool Real(const CTransOps& w, Names names, int id, double& value) {
    std::string text;
    if (!Text(w, names, id, text)) return false;
    value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) value = 0;  // "inf" or "nan" typed in a number field reads as no number
    return true;
}

void Show(CTransOps& w, Names names, const std::string& text, int id) {
    CWnd* c = First(w, names, id);
    if (c && c->GetSafeHwnd()) c->SetWindowText(text.c_str());
}

int Sel(const CTransOps& w, Names names, int id) {
    CWnd* c = First(w, names, id);
    if (auto* combo = dynamic_cast<CComboBox*>(c)) return combo->GetCurSel();
    if (auto* list = dynamic_cast<CListBox*>(c)) return list->GetCurSel();
    return -1;
}

bool SelText(const CTransOps& w, Names names, int id, std::string& text) {
    CWnd* c = First(w, names, id);
    if (auto* combo = dynamic_cast<CComboBox*>(c)) {
        const int sel = combo->GetCurSel();
        if (sel < 0) return false;
        combo->GetLBText(sel, text);
        return true;
    }
    if (auto* list = dynamic_cast<CListBox*>(c)) {
        const int sel = list->GetCurSel();
        if (sel < 0) return false;
        list->GetText(sel, text);
        return true;
    }
    return false;
}

}  // namespace apply
