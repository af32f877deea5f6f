// The receive filter of a Flex slice: the panel's filter width turned into pass-band edges around the
// carrier, by mode, and sent as "filt".
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

int g_f6kfiltrcvd = 0;
int g_f6kcwl = 0;
int g_f6kdataflag = 0;

FlexEdges FlexFilterEdges(const FlexFilterInput& in) {
    const int w = in.width;
    const int h = w / 2;
    FlexEdges e{in.ssbLowCut, in.ssbLowCut + w};
    if (in.mode == '3' || in.mode == ':') {
        e = {-h, h};
        if (h > in.pitch) {
            // A wide CW filter reaches no further than the pitch below the carrier on the normal side.
            const int d = h - in.pitch;
            e = in.cwl ? FlexEdges{e.lo - d, e.hi - d} : FlexEdges{e.lo + d, e.hi + d};
        }
    } else if (in.mode == '0' || in.mode == '6' || in.mode == '4') {
        e = {-h, h};
        if (in.samSideband == 2) e.lo = 0;
        if (in.samSideband == 1) e.hi = 0;
    }
    if (!in.ft8) {
        if (in.dataMarker == 2) {
            e = {-100 - h, h - 100};
        } else if (in.dataMarker == 3) {
            e = w < 3000 ? FlexEdges{1500 - h, 1500 + h} : FlexEdges{0, w};
        }
    }
    if ((in.vfoAMode == '0' || in.vfoAMode == '6') && in.tci) e.lo = -e.hi;
    e.lo += in.shift;
    e.hi += in.shift;
    return e;
}

void SetF6000Filter(int vfo, int lo, int hi) {
    const int s = GetSliceForVfo(vfo);
    WriteTrace(strprintf("SetF6000Filter slice %d, lo %d, hi %d", s, lo, hi));
    if (g_sunsdr) {
        SetTCIFilterBand(vfo, lo, hi);
        return;
    }
    // An operator client has no radio report of its own: the server's radio has the filter.
    if (g_operatorclient) g_f6kfiltrcvd = 1;
    if (!g_f6kfiltrcvd || s < 0 || s >= kSliceCount || !slicetbl[s].in_use) {
        WriteTrace("f6k filter not received");
        return;
    }
    const char mode = vfo > 0 ? g_modeb : g_mode;
    // Lower sideband (and the radio's lower data modes) take the pass band below the carrier.
    if ((mode == '2' || g_f6kdataflag) && g_f6kdigmarker == 0) {
        SendFlexCommand(strprintf("filt %d %d %d", s, -hi, -lo));
        slicetbl[s].filter_lo = -lo;
        slicetbl[s].filter_hi = -hi;
    } else {
        SendFlexCommand(strprintf("filt %d %d %d", s, lo, hi));
        slicetbl[s].filter_lo = lo;
        slicetbl[s].filter_hi = hi;
    }
}

void SmartCatFilter(int index, int vfo) {
    if (index < 0 || index >= kFilterTableRows) return;
    FlexFilterInput in;
    in.mode = vfo > 0 ? g_modeb : g_mode;
    in.width = g_filtertable[index].width;
    in.ssbLowCut = g_ssblowcutflex;
    in.pitch = g_bfo;
    in.cwl = g_f6kcwl;
    in.shift = pbtactive == 1 && g_swlpanel ? g_swlpanel->Pbt() : 0;
    std::string name;
    GetF6000Mode(g_mode, name);
    in.dataMarker = g_f6kdigmarker;
    const bool ft8label =
        (g_mode == '5' && (g_rttylabel.rfind("FT8", 0) == 0 || g_rttylabel.rfind("FT4", 0) == 0)) ||
        (g_mode == '8' && (g_rttylabel2.rfind("FT8", 0) == 0 || g_rttylabel2.rfind("FT4", 0) == 0));
    in.ft8 = ft8label;
    in.vfoAMode = g_mode;
    in.tci = g_sunsdr != 0;
    WriteTrace(
        strprintf("SmartCatFilter width %d, index %d, mode %d, vfo %d", in.width, index, in.mode, vfo));
    const FlexEdges e = FlexFilterEdges(in);
    SetF6000Filter(vfo, e.lo, e.hi);
}
