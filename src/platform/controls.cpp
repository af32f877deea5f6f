// The standard controls. Statics, buttons and scroll bars draw themselves with CDC; edit, combo and
// list boxes are toolkit widgets inside the control's client area.
#include "platform/controls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/dispatch.h"
#include "platform/input_sim.h"
#include "platform/internal/gdi_impl.h"
#include "platform/internal/wnd_impl.h"

namespace {

// A control is given a size before it shows: the toolkit measures a child shown without one (its size
// hint: font look-ups, and a list's every item), although the place comes from the client area right after.
void ShowSized(QWidget* control, const QWidget* client) {
    control->resize(client->size());
    control->show();
}

// The registry lookup runs before w->m_impl is read, so a pointer to a window that has gone is
// turned down without being dereferenced. Code here calls this again after each message that could
// run a parent's handler, because such a handler may destroy the control.
bool Live(const CWnd* w) { return w && platform::IsLiveWindow(w) && w->m_impl; }

// The parent chooses the background brush, and can set text colours on the same dc before it
// returns. A control without a parent asks itself. The result may be null, in which case most
// callers leave the background alone. The handler runs inside the call, so check Live(ctl) before
// touching the control again.
HBRUSH AskCtlColor(CWnd* ctl, CDC* dc, UINT msg) {
    CWnd* p = ctl->GetParent();
    if (!p) p = ctl;
    return reinterpret_cast<HBRUSH>(
        p->SendMessage(msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(ctl)));
}

void SelectFont(CWnd* w, CDC& dc) {
    GdiObj* f = w->m_impl && w->m_impl->font ? w->m_impl->font : gdi::DefaultFont();
    dc.SelectObject(f);
}

// Sends synchronously: the parent's handler has finished by the time this returns. The low word of
// wParam holds the control's id, the high word the notification code, and lParam the control. A
// caller that goes on using the control needs a fresh Live test, since the handler may have closed
// the window.
void NotifyParent(CWnd* ctl, UINT code) {
    CWnd* p = ctl->GetParent();
    if (!Live(p)) return;
    p->SendMessage(WM_COMMAND, MAKEWPARAM(ctl->GetDlgCtrlID(), static_cast<int>(code)),
                   reinterpret_cast<LPARAM>(ctl));
}

// A null pointer becomes an empty string, so callers can pass optional texts straight through.
QString Q(LPCTSTR s) { return QString::fromUtf8(s ? s : ""); }

// Folds byte by byte, so a letter that takes several bytes in UTF-8 is not folded as one
// character. The cast to unsigned char is needed because std::tolower is undefined for negative
// values, which plain char gives for bytes above 127.
std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Case-insensitive search in a list of texts, starting after startAfter and wrapping, as list boxes do.
int FindIn(const std::vector<std::string>& items, int startAfter, const std::string& text, bool exact) {
    const int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    const std::string t = Lower(text);
    // A start outside the list, -1 included, begins at row 0. With four rows and startAfter 2,
    // start is 3 and the rows are tried in the order 3, 0, 1, 2, so the row searched from comes
    // last and can still be found. With startAfter 3, start is 4, which the modulo below turns
    // into 0.
    int start = (startAfter < 0 || startAfter >= n) ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        std::string v = Lower(items[static_cast<size_t>(i)]);
        // A prefix search compares just the first t.size() bytes, so an empty prefix matches the
        // first row tried. A row shorter than the prefix does not match.
        if (exact ? v == t : v.compare(0, t.size(), t) == 0) return i;
    }
    return -1;
}

// The items of a list or combo box: texts with their item data, and the lookups both boxes share.
// (CB_ERR and LB_ERR are the same -1.)
struct ItemStore {
    // Two parallel arrays: entry i of both belongs to row i of the toolkit's list. Whatever
    // inserts, deletes or clears rows must change all three together, or the lookups answer for
    // the wrong row. The texts stay as the program gave them, even when a list box row shows other
    // words.
    std::vector<std::string> texts;
    std::vector<DWORD_PTR> itemdata;
    bool Has(int index) const { return index >= 0 && index < static_cast<int>(texts.size()); }
    // Returns the length in bytes, not characters. An index outside the list gives -1 and an empty
    // text, so the caller's string holds nothing left over.
    int Text(int index, std::string& text) const {
        text.clear();
        if (!Has(index)) return -1;
        text = texts[static_cast<size_t>(index)];
        return static_cast<int>(text.size());
    }
    int Find(int startAfter, LPCTSTR text, bool exact) const {
        return FindIn(texts, startAfter, text ? text : "", exact);
    }
    int SetData(int index, DWORD_PTR value) {
        if (index < 0 || index >= static_cast<int>(itemdata.size())) return -1;
        itemdata[static_cast<size_t>(index)] = value;
        return 0;
    }
    // A bad index gives -1 cast to the unsigned type, which looks the same as an item whose stored
    // data is -1. Callers that store such values have to check the index themselves.
    DWORD_PTR Data(int index) const {
        if (index < 0 || index >= static_cast<int>(itemdata.size())) return static_cast<DWORD_PTR>(-1);
        return itemdata[static_cast<size_t>(index)];
    }
};

// Counts the leading entries that do not sort after the text, so a new text lands behind its
// equals. Adding "b" to A, B, C passes A and B, stops at C and gives 2. The scan relies on the
// entries being in this order already.
int SortedPosition(const std::vector<std::string>& items, const std::string& text) {
    const std::string t = Lower(text);
    int i = 0;
    for (const auto& v : items) {
        if (Lower(v) > t) break;
        ++i;
    }
    return i;
}

// Shadow on the top and left edges with highlight on the bottom and right makes the area look
// pressed in.
void Sunken(CDC& dc, const CRect& rc) {
    dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

GdiObj* ControlFont(const CWnd* w) {
    return w->m_impl && w->m_impl->font ? w->m_impl->font : gdi::DefaultFont();
}

// A caption's lines as they are drawn: "&&" is an ampersand, a lone "&" marks the mnemonic and takes no
// room; CR LF, a lone CR and a lone LF each end a line.
QStringList CaptionLines(const std::string& s, bool prefixes = true) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (prefixes && s[i] == '&') {
            // "Save && Exit" gives "Save & Exit": the first ampersand sees the second, writes one
            // and steps over the other. In "&File" the ampersand is dropped and "File" remains,
            // and an ampersand at the very end is dropped as well.
            if (i + 1 < s.size() && s[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += s[i];
    }
    return gdi::TextLines(Q(out.c_str()));
}

// A caption drawn on one line: each line break becomes a blank.
QString ShownCaption(const std::string& s, bool prefixes = true) {
    return CaptionLines(s, prefixes).join(' ');
}

// While it lives, the device context draws the control's one-line caption in the font that shows all of
// it within its room: the fonts here are wider than those the controls were laid out for, and a cut
// caption ("High Resolutio") is worse than a narrower face.
class FittedCaption {
  public:
    // The object must be declared after the device context and live until the text has been drawn,
    // because the narrower font stays selected just as long as the object exists.
    FittedCaption(const CWnd* w, CDC& dc, const QString& text, int room) : m_dc(dc) {
        GdiObj* base = ControlFont(w);
        const QFont f = gdi::FitTextFont(base->Font(), text, room);
        // The caption already fits in the control's own font. The context is left as it was, and
        // m_old stays null so that the destructor has nothing to undo.
        if (f == base->Font()) return;
        // A font object of its own is made from the control's description and then given the
        // narrower face. Changing the control's font object instead would alter every control that
        // shares it.
        m_font.CreateFontIndirect(&base->logfont);
        if (!m_font.m_hObject) return;
        m_font.m_hObject->SetFont(f);
        m_old = m_dc.SelectObject(&m_font);
    }
    // The old font goes back into the context here, before m_font is destroyed as a member, so the
    // context is not left holding a font that is gone.
    ~FittedCaption() {
        if (m_old) m_dc.SelectObject(m_old);
    }
    // A copy would put the old font back a second time, so copying is ruled out.
    FittedCaption(const FittedCaption&) = delete;
    FittedCaption& operator=(const FittedCaption&) = delete;

  private:
    CDC& m_dc;
    CFont m_font;
    CGdiObject* m_old = nullptr;
};

}  // namespace

// ---- CStatic ----

CStatic::~CStatic() { gdi::Release(m_bitmap); }

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateWindowInternal(0, text, style, rect, parent, id, nullptr, nullptr);
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    HBITMAP old = m_bitmap;
    // The new bitmap gets its reference before the old one loses its own. When the same bitmap is
    // set again, its count therefore cannot reach zero in between.
    gdi::AddRef(bitmap);
    m_bitmap = bitmap;
    Invalidate();
    gdi::Release(old);
    return old;
}

// Clearing the flag is how the base version reports that no derived class drew the item. An
// override that draws without calling this one leaves the flag set, and OnChildNotify then counts
// the item as drawn.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) { m_ownerDrawHandled = false; }

BOOL CStatic::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
    if (msg != WM_DRAWITEM) return FALSE;
    // The flag is set before the virtual call, and the base DrawItem clears it again. If it is
    // still set afterwards an override did the drawing, and the message is reported as handled.
    // The result pointer is optional.
    m_ownerDrawHandled = true;
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (!m_ownerDrawHandled) return FALSE;  // the base DrawItem: let the parent draw
    if (result) *result = TRUE;
    return TRUE;
}

