// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include <string>

#include "core/trace_log.h"
#include "radio/reply/radio_reply.h"

void TuneStep(const BYTE* record) {
    // The count goes into the line so that the knob devices' steps can be followed until this is built.
    const int count = static_cast<short>((record[1] << 8) | record[2]);
    WriteTrace("pending TuneStep " + std::to_string(count));
}

// ---- Main-window members of this path ----

#include "core/main_win.h"
