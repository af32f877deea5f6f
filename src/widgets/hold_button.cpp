/*
 * Adds separate press and release notices to an ordinary push button, and paints its face, edge
 * and caption itself. The mouse handlers send the notices to the owner synchronously and let
 * CButton do the normal click handling in between.
 */
#include "widgets/hold_button.h"

#include "core/settings/settings_load.h"
#include "widgets/button_face.h"
#include "widgets/sys_color_data.h"

CPHButton::CPHButton() = default;

void CPHButton::SetOnColor(COLORREF color) {
    m_oncolor = color;
    if (m_hWnd) Invalidate(TRUE);
}

void CPHButton::SetOffColor(COLORREF color) {
    m_offcolor = color;
    if (m_hWnd) Invalidate(TRUE);
}

void CPHButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r(dis->rcItem);
    const bool pushed = (dis->itemState & ODS_SELECTED) != 0;
    CBrush* face = CBrush::FromHandle(g_syscolordata.hbrBtnFace);
    CBrush own;
    CBrush* oldBrush;
    if (GetDlgCtrlID() == 108 && !g_whitecenter) {
        own.CreateSolidBrush(g_centerbackcolor);
        oldBrush = dc->SelectObject(&own);
    } else {
        oldBrush = dc->SelectObject(face);
    }
    dc->FillRect(&r, face);
    widgets::DrawCornerlessFrame(dc, &r);
    widgets::DrawButtonEdge(dc, r, pushed);
    const std::string caption = GetWindowTextString();
    dc->SetBkMode(TRANSPARENT);
    // An empty caption is measured as a space, so the text box still gets a line's height.
    const int h = dc->GetTextExtent(caption.empty() ? std::string(" ") : caption).cy;
    CRect text(r.left, r.top + (r.Height() - h) / 2, r.right, r.top + (r.Height() - h) / 2 + h);
    if (pushed) text.OffsetRect(1, 1);
    if (m_state == 1) dc->SetTextColor(m_oncolor);
    if (m_state == 0) dc->SetTextColor(m_offcolor);
    dc->DrawText(caption, &text, DT_CENTER | DT_SINGLELINE);
    dc->SelectObject(oldBrush);
}

void CPHButton::OnLButtonDown(UINT flags, CPoint point) {
    // The owner handles the press before CButton sees it. Its handler may destroy this button,
    // hence the window check before going on.
    if (CWnd* owner = GetOwner()) owner->SendMessage(WM_COMMAND, ID_HOLD_PRESSED, 0);
    if (IsWindow(this)) CButton::OnLButtonDown(flags, point);
}

void CPHButton::OnLButtonUp(UINT flags, CPoint point) {
    // CButton goes first because it sends the click from here, so the owner gets the release after
    // the click. The click's handler may also destroy the button.
    CButton::OnLButtonUp(flags, point);
    if (!IsWindow(this)) return;
    if (CWnd* owner = GetOwner()) owner->SendMessage(WM_COMMAND, ID_HOLD_RELEASED, 0);
}
