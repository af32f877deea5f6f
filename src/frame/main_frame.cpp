// The main window's frame: fonts, placement, menu, control bar and accelerators, and the frame's own
// handlers.
#include <climits>
#include <vector>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_read.h"
#include "core/settings/settings_store.h"
#include "core/trace_log.h"
#include "frame/settings/load_chain.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "net/net_audio.h"
#include "net/net_radios.h"
#include "panel/swl_panel.h"
#include "platform/dispatch.h"
#include "platform/menu.h"
#include "platform/serial.h"
#include "platform/winuser.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/radio_reply.h"

// Builds the main window and the resources it names, and routes the messages that reach the frame.
// The constructor connects the callbacks, registers menu, dialogs and accelerators, reads
// settings, makes fonts and works out the frame's place, and only then creates the window, because
// OnCreate runs during that call and uses these results. The fonts, screen limits and window
// pointer are globals shared with the child windows. WindowProc hands special messages to their
// handlers and passes the rest to CFrameWnd.
CMainWin* g_mainwin = nullptr;
CRect g_mainwinrect;
// Largest stored x and y that PlaceChildWindow accepts when it checks the screen; a position
// beyond them goes back to 0.
int g_screenlimitx = 0;
int g_screenlimity = 0;

CFont g_windowfont, g_scalefont, g_cwfont, g_microfont, g_settingsmicrofont, g_smallfont, g_settingssmallfont,
    g_cwsmallfont, g_vfofont, g_subvfofont, g_labelfont, g_callfont, g_dfbfont;

namespace {

constexpr UINT kAccelTable = 601;
constexpr UINT kControlBarTemplate = 2118;
constexpr UINT kAboutTemplate = 2116;
constexpr UINT kScrollStep = 417;

// The data files act through the floors above them: a timed event tunes the radio or closes the program,
// the S-meter file reads the meter the panel shows.
void ConnectDataFiles() {
    // The callbacks look up the window and panel when they run, not when they are connected. This
    // matters because the panel is created later, in OnCreate, and the destructor clears
    // g_mainwin.
    ConnectEventActions([](double mhz) { set_freq(mhz, 0); },
                        [] {
                            if (g_mainwin) g_mainwin->OnQuit();
                        });
    // Integer division drops the low eight bits of the reading: 2600 gives 10. Without a panel the
    // reading is 0.
    ConnectSmeterReading([] { return g_swlpanel ? g_swlpanel->MeterSReading() / 256 : 0; });
}

void ArialFont(CFont& font, int height, int weight, BYTE outPrecision, BYTE quality, BYTE pitch = 0) {
    // The font object must be empty before CreateFont attaches a new handle, so an earlier font is
    // released first.
    font.DeleteObject();
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, outPrecision, 0, quality, pitch, "Arial");
}

