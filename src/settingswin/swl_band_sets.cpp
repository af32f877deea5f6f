// The two presets of the "SWL Band Assign" page: broadcast bands or FT8 sub-bands for the front panel's ten
// SWL band buttons.
#include "core/settings/settings_values.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"

namespace {

struct SwlRow {
    const char* name;
    double low, high;  // MHz
};

constexpr SwlRow kSwlPreset[10] = {
    {"60", 4.75, 5.1},    {"49", 5.9, 6.2},   {"41", 7.31, 7.55},  {"31", 9.4, 9.9},      {"25", 11.6, 12.1},
    {"22", 13.57, 13.87}, {"19", 15.1, 15.8}, {"16", 17.48, 17.9}, {"13", 21.455, 21.85}, {"11", 25.6, 26.1}};
constexpr SwlRow kFt8Preset[10] = {{"160", 1.839, 1.849},  {"80", 3.572, 3.6},     {"40", 7.073, 7.1},
                                   {"30", 10.135, 10.148}, {"20", 14.073, 14.095}, {"17", 18.099, 18.109},
                                   {"15", 21.073, 21.095}, {"12", 24.915, 24.922}, {"10", 28.073, 28.095},
                                   {"6", 50.275, 50.37}};

// The page's heading stands over the three edits of every row (caption, lower and upper limit).
constexpr const char* kRowsHeading = "Caption     Lower Limit         Upper Limit";
// Row k of a preset belongs to band 20 + k, so the ten rows fill bands 20 to 29 and band 30 keeps
// its limits.
constexpr int kFirstSwlBand = 20;
constexpr int kSwlButtonFirst = 40132;

}  // namespace

// Stores each row in the caption array and band table, then shows the same values in the page's
// edits. Only low and high of a band entry change; its frequencies, mode and tuner fields stay as
// they were.
void CTransOps::LoadSwlBandSet() {
    // Any value other than 1 selects the broadcast preset.
    const bool ft8 = g_swlbandset == 1;
    const SwlRow* preset = ft8 ? kFt8Preset : kSwlPreset;
    for (int k = 0; k < 10; ++k) {
        const SwlRow& row = preset[k];
        g_bccaptions[k] = row.name;
        BandStackEntry& band = g_bandstack[kFirstSwlBand + k];
        band.low = row.low;
        band.high = row.high;
        // Row k owns three consecutive edits: for k = 2 the caption is edit 6, the lower limit 7
        // and the upper limit 8.
        SetTextOf(kRowsHeading, row.name, 2405, 3 * k);
        SetTextOf(kRowsHeading, strprintf("%f", row.low), 2405, 3 * k + 1);
        SetTextOf(kRowsHeading, strprintf("%f", row.high), 2405, 3 * k + 2);
    }
    // Element 11 captions the whole set; element 10 is in neither preset and keeps its text.
    g_bccaptions[11] = ft8 ? "FT8" : "SWL";
    SetTextOf("Column Name", g_bccaptions[11], 2405);
    // Without a panel window only the display update is skipped.
    if (g_swlpanel && g_swlpanel->GetSafeHwnd()) {
        for (int k = 0; k < 10; ++k)
            g_swlpanel->ShowControlText(kSwlButtonFirst + k, g_bccaptions[k].c_str());
        g_swlpanel->ShowControlText(IDC_SWL_LABEL, g_bccaptions[11].c_str());
    }
}
