// The bridge's WebSocket client against a real WebSocket server: the fragments of a message are joined
// before its text is checked, so a character split between two fragments arrives whole; control frames
// between the fragments are answered; a message whose whole text is not UTF-8 closes the link with 1007.
// The frame reader's protocol rules are checked on bytes made by hand.
#include "platform/websocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "peers/tci_server.h"
#include "peers/udp_peer.h"
#include "platform/app.h"
#include "platform/ws_frames.h"

namespace {

// A frame as a server sends it: not masked.
std::string ServerFrame(int opcode, const std::string& payload, bool fin = true) {
    std::string f;
    f += static_cast<char>((fin ? 0x80 : 0) | opcode);
    if (payload.size() < 126) {
        f += static_cast<char>(payload.size());
    } else {
        f += static_cast<char>(126);
        f += static_cast<char>(payload.size() >> 8);
        f += static_cast<char>(payload.size() & 0xFF);
    }
    return f + payload;
}

class WebSocketPeer : public ::testing::Test {
  protected:
    // The toolkit first: the server and the client run event loops of their own.
    bool toolkit = (platform::EnsureToolkit(), true);
    peers::TciServer server{peers::TciServer::Options{false, {"READY;"}}};
    platform::WebSocketClient ws;

    void SetUp() override {
        std::atomic<int> result{-1};
        ASSERT_TRUE(ws.Open("127.0.0.1", server.port(), 5000, [&](bool ok) { result = ok ? 1 : 0; }));
        ASSERT_TRUE(peers::PumpUntil([&] { return result != -1; }));
        ASSERT_EQ(result, 1);
        ASSERT_EQ(NextMessage(), "READY;");
    }
    // The next whole message (its pieces joined); "<close>" or "<broken>" when the link ended.
    std::string NextMessage() {
        std::string msg;
        for (;;) {
            char buf[7];  // small on purpose: long messages come in pieces
            std::size_t n = 0;
            int type = 0;
            if (ws.Receive(buf, sizeof buf, &n, &type) != 0) return "<broken>";
            if (type == platform::WS_CLOSE) return "<close>";
            msg.append(buf, n);
            if (type == platform::WS_UTF8_MESSAGE || type == platform::WS_BINARY_MESSAGE) return msg;
        }
    }
};

}  // namespace

TEST_F(WebSocketPeer, ACharacterSplitBetweenFragmentsArrivesWhole) {
    // The server's own fragmenting cuts inside the two-byte characters.
    const std::string text = "freq \xC3\xA9\xC3\xA9\xC3\xA9 14074000;";
    server.pushFragmented(text, 3);
    EXPECT_EQ(NextMessage(), text);
    EXPECT_TRUE(ws.IsOpen());
    EXPECT_EQ(server.clientCloseCodes().size(), 0u);
}

TEST_F(WebSocketPeer, ControlFramesBetweenFragmentsAreAnsweredAndTheMessageStaysWhole) {
    // "caf" + the first byte of "é", a ping, the second byte and "!": a pong goes back, one message arrives.
    server.pushRaw(ServerFrame(1, "caf\xC3", false) + ServerFrame(9, "p1") + ServerFrame(0, "\xA9!", true));
    EXPECT_EQ(NextMessage(), "caf\xC3\xA9!");
    ASSERT_TRUE(peers::PumpUntil([&] { return !server.pongs().empty(); }));
    EXPECT_EQ(server.pongs()[0], "p1");
    // The server's own pings are answered too, and the link carries on both ways.
    server.ping("p2");
    ASSERT_TRUE(peers::PumpUntil([&] { return server.pongs().size() == 2; }));
    EXPECT_EQ(server.pongs()[1], "p2");
    ASSERT_TRUE(ws.SendText("vfo:0,0;"));
    ASSERT_TRUE(peers::PumpUntil([&] { return server.received().size() == 1; }));
    EXPECT_EQ(server.received()[0], "vfo:0,0;");
}

TEST_F(WebSocketPeer, AMessageWhoseWholeTextIsNotUtf8ClosesWith1007) {
    server.pushRaw(ServerFrame(1, "ab\xC3", false) + ServerFrame(0, "z", true));
    EXPECT_EQ(NextMessage(), "<broken>");
    EXPECT_EQ(ws.CloseStatus(), 1007);
    EXPECT_NE(ws.ErrorText().find("not UTF-8"), std::string::npos);
    ASSERT_TRUE(peers::PumpUntil([&] { return !server.clientCloseCodes().empty(); }));
    EXPECT_EQ(server.clientCloseCodes()[0], 1007);
}