void CStatic::Paint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const DWORD style = GetStyle();
    const DWORD type = style & SS_TYPEMASK;
    // Plain filled rectangles are finished here, before the parent is asked for colours: their
    // colour is fixed and they carry no text.
    switch (type) {
        case SS_BLACKRECT:
            dc.FillSolidRect(&rc, RGB(0, 0, 0));
            return;
        case SS_GRAYRECT:
            dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNSHADOW));
            return;
        case SS_WHITERECT:
            dc.FillSolidRect(&rc, RGB(255, 255, 255));
            return;
        default:
            break;
    }
    SelectFont(this, dc);
    HBRUSH br = AskCtlColor(this, &dc, WM_CTLCOLORSTATIC);
    // The parent's colour handler has just run and may have destroyed this control, so nothing of
    // it is read before this test.
    if (!Live(this)) return;
    if (br) dc.FillRect(&rc, br);
    // The second pass over the style comes after the background fill, because frames, etched
    // lines, bitmaps and text all lie on top of the parent's brush.
    switch (type) {
        case SS_BLACKFRAME: {
            CBrush b(RGB(0, 0, 0));
            dc.FrameRect(&rc, &b);
            return;
        }
        case SS_GRAYFRAME: {
            CBrush b(GetSysColor(COLOR_BTNSHADOW));
            dc.FrameRect(&rc, &b);
            return;
        }
        case SS_WHITEFRAME: {
            CBrush b(RGB(255, 255, 255));
            dc.FrameRect(&rc, &b);
            return;
        }
        case SS_ETCHEDHORZ:
            // An etched line is a 3D rectangle two pixels thick: the shadow row and the highlight
            // row touch and look like a groove. The vertical form below does the same with two
            // columns.
            dc.Draw3dRect(rc.left, rc.top, rc.Width(), 2, GetSysColor(COLOR_BTNSHADOW),
                          GetSysColor(COLOR_BTNHIGHLIGHT));
            return;
        case SS_ETCHEDVERT:
            dc.Draw3dRect(rc.left, rc.top, 2, rc.Height(), GetSysColor(COLOR_BTNSHADOW),
                          GetSysColor(COLOR_BTNHIGHLIGHT));
            return;
        case SS_ETCHEDFRAME:
            Sunken(dc, rc);
            return;
        case SS_OWNERDRAW: {
            DRAWITEMSTRUCT dis;
            dis.CtlType = ODT_STATIC;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = IsWindowEnabled() ? 0 : ODS_DISABLED;
            dis.hwndItem = this;
            dis.hDC = &dc;
            dis.rcItem = rc;
            // The structure lives on this stack frame, which is enough because SendMessage returns
            // after the owner has drawn. The owner must not keep the pointer. Without a parent
            // nothing is drawn beyond the background.
            if (CWnd* p = GetParent()) p->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            return;
        }
        case SS_BITMAP: {
            if (m_bitmap) {
                CDC mem;
                mem.CreateCompatibleDC(&dc);
                mem.SelectObject(m_bitmap);
                int w = m_bitmap->image.width(), h = m_bitmap->image.height();
                // A bitmap 40 wide in a label 100 wide starts at x = 30. One 140 wide starts at
                // -20, so the same amount is cut off on both sides. Without SS_CENTERIMAGE the
                // bitmap sits in the top left corner at its own size.
                int x = (style & SS_CENTERIMAGE) ? (rc.Width() - w) / 2 : 0;
                int y = (style & SS_CENTERIMAGE) ? (rc.Height() - h) / 2 : 0;
                dc.BitBlt(x, y, w, h, &mem, 0, 0, SRCCOPY);
            }
            return;
        }
        default:
            break;
    }
    // Left, centred and right labels break their text into lines. Any other type that reaches this
    // point keeps plain left alignment without word breaks.
    UINT fmt = DT_LEFT;
    if (type == SS_CENTER) fmt = DT_CENTER;
    if (type == SS_RIGHT) fmt = DT_RIGHT;
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) fmt |= DT_WORDBREAK;
    // Vertical centring works on a single line of text only, so the word-break flag has to be
    // taken out when SS_CENTERIMAGE asks for it.
    if (style & SS_CENTERIMAGE) fmt = (fmt & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
    if (style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
    if (!IsWindowEnabled()) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    std::string text = m_impl->text;
    CRect tr = rc;
    // The text keeps clear of the one-pixel border that is drawn around it at the end.
    if (style & SS_SUNKEN) tr.DeflateRect(1, 1);
    // A caption one line high is fitted to its width rather than broken onto lines that do not show; a
    // caption broken onto lines of its own ("Speech\rOutput" above a slider) is fitted by its widest line.
    const bool prefixes = !(style & SS_NOPREFIX);
    const QFontMetrics metrics(ControlFont(this)->Font());
    const int lineHeight = metrics.height();
    const bool breaks = text.find_first_of("\r\n") != std::string::npos;
    // With a line height of 16, a label 20 high has no room for two lines (20 < 32) and is treated
    // as one line. A label 40 high may wrap. A caption with its own line breaks is not forced onto
    // one line by its height.
    const bool oneLine = (fmt & DT_SINGLELINE) || (tr.Height() < 2 * lineHeight && !breaks);
    QString fitted = ShownCaption(text, prefixes);
    // A text that wraps by itself keeps room 0, as it has no single width to be fitted to. The two
    // other cases, one line and lines with their own breaks, hand over the label's inner width.
    int room = oneLine ? tr.Width() : 0;
    if (!oneLine && breaks) {
        fitted.clear();
        for (const QString& line : CaptionLines(text, prefixes))
            if (metrics.horizontalAdvance(line) > metrics.horizontalAdvance(fitted)) fitted = line;
        room = tr.Width();
    }
    // The stripped caption serves for measuring only. DrawText below still gets the raw text and
    // deals with the ampersands itself, following DT_NOPREFIX. The object has to stay alive across
    // that call.
    FittedCaption fit(this, dc, fitted, room);
    dc.DrawText(text, &tr, fmt);
    if (style & SS_SUNKEN) Sunken(dc, rc);
}

LRESULT CStatic::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            Paint();
            return 0;
        // Paint lays down the background itself, so reporting the erase as done avoids a separate
        // clearing step and the flicker it brings.
        case WM_ERASEBKGND:
            return TRUE;
        case WM_SETTEXT: {
            // The base class takes the new text first, and the label is marked for painting after
            // that, so the repaint shows the new caption.
            LRESULT r = CWnd::DefWindowProc(msg, wParam, lParam);
            Invalidate();
            return r;
        }
        case WM_ENABLE:
            Invalidate();
            return 0;
        case WM_NCHITTEST:
            // Labels let the mouse through to the window below unless they notify.
            if (!(GetStyle() & SS_NOTIFY)) return HTTRANSPARENT;
            return CWnd::DefWindowProc(msg, wParam, lParam);
        case WM_LBUTTONUP:
            if (GetStyle() & SS_NOTIFY) NotifyParent(this, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (GetStyle() & SS_NOTIFY) NotifyParent(this, STN_DBLCLK);
            return 0;
        default:
            return CWnd::DefWindowProc(msg, wParam, lParam);
    }
}

// ---- CButton ----

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateWindowInternal(0, caption, style, rect, parent, id, nullptr, nullptr);
}

int CButton::GetCheck() const { return m_check; }

// Stores the state and repaints, without telling the parent. Notices come from Clicked alone, so a
// program can set its buttons up without setting off its own click handlers. Setting the state
// already shown costs no repaint.
void CButton::SetCheck(int check) {
    if (m_check == check) return;
    m_check = check;
    Invalidate(FALSE);
}

UINT CButton::GetState() const {
    // The check value sits in the lowest bits, and the pushed and focus flags are added above it.
    // A checked button that has the focus reports both at once.
    return static_cast<UINT>(m_check) | (m_pushed ? BST_PUSHED : 0) | (m_focus ? BST_FOCUS : 0);
}

void CButton::SetState(BOOL highlight) { SetPushed(highlight != FALSE); }

UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    if (!m_impl) return;
    // Only the low 16 bits, where the button styles live, are replaced. The high word with the
    // general window styles, such as visible, disabled and group, stays as it is.
    m_impl->style = (m_impl->style & 0xFFFF0000u) | (style & 0xFFFF);
    if (redraw) Invalidate();
}

// As with CStatic, the base version clears the flag to tell OnChildNotify that no derived class
// drew the button.
void CButton::DrawItem(LPDRAWITEMSTRUCT) { m_ownerDrawHandled = false; }

BOOL CButton::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
    if (msg != WM_DRAWITEM) return FALSE;
    m_ownerDrawHandled = true;
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (!m_ownerDrawHandled) return FALSE;  // the base DrawItem: let the parent draw
    if (result) *result = TRUE;
    return TRUE;
}

void CButton::SetPushed(bool pushed) {
    if (m_pushed == pushed) return;
    m_pushed = pushed;
    // The reason for the repaint is recorded before painting is asked for, so an owner-drawn
    // button finds ODA_SELECT in its draw request.
    m_action = ODA_SELECT;
    Invalidate(FALSE);
    // Painting at once rather than with the queue makes the press or release visible before a
    // click handler runs, even if that handler takes long.
    UpdateWindow();
}

// The check state changes first and the parent hears of it last, so a handler that asks for the
// state gets the new one. The notice must stay the final step, because the handler may destroy the
// button.
void CButton::Clicked() {
    const DWORD type = GetStyle() & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX) SetCheck(m_check ? 0 : 1);
    // Steps through unchecked, checked and indeterminate and back: 0 to 1, 1 to 2, 2 to 0.
    if (type == BS_AUTO3STATE) SetCheck((m_check + 1) % 3);
    if (type == BS_AUTORADIOBUTTON) {
        // Clear the other automatic radio buttons of the same group.
        CWnd* p = GetParent();
        if (p && p->m_impl) {
            // The loop works on a copy of the parent's child list. The messages sent inside it can
            // run code that adds or removes children, which would invalidate iterators into the
            // original.
            auto kids = p->m_impl->children;
            auto me = std::find(kids.begin(), kids.end(), this);
            // The walk goes back to the nearest child with WS_GROUP, which may be this button. The
            // loop then runs forward and stops before the next WS_GROUP. With children A (group),
            // B, C and D (group), a click on C goes back to A, clears A and B if they are
            // automatic radio buttons, and stops at D.
            auto first = me;
            while (first != kids.begin() && !((*first)->GetStyle() & WS_GROUP)) --first;
            for (auto it = first; it != kids.end(); ++it) {
                if (it != first && ((*it)->GetStyle() & WS_GROUP)) break;
                if (*it != this && ((*it)->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON && (*it)->m_impl)
                    (*it)->SendMessage(BM_SETCHECK, BST_UNCHECKED);
            }
        }
        // The button's own mark is set after the others are cleared, and also when there is no
        // parent and hence no group to clear.
        SetCheck(1);
    }
    NotifyParent(this, BN_CLICKED);
}

static void DrawCheckMark(CDC& dc, const CRect& box, COLORREF c) {
    CPen pen(PS_SOLID, 2, c);
    CPen* old = dc.SelectObject(&pen);
    // In a mark 13 pixels square at the origin the strokes run from (3, 6) down to (5, 9) and up
    // to (10, 3).
    dc.MoveTo(box.left + 3, box.top + box.Height() / 2);
    dc.LineTo(box.left + box.Width() / 2 - 1, box.bottom - 4);
    dc.LineTo(box.right - 3, box.top + 3);
    // The previous pen goes back before the local one is destroyed at the end of the function.
    dc.SelectObject(old);
}

