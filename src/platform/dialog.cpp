// Dialogs from control tables, dialog bars and message boxes.
#include "platform/dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dispatch.h"
#include "platform/frame.h"
#include "platform/internal/gdi_impl.h"
#include "platform/internal/wnd_impl.h"

namespace {

// Builds dialogs and dialog bars from registered control tables, and runs message boxes and
// notices that do not block. A template is found by its key, its dialog units are turned into
// pixels with the measured font, and CreateControls fills the window. DoModal then loops until
// EndDialog sets m_ended, and destroys the window itself. Scripts can answer dialogs and boxes in
// place of a user, and the logs record what was put up. Owners are disabled around modal calls and
// enabled again only if they were enabled before.
std::map<std::string, DialogTemplate>& Registry() {
    static std::map<std::string, DialogTemplate> r;
    return r;
}

platform::MessageBoxScript& BoxScript() {
    static platform::MessageBoxScript s;
    return s;
}

std::vector<platform::MessageBoxRecord>& BoxLog() {
    static std::vector<platform::MessageBoxRecord> l;
    return l;
}

platform::DialogScript& DlgScript() {
    static platform::DialogScript s;
    return s;
}

std::vector<std::string>& DlgLog() {
    static std::vector<std::string> l;
    return l;
}

// m_impl is read after IsLiveWindow has accepted the pointer. Callers repeat this test after
// running handlers, which may have destroyed the window.
bool Live(const CWnd* w) { return w && platform::IsLiveWindow(w) && w->m_impl; }

std::string Lower(std::string s) {
    // tolower needs a value in the unsigned char range; a plain char above 127 could be negative.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::unique_ptr<CFont> DialogFont(int pointSize, int* baseX, int* baseY) {
    auto f = std::make_unique<CFont>();
    // CreatePointFont takes tenths of a point, so 8 points is passed as 80.
    f->CreatePointFont(pointSize * 10, "MS Shell Dlg");
    // Dialog base units: the font's average letter width and its height.
    QFontMetrics fm(f->m_hObject->Font());
    // The 52 letters' width divided by 26 is twice the average, and adding 1 before halving rounds
    // it: 340 pixels give 13, then 7. Both units are kept at 1 or more so that a template never
    // shrinks to nothing.
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    *baseX = std::max(1, (fm.horizontalAdvance(letters) / 26 + 1) / 2);
    *baseY = std::max(1, fm.ascent() + fm.descent());
    return f;
}

// The far edges are converted from x + cx and y + cy, not from the sizes, so controls that touch
// in the table still touch in pixels. With by 13, y 1 and cy 1 give top 2 and bottom 3: a height
// of 1, though one unit alone rounds to 2.
CRect DuRect(const DialogItem& it, int bx, int by) {
    return CRect(MulDiv(it.x, bx, 4), MulDiv(it.y, by, 8), MulDiv(it.x + it.cx, bx, 4),
                 MulDiv(it.y + it.cy, by, 8));
}

// Makes the controls in table order, which is also the order that Tab and the first focus follow
// later. The caller's list owns them, and the font must outlive them, which is why the dialog and
// the bar keep it as a member.
void CreateControls(CWnd* host, const DialogTemplate& t, int bx, int by, CFont* font,
                    std::vector<std::unique_ptr<CWnd>>& out) {
    for (const DialogItem& it : t.items) {
        const std::string cls = Lower(it.cls);
        const DWORD style = it.style | WS_CHILD | WS_VISIBLE;
        // Negative ids, such as the -1 of labels that nobody looks up, become 0xFFFF, the 16-bit
        // form of -1.
        const UINT id = it.id < 0 ? 0xFFFF : static_cast<UINT>(it.id);
        const CRect r = DuRect(it, bx, by);
        std::unique_ptr<CWnd> w;
        bool ok = false;
        if (cls == "button") {
            auto b = std::make_unique<CButton>();
            ok = b->Create(it.text.c_str(), style, r, host, id);
            w = std::move(b);
        } else if (cls == "edit") {
            auto e = std::make_unique<CEdit>();
            ok = e->Create(style, r, host, id);
            // CEdit's Create takes no text, so it is set once the window exists.
            if (ok && !it.text.empty()) e->SetWindowText(it.text.c_str());
            w = std::move(e);
        } else if (cls == "static") {
            auto s = std::make_unique<CStatic>();
            ok = s->Create(it.text.c_str(), style, r, host, id);
            w = std::move(s);
        } else if (cls == "combobox") {
            auto c = std::make_unique<CComboBox>();
            ok = c->Create(style, r, host, id);
            w = std::move(c);
        } else if (cls == "listbox") {
            auto l = std::make_unique<CListBox>();
            ok = l->Create(style, r, host, id);
            w = std::move(l);
        } else if (cls == "scrollbar") {
            auto s = std::make_unique<CScrollBar>();
            ok = s->Create(style, r, host, id);
            w = std::move(s);
        } else {
            // A class not handled above becomes a plain CWnd with the item's text and rectangle.
            w = std::make_unique<CWnd>();
            ok = w->CreateEx(it.exStyle, nullptr, it.text.c_str(), style, r, host, id);
        }
        // A control that cannot be created is dropped and the rest of the dialog is still built.
        if (!ok) continue;
        // The Create calls of the known controls take no extended style, so it is added
        // afterwards.
        if (it.exStyle && cls != "") w->ModifyStyleEx(0, it.exStyle);
        w->SetFont(font, FALSE);
        out.push_back(std::move(w));
    }
}

const DialogTemplate* FindTemplate(const std::string& key) {
    auto it = Registry().find(key);
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace

void platform::RegisterDialog(UINT id, DialogTemplate tmpl) {
    // The number's decimal text is the key, so dialog 101 is stored under "101", the form
    // Create(UINT) looks up.
    RegisterDialog(std::to_string(id), std::move(tmpl));
}
void platform::RegisterDialog(const std::string& name, DialogTemplate tmpl) {
    // Registering a name again replaces its template. Dialogs constructed earlier keep the copy
    // they took.
    Registry()[name] = std::move(tmpl);
}

// ---- CDialog ----

CDialog::CDialog(UINT templateId, CWnd* parent)
    : CDialog(MAKEINTRESOURCE(static_cast<int>(templateId)), parent) {}

// Copies the template now, so it must be registered before the dialog is constructed. An unknown
// name is not reported here: m_hasTemplate stays false and DoModal returns -1.
CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_pParentWnd(parent) {
    if (const DialogTemplate* t = FindTemplate(platform::ResourceKey(templateName))) {
        m_template = *t;
        m_hasTemplate = true;
    }
}

CDialog::CDialog(const DialogTemplate& tmpl, CWnd* parent)
    : m_pParentWnd(parent), m_template(tmpl), m_hasTemplate(true) {}

CDialog::~CDialog() {
    // The window is destroyed while the control objects are still alive, and they are freed after
    // it.
    if (m_hWnd) DestroyWindow();
    m_controls.clear();
}

// Creates the window hidden, then the controls, then sends WM_INITDIALOG, so OnInitDialog can
// reach its controls before anything is seen. Showing the window is left to DoModal and
// CreateIndirect.
BOOL CDialog::CreateFromTemplate(CWnd* parent) {
    platform::EnsureToolkit();
    m_font = DialogFont(m_template.pointSize, &m_baseX, &m_baseY);
    const bool child = m_template.style & WS_CHILD;
    CRect client(0, 0, MulDiv(m_template.cx, m_baseX, 4), MulDiv(m_template.cy, m_baseY, 8));
    CRect r = client;
    if (child) {
        r.OffsetRect(MulDiv(m_template.x, m_baseX, 4), MulDiv(m_template.y, m_baseY, 8));
        r.right += 0;
    } else {
        // Centred over the owner, or over the screen.
        CRect area(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        if (Live(parent)) parent->GetWindowRect(&area);
        // An owner 1000 wide at left 100 and a client area 400 wide put the dialog's left edge at
        // 400.
        r.OffsetRect(area.left + (area.Width() - client.Width()) / 2,
                     area.top + (area.Height() - client.Height()) / 2);
        // Kept on the screen, caption included, as Windows keeps dialogs: an owner larger than the screen
        // or partly off it would otherwise centre the dialog where nobody sees it.
        const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
        const int caption = GetSystemMetrics(SM_CYCAPTION);
        // The right edge is corrected before the left, and the bottom before the top, so a dialog
        // larger than the screen keeps its top left corner in view. At 900 wide on a screen of
        // 800, left first becomes -100 and then 0.
        if (r.right > screenW) r.OffsetRect(screenW - r.right, 0);
        if (r.left < 0) r.OffsetRect(-r.left, 0);
        if (r.bottom > screenH) r.OffsetRect(0, screenH - r.bottom);
        if (r.top < caption) r.OffsetRect(0, caption - r.top);
    }
    DWORD style = m_template.style & ~WS_VISIBLE;
    // A dialog that is not a child is a popup, so its parent is its owner and does not clip it.
    if (!child) style = (style & ~WS_CHILD) | WS_POPUP;
    if (!CreateWindowInternal(0, m_template.caption.c_str(), style, r, parent, 0, nullptr, nullptr))
        return FALSE;
    if (child) {
        // A child dialog's rectangle is its client area plus its frame.
        CRect wr = r;
        CalcWindowRect(&wr);
        // The position stays as the template gives it; just the size grows by the frame.
        MoveWindow(r.left, r.top, wr.Width(), wr.Height(), FALSE);
    }
    CreateControls(this, m_template, m_baseX, m_baseY, m_font.get(), m_controls);
    SetFont(m_font.get(), FALSE);
    // A nonzero answer asks for the default focus, and zero means the handler has placed the focus
    // itself. The handler may also have destroyed the dialog, hence the second test.
    if (SendMessage(WM_INITDIALOG, 0, 0) && Live(this)) {
        for (auto& c : m_controls)
            if (Live(c.get()) && (c->GetStyle() & WS_TABSTOP) && c->IsWindowEnabled()) {
                c->SetFocus();
                break;
            }
    }
    // FALSE when OnInitDialog destroyed the window, which DoModal then reports as -1.
    return Live(this);
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // OnInitDialog's result becomes the answer to SendMessage in CreateFromTemplate and so decides
    // about the first focus.
    if (msg == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(msg, wParam, lParam);
}

// Returns the value given to EndDialog, or -1 when there is no template, the window already exists
// or creation fails. The window and controls are gone on return, so the same object can be run
// again.
INT_PTR CDialog::DoModal() {
    if (!m_hasTemplate || m_hWnd) return -1;
    // The top-level window is taken because disabling a child alone would leave the rest of its
    // frame open to input.
    CWnd* owner = Live(m_pParentWnd) ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
    if (!Live(owner)) owner = nullptr;
    // An owner already disabled, for example by an outer modal dialog, is left alone, so that
    // closing this one does not enable it too early.
    const bool disableOwner = owner && owner->IsWindowEnabled();
    m_modal = true;
    m_ended = false;
    // Stands when the loop stops without EndDialog, as when the window is destroyed or the program
    // is asked to quit.
    m_result = IDCANCEL;
    if (!CreateFromTemplate(owner)) {
        m_modal = false;
        return -1;
    }
    DlgLog().push_back(m_template.caption);
    // OnInitDialog may already have called EndDialog. The dialog is then never shown and its
    // result is returned straight away.
    if (!m_ended) {
        if (disableOwner) owner->EnableWindow(FALSE);
        ShowWindow(SW_SHOW);
        if (DlgScript()) {
            // Called through a copy, so that a script which replaces the dialog script does not
            // destroy the function it is running in.
            auto script = DlgScript();
            script(*this);
            // A script that returns without ending the dialog counts as a cancel, since no user
            // will close it.
            if (!m_ended) EndDialog(IDCANCEL);
        } else if (!platform::CanWaitForUser()) {
            // Nothing is printed under the manual clock or while a signal is ending the program;
            // the dialog is cancelled in those cases too.
            if (!platform::IsManualClock() && !platform::EndingBySignal())
                std::fprintf(stderr, "Dialog \"%s\" cannot be shown without a display: cancelled.\n",
                             m_template.caption.c_str());
            EndDialog(IDCANCEL);
        } else {
            // A signal to end the program ends the dialog as its Cancel would.
            platform::ModalScope up([this] {
                if (!m_ended) EndDialog(IDCANCEL);
            });
            platform::RunModalLoop([this] { return m_ended || !m_hWnd || platform::QuitRequested(); });
        }
        // Enabled before the dialog's window is destroyed, because a disabled owner could not take
        // over the activation. It is tested again since it may have gone while the dialog ran.
        if (disableOwner && Live(owner)) owner->EnableWindow(TRUE);
    }
    if (m_hWnd) DestroyWindow();
    m_controls.clear();
    m_modal = false;
    if (disableOwner && Live(owner)) owner->SetActiveWindow();
    return m_result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    const DialogTemplate* t = FindTemplate(std::to_string(templateId));
    if (!t) return FALSE;
    return CreateIndirect(*t, parent);
}

// Starts a modeless dialog and returns at once, refusing if the window already exists. The caller
// must keep the object alive, since its destructor destroys the window.
BOOL CDialog::CreateIndirect(const DialogTemplate& tmpl, CWnd* parent) {
    if (m_hWnd) return FALSE;
    m_template = tmpl;
    m_hasTemplate = true;
    m_pParentWnd = parent;
    m_modal = false;
    m_ended = false;
    if (!CreateFromTemplate(parent)) return FALSE;
    // A template without WS_VISIBLE stays hidden until the caller shows it.
    if (tmpl.style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

// Does not destroy the window, as it is often called from a handler of that same window. DoModal
// sees m_ended, leaves its loop and destroys it there. For a modeless dialog the result is
// recorded and the window stays up.
void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (m_hWnd && m_modal) ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Uses the base units measured when the window was created, so it belongs after that, for instance
// in OnInitDialog. With m_baseX 6, a left of 8 becomes 12.
void CDialog::MapDialogRect(LPRECT rect) const {
    if (!rect) return;
    rect->left = MulDiv(rect->left, m_baseX, 4);
    rect->right = MulDiv(rect->right, m_baseX, 4);
    rect->top = MulDiv(rect->top, m_baseY, 8);
    rect->bottom = MulDiv(rect->bottom, m_baseY, 8);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    // A command with no control behind it (lParam 0) is accepted whatever its code, so a menu or
    // accelerator can trigger OK and Cancel as well. Other notifications from controls with these
    // ids are ignored.
    if (code == BN_CLICKED || lParam == 0) {
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

// Handles the dialog's keys before the focused control sees them. TRUE means the key is used up
// and must not be dispatched.
BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN || !m_impl) return FALSE;
    CWnd* target = msg->hwnd;
    if (target != this && !IsChild(target)) return FALSE;
    switch (msg->wParam) {
        case VK_ESCAPE:
            // Sent as a command, so Escape, the Cancel button and WM_CLOSE all end in the same
            // OnCancel.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return TRUE;
        case VK_RETURN: {
            CWnd* focus = GetFocus();
            UINT id = IDOK;
            // Enter presses a focused push button. Check boxes and radio buttons have higher type
            // values and do not count, and the cast is needed because the low style bits mean
            // other things in other classes.
            if (focus && IsChild(focus) && (focus->GetStyle() & BS_TYPEMASK) <= BS_DEFPUSHBUTTON &&
                dynamic_cast<CButton*>(focus)) {
                id = static_cast<UINT>(focus->GetDlgCtrlID());
            } else {
                // Otherwise the first default push button is pressed, and with none the id stays
                // IDOK.
                for (auto& c : m_controls)
                    if (Live(c.get()) && dynamic_cast<CButton*>(c.get()) &&
                        (c->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                        id = static_cast<UINT>(c->GetDlgCtrlID());
                        break;
                    }
            }
            CWnd* ctl = GetDlgItem(static_cast<int>(id));
            // Enter on a disabled button does nothing, but the key is still used up.
            if (ctl && !ctl->IsWindowEnabled()) return TRUE;
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(ctl));
            return TRUE;
        }
        case VK_TAB: {
            // Next (Shift: previous) enabled, visible control with WS_TABSTOP.
            std::vector<CWnd*> stops;
            for (auto& c : m_controls)
                if (Live(c.get()) && (c->GetStyle() & WS_TABSTOP) && c->IsWindowEnabled() &&
                    c->IsWindowVisible())
                    stops.push_back(c.get());
            if (stops.empty()) return TRUE;
            auto it = std::find(stops.begin(), stops.end(), GetFocus());
            const bool back = GetKeyState(VK_SHIFT) < 0;
            // When the focus is on none of the stops, the first one takes it, with or without
            // Shift.
            size_t i = it == stops.end() ? 0 : static_cast<size_t>(it - stops.begin());
            // The size is added before 1 is taken away because the index is unsigned. With 3
            // stops, going back from 0 gives (0 + 2) % 3 = 2, the last one.
            if (it != stops.end()) i = back ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
            stops[i]->SetFocus();
            return TRUE;
        }
        default:
            return FALSE;
    }
}

LRESULT CDialog::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND: {
            auto* dc = reinterpret_cast<CDC*>(wParam);
            if (!dc) return 0;
            // The dialog asks itself for the brush, so a derived class can colour its background
            // by answering WM_CTLCOLORDLG. A null answer gives the normal dialog face colour.
            auto br =
                reinterpret_cast<HBRUSH>(SendMessage(WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(this)));
            CRect rc;
            GetClientRect(&rc);
            dc->FillRect(&rc, br ? br : GetSysColorBrush(COLOR_BTNFACE));
            return TRUE;
        }
        // Closing is turned into a Cancel command and the window is not destroyed here, so an
        // OnCancel that refuses keeps the dialog open.
        case WM_CLOSE:
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return 0;
        default:
            return CWnd::DefWindowProc(msg, wParam, lParam);
    }
}

// ---- CDialogBar ----

CDialogBar::~CDialogBar() {
    if (m_hWnd) DestroyWindow();
    m_controls.clear();
}

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    return Create(parent, MAKEINTRESOURCE(static_cast<int>(templateId)), style, id);
}

BOOL CDialogBar::Create(CWnd* parent, LPCTSTR templateName, UINT style, UINT id) {
    const DialogTemplate* t = FindTemplate(platform::ResourceKey(templateName));
    if (!t) return FALSE;
    return Create(parent, *t, style, id);
}

// Builds the bar's window and controls as a dialog does, but without WM_INITDIALOG, and visible
// from the start. It fails if the bar already exists or the parent is not live.
BOOL CDialogBar::Create(CWnd* parent, const DialogTemplate& tmpl, UINT, UINT id) {
    if (m_hWnd || !Live(parent)) return FALSE;
    int bx = 6, by = 13;
    m_font = DialogFont(tmpl.pointSize, &bx, &by);
    // The size the template asks for, in pixels. It is set before the frame lays itself out below.
    m_sizeDefault = CSize(MulDiv(tmpl.cx, bx, 4), MulDiv(tmpl.cy, by, 8));
    CRect r(0, 0, m_sizeDefault.cx, m_sizeDefault.cy);
    if (!CreateWindowInternal(0, tmpl.caption.c_str(), WS_CHILD | WS_VISIBLE, r, parent, id, nullptr,
                              nullptr))
        return FALSE;
    CreateControls(this, tmpl, bx, by, m_font.get(), m_controls);
    SetFont(m_font.get(), FALSE);
    // Done last, when the bar has its size and controls, so the frame can make room for it.
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) frame->RecalcLayout();
    return TRUE;
}

// Passes the commands of its controls to the parent, so the frame handles them like its own. TRUE
// is returned whatever the parent answered.
BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    CWnd* p = GetParent();
    if (!Live(p)) return FALSE;
    p->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

LRESULT CDialogBar::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        auto* dc = reinterpret_cast<CDC*>(wParam);
        if (!dc) return 0;
        CRect rc;
        GetClientRect(&rc);
        dc->FillRect(&rc, GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    return CWnd::DefWindowProc(msg, wParam, lParam);
}

// ---- message boxes ----

namespace {

// Lists the answers in button order. That order matters: the default button is given as an index
// into it, and script replies are checked against it.
std::vector<int> Answers(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A box's caption: the program's name when none is given, "Error" when that is empty too.
std::string BoxCaption(LPCTSTR caption) {
    std::string cap = caption ? caption : AfxGetAppName();
    if (cap.empty()) cap = "Error";
    return cap;
}

// A box sizes itself to its text; the window manager then cuts a longer title short ("Vexa Radio Co...")
// over a short message. The box is made wide enough for its title (in bold, as title bars mostly draw it)
// and the title bar's icon and buttons.
void WideEnoughForTitle(QMessageBox* box) {
    QFont bold = box->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // The five font heights leave room for the icon and buttons: a title of 200 pixels in a font
    // 16 high asks for 280.
    const int wanted = fm.horizontalAdvance(box->windowTitle()) + 5 * fm.height();
    // QMessageBox works out its size from its layout, so the width is asked for there, by an empty
    // item of no height in a new row across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
}

int RealBox(CWnd* owner, const std::string& caption, const std::string& text, UINT type, int def) {
    const QMessageBox::Icon icon = IconOf(type);
    // No toolkit parent: the owner is disabled while the box is up, and a toolkit child would be disabled
    // with it. The box is transient for the owner instead, so it stands above it and takes the focus.
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, nullptr);
    wndimpl::AttachToOwner(&box, owner);
    // Maps each button to its Win32 answer, as exec's own result does not give these ids.
    std::map<QAbstractButton*, int> answers;
    auto add = [&](int answer, const char* label, QMessageBox::ButtonRole role) {
        QPushButton* b = box.addButton(QString::fromUtf8(label), role);
        answers[b] = answer;
        if (answer == def) box.setDefaultButton(b);
        if (answer == IDCANCEL || (answer == IDNO && !(type & MB_TYPEMASK))) box.setEscapeButton(b);
    };
    for (int a : Answers(type)) {
        switch (a) {
            case IDOK:
                add(a, "OK", QMessageBox::AcceptRole);
                break;
            case IDCANCEL:
                add(a, "Cancel", QMessageBox::RejectRole);
                break;
            case IDYES:
                add(a, "&Yes", QMessageBox::YesRole);
                break;
            case IDNO:
                add(a, "&No", QMessageBox::NoRole);
                break;
            case IDRETRY:
                add(a, "&Retry", QMessageBox::AcceptRole);
                break;
            case IDABORT:
                add(a, "&Abort", QMessageBox::RejectRole);
                break;
            case IDIGNORE:
                add(a, "&Ignore", QMessageBox::AcceptRole);
                break;
            default:
                break;
        }
    }
    // An OK box has no Cancel. Its one button is already the default and is made to answer Escape
    // and the close box too.
    if ((type & MB_TYPEMASK) == MB_OK) box.setEscapeButton(box.defaultButton());
    if (type & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    WideEnoughForTitle(&box);
    {
        // Dismissed, as Escape would: a signal to end the program must not wait for a click.
        platform::ModalScope up([&box] { box.reject(); });
        box.exec();
    }
    // The clicked button is not in the map when the box was dismissed without a click, as by the
    // signal handler above.
    auto it = answers.find(box.clickedButton());
    if (it != answers.end()) return it->second;
    // Closed another way: Cancel where there is one, else the default.
    std::vector<int> offered = Answers(type);
    return std::find(offered.begin(), offered.end(), IDCANCEL) != offered.end() ? IDCANCEL : def;
}

}  // namespace

// Takes the answer from the script if one is set, else from a real box if a user can be waited
// for, else from the default button. The owner is disabled meanwhile in each case, and the box is
// logged with its answer.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    platform::EnsureToolkit();
    const std::string cap = BoxCaption(caption);
    const std::string body = text ? text : "";
    const std::vector<int> offered = Answers(type);
    // Bits 8 and 9 hold the default button's index, limited to the buttons there are:
    // MB_DEFBUTTON3 on a Yes/No box gives min(2, 1) = 1, which is No.
    size_t defIndex = (type >> 8) & 0x3;
    const int def = offered[std::min(defIndex, offered.size() - 1)];
    CWnd* own = Live(owner) ? owner->GetTopLevelParent() : nullptr;
    const bool disable = own && own->IsWindowEnabled();
    if (disable) own->EnableWindow(FALSE);
    int answer = def;
    if (BoxScript()) {
        auto script = BoxScript();
        int a = script(cap, body, type);
        // A reply that the box does not offer, such as IDYES for an OK box, is replaced by the
        // default.
        answer = std::find(offered.begin(), offered.end(), a) != offered.end() ? a : def;
    } else if (platform::CanWaitForUser()) {
        answer = RealBox(own, cap, body, type, def);
    } else if (!platform::IsManualClock()) {
        // Nobody can click: the text goes to standard error and the box takes its default button.
        std::fprintf(stderr, "%s: %s\n", cap.c_str(), body.c_str());
    }
    if (disable && Live(own)) own->EnableWindow(TRUE);
    // Logged once the answer is known, so a box opened from within the script comes earlier in the
    // log.
    BoxLog().push_back(platform::MessageBoxRecord{cap, body, type, answer});
    return answer;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    return ::MessageBox(this, text, caption, type);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    // The null caption makes BoxCaption use the program's name.
    return ::MessageBox(AfxGetMainWnd(), text, nullptr, type);
}

// ---- notices ----

namespace {

struct Notice {
    // Becomes null by itself if the toolkit deletes the box, so the entry never holds a dangling
    // pointer.
    QPointer<QMessageBox> box;
    bool closed = false;  // by the operator; deleted at the next notice call, not inside its own click
};

bool& NoticeWindowsOn() {
    static bool on = true;
    return on;
}

std::map<platform::NoticeId, Notice>& Notices() {
    static std::map<platform::NoticeId, Notice> n;
    return n;
}

// Frees boxes closed since the last notice and drops entries whose box is already gone. Deleting a
// null pointer does nothing, so both cases share one path.
void DeleteClosedNotices() {
    auto& all = Notices();
    for (auto it = all.begin(); it != all.end();) {
        if (it->second.box.isNull() || it->second.closed) {
            delete it->second.box.data();
            it = all.erase(it);
        } else {
            ++it;
        }
    }
}

// Null for an unknown id, a deleted box or one that was closed but is not yet freed.
QMessageBox* OpenNotice(platform::NoticeId id) {
    auto it = Notices().find(id);
    if (it == Notices().end() || it->second.box.isNull() || it->second.closed) return nullptr;
    return it->second.box.data();
}

}  // namespace

// Shows a message without waiting and returns an id for the other notice calls. The script and the
// log are served first, so they also see repeated messages and those shown while notice windows
// are off.
platform::NoticeId platform::ShowNotice(CWnd* owner, const std::string& text, const char* caption,
                                        UINT type) {
    static NoticeId last = 0;
    platform::EnsureToolkit();
    DeleteClosedNotices();
    const std::string cap = BoxCaption(caption);
    if (BoxScript()) {
        auto script = BoxScript();
        // The script's reply is dropped, since OK is the one possible answer. The button bits are
        // replaced by MB_OK for the same reason.
        script(cap, text, (type & ~MB_TYPEMASK) | MB_OK);
    } else if (!platform::CanWaitForUser() && !platform::IsManualClock()) {
        std::fprintf(stderr, "%s: %s\n", cap.c_str(), text.c_str());
    }
    BoxLog().push_back(platform::MessageBoxRecord{cap, text, (type & ~MB_TYPEMASK) | MB_OK, IDOK});
    // The id is new but has no entry, so IsNoticeOpen answers false for it. Ids start at 1, and 0
    // is not handed out.
    if (!NoticeWindowsOn()) return ++last;
    // The same message while its notice is still up is that notice: a port that keeps failing on a timer
    // must not pile up boxes the operator has to click away one by one.
    for (auto& [open, n] : Notices())
        if (!n.box.isNull() && !n.closed && n.box->windowTitle().toStdString() == cap &&
            n.box->text().toStdString() == text) {
            n.box->raise();
            return open;
        }
    if (!Live(owner)) owner = AfxGetMainWnd();
    CWnd* own = Live(owner) ? owner->GetTopLevelParent() : nullptr;
    // No toolkit parent, as for a box; nothing is disabled: the owner stays usable beside it.
    auto* box = new QMessageBox(IconOf(type), QString::fromStdString(cap), QString::fromStdString(text),
                                QMessageBox::Ok, nullptr);
    box->setWindowModality(Qt::NonModal);
    box->setEscapeButton(box->button(QMessageBox::Ok));
    if (type & MB_TOPMOST) box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    WideEnoughForTitle(box);
    const NoticeId id = ++last;
    Notices()[id] = Notice{box, false};
    // Captures the id and looks it up again, because CloseNotice may have erased the entry. The
    // box is just marked here, since it is still sending this signal and must not be deleted.
    QObject::connect(box, &QDialog::finished, [id] {
        auto it = Notices().find(id);
        if (it != Notices().end()) it->second.closed = true;
    });
    wndimpl::AttachToOwner(box, own);
    wndimpl::ShowOwned(box, own);
    return id;
}

// Deletes the box at once, open or already closed by the operator. An unknown id is ignored.
void platform::CloseNotice(NoticeId id) {
    auto it = Notices().find(id);
    if (it == Notices().end()) return;
    delete it->second.box.data();
    Notices().erase(it);
}

bool platform::IsNoticeOpen(NoticeId id) { return OpenNotice(id) != nullptr; }

// Ids rise with each new notice and the map is sorted by them, so the oldest open notice comes
// first.
std::vector<platform::NoticeView> platform::OpenNotices() {
    std::vector<NoticeView> out;
    for (const auto& [id, n] : Notices())
        if (!n.box.isNull() && !n.closed)
            out.push_back(NoticeView{id, n.box->windowTitle().toStdString(), n.box->text().toStdString()});
    return out;
}

bool platform::ClickNoticeOk(NoticeId id) {
    QMessageBox* box = OpenNotice(id);
    if (!box || !box->isVisible() || !box->button(QMessageBox::Ok)) return false;
    // A real click, so the box closes and its finished signal marks the notice closed, just as
    // when the operator does it.
    box->button(QMessageBox::Ok)->click();
    return true;
}

// Affects later notices; those already open stay up.
void platform::SetNoticeWindows(bool on) { NoticeWindowsOn() = on; }

// An empty script goes back to real boxes, or to default answers where no user can be waited for.
void platform::SetMessageBoxScript(MessageBoxScript script) { BoxScript() = std::move(script); }
// The reference is to the live log, so later boxes and ClearMessageBoxLog change what it shows.
const std::vector<platform::MessageBoxRecord>& platform::MessageBoxLog() { return BoxLog(); }
void platform::ClearMessageBoxLog() { BoxLog().clear(); }
void platform::SetDialogScript(DialogScript script) { DlgScript() = std::move(script); }
const std::vector<std::string>& platform::DialogLog() { return DlgLog(); }
