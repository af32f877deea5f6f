// Stage 2 of the settings apply step: operating options, texts, receiver and CW values, filters, colours,
// transverters, display values, lists, radio-specific options, numbers, the frequency-scan settings (their
// block is in apply_frequency_scan.cpp), the radio port and the TX-antenna boxes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/color_names.h"
#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/settings/transverter_offsets.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/flex.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/radio_port_state.h"
#include "radio/command/tx_commands.h"
#include "settingswin/apply_frequency_scan.h"
#include "settingswin/apply_step.h"
#include "settingswin/radio_choice.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace apply {

namespace {

// A check box stored in its setting on every apply, without further action.
struct StoredBox {
    // The caption is the text on the box and the key is the name the setting is stored under. Both
    // go to Check as alternative names for the same box, so a wrong key here can leave the box
    // unfound.
    const char* caption;
    const char* key;
    int id;
    // This must point to storage that outlives the table. The tables below are locals of
    // OptionBlocks and ReceiverAudioBlock, but their pointers lead to global settings, so the
    // value stays after the table is gone.
    int* setting;
};

// Reads the boxes in table order and writes their state straight into the settings. Nothing is
// compared with the old value and no command is sent, so a box whose change must trigger something
// belongs in a separate Take call instead of a table.
void StoreBoxes(CTransOps& w, const StoredBox* rows, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const int box = Check(w, {rows[i].caption, rows[i].key}, rows[i].id);
        // A negative result means the window has no such box at the moment. The setting then keeps
        // its value; storing the -1 would turn a missing box into a non-zero, switched-on option.
        if (box >= 0) *rows[i].setting = box;
    }
}

// Takes the row count from the array's own type, so adding or removing a table row needs no
// matching count at the call.
template <std::size_t N>
void StoreBoxes(CTransOps& w, const StoredBox (&rows)[N]) {
    StoreBoxes(w, rows, N);
}

// The number a row's range lets through: a value outside it becomes the row's replacement (its low end
// when it names none), which the field then shows.
long HeldToRow(CTransOps& w, Names names, int id, const SettingKey& row, long value) {
    // A value inside the range passes through and the field is not rewritten.
    if (row.Holds(value)) return value;
    // The replacement is the row's own choice and not the nearest limit. With a range of 1 to 990
    // and no replacement named, a typed 1200 becomes 1, not 990. Use Clamped below where the
    // nearest limit is wanted.
    value = row.outside.value_or(row.lo);
    Show(w, names, strprintf("%ld", value), id);
    return value;
}

// A number field with the range and the replacement of its key's row.
bool RangedNumber(CTransOps& w, Names names, int id, const SettingKey& row, long& value) {
    // On false there is no number to use, and callers must leave their setting alone. On true the
    // value has already been through the row's range and can be stored without another test.
    if (!Number(w, names, id, value)) return false;
    value = HeldToRow(w, names, id, row, value);
    return true;
}

// A number field compared with its setting: when they differ the setting takes the value, held to the
// key's row as above. True when the setting was stored.
bool TakeRanged(CTransOps& w, Names names, int id, const SettingKey& row, int& setting) {
    long value = 0;
    // The typed number is compared before it is held to the row. An entry outside the range
    // therefore counts as a change even when its replacement equals the stored setting, and the
    // caller sends its command once more.
    if (!Number(w, names, id, value) || value == setting) return false;
    setting = static_cast<int>(HeldToRow(w, names, id, row, value));
    return true;
}

// A number field clamped to its key's row, the field showing the stored value.
int Clamped(const SettingKey& row, long value) { return static_cast<int>(std::clamp(value, row.lo, row.hi)); }

// Text kept within a fixed-width setting: cut to the room it has.
std::string Cut(std::string text, std::size_t room) {
    // Keeps the beginning of the text: twelve characters with room for nine lose the last three. A
    // shorter or empty text passes unchanged, so an emptied field empties its setting.
    if (text.size() > room) text.resize(room);
    return text;
}

// ---- Q, R, S, T: options ----

