// The rotor page's readouts: the present-bearing label beside the bearing edit and the "Moving" label,
// which the rotor code (local, or the remote-base server's reports) drives rather than any page rule.
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "settingswin/settings_window.h"

namespace {

constexpr int kRotorPage = 6;

bool WindowOpen() { return g_transops && g_transops->GetSafeHwnd(); }

}  // namespace

void CTransOps::ShowPresentBearing(const std::string& bearing) {
    if (m_own.rotorNow && m_own.rotorNow->GetSafeHwnd()) m_own.rotorNow->SetWindowText(bearing.c_str());
}

std::string CTransOps::PresentBearing() const {
    return m_own.rotorNow && m_own.rotorNow->GetSafeHwnd() ? m_own.rotorNow->GetWindowTextString()
                                                           : std::string();
}

void CTransOps::ShowMovingLabel(int moving) {
    // Another page keeps it hidden; the next report after the rotor page comes back shows it again.
    if (m_shownPage != kRotorPage) return;
    ShowRow("Moving", moving != 0);
}

void ShowRotorBearing(const char* bearing) {
    if (!WindowOpen() || bearing == nullptr) return;
    g_transops->ShowPresentBearing(std::string(bearing, strnlen(bearing, 3)));
}

void ShowRotorMoving(int moving) {
    if (WindowOpen()) g_transops->ShowMovingLabel(moving);
}
