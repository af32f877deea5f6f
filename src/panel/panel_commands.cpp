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

// Registers popup menus under the ids 140, 40058 and 40059. The id of each entry is a command that
// OnPanelCommand routes: 431 to 433 go to the meter handlers, 5123 to 5130 to the VFO A slices and
// 5131 to 5138 to the VFO B slices.
void RegisterPanelMenus() {
    platform::RegisterMenu(
        140u, {{0, "Meter", 0, {{431, "FWD", 0, {}}, {432, "REF", 0, {}}, {433, "SWR", 0, {}}}}});
    const char* const slices[8] = {"Slice A", "Slice B", "Slice C", "Slice D",
                                   "Slice E", "Slice F", "Slice G", "Slice H"};
    std::vector<MenuItemDef> a, b;
    // The offsets have to match the slice table in HandleBandAndRangeCommands: i = 2 gives 5125
    // and 5133, which lead to OnVfoASliceC and OnVfoBSliceC.
    for (int i = 0; i < 8; ++i) {
        a.push_back({static_cast<UINT>(5123 + i), slices[i], 0, {}});
        b.push_back({static_cast<UINT>(5131 + i), slices[i], 0, {}});
    }
    platform::RegisterMenu(40058u, {{0, "Meter", 0, a}});
    platform::RegisterMenu(40059u, {{0, "Meter", 0, b}});
}

// Falls back to the parent when the application has no usable main window, and drops the command
// when that has no window either. SendMessage is synchronous: flags a caller set beforehand are
// visible to the handler, and the handler has finished before the caller goes on.
void CSwlPanel::SendToMain(int id) {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd()) main = GetParent();
    // A panel that is itself the main window would otherwise get its own command back.
    if (main && main->GetSafeHwnd() && main != this)
        main->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// Tries the groups in turn, and the first that returns true ends the search. The compiler rejects
// a repeated id inside one switch but not across groups, so an id added twice goes to the earlier
// group. The mode setters also come through here with IDC_ANF and IDC_VOX, so a forced switch
// takes the same route as the button. What no group claims reaches OnSimpleButton.
void CSwlPanel::OnPanelCommand(int id) {
    if (IsCommandWithoutAction(id)) return;
    if (HandleBandAndRangeCommands(id)) return;
    if (HandleModeCommands(id)) return;
    if (HandleLockRitAndPassbandCommands(id)) return;
    if (HandleFilterAndCutCommands(id)) return;
    if (HandleSixtyMetreAndScratchPadCommands(id)) return;
    if (HandleVfoAndStepCommands(id)) return;
    if (HandleSplitAndReceiverBCommands(id)) return;
    if (HandlePreampAndDspCommands(id)) return;
    if (HandleTransmitAndMeterCommands(id)) return;
    if (HandleNudgeAndMemoryCommands(id)) return;
    if (HandleSliderButtonCommands(id)) return;
    if (HandleUserAndK2DspCommands(id)) return;
    if (HandleCwMemoryAndIdCommands(id)) return;
    if (HandleSliceRadioCommands(id)) return;
    if (HandleAntennaAndNetworkCommands(id)) return;
    if (HandleTunerCommands(id)) return;
    OnSimpleButton(id);
}

// The digit cells' edits and the REV click and "Memory" button: true when id is one of them (nothing to do).
bool CSwlPanel::IsCommandWithoutAction(int id) {
    // The digit cells report their edits here; typed keys arrive as 5163 and 5172.
    if ((id >= 5155 && id <= 5162) || (id >= 5164 && id <= 5171)) return true;
    // "REV" acts on its press and release (1405, 1406); its click and the "Memory" button carry nothing.
    if (id == IDC_REV || id == 145) return true;
    return false;
}

