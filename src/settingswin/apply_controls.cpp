// Reading the settings window's controls back, for every stage of the apply step.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "settingswin/apply_step.h"
#include "settingswin/settings_window.h"

namespace apply {

namespace {

// Tries the names in list order and returns the first control found, so the order decides when the
// window has more than one of them.
CWnd* First(const CTransOps& w, Names names, int id) {
    for (const char* n : names)
        if (CWnd* c = w.Field(n, id)) return c;
    return nullptr;
}

}  // namespace

// Returns -1 when no name finds a check box, which lets a caller tell a missing box from a cleared
// one; any other nonzero state becomes 1.
int Check(const CTransOps& w, Names names, int id) {
    for (const char* n : names) {
        const int c = w.CheckOf(n, id);
        if (c >= 0) return c ? 1 : 0;
    }
    return -1;
}

// Only the first box that answers is set, the same one Check reads for the same names and id.
void SetCheck(CTransOps& w, Names names, int on, int id) {
    for (const char* n : names) {
        if (w.CheckOf(n, id) >= 0) {
            w.SetCheckOf(n, on, id);
            return;
        }
    }
}

// An empty field still returns true; false means there is no live control, and then the caller's
// string is left as it was.
bool Text(const CTransOps& w, Names names, int id, std::string& text) {
    CWnd* c = First(w, names, id);
    if (!c || !c->GetSafeHwnd()) return false;
    text = c->GetWindowTextString();
    return true;
}

// True means the control exists, not that it holds a number: an empty field gives 0, and "12 kHz"
// gives 12 because parsing stops at the space.
bool Number(const CTransOps& w, Names names, int id, long& value) {
    std::string text;
    if (!Text(w, names, id, text)) return false;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    // Held to the int range so that a long run of digits compares and stores as an int would.
    value = v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v;
    return true;
}

SettingKey KeyRow(const char* key) { return KeyRow("OPERATING STATUS", key); }

SettingKey KeyRow(const char* section, const std::string& key) {
    if (std::optional<SettingKey> row = FindKeyRow(section, key)) return *row;
    // No row: any number is taken as typed.
    SettingKey any = PlainKey(section, key, "", KeyForm::Int, nullptr);
    // With the widest limits, a caller that clamps to lo and hi leaves the value unchanged.
    any.lo = LONG_MIN;
    any.hi = LONG_MAX;
    return any;
}

bool Real(const CTransOps& w, Names names, int id, double& value) {
    std::string text;
    if (!Text(w, names, id, text)) return false;
    // A number too large for a double, such as "1e999", comes back as infinity and so ends as 0
    // below.
    value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) value = 0;  // "inf" or "nan" typed in a number field reads as no number
    return true;
}

void Show(CTransOps& w, Names names, const std::string& text, int id) {
    CWnd* c = First(w, names, id);
    if (c && c->GetSafeHwnd()) c->SetWindowText(text.c_str());
}

// The result is -1 both for a missing list and for a list with nothing selected.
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
        // Without a selection there is no valid index to fetch, so the caller's text stays
        // untouched.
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

namespace applystep {

int Number(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p) return 0;
    // strtoll saturates on overflow, so an overlong number ends at the int limit of its sign.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

bool Has(const CTransOps* w, const std::string& name, int id) { return w && w->Field(name, id) != nullptr; }

bool ChosenPort(const CTransOps* w, const std::string& key, std::string& name) {
    auto* list = w ? w->FieldAs<CListBox>(key) : nullptr;
    if (!list) return false;
    const int sel = list->GetCurSel();
    if (sel < 0) return false;
    list->GetText(sel, name);
    return true;
}

// An empty name and "NONE" count as the same port; the match is case-sensitive.
bool SamePort(const std::string& a, const std::string& b) {
    auto none = [](const std::string& s) { return s.empty() || s == "NONE"; };
    return a == b || (none(a) && none(b));
}

std::string Cut(const std::string& text, size_t max) {
    if (text.size() <= max) return text;
    // The limit counts bytes, and text[n] is the first byte dropped. Eight ASCII letters plus a
    // two-byte UTF-8 character, cut at 9, give n = 8, so the whole character goes.
    size_t n = max;
    // Step back over continuation bytes so a character is kept whole or dropped whole.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

}  // namespace applystep
