// The N1MM logger's radio-switch datagrams on a real loopback socket: radio 2 turns split on, radio 1
// turns it off, and a datagram that is not well-formed changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/os_version.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "peers/udp_peer.h"
#include "platform/strprintf.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

std::string Datagram(const std::string& active, const std::string& freq = "1420000") {
    return "<?xml version=\"1.0\"?>\r\n<RadioInfo>\r\n<RadioNr>1</RadioNr>\r\n<Freq>" + freq +
           "</Freq>\r\n<TXFreq>" + freq + "</TXFreq>\r\n<ActiveRadioNr>" + active +
           "</ActiveRadioNr>\r\n</RadioInfo>\r\n";
}

class N1mm : public RadioRoadTest {
  protected:
    void OpenStation(const std::string& extra = "", const std::string& ampPort = "AMP THP=2\n") {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(logger.ok());
        ASSERT_TRUE(amp.ok());
        ASSERT_TRUE(peer.ok());
        ASSERT_TRUE(second.ok());
        port = peers::FreeUdpPort();
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=1\n" + ampPort +
             "N1MM RADIO=1\nN1MM PORT=" + std::to_string(port) + "\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nTHP COMPORT=" + logger.path() +
             "\nTHP2 COMPORT=" + amp.path() + "\nTHP3 COMPORT=" + second.path() + "\n");
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_NE(g_swlpanel, nullptr);
    }
    // Sends one datagram and lets the program take it.
    void Send(const std::string& bytes) {
        const int before = Count("OnSockN1MMread exited");
        ASSERT_TRUE(peer.sendRaw(bytes, port));
        ASSERT_TRUE(peers::PumpUntil([&] { return Count("OnSockN1MMread exited") > before; }));
        Run(20);
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger logger;
    peers::PtyLogger amp;
    peers::PtyLogger second;  // the logger's second radio, on the VFO B port when one is set
    peers::UdpPeer peer;
    int port = 0;
};

TEST_F(N1mm, RadioTwoTurnsSplitOnOnceAndRadioOneTurnsItOff) {
    OpenStation();
    ASSERT_EQ(g_swlpanel->m_split, 0);
    Send(Datagram("2"));
    EXPECT_EQ(g_swlpanel->m_split, 1);
    EXPECT_EQ(g_split, 1);
    Send(Datagram("2"));
    EXPECT_EQ(g_swlpanel->m_split, 1);  // the same radio again does nothing
    Send(Datagram("1"));
    EXPECT_EQ(g_swlpanel->m_split, 0);
    EXPECT_EQ(g_split, 0);
}

TEST_F(N1mm, WithoutSplitEachRadioTwoDatagramTellsTheAmplifierItsFrequency) {
    OpenStation("SO2R NO SPLIT=1\n");
    g_ampfreq = 21.074;
    for (int i = 0; i < 2; ++i) {
        amp.Clear();
        Send(Datagram("2"));
        amp.Collect(50);
        EXPECT_NE(amp.Raw().find("FA00021074000;"), std::string::npos) << amp.Raw();
    }
    EXPECT_EQ(g_ampfixed, 1);
    EXPECT_EQ(g_swlpanel->m_split, 0);
}

TEST_F(N1mm, DatagramsThatAreNotWellFormedChangeNothing) {
    OpenStation();
    const std::string bad[] = {
        "<RadioInfo><RadioNr>1</RadioNr></RadioInfo>",            // no active radio
        Datagram("3"),                                            // a radio it does not know
        Datagram("22"),                                           // not one digit
        Datagram(""),                                             // empty
        "<ActiveRadioNr>2",                                       // never closed
        "<ActiveRadioNr>2</RadioNr>",                             // closed by another element's tag
        Datagram("2", "14x074"),                                  // frequency not digits
        Datagram("2", "1420000x"),                                // digits then junk
        "<Freq>14x074</Freq><TXFreq>1420000</TXFreq><ActiveRadioNr>2</ActiveRadioNr>",  // only TXFreq sane
        Datagram("2", "99999999999"),                             // frequency out of range
        Datagram("2", "-1420000"),                                // signed frequency
        std::string("<ActiveRadioNr>\0002</ActiveRadioNr>", 33),  // text ends at its NUL
    };
    for (const auto& d : bad) {
        Send(d);
        EXPECT_EQ(g_swlpanel->m_split, 0) << d;
    }
    EXPECT_GE(Count("n1mm datagram dropped"), 12);
}