std::vector<ACCEL> AccelTable() {
    constexpr BYTE V = FVIRTKEY | FNOINVERT;
    constexpr BYTE A = V | FALT;
    constexpr BYTE C = V | FCONTROL;
    constexpr BYTE S = V | FSHIFT;
    // Without FVIRTKEY the key is matched as a character, so '=', '/' and the space are found by
    // what the keyboard layout produces, not by key position.
    constexpr BYTE CHAR_ALT = FALT | FNOINVERT;
    // VK_F1 + n is the key F(n+1), so VK_F1 + 5 is F6 and sends 615. The command ids do not follow
    // key order throughout: Ctrl+F7 sends 40029 but Ctrl+F9 sends 40028, so the rows cannot be
    // replaced by a running count.
    return {
        {A, 'A', 100},         {A, 'U', 101},          {A, 'L', 102},         {A, 'C', 103},
        {A, 'F', 105},         {A, 'R', 106},          {A, 'M', 114},         {A, 'X', 115},
        {V, VK_NEXT, 117},     {V, VK_PRIOR, 150},     {A, 'S', 122},         {A, 'T', 126},
        {V, VK_DOWN, 127},     {V, VK_UP, 128},        {A, 'H', 172},         {C, VK_LEFT, 222},
        {C, VK_RIGHT, 223},    {CHAR_ALT, '=', 225},   {CHAR_ALT, '/', 229},  {A, 'W', 507},
        {A, 'P', 508},         {A, 'E', 509},          {V, VK_F1 + 5, 615},   {V, VK_F1 + 6, 636},
        {V, VK_F1 + 7, 637},   {V, VK_F1 + 8, 638},    {V, VK_F1 + 9, 639},   {V, VK_F1 + 10, 640},
        {V, VK_F1 + 11, 641},  {A, 'D', 2618},         {A, 'Q', 5017},        {A, 'K', 5019},
        {V, VK_F1, 5020},      {V, VK_F1 + 1, 5021},   {V, VK_F1 + 2, 5022},  {V, VK_F1 + 3, 5023},
        {V, VK_F1 + 4, 5024},  {S, VK_RIGHT, 5031},    {S, VK_LEFT, 5032},    {V, VK_HOME, 5071},
        {S, VK_PRIOR, 5083},   {S, VK_NEXT, 5084},     {A, 'G', 6100},        {A, 'B', 6101},
        {A, 'I', 6102},        {A, 'Y', 6103},         {A, 'V', 6128},        {A, 'Z', 6149},
        {A, 'J', 6153},        {A, VK_RIGHT, 40019},   {A, VK_LEFT, 40020},   {C, VK_F1, 40022},
        {C, VK_F1 + 1, 40023}, {C, VK_F1 + 2, 40024},  {C, VK_F1 + 3, 40025}, {C, VK_F1 + 4, 40026},
        {C, VK_F1 + 5, 40027}, {C, VK_F1 + 6, 40029},  {C, VK_F1 + 7, 40030}, {C, VK_F1 + 8, 40028},
        {S, VK_F1, 40122},     {S, VK_F1 + 1, 40123},  {S, VK_F1 + 2, 40124}, {S, VK_F1 + 3, 40160},
        {S, VK_F1 + 4, 40126}, {S, VK_F1 + 5, 40127},  {S, VK_F1 + 6, 40129}, {S, VK_F1 + 7, 40130},
        {S, VK_F1 + 8, 40128}, {CHAR_ALT, ' ', 40143},
    };
}

// A popup carries id 0 and its children; only the leaf items send commands. The Alt+X after the
// tab in Quit is display text: the key itself is bound in AccelTable and sends 115, while the menu
// item sends 505.
std::vector<MenuItemDef> MainMenu() {
    const MenuItemDef sep{0, "", MF_SEPARATOR, {}};
    return {
        {0,
         "&File",
         MF_POPUP,
         {{40016, "&New", 0, {}},
          {500, "&Open...", 0, {}},
          {501, "&Close", 0, {}},
          {502, "&Save", 0, {}},
          {503, "Save &As...", 0, {}},
          sep,
          {557, "&Import...", 0, {}},
          {558, "&Export...", 0, {}},
          sep,
          {2476, "Save Radio Memories to a file...", 0, {}},
          {2477, "Restore Radio Memories from a file...", 0, {}},
          sep,
          {505, "&Quit\tAlt+X", 0, {}}}},
        {0,
         "&View",
         MF_POPUP,
         {{40010, "&Radio", 0, {}},
          {40012, "&Spectrum", 0, {}},
          {40013, "&Memories", 0, {}},
          {40021, "S&ettings", 0, {}},
          {40015, "&Control Bar", 0, {}},
          {3231, "&Time/ UTC", 0, {}},
          sep,
          {40009, "&Always On Top", 0, {}}}},
        {0, "&Radio", MF_POPUP, {{kRadioTestCommand, "Radio &Test...", 0, {}}}},
        {0, "&Help", MF_POPUP, {{510, "Vexa &Help", 0, {}}, {511, "&About...", 0, {}}}},
    };
}

