// The VOX and line-level sliders, the programmable AGC of the RX-340 family and the Kachina, the
// control-surface options, the second half of the key-assignment lists, the audio options of the "SSB
// Settings" page and the SWR and amplifier-drive limits of the "Transmitter" page.
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "hardware/surfaces.h"
#include "platform/strprintf.h"
#include "settingswin/catalogue_items.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

// Maximum of the VOX gain slider by radio family.
int VoxGainMaximum() {
    if (g_omni7 != omni7::kNone) return 127;
    if (IsPowerSdrGroup()) return 1000;
    if (g_kenwood70 == kenwood70::kTs890S) return 20;
    if (g_yaesu != yaesu::kNone || g_kenwood70 == kenwood70::kTs990S || g_kachina != 0) return 255;
    return 32;
}

int AntiVoxMaximum() {
    if (g_omni7 != omni7::kNone) return 127;
    if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) return 20;
    return 255;
}

std::pair<int, int> VoxDelayRange() {
    if (g_omni7 != omni7::kNone) return {0, 127};
    if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) return {0, 20};
    if (g_kachina != 0) return {0, 255};
    if (g_slicemode == slicemode::kConsole || g_slicemode == slicemode::kConsoleRx2) return {1, 32};
    return {-4, 100};
}

}  // namespace

