// Waking the radio and bringing radio and program into agreement: the send gate, the power-on sequence,
// and the initialisation query lists of the ';' radios.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/main_win.h"
#include "core/program_restart.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "memories/sweep.h"
#include "net/net_radios.h"
#include "net/tci_client.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/serial.h"
#include "platform/strprintf.h"
#include "radio/command/filter_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/radio_port_state.h"
#include "radio/command/split_commands.h"
#include "radio/command/tx_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/tentec_records.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "shared/version.h"

namespace {

void Send(const char* text) { SendToRadio(text, static_cast<int>(std::char_traits<char>::length(text))); }

// A query followed by the pause the K3 family needs between queries: the next bytes for the radio wait for
// it, the window does not.
void Query(const char* text) {
    Send(text);
    if (IsK3Group() && !g_k4 && !g_pacedcat) UiPause(30);
}

// A command sent after the pauses queued so far.
void SendLater(const char* text) {
    UiThen([text] { Send(text); });
}

constexpr int kStatusCaption = 1244;  // the control bar's status caption
constexpr int kK2DspShow = 6117;      // the panel redraws its K2 DSP buttons

void StartMeter() {
    const UINT period = static_cast<UINT>(g_metercycle > 0 ? g_metercycle : 50);
    const UINT_PTR set = g_mainwin ? g_mainwin->SetTimer(TIMER_METER, period) : 0;
    WriteTrace(strprintf("meter cycle %u ms%s", period, set ? "" : " not started"));
}

bool Ts990() { return IsTs480Group() && g_kenwood70 == kenwood70::kTs990S; }
bool Ts890() { return IsTs480Group() && g_kenwood70 == kenwood70::kTs890S; }

// The query list of step 6 of the initialisation.
void SemicolonQueries() {
    if (IsPowerSdrGroup() && !g_flexstart) g_75init = 1;
    if (g_flexstart) {
        g_followradio = 1;
        chcount[3] = 0;
        chcount[4] = 10;
    }
    if (!g_yaesu) {
        Query("FR0;");
        Query("FT0;");
    }
    if (g_k2 == model::kK2) {
        Query("K22;");
        g_rsok = 1;
    }
    WriteTrace("InitializeRadio 3\n");
    if (IsK3Group()) {
        Query("K22;");
        Query("K31;");
    }
    if (g_yaesu) {
        Send("ai1;");
        UiPause(200);
    }
    if (g_flexstart && g_k2 != model::kTs950) {
        Query("FR;");
        Query("FT;");
    }
    if (g_flexstart && IsK3Group()) {
        if (g_k4) Query("AI4;");
        for (const char* q : {"MD;", "MD$;", "FW;", "FW$;", "GT;", "AG;", "DS;"}) Query(q);
        if (g_k4)
            for (const char* q : {"NB;", "NA;", "NR;", "CP;", "TM1;", "AR;", "AR$;"}) Query(q);
    } else if (g_flexstart && Ts990()) {
        for (const char* q : {"OM0;", "OM1;", "AG0;", "AG1;", "GC0;", "GC1;"}) Query(q);
    } else if (g_flexstart && !IsK3Group() && g_k2 != model::kTs850 && g_k2 != model::kTs950) {
        if (Ts890()) {
            Query("OM;");
            Query("GC;");
        } else {
            Query("MD;");
            Query("GT;");
        }
        Query("AG;");
        Query("FW;");
        if (!g_yaesu) Query("IS;");
    }
    if (IsK3Group() && !g_flexstart) {
        setantenna();
        setradiof();
    }
    if (g_k2 == model::kTs850 || g_k2 == model::kTs950) {
        Query("AI1;");
        Query("FL;");
    } else {
        if (g_yaesu) {
            Query("AN0;");
            if (yaesu::IsFt5000OrLater(g_yaesu)) Query("AN1;");
            if (g_yaesu20) {
                Query("CO00;");
                Query("CO01;");
                Query("CO02;");
                if (g_yaesu20 == yaesu20::kFt991Group) Query("CO03;");
            }
        } else if (!IsPowerSdrGroup()) {
            if (Ts990()) {
                Query("AN00;");
                Query("AN01;");
            } else {
                Query("AN;");
            }
        }
        if (!IsK3Group() && !IsPowerSdrGroup()) {
            if (g_ftdx101) Query("VT0;");
            if (g_yaesu)
                Query("NB0;");
            else if (Ts990())
                for (const char* q : {"NB10;", "NB20;", "NL10;", "NL20;"}) Query(q);
            else if (Ts890())
                for (const char* q : {"NB1;", "NB2;", "NL1;", "NL2;"}) Query(q);
            else
                Query("NB;");
            if (g_yaesu)
                for (const char* q : {"PA0;", "RA0;", "SH0;", "SQ0;"}) Query(q);
            else if (Ts990())
                for (const char* q : {"PA0;", "RA0;", "PA1;", "RA1;", "SQ0;", "MO0;"}) Query(q);
            else
                for (const char* q : {"PA;", "RA;", "FW;", "SQ;"}) Query(q);
        }
    }
    if (g_flexstart) {
        Query("PC;");
        Query("KS;");
    }
    if (g_yaesu || g_slicemode == slicemode::kNetwork || g_slicemode == slicemode::kFlex6000)
        Query("AI1;");
    else if (!g_k4)
        Query("AI2;");
    if (g_k2 == model::kTs870S || (model::IsTs480GroupOrLater(g_k2) && !IsK3Group() && !IsPowerSdrGroup())) {
        if (g_yaesu) {
            Query("ML0;");
            if (yaesu::IsFt950GroupOrLater(g_yaesu)) Query("ML1;");
        } else {
            Query("ML;");
        }
    }
    if (g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) {
        Query("RVM;");
        Query("PC;");
        chcount[2] = 5;
    }
    if (g_flexstart) {
        Query("FA;");
        Query("FB;");
        Query("IF;");
    }
}

}  // namespace

