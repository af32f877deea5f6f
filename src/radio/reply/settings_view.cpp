// The settings window's sliders, value labels and fields as the radio's reports move them.
#include "radio/reply/settings_view.h"

#include "settingswin/control_fill.h"
#include "settingswin/settings_window.h"
#include "widgets/slider.h"

namespace {

// A control of a page not made yet keeps the report until it is made (looking for it must not make every
// page); true when the report is held.
bool Held(const char* kind, const std::vector<std::string>& names, int id, std::function<void()> show) {
    CTransOps* w = fill::Window();
    if (!w || !w->PartsPending()) return false;
    {
        CTransOps::ExistingControlsOnly quiet(w);
        if (fill::Find(names, id)) return false;
    }
    w->HoldReport(kind, names, id, std::move(show));
    return true;
}

}  // namespace

void ShowSettingsSlider(const std::vector<std::string>& names, int id, int pos, const std::string& label) {
    if (Held("slider", names, id, [=] { fill::Slider(names, pos, label, id); })) return;
    fill::Slider(names, pos, label, id);
}

void MoveSettingsSlider(const std::vector<std::string>& names, int id, int pos) {
    if (Held("position", names, id, [=] { MoveSettingsSlider(names, id, pos); })) return;
    if (auto* slider = dynamic_cast<CSlider*>(fill::Find(names, id))) slider->SetPos(pos);
}

void ShowSettingsText(const std::vector<std::string>& names, int id, const std::string& text) {
    if (Held("text", names, id, [=] { fill::Text(names, text, id); })) return;
    fill::Text(names, text, id);
}
