// What each of the 27 internal pages of the settings window shows for the radio family and options in
// force. Controls are found by name (their caption, the caption of their label, or their settings key),
// since they are made by several creation links; a name carried by no control shows nothing.
#include <climits>
#include <cstdlib>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

// Gives a control's rectangle in the parent's client coordinates, so that positions of different
// controls can be compared with each other and with scaled design positions. The control must
// already have a window.
CRect RectIn(const CWnd* parent, CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

// The network-API Flex: the Flex API without SunSDR.
bool NetworkFlex() { return slicemode::IsNetwork(g_slicemode) && g_sunsdr == 0; }

// The keypad's labels are the function-key ones when a radio is configured without a serial tuning knob.
bool NumericKeyLabels() { return !((g_k2 || g_tentec || g_rx320 || g_rx340only) && g_knobradiostate == 0); }

// The key-assignment rows: the design y of the list's label, and the label per control surface.
struct KeySlot {
    // In unscaled design units; ShowKeyRow multiplies by m_ScaleY before it compares this with a
    // real position.
    int y;
    const char* tmate;
    const char* flex;
    const char* numeric;   // keypad with numeric-key labels
    const char* function;  // keypad with function-key labels
};

// The values index kKeySlots, so both have to keep the same order. kNk4 to kNk9 must also stay
// consecutive (6 to 11), because ShowNumericKeys4To9Page loops over them.
enum Slot { kFk1, kFk2, kFk3, kNk1, kNk2, kNk3, kNk4, kNk5, kNk6, kNk7, kNk8, kNk9, kPeriod, kNk0 };

// Numeric keys 2 and 3 have no caption for the TMate2 or the FlexControl.
// ShowPeriodAndKeys0To3Page asks for these two rows only when neither is in use; asked for
// otherwise, ShowKeyRow would fall back to the keypad captions.
const KeySlot kKeySlots[] = {
    {25, "Main Knob", "Aux1 Single", "Function Key 1", "Function Key 11"},
    {60, "Center Knob", "Aux2 Single", "Function Key 2", "Function Key 2"},
    {95, "Left Multi Knob", "Aux3 Single", "Function Key 3", "Function Key 3"},
    {95, "Left Button", "Knob Long", "Numeric Key 1", "Function Key 1"},
    {130, nullptr, nullptr, "Numeric Key 2", "Function Key 2"},
    {165, nullptr, nullptr, "Numeric Key 3", "Function Key 3"},
    {25, "F1", "Aux1 Double", "Numeric Key 4", "Function Key 4"},
    {60, "F2", "Aux2 Double", "Numeric Key 5", "Function Key 5"},
    {95, "F3", "Aux3 Double", "Numeric Key 6", "Function Key 6"},
    {130, "F4", "Aux1 Long", "Numeric Key 7", "Function Key 7"},
    {165, "F5", "Aux2 Long", "Numeric Key 8", "Function Key 8"},
    {200, "F6", "Aux3 Long", "Numeric Key 9", "Function Key 9"},
    {25, "Main Button", "Knob Single", "Period Key", "Period Key"},
    {60, "Center Button", "Knob Double", "Numeric Key 0", "Function Key 10"},
};

// The heading of the user-button table, chosen by family when the window is made.
const char* UserButtonHeading() {
    if (g_rx340only) return "User Button Text    Value";
    // Has to come before the K3 group test, which does not by itself rule out a K4; in the other
    // order a K4 in that group would get the K3 heading.
    if (g_k4) return "User Button Text    Value (must end in a semiicolon)";
    if (IsK3Group()) return "User Button Text    Use H or T followed by 2 digits";
    if (g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp)
        return "User Button Text    Value (must end in a semiicolon)";
    if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S)
        return "User Button Text    File Name";
    if (g_k2 == model::kK2) return "User Button Text    Value (0 to 69, use space to delimit)";
    // With no heading, ShowUserButtonRows leaves the heading out and still goes through the rows.
    return nullptr;
}

}  // namespace

// Shows a field together with the label that belongs to it. Many labels share one caption, so the
// right one is chosen by position on the window and, where that does not settle it, by how close
// together label and field were created. A null field is ignored, which lets callers pass a lookup
// result straight in; a field without a label is still shown.
void CTransOps::ShowWithLabel(CWnd* field, const std::string& caption) {
    if (!field) return;
    Show(field);
    std::vector<CStatic*> labels;
    // A caption can name fields as well as labels, so only the static texts are kept as
    // candidates.
    for (CWnd* w : Row(caption))
        if (auto* s = dynamic_cast<CStatic*>(w)) labels.push_back(s);
    if (labels.empty()) return;
    // A control's place in m_controls stands for its creation order, so the difference of two
    // indexes tells how far apart they were made. For a field at 120, a label at 119 has distance
    // 1 and one at 300 has distance 180.
    auto index = [this](CWnd* w) {
        for (std::size_t i = 0; i < m_controls.size(); ++i)
            if (m_controls[i].get() == w) return static_cast<long>(i);
        return static_cast<long>(m_controls.size()) + 1000;  // made outside the creation chain
    };
    const CRect f = RectIn(this, field);
    const long fi = index(field);
    if (dynamic_cast<CSlider*>(field)) {
        // A slider's caption above it and its value label below, in its own column; where two sliders
        // share a column, the labels made next to this one.
        std::map<std::pair<long, long>, std::pair<long, CStatic*>> byPlace;
        for (CStatic* s : labels) {
            const CRect r = RectIn(this, s);
            // Drops labels outside the slider's column. Touching edges do not count as overlap:
            // for a slider from 100 to 130, a label that starts at 130 is left out.
            if (r.right <= f.left || r.left >= f.right) continue;
            const long distance = std::labs(index(s) - fi);
            // Labels stacked on exactly the same spot compete for one entry, and the one created
            // nearest the slider wins. Labels at different heights have different keys, so the
            // caption above and the value below are both kept.
            auto key = std::make_pair(static_cast<long>(r.left), static_cast<long>(r.top));
            auto it = byPlace.find(key);
            if (it == byPlace.end() || distance < it->second.first) byPlace[key] = {distance, s};
        }
        for (const auto& [place, best] : byPlace) Show(best.second);
        return;
    }
    // A field's label stands on its line or above it; a label further below belongs to another row.
    const long below = static_cast<long>(10 * m_ScaleY);
    // The candidate with the lowest score wins, the score being the vertical plus the horizontal
    // distance between the top left corners.
    CStatic* best = nullptr;
    long bestScore = LONG_MAX, bestDistance = LONG_MAX;
    for (CStatic* s : labels) {
        const CRect r = RectIn(this, s);
        long score = std::labs(r.top - f.top) + std::labs(r.left - f.left);
        // The penalty ranks a lower label behind the others without ruling it out, so it is still
        // shown if nothing better exists. At scale 1 with the field at 200, a label at 225 in the
        // same column scores 100025 and loses to one at 150 with 50, while one at 205 is within
        // the 10 allowed and scores 5.
        if (r.top > f.top + below) score += 100000;
        const long distance = std::labs(index(s) - fi);
        // On equal scores the label made nearer to the field is taken, which separates labels of
        // different families placed on the same spot.
        if (score < bestScore || (score == bestScore && distance < bestDistance)) {
            best = s;
            bestScore = score;
            bestDistance = distance;
        }
    }
    Show(best);
}