TEST_F(WebSocketPeer, TheServersCloseIsAnsweredWithItsStatus) {
    server.closeAll(1001);
    EXPECT_EQ(NextMessage(), "<close>");
    EXPECT_EQ(ws.CloseStatus(), 1001);
    ASSERT_TRUE(peers::PumpUntil([&] { return !server.clientCloseCodes().empty(); }));
    EXPECT_EQ(server.clientCloseCodes()[0], 1001);
}

// A server that stops reading (hung, its thread waiting): what waits to be sent is bounded; past the
// bound the text is refused and the connection dropped, which a blocked receiver learns at once.
TEST_F(WebSocketPeer, AServerThatStopsReadingCannotFillTheClient) {
    server.stall();
    const std::string text(1000, 'x');
    std::size_t sent = 0;
    bool refused = false;
    // However the system's socket buffers are sized, 64 MB is far past them and the bound together.
    for (int i = 0; i < 64 * 1024 && !refused; ++i) {
        if (ws.SendText(text)) {
            sent += text.size();
            // A text taken is never the one that found the queue full.
            ASSERT_FALSE(ws.SendQueueFull()) << "a text over the bound was reported as taken";
        } else {
            refused = true;
        }
    }
    ASSERT_TRUE(refused) << sent << " bytes taken without a bound";
    EXPECT_TRUE(ws.SendQueueFull());
    EXPECT_NE(ws.ErrorText().find("send queue full"), std::string::npos) << ws.ErrorText();
    EXPECT_LE(ws.SendBacklog(), platform::WebSocketClient::kMaxSendBytes);
    EXPECT_FALSE(ws.SendText("vfo:0,0;"));
    EXPECT_EQ(NextMessage(), "<broken>");
    server.resume();
}

// ---- the frame reader on its own ----

