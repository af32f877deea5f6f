// A WebSocket client for one blocking receiver thread and one sending thread (the UI thread).
// The connection runs on its own thread with its own event loop; the handshake is the standard one of
// RFC 6455 (a fresh random key, the server's answer verified, the server's own host in the request).
// Receive hands out what the server sent in pieces of at most the caller's buffer size, marked as a
// fragment while more of the same message follows and as a message at its end.
// Needs the toolkit started (AfxWinMain or platform::EnsureToolkit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Kinds of buffer that Receive answers (the numbers are the usual WebSocket API numbers).
enum WebSocketBufferType : int {
    WS_BINARY_MESSAGE = 0,
    WS_BINARY_FRAGMENT = 1,
    WS_UTF8_MESSAGE = 2,
    WS_UTF8_FRAGMENT = 3,
    WS_CLOSE = 4,
};

constexpr std::uint16_t WS_CLOSE_NORMAL = 1000;

// The server's answer to the upgrade request, as much of it as has arrived.
struct UpgradeAnswer {
    enum State { Incomplete, Accepted, Refused } state = Incomplete;
    std::string error;  // Refused: why, for traces
    std::string rest;   // Accepted: the bytes that followed the answer (the first frames)
};
// Reads the answer to a request that sent key (the base64 nonce): Incomplete until the blank line ending
// the answer has arrived, Refused when more than maxHead bytes came without it.
UpgradeAnswer ReadUpgradeAnswer(const std::string& received, const std::string& key, std::size_t maxHead);

class WebSocketClient {
  public:
    WebSocketClient();
    // Shuts a connection down if still open (close frame, bounded wait for the server's answer) and
    // stops the client's thread. Receive must not be running any more.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Starts connecting to ws://host:port/. done(true) once the upgrade has succeeded, done(false) when it
    // failed or took longer than timeoutMs; called once, on the client's own thread (post from it, do no
    // work there). False when a connection was already started.
    bool Open(const std::string& host, int port, int timeoutMs, std::function<void(bool ok)> done);
    bool IsOpen() const;
    // Why the connection failed or ended, for traces.
    std::string ErrorText() const;

    // Queues one text message (UTF-8) for sending; false when the connection is not open. Texts the
    // server has not taken wait in memory up to kMaxSendBytes; a text that would pass that (the server
    // stopped reading) is refused and the connection dropped as broken (SendQueueFull() then answers
    // true, and a blocked Receive answers -1).
    bool SendText(const std::string& utf8);
    bool SendQueueFull() const;
    // Bytes of texts given to SendText that have not yet gone to the network.
    std::size_t SendBacklog() const;

    // Blocks until data arrives, the connection ends or Shutdown is called. Returns 0 with up to `size`
    // bytes in buf, their count and their kind (WS_CLOSE once the connection has ended in order or was
    // shut down), or -1 when it broke (ErrorText says why).
    int Receive(char* buf, std::size_t size, std::size_t* count, int* type);
    // The close status the server sent (or the one given to Shutdown); 0 while open.
    std::uint16_t CloseStatus() const;

    // Sends a close frame with the status and wakes a blocked Receive, which answers WS_CLOSE from then on.
    void Shutdown(std::uint16_t status = WS_CLOSE_NORMAL);

    // Largest message accepted from the server and largest amount of received data that may wait for
    // the receiver; beyond either the connection is dropped as broken.
    static constexpr std::size_t kMaxMessageBytes = 1 << 20;
    static constexpr std::size_t kMaxQueuedBytes = 16 << 20;
    // Largest amount of sent texts that may wait for a server that does not read them (beyond what the
    // system's own socket buffers hold).
    static constexpr std::size_t kMaxSendBytes = 1 << 20;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform
