// The remote-base link of the whole program on real loopback sockets, with a test peer at the far end:
// the server's log-in rules, what it refuses before and after a log-in, its time limits, and the client's
// side of the exchange.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "net/flex.h"
#include "net/flex_meter.h"
#include "net/net_radios.h"
#include "net/remote_base.h"
#include "panel/panel_ids.h"
#include "peers/flex_radio.h"
#include "peers/pty_logger.h"
#include "peers/remote_peer.h"
#include "peers/tentec_radio.h"
#include "peers/udp_peer.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/held_resolver.h"
#include "support/main_window_fixture.h"

namespace {

std::string Nul() { return std::string(1, '\0'); }

class RemoteLink : public MainWindowTest {
  protected:
    int port = 0;

    // Starts the program as a radio server on a free port with one account, the operating-status and
    // interface lines given added to its settings.
    void OpenServerWith(const std::string& status, const std::string& interface) {
        port = peers::FreeTcpPort();
        dir.write("passwords.csv", "W1AW,secret,\n");
        Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(port) + "\n" + status +
             "[INTERFACE]\nRADIO SERVER=1\n" + interface);
    }

    // Pumps real time and the program until pred holds (generous: a loaded machine is slow, never wrong).
    bool Until(const std::function<bool()>& pred, int ms = 60000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return pred();
            peers::PumpFor(5);
            // A pause the program waits out (a refusal read before the link closes) passes on its clock.
            if (UiStepsHolding()) advance(1);
        }
        return true;
    }
    void OpenServer(const std::string& extra = "",
                    const std::string& passwords = "W1AW,secret,\nK2XYZ,Other,x\n") {
        port = peers::FreeTcpPort();
        if (!passwords.empty()) dir.write("passwords.csv", passwords);
        Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(port) + "\n" + extra +
             "[INTERFACE]\nRADIO SERVER=1\n");
        RemoteServerPoll();
        ASSERT_EQ(g_remotestate, 2);
    }
    // The server with its radio awake and commands let through the send gate ("TEST").
    void OpenServerOnAwakeRadio() {
        ASSERT_NO_FATAL_FAILURE(OpenServer());
        g_radioawake = 1;
        g_testmode = 1;
    }
    // The radio on 14.2 MHz USB under a licence class (3) with no phone privilege on 20 metres.
    static void OnTwentyMetresWithoutPhone() {
        g_licenseclass = 3;
        radio_freq = 14.2;
        g_mode = MODE_USB;
    }
    // Connects a peer and waits for the server's hello.
    void Greet(peers::RemotePeer& peer) {
        ASSERT_TRUE(peer.Connect(port));
        ASSERT_TRUE(Until([&] {
            peer.Poll();
            return peer.Has(RMT_HELLO);
        }));
        EXPECT_EQ(peer.First(RMT_HELLO)->payload, std::string(1, '\x0b'));
    }
    // Waits until the peer got a message of the type or the server closed the link.
    bool AnswerOrClose(peers::RemotePeer& peer, int type) {
        return Until([&] {
            peer.Poll();
            return peer.Has(type) || peer.closed();
        });
    }
    bool ClosedByServer(peers::RemotePeer& peer) {
        return Until([&] {
            peer.Poll();
            return peer.closed();
        });
    }
    bool LogIn(peers::RemotePeer& peer, const std::string& call = "W1AW", const std::string& pw = "SECRET") {
        Greet(peer);
        peer.SendLogin(0, call, pw);
        return AnswerOrClose(peer, RMT_ACCEPTED) && peer.Has(RMT_ACCEPTED);
    }
    std::string Comms() const { return dir.read("comms.txt"); }
    // An hour of ticks fills the trace file, which then goes on in "comms2.txt" and "comms3.txt".
    bool EverTraced(const std::string& text) const {
        for (const char* f : {"comms.txt", "comms2.txt", "comms3.txt"})
            if (dir.exists(f) && dir.read(f).find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

// ---- log-in matrix ----

struct LoginCase {
    const char* name;
    std::string passwords;  // "" : no passwords.csv
    std::string call, password;
    int answer;  // 104 accepted, 102 refused, 0 closed without an answer
};

class RemoteLogin : public RemoteLink, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(RemoteLogin, AnswersAsTheFileSays) {
    const LoginCase& c = GetParam();
    OpenServer("", c.passwords);
    peers::RemotePeer peer;
    Greet(peer);
    peer.SendLogin(1, c.call, c.password);
    ASSERT_TRUE(Until([&] {
        peer.Poll();
        return peer.closed() || peer.Has(RMT_ACCEPTED);
    }));
    if (c.answer == RMT_ACCEPTED) {
        ASSERT_TRUE(peer.Has(RMT_ACCEPTED));
        EXPECT_EQ(peer.First(RMT_ACCEPTED)->payload, std::string(1, '\x14'));  // "SOCK TIMEOUT" 20000 / 1000
        EXPECT_FALSE(peer.closed());
        EXPECT_EQ(RemotePresentUser(), c.call);
    } else {
        EXPECT_FALSE(peer.Has(RMT_ACCEPTED));
        EXPECT_EQ(peer.Has(RMT_BAD_PASSWORD), c.answer == RMT_BAD_PASSWORD);
        EXPECT_TRUE(peer.closed());
        EXPECT_TRUE(RemotePresentUser().empty());
    }
    // Whatever the outcome, no password reaches the trace.
    EXPECT_EQ(Comms().find(c.password), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, RemoteLogin,
    ::testing::Values(
        LoginCase{"FileLettersAreUpperCased", "W1AW,secret,\n", "W1AW", "SECRET", RMT_ACCEPTED},
        LoginCase{"SecondLineMatches", "W1AW,secret,\r\nK2XYZ,Other,x\r\n", "K2XYZ", "OTHER", RMT_ACCEPTED},
        LoginCase{"FileLettersUpToZAreUpperCased", "k2xyz,zulu,\n", "K2XYZ", "ZULU", RMT_ACCEPTED},
        LoginCase{"ClientPasswordInLowerCaseIsRefused", "W1AW,secret,\n", "W1AW", "secret", RMT_BAD_PASSWORD},
        LoginCase{"WrongPassword", "W1AW,secret,\n", "W1AW", "SECRE", RMT_BAD_PASSWORD},
        LoginCase{"UnknownCall", "W1AW,secret,\n", "N0ONE", "SECRET", RMT_BAD_PASSWORD},
        LoginCase{"LineWithOneCommaHoldsNoPassword", "W1AW,secret\n", "W1AW", "SECRET", RMT_BAD_PASSWORD},
        LoginCase{"NoPasswordsFile", "", "W1AW", "SECRET", RMT_BAD_PASSWORD},
        LoginCase{"LowerCaseCallIsMalformed", "W1AW,secret,\n", "w1aw", "SECRET", 0}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// ---- before the log-in ----

struct EarlyCase {
    const char* name;
    int type;
    std::string payload;
};

class RemoteBeforeLogin : public RemoteLink, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(RemoteBeforeLogin, AnythingButLogInLogOffAndKeepAliveClosesTheLink) {
    const EarlyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenServerOnAwakeRadio());
    peers::RemotePeer peer;
    Greet(peer);
    peer.Send(c.type, c.payload);
    ASSERT_TRUE(ClosedByServer(peer));
    EXPECT_EQ(CountPrefix("message type " + std::to_string(c.type) + " before log-in"), 1);
    // Nothing was acted on: no command for the radio, no handler of the client's requests, no keying.
    EXPECT_EQ(CountPrefix("client radio command"), 0);
    EXPECT_EQ(CountPrefix("from client"), 0);
    EXPECT_EQ(Count("keyon transmit"), 0);
    EXPECT_EQ(g_transmitting, 0);
    EXPECT_EQ(g_remotestate, 2);  // it never held the radio: the server still waits for its operator
}

INSTANTIATE_TEST_SUITE_P(
    Types, RemoteBeforeLogin,
    ::testing::Values(EarlyCase{"RadioCommand", 1, "FA00007000000;"}, EarlyCase{"Keys", 2, "CQ"},
                      EarlyCase{"FreqMode", 4, std::string(31, '\0')}, EarlyCase{"Ptt", 5, "\x01"},
                      EarlyCase{"Rts", 6, "\x01"}, EarlyCase{"AmpPower", 10, "\x01"},
                      EarlyCase{"SliceTable", 80, std::string(256, '\0')}),
    [](const ::testing::TestParamInfo<EarlyCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteLink, KeepAliveBeforeLogInKeepsTheLinkAndLogOffEndsIt) {
    OpenServer();
    peers::RemotePeer peer;
    Greet(peer);
    peer.Send(RMT_KEEPALIVE, "");
    peers::PumpFor(200);
    peer.Poll();
    EXPECT_FALSE(peer.closed());
    EXPECT_EQ(g_remotestate, 2);  // waiting to log in, it holds no slot
    // Nothing of the station goes to a peer that has not logged in.
    sendtopartner("FA00014000000;", 14, RMT_RADIO_DATA);
    peers::PumpFor(100);
    peer.Poll();
    EXPECT_FALSE(peer.Has(RMT_RADIO_DATA));
    peer.Send(RMT_LOGOFF, "");
    EXPECT_TRUE(ClosedByServer(peer));
}

TEST_F(RemoteLink, AConnectionThatNeverLogsInIsDroppedEvenWhileItSendsKeepAlives) {
    OpenServer();
    peers::RemotePeer peer;
    Greet(peer);
    for (int i = 0; i < 12; ++i) {
        peer.Send(RMT_KEEPALIVE, "");
        peers::PumpFor(5);
        advance(1000);
    }
    EXPECT_TRUE(ClosedByServer(peer));
    EXPECT_GE(Count("sock timeout"), 1);
}

// ---- lengths ----

TEST_F(RemoteLink, ABadLengthFieldOrAWrongSizedMessageClosesTheLink) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string trace;
    } cases[] = {
        {"length 0", std::string("\x00\x00", 2), "Bad length 0"},
        {"length 2512", std::string("\xd0\x09", 2), "Bad length 2512"},
        {"PTT of two bytes", std::string("\x03\x00\x05\x01\x01", 5),
         "message type 5 of 2 bytes refused, link closed"},
        {"state of 30 bytes", std::string("\x1f\x00\x04", 3) + std::string(30, '0'),
         "message type 4 of 30 bytes refused, link closed"},
        {"keep-alive with a payload", std::string("\x02\x00\x62\x00", 4),
         "message type 98 of 1 bytes refused, link closed"},
    };
    OpenServer("MULTI CLIENT=1\n");
    for (const auto& c : cases) {
        peers::RemotePeer peer;
        ASSERT_TRUE(LogIn(peer)) << c.name;
        peer.SendRaw(c.bytes);
        ASSERT_TRUE(ClosedByServer(peer)) << c.name;
        EXPECT_GE(Count(c.trace), 1) << c.name;
        advance(200);
    }
}

// ---- failed log-ins ----

TEST(RemoteLoginPause, GrowsAndIsCapped) {
    EXPECT_EQ(RemoteLoginPause(0), 0);
    EXPECT_EQ(RemoteLoginPause(1), 1);
    EXPECT_EQ(RemoteLoginPause(2), 2);
    EXPECT_EQ(RemoteLoginPause(4), 8);
    EXPECT_EQ(RemoteLoginPause(9), 256);
    EXPECT_EQ(RemoteLoginPause(10), 300);
    EXPECT_EQ(RemoteLoginPause(1000), 300);
}

TEST_F(RemoteLink, AfterAFailedLogInNoPasswordIsCheckedUntilThePauseHasPassed) {
    OpenServer("MULTI CLIENT=1\n");
    for (int i = 0; i < 3; ++i) {
        if (i > 0) advance(RemoteLoginPause(RemoteLoginFailures()) * 1000 + 1000);
        peers::RemotePeer peer;
        Greet(peer);
        peer.SendLogin(0, "W1AW", "GUESS" + std::to_string(i));
        ASSERT_TRUE(ClosedByServer(peer));
        EXPECT_TRUE(peer.Has(RMT_BAD_PASSWORD));
    }
    EXPECT_EQ(RemoteLoginFailures(), 3);
    // A fourth attempt at once: even the right password is refused without being looked at, and closed
    // unanswered, as nobody can say whether it was wrong.
    {
        peers::RemotePeer peer;
        Greet(peer);
        const int checks = Count("checkpw good open");
        peer.SendLogin(0, "W1AW", "SECRET");
        ASSERT_TRUE(ClosedByServer(peer));
        EXPECT_FALSE(peer.Has(RMT_BAD_PASSWORD));
        EXPECT_EQ(Count("checkpw good open"), checks);
        EXPECT_EQ(CountPrefix("log-in of W1AW refused unchecked"), 1);
    }
    advance(RemoteLoginPause(3) * 1000 + 1000);
    peers::RemotePeer peer;
    EXPECT_TRUE(LogIn(peer));
    EXPECT_EQ(RemoteLoginFailures(), 0);
}

// A stranger guesses from 127.0.0.3 as long as the server checks at all; the operator's own log-in
// from 127.0.0.4 is checked at once, while the stranger's address goes on waiting for that call sign.
TEST_F(RemoteLink, WrongPasswordsFromOneAddressNeverHoldBackTheOperatorFromAnother) {
    OpenServer();
    auto tryFrom = [&](const std::string& from, const std::string& pw) {
        peers::RemotePeer peer;
        EXPECT_TRUE(peer.Connect(port, from));
        EXPECT_TRUE(Until([&] { return peer.Poll() || peer.Has(RMT_HELLO); }));
        peer.SendLogin(0, "W1AW", pw);
        EXPECT_TRUE(AnswerOrClose(peer, RMT_ACCEPTED));
        EXPECT_TRUE(Until([&] { return peer.Poll() || peer.Has(RMT_ACCEPTED); }));
        return peer.Has(RMT_ACCEPTED) ? RMT_ACCEPTED : peer.Has(RMT_BAD_PASSWORD) ? RMT_BAD_PASSWORD : 0;
    };
    for (int i = 0; i < 10; ++i) {
        advance(RemoteLoginPause(RemoteLoginFailures()) * 1000 + 1000);
        EXPECT_EQ(tryFrom("127.0.0.3", "GUESS" + std::to_string(i)), RMT_BAD_PASSWORD);
    }
    EXPECT_TRUE(EverTraced("failed log-in 10 in a row; next check in 300 s"));
    // The right password from the stranger's address is not even looked at (closed unanswered)...
    const int checks = Count("checkpw good open");
    EXPECT_EQ(tryFrom("127.0.0.3", "SECRET"), 0);
    EXPECT_EQ(Count("checkpw good open"), checks);
    EXPECT_TRUE(EverTraced("log-in of W1AW refused unchecked: 10 failed log-ins"));
    // ...while the operator, elsewhere, is let in at once.
    peers::RemotePeer op;
    ASSERT_TRUE(op.Connect(port, "127.0.0.4"));
    ASSERT_TRUE(Until([&] { return op.Poll() || op.Has(RMT_HELLO); }));
    op.SendLogin(0, "W1AW", "SECRET");
    ASSERT_TRUE(AnswerOrClose(op, RMT_ACCEPTED));
    EXPECT_TRUE(op.Has(RMT_ACCEPTED));
    EXPECT_EQ(RemotePresentUser(), "W1AW");
}

TEST_F(RemoteLink, FailedLogInsAreForgottenAnHourAfterTheLast) {
    OpenServer("MULTI CLIENT=1\n");
    for (int i = 0; i < 10; ++i) {
        advance(RemoteLoginPause(RemoteLoginFailures()) * 1000 + 1000);
        peers::RemotePeer peer;
        Greet(peer);
        peer.SendLogin(0, "W1AW", "GUESS");
        ASSERT_TRUE(ClosedByServer(peer));
    }
    ASSERT_EQ(RemoteLoginFailures(), 10);
    advance(3601 * 1000);
    peers::RemotePeer peer;
    Greet(peer);
    peer.SendLogin(0, "W1AW", "GUESS");
    ASSERT_TRUE(ClosedByServer(peer));
    EXPECT_TRUE(peer.Has(RMT_BAD_PASSWORD));
    EXPECT_EQ(RemoteLoginFailures(), 1);
    EXPECT_GE(Count("failed log-in 1 in a row; next check in 1 s"), 1);
}

// Refusals answer at once and close on their own: nothing else of the program waits behind them.
TEST_F(RemoteLink, ABurstOfRefusedLogInsHoldsNothingUp) {
    OpenServer("MULTI CLIENT=1\n");
    // Only real time passes here, never the program's clock: every answer must come without it.
    auto pumpUntil = [&](const std::function<bool()>& pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!pred() && std::chrono::steady_clock::now() < end) peers::PumpFor(5);
        return pred();
    };
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<peers::RemotePeer>> strangers;
        for (int i = 0; i < 6; ++i) {
            strangers.push_back(std::make_unique<peers::RemotePeer>());
            ASSERT_TRUE(strangers.back()->Connect(port, "127.0.0.3"));
            peers::PumpFor(1);
        }
        ASSERT_TRUE(pumpUntil([&] {
            for (auto& p : strangers)
                if (!(p->Poll() || p->Has(RMT_HELLO))) return false;
            return true;
        }));
        for (int i = 0; i < 6; ++i) strangers[i]->SendLogin(0, i % 2 ? "W1AW" : "K2XYZ", "GUESS");
        // Each is answered, or closed unanswered when not checked.
        ASSERT_TRUE(pumpUntil([&] {
            for (auto& p : strangers)
                if (!(p->Poll() || p->Has(RMT_BAD_PASSWORD))) return false;
            return true;
        })) << "round "
            << round;
    }
    EXPECT_EQ(Count("failed log-in 1 in a row; next check in 1 s"), 2);
    EXPECT_EQ(CountPrefix("log-in of "), 22);  // the others refused unchecked
    EXPECT_FALSE(UiStepsHolding());
    bool ran = false;
    UiThen([&] { ran = true; });
    EXPECT_TRUE(ran);
}

// ---- guessing from many addresses ----

namespace {

// A client that logs in as the program's own does: it connects from its address, answers the greeting
// with its log-in and, dropped without an answer, connects again. The answers "bad password" it got are
// the passwords the server checked for it.
struct Guesser {
    std::string from, call, password;
    peers::RemotePeer peer;
    bool connected = false, sent = false, accepted = false;
    int refused = 0;

    Guesser(std::string f, std::string c, std::string pw)
        : from(std::move(f)), call(std::move(c)), password(std::move(pw)) {}
    // Takes the answer or the loss of the last try, and tries again.
    void Redial(int port) {
        if (accepted) return;
        if (connected) {
            const bool closed = peer.Poll();
            if (peer.Has(RMT_ACCEPTED)) {
                accepted = true;
                return;
            }
            const bool bad = peer.Has(RMT_BAD_PASSWORD);
            if (!bad && !closed) return;
            refused += bad ? 1 : 0;
            peer.Close();
        }
        connected = peer.Connect(port, from);
        sent = false;
    }
    void AnswerGreeting() {
        if (!connected || sent || accepted) return;
        peer.Poll();
        if (!peer.Has(RMT_HELLO)) return;
        peer.SendLogin(0, call, password);
        sent = true;
    }
};

}  // namespace

class RemoteGuessing : public RemoteLink {
  protected:
    static constexpr int kStepMs = 250;
    std::vector<std::unique_ptr<Guesser>> crowd;

    // A crowd guessing the password of W1AW, one guesser to each of its addresses (127.1.x.y).
    void Gather(int addresses) {
        for (int i = 0; i < addresses; ++i)
            crowd.push_back(std::make_unique<Guesser>(
                "127.1." + std::to_string(i / 200) + "." + std::to_string(1 + i % 200), "W1AW", "GUESS"));
    }
    // One step of the program's clock, each guesser (and the others given) having its try; the program is
    // given pumpMs of real time to take each half of it.
    void Round(const std::vector<Guesser*>& others = {}, int pumpMs = 2) {
        std::vector<Guesser*> all = others;
        for (auto& g : crowd) all.push_back(g.get());
        for (Guesser* g : all) g->Redial(port);
        peers::PumpFor(pumpMs);
        for (Guesser* g : all) g->AnswerGreeting();
        peers::PumpFor(pumpMs);
        advance(kStepMs);
    }
    int CrowdChecks() const {
        int n = 0;
        for (const auto& g : crowd) n += g->refused;
        return n;
    }
    // Program-clock milliseconds until the client is let in while the crowd goes on; -1 past limitMs.
    int TimeToLogIn(Guesser& op, int limitMs) {
        const std::int64_t start = platform::ClockNowMs();
        while (platform::ClockNowMs() - start <= limitMs) {
            const int ms = static_cast<int>(platform::ClockNowMs() - start);
            Round({&op}, 20);
            if (op.peer.Poll(), op.peer.Has(RMT_ACCEPTED)) return ms;
        }
        return -1;
    }
};

// One address guessing K2XYZ's password for a minute sets what any number of addresses may get of W1AW's
// in the same time; the operator still comes in from where he logged in before within 2 s and from a new
// address within 10 s, while the crowd goes on.
TEST_F(RemoteGuessing, ACrowdOfAddressesGetsNoMoreChecksThanOneAndTheOperatorStillComesIn) {
    constexpr int kMinuteRounds = 60000 / kStepMs;
    OpenServer("MULTI CLIENT=1\nSOCK TIMEOUT=200000\n");
    // The operator has logged in from home before.
    {
        Guesser home("127.0.1.1", "W1AW", "SECRET");
        ASSERT_GE(TimeToLogIn(home, 2000), 0);
        home.peer.Send(RMT_LOGOFF, "");
        ASSERT_TRUE(ClosedByServer(home.peer));
    }
    Guesser lone("127.2.0.1", "K2XYZ", "GUESS");
    for (int i = 0; i < kMinuteRounds; ++i) Round({&lone});
    ASSERT_GE(lone.refused, 3);

    Gather(64);
    for (int i = 0; i < kMinuteRounds; ++i) Round();
    EXPECT_LE(CrowdChecks(), lone.refused) << "64 addresses against one";
    for (const auto& g : crowd) EXPECT_FALSE(g->accepted);

    Guesser home("127.0.1.1", "W1AW", "SECRET");
    const int fromHome = TimeToLogIn(home, 10000);
    EXPECT_GE(fromHome, 0);
    EXPECT_LE(fromHome, 2000);
    home.peer.Send(RMT_LOGOFF, "");
    for (int i = 0; i < 4; ++i) Round();
    Guesser away("127.0.2.1", "W1AW", "SECRET");
    const int fromAway = TimeToLogIn(away, 20000);
    EXPECT_GE(fromAway, 0);
    EXPECT_LE(fromAway, 10000);
    std::printf("checks in a minute: one address %d, 64 addresses %d; operator in after %d ms from home, %d ms "
                "from a new address\n",
                lone.refused, CrowdChecks(), fromHome, fromAway);
}

// Right after a stranger's first guess, two more addresses new to the call sign log in: a second
// stranger's, then the operator's. Neither is answered at once; when the turn of new addresses comes the
// operator, who showed up last, is let in first, before his connection's time to log in is over; the
// stranger is answered after him.
TEST_F(RemoteGuessing, AfterAGuessTheNewAddressThatCameLastIsCheckedFirstWhenTheTurnComes) {
    OpenServer("MULTI CLIENT=1\n");
    Guesser first("127.0.0.3", "W1AW", "GUESS");
    for (int i = 0; i < 8 && first.refused == 0; ++i) Round({&first});
    ASSERT_EQ(first.refused, 1);
    first.peer.Close();
    Guesser second("127.0.0.5", "W1AW", "GUESS2");
    Round({&second});
    Guesser op("127.0.0.4", "W1AW", "SECRET");
    Round({&second, &op});
    peers::PumpFor(20);
    second.peer.Poll();
    op.peer.Poll();
    ASSERT_TRUE(second.sent && op.sent);
    EXPECT_FALSE(second.peer.Has(RMT_BAD_PASSWORD) || second.peer.closed());
    EXPECT_FALSE(op.peer.Has(RMT_ACCEPTED) || op.peer.closed());
    // Had the stranger been checked first, his failure would have put the operator off past his time.
    const std::int64_t start = platform::ClockNowMs();
    while (!op.peer.Has(RMT_ACCEPTED) && !op.peer.closed() && platform::ClockNowMs() - start < 12000) {
        advance(kStepMs);
        peers::PumpFor(5);
        op.peer.Poll();
    }
    const std::int64_t waited = platform::ClockNowMs() - start;
    ASSERT_TRUE(op.peer.Has(RMT_ACCEPTED)) << "after " << waited << " ms";
    EXPECT_LT(waited, 10000);
    ASSERT_TRUE(AnswerOrClose(second.peer, RMT_BAD_PASSWORD));
    EXPECT_TRUE(second.peer.Has(RMT_BAD_PASSWORD));
}

// A stranger who connects and sits there, from one address and many times over, reconnecting whenever
// dropped: the operator still connects, logs in and keeps the radio.
class RemoteStranger : public RemoteLink, public ::testing::WithParamInterface<bool> {};

TEST_P(RemoteStranger, AConnectionThatHasNotLoggedInHoldsNoSlot) {
    OpenServer(std::string(GetParam() ? "MULTI CLIENT=1\n" : "") + "SOCK TIMEOUT=200000\n");
    std::vector<std::unique_ptr<peers::RemotePeer>> strangers;
    int reconnects = 0;
    auto hold = [&] {
        for (auto& p : strangers) {
            if (!p->Poll()) continue;
            // Dropped: straight back (refused at once without "MULTI CLIENT" while the operator is on).
            if (p->Connect(port, "127.0.0.3")) ++reconnects;
            peers::PumpFor(1);
        }
    };
    for (int i = 0; i < 10; ++i) {  // more than the server keeps waiting at once
        strangers.push_back(std::make_unique<peers::RemotePeer>());
        ASSERT_TRUE(strangers.back()->Connect(port, "127.0.0.3"));
        peers::PumpFor(2);
        hold();
    }
    peers::RemotePeer op;
    ASSERT_TRUE(op.Connect(port, "127.0.0.4"));
    ASSERT_TRUE(Until([&] {
        hold();
        return op.Poll() || op.Has(RMT_HELLO);
    }));
    ASSERT_TRUE(op.Has(RMT_HELLO));
    for (int i = 0; i < 4; ++i) {
        auto extra = std::make_unique<peers::RemotePeer>();
        extra->Connect(port, "127.0.0.3");
        strangers.push_back(std::move(extra));
        peers::PumpFor(2);
        hold();
    }
    op.SendLogin(0, "W1AW", "SECRET");
    ASSERT_TRUE(Until([&] {
        hold();
        return op.Poll() || op.Has(RMT_ACCEPTED);
    }));
    ASSERT_TRUE(op.Has(RMT_ACCEPTED));
    // The strangers' time to log in runs out again and again; they come back; the operator stays.
    for (int round = 0; round < 4; ++round) {
        for (int s = 0; s < 11; ++s) {
            op.Send(RMT_KEEPALIVE, "");
            peers::PumpFor(2);
            advance(1000);
            hold();
        }
        op.Poll();
        ASSERT_FALSE(op.closed()) << "round " << round;
    }
    EXPECT_EQ(g_remotestate, 3);
    EXPECT_EQ(g_remoteaccepted, 1);
    EXPECT_EQ(RemotePresentUser(), "W1AW");
    EXPECT_GE(reconnects, 1);
    // With "MULTI CLIENT" the strangers were let in again and again, each pushing out only its own kind.
    if (GetParam()) {
        EXPECT_TRUE(EverTraced("newcomer dropped for a later one"));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RemoteStranger, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MultiClient" : "SingleUser");
                         });

TEST_F(RemoteLink, AStrangersBareConnectionIsNoStationWaiting) {
    OpenServer("MULTI CLIENT=1\nSOCK TIMEOUT=200000\n");
    peers::RemotePeer op;
    ASSERT_TRUE(LogIn(op));
    peers::RemotePeer stranger;
    ASSERT_TRUE(stranger.Connect(port, "127.0.0.3"));
    ASSERT_TRUE(Until([&] { return stranger.Poll() || stranger.Has(RMT_HELLO); }));
    // Two idle minutes of the operator, the stranger reconnecting whenever its time runs out.
    for (int i = 0; i < 120; ++i) {
        op.Send(RMT_KEEPALIVE, "");
        peers::PumpFor(1);
        advance(1000);
        RemoteServerPoll();
        if (stranger.Poll()) stranger.Connect(port, "127.0.0.3");
    }
    op.Poll();
    EXPECT_FALSE(op.closed());
    EXPECT_FALSE(op.Has(RMT_LOGOFF));
    EXPECT_FALSE(EverTraced("W1AW logged off by the server: idle while another station waits"));
    EXPECT_EQ(g_remoteaccepted, 1);
}

// ---- after the log-in ----

class RemoteRetune : public RemoteLink, public ::testing::WithParamInterface<bool> {};

TEST_P(RemoteRetune, RetunesAndTransmitFollowThisStationsRangeAndLicence) {
    OpenServer(GetParam() ? "MULTI CLIENT=1\n" : "");
    g_radioawake = 1;
    g_k2 = 70;
    g_licenseclass = 3;  // this station's own class: no phone on 20 metres
    peers::RemotePeer peer;
    Greet(peer);
    peer.SendLogin(0, "W1AW", "SECRET");  // the client says it holds the highest class
    ASSERT_TRUE(AnswerOrClose(peer, RMT_ACCEPTED));
    ASSERT_TRUE(peer.Has(RMT_ACCEPTED));

    // A frequency this station may not tune is refused; one it may goes to the radio.
    peer.Send(RMT_RADIO_DATA, "FA00100000000;");
    ASSERT_TRUE(Until([&] { return CountPrefix("remote retune to 100.000000 refused") == 1; }));
    const int sent = Count("SendToRadioActual 1");
    peer.Send(RMT_RADIO_DATA, "FA00014200000;");
    ASSERT_TRUE(Until([&] { return Count("SendToRadioActual 1") == sent + 1; }));

    // The client's state message tunes this station only inside its range.
    std::string state(31, '\0');
    state[0] = MODE_USB;
    std::snprintf(&state[1], 12, "%011.0f", 100e6);
    state[13] = MODE_USB;
    std::snprintf(&state[14], 12, "%011.0f", 14.25e6);
    peer.Send(RMT_FREQ_MODE, state);
    ASSERT_TRUE(Until([&] { return CountPrefix("remote retune to 100.000000 / 14.250000 refused") == 1; }));
    EXPECT_NE(radio_freq, 100.0);
    std::snprintf(&state[1], 12, "%011.0f", 14.2e6);
    peer.Send(RMT_FREQ_MODE, state);
    ASSERT_TRUE(Until([&] { return Count("new freq or mode") == 1; }));
    EXPECT_DOUBLE_EQ(radio_freq, 14.2);

    // Phone on 14.200 is outside this station's class: the key request and a raw "TX" are refused.
    g_split = 0;
    peer.Send(RMT_PTT, "\x01");
    ASSERT_TRUE(Until([&] { return Count("remote transmit refused: no transmit privilege here") == 1; }));
    peer.Send(RMT_RADIO_DATA, "TX;");
    ASSERT_TRUE(Until([&] { return Count("remote transmit refused: no transmit privilege here") == 2; }));
    EXPECT_EQ(Count("keyon transmit"), 0);
    // With the highest class here, the same request keys the radio.
    g_licenseclass = 0;
    peer.Send(RMT_PTT, "\x01");
    ASSERT_TRUE(Until([&] { return Count("keyon transmit") == 1; }));
    peer.Poll();
    EXPECT_FALSE(peer.closed());

    // The client's class is only written to the call log.
    peer.Send(RMT_LOGOFF, "");
    ASSERT_TRUE(ClosedByServer(peer));
    const std::string log = dir.read("calllog.txt");
    EXPECT_NE(log.find("W1AW license class Extra, logged on at "), std::string::npos) << log;
    EXPECT_NE(log.find("W1AW license class Extra, logged off at "), std::string::npos) << log;
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("calllog.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

INSTANTIATE_TEST_SUITE_P(Modes, RemoteRetune, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MultiClient" : "SingleUser");
                         });

TEST_F(RemoteLink, TenTecRecordsAreReadBeforeTheyReachTheRadio) {
    ASSERT_NO_FATAL_FAILURE(OpenServerOnAwakeRadio());
    g_tentec = 2;  // a Jupiter: VFO records 'A'/'B' with four bytes of Hz, keyed by "Q1"
    OnTwentyMetresWithoutPhone();
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    const int sent = Count("SendToRadioActual 1");
    peer.Send(RMT_RADIO_DATA, "Q1\r");
    ASSERT_TRUE(Until([&] { return Count("remote transmit refused: no transmit privilege here") == 1; }));
    peer.Send(RMT_RADIO_DATA, std::string("A\x02\x62\x5a\x00\r", 6));  // 40 MHz
    ASSERT_TRUE(Until([&] { return CountPrefix("remote record refused (frequency)") == 1; }));
    peer.Send(RMT_RADIO_DATA, std::string("A\x00\xd8\xac\xc0", 5));  // no CR
    ASSERT_TRUE(Until([&] { return CountPrefix("remote record refused (length)") == 1; }));
    EXPECT_EQ(Count("SendToRadioActual 1"), sent);
    peer.Send(RMT_RADIO_DATA, std::string("A\x00\xd8\xac\xc0\r", 6));  // 14.2 MHz
    ASSERT_TRUE(Until([&] { return Count("SendToRadioActual 1") == sent + 1; }));
    peer.Poll();
    EXPECT_FALSE(peer.closed());
}

// A Ten-Tec radio on the server's port: what it sends reaches the logged-in client as radio data.
TEST_F(RemoteLink, TheTenTecRadiosOwnRecordsReachTheClient) {
    peers::PtyTenTec radio;
    ASSERT_TRUE(radio.ok());
    OpenServerWith("", "COMPORT=" + radio.path() + "\n");
    RemoteServerPoll();
    ASSERT_EQ(g_remotestate, 2);
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    ASSERT_TRUE(Until([] { return g_remotestate == 3; }));
    const std::string record = "S0912\r";
    radio.Inject(record);
    auto heard = [&] {
        peer.Poll();
        std::string data;
        for (const auto& f : peer.frames())
            if (f.type == RMT_RADIO_DATA) data += f.payload;
        return data.find(record) != std::string::npos;
    };
    EXPECT_TRUE(Until(heard, 10000));
}

TEST_F(RemoteLink, OmniSevenCwTextAndTunerCycleNeedThePrivilege) {
    ASSERT_NO_FATAL_FAILURE(OpenServerOnAwakeRadio());
    g_omni7 = 1;
    OnTwentyMetresWithoutPhone();
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    const int sent = CountPrefix("client radio command");
    peer.Send(RMT_RADIO_DATA, std::string("C2K\x01\x45\r", 6));  // one CW character, "E"
    ASSERT_TRUE(Until([&] { return Count("remote transmit refused: no transmit privilege here") == 1; }));
    peer.Send(RMT_RADIO_DATA, "C2A\r");  // the tuner's tune
    ASSERT_TRUE(Until([&] { return Count("remote transmit refused: no transmit privilege here") == 2; }));
    EXPECT_EQ(CountPrefix("client radio command"), sent);
    // Clearing the CW buffer puts no carrier out.
    peer.Send(RMT_RADIO_DATA, std::string("C2K\x02\xff\r", 6));
    ASSERT_TRUE(Until([&] { return CountPrefix("client radio command") == sent + 1; }));
}

// ---- every command that can make the radio transmit needs this station's privilege ----

struct KeyingCase {
    const char* name;
    int k2, yaesu;
    std::string command;
};

class RemoteKeyingCommand : public RemoteLink, public ::testing::WithParamInterface<KeyingCase> {};

TEST_P(RemoteKeyingCommand, IsRefusedWithoutThePrivilegeAndPassesWithIt) {
    const KeyingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenServerOnAwakeRadio());
    g_k2 = c.k2;
    g_yaesu = c.yaesu;
    OnTwentyMetresWithoutPhone();
    g_split = 0;
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    const int sent = CountPrefix("client radio command");
    peer.Send(RMT_RADIO_DATA, c.command);
    ASSERT_TRUE(Until([&] { return Count("remote transmit refused: no transmit privilege here") == 1; }));
    // Hidden behind a harmless query it is refused all the same.
    peer.Send(RMT_RADIO_DATA, "IF;" + c.command);
    ASSERT_TRUE(Until([&] { return Count("remote transmit refused: no transmit privilege here") == 2; }));
    EXPECT_EQ(CountPrefix("client radio command"), sent);
    // The same command from the highest class goes to the radio.
    g_licenseclass = 0;
    peer.Send(RMT_RADIO_DATA, c.command);
    ASSERT_TRUE(Until([&] { return CountPrefix("client radio command") == sent + 1; }));
    peer.Poll();
    EXPECT_FALSE(peer.closed());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RemoteKeyingCommand,
    ::testing::Values(
        KeyingCase{"KenwoodKey", 70, 0, "TX;"}, KeyingCase{"KenwoodCwText", 70, 0, "KY CQ CQ;"},
        KeyingCase{"ElecraftCwText", 100, 0, "KY E;"}, KeyingCase{"K4CwText", 110, 0, "KYWCQ;"},
        KeyingCase{"PowerSdrCwBlock", 75, 0, "KY CQ DE W1AW              ;"},
        KeyingCase{"PowerSdrTune", 75, 0, "ZZTU1;"}, KeyingCase{"KenwoodTunerStart", 70, 0, "AC111;"},
        KeyingCase{"YaesuTunerStart", 80, 20, "AC002;"}, KeyingCase{"YaesuMox", 80, 20, "MX1;"},
        KeyingCase{"KenwoodVoiceMessage", 70, 0, "PB1;"}, KeyingCase{"YaesuVoiceMessage", 80, 20, "PB02;"},
        KeyingCase{"K3TuneHold", 100, 0, "SWH16;"}, KeyingCase{"K3TunerTune", 100, 0, "SWT19;"},
        KeyingCase{"Kx3TunerTune", 100, 0, "SWT44;"}, KeyingCase{"K3MessagePlay", 100, 0, "SWT21;"},
        KeyingCase{"K2Tune", 1, 0, "SW20;"}, KeyingCase{"K4TunerTune", 110, 0, "TU3;"},
        KeyingCase{"KenwoodTransmitState", 70, 0, "TQ1;"},
        // The radio takes it once a later message brings the ";".
        KeyingCase{"KenwoodKeyWithoutItsSemicolon", 70, 0, "TX"}),
    [](const ::testing::TestParamInfo<KeyingCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteLink, QueriesAndStopsOfTheKeyingCommandsNeedNoPrivilege) {
    ASSERT_NO_FATAL_FAILURE(OpenServerOnAwakeRadio());
    g_k2 = 70;
    OnTwentyMetresWithoutPhone();
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    const int sent = CountPrefix("client radio command");
    // The buffer query, an abort of the CW text, receive, the tuner stopped, a message stopped.
    peer.Send(RMT_RADIO_DATA, "KY;KY @;RX;AC000;AC110;PB0;ZZTU0;ZZKY;");
    ASSERT_TRUE(Until([&] { return CountPrefix("client radio command") == sent + 1; }));
    EXPECT_EQ(Count("remote transmit refused: no transmit privilege here"), 0);
}

// Switch taps of the same length as the tune and message taps that only change receive settings.
TEST_F(RemoteLink, ElecraftSwitchTapsThatCannotTransmitNeedNoPrivilege) {
    ASSERT_NO_FATAL_FAILURE(OpenServerOnAwakeRadio());
    g_k2 = 100;
    OnTwentyMetresWithoutPhone();
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    const int sent = CountPrefix("client radio command");
    // The receive antenna tap and the manual notch hold.
    peer.Send(RMT_RADIO_DATA, "SWT25;SWH32;");
    ASSERT_TRUE(Until([&] { return CountPrefix("client radio command") == sent + 1; }));
    EXPECT_EQ(Count("remote transmit refused: no transmit privilege here"), 0);
}

TEST_F(RemoteLink, ASecondClientIsToldWhoHasTheRadioAndTheFirstStays) {
    OpenServer("MULTI CLIENT=1\nSOCK TIMEOUT=200000\n");
    peers::RemotePeer first;
    ASSERT_TRUE(LogIn(first));
    advance(125 * 1000);  // about two minutes on the air
    peers::RemotePeer second;
    EXPECT_FALSE(LogIn(second, "K2XYZ", "OTHER"));
    ASSERT_TRUE(ClosedByServer(second));
    const peers::RemoteFrame* inUse = second.First(RMT_IN_USE);
    ASSERT_NE(inUse, nullptr);
    EXPECT_EQ(inUse->payload, "W1AW" + Nul() + std::string(1, '\x02'));
    EXPECT_EQ(second.frames().size(), 2u);  // the hello and the answer
    first.Poll();
    EXPECT_FALSE(first.closed());
    EXPECT_EQ(g_remotestate, 3);
    EXPECT_EQ(g_remoteaccepted, 1);
}

// A server for one client stops listening when that client leaves, and its status says the link is lost.
TEST_F(RemoteLink, WhenItsOneClientLeavesTheServerShowsLostConnection) {
    OpenServer();
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    CWnd* status = g_dialogbar.GetDlgItem(1244);
    ASSERT_NE(status, nullptr);
    const std::string connected = status->GetWindowTextString();
    peer.Close();
    ASSERT_TRUE(Until([&] { return status->GetWindowTextString() != connected; }));
    EXPECT_EQ(status->GetWindowTextString(), "Lost Connection");
}

// The minutes a refused station is told are the present user's time on the air, rounded to the nearest
// minute and at least one.
TEST_F(RemoteLink, TheInUseAnswerRoundsThePresentUsersTimeToTheNearestMinute) {
    OpenServer("MULTI CLIENT=1\nSOCK TIMEOUT=200000\n");
    peers::RemotePeer first;
    ASSERT_TRUE(LogIn(first));
    const struct {
        int secondsOnAir;
        char minutes;
    } rows[] = {{20, 1}, {89, 1}, {90, 2}};
    int onAir = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.secondsOnAir);
        advance(static_cast<DWORD>(row.secondsOnAir - onAir) * 1000);
        onAir = row.secondsOnAir;
        peers::RemotePeer other;
        EXPECT_FALSE(LogIn(other, "K2XYZ", "OTHER"));
        ASSERT_TRUE(ClosedByServer(other));
        const peers::RemoteFrame* inUse = other.First(RMT_IN_USE);
        ASSERT_NE(inUse, nullptr);
        EXPECT_EQ(inUse->payload, "W1AW" + Nul() + std::string(1, row.minutes));
    }
}

