// Which Flex slices are VFO A and VFO B: moving a VFO to another slice, swapping the two, loading a
// slice's receiver settings into the panel, creating slice A when the radio has none, and restoring the
// remembered assignment after a connect.
#include <cstring>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/net_window.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"

namespace {

constexpr int kVfoBLabel = 5132;

// Also catches the -1 that GetSliceForVfo returns for an unassigned VFO, so it must come before
// any table access.
bool ValidSlice(int s) { return s >= 0 && s < kSliceCount; }

// A level shown on the panel: the stored level, at least 5, while the function is on; 0 when it is off.
int ShownLevel(int on, int level) {
    // On with level 2 shows 5, on with 40 shows 40, and off shows 0 whatever the level.
    if (!on) return 0;
    return level < 5 ? 5 : level;
}

// Inverts and rescales: level 0 gives 127, 50 gives 64 and 100 gives 0. Levels outside 0 to 100
// are clamped, and the wide type keeps the product from overflowing.
int RfGainFromAgcLevel(int level) {
    const long long scaled = static_cast<long long>(level) * 127 / 100;
    return 127 - static_cast<int>(scaled > 127 ? 127 : scaled < 0 ? 0 : scaled);
}

std::string LabelText(int id) {
    if (!g_swlpanel) return "";
    return g_swlpanel->ControlText(id);
}

void SetLabelText(int id, const std::string& text) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowControlText(id, text);
}

// VFO A takes slice s: frequency, band, mode, filter and audio.
void LoadVfoA(int s) {
    // radio_freq is set first because the panel and band steps after it work from it.
    const F6KSlice& sl = slicetbl[s];
    radio_freq = sl.RF_frequency;
    if (g_swlpanel) {
        g_swlpanel->SetVfoAValue(radio_freq);
        g_swlpanel->SetFrequency(radio_freq);
    }
    ApplyBandAmpDrive(radio_freq, 0);
    FindStationAtFrequency(radio_freq);
    ApplyF6000Mode(sl.mode, 1);
    // The filter width follows the mode change, so the slice's own width is the last one applied.
    FeedFWReply(sl.filter_hi, sl.filter_lo);
    SetF6000AudioVolume(0, FlexAudioGain());
    SetF6000Audio(0, 0);
}

// Takes over only the frequency; unlike LoadVfoA it leaves mode, filter and audio alone.
void LoadVfoB(int s) {
    OPP_radio_freq = slicetbl[s].RF_frequency;
    if (g_swlpanel) {
        g_swlpanel->SetVfoBValue(OPP_radio_freq);
        g_swlpanel->SetFrequency2(OPP_radio_freq);
    }
}

}  // namespace

// Copies the new slice's noise, notch, gain, RIT and XIT settings into the program's globals and
// then onto the panel. An invalid oldSlice is allowed and merely leaves VFO B's gain as it was.
void NewVFOA(int oldSlice, int newSlice) {
    WriteTrace(strprintf("NewVFOA oldslice %d, newslice %d", oldSlice, newSlice));
    if (!ValidSlice(newSlice)) return;
    const F6KSlice& n = slicetbl[newSlice];
    g_noisesetting = ShownLevel(n.nb, n.nb_level);
    g_noise = ShownLevel(n.nr, n.nr_level);
    g_notch = ShownLevel(n.anf, n.anf_level);
    g_rfgain = RfGainFromAgcLevel(n.agc_level);
    const bool hasOld = ValidSlice(oldSlice);
    if (hasOld) g_rfgainb = RfGainFromAgcLevel(slicetbl[oldSlice].agc_level);
    g_ritstatus = n.rit_on;
    // RIT and XIT share g_ritfreq, so the slice's RIT offset is not taken while XIT is on.
    if (g_xitstatus == 0) {
        g_ritfreq = n.rit_freq;
    }
    // XIT is read from the slice only when its RIT is off, which gives RIT precedence over the
    // shared offset.
    if (!g_ritstatus) {
        g_xitstatus = n.xit_on;
        if (g_xitstatus) g_ritfreq = n.xit_freq;
    }
    if (g_swlpanel) {
        g_swlpanel->ShowNbLevel();
        g_swlpanel->ShowNrLevel(g_noise);
        g_swlpanel->ShowNotchLevel(g_notch);
        g_swlpanel->ShowApfLevel(ShownLevel(n.apf, n.apf_level));
        // The panel's own RF-gain, RIT and XIT values follow too: the next panel pass would otherwise send
        // the previous slice's settings to the new one.
        g_swlpanel->ShowAgcLevel(0, n.agc_level, g_rfgain);
        if (hasOld) g_swlpanel->ShowRfGain(1, g_rfgainb);
        g_swlpanel->ShowRitXitState(g_ritstatus, g_xitstatus, g_ritfreq);
    }
}