DialogTemplate ControlBarTemplate() {
    DialogTemplate t;
    t.style = WS_CHILD;
    t.cx = 400;
    t.cy = 18;
    const struct {
        const char* text;
        int id;
    } buttons[] = {{"Exit", 505},  {"Radio", 40010}, {"Sweep", 40012}, {"Memory", 40013}, {"Settings", 513},
                   {"Time", 3231}, {"Call", 506},    {"Tx Loop", 508}, {"Speech", 509}};
    // Each button is 40 wide with a gap of 4. Nine buttons from x = 4 leave x at 400, so the two
    // captions start at 400 and 504, and adding a button moves both along.
    int x = 4;
    for (const auto& b : buttons) {
        t.items.push_back({"BUTTON", b.text, b.id, x, 2, 40, 14, BS_PUSHBUTTON});
        x += 44;
    }
    // The receiver caption, written once the settings are loaded.
    t.items.push_back({"STATIC", "", 1244, x, 4, 100, 10, SS_LEFT});
    // The partner station's band, written by the network start-up and the partner link.
    t.items.push_back({"STATIC", "", 1249, x + 104, 4, 80, 10, SS_LEFT});
    return t;
}

DialogTemplate AboutTemplate() {
    DialogTemplate t;
    t.caption = "About Vexa Radio Control Panel";
    t.x = 20;
    t.y = 20;
    t.cx = 330;
    t.cy = 74;
    // The five text controls start empty and are reached by id, so the ids must stay in step with
    // whatever writes them.
    t.items = {{"STATIC", "", 1240, 148, 10, 120, 8, SS_CENTER},
               {"STATIC", "", 3225, 168, 25, 120, 8, SS_CENTER},
               {"STATIC", "", 3245, 8, 25, 160, 8, SS_CENTER},
               {"STATIC", "", 3246, 38, 40, 120, 8, SS_CENTER},
               {"STATIC", "", 3247, 38, 55, 120, 8, SS_CENTER},
               {"BUTTON", "OK", IDOK, 251, 47, 38, 14, BS_DEFPUSHBUTTON | WS_TABSTOP}};
    return t;
}

DialogTemplate RadioTestTemplate() {
    DialogTemplate t;
    t.caption = "Radio Test";
    t.x = 40;
    t.y = 40;
    t.cx = 200;
    t.cy = 60;
    // The last button uses IDCANCEL, the standard dialog id that the Escape key also sends.
    t.items = {{"BUTTON", "Ref-Pwr", 3210, 8, 8, 40, 14, BS_PUSHBUTTON},
               {"BUTTON", "Fwd-Pwr", 3211, 54, 8, 40, 14, BS_PUSHBUTTON},
               {"BUTTON", "E-Port", 3213, 100, 8, 40, 14, BS_PUSHBUTTON},
               {"BUTTON", "Signal", 3214, 146, 8, 40, 14, BS_PUSHBUTTON},
               {"BUTTON", "Close", IDCANCEL, 146, 38, 40, 14, BS_PUSHBUTTON}};
    return t;
}

void RegisterResources() {
    // The flag keeps a second window object from registering the same tables again. The first call
    // must come before the constructor's Create and LoadAccelTable, which look these resources up
    // by name and number.
    static bool done = false;
    if (done) return;
    done = true;
    platform::RegisterAccelTable(kAccelTable, AccelTable());
    platform::RegisterMenu("MAINMENU", MainMenu());
    platform::RegisterDialog(kControlBarTemplate, ControlBarTemplate());
    platform::RegisterDialog(kAboutTemplate, AboutTemplate());
    platform::RegisterDialog(kRadioTestTemplate, RadioTestTemplate());
}

bool OffScreen(const CRect& r, int w, int h) {
    // The width in wide arithmetic: a hand-edited text can hold any two ints; one wider than any int is no
    // place that can be shown.
    const long long width = static_cast<long long>(r.right) - r.left;
    // On a desktop 1920 wide a left edge of 1910 passes and 1911 does not, so at least 10 pixels
    // stay reachable. The top may lie up to 10 above the desktop. For a negative left edge the
    // width is tested instead, so a frame from -8 to 1928 passes.
    return r.top < -10 || r.top >= h || (r.left >= 0 && r.left > w - 10) ||
           (r.left < 0 && (width < 10 || width > INT_MAX));
}

}  // namespace