void CButton::Paint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const DWORD style = GetStyle();
    const DWORD type = style & BS_TYPEMASK;
    const bool enabled = IsWindowEnabled();
    SelectFont(this, dc);
    if (type == BS_OWNERDRAW) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
        // The owner learns why it is drawing: the press state changed, the focus moved, or the
        // whole button needs drawing.
        dis.itemAction = m_action;
        dis.itemState =
            (m_pushed ? ODS_SELECTED : 0) | (m_focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        dis.hwndItem = this;
        dis.hDC = &dc;
        dis.rcItem = rc;
        // The reason is reset before the owner is called, so one recorded while the owner draws
        // survives for the next paint. Unless one is recorded, the next paint asks for the whole
        // button.
        m_action = ODA_DRAWENTIRE;
        CWnd* p = GetParent();
        if (p)
            p->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        else
            DrawItem(&dis);
        return;
    }
    m_action = ODA_DRAWENTIRE;
    const bool pushLike = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE);
    // Check boxes, radio buttons and group boxes ask with the message for statics, since their
    // text lies directly on the window's background. Buttons with a face ask as buttons.
    HBRUSH br = AskCtlColor(this, &dc, pushLike ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    // The handler for the colours may have closed the window. The reference to the text taken next
    // depends on m_impl still being there.
    if (!Live(this)) return;
    const std::string& text = m_impl->text;
    // Comes after the parent's handler, so the grey of a disabled button wins over a text colour
    // the parent has set.
    if (!enabled) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    if (pushLike) {
        // A check box or radio button in push-button shape stays down as long as it is checked,
        // not just while the mouse holds it.
        const bool down = m_pushed || ((style & BS_PUSHLIKE) && m_check);
        // The face uses the system colour whatever brush the parent returned. For this shape the
        // parent's answer matters through the text colour it may have set.
        dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
        CRect face = rc;
        // The default button gives up its outermost pixel to a black frame, and the raised edges
        // are drawn inside it on the smaller face.
        if (type == BS_DEFPUSHBUTTON) {
            CBrush black(RGB(0, 0, 0));
            dc.FrameRect(&face, &black);
            face.DeflateRect(1, 1);
        }
        if (down) {
            dc.Draw3dRect(&face, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        } else {
            dc.Draw3dRect(&face, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            CRect inner = face;
            inner.DeflateRect(1, 1);
            dc.Draw3dRect(&inner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
        CRect tr = face;
        // The caption moves one pixel right and down with the press, so the whole face seems to
        // sink.
        if (down) tr.OffsetRect(1, 1);
        // BS_CENTER is the left and right bits together and serves as the mask here. Neither bit
        // or both bits set gives a centred caption.
        UINT h = (style & BS_CENTER) == BS_LEFT    ? DT_LEFT
                 : (style & BS_CENTER) == BS_RIGHT ? DT_RIGHT
                                                   : DT_CENTER;
        dc.SetBkMode(TRANSPARENT);
        // A default button 80 wide has a face of 78, which leaves the caption 74. CaptionRoomOf
        // computes the same number and has to be changed along with this one.
        FittedCaption fit(this, dc, ShownCaption(text), face.Width() - 4);
        dc.DrawText(text, &tr, h | DT_VCENTER | DT_SINGLELINE);
        if (m_focus) {
            CRect fr = face;
            fr.DeflateRect(3, 3);
            dc.DrawFocusRect(&fr);
        }
        return;
    }
    if (br) dc.FillRect(&rc, br);
    dc.SetBkMode(TRANSPARENT);
    if (type == BS_GROUPBOX) {
        CSize ext = dc.GetTextExtent(text);
        // The frame's top edge runs through the middle of the caption: with text 16 high the frame
        // starts 8 pixels down.
        CRect frame(rc.left, rc.top + ext.cy / 2, rc.right, rc.bottom);
        dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        if (!text.empty()) {
            // The parent's brush wipes a gap into the frame line, 8 pixels from the left and 4
            // pixels wider than the text. Moving the text by 2 centres it in that gap. An empty
            // caption leaves the line unbroken.
            CRect tr(rc.left + 8, rc.top, rc.left + 8 + ext.cx + 4, rc.top + ext.cy);
            if (br) dc.FillRect(&tr, br);
            tr.OffsetRect(2, 0);
            dc.DrawText(text, &tr, DT_LEFT | DT_SINGLELINE);
        }
        return;
    }
    // Check boxes and radio buttons: a 13-pixel mark beside the text.
    const int box = 13;
    const bool leftText = style & BS_LEFTTEXT;
    // The mark is centred in height: in a control 20 high it starts at (20 - 13) / 2 = 3. With
    // BS_LEFTTEXT it stands at the right edge and the text takes the space to its left.
    CRect mark(leftText ? rc.right - box : rc.left, rc.top + (rc.Height() - box) / 2, 0, 0);
    mark.right = mark.left + box;
    mark.bottom = mark.top + box;
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    // The mark turns to the button face colour while pressed, which shows the press without
    // changing the check.
    COLORREF fill = m_pushed ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255);
    COLORREF ink = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
    if (radio) {
        CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        CBrush b(fill);
        CPen* op = dc.SelectObject(&pen);
        CBrush* ob = dc.SelectObject(&b);
        dc.Ellipse(&mark);
        if (m_check) {
            CBrush dot(ink);
            CPen np(PS_NULL, 0, 0);
            dc.SelectObject(&dot);
            dc.SelectObject(&np);
            dc.Ellipse(mark.left + 4, mark.top + 4, mark.right - 3, mark.bottom - 3);
            dc.SelectObject(op);
        }
        dc.SelectObject(op);
        dc.SelectObject(ob);
    } else {
        dc.FillSolidRect(&mark, fill);
        CBrush frameBrush(GetSysColor(COLOR_BTNSHADOW));
        dc.FrameRect(&mark, &frameBrush);
        if (m_check == BST_CHECKED) DrawCheckMark(dc, mark, ink);
        if (m_check == BST_INDETERMINATE) {
            // The undecided state is a grey square 3 pixels inside the mark, so 7 by 7 pixels.
            CRect in = mark;
            in.DeflateRect(3, 3);
            dc.FillSolidRect(&in, GetSysColor(COLOR_BTNSHADOW));
        }
    }
    CRect tr = rc;
    if (leftText)
        tr.right -= box + 4;
    else
        tr.left += box + 4;
    // The text gets the control's width less 17 pixels: 13 for the mark and 4 for the gap.
    // CaptionRoomOf uses the same 17.
    FittedCaption fit(this, dc, ShownCaption(text), tr.Width());
    dc.DrawText(text, &tr, (leftText ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
    if (m_focus) {
        CRect fr = tr;
        // The fitted font is still selected here, so the focus frame is measured in the face the
        // caption was really drawn in.
        CSize ext = dc.GetTextExtent(text);
        fr.top = rc.top + (rc.Height() - ext.cy) / 2 - 1;
        fr.bottom = fr.top + ext.cy + 2;
        // The frame hugs the text but stops at the control's edge. With the text on the left side
        // it keeps the full width of the text area.
        if (!leftText) fr.right = std::min<LONG>(fr.left + ext.cx + 2, rc.right);
        dc.DrawFocusRect(&fr);
    }
}

LRESULT CButton::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD type = GetStyle() & BS_TYPEMASK;
    switch (msg) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (type == BS_GROUPBOX) return 0;
            // Taking the focus runs handlers in other windows, the one losing it included, and one
            // of them may destroy this button. Hence the test before the capture is taken.
            if (GetFocus() != this) SetFocus();
            if (!Live(this)) return 0;
            // The capture brings moves and the release to the button even when the pointer has
            // left it, which is how a press can be called off by letting go outside.
            SetCapture();
            m_tracking = true;
            SetPushed(true);
            return 0;
        case WM_MOUSEMOVE:
            if (m_tracking) {
                CRect rc;
                GetClientRect(&rc);
                // The pressed look follows the pointer in and out of the button while the mouse is
                // held, and WM_LBUTTONUP reads it as the answer to whether the release counts.
                SetPushed(rc.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
            }
            return 0;
        case WM_LBUTTONUP:
            if (m_tracking) {
                // Tracking ends before the capture is released, so the WM_CAPTURECHANGED that
                // follows does not take the release for an interruption. The pressed state is
                // saved first, because SetPushed(false) wipes it.
                m_tracking = false;
                const bool inside = m_pushed;
                SetPushed(false);
                if (GetCapture() == this) ReleaseCapture();
                // Repainting and giving up the capture may have run other code, so the button is
                // checked again before the click is carried out.
                if (inside && Live(this)) Clicked();
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Another window has taken the capture in the middle of a press, so the press is
            // dropped without a click. A change that names this button itself is ignored.
            if (m_tracking && reinterpret_cast<CWnd*>(lParam) != this) {
                m_tracking = false;
                SetPushed(false);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && type != BS_GROUPBOX) {
                m_spaceDown = true;
                SetPushed(true);
            }
            return 0;
        case WM_KEYUP:
            // The click needs a key press seen by this button. A space bar pressed elsewhere and
            // let go here, after the focus has moved, does nothing.
            if (wParam == VK_SPACE && m_spaceDown) {
                m_spaceDown = false;
                SetPushed(false);
                Clicked();
            }
            return 0;
        case WM_SETFOCUS:
            m_focus = true;
            m_action = ODA_FOCUS;
            Invalidate(FALSE);
            UpdateWindow();
            return 0;
        case WM_KILLFOCUS:
            m_focus = false;
            // Losing the focus cancels a press made with the space bar. A press made with the
            // mouse goes on, as it is governed by the capture and not by the focus.
            m_spaceDown = false;
            if (m_pushed && !m_tracking) SetPushed(false);
            m_action = ODA_FOCUS;
            Invalidate(FALSE);
            return 0;
        case WM_SETTEXT: {
            LRESULT r = CWnd::DefWindowProc(msg, wParam, lParam);
            Invalidate();
            return r;
        }
        case WM_ENABLE:
            Invalidate();
            return 0;
        case BM_GETCHECK:
            return m_check;
        case BM_SETCHECK:
            SetCheck(static_cast<int>(wParam));
            return 0;
        case BM_GETSTATE:
            return static_cast<LRESULT>(GetState());
        case BM_SETSTATE:
            SetPushed(wParam != 0);
            return 0;
        case BM_SETSTYLE:
            SetButtonStyle(static_cast<UINT>(wParam), static_cast<BOOL>(lParam));
            return 0;
        case BM_CLICK:
            // Draws the press and the release, each painted at once by SetPushed, and then acts as
            // a real click does, notice to the parent included.
            SetPushed(true);
            SetPushed(false);
            Clicked();
            return 0;
        default:
            return CWnd::DefWindowProc(msg, wParam, lParam);
    }
}

// ---- CEdit ----

namespace {
// The cast is unchecked and relies on CEdit::PreCreateWindowImpl being the one that fills native.
// Before that the result is null, so each caller tests it.
QLineEdit* LineEdit(const CWnd* w) {
    return w->m_impl ? static_cast<QLineEdit*>(w->m_impl->native) : nullptr;
}

// An edit asks its parent for its colours (WM_CTLCOLOREDIT) each time it paints, as Windows edits do.
class LineEditWidget : public QLineEdit {
  public:
    LineEditWidget(CWnd* w, QWidget* parent) : QLineEdit(parent), wnd(w) {}
    CWnd* wnd;
    // The text's room inside the frameless line edit's margins of 2 pixels a side.
    int TextRoom() const { return width() - 4; }
    // The width the text is shown in: narrowed to its room while nobody edits a left-aligned text.
    int ShownTextWidth() const {
        // The same condition decides in paintEvent whether the narrower face is used. The two must
        // agree, or CaptionRoomOf reports a width that is not on the screen.
        const bool fitted = !hasFocus() && echoMode() == QLineEdit::Normal &&
                            (alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
        return QFontMetrics(fitted ? gdi::FitTextFont(font(), text(), TextRoom()) : font())
            .horizontalAdvance(text());
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        // The parent's colours go into the palette first, since both special cases below paint
        // with that palette instead of leaving it to the toolkit.
        wndimpl::ApplyCtlColor(wnd, WM_CTLCOLOREDIT);
        // A Windows edit keeps a centred or right-aligned text in its place when it is wider than the
        // box (both ends, or the start, run out of sight); the toolkit shows it from its first character,
        // which cut the dot off a readout cell's "4.". While nobody edits it, it is drawn as Windows would.
        const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
        // A left-aligned text longer than its box ("28.000000" in a field laid out for narrower fonts) is
        // shown whole in a narrower face while nobody edits it, as the captions are.
        if (!hasFocus() && echoMode() == QLineEdit::Normal && h == Qt::AlignLeft &&
            fontMetrics().horizontalAdvance(text()) > TextRoom()) {
            // Inset by 2 pixels on each side, which matches both TextRoom and the place where the
            // toolkit would put the text. The text therefore does not jump when the edit gains or
            // loses the focus.
            QPainter p(this);
            p.fillRect(rect(), palette().color(QPalette::Base));
            p.setFont(gdi::FitTextFont(font(), text(), TextRoom()));
            p.setPen(palette().color(QPalette::Text));
            p.drawText(rect().adjusted(2, 0, -2, 0), static_cast<int>(alignment()), text());
            return;
        }
        // Centred and right-aligned texts are measured against the full width, as they are drawn
        // over the whole box without margins and in their normal font.
        if (!hasFocus() && echoMode() == QLineEdit::Normal && h != Qt::AlignLeft &&
            fontMetrics().horizontalAdvance(text()) > width()) {
            QPainter p(this);
            p.fillRect(rect(), palette().color(QPalette::Base));
            p.setFont(font());
            p.setPen(palette().color(QPalette::Text));
            p.drawText(rect(), static_cast<int>(alignment()), text());
            return;
        }
        // With the focus in the box the toolkit paints, because the caret, the selection and the
        // scrolling of a long text are its work.
        QLineEdit::paintEvent(e);
    }
};
}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateWindowInternal(0, "", style, rect, parent, id, nullptr, nullptr);
}

void CEdit::PreCreateWindowImpl() {
    // The client widget becomes the toolkit parent and so owns the line edit. The control just
    // keeps a pointer to it in native.
    auto* le = new LineEditWidget(this, m_impl->client);
    le->setFrame(false);
    const DWORD style = m_impl->style;
    const DWORD align = style & (ES_CENTER | ES_RIGHT);
    // When both alignment bits are set the text is centred, since the first test asks for ES_RIGHT
    // alone.
    le->setAlignment(align == ES_RIGHT ? (Qt::AlignRight | Qt::AlignVCenter)
                     : align           ? (Qt::AlignHCenter | Qt::AlignVCenter)
                                       : (Qt::AlignLeft | Qt::AlignVCenter));
    if (style & ES_PASSWORD) le->setEchoMode(QLineEdit::Password);
    le->setReadOnly(style & ES_READONLY);
    // The toolkit's own length limit is moved out of the way, as it would also cut texts set by
    // the program. The limit for typing is kept in m_limit and applied to WM_CHAR.
    le->setMaxLength(0x7FFFFFFF);
    le->setFont(gdi::DefaultFont()->Font());
    // The starting text is set before textChanged is connected, so creating an edit sends no
    // EN_CHANGE. Later changes do send it, whether they come from the user or from the program.
    le->setText(QString::fromStdString(m_impl->text));
    le->setFocusPolicy(Qt::ClickFocus);
    m_impl->native = le;
    wndimpl::RouteNativeInput(this, le, true);
    QObject::connect(le, &QLineEdit::textChanged, le, [this](const QString&) {
        if (Live(this)) NotifyParent(this, EN_CHANGE);
    });
    ShowSized(le, m_impl->client);
}

LRESULT CEdit::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    QLineEdit* le = LineEdit(this);
    if (!le) return CWnd::DefWindowProc(msg, wParam, lParam);
    const DWORD style = GetStyle();
    switch (msg) {
        case WM_SETTEXT: {
            const char* t = lParam ? reinterpret_cast<const char*>(lParam) : "";
            // The text is kept in the window's own record as well as in the widget. If it differs
            // from the old one, setText sends EN_CHANGE before this returns.
            m_impl->text = t;
            le->setText(QString::fromUtf8(t));
            le->setCursorPosition(0);  // a set text shows from its start, as a Windows edit does
            return TRUE;
        }
        case WM_GETTEXT: {
            if (!lParam || wParam == 0) return 0;
            std::string s = le->text().toStdString();
            // wParam counts the buffer with its terminator. "Hello" read into 5 bytes gives "Hell"
            // and a zero, and the result is 4. A buffer of size 0 was turned away above, so wParam
            // - 1 cannot wrap round.
            size_t n = std::min<size_t>(s.size(), wParam - 1);
            std::memcpy(reinterpret_cast<char*>(lParam), s.data(), n);
            reinterpret_cast<char*>(lParam)[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            // Counts UTF-8 bytes, the unit WM_GETTEXT copies, so length plus one is a buffer that
            // holds the whole text.
            return static_cast<LRESULT>(le->text().toStdString().size());
        case WM_CHAR: {
            if (le->isReadOnly()) return 0;
            UINT ch = static_cast<UINT>(wParam);
            // Ctrl with a letter arrives as the letter's place in the alphabet: 1 for A, 3 for C,
            // 22 for V, 24 for X and 26 for Z. Backspace is 8. They are turned into editing
            // commands here, and the remaining codes below 32, Enter and Tab among them, insert
            // nothing.
            if (ch == 8) {
                le->backspace();
                return 0;
            }
            if (ch == 1) {
                le->selectAll();
                return 0;
            }
            if (ch == 3) {
                le->copy();
                return 0;
            }
            if (ch == 22) {
                le->paste();
                return 0;
            }
            if (ch == 24) {
                le->cut();
                return 0;
            }
            if (ch == 26) {
                le->undo();
                return 0;
            }
            if (ch < 32) return 0;
            // The digit filter looks at typed characters only. Text that is pasted or set by the
            // program does not pass through it.
            if ((style & ES_NUMBER) && (ch < '0' || ch > '9')) return 0;
            QChar c(static_cast<char16_t>(ch));
            if (style & ES_UPPERCASE) c = c.toUpper();
            if (style & ES_LOWERCASE) c = c.toLower();
            // Selected text does not count against the limit, because the new character replaces
            // it. With a limit of 5, a text of 5 characters and 2 of them selected, 5 - 2 = 3
            // leaves room. With nothing selected the character is dropped and the parent gets
            // EN_MAXTEXT.
            if (le->text().size() - le->selectedText().size() >= static_cast<qsizetype>(m_limit)) {
                NotifyParent(this, EN_MAXTEXT);
                return 0;
            }
            le->insert(QString(c));
            return 0;
        }
        case WM_KEYDOWN:
            wndimpl::ForwardKeyToNative(this, static_cast<UINT>(wParam));
            return 0;
        case WM_SETFOCUS:
            // The focus is passed on only if the widget lacks it, so a focus change that began in
            // the widget is not sent round again.
            if (!le->hasFocus()) le->setFocus(Qt::OtherFocusReason);
            NotifyParent(this, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParent(this, EN_KILLFOCUS);
            return 0;
        case WM_PAINT: {
            // The line edit draws itself. Creating the paint context is still needed, as it marks
            // the area as painted and ends the request.
            CPaintDC dc(this);
            return 0;
        }
        case WM_ERASEBKGND:
            return TRUE;
        case EM_SETSEL:
            SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case EM_GETSEL: {
            int s = 0, e = 0;
            GetSel(s, e);
            return MAKELPARAM(s, e);
        }
        case EM_LIMITTEXT:
            SetLimitText(static_cast<UINT>(wParam));
            return 0;
        case EM_REPLACESEL:
            le->insert(QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : ""));
            return 0;
        case EM_SETREADONLY:
            le->setReadOnly(wParam != 0);
            return TRUE;
        default:
            return CWnd::DefWindowProc(msg, wParam, lParam);
    }
}

void CEdit::SetSel(int start, int end, BOOL) {
    QLineEdit* le = LineEdit(this);
    if (!le) return;
    const int len = static_cast<int>(le->text().size());
    // A start of -1 removes the selection, and an end of -1 means the end of the text. In a text
    // of 5 characters (0, -1) selects everything, and (4, 2) is swapped to 2..4.
    if (start == -1) {
        le->deselect();
        return;
    }
    if (end < 0 || end > len) end = len;
    start = std::clamp(start, 0, len);
    if (start > end) std::swap(start, end);
    le->setSelection(start, end - start);
    // A selection of length zero is a request to move the caret, so it is placed explicitly.
    if (start == end) le->setCursorPosition(start);
}

void CEdit::GetSel(int& start, int& end) const {
    QLineEdit* le = LineEdit(this);
    start = end = 0;
    if (!le) return;
    // Without a selection both ends report the caret, so a caller can save the result and hand it
    // back to SetSel.
    if (le->hasSelectedText()) {
        start = le->selectionStart();
        end = start + static_cast<int>(le->selectedText().size());
    } else {
        start = end = le->cursorPosition();
    }
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
    if (QLineEdit* le = LineEdit(this)) le->insert(Q(text));
}

// The limit applies to typing only; text set by the program may be longer, as in Windows.
void CEdit::SetLimitText(UINT max) { m_limit = max == 0 ? 0x7FFFFFFE : max; }

UINT CEdit::GetLimitText() const { return m_limit; }

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    QLineEdit* le = LineEdit(this);
    if (!le) return FALSE;
    le->setReadOnly(readOnly != FALSE);
    // The style bit is kept in step with the widget, so code that reads the window's style sees
    // the present state and not the one at creation.
    if (readOnly)
        m_impl->style |= ES_READONLY;
    else
        m_impl->style &= ~ES_READONLY;
    return TRUE;
}

void CEdit::SetPasswordChar(char ch) {
    QLineEdit* le = LineEdit(this);
    if (!le) return;
    // Any character masks (the toolkit draws its own bullet); 0 shows the text again.
    le->setEchoMode(ch ? QLineEdit::Password : QLineEdit::Normal);
    if (ch)
        m_impl->style |= ES_PASSWORD;
    else
        m_impl->style &= ~ES_PASSWORD;
}

bool CEdit::IsMasked() const {
    QLineEdit* le = LineEdit(this);
    return le && le->echoMode() == QLineEdit::Password;
}

void CEdit::Clear() {
    if (QLineEdit* le = LineEdit(this)) le->del();
}
void CEdit::Copy() {
    if (QLineEdit* le = LineEdit(this)) le->copy();
}
void CEdit::Cut() {
    if (QLineEdit* le = LineEdit(this)) le->cut();
}
void CEdit::Paste() {
    if (QLineEdit* le = LineEdit(this)) le->paste();
}

// ---- CComboBox ----

namespace {
QComboBox* Combo(const CWnd* w) { return w->m_impl ? static_cast<QComboBox*>(w->m_impl->native) : nullptr; }

class ComboWidget : public QComboBox, public ItemStore {
  public:
    ComboWidget(CWnd* w, QWidget* parent) : QComboBox(parent), wnd(w) {
        // The list's placement and the box's text room come from the application's style: a style set
        // on each box would make its drop-down list at once, long before anyone opens it.
        // The most entries a drop-down shows before it scrolls (as Windows' common controls do); the
        // toolkit shortens the list further to the screen.
        setMaxVisibleItems(30);
    }
    CWnd* wnd;

    // The room of the closed box's text and the font it is drawn in.
    int TextRoom() const {
        // The style is asked where it puts the text, as the width taken by the arrow and the
        // borders depends on it.
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        return field.width() - 2;  // the label is drawn one pixel in from each side
    }
    QFont TextFont() const { return gdi::FitTextFont(font(), currentText(), TextRoom()); }

    void showPopup() override {
        // The notice goes out before anything is measured, so a parent that fills the list on
        // CBN_DROPDOWN gets a list wide enough for its new entries.
        if (Live(wnd)) NotifyParent(wnd, CBN_DROPDOWN);
        // The list is at least as wide as its longest entry, so no entry is cut.
        int widest = 0;
        const QFontMetrics fm(view()->font());
        for (int i = 0; i < count(); ++i) widest = std::max(widest, fm.horizontalAdvance(itemText(i)));
        // With a longest entry of 120 pixels the list is at least 136 wide. When there are more
        // entries than fit at once, the scroll bar's width is added, so that the bar does not
        // cover the text.
        int extra = 16;
        if (count() > maxVisibleItems()) extra += view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        view()->setMinimumWidth(widest + extra);
        QComboBox::showPopup();
    }
    void hidePopup() override {
        // The toolkit also calls this for a list that is not open (whenever the box is disabled, as its
        // window is when a modal dialog comes up); Windows tells the parent only of a list that closes.
        const bool open = ListMade() && view()->isVisible();
        QComboBox::hidePopup();
        // Whether the list was open has to be read before it closes, and the parent is told
        // afterwards. A handler that calls GetDroppedState then finds it closed.
        if (open && Live(wnd)) NotifyParent(wnd, CBN_CLOSEUP);
    }

    // Whether the drop-down list has been built (the toolkit builds it when first asked for).
    bool ListMade() const { return findChild<QAbstractItemView*>() != nullptr; }

  protected:
    void changeEvent(QEvent* e) override {
        // On a font change the toolkit builds the drop-down list to hand it the font, at start for every
        // box given its font. A list built later inherits the box's font, so until then the box alone
        // takes it.
        if (e->type() == QEvent::FontChange && !ListMade()) {
            QWidget::changeEvent(e);
            return;
        }
        QComboBox::changeEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        // An editable box is coloured like an edit and a pure list choice like a list box, and the
        // parent gets the matching message on every paint.
        wndimpl::ApplyCtlColor(wnd, isEditable() ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
        if (isEditable()) {
            QComboBox::paintEvent(e);
            return;
        }
        // As the toolkit paints a closed list, with the chosen entry's text fitted to the room it has.
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        painter.setFont(TextFont());
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }
};

ComboWidget* CW(const CWnd* w) { return static_cast<ComboWidget*>(Combo(w)); }
}  // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CreateWindowInternal(0, "", style, rect, parent, id, nullptr, nullptr)) return FALSE;
    // The rectangle's height includes the dropped list; the closed box is one line high.
    QFontMetrics fm(gdi::DefaultFont()->Font());
    // The closed height is the text's ascent and descent plus 8 pixels. With 12 and 4 that is 24,
    // even if the caller passed a rectangle 200 high to make room for the list. A smaller
    // rectangle is respected, and a negative height ends as 0.
    int h = std::min<int>(rect.bottom - rect.top, fm.ascent() + fm.descent() + 8);
    SetWindowPos(nullptr, 0, 0, rect.right - rect.left, std::max(h, 0),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CComboBox::PreCreateWindowImpl() {
    auto* cb = new ComboWidget(this, m_impl->client);
    // The low two bits hold the kind of combo box. The dropped and the simple kind have a text
    // field, and the remaining one allows a choice from the list only.
    const DWORD type = m_impl->style & 0x3;
    cb->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    // Without this the toolkit would add a typed text to its list on Enter, and that row would
    // have no partner in texts and itemdata.
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->setFont(gdi::DefaultFont()->Font());
    cb->setFocusPolicy(Qt::StrongFocus);
    m_impl->native = cb;
    wndimpl::RouteNativeInput(this, cb, false);
    if (cb->lineEdit()) {
        wndimpl::RouteNativeInput(this, cb->lineEdit(), false);
        // textEdited reports typing only. A text set through WM_SETTEXT or SetCurSel does not send
        // CBN_EDITCHANGE.
        QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [this](const QString&) {
            if (Live(this)) NotifyParent(this, CBN_EDITCHANGE);
        });
    }
    // activated stands for a choice made by the user, so a selection set by the program stays
    // silent. The parent hears two notices, and the control is checked again between them because
    // the first handler may close the window.
    QObject::connect(cb, QOverload<int>::of(&QComboBox::activated), cb, [this](int) {
        if (!Live(this)) return;
        NotifyParent(this, CBN_SELCHANGE);
        if (Live(this)) NotifyParent(this, CBN_SELENDOK);
    });
    ShowSized(cb, m_impl->client);
}

LRESULT CComboBox::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    ComboWidget* cb = CW(this);
    if (!cb) return CWnd::DefWindowProc(msg, wParam, lParam);
    switch (msg) {
        case WM_SETTEXT:
            if (cb->isEditable()) {
                cb->setEditText(QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : ""));
                return TRUE;
            }
            return CB_ERR;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: {
            // A box without a text field answers from texts, which holds the bytes as they were
            // given, and with an empty text when nothing is chosen.
            std::string s = cb->isEditable()          ? cb->currentText().toStdString()
                            : cb->currentIndex() >= 0 ? cb->texts[static_cast<size_t>(cb->currentIndex())]
                                                      : std::string();
            if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(s.size());
            if (!lParam || wParam == 0) return 0;
            size_t n = std::min<size_t>(s.size(), wParam - 1);
            std::memcpy(reinterpret_cast<char*>(lParam), s.data(), n);
            reinterpret_cast<char*>(lParam)[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_SETFOCUS:
            if (!cb->hasFocus()) cb->setFocus(Qt::OtherFocusReason);
            NotifyParent(this, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParent(this, CBN_KILLFOCUS);
            return 0;
        case WM_PAINT: {
            CPaintDC dc(this);
            return 0;
        }
        case WM_ERASEBKGND:
            return TRUE;
        default:
            return CWnd::DefWindowProc(msg, wParam, lParam);
    }
}

int CComboBox::InsertString(int index, LPCTSTR text) {
    ComboWidget* cb = CW(this);
    if (!cb) return CB_ERR;
    int n = static_cast<int>(cb->texts.size());
    // An index outside the list appends. The position is not adjusted for CBS_SORT: only AddString
    // looks for the sorted place.
    if (index < 0 || index > n) index = n;
    cb->texts.insert(cb->texts.begin() + index, text ? text : "");
    cb->itemdata.insert(cb->itemdata.begin() + index, 0);
    // Changing the items can move the toolkit's current row. With the signals blocked, such a move
    // by the program does not look like an event to anything connected.
    QSignalBlocker block(cb);
    // The toolkit selects the first entry when it is put into an empty box, so the state before
    // the insertion is noted and no selection is restored if there was none.
    const bool hadSelection = cb->currentIndex() >= 0 && cb->count() > 0;
    cb->insertItem(index, Q(text));
    if (!hadSelection) cb->setCurrentIndex(-1);  // a new item does not select itself
    return index;
}

int CComboBox::AddString(LPCTSTR text) {
    ComboWidget* cb = CW(this);
    if (!cb) return CB_ERR;
    int at = (GetStyle() & CBS_SORT) ? SortedPosition(cb->texts, text ? text : "")
                                     : static_cast<int>(cb->texts.size());
    return InsertString(at, text);
}

int CComboBox::DeleteString(UINT index) {
    ComboWidget* cb = CW(this);
    // The index is unsigned, so a negative value passed by a caller becomes very large and is
    // refused here.
    if (!cb || index >= cb->texts.size()) return CB_ERR;
    cb->texts.erase(cb->texts.begin() + index);
    cb->itemdata.erase(cb->itemdata.begin() + index);
    QSignalBlocker block(cb);
    cb->removeItem(static_cast<int>(index));
    return static_cast<int>(cb->texts.size());
}

void CComboBox::ResetContent() {
    ComboWidget* cb = CW(this);
    if (!cb) return;
    cb->texts.clear();
    cb->itemdata.clear();
    QSignalBlocker block(cb);
    cb->clear();
}

int CComboBox::GetCount() const {
    ComboWidget* cb = CW(this);
    return cb ? static_cast<int>(cb->texts.size()) : CB_ERR;
}

int CComboBox::GetCurSel() const {
    ComboWidget* cb = CW(this);
    return cb && cb->currentIndex() >= 0 ? cb->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    ComboWidget* cb = CW(this);
    if (!cb) return CB_ERR;
    QSignalBlocker block(cb);
    // An index outside the list, normally -1, clears the choice and the text field. The result is
    // CB_ERR in that case too, so a caller who meant to clear should not read it as a failure.
    if (index < 0 || index >= static_cast<int>(cb->texts.size())) {
        cb->setCurrentIndex(-1);
        if (cb->isEditable()) cb->setEditText(QString());
        return CB_ERR;
    }
    cb->setCurrentIndex(index);
    return index;
}

int CComboBox::GetLBText(int index, std::string& text) const {
    ComboWidget* cb = CW(this);
    if (!cb) {
        text.clear();
        return CB_ERR;
    }
    return cb->Text(index, text);
}

int CComboBox::GetLBTextLen(int index) const {
    std::string s;
    return GetLBText(index, s);
}

int CComboBox::FindString(int startAfter, LPCTSTR prefix) const {
    ComboWidget* cb = CW(this);
    return cb ? cb->Find(startAfter, prefix, false) : CB_ERR;
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
    ComboWidget* cb = CW(this);
    return cb ? cb->Find(startAfter, text, true) : CB_ERR;
}

int CComboBox::SelectString(int startAfter, LPCTSTR prefix) {
    int i = FindString(startAfter, prefix);
    // Selects without notifying the parent, as SetCurSel does. When nothing matches, the present
    // choice stays.
    if (i >= 0) SetCurSel(i);
    return i;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    ComboWidget* cb = CW(this);
    return cb ? cb->SetData(index, data) : CB_ERR;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    ComboWidget* cb = CW(this);
    return cb ? cb->Data(index) : static_cast<DWORD_PTR>(CB_ERR);
}

void CComboBox::ShowDropDown(BOOL show) {
    ComboWidget* cb = CW(this);
    // When nobody can answer, the request is ignored, so no list is left open waiting for a
    // choice.
    if (!cb || !platform::CanWaitForUser()) return;
    if (show)
        cb->showPopup();
    else
        cb->hidePopup();
}

BOOL CComboBox::GetDroppedState() const {
    ComboWidget* cb = CW(this);
    // ListMade comes first on purpose: asking for view() would build the drop-down list just to
    // report that it is closed.
    return cb && cb->ListMade() && cb->view()->isVisible();
}

BOOL CComboBox::LimitText(int max) {
    ComboWidget* cb = CW(this);
    if (!cb || !cb->lineEdit()) return FALSE;
    // Zero or less stands for a limit of 30000 characters. A box without a text field has nothing
    // to limit and returns FALSE.
    cb->lineEdit()->setMaxLength(max <= 0 ? 30000 : max);
    return TRUE;
}

// ---- CListBox ----

namespace {
// The keys a focused list box uses itself, as the Windows list box does: the arrows, Home, End and the
// page keys move the selection, a typed character selects the next row starting with it. They stay with
// the list instead of reaching the main window's accelerators (the front panel's tuning keys).
bool ListKeepsKey(const QKeyEvent& e) {
    // Shift is not among these, so a capital letter still reaches the search further down.
    // Combinations with Ctrl, Alt or Meta are left to the accelerators.
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (e.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The moving keys are kept only without Shift, so with Shift they go on to the rest of
            // the program.
            return !(e.modifiers() & Qt::ShiftModifier);
        default:
            break;
    }
    const QString text = e.text();
    // One visible character starts a search in the list. The space bar is left out, and so are
    // keys that produce no text.
    return text.size() == 1 && text[0].isPrint() && !text[0].isSpace();
}

// A row's shown words cut behind "..." to the list's visible width: at their start for a row that shows
// its end, else at their end.
constexpr int kRowTextMargin = 2;  // pixels left and right of a row's text
constexpr int kShowsEndRole = Qt::UserRole + 1;
QString FitRow(const QAbstractItemView* view, const QFontMetrics& fm, const QString& text, bool showEnd) {
    // A viewport 100 pixels wide leaves 96 for the words, with 2 pixels kept free on each side. A
    // list narrower than its margins would give a negative width, hence the lower bound of 0
    // below.
    const int width = view->viewport()->width() - 2 * kRowTextMargin;
    return fm.elidedText(text, showEnd ? Qt::ElideLeft : Qt::ElideRight, std::max(0, width));
}

// Draws each row's words cut to the list's width; rows are as wide as the list, which never scrolls
// sideways.
class ShownWordsDelegate : public QStyledItemDelegate {
  public:
    explicit ShownWordsDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws the row without its text, so that the background, selection and focus
        // marks look as usual. The words are then drawn separately, cut to the width.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        const QRect r = opt.rect.adjusted(kRowTextMargin, 0, -kRowTextMargin, 0);
        p->save();
        p->setFont(opt.font);
        p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                       : QPalette::Text));
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                    FitRow(m_view, opt.fontMetrics, text, index.data(kShowsEndRole).toBool()));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A width of 1 keeps a long row from making the list think it has to scroll sideways. The
        // height is the normal one.
        return QSize(1, QStyledItemDelegate::sizeHint(option, index).height());
    }

  private:
    QAbstractItemView* m_view;
};

class ListWidget : public QListWidget, public ItemStore {
  public:
    ListWidget(CWnd* w, QWidget* parent) : QListWidget(parent), wnd(w) {}
    CWnd* wnd;
    bool shownWords = false;  // rows with words of their own are drawn by ShownWordsDelegate

    // The selected row as GetCurSel reports it; -1 when none.
    int SelectedRow() const {
        // In the toolkit the current row and the selected row are separate things: a row can be
        // current without being selected. Only a row that is both counts as the selection.
        return currentRow() >= 0 && currentItem() && currentItem()->isSelected() ? currentRow() : -1;
    }
    // What the row shows on the screen.
    QString Shown(int row) const {
        const QListWidgetItem* it = item(row);
        if (!it) return QString();
        // Uses the same FitRow as the delegate, so the answer contains the dots exactly where the
        // screen has them.
        return shownWords ? FitRow(this, QFontMetrics(font()), it->text(), it->data(kShowsEndRole).toBool())
                          : it->text();
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        wndimpl::ApplyCtlColor(wnd, WM_CTLCOLORLISTBOX);
        QListWidget::paintEvent(e);
    }
    // The change notice follows the selection, as the Windows list box sends it: a click or drag selects
    // the row under the pointer and the notice comes when the button is let go; a key that moved the
    // selection notifies once the row is selected.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            m_pressed = itemAt(e->position().toPoint()) != nullptr;
            if (!m_pressed) {  // below the last row: the selection stays
                e->accept();
                return;
            }
        }
        QListWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The toolkit finishes with the release first, and the flag is cleared before the parent
        // is told. The notice is the last step because its handler may refill or destroy the list.
        QListWidget::mouseReleaseEvent(e);
        if (e->button() != Qt::LeftButton || !m_pressed) return;
        m_pressed = false;
        if (count() > 0) NotifySelChange();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The release that ends a double click must not send another selection notice. The parent
        // gets LBN_DBLCLK through the itemDoubleClicked signal instead.
        m_pressed = false;
        QListWidget::mouseDoubleClickEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int before = SelectedRow();
        QListWidget::keyPressEvent(e);
        // Compares before and after, so a key that leaves the selection where it was, such as Up
        // on the first row, sends nothing.
        if (SelectedRow() != before) NotifySelChange();
    }
    // A typed character selects the next row, after the current one and round to the first, whose words
    // start with it, as in the Windows list box (no search for several characters typed in a row).
    void keyboardSearch(const QString& search) override {
        const int n = count();
        if (search.isEmpty() || n == 0) return;
        const QString key = search.left(1);
        const int from = currentRow();
        for (int k = 1; k <= n; ++k) {
            // With 5 rows and row 3 current, the rows are tried in the order 4, 0, 1, 2, 3. Typing
            // the same letter again therefore moves on to the next match. With no current row the
            // search begins at 0.
            const int row = ((from < 0 ? -1 : from) + k) % n;
            if (item(row)->text().startsWith(key, Qt::CaseInsensitive)) {
                setCurrentRow(row);
                scrollToItem(item(row));
                return;
            }
        }
    }

  private:
    void NotifySelChange() {
        // A list created without LBS_NOTIFY keeps quiet, and the test for a live window guards
        // against one closed during the event.
        if (Live(wnd) && (wnd->GetStyle() & LBS_NOTIFY)) NotifyParent(wnd, LBN_SELCHANGE);
    }
    bool m_pressed = false;  // a left press on a row, not yet let go
};
ListWidget* LW(const CWnd* w) { return w->m_impl ? static_cast<ListWidget*>(w->m_impl->native) : nullptr; }
}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateWindowInternal(0, "", style, rect, parent, id, nullptr, nullptr);
}

