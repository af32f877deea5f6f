// The Flex command builders as the radio receives them: for each operation the exact command texts, their
// order and their numbering on the wire of a simulated Flex 6000 reached over loopback, with the trace line
// each builder writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings_values.h"
#include "flex_wire_fixture.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

using Texts = std::vector<std::string>;

namespace {

struct Row {
    const char* name;
    std::function<void()> run;
    Texts wire;
    std::string trace;  // empty: not checked
};

}  // namespace

class FlexCommandForms : public FlexWireTest {
  protected:
    void Check(const std::vector<Row>& rows) {
        for (const auto& r : rows) {
            const int traced = r.trace.empty() ? 0 : Count(r.trace);
            EXPECT_EQ(Wire(r.run), r.wire) << r.name;
            if (!r.trace.empty()) {
                EXPECT_EQ(Count(r.trace), traced + 1) << r.name << ": " << r.trace;
            }
        }
    }
};

TEST_F(FlexCommandForms, SubscriptionsKeepAlivePingAndBindAreOneNumberedLineEach) {
    Connect();
    const int meterPort = radio->meterPort();
    ASSERT_GT(meterPort, 0);
    Check({
        {"SubScribeF6000", [] { SubScribeF6000(); }, {"sub slice all"}, "SubScribeF6000"},
        {"SubScribeMeterNumF6000",
         [] { SubScribeMeterNumF6000(20); },
         {"sub meter all"},
         "SubScribeMeterNumF6000 number 20"},
        {"SubscribeAllTX", [] { SubscribeAllTX(); }, {"sub tx all"}, "SubscribeAllTX"},
        {"SubScribeClient", [] { SubScribeClient(); }, {"sub client all"}, "SubScribeClient"},
        {"SetF6000KeepAlive", [] { SetF6000KeepAlive(); }, {"keepalive enable"}, "SetF6000KeepAlive"},
        {"SetF6000UDPPort",
         [&] { SetF6000UDPPort(meterPort); },
         {"client udpport " + std::to_string(meterPort)},
         "SetF6000UDPPort " + std::to_string(meterPort)},
        {"SetF6000Persistence 0",
         [] { SetF6000Persistence(0); },
         {"radio set band_persistence_enabled=0"},
         "SetF6000Persistence 0"},
        {"SetF6000Persistence 1",
         [] { SetF6000Persistence(1); },
         {"radio set band_persistence_enabled=1"},
         "SetF6000Persistence 1"},
        {"SetF6000Ping", [] { SetF6000Ping(); }, {"ping"}, "SetF6000Ping"},
    });

    // The bind command's own number is remembered, so that the parser knows its reply.
    int seq = 0;
    const Texts bound = WireLines([] { SetF6000ClientBind("7B6C5D4E-AAAA"); }, &seq);
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0], strprintf("C%03d|client bind client_id=7B6C5D4E-AAAA", seq + 1 > 999 ? 1 : seq + 1));
    EXPECT_EQ(Count("Client Bind 7B6C5D4E-AAAA"), 1);

    // The numbering runs on past 999 to 001 on the wire.
    const Texts wrap = WireLines([] {
        g_flexseq = 998;
        SetF6000KeepAlive();
        SetF6000KeepAlive();
    });
    EXPECT_EQ(wrap, (Texts{"C999|keepalive enable", "C001|keepalive enable"}));
}

// VFO B is put on slice 1 by hand (the recorded session gives that slice to another client).
static void VfoBOnSlice1(const char* panid, double mhz) {
    slicetbl[1].vexaassign = 1;
    slicetbl[1].in_use = 1;
    std::strcpy(slicetbl[1].panid, panid);
    OPP_radio_freq = mhz;
}

