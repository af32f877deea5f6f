// The settings window's control handlers: what each control stores at once, the ranges it keeps, the
// exclusive groups, the slider mappings and the commands sent straight to the main window. Everything else
// only marks the window changed; the apply step reads those controls back.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "net/net_audio.h"
#include "net/partner_feed.h"
#include "panel/swl_panel.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "settingswin/apply_step.h"
#include "settingswin/assignment_lists.h"
#include "settingswin/handler_state.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

// Texts the handlers store are held to what the settings file keeps of them.
constexpr std::size_t kAddressMax = 63;
constexpr std::size_t kSerialMax = 31;

// The command has been carried out when this returns, so whatever it needs must be stored
// beforehand. A window without a parent sends nothing.
void SendToMain(CWnd* window, int command) {
    if (CWnd* parent = window->GetParent()) parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
}

bool In(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Controls that only mark the window changed, by notification.
bool NoticeOnlyButton(int id) {
    // The range ends at 587 on purpose: 588, the "Auto" antenna button, has its own case in
    // HandleControl. An id added here has no effect if the switch there already handles it.
    return In(id, {442, 443, 550, 551, 552, 561, 1501, 1509, 1511, 2380, 2381, 2396, 2452, 2456}) ||
           (id >= 580 && id <= 587) || (id >= 2438 && id <= 2445) || (id >= 2459 && id <= 2463);
}
bool NoticeOnlyList(int id) {
    // 2437 is the one id shared by all twelve K2 filter lists.
    return In(id, {2376, 2447, 2450, 2453, 2454, 2475}) || (id >= 2433 && id <= 2437);
}
bool NoticeOnlyEdit(int id) {
    // 1502 covers the memory scan dwell and all four scale fields, which share that id.
    return In(id, {559, 1502, 2369, 2371, 2405, 2446, 2448, 2449, 2451, 2455, 2457, 2458});
}
bool NoticeOnlySlider(int id) {
    // Sliders that store nothing on moving. One that needs its value taken at once belongs in the
    // switch of HandleSlider, which is tried first.
    return In(id, {2368, 2374, 444, 2375, 2377, 2378, 2379, 2388, 2392, 2393, 2480, 1404, 6105});
}

// Port-list ids in PortListIndex order, with the setting key that names each list.
struct PortListName {
    int id;
    // Null for the two lists that PortList returns from members instead of looking them up by key.
    const char* key;
};
// The row number is the list number used for m_PortNames and by PortList, so rows must stay in the
// order of the index constants. A new list needs its constant, its row and the count changed
// together.
constexpr PortListName kPortLists[CTransOps::kPortListCount] = {
    {1317, nullptr},        {2474, nullptr},        {6106, "K1EL COMPORT"},    {6107, "STEPPIR COMPORT"},
    {6118, "LDG COMPORT"},  {6122, "THP COMPORT"},  {6130, "LPROTOR COMPORT"}, {6131, "K3 PASSTHRU COMPORT"},
    {6400, "THP2 COMPORT"}, {6401, "THP3 COMPORT"}, {6402, "THP4 COMPORT"},    {6403, "THP5 COMPORT"},
    {6404, "THP6 COMPORT"}, {6405, "THP7 COMPORT"}, {6406, "THP8 COMPORT"},
};

// Translates a control id to its list number; -1 means the id is no port list, and HandleControl
// then goes on to its other lists.
int PortListOfId(int id) {
    for (int k = 0; k < CTransOps::kPortListCount; ++k)
        if (kPortLists[k].id == id) return k;
    return -1;
}

int* ThpFlag(int n) {  // logging-program port n (2 to 8)
    // The table starts at port 2, so port n sits at n - 2. Port 1 has no flag here and gives null,
    // as does anything above 8, so callers must test the pointer.
    static int* const flags[] = {&g_thp2, &g_thp3, &g_thp4, &g_thp5, &g_thp6, &g_thp7, &g_thp8};
    return n >= 2 && n <= 8 ? flags[n - 2] : nullptr;
}

}  // namespace

// ---- Dispatch ----