TEST_F(RemoteLink, TheServerEndsASessionAfterAnHourAndLocksTheCallForHalfAnHour) {
    OpenServer("MULTI CLIENT=1\nSOCK TIMEOUT=200000\n");
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    for (int s = 0; s < 3599; s += 60) {
        advance(60 * 1000);
        peer.Send(RMT_KEEPALIVE, "");
        peers::PumpFor(2);
        RemoteServerPoll();
    }
    peer.Poll();
    ASSERT_FALSE(peer.closed());
    advance(10 * 1000);
    RemoteServerPoll();
    ASSERT_TRUE(ClosedByServer(peer));
    EXPECT_TRUE(peer.Has(RMT_LOGOFF));
    EXPECT_TRUE(EverTraced("W1AW logged off by the server: an hour"));
    // Back at once: refused; after the lock, accepted.
    peers::RemotePeer again;
    EXPECT_FALSE(LogIn(again));
    EXPECT_TRUE(again.Has(RMT_BAD_PASSWORD));
    EXPECT_TRUE(EverTraced("log-in of W1AW refused: locked"));
    advance(1800 * 1000);
    peers::RemotePeer later;
    EXPECT_TRUE(LogIn(later));
}

// ---- the client side ----

class RemoteClient : public RemoteLink {
  protected:
    peers::RemotePeer server;
    void OpenClient(const std::string& extra = "") {
        ASSERT_TRUE(server.Listen());
        Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(server.port()) +
             "\nTCP RADIO IP=127.0.0.1\nMULTI PASSWORD=Secret1\nCALLSIGN=w1aw\n" + extra +
             "[SPECIAL]\nTRACE=3\n[INTERFACE]\nOPERATOR CLIENT=1\n");
        ASSERT_TRUE(Until([&] {
            RemoteClientPoll();
            return server.Accept();
        }));
        ASSERT_TRUE(Until([&] { return g_remotestate == 3; }));
    }
    bool ServerGot(int type) {
        return Until([&] {
            server.Poll();
            return server.Has(type);
        });
    }
};

