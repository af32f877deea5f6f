// The front panel object: its state, the change notice, colours, cursor and activation, the guard,
// the tooltips, sizing and the background.
#include "panel/swl_panel.h"

#include <cmath>
#include <type_traits>
#include <variant>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "platform/app.h"
#include "platform/cursor.h"
#include "platform/strprintf.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/widget_messages.h"

CSwlPanel::CSwlPanel() {
    g_step = 5000.0;
    m_split = 0;
    m_ready = 0;
    // The eight controls that the Windows program allocated separately live with the panel here, so
    // that nothing can leak or be freed twice.
    m_ownAm = std::make_unique<CBiStateButton>();
    m_ownVolumeLink = std::make_unique<CBiStateButton>();
    for (auto& label : m_ownLabels) label = std::make_unique<CStatic>();
    m_AmButton = m_ownAm.get();
    m_VolumeLinkButton = m_ownVolumeLink.get();
    m_VolumeLabel = m_ownLabels[0].get();
    m_LoCutLabel = m_ownLabels[1].get();
    m_HiCutLabel = m_ownLabels[2].get();
    m_LoCutBLabel = m_ownLabels[3].get();
    m_HiCutBLabel = m_ownLabels[4].get();
    m_NotchLabel = m_ownLabels[5].get();
    RegisterPanelMenus();
}

CSwlPanel::~CSwlPanel() {
    if (g_swlpanel == this) g_swlpanel = nullptr;
    // Children go before the panel's own window; no name may outlive its control.
    ForgetControlNames();
    m_controls.clear();
    m_owned.clear();
    if (m_hWnd) DestroyWindow();
}

// ---- Registry of the controls ----

void CSwlPanel::Register(int id, const char* cls, CWnd* wnd) {
    m_controls.push_back({id, cls, wnd});
    BindControlName(id, cls, wnd);
}