bool CTransOps::HandleControl(int id, int code) {
    // Each notification kind is treated alike: ids with a handler of their own first, then those
    // that only mark the window changed. True means dealt with; false leaves the notification to
    // the caller.
    if (code == BN_CLICKED) {
        switch (id) {
            case 1508:
                OnReceiverCpuReset();
                return true;
            case 5068:
                OnClearAt200pcMemory();
                return true;
            case 2483:
                OnGetRadioAtStart();
                return true;
            case 1544:
                OnByBandCheck();
                return true;
            case 5205:
                SaveRXEQ();
                return true;
            case 2707:
                OnFt8ValuesCheck();
                return true;
            case 2708:
                OnSwlValuesCheck();
                return true;
            case 2646:
                OnSMeterRecordCheck();
                return true;
            case 588:
                OnAutoAntennaClick();
                return true;
            case 1528:
                OnBiteLevel1();
                return true;
            case 1529:
                OnBiteLevel2();
                return true;
            case 1530:
                OnBiteLevel3();
                return true;
            case 1542:
                OnReloadDjController();
                return true;
            case 5213:
                OnRetryLp500();
                return true;
            case 2469:
                OnSecondTalvaneCheck();
                return true;
            case 2470:
                OnRx350Check();
                return true;
            case 2471:
                OnRx331Check();
                return true;
            case 2472:
                OnRx340Check();
                return true;
            case 2473:
                OnRx320Check();
                return true;
            case 2486:
                OnSecondK2Check();
                return true;
            case 2488:
                OnRx330Check();
                return true;
            default:
                break;
        }
        if (NoticeOnlyButton(id)) {
            OnControlChanged();
            return true;
        }
        return false;
    }
    // Combo boxes and list boxes use the same number for a selection change, so one branch serves
    // both DropList and List controls.
    if (code == CBN_SELCHANGE) {  // also LBN_SELCHANGE
        // A control-surface assignment counts from the moment it is chosen.
        if (id == 1403 || id == 5140) TakeAssignmentChoices();
        // Id 5140 goes on from here to its own case, by which time its choice has been taken. Id
        // 1403 matches nothing below, so it ends in false although its choice has been taken too.
        const int list = PortListOfId(id);
        if (list >= 0) {
            OnPortListSelect(list);
            return true;
        }
        switch (id) {
            case 1500:
                OnLicenseClassSelect();
                return true;
            case 2383:
                OnSsbTxFilterSelect();
                return true;
            case 2595:
                OnAmTxFilterSelect();
                return true;
            case 2609:
                OnMouseWheelSelect();
                return true;
            case 5140:
                OnTmate2MultiSelect();
                return true;
            default:
                break;
        }
        if (NoticeOnlyList(id)) {
            OnControlChanged();
            return true;
        }
        return false;
    }
    // Fields are read when the focus leaves them, so a half-typed address or number is never
    // stored. Leaving a field unchanged runs its handler as well, so each must cope with being
    // called again for the same text.
    if (code == EN_KILLFOCUS) {
        switch (id) {
            case 1559:
                M9000Modify();
                return true;
            case 2712:
                TCIETHModify();
                return true;
            case 2426:
                OnFastTuningMultEdit();
                return true;
            case 2427:
            case 2428:
            case 2429:
            case 2430:
            case 2431:
                // The five filter fields share one handler, which finds the setting by id.
                OnFilterPositionEdit(id);
                return true;
            case 2593:
                OnRemoteLinkEdit();
                return true;
            case 2599:
                OnNetworkRadioIpEdit();
                return true;
            case 2706:
                OnRadioSerialEdit();
                return true;
            case 1543:
                OnAmpDriveFactorEdit();
                return true;
            case 6129:
                OnRotorBearingEdit();
                return true;
            case 1556:
                OnFrequencyFeedIpEdit();
                return true;
            default:
                break;
        }
        if (NoticeOnlyEdit(id)) {
            OnControlChanged();
            return true;
        }
        return false;
    }
    // Any other notification, such as the one for each keystroke in an edit, is left to the
    // caller.
    return false;
}

