// The front panel object: its state, the change notice, colours, cursor and activation, the guard,
// the tooltips, sizing and the background.
#include "panel/swl_panel.h"

#include <cmath>
#include <type_traits>
#include <variant>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "platform/app.h"
#include "platform/cursor.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/widget_messages.h"

CSwlPanel::CSwlPanel() {
    g_step = 5000.0;
    m_split = 0;
    // While m_ready is 0, NotifyPanelChanged returns at once, so setting up the controls sends
    // nothing to the parent.
    m_ready = 0;
    // The eight controls that the Windows program allocated separately live with the panel here, so
    // that nothing can leak or be freed twice.
    m_ownAm = std::make_unique<CBiStateButton>();
    m_ownVolumeLink = std::make_unique<CBiStateButton>();
    for (auto& label : m_ownLabels) label = std::make_unique<CStatic>();
    // These plain pointers borrow from the unique_ptr members above. They have no entry in NameOf,
    // so ForgetControlNames does not clear them and they stay valid for as long as the panel
    // object lives.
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
    // The global is cleared only if it still points here, so that destroying one panel does not
    // drop the pointer to another.
    if (g_swlpanel == this) g_swlpanel = nullptr;
    // Children go before the panel's own window; no name may outlive its control.
    ForgetControlNames();
    // ForgetControlNames walks m_controls to find the names to clear, so the list may be emptied
    // only after that call.
    m_controls.clear();
    m_owned.clear();
    if (m_hWnd) DestroyWindow();
}

// ---- Registry of the controls ----

void CSwlPanel::Register(int id, const char* cls, CWnd* wnd) {
    // The registry takes the control even if its window failed or its id is already present. The
    // lookups below skip entries without a window and return the first that fits.
    m_controls.push_back({id, cls, wnd});
    BindControlName(id, cls, wnd);
}

