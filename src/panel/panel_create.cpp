// The face's creation: the panel's own controls (OnCreate) and the two later passes. Every rectangle is
// in design units and goes through ScaleRect.
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {
constexpr DWORD kButtonStyle = 0x5000000B;  // child, visible, owner-drawn
constexpr DWORD kLeftLabel = 0x50000000;    // child, visible, left-aligned text
// The value equals kButtonStyle, but the window class decides what the low bits mean: 0x0B is
// BS_OWNERDRAW on a button and SS_SIMPLE on a static. The two constants are therefore not
// interchangeable in meaning, and changing one must not change the other.
constexpr DWORD kSimpleLabel = 0x5000000B;  // child, visible, SS_SIMPLE
}  // namespace

// ---- Creation helpers ----

CBiStateButton* CSwlPanel::MakeButtonInto(CBiStateButton* button, int id, const char* caption, int l, int t,
                                          int r, int b, CFont* font, bool special, DWORD style) {
    // Works on a button object that the caller already holds, so nothing is added to m_owned here.
    // The colours are copied from the globals at this moment, which means the colour settings and
    // the fonts must be loaded before the panel is created. A font without a handle is skipped,
    // and the button keeps its default one.
    CRect rc;
    ScaleRect(&rc, l, t, r, b);
    button->Create(caption, style, rc, this, id);
    if (font && font->GetSafeHandle()) button->SetFont(font);
    button->SetOnColor(special ? g_specialbuttonselectedtextcolor : g_buttonselectedtextcolor);
    button->SetOffColor(g_buttontextcolor);
    // Register appends the control to m_controls together with this class name. The filter preset
    // loop in CreatePanelControls2 depends on that when it rewrites the newest entry.
    Register(id, "CBiStateButton", button);
    return button;
}

CBiStateButton* CSwlPanel::MakeButton(int id, const char* caption, int l, int t, int r, int b, CFont* font,
                                      bool special, DWORD style) {
    // The raw pointer is taken before std::move empties the unique_ptr. It stays valid when
    // m_owned grows, because the vector moves the unique_ptrs and not the buttons, so callers may
    // keep the returned pointer for as long as the entry stays in m_owned.
    auto owned = std::make_unique<CBiStateButton>();
    CBiStateButton* button = owned.get();
    m_owned.push_back(std::move(owned));
    return MakeButtonInto(button, id, caption, l, t, r, b, font, special, style);
}

// Label counterpart of MakeButtonInto: the label object belongs to the caller, while this method
// creates its window, sets the font and registers it. No colours are set on the label itself.
CStatic* CSwlPanel::MakeLabelInto(CStatic* label, int id, const char* text, int l, int t, int r, int b,
                                  CFont* font, DWORD style, bool deflate) {
    CRect rc;
    ScaleRect(&rc, l, t, r, b);
    // The inset is applied after scaling, so it is 2 units on each side whatever the panel scale.
    // At a scale of 1 a label of 33 by 20 becomes 29 by 16.
    if (deflate) rc.DeflateRect(2, 2);
    label->Create(text, style, rc, this, id);
    if (font && font->GetSafeHandle()) label->SetFont(font);
    Register(id, "CStatic", label);
    return label;
}

CStatic* CSwlPanel::MakeLabel(int id, const char* text, int l, int t, int r, int b, CFont* font, DWORD style,
                              bool deflate) {
    // Allocates the label, hands ownership to m_owned and leaves the window work to MakeLabelInto,
    // so both kinds of label are created and registered in the same way.
    auto owned = std::make_unique<CStatic>();
    CStatic* label = owned.get();
    m_owned.push_back(std::move(owned));
    return MakeLabelInto(label, id, text, l, t, r, b, font, style, deflate);
}

// Builds an owned slider. The range goes in before the position, so that start is set against
// lo..hi and not against whatever range the control begins with.
CSlider* CSwlPanel::MakeSlider(int id, int l, int t, int r, int b, int lo, int hi, int start) {
    auto owned = std::make_unique<CSlider>();
    CSlider* slider = owned.get();
    m_owned.push_back(std::move(owned));
    CRect rc;
    ScaleRect(&rc, l, t, r, b);
    slider->Create(rc, this, id);
    slider->SetRange(lo, hi);
    slider->SetPos(start);
    Register(id, "CSlider", slider);
    return slider;
}

// Like MakeButton, but with a fixed style and the micro font, and with a popup menu loaded from
// the given resource id. The button is registered after its menu has been tried.
CMenuBtn* CSwlPanel::MakeMenuButton(int id, const char* caption, int l, int t, int r, int b, UINT menu) {
    auto owned = std::make_unique<CMenuBtn>();
    CMenuBtn* button = owned.get();
    m_owned.push_back(std::move(owned));
    CRect rc;
    ScaleRect(&rc, l, t, r, b);
    button->Create(caption, kButtonStyle, rc, this, id);
    if (g_microfont.GetSafeHandle()) button->SetFont(&g_microfont);
    button->LoadMenu(menu);  // a menu table that is not registered leaves the button without a menu
    Register(id, "CMenuBtn", button);
    return button;
}

// ---- OnCreate ----