void CListBox::PreCreateWindowImpl() {
    auto* lw = new ListWidget(this, m_impl->client);
    lw->setFrameShape(QFrame::NoFrame);
    lw->setFont(gdi::DefaultFont()->Font());
    lw->setSelectionMode(QAbstractItemView::SingleSelection);
    lw->setFocusPolicy(Qt::StrongFocus);
    m_impl->native = lw;
    // ListKeepsKey marks the keys that belong to the list while it has the focus. The viewport is
    // routed as well, because it is the widget that receives the mouse in a scrolling view.
    wndimpl::RouteNativeInput(this, lw, false, ListKeepsKey);
    wndimpl::RouteNativeInput(this, lw->viewport(), false);
    QObject::connect(lw, &QListWidget::itemDoubleClicked, lw, [this](QListWidgetItem*) {
        if (Live(this) && (GetStyle() & LBS_NOTIFY)) NotifyParent(this, LBN_DBLCLK);
    });
    ShowSized(lw, m_impl->client);
}

LRESULT CListBox::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    ListWidget* lw = LW(this);
    if (!lw) return CWnd::DefWindowProc(msg, wParam, lParam);
    switch (msg) {
        case WM_SETFOCUS:
            if (!lw->hasFocus()) lw->setFocus(Qt::OtherFocusReason);
            return 0;
        case WM_PAINT: {
            CPaintDC dc(this);
            return 0;
        }
        case WM_ERASEBKGND:
            return TRUE;
        default:
            return CWnd::DefWindowProc(msg, wParam, lParam);
    }
}