TEST_F(RemoteClient, LogsInOnTheHelloWithoutShowingItsPassword) {
    OpenClient();
    // Before the log-in nothing but keep-alive and log-in goes out.
    sendtopartner("FA00014000000;", 14, RMT_RADIO_DATA);
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    EXPECT_EQ(server.First(RMT_LOGIN)->payload, std::string(1, '\0') + "W1AW" + Nul() + "Secret1" + Nul());
    EXPECT_FALSE(server.Has(RMT_RADIO_DATA));
    EXPECT_EQ(Comms().find("Secret1"), std::string::npos);
    EXPECT_EQ(Comms().find("536563726574"), std::string::npos);  // nor in a hex dump
    // Accepted with 3 seconds: the client keeps its own 20 s.
    server.Send(RMT_ACCEPTED, "\x03");
    ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
    advance(19000);
    EXPECT_EQ(g_remotestate, 3);
    advance(1500);
    EXPECT_EQ(Count("sock timeout"), 1);
}

TEST_F(RemoteLink, WithoutAServerAddressTheClientStaysOffAndSaysWhy) {
    Open("[OPERATING STATUS]\nMULTI PASSWORD=Secret1\n[INTERFACE]\nOPERATOR CLIENT=1\n");
    EXPECT_EQ(g_tcpradioip, "");
    for (int i = 0; i < 3; ++i) {
        RemoteClientPoll();
        advance(1000);
    }
    EXPECT_EQ(Count("starting connect"), 0);
    EXPECT_EQ(Count("gethostbyname failed"), 0);
    EXPECT_EQ(Count("no server address (\"TCP RADIO IP\"): the remote link stays off"), 1);
    ASSERT_NE(g_dialogbar.GetDlgItem(1244), nullptr);
    EXPECT_EQ(g_dialogbar.GetDlgItem(1244)->GetWindowTextString(), "No Server Address");
    EXPECT_NE(g_remotestate, 2);
}

