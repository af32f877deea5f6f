// The settings window's controls by name: the caption of a control or of the label beside its field.
#include "settingswin/settings_window.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

// Keeps the map from names to controls and answers every by-name request from it. One name may
// carry several controls, held in the order they were registered, and one control may have several
// names. Reads go through Row, which can trigger the making of deferred controls, and Field then
// picks a single non-label control for the typed getters and setters. The pointers in the map are
// borrowed, so a control must outlive its entries.
void CTransOps::Name(CWnd* control, const std::string& name) {
    if (control && !name.empty()) m_names[name].push_back(control);
}

std::vector<CWnd*> CTransOps::Row(const std::string& name) const {
    auto it = m_names.find(name);
    // A miss may mean that the controls are not made yet. Building them can add names, so the
    // lookup has to be repeated.
    if (it == m_names.end() && BuildPendingOnMiss()) it = m_names.find(name);
    if (it == m_names.end()) {
        m_missedNames.insert(name);
        return {};
    }
    // Returned as a copy, so callers can loop over it even if m_names changes meanwhile.
    return it->second;
}

CWnd* CTransOps::Field(const std::string& name, int id, int nth) const {
    for (CWnd* w : Row(name)) {
        if (dynamic_cast<CStatic*>(w)) continue;
        if (id != 0 && w->GetDlgCtrlID() != id) continue;
        // nth counts only controls that passed both filters. The colours page registers two edits
        // as "Red" with the same id: among those, nth 0 is Color1's and nth 1 is Color2's.
        if (nth-- == 0) return w;
    }
    return nullptr;
}

void CTransOps::ShowRow(const std::string& name, bool show) {
    // Works on the whole row, so labels registered under the name are shown or hidden along with
    // the field.
    for (CWnd* w : Row(name)) Show(w, show);
}

int CTransOps::CheckOf(const std::string& name, int id, int nth) const {
    CWnd* w = Field(name, id, nth);
    if (auto* two = dynamic_cast<CBiStateButton*>(w)) return two->GetBiState();
    if (auto* b = dynamic_cast<CButton*>(w)) return b->GetCheck();
    return -1;
}

void CTransOps::SetCheckOf(const std::string& name, int check, int id, int nth) {
    CWnd* w = Field(name, id, nth);
    if (auto* two = dynamic_cast<CBiStateButton*>(w))
        two->SetState(check);
    else if (auto* b = dynamic_cast<CButton*>(w))
        b->SetCheck(check);
}

std::string CTransOps::TextOf(const std::string& name, int id, int nth) const {
    CWnd* w = Field(name, id, nth);
    // An empty result can mean an empty field or no control at all.
    return w && w->GetSafeHwnd() ? w->GetWindowTextString() : std::string();
}

void CTransOps::SetTextOf(const std::string& name, const std::string& text, int id, int nth) {
    CWnd* w = Field(name, id, nth);
    if (w && w->GetSafeHwnd()) w->SetWindowText(text.c_str());
}

int CTransOps::SelOf(const std::string& name, int id, int nth) const {
    CWnd* w = Field(name, id, nth);
    if (auto* c = dynamic_cast<CComboBox*>(w)) return c->GetCurSel();
    if (auto* l = dynamic_cast<CListBox*>(w)) return l->GetCurSel();
    // The same -1 also comes back from a list with nothing selected.
    return -1;
}

void CTransOps::SetSelOf(const std::string& name, int index, int id, int nth) {
    CWnd* w = Field(name, id, nth);
    if (auto* c = dynamic_cast<CComboBox*>(w))
        c->SetCurSel(index);
    else if (auto* l = dynamic_cast<CListBox*>(w))
        l->SetCurSel(index);
}

int CTransOps::PosOf(const std::string& name, int id, int nth) const {
    auto* s = dynamic_cast<CSlider*>(Field(name, id, nth));
    return s ? s->GetPos() : -1;
}

void CTransOps::SetPosOf(const std::string& name, int pos, int id, int nth) {
    if (auto* s = dynamic_cast<CSlider*>(Field(name, id, nth))) s->SetPos(pos);
}

std::vector<std::string> CTransOps::Names() const {
    std::vector<std::string> names;
    names.reserve(m_names.size());
    // Reads the map directly, so listing the names neither builds deferred controls nor records a
    // miss; names not registered yet are absent.
    for (const auto& [name, controls] : m_names) names.push_back(name);
    return names;
}
