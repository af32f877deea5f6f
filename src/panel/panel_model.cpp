// The per-model stage of the face: controls whose presence depends on the receiver arrangement or a
// station option, and the family's hides and shows of the controls made by the creation passes.
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Builds the part of the face that depends on the radio family, the receiver arrangement and the
// station options. CreateModelControls runs the stages in order: a panadapter link may first raise
// the arrangement, then the controls are made, and the family passes finally hide or show them.
// Many controls are made hidden so that a later stage can bring them out. The order matters,
// because the hide passes work on controls the earlier stages made and a later pass overrides an
// earlier one. On the way the stages set g_pbtlimit and g_nbmax to the ranges given to the
// controls.
int CSwlPanel::NoiseBlankerMax(bool wide, bool arrangement0) const {
    // The tests run from top to bottom and the first match decides, so moving a line can change
    // the range of a radio that meets several of them. The Argonaut V gets 9 only in the
    // single-receiver arrangement; otherwise it falls through to the tests below.
    if (g_tentec == tentec::kArgonautV && arrangement0) return 9;
    if (g_k2 == model::kK2) return 4;
    if (g_yaesu20 != yaesu20::kFt950) return 100;
    if (g_yaesu != yaesu::kNone) return 255;
    if (g_kachina) return wide ? 255 : 25;
    if (IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000)
        return g_kenwood70 == kenwood70::kTs890S ? 20 : 10;
    if (IsPowerSdrGroup()) return wide ? (slicemode::IsNetwork(g_slicemode) ? 100 : 200) : 7;
    if (g_k4) return wide ? 25 : 7;
    // The K3 has three cases: 7 in the wide layout, 21 in the narrow column of a single-receiver
    // face, and 7 in the narrow column of a two-receiver face.
    if (g_k2 == model::kK3) return wide ? 7 : (arrangement0 ? 21 : 7);
    if (g_k2 == model::kK3DualOrK4) return wide ? 21 : 7;
    return 7;
}

void CSwlPanel::CreateModelControls(int arrangement) {
    // The result replaces the parameter, so the receiver columns below are built for the raised
    // arrangement and not for the one passed in.
    arrangement = LinkPanadapterAsSecondReceiver(arrangement);
    CreateDragBars();
    CreateDataModeButton();
    CreateUserTransverterButtons();
    // With g_sdrconsole or g_expert set, the tuner buttons that depend on this flag stay hidden.
    const bool localTuner = !g_sdrconsole && !g_expert;
    // CreateBottomRowButtons fills these two pointers by reference. The two tuner stages use them
    // without a null test, so they must run after it.
    CBiStateButton* autoTuner = nullptr;
    CBiStateButton* bypass = nullptr;
    CreateBottomRowButtons(localTuner, autoTuner, bypass);
    CreateFamilyUserButtons();
    ShowRadioTunerButtons(localTuner, autoTuner, bypass);
    CreateInternalTunerAndCwMemoryButtons(autoTuner, bypass);
    CreateVolumeAControls();
    CreateReceiverBAndNoiseBlankerColumns(arrangement);
    // From here on the passes mostly hide or show what exists. They must stay behind the creation
    // stages, or a control made later would appear on a face that should not have it.
    HideOmni7Controls();
    HideRx340OnlyControls();
    ArrangeRx400Controls();
    HideRx320Controls();
    ArrangeSemicolonRadioControls();
    HideXk2000Controls();
    HideOmni7FrontPanelKeyerValue();
    ArrangeTenTecControls();
    HideSunSdrControls();
}

int CSwlPanel::LinkPanadapterAsSecondReceiver(int arrangement) {
    // 1. A panadapter link makes a single-receiver face a two-receiver face.
    if (arrangement == 0 && (g_perseuspan || g_lppandirect || g_thppoll)) {
        // Records that the second receiver comes from the link; CreateTwoReceiverColumns uses it
        // to add a volume B slider. The flag is only set here, and not cleared when there is no
        // link.
        g_panlinkrx2 = 1;
        arrangement = 1;
    }
    return arrangement;
}

void CSwlPanel::CreateDragBars() {
    // 2. Drag bars.
    CRect rc;
    ScaleRect(&rc, 411, 110, 527, 139);
    // The bar is a member object, so it gets its window here and is then registered by hand to be
    // found by id.
    m_PbtDrag.Create(rc, this, IDC_PBT_DRAG);
    Register(IDC_PBT_DRAG, "CDragit", &m_PbtDrag);
    m_PbtDrag.SetValue(0.0);
    m_PbtDrag.SetStep(g_pbtscale);
    // The limit is kept in a global because it is also the bar's range: -1100 to 1100 from the
    // TS-570D group on, and -2000 to 2000 for the others.
    g_pbtlimit = !model::IsTs570DOrLater(g_k2) ? 2000 : 1100;
    m_PbtDrag.SetRange(-g_pbtlimit, g_pbtlimit);
    // Hidden but still created, so code that sets its value finds a window.
    if (model::IsSemicolon(g_k2) && !model::IsTs570DOrLater(g_k2)) Hide(&m_PbtDrag);
    ScaleRect(&rc, 411, 140, 527, 169);
    m_RitXitDrag.Create(rc, this, IDC_RITXIT_DRAG);
    Register(IDC_RITXIT_DRAG, "CDragit", &m_RitXitDrag);
    // Starts from the stored offset, so building the face does not lose a RIT value that was set
    // before.
    m_RitXitDrag.SetValue(static_cast<double>(m_rit));
    m_RitXitDrag.SetStep(g_ritscale);
    m_RitXitDrag.SetRange(-9999, 9999);
}

