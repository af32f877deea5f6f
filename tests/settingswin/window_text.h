// Texts of the settings window's controls as the tests print them.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"

namespace settingstest {

// Line breaks of two-line captions written out, so each name stays on one line of a golden file.
inline std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// The entries of a drop-down list in order; none for anything else.
inline std::vector<std::string> ListTexts(CWnd* w) {
    std::vector<std::string> items;
    if (auto* c = dynamic_cast<CComboBox*>(w))
        for (int i = 0; i < c->GetCount(); ++i) {
            std::string t;
            c->GetLBText(i, t);
            items.push_back(t);
        }
    return items;
}

}  // namespace settingstest