// The band buttons and the id ranges of presets, AGC, slices, mode B, keypad and step presets: true when
// id was one of them.
bool CSwlPanel::HandleBandAndRangeCommands(int id) {
    // A negative result means no band button. This is asked before the ranges, so a band id takes
    // precedence over them.
    if (BandOfButton(id) >= 0) {
        OnBandButton(id);
        return true;
    }
    // The range test guards the table index: 401 gives entry 0 and 412 entry 11. Widening the
    // range without adding entries would read past the table. The other tables below rest on the
    // same match.
    if (id >= 401 && id <= 412) {
        static void (CSwlPanel::*const presets[12])() = {
            &CSwlPanel::OnFilterPreset1,  &CSwlPanel::OnFilterPreset2,  &CSwlPanel::OnFilterPreset3,
            &CSwlPanel::OnFilterPreset4,  &CSwlPanel::OnFilterPreset5,  &CSwlPanel::OnFilterPreset6,
            &CSwlPanel::OnFilterPreset7,  &CSwlPanel::OnFilterPreset8,  &CSwlPanel::OnFilterPreset9,
            &CSwlPanel::OnFilterPreset10, &CSwlPanel::OnFilterPreset11, &CSwlPanel::OnFilterPreset12};
        (this->*presets[id - 401])();
        return true;
    }
    // Presets count from 1: id 1416 asks for preset 1 and 1427 for preset 12. The filter found for
    // the preset goes to SelectFilterB.
    if (id >= 1416 && id <= 1427) {
        SelectFilterB(GetFilterPresetFilter(id - 1415));
        return true;
    }
    // The entries stand in the id order that AgcButtonOf also uses: Fast at 40034, Off at 40037,
    // Fixed at 40039. With two entries swapped, a press would no longer fit the lamp that
    // AgcButtonOf gives.
    if (id >= 40034 && id <= 40039) {
        static void (CSwlPanel::*const agc[6])() = {&CSwlPanel::OnAgcFast, &CSwlPanel::OnAgcMed,
                                                    &CSwlPanel::OnAgcSlow, &CSwlPanel::OnAgcOff,
                                                    &CSwlPanel::OnAgcCust, &CSwlPanel::OnAgcFixed};
        (this->*agc[id - 40034])();
        return true;
    }
    if (id >= 40052 && id <= 40057) {
        static void (CSwlPanel::*const agcB[6])() = {&CSwlPanel::OnAgcBFast, &CSwlPanel::OnAgcBMed,
                                                     &CSwlPanel::OnAgcBSlow, &CSwlPanel::OnAgcBOff,
                                                     &CSwlPanel::OnAgcBCust, &CSwlPanel::OnAgcBFixed};
        (this->*agcB[id - 40052])();
        return true;
    }
    // One table serves both VFOs: the first eight ids are for VFO A, and 5131 gives index 8, which
    // is OnVfoBSliceA.
    if (id >= 5123 && id <= 5138) {
        static void (CSwlPanel::*const slices[16])() = {
            &CSwlPanel::OnVfoASliceA, &CSwlPanel::OnVfoASliceB, &CSwlPanel::OnVfoASliceC,
            &CSwlPanel::OnVfoASliceD, &CSwlPanel::OnVfoASliceE, &CSwlPanel::OnVfoASliceF,
            &CSwlPanel::OnVfoASliceG, &CSwlPanel::OnVfoASliceH, &CSwlPanel::OnVfoBSliceA,
            &CSwlPanel::OnVfoBSliceB, &CSwlPanel::OnVfoBSliceC, &CSwlPanel::OnVfoBSliceD,
            &CSwlPanel::OnVfoBSliceE, &CSwlPanel::OnVfoBSliceF, &CSwlPanel::OnVfoBSliceG,
            &CSwlPanel::OnVfoBSliceH};
        (this->*slices[id - 5123])();
        return true;
    }
    // The id goes on unchanged because OnModeB looks up its row by it; the range matches the seven
    // rows there.
    if (id >= 5036 && id <= 5042) {
        OnModeB(id);
        return true;
    }
    if (id >= 5177 && id <= 5190) {
        OnKeypad(id);
        return true;
    }
    if (id >= 701 && id <= 706) {
        OnStepPreset(id - 700);
        return true;
    }
    return false;
}