void Wakeupradio() {
    WriteTrace("Wakeupradio start");
    if (g_operatorclient) return;
    if (slicemode::IsFlex6000(g_slicemode) || g_k4 || g_hermes == hermes::kThetis || g_usingpgxlamp) {
        g_radioawake = 1;
        CreateDiscoverySocket();
        StartMeter();
        return;
    }
    g_dropcarry = 1;
    // No word of checking or initialising a radio whose port could not be opened: the port's own notice
    // says what is wrong.
    if (!g_alinco2 && !IsPowerSdrGroup() && g_mainwin && !RadioPortMissing())
        g_mainwin->ShowStatusPopup("Checking Radio Connection");
    if (g_k2 || g_rx320 || g_xk2000) {
        if (g_poweronoff && model::IsTs570DOrLater(g_k2) && !IsK3Group() && !IsPowerSdrGroup()) {
            g_radioawake = 1;
            const int kwrts = g_kwrts;
            g_kwrts = 1;
            OpenRadioPort();
            g_sendnow = 1;
            // The radio powers up during the pauses; the window keeps going and the rest follows each pause.
            if (g_yaesu) {
                SendLater(";;;;;;;;");
                UiPause(1200);
                SendLater("PS1;");
                UiPause(150);
                SendLater("PS1;");
                UiPause(150);
            } else {
                for (int i = 0; i < 3; ++i) {
                    SendLater(";;;;PS1;");
                    UiPause(50);
                }
            }
            UiThen([kwrts] {
                g_sendnow = 0;
                g_kwrts = kwrts;
                OpenRadioPort();
                g_poweronoff = 2;
            });
        } else {
            g_radioawake = 1;
            InitializeRadio();
        }
    } else {
        g_radioawake = 1;
        if (g_tentec == tentec::kArgonautV) {
            Send("X\r");
            g_radioawake = 0;
        } else if (g_omni7 == omni7::kEthernet) {
            Send("?T\r");
            g_radioawake = 0;
        } else if (g_kachina) {
            // Refusals counted before the wake-up do not count against the radio that now starts.
            g_kachinaretries = 0;
            InitializeRadio();
        } else if (g_rx340 == rx340::kRx400 && g_rx340only) {
            WriteTrace("Wakeupradio exit");
            return;
        } else if (g_tentec == tentec::kRx350 || g_tentec == tentec::kJupiterOrOmniFrontPanel || g_omni7 ||
                   g_omni7fp) {
            Send("XX\r");
            g_radioawake = 0;
        } else {
            // The gate stays closed while the radio is given its time: commands issued meanwhile are
            // dropped as they would be once the wake-up is over.
            g_radioawake = 0;
            UiThen([] {
                g_radioawake = 1;
                Send("XX\r");
                g_radioawake = 0;
            });
            UiPause(100);
            UiThen([] {
                g_radioawake = 1;
                Send("P1\r");
                g_radioawake = 0;
            });
            UiPause(100);
            UiThen([] {
                StartRadioByVersion();
                g_radioawake = 0;
            });
        }
    }
    UiThen([] { WriteTrace("Wakeupradio exit"); });
}

