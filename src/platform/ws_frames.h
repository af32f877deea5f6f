// The frames of a WebSocket connection as a client sees them (RFC 6455): the frames a client sends
// (always masked) and a reader of the server's byte stream that joins the fragments of a message before
// it checks the text of the whole message, so that a character split between two fragments is whole.
// Plain bytes in and out; the connection itself lives in websocket.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::ws {

enum Opcode : int { kContinuation = 0, kText = 1, kBinary = 2, kClose = 8, kPing = 9, kPong = 10 };

// Close codes the reader answers a broken stream with.
constexpr std::uint16_t kCloseProtocolError = 1002;
constexpr std::uint16_t kCloseBadData = 1007;
constexpr std::uint16_t kCloseTooBig = 1009;

// One frame from this client: FIN set, the payload masked with the four mask bytes.
std::string ClientFrame(int opcode, const std::string& payload, const std::uint8_t mask[4]);
// A close frame's payload: the status, most significant byte first (none for 0).
std::string ClosePayload(std::uint16_t status);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool ValidUtf8(const char* p, std::size_t n);

struct Event {
    enum Kind { Text, Binary, Ping, Pong, Close } kind = Text;
    std::string data;          // the whole message, or the control frame's payload
    std::uint16_t status = 0;  // Close: the server's status (0 when it sent none)
};

class FrameReader {
  public:
    explicit FrameReader(std::size_t maxMessage) : m_max(maxMessage) {}
    // Takes the next bytes from the server. Complete messages and control frames are appended to out.
    // False once the stream has broken the protocol; error() then holds the close code to answer with
    // and errorText() why. Nothing is read after that.
    bool Feed(const char* p, std::size_t n, std::vector<Event>* out);
    std::uint16_t error() const { return m_error; }
    const std::string& errorText() const { return m_errorText; }

  private:
    bool Fail(std::uint16_t code, const char* why);
    bool Frame(int opcode, bool fin, std::string&& payload, std::vector<Event>* out);

    std::size_t m_max;
    std::string m_in;          // bytes not yet read as a whole frame
    std::string m_message;     // fragments of the message in progress
    int m_messageOpcode = -1;  // its kind while one is in progress
    std::uint16_t m_error = 0;
    std::string m_errorText;
};

}  // namespace platform::ws