TEST(N1mmParse, TakesOnlyAKnownRadioWithSaneFrequencies) {
    const std::string good = Datagram("2");
    EXPECT_EQ(ParseN1MMDatagram(good.data(), static_cast<int>(good.size())), 2);
    const std::string one = "<ActiveRadioNr>1</ActiveRadioNr>";
    EXPECT_EQ(ParseN1MMDatagram(one.data(), static_cast<int>(one.size())), 1);
    EXPECT_EQ(ParseN1MMDatagram(one.data(), 0), 0);
    EXPECT_EQ(ParseN1MMDatagram(nullptr, 10), 0);
    const std::string big(2000, 'x');
    EXPECT_EQ(ParseN1MMDatagram(big.data(), static_cast<int>(big.size())), 0);
}

TEST_F(N1mm, HfAutoGetsTheFrequencyOnceASecond) {
    peers::UdpPeer hfauto;
    ASSERT_TRUE(hfauto.ok());
    OpenStation("HF AUTO=1\nHF AUTO PORT=" + std::to_string(hfauto.port()) + "\n");
    Run(1100);
    peers::PumpUntil([&] {
        hfauto.poll();
        return !hfauto.datagrams().empty();
    });
    ASSERT_FALSE(hfauto.datagrams().empty());
    EXPECT_EQ(hfauto.datagrams().front(),
              "<?xml version='1.0'?>\n<USERDOC>\n<FREQ>14200000</FREQ>\n</USERDOC>\n");
}

TEST_F(N1mm, HfAutoSendsAreTracedWithPortAndAddress) {
    peers::UdpPeer hfauto;
    ASSERT_TRUE(hfauto.ok());
    OpenStation("HF AUTO=1\nHF AUTO PORT=" + std::to_string(hfauto.port()) + "\n");
    Run(1100);
    // 127.0.0.1 as its four bytes lie in memory, read as one little-endian number.
    EXPECT_GE(Count("hfauto port " + std::to_string(hfauto.port()) + ", ip 0100007f"), 1);
}

TEST(IpSound, IsNeverReachedOnThisSystem) {
    g_autoipsound = 1;
    g_winnt6 = 1;
    EXPECT_EQ(IPSoundCall(2), 5);
    EXPECT_EQ(PostIPSoundCommand(2), 1);
}

TEST_F(N1mm, TheListenerIsClosedAtExitAndItsPortFreed) {
    OpenStation();
    {
        peers::UdpPeer taken("127.0.0.1", port);
        ASSERT_FALSE(taken.ok()) << "the listener holds the port";
    }
    g_mainwin->SendMessage(WM_CLOSE);
    advance(1);
    advance(1200);
    EXPECT_EQ(g_mainwin, nullptr);
    peers::UdpPeer again("127.0.0.1", port);  // bound without address reuse
    EXPECT_TRUE(again.ok()) << "the port is free again";
}

// Two radios without split: the logger's second radio tunes on the VFO B port; a switch to radio 2 tells the
// amplifier that frequency, a switch back to radio 1 tells it VFO A again.
TEST_F(N1mm, WithoutSplitTheAmplifierFollowsTheActiveRadio) {
    OpenStation("SO2R NO SPLIT=1\nTHP VFOB PORT=3\n");
    second.Send("FA00021074000;");
    Run(500);
    const struct {
        const char* active;
        const char* ampGets;
    } steps[] = {{"2", "FA00021074000;"}, {"1", "FA00014200000;"}, {"2", "FA00021074000;"}};
    for (const auto& step : steps) {
        amp.Clear();
        Send(Datagram(step.active));
        amp.Collect(50);
        const auto texts = amp.Texts();
        ASSERT_FALSE(texts.empty()) << step.active;
        EXPECT_EQ(texts.back(), step.ampGets) << step.active << " " << amp.Raw();
    }
    EXPECT_EQ(g_swlpanel->m_split, 0);
}

// The radio switch acts only for a station whose amplifier listens on a logging port.
TEST_F(N1mm, WithoutAnAmplifierPortTheRadioSwitchChangesNothing) {
    OpenStation("", "");
    Send(Datagram("2"));
    Run(500);
    EXPECT_EQ(g_swlpanel->m_split, 0);
}

}  // namespace