// The mode buttons. True when id was one of them.
bool CSwlPanel::HandleModeCommands(int id) {
    // LSB, USB, CW and CWR go through their On handlers, because these make the refusal check and
    // the CW shift that the setters lack. The data and ISB setters check for refusal themselves
    // and can be called directly.
    switch (id) {
        case 100:
            // Marks a real press, so that SetModeAM can tell a second press in AM from a call made
            // for another reason. OnModeStep does the same.
            m_amrequest = 1;
            SetModeAM();
            return true;
        case 101:
            OnUsb();
            return true;
        case 102:
            OnLsb();
            return true;
        case 103:
            OnCw();
            return true;
        case 174:
            OnCwr();
            return true;
        case 105:
            OnFm();
            return true;
        case 6158:
            OnC4Fm();
            return true;
        case 106:
            SetModeRTTY();
            return true;
        case 175:
            SetModeData();
            return true;
        case 109:
            OnSam();
            return true;
        case 176:
            SetModeISB();
            return true;
        case 235:
            OnModeStep();
            return true;
        case 6104:
            OnUsbPreset();
            return true;
        default:
            return false;
    }
}

// Lock, RIT, XIT, squelch and passband tuning. True when id was one of them.
bool CSwlPanel::HandleLockRitAndPassbandCommands(int id) {
    switch (id) {
        case 107:
            OnLock();
            return true;
        case 164:
            OnRit();
            return true;
        case 165:
            OnXit();
            return true;
        case 168:
            OnSql();
            return true;
        case 169:
            OnPbt();
            return true;
        default:
            return false;
    }
}

// The filter steps and the cut buttons of both receivers. True when id was one of them.
bool CSwlPanel::HandleFilterAndCutCommands(int id) {
    // On these radios the two high-cut buttons change places: 2490 calls HiCutDown and 2491 calls
    // HiCutUp, the reverse of the final else branches.
    const bool kenwoodCuts = IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000;
    switch (id) {
        // The comparison turns the id into the handler's argument, so two buttons share one call:
        // 2414 passes true and 2408 false. The next two pairs work the same way.
        case 2408:
        case 2414:
            OnFilterStepA(id == 2414);
            return true;
        case 2409:
        case 2415:
            OnFilterStepB(id == 2415);
            return true;
        case 2418:
        case 2419:
            OnLoCutA(id == 2419);
            return true;
        case 2490:
            // The K2 and the K3 group get a key code here instead of a call to a cut handler.
            // g_keycode and g_tuning are set before NotifyPanelChanged so that they are in place
            // when it runs, as for the key table in OnSimpleButton.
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
            return true;
        case 2491:
            if (kenwoodCuts)
                HiCutUp();
            else
                HiCutDown();
            return true;
        case 2632:
        case 2633:
        case 2634:
        case 2635:
            OnVfoBCut(id);
            return true;
        case ID_FILTER_UPDATE:
            OnFilterUpdate();
            return true;
        default:
            return false;
    }
}

// The 60 m button and the scratch pads. True when id was one of them.
bool CSwlPanel::HandleSixtyMetreAndScratchPadCommands(int id) {
    switch (id) {
        case 5030:
            On60mButton(5030);
            return true;
        // The ids aren't a run, so the pad number is spelled out: pads 1 to 3 are stored by 124,
        // 5094 and 5096 and recalled by 123, 5093 and 5095.
        case 124:
            OnStoreScratch(1);
            return true;
        case 5094:
            OnStoreScratch(2);
            return true;
        case 5096:
            OnStoreScratch(3);
            return true;
        case 123:
            OnRecallScratch(1);
            return true;
        case 5093:
            OnRecallScratch(2);
            return true;
        case 5095:
            OnRecallScratch(3);
            return true;
        case 5097:
            OnRecallPreScratch();
            return true;
        default:
            return false;
    }
}

// The VFO, FAST and step buttons and the typed digits. True when id was one of them.
bool CSwlPanel::HandleVfoAndStepCommands(int id) {
    switch (id) {
        // Four ids fall through to one handler, which gets the id to tell them apart. The VFO B
        // ids are each one higher than a VFO A id, so a mistyped digit lands on the other VFO.
        case 2406:
        case 2412:
        case 2410:
        case 2416:
            OnVfoAButton(id);
            return true;
        case 2407:
        case 2413:
        case 2411:
        case 2417:
            OnVfoBButton(id);
            return true;
        // The edits of the digit cells were already dropped by IsCommandWithoutAction; the two
        // typed-key ids lie outside its ranges and so get this far.
        case ID_VFOA_DIGIT_KEY:
            OnKeyDigit();
            return true;
        case ID_VFOB_DIGIT_KEY:
            OnKeyDigitB();
            return true;
        case 233:
            OnStepUp();
            return true;
        case 5010:
            OnStepDown();
            return true;
        case 1201:
            OnStepButton();
            return true;
        case 5044:
            ShowStepB();
            return true;
        default:
            return false;
    }
}