// WindowProc calls this for every message whose number equals its wParam, which need not come from
// a slider. It must return false for an unknown number, or that message would be swallowed.
bool CTransOps::HandleSlider(int id) {
    switch (id) {
        case 2394:
            OnCwQskSlider();
            return true;
        case 6124:
            OnPttLeadSlider();
            return true;
        case 6125:
            OnPttTailSlider();
            return true;
        case 6160:
            OnFirstElementSlider();
            return true;
        case 2395:
            OnLineLevelSlider();
            return true;
        case 1510:
            OnTunerPowerSlider();
            return true;
        case 445:
            OnAgcAttackSlider();
            return true;
        case 446:
            OnAgcDecaySlider();
            return true;
        case 447:
            OnAgcHangSlider();
            return true;
        case 448:
            OnTransmitDelaySlider();
            return true;
        default:
            break;
    }
    if (NoticeOnlySlider(id)) {
        OnSliderChanged();
        return true;
    }
    return false;
}

// ---- Helpers ----

CStatic* CTransOps::ValueLabelOf(CWnd* slider) const {
    // Finds the label that shows a slider's number. A name row can hold both a caption and a value
    // label; the caption is the one whose text equals the row's name, so any other static is taken
    // as the value.
    if (!slider) return nullptr;
    for (const auto& [name, row] : m_names) {
        auto it = std::find(row.begin(), row.end(), slider);
        // A control can be filed under more than one name, so a row without this slider, or
        // without a value label behind it, does not end the search.
        if (it == row.end()) continue;
        // A caption label made after its slider (the SSB page's captions come last) is not the value label.
        for (++it; it != row.end(); ++it)
            if (auto* label = dynamic_cast<CStatic*>(*it))
                if (label->GetWindowTextString() != name) return label;
    }
    // Some value labels are made before their slider: the label of the row that is not its caption.
    for (const auto& [name, row] : m_names) {
        // This pass looks through the whole row instead of only what follows the slider. It has to
        // come second: run first, it could pick a neighbour's label that stands earlier in the
        // row.
        if (std::find(row.begin(), row.end(), slider) == row.end()) continue;
        for (CWnd* w : row)
            if (auto* label = dynamic_cast<CStatic*>(w))
                if (label->GetWindowTextString() != name) return label;
    }
    // A slider may have no value label at all, so callers test for null before writing.
    return nullptr;
}

CListBox* CTransOps::PortList(int list) const {
    if (list == kPortPrimary) return m_primaryPort;
    if (list == kPortSecond) return m_secondPort;
    // Keeps the table index in range and turns away rows without a key. The two lists held in
    // members have been answered above.
    if (list < 0 || list >= kPortListCount || !kPortLists[list].key) return nullptr;
    ExistingControlsOnly quiet(this);  // a list not made yet is filled when it is made
    return FieldAs<CListBox>(kPortLists[list].key, kPortLists[list].id);
}

// ---- Sliders ----

void CTransOps::OnCwQskSlider() {
    // Only other radios go through the change notice; a network radio gets its own command
    // instead, and the window is not marked changed.
    if (slicemode::IsNetwork(g_slicemode))
        SendToMain(this, 2598);  // a Flex 6000 takes the break-in delay at once
    else
        NotifySettingChanged();
}

void CTransOps::OnPttLeadSlider() {
    const int p = PosOf("K1EL LEAD", 6124);
    // A negative position means there is no reading to take. The stored value is then kept and no
    // notice goes out; the other sliders follow the same rule.
    if (p < 0) return;
    g_newk1ellead = p;
    NotifySettingChanged();
}

void CTransOps::OnPttTailSlider() {
    const int p = PosOf("K1EL TAIL", 6125);
    if (p < 0) return;
    // The square gives fine steps at the short end and coarse ones at the long end: position 5
    // stores 25, position 20 stores 400. Code that sets the slider from the stored value has to
    // take the root.
    g_newk1eltail = p * p;
    NotifySettingChanged();
}

void CTransOps::OnFirstElementSlider() {
    const int p = PosOf("K1EL 1ST", 6160);
    if (p < 0) return;
    g_newk1elfirst = p;
    NotifySettingChanged();
}

void CTransOps::OnLineLevelSlider() {
    const int p = PosOf("AUX GAIN", 2395);
    if (p < 0) return;
    g_auxgain = p;
    NotifySettingChanged();
}