namespace {

// An Alinco second receiver beside a PowerSDR console needs no query list: the reply path is marked
// answered and the serial poll restarted. True when the initialisation ends here.
bool EndForAlincoBesidePowerSdr() {
    WriteTrace(strprintf("alinco2 %d, g_k2 %d", g_alinco2, g_k2));
    if (g_alinco2 && IsPowerSdrGroup()) {
        g_flexstart = 0;
        g_radioinit = 1;
        g_radioanswered = 1;
        g_75init = 1;
        if (g_mainwin) g_mainwin->SetTimer(TIMER_SERIAL_POLL, static_cast<UINT>(g_readtimer));
        WriteTrace("InitializeRadio return");
        return true;
    }
    return false;
}

void AnnounceInitialization() {
    g_dropcarry = 1;
    if (g_mainwin && !g_quietinit && !RadioPortMissing()) g_mainwin->ShowStatusPopup("Initializing Radio");
    g_quietinit = 0;
    WriteTrace("InitializeRadio\n");
}

// The logging ports, the receive-audio source and the memory store button start over with the radio.
void ResetOutsideLinks() {
    // The logging side learns that the drive starts from nothing until the radio reports its power.
    if (g_thplog && g_thp && g_expertamp) {
        activeTHP = 0;
        SendToTHPActual("PC000;", 6);
    }
    // The receive audio goes back to where it was, or to the radio in front of a Perseus receiver.
    if (g_sdraudio)
        SetAudioSource(AudioSourceRequested() ? 5 : 6);
    else if (g_perseuspan)
        SetAudioSource(3);
    if (g_mainwin) g_mainwin->memsub(1, 0, 0);  // the store button and an open memory transfer file
}

// The commands some families need before anything else: Kachina, K3 and the PowerSDR consoles.
void SendFamilyOpeningCommands() {
    if (g_kachina) SendToRadio("b\0", 2);
    if ((g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) && g_kx == kx::kK3) Send("OM;");
    if (IsPowerSdrGroup() && !slicemode::IsNetwork(g_slicemode)) {
        g_75init = 0;
        if (g_poweronoff) Send("ZZPS0;");
        Send("ZZNS;");
    }
}

void ResetLastSentRecords() {
    g_lastsentfreq = 40.0;
    g_lastfreqbsent = 40.0;
    g_lastsubfreqsent = 40.0;
    // A radio that was off or restarted holds nothing sent before: its first records go out again.
    std::memset(g_ttlastab, 0, sizeof g_ttlastab);
    std::memset(g_lastomnib, 0, sizeof g_lastomnib);
    g_ttlastpbt = 32000;
    g_lastpbt = 32000;
    g_radiofilterb = 0;
    g_radiomodeb = 0;
    g_radioagcb = 0;
    g_radioinit = 10;
    WriteTrace("InitializeRadio 2\n");
}

void SendYaesuLevels() {
    // A radio whose state is taken at start gets no volume the program never had.
    if (VolumeLevel(Rx::kMain).Held()) SetRadioVolume(g_volume);
    for (const char* q : {"MD0;", "RG0;", "BC0;", "NR0;"}) Query(q);
    Query(g_ftdx101 ? "AC;" : "AC0;");
    for (const char* q : {"PR;", "VX;", "MG;", "VD;", "BI;", "SD;", "VG;", "CS;", "NA0;", "NA1;"}) Query(q);
    SetTxEnableState(g_txenable);
    SetSidetoneLevel(g_sidetone);
    if (!yaesu::IsFt9000OrLater(g_yaesu))
        Query("KP;");
    else
        SetCwPitch();
}

void SendTs990Ts890Levels() {
    for (const char* q : {"RG0;", "RG1;", "BC0;", "BP0;", "NR0;"}) Query(q);
    if (!g_k4) Query("AC;");
    for (const char* q : {"VX;", "VD0;", "SD;", "VG00;", "VG10;", "MG;"}) Query(q);
    SetTxEnableState(g_txenable);
    SetSidetoneLevel(g_sidetone);
    Query("ML;");
    SetCwPitch();
    Query("NT0;");
}

// The Kenwood and Elecraft radios other than the TS-990S and TS-890S.
void SendKenwoodElecraftLevels() {
    Query("RG;");
    if (!g_k4) Query("BC;");
    Query("NR;");
    if (!IsK3Group()) Query("IS;");
    Query("AC;");
    Query("PR;");
    Query("VD;");
    if (!g_k4) Query("SD;");
    if (!g_expert) Query("VX;");
    if (!(IsPowerSdrGroup() && g_hermes)) Query("MG;");
    if (model::IsTs480GroupOrLater(g_k2)) Query("VG;");
    SetTxEnableState(g_txenable);
    if (g_k2 == model::kTs570D || g_k2 == model::kTs570S) SetVoxGain(g_voxgain);
    if (g_k2 != model::kTs870S) {
        if (!IsK3Group()) SetSidetoneLevel(g_sidetone);
        Query("ML;");
    }
    if (g_k4)
        Query("CW;");
    else
        SetCwPitch();
    if (IsTs480Group()) Query("NT;");
}

void SendSemicolonRadioLevels() {
    if (!g_flexstart) {
        SetRadioVolume(g_volume);
        if (IsK3Group() && !g_k4) Query("IS 9000;");
    } else if (IsK3Group()) {
        Query("IS;");
        if (g_k4) SetRadioVolume(g_volume);
    }
    if (Ts990() || Ts890())
        SendTs990Ts890Levels();
    else
        SendKenwoodElecraftLevels();
}

// Without "Get Radio at Start" the console takes the program's frequency, mode, filter and levels.
void PushPowerSdrState() {
    setradiof();
    SetTuningLock(1000);
    SetMode(g_mode, g_mode);
    SetFilter(g_rxfilter);
    g_lastsentfreq = 0;
    setradiof();
    SetAgcMode(g_agcmode);
    SetNoiseBlanker();
    SetMicGain(g_micsource);
    SetMonitorState(g_swlpanel ? g_swlpanel->Monitor() : g_monitorstate);
    SetPreampAttn(m_PreAmpState);
    SetCwPitch();
    WriteTrace("speech 6");
    if (g_mainwin) g_mainwin->SetSpeechState();
    if (g_swlpanel) SetVoxState(g_swlpanel->Vox());
    SetRfGain(g_rfgain);
    WriteTrace("rfgain 7");
    SetTxFilter(g_txfilter);
    kstats(g_keyerwpm, g_keyerweight);
    g_rxhold = 5;
    g_txhold = 5;
}

void SendPowerSdrLevels() {
    if (g_poweronoff && g_testmode == 0) Send("ZZPS1;");
    SetRadioVolume(g_volume);
    Send("ZZFM;");
    if (g_flexstart) {
        if (g_slicemode == slicemode::kConsole) Send("ZZFH;");
        for (const char* q : {"ZZFL;", "ZZMD;", "GT;", "NT;"}) Send(q);
        if (!g_hermes) Send("MG;");
        for (const char* q : {"MO;", "ZZPA;", "ZZCL;", "ZZCT;", "ZZDX;", "ZZDY;", "ZZCP;", "ZZVG;", "ZZVE;",
                              "ZZNR;", "ZZAR;", "ZZNL;", "ZZNM;", "ZZNB;", "ZZTH;", "ZZTL;", "ZZNA;"})
            Send(q);
    } else {
        PushPowerSdrState();
    }
    OnMultiRx();
}

// What follows the levels: filter edges, sub receiver, keyer, transmit power and loop.
void SendSemicolonRadioClosingCommands() {
    if (model::IsSemicolonButK2(g_k2) && !IsK3Group() && g_k2 != model::kTs870S && !g_yaesu && !Ts990()) {
        Query("SH;");
        Query("SL;");
    }
    if (g_k2 == model::kTs950 || Ts990()) {
        Query("SB0;");
        WriteTrace("SB0 6");
        SetTuningLock(1500);
    }
    if (yaesu::IsFt2000OrLater(g_yaesu)) Query("FR0;");
    if (g_yaesu) {
        SetKeyerMode(g_keyer);
        kstats(g_keyerwpm, g_keyerweight);  // words per minute, not the slider step
    }
    if (g_k2 == model::kK3DualOrK4) {
        if (!g_flexstart) SetRadioVolumeVFOB(g_volumeb);
        Query("DV0;");
    }
    if ((g_k2 == model::kK3 || g_k2 == model::kK3DualOrK4) && !g_flexstart) {
        WriteTrace("speech 7");
        if (g_mainwin) g_mainwin->SetSpeechState();
    }
    if (g_multiclient && g_radioserver) SetTxPower(g_power);
    if ((IsTs480Group() || IsYaesuGroup() || g_k2 == model::kTs2000) && g_mainwin)
        g_mainwin->SetTxLoopState(g_txloop);
}

void InitializeSemicolonRadio() {
    SemicolonQueries();
    StartMeter();
    if (g_yaesu)
        SendYaesuLevels();
    else if (model::IsTs570DOrLater(g_k2) && !IsPowerSdrGroup())
        SendSemicolonRadioLevels();
    else if (IsPowerSdrGroup())
        SendPowerSdrLevels();
    SendSemicolonRadioClosingCommands();
}

void InitializeSdrConsole() {
    StartMeter();
    SetRadioVolume(g_volume);
}

// What every family gets last: band decoder, K2 DSP switches, antenna, tuning state, coverage swap, the
// Omni VII display and the identity query that ends the start-up hold.
void FinishInitialization() {
    if (g_tvnport) SendBandCode();
    if (g_k2 == model::kK2 && g_k2dsp) {
        // The radio's DSP values are unknown until its display is read: the switch sequence starts over,
        // as at program start. A sequence cut short by a silent radio must not go on tapping into a menu
        // that the woken radio no longer shows.
        K2DspState& k = g_k2dspstate;
        k.r4 = k.r5 = k.r7 = k.r9 = k.r11 = 9;
        k.state = k.phase = k.started = k.menuactive = 0;
        SendK2SwitchStep();
        if (g_swlpanel) g_swlpanel->PostMessage(WM_COMMAND, kK2DspShow, 0);
    }
    // The radio swap taken over from the last run is on from the start: its button says so.
    if (g_rsok && g_swlpanel) g_swlpanel->ShowRsOkOn();
    if (g_mainwin) g_mainwin->memsub(22, 0, 0);  // the Omni VII transmit-audio gain
    if (IsPowerSdrGroup()) setantenna();
    if (g_yaesu) {
        if (g_mainwin) g_mainwin->KillTimer(TIMER_TUNING_END);
        g_tuning = 0;
        WriteTrace("Set g_tuning = 0 spot 3");
    }
    SwapRadioByCoverage();
    if (g_omni7 == omni7::kSerial) Send(g_turnoffdisplay ? "C2N0\r" : "C2N1\r");
    if (g_k2)
        Send("ID;");
    else
        g_radioinit = 1;
}

}  // namespace