namespace {
// Where the name of a control lives: a pointer of the control's class.
using NameSlot =
    std::variant<std::monostate, CBiStateButton**, CSlider**, CStatic**, CMenuBtn**, CPHButton**>;

// The class names a lookup by id accepts for each kind of name.
bool ClassFits(CBiStateButton**, const std::string& cls) {
    // The first parameter is used only for its type, which picks the overload for the kind of
    // name. A CFilterButton may go by a CBiStateButton name, and the casts in BindControlName and
    // Button rely on it being one.
    return cls == "CBiStateButton" || cls == "CFilterButton";
}
bool ClassFits(CSlider**, const std::string& cls) { return cls == "CSlider"; }
bool ClassFits(CStatic**, const std::string& cls) { return cls == "CStatic"; }
bool ClassFits(CMenuBtn**, const std::string& cls) { return cls == "CMenuBtn"; }
bool ClassFits(CPHButton**, const std::string& cls) { return cls == "CPHButton"; }

// A control named by a member of the panel of its own class.
template <class T>
using Member = T* CSwlPanel::*;
using MemberSlot = std::variant<Member<CBiStateButton>, Member<CSlider>, Member<CStatic>, Member<CMenuBtn>,
                                Member<CPHButton>>;
// The table holds pointers to members and not addresses, so one constant table serves whichever
// panel object is given to NameOf. The variant records the control class that the member expects.
struct NamedMember {
    int id;
    MemberSlot member;
};

// The controls named by a single member, by area of the face.
// clang-format off
const NamedMember kNamedMembers[] = {
    // Sliders.
    {2360, &CSwlPanel::m_VolumeSlider},
    {441, &CSwlPanel::m_VolumeBSlider},
    {725, &CSwlPanel::m_PowerSlider},
    {726, &CSwlPanel::m_KeyerSpeedSlider},
    {2359, &CSwlPanel::m_RfGainSlider},
    {2499, &CSwlPanel::m_RfGainBSlider},
    {2639, &CSwlPanel::m_BfoSlider},
    {2387, &CSwlPanel::m_SquelchSlider},
    {1539, &CSwlPanel::m_NbSlider},
    {5174, &CSwlPanel::m_WnbSlider},
    {599, &CSwlPanel::m_WnbSlider2},
    {600, &CSwlPanel::m_NotchFreqSlider},
    {1526, &CSwlPanel::m_NbIfSlider},
    {2637, &CSwlPanel::m_PSelSlider},
    {1520, &CSwlPanel::m_NrSlider},
    {1535, &CSwlPanel::m_ApfSlider},
    {2591, &CSwlPanel::m_AutoNotchSlider},
    {1521, &CSwlPanel::m_NotchWidthSlider},
    {1522, &CSwlPanel::m_PcVolumeSlider},
    {2700, &CSwlPanel::m_AudioPeakSlider},
    {2701, &CSwlPanel::m_ContourSlider},
    {2710, &CSwlPanel::m_VtSlider},
    // Bands and modes.
    {40131, &CSwlPanel::m_TwoMeterButton},
    {40142, &CSwlPanel::m_MwButton},
    {40144, &CSwlPanel::m_GenButton},
    {109, &CSwlPanel::m_SamButton},
    // VFO, FAST, FILTER and cut steps.
    {2406, &CSwlPanel::m_VfoADownButton},
    {2407, &CSwlPanel::m_VfoBDownButton},
    {2410, &CSwlPanel::m_FastADownButton},
    {2411, &CSwlPanel::m_FastBDownButton},
    {2408, &CSwlPanel::m_FilterADownButton},
    {2409, &CSwlPanel::m_FilterBDownButton},
    {2418, &CSwlPanel::m_LoCutButton},
    {2490, &CSwlPanel::m_HiCutButton},
    {2632, &CSwlPanel::m_LoCutBButton},
    {2633, &CSwlPanel::m_HiCutBButton},
    // VFO operations and offsets.
    {122, &CSwlPanel::m_SplitButton},
    {107, &CSwlPanel::m_LockButton},
    {229, &CSwlPanel::m_SwapButton},
    {225, &CSwlPanel::m_AEqualsBButton},
    {439, &CSwlPanel::m_DualButton},
    {108, &CSwlPanel::m_RevButton},
    {124, &CSwlPanel::m_StoreSpButton},
    {123, &CSwlPanel::m_RclSpButton},
    {2479, &CSwlPanel::m_BotButton},
    {164, &CSwlPanel::m_RitButton},
    {165, &CSwlPanel::m_XitButton},
    {169, &CSwlPanel::m_PbtButton},
    {168, &CSwlPanel::m_SqlButton},
    // Receive DSP.
    {2364, &CSwlPanel::m_NrButton},
    {2365, &CSwlPanel::m_AnfButton},
    {5938, &CSwlPanel::m_AutoNotchButton},
    {5116, &CSwlPanel::m_MNotchButton},
    {1553, &CSwlPanel::m_NbButton},
    {563, &CSwlPanel::m_SquelchViewButton},
    {2702, &CSwlPanel::m_CoButton},
    {2703, &CSwlPanel::m_ApButton},
    {2711, &CSwlPanel::m_VtButton},
    {2636, &CSwlPanel::m_PSelButton},
    {1527, &CSwlPanel::m_InButton},
    {6108, &CSwlPanel::m_DspButton},
    {6113, &CSwlPanel::m_DspNrButton},
    {6114, &CSwlPanel::m_DspAnotchButton},
    {5936, &CSwlPanel::m_RxLoopButton},
    // Preamplifier and attenuator.
    {126, &CSwlPanel::m_PreampAttnButton},
    {173, &CSwlPanel::m_PreampAttnBButton},
    {5225, &CSwlPanel::m_MPreampButton},
    // Transmit.
    {230, &CSwlPanel::m_PttButton},
    {1402, &CSwlPanel::m_VoxButton},
    {214, &CSwlPanel::m_MonButton},
    {1407, &CSwlPanel::m_SpotButton},
    {5192, &CSwlPanel::m_QskButton},
    {596, &CSwlPanel::m_XmitDisableButton},
    {430, &CSwlPanel::m_TuneButton},
    {555, &CSwlPanel::m_AmTnButton},
    {1552, &CSwlPanel::m_TxScaleButton},
    {1514, &CSwlPanel::m_KeyerSpeedButton},
    {560, &CSwlPanel::m_IdButton},
    {114, &CSwlPanel::m_MuteButton},
    {5191, &CSwlPanel::m_DefaultButton},
    // Tuner.
    {564, &CSwlPanel::m_AutoTunerButton},
    {566, &CSwlPanel::m_TunerBypassButton},
    {567, &CSwlPanel::m_TunerCapButton},
    {569, &CSwlPanel::m_TunerIndButton},
    {576, &CSwlPanel::m_TunerHiZButton},
    {595, &CSwlPanel::m_TunerStoreButton},
    {594, &CSwlPanel::m_TunePowerButton},
    {6200, &CSwlPanel::m_Ant1Ant2Button},
    // Antennas and the network radios.
    {2492, &CSwlPanel::m_TxAntButton},
    {2494, &CSwlPanel::m_RxAntButton},
    {2643, &CSwlPanel::m_MonAntButton},
    {2647, &CSwlPanel::m_Rx2Button},
    {2614, &CSwlPanel::m_Rx2AntButton},
    {2617, &CSwlPanel::m_Rx2RxAntButton},
    {2648, &CSwlPanel::m_PwrButton},
    {2495, &CSwlPanel::m_RsOkButton},
    {2615, &CSwlPanel::m_RipOkButton},
    {5114, &CSwlPanel::m_AAntButton},
    {5115, &CSwlPanel::m_SMainButton},
    {2641, &CSwlPanel::m_ResPanButton},
    {5239, &CSwlPanel::m_CenterPanButton},
    {5142, &CSwlPanel::m_SwapAbAsnButton},
    {1554, &CSwlPanel::m_FixPansButton},
    {5216, &CSwlPanel::m_ClearSpotsButton},
    {5112, &CSwlPanel::m_LogOnButton},
    {5113, &CSwlPanel::m_LogOffButton},
    // Menu buttons.
    {431, &CSwlPanel::m_MeterMenuButton},
    {5123, &CSwlPanel::m_SliceAMenuButton},
    {5132, &CSwlPanel::m_SliceBMenuButton},
    // Memory and miscellaneous.
    {419, &CSwlPanel::m_StoreButton},
    {420, &CSwlPanel::m_RecallButton},
    {422, &CSwlPanel::m_ScanButton},
    {145, &CSwlPanel::m_MemoryButton},
    {424, &CSwlPanel::m_TimeButton},
    {40143, &CSwlPanel::m_MeterSelectButton},
    {238, &CSwlPanel::m_ManMdButton},
    // Labels.
    {202, &CSwlPanel::m_ModeALabel},
    {211, &CSwlPanel::m_ModeBLabel},
    {231, &CSwlPanel::m_StepLabel},
    {5934, &CSwlPanel::m_StepBLabel},
    {440, &CSwlPanel::m_FilterBLabel},
    {167, &CSwlPanel::m_RitXitLabel},
    {170, &CSwlPanel::m_PbtLabel},
    {205, &CSwlPanel::m_LocalTimeLabel},
    {204, &CSwlPanel::m_UtcTimeLabel},
    {5933, &CSwlPanel::m_DualLabel},
    {246, &CSwlPanel::m_PreampAttnBLabel},
    {2625, &CSwlPanel::m_CwModeLabel},
    {2626, &CSwlPanel::m_SwlLabel},
    {1512, &CSwlPanel::m_CwKbLabel},
    {171, &CSwlPanel::m_KnobFunctionLabel},
    {247, &CSwlPanel::m_SpeechLabel},
    {5092, &CSwlPanel::m_AgcBLabel},
    {320, &CSwlPanel::m_SMeterLabel},
    {2353, &CSwlPanel::m_StationLabel},
    {232, &CSwlPanel::m_StatusLabel},
    {2496, &CSwlPanel::m_NetAudioLabel},
    {2631, &CSwlPanel::m_SavingLabel},
    {5015, &CSwlPanel::m_CallLabel},
    {5173, &CSwlPanel::m_VfoALabel},
};
// clang-format on

// A control named by a place in a row of buttons.
struct NamedElement {
    // For ids that do not follow the order of the places in their row: AGC id 40036 has place 1
    // while 40035 has place 2, so subtracting a first id would not work.
    int id;
    size_t index;
};
// Keypad keys other than the digits.
const NamedElement kKeypadKeys[] = {{5177, 0}, {5190, 1}, {5189, 2}, {5178, 3}};
// AGC.
const NamedElement kAgcButtons[] = {{40034, 0}, {40036, 1}, {40035, 2}, {40037, 3}, {40038, 4}, {40039, 5}};

// The name a control of id goes by (none for the captions that nothing changes and for the controls that
// have no name of their own). The preamplifier id 5067 names the network radio's button on a face with
// slices and the TenTec's otherwise.
NameSlot NameOf(CSwlPanel& p, int id) {
    // Both ends of the range belong to it, so the array behind each line must have last - first +
    // 1 places from its starting index.
    auto in = [id](int first, int last) { return id >= first && id <= last; };
    // Places 0 to 3 of the keypad come from kKeypadKeys, so this run begins at 4: id 5179 gives
    // place 4 and 5188 gives place 13.
    if (in(5179, 5188)) return &p.m_KeypadButtons[static_cast<size_t>(4 + id - 5179)];
    if (in(701, 706)) return &p.m_StepButtons[static_cast<size_t>(id - 701)];
    if (in(40022, 40031)) return &p.m_HamBandButtons[static_cast<size_t>(id - 40022)];
    if (in(40122, 40130)) return &p.m_HamBandButtons2[static_cast<size_t>(id - 40122)];
    if (in(40132, 40141)) return &p.m_BcBandButtons[static_cast<size_t>(id - 40132)];
    if (in(6109, 6112)) return &p.m_DspFilButtons[static_cast<size_t>(id - 6109)];
    if (in(589, 593)) return &p.m_CwMemoryButtons[static_cast<size_t>(id - 589)];
    if (in(5085, 5088)) return &p.m_UserButtons[static_cast<size_t>(id - 5085)];
    // The user buttons have two separate runs of ids in one array: 5085 to 5088 fill places 0 to
    // 3, and 5098 to 5101 fill places 4 to 7.
    if (in(5098, 5101)) return &p.m_UserButtons[static_cast<size_t>(4 + id - 5098)];
    if (in(6150, 6152)) return &p.m_UserProgramButtons[static_cast<size_t>(id - 6150)];
    for (const NamedElement& key : kKeypadKeys)
        if (key.id == id) return &p.m_KeypadButtons[key.index];
    for (const NamedElement& agc : kAgcButtons)
        if (agc.id == id) return &p.m_AgcButtons[agc.index];
    // The last place of the second ham-band row.
    if (id == 40032) return &p.m_HamBandButtons2[9];
    // The answer depends on g_slicemode at the time of the call, so the same id can lead to a
    // different member later. ForgetControlNames allows for this by clearing both.
    if (id == 5067) return slicemode::IsNetwork(g_slicemode) ? &p.m_PreampFlexButton : &p.m_PreampButton;
    for (const NamedMember& named : kNamedMembers)
        if (named.id == id)
            return std::visit([&p](auto member) -> NameSlot { return &(p.*member); }, named.member);
    // An id without a name gives monostate, which the visitors in BindControlName and
    // ForgetControlNames pass over.
    return std::monostate{};
}
}  // namespace