int CSwlPanel::OnCreate(LPCREATESTRUCT cs) {
    // State is reset before any control exists, because the creation code below reads some of it.
    // m_mode, m_modeb and m_agc hold character codes, so '0' here is the digit character and not
    // the number zero. g_step and g_txmeter are globals, so creating a panel resets them for every
    // other user too.
    m_vfoa = m_vfob = 15.0;
    m_mode = m_modeb = '0';
    g_step = 10.0;
    m_filter = 1;
    m_rfgain = 1;
    // Has to be set before CreatePanelControls2 runs, since the second RF-gain slider takes its
    // start position and its percentage text from m_rfgainb.
    m_rfgainb = g_rfgainb;
    m_agc = '2';
    m_xmitenable = 1;
    m_dspfilter = 1;
    m_dspnrlevel = 1;
    m_psellevel = 20;
    m_rit = m_xit = m_pbt = m_bfo = m_notchwidth = m_noise = m_notch = 0;
    m_sqllevel = m_sqlon = m_sqlsetting = m_mute = m_monitor = m_tune = m_vox = m_spot = m_ptt = 0;
    m_riton = m_xiton = m_pbton = 0;
    m_attn = m_attnb = m_hicut = m_locut = m_hicutb = m_locutb = 0;
    m_bant = m_smain = m_amrequest = 0;
    m_dspon = m_dspanotch = m_dspnr = 0;
    m_coon = m_contour = m_apon = m_audiopeak = m_vton = m_vtlevel = m_apf = 0;
    m_autonotch = m_autonotchlevel = m_dual = m_psel = m_split = m_volume = 0;
    g_txmeter = 3;

    // Returning -1 makes Windows abandon the window. At this point only plain fields have changed,
    // so there are no child controls or GDI objects to undo.
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_bkbrush.CreateSolidBrush(g_radiobkgnd);

    // User-program buttons of the memory-tune-only face.
    static const int userProgram[3][4] = {{65, 222, 181, 238}, {240, 110, 360, 127}, {240, 130, 360, 147}};
    // The three buttons are created on every face, with ids 6150 to 6152, and merely hidden on the
    // normal one. Their rectangles overlap the Store/Scan/Recall row and the VFO and FAST rows,
    // which is why those controls are hidden when g_memtuneonly is set.
    for (int i = 0; i < 3; ++i) {
        CBiStateButton* b = MakeButton(6150 + i, "", userProgram[i][0], userProgram[i][1], userProgram[i][2],
                                       userProgram[i][3], &g_microfont);
        b->SetWindowText(g_usermtonly[i]);
        if (!g_memtuneonly) Hide(b);
    }

    // Both digit rows must exist before the block below, which hides each digit window on the
    // memory-tune-only face.
    CreateVfoADigitEdits();
    CreateVfoBDigitEdits();
    {
        CRect rc;
        ScaleRect(&rc, 100, 80, 500, 105);
        m_Scale.Create(rc, this, IDC_SCALE);
        Register(IDC_SCALE, "CScale", &m_Scale);
        if (g_memtuneonly) {
            Hide(&m_Scale);
            for (auto& d : m_DigitsA) Hide(&d);
            for (auto& d : m_DigitsB) Hide(&d);
        }
    }

    m_blackbrush.CreateSolidBrush(RGB(0, 0, 0));
    m_redbrush.CreateSolidBrush(RGB(255, 0, 0));
    m_greenbrush.CreateSolidBrush(RGB(0, 255, 0));
    m_yellowbrush.CreateSolidBrush(RGB(255, 255, 0));
    m_greenbrush2.CreateSolidBrush(RGB(0, 255, 0));
    m_greenpen.CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    m_blackpen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));

    // Mode buttons.
    MakeButtonInto(m_AmButton, IDC_AM, "AM", 195, 110, 235, 127, &g_smallfont, false, 0x5000010B);
    // One button with the id IDC_SAM carries three possible captions. The TS-990S is tested first,
    // so PSK wins over the PKT that a Yaesu setting would give, and SAM is what remains.
    const char* sam = g_kenwood70 == kenwood70::kTs990S ? "PSK" : g_yaesu != yaesu::kNone ? "PKT" : "SAM";
    CBiStateButton* samButton = MakeButton(IDC_SAM, sam, 195, 210, 235, 227, &g_smallfont);
    if (g_kachina) Hide(samButton);
    MakeButton(IDC_LSB, "LSB", 195, 130, 235, 147, &g_smallfont);
    MakeButton(IDC_USB, "USB", 195, 150, 235, 167, &g_smallfont);
    MakeButton(IDC_CW, "CW", 195, 170, 235, 187, &g_smallfont);
    CBiStateButton* fm = MakeButton(IDC_FM, "FM", 195, 190, 235, 207, &g_smallfont);
    if (g_kachina) Hide(fm);

    // Offset buttons.
    CBiStateButton* pbt = MakeButton(IDC_PBT, "PBT", 365, 110, 405, 127, &g_smallfont);
    // Hidden for radios whose code counts as a semicolon type but comes before the TS-570D. The
    // same test in CreatePanelControls2 leaves those radios without an RF-gain slider.
    if (model::IsSemicolon(g_k2) && !model::IsTs570DOrLater(g_k2)) Hide(pbt);
    MakeButton(IDC_RIT, "RIT", 365, 130, 405, 147, &g_smallfont);
    CBiStateButton* xit = MakeButton(IDC_XIT, "XIT", 365, 150, 405, 167, &g_smallfont);
    if (g_yaesu == yaesu::kFt450) Hide(xit);

    // AGC buttons.
    const bool netFamily = g_omni7 || g_omni7fp || g_yaesu != yaesu::kNone ||
                           g_kenwood70 == kenwood70::kTs990S || slicemode::IsNetwork(g_slicemode) ||
                           g_sdrconsole;
    // The order of these tests matters. A networked slice radio or SDR Console takes this branch
    // even if it also belongs to the PowerSDR group, so the six-button layout further down is only
    // for the rest of that group. Whichever branch runs, ids 40034 to 40037 all get a control, and
    // some later code relies on that.
    if (rx331dir || netFamily) {
        if (g_sunsdr) {
            MakeButton(40034, "Fast", 411, 170, 449, 187, &g_microfont);
            MakeButton(40035, "Normal", 450, 170, 488, 187, &g_microfont);
            // Slow spans 469 to 497 and would lie across both Normal (450 to 488) and Off (489 to
            // 527). It is created so that its id has a control, but hidden so that three wider
            // buttons fill the row.
            Hide(MakeButton(40036, "Slow", 469, 170, 497, 187, &g_microfont));
            MakeButton(40037, "Off", 489, 170, 527, 187, &g_microfont);
        } else {
            MakeButton(40034, "Fast", 411, 170, 439, 187, &g_microfont);
            CBiStateButton* med = MakeButton(40035, "Med", 440, 170, 468, 187, &g_microfont);
            if (g_yaesu == yaesu::kFt450) Hide(med);
            MakeButton(40036, "Slow", 469, 170, 497, 187, &g_microfont);
            // The RX-330 test comes first, so "Man" wins even when netFamily is true. "Pgm" is
            // left for a radio that got here through rx331dir alone.
            MakeButton(40037, g_rx330 ? "Man" : netFamily ? "Off" : "Pgm", 498, 170, 527, 187, &g_microfont);
        }
    } else if (g_kenwood70 == kenwood70::kTs890S) {
        MakeButton(40034, "Fast", 411, 170, 439, 187, &g_microfont);
        MakeButton(40035, "Med", 440, 170, 468, 187, &g_microfont);
        MakeButton(40036, "Slow", 469, 170, 497, 187, &g_microfont);
        MakeButton(40037, "Off", 498, 170, 527, 187, &g_microfont);
    } else if (IsPowerSdrGroup()) {
        MakeButton(40034, "Fast", 411, 170, 449, 187, &g_smallfont);
        MakeButton(40035, "Med", 450, 170, 488, 187, &g_smallfont);
        MakeButton(40036, "Slow", 489, 170, 527, 187, &g_smallfont);
        MakeButton(40037, "Long", 411, 188, 449, 205, &g_smallfont);
        MakeButton(40038, "Cust", 450, 188, 488, 205, &g_smallfont);
        MakeButton(40039, "Fixed", 489, 188, 527, 205, &g_smallfont);
    } else {
        MakeButton(40034, "Fast", 411, 170, 449, 187, &g_smallfont);
        // The middle button keeps id 40035 whatever it says, so a handler for that id has to know
        // the radio model to tell whether it means Off, Man or Med.
        const char* second = (g_k2 == model::kK2 || IsK3Group()) ? "Off" : g_rx330 ? "Man" : "Med";
        CBiStateButton* b2 = MakeButton(40035, second, 450, 170, 488, 187, &g_smallfont);
        // For these groups Off is id 40037 and not 40035, so the hidden middle button gives up its
        // rectangle to a 40037 button of the same size.
        if (IsTs480Group() || IsYaesuGroup()) {
            Hide(b2);
            MakeButton(40037, "Off", 450, 170, 488, 187, &g_smallfont);
        } else {
            Hide(MakeButton(40037, "Pgm", 498, 170, 527, 187, &g_smallfont));
        }
        // Made after the programmed button it overlaps, so that it stays above it.
        MakeButton(40036, "Slow", 489, 170, 527, 187, &g_smallfont);
    }
    // Only the PowerSDR layout has already made 40038 and 40039. The test on slot 4 keeps them
    // from being created twice, and after this block all six AGC ids have a control on every face.
    if (!m_AgcButtons[4]) {  // every arrangement but the PowerSDR group's keeps them hidden
        Hide(MakeButton(40038, "Cust", 450, 188, 488, 205, &g_smallfont));
        Hide(MakeButton(40039, "Fixed", 489, 188, 527, 205, &g_smallfont));
    }

    // The left strip: DSP sliders.
    CStatic* anValue = m_SliderLabels[kAutoNotchValue] =
        MakeLabel(IDC_PLAIN_LABEL, "  ", -18, 241, 1, 256, &g_smallfont);
    // IDC_PLAIN_LABEL is shared by many labels, so the id cannot tell them apart. Those that are
    // needed later are kept in m_SliderLabels or in a member of their own. Negative x values lie
    // to the left of the face's design origin.
    CStatic* nrValue = m_SliderLabels[kNrValue] =
        MakeLabel(IDC_PLAIN_LABEL, "  ", -40, 241, -21, 256, &g_smallfont);
    // Upper limit of the auto-notch slider: 9 by default, and within the PowerSDR group 100 for a
    // networked radio, 99 for Hermes and 999 otherwise.
    int anMax = 9;
    if (IsPowerSdrGroup()) anMax = slicemode::IsNetwork(g_slicemode) ? 100 : g_hermes ? 99 : 999;
    // Both sliders are made visible on every face and sorted out afterwards: the else branch below
    // hides them for radios that are not networked, then the block after it shows them again where
    // they apply. Those two blocks must stay in this order, or the shown sliders would be hidden
    // again.
    CSlider* an = MakeSlider(2591, -18, 125, 1, 240, 0, anMax, 0);
    CSlider* nr = MakeSlider(1520, -40, 125, -21, 240, 0, !slicemode::IsNetwork(g_slicemode) ? 9 : 100, 0);
    if (g_yaesu != yaesu::kNone) {
        // The Yaesu sliders and buttons stand in nearly the same columns as the AN and NR sliders,
        // which the network test below hides for radios that are not networked. Keeping all six in
        // one array lets the whole group be hidden at once when neither g_yaesu20 nor g_ftdx101 is
        // set.
        CWnd* six[6];
        six[0] = MakeSlider(2700, -19, 125, 0, 240, 0, g_yaesu20 == yaesu20::kFt3000 ? 20 : 50, 0);
        six[1] = m_yaesuApValue = MakeLabel(IDC_PLAIN_LABEL, "   ", -19, 241, 0, 256, &g_microfont);
        six[2] = MakeButton(2703, "AP", -19, 110, 0, 123, &g_smallfont);
        six[3] =
            MakeSlider(2701, -40, 125, -21, 240, (g_yaesu20 == yaesu20::kFt991Group || g_ftdx101) ? 1 : 0,
                       (g_yaesu20 == yaesu20::kFt991Group || g_ftdx101) ? 320 : 40, 0);
        six[4] = MakeButton(2702, "CO", -40, 110, -21, 123, &g_smallfont);
        six[5] = m_contourValue = MakeLabel(IDC_PLAIN_LABEL, "   ", -42, 241, -19, 256, &g_microfont);
        if (!g_yaesu20 && !g_ftdx101)
            for (CWnd* w : six) Hide(w);
    }
    if (slicemode::IsNetwork(g_slicemode)) {
        // A third column to the left of AN and NR, made only for networked radios. Both of its
        // labels use the shared plain id, so their slots in m_SliderLabels are the way to reach
        // them.
        MakeSlider(1535, -62, 125, -43, 240, 0, 100, 0);
        m_SliderLabels[kApfValue] = MakeLabel(IDC_PLAIN_LABEL, "", -62, 241, -43, 256, &g_smallfont);
        m_SliderLabels[kApfCaption] = MakeLabel(IDC_PLAIN_LABEL, "AP", -62, 110, -43, 123, &g_smallfont);
    } else {
        Hide(an);
        Hide(nr);
        Hide(anValue);
        Hide(nrValue);
    }
    if (g_omni7 || g_omni7fp || IsPowerSdrGroup()) {
        // True for a PowerSDR-type radio without a network slice mode. Such a face has no NR
        // slider: its caption is created but hidden, and the slider and value stay hidden from the
        // else branch above.
        const bool pwrsdrNoNr = IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode);
        CStatic* nrLabel = m_SliderLabels[kNrCaption] =
            MakeLabel(IDC_PLAIN_LABEL, "NR", -40, 110, -21, 123, &g_smallfont);
        if (pwrsdrNoNr) {
            Hide(nrLabel);
        } else {
            Show(nr);
            Show(nrValue);
        }
        // Without NR the remaining slider serves a noise blanker caption, N2 or NB, and otherwise
        // AN. On Hermes the slider, value and caption are all hidden again just below, and push
        // button 1553 takes their place.
        const char* anCaption = pwrsdrNoNr ? (g_hermes ? "NB" : "N2") : "AN";
        CStatic* anLabel = m_SliderLabels[kAutoNotchCaption] =
            MakeLabel(IDC_PLAIN_LABEL, anCaption, -18, 110, 1, 123, &g_smallfont);
        Show(an);
        Show(anValue);
        if (g_hermes) {
            Hide(an);
            Hide(anValue);
            Hide(anLabel);
            MakeButton(1553, "NB", 2, 5, 44, 22, &g_microfont);
        }
        if (g_omni7 == omni7::kEthernet) {
            MakeLabel(IDC_NET_AUDIO_LABEL, "  ", -61, 5, -44, 22, &g_smallfont);
            m_NetQualityLabel = MakeLabel(IDC_PLAIN_LABEL, "  ", -43, 62, -1, 79, &g_smallfont);
            MakeLabel(IDC_PLAIN_LABEL, "PV", -84, 110, -63, 123, &g_smallfont);
            MakeSlider(1522, -84, 125, -63, 240, 0, 40, 20);
        }
        // Id 1521 is used here with a range of 0 to 127 and again in the Kachina block with a
        // range of 0 to 3 and a different position, so code that reads or sets this slider must
        // allow for both ranges.
        if (g_omni7) {
            MakeLabel(IDC_PLAIN_LABEL, "NW", -61, 110, -42, 123, &g_smallfont);
            MakeLabel(IDC_PLAIN_LABEL, "", -61, 241, -42, 256, &g_smallfont);
            MakeSlider(1521, -61, 125, -42, 240, 0, 127, 0);
        }
    }
    if (g_kachina) {
        MakeLabel(IDC_PLAIN_LABEL, "NW", -21, 110, -1, 123, &g_smallfont);
        MakeLabel(IDC_PLAIN_LABEL, "", -21, 241, -1, 256, &g_smallfont);
        MakeSlider(1521, -21, 125, -1, 240, 0, 3, 0);
    }

    // Step preset buttons, filled at run time.
    const int row1 = IsPowerSdrGroup() ? 212 : 192, row1b = IsPowerSdrGroup() ? 229 : 208;
    // The PowerSDR group starts its step rows 20 units lower, at 212 and not 192, because the
    // space from 188 to 207 is used there by a second AGC row or, on networked radios, by Tune and
    // ManMD.
    const int row2 = IsPowerSdrGroup() ? 230 : 209, row2b = IsPowerSdrGroup() ? 247 : 225;
    static const int stepX[3][2] = {{411, 449}, {450, 488}, {489, 527}};
    for (int i = 0; i < 6; ++i) {
        // Six buttons in two rows of three: i = 4 gives column 1 and the second row, so it lands
        // at x 450 to 488 under id IDC_STEP_PRESET_FIRST + 4.
        const int c = i % 3;
        MakeButton(IDC_STEP_PRESET_FIRST + i, " ", stepX[c][0], i < 3 ? row1 : row2, stepX[c][1],
                   i < 3 ? row1b : row2b, &g_smallfont);
    }

    // Band columns.
    MakeLabel(IDC_CW_LABEL, "CW", 605, 5, 635, 22, &g_smallfont);
    // Ids and captions are paired by index and the ids are not in order, so the two arrays must be
    // edited together. For k = 8 the button is 40028 with caption "10", placed at y 176 to 193.
    // This column has no 60-metre entry, while the SSB column does.
    static const int cwIds[] = {40022, 40023, 40024, 40025, 40026, 40027, 40029, 40030, 40028, 40125};
    static const char* const cwCaps[] = {"160", "80", "40", "30", "20", "17", "15", "12", "10", "6"};
    for (int k = 0; k < 10; ++k)
        MakeButton(cwIds[k], cwCaps[k], 605, 24 + 19 * k, 635, 41 + 19 * k, &g_smallfont);
    if (g_pccw) {
        m_LostConnectionLabel =
            MakeLabel(IDC_PLAIN_LABEL, "Lost Connection", 560, 5, 680, 22, &g_callfont, kSimpleLabel);
        // Style 0x40000001 is a centred child without the visible bit, so the label exists but
        // does not appear until it is shown. Centred text also honours the line break in the
        // caption, which SS_SIMPLE would not.
        m_directLabel = MakeLabel(IDC_PLAIN_LABEL, "Direct Frequency\r\nEntry in Progress", 560, 27, 640, 64,
                                  &g_dfbfont, 0x40000001);
    }
    m_SsbLabel = MakeLabel(IDC_PLAIN_LABEL, "SSB", 642, 5, 668, 22, &g_smallfont, kSimpleLabel);
    // Eleven bands against ten in the CW column, again paired by index. At k = 10 the last button
    // sits at y 214 to 231, and GEN follows below it at 233.
    static const int ssbIds[] = {40122, 40123, 40032, 40124, 40126, 40127, 40129, 40130, 40128, 40031, 40131};
    static const char* const ssbCaps[] = {"160", "80", "60", "40", "20", "17", "15", "12", "10", "6", "2"};
    for (int k = 0; k < 11; ++k)
        MakeButton(ssbIds[k], ssbCaps[k], 638, 24 + 19 * k, 668, 41 + 19 * k, &g_smallfont);

    // Runs the second pass, which itself ends by calling the third, so every control exists when
    // this returns. Hiding the monitor button has to wait until then, because
    // CreateRightHandButtons makes it.
    CreatePanelControls();
    if (slicemode::IsNetwork(g_slicemode)) Hide(m_MonButton);
    return 0;
}