void InitializeRadio() {
    if (g_operatorclient && !((g_remotestate == 3 && !g_multiclient) || (g_multiclient && g_remoteaccepted)))
        return;
    if (slicemode::IsNetwork(g_slicemode)) return;
    if (EndForAlincoBesidePowerSdr()) return;
    AnnounceInitialization();
    ResetOutsideLinks();
    SendFamilyOpeningCommands();
    ResetLastSentRecords();
    if (g_k2 && !g_sdrconsole)
        InitializeSemicolonRadio();
    else if (g_sdrconsole)
        InitializeSdrConsole();
    else
        InitializeTenTecRadio();
    FinishInitialization();
}

void InitializeTenTecRadio() {
    CSwlPanel* panel = g_swlpanel;
    if (g_rx340only) {
        // A receiver of the RX-331 family: VFO B lives on the second receiver.
        InitializeRX320();
        SetRadioVolumeVFOB(0);
        SetModeVFOB(g_modeb, g_modeb);
        SetFilterVFOB(g_rxfilterb);
        SetSecondRxVolume(63);
        SetAgcModeVFOB(g_agcmode);
        SetVFOB();
        OnSubPreampAttn();
        SetRadioVolumeVFOB(g_dual ? g_volumeb : 0);
    } else {
        if (g_omni7) {
            SendC1G();
            if (g_omni7 == omni7::kSerial) {
                SendToRadio("Q\x01\r", 3);
                if (g_dspversion > 1018) {
                    Send("C2O0\r");
                    Send("C2N1\r");
                }
            }
            setantenna();
            SetIfSelect();
            SetIfFilterOptions();
            SetFskMark();
            SetCwRiseFall();
            SetRxEq();
            SetTxEq();
        } else if (g_kachina) {
            SetTxEq();
            SendNCommands(0);
        } else if (g_tentec == tentec::kRx350 || g_tentec == tentec::kArgonautV) {
            Send("EVA\r");
            g_rxvfoa = 1;
        }
        if (g_talvane || g_newjup) {
            SetMode(g_mode, g_mode);
            SetFilter(g_rxfilter);
        }
        SetRadioVolume(g_volume);
        SendTenTecVolume(g_volume);
        if (panel) panel->SetVolumeSlider(g_volume);
        SetAgcMode(g_agcmode);
    }

    // The transmit settings every family shares.
    SetMonitorState(g_monitorstate);
    SetTxPower(g_power);
    SetSidetoneLevel(g_sidetone);
    // The argument is the audio source: the gain follows from it.
    SetMicGain(g_micsource);
    SetVoxGain(g_voxgain);
    SetVoxDelay(g_voxhang);
    SetAntiVox(g_antivox);
    SetVoxState(panel ? panel->Vox() : 0);
    if (g_mainwin) g_mainwin->SetTxLoopState(g_txloop);
    SetTxEnableState(g_txenable);

    if (g_talvane || g_newjup)
        setradiof();
    else if (g_tentec == tentec::kArgonautV)
        TXFreq();
    WriteTrace("speech 8");
    if (g_mainwin) g_mainwin->SetSpeechState();
    SendKFlags(panel ? panel->DspNr() : 0, panel ? panel->Notch() : 0);
    SetTxFilter(g_txfilter);
    SetKeyerMode(g_keyer);
    SetSquelch(panel ? panel->SqlLevel() : 0);
    kstats(g_keyerwpm, g_keyerweight);
    SetBreakInDelay(g_cwqskdelay);
    if (g_talvane) Send("#5\r");

    // The meter polls start here: from now on the radio's S-meter and status are read.
    StartMeter();
    SendC1KLevel(g_auxthang);
    SetPreampAttn(m_PreAmpState);
    if (g_rx2type == rx2type::kRx320) InitializeRX320();
    SetRfGain(g_rfgain);
    WriteTrace("rfgain 8");
    if (g_rx340omni) SetRfGainVFOB(g_rfgainb);
    if (g_xk2000) {
        xkbfo();
        SetNoiseBlanker();
        SendCfgN();
        SendCfgP();
    }
    if (g_kachina) SendBfoStep();

    if (!g_antmanual && g_mainwin) {
        if (g_mainwin->memsub(15, 0, 0)) {
            if (!g_radioserver) g_mainwin->memsub(19, 0, 0);
        } else if (g_vexa || g_serialcd) {
            g_mainwin->SetBandDataByFreq();
        }
    }
    if (g_talvane) {
        KeyOnTransmit();
        WriteTrace("keyoff 5");
        KeyOffReceive();
    }
}

