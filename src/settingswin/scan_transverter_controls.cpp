// The frequency-scan page, the RX-400 scan lockouts, the receiver options of the Omni VII and the Kachina
// 505DSP, the 6 m and 2 m and the five user transverters, the short-wave band assignment, the user
// buttons and the first half of the key-assignment lists.
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_globals.h"
#include "platform/strprintf.h"
#include "settingswin/catalogue_items.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

namespace {

// The heading and row count of the user-button page by radio family; no rows for other radios.
struct UserButtonForm {
    const char* heading;
    int rows;
    int valueRight;
};

UserButtonForm UserButtonFormOf() {
    if (g_rx340only != 0) return {"User Button Text    Value", 4, 380};
    if (g_k4 != 0) return {"User Button Text    Value (must end in a semiicolon)", 6, 380};
    if (IsK3Group()) return {"User Button Text    Use H or T followed by 2 digits", 10, 240};
    if (g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp)
        return {"User Button Text    Value (must end in a semiicolon)", 10, 380};
    if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S)
        return {"User Button Text    File Name", 10, 380};
    if (g_k2 == model::kK2) return {"User Button Text    Value (0 to 69, use space to delimit)", 6, 380};
    return {nullptr, 0, 0};
}

}  // namespace

void CTransOps::CreateSixTwoTransverterControls() {
    // "6 & 2 TransV".
    EditRow("6m Crystal Correction", "SIX METER CRYSTAL CORRECTION", 2405, {110, 10, 250, 25},
            {260, 10, 310, 25});
    EditRow("6m Drive Power Max (0-255)", "SIX METER POWER", 2405, {110, 30, 250, 45}, {260, 30, 310, 45});
    EditRow("6m IF", "SIX METER IF", 2405, {110, 50, 250, 65}, {260, 50, 310, 65});
    EditRow("2m Crystal Correction", "TWO METER CRYSTAL CORRECTION", 2405, {110, 70, 250, 85},
            {260, 70, 310, 85});
    EditRow("2m Drive Power Max (0-255)", "TWO METER POWER", 2405, {110, 90, 250, 105}, {260, 90, 310, 105});
    EditRow("2m IF", "TWO METER IF", 2405, {110, 110, 250, 125}, {260, 110, 310, 125});
    AddItems(ListRow("TxOut", "TWO METER F6000 TXOUT", 2433, {320, 70, 370, 85}, {320, 90, 380, 190}),
             {"None", "TX1", "TX2", "TX3"});
    AddReceiveAntennas(
        ListRow("RxAnt", "TWO METER F6000 RXANT", 2433, {320, 115, 370, 130}, {320, 130, 380, 240}));
}

void CTransOps::CreateUserTransverterControls() {
    // The five user transverters: odd ones in the upper half of their page, even ones 120 units lower.
    for (int k = 1; k <= 5; ++k) {
        const int d = k % 2 == 0 ? 120 : 0;
        const auto row = [&](const char* caption, const char* key, const CRect& label, const CRect& edit) {
            const std::string c = strprintf(caption, k);
            const std::string s = strprintf(key, k);
            EditRow(c.c_str(), s.c_str(), 2405, label, edit);
        };
        row("User %d Lower Limit", "TV%d LOWER LIMIT", {110, 30 + d, 250, 45 + d},
            {260, 30 + d, 310, 45 + d});
        row("User %d Upper Limit", "TV%d UPPER LIMIT", {110, 50 + d, 250, 65 + d},
            {260, 50 + d, 310, 65 + d});
        row("User %d IF", "TV%d IF", {110, 70 + d, 250, 85 + d}, {260, 70 + d, 310, 85 + d});
        row("User %d Button Text", "TV%d BUTTON", {110, 90 + d, 250, 105 + d}, {260, 90 + d, 310, 105 + d});
        row("User %d Drive Pwr Max (0-255)", "TV%d POWER", {110, 110 + d, 259, 125 + d},
            {260, 110 + d, 310, 125 + d});
        row("User %d Crystal Correction", "TV%d CRYSTAL CORRECTION", {110, 130 + d, 240, 145 + d},
            {240, 130 + d, 290, 145 + d});
        row("Marker", "TV%d MARKER", {292, 130 + d, 328, 145 + d}, {330, 130 + d, 380, 145 + d});
        AddItems(ListRow("TxOut", strprintf("TV%d F6000 TXOUT", k).c_str(), 2433, {320, 30 + d, 370, 45 + d},
                         {320, 50 + d, 370, 190 + d}),
                 {"None", "TX1", "TX2", "TX3"});
        AddReceiveAntennas(ListRow("RxAnt", strprintf("TV%d F6000 RXANT", k).c_str(), 2433,
                                   {320, 75 + d, 370, 90 + d}, {320, 95 + d, 370, 260 + d}));
    }
}

