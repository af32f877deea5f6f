// What the open settings window shows: its controls and the rows of its named settings that are on screen.
#pragma once

#include <set>

#include "platform/input_sim.h"
#include "settingswin/settings_window.h"

namespace testsupport {

// Every control of the settings window that shows.
inline std::set<CWnd*> SettingsShown() {
    std::set<CWnd*> all;
    for (const auto& c : g_transops->Controls()) all.insert(c.get());
    for (const auto& name : g_transops->Names())
        for (CWnd* w : g_transops->Row(name)) all.insert(w);
    std::set<CWnd*> shown;
    for (CWnd* w : all)
        if (w->GetSafeHwnd() && w->IsWindowVisible()) shown.insert(w);
    return shown;
}

}  // namespace testsupport

namespace testsupport {

// The operator picks, in the page selector, the first page on which `field` shows. False when none does.
inline bool PickPageShowing(CWnd* field) {
    CComboBox* pages = g_transops->PageSelector();
    for (int i = 0; i < pages->GetCount() && !field->IsWindowVisible(); ++i)
        platform::SimulateSelect(pages, i);
    return field->IsWindowVisible();
}

// The operator types `text` over what `edit` holds and goes on to the page selector, so that the edit loses
// the focus and its change is taken. False when no page shows the edit.
inline bool TypeOverField(CEdit* edit, const char* text) {
    if (!PickPageShowing(edit)) return false;
    edit->SetFocus();
    edit->SetSel(0, -1);
    platform::SimulateTyping(edit, text);
    g_transops->PageSelector()->SetFocus();
    return true;
}

}  // namespace testsupport