void CSwlPanel::BindControlName(int id, const std::string& cls, CWnd* wnd) {
    // A control whose window did not come about is one an id lookup never finds; the first of an id wins.
    if (!wnd || !wnd->GetSafeHwnd()) return;
    // NameOf returns the address of the pointer member, so writing through the slot sets the
    // panel's own name for the control.
    std::visit(
        [&](auto slot) {
            // The monostate case has no pointer to follow, so the body must not even be compiled
            // for it; a plain if would fail to build.
            if constexpr (!std::is_same_v<decltype(slot), std::monostate>) {
                using Control = std::remove_pointer_t<std::remove_pointer_t<decltype(slot)>>;
                // The class text is checked before the cast, because static_cast does not check
                // the real type. A control of another class that shares the id leaves the name
                // empty, and a name already taken is not replaced.
                if (!*slot && ClassFits(slot, cls)) *slot = static_cast<Control*>(wnd);
            }
        },
        NameOf(*this, id));
}

void CSwlPanel::ForgetControlNames() {
    // Clears the name behind each registered id. Ids that share a name or have none do no harm, so
    // the method can run again, as it may from both the destructor and OnDestroy.
    for (const auto& c : m_controls)
        std::visit(
            [](auto slot) {
                if constexpr (!std::is_same_v<decltype(slot), std::monostate>) *slot = nullptr;
            },
            NameOf(*this, c.id));
    // Both are cleared here because g_slicemode may have changed since the button was bound, and
    // the loop above would then reach only the other one.
    m_PreampButton = m_PreampFlexButton = nullptr;
    // These pointers have no entry in NameOf, so the loop cannot find them. A new control pointer
    // kept outside those tables has to be cleared here as well, or it would outlive its control.
    m_SliderLabels.fill(nullptr);
    m_SsbLabel = m_LostConnectionLabel = m_RxAntLabel = m_MonAntLabel = m_TxAntLabel = m_TempLabel = nullptr;
    m_NetQualityLabel = nullptr;
    m_directLabel = nullptr;
}