namespace {
// Where the name of a control lives: a pointer of the control's class.
using NameSlot =
    std::variant<std::monostate, CBiStateButton**, CSlider**, CStatic**, CMenuBtn**, CPHButton**>;

// The class names a lookup by id accepts for each kind of name.
bool ClassFits(CBiStateButton**, const std::string& cls) {
    return cls == "CBiStateButton" || cls == "CFilterButton";
}
bool ClassFits(CSlider**, const std::string& cls) { return cls == "CSlider"; }
bool ClassFits(CStatic**, const std::string& cls) { return cls == "CStatic"; }
bool ClassFits(CMenuBtn**, const std::string& cls) { return cls == "CMenuBtn"; }
bool ClassFits(CPHButton**, const std::string& cls) { return cls == "CPHButton"; }

// The name a control of id goes by (none for the captions that nothing changes and for the controls that
// have no name of their own). The preamplifier id 5067 names the network radio's button on a face with
// slices and the TenTec's otherwise.
NameSlot NameOf(CSwlPanel& p, int id) {
    auto in = [id](int first, int last) { return id >= first && id <= last; };
    if (in(5179, 5188)) return &p.m_KeypadButtons[static_cast<size_t>(4 + id - 5179)];
    if (in(701, 706)) return &p.m_StepButtons[static_cast<size_t>(id - 701)];
    if (in(40022, 40031)) return &p.m_HamBandButtons[static_cast<size_t>(id - 40022)];
    if (in(40122, 40130)) return &p.m_HamBandButtons2[static_cast<size_t>(id - 40122)];
    if (in(40132, 40141)) return &p.m_BcBandButtons[static_cast<size_t>(id - 40132)];
    if (in(6109, 6112)) return &p.m_DspFilButtons[static_cast<size_t>(id - 6109)];
    if (in(589, 593)) return &p.m_CwMemoryButtons[static_cast<size_t>(id - 589)];
    if (in(5085, 5088)) return &p.m_UserButtons[static_cast<size_t>(id - 5085)];
    if (in(5098, 5101)) return &p.m_UserButtons[static_cast<size_t>(4 + id - 5098)];
    if (in(6150, 6152)) return &p.m_UserProgramButtons[static_cast<size_t>(id - 6150)];
    // clang-format off
    switch (id) {
        // Sliders.
        case 2360: return &p.m_VolumeSlider;
        case 441: return &p.m_VolumeBSlider;
        case 725: return &p.m_PowerSlider;
        case 726: return &p.m_KeyerSpeedSlider;
        case 2359: return &p.m_RfGainSlider;
        case 2499: return &p.m_RfGainBSlider;
        case 2639: return &p.m_BfoSlider;
        case 2387: return &p.m_SquelchSlider;
        case 1539: return &p.m_NbSlider;
        case 5174: return &p.m_WnbSlider;
        case 599: return &p.m_WnbSlider2;
        case 600: return &p.m_NotchFreqSlider;
        case 1526: return &p.m_NbIfSlider;
        case 2637: return &p.m_PSelSlider;
        case 1520: return &p.m_NrSlider;
        case 1535: return &p.m_ApfSlider;
        case 2591: return &p.m_AutoNotchSlider;
        case 1521: return &p.m_NotchWidthSlider;
        case 1522: return &p.m_PcVolumeSlider;
        case 2700: return &p.m_AudioPeakSlider;
        case 2701: return &p.m_ContourSlider;
        case 2710: return &p.m_VtSlider;
        // Keypad keys other than the digits.
        case 5177: return &p.m_KeypadButtons[0];
        case 5190: return &p.m_KeypadButtons[1];
        case 5189: return &p.m_KeypadButtons[2];
        case 5178: return &p.m_KeypadButtons[3];
        // AGC.
        case 40034: return &p.m_AgcButtons[0];
        case 40036: return &p.m_AgcButtons[1];
        case 40035: return &p.m_AgcButtons[2];
        case 40037: return &p.m_AgcButtons[3];
        case 40038: return &p.m_AgcButtons[4];
        case 40039: return &p.m_AgcButtons[5];
        // Bands and modes.
        case 40032: return &p.m_HamBandButtons2[9];
        case 40131: return &p.m_TwoMeterButton;
        case 40142: return &p.m_MwButton;
        case 40144: return &p.m_GenButton;
        case 109: return &p.m_SamButton;
        // VFO, FAST, FILTER and cut steps.
        case 2406: return &p.m_VfoADownButton;
        case 2407: return &p.m_VfoBDownButton;
        case 2410: return &p.m_FastADownButton;
        case 2411: return &p.m_FastBDownButton;
        case 2408: return &p.m_FilterADownButton;
        case 2409: return &p.m_FilterBDownButton;
        case 2418: return &p.m_LoCutButton;
        case 2490: return &p.m_HiCutButton;
        case 2632: return &p.m_LoCutBButton;
        case 2633: return &p.m_HiCutBButton;
        // VFO operations and offsets.
        case 122: return &p.m_SplitButton;
        case 107: return &p.m_LockButton;
        case 229: return &p.m_SwapButton;
        case 225: return &p.m_AEqualsBButton;
        case 439: return &p.m_DualButton;
        case 108: return &p.m_RevButton;
        case 124: return &p.m_StoreSpButton;
        case 123: return &p.m_RclSpButton;
        case 2479: return &p.m_BotButton;
        case 164: return &p.m_RitButton;
        case 165: return &p.m_XitButton;
        case 169: return &p.m_PbtButton;
        case 168: return &p.m_SqlButton;
        // Receive DSP.
        case 2364: return &p.m_NrButton;
        case 2365: return &p.m_AnfButton;
        case 5938: return &p.m_AutoNotchButton;
        case 5116: return &p.m_MNotchButton;
        case 1553: return &p.m_NbButton;
        case 563: return &p.m_SquelchViewButton;
        case 2702: return &p.m_CoButton;
        case 2703: return &p.m_ApButton;
        case 2711: return &p.m_VtButton;
        case 2636: return &p.m_PSelButton;
        case 1527: return &p.m_InButton;
        case 6108: return &p.m_DspButton;
        case 6113: return &p.m_DspNrButton;
        case 6114: return &p.m_DspAnotchButton;
        case 5936: return &p.m_RxLoopButton;
        // Preamplifier and attenuator.
        case 126: return &p.m_PreampAttnButton;
        case 173: return &p.m_PreampAttnBButton;
        case 5067: return g_slicemode > slicemode::kConsoleRx2 ? &p.m_PreampFlexButton : &p.m_PreampButton;
        case 5225: return &p.m_MPreampButton;
        // Transmit.
        case 230: return &p.m_PttButton;
        case 1402: return &p.m_VoxButton;
        case 214: return &p.m_MonButton;
        case 1407: return &p.m_SpotButton;
        case 5192: return &p.m_QskButton;
        case 596: return &p.m_XmitDisableButton;
        case 430: return &p.m_TuneButton;
        case 555: return &p.m_AmTnButton;
        case 1552: return &p.m_TxScaleButton;
        case 1514: return &p.m_KeyerSpeedButton;
        case 560: return &p.m_IdButton;
        case 114: return &p.m_MuteButton;
        case 5191: return &p.m_DefaultButton;
        // Tuner.
        case 564: return &p.m_AutoTunerButton;
        case 566: return &p.m_TunerBypassButton;
        case 567: return &p.m_TunerCapButton;
        case 569: return &p.m_TunerIndButton;
        case 576: return &p.m_TunerHiZButton;
        case 595: return &p.m_TunerStoreButton;
        case 594: return &p.m_TunePowerButton;
        case 6200: return &p.m_Ant1Ant2Button;
        // Antennas and the network radios.
        case 2492: return &p.m_TxAntButton;
        case 2494: return &p.m_RxAntButton;
        case 2643: return &p.m_MonAntButton;
        case 2647: return &p.m_Rx2Button;
        case 2614: return &p.m_Rx2AntButton;
        case 2617: return &p.m_Rx2RxAntButton;
        case 2648: return &p.m_PwrButton;
        case 2495: return &p.m_RsOkButton;
        case 2615: return &p.m_RipOkButton;
        case 5114: return &p.m_AAntButton;
        case 5115: return &p.m_SMainButton;
        case 2641: return &p.m_ResPanButton;
        case 5239: return &p.m_CenterPanButton;
        case 5142: return &p.m_SwapAbAsnButton;
        case 1554: return &p.m_FixPansButton;
        case 5216: return &p.m_ClearSpotsButton;
        case 5112: return &p.m_LogOnButton;
        case 5113: return &p.m_LogOffButton;
        // Menu buttons.
        case 431: return &p.m_MeterMenuButton;
        case 5123: return &p.m_SliceAMenuButton;
        case 5132: return &p.m_SliceBMenuButton;
        // Memory and miscellaneous.
        case 419: return &p.m_StoreButton;
        case 420: return &p.m_RecallButton;
        case 422: return &p.m_ScanButton;
        case 145: return &p.m_MemoryButton;
        case 424: return &p.m_TimeButton;
        case 40143: return &p.m_MeterSelectButton;
        case 238: return &p.m_ManMdButton;
        // Labels.
        case 202: return &p.m_ModeALabel;
        case 211: return &p.m_ModeBLabel;
        case 231: return &p.m_StepLabel;
        case 5934: return &p.m_StepBLabel;
        case 440: return &p.m_FilterBLabel;
        case 167: return &p.m_RitXitLabel;
        case 170: return &p.m_PbtLabel;
        case 205: return &p.m_LocalTimeLabel;
        case 204: return &p.m_UtcTimeLabel;
        case 5933: return &p.m_DualLabel;
        case 246: return &p.m_PreampAttnBLabel;
        case 2625: return &p.m_CwModeLabel;
        case 2626: return &p.m_SwlLabel;
        case 1512: return &p.m_CwKbLabel;
        case 171: return &p.m_KnobFunctionLabel;
        case 247: return &p.m_SpeechLabel;
        case 5092: return &p.m_AgcBLabel;
        case 320: return &p.m_SMeterLabel;
        case 2353: return &p.m_StationLabel;
        case 232: return &p.m_StatusLabel;
        case 2496: return &p.m_NetAudioLabel;
        case 2631: return &p.m_SavingLabel;
        case 5015: return &p.m_CallLabel;
        case 5173: return &p.m_VfoALabel;
        default: return std::monostate{};
    }
    // clang-format on
}
}  // namespace