// A separate caption is needed where the field is looked up by its settings key but its label
// reads otherwise, as with "TWO METER F6000 TXOUT" and the label "TxOut". Without one the name
// serves for both.
void CTransOps::ShowField(const std::string& name, int id, int nth, const std::string& caption) {
    ShowWithLabel(Field(name, id, nth), caption.empty() ? name : caption);
}

void CTransOps::ShowFields(const std::string& name, int id) {
    for (int n = 0;; ++n) {
        CWnd* field = Field(name, id, n);
        // The first number without a field ends the loop, so the matches have to be numbered from
        // 0 without gaps.
        if (!field) break;
        ShowWithLabel(field, name);
    }
}

// For captions such as "Commport" that many port lists share: picks the label whose top is closest
// to the anchor's bottom edge. With the bottom at 180, a label at 185 has gap 5 and beats one at
// 260 with gap 80. Only the vertical distance counts, and it counts upwards as well as downwards.
void CTransOps::ShowLabelBelow(CWnd* anchor, const std::string& caption) {
    if (!anchor) return;
    const CRect a = RectIn(this, anchor);
    CWnd* best = nullptr;
    long bestGap = LONG_MAX;
    for (CWnd* w : Row(caption)) {
        if (!dynamic_cast<CStatic*>(w)) continue;
        const long gap = std::labs(RectIn(this, w).top - a.bottom);
        if (gap < bestGap) {
            best = w;
            bestGap = gap;
        }
    }
    Show(best);
}

// Shows one key-assignment list under the caption it has on the control surface in use. The slot
// must be a value of the Slot enum, since it indexes the table directly.
void CTransOps::ShowKeyRow(int slot) {
    const KeySlot& k = kKeySlots[slot];
    // The TMate2 takes precedence when both surfaces are switched on.
    const char* caption = g_tmate2enabled ? k.tmate : g_flexknob ? k.flex : nullptr;
    if (!caption) {
        // The labels the window was made with: numeric key 2's row exists on every surface.
        bool numeric = NumericKeyLabels();
        // Goes by the labels that exist, since a caption no control carries would show nothing.
        // "Numeric Key 2" has to be tested first: the second function-key row is called "Function
        // Key 2" under both labellings, so finding that name does not prove function-key labels.
        if (m_names.count("Numeric Key 2"))
            numeric = true;
        else if (m_names.count("Function Key 2"))
            numeric = false;
        caption = numeric ? k.numeric : k.function;
    }
    // Two rows can share a caption ("Function Key 2" on two pages): the list at the slot's height.
    const long top = static_cast<long>((k.y - 5) * m_ScaleY);
    // The height decides between rows of the same caption. With function-key labels, "Function Key
    // 2" belongs to the slots at 60 and 130; at scale 1 their lists are looked for at 55 and 125,
    // so each slot takes the list nearest its own height.
    CWnd* best = nullptr;
    long bestGap = LONG_MAX;
    for (int n = 0;; ++n) {
        CWnd* field = Field(caption, 0, n);
        if (!field) break;
        const long gap = std::labs(RectIn(this, field).top - top);
        if (gap < bestGap) {
            best = field;
            bestGap = gap;
        }
    }
    // If no list carries the caption, best is still null and nothing is shown.
    ShowWithLabel(best, caption);
}

// Rows count from 1 and are found by their settings names: row 3 is "user 3" for the button text
// and "userval 3" for its value.
void CTransOps::ShowUserButtonRows(int rows) {
    // Only the heading label: the rows may be named under the heading too, and some families show fewer.
    if (const char* heading = UserButtonHeading())
        for (CWnd* w : Row(heading))
            if (dynamic_cast<CStatic*>(w)) Show(w);
    for (int r = 1; r <= rows; ++r) {
        ShowRow(strprintf("user %d", r));
        ShowRow(strprintf("userval %d", r));
    }
}

