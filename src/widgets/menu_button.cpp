#include "widgets/menu_button.h"

#include "core/settings/settings_load.h"
#include "widgets/button_face.h"
#include "widgets/sys_color_data.h"

BOOL CMenuBtn::LoadMenu(UINT menuId) { return m_menu.LoadMenu(menuId); }

void CMenuBtn::ShowMenu() {
    m_popup = m_menu.GetSafeHmenu() ? m_menu.GetSubMenu(0) : nullptr;
    if (!m_popup) return;
    CRect r;
    GetWindowRect(&r);
    m_popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, r.left, r.bottom - 1, GetParent());
    if (!IsWindow(this)) return;
    // Let the press go without a click: a click would send the button's own id, which the parent may
    // also use as a menu command (the meter button 431 is the "FWD" item), so a cancelled menu would
    // choose it. Ending the press as a lost capture releases the pushed look and sends nothing.
    if (GetCapture() == this)
        ReleaseCapture();
    else
        SendMessage(WM_CAPTURECHANGED, 0, 0);
    // The menu ran inside this button's own paint, which drops the repaint of the released look;
    // ask for it once the paint is over.
    PostMessage(kMenuButtonRepaint);
}

LRESULT CMenuBtn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMenuButtonRepaint) {
        Invalidate(FALSE);
        return 0;
    }
    return CButton::WindowProc(msg, wParam, lParam);
}

void CMenuBtn::DrawFrame(CDC* dc, CRect* rect, bool focus) {
    widgets::DrawCornerlessFrame(dc, rect);
    if (focus) widgets::DrawCornerlessFrame(dc, rect);
}

void CMenuBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r(dis->rcItem);
    const bool pushed = (dis->itemState & ODS_SELECTED) != 0;
    const bool focus = (dis->itemState & ODS_FOCUS) != 0;
    CBrush* face = CBrush::FromHandle(g_syscolordata.hbrBtnFace);
    CBrush* oldBrush = dc->SelectObject(face);
    dc->FillRect(&r, face);
    DrawFrame(dc, &r, focus);
    widgets::DrawButtonEdge(dc, r, pushed);

    const std::string caption = GetWindowTextString();
    const CSize text = dc->GetTextExtent(caption);
    const CSize em = dc->GetTextExtent("M");
    const int height = caption.empty() ? em.cy : text.cy;
    const int boxWidth = text.cx + em.cx;
    CRect box(r.left + (r.Width() - boxWidth) / 2, r.top + (r.Height() - height) / 2, 0, 0);
    box.right = box.left + boxWidth;
    box.bottom = box.top + height;
    if (pushed) box.OffsetRect(1, 1);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(caption, &box, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);

    const int x = box.left + text.cx;
    const int y = box.top + 3;
    const POINT triangle[3] = {{x, y}, {x + 10, y}, {x + 5, y + 5}};
    CBrush ink(g_buttontextcolor);
    dc->SelectObject(&ink);
    dc->Polygon(triangle, 3);
    dc->SelectObject(oldBrush);

    if (dis->itemAction == ODA_SELECT && focus && pushed) ShowMenu();
}
