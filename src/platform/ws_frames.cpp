/*
 * Builds the masked frames a client sends and turns the server's bytes back into events. Feed
 * buffers input, cuts off each complete frame and passes it to Frame, which joins fragments,
 * checks the finished message and appends an event. Both report a broken stream through Fail,
 * whose stored code makes later Feed calls return false at once. Events appended before a failure
 * stay in the caller's vector.
 */
#include "platform/ws_frames.h"

namespace platform::ws {

std::string ClientFrame(int opcode, const std::string& payload, const std::uint8_t mask[4]) {
    std::string f;
    // 14 is the longest header: 2 fixed bytes, 8 of extended length and 4 of mask.
    f.reserve(payload.size() + 14);
    f += static_cast<char>(0x80 | (opcode & 0x0F));
    const std::size_t n = payload.size();
    // Lengths below 126 fit in the second byte, next to the mask bit 0x80. A payload of 300
    // (0x012C) takes the middle form: 0xFE, 0x01, 0x2C.
    if (n < 126) {
        f += static_cast<char>(0x80 | n);
    } else if (n <= 0xFFFF) {
        f += static_cast<char>(0x80 | 126);
        f += static_cast<char>(n >> 8);
        f += static_cast<char>(n & 0xFF);
    } else {
        f += static_cast<char>(0x80 | 127);
        for (int i = 7; i >= 0; --i)
            f += static_cast<char>((static_cast<std::uint64_t>(n) >> (8 * i)) & 0xFF);
    }
    for (int i = 0; i < 4; ++i) f += static_cast<char>(mask[i]);
    for (std::size_t i = 0; i < n; ++i) f += static_cast<char>(payload[i] ^ static_cast<char>(mask[i % 4]));
    return f;
}

// Status 1000 (0x03E8) gives the bytes 0x03 0xE8.
std::string ClosePayload(std::uint16_t status) {
    if (status == 0) return std::string();
    return std::string{static_cast<char>(status >> 8), static_cast<char>(status & 0xFF)};
}

bool ValidUtf8(const char* p, std::size_t n) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the first continuation byte
        // 0xC0 and 0xC1 could only start overlong forms, so they fall through to the refusal
        // below, as does a stray continuation byte.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;  // overlong
            if (c == 0xED) hi = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;  // overlong
            if (c == 0xF4) hi = 0x8F;  // past U+10FFFF
        } else {
            return false;
        }
        // The lead byte and its continuation bytes must all be present before they are read. With
        // E2 82 at the end, n - i is 2 and more is 2, so the cut-off character is refused.
        if (n - i <= static_cast<std::size_t>(more)) return false;
        if (s[i + 1] < lo || s[i + 1] > hi) return false;
        for (int k = 2; k <= more; ++k)
            if ((s[i + k] & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// Returns false so that callers can record the error and leave in one statement. The code must not
// be 0, since Feed takes a nonzero m_error as the sign of failure.
bool FrameReader::Fail(std::uint16_t code, const char* why) {
    m_error = code;
    m_errorText = why;
    m_in.clear();
    m_message.clear();
    return false;
}

bool FrameReader::Feed(const char* p, std::size_t n, std::vector<Event>* out) {
    if (m_error) return false;
    m_in.append(p, n);
    std::size_t pos = 0;
    for (;;) {
        const std::size_t avail = m_in.size() - pos;
        // Each break leaves pos at the start of the incomplete frame, so its header is parsed
        // again when more bytes arrive.
        if (avail < 2) break;
        const auto* h = reinterpret_cast<const unsigned char*>(m_in.data() + pos);
        const bool fin = (h[0] & 0x80) != 0;
        if (h[0] & 0x70) return Fail(kCloseProtocolError, "reserved bits set");
        const int opcode = h[0] & 0x0F;
        if (h[1] & 0x80) return Fail(kCloseProtocolError, "masked frame from the server");
        std::uint64_t len = h[1] & 0x7F;
        std::size_t head = 2;
        if (len == 126) {
            if (avail < 4) break;
            len = static_cast<std::uint64_t>(h[2]) << 8 | h[3];
            head = 4;
        } else if (len == 127) {
            if (avail < 10) break;
            len = 0;
            for (int i = 0; i < 8; ++i) len = len << 8 | h[2 + i];
            if (len >> 63) return Fail(kCloseProtocolError, "frame length out of range");
            head = 10;
        }
        const bool control = opcode >= 8;
        if (control && (len > 125 || !fin)) return Fail(kCloseProtocolError, "bad control frame");
        // Judged from the header alone, so an oversized payload is refused before it is buffered.
        // Fragments count together: with m_max 100 and 60 bytes held, a continuation may bring at
        // most 40. The subtraction can't wrap, because this same check keeps m_message within
        // m_max.
        if (!control && len > m_max - (m_messageOpcode >= 0 ? m_message.size() : 0))
            return Fail(kCloseTooBig, "message too big");
        // Compares by subtraction because head + len could overflow for a huge len; avail is at
        // least head here.
        if (avail - head < len) break;
        std::string payload = m_in.substr(pos + head, static_cast<std::size_t>(len));
        pos += head + static_cast<std::size_t>(len);
        if (!Frame(opcode, fin, std::move(payload), out)) return false;
    }
    m_in.erase(0, pos);
    return true;
}

// Control frames return early and leave m_message and m_messageOpcode alone, so a ping may arrive
// between two fragments of a message.
bool FrameReader::Frame(int opcode, bool fin, std::string&& payload, std::vector<Event>* out) {
    switch (opcode) {
        case kContinuation:
            if (m_messageOpcode < 0) return Fail(kCloseProtocolError, "continuation without a message");
            m_message += payload;
            break;
        case kText:
        case kBinary:
            if (m_messageOpcode >= 0) return Fail(kCloseProtocolError, "new message inside a fragmented one");
            m_messageOpcode = opcode;
            m_message = std::move(payload);
            break;
        case kPing:
            out->push_back(Event{Event::Ping, std::move(payload), 0});
            return true;
        case kPong:
            out->push_back(Event{Event::Pong, std::move(payload), 0});
            return true;
        case kClose: {
            // A close payload is either empty or starts with a two-byte status, so a single byte
            // can't be valid.
            if (payload.size() == 1) return Fail(kCloseProtocolError, "close frame of one byte");
            std::uint16_t status = 0;
            if (payload.size() >= 2) {
                status = static_cast<std::uint16_t>(static_cast<unsigned char>(payload[0]) << 8 |
                                                    static_cast<unsigned char>(payload[1]));
                const bool known = (status >= 1000 && status <= 1003) || (status >= 1007 && status <= 1011);
                if (!known && !(status >= 3000 && status <= 4999))
                    return Fail(kCloseProtocolError, "close status out of range");
                if (!ValidUtf8(payload.data() + 2, payload.size() - 2))
                    return Fail(kCloseBadData, "close reason not UTF-8");
            }
            out->push_back(
                Event{Event::Close, payload.size() > 2 ? payload.substr(2) : std::string(), status});
            return true;
        }
        default:
            return Fail(kCloseProtocolError, "unknown opcode");
    }
    if (!fin) return true;
    const bool text = m_messageOpcode == kText;
    // Marks the message as finished, so the next data frame must start a new one; the kind is
    // saved in text first.
    m_messageOpcode = -1;
    if (text && !ValidUtf8(m_message.data(), m_message.size())) return Fail(kCloseBadData, "text not UTF-8");
    out->push_back(Event{text ? Event::Text : Event::Binary, std::move(m_message), 0});
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    m_message.clear();
    return true;
}

}  // namespace platform::ws
