// The system's time service on a private message bus: a bus daemon of its own, made the program's
// "system bus" through DBUS_SYSTEM_BUS_ADDRESS (set before the program first uses the bus), and a stand-in
// of timedated's SetTime that accepts or refuses. Without Start() the service is absent from the bus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QProcess;

namespace peers {

class FakeTimedated {
  public:
    FakeTimedated();
    ~FakeTimedated();
    // Starts the bus; false when no bus daemon can be run here.
    bool StartBus();
    // Registers the time service on the bus; refuse makes SetTime answer with "access denied".
    bool StartService(bool refuse);
    // The time SetTime was last given (microseconds since 1970), -1 before any call.
    std::int64_t LastSetUsec() const;
    bool LastInteractive() const;

  private:
    std::unique_ptr<QProcess> m_daemon;
    std::string m_address;
    struct Service;
    std::unique_ptr<Service> m_service;
};

}  // namespace peers
