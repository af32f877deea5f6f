/*
 * Stands in for the operator at message boxes, dialogs, file dialogs and popup menus, and takes
 * pictures of windows. Each script object installs a callback in the platform layer when built and
 * clears it when destroyed, without restoring an earlier one, so scripts of one kind must not
 * overlap. The callbacks capture the object, which must therefore stay in place while installed.
 * Queue the answers before the action that opens the window; they are used up in order.
 */
#include "support/ui_script.h"

#include <cstdlib>

namespace testsupport {

MessageBoxScript::MessageBoxScript() {
    platform::ClearMessageBoxLog();
    platform::SetMessageBoxScript([this](const std::string& caption, const std::string& text, UINT type) {
        // Queued answers go before the function: with one answer queued and a function set, the
        // second box is the first to reach the function.
        if (!m_answers.empty()) {
            int a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        if (m_fn) return m_fn(caption, text, type);
        return -1;  // not offered by any box: the default button
    });
}

MessageBoxScript::~MessageBoxScript() { platform::SetMessageBoxScript(nullptr); }

MessageBoxScript& MessageBoxScript::answer(int id) {
    m_answers.push_back(id);
    return *this;
}

void MessageBoxScript::onBox(std::function<int(const std::string&, const std::string&, UINT)> fn) {
    m_fn = std::move(fn);
}

std::vector<std::string> MessageBoxScript::texts() const {
    std::vector<std::string> t;
    for (const auto& r : platform::MessageBoxLog()) t.push_back(r.text);
    return t;
}

DialogScript::DialogScript(std::function<void(CDialog&)> fn) {
    platform::SetDialogScript([this, fn](CDialog& d) {
        ++m_runs;
        fn(d);
    });
}

DialogScript::~DialogScript() { platform::SetDialogScript(nullptr); }

FileDialogScript::FileDialogScript() {
    platform::SetFileDialogScript([this](const platform::FileDialogRecord& rec) {
        m_shown.push_back(rec);
        // With no path left, the dialog is still recorded but gets an empty string.
        if (m_paths.empty()) return std::string();
        std::string p = m_paths.front();
        m_paths.pop_front();
        return p;
    });
}

FileDialogScript::~FileDialogScript() { platform::SetFileDialogScript(nullptr); }

FileDialogScript& FileDialogScript::choose(const std::string& path) {
    m_paths.push_back(path);
    return *this;
}

PopupMenuScript::PopupMenuScript() {
    platform::SetPopupMenuScript([this](const std::vector<platform::MenuItemView>& items) -> UINT {
        ++m_shown;
        m_last = items;
        if (m_choices.empty()) return 0;
        UINT id = m_choices.front();
        m_choices.pop_front();
        return id;
    });
}

PopupMenuScript::~PopupMenuScript() { platform::SetPopupMenuScript(nullptr); }

PopupMenuScript& PopupMenuScript::choose(UINT id) {
    m_choices.push_back(id);
    return *this;
}

// Searches depth first; separators and entries that open a submenu never match, even with an equal
// id.
static const platform::MenuItemView* FindItem(const std::vector<platform::MenuItemView>& items, UINT id) {
    for (const auto& it : items) {
        if (!it.separator && it.popup.empty() && it.id == id) return &it;
        if (const auto* f = FindItem(it.popup, id)) return f;
    }
    return nullptr;
}

// The pointer leads into the last menu's copy, so the next menu shown invalidates it.
const platform::MenuItemView* PopupMenuScript::item(UINT id) const { return FindItem(m_last, id); }

platform::Image Snapshot(CWnd* wnd, const std::string& name) {
    if (const char* dir = std::getenv("RIGDESK_PNG_DIR"); dir && *dir)
        platform::RenderWindowToPng(wnd, std::string(dir) + "/" + name + ".png");
    return platform::GrabWindow(wnd);
}

}  // namespace testsupport
