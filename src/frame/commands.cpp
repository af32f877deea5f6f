// The main window's commands: the menu, the control bar, the accelerators and the commands other windows
// send; the window toggles, the status text, the about box, the radio test dialog and the message-length
// helpers of the readers.
#include <algorithm>

#include "core/main_win.h"
#include "core/programs.h"
#include "core/settings/settings_load.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_audio.h"
#include "net/net_radios.h"
#include "net/tci_client.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

// Item id of the window that ToggleChild or ToggleFloating last brought to the front. Hiding a
// window does not reset it, so ToggleChild tests visibility as well before it treats a window as
// the front one.
int g_front_child = 0;
int g_infilecheck = 0;
int g_padentry = 0;
// g_cwvisible is read back from the window after each toggle. g_spvisible works the other way
// round: ToggleFloating decides from it, and device start-up shows the scratch pad when it is
// already nonzero.
int g_cwvisible = 0, g_lookupactive = 0, g_spvisible = 0;

namespace {

// Display text only: no key is bound here, so a changed accelerator needs its line edited here as
// well. The adjacent literals join into one string and only the \n marks break lines, so the
// splits in the source have no effect on the message box.
constexpr char kHotKeys[] =
    "<Up-Arrow>         Increase Step Size\n<Down-Arrow>       Decrease Step Size\n<Left-Arrow>       Tune "
    "Down\n<Right-Arrow>      Tune Up\n<Shft-Left-Arrow>  FAST Tune Down\n<Shft-Right-Arrow> FAST Tune "
    "Up\n<Ctl-Left-Arrow>   Decrease Speaker Volume\n<Ctl-Right-Arrow>  Increase Speaker Volume\n<Alt =>     "
    "  "
    "     A=B\n<Alt />            A/B\n<Alt-A>            AM Mode\n<Alt-C>            CW Mode\n<Alt-D>       "
    "     "
    "Set Power to 100\n<Alt-E>            Speech Proc\n<Alt-F>            FM Mode\n<Alt-J>            Amp "
    "Window\n<Alt-K>            CW Keyboard\n<Alt-L>            LSB Mode\n<Alt-M>            Mute "
    "Audio\n<Alt-P>            TxLoop\n<Alt-Q>            PTT Toggle\n<Alt-R>            RTTY Mode\n<Alt-S>  "
    "  "
    "        Split\n<Alt-T>            ATTN\n<Alt-U>            USB Mode\n<Alt-V>            SP "
    "Memory\n<Alt-W>            Calibrate\n<Alt-X>            Quit\n<Alt-Z>            Wave "
    "Node\n<Alt-Space>        Accessory Input Toggle\n<SHF-F4>           Begin Entering Frequency\nF1       "
    "          CW Keyboard Memory 1\nF2                 CW Keyboard Memory 2\nF3                 CW Keyboard "
    "Memory 3\nF4                 CW Keyboard Memory 4\nF5                 CW Keyboard Memory 5\n<Shift F1> "
    "to "
    "<Shift F9> SSB Band Buttons\n<Ctrl F1> to <Ctrl F9> CW Band Buttons\n";

// The radio test dialog: its buttons are main-window commands.
class CRadioTestDialog : public CDialog {
  public:
    CRadioTestDialog() : CDialog(kRadioTestTemplate) {}
    // The relay uses SendMessage, so the main window has finished the command before the button
    // handler returns. The notification code and lParam are replaced by zero, which makes the
    // click look like a menu command. Ids outside 3210 to 3214, such as the dialog's own closing
    // buttons, stay with CDialog.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT id = LOWORD(wParam);
        if (id >= 3210 && id <= 3214 && g_mainwin) {
            g_mainwin->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

// Any one of the three is enough: a named amplifier port, the g_acom flag or the g_usingpgxlamp
// flag. OnViewAmplifier does nothing when all are unset.
bool AmplifierConfigured() { return !g_portname[PORT_AMP].empty() || g_acom || g_usingpgxlamp; }

// The ranges have gaps on purpose of the test: 40030 and 40124 count as band buttons, while 40031
// and 40125 do not and go on to the command handlers. An id added to a range here never reaches
// those handlers, because OnCommand tests this first.
bool IsBandButton(UINT id) {
    return (id >= 40022 && id <= 40030) || (id >= 40122 && id <= 40124) || (id >= 40126 && id <= 40130);
}

// Passing no MF_CHECKED bit removes the mark, so one call serves both states and a stale check
// mark cannot survive the next opening of the menu.
void CheckItem(CMenu* menu, UINT id, bool on) {
    menu->CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : 0));
}

// A null pointer, an object without a window and a hidden window all give false. The order of the
// tests matters, since each one makes the next call valid.
bool Visible(CWnd* w) { return w && w->GetSafeHwnd() && w->IsWindowVisible(); }

}  // namespace