// Shows the contents of one internal page. The page's late parts have to be made before this runs:
// while the guard below is in force a failed lookup does not build them, it just finds nothing.
void CTransOps::ShowPage(int page) {
    ExistingControlsOnly quiet(this);  // the page's own parts are made; other names are of other families
    switch (page) {
        case 0:
            ShowPreferencesPage();
            break;
        case 1:
            ShowPreferences2Page();
            break;
        case 2:
            ShowPreferences3Page();
            break;
        case 3:
            ShowPreferences4Page();
            break;
        case 4:
            ShowFrequencyScanPage();
            break;
        case 5:
            ShowColorsPage();
            break;
        case 6:
            ShowCallSignTopTenPage();
            break;
        case 7:
            ShowSixTwoTransverterPage();
            break;
        case 8:
        case 9:
        case 10:
            ShowUserTransverterPage(page);
            break;
        case 11:
            ShowRttyPage();
            break;
        case 12:
            ShowSwlBandAssignPage();
            break;
        case 13:
            ShowStepsPage();
            break;
        case 14:
            // Of these cases only this one also sets a shared flag, and it does so before the page
            // is shown.
            g_tx_page_open = 1;
            ShowTransmitterPage();
            break;
        case 15:
            ShowCwSettingsPage();
            break;
        case 16:
            ShowSsbPage();
            break;
        case 17:
            ShowVoxLinePage();
            break;
        case 18:
            ShowFirstKnobPage();
            break;
        case 19:
            ShowNumericKeys4To9Page();
            break;
        case 20:
            ShowPeriodAndKeys0To3Page();
            break;
        case 21:
            ShowExternalPortsPage();
            break;
        case 22:
            ShowInterfacePage();
            break;
        case 23:
            ShowSecondRadioPage();
            break;
        case 24:
            ShowUserButtonsAgcOrK2FiltersPage();
            break;
        case 25:
        case 26:
            // Pages 25 and 26 share much of their contents, so the method gets the page number and
            // tests it only where they differ.
            ShowLockoutOrUserButtonPage(page);
            break;
        default:
            break;
    }
}

void CTransOps::ShowRows(std::initializer_list<const char*> names) {
    for (const char* n : names) ShowRow(n);
}

void CTransOps::ShowPreferencesPage() {
    const OwnControls& o = m_own;
    // These controls are held by pointer in m_own, so their captions can change without affecting
    // this page.
    for (CWnd* w : {o.utcLabel, o.utcEdit, o.hamcallLabel, o.hamcallEdit, o.dwellEdit, o.dwellLabel,
                    o.local24, o.autoDst, o.licenseLabel, o.licenseList, o.followLicense, o.tracing})
        Show(w);
    if (g_k2 == model::kNone || model::IsTs570DOrLater(g_k2))
        for (CWnd* w : {o.muteLabel, o.muteList, o.muteSweep}) Show(w);
    if (g_rx2type != rx2type::kNone || g_k2 == model::kK3DualOrK4 || yaesu::IsFt2000OrLater(g_yaesu) ||
        g_kenwood70 == kenwood70::kTs990S)
        Show(o.secondRadioSweep);
}

void CTransOps::ShowPreferences2Page() {
    const OwnControls& o = m_own;
    Show(o.mainKnob);
    Show(o.fastMultLabel);
    Show(o.fastMultEdit);
    for (CWnd* w : o.filterDefaults) Show(w);
    ShowRows({"Default AM AGC", "Default CW AGC", "Default FM AGC", "Default SSB AGC", "Default RTTY AGC"});
    if (!g_smeterfile.empty()) ShowRow("Enable S Meter Recording");
}

void CTransOps::ShowPreferences3Page() {
    const bool flexApi = slicemode::IsNetwork(g_slicemode);
    // True when none of the RX-340-only, Ten-Tec and RX-320 flags is set. The branches below rely
    // on it: once this and the RX-340-only or Ten-Tec test have failed, only an RX-320 on its own
    // remains.
    const bool noReceiverFamily = !g_rx340only && !g_tentec && !g_rx320;
    if (IsPowerSdrGroup() && !flexApi) ShowRow("Receive Antenna Selection");
    ShowRows({"PTT Toggle", "Use Space for PTT"});
    if (noReceiverFamily) {
        ShowRows(
            {"No Tune Save (Leave Tune Power Unchanged)", "PTT Amp Tune Pulse", "Amp Tune Restore Power"});
        if (g_k2 == model::kNone) ShowRows({"Manual MIC AccInp", "Use Line Out for Speaker"});
        if (model::IsTs570DOrLater(g_k2) && g_slicemode != slicemode::kNetwork)
            ShowRow("Power On/Off at start/exit");
    } else if (g_rx340only || g_tentec) {
        if (g_tentec == tentec::kArgonautV) ShowRows({"PTT Amp Tune Pulse", "Amp Tune Restore Power"});
        // An RX-320 can also be set beside a Ten-Tec or an RX-340, so the speaker option is needed
        // here as well as in the last branch.
        if (g_rx320) ShowRow("Use Line Out for Speaker");
    } else {
        ShowRow("Use Line Out for Speaker");
    }
    ShowRows({"Passive Mode", "AmpTune Power Only", "Allow Direct Freq Entry"});
    if (IsK3Group() && !g_kx && !g_k3s && !g_k4) {
        ShowRow("Allow K3 Main Preamp2");
        // This model code covers both the dual K3 and the K4, but the K4 has been ruled out by the
        // test above, so here it means the dual K3.
        if (g_k2 == model::kK3DualOrK4) ShowRow("Allow K3 Sub Preamp2");
    }
    ShowRows({"Remove Extra Decimal", "Use Tool Tips"});
    if (g_tuningknob) ShowRow("Left-Right Tuning Knob");
    ShowRow("Variable Frequency Scale");
    if (g_k2 == model::kNone) ShowRow("Mute Speaker Only");
    // SunSDR also runs in the network slice mode, so the slice mode alone would offer it these
    // Flex options.
    if (NetworkFlex()) ShowRows({"Auto Transmit Slice VFO A", "New Slice to VFO A", "Pan Ranges"});
    ShowRows({"PC time in UTC", "Ten-Tec File Interface", "Using Touch Screen",
              "Auto Memory File Entry Select (Freq Sort Only)", "Round off Freq by Step size"});
    if (noReceiverFamily || g_k1elkeyer) ShowRow("Auto Cw ID");
    ShowRows({"Use Amp Tune Pwr on Band Change", "Frequency Event Timer", "Cross Band Split",
              "Adjust CW-SSB Freq"});
    for (CWnd* w : m_own.scaleRow) Show(w);
}

