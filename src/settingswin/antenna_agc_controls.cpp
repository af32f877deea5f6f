// The first link of the settings window's creation chain: the default AGC of each mode, the receive
// antenna of the Flex, the RX-340 family's options, the value labels of the VOX, speech and AGC sliders,
// the "Transmitter" page with its tuner enables and band or antenna buttons, the TopTen options and the
// mouse-wheel use. Also the small makers the catalogue links share.
#include <algorithm>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

int g_micgainmax = 15;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// The entries of every default-AGC list, by the radio family at creation; the stored value is the index.
std::vector<const char*> DefaultAgcEntries() {
    std::vector<const char*> e = {"Do Not Use Auto AGC", "Slow"};
    if (g_k2 == model::kK2 || IsK3Group())
        e.push_back("Off");
    else if (g_k2 == model::kNone || g_k2 == model::kTs870S || IsPowerSdrGroup() || g_k2 == model::kTs2000 ||
             g_yaesu != yaesu::kNone)
        e.push_back("Medium");
    e.push_back("Fast");
    if (slicemode::IsNetwork(g_slicemode) || g_expert) e.push_back("Off");
    if (IsPowerSdrGroup() && (g_slicemode == slicemode::kConsole || g_slicemode == slicemode::kConsoleRx2))
        for (const char* s : {"Long", "Custom", "Fixed"}) e.push_back(s);
    if (g_rx340only) e.push_back(g_rx330 ? "Manual" : "Programmable");
    return e;
}

}  // namespace

void CTransOps::NameByKey(CWnd* control, const std::string& key) {
    if (!control || key.empty()) return;
    auto it = m_names.find(key);
    if (it != m_names.end() && std::find(it->second.begin(), it->second.end(), control) != it->second.end())
        return;
    Name(control, key);
}

CStatic* CTransOps::IdLabel(const char* text, int id, int l, int t, int r, int b, bool centred) {
    CStatic* label = Label(text, l, t, r, b, centred);
    label->SetDlgCtrlID(id);
    return label;
}

CSlider* CTransOps::SliderColumn(const char* caption, int id, int x, int minimum, int maximum, int pos,
                                 std::initializer_list<const char*> names) {
    CStatic* label = Label(caption, x, 10, x + 23, 40, true);
    CSlider* slider = Slider(id, x, 45, x + 23, 180, minimum, maximum);
    slider->SetPos(pos);
    CStatic* value = Label("", x, 185, x + 23, 205, true);
    Name(slider, caption);
    Name(value, caption);
    for (const char* n : names) {
        NameByKey(label, n);
        NameByKey(slider, n);
        NameByKey(value, n);
    }
    return slider;
}

