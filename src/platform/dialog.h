// Modal dialogs, dialog bars and message boxes.
// CDialog is laid out from a control table in dialog units (class, text, id, x, y, cx, cy, style), gets
// WM_INITDIALOG (OnInitDialog) once its controls exist and runs modally with DoModal until EndDialog;
// Enter and Escape mean OK and Cancel, and IDOK / IDCANCEL buttons call OnOK / OnCancel. CDialogBar is a
// bar of controls from a table, docked at the top of its frame; its commands go on to the frame.
// MessageBox / AfxMessageBox answer IDOK, IDCANCEL, IDYES, IDNO, IDRETRY ... by the MB_ type.
// Boxes and dialogs run a nested loop, so timers keep ticking while they are up. A notice (ShowNotice) is
// a box with only OK that does not wait at all: it returns at once and stays up until the operator or the
// program closes it, so the code that showed it goes on. Tests script them:
// message boxes by a callback given caption and text (which may itself move the manual clock), dialogs
// by a callback run while the dialog is up (it may set controls and call EndDialog). Under the manual
// clock without a script nothing modal ever waits: a box takes its default button, a dialog is cancelled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wnd.h"

struct DialogItem {
    std::string cls;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SCROLLBAR" (any case)
    std::string text;
    int id = -1;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;  // WS_CHILD | WS_VISIBLE are added
    DWORD exStyle = 0;
};

struct DialogTemplate {
    std::string caption;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    int pointSize = 8;  // of the dialog font (Liberation Sans)
    std::vector<DialogItem> items;
};

class CDialog : public CWnd {
  public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    explicit CDialog(const DialogTemplate& tmpl, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or the EndDialog value; -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    // A modeless dialog.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const DialogTemplate& tmpl, CWnd* parent = nullptr);
    void EndDialog(int result);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void MapDialogRect(LPRECT rect) const;
    bool IsEnded() const { return m_ended; }
    int GetResult() const { return m_result; }
    const DialogTemplate& GetTemplate() const { return m_template; }

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pParentWnd = nullptr;

  protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateFromTemplate(CWnd* parent);

    DialogTemplate m_template;
    bool m_hasTemplate = false;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = IDCANCEL;
    int m_baseX = 6;
    int m_baseY = 13;
    std::unique_ptr<CFont> m_font;
    std::vector<std::unique_ptr<CWnd>> m_controls;
};

class CDialogBar : public CWnd {
  public:
    ~CDialogBar() override;
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    BOOL Create(CWnd* parent, LPCTSTR templateName, UINT style, UINT id);
    BOOL Create(CWnd* parent, const DialogTemplate& tmpl, UINT style, UINT id);
    // The bar's commands are the frame's.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CSize m_sizeDefault;

  protected:
    bool IsDockedBar() const override { return true; }
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    std::unique_ptr<CFont> m_font;
    std::vector<std::unique_ptr<CWnd>> m_controls;
};

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
inline int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0) {
    return AfxMessageBox(text.c_str(), type, helpId);
}

namespace platform {

void RegisterDialog(UINT id, DialogTemplate tmpl);
void RegisterDialog(const std::string& name, DialogTemplate tmpl);

struct MessageBoxRecord {
    std::string caption;
    std::string text;
    UINT type = 0;
    int answer = 0;
};
using MessageBoxScript = std::function<int(const std::string& caption, const std::string& text, UINT type)>;
// Answers every message box (an answer the box does not offer counts as its default button).
void SetMessageBoxScript(MessageBoxScript script);
// Every box shown since the start (or the last clear), in order.
const std::vector<MessageBoxRecord>& MessageBoxLog();
void ClearMessageBoxLog();

// ---- notices ----
// A message that needs no answer, shown without waiting: a box with the text and an OK button that stays up
// until the operator clicks OK (or closes it) or the program calls CloseNotice. The caller carries on at
// once. Caption and owner follow MessageBox (no caption: the program's name; no owner: the main window).
// A message-box script sees a notice like a box (it reads the text; its answer changes nothing) and the
// notice is logged with IDOK when it is shown. Returns the notice's number (never 0).
using NoticeId = int;
NoticeId ShowNotice(CWnd* owner, const std::string& text, const char* caption = nullptr, UINT type = MB_OK);
// Takes the notice down; harmless for one already closed, or 0.
void CloseNotice(NoticeId id);
bool IsNoticeOpen(NoticeId id);
struct NoticeView {
    NoticeId id = 0;
    std::string caption;
    std::string text;
};
// The notices up now (on screen, or waiting for their owner to show), oldest first, read from their windows.
std::vector<NoticeView> OpenNotices();
// The operator's click on the notice's OK button; false when it is not open or not on screen yet.
bool ClickNoticeOk(NoticeId id);
// Off: a notice is logged and shown to the message-box script but gets no window (for harnesses that feed
// the program's readers thousands of inputs a second, where a window per notice is what would cost).
void SetNoticeWindows(bool on);

// Runs while a modal dialog is up; it may set controls and must call EndDialog, or the dialog is cancelled.
using DialogScript = std::function<void(CDialog& dialog)>;
void SetDialogScript(DialogScript script);
// Captions of the modal dialogs shown, in order.
const std::vector<std::string>& DialogLog();

}  // namespace platform