CAboutProgram::CAboutProgram() : CDialog(2116u) {}

// The controls exist only once the base class has run, so the texts are set after it. They are
// copied this one time, which is why OnAbout fills the members before it calls DoModal.
BOOL CAboutProgram::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(3225, m_radio.c_str());
    SetDlgItemText(1240, m_build.c_str());
    SetDlgItemText(3245, m_rx2.c_str());
    SetDlgItemText(3246, m_keyer.c_str());
    SetDlgItemText(3247, m_sound.c_str());
    return TRUE;
}

// Gives the length of the first message including its carriage return: "AB\rCD" gives 3. Since a
// found terminator counts itself, the result is at least 1 then, and 0 can stand for null, empty
// or still incomplete text.
int CountToCR(const char* text) {
    if (!text) return 0;
    for (int i = 0; text[i]; ++i)
        if (text[i] == '\r') return i + 1;
    return 0;
}

// Same contract as CountToCR with a line feed as the end mark: "OK\r\n" gives 4, and "OK\r" gives
// 0.
int CountToLF(const char* text) {
    if (!text) return 0;
    for (int i = 0; text[i]; ++i)
        if (text[i] == '\n') return i + 1;
    return 0;
}

// Binary frames may hold zero bytes, so the end comes from count and not from a terminating zero.
// A six-byte frame with 0xFD at index 5 gives 6; with count 5 the same bytes give 0, as the end
// mark has not been reached.
int CountToFD(const unsigned char* bytes, int count) {
    if (!bytes) return 0;
    for (int i = 0; i < count; ++i)
        if (bytes[i] == 0xFD) return i + 1;
    return 0;
}

// ---- Toggles ----

void CMainWin::ToggleChild(CWnd* wnd, int keyItem, bool* shownByCommand) {
    // Runs before the window test, so the call is made even when there is no window to toggle.
    setfocus();
    if (!wnd || !wnd->GetSafeHwnd()) return;
    // Three outcomes: a hidden window is shown and raised, a visible one that was not the last
    // raised is only raised, and a visible one that was the last raised is hidden. A window
    // covered by another therefore takes two commands to hide, one to raise it and one to close
    // it.
    if (wnd->IsWindowVisible() && g_front_child == keyItem) {
        wnd->ShowWindow(SW_HIDE);
        // The caller's flag is written only when the visibility changes. A window that is merely
        // raised, or that does not exist, leaves it as the caller set it, so the caller must
        // initialise it.
        if (shownByCommand) *shownByCommand = false;
        return;
    }
    if (!wnd->IsWindowVisible()) {
        wnd->ShowWindow(SW_SHOW);
        if (shownByCommand) *shownByCommand = true;
    }
    wnd->BringWindowToTop();
    g_front_child = keyItem;
}

void CMainWin::ToggleFloating(CWnd* wnd, int keyItem, int* shownMark) {
    if (!wnd || !wnd->GetSafeHwnd()) return;
    // The caller's mark decides here, not the window's real visibility, so code that shows or
    // hides such a window elsewhere has to keep the mark in step. With g_memtuneonly set the call
    // can only hide. The mark is read without a null test and must point to a variable.
    if (*shownMark || g_memtuneonly) {
        wnd->ShowWindow(SW_HIDE);
        *shownMark = 0;
        return;
    }
    wnd->ShowWindow(SW_SHOW);
    wnd->BringWindowToTop();
    g_front_child = keyItem;
    *shownMark = 1;
}

void CMainWin::OnViewRadio() { ToggleChild(g_swlpanel, IDW_RADIO); }