void OptionBlocks(CTransOps& w) {
    // The options are split into several tables so that boxes with side effects can be handled
    // between them. A plain option can go into a table; one that has to call the panel or the
    // radio needs its own block.
    const StoredBox first[] = {
        {"Use Main Tuning Knob (program restart required)", "MAIN TUNING KNOB", 1511, &g_tuningknob},
        {"No Tune Save (Leave Tune Power Unchanged)", "NO TUNE SAVE", 2438, &g_notunesave},
    };
    StoreBoxes(w, first);
    // These two boxes are read for the RX-340 alone. With another receiver the stored values stay
    // as they are.
    if (g_rx340 == rx340::kRx340) {
        const StoredBox rx340[] = {
            {"Get RX340 Frequency at Startup", "GET RX340 AT START", 2438, &g_getrx340atstart},
            {"Get RX340 Local Values", "GET RX340 LOCAL", 2439, &g_getrx340local},
        };
        StoreBoxes(w, rx340);
    }
    const StoredBox second[] = {
        {"PTT Amp Tune Pulse", "T-X AMP TUNE PULSE", 2439, &g_txamptunepulse},
        {"Amp Tune Restore Power", "AMP TUNE RESTORE POWER", 2439, &g_amptunerestorepower},
        {"PTT Toggle", "REMOTE POD PTT TOGGLE", 2440, &g_remotepodptttoggle},
        {"Use Space for PTT", "SPACE PTT", 2440, &g_spaceptt},
        {"Remove Extra Decimal", "REMOVE EXTRA DECIMAL", 2441, &g_removeextradecimal},
    };
    StoreBoxes(w, second);

    // Passive mode: the radio's own band power is left alone and the panel's manual mode is on.
    const int passive = Check(w, {"Passive Mode"}, 2441);
    // OnManMD is used as a toggle, so it is called just when the panel's manual mode disagrees
    // with the box. Both sides are reduced to true or false first, because a plain comparison
    // would see a mode of 2 and a checked box of 1 as different and switch the mode off. The
    // remembered-band setting is the inverse of the box: passive 1 stores 0.
    if (passive >= 0) {
        g_rememberband = passive ? 0 : 1;
        if (g_swlpanel && (g_manualmode != 0) != (passive != 0)) g_swlpanel->OnManMD();
    }

    const StoredBox third[] = {
        {"AmpTune Power Only", "AMP TUNE POWER ONLY", 2460, &g_amptunepoweronly},
        {"Allow Direct Freq Entry", "DIRECT ENTRY ALLOWED", 2460, &g_directentryallowed},
        {"Allow K3 Main Preamp2", "K3 MAIN PRE2 ALLOWED", 2452, &g_k3mainpre2},
        {"Allow K3 Sub Preamp2", "K3 SUB PRE2 ALLOWED", 2452, &g_k3subpre2},
        {"Using Microham Band Decoder", "ZELTO", 2441, &g_pacedcat},
        {"Frequency Event Timer", "EVENT", 2460, &g_event},
    };
    StoreBoxes(w, third);

    // The network fields are refreshed when Take reports a change, in either direction. The same
    // variable then serves the second box, so its first result has to be used before the next
    // assignment.
    bool network = Take(Check(w, {"Direct IP Address Connect", "F6K DIRECT"}, 580), g_f6kdirect);
    if (network) w.ShowNetworkFields();
    network = Take(Check(w, {"Multiple Flex Radios", "F6K CHOOSER"}, 580), g_f6kchooser);
    if (network) w.ShowNetworkFields();

    const StoredBox fourth[] = {
        {"Connect to First GUI", "F6K FIRST GUI", 580, &g_f6kfirstgui},
        {"Log S Meter Reading", "LOGS", 2460, &g_logs},
        {"Skip RTS for Kenwood", "KWRTS", 2441, &g_kwrts},
        {"Left-Right Tuning Knob", "Left-Right Tuning Knob", 2442, &g_leftrighttuningknob},
        {"Variable Frequency Scale", "VARIABLE FREQUENCY SCALE", 2443, &g_varscale},
        {"Manual MIC AccInp", "MANUAL MIKE ACC INP", 2444, &g_manualmikeaccinp},
        {"Red Frequency Display on Transmit", "RED FREQ ON XMIT", 2462, &g_redfreqonxmit},
        {"S Meter Display Only", "SMETER ONLY DISPLAY", 2463, &g_smeteronlydisplay},
        {"Save FM CTCSS in Mem", "SAVE FMCTS", 2463, &g_savefmcts},
        {"Suppress Transverter Warnings", "SUPPRESS TRANSVERTER WARNINGS", 2463,
         &g_suppresstransverterwarnings},
        {"Low AM Power", "LOW AM POWER", 2463, &g_lowampower},
        {"AMPTune Disable Keying Loop", "AMPTUNE DISABLE KEYING LOOP", 2463, &g_amptunedisablekeyingloop},
        {"Mute Speaker Only", "MUTE SPEAKER ONLY", 2445, &g_mutespeakeronly},
        {"PC time in UTC", "PC_UTC", 2452, &g_pcutc},
        {"New Slice to VFO A", "NEW SLICE TO A", 2452, &g_newslicetoa},
        {"Pan Ranges", "F6K PAN RANGES", 2452, &g_f6kpanranges},
    };
    StoreBoxes(w, fourth);

    // Taking the transmit slice to VFO A is an action: it runs when the box is newly checked, so that an
    // apply of some other change does not toggle the split again.
    const int autoTx = Check(w, {"Auto Transmit Slice VFO A", "FLEX AUTO TX SLICE"}, 2452);
    // Take stands first so that the setting is stored on any radio. The later conditions limit the
    // action alone: the box must now be on, the radio must be a network one and the panel must
    // exist. Moving Take behind them would lose the setting whenever one of them failed.
    if (Take(autoTx, g_flexautotx) && g_flexautotx && slicemode::IsNetwork(g_slicemode) &&
        g_swlpanel)
        g_swlpanel->OnSplitButton();

    const StoredBox fifth[] = {
        {"Using Griffin PowerMate Knob", "GRIFFIN POWERMATE", 2456, &g_griffinpowermate},
        {"Round off Freq by Step size", "ROUNDOFF", 2452, &g_roundoff},
        {"Use Line Out for Speaker", "USE LINE FOR SPEAKER", 2456, &g_uselineforspeaker},
    };
    StoreBoxes(w, fifth);

    const int powerOnOff = Check(w, {"Power On/Off at start/exit", "POWER ONOFF"}, 2456);
    // A network radio gets 0 whatever the box says, so the stored option cannot stay on after such
    // a radio is in use. With any other radio the box state is taken as it is.
    if (powerOnOff >= 0) g_poweronoff = slicemode::IsNetwork(g_slicemode) ? 0 : powerOnOff;

    const StoredBox sixth[] = {
        {"Ten-Tec File Interface", "Ten-Tec File Interface", 2459, &g_tentecfileinterface},
        {"Using Touch Screen", "Touch Screen", 2459, &g_touchscreen},
        {"Auto Memory File Entry Select (Freq Sort Only)", "AUTO MEM SELECT", 2460, &g_automemselect},
        {"Auto Cw ID", "CWID", 2460, &g_cwid},
        {"Use Amp Tune Pwr on Band Change", "USE AMP TUNE POWER", 2460, &g_useamptunepower},
        {"Adjust CW-SSB Freq", "ADJUST CWSSB", 2460, &g_adjustcwssb},
        {"Output RTTY Mode is RTTY Label", "TVN OUT RTTY MODE IS BUTTON TEXT", 2461,
         &g_tvnoutrttymodeisbuttontext},
        {"Use FSK for LSB", "RTTY FSK", 2461, &g_rttyfsk},
        {"Cross Band Split", "CROSSBAND", 2440, &g_crossband},
    };
    StoreBoxes(w, sixth);

    // The call is made for switching off as well as on, since the new state is passed along.
    // Without a panel the setting is still stored, because Take is evaluated first.
    if (Take(Check(w, {"Use Tool Tips", "TOOLTIP"}, 2440), g_tooltips) && g_swlpanel)
        g_swlpanel->ActivateToolTips(g_tooltips);
}

// ---- U: control surfaces, which exclude each other ----

const Names kFlexKnobBox = {"Using FlexControl Knob", "Flex Knob"};
// The three boxes have named constants because each is read in one place and cleared in others;
// both uses must address the same box.
const Names kMidiBox = {"Using MIDI DJ Controller", "CMD MICRO"};
const Names kTmate2Box = {"Using Woodbox Radio TMate2", "TMATE2"};

// Handles the three devices in a fixed order. A change to one clears the flags and the boxes of
// the other two together. Clearing a flag without its box would make a later Check in this same
// pass find the box still ticked, take that as a new choice and start the device again.
void ControlSurfaceBlock(CTransOps& w) {
    if (Take(Check(w, kFlexKnobBox, 2456), g_flexknob)) {
        // The device is closed while its flag still says it is in use. The flag is the condition
        // for closing, so clearing it first would leave the TMate2 open.
        if (g_tmate2enabled) CloseTmate2();
        g_tmate2enabled = 0;
        g_cmdmicro = 0;
        SetCheck(w, kTmate2Box, 0, 2456);
        SetCheck(w, kMidiBox, 0, 2456);
        if (g_mainwin) g_mainwin->InitFlexKnob(1);
    }
    if (Take(Check(w, kMidiBox, 2456), g_cmdmicro)) {
        if (g_tmate2enabled) CloseTmate2();
        g_tmate2enabled = 0;
        g_flexknob = 0;
        SetCheck(w, kTmate2Box, 0, 2456);
        SetCheck(w, kFlexKnobBox, 0, 2456);
        if (g_mainwin) g_mainwin->OpenMidiController();
    }
    // The peak option is stored before the TMate2 box is looked at, so InitControlSurfaces below
    // already runs with the new value. It does not depend on the device being enabled.
    const int peak = Check(w, {"TMate2 S meter shows Peak", "TMATE2 PEAK"}, 1501);
    if (peak >= 0) g_tmate2peak = peak;
    if (Take(Check(w, kTmate2Box, 2456), g_tmate2enabled)) {
        g_flexknob = 0;
        g_cmdmicro = 0;
        SetCheck(w, kFlexKnobBox, 0, 2456);
        SetCheck(w, kMidiBox, 0, 2456);
        if (g_mainwin) g_mainwin->InitControlSurfaces(1);
    }
}