// The slider moves in units of power, while the setting is a level from 0 to 255. The table is
// searched backwards, from power to level, and the label shows the power of the level stored.
void CTransOps::OnTunerPowerSlider() {
    CWnd* slider = Field("INTERNAL TUNER POWER", 1510);
    const int p = PosOf("INTERNAL TUNER POWER", 1510);
    if (p < 0) return;
    // Takes the lowest level whose entry equals the position. If no entry matches, the earlier
    // level stays, and the label below shows that level's power rather than the slider's position.
    for (int level = 0; level < 256; ++level) {
        if (g_tunerpowertable[level] == p) {
            g_tunerpower = level;
            break;
        }
    }
    // Limits only the index used for the label, as g_tunerpower may hold a value from elsewhere;
    // the setting itself is not changed.
    const int stored = std::clamp(g_tunerpower, 0, 255);
    if (CStatic* label = ValueLabelOf(slider))
        label->SetWindowText(strprintf("%d", g_tunerpowertable[stored]));
}

// One body for three sliders: which is 0 for attack, 1 for decay and 2 for hang, and picks the
// key, the id from 445 to 447 and the target. Another value would read past the tables.
void CTransOps::AgcSlider(int which) {
    static const char* const kKeys[3] = {"RX400 ATTACK", "RX400 DECAY", "RX400 HANG"};
    const int id = 445 + which;
    CWnd* slider = Field(kKeys[which], id);
    int p = PosOf(kKeys[which], id);
    if (p < 0) return;
    std::string shown;
    if (g_rx340 == rx340::kRx400) {
        // The limits come from the key's row, the same source the edit handlers use, so the slider
        // cannot store a value outside that range.
        const SettingKey row = apply::KeyRow(kKeys[which]);
        p = static_cast<int>(std::clamp<long>(p, row.lo, row.hi));
        int* target[3] = {&g_rx400attack, &g_rx400decay, &g_rx400hang};
        *target[which] = p;
        shown = strprintf("%d", p);
    } else {
        // The receiver takes these as short texts; a position is never beyond the slider's range.
        p = std::clamp(p, 0, 9999);
        // Attack and decay positions are hundredths, hang positions are tenths: attack 25 becomes
        // "0.25", decay 150 becomes "1.50" and hang 15 also becomes "1.50". The text stored and
        // the text shown are the same.
        if (which == 0)
            shown = g_attackrate = strprintf("%1.2f", p / 100.0);
        else if (which == 1)
            shown = g_decayrate = strprintf("%2.2f", p / 100.0);
        else
            shown = g_hangtime = strprintf("%2.2f", p / 10.0);
    }
    if (CStatic* label = ValueLabelOf(slider)) label->SetWindowText(shown);
    g_agcdirty = 1;  // the one-second timer carries the new values to the receiver
}

void CTransOps::OnAgcAttackSlider() { AgcSlider(0); }
void CTransOps::OnAgcDecaySlider() { AgcSlider(1); }
void CTransOps::OnAgcHangSlider() { AgcSlider(2); }

void CTransOps::OnTransmitDelaySlider() {
    CWnd* slider = Field("RX331 DELAY", 448);
    const int p = PosOf("RX331 DELAY", 448);
    if (p < 0) return;
    // One slider step is 50 units, so position 3 stores and shows 150. The value takes effect as a
    // stored setting only; no change notice is sent from here.
    g_rx331delay = p * 50;
    if (CStatic* label = ValueLabelOf(slider)) label->SetWindowText(strprintf("%d", g_rx331delay));
}

// ---- Lists ----

void CTransOps::OnPortListSelect(int list) {
    CListBox* box = PortList(list);
    if (!box) return;
    // With nothing selected the index is negative and the name stays empty, which is then stored
    // as "no port" for this list.
    int sel = box->GetCurSel();
    std::string name;
    if (sel >= 0) box->GetText(sel, name);
    // The last-resort entry is not a port name itself. It asks for one, and on a refusal returns
    // before anything is stored.
    if (name == kOtherPortEntry) {
        if (!AskOtherPort(list)) return;  // nothing chosen: the list shows the port it had
        // The dialogue may have added or selected another row, so index and name are both read
        // again; the old index could point at the wrong entry.
        sel = box->GetCurSel();
        box->GetText(sel, name);
    }
    // Stored before the notice at the end, so that the main window already finds the new port.
    m_PortNames[list] = name;
    // The lists from kPortThp2 on belong to ports 2 to 8: the fourth of them gives 5 and so sets
    // g_thp5. Row 0 counts as no port, so only a later row turns the flag on.
    if (list >= kPortThp2) {
        if (int* flag = ThpFlag(list - kPortThp2 + 2)) *flag = sel > 0 ? 1 : 0;
    }
    // The second port's list is the exception: its choice is stored but raises no change notice.
    if (list != kPortSecond) NotifySettingChanged();
}

