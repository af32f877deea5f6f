// Wake-up and initialisation as the radio sees it: the query lists of each family, in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/settings_values.h"
#include "hardware/station_hardware.h"
#include "peers/pty_logger.h"
#include "platform/usb_devices.h"
#include "support/fake_usb_fixture.h"
#include "support/radio_fixture.h"
#include "support/ui_script.h"

namespace {

struct WakeCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;
    std::vector<std::string> transcript;
};

class WakeUp : public RadioRoadTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeUp, SendsTheFamilysQueryListThenAsksForTheIdentity) {
    const WakeCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, c.kenwood);
    Run(4000);  // paced radios take one command per 50 ms
    // Up to the identity query; the periodic polls follow it.
    std::string got;
    for (const auto& r : radio.Received()) {
        if (r == "SM0;" || r == "SM;") continue;  // the meter timer's polls may fall between them
        got += r;
        if (r == "ID;") break;
    }
    std::string want;
    for (const auto& r : c.transcript) want += r;
    EXPECT_EQ(got, want);
    EXPECT_EQ(g_radioawake, 1);
    EXPECT_EQ(g_radioinit, 1) << "the identity answer ends the start-up hold";
    EXPECT_EQ(g_followradio, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Families, WakeUp,
    ::testing::Values(
        WakeCase{"K3", peers::PtyRadio::Family::Elecraft, 9, {"OM;",  "FR0;", "FT0;", "K22;", "K31;", "FR;",
                                                              "FT;",  "MD;",  "MD$;", "FW;",  "FW$;", "GT;",
                                                              "AG;",  "DS;",  "AN;",  "PC;",  "KS;",  "AI2;",
                                                              "RVM;", "PC;",  "FA;",  "FB;",  "IF;",  "IS;",
                                                              "RG;",  "BC;",  "NR;",  "AC;",  "PR;",  "VD;",
                                                              "SD;",  "VX;",  "MG;",  "VG;",  "ML;",  "ID;"}},
        // The TS-590 sidetone digit is "SIDETONE VOLUME" (default 100) x 20 / 255 = 7; transmit is enabled
        // (menu 66), and the CW pitch (700 Hz) goes out as menu 40 step (700 - 300) / 50 = 8.
        WakeCase{"TS590",
                 peers::PtyRadio::Family::Kenwood,
                 21,
                 {"FR0;",         "FT0;", "FR;", "FT;", "MD;", "GT;", "AG;",         "FW;",         "IS;",
                  "AN;",          "NB;",  "PA;", "RA;", "FW;", "SQ;", "PC;",         "KS;",         "AI2;",
                  "ML;",          "FA;",  "FB;", "IF;", "RG;", "BC;", "NR;",         "IS;",         "AC;",
                  "PR;",          "VD;",  "SD;", "VX;", "MG;", "VG;", "EX06600000;", "EX00600007;", "ML;",
                  "EX040000008;", "NT;",  "SH;", "SL;", "ID;"}},
        // The radio's state is taken at start: the FT-950 gets no volume the program never had.
        WakeCase{"FT950",
                 peers::PtyRadio::Family::Yaesu,
                 15,
                 {"ai1;", "FR;",  "FT;",  "MD;",  "GT;",  "AG;",  "FW;",    "AN0;", "NB0;", "PA0;", "RA0;",
                  "SH0;", "SQ0;", "PC;",  "KS;",  "AI1;", "ML0;", "ML1;",   "FA;",  "FB;",  "IF;",
                  "MD0;", "RG0;", "BC0;", "NR0;", "AC0;", "PR;",  "VX;",    "MG;",  "VD;",  "BI;",  "SD;",
                  "VG;",  "CS;",  "NA0;", "NA1;", "KP;",  "KR0;", "KS025;", "ID;"}},
        WakeCase{"PowerSDR",
                 peers::PtyRadio::Family::PowerSdr,
                 11,
                 {"ZZNS;", "FR0;",  "FT0;",  "FR;",   "FT;",   "MD;",    "GT;",   "AG;",     "FW;",
                  "IS;",   "PC;",   "KS;",   "AI2;",  "FA;",   "FB;",    "IF;",   "AG0080;", "ZZFM;",
                  "ZZFH;", "ZZFL;", "ZZMD;", "GT;",   "NT;",   "MG;",    "MO;",   "ZZPA;",   "ZZCL;",
                  "ZZCT;", "ZZDX;", "ZZDY;", "ZZCP;", "ZZVG;", "ZZVE;",  "ZZNR;", "ZZAR;",   "ZZNL;",
                  "ZZNM;", "ZZNB;", "ZZTH;", "ZZTL;", "ZZNA;", "ZZMU0;", "SH;",   "SL;",     "ID;"}}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class WakeUpPush : public RadioRoadTest {
  protected:
    // Every command the radio received before the identity query that ends the initialisation.
    std::vector<std::string> UpToIdentity() {
        std::vector<std::string> out;
        for (const auto& r : radio_->Received()) {
            if (r == "ID;") return out;
            out.push_back(r);
        }
        return {};
    }
    static bool HasPrefix(const std::vector<std::string>& all, const std::string& prefix) {
        for (const auto& r : all)
            if (r.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(WakeUpPush, PowerSdrWithoutGetRadioAtStartGetsItsMonitorPreampGainTransmitFilterAndKeyerPushed) {
    peers::PtyRadio radio(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 11, "FLEX START=0\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    EXPECT_TRUE(InOrder({"speech 6", "rfgain 7"}));
    const auto sent = UpToIdentity();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(HasPrefix(sent, "ZZAR")) << "RF gain";
    EXPECT_TRUE(HasPrefix(sent, "ZZTH")) << "transmit filter high edge";
    EXPECT_TRUE(HasPrefix(sent, "ZZTL")) << "transmit filter low edge";
    EXPECT_TRUE(HasPrefix(sent, "MO0")) << "monitor";
    EXPECT_TRUE(HasPrefix(sent, "ZZPA0")) << "preamplifier";
    EXPECT_TRUE(HasPrefix(sent, "KS0")) << "keyer speed";
}

// A TS-2000 sets its keying loop at the initialisation; with a SainSmart relay board named in the settings
// the board's relay carries it, wired inverted (0 closes the loop).
TEST_F(WakeUpPush, TheKeyingLoopGoesToTheSainSmartBoardOpenedAtStart) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    peers::PtyLogger relay;
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(relay.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=8\nTX LOOP=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nSAINSMART COMPORT=" + relay.path() + "\nSAINSMART RELAY=3\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    relay.Collect(200);
    EXPECT_NE(relay.Raw().find(std::string("\xFF\x03\x00", 3)), std::string::npos)
        << ::testing::PrintToString(relay.Raw());
}

class K3DualWakeUp : public WakeUpPush, public ::testing::WithParamInterface<const char*> {};

TEST_P(K3DualWakeUp, SwitchesTheSubReceiverDisplayOff) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 10, GetParam());
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    EXPECT_TRUE(HasPrefix(UpToIdentity(), "DV0;"));
}

INSTANTIATE_TEST_SUITE_P(GetRadioAtStart, K3DualWakeUp, ::testing::Values("FLEX START=0\n", "FLEX START=1\n"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[11] == '1' ? "On" : "Off");
                         });

TEST_F(WakeUpPush, AMultiClientServerSetsTheTransmitPowerAgain) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    // Power settings ("PCnnn;", not the query "PC;") among the initialisation's own commands. The TS-590's
    // transmit-enable step carries one of its own.
    int sets[2] = {};
    for (int server : {0, 1}) {
        g_multiclient = server;
        g_radioserver = server;
        Forget();
        InitializeRadio();
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        for (const auto& r : Fresh()) {
            if (r == "ID;") break;
            sets[server] += r.size() == 6 && r.rfind("PC", 0) == 0;
        }
    }
    EXPECT_EQ(sets[1], sets[0] + 1);
}

// A K2 with its DSP option starts the switch sequence over before it asks for the identity: the radio's
// DSP values are unknown, so the first step opens the menu.
TEST_F(WakeUpPush, AK2WithItsDspStartsTheSwitchSequence) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 13, "K2=1\nK2 DSP=1\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    const auto sent = UpToIdentity();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "SW02;"), sent.end());
}

// Initialising a K2 allows the swap to the second receiver outside the K2's bands, and the settings keep it.
TEST_F(WakeUpPush, AK2AllowsTheRadioSwapAndTheSettingsKeepIt) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 13, "K2=1\nRADIO SWAP ALLOWED=0\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    SaveOper();
    EXPECT_NE(dir.read("talvane.ini").find("RADIO SWAP ALLOWED=1"), std::string::npos);
}

