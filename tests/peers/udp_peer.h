// A UDP endpoint for tests: binds to an address of its own and sends and collects datagrams.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace peers {

class UdpPeer {
  public:
    // Binds to address:port (port 0: a free one).
    explicit UdpPeer(const std::string& address = "127.0.0.1", int port = 0);
    ~UdpPeer();
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;

    bool ok() const { return m_fd >= 0; }
    int port() const { return m_port; }
    // Sends the bytes as they are to 127.0.0.1:port.
    bool sendRaw(const std::string& bytes, int port);
    // Sends text as a 100-byte NUL-padded datagram.
    bool sendText(const std::string& text, int port);
    // Collects every datagram waiting now (without blocking) into datagrams().
    void poll();
    // Every datagram received so far, whole (all its bytes).
    const std::vector<std::string>& datagrams() const { return m_datagrams; }
    // Their texts (up to the first NUL).
    std::vector<std::string> texts() const;
    // The port each of them came from, in the same order.
    const std::vector<int>& senderPorts() const { return m_senderPorts; }

  private:
    int m_fd = -1;
    int m_port = 0;
    std::vector<std::string> m_datagrams;
    std::vector<int> m_senderPorts;
};

// A UDP port that was free a moment ago and that no other test process is given (see ReservePort).
int FreeUdpPort();

// Runs the toolkit and the posted messages until pred answers true or timeoutMs (real time) passes. The
// default is generous: a loaded machine is slow, never wrong, and a passing wait ends at its event.
// An IPv4 address of this computer that is not loopback (an interface that is up), or "" when it has none.
// Datagrams to and from it never leave the machine; it stands in for "another computer" where the program
// treats every loopback address as its own.
std::string ThisHostAddress();

bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 30000);
// Runs them for about ms of real time.
void PumpFor(int ms);

}  // namespace peers
