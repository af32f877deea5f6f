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

void otrspparse() { WriteTrace("pending otrspparse"); }

void SetAudioSource(int /*source*/) { WriteTrace("pending SetAudioSource"); }

void ReadK3PassthruPort() { WriteTrace("pending ReadK3PassthruPort"); }

void ReadPsdrCatPort() { WriteTrace("pending ReadPsdrCatPort"); }

int RadioStateChanged() {
    WriteTrace("pending RadioStateChanged");
    return 0;
}

void OnSockN1MMRead(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending OnSockN1MMRead"); }

void ExchangeRecordFile() { WriteTrace("pending ExchangeRecordFile"); }

void checkfile() { WriteTrace("pending checkfile"); }

void ReadSpotInbox() { WriteTrace("pending ReadSpotInbox"); }

void CreatePanKey() { WriteTrace("pending CreatePanKey"); }

void ClosePanKey() { WriteTrace("pending ClosePanKey"); }

void PollPanRegistry() { WriteTrace("pending PollPanRegistry"); }

void SetPanValue(const char* /*name*/, const std::string& /*value*/) { WriteTrace("pending SetPanValue"); }

void SendHFAuto(const char* /*text*/, int /*len*/) { WriteTrace("pending SendHFAuto"); }

int IPSoundCall(int /*function*/) {
    WriteTrace("pending IPSoundCall");
    return 5;  // IP-Sound control not enabled
}

// ---- Main-window members of the outside-program links ----

#include "core/main_win.h"

void CMainWin::LoadHamCall() { WriteTrace("pending CMainWin::LoadHamCall"); }

void CMainWin::OpenN1MMSocket() { WriteTrace("pending CMainWin::OpenN1MMSocket"); }

void SendToPerseus(const BYTE* /*frame*/, int /*len*/) { WriteTrace("pending SendToPerseus"); }

void SendToK3Passthru(const char* /*bytes*/, int /*len*/) { WriteTrace("pending SendToK3Passthru"); }