void CSwlPanel::BindControlName(int id, const std::string& cls, CWnd* wnd) {
    // A control whose window did not come about is one an id lookup never finds; the first of an id wins.
    if (!wnd || !wnd->GetSafeHwnd()) return;
    std::visit(
        [&](auto slot) {
            if constexpr (!std::is_same_v<decltype(slot), std::monostate>) {
                using Control = std::remove_pointer_t<std::remove_pointer_t<decltype(slot)>>;
                if (!*slot && ClassFits(slot, cls)) *slot = static_cast<Control*>(wnd);
            }
        },
        NameOf(*this, id));
}

void CSwlPanel::ForgetControlNames() {
    for (const auto& c : m_controls)
        std::visit(
            [](auto slot) {
                if constexpr (!std::is_same_v<decltype(slot), std::monostate>) *slot = nullptr;
            },
            NameOf(*this, c.id));
    m_PreampButton = m_PreampFlexButton = nullptr;
    m_SliderLabels.fill(nullptr);
    m_SsbLabel = m_LostConnectionLabel = m_RxAntLabel = m_MonAntLabel = m_TxAntLabel = nullptr;
    m_directLabel = nullptr;
}

void CSwlPanel::OnDestroy() {
    CWnd::OnDestroy();
    ForgetControlNames();
}

CWnd* CSwlPanel::Control(int id) const {
    for (const auto& c : m_controls)
        if (c.id == id && c.wnd && c.wnd->GetSafeHwnd()) return c.wnd;
    return nullptr;
}

CBiStateButton* CSwlPanel::Button(int id) const {
    for (const auto& c : m_controls)
        if (c.id == id && c.wnd && c.wnd->GetSafeHwnd() &&
            (c.cls == "CBiStateButton" || c.cls == "CFilterButton"))
            return static_cast<CBiStateButton*>(c.wnd);
    return nullptr;
}