// A multi-client session that logs on by itself at start stays on while the seconds pass: only the
// operator's log-off ends it.
TEST_F(RemoteClient, AMultiClientSessionLoggedOnAtStartStaysOn) {
    OpenClient("MULTI CLIENT=1\nAUTO LOGON=1\n");
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    server.Send(RMT_ACCEPTED, "\x03");
    ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
    for (int i = 0; i < 3; ++i) {
        server.Send(RMT_KEEPALIVE, "");
        advance(1000);
    }
    server.Poll();
    EXPECT_FALSE(server.Has(RMT_LOGOFF));
    EXPECT_FALSE(server.closed());
    EXPECT_EQ(g_remotestate, 3);
}

// The server named by a host name whose lookup hangs: the window's clock and the client's polls go on, no
// connect starts, and once the name answers the next poll reaches the server.
TEST_F(RemoteClient, AServerHostNameThatDoesNotAnswerHoldsNeitherTheClockNorTheLaterConnect) {
    auto resolver = testsupport::HeldResolver::Install();
    ASSERT_TRUE(server.Listen());
    Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(server.port()) +
         "\nTCP RADIO IP=server.radio.test\nMULTI PASSWORD=Secret1\nCALLSIGN=w1aw\n[SPECIAL]\nTRACE=3\n"
         "[INTERFACE]\nOPERATOR CLIENT=1\n");
    ASSERT_TRUE(Until([&] {
        RemoteClientPoll();
        return resolver->Asked("server.radio.test");
    }));
    const DWORD before = GetTickCount();
    for (int i = 0; i < 5; ++i) {
        RemoteClientPoll();
        advance(1000);
    }
    EXPECT_EQ(GetTickCount() - before, 5000u);
    EXPECT_FALSE(resolver->GuardRanOut()) << "the window waited on the lookup";
    EXPECT_GE(Count("server host name lookup running"), 5);
    EXPECT_EQ(Count("starting connect"), 0);
    EXPECT_FALSE(server.Accept());

    resolver->Release("server.radio.test", "127.0.0.1");
    ASSERT_TRUE(Until([&] {
        RemoteClientPoll();
        return server.Accept();
    }));
    ASSERT_TRUE(Until([&] { return g_remotestate == 3; }));
    EXPECT_EQ(CountPrefix("radio ip 7f000001"), 1);
}