void CSwlPanel::OnDestroy() {
    CWnd::OnDestroy();
    // The registry itself is kept here; its entries no longer have a window, so lookups by id give
    // null from now on.
    ForgetControlNames();
}

// Accepts a control of whatever class, unlike the three typed lookups after it. Null means that
// this face has no such control or that its window is gone, so callers must check.
CWnd* CSwlPanel::Control(int id) const {
    for (const auto& c : m_controls)
        if (c.id == id && c.wnd && c.wnd->GetSafeHwnd()) return c.wnd;
    return nullptr;
}

// The class is part of the search and not a check afterwards: a label with the same id is passed
// over, and a button registered later under that id is still found.
CBiStateButton* CSwlPanel::Button(int id) const {
    for (const auto& c : m_controls)
        if (c.id == id && c.wnd && c.wnd->GetSafeHwnd() &&
            (c.cls == "CBiStateButton" || c.cls == "CFilterButton"))
            return static_cast<CBiStateButton*>(c.wnd);
    return nullptr;
}

// The class test is what makes the cast valid; an id that belongs to a button gives null here.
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

// Null is accepted because many names stay empty on a face without that control. The list forms
// and HideId depend on this and pass their pointers on unchecked.
void CSwlPanel::Hide(CWnd* wnd) {
    if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(SW_HIDE);
}