// No signals need blocking here, unlike in the combo box: the selection notice is sent by the
// mouse and key handlers of ListWidget, so changes made by the program do not cause one.
int CListBox::InsertString(int index, LPCTSTR text) {
    ListWidget* lw = LW(this);
    if (!lw) return LB_ERR;
    int n = static_cast<int>(lw->texts.size());
    if (index < 0 || index > n) index = n;
    lw->texts.insert(lw->texts.begin() + index, text ? text : "");
    lw->itemdata.insert(lw->itemdata.begin() + index, 0);
    lw->insertItem(index, Q(text));
    return index;
}

int CListBox::AddString(LPCTSTR text) {
    ListWidget* lw = LW(this);
    if (!lw) return LB_ERR;
    int at = (GetStyle() & LBS_SORT) ? SortedPosition(lw->texts, text ? text : "")
                                     : static_cast<int>(lw->texts.size());
    return InsertString(at, text);
}

int CListBox::DeleteString(UINT index) {
    ListWidget* lw = LW(this);
    if (!lw || index >= lw->texts.size()) return LB_ERR;
    lw->texts.erase(lw->texts.begin() + index);
    lw->itemdata.erase(lw->itemdata.begin() + index);
    // takeItem removes the row and hands its ownership to the caller, so the item has to be
    // deleted here.
    delete lw->takeItem(static_cast<int>(index));
    return static_cast<int>(lw->texts.size());
}

