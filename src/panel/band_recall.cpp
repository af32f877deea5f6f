// The band buttons and the band-stack register: a band button stores the present state into the band
// VFO A is in and recalls the chosen band; a right click recalls it into VFO B. Also the scratch pads,
// the 60 m channels and the slot that keeps VFO A around a tune cycle.
#include <cmath>
#include <cstring>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// Pairs a panel button id with the band index it stands for. The index addresses g_bandstack and
// the parallel g_band* arrays, so a wrong number here recalls another band's whole state.
// BandOfButton reads the table from id to band, ShowBandButtons from band to button.
struct BandButton {
    int id;
    int band;
};
// Every band button with the band it recalls.
constexpr BandButton kBandButtons[] = {
    {40022, 0},  {40023, 1},  {40024, 2},  {40025, 3},  {40026, 4},  {40027, 5},  {40029, 6},  {40030, 7},
    {40028, 8},  {40125, 18}, {40122, 10}, {40123, 11}, {40032, 39}, {40124, 12}, {40126, 13}, {40127, 14},
    {40129, 15}, {40130, 16}, {40128, 17}, {40031, 9},  {40131, 19}, {40132, 20}, {40133, 21}, {40134, 22},
    {40135, 23}, {40136, 24}, {40137, 25}, {40138, 26}, {40139, 27}, {40140, 28}, {40141, 29}, {40142, 30},
    {40144, 32}, {40145, 33}, {40146, 34}, {40147, 35}, {40148, 36}, {40149, 37},
};

// The order in which a frequency's band is searched (the last three repeat band 0).
constexpr int kBandOrder[NUM_BANDS] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 0,  1,  2,  3,
                                       4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                       19, 31, 32, 33, 34, 35, 36, 37, 38, 39, 0,  0,  0};

// Storage slots rather than bands: 31, 40 and 41 are the scratch pads, 42 holds the state before a
// scratch recall and 38 the state before a tune cycle. onselecthamband never makes a slot the
// current band and does not pull its frequency inside band edges.
bool IsSlot(int b) { return b == 31 || b == 38 || b == 40 || b == 41 || b == 42; }

// Guards the index before it reaches g_bandstack and the parallel arrays, which are subscripted
// without a further check. The name passed in where tells the trace which caller was refused.
bool BandValid(int b, const char* where) {
    if (b >= 0 && b < NUM_BANDS) return true;
    WriteTrace(strprintf("%s: band %d refused, outside the band table", where, b));
    return false;
}

// Declared ahead because DefaultAgcOf calls it before its definition.
int DefaultAgcSetting(char mode);

// The AGC character configured for a mode's class (the settings hold 0..6).
int DefaultAgcOf(char mode) { return '0' + DefaultAgcSetting(mode); }

// The reverse CW and RTTY modes share the setting of their normal form. A mode not listed, FM
// among them, takes the SSB setting.
int DefaultAgcSetting(char mode) {
    switch (mode) {
        case MODE_CW:
        case MODE_CWR:
            return g_cwagc;
        case MODE_AM:
        case MODE_SAM:
            return g_amagc;
        case MODE_RTTY:
        case MODE_RTTYR:
        case MODE_RTTY2:
        case MODE_RTTY2R:
            return g_rttyagc;
        default:
            return g_ssbagc;
    }
}

// The scratch-pad slot bands, by slot number 1..3.
constexpr int kScratchBands[4] = {0, 31, 40, 41};

}  // namespace

// In MHz. Step60mChannel tunes to these values as they stand, but adds 0.0015 in CW, so the first
// channel becomes 5.3320 there.
const double kChannels60m[5] = {5.3305, 5.3465, 5.357, 5.3715, 5.4035};

// Returns -1 for an id with no table entry; OnBandButton drops the press on that result.
int CSwlPanel::BandOfButton(int id) {
    for (const auto& b : kBandButtons)
        if (b.id == id) return b.band;
    return -1;
}