void CSwlPanel::CreateDataModeButton() {
    // 3. Data-mode button.
    MakeButton(IDC_DATA, g_rttylabel.c_str(), 195, 230, 235, 247, &g_smallfont);
}

void CSwlPanel::CreateUserTransverterButtons() {
    // 4. User transverter buttons, right to left; a slot that is off leaves its gap.
    static const int tvX[5][2] = {{539, 569}, {506, 536}, {473, 503}, {440, 470}, {407, 437}};
    // Slot numbers start at 1, so button i shows slot i + 1 under id 40145 + i. Slot 1 stands at
    // the right end (539) and slot 5 at the left (407). With slot 3 off, 473 to 503 stays empty
    // and id 40147 does not exist.
    for (int i = 0; i < 5; ++i) {
        const UserTransverter& tv = g_usertransverters[i + 1];
        if (tv.enabled) MakeButton(40145 + i, tv.label.c_str(), tvX[i][0], 257, tvX[i][1], 274, &g_microfont);
    }
}

void CSwlPanel::CreateBottomRowButtons(bool localTuner, CBiStateButton*& autoTuner, CBiStateButton*& bypass) {
    // 5. Bottom row.
    if (IsK3Group()) Hide(MakeButton(5116, "MNotch Mv", 435, 250, 503, 270, &g_microfont));
    // Made for every family and then hidden, because the later tuner stages may show it again.
    autoTuner = MakeButton(564, "Auto Tnr", 7, 257, 54, 274, &g_microfont);
    // The XK2000 and the Kachina show this button at once. The bypass button next to it is shown
    // here for the Kachina only.
    if (!((g_xk2000 || g_kachina) && localTuner)) Hide(autoTuner);
    // Made hidden; it covers the width of the bottom row from 7 to 500, so the buttons there lie
    // under it when it is shown.
    Hide(MakeLabel(IDC_SAVING_LABEL, "Saving Settings to Talvane.INI ", 7, 247, 500, 274, &g_subvfofont));
    bypass = MakeButton(566, "Byp", 55, 257, 78, 274, &g_microfont);
    if (!(g_kachina && localTuner)) Hide(bypass);
    Hide(MakeButton(6200, "Ant1", 79, 257, 108, 274, &g_microfont));
    if (g_multiclient && g_operatorclient) {
        // The pair starts with "Log On" lit and "Log Off" dark.
        MakeButton(5112, "Log On", 240, 210, 299, 227, &g_smallfont, true)->SetState(1);
        MakeButton(5113, "Log Off", 301, 210, 360, 227, &g_smallfont, true)->SetState(0);
    }
}

void CSwlPanel::CreateFamilyUserButtons() {
    // 6. User buttons by family.
    if (g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp || g_kenwood70 == kenwood70::kTs990S ||
        g_kenwood70 == kenwood70::kTs890S) {
        // The branches exclude each other because they use the same ids 5085 to 5088; only one set
        // of user buttons may be made.
        CreateYaesuKenwoodUserButtons();
    } else if (g_rx340only) {
        for (int k = 0; k < 4; ++k)
            MakeButton(5085 + k, UserName(k + 1).c_str(), 2, 5 + 19 * k, 44, 22 + 19 * k, &g_microfont);
    } else if (IsK3Group()) {
        CreateK3UserButtons();
    }
}

void CSwlPanel::CreateYaesuKenwoodUserButtons() {
    CWnd* users[4];
    if (g_kenwood70 == kenwood70::kTs990S) {
        // Negative positions lie to the left of the usual face. On the TS-990S users 1 and 2 move
        // one column further left, level with users 3 and 4, because AttnB is visible at -88, 5 on
        // that radio.
        users[0] = MakeButton(5085, UserName(1).c_str(), -133, 43, -91, 60, &g_microfont);
        users[1] = MakeButton(5086, UserName(2).c_str(), -133, 62, -91, 79, &g_microfont);
    } else {
        users[0] = MakeButton(5085, UserName(1).c_str(), -88, 5, -46, 22, &g_microfont);
        users[1] = MakeButton(5086, UserName(2).c_str(), -88, 24, -46, 41, &g_microfont);
    }
    users[2] = MakeButton(5087, UserName(3).c_str(), -88, 43, -46, 60, &g_microfont);
    users[3] = MakeButton(5088, UserName(4).c_str(), -88, 62, -46, 79, &g_microfont);
    if (g_ftdx101) {
        // The FTDX101 has the controls made and then hidden, so their ids still lead to a window.
        for (CWnd* w : users) Hide(w);
        Hide(MakeSlider(2710, -80, 125, -61, 240, 0, 18, 10));
        Hide(MakeButton(2711, "VT", -80, 110, -61, 123, &g_microfont));
        Hide(MakeLabel(IDC_PLAIN_LABEL, "   ", -82, 241, -61, 256, &g_microfont));
    }
}