// Sets a port from code rather than from a click, so no flag is touched and no notice is sent. The
// name is stored even if the list has not been made yet.
void CTransOps::SetPortSelection(int list, const std::string& name) {
    if (list < 0 || list >= kPortListCount) return;
    m_PortNames[list] = name;
    CListBox* box = PortList(list);
    if (!box) return;
    // An empty name clears the selection; otherwise ShowPortInList supplies the row to select.
    box->SetCurSel(name.empty() ? -1 : ShowPortInList(box, name));
}

void CTransOps::OnLicenseClassSelect() {
    const int sel = SelOf("License Class", 1500);
    // A negative result means no selection, and the class in use stays.
    if (sel >= 0) g_licenseclass = sel;
}

void CTransOps::OnSsbTxFilterSelect() {
    if (auto* list = FieldAs<CComboBox>("SSB Transmit Filter", 2383)) {
        const int sel = list->GetCurSel();
        // The filter's number is the item data, not the position in the list, so the entries can
        // be rearranged without changing what is stored.
        if (sel >= 0) m_SsbTxFilter = static_cast<int>(list->GetItemData(sel));
    }
    NotifySettingChanged();
}

void CTransOps::OnAmTxFilterSelect() {
    if (auto* list = FieldAs<CComboBox>("AM Transmit Filter", 2595)) {
        const int sel = list->GetCurSel();
        // Item data again, as for the SSB filter. With no selection the old filter stays, though
        // the notice below is still sent.
        if (sel >= 0) m_AmTxFilter = static_cast<int>(list->GetItemData(sel));
    }
    NotifySettingChanged();
}

void CTransOps::OnMouseWheelSelect() {
    const int sel = SelOf("Mouse Wheel Options", 2609);
    // Here the position itself is the option's number, so the order of the entries must not
    // change.
    if (sel >= 0) g_mousewheel = sel;
}

// The command has the same number as the control. HandleControl has already taken the assignment
// choices, so the main window acts on the new ones.
void CTransOps::OnTmate2MultiSelect() { SendToMain(this, 5140); }

// ---- Buttons ----

void CTransOps::OnSMeterRecordCheck() { g_smrecord = CheckOf("Enable S Meter Recording", 2646) == 1 ? 1 : 0; }

void CTransOps::OnAutoAntennaClick() {
    // Set before the notice, since the main window handles that notice before the call returns and
    // can see that it came from this button.
    g_autoclicked = 1;
    NotifySettingChanged();
}

void CTransOps::OnBiteLevel1() { BiteLevel(1); }
void CTransOps::OnBiteLevel2() { BiteLevel(2); }
void CTransOps::OnBiteLevel3() { BiteLevel(3); }

void CTransOps::BiteLevel(int level) {
    g_bitelevel = level;
    // The box ids follow the level: level 2 is id 1529, captioned "Bite Lev 2". With an XK-2000
    // configured the mark is not set from here.
    if (g_xk2000 == xk2000::kNone) SetCheckOf(strprintf("Bite Lev %d", level), 1, 1527 + level);
    SendToMain(this, 2597);
}

void CTransOps::OnReloadDjController() { SendToMain(this, 2704); }

void CTransOps::OnRetryLp500() {
    // Closed first, so that the command opens the meter afresh instead of meeting the old
    // connection.
    CloseLp500();
    SendToMain(this, 5212);
}

void CTransOps::OnSecondTalvaneCheck() { SecondReceiverCheck(2469); }
void CTransOps::OnRx320Check() { SecondReceiverCheck(2473); }
void CTransOps::OnRx350Check() { SecondReceiverCheck(2470); }
void CTransOps::OnRx331Check() { SecondReceiverCheck(2471); }
void CTransOps::OnRx330Check() { SecondReceiverCheck(2488); }
void CTransOps::OnRx340Check() { SecondReceiverCheck(2472); }
void CTransOps::OnSecondK2Check() { SecondReceiverCheck(2486); }

