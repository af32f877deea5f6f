// The pages of the settings window: the page list of the radio family, the mapping from a selector entry
// to one of the 27 internal pages, showing one page, the page buttons and the Interface-page fields.
#include "core/creation_settings.h"
#include "core/oper_settings.h"
#include "core/trace_log.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "settingswin/settings_window.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

namespace {

// The three knob or pod pages in the form of the configured control surface.
std::vector<std::string> KnobPages(bool tmateAllowed) {
    if (g_flexknob) return {"Aux Single", "Aux Double,Long", "Knob Clicks"};
    if (tmateAllowed && g_tmate2enabled) return {"Knob Settings", "Function Keys", "Knob Buttons"};
    return {"Remote Pod Fkeys", "Remote Pod 4-9", "Remote Pod 0-3"};
}

// Entries 0 to 13 of every list.
std::vector<std::string> FirstPages(bool receiverList, const char* rttyName) {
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

void CTransOps::BuildPageList() {
    if (!m_pageSelector) return;
    m_pageSelector->ResetContent();
    g_txops_page_count = 24;
    std::vector<std::string> pages;
    if (g_rx340only) {
        pages = FirstPages(true, "RTTY Settings");
        for (const auto& k : KnobPages(false)) pages.push_back(k);
        for (const char* p : {"External Ports", "Interface", "Interface2", "Prog AGC", "User Buttons"})
            pages.push_back(p);
        g_txops_page_count = 22;
        if (g_rx340) {
            pages.push_back(g_rx340 == 2 ? "RX400 Scan lockouts" : "RX340 Special");
            g_txops_page_count = 23;
        }
        g_txops_page_offset = 4;
        if (g_selection > 22) g_selection = 14;
    } else if (g_rx320) {
        pages = FirstPages(true, g_tentec == 3 ? "RTTY, KB Settings" : "RTTY Settings");
        for (const auto& k : KnobPages(false)) pages.push_back(k);
        for (const char* p : {"External Ports", "Interface", "Interface2"}) pages.push_back(p);
        g_txops_page_offset = 4;
        g_txops_page_count = 20;
        if (g_tentec == 3) {
            pages.push_back("CW Settings");
            g_txops_page_count = 21;
            if (g_selection > 16) g_selection = 14;
        } else if (g_selection > 15) {
            g_selection = 14;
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
        auto optional = [&](const char* name) {
            pages.push_back(name);
            ++g_txops_page_count;
        };
        if (g_k2 >= 100 || g_yaesu == 60 || g_yaesu == 70 || g_kenwood70 == 3 || g_kenwood70 == 2)
            optional("User Buttons");
        if (rx331dir) {
            optional("Prog AGC");
            if (g_rx340) optional(g_rx340 == 2 ? "RX400 Scan lockouts" : "RX340 Special");
        } else {
            if (g_k2 == 1 || g_rx2type == 4) optional("K2 Filters");
            if (g_k2 == 1) optional("User Buttons");
        }
        if (g_selection > 26) g_selection = 22;
    }
    for (const auto& p : pages) m_pageSelector->AddString(p.c_str());
    m_pageSelector->SetCurSel(g_selection);
}

int CTransOps::PageOfIndex(int index) const {
    if (index < 0) return -1;
    int page = index < 14 ? index : index + g_txops_page_offset;
    // The Argonaut V's "CW Settings" entry of the RX320 list.
    if (g_tentec == 3 && index == 24 - g_txops_page_offset) page = 15;
    return page;
}

void CTransOps::HideAllPages() {
    for (const auto& c : m_controls) {
        CWnd* w = c.get();
        if (std::find(m_permanent.begin(), m_permanent.end(), w) != m_permanent.end()) continue;
        if (w->GetSafeHwnd() && w->IsWindowVisible()) w->ShowWindow(SW_HIDE);
    }
}

void CTransOps::ShowSettingsPage(int index) {
    g_selection = index;
    const int page = PageOfIndex(index);
    g_tx_page_open = 0;
    HideAllPages();
    m_shownPage = -1;
    if (page < 0 || page >= kSettingsPages) return;
    m_shownPage = page;
    ShowPage(page);
}

void CTransOps::ShowPage(int page) {
    const OwnControls& o = m_own;
    const bool flexApi = g_slicemode > 1;
    switch (page) {
        case 0:
            for (CWnd* w : {o.utcLabel, o.utcEdit, o.hamcallLabel, o.hamcallEdit, o.dwellEdit, o.dwellLabel,
                            o.local24, o.autoDst, o.licenseLabel, o.licenseList, o.followLicense, o.tracing})
                Show(w);
            if (g_k2 == 0 || g_k2 > 30)
                for (CWnd* w : {o.muteLabel, o.muteList, o.muteSweep}) Show(w);
            if (g_rx2type != 0 || g_k2 == 110 || g_yaesu >= 30 || g_kenwood70 == 2) Show(o.secondRadioSweep);
            break;
        case 1:
            Show(o.mainKnob);
            Show(o.fastMultLabel);
            Show(o.fastMultEdit);
            for (CWnd* w : o.filterDefaults) Show(w);
            break;
        case 2:
            for (CWnd* w : o.scaleRow) Show(w);
            break;
        case 5:
            Show(m_colorsHeading);
            break;
        case 6:
            for (CWnd* w : {o.callSizeLabel, o.callSizeEdit, o.callLabel, o.callEdit, o.rotorLabel,
                            o.rotorEdit, o.rotorNow, o.stop})
                Show(w);
            break;
        case 8:
        case 9:
        case 10:
            Show(m_userTvHeading);
            break;
        case 14:
            g_tx_page_open = 1;
            break;
        case 16:
            if (g_xk2000) {
                Show(m_xkHeading);
                for (CWnd* b : m_xkButtons) Show(b);
            }
            break;
        case 21:
            Show(m_externalHeading);
            break;
        case 22: {
            Show(m_ifHeading);
            if (m_tenTecModels->GetCurSel() == 11 || g_operatorclient || g_radioserver || g_k4 ||
                g_hermes == 2)
                ShowConnectionFields();
            else
                HideConnectionFields();
            Show(m_kenwoodLabel);
            Show(m_kenwoodModels);
            Show(m_tenTecLabel);
            Show(m_tenTecModels);
            const int tentec = m_tenTecModels->GetCurSel();
            WriteTrace(strprintf("rx332dir %d, tentecbox %d, talvane %d", rx331dir, tentec, g_talvane));
            if (!flexApi && !g_expert && !g_k4) Show(m_microham);
            if ((g_k2 || g_omni7fp) && !flexApi) Show(m_getRadioAtStart);
            if (g_k4) Show(m_getRadioAtStart, false);
            if (rx331dir == 0 && tentec == 1 && g_talvane == 0) {
                Show(m_getRadioAtStart);
                WriteTrace("show tvnst");
            }
            if (!g_k4) {
                if (tentec == 5 || tentec == 6 || tentec == 7 || tentec == 12) {
                    Show(m_baud);
                    Show(m_rx340BaudLabel);
                }
                if (g_k2 >= 40 && !flexApi) {
                    Show(m_baud);
                    Show(m_kenwoodBaudLabel);
                }
            }
            Show(m_writelogMulti);
            if (g_operatorclient) Show(m_operatorClientLabel);
            if (g_radioserver) Show(m_radioServerLabel);
            if (flexApi && g_sunsdr == 0) {
                Show(m_f6kDirect);
                Show(m_f6kChooser);
                ShowNetworkFields();
            }
            if (g_k4 || g_hermes == 2) ShowNetworkFields();
            if (g_sunsdr) {
                Show(m_tciEdit);
                Show(m_tciLabel);
            }
            break;
        }
        case 23:
            if (g_expert) {
                Show(m_expertRx2);
                Show(m_if2Heading);
                Show(m_secondPort);
                break;
            }
            if (g_rx340 == 2) break;
            for (CWnd* w : {static_cast<CWnd*>(m_if2Heading), static_cast<CWnd*>(m_secondPort),
                            static_cast<CWnd*>(m_secondTalvane), static_cast<CWnd*>(m_rx320),
                            static_cast<CWnd*>(m_rx350)})
                Show(w);
            if (g_rx340omni) Show(m_reinitRx340);
            if (!g_omni7fp && !g_omni7) Show(m_secondK2);
            if (!g_omni7fp) Show(m_rx340);
            if (!g_omni7fp && !g_omni7) {
                Show(m_rx331);
                Show(m_rx330);
                if (m_rx331->GetCheck() || m_rx330->GetCheck() || m_rx340->GetCheck()) {
                    Show(m_baud);
                    Show(m_rx340BaudLabel);
                }
            }
            break;
        case 24:
            if (!(g_k2 >= 100 || g_yaesu == 60 || g_yaesu == 70 || g_kenwood70 == 3 || g_kenwood70 == 2) &&
                !(g_k2 == 0 && g_rx2type != 4))
                for (CWnd* w : o.k2Filters) Show(w);
            break;
        case 26:
            if (g_rx340 == 1) {
                Show(m_rx340AtStart);
                Show(m_rx340Local);
            }
            break;
        default:
            break;
    }
}

void CTransOps::OnPageSelect() { ShowSettingsPage(m_pageSelector->GetCurSel()); }

void CTransOps::OnPreviousPage() {
    const int index = g_selection - 1;
    if (index < 0) return;
    m_pageSelector->SetCurSel(index);
    ShowSettingsPage(index);
}

void CTransOps::OnNextPage() {
    const int index = g_selection + 1;
    if (index >= g_txops_page_count) return;
    m_pageSelector->SetCurSel(index);
    ShowSettingsPage(index);
}

void CTransOps::ShowConnectionFields() {
    if (g_radioserver == 0) {
        Show(m_primaryPort, false);
        if (m_tenTecModels->GetCurSel() == 11 || g_operatorclient) {
            Show(m_addressLabel);
            Show(m_address);
        }
    } else if (g_slicemode < 2 && g_k4 == 0 && g_hermes != 2) {
        Show(m_primaryPort);
    }
    if (!g_radioserver && !g_operatorclient && !g_k4 && g_hermes != 2) {
        Show(m_passCodeLabel);
        Show(m_passCode);
    }
    if (g_k4 == 0 || g_hermes == 2) {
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
    Show(m_primaryPort, g_slicemode <= 2 && g_k4 == 0 && g_hermes != 2);
    for (CWnd* w : {static_cast<CWnd*>(m_addressLabel), static_cast<CWnd*>(m_address),
                    static_cast<CWnd*>(m_portLabel), static_cast<CWnd*>(m_portEdit)})
        Show(w, false);
    if (g_k4 == 0 && g_hermes != 2) {
        Show(m_passCodeLabel, false);
        Show(m_passCode, false);
        WriteTrace("d portedit");
    } else {
        WriteTrace("c portedit");
    }
}

void CTransOps::ShowNetworkFields() {
    const bool direct = g_f6kdirect || g_k4 || g_hermes == 2;
    Show(m_netRadioIpLabel, direct);
    Show(m_netRadioIp, direct);
    Show(m_flexModels, direct && !g_k4 && g_hermes != 2);
    Show(m_serialLabel, g_f6kchooser != 0);
    Show(m_serial, g_f6kchooser != 0);
}

namespace {

void UncheckSecondReceivers(std::initializer_list<CButton*> boxes) {
    for (CButton* b : boxes)
        if (b) b->SetCheck(BST_UNCHECKED);
}

}  // namespace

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
}

void CTransOps::OnKenwoodModelChanged() {
    HideConnectionFields();
    m_tenTecModels->SetCurSel(m_kenwoodModels->GetCurSel() != 0 ? 0 : 1);
    UncheckSecondReceivers({m_rx320, m_rx331, m_rx330, m_rx350, m_rx340, m_secondTalvane, m_secondK2});
}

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
            if (code == LBN_SELCHANGE) NotifySettingChanged();  // also CBN_SELCHANGE (1)
            return TRUE;
        default:
            if (HandleControl(id, code)) return TRUE;
            return CWnd::OnCommand(wParam, lParam);
    }
}
