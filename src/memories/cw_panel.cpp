// The CW keyboard panel's faces that the sender writes: the pending-text line and the paddle echo.
#include "core/main_win.h"
#include "memories/memories.h"

void ShowCwPanelText(const std::string& text) {
    if (!g_cwpanel || !g_cwpanel->GetSafeHwnd()) return;
    if (CWnd* area = g_cwpanel->GetDlgItem(kCwTextArea)) area->SetWindowText(text);
}

void ShowCwEchoLine(const std::string& text) {
    if (!g_cwpanel || !g_cwpanel->GetSafeHwnd()) return;
    if (CWnd* line = g_cwpanel->GetDlgItem(kCwEchoLabel)) line->SetWindowText(text);
}