void CMainWin::OnViewSpectrum() {
    if (g_memtuneonly) return;
    // For this group a hidden sweep panel cannot be opened from here, but one that is already
    // visible can still be raised or hidden.
    if (!Visible(&g_sweeppanel) && IsPowerSdrGroup()) return;
    ToggleChild(&g_sweeppanel, IDW_SWEEP);
}

void CMainWin::OnViewMemories() { ToggleChild(&g_stationwnd, IDW_MEMORY); }

void CMainWin::OnViewSettings() {
    // While g_radioswapped is set the command is ignored, for hiding the settings window as well
    // as for showing it.
    if (g_radioswapped) return;
    ToggleChild(g_transops, IDW_SETTINGS);
}

void CMainWin::OnViewControlBar() {
    // FALSE asks for the change at once instead of at idle time, so RecalcLayout already sees the
    // bar's new state when it divides the frame's area.
    ShowControlBar(&g_dialogbar, !g_dialogbar.IsWindowVisible(), FALSE);
    RecalcLayout();
}

void CMainWin::OnViewCallLookup() {
    // Starts false and turns true only when ToggleChild opens the window. Focus and g_lookupactive
    // therefore go with the opening; a call that hides the window or only raises it takes the
    // other branch.
    bool shown = false;
    ToggleChild(&g_lookupwnd, IDW_LOOKUP, &shown);
    if (shown && Visible(&g_lookupwnd)) {
        g_lookupwnd.SetFocus();
        g_lookupactive = 1;
    } else {
        g_lookupactive = 0;
    }
}

void CMainWin::OnViewCwPanel() {
    ToggleChild(g_cwpanel, IDW_CW);
    // Read from the window because ToggleChild may have shown, hidden or just raised it, or done
    // nothing at all.
    g_cwvisible = Visible(g_cwpanel);
}

void CMainWin::OnViewSsbPanel() {
    ToggleChild(g_ssbpanel, IDW_SSB);
    g_ssbvisible = Visible(g_ssbpanel);
}

void CMainWin::OnViewScratchPad() { ToggleFloating(&g_spmemory, IDW_SP, &g_spvisible); }

void CMainWin::OnViewWaveNode() {
    if (g_wavenode) ToggleFloating(&g_wavepanel, IDW_WAVE, &g_wavevisible);
}

void CMainWin::OnViewAmplifier() {
    if (AmplifierConfigured()) ToggleFloating(&g_amppanel, IDW_AMP, &g_ampvisible);
}

void CMainWin::OnViewTime() {
    // Copies taken before the dialog opens, so that leaving it with anything but OK puts the three
    // globals back.
    const double freq = radio_freq;
    const char mode = g_mode;
    const int filter = g_rxfilter;
    if (g_worldtime.DoModal() != IDOK) {
        radio_freq = freq;
        g_mode = mode;
        g_rxfilter = filter;
    }
    // From here on both outcomes share one path: after a cancel the restored values are sent out
    // again, so the radio and the panel end up agreeing with the globals in either case.
    SwapRadioByCoverage();
    // The second argument is g_modeb in split and g_mode otherwise. OnTuningEnd passes the same
    // pair when it restores a mode.
    SetMode(g_mode, g_split ? g_modeb : g_mode);
    SetFilter(g_rxfilter);
    g_panelfilter = g_rxfilter;  // the filter the panel's update shows
    // Posted, not sent: the panel handles it after this method has returned, so g_panelfilter has
    // to be set beforehand.
    if (g_swlpanel && g_swlpanel->GetSafeHwnd()) g_swlpanel->PostMessage(WM_COMMAND, ID_FILTER_UPDATE, 0);
    setradiof();
    if (g_swlpanel) g_swlpanel->UpdatePanel(radio_freq, g_mode, g_step, g_rxfilter);
}

void CMainWin::OnAlwaysOnTop() {
    // Keeps the value at exactly 0 or 1, which matters because OnInitMenuPopup compares it with 1
    // for the check mark.
    m_TopMost = m_TopMost ? 0 : 1;
    if (m_TopMost)
        SetTopMost();
    else
        ClearTopMost();
}