void CTransOps::ShowPreferences4Page() {
    const bool noReceiverFamily = !g_rx340only && !g_tentec && !g_rx320;
    ShowRows({"PBT Drag Scale (pgm restart required)", "RIT Drag Scale (pgm restart required)"});
    if (g_tentecfileinterface) ShowRow("Transfer Folder");
    if (noReceiverFamily) ShowRows({"High Speed Tuning Factor", "Sensitivity"});
    ShowRow("S Meter Compensation");
    if (noReceiverFamily) {
        ShowRows({"Red Frequency Display on Transmit", "S Meter Display Only"});
        if (g_omni7) ShowRow("Save FM CTCSS in Mem");
        if (g_k2 == model::kNone) ShowRows({"AMPTune Disable Keying Loop", "Low AM Power"});
    }
    ShowRow("Sweep Delay (0 to 500)");
    if (g_rx2type != rx2type::kNone) ShowRow("2nd Receiver Frequency Correction");
    ShowRow("Scan resume after transmit time");
}

void CTransOps::ShowFrequencyScanPage() {
    ShowRows({"Frequency Start (MHz)", "Frequency Stop (MHz)", "Freq Increment (Hz 10-300000)",
              "Dwell Time (millisecs 20 - 99000)", "Start Frequency Scan", "Stop Frequency Scan"});
    if (g_rx340 == rx340::kRx400)
        ShowRows({"Restart Frequency Scan", "Pause Frequency Scan", "Dead Time", "Gaze Time"});
    if (g_omni7) {
        ShowRows({"Enable IF 300 Filter", "Enable IF 500 Filter"});
        if (g_omni7 == omni7::kEthernet) ShowRow("Master Reset");
        ShowRows({"IF Filter Selection", "RX Equalizer", "TX Equalizer"});
    }
    if (g_kachina) ShowRow("TX EQ (-127 bass to 128 treble)");
}

void CTransOps::ShowColorsPage() {
    ShowRows({"Colors (Program Restart Required)", "Local Time", "CW Bkgnd", "VFOA TEXT", "CW Text",
              "Settings Bkgnd", "Radio Bkgnd", "UTC Time", "Center Bkgnd", "Left Right Bkgnd", "Button Text",
              "Button Sel Text", "Special Button Sel Text"});
    // The K3 group can pass the "or later" range test, so it is excluded explicitly.
    if (model::IsTs570DOrLater(g_k2) && !IsK3Group()) ShowRow("VR Bkgnd");
    ShowRows({"Radio Small Font", "Radio Micro Font", "Settings Small Font", "Settings Micro Font",
              "Color1 (0 to 255)", "Color2 (0 to 255)", "Red", "Green", "Blue"});
}

void CTransOps::ShowCallSignTopTenPage() {
    const OwnControls& o = m_own;
    for (CWnd* w : {o.callSizeLabel, o.callSizeEdit, o.callLabel, o.callEdit, o.rotorLabel, o.rotorEdit,
                    o.rotorNow, o.stop})
        Show(w);
    ShowRows({"Call Sign Color", "TopTen Devices Option 1", "TopTen Devices Option 2",
              "TopTen Devices Option 3", "Mouse Wheel Options"});
    CWnd* lpRotor = Field("LP-Rotor", 2463);
    Show(lpRotor);
    // The caption "Commport" does not say which device it belongs to, so the label is picked by
    // its place under the rotor box. The port list itself is found by its settings key and id.
    ShowLabelBelow(lpRotor, "Commport");
    Show(Field("LPROTOR COMPORT", 6130));
}

void CTransOps::ShowSixTwoTransverterPage() {
    if (!model::IsTs570SOrLater(g_k2) && !g_omni7 && !g_omni7fp)
        ShowRows({"6m Crystal Correction", "6m Drive Power Max (0-255)", "6m IF"});
    // The TS-2000 and the FT-991 group get no 2 m transverter rows, but SDRConsole overrides that:
    // with a TS-2000 code and SDRConsole set, the rows are shown.
    if ((g_k2 != model::kTs2000 && g_yaesu20 != yaesu20::kFt991Group) || g_sdrconsole) {
        ShowRows({"2m Crystal Correction", "2m Drive Power Max (0-255)", "2m IF"});
        if (NetworkFlex()) {
            ShowField("TWO METER F6000 TXOUT", 2433, 0, "TxOut");
            ShowField("TWO METER F6000 RXANT", 2433, 0, "RxAnt");
        }
    }
    ShowRow("Suppress Transverter Warnings");
}

void CTransOps::ShowUserTransverterPage(int page) {
    ShowRow("User Tranverters (Program Restart Required)");
    // Page 8 holds transverters 1 and 2, page 9 holds 3 and 4, and page 10 holds only number 5,
    // followed by the SteppIR and amplifier settings.
    const int first = page == 8 ? 1 : page == 9 ? 3 : 5;
    const int last = page == 10 ? 5 : first + 1;
    for (int k = first; k <= last; ++k) {
        // Each entry is used as a format string with k as its one argument, so it must contain
        // exactly one %d; for k = 3 the third entry becomes "User 3 IF".
        for (const char* row :
             {"User %d Lower Limit", "User %d Upper Limit", "User %d IF", "User %d Button Text",
              "User %d Drive Pwr Max (0-255)", "User %d Crystal Correction"})
            ShowRow(strprintf(row, k));
        ShowField(strprintf("TV%d MARKER", k), 2405, 0, "Marker");
        if (NetworkFlex()) {
            ShowField(strprintf("TV%d F6000 TXOUT", k), 2433, 0, "TxOut");
            ShowField(strprintf("TV%d F6000 RXANT", k), 2433, 0, "RxAnt");
        }
    }
    if (page == 10) {
        CWnd* steppir = Field("Sep. Steppir", 2463);
        Show(steppir);
        ShowLabelBelow(steppir, "Commport");
        Show(Field("STEPPIR COMPORT", 6107));
        ShowRows({"IP Address", "Using Flex PGXL", "RFKit Original", "RFKit S Model", "KPA1500"});
    }
}

