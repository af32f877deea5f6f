// Values into and out of the settings window's controls by name.
#include "settingswin/control_fill.h"

#include "core/main_win.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace fill {

// Moves values between callers and the settings window's controls, which are addressed by name.
// Each call resolves the window afresh, then looks for the control under the given names, and then
// uses dynamic_cast to choose the operation that suits its real type. A null from any stage falls
// through the casts, so a missing window or control needs no separate handling by callers. The
// window members at the end do the same for a single name and supply the rule that pairs a slider
// with its value label.
CTransOps* Window() { return g_transops && g_transops->GetSafeHwnd() ? g_transops : nullptr; }

CWnd* Find(const Names& names, int id, int nth) {
    CTransOps* w = Window();
    if (!w) return nullptr;
    for (const std::string& name : names) {
        // The id and nth filters apply to each name separately; matches under one name do not
        // count towards nth under the next.
        if (CWnd* c = w->Field(name, id, nth)) return c;
    }
    return nullptr;
}

void Text(const Names& names, const std::string& text, int id, int nth) {
    CWnd* c = Find(names, id, nth);
    if (c && c->GetSafeHwnd()) c->SetWindowText(text.c_str());
}

void Int(const Names& names, long long value, int id, int nth) {
    Text(names, strprintf("%lld", value), id, nth);
}

void Check(const Names& names, int state, int id, int nth) {
    CWnd* c = Find(names, id, nth);
    // The two-state button is tried first so that it is set through its own SetState and not
    // through the generic CButton branch.
    if (auto* two = dynamic_cast<CBiStateButton*>(c))
        two->SetState(state);
    else if (auto* b = dynamic_cast<CButton*>(c))
        b->SetCheck(state);
}

void CheckOnly(const Names& names, bool on, int id, int nth) {
    if (on) Check(names, 1, id, nth);
}

void Select(const Names& names, int index, int id, int nth) {
    CWnd* c = Find(names, id, nth);
    if (auto* combo = dynamic_cast<CComboBox*>(c))
        combo->SetCurSel(index);
    else if (auto* list = dynamic_cast<CListBox*>(c))
        list->SetCurSel(index);
}

void SelectPrefix(const Names& names, const std::string& prefix, int id, int nth) {
    CWnd* c = Find(names, id, nth);
    if (auto* combo = dynamic_cast<CComboBox*>(c))
        combo->SetCurSel(combo->FindString(-1, prefix.c_str()));
    else if (auto* list = dynamic_cast<CListBox*>(c))
        list->SetCurSel(list->FindString(-1, prefix.c_str()));
}

void SelectData(const Names& names, long long data, int id, int nth) {
    CWnd* c = Find(names, id, nth);
    if (auto* combo = dynamic_cast<CComboBox*>(c)) {
        // Stays -1 when no item data matches, which clears the selection. Only combo boxes are
        // handled; a list box is left alone.
        int found = -1;
        for (int i = 0; i < combo->GetCount() && found < 0; ++i)
            if (static_cast<long long>(combo->GetItemData(i)) == data) found = i;
        combo->SetCurSel(found);
    }
}

void Slider(const Names& names, int pos, const std::string& label, int id) {
    CTransOps* w = Window();
    if (!w) return;
    auto* slider = dynamic_cast<CSlider*>(Find(names, id));
    if (slider) {
        // The position is set even if no value label turns up; the search for the label then goes
        // on below.
        slider->SetPos(pos);
        // The window's own rule first: it also finds a value label made before its slider.
        if (CStatic* value = w->ValueLabelOf(slider)) {
            if (value->GetSafeHwnd()) value->SetWindowText(label.c_str());
            return;
        }
    }
    // The value label lives in the caption's row; the settings key may carry the slider alone.
    for (const std::string& name : names) {
        // Each name is tried by itself, because the slider may be registered under several names
        // while the label shares only one of them.
        if (CStatic* value = w->SliderValueLabel(name, id)) {
            if (value->GetSafeHwnd()) value->SetWindowText(label.c_str());
            return;
        }
    }
}

void Show(const Names& names, bool show) {
    CWnd* c = Find(names);
    if (c && c->GetSafeHwnd()) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int CheckState(const Names& names, int id, int nth) {
    CWnd* c = Find(names, id, nth);
    if (auto* two = dynamic_cast<CBiStateButton*>(c)) return two->GetBiState();
    if (auto* b = dynamic_cast<CButton*>(c)) return b->GetCheck();
    // -1 keeps "no such button" apart from an unchecked 0.
    return -1;
}

int Selection(const Names& names, int id, int nth) {
    CWnd* c = Find(names, id, nth);
    if (auto* combo = dynamic_cast<CComboBox*>(c)) return combo->GetCurSel();
    if (auto* list = dynamic_cast<CListBox*>(c)) return list->GetCurSel();
    return -1;
}

int Position(const Names& names, int id, int nth) {
    auto* s = dynamic_cast<CSlider*>(Find(names, id, nth));
    return s ? s->GetPos() : -1;
}

bool TextOf(const Names& names, std::string& text, int id, int nth) {
    CWnd* c = Find(names, id, nth);
    // On failure the caller's string is left untouched, so a default placed in it beforehand
    // survives.
    if (!c || !c->GetSafeHwnd()) return false;
    text = c->GetWindowTextString();
    return true;
}

}  // namespace fill

// ---- Members of the window ----

CStatic* CTransOps::SliderValueLabel(const std::string& name, int id) const {
    CWnd* slider = Field(name, id);
    if (!dynamic_cast<CSlider*>(slider)) return nullptr;
    const std::vector<CWnd*> row = Row(name);
    // The row holds the caption label, the slider and the value label in creation order; the value label
    // is the label made right after the slider (or, failing that, right before it, past the caption).
    std::size_t at = 0;
    while (at < row.size() && row[at] != slider) ++at;
    // With caption, slider, value the slider is at 1 and the label at 2 is taken.
    if (at + 1 < row.size())
        if (auto* label = dynamic_cast<CStatic*>(row[at + 1])) return label;
    // With caption, value, slider the slider is at 2 and the label at 1 is taken. A row of just
    // caption and slider has the slider at 1, fails this test and gives null, so the caption is
    // never overwritten with a value.
    if (at >= 2)
        if (auto* label = dynamic_cast<CStatic*>(row[at - 1])) return label;
    return nullptr;
}

void CTransOps::SetSliderRow(const std::string& name, int pos, const std::string& label, int id) {
    if (auto* slider = dynamic_cast<CSlider*>(Field(name, id))) slider->SetPos(pos);
    if (CStatic* value = SliderValueLabel(name, id); value && value->GetSafeHwnd())
        value->SetWindowText(label.c_str());
}

void CTransOps::SelectByPrefix(const std::string& name, const std::string& prefix, int id) {
    // This goes through g_transops, not this object, so it has no effect until that pointer is set
    // and its window exists.
    fill::SelectPrefix({name}, prefix, id);
}
