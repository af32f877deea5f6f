// The link of the settings window's creation chain that makes the transmit-timing and tuner-power sliders
// of the "Transmitter" page, the "Steps" page, the CW sliders of the radio and of the K1EL keyer, the port
// lists of the accessories and of the logging-program ports, the panadapter options of "External Ports"
// and a few accessory buttons.
#include <algorithm>
#include <string>

#include "core/settings/settings_load.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

void CTransOps::CreateStepKeyerPortControls() {
    // "Transmitter": transmit/receive delay and tuner power.
    Label("Ext-T/R\rDelay", 287, 10, 327, 45, true);
    CSlider* delay = Slider(1404, 292, 45, 322, 180, 0, g_omni7 ? 127 : 255);
    delay->SetPos(0);
    CStatic* delayValue = Label("", 292, 185, 315, 205, true);
    for (CWnd* w : {static_cast<CWnd*>(delay), static_cast<CWnd*>(delayValue)}) Name(w, "Ext-T/R\rDelay");
    NameByKey(delay, "AUX T HANG");

    // The tuner power is stored as a drive level; the slider and its value label show that level's
    // percentage. A stored level outside the table reads its nearest end, and the thumb stands at the
    // percentage itself (the slider's values are percentages, 10 to 50).
    Label("Tuner\rPower", 245, 10, 285, 45, true);
    const int level = std::clamp(g_tunerpower, 0, 255);
    const int percent = g_tunerpowertable[level];
    CSlider* tuner = Slider(1510, 250, 45, 280, 180, 10, 50);
    tuner->SetPos(std::clamp(percent, 10, 50));
    CStatic* tunerValue = Label("", 250, 188, 280, 208, true);
    tunerValue->SetWindowText(strprintf("%d", percent).c_str());
    for (CWnd* w : {static_cast<CWnd*>(tuner), static_cast<CWnd*>(tunerValue)}) Name(w, "Tuner\rPower");
    NameByKey(tuner, "INTERNAL TUNER POWER");

    // The FT-9000 family's menu command.
    Label("FT-9000 Menu", 110, 240, 250, 255);
    Name(Edit(1559, 220, 240, 390, 255), "FT-9000 Menu");

    MakeOrDefer(kStepsPart);

    // "CW Settings": the sliders' captions and ranges are the radio family's at this point, also when the
    // sliders are made later.
    CwSliderForm& f = m_cwSliderForm;
    f.special = g_specialweight != 0;
    f.sidetoneMax = g_k4 ? 60 : g_omni7 ? 127 : 255;
    f.spotMax = g_omni7 ? 127 : 100;
    f.qskMax = g_omni7                                                                         ? 127
               : (g_slicemode == slicemode::kConsole || g_slicemode == slicemode::kConsoleRx2) ? 255
                                                                                               : 50;
    MakeOrDefer(kCwSlidersPart);

    // Accessory and logging-program port lists: made with the window, or when a page that shows one is
    // first shown. Until the captions they share are made below, they are named by their keys only.
    m_portCaptionsMade = false;
    MakeOrDefer(kPortListsPart);

    // "External Ports" options.
    const struct {
        const char* caption;
        int l, t, r, b;
        const char* key;
    } options[] = {{"Perseus Panadapter", 110, 27, 259, 39, "PERSEUS PAN"},
                   {"THP Comport 1", 260, 27, 380, 42, "THP"},
                   {"SDR-IQ/HDSDR Pan", 110, 40, 250, 55, "THP POLL"},
                   {"PowerSDR Panadapter", 110, 56, 259, 68, "LPPAN DIRECT"},
                   {"TRX-Pan Panadapter", 110, 69, 259, 81, "TRX PAN"},
                   {"NaP3 Panadapter", 110, 82, 259, 94, "NAP3"},
                   {"HDSDR Fixed IF", 110, 95, 250, 107, "HDSDR IF"},
                   {"Use THP Comport for Ext Logging Program", 110, 110, 380, 125, "THP LOG"}};
    for (const auto& o : options) NameByKey(CheckBox(o.caption, 2463, o.l, o.t, o.r, o.b), o.key);

    // SteppIR and LP-Rotor ports with their enables; the K3 pass-through port's enable.
    NameByKey(CheckBox("Sep. Steppir", 2463, 1, 160, 100, 185), "STEPPIR");
    CheckBox("LP-Rotor", 2463, 1, 160, 100, 175);
    CStatic* lprotorCaption = IdLabel("Commport", 2463, 1, 175, 100, 188, true);
    CStatic* steppirCaption = IdLabel("Commport", 2463, 1, 185, 100, 198, true);
    m_portCaptionsMade = true;
    if (PartBuilt(kPortListsPart)) NamePortListsByCaption();
    NameByKey(lprotorCaption, "LPROTOR COMPORT");
    NameByKey(steppirCaption, "STEPPIR COMPORT");
    CheckBox("K3 Utility Terminal Passthru virtual Comport", 2463, 110, 250, 350, 265);

    // Buttons of the SSB page.
    for (const auto& b : {std::pair<const char*, int>{"Save RXEQ", 5205}, {"Retry LP500", 5213}}) {
        const int top = b.second == 5205 ? 180 : 200;
        CBiStateButton* button = TwoState(b.first, b.second, 10, top, 95, top + 15);
        button->SetOnColor(g_buttontextcolor);
        button->SetOffColor(g_buttontextcolor);
    }
}