// Split, swap, dual watch and the second receiver. True when id was one of them.
bool CSwlPanel::HandleSplitAndReceiverBCommands(int id) {
    switch (id) {
        case 2479:
            OnBot();
            return true;
        case 122:
            OnSplitButton();
            return true;
        case 178:
            OnRepeaterOffset();
            return true;
        case 225:
            OnAEqualsB();
            return true;
        case 229:
        case 237:
            swapab();
            return true;
        // The same swap as for 229 and 237, but this id also clears g_revheld. The flag keeps its
        // old value while swapab runs.
        case 236:
            swapab();
            g_revheld = 0;
            return true;
        // Press and release arrive as separate ids, and OnRev gets true for the press. The click
        // of the same button is dropped earlier, in IsCommandWithoutAction, so it can't act as a
        // third event.
        case 1405:
        case 1406:
            OnRev(id == 1405);
            return true;
        case 439:
            OnDualWatch();
            return true;
        case 177:
            OnDiversity();
            return true;
        case 5114:
            OnABAnt();
            return true;
        case 5115:
            OnSMain();
            return true;
        default:
            return false;
    }
}

// Preamplifier, attenuator and receive DSP. True when id was one of them.
bool CSwlPanel::HandlePreampAndDspCommands(int id) {
    switch (id) {
        case IDC_PREAMP_ATTN:
            OnPreampAttn();
            return true;
        case 6126:
            OnPreampAttnAlt();
            return true;
        case 5067:
            OnPreamp();
            return true;
        case 5152:
            OnPreampAlt();
            return true;
        case IDC_NR:
            OnNr();
            return true;
        // Also reached from the mode setters: SetCwMode sends this id to take the notch away,
        // FinishVoiceOrData to give it back.
        case IDC_ANF:
            OnAnf();
            return true;
        case 5938:
            OnAutoNotch();
            return true;
        case 6117:
            ShowDspState();
            return true;
        case IDC_TUNE:
            OnTuneRefresh();
            return true;
        case 6200:
            OnAnt1Ant2();
            return true;
        case IDC_MUTE:
            OnMuteSvMem();
            return true;
        default:
            return false;
    }
}

// Transmit, keying and the meter. True when id was one of them.
bool CSwlPanel::HandleTransmitAndMeterCommands(int id) {
    switch (id) {
        // SetCwMode and FinishVoiceOrData send this id too, to take VOX off for CW and restore it
        // afterwards. They keep g_voxchange to remember that the switch-off was theirs.
        case IDC_VOX:
            OnVox();
            return true;
        case IDC_SPOT:
            OnSpot();
            return true;
        case 1517:
            OnSpotAlt();
            return true;
        case IDC_METER_SELECT:
            OnMeterSelect();
            return true;
        // 431 to 433 are the entries of the Meter menu that RegisterPanelMenus sets up, so the ids
        // have to stay equal in both places.
        case 431:
            OnMeterFwd();
            return true;
        case 432:
            OnMeterRef();
            return true;
        case 433:
            OnMeterSwr();
            return true;
        case IDC_PTT:
            OnPtt();
            return true;
        case 5937:
            OnPttHold();
            return true;
        case IDC_XMIT_DISABLE:
            OnXmitDisable();
            return true;
        case IDC_MON:
            OnMon();
            return true;
        case 5936:
            OnRxLoop();
            return true;
        case 5192:
            OnQsk();
            return true;
        default:
            return false;
    }
}

