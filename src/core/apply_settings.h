// How the loaded settings shape the front panel: the per-model arrangement of its controls and the
// receiver caption of the control bar.
#pragma once

#include <string>

struct PanelArrangementChoice {
    int arrangement = 0;      // 0 to 3, for CSwlPanel::CreateModelControls
    bool hasCaption = false;  // false: the control bar's caption is left alone
    std::string caption;
};

// The arrangement and caption for the radio model and receivers selected now.
PanelArrangementChoice ChoosePanelArrangement();