void CSwlPanel::CreateK3UserButtons() {
    // The buttons step down by 19: user 1 spans 5 to 22 and user 4 spans 62 to 79, under ids 5085
    // to 5088.
    for (int k = 0; k < 4; ++k)
        MakeButton(5085 + k, UserName(k + 1).c_str(), -43, 5 + 19 * k, -1, 22 + 19 * k, &g_microfont);
    CBiStateButton* u7 = MakeButton(5098, UserName(7).c_str(), -86, 5, -46, 22, &g_microfont);
    CBiStateButton* u8 = MakeButton(5099, UserName(8).c_str(), -86, 24, -46, 41, &g_microfont);
    CBiStateButton* mic = MakeButton(5100, "Mic Sel", -86, 43, -46, 60, &g_microfont);
    // The K4 uses the microphone button's window for another caption; the id stays 5100.
    if (g_k4) mic->SetWindowText("AP Off");
    if (g_kx) Hide(mic);
    if (g_k4) {
        // These two are hidden, not left out, and their places go to the receiver antenna buttons
        // below.
        Hide(u7);
        Hide(u8);
        // The second receiver's antenna buttons take these places (one window each should an
        // earlier pass have made them).
        auto place = [this](int id, const char* caption, int top, int bottom) {
            // An existing window is moved and shown with the caption it already has; the caption
            // argument counts only for a new one. This keeps one window per id.
            if (CWnd* made = Control(id)) {
                CRect rc;
                made->MoveWindow(ScaleRect(&rc, -86, top, -46, bottom));
                Show(made);
            } else {
                MakeButton(id, caption, -86, top, -46, bottom, &g_microfont);
            }
        };
        place(2614, "R2 A1", 5, 22);
        place(2617, "R2 RX", 24, 41);
    }
    // Same rectangle as "S Main" on the next line, so the two must not be visible together.
    Hide(MakeButton(5101, UserName(10).c_str(), -86, 62, -46, 79, &g_microfont));
    CBiStateButton* smain = MakeButton(5115, "S Main", -86, 62, -46, 79, &g_microfont);
    // The single-receiver K3 and the K4 do not show this button.
    if (g_k2 == model::kK3 || g_k4) Hide(smain);
    MakeButton(5114, "A Ant", -86, 81, -46, 98, &g_microfont);
    // The range differs by radio, 0 to 10 on the K4 and 0 to 21 on the others of the group; the
    // button above the slider changes its caption with it.
    MakeSlider(1526, -44, 125, -24, 240, 0, g_k4 ? 10 : 21, 0);
    m_SliderLabels[kNbIfValue] = MakeLabel(IDC_PLAIN_LABEL, "  ", -44, 241, -24, 256, &g_smallfont);
    MakeButton(1527, g_k4 ? "NR" : "IN", -44, 110, -24, 123, &g_microfont);
}

void CSwlPanel::ShowRadioTunerButtons(bool localTuner, CBiStateButton* autoTuner, CBiStateButton* bypass) {
    // 7. The radio's own tuner buttons.
    if ((model::IsTs570DOrLater(g_k2) && !IsK3Group() && !IsPowerSdrGroup() && localTuner) || g_k4) {
        // The K4 gets both buttons even when localTuner is false, because its test stands outside
        // the bracket. The other radios of this stage need localTuner.
        Show(autoTuner);
        Show(bypass);
        WriteTrace("auto 3");
    }
}

void CSwlPanel::CreateInternalTunerAndCwMemoryButtons(CBiStateButton* autoTuner, CBiStateButton* bypass) {
    // 8. Internal-tuner and CW memory buttons.
    CBiStateButton* cap = MakeButton(567, "Cap", 109, 257, 131, 274, &g_microfont);
    // The five tuner buttons are made first and hidden together just below, so the switch has only
    // to name the ones it shows.
    CBiStateButton* ind = MakeButton(569, "Ind", 132, 257, 154, 274, &g_microfont);
    CBiStateButton* hiz = MakeButton(576, "HiZ", 155, 257, 177, 274, &g_microfont);
    CBiStateButton* sto = MakeButton(595, "Sto", 178, 257, 200, 274, &g_microfont);
    CBiStateButton* rcl = MakeButton(594, "Rcl Tnr", 201, 257, 248, 274, &g_microfont);
    for (CWnd* w : {static_cast<CWnd*>(cap), static_cast<CWnd*>(ind), static_cast<CWnd*>(hiz),
                    static_cast<CWnd*>(sto), static_cast<CWnd*>(rcl)})
        Hide(w);
    static const int cwX[5][2] = {{251, 280}, {282, 311}, {313, 342}, {344, 373}, {375, 404}};
    // The CW memory buttons take ids 589 to 593 and the captions from g_cwtags. They stay hidden
    // in this stage.
    for (int i = 0; i < 5; ++i)
        Hide(MakeButton(589 + i, g_cwtags[i].c_str(), cwX[i][0], 257, cwX[i][1], 274, &g_microfont));
    // Ten-Tec, RX-320 and RX-340 faces get no tuner buttons from cases 1 and 3; cases 2 and 4 do
    // not look at this flag.
    const bool receiverFamily = g_tentec || g_rx320 || g_rx340only;
    switch (g_internaltuner) {
        case 1:
            if (!receiverFamily) {
                Show(bypass);
                Show(autoTuner);
                // Bypass and auto tune are shown either way, but the capacitor, inductor and
                // high-impedance buttons stay hidden on an Omni VII and on radios with a g_k2
                // model.
                if (!g_omni7 && !g_k2) {
                    Show(ind);
                    Show(cap);
                    Show(hiz);
                }
                WriteTrace("auto 1");
            }
            break;
        case 3:
            // Shows the full set of seven, including store and recall, without the exception for
            // single radios that case 1 makes.
            if (!receiverFamily) {
                for (CWnd* w : {static_cast<CWnd*>(ind), static_cast<CWnd*>(cap), static_cast<CWnd*>(bypass),
                                static_cast<CWnd*>(autoTuner), static_cast<CWnd*>(hiz),
                                static_cast<CWnd*>(sto), static_cast<CWnd*>(rcl)})
                    Show(w);
                WriteTrace("auto 4");
            }
            break;
        case 2:
            // Only the auto-tune button is shown; the bypass button keeps whatever state the
            // earlier stages gave it.
            Show(autoTuner);
            WriteTrace("auto 2");
            break;
        case 4:
            // The same seven as case 3 plus the antenna button, since this tuner's cycle switches
            // antennas.
            for (CWnd* w : {static_cast<CWnd*>(ind), static_cast<CWnd*>(cap), static_cast<CWnd*>(bypass),
                            static_cast<CWnd*>(m_Ant1Ant2Button), static_cast<CWnd*>(autoTuner),
                            static_cast<CWnd*>(hiz), static_cast<CWnd*>(sto), static_cast<CWnd*>(rcl)})
                Show(w);
            WriteTrace("auto 5");
            break;
        default:
            break;
    }
}

void CSwlPanel::CreateVolumeAControls() {
    // 9. Volume A. The blank label is the "P"/"N" marker of the radios whose notch shares the PBT scale
    // (the PBT and notch handlers write it); "VA" captions the volume slider.
    if (rx331dir || g_omni7 || g_yaesu != yaesu::kNone || g_xk2000 || g_kachina)
        MakeLabelInto(m_NotchLabel, IDC_PLAIN_LABEL, " ", 532, 95, 552, 110, &g_smallfont);
    // The RX-331 is left out because its volume B controls take exactly this place, 556 to 576, in
    // CreateTwoReceiverColumns.
    if (!rx331dir && (g_k2 == model::kNone || model::IsTs570DOrLater(g_k2))) {
        MakeLabelInto(m_VolumeLabel, IDC_PLAIN_LABEL, "VA", 556, 110, 576, 123, &g_smallfont);
        MakeSlider(IDC_VOLUME_SLIDER, 556, 125, 576, 240, 0, 63, 63);
    }
}

void CSwlPanel::CreateReceiverBAndNoiseBlankerColumns(int arrangement) {
    // 10. Receiver-B and noise-blanker columns.
    const int sqMax = g_pccw ? 100 : 15;
    if (arrangement != 0) {
        // Works on the arrangement after the panadapter link was taken into account, so a linked
        // single-receiver radio comes this way.
        CreateTwoReceiverColumns(arrangement, sqMax);
    } else {
        CreateSingleReceiverColumn(sqMax);
    }
}

// Lays out two columns at the left edge: keyer speed at 7 to 27, and one at 35 to 55 that the
// noise blanker and the squelch share. Both callers' families use it, so a change here moves
// controls on single-receiver and two-receiver faces.
void CSwlPanel::CreateNarrowColumn(bool rx331, bool arrangement0, int sqMax) {
    MakeButton(IDC_KEYER_SPEED, "KS", 7, 110, 27, 123, &g_smallfont);
    m_SliderLabels[kKeyerSpeedValue] = MakeLabel(IDC_PLAIN_LABEL, "", 7, 241, 27, 256, &g_smallfont);
    m_SliderLabels[kSquelchCaption] = MakeLabel(IDC_PLAIN_LABEL, "SQ", 35, 110, 55, 123, &g_smallfont);
    // The squelch caption lies on the same spot as button 563, so it starts hidden; the squelch
    // slider below is treated the same way.
    Hide(m_SliderLabels[kSquelchCaption]);
    MakeButton(563, g_kachina ? "NR" : "NB", 35, 110, 55, 123, &g_smallfont);
    m_SliderLabels[kNbValue] = MakeLabel(IDC_PLAIN_LABEL, "", 35, 241, 55, 256, &g_smallfont);
    Hide(MakeLabel(IDC_PLAIN_LABEL, "", 35, 241, 55, 256, &g_smallfont));
    MakeSlider(IDC_KEYER_SLIDER, 7, 125, 27, 240, 0, 15, 10);
    Hide(MakeSlider(IDC_SQUELCH_SLIDER, 35, 125, 55, 240, 0, sqMax, 0));
    // Must be set before the slider is made, because it is the slider's upper end. In this column
    // the RX-331 itself gets 7 and the other radios that take the rx331 path get 9.
    g_nbmax = rx331 ? (g_rx340 != rx340::kRx331 ? 9 : 7) : NoiseBlankerMax(false, arrangement0);
    MakeSlider(IDC_NB_SLIDER, 35, 125, 55, 240, 0, g_nbmax, 0);
}