// VFO B nudges, the transmit scale and the memory buttons. True when id was one of them.
bool CSwlPanel::HandleNudgeAndMemoryCommands(int id) {
    switch (id) {
        case 5117:
            OnVfoBNudgeUp();
            return true;
        case 5116:
            OnVfoBNudgeDown();
            return true;
        case 5191:
            OnDefault();
            return true;
        case IDC_TX_SCALE:
            OnTxScale();
            return true;
        case 420:
            OnRecall();
            return true;
        case 422:
            OnScan();
            return true;
        case 419:
            OnStore();
            return true;
        default:
            return false;
    }
}

// The buttons that go with sliders and the toggles. True when id was one of them.
bool CSwlPanel::HandleSliderButtonCommands(int id) {
    switch (id) {
        case 5225:
            OnMPreAm();
            return true;
        case 5226:
            OnMPreAmAlt();
            return true;
        case 1514:
        case 1515:
            OnKeyerSpeedStep(id == 1515);
            return true;
        case 563:
            OnSquelchView();
            return true;
        case IDC_PREAMP_ATTN_B:
        case 6133:
            OnAttnB(id == 6133);
            return true;
        case 2711:
        case 2702:
        case 2703:
        case 2636:
            OnToggleButton(id);
            return true;
        case IDC_MANMD:
            OnManMD();
            return true;
        default:
            return false;
    }
}

// User programs and the K2 DSP buttons. True when id was one of them.
bool CSwlPanel::HandleUserAndK2DspCommands(int id) {
    switch (id) {
        case 6150:
            OnUserProgram1();
            return true;
        case 6151:
            OnUserProgram2();
            return true;
        case 6152:
            OnUserProgram3();
            return true;
        case 6108:
            OnDspButton();
            return true;
        case 6109:
            OnFil1();
            return true;
        case 6110:
            OnFil2();
            return true;
        case 6111:
            OnFil3();
            return true;
        case 6112:
            OnFil4();
            return true;
        case 6113:
            OnNr1Button();
            return true;
        case 6114:
            OnAnotchButton();
            return true;
        case 6115:
            OnNrLevelStep();
            return true;
        default:
            return false;
    }
}

// The clock, the CW memories and the ID buttons. True when id was one of them.
bool CSwlPanel::HandleCwMemoryAndIdCommands(int id) {
    // The five memories have the ids 589 to 593 in order; repeat is 598, outside that run, so
    // extending the run means checking for a clash first.
    switch (id) {
        case 424:
            OnTime();
            return true;
        case 589:
            OnCwMemory1();
            return true;
        case 590:
            OnCwMemory2();
            return true;
        case 591:
            OnCwMemory3();
            return true;
        case 592:
            OnCwMemory4();
            return true;
        case 593:
            OnCwMemory5();
            return true;
        case 598:
            OnCwMemoryRepeat();
            return true;
        case 560:
            OnIdButton();
            return true;
        case 1513:
            OnIdNow();
            return true;
        default:
            return false;
    }
}

// The slice and log-on buttons of the network radios. True when id was one of them.
bool CSwlPanel::HandleSliceRadioCommands(int id) {
    switch (id) {
        case 5142:
            OnSwapABAsn();
            return true;
        case 1554:
            OnFixPans();
            return true;
        case 5193:
            OnQskAlt();
            return true;
        case 5216:
            OnClearSpots();
            return true;
        case IDC_VOLUME_LINK:
            OnVolumeLink();
            return true;
        case 5100:
            OnMicSelect();
            return true;
        // Both ids share a handler that takes a flag: 5112 passes true and 5113 false.
        case 5112:
        case 5113:
            OnLogOnOff(id == 5112);
            return true;
        default:
            return false;
    }
}

// Antennas, transverter and the network radio buttons. True when id was one of them.
bool CSwlPanel::HandleAntennaAndNetworkCommands(int id) {
    switch (id) {
        case IDC_TX_ANT:
            OnTxAntenna();
            return true;
        case IDC_RX_ANT:
            OnRxAntenna();
            return true;
        case 2614:
            OnRx2Antenna();
            return true;
        case 2617:
            OnRx2RxAntenna();
            return true;
        case 2501:
            OnTransverter();
            return true;
        case 2619:
            OnTransverterAlt();
            return true;
        // These ids aren't a run, so they are listed one by one. One left out here and in the
        // tuner group would end up as a log line in OnSimpleButton.
        case 2641:
        case 2643:
        case 2645:
        case 5239:
        case 2647:
        case 2648:
        case 2495:
        case 2615:
            OnNetworkButton(id);
            return true;
        default:
            return false;
    }
}

