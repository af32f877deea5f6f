// The remote-base framing on its own: length limits, pieces joined, the length rule of every message type
// in each direction, and the bounded reading of the log-in and in-use strings.
#include "net/remote_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Frame(int type, const std::string& payload) {
    const size_t total = payload.size() + 1;
    std::string m;
    m += static_cast<char>(total & 0xFF);
    m += static_cast<char>(total >> 8);
    m += static_cast<char>(type);
    return m + payload;
}

struct Collected {
    std::vector<std::pair<int, std::string>> messages;
    int bad = -1;
};

Collected Feed(RemoteFrameReader& r, const std::string& bytes, int piece) {
    Collected c;
    size_t at = 0;
    while (at < bytes.size()) {
        const int n0 = static_cast<int>(std::min<size_t>(static_cast<size_t>(piece), bytes.size() - at));
        const char* p = bytes.data() + at;
        int n = n0;
        while (n > 0) {
            RemoteMessage m;
            const auto step = r.Next(&p, &n, &m);
            if (step == RemoteFrameReader::Step::Message)
                c.messages.emplace_back(m.type, std::string(m.payload, m.len));
            if (step == RemoteFrameReader::Step::BadLength) {
                c.bad = r.badLength();
                return c;
            }
        }
        at += static_cast<size_t>(n0);
    }
    return c;
}

}  // namespace

TEST(RemoteFrame, LengthFieldLimits) {
    struct Case {
        int length;
        bool bad;
    } cases[] = {{0, true}, {1, false}, {2511, false}, {2512, true}, {0xFFFF, true}};
    for (const auto& c : cases) {
        RemoteFrameReader r;
        std::string bytes;
        bytes += static_cast<char>(c.length & 0xFF);
        bytes += static_cast<char>(c.length >> 8);
        bytes += std::string(static_cast<size_t>(c.length > 2511 ? 10 : c.length), 'x');
        const Collected got = Feed(r, bytes, 4096);
        if (c.bad) {
            EXPECT_EQ(got.bad, c.length) << c.length;
            EXPECT_TRUE(got.messages.empty());
        } else {
            EXPECT_EQ(got.bad, -1) << c.length;
            ASSERT_EQ(got.messages.size(), 1u) << c.length;
            EXPECT_EQ(got.messages[0].first, 'x');
            EXPECT_EQ(got.messages[0].second.size(), static_cast<size_t>(c.length - 1));
        }
    }
}

TEST(RemoteFrame, MessagesAreJoinedFromAnyPiecesAndSplitWhenGlued) {
    const std::string stream = Frame(1, "FA00014070000;") + Frame(98, "") +
                               Frame(80, std::string(256, '\x05')) + Frame(1, std::string(2510, 'z'));
    for (int piece : {1, 2, 3, 7, 300, 10000}) {
        RemoteFrameReader r;
        const Collected got = Feed(r, stream, piece);
        ASSERT_EQ(got.messages.size(), 4u) << piece;
        EXPECT_EQ(got.messages[0], std::make_pair(1, std::string("FA00014070000;")));
        EXPECT_EQ(got.messages[1], std::make_pair(98, std::string()));
        EXPECT_EQ(got.messages[2].second.size(), 256u);
        EXPECT_EQ(got.messages[3].second.size(), 2510u);
    }
}

TEST(RemoteFrame, HeaderCountsTheTypeByte) {
    unsigned char h[3];
    RemoteHeader(104, 1, h);
    EXPECT_EQ(h[0], 2);
    EXPECT_EQ(h[1], 0);
    EXPECT_EQ(h[2], 104);
    RemoteHeader(1, 2510, h);
    EXPECT_EQ(h[0] | (h[1] << 8), 2511);
}