// Eight digit cells of 23 units each under ids 5155 to 5162, running from x = 200 to 384. The
// cells are member objects, so they are registered by address and never enter m_owned.
void CSwlPanel::CreateVfoADigitEdits() {
    for (int i = 0; i < 8; ++i) {
        CRect rc;
        ScaleRect(&rc, 200 + 23 * i, 38, 223 + 23 * i, 70);
        m_DigitsA[i].Create(0x5000000B, rc, this, 5155 + i);
        if (g_vfofont.GetSafeHandle()) m_DigitsA[i].SetFont(&g_vfofont);
        Register(5155 + i, "CNumericEdit", &m_DigitsA[i]);
    }
    // On the memory-tune-only face one label covers exactly the span of the eight digits (200 + 8
    // * 23 = 384). OnCreate hides the digits themselves.
    if (g_memtuneonly) MakeLabel(IDC_VFOA_LABEL, "", 200, 38, 384, 70, &g_subvfofont);
}

// Same scheme as VFO A with narrower cells and the smaller font: ids 5164 to 5171, from x = 200 to
// 320. Id 5163 lies between the two ranges and is used by neither.
void CSwlPanel::CreateVfoBDigitEdits() {
    for (int i = 0; i < 8; ++i) {
        CRect rc;
        ScaleRect(&rc, 200 + 15 * i, 7, 215 + 15 * i, 27);
        m_DigitsB[i].Create(0x5000000B, rc, this, 5164 + i);
        if (g_subvfofont.GetSafeHandle()) m_DigitsB[i].SetFont(&g_subvfofont);
        Register(5164 + i, "CNumericEdit", &m_DigitsB[i]);
    }
}

