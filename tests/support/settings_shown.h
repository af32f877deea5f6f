// What the open settings window shows: its controls and the rows of its named settings that are on screen.
#pragma once

#include <set>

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
