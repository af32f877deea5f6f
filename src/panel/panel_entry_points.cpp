// The entry points through which code outside the panel writes the panel's controls: each names what the
// operator sees change and does no more than that one control write.
#include <string>

#include "panel/swl_panel.h"
#include "platform/strprintf.h"

// Lets code outside the panel paint a value, a state or a caption on one of its controls, or read
// one back. Controls held as pointers are tested before use, because a face can be built without
// them; the call then changes nothing, or a getter returns a fallback. Members that are objects,
// such as m_PbtDrag, are tested for a window instead. Calls that take an id find the control
// through Button, Label, Slider or ControlOrChild. Two calls go beyond painting: ShowRitOffset
// stores m_rit, and MoveSlider runs the slider's handler.
void CSwlPanel::ShowMeterValue(int value, int kind, int second) { m_Meter.SetValue(value, kind, second); }

void CSwlPanel::ShowMeterPeak(int value, int kind) { m_Meter.SetPeak(value, kind); }

int CSwlPanel::MeterSReading() const { return m_Meter.GetSReading(); }

void CSwlPanel::RotateKnob(int direction) { m_Knob.Rotate(direction); }

// True once the knob's window has been created, even while that window is hidden, so it is no test
// of visibility.
bool CSwlPanel::KnobShown() const { return m_Knob.GetSafeHwnd() != nullptr; }

void CSwlPanel::ShowStationLabel(const std::string& name) {
    if (CStatic* label = m_StationLabel) label->SetWindowText(name);
}