// ---- Second pass: broadcast column, receiver, right-hand, DSP, antenna and keying buttons ----

void CSwlPanel::CreatePanelControls() {
    // The order of these calls is part of the layout. Later passes hide controls by member or by
    // id, so the controls must have been created first, and CreatePanelControls2 therefore comes
    // last.
    CreateBroadcastColumn();
    CreateReceiverButtons();
    CreateRightHandButtons();
    // Worked out once and passed to two methods that must agree: CreateSplitAndLockButtons hides
    // SPLIT on a receiver face, and CreateKeyingAndModeButtons puts ManMD into that same
    // rectangle.
    const bool receiverFace = (g_rx340only || g_tentec == tentec::kRx350 ||
                               g_tentec == tentec::kJupiterOrOmniFrontPanel || g_rx320) &&
                              !g_omni7fp;
    CreateDspButtons();
    CreateSplitAndLockButtons(receiverFace);
    CreateAntennaAndSecondReceiverButtons();
    CreateKeyingAndModeButtons(receiverFace);
    CreatePanelControls2();
}

void CSwlPanel::CreateBroadcastColumn() {
    // g_bccaptions needs at least twelve entries: 0 to 9 label the ten buttons in the loop, 10
    // labels the eleventh (id 40142), and 11 is the column heading. The eleventh button at y = 214
    // continues the 19-unit pitch, since 24 + 19 * 10 = 214.
    MakeLabel(IDC_SWL_LABEL, g_bccaptions[11].c_str(), 671, 5, 701, 22, &g_smallfont);
    for (int k = 0; k < 10; ++k)
        MakeButton(40132 + k, g_bccaptions[k].c_str(), 671, 24 + 19 * k, 701, 41 + 19 * k, &g_smallfont);
    MakeButton(40144, "GEN", 638, 233, 668, 250, &g_smallfont);
    MakeButton(40142, g_bccaptions[10].c_str(), 671, 214, 701, 231, &g_smallfont);
    {
        CBiStateButton* meterSelect;
        if (g_k4) {
            meterSelect = MakeButton(IDC_METER_SELECT, "SwrM", -86, 62, -46, 79, &g_smallfont);
            // Besides choosing the caption and position, the K4 branch switches the global
            // g_kwmeter on. The other branch leaves it as it was.
            g_kwmeter = 1;
        } else {
            // The first matching test sets the caption: a Ten-Tec code beats the K2's user-defined
            // name, which beats ALCMtr. A K3-group radio falls through and keeps AccInp.
            std::string caption = "AccInp";
            if (g_tentec != tentec::kDefault)
                caption = "RsMem";
            else if (g_k2 == model::kK2)
                caption = UserName(2);
            else if (model::IsTs570DOrLater(g_k2) && !IsK3Group())
                caption = "ALCMtr";
            meterSelect = MakeButton(IDC_METER_SELECT, caption.c_str(), 557, 43, 599, 60, &g_smallfont);
        }
        // On these faces the button still exists under its id but is hidden. Its rectangle is then
        // free for other controls, such as the Kachina temperature label or ManMD on a PowerSDR
        // radio.
        if (g_omni7fp || IsPowerSdrGroup() || g_kachina) Hide(meterSelect);
    }
}

void CSwlPanel::CreateReceiverButtons() {
    // B. Receiver buttons.
    if (g_tentec == tentec::kDefault) {
        // REV is a CPHButton and cannot go through MakeButton, so the same steps are written out
        // here. Register must get the raw pointer before the push_back at the end, because the
        // move leaves rev empty.
        auto rev = std::make_unique<CPHButton>();
        CRect rc;
        ScaleRect(&rc, 365, 230, 405, 247);
        rev->Create("REV", kButtonStyle, rc, this, IDC_REV);
        if (g_smallfont.GetSafeHandle()) rev->SetFont(&g_smallfont);
        rev->SetOnColor(g_buttonselectedtextcolor);
        rev->SetOffColor(g_buttontextcolor);
        Register(IDC_REV, "CPHButton", rev.get());
        m_owned.push_back(std::move(rev));
    }
    if (g_k2 == model::kK2 && g_k2dsp) {
        static const char* const dsp[] = {"DSP", "FIL 1", "FIL 2", "FIL 3", "FIL 4", "NR 1", "Anotch"};
        for (int k = 0; k < 7; ++k)
            MakeButton(6108 + k, dsp[k], 557, 110 + 20 * k, 599, 127 + 20 * k, &g_smallfont);
    }
    {
        // One id, IDC_PREAMP_ATTN, with a caption and place that depend on the radio. With a
        // Ten-Tec code it takes the rectangle REV has on the default face, which leaves 557,62
        // free for ManMD on the Argonaut V. For networked radios it is hidden, and
        // CreateSliceRadioAntennaButtons supplies a preamp button with id 5067.
        CBiStateButton* b;
        if (g_k2 == model::kTs850 || g_k2 == model::kTs950)
            b = MakeButton(IDC_PREAMP_ATTN, "AIP", 557, 62, 599, 79, &g_smallfont);
        else if (g_tentec)
            b = MakeButton(IDC_PREAMP_ATTN, "Attn", 365, 230, 405, 247, &g_smallfont);
        else if (g_rx340only)
            b = MakeButton(IDC_PREAMP_ATTN, "Attn", 489, 230, 527, 247, &g_smallfont);
        else if (IsPowerSdrGroup() || g_xk2000)
            b = MakeButton(IDC_PREAMP_ATTN, "PreAmp", 557, 62, 599, 79, &g_smallfont);
        else
            b = MakeButton(IDC_PREAMP_ATTN, "Attn", 557, 62, 599, 79, &g_smallfont);
        if (slicemode::IsNetwork(g_slicemode)) Hide(b);
    }
    if (g_omni7) MakeButton(5067, "PrAmp", 489, 230, 527, 247, &g_smallfont);
    // The style lacks the visible bit and the window is disabled as well, so SQL neither appears
    // nor takes clicks until it has been both shown and enabled. It lies over the right end of the
    // AGC row.
    MakeButton(IDC_SQL, "SQL", 504, 170, 535, 187, &g_microfont, false, 0x40000000)->EnableWindow(FALSE);
    MakeLabel(IDC_RITXIT_LABEL, "", 410, 40, 450, 55, &g_microfont, kLeftLabel);
    Hide(MakeLabel(IDC_PBT_LABEL, "", 507, 6, 552, 22, &g_microfont, kLeftLabel));
    MakeLabel(IDC_KNOB_FUNCTION_LABEL, "", 517, 21, 552, 34, &g_microfont, kLeftLabel);
}

void CSwlPanel::CreateRightHandButtons() {
    // C. Right-hand buttons.
    if (slicemode::IsNetwork(g_slicemode))
        MakeButton(IDC_TUNE, "Tune", 411, 190, 467, 207, &g_smallfont, true);
    else
        MakeButton(
            IDC_TUNE,
            (g_tentec == tentec::kRx350 || g_tentec == tentec::kJupiterOrOmniFrontPanel) ? "Refrsh" : "Tune",
            557, 5, 599, 22, &g_smallfont, true);
    // Made on every face and then hidden for the receivers and front panels listed below, so id
    // 555 refers to a control either way.
    CBiStateButton* amtn = MakeButton(555, "AmTn", 605, 233, 636, 250, &g_smallfont, true);
    if (g_tentec == tentec::kRx350 || g_tentec == tentec::kJupiterOrOmniFrontPanel || g_rx340only || g_rx320)
        Hide(amtn);
    if (tentec::IsRx350JupiterOrArgonautV(g_tentec) || IsSemicolonRadio() || g_rx340only || g_rx320)
        MakeButton(2479, "BOT", 605, 214, 636, 231, &g_smallfont, true);
    MakeButton(560, (tentec::IsJupiterOrArgonautV(g_tentec) && !g_k1elkeyer) ? "Poll" : "I D", 671, 233, 701,
               250, &g_smallfont);
    MakeButton(IDC_XMIT_DISABLE, "Xmit Disable", 638, 252, 701, 269, &g_smallfont, true);
    {
        // On the K2, user names 1 to 4 replace the captions of Mute, meter select, ANF and NR.
        // Names 5 and 6 are used for the cut buttons, on the K3 group as well.
        std::string caption = "Mute";
        if (g_tentec != tentec::kDefault)
            caption = "SvMem";
        else if (g_k2 == model::kK2)
            caption = UserName(1);
        CBiStateButton* mute = MakeButton(IDC_MUTE, caption.c_str(), 557, 24, 599, 41, &g_smallfont);
        if (g_omni7fp || slicemode::IsNetwork(g_slicemode)) Hide(mute);
    }
    MakeButton(IDC_MON, "Mon", 605, 214, 635, 231, &g_smallfont);
}

