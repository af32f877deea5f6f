// The entry points through which code outside the panel writes the panel's controls: each names what the
// operator sees change and does no more than that one control write.
#include <string>

#include "panel/swl_panel.h"
#include "platform/strprintf.h"

void CSwlPanel::ShowMeterValue(int value, int kind, int second) { m_Meter.SetValue(value, kind, second); }

void CSwlPanel::ShowMeterPeak(int value, int kind) { m_Meter.SetPeak(value, kind); }

int CSwlPanel::MeterSReading() const { return m_Meter.GetSReading(); }

void CSwlPanel::RotateKnob(int direction) { m_Knob.Rotate(direction); }

bool CSwlPanel::KnobShown() const { return m_Knob.GetSafeHwnd() != nullptr; }

void CSwlPanel::ShowStationLabel(const std::string& name) {
    if (CStatic* label = m_StationLabel) label->SetWindowText(name);
}

void CSwlPanel::ShowBfoValueLabel(int bfo) {
    if (CStatic* label = m_BfoValueLabel) label->SetWindowText(strprintf("%5d", bfo));
}

void CSwlPanel::ShowNotchLabel(const std::string& text) {
    if (CStatic* label = m_NotchLabel) label->SetWindowText(text);
}

void CSwlPanel::ShowModeBLabel(char mode) {
    if (CStatic* label = m_ModeBLabel) label->SetWindowText(ModeCode(mode));
}

void CSwlPanel::ShowAudioPeakValue(int value) {
    if (CStatic* label = m_yaesuApValue) label->SetWindowText(strprintf("%d", value));
}

void CSwlPanel::ShowContourValue(int value) {
    if (CStatic* label = m_contourValue) label->SetWindowText(strprintf("%d", value));
}

void CSwlPanel::ShowRx2ButtonState(int state) {
    if (CBiStateButton* b = m_Rx2Button) b->SetState(state);
}

void CSwlPanel::ShowMuteButtonState(int state) {
    if (CBiStateButton* b = m_MuteButton) b->SetState(state);
}

void CSwlPanel::ShowPreampAttnButton(const char* caption, int state) {
    if (CBiStateButton* b = m_PreampAttnButton) {
        if (caption) b->SetWindowText(caption);
        b->SetState(state);
    }
}

void CSwlPanel::ShowTxAntennaCaption(const std::string& caption) {
    if (CBiStateButton* b = m_TxAntButton) b->SetWindowText(caption);
}

void CSwlPanel::ShowAnt1Ant2Caption(const std::string& caption) {
    if (CBiStateButton* b = m_Ant1Ant2Button) b->SetWindowText(caption);
}

void CSwlPanel::ShowStoreCaption(const std::string& caption) {
    if (CBiStateButton* b = m_StoreButton) b->SetWindowText(caption);
}

void CSwlPanel::ShowBandRangeCaption() {
    if (CBiStateButton* b = m_AAntButton) b->SetWindowText(m_bant ? "B Ant" : "A Ant");
}

void CSwlPanel::ShowNbSlider(int pos) {
    if (CSlider* s = m_NbSlider) s->SetPos(pos);
}

void CSwlPanel::ShowSquelchSlider(int pos) {
    if (CSlider* s = m_SquelchSlider) s->SetPos(pos);
}

void CSwlPanel::ShowVolumeBSlider(int pos) {
    if (CSlider* s = m_VolumeBSlider) s->SetPos(pos);
}

void CSwlPanel::ShowAutoNotchSlider(int pos) {
    if (CSlider* s = m_AutoNotchSlider) s->SetPos(pos);
}