CSlider* CSwlPanel::Slider(int id) const {
    for (const auto& c : m_controls)
        if (c.id == id && c.wnd && c.wnd->GetSafeHwnd() && c.cls == "CSlider")
            return static_cast<CSlider*>(c.wnd);
    return nullptr;
}

CStatic* CSwlPanel::Label(int id) const {
    for (const auto& c : m_controls)
        if (c.id == id && c.wnd && c.wnd->GetSafeHwnd() && c.cls == "CStatic")
            return static_cast<CStatic*>(c.wnd);
    return nullptr;
}

void CSwlPanel::Hide(CWnd* wnd) {
    if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(SW_HIDE);
}

void CSwlPanel::Show(CWnd* wnd) {
    if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(SW_SHOW);
}

void CSwlPanel::Hide(std::initializer_list<CWnd*> wnds) {
    for (CWnd* wnd : wnds) Hide(wnd);
}

void CSwlPanel::Show(std::initializer_list<CWnd*> wnds) {
    for (CWnd* wnd : wnds) Show(wnd);
}

void CSwlPanel::HideId(int id) { Hide(Control(id)); }
void CSwlPanel::ShowId(int id) { Show(Control(id)); }

const std::string& CSwlPanel::UserName(int n) const {
    static const std::string empty;
    return (n >= 1 && n <= 10) ? g_usernames[n - 1] : empty;
}

// ---- Geometry ----

CRect* CSwlPanel::ScaleRect(CRect* rect, int left, int top, int right, int bottom) const {
    // The factors are single precision; the products are taken wider and truncated toward zero, so that
    // 1.40 (1.39999998) times 650 gives 909 as the face has always been laid out.
    const double sx = static_cast<double>(g_scalex);
    const double sy = static_cast<double>(g_scaley);
    rect->left = static_cast<int>(static_cast<double>(left + g_panelxoff) * sx);
    rect->top = static_cast<int>(static_cast<double>(top) * sy);
    rect->right = static_cast<int>(static_cast<double>(right + g_panelxoff) * sx);
    rect->bottom = static_cast<int>(static_cast<double>(bottom) * sy);
    return rect;
}

// ---- The change notice ----

void CSwlPanel::NotifyPanelChanged() {
    if (m_ready == 0) return;
    if (g_tuning == -2) {
        g_tuning = 0;
        WriteTrace("swl turned off tuning");
    } else if (!g_blockswl) {
        g_tuning = -1;
        WriteTrace("swl changed tuning -1");
        g_swltuning = 1;
    }
    if (IsPowerSdrGroup()) g_swlpollhold = 2;
    // The parent decides what goes to the radio; a panel without a window yet reaches the main window.
    CWnd* target = GetSafeHwnd() ? GetParent() : nullptr;
    if (!target || !target->GetSafeHwnd()) target = AfxGetMainWnd();
    if (target && target->GetSafeHwnd() && target != this) target->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
}

void CSwlPanel::TracePanelEvent(int code) {
    if (g_trace_level != 0) WriteTrace(strprintf("Swlpanel %d", code));
}

void CSwlPanel::Setfocustoparent() {
    WriteTrace("Setfocustoparent");
    if (g_inportread || g_infilecheck) return;
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd()) parent->SetFocus();
}

std::string CSwlPanel::ModeCode(char mode) {
    WriteTrace(strprintf("ModeCode %d %x", mode, static_cast<unsigned>(static_cast<unsigned char>(mode))));
    switch (mode) {
        case '1':
            return "USB";
        case '2':
            return "LSB";
        case '3':
            return "CW";
        case '4':
            return "FM";
        case '5':
        case '7':
        case '9':
            return g_rttylabel;
        case '8':
            return g_rttylabel2;
        case ':':
            return "CWR";
        case '6':
            if (g_rx340 == rx340::kRx340 || g_tentec == tentec::kRx350) {
                if (g_samsubmode == 0) return "SAMB";
                if (g_samsubmode == 1) return "SAML";
                if (g_samsubmode == 2) return "SAMU";
                return "AM";
            }
            if (g_yaesu != yaesu::kTs480Hx) return "PKT";
            if (g_kenwood70 == kenwood70::kTs990S) return "PSK";
            return "SAM";
        default:
            return "AM";
    }
}

// ---- Guard, tooltip relay, band in metres ----

int ChangesBlocked() {
    if (g_kachina && g_kachinaready == 0) return 1;
    if (g_pccw && g_freqlock) return 1;
    return 0;
}

int FreqToBandMeters(double f) {
    struct Band {
        double low, high;
        int metres;
    };
    static const Band bands[] = {{1.8, 2.0, 160},      {3.5, 4.0, 80},    {5.1, 5.9, 60},
                                 {7.0, 7.3, 40},       {10.1, 10.15, 30}, {14.0, 14.35, 20},
                                 {18.068, 18.168, 17}, {21.0, 21.45, 15}, {24.89, 24.99, 12},
                                 {28.0, 29.7, 10},     {50.0, 54.0, 6}};
    for (const auto& b : bands)
        if (f >= b.low && f <= b.high) return b.metres;
    return 0;
}

