// A FlexControl knob on a pseudo-terminal, plugged in where the program looks for it: its serial by-id link
// in a device folder of the test's own, which the program is pointed at.
#pragma once

#include <filesystem>
#include <string>

#include "hardware/surfaces.h"
#include "peers/pty_knobs.h"

inline void PlugInFlexControl(const std::string& folder, peers::PtyFlexControl& knob) {
    namespace fs = std::filesystem;
    const std::string root = folder + "/dev";
    fs::create_directories(root + "/serial/by-id");
    fs::create_symlink(knob.path(), root + "/serial/by-id/usb-Griffin_Technology_FlexControl-if00");
    g_serialdevroot = root;
    knob.Announce();  // the knob sends its identification as soon as it is plugged in
}