// The flags make the call ignore the zero position and size, so only the stacking order changes.
void CMainWin::SetTopMost() { SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

void CMainWin::ClearTopMost() { SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// ---- Quit, help, about ----

void CMainWin::OnQuit() { SendMessage(WM_CLOSE); }

void CMainWin::OnHelp() {
    // The trace line alone is never seen: the operator is told why no help appears.
    std::string path;
    // Only the two failure codes lead to a message; any other result counts as opened. The path is
    // used just for the case where the document was found but no viewer was.
    const long opened = OpenDocument("talvane.pdf", &path);
    if (opened == kNoDocument)
        MessageBox("The help document \"talvane.pdf\" is not in the program's folder.", "Help",
                   MB_OK | MB_ICONINFORMATION);
    else if (opened == kNoViewer)  // where the guide is, so that the operator can open it himself
        MessageBox(
            "No program to show \"talvane.pdf\" was found (xdg-open is missing or failed).\r\n"
            "The guide is " +
                path + "; open it with a PDF viewer.",
            "Help", MB_OK | MB_ICONINFORMATION);
}

void CMainWin::OnAbout() {
    CAboutProgram about;
    about.m_build = kBuildText;
    about.m_radio = g_radioversion;
    about.m_rx2 = g_rx2version;
    about.m_keyer = g_keyerversion;
    about.m_sound = g_soundversion;
    about.DoModal();
}

void CMainWin::OnHotKeys() { MessageBox(kHotKeys, "Hot Keys", MB_OK); }

void CMainWin::OnRadioTest() {
    CRadioTestDialog dlg;
    dlg.DoModal();
}

// ---- Status text ----

void CMainWin::ShowStatusPopup(const std::string& text) {
    // Only one popup exists at a time. The main window owns the object, so the old window is
    // destroyed and its object deleted before the pointer is overwritten.
    if (m_statuspopup) {
        m_statuspopup->DestroyWindow();
        delete m_statuspopup;
    }
    m_statuspopup = new CStatic;
    m_statuspopup->Create(text.c_str(), WS_CHILD | WS_VISIBLE | WS_DLGFRAME | SS_LEFT, CRect(50, 50, 300, 75),
                          this);
    // A text longer than the box ("Lost radio port" and a by-id device name) gets the width it needs, up
    // to the window's, instead of a font squeezed to fit.
    {
        CClientDC dc(m_statuspopup);
        // A fresh device context carries the system font. Without the control's own font selected,
        // the measured width would not match the text as drawn.
        if (CFont* font = m_statuspopup->GetFont()) dc.SelectObject(font);
        CRect box, client;
        m_statuspopup->GetWindowRect(&box);
        CRect inner;
        m_statuspopup->GetClientRect(&inner);
        // Width taken up by the border: the outer rectangle includes it and the client rectangle
        // does not. It is added to the text width because MoveWindow sets the outer size.
        const int frame = box.Width() - inner.Width();
        GetClientRect(&client);
        const int need = dc.GetTextExtent(text).cx + frame + 4;
        // Leaves 50 pixels free on each side of the box, but never falls below the default 250. In
        // an 800-pixel client area the limit is 700, so a text needing 310 gets 310 and one
        // needing 900 gets 700; in a 320-pixel area the limit is 250, not 220.
        const int widest = std::max(250, client.Width() - 100);
        if (need > 250) m_statuspopup->MoveWindow(50, 50, std::min(need, widest), 25);
    }
    m_statuspopup->BringWindowToTop();
    // Setting a timer that is already running starts it afresh, so a text that replaces another
    // gets its full two seconds.
    SetTimer(TIMER_STATUS_POPUP, 2000);
}

void CMainWin::HideStatusPopup() {
    if (m_statuspopup) {
        m_statuspopup->DestroyWindow();
        delete m_statuspopup;
        // Without this, the next ShowStatusPopup or HideStatusPopup would delete the same object
        // again.
        m_statuspopup = nullptr;
    }
    // Outside the test, so the timer stops even when there is no popup left. A window timer
    // repeats until it is killed.
    KillTimer(TIMER_STATUS_POPUP);
}

// ---- Menu states ----

void CMainWin::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) {
    CFrameWnd::OnInitMenuPopup(popup, index, sysMenu);
    // The window's system menu holds none of these items, and a null popup has nothing to mark;
    // the framework's own handling has already run for both.
    if (!popup || sysMenu) return;
    // States are computed afresh each time a menu opens, so the toggles need not update the menu
    // themselves. The ids are tried on whichever popup opens, not only on the one that holds them.
    CheckItem(popup, 40009, m_TopMost == 1);
    CheckItem(popup, 40010, Visible(g_swlpanel));
    CheckItem(popup, 40012, Visible(&g_sweeppanel));
    CheckItem(popup, 40013, Visible(&g_stationwnd));
    CheckItem(popup, 40021, Visible(g_transops));
    CheckItem(popup, 40015, Visible(&g_dialogbar));
    // Graying affects the menu item alone. The command handlers do not repeat these tests, so a
    // command sent by another route still reaches its method.
    popup->EnableMenuItem(502, MF_BYCOMMAND | (g_memory_modified ? MF_ENABLED : MF_GRAYED));
    popup->EnableMenuItem(503, MF_BYCOMMAND | (!g_station_list.empty() ? MF_ENABLED : MF_GRAYED));
    popup->EnableMenuItem(506, MF_BYCOMMAND | (CallLookupAvailable() ? MF_ENABLED : MF_GRAYED));
}

// ---- The command map ----

// Quit, help, about, the window toggles, the hot-key list, TX loop, speech processor and the radio test.
bool CMainWin::HandleMenuAndViewCommands(UINT id) {
    switch (id) {
        case 505:
        case 115:
            OnQuit();
            break;
        case 510:
        case 565:
        case 6123:
            OnHelp();
            break;
        case 511:
            OnAbout();
            break;
        case 40009:
            OnAlwaysOnTop();
            break;
        case 40010:
            OnViewRadio();
            break;
        case 40012:
            OnViewSpectrum();
            break;
        case 40013:
            OnViewMemories();
            break;
        case 40021:
        case 513:
            OnViewSettings();
            break;
        case 40015:
            OnViewControlBar();
            break;
        case 3231:
            OnViewTime();
            break;
        case 506:
            OnViewCallLookup();
            break;
        case 40050:
            OnViewCwPanel();
            break;
        case 40051:
            OnViewSsbPanel();
            break;
        case 6128:
            OnViewScratchPad();
            break;
        case 6149:
            OnViewWaveNode();
            break;
        case 6153:
            OnViewAmplifier();
            break;
        case 172:
            OnHotKeys();
            break;
        case 508:
            TxLoop();
            break;
        case 509:
            SpeechProc();
            break;
        case kRadioTestCommand:
            OnRadioTest();
            break;
        // False means the id is not one of this group, and OnCommand then asks the next group. A
        // listed id gives true even when its method chose to do nothing, as OnViewSpectrum does
        // with g_memtuneonly set.
        default:
            return false;
    }
    return true;
}

// The keys that work the front panel: modes, split, attenuator, A=B, A/B, steps, meter, power, pad entry.
bool CMainWin::HandlePanelKeyCommands(UINT id, CSwlPanel* panel) {
    switch (id) {
        case 100:
            // Without a panel the key is still consumed: the case does nothing, yet the method
            // returns true and the framework never sees the id.
            if (panel) panel->SetModeAM();
            break;
        case 101:
            if (panel) panel->SetModeUSB();
            break;
        case 102:
            if (panel) panel->SetModeLSB();
            break;
        case 103:
            if (panel) panel->SetModeCW();
            break;
        case 105:
            if (panel) panel->OnFm();
            break;
        case 106:
            if (panel) panel->SetModeRTTY();
            break;
        case 122:
            if (panel) panel->OnSplitButton();
            break;
        case 126:
            if (panel) panel->OnPreampAttn();
            break;
        case 225:
            if (panel) panel->OnAEqualsB();
            break;
        case 229:
            if (panel) panel->swapab();
            break;
        case 127:
            if (panel) panel->OnStepDown();
            break;
        case 128:
            if (panel) panel->OnStepUp();
            break;
        case 40143:
            // A K2 is excluded, so for that model the command is accepted and has no effect.
            if (panel && g_k2 != model::kK2) panel->OnMeterSelect();
            break;
        case 2618:
            SetTxPower(255);
            break;
        case 40160:
            g_padentry = 1;
            break;
        default:
            return false;
    }
    return true;
}

// The notices that arm deferred actions, the radio test dialog's queries and the monitor pans' antennas.
bool CMainWin::HandleNoticeAndTestCommands(UINT id) {
    switch (id) {
        case ID_DEFER_DUAL_TRANSFER:
            OnDeferDualTransfer();
            break;
        case ID_MODE_PANELS_LATER:
            OnModePanelsLater();
            break;
        case ID_SWL_CHANGE:
            OnSwlChange();
            break;
        case ID_TXOPS_CHANGED:
            OnTxOpsChanged();
            break;
        case ID_TIME_STATION:
            OnResetModeFilter();
            break;
        case 3210:
            // The count covers the characters up to and including the carriage return, here three,
            // without the string's closing zero. It has to be changed together with the text. Ids
            // 3210 to 3214 arrive from the radio test dialog's relay.
            SendToRadio("?R\r", 3);
            break;
        case 3211:
            SendToRadio("?F\r", 3);
            break;
        case 3213:
            SendToRadio("?!\r", 3);
            break;
        case 3214:
            WriteTrace("smeter 2");
            SendToRadio("?X\r", 3);
            break;
        case 2644:
        case 5217:
            CheckMonitorPanAnts(1);
            break;
        default:
            return false;
    }
    return true;
}

// Memory files.
bool CMainWin::HandleMemoryFileCommands(UINT id) {
    switch (id) {
        case 40016:
        // Two ids lead to the same close, so a change to one entry point applies to both.
        case 501:
            CloseMemoryFile();
            break;
        case 500:
            OpenMemoryFile();
            break;
        case 502:
            OnFileSave();
            break;
        case 503:
            SaveMemoryFileAs();
            break;
        case 557:
            ImportMemories();
            break;
        case 558:
            ExportMemories();
            break;
        case 2476:
            OnSaveRadioMemories();
            break;
        case 2477:
            OnRestoreRadioMemories();
            break;
        case 419:
            StoreStation();
            break;
        default:
            return false;
    }
    return true;
}

// Commands of the radio paths and the station hardware.
bool CMainWin::HandleRadioAndHardwareCommands(UINT id) {
    switch (id) {
        case ID_MUTE:
            // OnUpdateMute acts as the gate here: MuteAudio runs only when it returns a nonzero
            // result.
            if (OnUpdateMute()) MuteAudio();
            break;
        case 2478:
            InitializeRadio();
            break;
        case 5233:  // ID_60M_CHANNEL: the radio's own 60 m memory channel
            OnMemoryChannel();
            break;
        case 1524:  // stop the Omni VII's network audio
            StopVexasc();
            break;
        case 2597:
            OnBiteTest();
            break;
        case 1401:
            OnGoToFrequency();
            break;
        case 42000:  // the call-lookup window's Find
            OnCallbookLookup();
            break;
        case 1224:  // the sweep panel's start
            SpectrumSweep();
            break;
        case 1225:  // the sweep panel's stop
            StopSpectrumSweep();
            break;
        case 1525:
            OnPlayMessage();
            break;
        case 1558:
            M9000MenuChange();
            break;
        case 507:
            OnCalibrateVFOB();
            break;
        case 5240:
            OnApfButton();
            break;
        case 6134:
            StepK3Menu53();
            break;
        case 6116:
            SendK2SwitchStep();
            break;
        case 5017:
            OnPttToggle();
            break;
        case 222:
            OnVolumeDown();
            break;
        case 223:
            OnVolumeUp();
            break;
        case ID_VFOB_VOLUME:
            OnVolumeVFOB();
            break;
        case 40019:
            OnPowerUp();
            break;
        case 40020:
            OnPowerDown();
            break;
        case 5937:
            OnPttButton();
            break;
        case 6347:  // the panel's split changed: the power follows the transmitting VFO's band
            AdjustPower();
            break;
        default:
            return false;
    }
    return true;
}

// The CW keyboard and its memories, the tuning and step keys, the keypad pod's keys.
bool CMainWin::HandleCwTuneAndPodKeyCommands(UINT id) {
    switch (id) {
        case 641:
            OnCwKeyboardToggle();
            break;
        case 5019:
            ShowModePanels();
            break;
        case 5020:
            OnCwMem1();
            break;
        case 5021:
            OnCwMem2();
            break;
        case 5022:
            OnCwMem3();
            break;
        case 5023:
            OnCwMem4();
            break;
        case 5024:
            OnCwMem5();
            break;
        case ID_CW_MEMORY_REPEAT:
            OnCwAbort();
            break;
        case 5071:
            OnPadEntryToggle();
            break;
        case 150:
        // The paired ids for tuning up, and those for tuning down below, share one method each, so
        // both sources step identically.
        case 6100:
            OnTuneUp1();
            break;
        case 117:
        case 6101:
            OnTuneDown1();
            break;
        case 5083:
            OnTuneUp1000();
            break;
        case 5084:
            OnTuneDown1000();
            break;
        case 5031:
            StepUpCmd();
            break;
        case 5032:
            StepDownCmd();
            break;
        case 1409:
            OnReplayChar();
            break;
        case 615:
            // Ids 639 and 6103 both pass '0', but to two different methods, EmulatePodKey and
            // SimulatePodKey, so these cases cannot simply be merged.
            EmulatePodKey('6');
            break;
        case 636:
            EmulatePodKey('7');
            break;
        case 637:
            EmulatePodKey('8');
            break;
        case 638:
            EmulatePodKey('9');
            break;
        case 639:
            EmulatePodKey('0');
            break;
        case 640:
            // This is the number 17, not a digit character like the arguments above it.
            EmulatePodKey(17);
            break;
        case 6102:
            SimulatePodKey('.');
            break;
        case 6103:
            SimulatePodKey('0');
            break;
        default:
            return false;
    }
    return true;
}

// Control surfaces, the entered frequency, the network radio and the sockhub link.
bool CMainWin::HandleSurfaceAndNetworkCommands(UINT id) {
    switch (id) {
        case 2704:
            OnMidiReopen();
            break;
        case 556:
            ShowKnobFunction();
            break;
        case 5140:
            OnTmate2MultiChange();
            break;
        case ID_CHECK_DENKOVI:
            checkdenkovi();
            break;
        case 5212:  // the settings window's "Retry LP500"
            OpenLp500();
            break;
        case ID_SET_FREQ:
            OnTuneEnteredFreq();
            break;
        case 1537:
            ConnectNetworkRadio();
            break;
        case 6407:
            CloseSockhubLink();
            break;
        case 6408:
            OpenSockhubLink();
            break;
        case 5238:
            PanCenter();
            break;
        case 5139:
            SetNewFlexVFO();
            break;
        case 5141:
            F6000SwapVfo();
            break;
        case 5143:
            SetF6000TxAntM();
            break;
        case 5144:
            SetF6000RxAntM();
            break;
        case 2598:
            OnF6000DelaySlider();
            break;
        case 5154:
            SetF6000LOCK();
            break;
        case 5153:
            OnF6000PanPreamp();
            break;
        case 1555:
            SetF6000AllPanDisplays();
            break;
        case 2642:
            SetMonitorPans();
            break;
        default:
            // This is the last group asked, so false here sends the command on to CFrameWnd.
            return false;
    }
    return true;
}

BOOL CMainWin::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only the low word is used to choose a command. The notification code in the high word is not
    // looked at, so a control that shares a listed id runs the command on whatever notification it
    // sends.
    const UINT id = LOWORD(wParam);
    CSwlPanel* panel = g_swlpanel;
    if (IsBandButton(id)) {
        // Posted, so the band change runs in the panel after this call has returned. The command
        // counts as handled even when there is no panel to take it.
        if (panel && panel->GetSafeHwnd()) panel->PostMessage(WM_COMMAND, id, 0);
        return TRUE;
    }
    // Each area answers true for an id of its own; the rest is the framework's.
    if (HandleMenuAndViewCommands(id)) return TRUE;
    // The groups are asked in a fixed order and the first to claim an id ends the search. An id
    // entered in two groups would reach only the earlier one, so a new id must be checked against
    // all seven and against the band-button ranges.
    if (HandlePanelKeyCommands(id, panel)) return TRUE;
    if (HandleNoticeAndTestCommands(id)) return TRUE;
    if (HandleMemoryFileCommands(id)) return TRUE;
    if (HandleRadioAndHardwareCommands(id)) return TRUE;
    if (HandleCwTuneAndPodKeyCommands(id)) return TRUE;
    if (HandleSurfaceAndNetworkCommands(id)) return TRUE;
    // Receives the original wParam and lParam, so the framework still sees the notification code
    // and the control handle that the groups ignore.
    return CFrameWnd::OnCommand(wParam, lParam);
}