void CSwlPanel::CreateTwoReceiverColumns(int arrangement, int sqMax) {
    // The face starts with dual receive off, matching the DUAL button, which has not been pressed
    // yet.
    g_dual = 0;
    // Narrow only if none of the listed radios with a second receiver is present; one match is
    // enough for the wide layout.
    const bool narrow = g_rx2type == rx2type::kNone && !model::IsK3DualOrK4(g_k2) && !IsPowerSdrGroup() &&
                        !yaesu::IsFt2000OrLater(g_yaesu) && g_kenwood70 != kenwood70::kTs990S;
    if (rx331dir) {
        // The RX-331 column; it also wins where a wide layout would apply (one window per control).
        CreateNarrowColumn(true, false, sqMax);
        MakeButtonInto(m_VolumeLinkButton, IDC_VOLUME_LINK, "VB", 556, 110, 576, 123, &g_smallfont);
        MakeSlider(IDC_VOLUMEB_SLIDER, 556, 125, 576, 240, 0, 63, g_volumeb);
        // The mute button is hidden on this radio; ShowMuteState writes "Mute" on the status label
        // for it.
        Hide(m_MuteButton);
        // The RX-331 has its AttnB button at the right edge. The block below skips this radio, so
        // the id is not made twice.
        MakeButton(IDC_PREAMP_ATTN_B, "AttnB", 557, 24, 599, 41, &g_smallfont)->SetState(0);
    } else if (narrow) {
        CreateNarrowColumn(false, false, sqMax);
        // A serial Omni VII gets volume B only if the second receiver comes from a panadapter
        // link. The range is 0 to 100 here, against 0 to 63 in the other layouts.
        if (g_omni7 == omni7::kSerial && g_panlinkrx2) {
            MakeSlider(IDC_VOLUMEB_SLIDER, -82, 125, -63, 240, 0, 100, g_volumeb);
            MakeButtonInto(m_VolumeLinkButton, IDC_VOLUME_LINK, "VB", -82, 110, -63, 123, &g_smallfont);
        }
    } else {
        CreateWideColumns(sqMax);
    }
    if (!rx331dir) {
        CBiStateButton* attnB = MakeButton(IDC_PREAMP_ATTN_B, "AttnB", -88, 5, -46, 22, &g_smallfont);
        attnB->SetState(0);
        // Made for the other radios too but visible only on the TS-990S, where the user buttons
        // have moved aside.
        if (g_kenwood70 != kenwood70::kTs990S) Hide(attnB);
    }
    // Without DUAL the two split buttons share the row from 240 to 360. With it, three buttons
    // stand at 240, 280 and 320, so the captions are shortened.
    if (g_rx340only && arrangement != 3) {
        MakeButton(IDC_STO_SP, "Store SP", 240, 230, 299, 247, &g_smallfont);
        MakeButton(IDC_RCL_SP, "Recall SP", 301, 230, 360, 247, &g_smallfont);
    } else {
        MakeButton(IDC_DUAL, "DUAL", 280, 230, 319, 247, &g_smallfont, true);
        MakeButton(IDC_STO_SP, "Sto SP", 240, 230, 279, 247, &g_smallfont);
        MakeButton(IDC_RCL_SP, "Rcl SP", 320, 230, 360, 247, &g_smallfont);
    }
    // The TS-480SAT gets no NB2 column, so kWnb2Value is not set for it.
    if (g_kenwood70 != kenwood70::kTs480Sat) {
        MakeSlider(599, -43, 125, -23, 240, 0, 10, 0);
        m_SliderLabels[kWnb2Value] = MakeLabel(IDC_PLAIN_LABEL, "", -43, 241, -23, 256, &g_smallfont);
        MakeLabel(IDC_PLAIN_LABEL, "NB2", -43, 110, -23, 123, &g_smallfont);
    }
}