void CTransOps::ShowRttyPage() {
    // Stands before the RX400 test because the CW memory tags are shown for every radio.
    for (int k = 1; k <= 5; ++k) ShowRow(strprintf("CW Memory%d Tag", k));
    if (g_rx340 != rx340::kRx400) {
        ShowRows({"RTTY Label", "RTTY Mode"});
        if (g_k2 == model::kNone) ShowRows({"RTTY Offset", "RTTY Offset 2"});
        ShowRows({"RTTY Label 2", "RTTY Mode 2", "Output RTTY Mode is RTTY Label"});
        if (g_k4) ShowRow("Use FSK for LSB");
        if (g_omni7) ShowRow("FSK Mark High");
    }
    if (g_rx320) {
        ShowRow("CW Pitch");
        if (!g_uselineforspeaker) ShowRow("Line\rLevel");
    }
}

void CTransOps::ShowSwlBandAssignPage() {
    // The band rows' edits carry the column heading's name.
    ShowRows({"Caption     Lower Limit         Upper Limit", "Column Name", "SWL Values", "FT8 Values"});
}

void CTransOps::ShowStepsPage() {
    // FillStepFields looks for the same captions when it puts the stored steps in, so a renamed
    // row has to be changed there too.
    for (int k = 1; k <= 6; ++k) ShowRow(strprintf("Step Button %d", k));
    ShowRows({"AM Step", "SAM Step", "SSB Step", "CW Step", "FM Step", "MW Step", "RTTY Step"});
}

void CTransOps::ShowVoxLinePage() {
    const bool flexApi = slicemode::IsNetwork(g_slicemode);
    if (g_xk2000) return;
    if (g_k2 == model::kNone) {
        // The carriage return is part of the name. Captions on these pages break their lines with
        // \r, \n or \r\n, and a lookup has to use the same characters as the control.
        ShowRows({"Anti\rVox", "Vox\rDelay", "Vox\rGain"});
        if (!g_uselineforspeaker && !g_kachina) ShowRow("Line\rLevel");
    }
    if (model::IsTs570DOrLater(g_k2) && !IsK3Group()) {
        if (g_kenwood70 == kenwood70::kTs990S || g_kenwood70 == kenwood70::kTs890S) ShowRow("Anti\rVox");
        if (!IsPowerSdrGroup()) ShowRow("Vox\rDelay");
        if (g_k2 != model::kTs870S && !flexApi) ShowRow("Vox\rGain");
        // Brings the delay back for a network Flex, which the PowerSDR test two lines up can leave
        // out.
        if (NetworkFlex()) ShowRow("Vox\rDelay");
    }
    if (g_kachina) ShowRows({"Fast AGC (0 to 255)", "Med AGC (0 to 255)", "Slow AGC (0 to 255)"});
}

void CTransOps::ShowFirstKnobPage() {
    if (!g_cmdmicro) {
        // An RX-340-only set-up with no tuning knob and neither surface gets just the first row,
        // which is shown below in either case.
        if (!(g_rx340only && g_knobradiostate == 0 && !g_flexknob && !g_tmate2enabled)) {
            ShowKeyRow(kFk2);
            ShowKeyRow(kFk3);
        }
        ShowKeyRow(kFk1);
    } else {
        // Values 2 to 5 pick a controller's own hint, and any other value falls through to the CMD
        // Micro. Each string is the lookup name of its hint, so it has to match the label's text
        // exactly.
        const char* hint = g_midictl == 4   ? "Setup for DJ2GO2 DJ Control is in the dj2go2.ini"
                           : g_midictl == 5 ? "Setup for Hercules Compact is in the hcompact.ini"
                           : g_midictl == 3 ? "Setup for Hercules DJ Control is in the hercules.ini"
                           : g_midictl == 2 ? "Setup for Behringer Studio 2A is in the studio2a.ini"
                                            : "Setup for Behringer CMD Micro is in the cmdmicro.ini";
        ShowRows(
            {hint, "file. Text must be exact. See the Vexa Help file.", "Reload DJ Controller Settings"});
        if (g_vexa) ShowRow("status line, empty at creation");
    }
    ShowRows(
        {"Tuning Knob Desense Factor", "Tuning Knob Desense Step Threshold", "Using Griffin PowerMate Knob"});
    if (!g_flexknob && !g_tmate2enabled) ShowRow("Pod Knob keys are Toggles");
    ShowRows({"Using FlexControl Knob", "Using Woodbox Radio TMate2", "Using MIDI DJ Controller"});
}

void CTransOps::ShowNumericKeys4To9Page() {
    // With a DJ controller in use the key rows are left out; the first knob page points to the
    // controller's ini file instead.
    if (g_cmdmicro) return;
    for (int slot = kNk4; slot <= kNk9; ++slot) ShowKeyRow(slot);
}

void CTransOps::ShowPeriodAndKeys0To3Page() {
    if (g_cmdmicro) return;
    ShowKeyRow(kPeriod);
    ShowKeyRow(kNk0);
    // Numeric key 1 has captions for both surfaces ("Left Button" and "Knob Long"), so unlike keys
    // 2 and 3 it is shown with them too.
    ShowKeyRow(kNk1);
    if (!g_flexknob && !g_tmate2enabled) {
        ShowKeyRow(kNk2);
        ShowKeyRow(kNk3);
    }
    if (g_tmate2enabled) ShowRow("TMate2 S meter shows Peak");
}

void CTransOps::ShowExternalPortsPage() {
    Show(m_externalHeading);
    Show(Field("THP COMPORT", 6122));
    ShowRows({"SDR-IQ/HDSDR Pan", "HDSDR Fixed IF", "THP Comport 1", "Perseus Panadapter",
              "PowerSDR Panadapter", "TRX-Pan Panadapter", "NaP3 Panadapter",
              "Use THP Comport for Ext Logging Program"});
    for (int k = 2; k <= 8; ++k) ShowRow(strprintf("THP Comport %d", k));
}