void CTransOps::CreateAgcVoxKnobControls() {
    const std::size_t first = m_controls.size();
    const bool rx400 = g_rx340 == rx340::kRx400;

    // Line level and VOX sliders.
    if (g_rx320 != 0)
        SliderRow("Line\rLevel", "AUX GAIN", 2395, {300, 113, 360, 143}, {315, 145, 345, 270}, 0, 66, 20);
    else
        SliderRow("Line\rLevel", "AUX GAIN", 2395, {110, 10, 160, 40}, {120, 45, 150, 180}, 0, 66, 20);
    SliderRow("Vox\rGain", "VOX GAIN", 2379, {160, 10, 220, 40}, {175, 45, 205, 180}, 0, VoxGainMaximum(),
              20);
    SliderRow("Anti\rVox", "ANTI VOX", 2378, {235, 10, 285, 40}, {245, 45, 275, 180}, 0, AntiVoxMaximum(),
              10);
    const auto [delayMin, delayMax] = VoxDelayRange();
    SliderRow("Vox\rDelay", "VOX HANG", 2377, {300, 10, 360, 40}, {315, 45, 345, 180}, delayMin, delayMax,
              20);

    // Programmable AGC of the RX-340 family ("Prog AGC"); the captions name the RX-400's units or not.
    CSlider* attack = SliderRow(rx400 ? "Attack" : "Attack\rdB/msec", "RX400 ATTACK", 445, {160, 10, 220, 40},
                                {175, 45, 205, 180}, 1, rx400 ? 9999 : 100, 20);
    Name(attack, rx400 ? "Attack\rdB/msec" : "Attack");
    CSlider* decay = SliderRow(rx400 ? "Decay" : "Decay\rdB/sec", "RX400 DECAY", 446, {305, 10, 355, 40},
                               {315, 45, 345, 180}, 1, 9999, 20);
    Name(decay, rx400 ? "Decay\rdB/sec" : "Decay");
    CSlider* hang = SliderRow(rx400 ? "Hang" : "Hang\rSeconds", "RX400 HANG", 447, {230, 10, 290, 40},
                              {245, 45, 275, 180}, rx400 ? 1 : 0, rx400 ? 9999 : 99, 20);
    Name(hang, rx400 ? "Hang\rSeconds" : "Hang");
    SliderRow("Transmit\rDelay", "RX331 DELAY", 448, {110, 10, 160, 40}, {120, 45, 150, 180}, 2, 20, 10);
    Name(Label("", 110, 190, 160, 210, true), "Transmit\rDelay");  // the delay in numbers

    // Programmable AGC of the Kachina.
    const struct {
        const char* caption;
        const char* key;
        int y;
    } kachinaAgc[] = {{"Fast AGC (0 to 255)", "KACHINA FAST AGC", 220},
                      {"Med AGC (0 to 255)", "KACHINA MED AGC", 240},
                      {"Slow AGC (0 to 255)", "KACHINA SLOW AGC", 260}};
    for (const auto& a : kachinaAgc) {
        Label(a.caption, 120, a.y, 235, a.y + 15, true);
        CEdit* edit = Edit(2405, 240, a.y, 270, a.y + 15, 2);
        Name(edit, a.caption);
        Name(edit, a.key);
    }

    // Key-assignment lists 1 to 5. The keypad captions depend on whether the pod's keys stand for
    // themselves or for function keys; the lists are made for the surface in use now, also when their page
    // is made later.
    DecidePodKeyLabels();
    m_assignmentForm = {g_tmate2enabled != 0, g_flexknob != 0, g_podnumericlabels != 0};
    m_assignmentFormSet = true;
    if (!m_deferPages) CreateAssignmentLists(5);

    // Control-surface options.
    EditRow("Tuning Knob Desense Factor", "POD DESENSE", 2457, {110, 150, 310, 165}, {310, 150, 360, 165});
    EditRow("Tuning Knob Desense Step Threshold", "POD THRESHOLD", 2457, {110, 170, 310, 185},
            {310, 170, 360, 185});
    Name(CheckBox("Using Griffin PowerMate Knob", 2456, 110, 190, 370, 205), "GRIFFIN POWERMATE");
    Name(CheckBox("Pod Knob keys are Toggles", 2456, 110, 208, 370, 223), "POD TOGGLE");
    Name(CheckBox("Using FlexControl Knob", 2456, 110, 226, 370, 241), "Flex Knob");
    Name(CheckBox("Using Woodbox Radio TMate2", 2456, 110, 244, 370, 259), "TMATE2");
    Name(CheckBox("Using MIDI DJ Controller", 2456, 110, 262, 370, 277), "CMD MICRO");
    Name(CheckBox("TMate2 S meter shows Peak", 1501, 110, 250, 370, 265), "TMATE2 PEAK");

    // MIDI controller notes: one hint per controller, a second line, the reload button and a status line.
    for (const char* hint : {"Setup for Behringer CMD Micro is in the cmdmicro.ini",
                             "Setup for Behringer Studio 2A is in the studio2a.ini",
                             "Setup for Hercules DJ Control is in the hercules.ini",
                             "Setup for Hercules Compact is in the hcompact.ini",
                             "Setup for DJ2GO2 DJ Control is in the dj2go2.ini"})
        Label(hint, 110, 10, 400, 25);
    Label("file. Text must be exact. See the Vexa Help file.", 110, 28, 400, 43);
    TwoState("Reload DJ Controller Settings", 1542, 110, 46, 250, 61)->SetOnColor(RGB(0, 0, 0));
    Name(Label("", 110, 70, 400, 85), "status line, empty at creation");

    // Audio options of "SSB Settings".
    const struct {
        const char* caption;
        const char* key;
        int l, t, r, b;
    } audio[] = {{"Use Compressed RIP", "RIP COMP", 220, 210, 370, 225},
                 {"Use Compressed TRIP", "TRIP COMP", 220, 230, 370, 245},
                 {"Tie TRIP to RIP", "TIE TRIP RIP", 110, 170, 220, 185},
                 {"Sound Always On", "SPEAKER ALWAYS ON", 110, 150, 220, 165},
                 {"Display Always On", "DISPLAY ALWAYS ON", 110, 130, 220, 145},
                 {"Turn Off Display", "TURN OFF DISPLAY", 110, 130, 220, 145},
                 {"Do Not Use TRIP", "NO TRIP", 110, 250, 220, 265}};
    for (const auto& a : audio) Name(CheckBox(a.caption, 2456, a.l, a.t, a.r, a.b), a.key);
    CEdit* tripGain = EditRow("TRIP Gain", "TRIP GAIN", 559, {10, 250, 60, 270}, {60, 250, 80, 270}, 1);
    tripGain->SetWindowText(strprintf("%d", g_tripgain).c_str());

    // SWR and amplifier-drive limits of "Transmitter".
    EditRow("MAX SWR for Full Power", "MAX SWR", 2457, {205, 240, 330, 255}, {330, 240, 380, 255}, 2);
    EditRow("HI SWR Power Reduction", "MAX SWR POWER", 2457, {205, 260, 330, 275}, {330, 260, 380, 275});
    Name(CheckBox("Expert Amp Drive by Band", 1544, 215, 200, 380, 215), "AMP DRIVE BY BAND");
    EditRow("Expert Amp Drive Factor", "AMP DRIVE FACTOR", 1543, {215, 220, 339, 235}, {340, 220, 380, 235});

    m_catalogueSpans[kAgcVoxKnobLink] = {first, m_controls.size()};
}