void CListBox::ResetContent() {
    ListWidget* lw = LW(this);
    if (!lw) return;
    lw->texts.clear();
    lw->itemdata.clear();
    lw->clear();
}

int CListBox::GetCount() const {
    ListWidget* lw = LW(this);
    return lw ? static_cast<int>(lw->texts.size()) : LB_ERR;
}

int CListBox::GetCurSel() const {
    ListWidget* lw = LW(this);
    const int row = lw ? lw->SelectedRow() : -1;
    return row >= 0 ? row : LB_ERR;
}

int CListBox::SetCurSel(int index) {
    ListWidget* lw = LW(this);
    if (!lw) return LB_ERR;
    int result = LB_ERR;
    if (index < 0 || index >= static_cast<int>(lw->texts.size())) {
        // The current row and the selection are cleared one after the other, because the toolkit
        // tracks them separately. An index outside the list is the way to clear, and it returns
        // LB_ERR even so.
        lw->setCurrentRow(-1);
        lw->clearSelection();
    } else {
        lw->setCurrentRow(index);
        result = index;
    }
    return result;
}

int CListBox::GetText(int index, std::string& text) const {
    ListWidget* lw = LW(this);
    if (!lw) {
        text.clear();
        return LB_ERR;
    }
    // Gives the text the row was added with, not the words set by SetItemShownText.
    return lw->Text(index, text);
}

int CListBox::GetTextLen(int index) const {
    std::string s;
    return GetText(index, s);
}

int CListBox::FindString(int startAfter, LPCTSTR prefix) const {
    ListWidget* lw = LW(this);
    return lw ? lw->Find(startAfter, prefix, false) : LB_ERR;
}

int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
    ListWidget* lw = LW(this);
    return lw ? lw->Find(startAfter, text, true) : LB_ERR;
}

int CListBox::SelectString(int startAfter, LPCTSTR prefix) {
    int i = FindString(startAfter, prefix);
    if (i >= 0) SetCurSel(i);
    return i;
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    ListWidget* lw = LW(this);
    return lw ? lw->SetData(index, data) : LB_ERR;
}

DWORD_PTR CListBox::GetItemData(int index) const {
    ListWidget* lw = LW(this);
    return lw ? lw->Data(index) : static_cast<DWORD_PTR>(LB_ERR);
}

BOOL CListBox::SetItemShownText(int index, LPCTSTR shown, UINT cut) {
    ListWidget* lw = LW(this);
    if (!lw || !lw->Has(index)) return FALSE;
    if (!lw->shownWords) {
        // The first call switches the whole list to the delegate that cuts words to the width. The
        // sideways scroll bar goes away with it, as no row is wider than the list any more.
        lw->shownWords = true;
        lw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QAbstractItemDelegate* old = lw->itemDelegate();
        lw->setItemDelegate(new ShownWordsDelegate(lw));
        // The former delegate is deleted only if it belongs to this list, and later rather than at
        // once, since the toolkit may still be using it in the present event.
        if (old && old->parent() == lw) old->deleteLater();
    }
    QListWidgetItem* it = lw->item(index);
    it->setText(Q(shown));
    // With DT_PATH_ELLIPSIS the row keeps its end and loses its start, which suits a path whose
    // last part matters most. Otherwise the end is cut.
    it->setData(kShowsEndRole, bool(cut & DT_PATH_ELLIPSIS));
    // The tooltip shows the stored text in full. FindString, GetText and the item data go on using
    // that text, so changing the shown words does not disturb lookups.
    it->setToolTip(Q(lw->texts[static_cast<size_t>(index)].c_str()));
    return TRUE;
}

int CListBox::GetTopIndex() const {
    ListWidget* lw = LW(this);
    if (!lw) return LB_ERR;
    // Looks for the row just inside the top left corner. An empty list has none there and reports
    // 0.
    QListWidgetItem* it = lw->itemAt(2, 2);
    return it ? lw->row(it) : 0;
}

int CListBox::GetItemRect(int index, LPRECT rect) const {
    ListWidget* lw = LW(this);
    if (!lw || !rect || !lw->Has(index)) return LB_ERR;
    lw->doItemsLayout();  // rows are laid out lazily, on the event loop
    const QRect r = lw->visualItemRect(lw->item(index));
    // The row's place is known relative to the viewport. It is converted to the control's client
    // area, the coordinates in which callers of this class work.
    const QPoint at = lw->viewport()->mapTo(m_impl->client, r.topLeft());
    *rect = CRect(at.x(), at.y(), at.x() + r.width(), at.y() + r.height());
    return 0;
}

