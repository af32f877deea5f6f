// Standard controls as CWnd subclasses: CStatic, CButton (push, default push, owner-drawn, check box,
// radio button, group box), CEdit (single line), CComboBox, CListBox, CScrollBar and CToolTipCtrl.
// Controls tell their parent with WM_COMMAND (id, notification code, control window), scroll bars with
// WM_HSCROLL / WM_VSCROLL, owner-drawn buttons and statics ask for WM_DRAWITEM (reflected to the
// control's DrawItem first), and every control asks its parent for colours with WM_CTLCOLOR*: the
// parent's OnCtlColor sets text and background colours on the DC and returns the background brush.
// A button's click is a press and a release inside it; its default processing of the mouse messages
// does the capture and the BN_CLICKED, so a subclass that calls the base handler keeps both.
// Plain statics (without SS_NOTIFY) let the mouse through to the window below them, as Windows labels do.
// Limits: edits are single-line; list and combo boxes are not owner-drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/wnd.h"

class CStatic : public CWnd {
  public:
    ~CStatic() override;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }
    // Owner-drawn statics (SS_OWNERDRAW) draw here unless the parent draws them in OnDrawItem.
    virtual void DrawItem(LPDRAWITEMSTRUCT dis);
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    void Paint();
    HBITMAP m_bitmap = nullptr;
    bool m_ownerDrawHandled = false;
};

class CButton : public CWnd {
  public:
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    // BST_PUSHED | BST_FOCUS | check state.
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    // Owner-drawn buttons (BS_OWNERDRAW) draw here unless the parent draws them in OnDrawItem.
    virtual void DrawItem(LPDRAWITEMSTRUCT dis);
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    void SetPushed(bool pushed);
    void Clicked();
    void Paint();
    bool m_pushed = false;
    bool m_tracking = false;
    bool m_focus = false;
    bool m_spaceDown = false;
    bool m_ownerDrawHandled = false;
    int m_check = 0;
    UINT m_action = 0x1;  // ODA_DRAWENTIRE
};

class CEdit : public CWnd {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    void SetLimitText(UINT max);
    void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    // Masks the text (any character) or shows it again (0).
    void SetPasswordChar(char ch);
    bool IsMasked() const;
    void Clear();
    void Copy();
    void Cut();
    void Paste();

  protected:
    void PreCreateWindowImpl() override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    UINT m_limit = 30000;
};

class CComboBox : public CWnd {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetLBText(int index, std::string& text) const;
    int GetLBTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR prefix) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR prefix);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    BOOL LimitText(int max);

  protected:
    void PreCreateWindowImpl() override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class CListBox : public CWnd {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetText(int index, std::string& text) const;
    int GetTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR prefix) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR prefix);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
    // The row's rectangle in the list's client coordinates (LB_ERR for no such row).
    int GetItemRect(int index, LPRECT rect) const;
    // Tab stops in dialog units (LBS_USETABSTOPS): a tab in a row moves its text on to the next stop.
    BOOL SetTabStops(int count, const int* stops);
    const std::vector<int>& GetTabStops() const { return m_tabstops; }
    // The words a row shows in place of its text, as an owner-drawn list may; the text (GetText, the
    // searches) stays as it is and becomes the row's tool tip. Shown words wider than the list are cut at
    // their end behind "..." (DT_END_ELLIPSIS) or, for a path or device name, at their start so that the
    // end shows (DT_PATH_ELLIPSIS). A list with shown words never scrolls sideways.
    BOOL SetItemShownText(int index, LPCTSTR shown, UINT cut = DT_END_ELLIPSIS);

  protected:
    void PreCreateWindowImpl() override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    std::vector<int> m_tabstops;
};

constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_DISABLENOSCROLL = 0x8;
constexpr UINT SIF_TRACKPOS = 0x10;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;

// A scroll bar control (SBS_HORZ / SBS_VERT). It does not move itself: the parent gets WM_HSCROLL or
// WM_VSCROLL with SB_* codes (and the position for SB_THUMBTRACK / SB_THUMBPOSITION) and calls
// SetScrollPos.
class CScrollBar : public CWnd {
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
    void GetScrollRange(int* minPos, int* maxPos) const;
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    int GetScrollPos() const;
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    int GetScrollLimit() const;

  protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

  private:
    bool Vertical() const;
    int Length() const;
    int Thickness() const;
    void ThumbSpan(int* start, int* size) const;
    int PosFromOffset(int offset) const;
    void Notify(UINT code, int pos);
    void Paint();
    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    UINT m_page = 0;
    int m_trackPos = 0;
    UINT m_repeatCode = 0xFFFF;  // the SB_ code repeated while a button or the trough is held
    bool m_dragging = false;
    int m_dragOffset = 0;
};

// Tooltips: texts for whole controls or rectangles of a window, shown after the mouse rests over them.
// The owner feeds mouse messages in through RelayEvent (typically from PreTranslateMessage).
class CToolTipCtrl : public CWnd {
  public:
    ~CToolTipCtrl() override;
    BOOL Create(CWnd* parent, DWORD style = 0);
    // A null rectangle makes the whole window wnd the tool.
    BOOL AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* wnd, UINT_PTR toolId = 0);
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR toolId = 0);
    void GetText(std::string& text, CWnd* wnd, UINT_PTR toolId = 0) const;
    int GetToolCount() const;
    void Activate(BOOL active);
    BOOL IsActive() const { return m_active; }
    void RelayEvent(MSG* msg);
    // Milliseconds the mouse must rest before the tip shows.
    void SetDelayTime(UINT ms) { m_delay = ms; }
    int SetMaxTipWidth(int width);
    // The text of the tip showing now ("" when none).
    const std::string& GetShownText() const { return m_shown; }

  protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

  private:
    struct Tool {
        CWnd* wnd = nullptr;
        UINT_PTR id = 0;
        bool hasRect = false;
        CRect rect;
        std::string text;
    };
    void Hide();
    std::vector<Tool> m_tools;
    int m_current = -1;
    bool m_active = true;
    UINT m_delay = 500;
    int m_maxWidth = -1;
    std::string m_shown;
    CWnd* m_parent = nullptr;
};
