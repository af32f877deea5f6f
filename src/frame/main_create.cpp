// The main window's creation: the panel objects, the settings read at creation, the child windows at their
// stored places, the devices and the adjustments that depend on the model and the options; and the
// panels' destruction at exit.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/os_version.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "core/ui_steps.h"
#include "frame/settings/load_chain.h"
#include "hardware/station_hardware.h"
#include "memories/memories.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

CTransOps* g_transops = nullptr;
CCWPanel* g_cwpanel = nullptr;
CSSBPanel* g_ssbpanel = nullptr;
CCRAPanel* g_crapanel = nullptr;

CSweepPanel g_sweeppanel;
CDialogBar g_dialogbar;
CLookupCallWnd g_lookupwnd;
CSPMemory g_spmemory;
CWAVEPanel g_wavepanel;
CAMPPanel g_amppanel;
CWorldTime g_worldtime;
std::string g_windowtitle = "Talvane Plus";
int g_polling = 0, g_adr2200 = 0, g_adrk3on = 0, g_4o3aag = 0, g_brange = 0, g_cwpopout = 0, g_lp500 = 0,
    g_denkovi_index = 0, g_thp = 0, g_txscale = 0;
double g_powerfactor = 0;

namespace {

constexpr DWORD kStyleA = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU;
constexpr DWORD kStyleB = WS_CHILD | WS_CLIPSIBLINGS | WS_SYSMENU;
constexpr DWORD kStyleC = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU;

// Screen checks of the placement rule.
constexpr int kCheckIfAsked = 1;
constexpr int kCheckAlways = 2;
constexpr int kCheckNever = 0;

int Trunc(double v) { return TruncToInt(v); }

// The front panel's controls by id: they exist once the panel has built them.
void ShowPanelItem(int id, bool show) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowControl(id, show);
}
void SetPanelItemText(int id, const char* text) {
    if (!g_swlpanel) return;
    g_swlpanel->ShowControlText(id, text);
}