int CListBox::SetTopIndex(int index) {
    ListWidget* lw = LW(this);
    if (!lw || index < 0 || index >= static_cast<int>(lw->texts.size())) return LB_ERR;
    lw->scrollToItem(lw->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}

namespace {
// Draws a row's tab-separated segments at the list's tab stops (dialog units: a quarter of the average
// character width of the list's font).
class TabStopDelegate : public QStyledItemDelegate {
  public:
    TabStopDelegate(QObject* parent, std::vector<int> stops)
        : QStyledItemDelegate(parent), m_stops(std::move(stops)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        const QStringList segments = text.split('\t');
        // With an average character 8 pixels wide one unit is 2 pixels, so a stop at 40 lies 80
        // pixels from the row's left edge.
        const double unit = opt.fontMetrics.averageCharWidth() / 4.0;
        p->save();
        p->setFont(opt.font);
        p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                       : QPalette::Text));
        const QRect r = opt.rect.adjusted(2, 0, 0, 0);
        int x = r.left();
        for (int i = 0; i < segments.size(); ++i) {
            if (i > 0) {
                const int width = x - r.left();
                int next = -1;
                for (int stop : m_stops) {
                    const int px = static_cast<int>(stop * unit);
                    // The stop has to lie beyond the end of the preceding text. A long segment
                    // therefore skips the stops it has run past, and two segments do not overlap.
                    // The search takes the first such stop, so the stops should be in rising
                    // order.
                    if (px > width) {
                        next = px;
                        break;
                    }
                }
                // Past the last stop the next column begins 32 units after the text. With a unit
                // of 2 and text ending at 90 that is 90 + 64 = 154.
                if (next < 0) next = width + static_cast<int>(32 * unit);
                x = r.left() + next;
            }
            p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        segments[i]);
            x += opt.fontMetrics.horizontalAdvance(segments[i]);
        }
        p->restore();
    }

  private:
    std::vector<int> m_stops;
};
}  // namespace

BOOL CListBox::SetTabStops(int count, const int* stops) {
    // A negative count is taken as none, and every tab then advances by 32 units from the end of
    // the text. The delegate gets its own copy of the stops, so a new call is needed to change
    // them.
    m_tabstops.assign(stops, stops + std::max(count, 0));
    ListWidget* lw = LW(this);
    if (!lw) return FALSE;
    QAbstractItemDelegate* old = lw->itemDelegate();
    lw->setItemDelegate(new TabStopDelegate(lw, m_tabstops));
    if (old && old->parent() == lw) old->deleteLater();
    return TRUE;
}

void platform::SimulateSelect(CWnd* ctrl, int index) {
    if (!Live(ctrl) || !ctrl->m_impl->native) return;
    if (auto* cb = dynamic_cast<ComboWidget*>(ctrl->m_impl->native)) {
        if (index < 0 || index >= cb->count()) return;
        {
            // The row is changed silently and activated is then emitted by hand. The parent gets
            // the same pair of notices as from a user's choice, even if the row was chosen
            // already.
            QSignalBlocker block(cb);
            cb->setCurrentIndex(index);
        }
        emit cb->activated(index);
    } else if (auto* lw = dynamic_cast<ListWidget*>(ctrl->m_impl->native)) {
        if (index < 0 || index >= lw->count()) return;
        lw->setCurrentRow(index);
        // setCurrentRow does not pass through the mouse handlers that normally send the notice, so
        // it is sent here under the same LBS_NOTIFY condition.
        if (ctrl->GetStyle() & LBS_NOTIFY) NotifyParent(ctrl, LBN_SELCHANGE);
    }
}

std::string platform::ListRowShown(CWnd* list, int index) {
    if (!Live(list)) return std::string();
    auto* lw = dynamic_cast<ListWidget*>(list->m_impl->native);
    return lw ? lw->Shown(index).toStdString() : std::string();
}

platform::CaptionRoom platform::CaptionRoomOf(CWnd* control) {
    CaptionRoom out;
    if (!Live(control)) return out;
    if (auto* cb = dynamic_cast<ComboWidget*>(control->m_impl->native)) {
        // An editable box shows its text in a line edit without fitting, so the empty result says
        // that there is nothing to compare.
        if (cb->isEditable()) return out;
        out.room = cb->TextRoom();
        out.width = QFontMetrics(cb->TextFont()).horizontalAdvance(cb->currentText());
        return out;
    }
    if (auto* le = dynamic_cast<LineEditWidget*>(control->m_impl->native)) {
        out.room = le->TextRoom();
        out.width = le->ShownTextWidth();
        return out;
    }
    CRect rc;
    control->GetClientRect(&rc);
    const DWORD style = control->GetStyle();
    const std::string& text = control->m_impl->text;
    QString shown = ShownCaption(text);
    if (dynamic_cast<CButton*>(control)) {
        const DWORD type = style & BS_TYPEMASK;
        if (type == BS_OWNERDRAW || type == BS_GROUPBOX) return out;
        const bool pushLike = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE);
        // Mirrors CButton::Paint. For a width of 80, a default button has 80 - 2 - 4 = 74, a plain
        // push button 76, and a check box 63 after its mark and gap.
        out.room = pushLike ? rc.Width() - (type == BS_DEFPUSHBUTTON ? 2 : 0) - 4 : rc.Width() - 17;
    } else if (dynamic_cast<CStatic*>(control)) {
        shown = ShownCaption(text, !(style & SS_NOPREFIX));
        out.room = rc.Width() - ((style & SS_SUNKEN) ? 2 : 0);
        // A caption with line breaks of its own, on a label tall enough for them: its widest line.
        const QFontMetrics metrics(ControlFont(control)->Font());
        const QStringList lines = CaptionLines(text, !(style & SS_NOPREFIX));
        if (lines.size() > 1 && !(style & SS_CENTERIMAGE) && rc.Height() >= 2 * metrics.height()) {
            shown.clear();
            for (const QString& line : lines)
                if (metrics.horizontalAdvance(line) > metrics.horizontalAdvance(shown)) shown = line;
        }
    } else {
        return out;
    }
    // The width is measured in the fitted font, so a result larger than the room means that even
    // the narrowest face on offer does not show the whole caption.
    out.width = QFontMetrics(gdi::FitTextFont(ControlFont(control)->Font(), shown, out.room))
                    .horizontalAdvance(shown);
    return out;
}

CRect platform::DroppedListRectOf(CWnd* combo) {
    if (!Live(combo)) return CRect();
    auto* cb = dynamic_cast<ComboWidget*>(combo->m_impl->native);
    if (!cb || !cb->ListMade() || !cb->view()->isVisible()) return CRect();
    const QWidget* list = cb->view()->window();
    const QRect g = list->frameGeometry();
    // The rectangle is in screen coordinates, and its right and bottom edges lie just outside the
    // list. They are computed from width and height because QRect's own right() and bottom() are
    // one less.
    return CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

// ---- CScrollBar ----

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateWindowInternal(0, "", style, rect, parent, id, nullptr, nullptr);
}

bool CScrollBar::Vertical() const { return GetStyle() & SBS_VERT; }

int CScrollBar::Length() const {
    CRect rc;
    GetClientRect(&rc);
    return Vertical() ? rc.Height() : rc.Width();
}

int CScrollBar::Thickness() const {
    CRect rc;
    GetClientRect(&rc);
    int t = Vertical() ? rc.Width() : rc.Height();
    // Each arrow button is as long as the bar is thick, but the two may not take more than the
    // bar. A bar 16 thick and 20 long gets arrows of 10 and no trough between them.
    return std::max(0, std::min(t, Length() / 2));
}

void CScrollBar::ThumbSpan(int* start, int* size) const {
    const int arrow = Thickness();
    const int trough = std::max(0, Length() - 2 * arrow);
    const int range = m_max - m_min;
    // The thumb's share of the trough is the page's share of the range. For a bar 200 long with
    // arrows of 16, the range 0..99 and page 10, the trough is 168 and the thumb 168 * 10 / 100 =
    // 16. Without a page size the thumb is as long as an arrow.
    int thumb = m_page > 0 && range >= 0 ? trough * static_cast<int>(m_page) / (range + 1) : arrow;
    // Keeps the thumb at 8 pixels or more so that it can be grabbed, except in a shorter trough,
    // which it fills. Taking the smaller of 8 and the trough keeps the lower bound from passing
    // the upper one.
    thumb = std::clamp(thumb, std::min(8, trough), trough);
    const int travel = trough - thumb;
    int maxPos = GetScrollLimit();
    // During a drag the thumb follows the tracked position, while m_pos keeps its value until the
    // parent sets a new one.
    int pos = m_dragging ? m_trackPos : m_pos;
    // In the same bar the last position is 90 and the thumb has 168 - 16 = 152 pixels to travel.
    // Position 45 gives 152 * 45 / 90 = 76, so the thumb starts at 16 + 76 = 92. A range with a
    // single position would divide by zero and gives 0 instead.
    int off = maxPos > m_min ? travel * (pos - m_min) / (maxPos - m_min) : 0;
    *start = arrow + std::clamp(off, 0, travel);
    *size = thumb;
}

// The inverse of ThumbSpan: it takes the place of the thumb's leading edge and not that of the
// pointer. Offset 92 in the example above leads back to position 45.
int CScrollBar::PosFromOffset(int offset) const {
    int start = 0, size = 0;
    ThumbSpan(&start, &size);
    const int arrow = Thickness();
    const int travel = std::max(0, Length() - 2 * arrow - size);
    const int maxPos = GetScrollLimit();
    if (travel == 0) return m_min;
    // The product is formed in 64 bits, since a large range times the pixels could overflow an
    // int. Adding half the travel rounds to the nearest position, and the clamp catches a pointer
    // dragged beyond either end.
    int pos = m_min + static_cast<int>(
                          (static_cast<long long>(offset - arrow) * (maxPos - m_min) + travel / 2) / travel);
    return std::clamp(pos, m_min, maxPos);
}

int CScrollBar::GetScrollLimit() const {
    // The last page ends at m_max, so the position stops one page short of it: 99 - (10 - 1) = 90.
    // A page larger than the range would push the limit below m_min, which the next line prevents.
    int limit = m_max - (m_page > 0 ? static_cast<int>(m_page) - 1 : 0);
    return std::max(m_min, limit);
}

void CScrollBar::Notify(UINT code, int pos) {
    CWnd* p = GetParent();
    if (!Live(p)) return;
    // The position shares wParam with the code and has 16 bits there. During a drag GetScrollInfo
    // with SIF_TRACKPOS gives the full value.
    p->SendMessage(Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<int>(code), pos),
                   reinterpret_cast<LPARAM>(this));
}

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL redraw) {
    m_min = minPos;
    // A reversed range collapses to the single value minPos. Since m_min <= m_max holds after
    // this, the clamp on the next line has valid bounds.
    m_max = std::max(minPos, maxPos);
    m_pos = std::clamp(m_pos, m_min, GetScrollLimit());
    if (redraw) Invalidate();
}

void CScrollBar::GetScrollRange(int* minPos, int* maxPos) const {
    if (minPos) *minPos = m_min;
    if (maxPos) *maxPos = m_max;
}

int CScrollBar::SetScrollPos(int pos, BOOL redraw) {
    int old = m_pos;
    // The position is brought into range without a notice to the parent, so a handler for scroll
    // messages may call this freely. The result is the position before the call.
    m_pos = std::clamp(pos, m_min, GetScrollLimit());
    if (redraw) Invalidate();
    return old;
}

int CScrollBar::GetScrollPos() const { return m_pos; }

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw) {
    if (!info) return FALSE;
    // Range and page are taken over before the position is clamped, so one call can set all three
    // and the new position is judged by the new limits. Fields not named in the mask are not read.
    if (info->fMask & SIF_RANGE) {
        m_min = info->nMin;
        m_max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) m_page = info->nPage;
    if (info->fMask & SIF_POS) m_pos = info->nPos;
    m_pos = std::clamp(m_pos, m_min, GetScrollLimit());
    if (redraw) Invalidate();
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) const {
    if (!info) return FALSE;
    info->fMask = mask;
    if (mask & SIF_RANGE) {
        info->nMin = m_min;
        info->nMax = m_max;
    }
    if (mask & SIF_PAGE) info->nPage = m_page;
    if (mask & SIF_POS) info->nPos = m_pos;
    // Outside a drag the tracked position is simply the current one, so a caller need not know
    // which phase the bar is in.
    if (mask & SIF_TRACKPOS) info->nTrackPos = m_dragging ? m_trackPos : m_pos;
    return TRUE;
}

