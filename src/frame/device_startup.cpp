// Device start-up: the rest of the settings, the windows filled from them, then the radio's and every
// configured accessory's port in a fixed order. Each opener reports its own failure; start-up always goes on
// with the next device.
#include <cstdint>

#include "core/main_win.h"
#include "core/programs.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

constexpr int kScratchPadItem = 2596;

void OpenPort(HANDLE& handle, PortSettingsRecord& settings, int baud, int rtsHandshake, PortNameIndex port) {
    handle = OpenAccessoryPort(handle, &settings, baud, 0, rtsHandshake, g_portname[port]);
}

}  // namespace

void CMainWin::StartDevices() {
    GetOper();
    WriteTrace("Trace 1");

    if ((g_vexa && g_ppemu == 0) || g_tvnport || g_ppkeying) {
        if (OpenPortTalk() == -1) {
            WriteTrace("porttalk failed");
        } else {
            WriteTrace("porttalk ok");
            g_porttalk = 1;
        }
    }

    LoadLdgMemory();
    WriteTrace("rx300 1");

    ApplyLoadedSettings();
    WriteTrace("rx301 1");

    OpenStartupPorts();
    OpenLoggingPorts();
    WriteTrace("Trace 2");

    Wakeupradio();
    WriteTrace("Trace 3");

    FindStationAtFrequency(radio_freq);

    if (g_rx2type == rx2type::kSecondK2) {
        OpenSecondRxPort();
    } else if (g_rx2type != rx2type::kNone || rx331dir) {
        if (rx331dir) g_rx320duringsweep = 0;
        OpenSecondRxPort();
        WakeUpRadioRX320();
    } else if (!(g_k2 == model::kK3DualOrK4 || yaesu::IsFt2000OrLater(g_yaesu) ||
                 g_kenwood70 == kenwood70::kTs990S)) {
        g_rx320duringsweep = 0;
    }

    if (g_swlpanel) g_swlpanel->ShowStepB();

    if (g_keyerstate != 0) {
        g_keyerstate = 0;
        ShowModePanels();
    }

    if (g_knobport) {
        OpenTuningKnobPort();
        SendToTuningKnob("XX\r", 3);
    }
    ShowKnobFunction();

    if ((g_rotor && !g_operatorclient) || (g_4o3arg == 1 && g_operatorclient)) {
        WriteTrace("rotor open");
        if (g_4o3arg == 0) {
            if (g_m2rotor)  // the M2 controller wants RTS and DTR high, and no handshake
                RotoridCommDev = OpenAccessoryPort(RotoridCommDev, &g_rotorportsettings, g_m2rotorbaud, 1, 0,
                                                   g_portname[PORT_ROTOR]);
            else
                OpenPort(RotoridCommDev, g_rotorportsettings, 4800, 0, PORT_ROTOR);
        } else if (g_4o3arg == 1) {
            ConnectTo4o3a_rg();
        }
    }

    if (g_lprotor) {
        WriteTrace("lprotor open");
        OpenPort(LPRotoridCommDev, g_lprotorportsettings, 4800, 0, PORT_LPROTOR);
    }

    if ((g_amp_type == 1 || g_amp_type == 2) && !g_operatorclient) {
        OpenPort(AmpidCommDev, g_ampportsettings, g_amp_type == 1 ? g_alpha87abaud : g_kpa500baud, 0,
                 PORT_AMP);
        if (g_amp_type == 1) SendToAmp("HNDSHK OFF\r\n", 12);
    }

    if (g_acom && !g_operatorclient) {
        OpenPort(AcomidCommDev, g_acomportsettings, g_acombaud, 0, PORT_ACOM);
        WriteTrace(strprintf("Acom Comm Dev %04lx",
                             static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(AcomidCommDev))));
    }

    if (g_alinco2 && !g_operatorclient)
        OpenPort(AlincoidCommDev, g_alinco2portsettings, g_alincobaudrate, 0, PORT_ALINCO2);

    if (g_tx500 && !g_operatorclient) OpenPort(TX500idCommDev, g_tx500portsettings, 38400, 0, PORT_TX500);

    if (g_pw1 && !g_operatorclient) OpenPort(PW1idCommDev, g_pw1portsettings, g_pw1baud, 0, PORT_PW1);

    if (g_emulport) OpenEmulPort();  // a named port, in either of its CI-V forms or as a WinKeyer

    if (g_psdrcat) OpenPort(PSDRidCommDev, g_psdrportsettings, g_psdrcatbaud, 0, PORT_PSDRCAT);

    if (g_pttport) OpenPttPort();

    if (g_internaltuner == 4) OpenLdgTunerPort();

    // Any configured wattmeter gets its port: "LP100" is only the LP-100's own type flag, never set for a
    // PowerMaster.
    if (g_wattmeter != 0) OpenWattmeterPort();

    if (g_k3pass) OpenPort(K3PassidCommDev, g_k3passportsettings, 38400, 0, PORT_K3PASSTHRU);

    if (g_spvisible) {
        g_spmemory.ShowWindow(SW_SHOW);
        g_spmemory.BringWindowToTop();
        g_front_child = kScratchPadItem;
    }

    if (!g_autoprogramstart.empty()) {
        WriteTrace("StartEXE");
        // Started in its folder with an argument vector; the program's own working folder never changes.
        StartUserProgram(g_autoprogramstart, g_autoprogramstartfolder);
    }

    memsub(16, 0, 0);
}
