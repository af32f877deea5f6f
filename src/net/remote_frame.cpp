/*
 * Frames, checks and unpacks the messages of the remote link, and looks up call signs and
 * passwords in comma-separated text. On the wire a message is a two-byte length, low byte first,
 * then a type byte and the payload; the length counts the type byte too. RemoteHeader writes that
 * start, and RemoteFrameReader puts messages together again however the stream was cut. The reader
 * checks only the overall length; the limits by type and direction are a separate call,
 * RemotePayloadLengthOk.
 */
#include "net/remote_frame.h"

#include <cstring>

namespace {

constexpr int kMaxPayload = kRemoteMaxLength - 1;
// One radio command at most, as the command path takes it.
constexpr int kMaxRadioCommand = 512;

struct Row {
    int type;
    RemoteLengthRule toServer;
    RemoteLengthRule toClient;
};

constexpr RemoteLengthRule Exactly(int n) { return {true, n, n}; }
constexpr RemoteLengthRule Between(int lo, int hi) { return {true, lo, hi}; }
// No length fits the range 1 to 0. known has to be true, because RemotePayloadLengthOk lets a type
// pass when it is false.
constexpr RemoteLengthRule Never() { return {true, 1, 0}; }  // known, but never in this direction

const Row kRules[] = {
    {RMT_RADIO_DATA, Between(1, kMaxRadioCommand), Between(1, kMaxPayload)},
    {RMT_KEYS, Between(1, 256), Never()},
    {RMT_NETRADIO_CMD, Between(1, kMaxRadioCommand), Never()},
    // To a client a type 4 is read as a meter-stream packet.
    {RMT_FREQ_MODE, Exactly(31), Between(4, kMaxPayload)},
    {RMT_PTT, Exactly(1), Exactly(5)},
    {RMT_RTS, Exactly(1), Never()},
    {RMT_LDG, Between(2, 256), Between(1, 256)},
    {RMT_ROTOR, Exactly(3), Exactly(3)},
    {RMT_ROTOR_STOP, Exactly(1), Never()},
    {RMT_AMP_POWER, Exactly(1), Exactly(1)},
    {RMT_AMP_OPER, Exactly(1), Between(1, 16)},
    {RMT_TUNER, Exactly(0), Between(1, 16)},
    {RMT_AMP_QUERY, Exactly(0), Between(1, 16)},
    {RMT_TX_STATE, Exactly(1), Exactly(0)},
    {RMT_LOCAL_UDP, Exactly(3), Exactly(17)},
    {RMT_4O3A_ANTENNA, Exactly(2), Exactly(32)},
    {RMT_SMETER_A, Never(), Exactly(8)},
    {RMT_SMETER_B, Never(), Exactly(4)},
    {RMT_SLICE_TABLE, Exactly(256), Exactly(256)},
    {RMT_KEEPALIVE, Exactly(0), Exactly(0)},
    {RMT_LOGOFF, Exactly(0), Exactly(0)},
    {RMT_HELLO, Never(), Exactly(1)},
    {RMT_IN_USE, Never(), Between(3, kRemoteMaxCall + 2)},
    {RMT_BAD_PASSWORD, Never(), Exactly(0)},
    {RMT_LOGIN, Between(5, 1 + kRemoteMaxCall + 1 + kRemoteMaxPassword + 1), Never()},
    {RMT_ACCEPTED, Never(), Exactly(1)},
};

bool CallChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }

// A NUL-ended field starting at p within end: its text, or false when it has no NUL or is too long.
bool Field(const char*& p, const char* end, int maxLen, std::string* out) {
    // The search stops at end, so a missing NUL cannot lead past the payload. p moves only on
    // success, to the byte behind the NUL, ready for the next field; an empty field fails.
    const void* nul = std::memchr(p, 0, static_cast<size_t>(end - p));
    if (nul == nullptr) return false;
    const auto n = static_cast<const char*>(nul) - p;
    if (n < 1 || n > maxLen) return false;
    out->assign(p, static_cast<size_t>(n));
    p += n + 1;
    return true;
}

}  // namespace

RemoteLengthRule RemoteRuleFor(int type, RemoteDirection dir) {
    for (const Row& r : kRules)
        if (r.type == type) return dir == RemoteDirection::ToServer ? r.toServer : r.toClient;
    return {};
}

bool RemotePayloadLengthOk(int type, RemoteDirection dir, int len) {
    if (len < 0 || len > kMaxPayload) return false;
    const RemoteLengthRule r = RemoteRuleFor(type, dir);
    return !r.known || (len >= r.min && len <= r.max);
}