// Uses three columns of 19 units, at 2, 23 and 44. The third holds the wide noise blanker on
// network radios and volume B on others, which is why CreateWideVolumeB has to follow the same
// tests.
void CSwlPanel::CreateWideColumns(int sqMax) {
    MakeButton(IDC_KEYER_SPEED, "KS", 2, 110, 21, 123, &g_smallfont);
    m_SliderLabels[kKeyerSpeedValue] = MakeLabel(IDC_PLAIN_LABEL, "", 2, 241, 21, 256, &g_smallfont);
    m_SliderLabels[kSquelchCaption] = MakeLabel(IDC_PLAIN_LABEL, "SQ", 23, 110, 42, 123, &g_smallfont);
    Hide(m_SliderLabels[kSquelchCaption]);
    if (g_kachina)
        MakeButton(563, "NR", 23, 110, 42, 123, &g_smallfont);
    else if (slicemode::IsNetwork(g_slicemode))
        m_SliderLabels[kNbCaption] = MakeLabel(IDC_PLAIN_LABEL, "NB", 23, 110, 42, 123, &g_smallfont);
    else
        MakeButton(563, "NB", 23, 110, 42, 123, &g_smallfont);
    m_SliderLabels[kNbValue] = MakeLabel(IDC_PLAIN_LABEL, "", 23, 241, 42, 256, &g_smallfont);
    // Network radios have a second blanker level in the third column.
    if (slicemode::IsNetwork(g_slicemode)) {
        m_SliderLabels[kWnbValue] = MakeLabel(IDC_PLAIN_LABEL, "", 44, 241, 63, 256, &g_smallfont);
        CWnd* wn[3] = {m_SliderLabels[kWnbValue],
                       MakeLabel(IDC_PLAIN_LABEL, "WN", 44, 110, 63, 123, &g_smallfont),
                       MakeSlider(5174, 44, 125, 63, 240, 0, 100, 0)};
        // Made and then hidden on the SunSDR, so the three windows still exist there.
        if (g_sunsdr)
            for (CWnd* w : wn) Hide(w);
    }
    // Shares its place with the noise-blanker slider made next and therefore starts hidden.
    Hide(MakeSlider(IDC_SQUELCH_SLIDER, 23, 125, 42, 240, 0, sqMax, 0));
    // Asks for the wide range, so a Kachina gets 255 here and 25 in the narrow column.
    g_nbmax = NoiseBlankerMax(true, false);
    MakeSlider(IDC_NB_SLIDER, 23, 125, 42, 240, 0, g_nbmax, 0);
    if (g_kenwood70 == kenwood70::kTs990S) {
        // Two more columns to the left of the face, at -67 and -90. The second slider starts at
        // 20, the middle of 0 to 40.
        MakeSlider(600, -67, 125, -47, 240, 0, 127, 0);
        MakeLabel(IDC_PLAIN_LABEL, "MN", -67, 110, -47, 123, &g_smallfont);
        MakeSlider(2637, -90, 125, -70, 240, 0, 40, 20);
        MakeLabel(IDC_PLAIN_LABEL, "PS", -90, 110, -70, 123, &g_smallfont);
    }
    MakeSlider(IDC_KEYER_SLIDER, 2, 125, 21, 240, 0, 15, 10);
    // Comes after the noise-blanker columns because it takes whichever place they leave free.
    CreateWideVolumeB();
}

void CSwlPanel::CreateWideVolumeB() {
    CSlider* volB;
    // The SunSDR is tested before the network radios and wins if both apply. The button tests
    // further down keep this order, so caption and slider stay in the same column: -21, -84 or 44.
    if (g_sunsdr)
        volB = MakeSlider(IDC_VOLUMEB_SLIDER, -21, 125, -1, 240, 0, 63, g_volumeb);
    else if (slicemode::IsNetwork(g_slicemode))
        volB = MakeSlider(IDC_VOLUMEB_SLIDER, -84, 125, -65, 240, 0, 63, g_volumeb);
    else
        volB = MakeSlider(IDC_VOLUMEB_SLIDER, 44, 125, 63, 240, 0, 63, g_volumeb);
    if (g_rx2rx340) {
        MakeButtonInto(m_VolumeLinkButton, IDC_VOLUME_LINK, "rf", 44, 110, 63, 123, &g_smallfont);
    } else if (g_rx2type == rx2type::kSecondK2 || (IsPowerSdrGroup() && g_slicemode == slicemode::kConsole &&
                                                   !yaesu::IsFt2000OrLater(g_yaesu))) {
        // No link button is made in this case, so m_VolumeLinkButton is not set here.
        Hide(volB);
        WriteTrace("bvol hide");
    } else if (g_sunsdr) {
        MakeButtonInto(m_VolumeLinkButton, IDC_VOLUME_LINK, "VB", -21, 110, -1, 123, &g_smallfont);
    } else if (slicemode::IsNetwork(g_slicemode)) {
        MakeButtonInto(m_VolumeLinkButton, IDC_VOLUME_LINK, "VB", -84, 110, -65, 123, &g_smallfont);
    } else {
        MakeButtonInto(m_VolumeLinkButton, IDC_VOLUME_LINK, "VB", 44, 110, 63, 123, &g_smallfont);
    }
}

void CSwlPanel::CreateSingleReceiverColumn(int sqMax) {
    if (g_kenwood70 != kenwood70::kTs480Sat) {
        // With one receiver the NB2 column moves in to -20, against -43 on a two-receiver face.
        MakeSlider(599, -20, 125, 0, 240, 0, 10, 0);
        m_SliderLabels[kWnb2Value] = MakeLabel(IDC_PLAIN_LABEL, "", -20, 241, 0, 256, &g_smallfont);
        MakeLabel(IDC_PLAIN_LABEL, "NB2", -20, 110, 0, 123, &g_smallfont);
    }
    // A TS-950 or an Expert second receiver needs DUAL although the arrangement is 0; the shorter
    // captions make room for it.
    if (g_k2 == model::kTs950 || g_expertrx2) {
        MakeButton(IDC_DUAL, "DUAL", 280, 230, 319, 247, &g_smallfont, true);
        MakeButton(IDC_STO_SP, "Sto SP", 240, 230, 279, 247, &g_smallfont);
        MakeButton(IDC_RCL_SP, "Rcl SP", 320, 230, 360, 247, &g_smallfont);
    } else {
        MakeButton(IDC_STO_SP, "Store SP", 240, 230, 299, 247, &g_smallfont);
        MakeButton(IDC_RCL_SP, "Recall SP", 301, 230, 360, 247, &g_smallfont);
    }
    // The second argument marks the single-receiver arrangement, which NoiseBlankerMax needs to
    // give a K3 its 21.
    CreateNarrowColumn(false, true, sqMax);
}