void CTransOps::ShowUserButtonsAgcOrK2FiltersPage() {
    if (IsK3Group() || g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp ||
        g_kenwood70 == kenwood70::kTs890S || g_kenwood70 == kenwood70::kTs990S) {
        // The number of rows is settled by tests that overwrite each other, so their order
        // matters. A K4 shares its model code with the dual K3 and is set to 8 before the last
        // test brings it down to 6.
        int n = 8;
        if (g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp || g_kenwood70 == kenwood70::kTs890S ||
            g_kenwood70 == kenwood70::kTs990S)
            n = 4;
        if (g_k2 == model::kK3DualOrK4) n = 8;
        if (g_k4) n = 6;
        ShowUserButtonRows(n);
        if (IsK3Group() && !g_k4) {
            Show(Field("K3 PASSTHRU COMPORT", 6131));
            ShowRow("K3 Utility Terminal Passthru virtual Comport");
        }
        if (g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp) ShowRow("FT-9000 Menu");
    } else if (g_k2 == model::kNone && g_rx2type != rx2type::kSecondK2) {
        const bool rx400 = g_rx340 == rx340::kRx400;
        // The RX400 carries plain captions while the other receivers have the unit on a second
        // line, so the name asked for has to follow the model.
        if (!g_rx330)
            ShowRows({rx400 ? "Attack" : "Attack\rdB/msec", rx400 ? "Decay" : "Decay\rdB/sec",
                      rx400 ? "Hang" : "Hang\rSeconds"});
        ShowField("Reset", 1508);
        if (rx331dir && !g_rx330) ShowRows({"Bite Lev 1", "Bite Lev 2", "Bite Lev 3"});
        if (!g_rx340only) {
            ShowRow("Transmit\rDelay");
            if (!g_rx330)
                ShowRow(g_rx340 == rx340::kRx400   ? "QSK Fast RX-400"
                        : g_rx340 == rx340::kRx340 ? "QSK Fast RX-340"
                                                   : "QSK Fast RX-331");
        }
    } else {
        // Everything not handled above lands here, including a set-up without a main Kenwood-type
        // radio whose second receiver is a K2.
        for (CWnd* w : m_own.k2Filters) Show(w);
    }
}

void CTransOps::ShowLockoutOrUserButtonPage(int page) {
    // Shown on both pages. The RX340 start-up options below appear on page 26 only, and the
    // RX-340-only user buttons on page 25 only.
    if (g_rx340 == rx340::kRx400)
        ShowRows({"Scan Lockout Range Start (MHz)", "Scan Lockout Range End (MHz)", "Location number (1-24)",
                  "Add Lockout Frequency Range", "Delete Lockout Frequency Range",
                  "Display Lockout Frequency Ranges"});
    if (page == 26 && g_rx340 == rx340::kRx340) {
        Show(m_rx340AtStart);
        Show(m_rx340Local);
    }
    if (g_k2 == model::kK2) {
        ShowUserButtonRows(6);
        ShowRow("DSP Installed (Program restart required)");
    }
    if (page == 25 && g_rx340only) ShowUserButtonRows(4);
}

void CTransOps::ShowTransmitterPage() {
    const bool flexApi = slicemode::IsNetwork(g_slicemode);
    ShowRow("Enable AT-200PC");
    if (g_internaltuner == 4) {
        Show(Field("LDG COMPORT", 6118));
        ShowRow("Clear Memory");
    }
    if (NetworkFlex()) {
        ShowRow("HF TxOut");
        ShowRow("HF TxOut B");
    }
    ShowRow("Transmitter Control");
    // The power slider needs a tuner setting other than 0, and setting 1 does not count on an Omni
    // VII: there 1 hides the slider and 2 shows it.
    if (g_internaltuner != 0 && !(g_internaltuner == 1 && g_omni7)) ShowRow("Tuner\rPower");
    if (g_k2 == model::kNone) ShowRow("Enable Extrnl Tuner");
    // The XK2000 gets only the rows above; nothing below applies to it.
    if (g_xk2000) return;
    if (g_k2 == model::kNone) {
        ShowRow("Enable Keying Loop");
        if (!g_omni7 && !g_omni7fp && !g_kachina) ShowRow("Enable Mem Tuner");
        if (!g_kachina) {
            ShowRow("Enable Intrnl Tuner");
            ShowRow("Ext-T/R\rDelay");
        }
    }
    if (IsK3Group()) {
        ShowRow("K3/KX3 100 watt");
        if (!g_k4) ShowRow("Enable Intrnl Tuner");
        ShowRow("Enable Extrnl Tuner");
    }
    // Reads the state of the box at the moment the page is shown, so the set-up button depends on
    // what is ticked then and not on a stored setting.
    if (CheckOf("Enable Mem Tuner") == BST_CHECKED) ShowRow("Setup Tuner Memory");
    if (g_4o3aag) Show(Field("RADIO 4O3A", 2433));
    // The band or antenna buttons: whichever set was made, by position.
    static const char* const bands[] = {"1.8", "3.5", "3.8", "7", "10.1", "LP", "X", "6M"};
    static const char* const antennas[] = {"Ant 1", "Ant 2", "Ant 3", "Ant 4",
                                           "Ant 5", "Ant 6", "Ant 7", "Ant 8"};
    const char* const* buttons = g_vexa ? bands : antennas;
    // Stays 0 when there is neither an antenna switch nor Vexa, and then the "Auto" button is left
    // out as well. An antenna switch without g_adr2200 or g_denkovi_index gives 6, which shows
    // "Ant 1" to "Ant 6" when Vexa is off. The count must not exceed the 8 entries of either
    // table.
    int count = 0;
    if ((g_antswitch || g_ldg1000 || g_denkovi_index) && !g_4o3aag)
        count = (g_adr2200 || g_denkovi_index) ? 8 : 6;
    else if (g_vexa)
        count = 8;
    for (int i = 0; i < count; ++i) ShowRow(buttons[i]);
    if (count) ShowField("Auto", 588);
    if (!g_rx340only && !g_tentec && !g_rx320 && !g_k2) {
        ShowRow("MAX SWR for Full Power");
        ShowRow("HI SWR Power Reduction");
    }
    if (IsPowerSdrGroup() && !flexApi) {
        ShowRow("Tx Filter High");
        ShowRow("Tx Filter Low");
    }
    if (g_expertamp) {
        ShowRow("Expert Amp Drive Factor");
        ShowRow("Expert Amp Drive by Band");
    }
}

