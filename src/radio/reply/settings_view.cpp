// The settings window's sliders, value labels and fields as the radio's reports move them.
#include "radio/reply/settings_view.h"

#include "settingswin/control_fill.h"
#include "widgets/slider.h"

void ShowSettingsSlider(const std::vector<std::string>& names, int id, int pos, const std::string& label) {
    fill::Slider(names, pos, label, id);
}

void MoveSettingsSlider(const std::vector<std::string>& names, int id, int pos) {
    if (auto* slider = dynamic_cast<CSlider*>(fill::Find(names, id))) slider->SetPos(pos);
}

void ShowSettingsText(const std::vector<std::string>& names, int id, const std::string& text) {
    fill::Text(names, text, id);
}