void CreateChild(CWnd& wnd, const char* text, DWORD style, const CRect& rect, CWnd* parent, UINT id,
                 CFont& font, bool show) {
    wnd.Create(nullptr, text, style, rect, parent, id);
    wnd.SetFont(&font, TRUE);
    wnd.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

std::string Location(const char* section, const std::string& path, const char* def = "") {
    return ReadSettingText(section, "LOCATION", def, path);
}

// Controls hidden for the reduced "PCCW" front panel: the notch button, labels, the PBT and RIT drags and
// buttons, "A / B" (229) and "A = B" (225), "ManMD", "REV", the mode-group labels, both rows of amateur-band
// buttons with "2", the ten broadcast-band buttons, "M W" and "GEN", "BOT", VFO B's digits, the clocks, the
// scratch-pad buttons and button 106.
const int kPccwHidden[] = {2365,  5934,  440,   211,   171,   247,   5092,  2386,  2382,  169,   164,
                           165,   229,   225,   238,   108,   2625,  2626,  40022, 40023, 40024, 40025,
                           40026, 40027, 40029, 40030, 40028, 40125, 40122, 40123, 40032, 40124, 40126,
                           40127, 40129, 40130, 40128, 40031, 40131, 40132, 40133, 40134, 40135, 40136,
                           40137, 40138, 40139, 40140, 40141, 40142, 40144, 2479,  5164,  5165,  5166,
                           5167,  5168,  5169,  5170,  5171,  204,   205,   123,   124,   106};

// The panes created at their default places (no stored place) in this run.
std::vector<CWnd*> s_panesAtDefault;

bool HasStoredPlace(const std::string& location) {
    int xy[2];
    return ParsePlacement(location, 2, xy);
}

// The frame's normal place holds the front panel of the radio in use, whichever radio the stored place
// was made for, and every pane that shows at start or stands at its default place: restored from
// maximised, the frame then cuts nothing off. Only the size grows (a place that already holds them all is
// kept as it stands, so it does not drift from run to run); a frame grown past the desktop's right or
// bottom edge moves back onto it.
void HoldPanelAndPanesInFrame(CWnd* frame, std::initializer_list<CWnd*> panes) {
    if (!g_swlpanel || !g_swlpanel->GetSafeHwnd()) return;
    auto inClient = [frame](CWnd* w) {
        CRect r;
        w->GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r;
    };
    CRect client, outer, desk;
    frame->GetClientRect(&client);
    frame->GetWindowRect(&outer);
    GetDesktopWindow()->GetWindowRect(&desk);
    const int edgeW = outer.Width() - client.Width();
    const int edgeH = outer.Height() - client.Height();
    constexpr int kLargest = 8192;  // a hand-placed panel far away does not make a frame beyond any screen
    const CRect panel = inClient(g_swlpanel);
    int needW = std::min(panel.right, kLargest);
    int needH = std::min(panel.bottom, kLargest);
    // A pane never makes the frame larger than the desktop.
    const int paneW = std::max(0, desk.Width() - edgeW);
    const int paneH = std::max(0, desk.Height() - edgeH);
    for (CWnd* pane : panes) {
        if (!pane || !pane->m_hWnd || pane->GetParent() != frame) continue;
        const bool atDefault =
            std::find(s_panesAtDefault.begin(), s_panesAtDefault.end(), pane) != s_panesAtDefault.end();
        if (!(pane->GetStyle() & WS_VISIBLE) && !atDefault) continue;
        const CRect r = inClient(pane);
        needW = std::max(needW, std::min(r.right, paneW));
        needH = std::max(needH, std::min(r.bottom, paneH));
    }
    needW = std::max(needW, client.Width());
    needH = std::max(needH, client.Height());
    if (needW == client.Width() && needH == client.Height()) return;
    const int w = needW + edgeW;
    const int h = needH + edgeH;
    int x = outer.left;
    int y = outer.top;
    if (x > desk.left && static_cast<long long>(x) + w > desk.right) x = std::max(desk.left, desk.right - w);
    if (y > desk.top && static_cast<long long>(y) + h > desk.bottom) y = std::max(desk.top, desk.bottom - h);
    frame->SetWindowPos(nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CRect PlaceChildWindow(const CRect& defaultRect, const std::string& location, int screenCheck) {
    CRect r = defaultRect;
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const int w = r.Width();
    const int h = r.Height();
    int xy[2];
    // A text too short for its two fields counts as empty: nothing is read past its end.
    if (!ParsePlacement(location, 2, xy)) return r;
    int x = xy[0];
    int y = xy[1];
    if (screenCheck == kCheckAlways || (screenCheck == kCheckIfAsked && !g_noscreencheck)) {
        if (x < -400 || x > g_screenlimitx) x = 0;
        if (y < -230 || y > g_screenlimity) y = 0;
    }
    // Far edges of a hand-edited huge place stop at the largest coordinate instead of overflowing.
    auto farEdge = [](int from, int span) {
        return static_cast<int>(std::min<long long>(static_cast<long long>(from) + span, INT_MAX));
    };
    return CRect(x, y, farEdge(x, w), farEdge(y, h));
}

void CMainWin::CreatePanels() {
    g_swlpanel = new CSwlPanel;
    g_cwpanel = new CCWPanel;
    g_ssbpanel = new CSSBPanel;
    g_crapanel = new CCRAPanel;
    g_transops = new CTransOps;
    // The work buffers (command ring, tuner memory, CW ring, settings cache ...) are static storage,
    // zeroed before start; the per-band receiver arrays come from the accessory service.
    memsub(13, 0, 0);
}

void CMainWin::DestroyPanels() {
    FreeStationList();
    WriteTrace("exit 4\n");
    FreeBandList();
    WriteTrace("exit 5\n");
    if (g_transops) g_transops->DestroyWindow();
    WriteTrace("exit 6\n");
    delete g_transops;
    g_transops = nullptr;
    if (g_swlpanel) g_swlpanel->DestroyWindow();
    delete g_swlpanel;
    g_swlpanel = nullptr;
    if (g_cwpanel) g_cwpanel->DestroyWindow();
    if (g_ssbpanel) g_ssbpanel->DestroyWindow();
    delete g_cwpanel;
    delete g_ssbpanel;
    delete g_crapanel;
    g_cwpanel = nullptr;
    g_ssbpanel = nullptr;
    g_crapanel = nullptr;
}

void CMainWin::CreateChildWindows(const std::string& path) {
    platform::ProfileBatch batch(path);  // one status check of the file for the windows' places
    const double sx = g_scalex, sy = g_scaley;
    const double sy2 = sy > 1.01 ? sy * 1.05 : sy;
    const double tx = g_settings_scalex, ty = g_settings_scaley;
    const double cx = g_cwscalex, cy = g_cwscaley;
    const double cy2 = cy > 1.01 ? cy * 1.05 : cy;
    s_panesAtDefault.clear();
    auto place = [&](CWnd& pane, const CRect& def, const char* section, int check,
                     const char* fallback = "") {
        if (!HasStoredPlace(Location(section, path))) s_panesAtDefault.push_back(&pane);
        return PlaceChildWindow(def, Location(section, path, fallback), check);
    };

    // 1. Sweep window; its creation opens the logs.
    {
        CRect def(100, 100, g_bigsweep ? 760 : 480, 340);
        CRect r = place(g_sweeppanel, def, "SWEEP WINDOW", kCheckIfAsked);
        bool show = ReadSettingText("SWEEP WINDOW", "VISIBLE", "FALSE", path) == "TRUE" && !IsPowerSdrGroup();
        CreateChild(g_sweeppanel, "SweepPanel", kStyleA, r, this, IDW_RADIO, g_windowfont, show);
        StartLogs();
    }
    // 2. Front panel; shown at the end of OnCreate.
    {
        CRect def(0, Trunc(100 * sy), Trunc((g_panelxoff + 703) * sx), Trunc(348 * sy2));
        const std::string& loc =
            g_radiowindowfixedlocation.empty() ? g_radiowindowlocation : g_radiowindowfixedlocation;
        CRect r = PlaceChildWindow(def, loc, kCheckIfAsked);
        // The border the enlargement adds lies left of the frame's client area: at its default place the
        // face starts at the client's left edge, so its leftmost buttons show whole.
        if (!HasStoredPlace(loc)) r.OffsetRect(def.left - r.left, 0);
        g_swlpanel->Create(nullptr, "Radio Window", kStyleB, r, this, IDW_RADIO);
        g_swlpanel->SetFont(&g_windowfont, TRUE);
    }
    ReadSettingsAfterFrontPanel(path);
    if (g_kachina) g_swlpanel->ShowKachinaAntennas(g_kachinarxant, g_kachinatxant);
    // 3. Settings window.
    {
        CRect def(Trunc(100 * tx), Trunc(100 * ty), Trunc(540 * tx), Trunc(385 * ty));
        CRect r = place(*g_transops, def, "TX OPTIONS WINDOW", kCheckIfAsked, "0014 0359");
        bool show = ReadSettingText("TX OPTIONS WINDOW", "VISIBLE", "TRUE", path) == "TRUE";
        g_transops->DeferPageBuilding(true);  // its pages are made as they are first shown
        CreateChild(*g_transops, "Transceiver Settings", kStyleA, r, this, IDW_SETTINGS, g_windowfont, show);
    }
    ReadSettingsAfterSettingsWindow(path);
    g_swlpanel->SetDspOnValue(g_k2dspselected);
    g_swlpanel->SetDspFilterValue(g_k2dspfilter);
    g_swlpanel->SetDspAnotchValue(g_k2dspanotch);
    g_swlpanel->SetDspNrValue(g_k2dspnrselected);
    g_swlpanel->SetDspNrLevelValue(g_k2dspnr);
    // 4. Control bar.
    g_dialogbar.Create(this, 2118, CBRS_TOP, IDW_CONTROLBAR);
    RecalcLayout();
    // 5. Station memories.
    {
        CRect def(Trunc(100 * sx), Trunc(100 * sy), Trunc(550 * sx), Trunc(340 * sy));
        CRect r = place(g_stationwnd, def, "MEMORY WINDOW", kCheckIfAsked);
        bool show = ReadSettingText("MEMORY WINDOW", "VISIBLE", "FALSE", path) == "TRUE";
        CreateChild(g_stationwnd, "Station Memories", kStyleA, r, this, IDW_MEMORY, g_windowfont, show);
    }
    // 6. Call lookup.
    {
        CRect r = place(g_lookupwnd, CRect(100, 100, 550, 300), "LOOKUP WINDOW", kCheckIfAsked);
        CreateChild(g_lookupwnd, "Call Lookup", kStyleC, r, this, IDW_LOOKUP, g_windowfont, false);
        if (g_callwindow) OnViewCallLookup();
    }
    // 7. CW keyboard.
    {
        CRect def(Trunc(100 * cx), Trunc(100 * cy), Trunc(418 * cx), Trunc(355 * cy2));
        CRect r = place(*g_cwpanel, def, "CW WINDOW", kCheckIfAsked);
        CreateChild(*g_cwpanel, "CW Keyboard", kStyleB, r, this, IDW_CW, g_cwsmallfont, false);
    }
    ReadCwPanelPositions(path);
    // 8. Scratch pad: always checked against the screen.
    {
        CRect r = place(g_spmemory, CRect(100, 100, 254, 180), "SP WINDOW", kCheckAlways);
        CreateChild(g_spmemory, "SP Memory", kStyleB, r, this, IDW_SP, g_windowfont, false);
    }
    ReadPanelVisibility(path);
    // 9. Voice recorder.
    {
        CRect r = place(*g_ssbpanel, CRect(100, 100, 344, 180), "SSB WINDOW", kCheckIfAsked);
        CreateChild(*g_ssbpanel, "Voice Recorder", kStyleB, r, this, IDW_SSB, g_windowfont,
                    g_ssbvisible != 0);
    }
    if (g_voxstate) {
        g_swlpanel->SetVoxValue(1);
        g_swlpanel->ShowVoxState();
    }
    // 10. WaveNode panel.
    {
        CRect def(Trunc(100 * tx), Trunc(100 * ty), Trunc(405 * tx), Trunc(280 * ty));
        CRect r = place(g_wavepanel, def, "WAVE WINDOW", kCheckIfAsked);
        if (!g_wavenode) g_wavevisible = 0;
        CreateChild(g_wavepanel, "Wave Node", kStyleB, r, this, IDW_WAVE, g_windowfont, g_wavevisible != 0);
    }
    // 11. Amplifier panel.
    {
        CRect r = place(g_amppanel, CRect(100, 100, 398, 135), "AMP WINDOW", kCheckIfAsked);
        bool amp = !g_portname[PORT_AMP].empty() || g_usingpgxlamp;
        if (!amp) g_ampvisible = 0;
        CreateChild(g_amppanel, "AMP Window", kStyleB, r, this, IDW_AMP, g_windowfont, g_ampvisible != 0);
    }
    // 12. Memory-file name panel: its place is used as stored.
    {
        CRect r = place(*g_crapanel, CRect(100, 100, 344, 180), "CRA WINDOW", kCheckNever);
        CreateChild(*g_crapanel, "Memory File Name", kStyleB, r, this, IDW_CRA, g_windowfont, false);
    }
    // The front panel last, on top of the others.
    if (g_radiowindowvisible == "TRUE") g_swlpanel->ShowWindow(SW_SHOW);
    g_swlpanel->BringWindowToTop();
}

int CMainWin::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    CreatePanels();
    CheckOsVersion();
    InstallNewDataFiles();
    LoadHamCall();
    {
        CClientDC dc(this);
        m_MemDC.CreateCompatibleDC(&dc);
    }
    const std::string path = SettingsPathHere();
    ReadSettingsAtCreate(path, [] { GetOperAccessories(); });
    GetOperUserButtons();

    g_vfofont.CreateFont(g_vfofontheight, 0, 0, 0, 0, 0, 0, 0, 0, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0,
                         "Arial");
    g_subvfofont.CreateFont(g_subvfofontheight, 0, 0, 0, 0, 0, 0, 0, 0, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0,
                            "Arial");
    g_labelfont.CreateFont(g_labelfontheight, 0, 0, 0, 400, 0, 0, 0, 0, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0,
                           "Arial");
    g_callfont.CreateFont(g_callsize, 0, 0, 0, 0, 0, 0, 0, 0, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0, "Arial");
    g_dfbfont.CreateFont(g_dfbsize, 0, 0, 0, 0, 0, 0, 0, 0, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0, "Arial");

    CreateChildWindows(path);

    CheckOsVersion();
    StartDevices();

    if (g_tmate2enabled) OnTmate2MultiChange();
    if (g_polling == 0) g_omni7fpinit = 1;
    if (g_k2 == model::kK3DualOrK4 || yaesu::IsFt2000OrLater(g_yaesu)) g_vfobecho = 0;
    if (g_operatorclient) {
        g_radioawake = 1;
        if (g_multiclient == 0)
            RemoteClientPoll();
        else if (g_autologonstart) {
            g_remotelogon = 1;  // "AUTO LOGON": the session starts without a press of Log On
            if (g_swlpanel) g_swlpanel->ShowLoggedOn();
        }
    }
    if (g_trxpan || ((g_perseuspan || g_thppoll) && g_thp)) SetTimer(TIMER_EXT_POLL, 250);
    ApplyBandAmpDrive(radio_freq, 0);
    if (g_showsm == 0) ShowPanelItem(320, false);
    if (g_adr2200 == 2) {
        SendToLdg6("CPA00000000\r", 12);
        SendToLdg6("CPB00000000\r", 12);
    }
    if (g_adrk3on != 0) {
        setadr(g_adrk3on);
        UiPause(100);
        UiThen([this] { setadr(0); });
    }
    if (g_antmanual == 0 && memsub(15, 0, 0) && !g_radioserver) memsub(19, 0, 0);
    if (IsK3Group()) {
        if (g_multiclient == 0 && g_4o3aag == 0)
            ShowPanelItem(5114, false);
        else
            SetPanelItemText(5114, g_brange ? "B Ant" : "A Ant");
    }
    if (!g_portname[PORT_AMP].empty() && g_amp_type == 2 && !g_operatorclient) SetTimer(TIMER_AMP_POLL, 400);
    if (g_flexknob) InitFlexKnob(0);
    if (g_tmate2enabled) InitControlSurfaces(0);
    if (slicemode::IsNetwork(g_slicemode)) {
        // The model arrangement shows "Mon" for every console of this group; a network radio has none.
        ShowPanelItem(5936, false);
        ShowPanelItem(214, false);
    } else if (IsPowerSdrGroup() && g_hermes != hermes::kFlex) {
        ShowPanelItem(2492, false);
        ShowPanelItem(5936, false);
    }
    if (g_pccw) {
        for (int id : kPccwHidden) ShowPanelItem(id, false);
        // "Lost Connection" (and the "SSB" column label under it) have no id of their own.
        g_swlpanel->ShowLostConnectionLabel(0);
        g_swlpanel->ShowBfoGroup(true);
    } else if (g_rx340only) {
        g_swlpanel->ShowBfoGroup(false);
    }
    if (g_yaesu == yaesu::kFt950Group) {
        ShowPanelItem(596, false);
        ShowPanelItem(5936, false);
    }
    if (m_TopMost == 1)
        SetTopMost();
    else
        ClearTopMost();
    if (g_cmdmicro) OpenMidiController();
    if (g_cwpopout != 0) {
        g_cwpanel->CheckDlgButton(2705, static_cast<UINT>(g_cwpopout));
        g_cwpopout = 2;
        g_cwpanel->OnPopOut();
    }
    SetSettingsDriveCheck(g_ampdrivebyband);
    const bool byBand = g_ampdrivebyband && g_current_band >= 0 && g_current_band < NUM_BANDS;
    SetSettingsDriveText(strprintf("%d", byBand ? g_bandampdrive[g_current_band] : g_ampdrivefactor));
    if (g_lp500 && !g_operatorclient) OpenLp500();
    if (g_powerfactor == 3.0) {
        g_txscale = 1;
        SetPanelItemText(1552, "tx");
    }
    if (!g_b26ip.empty()) SendB26();
    if (g_n1mmradio) OpenN1MMSocket();
    if (g_denkovi_index || g_ppemu == 3) {
        OpenDenkovi();
        if (g_vexa)
            SetBandDataByFreq();
        else
            setldgauto_antenna();
    }
    g_swlpanel->CreateToolTips();
    g_swlpanel->ActivateToolTips(g_tooltips);
    if (g_hermes != hermes::kFlex) {
        ShowPanelItem(2614, false);
        ShowPanelItem(2617, false);
        ShowPanelItem(2494, false);
    }
    if (g_hermes == hermes::kThetis && g_tcispotting) OpenSockhubLink();
    HoldPanelAndPanesInFrame(this, {&g_sweeppanel, g_transops, &g_stationwnd, &g_lookupwnd, g_cwpanel,
                                    &g_spmemory, g_ssbpanel, &g_wavepanel, &g_amppanel, g_crapanel});
    KeepPanesInView({&g_sweeppanel, g_transops, &g_stationwnd, &g_lookupwnd, g_cwpanel, &g_spmemory,
                     g_ssbpanel, &g_wavepanel, &g_amppanel, g_crapanel},
                    s_panesAtDefault);
    WriteTrace("End oncreate");
    return 0;
}