// The fixed place is tried first, the ordinary one only if the fixed text does not parse. With
// neither, or with a place that fails the screen check, rectDefault leaves the choice to the
// system.
CRect MainFramePlacement(const std::string& fixedLocation, const std::string& location, int desktopW,
                         int desktopH) {
    int v[4];
    // A text too short for its four fields counts as empty, so nothing is read past its end.
    bool stored = ParsePlacement(fixedLocation, 4, v) || ParsePlacement(location, 4, v);
    if (!stored) return CFrameWnd::rectDefault;
    // The four fields are edges, left, top, right and bottom, not a position and a size.
    CRect r(v[0], v[1], v[2], v[3]);
    if (!g_noscreencheck && OffScreen(r, desktopW, desktopH)) return CFrameWnd::rectDefault;
    // Whatever the screen check, the frame is never larger than the desktop: a hand-edited size beyond it
    // would only cost memory for pixels no screen shows.
    auto within = [](int from, int to, int most) {
        // The subtraction is done in 64 bits because two int edges can lie further apart than an
        // int can hold.
        const long long span = static_cast<long long>(to) - from;
        // A desktop size of zero or less gives no usable limit, so the edge is kept.
        if (most <= 0 || span <= most) return to;
        // Only the far edge moves: from 100 to 3000 on a desktop 1920 wide ends at 2020. The cap
        // at INT_MAX covers a start so large that adding the desktop size would overflow.
        return static_cast<int>(std::min<long long>(static_cast<long long>(from) + most, INT_MAX));
    };
    r.right = within(r.left, r.right, desktopW);
    r.bottom = within(r.top, r.bottom, desktopH);
    return r;
}

CMainWin::CMainWin() {
    // Set first, since the callbacks connected below reach the window through this pointer.
    g_mainwin = this;
    // The serial poll sleeps while no port is open: any port that opens wakes it.
    SetSerialOpenedHook([] {
        // The pointer is tested on each call, and the wake is made only from the user interface
        // thread.
        if (g_mainwin && platform::IsUiThread()) g_mainwin->WakeSerialPoll();
    });
    ConnectDataFiles();
    RegisterResources();
    m_TopMost = 0;

    // These two fonts have literal heights and can be made before the settings are read; those
    // further down take their heights from variables and come after the read.
    ArialFont(g_windowfont, 14, 400, OUT_TT_PRECIS, PROOF_QUALITY);
    ArialFont(g_scalefont, 14, 0, OUT_OUTLINE_PRECIS, 0);

    const std::string path = SettingsPathHere();
    ReadMainWindowConstructorSettings(path);

    ArialFont(g_cwfont, g_cwfontheight, 400, OUT_TT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN);
    ArialFont(g_microfont, g_microfontheight, 700, OUT_TT_PRECIS, PROOF_QUALITY);
    ArialFont(g_settingsmicrofont, g_settingsmicrofontheight, 700, OUT_TT_PRECIS, PROOF_QUALITY);
    ArialFont(g_smallfont, g_smallfontheight, 400, OUT_TT_PRECIS, PROOF_QUALITY);
    ArialFont(g_settingssmallfont, g_settingssmallfontheight, 400, OUT_TT_PRECIS, PROOF_QUALITY);
    ArialFont(g_cwsmallfont, g_cwsmallfontheight, 400, OUT_TT_PRECIS, PROOF_QUALITY);
    // Must be copied before Create, because OnCreate tests m_TopMost to set or clear the topmost
    // state.
    m_TopMost = g_topmost;

    const std::string fixed = ReadSettingText("MAIN WINDOW", "FIXED LOCATION", "", path);
    const std::string location = fixed.empty() ? ReadSettingText("MAIN WINDOW", "LOCATION", "", path) : "";
    CRect desk;
    GetDesktopWindow()->GetWindowRect(&desk);
    // A desktop of 1920 by 1080 gives limits of 1870 and 1000. They are needed before Create, as
    // OnCreate places the child windows with them.
    g_screenlimitx = desk.right - 50;
    g_screenlimity = desk.bottom - 80;
    g_mainwinrect = MainFramePlacement(fixed, location, desk.right, desk.bottom);

    const std::string maximize = ReadSettingText("MAIN WINDOW", "MAXIMIZE", "TRUE", path);
    Create(nullptr, g_windowtitle.c_str(), WS_OVERLAPPEDWINDOW, g_mainwinrect, nullptr, "MAINMENU");
    // Only the exact text FALSE opens the window at its normal size; a missing entry or other text
    // maximises it.
    ShowWindow(maximize == "FALSE" ? SW_SHOWNORMAL : SW_MAXIMIZE);
    LoadAccelTable(MAKEINTRESOURCE(static_cast<int>(kAccelTable)));
}