BOOL CSwlPanel::PreTranslateMessage(MSG* msg) {
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

int CSwlPanel::ActivateToolTips(int on) {
    if (!m_ToolTip.GetSafeHwnd()) return 0;
    return static_cast<int>(m_ToolTip.SendMessage(TTM_ACTIVATE, on, 0));
}

// ---- Message dispatch ----

LRESULT CSwlPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 498) return OnPcVolumeSlider(wParam, lParam);  // the PC volume slider, 1522
    for (int id : kPanelSliderIds)
        if (msg == static_cast<UINT>(id)) {
            OnSliderMessage(id, lParam);
            return 0;
        }
    switch (msg) {
        case WM_ENCODERSTEP:
        case WM_DRAGPICK:
        case WM_DRAGMOVE:
        case WM_ENCODERMENU:
        case WM_USER + 281:
            OnWidgetMessage(msg, wParam, lParam);
            return 0;
        case 0x0021:  // WM_MOUSEACTIVATE
            return OnMouseActivate(nullptr, LOWORD(lParam), HIWORD(lParam));
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
    }
}

BOOL CSwlPanel::OnCommand(WPARAM wParam, LPARAM) {
    const int id = LOWORD(wParam);
    if (id == IDC_FOCUS_TO_PARENT) {
        Setfocustoparent();
        return TRUE;
    }
    if (id == IDC_NOTHING) return TRUE;
    OnPanelCommand(id);
    return TRUE;
}

void CSwlPanel::OnClose() {
    // The panel is only hidden; the main window's shut-down destroys it.
    ShowWindow(SW_HIDE);
}

LRESULT CSwlPanel::OnNcHitTest(CPoint screenPoint) {
    // A free spot of the face drags the window, as a caption would.
    LRESULT hit = CWnd::OnNcHitTest(screenPoint);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

// ---- Colours, cursor, activation ----

HBRUSH CSwlPanel::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    HBRUSH blackStock = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    HBRUSH background = static_cast<HBRUSH>(m_bkbrush.GetSafeHandle());
    if ((id >= 5155 && id <= 5162) || id == IDC_VFOA_LABEL) {
        dc->SetBkMode(OPAQUE);
        dc->SetBkColor(RGB(0, 0, 0));
        dc->SetTextColor(g_vfoacolor ? RGB(255, 0, 0) : g_vfoatextcolor);
        return blackStock;
    }
    if (id >= 5164 && id <= 5171) {
        dc->SetBkMode(OPAQUE);
        dc->SetBkColor(RGB(0, 0, 0));
        dc->SetTextColor(g_vfobcolor ? RGB(255, 0, 0) : RGB(0, 255, 0));
        return blackStock;
    }
    dc->SetBkMode(TRANSPARENT);
    switch (id) {
        case IDC_CW_LABEL:
        case IDC_SWL_LABEL:
        case IDC_DUAL_LABEL:
            return background;
        case IDC_NET_AUDIO_LABEL:
            if (g_radioanswered == 0) {
                dc->SetTextColor(RGB(0, 0, 0));
                return static_cast<HBRUSH>(m_redbrush.GetSafeHandle());
            }
            if (g_vexascstate == 2) {
                dc->SetTextColor(RGB(0, 0, 0));
                return static_cast<HBRUSH>(m_yellowbrush.GetSafeHandle());
            }
            if (g_vexascstate >= 3) {
                dc->SetTextColor(RGB(0, 0, 0));
                return static_cast<HBRUSH>(m_greenbrush.GetSafeHandle());
            }
            break;  // the last row
        case IDC_RITXIT_LABEL:
            dc->SetTextColor(RGB(0, 255, 0));
            return static_cast<HBRUSH>(m_blackbrush.GetSafeHandle());
        case IDC_PBT_LABEL:
            dc->SetTextColor(RGB(0, 220, 0));
            return static_cast<HBRUSH>(m_blackbrush.GetSafeHandle());
        case IDC_KNOB_FUNCTION_LABEL:
            dc->SetTextColor(RGB(255, 255, 0));
            return static_cast<HBRUSH>(m_blackbrush.GetSafeHandle());
        case IDC_MODEA_LABEL:
            dc->SetTextColor(RGB(255, 255, 0));
            return blackStock;
        case 440:
        case 5934:
        case IDC_MODEB_LABEL:
            dc->SetTextColor(RGB(0, 255, 0));
            return blackStock;
        case IDC_STEP_LABEL:
        case 246:
        case 247:
        case 5092:
        case 320:
            dc->SetTextColor(RGB(0, 255, 255));
            return blackStock;
        case IDC_UTC_LABEL:
            dc->SetTextColor(g_utctimecolor);
            return blackStock;
        case IDC_LOC_LABEL:
            dc->SetTextColor(g_loctimecolor);
            return blackStock;
        case IDC_CWKB_LABEL:
            if (g_keying) {
                dc->SetTextColor(RGB(0, 0, 0));
                WriteTrace("CWKB BLACK");
            } else {
                dc->SetTextColor(RGB(255, 0, 0));
                WriteTrace("CWKB RED");
            }
            return background;
        case IDC_CALL_LABEL:
            dc->SetTextColor(g_callcolor);
            return background;
        case IDC_SAVING_LABEL:
            return background;
        case IDC_STATION_LABEL:
            dc->SetTextColor(RGB(192, 192, 192));
            return blackStock;
        case IDC_STATUS_LABEL:
            dc->SetTextColor(rx331dir && m_mute == 0 && g_swr >= 300 ? RGB(255, 0, 0) : RGB(0, 255, 255));
            return blackStock;
        default:
            break;
    }
    (void)ctlColor;  // every kind is transparent here; the label rows above are statics
    dc->SetTextColor(RGB(0, 0, 0));
    return background;
}