void CTransOps::ShowCwSettingsPage() {
    const bool flexApi = slicemode::IsNetwork(g_slicemode);
    const char* keyerA = g_yaesu ? "Enable Keyer" : "Enable Keyer A";
    // The special-weight option changes the captions of both weight sliders, so the names looked
    // up below have to follow it.
    const char* dahWeight = g_specialweight ? "Wgt" : "Dah\r\nWgt";
    const char* ditWeight = g_specialweight ? "Dly\nCmp" : "Dit\r\nWgt";
    auto k1elGroup = [this] {
        for (const char* n : {"Reverse Paddle", "Autospace", "CT spacing", "No Spd Pot", "Ptt\r\nLead",
                              "Ptt\r\nTail", "1ST\r\nEle", "Key\r\nCmp", "Dit\r\nDah"})
            ShowRow(n);
        Show(Field("IAMBIC A", 2435));
        Show(Field("K1EL KEYOUT", 2435));
        Show(Field("K1EL COMPORT", 6106));
        // The id is needed here because with the special-weight option the radio's own weight
        // slider, id 2393, is captioned "Wgt" as well.
        ShowField("Wgt", 6105);
    };
    if (flexApi)
        ShowRow("CW\r\nQsk");
    else if (g_k2 && !g_k4)
        ShowRow("Use CW LSB for CW");

    // The Argonaut V is tested before the XK2000, which is why the XK2000 has to be tested again
    // inside this branch.
    if (g_tentec == tentec::kArgonautV) {
        if (!g_xk2000) ShowRow("Key\r\nSpd");
        if (g_k1elkeyer) {
            k1elGroup();
        } else if (!g_xk2000) {
            ShowRow(keyerA);
            if (g_keyerb) ShowRow("Enable Keyer B");
            if (!g_omni7 && !g_omni7fp) ShowField(ditWeight, 2480);
            // The dit weight and the character spacing share id 2480, so it is the caption that
            // tells these two sliders apart.
            ShowField("Btw\r\nChr", 2480);
        }
        ShowRow("CW Pitch");
    } else if (g_xk2000) {
        if (g_k1elkeyer) k1elGroup();
        ShowRow("CW Pitch");
    } else {
        ShowRow("Key\r\nSpd");
        if (g_omni7) ShowRow("CW Rise/Fall Time");
        if (g_k1elkeyer) {
            k1elGroup();
        } else {
            ShowField(dahWeight, 2393);
            ShowField(ditWeight, 2480);
            ShowField("Btw\r\nChr", 2480);
        }
        if (g_k2 == model::kNone) {
            ShowRow("CW\r\nQsk");
            if (!g_k1elkeyer && g_tentec != tentec::kJupiterOrOmniFrontPanel) {
                ShowRow(keyerA);
                if (g_keyerb || g_omni7) ShowRow("Enable Keyer B");
            }
            if (!g_omni7 && !g_omni7fp) ShowRow("Reverse Paddle");
            ShowRow("S.T.\r\nVol");
            ShowRow("CW Pitch");
            if (!g_kachina) ShowRow("Spot\r\nVol");
        } else if (model::IsTs570DOrLater(g_k2) && !IsK3Group()) {
            if (g_yaesu) ShowRow(keyerA);
            if (!IsPowerSdrGroup()) ShowRow("CW\r\nQsk");
            ShowRow("CW Pitch");
            // Hides the sidetone volume for the TS-870S, the PowerSDR group and Yaesu radios, but
            // not in network slice mode. A Yaesu without the network mode loses the slider; a
            // network Flex keeps it even if it counts as PowerSDR.
            if (!((g_k2 == model::kTs870S || IsPowerSdrGroup() || g_yaesu) && !flexApi))
                ShowRow("S.T.\r\nVol");
        } else if (IsK3Group()) {
            ShowRow("CW Pitch");
            ShowRow("S.T.\r\nVol");
        }
        if (g_k2 == model::kTs2000 || g_k2 == model::kTs870S) ShowRow("CW Pitch");
    }
    // Placed after all the branches so that the K1EL option can be reached whether or not that
    // keyer is already in use.
    ShowRow("K1EL Keyer");
}