void CScrollBar::OnTimer(UINT_PTR id) {
    // The code 0xFFFF means that no arrow or trough press is being repeated, so a late timer event
    // does nothing.
    if (id != 1 || m_repeatCode == 0xFFFF) return;
    // The first wait of 350 ms is followed by steps of 50 ms while the button is held. The timer
    // is set before the parent is told, because nothing of the bar may be touched once its handler
    // has run.
    SetTimer(1, 50);
    Notify(m_repeatCode, 0);
}

void CScrollBar::Paint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    HBRUSH br = AskCtlColor(this, &dc, WM_CTLCOLORSCROLLBAR);
    if (!Live(this)) return;
    // Unlike the other controls the bar needs a filled trough, so the system's scroll bar brush
    // stands in when the parent returns none.
    dc.FillRect(&rc, br ? br : GetSysColorBrush(COLOR_SCROLLBAR));
    const bool v = Vertical();
    const int a = Thickness();
    // Turns a stretch along the bar into a rectangle across its full thickness, so that the arrows
    // and the thumb need no separate code for the two directions.
    auto box = [&](int from, int len) {
        return v ? CRect(rc.left, from, rc.right, from + len) : CRect(from, rc.top, from + len, rc.bottom);
    };
    auto button = [&](const CRect& r, bool down) {
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        if (down)
            dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        else
            dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    };
    // A range with a single value looks disabled: grey arrows and no thumb. WM_LBUTTONDOWN ignores
    // presses in the same case.
    const bool enabled = IsWindowEnabled() && m_max > m_min;
    COLORREF ink = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
    CBrush inkBrush(ink);
    CPen nullPen(PS_NULL, 0, 0);
    CBrush* ob = dc.SelectObject(&inkBrush);
    CPen* op = dc.SelectObject(&nullPen);
    for (int end = 0; end < 2; ++end) {
        CRect r = box(end == 0 ? 0 : Length() - a, a);
        // An arrow is drawn pressed while its own code is being repeated. A press in the trough or
        // a drag leaves both arrows raised.
        button(r, m_repeatCode == static_cast<UINT>(end == 0 ? SB_LINEUP : SB_LINEDOWN));
        CPoint c = r.CenterPoint();
        const int s = std::max(2, a / 4);
        POINT tri[3];
        if (v) {
            // The sign of d turns the triangle round. With arrows of 16, s is 4 and the first one
            // has d = -4: its base lies 2 pixels below the centre and its tip 3 pixels above, so
            // it points up.
            int d = end == 0 ? -s : s;
            tri[0] = CPoint(c.x - s, c.y - d / 2);
            tri[1] = CPoint(c.x + s + 1, c.y - d / 2);
            tri[2] = CPoint(c.x, c.y + d / 2 + (end == 0 ? -1 : 1));
        } else {
            int d = end == 0 ? -s : s;
            tri[0] = CPoint(c.x - d / 2, c.y - s);
            tri[1] = CPoint(c.x - d / 2, c.y + s + 1);
            tri[2] = CPoint(c.x + d / 2 + (end == 0 ? -1 : 1), c.y);
        }
        dc.Polygon(tri, 3);
    }
    // The context gets its own brush and pen back before the local ones are destroyed at the end
    // of the function.
    dc.SelectObject(ob);
    dc.SelectObject(op);
    if (enabled) {
        int start = 0, size = 0;
        ThumbSpan(&start, &size);
        if (size > 0) button(box(start, size), false);
    }
}

LRESULT CScrollBar::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // With nothing to scroll the press is dropped before the capture is taken, so no timer
            // starts and no message goes out.
            if (m_max <= m_min) return 0;
            const int off = Vertical() ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
            const int a = Thickness();
            int start = 0, size = 0;
            ThumbSpan(&start, &size);
            SetCapture();
            if (off >= start && off < start + size) {
                m_dragging = true;
                // Remembers where inside the thumb it was grabbed. Subtracting this from later
                // mouse positions keeps that point under the pointer, so the thumb does not jump
                // at the first move.
                m_dragOffset = off - start;
                m_trackPos = m_pos;
                return 0;
            }
            // In a bar 200 long with arrows of 16 and the thumb at 92..108, a press at 10 is a
            // line up, at 190 a line down (190 >= 184), at 50 a page up and at 150 a page down.
            m_repeatCode = off < a               ? SB_LINEUP
                           : off >= Length() - a ? SB_LINEDOWN
                           : off < start         ? SB_PAGEUP
                                                 : SB_PAGEDOWN;
            Invalidate();
            // The timer starts before the first notice goes out, for the parent's handler may take
            // long or close the window. The bar does not move its own thumb: the parent has to
            // answer with SetScrollPos.
            SetTimer(1, 350);
            Notify(m_repeatCode, 0);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (m_dragging) {
                const int off = Vertical() ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
                int pos = PosFromOffset(off - m_dragOffset);
                // Several pixels can belong to one position, so the parent hears of a move only
                // when the position changes. It is stored before the notice, and a handler that
                // asks for the tracked position gets the new one.
                if (pos != m_trackPos) {
                    m_trackPos = pos;
                    Invalidate();
                    Notify(SB_THUMBTRACK, pos);
                }
            }
            return 0;
        case WM_LBUTTONUP: {
            // The state is saved and then cleared before the capture is released, so the
            // WM_CAPTURECHANGED that this causes finds nothing left to cancel.
            const bool wasDragging = m_dragging;
            const bool wasRepeating = m_repeatCode != 0xFFFF;
            m_dragging = false;
            m_repeatCode = 0xFFFF;
            KillTimer(1);
            if (GetCapture() == this) ReleaseCapture();
            Invalidate();
            // The final position comes first and SB_ENDSCROLL last, for a drag as well as for a
            // repeated press. The bar already shows m_pos again, so if the parent does not set the
            // new position the thumb goes back to the old one.
            if (wasDragging) Notify(SB_THUMBPOSITION, m_trackPos);
            if (wasDragging || wasRepeating) Notify(SB_ENDSCROLL, 0);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<CWnd*>(lParam) != this) {
                // When another window takes the capture, the drag or repeat ends without a notice,
                // and the thumb belongs to m_pos again.
                m_dragging = false;
                m_repeatCode = 0xFFFF;
                KillTimer(1);
            }
            return 0;
        default:
            return CWnd::DefWindowProc(msg, wParam, lParam);
    }
}

// ---- CToolTipCtrl ----

CToolTipCtrl::~CToolTipCtrl() {
    if (m_hWnd) DestroyWindow();
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD) {
    // The control has no visible window of its own. It needs one just to receive its timers and
    // messages, while the tip itself is drawn by the toolkit.
    if (!CreateMessageOnly()) return FALSE;
    m_parent = parent;
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR toolId) {
    if (!m_hWnd || !wnd) return FALSE;
    Tool t;
    t.wnd = wnd;
    t.id = toolId;
    // A tool without a rectangle covers its whole window. This is kept as a flag, because an empty
    // rectangle would match no point at all.
    t.hasRect = rect != nullptr;
    if (rect) t.rect = *rect;
    t.text = text ? text : "";
    m_tools.push_back(t);
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId) {
    for (size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].wnd == wnd && m_tools[i].id == toolId) {
            // The tip is taken down before its tool goes. Erasing shifts the tools behind it, so
            // m_current no longer names the right one and is reset. A delay still running then
            // finds -1 and shows nothing.
            if (m_current == static_cast<int>(i)) Hide();
            m_tools.erase(m_tools.begin() + static_cast<long>(i));
            m_current = -1;
            return;
        }
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR toolId) {
    for (auto& t : m_tools)
        if (t.wnd == wnd && t.id == toolId) t.text = text ? text : "";
}

void CToolTipCtrl::GetText(std::string& text, CWnd* wnd, UINT_PTR toolId) const {
    text.clear();
    for (const auto& t : m_tools)
        if (t.wnd == wnd && t.id == toolId) text = t.text;
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(m_tools.size()); }

// Goes through a message, so code that sends TTM_ACTIVATE directly and code that calls this method
// end in the same place, DefWindowProc.
void CToolTipCtrl::Activate(BOOL active) { SendMessage(TTM_ACTIVATE, active ? TRUE : FALSE); }

int CToolTipCtrl::SetMaxTipWidth(int width) {
    int old = m_maxWidth;
    m_maxWidth = width;
    return old;
}

void CToolTipCtrl::Hide() {
    KillTimer(1);
    KillTimer(2);
    // The toolkit is called only if a tip was put up and a real screen session runs. Under the
    // manual clock OnTimer did not show one, so there is none to take down.
    if (!m_shown.empty() && !platform::IsManualClock() && QGuiApplication::instance()) QToolTip::hideText();
    m_shown.clear();
}

// The control does not see the mouse by itself: its owner must pass on the messages of the windows
// that have tools. Rectangles are compared with the message's own coordinates, so they have to be
// in the client area of the tool's window.
void CToolTipCtrl::RelayEvent(MSG* msg) {
    if (!msg || !m_hWnd || !m_active) return;
    switch (msg->message) {
        case WM_MOUSEMOVE: {
            CPoint pt(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
            int found = -1;
            for (size_t i = 0; i < m_tools.size(); ++i) {
                const Tool& t = m_tools[i];
                if (t.wnd != msg->hwnd) continue;
                if (t.hasRect && !t.rect.PtInRect(pt)) continue;
                // The first matching tool wins, so where rectangles overlap the one added earlier
                // is shown.
                found = static_cast<int>(i);
                break;
            }
            // Moving about within one tool neither restarts the delay nor takes down a tip that is
            // showing. Going to another tool, or to none, hides the tip and starts again.
            if (found == m_current) return;
            Hide();
            m_current = found;
            if (found >= 0) SetTimer(1, m_delay);
            return;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            // A click ends the tip. With m_current at -1 the next move counts as entering the tool
            // afresh and starts a new delay.
            Hide();
            m_current = -1;
            return;
        default:
            return;
    }
}

void CToolTipCtrl::OnTimer(UINT_PTR id) {
    // Both timers are meant to fire once per start, so the one that fired is stopped first. Timer
    // 1 ends the waiting time and shows the tip, timer 2 takes it down again.
    KillTimer(id);
    if (id == 2) {
        Hide();
        return;
    }
    // The list of tools may have changed while the delay ran, so the index is checked again before
    // it is used.
    if (id != 1 || m_current < 0 || m_current >= static_cast<int>(m_tools.size())) return;
    const Tool& t = m_tools[static_cast<size_t>(m_current)];
    if (!Live(t.wnd)) return;
    // The shown text is recorded under the manual clock as well, although no tip appears on the
    // screen then.
    m_shown = t.text;
    if (!platform::IsManualClock() && QGuiApplication::instance()) {
        QToolTip::showText(QCursor::pos(), QString::fromStdString(m_shown), t.wnd->m_impl->client);
    }
    SetTimer(2, 5000);
}

LRESULT CToolTipCtrl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == TTM_ACTIVATE) {
        m_active = wParam != 0;
        // Switching off also drops a delay that is still running and forgets the tool, so after
        // switching on again the next mouse move starts from the beginning.
        if (!m_active) {
            Hide();
            m_current = -1;
        }
        return 0;
    }
    return CWnd::DefWindowProc(msg, wParam, lParam);
}