// Copies the live panel state into the entry of the band given, without checking that freq lies
// inside it. It reads the m_ and g_ variables directly, so it has to run before a recall starts to
// overwrite them.
void CSwlPanel::saveband(double freq, int band) {
    if (!BandValid(band, "saveband")) return;
    BandStackEntry& e = g_bandstack[band];
    e.vfoa = freq;
    // Zero stands for "no split". onselecthamband takes any other value as a sign that split was
    // on and must come back.
    e.vfob = m_split == 1 ? m_vfob : 0;
    e.mode = m_mode;
    WriteTrace(strprintf("saveband mode %d", m_mode));
    e.filter = m_filter;
    // Outside the PowerSDR group the low seven bits must be a character from '1' to '4'. A g_ant
    // of 0, for example, is replaced by '1' before it is stored.
    if (!IsPowerSdrGroup()) {
        const int low = g_ant & 0x7f;
        if (low > '4' || low < '1') {
            g_ant = '1';
            WriteTrace("bad ant, change to 1");
        }
    }
    // Network radios pack both antennas into one number, transmit in the high byte: transmit 2
    // with receive 1 gives 513. This comes after the character check because it replaces whatever
    // that check left.
    if (slicemode::IsNetwork(g_slicemode)) g_ant = g_txant * 256 + g_rxant;
    WriteTrace(strprintf("save ant %d, band %d, g_txant %d", g_ant, band, g_txant));
    g_bandant[band] = g_ant;
    g_bandbrange[band] = static_cast<int16_t>(m_bant);
    g_bandtunerant[band] = static_cast<int16_t>(g_tunerant);
    if (model::IsSemicolonButK2(g_k2) && !IsK3Group()) {
        g_bandlocut[band] = static_cast<int16_t>(m_locut);
        g_bandhicut[band] = static_cast<int16_t>(m_hicut);
    }
    // A passband offset that is switched off is stored as 0, which lets the recall derive the
    // on/off state from the value alone.
    if (g_k2 == model::kNone || model::IsTs850OrLater(g_k2))
        g_bandpbt[band] = static_cast<int16_t>(m_pbton ? m_pbt : 0);
    TracePanelEvent(10002);
    g_bandpreamp[band] = static_cast<int16_t>(m_PreAmpState);
    g_bandrfgain[band] = static_cast<int16_t>(m_rfgain);
    g_bandattn[band] = static_cast<int16_t>(m_attn);
    // While the power is forced for VFO B, the band keeps the power stored earlier instead of
    // taking over the forced level.
    if (!g_vfobpowerforced) {
        WriteTrace("amptune trace 1, cnt for sp2");
        g_bandpower[band] = static_cast<int16_t>(g_power);
    }
    g_bandnb[band] = static_cast<int16_t>(g_noisesetting);
}

// Finds the band holding freq, stores the present state there and returns its index. The last
// chosen band is tried first, so it wins where band ranges overlap. With g_noupdate or
// g_tunermem_setup set, a match is returned without being stored.
int CSwlPanel::SaveBandOfFrequency(double freq) {
    TracePanelEvent(10003);
    int first = g_lastbutton;
    int orderStart = 0;
    if (first == 99) {
        first = kBandOrder[0];
        orderStart = 1;
    } else if (first < 0 || first >= NUM_BANDS) {
        // "LAST BUTTON" from the settings names no band: search the band order alone.
        WriteTrace(strprintf("SaveBandOfFrequency: last button %d refused, outside the band table", first));
        first = kBandOrder[0];
        orderStart = 1;
    }
    // The starting count makes room for the extra first try. With last button 5, orderStart is 0:
    // count -1 tests band 5 and count 0 tests band 20. With 99, orderStart is 1: count 0 tests
    // band 20 and count 1 goes on to band 21.
    for (int cnt = orderStart - 1; cnt < NUM_BANDS; ++cnt) {
        const int b = cnt < orderStart ? first : kBandOrder[cnt];
        WriteTrace(strprintf("band save cnt %d, g_noupdate %d", cnt, g_noupdate));
        const BandStackEntry& e = g_bandstack[b];
        // The lower edge belongs to the band, the upper one does not, less a margin of 10 Hz. With
        // a high edge of 7.3, 7.2999 matches and 7.3 does not.
        if (freq >= e.low && freq < e.high - 0.00001) {
            if (!g_noupdate && !g_tunermem_setup) {
                TracePanelEvent(10004);
                saveband(freq, b);
            }
            return b;
        }
    }
    // A frequency that no band holds is kept under band 32, yet the result is 0. The caller in
    // onselecthamband reads 0 as "no band found".
    saveband(freq, 32);
    return 0;
}