// Carries out a request left in g_newflexvfo, g_newflexslice and g_slicerequest, which must be set
// beforehand. A request that is not allowed changes nothing.
void SetNewFlexVFO() {
    const int v = g_newflexvfo;
    const int s = g_newflexslice;
    // Looked up before the table changes, since NewVFOA needs the previous slice at the end.
    const int old = GetSliceForVfo(v);
    WriteTrace(strprintf("SetNewFlexVFO new vfo %d, new slice %d", v, s));
    WriteTrace(strprintf("exists %d, vexaassign %d", ValidSlice(old) ? slicetbl[old].in_use : 0,
                         ValidSlice(old) ? slicetbl[old].vexaassign : -1));
    if ((v != 0 && v != 1) || !ValidSlice(s)) return;
    // Free means in use and assigned to neither VFO, so a slice cannot be taken from the other VFO
    // by this route.
    const bool free = slicetbl[s].in_use && slicetbl[s].vexaassign != 0 && slicetbl[s].vexaassign != 1;
    // Split blocks both routes. The second lets a VFO take the slice of its own number, VFO B
    // slice 1 for example, without it having to be free.
    const bool allowed = (free && !g_split && g_xvapplied == 0) || (!g_split && s == v);
    if (!allowed) return;
    // Done while VFO A is still assigned to the old slice; LoadVfoA later makes the same call with
    // 0 for the new one.
    if (v == 0) SetF6000Audio(0, 1);
    // The old assignment is cleared before the new one is set. If both are the same slice, the
    // next line restores it; the other way round it would end up unassigned.
    if (ValidSlice(old)) slicetbl[old].vexaassign = -1;
    slicetbl[s].vexaassign = v;
    SendSliceTable();
    if (v == 1) {
        // With no slice before, VFO B is shown on the new one as well.
        if (!ValidSlice(old) || slicetbl[old].in_use) {
            SetLabelText(kVfoBLabel, g_slicerequest);
            LoadVfoB(s);
        }
        return;
    }
    SetLabelText(IDC_VFOA_SLICE_LABEL, g_slicerequest);
    LoadVfoA(s);
    SetF6000TX(0);
    FreqChangedFanout();
    ShowTmate2Freq(radio_freq);
    NewVFOA(old, s);
}

