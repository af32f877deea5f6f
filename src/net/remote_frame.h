// Remote-base framing between two instances: every message is a 3-byte header (length low byte, length
// high byte, type) and a payload; the length counts the type byte and the payload. This part knows only
// bytes (no sockets, no program state), so the reader can be driven by a test or a fuzzer as it is driven
// by the link.
#pragma once

#include <string>

// Message types. One number may mean different things in the two directions.
inline constexpr int RMT_RADIO_DATA = 1;
inline constexpr int RMT_KEYS = 2;
inline constexpr int RMT_NETRADIO_CMD = 3;
inline constexpr int RMT_FREQ_MODE = 4;
inline constexpr int RMT_PTT = 5;         // to server
inline constexpr int RMT_RADIO_INFO = 5;  // to client
inline constexpr int RMT_RTS = 6;
inline constexpr int RMT_LDG = 7;
inline constexpr int RMT_ROTOR = 8;
inline constexpr int RMT_ROTOR_STOP = 9;
inline constexpr int RMT_AMP_POWER = 10;     // to server
inline constexpr int RMT_ROTOR_MOVING = 10;  // to client
inline constexpr int RMT_AMP_OPER = 11;      // to server
inline constexpr int RMT_AMP_METER = 11;     // to client
inline constexpr int RMT_TUNER = 12;         // to server
inline constexpr int RMT_AMP_STATE = 12;     // to client
inline constexpr int RMT_AMP_QUERY = 13;     // to server
inline constexpr int RMT_AMP_TEMP = 13;      // to client
inline constexpr int RMT_TX_STATE = 14;      // to server
inline constexpr int RMT_TUNE_DONE = 14;     // to client
inline constexpr int RMT_LOCAL_UDP = 15;     // to server
inline constexpr int RMT_POWER_METER = 15;   // to client
inline constexpr int RMT_4O3A_ANTENNA = 16;  // to server
inline constexpr int RMT_WATTMETER = 16;     // to client
inline constexpr int RMT_SMETER_A = 70;
inline constexpr int RMT_SMETER_B = 71;
inline constexpr int RMT_SLICE_TABLE = 80;
inline constexpr int RMT_KEEPALIVE = 98;
inline constexpr int RMT_LOGOFF = 99;
inline constexpr int RMT_HELLO = 100;
inline constexpr int RMT_IN_USE = 101;
inline constexpr int RMT_BAD_PASSWORD = 102;
inline constexpr int RMT_LOGIN = 103;
inline constexpr int RMT_ACCEPTED = 104;

inline constexpr int kRemoteProtocolVersion = 11;
// Valid values of the length field: the type byte alone up to the largest message.
inline constexpr int kRemoteMinLength = 1;
inline constexpr int kRemoteMaxLength = 2511;
// Bounds of the strings a log-in carries.
inline constexpr int kRemoteMaxCall = 16;
inline constexpr int kRemoteMaxPassword = 64;

enum class RemoteDirection { ToServer, ToClient };

// The payload lengths a message type may have in one direction. A known type outside its range, or a type
// that does not travel in that direction, breaks the link; `known` is false for numbers no side sends.
struct RemoteLengthRule {
    bool known = false;
    int min = 0;
    int max = 0;
};
RemoteLengthRule RemoteRuleFor(int type, RemoteDirection dir);
// True when a payload of len bytes is acceptable for the type in that direction (unknown types pass: they
// are ignored by their reader).
bool RemotePayloadLengthOk(int type, RemoteDirection dir, int len);

// The header for a payload of len bytes.
void RemoteHeader(int type, int len, unsigned char out[3]);

// One message, as the reader hands it on: the payload points into the reader's buffer and stays valid
// until the next call.
struct RemoteMessage {
    int type = 0;
    const char* payload = nullptr;
    int len = 0;
};

// Joins the bytes of a stream into messages, whatever the pieces they arrive in.
class RemoteFrameReader {
  public:
    enum class Step { More, Message, BadLength };
    // Consumes bytes from *data/*n (both advanced) up to the end of one message. Message: *out holds it.
    // BadLength: the length field was outside 1..2511 (badLength() tells it); the stream is unusable.
    Step Next(const char** data, int* n, RemoteMessage* out);
    int badLength() const { return m_badlength; }
    // Bytes wanted to finish the present field (the two length bytes, or the rest of the message).
    int wanted() const;
    void Reset();

  private:
    int m_state = 0;  // 0 start, 1 reading the length bytes, 2 reading the message
    unsigned char m_lenbytes[2] = {};
    int m_have = 0;
    int m_want = 0;
    int m_badlength = 0;
    char m_buf[kRemoteMaxLength + 1] = {};
};

// The parts of an RMT_LOGIN payload: licence-class byte, call sign, NUL, password, NUL. False when the
// payload is not that (a missing NUL, an empty or over-long field, a call sign with other than A-Z, 0-9
// and "/").
bool ParseRemoteLogin(const char* payload, int len, int* licenseClass, std::string* call,
                      std::string* password);
// The parts of an RMT_IN_USE payload: call sign, NUL, minutes. False when malformed.
bool ParseRemoteInUse(const char* payload, int len, std::string* call, int* minutes);

// Whether the text of "passwords.csv" holds a line "call,password,..." for them (the file's letters taken
// in upper case, the given ones as they are).
bool PasswordsTextMatches(const std::string& text, const std::string& call, const std::string& password);
// Whether the text of "passwords.csv" holds a line for the call sign (read as PasswordsTextMatches reads it),
// whatever its password.
bool PasswordsTextListsCall(const std::string& text, const std::string& call);
