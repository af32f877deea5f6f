// The operator client's handling of the server's messages after its log-in: any bytes, joined into
// messages by the link's own reader and handed to the client as its socket reader hands them, for ";"
// radios, the Ten-Tec families, the XK2000 and a Flex 6000, alone or in multi-client operation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/main_win.h"
#include "core/tick_state.h"
#include "hardware/station_hardware.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/remote_base.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

namespace {

struct Station {
    int k2, tentec, kachina, xk2000, slicemode, flexfeed, multiclient;
};
constexpr Station kStations[] = {{70, 0, 0, 0, 0, 0, 0}, {80, 0, 0, 0, 0, 0, 1}, {100, 0, 0, 0, 0, 0, 1},
                                 {0, 2, 0, 0, 0, 0, 0},  {0, 0, 1, 0, 0, 0, 1},  {0, 0, 0, 1, 0, 0, 0},
                                 {75, 0, 0, 0, 3, 0, 1}, {75, 0, 0, 0, 3, 1, 0}};

}  // namespace

// The font library keeps its configuration for the whole run; the first notice's text loads it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Once, before any input: the toolkit, the notices a server's answer raises taken at once, and the
// program's clock standing still so that a wait in a handler moves it on at once instead of sleeping.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::EnsureToolkit();
    platform::SetMessageBoxScript([](const std::string&, const std::string&, unsigned) { return IDOK; });
    platform::UseManualClock();
    // The first notice loads the fonts once, here rather than inside an input.
    platform::CloseNotice(platform::ShowNotice(nullptr, "start"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    platform::ClearMessageBoxLog();
    const Station& st = kStations[data[0] % (sizeof kStations / sizeof kStations[0])];
    g_k2 = st.k2;
    g_tentec = st.tentec;
    g_kachina = st.kachina;
    g_xk2000 = st.xk2000;
    g_slicemode = st.slicemode;
    g_flexfeed = st.flexfeed;
    g_multiclient = st.multiclient;
    g_radioserver = 0;
    g_operatorclient = 1;
    g_remotecarryreset = data[1] & 1;
    data += 2;
    size -= 2;
    RemoteFrameReader reader;
    const char* p = reinterpret_cast<const char*>(data);
    int left = static_cast<int>(size);
    while (left > 0) {
        RemoteMessage m;
        const auto step = reader.Next(&p, &left, &m);
        if (step == RemoteFrameReader::Step::BadLength) break;
        if (step != RemoteFrameReader::Step::Message) continue;
        // The answers that end the session with a notice for the operator (a newer server, the radio in
        // use, a refusal) put up a real window each: they are left to the link's own tests, and their
        // reader to the frame fuzzer.
        std::string call;
        int minutes = 0;
        if (m.type == RMT_BAD_PASSWORD ||
            (m.type == RMT_IN_USE && ParseRemoteInUse(m.payload, m.len, &call, &minutes)) ||
            (m.type == RMT_HELLO && m.len == 1 &&
             static_cast<unsigned char>(m.payload[0]) > kRemoteProtocolVersion))
            continue;
        // The log-in exchange is behind: every message arrives on an accepted link.
        g_remotestate = 3;
        g_remoteaccepted = 1;
        RemoteHandleMessage(m);
    }
    // Whatever notice an input still raised is taken down before the next.
    for (const platform::NoticeView& n : platform::OpenNotices()) platform::CloseNotice(n.id);
    return 0;
}
