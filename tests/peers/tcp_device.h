// A station device on the LAN (the 4O3A Antenna Genius or Rotator Genius): a TCP server on a loopback
// port that takes one client at a time, collects what it sends and answers what the test scripts.
#pragma once

#include <string>

namespace peers {

class TcpDevice {
  public:
    TcpDevice();
    ~TcpDevice();
    TcpDevice(const TcpDevice&) = delete;
    TcpDevice& operator=(const TcpDevice&) = delete;

    int port() const { return m_port; }
    // Takes a waiting client; true once one is connected.
    bool Accept();
    bool connected() const { return m_client >= 0; }
    // Reads what the client sent, without waiting.
    void Poll();
    void Send(const std::string& bytes);
    // Drops the client (the program sees the link close).
    void DropClient();
    // Stops listening: later connects are refused.
    void StopListening();
    const std::string& Raw() const { return m_raw; }
    void Clear() { m_raw.clear(); }
    int accepted() const { return m_accepted; }
    // True when the client has closed its end of the link (everything it sent before stays readable).
    bool ClientHungUp() const;

  private:
    int m_listener = -1;
    int m_client = -1;
    int m_port = 0;
    int m_accepted = 0;
    std::string m_raw;
};

// A port on address where nothing listens, and nothing can while this lives: a socket bound there without
// SO_REUSEADDR and never listening, so a connect to it is refused however many tests run at once.
class RefusingPort {
  public:
    explicit RefusingPort(const char* address = "127.0.0.1");
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    bool ok() const { return m_fd >= 0; }
    int port() const { return m_port; }

  private:
    int m_fd = -1;
    int m_port = 0;
};

}  // namespace peers