void CSwlPanel::CreateDspButtons() {
    // D. DSP, split and lock buttons.
    if (IsPowerSdrGroup()) {
        MakeButton(IDC_NR, "N.R.", -43, 43, -1, 60, &g_microfont);
        CStatic* temp = MakeLabel(IDC_PLAIN_LABEL, "Temp", -43, 62, -1, 79, &g_smallfont);
        m_TempLabel = MakeLabel(IDC_PLAIN_LABEL, "", -43, 81, -1, 98, &g_smallfont);
        // The temperature pair is visible only with g_pwrsdrrx2 set and g_hermes clear.
        // m_TempLabel is assigned even when hidden, so on every PowerSDR-group face it points to a
        // label.
        if (!(g_pwrsdrrx2 && !g_hermes)) {
            Hide(temp);
            Hide(m_TempLabel);
        }
    } else {
        // The K2 takes its own name first. Of the other radios, those with a code before the
        // TS-570D get "Noise" and the rest "N.R.".
        std::string caption = g_k2 == model::kK2              ? UserName(4)
                              : !model::IsTs570DOrLater(g_k2) ? "Noise"
                                                              : "N.R.";
        MakeButton(IDC_NR, caption.c_str(), 489, 230, 527, 247, &g_microfont);
    }
    if (slicemode::IsNetwork(g_slicemode) || g_k4 || g_kachina) Hide(m_NrButton);
    if (g_k2 == model::kK2) {
        MakeButton(IDC_ANF, UserName(3).c_str(), 450, 230, 488, 247, &g_microfont);
    } else if (IsPowerSdrGroup()) {
        CBiStateButton* anf = MakeButton(IDC_ANF, "ANF", -43, 24, -1, 41, &g_microfont);
        if (slicemode::IsNetwork(g_slicemode)) Hide(anf);
    } else {
        // "Notch" for Yaesu radios, for codes before the TS-570D and for the K3 group. What is
        // left, the TS-570D and later codes outside those groups, gets "B.C.".
        const bool notch = g_yaesu != yaesu::kNone || !model::IsTs570DOrLater(g_k2) || IsK3Group();
        MakeButton(IDC_ANF, notch ? "Notch" : "B.C.", 450, 230, 488, 247, &g_microfont);
    }
    CBiStateButton* qsk = MakeButton(5192, "Qsk", -66, 24, -30, 41, &g_microfont);
    if (!slicemode::IsNetwork(g_slicemode)) Hide(qsk);
    {
        // SunSDR is tested before TCI spotting, so its position wins when both are set. The button
        // stays visible if the radio is networked or TCI spotting is on, and is hidden otherwise.
        CBiStateButton* spots;
        if (g_sunsdr)
            spots = MakeButton(5216, "Clear Spots", -28, 24, 42, 41, &g_microfont);
        else if (g_tcispotting)
            spots = MakeButton(5216, "Clear Spots", -43, 62, 44, 79, &g_microfont);
        else
            spots = MakeButton(5216, "Clear Spots", -102, 43, -30, 60, &g_microfont);
        if (!slicemode::IsNetwork(g_slicemode) && !g_tcispotting) Hide(spots);
    }
}

void CSwlPanel::CreateSplitAndLockButtons(bool receiverFace) {
    MakeButton(IDC_SWAP, "A / B", 365, 170, 405, 187, &g_smallfont);
    MakeButton(IDC_A_EQUALS_B, "A = B", 365, 190, 405, 207, &g_smallfont);
    CBiStateButton* split = MakeButton(IDC_SPLIT, "SPLIT", 365, 210, 405, 227, &g_smallfont, true);
    if (receiverFace) Hide(split);
    {
        // The tests narrow step by step: PowerSDR without a network mode, then networked SunSDR,
        // then any other networked PowerSDR radio. Swapping the second and third would give SunSDR
        // the wrong place. There LOCK uses the rectangle of the VFOA menu button, which is hidden
        // on that radio.
        CBiStateButton* lock;
        if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode))
            lock = MakeButton(IDC_LOCK, "LOCK", 2, 43, 44, 60, &g_microfont, true);
        else if (IsPowerSdrGroup() && g_sunsdr)
            lock = MakeButton(IDC_LOCK, "LOCK", -28, 5, 42, 22, &g_microfont, true);
        else if (IsPowerSdrGroup())
            lock = MakeButton(IDC_LOCK, "LOCK", -102, 5, -72, 22, &g_microfont, true);
        else
            lock = MakeButton(IDC_LOCK, "LOCK", 411, 230, 449, 247, &g_microfont, true);
        lock->SetState(0);
    }
    if (IsSliceRadio()) {
        CBiStateButton* fix = MakeButton(1554, "Fix Pans", -71, 5, -30, 22, &g_microfont, true);
        fix->SetState(0);
        if (g_sunsdr) Hide(fix);
    }
    MakeMenuButton(IDC_METER_MENU, "SWR", 2, 5, 44, 22, 140);
}

void CSwlPanel::CreateAntennaAndSecondReceiverButtons() {
    // E. Antenna, panadapter and second-receiver buttons.
    if (slicemode::IsNetwork(g_slicemode)) CreateSliceRadioAntennaButtons();
    if (g_kachina) {
        MakeButton(IDC_TX_ANT, "TxAnt A", -48, 24, 0, 41, &g_microfont);
        MakeButton(IDC_RX_ANT, "RxAnt A", -48, 5, 0, 22, &g_microfont);
    }
    if (IsSemicolonRadio()) {
        CreateSemicolonRadioAntennaButtons();
    } else if (g_omni7) {
        MakeButton(IDC_TX_ANT, "Ant 1", -43, 5, -1, 22, &g_microfont);
        MakeButton(IDC_RX_ANT, "R Ant", -43, 24, -1, 41, &g_microfont);
        if (g_omni7 == omni7::kEthernet) Hide(MakeButton(2615, "RIP OK", -43, 43, -1, 60, &g_microfont));
        if (g_rx2rx340) {
            // With an Ethernet Omni VII the receiver status button moves left to x -88..-46,
            // because RIP OK already has the rectangle at -43..-1. Otherwise it uses -43..-1
            // itself.
            const int x = g_omni7 == omni7::kEthernet ? -88 : -43;
            MakeButton(2495, "RS OK", x, 43, x + 42, 60, &g_microfont);
        }
    }
}

void CSwlPanel::CreateSliceRadioAntennaButtons() {
    // The VFOB menu and Center PAN share one rectangle, and exactly one of them stays visible:
    // Center PAN on SunSDR, the menu elsewhere. On SunSDR the VFOA menu and Swap AB Asn are hidden
    // too, since LOCK and Clear Spots stand in their rectangles.
    CMenuBtn* sliceA = MakeMenuButton(5123, "VFOA=A", -28, 5, 42, 22, 40058);
    CMenuBtn* sliceB = MakeMenuButton(5132, "VFOB=B", -28, 43, 42, 60, 40059);
    CBiStateButton* center = MakeButton(5239, "Center PAN", -28, 43, 42, 60, &g_microfont);
    if (!g_sunsdr) Hide(center);
    CBiStateButton* swapAsn = MakeButton(5142, "Swap AB Asn", -28, 24, 42, 41, &g_microfont);
    if (g_sunsdr) {
        Hide(sliceA);
        Hide(sliceB);
        Hide(swapAsn);
    }
    m_RxAntLabel = MakeLabel(IDC_PLAIN_LABEL, "RxAnt", 557, 1, 599, 10, &g_microfont);
    m_TxAntLabel = MakeLabel(IDC_PLAIN_LABEL, "TxAnt", 557, 28, 599, 37, &g_microfont);
    m_MonAntLabel = MakeLabel(IDC_PLAIN_LABEL, "MonAnt", 557, 54, 599, 63, &g_microfont);
    // The monitor antenna label and its button 2643 are both created hidden. Whatever shows one of
    // them must show the other as well.
    Hide(m_MonAntLabel);
    MakeButton(IDC_RX_ANT, "ANT1", 557, 11, 599, 25, &g_microfont);
    MakeButton(IDC_TX_ANT, "ANT1", 557, 38, 599, 52, &g_microfont);
    Hide(MakeButton(2643, "ANT2", 557, 64, 599, 78, &g_microfont));
    MakeButton(5067, "PreAmp0", -58, 62, -9, 79, &g_microfont);
    Hide(MakeButton(5225, "MPreAm0", -7, 62, 42, 79, &g_microfont));
    Hide(MakeButton(2641, "Res PAN", -102, 62, -60, 79, &g_microfont));
}

