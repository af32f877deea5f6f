// The rig object's call arguments as any program on the session bus may send them: modes, frequencies
// (any double, NaN and infinities included), split, transmit and RIT, through the program's own handler
// acting on a front panel built once. The bus itself is not involved: its decoding hands these values on
// as they are. A refused frequency (NaN, infinite, negative, out of range) never reaches the panel.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "links/outside_links.h"
#include "panel/swl_panel.h"
#include "radio/reply/second_rx.h"
#include "shared/radio_state.h"

namespace {
constexpr int kRadios[] = {0, 1, 30, 50, 70, 75, 80, 90, 100, 110};
constexpr char kModes[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', 'x'};

template <typename T>
T Take(const std::uint8_t*& p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

bool Code(short c) { return c >= 1 && c <= 6; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kNeed = 3 + 2 + 2 + 8 + 8 + 2 + 2 + 2;
    if (size != kNeed) return 0;
    static CSwlPanel* panel = new CSwlPanel;
    static CWLInterface* rig = [] {
        auto* r = new CWLInterface;
        r->m_panel = panel;
        return r;
    }();
    const std::uint8_t* p = data;
    g_k2 = kRadios[p[0] % (sizeof kRadios / sizeof kRadios[0])];
    g_k2secerror = (p[0] >> 4) & 1;
    g_split = (p[0] >> 5) & 1;
    panel->m_ready = (p[0] >> 6) & 1;
    g_mode = kModes[p[1] % sizeof kModes];
    g_modeb = kModes[p[2] % sizeof kModes];
    p += 3;
    short modeA = 0, modeB = 0, split = 0;
    double freqA = 0, freqB = 0;
    const short got = rig->GetRigStatus(&modeA, &modeB, &freqA, &freqB, &split);
    if (got != 0 && got != -1) __builtin_trap();
    if (got == 0 && (!Code(modeA) || !Code(modeB) || (split != 0 && split != 1))) __builtin_trap();

    modeA = Take<short>(p);
    modeB = Take<short>(p);
    freqA = Take<double>(p);
    freqB = Take<double>(p);
    split = Take<short>(p);
    const short set = rig->SetRigStatus(modeA, modeB, freqA, freqB, split);
    if (set != 1 && set != -1) __builtin_trap();
    // (A frequency below half a step may round to 0 on the panel's step grid, as a typed one does.)
    if (!std::isfinite(panel->m_vfoa) || panel->m_vfoa < 0 || !std::isfinite(panel->m_vfob) ||
        panel->m_vfob < 0)
        __builtin_trap();
    if (rig->SetPTTState(Take<short>(p)) != 1) __builtin_trap();
    if (rig->SetRITState(Take<short>(p)) != 1) __builtin_trap();
    return 0;
}
