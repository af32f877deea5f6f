// The serial devices the system has, found without opening any of them: opening a port toggles DTR and
// RTS, which can key a transmitter or reset a device.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct SerialPortList {
    // Numbers n of the built-in ports that exist (/dev/ttyS<n-1>, named "COM<n>"), ascending.
    std::vector<int> comNumbers;
    // Device paths of the other ports: the stable /dev/serial/by-id names, then the ttyUSB, ttyACM and
    // Bluetooth rfcomm devices that have no stable name.
    std::vector<std::string> devices;
};

// devRoot and sysRoot replace "/dev" and "/sys" (tests give a folder of their own).
SerialPortList ListSerialPorts(const std::string& devRoot = "/dev", const std::string& sysRoot = "/sys");

// The device a path finally names (symbolic links followed); the path itself when it names nothing.
std::string CanonicalDevicePath(const std::string& path);

// True when the path names a folder (symbolic links followed): a folder is never a port.
bool IsFolderPath(const std::string& path);

// What a path names, as far as a serial port goes (symbolic links followed).
enum class PortPathKind {
    Missing,      // nothing there (an unplugged adaptor may come back)
    Folder,
    File,         // a regular file
    Fifo,         // a named pipe
    Socket,
    BlockDevice,  // a disk or the like
    NotTerminal,  // a character device that takes no terminal settings (/dev/null, /dev/zero)
    Terminal,     // a character device that takes terminal settings: a serial port can be this
    Unopened,     // a character device that could not be opened to ask (busy, forbidden)
};
// A character device is opened for a moment, without waiting and without becoming the controlling
// terminal, to ask it for its terminal settings; nothing else is opened.
PortPathKind KindOfPortPath(const std::string& path);

}  // namespace platform