// Like Hide, it passes over a control that is absent or has no window.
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

// n counts from 1, so 1 reads g_usernames[0] and 10 reads g_usernames[9]. Any other number gives
// the static empty string, which keeps the returned reference valid after the call.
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
    // The panel offset is in face units and is added before scaling; it moves x only. With an
    // offset of 10 and a scale of 1.5, left 48 becomes (48 + 10) * 1.5 = 87. Each edge is scaled
    // by itself, so two rectangles that share a face coordinate also share the pixel.
    rect->left = static_cast<int>(static_cast<double>(left + g_panelxoff) * sx);
    rect->top = static_cast<int>(static_cast<double>(top) * sy);
    rect->right = static_cast<int>(static_cast<double>(right + g_panelxoff) * sx);
    rect->bottom = static_cast<int>(static_cast<double>(bottom) * sy);
    return rect;
}

// ---- The change notice ----

void CSwlPanel::NotifyPanelChanged() {
    // Before the panel is ready no state is touched either, so g_tuning and g_rxhold keep their
    // values through the set-up.
    if (m_ready == 0) return;
    // A g_tuning of -2 is taken back to 0 by this change, even with g_blockswl set. Any other
    // value becomes -1 and raises g_swltuning, unless g_blockswl holds it back. The notice below
    // is sent in all these cases.
    if (g_tuning == -2) {
        g_tuning = 0;
        WriteTrace("swl turned off tuning");
    } else if (!g_blockswl) {
        g_tuning = -1;
        WriteTrace("swl changed tuning -1");
        g_swltuning = 1;
    }
    if (IsPowerSdrGroup()) g_rxhold = 2;
    // The parent decides what goes to the radio; a panel without a window yet reaches the main window.
    CWnd* target = GetSafeHwnd() ? GetParent() : nullptr;
    // GetParent is asked only when the panel has a window; a missing parent, or one without a
    // window, leads to the main window.
    if (!target || !target->GetSafeHwnd()) target = AfxGetMainWnd();
    // SendMessage returns only after the receiver has handled the change, so the panel's fields
    // must be complete before this method is called. The test against this keeps the notice from
    // coming back into the panel's own OnCommand.
    if (target && target->GetSafeHwnd() && target != this) target->SendMessage(WM_COMMAND, ID_SWL_CHANGE, 0);
}

void CSwlPanel::TracePanelEvent(int code) {
    // The level is tested first so that the text is not formatted when tracing is off.
    if (g_trace_level != 0) WriteTrace(strprintf("Swlpanel %d", code));
}

void CSwlPanel::Setfocustoparent() {
    WriteTrace("Setfocustoparent");
    // SetFocus makes Windows send focus messages at once, so the focus is left where it is while
    // either of these flags is set.
    if (g_incomm || g_infilecheck) return;
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd()) parent->SetFocus();
}

// The mode is a character and not a number: '1' is USB, and ':' is the character that follows '9'
// in ASCII. Codes without a case, '0' among them, read "AM".
std::string CSwlPanel::ModeCode(char mode) {
    // The cast to unsigned char keeps a code above 7F from being sign-extended where char is
    // signed: 0x90 prints as 90 and not as ffffff90.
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
        // Three codes share one text, so the mode cannot be found again from the label; keep using
        // the character for decisions.
        case '7':
        case '9':
            return g_rttylabel;
        case '8':
            return g_rttylabel2;
        case ':':
            return "CWR";
        case '6':
            // Code '6' reads differently by radio, and the first match wins. Here the sideband
            // setting picks the text, with plain "AM" for values other than 0, 1 and 2; the later
            // tests are then not reached.
            if (g_rx340 == rx340::kRx340 || g_tentec == tentec::kRx350) {
                if (g_samsideband == 0) return "SAMB";
                if (g_samsideband == 1) return "SAML";
                if (g_samsideband == 2) return "SAMU";
                return "AM";
            }
            if (g_yaesu != yaesu::kNone) return "PKT";
            if (g_kenwood70 == kenwood70::kTs990S) return "PSK";
            return "SAM";
        default:
            return "AM";
    }
}

// ---- Guard, tooltip relay, band in metres ----

