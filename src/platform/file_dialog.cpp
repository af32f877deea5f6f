/*
 * Obtains a path for opening or saving and turns it into a result code. DoModal logs the request
 * first, then asks the script if one is set, or the toolkit's dialog if a user can answer;
 * otherwise the path stays empty, which counts as Cancel. Script and log are shared by the whole
 * process, so a script stays in force until replaced.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/dispatch.h"
#include "platform/internal/wnd_impl.h"

namespace {

platform::FileDialogScript& Script() {
    static platform::FileDialogScript s;
    return s;
}

std::vector<platform::FileDialogRecord>& Log() {
    static std::vector<platform::FileDialogRecord> l;
    return l;
}

// "Text(*.x)|*.x|All(*.*)|*.*||" to the toolkit's "Text(*.x);;All(*.*)": the shown texts carry the patterns.
QString ToQtFilter(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    // Walks name and pattern pairs: "Text|*.x;*.y||" gives "Text (*.x *.y)", and the empty name
    // after it ends the list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_open(openFileDialog != FALSE),
      m_defExt(defExt ? defExt : ""),
      m_fileName(fileName ? fileName : ""),
      m_flags(flags),
      m_filter(filter ? filter : ""),
      m_parent(parent) {}

INT_PTR CFileDialog::DoModal() {
    platform::EnsureToolkit();
    platform::FileDialogRecord rec{m_open, m_title, m_filter, m_defExt};
    Log().push_back(rec);
    std::string chosen;
    if (Script()) {
        // Called through a copy, so a script may replace itself while it runs.
        auto script = Script();
        chosen = script(rec);
    } else if (platform::CanWaitForUser()) {
        CWnd* owner = m_parent ? m_parent : AfxGetMainWnd();
        QFileDialog dlg(nullptr, QString::fromStdString(m_title), QString(), ToQtFilter(m_filter));
        wndimpl::AttachToOwner(&dlg, owner);
        dlg.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dlg.setFileMode(m_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!m_defExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(m_defExt));
        if (!m_fileName.empty()) dlg.selectFile(QString::fromStdString(m_fileName));
        if (!(m_flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        // Declared after dlg and so destroyed before it: the callback can't outlive the dialog it
        // rejects.
        platform::ModalScope up([&dlg] { dlg.reject(); });
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = dlg.selectedFiles().front().toStdString();
    }
    // Cancel leaves m_path as it was.
    if (chosen.empty()) return IDCANCEL;
    const size_t slash = chosen.find_last_of('/');
    const std::string base = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    // Only the last path component is searched for a dot: with "txt", "/a.b/log" becomes
    // "/a.b/log.txt". Scripted answers get the extension too.
    if (!m_defExt.empty() && base.find('.') == std::string::npos) chosen += "." + m_defExt;
    m_path = chosen;
    return IDOK;
}

void platform::SetFileDialogScript(FileDialogScript script) { Script() = std::move(script); }
const std::vector<platform::FileDialogRecord>& platform::FileDialogLog() { return Log(); }
