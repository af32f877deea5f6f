// The panel's status texts and single-state indicators that the main loop and the start-up set: the SWR
// text, the PCCW banners, the saving notice, the VOX, scan and spot buttons, the remote log-on pair and
// the Kachina antenna captions.
#include <algorithm>

#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"

void CSwlPanel::ShowSwr(const std::string& text) {
    if (CStatic* label = m_StatusLabel) label->SetWindowText(text);
}

void CSwlPanel::ShowDirectEntryLabel(int show) {
    if (show)
        Show(m_directLabel);
    else
        Hide(m_directLabel);
}

void CSwlPanel::ShowLostConnectionLabel(int show) {
    if (show)
        Show(m_LostConnectionLabel);
    else
        Hide(m_LostConnectionLabel);
    // The label exists only for channel operation and stands over the SSB column's label, which the
    // reduced panel never shows.
    if (m_LostConnectionLabel) Hide(m_SsbLabel);
}

void CSwlPanel::ShowSavingSettings() {
    // The tuner and CW-memory buttons make room for the notice.
    Hide({m_TunerIndButton, m_TunerCapButton, m_TunerBypassButton, m_Ant1Ant2Button, m_AutoTunerButton,
          m_TunerHiZButton, m_TunerStoreButton, m_TunePowerButton, m_CwMemoryButtons[0], m_CwMemoryButtons[1],
          m_CwMemoryButtons[2], m_CwMemoryButtons[3], m_CwMemoryButtons[4]});
    Show(m_SavingLabel);
}

void CSwlPanel::ShowVoxState() {
    if (CBiStateButton* b = m_VoxButton) b->SetState(m_vox != 0 ? 1 : 0);
}

void CSwlPanel::ShowLoggedOn() {
    if (CBiStateButton* b = m_LogOnButton) b->SetState(0);
    if (CBiStateButton* b = m_LogOffButton) b->SetState(1);
}

void CSwlPanel::ShowScanPressed() {
    if (CBiStateButton* b = m_ScanButton) b->SetState(1);
}

void CSwlPanel::ShowSpotReleased() {
    if (CBiStateButton* b = m_SpotButton) b->SetState(0);
}

void CSwlPanel::ShowKachinaAntennas(int rxB, int txB) {
    if (CBiStateButton* b = m_RxAntButton) b->SetWindowText(rxB ? "RxAnt B" : "RxAnt A");
    if (CBiStateButton* b = m_TxAntButton) b->SetWindowText(txB ? "TxAnt B" : "TxAnt A");
}

CRect CSwlPanel::ReadoutRect() const {
    CRect all;
    auto add = [&all](const CWnd& w) {
        if (!w.GetSafeHwnd() || !(w.GetStyle() & WS_VISIBLE)) return;
        CRect r;
        w.GetWindowRect(&r);
        if (all.IsRectEmpty())
            all = r;
        else
            all = CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                        std::max(all.bottom, r.bottom));
    };
    for (const CNumericEdit& d : m_DigitsA) add(d);
    for (const CNumericEdit& d : m_DigitsB) add(d);
    add(m_Meter);
    return all;
}
