// The panel's command routing: each WM_COMMAND id of the face, the knob and scale notifications, to
// its handler.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/app.h"
#include "platform/menu.h"
#include "platform/strprintf.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"
#include "widgets/numeric_edit.h"
#include "widgets/widget_messages.h"

void RegisterPanelMenus() {
    platform::RegisterMenu(
        140u, {{0, "Meter", 0, {{431, "FWD", 0, {}}, {432, "REF", 0, {}}, {433, "SWR", 0, {}}}}});
    const char* const slices[8] = {"Slice A", "Slice B", "Slice C", "Slice D",
                                   "Slice E", "Slice F", "Slice G", "Slice H"};
    std::vector<MenuItemDef> a, b;
    for (int i = 0; i < 8; ++i) {
        a.push_back({static_cast<UINT>(5123 + i), slices[i], 0, {}});
        b.push_back({static_cast<UINT>(5131 + i), slices[i], 0, {}});
    }
    platform::RegisterMenu(40058u, {{0, "Meter", 0, a}});
    platform::RegisterMenu(40059u, {{0, "Meter", 0, b}});
}

void CSwlPanel::SendToMain(int id) {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd()) main = GetParent();
    if (main && main->GetSafeHwnd() && main != this)
        main->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

void CSwlPanel::OnPanelCommand(int id) {
    // The digit cells report their edits here; typed keys arrive as 5163 and 5172.
    if ((id >= 5155 && id <= 5162) || (id >= 5164 && id <= 5171)) return;
    // "REV" acts on its press and release (1405, 1406); its click and the "Memory" button carry nothing.
    if (id == IDC_REV || id == 145) return;
    if (BandOfButton(id) >= 0) {
        OnBandButton(id);
        return;
    }
    if (id >= 401 && id <= 412) {
        static void (CSwlPanel::*const presets[12])() = {
            &CSwlPanel::OnFilterPreset1,  &CSwlPanel::OnFilterPreset2,  &CSwlPanel::OnFilterPreset3,
            &CSwlPanel::OnFilterPreset4,  &CSwlPanel::OnFilterPreset5,  &CSwlPanel::OnFilterPreset6,
            &CSwlPanel::OnFilterPreset7,  &CSwlPanel::OnFilterPreset8,  &CSwlPanel::OnFilterPreset9,
            &CSwlPanel::OnFilterPreset10, &CSwlPanel::OnFilterPreset11, &CSwlPanel::OnFilterPreset12};
        (this->*presets[id - 401])();
        return;
    }
    if (id >= 1416 && id <= 1427) {
        SelectFilterB(GetFilterPresetFilter(id - 1415));
        return;
    }
    if (id >= 40034 && id <= 40039) {
        static void (CSwlPanel::*const agc[6])() = {&CSwlPanel::OnAgcFast, &CSwlPanel::OnAgcMed,
                                                    &CSwlPanel::OnAgcSlow, &CSwlPanel::OnAgcOff,
                                                    &CSwlPanel::OnAgcCust, &CSwlPanel::OnAgcFixed};
        (this->*agc[id - 40034])();
        return;
    }
    if (id >= 40052 && id <= 40057) {
        static void (CSwlPanel::*const agcB[6])() = {&CSwlPanel::OnAgcBFast, &CSwlPanel::OnAgcBMed,
                                                     &CSwlPanel::OnAgcBSlow, &CSwlPanel::OnAgcBOff,
                                                     &CSwlPanel::OnAgcBCust, &CSwlPanel::OnAgcBFixed};
        (this->*agcB[id - 40052])();
        return;
    }
    if (id >= 5123 && id <= 5138) {
        static void (CSwlPanel::*const slices[16])() = {
            &CSwlPanel::OnVfoASliceA, &CSwlPanel::OnVfoASliceB, &CSwlPanel::OnVfoASliceC,
            &CSwlPanel::OnVfoASliceD, &CSwlPanel::OnVfoASliceE, &CSwlPanel::OnVfoASliceF,
            &CSwlPanel::OnVfoASliceG, &CSwlPanel::OnVfoASliceH, &CSwlPanel::OnVfoBSliceA,
            &CSwlPanel::OnVfoBSliceB, &CSwlPanel::OnVfoBSliceC, &CSwlPanel::OnVfoBSliceD,
            &CSwlPanel::OnVfoBSliceE, &CSwlPanel::OnVfoBSliceF, &CSwlPanel::OnVfoBSliceG,
            &CSwlPanel::OnVfoBSliceH};
        (this->*slices[id - 5123])();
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
    const bool kenwoodCuts = IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000;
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
            if (g_k2 == model::kK2 || IsK3Group()) {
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
        case IDC_PREAMP_ATTN:
            OnPreampAttn();
            return;
        case 6126:
            OnPreampAttnAlt();
            return;
        case 5067:
            OnPreamp();
            return;
        case 5152:
            OnPreampAlt();
            return;
        case IDC_NR:
            OnNr();
            return;
        case IDC_ANF:
            OnAnf();
            return;
        case 5938:
            OnAutoNotch();
            return;
        case 6117:
            ShowDspState();
            return;
        case IDC_TUNE:
            OnTuneRefresh();
            return;
        case 6200:
            OnAnt1Ant2();
            return;
        case IDC_MUTE:
            OnMuteSvMem();
            return;
        case IDC_VOX:
            OnVox();
            return;
        case IDC_SPOT:
            OnSpot();
            return;
        case 1517:
            OnSpotAlt();
            return;
        case IDC_METER_SELECT:
            OnMeterSelect();
            return;
        case 431:
            OnMeterFwd();
            return;
        case 432:
            OnMeterRef();
            return;
        case 433:
            OnMeterSwr();
            return;
        case IDC_PTT:
            OnPtt();
            return;
        case 5937:
            OnPttHold();
            return;
        case IDC_XMIT_DISABLE:
            OnXmitDisable();
            return;
        case IDC_MON:
            OnMon();
            return;
        case 5936:
            OnRxLoop();
            return;
        case 5192:
            OnQsk();
            return;
        case 5117:
            OnVfoBNudgeUp();
            return;
        case 5116:
            OnVfoBNudgeDown();
            return;
        case 5191:
            OnDefault();
            return;
        case IDC_TX_SCALE:
            OnTxScale();
            return;
        case 420:
            OnRecall();
            return;
        case 422:
            OnScan();
            return;
        case 419:
            OnStore();
            return;
        case 5225:
            OnMPreAm();
            return;
        case 5226:
            OnMPreAmAlt();
            return;
        case 1514:
        case 1515:
            OnKeyerSpeedStep(id == 1515);
            return;
        case 563:
            OnSquelchView();
            return;
        case IDC_PREAMP_ATTN_B:
        case 6133:
            OnAttnB(id == 6133);
            return;
        case 2711:
        case 2702:
        case 2703:
        case 2636:
            OnToggleButton(id);
            return;
        case IDC_MANMD:
            OnManMD();
            return;
        case 6150:
            OnUserProgram1();
            return;
        case 6151:
            OnUserProgram2();
            return;
        case 6152:
            OnUserProgram3();
            return;
        case 6108:
            OnDspButton();
            return;
        case 6109:
            OnFil1();
            return;
        case 6110:
            OnFil2();
            return;
        case 6111:
            OnFil3();
            return;
        case 6112:
            OnFil4();
            return;
        case 6113:
            OnNr1Button();
            return;
        case 6114:
            OnAnotchButton();
            return;
        case 6115:
            OnNrLevelStep();
            return;
        case 424:
            OnTime();
            return;
        case 589:
            OnCwMemory1();
            return;
        case 590:
            OnCwMemory2();
            return;
        case 591:
            OnCwMemory3();
            return;
        case 592:
            OnCwMemory4();
            return;
        case 593:
            OnCwMemory5();
            return;
        case 598:
            OnCwMemoryRepeat();
            return;
        case 560:
            OnIdButton();
            return;
        case 1513:
            OnIdNow();
            return;
        case 5142:
            OnSwapABAsn();
            return;
        case 1554:
            OnFixPans();
            return;
        case 5193:
            OnQskAlt();
            return;
        case 5216:
            OnClearSpots();
            return;
        case IDC_VOLUME_LINK:
            OnVolumeLink();
            return;
        case 5100:
            OnMicSelect();
            return;
        case 5112:
        case 5113:
            OnLogOnOff(id == 5112);
            return;
        case IDC_TX_ANT:
            OnTxAntenna();
            return;
        case IDC_RX_ANT:
            OnRxAntenna();
            return;
        case 2614:
            OnRx2Antenna();
            return;
        case 2617:
            OnRx2RxAntenna();
            return;
        case 2501:
            OnTransverter();
            return;
        case 2619:
            OnTransverterAlt();
            return;
        case 2641:
        case 2643:
        case 2645:
        case 5239:
        case 2647:
        case 2648:
        case 2495:
        case 2615:
            OnNetworkButton(id);
            return;
        case 564:
        case 566:
        case 567:
        case 568:
        case 569:
        case 570:
        case 576:
        case 594:
        case 595:
            OnTunerButton(id);
            return;
        case 555:
            OnAmTn();
            return;
        default:
            break;
    }
    OnSimpleButton(id);
}

// The buttons whose whole job is one flag or one command to the main window.
void CSwlPanel::OnSimpleButton(int id) {
    CBiStateButton* b = Button(id);
    switch (id) {
        case 1553:
            if (++g_nbview > 3) g_nbview = 0;
            UpdateNbButton();
            g_noisesetting = g_nbview;
            NotifyPanelChanged();
            return;
        case 2638:
            m_psellevel = 20;
            if (CSlider* s = m_PSelSlider) s->SetPos(20);
            NotifyPanelChanged();
            return;
        case 2709:
            if (CSlider* s = m_AudioPeakSlider) {
                s->SetPos(g_yaesu20 == yaesu20::kFt3000 ? 10 : 25);
                OnSliderMessage(2700, s->GetPos());
            }
            return;
        case 1527:
            if (g_k4) return;
            if (!g_ifnbin) {
                g_ifnbin = 1;
                if (b) b->SetWindowText("IN");
            } else if (g_k2 == model::kK3DualOrK4) {
                g_ifnbin = 0;
                if (b) b->SetWindowText("in");
                g_noisesetting &= 0xff;
            }
            ShowIfNbLevel();
            NotifyPanelChanged();
            return;
        default:
            break;
    }
    struct UserKey {
        int id, code, trace;
    };
    static const UserKey keys[] = {{5085, 1, 67}, {5086, 2, 68}, {5087, 3, 69}, {5088, 4, 70},
                                   {5098, 7, 71}, {5099, 8, 72}, {5101, 10, 76}};
    for (const UserKey& k : keys)
        if (k.id == id) {
            g_keycode = k.code;
            g_tuning = -2;
            TracePanelEvent(k.trace);
            NotifyPanelChanged();
            Setfocustoparent();
            return;
        }
    WriteTrace(strprintf("CSwlPanel command %d has no handler", id));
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
