// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "net/net_radios.h"

void AddTCISpot(const std::string& /*call*/, const std::string& /*freqMhz*/) {
    WriteTrace("pending AddTCISpot");
}

void ClearTCISpots() { WriteTrace("pending ClearTCISpots"); }


// ---- Main-window members of the network links ----

#include "core/main_win.h"
