// The radio front panel, as far as the control widgets call it.
#pragma once

#include "platform/wnd.h"

class CSwlPanel : public CWnd {
  public:
    // The receive filter selected now: a row of the main filter table (1 .. g_filtercount).
    int GetFilterIndex();
    // Selects a row of the main filter table as the receive filter and reports the change.
    void SelectFilter(int index);
};

// The one front panel; null until the main window has created it.
extern CSwlPanel* g_swlpanel;
extern int g_dual;     // dual watch is on
extern int g_isbside;  // ISB side of an RX-331-family receiver: 2 both, 1 lower, 0 upper
