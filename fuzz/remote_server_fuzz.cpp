// The radio server's handling of a logged-in client's messages: any bytes, joined into messages by the
// link's own reader and handed to the server as its socket reader hands them, for ";" radios, the
// Ten-Tec families, a Flex 6000 and multi-client operation, with this station's licence from the second
// byte. The log-in stands for every message (a log-off or a broken one would end it).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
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
    int k2, tentec, kachina, xk2000, slicemode, multiclient, ampkind;
};
constexpr Station kStations[] = {{70, 0, 0, 0, 0, 0, 0}, {80, 0, 0, 0, 0, 1, 1}, {100, 0, 0, 0, 0, 1, 2},
                                 {0, 2, 0, 0, 0, 0, 0},  {0, 0, 1, 0, 0, 1, 0},  {0, 0, 0, 1, 0, 0, 2},
                                 {75, 0, 0, 0, 3, 1, 1}, {0, 0, 0, 0, 0, 0, 0}};

// A folder of its own where the call log cannot be written (a folder stands at its name), entered only
// while the server handles an input, so that no input reaches a file and the fuzzer's own paths stay.
int s_home = -1, s_cwd = -1;

}  // namespace

// The font library keeps its configuration for the whole run; the first notice's text loads it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Once, before any input: the toolkit, notices answered at once, and the program's clock standing still
// so that a wait in a handler (a tuner's pulse, a radio's pause) moves it on at once instead of sleeping.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::EnsureToolkit();
    platform::SetMessageBoxScript([](const std::string&, const std::string&, unsigned) { return IDOK; });
    platform::UseManualClock();
    char folder[] = "/tmp/remote_server_fuzz.XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    s_home = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    s_cwd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s_home < 0 || s_cwd < 0 || ::mkdirat(s_home, "calllog.txt", 0700) != 0) std::abort();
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
    g_multiclient = st.multiclient;
    g_amp_type = st.ampkind;
    g_radioserver = 1;
    g_operatorclient = 0;
    g_licenseclass = data[1] & 3;
    g_transmitting = 0;
    RemoteRecordsForget();
    data += 2;
    size -= 2;
    if (::fchdir(s_home) != 0) std::abort();
    RemoteFrameReader reader;
    const char* p = reinterpret_cast<const char*>(data);
    int left = static_cast<int>(size);
    while (left > 0) {
        RemoteMessage m;
        const auto step = reader.Next(&p, &left, &m);
        if (step == RemoteFrameReader::Step::BadLength) break;
        if (step != RemoteFrameReader::Step::Message) continue;
        // Every message reaches the server as from a logged-in client; a log-off ends nothing here.
        g_remotestate = 3;
        g_remoteaccepted = 1;
        RemoteHandleMessage(m);
    }
    if (g_transmitting) KeyOffReceive();
    if (::fchdir(s_cwd) != 0) std::abort();
    return 0;
}
