// A far end of the remote-base link for tests, speaking the framing as the protocol gives it: a 3-byte
// header (length low, length high, type; the length counts the type byte and the payload) and the
// payload. It connects to a server as a client would, or listens for a client as a server would.
#pragma once

#include <string>
#include <vector>

namespace peers {

// A TCP port that was free a moment ago and that no other test process is given (see ReservePort).
int FreeTcpPort();

struct RemoteFrame {
    int type = 0;
    std::string payload;
};

class RemotePeer {
  public:
    RemotePeer() = default;
    ~RemotePeer();
    RemotePeer(const RemotePeer&) = delete;
    RemotePeer& operator=(const RemotePeer&) = delete;

    // Connects to 127.0.0.1:port (blocking, short); false when refused. With from, the connection comes
    // from that loopback address (e.g. "127.0.0.3"), so that a server sees distinct sources.
    bool Connect(int port, const std::string& from = "");
    // Listens on a free loopback port (port() tells it) and takes one client with Accept().
    bool Listen();
    bool Accept();
    int port() const { return m_port; }

    void Send(int type, const std::string& payload);
    void SendRaw(const std::string& bytes);
    // The log-in message: licence class, call, NUL, password, NUL.
    void SendLogin(int licenseClass, const std::string& call, const std::string& password);

    // Reads what has arrived without waiting; true when the far end has closed.
    bool Poll();
    bool closed() const { return m_closed; }
    const std::vector<RemoteFrame>& frames() const { return m_frames; }
    bool Has(int type) const;
    // The first frame of the type; nullptr when none arrived.
    const RemoteFrame* First(int type) const;
    // Ends this end's sending: the far end reads what was sent and then the end; this end still reads.
    void EndSending();
    void Close();

  private:
    int m_fd = -1;
    int m_listen = -1;
    int m_port = 0;
    bool m_closed = false;
    std::string m_in;
    std::vector<RemoteFrame> m_frames;
};

}  // namespace peers