// 11. Hides and shows by family.
void CSwlPanel::HideOmni7Controls() {
    // Both variants lose the noise-reduction button; only the front-panel variant also loses the
    // automatic notch.
    if (g_omni7 || g_omni7fp) {
        Hide(m_NrButton);
        if (g_omni7fp) Hide(m_AnfButton);
    }
}

void CSwlPanel::HideRx340OnlyControls() {
    if (g_rx340only) {
        // Volume B and the transmit controls go, among them PTT, VOX, keyer and power. They may
        // have been made by earlier stages, so this pass must run after them.
        Hide(m_VolumeLinkButton);
        Hide(m_VolumeBSlider);
        WriteTrace("bvol hide2");
        Hide({m_NrButton, m_TuneButton, m_PreampAttnBButton, m_MeterSelectButton, m_MeterMenuButton,
              m_VoxButton, m_SpotButton, m_MonButton, m_PttButton, m_IdButton, m_XmitDisableButton,
              m_KeyerSpeedSlider, m_KeyerSpeedButton, m_TxScaleButton, m_PowerSlider, m_MuteButton});
    }
}

void CSwlPanel::ArrangeRx400Controls() {
    if (g_rx340 == rx340::kRx400) {
        Hide({m_AnfButton, m_SamButton, m_PbtButton, &m_PbtDrag, m_LoCutButton, m_HiCutButton, m_AgcBLabel});
        WriteTrace("showsq 1");
        // Runs after the hides, as the last step for this radio, because it brings up the squelch
        // view in the column that starts with the noise blanker.
        ShowSQ();
    }
}

void CSwlPanel::HideRx320Controls() {
    // Labels and controls are hidden together; leaving out one of a pair would leave a number or a
    // caption without its slider.
    if (g_rx320) {
        Hide(m_SliderLabels[kRfGainCaption]);
        Hide(m_SliderLabels[kRfGainValue]);
        Hide(m_SliderLabels[kNbValue]);
        Hide({m_RfGainSlider,      m_PreampAttnButton,  m_AnfButton,        m_NbSlider,
              m_SquelchSlider,     m_SquelchViewButton, m_NrButton,         m_TuneButton,
              m_PreampAttnBButton, m_MeterSelectButton, m_MeterMenuButton,  m_VoxButton,
              m_SpotButton,        m_MonButton,         m_PttButton,        m_IdButton,
              m_XmitDisableButton, m_KeyerSpeedSlider,  m_KeyerSpeedButton, m_VolumeLinkButton});
        Hide(m_VolumeBSlider);
        WriteTrace("bvol hide3");
        Hide(m_TxScaleButton);
        Hide(m_PowerSlider);
    }
}

void CSwlPanel::ArrangeSemicolonRadioControls() {
    if (IsSemicolonRadio()) {
        if (g_k2 == model::kK2) {
            // AM is hidden through its member and FM through its id.
            Hide(m_AmButton);
            HideId(IDC_FM);
        }
        if (!(IsPowerSdrGroup() || g_kenwood70 == kenwood70::kTs990S || g_yaesu != yaesu::kNone ||
              g_lppandirect || g_perseuspan))
            Hide(m_SamButton);
        Hide(m_MeterMenuButton);
        Hide(m_MonButton);
        // Takes back the hide just above for the TS-870S and for models from the TS-480 group on,
        // so the two must keep this order. The Bot button is hidden where Mon returns.
        if (g_k2 == model::kTs870S || model::IsTs480GroupOrLater(g_k2)) {
            Show(m_MonButton);
            Hide(m_BotButton);
        }
        if (!model::IsTs570DOrLater(g_k2) || IsK3Group()) Hide(m_XmitDisableButton);
        if (model::IsSemicolonButK2(g_k2) && !IsK3Group() && g_k2 != model::kTs870S && !IsPowerSdrGroup() &&
            g_k2 != model::kTs2000 && g_yaesu == yaesu::kNone && g_kenwood70 == kenwood70::kTs590S)
            Hide(m_AgcButtons[2]);
        // Shown here for K3 radios as well and hidden again at the end of this block unless the
        // radio is a K4, so the later line has to stay behind this one.
        if (model::IsTs570DOrLater(g_k2) && !IsPowerSdrGroup()) Show(m_MeterSelectButton);
        if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) {
            Hide(m_LoCutLabel);
            Hide(m_HiCutLabel);
            // With a tuning knob the cut buttons go as well; without one only their labels are
            // hidden.
            if (g_tuningknob) {
                Hide(m_LoCutButton);
                Hide(m_HiCutButton);
            }
        }
        if (g_k2 == model::kTs850 || g_k2 == model::kTs950) {
            // The TS-850 and TS-950 lose the controls in this list; the labels that belong to the
            // hidden sliders follow below.
            Hide({m_FilterADownButton, m_FilterBDownButton, m_AgcButtons[0], m_AgcButtons[1], m_PowerSlider,
                  m_TxScaleButton, m_MuteButton, m_MeterSelectButton, m_AnfButton, m_NrButton,
                  m_KeyerSpeedSlider, m_KeyerSpeedButton, m_SquelchSlider, m_SquelchViewButton, m_NbSlider,
                  m_VoxButton});
            Hide(m_SliderLabels[kNbValue]);
            Hide(m_SliderLabels[kKeyerSpeedValue]);
            Hide(m_SliderLabels[kSquelchCaption]);
        }
        if (g_k2 == model::kTs850 || g_k2 == model::kTs950 || g_k2 == model::kTs870S) Hide(m_SpotButton);
        if (IsK3Group() && !g_k4) Hide(m_MeterSelectButton);
    }
}