void CTransOps::ShowSsbPage() {
    const bool flexApi = slicemode::IsNetwork(g_slicemode);
    // For the XK2000 this page becomes its diagnostics page, using the heading and the three
    // buttons made by CreateInterfaceControls, and the SSB settings are left out.
    if (g_xk2000) {
        Show(m_xkHeading);
        for (CWnd* b : m_xkButtons) Show(b);
        ShowRow("AF Matrix");
        ShowRow("PTT Matrix");
        return;
    }
    if (g_omni7 == omni7::kEthernet) {
        // DSP versions 1024 to 1035, or the old sound setting with any version, offer the
        // compression options; the rest offer the latency field. Version 1030 gets compression,
        // while 1036 without the old sound setting gets latency.
        if ((g_dspversion >= 1024 && g_dspversion <= 1035) || g_oldsound == 1) {
            ShowRow("Use Compressed RIP");
            ShowRow("Use Compressed TRIP");
        } else {
            ShowRow("Latency 200 - 10000");
        }
        for (const char* n : {"Sound Always On", "Display Always On", "Do Not Use TRIP", "PC Mic\rGain"})
            ShowRow(n);
        if (g_dspversion == 1026) ShowRow("TRIP Gain");
    }
    if (g_k2 == model::kNone && g_tentec == tentec::kDefault) {
        ShowRow("Mic\rGain");
        ShowRow("Speech\rProc.");
        if (!g_kachina) ShowRow("Monitor\rVolume");
        ShowRow("SSB Transmit Filter");
        if (!g_kachina) {
            if (!g_rx320 && !g_omni7) ShowRow("AM Transmit Filter");
            ShowRow("Low freq cutoff");
            if (g_omni7) ShowRow("FM CTCSS");
            if (g_omni7 == omni7::kSerial) ShowRow("Turn Off Display");
        }
    }
    if (model::IsTs570DOrLater(g_k2) && !model::IsAboveTheList(g_k2) && !flexApi) {
        if (g_kenwood70) ShowRow("Speech\rOutput");
        if (!g_hermes) ShowRow("Mic\rGain");
        // The captions go by family: with g_kenwood70 set there is one slider for speech input and
        // one for output, while the others have a single "Speech\rProc." slider.
        if (g_yaesu != yaesu::kFt450 && !g_hermes) ShowRow(g_kenwood70 ? "Speech\rInput" : "Speech\rProc.");
        if (g_k2 == model::kTs870S || (model::IsTs480GroupOrLater(g_k2) && !model::IsAboveTheList(g_k2) &&
                                       !IsPowerSdrGroup() && g_yaesu != yaesu::kFt450))
            ShowRow("Monitor\rVolume");
        if (IsPowerSdrGroup()) ShowRow("SSB Low Cut");
    }
    // The block above excludes the network mode, so "SSB Low Cut" is asked for again here.
    if (flexApi) {
        ShowRow("SSB Low Cut");
        if (g_allowtxbwoverride) ShowRow("SSB High Cut");
        if (g_f6krxeqbymode) ShowRow("Save RXEQ");
    }
    if (g_lp500) ShowRow("Retry LP500");
}

void CTransOps::ShowInterfacePage() {
    const bool flexApi = slicemode::IsNetwork(g_slicemode);
    Show(m_ifHeading);
    // The row selected in the list right now, not a stored setting, drives the tests below; the
    // numbers are rows of kTenTecModels.
    const int tentec = m_tenTecModels->GetCurSel();
    if (tentec == 11 || g_operatorclient || g_radioserver || g_k4 || g_hermes == hermes::kThetis)
        ShowConnectionFields();
    else
        HideConnectionFields();
    Show(m_kenwoodLabel);
    Show(m_kenwoodModels);
    Show(m_tenTecLabel);
    Show(m_tenTecModels);
    WriteTrace(strprintf("rx332dir %d, tentecbox %d, talvane %d", rx331dir, tentec, g_talvane));
    if (!flexApi && !g_expert && !g_k4) Show(m_microham);
    if ((g_k2 || g_omni7fp) && !flexApi) Show(m_getRadioAtStart);
    // Passing false hides the box. This has to follow the test above, which shows it whenever a
    // K2-type model is set outside the network mode.
    if (g_k4) Show(m_getRadioAtStart, false);
    if (rx331dir == 0 && tentec == 1 && g_talvane == 0) {
        Show(m_getRadioAtStart);
        WriteTrace("show tvnst");
    }
    if (!g_k4) {
        // Rows 5, 6, 7 and 12 are the RX340, RX331, RX330 and RX400, the receivers whose baud rate
        // is set from this page.
        if (tentec == 5 || tentec == 6 || tentec == 7 || tentec == 12) {
            Show(m_baud);
            Show(m_rx340BaudLabel);
        }
        if (model::IsTs570DOrLater(g_k2) && !flexApi) {
            // The same list as for the receivers above, this time under the Kenwood or Yaesu
            // label.
            Show(m_baud);
            Show(m_kenwoodBaudLabel);
        }
    }
    Show(m_writelogMulti);
    if (g_operatorclient) Show(m_operatorClientLabel);
    if (g_radioserver) Show(m_radioServerLabel);
    // Cannot apply together with the TCI fields at the end, because NetworkFlex requires that
    // SunSDR is not set.
    if (NetworkFlex()) {
        Show(m_f6kDirect);
        Show(m_f6kChooser);
        ShowNetworkFields();
    }
    if (g_k4 || g_hermes == hermes::kThetis) ShowNetworkFields();
    if (g_sunsdr) {
        Show(m_tciEdit);
        Show(m_tciLabel);
    }
}

void CTransOps::ShowSecondRadioPage() {
    // An Expert radio has only its own second receiver option, and returning here keeps the boxes
    // of the other receivers off the page.
    if (g_expert) {
        Show(m_expertRx2);
        Show(m_if2Heading);
        Show(m_secondPort);
        return;
    }
    if (g_rx340 == rx340::kRx400) return;
    // The members point to different control classes, so they are cast to CWnd* to give the braced
    // list a single type.
    for (CWnd* w :
         {static_cast<CWnd*>(m_if2Heading), static_cast<CWnd*>(m_secondPort),
          static_cast<CWnd*>(m_secondTalvane), static_cast<CWnd*>(m_rx320), static_cast<CWnd*>(m_rx350)})
        Show(w);
    if (g_rx340omni) Show(m_reinitRx340);
    if (!g_omni7fp && !g_omni7) Show(m_secondK2);
    if (!g_omni7fp) Show(m_rx340);
    if (!g_omni7fp && !g_omni7) {
        Show(m_rx331);
        Show(m_rx330);
        // Shows the very list the Interface page uses, so both pages set one baud rate. The boxes
        // are read as the page is shown, and one ticked receiver is enough.
        if (m_rx331->GetCheck() || m_rx330->GetCheck() || m_rx340->GetCheck()) {
            Show(m_baud);
            Show(m_rx340BaudLabel);
        }
    }
}