BOOL CSwlPanel::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    g_wheelcontrol = 0;
    const int id = (wnd && wnd != this) ? wnd->GetDlgCtrlID() : 0;
    static const int wheelIds[] = {441,  599,  600,  725,  726,  1521, 1522, 1526, 1535,
                                   2359, 2360, 2387, 2499, 2591, 2637, 5174, 2382, 2386};
    bool wheel = (id >= 5156 && id <= 5162) || (id >= 5165 && id <= 5171);
    for (int w : wheelIds) wheel = wheel || id == w;
    if (id == IDC_FILTER_GRAPHIC || id == IDC_SCALE) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    if (id == IDC_NR_SLIDER || id == IDC_NB_SLIDER) {
        WriteTrace(id == IDC_NR_SLIDER ? "nr slider" : "nb slider");
        wheel = true;
    }
    if (wheel) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        g_wheelcontrol = id;
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CSwlPanel::OnChar(UINT nChar, UINT repCnt, UINT flags) {
    TracePanelEvent(10006);
    CWnd::OnChar(nChar, repCnt, flags);
}

void CSwlPanel::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CWnd::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE) BringWindowToTop();
    Setfocustoparent();
}

int CSwlPanel::OnMouseActivate(CWnd*, UINT, UINT) {
    BringWindowToTop();
    Setfocustoparent();
    return 1;  // MA_ACTIVATE
}

// ---- Tooltips ----

void CSwlPanel::Tip(int id, const char* text) {
    CWnd* wnd = Control(id);
    if (wnd) m_ToolTip.AddTool(wnd, text);
}

