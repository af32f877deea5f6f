// The panel's status texts and single-state indicators that the main loop and the start-up set: the SWR
// text, the PCCW banners, the saving notice, the VOX, scan and spot buttons, the remote log-on pair and
// the Kachina antenna captions.
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"

void CSwlPanel::ShowSwr(const std::string& text) {
    if (CStatic* label = Label(IDC_STATUS_LABEL)) label->SetWindowText(text);
}

void CSwlPanel::ShowDirectEntryLabel(int show) {
    if (show)
        Show(m_directLabel);
    else
        Hide(m_directLabel);
}

void CSwlPanel::ShowLostConnectionLabel(int show) {
    if (show)
        Show(m_lostLabel);
    else
        Hide(m_lostLabel);
}

void CSwlPanel::ShowSavingSettings() {
    // The tuner and CW-memory buttons make room for the notice.
    for (int id : {569, 567, 566, 6200, 564, 576, 595, 594, 589, 590, 591, 592, 593}) HideId(id);
    ShowId(IDC_SAVING_LABEL);
}

void CSwlPanel::ShowVoxState() {
    if (CBiStateButton* b = Button(IDC_VOX)) b->SetState(m_vox != 0 ? 1 : 0);
}

void CSwlPanel::ShowLoggedOn() {
    if (CBiStateButton* b = Button(5112)) b->SetState(0);
    if (CBiStateButton* b = Button(5113)) b->SetState(1);
}

void CSwlPanel::ShowScanPressed() {
    if (CBiStateButton* b = Button(422)) b->SetState(1);
}

void CSwlPanel::ShowSpotReleased() {
    if (CBiStateButton* b = Button(IDC_SPOT)) b->SetState(0);
}

void CSwlPanel::ShowKachinaAntennas(int rxB, int txB) {
    if (CBiStateButton* b = Button(IDC_RX_ANT)) b->SetWindowText(rxB ? "RxAnt B" : "RxAnt A");
    if (CBiStateButton* b = Button(IDC_TX_ANT)) b->SetWindowText(txB ? "TxAnt B" : "TxAnt A");
}
