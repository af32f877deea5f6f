// The standard file dialogs (open and save) with filters in the "Text(*.x)|*.x|All(*.*)|*.*||" form.
// Tests script them: the script sees what the dialog offers and answers a path, or "" for Cancel. Under
// the manual clock without a script nothing waits: the dialog is cancelled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/wnd.h"

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

class CFileDialog {
  public:
    CFileDialog(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                CWnd* parent = nullptr);
    // IDOK with a path chosen, IDCANCEL otherwise.
    INT_PTR DoModal();
    // The chosen path; the default extension is added when the name has none.
    std::string GetPathName() const { return m_path; }
    std::string m_title;  // empty: the toolkit's "Open" / "Save As"

  private:
    bool m_open;
    std::string m_defExt;
    std::string m_fileName;
    DWORD m_flags;
    std::string m_filter;
    CWnd* m_parent;
    std::string m_path;
};

namespace platform {

struct FileDialogRecord {
    bool open = true;
    std::string title;
    std::string filter;
    std::string defExt;
};
using FileDialogScript = std::function<std::string(const FileDialogRecord&)>;
void SetFileDialogScript(FileDialogScript script);
// Every file dialog shown, in order.
const std::vector<FileDialogRecord>& FileDialogLog();

}  // namespace platform
