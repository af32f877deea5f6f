// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "net/net_radios.h"

void PanCenter() { WriteTrace("pending PanCenter"); }

void OpenSockhubLink() { WriteTrace("pending OpenSockhubLink"); }

void SetTCIFreq(int /*vfo*/, const char* /*cmd*/, int /*len*/) { WriteTrace("pending SetTCIFreq"); }

void SetTCIFilterBand(int /*vfo*/, int /*low*/, int /*high*/) { WriteTrace("pending SetTCIFilterBand"); }

void SetTCIRxChannelEnable(int /*vfo*/, int /*mute*/) { WriteTrace("pending SetTCIRxChannelEnable"); }

void SetTCIVolume(int /*vfo*/, int /*gain*/) { WriteTrace("pending SetTCIVolume"); }

void SetTCIRxBalance(int /*vfo*/, int /*balance*/) { WriteTrace("pending SetTCIRxBalance"); }

void SetTCIRIT(int /*vfo*/, int /*offset*/) { WriteTrace("pending SetTCIRIT"); }

void SetTCIRITOn(int /*vfo*/, int /*on*/) { WriteTrace("pending SetTCIRITOn"); }

void SetTCIXIT(int /*vfo*/, int /*offset*/) { WriteTrace("pending SetTCIXIT"); }

void SetTCIXITOn(int /*vfo*/, int /*on*/) { WriteTrace("pending SetTCIXITOn"); }

void SetTCIAgcMode(int /*vfo*/, char /*mode*/) { WriteTrace("pending SetTCIAgcMode"); }

void SetTCIAgcGain(int /*vfo*/, int /*value*/) { WriteTrace("pending SetTCIAgcGain"); }

void SetTCIDrive(int /*power*/) { WriteTrace("pending SetTCIDrive"); }

void SetTCICWWPN(int /*wpm*/) { WriteTrace("pending SetTCICWWPN"); }

void SetTCICWCHAR(const std::string& /*text*/) { WriteTrace("pending SetTCICWCHAR"); }

void StopTCICWMacros() { WriteTrace("pending StopTCICWMacros"); }

void SendTCIPoll(int /*rx*/) { WriteTrace("pending SendTCIPoll"); }

void ResendTCICommand() { WriteTrace("pending ResendTCICommand"); }

void ConnectPGXL() { WriteTrace("pending ConnectPGXL"); }

void GetPGXLStatus() { WriteTrace("pending GetPGXLStatus"); }

void SetPGXLmeffa(int /*state*/) { WriteTrace("pending SetPGXLmeffa"); }

void ProcessAmpWindow() { WriteTrace("pending ProcessAmpWindow"); }

void SendB26() { WriteTrace("pending SendB26"); }

void RemoteClientPoll() { WriteTrace("pending RemoteClientPoll"); }

void RemoteServerPoll() { WriteTrace("pending RemoteServerPoll"); }

void RemoteRecv() { WriteTrace("pending RemoteRecv"); }

void RemoteLinkTimeout() { WriteTrace("pending RemoteLinkTimeout"); }

void RemoteLogOff() { WriteTrace("pending RemoteLogOff"); }

void CloseRemoteLink(int /*reason*/) { WriteTrace("pending CloseRemoteLink"); }

void SendKeepAlive() { WriteTrace("pending SendKeepAlive"); }

void OnSockRemoteConnect(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending OnSockRemoteConnect"); }

void sendtopartner(const char* /*payload*/, int /*len*/, int /*type*/) {
    WriteTrace("pending sendtopartner");
}

void CallSaveTimeout() { WriteTrace("pending CallSaveTimeout"); }

void WriteCallLog(int /*on*/) { WriteTrace("pending WriteCallLog"); }


// ---- Main-window members of the network links ----

#include "core/main_win.h"