int CSwlPanel::CreateToolTips() {
    if (m_tooltipsmade) return 1;
    if (!GetSafeHwnd() || !m_ToolTip.Create(this)) {
        WriteTrace("Unable to create the ToolTip");
        return 0;
    }
    m_tooltipsmade = true;
    WriteTrace("ToolTip created");
    Tip(2406, "Left or Right click Down or Up Freq VFO A");
    Tip(2407, "Left or Right click Down or Up Freq VFO B");
    Tip(2410, "Same as VFO A except Faster");
    Tip(2411, "Same as VFO B except Faster");
    Tip(2408, "Left or Right click Down or Up VFO A Filter");
    Tip(2409, "Left or Right click Down or Up VFO B Filter");
    Tip(2614, "Receiver 2 Antenna");
    if (g_k4) {
        Tip(5100, "CW Audio Filter");
        Tip(2617, "Receiver 2 Receive Antenna");
    } else {
        Tip(2418, "Left or Right click Down or Up Locut Freq");
        Tip(2490, "Left or Right click Down or Up Hicut Freq");
    }
    if (g_touchscreen) {
        Tip(2412, "Left or Right click Down or Up Freq VFO A");
        Tip(2413, "Left or Right click Down or Up Freq VFO A");
        Tip(2416, "Same as VFO A except Faster");
        Tip(2417, "Same as VFO B except Faster");
        Tip(2414, "Left or Right click Down or Up VFO A Filter");
        Tip(2415, "Left or Right click Down or Up VFO B Filter");
        Tip(2419, "Left or Right click Down or Up Locut Freq");
        Tip(2491, "Left or Right click Down or Up Hicut Freq");
    }
    Tip(2360, "Volume VFO A");
    Tip(1514, "Keyer Speed");
    Tip(100, "AM Mode");
    Tip(102, "LSB Mode");
    Tip(101, "USB Mode");
    Tip(103, "CW Mode");
    Tip(105, "FM Mode");
    Tip(109, g_yaesu ? "Packet Mode" : g_kenwood70 == kenwood70::kTs990S ? "PSK Mode" : "SAM Mode");
    Tip(106, "Digital Mode");
    Tip(238, "Manual Mode");
    Tip(725, "Transmit Power");
    Tip(2359, "RF Gain VFO A");
    Tip(2499, "RF Gain VFO B");
    Tip(2387, "Squelch");
    Tip(1407, "Break In Setting");
    Tip(566, "Internal Tuner Off");
    Tip(564, "Internal Tuner On");
    Tip(430, "Transmit a Carrier, see pref3");
    Tip(126, "Preamp/Attenuator setting VFO A, right or left click");
    Tip(173, "Attenuator VFO B setting");
    Tip(726, "Keyer Speed");
    Tip(1520, "Noise Reduction Setting");
    const bool cwOnly = g_k2 > model::kK2 && !IsK3Group() && !IsPowerSdrGroup() && g_yaesu == yaesu::kTs480Hx;
    for (int id = 401; id <= 412; ++id) {
        Tip(id, "Filter Setting, Right Click to Change");
        if (cwOnly) Tip(id, "CW Only Filter Setting, Right Click to Change");
    }
    Tip(419, "Store Current Frequency in Memory Window");
    Tip(420, "Recall a Memory from Memory Window");
    Tip(422, "Scan the Current Memory File");
    for (int i = 0; i < 5; ++i) Tip(589 + i, strprintf("Play CW Memory %d", i + 1).c_str());
    Tip(124, "Store Current Frequency in Scratch Pad Memory");
    Tip(123, "Recall Scratch Pad Frequency");
    Tip(107, "Block the Program from Changing Frequency");
    Tip(122, "Toggle Split Transmit On/Off");
    Tip(225, "Make Program VFO B Same as VFO A");
    Tip(229, "Swap Program VFO A and B");
    Tip(165, "Toggle XIT, use drag window to right");
    Tip(164, "Toggle RIT, use drag window to right");
    Tip(169, "Toggle PBT, use drag window to right");
    Tip(555, "Amplifier Power Setting, see Help file for AMTN");
    Tip(108, "Temp Swap of VFO A and B if Split On");
    Tip(40034, "Set AGC to Fast,, see pref2 for defaults ");
    Tip(40035, g_k4 ? "Set AGC to Off" : "Set AGC to Medium, see pref2 for defaults");
    Tip(40036, "Set AGC to Slow, see pref2 for defaults");
    const char* agc4 = "Set AGC to Program";
    if (g_rx330)
        agc4 = "Set AGC to Manual";
    else if (g_kenwood70 != kenwood70::kTs480Sat || IsTs480Group() || IsYaesuGroup() ||
             g_slicemode > slicemode::kConsoleRx2)
        agc4 = "Set AGC to Off";
    else if (IsPowerSdrGroup())
        agc4 = "Set AGC to Long";
    Tip(40037, agc4);
    Tip(40038, "Set AGC to Custom");
    Tip(40039, "Set AGC to fixed");
    Tip(214, "Toggle Transmit Monitoring On/Off");
    Tip(230, "Push to Talk, see pref3");
    Tip(596, "Disable Transmit");
    Tip(560, g_tentec < tentec::kJupiterOrOmniFrontPanel || g_k1elkeyer
                 ? "Send Call for ID in CW, see Auto CW ID in pref3"
                 : "Toggles Reading Radio Settings Directly from Radio Verses only using Program Settings");
    for (int i = 0; i < 6; ++i)
        Tip(701 + i, strprintf("Frequency Step Button %d, see Settings Steps Window", i + 1).c_str());
    Tip(441, "Volume VFO B");
    Tip(439, "Turn On or Off Subreceiver");
    Tip(1539, "Noise Blanker Setting");
    Tip(1520, "Noise Reduction Setting");
    Tip(1521, "Notch Width Setting");
    Tip(2591, "Auto Notch Setting");
    Tip(5192, "Toggle QSK");
    Tip(2382, "RIT/XIT Drag Scale, right click to set to zero");
    Tip(2386, "PBT Drag Scale, right click to set to zero");
    Tip(2358, "Frequency Scale, drag or double click");
    Tip(166, "Shows Filter Width, can be dragged for PBT");
    Tip(597, "Lock Volume between VFO A and VFO B");
    if (g_slicemode < slicemode::kNetwork) {
        Tip(2494, "Receive Antenna Selection");
    } else {
        Tip(2494, "Monitor Receive Antenna Selection");
        Tip(2492, "Transmit Antenna Selection");
        Tip(5123, "Select Slice for VFO A");
        Tip(5132, "Select Slice for VFO B");
        Tip(5142, "Swap Slices for VFO A and B");
        Tip(5067, "Preamp Setting, left or right click");
        Tip(1554, "Resend Panadapter Settings");
        Tip(5174, "Wide Noise Blanker Level");
        Tip(1535, "Set APF CW Audio Filter");
    }
    Tip(5216, "Clear Spots Sent to Radio");
    Tip(1552, "If Capitol TX, slider range is maximum, If Lower Case TX, slider range is 1 to 35");
    Tip(5239, "Center Panadapter on Receive Frequency");
    Tip(2492, "Antenna Selection");
    if (g_k2 == model::kTs570D || g_k2 == model::kTs570S || IsTs480Group() || IsYaesuGroup() ||
        g_k2 == model::kTs2000)
        Tip(1407, g_yaesu ? "Turn on Sidetone for Spotting CW Station"
                          : "Turn on Automatic Spotting of CW Station");
    else if (!g_xk2000)
        Tip(1407, "Turn on Sidetone for Spotting CW Station");
    const char* meterSelect = "Toggle Audio Input between MIC and ACC Input";
    if (g_tentec)
        meterSelect = "Restore Memories From a File";
    else if (g_k2 == model::kK2)
        meterSelect = "User Text 2 Button";
    else if ((g_k2 >= model::kTs570D && !IsK3Group()) || g_k4)
        meterSelect = "Transmit S Meter Setting";
    Tip(40143, meterSelect);
    Tip(2365, IsPowerSdrGroup() ? "Toggle Auto Notch On/Off" : "Toggle Manual Notch On/Off");
    Tip(2364, "Toggle Noise Reduction On/Off");
    Tip(5938, "Toggle Auto Notch On/Off");
    Tip(2701, "Contour Level Setting");
    Tip(2700, "Audio Peak Level Setting");
    Tip(2479, "Move to Bottom of Current Band Segment");
    if (g_tentec) Tip(114, "Save Memories to a File");
    Tip(431, "Transmit S Meter Setting");
    Tip(1553, "Toggle Noise Blanker On/Off");
    if (IsK3Group() && !g_k4) Tip(1526, "IF Noise Blanker Setting");
    if (g_k4) Tip(1526, "Noise Reduction Setting");
    Tip(2639, "BFO Setting");
    Tip(5225, "Flex Monitor Preamp Setting");
    Tip(2641, "Reset Panadapter Ranges to Configured Settings");
    Tip(2643, "Monitor Receive Antenna Selection");
    for (int id = 5156; id <= 5162; ++id) Tip(id, "Use Mouse Wheel to Tune Digit Up or Down");
    for (int id = 5165; id <= 5171; ++id) Tip(id, "Use Mouse Wheel to Tune Digit Up or Down");
    m_ToolTip.SendMessage(TTM_ACTIVATE, TRUE, 0);
    return 1;
}