void CTransOps::CreateBandAssignControls() {
    // "SWL Band Assign": caption, lower and upper edge of band-table entries 20 to 30, row by row, all
    // under the column heading.
    const char* const heading = "Caption     Lower Limit         Upper Limit";
    Label(heading, 110, 10, 300, 25);
    const char* const captions[] = {"60", "49", "41", "31", "25", "22", "19", "16", "13", "11", "M W"};
    for (int r = 0; r < 11; ++r) {
        const int y = 48 + 20 * r;
        const BandStackEntry& band = g_bandstack[20 + r];
        CEdit* fields[] = {Edit(2405, 110, y - 18, 145, y), Edit(2405, 160, y - 18, 215, y),
                           Edit(2405, 245, y - 18, 300, y)};
        fields[0]->SetWindowText(captions[r]);
        fields[1]->SetWindowText(strprintf("%f", band.low).c_str());
        fields[2]->SetWindowText(strprintf("%f", band.high).c_str());
        for (CEdit* f : fields) Name(f, heading);
    }
    EditRow("Column Name", nullptr, 2405, {110, 250, 300, 268}, {245, 250, 280, 268})->SetWindowText("SWL");
    CheckBox("FT8 Values", 2707, 310, 70, 390, 85);
    CheckBox("SWL Values", 2708, 310, 90, 390, 105);
}

