// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "links/outside_links.h"

CWLInterface::CWLInterface() { WriteTrace("pending CWLInterface"); }

CWLInterface::~CWLInterface() { WriteTrace("pending ~CWLInterface"); }

void CWLInterface::RegisterMultiple(int /*instance*/) {
    WriteTrace("pending CWLInterface::RegisterMultiple");
}

short CWLInterface::SetRigStatus(short /*modeA*/, short /*modeB*/, double /*freqA*/, double /*freqB*/,
                                 short /*split*/) {
    WriteTrace("pending CWLInterface::SetRigStatus");
    return 0;
}

// ---- Main-window members of the outside-program links ----

#include "core/main_win.h"

void CMainWin::LoadHamCall() { WriteTrace("pending CMainWin::LoadHamCall"); }
