// Closing the program: a chain over timers, so that the radio, the accessories and the remote link are
// wound down while the message loop still runs. OnClose asks what it must and stops the polls; the wake-up
// step saves and powers down; the exit step closes what remains and lets the frame go.
#include "core/main_win.h"
#include "core/program_restart.h"
#include "core/programs.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/restart.h"
#include "platform/winuser.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

int g_sendnow = 0;
int g_mutealways = 0, g_poweronoff = 0, g_muted = 0, g_dualwatch = 0, g_secondrxmuted = 0, g_clientactive = 0,
    g_memorychannelmode = 0, g_audiolink = 0, g_ipsoundstate = 0, g_delcomopen = 0, g_netaudio = 0;
int g_rsokapplied = 0, g_remoteclientconnected = 0;
std::string g_autoprogramexit, g_autoprogramexitfolder;
int g_exitprogramrequested = 0;

namespace {
// The close is giving a connected client its time to log off.
bool s_closewaits = false;

// The operator kept the program open: a restart asked for with this close is off too.
void KeepRunning() { platform::CancelRestart(); }

// The operator is told why a restart asked for did not happen; closing is the caller's choice.
void TellRestartCalledOff(const std::string& after) {
    const std::string reason = platform::LastProfileError();
    const std::string text = "Your settings could not be saved, so the program was not restarted." +
                             (reason.empty() ? std::string() : "\n" + reason) + after;
    WriteTrace("restart called off: settings not saved");
    WriteEventLog(text);
    platform::WriteStandardError(text);
    if (!platform::EndingBySignal()) AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// A radio left keyed by a program that has gone sends an unattended carrier. Once the close is decided,
// whatever keyed it here (the panel's PTT or Tune, a logging program, the remote base, a foot switch, the
// CW sender, a played message) is released in the radio's own form while its port still has a second to go,
// nothing keys it again, and the PTT port's keying lines drop.
void ReleaseTransmitter() {
    g_keyingended = 1;
    if (g_keyedon || g_keyedbycommand) {
        WriteTrace("release transmitter");
        // A remote-base server's own release passes while a client is connected. Behind commands still
        // waiting in the paced ring (a key among them) it takes its place in the ring: written at once it
        // would reach the radio before them.
        const int allowdirect = g_allowdirect, sendnow = g_sendnow;
        g_allowdirect = 1;
        if (getqueue != putqueue) g_sendnow = 0;
        KeyOffReceive();
        g_allowdirect = allowdirect;
        g_sendnow = sendnow;
    }
    if (PTTidCommDev != INVALID_HANDLE_VALUE) {
        SetRTS(0, PTTidCommDev);
        SetDTR(0, PTTidCommDev);
    }
}

// The radio's port closes only once what was sent to it has gone out: the paced ring drained and no bytes
// held behind a pause (the transmitter's release among them). A radio that never takes them holds the
// close at most this long.
constexpr int kRadioBytesWaitMs = 5000;
constexpr int kRadioBytesStepMs = 100;
int s_exitwaited = 0;
bool RadioBytesWaiting() { return getqueue != putqueue || UiStepsHolding(); }
}  // namespace

bool RestartProgram() {
    WriteTrace("restart requested");
    // The program started again reads the settings: when they cannot be written, closing would lose the
    // choice that asked for the restart. The program goes on instead, the choice still in the window.
    if (!SettingsCanBeSaved()) {
        TellRestartCalledOff(
            "\n\nThe program goes on with the radio it started with. Make the settings file and its folder "
            "writable; the restart is offered again at the next change in the settings window.");
        return false;
    }
    platform::RequestRestart();
    if (g_mainwin) g_mainwin->PostMessage(WM_CLOSE);
    return true;
}

void RestartOnlyIfSaved(bool saved) {
    if (saved || !platform::RestartRequested()) return;
    platform::CancelRestart();
    TellRestartCalledOff("");
}

void CMainWin::OnClose() {
    if (s_closewaits) {
        // A second close follows the one under way.
        UiThen([this] { OnClose(); });
        return;
    }
    g_sendnow = 1;
    setfocus();

    if (g_radioswapped && (g_rx2rx340 || g_savedrx2rx340)) {
        g_rsokapplied = 0;
        setradiof();
    }

    if (g_jupstart && !m_restorepass) {
        m_restorepass = 1;
        KillTimer(TIMER_SERIAL_POLL);
        KillTimer(TIMER_CLOSE_RESTORE);
        KillTimer(TIMER_METER);
        KillTimer(TIMER_ONE_SECOND);
        SetTimer(TIMER_CLOSE_RESTORE, 3500);
        g_tentec = tentec::kJupiterOrOmniFrontPanel;
        return;
    }

    if (g_memory_modified) {
        const int answer = MessageBox(g_memory_file_name + " \n has been modified ... Accept Changes?", "",
                                      MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return KeepRunning();
        // A save that was cancelled or failed keeps the program open with the list.
        if (answer == IDYES && !SaveMemoryFile()) return KeepRunning();
    }

    bool mute = false;
    if (g_mutealways == 0) {
        mute = true;
    } else if (g_mutealways == 2) {
        const int answer =
            MessageBox(" Mute Receiver Audio on Exit ?", "Exit", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return KeepRunning();
        mute = answer == IDYES;
    }
    ReleaseTransmitter();
    if (mute) {
        if (g_operatorclient && g_multiclient) {
            g_clientactive = 0;
            g_remotelogoff = 1;
        }
        SetAudioSource(3);
        if (!g_muted && !g_xk2000) {
            SetRadioVolume(0);
            SendTenTecVolume(0);
            g_muted = 1;
        }
        const bool secondRx =
            rx331dir || g_rx2type || g_k2 == model::kK3DualOrK4 || IsPowerSdrGroup() || g_kx;
        if (g_dualwatch && secondRx) {
            if (!g_secondrxmuted) ToggleSecondRxMute();
            if (g_k2 == model::kK3DualOrK4 || g_kx) {
                WriteTrace("SB0 1");
                SetSubReceiver(0);
            }
        }
    }

    if (g_ft891) {
        SendEx1107(2);
        if (g_memorychannelmode) SendToRadio("VM;", 3);
    }
    if (g_radioserver && g_multiclient) {
        g_clientactive = 0;
        g_remotelogoff = 1;
        if (g_remoteclientconnected) {
            // The client is given its time to log off; the window goes on meanwhile.
            sendtopartner(nullptr, 0, 102);
            s_closewaits = true;
            UiPause(5000);
        }
    }
    UiThen([this] {
        s_closewaits = false;
        if (IsPowerSdrGroup() && g_poweronoff) SendToRadio("ZZPS0;", 6);
        if (g_trxpan) ClosePanKey();
        if (m_restorepass) {
            CloseRadioPort();
            g_tentec = tentec::kDefault;
        }

        if (g_swlpanel) g_swlpanel->ShowSavingSettings();

        KillTimer(TIMER_ONE_SECOND);
        KillTimer(TIMER_METER);
        KillTimer(TIMER_SERIAL_POLL);
        SetTimer(TIMER_CLOSE_WAKEUP, 1);
        WriteTrace("rcnt1 0, rcnt2 0");
    });
}

void CMainWin::OnCloseRestore() {
    KillTimer(TIMER_CLOSE_RESTORE);
    SetMode(g_mode, g_modeb);
    g_tentec = tentec::kJupiterOrOmniFrontPanel;
    SetFilter(g_rxfilter);
    setradiof();
    SetVFOB();
    OnClose();
}

void CMainWin::OnExitTimer() {
    KillTimer(TIMER_EXIT);
    if (RadioBytesWaiting() && s_exitwaited < kRadioBytesWaitMs) {
        s_exitwaited += kRadioBytesStepMs;
        SetTimer(TIMER_EXIT, kRadioBytesStepMs);
        return;
    }
    WriteTrace("exit 1\n");
    if (g_denkovi_index || g_ppemu == 3) CloseDenkovi();
    CloseRadioPort();
    WriteTrace("exit 1.1\n");
    CloseSecondRxPort();
    WriteTrace("exit 1.2\n");
    WriteTrace("exit 1.3\n");
    ClosePttPort();
    WriteTrace("exit 1.4\n");
    CloseLdgTunerPort();
    WriteTrace("exit 1.5\n");
    CloseFlexKnobPort();
    WriteTrace("exit 1.6\n");
    CloseSteppirPort();
    WriteTrace("exit 1.7\n");
    // An Omni VII reached over the network carries the audio relay: the sound-card program this program
    // started is told to stop rather than left running on its own.
    if (g_netaudio || g_hfauto || g_omni7 == omni7::kEthernet) {
        CloseNetAudio();
        WriteTrace("exit 1.8\n");
    }
    CloseN1MMSocket();
    if (slicemode::IsNetwork(g_slicemode)) {
        CloseNetworkRadio();
        WriteTrace("exit 1.9\n");
    }
    if (g_tmate2enabled) {
        WriteTrace("exit 1.91\n");
        CloseTmate2();
    }
    if (g_midiopen) CloseMidiController();
    WriteTrace("exit 2\n");
    if (memsub(15, 0, 0) && g_groundants) {
        memsub(20, 10, 0);
    } else if (g_vexa) {
        WriteTrace("Close parallel");
        WriteBandOutputs(0x378, 0);
    }
    memsub(21, 0, 0);
    if (g_delcomopen) CloseDelcom();
    WriteTrace("exit 3\n");
    DestroyPanels();
    if (g_operatorclient || g_radioserver) RemoteLogOff();
    // The exit program is the one configured here, run only for this program's own close.
    if (!g_autoprogramexit.empty() && (!g_operatorclient || g_exitprogramrequested)) {
        WriteTrace("calling ExitEXE\n");
        StartUserProgram(g_autoprogramexit, g_autoprogramexitfolder);
    }
    if (g_operatorclient && g_multiclient && g_audiolink) {
        if (g_ipsoundstate != 2)
            MessageBox("Please disconnect your Skype or IP Sound.\n", "Audio Disconnect", MB_OK);
        else
            IPSoundCall(3);
    }
    WriteTrace("closing log file\n");
    CloseTraceLog();
    WriteTrace("final exit\n");
    CFrameWnd::OnClose();
}