void CTransOps::CreateScanEqTransverterControls() {
    const std::size_t first = m_controls.size();

    // Frequency scan.
    EditRow("Frequency Start (MHz)", "FSCAN START", 2458, {110, 30, 250, 45}, {280, 30, 360, 45});
    EditRow("Frequency Stop (MHz)", "FSCAN STOP", 2458, {110, 50, 250, 65}, {280, 50, 360, 65});
    EditRow("Freq Increment (Hz 10-300000)", "FSCAN INCR HZ", 2458, {110, 70, 290, 85}, {280, 70, 330, 85});
    EditRow("Dwell Time (millisecs 20 - 99000)", "FSCAN DWELL MSECS", 2458, {110, 90, 293, 105},
            {295, 90, 345, 105});
    Radio("Start Frequency Scan", 580, 130, 110, 280, 125, true);
    Radio("Stop Frequency Scan", 581, 130, 130, 280, 145, true);
    Radio("Pause Frequency Scan", 581, 130, 150, 280, 165, true);
    Radio("Restart Frequency Scan", 581, 130, 170, 280, 185, true);
    EditRow("Dead Time", "FSCAN DEAD", 2458, {110, 190, 250, 205}, {280, 190, 330, 205});
    EditRow("Gaze Time", "FSCAN GAZE", 2458, {110, 210, 250, 225}, {280, 210, 330, 225});

    // RX-400 scan lockouts: the values go to the receiver when a button is applied.
    EditRow("Scan Lockout Range Start (MHz)", nullptr, 2458, {110, 10, 280, 25}, {285, 10, 350, 25});
    EditRow("Scan Lockout Range End (MHz)", nullptr, 2458, {110, 30, 280, 45}, {285, 30, 350, 45});
    EditRow("Location number (1-24)", nullptr, 2458, {110, 50, 240, 65}, {245, 50, 285, 65});
    Radio("Add Lockout Frequency Range", 580, 130, 70, 350, 85, true);
    Radio("Delete Lockout Frequency Range", 580, 130, 90, 350, 105, true);
    Radio("Display Lockout Frequency Ranges", 580, 130, 110, 350, 125, true);

    // Receiver options of the Omni VII and the Kachina.
    if (g_omni7 != omni7::kNone || g_kachina != 0) {
        Name(CheckBox("Enable IF 300 Filter", 2462, 110, 150, 220, 165), "IF300");
        TwoState("Master Reset", 1508, 230, 150, 370, 165)->SetOnColor(RGB(255, 0, 0));
        Name(CheckBox("Enable IF 500 Filter", 2462, 110, 170, 370, 185), "IF500");
        CComboBox* ifSelect =
            ListRow("IF Filter Selection", "IFSELECT", 2447, {110, 190, 219, 210}, {220, 190, 300, 310});
        AddItems(ifSelect, {"20 kHz", "6 kHz", "2.5 kHz", "500 Hz", "300 Hz", "Auto"});
        auto addEqualizer = [](CComboBox* list) {
            for (int db = -20; db <= 20; db += 2)
                list->AddString(db == 0 ? "Flat" : strprintf("%d db", db).c_str());
        };
        CComboBox* rxEq = ListRow("RX Equalizer", "RXEQ", 2447, {110, 216, 219, 232}, {220, 216, 300, 810});
        addEqualizer(rxEq);
        // One label for both radios' transmit equaliser, beside the Kachina's edit or the Omni VII's list.
        const char* const kachinaCaption = "TX EQ (-127 bass to 128 treble)";
        const char* const omniCaption = "TX Equalizer";
        if (g_kachina != 0)
            Label(kachinaCaption, 110, 200, 290, 215);
        else
            Label(omniCaption, 110, 242, 219, 258);
        CComboBox* txEq = DropList(2447, 220, 242, 300, 810);
        addEqualizer(txEq);
        for (const char* name : {omniCaption, "TXEQ", "TX equaliser, Omni VII"}) Name(txEq, name);
        CEdit* kachinaEq = Edit(2405, 292, 200, 340, 215, 2);
        for (const char* name : {kachinaCaption, "KACH TXEQ", "TX equaliser, Kachina"}) Name(kachinaEq, name);
        CComboBox* riseFall =
            ListRow("CW Rise/Fall Time", "CW RISE FALL", 2447, {10, 100, 90, 115}, {10, 120, 90, 270});
        AddItems(riseFall, {"3 ms", "4 ms", "5 ms", "6 ms", "7 ms", "8 ms", "9 ms", "10 ms"});
    }
    Name(CheckBox("DSP Installed (Program restart required)", 2463, 110, 170, 370, 185), "K2 DSP");

    MakeOrDefer(kSixTwoTransverterPart);

    // Flex 6000 transmit outputs of the "Transmitter" page.
    AddItems(ListRow("HF TxOut", "F6K TXLOOP", 2433, {320, 70, 370, 85}, {320, 90, 380, 190}),
             {"None", "TX1", "TX2", "TX3"});
    AddItems(ListRow("HF TxOut B", "F6K TXLOOPB", 2433, {320, 120, 390, 135}, {320, 140, 380, 240}),
             {"Use A", "TX1", "TX2", "TX3"});

    MakeOrDefer(kUserTransverterPart);

    MakeOrDefer(kBandAssignPart);

    // User buttons: a caption and a value edit per row, as many rows as the radio family has.
    const UserButtonForm form = UserButtonFormOf();
    if (form.heading) {
        Label(form.heading, 110, 10, 380, 25);
        for (int r = 0; r < form.rows && r < 10; ++r) {
            const int y = 48 + 20 * r;
            CEdit* caption = Edit(2405, 110, y - 18, 155, y);
            // The stored name, not the default: an apply reads the edit back into the name.
            caption->SetWindowText(g_usernames[r].c_str());
            Name(caption, form.heading);
            Name(caption, strprintf("user %d", r + 1));
            CEdit* value = Edit(2405, 200, y - 18, form.valueRight, y);
            value->SetWindowText(g_uservalues[r].c_str());
            Name(value, form.heading);
            Name(value, strprintf("userval %d", r + 1));
        }
    }

    // Key-assignment lists 6 to 14 (all fourteen when their page is made later).
    MakeOrDefer(kAssignmentPart);

    m_catalogueSpans[kScanEqTransverterLink] = {first, m_controls.size()};
}
