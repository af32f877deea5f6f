// The call-lookup window: the call sign goes to the main window's lookup with "Find" or Enter, and the
// lookup writes its lines into the result area.
#include "core/main_win.h"
#include "memories/memories.h"
#include "platform/dialog.h"

namespace {
// Runs a window with one call-sign edit, a Find button and a read-only result box. Find and Enter
// take the same path: both send one command to the main window and wait until it has been handled.
// TakeCall hands out the typed call and empties the edit, while AppendResult and ClearResult
// change m_result first and then copy it into the box. Closing hides the window, so its controls
// and the collected text remain.
constexpr UINT kLookupCommand = 42000;
constexpr int kClose = 8;
}  // namespace

int CLookupCallWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CFont* font = GetFont();
    auto add = [&](std::unique_ptr<CWnd> w) {
        // Needs a control that is already created, since the font is set by a message to its
        // window. m_controls then owns the object.
        if (font) w->SetFont(font);
        m_controls.push_back(std::move(w));
    };
    auto result = std::make_unique<CEdit>();
    result->Create(
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
        CRect(5, 20, 300, 205), this, kResult);
    add(std::move(result));
    auto label = std::make_unique<CStatic>();
    label->Create("Call Sign", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(380, 5, 440, 25), this);
    add(std::move(label));
    auto call = std::make_unique<CEdit>();
    call->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_UPPERCASE | ES_AUTOHSCROLL, CRect(320, 30, 440, 55),
                 this, kCallEdit);
    add(std::move(call));
    auto find = std::make_unique<CButton>();
    find->Create("Find", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(380, 65, 440, 100), this, kFind);
    // The call edit starts empty, so Find starts disabled; the EN_CHANGE branch of OnCommand
    // enables it once there is text.
    find->EnableWindow(FALSE);
    add(std::move(find));
    auto close = std::make_unique<CButton>();
    close->Create("Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(380, 165, 440, 200), this, kClose);
    add(std::move(close));
    return 0;
}

void CLookupCallWnd::AppendResult(const std::string& text) {
    // The cut leaves room for the line break, so a new entry by itself never exceeds kResultMax
    // and the loop below only has to remove older text.
    m_result += text.substr(0, kResultMax - 2) + "\r\n";
    // Whole lines go from the front, oldest first. With a limit of 100, 90 held characters and a
    // 20-character line make 112, so lines are dropped until 100 or fewer remain.
    while (m_result.size() > kResultMax) {
        const size_t cut = m_result.find("\r\n");
        m_result.erase(0, cut == std::string::npos ? m_result.size() - kResultMax : cut + 2);
    }
    if (GetSafeHwnd())
        if (CWnd* r = GetDlgItem(kResult)) r->SetWindowText(m_result);
}

void CLookupCallWnd::ClearResult() {
    m_result.clear();
    if (GetSafeHwnd())
        if (CWnd* r = GetDlgItem(kResult)) r->SetWindowText("");
}

// An empty return can mean no window, no edit or nothing typed.
std::string CLookupCallWnd::TakeCall() {
    if (!GetSafeHwnd()) return {};
    CWnd* e = GetDlgItem(kCallEdit);
    if (!e) return {};
    const std::string call = e->GetWindowTextString();
    e->SetWindowText("");
    return call;
}

void CLookupCallWnd::FocusCall() {
    if (GetSafeHwnd())
        if (CWnd* e = GetDlgItem(kCallEdit)) e->SetFocus();
}

BOOL CLookupCallWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kCallEdit && code == EN_CHANGE) {
        if (CWnd* find = GetDlgItem(kFind))
            find->EnableWindow(!GetDlgItem(kCallEdit)->GetWindowTextString().empty());
        return TRUE;
    }
    if (id == kFind) {
        if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, kLookupCommand, 0);
        return TRUE;
    }
    if (id == kClose) {
        OnClose();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

// Enter is caught before dispatch, and only when the message is meant for the call edit; other
// keys and windows keep their normal handling.
BOOL CLookupCallWnd::PreTranslateMessage(MSG* msg) {
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetSafeHwnd()) {
        CWnd* e = GetDlgItem(kCallEdit);
        if (e && msg->hwnd == e->GetSafeHwnd()) {
            if (g_mainwin) g_mainwin->SendMessage(WM_COMMAND, kLookupCommand, 0);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(msg);
}

LRESULT CLookupCallWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEACTIVATE) {
        BringWindowToTop();
        SetFocus();
        return 1;  // activate
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

// Characters arrive here when the window itself has the focus, as after the SetFocus in
// WindowProc; typing in the call edit goes to that control.
void CLookupCallWnd::OnChar(UINT /*nChar*/, UINT /*repCnt*/, UINT /*flags*/) {
    AfxMessageBox("Press Return");
}

void CLookupCallWnd::OnClose() {
    g_lookupactive = 0;
    ShowWindow(SW_HIDE);
}

BOOL CLookupCallWnd::OnEraseBkgnd(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(192, 192, 192));
    return TRUE;
}

HBRUSH CLookupCallWnd::OnCtlColor(CDC* dc, CWnd* /*wnd*/, UINT ctlColor) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    // A read-only edit asks for its colours as a static, so the result box turns grey like the
    // label while the call edit stays white.
    return static_cast<HBRUSH>(GetStockObject(ctlColor == CTLCOLOR_STATIC ? LTGRAY_BRUSH : WHITE_BRUSH));
}
