// The frequency feed (KPA1500 command, band-data XML) and the partner-station link, on real loopback UDP
// sockets.
#include "net/partner_feed.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "core/data_files.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/tci_client.h"
#include "peers/udp_peer.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/held_resolver.h"

namespace {

class Feeds : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_b26ip = "127.0.0.1";
        g_kpa1500port = device.port();
        g_b26port = device.port();
        g_n1mmradio = 0;
        g_n1mmlastradio = 0;
    }
    void TearDown() override {
        for (SOCKET* s : {&g_hfeedsock, &g_udpreadsock, &g_udpwritesock}) {
            if (*s != INVALID_SOCKET) closesocket(*s);
            *s = INVALID_SOCKET;
        }
    }
    std::vector<std::string> Received() {
        peers::PumpFor(10);
        device.poll();
        auto all = device.datagrams();
        std::vector<std::string> out(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return out;
    }
    peers::UdpPeer device;
    size_t seen = 0;
};

TEST_F(Feeds, KpaGetsTheTransmitFrequencyInKilohertz) {
    g_kpa1500 = 1;
    struct Case {
        double a, b;
        int split;
        const char* text;
    };
    const Case cases[] = {
        {14.2, 14.25, 1, "^FR14250;"},
        {14.2, 14.25, 0, "^FR14200;"},
        {0.9, 0.9, 0, "^FR28800;"},
        {70.2, 70.2, 0, "^FR28800;"},
        {1.8, 1.8, 0, "^FR01800;"},
        // The edges themselves are kept.
        {60.0, 60.0, 0, "^FR60000;"},
        {1.79, 1.79, 0, "^FR01790;"},
        {60.01, 60.01, 0, "^FR28800;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        radio_freq = c.a, OPP_radio_freq = c.b, g_split = c.split;
        SendB26();
        EXPECT_EQ(Received(), std::vector<std::string>{c.text});
    }
}

TEST_F(Feeds, BandDataDeviceGetsTheXmlDatagram) {
    g_b26smodel = 1;
    radio_freq = 14.2, OPP_radio_freq = 14.25, g_split = 1;
    SendB26();
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<RadioInfo>\r\n<Freq>1420000</Freq>\r\n"
        "<TXFreq>1425000</TXFreq>\r\n</RadioInfo>\r\n";
    ASSERT_EQ(expected.size(), 115u);
    EXPECT_EQ(Received(), std::vector<std::string>{expected});
}

TEST_F(Feeds, OnlyForTheActiveRadioAndOnlyWhenConfigured) {
    g_kpa1500 = 1;
    radio_freq = 7.1;
    g_n1mmradio = 2;
    g_n1mmlastradio = 1;
    SendB26();
    EXPECT_TRUE(Received().empty());
    g_slicemode = 3;  // a Flex feeds whatever the logging program says
    SendB26();
    EXPECT_EQ(Received(), std::vector<std::string>{"^FR07100;"});
    g_kpa1500 = 0;
    SendB26();
    EXPECT_TRUE(Received().empty()) << "neither form chosen";
    // No address: the feed stays off and opens no socket.
    g_kpa1500 = 1;
    g_b26ip = "";
    if (g_hfeedsock != INVALID_SOCKET) closesocket(g_hfeedsock);
    g_hfeedsock = INVALID_SOCKET;
    g_feedaddr = 0;
    SendB26();
    EXPECT_EQ(g_hfeedsock, INVALID_SOCKET);
}

// An amplifier named by a host name: while its lookup hangs the frequency waits and nothing blocks; the
// answer alone sends the frequency, without waiting for the next retune.
TEST_F(Feeds, AnAmplifierHostNameIsLookedUpWithoutWaitingAndItsAnswerSendsTheFrequency) {
    auto resolver = testsupport::HeldResolver::Install();
    g_kpa1500 = 1;
    g_b26ip = "amp.station.test";
    radio_freq = 7.1, g_split = 0;
    SendB26();
    ASSERT_TRUE(peers::PumpUntil([&] { return resolver->Asked("amp.station.test"); }, 5000));
    SendB26();
    EXPECT_TRUE(Received().empty());
    EXPECT_FALSE(resolver->GuardRanOut()) << "the window waited on the lookup";
    radio_freq = 7.15;
    resolver->Release("amp.station.test", "127.0.0.1");
    ASSERT_TRUE(peers::PumpUntil(
        [&] {
            device.poll();
            return !device.datagrams().empty();
        },
        5000));
    EXPECT_EQ(Received(), std::vector<std::string>{"^FR07150;"});
}

// An amplifier address of noughts, or a name whose lookup finds nothing, is no address: the frequency goes
// nowhere (a datagram to 0.0.0.0 would land on this computer's own ports).
TEST_F(Feeds, ANoughtAddressOrAFailedNameSendsNothing) {
    g_kpa1500 = 1;
    radio_freq = 7.1, g_split = 0;
    g_b26ip = "0.0.0.0";
    SendB26();
    EXPECT_TRUE(Received().empty());

    auto resolver = testsupport::HeldResolver::Install();
    g_b26ip = "gone.station.test";
    SendB26();
    ASSERT_TRUE(peers::PumpUntil([&] { return resolver->Asked("gone.station.test"); }, 5000));
    resolver->Release("gone.station.test", "");
    peers::PumpFor(300);
    EXPECT_TRUE(Received().empty());
    EXPECT_FALSE(resolver->GuardRanOut());
}

TEST(PartnerBands, ContestBandOfAFrequencyAndTheMissingBand) {
    struct Khz {
        int khz, band;
    };
    // Both sides of every edge: 3500-4000 80 m, 7000-7300 40 m, 14000-14350 20 m, 21000-21450 15 m,
    // 28000-29700 10 m; anything else leaves the previous band.
    for (const Khz& k :
         {Khz{3499, 33},  Khz{3500, 80},  Khz{4000, 80},  Khz{4001, 33},  Khz{6999, 33},  Khz{7000, 40},
          Khz{7150, 40},  Khz{7300, 40},  Khz{7301, 33},  Khz{13999, 33}, Khz{14000, 20}, Khz{14350, 20},
          Khz{14351, 33}, Khz{20999, 33}, Khz{21000, 15}, Khz{21450, 15}, Khz{21451, 33}, Khz{27999, 33},
          Khz{28000, 10}, Khz{29700, 10}, Khz{29701, 33}, Khz{10100, 33}, Khz{1830, 33}}) {
        SCOPED_TRACE(k.khz);
        EXPECT_EQ(PartnerBandOfKhz(k.khz, 33), k.band);
    }
    const int partner1[3] = {160, 80, 40}, mine1[3] = {20, 15, 10};
    EXPECT_EQ(MissingContestBand(partner1, mine1), 0);
    const int partner2[3] = {80, 40, 20}, mine2[3] = {15, 10, 80};
    EXPECT_EQ(MissingContestBand(partner2, mine2), 160);
    const int partner3[3] = {160, 40, 20}, mine3[3] = {15, 10, 40};
    EXPECT_EQ(MissingContestBand(partner3, mine3), 80);
    // With several bands free the first of 160, 80, 40, 20, 15, 10 is the missing one.
    const int partner4[3] = {40, 20, 15}, mine4[3] = {10, 40, 20};
    EXPECT_EQ(MissingContestBand(partner4, mine4), 160);
    const int partner5[3] = {160, 10, 15}, mine5[3] = {160, 10, 15};
    EXPECT_EQ(MissingContestBand(partner5, mine5), 80);
}

class Partner : public testsupport::AppTest {
  protected:
    void TearDown() override {
        for (SOCKET* s : {&g_udpreadsock, &g_udpwritesock}) {
            if (*s != INVALID_SOCKET) closesocket(*s);
            *s = INVALID_SOCKET;
        }
    }
};

TEST_F(Partner, StaysOffUntilAnAddressIsSet) {
    g_wrtcpartnervexaip = "";
    CreatePartnerReadSocket();
    EXPECT_EQ(g_udpreadsock, INVALID_SOCKET);
}

// The partner named by a host name: its socket opens when the lookup answers, not by waiting for it.
TEST_F(Partner, APartnerHostNameOpensTheSocketWhenItsLookupAnswers) {
    auto resolver = testsupport::HeldResolver::Install();
    peers::UdpPeer partner("127.0.0.2");
    g_wrtcpartnervexaip = "partner.station.test";
    g_mywrtcport = peers::FreeUdpPort();
    CreatePartnerReadSocket();
    ASSERT_TRUE(peers::PumpUntil([&] { return resolver->Asked("partner.station.test"); }, 5000));
    EXPECT_EQ(g_udpreadsock, INVALID_SOCKET);
    EXPECT_FALSE(resolver->GuardRanOut()) << "the window waited on the lookup";
    resolver->Release("partner.station.test", "127.0.0.2");
    ASSERT_TRUE(peers::PumpUntil([] { return g_udpreadsock != INVALID_SOCKET; }, 5000));
    g_partnerbandnumber = 0;
    partner.sendRaw(std::string("14025", 6), static_cast<int>(g_mywrtcport));
    ASSERT_TRUE(peers::PumpUntil([] { return g_partnerbandnumber == 20; }));
}

TEST_F(Partner, TakesFrequenciesOnlyFromThePartnerAndSendsToIt) {
    peers::UdpPeer partner("127.0.0.2");
    peers::UdpPeer stranger("127.0.0.1");
    g_wrtcpartnervexaip = "127.0.0.2";
    g_mywrtcport = peers::FreeUdpPort();
    g_partnerwrtcport = partner.port();
    CreatePartnerReadSocket();
    CreatePartnerWriteSocket();
    ASSERT_NE(g_udpreadsock, INVALID_SOCKET);
    g_partnerbandnumber = 0;

    stranger.sendRaw(std::string("14025", 6), static_cast<int>(g_mywrtcport));
    peers::PumpFor(50);
    EXPECT_EQ(g_partnerbandnumber, 0);

    partner.sendRaw(std::string("14025", 6), static_cast<int>(g_mywrtcport));
    ASSERT_TRUE(peers::PumpUntil([] { return g_partnerbandnumber == 20; }));
    partner.sendRaw(std::string("10100", 6), static_cast<int>(g_mywrtcport));  // not a contest band
    partner.sendRaw(std::string(" 7050", 6), static_cast<int>(g_mywrtcport));
    ASSERT_TRUE(peers::PumpUntil([] { return g_partnerbandnumber == 40; }));
    partner.sendRaw(std::string("21025xx", 7), static_cast<int>(g_mywrtcport));  // wrong size
    partner.sendRaw(std::string("2x025", 6), static_cast<int>(g_mywrtcport));    // not a number
    partner.sendRaw(std::string("1402:", 6), static_cast<int>(g_mywrtcport));    // ':' follows '9'
    peers::PumpFor(50);
    EXPECT_EQ(g_partnerbandnumber, 40);

    // Ours to the partner: the frequency form with its NUL.
    SendToPartnerStation(" 3525", 6);
    ASSERT_TRUE(peers::PumpUntil([&] {
        partner.poll();
        return !partner.datagrams().empty();
    }));
    EXPECT_EQ(partner.datagrams()[0], std::string(" 3525", 6));
}

TEST_F(Partner, InTheSixPanSetUpAMonitorPanOnAPartnersBandMovesToTheMissingBand) {
    g_f6k6panso2r = 1;
    radio_freq = 14.2;  // the active band: 20 m
    f6kpantbl[0].band = 20;
    f6kpantbl[1].band = 15;
    f6kpantbl[2].band = 10;
    g_panpresets[0] = FreqRange{3.5, 3.6};
    g_panpresetcount = 1;
    auto bands = [](int a, int b, int c) {
        unsigned char d[12] = {};
        const int v[3] = {a, b, c};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 4; ++k) d[4 * i + k] = static_cast<unsigned char>(v[i] >> (8 * k));
        PartnerDatagram(d, 12);
    };
    // Both stations together monitor 160, 80, 40, 20, 15 and 10 m: no pan is moved.
    bands(160, 80, 40);
    EXPECT_EQ(g_monpanbands[0], 20);
    EXPECT_EQ(g_monpanbands[1], 15);
    EXPECT_EQ(g_monpanbands[2], 10);
    EXPECT_EQ(f6kpantbl[1].band, 15);
    // 80 m is missing: pan 0 holds the active band; pan 1 shows 15 m as the partner does and moves.
    bands(160, 40, 15);
    EXPECT_EQ(f6kpantbl[0].band, 20);
    EXPECT_EQ(f6kpantbl[1].band, 80);
    EXPECT_EQ(f6kpantbl[2].band, 10);
    EXPECT_EQ(g_monpanbands[1], 15);  // as they were when the datagram came
    // A band the partner does not know yet leaves everything alone, in any of its three places, also while a
    // pan here shows one of the partner's other bands and 160 m, which neither station monitors, has a preset.
    g_panpresets[1] = FreqRange{1.8, 1.9};
    g_panpresetcount = 2;
    for (const auto& b : {std::array<int, 3>{100, 40, 15}, std::array<int, 3>{100, 80, 15},
                          std::array<int, 3>{80, 100, 15}, std::array<int, 3>{15, 80, 100}}) {
        bands(b[0], b[1], b[2]);
        EXPECT_EQ(f6kpantbl[0].band, 20) << b[0] << " " << b[1] << " " << b[2];
        EXPECT_EQ(f6kpantbl[1].band, 80) << b[0] << " " << b[1] << " " << b[2];
        EXPECT_EQ(f6kpantbl[2].band, 10) << b[0] << " " << b[1] << " " << b[2];
    }
    // 160 m is missing, but the only pan here on one of the partner's bands holds the active band: none moves.
    bands(20, 40, 15);
    EXPECT_EQ(f6kpantbl[0].band, 20);
    EXPECT_EQ(f6kpantbl[1].band, 80);
    EXPECT_EQ(f6kpantbl[2].band, 10);
}

