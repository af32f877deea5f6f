// The pages of the settings window: the page list of the radio family, the mapping from a selector entry
// to one of the 27 internal pages, showing one page, the page buttons and the Interface-page fields.
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/trace_log.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "settingswin/radio_choice.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

namespace {

// The three knob or pod pages in the form of the configured control surface.
std::vector<std::string> KnobPages(bool tmateAllowed) {
    // The FlexControl form wins when both surfaces are enabled, and the Remote Pod names are the
    // fallback. Each form gives exactly three names because these entries stand for internal pages
    // 18 to 20.
    if (g_flexknob) return {"Aux Single", "Aux Double,Long", "Knob Clicks"};
    if (tmateAllowed && g_tmate2enabled) return {"Knob Settings", "Function Keys", "Knob Buttons"};
    return {"Remote Pod Fkeys", "Remote Pod 4-9", "Remote Pod 0-3"};
}

// Entries 0 to 13 of every list.
std::vector<std::string> FirstPages(bool receiverList, const char* rttyName) {
    // The order is the mapping: PageOfIndex takes an index below 14 as the internal page itself,
    // so a name added, dropped or moved here would open another page's controls.
    return {"Preferences",
            "Preferences2",
            "Preferences3",
            "Preferences4",
            (!receiverList && (g_omni7 || g_kachina)) ? "FrScan, Options" : "Frequency Scan",
            "Colors",
            "Call Sign, TopTen",
            "6 & 2 TransV",
            "User 1 & 2 TransV",
            "User 3 & 4 TransV",
            "Usr5 TrnsV,Steppir",
            rttyName,
            "SWL Band Assign",
            "Steps"};
}

}  // namespace

// Each branch must keep three things in step: the names pushed, g_txops_page_count, where
// OnNextPage stops, and the offset PageOfIndex adds. The saved g_txops_page is pulled back when it
// exceeds the branch's limit and is then only selected; showing the page is left to
// ShowSettingsPage.
void CTransOps::BuildPageList() {
    if (!m_PageSelector) return;
    m_PageSelector->ResetContent();
    // The full list with "Interface2": 14 first pages, 4 transmit pages, 3 knob pages and 3 port
    // and interface pages. The receiver branches replace this number.
    g_txops_page_count = 24;
    std::vector<std::string> pages;
    if (g_rx340only) {
        pages = FirstPages(true, "RTTY Settings");
        for (const auto& k : KnobPages(false)) pages.push_back(k);
        for (const char* p : {"External Ports", "Interface", "Interface2", "Prog AGC", "User Buttons"})
            pages.push_back(p);
        g_txops_page_count = 22;
        if (g_rx340) {
            pages.push_back(g_rx340 == rx340::kRx400 ? "RX400 Scan lockouts" : "RX340 Special");
            g_txops_page_count = 23;
        }
        // Receiver lists have no run of transmit pages 14 to 17, so index 14 must mean page 18,
        // and index 18 ("Interface") page 22.
        g_txops_page_offset = 4;
        if (g_txops_page > 22) g_txops_page = 14;
    } else if (g_rx320) {
        pages = FirstPages(true, g_tentec == tentec::kArgonautV ? "RTTY, KB Settings" : "RTTY Settings");
        for (const auto& k : KnobPages(false)) pages.push_back(k);
        for (const char* p : {"External Ports", "Interface", "Interface2"}) pages.push_back(p);
        g_txops_page_offset = 4;
        g_txops_page_count = 20;
        if (g_tentec == tentec::kArgonautV) {
            // This entry lands at index 20, which the offset alone would turn into page 24;
            // PageOfIndex sends it to page 15 instead.
            pages.push_back("CW Settings");
            g_txops_page_count = 21;
            if (g_txops_page > 16) g_txops_page = 14;
        } else if (g_txops_page > 15) {
            g_txops_page = 14;
        }
    } else {
        pages = FirstPages(false, "RTTY, KB Settings");
        for (const char* p : {"Transmitter", "CW Settings"}) pages.push_back(p);
        pages.push_back(g_xk2000 ? "Diagnostics" : "SSB Settings");
        pages.push_back("Vox, Line Controls");
        for (const auto& k : KnobPages(true)) pages.push_back(k);
        pages.push_back("External Ports");
        pages.push_back("Interface");
        if (g_xk2000)
            g_txops_page_count = 23;
        else
            pages.push_back("Interface2");
        // Optional entries are mapped by position, not by name: the first one after "Interface2"
        // is index 24 and so opens page 24, whether it reads "User Buttons", "Prog AGC" or "K2
        // Filters".
        auto optional = [&](const char* name) {
            pages.push_back(name);
            ++g_txops_page_count;
        };
        if (IsK3Group() || g_yaesu == yaesu::kFt9000 || g_yaesu == yaesu::kFt9000Mp ||
            g_kenwood70 == kenwood70::kTs890S || g_kenwood70 == kenwood70::kTs990S)
            optional("User Buttons");
        if (rx331dir) {
            optional("Prog AGC");
            if (g_rx340) optional(g_rx340 == rx340::kRx400 ? "RX400 Scan lockouts" : "RX340 Special");
        } else {
            if (g_k2 == model::kK2 || g_rx2type == rx2type::kSecondK2) optional("K2 Filters");
            if (g_k2 == model::kK2) optional("User Buttons");
        }
        // Internal pages end at 26; a larger saved index falls back to 22, the "Interface" entry.
        if (g_txops_page > 26) g_txops_page = 22;
    }
    for (const auto& p : pages) m_PageSelector->AddString(p.c_str());
    m_PageSelector->SetCurSel(g_txops_page);
}