void CSwlPanel::CreateSemicolonRadioAntennaButtons() {
    // A networked radio already received IDC_TX_ANT from CreateSliceRadioAntennaButtons, which
    // runs first. Without this test it would get a second control with the same id.
    if (!slicemode::IsNetwork(g_slicemode)) {
        CBiStateButton* ant = MakeButton(IDC_TX_ANT, "Ant 1", 2, 5, 44, 22, &g_microfont);
        if (((g_yaesu == yaesu::kFt450 || !model::IsTs570DOrLater(g_k2)) && g_k2 != model::kK2) || g_ftdx10)
            Hide(ant);
    }
    if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) {
        CBiStateButton* rant = MakeButton(IDC_RX_ANT, "R Ant", 557, 43, 599, 60, &g_microfont);
        if (g_kx) Hide(rant);
    }
    if ((IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode)) || yaesu::IsFt2000OrLater(g_yaesu) ||
        g_kenwood70 != kenwood70::kTs480Sat || g_yaesu20 != yaesu20::kFt950) {
        CBiStateButton* pwr = MakeButton(2648, "PWR", -86, 5, -46, 22, &g_microfont);
        if (!g_hermes) Hide(pwr);
        CBiStateButton* rx2 = MakeButton(2647, "RX2", -43, 5, -1, 22, &g_microfont);
        if (!(g_hermes && g_slicemode == slicemode::kConsoleRx2)) Hide(rx2);
        CBiStateButton* rant = MakeButton(IDC_RX_ANT, "R Ant", -43, 5, -1, 22, &g_microfont);
        if (g_yaesu20) Hide(rant);
        if (g_slicemode == slicemode::kConsoleRx2) {
            MakeButton(2614, "R2 A1", -88, 5, -46, 22, &g_microfont);
        } else if (yaesu::IsFt5000OrLater(g_yaesu) || g_kenwood70 == kenwood70::kTs990S) {
            // The FTDX101 uses id 2501 for the button that is 2614 on other radios, with the same
            // caption and place.
            MakeButton(g_ftdx101 ? 2501 : 2614, "R2 A1", -43, 24, -1, 41, &g_microfont);
            MakeButton(2617, "R2 RX", -43, 43, -1, 60, &g_microfont);
        } else {
            // Created only to be hidden, so that ids 2614 and 2617 have a control on radios that
            // do not show them.
            Hide(MakeButton(2614, "R2 A1", -43, 24, -1, 41, &g_microfont));
            Hide(MakeButton(2617, "R2 RX", -43, 43, -1, 60, &g_microfont));
        }
    }
}

void CSwlPanel::CreateKeyingAndModeButtons(bool receiverFace) {
    // F. Keying and mode buttons.
    if (slicemode::IsNetwork(g_slicemode))
        MakeButton(IDC_VOX, "Vox", -102, 24, -67, 41, &g_microfont);
    else
        MakeButton(IDC_VOX, "Vox", 2, 24, 44, 41, &g_microfont);
    {
        const bool kenwoodGroup = g_k2 == model::kTs570D || g_k2 == model::kTs570S || IsTs480Group() ||
                                  IsYaesuGroup() || g_k2 == model::kTs2000;
        // Stays null on the XK2000 branch, where an R Ant button takes the place of Spot. That is
        // why the pointer is tested before the button is hidden for the PowerSDR group.
        CBiStateButton* spot = nullptr;
        if (kenwoodGroup) {
            spot = g_yaesu != yaesu::kNone ? MakeButton(IDC_SPOT, "Spot", 2, 43, 44, 60, &g_smallfont)
                                           : MakeButton(IDC_SPOT, "CWTune", 2, 43, 44, 60, &g_microfont);
        } else if (g_xk2000) {
            MakeButton(IDC_RX_ANT, "R Ant", 2, 43, 44, 60, &g_microfont);
        } else {
            spot = MakeButton(IDC_SPOT, "Spot", 2, 43, 44, 60, &g_smallfont);
        }
        if (spot && IsPowerSdrGroup()) Hide(spot);
    }
    MakeButton(IDC_PTT, "PTT", 605, 252, 635, 269, &g_smallfont, true);
    if (IsPowerSdrGroup()) MakeButton(5936, "RxLoop", 2, 62, 44, 79, &g_smallfont);
    // Each arm puts ManMD where its face has room. A receiver face uses the place of the hidden
    // SPLIT, the Argonaut V the place other radios use for Attn, and a PowerSDR radio without a
    // network mode that of the hidden meter select. The default place at 2,62 is not available to
    // the PowerSDR group because RxLoop is there.
    if (receiverFace)
        MakeButton(IDC_MANMD, "ManMD", 365, 210, 405, 227, &g_smallfont);
    else if (g_tentec == tentec::kArgonautV)
        MakeButton(IDC_MANMD, "ManMD", 557, 62, 599, 79, &g_smallfont);
    else if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode))
        MakeButton(IDC_MANMD, "ManMD", 557, 43, 599, 60, &g_smallfont);
    else if (IsPowerSdrGroup())
        MakeButton(IDC_MANMD, "ManMD", 469, 190, 527, 207, &g_smallfont);
    else
        MakeButton(IDC_MANMD, "ManMD", 2, 62, 44, 79, &g_smallfont);
    CBiStateButton* anotch = MakeButton(5938, "ANotch", -43, 62, -1, 79, &g_smallfont);
    if (!(yaesu::IsFt950GroupOrLater(g_yaesu) || g_kenwood70 == kenwood70::kTs590S ||
          g_kenwood70 == kenwood70::kTs990S))
        Hide(anotch);
}

// ---- Third pass: BFO group, keypad, presets, status labels, knob, VFO buttons, sliders, meter ----