void F6000SwapVfo() {
    WriteTrace("F6000SwapVfo");
    if (g_testmode == 2) {
        // Test hook: the link drops and stays down.
        g_noreconnect = 1;
        LostF6000Connection();
        return;
    }
    int a = GetSliceForVfo(0);
    int b = GetSliceForVfo(1);
    WriteTrace(strprintf("realsiceA %d, realsliceB %d", a, b));
    if (!ValidSlice(a) || !ValidSlice(b) || !slicetbl[a].in_use || !slicetbl[b].in_use || g_xvapplied != 0)
        return;
    // Only the assignments are exchanged. The slices keep their frequencies and modes, and the
    // VFOs are loaded from them afterwards.
    slicetbl[a].vexaassign = 1;
    slicetbl[b].vexaassign = 0;
    SendSliceTable();
    // Read again so that a and b mean the slices of VFO A and VFO B after the swap.
    a = GetSliceForVfo(0);
    b = GetSliceForVfo(1);
    WriteTrace(strprintf("after swap realsiceA %d, realsliceB %d", a, b));
    std::string la = LabelText(IDC_VFOA_SLICE_LABEL), lb = LabelText(kVfoBLabel);
    // The texts change places, but the fourth character is the VFO letter and must stay with its
    // label. Shorter texts have no such character and are left alone.
    if (la.size() >= 4 && lb.size() >= 4) {
        std::swap(la, lb);
        la[3] = 'A';
        lb[3] = 'B';
        SetLabelText(IDC_VFOA_SLICE_LABEL, la);
        SetLabelText(kVfoBLabel, lb);
    }
    LoadVfoA(a);
    LoadVfoB(b);
    WriteTrace("f6000tx 3");
    // Transmit stays with the same VFO, which now means another slice: VFO B in split, otherwise
    // VFO A.
    SetF6000TX(g_split ? 1 : 0);
    SetF6000Audio(1, g_dual ? 0 : 1);
    FreqChangedFanout();
    ShowTmate2Freq(radio_freq);
    // b is now the slice VFO A has just left, so it is passed as the old one.
    NewVFOA(b, a);
}

void SetF6000CheckSlice() {
    WriteTrace("SetF6000CheckSlice");
    int s = GetSliceForVfo(0);
    // With no slice assigned to VFO A, entry 0 decides whether one has to be created.
    if (!ValidSlice(s)) s = 0;
    if (slicetbl[s].in_use) return;
    WriteTrace("No slice A so create one");
    std::string pan = "0x40000000";
    // The last digit selects the pan: index 2 gives "0x40000002", and an index outside 0 to 7
    // gives 0.
    pan.back() = static_cast<char>('0' + (g_vfoapanindex >= 0 && g_vfoapanindex <= 7 ? g_vfoapanindex : 0));
    std::string mode;
    GetF6000Mode(g_mode, mode);
    SetF6000CreateSlice(pan, strprintf("%03.6f", radio_freq), mode);
    // Entry 0 is marked as VFO A's and in use at once, so another call before the radio answers
    // returns early and creates no second slice.
    slicetbl[0].vexaassign = 0;
    slicetbl[0].in_use = 1;
    g_f6kfiltrcvd = 1;
    // Cleared before F6000Init2 so that its step counts as not yet done for the new slice.
    g_f6kinit2done = 0;
    F6000Init2();
    SetF6000Dax(0);
}

void SetF6000VFOInit() {
    WriteTrace(strprintf("SetF6000VFOInit vexaslicea %d, vexasliceb %d", g_vexaslicea, g_vexasliceb));
    // Only decides whether the trace line is written; VFO B's remembered slice is chosen either
    // way.
    bool other = false;
    for (int i = 0; i < kSliceCount; ++i) {
        if (slicetbl[i].vexaassign == 1 && i != g_vexasliceb) {
            other = true;
            break;
        }
    }
    if (!other) WriteTrace("No vfob assigned ");
    // VFO B goes to its remembered slice exactly once.
    if (g_swlpanel && g_vexasliceb >= 0 && g_vexasliceb <= 7) g_swlpanel->ChooseSlice(1, g_vexasliceb);
    // VFO A is moved only when another slice than the remembered one holds it. With no slice
    // assigned to VFO A nothing happens, and the loop ends at the first match because choosing a
    // slice can change the table.
    for (int i = 0; i < kSliceCount; ++i) {
        if (slicetbl[i].vexaassign == 0 && i != g_vexaslicea) {
            if (g_swlpanel && g_vexaslicea >= 0 && g_vexaslicea <= 7)
                g_swlpanel->ChooseSlice(0, g_vexaslicea);
            break;
        }
    }
}