// ---- Sizing and background ----

void CSwlPanel::OnSizing(UINT side, LPRECT rect) {
    WriteTrace(strprintf("OnSizing nSide %d, top %d, bottom %d, left %d, right %d", side,
                         rect ? rect->top : 0, rect ? rect->bottom : 0, rect ? rect->left : 0,
                         rect ? rect->right : 0));
}

void CSwlPanel::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (!m_basetaken) {
        m_basescalex = g_scalex;
        m_basescaley = g_scaley;
        m_basetaken = true;
    }
    WriteTrace(strprintf("OnSize type %d, cx %d, cy %d", type, cx, cy));
    // A minimised or empty window says nothing about the scale, and would make a zero divisor.
    if (type == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
    if (m_firstcx > 0 && m_firstcy > 0) {
        g_scalex = static_cast<float>(static_cast<double>(cx) / m_firstcx * m_basescalex);
        g_scaley = static_cast<float>(static_cast<double>(cy) / m_firstcy * m_basescaley);
        WriteTrace(strprintf("new scx %f, new scy %f", g_scalex, g_scaley));
        // The settings window's fields show them; the exit save keeps them for the next start.
        ShowRadioScaleFields(g_scalex, g_scaley);
    } else {
        m_firstcx = cx;
        m_firstcy = cy;
    }
}

BOOL CSwlPanel::OnEraseBkgnd(CDC* dc) {
    TracePanelEvent(400);
    int saved = dc->SaveDC();
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, g_radiobkgnd);
    CRect frame;
    ScaleRect(&frame, 48, 5, 552, 77);
    dc->FillRect(&frame, &m_blackbrush);
    frame.InflateRect(2, 2);
    dc->Draw3dRect(&frame, RGB(128, 128, 128), RGB(255, 255, 255));
    frame.DeflateRect(1, 1);
    dc->Draw3dRect(&frame, RGB(63, 63, 63), RGB(192, 192, 192));
    dc->RestoreDC(saved);
    return 1;
}