void CSwlPanel::CreatePanelControls2() {
    // G. BFO group, shown where used.
    m_BfoLabel = MakeLabel(IDC_PLAIN_LABEL, "BFO", 552, 110, 580, 123, &g_smallfont);
    // The label, value, slider and Default button of this group are created on every face and
    // start hidden, so they have to be shown together when BFO is in use.
    Hide(m_BfoLabel);
    m_BfoValueLabel = MakeLabel(IDC_PLAIN_LABEL, "  ", 552, 241, 580, 256, &g_smallfont);
    Hide(m_BfoValueLabel);
    Hide(MakeSlider(2639, 556, 125, 576, 240, 0, 400, 70));
    Hide(MakeButton(5191, "Default", 547, 258, 585, 273, &g_smallfont));
    if (g_pccw) {
        struct Key {
            int id;
            const char* caption;
            int l, t, r, b;
        };
        // The digit keys follow a rule: the id is 5179 plus the digit, so "0" is 5179 and "7" is
        // 5186. Point, MHZ, C and KHZ take the ids around that run. C is two rows high (151 to
        // 196) and "0" is two columns wide.
        static const Key keys[] = {{5186, "7", 600, 151, 620, 171},   {5187, "8", 625, 151, 645, 171},
                                   {5188, "9", 650, 151, 670, 171},   {5189, "C", 675, 151, 695, 196},
                                   {5183, "4", 600, 176, 620, 196},   {5184, "5", 625, 176, 645, 196},
                                   {5185, "6", 650, 176, 670, 196},   {5180, "1", 600, 201, 620, 221},
                                   {5181, "2", 625, 201, 645, 221},   {5182, "3", 650, 201, 670, 221},
                                   {5177, "MHZ", 675, 201, 695, 221}, {5179, "0", 600, 226, 645, 246},
                                   {5178, ".", 650, 226, 670, 246},   {5190, "KHZ", 675, 226, 695, 246}};
        for (const Key& k : keys) MakeButton(k.id, k.caption, k.l, k.t, k.r, k.b, &g_smallfont);
        // Manual mode is switched on together with the keypad. When g_pccw is off the flag is left
        // untouched.
        g_manualmode = 1;
    }

    // H. Filter presets and memory buttons.
    for (int i = 0; i < 12; ++i) {
        // Three columns and four rows: i = 7 gives r = 2 and c = 1, so id 408 lands at x 104 to
        // 142 and y 186 to 202.
        const int r = i / 3, c = i % 3;
        CBiStateButton* b = MakeButtonInto(&m_FilterPresets[i], 401 + i, "", 65 + 39 * c, 150 + 18 * r,
                                           103 + 39 * c, 166 + 18 * r, &g_smallfont);
        // MakeButtonInto has just registered this preset as a CBiStateButton, so the last entry of
        // m_controls is the one to rename. This must come before any other control is registered,
        // or the wrong entry would change.
        m_controls.back().cls = "CFilterButton";
        (void)b;
        m_FilterPresets[i].SetFilterCaption(i + 1);
    }
    // Presets 0 to 3 remain visible on a four-filter radio and 0 to 2 on the FT-450. A Kachina
    // loses only the last row and keeps 0 to 8.
    if (g_k2fourfilters || g_yaesu == yaesu::kFt450) {
        for (int i = 9; i < 12; ++i) Hide(&m_FilterPresets[i]);
        if (!g_kachina)
            for (int i = 4; i < 9; ++i) Hide(&m_FilterPresets[i]);
        if (g_yaesu == yaesu::kFt450) Hide(&m_FilterPresets[3]);
    }
    {
        CRect rc;
        ScaleRect(&rc, 65, 110, 181, 149);
        m_FilterControl.Create(rc, this, IDC_FILTER_GRAPHIC);
        Register(IDC_FILTER_GRAPHIC, "CFilterControl", &m_FilterControl);
    }
    // Style 0x40000007 is a group box without the visible bit. Time, created below inside its
    // frame, also lacks that bit, so both are absent from the face until something shows them.
    MakeButton(145, "Memory", 10, 110, 82, 240, &g_smallfont, false, 0x40000007);
    CBiStateButton* store = MakeButton(419, "Store", 65, 230, 103, 247, &g_smallfont);
    CBiStateButton* scan = MakeButton(422, "Scan", 104, 230, 142, 247, &g_smallfont);
    CBiStateButton* recall = MakeButton(420, "Recall", 143, 230, 181, 247, &g_smallfont);
    if (g_memtuneonly) {
        Hide(store);
        Hide(scan);
        Hide(recall);
    }
    MakeButton(424, "Time", 13, 210, 79, 227, &g_smallfont, false, 0x40000000);

    // I. Status labels.
    CStatic* station = MakeLabel(IDC_STATION_LABEL, "", 320, 6, 395, 35, &g_smallfont);
    if (g_memtuneonly) Hide(station);
    // The design rectangles in this column overlap slightly, and the deflate argument separates
    // them. At a scale of 1, y 6..26 and 24..44 become 8..24 and 26..42.
    MakeLabel(IDC_MODEA_LABEL, "AM", 167, 55, 200, 75, &g_smallfont, kLeftLabel, true);
    MakeLabel(440, "300", 167, 24, 200, 44, &g_microfont, kLeftLabel, true);
    MakeLabel(5934, "", 167, 40, 200, 55, &g_microfont, kLeftLabel, true);
    MakeLabel(IDC_MODEB_LABEL, "CW", 167, 6, 200, 26, &g_smallfont, kLeftLabel, true);
    MakeLabel(IDC_STEP_LABEL, "", 450, 20, 510, 35, &g_microfont, kLeftLabel);
    MakeLabel(IDC_STATUS_LABEL, "", 395, 18, 450, 35, &g_smallfont, 0x50000001, true);
    MakeLabel(246, "", 395, 4, 450, 19, &g_microfont, 0x50000001, true);
    MakeLabel(247, "", 445, 5, 490, 18, &g_microfont);
    MakeLabel(5092, "", 400, 20, 440, 35, &g_microfont, kLeftLabel);
    MakeLabel(320, "", 395, 56, 450, 74, &g_labelfont, 0x50000001, true);
    MakeLabel(IDC_CWKB_LABEL, "  ", 555, 90, 595, 110, &g_smallfont);
    MakeButton(IDC_TX_SCALE, "TX", 532, 110, 552, 123, &g_smallfont);
    MakeLabel(IDC_PLAIN_LABEL, "  ", 532, 241, 552, 256, &g_smallfont);
    // For WRTC or a partner band the call label grows to the left, from 93 to 205 design units
    // wide, while its right edge stays at 95.
    const int callX = (g_wrtc || g_partnerband) ? -110 : 2;
    MakeLabel(IDC_CALL_LABEL, " ", callX, 80, 95, 109, &g_callfont);
    if (g_kachina) m_TempLabel = MakeLabel(IDC_PLAIN_LABEL, "", 557, 43, 599, 60, &g_smallfont);
    MakeLabel(IDC_LOC_LABEL, "LOC 00:00:00", 450, 40, 552, 57, &g_labelfont);
    MakeLabel(IDC_UTC_LABEL, "UTC 00:00:00", 450, 57, 552, 74, &g_labelfont);

    // J. Tuning knob: a circle sized by the vertical scale.
    {
        // ScaleRect would stretch the knob into an ellipse when the two scales differ, so only the
        // centre's x uses g_scalex and the radius uses g_scaley both ways. With no offset, scalex
        // 1.5 and scaley 1 give a centre of 450,165 and a radius of 55, hence 395..505 by
        // 110..220.
        const int cx =
            static_cast<int>(static_cast<double>(300 + g_panelxoff) * static_cast<double>(g_scalex));
        const int cy = static_cast<int>(165.0 * static_cast<double>(g_scaley));
        const int r = static_cast<int>(55.0 * static_cast<double>(g_scaley));
        m_Knob.Create(CRect(cx - r, cy - r, cx + r, cy + r), this, IDC_KNOB, 18, RGB(192, 192, 192));
        m_Knob.SetActive(1);
        Register(IDC_KNOB, "CEncoder", &m_Knob);
        if (!g_tuningknob) Hide(&m_Knob);
    }

    // K. VFO, FAST, FILTER and cut buttons.
    const bool userCuts = g_k2 == model::kK2 || IsK3Group();
    if (g_touchscreen) {
        struct Row {
            int ids[4];
            const char* caps[4];
            int t, b;
        };
        // On a touch screen each function is split into two narrow buttons. The left one keeps the
        // id of the ordinary button and the right one has that id plus 6: VFO A is 2406 and 2412.
        // Handlers need both ids.
        const Row rows[] = {{{2406, 2412, 2407, 2413}, {"VFO", "A", "VFO", "B"}, 110, 127},
                            {{2410, 2416, 2411, 2417}, {"FAST", "A", "FAST", "B"}, 130, 147},
                            {{2408, 2414, 2409, 2415}, {"FILT", "A", "FILT", "B"}, 150, 167}};
        static const int xs[4][2] = {{245, 274}, {273, 299}, {301, 330}, {329, 355}};
        for (const Row& row : rows)
            for (int k = 0; k < 4; ++k)
                MakeButton(row.ids[k], row.caps[k], xs[k][0], row.t, xs[k][1], row.b, &g_microfont);
        // User-named cut buttons span the full width, so 2419 and 2491 are not created here. They
        // exist only on a touch screen face without user names.
        if (userCuts) {
            MakeButton(2418, UserName(5).c_str(), 245, 170, 299, 187, &g_microfont);
            MakeButton(2490, UserName(6).c_str(), 301, 170, 355, 187, &g_microfont);
        } else {
            MakeButton(2418, "LO", 245, 170, 274, 187, &g_microfont);
            MakeButton(2419, "CUT", 273, 170, 299, 187, &g_microfont);
            MakeButton(2490, "HI", 301, 170, 330, 187, &g_microfont);
            MakeButton(2491, "CUT", 329, 170, 355, 187, &g_microfont);
        }
    } else {
        MakeButton(2406, "VFO A", 245, 110, 299, 127, &g_smallfont);
        MakeButton(2407, "VFO B", 301, 110, 355, 127, &g_smallfont);
        MakeButton(2410, "FAST A", 245, 130, 299, 147, &g_smallfont);
        MakeButton(2411, "FAST B", 301, 130, 355, 147, &g_smallfont);
        MakeButton(2408, "FILTER A", 245, 150, 299, 167, &g_smallfont);
        MakeButton(2409, "FILTER B", 301, 150, 355, 167, &g_smallfont);
        // c_str() is used within the same full expression as the call to UserName, so a temporary
        // string is still alive while the button is created. Storing the pointer in a variable
        // first could leave it dangling.
        CBiStateButton* lo =
            MakeButton(2418, userCuts ? UserName(5).c_str() : "LO CUT", 245, 170, 299, 187, &g_smallfont);
        CBiStateButton* hi =
            MakeButton(2490, userCuts ? UserName(6).c_str() : "HI CUT", 301, 170, 355, 187, &g_smallfont);
        if (g_sdrconsole) {
            Hide(lo);
            Hide(hi);
        }
    }
    MakeLabelInto(m_LoCutLabel, IDC_PLAIN_LABEL, "  ", 245, 190, 299, 207, &g_smallfont);
    MakeLabelInto(m_HiCutLabel, IDC_PLAIN_LABEL, "  ", 301, 190, 355, 207, &g_smallfont);
    if (g_sdrconsole) {
        Hide(m_LoCutLabel);
        Hide(m_HiCutLabel);
    }
    MakeLabel(IDC_DUAL_LABEL, "    ", 280, 212, 319, 228, &g_smallfont, 0x50000001, true);
    if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) {
        // Collects the second receiver's cut controls so that the TS-890S, which gets the same set
        // as the TS-990S, can hide all of them in one loop.
        std::vector<CWnd*> cutB;
        if (g_touchscreen) {
            cutB.push_back(MakeButton(2632, "Lo", -133, 24, -111, 41, &g_smallfont));
            cutB.push_back(MakeButton(2634, "CtB", -112, 24, -91, 41, &g_smallfont));
            cutB.push_back(MakeButton(2633, "Hi", -88, 24, -65, 41, &g_smallfont));
            cutB.push_back(MakeButton(2635, "CtB", -66, 24, -46, 41, &g_smallfont));
        } else {
            cutB.push_back(MakeButton(2632, "LoCutB", -133, 24, -91, 41, &g_smallfont));
            cutB.push_back(MakeButton(2633, "HiCutB", -88, 24, -46, 41, &g_smallfont));
        }
        cutB.push_back(MakeLabelInto(m_LoCutBLabel, IDC_PLAIN_LABEL, "  ", -133, 43, -91, 60, &g_smallfont));
        cutB.push_back(MakeLabelInto(m_HiCutBLabel, IDC_PLAIN_LABEL, "  ", -88, 43, -46, 60, &g_smallfont));
        cutB.push_back(MakeButton(2636, "P.Sel", -133, 5, -91, 22, &g_smallfont));
        if (g_kenwood70 == kenwood70::kTs890S)
            for (CWnd* w : cutB) Hide(w);
    }
    if (g_yaesu != yaesu::kNone) {
        // 2419 and 2491 are missing on many faces, so HideId has to cope with an id that has no
        // control.
        for (int id : {2418, 2419, 2490, 2491}) HideId(id);
        Hide(m_LoCutLabel);
        Hide(m_HiCutLabel);
    }
    if (g_tuningknob) {
        // The knob covers the area of these buttons, 245 to 355 across at a scale of 1. The loop
        // takes in the VFO, FAST, FILTER and low-cut ids, and the high-cut pair lies outside that
        // range and is hidden separately.
        for (int id = 2406; id <= 2419; ++id) HideId(id);
        Hide({m_HiCutButton, m_DualLabel});
        HideId(2491);
        Hide(m_LoCutLabel);
        Hide(m_HiCutLabel);
    }
    if (g_memtuneonly)
        Hide({m_VfoADownButton, m_VfoBDownButton, m_FastADownButton, m_FastBDownButton, m_AgcButtons[3]});

    // L. Power and RF-gain sliders.
    MakeSlider(IDC_POWER_SLIDER, 532, 125, 552, 240, 0, 255, 255);
    // Stays null for radios that get no RF-gain slider, which is what the test after this chain
    // guards against.
    CSlider* rf = nullptr;
    if (model::IsSemicolon(g_k2) && !model::IsTs570DOrLater(g_k2)) {
        MakeLabel(IDC_PLAIN_LABEL, "", 7, 241, 27, 256, &g_smallfont);
    } else if (g_rx340only || g_tentec) {
        m_SliderLabels[kRfGainCaption] = MakeLabel(IDC_PLAIN_LABEL, "RF", 7, 110, 27, 123, &g_smallfont);
        rf = MakeSlider(IDC_RFGAIN_SLIDER, 7, 125, 27, 240, 0, 127, 127);
        m_SliderLabels[kRfGainValue] = MakeLabel(IDC_PLAIN_LABEL, "", 7, 241, 27, 256, &g_smallfont);
    } else {
        m_SliderLabels[kRfGainCaption] = MakeLabel(IDC_PLAIN_LABEL, "RF", 580, 110, 600, 123, &g_smallfont);
        m_SliderLabels[kRfGainValue] = MakeLabel(IDC_PLAIN_LABEL, "", 580, 241, 600, 256, &g_smallfont);
        rf = MakeSlider(IDC_RFGAIN_SLIDER, 580, 125, 600, 240, 0, 127, 127);
        // The slider runs opposite to the stored value: m_rfgainb = 0 puts it at 127 and shows 100
        // percent, and 27 puts it at 100 and shows 78, since 100 * 100 / 127 is truncated.
        const int startB = 127 - m_rfgainb;
        // Makes the caption and slider of the second receiver between the given x limits and
        // returns both, so that a caller can hide them as a group. Arms that keep the column
        // visible ignore the result.
        auto column = [&](int l, int r) -> std::vector<CWnd*> {
            m_SliderLabels[kRfGainBCaption] = MakeLabel(IDC_PLAIN_LABEL, "rf", l, 110, r, 123, &g_smallfont);
            return {m_SliderLabels[kRfGainBCaption],
                    MakeSlider(IDC_RFGAINB_SLIDER, l, 125, r, 240, 0, 127, startB)};
        };
        const std::string percent = strprintf("%d", (127 - m_rfgainb) * 100 / 127);
        if (g_k2 == model::kK3DualOrK4 || yaesu::IsFt2000OrLater(g_yaesu) ||
            g_kenwood70 == kenwood70::kTs990S) {
            if (g_ftdx101)
                column(-60, -41);
            else
                column(-21, -1);
        } else if (g_rx2type != rx2type::kSecondTalvane) {
            if (g_slicemode == slicemode::kConsoleRx2) {
                column(-20, -1);
                m_SliderLabels[kRfGainBValue] =
                    MakeLabel(IDC_PLAIN_LABEL, percent.c_str(), -20, 241, -1, 256, &g_smallfont);
            } else if (slicemode::IsNetwork(g_slicemode)) {
                auto parts = column(-105, -86);
                m_SliderLabels[kRfGainBValue] =
                    MakeLabel(IDC_PLAIN_LABEL, percent.c_str(), -105, 241, -86, 256, &g_smallfont);
                parts.push_back(m_SliderLabels[kRfGainBValue]);
                if (g_sunsdr)
                    for (CWnd* w : parts) Hide(w);
            } else {
                // No second receiver to control here, so the column is created and hidden. Its
                // value label is not stored in m_SliderLabels, unlike those of the two arms above.
                auto parts = column(-21, -1);
                parts.push_back(
                    MakeLabel(IDC_PLAIN_LABEL, percent.c_str(), -105, 241, -86, 256, &g_smallfont));
                for (CWnd* w : parts) Hide(w);
            }
        } else {
            column(-21, -1);
        }
    }
    if (rf) {
        rf->SetRange(0, 127);
        rf->SetPos(127);
    }

    // M. Meter.
    {
        const double sx = static_cast<double>(g_scalex), sy = static_cast<double>(g_scaley);
        // Width and height are scaled on their own and added to the truncated left and top, so the
        // meter's size does not depend on its position. At a scalex of 1.25 without offset, left
        // is 68 and the width 132, giving 200, where scaling the right edge directly would give
        // 201.
        const int left = static_cast<int>(static_cast<double>(55 + g_panelxoff) * sx);
        const int top = static_cast<int>(13.0 * sy);
        const int right = left + static_cast<int>(106.0 * sx);
        const int bottom = static_cast<int>(55.0 * sy) + static_cast<int>(13.0 * sy);
        m_Meter.Create(CRect(left, top, right, bottom), this, IDC_METER, 0, 6500);
        m_Meter.SetScale(0, 6500, 4);
        m_Meter.SetScale(0, 150, 1);
        m_Meter.SetScale(0, 150, 2);
        m_Meter.SetScale(0, 50, 3);
        m_Meter.SetValue(0, 4, 0);
        m_Meter.ShowWindow(SW_SHOW);
        Register(IDC_METER, "CMeter", &m_Meter);
    }
    // Comes last because the PBT label, created hidden in CreateReceiverButtons, and the other
    // controls must already exist when the PBT display is brought up to date.
    ShowPbt();
}
