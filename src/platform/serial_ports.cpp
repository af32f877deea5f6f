#include "platform/serial_ports.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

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
    std::ifstream in(sysRoot + "/class/tty/ttyS" + std::to_string(index) + "/type");
    int type = 0;
    return in && (in >> type) && type != 0;
}

}  // namespace

SerialPortList ListSerialPorts(const std::string& devRoot, const std::string& sysRoot) {
    SerialPortList out;
    std::error_code ec;
    for (int n = 1; n <= 100; ++n) {
        const std::string dev = devRoot + "/ttyS" + std::to_string(n - 1);
        if (fs::exists(dev, ec) && UartPresent(sysRoot, n - 1)) out.comNumbers.push_back(n);
    }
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
    std::vector<std::string> usb, acm, rfcomm;
    for (const auto& e : fs::directory_iterator(devRoot, ec)) {
        const std::string name = e.path().filename().string();
        if (std::find(covered.begin(), covered.end(), name) != covered.end()) continue;
        if (name.rfind("ttyUSB", 0) == 0 && name.size() > 6)
            usb.push_back(name);
        else if (name.rfind("ttyACM", 0) == 0 && name.size() > 6)
            acm.push_back(name);
        else if (name.rfind("rfcomm", 0) == 0 && name.size() > 6)
            rfcomm.push_back(name);
    }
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

}  // namespace platform
