// Operations of the core that are not built yet: each writes one trace line naming itself and gives the
// neutral answer. An operation leaves this file when it is built.

#include "core/main_win.h"
#include "core/trace_log.h"
#include "shared/ids.h"

