// The exit save of the keys read while the main window is built.
#pragma once

#include <string>

#include "core/settings_keys.h"

void SaveCreationSettings(const std::string& path);
