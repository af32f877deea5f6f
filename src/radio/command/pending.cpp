// Operations of this subsystem that are not built yet: each writes one trace line naming itself and
// gives the neutral answer. An operation leaves this file when it is built.

#include "core/main_win.h"
#include "core/trace_log.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"

void SendToTx500(const char* /*cmd*/, int /*len*/) { WriteTrace("pending SendToTx500"); }

double GetIfFreqMHz(double mhz) {
    WriteTrace("pending GetIfFreqMHz");
    return mhz;
}

double ComputeIfOffset(double mhz) {
    WriteTrace("pending ComputeIfOffset");
    return mhz;
}

void WakeUpRadioRX320() { WriteTrace("pending WakeUpRadioRX320"); }

void InitializeRX320() { WriteTrace("pending InitializeRX320"); }

void EndServerTransmit() { WriteTrace("pending EndServerTransmit"); }

// Until the wind-down is built, the close still saves and goes on to the exit step.
void wakeup2() {
    WriteTrace("pending wakeup2");
    SaveOper();
    if (g_mainwin) g_mainwin->SetTimer(TIMER_EXIT, 1000);
}

void AdjustPower() { WriteTrace("pending AdjustPower"); }

void SetTxTune(int /*on*/) { WriteTrace("pending SetTxTune"); }

void transmit_adj() { WriteTrace("pending transmit_adj"); }

void SendRit() { WriteTrace("pending SendRit"); }

void SetSubReceiver(int /*on*/) { WriteTrace("pending SetSubReceiver"); }

void SetVoxState(int /*on*/) { WriteTrace("pending SetVoxState"); }

void SetMicGain(int /*source*/) { WriteTrace("pending SetMicGain"); }

void SwapRadioByCoverage() { WriteTrace("pending SwapRadioByCoverage"); }

void ToggleSecondRxMute() { WriteTrace("pending ToggleSecondRxMute"); }

void SendBiteQuery() { WriteTrace("pending SendBiteQuery"); }

void SendEx1107(int /*value*/) { WriteTrace("pending SendEx1107"); }

void PlayMessageK3() { WriteTrace("pending PlayMessageK3"); }

void PlayMessageYaesu() { WriteTrace("pending PlayMessageYaesu"); }


void OnBiteTest() { WriteTrace("pending OnBiteTest"); }

void OnPlayMessage() { WriteTrace("pending OnPlayMessage"); }

void SendC1KLevel(int /*level*/) { WriteTrace("pending SendC1KLevel"); }

void StepK3Menu53() { WriteTrace("pending StepK3Menu53"); }

void SendK2SwitchStep() { WriteTrace("pending SendK2SwitchStep"); }

void OnMultiRx() { WriteTrace("pending OnMultiRx"); }


// ---- Main-window members of this path ----

#include "core/main_win.h"

void CMainWin::SetSpeechState() { WriteTrace("pending CMainWin::SetSpeechState"); }

void ProcessDisplayDS(const char* /*reply*/, int /*len*/) { WriteTrace("pending ProcessDisplayDS"); }

void VFOBChange(int /*on*/) { WriteTrace("pending VFOBChange"); }

void StartRadioByVersion() { WriteTrace("pending StartRadioByVersion"); }

void SendC1G() { WriteTrace("pending SendC1G"); }

void SetTxEq() { WriteTrace("pending SetTxEq"); }

void SetSecondRxBfo() { WriteTrace("pending SetSecondRxBfo"); }

// ---- Builders the panel-change pass calls ----

void SendCO00() { WriteTrace("pending SendCO00"); }

void SendCO01() { WriteTrace("pending SendCO01"); }

void SendCO02() { WriteTrace("pending SendCO02"); }

void SendCO03() { WriteTrace("pending SendCO03"); }

void SendVtCommand() { WriteTrace("pending SendVtCommand"); }

void SendSE0() { WriteTrace("pending SendSE0"); }

void SendSE1Band() { WriteTrace("pending SendSE1Band"); }

void TenTecTuneSequence() { WriteTrace("pending TenTecTuneSequence"); }

void SendC1RSetting(int /*value*/) { WriteTrace("pending SendC1RSetting"); }

void SendKFlags(int /*nr*/, int /*notch*/) { WriteTrace("pending SendKFlags"); }

void SendNCommands(int /*value*/) { WriteTrace("pending SendNCommands"); }

void SetTxEnableState(int /*on*/) { WriteTrace("pending SetTxEnableState"); }

void UpdateTxEnableByBand() { WriteTrace("pending UpdateTxEnableByBand"); }

int FormatAlincoFreq(double /*w*/, char* /*buf*/, int /*size*/) {
    WriteTrace("pending FormatAlincoFreq");
    return 0;  // no command
}

void SendToAlinco(const char* /*cmd*/, int /*len*/) { WriteTrace("pending SendToAlinco"); }

void ProcessXkSMeter(const char* /*reply*/) { WriteTrace("pending ProcessXkSMeter"); }

void ShowPowerReport(const char* /*report*/) { WriteTrace("pending ShowPowerReport"); }

void SetKeyerMode(int /*on*/) { WriteTrace("pending SetKeyerMode"); }