// A server name whose lookup found nothing is looked up again at the next connect attempt, so a name that
// comes to answer later reaches the server.
TEST_F(RemoteClient, AServerHostNameThatFailedOnceIsLookedUpAgainAtTheNextAttempt) {
    auto resolver = testsupport::HeldResolver::Install();
    ASSERT_TRUE(server.Listen());
    resolver->Release("server.radio.test", "0.0.0.0");  // no address found
    Open("[OPERATING STATUS]\nTCP PORT=" + std::to_string(server.port()) +
         "\nTCP RADIO IP=server.radio.test\nMULTI PASSWORD=Secret1\nCALLSIGN=w1aw\n[SPECIAL]\nTRACE=3\n"
         "[INTERFACE]\nOPERATOR CLIENT=1\n");
    ASSERT_TRUE(Until([&] {
        RemoteClientPoll();
        advance(1000);
        return Count("gethostbyname failed") >= 1;
    }));
    EXPECT_EQ(Count("starting connect"), 0);

    resolver->Release("server.radio.test", "127.0.0.1");
    ASSERT_TRUE(Until([&] {
        RemoteClientPoll();
        advance(1000);
        return server.Accept();
    }));
    ASSERT_TRUE(Until([&] { return g_remotestate == 3; }));
    EXPECT_EQ(CountPrefix("radio ip 7f000001"), 1);
}