int ChangesBlocked() {
    // A nonzero result tells the caller to leave before it changes anything; ToggleSplit,
    // OnAEqualsB and swapab ask first. A Kachina blocks until it is ready, and PCCW blocks while
    // the frequency lock is on.
    if (g_kachina && g_kachinaready == 0) return 1;
    if (g_pccw && g_freqlock) return 1;
    return 0;
}

// Takes MHz and counts both band edges as inside: 14.0 and 14.35 give 20, 14.351 gives 0. Zero
// means no listed band, so comparing two results treats all frequencies outside the table as one
// band, which ToggleSplit relies on for 2 metres.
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
    // The tooltip only watches the mouse messages; the message still goes on to the base class.
    // The handle test covers the time before CreateToolTips has run.
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

// Turns the tips on or off without removing them; returns 0 without sending if the tooltip window
// does not exist.
int CSwlPanel::ActivateToolTips(int on) {
    if (!m_ToolTip.GetSafeHwnd()) return 0;
    return static_cast<int>(m_ToolTip.SendMessage(TTM_ACTIVATE, on, 0));
}

// ---- Message dispatch ----

LRESULT CSwlPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 498) return OnPcVolumeSlider(wParam, lParam);  // the PC volume slider, 1522
    // A slider's message number is its control id. A slider whose id is not in kPanelSliderIds
    // would fall through to the switch and the base class, and its movement would be lost.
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
        // Windows puts the hit test in the low word of lParam and the mouse message in the high
        // word. OnMouseActivate uses none of its arguments, so the null window does no harm.
        case 0x0021:  // WM_MOUSEACTIVATE
            return OnMouseActivate(nullptr, LOWORD(lParam), HIWORD(lParam));
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
    }
}

BOOL CSwlPanel::OnCommand(WPARAM wParam, LPARAM) {
    // Only the low word is read, so a notification code in the high word is ignored and each kind
    // of notice from a control acts as its command.
    const int id = LOWORD(wParam);
    if (id == IDC_FOCUS_TO_PARENT) {
        Setfocustoparent();
        return TRUE;
    }
    // Reported as handled so that OnPanelCommand does not see it.
    if (id == IDC_NOTHING) return TRUE;
    OnPanelCommand(id);
    return TRUE;
}

// The base class is not called, because the default answer to WM_CLOSE is to destroy the window.
void CSwlPanel::OnClose() {
    // The panel is only hidden; the main window's shut-down destroys it.
    ShowWindow(SW_HIDE);
}

LRESULT CSwlPanel::OnNcHitTest(CPoint screenPoint) {
    // A free spot of the face drags the window, as a caption would.
    LRESULT hit = CWnd::OnNcHitTest(screenPoint);
    // Only the client area is turned into a caption; the borders keep their own codes, so resizing
    // by the edge still works. The controls are windows of their own and do their own hit test.
    return hit == HTCLIENT ? HTCAPTION : hit;
}

// ---- Colours, cursor, activation ----

HBRUSH CSwlPanel::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    // Without a window the id is 0, which matches no row and gets the colours at the end.
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    // Stock brushes belong to Windows and must not be deleted. The other brushes returned here are
    // members, which have to outlive the painting since the caller uses the handle after this
    // returns.
    HBRUSH blackStock = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    HBRUSH background = static_cast<HBRUSH>(m_bkbrush.GetSafeHandle());
    // The digits of VFO A and its label, red while g_vfoacolor is set. They return before the
    // transparent mode is chosen below, so their text keeps a solid black ground.
    if ((id >= 5155 && id <= 5162) || id == IDC_VFOA_LABEL) {
        dc->SetBkMode(OPAQUE);
        dc->SetBkColor(RGB(0, 0, 0));
        dc->SetTextColor(g_vfoacolor ? RGB(255, 0, 0) : g_vfoatextcolor);
        return blackStock;
    }
    // The same for the digits of VFO B, except that the normal colour is a fixed green and not a
    // setting.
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
            // The order matters: a radio that has not answered shows red whatever g_vexascstate
            // says. After that, 2 is yellow and 3 or more is green; lower values leave the switch
            // and get black text on the panel's background.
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
            // The background is the same in both cases, so the text colour alone tells keying
            // (black) from not keying (red).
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
            // The conditional applies to all three tests together: red needs rx331dir set, no mute
            // and g_swr of at least 300. If one of them fails, the text is cyan; 299 is still
            // cyan.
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
    // Cleared on each cursor message and set again below, so it names a control only while the
    // pointer is over one that takes the wheel. Without this the wheel would go on acting on the
    // control last visited.
    g_wheelcontrol = 0;
    const int id = (wnd && wnd != this) ? wnd->GetDlgCtrlID() : 0;
    static const int wheelIds[] = {441,  599,  600,  725,  726,  1521, 1522, 1526, 1535,
                                   2359, 2360, 2387, 2499, 2591, 2637, 5174, 2382, 2386};
    // One id less than the digit range coloured in OnCtlColor: 5155 and 5164 are painted as digits
    // but take no wheel. CreateToolTips uses these same limits for its wheel hints.
    bool wheel = (id >= 5156 && id <= 5162) || (id >= 5165 && id <= 5171);
    for (int w : wheelIds) wheel = wheel || id == w;
    // These two get the hand but leave g_wheelcontrol at 0, so the wheel is not assigned to them.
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
        // The id is kept for the wheel handling, and TRUE ends the cursor processing so that the
        // base class does not put the arrow back.
        g_wheelcontrol = id;
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CSwlPanel::OnChar(UINT nChar, UINT repCnt, UINT flags) {
    TracePanelEvent(10006);
    CWnd::OnChar(nChar, repCnt, flags);
}

