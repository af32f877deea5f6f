#include "platform/serial_ports.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace platform {

namespace {

// "ttyUSB10" after "ttyUSB9": the trailing number compares as a number.
bool NaturalLess(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        std::size_t i = s.size();
        while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
        const std::string digits = s.substr(i);
        return std::make_pair(s.substr(0, i), digits.empty() ? -1L : std::stol(digits.substr(0, 9)));
    };
    return split(a) < split(b);
}

// A built-in UART exists when the kernel found hardware behind it: its "type" is not 0 (PORT_UNKNOWN).
bool UartPresent(const std::string& sysRoot, int index) {
    const std::string path = sysRoot + "/class/tty/ttyS" + std::to_string(index) + "/type";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[16] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return n > 0 && std::atoi(text) != 0;
}

// The index n of a name "ttyS<n>", n below 100 (COM1 to COM100); -1 for any other name.
int UartIndex(const std::string& name) {
    if (name.size() < 5 || name.size() > 6 || name.compare(0, 4, "ttyS") != 0) return -1;
    for (std::size_t i = 4; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    if (name.size() == 6 && name[4] == '0') return -1;  // "ttyS07" is no kernel name
    return std::stoi(name.substr(4));
}

}  // namespace

SerialPortList ListSerialPorts(const std::string& devRoot, const std::string& sysRoot) {
    SerialPortList out;
    std::error_code ec;
    std::vector<std::string> byId;
    const fs::path idDir = devRoot + "/serial/by-id";
    if (fs::is_directory(idDir, ec)) {
        for (const auto& e : fs::directory_iterator(idDir, ec)) byId.push_back(e.path().string());
    }
    std::sort(byId.begin(), byId.end());
    // A device that has a stable name is offered by that name only: its kernel name changes with the order
    // in which adaptors are plugged in.
    std::vector<std::string> covered;
    for (const auto& link : byId) {
        const fs::path target = fs::canonical(link, ec);
        if (!ec) covered.push_back(target.filename().string());
    }
    // One listing of the device folder finds the built-in ports too (a stat of each of a hundred names
    // and a read of every UART's type at each refresh of the lists cost a millisecond).
    std::vector<std::string> usb, acm, rfcomm;
    for (const auto& e : fs::directory_iterator(devRoot, ec)) {
        const std::string name = e.path().filename().string();
        if (const int index = UartIndex(name); index >= 0) {
            if (UartPresent(sysRoot, index)) out.comNumbers.push_back(index + 1);
            continue;
        }
        if (std::find(covered.begin(), covered.end(), name) != covered.end()) continue;
        if (name.rfind("ttyUSB", 0) == 0 && name.size() > 6)
            usb.push_back(name);
        else if (name.rfind("ttyACM", 0) == 0 && name.size() > 6)
            acm.push_back(name);
        else if (name.rfind("rfcomm", 0) == 0 && name.size() > 6)
            rfcomm.push_back(name);
    }
    std::sort(out.comNumbers.begin(), out.comNumbers.end());
    for (auto* kind : {&usb, &acm, &rfcomm}) std::sort(kind->begin(), kind->end(), NaturalLess);
    out.devices = byId;
    for (const auto* kind : {&usb, &acm, &rfcomm})
        for (const auto& n : *kind) out.devices.push_back(devRoot + "/" + n);
    return out;
}

std::string CanonicalDevicePath(const std::string& path) {
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    return ec ? path : real.string();
}

bool IsFolderPath(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

PortPathKind KindOfPortPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return PortPathKind::Missing;
    if (S_ISDIR(st.st_mode)) return PortPathKind::Folder;
    if (S_ISREG(st.st_mode)) return PortPathKind::File;
    if (S_ISFIFO(st.st_mode)) return PortPathKind::Fifo;
    if (S_ISSOCK(st.st_mode)) return PortPathKind::Socket;
    if (!S_ISCHR(st.st_mode)) return PortPathKind::BlockDevice;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return PortPathKind::Unopened;
    termios t{};
    const bool terminal = ::tcgetattr(fd, &t) == 0;
    ::close(fd);
    return terminal ? PortPathKind::Terminal : PortPathKind::NotTerminal;
}

}  // namespace platform