// A band decoder on the parallel port learns the band when the radio is initialised, even where nothing
// else in the initialisation tunes the radio (a TS-590 taken as it stands). Decoder table 1 gives 14.2 MHz
// code 65, written after a 0.
TEST_F(WakeUpPush, TheBandDecoderLearnsTheBandAtTheInitialisation) {
    ScopedFakeUsb usb;
    FakeUsb& fake = usb.fake;
    fake.parallelPresent = true;
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 21, "TVNPORT=1\nVFO-A FREQUENCY=14.2\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    EXPECT_EQ(g_porttalk, 1);
    EXPECT_EQ(fake.parallelWritten, (std::vector<std::pair<int, BYTE>>{{0, 0}, {0, 65}}));
}

// What a K3 Dual last reported for VFO B is forgotten when it is initialised again: the next panel pass with
// dual receive gives it VFO B's filter, mode and AGC again, though they match what it reported before.
TEST_F(WakeUpPush, AK3DualInitialisedAgainGetsVfoBsFilterModeAndAgcAgain) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 10, "FLEX START=0\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(500);
    g_dual = 1;
    g_split = 0;
    g_vfobreceived = 1;
    // As the radio reported them.
    g_radiofilterb = g_rxfilterb;
    g_radiomodeb = g_modeb;
    g_radioagcb = static_cast<char>(g_agcmodeb);
    // VFO B's filter, mode and AGC set ("FW$", "MD$", "GT$" with a value; the bare ones are queries).
    auto vfobSettings = [this] {
        int n = 0;
        for (const auto& r : Fresh())
            for (const char* p : {"FW$", "MD$", "GT$"}) n += r.rfind(p, 0) == 0 && r.size() > 4;
        return n;
    };
    Forget();
    SwlChange();
    Run(500);
    ASSERT_EQ(vfobSettings(), 0) << "nothing differs from the radio's report";

    InitializeRadio();
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(500);
    g_dual = 1;
    g_split = 0;
    g_vfobreceived = 1;
    Forget();
    SwlChange();
    Run(500);
    EXPECT_EQ(vfobSettings(), 3);
}

