// Runs the settings reads of the main window's creation, in the order OnCreate runs them, against a
// settings file written into the test's working folder.
#pragma once

#include <string>

#include "core/settings/settings_load.h"
#include "frame/settings/load_chain.h"
#include "core/settings/settings_store.h"
#include "support/app_fixture.h"

class CreationSettingsTest : public testsupport::AppTest {
  protected:
    // Writes talvane.ini (empty content: no file at all) and reads everything the creation reads.
    void ReadAll(const std::string& ini) {
        if (!ini.empty()) dir.write("talvane.ini", ini);
        const std::string path = SettingsPath(dir.path());
        ReadMainWindowConstructorSettings(path);
        ReadSettingsAtCreate(path, [this] { afterPortsRan = true; });
        ReadSettingsAfterFrontPanel(path);
        ReadSettingsAfterSettingsWindow(path);
        ReadCwPanelPositions(path);
        ReadPanelVisibility(path);
    }
    bool afterPortsRan = false;
};
