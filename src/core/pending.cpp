// Operations of the core that are not built yet: each writes one trace line naming itself and gives the
// neutral answer. An operation leaves this file when it is built.

#include "core/main_win.h"
#include "core/trace_log.h"
#include "shared/ids.h"

void GetOperAccessories() { WriteTrace("pending GetOperAccessories"); }

// Until the load chain is built, its stage that starts the one-second tick is kept here, so that the
// program's main loop runs.
void GetOper() {
    WriteTrace("pending GetOper");
    if (g_mainwin) g_mainwin->SetTimer(TIMER_ONE_SECOND, 1000);
}

void SaveOper() { WriteTrace("pending SaveOper"); }