// The tuner buttons. True when id was one of them.
bool CSwlPanel::HandleTunerCommands(int id) {
    switch (id) {
        // Listed singly because the numbers have gaps: 565 and 571 to 575 aren't tuner ids here,
        // and a range test would claim them.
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
            return true;
        case 555:
            OnAmTn();
            return true;
        default:
            return false;
    }
}

// The buttons whose whole job is one flag or one command to the main window.
void CSwlPanel::OnSimpleButton(int id) {
    CBiStateButton* b = Button(id);
    switch (id) {
        case 1553:
            // Steps through 0, 1, 2, 3 and back to 0. The new value is copied to g_noisesetting
            // before NotifyPanelChanged, so both agree by then.
            if (++g_nbview > 3) g_nbview = 0;
            UpdateNbButton();
            g_noisesetting = g_nbview;
            NotifyPanelChanged();
            return;
        case 2638:
            // Returns the level to 20 in the field and in the slider, so that the two agree even
            // when the slider doesn't exist yet or reports nothing.
            m_psellevel = 20;
            if (CSlider* s = m_PSelSlider) s->SetPos(20);
            NotifyPanelChanged();
            return;
        case 2709:
            // Without the slider nothing happens. The position is set, read back and passed to
            // OnSliderMessage with 2700, so the value applied is the one the slider holds.
            if (CSlider* s = m_AudioPeakSlider) {
                s->SetPos(g_yaesu20 == yaesu20::kFt3000 ? 10 : 25);
                OnSliderMessage(2700, s->GetPos());
            }
            return;
        case 1527:
            if (g_k4) return;
            // The first press switches in and shows IN. A further press switches out on
            // kK3DualOrK4 alone, where it also cuts g_noisesetting to its low byte: 0x305 becomes
            // 0x05. On other models it stays in, and just the display and notification are
            // repeated.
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
    // One row per key: the command id, the code put in g_keycode and the number for
    // TracePanelEvent. Another key of this kind needs a new row, not a new case.
    struct UserKey {
        int id, code, trace;
    };
    static const UserKey keys[] = {{5085, 1, 67}, {5086, 2, 68}, {5087, 3, 69}, {5088, 4, 70},
                                   {5098, 7, 71}, {5099, 8, 72}, {5101, 10, 76}};
    for (const UserKey& k : keys)
        if (k.id == id) {
            // The code and g_tuning are set before NotifyPanelChanged, so that they are in place
            // when the change is announced; id 2490 keeps the same order.
            g_keycode = k.code;
            g_tuning = -2;
            TracePanelEvent(k.trace);
            NotifyPanelChanged();
            Setfocustoparent();
            return;
        }
    // Reached when no group, case or table row knew the id, so a button added to the face without
    // a route shows up in the log.
    WriteTrace(strprintf("CSwlPanel command %d has no handler", id));
}

// Takes the widgets' notifications. wParam holds the widget id; for encoder steps lParam is 3 for
// up and 4 for down, and another value moves nothing.
void CSwlPanel::OnWidgetMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    switch (msg) {
        case WM_ENCODERSTEP:
            if (id == IDC_KNOB) {
                if (lParam == 3) TuneVfoAStepUp();
                if (lParam == 4) TuneVfoAStepDown();
            } else if (id == 146) {
                // Set before the call because KnobStep multiplies by g_knobsteps and, for some
                // functions, takes the direction from its sign alone. Each message counts as one
                // step.
                g_knobsteps = lParam == 3 ? 1 : -1;
                if (lParam == 3) KnobFunctionUp();
                if (lParam == 4) KnobFunctionDown();
            }
            return;
        case WM_USER + 281:
            // 1301 and 1303 move ten steps, 1302 and 1304 one: with g_step 100, 1301 tunes up by
            // 1000 and 1304 down by 100.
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
            // The menu message of the tuning knob acts like the step button, id 1201; from other
            // encoders it is ignored.
            if (id == IDC_KNOB) OnStepButton();
            return;
        default:
            return;
    }
}
