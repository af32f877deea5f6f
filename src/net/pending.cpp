// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/trace_log.h"
#include "net/net_radios.h"

void ConnectNetworkRadio() { WriteTrace("pending ConnectNetworkRadio"); }

void CloseNetworkRadio() { WriteTrace("pending CloseNetworkRadio"); }

void LostF6000Connection() { WriteTrace("pending LostF6000Connection"); }

LRESULT OnSockMeterRead(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    WriteTrace("pending OnSockMeterRead");
    return 0;
}

void ParseFlex(const char* /*line*/, int /*len*/) { WriteTrace("pending ParseFlex"); }

void BindToGuiClient() { WriteTrace("pending BindToGuiClient"); }

void F6000Init2() { WriteTrace("pending F6000Init2"); }

void F6000SwapVfo() { WriteTrace("pending F6000SwapVfo"); }

void FindVfoSlices() { WriteTrace("pending FindVfoSlices"); }

int GetVfoAPanNumber() {
    WriteTrace("pending GetVfoAPanNumber");
    return 0;
}

void ApplyF6000Mode(const char* /*mode*/, int /*flag*/) { WriteTrace("pending ApplyF6000Mode"); }

void SetNewFlexVFO() { WriteTrace("pending SetNewFlexVFO"); }

void SetF6000AllPanDisplays() { WriteTrace("pending SetF6000AllPanDisplays"); }

void SetF6000SpotClear() { WriteTrace("pending SetF6000SpotClear"); }

void SetF6000AGC(int /*vfo*/, char /*mode*/) { WriteTrace("pending SetF6000AGC"); }

void SetF6000Audio(int /*slice*/, int /*mute*/) { WriteTrace("pending SetF6000Audio"); }

void SetF6000CheckSlice() { WriteTrace("pending SetF6000CheckSlice"); }

void SetF6000Persistence(int /*on*/) { WriteTrace("pending SetF6000Persistence"); }

void SetF6000Ping() { WriteTrace("pending SetF6000Ping"); }

void SetF6000RFGain(int /*vfo*/, int /*percent*/) { WriteTrace("pending SetF6000RFGain"); }

void SetF6000RxAntM() { WriteTrace("pending SetF6000RxAntM"); }

void SetF6000TxAntM() { WriteTrace("pending SetF6000TxAntM"); }

void SetF6000LOCK() { WriteTrace("pending SetF6000LOCK"); }

void OnF6000PanPreamp() { WriteTrace("pending OnF6000PanPreamp"); }

void SetF6000TxOut(int /*output*/, int /*on*/) { WriteTrace("pending SetF6000TxOut"); }

void SetF6000VFOInit() { WriteTrace("pending SetF6000VFOInit"); }

void SmartCatFilter(int /*index*/, int /*flag*/) { WriteTrace("pending SmartCatFilter"); }

void SetMonitorPans() { WriteTrace("pending SetMonitorPans"); }

void MonitorPartnerBands() { WriteTrace("pending MonitorPartnerBands"); }

void ChangetoMissing() { WriteTrace("pending ChangetoMissing"); }

void PanCheck() { WriteTrace("pending PanCheck"); }

void PanCenter() { WriteTrace("pending PanCenter"); }

void OpenSockhubLink() { WriteTrace("pending OpenSockhubLink"); }

void SetTCIFreq(int /*vfo*/, const char* /*cmd*/, int /*len*/) { WriteTrace("pending SetTCIFreq"); }

void SetTCIFilterBand(int /*vfo*/, int /*low*/, int /*high*/) { WriteTrace("pending SetTCIFilterBand"); }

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

void sendptt() { WriteTrace("pending sendptt"); }

void OnSock2(WPARAM /*wParam*/, LPARAM /*lParam*/) { WriteTrace("pending OnSock2"); }

void CloseNetAudio() { WriteTrace("pending CloseNetAudio"); }

// ---- Main-window members of the network links ----

#include "core/main_win.h"

void CMainWin::CheckMonitorPanAnts(int /*flag*/) { WriteTrace("pending CMainWin::CheckMonitorPanAnts"); }

void SendToEthernetRadio(const char* /*cmd*/, int /*len*/) { WriteTrace("pending SendToEthernetRadio"); }

void SetF6000Freq(int /*vfo*/, const char* /*cmd*/, int /*len*/) { WriteTrace("pending SetF6000Freq"); }

void SetF6000Split(int /*on*/) { WriteTrace("pending SetF6000Split"); }

void SetF6000APF(int /*level*/) { WriteTrace("pending SetF6000APF"); }

void SetF6000NB(int /*level*/) { WriteTrace("pending SetF6000NB"); }

void SetF6000WNB(int /*level*/) { WriteTrace("pending SetF6000WNB"); }

void SetF6000NR(int /*on*/) { WriteTrace("pending SetF6000NR"); }

void SetF6000ANF(int /*on*/) { WriteTrace("pending SetF6000ANF"); }

void SetF6000Delay(int /*ms*/) { WriteTrace("pending SetF6000Delay"); }
void SetF6000TX(int /*slice*/) { WriteTrace("pending SetF6000TX"); }

void SetF6000AudioPan(int /*slice*/, int /*pan*/) { WriteTrace("pending SetF6000AudioPan"); }

void SetHFBTxOut(int /*on*/) { WriteTrace("pending SetHFBTxOut"); }

void AddF6000Spot(const std::string& /*call*/, const std::string& /*freqText*/) {
    WriteTrace("pending AddF6000Spot");
}

void SetF6000RIT(int /*slice*/, int /*hz*/) { WriteTrace("pending SetF6000RIT"); }

void SetF6000RITOn(int /*slice*/, int /*on*/) { WriteTrace("pending SetF6000RITOn"); }

void SegmentZoom() { WriteTrace("pending SegmentZoom"); }

void BandZoom() { WriteTrace("pending BandZoom"); }

void F6KPlay() { WriteTrace("pending F6KPlay"); }

void F6KRecord() { WriteTrace("pending F6KRecord"); }
