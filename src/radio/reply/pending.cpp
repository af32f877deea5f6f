// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include <string>

#include "core/trace_log.h"
#include "radio/reply/radio_reply.h"

void rx320transfer() { WriteTrace("pending rx320transfer"); }

void ReadRx320() { WriteTrace("pending ReadRx320"); }

void ReadRx331() { WriteTrace("pending ReadRx331"); }

void ReadSecondK2() { WriteTrace("pending ReadSecondK2"); }

// ---- Main-window members of this path ----

#include "core/main_win.h"


void SetTransverterOffset(int /*n*/, int /*on*/) { WriteTrace("pending SetTransverterOffset"); }