// Clears the whole table of buttons first, then lights what belongs to g_current_band. Set
// g_current_band before calling this, or the old button lights up again.
void CSwlPanel::ShowBandButtons() {
    WriteTrace(strprintf("Clear band Buttons, current band %d", g_current_band));
    for (const auto& b : kBandButtons)
        if (CBiStateButton* button = Button(b.id)) button->SetState(0);
    // User transverter n has button 40144 + n and band 32 + n, so number 1 is button 40145 and
    // band 33. Those not enabled stay cleared.
    for (int n = 1; n <= 5; ++n)
        if (g_usertransverters[n].enabled)
            if (CBiStateButton* button = Button(40144 + n))
                button->SetState(g_current_band == 32 + n ? 1 : 0);
    // The user bands were lit above; the 60 m channel band lights the SSB row's "60".
    for (const auto& b : kBandButtons)
        if (b.band == g_current_band && (b.band < 33 || b.band == 39))
            if (CBiStateButton* button = Button(b.id)) button->SetState(1);
}

// Recalls a band or slot in a fixed order: store the old state, load antenna and frequencies, then
// power, mode, filter, split, cuts and gains, and announce the change at the end. With
// g_bandrightclick set it loads VFO B only and leaves before anything is stored.
void CSwlPanel::onselecthamband(int band) {
    // The right-click flag is dropped along with the refused band, so that it cannot turn the next
    // left click into a VFO B recall.
    if (!BandValid(band, "onselecthamband")) {
        g_bandrightclick = 0;
        return;
    }
    if (ChangesBlocked() || g_memtuneonly) return;
    const int b = band;
    BandStackEntry& e = g_bandstack[b];

    // The flag serves one recall and is cleared here. Only the frequency, mode and filter come
    // from the entry; the AGC is taken from the settings for the recalled mode.
    if (g_bandrightclick) {
        m_vfob = e.vfoa;
        WriteTrace(
            strprintf("Rightclick Band change onselecthamband, bandindex %d, oppfreq %11.6f", b, m_vfob));
        g_bandrightclick = 0;
        SetFrequency2(m_vfob);
        m_modeb = e.mode;
        if (CStatic* label = m_ModeBLabel) label->SetWindowText(ModeCode(m_modeb));
        g_rxfilterb = e.filter & 0xff;
        ShowFilterBLabel();
        g_agcmodeb = static_cast<char>(DefaultAgcOf(m_modeb));
        Setfocustoparent();
        TracePanelEvent(536);
        NotifyPanelChanged();
        SendToMain(ID_DUAL_CHANGE);
        return;
    }

    // After a slot recall the band chosen before stays current, and its button stays lit.
    if (!IsSlot(b)) g_current_band = b;
    ShowBandButtons();
    if (g_k2 == model::kK3DualOrK4 && g_dual && b != 38) OnDualWatch();
    g_bandchanged = 1;
    g_knobhold = 1;
    TracePanelEvent(10001);
    // Must come before m_vfoa and the other m_ values are overwritten below, or the old band would
    // receive the new band's state. The old band is found from the frequency, with g_lastbutton
    // still naming the previous choice; that is why g_lastbutton is updated only on the next line.
    SaveBandOfFrequency(m_vfoa);
    g_lastbutton = g_current_band;
    // Repacks g_ant so that the comparison with g_bandant below sees both in the same packed form.
    if (slicemode::IsNetwork(g_slicemode)) {
        if (g_txant == 0) g_txant = g_rxant = 1;
        g_ant = g_txant * 256 + g_rxant;
    }
    bool netAntennas = false;
    if (g_ant != g_bandant[b] && g_rememberband == 1) {
        const int stored = g_bandant[b];
        const int low = stored & 0x7f;
        if (!IsPowerSdrGroup() && (low < '1' || low > '4')) {
            WriteTrace("bad ant");
        } else {
            g_ant = stored;
            // Undoes the packing of saveband: 513 gives receive 1 and transmit 2. A zero transmit
            // antenna resets both to 1. The commands themselves wait until the end, after the new
            // frequency has been set.
            if (slicemode::IsNetwork(g_slicemode)) {
                g_rxant = stored & 0xff;
                g_txant = stored / 256;
                if (g_rxant == 0) g_rxant = 1;
                if (g_txant == 0) g_txant = g_rxant = 1;
                netAntennas = true;
                WriteTrace(strprintf("recall rxant %d, txant %d, band %d", g_rxant, g_txant, b));
            }
            g_antchanged = 1;
            WriteTrace(strprintf("recall ant %d, band %d", g_ant, b));
            g_antstep = 0;  // the next antenna command goes out in full
        }
    }
    if (m_bant != g_bandbrange[b] && g_rememberband == 1) {
        m_bant = g_bandbrange[b];
        if (IsK3Group())
            if (CBiStateButton* button = m_AAntButton) button->SetWindowText(m_bant ? "B Ant" : "A Ant");
    }
    m_vfoa = e.vfoa;
    WriteTrace(strprintf("Band change onselecthamband, bandindex %d, freq %11.6f", b, m_vfoa));
    // A stored frequency on or beyond the band edges is replaced by the lower edge: an entry of 0
    // in a band starting at 7.0 tunes to 7.0. Slots and band 32 may hold any frequency and are
    // exempt.
    if (!IsSlot(b) && b != 32) {
        WriteTrace("not bandsp2");
        if (m_vfoa >= e.high || m_vfoa <= e.low) m_vfoa = e.low;
    }
    // While this is set, PressFilterPreset ignores presses. It spans the frequency and mode calls
    // and is cleared before the band's own filter is applied.
    g_bandchanging = 1;
    bool splitRecalled = false;
    // A nonzero VFO B means the band was stored in split. With g_so2rnosplit the stored value is
    // erased, so the split does not return on a later recall either.
    if (e.vfob != 0) {
        if (g_so2rnosplit) {
            e.vfob = 0;
        } else {
            m_vfob = e.vfob;
            SetFrequency2(m_vfob);
            splitRecalled = true;
        }
    }
    if (g_expertamp) {
        WriteTrace("expertamppc");
        // The drive follows the current band, not b, since a slot has no drive of its own to show.
        // An index outside the table falls back to the general g_ampdrivefactor.
        const bool current = g_current_band >= 0 && g_current_band < NUM_BANDS;
        const int drive = g_ampdrivebyband && current ? g_bandampdrive[g_current_band] : g_ampdrivefactor;
        SetSettingsDriveText(strprintf("%d", drive));
        WriteTrace("update ampdrive");
    }
    m_mode = e.mode;
    if (splitRecalled) {
        m_modeb = e.mode;
        if (CStatic* label = m_ModeBLabel) label->SetWindowText(ModeCode(m_modeb));
    }
    // A stored power of 0 means none is known, and the tune slot 38 leaves the power alone. Any
    // nonzero g_rememberband is enough here, while antenna, filter and gains need exactly 1.
    if (g_bandpower[b] != 0 && b != 38 && g_rememberband != 0) {
        WriteTrace("not bandsp2 again");
        int source = b;
        // Slot 31 borrows the power of the band its frequency lies in: a frequency in band 5 uses
        // g_bandpower[5]. g_noupdate turns the search into a lookup, so a match does not overwrite
        // that band's entry.
        if (b == 31) {
            g_noupdate = 1;
            const int found = SaveBandOfFrequency(m_vfoa);
            g_noupdate = 0;
            if (found != 0) source = found;
        }
        g_power = g_useamptunepower ? g_bandstack[source].tunepower : g_bandpower[source];
        ShowTxPower();
        g_powerchanged = 1;
        g_bandpowerbusy = 1;
    }
    if (g_internaltuner == 4 && g_bandtunerant[b] != g_tunerant) OnPanelCommand(6200);
    SetFrequencyAndScale(m_vfoa);
    SetModeByCode(m_mode);
    g_bandchanging = 0;
    if (g_rememberband == 1) {
        m_filter = e.filter;
        if (splitRecalled) g_rxfilterb = e.filter & 0xff;
        SetFilterIndex(m_filter);
        HighlightFilterPreset(m_filter);
    }
    // OnSplitButton is pressed only where the present split state differs from the recalled one;
    // pressing it when they agree would undo the split just recalled.
    if ((splitRecalled && m_split == 0) || (!splitRecalled && m_split == 1)) OnSplitButton();
    if (model::IsSemicolonButK2(g_k2) && !IsK3Group()) {
        // The band's cuts are taken even where the family shows no cut label, so that they are stored
        // back with the band when it is left.
        if (g_bandlocut[b] != 255) {
            // 255 marks a cut that was never stored; the live cut then stays as it is. The high
            // cut below follows the same rule.
            m_locut = g_bandlocut[b];
            ShowLoCut(m_locut);
        }
        if (g_bandhicut[b] != 255) {
            m_hicut = g_bandhicut[b];
            ShowHiCut(m_hicut);
        }
    }
    if (g_rememberband == 1) {
        // 500 marks a gain that was never stored. The slider runs opposite to the gain: a gain of
        // 100 puts it at position 27.
        if (g_bandrfgain[b] != 500 && g_k2 != model::kK2) {
            m_rfgain = g_bandrfgain[b];
            if (CSlider* slider = m_RfGainSlider) slider->SetPos(127 - m_rfgain);
        }
        m_PreAmpState = g_bandpreamp[b];
        // Hermes accepts preamp states 1 to 4 only, so a stored 0 becomes 1.
        if (g_hermes && (m_PreAmpState < 1 || m_PreAmpState > 4)) m_PreAmpState = 1;
        m_attn = g_bandattn[b];
        ShowPreampAttn();
        if (slicemode::IsNetwork(g_slicemode)) SendToMain(ID_F6K_PREAMP);
        if (!g_kachina) {
            g_noisesetting = g_bandnb[b];
            ShowNbLevel();
            ShowIfNbLevel();
        }
    }
    if ((g_k2 == model::kNone || model::IsTs850OrLater(g_k2)) && g_rememberband == 1) {
        m_pbt = g_bandpbt[b];
        if (m_PbtDrag.GetSafeHwnd()) m_PbtDrag.SetValue(m_pbt);
        g_notchmode = 0;
        // saveband writes 0 for a switched-off offset, so a nonzero value also means "on".
        m_pbton = m_pbt != 0 ? 1 : 0;
        if (m_pbton == 0) TracePanelEvent(10);
        if (CBiStateButton* button = m_PbtButton) button->SetState(m_pbton);
        ShowPbt();
    }
    TracePanelEvent(170);
    NotifyPanelChanged();
    if (slicemode::IsNetwork(g_slicemode) && g_rememberband == 1) SendToMain(5217);
    if (netAntennas) {
        SendToMain(ID_F6K_RXANT);
        SendToMain(ID_F6K_TXANT);
    }
    Setfocustoparent();
    g_bandpowerbusy = 0;
}

