// What the operator does to the face and what its readout shows, for tests of both.
#pragma once

#include <string>

#include "panel/swl_panel.h"
#include "platform/input_sim.h"

namespace testsupport {

// A click on a control of the face, as the operator makes it.
inline void ClickFace(CWnd* wnd) {
    CRect r;
    wnd->GetClientRect(&r);
    const CPoint centre(r.Width() / 2, r.Height() / 2);
    platform::SimulateMouse(wnd, WM_LBUTTONDOWN, centre);
    platform::SimulateMouse(wnd, WM_LBUTTONUP, centre);
}

// A right click on a control of the face.
inline void RightClickFace(CWnd* wnd) {
    CRect r;
    wnd->GetClientRect(&r);
    const CPoint centre(r.Width() / 2, r.Height() / 2);
    platform::SimulateMouse(wnd, WM_RBUTTONDOWN, centre);
    platform::SimulateMouse(wnd, WM_RBUTTONUP, centre);
}

// The digits VFO A's (or VFO B's) readout shows, without its dots and blanks.
inline std::string ReadoutDigits(bool vfoB = false) {
    std::string digits;
    for (auto& cell : vfoB ? g_swlpanel->m_DigitsB : g_swlpanel->m_DigitsA)
        for (char c : cell.GetWindowTextString())
            if (c >= '0' && c <= '9') digits += c;
    return digits;
}

}  // namespace testsupport
