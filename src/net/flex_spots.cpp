// Spots on the radio's panadapter display. Callsign and frequency come from another program's inbox file,
// so both are checked before they become part of a command: a callsign of letters, digits and "/", a
// frequency that is a plain decimal number of MHz within the radio's reach. Anything else is refused.
#include <cstdlib>

#include "core/settings/settings_load.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "platform/strprintf.h"
#include "shared/radio_state.h"

FlexSpot g_f6kspots[kSpotSlots];

bool ValidSpotCall(const std::string& call) {
    if (call.empty() || call.size() > kSpotCallMax) return false;
    for (char c : call) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
        if (!ok) return false;
    }
    return true;
}

bool ValidSpotFreq(const std::string& freq) {
    if (freq.empty() || freq.size() > 12) return false;
    int dots = 0, digits = 0;
    for (char c : freq) {
        if (c == '.') {
            ++dots;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    if (dots > 1 || digits == 0 || freq.front() == '.' || freq.back() == '.') return false;
    const double mhz = std::strtod(freq.c_str(), nullptr);
    return mhz > 0.0 && mhz <= kSpotMaxMhz;
}

void AddF6000Spot(const std::string& call, const std::string& freq) {
    if (!ValidSpotCall(call) || !ValidSpotFreq(freq)) {
        WriteTrace("spot refused: callsign or frequency not valid");
        return;
    }
    WriteTrace(strprintf("AddF6000Spot callsign %s, freq %s", call.c_str(), freq.c_str()));
    if (g_sunsdr || g_tcispotting) {
        AddTCISpot(call, freq);
        return;
    }
    if (!SendFlexCommand(strprintf("spot add callsign=%s rx_freq=%s", call.c_str(), freq.c_str()))) return;
    if (call.size() >= 18) return;
    for (FlexSpot& s : g_f6kspots) {
        if (!s.call.empty()) continue;
        s.call = call;
        s.seq = g_flexseq;
        s.index = 0;
        return;
    }
}

void SetF6000SpotClear() {
    WriteTrace(strprintf("SetF6000SpotClear %d", 0));
    if (g_sunsdr || g_tcispotting) {
        ClearTCISpots();
        return;
    }
    SendFlexCommand("spot clear");
    for (FlexSpot& s : g_f6kspots) s = FlexSpot{};
}

void NoteSpotIndex(int seq, int index) {
    for (int i = 0; i < kSpotSlots; ++i) {
        FlexSpot& s = g_f6kspots[i];
        if (s.call.empty() || s.seq != seq || s.index != 0) continue;
        s.index = index;
        WriteTrace(strprintf("added spot index %d, slot %d", index, i));
        return;
    }
}