void CSwlPanel::OnBandButton(int id) {
    const int band = BandOfButton(id);
    if (band < 0) return;
    // The 60 m button leaves here because a second press must step through the channels instead of
    // recalling band 39 again.
    if (id == 40032) {
        On60mButton(id);
        return;
    }
    // Only the enabled user bands have a button to press.
    if (band >= 33 && band <= 37 && !g_usertransverters[band - 32].enabled) return;
    if (band == 19 || band == 20 || band == 32 || (band >= 33 && band <= 37)) {
        g_current_band = band;
        ShowBandButtons();
    }
    onselecthamband(band);
    // A right click's recall into VFO B has taken its flag; one still set was refused.
    if (id == 40142 && !g_bandrightclick && !g_manualmode) {
        // This button's band, 30, brings its own tuning step. Manual mode keeps the step in use.
        SetStepRounded(g_mwstep);
        TracePanelEvent(169);
        NotifyPanelChanged();
    }
}

// The first press enters band 39, and further presses step the channel: down for button 40032, up
// for another id. g_chan60dir carries the direction to Step60mChannel and is put back to 0 after
// each use.
void CSwlPanel::On60mButton(int id) {
    g_bandrightclick = 0;  // the 60 m buttons have no VFO B recall
    if (g_current_band == 39) {
        g_chan60dir = id == 40032 ? 1 : 0;
        Step60mChannel();
        g_chan60dir = 0;
        return;
    }
    if (g_chan60mem) {
        // Direction 2 matches neither branch of the step, so the channel last used is selected
        // again without moving on.
        g_chan60dir = 2;
        Step60mChannel();
        g_chan60dir = 0;
    }
    g_current_band = 39;
    ShowBandButtons();
    onselecthamband(39);
}

