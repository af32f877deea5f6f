// Row makers of the scan, transverter, key-assignment, control-surface, colour and SSB transmit pages: a
// label with the field beside it, named so that the page rules, handlers and apply steps find the field
// by the label's caption or by its settings key.
#include "platform/strprintf.h"
#include "settingswin/catalogue_items.h"
#include "settingswin/settings_window.h"
#include "widgets/slider.h"

// Builds one settings row at a time: the label is made first, then the field beside it, which is
// registered under its caption and, where given, its settings key. Later code finds the field
// through those names, not through a stored pointer. The assignment lists are made on top of this
// in numbered order, with a running count of those finished, and the controls of one catalogue
// link are recovered from the index span recorded for it.
CEdit* CTransOps::EditRow(const char* caption, const char* key, int id, const CRect& label, const CRect& edit,
                          int kind) {
    Label(caption, label.left, label.top, label.right, label.bottom);
    CEdit* field = Edit(id, edit.left, edit.top, edit.right, edit.bottom, kind);
    Name(field, caption);
    if (key) Name(field, key);
    return field;
}

CComboBox* CTransOps::ListRow(const char* caption, const char* key, int id, const CRect& label,
                              const CRect& list, bool scroll) {
    Label(caption, label.left, label.top, label.right, label.bottom);
    CComboBox* field = DropList(id, list.left, list.top, list.right, list.bottom, scroll);
    Name(field, caption);
    // A null key means the caption is the only name; the test is needed because Name takes a
    // std::string, which must not be built from a null pointer.
    if (key) Name(field, key);
    return field;
}

CComboBox* CTransOps::ColorRow(const char* caption, const char* key, const CRect& label, const CRect& list,
                               bool rightAligned) {
    CStatic* text = Label(caption, label.left, label.top, label.right, label.bottom);
    // SS_CENTER has to be removed as SS_RIGHT is added: the two are values of one type field, and
    // together they would read as SS_ICON.
    if (rightAligned) text->ModifyStyle(SS_CENTER, SS_RIGHT);
    CComboBox* field = DropList(2433, list.left, list.top, list.right, list.bottom);
    for (const char* name : kColorChoiceNames) field->AddString(name);
    Name(field, caption);
    // Unlike the other rows, the key is not optional here. Every colour list shares control id
    // 2433, so the name is what tells them apart.
    Name(field, key);
    return field;
}

CComboBox* CTransOps::KeyRow(const std::string& caption, int id, int y) {
    Label(caption.c_str(), 110, y, 200, y + 15);
    // The rectangle's height includes the dropped-down part: y = 100 gives a list from 95 to 495
    // beside a label from 100 to 115.
    CComboBox* list = DropList(id, 200, y - 5, 360, y + 395, true);
    Name(list, caption);
    return list;
}

CSlider* CTransOps::SliderRow(const char* caption, const char* key, int id, const CRect& label,
                              const CRect& slider, int minimum, int maximum, int initial) {
    Label(caption, label.left, label.top, label.right, label.bottom, true);
    CSlider* s = Slider(id, slider.left, slider.top, slider.right, slider.bottom, minimum, maximum);
    s->SetPos(initial);
    Name(s, caption);
    if (key) Name(s, key);
    return s;
}

void CTransOps::CreateAssignmentLists(int last) {
    // Starts after the last list made, so repeated calls never duplicate one: with 7 made, a call
    // for 14 makes 8 to 14, and a later call for 7 does nothing.
    for (int n = m_assignmentListsMade + 1; n <= last && n <= 14; ++n) {
        CComboBox* list =
            KeyRow(AssignmentCaption(n, m_assignmentForm), AssignmentListId(n), AssignmentRowY(n));
        for (const AssignmentEntry& e : AssignmentEntries(n, m_assignmentForm))
            list->SetItemData(list->AddString(e.text.c_str()), static_cast<DWORD_PTR>(e.action));
        m_assignmentListsMade = n;
    }
}

std::vector<CWnd*> CTransOps::ControlsMadeBy(CatalogueLink link) const {
    std::vector<CWnd*> made;
    if (link < 0 || link >= kCatalogueLinks) return made;
    const auto [first, end] = m_catalogueSpans[link];
    // The span is half-open, and the second test keeps a recorded end from running past
    // m_controls. The pointers returned are borrowed; m_controls keeps ownership.
    for (std::size_t i = first; i < end && i < m_controls.size(); ++i) made.push_back(m_controls[i].get());
    return made;
}