// An Alinco second receiver beside a PowerSDR console ends the initialisation before any command: the
// reply path counts as answered at once.
TEST_F(WakeUpPush, AnAlincoReceiverBesideAPowerSdrEndsTheInitialisationWithoutCommands) {
    peers::PtyRadio radio(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 11);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(500);
    g_alinco2 = 1;
    g_radioinit = 0;
    g_radioanswered = 0;
    Forget();
    InitializeRadio();
    EXPECT_EQ(g_radioinit, 1);
    EXPECT_EQ(g_radioanswered, 1);
    EXPECT_EQ(g_flexstart, 0);
    EXPECT_EQ(Count("InitializeRadio return"), 1);
    Run(500);
    for (const auto& r : Fresh())
        for (const char* c : {"ZZNS;", "FR0;", "ZZFM;", "ID;"}) EXPECT_NE(r, c);
}

TEST_F(WakeUpPush, TheInitialisationSaysSoUnlessTheWakeUpAskedForQuiet) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    CMainWin* w = OpenWith(radio, 21);
    // The start's own initialisation says so as well.
    EXPECT_TRUE(RunUntil([w] {
        CWnd* popup = w->StatusPopupWindow();
        return popup && popup->GetWindowTextString() == "Initializing Radio";
    }));
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    ASSERT_TRUE(RunUntil([w] { return w->StatusPopupWindow() == nullptr; }));
    InitializeRadio();
    ASSERT_NE(w->StatusPopupWindow(), nullptr);
    EXPECT_EQ(w->StatusPopupWindow()->GetWindowTextString(), "Initializing Radio");
    ASSERT_TRUE(RunUntil([w] { return w->StatusPopupWindow() == nullptr; }));
    g_quietinit = 1;
    InitializeRadio();
    EXPECT_EQ(w->StatusPopupWindow(), nullptr);
    EXPECT_EQ(g_quietinit, 0) << "the next initialisation speaks again";
}