// The seven boxes form an exclusive group that depends on the main radio. The click has already
// turned the mark over, so a choice that is not allowed has to be taken back here.
void CTransOps::SecondReceiverCheck(int id) {
    static const struct {
        int id;
        const char* caption;
        bool talvaneOnly;    // allowed with Ten-Tec entry 1 alone
        bool frontPanel;     // also with Ten-Tec entry 9
        bool kenwood;        // also when the Kenwood list is in use
        bool hidesGetRadio;  // accepted: "Get Radio at Start" is hidden
    } kBoxes[] = {
        {2469, "Second Talvane/Jupiter", false, false, true, false},
        {2473, "RX320", false, true, true, false},
        {2470, "RX350", false, false, true, false},
        {2471, "RX331", true, false, false, true},
        {2488, "RX330", true, false, false, true},
        {2472, "RX340", false, false, false, true},
        {2486, "Second Elecraft K2", false, false, true, true},
    };
    const auto* box =
        std::find_if(std::begin(kBoxes), std::end(kBoxes), [id](const auto& b) { return b.id == id; });
    if (box == std::end(kBoxes)) return;
    const int tentec = SelOf("TenTec Radio Selection:", 2616);
    // Entry 0 of this list stands for no radio, hence the test for more than 0.
    const bool kenwoodInUse = SelOf("Kenwood/Flex/Elecraft/Yaesu Radio Selection:", 2493) > 0;
    bool checked = CheckOf(box->caption, id) == 1;
    if (checked) {
        // Ten-Tec entry 1 allows every box. The rest depends on the row: RX320 also passes with
        // entry 9, RX340 with 10 or 11 but not with a Kenwood-list radio, and RX331 with none of
        // these.
        bool allowed = tentec == 1;
        if (!box->talvaneOnly) {
            allowed = allowed || tentec == 10 || tentec == 11 || (box->frontPanel && tentec == 9);
            allowed = allowed || (box->kenwood && kenwoodInUse);
        }
        if (allowed) {
            // The others are cleared only once the new box is accepted, so a refused click leaves
            // the earlier choice standing.
            for (const auto& other : kBoxes)
                if (other.id != id) SetCheckOf(other.caption, 0, other.id);
            if (box->hidesGetRadio) ShowRow("Get Radio at Start", false);
        } else {
            SetCheckOf(box->caption, 0, id);
            checked = false;
        }
    }
    // Brings the row back when a box that hides it is switched off. A refused box cannot pass this
    // test: entry 1 allows every box, so a refusal means another entry is selected.
    if (!checked && box->hidesGetRadio && tentec == 1 && rx331dir == 0 && g_talvane == 0)
        ShowRow("Get Radio at Start", true);
}

// ---- Edits ----

void CTransOps::OnFastTuningMultEdit() {
    // A multiplier below 1 would stop fast tuning or turn it round; a huge one overflows the step.
    const std::string text = TextOf("Fast Tuning Mult", 2426);
    const int n = NumberOfText(text);
    // The range is the key's own row, so the field accepts what the setting accepts.
    const SettingKey row = apply::KeyRow("FAST TUNING MULT");
    g_fastmult = static_cast<int>(std::clamp<long>(n, row.lo, row.hi));
    // The field is rewritten when the number was moved into range. An empty field is rewritten
    // too, since it would otherwise stay blank while a value is in use.
    if (g_fastmult != n || text.empty()) SetTextOf("Fast Tuning Mult", strprintf("%d", g_fastmult), 2426);
}

void CTransOps::OnFilterPositionEdit(int id) {
    // Range and replacement are the key's row's.
    static const struct {
        int id;
        const char* caption;
        const char* key;
        int* setting;
    } kRows[] = {
        {2427, "Default AM Filter Position", "AM FILTER POSITION", &g_amfilterposition},
        {2428, "Default CW Filter Position", "CW FILTER POSITION", &g_cwfilterposition},
        {2429, "Default SSB Filter Position", "SSB FILTER POSITION", &g_ssbfilterposition},
        {2430, "Default RTTY Filter Position", "RTTY FILTER POSITION", &g_rttyfilterposition},
        {2431, "Default RTTY2 Filter Position", "RTTY2 FILTER POSITION", &g_rtty2filterposition},
    };
    for (const auto& row : kRows) {
        if (row.id != id) continue;
        // Without the field there is no text to judge; going on would replace the setting by
        // whatever an empty text yields.
        if (!Field(row.caption, id)) return;
        const SettingKey key = apply::KeyRow(row.key);
        const int n = NumberOfText(TextOf(row.caption, id));
        // A number outside the range is not moved to the nearest limit, as the fast tuning
        // multiplier is. It is replaced by the row's own substitute, or by the lower limit if the
        // row names none.
        if (key.Holds(n)) {
            *row.setting = n;
        } else {
            *row.setting = static_cast<int>(key.outside.value_or(key.lo));
            SetTextOf(row.caption, strprintf("%d", *row.setting), id);
        }
        return;
    }
}

