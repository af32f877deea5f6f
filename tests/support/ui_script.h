// Test support for modal UI: scripted message boxes (a queue of answers or a callback) with a record of
// the texts shown, scripted dialogs and pop-up menus, and window pictures. Each helper installs its
// script for its own lifetime.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "platform/render.h"

namespace testsupport {

class MessageBoxScript {
  public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    // Queues the answer for the next box; boxes beyond the queue get their default button.
    MessageBoxScript& answer(int id);
    // Called for each box (after the queue is used up); its answer is the box's result.
    void onBox(std::function<int(const std::string& caption, const std::string& text, UINT type)> fn);
    std::vector<std::string> texts() const;
    const std::vector<platform::MessageBoxRecord>& shown() const { return platform::MessageBoxLog(); }

  private:
    std::deque<int> m_answers;
    std::function<int(const std::string&, const std::string&, UINT)> m_fn;
};

class DialogScript {
  public:
    explicit DialogScript(std::function<void(CDialog&)> fn);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
    int runs() const { return m_runs; }

  private:
    int m_runs = 0;
};

class PopupMenuScript {
  public:
    PopupMenuScript();
    ~PopupMenuScript();
    PopupMenuScript(const PopupMenuScript&) = delete;
    PopupMenuScript& operator=(const PopupMenuScript&) = delete;
    // The id the next pop-up answers (0: cancel); later pop-ups cancel.
    PopupMenuScript& choose(UINT id);
    // Items of the last pop-up shown.
    const std::vector<platform::MenuItemView>& lastItems() const { return m_last; }
    int shown() const { return m_shown; }
    // Looks an item up by id in the last pop-up (searching submenus); null when absent.
    const platform::MenuItemView* item(UINT id) const;

  private:
    std::deque<UINT> m_choices;
    std::vector<platform::MenuItemView> m_last;
    int m_shown = 0;
};

// Answers the file dialogs: queued paths in order ("" cancels); dialogs beyond the queue are cancelled.
class FileDialogScript {
  public:
    FileDialogScript();
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;
    FileDialogScript& choose(const std::string& path);
    // The dialogs shown while the script was installed.
    const std::vector<platform::FileDialogRecord>& shown() const { return m_shown; }

  private:
    std::deque<std::string> m_paths;
    std::vector<platform::FileDialogRecord> m_shown;
};

// Renders the window and, when RIGDESK_PNG_DIR is set, also writes <dir>/<name>.png for looking at.
platform::Image Snapshot(CWnd* wnd, const std::string& name);

}  // namespace testsupport