// With offset 4, index 13 stays page 13 and index 14 becomes page 18. A negative index, as
// GetCurSel gives when nothing is selected, becomes -1. The upper end is not checked here but in
// ShowSettingsPage.
int CTransOps::PageOfIndex(int index) const {
    if (index < 0) return -1;
    int page = index < 14 ? index : index + g_txops_page_offset;
    // The Argonaut V's "CW Settings" entry of the RX320 list.
    if (g_tentec == tentec::kArgonautV && index == 24 - g_txops_page_offset) page = 15;
    return page;
}

void CTransOps::HideAllPages() {
    auto hide = [this](CWnd* w) {
        if (std::find(m_permanent.begin(), m_permanent.end(), w) != m_permanent.end()) return;
        // The control's own visible state, not the effective one: at start the window (and its frame) is
        // still hidden, and a control skipped then would show with the window, over the page.
        if (w->GetSafeHwnd() && (w->GetStyle() & WS_VISIBLE)) w->ShowWindow(SW_HIDE);
    };
    for (const auto& c : m_controls) hide(c.get());
    // The page rules show controls by name, so every named control is a page control too.
    for (const auto& [name, controls] : m_names)
        for (CWnd* w : controls) hide(w);
}

// The selector, both menu buttons and their shared index g_txops_page meet here. The index is
// stored even when it leads to no page; then everything is hidden and nothing is shown.
void CTransOps::ShowSettingsPage(int index) {
    g_txops_page = index;
    const int page = PageOfIndex(index);
    g_tx_page_open = 0;
    // Runs before the hiding and showing, since ShowPage needs the page's controls to exist and
    // HideAllPages then covers the new ones too.
    BuildPage(page);
    HideAllPages();
    m_shownPage = -1;
    if (page < 0 || page >= kSettingsPages) return;
    m_shownPage = page;
    RefreshPortLists();  // an adaptor plugged in meanwhile is offered on the page
    ShowPage(page);
}

void CTransOps::OnPageSelect() { ShowSettingsPage(m_PageSelector->GetCurSel()); }

void CTransOps::OnPreviousPage() {
    const int index = g_txops_page - 1;
    if (index < 0) return;
    // SetCurSel sends no CBN_SELCHANGE, so the page has to be shown by the direct call that
    // follows.
    m_PageSelector->SetCurSel(index);
    ShowSettingsPage(index);
}

void CTransOps::OnNextPage() {
    const int index = g_txops_page + 1;
    // With 24 entries, index 23 is the last one and the button does nothing there.
    if (index >= g_txops_page_count) return;
    m_PageSelector->SetCurSel(index);
    ShowSettingsPage(index);
}

// Which fields appear depends on the radio server, operator client and network radio flags
// together. It mostly adds fields, so OnTenTecModelChanged calls HideConnectionFields first.
void CTransOps::ShowConnectionFields() {
    if (g_radioserver == 0) {
        Show(m_primaryPort, false);
        // The list's present selection is read here, so it must already be set when this runs.
        if (m_tenTecModels->GetCurSel() == 11 || g_operatorclient) {
            Show(m_addressLabel);
            Show(m_address);
        }
    } else if (!slicemode::IsNetwork(g_slicemode) && g_k4 == 0 && g_hermes != hermes::kThetis) {
        Show(m_primaryPort);
    }
    if (!g_radioserver && !g_operatorclient && !g_k4 && g_hermes != hermes::kThetis) {
        Show(m_passCodeLabel);
        Show(m_passCode);
    }
    if (g_k4 == 0 || g_hermes == hermes::kThetis) {
        WriteTrace("b portedit");
        Show(m_portLabel);
        Show(m_portEdit);
    }
    if (g_operatorclient && g_multiclient) {
        Show(m_irbLabel);
        Show(m_irbPassword);
    }
}