TEST_F(RemoteClient, AServerOfANewerVersionIsNotLoggedInto) {
    OpenClient();
    std::vector<std::string> shown;
    platform::SetMessageBoxScript([&](const std::string&, const std::string& text, UINT) {
        shown.push_back(text);
        return IDOK;
    });
    server.Send(RMT_HELLO, "\x0c");
    ASSERT_TRUE(Until([&] { return !shown.empty(); }));
    EXPECT_NE(shown[0].find("must be upgraded"), std::string::npos);
    server.Poll();
    EXPECT_FALSE(server.Has(RMT_LOGIN));
    EXPECT_EQ(g_remotestate, 1);
}

TEST_F(RemoteClient, AnOversizedServerMessageClosesTheLink) {
    OpenClient();
    server.SendRaw(std::string("\xd0\x09", 2));
    ASSERT_TRUE(Until([&] { return g_remotestate == 1; }));
    EXPECT_EQ(Count("Bad length 2512"), 1);
}

TEST_F(RemoteLink, WhileAnotherStationWaitsTheServerLogsOffAnIdleOperator) {
    OpenServer("MULTI CLIENT=1\nSOCK TIMEOUT=200000\n");
    peers::RemotePeer first;
    ASSERT_TRUE(LogIn(first));
    auto tick = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            first.Send(RMT_KEEPALIVE, "");
            peers::PumpFor(1);
            advance(1000);
            RemoteServerPoll();
        }
    };
    // Alone on the radio, idleness does not matter.
    tick(90);
    first.Poll();
    ASSERT_FALSE(first.closed());
    // Another operator logs in and is told the radio is in use.
    peers::RemotePeer second;
    EXPECT_FALSE(LogIn(second, "K2XYZ", "OTHER"));
    ASSERT_TRUE(ClosedByServer(second));
    EXPECT_TRUE(second.Has(RMT_IN_USE));
    // Keep-alives and polls are no activity; a retune is.
    tick(40);
    std::string state(31, '\0');
    state[0] = MODE_CW;
    std::snprintf(&state[1], 12, "%011.0f", 7.025e6);
    state[13] = MODE_CW;
    std::snprintf(&state[14], 12, "%011.0f", 7.03e6);
    first.Send(RMT_FREQ_MODE, state);
    ASSERT_TRUE(Until([&] { return EverTraced("new freq or mode"); }));
    tick(40);
    first.Poll();
    ASSERT_FALSE(first.closed());
    tick(25);
    ASSERT_TRUE(ClosedByServer(first));
    EXPECT_TRUE(first.Has(RMT_LOGOFF));
    EXPECT_TRUE(EverTraced("W1AW logged off by the server: idle while another station waits"));
}

TEST_F(RemoteLink, ThePresentUserIsForgottenHalfAMinuteAfterTheLogOff) {
    OpenServer("MULTI CLIENT=1\n");
    peers::RemotePeer first;
    ASSERT_TRUE(LogIn(first));
    first.Send(RMT_LOGOFF, "");
    ASSERT_TRUE(ClosedByServer(first));
    // Meanwhile another operator is still told the radio is taken.
    peers::RemotePeer other;
    EXPECT_FALSE(LogIn(other, "K2XYZ", "OTHER"));
    EXPECT_TRUE(other.Has(RMT_IN_USE));
    advance(30500);
    EXPECT_EQ(Count("callsave timeout"), 1);
    EXPECT_TRUE(RemotePresentUser().empty());
    peers::RemotePeer later;
    EXPECT_TRUE(LogIn(later, "K2XYZ", "OTHER"));
}

TEST_F(RemoteClient, SwitchDatagramsOnTheLocalPortGoToTheServer) {
    const int switchPort = peers::FreeUdpPort();
    OpenClient("REMOTE SWITCH=1\nSWITCH PORT=" + std::to_string(switchPort) + "\n");
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    server.Send(RMT_ACCEPTED, "\x14");
    ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
    // The switch's own 3-byte datagram, and a longer one of which the first 3 bytes go.
    peers::UdpPeer sender;
    sender.sendRaw("\x01\x02\x03", switchPort);
    sender.sendRaw("\x04\x05\x06\x07", switchPort);
    auto relayed = [&] {
        std::vector<std::string> out;
        for (const auto& f : server.frames())
            if (f.type == RMT_LOCAL_UDP) out.push_back(f.payload);
        return out;
    };
    Until([&] {
        server.Poll();
        return relayed().size() >= 2;
    });
    EXPECT_EQ(relayed(), (std::vector<std::string>{"\x01\x02\x03", "\x04\x05\x06"}));
}

// Each second a logged-in client reports its radio's state: VFO A's mode and frequency in Hz, then VFO B's.
TEST_F(RemoteClient, ReportsBothVfosFrequenciesAndModesEachSecond) {
    OpenClient("TX LOOP=2\n");
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    server.Send(RMT_ACCEPTED, "\x14");
    ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
    g_radioinit = 1;  // the radio has answered
    advance(1000);
    ASSERT_TRUE(ServerGot(RMT_FREQ_MODE));
    const std::string& p = server.First(RMT_FREQ_MODE)->payload;
    ASSERT_EQ(p.size(), 31u);
    EXPECT_EQ(p[0], g_mode);
    EXPECT_EQ(p.substr(1, 11), strprintf("%011.0f", radio_freq * 1e6));
    EXPECT_EQ(p[13], g_modeb);
    EXPECT_EQ(p.substr(14, 11), strprintf("%011.0f", OPP_radio_freq * 1e6));
    EXPECT_EQ(p[12], 0);
    EXPECT_EQ(p[25], 0);
    EXPECT_EQ(p[30], 2);  // the transmit loop
}

// A client that had to wait for the radio is logged off after a minute in which its operator did nothing:
// its reports of an unchanged frequency are no activity, a retune is.
// A client told the radio is in use says in its status that it retries, and for whom it waits.
TEST_F(RemoteClient, AnInUseAnswerShowsTheRetryInTheStatus) {
    OpenClient();
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    server.Send(RMT_IN_USE, "K2XYZ" + Nul() + "\x05");
    ASSERT_TRUE(Until([&] { return g_remotestate != 3; }));
    CWnd* status = g_dialogbar.GetDlgItem(1244);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetWindowTextString().rfind("Retrying once a minute, in use by K2XYZ for 5 minutes", 0), 0u)
        << status->GetWindowTextString();
}