void CTransOps::CreateAntennaAgcControls() {
    // "Preferences2": the AGC each mode starts with; the entries are the radio family's at this point, also
    // when the lists are made later.
    m_agcEntries = DefaultAgcEntries();
    MakeOrDefer(kDefaultAgcPart);

    // "Preferences3": the Flex's receive antenna.
    Label("Receive Antenna Selection", 110, 145, 250, 160);
    CComboBox* rxant = DropList(2433, 245, 145, 320, 300);
    for (const char* e : {"Ant 1", "Ant 2", "Ant 3", "RX1 In"}) rxant->AddString(e);
    Name(rxant, "Receive Antenna Selection");
    NameByKey(rxant, "FLEX RECEIVE ANTENNA");

    // "Prog AGC": the RX-340 family's options. The page text calls the box by its RX-331 caption.
    const char* qsk = g_rx340 == rx340::kRx400   ? "QSK Fast RX-400"
                      : g_rx340 == rx340::kRx340 ? "QSK Fast RX-340"
                                                 : "QSK Fast RX-331";
    CButton* qskBox = CheckBox(qsk, 1509, 110, 235, 240, 250);
    for (const char* n : {"QSK Fast RX-331", "QSK Fast RX-340", "QSK Fast RX-400", "RX331 SEMIBREAKIN"})
        NameByKey(qskBox, n);
    TwoState("Reset", 1508, 280, 218, 322, 238)->SetOnColor(kRed);
    TwoState("Bite Lev 1", 1528, 120, 260, 182, 280)->SetOnColor(kRed);
    TwoState("Bite Lev 2", 1529, 200, 260, 262, 280)->SetOnColor(kRed);
    TwoState("Bite Lev 3", 1530, 280, 260, 342, 280)->SetOnColor(kRed);

    // Value labels under the sliders of the SSB, VOX and programmable-AGC pages, each under the caption
    // (or every caption) of its slider.
    const struct {
        int l, t, r, b;
        int id;
        std::vector<const char*> names;
    } values[] = {
        {335, 190, 365, 210, 1503, {"Mic\rGain"}},
        {290, 190, 320, 210, 1507, {"Speech\rInput", "Speech\rProc."}},
        {200, 190, 230, 210, 1507, {"Speech\rOutput"}},
        {175, 190, 205, 210, 1504, {"Vox\rGain"}},
        {g_yaesu ? 300 : 315, 190, g_yaesu ? 360 : 345, 210, 1505, {"Vox\rDelay"}},
        {245, 190, 275, 210, 1506, {"Anti\rVox"}},
        {175, 190, 205, 210, 1504, {"Attack\rdB/msec"}},
        {245, 190, 275, 210, 1505, {"Hang\rSeconds"}},
        {315, 190, 345, 210, 1506, {"Decay\rdB/sec"}},
    };
    for (const auto& v : values) {
        CStatic* label = IdLabel("", v.id, v.l, v.t, v.r, v.b, true);
        for (const char* n : v.names) Name(label, n);
    }

    // "Transmitter": keying loop and tuner enables. The four tuner boxes are one group over
    // "INTERNAL TUNER", kept exclusive by the apply step.
    Label("Transmitter Control", 130, 10, 280, 25);
    NameByKey(CheckBox("Enable Keying Loop", 2380, 130, 40, 250, 60, false), "TX LOOP");
    NameByKey(CheckBox("K3/KX3 100 watt", 2396, 130, 60, 240, 80, false), "K3 100");
    NameByKey(CheckBox("Enable Intrnl Tuner", 2396, 130, 80, 250, 100, false), "INTERNAL TUNER");
    NameByKey(CheckBox("Enable Extrnl Tuner", 2396, 130, 100, 250, 120, false), "INTERNAL TUNER");
    NameByKey(CheckBox("Enable Mem Tuner", 2396, 130, 120, 240, 140, false), "INTERNAL TUNER");
    NameByKey(CheckBox("Enable AT-200PC", 2396, 130, 140, 240, 160, false), "INTERNAL TUNER");
    CBiStateButton* clear = TwoState("Clear Memory", 5068, 10, 140, 95, 160);
    clear->SetOnColor(g_buttonselectedtextcolor);
    clear->SetOffColor(g_buttontextcolor);
    Radio("Setup Tuner Memory", 580, 130, 160, 245, 175, true);

    // Band buttons of the VEXA band data, or antenna buttons of a switch; at most one set. Each button is
    // a group of its own: the apply step keeps them exclusive.
    const struct {
        const char* caption;
        int id;
        int l, t, r, b;
    } bands[] = {{"1.8", 580, 130, 160, 169, 175},  {"3.5", 581, 130, 180, 169, 195},
                 {"3.8", 582, 130, 200, 169, 215},  {"7", 583, 130, 220, 169, 235},
                 {"10.1", 584, 170, 160, 240, 175}, {"LP", 585, 170, 180, 213, 195},
                 {"X", 586, 170, 200, 213, 215},    {"6M", 587, 170, 220, 213, 235}},
      antennas[] = {{"Ant 1", 580, 130, 160, 174, 175}, {"Ant 2", 581, 130, 180, 174, 195},
                    {"Ant 3", 582, 130, 200, 174, 215}, {"Ant 4", 583, 130, 220, 174, 235},
                    {"Ant 5", 584, 175, 160, 219, 175}, {"Ant 6", 585, 175, 180, 219, 195},
                    {"Ant 7", 585, 175, 200, 219, 215}, {"Ant 8", 585, 175, 220, 219, 235}};
    const bool vexa = g_vexa != 0;
    const bool antennaButtons = !vexa && (g_antswitch || g_ldg1000 || g_denkovi_index);
    if (vexa || antennaButtons) {
        for (const auto& k : vexa ? bands : antennas) Radio(k.caption, k.id, k.l, k.t, k.r, k.b, true);
        Radio("Auto", 588, 130, 240, 174, 255, true)->SetCheck(BST_CHECKED);
    }
    if (antennaButtons) {
        CComboBox* radio = DropList(2433, 120, 257, 200, 400);
        for (const char* e : {"Radio 1", "Radio 2"}) radio->AddString(e);
        NameByKey(radio, "RADIO 4O3A");
    }

    // "Call Sign, TopTen": the TopTen box options (one group over "TVNPORT") and the mouse wheel.
    for (int n = 1; n <= 3; ++n) {
        const int y = 130 + 20 * n;
        const std::string caption = "TopTen Devices Option " + std::to_string(n);
        NameByKey(CheckBox(caption.c_str(), 582, 130, y, 280, y + 15, false), "TVNPORT");
    }
    Label("Mouse Wheel Options", 130, 220, 270, 235);
    CComboBox* wheel = DropList(2609, 130, 240, 360, 370);
    for (const char* e : {"Not Used", "Frequency Tuning", "Volume", "Pod Knob", "Frequency Tuning + Slider",
                          "Pod Knob + Slider"})
        wheel->AddString(e);
    wheel->SetCurSel(0);
    Name(wheel, "Mouse Wheel Options");
    NameByKey(wheel, "MOUSE WHEEL");
}

void CTransOps::CreateDefaultAgcControls() {
    // "Preferences2": the AGC each mode starts with.
    const struct {
        const char* caption;
        int id;
        int y;
        const char* key;
    } agc[] = {{"Default AM AGC", 2433, 148, "AMAGC"},
               {"Default CW AGC", 2434, 172, "CWAGC"},
               {"Default FM AGC", 2435, 196, "FMAGC"},
               {"Default SSB AGC", 2436, 220, "SSBAGC"},
               {"Default RTTY AGC", 2437, 244, "RTTYAGC"}};
    for (const auto& a : agc) {
        Label(a.caption, 110, a.y, 250, a.y + 15);
        CComboBox* list = DropList(a.id, 240, a.y, 360, a.y + 204);
        for (const char* e : m_agcEntries) list->AddString(e);
        Name(list, a.caption);
        NameByKey(list, a.key);
    }
}
