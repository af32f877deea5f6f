// A private D-Bus session bus for tests, and a client that calls the rig object on it. The bus daemon is
// started by the test and ends with it; the process's session-bus address points at it, so the program
// under test offers its rig object there and nowhere else.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace peers {

class PrivateSessionBus {
  public:
    PrivateSessionBus();  // starts dbus-daemon and sets DBUS_SESSION_BUS_ADDRESS
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
    bool ok() const { return !m_address.empty(); }
    const std::string& address() const { return m_address; }

  private:
    long m_pid = -1;
    std::string m_address;
};

// One argument of a call: 'n' an int16, 'd' a double.
using BusArg = std::pair<char, double>;

// Calls a method of the rig object under busName from a connection of its own, running the event loop
// until the reply comes. The reply's values in order (int16 and double alike as numbers); empty with
// *error set when the call failed. The wait is long: a loaded machine answers late, never wrongly.
std::vector<double> CallRig(const std::string& address, const std::string& busName, const std::string& method,
                            const std::vector<BusArg>& args, std::string* error, int timeoutMs = 30000);
// Whether a bus name has an owner now.
bool BusNameTaken(const std::string& address, const std::string& busName);

}  // namespace peers
