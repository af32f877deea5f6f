// The panel's command routing: each WM_COMMAND id of the face, the knob and scale notifications, to
// its handler.
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/app.h"
#include "platform/strprintf.h"
#include "shared/radio_state.h"
#include "widgets/numeric_edit.h"
#include "widgets/widget_messages.h"

void CSwlPanel::SendToMain(int id) {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd()) main = GetParent();
    if (main && main->GetSafeHwnd() && main != this)
        main->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

void CSwlPanel::OnPanelCommand(int id) {
    if (BandOfButton(id) >= 0) {
        OnBandButton(id);
        return;
    }
    if (id >= 401 && id <= 412) {
        OnFilterPreset(id - 400);
        return;
    }
    if (id >= 1416 && id <= 1427) {
        SelectFilterB(GetFilterPresetFilter(id - 1415));
        return;
    }
    if (id >= 40034 && id <= 40039) {
        OnAgcButton(id);
        return;
    }
    if (id >= 40052 && id <= 40057) {
        OnAgcB(id);
        return;
    }
    if (id >= 5036 && id <= 5042) {
        OnModeB(id);
        return;
    }
    if (id >= 5177 && id <= 5190) {
        OnKeypad(id);
        return;
    }
    if (id >= 701 && id <= 706) {
        OnStepPreset(id - 700);
        return;
    }
    const bool kenwoodCuts = g_k2 == 70 || g_k2 == 80 || g_k2 == 90;
    switch (id) {
        case 100:
            m_amrequest = 1;
            SetModeAM();
            return;
        case 101:
            OnUsb();
            return;
        case 102:
            OnLsb();
            return;
        case 103:
            OnCw();
            return;
        case 174:
            OnCwr();
            return;
        case 105:
            OnFm();
            return;
        case 6158:
            OnC4Fm();
            return;
        case 106:
            SetModeRTTY();
            return;
        case 175:
            SetModeData();
            return;
        case 109:
            OnSam();
            return;
        case 176:
            SetModeISB();
            return;
        case 235:
            OnModeStep();
            return;
        case 6104:
            OnUsbPreset();
            return;
        case 107:
            OnLock();
            return;
        case 164:
            OnRit();
            return;
        case 165:
            OnXit();
            return;
        case 168:
            OnSql();
            return;
        case 169:
            OnPbt();
            return;
        case 2408:
        case 2414:
            OnFilterStepA(id == 2414);
            return;
        case 2409:
        case 2415:
            OnFilterStepB(id == 2415);
            return;
        case 2418:
        case 2419:
            OnLoCutA(id == 2419);
            return;
        case 2490:
            if (g_k2 == 1 || g_k2 >= 100) {
                g_keycode = 6;
                g_tuning = -2;
                TracePanelEvent(77);
                NotifyPanelChanged();
                Setfocustoparent();
            } else if (kenwoodCuts) {
                HiCutDown();
            } else {
                HiCutUp();
            }
            return;
        case 2491:
            if (kenwoodCuts)
                HiCutUp();
            else
                HiCutDown();
            return;
        case 2632:
        case 2633:
        case 2634:
        case 2635:
            OnVfoBCut(id);
            return;
        case ID_FILTER_UPDATE:
            OnFilterUpdate();
            return;
        case 5030:
            On60mButton(5030);
            return;
        case 124:
            OnStoreScratch(1);
            return;
        case 5094:
            OnStoreScratch(2);
            return;
        case 5096:
            OnStoreScratch(3);
            return;
        case 123:
            OnRecallScratch(1);
            return;
        case 5093:
            OnRecallScratch(2);
            return;
        case 5095:
            OnRecallScratch(3);
            return;
        case 5097:
            OnRecallPreScratch();
            return;
        case 2406:
        case 2412:
        case 2410:
        case 2416:
            OnVfoAButton(id);
            return;
        case 2407:
        case 2413:
        case 2411:
        case 2417:
            OnVfoBButton(id);
            return;
        case ID_VFOA_DIGIT_KEY:
            OnKeyDigit();
            return;
        case ID_VFOB_DIGIT_KEY:
            OnKeyDigitB();
            return;
        case 233:
            OnStepUp();
            return;
        case 5010:
            OnStepDown();
            return;
        case 1201:
            OnStepButton();
            return;
        case 5044:
            ShowStepB();
            return;
        case 2479:
            OnBot();
            return;
        case 122:
            OnSplitButton();
            return;
        case 178:
            OnRepeaterOffset();
            return;
        case 225:
            OnAEqualsB();
            return;
        case 229:
        case 237:
            swapab();
            return;
        case 236:
            swapab();
            g_revheld = 0;
            return;
        case 1405:
        case 1406:
            OnRev(id == 1405);
            return;
        case 439:
            OnDualWatch();
            return;
        case 177:
            OnDiversity();
            return;
        case 5114:
            OnABAnt();
            return;
        case 5115:
            OnSMain();
            return;
        default:
            OnPendingCommand(id);
            return;
    }
}

void CSwlPanel::OnWidgetMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    switch (msg) {
        case WM_ENCODERSTEP:
            if (id == IDC_KNOB) {
                if (lParam == 3) TuneVfoAStepUp();
                if (lParam == 4) TuneVfoAStepDown();
            } else if (id == 146) {
                g_knobsteps = lParam == 3 ? 1 : -1;
                if (lParam == 3) KnobFunctionUp();
                if (lParam == 4) KnobFunctionDown();
            }
            return;
        case WM_USER + 281:
            if (id == 1301) TuneVfoAUpBy(g_step * 10);
            if (id == 1302) TuneVfoAUpBy(g_step);
            if (id == 1303) TuneVfoADownBy(g_step * 10);
            if (id == 1304) TuneVfoADownBy(g_step);
            return;
        case WM_DRAGPICK:
            OnPicked(id);
            return;
        case WM_DRAGMOVE:
            OnDragged(id);
            return;
        case WM_ENCODERMENU:
            if (id == IDC_KNOB) OnStepButton();
            return;
        default:
            return;
    }
}
