// A radio server with a rotor: once a second it relays the rotor's bearing to its client, until the client
// turns the rotor itself; a client that logs in after that one has gone gets the relay again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/tick_state.h"
#include "net/remote_frame.h"
#include "peers/pty_logger.h"
#include "peers/pty_radio.h"
#include "peers/remote_peer.h"
#include "peers/udp_peer.h"
#include "support/main_window_fixture.h"

namespace {

class ServerRotorRelay : public MainWindowTest {
  protected:
    // The program's clock in 20 ms steps, with the sockets served, until pred holds or ms have passed.
    bool RunFor(int ms, const std::function<bool()>& pred) {
        for (int t = 0; t < ms && !pred(); t += 20) {
            advance(20);
            peers::PumpFor(2);
            radio.Pump();
        }
        return pred();
    }
    static int Bearings(peers::RemotePeer& peer) {
        peer.Poll();
        int n = 0;
        for (const auto& f : peer.frames()) n += f.type == RMT_ROTOR;
        return n;
    }
    bool LogIn(peers::RemotePeer& peer) {
        if (!peer.Connect(port)) return false;
        auto answered = [&peer](int type) {
            peer.Poll();
            return peer.Has(type) || peer.closed();
        };
        if (!RunFor(5000, [&] { return answered(RMT_HELLO); })) return false;
        peer.SendLogin(0, "W1AW", "SECRET");
        RunFor(5000, [&] { return answered(RMT_ACCEPTED); });
        return peer.Has(RMT_ACCEPTED);
    }
    int port = 0;
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_F(ServerRotorRelay, TheRelayResumesForTheNextClient) {
    peers::PtyLogger rotor;
    ASSERT_TRUE(rotor.ok());
    ASSERT_TRUE(radio.ok());
    port = peers::FreeTcpPort();
    dir.write("passwords.csv", "W1AW,secret,\n");
    Open("[OPERATING STATUS]\nKENWOOD=21\nTCP PORT=" + std::to_string(port) +
         "\n[INTERFACE]\nRADIO SERVER=1\nCOMPORT=" + radio.path() + "\nROTOR COMPORT=" + rotor.path() + "\n");
    // The server takes its clients once its radio has answered.
    ASSERT_TRUE(RunFor(20000, [] { return g_remotestate == 2; })) << "the server listens";
    rotor.Send(";123;");
    {
        peers::RemotePeer first;
        ASSERT_TRUE(LogIn(first));
        ASSERT_TRUE(RunFor(10000, [&] { return Bearings(first) >= 3; })) << "the relay runs";
        first.Send(RMT_ROTOR, "045");
        RunFor(2000, [] { return false; });
        const int before = Bearings(first);
        RunFor(4000, [] { return false; });
        ASSERT_EQ(Bearings(first), before) << "the client's own heading stops the relay";
        first.Close();
    }
    ASSERT_TRUE(RunFor(5000, [] { return g_remotestate == 2; })) << "the server listens again";
    peers::RemotePeer next;
    ASSERT_TRUE(LogIn(next));
    EXPECT_TRUE(RunFor(5000, [&] { return Bearings(next) >= 2; })) << "the next client gets the relay again";
}

}  // namespace
