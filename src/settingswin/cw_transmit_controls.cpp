// The link of the settings window's creation chain that makes the CW pitch and space timer, the first
// RTTY label and mode, the filter and audio numbers of the SSB and "Transmitter" pages, the monitor,
// microphone and speech sliders, the keyer options, the Flex 6000 model list, the CW memory tags, the
// option boxes of "Preferences3" and the amplifier choices.
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/slider.h"

namespace {

int MonitorMax() {
    if (g_k4) return 60;
    if (g_omni7) return 127;
    if (IsK3Group()) return 60;
    if (g_yaesu || g_kenwood70 == kenwood70::kTs990S) return 255;
    if (g_kenwood70 == kenwood70::kTs890S) return 20;
    return 63;
}

int MicGainMax() {
    if (g_k4) return 80;
    if (g_omni7) return 127;
    if (g_yaesu20 || g_ftdx101 || g_kenwood70 == kenwood70::kTs890S) return 100;
    if (g_hermes) return 50;
    if (IsPowerSdrGroup()) return 70;
    if (g_yaesu || g_kenwood70 == kenwood70::kTs990S || g_kachina) return 255;
    return 15;
}

int SpeechMax() {
    if (g_k4) return 30;
    if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) return 42;
    if (IsPowerSdrGroup()) return 10;
    if (g_yaesu || g_kenwood70 == kenwood70::kTs990S || g_kachina) return 255;
    if (g_kenwood70 == kenwood70::kTs590S || g_kenwood70 == kenwood70::kTs890S) return 100;
    return 127;
}

// "Preferences3" options; boxes sharing a place are shown alternatively by the radio family. The others wait
// for their page; three are made with the window: every apply matches the panel's manual mode to "Passive
// Mode" and clears "Power On/Off" for a network radio, and the S-meter recording box is on "Preferences2".
const struct Preferences3Box {
    const char* caption;
    int id;
    int l, t, r, b;
    const char* key;
    bool withWindow;
} kPreferences3Boxes[] = {
    {"No Tune Save (Leave Tune Power Unchanged)", 2438, 110, 10, 370, 25, "NO TUNE SAVE", false},
    {"PTT Amp Tune Pulse", 2439, 110, 30, 234, 45, "T-X AMP TUNE PULSE", false},
    {"Amp Tune Restore Power", 2439, 235, 30, 380, 45, "AMP TUNE RESTORE POWER", false},
    {"PTT Toggle", 2440, 110, 50, 240, 65, "REMOTE POD PTT TOGGLE", false},
    {"Use Space for PTT", 2440, 245, 50, 380, 65, "SPACE PTT", false},
    {"Remove Extra Decimal", 2441, 110, 70, 240, 85, "REMOVE EXTRA DECIMAL", false},
    {"Passive Mode", 2441, 245, 70, 380, 85, "REMEMBER BAND POWER", true},
    {"Allow Direct Freq Entry", 2460, 110, 90, 245, 105, "DIRECT ENTRY ALLOWED", false},
    {"AmpTune Power Only", 2460, 250, 90, 380, 105, "AMP TUNE POWER ONLY", false},
    {"Left-Right Tuning Knob", 2442, 110, 90, 240, 105, "Left-Right Tuning Knob", false},
    {"Variable Frequency Scale", 2443, 110, 110, 260, 125, "VARIABLE FREQUENCY SCALE", false},
    {"Manual MIC AccInp", 2444, 110, 130, 260, 145, "MANUAL MIKE ACC INP", false},
    {"Pan Ranges", 2452, 110, 130, 262, 145, "F6K PAN RANGES", false},
    {"Mute Speaker Only", 2445, 110, 150, 370, 165, "MUTE SPEAKER ONLY", false},
    {"Allow K3 Main Preamp2", 2452, 110, 150, 250, 165, "K3 MAIN PRE2 ALLOWED", false},
    {"Allow K3 Sub Preamp2", 2452, 251, 150, 390, 165, "K3 SUB PRE2 ALLOWED", false},
    {"Auto Transmit Slice VFO A", 2452, 110, 150, 262, 165, "FLEX AUTO TX SLICE", false},
    {"New Slice to VFO A", 2452, 264, 150, 380, 165, "NEW SLICE TO A", false},
    {"PC time in UTC", 2452, 110, 170, 230, 185, "PC_UTC", false},
    {"Round off Freq by Step size", 2452, 232, 170, 400, 185, "ROUNDOFF", false},
    {"Use Line Out for Speaker", 2456, 110, 190, 255, 205, "USE LINE FOR SPEAKER", false},
    {"Power On/Off at start/exit", 2456, 110, 190, 255, 205, "POWER ONOFF", true},
    {"Adjust CW-SSB Freq", 2460, 256, 190, 400, 205, "ADJUST CWSSB", false},
    {"Ten-Tec File Interface", 2459, 110, 210, 240, 225, "Ten-Tec File Interface", false},
    {"Using Touch Screen", 2459, 242, 210, 400, 225, "Touch Screen", false},
    {"Log S Meter Reading", 2460, 241, 210, 370, 225, "LOGS", false},
    {"Auto Memory File Entry Select (Freq Sort Only)", 2460, 110, 230, 370, 245, "AUTO MEM SELECT", false},
    {"Auto Cw ID", 2460, 110, 250, 190, 265, "CWID", false},
    {"Frequency Event Timer", 2460, 200, 250, 330, 265, "EVENT", false},
    {"Cross Band Split", 2440, 340, 250, 440, 265, "CROSSBAND", false},
    {"Use Amp Tune Pwr on Band Change", 2460, 110, 270, 312, 285, "USE AMP TUNE POWER", false},
    {"Use Tool Tips", 2440, 317, 270, 400, 285, "TOOLTIP", false},
    {"Enable S Meter Recording", 2646, 110, 270, 370, 285, "SM RECORD", true},
};

}  // namespace