void CSwlPanel::HideXk2000Controls() {
    if (g_xk2000) {
        Hide({m_AgcButtons[0], m_AgcButtons[2], m_AgcButtons[1], m_NrButton, m_MeterSelectButton,
              m_MuteButton, m_SamButton, m_XitButton, m_RitButton, m_RitXitLabel, &m_RitXitDrag});
        // The keyer controls survive on this radio only if the station has its own keyer, as
        // g_k1elkeyer says.
        if (!g_k1elkeyer) {
            Hide(m_KeyerSpeedButton);
            Hide(m_KeyerSpeedSlider);
            Hide(m_SliderLabels[kKeyerSpeedValue]);
        }
        // The EK890 is reduced further, after the hides for the whole family; transmit controls,
        // levels and volume go.
        if (g_xk2000 == xk2000::kEk890) {
            Hide(m_VolumeLabel);
            Hide({m_VolumeSlider,  m_SquelchViewButton, m_KeyerSpeedSlider, m_SquelchSlider,
                  m_NbSlider,      m_AnfButton,         m_PreampAttnButton, m_TuneButton,
                  m_TxScaleButton, m_PowerSlider,       m_PbtLabel,         m_VoxButton,
                  m_RxAntButton,   m_MeterMenuButton,   m_PttButton,        m_XmitDisableButton,
                  m_IdButton,      m_AmTnButton,        m_MonButton,        m_AutoTunerButton});
            Hide(m_SliderLabels[kNbValue]);
        }
    }
}

void CSwlPanel::HideOmni7FrontPanelKeyerValue() {
    // The front-panel Omni VII loses only the keyer number, not the slider.
    if (g_omni7fp) Hide(m_SliderLabels[kKeyerSpeedValue]);
}

void CSwlPanel::ArrangeTenTecControls() {
    // Hides first and restores afterwards: the Argonaut V block below shows again some of the
    // controls hidden here, so it must stay last.
    if (g_tentec != tentec::kDefault) {
        if (g_tentec == tentec::kJupiterOrOmniFrontPanel) Hide(m_TuneButton);
        Hide({m_MeterMenuButton, m_VoxButton, m_SpotButton, m_MonButton, m_PttButton});
        if (g_tentec == tentec::kRx350) Hide(m_IdButton);
        Hide({m_XmitDisableButton, m_KeyerSpeedSlider, m_KeyerSpeedButton, m_TxScaleButton, m_PowerSlider});
        if (g_tentec == tentec::kArgonautV) {
            // The Argonaut V gets back transmit disable, the keyer controls and PTT, while its
            // volume, RF gain, AGC, notch and noise-reduction controls go.
            Show(m_XmitDisableButton);
            Hide(m_VolumeSlider);
            Hide(m_VolumeLabel);
            Hide(m_SliderLabels[kRfGainCaption]);
            Hide(m_RfGainSlider);
            Hide(m_SliderLabels[kRfGainValue]);
            Show(m_KeyerSpeedSlider);
            Show(m_KeyerSpeedButton);
            Hide({m_AgcButtons[0], m_AgcButtons[2], m_AgcButtons[1], m_AnfButton, m_NrButton});
            Show(m_PttButton);
        }
    }
}

void CSwlPanel::HideSunSdrControls() {
    if (g_sunsdr) {
        // Sliders, their values and captions go together. This is the last pass, so no later stage
        // can show them again.
        Hide({m_NbSlider, m_AutoNotchSlider, m_NrSlider, m_ApfSlider});
        for (CStatic* s : {m_SliderLabels[kNbValue], m_SliderLabels[kAutoNotchValue],
                           m_SliderLabels[kNrValue], m_SliderLabels[kNbCaption], m_SliderLabels[kNrCaption],
                           m_SliderLabels[kAutoNotchCaption], m_SliderLabels[kApfCaption]})
            Hide(s);
        Hide({m_VoxButton, m_QskButton, m_PreampFlexButton});
    }
}
