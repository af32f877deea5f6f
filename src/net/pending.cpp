// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "net/net_radios.h"

void RemoteClientPoll() { WriteTrace("pending RemoteClientPoll"); }

void RemoteServerPoll() { WriteTrace("pending RemoteServerPoll"); }

void RemoteRecv() { WriteTrace("pending RemoteRecv"); }

void RemoteLinkTimeout() { WriteTrace("pending RemoteLinkTimeout"); }

void RemoteLogOff() { WriteTrace("pending RemoteLogOff"); }

void CloseRemoteLink(int /*reason*/) { WriteTrace("pending CloseRemoteLink"); }

void SendKeepAlive() { WriteTrace("pending SendKeepAlive"); }

void OnSockRemoteConnect(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending OnSockRemoteConnect"); }

void CallSaveTimeout() { WriteTrace("pending CallSaveTimeout"); }

void WriteCallLog(int /*on*/) { WriteTrace("pending WriteCallLog"); }

void sendptt() { WriteTrace("pending sendptt"); }

void OnSock2(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending OnSock2"); }

void CloseNetAudio() { WriteTrace("pending CloseNetAudio"); }

// ---- Main-window members of the network links ----

#include "core/main_win.h"