TEST_F(RemoteClient, AClientThatWaitedForTheRadioIsLoggedOffAfterAMinuteWithoutARetune) {
    OpenClient("MULTI CLIENT=1\n");
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    server.Send(RMT_IN_USE, "K2XYZ" + Nul() + "\x05");
    ASSERT_TRUE(Until([&] { return g_remotestate != 3; }));
    server.Close();
    // The client tries again a minute later and is let in.
    ASSERT_TRUE(Until([&] {
        RemoteClientPoll();
        advance(1000);
        return server.Accept();
    }));
    ASSERT_TRUE(Until([&] { return g_remotestate == 3; }));
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    server.Send(RMT_ACCEPTED, "\x14");
    ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));

    // Each second the client reports its frequencies and modes; the operator retunes every half minute.
    double hz = 7.025e6;
    auto tick = [&](int seconds, bool retune) {
        for (int i = 0; i < seconds; ++i) {
            if (retune && i % 30 == 29) hz += 1000;
            std::string state(31, '\0');
            state[0] = MODE_CW;
            std::snprintf(&state[1], 12, "%011.0f", hz);
            state[13] = MODE_CW;
            std::snprintf(&state[14], 12, "%011.0f", 7.03e6);
            sendtopartner(state.data(), static_cast<int>(state.size()), RMT_FREQ_MODE);
            server.Send(RMT_KEEPALIVE, "");
            peers::PumpFor(1);
            advance(1000);
            RemoteClientPoll();  // counts the idle seconds
        }
    };
    auto loggedOff = [] {
        for (const auto& n : platform::OpenNotices())
            if (n.text == "No activity for the past 60 seconds.\nYou are now being logged off.\n")
                return true;
        return false;
    };
    tick(150, true);
    EXPECT_EQ(g_remoteaccepted, 1);
    EXPECT_FALSE(loggedOff());
    tick(50, false);
    EXPECT_EQ(g_remoteaccepted, 1);
    tick(15, false);
    ASSERT_TRUE(loggedOff());
    EXPECT_TRUE(ServerGot(RMT_LOGOFF));
}

// A client sharing the server with others asks after the amplifier every second until the server has
// told it the amplifier's state, then stops asking.
TEST_F(RemoteClient, AsksAfterTheAmplifierUntilItsStateIsKnown) {
    OpenClient("MULTI CLIENT=1\n");
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    server.Send(RMT_ACCEPTED, "\x14");
    ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
    g_amp_type = 1;
    advance(1000);
    ASSERT_TRUE(ServerGot(RMT_AMP_QUERY));
    const auto queries = [&] {
        server.Poll();
        return std::count_if(server.frames().begin(), server.frames().end(),
                             [](const auto& f) { return f.type == RMT_AMP_QUERY; });
    };
    server.Send(RMT_AMP_STATE, "\x01");
    server.Send(RMT_AMP_STATE, "\x04");
    ASSERT_TRUE(Until([&] { return g_a87known == 1; }));
    const auto asked = queries();
    for (int i = 0; i < 3; ++i) advance(1000);
    peers::PumpFor(50);
    EXPECT_EQ(queries(), asked);
}

// An operator client of a network radio hands each radio command to the server as a network-radio
// command, byte for byte, for the server to pass to its radio's TCP link.
TEST_F(RemoteClient, NetworkRadioCommandsGoToTheServerAsNetworkRadioCommands) {
    OpenClient();
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    server.Send(RMT_ACCEPTED, "\x14");
    ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
    const std::string cmd = "C12|slice tune 0 14.250000\n";
    SendToEthernetRadio(cmd.data(), static_cast<int>(cmd.size()));
    ASSERT_TRUE(ServerGot(3));
    EXPECT_EQ(server.First(3)->payload, cmd);
    EXPECT_FALSE(server.Has(2)) << "a radio command is no CW keyboard text";
    EXPECT_EQ(Count("TCPConnected 3"), 1);
}

// A single-client operator client, once connected, hands each serial radio command to the server: the
// operator's CW click on a TS-590S client goes out as the radio's mode command.
TEST_F(RemoteClient, ASingleClientsRadioCommandGoesToTheServer) {
    OpenClient("KENWOOD=21\n");
    server.Send(RMT_HELLO, "\x0b");
    ASSERT_TRUE(ServerGot(RMT_LOGIN));
    server.Send(RMT_ACCEPTED, "\x14");
    ASSERT_TRUE(Until([&] { return g_remoteaccepted == 1; }));
    // The radio's answers through the server: its identity, and its mode, which the panel takes over;
    // then the operator acts.
    server.Send(RMT_RADIO_DATA, "ID021;MD2;");
    ASSERT_TRUE(Until([&] {
        advance(10);
        return g_swlpanel && g_swlpanel->m_mode == MODE_USB;
    }));
    advance(1000);
    ASSERT_NE(g_swlpanel->Control(IDC_CW), nullptr);
    testsupport::ClickFace(g_swlpanel->Control(IDC_CW));
    const std::string cmd = "MD3;";
    EXPECT_TRUE(Until([&] {
        advance(10);  // the panel's change timer
        server.Poll();
        return std::any_of(server.frames().begin(), server.frames().end(),
                           [&](const auto& f) { return f.type == RMT_RADIO_DATA && f.payload == cmd; });
    }));
}

namespace {
std::string Le32(int v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
    return out;
}
}  // namespace

// A radio server on a Flex relays the S-meter readings of VFO A (with its peak) and VFO B that reach its
// meter socket to the logged-in operator, as little-endian numbers on the panel's scale.
TEST_F(RemoteLink, FlexMeterReadingsAreRelayedToTheOperator) {
    ASSERT_NO_FATAL_FAILURE(OpenServer());
    peers::RemotePeer op;
    ASSERT_TRUE(LogIn(op));
    for (auto& sl : slicetbl) sl.vexaassign = -1;
    slicetbl[0].vexaassign = 0;
    slicetbl[0].meter = 7;
    slicetbl[1].vexaassign = 1;
    slicetbl[1].meter = 9;
    ASSERT_TRUE(CreateMeterSocket("127.0.0.1"));
    // One datagram: a 16-byte header, then big-endian pairs of meter number and signed value.
    auto datagram = [](int number, int value) {
        std::string d(16, '\0');
        d += static_cast<char>(number >> 8);
        d += static_cast<char>(number & 0xFF);
        d += static_cast<char>((value >> 8) & 0xFF);
        d += static_cast<char>(value & 0xFF);
        return d;
    };
    auto frames = [&](int type) {
        std::vector<std::string> out;
        op.Poll();
        for (const auto& f : op.frames())
            if (f.type == type) out.push_back(f.payload);
        return out;
    };
    peers::UdpPeer radio;
    radio.sendRaw(datagram(7, 0) + datagram(9, -9600).substr(16), MeterSocketPort());
    ASSERT_TRUE(Until([&] { return frames(70).size() == 1 && frames(71).size() == 1; }));
    EXPECT_EQ(frames(70)[0], Le32(5223) + Le32(5223));
    EXPECT_EQ(frames(71)[0], Le32(2223));
    // A weaker reading: the peak is held.
    radio.sendRaw(datagram(7, -12323), MeterSocketPort());
    ASSERT_TRUE(Until([&] { return frames(70).size() == 2; }));
    EXPECT_EQ(frames(70)[1], Le32(1372) + Le32(5223));
}

// A radio server on a Flex passes each line of the radio to its logged-in operator whole, with the NUL that
// ends it, and parses only the radio's reports of CW sent itself; the rest is the operator's to parse.
TEST_F(RemoteLink, AFlexServerRelaysTheRadiosLinesToItsOperator) {
    peers::FlexRadio radio;
    g_flexapiport = radio.port();
    ASSERT_NO_FATAL_FAILURE(OpenServer("KENWOOD=26\nF6K DIRECT=1\nF6K RADIO IP=127.0.0.1\n"));
    auto has = [&](const std::string& c) {
        const auto all = radio.commands();
        return std::find(all.begin(), all.end(), c) != all.end();
    };
    ASSERT_TRUE(Until([&] { return has("sub slice all"); }));
    ASSERT_TRUE(Until([&] { return static_cast<long long>(radio_freq * 1e6 + 0.5) == 14074000; }));
    peers::RemotePeer op;
    ASSERT_TRUE(LogIn(op));
    auto relayed = [&](const std::string& line) {
        op.Poll();
        for (const auto& f : op.frames())
            if (f.type == RMT_RADIO_DATA && f.payload == line + std::string(1, '\0')) return true;
        return false;
    };
    radio.push("S1A2B3C4D|slice 0 RF_frequency=14.125000");
    ASSERT_TRUE(Until([&] { return relayed("S1A2B3C4D|slice 0 RF_frequency=14.125000"); }));
    EXPECT_EQ(static_cast<long long>(radio_freq * 1e6 + 0.5), 14074000) << "not parsed here";
    radio.push("S1A2B3C4D|cwx sent 3");
    ASSERT_TRUE(Until([&] { return relayed("S1A2B3C4D|cwx sent 3"); }));
    EXPECT_TRUE(EverTraced("Processing cwx sent count 3"));
}