void CSwlPanel::ShowBfoValueLabel(int bfo) {
    // The width of 5 pads on the left: 600 becomes two spaces and "600", which keeps short and
    // long values aligned.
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

// Changes the button alone. m_mute keeps its value, unlike in ShowMuteState, which stores the
// state and on some radios writes the status label too.
void CSwlPanel::ShowMuteButtonState(int state) {
    if (CBiStateButton* b = m_MuteButton) b->SetState(state);
}

void CSwlPanel::ShowPreampAttnButton(const char* caption, int state) {
    if (CBiStateButton* b = m_PreampAttnButton) {
        // A null caption keeps the present text, so a caller can change the state alone.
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

// The caption follows m_bant, so code that switches the antenna must update m_bant before this
// call.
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

void CSwlPanel::ShowTxLoopMark(bool on) {
    if (CWnd* l = m_PreampAttnBLabel; l && l->GetSafeHwnd()) l->SetWindowText(on ? "TxL" : "   ");
}

void CSwlPanel::ShowKeyerSpeedCaption(int speed) {
    if (CWnd* t = m_KeyerSpeedButton; t && t->GetSafeHwnd()) t->SetWindowText(strprintf("%d", speed));
}

// The pointer carries no length: the caller must supply 12 strings. Elements 0 to 9 go to the band
// buttons, 10 to m_MwButton and 11 to m_SwlLabel.
void CSwlPanel::ShowBroadcastBandCaptions(const std::string* captions) {
    for (int k = 0; k < 10; ++k)
        if (CWnd* b = m_BcBandButtons[static_cast<size_t>(k)]; b && b->GetSafeHwnd())
            b->SetWindowText(captions[k].c_str());
    if (CWnd* b = m_MwButton; b && b->GetSafeHwnd()) b->SetWindowText(captions[10].c_str());
    if (CWnd* l = m_SwlLabel; l && l->GetSafeHwnd()) l->SetWindowText(captions[11].c_str());
}

// The slider itself holds the setting; the fallback is returned only when the face has no such
// slider.
int CSwlPanel::KeyerSpeedSetting(int fallback) const {
    if (CSlider* slider = m_KeyerSpeedSlider) return slider->GetPos();
    return fallback;
}

void CSwlPanel::ShowRitOffset(int hz) {
    m_rit = hz;
    // The bar is moved here because ShowRitXit moves it only while RIT or XIT is on. It has to
    // come first, since ShowRitXit sets m_rit to 0 when g_pccw is set.
    if (m_RitXitDrag.GetSafeHwnd()) m_RitXitDrag.SetValue(m_rit);
    ShowRitXit();
}

void CSwlPanel::ShowModeALabel(const char* name) {
    if (CStatic* label = m_ModeALabel) label->SetWindowText(name);
}

void CSwlPanel::ShowButtonState(int id, int state) {
    if (CBiStateButton* b = Button(id)) b->SetState(state);
}

int CSwlPanel::ButtonState(int id) const {
    CBiStateButton* b = Button(id);
    // -1 means that the face has no button of this id.
    return b ? b->GetBiState() : -1;
}

void CSwlPanel::ShowButtonCaption(int id, const std::string& caption) {
    if (CBiStateButton* b = Button(id)) b->SetWindowText(caption);
}

void CSwlPanel::ShowLabelText(int id, const std::string& text) {
    if (CStatic* l = Label(id)) l->SetWindowText(text);
}

void CSwlPanel::ShowTemperature(const std::string& text) {
    if (m_TempLabel) m_TempLabel->SetWindowText(text);
}

void CSwlPanel::ShowNetAudioFigures(const std::string& unconfirmed, const std::string& quality) {
    if (m_NetAudioLabel) m_NetAudioLabel->SetWindowText(unconfirmed);
    if (m_NetQualityLabel) m_NetQualityLabel->SetWindowText(quality);
}

namespace {
// A control of the face by id: the registered one, else any child window of that id (the digit boxes, the
// scale and a few others are made without the registry).
CWnd* ControlOrChild(const CSwlPanel& panel, int id) {
    if (CWnd* c = panel.Control(id)) return c;
    return panel.GetDlgItem(id);
}
}  // namespace

void CSwlPanel::ShowControlText(int id, const std::string& text) {
    if (CWnd* c = ControlOrChild(*this, id)) c->SetWindowText(text);
}

// Also reaches child windows outside the registry, through ControlOrChild; ShowButton reaches only
// what Button finds.
void CSwlPanel::ShowControl(int id, bool show) {
    if (CWnd* c = ControlOrChild(*this, id)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CSwlPanel::ShowSliderPos(int id, int pos) {
    if (CSlider* s = Slider(id)) s->SetPos(pos);
}

int CSwlPanel::SliderPos(int id) const {
    CSlider* s = Slider(id);
    // A missing slider reads as 0, the same as a slider standing at 0.
    return s ? s->GetPos() : 0;
}

// Acts like a move by the operator: the position is painted first, then OnSliderMessage runs with
// the same value. The handler runs even if the face has no such slider. Use ShowSliderPos to paint
// without that effect.
void CSwlPanel::MoveSlider(int id, int pos) {
    ShowSliderPos(id, pos);
    OnSliderMessage(id, pos);
}

void CSwlPanel::ShowButton(int id, bool show) {
    if (CBiStateButton* b = Button(id)) b->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CSwlPanel::FlashButton(int id, COLORREF onColor) {
    if (CBiStateButton* b = Button(id)) {
        // Switching off, recolouring and switching on again makes the button change state even if
        // it was lit already. It is left lit in the new colour; nothing here turns it off later.
        b->SetState(0);
        b->SetOnColor(onColor);
        b->SetState(1);
    }
}

std::string CSwlPanel::ControlText(int id) const {
    CWnd* w = ControlOrChild(*this, id);
    return w ? w->GetWindowTextString() : "";
}

// Moves only the bar. m_pbt keeps its value, and the next ShowPbt outside notch mode puts the bar
// back to it.
void CSwlPanel::ShowPbtScale(int hz) {
    if (m_PbtDrag.GetSafeHwnd()) m_PbtDrag.SetValue(hz);
}

void CSwlPanel::ShowVolumeLinkState(int state) {
    if (m_VolumeLinkButton) m_VolumeLinkButton->SetState(state);
}

void CSwlPanel::ShowCallLabel(const std::string& call) {
    if (CStatic* label = m_CallLabel) label->SetWindowText(call);
}

void CSwlPanel::ShowFilterPresetCaption(int n, int filter) {
    // Presets count from 1 and the array from 0, so preset 12 is element 11. Other numbers are
    // dropped before they can index the array.
    if (n < 1 || n > 12) return;
    CFilterButton& b = m_FilterPresets[static_cast<size_t>(n - 1)];
    if (b.GetSafeHwnd()) b.SetFilterCaption(filter);
}

void CSwlPanel::HideFilterPreset(int n) {
    if (n < 1 || n > 12) return;
    CFilterButton& b = m_FilterPresets[static_cast<size_t>(n - 1)];
    if (b.GetSafeHwnd()) b.ShowWindow(SW_HIDE);
}

void CSwlPanel::ShowKeyerSpeedSlider(int speed) {
    if (CSlider* slider = m_KeyerSpeedSlider) slider->SetPos(speed);
}

void CSwlPanel::ShowMonitorButtonState(int state) {
    if (CBiStateButton* b = m_MonButton) b->SetState(state);
}

void CSwlPanel::ShowScanButtonState(int state) {
    if (CBiStateButton* b = m_ScanButton) b->SetState(state);
}

bool CSwlPanel::KnobActive() const { return m_Knob.IsActive(); }

void CSwlPanel::ShowLabelFontAndText(int id, CFont* font, const std::string& text) {
    if (CStatic* label = Label(id)) {
        // The font is set before the text so that the new text is drawn in it. As usual for Win32
        // controls, the caller keeps the font and must not destroy it while the label uses it.
        label->SetFont(font);
        label->SetWindowText(text);
    }
}
