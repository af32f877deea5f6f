// What the floating panels share: after a click the keyboard goes back to the main window.
#include "memories/memories.h"

void GiveFocusToParent(CWnd* wnd) {
    if (!wnd || !wnd->GetSafeHwnd()) return;
    if (CWnd* parent = wnd->GetParent()) parent->SetFocus();
}