void StartRadioByVersion() {
    if (g_dspversion <= 1000) {
        g_radioawake = 1;
        Send("?V\r");
        g_radioawake = 0;
        return;
    }
    ++g_wakeupcount;
    g_radioawake = 1;
    g_quietinit = 1;
    InitializeRadio();
    g_radioanswered = 1;
}

void ActivateRadioMode() {
    if (g_mainwin) g_mainwin->ShowStatusPopup("Activating Radio Mode");
    // The gate is opened and closed now, around the command; its bytes wait behind any pause still running.
    g_radioawake = 1;
    if (g_rx320) {
        InitializeRadio();
    } else {
        Send("P1\r");
        g_radioawake = 0;
    }
    WaitOneSecond();
}

void WaitOneSecond() { UiPause(1000); }

static void Wakeup2Rest();

void wakeup2() {
    if (g_memcrashwritten) SetMemoryCrash(0);
    SaveLdgMemory();
    if (g_multiclient && (g_operatorclient || g_radioserver)) RemoteLogOff();
    if (g_operatorclient) {
        IPSoundCall(3);
        UiPause(500);
        UiThen([] { IPSoundCall(4); });
    }
    UiThen(Wakeup2Rest);
}

// The close after the audio link's pause.
static void Wakeup2Rest() {
    RestartOnlyIfSaved(SaveOper());
    WriteTrace(strprintf("wakeup2 %d", g_wakeupcount));
    if ((rx331dir || g_rx340omni) && g_rx340 != rx340::kRx400) {
        if (g_rx340 == rx340::kRx340 || g_rx340omni) SendToSecondRx("*R0\r", 4);
        SendToSecondRx("$9\r", 3);
    }
    if (g_poweronoff && model::IsTs570DOrLater(g_k2) && !IsPowerSdrGroup()) Send("PS0;");
    CloseK1elLink();
    for (int i = 1; i <= kThpPorts; ++i) {
        if (THPidCommDev[i] == INVALID_HANDLE_VALUE) continue;
        SerialClose(THPidCommDev[i]);
        THPidCommDev[i] = INVALID_HANDLE_VALUE;
    }
    // The TCI bridge is told to end with the link, so it does not outlive the program.
    if (g_sunsdr) CloseSockhubLink();
    if (g_flexknob) SendToFlexKnob("I000;", 5);
    if (g_mainwin) g_mainwin->SetTimer(TIMER_EXIT, 1000);
}