// In the two-station set-up a partner's frequency is answered with this station's VFO A in kHz, from VFO A's
// slice; a stray datagram of one byte before it is dropped and does not hold up what follows.
TEST_F(Partner, APartnersFrequencyIsAnsweredWithVfoAsAndAStrayByteHoldsNothingUp) {
    peers::UdpPeer partner("127.0.0.2");
    g_wrtc = 1;
    g_wrtcpartnervexaip = "127.0.0.2";
    g_mywrtcport = peers::FreeUdpPort();
    g_partnerwrtcport = partner.port();
    CreatePartnerReadSocket();
    CreatePartnerWriteSocket();
    ASSERT_NE(g_udpreadsock, INVALID_SOCKET);
    radio_freq = 14.074;
    slicetbl[0].RF_frequency = 14.074;
    std::strcpy(slicetbl[0].panid, "0x40000000");
    slicetbl[1].RF_frequency = 7.15;
    std::strcpy(slicetbl[1].panid, "0x40000001");
    g_partnerbandnumber = 0;

    partner.sendRaw("x", static_cast<int>(g_mywrtcport));
    partner.sendRaw(std::string("21025", 6), static_cast<int>(g_mywrtcport));
    ASSERT_TRUE(peers::PumpUntil([] { return g_partnerbandnumber == 15; }, 5000));
    ASSERT_TRUE(peers::PumpUntil(
        [&] {
            partner.poll();
            return !partner.datagrams().empty();
        },
        5000));
    EXPECT_EQ(partner.datagrams()[0], std::string("14074", 6));
}

}  // namespace