void CSwlPanel::Step60mChannel() {
    if (ChangesBlocked()) return;
    g_current_band = 39;
    ShowBandButtons();
    // Stores the state under the old frequency before m_vfoa moves to the channel.
    SaveBandOfFrequency(m_vfoa);
    // An index outside 0..4 becomes 4 before the step, so a step up then lands on channel 0 and a
    // step down on 3. The steps themselves wrap the same way at both ends.
    if (g_chan60chan < 0 || g_chan60chan > 4) g_chan60chan = 4;
    if (g_chan60dir == 1) {
        if (--g_chan60chan < 0) g_chan60chan = 4;
    } else if (g_chan60dir == 0) {
        if (++g_chan60chan > 4) g_chan60chan = 0;
    }
    const double channel = kChannels60m[g_chan60chan];
    if (m_mode == MODE_CW || m_mode == MODE_CWR) {
        m_vfoa = channel + 0.0015;
        SetFrequencyAndScale(m_vfoa);
    } else {
        m_vfoa = channel;
        // Without channel memories the mode is forced to USB; with them the mode is left alone.
        if (!g_chan60mem) {
            m_mode = MODE_USB;
            SetFrequencyAndScale(m_vfoa);
            SetModeUSB();
        } else {
            SetFrequencyAndScale(m_vfoa);
        }
    }
    if (m_split) OnSplitButton();
    g_skipreadback = 1;
    TracePanelEvent(54);
    // The memory route hands the channel over through g_chan60num, which must be set before the
    // message goes out, and returns without NotifyPanelChanged.
    if (g_chan60mem) {
        g_chan60num = g_chan60chan;
        SendToMain(ID_60M_CHANNEL);
        return;
    }
    NotifyPanelChanged();
    Setfocustoparent();
}