void CTransOps::CreateCwTransmitControls() {
    // CW numbers and the first RTTY label and mode.
    Label("CW Pitch", 120, 205, 200, 220);
    CEdit* pitch = Edit(2369, 110, 220, 165, 240, 1);
    pitch->SetWindowText("700");
    Name(pitch, "CW Pitch");
    NameByKey(pitch, "BFO");
    Label("Space Timer", 120, 246, 200, 260);
    CEdit* space = Edit(2369, 140, 260, 175, 280, 1);
    space->SetWindowText("0");
    Name(space, "Space Timer");
    NameByKey(space, "SPACE TIMER");
    // The RTTY page's first label and mode; the mode list's entries are the radio family's at this point.
    m_rttyFsk = g_omni7 || g_omni7fp;
    m_fskMark = g_omni7 != omni7::kNone;
    MakeOrDefer(kRttyModePart);

    // Numbers of the SSB and "Transmitter" pages, showing the values held at creation.
    const struct {
        const char* caption;
        int ll, lt, lr, lb;
        int el, et, er, eb;
        const char* key;
        int value;
    } numbers[] = {
        {"Low freq cutoff", 120, 200, 200, 220, 135, 220, 175, 240, "SSB LOW CUT", g_ssblowcut},
        {"Latency 200 - 10000", 250, 210, 375, 230, 275, 230, 315, 250, "Omni 7 Latency", g_omni7latency},
        {"FM CTCSS", 110, 75, 170, 90, 125, 95, 155, 115, "FM CTS", g_fmcts},
        {"SSB Low Cut", 110, 35, 200, 50, 125, 55, 165, 75, "SSB LOW CUT FLEX", g_ssblowcutflex},
        {"SSB High Cut", 110, 90, 200, 105, 125, 110, 165, 130, "SSB HIGH CUT FLEX", g_ssbhighcutflex},
        {"Tx Filter High", 110, 35, 200, 50, 125, 55, 165, 75, "FLEX TXH", g_flextxh},
        {"Tx Filter Low", 110, 85, 200, 100, 125, 105, 165, 125, "FLEX TXL", g_flextxl},
    };
    for (const auto& n : numbers) {
        Label(n.caption, n.ll, n.lt, n.lr, n.lb);
        CEdit* edit = Edit(559, n.el, n.et, n.er, n.eb, 1);
        edit->SetWindowText(strprintf("%d", n.value).c_str());
        Name(edit, n.caption);
        NameByKey(edit, n.key);
    }

    // Transmit-audio sliders of the SSB page; their captions other than the monitor's come with the
    // SSB page's own controls. The microphone range is also the limit of the microphone-gain commands.
    Label("Monitor\rVolume", 230, 10, 290, 40, true);
    CSlider* monitor = Slider(2374, 245, 45, 275, 180, 0, MonitorMax());
    monitor->SetPos(0);
    Name(monitor, "Monitor\rVolume");
    NameByKey(monitor, "MONITOR");
    g_micgainmax = MicGainMax();
    CSlider* mic = Slider(2375, 335, 45, 365, 180, 0, g_micgainmax);
    mic->SetPos(0);
    Name(mic, "Mic\rGain");
    NameByKey(mic, "MIC GAIN");
    CSlider* speech = Slider(444, 290, 45, 320, 180, 0, SpeechMax());
    speech->SetPos(0);
    for (const char* n : {"Speech\rInput", "Speech\rProc.", "SPEECH VALUE"}) Name(speech, n);
    // The speech output keeps the slider's own range unless the radio has one.
    const CSlider fresh;
    const int outMax = g_kenwood70 == kenwood70::kTs990S ? 255
                       : g_kenwood70 == kenwood70::kTs590S || g_kenwood70 == kenwood70::kTs890S
                           ? 100
                           : fresh.GetRangeMax();
    CSlider* speechOut = Slider(444, 200, 45, 230, 180, fresh.GetRangeMin(), outMax);
    speechOut->SetPos(0);
    Name(speechOut, "Speech\rOutput");
    NameByKey(speechOut, "SPEECH VALUE OUT");

    // Keyer options. The two keyer boxes are one exclusive pair over "KEYER"; the page text calls the
    // first "Enable Keyer A" whatever its caption.
    CButton* keyerA = CheckBox(g_yaesu ? "Enable Keyer" : "Enable Keyer A", 552, 270, 205, 370, 220);
    NameByKey(keyerA, "Enable Keyer A");
    NameByKey(keyerA, "KEYER");
    NameByKey(CheckBox("Enable Keyer B", 552, 180, 225, 275, 240), "KEYER");
    NameByKey(CheckBox("Reverse Paddle", 561, 270, 225, 370, 240), "REVERSE PADDLE");
    NameByKey(CheckBox("Use CW LSB for CW", 2463, 110, 275, 260, 290), "KW CWR");
    NameByKey(CheckBox("K1EL Keyer", 2463, 190, 205, 270, 220), "K1EL KEYER");
    NameByKey(CheckBox("Autospace", 2463, 270, 205, 370, 220), "AUTOSPACE");
    NameByKey(CheckBox("CT spacing", 2463, 190, 225, 270, 240), "CONTEST SPACE");
    NameByKey(CheckBox("No Spd Pot", 2463, 190, 245, 270, 260), "NO SPEED POT");
    CComboBox* keyerMode = DropList(2435, 270, 245, 370, 360);
    for (const char* e : {"Iambic B", "Iambic A", "Ultimatic", "Bug"}) keyerMode->AddString(e);
    keyerMode->SetCurSel(0);
    NameByKey(keyerMode, "IAMBIC A");
    CComboBox* keyOut = DropList(2435, 110, 245, 185, 360);
    for (const char* e : {"Both Out", "Key Out 1", "Key Out 2"}) keyOut->AddString(e);
    keyOut->SetCurSel(0);
    NameByKey(keyOut, "K1EL KEYOUT");

    // The Flex 6000 model of the Interface page's network fields, showing the stored model.
    m_flexModels = DropList(2435, 110, 230, 210, 360);
    int model = 0;
    for (int i = 0; i < 5; ++i) {
        const int number = 6300 + 100 * i;
        m_flexModels->AddString(strprintf("Flex %d", number).c_str());
        if (g_f6kmodel == number) model = i;
    }
    m_flexModels->SetCurSel(model);
    NameByKey(m_flexModels, "F6K MODEL");

    // Short names of the five CW memories (on the RTTY page).
    MakeOrDefer(kCwTagsPart);

    // "Preferences3" options: all of them in their order, or only the ones made with the window.
    if (m_deferPages) {
        MakePreferences3Boxes(true, false);
    } else {
        MakePreferences3Boxes(true, true);
        m_partBuilt[kPreferences3Part] = true;
    }

    // Amplifiers of "Usr5 TrnsV,Steppir". The three RFKit-feed boxes name the kind of amplifier that
    // receives the frequency feed; the apply step keeps them one exclusive group.
    NameByKey(CheckBox("Using Flex PGXL", 2460, 110, 230, 230, 245), "USING PGXL AMP");
    CheckBox("RFKit Original", 2460, 110, 250, 200, 265);
    NameByKey(CheckBox("RFKit S Model", 2460, 210, 250, 300, 265), "B26 S MODEL");
    CheckBox("KPA1500", 2460, 310, 250, 400, 265);
    Label("IP Address", 130, 270, 200, 285);
    CEdit* feed = Edit(1556, 205, 270, 380, 285);
    Name(feed, "IP Address");
    NameByKey(feed, "B26 IP");
}