// Handing the focus to the parent means that keys go there and not to the panel after a change of
// activation.
void CSwlPanel::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CWnd::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE) BringWindowToTop();
    Setfocustoparent();
}

int CSwlPanel::OnMouseActivate(CWnd*, UINT, UINT) {
    BringWindowToTop();
    Setfocustoparent();
    // This answer activates the window and lets the click through, so a button under the pointer
    // still receives it; a value that eats the click would make the first press on an inactive
    // panel do nothing.
    return 1;  // MA_ACTIVATE
}

// ---- Tooltips ----

void CSwlPanel::Tip(int id, const char* text) {
    // The id is looked up once, now, and a control that is not on this face is passed over. So
    // CreateToolTips can name controls of many radios without asking which exist.
    CWnd* wnd = Control(id);
    if (wnd) m_ToolTip.AddTool(wnd, text);
}

int CSwlPanel::CreateToolTips() {
    // A second call adds nothing and reports success. Controls must therefore be registered before
    // the first call that succeeds, since later ones would get no tip from here.
    if (m_tooltipsmade) return 1;
    if (!GetSafeHwnd() || !m_ToolTip.Create(this)) {
        WriteTrace("Unable to create the ToolTip");
        return 0;
    }
    // Set only after the tooltip window exists, so a call that came too early returns 0 and can be
    // repeated.
    m_tooltipsmade = true;
    WriteTrace("ToolTip created");
    Tip(2406, "Left or Right click Down or Up Freq VFO A");
    Tip(2407, "Left or Right click Down or Up Freq VFO B");
    Tip(2410, "Same as VFO A except Faster");
    Tip(2411, "Same as VFO B except Faster");
    Tip(2408, "Left or Right click Down or Up VFO A Filter");
    Tip(2409, "Left or Right click Down or Up VFO B Filter");
    Tip(2614, "Receiver 2 Antenna");
    // On a K4 the two cut buttons get no tip here, and ids 5100 and 2617 are described in their
    // place.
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
    // One button stands for three modes, and the tests run in the same order as for code '6' in
    // ModeCode: Yaesu first, then the TS-990S, then SAM.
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
    const bool cwOnly =
        model::IsSemicolonButK2(g_k2) && !IsK3Group() && !IsPowerSdrGroup() && g_yaesu == yaesu::kNone;
    for (int id = 401; id <= 412; ++id) {
        Tip(id, "Filter Setting, Right Click to Change");
        if (cwOnly) Tip(id, "CW Only Filter Setting, Right Click to Change");
    }
    Tip(419, "Store Current Frequency in Memory Window");
    Tip(420, "Recall a Memory from Memory Window");
    Tip(422, "Scan the Current Memory File");
    // The five ids follow each other from 589, the same run that NameOf maps to m_CwMemoryButtons,
    // and the text counts from 1: 589 is memory 1 and 593 is memory 5.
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
             slicemode::IsNetwork(g_slicemode))
        agc4 = "Set AGC to Off";
    else if (IsPowerSdrGroup())
        agc4 = "Set AGC to Long";
    Tip(40037, agc4);
    Tip(40038, "Set AGC to Custom");
    Tip(40039, "Set AGC to fixed");
    Tip(214, "Toggle Transmit Monitoring On/Off");
    Tip(230, "Push to Talk, see pref3");
    Tip(596, "Disable Transmit");
    // The test is negated: the text about reading settings appears only on a Jupiter or Argonaut V
    // without the K1EL keyer. With the keyer, or on another radio, the button is described as the
    // CW ID.
    Tip(560, !tentec::IsJupiterOrArgonautV(g_tentec) || g_k1elkeyer
                 ? "Send Call for ID in CW, see Auto CW ID in pref3"
                 : "Toggles Reading Radio Settings Directly from Radio Verses only using Program Settings");
    // The ids 701 to 706 match the places of m_StepButtons in NameOf, so the number in the text is
    // the place plus 1.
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
    // Id 2494 exists in both cases but means something else on a network radio, and the slice
    // controls are described only there.
    if (!slicemode::IsNetwork(g_slicemode)) {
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
    // Button 40143 does a different job on each kind of radio. The first match wins, and a radio
    // that fits no test keeps the microphone and ACC text.
    const char* meterSelect = "Toggle Audio Input between MIC and ACC Input";
    if (g_tentec)
        meterSelect = "Restore Memories From a File";
    else if (g_k2 == model::kK2)
        meterSelect = "User Text 2 Button";
    else if ((model::IsTs570DOrLater(g_k2) && !IsK3Group()) || g_k4)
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
    // Seven digits of each VFO, the same ids for which OnSetCursor stores g_wheelcontrol.
    for (int id = 5156; id <= 5162; ++id) Tip(id, "Use Mouse Wheel to Tune Digit Up or Down");
    for (int id = 5165; id <= 5171; ++id) Tip(id, "Use Mouse Wheel to Tune Digit Up or Down");
    // Switches the tips on after all have been added; ActivateToolTips can turn them off later.
    m_ToolTip.SendMessage(TTM_ACTIVATE, TRUE, 0);
    return 1;
}