void CTransOps::OnRemoteLinkEdit() {
    // Address, pass code and password fields all carry id 2593, so the caption decides which one
    // is read. The address field is named "Server IP" for a network radio and "Radio IP"
    // otherwise.
    const char* addressName = !slicemode::IsNetwork(g_slicemode) ? "Radio IP" : "Server IP";
    std::string address = TextOf(addressName, 2593);
    // The shortened text is written back, so the field shows exactly what was stored.
    if (address.size() > kAddressMax) {
        address.resize(kAddressMax);
        SetTextOf(addressName, address, 2593);
    }
    (g_omni7 == omni7::kEthernet ? g_radioip : g_tcpradioip) = address;

    // A port or pass code that cannot be one (outside its key's range: port 0 reaches no one) keeps the
    // value in use, shown again.
    auto portFrom = [this](const char* key, long current) {
        // Without a port field the value in use is handed back, so the assignments below leave the
        // setting as it was.
        if (!m_portEdit || !m_portEdit->GetSafeHwnd()) return current;
        const int n = NumberOfText(m_portEdit->GetWindowTextString());
        if (n >= 0 && apply::KeyRow(key).Holds(n)) return static_cast<long>(n);
        m_portEdit->SetWindowText(strprintf("%ld", current));
        return current;
    };
    // For Thetis only the port and a command to the main window follow; pass code, password and
    // the link reset below are skipped.
    if (g_hermes == hermes::kThetis) {
        g_thetisport = portFrom("THETIS PORT", g_thetisport);
        SendToMain(this, 1537);
        return;
    }
    // The same test chose the address above, so address and port always go to the same pair:
    // g_radioip with g_port, or g_tcpradioip with g_tcpport.
    if (g_omni7 == omni7::kEthernet)
        g_port = portFrom("PORT", g_port);
    else
        g_tcpport = portFrom("TCP PORT", g_tcpport);

    // The field is looked for first, because a missing one must leave the code in use alone.
    if (Field("Pass Code", 2593)) {
        // The pass code travels as two bytes; it is never traced.
        const int code = NumberOfText(TextOf("Pass Code", 2593));
        if (apply::KeyRow("PASS CODE").Holds(code))
            g_passcode = code;
        else
            SetTextOf("Pass Code", strprintf("%ld", g_passcode), 2593);
    }

    if (Field("IRB Password", 2593)) {
        std::string password = TextOf("IRB Password", 2593);
        if (password.size() > kAddressMax) password.resize(kAddressMax);
        // Only the letters a to z are raised, by arithmetic, so the result does not depend on the
        // locale and other bytes pass through unchanged.
        for (char& c : password)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        g_multipassword = password;
        SetTextOf("IRB Password", password, 2593);
    }

    g_clientretry = 0;  // the new data are tried at once
    // A link that has got beyond state 1 is put back to 1 together with its flags, so that it
    // starts again with the new data. In state 0 or 1 there is nothing to undo.
    if (g_omnilinkstate > 1) {
        g_omnilinkstate = 1;
        g_ripok = 0;
        g_linkreset = 0;  // a new link: the radio's in-use report is believed again
        g_vexasc.rxaudio = -1;
        // The panel is optional and may have lost its window, so both are checked before its
        // button is shown as off.
        if (g_swlpanel && g_swlpanel->GetSafeHwnd()) g_swlpanel->ShowButtonState(2615, 0);
    }
}

void CTransOps::OnNetworkRadioIpEdit() {
    std::string address = TextOf("Radio IP", 2599);
    if (address.size() > kAddressMax) {
        address.resize(kAddressMax);
        SetTextOf("Radio IP", address, 2599);
    }
    (g_hermes == hermes::kThetis ? g_thetisradioip : g_f6kradioip) = address;
    // Sent after the address is stored, so the main window acts on the new one. This happens on
    // every exit from the field, even if the address is the same.
    SendToMain(this, 1537);
}

