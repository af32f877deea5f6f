// Who may open a serial port's device, for the advice given when the open is refused.
#pragma once

#include <string>

// Who owns the port's device and whether its group may both read and write it; found is false when the
// device cannot be looked at (missing, or no device path).
struct SerialDeviceAccess {
    bool found = false;
    std::string user;   // the owner's name (its number when it has none)
    std::string group;  // the group's name (its number when it has none)
    bool groupReadWrite = false;
};
SerialDeviceAccess SerialDeviceAccessOf(const std::string& name);