void RemoteHeader(int type, int len, unsigned char out[3]) {
    // The length covers type and payload: 300 payload bytes give 301, hex 12D, sent as 2D 01. Only
    // 16 bits are written, so len must already be within the payload limit.
    const int total = len + 1;
    out[0] = static_cast<unsigned char>(total & 0xFF);
    out[1] = static_cast<unsigned char>((total >> 8) & 0xFF);
    out[2] = static_cast<unsigned char>(type & 0xFF);
}

int RemoteFrameReader::wanted() const { return m_state == 2 ? m_want - m_have : 2 - m_have; }

void RemoteFrameReader::Reset() {
    m_state = 0;
    m_have = 0;
    m_want = 0;
    m_badlength = 0;
}

// Takes what it needs from the front of the data, moving data and n along, and returns after at
// most one message; call it again until it gives More. The payload points into m_buf, so it must
// be used before the next call.
RemoteFrameReader::Step RemoteFrameReader::Next(const char** data, int* n, RemoteMessage* out) {
    if (m_state == 0) {
        m_state = 1;
        m_have = 0;
    }
    while (*n > 0) {
        if (m_state == 1) {
            m_lenbytes[m_have++] = static_cast<unsigned char>(**data);
            ++*data;
            --*n;
            if (m_have < 2) continue;
            const int len = m_lenbytes[0] | (m_lenbytes[1] << 8);
            // Without a valid length nothing marks where the next message starts, so the stream
            // cannot be followed further.
            if (len < kRemoteMinLength || len > kRemoteMaxLength) {
                m_badlength = len;
                m_state = 0;
                return Step::BadLength;
            }
            m_want = len;
            m_have = 0;
            m_state = 2;
            continue;
        }
        // Stops at the end of the message: with 10 wanted, 6 held and 9 offered it takes 4 and
        // leaves 5 for the next call.
        const int take = *n < m_want - m_have ? *n : m_want - m_have;
        std::memcpy(m_buf + m_have, *data, static_cast<size_t>(take));
        m_have += take;
        *data += take;
        *n -= take;
        if (m_have == m_want) {
            m_buf[m_have] = 0;  // a text payload read past its end still meets a NUL
            out->type = static_cast<unsigned char>(m_buf[0]);
            out->payload = m_buf + 1;
            out->len = m_want - 1;
            m_state = 0;
            return Step::Message;
        }
    }
    return Step::More;
}

bool ParseRemoteLogin(const char* payload, int len, int* licenseClass, std::string* call,
                      std::string* password) {
    // Five bytes is the least: the class byte, a call and a password of one character each, and a
    // NUL after both. The results are written only when the whole payload fits, so a refused
    // log-in leaves them unchanged.
    if (payload == nullptr || len < 5 || len > kMaxPayload) return false;
    const char* p = payload + 1;
    const char* end = payload + len;
    std::string c, pw;
    if (!Field(p, end, kRemoteMaxCall, &c)) return false;
    for (char ch : c)
        if (!CallChar(ch)) return false;
    if (!Field(p, end, kRemoteMaxPassword, &pw)) return false;
    if (p != end) return false;
    *licenseClass = static_cast<unsigned char>(payload[0]);
    *call = c;
    *password = pw;
    return true;
}

bool ParseRemoteInUse(const char* payload, int len, std::string* call, int* minutes) {
    if (payload == nullptr || len < 3 || len > kRemoteMaxCall + 2) return false;
    const char* p = payload;
    const char* end = payload + len;
    std::string c;
    if (!Field(p, end, kRemoteMaxCall, &c)) return false;
    if (end - p != 1) return false;
    for (char& ch : c)
        if (!CallChar(ch)) ch = '?';  // shown to the operator: nothing but call-sign characters
    *call = c;
    *minutes = static_cast<unsigned char>(*p);
    return true;
}

namespace {

std::string UpperLetters(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The first line of the text with the call sign (and, when password is given, that password); false when
// none.
bool FindPasswordsLine(const std::string& text, const std::string& call, const std::string* password) {
    // Only the text side is turned to capitals, so call and password must arrive in capitals to
    // match.
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t c1 = line.find(',');
        if (c1 == std::string::npos) continue;
        // The password ends at the second comma, so a line with one comma is skipped, and a
        // carriage return behind that comma stays out of the password.
        const size_t c2 = line.find(',', c1 + 1);
        if (c2 == std::string::npos) continue;
        if (UpperLetters(line.substr(0, c1)) != call) continue;
        // A wrong password does not end the search; a later line with the same call can still
        // match.
        if (password == nullptr || UpperLetters(line.substr(c1 + 1, c2 - c1 - 1)) == *password) return true;
    }
    return false;
}

}  // namespace

bool PasswordsTextMatches(const std::string& text, const std::string& call, const std::string& password) {
    return FindPasswordsLine(text, call, &password);
}

bool PasswordsTextListsCall(const std::string& text, const std::string& call) {
    return FindPasswordsLine(text, call, nullptr);
}