void CTransOps::CreatePortListControls() {
    // Accessory and logging-program port lists, in the order the port enumeration fills them (after the
    // two radio port lists, which the last link puts in front, when these are made with the window).
    auto port = [this](int id, int l, int t, int r, int b, const char* key) {
        CListBox* list = List(id, l, t, r, b);
        NameByKey(list, key);
        m_portLists.push_back(list);
        return list;
    };
    port(6106, 10, 180, 90, 270, "K1EL COMPORT");
    m_steppirPort = port(6107, 1, 200, 90, 268, "STEPPIR COMPORT");
    port(6118, 10, 180, 90, 270, "LDG COMPORT");
    m_thpPort = port(6122, 260, 42, 340, 110, "THP COMPORT");
    m_lprotorPort = port(6130, 1, 200, 90, 268, "LPROTOR COMPORT");
    port(6131, 1, 200, 90, 268, "K3 PASSTHRU COMPORT");
    const struct {
        int l, t, r;
    } thp[] = {{1, 138, 90},    {110, 138, 200}, {204, 138, 294}, {297, 138, 387},
               {110, 228, 200}, {204, 228, 294}, {297, 228, 387}};
    for (int n = 2; n <= 8; ++n) {
        const auto& c = thp[n - 2];
        const std::string caption = strprintf("THP Comport %d", n);
        Label(caption.c_str(), c.l, c.t, c.r, c.t + 15);
        CListBox* list =
            port(6400 + n - 2, c.l, c.t + 17, c.r, c.t + 85, strprintf("THP%d COMPORT", n).c_str());
        Name(list, caption);
    }

    if (m_portCaptionsMade) NamePortListsByCaption();
}

void CTransOps::NamePortListsByCaption() {
    // After the "THP Comport 1" box, so that the caption's first field stays the box.
    Name(m_thpPort, "THP Comport 1");
    Name(m_lprotorPort, "Commport");
    Name(m_steppirPort, "Commport");
}

void CTransOps::CreateStepControls() {
    // "Steps".
    const struct {
        const char* caption;
        const char* key;
    } steps[] = {{"Step Button 1", "STEP1"}, {"Step Button 2", "STEP2"}, {"Step Button 3", "STEP3"},
                 {"Step Button 4", "STEP4"}, {"Step Button 5", "STEP5"}, {"Step Button 6", "STEP6"},
                 {"AM Step", "AMSTEP"},      {"SAM Step", "SAMSTEP"},    {"SSB Step", "SSBSTEP"},
                 {"CW Step", "CWSTEP"},      {"FM Step", "FMSTEP"},      {"MW Step", "MWSTEP"},
                 {"RTTY Step", "RTTYSTEP"}};
    int y = 10;
    for (const auto& s : steps) {
        Label(s.caption, 110, y, 250, y + 15);
        CEdit* edit = Edit(2458, 260, y, 310, y + 15);
        Name(edit, s.caption);
        NameByKey(edit, s.key);
        y += 20;
    }
}

void CTransOps::CreateCwSliderControls() {
    // "CW Settings": the radio's own keyer and CW sliders. With "SPECIAL WEIGHT" the two weight sliders
    // become a weight and a delay compensation; the page text names them by their usual captions.
    const CwSliderForm& f = m_cwSliderForm;
    const bool special = f.special;
    SliderColumn("S.T.\r\nVol", 2368, 114, 0, f.sidetoneMax, 20, {"SIDETONE VOLUME"});
    SliderColumn("Spot\r\nVol", 2392, 144, 0, f.spotMax, 20, {"SPOT VOLUME"});
    SliderColumn("CW\r\nQsk", 2394, 174, 0, f.qskMax, 20, {"CW QSK DELAY"});
    SliderColumn("Key\r\nSpd", 2388, 204, 0, 40, 10, {"KEYER CW"});
    SliderColumn(special ? "Wgt" : "Dah\r\nWgt", 2393, 234, 0, special ? 130 : 90, 20,
                 {"Dah\r\nWgt", "KEYER WEIGHT"});
    SliderColumn(special ? "Dly\nCmp" : "Dit\r\nWgt", 2480, 264, 0, special ? 30 : 90, 20,
                 {"Dit\r\nWgt", "KEYER DIT WEIGHT"});
    SliderColumn("Btw\r\nChr", 2480, 294, 0, 35, 20, {"KEYER SPC WEIGHT"});

    // The K1EL keyer's sliders.
    SliderColumn("1ST\r\nEle", 6160, 144, -1, 40, 0, {"K1EL 1ST"});
    SliderColumn("Wgt", 6105, 234, 0, 80, 40, {"K1EL WEIGHT"});
    SliderColumn("Ptt\r\nLead", 6124, 264, -1, 40, 0, {"K1EL LEAD"});
    SliderColumn("Ptt\r\nTail", 6125, 294, -1, 17, 0, {"K1EL TAIL"});
    SliderColumn("Key\r\nCmp", 6105, 324, 0, 30, 0, {"K1EL KEYCOMP"});
    SliderColumn("Dit\r\nDah", 6105, 354, 0, 33, 17, {"K1EL DITDAH"});
}