void OpenStartupPorts() {
    g_sweep_start = radio_freq - 150.0 * g_sweep_spacing / 1e6;
    ShowKnobFunction();
    if (g_jupstart) g_tentec = tentec::kJupiterOrOmniFrontPanel;
    OpenRadioPort();
    if (g_k1elkeyer) OpenK1elPort();
    if (g_steppir && g_omni7 != omni7::kEthernet) OpenSteppirPort();
    OpenSainSmartPort();
    OpenLoggingPorts();
    WriteTrace("check for open thp for serialab");
    OpenSerialBandPorts();
}

void ProcessJupiterVersion(const char* text) {
    WriteTrace(strprintf("portnum %d", 1));
    if (text == nullptr || std::strstr(text, "VER") == nullptr) return;
    const size_t len = std::strlen(text);
    if (len < 5) return;
    g_dspversion = std::atoi(text + 4);
    g_radioversion = strprintf("DSP VERSION %1.3f", g_dspversion / 1000.0);
    if (g_dspversion < 1000) {
        g_dspversion = 1300;
        g_newjup = 1;
        g_talvane = 0;
        g_filtercount = 39;
        // The newer firmware has the second keyer: a CW page on show offers it at once.
        g_keyerb = 1;
        if (g_transops && g_transops->GetSafeHwnd() && g_transops->ShownPage() == 15)
            g_transops->ShowSettingsPage(g_txops_page);
    }
    if (len > 8 && text[8] == '-') {
        if (len >= 12 && std::strncmp(text + 9, "538", 3) == 0) {
            if (g_dspversion >= 1001 && g_dspversion <= 1089) g_dspversion = 1300;
            if (g_dspversion > 1170) {
                g_newjup = 1;
                if (rx331dir || g_rx2rx340) {
                    if (CWnd* item = g_dialogbar.GetDlgItem(kStatusCaption)) item->SetWindowText("Jupiter");
                } else {
                    g_radioname = "Jupiter ";
                    if (g_mainwin)
                        g_mainwin->SetWindowText(strprintf("%6.3f %s ", radio_freq, g_radioname.c_str()) +
                                                 kVersionText);
                }
            }
            if (g_dspversion >= 1280 || (g_dspversion >= 1210 && !g_newjup)) g_filtercount = 39;
        }
        g_talvane = 0;
    } else {
        g_talvane = 1;
    }
    g_radioawake = 1;
    InitializeRadio();
    g_radioanswered = 1;
}