// ---- Sizing and background ----

void CSwlPanel::OnSizing(UINT side, LPRECT rect) {
    // Only traces. The rectangle is left as it is, so sizing is not restricted, and the new scale
    // is worked out in OnSize.
    WriteTrace(strprintf("OnSizing nSide %d, top %d, bottom %d, left %d, right %d", side,
                         rect ? rect->top : 0, rect ? rect->bottom : 0, rect ? rect->left : 0,
                         rect ? rect->right : 0));
}

void CSwlPanel::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // The scale in force at the first size message is kept as the base. It must be read before the
    // code below writes g_scalex and g_scaley, or the base would move with each resize.
    if (!m_basetaken) {
        m_basescalex = g_scalex;
        m_basescaley = g_scaley;
        m_basetaken = true;
    }
    WriteTrace(strprintf("OnSize type %d, cx %d, cy %d", type, cx, cy));
    // A minimised or empty window says nothing about the scale, and would make a zero divisor.
    if (type == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
    if (m_firstcx > 0 && m_firstcy > 0) {
        // The scale comes from the first size and not from the previous one, so rounding does not
        // add up over many resizes. With a first width of 600 and a base of 1.2, a width of 900
        // gives 900 / 600 * 1.2 = 1.8. The cast to double comes before the division, which would
        // otherwise drop the fraction.
        g_scalex = static_cast<float>(static_cast<double>(cx) / m_firstcx * m_basescalex);
        g_scaley = static_cast<float>(static_cast<double>(cy) / m_firstcy * m_basescaley);
        WriteTrace(strprintf("new scx %f, new scy %f", g_scalex, g_scaley));
        // The settings window's fields show them; the exit save keeps them for the next start.
        ShowRadioScaleFields(g_scalex, g_scaley);
    } else {
        // The first size that is not empty is only recorded as the divisor; the scale stays as it
        // was, since the window was made with it.
        m_firstcx = cx;
        m_firstcy = cy;
    }
}

BOOL CSwlPanel::OnEraseBkgnd(CDC* dc) {
    TracePanelEvent(400);
    // FillSolidRect changes the background colour of the device context, so its state is saved
    // here and put back at the end for whoever paints next.
    int saved = dc->SaveDC();
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, g_radiobkgnd);
    CRect frame;
    // The dark display field in unscaled face coordinates; ScaleRect makes it follow the window
    // and the panel offset. At scale 1 with no offset it is 504 wide and 72 high.
    ScaleRect(&frame, 48, 5, 552, 77);
    dc->FillRect(&frame, &m_blackbrush);
    // The double edge is drawn outside the black field, the outer line two pixels out and the
    // inner one a pixel out. The widths are added after scaling, so the edge stays as thin on a
    // large panel.
    frame.InflateRect(2, 2);
    dc->Draw3dRect(&frame, RGB(128, 128, 128), RGB(255, 255, 255));
    frame.DeflateRect(1, 1);
    dc->Draw3dRect(&frame, RGB(63, 63, 63), RGB(192, 192, 192));
    dc->RestoreDC(saved);
    // Nonzero tells Windows that the background is done, so it does not erase again over the
    // frame.
    return 1;
}