// SDRConsole takes no query list: its volume, then the identity query.
TEST_F(WakeUpPush, AnSdrConsoleGetsItsVolumeAndTheIdentityQueryOnly) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 30);
    ASSERT_EQ(g_sdrconsole, 1);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    std::vector<std::string> sent;
    for (const auto& r : UpToIdentity())
        if (r != "SM0;" && r != "SM;") sent.push_back(r);  // the meter polls may fall between them
    ASSERT_EQ(sent.size(), 1u) << ::testing::PrintToString(sent);
    EXPECT_EQ(sent[0].rfind("AG0", 0), 0u) << sent[0];
}

// The levels each family is asked for after its query list, in the order they go out; the commands that
// set levels may fall between them.
struct LevelCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;
    const char* extra;
    std::vector<std::string> inOrder;
    bool backToBack;  // nothing else goes out between them
};

class WakeUpLevels : public WakeUpPush, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(WakeUpLevels, AreAskedForInTheFamilysOrder) {
    const LevelCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, c.kenwood, c.extra);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    std::vector<std::string> sent;
    for (const auto& r : UpToIdentity())
        if (r != "SM0;" && r != "SM;") sent.push_back(r);  // the meter polls may fall between them
    if (c.backToBack) {
        EXPECT_NE(std::search(sent.begin(), sent.end(), c.inOrder.begin(), c.inOrder.end()), sent.end())
            << ::testing::PrintToString(sent);
        return;
    }
    auto at = sent.begin();
    for (const auto& want : c.inOrder) {
        at = std::find(at, sent.end(), want);
        ASSERT_NE(at, sent.end()) << want << " missing or out of order in " << ::testing::PrintToString(sent);
        ++at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, WakeUpLevels,
    ::testing::Values(LevelCase{"TS990",
                                peers::PtyRadio::Family::Kenwood,
                                24,
                                "",
                                {"RG0;", "RG1;", "BC0;", "BP0;", "NR0;", "AC;", "VX;", "VD0;", "SD;", "VG00;",
                                 "VG10;", "MG;", "ML;", "NT0;", "SB0;"},
                                false},
                      LevelCase{"TS890",
                                peers::PtyRadio::Family::Kenwood,
                                33,
                                "",
                                {"RG0;", "RG1;", "BC0;", "BP0;", "NR0;", "AC;", "VX;", "VD0;", "SD;", "VG00;",
                                 "VG10;", "MG;", "ML;", "NT0;", "SH;", "SL;"},
                                false},
                      // The TS-950 switches its sub receiver off right after the filter edges.
                      LevelCase{"TS950",
                                peers::PtyRadio::Family::Kenwood,
                                2,
                                "",
                                {"SH;", "SL;", "SB0;"},
                                true},
                      LevelCase{"K3WithoutGetRadioAtStart",
                                peers::PtyRadio::Family::Elecraft,
                                9,
                                "FLEX START=0\n",
                                {"IS 9000;", "RG;", "BC;", "NR;", "AC;", "PR;", "VD;", "SD;", "VX;", "MG;"},
                                true}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// The query list of the initialisation with "Get Radio at Start", one row per radio the list names, from
// the first command on: each family's own forms, and the radios on either side of each rule (the
// monitor-level query of codes 50 and 70-90, the K3's mode query but not the KX's, the Yaesu antenna and
// contour queries by model).
struct QueryCase {
    const char* name;
    peers::PtyRadio::Family family;
    const char* ini;
    std::vector<std::string> queries;
};

class WakeUpQueries : public WakeUpPush, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(WakeUpQueries, BeginWithTheRadiosQueryList) {
    const QueryCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    radio_ = &radio;
    Open(std::string("[OPERATING STATUS]\n") + c.ini + "[INTERFACE]\nCOMPORT=" + radio.path() + "\n");
    Run(6000);  // the TS-950's paced ring takes up to 500 ms per unanswered command
    std::vector<std::string> sent;
    for (const auto& r : radio.Received()) {
        if (r == "ID;") break;
        if (r != "SM0;" && r != "SM;") sent.push_back(r);  // the meter polls may fall between them
    }
    ASSERT_GE(sent.size(), c.queries.size()) << ::testing::PrintToString(sent);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<long>(c.queries.size())),
              c.queries);
}