// Payload lengths (without the type byte) as the message table gives them; -1 in a direction where the
// type never travels.
TEST(RemoteFrame, EveryTypeHasItsLengthRuleInEachDirection) {
    struct Case {
        int type;
        int toServerMin, toServerMax;
        int toClientMin, toClientMax;
    } cases[] = {
        {4, 31, 31, 4, 2510},  // the client's state; at a client a meter packet
        {5, 1, 1, 5, 5},       // key byte / radio information
        {6, 1, 1, -1, -1},     // RTS
        {8, 3, 3, 3, 3},       // rotor bearing
        {9, 1, 1, -1, -1},     // rotor stop
        {10, 1, 1, 1, 1},      // amplifier power / rotor moving
        {12, 0, 0, 1, 16},     // external tuner / amplifier state
        {13, 0, 0, 1, 16},     // amplifier query / temperature text
        {14, 1, 1, 0, 0},      // transmit state / tune done
        {15, 3, 3, 17, 17},    // switch datagram / power meter
        {16, 2, 2, 32, 32},    // 4O3A antenna / wattmeter
        {70, -1, -1, 8, 8},    // S-meter A: two int32
        {71, -1, -1, 4, 4},    // S-meter B: one int32
        {80, 256, 256, 256, 256}, {98, 0, 0, 0, 0},
        {99, 0, 0, 0, 0},         {100, -1, -1, 1, 1},  // hello: the version byte
        {101, -1, -1, 3, 18},  // in use: a call of up to 16 characters, its NUL, the minutes byte
        {102, -1, -1, 0, 0},      {104, -1, -1, 1, 1},  // accepted: the keep-alive seconds
    };
    auto check = [](int type, RemoteDirection dir, int lo, int hi) {
        if (lo < 0) {
            for (int n : {0, 1, 3, 31, 256})
                EXPECT_FALSE(RemotePayloadLengthOk(type, dir, n)) << type << " " << n;
            return;
        }
        EXPECT_TRUE(RemotePayloadLengthOk(type, dir, lo)) << type;
        EXPECT_TRUE(RemotePayloadLengthOk(type, dir, hi)) << type;
        if (lo > 0) {
            EXPECT_FALSE(RemotePayloadLengthOk(type, dir, lo - 1)) << type;
        }
        EXPECT_FALSE(RemotePayloadLengthOk(type, dir, hi + 1)) << type;
    };
    for (const auto& c : cases) {
        check(c.type, RemoteDirection::ToServer, c.toServerMin, c.toServerMax);
        check(c.type, RemoteDirection::ToClient, c.toClientMin, c.toClientMax);
    }
    // Radio bytes: never empty; a command for the radio is no longer than one command.
    EXPECT_FALSE(RemotePayloadLengthOk(1, RemoteDirection::ToServer, 0));
    EXPECT_TRUE(RemotePayloadLengthOk(1, RemoteDirection::ToServer, 512));
    EXPECT_FALSE(RemotePayloadLengthOk(1, RemoteDirection::ToServer, 513));
    EXPECT_TRUE(RemotePayloadLengthOk(1, RemoteDirection::ToClient, 2510));
    // The log-in: class, at least one character of call and password with their NULs.
    EXPECT_FALSE(RemotePayloadLengthOk(103, RemoteDirection::ToServer, 4));
    EXPECT_TRUE(RemotePayloadLengthOk(103, RemoteDirection::ToServer, 5));
    EXPECT_FALSE(RemotePayloadLengthOk(103, RemoteDirection::ToServer, 1000));
    EXPECT_FALSE(RemotePayloadLengthOk(103, RemoteDirection::ToClient, 20));
    // Numbers nobody sends pass the length rule and are ignored by their reader.
    EXPECT_TRUE(RemotePayloadLengthOk(50, RemoteDirection::ToServer, 7));
    EXPECT_FALSE(RemotePayloadLengthOk(50, RemoteDirection::ToServer, 2511));
}

TEST(RemoteFrame, LogInStringsAreReadBounded) {
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        std::string payload;
        bool ok;
        std::string call, password;
        int cls;
    } cases[] = {
        {"plain", std::string(1, '\x02') + "W1AW" + nul + "SECRET" + nul, true, "W1AW", "SECRET", 2},
        {"portable", std::string(1, '\x00') + "VE3/W1AW" + nul + "x" + nul, true, "VE3/W1AW", "x", 0},
        {"no second NUL", std::string(1, '\x00') + "W1AW" + nul + "SECRET", false, "", "", 0},
        {"no NUL at all", std::string(1, '\x00') + "W1AWSECRETXXXX", false, "", "", 0},
        {"empty call", std::string(1, '\x00') + nul + "SECRET" + nul, false, "", "", 0},
        {"empty password", std::string(1, '\x00') + "W1AW" + nul + nul + "xx", false, "", "", 0},
        {"lower-case call", std::string(1, '\x00') + "w1aw" + nul + "SECRET" + nul, false, "", "", 0},
        {"call with a path", std::string(1, '\x00') + "../X" + nul + "SECRET" + nul, false, "", "", 0},
        {"call too long", std::string(1, '\x00') + std::string(17, 'A') + nul + "P" + nul, false, "", "", 0},
        {"password too long", std::string(1, '\x00') + "W1AW" + nul + std::string(65, 'p') + nul, false, "",
         "", 0},
        {"bytes after the password", std::string(1, '\x00') + "W1AW" + nul + "P" + nul + "junk", false, "",
         "", 0},
    };
    for (const auto& c : cases) {
        int cls = -1;
        std::string call, pw;
        EXPECT_EQ(ParseRemoteLogin(c.payload.data(), static_cast<int>(c.payload.size()), &cls, &call, &pw),
                  c.ok)
            << c.name;
        if (c.ok) {
            EXPECT_EQ(call, c.call) << c.name;
            EXPECT_EQ(pw, c.password) << c.name;
            EXPECT_EQ(cls, c.cls) << c.name;
        }
    }
}

TEST(RemoteFrame, InUseCarriesACallAndItsMinutes) {
    std::string call;
    int minutes = 0;
    const std::string good = std::string("K1ABC") + '\0' + '\x07';
    ASSERT_TRUE(ParseRemoteInUse(good.data(), static_cast<int>(good.size()), &call, &minutes));
    EXPECT_EQ(call, "K1ABC");
    EXPECT_EQ(minutes, 7);
    const std::string noNul = "K1ABC\x07";
    EXPECT_FALSE(ParseRemoteInUse(noNul.data(), static_cast<int>(noNul.size()), &call, &minutes));
    const std::string extra = std::string("K1ABC") + '\0' + "\x07\x08";
    EXPECT_FALSE(ParseRemoteInUse(extra.data(), static_cast<int>(extra.size()), &call, &minutes));
    // Whatever the server names is shown as call-sign characters only.
    const std::string odd = std::string("K1%s\n") + '\0' + '\x01';
    ASSERT_TRUE(ParseRemoteInUse(odd.data(), static_cast<int>(odd.size()), &call, &minutes));
    EXPECT_EQ(call, "K1???");
}
