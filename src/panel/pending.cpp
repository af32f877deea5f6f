// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "panel/swl_panel.h"

void CSwlPanel::OnSwapABAsn() { WriteTrace("pending CSwlPanel::OnSwapABAsn"); }

void CSwlPanel::OnMon() { WriteTrace("pending CSwlPanel::OnMon"); }

void CSwlPanel::OnRx2() { WriteTrace("pending CSwlPanel::OnRx2"); }