using F = peers::PtyRadio::Family;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Radios, WakeUpQueries,
    ::testing::Values(
        QueryCase{"K2", F::Elecraft, "K2=1\n",
                  {"FR0;", "FT0;", "K22;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "IS;", "AN;", "NB;", "PA;",
                   "RA;", "FW;", "SQ;", "PC;", "KS;", "AI2;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ts850", F::Kenwood, "KENWOOD=1\n",
                  {"FR0;", "FT0;", "FR;", "FT;", "AI1;", "FL;", "PC;", "KS;", "AI2;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ts950", F::Kenwood, "KENWOOD=2\n",
                  {"FR0;", "FT0;", "AI1;", "FL;", "PC;", "KS;", "AI2;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ts570dNoMonitorQuery", F::Kenwood, "KENWOOD=3\n",
                  {"FR0;", "FT0;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "IS;", "AN;", "NB;", "PA;", "RA;",
                   "FW;", "SQ;", "PC;", "KS;", "AI2;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ts870sMonitorQuery", F::Kenwood, "KENWOOD=4\n",
                  {"FR0;", "FT0;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "IS;", "AN;", "NB;", "PA;", "RA;",
                   "FW;", "SQ;", "PC;", "KS;", "AI2;", "ML;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ts570sNoMonitorQuery", F::Kenwood, "KENWOOD=5\n",
                  {"FR0;", "FT0;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "IS;", "AN;", "NB;", "PA;", "RA;",
                   "FW;", "SQ;", "PC;", "KS;", "AI2;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ts480hx", F::Kenwood, "KENWOOD=7\n",
                  {"FR0;", "FT0;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "IS;", "AN;", "NB;", "PA;", "RA;",
                   "FW;", "SQ;", "PC;", "KS;", "AI2;", "ML;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ts2000", F::Kenwood, "KENWOOD=8\n",
                  {"FR0;", "FT0;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "IS;", "AN;", "NB;", "PA;", "RA;",
                   "FW;", "SQ;", "PC;", "KS;", "AI2;", "ML;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ts990", F::Kenwood, "KENWOOD=24\n",
                  {"FR0;", "FT0;", "FR;", "FT;", "OM0;", "OM1;", "AG0;", "AG1;", "GC0;", "GC1;", "AN00;", "AN01;",
                   "NB10;", "NB20;", "NL10;", "NL20;", "PA0;", "RA0;", "PA1;", "RA1;", "SQ0;", "MO0;", "PC;", "KS;",
                   "AI2;", "ML;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ts890", F::Kenwood, "KENWOOD=33\n",
                  {"FR0;", "FT0;", "FR;", "FT;", "OM;", "GC;", "AG;", "FW;", "IS;", "AN;", "NB1;", "NB2;", "NL1;",
                   "NL2;", "PA;", "RA;", "FW;", "SQ;", "PC;", "KS;", "AI2;", "ML;", "FA;", "FB;", "IF;"}},
        QueryCase{"K3Dual", F::Elecraft, "KENWOOD=10\n",
                  {"OM;", "FR0;", "FT0;", "K22;", "K31;", "FR;", "FT;", "MD;", "MD$;", "FW;", "FW$;", "GT;", "AG;",
                   "DS;", "AN;", "PC;", "KS;", "AI2;", "RVM;", "PC;", "FA;", "FB;", "IF;"}},
        QueryCase{"Kx3NoOptionQuery", F::Elecraft, "KENWOOD=22\n",
                  {"FR0;", "FT0;", "K22;", "K31;", "FR;", "FT;", "MD;", "MD$;", "FW;", "FW$;", "GT;", "AG;",
                   "DS;", "AN;", "PC;", "KS;", "AI2;", "RVM;", "PC;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ft450", F::Yaesu, "KENWOOD=14\n",
                  {"ai1;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "AN0;", "NB0;", "PA0;", "RA0;", "SH0;", "SQ0;",
                   "PC;", "KS;", "AI1;", "ML0;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ft2000", F::Yaesu, "KENWOOD=16\n",
                  {"ai1;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "AN0;", "NB0;", "PA0;", "RA0;", "SH0;", "SQ0;",
                   "PC;", "KS;", "AI1;", "ML0;", "ML1;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ft2000dNoSecondAntennaQuery", F::Yaesu, "KENWOOD=17\n",
                  {"ai1;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "AN0;", "NB0;", "PA0;", "RA0;", "SH0;", "SQ0;",
                   "PC;", "KS;", "AI1;", "ML0;", "ML1;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ft5000SecondAntennaQuery", F::Yaesu, "KENWOOD=18\n",
                  {"ai1;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "AN0;", "AN1;", "NB0;", "PA0;", "RA0;", "SH0;",
                   "SQ0;", "PC;", "KS;", "AI1;", "ML0;", "ML1;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ft3000ThreeContours", F::Yaesu, "KENWOOD=23\n",
                  {"ai1;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "AN0;", "CO00;", "CO01;", "CO02;", "NB0;",
                   "PA0;", "RA0;", "SH0;", "SQ0;", "PC;", "KS;", "AI1;", "ML0;", "ML1;", "FA;", "FB;", "IF;"}},
        QueryCase{"Ft991FourContours", F::Yaesu, "KENWOOD=27\n",
                  {"ai1;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "AN0;", "CO00;", "CO01;", "CO02;", "CO03;",
                   "NB0;", "PA0;", "RA0;", "SH0;", "SQ0;", "PC;", "KS;", "AI1;", "ML0;", "ML1;", "FA;", "FB;",
                   "IF;"}},
        QueryCase{"Ftdx101d", F::Yaesu, "KENWOOD=31\n",
                  {"ai1;", "FR;", "FT;", "MD;", "GT;", "AG;", "FW;", "AN0;", "AN1;", "VT0;", "NB0;", "PA0;", "RA0;",
                   "SH0;", "SQ0;", "PC;", "KS;", "AI1;", "ML0;", "ML1;", "FA;", "FB;", "IF;"}}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });
// clang-format on

// A Yaesu's tuning hold ends with the initialisation: the radio's own frequency reports are taken again.
TEST_F(WakeUpPush, AYaesuInitialisedAgainTakesItsFrequencyReportsAgain) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(radio.ok());
    CMainWin* w = OpenWith(radio, 15);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    g_tuning = 1;
    w->SetTimer(TIMER_TUNING_END, 100000);
    InitializeRadio();
    EXPECT_EQ(g_tuning, 0);
    EXPECT_EQ(Count("Set g_tuning = 0 spot 3"), 2) << "once at the start, once now";
}

// The K3's answer to the wake-up's firmware question is the radio's version line of Help > About: the text
// after "RV" and the module letter, up to the reply's eighth character.
TEST_F(WakeUpPush, TheK3sFirmwareAnswerIsTheAboutBoxsRadioVersion) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 9);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    struct Case {
        const char* reply;
        const char* shown;
    };
    for (const Case& c : {Case{"RVM05.67;", "MCU VERSION 05.67"}, Case{"RVM05.671;", "MCU VERSION 05.67"}}) {
        radio.Inject(c.reply);
        Run(300);
        std::string shown = "unread";
        {
            testsupport::DialogScript about([&](CDialog& d) {
                d.GetDlgItemText(3225, shown);
                d.EndDialog(IDOK);
            });
            g_mainwin->SendMessage(WM_COMMAND, 511, 0);
            EXPECT_EQ(about.runs(), 1);
        }
        EXPECT_EQ(shown, c.shown) << c.reply;
    }
}

}  // namespace
