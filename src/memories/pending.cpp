// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "memories/memories.h"

void CCWPanel::OnPopOut() { WriteTrace("pending CCWPanel::OnPopOut"); }

void CCWPanel::OnClose() { WriteTrace("pending CCWPanel::OnClose"); }

void ShowScratchPadField(int /*field*/, const std::string& /*text*/) {
    WriteTrace("pending ShowScratchPadField");
}

bool CSSBPanel::GetMemoryText(int /*n*/, std::string& /*text*/) {
    WriteTrace("pending CSSBPanel::GetMemoryText");
    return false;  // no field
}
