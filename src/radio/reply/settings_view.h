// The settings window follows what the radio reports of the operator's transmit-audio and keying levels.
// Each call does nothing while the window is closed: it fills its controls from the settings when it opens.
// A control is found under the first of the names that carries one (its caption, then its settings key),
// narrowed by the control id.
#pragma once

#include <string>
#include <vector>

// The slider takes the position and its value label the text.
void ShowSettingsSlider(const std::vector<std::string>& names, int id, int pos, const std::string& label);
// The slider alone; its value label, if any, keeps its text.
void MoveSettingsSlider(const std::vector<std::string>& names, int id, int pos);
// A field or label shows the text.
void ShowSettingsText(const std::vector<std::string>& names, int id, const std::string& text);
