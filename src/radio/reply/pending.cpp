// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include <string>

#include "core/trace_log.h"
#include "radio/reply/radio_reply.h"

// ---- Main-window members of this path ----

#include "core/main_win.h"
