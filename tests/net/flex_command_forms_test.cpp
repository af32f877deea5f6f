// The Flex command builders as the radio receives them: for each operation the exact command texts, their
// order and their numbering on the wire of a simulated Flex 6000 reached over loopback, with the trace line
// each builder writes.
#include <gtest/gtest.h>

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