CMainWin::~CMainWin() {
    delete m_statuspopup;  // a popup still shown when the window goes
    m_statuspopup = nullptr;
    m_MemDC.DeleteDC();
    // Another window may have taken over the pointer; then the hook and the pointer belong to it
    // and are left alone.
    if (g_mainwin == this) {
        SetSerialOpenedHook(nullptr);
        g_mainwin = nullptr;
    }
}

BOOL CMainWin::OnEraseBkgnd(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    dc->FillRect(&r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // TRUE tells the system that the background is done, so no default erase follows.
    return TRUE;
}

void CMainWin::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    // Scrolling that comes from the frame's own scroll bars arrives with a null bar, so that is
    // tested before the id.
    if (!bar || static_cast<CWnd*>(bar)->GetDlgCtrlID() != static_cast<int>(kScrollStep)) {
        CFrameWnd::OnVScroll(code, pos, bar);
        return;
    }
    // Only the arrow clicks count, one unit each, and g_step stays within 0 to 100000: a click up
    // at 100000 changes nothing.
    if (code == SB_LINEUP && g_step < 100000) g_step++;
    if (code == SB_LINEDOWN && g_step > 0) g_step--;
}

void CMainWin::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CFrameWnd::OnActivate(state, other, minimized);
    BringWindowToTop();
}

// The frame's messages that are not commands or timers: the memory window's requests, the sockets of the
// outside links and network radios, the station devices' notices and the MIDI input; the rest goes on.
LRESULT CMainWin::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_STATION_TUNE) {
        TuneToStation(wParam, lParam);
        return 0;
    }
    if (msg == WM_SOCK_N1MM) {
        OnSockN1MMRead(wParam, lParam);
        return 0;
    }
    if (msg == WM_STATION_SELECTED) {
        CheckStationSchedule();
        return 0;
    }
    if (Handle4o3aMessage(msg, wParam, lParam)) return 0;
    // The message number is a value that can be 0, which is also WM_NULL; without the first test
    // such a message would be taken for a WaveNode one. Unlike its neighbours, this branch returns
    // the handler's own result.
    if (WM_WAVENODE_EXPORT != 0 && msg == WM_WAVENODE_EXPORT) return OnWaveNodeMessage(wParam, lParam);
    if (msg == WM_SOCK_RADIO_UDP) {
        OnSock(wParam, lParam);
        return 0;
    }
    if (msg == WM_OMNI_HOST_FOUND) {
        OnOmniHostFound(wParam, lParam);
        return 0;
    }
    if (msg == WM_SOCK_RIP) {
        OnSock2(wParam, lParam);
        return 0;
    }
    if (msg == WM_SOCK_TRIP) {
        OnSock3(wParam, lParam);
        return 0;
    }
    if (msg == WM_MIDI_DATA) {
        DrainMidiInput();
        return 0;
    }
    // Commands and timers also leave through here, so a branch added above must not swallow their
    // messages.
    return CFrameWnd::WindowProc(msg, wParam, lParam);
}