// ---- V: keying options ----

void KeyingBlock(CTransOps& w) {
    // The family test comes first, so on other radios the box is not read and the stored mark
    // setting is not touched.
    if (g_omni7 != omni7::kNone && Take(Check(w, {"FSK Mark High", "FSK MARK"}, 2461), g_fskmark))
        SetFskMark();
    // The current modes are set again unchanged. The mode command is what carries the new CW
    // choice to the radio, so without this call the change would wait for the next mode change.
    if (Take(Check(w, {"Use CW LSB for CW", "KW CWR"}, 2463), g_kwcwr)) SetMode(g_mode, g_modeb);
    // Everything below runs just when the K1EL option has changed. An ordinary apply leaves here,
    // which keeps it from resending the keyer mode, rebuilding the page or touching the keyer
    // port.
    if (!Take(Check(w, {"K1EL Keyer", "K1EL KEYER"}, 2463), g_k1elkeyer)) return;
    // The XK2000's own keyer has no speed control on the panel; an external one brings it back.
    if (g_xk2000 && g_swlpanel) g_swlpanel->ShowKeyerSpeedControls(g_k1elkeyer != 0);
    if (g_k1elkeyer == 1 && g_keyer != 0) {
        // The external keyer takes over from the radio's own.
        if (g_omni7 != omni7::kEthernet && !g_operatorclient) g_keyer = 0;
        // The mode is sent in both cases. Normally it is 0 by now, which switches the radio's own
        // keyer off. On an Ethernet Omni VII or an operator client it keeps its value, and the two
        // lines below tick the matching box again: 1 for Keyer A, 2 for Keyer B.
        SetKeyerMode(g_keyer);
        if (g_keyer == 1) SetCheck(w, {"Enable Keyer A"}, 1, 552);
        if (g_keyer == 2) SetCheck(w, {"Enable Keyer B"}, 1, 552);
    }
    // Shows the current page anew, so that it is laid out for the changed keyer option. A window
    // without a page selector skips this.
    if (CComboBox* selector = w.PageSelector()) w.ShowSettingsPage(selector->GetCurSel());
    if (g_k1elkeyer == 0)
        CloseK1elPort();
    else if (K1ELidCommDev == INVALID_HANDLE_VALUE)
        OpenK1elPort();
}

// ---- W: texts ----

constexpr std::size_t kLabelRoom = 31;  // 32-byte RTTY labels
// One less than the size of the buffer, which leaves a byte for the terminating zero. The room
// passed to Cut counts characters without that byte, so changing a buffer size means changing the
// room with it.
constexpr std::size_t kTagRoom = 9;     // 10-byte CW memory tags
constexpr std::size_t kCwMemRoom = 63;  // CW memories
constexpr std::size_t kXvtrRoom = 5;    // transverter button texts

// Stores the operator's texts, cut to their fixed widths where they have one. The transfer folder
// has no such limit and is kept in full. A field that Text does not deliver leaves its setting
// unchanged.
void TextBlock(CTransOps& w) {
    std::string text;
    if (Text(w, {"RTTY Label", "RTTY LABEL"}, 2446, text)) g_rttylabel = Cut(text, kLabelRoom);
    for (int d = 1; d <= 5; ++d) {
        const std::string caption = strprintf("CW Memory%d Tag", d), key = strprintf("CW TAG%d", d);
        // Tags are numbered from 1 in the captions and keys but from 0 in the array. The panel
        // buttons follow at 588 plus the number, so tag 1 is g_cwtags[0] on control 589 and tag 5
        // is g_cwtags[4] on control 593.
        if (!Text(w, {caption.c_str(), key.c_str()}, 2446, text)) continue;
        g_cwtags[d - 1] = Cut(text, kTagRoom);
        if (g_swlpanel) g_swlpanel->ShowControlText(588 + d, g_cwtags[d - 1].c_str());
    }
    if (Text(w, {"Transfer Folder", "TRANSFER FOLDER"}, 2455, text)) g_transferfolder = text;
    // The memories are edited in the CW panel and not in this window, so they are fetched from
    // there. When that panel is not open the stored texts stand.
    if (g_cwpanel)
        for (int n = 1; n <= 5; ++n)
            if (g_cwpanel->GetMemoryText(n, text)) g_cwmemtext[n - 1] = Cut(text, kCwMemRoom);
    if (Text(w, {"RTTY Label 2", "RTTY LABEL2"}, 2449, text)) g_rttylabel2 = Cut(text, kLabelRoom);
}

// ---- X: receiver, audio and CW values ----

void CwPitch(CTransOps& w, int& resend) {
    long pitch = 0;
    // An unchanged pitch ends here, which keeps an apply of some other setting from sending the
    // pitch again.
    if (!Number(w, {"CW Pitch", "BFO"}, 2369, pitch) || pitch == g_bfo) return;
    g_bfo = static_cast<int>(pitch);
    if (slicemode::IsNetwork(g_slicemode)) SetF6000CWPitch(g_bfo);
    if (g_trxpan) SetPanValue("PI", strprintf("%d", g_bfo));
    WriteTrace("init txops 2");
    // A radio that takes only some pitches has them in the row: the pitch is rounded down to its step and
    // held to its range.
    const SettingKey row = KeyRow("BFO");
    if (row.HasRange()) {
        // The integer division drops the remainder: with a step of 50, a pitch of 730 becomes 14 *
        // 50 = 700. The clamp comes second because rounding down can fall below the low end. A row
        // with a range must have a step other than zero, or this divides by zero.
        g_bfo = static_cast<int>(std::clamp<long>(g_bfo / row.step * row.step, row.lo, row.hi));
        Show(w, {"CW Pitch", "BFO"}, strprintf("%4d", g_bfo), 2369);
        SetCwPitch();
    } else if (g_xk2000) {
        xkbfo();
    } else if (g_kachina) {
        SendBfoStep();
    } else {
        // This function sets the flag but does not clear it, and neither do the other blocks that
        // receive it. A request made by one block thus survives the rest of the pass until the
        // caller of ApplyOperatingOptions acts on it.
        resend = 1;  // the BFO travels with the frequency command
    }
}

// Combines values that are stored quietly with levels that go to the radio. The levels are
// compared with their settings first, so an apply that leaves the sliders alone sends no sidetone
// or spot command.
void ReceiverAudioBlock(CTransOps& w, int& resend) {
    const int qsk =
        Check(w, {"QSK Fast RX-331", "QSK Fast RX-340", "QSK Fast RX-400", "RX331 SEMIBREAKIN"}, 1509);
    // The level itself has not changed. It is sent again because the semi-break-in choice has, and
    // this is the command issued for it.
    if (Take(qsk, g_rx331semibreakin)) SendC1KLevel(g_auxthang);
    const StoredBox time[] = {
        {"Local time in 24 hour Format", "LOCAL 24 HOUR", 443, &g_local24hour},
        {"Automatic DST", "AUTO DST", 443, &g_autodst},
    };
    StoreBoxes(w, time);
    // The Omni VII's slider stands 5 above the level it sets; the window's accessor takes that off.
    int pos = w.GetSidetoneVolumeSlider();
    // A negative position means the window's accessor found no slider, and the slider is then
    // looked up by its caption. That path gets the raw position, so the offset of 5 has to be
    // removed here: 45 becomes 40, and 3 becomes 0. Without the lower limit a raw 3 would give -2,
    // which the test below reads as no slider at all.
    if (pos < 0) {
        pos = w.PosOf("S.T.\r\nVol");
        if (pos >= 0 && g_omni7 != omni7::kNone) pos = std::max(pos - 5, 0);
    }
    if (pos >= 0 && pos != g_sidetone) {
        g_sidetone = pos;
        SetSidetoneLevel(g_sidetone);
    }
    pos = w.GetSpotVolumeSlider();
    if (pos < 0) pos = w.PosOf("Spot\r\nVol");
    if (pos >= 0 && pos != g_spotvolume) {
        g_spotvolume = pos;
        // The new volume is sent as such while the spot tone is on. While it is off a 0 goes out,
        // so that moving the slider does not start the tone; the stored volume is there for when
        // the tone is switched on.
        SendC1RSetting(g_spot == 1 ? g_spotvolume : 0);
    }
    long value = 0;
    if (Number(w, {"Space Timer", "SPACE TIMER"}, 2369, value)) g_spacetimer = static_cast<int>(value);
    CwPitch(w, resend);
}

// ---- Y, Z: transmit filter and two ranged fields ----

void FilterBlock(CTransOps& w, int& resend) {
    long value = 0;
    // These four fields belong to the PowerSDR family. For other radios they are skipped and their
    // stored values are kept.
    if (IsPowerSdrGroup()) {
        if (Number(w, {"SSB Low Cut", "SSB LOW CUT FLEX"}, 559, value))
            g_ssblowcutflex = static_cast<int>(value);
        if (Number(w, {"SSB High Cut", "SSB HIGH CUT FLEX"}, 559, value))
            g_ssbhighcutflex = static_cast<int>(value);
        if (TakeRanged(w, {"Tx Filter High", "FLEX TXH"}, 559, KeyRow("FLEX TXH"), g_flextxh)) {
            // The number is padded with zeros to five digits, so 2800 goes out as "ZZTH02800;". It
            // is built from the setting and not from the typed number, so it carries the value
            // after the row's range was applied.
            const std::string cmd = strprintf("ZZTH%05d;", g_flextxh);
            SendToRadio(cmd.c_str(), static_cast<int>(cmd.size()));
        }
        if (TakeRanged(w, {"Tx Filter Low", "FLEX TXL"}, 559, KeyRow("FLEX TXL"), g_flextxl)) {
            const std::string cmd = strprintf("ZZTL%04d;", g_flextxl);
            SendToRadio(cmd.c_str(), static_cast<int>(cmd.size()));
        }
    }
    // No command is sent here. The new cutoff is stored and the caller is asked, through the flag,
    // to send again what depends on it.
    if (TakeRanged(w, {"Low freq cutoff", "SSB LOW CUT"}, 559, KeyRow("SSB LOW CUT"), g_ssblowcut))
        resend = 1;
    // The result is ignored on purpose: the dwell is a stored value and nothing has to be sent
    // when it changes.
    TakeRanged(w, {"Memory Scan Dwell (1 to 990, tenths of sec)", "DWELL2"}, 1502, KeyRow("DWELL2"),
               g_dwell2);
}

// ---- AA: colours ----

const char* const kColorNames[] = {"BLACK",    "WHITE",   "RED",       "GREEN",   "BLUE",     "YELLOW",
                                   "CYAN",     "PURPLE",  "COLOR1",    "COLOR2",  "GRAY",     "LO RED",
                                   "LO GREEN", "LO BLUE", "LO YELLOW", "LO CYAN", "LO PURPLE"};

// Turns the list position of each colour choice into a name and the name into a colour. The
// position indexes kColorNames directly, so the order of that array must match the order of the
// entries in the lists; inserting a name in one of them alone would shift the colours behind it.
void ColorBlock(CTransOps& w) {
    const struct {
        const char* label;
        const char* key;
    } rows[] = {
        {"Call Sign Color", "CALL COLOR"},
        {"Local Time", "LOC TIME COLOR"},
        {"UTC Time", "UTC TIME COLOR"},
        {"Center Bkgnd", "CENTER BACK COLOR"},
        {"Left Right Bkgnd", "LEFT RIGHT BACK COLOR"},
        {"Button Text", "BUTTON TEXT COLOR"},
        {"Button Sel Text", "BUTTON SELECTED TEXT COLOR"},
        {"Special Button Sel Text", "SPECIAL BUTTON SELECTED TEXT COLOR"},
        {"CW Bkgnd", "CW BACKGROUND COLOR"},
        {"VFOA TEXT", "VFOA TEXT COLOR"},
        {"VR Bkgnd", "VK BACKGROUND COLOR"},
        {"CW Text", "CW TEXT COLOR"},
        {"Settings Bkgnd", "SETTINGS BACKGROUND COLOR"},
        {"Radio Bkgnd", "RADIO BACKGROUND COLOR"},
    };
    for (const auto& r : rows) {
        const int sel = Sel(w, {r.label, r.key}, 2433);
        // Covers both a list that is absent or has no selection, which gives a negative index, and
        // an index past the end of the names. Either way the colour in use is kept and the array
        // is not read outside its bounds.
        if (sel < 0 || sel >= static_cast<int>(std::size(kColorNames))) continue;
        // The colour goes into the variable of the key's row, the one the load and the save use.
        if (auto* color = static_cast<COLORREF*>(KeyRow("RADIO WINDOW", r.key).var))
            *color = ColorFromName(kColorNames[sel]);
    }
}

// ---- AB, AC: transverters ----

void TransverterBlock(CTransOps& w) {
    long value = 0;
    const Names six = {"6m Drive Power Max (0-255)", "SIX METER POWER"},
                two = {"2m Drive Power Max (0-255)", "TWO METER POWER"};
    // RangedNumber corrects the field as well, so after an apply the operator sees the drive limit
    // that was really stored.
    if (RangedNumber(w, six, 2405, KeyRow("SIX METER POWER"), value))
        g_sixmeterpower = static_cast<int>(value);
    if (RangedNumber(w, two, 2405, KeyRow("TWO METER POWER"), value))
        g_twometerpower = static_cast<int>(value);
    double real = 0;
    // The field holds the intermediate frequency in MHz, while the setting holds its distance from
    // the band's nominal 50 MHz. Typing 28 stores 22. The 2 m line below works the same way from
    // 144, where 28 stores 116. Code that shows the setting has to reverse the subtraction.
    if (Real(w, {"6m IF", "SIX METER IF"}, 2405, real)) g_sixmeterif = 50 - real;
    if (Number(w, {"6m Crystal Correction", "SIX METER CRYSTAL CORRECTION"}, 2405, value))
        g_sixmetercrystalcorrection = static_cast<int>(value);
    if (Real(w, {"2m IF", "TWO METER IF"}, 2405, real)) g_twometerif = 144 - real;
    if (Number(w, {"2m Crystal Correction", "TWO METER CRYSTAL CORRECTION"}, 2405, value))
        g_twometercrystalcorrection = static_cast<int>(value);
    // This has to follow the reading of both intermediate frequencies and both crystal
    // corrections. Called earlier, it would compute the offsets from the previous values.
    ComputeBuiltInTransverterOffsets();  // the load's rule, so an apply keeps the radio where it was

    // User transverters are numbered from 1 in the captions, the keys and the array, so element 0
    // is not touched here.
    for (int k = 1; k <= 5; ++k) {
        UserTransverter& tv = g_usertransverters[k];
        // Puts the transverter's number into a caption or key. The form must contain exactly one
        // %d: a second one, or another conversion, would read an argument that is not passed.
        const auto caption = [k](const char* form) { return strprintf(form, k); };
        const std::string lower = caption("User %d Lower Limit"), lowerKey = caption("TV%d LOWER LIMIT"),
                          upper = caption("User %d Upper Limit"), upperKey = caption("TV%d UPPER LIMIT"),
                          ifreq = caption("User %d IF"), ifKey = caption("TV%d IF"),
                          label = caption("User %d Button Text"), labelKey = caption("TV%d BUTTON"),
                          power = caption("User %d Drive Pwr Max (0-255)"), powerKey = caption("TV%d POWER"),
                          crystal = caption("User %d Crystal Correction"),
                          crystalKey = caption("TV%d CRYSTAL CORRECTION"), marker = caption("TV%d MARKER"),
                          txout = caption("TV%d F6000 TXOUT"), rxant = caption("TV%d F6000 RXANT");
        // A row the window does not carry leaves its transverter as loaded.
        if (!Real(w, {lower.c_str(), lowerKey.c_str()}, 2405, tv.lower)) continue;
        Real(w, {upper.c_str(), upperKey.c_str()}, 2405, tv.upper);
        Real(w, {ifreq.c_str(), ifKey.c_str()}, 2405, tv.ifreq);
        std::string text;
        if (Text(w, {label.c_str(), labelKey.c_str()}, 2405, text)) tv.label = Cut(text, kXvtrRoom);
        // The power row is looked up by the numbered key, so each transverter can have its own
        // range and replacement.
        if (RangedNumber(w, {power.c_str(), powerKey.c_str()}, 2405, KeyRow(powerKey.c_str()), value))
            tv.power = static_cast<int>(value);
        if (Number(w, {crystal.c_str(), crystalKey.c_str()}, 2405, value))
            tv.crystal = static_cast<int>(value);
        Real(w, {marker.c_str()}, 2405, tv.marker);
        // The two antenna lists are optional. A negative selection leaves the stored choice, so a
        // radio without these lists does not lose it.
        int sel = Sel(w, {txout.c_str()}, 2433);
        if (sel >= 0) tv.f6000txout = sel;
        sel = Sel(w, {rxant.c_str()}, 2433);
        if (sel >= 0) tv.f6000rxant = sel;
        // Above 30 MHz the offset is the band less the IF, at or below it the IF less the band, so
        // that it normally comes out positive. The correction is in hertz and the rest in MHz,
        // hence the division by a million. A lower limit of 222 with an IF of 28 and a correction
        // of 500 gives 194 + 0.0005 = 194.0005; a lower limit of 1.8 gives 28 - 1.8 = 26.2 before
        // the correction.
        tv.offset = (tv.lower > 30 ? tv.lower - tv.ifreq : tv.ifreq - tv.lower) + tv.crystal / 1000000.0;
        // The five user transverters occupy entries 33 to 37 of the band stack. The table needs at
        // least 38 entries, and moving its other bands would mean changing this base.
        BandStackEntry& band = g_bandstack[32 + k];
        // A lower limit of zero marks an unused transverter. The small threshold avoids testing a
        // floating-point number for exact equality. Entering a zero is therefore how the operator
        // switches a transverter off.
        if (tv.lower > 0.001) {
            tv.enabled = 1;
            band.low = tv.lower;
            band.high = tv.upper;
        } else {
            // No frequency falls into a band from 90000 to 0 MHz.
            tv.enabled = 0;
            band.high = 0;
            band.low = 90000;
        }
    }
}

// ---- AD: display values ----

void DisplayBlock(CTransOps& w) {
    long value = 0;
    // An entry outside the row's range is replaced and shown in the field, while the two numbers
    // below it are stored as typed.
    if (RangedNumber(w, {"Sweep Delay (0 to 500)", "SWEEP DELAY"}, 2446, KeyRow("SWEEP DELAY"), value))
        g_sweepdelay = static_cast<int>(value);
    if (Number(w, {"2nd Receiver Frequency Correction", "RX320 FREQUENCY CORRECTION"}, 2446, value))
        g_rx320frequencycorrection = static_cast<int>(value);
    if (Number(w, {"Scan resume after transmit time", "RESUME"}, 2446, value))
        g_resume = static_cast<int>(value);
    const struct {
        const char* label;
        const char* key;
        int* height;
    } fonts[] = {{"Radio Small Font", "Small Font", &g_smallfontheight},
                 {"Radio Micro Font", "Micro Font", &g_microfontheight},
                 {"Settings Small Font", "Settings Small Font", &g_settingssmallfontheight},
                 {"Settings Micro Font", "Settings Micro Font", &g_settingsmicrofontheight}};
    // One variable serves the whole loop. That is sound because it is used just after Number has
    // returned true and filled it for this font.
    for (const auto& f : fonts)
        if (Number(w, {f.label, f.key}, 2446, value)) *f.height = static_cast<int>(value);
    const struct {
        const char* key;
        int* part;
    } colors[] = {{"COLOR1 RED", &g_color1red},     {"COLOR1 GREEN", &g_color1green},
                  {"COLOR1 BLUE", &g_color1blue},   {"COLOR2 RED", &g_color2red},
                  {"COLOR2 GREEN", &g_color2green}, {"COLOR2 BLUE", &g_color2blue}};
    // The key doubles as the field's name here. The section has to be given with it, since these
    // rows are looked up under "RADIO WINDOW".
    for (const auto& c : colors)
        if (RangedNumber(w, {c.key}, 2446, KeyRow("RADIO WINDOW", c.key), value))
            *c.part = static_cast<int>(value);
}

// ---- AE: lists ----

void ListBlock(CTransOps& w) {
    const struct {
        const char* key;
        int* setting;
    } outputs[] = {{"TWO METER F6000 TXOUT", &g_twometerf6000txout},
                   {"F6K TXLOOP", &g_f6ktxloop},
                   {"F6K TXLOOPB", &g_f6ktxloopb},
                   {"TWO METER F6000 RXANT", &g_twometerf6000rxant}};
    // These settings hold the list position itself, counted from 0. Reordering the entries of a
    // list would change the meaning of values already saved.
    for (const auto& o : outputs) {
        const int sel = Sel(w, {o.key}, 2433);
        if (sel >= 0) *o.setting = sel;
    }
    int sel = Sel(w, {"Mute Radio On Exit?", "MUTE ALWAYS"}, 2376);
    if (sel >= 0) g_mutealways = sel;
    sel = Sel(w, {"Receive Antenna Selection", "FLEX RECEIVE ANTENNA"}, 2433);
    // The list counts from 0 and the antennas from 1, so the first entry is antenna 1. The
    // comparison keeps setantenna from running on an apply that did not change the choice. The
    // test for a negative selection must stay, or a missing list would select antenna 0.
    if (sel >= 0 && sel + 1 != g_rxant) {
        g_rxant = sel + 1;
        setantenna();
    }
    const struct {
        const char* label;
        const char* key;
        int* setting;
    } agc[] = {{"Default AM AGC", "AMAGC", &g_amagc},
               {"Default CW AGC", "CWAGC", &g_cwagc},
               {"Default FM AGC", "FMAGC", &g_fmagc},
               {"Default SSB AGC", "SSBAGC", &g_ssbagc},
               {"Default RTTY AGC", "RTTYAGC", &g_rttyagc}};
    for (const auto& a : agc) {
        sel = Sel(w, {a.label, a.key});
        if (sel >= 0) *a.setting = sel;  // written as the digit of the index
    }
    if (g_4o3aag) {
        sel = Sel(w, {"RADIO 4O3A"}, 2433);
        if (sel >= 0 && sel + 1 != g_radio4o3a) g_radio4o3a = sel + 1;
    }
    // The list holds only the rates this radio can use, so the rate is the entry's own text.
    std::string rate;
    // The names are alternatives: the list has a different caption depending on the radio, but
    // they all feed the same rate setting.
    if (SelText(w, {"RX331 BAUD RATE", "Kenwood BAUD", "RX340 BAUD", "RX400 BAUD"}, 2475, rate)) {
        const long baud = std::strtol(rate.c_str(), nullptr, 10);
        // The number is checked against the known rates before it is stored. Text without a
        // leading number converts to 0, matches none of them and leaves the rate as it was.
        for (long known : {4800L, 9600L, 19200L, 38400L, 57600L, 115200L})
            if (baud == known) g_rx331baudrate = static_cast<int>(baud);
    }
    long value = 0;
    if (Number(w, {"Local/UTC Correction:", "UTC_HOUR_CORRECTION"}, 2371, value))
        g_utchourcorrection = static_cast<int>(value);
    sel = Sel(w, {"RTTY Mode", "RTTY MODE"}, 2447);
    if (sel >= 0) g_rttymode = sel;
    sel = Sel(w, {"RTTY Mode 2", "RTTY MODE2"}, 2450);
    if (sel >= 0) g_rttymode2 = sel;
}

// ---- AF, AG, AH, AI: radio-specific options ----

void RadioOptionBlock(CTransOps& w) {
    if (g_omni7 != omni7::kNone) {
        // Each of these lists has its own command, sent when Take reports a new selection. The
        // outer test keeps them from other radios, which also protects g_txeq, a setting the
        // Kachina shares.
        if (Take(Sel(w, {"CW Rise/Fall Time", "CW RISE FALL"}, 2447), g_cwrisefall)) SetCwRiseFall();
        if (Take(Sel(w, {"IF Filter Selection", "IFSELECT"}, 2447), g_ifselect)) SetIfSelect();
        if (Take(Sel(w, {"RX Equalizer", "RXEQ"}, 2447), g_rxeq)) SetRxEq();
        if (Take(Sel(w, {"TXEQ", "TX equaliser, Omni VII"}, 2447), g_txeq)) SetTxEq();
        // Both results are stored in variables before they are tested. With the two Take calls
        // written directly into the condition, a change of the first filter would end the
        // evaluation and the second box would not be stored. One command then covers both filters.
        const bool if300 = Take(Check(w, {"Enable IF 300 Filter", "IF300"}, 2462), g_if300);
        const bool if500 = Take(Check(w, {"Enable IF 500 Filter", "IF500"}, 2462), g_if500);
        if (if300 || if500) SetIfFilterOptions();
    }
    long value = 0;
    // The Kachina's equaliser is "TXEQ" itself (saved for this family as "KACH TXEQ"): what is sent is saved.
    if (g_kachina != 0 && Number(w, {"KACH TXEQ", "TX equaliser, Kachina"}, 2405, value) && value != g_txeq) {
        const SettingKey row = KeyRow("KACH TXEQ");
        // The nearest limit is used here, and the field is corrected if that changed the number. A
        // typed value above the row's high end becomes that high end, and it is both stored and
        // sent.
        const long clamped = std::clamp(value, row.lo, row.hi);
        if (clamped != value)
            Show(w, {"KACH TXEQ", "TX equaliser, Kachina"}, strprintf("%ld", clamped), 2405);
        g_txeq = static_cast<int>(clamped);
        SetTxEq();
    }
    static const int kScales[] = {1, 2, 4, 8, 16, 32};
    int sel = Sel(w, {"PBT Drag Scale (pgm restart required)", "PBT_SCALE"}, 2453);
    // The position selects a power of two: entry 0 is 1, entry 3 is 8 and entry 5 is 32. The upper
    // limit must follow the length of kScales. A position outside it leaves the scale alone.
    if (sel >= 0 && sel < 6) g_pbtscale = kScales[sel];
    sel = Sel(w, {"RIT Drag Scale (pgm restart required)", "RIT_SCALE"}, 2453);
    if (sel >= 0 && sel < 6) g_ritscale = kScales[sel];
    if (g_xk2000 != xk2000::kNone) {
        if (Number(w, {"AF Matrix", "AFMATRIX"}, 2448, value) && value != g_afmatrix) {
            // A refused matrix value is not replaced by a limit as elsewhere. The stored one
            // stays, the field shows it again and nothing is sent. The PTT matrix below follows
            // the same rule with its own command.
            if (KeyRow("AFMATRIX").Holds(value)) {
                g_afmatrix = static_cast<int>(value);
                SendCfgN();
            } else {
                Show(w, {"AF Matrix", "AFMATRIX"}, strprintf("%d", g_afmatrix), 2448);
            }
        }
        if (Number(w, {"PTT Matrix", "PTTMATRIX"}, 2448, value) && value != g_pttmatrix) {
            if (KeyRow("PTTMATRIX").Holds(value)) {
                g_pttmatrix = static_cast<int>(value);
                SendCfgP();
            } else {
                Show(w, {"PTT Matrix", "PTTMATRIX"}, strprintf("%d", g_pttmatrix), 2448);
            }
        }
    }
}

// ---- AJ: numbers ----

void RebuildCallFont() {
    // The old font must be released first, because the font object can hold one handle at a time.
    // The same object is then filled again, so a pointer to it remains valid, but the label has to
    // be given the font anew to draw with the new handle.
    g_callfont.DeleteObject();
    g_callfont.CreateFont(g_callsize, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0,
                          "Arial");
    // The font is rebuilt even without a panel, so it has the right size when one uses it later.
    if (!g_swlpanel) return;
    g_swlpanel->ShowLabelFontAndText(kPanelCallLabel, &g_callfont, g_callsign);
}

// Mixes plain numbers, values held to a range and values that must be sent or drawn at once. The
// call sign size is handled before the call sign, so the font is rebuilt with the old text and the
// label gets the new text afterwards.
void NumberBlock(CTransOps& w) {
    long value = 0;
    if (Number(w, {"RTTY Offset", "RTTY OFFSET"}, 2448, value)) g_rttyoffset = static_cast<int>(value);
    if (Number(w, {"RTTY Offset 2", "RTTY OFFSET2"}, 2451, value)) g_rttyoffset2 = static_cast<int>(value);
    const Names factor = {"High Speed Tuning Factor", "HIGH SPEED TUNING FACTOR"};
    if (Number(w, factor, 2457, value)) {
        g_highspeedtuningfactor =
            Clamped(KeyRow("HIGH SPEED TUNING FACTOR"), value);  // a multiplier of steps
        // The field is rewritten even when the number was accepted, so it shows the stored value
        // in one uniform form.
        Show(w, factor, strprintf("%d", g_highspeedtuningfactor), 2457);
    }
    if (Number(w, {"Sensitivity", "HIGH SPEED SENSITIVITY"}, 2457, value))
        g_highspeedsensitivity = static_cast<int>(value);
    if (Number(w, {"HI SWR Power Reduction", "MAX SWR POWER"}, 2457, value)) {
        g_maxswrpower = static_cast<int>(value);
        // The reduction is kept twice: as typed for the field and the settings, and scaled for the
        // radio. The two must be changed together.
        g_maxswrpowerlevel = ScalePowerLevel(g_maxswrpower);
    }
    double real = 0;
    // Hundredths of the SWR, rounded: 1.15 typed is 115, not the 114 a cut of 114.99999 would give.
    if (Real(w, {"MAX SWR for Full Power", "MAX SWR"}, 2457, real)) {
        const SettingKey row = KeyRow("MAX SWR");
        // The row's limits are in hundredths like the setting. Clamping is done before rounding
        // and while the number is still a double, so a very large entry is cut to the limit and
        // cannot overflow the integer.
        g_maxswr = static_cast<int>(
            std::lround(std::clamp(real * 100, static_cast<double>(row.lo), static_cast<double>(row.hi))));
    }
    const Names desense = {"Tuning Knob Desense Factor", "POD DESENSE"};
    // Knob steps are divided by it: at least 1.
    if (RangedNumber(w, desense, 2457, KeyRow("POD DESENSE"), value)) g_poddesense = static_cast<int>(value);
    if (Number(w, {"Tuning Knob Desense Step Threshold", "POD THRESHOLD"}, 2457, value))
        g_podthreshold = static_cast<int>(value);
    const Names callSize = {"Call Sign Size (1 to 15)", "CALL SIZE"};
    if (Number(w, callSize, 2446, value)) {
        // The field shows the stored size less 19.
        const SettingKey row = KeyRow("RADIO WINDOW", "CALL SIZE");
        // The row's range applies to the stored size, so the 19 is added before the test and taken
        // off again when a replacement is shown. A typed 5 is stored as 24, and the caption's 1 to
        // 15 correspond to 20 to 34.
        long size = value + 19;
        if (!row.Holds(size)) {
            size = row.outside.value_or(row.lo);
            Show(w, callSize, strprintf("%ld", size - 19), 2446);
        }
        // Making a font and redrawing the label is left out when the size is the same.
        if (size != g_callsize) {
            g_callsize = static_cast<int>(size);
            RebuildCallFont();
        }
    }
    if (Number(w, {"S Meter Compensation", "S METER COMP"}, 2458, value)) {
        g_smetercomp = static_cast<double>(value);
        // Converts decibels into a voltage ratio: a compensation of 0 gives a factor of 1, 20
        // gives 10 and -20 gives 0.1. Keep it in step with g_smetercomp, as it is not computed
        // again from that value here.
        g_smeterfactor = std::pow(10.0, static_cast<double>(value) / 20.0);
    }
    int pos = w.PosOf("CW QSK DELAY");
    if (pos < 0) pos = w.PosOf("CW\r\nQsk");
    // On a Flex 6000 the slider shows the radio's own break-in delay ("F6K DELAY" in tens), which its
    // handler sends at once; it is not the delay stored here.
    if (pos >= 0 && pos != g_cwqskdelay && !slicemode::IsNetwork(g_slicemode)) {
        if (pos < 15) pos = 0;  // the operator's short delays count as none; a stored one is kept
        // The second comparison is needed because the position may just have become 0. With a
        // stored delay of 0 and the slider at 8, the first test sees a difference, but after the
        // cut there is none and no command goes out. A stored delay of 10 with the slider still at
        // 10 does not get this far and so is not cut.
        if (pos != g_cwqskdelay) {
            g_cwqskdelay = pos;
            SetBreakInDelay(g_cwqskdelay);
        }
    }
    std::string call;
    // Comparing first avoids a needless redraw. The new text is stored even when there is no panel
    // to show it.
    if (Text(w, {"Call Sign", "CALLSIGN"}, 2405, call) && call != g_callsign) {
        g_callsign = call;
        if (g_swlpanel) g_swlpanel->ShowLabelText(kPanelCallLabel, g_callsign.c_str());
    }
    if (g_kachina != 0) {
        const struct {
            const char* label;
            const char* key;
            int* setting;
        } agc[] = {{"Fast AGC (0 to 255)", "KACHINA FAST AGC", &g_kachinafastagc},
                   {"Med AGC (0 to 255)", "KACHINA MED AGC", &g_kachinamedagc},
                   {"Slow AGC (0 to 255)", "KACHINA SLOW AGC", &g_kachinaslowagc}};
        for (const auto& a : agc) {
            // As the typed number is compared before clamping, an entry outside the range goes
            // through the lines below again on each apply until the field has been corrected,
            // which Show does at once.
            if (!Number(w, {a.label, a.key}, 2405, value) || value == *a.setting) continue;
            *a.setting = Clamped(KeyRow(a.key), value);
            Show(w, {a.label, a.key}, strprintf("%d", *a.setting), 2405);
            // The mode is unchanged; it is set again so that the radio works with the new AGC
            // value right away.
            SetAgcMode(g_agcmode);
        }
    }
}

// ---- AL: the radio's port, and a change of radio ----

// A port chosen together with another radio than the one this run drives is not opened for the running
// family: it opens at the restart, which the operator is offered again with that news.
void RadioPortBlock(CTransOps& w) {
    const bool otherRadio = RadioChoiceDiffers(w);
    // Remembered before the flag can change. The last call needs to tell a port that has just been
    // put on hold from one that was held by an earlier apply.
    const bool wasHeld = g_radioportheld != 0;
    std::string chosen;
    // A port counts as new when the list delivers a text that differs from the stored name.
    // Choosing the same port again does not close or reopen anything.
    const bool newPort = SelText(w, {"COMPORT", "Primary Radio Port (pgm restart required)"}, 1317, chosen) &&
                         chosen != g_portname[PORT_RADIO];
    if (newPort) g_portname[PORT_RADIO] = chosen;
    // With another radio chosen, the port is closed if it was also changed or is already on hold.
    // If the radio alone differs, the port in use stays open and the running radio keeps working
    // until the restart.
    if (otherRadio && (newPort || g_radioportheld)) {
        if (!g_radioportheld) WriteTrace("radio port held for the restart");
        g_radioportheld = 1;
        CloseRadioPort();
    } else if (newPort || g_radioportheld) {
        // The radio this run drives is chosen again: its port may open now.
        g_radioportheld = 0;
        OpenRadioPort();
        Wakeupradio();
    }
    // The last argument is true just for the apply that puts the port on hold, so the operator
    // gets that news once. The middle one gives the present state. When the running radio is
    // chosen again, the other branch ends the pending choice.
    if (otherRadio)
        OfferRestartForRadioChoice(w, g_radioportheld != 0, g_radioportheld && !wasHeld);
    else
        RadioChoiceBack();
}

// ---- AM: transmit-antenna boxes ----

// The boxes go back to automatic antenna selection.
void BackToAutomatic(CTransOps& w) {
    // Box 9 stands for automatic selection. The manual flag is cleared before the band data is
    // set, and the caller has already stored the band's new antenna by then, so the band data is
    // set with both in place. The box number is recorded last to match the window.
    w.SelectTxAntOffBox(9);
    g_antmanual = 0;
    if (g_mainwin) g_mainwin->SetBandDataByFreq();
    SetCheck(w, {"Auto"}, 1, 588);
    g_txant_box = 9;
}

// Works in two parts: a click on Auto switches between automatic and off, then a newly ticked
// antenna box selects its output. g_txant_box remembers the active box, with 1 to 8 for the
// antennas, 9 for automatic and 10 for off, and it is what tells a new choice from an old one.
void TxAntennaBlock(CTransOps& w) {
    if (!g_vexa) return;
    // Without a main window there is nothing to ask, and that counts as having no coax switch. The
    // short-circuit also keeps the null pointer from being used.
    const bool noCoaxSwitch = !g_mainwin || g_mainwin->memsub(15, 0, 0) == 0;
    // With a coax switch the boxes apply just for g_ppemu 3 or a 'B' as the second character of
    // g_denkovitext. The length is tested first so that a shorter text is not read past its end.
    if (!noCoaxSwitch && g_ppemu != 3 && !(g_denkovitext.size() >= 2 && g_denkovitext[1] == 'B')) return;
    WriteTrace(strprintf("txantoff last_ant %d", g_txant_box));
    // The box state alone is not enough, since Auto stays ticked over many applies. The click flag
    // makes this part run once for a real click. A click leads from 10 to 9, and from any other
    // box to 10.
    if (Check(w, {"Auto"}, 588) == 1 && g_autoclicked) {
        if (g_txant_box != 10) {
            w.SelectTxAntOffBox(10);
            if (g_mainwin) g_mainwin->SetBandDataByFreq();
            SetCheck(w, {"Auto"}, 0, 588);
            WriteTrace("txantoff false 1");
            g_txant_box = 10;
        } else {
            w.SelectTxAntOffBox(9);
            g_antmanual = 0;
            last_setting = 600;  // no antenna has that number: the next antenna command always goes out
            if (g_mainwin) g_mainwin->SetBandDataByFreq();
            SetCheck(w, {"Auto"}, 1, 588);
            WriteTrace("txantoff true 1");
            g_txant_box = 9;
        }
    }
    // Cleared whether or not the flag was used, so one click cannot switch the selection again at
    // the next apply.
    g_autoclicked = 0;

    struct Fallback {
        // Limits in MHz, the low one included and the high one not. Ranges that meet therefore do
        // not overlap: 3.7 belongs to the range that starts there.
        double low, high;
        int* band;
        const char* trace;
    };
    const struct {
        const char* caption;
        // Three separate numberings: the control's id, the box number kept in g_txant_box and the
        // switch output. The outputs do not follow the box order, as with "3.5", which is box 2 on
        // output 6.
        int id, box, output;
        std::vector<Fallback> fallbacks;
    } boxes[] = {
        {"1.8", 580, 1, 7, {}},
        {"3.5", 581, 2, 6, {{3.4, 3.7, &g_vexa80, "txantoff true 2"}}},
        {"3.8", 582, 3, 5, {{3.7, 4.2, &g_vexa75, "txantoff true 3"}}},
        {"7", 583, 4, 1, {}},
        {"10.1", 584, 5, 4, {{9, 11, &g_vexa30, "txantoff true 4"}}},
        {"LP", 585, 6, 0, {}},
        {"X",
         586,
         7,
         2,
         {{9, 11, &g_vexa30, "txantoff true 5"},
          {6, 9, &g_vexa40, "txantoff true 6"},
          {3.7, 4.2, &g_vexa75, "txantoff true 8"},
          {3.4, 3.7, &g_vexa80, "txantoff true 7"}}},
        {"6M", 587, 8, 3, {}},
    };
    for (const auto& b : boxes) {
        // The box already active is skipped, so its output is not switched again at each apply.
        if (Check(w, {b.caption}, b.id) != 1 || b.box == g_txant_box) continue;
        w.SelectTxAntOffBox(b.box);
        SetAntennaOutput(b.output);
        g_txant_box = b.box;
        // On a band that has its own antenna the choice falls back to automatic selection with this
        // output as that band's antenna.
        for (const auto& f : b.fallbacks) {
            // The ranges of one box do not overlap, so at most one fallback applies. Ticking "X"
            // at 7.1 MHz switches output 2, stores 2 in g_vexa40 and returns to automatic, leaving
            // g_txant_box at 9. At 14.2 MHz no range fits, and the manual choice stands as box 7.
            if (radio_freq < f.low || radio_freq >= f.high) continue;
            *f.band = b.output;
            // Has to come after the band's antenna is stored, because it sets the band data again.
            // It also overwrites the box number recorded above with 9.
            BackToAutomatic(w);
            WriteTrace(f.trace);
        }
    }
}

}  // namespace

// Runs the blocks in an order that matters. Commands sent by the earlier blocks go out before
// RadioPortBlock can close or reopen the port, and ListBlock has stored the baud rate by then. The
// caller should set resend to 0 beforehand, since the blocks can raise it but do not lower it.
void ApplyOperatingOptions(CTransOps& w, int& resend) {
    OptionBlocks(w);
    ControlSurfaceBlock(w);
    KeyingBlock(w);
    TextBlock(w);
    ReceiverAudioBlock(w, resend);
    FilterBlock(w, resend);
    ColorBlock(w);
    TransverterBlock(w);
    DisplayBlock(w);
    ListBlock(w);
    RadioOptionBlock(w);
    NumberBlock(w);
    ScanBlock(w);
    RadioPortBlock(w);
    TxAntennaBlock(w);
}

}  // namespace apply
