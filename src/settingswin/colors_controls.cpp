// The "Colors" page (colour lists, fonts, the two user colours), the call-sign colour, the controls of
// "Preferences4", the transverter-warning option and the microphone, speech and transmit-filter controls
// of the "SSB Settings" page. Also fixes how many button actions the key-assignment lists offer.
#include <iterator>

#include "core/settings/settings_values.h"
#include "settingswin/catalogue_items.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/slider.h"

namespace {

// Colour lists: the call-sign colour of page 6 and the rest of the "Colors" page.
const struct ColorListRow {
    const char* label;
    CRect labelBox, listBox;
    const char* key;
    bool right;
} kColorLists[] = {
    {"Call Sign Color", {110, 35, 250, 50}, {240, 35, 360, 300}, "CALL COLOR", false},
    {"Local Time", {110, 35, 170, 50}, {170, 35, 230, 275}, "LOC TIME COLOR", false},
    {"UTC Time", {240, 35, 320, 50}, {320, 35, 380, 275}, "UTC TIME COLOR", false},
    {"Button Text", {110, 59, 170, 74}, {170, 59, 230, 323}, "BUTTON TEXT COLOR", false},
    {"Button Sel Text", {240, 59, 320, 74}, {320, 59, 380, 347}, "BUTTON SELECTED TEXT COLOR", false},
    {"Special Button Sel Text",
     {110, 83, 313, 146},
     {320, 83, 380, 371},
     "SPECIAL BUTTON SELECTED TEXT COLOR",
     true},
    {"CW Bkgnd", {110, 107, 170, 122}, {170, 107, 230, 380}, "CW BACKGROUND COLOR", false},
    {"Settings Bkgnd", {240, 107, 320, 122}, {320, 107, 380, 375}, "SETTINGS BACKGROUND COLOR", false},
    {"CW Text", {110, 131, 170, 146}, {170, 131, 230, 375}, "CW TEXT COLOR", false},
    {"Radio Bkgnd", {240, 131, 320, 146}, {320, 131, 380, 375}, "RADIO BACKGROUND COLOR", false},
    {"VR Bkgnd", {240, 155, 320, 170}, {320, 155, 380, 480}, "VK BACKGROUND COLOR", false},
    {"VFOA TEXT", {240, 179, 320, 194}, {320, 179, 380, 504}, "VFOA TEXT COLOR", false},
    {"Center Bkgnd", {110, 285, 175, 300}, {177, 285, 235, 550}, "CENTER BACK COLOR", false},
    {"Left Right Bkgnd", {245, 285, 325, 300}, {325, 285, 385, 550}, "LEFT RIGHT BACK COLOR", false},
};

}  // namespace

// The "Colors" page apart from the call-sign colour: the other colour lists, the font heights and the two
// user colours.
void CTransOps::CreateColorsPageControls() {
    for (std::size_t i = 1; i < std::size(kColorLists); ++i) {
        const auto& c = kColorLists[i];
        ColorRow(c.label, c.key, c.labelBox, c.listBox, c.right);
    }

    // Font heights.
    const struct {
        const char* label;
        CRect labelBox, editBox;
        const char* key;
    } fonts[] = {
        {"Radio Small Font", {110, 155, 200, 170}, {202, 155, 230, 170}, "Small Font"},
        {"Radio Micro Font", {110, 175, 200, 190}, {202, 175, 230, 190}, "Micro Font"},
        {"Settings Small Font", {110, 195, 220, 210}, {222, 195, 250, 210}, "Settings Small Font"},
        {"Settings Micro Font", {110, 215, 220, 230}, {222, 215, 250, 230}, "Settings Micro Font"},
    };
    for (const auto& f : fonts) EditRow(f.label, f.key, 2446, f.labelBox, f.editBox);

    // The two user colours, one row of red, green and blue each; the row labels are right-aligned.
    const struct {
        const char* heading;
        int y;
        const char* keys[3];
    } users[] = {{"Color1 (0 to 255)", 247, {"COLOR1 RED", "COLOR1 GREEN", "COLOR1 BLUE"}},
                 {"Color2 (0 to 255)", 264, {"COLOR2 RED", "COLOR2 GREEN", "COLOR2 BLUE"}}};
    const char* const components[] = {"Red", "Green", "Blue"};
    const int labelLeft[] = {108, 189, 270};
    const int editLeft[] = {151, 232, 313};
    for (const auto& u : users) {
        Label(u.heading, 1, u.y, 100, u.y + 15)->ModifyStyle(SS_CENTER, SS_RIGHT);
        for (int i = 0; i < 3; ++i) {
            Label(components[i], labelLeft[i], u.y, labelLeft[i] + 40, u.y + 15)
                ->ModifyStyle(SS_CENTER, SS_RIGHT);
            CEdit* edit = Edit(2446, editLeft[i], u.y, editLeft[i] + 35, u.y + 15);
            Name(edit, components[i]);
            Name(edit, u.keys[i]);
        }
    }
}