// The pad keeps the full band state through saveband, not just the frequency shown in its field.
void CSwlPanel::OnStoreScratch(int slot) {
    if (slot < 1 || slot > 3) return;
    ShowBandButtons();
    ShowScratchPadField(slot, strprintf("%9.6f", m_vfoa));
    saveband(m_vfoa, kScratchBands[slot]);
}

void CSwlPanel::OnRecallScratch(int slot) {
    if (slot < 1 || slot > 3) return;
    ShowBandButtons();
    // Slot 42 must be filled before the recall replaces the state, since OnRecallPreScratch
    // returns to it. Field 0 shows the frequency kept there.
    saveband(m_vfoa, 42);
    ShowScratchPadField(0, strprintf("%9.6f", m_vfoa));
    onselecthamband(kScratchBands[slot]);
}

void CSwlPanel::OnRecallPreScratch() {
    ShowBandButtons();
    onselecthamband(42);
}

namespace {
// The manual mode setting held between SaveFreqBeforeTune and RestoreFreqAfterTune. There is room
// for one value, so the two calls have to alternate: a second save in between would keep the 1 set
// by the first.
int g_keptmanualmode = 0;
}

void CSwlPanel::SaveFreqBeforeTune() {
    g_keptmanualmode = g_manualmode;
    g_manualmode = 1;
    ShowBandButtons();
    saveband(m_vfoa, 38);
}

// Manual mode is put back only after the recall, which therefore still runs with it at 1.
// onselecthamband does not recall power for slot 38.
void CSwlPanel::RestoreFreqAfterTune() {
    ShowBandButtons();
    onselecthamband(38);
    g_manualmode = g_keptmanualmode;
}