void CTransOps::CreateRttyModeControls() {
    Label("RTTY Label", 110, 10, 180, 25);
    CEdit* rttyLabel = Edit(2446, 185, 10, 235, 25, 2);
    Name(rttyLabel, "RTTY Label");
    NameByKey(rttyLabel, "RTTY LABEL");
    Label("RTTY Mode", 110, 30, 180, 45);
    CComboBox* rttyMode = DropList(2447, 185, 30, 235, 230);
    rttyMode->AddString("LSB");
    rttyMode->AddString("USB");
    if (m_rttyFsk) rttyMode->AddString("FSK");
    Name(rttyMode, "RTTY Mode");
    NameByKey(rttyMode, "RTTY MODE");
}

void CTransOps::CreateCwTagControls() {
    for (int k = 1; k <= 5; ++k) {
        const int y = 10 + 20 * (k - 1);
        const std::string caption = strprintf("CW Memory%d Tag", k);
        Label(caption.c_str(), 250, y, 340, y + 15);
        CEdit* tag = Edit(2446, 345, y, 380, y + 15);
        Name(tag, caption);
        NameByKey(tag, strprintf("CW TAG%d", k));
    }
}

void CTransOps::MakePreferences3Boxes(bool withWindow, bool late) {
    for (const auto& o : kPreferences3Boxes)
        if (o.withWindow ? withWindow : late) NameByKey(CheckBox(o.caption, o.id, o.l, o.t, o.r, o.b), o.key);
}
