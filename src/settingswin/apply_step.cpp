// The settings window's apply step: its stages in their fixed order (see apply_step.h).
#include "settingswin/apply_step.h"

#include "core/main_win.h"
#include "core/trace_log.h"
#include "settingswin/settings_window.h"

void CMainWin::OnTxOpsPanelChanged() {
    if (!g_transops) return;
    // A setting whose control was never made keeps its loaded value.
    CTransOps::ExistingControlsOnly quiet(g_transops);
    int resend = 0;
    apply::ApplyAmplifierLinkPorts(*g_transops, resend);
    apply::ApplyOperatingOptions(*g_transops, resend);
    WriteTrace("init txops 3");
    OnTxOpsPanelChangedPart2(resend);
    WriteTrace("init txops end");
}