// Only changes what the field shows. The port setting itself is not touched, but OnRemoteLinkEdit
// will read this text the next time it runs.
void CTransOps::ShowNetworkRadioPort(int port) {
    if (m_portEdit && m_portEdit->GetSafeHwnd()) m_portEdit->SetWindowText(strprintf("%d", port));
}

void CTransOps::OnRadioSerialEdit() {
    std::string serial = TextOf("Radio Serial #", 2706);
    // Too long a serial is cut and shown again cut. It is then only stored; no command or notice
    // follows.
    if (serial.size() > kSerialMax) {
        serial.resize(kSerialMax);
        SetTextOf("Radio Serial #", serial, 2706);
    }
    g_f6kradioserial = serial;
}

void CTransOps::OnAmpDriveFactorEdit() {
    // A missing field would read as empty text, and its number would overwrite the drive in use.
    if (!Field("Expert Amp Drive Factor", 1543)) return;
    // The per-band store holds 16 bits; a drive outside it would come back as another number.
    const int typed = NumberOfText(TextOf("Expert Amp Drive Factor", 1543));
    const SettingKey row = apply::KeyRow("AMP DRIVE FACTOR");
    const int n = static_cast<int>(std::clamp<long>(typed, row.lo, row.hi));
    if (n != typed) SetTextOf("Expert Amp Drive Factor", strprintf("%d", n), 1543);
    // The number goes to one place only: the current band's entry, or the common factor.
    // OnByBandCheck shows the matching one when the box is switched. With no valid band nothing is
    // stored, which also keeps the array index in range.
    if (g_ampdrivebyband) {
        if (g_current_band >= 0 && g_current_band < NUM_BANDS)
            g_bandampdrive[g_current_band] = static_cast<int16_t>(n);
    } else {
        g_ampdrivefactor = n;
    }
}

void CTransOps::OnRotorBearingEdit() {
    const std::string text = TextOf("Rotor Bearing", 6129);
    // An empty field is no request, so a field blanked by a refusal below does not ask for a turn
    // when it is left again.
    if (text.empty()) return;
    // Keeps the entry field and the label beside it in step; the label is checked because it may
    // have no window.
    auto show = [this](const std::string& bearing) {
        SetTextOf("Rotor Bearing", bearing, 6129);
        if (m_own.rotorNow && m_own.rotorNow->GetSafeHwnd()) m_own.rotorNow->SetWindowText(bearing.c_str());
    };
    const bool accepted = !(g_m2rotor && !g_heardrotor);  // an M2 rotor must have answered first
    if (!accepted) {
        show("");
        return;
    }
    const int n = NumberOfText(text);
    // The bearing is held as three characters: a limit beyond that cannot be a target.
    if (n >= g_rotorlowlimit && n <= g_rotorhighlimit && n >= -99 && n <= 999) {
        // Padded to three places: 5 becomes "005" and -7 becomes "-07". The limits of -99 and 999
        // keep the text at three characters plus the terminator.
        std::snprintf(g_rotorbearing, sizeof g_rotorbearing, "%03d", n);
        // Raised only after the bearing is complete and before the notice, so whoever sees the
        // request finds the new target.
        g_rotor_turn_request = 1;
        NotifySettingChanged();
        return;
    }
    // Ends the held text after three characters before it is read as a string, whatever was in the
    // fourth place.
    g_rotorbearing[3] = 0;
    // A refused number puts the bearing in use back in the field. A held text that begins with Z
    // is shown as an empty field instead.
    show(g_rotorbearing[0] == 'Z' ? std::string() : std::string(g_rotorbearing));
}

void CTransOps::OnFrequencyFeedIpEdit() {
    std::string address = TextOf("IP Address", 1556);
    if (address.size() > kAddressMax) {
        address.resize(kAddressMax);
        SetTextOf("IP Address", address, 1556);
    }
    g_b26ip = address;
    // The old socket and address are dropped so that the feed does not go on with the earlier
    // target. Marking the handle invalid right after closing keeps it from being closed a second
    // time.
    if (g_hfeedsock != INVALID_SOCKET) closesocket(g_hfeedsock);
    g_hfeedsock = INVALID_SOCKET;
    g_feedaddr = 0;
}