void CTransOps::CreateColorsControls() {
    const std::size_t first = m_controls.size();

    const auto& call = kColorLists[0];
    ColorRow(call.label, call.key, call.labelBox, call.listBox, call.right);
    MakeOrDefer(kColorsPart);

    // "Preferences4".
    EditRow("Transfer Folder", "TRANSFER FOLDER", 2455, {110, 70, 220, 85}, {225, 70, 360, 85}, 2);
    EditRow("High Speed Tuning Factor", "HIGH SPEED TUNING FACTOR", 2457, {110, 90, 240, 105},
            {240, 90, 270, 105});
    EditRow("Sensitivity", "HIGH SPEED SENSITIVITY", 2457, {290, 90, 345, 105}, {345, 90, 365, 105});
    EditRow("S Meter Compensation", "S METER COMP", 2458, {110, 110, 310, 125}, {310, 110, 360, 125});
    Name(CheckBox("Red Frequency Display on Transmit", 2462, 110, 130, 370, 145), "RED FREQ ON XMIT");
    Name(CheckBox("S Meter Display Only", 2463, 110, 150, 238, 165), "SMETER ONLY DISPLAY");
    Name(CheckBox("Save FM CTCSS in Mem", 2463, 240, 150, 380, 165), "SAVE FMCTS");
    Name(CheckBox("Low AM Power", 2463, 110, 170, 370, 185), "LOW AM POWER");
    Name(CheckBox("AMPTune Disable Keying Loop", 2463, 110, 190, 370, 205), "AMPTUNE DISABLE KEYING LOOP");
    EditRow("Sweep Delay (0 to 500)", "SWEEP DELAY", 2446, {110, 210, 250, 225}, {310, 210, 360, 225});
    EditRow("2nd Receiver Frequency Correction", "RX320 FREQUENCY CORRECTION", 2446, {110, 230, 305, 245},
            {310, 230, 360, 245});
    EditRow("Scan resume after transmit time", "RESUME", 2446, {110, 250, 305, 265}, {310, 250, 360, 265});

    // "6 & 2 TransV".
    Name(CheckBox("Suppress Transverter Warnings", 2463, 110, 170, 370, 185),
         "SUPPRESS TRANSVERTER WARNINGS");

    // "SSB Settings": slider headings, the PC microphone gain and the transmit filters.
    Label("Mic\rGain", 320, 10, 380, 40, true);
    Label("PC Mic\rGain", 20, 90, 80, 118, true);
    CSlider* pcMic = Slider(2375, 35, 120, 65, 255, 0, 127);
    Name(pcMic, "PC Mic\rGain");
    Name(pcMic, "PC MIC GAIN");
    CStatic* pcMicValue = Label("", 35, 260, 65, 280, true);
    pcMicValue->SetDlgCtrlID(1503);
    Name(pcMicValue, "PC Mic\rGain");
    Label(g_kenwood70 != kenwood70::kTs480Sat ? "Speech\rInput" : "Speech\rProc.", 285, 10, 325, 40, true);
    Label("Speech\rOutput", 195, 10, 235, 40, true);
    CComboBox* ssb =
        ListRow("SSB Transmit Filter", "TX FILTER", 2383, {110, 20, 210, 40}, {110, 45, 210, 200}, true);
    AddTransmitFilters(ssb);
    CComboBox* am =
        ListRow("AM Transmit Filter", "TX AM FILTER", 2595, {110, 100, 210, 115}, {110, 125, 210, 320}, true);
    // The AM list is only for radios without a model of their own; its rows are the receive-filter rows
    // even beside a Kachina, whose two SSB widths are no AM filter.
    if (g_k2 == model::kNone && g_tentec == tentec::kDefault && g_rx320 == 0 && g_omni7 == omni7::kNone)
        AddReceiveFilterRows(am);

    // The key-assignment lists of the next two links offer this many button actions.
    AdjustOfferedButtonActions();

    m_catalogueSpans[kColorsLink] = {first, m_controls.size()};
}