// The server tells its client whether an M2 rotor turns, after each of the rotor's replies.
TEST_F(RemoteLink, AnM2RotorsMovingMarkerReachesTheClient) {
    ASSERT_NO_FATAL_FAILURE(OpenServer("M2 ROTOR=1\n"));
    peers::PtyLogger rotor;
    ASSERT_TRUE(rotor.ok());
    PortSettingsRecord record;
    RotoridCommDev = OpenAccessoryPort(INVALID_HANDLE_VALUE, &record, 9600, 0, 0, rotor.path());
    ASSERT_NE(RotoridCommDev, INVALID_HANDLE_VALUE);
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    auto moving = [&] {
        std::string flags;
        for (const auto& f : peer.frames())
            if (f.type == RMT_ROTOR_MOVING) flags += f.payload;
        return flags;
    };
    rotor.Send("P= 45.0 M\r");
    // The serial poll runs on the program's clock.
    auto until = [&](size_t n) {
        return Until(
            [&] {
                advance(20);
                peer.Poll();
                return moving().size() == n;
            },
            10000);
    };
    ASSERT_TRUE(until(1)) << "the rotor turns";
    EXPECT_EQ(moving(), std::string(1, '\x01'));
    rotor.Send("A=045.0\r");
    ASSERT_TRUE(until(2)) << "the rotor stopped";
    EXPECT_EQ(moving()[1], '\x00');
    SerialClose(RotoridCommDev);
    RotoridCommDev = INVALID_HANDLE_VALUE;
}

// The radio server with a simulated rotor on the port its settings name.
class RotorServer : public RemoteLink {
  protected:
    void SetUp() override {
        RemoteLink::SetUp();
        ASSERT_TRUE(rotor.ok());
        OpenServerWith("", "ROTOR COMPORT=" + rotor.path() + "\n");
        ASSERT_NE(RotoridCommDev, INVALID_HANDLE_VALUE) << "the rotor's port opens at start";
        RemoteServerPoll();
    }
    void TearDown() override {
        SerialClose(RotoridCommDev);
        RotoridCommDev = INVALID_HANDLE_VALUE;
        RemoteLink::TearDown();
    }
    // Runs the program's clock for ms, collecting what the rotor gets.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 50) {
            advance(50);
            peers::PumpFor(1);
            wire += rotor.Take(0);
        }
    }
    peers::PtyLogger rotor;
    std::string wire;
};

// A client turns the rotor and leaves while it still turns. Once the client has gone, the rotor's next
// bearing counts as new whatever it reads, so a rotor passing east (090) just then is still taken to be
// turning and is polled every second until two replies agree.
TEST_F(RotorServer, ARotorStillTurningWhenItsClientLeavesIsPolledEverySecond) {
    {
        peers::RemotePeer client;
        ASSERT_TRUE(LogIn(client));
        client.Send(RMT_ROTOR, "180");
        ASSERT_TRUE(Until([&] {
            Run(50);
            return wire.find("AM1;") != std::string::npos;
        })) << "the rotor is turned";
        rotor.Send("080;");
        Run(1500);
        client.Close();
        // The server listens again on its next poll (the one-second tick's, with a radio that answers).
        ASSERT_TRUE(Until([&] {
            Run(50);
            RemoteServerPoll();
            return g_remotestate == 2;
        })) << "the server waits for its next client";
    }
    rotor.Send("090;");
    Run(300);
    wire.clear();
    // The rotor goes on turning: each poll is answered with a bearing further on.
    int polls = 0;
    for (int t = 0; t < 4000; t += 50) {
        Run(50);
        for (size_t at = wire.find("AI1;"); at != std::string::npos; at = wire.find("AI1;")) {
            wire.erase(at, 4);
            rotor.Send(strprintf("%03d;", 100 + 10 * polls++));
        }
    }
    EXPECT_GE(polls, 3) << "polled every second while it turns";
}

// The server passes its rotor's bearing on to its client only once the rotor has given one: a silent
// rotor sends the client no bearing at all.
TEST_F(RotorServer, NoRotorBearingReachesTheClientBeforeTheRotorAnswers) {
    peers::RemotePeer client;
    ASSERT_TRUE(LogIn(client));
    auto bearings = [&] {
        std::vector<std::string> out;
        for (const auto& f : client.frames())
            if (f.type == RMT_ROTOR) out.push_back(f.payload);
        return out;
    };
    for (int t = 0; t < 3500; t += 50) {  // three and a half seconds of the program's clock
        Run(50);
        client.Poll();
    }
    EXPECT_EQ(bearings(), std::vector<std::string>{}) << "the rotor has said nothing yet";
    rotor.Send("123;");
    ASSERT_TRUE(Until(
        [&] {
            advance(50);
            client.Poll();
            return !bearings().empty();
        },
        10000));
    EXPECT_EQ(bearings().front(), "123");
}

// A client that leaves takes nothing of the rotor with it: the server's next client hears its bearing.
TEST_F(RotorServer, TheNextClientHearsTheRotorsBearingAfterTheFirstLeft) {
    {
        peers::RemotePeer first;
        ASSERT_TRUE(LogIn(first));
        rotor.Send("123;");
        Run(1500);
        first.Close();
        ASSERT_TRUE(Until([&] {
            Run(50);
            RemoteServerPoll();
            return g_remotestate == 2;
        })) << "the server waits for its next client";
    }
    // The rotor stands still and says nothing new: the bearing it gave before is what the client hears.
    peers::RemotePeer second;
    ASSERT_TRUE(LogIn(second));
    ASSERT_TRUE(Until(
        [&] {
            Run(50);
            second.Poll();
            return second.Has(RMT_ROTOR);
        },
        10000))
        << "the second client hears the rotor";
    EXPECT_EQ(second.First(RMT_ROTOR)->payload, "123");
}

// A KPA500's completed reading reaches the server's client as the amplifier meter message: the power and
// SWR digits, each ended by a zero byte, eight bytes in all.
TEST_F(RemoteLink, AKpa500ReadingReachesTheClientAsEightBytes) {
    peers::PtyLogger amp;
    ASSERT_TRUE(amp.ok());
    OpenServerWith("", "KPA500 COMPORT=" + amp.path() + "\n");
    RemoteServerPoll();
    ASSERT_EQ(g_remotestate, 2);
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    // Two samples complete a reading in every mode: the peak power 100 W shows as 150, the SWR 1.5 as 150.
    amp.Send("^WS100 015;");
    ASSERT_TRUE(Until(
        [&] {
            advance(20);
            return EverTraced("From KPA500 count 11");
        },
        10000));
    amp.Send("^WS080 012;");
    ASSERT_TRUE(Until(
        [&] {
            advance(20);
            peer.Poll();
            return peer.Has(RMT_AMP_METER);
        },
        10000));
    EXPECT_EQ(peer.First(RMT_AMP_METER)->payload, std::string("150\0"
                                                              "150\0",
                                                              8));
}

// A server whose Ten-Tec radio is shared with a logged-in operator gives the radio "#5" CR in a second in
// which nothing else went to it, and leaves it out in a second in which the operator's command went.
TEST_F(RemoteLink, AServerGivesItsTenTecRadioTheIdlePollOnlyInAQuietSecond) {
    peers::PtyLogger radio;
    ASSERT_TRUE(radio.ok());
    OpenServerWith("NEWJUP=1\n", "COMPORT=" + radio.path() + "\n[SPECIAL]\nTEST=1\n");
    RemoteServerPoll();
    ASSERT_EQ(g_remotestate, 2);
    OnTwentyMetresWithoutPhone();
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    advance(1000);
    radio.Take(50);
    advance(1000);
    EXPECT_NE(radio.Take(50).find("#5\r"), std::string::npos) << "a quiet second";
    // The operator tunes VFO A: that second's command stands in for the poll.
    const int sent = Count("SendToRadioActual 1");
    peer.Send(RMT_RADIO_DATA, std::string("A\x00\xd8\xac\xc0\r", 6));  // 14.2 MHz
    ASSERT_TRUE(Until([&] { return Count("SendToRadioActual 1") > sent; }));
    advance(1000);
    EXPECT_EQ(radio.Take(50).find("#5\r"), std::string::npos) << "a second with the operator's command";
    advance(1000);
    EXPECT_NE(radio.Take(50).find("#5\r"), std::string::npos) << "quiet again";
}

// Closing a server with its operator logged in: only a server that lets several clients in tells the client
// to log off (an empty message of type 102) and gives it five seconds before the close goes on; a server for
// one operator goes straight on.
class RemoteServerClose : public RemoteLink, public ::testing::WithParamInterface<bool> {};

TEST_P(RemoteServerClose, OnlyAMultiClientServerTellsItsClientAndWaits) {
    const bool multi = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenServer(multi ? "MULTI CLIENT=1\n" : ""));
    peers::RemotePeer peer;
    ASSERT_TRUE(LogIn(peer));
    g_mainwin->SendMessage(WM_CLOSE);
    // Sent, the message is on the socket before the close returns: a short wait sees one that was sent.
    if (multi) {
        EXPECT_TRUE(Until([&] {
            peer.Poll();
            return peer.Has(RMT_BAD_PASSWORD);
        }, 10000));
    } else {
        peers::PumpFor(300);
        peer.Poll();
        EXPECT_FALSE(peer.Has(RMT_BAD_PASSWORD));
    }
    advance(1000);
    EXPECT_EQ(CountPrefix("wakeup2") == 0, multi) << "the close waits for the client only with several allowed";
    if (multi) {
        advance(4100);
        EXPECT_EQ(CountPrefix("wakeup2"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RemoteServerClose, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MultiClient" : "SingleUser");
                         });