void CTransOps::HideConnectionFields() {
    // The port list comes back only for radios that are not reached over the network; the other
    // fields are just hidden.
    Show(m_primaryPort, !slicemode::IsFlex6000(g_slicemode) && g_k4 == 0 && g_hermes != hermes::kThetis);
    for (CWnd* w : {static_cast<CWnd*>(m_addressLabel), static_cast<CWnd*>(m_address),
                    static_cast<CWnd*>(m_portLabel), static_cast<CWnd*>(m_portEdit)})
        Show(w, false);
    if (g_k4 == 0 && g_hermes != hermes::kThetis) {
        Show(m_passCodeLabel, false);
        Show(m_passCode, false);
        WriteTrace("d portedit");
    } else {
        WriteTrace("c portedit");
    }
}

void CTransOps::ShowNetworkFields() {
    const bool direct = g_f6kdirect || g_k4 || g_hermes == hermes::kThetis;
    Show(m_netRadioIpLabel, direct);
    Show(m_netRadioIp, direct);
    // What remains of `direct` after the two exclusions is g_f6kdirect, so the model list shows
    // for that mode alone.
    Show(m_flexModels, direct && !g_k4 && g_hermes != hermes::kThetis);
    Show(m_serialLabel, g_f6kchooser != 0);
    Show(m_serial, g_f6kchooser != 0);
}

namespace {

void UncheckSecondReceivers(std::initializer_list<CButton*> boxes) {
    // A null entry is skipped, so callers can pass the full set of buttons whichever of them were
    // made.
    for (CButton* b : boxes)
        if (b) b->SetCheck(BST_UNCHECKED);
}

}  // namespace

// The two model lists exclude each other through entry 0: a choice here sets the Kenwood list to
// 0, and choosing 0 here moves that list to entry 1, so one of them holds a model. SetCurSel
// raises no notice, so the handlers do not call each other.
void CTransOps::OnTenTecModelChanged() {
    HideConnectionFields();
    const int sel = m_tenTecModels->GetCurSel();
    if (sel != 0) {
        m_kenwoodModels->SetCurSel(0);
        if (sel == 11) ShowConnectionFields();
    } else {
        m_kenwoodModels->SetCurSel(1);
    }
    UncheckSecondReceivers({m_rx320, m_rx331, m_rx330, m_rx350, m_rx340, m_secondTalvane, m_secondK2});
    // The model code is derived at start: the operator is told what another radio needs.
    RadioChoiceChanged(*this);
}

void CTransOps::OnKenwoodModelChanged() {
    HideConnectionFields();
    // The mirror of the rule in OnTenTecModelChanged: a nonzero choice here clears the other list
    // to 0, and choosing 0 puts it on entry 1.
    m_tenTecModels->SetCurSel(m_kenwoodModels->GetCurSel() != 0 ? 0 : 1);
    UncheckSecondReceivers({m_rx320, m_rx331, m_rx330, m_rx350, m_rx340, m_secondTalvane, m_secondK2});
    RadioChoiceChanged(*this);
}

// The control's id is in the low word and its notification code in the high word. The ids listed
// here return TRUE for other codes too, so those never reach HandleControl.
BOOL CTransOps::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
        case 2370:
            if (code == CBN_SELCHANGE) OnPageSelect();
            return TRUE;
        case 5060:
            if (code == BN_CLICKED) OnPreviousPage();
            return TRUE;
        case 5061:
            if (code == BN_CLICKED) OnNextPage();
            return TRUE;
        case 2616:
            if (code == CBN_SELCHANGE) OnTenTecModelChanged();
            return TRUE;
        case 2493:
            if (code == CBN_SELCHANGE) OnKenwoodModelChanged();
            return TRUE;
        // Options of the Interface page that the apply step reads back: they only mark the window changed.
        case 2441:
        case 2484:
        case 580:
            if (code == BN_CLICKED) NotifySettingChanged();
            return TRUE;
        case 2475:
            if (code == LBN_SELCHANGE) {  // also CBN_SELCHANGE (1)
                RadioRateChosen(*this);
                NotifySettingChanged();
            }
            return TRUE;
        default:
            // Ids not listed above go to the control handlers first, and to the base class only
            // when those decline.
            if (HandleControl(id, code)) return TRUE;
            return CWnd::OnCommand(wParam, lParam);
    }
}