TEST_F(FlexCommandForms, TuningModeSliceAndSplitCommands) {
    Connect();
    ASSERT_EQ(GetSliceForVfo(0), 0);
    ASSERT_STREQ(slicetbl[0].panid, "0x40000000");
    g_f6kpanranges = 0;
    Check({
        {"VFO A tune",
         [] { SetF6000Freq(0, "FA00007150000;", 14); },
         {"slice tune 0 7.150000 autopan=1"},
         ""},
        // Below 1 MHz the digits keep their leading "0." (no frequency of 50000 MHz).
        {"VFO A below 1 MHz",
         [] { SetF6000Freq(0, "FA00000050000;", 14); },
         {"slice tune 0 0.050000 autopan=1"},
         ""},
        {"VFO A tune above 10 MHz",
         [] { SetF6000Freq(0, "FA00014074000;", 14); },
         {"slice tune 0 14.074000 autopan=1"},
         ""},
        {"short command", [] { SetF6000Freq(0, "FA0001407400;", 13); }, {}, "length less than 14"},
        {"VFO B on another pan",
         [] {
             VfoBOnSlice1("0x40000001", 7.155);
             g_f6kautopan = 0;
             SetF6000Freq(1, "FB00007155000;", 14);
         },
         {"slice tune 1 7.155000 autopan=1"},
         "VFO B in different Pan"},
        {"VFO B on VFO A's pan",
         [] {
             VfoBOnSlice1("0x40000000", 7.16);
             g_f6kautopan = 0;
             SetF6000Freq(1, "FB00007160000;", 14);
         },
         {"slice tune 1 7.160000 autopan=0"},
         "VFO B in same Pan"},
        {"autopan 2 on another pan",
         [] {
             VfoBOnSlice1("0x40000001", 7.165);
             g_f6kautopan = 2;
             SetF6000Freq(1, "FB00007165000;", 14);
         },
         {"slice tune 1 7.165000 autopan=0"},
         ""},
        {"VFO A mode",
         [] { SetF6000Mode(0, "CW"); },
         {"slice set 0 mode=CW"},
         "SetF6000Mode slice 0, mode CW, realslice 0"},
        {"VFO B mode", [] { SetF6000Mode(1, "DIGU"); }, {"slice set 1 mode=DIGU"}, ""},
        {"create",
         [] { SetF6000CreateSlice("0x40000002", "21.074000", "USB"); },
         {"slice create mode=USB freq=21.074000 pan=0x40000002"},
         "SetF6000CreateSlice"},
        {"remove", [] { SetF6000RemoveSlice(3); }, {"slice remove 3"}, "SetF6000RemoveSlice"},
        {"split on, VFO B far on another pan",
         [] {
             VfoBOnSlice1("0x40000001", 16.574);
             g_modeb = '2';
             SetF6000Split(1);
         },
         {"slice set 1 mode=LSB", "slice set 1 tx=1"},
         ""},
        {"split on again", [] { SetF6000Split(1); }, {}, "exit lastsplit equal"},
        {"split off", [] { SetF6000Split(0); }, {"slice set 0 tx=1"}, "f6000tx 2"},
        {"split on, VFO B near on another pan",
         [] {
             VfoBOnSlice1("0x40000001", 14.574);
             SetF6000Split(1);
         },
         {"slice remove 1"},
         "SetF6000RemoveVFOBSlice"},
    });
    // A second later the slice is asked for again on VFO A's pan, in VFO B's mode.
    Texts created = Wire([&] { RunSteps(100); });
    created.erase(std::remove(created.begin(), created.end(), "ping"), created.end());  // the keep-alive's
    EXPECT_EQ(created, (Texts{"slice create mode=LSB freq=14.574000 pan=0x40000000"}));
    EXPECT_EQ(waitingslice, 1);

    // Nothing is tuned before the radio has reported the frequency.
    g_f6kfreqrcvd = 0;
    EXPECT_EQ(Wire([] { SetF6000Freq(0, "FA00007150000;", 14); }), Texts{});
    EXPECT_GE(Count("f6k frequency not received or slice does not exist"), 1);
}

// A mode the radio reports is fed to the reply path as the CAT mode reply a radio of the family would send.
TEST_F(FlexCommandForms, ReportedModesAreFedAsModeReplies) {
    Connect();
    g_trace_level = 3;
    const struct {
        const char* name;
        const char* fed;  // nullptr: nothing fed
    } rows[] = {{"LSB", "ZZMD0;"},  {"USB", "ZZMD1;"},  {"SAM", "ZZMD2;"},  {"CW", "ZZMD3;"},
                {"NFM", "ZZMD5;"},  {"FM", "ZZMD5;"},   {"DFM", "ZZMD5;"},  {"AM", "ZZMD6;"},
                {"DIGU", "ZZMD7;"}, {"DIGL", "ZZMD9;"}, {"RTTY", "ZZMD9;"}, {"FDV", nullptr}};
    for (const auto& r : rows) {
        const int before = Lines();
        ApplyF6000Mode(r.name, 0);
        const auto t = Trace();
        std::string fed;
        for (size_t i = static_cast<size_t>(before); i < t.size(); ++i)
            if (t[i].find("ZZMD") != std::string::npos) fed += t[i] + "\n";
        if (r.fed)
            EXPECT_NE(fed.find(r.fed), std::string::npos) << r.name << ": " << fed;
        else
            EXPECT_EQ(fed, "") << r.name;
    }
}