struct ReaderCase {
    const char* name;
    std::string bytes;
    std::uint16_t error;                // 0: read without error
    std::vector<std::string> messages;  // whole messages read
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class FrameReaderRules : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(FrameReaderRules, ReadsOrRefusesAsTheProtocolSays) {
    const ReaderCase& c = GetParam();
    // Fed one byte at a time: no frame may depend on arriving in one piece.
    platform::ws::FrameReader reader(64);
    std::vector<platform::ws::Event> events;
    bool ok = true;
    for (char b : c.bytes) ok = reader.Feed(&b, 1, &events) && ok;
    EXPECT_EQ(ok, c.error == 0);
    EXPECT_EQ(reader.error(), c.error) << reader.errorText();
    std::vector<std::string> got;
    for (const auto& e : events)
        if (e.kind == platform::ws::Event::Text || e.kind == platform::ws::Event::Binary)
            got.push_back(e.data);
    EXPECT_EQ(got, c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameReaderRules,
    ::testing::Values(
        ReaderCase{"SplitCharacterIsJoined",
                   ServerFrame(1, "\xE2\x82", false) + ServerFrame(0, "\xAC", true),
                   0,
                   {"\xE2\x82\xAC"}},
        ReaderCase{"BinaryIsNotChecked", ServerFrame(2, "\xFF\xFE"), 0, {"\xFF\xFE"}},
        ReaderCase{"SixteenBitLengthForm", std::string("\x81\x7E\x00\x05hello", 9), 0, {"hello"}},
        ReaderCase{"MaskedServerFrame", std::string("\x81\x81\x00\x00\x00\x00x", 7), 1002, {}},
        ReaderCase{"ReservedBits", std::string("\xC1\x01x", 3), 1002, {}},
        ReaderCase{"UnknownOpcode", ServerFrame(3, "x"), 1002, {}},
        ReaderCase{"ContinuationWithoutMessage", ServerFrame(0, "x"), 1002, {}},
        ReaderCase{"NewMessageInsideFragmented", ServerFrame(1, "a", false) + ServerFrame(1, "b"), 1002, {}},
        ReaderCase{"FragmentedControlFrame", ServerFrame(9, "p", false), 1002, {}},
        ReaderCase{"OneByteClose", ServerFrame(8, "\x03"), 1002, {}},
        ReaderCase{"CloseStatusOutOfRange", ServerFrame(8, std::string("\x03\xEC", 2)), 1002, {}},  // 1004
        ReaderCase{"OverlongEncoding", ServerFrame(1, "\xC0\xAF"), 1007, {}},
        ReaderCase{"Surrogate", ServerFrame(1, "\xED\xA0\x80"), 1007, {}},
        ReaderCase{"TooBigAcrossFragments",
                   ServerFrame(1, std::string(40, 'a'), false) + ServerFrame(0, std::string(40, 'b')),
                   1009,
                   {}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(ClientFrames, AreMaskedAndCarryTheirLength) {
    const std::uint8_t mask[4] = {1, 2, 3, 4};
    const std::string f = platform::ws::ClientFrame(platform::ws::kText, "abcde", mask);
    ASSERT_EQ(f.size(), 2u + 4u + 5u);
    EXPECT_EQ(static_cast<unsigned char>(f[0]), 0x81);
    EXPECT_EQ(static_cast<unsigned char>(f[1]), 0x85);
    EXPECT_EQ(f[6], static_cast<char>('a' ^ 1));
    EXPECT_EQ(f[10], static_cast<char>('e' ^ 1));
    const std::string big = platform::ws::ClientFrame(platform::ws::kBinary, std::string(300, 'x'), mask);
    EXPECT_EQ(static_cast<unsigned char>(big[1]), 0x80 | 126);
    EXPECT_EQ(static_cast<unsigned char>(big[2]) << 8 | static_cast<unsigned char>(big[3]), 300);
}

// ---- the server's answer to the upgrade request ----

struct AnswerCase {
    const char* name;
    std::string bytes;
    platform::UpgradeAnswer::State state;
    std::string text;  // Refused: the error; Accepted: the bytes handed on after the answer
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class UpgradeAnswers : public ::testing::TestWithParam<AnswerCase> {};

// The nonce and accept key of the protocol's own example.
const std::string kNonce = "dGhlIHNhbXBsZSBub25jZQ==";
const std::string kAccept = "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n";
const std::string kSwitch =
    "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n";

TEST_P(UpgradeAnswers, AreTakenOnlyWhenCompleteAndRight) {
    const AnswerCase& c = GetParam();
    const platform::UpgradeAnswer a = platform::ReadUpgradeAnswer(c.bytes, kNonce, 64 * 4);
    EXPECT_EQ(a.state, c.state);
    EXPECT_EQ(c.state == platform::UpgradeAnswer::Accepted ? a.rest : a.error, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeAnswers,
    ::testing::Values(
        AnswerCase{"RightAnswer", kSwitch + kAccept + "\r\n", platform::UpgradeAnswer::Accepted, ""},
        AnswerCase{"FramesAfterTheAnswerAreHandedOn", kSwitch + kAccept + "\r\n\x81\x02hi",
                   platform::UpgradeAnswer::Accepted, "\x81\x02hi"},
        AnswerCase{"NamesInAnyCaseAndBlanks",
                   "HTTP/1.1 101 OK\r\nUPGRADE:  WebSocket \r\nconnection: keep-alive, Upgrade\r\n"
                   "sec-websocket-accept:s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n",
                   platform::UpgradeAnswer::Accepted, ""},
        AnswerCase{"NoBlankLineYet", kSwitch + kAccept, platform::UpgradeAnswer::Incomplete, ""},
        AnswerCase{"TooLongWithoutBlankLine", kSwitch + std::string(300, 'x'),
                   platform::UpgradeAnswer::Refused, "upgrade answer too long"},
        AnswerCase{"NotSwitching", "HTTP/1.1 400 Bad Request\r\n\r\n", platform::UpgradeAnswer::Refused,
                   "upgrade refused: HTTP/1.1 400 Bad Request"},
        AnswerCase{"EmptyHead", "\r\n\r\n", platform::UpgradeAnswer::Refused, "upgrade refused: "},
        AnswerCase{"NoUpgradeHeader", "HTTP/1.1 101 OK\r\nConnection: Upgrade\r\n" + kAccept + "\r\n",
                   platform::UpgradeAnswer::Refused, "upgrade answer without the WebSocket upgrade"},
        AnswerCase{"WrongAcceptKey", kSwitch + "Sec-WebSocket-Accept: AAAAAAAAAAAAAAAAAAAAAAAAAAA=\r\n\r\n",
                   platform::UpgradeAnswer::Refused, "upgrade answer with a wrong accept key"},
        AnswerCase{"NoAcceptKey", kSwitch + "\r\n", platform::UpgradeAnswer::Refused,
                   "upgrade answer with a wrong accept key"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });
