// The Flex API's reply and status lines: replies to this program's commands (the bind), the GUI clients,
// the slice reports that keep the slice table and move the panel (through fed CAT replies), and the common
// keys (this computer's address for the meter stream, the S-meter numbers). Every value taken from a line
// is bounded; a slice number that is not a digit 0-7 names no slice.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/cw.h"
#include "net/flex.h"
#include "net/flex_meter.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "platform/wnd.h"
#include "radio/command/radio_command.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/radio_state.h"

namespace {

constexpr int kRitButton = 164;     // the panel's RIT button
constexpr int kTxAntButton = 2492;  // the panel's transmit-antenna field
int g_firstline = 1;
int g_powerconflict = 0;
int g_preampforced = 0;
int g_lastradiopower = -100;
int g_sliceletterflag = 0;
int g_cwxlastcount = -1;  // the radio's last "cwx sent" count; -1 none yet
int g_flexwide = 0;       // VFO A's slice's wide-filter digit, as last reported

// Caption of an antenna button of the panel.
void ShowAntennaName(int id, const std::string& name) {
    if (g_swlpanel) g_swlpanel->ShowButtonCaption(id, name);
}

// The value after key in line, up to the next blank or the end, at most max characters; false when the key
// is absent.
bool Value(const std::string& line, const char* key, std::string& out, size_t max = 127) {
    const size_t k = line.find(key);
    if (k == std::string::npos) return false;
    const size_t start = k + std::strlen(key);
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    out = line.substr(start, end - start);
    if (out.size() > max) out.resize(max);
    return true;
}

bool IntValue(const std::string& line, const char* key, int& out) {
    std::string v;
    if (!Value(line, key, v, 15)) return false;
    out = std::atoi(v.c_str());
    return true;
}

void CopyBounded(char* dst, size_t cap, const std::string& src) {
    const size_t n = src.size() < cap - 1 ? src.size() : cap - 1;
    std::memcpy(dst, src.data(), n);
    dst[n] = 0;
}

// At least 5 when on, 0 when off.
int PanelLevel(int on, int level) { return on ? (level < 5 ? 5 : level) : 0; }

void ParseReply(const std::string& line) {
    const int seq = std::atoi(line.c_str() + 1);
    const size_t bar = line.find('|');
    std::string rc;
    if (bar != std::string::npos) {
        const size_t bar2 = line.find('|', bar + 1);
        rc = line.substr(bar + 1, (bar2 == std::string::npos ? line.size() : bar2) - bar - 1);
        if (rc.size() > 19) rc.resize(19);
    }
    WriteTrace(strprintf("return command seqnum %d, rc %s", seq, rc.c_str()));
    const bool ok = !rc.empty() && rc[0] == '0';
    // Commands carry 1 to 999; the free-slot markers (0, 10000, 100000) must not match a reply.
    const bool realSeq = seq >= 1 && seq <= 999;
    if (g_rxbnota) {
        // A monitor pan's antenna command: a refusal forgets the antennas of pans 0-2, so that they are
        // sent again.
        for (int& slot : g_monpanantseq) {
            if (!realSeq || slot != seq) continue;
            slot = 10000;
            if (g_rxbnota != 2 && !ok)
                for (int j = 0; j < 3; ++j) f6kpantbl[j].rxant = 0;
        }
    }
    if (ok && bar != std::string::npos) {
        const size_t bar2 = line.find('|', bar + 1);
        if (bar2 != std::string::npos && bar2 + 1 < line.size()) {
            WriteTrace(
                strprintf("length %d, i %d", static_cast<int>(line.size()), static_cast<int>(bar2 + 1)));
            // The digits (and dots) after the second bar; a whole number is a spot index.
            std::string num;
            for (size_t i = bar2 + 1; i < line.size() && num.size() < 9; ++i) {
                const char c = line[i];
                if ((c >= '0' && c <= '9') || c == '.') {
                    WriteTrace("looping");
                    num += c;
                }
            }
            WriteTrace("next");
            if (!num.empty() && num.find('.') == std::string::npos) {
                const int index = std::atoi(num.c_str());
                WriteTrace(
                    strprintf("possible spot index %d, decindex %d", index, static_cast<int>(num.size())));
                NoteSpotIndex(seq, index);
            }
        }
    }
    for (int& slot : g_f6kpowerseq) {
        if (!realSeq || slot != seq) continue;
        slot = 10000;
        if (!ok && !g_powerconflict && g_f6kalwaysforcepower) {
            MessageBox(nullptr,
                       "                      Flex Max Power is preventing Talvane F6K ALWAYS FORCE\n"
                       "                      POWER from working properly. Talvane F6K ALWAYS FORCE\n"
                       "                      POWER is now disabled until Talvane is restarted.\n"
                       "                      ",
                       "Conflict Max Power", MB_OK);
        }
        if (!ok) g_powerconflict = 1;
    }
    if (realSeq && seq == g_rxantseq) {
        g_rxantseq = 10000;
        // A receive antenna the radio refused is asked for once more.
        if (!ok && (g_rxant == 3 || g_rxant == 5)) SetF6000RxAntM();
    }
    if (ok && realSeq && seq == g_bindseq) {
        g_bound = 1;
        g_flexbound = 1;
        g_bindseq = 100000;
        SubscribeAllTX();
        SubScribeF6000();
        SubScribeMeterNumF6000(20);
    }
}

void ParseClient(const std::string& line) {
    if (g_dspversion < 3000 || g_clientindex >= kMaxGuiClients) return;
    std::string id;
    if (!Value(line, "client_id=", id)) return;
    FlexGuiClient& c = g_guiclients[g_clientindex];
    c.client_id = id;
    Value(line, "program=", c.program);
    WriteTrace("program " + c.program);
    Value(line, "station=", c.station);
    c.station = CleanSettingText(c.station);
    WriteTrace("station " + c.station);
    Value(line, "client ", c.handle, 19);
    WriteTrace("client_handle " + c.handle);
    g_guiclient = 1;
    if (!g_bindsent && !g_bound &&
        (c.station == g_f6kstationname || g_f6kstationname.empty() || g_f6kfirstgui)) {
        g_f6kstationname = c.station;
        myclient_handle = c.handle;
        WriteTrace(
            strprintf("copied myclient_handle %s, g_clientindex %d", myclient_handle.c_str(), g_clientindex));
        SetF6000ClientBind(c.client_id);
        g_bindsent = 1;
    }
    if (g_clientindex == 0 || c.station != g_guiclients[g_clientindex - 1].station) ++g_clientindex;
}

// The power of a band's memory (its amplifier tune power with "USE AMP TUNE POWER") becomes the program's
// and is sent; the radio's echo of it is not taken for a second.
void ForceBandPower(int band, const char* trace) {
    if (band < 0 || band >= NUM_BANDS || !g_rememberband || g_bandpower[band] == 0) return;
    WriteTrace(trace);
    g_power = g_useamptunepower ? g_bandstack[band].tunepower : g_bandpower[band];
    if (g_swlpanel) g_swlpanel->ShowTxPower();
    SetTxPower(g_power);
    g_flexslicehold = 1;
    if (g_mainwin) g_mainwin->SetTimer(TIMER_FLEX_FLAG, 1000);
}

// Transmit moved to VFO B's slice on another band: that band's power applies.
void ForceVfoBPower() {
    const int b = GetSliceForVfo(1);
    if (b < 0 || b >= kSliceCount) return;
    const int band = DetermineBand(slicetbl[b].RF_frequency > 0 ? slicetbl[b].RF_frequency : OPP_radio_freq);
    if (band == g_current_band) return;
    ForceBandPower(band, "force power to vfob power");
    if (g_bandpower[band] != 0 && g_rememberband) g_vfobpowerforced = 1;
}

// Transmit is back on VFO A: the power of VFO A's band returns when VFO B's had been applied.
void RestoreVfoAPower(const char* trace) {
    if (!g_vfobpowerforced) return;
    g_vfobpowerforced = 0;
    ForceBandPower(g_current_band, trace);
}

// Split switched at the radio (its transmit slice moved): the panel, the interlock outputs, the band power
// and the frequency listeners follow.
void SplitFromRadio(int on, const char* trace) {
    g_lastsplit = 100;
    g_split = on;
    if (g_swlpanel) {
        g_swlpanel->SetSplitValue(on);
        g_swlpanel->ShowButtonState(IDC_SPLIT, on);
    }
    if (!on) {
        WriteTrace(trace);
        SetF6000TX(0);
        FreqChangedFanout();
        SetHFBTxOut(0);
        RestoreVfoAPower("force power to vfoa power");
        return;
    }
    FreqChangedFanout();
    SetHFBTxOut(1);
    ForceVfoBPower();
}

// Which slice transmits, as the radio reports it for VFO A's or VFO B's slice.
void FollowTransmitSlice(const std::string& line, int ours, bool removed) {
    const int b = GetSliceForVfo(1);
    const bool bInUse = b >= 0 && b < kSliceCount && slicetbl[b].in_use;
    const bool txOff = line.find(" tx=0") != std::string::npos;
    const bool txOn = line.find(" tx=1") != std::string::npos;
    if (ours == 1) {
        if (!bInUse) {
            if (waitingslice) {
                waitingslice = 0;
                SetF6000TX(1);
            }
            WriteTrace("slice for vfo b does not exist");
            return;
        }
        WriteTrace("slice b does exist");
        if (txOff) {
            if (g_split) SplitFromRadio(0, "f6000tx 4");
            WriteTrace("slice for vfo b no xmit");
        } else if (txOn && !g_ignoresplit) {
            if (!g_split) SplitFromRadio(1, "");
            WriteTrace("slice for vfo b does xmit");
        }
    } else if (ours == 0 && !g_split && !waitingslice && !bInUse && !removed && txOff) {
        // Transmit stays on VFO A while there is no VFO B slice.
        WriteTrace("f6000tx 5");
        SetF6000TX(0);
        RestoreVfoAPower("force power to vfoa power 4");
    }
}

// VFO A's slice, removed because a new slice appeared on another pan, is made anew there at the reported
// frequency with the current band's mode, VFO A's audio gain and transmit.
void RecreateVfoASlice(double f) {
    const std::string freq = strprintf("%03.6f", f);
    ApplyBandAmpDrive(f, 0);
    std::string mode;
    const int band = g_current_band >= 0 && g_current_band < NUM_BANDS ? g_current_band : 0;
    GetF6000Mode(static_cast<char>(g_bandstack[band].mode ? g_bandstack[band].mode : g_mode), mode);
    CopyBounded(slicetbl[0].mode, sizeof slicetbl[0].mode, mode);
    SetF6000CreateSlice(slicetbl[0].panid, freq, mode);
    SetF6000AudioVolume(0, FlexAudioGain());
    SetF6000TX(0);
    SetF6000Dax(0);
    if (g_wrtc) MonitorPartnerBands(0);
}

// Radios of version 3000 and up: the slice's owner (its client handle) and its letter, which make it VFO A
// or VFO B of this program when the slice is ours.
void TakeSliceOwner(const std::string& line, F6KSlice& s, int n) {
    std::string v;
    if (Value(line, "client_handle=", v, 10)) {
        CopyBounded(s.client_handle, sizeof s.client_handle, v);
        SendSliceTable();
    }
    if (Value(line, "index_letter=", v, 1) && v.size() == 1 && v[0] >= 'A' && v[0] <= 'Z') {
        const int letter = v[0] - 'A';
        WriteTrace(strprintf("slice letter %d, slice %d", letter, n));
        g_sliceletterflag = 1;
        WriteTrace(
            strprintf("myclient_handle %s, client_handle %s,", myclient_handle.c_str(), s.client_handle));
        if (myclient_handle != s.client_handle) {
            s.vexaassign = -1;
            WriteTrace("vexaassign -1");
        } else if (s.vexaassign == -1) {
            s.vexaassign = letter;
            s.index_letter = letter;
            WriteTrace("vexaassign match");
        }
        SendSliceTable();
    }
}

// The band memory follows the radio about two seconds after its last slice report.
void ScheduleBandSave(const F6KSlice& s, int n) {
    WriteTrace(strprintf("vexaslice %d, slice %d, waitingslice %d, wrtctimer %d, needsaveband 2",
                         s.vexaassign, n, waitingslice, 0));
    needsaveband = 2;
}

// VFO A's slice's DAX channel.
void TakeDaxChannel(const std::string& line, const F6KSlice& s) {
    std::string v;
    if (s.vexaassign == 0 && Value(line, " dax=", v, 1) && v.size() == 1 && v[0] >= '0' && v[0] <= '8')
        g_dax = v[0] - '0';
}

// Pan ranges: the slice's frequency and pan are taken at once, so that its pan follows the segments.
void FollowPanRange(const std::string& line, F6KSlice& s, int n, int ours) {
    std::string v;
    if (g_panpresetcount > 0 && g_f6kpanranges && !g_split && Value(line, "RF_frequency=", v, 15)) {
        const double f = std::atof(v.c_str());
        if (f > 0 && f < 100000.0) s.RF_frequency = f;
        s.in_use = 1;
        if (Value(line, " pan=", v, 15)) CopyBounded(s.panid, sizeof s.panid, v);
        SendSliceTable();
        OnF6000PanPreamp();
        WriteTrace(std::string("panid panentries ") + s.panid);
        if (g_wrtc || g_partnerband) MonitorPartnerBands(n);
        if (!(ours == 1 && g_newslicetoa)) PanCheck(GetSliceForVfo(1), 0);
    }
}

// A new slice on another pan becomes VFO A: both old slices go, VFO A is made anew on that pan, and the rest
// of the line is taken for VFO A's slice.
void MoveNewSliceToVfoA(const std::string& line, F6KSlice& s, int n, int& ours, bool& removed,
                        F6KSlice*& line_slice) {
    std::string v;
    if (g_newslicetoa && !g_split && ours == 1 && Value(line, " pan=", v, 15)) {
        WriteTrace(strprintf("panid %s, slice 0 panid %s", v.c_str(), slicetbl[0].panid));
        if (v != slicetbl[0].panid) {
            SetF6000RemoveSlice(n);
            if (n != 0) SetF6000RemoveSlice(0);
            s.in_use = 0;
            removed = true;
            line_slice = &slicetbl[0];
            ours = 0;
            if (g_newslicetoa == 1) {
                CopyBounded(slicetbl[0].panid, sizeof slicetbl[0].panid, v);
                SendSliceTable();
            }
        }
    }
}

// The operator moved transmit to VFO B's slice at the radio: that slice becomes VFO A. A radio that reports
// no index letters names its slices by number. True when the VFOs were swapped: the line is done.
bool SwapVfosForTransmitOnB(const std::string& line, const F6KSlice& s, int n, int ours) {
    if (g_flexautotx && !g_newslicetoa && ours == 1 && line.find(" tx=1") != std::string::npos) {
        const int letter = s.index_letter >= 0 && s.index_letter < kSliceCount ? s.index_letter : n;
        g_slicerequest = strprintf("VFOA=%c", 'A' + letter);
        if (g_swlpanel) g_swlpanel->ShowControlText(IDC_VFOA_SLICE_LABEL, g_slicerequest);
        F6000SwapVfo();
        return true;
    }
    return false;
}

// Whether the slice exists; VFO B's slice going away ends split and dual watch.
void TakeInUse(const std::string& line, F6KSlice& s, int n, int ours, bool removed) {
    std::string v;
    if (!removed && Value(line, " in_use=", v, 1)) {
        s.in_use = v == "1";
        if (ours == 1 && !s.in_use) {
            if (g_split) SplitFromRadio(0, "f6000tx 6");
            WriteTrace("slice for vfo b no longer exists");
            // Dual watch has nothing left to hear: it goes off on the panel as well.
            if (g_swlpanel && g_swlpanel->Dual())
                g_swlpanel->OnDualWatch();
            else
                g_dual = 0;
        } else {
            WriteTrace(strprintf(s.in_use ? "slice %d now exists" : "slice %d no longer exists", n));
        }
    }
}

// The slice's pan id.
void TakePan(const std::string& line, F6KSlice& s, int n, bool removed) {
    std::string v;
    if (!removed && Value(line, " pan=", v, 15)) {
        const bool changed = v != s.panid;
        CopyBounded(s.panid, sizeof s.panid, v);
        SendSliceTable();
        OnF6000PanPreamp();
        WriteTrace("panid");
        if (changed && g_f6kpanranges && g_panpresetcount > 0) {
            // A slice on another pan: that pan is put on the slice's segment.
            s.pan_low = 0;
            const int k = std::strlen(s.panid) >= 10 ? s.panid[9] - '0' : -1;
            if (k >= 0 && k < kPanCount) f6kpantbl[k].low = f6kpantbl[k].high = 0;
            PanCheck(n, 0);
        }
    }
}

// The slice's mode; VFO A's panel follows it.
void TakeMode(const std::string& line, F6KSlice& s, int ours, bool removed) {
    std::string v;
    if (!removed && Value(line, " mode=", v, 7)) {
        CopyBounded(s.mode, sizeof s.mode, v);
        if (ours == 0 && v != "OFF") {
            g_f6kmodercvd = 1;
            WriteTrace("turn off tuning f6k 1");
            g_tuning = 0;
            if (!g_txtune && !g_cwsendstate) ApplyF6000Mode(s.mode, 0);
            SetF6000TxFilterForMode();
        }
    }
}

// The slice's DSP switches and levels (noise blanker, wideband blanker, noise reduction, auto notch, audio
// peak filter), in that order in reported.
void TakeDspKeys(const std::string& line, F6KSlice& s, bool (&reported)[5]) {
    struct Switch {
        const char* on;
        const char* level;
        int F6KSlice::*flag;
        int F6KSlice::*lvl;
    };
    static const Switch kSwitches[] = {{" nb=", " nb_level=", &F6KSlice::nb, &F6KSlice::nb_level},
                                       {" wnb=", " wnb_level=", &F6KSlice::wnb, &F6KSlice::wnb_level},
                                       {" nr=", " nr_level=", &F6KSlice::nr, &F6KSlice::nr_level},
                                       {" anf=", " anf_level=", &F6KSlice::anf, &F6KSlice::anf_level},
                                       {" apf=", " apf_level=", &F6KSlice::apf, &F6KSlice::apf_level}};
    for (size_t i = 0; i < 5; ++i) {
        const Switch& sw = kSwitches[i];
        int x = 0;
        if (IntValue(line, sw.on, x)) {
            s.*sw.flag = x != 0;
            reported[i] = true;
        }
        if (IntValue(line, sw.level, x)) {
            s.*sw.lvl = x < 0 ? 0 : x > 100 ? 100 : x;
            reported[i] = true;
        }
    }
}

// VFO A's panel shows the stored level while the function is on (at least 5), 0 while it is off.
void ShowVfoADspLevels(const F6KSlice& s, const bool (&reported)[5]) {
    if (reported[0]) {
        g_noisesetting = PanelLevel(s.nb, s.nb_level);
        if (g_swlpanel) g_swlpanel->ShowNbLevel();
    }
    if (reported[1]) {
        g_wnblevel = PanelLevel(s.wnb, s.wnb_level);
        if (g_swlpanel) g_swlpanel->ShowWnbLevel();
    }
    if (reported[2]) {
        g_noise = PanelLevel(s.nr, s.nr_level);
        if (g_swlpanel) g_swlpanel->ShowNrLevel(g_noise);
    }
    if (reported[3]) {
        g_notch = PanelLevel(s.anf, s.anf_level);
        if (g_swlpanel) g_swlpanel->ShowNotchLevel(g_notch);
    }
    if (reported[4] && g_swlpanel) g_swlpanel->ShowApfLevel(PanelLevel(s.apf, s.apf_level));
}

// The slice's RIT and XIT; VFO A's panel follows the RIT.
void TakeRitXit(const std::string& line, F6KSlice& s, int ours) {
    int x = 0;
    if (IntValue(line, " rit_on=", x)) {
        s.rit_on = x != 0;
        if (ours == 0) {
            g_ritstatus = s.rit_on;
            if (g_swlpanel) {
                g_swlpanel->SetRitOnValue(g_ritstatus);
                g_swlpanel->ShowButtonState(kRitButton, g_ritstatus);
                g_swlpanel->ShowRitXit();
            }
        }
    }
    if (IntValue(line, " rit_freq=", x)) {
        s.rit_freq = x;
        radioritrec = 1;
        if (ours == 0 && g_xitstatus == 0) {
            g_ritfreq = x;
            if (g_swlpanel) {
                g_swlpanel->SetRitValue(x);
                g_swlpanel->ShowRitXit();
            }
        }
    }
    if (IntValue(line, " xit_on=", x)) s.xit_on = x != 0;
    if (IntValue(line, " xit_freq=", x)) s.xit_freq = x;
}

// The slice's AGC mode, unless the program holds its own; the panel of its VFO follows.
void TakeAgcMode(const std::string& line, F6KSlice& s, int ours) {
    std::string v;
    if (!g_flexagchold && Value(line, " agc_mode=", v, 4)) {
        const char code = v == "fast" ? '3' : v == "med" ? '2' : v == "slow" ? '1' : v == "off" ? '0' : 0;
        if (code) {
            s.agc_mode = code;
            if (ours == 1) {
                g_agcmodeb = code;
                if (g_swlpanel)
                    g_swlpanel->ShowAgcBCaption(code == '3'   ? "Fast B"
                                                : code == '2' ? "Med B"
                                                : code == '1' ? "Slow B"
                                                              : "Off B");
            } else if (ours == 0 && SyncF6000AGCMode(code) && g_agcmode != code && g_swlpanel) {
                g_swlpanel->OnAgcButton(code == '3'   ? 40034
                                        : code == '2' ? 40035
                                        : code == '1' ? 40036
                                                      : 40037);
            }
        }
    }
}

// The slice's AGC threshold (or, with AGC off, its level), which is the RF gain of its VFO.
void TakeAgcLevel(const std::string& line, F6KSlice& s, int ours) {
    int level = 0;
    const char agc = ours == 1 ? g_agcmodeb : g_agcmode;
    const bool offLevel = IntValue(line, " agc_off_level=", level) && agc == '0';
    if (g_flexrfgainhold != ours + 1 &&
        (offLevel || (agc != '0' && IntValue(line, " agc_threshold=", level)))) {
        level = level < 0 ? 0 : level > 100 ? 100 : level;
        s.agc_level = level;
        const int scaled = level * 127 / 100;
        if (ours == 0) {
            WriteTrace(offLevel ? "Using agc_off_level" : "Using agc_thresh");
            g_rfgain = 127 - scaled;
            if (g_swlpanel) g_swlpanel->ShowAgcLevel(0, level, g_rfgain);
        } else if (ours == 1) {
            g_rfgainb = 127 - scaled;
            if (g_swlpanel) g_swlpanel->ShowAgcLevel(1, level, g_rfgainb);
        }
        // With AGC off the radio's level is the program's RF gain: it is given back to the radio.
        if (offLevel && (ours == 0 || ours == 1)) SetF6000RFGain(ours, level);
    }
}

// VFO A's slice's wide-filter digit.
void TakeWideFilter(const std::string& line, int ours) {
    std::string v;
    if (ours == 0 && Value(line, " wide=", v, 1) && v.size() == 1 && v[0] >= '0' && v[0] <= '9')
        g_flexwide = v[0] - '0';
}

// VFO A's slice's transmit antenna, shown on the panel.
void TakeTxAntenna(const std::string& line, int ours) {
    std::string v;
    if (ours == 0 && Value(line, " txant=", v, 4)) {
        ShowAntennaName(kTxAntButton, v);
        g_txant = v == "ANT1"                    ? 1
                  : v == "ANT2"                  ? 2
                  : (v == "XVTR" || v == "XVTA") ? 3
                  : v == "XVTB"                  ? 4
                                                 : g_txant;
    }
}

// VFO A's slice's receive antenna, shown on the panel, or the program's own sent back to the radio.
void TakeRxAntenna(const std::string& line, int ours) {
    std::string v;
    if (ours == 0 && Value(line, " rxant=", v, 4)) {
        WriteTrace(strprintf("Change rxant from flex, wide %d, rxant %s, g_rxant %d", g_flexwide, v.c_str(),
                             g_rxant));
        if (g_rxbnota) {
            SetF6000RxAntM();
        } else {
            ShowAntennaName(IDC_RX_ANT, v);
            g_rxant = v == "ANT1"                    ? 1
                      : v == "ANT2"                  ? 2
                      : v == "RX_A"                  ? 3
                      : (v == "XVTR" || v == "XVTA") ? 4
                      : v == "RX_B"                  ? 5
                      : v == "XVTB"                  ? 6
                                                     : g_rxant;
            if (const char* name = FlexRxAntName(g_rxant)) ShowAntennaName(IDC_RX_ANT, name);
            if (g_f6kalwaysforcepower) {
                // The pan keeps the program's preamplifier, and the monitor pans their own antennas.
                WriteTrace("force preamp 2");
                OnF6000PanPreamp();
                if (g_mainwin) g_mainwin->CheckMonitorPanAnts(0);
            }
        }
    }
}

// The slice's frequency (unless the CW sender runs); VFO A's slice is made anew when it was removed, and
// the frequency of VFO A or VFO B reaches the panel as a fed CAT reply.
void TakeFrequency(const std::string& line, int n, int ours, bool removed, F6KSlice* line_slice) {
    std::string v;
    if (Value(line, "RF_frequency=", v, 15) && !g_cwsendstate) {
        WriteTrace("found freq");
        const double f = std::atof(v.c_str());
        if (f > 0 && f < 100000.0) {
            F6KSlice& t = *line_slice;
            t.RF_frequency = f;
            t.reported_freq = f;
            t.in_use = 1;
            WriteTrace(strprintf("(2)slice %d now exists", removed ? 0 : n));
            if (removed) RecreateVfoASlice(f);
            if (ours == 0 || ours == 1) {
                const std::string fa = strprintf("F%c%011.0f;", ours == 0 ? 'A' : 'B', f * 1e6);
                if (ours == 0 && !g_f6kfreqrcvd) {
                    // The first report is the radio's own frequency: no transverter offset applies to
                    // it unless the slice transmits on a transverter port.
                    if (line.find("txant=XVT") == std::string::npos) g_xvapplied = 0;
                    g_f6kfreqrcvd = 1;
                }
                WriteTrace("turn off tuning f6k 2");
                g_tuning = 0;
                WriteTrace("call fromserver");
                g_flexfeed = 1;
                FromServer(fa.c_str(), static_cast<int>(fa.size()), 1);
                g_flexfeed = 0;
                WriteTrace("return from fromserver");
                // The band memory and the band's settings follow a move made at the radio.
                if (ours == 0 && g_flexupdateband) set_freq(radio_freq, removed ? 0 : 100);
            }
        }
    }
}

// The slice's filter edges; VFO A's reach the panel as a fed CAT reply.
void TakeFilter(const std::string& line, F6KSlice* line_slice, int ours) {
    int lo = 0, hi = 0;
    if (IntValue(line, "filter_lo=", lo) && IntValue(line, "filter_hi=", hi)) {
        line_slice->filter_lo = lo;
        line_slice->filter_hi = hi;
        if (ours == 0) g_f6kfiltrcvd = 1;
        // A filter change of this program still on its way: the radio's older edges are not taken.
        if (ours == 0 && !g_filterpending && !g_cwsendstate) FeedFWReply(hi, lo);
    }
}

// The VFO (0 A, 1 B) the line reports on, 2 or more for a further slice of this program, -1 for another
// client's slice or none.
int ParseSlice(const std::string& line, size_t at) {
    const char digit = at + 7 < line.size() ? line[at + 7] : 0;
    if (digit < '0' || digit > '7') {
        WriteTrace("slice line without a slice number 0-7 ignored");
        return -1;
    }
    const int n = digit - '0';
    F6KSlice& s = slicetbl[n];
    if (g_dspversion >= 3000) TakeSliceOwner(line, s, n);
    ScheduleBandSave(s, n);
    TakeDaxChannel(line, s);
    int ours = s.vexaassign;
    // Another client's slice: only the common keys act. A slice of this program beyond VFO A and VFO B
    // (letter C on) is still kept in the table, so that a VFO can be moved to it.
    if (ours == -1 && g_dspversion >= 3000) return -1;

    FollowPanRange(line, s, n, ours);
    bool removed = false;
    F6KSlice* line_slice = &s;  // the slice the rest of the line is taken for
    MoveNewSliceToVfoA(line, s, n, ours, removed, line_slice);
    if (SwapVfosForTransmitOnB(line, s, n, ours)) return ours;
    FollowTransmitSlice(line, ours, removed);
    TakeInUse(line, s, n, ours, removed);
    TakePan(line, s, n, removed);
    TakeMode(line, s, ours, removed);
    bool reported[5] = {};  // which of the DSP switches the line reports
    TakeDspKeys(line, s, reported);
    if (ours == 0) ShowVfoADspLevels(s, reported);
    TakeRitXit(line, s, ours);
    TakeAgcMode(line, s, ours);
    TakeAgcLevel(line, s, ours);
    TakeWideFilter(line, ours);
    TakeTxAntenna(line, ours);
    TakeRxAntenna(line, ours);
    TakeFrequency(line, n, ours, removed, line_slice);
    TakeFilter(line, line_slice, ours);
    return ours;
}

// The radio's transmit power: taken as the program's own, unless the program forces its power on the radio.
void FollowRadioPower(const std::string& line) {
    const size_t t = line.find("transmit ");
    if (t == std::string::npos) return;
    int value = 0;
    if (!IntValue(line.substr(t), "rfpower=", value)) return;
    WriteTrace(strprintf("Power from radio %d", value));
    if (!g_txenable) return;
    const int pct = value < 0 ? 0 : value > 100 ? 100 : value;
    if ((!g_flexslicehold && !g_f6kalwaysforcepower) || g_powerconflict) {
        g_power = pct * 255 / 100;
        g_lastradiopower = pct;
        if (g_swlpanel) g_swlpanel->ShowTxPower();
        int band = g_current_band;
        if (g_split) {
            const int b = DetermineBand(OPP_radio_freq);
            if (b != band) band = b;
        }
        if (band >= 0 && band < NUM_BANDS) g_bandpower[band] = static_cast<int16_t>(g_power);
    } else if (pct - g_lastradiopower >= 2 || g_lastradiopower - pct >= 2) {
        WriteTrace("force power 1");
        SetTxPower(g_power);
    }
}

void ParseTransmit(const std::string& line) {
    int x = 0;
    if (IntValue(line, "tx_delay=", x) && g_f6ktxdelay < 100 && g_f6ktxdelay != x)
        SetF6000TxDelay(g_f6ktxdelay);
    if (IntValue(line, "vox_enable=", x)) {
        g_voxstate = x != 0;
        if (g_swlpanel) {
            g_swlpanel->SetVoxValue(g_voxstate);
            g_swlpanel->ShowVoxState();
        }
    }
    FollowRadioPower(line);
    if (line.find("eq rxsc") != std::string::npos) processrqeq(line);
    const size_t k = line.find("transmit freq=");
    if (k == std::string::npos) return;
    const double tf = std::atof(line.c_str() + k + std::strlen("transmit freq="));
    WriteTrace(strprintf("transmit freq %3.3f", tf));
    int hi = 0;
    if (line.find(" hi=", k) == std::string::npos || !IntValue(line.substr(k), " hi=", hi)) return;
    g_lasttxhigh = hi;
    WriteTrace(strprintf("hi=%d", hi));
    const bool ft8 = IsFT8Mode() == 1;
    if (tf > 5.0 && tf < 5.6) {
        if (hi >= 2901) {
            SetF6000TxBW(g_ssblowcutflex, 2900);
            g_lasttxhigh = 2900;
        }
    } else if (!ft8 && g_allowtxbwoverride && hi != g_ssbhighcutflex) {
        SetF6000TxBW(g_ssblowcutflex, g_ssbhighcutflex);
        g_lasttxhigh = g_ssbhighcutflex;
    }
}

// The radio reports how many CW characters it has sent ("cwx sent <count>"); the keyboard sender's count
// in flight drops by the difference and, with room again, the sender goes on.
void ParseCwxSent(const std::string& line) {
    const size_t k = line.find("cwx sent");
    if (k == std::string::npos) return;
    // The count numbers characters sent: a negative one, or one too large for an int, is no count and
    // changes nothing.
    const char* digits = line.c_str() + k + std::strlen("cwx sent");
    errno = 0;
    const long read = std::strtol(digits, nullptr, 10);
    if (errno == ERANGE || read > INT_MAX || read < 0) {
        WriteTrace("cwx sent count out of range ignored");
        return;
    }
    const int count = static_cast<int>(read);
    long long decr = g_cwxlastcount < 0 ? 1 : static_cast<long long>(count) - g_cwxlastcount;
    // The radio's count follows the program's character numbers, which run 1 to 999 and start again.
    if (g_cwxlastcount >= 0 && decr < 0) decr += 999;
    const long long pending = static_cast<long long>(g_k1elpending) - decr;
    WriteTrace(
        strprintf("Processing cwx sent count %d, decr %lld, lastcount %d", count, decr, g_cwxlastcount));
    g_k1elpending = pending < 0 ? 0 : pending > INT_MAX ? INT_MAX : static_cast<int>(pending);
    g_cwxlastcount = count;
    if (k1elrepeat) {
        g_k1elpending = 0;
        return;
    }
    if (CwPendingCount() > 0 && g_keying && CwQueueHasWordBreak() && g_k1elpending <= g_k1elmaxpending &&
        g_mainwin)
        g_mainwin->SetTimer(TIMER_CW_SEND, 20);
}

void ParseCommon(const std::string& line, int vfo) {
    size_t k = line.find("Client connected from IP");
    if (k != std::string::npos && !MeterSocketOpen()) {
        WriteEventLog("Creating new meter connection to Flex 6000");
        std::string ip = line.substr(k + std::strlen("Client connected from IP"));
        if (!ip.empty() && ip[0] == ' ') ip.erase(0, 1);
        const size_t end = ip.find(' ');
        if (end != std::string::npos) ip.resize(end);
        if (ip.size() > 15) ip.resize(15);
        CreateMeterSocket(ip);
    }
    const char* key = "Signal strength of signals in the filter passband#";
    k = line.find(key);
    if (k != std::string::npos) {
        // Every field of a meter entry starts with its number ("...passband#<num>.unit=dBm"); the slice
        // follows "src=SLC#<num>.num=".
        int number = -1, slice = -1;
        ParseSMeterDescription(line, number, slice);
        WriteTrace(strprintf("S Meter Number %d for slice %d", number, slice));
        if (slice >= 0 && slice < kSliceCount && number >= 0) slicetbl[slice].meter = number;
    }
    if (line.find("state=TRANSMITTING") != std::string::npos && !g_transmitting) transmit_adj();
    if (line.find("state=READY") != std::string::npos && g_transmitting) ShowReceiveState();
    int cwl = 0;
    if (IntValue(line, "cwl_enabled=", cwl)) g_f6kcwl = cwl != 0;
    ParseCwxSent(line);
    int gain = 0;
    if (IntValue(line, "rfgain=", gain)) {
        // A pan line counts as VFO A's when it names VFO A's pan.
        const int a = GetSliceForVfo(0);
        const bool vfoA = vfo == 0 || (vfo < 0 && a >= 0 && a < kSliceCount && slicetbl[a].panid[0] &&
                                       line.find(slicetbl[a].panid) != std::string::npos &&
                                       line.find("|slice ") == std::string::npos);
        if (vfoA) {
            const int preamp = gain / (g_f6kmodel == 6400 || g_f6kmodel == 6600 ? 8 : 10);
            if (!g_f6kalwaysforcepower) {
                m_PreAmpState = preamp;
                if (g_swlpanel) g_swlpanel->ShowPreampAttn();
            } else if (!g_preampforced && preamp != m_PreAmpState) {
                g_preampforced = 1;
                WriteTrace("force preamp 1");
                OnF6000PanPreamp();
            }
        } else if (line.find("|slice ") != std::string::npos && g_monpanant && g_mainwin) {
            // Another slice's gain moved: the monitor pans keep their own antenna and preamplifier.
            g_mainwin->CheckMonitorPanAnts(0);
        }
    }
}

}  // namespace

void processrqeq(const std::string& line) {
    static const char* const kBands[8] = {"63", "125", "250", "500", "1000", "2000", "4000", "8000"};
    WriteTrace("processrqeq");
    for (int i = 0; i < 8; ++i) {
        // Preceded by a blank, so that "63Hz=" is not found inside "8063Hz=".
        const std::string key = std::string(" ") + kBands[i] + "Hz=";
        int v = 0;
        if (IntValue(line, key.c_str(), v)) {
            g_f6krxeq[i] = v;
            WriteTrace(std::string("found ") + kBands[i]);
        }
    }
}

void ParseFlex(const char* text, int len) {
    if (text == nullptr || len <= 0) return;
    const size_t n = strnlen(text, static_cast<size_t>(len));
    const std::string line(text, n);
    WriteTrace(strprintf("ParseFlex length %d ", len) + line);
    if (g_firstline) {
        g_firstline = 0;
        if (g_autoswapabasn && g_mainwin) {
            WriteTrace("Auto Swap AB Asn");
            g_mainwin->SetTimer(TIMER_FLEX_SWAP, 3000);
        }
        WriteTrace("Set timer no slice");
        if (g_dspversion < 3000 && g_mainwin) g_mainwin->SetTimer(TIMER_FLEX_CHECK_SLICE, 1600);
        if (g_operatorclient) {
            // The server has bound already: its relayed lines are taken as from a bound radio.
            ResetPanTable();
            g_bound = 1;
            radioritrec = 1;
        }
    }
    if (g_sliceletterflag && g_dspversion >= 3000) {
        g_sliceletterflag = 0;
        F6000Init2();
    }
    g_radioanswered = 1;
    if (line.empty()) return;
    if (line[0] == 'R') {
        ParseReply(line);
        return;
    }
    if (line.find("client_id=") != std::string::npos) ParseClient(line);
    ParseTransmit(line);
    const size_t at = line.find("|slice ");
    const int vfo = at != std::string::npos ? ParseSlice(line, at) : -1;
    ParseCommon(line, vfo);
}
